// The reducer: walks the labelled derivation of a goal top-down, applies one
// rule per step and runs the rule's three hooks over the attribute stack.
#pragma once

#include "select/attribstack.h"

struct pcodell_t;


// Reduces a labelled node's derivation of goal (1 is stmt) with all hooks.
// The statement root's results are left in s_attrib_stack[0].
void sReduce(pcodell_t *node, int goal);

// The text of a rule, for debugging.
const char *dbg_brg_rule_string(int rule);

// The hook dispatchers the reducer calls: _action_0, _action_1, _action_2 of
// the generated matcher. Replaceable so that the reducer can be exercised
// with actions of one's own.
typedef void (*reduce_hook_dispatch)(int rule, pcodell_t *node);
extern reduce_hook_dispatch reduce_dispatch[3];
