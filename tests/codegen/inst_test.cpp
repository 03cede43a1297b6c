// Instruction records: creation, copying and their text form.
#include "codegen/inst.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "device/teshinst.h"
#include "tests/common/codegen_listing.h"
#include "tests/common/inst_print.h"

namespace {

test_symbol s_near_x("x", NEAR_RANGE);
test_symbol s_table("table");

TEST(InstTest, CreateGivesAnAllZeroRecord) {
    ins *inst = inst_create();
    EXPECT_EQ(inst->opcode, 0);
    EXPECT_EQ(inst->from_inline_asm, 0);
    for (const operand &op : inst->operand) {
        EXPECT_EQ(op.type, 0);
        EXPECT_EQ(op.data.symbol.sym, nullptr);
        EXPECT_EQ(op.data.symbol.offset, 0);
        EXPECT_EQ(op.reloct, 0);
    }
    free(inst);
}

TEST(InstTest, CopyHasEveryFieldAndIsIndependent) {
    ins *inst = inst_create();
    inst->opcode = MOVFF;
    inst->from_inline_asm = 1;
    inst->operand[0] = Symbol(&s_table.sym, 7, 15);
    inst->operand[1] = Literal(-4);
    inst->operand[3] = Symbol(&s_near_x.sym, 1, -1);

    ins *copy = inst_copy(inst);
    EXPECT_NE(copy, inst);
    EXPECT_EQ(copy->opcode, MOVFF);
    EXPECT_EQ(copy->from_inline_asm, 1);
    EXPECT_EQ(copy->operand[0].data.symbol.sym, &s_table.sym);
    EXPECT_EQ(copy->operand[0].data.symbol.offset, 7);
    EXPECT_EQ(copy->operand[0].reloct, 15);
    EXPECT_EQ(copy->operand[1].data.literal, -4);
    EXPECT_EQ(copy->operand[2].type, 0);
    EXPECT_EQ(copy->operand[3].type, SYMBOL_OP);
    EXPECT_EQ(copy->operand[3].data.symbol.sym, &s_near_x.sym);
    EXPECT_EQ(copy->operand[3].reloct, -1);

    copy->opcode = NOP;
    copy->operand[0].data.symbol.offset = 99;
    EXPECT_EQ(inst->opcode, MOVFF);
    EXPECT_EQ(inst->operand[0].data.symbol.offset, 7);
    free(copy);
    free(inst);
}

const PrintCase s_print_cases[] = {
    {"NoOperands", NOP, {}, "nop"},
    {"LowerCaseMnemonic", TBLRDPOSTINC, {}, "tblrdpostinc"},
    {"FileRegister", MOVWF, {Symbol(&s_near_x.sym, 2, 10), Literal(0)}, "movwf x + 2, 0"},
    {"OffsetZero", CLRF, {Symbol(&s_near_x.sym, 0, 4), Literal(1)}, "clrf x, 1"},
    {"NegativeOffset", MOVWF, {Symbol(&s_near_x.sym, -3, 10), Literal(1)}, "movwf x + -3, 1"},
    {"HighByte", MOVLW, {Symbol(&s_table.sym, 0, 3)}, "movlw high( table )"},
    {"UpperByteWithOffset", MOVLW, {Symbol(&s_table.sym, 1, 21)}, "movlw upper( table + 1 )"},
    {"LowByteHasNoWrapper", MOVLW, {Symbol(&s_table.sym, 1, 4)}, "movlw table + 1"},
    {"Branch", BRA, {Literal(5)}, "bra 5"},
    {"NegativeLiteral", BRA, {Literal(-2)}, "bra -2"},
    {"CallShowsByteAddress", CALL, {Literal(0x80), Literal(1)}, "call 256, 1"},
    {"GotoShowsByteAddress", GOTO, {Literal(3)}, "goto 6"},
    {"OtherLiteralNotDoubled", MOVLW, {Literal(300)}, "movlw 300"},
    {"SecondWord", WORD2, {Symbol(&s_table.sym, 0, 14)}, "word2 table"},
    {"WrapperPerSlot", LFSR, {Literal(2), Symbol(&s_table.sym, 4, 3)}, "lfsr 2, high( table + 4 )"},
    {"AbsentSlotSkipped", ADDWF, {Literal(1), operand{}, Literal(3)}, "addwf 1, 3"},
    {"FourthSlot", ADDWF, {Literal(1), Literal(2), Literal(3), Symbol(&s_near_x.sym, 0, -1)},
     "addwf 1, 2, 3, x"},
};

INSTANTIATE_TEST_SUITE_P(Cases, InstPrintTest, testing::ValuesIn(s_print_cases),
                         [](const auto &info) { return std::string(info.param.what); });

TEST(InstTest, PrintOverwritesItsBuffer) {
    ins first{}, second{};
    first.opcode = NOP;
    second.opcode = BRA;
    second.operand[0] = Literal(1);
    const char *text = inst_print(&first);
    EXPECT_EQ(inst_print(&second), text);
    EXPECT_STREQ(text, "bra 1");
}

TEST(InstTest, PrintCutsTooLongTextAtTheBuffer) {
    std::string name(400, 'n');
    test_symbol big(name.c_str());
    ins inst{};
    inst.opcode = MOVWF;
    inst.operand[0] = Symbol(&big.sym, 1, 10);
    inst.operand[1] = Literal(1);
    std::string text = inst_print(&inst);
    EXPECT_EQ(text.size(), size_t{INST_PRINT_BUFFER_SIZE - 1});
    EXPECT_EQ(text, ("movwf " + name).substr(0, INST_PRINT_BUFFER_SIZE - 1));

    // The next record prints whole again.
    inst.operand[0] = Symbol(&s_near_x.sym, 1, 10);
    EXPECT_STREQ(inst_print(&inst), "movwf x + 1, 1");
}

TEST(InstDeathTest, PrintOfUnknownTypeIsInternalError) {
    ins inst{};
    inst.opcode = 107;
    EXPECT_DEATH(inst_print(&inst), "Internal compiler error");
}

}  // namespace
