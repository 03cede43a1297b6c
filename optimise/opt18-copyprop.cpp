#include "optimise/opt18-copyprop.h"

// Placeholder until the pass is written: changes nothing.
int opt_copy_propagation(basic_block *) { return 0; }
