// Entry points of code generation. Instruction selection is not built yet:
// genTranslate emits nothing.
#include "codegen/genlayer.h"

#include "codegen/gensymbols.h"
#include "device/teshproc.h"
#include "driver/main.h"
#include "support/compiler_assert.h"

int stack_multi_bank_flag = 0;
int lfsr_valid = 0;
int debug_code_gen_flag = 0;

void genInit(void) {
    // Only the target core is compiled for; main has refused other devices.
    KORVASH_ASSERT(getInstSet(GetProcessor()) == 4);
    genInitSymbols();
}

void genTranslate(stmt *list) { (void)list; }

void genFree(void) {}
