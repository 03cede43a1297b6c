// Constant propagation through the locals of each function, on the statement
// list between translation and instruction selection (-Oc-, and -O-, leave
// the list as translated).
#pragma once

#include <unordered_map>

#include "options/options.h"

struct stmt;
struct symbol;

// Rewrites every function of the unit's statement list in place.
void trnPropagateConstants(stmt *list);

// The locals of a function's statements that the pass follows (automatic,
// integral, not volatile, address never taken), each with a number.
std::unordered_map<const symbol *, int> trnFollowedLocals(const stmt *list);
