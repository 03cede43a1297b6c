// Symbol-table entries of the object: variables, functions with .bf and .ef,
// blocks (.bb, .eb), struct and union definitions (tag, members, .eos), their
// auxiliary entries, the names, types and storage classes every entry
// carries, the string table, and the maps from compiler records to entries.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/initdata.h"
#include "frontend/symcall.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "object/emitint.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/stackguard.h"
#include "translate/trn18.h"
#if !KORVASH_EXTENDED_MODE
#include "translate/trnunit.h"
#endif

namespace emit {

// Made-up names of unnamed members count over the whole run.
static int s_member_counter;

// ---- the symbol table and the string table --------------------------------

int32_t s_next_index(void) { return static_cast<int32_t>(cCoffSymbolList->count); }

syment *s_append_syment(void) {
    coff_slot *slot = static_cast<coff_slot *>(s_need(list_append(cCoffSymbolList)));
    slot->aux_kind = COFF_AUX_NONE;
    return &slot->u.sym;
}

auxent *s_append_auxent(int aux_kind) {
    coff_slot *slot = static_cast<coff_slot *>(s_need(list_append(cCoffSymbolList)));
    slot->aux_kind = aux_kind;
    return &slot->u.aux;
}

uint32_t s_add_coff_string(const char *text) {
    char **slot = static_cast<char **>(s_need(list_append(cCoffStringList)));
    *slot = static_cast<char *>(s_need(strdup(text)));
    uint32_t offset = cCoffStringOffset;
    cCoffStringOffset += static_cast<uint32_t>(strlen(text)) + 1;
    return offset;
}

// Names of at least `limit` characters go to the string table.
static void s_set_name(char field[8], const char *name, size_t limit) {
    size_t length = strlen(name);
    memset(field, 0, 8);
    if (length >= limit) {
        coff_set_name_offset(field, s_add_coff_string(name));
    } else if (length == 0) {
        field[1] = 1;  // an empty name held in place
    } else {
        memcpy(field, name, length);
    }
}

void s_set_coff_symbol_name(syment *entry, const char *name) {
    if (entry && name)
        s_set_name(entry->_n_name, name, 8);
}

void s_set_coff_section_name(scnhdr *header, const char *name) {
    if (header && name)
        s_set_name(header->_s_name, name, 7);
}

// ---- the maps ---------------------------------------------------------------

void s_insert_sym(const void *record, syment *entry) {
    auto *slot = static_cast<syment_map_entry *>(
        s_need(hash_add(cObjSymbolTable->syment_map, &record)));
    slot->entry = entry;
}

syment *s_lookup_syment(const void *record) {
    auto *slot = static_cast<syment_map_entry *>(hash_find(cObjSymbolTable->syment_map, &record));
    return slot ? slot->entry : nullptr;
}

static void s_insert_index(const symbol *sym, int32_t index) {
    auto *slot = static_cast<index_map_entry *>(
        s_need(hash_add(cObjSymbolTable->index_map, &sym)));
    slot->index = index;
}

void s_insert_var(const symbol *sym, int32_t index) { s_insert_index(sym, index); }
void s_insert_func(const symbol *sym, int32_t index) { s_insert_index(sym, index); }
void s_insert_label(const symbol *sym, int32_t index) { s_insert_index(sym, index); }

int s_lookup_var_func_label(const symbol *sym, int32_t *index) {
    auto *slot = static_cast<index_map_entry *>(hash_find(cObjSymbolTable->index_map, &sym));
    if (!slot)
        return 0;
    if (index)
        *index = slot->index;
    return 1;
}

sue_def_entry *s_insert_sue_def(const tag_record *tag, int32_t index) {
    auto *slot = static_cast<sue_def_entry *>(s_need(hash_add(cObjSymbolTable->tag_map, &tag)));
    slot->index = index;
    return slot;
}

int s_lookup_sue_def(const tag_record *tag, int32_t *index) {
    auto *slot = static_cast<sue_def_entry *>(hash_find(cObjSymbolTable->tag_map, &tag));
    if (!slot)
        return 0;
    if (index)
        *index = slot->index;
    return 1;
}

// ---- types and storage classes ----------------------------------------------

static int s_is_derived(const type_node *node) {
    return node->type == POINTER_TYPE || node->type == ARRAY_TYPE || node->type == FUNCTION_TYPE;
}

// The struct or union tag with a definition that a node names, else null.
static tag_record *s_sue_tag_of(const type_node *node) {
    if (node->type != SUE_TYPE)
        return nullptr;
    tag_record *tag = node->data.sue.tag;
    if (!tag || !tag->type || tag->type->type == ENUM_TAG)
        return nullptr;
    return tag;
}

static int s_basic_base(const type_node *node) {
    int is_signed = (node->modifiers & TM_SIGNED) != 0;
    switch (node->data.basic.base) {
    case BT_VOID: return COFF_T_VOID;
    case BT_CHAR: return is_signed ? COFF_T_CHAR : COFF_T_UCHAR;
    case BT_INT:
        if (node->modifiers & TM_SHORT)
            return is_signed ? COFF_T_SHORT : COFF_T_USHORT;
        if (node->modifiers & TM_LONG)
            return is_signed ? COFF_T_LONG : COFF_T_ULONG;
        return is_signed ? COFF_T_INT : COFF_T_UINT;
    case BT_FLOAT: return COFF_T_FLOAT;
    case BT_DOUBLE: return COFF_T_DOUBLE;
    default: return COFF_T_NULL;
    }
}

uint16_t s_convert_type(const type_node *type) {
    uint32_t result = 0;
    int level = 0;
    int after_function = 0;
    const type_node *node = type;
    for (; node && s_is_derived(node); node = node->next, level++) {
        int code = COFF_DT_PTR;
        if (node->type == FUNCTION_TYPE) {
            code = COFF_DT_FCN;
            after_function = 1;
        } else if (node->type == ARRAY_TYPE && !after_function) {
            code = COFF_DT_ARY;
        }
        // Levels beyond the sixth fall outside the 16 bits.
        if (level < COFF_N_DERIVED)
            result |= static_cast<uint32_t>(code) << (4 + 2 * level);
    }
    KORVASH_ASSERT(node && (node->type == BASIC_TYPE || node->type == SUE_TYPE));
    if (node->type == BASIC_TYPE) {
        result |= static_cast<uint32_t>(s_basic_base(node));
    } else {
        const tag_record *tag = node->data.sue.tag;
        if (!tag || !tag->type)
            result |= COFF_T_VOID;
        else if (tag->kind == STRUCT_TAG)
            result |= COFF_T_STRUCT;
        else if (tag->kind == UNION_TAG)
            result |= COFF_T_UNION;
        else if (tag->kind == ENUM_TAG)
            result |= COFF_T_ENUM;
        else
            KORVASH_ASSERT(!"tag kind");
    }
    return static_cast<uint16_t>(result);
}

int s_convert_storage_class(const symbol *sym) {
    if (sym->type == SYM_LABEL)
        return COFF_C_LABEL;
    switch (sym->linkage) {
    case LINK_EXTERNAL: return COFF_C_EXT;
    case LINK_INTERNAL: return COFF_C_STAT;
    case LINK_NONE:
        switch (sym->data.var.sclass) {
        case SC_STATIC:
        case SC_OVERLAY: return COFF_C_STAT;
        case AUTO: return COFF_C_AUTO;
        default: break;
        }
        break;
    default: break;
    }
    KORVASH_ASSERT(!"storage class or linkage");
    return 0;
}

void s_convert_array_dimensions(const type_node *type, auxent *aux) {
    int slot = 0;
    for (const type_node *node = type; node && s_is_derived(node) && slot < 5; node = node->next) {
        if (node->type == ARRAY_TYPE)
            aux->x_arr.x_dimen[slot++] = static_cast<uint16_t>(node->data.array.count);
    }
}

// ---- auxiliary entries ------------------------------------------------------

void s_add_aux_field(member_record *member, syment *entry) {
    auxent *aux = s_append_auxent(COFF_AUX_FIELD);
    aux->x_field.x_size = static_cast<uint16_t>(member->bit_width);
    entry->n_numaux = 1;
}

// The base node of a chain: the first node that is no pointer, array or function.
static const type_node *s_base_node(const type_node *type) {
    const type_node *node = type;
    while (node && s_is_derived(node))
        node = node->next;
    return node;
}

void s_add_aux_fcn(symbol *function, syment *entry, const char *actrec_name) {
    int32_t tag_index = 0;
    const type_node *base = s_base_node(function->data.var.type);
    if (tag_record *tag = base ? s_sue_tag_of(base) : nullptr) {
        if (!s_lookup_sue_def(tag, &tag_index))
            post_error(154, tag->name);
    }
    auxent *aux = s_append_auxent(COFF_AUX_FCN);
    aux->x_fcn.x_tagndx = static_cast<uint32_t>(tag_index);
    aux->x_fcn.x_actscnum =
        static_cast<int16_t>(actrec_name ? s_get_section_number(actrec_name) : 0);
    entry->n_numaux = 1;
}

// A tag index of -1 belongs to a definition still being emitted: the field
// waits until s_define_sue_tag numbers it.
static void s_set_tag_index(uint32_t *field, const tag_record *tag, int32_t index) {
    *field = static_cast<uint32_t>(index);
    if (index != -1)
        return;
    auto *wait = static_cast<forward_tag_ref *>(s_need(list_insert(s_forward_tag_references)));
    wait->tag = tag;
    wait->tagndx = field;
}

// Fills in every field that waits for the tag, wherever it stands in the
// queue: a definition nested two levels down can queue fields for two
// enclosing tags in any order.
static void s_patch_tag_references(const tag_record *tag, int32_t index) {
    void *p = list_first(s_forward_tag_references);
    while (p) {
        auto *wait = static_cast<forward_tag_ref *>(p);
        p = list_next(p);
        if (wait->tag != tag)
            continue;
        *wait->tagndx = static_cast<uint32_t>(index);
        list_delete(s_forward_tag_references, wait);
    }
}

void s_add_aux_arr_or_sue_var(type_node *type, syment *entry) {
    tag_record *tag = nullptr;
    int32_t tag_index = 0;
    for (const type_node *node = type; node; node = node->next) {
        if (tag_record *found = s_sue_tag_of(node)) {
            tag = found;
            if (!s_lookup_sue_def(tag, &tag_index))
                post_error(154, tag->name);
        }
    }
    entry->n_numaux = 0;
    if (coff_isAry(entry)) {
        auxent *aux = s_append_auxent(COFF_AUX_ARR);
        if (tag)
            s_set_tag_index(&aux->x_arr.x_tagndx, tag, tag_index);
        s_convert_array_dimensions(type, aux);
        aux->x_arr.x_size = static_cast<uint16_t>(ll_sizeof_type(type));
        entry->n_numaux = 1;
        return;
    }
    int base = entry->n_type & COFF_N_TMASK;
    if ((base == COFF_T_STRUCT || base == COFF_T_UNION) && tag) {
        auxent *aux = s_append_auxent(COFF_AUX_VAR);
        s_set_tag_index(&aux->x_var.x_tagndx, tag, tag_index);
        aux->x_var.x_size = static_cast<uint16_t>(tag->type->size);
        entry->n_numaux = 1;
    }
    // An enumeration variable (base 10) gets no auxiliary entry: no tag entry
    // exists for an enumeration to point at.
}

// ---- struct and union definitions -------------------------------------------

void s_process_tag_type(type_node *type) {
    for (type_node *node = type; node; node = node->next) {
        if (tag_record *tag = s_sue_tag_of(node))
            s_define_sue_tag(tag);
    }
}

void s_sue_member(member_record *member, int tag_kind) {
    KORVASH_ASSERT(tag_kind != ENUM_TAG);
    s_process_tag_type(member->type);
    syment *entry = s_append_syment();
    if (member->name) {
        s_set_coff_symbol_name(entry, member->name);
    } else {
        char name[32];
        snprintf(name, sizeof name, "__member_%d", s_member_counter++);
        s_set_coff_symbol_name(entry, name);
    }
    entry->n_scnum = -1;
    entry->n_type = s_convert_type(member->type);
    if (member->is_bitfield) {
        entry->n_sclass = COFF_C_FIELD;
        entry->n_value = static_cast<uint32_t>(member->offset * 8 + member->bit_offset);
        s_add_aux_field(member, entry);
        return;
    }
    KORVASH_ASSERT(tag_kind == STRUCT_TAG || tag_kind == UNION_TAG);
    entry->n_sclass = tag_kind == STRUCT_TAG ? COFF_C_MOS : COFF_C_MOU;
    entry->n_value = static_cast<uint32_t>(member->offset);
    s_add_aux_arr_or_sue_var(member->type, entry);
}

void s_define_sue_tag(tag_record *tag) {
    // The members' tags are defined first, as deep as structures nest.
    stack_check();
    if (s_lookup_sue_def(tag, nullptr))
        return;
    sue_def_entry *def_entry = s_insert_sue_def(tag, -1);
    const tag_definition *definition = tag->type;
    for (member_record *m = definition->data.su.members; m; m = m->next)
        s_process_tag_type(m->type);

    int32_t index = s_next_index();
    def_entry->index = index;
    s_patch_tag_references(tag, index);

    syment *entry = s_append_syment();
    s_set_coff_symbol_name(entry, tag->name);
    entry->n_scnum = -2;
    entry->n_numaux = 1;
    if (definition->type == STRUCT_TAG) {
        entry->n_type = COFF_T_STRUCT;
        entry->n_sclass = COFF_C_STRTAG;
    } else {
        KORVASH_ASSERT(definition->type == UNION_TAG);
        entry->n_type = COFF_T_UNION;
        entry->n_sclass = COFF_C_UNTAG;
    }
    auxent *aux = s_append_auxent(COFF_AUX_TAG);
    aux->x_tag.x_size = static_cast<uint16_t>(definition->size);
    if (s_previous_tag_aux)
        s_previous_tag_aux->x_tag.x_endndx = static_cast<uint32_t>(index);
    s_previous_tag_aux = aux;

    for (member_record *m = definition->data.su.members; m; m = m->next)
        s_sue_member(m, tag->kind);

    syment *eos = s_append_syment();
    s_set_coff_symbol_name(eos, ".eos");
    eos->n_scnum = -2;
    eos->n_sclass = COFF_C_EOS;
    eos->n_numaux = 1;
    auxent *eos_aux = s_append_auxent(COFF_AUX_EOS);
    eos_aux->x_eos.x_tagndx = static_cast<uint32_t>(index);
    eos_aux->x_eos.x_size = static_cast<uint16_t>(definition->size);
}

// ---- variables, functions and blocks ----------------------------------------

// The data section a variable of static duration goes to.
static EmitSection *s_variable_section(const symbol *sym, const initial_data *init) {
    EmitSection *section;
    if (sym->data.var.type->location == ROM_LOC)
        section = cCurrentRomdataSection;
    else if (sym->data.var.sclass == SC_OVERLAY)
        section = cCurrentFcnOverlaySection;
    else if (init)
        section = cCurrentIdataSection;
    else
        section = cCurrentUdataSection;
    KORVASH_ASSERT(section);
    return section;
}

// Relocation type of one address byte of initial data.
static int s_address_byte_reloct(int byte_number) {
    switch (byte_number) {
    case 0: return 4;   // low byte
    case 1: return 3;   // high byte
    case 2: return 21;  // upper byte
    default: KORVASH_ASSERT(!"initial-data byte selector"); return 0;
    }
}

// The bytes of an object of the type, counted wide: the translation's own
// count is 32 bits and wraps.
static int64_t s_object_bytes(const type_node *type) {
    // Any number of dimensions multiply the element's size; a count that
    // went negative stands for one past the 32-bit range, and the product
    // stops growing once it is past every limit.
    int64_t count = 1;
    for (; type->type == ARRAY_TYPE; type = type->next) {
        int64_t dimension = type->data.array.count >= 0 ? type->data.array.count : int64_t{1} << 32;
        if (dimension != 0) count = count > (INT64_MAX >> 33) ? count : count * dimension;
    }
    int64_t element = ll_sizeof_type(type);
    return element < 0 || count > (INT64_MAX >> 33) ? INT64_MAX : count * element;
}

// The auxiliary entry of a variable holds its size in 16 bits, and a
// section's header and the addresses in it hold 32: a variable that does not
// fit either is refused (1520, 1521) rather than written short.
static const int64_t s_max_object_bytes = INITDATA_MAX_OBJECT_BYTES;
static const int64_t s_max_section_bytes = 0xFFFFFFFF;

static bool s_object_fits(const symbol *sym, const EmitSection *section, int64_t size) {
    if (size < 0 || size > s_max_object_bytes) {
        s_post_at(sym->line, sym->file, 1520, sym->name, static_cast<long>(s_max_object_bytes));
        return false;
    }
    if (static_cast<int64_t>(section->location) + size > s_max_section_bytes) {
        s_post_at(sym->line, sym->file, 1521, section->name, sym->name,
                  static_cast<long>(s_max_section_bytes));
        return false;
    }
    return true;
}

int s_variable(symbol *sym, initial_data *init) {
    if (s_lookup_var_func_label(sym, nullptr))
        return 1;
    type_node *type = sym->data.var.type;
    s_process_tag_type(type);
    int is_auto = sym->data.var.sclass == AUTO;
    EmitSection *section = is_auto ? nullptr : s_variable_section(sym, init);
    uint16_t size = static_cast<uint16_t>(ll_sizeof_type(type));

    int32_t index = s_next_index();
    s_patch_references(sym, index);
    s_insert_var(sym, index);

    syment *entry = s_append_syment();
    s_set_coff_symbol_name(entry, sym->name);
    if (is_auto) {
        entry->n_value = static_cast<uint32_t>(sym->data.var.offset);
        entry->n_scnum = -1;
    } else {
        entry->n_value = section->location;
        entry->n_scnum = static_cast<int16_t>(section->number);
    }
    entry->n_type = s_convert_type(type);
    entry->n_sclass = static_cast<int8_t>(s_convert_storage_class(sym));
    s_add_aux_arr_or_sue_var(type, entry);
    if (is_auto || !s_object_fits(sym, section, s_object_bytes(type)))
        return 1;

    int in_rom = type->location == ROM_LOC;
    if (init) {
        unsigned bytes = 0;
        for (initial_data *d = init; d; d = d->next, bytes++) {
            if (d->kind == VALUE_INITIALIZER) {
                s_add_raw(section, d->value);
                continue;
            }
            int32_t target = 0;
            int found = s_lookup_var_func_label(d->sym, &target);
            s_generate_relocation(section, found ? target : 0, s_address_byte_reloct(d->byte_number),
                                  static_cast<int16_t>(d->offset), d->sym, !found);
            s_add_raw(section, 0);
        }
        // The initialiser supplies exactly one byte per byte of the variable.
        KORVASH_ASSERT(static_cast<int>(bytes) == ll_sizeof_type(type));
    } else if (in_rom) {
        for (unsigned i = 0; i < size; i++)
            s_add_raw(section, 0);
    }
    if (in_rom)
        KORVASH_ASSERT(cInstSet == 4);
    section->location += size;
    return 1;
}

#if !KORVASH_EXTENDED_MODE
// Without initial data a RAM object adds no bytes to its section, only its
// size to the running offset, which is put back.
int s_alias_variable(symbol *alias) {
    const type_node *type = alias->data.var.type;
    KORVASH_ASSERT(type && type->location != ROM_LOC);
    if (alias->data.var.sclass == AUTO || s_lookup_var_func_label(alias, nullptr))
        return s_variable(alias, nullptr);
    EmitSection *section = s_variable_section(alias, nullptr);
    uint32_t location = section->location;
    s_variable(alias, nullptr);
    section->location = location;
    return 1;
}
#endif

#if !KORVASH_EXTENDED_MODE
// A symbol entry holds at most this many auxiliary entries.
static const int s_max_numaux = 255;

// The call graph after the function auxiliary entry: one entry per element
// of the function's call list (the callee's index, or -1 for the calls
// through pointers), then for an interrupt function the entry with its
// priority (2 high, 1 low). Callees without an index yet are patched when
// their entry is written. Entries beyond the 255 a symbol can count are
// refused with 1073, or 1072 for the priority entry of an interrupt function.
static void s_add_aux_calls(symbol *function, syment *entry) {
    const interrupt_record *interrupt = function->interrupt_info;
    for (call_entry *call = sym_call_list(function); call; call = call->next) {
        if (entry->n_numaux >= s_max_numaux) {
            if (!interrupt)
                s_post_at(function->line, function->file, 1073, function->name);
            break;
        }
        auxent *aux = s_append_auxent(COFF_AUX_FCN);
        if (call->type == CALL_INDIRECT) {
            aux->x_fcn.x_tagndx = 0xFFFFFFFFu;
        } else {
            KORVASH_ASSERT(call->type == CALL_DIRECT && call->callee);
            int32_t index = 0;
            if (s_lookup_var_func_label(call->callee, &index))
                aux->x_fcn.x_tagndx = static_cast<uint32_t>(index);
            else
                s_add_reference_auxcall(call->callee, &aux->x_fcn.x_tagndx);
        }
        entry->n_numaux++;
    }
    if (!interrupt)
        return;
    if (entry->n_numaux >= s_max_numaux) {
        s_post_at(function->line, function->file, 1072, function->name);
        return;
    }
    auxent *aux = s_append_auxent(COFF_AUX_FCN);
    aux->x_fcn.x_size = interrupt->high_priority ? 2 : 1;
    entry->n_numaux++;
}
#endif

int s_function_begin(symbol *marker, symbol *function) {
    if (s_lookup_var_func_label(function, nullptr))
        post_error(153, function->name);
    s_process_tag_type(function->data.var.type);
    char *actrec_name = nullptr;
    if (function->has_overlay_locals) {
        actrec_name = sym_make_act_rec_scn_name(function->name);
        s_section(actrec_name, EMIT_ACTREC, 0, 0, 0, 0, 0);
    }

    int32_t index = s_next_index();
    s_patch_references(function, index);
    s_insert_func(function, index);
    syment *entry = s_append_syment();
    s_set_coff_symbol_name(entry, function->name);
    entry->n_type = s_convert_type(function->data.var.type);
    entry->n_sclass = static_cast<int8_t>(s_convert_storage_class(function));
    s_insert_sym(function, entry);
    s_add_aux_fcn(function, entry, actrec_name);
    free(actrec_name);
#if !KORVASH_EXTENDED_MODE
    s_add_aux_calls(function, entry);
#endif

    syment *bf = s_append_syment();
    s_set_coff_symbol_name(bf, ".bf");
    bf->n_sclass = COFF_C_FCN;
    bf->n_numaux = 1;
    s_insert_sym(marker, bf);
    auxent *aux = s_append_auxent(COFF_AUX_BOBF);
    aux->x_bobf.x_lnno = static_cast<uint16_t>(marker->line);
    if (prev_func_bf_aux)
        prev_func_bf_aux->x_bobf.x_endndx = static_cast<uint32_t>(s_next_index() - 2);
    prev_func_bf_aux = aux;
    return 1;
}

int s_function_end(symbol *marker) {
    syment *ef = s_append_syment();
    s_set_coff_symbol_name(ef, ".ef");
    ef->n_sclass = COFF_C_FCN;
    ef->n_numaux = 1;
    s_insert_sym(marker, ef);
    auxent *aux = s_append_auxent(COFF_AUX_EOBF);
    aux->x_eobf.x_lnno = static_cast<uint16_t>(marker->line);
    return 1;
}

// .bb or .eb at the current code section's location.
static syment *s_block_entry(const char *name) {
    KORVASH_ASSERT(cCurrentCodeSection);
    syment *entry = s_append_syment();
    s_set_coff_symbol_name(entry, name);
    entry->n_value = cCurrentCodeSection->location;
    entry->n_scnum = static_cast<int16_t>(cCurrentCodeSection->number);
    entry->n_sclass = COFF_C_BLOCK;
    entry->n_numaux = 1;
    return entry;
}

int s_block_begin(symbol *marker) {
    s_block_entry(".bb");
    auxent *aux = s_append_auxent(COFF_AUX_BOBF);
    aux->x_bobf.x_srcndx = static_cast<uint32_t>(cSourceFileIndex);
    aux->x_bobf.x_lnno = static_cast<uint16_t>(marker->line);
    auto **top = static_cast<auxent **>(s_need(list_insert(cAuxBobfList)));
    *top = aux;
    return 1;
}

int s_block_end(symbol *marker) {
    s_block_entry(".eb");
    auxent *aux = s_append_auxent(COFF_AUX_EOBF);
    aux->x_eobf.x_srcndx = static_cast<uint32_t>(cSourceFileIndex);
    aux->x_eobf.x_lnno = static_cast<uint16_t>(marker->line);
    auto **top = static_cast<auxent **>(list_first(cAuxBobfList));
    KORVASH_ASSERT(top);
    (*top)->x_bobf.x_endndx = static_cast<uint32_t>(s_next_index() - 1);
    list_pop(cAuxBobfList);
    return 1;
}

}  // namespace emit
