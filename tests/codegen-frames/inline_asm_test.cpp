// In-line assembly blocks: records, two-word splits, relocations and the
// messages 1250, 1251 and 1252.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "device/teshproc.h"
#include "frontend/asm.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support.h"
#include "support/cerror.h"
#include "tests/common/asm_block.h"

namespace {

// Fixture for in-line blocks. A test builds a chain of items, passes it to Translate and compares
// the printed list, the operands and the reported errors.
class InlineAsmTest : public ::testing::Test, protected AsmBlock {
protected:
    void SetUp() override {
        SetUpCodegen();
        // The static symbols are made once, in the first test's set-up and after SetUpCodegen, and
        // serve the later tests too. GoogleTest makes a new fixture object for each test, so the
        // members are filled again every time.
        static symbol *x = Variable("ax", 1, NEAR_RANGE);
        static symbol *y = Variable("ay", 2, FAR_RANGE);
        // The name of a temporary label is generated, which is why the expected lines read it from
        // label_->name.
        static symbol *label = sym_temp_label(0, "");
        x_ = x;
        y_ = y;
        label_ = label;
    }

    // Translates the block; out receives what the reporter printed, errors
    // the number of errors counted.
    ocode *Translate(hinst *items, std::string *out = nullptr, unsigned *errors = nullptr) {
        // The error count runs on through the whole program, so only the difference across the
        // call belongs to this block.
        unsigned before = get_error_count();
        // Messages go to standard output. The capture has to be closed by GetCapturedStdout before
        // another one starts, so both calls stay together around the translation.
        testing::internal::CaptureStdout();
        ocode *code = objInlineAssembly(items);
        std::string text = testing::internal::GetCapturedStdout();
        if (out)
            *out = text;
        if (errors)
            *errors = get_error_count() - before;
        return code;
    }

    symbol *x_ = nullptr;
    symbol *y_ = nullptr;
    symbol *label_ = nullptr;
};

TEST_F(InlineAsmTest, ALabelAndANop) {
    ocode *code = Translate(Chain({Label(label_, 5), Inst("nop", {}, 6)}));
    EXPECT_EQ(printed_lines(code), (Lines{"(   5): OC_LABEL: " + std::string(label_->name), "(   6): nop"}));
    // Element and symbol refer to each other: the label element names the symbol, and the symbol's
    // label_ocode points back to the element.
    EXPECT_EQ(code->data.label.sym, label_);
    EXPECT_EQ(label_->label_ocode, code);
    EXPECT_EQ(Ins(code->next).from_inline_asm, 1);
    EXPECT_STREQ(code->next->file, kAsmFile);
}

TEST_F(InlineAsmTest, OperandsFollowTheInstructionTable) {
    // The block mixes operand kinds: symbols with offsets, literals, branch targets and
    // instructions of two words. It holds no label, so every element made from it is an
    // instruction and Ins can be used on each.
    ocode *code = Translate(Chain({
        Inst("ADDWF", {{x_, 1}, {nullptr, 1}, {nullptr, 0}}, 1),
        Inst("Movlw", {{nullptr, 0x1ff}}, 2),  // any case; literals unmasked
        Inst("bra", {{label_, 0}}, 3),
        Inst("bz", {{label_, 0}}, 4),
        Inst("call", {{y_, 0}, {nullptr, 1}}, 5),
        Inst("movff", {{x_, 0}, {y_, 1}}, 6),
        Inst("movff", {{nullptr, 0x10}, {nullptr, 0x20}}, 7),
    }));
    // An instruction of two words prints as two lines with the same source line. The second word
    // repeats the symbol and offset it is relocated by, as in ay + 1 for the MOVFF destination.
    Lines expected = {"(   1): addwf ax + 1, 1, 0", "(   2): movlw 511",
                      "(   3): bra " + std::string(label_->name),
                      "(   4): bz " + std::string(label_->name),
                      "(   5): call ay, 1",  "(   5): word2 ay",
                      "(   6): movff ax, ay + 1", "(   6): word2 ay + 1",
                      "(   7): movff 16, 32",    "(   7): word2 32"};
    ASSERT_EQ(printed_lines(code), expected);
    std::vector<int> relocations;
    for (const ocode *e = code; e; e = e->next) {
        EXPECT_EQ(Ins(e).from_inline_asm, 1);
        // Slot 0 is looked at only where it holds a symbol. In list order these are ADDWF, BRA,
        // BZ, CALL and its second word, MOVFF and its second word; MOVLW and the literal MOVFF add
        // nothing.
        if (Ins(e).operand[0].type == SYMBOL_OP)
            relocations.push_back(Ins(e).operand[0].reloct);
    }
    EXPECT_EQ(relocations, (std::vector<int>{10, 19, 20, 1, 14, 15, 16}));
    // MOVFF keeps the destination in slot 1 without a relocation of its own.
    const ins &movff = Ins(code->next->next->next->next->next->next);
    EXPECT_EQ(movff.opcode, MOVFF);
    EXPECT_EQ(movff.operand[1].type, SYMBOL_OP);
    EXPECT_EQ(movff.operand[1].data.symbol.sym, y_);
    EXPECT_EQ(movff.operand[1].reloct, -1);
    // Two elements past the first MOVFF, so that its second word is skipped.
    const ins &literal_movff = Ins(code->next->next->next->next->next->next->next->next);
    EXPECT_EQ(literal_movff.operand[1].data.literal, 0x20);
}

TEST_F(InlineAsmTest, LiteralAddressesAreSplitBetweenTheWords) {
    ocode *code = Translate(Chain({
        Inst("goto", {{nullptr, 0x100}}, 1),
        Inst("call", {{nullptr, 0x1234}, {nullptr, 1}}, 2),
        Inst("lfsr", {{nullptr, 2}, {nullptr, 0x345}}, 3),
    }));
    // Three instructions of two words each. The count is asserted because the steps below follow
    // next without looking for the end.
    ASSERT_EQ(ocode_enumerate(code), 6);
    const ocode *e = code;
    EXPECT_EQ(Ins(e).opcode, GOTO);
    // GOTO and CALL take a byte address and store it halved: 0x100 becomes 0x80. The first word
    // keeps the whole halved value and the second gets what is above its low 8 bits, here 0.
    EXPECT_EQ(Ins(e).operand[0].data.literal, 0x80);
    EXPECT_EQ(Ins(e->next).opcode, WORD2);
    EXPECT_EQ(Ins(e->next).operand[0].data.literal, 0);
    e = e->next->next;
    // 0x1234 halved is 0x91A, and 0x91A shifted right by 8 is 9 for the second word.
    EXPECT_EQ(Ins(e).operand[0].data.literal, 0x91A);
    EXPECT_EQ(Ins(e).operand[1].data.literal, 1);
    EXPECT_EQ(Ins(e->next).operand[0].data.literal, 9);
    e = e->next->next;
    EXPECT_EQ(Ins(e).operand[0].data.literal, 2);
    // LFSR does not halve its address. 0x345 is split into 3 for the first word and 0x45 for the
    // second.
    EXPECT_EQ(Ins(e).operand[1].data.literal, 3);
    EXPECT_EQ(Ins(e->next).operand[0].data.literal, 0x45);
    // The printer shows the first word of GOTO and CALL as a byte address again: 0x80 prints as
    // 256 and 0x91A as 4660.
    EXPECT_EQ(printed_lines(code), (Lines{"(   1): goto 256", "(   1): word2 0", "(   2): call 4660, 1",
                                    "(   2): word2 9", "(   3): lfsr 2, 3", "(   3): word2 69"}));
}

// With FSR number 3 the instruction becomes ADDULNK or SUBULNK, and the constant moves to slot 0.
// The number 7, whose low two bits are also 3, gives the same form.
TEST_F(InlineAsmTest, FsrNumberThreeIsTheReturnForm) {
    ocode *code = Translate(Chain({
        Inst("addfsr", {{nullptr, 3}, {nullptr, 4}}, 1),
        Inst("addfsr", {{nullptr, 2}, {nullptr, 4}}, 2),
        Inst("subfsr", {{nullptr, 7}, {nullptr, 5}}, 3),
    }));
    EXPECT_EQ(printed_lines(code), (Lines{"(   1): addulnk 4", "(   2): addfsr 2, 4", "(   3): subulnk 5"}));
    // With the constant moved down, slot 1 has no operand type left.
    EXPECT_EQ(Ins(code).operand[1].type, 0);
}

// Error 1250 does not drop the line. The operand is replaced by the literal 0 and the instruction
// stays in the list, unlike the lines rejected with 1251 and 1252.
TEST_F(InlineAsmTest, ASymbolWhereTheSlotIsNotRelocatedBecomesZero) {
    std::string out;
    unsigned errors = 0;
    ocode *code = Translate(Chain({Inst("bcf", {{x_, 0}, {label_, 0}, {nullptr, 0}}, 12)}), &out,
                            &errors);
    EXPECT_EQ(errors, 1u);
    EXPECT_NE(out.find(":12:Error [1250] 'bcf' operand two must be a literal"), std::string::npos)
        << out;
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(Ins(code).operand[1].type, LITERAL_OP);
    EXPECT_EQ(Ins(code).operand[1].data.literal, 0);
    EXPECT_EQ(printed_lines(code), Lines{"(  12): bcf ax, 0, 0"});

    // The FSR number of LFSR is never relocated; the address literal is
    // still split between the words.
    code = Translate(Chain({Inst("lfsr", {{x_, 0}, {nullptr, 0x105}}, 13)}), &out, &errors);
    EXPECT_NE(out.find(":13:Error [1250] 'lfsr' operand one must be a literal"), std::string::npos)
        << out;
    // The symbol given as FSR number turned into 0, and 0x105 was split into 1 and 5.
    EXPECT_EQ(printed_lines(code), (Lines{"(  13): lfsr 0, 1", "(  13): word2 5"}));
}

// Too few and too many operands are both refused. Each case is a block of a single line, so
// dropping it leaves a null list.
TEST_F(InlineAsmTest, OperandCountMismatchDropsTheLine) {
    struct {
        const char *text;
        std::vector<Op> ops;
    } cases[] = {
        {"movwf", {{x_, 0}}},                                        // access bit missing
        {"nop", {{nullptr, 1}}},                                     // one too many
        {"addwf", {{x_, 0}, {nullptr, 1}, {nullptr, 0}, {nullptr, 0}}},  // after slot 2
        {"lfsr", {{nullptr, 1}}},
    };
    for (auto &c : cases) {
        std::string out;
        unsigned errors = 0;
        ocode *code = Translate(Inst(c.text, c.ops, 7), &out, &errors);
        EXPECT_EQ(code, nullptr) << c.text;
        EXPECT_EQ(errors, 1u) << c.text;
        EXPECT_NE(out.find(":7:Error [1251] '" + std::string(c.text) + "' operand count mismatch"),
                  std::string::npos)
            << out;
    }
}

TEST_F(InlineAsmTest, AnUnknownMnemonicNamesTheProcessor) {
    std::string out;
    unsigned errors = 0;
    ocode *code = Translate(Chain({Inst("nop", {}, 1), Inst("frob", {}, 2), Inst("daw", {}, 3)}),
                            &out, &errors);
    EXPECT_EQ(errors, 1u);
    // The name is asked from the device table, so the test does not depend on how it is spelt.
    std::string expected = ":2:Error [1252] invalid opcode 'frob' detected for processor '" +
                           std::string(getVornProcName(TESHPROC_GENERIC_CODE)) + "'";
    EXPECT_NE(out.find(expected), std::string::npos) << out;
    // The rejected line leaves nothing between its neighbours.
    EXPECT_EQ(printed_lines(code), (Lines{"(   1): nop", "(   3): daw"}));
}

TEST_F(InlineAsmTest, NothingLeftIsTheEmptyList) {
    EXPECT_EQ(Translate(nullptr), nullptr);
    // Both lines are refused for different reasons: frob is unknown, and movwf has no operands.
    EXPECT_EQ(Translate(Chain({Inst("frob", {}, 1), Inst("movwf", {}, 2)})), nullptr);
}

TEST_F(InlineAsmTest, AnItemOfAnotherKindIsAnInternalError) {
    hinst *item = Inst("nop", {}, 1);
    // The item is changed after it was built, as the builders make labels and instructions only.
    item->type = 5;
    EXPECT_DEATH(objInlineAssembly(item), "Internal compiler error");
}

}  // namespace
