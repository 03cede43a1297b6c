// The code-generation driver.
#include "select/gendriver.h"

#include <cstdlib>
#include <cstring>

#include "codegen/gen18.h"
#include "codegen/gen18tmp.h"
#include "codegen/gensymbols.h"
#include "codegen/olayer.h"
#include "frontend/symtbl.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/pcodell.h"
#include "translate/trnunit.h"

// Labels and reduces one statement tree; returns its code.
static ocode *sGenStatement(pcodell_t *tree) {
    _label(tree);
    sReduce(tree, brg_nt_stmt);
    return s_attrib_stack[0].ilist;
}

static void sAppendToSection(sym_section *section, ocode *code) {
    section->code_list = objAppend(section->code_list, code);
}

// Records the section that holds the function, for the optimiser's
// same-section call test.
static void sNoteFunctionSection(symbol *fsym, const sym_section *section) {
    fsym->varlocate_flags |= VARLOCATE_SECTION;
    free(fsym->varlocate_section);
    fsym->varlocate_section = strdup(section->name ? section->name : "");
    if (!fsym->varlocate_section) post_error(101);
}

// A section statement, in a function body or outside: a code section becomes
// the current one. The tree is neither labelled nor reduced.
static void sEnterSection(const pcodell_t *tree, sym_section **current) {
    if (tree->data.section && tree->data.section->kind == SCN_CODE) *current = tree->data.section;
}

// Generates one function from its I_BFUNCT statement into the current code
// section; a code section entered in its body becomes current for the
// functions after it. Returns the function's I_EFUNCT statement.
static stmt *sGenFunction(stmt *s, sym_section **current) {
    sym_section *section = *current;
    pcodell_t *begin = s->tree;
    symbol *fsym = begin->data.funct.sym;
    sNoteFunctionSection(fsym, section);
    bool interrupt = fsym->interrupt_info != nullptr;
    if (interrupt) tmp_enter_int();

    sAppendToSection(section, sGenStatement(begin));
    int begin_line = begin->line;
    const char *begin_file = begin->file;

    ocode *body = nullptr;
    for (s = s->next; s && s->tree->opcode != I_EFUNCT; s = s->next) {
        if (s->tree->opcode == I_SECTION)
            sEnterSection(s->tree, current);
        else
            body = objAppend(body, sGenStatement(s->tree));
    }
    // The translation always closes a body.
    if (!s) _assert("((pcodell_t*)stmt->tree)->opcode == I_EFUNCT", __FILE__, __LINE__);
    pcodell_t *end = s->tree;
    body = o18ProcessFunction(body, end->data.funct.frame_size, end->data.funct.param_size, fsym,
                              begin_line, begin_file, end->line, end->file);
    sAppendToSection(section, body);
    sAppendToSection(section, sGenStatement(end));

    if (interrupt) tmp_exit_int(fsym->interrupt_info->tmp_section);
    return s;
}

void generate_code(stmt *list) {
    sym_section *section = sym_get_default_code_section();
    tmp_enter_main();
    for (stmt *s = list; s; s = s->next) {
        pcodell_t *tree = s->tree;
        switch (tree->opcode) {
        case I_SECTION:
            sEnterSection(tree, &section);
            break;
        case I_BFUNCT:
            s = sGenFunction(s, &section);
            break;
        default:
            sGenStatement(tree);
            KORVASH_ASSERT(s_attrib_stack[0].ilist == NULL);
            break;
        }
    }
    tmp_exit_main();
}

void gen_init(void) { genInitSymbols(); }
