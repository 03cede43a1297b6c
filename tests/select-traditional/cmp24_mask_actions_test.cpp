// korvash-traditional's actions for the 24-bit comparisons of a value in the
// math library's registers, the zero tests of the A registers, the one-byte
// tests of a masked 16-bit frame value and the branches on a bit of a frame
// byte, run on prepared attribute entries: the order of the kids' code, the
// frame reached through FSR2, the bank selects of a banked operand.
#include <gtest/gtest.h>

#include <string>

#include "codegen/gen18.h"
#include "codegen/i18inst.h"
#include "tests/select/action_fixture.h"

namespace {

// Kid 1's code is MOVLW 1, kid 2's MOVLW 2: where each stands shows the order.
const char *const kKidsSwapped = "movlw 2; movlw 1; ";

class Cmp24MaskActions : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        node_.data.jmp.label = &exit_.sym;
        // The mask constant on either side of the I_cop16 kid.
        left_.right = &mask_;
        left_.left = &mask_;
    }
    void mark_kids() {
        leaf(1).ilist = objInst(i18_MOVLW(1), AT);
        leaf(2).ilist = objInst(i18_MOVLW(2), AT);
    }

    pcodell_t mask_{};
    test_symbol banked_{"v"}, access_{"n", NEAR_RANGE}, exit_{"exit"};
    symbol *v = &banked_.sym, *n = &access_.sym;
};

// The frame byte at k through PLUSW2, the MOVLW of k right before the test;
// the byte at offset 0 through INDF2. Set: BTFBS, clear: BTFBC.
TEST_F(Cmp24MaskActions, BranchesOnAFrameBit) {
    const struct {
        int rule;
        int32_t k;
        const char *code;
    } cases[] = {
        {3973, 5, "movlw 5; OC_BTFBS PLUSW2+0, 3, 0 --> exit"},
        {3974, 5, "movlw 5; OC_BTFBC PLUSW2+0, 3, 0 --> exit"},
        {3974, 0x104, "movlw 4; OC_BTFBC PLUSW2+0, 3, 0 --> exit"},
        {3975, 0, "OC_BTFBS INDF2+0, 3, 0 --> exit"},
        {3976, 0, "OC_BTFBC INDF2+0, 3, 0 --> exit"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        leaf(1).loc_offset = c.k;
        leaf(1).bit_offset = 3;
        EXPECT_EQ(run(c.rule), std::string("movlw 1; ") + c.code) << "rule " << c.rule;
    }
}

// The byte that the mask covers, ANDed with the mask's byte: the first rule
// of a pair takes byte 0, the second byte 1; the constant stands on either
// side. Byte 1 of the frame base is index 1 through PLUSW2.
TEST_F(Cmp24MaskActions, MaskedFrameWordTestsOneByte) {
    const struct {
        int rule;
        int32_t k;
        int mask;
        const char *code;
    } cases[] = {
        {1783, 0, 0x0080, "movf INDF2, 0, 0; andlw 128"},
        {1784, 0, 0x8000, "movlw 1; movf PLUSW2, 0, 0; andlw 128"},
        {1785, 4, 0x0080, "movlw 4; movf PLUSW2, 0, 0; andlw 128"},
        {1786, 4, 0x8000, "movlw 5; movf PLUSW2, 0, 0; andlw 128"},
        {1795, 0, 0x0001, "movf INDF2, 0, 0; andlw 1"},
        {1796, 0, 0x0100, "movlw 1; movf PLUSW2, 0, 0; andlw 1"},
        {1797, 4, 0x00FF, "movlw 4; movf PLUSW2, 0, 0; andlw 255"},
        {1798, 4, 0xFF00, "movlw 5; movf PLUSW2, 0, 0; andlw 255"},
        // A mask of 0 takes the first rule: ANDLW 0, never true.
        {1785, 4, 0x0000, "movlw 4; movf PLUSW2, 0, 0; andlw 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        leaf(1).loc_offset = c.k;
        mask_.data.expr.cnst.value.value.int16 = static_cast<int16_t>(c.mask);
        EXPECT_EQ(run(c.rule), std::string("movlw 1; ") + c.code) << "rule " << c.rule;
    }
}

// The value in the library registers (kid 1, AARGB2) is produced last. An
// unsigned order has no sign test; a banked operand gets its bank select
// before each of its accesses, the sign test reading a+2 in the access bank.
TEST_F(Cmp24MaskActions, OrderAndEqualityOfALibraryValue) {
    const struct {
        int rule;
        bool banked;
        const char *code;
    } cases[] = {
        {1815, false,
         "movf n, 0, 0; subwf AARGB2, 0, 0; movf n + 1, 0, 0; subwfb AARGB2 + 1, 0, 0; "
         "movf n + 2, 0, 0; subwfb AARGB2 + 2, 0, 0; OC_LABEL: L"},
        {1844, true,
         "movf AARGB2 + 2, 0, 0; movlb high( v ); xorwf v + 2, 0, 1; OC_BTFBC WREG+0, 7, 0 --> 3; "
         "rlcf v + 2, 0, 1; OC_BRANCH L; movlb high( v ); movf v, 0, 1; subwf AARGB2, 0, 0; "
         "movlb high( v ); movf v + 1, 0, 1; subwfb AARGB2 + 1, 0, 0; movlb high( v ); movf v + 2, 0, 1; "
         "subwfb AARGB2 + 2, 0, 0; OC_LABEL: L"},
        {1888, true,
         "movlb high( v ); movf v + 2, 0, 1; xorwf AARGB2 + 2, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; "
         "rlcf AARGB2 + 2, 0, 0; OC_BRANCH L; movf AARGB2, 0, 0; movlb high( v ); subwf v, 0, 1; "
         "movf AARGB2 + 1, 0, 0; movlb high( v ); subwfb v + 1, 0, 1; movf AARGB2 + 2, 0, 0; "
         "movlb high( v ); subwfb v + 2, 0, 1; OC_LABEL: L"},
        {1903, false,
         "movf AARGB2, 0, 0; xorwf n, 0, 0; OC_BNZ L; movf AARGB2 + 1, 0, 0; xorwf n + 1, 0, 0; "
         "OC_BNZ L; movf AARGB2 + 2, 0, 0; xorwf n + 2, 0, 0; OC_BNZ L; OC_LABEL: L"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        leaf(1).loc_sym = AARGB2sym;
        leaf(2).loc_sym = c.banked ? v : n;
        EXPECT_EQ(run(c.rule), std::string(kKidsSwapped) + c.code) << "rule " << c.rule;
    }
}

TEST_F(Cmp24MaskActions, ZeroTestsOfTheARegisters) {
    mark_kids();
    EXPECT_EQ(run(1927), "movlw 1; movf AARGB2, 0, 0; iorwf AARGB2 + 1, 0, 0; iorwf AARGB2 + 2, 0, 0");
    mark_kids();
    EXPECT_EQ(run(2054), "movlw 1; movf AARGB3, 0, 0; iorwf AARGB3 + 1, 0, 0; iorwf AARGB3 + 2, 0, 0; "
                         "iorwf AARGB3 + 3, 0, 0");
}


}  // namespace
