// The action compiler's writer: the C++ statements of one rule's action,
// checked operand by operand against the instruction forms and the operand
// kinds, and the generated actions file.
#pragma once

#include <ostream>
#include <string>

#include "grammar.h"
#include "labeller.h"

// The body of the rule's action function; ok is cleared after an error.
std::string sActionBody(const Grammar &g, const Rule &r, bool &ok);
// Compiles every action, names the function of each rule in w.action_fn
// (rules whose code is identical share the first one's) and returns the
// text of the actions file; errors are counted by sError.
std::string sWriteActions(Writer &w, const std::string &include_name);
