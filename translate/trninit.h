// Initializers: an object with static storage gets its initial data (one
// record per byte: values and address bytes); an auto object gets
// initializing statements (assignments and I_INITX block initializations)
// where its declaration stands; the object is then placed by the
// declaration code (translate/trndecl.h).
#pragma once
#include <cstdint>

struct pcodell_t;
struct stmt;
struct symbol;
struct type_node;
struct initial_data;

enum {
    INIT_LIST_BEGIN = 0,  // an opening brace
    INIT_LIST_END = 1,    // its closing brace
    INIT_VALUE = 2,       // one initializer expression
};

// One item of an initializer: braces nest as begin/end pairs around values.
struct initializer_item {
    int32_t kind;
    pcodell_t *expression;  // INIT_VALUE: the translated expression
    int32_t line;           // INIT_VALUE: the expression's position
    const char *file;
    initializer_item *next;
    initializer_item *last;  // in a chain's first item: at or before its end
};

initializer_item *trnInitializerValue(pcodell_t *expression);
// Joins the items of a list link: the parser chains a list from its last
// initializer to its first, so latest (the link's own initializer) follows
// earlier (the rest of the chain) in the result. Either may be null; braced
// wraps the result in a list begin and a list end.
initializer_item *trnInitializerList(initializer_item *latest, initializer_item *earlier,
                                     int braced);

// Checks and applies the initializer (null when there is none) of a symbol
// just declared; returns the statements that stand for the declaration.
stmt *trnProcessInitializers(symbol *sym, initializer_item *items);
// The statements: an I_NOP at the declaration, then for an auto object the
// initializing statements; a static object's records go to data.var.init.
stmt *ll_process_initializers(symbol *sym, initializer_item *items);

// Initial data for an object of the type from the items at *cursor, which is
// left on the first item after them. auto: build EXPRESSION_INITIALIZER
// records that assign to target (an lvalue tree, consumed). Null after an
// error.
initial_data *s_initializer(type_node *type, initializer_item **cursor, int automatic,
                            pcodell_t *target);

// Whether a tree is a constant address: an object, a member of one, or one
// of these plus or minus an integer constant.
int s_is_address_expression(const pcodell_t *tree);
// Splits a constant address into its symbol and byte offset; 0 when the
// address has no object below it (message 1214).
int s_resolve_constant_address(symbol **sym, int32_t *offset, const pcodell_t *tree);

// The string-literal symbol that an expression names, or null.
symbol *trn_string_literal_symbol(const pcodell_t *expression);
