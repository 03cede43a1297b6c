// The code-generation driver.
#include "select/gendriver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "codegen/gen18-constdiv.h"
#include "codegen/gen18.h"
#include "codegen/gen18hidden.h"
#include "codegen/gen18tmp.h"
#include "codegen/olayer.h"
#include "device/teshproc.h"
#include "frontend/symtbl.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "options/options.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "select/stmtruns.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trnunit.h"

// Labels and reduces one statement tree; returns its code. Messages posted
// meanwhile (a rule without its action, temporaries exhausted) name the
// statement's position.
static ocode *sGenStatement(pcodell_t *tree) {
    yylineno = tree->line;
    if (tree->file) snprintf(yyfilename, sizeof yyfilename, "%s", tree->file);
    _label(tree);
    sReduce(tree, brg_nt_stmt);
    // The states serve the reduction only; the unit's trees live on to its end.
    pcodellReleaseStates(tree);
    return s_attrib_stack[0].ilist;
}

// Lists here are built at their end, and their last element is kept: a unit
// of many functions would otherwise walk its whole code again for every
// statement (objAppend walks from the head).
static ocode *sLastOf(ocode *list) {
    if (list)
        while (list->next) list = list->next;
    return list;
}

// Puts code after last (or makes it the list *head when last is null);
// returns the new last element.
static ocode *sJoin(ocode **head, ocode *last, ocode *code) {
    if (!code) return last;
    if (last) {
        KORVASH_ASSERT(last->next == nullptr && last != code);
        last->next = code;
        code->prev = last;
    } else {
        *head = code;
    }
    return sLastOf(code);
}

// The last element of every code section that code was appended to.
using SectionEnds = std::unordered_map<sym_section *, ocode *>;

static void sAppendToSection(sym_section *section, ocode *code, SectionEnds &ends) {
    auto known = ends.find(section);
    ocode *last = known != ends.end() ? known->second : sLastOf(section->code_list);
    ends[section] = sJoin(&section->code_list, last, code);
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

// Whether the unit being generated has an endless loop (the statements'
// runs weigh its other loops less).
static bool s_unit_endless_loop = false;

// Generates one function from its I_BFUNCT statement into the current code
// section; a code section entered in its body becomes current for the
// functions after it. Returns the function's I_EFUNCT statement.
static stmt *sGenFunction(stmt *s, sym_section **current, SectionEnds &ends) {
    sym_section *section = *current;
    pcodell_t *begin = s->tree;
    symbol *fsym = begin->data.funct.sym;
    sNoteFunctionSection(fsym, section);
    bool interrupt = fsym->interrupt_info != nullptr;
    if (interrupt) tmp_enter_int();

    sAppendToSection(section, sGenStatement(begin), ends);
    int begin_line = begin->line;
    const char *begin_file = begin->file;

    ocode *body = nullptr, *body_last = nullptr;
    std::vector<uint32_t> runs = sel_statement_runs(s, s_unit_endless_loop);
    size_t index = 0;
    for (s = s->next; s && s->tree->opcode != I_EFUNCT; s = s->next, ++index) {
        if (s->tree->opcode == I_SECTION) {
            sEnterSection(s->tree, current);
        } else {
            o18SetStatementRuns(runs[index]);
            body_last = sJoin(&body, body_last, sGenStatement(s->tree));
        }
    }
    o18SetStatementRuns(1);
    // The translation always closes a body.
    if (!s) _assert("((pcodell_t*)stmt->tree)->opcode == I_EFUNCT", __FILE__, __LINE__);
    pcodell_t *end = s->tree;
    body = o18ProcessFunction(body, end->data.funct.frame_size, end->data.funct.param_size, fsym,
                              begin_line, begin_file, end->line, end->file);
    sAppendToSection(section, body, ends);
    sAppendToSection(section, sGenStatement(end), ends);

    if (interrupt) tmp_exit_int(fsym->interrupt_info->tmp_section);
    return s;
}

void generate_code(stmt *list) {
    // The phases after this one report at the position the translation left.
    int saved_line = yylineno;
    char saved_file[sizeof yyfilename];
    memcpy(saved_file, yyfilename, sizeof saved_file);
    sym_section *section = sym_get_default_code_section();
    SectionEnds ends;
    s_unit_endless_loop = sel_unit_has_endless_loop(list);
    tmp_enter_main();
    for (stmt *s = list; s; s = s->next) {
        pcodell_t *tree = s->tree;
        switch (tree->opcode) {
        case I_SECTION:
            sEnterSection(tree, &section);
            break;
        case I_BFUNCT:
            s = sGenFunction(s, &section, ends);
            break;
        default:
            sGenStatement(tree);
            KORVASH_ASSERT(s_attrib_stack[0].ilist == NULL);
            break;
        }
    }
    tmp_exit_main();
    yylineno = saved_line;
    memcpy(yyfilename, saved_file, sizeof saved_file);
}

// The first function body of the list, or null.
static const pcodell_t *s_first_function(const stmt *list) {
    for (const stmt *s = list; s; s = s->next)
        if (s->tree && s->tree->opcode == I_BFUNCT) return s->tree;
    return nullptr;
}

void genTranslate(stmt *list) {
    // Only the target core is compiled for; main has refused other devices.
    KORVASH_ASSERT(getInstSet(GetProcessor()) == 4);
    o18ForgetFunctionChanges();
    tmp_forget_functions();
    // A unit without a function body holds only statements that emit nothing
    // (the I_NOP of each declaration and pragma): it needs no code generation.
    if (s_first_function(list) == nullptr) return;
    generate_code(list);
}
