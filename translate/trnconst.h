// Constant expressions of declarations (array sizes, bit-field widths,
// enumerator values): the high-level subtree is translated directly by the
// expression translators, whose folding yields the constant.
#pragma once

struct pcodehl;
struct pcodell_t;

// Always a constant node: the folded expression, or after message 1219 the
// signed char constant 1.
pcodell_t *s_constant_expression(const pcodehl *node);
// The translated tree of the subtree (null for null); not necessarily a
// constant.
pcodell_t *s_build_constant_expression(const pcodehl *node);
