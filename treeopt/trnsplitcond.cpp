#include "treeopt/trnsplitcond.h"

#include "ir/pcodell.h"
#include "options/options.h"
#include "support/stackguard.h"
#include "translate/trn18.h"

// A named variable read or written whole: copying its tree repeats no side
// effect, and a store to it leaves the branch values' operands alone until
// the branch's own value is complete, as the copy did.
static bool s_plain_variable(const pcodell_t *target) {
    if (!target || !isPcodellIndirection(target) || !target->left) return false;
    const int op = target->left->opcode;
    return op == I_IDSTK || op == I_IDRAM8 || op == I_IDRAM16;
}

// The store of a conditional as a conditional of stores, its second branch
// split again where it is a conditional itself.
static pcodell_t *s_split(pcodell_t *store) {
    stack_check();
    if (!store || store->opcode < I_MOV8 || store->opcode > I_MOV32) return store;
    pcodell_t *conditional = store->right;
    if (!conditional || conditional->opcode != I_COND8 + (store->opcode - I_MOV8) ||
        !s_plain_variable(store->left))
        return store;
    pcodell_t *joined = conditional->right;
    if (!joined || joined->opcode != I_LEFT || !joined->left || joined->left->opcode != I_CONDSEP) return store;
    pcodell_t *separator = joined->left;
    pcodell_t *second_branch = separator->right;
    if (!second_branch || second_branch->opcode != I_RIGHT) return store;
    store->right = nullptr;
    pcodell_t *second_store = pcodell_copy(store);
    second_store->right = second_branch->right;
    store->right = separator->left;
    separator->left = s_split(store);
    second_branch->right = s_split(second_store);
    conditional->opcode = I_COND;
    return conditional;
}

void trn_split_conditional_stores(stmt *list) {
    if (!global_optimize_flag) return;
    for (stmt *st = list; st; st = st->next) st->tree = s_split(st->tree);
}
