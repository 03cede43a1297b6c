// Translators of the two-operand arithmetic, bitwise and shift operators.
// Operands arrive converted to rvalues; on a wrong operand the left operand
// is returned after the message.
#pragma once

struct pcodell_t;

// scale: 0 adds an integer to a pointer without multiplying it by the
// element size (constant expressions), 1 otherwise.
pcodell_t *trnAdd(pcodell_t *left, pcodell_t *right, int scale, int line, const char *file);
pcodell_t *trnSub(pcodell_t *left, pcodell_t *right, int line, const char *file);
// -value, of its type (promoted by the caller).
pcodell_t *trnNegate(pcodell_t *value, int line, const char *file);
pcodell_t *trnMul(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnDiv(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnMod(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnShiftLeft(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnShiftRight(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnBitwiseAnd(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnBitwiseOr(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnBitwiseXor(pcodell_t *left, pcodell_t *right, int line, const char *file);
