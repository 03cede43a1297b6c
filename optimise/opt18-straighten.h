// Straightening and tail merging of one function's blocks.
#pragma once

struct basic_block;

// One straightening transformation; 1 when one was made.
int s_straighten(basic_block *first, int *counter);
// Merges equal block tails; 1 when at least one merge was made.
int s_tail_merging(basic_block *first, int *counter);
// The same merges found by pairing each block with every later one: the
// reference the indexed search is tested against.
int s_tail_merging_exhaustive(basic_block *first, int *counter);
