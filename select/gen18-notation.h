// The notation of rule costs and conditions in the instruction-selection
// grammars, as macros over the node being labelled (`node`, with `data` its
// own data). Included only by generated labellers, after every other header:
// some names here (cop, offset, bit_size, step) would clash elsewhere.
#pragma once
#ifdef KORVASH_ACTIONLIB
#error "the cost notation must not meet the builders of the rule actions"
#endif
#define KORVASH_COST_NOTATION

#include <cstdint>

#include "codegen/gen18-constdiv.h"
#include "frontend/symtbl.h"
#include "ir/pcodell.h"
#include "translate/trnexprtypes.h"
#include "translate/trnswitch.h"

// Nodes around the labelled node: its kids and grandchildren.
#define L (*node->left)
#define R (*node->right)
#define LL (*node->left->left)
#define LR (*node->left->right)
#define RL (*node->right->left)
#define RR (*node->right->right)

// Fields of a node, written n.field for a kid and bare for the node itself.
#define cop data.expr.cop                  // sub-operator B_ADD, B_AND, B_OR, B_XOR
#define bit_size data.expr.member.bit_size // width of a bit-field
#define offset data.expr.member.offset     // byte offset of a member
#define step data.expr.step                // increment or decrement amount

// The 8-, 16- and 32-bit views of a constant node, as unsigned values.
#define BRG_C8(n) ((uint32_t)(uint8_t)(n).data.expr.cnst.value.value.int8)
#define BRG_C16(n) ((uint32_t)(uint16_t)(n).data.expr.cnst.value.value.int16)
#define BRG_C32(n) ((uint32_t)(n).data.expr.cnst.value.value.int32)
#define R8 BRG_C8(R)
#define L8 BRG_C8(L)
#define LR8 BRG_C8(LR)
#define LL8 BRG_C8(LL)
#define RL8 BRG_C8(RL)
#define RR8 BRG_C8(RR)
#define R16 BRG_C16(R)
#define L16 BRG_C16(L)
#define LR16 BRG_C16(LR)
#define LR32 BRG_C32(LR)
#define LL16 BRG_C16(LL)
#define RL16 BRG_C16(RL)
#define RR16 BRG_C16(RR)
#define R32 BRG_C32(R)
#define L32 BRG_C32(L)

// The node itself (a fact a chain rule may test), or kid n, is a comparison
// or logical operator, whose value is 0 or 1 (a flag of another value, a
// signed one-bit field's, is not).
#define truth_value trn_is_truth_value(node)
#define truth_value_of(n) trn_is_truth_value(&(n))

// Constant kid n is -1 at the width of the given bytes (a product by it is
// a negation).
#define minus_one(n, bytes) brg_minus_one(&(n), bytes)
static inline bool brg_minus_one(const pcodell_t *n, int bytes) {
    if (!is_pcodell_constant(n))
        return false;  // a constant after a statement (I_RIGHT)
    uint32_t mask = bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1;
    return (get_unsigned_constant_value(n->data.expr.cnst.value) & mask) == mask;
}

// The operand of the node itself is the byte of a signed one-bit bit-field:
// the operand's own kid is the member node.
#define signed_one_bit_operand brg_signed_one_bit(node->left->left)
static inline bool brg_signed_one_bit(const pcodell_t *member) {
    return member && member->bit_size == 1 && member->data.expr.member.is_signed;
}

// The kid of the node itself (an I_COM8) reads a signed one-bit bit-field in
// place (an indirection of the member node), or is itself the complement of
// such a read: the complement is then a one-bit value in every bit (0 or -1),
// which tests and values in W may read whole. An unsigned field's complement
// (0xFE or 0xFF) is the complemented bit in bit 0 only.
#define complement_of_signed_bit brg_signed_one_bit_read(node->left)
#define complement_of_complement_of_signed_bit \
    (node->left->opcode == I_COM8 && brg_signed_one_bit_read(node->left->left))
static inline bool brg_signed_one_bit_read(const pcodell_t *n) {
    switch (n->opcode) {
    case I_IND8RAM8: case I_IND8RAM16: case I_IND8ROM16: case I_IND8ROM24: break;
    default: return false;
    }
    const pcodell_t *member = n->left;
    switch (member->opcode) {
    case I_BITFRAM8: case I_BITFRAM16: case I_BITFROM16: case I_BITFROM24: break;
    default: return false;
    }
    return brg_signed_one_bit(member);
}

// The node, a division or remainder by an integer constant, is computed by
// multiplying in the statement being compiled: the cost model's choice
// (codegen/gen18-constdiv.h).
#define divide_by_multiplying o18DivideByMultiplying(node)

// x has exactly one bit set; the number of 1 bits of x.
#define pow2(x) (log2((uint32_t)(x)) >= 0)
#define ones(x) count_set_bits((uint32_t)(x))
// An amount chosen by the node's sub-operator.
#define by_cop(add, and_, or_xor) (cop == B_ADD ? (add) : cop == B_AND ? (and_) : (or_xor))
// Frame offset of the variable of the node itself (an identifier).
#define sym_offset brg_sym_offset(node)
// The variable that identifier node n names has a volatile type.
#define var_volatile(n) BRG_VOLATILE_TYPE((n).data.expr.var.sym->data.var.type)
#define BRG_VOLATILE_TYPE(t) ((t) && ((t)->qualifiers & TQ_VOLATILE))
// Kid n reads or writes a volatile object in place: an indirection of a
// volatile type. A rule whose code may skip a byte of its operand or touch
// a byte twice (an early-out byte compare, a value formed in the target)
// asks this and leaves such an object to a rule that accesses each byte
// once.
#define volatile_object(n) brg_volatile_object(&(n))
// The switch statement of the node itself has exactly one case label.
#define one_case_label (data.sw != nullptr && data.sw->cases != nullptr && data.sw->cases->next == nullptr)

// Facts of the node's own value, the only ones that a chain rule's cost may
// test (a chain rule has no pattern: nothing is known there of the node's
// kids or constants). The node's value is a structure or union.
#define structure_value brg_structure_value(node)
static inline bool brg_structure_value(const pcodell_t *n) { return trn_is_struct_or_union(n->type); }

// Kid n (the address of an indexed byte) is a data-memory object's
// identifier, alone or plus a constant, that LFSR can load
// (select/shapes-index.h).
#include "select/shapes-index.h"
#define index_base(n) index_base_named(&(n))
// ... the identifier of an object of at most 128 bytes.
#define index_small(n) index_base_small(&(n))
