// Cost functions that the labeller's rule costs and conditions call.
#pragma once
#include <cstdint>

// Number of 1 bits.
int count_set_bits(uint32_t value);
// n when value is exactly 2 to the power n, else -1.
int log2(uint32_t value);

// Program words of the in-place 8-bit shift by a constant count n, for a
// memory byte and for a frame byte ([k]); 0 for n = 0 and for n above 7.
int o18SHL8InPlaceByConstCost(int n);
int o18SHL8InPlaceByConstCost_idx(int n);
int o18SHR8InPlaceByConstCost(int n);
int o18SHR8InPlaceByConstCost_idx(int n);

struct pcodell_t;
// Frame offset of the variable named by an identifier node.
int brg_sym_offset(const pcodell_t *node);
