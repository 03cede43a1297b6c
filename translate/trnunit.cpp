// Pragmas during translation, interrupt functions, the string-literal table
// and the end-of-unit processing.
#include "translate/trnunit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "frontend/basetypes.h"
#include "frontend/pragma.h"
#include "frontend/pragma_config.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/strutil.h"
#include "translate/trn18.h"
#include "translate/trnfunction.h"


namespace {

struct interrupt_entry {
    interrupt_record *record;
    interrupt_entry *next;
};

// One stored literal. The symbol's literal field points at the same bytes, and the index keys are
// views of them, so an entry's bytes must stay allocated and unchanged as long as either is in
// use.
struct string_entry {
    char *bytes;  // heap copy, shared with the symbol
    int length;
    symbol *sym;
    string_entry *next;
};

}  // namespace

static interrupt_entry *sInterruptTable;
static string_entry *sStringLiteralTable;
// The newest entry of each literal's bytes (the one the merge uses), keyed by
// a view of the entry's own copy.
static std::unordered_map<std::string_view, string_entry *> sStringLiteralIndex;

// Returns zero-filled memory, on which callers rely: s_push_save never sets prev, and a literal's
// closing zero byte comes from here. Exhausted memory is reported as error 101.
static void *s_allocate(size_t size) {
    void *p = calloc(1, size);
    if (!p)
        post_error(101);
    return p;
}

// ---------------------------------------------------------------------------
// Pragmas

static bool s_is_void(const type_node *t) {
    return t && t->type == BASIC_TYPE && t->data.basic.base == BT_VOID;
}

static void s_interrupt_pragma(const intptr_t *words, int line, const char *file) {
    if (trnInFunction()) {
        post_error(1208);
        return;
    }
    const char *name = reinterpret_cast<const char *>(words[3]);
    symbol *function = sym_lookup_sym(name, 0);
    if (!function) {
        function = sym_create_symbol(name, type_copy(void_function_type), LINK_EXTERNAL,
                                     SC_EXTERN);
        sym_declare_symbol(function, 1, line, file);
    }
    const type_node *type = function->data.var.type;
    if (function->type != VARIABLE || !is_type_function(type)) {
        post_error(1106, name);
        return;
    }
    bool accepted = true;
    if (!s_is_void(type->next)) {
        post_error(1108);
        accepted = false;
    }
    if (type->data.function.params) {
        post_error(1107);
        accepted = false;
    }
    if (accepted)
        sMarkFunctionAsInterrupt(function, reinterpret_cast<const char *>(words[4]),
                                 reinterpret_cast<void *>(words[6]),
                                 static_cast<int>(words[5]));
}

// The settings apply as translation meets the pragma (errors 1222, 1223).
static void s_config_pragma(const intptr_t *words) {
    pragma_config_apply(reinterpret_cast<const config_assignment *>(words[3]), trnInFunction());
}

pcodell_t *trnPragma(const intptr_t *words, int line, const char *file) {
    switch (words[0]) {
    case PRAGMA_INTERRUPT:
        s_interrupt_pragma(words, line, file);
        return ll_nop_statement(line, file);
    case PRAGMA_CONFIG:
        s_config_pragma(words);
        return ll_nop_statement(line, file);
    default:
        return ll_pragma(words, line, file);
    }
}

// ---------------------------------------------------------------------------
// Interrupt functions

static void s_push_save(interrupt_record *record, int kind, symbol *sym, int size) {
    interrupt_save_entry *e = static_cast<interrupt_save_entry *>(s_allocate(sizeof *e));
    e->kind = kind;
    e->sym = sym;
    e->size = size;
    e->next = record->saves;
    // The old head needs its back link before the new entry replaces it; the new head's own prev
    // stays null from the zeroed allocation.
    if (record->saves)
        record->saves->prev = e;
    record->saves = e;
}

// The symbol that stands for a whole section in a save list: "." and the
// section's name.
static symbol *s_section_symbol(const char *section) {
    // Two extra bytes hold the leading dot and the closing zero: "abc" needs 3 + 2 = 5 for ".abc".
    size_t size = strlen(section) + 2;
    char *name = static_cast<char *>(malloc(size));
    KORVASH_ASSERT(name);  // sname
    snprintf(name, size, ".%s", section);
    // Location and range are written below, so a copy is taken to leave the shared void_type
    // unchanged.
    type_node *type = type_copy(void_type);
    type->location = RAM_LOC;
    type->range = FAR_RANGE;
    symbol *sym = sym_create_symbol(name, type, LINK_EXTERNAL, SC_EXTERN);
    free(name);
    sym_declare_symbol(sym, 1, NO_LINENO);
    return sym;
}

void sMarkFunctionAsInterrupt(symbol *function, const char *tmp_section, void *save_list,
                              int high_priority) {
    interrupt_record *record = static_cast<interrupt_record *>(s_allocate(sizeof *record));
    record->function = function;
    record->high_priority = high_priority;
    if (tmp_section) {
        record->tmp_section = strdup(tmp_section);
    } else {
        // Without a named section the default is the function's name plus "_tmp". Five extra bytes
        // cover that suffix and the closing zero: "isr" takes 3 + 5 = 8 bytes for "isr_tmp".
        size_t size = strlen(function->name) + 5;
        record->tmp_section = static_cast<char *>(malloc(size));
        if (record->tmp_section)
            snprintf(record->tmp_section, size, "%s_tmp", function->name);
    }
    if (!record->tmp_section)
        post_error(101);
    // The items are newest first; pushing each keeps the written order.
    for (pragma_save_item *item = static_cast<pragma_save_item *>(save_list); item;
         item = item->next) {
        if (item->kind == SAVE_SYMBOL) {
            symbol *sym = sym_lookup_sym(item->name, 0);
            // An unknown name is reported and left out, while the remaining items are still saved.
            if (!sym) {
                post_error(1210, item->name);
                continue;
            }
            s_push_save(record, SAVE_SYMBOL, sym, ll_sizeof_type(sym->data.var.type));
        } else if (item->kind == SAVE_SECTION) {
            // A whole section is entered with size 0, unlike a symbol, which carries the byte size
            // of its type.
            s_push_save(record, SAVE_SECTION, s_section_symbol(item->name), 0);
        }
    }
    interrupt_entry *entry = static_cast<interrupt_entry *>(s_allocate(sizeof *entry));
    entry->record = record;
    entry->next = sInterruptTable;
    sInterruptTable = entry;
}

// ---------------------------------------------------------------------------
// String literals

pcodell_t *trnStringLiteral(const char *bytes, int length, int line, const char *file) {
    // Returns an identifier node for the literal's symbol, creating and storing the symbol on
    // first use. With merging on, equal literals share one symbol; with it off, each call makes a
    // new one.
    KORVASH_ASSERT(bytes != NULL);  // str != NULL
    symbol *sym = nullptr;
    if (merge_duplicate_strings_flag) {
        // The key covers exactly length bytes, so literals that differ only after an embedded zero
        // byte stay distinct.
        auto found = sStringLiteralIndex.find(std::string_view(bytes, static_cast<size_t>(length)));
        if (found != sStringLiteralIndex.end())
            sym = found->second->sym;
    }
    if (!sym) {
        sym = sym_string_symbol(length);
        KORVASH_ASSERT(sym != NULL);  // sym != NULL
        string_entry *e = static_cast<string_entry *>(s_allocate(sizeof *e));
        // The extra byte, already zero, ends the copy and keeps the request above zero for an
        // empty literal.
        e->bytes = static_cast<char *>(s_allocate(static_cast<size_t>(length) + 1));
        memcpy(e->bytes, bytes, static_cast<size_t>(length));
        e->length = length;
        e->sym = sym;
        e->next = sStringLiteralTable;
        sStringLiteralTable = e;
        // If equal bytes are already a key, only the mapped entry changes; the key goes on viewing
        // the older entry's copy.
        sStringLiteralIndex[std::string_view(e->bytes, static_cast<size_t>(length))] = e;
        sym->literal = e->bytes;
        sym->literal_length = length;
    }
    // Counts every use, merged or not. sPostProcessStringLiteralTable leaves out a literal whose
    // count is zero by the end of the unit.
    sym->ref_count++;
    pcodell_t *node = ll_ident(sym, line, file);
    node->type = type_copy(sym->data.var.type);
    return node;
}

// ---------------------------------------------------------------------------
// End of the unit

static void sPostProcessInterruptList(void) {
    for (interrupt_entry *e = sInterruptTable; e; e = e->next) {
        symbol *function = e->record->function;
        if (function->flags & SYM_DEFINED)
            function->interrupt_info = e->record;
        else
            post_error(1211, function->name);
    }
}

// Needs final flags and reference counts, so it runs after the whole unit is translated. A
// function both defined and referenced passes silently; each other combination has its own
// message.
static void sPostProcessStaticFunctions(void) {
    for (trn_function_entry *e = trn_static_functions(); e; e = e->next) {
        const symbol *f = e->function;
        bool defined = (f->flags & SYM_DEFINED) != 0;
        bool referenced = f->ref_count != 0;
        if (referenced && !defined)
            post_error(1212, f->name);
        else if (defined && !referenced)
            post_error(2065, f->name);
        else if (!defined && !referenced)
            post_error(2064, f->name);
    }
}

#if !KORVASH_EXTENDED_MODE
// A function declared here but defined elsewhere owns its aliases in the
// defining unit: this unit only refers to them.
static void sPostProcessNonStaticFunctions(void) {
    for (trn_function_entry *e = trn_non_static_functions(); e; e = e->next) {
        const symbol *f = e->function;
        if (f->flags & SYM_DEFINED)
            continue;
        const type_node *type = f->data.var.type;
        for (param_node *p = type ? type->data.function.params : nullptr; p; p = p->next) {
            if (p->sclass != SC_STATIC && p->sclass != SC_OVERLAY)
                continue;
            KORVASH_ASSERT(p->alias);  // param->alias
            // An extern class makes the alias of a static or overlay parameter a reference to
            // storage defined in another unit.
            p->alias->data.var.sclass = SC_EXTERN;
        }
    }
}
#endif

// The section statement of ".stringtable", after which every literal still
// referred to is placed; null when the unit has no literal.
static stmt *sPostProcessStringLiteralTable(void) {
    if (!sStringLiteralTable)
        return nullptr;
    // Words not set here stay zero; the kind, section type and name use the positions 0, 3 and 4.
    intptr_t words[LL_PRAGMA_WORDS] = {};
    words[0] = PRAGMA_SECTION;
    words[3] = SCN_ROMDATA;
    words[4] = reinterpret_cast<intptr_t>(".stringtable");
    stmt *section = stmtCreate(ll_pragma(words, NO_LINENO));
    for (string_entry *e = sStringLiteralTable; e; e = e->next) {
        // An unreferenced literal is neither initialized nor declared, yet the section statement
        // is still returned, even if this skips every entry.
        if (e->sym->ref_count == 0)
            continue;
        ll_initialize_string_literal(e->sym);
        sym_declare_symbol(e->sym, 1, NO_LINENO);
    }
    return section;
}

// A file-scope array that no declaration gave a size and no initializer
// sized is defined with one element.
static void sPostProcessTentativeArrays(void) {
    for (void *p = list_first(master_symbol_list); p; p = list_next(p)) {
        symbol *sym = *static_cast<symbol **>(p);
        type_node *type = sym->type == VARIABLE ? sym->data.var.type : nullptr;
        // For example, a file-scope "int a[];" still without a size gets count 1 here. The type is
        // changed in place, before the other end-of-unit steps run.
        if (type && type->type == ARRAY_TYPE && type->data.array.count < 1 &&
            sym->nesting_level == 0 && (sym->flags & SYM_TENTATIVE))
            type->data.array.count = 1;
    }
}

// Call once after the unit is translated, since the steps read final definitions and counts. The
// string section is joined after the unit's statements; without literals the list comes back
// unchanged.
stmt *trnPostProcess(stmt *list) {
    sPostProcessTentativeArrays();
    sPostProcessInterruptList();
    sPostProcessStaticFunctions();
#if !KORVASH_EXTENDED_MODE
    sPostProcessNonStaticFunctions();
#endif
    stmt *strings = sPostProcessStringLiteralTable();
    if (!strings)
        return list;
    return stmtJoin(list, strings);
}
