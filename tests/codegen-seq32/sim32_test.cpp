// What the multi-byte sequences on RAM operands compute, run on the
// simulated core over a spread of values. Lists on banked operands run in
// extended mode, the ones on n (access bank) in traditional mode. Before
// each run a result gets the complement of the value expected, so a byte
// the list leaves alone shows.
#include "codegen/gen18-24.h"
#include "codegen/gen18-32.h"
#include "tests/common/codegen_listing.h"
#include "tests/common/sequence_bench.h"

namespace {

using bench::Mode;

// Runs the lists on a simulated core and checks results, flags and pointers against the same
// operation done in C++ on 32-bit integers. A test loads a list into a SequenceBench, sets
// operands by symbol name, runs it and reads back the result; load and run return an empty string
// on success, otherwise a text that ASSERT_EQ shows. The values mix carry chains across bytes,
// zero bytes and both ends of the signed range. Three-byte runs use them cut to 24 bits.
const uint32_t s_values[] = {0x00000000, 0x00000001, 0x000000FF, 0x00010000, 0x00FFFFFF,
                             0x12345678, 0x7FFFFFFF, 0x80000000, 0xFFFF0001, 0xFFFFFFFF};

class Sim32Test : public SequenceTest {
protected:
    // Knows two widths: 4 keeps 32 bits, and other sizes are treated as three bytes.
    static uint32_t Mask(int n) { return n == 4 ? 0xFFFFFFFFu : 0xFFFFFFu; }
};

// The lists are loaded once per size and rerun with new operands, as the count is read at run
// time. The left shift writes a separate result, while the right one works in place with its count
// in W.
TEST_F(Sim32Test, ShiftsByVariableCount) {
    SequenceBench left(Mode::Extended), right(Mode::Extended);
    for (int n : {3, 4}) {
        ASSERT_EQ(left.load(o18SHLLong(n, v, 0, 1, w, 0, 1, d, 0, 1, AT)), "");
        ASSERT_EQ(right.load(o18SHRLongA(0, n, 1, v, 0, 1, WREGsym, 0, 0, AT)), "");
        for (uint32_t value : s_values)
            for (int count : {0, 1, 7, 8, 9, 23, 24, 31, 40}) {
                const uint32_t x = value & Mask(n);
                // Mirrors the ANDLW 31 in the lists: a count of 40 must act as 8. It also keeps
                // the C++ shifts below 32, where they are defined.
                const int c = count & 31;
                const uint32_t shifted_left = c >= 8 * n ? 0 : (x << c) & Mask(n);
                const uint32_t shifted_right = c >= 8 * n ? 0 : x >> c;
                left.set("w", x, n);
                left.set("d", count);
                // Preloading the complement is possible here because source and result are
                // different operands; the in-place right shift needs its input in that spot.
                left.set("v", ~shifted_left, n);
                ASSERT_EQ(left.run(), "");
                EXPECT_EQ(left.get("v", n), shifted_left) << n << " " << x << " << " << count;
                right.set("v", x, n);
                right.core().set_w(static_cast<uint8_t>(count));
                ASSERT_EQ(right.run(), "");
                EXPECT_EQ(right.get("v", n), shifted_right) << n << " " << x << " >> " << count;
            }
    }
}

// The constant is part of the list, so a new list is loaded for each size and count.
TEST_F(Sim32Test, ShiftsByConstant) {
    SequenceBench left(Mode::Traditional), right(Mode::Traditional);
    for (int n : {3, 4})
        for (unsigned c : {0u, 1u, 2u, 8u, 15u, 23u, 24u, 31u}) {
            // The loop variable hides the fixture's symbol of the same name, hence the explicit
            // this.
            ASSERT_EQ(left.load(o18SHLLongA_Iconst(n, this->n, 0, 0, c, AT)), "");
            ASSERT_EQ(right.load(o18SHRLongA_Iconst(0, n, this->n, 0, 0, c, AT)), "");
            for (uint32_t value : s_values) {
                const uint32_t x = value & Mask(n);
                left.set("n", x, n);
                ASSERT_EQ(left.run(), "");
                // A constant count of the full width or more leaves the operand unchanged, unlike
                // a variable count, which shifts everything out. For three bytes and 24 the
                // constant list keeps x, while the variable one gives 0.
                EXPECT_EQ(left.get("n", n), c >= 8u * n ? x : (x << c) & Mask(n)) << n << " " << x << " << " << c;
                right.set("n", x, n);
                ASSERT_EQ(right.run(), "");
                EXPECT_EQ(right.get("n", n), c >= 8u * n ? x : x >> c) << n << " " << x << " >> " << c;
            }
        }
}

// The counts cover bit shifts alone, whole-byte moves and mixtures of both, since these take
// different paths for the pointer. They stay below 24, so even a three-byte operand is really
// shifted.
TEST_F(Sim32Test, InPlaceShiftsThroughAPointerLeaveItOnByteZero) {
    SequenceBench r(Mode::Extended);
    for (int n : {3, 4})
        for (unsigned c : {1u, 2u, 7u, 8u, 9u, 16u, 23u})
            for (bool table : {false, true})
                for (bool left : {true, false}) {
                    symbol *place = table ? TBL : INDF0sym;
                    ASSERT_EQ(r.load(left ? o18SHLLongA_Iconst(n, place, 0, 0, c, AT)
                                          : o18SHRLongA_Iconst(0, n, place, 0, 0, c, AT)),
                              "");
                    const char *target = table ? TBLPTR_TARGET : FSR0_TARGET;
                    // One address serves as the operand's place, the pointer's start value and the
                    // value expected in the pointer afterwards.
                    const uint32_t at = r.address(target);
                    const char *how = left ? " << " : " >> ";
                    for (uint32_t value : {0x00A5C3E7u, 0x12345678u, 0xFFFFFFFFu}) {
                        const uint32_t x = value & Mask(n);
                        r.set(target, x, n);
                        // The pointer is set again before each run, so a list that left it
                        // elsewhere cannot disturb the next value.
                        if (table)
                            r.core().set_tblptr(at);
                        else
                            r.core().set_fsr(0, static_cast<uint16_t>(at));
                        ASSERT_EQ(r.run(), "");
                        EXPECT_EQ(r.get(target, n), left ? (x << c) & Mask(n) : x >> c)
                            << n << " " << x << how << c << " table " << table;
                        // A right result is not enough: code that follows an in-place shift may
                        // use the pointer again, so it has to be back on byte 0.
                        EXPECT_EQ(table ? r.core().tblptr() : r.core().fsr(0), at)
                            << n << " " << x << how << c << " table " << table;
                    }
                }
}

// Goes through all ordered pairs of the sample values. Lists that take both operands from memory
// are loaded once, those with a built-in constant are reloaded for each pair in one shared bench.
// The C++ expressions are unsigned and wrap modulo 2 to the 32nd, as the four-byte sequences do.
TEST_F(Sim32Test, ArithmeticAndComparison) {
    SequenceBench sub(Mode::Extended), add(Mode::Extended), negate(Mode::Extended), compare(Mode::Extended),
        equal(Mode::Extended), with_constant(Mode::Extended);
    ASSERT_EQ(sub.load(o18SUBLong(4, d, 0, 1, v, 0, 1, w, 0, 1, AT)), "");
    ASSERT_EQ(add.load(o18copLong(B_ADD, 4, d, 0, 1, v, 0, 1, w, 0, 1, AT)), "");
    ASSERT_EQ(negate.load(o18NegateLong(4, v, 0, 1, AT)), "");
    ASSERT_EQ(compare.load(o18CompareLong(0, 4, v, 0, 1, w, 0, 1, AT)), "");
    ASSERT_EQ(equal.load(o18Equal(4, v, 0, 1, w, 0, 1, AT)), "");
    // Runs r on v = a, w = b and d = the complement of d_expect.
    auto run = [](bench::ListRun &r, uint32_t a, uint32_t b, uint32_t d_expect = 0) {
        r.set("v", a, 4);
        r.set("w", b, 4);
        r.set("d", ~d_expect, 4);
        return r.run();
    };
    // Loads a list with the constant b and runs it.
    auto run_constant = [&](ocode *list, uint32_t a, uint32_t b) {
        const std::string fault = with_constant.load(list);
        return fault.empty() ? run(with_constant, a, b) : fault;
    };
    for (uint32_t a : s_values)
        for (uint32_t b : s_values) {
            ASSERT_EQ(run(sub, a, b, a - b), "");
            EXPECT_EQ(sub.get("d", 4), a - b);
            ASSERT_EQ(run(add, a, b, a + b), "");
            EXPECT_EQ(add.get("d", 4), a + b);
            for (int cop : {B_ADD, B_AND, B_OR, B_XOR}) {
                const uint32_t expect = cop == B_ADD ? a + b : cop == B_AND ? a & b : cop == B_OR ? a | b : a ^ b;
                // With a null first operand the result is written back to v, which is where the
                // next line reads it.
                ASSERT_EQ(run_constant(o18copLongA_Iconst(cop, 4, nullptr, 0, 0, v, 0, 1, b, AT), a, b), "");
                EXPECT_EQ(with_constant.get("v", 4), expect) << cop << " " << a << " " << b;
            }
            ASSERT_EQ(run_constant(o18SUBLongA_Iconst(4, nullptr, 0, v, 0, 1, b, AT), a, b), "");
            EXPECT_EQ(with_constant.get("v", 4), a - b);
            ASSERT_EQ(run(negate, a, b), "");
            EXPECT_EQ(negate.get("v", 4), 0u - a);
            ASSERT_EQ(run(compare, a, b), "");
            // Carry is the inverse of borrow: 0 against 1 borrows and leaves it clear, and equal
            // values leave it set.
            EXPECT_EQ(compare.flag(bench::C), a >= b) << a << " " << b;
            // The first argument 0 asks for the unsigned form, so a constant that turns negative
            // in the cast to int, such as 0xFFFFFFFF, still counts as the largest value.
            ASSERT_EQ(run_constant(o18CompareLong_Iconst1(0, v, 0, 1, static_cast<int>(b), AT), a, b), "");
            EXPECT_EQ(with_constant.flag(bench::C), a >= b) << a << " " << b;
            ASSERT_EQ(run(equal, a, b), "");
            EXPECT_EQ(equal.flag(bench::Z), a == b) << a << " " << b;
            ASSERT_EQ(run_constant(o18Equal_Gconst(4, v, 0, 1, INT_CONST, static_cast<intptr_t>(b), 0, AT), a, b),
                      "");
            EXPECT_EQ(with_constant.flag(bench::Z), a == b) << a << " " << b;
        }
}

}  // namespace
