// The reciprocals of constant divisors (codegen/gen18-divmagic.h): the
// quotient they give equals the division for every dividend up to the
// bound, exhaustively for 8 bits and for every 16-bit divisor over the
// dividends that bound it, for many 16-bit divisors over every dividend, and
// for 24- and 32-bit divisors over bounding and spread dividends; and a
// reciprocal exists for every divisor that is no power of two.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "codegen/gen18-divmagic.h"

namespace {

bool s_power_of_two(uint64_t d) { return (d & (d - 1)) == 0; }

// The dividends near the multiples of d that lie near the bound and near
// d, and a spread over the range.
std::vector<uint64_t> s_dividends(uint64_t d, uint64_t x_max) {
    std::vector<uint64_t> xs;
    for (uint64_t base : {d, 2 * d, x_max - x_max % d, x_max - x_max % d - d})
        for (int delta = -2; delta <= 2; ++delta) {
            uint64_t x = base + uint64_t(int64_t(delta));
            if (x <= x_max) xs.push_back(x);
        }
    for (uint64_t x : {uint64_t(0), uint64_t(1), x_max, x_max - 1}) xs.push_back(x);
    uint64_t step = x_max / 997 + 1;
    for (uint64_t x = 3; x <= x_max && x >= 3; x += step) xs.push_back(x);
    return xs;
}

void s_check(uint64_t d, uint64_t x_max, int bits, const std::vector<uint64_t> &xs) {
    o18_div_magic magic;
    ASSERT_TRUE(o18_div_magic_for(uint32_t(d), x_max, bits, &magic)) << "no reciprocal of " << d;
    EXPECT_LT(magic.multiplier, uint64_t(1) << (bits + 1));
    EXPECT_EQ(magic.wide_multiplier, magic.multiplier >= (uint64_t(1) << bits));
    if (magic.wide_multiplier) {
        EXPECT_GE(magic.shift, 1);
    }
    for (uint64_t x : xs)
        ASSERT_EQ(o18_div_magic_quotient(magic, x, bits), x / d) << x << " / " << d << " at " << bits << " bits";
}

TEST(DivMagic, EveryByteDivisorAndDividend) {
    std::vector<uint64_t> all;
    for (uint64_t x = 0; x <= 255; ++x) all.push_back(x);
    for (uint64_t d = 3; d <= 255; ++d) {
        if (s_power_of_two(d)) continue;
        s_check(d, 255, 8, all);
        // A signed byte's magnitude, up to 128.
        std::vector<uint64_t> magnitudes(all.begin(), all.begin() + 129);
        if (d <= 64) s_check(d, 128, 8, magnitudes);
    }
}

TEST(DivMagic, Every16BitDivisor) {
    for (uint64_t d = 3; d <= 0xFFFF; ++d) {
        if (s_power_of_two(d)) continue;
        s_check(d, 0xFFFF, 16, s_dividends(d, 0xFFFF));
        if (d < 0x4000) s_check(d, 0x8000, 16, s_dividends(d, 0x8000));
    }
}

TEST(DivMagic, Many16BitDivisorsOverEveryDividend) {
    std::vector<uint64_t> all;
    for (uint64_t x = 0; x <= 0xFFFF; ++x) all.push_back(x);
    std::vector<uint64_t> divisors = {3, 5, 6, 7, 9, 10, 11, 12, 13, 25, 60, 100, 255, 257, 641,
                                      1000, 3600, 10000, 0x5A3, 0x7FFF, 0x8001, 0xFFFE, 0xFFFF};
    for (uint64_t d = 3; d < 0x10000; d = d * 7 / 3 + 1)
        if (!s_power_of_two(d)) divisors.push_back(d);
    for (uint64_t d : divisors) s_check(d, 0xFFFF, 16, all);
}

TEST(DivMagic, WideDivisors) {
    std::vector<uint64_t> divisors = {3, 7, 10, 100, 641, 1000, 10000, 86400, 1000000, 0x12345,
                                      0x7FFFFF, 0x800001, 0xFFFFFF};
    for (uint64_t d = 3; d < 0xFFFFFFFF; d = d * 13 / 5 + 1)
        if (!s_power_of_two(d)) divisors.push_back(d);
    divisors.push_back(0x7FFFFFFF);
    divisors.push_back(0x80000001);
    divisors.push_back(0xFFFFFFFF);
    for (int bits : {24, 32}) {
        uint64_t x_max = (uint64_t(1) << bits) - 1;
        for (uint64_t d : divisors) {
            if (d > x_max || s_power_of_two(d)) continue;
            s_check(d, x_max, bits, s_dividends(d, x_max));
            if (2 * d <= (x_max + 1) / 2) s_check(d, (x_max + 1) / 2, bits, s_dividends(d, (x_max + 1) / 2));
        }
    }
}

TEST(DivMagic, SmallestMultipliers) {
    o18_div_magic magic;
    ASSERT_TRUE(o18_div_magic_for(10, 0xFFFF, 16, &magic));
    EXPECT_EQ(magic.multiplier, 0xCCCDu);
    EXPECT_EQ(magic.shift, 3);
    EXPECT_FALSE(magic.wide_multiplier);
    ASSERT_TRUE(o18_div_magic_for(7, 0xFF, 8, &magic));  // needs the ninth bit
    EXPECT_EQ(magic.multiplier, 0x125u);
    EXPECT_EQ(magic.shift, 3);
    EXPECT_TRUE(magic.wide_multiplier);
    ASSERT_TRUE(o18_div_magic_for(7, 0x80, 8, &magic));  // a signed byte's magnitude needs none
    EXPECT_FALSE(magic.wide_multiplier);
    EXPECT_FALSE(o18_div_magic_for(1, 0xFF, 8, &magic));
    EXPECT_FALSE(o18_div_magic_for(300, 0xFF, 8, &magic));  // beyond every dividend
}

}  // namespace
