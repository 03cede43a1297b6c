// The instruction text and the literal MOVLW of the non-extended build.
#include "codegen/inst.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "codegen/i18inst.h"
#include "device/teshinst.h"
#include "support.h"
#include "tests/common/inst_print.h"

namespace {

test_symbol s_x("x", NEAR_RANGE);
test_symbol s_y("y");

const PrintCase s_print_cases[] = {
    {"MissingSymbolInSlotZero", MOVWF, {Symbol(nullptr, 0, 10), Literal(0)}, "movwf (--null--), 0"},
    {"MissingSymbolKeepsOffsetAndWrapper", MOVLW, {Symbol(nullptr, 2, 3)}, "movlw high( (--null--) + 2 )"},
    {"MissingSymbolInLaterSlot", MOVFF, {Symbol(&s_x.sym, 0, 15), Symbol(nullptr, 1, -1)},
     "movff x, (--null--) + 1"},
    {"UpperPerSlot", LFSR, {Literal(0), Symbol(&s_y.sym, 0, 21)}, "lfsr 0, upper( y )"},
    {"CallLiteralIsAByteAddress", CALL, {Literal(0x91A), Literal(0)}, "call 4660, 0"},
    {"OnlySlotZeroIsDoubled", GOTO, {Literal(4), Literal(4)}, "goto 8, 4"},
};

INSTANTIATE_TEST_SUITE_P(Traditional, InstPrintTest, testing::ValuesIn(s_print_cases),
                         [](const auto &info) { return std::string(info.param.what); });

TEST(TraditionalInstTest, MovlwKeepsTheWholeLiteral) {
    for (int32_t k : {0, 0x12, 255, 256, 300, 0x12345, -1}) {
        ins *inst = i18_MOVLW(k);
        EXPECT_EQ(inst->opcode, MOVLW);
        EXPECT_EQ(inst->operand[0].type, LITERAL_OP);
        EXPECT_EQ(inst->operand[0].data.literal, k);
        EXPECT_EQ(inst->operand[1].type, 0);
        free(inst);
    }
    ins *inst = i18_MOVLW(300);
    EXPECT_STREQ(inst_print(inst), "movlw 300");
    free(inst);
}

TEST(TraditionalInstTest, AddressByteOfASymbolPlusOffset) {
    ins *inst = i18_LADDRH(&s_x.sym, 1);
    EXPECT_STREQ(inst_print(inst), "movlw high( x + 1 )");
    free(inst);
}

// A text longer than the buffer is cut at the buffer's end, whichever slot
// overflows it.
TEST(TraditionalInstTest, LongNamesStayInsideTheBuffer) {
    std::string name(300, 'a');
    test_symbol big(name.c_str());
    ins inst{};
    inst.opcode = MOVFF;
    inst.operand[0] = Symbol(&s_x.sym, 0, 15);
    inst.operand[1] = Symbol(&big.sym, 7, -1);
    inst.operand[2] = Symbol(&big.sym, 7, 3);
    std::string text = inst_print(&inst);
    ASSERT_EQ(text.size(), size_t{INST_PRINT_BUFFER_SIZE - 1});
    EXPECT_EQ(text, ("movff x, " + name).substr(0, INST_PRINT_BUFFER_SIZE - 1));
    inst.operand[0] = Symbol(&big.sym, 0, 3);
    text = inst_print(&inst);
    EXPECT_EQ(text, ("movff high( " + name).substr(0, INST_PRINT_BUFFER_SIZE - 1));
}

}  // namespace
