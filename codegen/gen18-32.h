// Sequence builders that exist only for 32-bit values (RAM operands; see
// gen18-24.h for the operand conventions).
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

// dst = a 32-bit general constant (integer, float or address); no bank
// select is emitted (the caller selects the bank of a banked destination).
ocode *o18LoadLiteral32(symbol *dst, int dst_offset, int dst_banked, int kind, intptr_t value,
                        int32_t addend, int line, const char *file);
// dst = ~src, 4 bytes, with a bank select before each access of a banked
// operand.
ocode *o18Com32(symbol *dst, int dst_offset, int dst_banked, symbol *src, int src_offset,
                int src_banked, int line, const char *file);
