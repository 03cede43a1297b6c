// Translators of simple and compound assignment. Compound assignments are
// operate-and-store nodes computed in the target's type (the value is
// converted to that type first) where that gives the result of
// target = target op value; elsewhere they are built as that assignment,
// with the target's address computed once.
#include "translate/trnassign.h"

#include <vector>


#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/stackguard.h"
#include "translate/trn18.h"
#include "translate/trnarith.h"
#include "translate/trndecl.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"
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

// Whether the two addresses name the same object of the frame: a local or
// parameter, the same member of one, or the same element of one at a
// constant index.
static bool s_same_frame_address(const pcodell_t *a, const pcodell_t *b) {
    stack_check();
    if (!a || !b || a->opcode != b->opcode)
        return false;
    if (a->opcode == I_IDSTK)
        return a->data.expr.var.sym == b->data.expr.var.sym;
    if (a->opcode == I_cop16 && a->data.expr.cop == B_ADD && b->data.expr.cop == B_ADD &&
        is_pcodell_constant(a->right) && is_pcodell_constant(b->right))
        return get_unsigned_constant_value(a->right->data.expr.cnst.value) ==
                   get_unsigned_constant_value(b->right->data.expr.cnst.value) &&
               s_same_frame_address(a->left, b->left);
    if (a->opcode == I_MEMBERRAM16 && isPcodellIndirection(a->left))
        return a->data.expr.member.offset == b->data.expr.member.offset &&
               a->left->opcode == b->left->opcode &&
               s_same_frame_address(a->left->left, b->left->left);
    return false;
}

// A volatile object of the frame assigned to itself is read into a local and
// written from it: the selector takes a copy between one frame place and
// itself as no code.
static pcodell_t *s_volatile_frame_copy(pcodell_t *target, pcodell_t *value, int line,
                                        const char *file) {
    if (!s_is_volatile(target) || !isPcodellIndirection(value) || value->opcode != target->opcode ||
        !s_same_frame_address(target->left, value->left))
        return nullptr;
    type_node *type = type_copy(target->type);
    type->qualifiers = static_cast<uint8_t>(type->qualifiers & ~(TQ_CONST | TQ_VOLATILE));
    symbol *sym = trn_declare_temporary("value", type, line, file);
    if (!sym)
        return nullptr;
    pcodell_t *save = trnAssign(trnIdent(sym->name, 1, 0, line, file), value, 0, line, file);
    pcodell_t *copy = trnLvalueToRvalue(trnIdent(sym->name, 1, 0, line, file), line, file);
    return trnRight(save, trnAssign(target, copy, 0, line, file), line, file);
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
    if (trn_refuse_large_copy(type)) {
        pcodellFreeTree(target);
        return value;
    }
    if (pcodell_t *copy = s_volatile_frame_copy(target, value, line, file))
        return copy;
    if (!trn_is_struct_or_union(type))
        value = ll_cast(value, type, line, file);
    else
        value = trn_whole_struct_value(value, line, file);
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

// The range of an integral type of the given size and signedness.
static void s_range(int size, bool is_signed, int64_t *low, int64_t *high) {
    int bits = 8 * size;
    *low = is_signed ? -(int64_t{1} << (bits - 1)) : 0;
    *high = is_signed ? (int64_t{1} << (bits - 1)) - 1 : (int64_t{1} << bits) - 1;
}

// Whether every value the operand can have is a value of the integral type.
static bool s_value_within(const pcodell_t *value, const type_node *type) {
    int size = ll_sizeof_type(type);
    bool is_signed = trn_is_signed(type);
    const type_node *vt = value->type;
    if (is_pcodell_constant(value)) {
        const_value c = value->data.expr.cnst.value;
        int64_t low, high, n;
        s_range(size, is_signed, &low, &high);
        if (trn_is_floating(vt)) {
            float f = c.value.float32;
            if (!(f >= static_cast<float>(low) && f <= static_cast<float>(high)))
                return false;
            n = static_cast<int64_t>(f);
            return static_cast<float>(n) == f;  // a whole number
        }
        n = trn_is_signed(vt) ? get_signed_constant_value(c) : get_unsigned_constant_value(c);
        return n >= low && n <= high;
    }
    if (!trn_is_integral(vt))
        return false;
    int vsize = ll_sizeof_type(vt);
    bool vsigned = trn_is_signed(vt);
    return vsigned == is_signed ? vsize <= size : !vsigned && vsize < size;
}

enum s_operation_kind { S_ADDITIVE, S_MULTIPLY, S_DIVIDE };

// Whether the operate-and-store node, which computes in the target's type
// with the value converted to that type first, gives what target = target
// op value gives with the usual conversions (integer promotion as the option
// says):
// - a float or pointer target computes as the full operation does;
// - an integral target with a float value only when the value is a whole
//   constant of the target's range and the target has at most 24 bits, so
//   that float holds every value of it exactly (the quotient of such a
//   division is never rounded across a whole number either);
// - +, - and * of integers give the low bytes of the full operation's;
// - / and % give the full operation's quotient when they compute at its
//   width and signedness, or, when the full operation is wider, when the
//   value is one of the target's values and the target converts to the
//   common type unchanged, computed with its own signedness.
static bool s_converted_value_exact(s_operation_kind kind, const type_node *target, const pcodell_t *value) {
    const type_node *vt = value->type;
    if (!trn_is_integral(target))
        return true;
    if (trn_is_floating(vt))
        return ll_sizeof_type(target) <= 3 && is_pcodell_constant(value) &&
               s_value_within(value, target);
    if (kind != S_DIVIDE)
        return true;
    const int tsize = ll_sizeof_type(target), vsize = ll_sizeof_type(vt);
    const bool tsigned = trn_is_signed(target), vsigned = trn_is_signed(vt);
    const bool promote = !suppress_integer_promotion_flag;
    const int ptsize = promote && tsize == 1 ? 2 : tsize, pvsize = promote && vsize == 1 ? 2 : vsize;
    const bool ptsigned = tsigned || ptsize != tsize, pvsigned = vsigned || pvsize != vsize;
    const int common_size = ptsize > pvsize ? ptsize : pvsize;
    const bool common_signed = ptsize == pvsize ? ptsigned && pvsigned
                                                : (ptsize > pvsize ? ptsigned : pvsigned);
    // The node divides unsigned where a signed target meets an unsigned
    // value at least as wide.
    const bool node_signed = tsigned && (vsigned || tsize > vsize);
    if (common_size == tsize)
        return common_signed == node_signed;
    if (tsigned && (!common_signed || !node_signed))
        return false;
    return s_value_within(value, target);
}

// The lvalue's address operand: the operand of its indirection, below the
// bit-field node of a bit-field; null for any other shape.
static pcodell_t **s_address_slot(pcodell_t *target) {
    pcodell_t **slot = nullptr;
    for (pcodell_t *node = target; node && (isPcodellIndirection(node) || isPcodellBitfield(node));
         node = node->left)
        if (isPcodellIndirection(node))
            slot = &node->left;
    return slot;
}

static bool s_reads_volatile(const pcodell_t *tree) {
    std::vector<const pcodell_t *> pending{tree};
    while (!pending.empty()) {
        const pcodell_t *node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        // A member's address reads nothing of the structure, only its address.
        if (isPcodellMemberAccess(node) && isPcodellIndirection(node->left)) {
            pending.push_back(node->left->left);
            continue;
        }
        if (isPcodellIndirection(node) && trn_is_volatile_type(node->type))
            return true;
        pending.push_back(node->right);
        pending.push_back(node->left);
    }
    return false;
}

bool trn_address_once(const pcodell_t *address) {
    return trn_has_side_effects(address) || s_reads_volatile(address);
}

pcodell_t *trn_save_address(pcodell_t *target, int line, const char *file) {
    pcodell_t **slot = s_address_slot(target);
    if (!slot || !*slot || !trn_is_pointer((*slot)->type))
        return nullptr;
    symbol *sym = trn_declare_temporary("address", type_copy((*slot)->type), line, file);
    if (!sym)
        return nullptr;
    pcodell_t *save = trnAssign(trnIdent(sym->name, 1, 0, line, file), *slot, 0, line, file);
    *slot = trnLvalueToRvalue(trnIdent(sym->name, 1, 0, line, file), line, file);
    return save;
}

// target = target op value, reading the target once: an address that must
// be computed once is saved first, and the expression is that assignment
// followed by the operation. Null, with nothing built, when such an address
// has no place to be saved (outside a function body).
static pcodell_t *s_full_operation(s_builder operation, pcodell_t *target, pcodell_t *value,
                                   int line, const char *file) {
    pcodell_t **slot = s_address_slot(target);
    pcodell_t *save = nullptr;
    if (slot ? trn_address_once(*slot) : trn_has_side_effects(target)) {
        save = trn_save_address(target, line, file);
        if (!save)
            return nullptr;
    }
    pcodell_t *current = trnLvalueToRvalue(pcodell_copy(target), line, file);
    pcodell_t *result = trnAssign(target, operation(current, value, line, file), 0, line, file);
    return save ? trnRight(save, result, line, file) : result;
}

// A compound assignment that leaves an integral or pointer volatile target
// as it is (adding 0, multiplying by 1, ...) still reads and writes it, and
// the selector gives such an operation no code: it is built as
// target = target, an address that must be computed once saved first.
static pcodell_t *s_volatile_identity(s_builder build, pcodell_t *target, pcodell_t *value,
                                      int line, const char *file) {
    if (trn_is_floating(target->type))
        return s_store(build, target, value, line, file);
    s_builder unchanged = [](pcodell_t *current, pcodell_t *, int, const char *) { return current; };
    if (pcodell_t *copy = s_full_operation(unchanged, target, value, line, file)) {
        pcodellFreeTree(value);
        return copy;
    }
    return s_store(build, target, value, line, file);
}

// Whether the integral constant has all the bits of the type set.
static bool s_is_all_ones(const pcodell_t *value, const type_node *type) {
    if (!is_pcodell_constant(value) || !trn_is_integral(value->type))
        return false;
    int bits = 8 * ll_sizeof_type(type);
    uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    return (get_unsigned_constant_value(value->data.expr.cnst.value) & mask) == mask;
}

// Whether the operation is built as target = target op value: where the
// node's conversion gives another result, and, for *=, /= and %= of an
// integral target read again harmlessly, also for a float value or a
// constant out of the target's range.
static bool s_needs_full_operation(s_operation_kind kind, const pcodell_t *target, const pcodell_t *value) {
    if (!s_converted_value_exact(kind, target->type, value))
        return true;
    if (kind == S_ADDITIVE || !trn_is_integral(target->type) || trn_has_side_effects(target))
        return false;
    return trn_is_floating(value->type) || s_conversion_changes_constant(value, target->type);
}

static pcodell_t *s_add(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    return trnAdd(left, right, 1, line, file);
}

pcodell_t *trnAddAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    const type_node *tt = target->type, *vt = value->type;
    if (trn_is_arithmetic(tt) && trn_is_arithmetic(vt)) {
        if (s_needs_full_operation(S_ADDITIVE, target, value))
            if (pcodell_t *full = s_full_operation(s_add, target, value, line, file))
                return full;
        value = ll_cast(value, tt, line, file);
    } else if (trn_is_pointer(tt) && trn_is_integral(vt)) {
        if (trn_report_undefined_pointee(tt))
            return target;
        value = s_pointer_step(target, value, false, line, file);
    } else {
        post_error(1131);
        return target;
    }
    if (trn_is_zero_identity(value, true))
        return s_is_volatile(target) ? s_volatile_identity(ll_add_assign, target, value, line, file)
                                     : s_unchanged(target, false);
    return s_store(ll_add_assign, target, value, line, file);
}

pcodell_t *trnSubAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    const type_node *tt = target->type, *vt = value->type;
    if (trn_is_arithmetic(tt) && trn_is_arithmetic(vt)) {
        if (s_needs_full_operation(S_ADDITIVE, target, value))
            if (pcodell_t *full = s_full_operation(trnSub, target, value, line, file))
                return full;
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
    if (trn_is_zero_identity(value, false))
        return s_is_volatile(target) ? s_volatile_identity(ll_sub_assign, target, value, line, file)
                                     : s_unchanged(target, false);
    return s_store(ll_sub_assign, target, value, line, file);
}

pcodell_t *trnMulAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    if (!trn_is_arithmetic(target->type) || !trn_is_arithmetic(value->type)) {
        post_error(1134);
        return target;
    }
    if (s_needs_full_operation(S_MULTIPLY, target, value))
        if (pcodell_t *full = s_full_operation(trnMul, target, value, line, file))
            return full;
    value = ll_cast(value, target->type, line, file);
    bool kept = s_is_volatile(target);
    if (trn_is_one_constant(value))
        return kept ? s_volatile_identity(ll_mul_assign, target, value, line, file)
                    : s_unchanged(target, true);
    if (isPcodellIdentifier(target->left) && isPcodellZero(value) && !kept &&
        !trn_is_floating(target->type))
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
    if (s_needs_full_operation(S_DIVIDE, target, value))
        if (pcodell_t *full = s_full_operation(trnDiv, target, value, line, file))
            return full;
    if (trn_is_one_constant(value) && !s_is_volatile(target))
        return s_unchanged(target, false);
    if (trn_is_one_constant(value) && !trn_is_floating(target->type))
        return s_volatile_identity(ll_div_assign, target, value, line, file);
    return s_divide(ll_div_assign, target, value, line, file);
}

pcodell_t *trnModAssign(pcodell_t *target, pcodell_t *value, int line, const char *file) {
    s_check_const(target);
    if (!trn_is_integral(target->type) || !trn_is_integral(value->type)) {
        post_error(1135);
        return target;
    }
    if (s_needs_full_operation(S_DIVIDE, target, value))
        if (pcodell_t *full = s_full_operation(trnMod, target, value, line, file))
            return full;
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
    if (isPcodellZero(count) && s_is_volatile(target))
        return s_volatile_identity(build, target, count, line, file);
    if (isPcodellZero(count)) {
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
    bool identity = build == ll_and_assign ? s_is_all_ones(value, target->type) : isPcodellZero(value);
    if (identity && s_is_volatile(target))
        return s_volatile_identity(build, target, value, line, file);
    if (build == ll_xor_assign && identity)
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
