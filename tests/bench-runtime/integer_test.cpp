// Integer multiply, divide and modulo, through the core, against literal
// cases at the boundaries of every width and against the host's own
// arithmetic of the width's C types over many operand pairs.
#include <gtest/gtest.h>

#include <random>
#include <type_traits>

#include "tests/bench-runtime/caller.h"

namespace runtime_test {
namespace {

// Operands and result as numbers; the test keeps their low bytes.
struct IntegerCase {
    // 64 bits hold the signed cases and unsigned ones such as 4000000000 in the same table. The
    // test reduces them to the width: -7 in a one-byte table reaches the routine as 0xF9, and an
    // expected -3 is compared as 0xFD.
    int64_t left, right, expected;
};

// One routine with its cases. The byte count is the size of both operands and also sets the mask
// for the expected result.
struct IntegerTable {
    const char *routine;
    int bytes;
    std::vector<IntegerCase> cases;
};

// Under the mask -1 and the ONES value of a width are the same pattern, so ONES16 and -1 both
// become 0xFFFF. A signed table gives the all-ones quotient as -1, an unsigned one as ONES.
constexpr int64_t MIN8 = -128, MIN16 = -32768, MIN24 = -8388608, MIN32 = -2147483648LL;
constexpr int64_t MAX8 = 127, MAX16 = 32767, MAX24 = 8388607, MAX32 = 2147483647;
constexpr int64_t ONES8 = 0xFF, ONES16 = 0xFFFF, ONES24 = 0xFFFFFF, ONES32 = 0xFFFFFFFF;

// Division by zero: the quotient is all ones, the remainder the dividend.
const IntegerTable INTEGER_TABLES[] = {
    {"__div08u", 1, {{0, 1, 0}, {1, 1, 1}, {255, 1, 255}, {255, 255, 1}, {254, 255, 0}, {200, 7, 28},
                     {0xF9, 2, 0x7C}, {0x80, 0x7F, 1}, {7, 0, ONES8}, {0, 0, ONES8}}},
    {"__mod08u", 1, {{200, 7, 4}, {255, 16, 15}, {254, 255, 254}, {255, 1, 0}, {0xF9, 2, 1},
                     {7, 0, 7}, {0, 0, 0}}},
    {"__div08s", 1, {{-7, 2, -3}, {7, -2, -3}, {-7, -2, 3}, {MIN8, -1, MIN8}, {MIN8, 1, MIN8},
                     {MAX8, -1, -MAX8}, {MIN8, MAX8, -1}, {MAX8, MIN8, 0}, {-1, MIN8, 0},
                     {MIN8, MIN8, 1}, {5, 0, -1}, {-5, 0, -1}}},
    {"__mod08s", 1, {{-7, 2, -1}, {7, -2, 1}, {-7, -2, -1}, {MIN8, -1, 0}, {MIN8, MAX8, -1},
                     {MAX8, MIN8, MAX8}, {100, 7, 2}, {5, 0, 5}, {-5, 0, -5}}},
    {"__mul16", 2, {{0, ONES16, 0}, {0x1234, 1, 0x1234}, {ONES16, ONES16, 1}, {0x100, 0x100, 0},
                    {300, 200, 60000}, {-3, 7, -21}, {-3, -7, 21}, {MIN16, 2, 0}, {255, 255, 0xFE01},
                    {MIN16, -1, MIN16}}},
    {"__div16u", 2, {{ONES16, 1, ONES16}, {ONES16, ONES16, 1}, {ONES16, 0x100, 0xFF}, {50000, 300, 166},
                     {0x8000, 0x7FFF, 1}, {1, 2, 0}, {0x1234, 0, ONES16}}},
    {"__mod16u", 2, {{50000, 300, 200}, {ONES16, 0x100, 0xFF}, {0x8000, 0x7FFF, 1}, {0x1234, 0, 0x1234}}},
    {"__div16s", 2, {{MIN16, -1, MIN16}, {-30000, 7, -4285}, {30000, -7, -4285}, {-30000, -7, 4285},
                     {-1, 2, 0}, {MIN16, MIN16, 1}, {MAX16, MIN16, 0}, {MIN16, MAX16, -1},
                     {100, 0, -1}, {-100, 0, -1}}},
    {"__mod16s", 2, {{-30000, 7, -5}, {30000, -7, 5}, {MIN16, -1, 0}, {MIN16, MAX16, -1},
                     {100, 0, 100}, {-100, 0, -100}}},
    {"__mul24", 3, {{ONES24, ONES24, 1}, {0x1000, 0x1000, 0}, {0x1000, 0xFFF, 0xFFF000}, {-5, 100, -500},
                    {4000, 4000, 16000000}, {0x123456, 1, 0x123456}, {MIN24, -1, MIN24}}},
    {"__div24u", 3, {{ONES24, 1, ONES24}, {ONES24, ONES24, 1}, {ONES24, 0x1000, 0xFFF},
                     {10000000, 3, 3333333}, {0x800000, 0x7FFFFF, 1}, {5, 0, ONES24}}},
    {"__mod24u", 3, {{10000000, 3, 1}, {ONES24, 0x10000, 0xFFFF}, {0x800000, 0x7FFFFF, 1},
                     {0x123456, 0, 0x123456}}},
    {"__div24s", 3, {{MIN24, -1, MIN24}, {-8000000, 3, -2666666}, {8000000, -3, -2666666},
                     {MAX24, MIN24, 0}, {MIN24, MIN24, 1}, {-1, 2, 0}, {MIN24, MAX24, -1}, {7, 0, -1}}},
    {"__mod24s", 3, {{-8000000, 3, -2}, {8000000, -3, 2}, {MIN24, -1, 0}, {MIN24, MAX24, -1},
                     {-7, 0, -7}}},
    {"__mul32", 4, {{ONES32, ONES32, 1}, {0x10000, 0x10000, 0}, {0x12345678, 0x10, 0x23456780},
                    {-7, 123456, -864192}, {100000, 100000, 1410065408}, {MIN32, -1, MIN32},
                    {0xFFFF, 0xFFFF, 0xFFFE0001}}},
    {"__div32u", 4, {{ONES32, 1, ONES32}, {ONES32, ONES32, 1}, {ONES32, 0x10000, 0xFFFF},
                     {4000000000, 7, 571428571}, {0x80000000, 0x7FFFFFFF, 1}, {1, 0, ONES32}}},
    {"__mod32u", 4, {{4000000000, 7, 3}, {0x80000000, 0x7FFFFFFF, 1}, {0x12345678, 0, 0x12345678}}},
    {"__div32s", 4, {{MIN32, -1, MIN32}, {-2000000000, 7, -285714285}, {2000000000, -7, -285714285},
                     {-2000000000, -7, 285714285}, {MAX32, MIN32, 0}, {-1, 2, 0}, {MIN32, MAX32, -1},
                     {9, 0, -1}, {-9, 0, -1}}},
    {"__mod32s", 4, {{-2000000000, 7, -5}, {2000000000, -7, 5}, {MIN32, -1, 0}, {MIN32, MAX32, -1},
                     {-9, 0, -9}}},
};

// Empty fixture: it gives the tables a parameter type and a suite name of their own, apart from
// the sweep below.
class IntegerRoutine : public testing::TestWithParam<IntegerTable> {};

// One caller runs all the cases of a table in turn. The checks are EXPECT, not ASSERT, so a wrong
// case is reported and the rest of the table still runs.
TEST_P(IntegerRoutine, GivesTheTargetsResultForEveryCase) {
    const IntegerTable &table = GetParam();
    StackCaller caller(table.routine, {2, table.bytes, table.bytes});
    uint32_t mask = width_mask(table.bytes);
    for (const IntegerCase &c : table.cases) {
        // Converting to uint32_t wraps modulo 2^32 before the mask cuts to the width: -500 becomes
        // 0xFFFFFE0C, then 0xFFFE0C for three bytes.
        uint32_t result = caller.call(uint32_t(c.left) & mask, uint32_t(c.right) & mask);
        // The result is compared unmasked, so bits above the width in what call returns count as a
        // failure, too.
        EXPECT_EQ(result, uint32_t(c.expected) & mask) << table.routine << "(" << c.left << ", " << c.right << ")";
        EXPECT_EQ(caller.violation(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, IntegerRoutine, testing::ValuesIn(INTEGER_TABLES), RoutineName());

// The host reference of one operation: a C expression on the width's types.
// Division by zero and MIN / -1 follow the library's documented choice.
struct Reference {
    const char *routine;
    int bytes;
    // Has to return a value already cut to the width, because the sweep compares it with the
    // routine's result without masking either side.
    uint32_t (*expected)(uint32_t left, uint32_t right);
};

// 24-bit values live in 32-bit host integers.
int32_t s24(uint32_t v) { return int32_t(v << 8) >> 8; }

// T is the C type of the width, except for 24 bits, where it is a 32-bit type and the caller masks
// the quotient to three bytes. Both special divisors must be handled before the host divides, as
// dividing by zero and the most negative int by -1 are undefined in C++.
template <typename T>
T quotient(T left, T right) {
    // T(-1) is all ones in any unsigned T, such as 0xFF for uint8_t, and plain -1 in a signed one.
    if (right == 0) return T(-1);
    // Negating in 64 bits cannot overflow: -2147483648 becomes 2147483648, which converts back to
    // the minimum. The signedness test keeps an unsigned 255 from being taken for -1.
    if (std::is_signed_v<T> && right == T(-1)) return T(-int64_t(left));  // MIN / -1 wraps to MIN
    // C++ division truncates towards zero, so -7 / 2 gives -3 and not -4.
    return T(left / right);
}
// Matches quotient, so that quotient * right + remainder gives left again within the width. The
// sign follows the dividend: -7 % 2 is -1 and 7 % -2 is 1.
template <typename T>
T remainder(T left, T right) {
    if (right == 0) return left;
    // The true remainder is 0 for every dividend, and leaving early avoids the undefined minimum %
    // -1 on the host.
    if (std::is_signed_v<T> && right == T(-1)) return 0;
    return T(left % right);
}

// Signed results pass through the unsigned type or a mask, or sign extension would fill the upper
// bits: -3 from int8_t has to arrive as 0xFD, not 0xFFFFFFFD. Multiplication has one row per width
// because the low bytes of a product do not depend on signedness: 0xFFFD * 7 ends in 0xFFEB, which
// is -21.
const Reference REFERENCES[] = {
    {"__div08u", 1, [](uint32_t l, uint32_t r) -> uint32_t { return uint8_t(quotient<uint8_t>(l, r)); }},
    {"__div08s", 1, [](uint32_t l, uint32_t r) -> uint32_t { return uint8_t(quotient<int8_t>(l, r)); }},
    {"__mod08u", 1, [](uint32_t l, uint32_t r) -> uint32_t { return uint8_t(remainder<uint8_t>(l, r)); }},
    {"__mod08s", 1, [](uint32_t l, uint32_t r) -> uint32_t { return uint8_t(remainder<int8_t>(l, r)); }},
    {"__mul16", 2, [](uint32_t l, uint32_t r) -> uint32_t { return uint16_t(l * r); }},
    {"__div16u", 2, [](uint32_t l, uint32_t r) -> uint32_t { return uint16_t(quotient<uint16_t>(l, r)); }},
    {"__div16s", 2, [](uint32_t l, uint32_t r) -> uint32_t { return uint16_t(quotient<int16_t>(l, r)); }},
    {"__mod16u", 2, [](uint32_t l, uint32_t r) -> uint32_t { return uint16_t(remainder<uint16_t>(l, r)); }},
    {"__mod16s", 2, [](uint32_t l, uint32_t r) -> uint32_t { return uint16_t(remainder<int16_t>(l, r)); }},
    {"__mul24", 3, [](uint32_t l, uint32_t r) -> uint32_t { return (l * r) & 0xFFFFFF; }},
    {"__div24u", 3, [](uint32_t l, uint32_t r) -> uint32_t { return quotient<uint32_t>(l, r) & 0xFFFFFF; }},
    {"__div24s", 3, [](uint32_t l, uint32_t r) -> uint32_t { return uint32_t(quotient(s24(l), s24(r))) & 0xFFFFFF; }},
    {"__mod24u", 3, [](uint32_t l, uint32_t r) -> uint32_t { return remainder<uint32_t>(l, r) & 0xFFFFFF; }},
    {"__mod24s", 3, [](uint32_t l, uint32_t r) -> uint32_t { return uint32_t(remainder(s24(l), s24(r))) & 0xFFFFFF; }},
    {"__mul32", 4, [](uint32_t l, uint32_t r) -> uint32_t { return l * r; }},
    {"__div32u", 4, [](uint32_t l, uint32_t r) -> uint32_t { return quotient<uint32_t>(l, r); }},
    {"__div32s", 4, [](uint32_t l, uint32_t r) -> uint32_t { return uint32_t(quotient<int32_t>(l, r)); }},
    {"__mod32u", 4, [](uint32_t l, uint32_t r) -> uint32_t { return remainder<uint32_t>(l, r); }},
    {"__mod32s", 4, [](uint32_t l, uint32_t r) -> uint32_t { return uint32_t(remainder<int32_t>(l, r)); }},
};

// Operands for the sweep: every pair of bytes for 8 bits; for the wider
// widths random values, half of them near a boundary of the width.
std::vector<std::pair<uint32_t, uint32_t>> operand_pairs(int bytes) {
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    if (bytes == 1) {
        // Exhaustive: 256 * 256 = 65536 pairs, with every zero divisor and -128 / -1 among them.
        for (uint32_t l = 0; l < 256; ++l)
            for (uint32_t r = 0; r < 256; ++r) pairs.push_back({l, r});
        return pairs;
    }
    // For two bytes sign is 0x8000, so sign - 1 and sign are the signed maximum and minimum, and
    // mask reads as -1 when signed.
    uint32_t mask = width_mask(bytes), sign = 1u << (8 * bytes - 1);
    const uint32_t edges[] = {0, 1, 2, 3, sign - 1, sign, sign + 1, mask - 1, mask, 0xFF, 0x100};
    // Seeded with the width, so a failure repeats on the next run and all routines of one width
    // see the same pairs.
    std::mt19937 random{unsigned(bytes)};
    // The low two bits choose the kind of operand and the bits from 8 up choose the edge, so the
    // two choices do not depend on each other.
    auto pick = [&]() -> uint32_t {
        uint32_t value = random();
        switch (value % 4) {
        case 0: return edges[(value >> 8) % std::size(edges)];
        case 1: return (value >> 4) & 0xFFF;                                     // small
        // Adds 0 to 4095 to an edge and wraps at the width: for two bytes 0xFFFF + 3 gives 2.
        case 2: return (edges[(value >> 8) % std::size(edges)] + (value >> 20)) & mask;  // near an edge
        // Needs a fresh draw: value ends in binary 11 whenever this case is reached.
        default: return random() & mask;
        }
    };
    // Braces guarantee that the left operand is drawn before the right one, which keeps the
    // sequence the same with every compiler.
    for (int i = 0; i < 4000; ++i) pairs.push_back({pick(), pick()});
    // All 11 * 11 = 121 edge pairs, so division by zero and the minimum by -1 are covered whatever
    // the random part yields.
    for (uint32_t l : edges)
        for (uint32_t r : edges) pairs.push_back({l & mask, r & mask});
    return pairs;
}

// Same shape as IntegerRoutine, but with a host function as the parameter instead of literal
// cases.
class IntegerSweep : public testing::TestWithParam<Reference> {};

TEST_P(IntegerSweep, AgreesWithTheHostsArithmeticOfTheWidth) {
    const Reference &reference = GetParam();
    StackCaller caller(reference.routine, {2, reference.bytes, reference.bytes});
    // Counts every bad pair while the loop prints the first five, so a routine that is wrong
    // throughout does not flood the log with 65536 failures.
    int mismatches = 0;
    for (auto [left, right] : operand_pairs(reference.bytes)) {
        uint32_t result = caller.call(left, right);
        uint32_t expected = reference.expected(left, right);
        // The increment sits behind the &&, so it runs for bad pairs alone. A call with a
        // violation counts as bad even if its result is right.
        if ((result != expected || !caller.violation().empty()) && ++mismatches <= 5)
            ADD_FAILURE() << reference.routine << std::hex << "(0x" << left << ", 0x" << right << ") = 0x" << result
                          << ", expected 0x" << expected << "; " << caller.violation();
    }
    // Shows the total number of bad pairs, including those not printed.
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, IntegerSweep, testing::ValuesIn(REFERENCES), RoutineName());

}  // namespace
}  // namespace runtime_test
