// Dead-code removal over one function's blocks and its data-flow maps: the
// records whose effects must stay are marked, the reaching definitions of
// their uses (asked use by use, opt_reach_use) lead to the definitions they
// need, and every other record that is not fixed is removed.
#pragma once

#include <cstdint>

struct basic_block;
struct bitset_map;
struct type_node;

// Marks in ocode::dce_marks. Nothing clears them: a record kept in one round
// of a function is kept in every later round.
enum : uint8_t {
  DCE_ESSENTIAL = 1,  // the record stays
  DCE_VISITED = 2,    // queued (or done) for marking the definitions its uses need
};

// 1 when any record was removed. The return type decides whether W carries
// a value to the caller; the uses map is not read (the records' `uses` are),
// nor are the blocks' sets or the chains. Without a definitions map
// (no analysis ran) nothing is removed.
int opt_dead_code_removal(type_node *return_type, basic_block *first, bitset_map *defs,
                          bitset_map *uses);

// The definitions and uses of one function's fresh blocks, the pass on them, then the release of
// every set and of both maps; 1 when any record was removed.
int opt_analyse_and_remove_dead_code(type_node *return_type, basic_block *first);
// Frees the memory the removal keeps from one function to the next, once no
// function is left.
void opt_release_dead_code_memory(void);
