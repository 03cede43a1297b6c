// The translation layer's type vocabulary: the predefined basic types with
// their sizes, and the options that shape plain char and integer promotion.
#pragma once

#include "options/options.h"

struct type_node;
struct symbol;

extern type_node *long_double_type;
extern type_node *double_type;
extern type_node *float_type;
extern type_node *long_int_type;
extern type_node *short_long_int_type;
extern type_node *short_int_type;
extern type_node *int_type;
extern type_node *char_type;  // RAM, far once VoidSym has been made
extern type_node *unsigned_char_type;
extern type_node *void_type;
extern type_node *default_function_type;  // functions called without a declaration
extern type_node *void_function_type;

extern int LongDoubleSize;
extern int DoubleSize;
extern int FloatSize;
extern int LongIntSize;
extern int ShortLongIntSize;
extern int ShortIntSize;
extern int IntSize;
extern int CharSize;
extern int UCharSize;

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
