// Dead-code removal over one function's blocks and its data-flow maps.
#pragma once

struct basic_block;
struct bitset_map;
struct type_node;

// 1 when any record was removed. The uses map is not read.
int opt_dead_code_removal(type_node *return_type, basic_block *first, bitset_map *defs,
                          bitset_map *uses);
