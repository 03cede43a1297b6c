// The reciprocal of a constant divisor: the multiplier and shift that turn
// an unsigned division of a bounded dividend into the high part of a
// product, exact for every dividend up to the bound. Pure arithmetic, used
// by the division sequences (gen18-constdiv) and their tests.
//
// For 0 <= x <= x_max and a divisor d >= 2:
//   q = floor(x * m / 2^(bits + shift))
// with m = ceil(2^(bits + shift) / d), the smallest shift for which the
// rounding error e = m * d - 2^(bits + shift) stays below 2^(bits + shift)
// / x_max (x = q * d + r then gains at most e * x / 2^(bits + shift) < 1 over
// x / d, which never reaches the next multiple of d). bits is the width of
// the dividend. m may need bits + 1 bits; then the high part of x * (m -
// 2^bits) plus x, one bit wider than the dividend, is halved through the
// carry before the remaining shift (wide_multiplier).
#pragma once

#include <cstdint>

struct o18_div_magic {
    uint64_t multiplier;   // m, below 2^(bits + 1)
    int shift;             // the shift after the high part of the product
    bool wide_multiplier;  // m >= 2^bits: multiply by m - 2^bits, add x, halve
};

// The reciprocal of d (2 or more) for dividends of bits bits (8 to 32) up to
// x_max (at least d); false when none of at most bits + 1 bits exists.
bool o18_div_magic_for(uint32_t d, uint64_t x_max, int bits, o18_div_magic *out);

// The quotient the reciprocal gives for x, computed as the sequences do
// (the test of o18_div_magic_for's promise).
uint64_t o18_div_magic_quotient(const o18_div_magic &magic, uint64_t x, int bits);
