#include "optimise/opt18-redstore.h"

// Placeholder until the pass is written: changes nothing.
int opt_redundant_store_elimination(basic_block *) { return 0; }
