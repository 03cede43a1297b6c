// Divisions and remainders by constants put where the selector multiplies
// (the reasons are in the header).
#include "treeopt/trnconstdiv.h"

#include <cstdint>

#include "frontend/const.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/stackguard.h"
#include "translate/trn18.h"
#include "translate/trnexprtypes.h"

namespace {

// I_DIVnS, I_DIVnU, I_MODnS, I_MODnU (and their compound forms) stand at
// these offsets from I_MULnS (I_MULnAS), the widths 7 codes apart.
constexpr int WIDTH_STEP = I_MUL16S - I_MUL8S;
constexpr int COMPOUND_SHIFT = I_MUL8AS - I_MUL8S;

struct s_division {
    int bytes;  // 1 to 4
    bool is_signed;
    bool remainder;
};

bool s_division_of(int opcode, int first, s_division *d) {
    for (int w = 0; w < 4; ++w) {
        int at = opcode - (first + w * WIDTH_STEP);
        if (at < 2 || at > 5)
            continue;
        *d = s_division{w + 1, at % 2 == 0, at >= 4};
        return true;
    }
    return false;
}

int s_division_opcode(const s_division &d) {
    return I_MUL8S + (d.bytes - 1) * WIDTH_STEP + 2 + (d.remainder ? 2 : 0) + (d.is_signed ? 0 : 1);
}

uint32_t s_mask(int bytes) { return bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }

int64_t s_signed(uint32_t value, int bytes) {
    uint32_t top = 1u << (8 * bytes - 1);
    value &= s_mask(bytes);
    return int64_t(value ^ top) - int64_t(top);
}

bool s_power_of_two(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// The integer divisor of a division node at its width; false for another.
bool s_divisor(const pcodell_t *node, int bytes, uint32_t *d) {
    const pcodell_t *k = node->right;
    if (!k || !is_pcodell_constant(k) || k->data.expr.cnst.value.kind == CONST_FLOAT)
        return false;
    *d = get_unsigned_constant_value(k->data.expr.cnst.value) & s_mask(bytes);
    return *d != 0;
}

// ---- x op= k ----

// Whether evaluating the address twice is evaluating it once: nothing in
// it is volatile, changes anything or calls.
bool s_repeatable(const pcodell_t *address) {
    if (trn_has_side_effects(address))
        return false;
    return !pcodell_any_node(address, [](const pcodell_t *n) {
        return (n->type && trn_is_volatile_type(n->type) && isPcodellIndirection(n)) || isPcodellBitfield(n);
    });
}

// The divisors whose compound form the rules compute in place.
bool s_compound_in_place(const s_division &d, uint32_t k) {
    if (k == 1)
        return true;
    if (d.bytes == 1)
        return (d.is_signed && k == 0xFF) || (!d.is_signed && s_power_of_two(k));
    return !d.is_signed && !d.remainder && k == 256 && (d.bytes == 2 || d.bytes == 4);
}

bool s_data_indirection(const pcodell_t *n, int bytes) {
    static const int reads[4][2] = {{I_IND8RAM8, I_IND8RAM16},
                                    {I_IND16RAM8, I_IND16RAM16},
                                    {I_IND24RAM8, I_IND24RAM16},
                                    {I_IND32RAM8, I_IND32RAM16}};
    return n && (n->opcode == reads[bytes - 1][0] || n->opcode == reads[bytes - 1][1]);
}

pcodell_t *s_plain_assignment(pcodell_t *node) {
    s_division d;
    uint32_t k;
    if (!s_division_of(node->opcode, I_MUL8AS, &d) || !s_divisor(node, d.bytes, &k))
        return node;
    pcodell_t *target = node->left;
    if (!s_data_indirection(target, d.bytes) || !s_repeatable(target->left))
        return node;
    // A volatile target is read and written once by the plain form (the
    // quotient by 256 in place would leave its low byte unread).
    if (s_compound_in_place(d, k) && !trn_is_volatile_type(target->type))
        return node;
    pcodell_t *value = pcodell_create(s_division_opcode(d), pcodell_copy(target), node->right, node->line,
                                      node->file);
    value->type = node->type;
    pcodell_t *store = ll_assign(target, value, d.bytes, node->line, node->file);
    store->type = node->type;
    return store;
}

// ---- a widened dividend ----

struct s_widening {
    int opcode;
    int from, to;  // bytes
    bool is_signed;
};

const s_widening s_widenings[] = {
    {I_C8TO16S, 1, 2, true},  {I_C8TO16U, 1, 2, false},  {I_C8TO24S, 1, 3, true},
    {I_C8TO24U, 1, 3, false}, {I_C8TO32S, 1, 4, true},   {I_C8TO32U, 1, 4, false},
    {I_C16TO24S, 2, 3, true}, {I_C16TO24U, 2, 3, false}, {I_C16TO32S, 2, 4, true},
    {I_C16TO32U, 2, 4, false}, {I_C24TO32S, 3, 4, true}, {I_C24TO32U, 3, 4, false},
};

const s_widening *s_widening_of(const pcodell_t *n) {
    for (const s_widening &w : s_widenings)
        if (n && n->opcode == w.opcode) return &w;
    return nullptr;
}

// The division at the narrower width, when it gives the same value: a
// zero-extended dividend (not negative) by a positive divisor the narrower
// width holds unsigned; a sign-extended one, in a signed division, by a
// divisor it holds signed (not -1 for a quotient: the most negative value
// would overflow it).
bool s_narrower(const s_division &d, const s_widening &w, uint32_t k, s_division *narrow) {
    *narrow = s_division{w.from, w.is_signed, d.remainder};
    int64_t divisor = d.is_signed ? s_signed(k, d.bytes) : int64_t(k);
    if (!w.is_signed)
        return divisor >= 1 && divisor <= int64_t(s_mask(w.from));
    int64_t most = int64_t(s_mask(w.from) >> 1);
    return d.is_signed && divisor >= -most - 1 && divisor <= most && (d.remainder || divisor != -1);
}

pcodell_t *s_narrowed_division(pcodell_t *node) {
    s_division d, narrow;
    uint32_t k;
    if (!s_division_of(node->opcode, I_MUL8S, &d) || !s_divisor(node, d.bytes, &k))
        return node;
    pcodell_t *widened = node->left;
    const s_widening *w = s_widening_of(widened);
    if (!w || w->to != d.bytes || !s_narrower(d, *w, k, &narrow))
        return node;
    pcodell_t *dividend = widened->left;
    int kind = 2 * (narrow.bytes - 1) + (narrow.is_signed ? 0 : 1);
    pcodell_t *divisor = ll_constant(kind, int32_t(k & s_mask(narrow.bytes)), node->right->line,
                                     node->right->file);
    divisor->type = ll_get_constant_type(kind);
    pcodell_t *division = pcodell_create(s_division_opcode(narrow), dividend, divisor, node->line, node->file);
    division->type = ll_get_constant_type(kind);
    widened->left = division;
    widened->type = node->type;
    return widened;
}

// A narrowing back to the width of a division just widened: the division.
pcodell_t *s_unwidened(pcodell_t *node) {
    static const struct {
        int opcode, from, to;
    } narrowings[] = {{I_C16TO8, 2, 1}, {I_C24TO8, 3, 1}, {I_C32TO8, 4, 1},
                      {I_C24TO16, 3, 2}, {I_C32TO16, 4, 2}, {I_C32TO24, 4, 3}};
    for (const auto &n : narrowings) {
        if (node->opcode != n.opcode)
            continue;
        const s_widening *w = s_widening_of(node->left);
        s_division d;
        pcodell_t *inner = w ? node->left->left : nullptr;
        if (!w || w->to != n.from || w->from != n.to || !s_division_of(inner->opcode, I_MUL8S, &d))
            return node;
        inner->type = node->type;
        return inner;
    }
    return node;
}

pcodell_t *s_rewrite(pcodell_t *node) {
    stack_check();
    if (!node)
        return node;
    node->left = s_rewrite(node->left);
    node->right = s_rewrite(node->right);
    node = s_plain_assignment(node);
    node = s_narrowed_division(node);
    return s_unwidened(node);
}

}  // namespace

void trn_divide_by_constants(stmt *list) {
    for (stmt *st = list; st; st = st->next) st->tree = s_rewrite(st->tree);
}
