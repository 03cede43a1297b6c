// 16-bit shifts in place by a variable count and by a constant.
#include "tests/common/codegen_listing.h"

namespace {

// Compares the instruction lists returned by the 16-bit shift builders, written out as text, with
// expected listings. Each test fills a table of such pairs and then walks it, so a new case is a
// new row. Nothing is executed here: a different choice or order of instructions fails a row even
// if it computes the same value. Branch operands count words from the branch itself, with word2 as
// the second word of movff, so in the first row OC_BNC 5 lands on addlw 8 and OC_BRANCH -5 on
// addlw 248.
struct Case {
    ocode *list;
    // The last operand of a file-register instruction is compared too: 1 goes through the selected
    // bank, 0 through the access bank.
    const char *expect;
};

class Shift16Test : public SequenceTest {};

// Adding 248 takes 8 off the count modulo 256 and sets the carry if the count was 8 or more. A
// count of 11 becomes 3 with carry, so the low byte moves up; the next pass gives 251 without
// carry, addlw 8 restores 3, and three rotations follow. A count of 8 comes back as 0, and OC_BZ
// skips the rotations. The count is not masked, so 16 moves the byte twice and leaves 0.
TEST_F(Shift16Test, LeftByVariableCount) {
    // The FSR0 row keeps the count in INDF1 because W carries the moved byte and later the offset
    // for PLUSW0; its OC_BRANCH -6 returns to movlw 8 since W was overwritten. The carry must
    // survive from the low rotation to the high one, which movlw and the table accesses allow.
    // decf changes the carry, so bcf STATUS, 0 stays inside the loop.
    const Case cases[] = {
        {o18SHL16A(v, 0, 0, WREGsym, 0, 0, 0, AT),
         "addlw 248; OC_BNC 5; movff v; word2 v + 1; clrf v, 1; OC_BRANCH -5; addlw 8; OC_BZ 6; "
         "bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1; decf WREG, 1, 0; OC_BNZ -4"},
        // The bank select stands once before the loop.
        {o18SHL16A(v, 2, 1, WREGsym, 0, 0, 0, AT),
         "movlb high( v + 2 ); addlw 248; OC_BNC 5; movff v + 2; word2 v + 3; clrf v + 2, 1; "
         "OC_BRANCH -5; addlw 8; OC_BZ 6; bcf STATUS, 0, 0; rlcf v + 2, 1, 1; rlcf v + 3, 1, 1; "
         "decf WREG, 1, 0; OC_BNZ -4"},
        // A count in memory is loaded first (with its own bank select).
        {o18SHL16A(n, 0, 0, w, 1, 1, 0, AT),
         "movlb high( w + 1 ); movf w + 1, 0, 1; addlw 248; OC_BNC 5; movff n; word2 n + 1; "
         "clrf n, 0; OC_BRANCH -5; addlw 8; OC_BZ 6; bcf STATUS, 0, 0; rlcf n, 1, 0; "
         "rlcf n + 1, 1, 0; decf WREG, 1, 0; OC_BNZ -4"},
        // Through FSR0 the count in INDF1: the byte moved while it is 8 or more.
        {o18SHL16A(INDF0sym, 0, 0, n, 0, 0, 0, AT),
         "movf n, 0, 0; movf WREG, 0, 0; OC_BZ 18; movwf INDF1, 0; movlw 8; subwf INDF1, 1, 0; "
         "OC_BNC 5; movf INDF0, 0, 0; clrf POSTINC0, 0; movwf POSTDEC0, 0; OC_BRANCH -6; movlw 8; "
         "addwf INDF1, 1, 0; OC_BZ 7; bcf STATUS, 0, 0; rlcf INDF0, 1, 0; movlw 1; rlcf PLUSW0, 1, 0; "
         "decf INDF1, 1, 0; OC_BNZ -5"},
        // In program memory the byte moves through TABLAT as in RAM.
        {o18SHL16A(TBL, 0, 0, WREGsym, 0, 0, 0, AT),
         "addlw 248; OC_BNC 6; tblrdpostinc; tblwtpostdec; clrf TABLAT, 0; tblwt; OC_BRANCH -6; "
         "addlw 8; OC_BZ 10; bcf STATUS, 0, 0; tblrd; rlcf TABLAT, 1, 0; tblwtpostinc; tblrd; "
         "rlcf TABLAT, 1, 0; tblwtpostdec; decf WREG, 1, 0; OC_BNZ -8"},
        // A count known not to be 0: the same loop, which tests the count itself.
        {o18SHL16A(v, 0, 0, WREGsym, 0, 0, 1, AT),
         "addlw 248; OC_BNC 5; movff v; word2 v + 1; clrf v, 1; OC_BRANCH -5; addlw 8; OC_BZ 6; "
         "bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1; decf WREG, 1, 0; OC_BNZ -4"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// From 8 on, only the low byte can still matter, so it alone is moved and rotated. For 9, 0x1234
// first becomes 0x3400, and one rotation of the high byte gives 0x6800. From 16 on both bytes are
// just cleared.
TEST_F(Shift16Test, LeftByConstant) {
    // For 15, rotating the low byte right by one brings bit 0 to bit 7, and andlw 128 drops the
    // rest: 0x0001 becomes 0x8000. The indirect rows step up to the high byte and back, so the
    // pointer ends on the low byte again.
    const Case cases[] = {
        {o18SHL16A_Iconst(v, 0, 0, 0, AT), ""},
        {o18SHL16A_Iconst(v, 0, 0, 0x10000, AT), ""},  // 16 bits of the count
        // In line: a step per bit, a byte move first from 8 on.
        {o18SHL16A_Iconst(v, 0, 0, 1, AT),
         "bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1"},
        {o18SHL16A_Iconst(v, 0, 1, 9, AT),
         "movff v; word2 v + 1; movlb high( v ); clrf v, 1; bcf STATUS, 0, 0; rlcf v + 1, 1, 1"},
        // Through FSR0 in line: the low byte rotated in W into the high one,
        // or a step per bit.
        {o18SHL16A_Iconst(INDF0sym, 0, 0, 15, AT),
         "movf POSTINC0, 0, 0; rrncf WREG, 0, 0; andlw 128; movwf POSTDEC0, 0; clrf INDF0, 0"},
        {o18SHL16A_Iconst(INDF0sym, 0, 0, 2, AT),
         "bcf STATUS, 0, 0; rlcf POSTINC0, 1, 0; rlcf POSTDEC0, 1, 0; bcf STATUS, 0, 0; "
         "rlcf POSTINC0, 1, 0; rlcf POSTDEC0, 1, 0"},
        {o18SHL16A_Iconst(v, 0, 1, 8, AT), "movff v; word2 v + 1; movlb high( v ); clrf v, 1"},
        {o18SHL16A_Iconst(INDF0sym, 0, 0, 8, AT), "movf POSTINC0, 0, 0; movwf POSTDEC0, 0; clrf INDF0, 0"},
        {o18SHL16A_Iconst(TBL, 0, 0, 8, AT), "tblrdpostinc; tblwtpostdec; clrf TABLAT, 0; tblwt"},
        // In program memory the low byte stepped in W, the high one in TABLAT.
        {o18SHL16A_Iconst(TBL, 0, 0, 2, AT),
         "tblrdpostinc; movf TABLAT, 0, 0; tblrd; bcf STATUS, 0, 0; rlcf WREG, 1, 0; "
         "rlcf TABLAT, 1, 0; bcf STATUS, 0, 0; rlcf WREG, 1, 0; rlcf TABLAT, 1, 0; "
         "tblwtpostdec; movwf TABLAT, 0; tblwt"},
        {o18SHL16A_Iconst(TBL, 0, 0, 9, AT),
         "tblrdpostinc; movf TABLAT, 0, 0; bcf STATUS, 0, 0; rlcf WREG, 1, 0; movwf TABLAT, 0; "
         "tblwtpostdec; clrf TABLAT, 0; tblwt"},
        {o18SHL16A_Iconst(v, 0, 1, 16, AT), "movlb high( v ); clrf v, 1; clrf v + 1, 1"},
        {o18SHL16A_Iconst(INDF0sym, 0, 0, 200, AT), "clrf POSTINC0, 0; clrf POSTDEC0, 0"},
        {o18SHL16A_Iconst(TBL, 0, 0, 16, AT), "clrf TABLAT, 0; tblwtpostinc; tblwtpostdec"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// Right shifts mask the count with 15 first, unlike left shifts: 16 leaves the value alone and 17
// shifts by 1. The high byte is rotated before the low one because the carry travels downwards.
TEST_F(Shift16Test, RightByVariableCount) {
    // Signed rows have no byte move. Each step rotates the high byte left into W just to put the
    // sign in the carry, and rrcf then brings it back in at the top: 0x8000 becomes 0xC000. That
    // overwrites W, so the count lives in INDF1.
    const Case cases[] = {
        {o18SHR16A(0, v, 0, 0, WREGsym, 0, 0, AT),
         "andlw 15; addlw 248; OC_BNC 5; movff v + 1; word2 v; clrf v + 1, 1; OC_BRANCH -5; "
         "addlw 8; OC_BZ 6; bcf STATUS, 0, 0; rrcf v + 1, 1, 1; rrcf v, 1, 1; decf WREG, 1, 0; "
         "OC_BNZ -4"},
        // The bank select after the mask keeps Z.
        {o18SHR16A(1, v, 0, 1, n, 0, 0, AT),
         "movf n, 0, 0; andlw 15; movlb high( v ); OC_BZ 7; movwf INDF1, 0; rlcf v + 1, 0, 1; "
         "rrcf v + 1, 1, 1; rrcf v, 1, 1; decf INDF1, 1, 0; OC_BNZ -4"},
        {o18SHR16A(0, INDF0sym, 0, 0, WREGsym, 0, 0, AT),
         "andlw 15; OC_BZ 18; movwf INDF1, 0; movlw 8; subwf INDF1, 1, 0; OC_BNC 5; "
         "movf PREINC0, 0, 0; clrf POSTDEC0, 0; movwf INDF0, 0; OC_BRANCH -6; movlw 8; "
         "addwf INDF1, 1, 0; OC_BZ 7; bcf STATUS, 0, 0; movlw 1; rrcf PLUSW0, 1, 0; rrcf INDF0, 1, 0; "
         "decf INDF1, 1, 0; OC_BNZ -5"},
        {o18SHR16A(1, INDF0sym, 0, 0, WREGsym, 0, 0, AT),
         "andlw 15; OC_BZ 7; movwf INDF1, 0; rlcf PREINC0, 0, 0; rrcf POSTDEC0, 1, 0; rrcf INDF0, 1, 0; "
         "decf INDF1, 1, 0; OC_BNZ -4"},
        {o18SHR16A(0, TBL, 0, 0, WREGsym, 0, 0, AT),
         "andlw 15; addlw 248; OC_BNC 7; tblrdpostinc; tblrdpostdec; tblwtpostinc; clrf TABLAT, 0; "
         "tblwtpostdec; OC_BRANCH -7; addlw 8; OC_BZ 10; "
         "bcf STATUS, 0, 0; tblrdpreinc; rrcf TABLAT, 1, 0; tblwtpostdec; tblrd; rrcf TABLAT, 1, 0; "
         "tblwt; decf WREG, 1, 0; OC_BNZ -8"},
        {o18SHR16A(1, TBL, 0, 0, WREGsym, 0, 0, AT),
         "andlw 15; OC_BZ 11; movwf INDF1, 0; tblrdpreinc; rlcf TABLAT, 0, 0; rrcf TABLAT, 1, 0; "
         "tblwtpostdec; tblrd; rrcf TABLAT, 1, 0; tblwt; decf INDF1, 1, 0; OC_BNZ -8"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// A constant count is not masked as a variable one is: 16 or more clears both bytes, even in the
// signed row.
TEST_F(Shift16Test, RightByConstant) {
    // For 11, swapf and rlncf rotate the high byte left by 5, the same as right by 3, and andlw 31
    // removes the wrapped bits: 0x80 becomes 0x10.
    const Case cases[] = {
        // Nothing for a count of 0.
        {o18SHR16A_Iconst(0, v, 0, 0, 0, AT), ""},
        // A byte move for 8.
        {o18SHR16A_Iconst(0, n, 0, 0, 8, AT),
         "movff n + 1; word2 n; clrf n + 1, 0"},
        {o18SHR16A_Iconst(1, v, 2, 1, 16, AT), "movlb high( v + 2 ); clrf v + 2, 1; clrf v + 3, 1"},
        {o18SHR16A_Iconst(0, INDF0sym, 0, 0, 17, AT), "clrf POSTINC0, 0; clrf POSTDEC0, 0"},
        {o18SHR16A_Iconst(0, TBL, 0, 0, 12, AT),
         "tblrdpostinc; tblrd; movf TABLAT, 0, 0; bcf STATUS, 0, 0; rrcf WREG, 1, 0; "
         "bcf STATUS, 0, 0; rrcf WREG, 1, 0; bcf STATUS, 0, 0; rrcf WREG, 1, 0; "
         "bcf STATUS, 0, 0; rrcf WREG, 1, 0; clrf TABLAT, 0; tblwtpostdec; movwf TABLAT, 0; "
         "tblwt"},
        {o18SHR16A_Iconst(0, INDF0sym, 0, 0, 11, AT),
         "movf PREINC0, 0, 0; swapf WREG, 0, 0; rlncf WREG, 0, 0; andlw 31; clrf POSTDEC0, 0; "
         "movwf INDF0, 0"},
        {o18SHR16A_Iconst(0, INDF0sym, 0, 0, 8, AT), "movf PREINC0, 0, 0; clrf POSTDEC0, 0; movwf INDF0, 0"},
        {o18SHR16A_Iconst(0, INDF0sym, 0, 0, 1, AT),
         "addfsr 0, 1; bcf STATUS, 0, 0; rrcf POSTDEC0, 1, 0; rrcf INDF0, 1, 0"},
        {o18SHR16A_Iconst(0, TBL, 0, 0, 16, AT), "clrf TABLAT, 0; tblwtpostinc; tblwtpostdec"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

}  // namespace
