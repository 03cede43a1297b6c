// Object emission driver: the emitter's state and lifetime, the two passes
// over the master symbol list (declarations, then the code of every code
// section), the current section of each kind, the source-file entries, and
// writing and releasing the object.
#include "object/emitter.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "codegen/ocode.h"
#include "device/teshproc.h"
#include "frontend/symtbl.h"
#include "object/emitint.h"
#include "options/options.h"
#include "platform/path.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/outfile.h"


namespace emit {

// Builds one COFF object in namespace-level state, so only one object can be under construction at
// a time. s_init creates that state, and s_pass1 walks the master symbol list to append entries
// for files, functions, blocks and variables. s_pass2 walks the same list again, emits
// instructions and fills addresses into entries the first pass made, so the passes cannot be
// swapped. s_write finishes the tables and writes the file only if no error has been counted, and
// s_free releases the state unless the process is about to end.
char *cObjFileName;
Coff *cOutput;
int cInstSet;
list *cSectionList;
EmitSection *cCurrentCodeSection;
EmitSection *cCurrentIdataSection;
EmitSection *cCurrentUdataSection;
EmitSection *cCurrentRomdataSection;
EmitSection *cCurrentFcnOverlaySection;
list *cCoffSymbolList;
list *cCoffStringList;
// Offset the next string will get. s_init starts it at 4 because a COFF string table opens with a
// four-byte length field, so the first string lies at offset 4.
uint32_t cCoffStringOffset;
list *cReferenceList;
hash_table *cReferenceHash;
ObjSymbolTable *cObjSymbolTable;
hash_table *entered_file_hash;
// The .file entry of the source file now open, null before the first one. Its n_value is written
// only when the next file begins, so the entry must stay at the same address while more symbols
// are appended.
syment *prev_file_sym;
// Symbol index of the object's first .file entry; later files leave it alone.
int32_t cSourceFileIndex;
list *s_forward_tag_references;
list *cAuxBobfList;
auxent *s_previous_tag_aux;
auxent *prev_func_bf_aux;
char *cRefusedSourceFile;

// Longest object or source file name the emitter accepts.
static const size_t s_name_max = 260;
// The maps start small and grow with their contents: a small unit touches
// little fresh memory.
static const unsigned s_map_buckets = 64;
static const unsigned s_file_buckets = 32;

// Passes a pointer through and posts error 101 for a null one. Callers here use the result without
// a test of their own.
void *s_need(void *p) {
    if (!p)
        post_error(101);
    return p;
}

static char *s_strdup(const char *text) { return static_cast<char *>(s_need(strdup(text))); }

// entered_file_hash is keyed by the name a file_entry's first word points to.
static unsigned s_file_hash(const void *key, unsigned) {
    // The key is the address of a char pointer, hence the double indirection. Hashing the text
    // rather than the pointer lets equal names held at different addresses find the same entry.
    return hash_string_fnv(*static_cast<const char *const *>(key));
}

static int s_file_compare(const void *key, const void *payload, size_t) {
    return strcmp(*static_cast<const char *const *>(key),
                  static_cast<const file_entry *>(payload)->name);
}

// The maps are keyed by pointers and only looked up, never walked in order.
static hash_table *s_new_map(unsigned payload_size) {
    auto *map = static_cast<hash_table *>(
        s_need(hash_create(payload_size, sizeof(void *), s_map_buckets)));
    // Identity counts here, not content: two symbols with equal names are still two keys.
    hash_set_hash(map, hash_pointer);
    return map;
}

static list *s_new_list(unsigned payload_size) {
    return static_cast<list *>(s_need(list_create(payload_size)));
}

// Returns 0 for a null name or one over 260 characters (260 passes, 261 does not). That test comes
// before the first allocation, so a caller that gets 0 has nothing to release.
int s_init(const char *name, int instruction_set, int processor_code, int generic) {
    if (!name || strlen(name) > s_name_max)
        return 0;
    cOutput = static_cast<Coff *>(s_need(coff_create()));
    // Two separate copies are made, so s_free can release cObjFileName without leaving cOutput
    // with a pointer to freed text.
    cObjFileName = s_strdup(name);
    cOutput->name = s_strdup(name);
    cInstSet = instruction_set;

    // Each of the three values is cut to its low 16 bits; an int of -1, for example, would be
    // stored as 0xFFFF, not 0xFFFFFFFF.
    cOutput->ohdr.proc_type = static_cast<uint32_t>(getVornProcType(processor_code)) & 0xFFFFu;
    cOutput->ohdr.ram_width_bits = static_cast<uint32_t>(getRamWidth(processor_code)) & 0xFFFFu;
    cOutput->ohdr.rom_width_bits = static_cast<uint32_t>(getRomWidth(processor_code)) & 0xFFFFu;
#if KORVASH_EXTENDED_MODE
    cOutput->fhdr.f_flags = COFF_F_EXTENDED;
#else
    // Objects of the non-extended instruction set leave the extended flag clear.
    cOutput->fhdr.f_flags = 0;
#endif
    if (generic)
        cOutput->fhdr.f_flags |= COFF_F_GENERIC;

    cSectionList = s_new_list(sizeof(EmitSection));
    cCoffSymbolList = s_new_list(sizeof(coff_slot));
    cCoffStringList = s_new_list(sizeof(char *));
    cCoffStringOffset = 4;
    cReferenceList = s_new_list(sizeof(symbol *));
    cReferenceHash = s_new_map(sizeof(reference_entry));
    cObjSymbolTable = static_cast<ObjSymbolTable *>(s_need(calloc(1, sizeof(ObjSymbolTable))));
    cObjSymbolTable->syment_map = s_new_map(sizeof(syment_map_entry));
    cObjSymbolTable->index_map = s_new_map(sizeof(index_map_entry));
    cObjSymbolTable->tag_map = s_new_map(sizeof(sue_def_entry));
    s_forward_tag_references = s_new_list(sizeof(forward_tag_ref));
    cAuxBobfList = s_new_list(sizeof(auxent *));
    // Not made by s_new_map, because this map compares names by their text and needs its own hash
    // and compare functions before the first lookup.
    entered_file_hash = hash_create(sizeof(file_entry), sizeof(char *), s_file_buckets);
    KORVASH_ASSERT(entered_file_hash);
    hash_set_hash(entered_file_hash, s_file_hash);
    hash_set_compare(entered_file_hash, s_file_compare);

    // The chains start empty for every object.
    cCurrentCodeSection = cCurrentIdataSection = cCurrentUdataSection = nullptr;
    cCurrentRomdataSection = cCurrentFcnOverlaySection = nullptr;
    // Must be null for a new object: s_source_file_begin takes any other value for an open file
    // and writes through it.
    prev_file_sym = nullptr;
    cSourceFileIndex = 0;
    s_previous_tag_aux = nullptr;
    prev_func_bf_aux = nullptr;
    cRefusedSourceFile = nullptr;
    return 1;
}

// The list's payload is a slot holding a char pointer, so the string it points to is freed, not
// the slot itself.
static void s_free_object(void *payload) { free(*static_cast<char **>(payload)); }

static void s_free_file_entry(void *payload) { free(static_cast<file_entry *>(payload)->name); }

// Containers released with a callback own what their payloads point to; those given nullptr hold
// plain records or pointers to things owned elsewhere, such as symbols. A container that starts to
// own its contents needs a callback here.
void s_free(void) {
    free(cObjFileName);
    cObjFileName = nullptr;
    coff_free(cOutput);
    cOutput = nullptr;
    list_free(cCoffSymbolList, nullptr);
    cCoffSymbolList = nullptr;
    list_free(cCoffStringList, s_free_object);
    cCoffStringList = nullptr;
    list_free(cSectionList, s_free_section);
    cSectionList = nullptr;
    list_free(cReferenceList, nullptr);
    cReferenceList = nullptr;
    list_free(s_forward_tag_references, nullptr);
    s_forward_tag_references = nullptr;
    hash_free(cReferenceHash, s_free_pair_value_as_list);
    cReferenceHash = nullptr;
    // Guarded because the three maps are reached through this pointer.
    if (cObjSymbolTable) {
        hash_free(cObjSymbolTable->syment_map, nullptr);
        hash_free(cObjSymbolTable->index_map, nullptr);
        hash_free(cObjSymbolTable->tag_map, nullptr);
        free(cObjSymbolTable);
        cObjSymbolTable = nullptr;
    }
    list_free(cAuxBobfList, nullptr);
    cAuxBobfList = nullptr;
    hash_free(entered_file_hash, s_free_file_entry);
    entered_file_hash = nullptr;
    free(cRefusedSourceFile);
    cRefusedSourceFile = nullptr;
    cCurrentCodeSection = cCurrentIdataSection = cCurrentUdataSection = nullptr;
    cCurrentRomdataSection = cCurrentFcnOverlaySection = nullptr;
}

// Returns 1 once the file is written and 0 after an error has been reported. The output is opened
// only when all tables and sections are ready, so a failure in s_make_sections leaves the output
// path untouched.
int s_write(void) {
    s_populate_external_references();
    // Every tag index that waited for its definition has been filled in.
    KORVASH_ASSERT(s_forward_tag_references->count == 0);
    s_make_symbol_table();
    s_make_string_table();
    // A section that lost its relocations or line numbers would make a
    // wrong object: the error is reported and nothing is written.
    if (!s_make_sections())
        return 0;
    coff_preWrite(cOutput);
    // Opened for writing only: a pipe without a reader is refused at once.
    FILE *file = outfile_open(cObjFileName, false);
    if (!file) {
        post_error(1500, cObjFileName);
        return 0;
    }
    if (coff_write_stream(cOutput, file))
        return 1;
    // A disk that filled or a size limit: no partial object stays behind.
    _unlink(cObjFileName);
    // Posted after the removal, so that the removal does not depend on post_error coming back.
    post_error(106, cObjFileName);
    return 0;
}

// Finds the section by name or creates it, then makes it the current one of its kind. The
// attributes and the address count only on creation: when pass 2 enters a section that pass 1
// added, the existing one is taken and those arguments are ignored.
EmitSection *s_section(const char *name, int kind, int shared, int overlay, int access,
                       int absolute, int address) {
    KORVASH_ASSERT(name);
    EmitSection *section = s_has_section(name)
                               ? s_get_section(name)
                               : s_add_section(name, kind, shared, overlay, access, absolute,
                                               address);
    switch (kind) {
    case EMIT_CODE: cCurrentCodeSection = section; break;
    case EMIT_IDATA: cCurrentIdataSection = section; break;
    case EMIT_UDATA: cCurrentUdataSection = section; break;
    case EMIT_ROMDATA: cCurrentRomdataSection = section; break;
    case EMIT_ACTREC: cCurrentFcnOverlaySection = section; break;
    default: KORVASH_ASSERT(!"section kind");
    }
    return section;
}

// Section number -2 is COFF's mark for a debugging entry that belongs to no section.
int s_source_file_end(void) {
    syment *eof = s_append_syment();
    s_set_coff_symbol_name(eof, ".eof");
    eof->n_scnum = -2;
    eof->n_sclass = COFF_C_EOF;
    return 1;
}

// Files do not nest: beginning one closes the one before, so only the last needs an explicit
// s_source_file_end. Returns 0, with nothing appended, for a null or overlong name.
int s_source_file_begin(const char *name, int line, int flag) {
    if (!name || strlen(name) > s_name_max)
        return 0;
    if (prev_file_sym) {
        s_source_file_end();
        // Read after the .eof entry is appended, so that the old file points at the next .file
        // entry. If the first file's entries fill indices 0 to 9, .eof takes 10 and n_value
        // becomes 11.
        prev_file_sym->n_value = static_cast<uint32_t>(s_next_index());
    } else {
        cSourceFileIndex = s_next_index();
    }
    int32_t index = s_next_index();
    // A name seen before keeps the index of its first .file entry, though a new .file entry is
    // still appended below.
    if (!hash_find(entered_file_hash, &name)) {
        file_entry *entry = static_cast<file_entry *>(s_need(hash_add(entered_file_hash, &name)));
        // The entry needs its own copy, as s_free_file_entry frees it. The text is the same, so
        // the entry's hash does not change.
        entry->name = s_strdup(name);
        entry->index = index;
    }

    syment *file = s_append_syment();
    s_set_coff_symbol_name(file, ".file");
    file->n_scnum = -2;
    file->n_sclass = COFF_C_FILE;
    // Must match the single auxiliary entry appended next; nothing may be appended between the
    // two.
    file->n_numaux = 1;
    auxent *aux = s_append_auxent(COFF_AUX_FILE);
    // The name goes into the string table and only its offset is stored here, so a long path fits.
    aux->x_file.x_offset = s_add_coff_string(name);
    aux->x_file.x_incline = static_cast<uint32_t>(line);
    aux->x_file.x_fileflag = static_cast<uint8_t>(flag);
    prev_file_sym = file;
    return 1;
}

// The kind is passed on unconverted, so the SCN_ kinds must keep the same values as the EMIT_
// kinds that s_section switches on. The attribute bits are reduced to 0 or 1.
static EmitSection *s_enter_item_section(const sym_section *scn) {
    return s_section(scn->name, scn->kind, (scn->attributes & SCN_SHARE) != 0,
                     (scn->attributes & SCN_OVERLAY) != 0, (scn->attributes & SCN_ACCESS) != 0,
                     (scn->attributes & SCN_ABSOLUTE) != 0, scn->address);
}

static int s_is_defined_here(const symbol *sym) {
    return (sym->flags & (SYM_TENTATIVE | SYM_INITIALIZED)) != 0;
}

// Posts an error at a given position by putting it into yylineno and yyfilename for the length of
// the call. Both are restored afterwards, so later messages report the position that was current
// before.
void s_post_at(int line, const char *file, int number, ...) {
    int saved_line = yylineno;
    char saved_file[ERROR_FILENAME_MAX];
    memcpy(saved_file, yyfilename, sizeof saved_file);
    yylineno = line;
    if (file) {
        strncpy(yyfilename, file, ERROR_FILENAME_MAX - 1);
        // strncpy adds no terminator when the name fills the space, so a longer name is cut here.
        yyfilename[ERROR_FILENAME_MAX - 1] = '\0';
    } else {
        yyfilename[0] = '\0';
    }
    va_list args;
    va_start(args, number);
    vpost_error(number, args);
    va_end(args);
    yylineno = saved_line;
    memcpy(yyfilename, saved_file, sizeof saved_file);
}

// A RAM variable must agree with the access attribute of its data section.
static void s_check_placement(const symbol *sym) {
    // Mismatches are only reported and the walk goes on, so one run shows them all; the counted
    // errors then keep s_write from running.
    const type_node *type = sym->data.var.type;
    int sclass = sym->data.var.sclass;
    if (!type || type->location != RAM_LOC || sclass == SC_EXTERN || sclass == AUTO)
        return;
    // The current section stands for the variable's own, which holds only while the list puts the
    // section item before its variables. An initializer chooses between initialized and
    // uninitialized data.
    const EmitSection *section = sym->data.var.init ? cCurrentIdataSection : cCurrentUdataSection;
    KORVASH_ASSERT(section);
    // An access section takes only near variables (else error 2001), any other section only far
    // ones (else error 1303).
    if (section->hdr.s_flags & COFF_STYP_ACCESS) {
        if (type->range != NEAR_RANGE)
            s_post_at(sym->line, sym->file, 2001, sym->name, section->name);
    } else if (type->range != FAR_RANGE) {
        s_post_at(sym->line, sym->file, 1303, sym->name, section->name);
    }
}

#if KORVASH_EXTENDED_MODE
static void s_pass1_variable(symbol *sym) {
    s_check_placement(sym);
    const type_node *type = sym->data.var.type;
    if (type && type->type == FUNCTION_TYPE)
        return;
    int sclass = sym->data.var.sclass;
    // An extern that this unit neither initializes nor tentatively defines fails all these tests
    // and gets no entry here.
    int storage = sclass == SC_STATIC || sclass == SC_OVERLAY || sclass == AUTO ||
                  s_is_defined_here(sym);
    int excluded = (sym->enum_flags & SYM_ENUM_CONSTANT) || (sym->flags & SYM_PROTOTYPE_PARAM);
    if (storage && !excluded)
        s_variable(sym, sym->data.var.init);
}
#else
// Auto objects are all written, parameters of prototypes included. A static
// or overlay parameter's alias is written right before the parameter and
// shares its address; where the list holds the alias itself it is skipped.
static void s_pass1_variable(symbol *sym) {
    s_check_placement(sym);
    const type_node *type = sym->data.var.type;
    if ((sym->flags & SYM_PARAM_ALIAS) || (type && type->type == FUNCTION_TYPE))
        return;
    int sclass = sym->data.var.sclass;
    if (sclass == AUTO) {
        s_variable(sym, sym->data.var.init);
        return;
    }
    int storage = sclass == SC_STATIC || sclass == SC_OVERLAY || s_is_defined_here(sym);
    int excluded = (sym->enum_flags & SYM_ENUM_CONSTANT) || (sym->flags & SYM_PROTOTYPE_PARAM);
    if (!storage || excluded)
        return;
    if (sym->alias)
        s_alias_variable(sym->alias);
    s_variable(sym, sym->data.var.init);
}
#endif

// List order matters: a section item sets the section that the variables after it are checked
// against, and a source file item closes the file before it.
static void s_pass1(void) {
    for (void *p = list_first(master_symbol_list); p; p = list_next(p)) {
        symbol *item = *static_cast<symbol **>(p);
        switch (item->type) {
        case VARIABLE: s_pass1_variable(item); break;
        case SYM_FUNCTION_BEGIN: s_function_begin(item, item->data.marker.sym); break;
        case SYM_FUNCTION_END: s_function_end(item); break;
        case SYM_SOURCE_FILE: s_source_file_begin(item->name, 0, item->data.marker.file_flag); break;
        case SYM_BLOCK_BEGIN: s_block_begin(item); break;
        case SYM_BLOCK_END: s_block_end(item); break;
        case SYM_SECTION: s_enter_item_section(item->data.marker.section); break;
        default: KORVASH_ASSERT(!"master symbol list item");
        }
    }
    // Each dependent file gets a .file entry with flag 1 and no symbols of its own, as the next
    // one closes it at once.
    if (dependent_file_list) {
        for (void *p = list_first(dependent_file_list); p; p = list_next(p))
            s_source_file_begin(*static_cast<char **>(p), 0, 1);
    }
    // Closes the last file, which no later s_source_file_begin will do.
    s_source_file_end();
}

// Pass 2: the code of one code section.
static void s_emit_code(ocode *code, int32_t *function_index) {
    // Fetched once, so nothing in the loop may enter another code section. The location is read
    // anew for each record.
    EmitSection *section = cCurrentCodeSection;
    for (ocode *oc = code; oc; oc = oc->next) {
        switch (oc->type) {
        case OC_INST:
            s_instruction(oc->data.inst.ins, oc->line, oc->file, *function_index);
            break;
        case OC_BFUNCT: {
            symbol *function = oc->data.funct.sym;
            // The entry was made in pass 1, when the address was not yet known; value and section
            // number are filled in now.
            syment *entry = s_lookup_syment(function);
            KORVASH_ASSERT(entry);
            // Also sets function_index, which later instructions are emitted with until the next
            // function begins.
            int found = s_lookup_var_func_label(function, function_index);
            KORVASH_ASSERT(found);
            entry->n_value = section->location;
            entry->n_scnum = static_cast<int16_t>(section->number);
            syment *bf = s_lookup_syment(function->bf_marker);
            KORVASH_ASSERT(bf);
            bf->n_value = section->location;
            bf->n_scnum = static_cast<int16_t>(section->number);
            break;
        }
        case OC_EFUNCT: {
            syment *ef = s_lookup_syment(oc->data.funct.sym->ef_marker);
            KORVASH_ASSERT(ef);
            // The location is already past the function's code, so this marks its last two-byte
            // word: with the location at 0x106, the end marker gets 0x104.
            ef->n_value = section->location - 2;
            ef->n_scnum = static_cast<int16_t>(section->number);
            break;
        }
        case OC_LABEL: {
            KORVASH_ASSERT(oc->data.label.used_in_relocation);
            symbol *label = oc->data.label.sym;
            KORVASH_ASSERT(label);
            // Taken before the append, since it is the index the new entry is about to get. Label
            // entries are first made in this pass, so they follow everything pass 1 wrote, its
            // final .eof included.
            int32_t index = s_next_index();
            syment *entry = s_append_syment();
            s_set_coff_symbol_name(entry, label->name);
            entry->n_value = section->location;
            entry->n_scnum = static_cast<int16_t>(section->number);
            entry->n_sclass = static_cast<int8_t>(s_convert_storage_class(label));
            s_insert_sym(label, entry);
            s_patch_references(label, index);
            s_insert_label(label, index);
            break;
        }
        case OC_NOP: break;
        default:
            // Branch resolution leaves no pseudo branch, and the temporaries
            // markers are expanded before optimisation.
            KORVASH_ASSERT(!"code element kind in pass 2");
        }
    }
}

static void s_pass2(void) {
    // Lives outside the loop, so its value carries over from one code section to the next.
    int32_t function_index = 0;
    for (void *p = list_first(master_symbol_list); p; p = list_next(p)) {
        const symbol *item = *static_cast<symbol **>(p);
        if (item->type != SYM_SECTION || item->data.marker.section->kind != SCN_CODE)
            continue;
        const sym_section *scn = item->data.marker.section;
        // Needed before s_emit_code, which takes its section from cCurrentCodeSection; pass 1 left
        // that at the last code section it entered.
        s_enter_item_section(scn);
        s_emit_code(scn->code_list, &function_index);
    }
}

}  // namespace emit

static void s_write_object_file(const char *name, bool release) {
    using namespace emit;
    int processor_code = GetProcessor();
    // When s_init refuses the name nothing has been allocated, so returning without s_free is
    // right. A null name is reported as an empty one.
    if (!s_init(name, getInstSet(processor_code), processor_code, generic_processor_flag)) {
        post_error(1500, name ? name : "");
        return;
    }
    s_pass1();
    s_pass2();
    // Any error counted so far stops the writing, whichever step reported it. The result of
    // s_write is not needed, as it reports its own failures.
    if (get_error_count() == 0)
        s_write();
    if (release)
        s_free();
}

void emit_write_object_file(const char *name) { s_write_object_file(name, true); }

void emit_write_last_object_file(const char *name) { s_write_object_file(name, false); }
