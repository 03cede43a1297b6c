// Prologues and epilogues without ADDFSR and SUBFSR: the sequences for each
// frame size and stack model, and what they do on the bench core.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "codegen/gen18.h"
#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "frontend/symtbl.h"
#include "support.h"
#include "tests/bench/listrun.h"

namespace {

// Checks the code that o18ProcessFunction wraps around a function body, first as listed text and
// then by running it. The sequence tests compare the listing with prologue, body, epilogue and
// RETURN put together from small instruction lists; the run tests load the code into a simulated
// core, stop at a label in the body to read FSR1 and FSR2, and compare registers and stack bytes
// after the return. Both depend on the global stack_multi_bank_flag, which has to be set before
// the code is generated, and which the fixture clears around each test.
symbol *Function(const char *name) { return sym_create_symbol(name, nullptr, LINK_EXTERNAL, SC_NONE); }

class FrameTest : public ::testing::Test {
protected:
    // The flag is a global, so a test that sets it to 1 would otherwise change the sequences
    // generated in the tests after it.
    void SetUp() override {
        SetUpCodegen();
        stack_multi_bank_flag = 0;
    }
    void TearDown() override { stack_multi_bank_flag = 0; }
};

// The flag and the counts of locals and params go into the generator; the two listings are what it
// must put around the body. The value of what also becomes the test's name, so it must be unique
// and made of letters, digits and underscores.
struct FrameCase {
    const char *what;
    int locals;
    int params;
    int large_stack;
    Lines prologue;
    Lines epilogue;  // before the RETURN
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure instead
// of a dump of the struct's bytes.
void PrintTo(const FrameCase &c, std::ostream *out) { *out << c.what; }

// The stack grows upwards and FSR1 points at the next free byte, so after the push FSR1 is the
// address just past the saved pointer, and that becomes the new frame pointer. Here only the low
// bytes move, which needs FSR1 and FSR2 to share their high byte.
const Lines kSaveFp = {"MOVFF FSR2L,POSTINC1", "MOVFF FSR1L,FSR2L"};
const Lines kSaveFpLarge = {"MOVFF FSR2L,POSTINC1", "MOVFF FSR2H,POSTINC1", "MOVFF FSR1L,FSR2L",
                            "MOVFF FSR1H,FSR2H"};
// FSR1 must first step down from the free byte onto the saved one. Destination 1 writes the byte
// back to itself, so W, which may hold the function's result, is kept.
const Lines kRestoreFp = {"MOVF POSTDEC1,1,0", "MOVFF INDF1,FSR2L"};
// The bytes come back in the reverse order of the push: high, then low. The last read uses INDF1,
// which leaves FSR1 on the freed byte, its value on entry.
const Lines kRestoreFpLarge = {"MOVF POSTDEC1,1,0", "MOVFF POSTDEC1,FSR2H", "MOVFF INDF1,FSR2L"};

// Each step reads a byte and writes it back just to move FSR1 by one. The step acts on the whole
// pointer, so it crosses a bank boundary correctly, and it leaves W alone.
Lines Steps(const char *port, int n) { return Lines(n, std::string("MOVF ") + port + ",1,0"); }

// Release of n bytes with W kept in TABLAT.
Lines Release(int n) {
    // With FSR1 at 0xC04 and n = 6, the subtraction gives 0xFE with a borrow. Clearing the low
    // byte gives 0xC00, the step down gives 0xBFF and so borrows from FSR1H, and writing 0xFE ends
    // at 0xBFE.
    return {"MOVWF TABLAT,0", "MOVLW " + std::to_string(n), "SUBWF FSR1,0,0", "BC 3", "CLRF FSR1,0",
            "MOVF POSTDEC1,1,0", "MOVWF FSR1,0", "MOVF TABLAT,0,0"};
}

// Reserve of n bytes with the carry into FSR1H.
Lines CarryReserve(int n) {
    // With FSR1 at 0xBFE and n = 6, the sum is 0x04 with a carry. Setting the low byte gives
    // 0xBFF, the step up gives 0xC00, and writing 0x04 ends at 0xC04. W is free to use here
    // because the body has not run yet.
    return {"MOVLW " + std::to_string(n), "ADDWF FSR1L,0,0", "BNC 3", "SETF FSR1L,0",
            "MOVF POSTINC1,1,0", "MOVWF FSR1L,0"};
}

class FrameSequenceTest : public FrameTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameSequenceTest, PrologueBodyEpilogueReturn) {
    const FrameCase &c = GetParam();
    stack_multi_bank_flag = c.large_stack;
    ocode *code = o18ProcessFunction(Add(nullptr, i18_NOP()), c.locals, c.params, Function("f"), 10,
                                     kBeginFile, 30, kEndFile);
    EXPECT_EQ(Listing(code), Join({c.prologue, {"NOP"}, c.epilogue, {"RETURN 0"}}));
    objFree(code);
}

const Lines kNone = {};

// The cases sit on both sides of each change of sequence. With the large stack, up to five locals
// are reserved by single steps but only up to three are released that way. Params alone still call
// for a frame, yet their number does not alter the code.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameSequenceTest,
    ::testing::Values(
        FrameCase{"no_frame", 0, 0, 0, kNone, kNone},
        FrameCase{"no_frame_large", 0, 0, 1, kNone, kNone},
        FrameCase{"params_only", 0, 2, 0, kSaveFp, kRestoreFp},
        FrameCase{"params_only_large", 0, 3, 1, kSaveFpLarge, kRestoreFpLarge},
        FrameCase{"one_local", 1, 0, 0, Join({kSaveFp, Steps("POSTINC1", 1)}),
                  Join({Steps("POSTDEC1", 1), kRestoreFp})},
        FrameCase{"two_locals", 2, 0, 0, Join({kSaveFp, {"MOVLW 2", "ADDWF FSR1L,1,0"}}),
                  Join({Release(2), kRestoreFp})},
        FrameCase{"five_locals", 5, 1, 0, Join({kSaveFp, {"MOVLW 5", "ADDWF FSR1L,1,0"}}),
                  Join({Release(5), kRestoreFp})},
        FrameCase{"six_locals", 6, 0, 0, Join({kSaveFp, {"MOVLW 6", "ADDWF FSR1L,1,0"}}),
                  Join({Release(6), kRestoreFp})},
        FrameCase{"one_local_large", 1, 0, 1, Join({kSaveFpLarge, Steps("POSTINC1", 1)}),
                  Join({Steps("POSTDEC1", 1), kRestoreFpLarge})},
        FrameCase{"two_locals_large", 2, 0, 1, Join({kSaveFpLarge, Steps("POSTINC1", 2)}),
                  Join({Steps("POSTDEC1", 2), kRestoreFpLarge})},
        FrameCase{"three_locals_large", 3, 0, 1, Join({kSaveFpLarge, Steps("POSTINC1", 3)}),
                  Join({Steps("POSTDEC1", 3), kRestoreFpLarge})},
        FrameCase{"four_locals_large", 4, 0, 1, Join({kSaveFpLarge, Steps("POSTINC1", 4)}),
                  Join({Release(4), kRestoreFpLarge})},
        FrameCase{"five_locals_large", 5, 0, 1, Join({kSaveFpLarge, Steps("POSTINC1", 5)}),
                  Join({Release(5), kRestoreFpLarge})},
        FrameCase{"six_locals_large", 6, 2, 1, Join({kSaveFpLarge, CarryReserve(6)}),
                  Join({Release(6), kRestoreFpLarge})}),
    [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.what); });

TEST_F(FrameTest, PrologueCarriesTheBeginPositionTheRestTheEnd) {
    stack_multi_bank_flag = 1;
    // Begin, body and end have different lines and files, so an element given the wrong position
    // shows up in the comparison.
    ocode *code = o18ProcessFunction(Add(nullptr, i18_NOP()), 6, 0, Function("p"), 10, kBeginFile,
                                     30, kEndFile);
    // 4 MOVFF (8 elements) and the 6 of the carry reserve; the body; the
    // release (8), the frame pointer (5) and RETURN.
    Lines expected = Join({Lines(14, "10 begin.c"), {"20 body.c"}, Lines(14, "30 end.c")});
    EXPECT_EQ(Positions(code), expected);
    objFree(code);
}

TEST_F(FrameTest, AFunctionSymbolIsRequired) {
    EXPECT_DEATH(o18ProcessFunction(nullptr, 0, 0, nullptr, 1, "", 1, ""), "Internal compiler error");
}

// ---- on the bench core ------------------------------------------------------------

struct FrameRun {
    const char *what;
    int locals;
    int params;
    int large_stack;
    uint16_t fsr1;  // on entry; FSR2 is elsewhere in the stack
};

void PrintTo(const FrameRun &c, std::ostream *out) { *out << c.what; }

class FrameRunTest : public FrameTest, public ::testing::WithParamInterface<FrameRun> {};

// The body, behind a label where the test looks at the frame, loads W with
// an 8-bit result. After the return FSR1 and FSR2 are as on entry, W still
// holds the result, and the bytes around the frame are untouched.
TEST_P(FrameRunTest, TheFrameIsBuiltAndTakenDown) {
    const FrameRun &c = GetParam();
    stack_multi_bank_flag = c.large_stack;
    symbol *label = sym_temp_label(20, kBodyFile);
    const std::string label_name = label->name;
    // The label comes ahead of the MOVLW, so the hook sees the registers right after the prologue.
    ocode *body = Add(objLabel(label, 20, kBodyFile), i18_MOVLW(0x5A));
    ocode *code = o18ProcessFunction(body, c.locals, c.params, Function("r"), 10, kBeginFile, 30,
                                     kEndFile);

    bench::ListRun r(bench::Mode::Traditional);
    // FSR2 starts in the same bank as FSR1, for example 0xB10 for 0xB80, because the small
    // sequences neither save nor change FSR2H.
    const uint16_t fsr2 = static_cast<uint16_t>((c.fsr1 & 0xF00) | 0x10);
    uint16_t fsr1_in_body = 0, fsr2_in_body = 0;
    r.at(label_name, [&](bench::Core &core) {
        fsr1_in_body = core.fsr(1);
        fsr2_in_body = core.fsr(2);
    });
    ASSERT_EQ(r.load(code), "");
    bench::Core &core = r.core();
    // Neighbouring bytes get different values, 0xBC to 0xCF, so a byte that was moved is noticed
    // as well as one that was overwritten.
    for (int i = -4; i < 16; i++)
        core.poke(static_cast<uint16_t>(c.fsr1 + i), static_cast<uint8_t>(0xC0 + i));
    core.set_fsr(1, c.fsr1);
    core.set_fsr(2, fsr2);
    ASSERT_EQ(r.run(), "");

    const bool framed = c.locals > 0 || c.params > 0;
    // The saved pointer takes one or two bytes, and the frame starts just past it. For 40 locals
    // from 0xBF0 with the large stack, FSR2 is 0xBF2 and FSR1 is 0xC1A in the body.
    const int fp_size = framed ? (c.large_stack ? 2 : 1) : 0;
    EXPECT_EQ(fsr2_in_body, framed ? c.fsr1 + fp_size : fsr2);
    EXPECT_EQ(fsr1_in_body, c.fsr1 + fp_size + c.locals);
    EXPECT_EQ(core.fsr(1), c.fsr1);
    EXPECT_EQ(core.fsr(2), fsr2);
    EXPECT_EQ(core.w(), 0x5A);
    for (int i = -4; i < 0; i++)
        EXPECT_EQ(core.peek(static_cast<uint16_t>(c.fsr1 + i)), static_cast<uint8_t>(0xC0 + i));
    if (framed) {
        // The epilogue moves FSR1 back without clearing anything, so the saved pointer can still
        // be read after the return, low byte first.
        EXPECT_EQ(core.peek(c.fsr1), fsr2 & 0xFF) << "saved FSR2L";
        if (c.large_stack) {
            EXPECT_EQ(core.peek(static_cast<uint16_t>(c.fsr1 + 1)), fsr2 >> 8) << "saved FSR2H";
        }
    }
}

// The large cases place the boundary at 0xC00 in different parts of the frame: from 0xBFF it
// splits the saved pair, from 0xBFE it falls between the pair and the locals, and from 0xBFD it
// falls among the locals. Six locals from 0xB80 take the path without carry or borrow.
INSTANTIATE_TEST_SUITE_P(
    Runs, FrameRunTest,
    ::testing::Values(FrameRun{"none", 0, 0, 0, 0xB80}, FrameRun{"params_only", 0, 2, 0, 0xB80},
                      FrameRun{"one", 1, 0, 0, 0xB80}, FrameRun{"two", 2, 0, 0, 0xB80},
                      FrameRun{"five", 5, 0, 0, 0xB80}, FrameRun{"six", 6, 1, 0, 0xB80},
                      FrameRun{"params_only_large", 0, 1, 1, 0xBFF},
                      FrameRun{"three_large_across_banks", 3, 0, 1, 0xBFE},
                      FrameRun{"four_large_across_banks", 4, 0, 1, 0xBFD},
                      FrameRun{"five_large_across_banks", 5, 0, 1, 0xBFC},
                      FrameRun{"six_large_across_banks", 6, 0, 1, 0xBFC},
                      FrameRun{"six_large_in_one_bank", 6, 0, 1, 0xB80},
                      FrameRun{"forty_large_across_banks", 40, 0, 1, 0xBF0}),
    [](const ::testing::TestParamInfo<FrameRun> &info) { return std::string(info.param.what); });

}  // namespace
