// Translators of simple and compound assignment. Compound assignments are
// operate-and-store nodes computed in the target's type: the value is
// converted to that type first.
#include "translate/trnassign.h"

#include "frontend/type.h"
#include "support/cerror.h"
#include "translate/pcodell.h"
#include "translate/trn18.h"
#include "translate/trnarith.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnunary.h"

typedef pcodell_t *(*s_builder)(pcodell_t *, pcodell_t *, int, const char *);

static pcodell_t *s_store(s_builder build, pcodell_t *target, pcodell_t *value, int line,
                          const char *file) {
    type_node *type = type_copy(target->type);
    pcodell_t *node = build(target, value, line, file);
    node->type = type;
    return node;
}

static void s_check_const(const pcodell_t *target) {
    if (trn_is_const_type(target->type))
        post_error(1102);
}

static bool s_is_volatile(const pcodell_t *target) { return trn_is_volatile_type(target->type); }

// The target itself as the value of an assignment that changes nothing.
static pcodell_t *s_unchanged(pcodell_t *target, bool clear) {
    if (clear)
        trn_clear_unconverted(target);
    return target;
}

pcodell_t *trnAssign(pcodell_t *target, pcodell_t *value, int const_check, int line,
                     const char *file) {
    const type_node *type = target->type;
    // An array's const mark is its own: it is reported as an array.
    if (trn_is_array(type))
        post_error(1153);
    else if (const_check && trn_is_const_type(type))
        post_error(1102);
    int pair = trn_check_assignment_pair(type, value);
    if (pair == TRN_PAIR_REJECTED) {
        post_error(1131);
        return value;
    }
    if (pair == TRN_PAIR_QUALIFIER_MISMATCH)
        post_error(2066);
    if (!trn_is_struct_or_union(type))
        value = ll_cast(value, type, line, file);
    type_node *result_type = type_copy(type);
    pcodell_t *node = ll_assign(target, value, ll_sizeof_type(type), line, file);
    node->type = result_type;
    return node;
}

// The value converted to the pointer-difference type of a pointer target
// and scaled by the pointed-to size.
static pcodell_t *s_pointer_step(pcodell_t *target, pcodell_t *value, bool checked_cast, int line,
                                 const char *file) {
    const type_node *pointer = target->type;
    type_node *difference = sGetPtrdiff_t(ll_sizeof_type(pointer));
    value = checked_cast ? trnCast(value, difference, line, file)
                         : ll_cast(value, difference, line, file);
    int size = trn_pointee_size(pointer);
    if (size > 1)
        value = trnMul(value, ll_new_unsigned_const(static_cast<uint32_t>(size), line, file), line,
                       file);
    return value;
}


pcodell_t *trnAddAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    const type_node *tt = target->type, *vt = value->type;
    if (trn_is_arithmetic(tt) && trn_is_arithmetic(vt)) {
        value = ll_cast(value, tt, line, file);
    } else if (trn_is_pointer(tt) && trn_is_integral(vt)) {
        if (trn_report_undefined_pointee(tt))
            return target;
        value = s_pointer_step(target, value, false, line, file);
    } else {
        post_error(1131);
        return target;
    }
    if (isPcodellZero(value) && !s_is_volatile(target))
        return s_unchanged(target, false);
    return s_store(ll_add_assign, target, value, line, file);
}

pcodell_t *trnSubAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    const type_node *tt = target->type, *vt = value->type;
    if (trn_is_arithmetic(tt) && trn_is_arithmetic(vt)) {
        value = ll_cast(value, tt, line, file);
    } else if (trn_is_pointer(tt) && trn_is_integral(vt)) {
        if (trn_report_undefined_pointee(tt))
            return target;
        value = s_pointer_step(target, value, true, line, file);
    } else {
        post_error(trn_is_pointer(tt) ? 1132 : 1133);
        return target;
    }
    // A volatile target is still read and written.
    if (isPcodellZero(value) && !s_is_volatile(target))
        return s_unchanged(target, false);
    return s_store(ll_sub_assign, target, value, line, file);
}

// Whether converting a constant value to the integral target type changes
// the number it stands for.
static bool s_conversion_changes_constant(const pcodell_t *value, const type_node *target) {
    if (!is_pcodell_constant(value) || !trn_is_integral(value->type) || !trn_is_integral(target))
        return false;
    const_value before = value->data.expr.cnst.value;
    int64_t old_value = trn_is_signed(value->type) ? get_signed_constant_value(before)
                                                   : get_unsigned_constant_value(before);
    static const int s_kinds[2][4] = {{CONST_UCHAR, CONST_UINT, CONST_USHORT_LONG, CONST_ULONG},
                                      {CONST_CHAR, CONST_INT, CONST_SHORT_LONG, CONST_LONG}};
    const_value after = before;
    do_convert_constant_type(&after, s_kinds[trn_is_signed(target) ? 1 : 0][ll_sizeof_type(target) - 1]);
    int64_t new_value = trn_is_signed(target) ? get_signed_constant_value(after)
                                              : get_unsigned_constant_value(after);
    return old_value != new_value;
}

// *=, /= and %= whose value would be changed by the conversion to an
// integral target's type (a float, or a constant out of its range) are
// computed as target = target op value when reading the target again is
// harmless.
static bool s_needs_full_operation(const pcodell_t *target, const pcodell_t *value) {
    if (!trn_is_integral(target->type) || trn_has_side_effects(target))
        return false;
    return trn_is_floating(value->type) || s_conversion_changes_constant(value, target->type);
}

static pcodell_t *s_full_operation(s_builder operation, pcodell_t *target, pcodell_t *value,
                                   int line, const char *file) {
    pcodell_t *current = trnLvalueToRvalue(pcodell_copy(target), line, file);
    return trnAssign(target, operation(current, value, line, file), 0, line, file);
}

pcodell_t *trnMulAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    if (!trn_is_arithmetic(target->type) || !trn_is_arithmetic(value->type)) {
        post_error(1134);
        return target;
    }
    if (s_needs_full_operation(target, value))
        return s_full_operation(trnMul, target, value, line, file);
    value = ll_cast(value, target->type, line, file);
    bool kept = s_is_volatile(target);
    if (trn_is_one_constant(value) && !kept)
        return s_unchanged(target, true);
    if (isPcodellIdentifier(target->left) && isPcodellZero(value) && !kept)
        return trnAssign(target, value, 0, line, file);
    return s_store(ll_mul_assign, target, value, line, file);
}

// Division and remainder of a signed target by an unsigned value at least
// as wide are done unsigned: the value is converted to the unsigned form of
// the target type and the builder, reading that type, picks the unsigned
// operator. A float value never makes the operation unsigned.
static pcodell_t *s_divide(s_builder build, pcodell_t *target, pcodell_t *value, int line,
                           const char *file) {
    type_node *tt = target->type;
    const type_node *vt = value->type;
    bool unsigned_operation = trn_is_signed(tt) && trn_is_integral(vt) && !trn_is_signed(vt) &&
                              ll_sizeof_type(tt) <= ll_sizeof_type(vt);
    if (!unsigned_operation) {
        value = ll_cast(value, tt, line, file);
        return s_store(build, target, value, line, file);
    }
    tt->modifiers = static_cast<uint8_t>(tt->modifiers & ~TM_SIGNED);
    value = ll_cast(value, tt, line, file);
    pcodell_t *node = build(target, value, line, file);
    tt->modifiers = static_cast<uint8_t>(tt->modifiers | TM_SIGNED);
    node->type = type_copy(tt);
    return node;
}

pcodell_t *trnDivAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    if (!trn_is_arithmetic(target->type) || !trn_is_arithmetic(value->type)) {
        post_error(1158);
        return target;
    }
    if (s_needs_full_operation(target, value))
        return s_full_operation(trnDiv, target, value, line, file);
    if (trn_is_one_constant(value) && !s_is_volatile(target))
        return s_unchanged(target, false);
    return s_divide(ll_div_assign, target, value, line, file);
}

pcodell_t *trnModAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    if (!trn_is_integral(target->type) || !trn_is_integral(value->type)) {
        post_error(1135);
        return target;
    }
    if (s_needs_full_operation(target, value))
        return s_full_operation(trnMod, target, value, line, file);
    return s_divide(ll_mod_assign, target, value, line, file);
}

static pcodell_t *s_shift_assign(s_builder build, pcodell_t *target, pcodell_t *count, int line,
                                 const char *file) {
    s_check_const(target);
    if (!trn_is_integral(target->type) || !trn_is_integral(count->type)) {
        post_error(1136);
        return target;
    }
    count = trnCast(count, unsigned_char_type, line, file);
    if (isPcodellZero(count) && !s_is_volatile(target)) {
        post_error(2060);
        return s_unchanged(target, true);
    }
    return s_store(build, target, count, line, file);
}

pcodell_t *trnShiftLeft_assign(pcodell_t *target, pcodell_t *count, int line, const char *file) {
    return s_shift_assign(ll_shift_left_assign, target, count, line, file);
}

pcodell_t *trnShiftRight_assign(pcodell_t *target, pcodell_t *count, int line, const char *file) {
    return s_shift_assign(ll_shift_right_assign, target, count, line, file);
}

// &=, |= and ^=; a zero ^= on a non-volatile target changes nothing.
static pcodell_t *s_bitwise_assign(s_builder build, int message, pcodell_t *target,
                                   pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    if (!trn_is_integral(target->type) || !trn_is_integral(value->type)) {
        post_error(message);
        return target;
    }
    value = ll_cast(value, target->type, line, file);
    if (build == ll_xor_assign && isPcodellZero(value) && !s_is_volatile(target))
        return s_unchanged(target, true);
    return s_store(build, target, value, line, file);
}

pcodell_t *trnAndAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    return s_bitwise_assign(ll_and_assign, 1137, target, value, line, file);
}

pcodell_t *trnOrAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    return s_bitwise_assign(ll_or_assign, 1138, target, value, line, file);
}

pcodell_t *trnXorAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    return s_bitwise_assign(ll_xor_assign, 1139, target, value, line, file);
}
