// The reciprocal of a constant divisor (the reasoning is in the header).
#include "codegen/gen18-divmagic.h"

bool o18_div_magic_for(uint32_t d, uint64_t x_max, int bits, o18_div_magic *out) {
    if (d < 2 || bits < 8 || bits > 32 || x_max < d)
        return false;
    using wide = unsigned __int128;
    for (int shift = 0; shift <= bits; ++shift) {
        wide power = wide(1) << (bits + shift);
        wide m = (power + d - 1) / d;
        wide error = m * d - power;
        // For d = 7, 8 bits and x_max = 255, shift 2 fails (5 * 255 = 1275 >= 1024) and shift 3
        // passes (3 * 255 = 765 < 2048) with m = 293.
        if (error * x_max >= power)
            continue;
        // m never shrinks as the shift grows, so no later shift would fit either.
        if (m >= (wide(1) << (bits + 1)))
            return false;
        out->multiplier = uint64_t(m);
        out->shift = shift;
        out->wide_multiplier = m >= (wide(1) << bits);
        return true;
    }
    return false;
}

uint64_t o18_div_magic_quotient(const o18_div_magic &magic, uint64_t x, int bits) {
    using wide = unsigned __int128;
    if (!magic.wide_multiplier)
        return uint64_t((wide(x) * magic.multiplier) >> (bits + magic.shift));
    uint64_t low = magic.multiplier - (uint64_t(1) << bits);
    uint64_t high = uint64_t((wide(x) * low) >> bits);
    // A wide multiplier implies shift >= 1, since d >= 2 keeps m within 2^(bits - 1) at shift 0.
    // For 255 / 7: (36 + 255) >> 1 = 145, then >> 2 gives 36.
    return ((high + x) >> 1) >> (magic.shift - 1);
}
