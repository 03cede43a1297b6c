// A narrowing conversion of + - * & | ^ ~, and of << by a constant, keeps
// only low bytes, and those bytes follow from the operands' low bytes
// alone: `(unsigned char)(x & 1)` of a long x is `(unsigned char)x & 1`,
// one byte of work in place of four, and a 32-bit product narrowed to 16
// bits is a 16-bit product. The conversion moves down to the operands,
// through conversions that only widen or narrow, while optimising.
#pragma once

struct pcodell_t;
struct type_node;

// e narrowed to the integer type target, or nullptr where e is not such
// an operation (or reads a volatile object, which is read whole).
pcodell_t *trn_narrowed(pcodell_t *e, const type_node *target, int line, const char *file);
