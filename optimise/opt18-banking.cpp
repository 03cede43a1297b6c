#include "optimise/opt18-banking.h"

// Placeholder until the pass is written: changes nothing.
void s_optimize_banking(basic_block *) {}
