// The checks of an action's structure: every leaf's list is joined exactly
// once, a banked place is selected before a file-register instruction
// reaches it, and literal branches land inside the action's own sequence.
// The operand checks (kinds, byte ranges) are made while the action is
// compiled (action_write.cpp).
#pragma once

#include "grammar.h"

void sCheckActionLeaves(const Grammar &g, const Rule &r);
void sCheckActionBanks(const Grammar &g, const Rule &r);
void sCheckActionBranches(const Grammar &g, const Rule &r);
