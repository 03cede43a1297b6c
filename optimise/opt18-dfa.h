// Data-flow analysis of one function's blocks: bit sets, references,
// definitions and uses maps, reaching definitions and def-use chains.
#pragma once

struct basic_block;
struct bitset;
struct bitset_map;

bitset_map *opt_bitmap_defs(basic_block *first);
void opt_reaching_defs(basic_block *first, bitset_map *defs);
bitset_map *opt_bitmap_uses(basic_block *first);
void opt_build_chains(bitset_map *defs, bitset_map *uses);
void free_bitset(bitset *set);
void free_bitset_map(bitset_map *map);
