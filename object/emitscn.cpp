// The contents side of the object: sections, one code word per instruction
// record with its relocations and line number, relocations that wait for a
// symbol's entry, the undefined entries of symbols defined elsewhere, and
// the copy of the emitter's lists into the Coff.
#include <cstdlib>
#include <cstring>

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "object/emitint.h"
#include "platform/path.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

namespace emit {

// Both counts go into 16-bit header fields, so 65535 is the last number that fits; 65536 would be
// stored as 0.
static const unsigned s_max_entries = 65535;  // relocations or line numbers per section

// ---- sections ----------------------------------------------------------------

EmitSection *s_add_section(const char *name, int kind, int shared, int overlay, int access,
                           int absolute, int address) {
    auto *section = static_cast<EmitSection *>(s_need(list_append(cSectionList)));
    // Taken after the append, so the first section gets 1. Sections are only added at the end,
    // which keeps this equal to the position s_get_section_number counts and one above the index
    // s_make_sections uses.
    section->number = static_cast<int32_t>(cSectionList->count);
    section->name = static_cast<char *>(s_need(strdup(name)));
    s_set_coff_section_name(&section->hdr, name);
    set_scn_flags(&section->hdr, kind, absolute, shared, overlay, access);
    // An absolute section starts both fields at its address, because s_make_raw_data later takes
    // their difference as the size. With address 0x200 and 16 bytes placed, location ends at 0x210
    // and the size is 0x10.
    if (absolute) {
        section->hdr.s_paddr = static_cast<uint32_t>(address);
        section->location = static_cast<uint32_t>(address);
    }
    section->relocs = static_cast<list *>(s_need(list_create(sizeof(reloc))));
    section->linenos = static_cast<list *>(s_need(list_create(sizeof(lineno))));
    section->rawdata = static_cast<list *>(s_need(list_create(sizeof(uint16_t))));
    return section;
}

// Compares the full heap name, not the fixed-size name field of the header. The first match in
// list order wins, and null means there is none.
static EmitSection *s_find_section(const char *name) {
    for (void *p = list_first(cSectionList); p; p = list_next(p)) {
        auto *section = static_cast<EmitSection *>(p);
        if (strcmp(section->name, name) == 0)
            return section;
    }
    return nullptr;
}

int s_has_section(const char *name) { return s_find_section(name) != nullptr; }

// For callers that know the section exists; where it may be missing, ask s_has_section first.
EmitSection *s_get_section(const char *name) {
    EmitSection *section = s_find_section(name);
    KORVASH_ASSERT(section);
    return section;
}

// Counts positions from 1 instead of reading the number field. An unknown name is an internal
// error, not a result to test for.
int s_get_section_number(const char *name) {
    int number = 1;
    for (void *p = list_first(cSectionList); p; p = list_next(p), number++) {
        if (strcmp(static_cast<EmitSection *>(p)->name, name) == 0)
            return number;
    }
    KORVASH_ASSERT(!"section name without a section");
    return 0;
}

// The slots hold plain values, so the lists need no callback of their own. The section record
// itself is not freed here.
void s_free_section(void *payload) {
    auto *section = static_cast<EmitSection *>(payload);
    free(section->name);
    list_free(section->relocs, nullptr);
    list_free(section->linenos, nullptr);
    list_free(section->rawdata, nullptr);
}

// Leaves section->location alone; the caller advances it, as s_instruction does by 2 for a code
// word.
void s_add_raw(EmitSection *section, uint16_t value) {
    auto *slot = static_cast<uint16_t *>(list_append(section->rawdata));
    KORVASH_ASSERT(slot);
    *slot = value;
}

// ---- instructions ---------------------------------------------------------------

// An instruction's file whose full path does not fit: error 1042 at the
// instruction, once for a run of instructions of that file.
static void s_refuse_source_file(int line, const char *file) {
    // Only the last refused file is remembered, so instructions from files A, A, B, A give three
    // errors, not two.
    if (cRefusedSourceFile && strcmp(cRefusedSourceFile, file) == 0)
        return;
    free(cRefusedSourceFile);
    cRefusedSourceFile = static_cast<char *>(s_need(strdup(file)));
    s_post_at(line, file, 1042, "#line");
}

// Symbol-table index of the first .file entry of an instruction's file, or
// -1 when the file's full path does not fit (reported).
static int32_t s_source_index(int line, const char *file) {
    // A file name is required here, which is why s_instruction calls this only for a nonzero line.
    KORVASH_ASSERT(file);
    char path[_MAX_PATH];
    // Entries are keyed by full path, so different spellings of one file that resolve to the same
    // path find the same entry.
    if (!_fullpath_cached(path, file, sizeof path)) {
        s_refuse_source_file(line, file);
        return -1;
    }
    const char *key = path;
    // The hash takes the address of the key pointer. The file must have been entered before its
    // first instruction comes through, or the assertion below fails.
    const auto *entry = static_cast<const file_entry *>(hash_find(entered_file_hash, &key));
    KORVASH_ASSERT(entry);
    return entry->index;
}

// Builds one 16-bit word: the opcode first, then each literal operand merged into it. A symbol
// operand adds no bits to the word but records a relocation at the word's offset.
int s_instruction(const ins *inst, int line, const char *file, int32_t function_index) {
    EmitSection *section = cCurrentCodeSection;
    KORVASH_ASSERT(section);
    int32_t source_index = line != 0 ? s_source_index(line, file) : -1;
    if (source_index >= 0) {
        auto *entry = static_cast<lineno *>(s_need(list_append(section->linenos)));
        entry->l_srcndx = static_cast<uint32_t>(source_index);
        entry->l_lnno = static_cast<uint16_t>(line);
        // The location has not been advanced yet, so this is the address of the word about to be
        // added.
        entry->l_paddr = section->location;
        entry->l_fcnndx = static_cast<uint32_t>(function_index);
    }
    // BANKSEL has no encoding here, so it must have been replaced before the instruction reaches
    // the emitter.
    KORVASH_ASSERT(inst->opcode != BANKSEL);

    uint16_t word = 0;
    setInstType(&word, inst->opcode, cInstSet);
    for (int i = 0; i < 3; i++) {
        const operand *op = &inst->operand[i];
        if (op->type == SYMBOL_OP) {
            symbol *sym = op->data.symbol.sym;
            int32_t index = 0;
            int found = s_lookup_var_func_label(sym, &index);
            // A relocation type of 0xFFFF marks an operand that needs none. Otherwise an unknown
            // symbol gets index 0 for now and is queued until its entry is numbered.
            if (static_cast<uint16_t>(op->reloct) != 0xFFFF)
                s_generate_relocation(section, found ? index : 0, static_cast<uint16_t>(op->reloct),
                                      static_cast<int16_t>(op->data.symbol.offset), sym, !found);
        } else if (op->type == LITERAL_OP) {
            uint16_t value = static_cast<uint16_t>(op->data.literal);
            if (i == 0)
                setOperandOne(&word, value, cInstSet);
            else if (i == 1)
                setOperandTwo(&word, value, cInstSet);
            else
                setOperandThree(&word, value, cInstSet);
        }
    }
    // Must follow the operand loop, since relocations take their offset from the number of words
    // already stored. With 5 words present the offset is 10; adding the word first would make it
    // 12, the next instruction.
    s_add_raw(section, word);
    // Code addresses count bytes, two to a word.
    section->location += 2;
    return 1;
}

// ---- relocations and waiting references -----------------------------------------

void s_generate_relocation(EmitSection *section, int32_t index, int type, int16_t offset,
                           symbol *sym, int unresolved) {
    if (!sym)
        post_error(100, "attempting relocation on NULL symbol");
    auto *slot = static_cast<reloc *>(s_need(list_append(section->relocs)));
    // The offset is relative to the start of the section's raw data, even for an absolute section.
    // Code slots are words and count double; data slots are single bytes.
    uint32_t count = section->rawdata->count;
    slot->r_vaddr = getScnType(&section->hdr) == COFF_SCN_CODE ? 2 * count : count;
    slot->r_symndx = static_cast<uint32_t>(index);
    slot->r_offset = offset;
    slot->r_type = static_cast<uint16_t>(type);
    // The queue keeps a pointer to this slot, so the index must be patched before
    // s_make_relocation_table copies the slots.
    if (unresolved)
        s_add_reference_reloc(sym, slot);
}

static reference_entry *s_find_reference(const symbol *sym) {
    // The key is the symbol pointer itself, so symbols are told apart by address and not by name.
    return static_cast<reference_entry *>(hash_find(cReferenceHash, &sym));
}

int s_has_reference(const symbol *sym) { return s_find_reference(sym) != nullptr; }

#if KORVASH_EXTENDED_MODE
// Does not look for an existing entry, so the caller must check s_has_reference first, as
// s_add_reference_reloc does.
int s_add_reference(symbol *sym) {
    auto **slot = static_cast<symbol **>(s_need(list_append(cReferenceList)));
    *slot = sym;
    auto *entry = static_cast<reference_entry *>(s_need(hash_add(cReferenceHash, &sym)));
    entry->slot = slot;
    entry->relocs = static_cast<list *>(s_need(list_create(sizeof(reloc *))));
    return 1;
}
#else
// The entry is made once: a symbol can be referred to first by a call entry
// and then by a relocation, or the other way round.
int s_add_reference(symbol *sym) {
    if (s_has_reference(sym))
        return 1;
    auto **slot = static_cast<symbol **>(s_need(list_append(cReferenceList)));
    *slot = sym;
    auto *entry = static_cast<reference_entry *>(s_need(hash_add(cReferenceHash, &sym)));
    entry->slot = slot;
    entry->relocs = static_cast<list *>(s_need(list_create(sizeof(reloc *))));
    entry->calls = static_cast<list *>(s_need(list_create(sizeof(uint32_t *))));
    return 1;
}

void s_add_reference_auxcall(symbol *sym, uint32_t *callee_index) {
    // Harmless when the symbol is already waiting, so the lookup that follows finds an entry
    // either way.
    s_add_reference(sym);
    reference_entry *entry = s_find_reference(sym);
    auto **waiting = static_cast<uint32_t **>(s_need(list_append(entry->calls)));
    *waiting = callee_index;
}
#endif

void s_add_reference_reloc(symbol *sym, reloc *slot) {
    // The check is needed where s_add_reference does not make it itself; a second entry would
    // split the waiting relocations.
    if (!s_has_reference(sym))
        s_add_reference(sym);
    reference_entry *entry = s_find_reference(sym);
    auto **waiting = static_cast<reloc **>(s_need(list_append(entry->relocs)));
    *waiting = slot;
}

void s_free_pair_value_as_list(void *payload) {
    // Frees only the list of pointers. The relocations they point to belong to the section's own
    // list and are still to be copied.
    list_free(static_cast<reference_entry *>(payload)->relocs, nullptr);
#if !KORVASH_EXTENDED_MODE
    list_free(static_cast<reference_entry *>(payload)->calls, nullptr);
#endif
}

// The symbol's place in the list is emptied rather than unlinked, which
// would walk the list for every definition that resolves references.
void s_remove_reference(symbol *sym) {
    // The slot has to be emptied before the delete, which releases the entry that holds its
    // address.
    if (reference_entry *entry = s_find_reference(sym))
        *entry->slot = nullptr;
    hash_delete(cReferenceHash, &sym, s_free_pair_value_as_list);
}

// Writes the final index into everything that waits for the symbol, then ends the wait. Two
// relocations holding 0 both become 37 when the symbol is entered at 37. A symbol nobody waits for
// is left alone.
void s_patch_references(const symbol *sym, int32_t index) {
    reference_entry *entry = s_find_reference(sym);
    if (!entry)
        return;
    for (void *p = list_first(entry->relocs); p; p = list_next(p))
        (*static_cast<reloc **>(p))->r_symndx = static_cast<uint32_t>(index);
#if !KORVASH_EXTENDED_MODE
    for (void *p = list_first(entry->calls); p; p = list_next(p))
        **static_cast<uint32_t **>(p) = static_cast<uint32_t>(index);
#endif
    // The entry is released by this call, so nothing may use it afterwards.
    s_remove_reference(entry->sym);
}

// Gives each symbol still waiting an entry of its own. It has to run after the unit's definitions
// have patched their references and before the symbol table and relocations are copied.
void s_populate_external_references(void) {
    void *p = list_first(cReferenceList);
    while (p) {
        symbol *sym = *static_cast<symbol **>(p);
        p = list_next(p);
        if (!sym)
            continue;   // patched when it was defined
        int sclass = sym->data.var.sclass;
        // These classes and flags mean the unit should have defined the symbol itself, so one
        // still waiting here is an error and not an external.
        if (sclass == SC_STATIC || sclass == SC_OVERLAY ||
            (sym->flags & (SYM_TENTATIVE | SYM_INITIALIZED)))
            post_error(151, sym->name);
        // Read before the append, which moves the next index on by one.
        int32_t index = s_next_index();
        // The entry starts zeroed and its section number is not set, which in COFF marks the
        // symbol as undefined.
        syment *entry = s_append_syment();
        s_set_coff_symbol_name(entry, sym->name);
        entry->n_type = sym->type == VARIABLE ? s_convert_type(sym->data.var.type) : 0;
        entry->n_sclass = static_cast<int8_t>(s_convert_storage_class(sym));
        s_patch_references(sym, index);
    }
}

// ---- copying into the Coff -----------------------------------------------------

void s_make_symbol_table(void) {
    // Auxiliary entries take slots of their own and count too, so list positions match the symbol
    // indexes used elsewhere.
    unsigned count = cCoffSymbolList->count;
    if (count == 0)
        return;
    auto *table = static_cast<coff_entry *>(s_need(calloc(count, sizeof(coff_entry))));
    unsigned i = 0;
    for (void *p = list_first(cCoffSymbolList); p; p = list_next(p), i++) {
        const auto *slot = static_cast<const coff_slot *>(p);
        if (slot->aux_kind == COFF_AUX_NONE)
            coff_encode_syment(&slot->u.sym, &table[i]);
        else
            coff_encode_auxent(&slot->u.aux, slot->aux_kind, &table[i]);
    }
    cOutput->symbols = table;
    cOutput->fhdr.f_nsyms = count;
}

void s_make_string_table(void) {
    // The total includes the 4-byte length word at the front, so a table without strings is 4
    // bytes. It must equal 4 plus each string's length with its terminator, or the copy below
    // overruns: strings of 5 and 6 characters need 4 + 6 + 7 = 17.
    auto *block = static_cast<unsigned char *>(s_need(malloc(cCoffStringOffset)));
    coff_put32(block, cCoffStringOffset);
    size_t at = 4;
    for (void *p = list_first(cCoffStringList); p; p = list_next(p)) {
        const char *text = *static_cast<char **>(p);
        size_t length = strlen(text) + 1;
        memcpy(block + at, text, length);
        at += length;
    }
    cOutput->strings = block;
}

int s_make_sections(void) {
    unsigned count = cSectionList->count;
    cOutput->fhdr.f_nscns = static_cast<uint16_t>(count);
    if (count == 0)
        return 1;
    // Zeroed, so a section without relocations, line numbers or raw data keeps null pointers and
    // zero counts.
    cOutput->sections = static_cast<CoffSection *>(s_need(calloc(count, sizeof(CoffSection))));
    int fits = 1;
    int position = 0;
    for (void *p = list_first(cSectionList); p; p = list_next(p), position++) {
        auto *section = static_cast<EmitSection *>(p);
        scnhdr *hdr = &cOutput->sections[position].hdr;
        // Copies the whole field as bytes, since a COFF name that fills it has no terminator.
        memcpy(hdr->_s_name, section->hdr._s_name, sizeof hdr->_s_name);
        hdr->s_flags = section->hdr.s_flags;
        // The results are combined without stopping early, so every section that is too large gets
        // its error in one run.
        fits &= s_make_relocation_table(section, position);
        fits &= s_make_line_table(section, position);
        s_make_raw_data(section, position);
    }
    return fits;
}

// Copies a list of fixed-size slots into a new array.
static void *s_copy_slots(list *slots, size_t size) {
    // The list must not be empty: malloc may return null for zero bytes, and s_need would report
    // that as a failure. s_copy_table returns before this for an empty list.
    auto *array = static_cast<unsigned char *>(s_need(malloc(slots->count * size)));
    size_t at = 0;
    for (void *p = list_first(slots); p; p = list_next(p), at += size)
        memcpy(array + at, p, size);
    return array;
}

// Copies a section's relocation or line-number slots. More than a 16-bit
// count can hold is error overflow_error, and nothing is copied: 0 then.
static int s_copy_table(const EmitSection *section, list *slots, size_t size,
                        int overflow_error, void **array, uint16_t *count) {
    if (slots->count > s_max_entries) {
        post_error(overflow_error, section->name);
        return 0;
    }
    // An empty list counts as success and leaves the caller's null array and zero count as they
    // are.
    if (slots->count == 0)
        return 1;
    *array = s_copy_slots(slots, size);
    *count = static_cast<uint16_t>(slots->count);
    return 1;
}

int s_make_relocation_table(EmitSection *section, int position) {
    CoffSection *out = &cOutput->sections[position];
    void *array = nullptr;
    int fits = s_copy_table(section, section->relocs, sizeof(reloc), 1071, &array,
                            &out->hdr.s_nreloc);
    // Null both for no relocations and for too many; only the returned value tells the two apart.
    out->relocs = static_cast<reloc *>(array);
    return fits;
}

int s_make_line_table(EmitSection *section, int position) {
    CoffSection *out = &cOutput->sections[position];
    void *array = nullptr;
    int fits = s_copy_table(section, section->linenos, sizeof(lineno), 1070, &array,
                            &out->hdr.s_nlnno);
    out->linenos = static_cast<lineno *>(array);
    return fits;
}

void s_make_raw_data(EmitSection *section, int position) {
    CoffSection *out = &cOutput->sections[position];
    out->hdr.s_paddr = section->hdr.s_paddr;
    int type = getScnType(&section->hdr);
    // These sections store no bytes in the file, so their size comes from how far location has
    // advanced.
    if (type == COFF_SCN_UDATA || type == COFF_SCN_ACTREC) {
        out->hdr.s_size = section->location - section->hdr.s_paddr;
        return;
    }
    unsigned count = section->rawdata->count;
    // Leaves rawdata null and the size 0, and coff_write_stream skips such a section.
    if (count == 0)
        return;
    int code = type == COFF_SCN_CODE;
    // Three slots give 6 bytes in a code section and 3 in a data section.
    uint32_t size = code ? 2 * count : count;
    auto *bytes = static_cast<unsigned char *>(s_need(malloc(size)));
    size_t at = 0;
    for (void *p = list_first(section->rawdata); p; p = list_next(p)) {
        uint16_t value = *static_cast<uint16_t *>(p);
        if (code) {
            coff_put16(bytes + at, value);
            at += 2;
        } else {
            // A data slot carries one byte, so only its low 8 bits are kept.
            bytes[at++] = static_cast<unsigned char>(value);
        }
    }
    out->rawdata = bytes;
    out->hdr.s_size = size;
}

}  // namespace emit
