// The hardware return stack: calls and returns, its depth limits, PUSH, POP
// and the TOS registers, the fast shadow, computed jumps and RETLW tables.
#include "tests/bench-core/fixture.h"

namespace bench {
namespace {

constexpr uint8_t COUNTER = 0x80;   // access bank 0xF80 in both modes
constexpr uint16_t COUNTER_ADDRESS = 0xF80;

// Marks the order of execution: MOVLW mark, LOG.
void mark(CodeWriter &code, int value) { code.op(MOVLW, {value}).op(LOG); }

TEST(Calls, NestedCallRcallAndReturnComeBackInOrder) {
    Machine m;
    constexpr uint32_t A = 0x400, B = 0x480, C_ = 0x500;
    mark(m.code, 1);
    m.code.op(CALL, {int32_t(A), 0});
    mark(m.code, 6);
    m.code.op(RETURN, {0});
    m.code.at(A);
    mark(m.code, 2);
    m.code.branch_to(RCALL, B);
    mark(m.code, 5);
    m.code.op(RETURN, {0});
    m.code.at(B);
    mark(m.code, 3);
    m.code.op(CALL, {int32_t(C_), 0});
    m.code.op(RETURN, {0});
    m.code.at(C_);
    mark(m.code, 4);
    m.code.op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.log(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(Calls, BackwardRcallAndFarCall) {
    Machine m;
    constexpr uint32_t NEAR = 0x100, FAR = 0x1FFF00;
    m.code.at(NEAR).op(INCF, {COUNTER, 1, 0}).op(RETURN, {0});
    m.code.at(FAR).op(INCF, {COUNTER, 1, 0}).op(RETURN, {0});
    m.code.at(START).branch_to(RCALL, NEAR).op(CALL, {int32_t(FAR), 0}).op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(COUNTER_ADDRESS), 2);
}

// The routine calls itself until COUNTER runs out: depth = 1 (the fixture's
// return address) + COUNTER - 1.
struct DepthCase {
    uint8_t counter;
    Stop stop;
    unsigned depth_at_stop;
};

class Depth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(Depth, ThirtyOneReturnAddressesFit) {
    Machine m;
    m.code.op(DECFSZ, {COUNTER, 1, 0}).branch_to(RCALL, START).op(RETURN, {0});
    m.core.poke(COUNTER_ADDRESS, GetParam().counter);
    EXPECT_EQ(m.call(), GetParam().stop) << m.core.stop_reason();
    EXPECT_EQ(m.core.stack_depth(), GetParam().depth_at_stop);
}

INSTANTIATE_TEST_SUITE_P(Limit, Depth, ::testing::Values(
    DepthCase{30, Stop::Returned, 0},
    DepthCase{31, Stop::Returned, 0},
    DepthCase{32, Stop::StackOverflow, HARDWARE_STACK_DEPTH}));

TEST(Depth, CallAndPushOverflowToo) {
    for (int type : {CALL, PUSH}) {
        Machine m;
        for (unsigned i = 1; i < HARDWARE_STACK_DEPTH; ++i) m.core.push_return(0x100);
        if (type == CALL) m.code.op(CALL, {int32_t(START), 0});
        else m.code.op(PUSH);
        EXPECT_EQ(m.call(), Stop::StackOverflow) << getInstName(type);
        EXPECT_NE(m.core.stop_reason(), "");
    }
}

TEST(Depth, EmptyStackUnderflows) {
    for (int type : {RETURN, RETLW, RETFIE, POP, ADDULNK, SUBULNK}) {
        Core core(true);
        CodeWriter(core, START).op(type);
        core.set_pc(START);
        EXPECT_EQ(core.run(1000), Stop::StackUnderflow) << getInstName(type);
        EXPECT_EQ(core.stack_depth(), 0u);
    }
}

// PUSH puts the next instruction's address on the stack; changing TOSL
// redirects the return; POP drops an entry.
TEST(TopOfStack, PushPopAndWritableTos) {
    Machine m;
    constexpr uint32_t TARGET = 0x0612;
    m.code.op(PUSH)                               // START + 2 on the stack
        .op(MOVFF, {TOSL, 0x100})
        .op(MOVFF, {TOSH, 0x101})
        .op(MOVFF, {TOSU, 0x102})
        .op(MOVFF, {STKPTR, 0x103})
        .op(MOVLW, {TARGET & 0xFF}).op(MOVWF, {TOSL & 0xFF, 0})
        .op(MOVLW, {TARGET >> 8}).op(MOVWF, {TOSH & 0xFF, 0})
        .op(RETURN, {0});
    m.code.at(TARGET).op(PUSH).op(POP).op(MOVLW, {0x5A}).op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek_n(0x100, 3), START + 2);
    EXPECT_EQ(m.core.peek(0x103), 2);
    EXPECT_EQ(m.core.w(), 0x5A);
}

TEST(TopOfStack, StkptrWritesChooseTheTop) {
    Machine m;
    m.core.push_return(0x700);                     // below the fixture's EXIT
    m.code.op(PUSH)                                // depth 3
        .op(MOVLW, {2}).op(MOVWF, {STKPTR & 0xFF, 0})   // back to EXIT's level
        .op(MOVF, {TOSH & 0xFF, 0, 0}).op(MOVWF, {0x90, 0})
        .op(RETURN, {0});
    m.core.set_pc(START);
    m.core.set_exit_address(EXIT);
    m.core.push_return(EXIT);
    ASSERT_EQ(m.core.run(1000), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(0xF90), EXIT >> 8);
    EXPECT_EQ(m.core.stack_depth(), 1u);
    EXPECT_EQ(m.core.stack_entry(0), 0x700u);
}

// CALL s=1 saves W, STATUS and BSR; RETURN 1 puts them back, RETURN 0
// does not.
TEST(FastCall, ShadowRestoredOnlyByFastReturn) {
    for (int fast : {0, 1}) {
        Machine m;
        constexpr uint32_t SUB = 0x400;
        m.code.op(MOVLW, {0x40}).op(MOVLB, {0x3}).op(ADDLW, {0x40})   // W 0x80: OV, N
            .op(CALL, {int32_t(SUB), 1}).op(RETURN, {0});
        m.code.at(SUB).op(MOVLB, {0x9}).op(MOVLW, {0}).op(IORLW, {0}).op(RETURN, {fast});
        ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
        if (fast) {
            EXPECT_EQ(m.core.w(), 0x80);
            EXPECT_EQ(m.core.status(), N | OV);
            EXPECT_EQ(m.core.peek(BSR), 0x3);
        } else {
            EXPECT_EQ(m.core.w(), 0x00);
            EXPECT_EQ(m.core.status(), Z | OV);
            EXPECT_EQ(m.core.peek(BSR), 0x9);
        }
    }
}

TEST(Interrupt, EntersVectorAndRetfieRestores) {
    for (bool high : {true, false}) {
        Machine m;
        m.code.at(high ? HIGH_VECTOR : LOW_VECTOR)
            .op(MOVLW, {0}).op(IORLW, {0}).op(MOVLB, {0xA}).op(RETFIE, {1});
        m.code.at(START).op(MOVLW, {0x42}).op(MOVLB, {5}).op(NOP).op(RETURN, {0});
        m.core.set_pc(START);
        m.core.set_exit_address(EXIT);
        m.core.push_return(EXIT);
        m.core.step();
        m.core.step();
        m.core.set_status(C | DC);
        ASSERT_TRUE(m.core.interrupt(high));
        EXPECT_EQ(m.core.pc(), high ? HIGH_VECTOR : LOW_VECTOR);
        EXPECT_EQ(m.core.stack_entry(1), START + 4);
        ASSERT_EQ(m.core.run(1000), Stop::Returned) << m.core.stop_reason();
        EXPECT_EQ(m.core.w(), 0x42);
        EXPECT_EQ(m.core.peek(BSR), 5);
        EXPECT_EQ(m.core.status(), C | DC);
    }
}

// ADDWF PCL: reading PCL latches PCLATH/PCLATU from the PC, the write jumps.
TEST(ComputedJump, AddToPclJumpsIntoATable) {
    for (int index = 0; index < 3; ++index) {
        Machine m;
        constexpr uint32_t TABLE = 0x012340;
        m.code.op(CALL, {int32_t(TABLE), 0}).op(RETURN, {0});
        CodeWriter table(m.core, TABLE);
        table.op(RLNCF, {WREG & 0xFF, 0, 0})            // two bytes per entry
            .op(ADDWF, {PCL & 0xFF, 1, 0});
        for (int k = 0; k < 3; ++k) table.op(RETLW, {0x10 * (k + 1)});
        m.core.set_w(uint8_t(index));
        m.core.poke(PCLATH, 0xEE);   // stale: the read of PCL replaces it
        m.core.poke(PCLATU, 0x0F);
        ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
        EXPECT_EQ(m.core.w(), 0x10 * (index + 1)) << index;
        EXPECT_EQ(m.core.peek(PCLATH), 0x23);
        EXPECT_EQ(m.core.peek(PCLATU), 0x01);
    }
}

TEST(ComputedJump, MovwfPclUsesTheLatches) {
    Machine m;
    constexpr uint32_t TARGET = 0x034568;
    m.code.op(MOVLW, {0x03}).op(MOVWF, {PCLATU & 0xFF, 0})
        .op(MOVLW, {0x45}).op(MOVWF, {PCLATH & 0xFF, 0})
        .op(MOVLW, {0x68}).op(MOVWF, {PCL & 0xFF, 0});
    m.code.at(TARGET).op(MOVLW, {0x99}).op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.w(), 0x99);
}

TEST(ComputedJump, CallwCallsPclatuPclathW) {
    Machine m;
    constexpr uint32_t SUB = 0x0123A0;
    m.code.op(MOVLW, {0x01}).op(MOVWF, {PCLATU & 0xFF, 0})
        .op(MOVLW, {0x23}).op(MOVWF, {PCLATH & 0xFF, 0})
        .op(MOVLW, {0xA0}).op(CALLW).op(INCF, {COUNTER, 1, 0}).op(RETURN, {0});
    m.code.at(SUB).op(INCF, {COUNTER, 1, 0}).op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(COUNTER_ADDRESS), 2);
}

}  // namespace
}  // namespace bench
