/*
 * Rebuilds an integer operation in a smaller type from operands that are converted first, or
 * declines with nullptr. The predicates at the top decide from opcodes and types whether the low
 * bytes of the result can be computed alone; trn_narrowed then converts the operands and hands
 * them to the ll_ builder for the same operator. The checks come before the builder calls, so a
 * declined e is left as it was.
 */
#include "translate/trnnarrow.h"

#include "frontend/type.h"
#include "optimise/opt18.h"
#include "translate/pcodell.h"
#include "translate/trn18.h"
#include "translate/trnexprtypes.h"

namespace {

// Walks the whole tree below n, so one volatile operand anywhere makes trn_narrowed decline.
bool s_reads_volatile(const pcodell_t *n) {
    if (!n) return false;
    if (n->type && trn_is_volatile_type(n->type)) return true;
    return s_reads_volatile(n->left) || s_reads_volatile(n->right);
}

bool s_in(int opcode, int first, int last) { return opcode >= first && opcode <= last; }

// The widening and narrowing conversions between integer sizes.
bool s_is_resize(int opcode) { return s_in(opcode, I_C8TO16S, I_C24TO32U) || s_in(opcode, I_C16TO8, I_C32TO24); }

bool s_integer(const pcodell_t *n) { return n && n->type && trn_is_integral(n->type); }

}  // namespace

pcodell_t *trn_narrowed(pcodell_t *e, const type_node *target, int line, const char *file) {
    if (!global_optimize_flag || !s_integer(e) || s_reads_volatile(e)) return nullptr;
    const int size = ll_sizeof_type(target);
    const int op = e->opcode;
    // A resize of a resize: the inner value converted to the target at
    // once (a widening keeps the inner value's signedness either way).
    if (s_is_resize(op) && s_integer(e->left)) return ll_cast(e->left, target, line, file);
    const bool binary = s_in(op, I_cop16, I_cop32) || s_in(op, I_SUB16, I_SUB32) ||
                        s_in(op, I_MUL16S, I_MUL32U) || s_in(op, I_SHL16, I_SHL32);
    const bool unary = s_in(op, I_COM16, I_COM32);
    if (!binary && !unary) return nullptr;
    // Passes I_SUB16 and the opcodes a multiple of 7 after it: I_SUB16 + 7 goes on, I_SUB16 + 1 is
    // declined.
    if (s_in(op, I_SUB16, I_SUB32) && (op - I_SUB16) % 7 != 0) return nullptr;
    if (s_in(op, I_MUL16S, I_MUL32U) && (op - I_MUL16S) % 7 > 1) return nullptr;
    if (!s_integer(e->left) || (binary && !s_integer(e->right))) return nullptr;
    // The count must be a constant below the target's width in bits: for a 1-byte target 7 passes
    // and 8 does not. The unsigned cast turns a negative count into a huge one, so it is declined
    // too.
    if (s_in(op, I_SHL16, I_SHL32) &&
        (!is_pcodell_constant(e->right) ||
         static_cast<uint32_t>(e->right->data.expr.cnst.value.value.int32) >= 8u * size))
        return nullptr;

    pcodell_t *left = ll_cast(e->left, target, line, file);
    pcodell_t *node;
    if (unary) {
        node = ll_bitwise_not(left, line, file);
    } else if (s_in(op, I_SHL16, I_SHL32)) {
        node = ll_shift_left(left, e->right, line, file);
    } else {
        // The shift branch above passes its count on unconverted; here both operands take the
        // target type. The last else takes whatever cop is not add, and, or or, so an operator
        // added to the I_cop16 to I_cop32 range needs its own branch.
        pcodell_t *right = ll_cast(e->right, target, line, file);
        if (s_in(op, I_SUB16, I_SUB32))
            node = ll_sub(left, right, line, file);
        else if (s_in(op, I_MUL16S, I_MUL32U))
            node = ll_mul(left, right, line, file);
        else if (e->data.expr.cop == B_ADD)
            node = ll_add(left, right, line, file);
        else if (e->data.expr.cop == B_AND)
            node = ll_bitwise_and(left, right, line, file);
        else if (e->data.expr.cop == B_OR)
            node = ll_bitwise_or(left, right, line, file);
        else
            node = ll_bitwise_xor(left, right, line, file);
    }
    // A builder may have folded the operands to a constant, whose value must itself be converted
    // to the target.
    if (is_pcodell_constant(node)) return ll_cast(node, target, line, file);
    node->type = type_copy(target);
    return node;
}
