// Translators of identifiers, constants and the unary and postfix operators.
// Objects are indirections through their address: an identifier yields an
// lvalue, address-of removes the indirection and '*' adds one.
#include "translate/trnunary.h"

#include <cstring>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/stackguard.h"
#include "support/wrapint.h"
#include "translate/trn18.h"
#include "translate/trnarith.h"
#include "translate/trnassign.h"
#include "translate/trndecl.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"

// ---------------------------------------------------------------------------
// Primary expressions

#if KORVASH_EXTENDED_MODE
// An array in data memory, and its elements, are reached through far
// addresses: every array level whose first non-array element lies in RAM,
// and that element, get the far range.
static void s_make_ram_arrays_far(type_node *type) {
    for (type_node *t = type; t && t->type == ARRAY_TYPE; t = t->next) {
        type_node *element = t->next;
        while (element && element->type == ARRAY_TYPE)
            element = element->next;
        if (element && element->location == RAM_LOC) {
            t->range = FAR_RANGE;
            element->range = FAR_RANGE;
        }
    }
}
#endif

pcodell_t *trnIdent(const char *name, int lookup, int implicit, int line, const char *file) {
    (void)lookup;  // ordinary identifiers: every scope from the innermost out
    symbol *sym = sym_lookup_sym(name, 0);
    if (!sym && implicit) {
        sym = sym_create_symbol(name, type_copy(default_function_type), LINK_EXTERNAL, SC_EXTERN);
        sym_declare_symbol(sym, 1, line, file);
        pcodell_t *id = ll_ident(sym, line, file);
        id->type = default_function_type;
        return id;
    }
    if (!sym) {
        post_error(1105, name);
        pcodell_t *id = ll_ident(VoidSym, line, file);
        id->type = VoidSym->data.var.type;
        return id;
    }
    if (sym->type != VARIABLE) {
        yywarning("-internal- non-variable identifier");
        pcodell_t *id = pcodell_create(I_IDRAM16, nullptr, nullptr, line, file);
        id->data.expr.var.sym = sym;
        return id;
    }
    if (sym->enum_flags & SYM_ENUM_CONSTANT) {
        pcodell_t *c = trnConstant(sym->enum_value, line, file);
        if (const type_node *declared = sym->data.var.type) {
            c->type->data = declared->data;
            c->type->modifiers = declared->modifiers;
            c->type->is_bitfield = declared->is_bitfield;
            c->type->bit_offset = declared->bit_offset;
            c->type->bit_width = declared->bit_width;
        }
        return c;
    }
    sym->ref_count++;
    pcodell_t *id = ll_ident(sym, line, file);
    type_node *type = type_copy(sym->data.var.type);
#if KORVASH_EXTENDED_MODE
    s_make_ram_arrays_far(type);
#endif
    id->type = type_reference(type);
    pcodell_t *object = ll_indir(id, ll_sizeof_type(type), type->location, type->range);
    object->type = type_copy(type);
    return object;
}

pcodell_t *trnConstant(const_value value, int line, const char *file) {
    pcodell_t *c = ll_constant(value.kind, value.value.int32, line, file);
    c->type = ll_get_constant_type(value.kind);
    return c;
}

// ---------------------------------------------------------------------------
// Indexing, address-of, indirection and members


pcodell_t *trnIndex(pcodell_t *array, pcodell_t *index, int line, const char *file) {
    if (trn_is_array(array->type))
        array = sConvertArrayToRvalue(array, line, file);
    if (trn_is_array(index->type))
        index = sConvertArrayToRvalue(index, line, file);
    const type_node *pointer = nullptr;
    if (trn_is_pointer(array->type) && trn_is_integral(index->type))
        pointer = array->type;
    else if (trn_is_integral(array->type) && trn_is_pointer(index->type))
        pointer = index->type;
    if (!pointer) {
        post_error(1129);
        return array;
    }
    if (trn_report_undefined_pointee(pointer))
        return array;
    return trnIndir(trnAdd(array, index, 1, line, file), line, file);
}

pcodell_t *trnReference(pcodell_t *operand, int line, const char *file) {
    (void)line;
    (void)file;
    if (trn_is_integral(operand->type) && operand->type->is_bitfield) {
        post_error(1200);
        return operand;
    }
    type_node *target = type_copy(operand->type);
    pcodell_t *address = ll_reference(operand, target->location, target->range);
    type_node *pointer = type_reference(target);
    pointer->location = target->location;
#if KORVASH_EXTENDED_MODE
    if (target->location == RAM_LOC) {
        pointer->range = FAR_RANGE;
        target->range = FAR_RANGE;
    } else {
        pointer->range = target->range;
    }
#else
    // The declared or default range of the object stays, near RAM included.
    pointer->range = target->range;
#endif
    const uint8_t bits = TQ_CONST | TQ_VOLATILE;
    pointer->qualifiers = static_cast<uint8_t>((pointer->qualifiers & ~bits) |
                                               (target->qualifiers & bits));
    address->type = pointer;
    return address;
}

pcodell_t *trnIndir(pcodell_t *pointer, int line, const char *file) {
    (void)line;
    (void)file;
    if (!trn_is_pointer(pointer->type)) {
        post_error(1130);
        return pointer;
    }
    if (trn_is_void(pointer->type->next)) {
        post_error(1201);
        return pointer;
    }
    if (trn_report_undefined_pointee(pointer->type))
        return pointer;
    type_node *target = type_copy(pointer->type->next);
    pcodell_t *object = ll_indir(pointer, ll_sizeof_type(target), target->location, target->range);
    object->type = target;
    return object;
}

// Places an array member's levels and element in the memory of its struct.
static void s_place_member(type_node *member, int location, int range) {
    member->location = location;
    member->range = range;
    for (type_node *t = member; t && t->type == ARRAY_TYPE; t = t->next) {
        t->next->location = location;
        t->next->range = range;
    }
}

// A member of a const or volatile object is const or volatile as the object
// is: an array member's elements take the qualifiers, and the array itself
// their volatility (arrays are const, never assignable, in any case).
static void s_qualify_member(type_node *member, uint8_t qualifiers) {
    qualifiers = static_cast<uint8_t>(qualifiers & (TQ_CONST | TQ_VOLATILE));
    if (!qualifiers)
        return;
    type_node *t = member;
    for (; t->type == ARRAY_TYPE && t->next; t = t->next)
        t->qualifiers = static_cast<uint8_t>(t->qualifiers | (qualifiers & TQ_VOLATILE));
    t->qualifiers = static_cast<uint8_t>(t->qualifiers | qualifiers);
}

static pcodell_t *s_member(pcodell_t *object, const member_record *m, int line,
                          const char *file);

static bool s_is_conditional_value(const pcodell_t *value) {
    return value->opcode >= I_COND8 && value->opcode <= I_CONDX;
}

// Whether the selector takes member m of value in the memory the value's
// type names. A conditional's value of one to four bytes is typed where its
// first operand lies, and no rule reads a bit-field of one in program
// memory, nor, in the extended mode, any member of one in the access bank;
// no rule reads a bit-field of the value of an assignment to a structure in
// program memory either, but for a structure of two bytes.
static bool s_member_has_rule(const pcodell_t *value, const member_record *m) {
    const int location = value->type->location;
    if (isPcodellSimpleAssignment(value))
        return !(m->is_bitfield && location == ROM_LOC && value->opcode != I_MOV16);
    if (!s_is_conditional_value(value))
        return true;
#if KORVASH_EXTENDED_MODE
    if (location == RAM_LOC && value->type->range == NEAR_RANGE)
        return false;
#endif
    return !(m->is_bitfield && location == ROM_LOC);
}

// A structure of more than four bytes that a conditional yields, or a comma
// whose value is a call's result or such a conditional, has no place: the
// selector takes members only of objects, assignments and calls. Nor does a
// smaller one whose member has no rule where it is typed, or a comma whose
// value is one or an assignment whose member has no rule. An array member,
// which would need that place, stays refused where it decays.
static bool s_member_of_parts(const pcodell_t *value, const member_record *m) {
    stack_check();
    if (value->opcode == I_CONDX)
        return true;
    if (s_is_conditional_value(value))
        return !s_member_has_rule(value, m);
    return value->opcode == I_RIGHT &&
           (value->right->opcode == I_CALLX || s_member_of_parts(value->right, m) ||
            (isPcodellSimpleAssignment(value->right) && !s_member_has_rule(value->right, m)));
}

// The members chain[0], chain[1], ... of such a value are the members of
// each value it may yield: (c ? a : b).s.m is c ? a.s.m : b.s.m and
// (x, v).s.m is (x, v.s.m), which evaluate the same operands in the same
// order and are no lvalues either.
static pcodell_t *s_member_of_yielded_values(pcodell_t *value, const member_record *const *chain,
                                            size_t depth, int line, const char *file) {
    auto members = [&](pcodell_t *operand) {
        for (size_t i = 0; i < depth; i++)
            operand = s_member(operand, chain[i], line, file);
        return operand;
    };
    if (value->opcode == I_RIGHT) {
        value->right = members(value->right);
        value->type = type_copy(value->right->type);
        return value;
    }
    const type_node *yielded = nullptr;
    ll_conditional_replace_operands(value, [&](pcodell_t *operand) {
        pcodell_t *member = members(operand);
        yielded = yielded ? yielded : member->type;
        return member;
    });
    type_node *type = type_copy(yielded);
    type->qualifiers = static_cast<uint8_t>(type->qualifiers & ~(TQ_CONST | TQ_VOLATILE));
    value->type = type;
    return value;
}

// The structure or union member of the type outer that lies at offset and is
// of the structure or union type inner.
static const member_record *s_aggregate_member_at(const type_node *outer, int32_t offset,
                                                 const type_node *inner) {
    const tag_record *tag = trn_su_tag(outer);
    for (const member_record *m = tag->type->data.su.members; m; m = m->next)
        if (m->offset == offset && !m->is_bitfield && trn_is_struct_or_union(m->type) &&
            trn_su_tag(m->type) == trn_su_tag(inner))
            return m;
    return nullptr;
}

// A structure member of a value that is no object, a member of it, ...: the
// value itself, with the members taken from it outwards in chain; or nullptr
// for an object, or any other value.
static pcodell_t *s_member_chain_base(pcodell_t *object, std::vector<const member_record *> *chain) {
    pcodell_t *base = object;
    while (isPcodellIndirection(base) && !(base->data.expr.flags & 1) && base->left &&
           isPcodellMemberAccess(base->left) && trn_is_struct_or_union(base->type)) {
        const pcodell_t *access = base->left;
        const member_record *m =
            s_aggregate_member_at(access->left->type, access->data.expr.member.offset, base->type);
        if (!m)
            return nullptr;
        chain->insert(chain->begin(), m);
        base = access->left;
    }
    if (base == object || !(s_is_conditional_value(base) || base->opcode == I_RIGHT ||
                            isPcodellSimpleAssignment(base)))
        return nullptr;
    return base;
}

pcodell_t *trn_stored_in_temporary(pcodell_t *value, symbol **local, int line,
                                   const char *file) {
    *local = trn_declare_value_temporary("value", value->type, line, file);
    if (!*local)
        return value;
    return trnAssign(trnIdent((*local)->name, 1, 0, line, file), value, 0, line, file);
}

// (t = value, t), the value placed in a new local.
static pcodell_t *s_in_temporary(pcodell_t *value, int line, const char *file) {
    symbol *local;
    pcodell_t *store = trn_stored_in_temporary(value, &local, line, file);
    if (!local)
        return store;
    return trnRight(store, trnLvalueToRvalue(trnIdent(local->name, 1, 0, line, file), line, file),
                    line, file);
}

// The member m of a structure or union value: an indirection through the
// member's address in the value's memory, or the member of each value
// yielded, or of the value placed in a local where the selector takes no
// member of it.
static pcodell_t *s_member(pcodell_t *object, const member_record *m, int line,
                          const char *file) {
    stack_check();
    if (m->type->type != ARRAY_TYPE) {
        // A member of a structure member of such a value is read as the
        // value's own member would be: where the selector takes none, of each
        // value yielded, or of the structure member placed in a local.
        std::vector<const member_record *> chain;
        if (pcodell_t *base = s_member_chain_base(object, &chain)) {
            if (s_member_of_parts(base, m) || !s_member_has_rule(base, m)) {
                if (isPcodellSimpleAssignment(base))
                    return s_member(s_in_temporary(object, line, file), m, line, file);
                chain.push_back(m);
                return s_member_of_yielded_values(base, chain.data(), chain.size(), line, file);
            }
        } else if (s_member_of_parts(object, m)) {
            return s_member_of_yielded_values(object, &m, 1, line, file);
        } else if (!s_member_has_rule(object, m)) {
            object = s_in_temporary(object, line, file);
        }
    }
    int location = object->type->location, range = object->type->range;
    uint8_t qualifiers = object->type->qualifiers;
    pcodell_t *address = ll_member_access(object, m, line, file);
    type_node *mtype = type_copy(m->type);
    s_place_member(mtype, location, range);
    s_qualify_member(mtype, qualifiers);
    address->type = type_reference(mtype);
    pcodell_t *value = ll_indir(address, ll_sizeof_type(mtype), mtype->location, mtype->range);
    value->type = type_copy(mtype);
    return value;
}

pcodell_t *trn_whole_struct_value(pcodell_t *value, int line, const char *file) {
    stack_check();
    if (!trn_is_struct_or_union(value->type) || ll_sizeof_type(value->type) <= 4)
        return value;
    if (value->opcode == I_CONDX) {
        ll_conditional_replace_operands(
            value, [&](pcodell_t *operand) { return trn_whole_struct_value(operand, line, file); });
        return value;
    }
    if (value->opcode != I_RIGHT)
        return value;
    pcodell_t **last = &value->right;
    while ((*last)->opcode == I_RIGHT)
        last = &(*last)->right;
    *last = trn_whole_struct_value(*last, line, file);
    if ((*last)->opcode == I_CONDX || (*last)->opcode == I_CALLX)
        *last = s_in_temporary(*last, line, file);
    return value;
}

// Whether the object lies at a place known when compiling: a named object
// or a constant address, or a member of one.
static bool s_known_place(const pcodell_t *object) {
    const pcodell_t *address = object->left;
    while (address && isPcodellMemberAccess(address) &&
           isPcodellIndirection(address->left))
        address = address->left->left;
    return address && (isPcodellIdentifier(address) || is_pcodell_constant(address));
}

// The byte at offset in the data-memory object, volatile as the object is:
// for an object at a known place its member at that offset; else the byte
// through its address plus offset (a member of an object reached through
// a pointer would step the pointer register by a read and write of a byte).
static pcodell_t *s_object_byte(pcodell_t *object, int offset, int line, const char *file) {
    int location = object->type->location, range = object->type->range;
    type_node *byte = type_copy(unsigned_char_type);
    byte->qualifiers = static_cast<uint8_t>(byte->qualifiers | TQ_VOLATILE);
    s_place_member(byte, location, range);
    if (!s_known_place(object)) {
        pcodell_t *address = object->left;
        object->left = nullptr;
        pcodellFreeTree(object);
        pcodell_t *pointer = ll_cast(address, type_reference(byte), line, file);
        pointer->type = type_reference(type_copy(byte));
        if (offset > 0)
            pointer = trnAdd(pointer, ll_new_unsigned_const(static_cast<uint32_t>(offset), line, file),
                             1, line, file);
        return trnIndir(pointer, line, file);
    }
    member_record m{};
    m.type = byte;
    m.offset = offset;
    pcodell_t *address = ll_member_access(object, &m, line, file);
    address->type = type_reference(byte);
    pcodell_t *value = ll_indir(address, 1, location, range);
    value->type = type_copy(byte);
    return value;
}

// A read of a volatile object in data memory whose value nobody takes: a
// test of each of its bytes, which loads the byte into W and nothing else.
// An address with effects, or one that reads a volatile object, is
// computed once into a local first. Any other value is returned as it is.
static pcodell_t *s_discarded_volatile_read(pcodell_t *value, int line, const char *file) {
    if (!isPcodellIndirection(value) || !trn_is_volatile_type(value->type) ||
        value->type->location != RAM_LOC)
        return value;
    int first = 0, size = ll_sizeof_type(value->type);
    // A bit-field is read as the bytes of its structure that hold it.
    if (isPcodellBitfield(value->left)) {
        pcodell_t *field = value->left, *object = field->left;
        if (!object || !isPcodellIndirection(object) || !object->type)
            return value;
        first = field->data.expr.member.offset;
        size = (field->data.expr.member.bit_offset + field->data.expr.member.bit_size + 7) / 8;
        field->left = nullptr;
        pcodellFreeTree(value);
        value = object;
    }
    if (size < 1)
        return value;
    pcodell_t *saved = nullptr;
    if (size > 1 && !s_known_place(value) && trn_address_once(value->left)) {
        saved = trn_save_address(value, line, file);
        if (!saved)
            return value;
    }
    pcodell_t *reads = nullptr;
    bool whole = first == 0 && size == ll_sizeof_type(value->type);
    for (int offset = first; offset < first + size; ++offset) {
        pcodell_t *object = offset + 1 < first + size ? pcodell_copy(value) : value;
        pcodell_t *byte = whole && size == 1 && !trn_is_struct_or_union(value->type)
                              ? object
                              : s_object_byte(object, offset, line, file);
        type_node *type = type_copy(byte->type);
        pcodell_t *read = ll_test(byte, line, file);
        read->type = type;
        reads = reads ? trnRight(reads, read, line, file) : read;
    }
    return saved ? trnRight(saved, reads, line, file) : reads;
}

pcodell_t *trn_discarded_value(pcodell_t *value, int line, const char *file) {
    value = s_discarded_volatile_read(value, line, file);
    if (!trn_is_struct_or_union(value->type) || ll_sizeof_type(value->type) <= 4)
        return value;
    pcodell_t **last = &value;
    while ((*last)->opcode == I_RIGHT)
        last = &(*last)->right;
    if ((*last)->opcode == I_CONDX) {
        symbol *local;
        *last = trn_stored_in_temporary(trn_whole_struct_value(*last, line, file), &local, line, file);
    }
    return value;
}

pcodell_t *trnMemberAccess(pcodell_t *operand, const char *member, int dot, int line,
                           const char *file) {
    const type_node *type = operand->type;
    bool through_pointer = trn_is_pointer(type) && trn_is_struct_or_union(type->next);
    if (!through_pointer && !trn_is_struct_or_union(type)) {
        post_error(1151);
        return operand;
    }
    const type_node *su = through_pointer ? type->next : type;
    tag_record *tag = trn_su_tag(su);
    if (!tag->type || !tag->type->data.su.members) {
        post_error(1207, tag->name);
        return operand;
    }
    member_record *m = type_lookup_su_member(tag->type, member);
    if (!m) {
        post_error(1205, member, tag->name);
        return operand;
    }
    if (through_pointer && dot)
        post_error(2062);
    else if (!through_pointer && !dot)
        post_error(2063);
    pcodell_t *object = through_pointer ? trnIndir(operand, line, file) : operand;
    return s_member(object, m, line, file);
}

// ---------------------------------------------------------------------------
// Casts and sizeof

pcodell_t *trnCast(pcodell_t *operand, const type_node *target, int line, const char *file) {
    if (trn_is_void(target)) {
        operand = trn_discarded_value(operand, line, file);
        operand->type = type_copy(target);
        return operand;
    }
    // No conversion turns a float into an address.
    if (!is_type_scalar(operand->type) || !is_type_scalar(target) ||
        (trn_is_floating(operand->type) && trn_is_pointer(target))) {
        post_error(1152);
        return operand;
    }
    // The builder reports a pointer cast to float and keeps the pointer's type.
    if (trn_is_pointer(operand->type) && trn_is_floating(target))
        return ll_cast(operand, target, line, file);
    // The node gets its own copy: callers free the target after the cast (the
    // truth constants do), and a shared type would be left dangling.
    pcodell_t *result = ll_cast(operand, target, line, file);
    result->type = trn_converted_read_type(result, target);
    return result;
}

pcodell_t *trn_size_constant(int size, int line, const char *file) {
    const_value c{};
    c.kind = CONST_UINT;
    c.value.int32 = size & 0xFFFF;
    return trnConstant(c, line, file);
}

pcodell_t *trnSizeofExpression(pcodell_t *operand, int line, const char *file) {
    const type_node *type = operand->has_unconverted_type ? operand->unconverted_type : operand->type;
    int size = ll_sizeof_type(type);
    pcodellFreeTree(operand);
    return trn_size_constant(size, line, file);
}

// ---------------------------------------------------------------------------
// Unary arithmetic

pcodell_t *trnUnaryPlus(pcodell_t *operand) {
    if (!trn_is_arithmetic(operand->type)) {
        post_error(1149);
        return operand;
    }
    pcodell_t *result = trn_integer_promotion(operand);
    trn_clear_unconverted(result);
    return result;
}

pcodell_t *trnUnaryMinus(pcodell_t *operand, int line, const char *file) {
    if (!trn_is_arithmetic(operand->type)) {
        post_error(1150);
        return operand;
    }
    if (is_pcodell_constant(operand) && trn_is_floating(operand->type)) {
        const_word w;
        w.float32 = -operand->data.expr.cnst.value.value.float32;
        return ll_new_float_const(static_cast<uint32_t>(w.int32), line, file);
    }
    if (is_pcodell_constant(operand)) {
        pcodell_t *promoted = trn_integer_promotion(operand);
        type_node *type = type_copy(promoted->type);
        const_value c = promoted->data.expr.cnst.value;
        int32_t negated;
        if (trn_is_signed(type)) {
            negated = wrap_neg(get_signed_constant_value(c));
        } else {
            // Negated at the type's width: the result stays a value of the type.
            int size = ll_sizeof_type(type);
            KORVASH_ASSERT(size >= 1 && size <= 4);
            negated = static_cast<int32_t>((0u - get_unsigned_constant_value(c)) & wrap_mask(8 * size));
        }
        return ll_cast(ll_new_signed_const(negated, line, file), type, line, file);
    }
    if (trn_is_integral(operand->type) && !trn_is_signed(operand->type))
        post_error(2059);
    return trnNegate(trn_integer_promotion(operand), line, file);
}

pcodell_t *trnBitwiseNot(pcodell_t *operand, int line, const char *file) {
    if (!trn_is_integral(operand->type)) {
        post_error(1140);
        return operand;
    }
    pcodell_t *promoted = trn_integer_promotion(operand);
    type_node *type = type_copy(promoted->type);
    pcodell_t *result = ll_bitwise_not(promoted, line, file);
    result->type = type;
    return result;
}

// ---------------------------------------------------------------------------
// Increment and decrement

typedef pcodell_t *(*s_step_builder)(pcodell_t *, int, int, const char *);

static pcodell_t *s_step(pcodell_t *operand, int message, s_step_builder build, int line,
                         const char *file) {
    const type_node *type = operand->type;
    if (!is_type_scalar(type)) {
        post_error(message);
        return operand;
    }
    if (trn_is_const_type(type))
        post_error(1102);
    int step = 1;
    if (trn_is_pointer(type)) {
        const tag_record *tag = trn_su_tag(type->next);
        if (tag && (!tag->type || !tag->type->data.su.members)) {
            post_error(1207, tag->name);
            return operand;
        }
        step = trn_pointee_size(type);
    }
    type_node *result_type = type_copy(type);
    pcodell_t *result = build(operand, step, line, file);
    result->type = result_type;
    return result;
}

pcodell_t *trnPreIncrement(pcodell_t *operand, int line, const char *file) {
    return s_step(operand, 1147, ll_pre_increment, line, file);
}

pcodell_t *trnPreDecrement(pcodell_t *operand, int line, const char *file) {
    return s_step(operand, 1148, ll_pre_decrement, line, file);
}

pcodell_t *trnPostIncrement(pcodell_t *operand, int line, const char *file) {
    return s_step(operand, 1147, ll_post_increment, line, file);
}

pcodell_t *trnPostDecrement(pcodell_t *operand, int line, const char *file) {
    return s_step(operand, 1148, ll_post_decrement, line, file);
}

// ---------------------------------------------------------------------------
// Comma and the lvalue check

pcodell_t *trnCommaExpression(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    if (right->has_unconverted_type && trn_is_array(right->unconverted_type))
        right->has_unconverted_type = 0;
    if (is_pcodell_constant(left)) {
        pcodellFreeTree(left);
        return right;
    }
    return trnRight(trn_discarded_value(left, line, file), right, line, file);
}

int trnConfirmLval(pcodell_t *operand) {
    if (isPcodellIndirection(operand) && (operand->data.expr.flags & 1))
        return 1;
    post_error(1101);
    return 0;
}
