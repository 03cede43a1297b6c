// Low-level tree builders: where C types become operator names. Each builder
// looks at the sizes, signedness and memory of its operands' types, picks the
// one I_ operator that encodes them, and folds operations on two constants at
// the target's widths. Builders end with the source position (line, file)
// unless noted, and leave the node's type to the caller unless noted.
#pragma once
#include <cstdint>
#include <functional>

#include "frontend/const.h"
#include "ir/pcodell.h"
// The builders' users reach ll_sizeof_type through this header.
#include "translate/trnsize.h"

struct type_node;
struct symbol;
struct member_record;
struct switch_record;
struct hinst;
struct initial_data;

// Bytes of a saved frame pointer: 1, or 2 with a stack spanning banks.
int ll_get_frame_pointer_size(void);

// Constants.
pcodell_t *ll_constant(int kind, int32_t value, int line, const char *file);
type_node *ll_get_constant_type(int kind);
const_value ll_get_constant_value(const pcodell_t *node);
pcodell_t *ll_new_unsigned_const(uint32_t value, int line, const char *file);
pcodell_t *ll_new_signed_const(int32_t value, int line, const char *file);
pcodell_t *ll_new_float_const(uint32_t bits, int line, const char *file);

// Statements and structure.
pcodell_t *ll_nop_statement(int line, const char *file);
pcodell_t *ll_label(symbol *label, int line, const char *file);
pcodell_t *ll_jump_statement(symbol *label, int line, const char *file);
pcodell_t *ll_if_statement(pcodell_t *condition, symbol *label, int line, const char *file);
pcodell_t *ll_switch_statement(pcodell_t *control, switch_record *record, int line,
                               const char *file);
#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// korvash-traditional's return node records no parameter-frame size.
pcodell_t *ll_return_statement(pcodell_t *value, symbol *return_label, int line, const char *file);
#else
pcodell_t *ll_return_statement(pcodell_t *value, int param_bytes, symbol *return_label, int line,
                               const char *file);
#endif
pcodell_t *ll_function_begin(symbol *function, int param_bytes, int local_bytes, int line,
                             const char *file);
pcodell_t *ll_function_end(symbol *function, int param_bytes, int local_bytes, int line,
                           const char *file);
// The position is the first item's own.
pcodell_t *ll_assembly(hinst *first);
// words: the ten words of a pragma record.
pcodell_t *ll_pragma(const intptr_t *words, int line, const char *file);
pcodell_t *ll_right(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_left(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_conditional(pcodell_t *condition, pcodell_t *first, pcodell_t *second,
                          symbol *false_label, symbol *end_label, int line, const char *file);
// Replaces the two operands of a conditional built by ll_conditional, first
// then second, by what `replace` makes of each (values of one type), and
// gives the conditional the width of the new operands.
void ll_conditional_replace_operands(pcodell_t *conditional,
                                     const std::function<pcodell_t *(pcodell_t *)> &replace);
initial_data *ll_initialize_string_literal(symbol *literal);

// Expressions.
pcodell_t *ll_ident(symbol *sym, int line, const char *file);
// No position: the node takes the pointer's.
pcodell_t *ll_indir(pcodell_t *pointer, int size, int location, int range);
pcodell_t *ll_reference(pcodell_t *expression, int location, int range);
pcodell_t *ll_member_access(pcodell_t *value, const member_record *member, int line,
                            const char *file);
pcodell_t *ll_call(pcodell_t *function, pcodell_t *first_arg, int line, const char *file);
pcodell_t *ll_arg(pcodell_t *argument, int no_argument, int line, const char *file);
pcodell_t *ll_assign(pcodell_t *lvalue, pcodell_t *value, int size, int line, const char *file);
symbol *ll_get_function_sym(const pcodell_t *node);

pcodell_t *ll_add(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_sub(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_mul(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_div(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_mod(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_bitwise_and(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_bitwise_or(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_bitwise_xor(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_bitwise_not(pcodell_t *operand, int line, const char *file);
pcodell_t *ll_shift_left(pcodell_t *value, pcodell_t *count, int line, const char *file);
pcodell_t *ll_shift_right(pcodell_t *value, pcodell_t *count, int line, const char *file);
pcodell_t *ll_less_than(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_greater_than(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_equal(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *ll_test(pcodell_t *operand, int line, const char *file);
pcodell_t *ll_logical_not(pcodell_t *operand, int line, const char *file);
pcodell_t *ll_logical_or(pcodell_t *left, pcodell_t *right, symbol *label, int line,
                         const char *file);
pcodell_t *ll_logical_and(pcodell_t *left, pcodell_t *right, symbol *label, int line,
                          const char *file);

pcodell_t *ll_pre_increment(pcodell_t *lvalue, int step, int line, const char *file);
pcodell_t *ll_pre_decrement(pcodell_t *lvalue, int step, int line, const char *file);
pcodell_t *ll_post_increment(pcodell_t *lvalue, int step, int line, const char *file);
pcodell_t *ll_post_decrement(pcodell_t *lvalue, int step, int line, const char *file);

pcodell_t *ll_add_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file);
pcodell_t *ll_sub_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file);
pcodell_t *ll_mul_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file);
pcodell_t *ll_div_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file);
pcodell_t *ll_mod_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file);
pcodell_t *ll_shift_left_assign(pcodell_t *lvalue, pcodell_t *count, int line, const char *file);
pcodell_t *ll_shift_right_assign(pcodell_t *lvalue, pcodell_t *count, int line,
                                 const char *file);
pcodell_t *ll_and_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file);
pcodell_t *ll_or_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file);
pcodell_t *ll_xor_assign(pcodell_t *lvalue, pcodell_t *value, int line, const char *file);

// Converts expression to target; a type passed here is copied, never kept.
pcodell_t *ll_cast(pcodell_t *expression, const type_node *target, int line, const char *file);
