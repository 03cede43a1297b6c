// The symbol table: symbols, labels and tags in three namespaces, each a
// stack of scopes; the compiler-made symbols; sections and the master symbol
// list that the object writer walks.
#pragma once
#include <cstdint>

#include "frontend/const.h"
#include "frontend/type.h"
#include "support/hash.h"
#include "support/list.h"

struct ocode;             // code-list element (code generation)
struct interrupt_record;  // an interrupt function's record (translation)
struct initial_data;      // first initial-data record of a defined object (translation)
struct sym_section;

// The empty source position, passed as the line and file arguments.
#ifndef NO_LINENO
#define NO_LINENO 0, ""
#endif

// Record kinds of a symbol; 2 to 7 are the markers of the master symbol list.
enum {
    SYM_LABEL = 0,
    VARIABLE = 1,
    SYM_FUNCTION_BEGIN = 2,
    SYM_FUNCTION_END = 3,
    SYM_SOURCE_FILE = 4,
    SYM_BLOCK_BEGIN = 5,
    SYM_BLOCK_END = 6,
    SYM_SECTION = 7,
};

// Storage classes and linkages (0: none).
#define SC_NONE 0
#define SC_EXTERN 100
#define SC_STATIC 101
#define SC_OVERLAY 102
#define AUTO 103
#define LINK_NONE 0
#define LINK_EXTERNAL 100
#define LINK_INTERNAL 101

// Bits of symbol::flags.
#define SYM_PROTOTYPE_PARAM 0x01  // parameter declared in a prototype
#define SYM_TENTATIVE 0x02        // file-scope definition without initializer seen
#define SYM_INITIALIZED 0x04      // defined with an initializer
#define SYM_DEFINED 0x08          // function defined
#define SYM_HAS_INLINE_ASM 0x10   // function body holds in-line assembly
#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
#define SYM_PARAM_ALIAS 0x20      // file-scope alias through which a static parameter passes
#endif

// Bits of symbol::enum_flags and symbol::varlocate_flags.
#define SYM_ENUM_CONSTANT 0x01
#define VARLOCATE_SECTION 0x01
#define VARLOCATE_BANK 0x02

struct symbol {
    int32_t type;  // record kind
    char *name;
    int32_t line;
    char *file;  // heap copy
    struct {
        struct {
            type_node *type;
            int32_t sclass;
            int32_t offset;  // frame offset of an auto object or parameter
            initial_data *init;
        } var;
        struct {
            symbol *sym;           // function begin and end: the function
            sym_section *section;  // section switch
            uint8_t file_flag;     // source file: 0 the main source, 1 a change of file
        } marker;
    } data;
    int32_t linkage;
    uint8_t flags;
    interrupt_record *interrupt_info;
    uint8_t has_overlay_locals;  // needs an activation-record section
    symbol *bf_marker;           // function-begin marker
    symbol *ef_marker;           // function-end marker
    uint8_t enum_flags;
    const_value enum_value;
    int32_t ref_count;
    char *literal;  // string literal bytes
    int32_t literal_length;
    uint8_t varlocate_flags;
    char *varlocate_section;
    int32_t varlocate_bank;
    int32_t nesting_level;  // 0 at file scope
    ocode *label_ocode;     // label: its OC_LABEL element
    ocode *bfunct_ocode;    // function: its OC_BFUNCT element
#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
    symbol *alias;  // static or overlay parameter of a definition: the alias holding it
#endif
};

struct tag_record {
    char *name;
    int32_t kind;          // STRUCT_TAG, UNION_TAG or ENUM_TAG
    tag_definition *type;  // null while incomplete
};

struct scope {
    hash_table *tbl;
    scope *enclosing;
};

// Section kinds and attribute bits.
enum {
    SCN_CODE = 1,
    SCN_IDATA = 2,
    SCN_UDATA = 3,
    SCN_ROMDATA = 4,
};
#define SCN_SHARE 0x01
#define SCN_OVERLAY 0x02
#define SCN_ACCESS 0x04
#define SCN_ABSOLUTE 0x08

struct sym_section {
    int32_t kind;
    char *name;
    uint8_t attributes;
    int32_t address;
    symbol *first_marker;
    ocode *code_list;  // code section: head of its generated code
};

// Payload: one symbol pointer per item.
extern list *master_symbol_list;
// Payload: sym_section records.
extern list *section_set;

// Scopes and functions.
void sym_begin_module(void);
void sym_begin_function(symbol *function, int line, const char *file);
void sym_end_function(symbol *function, int line, const char *file);
void sym_begin_block(int line, const char *file);
void sym_end_block(int line, const char *file);
void sym_begin_prototype(void);
void sym_end_prototype(void);
int sym_get_nesting_level(void);

// Symbols, labels and tags.
symbol *sym_create_symbol(const char *name, type_node *type, int linkage, int sclass);
// Gives back the record of a symbol nothing refers to (its name and type are
// the caller's to free).
void sym_free_record(symbol *sym);
void sym_declare_symbol(symbol *sym, int file_scope, int line, const char *file);
void sym_show_in_scope(symbol *sym);
symbol *sym_lookup_sym(const char *name, int mode);
symbol *sym_create_label(const char *name);
symbol *sym_lookup_label(const char *name);
tag_record *sym_lookup_tag(const char *name, int current_only);
tag_record *sym_declare_tag(const char *name, int kind);

// Compiler-made names and symbols.
int sym_get_fake_tag_name(char *buffer, int size);
symbol *sym_temp_symbol(int size);
symbol *sym_temp_label(int line, const char *file);
symbol *sym_string_symbol(int length);
symbol *sym_config_symbol(void);

// Sections and the master symbol list.
symbol *sym_enter_section(int kind, const char *name, int share, int overlay, int access,
                          int absolute, int address);
sym_section *sym_get_default_code_section(void);
// The default udata or idata section (SCN_UDATA, SCN_IDATA).
sym_section *sym_get_default_data_section(int kind);
// A marker, not yet in the master symbol list, for the data section of the
// given name, made with the kind and attributes of `like` when the unit has
// no section of that name. Null when the name is taken by a section of
// another kind or other attributes.
symbol *sym_make_section_marker(const sym_section *like, const char *name);
sym_section *sym_get_current_romdata_scn(void);
char *sym_get_current_udata_scn_name(void);
char *sym_get_current_idata_scn_name(void);
char *sym_make_act_rec_scn_name(const char *function_name);
void sym_enter_file(const char *file_name, int line, const char *file, int flag);
// The full path of file into full (_MAX_PATH characters); false when it does
// not fit, which is error 1042, reported once for a run of the same name.
bool sym_full_path(char *full, const char *file);
void sym_dump_symtbl(void);
