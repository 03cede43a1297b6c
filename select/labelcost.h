// Cost functions that the labeller's rule costs and conditions call.
#pragma once
#include <cstdint>
#include <initializer_list>

// log2 and count_set_bits, and the word counts of the in-place 8-bit shifts
// by a constant (o18SHL8InPlaceByConstCost and its siblings).
#include "codegen/gen18-8.h"
#include "codegen/gen18move.h"

#include "frontend/type.h"
#include "ir/pcodell.h"
#include "select/shapes-compound.h"

// Node n reads or writes a volatile object in place: an indirection of a
// volatile type (the labeller's volatile_object, and actions that touch
// every byte of such an object once).
inline bool brg_volatile_object(const pcodell_t *n) {
    return isPcodellIndirection(n) && n->type && (n->type->qualifiers & TQ_VOLATILE);
}

// A cost is 16 bits, and 0x7fff stands for "not derivable". The costs of a
// deep tree add up past that: a sum of derivable parts stays derivable at
// 0x7ffe instead, where any derivation of the node is as good as another,
// and a sum with a part that is not derivable is not derivable.
inline int brg_cost_saturated(std::initializer_list<int> parts) {
    for (int p : parts)
        if (p >= 0x7fff) return 0x7fff;
    return 0x7ffe;
}
inline int brg_cost_add(int a, int b) {
    int c = a + b;
    return c < 0x7fff ? c : brg_cost_saturated({a, b});
}
// Frame offset of the variable named by an identifier node.
int brg_sym_offset(const pcodell_t *node);
