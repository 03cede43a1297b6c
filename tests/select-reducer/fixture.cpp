/*
 * Puts logging dispatchers in place of the grammar's three hook tables for the length of a test.
 * SetUp prepares the compiler once per process and resets the log and the actions for each test;
 * TearDown puts the grammar's dispatchers back and empties the attribute stack.
 */
#include "fixture.h"

#include <cstring>

#include "codegen/gen18tmp.h"
#include "device/teshproc.h"
#include "driver/main.h"
#include "frontend/symtbl.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "options/options.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "support/cerror.h"
#include "translate/trnlayer.h"

// Messages that the code under test posts name this file.
static const bool s_named_file = (strcpy(yyfilename, "t.c"), true);

std::vector<std::string> ReduceTest::calls;
std::map<int, Action> ReduceTest::actions[3];

// The dispatchers are free functions and cannot reach the protected members of ReduceTest, so
// SetUp hands them over through these pointers.
static std::vector<std::string> *sCalls;
static std::map<int, Action> *sActions;

template <int K>
static void sDispatch(int rule, pcodell_t *node) {
    // Logged before the lookup, so a rule without an action still shows up in calls.
    sCalls->push_back("h" + std::to_string(K) + " " + std::to_string(rule) + " " +
                      pcodell_get_opcode_name(node->opcode) + " @" +
                      std::to_string(s_attrib_stack_tos - s_attrib_stack));
    auto it = sActions[K].find(rule);
    if (it != sActions[K].end()) it->second(node);
}

void ReduceTest::SetUp() {
    // Symbols and sections made by one test stay visible to the next.
    static bool done = false;
    if (!done) {
        done = true;
        sym_begin_module();
        trnInitialize();
        genInitSymbols();
        SetProcessor(TESHPROC_GENERIC_CODE);
    }
    calls.clear();
    for (auto &a : actions) a.clear();
    sCalls = &calls;
    sActions = actions;
    reduce_dispatch[0] = sDispatch<0>;
    reduce_dispatch[1] = sDispatch<1>;
    reduce_dispatch[2] = sDispatch<2>;
    debug_code_gen_flag = 0;
    tmp_enter_main();
}

void ReduceTest::TearDown() {
    reduce_dispatch[0] = _action_0;
    reduce_dispatch[1] = _action_1;
    reduce_dispatch[2] = _action_2;
    debug_code_gen_flag = 0;
    s_attrib_stack_tos = s_attrib_stack;
}

pcodell_t *Node(int opcode, pcodell_t *left, pcodell_t *right, int line) {
    return pcodell_create(opcode, left, right, line, "t.c");
}
