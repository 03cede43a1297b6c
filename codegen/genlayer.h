// Entry points of code generation (its switches: options/options.h).
#pragma once

#include "options/options.h"

struct stmt;

// Declares the register, stack and runtime-routine symbols; called by the
// translation before any statement tree is built.
void genInit(void);
// Labels and reduces every statement of the list and emits the code
// (korvash-traditional: selects, then refuses the unit; see genlayer.cpp).
void genTranslate(stmt *list);
// The last phase of a compilation.
void genFree(void);
