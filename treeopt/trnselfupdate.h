// A statement that stores into a variable a value computed from that same
// variable, `x = (x << 1) ^ k;` or `s = s + a[i];`, becomes the compound
// assignments it is made of, `x <<= 1, x ^= k` and `s += a[i]`, which the
// code generator does in place. Each step keeps the low bits that the
// one expression kept: the operators allowed (+ - & | ^ << >>) work at the
// variable's own width all along, and the other operands neither read the
// variable nor change anything.
#pragma once

struct stmt;

// Rewrites such statements of a function's list while optimising, those
// in the branches of conditional statements too.
void trn_rewrite_self_updates(stmt *list);
