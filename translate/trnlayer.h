// The translation layer's type vocabulary: the making of the predefined basic
// types (frontend/basetypes.h) and the usual conversions of C operands.
#pragma once

#include "frontend/basetypes.h"
#include "options/options.h"

struct type_node;
struct symbol;

// Stands in for an undefined identifier; its type is char_type itself.
extern symbol *VoidSym;


// Makes the predefined types, their sizes and VoidSym; once per unit.
void trnInitialize(void);

struct pcodell_t;

// Integer promotion: a char operand becomes int; the option decides whether
// trn_integer_promotion applies it, s_do_integer_promotion always does.
pcodell_t *trn_integer_promotion(pcodell_t *node);
pcodell_t *s_do_integer_promotion(pcodell_t *node);
// Converts two arithmetic operands to their common type, in place.
void trnUsualArithmeticConversions(pcodell_t **left, pcodell_t **right);
// An operand used for its value: decays arrays and functions, promotes
// integers, and records the type it had before.
pcodell_t *trnLvalueToRvalue(pcodell_t *node, int line, const char *file);
// The array decay reports 1101 for an array that is not an object, except
// within the operand of sizeof, which the grammar brackets with these.
pcodell_t *sConvertArrayToRvalue(pcodell_t *node, int line, const char *file);
void trn_enter_sizeof_operand(void);
void trn_leave_sizeof_operand(void);
pcodell_t *sConvertFunctionToRvalue(pcodell_t *node, int line, const char *file);
// A new signed integer type of size bytes: the type of pointer differences.
type_node *sGetPtrdiff_t(int size);
