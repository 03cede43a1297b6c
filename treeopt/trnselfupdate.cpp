#include "treeopt/trnselfupdate.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "options/options.h"
#include "support/stackguard.h"
#include "translate/trn18.h"
#include "treeopt/trnconstprop.h"

namespace {

// The variable a plain indirection of a named variable reads or writes.
const symbol *s_named(const pcodell_t *n) {
    if (!n || !isPcodellIndirection(n) || !n->left) return nullptr;
    const int op = n->left->opcode;
    return op == I_IDSTK || op == I_IDRAM8 || op == I_IDRAM16 ? n->left->data.expr.var.sym : nullptr;
}

bool s_volatile(const pcodell_t *n) { return n->type && (n->type->qualifiers & TQ_VOLATILE); }

// The compound operator of a binary operator of width (1..4) bytes, or 0
// for one whose low bits do not follow from its operands' low bits alone
// at that width or that has no compound form here.
int s_compound_of(const pcodell_t *n, int width) {
    const int w = width - 1;
    if (n->opcode == I_cop8 + w) return I_cop8A + w;
    if (n->opcode == I_SUB8 + 7 * w) return I_SUB8A + 7 * w;
    if (n->opcode == I_SHL8 + w) return I_SHL8A + w;
    if (n->opcode == I_SHR8 + w) return I_SHR8A + w;
    return 0;
}

bool s_commutative(const pcodell_t *n, int width) { return n->opcode == I_cop8 + width - 1; }

// Whether evaluating the node itself, without its operands, reads nothing
// of sym and changes nothing: no call, store, step or jump, and no read
// through a pointer unless sym is a local no pointer can reach.
bool s_node_pure_without(const pcodell_t *n, const symbol *sym, bool unreachable_by_pointers) {
    const int op = n->opcode;
    if ((pcodell_get_opcode_flags(op) & LL_LVALUE_LEFT) || (op >= I_CALL && op <= I_CALLX) ||
        (op >= I_COND && op <= I_CONDSEP) || op == I_LEFT || op == I_RIGHT || op == I_LABEL || op == I_ASM)
        return false;
    if ((op == I_IDSTK || op == I_IDRAM8 || op == I_IDRAM16) && n->data.expr.var.sym == sym) return false;
    if (isPcodellIndirection(n) && !s_named(n) && !unreachable_by_pointers) return false;
    return true;
}

// Whether evaluating the tree n reads nothing of sym and changes nothing.
bool s_pure_without(const pcodell_t *n, const symbol *sym, bool unreachable_by_pointers) {
    std::vector<const pcodell_t *> pending;
    if (n) pending.push_back(n);
    while (!pending.empty()) {
        const pcodell_t *node = pending.back();
        pending.pop_back();
        if (!s_node_pure_without(node, sym, unreachable_by_pointers)) return false;
        if (node->right) pending.push_back(node->right);
        if (node->left) pending.push_back(node->left);
    }
    return true;
}

struct s_update {
    const pcodell_t *target;               // the store's left side
    const symbol *sym;
    int width;
    bool unreachable_by_pointers;
    std::vector<pcodell_t *> steps;  // the chain's operators, innermost first
};

// Whether value is the variable's own read under a chain of operators
// that each take the chain as their left operand (after swapping the
// operands of a commutative one); collects the chain. The chain is the
// value's left spine, walked from its bottom up once: the purity of each
// level's left operand is that of the level below, known by then.
bool s_chain(pcodell_t *value, s_update &u) {
    stack_check();
    std::vector<pcodell_t *> spine;
    pcodell_t *bottom = value;
    while (bottom && !isPcodellIndirection(bottom) && s_compound_of(bottom, u.width)) {
        spine.push_back(bottom);
        bottom = bottom->left;
    }
    const size_t collected = u.steps.size();
    bool chained = bottom && isPcodellIndirection(bottom) && s_named(bottom) == u.sym &&
                   bottom->opcode == u.target->opcode && !s_volatile(bottom);
    bool below_pure = s_pure_without(bottom, u.sym, u.unreachable_by_pointers);
    for (size_t i = spine.size(); i-- > 0;) {
        pcodell_t *level = spine[i];
        const bool left_pure = below_pure;
        bool right_pure = s_pure_without(level->right, u.sym, u.unreachable_by_pointers);
        below_pure = left_pure && right_pure && s_node_pure_without(level, u.sym, u.unreachable_by_pointers);
        if (!chained && s_commutative(level, u.width) && left_pure) {
            u.steps.resize(collected);
            chained = s_chain(level->right, u);
            if (chained) {
                std::swap(level->left, level->right);
                right_pure = left_pure;
            }
        }
        if (!chained || !right_pure) {
            u.steps.resize(collected);
            chained = false;
            continue;
        }
        u.steps.push_back(level);
    }
    return chained;
}

// korvash-traditional reaches a frame byte only through W, so a step on
// one whose operand is computed goes through a temporary and back; a chain
// of several such steps costs more than the one expression does.
bool s_costs_more_in_steps(const pcodell_t *target, const s_update &u) {
#if KORVASH_EXTENDED_MODE
    (void)target, (void)u;
    return false;
#else
    return target->left->opcode == I_IDSTK && u.steps.size() > 1 &&
           std::any_of(u.steps.begin(), u.steps.end(),
                       [](const pcodell_t *op) { return !is_pcodell_constant(op->right); });
#endif
}

pcodell_t *s_rewrite(pcodell_t *tree, const std::unordered_map<const symbol *, int> &followed);

// The steps of a store, innermost first, joined by commas.
pcodell_t *s_steps(pcodell_t *store, s_update &u) {
    pcodell_t *joined = nullptr;
    for (pcodell_t *op : u.steps) {
        pcodell_t *step = pcodell_create(s_compound_of(op, u.width), pcodell_copy(store->left), op->right,
                                         op->line, op->file);
        step->data.expr.cop = op->data.expr.cop;
        step->type = store->left->type;
        joined = joined ? pcodell_create(I_RIGHT, joined, step, op->line, op->file) : step;
        if (joined != step) joined->type = step->type;
    }
    return joined;
}

pcodell_t *s_rewrite(pcodell_t *tree, const std::unordered_map<const symbol *, int> &followed) {
    stack_check();
    if (!tree) return tree;
    if (tree->opcode >= I_COND && tree->opcode <= I_CONDX) {
        // The branches of a conditional statement are statements too.
        pcodell_t *joined = tree->right;
        if (joined && joined->opcode == I_LEFT && joined->left && joined->left->opcode == I_CONDSEP) {
            pcodell_t *separator = joined->left;
            separator->left = s_rewrite(separator->left, followed);
            if (separator->right && separator->right->opcode == I_RIGHT)
                separator->right->right = s_rewrite(separator->right->right, followed);
        }
        return tree;
    }
    if (tree->opcode < I_MOV8 || tree->opcode > I_MOV32) return tree;
    s_update u{tree->left, s_named(tree->left), tree->opcode - I_MOV8 + 1, false, {}};
    if (!u.sym || s_volatile(tree->left)) return tree;
    u.unreachable_by_pointers = followed.count(u.sym) != 0;
    // x = x; stays as it is.
    if (!s_chain(tree->right, u) || u.steps.empty()) return tree;
    if (s_costs_more_in_steps(tree->left, u)) return tree;
    return s_steps(tree, u);
}

}  // namespace

void trn_rewrite_self_updates(stmt *list) {
    if (!global_optimize_flag || !list) return;
    const std::unordered_map<const symbol *, int> followed = trnFollowedLocals(list);
    for (stmt *st = list; st; st = st->next) st->tree = s_rewrite(st->tree, followed);
}
