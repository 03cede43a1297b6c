// The object emitter's shared state and its operations, used by the three
// modules of the emitter only: emitter.cpp (driver, source files, current
// sections, writing and releasing), emitsym.cpp (symbol-table entries, their
// auxiliary entries, names and the record maps) and emitscn.cpp (sections,
// instructions, relocations, waiting references and the copy into the Coff).
//
// There is one emitter per run: s_init creates the state, the two passes over
// the master symbol list fill it, s_write copies it into the Coff and writes
// the file, s_free releases it.
#pragma once
#include <cstdint>

#include "object/coffutil.h"
#include "support/hash.h"
#include "support/list.h"

struct symbol;
struct ins;
struct type_node;
struct tag_record;
struct member_record;
struct initial_data;

namespace emit {

// Emitter section kinds: the front end's four and the activation record.
enum {
    EMIT_CODE = 1,
    EMIT_IDATA = 2,
    EMIT_UDATA = 3,
    EMIT_ROMDATA = 4,
    EMIT_ACTREC = 5,
};

// One section of the object while it is built.
struct EmitSection {
    char *name;          // heap copy
    int32_t number;      // position in cSectionList, from 1
    uint32_t location;   // address of the next code word or data byte
    scnhdr hdr;          // name, s_paddr and s_flags set here
    list *relocs;        // reloc slots; a slot stays put until it is copied
    list *linenos;       // lineno slots
    list *rawdata;       // uint16_t slots: a code word, or a data byte
};

// One slot of cCoffSymbolList: a symbol entry, or the auxiliary entry of the
// symbol entry before it, in host form. aux_kind is COFF_AUX_NONE for a
// symbol entry, else the layout the auxiliary entry is encoded with.
struct coff_slot {
    int aux_kind;
    union {
        syment sym;
        auxent aux;
    } u;
};

// A source file's first .file entry.
struct file_entry {
    char *name;     // heap copy; also the key
    int32_t index;  // symbol-table index of the first .file made for the name
};

// A symbol referenced before its entry exists, with its waiting relocations
// and, in korvash-traditional, the call entries that wait for its index.
struct reference_entry {
    symbol *sym;    // key
    symbol **slot;  // the symbol's place in cReferenceList, emptied when it is patched
    list *relocs;   // reloc * per waiting slot, in queue order
#if !KORVASH_EXTENDED_MODE
    list *calls;    // uint32_t * per waiting call entry: its first 4 bytes
#endif
};

// The three maps keyed by the address of a compiler record.
struct ObjSymbolTable {
    hash_table *syment_map;  // symbol or marker -> syment *
    hash_table *index_map;   // variable, function or label symbol -> index
    hash_table *tag_map;     // struct or union tag -> index of its tag entry
};

// Payloads of the syment map and the index map.
struct syment_map_entry {
    const void *record;
    syment *entry;
};
struct index_map_entry {
    const void *record;
    int32_t index;
};

// Payload of the tag map; the index is -1 while the definition is emitted.
struct sue_def_entry {
    const tag_record *tag;
    int32_t index;
};

// The x_tagndx of an x_var or x_arr that waits for its tag's definition to
// be numbered.
struct forward_tag_ref {
    const tag_record *tag;
    uint32_t *tagndx;
};

// ---- state (emitter.cpp) ----
extern char *cObjFileName;
extern Coff *cOutput;
extern int cInstSet;
extern list *cSectionList;  // EmitSection
extern EmitSection *cCurrentCodeSection;
extern EmitSection *cCurrentIdataSection;
extern EmitSection *cCurrentUdataSection;
extern EmitSection *cCurrentRomdataSection;
extern EmitSection *cCurrentFcnOverlaySection;
extern list *cCoffSymbolList;  // coff_slot
extern list *cCoffStringList;  // char *
extern uint32_t cCoffStringOffset;
extern list *cReferenceList;        // symbol *
extern hash_table *cReferenceHash;  // reference_entry
extern ObjSymbolTable *cObjSymbolTable;
extern hash_table *entered_file_hash;  // file_entry
extern syment *prev_file_sym;
extern int32_t cSourceFileIndex;
extern list *s_forward_tag_references;  // forward_tag_ref, newest first
extern list *cAuxBobfList;              // auxent * of the open blocks, top first
extern auxent *s_previous_tag_aux;
extern auxent *prev_func_bf_aux;
extern char *cRefusedSourceFile;  // the last file whose full path did not fit

// ---- driver (emitter.cpp) ----
int s_init(const char *name, int instruction_set, int processor_code, int generic);
int s_write(void);
void s_free(void);
EmitSection *s_section(const char *name, int kind, int shared, int overlay, int access,
                       int absolute, int address);
int s_source_file_begin(const char *name, int line, int flag);
int s_source_file_end(void);
// Message 101 unless p is set.
void *s_need(void *p);
// Posts a diagnostic at the given source position; the current position is
// restored afterwards.
void s_post_at(int line, const char *file, int number, ...);

// ---- symbols (emitsym.cpp) ----
int s_variable(symbol *sym, initial_data *init);
#if !KORVASH_EXTENDED_MODE
// A parameter alias: written like a variable but taking no room, so that the
// parameter written next gets the same address.
int s_alias_variable(symbol *alias);
#endif
int s_function_begin(symbol *marker, symbol *function);
int s_function_end(symbol *marker);
int s_block_begin(symbol *marker);
int s_block_end(symbol *marker);
void s_process_tag_type(type_node *type);
void s_define_sue_tag(tag_record *tag);
void s_sue_member(member_record *member, int tag_kind);
void s_add_aux_field(member_record *member, syment *entry);
void s_add_aux_fcn(symbol *function, syment *entry, const char *actrec_name);
void s_add_aux_arr_or_sue_var(type_node *type, syment *entry);
uint16_t s_convert_type(const type_node *type);
int s_convert_storage_class(const symbol *sym);
void s_convert_array_dimensions(const type_node *type, auxent *aux);
void s_set_coff_symbol_name(syment *entry, const char *name);
void s_set_coff_section_name(scnhdr *header, const char *name);
uint32_t s_add_coff_string(const char *text);
// A new zeroed symbol entry at the end of the table.
syment *s_append_syment(void);
// A new zeroed auxiliary entry of that layout at the end of the table.
auxent *s_append_auxent(int aux_kind);
// The index the next appended entry gets.
int32_t s_next_index(void);

void s_insert_sym(const void *record, syment *entry);
syment *s_lookup_syment(const void *record);
void s_insert_var(const symbol *sym, int32_t index);
void s_insert_func(const symbol *sym, int32_t index);
void s_insert_label(const symbol *sym, int32_t index);
int s_lookup_var_func_label(const symbol *sym, int32_t *index);
sue_def_entry *s_insert_sue_def(const tag_record *tag, int32_t index);
int s_lookup_sue_def(const tag_record *tag, int32_t *index);

// ---- sections and contents (emitscn.cpp) ----
EmitSection *s_add_section(const char *name, int kind, int shared, int overlay, int access,
                           int absolute, int address);
int s_has_section(const char *name);
EmitSection *s_get_section(const char *name);
int s_get_section_number(const char *name);
int s_instruction(const ins *inst, int line, const char *file, int32_t function_index);
void s_generate_relocation(EmitSection *section, int32_t index, int type, int16_t offset,
                           symbol *sym, int unresolved);
// Appends one raw-data slot (a code word or a data byte).
void s_add_raw(EmitSection *section, uint16_t value);
int s_add_reference(symbol *sym);
int s_has_reference(const symbol *sym);
void s_add_reference_reloc(symbol *sym, reloc *slot);
#if !KORVASH_EXTENDED_MODE
// Queues a call entry's callee index (its first 4 bytes) until the callee's
// entry is numbered.
void s_add_reference_auxcall(symbol *sym, uint32_t *callee_index);
#endif
void s_remove_reference(symbol *sym);
void s_patch_references(const symbol *sym, int32_t index);
void s_populate_external_references(void);
void s_make_symbol_table(void);
void s_make_string_table(void);
// These three give 0 when a section has more relocations or line numbers
// than the object file can hold (error 1071 or 1070 is posted), else 1.
int s_make_sections(void);
int s_make_relocation_table(EmitSection *section, int position);
int s_make_line_table(EmitSection *section, int position);
void s_make_raw_data(EmitSection *section, int position);
// Releases an EmitSection's name and lists (list_free callback).
void s_free_section(void *payload);
// Releases a reference_entry's lists (hash callback).
void s_free_pair_value_as_list(void *payload);

}  // namespace emit
