// Shapes of korvash-traditional's return and comparison actions
// (traditional/gen18-call.binc, gen18-conditional16.binc) that a fixed
// instruction sequence cannot say. Each builder returns a new code list
// stamped with the source position passed last.
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

// Carry clear exactly when the signed 16-bit x < y. Signs that differ decide
// alone (carry := y's sign); equal signs leave it to x - y. One banked
// operand is selected once, first. When both are, the bank is selected at
// each change of operand; the sign's RLCF and the low byte of y follow an
// access of y, so they need none.
ocode *signed_less16(symbol *x, int32_t x_offset, int x_banked, symbol *y, int32_t y_offset,
                     int y_banked, int line, const char *file);

// Writes the size bytes at src+src_offset into the top of the caller's
// argument area, which ends below the caller's saved FSR2 (one byte, two
// when the stack may span banks), from the last byte down; FSR0 is left on
// the first byte, where the caller copies the aggregate from.
ocode *return_aggregate_to_caller(symbol *src, int32_t src_offset, int32_t size, int line,
                                  const char *file);
