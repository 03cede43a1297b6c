// The listing lines of the non-extended code-list records.
#include "codegen/ocodeprint.h"

#include <gtest/gtest.h>

#include <string>

#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "support.h"

namespace {

const char s_file[] = "t.c";

std::string PrintOne(const ocode *element, uint8_t newline, int *result) {
    testing::internal::CaptureStdout();
    *result = printOcode(element, newline);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(TraditionalPrintOcodeTest, BitTestsOfEveryTargetKind) {
    test_symbol flags("flags");
    test_symbol label("__tmplbl_4");
    struct {
        int32_t id;
    } block{9};

    ocode *list = objBTFBSLiteral(&flags.sym, 2, 0, 7, -3, 5, s_file);
    objAppend(list, objBTFBCSymbol(&flags.sym, 0, 1, 0, &label.sym, 6, s_file));
    ocode *target = objLabel(&label.sym, 7, s_file);
    ocode *unnamed = objLabel(nullptr, 7, s_file);
    ocode *by_label = objBTFBSLiteral(&flags.sym, 1, 1, 2, 0, 8, s_file);
    by_label->data.branch.type = LABEL_BRANCH;
    by_label->data.branch.label = target;
    ocode *by_unnamed = objBTFBCLiteral(&flags.sym, 1, 1, 2, 0, 8, s_file);
    by_unnamed->data.branch.type = LABEL_BRANCH;
    by_unnamed->data.branch.label = unnamed;
    ocode *by_block = objBTFBCLiteral(&flags.sym, 0, 0, 5, 0, 9, s_file);
    by_block->data.branch.type = BLOCK_BRANCH;
    by_block->data.branch.block = reinterpret_cast<basic_block *>(&block);
    ocode *unknown = objBTFBSLiteral(&flags.sym, 0, 0, 5, 0, 10, s_file);
    unknown->data.branch.type = 7;
    for (ocode *e : {by_label, by_unnamed, by_block, unknown})
        objAppend(list, e);

    EXPECT_EQ(printed_lines(list), (std::vector<std::string>{
                                 "(   5): OC_BTFBS flags+2, 7, 0 --> -3",
                                 "(   6): OC_BTFBC flags+0, 0, 1 --> __tmplbl_4",
                                 "(   8): OC_BTFBS flags+1, 2, 1 --> __tmplbl_4",
                                 "(   8): OC_BTFBC flags+1, 2, 1 --> NULL",
                                 "(   9): OC_BTFBC flags+0, 5, 0 --> block #9",
                                 "(  10): OC_BTFBS xxxx",
                             }));
    int result = 0;
    EXPECT_EQ(PrintOne(list, 0, &result), "(   5): OC_BTFBS flags+2, 7, 0 --> -3");
    EXPECT_EQ(result, 1);
    objFree(list);
    ocodeFree(target);
    ocodeFree(unnamed);
}

// OC_BN and OC_BNN print like every other pseudo branch: a label target by
// its name, and a line end only when asked for.
TEST(TraditionalPrintOcodeTest, NegativeBranchesEndTheirLineOnlyWithTheFlag) {
    test_symbol label("__tmplbl_5");
    ocode *target = objLabel(&label.sym, 3, s_file);
    ocode *bn = ocodeBLabel(OC_BN, target, 4, s_file);
    ocode *bnn = objBNNLiteral(2, 4, s_file);
    int result = 0;
    EXPECT_EQ(PrintOne(bn, 0, &result), "(   4): OC_BN __tmplbl_5");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(PrintOne(bn, 1, &result), "(   4): OC_BN __tmplbl_5\n");
    EXPECT_EQ(PrintOne(bnn, 0, &result), "(   4): OC_BNN 2");
    EXPECT_EQ(PrintOne(bnn, 1, &result), "(   4): OC_BNN 2\n");
    ocodeFree(target);
    ocodeFree(bn);
    ocodeFree(bnn);
}

TEST(TraditionalPrintOcodeTest, InstructionsAndOtherRecords) {
    test_symbol function("main");
    ocode *list = objBeginFunct(&function.sym, 1, s_file);
    objAppend(list, objInst(i18_MOVLW(300), 2, s_file));
    objAppend(list, objEndFunct(&function.sym, 3, s_file));
    EXPECT_EQ(printed_lines(list), (std::vector<std::string>{"(   1): OC_BFUNCT: main", "(   2): movlw 300",
                                                       "(   3): OC_EFUNCT: main"}));
    int result = 0;
    EXPECT_EQ(PrintOne(list, 0, &result), "(   1): OC_BFUNCT: main");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(PrintOne(list->next, 0, &result), "(   2): movlw 300                ");
    EXPECT_EQ(result, 1);
    objFree(list);
}

TEST(TraditionalPrintOcodeTest, KindsAfterTheMarkersPrintNothing) {
    ocode *e = ocodeNop();
    int result = 1;
    for (int kind : {19, 20, 1000}) {
        e->type = kind;
        EXPECT_EQ(PrintOne(e, 1, &result), "") << kind;
        EXPECT_EQ(result, 0);
    }
    ocodeFree(e);
}

TEST(TraditionalPrintOcodeDeathTest, MarkersAreInternalErrors) {
    for (int kind : {OC_FUNCTION, OC_PUSHTEMPS, OC_POPTEMPS}) {
        ocode *e = ocodeNop();
        e->type = kind;
        EXPECT_DEATH(printOcode(e, 1), "Internal compiler error") << kind;
        ocodeFree(e);
    }
}

}  // namespace
