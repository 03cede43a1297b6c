// Translators of the two-operand arithmetic, bitwise and shift operators:
// operand checks, conversions, pointer arithmetic and the operations whose
// result is known without building a node. Folding of two constants is the
// builders' work.
#include "translate/trnarith.h"

#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnpasses.h"
#include "translate/trnunary.h"

typedef pcodell_t *(*s_builder)(pcodell_t *, pcodell_t *, int, const char *);

static pcodell_t *s_typed(pcodell_t *node, type_node *type) {
    node->type = type;
    return node;
}


// Both operands converted to their common type, then built and typed with
// a copy of the converted left operand's type.
static pcodell_t *s_common(pcodell_t *left, pcodell_t *right, s_builder build, int line,
                           const char *file) {
    type_node *type = type_copy(left->type);
    return s_typed(build(left, right, line, file), type);
}

pcodell_t *trnAdd(pcodell_t *left, pcodell_t *right, int scale, int line, const char *file) {
    const type_node *lt = left->type, *rt = right->type;
    type_node *type;
    if (trn_is_pointer(lt) || trn_is_pointer(rt)) {
        bool left_pointer = trn_is_pointer(lt);
        pcodell_t **integer = left_pointer ? &right : &left;
        const type_node *pointer = left_pointer ? lt : rt;
        if (!trn_is_integral((*integer)->type)) {
            post_error(1141);
            return left;
        }
        if (trn_report_undefined_pointee(pointer))
            return left;
        type = type_copy(pointer);
        type_node *difference = sGetPtrdiff_t(ll_sizeof_type(pointer));
        if (ll_sizeof_type((*integer)->type) != ll_sizeof_type(difference))
            *integer = ll_cast(*integer, difference, line, file);
        int size = trn_pointee_size(pointer);
        if (size > 1 && scale)
            *integer = trnMul(*integer, ll_new_unsigned_const(static_cast<uint32_t>(size), line, file),
                              line, file);
        trn_pass_small_object_offset(left_pointer ? &left : &right, integer, line, file);
    } else if (trn_is_arithmetic(lt) && trn_is_arithmetic(rt)) {
        trnUsualArithmeticConversions(&left, &right);
        type = type_copy(left->type);
    } else {
        post_error(1142);
        return left;
    }
    if (trn_is_zero_identity(right, true)) {
        trn_clear_unconverted(left);
        return left;
    }
    if (trn_is_zero_identity(left, true)) {
        trn_clear_unconverted(right);
        return right;
    }
    return s_typed(ll_add(left, right, line, file), type);
}

// Two pointers may be subtracted when what they point to lies in one memory
// and, in program memory, has one range: where the pointers themselves are
// stored does not matter (a pointer object in data memory and an array's
// address compare as their elements do). A range in data memory changes no
// address (every data pointer is 2 bytes); korvash-traditional keeps the near
// range of a near array's or object's address where korvash-extended makes it
// far, so comparing it would have the two compilers disagree on one program.
static bool s_same_pointee_memory(const type_node *a, const type_node *b) {
    if (a->location != b->location)
        return false;
    return a->location == RAM_LOC || a->range == b->range;
}

pcodell_t *trnSub(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    const type_node *lt = left->type, *rt = right->type;
    bool pointers = trn_is_pointer(lt) && trn_is_pointer(rt);
    type_node *type;
    int element = 0;
    if (pointers) {
        if (!are_types_compatible(lt->next, rt->next, 0) || !s_same_pointee_memory(lt->next, rt->next)) {
            post_error(1143);
            post_error(1144);
            return left;
        }
        if (trn_report_undefined_pointee(lt))
            return left;
        type = sGetPtrdiff_t(ll_sizeof_type(lt));
        element = trn_pointee_size(lt);
    } else if (trn_is_pointer(lt)) {
        if (!trn_is_integral(rt)) {
            post_error(1144);
            return left;
        }
        if (trn_report_undefined_pointee(lt))
            return left;
        type = type_copy(lt);
        type_node *difference = sGetPtrdiff_t(ll_sizeof_type(lt));
        right = trnCast(right, difference, line, file);
        int size = trn_pointee_size(lt);
        if (size > 1)
            right = trnMul(right, ll_new_unsigned_const(static_cast<uint32_t>(size), line, file),
                           line, file);
    } else if (trn_is_arithmetic(lt) && trn_is_arithmetic(rt)) {
        trnUsualArithmeticConversions(&left, &right);
        type = type_copy(left->type);
    } else {
        post_error(1145);
        return left;
    }
    // x - 0 is x for an integral 0 and the float +0.0; 0 - x is -x where
    // 0 + y is y: an integral 0, the float -0.0.
    if (trn_is_zero_identity(right, false))
        return left;
    if (trn_is_zero_identity(left, true))
        return trnNegate(right, line, file);
    pcodell_t *result = s_typed(ll_sub(left, right, line, file), type);
    if (pointers && element > 1)
        result = trnDiv(result, ll_new_unsigned_const(static_cast<uint32_t>(element), line, file),
                        line, file);
    return result;
}

// -value is its product by -1, which both selectors compile in line for an
// integer (NEGF, COMF and the carry). An unsigned integer's product is taken
// at the signed type of its width: its bits are those of either signedness,
// and the signed product's in-line rules cover every place of the operand.
pcodell_t *trnNegate(pcodell_t *value, int line, const char *file) {
    if (!trn_is_integral(value->type) || trn_is_signed(value->type))
        return trnMul(value, ll_new_signed_const(-1, line, file), line, file);
    type_node *type = type_copy(value->type);
    type_node *signed_type = type_copy(type);
    signed_type->modifiers = static_cast<uint8_t>(signed_type->modifiers | TM_SIGNED);
    pcodell_t *product = trnMul(ll_cast(value, signed_type, line, file),
                                ll_new_signed_const(-1, line, file), line, file);
    return ll_cast(product, type, line, file);
}

pcodell_t *trnMul(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    if (!trn_is_arithmetic(left->type) || !trn_is_arithmetic(right->type)) {
        post_error(1134);
        return left;
    }
    trnUsualArithmeticConversions(&left, &right);
    if (trn_is_one_constant(right))
        return left;
    if (trn_is_one_constant(left))
        return right;
    // A product of an integral variable with zero is zero; a volatile
    // variable is still read, and an operand with side effects stays in the
    // tree. A float one is -0.0 for a negative variable, NaN for an infinity.
    if (!trn_is_floating(left->type)) {
        if (trn_is_named_object_read(left) && isPcodellZero(right) &&
            !trn_is_volatile_type(left->type))
            return right;
        if (trn_is_named_object_read(right) && isPcodellZero(left) &&
            !trn_is_volatile_type(right->type))
            return left;
    }
    return s_common(left, right, ll_mul, line, file);
}

pcodell_t *trnDiv(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    if (!trn_is_arithmetic(left->type) || !trn_is_arithmetic(right->type)) {
        post_error(1158);
        return left;
    }
    trnUsualArithmeticConversions(&left, &right);
    if (trn_is_one_constant(right))
        return left;
    return s_common(left, right, ll_div, line, file);
}

pcodell_t *trnMod(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    if (!trn_is_integral(left->type) || !trn_is_integral(right->type)) {
        post_error(1135);
        return left;
    }
    trnUsualArithmeticConversions(&left, &right);
    return s_common(left, right, ll_mod, line, file);
}

static pcodell_t *s_shift(pcodell_t *left, pcodell_t *right, s_builder build, int line,
                          const char *file) {
    if (!trn_is_integral(left->type) || !trn_is_integral(right->type)) {
        post_error(1136);
        return left;
    }
    left = trn_integer_promotion(left);
    right = trn_integer_promotion(right);
    if (isPcodellZero(right) && !trn_is_volatile_type(left->type)) {
        post_error(2060);
        trn_clear_unconverted(left);
        return left;
    }
    right = trnCast(right, unsigned_char_type, line, file);
    return s_common(left, right, build, line, file);
}

pcodell_t *trnShiftLeft(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_shift(left, right, ll_shift_left, line, file);
}

pcodell_t *trnShiftRight(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_shift(left, right, ll_shift_right, line, file);
}

static uint32_t s_all_ones(const type_node *type) {
    switch (ll_sizeof_type(type)) {
    case 1: return 0xFF;
    case 2: return 0xFFFF;
    case 3: return 0xFFFFFF;
    case 4: return 0xFFFFFFFF;
    default: KORVASH_ASSERT(0); return 0;
    }
}

static bool s_is_mask(const pcodell_t *node, uint32_t mask) {
    return is_pcodell_constant(node) && get_unsigned_constant_value(node->data.expr.cnst.value) == mask;
}

// The integral operator family &, |, ^ (message, builder); & drops an
// all-ones mask.
static pcodell_t *s_bitwise(pcodell_t *left, pcodell_t *right, int message, s_builder build,
                            int line, const char *file) {
    if (!trn_is_integral(left->type) || !trn_is_integral(right->type)) {
        post_error(message);
        return left;
    }
    trnUsualArithmeticConversions(&left, &right);
    if (build == ll_bitwise_and) {
        uint32_t mask = s_all_ones(left->type);
        if (s_is_mask(right, mask))
            return left;
        if (s_is_mask(left, mask))
            return right;
    }
    return s_common(left, right, build, line, file);
}

pcodell_t *trnBitwiseAnd(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_bitwise(left, right, 1137, ll_bitwise_and, line, file);
}

pcodell_t *trnBitwiseOr(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_bitwise(left, right, 1138, ll_bitwise_or, line, file);
}

pcodell_t *trnBitwiseXor(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return s_bitwise(left, right, 1139, ll_bitwise_xor, line, file);
}
