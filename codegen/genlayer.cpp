// Entry points of code generation. The rule actions are not built yet, so
// every function would end in "rule N has no action yet": a unit with a
// function body is refused with an internal message (so no object file
// without the function's code is ever written), and a unit of data
// declarations alone needs no code. Once the actions exist, every unit goes
// through generate_code.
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

void genInit(void) {
    // Only the target core is compiled for; main has refused other devices.
    KORVASH_ASSERT(getInstSet(GetProcessor()) == 4);
    gen_init();
}

// Set when the rule actions exist and statement trees can be reduced.
static constexpr bool sRuleActionsBuilt = false;

void genTranslate(stmt *list) {
    for (stmt *s = list; s; s = s->next) {
        if (s->tree && s->tree->opcode == I_BFUNCT) {
            yylineno = s->tree->line;
            if (s->tree->file)
                snprintf(yyfilename, sizeof yyfilename, "%s", s->tree->file);
            post_error(100, "code generation is not built yet: functions cannot be compiled");
        }
    }
    if (sRuleActionsBuilt) generate_code(list);
}

void genFree(void) {}
