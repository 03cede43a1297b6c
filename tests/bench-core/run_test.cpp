// Stop reasons, the cycle cap, cycle counts, host routines, skips over
// two-word instructions, and the instructions without a family meaning.
#include "tests/bench-core/fixture.h"

namespace bench {
namespace {

// Instructions take this 8-bit operand with a = 0, while peeks need the full address in
// COUNTER_ADDRESS, so the two constants must change together. The tests here that use it run on an
// extended core, where a low operand such as 0x20 with a = 0 would be taken relative to FSR2
// instead.
constexpr uint8_t COUNTER = 0x80;   // access bank 0xF80 in both modes
constexpr uint16_t COUNTER_ADDRESS = 0xF80;

TEST(Run, ReturnToTheExitAddressEndsTheRun) {
    Machine m;
    m.code.op(MOVLW, {0x42}).op(RETURN, {0});
    EXPECT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.w(), 0x42);
    EXPECT_EQ(m.core.pc(), EXIT);
    // RETURN pops the one entry that call() pushed, so the stack is empty again and nothing at
    // EXIT is run.
    EXPECT_EQ(m.core.stack_depth(), 0u);
    EXPECT_EQ(m.core.instructions(), 2u);
    EXPECT_EQ(m.core.cycles(), 3u);   // MOVLW 1, RETURN 2
}

TEST(Run, LoopEndsAtTheCycleCap) {
    Machine m;
    // One round is INCF 1 + BRA 2 = 3 cycles, so 3000 cycles are 1000 rounds and the byte wraps to
    // 1000 - 3 * 256 = 232. The caps here are multiples of 3, which lets the exact cycle count be
    // compared.
    m.code.op(INCF, {COUNTER, 1, 0}).branch_to(BRA, START);
    EXPECT_EQ(m.call(3000), Stop::CycleCap);
    EXPECT_EQ(m.core.cycles(), 3000u);
    EXPECT_EQ(m.core.peek(COUNTER_ADDRESS), 1000 & 0xFF);
    EXPECT_NE(m.core.stop_reason(), "");
    // the cap counts from the start of the core: a higher cap continues
    m.core.clear_stop();
    // The 300 cycles left under the new cap add 100 rounds: 1100 - 4 * 256 = 76.
    EXPECT_EQ(m.core.run(3300), Stop::CycleCap);
    EXPECT_EQ(m.core.peek(COUNTER_ADDRESS), 1100 & 0xFF);
}

TEST(Run, StepDoesNothingOnceStopped) {
    Machine m;
    m.code.op(HALT).op(MOVLW, {1}).op(RETURN, {0});
    EXPECT_EQ(m.call(), Stop::Halted);
    // The PC is already past HALT here, so a step that did run would execute MOVLW 1 and show up
    // in both the PC and W.
    uint32_t pc = m.core.pc();
    m.core.step();
    EXPECT_EQ(m.core.pc(), pc);
    EXPECT_EQ(m.core.w(), 0);
    m.core.clear_stop();
    EXPECT_EQ(m.core.run(1000), Stop::Returned);   // continues after HALT
    EXPECT_EQ(m.core.w(), 1);
}

// ---- Stop reasons ----

struct StopCase {
    const char *name;
    // Raw words placed at START with no RETURN after them; each case has to stop by itself.
    std::vector<uint16_t> words;
    Stop stop;
    // A part of the stop reason, searched for as a substring.
    const char *reason_mentions;
};

void PrintTo(const StopCase &c, std::ostream *os) { *os << c.name; }

class Stops : public ::testing::TestWithParam<StopCase> {};

TEST_P(Stops, ReasonAndKind) {
    const StopCase &c = GetParam();
    Machine m;
    for (uint16_t w : c.words) m.code.word(w);
    EXPECT_EQ(m.call(), c.stop) << m.core.stop_reason();
    EXPECT_NE(m.core.stop_reason().find(c.reason_mentions), std::string::npos) << m.core.stop_reason();
    // The kind returned by the run must agree with the one the core keeps; the names are C
    // strings, so their contents are compared, not the pointers.
    EXPECT_STREQ(stop_name(c.stop), stop_name(m.core.stopped()));
}

// Joins encoded instructions into one sequence; encode gives a vector for each because an
// instruction may take two words.
std::vector<uint16_t> words(std::initializer_list<std::vector<uint16_t>> parts) {
    std::vector<uint16_t> all;
    for (const auto &part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The second-word cases keep just the first word of a GOTO or MOVFF, and follow it with a word
// that cannot be a second half. In "overflow", BRA -2 counts from the word after itself, so it
// goes back to PUSH until the stack is full. In "underflow", the first POP takes the return
// address pushed by call() and the second finds nothing.
INSTANTIATE_TEST_SUITE_P(All, Stops, ::testing::Values(
    StopCase{"halt", encode(HALT), Stop::Halted, "HALT"},
    StopCase{"sleep", encode(SLEEP), Stop::Halted, "SLEEP"},
    StopCase{"stop", encode(STOP), Stop::Halted, "STOP"},
    StopCase{"trap", encode(TRAP), Stop::BadInstruction, "TRAP"},
    StopCase{"tret", encode(TRET), Stop::BadInstruction, "TRET"},
    StopCase{"no row", {0x0002}, Stop::BadInstruction, "0x0002"},
    StopCase{"no row high", {0xEE40}, Stop::BadInstruction, "0xEE40"},
    StopCase{"lfsr 3", encode(LFSR, {3, 0x123}), Stop::BadInstruction, "FSR3"},
    StopCase{"missing second word", {encode(GOTO, {0x400})[0], encode(NOP)[0]},
             Stop::BadInstruction, "second word"},
    StopCase{"invalid second word", {encode(MOVFF, {1, 2})[0], 0x0002}, Stop::BadInstruction, "second word"},
    StopCase{"overflow", words({encode(PUSH), encode(BRA, {-2})}), Stop::StackOverflow, "full"},
    StopCase{"underflow", words({encode(POP), encode(POP)}), Stop::StackUnderflow, "empty"}));

// Erased words (0xFFFF) are WORD2 words: they run as NOPs.
TEST(Stops, ErasedMemoryRunsToTheEndOfProgramMemory) {
    Core core(true);
    // Four erased words remain, one cycle each; the run then stops with the PC just past the last
    // word.
    core.set_pc(PROGRAM_SIZE - 8);
    EXPECT_EQ(core.run(100), Stop::BadAddress);
    EXPECT_EQ(core.pc(), PROGRAM_SIZE);
    EXPECT_EQ(core.cycles(), 4u);
}

TEST(Stops, OddPcIsABadAddress) {
    Core core(true);
    core.set_pc(START + 1);
    EXPECT_EQ(core.run(100), Stop::BadAddress);
    // The address is refused before anything executes, so no cycle is counted.
    EXPECT_EQ(core.cycles(), 0u);
}

TEST(Stops, ResetRestartsAtTheResetVectorWithAnEmptyStack) {
    Machine m;
    m.code.at(RESET_VECTOR).op(MOVLW, {9}).op(HALT);
    // With the return address from call() the stack holds three entries when RESET runs, so a
    // depth of 0 afterwards shows that RESET emptied it.
    m.code.at(START).op(PUSH).op(PUSH).op(RESET);
    EXPECT_EQ(m.call(), Stop::Halted);
    EXPECT_EQ(m.core.w(), 9);
    EXPECT_EQ(m.core.stack_depth(), 0u);
    EXPECT_EQ(m.core.pc(), RESET_VECTOR + 4);
}

TEST(Stops, NoOperationInstructionsAndLog) {
    Machine m;
    m.code.op(CLRWDT).op(PAUSE).op(MOVLW, {3}).op(LOG).op(NOP).op(MOVLW, {4}).op(LOG)
        .op(RETURN, {0});
    // One flag set and the others clear: an instruction that cleared DC or set another flag would
    // be noticed at the end.
    m.core.set_status(DC);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.log(), (std::vector<uint8_t>{3, 4}));
    EXPECT_EQ(m.core.status(), DC);
}

// ---- Skips ----

struct SkipCase {
    int type;
    uint8_t w, f;
    int bit;            // bit-test instructions
    bool skips;
};

void PrintTo(const SkipCase &c, std::ostream *os) {
    *os << getInstName(c.type) << " W=" << int(c.w) << " f=" << int(c.f);
}

class Skips : public ::testing::TestWithParam<SkipCase> {};

// The skipped instruction is a two-word MOVFF: its second word then runs as
// a NOP, and the byte it would copy stays.
TEST_P(Skips, OverATwoWordInstruction) {
    const SkipCase &c = GetParam();
    // A traditional core, so that 0x20 with a = 0 is file address 0x20 and the pokes below reach
    // the byte under test.
    Machine m(false);
    // Bit tests also take three operands, but the middle one is a bit number and not d, so they
    // must be picked out before the operand count is asked.
    if (c.type == BTFSC || c.type == BTFSS) m.code.op(c.type, {0x20, c.bit, 0});
    else if (hasOperandThree(c.type, ZELTCORE_SET)) m.code.op(c.type, {0x20, 1, 0});
    else m.code.op(c.type, {0x20, 0});
    m.code.op(MOVFF, {0x21, 0x22}).op(RETURN, {0});
    m.core.set_w(c.w);
    m.core.poke(0x20, c.f);
    m.core.poke(0x21, 0x99);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    // The 0 relies on the untouched file byte of a new core reading as zero.
    EXPECT_EQ(m.core.peek(0x22), c.skips ? 0 : 0x99);
    // skipped: test 1 + skip 1 + the second word 1, else test 1 + MOVFF 2;
    // RETURN 2 either way
    EXPECT_EQ(m.core.cycles(), 5u);
    // Three either way: the test, then MOVFF or its second word run as a NOP, then RETURN. The
    // skipped first word is not counted.
    EXPECT_EQ(m.core.instructions(), 3u);
}

// Compare instructions test f against W: CPFSGT with f = 0x80 and W = 0x7F skips, though as signed
// bytes it would not. The counting ones test the result: DECFSZ turns 0x00 into 0xFF and does not
// skip, INFSNZ turns 0x00 into 0x01 and does.
INSTANTIATE_TEST_SUITE_P(All, Skips, ::testing::Values(
    SkipCase{BTFSC, 0, 0x7F, 7, true}, SkipCase{BTFSC, 0, 0x80, 7, false},
    SkipCase{BTFSS, 0, 0x01, 0, true}, SkipCase{BTFSS, 0, 0xFE, 0, false},
    SkipCase{CPFSEQ, 5, 5, 0, true}, SkipCase{CPFSEQ, 5, 6, 0, false},
    SkipCase{CPFSGT, 0x7F, 0x80, 0, true}, SkipCase{CPFSGT, 0x80, 0x80, 0, false},   // unsigned
    SkipCase{CPFSLT, 0x80, 0x7F, 0, true}, SkipCase{CPFSLT, 0x7F, 0x7F, 0, false},
    SkipCase{TSTFSZ, 0, 0x00, 0, true}, SkipCase{TSTFSZ, 0, 0x01, 0, false},
    SkipCase{DECFSZ, 0, 0x01, 0, true}, SkipCase{DECFSZ, 0, 0x00, 0, false},
    SkipCase{DCFSNZ, 0, 0x02, 0, true}, SkipCase{DCFSNZ, 0, 0x01, 0, false},
    SkipCase{INCFSZ, 0, 0xFF, 0, true}, SkipCase{INCFSZ, 0, 0x00, 0, false},
    SkipCase{INFSNZ, 0, 0x00, 0, true}, SkipCase{INFSNZ, 0, 0xFF, 0, false}));

TEST(Skips, CountingInstructionsLeaveTheFlags) {
    Machine m(false);
    m.code.op(INCFSZ, {0x20, 1, 0}).op(NOP).op(DECFSZ, {0x21, 0, 0}).op(NOP).op(RETURN, {0});
    m.core.poke(0x20, 0xFF);
    m.core.poke(0x21, 0x01);
    // Both counts reach zero, where INCF and DECF would give C, DC and Z and clear N and OV; this
    // starting value makes such a change visible.
    m.core.set_status(N | OV);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(0x20), 0x00);
    EXPECT_EQ(m.core.peek(0x21), 0x01);   // d = 0: result in W
    EXPECT_EQ(m.core.w(), 0x00);
    EXPECT_EQ(m.core.status(), N | OV);
}

// ---- Branches and cycle counts ----

struct CycleCase {
    const char *name;
    std::vector<uint16_t> words;   // run before a final RETURN
    uint8_t status;
    uint64_t cycles;               // RETURN's two included
};

void PrintTo(const CycleCase &c, std::ostream *os) { *os << c.name; }

class Cycles : public ::testing::TestWithParam<CycleCase> {};

TEST_P(Cycles, Count) {
    const CycleCase &c = GetParam();
    Machine m;
    for (uint16_t w : c.words) m.code.word(w);
    m.code.op(RETURN, {0});
    m.core.set_status(c.status);
    // The core is extended, so operand 0x20 with a = 0 means FSR2 + 0x20 = 0x320. That byte is
    // still 0, which is why BTFSC on bit 0 skips and BTFSS does not. PUSHL also stores through
    // FSR2.
    m.core.set_fsr(2, 0x300);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.cycles(), c.cycles);
}

// Branch offsets count words from the next instruction, so offset 0 lands where falling through
// would and the cost alone differs. In "rcall return", RCALL 1 jumps over BRA to the inner RETURN,
// which comes back to BRA, which jumps over that RETURN to the final one: 2 + 2 + 2 + 2 = 8.
INSTANTIATE_TEST_SUITE_P(All, Cycles, ::testing::Values(
    CycleCase{"nop", encode(NOP), 0, 3},
    CycleCase{"bra", encode(BRA, {0}), 0, 4},
    CycleCase{"bz taken", encode(BZ, {0}), Z, 4},
    CycleCase{"bz not taken", encode(BZ, {0}), 0, 3},
    CycleCase{"bnc taken", encode(BNC, {0}), Z, 4},
    CycleCase{"goto", encode(GOTO, {int32_t(START + 4)}), 0, 4},
    CycleCase{"lfsr", encode(LFSR, {1, 0x123}), 0, 4},
    CycleCase{"movff", encode(MOVFF, {0x100, 0x101}), 0, 4},
    CycleCase{"tblrd", encode(TBLRDPOSTINC), 0, 4},
    CycleCase{"tblwt", encode(TBLWT), 0, 4},
    CycleCase{"pushl", encode(PUSHL, {1}), 0, 3},
    CycleCase{"addfsr", encode(ADDFSR, {0, 1}), 0, 3},
    CycleCase{"btfss no skip", encode(BTFSS, {0x20, 0, 0}), 0, 3},
    CycleCase{"btfsc skip one word", words({encode(BTFSC, {0x20, 0, 0}), encode(NOP)}), 0, 4},
    CycleCase{"btfss no skip then nop", words({encode(BTFSS, {0x20, 0, 0}), encode(NOP)}), 0, 4},
    CycleCase{"rcall return", words({encode(RCALL, {1}), encode(BRA, {1}), encode(RETURN, {0})}), 0, 8},
    CycleCase{"call return fast", words({encode(CALL, {int32_t(START + 6), 1}), encode(BRA, {1}),
                                         encode(RETURN, {1})}), 0, 8}));

// Every conditional branch, taken and not, and a backward branch.
TEST(Branches, EachConditionTestsItsFlag) {
    struct Case { int type; uint8_t flag; bool when_set; };
    for (Case c : {Case{BC, C, true}, Case{BNC, C, false}, Case{BZ, Z, true}, Case{BNZ, Z, false},
                   Case{BN, N, true}, Case{BNN, N, false}, Case{BOV, OV, true}, Case{BNOV, OV, false}}) {
        for (bool set : {false, true}) {
            Machine m;
            // the branch jumps over MOVLW 1 when taken
            m.code.op(c.type, {1}).op(MOVLW, {1}).op(RETURN, {0});
            // The tested flag is either the one flag set or the one flag clear, so a branch that
            // looked at a different flag would go the wrong way. For BNZ with Z clear, C, DC, OV
            // and N are set, the branch is taken and W stays 0.
            m.core.set_status(set ? c.flag : uint8_t((C | DC | Z | OV | N) & ~c.flag));
            ASSERT_EQ(m.call(), Stop::Returned);
            EXPECT_EQ(m.core.w(), set == c.when_set ? 0 : 1) << getInstName(c.type) << " " << set;
        }
    }
}

TEST(Branches, BackwardLoopCountsDown) {
    Machine m;
    // here() gives the address after CLRF, so the setup is not repeated in each round.
    uint32_t loop = m.code.op(MOVLW, {10}).op(MOVWF, {COUNTER, 0}).op(CLRF, {0x81, 0}).here();
    // INCF has to come before DECF: both set Z, and BNZ must see the Z of the countdown.
    m.code.op(INCF, {0x81, 1, 0}).op(DECF, {COUNTER, 1, 0}).branch_to(BNZ, loop).op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned);
    EXPECT_EQ(m.core.peek(0xF81), 10);
}

// ---- Host routines ----

TEST(Host, BoundRoutineRunsAndReturns) {
    Machine m;
    constexpr uint32_t ROUTINE = 0x1F0000;
    int calls = 0;
    uint32_t pc_seen = 0;
    // The routine needs no code at its address: after it runs, the core goes back to the
    // instruction after CALL. It captures locals by reference, so they must live until the run
    // ends.
    int index = m.core.bind_host(ROUTINE, [&](Core &core) {
        ++calls;
        pc_seen = core.pc();
        core.set_w(uint8_t(core.w() * 2));
    }, "double");
    EXPECT_EQ(m.core.host_name(index), "double");
    m.code.op(MOVLW, {21}).op(CALL, {int32_t(ROUTINE), 0}).op(LOG).op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pc_seen, ROUTINE);
    EXPECT_EQ(m.core.log(), std::vector<uint8_t>{42});
    // MOVLW 1, CALL 2, routine, LOG 1, RETURN 2
    EXPECT_EQ(m.core.cycles(), 6 + HOST_ROUTINE_CYCLES);
}

TEST(Host, BindingReplacesAWordAlreadyDecoded) {
    Machine m;
    constexpr uint32_t SUB = 0x700;
    m.code.op(CALL, {int32_t(SUB), 0}).op(CALL, {int32_t(SUB), 0}).op(RETURN, {0});
    m.code.at(SUB).op(INCF, {COUNTER, 1, 0}).op(RETURN, {0});
    // The same setup as call(), done by hand because the test has to pause in the middle of the
    // run.
    m.core.set_pc(START);
    m.core.set_exit_address(EXIT);
    m.core.push_return(EXIT);
    // The steps are CALL, INCF, RETURN and the second CALL, so the PC stands at SUB, whose word
    // has already run once, when the binding replaces it.
    for (int i = 0; i < 4; ++i) m.core.step();   // the first call ran SUB
    m.core.bind_host(SUB, [](Core &core) { core.poke(0xF81, 0x55); }, "replacement");
    ASSERT_EQ(m.core.run(1000), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(COUNTER_ADDRESS), 1);
    EXPECT_EQ(m.core.peek(0xF81), 0x55);
}

TEST(Host, FailureEndsTheRun) {
    Machine m;
    constexpr uint32_t ROUTINE = 0x1F0010;
    m.core.bind_host(ROUTINE, [](Core &core) { core.fail("divisor on the stack is missing"); }, "div");
    m.code.op(CALL, {int32_t(ROUTINE), 0}).op(MOVLW, {1}).op(RETURN, {0});
    EXPECT_EQ(m.call(), Stop::HostFailure);
    EXPECT_EQ(m.core.stop_reason(), "divisor on the stack is missing");
    // MOVLW 1 after the CALL must not have run.
    EXPECT_EQ(m.core.w(), 0);
}

// ---- Program memory ----

TEST(ProgramMemory, WordsAreLittleEndianAndRewritesAreSeen) {
    Core core(true);
    core.set_program_word(0x400, 0x0E12);   // MOVLW 0x12
    EXPECT_EQ(core.program_byte(0x400), 0x12);
    EXPECT_EQ(core.program_byte(0x401), 0x0E);
    EXPECT_EQ(core.program_word(0x400), 0x0E12);
    core.set_program_word(0x402, 0x0000);   // NOP
    core.set_pc(0x400);
    core.step();
    EXPECT_EQ(core.w(), 0x12);
    // This address has already been executed, so a decoded form kept from the first run would load
    // 0x12 again.
    core.set_program_word(0x400, 0x0E34);
    core.set_pc(0x400);
    core.step();
    EXPECT_EQ(core.w(), 0x34);
}

}  // namespace
}  // namespace bench
