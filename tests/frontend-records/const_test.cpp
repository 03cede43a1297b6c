/*
 * Checks how the compiler's tagged constants are read, incremented, converted and sized. The tests
 * build a const_value from a kind and a raw 32-bit word, or from a float, pass it to the function
 * under test and look at the resulting kind and value. Most results are read back through
 * get_signed_constant_value, so the first test, which pins that reader down, underlies the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "frontend/const.h"
#include "frontend/size.h"

namespace {

// Stores the whole word whatever the kind, so a test can plant bits above the kind's width. The
// kind isn't checked either, which lets the death tests pass 9 or -1.
const_value from_word(int kind, uint32_t word) {
    const_value c{};
    c.kind = kind;
    c.value.int32 = static_cast<int32_t>(word);
    return c;
}

const_value from_float(float f) {
    const_value c{};
    c.kind = CONST_FLOAT;
    c.value.float32 = f;
    return c;
}

struct signed_case {
    int kind;
    uint32_t word;
    int32_t expected;
};

// The reader cuts the word to the kind's width and then extends the sign for signed kinds. For
// CONST_CHAR, 0x12345680 is cut to 0x80 and read as -128; for CONST_INT, 0xABCD8000 is cut to
// 0x8000 and read as -32768. An unsigned 32-bit value with its top bit set still comes out
// negative, as the result is an int32_t.
TEST(ConstReaders, SignedReadsOnlyTheKindsBytes) {
    const signed_case cases[] = {
        {CONST_CHAR, 0xFF, -1},
        {CONST_UCHAR, 0xFF, 255},
        {CONST_CHAR, 0x12345680, -128},  // bytes above the width are ignored
        {CONST_INT, 0xABCD8000, -32768},
        {CONST_UINT, 0xABCD8000, 32768},
        {CONST_SHORT_LONG, 0x00FFFFFF, -1},
        {CONST_SHORT_LONG, 0x007FFFFF, 0x7FFFFF},
        {CONST_USHORT_LONG, 0x00FFFFFF, 0xFFFFFF},
        {CONST_LONG, 0xFFFFFFFF, -1},
        {CONST_ULONG, 0x80000000, INT32_MIN},
    };
    for (const signed_case &c : cases)
        EXPECT_EQ(get_signed_constant_value(from_word(c.kind, c.word)), c.expected)
            << "kind " << c.kind << " word " << std::hex << c.word;
    // Floats are truncated toward zero, not rounded down: -2.7 gives -2.
    EXPECT_EQ(get_signed_constant_value(from_float(-2.7f)), -2);
    EXPECT_EQ(get_signed_constant_value(from_float(2.9f)), 2);
}

TEST(ConstReaders, UnsignedNeverSignExtends) {
    EXPECT_EQ(get_unsigned_constant_value(from_word(CONST_CHAR, 0xFF)), 255u);
    EXPECT_EQ(get_unsigned_constant_value(from_word(CONST_CHAR, 0xFFFFFF80)), 0x80u);
    EXPECT_EQ(get_unsigned_constant_value(from_word(CONST_INT, 0xFFFFFFFF)), 0xFFFFu);
    EXPECT_EQ(get_unsigned_constant_value(from_word(CONST_SHORT_LONG, 0x00FFFFFF)), 0xFFFFFFu);
    EXPECT_EQ(get_unsigned_constant_value(from_word(CONST_ULONG, 0xFFFFFFFF)), 0xFFFFFFFFu);
    // -1.5 is truncated to -1, which as an unsigned 32-bit value is 0xFFFFFFFF.
    EXPECT_EQ(get_unsigned_constant_value(from_float(-1.5f)), 0xFFFFFFFFu);
    EXPECT_EQ(get_unsigned_constant_value(from_float(300.75f)), 300u);
}

TEST(ConstReaders, FloatReaderAndBadKindsAssert) {
    EXPECT_FLOAT_EQ(get_float_constant_value(from_float(1.25f)), 1.25f);
    // EXPECT_DEATH runs its statement in a child process, so the abort doesn't end the test run.
    EXPECT_DEATH(get_float_constant_value(from_word(CONST_INT, 1)), "Internal compiler error");
    EXPECT_DEATH(get_signed_constant_value(from_word(9, 1)), "Internal compiler error");
    EXPECT_DEATH(get_unsigned_constant_value(from_word(-1, 1)), "Internal compiler error");
}

struct inc_case {
    int kind;
    uint32_t word;
    int new_kind;
    int32_t new_value;  // read with get_signed_constant_value
};

// Passing a kind's maximum moves the constant to the next kind, so 127 as CONST_CHAR becomes 128
// as CONST_UCHAR. The last integer kind, CONST_ULONG, has nowhere to climb and wraps to 0.
// Negative values stay in their kind: 0xFF as CONST_CHAR is -1 and becomes 0 without a change of
// kind.
TEST(ConstInc, ClimbsOneKindAtEachBoundary) {
    const inc_case cases[] = {
        {CONST_CHAR, 127, CONST_UCHAR, 128},
        {CONST_UCHAR, 255, CONST_INT, 256},
        {CONST_INT, 32767, CONST_UINT, 32768},
        {CONST_UINT, 65535, CONST_SHORT_LONG, 65536},
        {CONST_SHORT_LONG, 0x7FFFFF, CONST_USHORT_LONG, 0x800000},
        {CONST_USHORT_LONG, 0xFFFFFF, CONST_LONG, 0x1000000},
        {CONST_LONG, 0x7FFFFFFF, CONST_ULONG, INT32_MIN},
        {CONST_ULONG, 0xFFFFFFFF, CONST_ULONG, 0},
        {CONST_CHAR, 0xFF, CONST_CHAR, 0},            // -1
        {CONST_CHAR, 0x80, CONST_CHAR, -127},         // -128
        {CONST_INT, 0xFFFF, CONST_INT, 0},            // -1
        {CONST_CHAR, 5, CONST_CHAR, 6},
        {CONST_SHORT_LONG, 0xFFFFFF, CONST_SHORT_LONG, 0},  // -1
    };
    for (const inc_case &c : cases) {
        const_value v = from_word(c.kind, c.word);
        const_inc(&v);
        EXPECT_EQ(v.kind, c.new_kind) << "kind " << c.kind << " word " << std::hex << c.word;
        EXPECT_EQ(get_signed_constant_value(v), c.new_value)
            << "kind " << c.kind << " word " << std::hex << c.word;
    }
    const_value f = from_float(1.5f);
    const_inc(&f);
    EXPECT_EQ(f.kind, CONST_FLOAT);
    EXPECT_FLOAT_EQ(f.value.float32, 2.5f);
}

TEST(ConstConvert, Examples) {
    // 300 is 0x12C; the low byte 0x2C is 44.
    const_value v = from_word(CONST_INT, 300);
    do_convert_constant_type(&v, CONST_CHAR);
    EXPECT_EQ(v.kind, CONST_CHAR);
    EXPECT_EQ(get_signed_constant_value(v), 44);

    // The sign is extended before the value is cut to 24 bits, so -1 becomes 0xFFFFFF. Once the
    // kind is unsigned the sign is gone, and widening to CONST_LONG gives 16777215, not -1.
    v = from_word(CONST_CHAR, 0xFF);  // -1
    do_convert_constant_type(&v, CONST_USHORT_LONG);
    EXPECT_EQ(v.kind, CONST_USHORT_LONG);
    EXPECT_EQ(static_cast<uint32_t>(v.value.int32), 0xFFFFFFu);  // top byte cleared
    do_convert_constant_type(&v, CONST_LONG);
    EXPECT_EQ(get_signed_constant_value(v), 0xFFFFFF);

    v = from_word(CONST_SHORT_LONG, 0x00FFFFFF);  // -1
    do_convert_constant_type(&v, CONST_LONG);
    EXPECT_EQ(get_signed_constant_value(v), -1);

    v = from_float(3.9f);
    do_convert_constant_type(&v, CONST_INT);
    EXPECT_EQ(v.kind, CONST_INT);
    EXPECT_EQ(get_signed_constant_value(v), 3);

    v = from_word(CONST_INT, 0xFFFF);  // -1
    do_convert_constant_type(&v, CONST_FLOAT);
    EXPECT_EQ(v.kind, CONST_FLOAT);
    EXPECT_FLOAT_EQ(v.value.float32, -1.0f);

    // 4294967295 has no exact float form and rounds to 2 to the power 32.
    v = from_word(CONST_ULONG, 0xFFFFFFFF);
    do_convert_constant_type(&v, CONST_FLOAT);
    EXPECT_FLOAT_EQ(v.value.float32, 4294967296.0f);

    v = from_float(7.5f);
    do_convert_constant_type(&v, CONST_FLOAT);
    EXPECT_FLOAT_EQ(v.value.float32, 7.5f);

    v = from_word(CONST_INT, 1);
    EXPECT_DEATH(do_convert_constant_type(&v, 9), "Internal compiler error");
}

// The float passes through a 64-bit integer, clamped at its limits, and the low word is kept.
// Hence a huge positive value gives all ones and a huge negative one gives 0. NaN gives 0 as well.
TEST(ConstConvert, FloatsOutsideTheIntegerRangeAreClamped) {
    const_value v = from_float(1e30f);
    do_convert_constant_type(&v, CONST_ULONG);
    EXPECT_EQ(get_unsigned_constant_value(v), 0xFFFFFFFFu);  // low word of INT64_MAX
    v = from_float(-1e30f);
    do_convert_constant_type(&v, CONST_LONG);
    EXPECT_EQ(get_unsigned_constant_value(v), 0u);  // low word of INT64_MIN
    v = from_float(std::nanf(""));
    do_convert_constant_type(&v, CONST_LONG);
    EXPECT_EQ(get_signed_constant_value(v), 0);
}

TEST(ConstSize, BitsPerKind) {
    // Indexed by kind. Kind 9 has a size here although the readers above refuse it.
    const int expected[] = {8, 8, 16, 16, 24, 24, 32, 32, 32, 8, 8};
    for (int kind = 0; kind <= 10; kind++)
        EXPECT_EQ(nbits_in_type(kind), expected[kind]) << kind;
}

}  // namespace
