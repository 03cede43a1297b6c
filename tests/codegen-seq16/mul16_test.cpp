// 16-bit multiplication of two values and by a constant.
#include "tests/common/codegen_listing.h"

namespace {

// Checks the listings of 16-bit multiplication built from the 8 by 8 bit MULWF, which leaves its
// product in PRODL and PRODL + 1. The first test multiplies two values, the second covers
// constants that need no MULWF, and the third covers constants split into byte products. The
// result is kept modulo 0x10000, so the product of the two high bytes is never formed. Much of the
// expected order exists to keep a byte from being overwritten while it is still needed.
struct Case {
    ocode *list;
    const char *expect;
};

class Mul16Test : public SequenceTest {};

TEST_F(Mul16Test, ProductOfTwoValues) {
    // The low bytes give a full 16-bit product, and of the two cross products only the low byte
    // counts, added to the high byte. 0x0102 * 0x0304 starts with 2 * 4 = 8, then adds 1 * 4 and 2
    // * 3 to the high byte: 0x0A08. When the destination is also an operand, the cross products
    // come first, because its low byte is needed until the last MULWF. A PRODL destination would
    // be overwritten by each MULWF, so the result is gathered at FSR1, which ends where it began.
    const Case cases[] = {
        // Three distinct operands: bank selects of the destination and A.
        {o18Mul16(d, 0, 1, v, 0, w, 0, AT),
         "movff w; word2 WREG; mulwf v, 1; movff PRODL; word2 d; movff PRODL + 1; word2 d + 1; "
         "mulwf v + 1, 1; movf PRODL, 0, 0; movlb high( d + 1 ); addwf d + 1, 1, 1; "
         "movff w + 1; word2 WREG; movlb high( v ); mulwf v, 1; movf PRODL, 0, 0; "
         "movlb high( d + 1 ); addwf d + 1, 1, 1"},
        {o18Mul16(d, 0, 0, v, 2, w, 0, AT),
         "movff w; word2 WREG; mulwf v + 2, 1; movff PRODL; word2 d; movff PRODL + 1; word2 d + 1; "
         "mulwf v + 3, 1; movf PRODL, 0, 0; addwf d + 1, 1, 1; "
         "movff w + 1; word2 WREG; mulwf v + 2, 1; movf PRODL, 0, 0; addwf d + 1, 1, 1"},
        // The destination is A: no bank select at all.
        {o18Mul16(v, 0, 1, v, 0, w, 0, AT),
         "movff w; word2 WREG; mulwf v + 1, 1; movff PRODL; word2 v + 1; movff w + 1; word2 WREG; "
         "mulwf v, 1; movf PRODL, 0, 0; addwf v + 1, 1, 1; movff w; word2 WREG; mulwf v, 1; "
         "movff PRODL; word2 v; movf PRODL + 1, 0, 0; addwf v + 1, 1, 1"},
        // The destination is B.
        {o18Mul16(w, 0, 1, v, 0, w, 0, AT),
         "movff w + 1; word2 WREG; mulwf v, 1; movff PRODL; word2 w + 1; movff w; word2 WREG; "
         "mulwf v + 1, 1; movf PRODL, 0, 0; movlb high( w + 1 ); addwf w + 1, 1, 1; movff w; word2 WREG; "
         "movlb high( v ); mulwf v, 1; movff PRODL; word2 w; movf PRODL + 1, 0, 0; "
         "movlb high( w + 1 ); addwf w + 1, 1, 1"},
        // Into PRODL: the product waits in the two bytes at FSR1.
        {o18Mul16(PRODLsym, 0, 0, v, 0, w, 0, AT),
         "movff w; word2 WREG; mulwf v, 1; movff PRODL; word2 POSTINC1; movff PRODL + 1; word2 INDF1; "
         "mulwf v + 1, 1; movf PRODL, 0, 0; addwf INDF1, 1, 0; movff w + 1; word2 WREG; mulwf v, 1; "
         "movf PRODL, 0, 0; addwf INDF1, 1, 0; movff POSTDEC1; word2 PRODL + 1; movff INDF1; word2 PRODL"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Mul16Test, ByConstantSpecialValues) {
    // A power of two becomes shifts: 8 is 2 to the 3rd, so three. Each clears the carry first so
    // that a 0 enters bit 0, and the second RLCF takes in the bit that left the low byte. 0xFFF8
    // is -8 modulo 0x10000: negate, then three shifts. For 0x100 the low byte must be copied up
    // before it is cleared.
    const Case cases[] = {
        {o18MUL16A_Iconst(v, 0, 0, 0, AT), "clrf v, 1; clrf v + 1, 1"},
        {o18MUL16A_Iconst(v, 0, 1, 0x10000, AT), "movlb high( v ); clrf v, 1; clrf v + 1, 1"},
        {o18MUL16A_Iconst(v, 0, 0, 1, AT), ""},  // a shift by 0
        {o18MUL16A_Iconst(v, 0, 0, 8, AT),
         "bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1; bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1; "
         "bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1"},
        {o18MUL16A_Iconst(n, 0, 0, 0x100, AT), "movff n; word2 n + 1; clrf n, 0"},
        {o18MUL16A_Iconst(v, 0, 0, 0xFFF8, AT),
         "negf v, 1; comf v + 1, 1, 1; movlw 0; addwfc v + 1, 1, 1; "
         "bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1; bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1; "
         "bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1"},
        {o18MUL16A_Iconst(v, 0, 0, 0xFFFF, AT), "negf v, 1; comf v + 1, 1, 1; movlw 0; addwfc v + 1, 1, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Mul16Test, ByConstantPartialProducts) {
    // The high byte becomes high * low constant byte + low * high constant byte, plus the upper
    // half of the low product; the low byte is replaced last. With 0x0A03 and a value of 0x0102
    // that is 3 * 1 + 10 * 2 = 23, then 3 * 2 = 6, so 0x1706. A constant byte of 0 drops its
    // product, and a high byte of 1 needs an addition but no MULWF. Through FSR0, PREINC0 reaches
    // the high byte first. A program memory value that needs the full scheme is copied to FSR0L
    // and FSR0L + 1, which replaces what FSR0 held.
    const Case cases[] = {
        {o18MUL16A_Iconst(v, 0, 0, 0x0300, AT), "movlw 3; mulwf v, 1; movff PRODL; word2 v + 1; clrf v, 1"},
        {o18MUL16A_Iconst(v, 0, 1, 0x0101, AT), "movlb high( v ); movf v, 0, 1; addwf v + 1, 1, 1"},
        {o18MUL16A_Iconst(v, 0, 0, 0x0501, AT), "movlw 5; mulwf v, 1; movf PRODL, 0, 0; addwf v + 1, 1, 1"},
        {o18MUL16A_Iconst(v, 0, 0, 3, AT),
         "movlw 3; mulwf v + 1, 1; movff PRODL; word2 v + 1; movlw 3; mulwf v, 1; movff PRODL; word2 v; "
         "movf PRODL + 1, 0, 0; addwf v + 1, 1, 1"},
        {o18MUL16A_Iconst(v, 0, 0, 0x0105, AT),
         "movlw 5; mulwf v + 1, 1; movff PRODL; word2 v + 1; movf v, 0, 1; addwf v + 1, 1, 1; "
         "movlw 5; mulwf v, 1; movff PRODL; word2 v; movf PRODL + 1, 0, 0; addwf v + 1, 1, 1"},
        {o18MUL16A_Iconst(v, 2, 1, 0x0A03, AT),
         "movlb high( v + 2 ); movlw 3; mulwf v + 3, 1; movff PRODL; word2 v + 3; movlw 10; mulwf v + 2, 1; "
         "movf PRODL, 0, 0; addwf v + 3, 1, 1; movlw 3; mulwf v + 2, 1; movff PRODL; word2 v + 2; "
         "movf PRODL + 1, 0, 0; addwf v + 3, 1, 1"},
        {o18MUL16A_Iconst(INDF0sym, 0, 0, 0x0300, AT),
         "movlw 3; mulwf POSTINC0, 0; movff PRODL; word2 POSTDEC0; clrf INDF0, 0"},
        {o18MUL16A_Iconst(INDF0sym, 0, 0, 0x0101, AT), "movf POSTINC0, 0, 0; addwf POSTDEC0, 1, 0"},
        {o18MUL16A_Iconst(INDF0sym, 0, 0, 0x0203, AT),
         "movlw 3; mulwf PREINC0, 0; movff PRODL; word2 POSTDEC0; movlw 2; mulwf POSTINC0, 0; "
         "movf PRODL, 0, 0; addwf POSTDEC0, 1, 0; movlw 3; mulwf INDF0, 0; movff PRODL; word2 POSTINC0; "
         "movf PRODL + 1, 0, 0; addwf POSTDEC0, 1, 0"},
        {o18MUL16A_Iconst(TBL, 0, 0, 0x0300, AT),
         "tblrdpostinc; movlw 3; mulwf TABLAT, 0; movff PRODL; word2 TABLAT; tblwtpostdec; clrf TABLAT, 0; "
         "tblwt"},
        {o18MUL16A_Iconst(TBL, 0, 0, 0x0101, AT),
         "tblrdpostinc; movf TABLAT, 0, 0; tblrd; addwf TABLAT, 1, 0; tblwtpostdec"},
        {o18MUL16A_Iconst(TBL, 0, 0, 0x0601, AT),
         "tblrdpostinc; movlw 6; mulwf TABLAT, 0; movf PRODL, 0, 0; tblrd; addwf TABLAT, 1, 0; tblwtpostdec"},
        // Through FSR0L:FSR0H and back.
        {o18MUL16A_Iconst(TBL, 0, 0, 0x0005, AT),
         "tblrdpostinc; movff TABLAT; word2 FSR0L; tblrdpostdec; movff TABLAT; word2 FSR0L + 1; "
         "movlw 5; mulwf FSR0L + 1, 0; movff PRODL; word2 FSR0L + 1; movlw 5; mulwf FSR0L, 0; "
         "movff PRODL; word2 FSR0L; movf PRODL + 1, 0, 0; addwf FSR0L + 1, 1, 0; "
         "movff FSR0L; word2 TABLAT; tblwtpostinc; movff FSR0L + 1; word2 TABLAT; tblwtpostdec"},
        {o18MUL16A_Iconst(PRODLsym, 0, 0, 3, AT),
         "movff PRODL; word2 FSR0L; movff PRODL + 1; word2 FSR0L + 1; "
         "movlw 3; mulwf FSR0L + 1, 0; movff PRODL; word2 FSR0L + 1; movlw 3; mulwf FSR0L, 0; "
         "movff PRODL; word2 FSR0L; movf PRODL + 1, 0, 0; addwf FSR0L + 1, 1, 0; "
         "movff FSR0L; word2 PRODL; movff FSR0L + 1; word2 PRODL + 1"},
        // 0x0101 needs no MULWF: PRODL is worked on in place.
        {o18MUL16A_Iconst(PRODLsym, 0, 0, 0x0101, AT), "movf PRODL, 0, 0; addwf PRODL + 1, 1, 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

}  // namespace
