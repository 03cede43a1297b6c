// Type and operand predicates shared by the expression translators.
#include "translate/trnexprtypes.h"

#include <cmath>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "translate/trnsize.h"

// Side-effect-free questions about types and tree nodes, which the expression translators ask
// before they convert, fold or reject an operand. The type predicates rest on this base lookup and
// on the struct/union tag lookup, and most of them take a null type and answer false. The node
// predicates combine an opcode or a constant's value with the node's type. On top of both, the
// assignment check sorts a target and value into accepted, qualifier mismatch or rejected and
// leaves the message to its caller, while the refuse, report and illegal-tag checks post their
// error themselves.
static int s_base(const type_node *type) {
    return type && type->type == BASIC_TYPE ? type->data.basic.base : 0;
}

bool trn_is_arithmetic(const type_node *type) {
    // A range test: it holds only while the char, integer, float and double bases stay contiguous
    // in the enumeration, with nothing non-arithmetic between them.
    int base = s_base(type);
    return base >= BT_CHAR && base <= BT_DOUBLE;
}

bool trn_is_integral(const type_node *type) {
    int base = s_base(type);
    return base == BT_CHAR || base == BT_INT;
}

bool trn_is_floating(const type_node *type) {
    int base = s_base(type);
    return base == BT_FLOAT || base == BT_DOUBLE;
}

bool trn_is_pointer(const type_node *type) { return type && type->type == POINTER_TYPE; }
bool trn_is_array(const type_node *type) { return type && type->type == ARRAY_TYPE; }
bool trn_is_void(const type_node *type) { return s_base(type) == BT_VOID; }

tag_record *trn_su_tag(const type_node *type) {
    if (!type || type->type != SUE_TYPE || !type->data.sue.tag)
        return nullptr;
    tag_record *tag = type->data.sue.tag;
    // Other tag kinds share SUE_TYPE, so the kind has to be tested here; such a type yields null
    // and counts as neither structure nor union.
    return tag->kind == STRUCT_TAG || tag->kind == UNION_TAG ? tag : nullptr;
}

bool trn_is_struct_or_union(const type_node *type) { return trn_su_tag(type) != nullptr; }

bool trn_refuse_large_copy(const type_node *type) {
    // A type without a definition has no size to measure, so it passes here without a message.
    if (!trn_is_struct_or_union(type) || trn_is_undefined_su(type))
        return false;
    const int size = ll_sizeof_type(type);
    // The limit itself is still accepted: 65535 bytes pass, 65536 are refused.
    if (size <= TRN_MAX_COPY_BYTES)
        return false;
    post_error(1523, static_cast<long>(size), static_cast<long>(TRN_MAX_COPY_BYTES));
    return true;
}

bool trn_is_signed(const type_node *type) {
    return type && type->type == BASIC_TYPE && (type->modifiers & TM_SIGNED);
}

bool trn_is_truth_value(const pcodell_t *node) {
    int op = node->opcode;
    return (op >= I_EQ8 && op <= I_LTF) || op == I_LNOT || op == I_LAND || op == I_LOR;
}

bool trn_is_volatile_type(const type_node *type) {
    return type && (type->qualifiers & TQ_VOLATILE);
}

type_node *trn_converted_read_type(const pcodell_t *from, const type_node *target) {
    // The qualifier is added to a fresh copy, so target, which other nodes or symbols may share,
    // stays as it was.
    type_node *type = type_copy(target);
    if (isPcodellIndirection(from) && trn_is_volatile_type(from->type))
        type->qualifiers = static_cast<uint8_t>(type->qualifiers | TQ_VOLATILE);
    return type;
}

bool trn_is_const_type(const type_node *type) { return type && (type->qualifiers & TQ_CONST); }

bool trn_is_undefined_su(const type_node *type) {
    const tag_record *tag = trn_su_tag(type);
    // A tag exists from its first mention; its type stays null until the members are defined.
    return tag && !tag->type;
}

bool trn_is_undefined_su_pointee(const type_node *pointer) {
    return trn_is_pointer(pointer) && trn_is_undefined_su(pointer->next);
}

bool trn_report_undefined_pointee(const type_node *pointer) {
    if (!trn_is_undefined_su_pointee(pointer))
        return false;
    post_error(1207, trn_su_tag(pointer->next)->name);
    return true;
}

// The caller must pass a pointer type, since next is read unchecked; an undefined pointee should
// be reported first.
int trn_pointee_size(const type_node *pointer) { return ll_sizeof_type(pointer->next); }

bool trn_is_zero_value(const pcodell_t *node) {
    if (!is_pcodell_constant(node))
        return false;
    const_value c = node->data.expr.cnst.value;
    // The float comparison also holds for -0.0, so a caller that cares about the sign of zero must
    // test it separately.
    if (c.kind == CONST_FLOAT)
        return c.value.float32 == 0.0f;
    return get_unsigned_constant_value(c) == 0;
}

bool trn_is_null_void_pointer(const pcodell_t *node) {
    const type_node *type = node->type;
    // The pointer test has to precede the reads through type->next. A (const void *)0 fails here
    // and is treated as an ordinary pointer value.
    return is_pcodell_constant(node) && trn_is_pointer(type) && trn_is_void(type->next) &&
           !(type->next->qualifiers & (TQ_CONST | TQ_VOLATILE)) &&
           get_unsigned_constant_value(node->data.expr.cnst.value) == 0;
}

bool trn_is_one_constant(const pcodell_t *node) {
    if (!is_pcodell_constant(node))
        return false;
    if (trn_is_floating(node->type))
        return node->data.expr.cnst.value.value.float32 == 1.0f;
    return trn_is_integral(node->type) && get_signed_constant_value(node->data.expr.cnst.value) == 1;
}

bool trn_is_zero_identity(const pcodell_t *node, bool additive) {
    // A pointer constant 0 is a null pointer, an operand like any other.
    if (!trn_is_zero_value(node) || trn_is_pointer(node->type))
        return false;
    const const_value &c = node->data.expr.cnst.value;
    // The sign bit must match the operation. For x + -0.0 the bit is set and additive is true, so
    // the operand can go; for x + +0.0 the bit is clear and the answer is false. With additive
    // false, +0.0 qualifies and -0.0 does not.
    return c.kind != CONST_FLOAT || std::signbit(c.value.float32) == additive;
}

bool trn_is_named_object_read(const pcodell_t *node) {
    return isPcodellIndirection(node) && isPcodellIdentifier(node->left);
}

void trn_clear_unconverted(pcodell_t *node) {
    if (node)
        node->has_unconverted_type = 0;
}

bool trn_divides_by_zero(const pcodell_t *tree) {
    return pcodell_any_node(tree, [](const pcodell_t *node) {
        int op = node->opcode;
        bool division = (op >= I_DIV8S && op <= I_MOD8U) || (op >= I_DIV16S && op <= I_MOD16U) ||
                        (op >= I_DIV24S && op <= I_MOD24U) || (op >= I_DIV32S && op <= I_MOD32U);
        // Only a literal zero divisor is found; a variable that happens to hold 0 is not.
        return division && node->right && is_pcodell_constant(node->right) &&
               trn_is_integral(node->right->type) && trn_is_zero_value(node->right);
    });
}

bool trn_has_side_effects(const pcodell_t *tree) {
    return pcodell_any_node(tree, [](const pcodell_t *node) {
        int op = node->opcode;
        // These ranges follow the order of the opcode enumeration: an opcode added for a write or
        // call must fall inside one of them, or its tree counts as free of effects. Reads do not
        // count, volatile ones included.
        return (op >= I_PREINC8RAM && op <= I_PSTDECFROM) || (op >= I_cop8A && op <= I_ADDFA) ||
               (op >= I_SUB8A && op <= I_MOVX) || (op >= I_SHR8A && op <= I_SHR32A) ||
               (op >= I_SHL8A && op <= I_SHL32A) || (op >= I_CALL && op <= I_CALLX);
    });
}

// Struct and union values are assignable only between compatible types of
// the same size.
static bool s_su_assignable(const type_node *a, const type_node *b) {
    if (!are_types_compatible(a, b, 0))
        return false;
    const tag_record *ta = trn_su_tag(a), *tb = trn_su_tag(b);
    // Without both definitions there are no sizes to compare, so only the very same tag matches.
    if (!ta->type || !tb->type)
        return ta == tb;
    return ta->type->size == tb->type->size;
}

bool trn_void_pointees_assignable(const type_node *target, const type_node *value) {
    const int bits = TQ_CONST | TQ_VOLATILE;
    return (trn_is_void(target) || trn_is_void(value)) &&
           (value->qualifiers & bits & ~target->qualifiers) == 0 &&
           target->location == value->location && target->range == value->range;
}

int trn_check_assignment_pair(const type_node *target, const pcodell_t *value) {
    const type_node *vt = value->type;
    if (trn_is_arithmetic(target) && trn_is_arithmetic(vt))
        return TRN_PAIR_ACCEPTED;
    if (trn_is_struct_or_union(target) && trn_is_struct_or_union(vt))
        return s_su_assignable(target, vt) ? TRN_PAIR_ACCEPTED : TRN_PAIR_REJECTED;
    if (trn_is_pointer(target) && trn_is_pointer(vt)) {
        // Tested before the pointees, because a null pointer fits a target whatever memory or type
        // it points to.
        if (trn_is_null_void_pointer(value))
            return TRN_PAIR_ACCEPTED;
        const type_node *tp = target->next, *vp = vt->next;
        // Pointers to arrays compare as pointers to their elements: an
        // array's qualifiers are its elements' (a member array of a const
        // structure has const elements), and its own const mark is always set.
        while (trn_is_array(tp) && trn_is_array(vp) && tp->next && vp->next) {
            tp = tp->next;
            vp = vp->next;
        }
        // The strict comparison comes first, so that the looser one below is reached only by pairs
        // that differ in qualifiers. A const int * target takes an int * value silently; the
        // reverse gives the mismatch.
        if (are_types_compatible(tp, vp, 1))
            return TRN_PAIR_ACCEPTED;
        if (are_types_compatible(tp, vp, 0)) {
            // Adding const to the pointee is silent.
            if (trn_is_const_type(tp) && !trn_is_const_type(vp))
                return TRN_PAIR_ACCEPTED;
            return TRN_PAIR_QUALIFIER_MISMATCH;
        }
        if (trn_void_pointees_assignable(tp, vp))
            return TRN_PAIR_ACCEPTED;
        return TRN_PAIR_REJECTED;
    }
    // Of the non-pointer values only an integral constant 0 converts to a pointer; 1 and 0.0 are
    // both rejected.
    if (trn_is_pointer(target) && trn_is_zero_value(value) && trn_is_integral(vt))
        return TRN_PAIR_ACCEPTED;
    return TRN_PAIR_REJECTED;
}

// The message for an array whose elements have no size, 0 when they have
// one: void and functions are no element type. An array of unknown size (only
// a typedef makes it an element) has the size of one of its own elements.
static int s_sizeless_element_message(const type_node *element) {
    if (!element)
        return 0;
    const bool is_void = element->type == BASIC_TYPE && element->data.basic.base == BT_VOID;
    if (is_void || element->type == FUNCTION_TYPE)
        return 1166;
    return 0;
}

int trn_check_illegal_tag_reference(const type_node *type) {
    const type_node *undefined = nullptr;
    if (trn_is_undefined_su(type)) {
        undefined = type;
    } else {
        // Looks at each array level of the whole type chain. A pointer to an undefined structure
        // passes, as does an array of such pointers, while an array of the structure itself is
        // caught. The first offender ends the search, so one call posts at most one message.
        for (const type_node *t = type; t && !undefined; t = t->next) {
            if (t->type != ARRAY_TYPE)
                continue;
            if (trn_is_undefined_su(t->next)) {
                undefined = t->next;
            } else if (int message = s_sizeless_element_message(t->next)) {
                post_error(message);
                return 1;
            }
        }
    }
    if (!undefined)
        return 0;
    post_error(1165, undefined->data.sue.tag->name);
    return 1;
}
