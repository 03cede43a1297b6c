// Constant propagation through the locals of each function, on the statement
// list between translation and instruction selection (-Oc-, and -O-, leave
// the list as translated).
#pragma once

struct stmt;

// -Oc+ (default) / -Oc-: the pass runs while optimising.
extern int do_constant_propagation;

// Rewrites every function of the unit's statement list in place.
void trnPropagateConstants(stmt *list);
