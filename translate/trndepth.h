// The nesting of each statement's tree against code generation's limit,
// measured once before any recursive walk of the translator reaches it.
#pragma once

struct stmt;

// Whether a tree of the list nests deeper than the passes take (eight times
// what code generation's attribute stack holds), walked without recursion.
// The unit's first such tree is kept for trn_post_too_deep; the recursive
// tree-level passes leave the function that holds one alone.
bool trn_holds_too_deep_tree(const stmt *list);

// At the end of the unit's translation: posts 1518 for the first tree too
// deep, where code generation would have, when no other error stopped the
// compilation before code generation.
void trn_post_too_deep(void);
