// Translators of truth tests, logical operators, comparisons and the
// conditional operator. There is no low-level operator for !=, <= and >=:
// they are the negations of ==, > and <, but for a float <= and >=, which are
// false with a NaN operand as < and > are.
#include "translate/trncond.h"

#include <bit>
#include <cstdint>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "translate/trn18.h"
#include "translate/trnassign.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"
#include "translate/trnunary.h"

type_node *trn_truth_type(void) {
    return type_copy(suppress_integer_promotion_flag ? char_type : int_type);
}

static pcodell_t *s_truth(pcodell_t *node) {
    node->type = trn_truth_type();
    return node;
}

// The truth value 0 or 1 as a constant of the truth type.
static pcodell_t *s_truth_constant(int value, int line, const char *file) {
    const_value c{};
    c.kind = CONST_CHAR;
    c.value.int32 = value;
    type_node *truth = trn_truth_type();
    pcodell_t *result = trnCast(trnConstant(c, line, file), truth, line, file);
    type_free(truth);
    return result;
}

static symbol *s_label(const char *prefix) { return sym_create_label(sGetInternalLabelName(prefix)); }

pcodell_t *trnTest(pcodell_t *operand, int line, const char *file) {
    if (!is_type_scalar(operand->type)) {
        post_error(1128);
        return operand;
    }
    if (is_pcodell_constant(operand)) {
        int value = !trn_is_zero_value(operand);
        pcodellFreeTree(operand);
        return s_truth_constant(value, line, file);
    }
    return s_truth(ll_test(operand, line, file));
}

pcodell_t *trnLogicalNot(pcodell_t *operand, int line, const char *file) {
    if (!is_type_scalar(operand->type)) {
        post_error(1122);
        return operand;
    }
    if (is_pcodell_constant(operand)) {
        int value = trn_is_zero_value(operand);
        pcodellFreeTree(operand);
        return s_truth_constant(value, line, file);
    }
    return s_truth(ll_logical_not(trnTest(operand, line, file), line, file));
}

typedef pcodell_t *(*s_logic_builder)(pcodell_t *, pcodell_t *, symbol *, int, const char *);

// || (absorbing value 1) and && (absorbing value 0): a constant operand
// decides the result or drops out; the left operand is evaluated whenever
// it is not a constant.
static pcodell_t *s_logical(pcodell_t *left, pcodell_t *right, int message, int absorbing,
                            const char *prefix, s_logic_builder build, int line,
                            const char *file) {
    if (!is_type_scalar(left->type) || !is_type_scalar(right->type)) {
        post_error(message);
        return left;
    }
    if (is_pcodell_constant(left)) {
        bool decides = trn_is_zero_value(left) != (absorbing == 1);
        pcodellFreeTree(left);
        if (decides) {
            pcodellFreeTree(right);
            return s_truth_constant(absorbing, line, file);
        }
        return trnTest(right, line, file);
    }
    if (is_pcodell_constant(right)) {
        bool decides = trn_is_zero_value(right) != (absorbing == 1);
        if (!decides) {
            pcodellFreeTree(right);
            return trnTest(left, line, file);
        }
        pcodellFreeTree(right);
        return s_truth(ll_right(left, s_truth_constant(absorbing, line, file), line, file));
    }
    symbol *label = s_label(prefix);
    pcodell_t *right_test = trnTest(right, line, file);
    pcodell_t *left_test = trnTest(left, line, file);
    return s_truth(build(left_test, right_test, label, line, file));
}

pcodell_t *trn_logical_or(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_logical(left, right, 1123, 1, "||", ll_logical_or, line, file);
}

pcodell_t *trnLogicalAnd(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_logical(left, right, 1124, 0, "&&", ll_logical_and, line, file);
}

static void s_report_mixed_signedness(const pcodell_t *left, const pcodell_t *right) {
    if (trn_is_integral(left->type) && trn_is_integral(right->type) &&
        trn_is_signed(left->type) != trn_is_signed(right->type))
        post_error(3002);
}

// Two pointers of different widths (a 3-byte far program-memory pointer
// against a 2-byte one) are compared at the wider width.
static void s_widen_pointers(pcodell_t **left, pcodell_t **right, int line, const char *file) {
    int ls = ll_sizeof_type((*left)->type), rs = ll_sizeof_type((*right)->type);
    if (ls < rs)
        *left = ll_cast(*left, (*right)->type, line, file);
    else if (rs < ls)
        *right = ll_cast(*right, (*left)->type, line, file);
}

typedef pcodell_t *(*s_builder)(pcodell_t *, pcodell_t *, int, const char *);

static pcodell_t *s_ordering(pcodell_t *left, pcodell_t *right, s_builder build, int line,
                             const char *file) {
    const type_node *lt = left->type, *rt = right->type;
    if (trn_is_arithmetic(lt) && trn_is_arithmetic(rt)) {
        s_report_mixed_signedness(left, right);
        trnUsualArithmeticConversions(&left, &right);
    } else if (trn_is_pointer(lt) && trn_is_pointer(rt) &&
               are_types_compatible(lt->next, rt->next, 0)) {
        s_widen_pointers(&left, &right, line, file);
    } else {
        post_error(1128);
        return left;
    }
    return s_truth(build(left, right, line, file));
}

pcodell_t *trnLessThan(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_ordering(left, right, ll_less_than, line, file);
}

pcodell_t *trnGreaterThan(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_ordering(left, right, ll_greater_than, line, file);
}

// The float next to a normal one toward +infinity (up) or -infinity, when
// it is normal or an infinity: x <= c is then exactly x < the float above
// c, with no comparison of a subnormal that a library may take as zero.
static bool s_adjacent_float(float value, bool up, float *adjacent) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    uint32_t exponent = (bits >> 23) & 0xFFu;
    if (exponent == 0 || exponent == 0xFFu)
        return false;
    bits = up == !(bits >> 31) ? bits + 1 : bits - 1;
    if (((bits >> 23) & 0xFFu) == 0)
        return false;
    *adjacent = std::bit_cast<float>(bits);
    return true;
}

// An operand that a float <= or >= reads twice: a constant, or an object
// that is not volatile at an address computed again harmlessly, as it is;
// any other value (a call, a sum) placed in a new local first, its
// assignment appended to *saves.
static pcodell_t *s_read_twice(pcodell_t *operand, pcodell_t **saves, int line, const char *file) {
    if (is_pcodell_constant(operand) ||
        (isPcodellIndirection(operand) && !trn_is_volatile_type(operand->type) &&
         !trn_address_once(operand->left)))
        return operand;
    symbol *local;
    pcodell_t *store = trn_stored_in_temporary(operand, &local, line, file);
    if (!local)
        return store;
    *saves = *saves ? trnRight(*saves, store, line, file) : store;
    return trnLvalueToRvalue(trnIdent(local->name, 1, 0, line, file), line, file);
}

// A float a <= b (less) or a >= b, false when either is NaN: against one
// constant c with a normal neighbour the strict comparison with that
// neighbour (x <= c as x < the float above c, c <= x as the float below
// c < x); else a < b || a == b, each operand read once (two constants fold
// through both).
static pcodell_t *s_float_or_equal(pcodell_t *left, pcodell_t *right, bool less, int line,
                                   const char *file) {
    trnUsualArithmeticConversions(&left, &right);
    s_builder strict = less ? ll_less_than : ll_greater_than;
    pcodell_t *constant = is_pcodell_constant(left) == is_pcodell_constant(right) ? nullptr
                          : is_pcodell_constant(right)                           ? right
                                                                                 : left;
    if (constant && constant->data.expr.cnst.value.kind == CONST_FLOAT) {
        float &value = constant->data.expr.cnst.value.value.float32;
        if (s_adjacent_float(value, (constant == right) == less, &value))
            return s_truth(strict(left, right, line, file));
    }
    pcodell_t *saves = nullptr;
    left = s_read_twice(left, &saves, line, file);
    right = s_read_twice(right, &saves, line, file);
    pcodell_t *order = s_truth(strict(pcodell_copy(left), pcodell_copy(right), line, file));
    pcodell_t *result = trn_logical_or(order, s_truth(ll_equal(left, right, line, file)), line, file);
    return saves ? trnRight(saves, result, line, file) : result;
}

static bool s_float_operands(const pcodell_t *left, const pcodell_t *right) {
    const type_node *lt = left->type, *rt = right->type;
    return trn_is_arithmetic(lt) && trn_is_arithmetic(rt) &&
           (trn_is_floating(lt) || trn_is_floating(rt));
}

pcodell_t *trnLessThanEqual(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    if (s_float_operands(left, right))
        return s_float_or_equal(left, right, true, line, file);
    return trnLogicalNot(trnGreaterThan(left, right, line, file), line, file);
}

pcodell_t *trnGreaterThanEqual(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    if (s_float_operands(left, right))
        return s_float_or_equal(left, right, false, line, file);
    return trnLogicalNot(trnLessThan(left, right, line, file), line, file);
}

static bool s_same_memory(const type_node *a, const type_node *b) {
    return a->location == b->location && a->range == b->range;
}

// A zero constant or (void *)0: equal to the null pointer of any pointer.
static bool s_is_null_pointer(const pcodell_t *node) {
    return isPcodellZero(node) || trn_is_null_void_pointer(node);
}

// An unsigned one-bit field holds 0 or 1: compared with 1 it is its own truth
// value. A signed one (0 or -1) never equals 1.
static bool s_is_unsigned_one_bit_field_type(const type_node *type) {
    return trn_is_integral(type) && type->is_bitfield && type->bit_width == 1 && !trn_is_signed(type);
}

pcodell_t *trnEqual(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    const type_node *lt = left->type, *rt = right->type;
    bool arithmetic = trn_is_arithmetic(lt) && trn_is_arithmetic(rt);
    bool pointers = trn_is_pointer(lt) && trn_is_pointer(rt);
    bool accepted =
        arithmetic ||
        (pointers && are_types_compatible(lt->next, rt->next, 0)) ||
        (pointers && (trn_is_void(lt->next) || trn_is_void(rt->next)) &&
         s_same_memory(lt->next, rt->next)) ||
        (trn_is_pointer(lt) && s_is_null_pointer(right)) ||
        (trn_is_pointer(rt) && s_is_null_pointer(left));
    if (!accepted) {
        post_error(1128);
        return left;
    }
    if (arithmetic) {
        if (trn_is_floating(lt) || trn_is_floating(rt))
            post_error(3000);
        s_report_mixed_signedness(left, right);
        trnUsualArithmeticConversions(&left, &right);
    } else {
        if (pointers)
            s_widen_pointers(&left, &right, line, file);
        if (trn_is_pointer(left->type)) {
            type_node *difference = sGetPtrdiff_t(ll_sizeof_type(left->type));
            right = ll_cast(right, difference, line, file);
            type_free(difference);
        } else {
            type_node *difference = sGetPtrdiff_t(ll_sizeof_type(right->type));
            left = ll_cast(left, difference, line, file);
            type_free(difference);
        }
    }
    pcodell_t *result;
    if (isPcodellZero(left)) {
        result = trnLogicalNot(trnTest(right, line, file), line, file);
    } else if (isPcodellZero(right)) {
        result = trnLogicalNot(trnTest(left, line, file), line, file);
    } else if (is_pcodell_constant(left) &&
               get_unsigned_constant_value(left->data.expr.cnst.value) == 1 &&
               isPcodellBitfield(right) && s_is_unsigned_one_bit_field_type(right->type)) {
        result = right;
    } else if (is_pcodell_constant(right) &&
               get_unsigned_constant_value(right->data.expr.cnst.value) == 1 &&
               s_is_unsigned_one_bit_field_type(left->type)) {
        result = left;
    } else {
        result = ll_equal(left, right, line, file);
    }
    return s_truth(result);
}

pcodell_t *trnNotEqual(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return trnLogicalNot(trnEqual(left, right, line, file), line, file);
}

// The type of a conditional with a pointer operand: the other operand's
// when one is a null pointer; a pointer to void, with the qualifiers of both
// pointed-to types, when a pointer to void meets a pointer to something else
// in the same memory; else the second operand's.
static type_node *s_conditional_pointer_type(const pcodell_t *a, const pcodell_t *b) {
    const type_node *ta = a->type, *tb = b->type;
    if (!trn_is_pointer(ta) || (trn_is_pointer(tb) && trn_is_null_void_pointer(a)))
        return type_copy(tb);
    if (!trn_is_pointer(tb) || trn_is_null_void_pointer(b))
        return type_copy(ta);
    const bool void_a = trn_is_void(ta->next), void_b = trn_is_void(tb->next);
    if (void_a == void_b || !s_same_memory(ta->next, tb->next))
        return type_copy(ta);
    type_node *type = type_copy(void_a ? ta : tb);
    const uint8_t bits = TQ_CONST | TQ_VOLATILE;
    const uint8_t pointed_to = (ta->next->qualifiers | tb->next->qualifiers) & bits;
    type->next->qualifiers = static_cast<uint8_t>(type->next->qualifiers | pointed_to);
    return type;
}

pcodell_t *trnConditional(pcodell_t *condition, pcodell_t *second, pcodell_t *third, int line,
                          const char *file) {
    pcodell_t *a = second, *b = third;
    if (!is_type_scalar(condition->type)) {
        post_error(1121);
        return a;
    }
    const type_node *ta = a->type, *tb = b->type;
    bool arithmetic = trn_is_arithmetic(ta) && trn_is_arithmetic(tb);
    bool aggregates = trn_is_struct_or_union(ta) && trn_is_struct_or_union(tb) &&
                      trn_su_tag(ta)->kind == trn_su_tag(tb)->kind && are_types_compatible(ta, tb, 0);
    bool voids = trn_is_void(ta) && trn_is_void(tb);
    bool pointers = trn_is_pointer(ta) && trn_is_pointer(tb);
    bool accepted =
        arithmetic || aggregates || voids ||
        (pointers && are_types_compatible(ta->next, tb->next, 0) &&
         s_same_memory(ta->next, tb->next)) ||
        (trn_is_pointer(ta) && isPcodellZero(b)) || (trn_is_pointer(tb) && isPcodellZero(a)) ||
        (pointers && (trn_is_void(ta->next) || trn_is_void(tb->next)));
    if (!accepted) {
        post_error(1127);
        return a;
    }
    type_node *type;
    if (arithmetic) {
        trnUsualArithmeticConversions(&a, &b);
        type = type_copy(a->type);
    } else if (trn_is_pointer(ta) || trn_is_pointer(tb)) {
        type = s_conditional_pointer_type(a, b);
        const uint8_t bits = TQ_CONST | TQ_VOLATILE;
        type->qualifiers = static_cast<uint8_t>((type->qualifiers & ~bits) |
                                                ((ta->qualifiers | tb->qualifiers) & bits));
        a = ll_cast(a, type, line, file);
        b = ll_cast(b, type, line, file);
    } else {
        type = type_copy(ta);
        type->qualifiers = static_cast<uint8_t>(type->qualifiers & ~(TQ_CONST | TQ_VOLATILE));
    }
    if (is_pcodell_constant(condition)) {
        bool zero = trn_is_zero_value(condition);
        pcodellFreeTree(condition);
        pcodellFreeTree(zero ? a : b);
        return zero ? b : a;
    }
    symbol *end = s_label("?:");
    symbol *false_label = s_label("?:");
    pcodell_t *result =
        ll_conditional(trnTest(condition, line, file), a, b, false_label, end, line, file);
    result->type = type;
    return result;
}
