// Translators of identifiers, constants and the unary and postfix operators:
// indexing, address-of, indirection, members, casts, sizeof, unary plus and
// minus, bitwise not, increments and decrements, the comma operator and the
// lvalue check. Each takes its operand trees first and the position last and
// returns the translated tree typed with its C type.
#pragma once

#include "frontend/const.h"

struct pcodell_t;
struct symbol;
struct type_node;

// lookup: always 1 (ordinary identifiers). implicit: 1 for a name that is
// called, which declares an unknown name as a function returning int.
pcodell_t *trnIdent(const char *name, int lookup, int implicit, int line, const char *file);
pcodell_t *trnConstant(const_value value, int line, const char *file);
pcodell_t *trnIndex(pcodell_t *array, pcodell_t *index, int line, const char *file);
pcodell_t *trnReference(pcodell_t *operand, int line, const char *file);
pcodell_t *trnIndir(pcodell_t *pointer, int line, const char *file);
// dot: non-zero for ".", zero for "->".
pcodell_t *trnMemberAccess(pcodell_t *operand, const char *member, int dot, int line,
                           const char *file);
pcodell_t *trnCast(pcodell_t *operand, const type_node *target, int line, const char *file);
pcodell_t *trnSizeofExpression(pcodell_t *operand, int line, const char *file);
// The unsigned int constant of a size in bytes (sizeof's result).
pcodell_t *trn_size_constant(int size, int line, const char *file);
pcodell_t *trnUnaryPlus(pcodell_t *operand);
pcodell_t *trnUnaryMinus(pcodell_t *operand, int line, const char *file);
pcodell_t *trnBitwiseNot(pcodell_t *operand, int line, const char *file);
pcodell_t *trnPreIncrement(pcodell_t *operand, int line, const char *file);
pcodell_t *trnPreDecrement(pcodell_t *operand, int line, const char *file);
pcodell_t *trnPostIncrement(pcodell_t *operand, int line, const char *file);
pcodell_t *trnPostDecrement(pcodell_t *operand, int line, const char *file);
pcodell_t *trnCommaExpression(pcodell_t *left, pcodell_t *right, int line, const char *file);
// t = value with t a new local of value's type, which has the value's
// members in data memory, and t in *local; the value itself, and *local
// null, outside a function body.
pcodell_t *trn_stored_in_temporary(pcodell_t *value, symbol **local, int line,
                                   const char *file);
// A structure or union value of more than four bytes as a whole operand (of
// an assignment, an argument, a return): a comma whose value is a call's
// result or a conditional, which the selector takes only as an object, has
// that value placed in a new local, (x, t = v, t); so has each such operand
// of a conditional. Any other value is returned as it is.
pcodell_t *trn_whole_struct_value(pcodell_t *value, int line, const char *file);
// A value that is not used (an expression statement, a comma's left
// operand, a cast to void): a read of a volatile object in data memory
// becomes a read of each of its bytes; a structure or union conditional of
// more than four bytes, or a comma whose value is one, has the
// conditional's value stored in a new local, which the selector takes as a
// statement. Any other value is returned as it is.
pcodell_t *trn_discarded_value(pcodell_t *value, int line, const char *file);
// 1 for an assignable lvalue, else message 1101 and 0.
int trnConfirmLval(pcodell_t *operand);
