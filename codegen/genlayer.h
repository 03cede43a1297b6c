// Entry points of code generation and its option settings.
#pragma once

struct stmt;

extern int stack_multi_bank_flag;  // -ls, -bs: the software stack may span banks (gen18)
extern int lfsr_valid;             // the LFSR instruction may be used (set by main)
extern int debug_code_gen_flag;    // -x: dump trees and trace the reducer

// Declares the register, stack and runtime-routine symbols; called by the
// translation before any statement tree is built.
void genInit(void);
// Labels and reduces every statement of the list and emits the code
// (korvash-traditional: selects, then refuses the unit; see genlayer.cpp).
void genTranslate(stmt *list);
// The last phase of a compilation.
void genFree(void);
