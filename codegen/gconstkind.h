// Kinds of a general constant: an integer, a floating constant (its value
// word holds the bits of the single-precision value) or the address of a
// symbol plus an addend. Shared by the attribute entries of the instruction
// selector and the sequence builders that take a constant.
#pragma once

enum {
    INT_CONST = 0,
    FLOAT_CONST = 1,
    RELOC_CONST = 2,
};
