#include "treeopt/trnnarrow.h"

#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "options/options.h"
#include "support/stackguard.h"
#include "translate/trn18.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"

namespace {

// Whether a node of the tree has a volatile type.
bool s_reads_volatile(const pcodell_t *tree) {
    return pcodell_any_node(tree, [](const pcodell_t *n) { return n->type && trn_is_volatile_type(n->type); });
}

bool s_in(int opcode, int first, int last) { return opcode >= first && opcode <= last; }

// The widening and narrowing conversions between integer sizes.
bool s_is_resize(int opcode) { return s_in(opcode, I_C8TO16S, I_C24TO32U) || s_in(opcode, I_C16TO8, I_C32TO24); }

// The subtractions and the products at 16 to 32 bits (their opcodes
// interleave with the quotients' and remainders').
bool s_is_sub(int opcode) { return s_in(opcode, I_SUB16, I_SUB32) && (opcode - I_SUB16) % 7 == 0; }
bool s_is_mul(int opcode) { return s_in(opcode, I_MUL16S, I_MUL32U) && (opcode - I_MUL16S) % 7 <= 1; }

bool s_integer(const pcodell_t *n) { return n && n->type && trn_is_integral(n->type); }

// An operand of a tree that the narrowing found reading nothing volatile,
// converted next: its own narrowing need not look through it again, so that
// a chain of operators is looked through once, not once per operand.
const pcodell_t *s_known_plain = nullptr;

pcodell_t *s_cast_operand(pcodell_t *operand, const type_node *target, int line, const char *file) {
    s_known_plain = operand;
    pcodell_t *converted = ll_cast(operand, target, line, file);
    s_known_plain = nullptr;
    return converted;
}

}  // namespace

pcodell_t *trn_narrowed(pcodell_t *e, const type_node *target, int line, const char *file) {
    stack_check();
    const bool known_plain = e == s_known_plain;
    s_known_plain = nullptr;
    if (!global_optimize_flag || !s_integer(e) || (!known_plain && s_reads_volatile(e))) return nullptr;
    const int size = ll_sizeof_type(target);
    const int op = e->opcode;
    // A resize of a resize: the inner value converted to the target at
    // once (a widening keeps the inner value's signedness either way).
    if (s_is_resize(op) && s_integer(e->left)) return s_cast_operand(e->left, target, line, file);
    const bool binary = s_in(op, I_cop16, I_cop32) || s_is_sub(op) || s_is_mul(op) || s_in(op, I_SHL16, I_SHL32);
    const bool unary = s_in(op, I_COM16, I_COM32);
    if (!binary && !unary) return nullptr;
    if (!s_integer(e->left) || (binary && !s_integer(e->right))) return nullptr;
    if (s_in(op, I_SHL16, I_SHL32) &&
        (!is_pcodell_constant(e->right) ||
         static_cast<uint32_t>(e->right->data.expr.cnst.value.value.int32) >= 8u * size))
        return nullptr;

    pcodell_t *left = s_cast_operand(e->left, target, line, file);
    pcodell_t *node;
    if (unary) {
        node = ll_bitwise_not(left, line, file);
    } else if (s_in(op, I_SHL16, I_SHL32)) {
        node = ll_shift_left(left, e->right, line, file);
    } else {
        pcodell_t *right = s_cast_operand(e->right, target, line, file);
        if (s_is_sub(op))
            node = ll_sub(left, right, line, file);
        else if (s_is_mul(op))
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
    if (is_pcodell_constant(node)) return ll_cast(node, target, line, file);
    node->type = type_copy(target);
    return node;
}

namespace {

// The address of a named object of 1 to 255 bytes.
bool s_small_object_address(const pcodell_t *n) {
    if (!n || !n->type || !trn_is_pointer(n->type)) return false;
    const int op = n->opcode;
    if (op != I_IDRAM8 && op != I_IDRAM16 && op != I_IDSTK && op != I_IDROM16 && op != I_IDROM24) return false;
    const symbol *sym = n->data.expr.var.sym;
    if (!sym || sym->type != VARIABLE || !sym->data.var.type) return false;
    const int size = ll_sizeof_type(sym->data.var.type);
    return size > 0 && size < 256;
}

}  // namespace

bool trn_small_object_offset(pcodell_t **pointer, pcodell_t **integer, int line, const char *file) {
    if (!global_optimize_flag || !s_integer(*integer)) return false;
    pcodell_t *base = *pointer, *offset = nullptr;
    if (s_in(base->opcode, I_cop16, I_cop24) && base->data.expr.cop == B_ADD && s_integer(base->right) &&
        s_small_object_address(base->left)) {
        offset = base->right;
        base = base->left;
    } else if (!s_small_object_address(base)) {
        return false;
    }
    // A constant offset folds into the address as it is (an address below
    // the object included).
    if (is_pcodell_constant(*integer) && (!offset || is_pcodell_constant(offset))) return false;
    const type_node *difference = (*integer)->type;
    if (offset && ll_sizeof_type(offset->type) != ll_sizeof_type(difference)) return false;
    pcodell_t *sum = offset ? ll_add(offset, *integer, line, file) : *integer;
    if (offset && !is_pcodell_constant(sum)) sum->type = type_copy(difference);
    pcodell_t *narrowed = ll_cast(sum, unsigned_char_type, line, file);
    // Nothing in it works at 8 bits: the tree stays as it was.
    if (s_is_resize(narrowed->opcode)) return false;
    *pointer = base;
    *integer = ll_cast(narrowed, difference, line, file);
    return true;
}

namespace {

bool s_cop_add(const pcodell_t *n) {
    return (n->opcode == I_cop8 || n->opcode == I_cop16 || n->opcode == I_cop24) && n->data.expr.cop == B_ADD;
}

// The address of a named object in data or program memory that is not
// volatile, as an identifier.
bool s_static_object_address(const pcodell_t *n) {
    const int op = n->opcode;
    if (op != I_IDRAM8 && op != I_IDRAM16 && op != I_IDROM16 && op != I_IDROM24) return false;
    const symbol *sym = n->data.expr.var.sym;
    if (!sym || sym->type != VARIABLE || !sym->data.var.type) return false;
    for (const type_node *t = sym->data.var.type; t; t = t->type == ARRAY_TYPE ? t->next : nullptr)
        if (trn_is_volatile_type(t)) return false;
    return true;
}

}  // namespace

bool trn_member_offset_into_base(pcodell_t *object, int offset, int line, const char *file) {
    if (!global_optimize_flag || offset <= 0 || !object || !isPcodellIndirection(object) ||
        trn_is_volatile_type(object->type))
        return false;
    pcodell_t *address = object->left;
    if (!s_cop_add(address) || is_pcodell_constant(address->right) || s_reads_volatile(address->right))
        return false;
    pcodell_t *base = address->left;
    const bool has_constant = s_cop_add(base) && is_pcodell_constant(base->right);
    if (!s_static_object_address(has_constant ? base->left : base)) return false;
    pcodell_t *constant = has_constant ? base->right : nullptr;
    const type_node *difference = constant ? constant->type : sGetPtrdiff_t(ll_sizeof_type(base->type));
    pcodell_t *m = ll_cast(ll_new_unsigned_const(static_cast<uint32_t>(offset), line, file),
                           type_copy(difference), line, file);
    if (constant) {
        base->right = ll_add(constant, m, line, file);
    } else {
        type_node *type = type_copy(base->type);
        address->left = ll_add(base, m, line, file);
        address->left->type = type;
    }
    return true;
}
