// The target-width arithmetic at the limits of every width. The values go
// through the table at run time, so that the sanitized build checks that no
// host operation overflows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/wrapint.h"

namespace {

constexpr int32_t MIN32 = INT32_MIN;
constexpr int32_t MAX32 = INT32_MAX;

struct Binary {
    char op;
    int32_t a, b, result;
};

// Every op character other than the four listed falls through to wrap_rem, so a new operation
// needs its own case.
int32_t apply(const Binary &c) {
    switch (c.op) {
    case '+': return wrap_add(c.a, c.b);
    case '-': return wrap_sub(c.a, c.b);
    case '*': return wrap_mul(c.a, c.b);
    case '/': return wrap_div(c.a, c.b);
    default: return wrap_rem(c.a, c.b);
    }
}

TEST(WrapInt, TwoOperandsAtThe32BitLimits) {
    // Results are the exact values reduced modulo 2^32: MAX32 squared is 2^62 - 2^32 + 1, which
    // leaves 1, and MIN32 / -1 would be 2^31, which wraps to MIN32. Division truncates toward
    // zero, so -7 / 2 is -3 and the remainder is -1.
    const std::vector<Binary> cases = {
        {'+', MAX32, 1, MIN32},      {'+', MIN32, -1, MAX32},     {'+', MIN32, MIN32, 0},
        {'-', MIN32, 1, MAX32},      {'-', 0, MIN32, MIN32},      {'-', MAX32, -1, MIN32},
        {'*', MIN32, -1, MIN32},     {'*', MAX32, MAX32, 1},      {'*', 0x10000, 0x10000, 0},
        {'/', MIN32, -1, MIN32},     {'/', MIN32, 1, MIN32},      {'/', -7, 2, -3},
        {'/', MAX32, MIN32, 0},      {'%', MIN32, -1, 0},         {'%', -7, 2, -1},
        {'%', MIN32, MAX32, -1},
    };
    for (const Binary &c : cases)
        EXPECT_EQ(apply(c), c.result) << c.a << ' ' << c.op << ' ' << c.b;
}

TEST(WrapInt, NegationOfTheMostNegativeValueIsItself) {
    const std::vector<int32_t> values = {MIN32, MAX32, -1, 0};
    // Only MIN32 has no positive counterpart in 32 bits, so the plain -MAX32 here is itself in
    // range.
    const std::vector<int32_t> negated = {MIN32, -MAX32, 1, 0};
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(wrap_neg(values[i]), negated[i]);
}

TEST(WrapInt, ShiftsByTheWholeWidthClearEveryBit) {
    // C++ leaves a 32-bit shift by 32 or more undefined, so these counts check that the helpers
    // give 0 instead. Right shifts bring in zeros: 0x80000001 by 1 gives 0x40000000.
    const std::vector<unsigned> counts = {0, 1, 31, 32, 33, 255};
    const std::vector<uint32_t> left = {0x80000001u, 2u, 0x80000000u, 0, 0, 0};
    const std::vector<uint32_t> right = {0x80000001u, 0x40000000u, 1u, 0, 0, 0};
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(wrap_shl(0x80000001u, counts[i]), left[i]) << counts[i];
        EXPECT_EQ(wrap_shr(0x80000001u, counts[i]), right[i]) << counts[i];
    }
}

TEST(WrapInt, SignExtensionAndMasksOfEveryWidth) {
    struct Case {
        int bits;
        uint32_t word;
        int32_t value;
        uint32_t mask;
    };
    // Each width has its most negative and its most positive value. Bits above the width must be
    // ignored: 0x17F at 8 bits keeps 0x7F, which is 127.
    const std::vector<Case> cases = {
        {8, 0x80u, -128, 0xFFu},         {8, 0x17Fu, 127, 0xFFu},
        {16, 0xFFFF8000u, -32768, 0xFFFFu}, {16, 0x7FFFu, 32767, 0xFFFFu},
        {24, 0x800000u, -8388608, 0xFFFFFFu}, {24, 0xFF7FFFFFu, 8388607, 0xFFFFFFu},
        {32, 0x80000000u, MIN32, 0xFFFFFFFFu}, {32, 0x7FFFFFFFu, MAX32, 0xFFFFFFFFu},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(wrap_sign_extend(c.word, c.bits), c.value) << c.bits;
        EXPECT_EQ(wrap_mask(c.bits), c.mask) << c.bits;
    }
}

}  // namespace
