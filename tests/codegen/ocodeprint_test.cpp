// The code listing printer: exact listing lines.
#include "codegen/ocodeprint.h"

#include <gtest/gtest.h>

#include <string>

#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "tests/common/codegen_listing.h"

namespace {

const char s_file[] = "t.c";

// Prints every element of the list with newlines; returns the text and
// stores the sum of the results.
std::string PrintList(const ocode *list, int *words) {
    *words = 0;
    testing::internal::CaptureStdout();
    for (const ocode *e = list; e; e = e->next)
        *words += printOcode(e, 1);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::string PrintOne(const ocode *element, uint8_t newline, int *result) {
    testing::internal::CaptureStdout();
    *result = printOcode(element, newline);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(PrintOcodeTest, ListingOfAFunction) {
    test_symbol function("main");
    test_symbol x("x", NEAR_RANGE);
    test_symbol y("y");
    test_symbol flags("flags");
    test_symbol label("__tmplbl_3");
    struct {
        int32_t id;
    } block{7};

    ocode *list = objBeginFunct(&function.sym, 3, s_file);
    objAppend(list, objInst(i18_MOVLW(5), 4, s_file));
    objAppend(list, objInst(i18_MOVWF(&x.sym, 2), 4, s_file));
    objAppend(list, objInst(i18_MOVFF(&x.sym, 0, &y.sym, 1), 5, s_file));
    objAppend(list, objInst(i18_MOVFF2(&x.sym, 0, &y.sym, 1), 5, s_file));
    objAppend(list, objBZSymbol(&label.sym, 6, s_file));
    objAppend(list, objBTFBSLiteral(&flags.sym, 1, 1, 3, 2, 6, s_file));
    objAppend(list, objBTFBCSymbol_idx(4, 0, &label.sym, 7, s_file));
    objAppend(list, objBranchLiteral(-1, 8, s_file));
    objAppend(list, ocodeBranchBlock(reinterpret_cast<basic_block *>(&block), 8, s_file));
    ocode *target = objLabel(&label.sym, 9, s_file);
    objAppend(list, target);
    objAppend(list, objLabel(nullptr, 9, s_file));
    objAppend(list, ocodeBLabel(OC_BNZ, target, 10, s_file));
    objAppend(list, objInst(i18_RETURN(0), 1234, s_file));
    objAppend(list, objNop());
    objAppend(list, objEndFunct(&function.sym, 12345, s_file));

    int words = 0;
    EXPECT_EQ(PrintList(list, &words),
              "(   3): OC_BFUNCT: main\n"
              "(   4): movlw 5                  \n"
              "(   4): movwf x + 2, 0           \n"
              "(   5): movff x                  \n"
              "(   5): word2 y + 1              \n"
              "(   6): OC_BZ __tmplbl_3\n"
              "(   6): OC_BTFBS flags+1, 3, 1 --> 2\n"
              "(   7): OC_BTFBC [4], 0 --> __tmplbl_3\n"
              "(   8): OC_BRANCH -1\n"
              "(   8): OC_BRANCH block #7\n"
              "(   9): OC_LABEL: __tmplbl_3\n"
              "(   9): OC_LABEL\n"
              "(  10): OC_BNZ __tmplbl_3\n"
              "(1234): return 0                 \n"
              "(   0): OC_NOP\n"
              "(12345): OC_EFUNCT: main\n");
    // Five instruction words and six pseudo branches.
    EXPECT_EQ(words, 11);
    objFree(list);
}

TEST(PrintOcodeTest, LabelTargetsOfEveryKindPrintTheLabelName) {
    test_symbol label("L9");
    ocode *named = objLabel(&label.sym, 1, s_file);
    ocode *unnamed = objLabel(nullptr, 1, s_file);
    const struct {
        int kind;
        ocode *target;
        const char *text;
    } cases[] = {
        {OC_BN, named, "(   2): OC_BN L9"},
        {OC_BZ, named, "(   2): OC_BZ L9"},
        {OC_BNN, unnamed, "(   2): OC_BNN NULL"},
        {OC_BOV, unnamed, "(   2): OC_BOV NULL"},
        {OC_BTFBS, named, "(   2): OC_BTFBS [0], 0 --> L9"},
        {OC_BTFBC, unnamed, "(   2): OC_BTFBC [0], 0 --> NULL"},
    };
    for (const auto &c : cases) {
        ocode *branch = ocodeBLabel(c.kind, c.target, 2, s_file);
        int result = 0;
        EXPECT_EQ(PrintOne(branch, 0, &result), c.text);
        EXPECT_EQ(result, 1);
        ocodeFree(branch);
    }
    ocodeFree(named);
    ocodeFree(unnamed);
}

TEST(PrintOcodeTest, NewlineFlagZeroLeavesTheLineOpen) {
    test_symbol function("f");
    ocode *begin = objBeginFunct(&function.sym, 1, s_file);
    int result = -1;
    EXPECT_EQ(PrintOne(begin, 0, &result), "(   1): OC_BFUNCT: f");
    EXPECT_EQ(result, 0);
    ocode *inst = objInst(i18_NOP(), 2, s_file);
    EXPECT_EQ(PrintOne(inst, 0, &result), "(   2): nop                      ");
    EXPECT_EQ(result, 1);
    ocodeFree(begin);
    ocodeFree(inst);
}

TEST(PrintOcodeTest, LongInstructionTextIsPrintedWhole) {
    test_symbol long_name("a_rather_long_variable_name");
    ocode *inst = objInst(i18_opWF(ADDWF, &long_name.sym, 12, 1), 1, s_file);
    int result = 0;
    EXPECT_EQ(PrintOne(inst, 1, &result), "(   1): addwf a_rather_long_variable_name + 12, 1, 1\n");
    ocodeFree(inst);
}

TEST(PrintOcodeTest, UnknownTargetKindPrintsPlaceholder) {
    test_symbol reg("r");
    ocode *branch = objBCLiteral(1, 5, s_file);
    branch->data.branch.type = 9;
    int result = 0;
    EXPECT_EQ(PrintOne(branch, 1, &result), "(   5): OC_BC xxxx\n");
    EXPECT_EQ(result, 1);
    ocode *test = objBTFBSLiteral(&reg.sym, 0, 0, 1, 1, 5, s_file);
    test->data.branch.type = 9;
    EXPECT_EQ(PrintOne(test, 1, &result), "(   5): OC_BTFBS xxxx\n");
    ocodeFree(branch);
    ocodeFree(test);
}

TEST(PrintOcodeTest, UnknownKindPrintsNothing) {
    ocode *element = objNop();
    element->type = 19;
    int result = -1;
    EXPECT_EQ(PrintOne(element, 1, &result), "");
    EXPECT_EQ(result, 0);
    ocodeFree(element);
}

TEST(PrintOcodeDeathTest, MarkersAreInternalErrors) {
    ocode *push = objPushTemps(1, s_file);
    ocode *pop = objPopTemps(1, s_file);
    ocode *function = ocodeFunction(nullptr, 1, s_file);
    EXPECT_DEATH(printOcode(push, 1), "Internal compiler error");
    EXPECT_DEATH(printOcode(pop, 1), "Internal compiler error");
    EXPECT_DEATH(printOcode(function, 1), "Internal compiler error");
    ocode *test = objBTFBSLiteral_idx(0, 0, 1, 1, s_file);
    test->data.branch.data.src_type = 2;
    EXPECT_DEATH(printOcode(test, 1), "Internal compiler error");
    ocodeFree(push);
    ocodeFree(pop);
    ocodeFree(function);
    ocodeFree(test);
}

}  // namespace
