// Entry points of code generation. korvash-extended labels and reduces every
// statement of the unit with its grammar; korvash-traditional has no grammar,
// frames or rule actions of its own yet, so it must never run the extended
// ones: it refuses a unit with a function body with an internal message (so
// no object without the function's code is written). A unit of data
// declarations alone needs no code in either compiler.
#include "codegen/genlayer.h"

#include <cstdio>

#include "codegen/gensymbols.h"
#include "device/teshproc.h"
#include "driver/main.h"
#include "select/gendriver.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/pcodell.h"

int lfsr_valid = 0;
int debug_code_gen_flag = 0;
int gen_function_bodies = 0;

void genInit(void) {
    // Only the target core is compiled for; main has refused other devices.
    KORVASH_ASSERT(getInstSet(GetProcessor()) == 4);
    gen_init();
}

// The first function body of the list, or null.
static const pcodell_t *sFirstFunction(const stmt *list) {
    for (const stmt *s = list; s; s = s->next)
        if (s->tree && s->tree->opcode == I_BFUNCT) return s->tree;
    return nullptr;
}

// A unit without a function body holds only statements that emit nothing
// (the I_NOP of each declaration and pragma): it needs no code generation.
void genTranslate(stmt *list) {
    const pcodell_t *function = sFirstFunction(list);
    if (function == nullptr) return;
    if (gen_function_bodies) {
        generate_code(list);
        return;
    }
    yylineno = function->line;
    if (function->file) snprintf(yyfilename, sizeof yyfilename, "%s", function->file);
    post_error(100, "code generation is not built yet: functions cannot be compiled");
}

void genFree(void) {}
