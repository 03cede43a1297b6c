#include "optimise/opt18-dfa.h"

// Placeholders until the analysis is written: no maps.
bitset_map *opt_bitmap_defs(basic_block *) { return nullptr; }
void opt_reaching_defs(basic_block *, bitset_map *) {}
bitset_map *opt_bitmap_uses(basic_block *) { return nullptr; }
void opt_build_chains(bitset_map *, bitset_map *) {}
void free_bitset(bitset *) {}
void free_bitset_map(bitset_map *) {}
