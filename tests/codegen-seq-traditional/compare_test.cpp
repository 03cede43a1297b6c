// Equality and ordered comparisons of 3- and 4-byte values without the
// frame forms: the outcome is in Z (equality) or C (ordered) at the label
// that ends the list.
#include "codegen/gen18-24.h"
#include "tests/common/codegen_listing.h"

namespace {

class TraditionalCompareTest : public SequenceTest {
protected:
    test_symbol m_{"m", NEAR_RANGE};
    symbol *m = &m_.sym;
};

struct Case {
    ocode *list;
    const char *expect;
};

TEST_F(TraditionalCompareTest, TwoOperandsOrdered) {
    const Case cases[] = {
        // Equal signs skip to the subtraction; different signs leave
        // C = the sign of b and leave at the branch.
        {o18CompareLong(1, 3, n, 0, 0, m, 0, 0, AT),
         "movf n + 2, 0, 0; xorwf m + 2, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; rlcf m + 2, 0, 0; "
         "OC_BRANCH L; movf m, 0, 0; subwf n, 0, 0; movf m + 1, 0, 0; subwfb n + 1, 0, 0; "
         "movf m + 2, 0, 0; subwfb n + 2, 0, 0; OC_LABEL: L"},
        // b's top byte through FSR0 is read twice, so it waits in PRODL.
        {o18CompareLong(1, 4, v, 0, 1, INDF0sym, 0, 0, AT),
         "movlw 3; movff PLUSW0; word2 PRODL; movlb high( v ); movf v + 3, 0, 1; "
         "xorwf PRODL, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; rlcf PRODL, 0, 0; OC_BRANCH L; "
         "movf POSTINC0, 0, 0; movlb high( v ); subwf v, 0, 1; movf POSTINC0, 0, 0; "
         "movlb high( v ); subwfb v + 1, 0, 1; movf POSTINC0, 0, 0; movlb high( v ); "
         "subwfb v + 2, 0, 1; movf POSTINC0, 0, 0; movlb high( v ); subwfb v + 3, 0, 1; "
         "OC_LABEL: L"},
        {o18CompareLong(1, 3, INDF0sym, 0, 0, w, 0, 1, AT),
         "movlw 2; movf PLUSW0, 0, 0; movlb high( w ); xorwf w + 2, 0, 1; "
         "OC_BTFBC WREG+0, 7, 0 --> 3; rlcf w + 2, 0, 1; OC_BRANCH L; movlb high( w ); "
         "movf w, 0, 1; subwf POSTINC0, 0, 0; movlb high( w ); movf w + 1, 0, 1; "
         "subwfb POSTINC0, 0, 0; movlb high( w ); movf w + 2, 0, 1; subwfb POSTINC0, 0, 0; "
         "OC_LABEL: L"},
        // Unsigned: no sign test; a bank select before every banked access.
        {o18CompareLong(0, 3, v, 0, 1, w, 0, 1, AT),
         "movlb high( w ); movf w, 0, 1; movlb high( v ); subwf v, 0, 1; movlb high( w ); "
         "movf w + 1, 0, 1; movlb high( v ); subwfb v + 1, 0, 1; movlb high( w ); "
         "movf w + 2, 0, 1; movlb high( v ); subwfb v + 2, 0, 1; OC_LABEL: L"},
        {o18CompareLong(0, 3, n, 0, 0, TBL, 0, 0, AT),
         "tblrdpostinc; movf TABLAT, 0, 0; subwf n, 0, 0; tblrdpostinc; movf TABLAT, 0, 0; "
         "subwfb n + 1, 0, 0; tblrdpostinc; movf TABLAT, 0, 0; subwfb n + 2, 0, 0; "
         "OC_LABEL: L"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(TraditionalCompareTest, ConstantOrdered) {
    const Case cases[] = {
        // Unsigned: neither the carry preset nor the sign test.
        {o18CompareLong_Iconst1(0, v, 0, 1, 0x01020304, AT),
         "movlw 4; movlb high( v ); subwf v, 0, 1; movlw 3; subwfb v + 1, 0, 1; movlw 2; "
         "subwfb v + 2, 0, 1; movlw 1; subwfb v + 3, 0, 1; OC_LABEL: L"},
        // Signed: C starts as the constant's sign, the answer when the signs
        // differ.
        {o18CompareLong_Iconst1(1, n, 0, 0, -2, AT),
         "bsf STATUS, 0, 0; movf n + 3, 0, 0; xorlw 255; OC_BN L; movlw 254; subwf n, 0, 0; "
         "movlw 255; subwfb n + 1, 0, 0; movlw 255; subwfb n + 2, 0, 0; movlw 255; "
         "subwfb n + 3, 0, 0; OC_LABEL: L"},
        {o18CompareLong_Iconst1(1, INDF0sym, 0, 0, 5, AT),
         "bcf STATUS, 0, 0; movlw 3; movf PLUSW0, 0, 0; xorlw 0; OC_BN L; movlw 5; "
         "subwf POSTINC0, 0, 0; movlw 0; subwfb POSTINC0, 0, 0; movlw 0; subwfb POSTINC0, 0, 0; "
         "movlw 0; subwfb POSTINC0, 0, 0; OC_LABEL: L"},
        {o18CompareLong_Iconst2(1, INDF0sym, 0, 0, 5, AT),
         "movlw 3; movff PLUSW0; word2 PRODL; rlcf PRODL, 0, 0; movlw 0; xorwf PRODL, 0, 0; "
         "OC_BN L; bsf STATUS, 0, 0; movlw 5; subfwb POSTINC0, 0, 0; movlw 0; "
         "subfwb POSTINC0, 0, 0; movlw 0; subfwb POSTINC0, 0, 0; movlw 0; "
         "subfwb POSTINC0, 0, 0; OC_LABEL: L"},
        {o18CompareLong_Iconst2(1, v, 0, 1, 0x7F000000, AT),
         "movlb high( v ); rlcf v + 3, 0, 1; movlw 127; xorwf v + 3, 0, 1; OC_BN L; "
         "bsf STATUS, 0, 0; movlw 0; subfwb v, 0, 1; movlw 0; subfwb v + 1, 0, 1; movlw 0; "
         "subfwb v + 2, 0, 1; movlw 127; subfwb v + 3, 0, 1; OC_LABEL: L"},
        {o18CompareLong_Iconst2(0, TBL, 0, 0, 1, AT),
         "bsf STATUS, 0, 0; movlw 1; tblrdpostinc; subfwb TABLAT, 0, 0; movlw 0; tblrdpostinc; "
         "subfwb TABLAT, 0, 0; movlw 0; tblrdpostinc; subfwb TABLAT, 0, 0; movlw 0; "
         "tblrdpostinc; subfwb TABLAT, 0, 0; OC_LABEL: L"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(TraditionalCompareTest, Equality) {
    const Case cases[] = {
        // A branch after every byte, the last one too; a bank select before
        // every banked access.
        {o18Equal(2, v, 0, 1, n, 0, 0, AT),
         "movlb high( v ); movf v, 0, 1; xorwf n, 0, 0; OC_BNZ L; movlb high( v ); "
         "movf v + 1, 0, 1; xorwf n + 1, 0, 0; OC_BNZ L; OC_LABEL: L"},
        {o18Equal(3, INDF0sym, 0, 0, TBL, 0, 0, AT),
         "movf POSTINC0, 0, 0; tblrdpostinc; xorwf TABLAT, 0, 0; OC_BNZ L; "
         "movf POSTINC0, 0, 0; tblrdpostinc; xorwf TABLAT, 0, 0; OC_BNZ L; "
         "movf POSTINC0, 0, 0; tblrdpostinc; xorwf TABLAT, 0, 0; OC_BNZ L; OC_LABEL: L"},
        // A zero byte of an integer is tested by MOVF alone; one bank select.
        {o18Equal_Gconst(3, v, 0, 1, INT_CONST, 0x020001, 0, AT),
         "movlw 1; movlb high( v ); xorwf v, 0, 1; OC_BNZ L; movf v + 1, 0, 1; OC_BNZ L; "
         "movlw 2; xorwf v + 2, 0, 1; OC_LABEL: L"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(TraditionalCompareTest, SignedProgramMemoryOperandIsAnInternalError) {
    EXPECT_DEATH(o18CompareLong(1, 3, n, 0, 0, TBL, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18CompareLong_Iconst1(1, TBL, 0, 0, 1, AT), "Internal compiler error");
    EXPECT_DEATH(o18CompareLong_Iconst2(1, TBL, 0, 0, 1, AT), "Internal compiler error");
}

}  // namespace
