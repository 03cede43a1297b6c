// The code-generation driver: labels and reduces every statement of a unit,
// wraps each function body with its prologue and epilogue, and appends the
// code to the code section current at the function's begin.
#pragma once

struct stmt;

// Generates the code of one unit's statement list.
void generate_code(stmt *list);
// Starts the code generator of a unit: declares the symbols the actions use.
void gen_init(void);
