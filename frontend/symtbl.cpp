// The symbol table: three namespaces (ordinary identifiers, tags, labels),
// each a stack of scopes; the symbols the compiler makes for itself; the
// sections of the unit and the master symbol list in source order.
#include "frontend/symtbl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "frontend/basetypes.h"
#include "options/options.h"
#include "platform/path.h"
#include "support/arena.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

#define MAX_FILEPATH_LEN 256
// A scope's table starts small and doubles as it fills: the tables of every
// function stay allocated to the end of the unit.
#define SCOPE_BUCKETS 16

list *master_symbol_list;
list *section_set;

static scope *s_symbol_scope;
static scope *s_tag_scope;
static scope *s_label_scope;
static scope *s_file_scope;
static int s_nesting_level;
static bool s_in_function;
static bool s_first_block;
static int s_tag_count;
static int s_temp_count;
static int s_temp_label_count;
static int s_string_count;
static int s_config_count;
static bool s_first_time = true;

static sym_section *s_cur_code;
static sym_section *s_cur_idata;
static sym_section *s_cur_udata;
static sym_section *s_cur_romdata;
static sym_section *s_default_code;
static sym_section *s_default_idata;
static sym_section *s_default_udata;
static sym_section *s_default_romdata;
static char previous_name[_MAX_PATH];
static bool s_have_previous_name;
// The last file name whose full path did not fit, reported once per run of
// items from it.
static char *s_refused_name;
static char s_default_section_name[MAX_FILEPATH_LEN + 16];

// Temporaries are far in data memory for the extended-mode compiler and near
// (access bank) for the non-extended one.
#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
static const int s_temp_range = NEAR_RANGE;
#else
static const int s_temp_range = FAR_RANGE;
#endif

static char *s_strdup(const char *text) {
    char *copy = strdup(text ? text : "");
    KORVASH_ASSERT(copy);
    return copy;
}

// One copy of each file name, kept to the end of the run: what translation
// builds from a declaration (the statements of an initializer) keeps the
// symbol's file for its position, and a later declaration moves the symbol.
// Symbols come in runs from one file, so the last name answers most calls
// without making a key.
static void s_set_position(symbol *sym, int line, const char *file) {
    static std::unordered_set<std::string> s_file_names;
    static const std::string *s_last;
    if (!file)
        file = "";
    if (!s_last || *s_last != file)
        s_last = &*s_file_names.emplace(file).first;
    sym->line = line;
    sym->file = const_cast<char *>(s_last->c_str());
}

// Symbols live to the end of the run; the few freed earlier are handed out
// again.
static pool s_symbols = pool_of(sizeof(symbol));

static symbol *s_new_symbol(void) { return static_cast<symbol *>(pool_alloc(&s_symbols)); }

void sym_free_record(symbol *sym) { pool_free(&s_symbols, sym); }

// ---- hash and equality of the three namespaces --------------------------

static unsigned s_symbol_hash(const void *key, unsigned) {
    return hash_string_fnv((*static_cast<symbol *const *>(key))->name);
}

static int s_symbol_compare(const void *key, const void *payload, size_t) {
    return strcmp((*static_cast<symbol *const *>(key))->name,
                  (*static_cast<symbol *const *>(payload))->name);
}

static unsigned s_tag_hash(const void *key, unsigned) {
    return hash_string_fnv(static_cast<const tag_record *>(key)->name);
}

static int s_tag_compare(const void *key, const void *payload, size_t) {
    return strcmp(static_cast<const tag_record *>(key)->name,
                  static_cast<const tag_record *>(payload)->name);
}

static unsigned s_label_hash(const void *key, unsigned) {
    return hash_string_fnv(static_cast<const symbol *>(key)->name);
}

static int s_label_compare(const void *key, const void *payload, size_t) {
    return strcmp(static_cast<const symbol *>(key)->name,
                  static_cast<const symbol *>(payload)->name);
}

// ---- scopes ---------------------------------------------------------------

static void s_enter_scope(scope **current, unsigned payload_size, hash_hash_fn hash,
                          hash_compare_fn compare) {
    scope *nscope = static_cast<scope *>(calloc(1, sizeof(scope)));
    KORVASH_ASSERT(nscope);
    nscope->tbl = hash_create(payload_size, 0, SCOPE_BUCKETS);
    KORVASH_ASSERT(nscope->tbl);
    hash_set_hash(nscope->tbl, hash);
    hash_set_compare(nscope->tbl, compare);
    nscope->enclosing = *current;
    *current = nscope;
}

// The table of a closed scope is kept: tag records and labels live inside it
// by value, and types and statements still point at them.
static void s_exit_scope(scope **current) {
    scope *old = *current;
    KORVASH_ASSERT(old);
    *current = old->enclosing;
    free(old);
}

static void s_enter_symbol_scope(void) {
    s_enter_scope(&s_symbol_scope, sizeof(symbol *), s_symbol_hash, s_symbol_compare);
    s_nesting_level++;
}

static void s_exit_symbol_scope(void) {
    s_exit_scope(&s_symbol_scope);
    s_nesting_level--;
}

static void s_enter_tag_scope(void) {
    s_enter_scope(&s_tag_scope, sizeof(tag_record), s_tag_hash, s_tag_compare);
}

static void s_enter_label_scope(void) {
    s_enter_scope(&s_label_scope, sizeof(symbol), s_label_hash, s_label_compare);
}

static void s_add_to_master_symbol_table(symbol *item);
static symbol *s_new_marker(int kind, int line, const char *file);

void sym_begin_module(void) {
    KORVASH_ASSERT(s_first_time);
    s_first_time = false;
    master_symbol_list = list_create(sizeof(symbol *));
    KORVASH_ASSERT(master_symbol_list);
    section_set = list_create(sizeof(sym_section));
    KORVASH_ASSERT(section_set);

#if KORVASH_EXTENDED_MODE
    sym_enter_section(SCN_UDATA, nullptr, 0, 0, 0, 0, 0);
    sym_enter_section(SCN_IDATA, nullptr, 0, 0, 0, 0, 0);
#else
    // Unqualified RAM data is near after -Oa+: its default sections lie in
    // access memory.
    const int access = trnGetDefaultRange(RAM_LOC) == NEAR_RANGE;
    sym_enter_section(SCN_UDATA, nullptr, 0, 0, access, 0, 0);
    sym_enter_section(SCN_IDATA, nullptr, 0, 0, access, 0, 0);
#endif
    sym_enter_section(SCN_ROMDATA, nullptr, 0, 0, 0, 0, 0);
    sym_enter_section(SCN_CODE, nullptr, 0, 0, 0, 0, 0);

    s_enter_symbol_scope();
    s_enter_tag_scope();
    s_enter_label_scope();
    s_nesting_level = 0;
    s_file_scope = s_symbol_scope;
}

static bool s_is_in_function(void) { return s_in_function; }

void sym_begin_function(symbol *function, int line, const char *file) {
    KORVASH_ASSERT(!s_is_in_function ());
    symbol *marker = s_new_marker(SYM_FUNCTION_BEGIN, line, file);
    marker->data.marker.sym = function;
    s_add_to_master_symbol_table(marker);
    function->bf_marker = marker;
    s_enter_label_scope();
    s_enter_symbol_scope();
    s_enter_tag_scope();
    s_in_function = true;
    s_first_block = true;
}

void sym_end_function(symbol *function, int line, const char *file) {
    KORVASH_ASSERT(s_is_in_function ());
    symbol *marker = s_new_marker(SYM_FUNCTION_END, line, file);
    marker->data.marker.sym = function;
    s_add_to_master_symbol_table(marker);
    function->ef_marker = marker;
    s_exit_scope(&s_label_scope);
    s_in_function = false;
}

void sym_begin_block(int line, const char *file) {
    KORVASH_ASSERT(s_is_in_function ());
    s_add_to_master_symbol_table(s_new_marker(SYM_BLOCK_BEGIN, line, file));
    if (s_first_block) {
        // The function's own scopes serve its outermost block.
        s_first_block = false;
        return;
    }
    s_enter_symbol_scope();
    s_enter_tag_scope();
}

void sym_end_block(int line, const char *file) {
    s_add_to_master_symbol_table(s_new_marker(SYM_BLOCK_END, line, file));
    s_exit_symbol_scope();
    s_exit_scope(&s_tag_scope);
}

void sym_begin_prototype(void) {
    s_enter_symbol_scope();
    s_enter_tag_scope();
}

void sym_end_prototype(void) {
    s_exit_symbol_scope();
    s_exit_scope(&s_tag_scope);
}

int sym_get_nesting_level(void) { return s_nesting_level; }

// ---- symbols, labels and tags --------------------------------------------

symbol *sym_create_symbol(const char *name, type_node *type, int linkage, int sclass) {
    symbol *sym = s_new_symbol();
    sym->type = VARIABLE;
    sym->name = s_strdup(name);
    sym->data.var.type = type;
    sym->linkage = linkage;
    sym->data.var.sclass = sclass;
    if (sclass == AUTO && type && type->location == ROM_LOC) {
        post_error(1174, sym->name);
        type->location = RAM_LOC;
        type->range = FAR_RANGE;
    }
    return sym;
}

static void s_add_to_scope(scope *target, symbol *sym) {
    KORVASH_ASSERT(target);
    symbol **psym = static_cast<symbol **>(hash_add(target->tbl, &sym));
    KORVASH_ASSERT(psym);
    *psym = sym;
}

void sym_declare_symbol(symbol *sym, int file_scope, int line, const char *file) {
    s_add_to_scope(file_scope ? s_file_scope : s_symbol_scope, sym);
    sym->nesting_level = file_scope ? 0 : s_nesting_level;
    s_set_position(sym, line, file);
    if (sym->type == VARIABLE && sym->data.var.sclass != SC_EXTERN)
        s_add_to_master_symbol_table(sym);
}

// A symbol declared elsewhere (a block-scope extern declaration's file-scope
// object) becomes visible in the current scope too; its nesting level and
// position stay those of its own declaration.
void sym_show_in_scope(symbol *sym) { s_add_to_scope(s_symbol_scope, sym); }

static symbol *s_find_symbol(scope *s, const char *name) {
    symbol probe{};
    probe.name = const_cast<char *>(name);
    symbol *key = &probe;
    symbol **found = static_cast<symbol **>(hash_find(s->tbl, &key));
    return found ? *found : nullptr;
}

symbol *sym_lookup_sym(const char *name, int mode) {
    KORVASH_ASSERT(mode >= 0 && mode <= 2);
    for (scope *s = s_symbol_scope; s;) {
        if (symbol *sym = s_find_symbol(s, name))
            return sym;
        if (mode == 1)
            break;
        if (mode == 2)
            s = (s == s_file_scope) ? nullptr : s_file_scope;
        else
            s = s->enclosing;
    }
    return nullptr;
}

symbol *sym_create_label(const char *name) {
    KORVASH_ASSERT(s_label_scope);
    symbol tmpsym{};
    tmpsym.type = SYM_LABEL;
    tmpsym.name = name ? strdup(name) : nullptr;
    KORVASH_ASSERT(tmpsym.name);
    symbol *label = static_cast<symbol *>(hash_add(s_label_scope->tbl, &tmpsym));
    KORVASH_ASSERT(label);
    *label = tmpsym;
    return label;
}

symbol *sym_lookup_label(const char *name) {
    KORVASH_ASSERT(s_label_scope);
    symbol probe{};
    probe.name = const_cast<char *>(name);
    return static_cast<symbol *>(hash_find(s_label_scope->tbl, &probe));
}

tag_record *sym_lookup_tag(const char *name, int current_only) {
    tag_record probe{};
    probe.name = const_cast<char *>(name);
    for (scope *s = s_tag_scope; s; s = s->enclosing) {
        if (tag_record *tag = static_cast<tag_record *>(hash_find(s->tbl, &probe)))
            return tag;
        if (current_only)
            break;
    }
    return nullptr;
}

tag_record *sym_declare_tag(const char *name, int kind) {
    KORVASH_ASSERT(s_tag_scope);
    tag_record record{};
    record.name = s_strdup(name);
    record.kind = kind;
    tag_record *tag = static_cast<tag_record *>(hash_add(s_tag_scope->tbl, &record));
    KORVASH_ASSERT(tag);
    *tag = record;
    return tag;
}

// ---- compiler-made names and symbols --------------------------------------

int sym_get_fake_tag_name(char *buffer, int size) {
    int n = snprintf(buffer, static_cast<size_t>(size), "__tag_%d", s_tag_count++);
    if (n < 0 || n >= size)
        post_error(100, "compiler tag name buffer too small");
    return n + 1;
}

static symbol *s_generated_symbol(const char *format, int *counter, type_node *type) {
    char name[32];
    snprintf(name, sizeof name, format, (*counter)++);
    return sym_create_symbol(name, type, LINK_INTERNAL, SC_STATIC);
}

// A copy of the basic char type placed at location and range.
static type_node *s_char_at(int location, int range) {
    KORVASH_ASSERT(char_type);
    type_node *c = type_copy(char_type);
    c->location = location;
    c->range = range;
    return c;
}

static type_node *s_char_array(int count, int location, int range) {
    type_node *array = type_create();
    array->type = ARRAY_TYPE;
    array->data.array.count = count;
    array->location = location;
    array->range = range;
    array->next = s_char_at(location, range);
    return array;
}

symbol *sym_temp_symbol(int size) {
    type_node *type = s_char_array(size, RAM_LOC, s_temp_range);
    return s_generated_symbol("__tmp_%d", &s_temp_count, type);
}

symbol *sym_temp_label(int line, const char *file) {
    char name[32];
    snprintf(name, sizeof name, "__tmplbl_%d", s_temp_label_count++);
    symbol *label = s_new_symbol();
    label->type = SYM_LABEL;
    label->name = s_strdup(name);
    s_set_position(label, line, file);
    return label;
}

symbol *sym_string_symbol(int length) {
#if KORVASH_EXTENDED_MODE
    int range = get_default_rom_range();
#else
    int range = trnGetDefaultRange(ROM_LOC);
#endif
    type_node *type = s_char_array(length + 1, ROM_LOC, range);
    type->qualifiers |= TQ_CONST;
    type->next->qualifiers |= TQ_CONST;
    return s_generated_symbol("__string_%d", &s_string_count, type);
}

symbol *sym_config_symbol(void) {
#if KORVASH_EXTENDED_MODE
    type_node *type = s_char_at(ROM_LOC, get_default_rom_range());
#else
    type_node *type = s_char_at(ROM_LOC, trnGetDefaultRange(ROM_LOC));
#endif
    return s_generated_symbol("__config_%d", &s_config_count, type);
}

// ---- sections ---------------------------------------------------------------

static sym_section **s_current_section(int kind) {
    switch (kind) {
    case SCN_CODE: return &s_cur_code;
    case SCN_IDATA: return &s_cur_idata;
    case SCN_UDATA: return &s_cur_udata;
    case SCN_ROMDATA: return &s_cur_romdata;
    default: KORVASH_ASSERT(0); return nullptr;
    }
}

static sym_section **s_default_section(int kind) {
    switch (kind) {
    case SCN_CODE: return &s_default_code;
    case SCN_IDATA: return &s_default_idata;
    case SCN_UDATA: return &s_default_udata;
    case SCN_ROMDATA: return &s_default_romdata;
    default: KORVASH_ASSERT(0); return nullptr;
    }
}

// ".code_", ".idata_", ".udata_" or ".romdata_" followed by the object file's
// name; valid until the next call.
static const char *s_get_default_section_name(int kind) {
    static const char *const s_prefix[] = {nullptr, ".code_", ".idata_", ".udata_", ".romdata_"};
    KORVASH_ASSERT(kind >= SCN_CODE && kind <= SCN_ROMDATA);
    const char *fname = pathfile(ofile);
    KORVASH_ASSERT(strlen (fname) < MAX_FILEPATH_LEN);
    snprintf(s_default_section_name, sizeof s_default_section_name, "%s%s", s_prefix[kind], fname);
    return s_default_section_name;
}

static sym_section *s_find_section(const char *name) {
    for (void *p = list_first(section_set); p; p = list_next(p)) {
        sym_section *sec = static_cast<sym_section *>(p);
        if (strcmp(sec->name, name) == 0)
            return sec;
    }
    return nullptr;
}

static sym_section *s_new_section(int kind, const char *name, uint8_t attributes, int address) {
    sym_section *sec = static_cast<sym_section *>(list_append(section_set));
    KORVASH_ASSERT(sec);
    sec->kind = kind;
    sec->name = s_strdup(name);
    sec->attributes = attributes;
    sec->address = address;
    return sec;
}

// A new marker of the section, the section's first when it has none.
static symbol *s_section_marker(sym_section *sec) {
    symbol *marker = s_new_marker(SYM_SECTION, NO_LINENO);
    marker->name = s_strdup(sec->name);
    marker->data.marker.section = sec;
    if (!sec->first_marker)
        sec->first_marker = marker;
    return marker;
}

symbol *sym_enter_section(int kind, const char *name, int share, int overlay, int access,
                          int absolute, int address) {
    KORVASH_ASSERT(kind >= SCN_CODE && kind <= SCN_ROMDATA);
    uint8_t attributes = static_cast<uint8_t>((share ? SCN_SHARE : 0) | (overlay ? SCN_OVERLAY : 0) |
                                              (access ? SCN_ACCESS : 0) |
                                              (absolute ? SCN_ABSOLUTE : 0));
    sym_section *sec;
    bool make_marker = true;
    if (name) {
        sec = s_find_section(name);
        if (sec) {
            // Re-entry keeps the attributes the section was created with.
            uint8_t old = sec->attributes;
            if (absolute)
                post_error(1050);
            if (sec->kind != kind)
                post_error(1054);
            if ((old ^ attributes) & SCN_ACCESS)
                post_error(1055);
            if ((old ^ attributes) & SCN_SHARE)
                post_error(1053);
            if ((old ^ attributes) & SCN_OVERLAY)
                post_error(1052);
            if (sec->kind == SCN_CODE)
                make_marker = false;
        } else {
            sec = s_new_section(kind, name, attributes, address);
        }
    } else {
        sym_section **slot = s_default_section(kind);
        if (!*slot) {
            // The default sections are made when the module begins.
            *slot = s_new_section(kind, s_get_default_section_name(kind), attributes, address);
        } else if (kind == SCN_CODE) {
            make_marker = false;
        }
        sec = *slot;
    }
    *s_current_section(kind) = sec;
    if (!make_marker)
        return sec->first_marker;

    symbol *marker = s_section_marker(sec);
    symbol **slot = static_cast<symbol **>(list_append(master_symbol_list));
    KORVASH_ASSERT(slot);
    *slot = marker;
    return marker;
}

sym_section *sym_get_default_code_section(void) { return s_default_code; }

sym_section *sym_get_default_data_section(int kind) {
    KORVASH_ASSERT(kind == SCN_UDATA || kind == SCN_IDATA);
    return *s_default_section(kind);
}

symbol *sym_make_section_marker(const sym_section *like, const char *name) {
    sym_section *sec = s_find_section(name);
    if (sec && (sec->kind != like->kind || sec->attributes != like->attributes))
        return nullptr;
    if (!sec)
        sec = s_new_section(like->kind, name, like->attributes, like->address);
    return s_section_marker(sec);
}

sym_section *sym_get_current_romdata_scn(void) { return s_cur_romdata; }

char *sym_get_current_udata_scn_name(void) {
    KORVASH_ASSERT(s_cur_udata);
    return s_strdup(s_cur_udata->name);
}

char *sym_get_current_idata_scn_name(void) {
    KORVASH_ASSERT(s_cur_idata);
    return s_strdup(s_cur_idata->name);
}

char *sym_make_act_rec_scn_name(const char *funcName) {
    const char *objFileName = ofile;
    KORVASH_ASSERT(funcName);
    KORVASH_ASSERT(objFileName);
    size_t size = strlen(objFileName) + strlen(funcName) + 2;
    char *name = static_cast<char *>(malloc(size));
    KORVASH_ASSERT(name);
    snprintf(name, size, "%s:%s", objFileName, funcName);
    return name;
}

// ---- the master symbol list ------------------------------------------------

static symbol *s_new_marker(int kind, int line, const char *file) {
    symbol *marker = s_new_symbol();
    marker->type = kind;
    s_set_position(marker, line, file);
    return marker;
}

static int s_compare_path(const void *payload, const void *key) {
    const char *path = *static_cast<char *const *>(payload);
    return path ? strcmp(path, static_cast<const char *>(key)) : 1;
}

// A file that has contributed to the master list needs no source-file entry
// of its own in the object file.
static void s_remove_dependent_file(const char *path) {
    if (!dependent_file_list)
        return;
    void *payload = list_find(dependent_file_list, path, s_compare_path);
    if (!payload)
        return;
    free(*static_cast<char **>(payload));
    list_delete(dependent_file_list, payload);
}

bool sym_full_path(char *full, const char *file) {
    if (_fullpath_cached(full, file, _MAX_PATH))
        return true;
    // Error 1042, so that no object file is written.
    if (!s_refused_name || strcmp(s_refused_name, file) != 0) {
        free(s_refused_name);
        s_refused_name = s_strdup(file);
        post_error(1042, "#line");
    }
    return false;
}

static void s_add_to_master_symbol_table(symbol *item) {
    const char *file = nullptr;
    if (item->type == SYM_SOURCE_FILE)
        file = item->name;
    else if (item->file && *item->file)
        file = item->file;
    char full[_MAX_PATH];
    // A file whose full path does not fit gets no source-file marker.
    if (file && sym_full_path(full, file)) {
        if (!s_have_previous_name) {
            strcpy(previous_name, full);
            s_have_previous_name = true;
        } else if (strcmp(previous_name, full) != 0) {
            strcpy(previous_name, full);
            sym_enter_file(full, item->line, item->file, 1);
        }
        s_remove_dependent_file(full);
    }
    symbol **slot = static_cast<symbol **>(list_append(master_symbol_list));
    KORVASH_ASSERT(slot);
    *slot = item;
}

void sym_enter_file(const char *file_name, int line, const char *file, int flag) {
    symbol *marker = s_new_marker(SYM_SOURCE_FILE, line, file);
    marker->name = s_strdup(file_name);
    marker->data.marker.file_flag = static_cast<uint8_t>(flag);
    s_add_to_master_symbol_table(marker);
}

void sym_dump_symtbl(void) {
    for (void *p = list_first(master_symbol_list); p; p = list_next(p)) {
        const symbol *item = *static_cast<symbol **>(p);
        long line = item->line;
        switch (item->type) {
        case SYM_LABEL: printf("%ld: label: %s\n", line, item->name); break;
        case VARIABLE: printf("%ld: var: %s\n", line, item->name); break;
        case SYM_FUNCTION_BEGIN: printf("%ld: bf\n", line); break;
        case SYM_FUNCTION_END: printf("%ld: ef\n", line); break;
        case SYM_BLOCK_BEGIN: printf("%ld: bb\n", line); break;
        case SYM_BLOCK_END: printf("%ld: eb\n", line); break;
        case SYM_SOURCE_FILE: printf(".file: %s\n", item->name); break;
        case SYM_SECTION: printf(".section: %s\n", item->name); break;
        default:
            fprintf(stderr, "unexpected symbol table entry: %d\n", item->type);
            KORVASH_ASSERT(0);
        }
    }
}
