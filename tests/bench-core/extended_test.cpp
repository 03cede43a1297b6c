// The instructions of the extended mode, and their refusal in the
// traditional mode.
#include "tests/bench-core/fixture.h"

namespace bench {
namespace {

struct FsrArithmeticCase {
    int type;
    int fsr;
    uint16_t before;
    int k;
    uint16_t after;
};

class FsrArithmetic : public ::testing::TestWithParam<FsrArithmeticCase> {};

TEST_P(FsrArithmetic, AddsOrSubtractsTheLiteral) {
    const FsrArithmeticCase &c = GetParam();
    Machine m;
    m.code.op(c.type, {c.fsr, c.k}).op(RETURN, {0});
    // All three FSRs get a known value before the tested one is set, so a change to the wrong FSR
    // shows. C and Z are set to check that the pointer arithmetic leaves the flags alone.
    for (int n = 0; n < 3; ++n) m.core.set_fsr(n, 0x111);
    m.core.set_fsr(c.fsr, c.before);
    m.core.set_status(C | Z);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    for (int n = 0; n < 3; ++n) EXPECT_EQ(m.core.fsr(n), n == c.fsr ? c.after : 0x111) << n;
    EXPECT_EQ(m.core.status(), C | Z);
}

// A subtraction below zero wraps at 12 bits too: 0x005 - 0x3F is -0x3A, which becomes 0xFC6.
INSTANTIATE_TEST_SUITE_P(All, FsrArithmetic, ::testing::Values(
    FsrArithmeticCase{ADDFSR, 0, 0x100, 0x3F, 0x13F},
    FsrArithmeticCase{ADDFSR, 1, 0x0FF, 0x01, 0x100},
    FsrArithmeticCase{ADDFSR, 2, 0xFF0, 0x20, 0x010},   // 12 bits wrap
    FsrArithmeticCase{SUBFSR, 0, 0x100, 0x01, 0x0FF},
    FsrArithmeticCase{SUBFSR, 1, 0x005, 0x3F, 0xFC6},
    FsrArithmeticCase{SUBFSR, 2, 0x240, 0x20, 0x220}));

// ADDULNK and SUBULNK move FSR2 and return.
TEST(FrameUnlink, MovesFsr2AndReturns) {
    struct Case { int type; int k; uint16_t after; };
    for (Case c : {Case{ADDULNK, 0x05, 0x305}, Case{SUBULNK, 0x3F, 0x2C1}}) {
        Machine m;
        // MOVLW is a marker: if the unlink fell through, the RETURN behind it would still end the
        // call normally, and 0xEE in W would be the sign of it.
        m.code.op(c.type, {c.k}).op(MOVLW, {0xEE}).op(RETURN, {0});
        m.core.set_fsr(2, 0x300);
        ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
        EXPECT_EQ(m.core.fsr(2), c.after) << getInstName(c.type);
        EXPECT_NE(m.core.w(), 0xEE) << "the word after must not run";
        EXPECT_EQ(m.core.cycles(), 2u);
    }
}

TEST(Pushl, StoresAtFsr2ThenDecrements) {
    Machine m;
    // The pushes run downwards and FSR2 ends one below the last byte stored: 0x12 goes to 0x500,
    // 0x34 to 0x4FF, and 0x4FE is next.
    m.code.op(PUSHL, {0x12}).op(PUSHL, {0x34}).op(RETURN, {0});
    m.core.set_fsr(2, 0x500);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(0x500), 0x12);
    EXPECT_EQ(m.core.peek(0x4FF), 0x34);
    EXPECT_EQ(m.core.fsr(2), 0x4FE);
}

// MOVSF: source [FSR2 + z], destination a full address (which may be an
// indirect register). MOVSS: both FSR2-relative.
TEST(MoveFromStack, MovsfAndMovss) {
    Machine m;
    // The second move reads 0x300 + 0x7F = 0x37F and writes through POSTINC0, which steps FSR0 to
    // 0x601. FSR2 serves as a base and must still be 0x300 after all three moves.
    m.code.op(MOVSF, {0x05, 0x7A0})
        .op(MOVSF, {0x7F, POSTINC0})
        .op(MOVSS, {0x05, 0x40})
        .op(RETURN, {0});
    m.core.set_fsr(2, 0x300);
    m.core.set_fsr(0, 0x600);
    m.core.poke(0x305, 0xA1);
    m.core.poke(0x37F, 0xB2);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(0x7A0), 0xA1);
    EXPECT_EQ(m.core.peek(0x600), 0xB2);
    EXPECT_EQ(m.core.fsr(0), 0x601);
    EXPECT_EQ(m.core.peek(0x340), 0xA1);
    EXPECT_EQ(m.core.fsr(2), 0x300);
    EXPECT_EQ(m.core.cycles(), 8u);   // three two-word moves, RETURN
}

// In the traditional mode the words of the extended-only instructions are
// no instructions.
class TraditionalRefuses : public ::testing::TestWithParam<int> {};

TEST_P(TraditionalRefuses, ExtendedOnlyWord) {
    int type = GetParam();
    for (bool extended : {false, true}) {
        Machine m(extended);
        switch (type) {
        case MOVSF: case MOVSS: m.code.op(type, {1, 2}); break;
        case ADDFSR: case SUBFSR: m.code.op(type, {1, 2}); break;
        case CALLW: m.code.op(type); break;
        default: m.code.op(type, {1}); break;
        }
        m.code.op(RETURN, {0});
        m.core.set_w(0x40);   // CALLW lands on 0x40: RETURN there
        m.core.set_program_word(0x40, encode(RETURN, {0})[0]);
        Stop stop = m.call();
        // In the extended mode the word need only be accepted; how the call ends is not compared
        // further. In the traditional mode the core must stop with PC still on the word, and the
        // reason must mention the mode.
        if (extended) {
            EXPECT_NE(stop, Stop::BadInstruction) << m.core.stop_reason();
        } else {
            EXPECT_EQ(stop, Stop::BadInstruction);
            EXPECT_EQ(m.core.pc(), START) << "stopped on the word";
            EXPECT_NE(m.core.stop_reason().find("traditional"), std::string::npos) << m.core.stop_reason();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, TraditionalRefuses,
                         ::testing::Values(ADDFSR, ADDULNK, CALLW, MOVSF, MOVSS, PUSHL, SUBFSR, SUBULNK),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // GoogleTest requires the generated names to be unique and free of
                             // special characters, so a type added to the list needs an
                             // instruction name that fits.
                             return std::string(getInstName(info.param));
                         });

}  // namespace
}  // namespace bench
