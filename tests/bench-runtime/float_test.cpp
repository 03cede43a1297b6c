// Floating-point arithmetic, comparisons and conversions, through the core,
// against IEEE single precision with rounding to nearest: exact cases,
// rounding ties, signed zeros, infinities, NaN and the ends of every
// integer range.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "tests/bench-runtime/caller.h"

namespace runtime_test {
namespace {

// Works on the bit pattern, so 0 and -0.0f stay distinct and a NaN can be passed like any number.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }
float as_float(uint32_t pattern) { return std::bit_cast<float>(pattern); }

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float MAX = std::numeric_limits<float>::max();
// The smallest normal value; half of it is subnormal, so the tables that use it need subnormal
// results kept, not flushed to zero.
constexpr float MIN_NORMAL = std::numeric_limits<float>::min();
constexpr float EPS = std::numeric_limits<float>::epsilon();  // 2^-23

// Matches a float result bit for bit; any NaN matches a NaN expectation.
testing::AssertionResult same_float(uint32_t result, float expected) {
    // NaN is tested first because it has many bit patterns. Everything else must match exactly, so
    // +0 is refused where -0.0f is expected.
    if (std::isnan(expected) ? std::isnan(as_float(result)) : result == bits(expected))
        return testing::AssertionSuccess();
    // Hexfloat and the raw pattern show a difference in the last bit that decimal output could
    // round away.
    return testing::AssertionFailure() << std::hexfloat << as_float(result) << " (0x" << std::hex << result
                                       << "), expected " << expected;
}

struct FloatCase {
    float left, right, expected;
};

struct FloatTable {
    const char *routine;
    std::vector<FloatCase> cases;
};

// Ties go to the even significand. 1 + EPS/2 lies halfway between 1 and 1 + EPS and gives 1;
// 16777216 + 3 lies halfway between 16777218 and 16777220 and gives the latter. Below 1 the
// spacing is halved, so 1 - EPS/4 is a tie as well and gives 1. The product of 0.1f and 0.1f is
// written as a pattern because it is one unit above 0.01f.
const FloatTable ARITHMETIC[] = {
    {"__addFP",
     {{1, 2, 3}, {0.1f, 0.2f, 0.3f}, {-1.5f, 0.25f, -1.25f}, {1e30f, -1e30f, 0},
      // ties round to even
      {1, EPS / 2, 1}, {1, 3 * EPS / 2, 1 + 2 * EPS}, {1 + EPS, EPS / 2, 1 + 2 * EPS},
      {16777216, 1, 16777216}, {16777216, 3, 16777220},
      // signed zeros
      {-0.0f, -0.0f, -0.0f}, {0, -0.0f, 0}, {-1, 1, 0},
      {MAX, MAX, INF}, {INF, -INF, NaN}, {NaN, 1, NaN}, {MIN_NORMAL, -MIN_NORMAL / 2, MIN_NORMAL / 2}}},
    {"__subFP",
     {{10, 4, 6}, {4, 10, -6}, {1, 1, 0}, {-0.0f, 0, -0.0f}, {0, 0, 0}, {1, EPS / 4, 1},
      {-MAX, MAX, -INF}, {INF, INF, NaN}, {1, NaN, NaN}}},
    {"__mulFP",
     {{3, -2, -6}, {0.1f, 0.1f, as_float(0x3C23D70B)}, {0, -1, -0.0f}, {-0.0f, -0.0f, 0},
      {1 + EPS, 1 + EPS, 1 + 2 * EPS}, {MIN_NORMAL, 0.5f, MIN_NORMAL / 2}, {1e-30f, 1e-30f, 0},
      {MAX, 2, INF}, {INF, 0, NaN}, {-INF, -2, INF}}},
    {"__divFP",
     {{1, 4, 0.25f}, {4, 1, 4}, {1, 3, 0.33333334f}, {-7, 2, -3.5f}, {1, 0, INF}, {-1, 0, -INF},
      {1, -0.0f, -INF}, {0, 0, NaN}, {-0.0f, 5, -0.0f}, {MAX, 0.5f, INF}, {INF, INF, NaN}}},
};

class FloatArithmetic : public testing::TestWithParam<FloatTable> {};

TEST_P(FloatArithmetic, GivesTheRoundedSingleResult) {
    const FloatTable &table = GetParam();
    // One caller serves the whole table, so the library is linked once and each case just reruns
    // the program with new operands.
    StackCaller caller(table.routine, {2, 4, 4});
    for (const FloatCase &c : table.cases) {
        uint32_t result = caller.call(bits(c.left), bits(c.right));
        EXPECT_TRUE(same_float(result, c.expected)) << table.routine << "(" << c.left << ", " << c.right << ")";
        // Checked inside the loop because the next call clears the violation.
        EXPECT_EQ(caller.violation(), "");
    }
}

// The test name comes from the routine and must be unique within the suite, so a routine gets one
// table here; new cases belong in its existing entry.
INSTANTIATE_TEST_SUITE_P(Tables, FloatArithmetic, testing::ValuesIn(ARITHMETIC), RoutineName());

// Relations on a left and a right operand: less, greater, equal.
struct RelationCase {
    float left, right;
    bool less, greater, equal;
};

// Exactly one relation holds in each row, except with a NaN, where none does. As unsigned patterns
// -2 (0xC0000000) is above -1 (0xBF800000), so a plain integer comparison would get negative pairs
// wrong.
const RelationCase RELATIONS[] = {
    {1, 2, true, false, false},
    {2, 1, false, true, false},
    {1, 1, false, false, true},
    {-2, -1, true, false, false},   // the bit patterns order the other way
    {-1, 1, true, false, false},
    {-0.0f, 0, false, false, true},
    {as_float(1), 0, false, true, false},  // the smallest subnormal
    {1, 1 + EPS, true, false, false},
    {-INF, -MAX, true, false, false},
    {INF, INF, false, false, true},
    {NaN, 1, false, false, false},
    {1, NaN, false, false, false},
    {NaN, NaN, false, false, false},
};

TEST(FloatComparison, GivesTheRelationInW) {
    // Each caller has its own bench, so the three routines share no registers, memory or violation
    // text.
    StackCaller less("__ltFP", {2, 4, 0}), greater("__gtFP", {2, 4, 0}), equal("__eqFP", {2, 4, 0});
    for (const RelationCase &c : RELATIONS) {
        SCOPED_TRACE(testing::Message() << c.left << " against " << c.right);
        // The whole of W is compared with 0 or 1, so another nonzero value does not pass as true.
        EXPECT_EQ(less.call(bits(c.left), bits(c.right)), uint32_t(c.less));
        EXPECT_EQ(greater.call(bits(c.left), bits(c.right)), uint32_t(c.greater));
        EXPECT_EQ(equal.call(bits(c.left), bits(c.right)), uint32_t(c.equal));
        // The joined text is empty only if all three calls kept the contract.
        EXPECT_EQ(less.violation() + greater.violation() + equal.violation(), "");
    }
}

// Integer to float: the integer's low bytes, the float it gives.
struct ToFloatCase {
    // Held without sign extension: for a one-byte routine 0xFF stands for -1 or 255, depending on
    // the routine's signedness.
    uint32_t integer;
    float expected;
};

struct ToFloatTable {
    const char *routine;
    int bytes;
    std::vector<ToFloatCase> cases;
};

// Up to 24 bits every integer fits the significand exactly, so rounding shows only in the 32-bit
// rows. Just below 2^32 floats are 256 apart: 0xFFFFFF7F is 127 above 0xFFFFFF00 and rounds down
// to it, while 0xFFFFFF80 is a tie and rounds up to 2^32.
const ToFloatTable TO_FLOAT[] = {
    {"__cast08sFP", 1, {{0, 0}, {1, 1}, {0x7F, 127}, {0x80, -128}, {0xFF, -1}}},
    {"__cast08uFP", 1, {{0, 0}, {0x7F, 127}, {0x80, 128}, {0xFF, 255}}},
    {"__cast16sFP", 2, {{0, 0}, {0x7FFF, 32767}, {0x8000, -32768}, {0xFFFF, -1}, {0x00FF, 255}}},
    {"__cast16uFP", 2, {{0x7FFF, 32767}, {0x8000, 32768}, {0xFFFF, 65535}}},
    {"__cast24sFP", 3, {{0x7FFFFF, 8388607}, {0x800000, -8388608}, {0xFFFFFF, -1}, {0x00FFFF, 65535}}},
    {"__cast24uFP", 3, {{0x800000, 8388608}, {0xFFFFFF, 16777215}}},
    {"__cast32sFP", 4, {{0, 0}, {0x7FFFFFFF, 2147483648.0f}, {0x80000000, -2147483648.0f}, {0xFFFFFFFF, -1},
                        {16777217, 16777216}, {16777219, 16777220}, {uint32_t(-16777217), -16777216},
                        {0x00FFFFFF, 16777215}}},
    {"__cast32uFP", 4, {{0xFFFFFFFF, 4294967296.0f}, {0x80000000, 2147483648.0f}, {16777217, 16777216},
                        {0xFFFFFF7F, 4294967040.0f}, {0xFFFFFF80, 4294967296.0f}}},
};

class IntegerToFloat : public testing::TestWithParam<ToFloatTable> {};

TEST_P(IntegerToFloat, GivesTheNearestFloat) {
    const ToFloatTable &table = GetParam();
    // The result can be wider than the operand, so it may grow over stack bytes that were free
    // before the call.
    StackCaller caller(table.routine, {1, table.bytes, 4});
    for (const ToFloatCase &c : table.cases) {
        EXPECT_TRUE(same_float(caller.call(c.integer), c.expected)) << table.routine << " of 0x" << std::hex << c.integer;
        EXPECT_EQ(caller.violation(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, IntegerToFloat, testing::ValuesIn(TO_FLOAT), RoutineName());

// Float to integer: truncation toward zero; -2^(w-1) .. 2^w - 1 convert
// exactly, lower values saturate to 0x80.., higher ones to all ones, NaN
// gives 0.
struct FromFloatCase {
    float value;
    // Cut to the result's width, so -1 is 0xFF for one byte and 0xFFFFFFFF for four.
    uint32_t expected;
};

struct FromFloatTable {
    const char *routine;
    int bytes;
    std::vector<FromFloatCase> cases;
};

const FromFloatTable FROM_FLOAT[] = {
    {"__castFP08", 1, {{0, 0}, {-0.0f, 0}, {0.99f, 0}, {-0.99f, 0}, {1.5f, 1}, {-1.5f, 0xFF}, {127.9f, 0x7F},
                       {-128.9f, 0x80}, {200, 0xC8}, {255.9f, 0xFF}, {256, 0xFF}, {300, 0xFF}, {-129, 0x80},
                       {-1000, 0x80}, {INF, 0xFF}, {-INF, 0x80}, {NaN, 0}, {-NaN, 0}, {as_float(1), 0}}},
    {"__castFP16", 2, {{65535, 0xFFFF}, {65535.5f, 0xFFFF}, {65536, 0xFFFF}, {-32768, 0x8000},
                       {-32769, 0x8000}, {40000.7f, 40000}, {-12345.9f, 0xCFC7}, {-1, 0xFFFF}, {NaN, 0}}},
    {"__castFP24", 3, {{16777215, 0xFFFFFF}, {16777216, 0xFFFFFF}, {-8388608, 0x800000},
                       {-8388609, 0x800000}, {1e20f, 0xFFFFFF}, {-3.75f, 0xFFFFFD}, {8388607.5f, 0x7FFFFF}}},
    {"__castFP32", 4, {{4294967040.0f, 0xFFFFFF00}, {4294967296.0f, 0xFFFFFFFF}, {-2147483648.0f, 0x80000000},
                       {-2147483904.0f, 0x80000000}, {2147483648.0f, 0x80000000}, {1e10f, 0xFFFFFFFF},
                       {-1, 0xFFFFFFFF}, {123456.78f, 123456}, {-INF, 0x80000000}, {INF, 0xFFFFFFFF}, {NaN, 0}}},
};

class FloatToInteger : public testing::TestWithParam<FromFloatTable> {};

TEST_P(FloatToInteger, TruncatesTowardZeroAndSaturates) {
    const FromFloatTable &table = GetParam();
    // A result narrower than the float frees stack bytes: the one-byte routine leaves three, and
    // the caller checks that none still holds its operand byte.
    StackCaller caller(table.routine, {1, 4, table.bytes});
    for (const FromFloatCase &c : table.cases) {
        EXPECT_EQ(caller.call(bits(c.value)), c.expected) << table.routine << " of " << c.value;
        EXPECT_EQ(caller.violation(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, FloatToInteger, testing::ValuesIn(FROM_FLOAT), RoutineName());

}  // namespace
}  // namespace runtime_test
