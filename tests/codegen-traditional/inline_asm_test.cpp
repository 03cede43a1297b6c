// In-line assembly blocks in the non-extended build: the extended-mode-only
// instructions are refused by name, two-word instructions are split as in
// the other build, and every refused line is left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "device/teshproc.h"
#include "driver/main.h"
#include "frontend/asm.h"
#include "support.h"
#include "tests/common/asm_block.h"

namespace {

using Lines = std::vector<std::string>;

class TraditionalInlineAsmTest : public ::testing::Test, protected AsmBlock {
protected:
    void SetUp() override {
        maxerror = 1000000;  // many errors are reported on purpose
        SetProcessor(TESHPROC_GENERIC_CODE);
    }

    ocode *Translate(hinst *items, reports *r = nullptr) {
        ocode *code = nullptr;
        reports got = capture_reports([&] { code = objInlineAssembly(items); });
        if (r)
            *r = got;
        return code;
    }

    test_symbol x_{"ax", NEAR_RANGE};
    test_symbol y_{"ay"};
    test_symbol label_{"__tmplbl_9"};
};

// Message 1252 names the mnemonic as written and the processor; the line is
// dropped and its neighbours stay.
TEST_F(TraditionalInlineAsmTest, ExtendedOnlyInstructionsAreInvalidOpcodes) {
    struct {
        const char *text;
        std::vector<Op> ops;
    } cases[] = {
        {"addfsr", {{nullptr, 1}, {nullptr, 2}}}, {"SUBFSR", {{nullptr, 3}, {nullptr, 2}}},
        {"addulnk", {{nullptr, 4}}},              {"subulnk", {{nullptr, 4}}},
        {"callw", {}},                            {"pushl", {{nullptr, 7}}},
        {"movsf", {{nullptr, 1}, {&x_.sym, 0}}},  {"MovSS", {{nullptr, 1}, {nullptr, 2}}},
    };
    const std::string processor = getVornProcName(TESHPROC_GENERIC_CODE);
    for (auto &c : cases) {
        reports r;
        ocode *code = Translate(Chain({Inst("nop", {}, 1), Inst(c.text, c.ops, 2), Inst("daw", {}, 3)}), &r);
        EXPECT_EQ(r.errors, 1u) << c.text;
        EXPECT_NE(r.out.find(":2:Error [1252] invalid opcode '" + std::string(c.text) +
                             "' detected for processor '" + processor + "'"),
                  std::string::npos)
            << r.out;
        EXPECT_EQ(printed_lines(code), (Lines{"(   1): nop", "(   3): daw"})) << c.text;
        objFree(code);
    }
}

TEST_F(TraditionalInlineAsmTest, MovffWithTwoSymbolsKeepsTheDestinationForTheSecondWord) {
    reports r;
    ocode *code = Translate(Chain({Inst("movff", {{&x_.sym, 0}, {&y_.sym, 1}}, 4)}), &r);
    EXPECT_EQ(r.errors, 0u) << r.out;
    ASSERT_EQ(printed_lines(code), (Lines{"(   4): movff ax, ay + 1", "(   4): word2 ay + 1"}));
    const ins &first = Ins(code);
    EXPECT_EQ(first.operand[0].reloct, 15);
    EXPECT_EQ(first.operand[1].type, SYMBOL_OP);
    EXPECT_EQ(first.operand[1].reloct, -1);
    const ins &second = Ins(code->next);
    EXPECT_EQ(second.opcode, WORD2);
    EXPECT_EQ(second.from_inline_asm, 1);
    EXPECT_EQ(second.operand[0].data.symbol.sym, &y_.sym);
    EXPECT_EQ(second.operand[0].reloct, 16);
    objFree(code);
}

TEST_F(TraditionalInlineAsmTest, LiteralAddressesAreSplitBetweenTheWords) {
    ocode *code = Translate(Chain({
        Inst("call", {{nullptr, 0x1234}, {nullptr, 0}}, 1),
        Inst("goto", {{nullptr, 0x1234}}, 2),
        Inst("lfsr", {{nullptr, 0}, {nullptr, 0x123}}, 3),
    }));
    ASSERT_EQ(ocode_enumerate(code), 6);
    struct {
        int opcode;
        int32_t slot0;
        int32_t slot1;
    } expected[] = {{CALL, 0x91A, 0}, {WORD2, 0x9, 0}, {GOTO, 0x91A, 0},
                    {WORD2, 0x9, 0},  {LFSR, 0, 0x1},  {WORD2, 0x23, 0}};
    const ocode *e = code;
    for (const auto &x : expected) {
        EXPECT_EQ(Ins(e).opcode, x.opcode);
        EXPECT_EQ(Ins(e).operand[0].data.literal, x.slot0);
        if (Ins(e).operand[1].type == LITERAL_OP) {
            EXPECT_EQ(Ins(e).operand[1].data.literal, x.slot1);
        }
        EXPECT_EQ(Ins(e).from_inline_asm, 1);
        e = e->next;
    }
    objFree(code);
}

TEST_F(TraditionalInlineAsmTest, LabelsAndTheCurrentLine) {
    ocode *code = Translate(Chain({Label(&label_.sym, 0), Inst("bra", {{&label_.sym, 0}}, 8),
                                   Inst("retlw", {{nullptr, 300}}, 9)}));
    EXPECT_EQ(printed_lines(code), (Lines{"(   0): OC_LABEL: __tmplbl_9", "(   8): bra __tmplbl_9", "(   9): retlw 300"}));
    EXPECT_EQ(label_.sym.label_ocode, code);
    EXPECT_EQ(Ins(code->next).operand[0].reloct, 19);
    EXPECT_EQ(yylineno, 9);
    objFree(code);
}

// 1250 keeps the instruction with the operand 0; 1251 drops the line.
TEST_F(TraditionalInlineAsmTest, OperandErrors) {
    reports r;
    ocode *code = Translate(Chain({Inst("bcf", {{&x_.sym, 0}, {&y_.sym, 0}, {nullptr, 0}}, 12)}), &r);
    EXPECT_EQ(r.errors, 1u);
    EXPECT_NE(r.out.find(":12:Error [1250] 'bcf' operand two must be a literal"), std::string::npos) << r.out;
    EXPECT_EQ(printed_lines(code), Lines{"(  12): bcf ax, 0, 0"});
    objFree(code);

    for (std::vector<Op> ops : {std::vector<Op>{{&x_.sym, 0}},
                                std::vector<Op>{{&x_.sym, 0}, {nullptr, 1}, {nullptr, 0}, {nullptr, 0}}}) {
        code = Translate(Inst("addwf", ops, 13), &r);
        EXPECT_EQ(code, nullptr);
        EXPECT_EQ(r.errors, 1u);
        EXPECT_NE(r.out.find(":13:Error [1251] 'addwf' operand count mismatch"), std::string::npos) << r.out;
    }
}

TEST_F(TraditionalInlineAsmTest, AnItemOfAnotherKindIsAnInternalError) {
    hinst *item = Inst("nop", {}, 1);
    item->type = 2;
    EXPECT_DEATH(objInlineAssembly(item), "Internal compiler error");
}

}  // namespace
