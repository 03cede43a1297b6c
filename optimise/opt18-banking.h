// Banking optimisation and WREG tracking over one function's blocks.
#pragma once

struct basic_block;

// Removes bank selections whose bank is already known and W loads whose
// value W already holds; shortens moves to and from W in the known bank.
void s_optimize_banking(basic_block *first);
