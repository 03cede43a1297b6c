// Entry points of code generation and its option settings.
#pragma once

struct stmt;

extern int stack_multi_bank_flag;  // -ls, -bs: the software stack may span banks (gen18)
extern int lfsr_valid;             // the LFSR instruction may be used (set by main)
extern int debug_code_gen_flag;    // -x: dump trees and trace the reducer
// 1 when function bodies are compiled (korvash-extended, set by main); 0
// refuses a unit with a function body (korvash-traditional, whose own grammar
// is not built). A unit without function bodies needs no code either way.
extern int gen_function_bodies;

// Declares the register, stack and runtime-routine symbols; called by the
// translation before any statement tree is built.
void genInit(void);
// Labels and reduces every statement of the list and emits the code.
void genTranslate(stmt *list);
// The last phase of a compilation.
void genFree(void);
