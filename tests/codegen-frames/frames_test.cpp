// Function frames: the prologue, epilogue and return around a body.
#include "codegen/gen18.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support.h"
#include "translate/trnlayer.h"

namespace {

// A function symbol whose return value has the given size in bytes (0: void).
symbol *Function(const char *name, int return_size) {
    // A function type holds its return type in the next link, so the result is built first and
    // hung under the function further down. Size 0 takes a copy of void_type, and any other size
    // becomes a structure of that many bytes.
    type_node *result;
    if (return_size == 0) {
        result = type_copy(void_type);
    } else {
        // The records are static because the symbol's type keeps a pointer to its tag after this
        // function returns. They are indexed by size, so functions of different sizes never share
        // a record. With eight slots the size must be 7 or less.
        static tag_definition definitions[8];
        static tag_record tags[8];
        definitions[return_size].type = STRUCT_TAG;
        definitions[return_size].size = return_size;
        tags[return_size].kind = STRUCT_TAG;
        tags[return_size].type = &definitions[return_size];
        result = type_create();
        result->type = SUE_TYPE;
        result->data.sue.tag = &tags[return_size];
    }
    type_node *function = type_create();
    function->type = FUNCTION_TYPE;
    function->next = result;
    return sym_create_symbol(name, function, LINK_EXTERNAL, SC_NONE);
}

// One frame to generate: the sizes handed to o18ProcessFunction and the lines wanted on either
// side of the body. Empty prologue and epilogue lists mean that no frame is expected.
struct FrameCase {
    const char *what;
    int locals;
    int params;
    int return_size;
    int large_stack;
    Lines prologue;
    Lines epilogue;  // before the RETURN
};

// GoogleTest finds this by its name and prints the case by it in a failure message, not as raw
// bytes.
void PrintTo(const FrameCase &c, std::ostream *out) { *out << c.what; }

// The prologue and epilogue lines that every frame has.
const Lines kSaveFp = {"(  10): movff FSR2L", "(  10): word2 POSTINC1", "(  10): movff FSR1L",
                       "(  10): word2 FSR2L"};
// A large stack saves both bytes of FSR2, low byte first, and then copies both bytes of FSR1 into
// it. A small stack handles the low bytes alone.
const Lines kSaveFpLarge = {"(  10): movff FSR2L",     "(  10): word2 POSTINC1",
                            "(  10): movff FSR2L + 1", "(  10): word2 POSTINC1",
                            "(  10): movff FSR1L",     "(  10): word2 FSR2L",
                            "(  10): movff FSR1L + 1", "(  10): word2 FSR2L + 1"};
// The last read goes through INDF1, which does not step, so FSR1 ends on the byte that held the
// saved FSR2L. That is where it pointed on entry.
const Lines kRestoreFp = {"(  30): movff INDF1", "(  30): word2 FSR2L"};
// The high byte was pushed last and so comes off first. POSTDEC1 then leaves FSR1 on the low byte.
const Lines kRestoreFpLarge = {"(  30): movff POSTDEC1", "(  30): word2 FSR2L + 1",
                               "(  30): movff INDF1", "(  30): word2 FSR2L"};

class FrameTest : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        SetUpCodegen();
        // The flag is a global that the code generator reads. It is cleared before and after each
        // case so that a large-stack case cannot change the code of a test that runs later.
        stack_multi_bank_flag = 0;
    }
    void TearDown() override { stack_multi_bank_flag = 0; }
};

TEST_P(FrameTest, WrapsTheBody) {
    const FrameCase &c = GetParam();
    stack_multi_bank_flag = c.large_stack;
    ocode *body = Add(nullptr, i18_NOP(), 20);
    ocode *code = o18ProcessFunction(body, c.locals, c.params, Function("f", c.return_size), 10,
                                     kBeginFile, 30, kEndFile);
    Lines expected = Join({c.prologue, {"(  20): nop"}, c.epilogue, {"(  30): return 0"}});
    EXPECT_EQ(printed_lines(code), expected);
}

// FSR2 goes down by the parameters plus the saved bytes, 1 or 2 for a large stack. FSR1 goes up by
// the locals and comes down by the locals plus 1. A step is at most 63: 100 locals go up as 63 and
// 37, and the 101 down is 63 and 38. With a large stack, 61 parameters make 63 and fit one step,
// while 62 make 64 and need two.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTest,
    ::testing::Values(
        FrameCase{"no_frame_void", 0, 0, 0, 0, {}, {}},
        FrameCase{"no_frame_four_byte_result", 0, 0, 4, 0, {}, {}},
        FrameCase{"no_frame_large_stack", 0, 0, 2, 1, {}, {}},
        FrameCase{"five_byte_result_needs_a_frame", 0, 0, 5, 0,
                  Join({kSaveFp, {"(  10): subfsr 2, 1"}}),
                  Join({{"(  30): subfsr 1, 1"}, kRestoreFp})},
        FrameCase{"one_parameter_byte", 0, 1, 0, 0, Join({kSaveFp, {"(  10): subfsr 2, 2"}}),
                  Join({{"(  30): subfsr 1, 1"}, kRestoreFp})},
        FrameCase{"locals_only", 3, 0, 1, 0,
                  Join({kSaveFp, {"(  10): subfsr 2, 1", "(  10): addfsr 1, 3"}}),
                  Join({{"(  30): subfsr 1, 4"}, kRestoreFp})},
        FrameCase{"hundred_bytes_of_locals", 100, 0, 0, 0,
                  Join({kSaveFp,
                        {"(  10): subfsr 2, 1", "(  10): addfsr 1, 63", "(  10): addfsr 1, 37"}}),
                  Join({{"(  30): subfsr 1, 63", "(  30): subfsr 1, 38"}, kRestoreFp})},
        FrameCase{"sixty_two_parameters_large_stack", 0, 62, 0, 1,
                  Join({kSaveFpLarge, {"(  10): subfsr 2, 63", "(  10): subfsr 2, 1"}}),
                  Join({{"(  30): subfsr 1, 1"}, kRestoreFpLarge})},
        FrameCase{"sixty_one_parameters_large_stack_one_step", 0, 61, 0, 1,
                  Join({kSaveFpLarge, {"(  10): subfsr 2, 63"}}),
                  Join({{"(  30): subfsr 1, 1"}, kRestoreFpLarge})},
        // 63 locals: one step up; 64 down is 63 and 1.
        FrameCase{"sixty_three_locals", 63, 0, 0, 0,
                  Join({kSaveFp, {"(  10): subfsr 2, 1", "(  10): addfsr 1, 63"}}),
                  Join({{"(  30): subfsr 1, 63", "(  30): subfsr 1, 1"}, kRestoreFp})},
        // 126 locals: 63 and 63 up; 127 down is 63, 63 and 1.
        FrameCase{"hundred_twenty_six_locals_and_params", 126, 125, 0, 0,
                  Join({kSaveFp,
                        {"(  10): subfsr 2, 63", "(  10): subfsr 2, 63", "(  10): addfsr 1, 63",
                         "(  10): addfsr 1, 63"}}),
                  Join({{"(  30): subfsr 1, 63", "(  30): subfsr 1, 63", "(  30): subfsr 1, 1"},
                        kRestoreFp})},
        FrameCase{"params_and_locals_large_stack", 2, 3, 2, 1,
                  Join({kSaveFpLarge, {"(  10): subfsr 2, 5", "(  10): addfsr 1, 2"}}),
                  Join({{"(  30): subfsr 1, 3"}, kRestoreFpLarge})}),
    [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.what); });

// A null body is valid input. Without locals or parameters just the return is left; one parameter
// byte is enough to bring the whole frame back.
TEST(FrameEdgeTest, AnEmptyBodyIsTheFrameAndTheReturn) {
    SetUpCodegen();
    ocode *code = o18ProcessFunction(nullptr, 0, 0, Function("g", 0), 10, kBeginFile, 30, kEndFile);
    EXPECT_EQ(printed_lines(code), Lines{"(  30): return 0"});

    code = o18ProcessFunction(nullptr, 0, 1, Function("h", 0), 10, kBeginFile, 30, kEndFile);
    EXPECT_EQ(printed_lines(code), Join({kSaveFp, {"(  10): subfsr 2, 2", "(  30): subfsr 1, 1"},
                                   kRestoreFp, {"(  30): return 0"}}));
}

TEST(FrameEdgeTest, PrologueCarriesTheBeginFileAndTheRestTheEndFile) {
    SetUpCodegen();
    ocode *body = Add(nullptr, i18_NOP(), 20);
    ocode *code = o18ProcessFunction(body, 1, 1, Function("k", 0), 10, kBeginFile, 30, kEndFile);
    int before_body = 0;
    ocode *e = code;
    // The loop stops at the body by its address, so it relies on the body element being linked
    // into the result and not copied.
    for (; e != body; e = e->next, before_body++)
        EXPECT_STREQ(e->file, kBeginFile);
    EXPECT_EQ(before_body, 6);  // two MOVFF, SUBFSR, ADDFSR
    for (e = e->next; e; e = e->next) {
        EXPECT_STREQ(e->file, kEndFile);
        EXPECT_EQ(e->line, 30);
    }
    // The list is linked both ways.
    EXPECT_EQ(ocode_enumerate(code), 11);
}

// EXPECT_DEATH runs its statement in a child process, so the abort does not end the test program
// and the second check still runs.
TEST(FrameEdgeTest, MissingFunctionSymbolAndPragmaStatementsAreInternalErrors) {
    SetUpCodegen();
    EXPECT_DEATH(o18ProcessFunction(nullptr, 0, 0, nullptr, 1, "", 1, ""), "Internal compiler error");
    EXPECT_DEATH(obj_pragma(), "Internal compiler error");
}

}  // namespace
