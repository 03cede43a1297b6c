// The code-generation driver: labels and reduces every statement of a unit,
// wraps each function body with its prologue and epilogue, and appends the
// code to the code section current at the function's begin.
#pragma once

struct stmt;

// Generates the code of one unit's statement list.
void generate_code(stmt *list);
// Generates the code of the unit's statement list, from a fresh start of the
// code generator's records of the unit's functions.
void genTranslate(stmt *list);
