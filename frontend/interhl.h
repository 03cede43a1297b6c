// Builders of the high-level tree, one per C construct, called by the
// grammar's actions; the typedef scopes that steer the lexer; the constant
// operands of in-line assembly; freeing the tree after translation.
// Every builder stamps the position (line, file) given last on what it makes.
#pragma once
#include <cstdint>

#include "frontend/const.h"

struct pcodehl;
struct typehl;
struct typenodehl;
struct hinst_operand;

// A name declared by typedef in one typedef scope. An overridden entry
// records that the name was redeclared as an ordinary identifier there.
struct typedef_entry {
    char *name;  // first: the key of the scope's table
    int32_t overridden;
    typehl *type;  // null once overridden
};

void enter_typedef_scope(void);
void exit_typedef_scope(void);
// The innermost entry of the name, or null when it is no typedef name there.
typedef_entry *lookup_typedef(const char *name);
// The name becomes an ordinary identifier in the current typedef scope.
void override_typedef(const char *name);

// Expressions.
pcodehl *identifier(char *name, int line, const char *file);
pcodehl *constant_primary_expression(const_value constant, int line, const char *file);
pcodehl *string_literal_expression(char *bytes, int length, int line, const char *file);
pcodehl *index_expression(pcodehl *array, pcodehl *index, int line, const char *file);
pcodehl *call_expression(pcodehl *callee, pcodehl *arguments, int line, const char *file);
// Appends argument to a call's list; *last is the list's last H_ARG, which
// the call keeps so that each argument joins in constant time.
pcodehl *argument_expression(pcodehl *list, pcodehl **last, pcodehl *argument, int line,
                             const char *file);
pcodehl *pre_increment_expression(pcodehl *operand, int line, const char *file);
pcodehl *post_increment_expression(pcodehl *operand, int line, const char *file);
pcodehl *pre_decrement_expression(pcodehl *operand, int line, const char *file);
pcodehl *post_decrement_expression(pcodehl *operand, int line, const char *file);
pcodehl *member_access_expression(pcodehl *operand, char *name, int dot_form, int line,
                                  const char *file);
pcodehl *unary_expression(int op, pcodehl *operand, int line, const char *file);
pcodehl *sizeof_expression_expression(pcodehl *expression, int line, const char *file);
pcodehl *sizeof_type_expression(typehl *type, int line, const char *file);
pcodehl *explicit_cast_expression(typehl *type, pcodehl *operand, int line, const char *file);
pcodehl *multiplicative_expression(int op, pcodehl *left, pcodehl *right, int line,
                                   const char *file);
pcodehl *additive_expression(int op, pcodehl *left, pcodehl *right, int line, const char *file);
pcodehl *shift_expression(int op, pcodehl *left, pcodehl *right, int line, const char *file);
pcodehl *comparison_expression(int op, pcodehl *left, pcodehl *right, int line, const char *file);
pcodehl *binary_bitwise_expression(int op, pcodehl *left, pcodehl *right, int line,
                                   const char *file);
pcodehl *logical_expression(int op, pcodehl *left, pcodehl *right, int line, const char *file);
pcodehl *conditional_expression(pcodehl *condition, pcodehl *then_value, pcodehl *else_value,
                                int line, const char *file);
pcodehl *assignment_expression(int op, pcodehl *target, pcodehl *value, int line,
                               const char *file);
pcodehl *comma_expression(pcodehl *left, pcodehl *right, int line, const char *file);
pcodehl *constant_expression(pcodehl *expression, int line, const char *file);

// Statements.
pcodehl *label_statement(pcodehl *statement, char *name, int line, const char *file);
pcodehl *case_label_statement(pcodehl *statement, pcodehl *value, int line, const char *file);
pcodehl *default_label_statement(pcodehl *statement, int line, const char *file);
pcodehl *if_statement(pcodehl *condition, pcodehl *statement, int line, const char *file);
pcodehl *if_else_statement(pcodehl *condition, pcodehl *then_statement, pcodehl *else_statement,
                           int line, const char *file, int else_line, const char *else_file);
pcodehl *switch_statement(pcodehl *expression, pcodehl *statement, int line, const char *file);
pcodehl *while_statement(pcodehl *expression, pcodehl *statement, int line, const char *file);
pcodehl *do_statement(pcodehl *condition, pcodehl *body, int line, const char *file);
pcodehl *for_statement(pcodehl *init, pcodehl *condition, pcodehl *step, pcodehl *body, int line,
                       const char *file);
pcodehl *goto_statement(char *name, int line, const char *file);
pcodehl *continue_statement(int line, const char *file);
pcodehl *break_statement(int line, const char *file);
pcodehl *return_statement(pcodehl *expression, int line, const char *file);
pcodehl *compound_statement(pcodehl *declarations, pcodehl *statements, int line,
                            const char *file, int close_line, const char *close_file);
pcodehl *pcodehl_head_list(int opcode, pcodehl *item, pcodehl *list, int line, const char *file);
pcodehl *initializer_list(pcodehl *left, pcodehl *right, int line, const char *file);

// Declarations.
pcodehl *new_declaring_list(typehl *extra, pcodehl *declarator, typehl *type,
                            pcodehl *initializer, int line, const char *file);
pcodehl *declaring_list(pcodehl *list, typehl *specifiers, pcodehl *declarator, typehl *type,
                        pcodehl *initializer, int line, const char *file);
pcodehl *declaration_list(pcodehl *list, pcodehl *declaration);
pcodehl *sue_specifier(typehl *type, int line, const char *file);
typehl *aggregate_name(int is_union, char *tag, typehl *members, typehl *base);
typenodehl *member_declaring_list(typehl *specifiers, pcodehl *declarator, pcodehl *width,
                                  typehl *type);
pcodehl *function_definition(typehl *specifiers, typehl *type, const char *name, pcodehl *body,
                             int line, const char *file);

// Reduces an in-line assembly operand expression to a name and an offset.
void resolve_asm_constant_expression(hinst_operand *operand, pcodehl *expression);

void hl_free_ast(pcodehl *node);
// Frees the unit's tree and its typedef scopes, then releases the memory of
// every node and type word: the end of the tree's life, after translation.
void hl_free_unit(pcodehl *ast);
void hl_type_free(typehl *list);
