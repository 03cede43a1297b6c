// A conditional value stored into a variable, `x = c ? a : b;` as a
// statement, is computed into a temporary and then copied. As
// `c ? (x = a) : (x = b);` each branch stores straight into x, and a branch
// that computes from x itself (x << 1, x ^ k) may do it in place.
#pragma once

struct stmt;

// Rewrites such statements of a function's list while optimising.
void trn_split_conditional_stores(stmt *list);
