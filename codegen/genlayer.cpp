// Entry points of code generation. Each compiler labels and reduces every
// statement of the unit with its own grammar. korvash-traditional's rules do
// not all have their actions yet: a unit stops at the first rule without one,
// and a unit that gets through is still refused with an internal message, so
// that no object is written from code not yet proven. A unit of data
// declarations alone needs no code in either compiler.
#include "codegen/genlayer.h"

#include <cstdio>

#include "codegen/gensymbols.h"
#include "device/teshproc.h"
#include "options/options.h"
#include "select/gendriver.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/pcodell.h"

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
    generate_code(list);
}

void genFree(void) {}
