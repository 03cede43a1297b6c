// Helpers of the non-extended floating-point rules: the program-memory
// increment and decrement generators, and the bytes of a float constant
// that a pattern names directly (the operator node's right child).
#pragma once

#include <cstdint>

#include "codegen/gen18-romfloat.h"
#include "ir/pcodell.h"
#include "support/floatrep.h"

// Byte i (0 = least significant) of the IEEE single pattern of the float
// constant that is the right child of p.
static inline int act_right_float_byte(const pcodell_t *p, int i) {
    return static_cast<int>((get_float_representation(p->right->data.expr.cnst.value.value.float32) >> (8 * i)) &
                            0xFF);
}
