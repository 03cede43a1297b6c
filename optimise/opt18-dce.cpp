#include "optimise/opt18-dce.h"

// Placeholder until the pass is written: changes nothing.
int opt_dead_code_removal(type_node *, basic_block *, bitset_map *, bitset_map *) { return 0; }
