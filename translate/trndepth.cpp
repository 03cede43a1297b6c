// The depth of each statement's tree, measured before the tree-level passes.
// Those passes and constant propagation recurse over the nesting of a tree; a
// chain of operators of one precedence (a sum, a comma) nests one level per
// operand however the parser held it. Code generation refuses a tree deeper
// than its attribute stack (1518); a tree deeper than eight times that the
// translator refuses first, with the same message, so that no recursive walk
// ever takes a deeper one. A tree between the two goes on: the passes may
// fold it (`c + c + ...` of a constant local) into one code generation
// holds.
#include "translate/trndepth.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "ir/pcodell.h"
#include "support/cerror.h"

namespace {

// The deepest tree the passes take.
constexpr int s_pass_depth_limit = 8 * sATTRIBSTACKSIZE;

// Whether a tree was too deep, and the place of its first node past the
// limit, where the message goes.
bool s_too_deep = false;
long s_line = 0;
const char *s_file = nullptr;

// The first node below the limit's depth in the tree, or null; pending is
// the walk's stack, kept from one statement to the next.
const pcodell_t *s_node_past_limit(const pcodell_t *tree, std::vector<std::pair<const pcodell_t *, int>> &pending) {
    pending.clear();
    if (tree) pending.emplace_back(tree, 1);
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > s_pass_depth_limit) return node;
        if (node->right) pending.emplace_back(node->right, depth + 1);
        if (node->left) pending.emplace_back(node->left, depth + 1);
    }
    return nullptr;
}

}  // namespace

bool trn_holds_too_deep_tree(const stmt *list) {
    bool found = false;
    std::vector<std::pair<const pcodell_t *, int>> pending;
    for (const stmt *st = list; st; st = st->next) {
        const pcodell_t *node = s_node_past_limit(st->tree, pending);
        if (!node) continue;
        found = true;
        if (!s_too_deep) {
            s_too_deep = true;
            s_line = node->line;
            s_file = node->file;
        }
    }
    return found;
}

void trn_post_too_deep(void) {
    if (!s_too_deep || get_error_count() != 0) return;
    yylineno = s_line;
    if (s_file) snprintf(yyfilename, sizeof yyfilename, "%s", s_file);
    post_error(1518, sATTRIBSTACKSIZE);
}
