// Integer arithmetic of the target's widths (8, 16, 24 and 32 bits) on the
// host. Every operation is computed on unsigned 32-bit words and wraps as the
// target does, so a value at a width's limit never overflows a host integer:
// negating or subtracting the most negative value, products that leave the
// width, the most negative value divided by -1, shifts into the sign bit or
// by the whole width. Signed results are the word read in two's complement.
#pragma once
#include <cstdint>

// The mask of the low bits of a width of 1 to 32 bits.
constexpr uint32_t wrap_mask(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }

// The low bits of word read as a signed number of that width.
constexpr int32_t wrap_sign_extend(uint32_t word, int bits) {
    const uint32_t sign = 1u << (bits - 1);
    word &= wrap_mask(bits);
    return static_cast<int32_t>((word ^ sign) - sign);
}

constexpr uint32_t wrap_word(int32_t value) { return static_cast<uint32_t>(value); }

constexpr int32_t wrap_neg(int32_t a) { return static_cast<int32_t>(0u - wrap_word(a)); }
constexpr int32_t wrap_add(int32_t a, int32_t b) { return static_cast<int32_t>(wrap_word(a) + wrap_word(b)); }
constexpr int32_t wrap_sub(int32_t a, int32_t b) { return static_cast<int32_t>(wrap_word(a) - wrap_word(b)); }
constexpr int32_t wrap_mul(int32_t a, int32_t b) { return static_cast<int32_t>(wrap_word(a) * wrap_word(b)); }

// The quotient truncated toward zero and the remainder with the dividend's
// sign; the most negative value divided by -1 is itself, remainder 0. The
// divisor must not be 0.
constexpr int32_t wrap_div(int32_t a, int32_t b) { return b == -1 ? wrap_neg(a) : a / b; }
constexpr int32_t wrap_rem(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }

// Shifts of the 32-bit pattern; a count of 32 or more shifts every bit out.
constexpr uint32_t wrap_shl(uint32_t a, unsigned n) { return n >= 32 ? 0u : a << n; }
constexpr uint32_t wrap_shr(uint32_t a, unsigned n) { return n >= 32 ? 0u : a >> n; }
