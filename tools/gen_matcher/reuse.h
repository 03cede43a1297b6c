// Reuse of another grammar's hooks by rule text: a rule of this grammar with
// no hook entry and no action of its own takes the three hooks (and the
// action) of the rule of the %reuse grammar that has its text, or the text it
// names with "reuse". A reused action is refused when it would emit an
// instruction or operand that only the other instruction-set mode has.
#pragma once

#include "grammar.h"

// Reads the %reuse grammar (checked like any grammar) and lends its hooks to
// the rules of g; reports through sError.
void sApplyReuse(Grammar &g);
