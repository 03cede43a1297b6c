// How often each statement of a function runs per run of the function, by
// the loops around it, for the choices code generation weighs by cycles
// (a division by a constant, codegen/gen18-constdiv.h).
//
// A loop is the statements from a label to the last jump back to it (I_JMP,
// or I_IF for a loop tested at its bottom). It turns 16 times per entry when
// the function's own flow can leave it (a conditional jump back, a jump out
// of it, a return in it), nested loops multiplying (at most 4096); an
// endless loop (the for (;;) around a firmware's work) counts once, and in a
// unit that has one the other loops turn 4 times: the weights of procedural
// abstraction's model (optimise/opt18-pafreq.cpp), taken over the unit's
// statements instead of its code. A function called from a loop is not
// weighed by it.
#pragma once

#include <cstdint>
#include <vector>

struct stmt;

// Whether some function of the statement list has an endless loop.
bool sel_unit_has_endless_loop(const stmt *list);
// The runs of the statements after the function's I_BFUNCT statement up to
// its I_EFUNCT, in order.
std::vector<uint32_t> sel_statement_runs(const stmt *begin, bool unit_has_endless_loop);
