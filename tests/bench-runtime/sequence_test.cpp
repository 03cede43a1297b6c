// The routines inside the instruction sequences that generated code wraps
// around them: right operand pushed first, results used by the next call,
// popped into RAM, into the frame or into W, a comparison turned into a
// condition, values of the frame below the operands kept.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "tests/bench-runtime/caller.h"

namespace runtime_test {
namespace {

using namespace bench;

// Variables of the callers, in banked RAM (MOVFF reaches them directly).
constexpr uint16_t A = 0x310, B = 0x314, C = 0x318, D = 0x31C;

uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// MOVF POSTDEC1,F then MOVFF POSTDEC1,dst+i down to MOVFF INDF1,dst: the pop
// of a w-byte value into RAM.
Code pop_into_ram(uint16_t destination, int bytes) {
    Code code;
    code.movf(POSTDEC1, true);
    for (int i = bytes - 1; i > 0; --i) code.movff(POSTDEC1, uint16_t(destination + i));
    return code.movff(INDF1, destination);
}

struct Division16Case {
    int16_t a, b, c;
};

TEST(CallSequence, SixteenBitQuotientPoppedIntoRam) {
    Bench bench;
    Code code;
    code.push_memory(B, 2).push_memory(A, 2).call(bench.address_of("__div16s")).append(pop_into_ram(C, 2)).ret();
    for (Division16Case c : {Division16Case{-30000, 7, -4285}, {1000, -3, -333}, {-32768, -1, -32768}}) {
        bench.core.poke_n(A, uint16_t(c.a), 2);
        bench.core.poke_n(B, uint16_t(c.b), 2);
        ASSERT_EQ(bench.run(code), Stop::Returned) << bench.core.stop_reason();
        EXPECT_EQ(int16_t(bench.core.peek_n(C, 2)), c.c) << c.a << " / " << c.b;
        EXPECT_EQ(bench.core.fsr(1), STACK_BASE);
    }
}

struct NestedCase {
    int8_t a, b, c;
    uint8_t w;
};

// a % (b / c): c, then b, __div08s leaves the quotient in c's byte, then a,
// __mod08s, and the result popped into W.
TEST(CallSequence, EightBitResultFeedsTheNextCallAndIsPoppedIntoW) {
    Bench bench;
    Code code;
    code.push_memory(C, 1).push_memory(B, 1).call(bench.address_of("__div08s"));
    code.push_memory(A, 1).call(bench.address_of("__mod08s")).subfsr(1, 1).movf(INDF1, false).ret();
    for (NestedCase c : {NestedCase{-100, 50, -7, 0xFE}, {100, -128, -1, 100}, {-9, 10, 2, 0xFC}}) {
        bench.core.poke(A, uint8_t(c.a));
        bench.core.poke(B, uint8_t(c.b));
        bench.core.poke(C, uint8_t(c.c));
        ASSERT_EQ(bench.run(code), Stop::Returned) << bench.core.stop_reason();
        EXPECT_EQ(bench.core.w(), c.w) << int(c.a) << " % (" << int(c.b) << " / " << int(c.c) << ")";
        EXPECT_EQ(bench.core.fsr(1), STACK_BASE);
    }
}

// z = x * y on frame variables: the operands pushed by MOVSF, the product
// popped into the frame; the frame lies below the operands and survives.
TEST(CallSequence, FrameOperandsAndAFrameDestination) {
    Bench bench;
    const uint16_t x = 0x1234, y = 0xFF03;
    Code code;
    code.addfsr(1, 6);  // frame: x at [0], y at [2], z at [4]
    code.movlw(uint8_t(x)).movwf(0).movlw(uint8_t(x >> 8)).movwf(1);
    code.movlw(uint8_t(y)).movwf(2).movlw(uint8_t(y >> 8)).movwf(3).clrf(4).clrf(5);
    code.movsf(2, POSTINC1).movsf(3, POSTINC1).movsf(0, POSTINC1).movsf(1, POSTINC1);
    code.call(bench.address_of("__mul16"));
    code.movf(POSTDEC1, true).movf(POSTDEC1, false).movwf(5).movf(INDF1, false).movwf(4).ret();
    ASSERT_EQ(bench.run(code), Stop::Returned) << bench.core.stop_reason();
    EXPECT_EQ(bench.core.peek_n(STACK_BASE, 2), x);
    EXPECT_EQ(bench.core.peek_n(STACK_BASE + 2, 2), y);
    EXPECT_EQ(bench.core.peek_n(STACK_BASE + 4, 2), uint16_t(x * y));
    EXPECT_EQ(bench.core.fsr(1), STACK_BASE + 6);
    EXPECT_EQ(bench.core.fsr(2), STACK_BASE);
}

// (a - b) / c: c, then b, then a; the difference lands on c's operand and
// is the dividend of the next call.
TEST(CallSequence, FloatOperandOrderOfSubtractionAndDivision) {
    Bench bench;
    Code code;
    code.push_memory(C, 4).push_memory(B, 4).push_memory(A, 4);
    code.call(bench.address_of("__subFP")).call(bench.address_of("__divFP")).append(pop_into_ram(D, 4)).ret();
    bench.core.poke_n(A, bits(10), 4);
    bench.core.poke_n(B, bits(4), 4);
    bench.core.poke_n(C, bits(4), 4);
    ASSERT_EQ(bench.run(code), Stop::Returned) << bench.core.stop_reason();
    EXPECT_EQ(bench.core.peek_n(D, 4), bits(1.5f));
    EXPECT_EQ(bench.core.fsr(1), STACK_BASE);
}

// if (f): f, then 0.0 byte by byte with MOVLW 0x00 ; MOVWF POSTINC1,
// __eqFP, XORLW 0x01: Z clear exactly when f is not 0.0.
TEST(CallSequence, TruthTestOfAFloatLeavesTheConditionInZ) {
    Bench bench;
    Code code;
    code.push_memory(A, 4);
    for (int i = 0; i < 4; ++i) code.movlw(0).movwf(POSTINC1);
    code.call(bench.address_of("__eqFP")).xorlw(0x01).ret();
    const struct {
        float f;
        bool is_true;
    } cases[] = {{0, false}, {-0.0f, false}, {std::bit_cast<float>(1u), true}, {-1, true},
                 {std::numeric_limits<float>::quiet_NaN(), true}, {std::numeric_limits<float>::infinity(), true}};
    for (auto c : cases) {
        bench.core.poke_n(A, bits(c.f), 4);
        ASSERT_EQ(bench.run(code), Stop::Returned) << bench.core.stop_reason();
        EXPECT_EQ((bench.core.status() & Z) == 0, c.is_true) << c.f;
        EXPECT_EQ(bench.core.fsr(1), STACK_BASE);
    }
}

// (char)(float)u for a 16-bit u pushed from W with a zero high byte, and a
// byte zero-extended to 32 bits on the stack before a signed conversion.
TEST(CallSequence, ConversionsChainOnTheStack) {
    Bench bench;
    Code first;
    first.movlw(200).movwf(POSTINC1).clrf(POSTINC1);
    first.call(bench.address_of("__cast16uFP")).call(bench.address_of("__castFP08")).subfsr(1, 1).movf(INDF1, false).ret();
    ASSERT_EQ(bench.run(first), Stop::Returned) << bench.core.stop_reason();
    EXPECT_EQ(bench.core.w(), 200);
    EXPECT_EQ(bench.core.fsr(1), STACK_BASE);

    Code widened;
    widened.push_memory(B, 1).clrf(POSTINC1).clrf(POSTINC1).clrf(POSTINC1);
    widened.call(bench.address_of("__cast32sFP")).append(pop_into_ram(D, 4)).ret();
    bench.core.poke(B, 0xFF);
    ASSERT_EQ(bench.run(widened), Stop::Returned) << bench.core.stop_reason();
    EXPECT_EQ(bench.core.peek_n(D, 4), bits(255.0f));
    EXPECT_EQ(bench.core.fsr(1), STACK_BASE);
}

}  // namespace
}  // namespace runtime_test
