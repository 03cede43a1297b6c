// korvash-traditional's actions for the 24-bit comparisons and compound
// assignments whose right operand is a value in the math library's
// registers, and for member addresses formed through FSR0, run on prepared
// attribute entries: the library value's code comes last, the constant
// forms keep the access bank, and a member address already in FSR0 is not
// copied.
#include <gtest/gtest.h>

#include <string>

#include "codegen/gen18.h"
#include "codegen/i18inst.h"
#include "tests/select/action_fixture.h"

namespace {

class LibraryOperandActions : public ActionTest {
protected:
    // Kid 1's code is MOVLW 1, kid 2's MOVLW 2: where each stands shows the order.
    void mark_kids() {
        leaf(1).ilist = objInst(i18_MOVLW(1), AT);
        leaf(2).ilist = objInst(i18_MOVLW(2), AT);
    }

    test_symbol banked_{"v"}, access_{"n", NEAR_RANGE};
    symbol *v = &banked_.sym, *n = &access_.sym;
};

// The library value (kid 2, AARGB2) is produced after the other operand, so
// that nothing runs between its code and the comparison. A banked first
// operand gets its bank select before each of its accesses.
TEST_F(LibraryOperandActions, ComparisonsTakeTheLibraryValueLast) {
    const struct {
        int rule;
        bool banked;
        const char *code;
    } cases[] = {
        {1816, false,
         "movlw 1; movlw 2; movf AARGB2, 0, 0; subwf n, 0, 0; movf AARGB2 + 1, 0, 0; subwfb n + 1, 0, 0; "
         "movf AARGB2 + 2, 0, 0; subwfb n + 2, 0, 0; OC_LABEL: L"},
        {1843, true,
         "movlw 1; movlw 2; movlb high( v ); movf v + 2, 0, 1; xorwf AARGB2 + 2, 0, 0; "
         "OC_BTFBC WREG+0, 7, 0 --> 3; rlcf AARGB2 + 2, 0, 0; OC_BRANCH L; movf AARGB2, 0, 0; "
         "movlb high( v ); subwf v, 0, 1; movf AARGB2 + 1, 0, 0; movlb high( v ); subwfb v + 1, 0, 1; "
         "movf AARGB2 + 2, 0, 0; movlb high( v ); subwfb v + 2, 0, 1; OC_LABEL: L"},
        {1861, true,
         "movlw 1; movlw 2; movlb high( v ); movf v, 0, 1; subwf AARGB2, 0, 0; movlb high( v ); "
         "movf v + 1, 0, 1; subwfb AARGB2 + 1, 0, 0; movlb high( v ); movf v + 2, 0, 1; "
         "subwfb AARGB2 + 2, 0, 0; OC_LABEL: L"},
        {1905, true,
         "movlw 1; movlw 2; movlb high( v ); movf v, 0, 1; xorwf AARGB2, 0, 0; OC_BNZ L; movlb high( v ); "
         "movf v + 1, 0, 1; xorwf AARGB2 + 1, 0, 0; OC_BNZ L; movlb high( v ); movf v + 2, 0, 1; "
         "xorwf AARGB2 + 2, 0, 0; OC_BNZ L; OC_LABEL: L"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        leaf(1).loc_sym = c.banked ? v : n;
        leaf(2).loc_sym = AARGB2sym;
        EXPECT_EQ(run(c.rule), c.code) << "rule " << c.rule;
    }
}

// Against a constant the library value is read in place with no bank select;
// a signed order presets the carry from the constant's sign and skips the
// subtraction when the signs differ.
TEST_F(LibraryOperandActions, ConstantComparisonsReadTheRegistersInPlace) {
    const struct {
        int rule;
        int constant_leaf;
        const char *code;
    } cases[] = {
        {1827, 2,
         "movlw 2; movlw 1; movlw 86; subwf REMB2, 0, 0; movlw 52; subwfb REMB2 + 1, 0, 0; movlw 146; "
         "subwfb REMB2 + 2, 0, 0"},
        {1847, 2,
         "movlw 2; movlw 1; bsf STATUS, 0, 0; movf REMB2 + 2, 0, 0; xorlw 146; OC_BN 7; movlw 86; "
         "subwf REMB2, 0, 0; movlw 52; subwfb REMB2 + 1, 0, 0; movlw 146; subwfb REMB2 + 2, 0, 0"},
        {1891, 1,
         "movlw 1; movlw 2; bsf STATUS, 0, 0; movf REMB2 + 2, 0, 0; xorlw 146; OC_BN 7; movlw 86; "
         "subwf REMB2, 0, 0; movlw 52; subwfb REMB2 + 1, 0, 0; movlw 146; subwfb REMB2 + 2, 0, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        int value_leaf = 3 - c.constant_leaf;
        leaf(value_leaf).loc_sym = REMB2sym;
        leaf(c.constant_leaf).icnst_value = 0x923456;
        EXPECT_EQ(run(c.rule), c.code) << "rule " << c.rule;
    }
}

// The destination's own bytes are the result; the library value is added or
// subtracted byte by byte with the carry.
TEST_F(LibraryOperandActions, CompoundAssignmentLeavesTheDestination) {
    mark_kids();
    node_.data.expr.cop = B_ADD;
    leaf(1).loc_sym = n;
    leaf(1).loc_offset = 4;
    leaf(2).loc_sym = AARGB5sym;
    std::string add = run(2713);
    EXPECT_EQ(self().loc_sym, n);
    EXPECT_EQ(self().loc_offset, 4);
    EXPECT_EQ(add.rfind("movlw 1; movlw 2; ", 0), 0u) << add;
    EXPECT_NE(add.find("addwfc n + 6"), std::string::npos) << add;
    SetUp();
    mark_kids();
    leaf(1).loc_sym = n;
    leaf(2).loc_sym = AARGB5sym;
    std::string sub = run(2745);
    EXPECT_NE(sub.find("subwfb n + 2"), std::string::npos) << sub;
}

// A member address through FSR0: the pointer is stepped by the member offset
// and copied into the destination, unless the destination is FSR0 itself.
TEST_F(LibraryOperandActions, MemberAddressThroughFsr0) {
    test_symbol dest{"p"};
    node_.data.expr.member.offset = 3;
    self().loc_sym = &dest.sym;
    EXPECT_EQ(run(3533), "movlw 3; addwf FSR0L, 1, 0; movlw 0; addwfc FSR0L + 1, 1, 0; "
                         "movff FSR0L; word2 p; movff FSR0H; word2 p + 1");
    SetUp();
    node_.data.expr.member.offset = 0;
    self().loc_sym = FSR0Lsym;
    EXPECT_EQ(run(3535), "");
}

}  // namespace
