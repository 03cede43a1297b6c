// Cost functions that the labeller's rule costs and conditions call.
#pragma once
#include <cstdint>

// log2 and count_set_bits, and the word counts of the in-place 8-bit shifts
// by a constant (o18SHL8InPlaceByConstCost and its siblings).
#include "codegen/gen18-8.h"
#include "codegen/gen18move.h"

struct pcodell_t;
// Frame offset of the variable named by an identifier node.
int brg_sym_offset(const pcodell_t *node);
