// Code generation is not built yet: its entry points do no work.
#include "codegen/genlayer.h"

int stack_multi_bank_flag = 0;
int lfsr_valid = 0;
int debug_code_gen_flag = 0;

void genInit(void) {}
void genTranslate(stmt *list) { (void)list; }
void genFree(void) {}
