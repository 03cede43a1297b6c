#include "treeopt/trnframeorder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "frontend/const.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "options/options.h"
#include "support/keyedtable.h"
#include "translate/trn18.h"
#include "translate/trnstmt.h"

// When the order is the pass's to choose. The offsets the frame gave the
// locals, in declaration order, are a fact that code may rest on beside
// the compiler's own; what the function holds says whether anything does.
// The pass reorders a frame only where every part of the function says the
// order is free.
namespace {
enum class s_part {
    statements,       // C statements, which reach each local by its symbol
    inline_assembly,  // an _asm block, even an empty one: it may reach a
                      // local through FSR2 at its declared offset
};

struct s_order_rule {
    s_part part;
    bool order_free;
};

constexpr s_order_rule s_order_rules[] = {
    {s_part::statements, true},
    {s_part::inline_assembly, false},
};

static_assert(keyed_table_in_order(s_order_rules, &s_order_rule::part, s_part::inline_assembly),
              "one rule per part, in the parts' order");

constexpr bool s_order_free(s_part part) { return keyed_row(s_order_rules, part).order_free; }
}  // namespace

// Whether every part of the function leaves its frame's order free.
static bool s_order_free_in(const symbol *function, const stmt *list) {
    return s_order_free(s_part::statements) &&
           (!trnHoldsInlineAssembly(function, list) || s_order_free(s_part::inline_assembly));
}

// The function's automatic locals in the order the frame gave them offsets.
static std::vector<symbol *> s_locals;

void trnNoteFrameLocal(symbol *local) { s_locals.push_back(local); }

// A use at loop depth d weighs 8^d, deep nests capped at 8^4.
static uint64_t s_depth_weight(int depth) { return uint64_t(1) << (3 * std::min(depth, 4)); }

static bool s_is_aggregate(const symbol *local) {
    const type_node *type = local->data.var.type;
    return type && (type->type == ARRAY_TYPE || type->type == SUE_TYPE);
}

// The local and the constant byte offset in it that an address names (the
// local's own address plus constant sums and member offsets), or null.
static const symbol *s_reached_byte(const pcodell_t *address, int32_t *at) {
    int32_t offset = 0;
    for (;;) {
        if (address->opcode == I_IDSTK) {
            *at = offset;
            return address->data.expr.var.sym;
        }
        if (address->opcode == I_cop16 && address->data.expr.cop == B_ADD) {
            const pcodell_t *k = address->right, *rest = address->left;
            if (k->opcode != I_CNST8 && k->opcode != I_CNST16) std::swap(k, rest);
            if (k->opcode != I_CNST8 && k->opcode != I_CNST16) return nullptr;
            offset += get_signed_constant_value(k->data.expr.cnst.value);
            address = rest;
        } else if (isPcodellMemberAccess(address) && address->left && isPcodellIndirection(address->left)) {
            offset += address->data.expr.member.offset;
            address = address->left->left;
        } else {
            return nullptr;
        }
        if (!address) return nullptr;
    }
}

// What taking frame byte 0 gains each local: a scalar gains by every use, twice
// for two or more bytes; an array or structure only by the accesses whose
// first byte is its byte 0 (an access through a computed address does not
// count), twice for an access of two or more bytes, and by each use of its
// bare address.
static void s_gain(std::unordered_map<const symbol *, uint64_t> &gains, const symbol *local, uint64_t amount) {
    auto found = gains.find(local);
    if (found != gains.end()) found->second += amount;
}

static bool s_is_aggregate_local(const pcodell_t *n) {
    return n && n->opcode == I_IDSTK && n->data.expr.var.sym && s_is_aggregate(n->data.expr.var.sym);
}

static void s_count_uses(const pcodell_t *tree, uint64_t weight, std::unordered_map<const symbol *, uint64_t> &gains,
                         std::unordered_set<const pcodell_t *> &whole_values) {
    whole_values.clear();
    pcodell_any_node(tree, [&](const pcodell_t *n) {
        if (n->opcode == I_IDSTK) {
            const symbol *local = n->data.expr.var.sym;
            if (local && !s_is_aggregate(local))
                s_gain(gains, local, weight * uint64_t(std::clamp<int32_t>(ll_sizeof_type(local->data.var.type), 1, 2)));
            return false;
        }
        if ((isPcodellMemberAccess(n) || isPcodellBitfield(n)) && n->left) {
            // The structure a member is taken from is no access of its own.
            whole_values.insert(n->left);
        } else if (isPcodellIndirection(n)) {
            int32_t at = 0;
            const symbol *local = n->left && !whole_values.count(n) ? s_reached_byte(n->left, &at) : nullptr;
            if (local && at == 0 && s_is_aggregate(local))
                s_gain(gains, local, weight * uint64_t(std::clamp<int32_t>(n->data.size, 1, 2)));
            return false;
        }
        // The bare address of an array or structure (an argument, a pointer's
        // value) is FSR2 itself at byte 0, an ADDLW less; under a sum it is
        // an element's.
        if (n->opcode != I_cop16)
            for (const pcodell_t *kid : {n->left, n->right})
                if (s_is_aggregate_local(kid)) s_gain(gains, kid->data.expr.var.sym, weight);
        return false;
    });
}

void trnOrderFrame(const symbol *function, const stmt *list) {
    std::vector<symbol *> locals;
    locals.swap(s_locals);
    if (!global_optimize_flag || locals.size() < 2) return;
    if (!s_order_free_in(function, list)) return;
    // Loops are the spans from a label to a later jump back to it; a
    // statement's depth is the number of spans around it.
    std::vector<const stmt *> all;
    std::unordered_map<const symbol *, size_t> label_at;
    for (const stmt *st = list; st; st = st->next) {
        if (st->tree && st->tree->opcode == I_LABEL) label_at.emplace(st->tree->data.label, all.size());
        all.push_back(st);
    }
    std::vector<int> depth_change(all.size() + 1, 0);
    for (size_t i = 0; i < all.size(); ++i) {
        for (const symbol *label : trnJumpTargets(all[i]->tree)) {
            auto target = label_at.find(label);
            if (target != label_at.end() && target->second <= i) {
                depth_change[target->second] += 1;
                depth_change[i + 1] -= 1;
            }
        }
    }
    std::unordered_map<const symbol *, uint64_t> gains;
    for (const symbol *local : locals) gains.emplace(local, 0);
    std::unordered_set<const pcodell_t *> whole_values;
    int depth = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        depth += depth_change[i];
        s_count_uses(all[i]->tree, s_depth_weight(depth), gains, whole_values);
    }
    // The first declared on a tie.
    symbol *first = nullptr;
    uint64_t best = 0;
    for (symbol *local : locals) {
        const uint64_t gain = gains[local];
        if (gain > best) {
            best = gain;
            first = local;
        }
    }
    if (!first || first->data.var.offset == 0) return;
    int32_t offset = ll_sizeof_type(first->data.var.type);
    const int32_t old_first = first->data.var.offset;
    first->data.var.offset = 0;
    for (symbol *local : locals) {
        if (local == first) continue;
        // The locals before the moved one shift up past it; those after it stay.
        if (local->data.var.offset < old_first) local->data.var.offset += offset;
    }
}
