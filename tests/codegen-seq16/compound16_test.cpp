// 16-bit compound assignments by a value and by a constant.
#include "tests/common/codegen_listing.h"

namespace {

// Checks the exact instructions generated for 16-bit compound assignments whose right side is a
// second value or a constant. Each row pairs a generated sequence with its expected text, and
// Listing turns the sequence into text for the comparison. The low byte is handled before the high
// one, because the carry or borrow of the first operation feeds the second. The last test checks
// that a bad operator aborts.
struct Case {
    ocode *list;
    // After a file operand come its d and a bits: d is 1 to write the result back to the register
    // and 0 to leave it in W; a is 1 for the selected bank and 0 for the access bank.
    const char *expect;
};

class Compound16Test : public SequenceTest {};

TEST_F(Compound16Test, ByValue) {
    // The instructions between the two byte operations leave the carry alone, so ADDWFC and SUBWFB
    // see the low byte's carry. A program memory byte is changed in TABLAT, between a TBLRD and a
    // TBLWT.
    const Case cases[] = {
        {o18cop16A(B_ADD, v, 0, 0, w, 0, 0, AT),
         "movf w, 0, 1; addwf v, 1, 1; movf w + 1, 0, 1; addwfc v + 1, 1, 1"},
        // Bank selects at the base offsets of source and destination.
        {o18cop16A(B_XOR, v, 2, 1, w, 4, 1, AT),
         "movlb high( w + 4 ); movf w + 4, 0, 1; movlb high( v + 2 ); xorwf v + 2, 1, 1; "
         "movlb high( w + 4 ); movf w + 5, 0, 1; movlb high( v + 2 ); xorwf v + 3, 1, 1"},
        // An indirect source advances its pointer by 2.
        {o18cop16A(B_ADD, v, 0, 1, INDF0sym, 0, 0, AT),
         "movf POSTINC0, 0, 0; movlb high( v ); addwf v, 1, 1; movf POSTINC0, 0, 0; "
         "movlb high( v ); addwfc v + 1, 1, 1"},
        {o18cop16A(B_OR, n, 0, 0, TBL, 0, 0, AT),
         "tblrdpostinc; movf TABLAT, 0, 0; iorwf n, 1, 0; tblrdpostinc; movf TABLAT, 0, 0; "
         "iorwf n + 1, 1, 0"},
        // Indirect destinations end where they started.
        {o18cop16A(B_AND, INDF0sym, 0, 0, w, 0, 1, AT),
         "movlb high( w ); movf w, 0, 1; andwf POSTINC0, 1, 0; movf w + 1, 0, 1; andwf POSTDEC0, 1, 0"},
        {o18cop16A(B_ADD, TBL, 0, 0, n, 0, 0, AT),
         "movf n, 0, 0; tblrd; addwf TABLAT, 1, 0; tblwtpostinc; movf n + 1, 0, 0; tblrd; "
         "addwfc TABLAT, 1, 0; tblwtpostdec"},
        {o18SUB16A(v, 0, 0, w, 0, 0, AT),
         "movf w, 0, 1; subwf v, 1, 1; movf w + 1, 0, 1; subwfb v + 1, 1, 1"},
        {o18SUB16A(TBL, 0, 0, w, 0, 1, AT),
         "movlb high( w ); movf w, 0, 1; tblrd; subwf TABLAT, 1, 0; tblwtpostinc; movf w + 1, 0, 1; "
         "tblrd; subwfb TABLAT, 1, 0; tblwtpostdec"},
        {o18SUB16A(INDF0sym, 0, 0, n, 2, 0, AT),
         "movf n + 2, 0, 0; subwf POSTINC0, 1, 0; movf n + 3, 0, 0; subwfb POSTDEC0, 1, 0"},
        {o18SUB16A(v, 0, 0, INDF0sym, 0, 0, AT),
         "movf POSTINC0, 0, 0; subwf v, 1, 1; movf POSTINC0, 0, 0; subwfb v + 1, 1, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Compound16Test, ByConstantInRam) {
    // An ADD can shorten its high byte only if the low byte makes no carry. 0x0100 skips the low
    // byte, so INCF on the high byte is enough; 0x0101 increments the low byte first, so the high
    // byte needs ADDWFC with 1. AND with 0xFF7F skips the high byte and clears just bit 7 of the
    // low one.
    const struct {
        int cop;
        int banked;
        uint32_t constant;
        const char *expect;
    } cases[] = {
        {B_ADD, 0, 0, ""},
        {B_OR, 0, 0, ""},
        {B_XOR, 0, 0, ""},
        {B_AND, 0, 0xFFFF, ""},
        {B_ADD, 0, 0x10000, ""},  // 16 bits of the constant
        {B_ADD, 0, 0x0100, "incf v + 1, 1, 1"},
        {B_ADD, 0, 0x0101, "incf v, 1, 1; movlw 1; addwfc v + 1, 1, 1"},
        {B_ADD, 0, 0x0001, "incf v, 1, 1; movlw 0; addwfc v + 1, 1, 1"},
        {B_ADD, 0, 0x00FF, "movlw 255; addwf v, 1, 1; movlw 0; addwfc v + 1, 1, 1"},
        {B_ADD, 1, 0x0300, "movlw 3; movlb high( v ); addwf v + 1, 1, 1"},
        {B_AND, 1, 0xFF7F, "movlb high( v ); bcf v, 7, 1"},
        {B_AND, 0, 0x00FF, "clrf v + 1, 1"},
        {B_AND, 0, 0x0F0F, "movlw 15; andwf v, 1, 1; movlw 15; andwf v + 1, 1, 1"},
        {B_OR, 0, 0xFF00, "setf v + 1, 1"},
        {B_OR, 1, 0x0180, "movlb high( v ); bsf v, 7, 1; movlb high( v ); bsf v + 1, 0, 1"},
        {B_OR, 0, 0x0003, "movlw 3; iorwf v, 1, 1"},
        {B_XOR, 0, 0x00FF, "comf v, 1, 1"},
        {B_XOR, 0, 0x4000, "btg v + 1, 6, 1"},
        {B_XOR, 0, 0x0530, "movlw 48; xorwf v, 1, 1; movlw 5; xorwf v + 1, 1, 1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Listing(o18cop16A_Iconst(c.cop, v, 0, c.banked, c.constant, AT)), c.expect)
            << c.cop << " " << c.constant;
}

TEST_F(Compound16Test, ByConstantIndirect) {
    // A byte that the constant leaves unchanged still has to step the pointer: OR with 0x8000
    // moves the low byte onto itself through POSTINC0. In program memory a stepping TBLRD does
    // this without a write.
    const Case cases[] = {
        // Every byte emits something, so the pointer ends where it started.
        {o18cop16A_Iconst(B_OR, INDF0sym, 0, 0, 0x8000, AT), "movf POSTINC0, 1, 0; bsf POSTDEC0, 7, 0"},
        {o18cop16A_Iconst(B_ADD, INDF0sym, 0, 0, 0x0001, AT),
         "incf POSTINC0, 1, 0; movlw 0; addwfc POSTDEC0, 1, 0"},
        {o18cop16A_Iconst(B_AND, INDF0sym, 0, 0, 0x00FF, AT), "movf POSTINC0, 1, 0; clrf POSTDEC0, 0"},
        {o18cop16A_Iconst(B_XOR, INDF0sym, 0, 0, 0x12FF, AT),
         "comf POSTINC0, 1, 0; movlw 18; xorwf POSTDEC0, 1, 0"},
        {o18cop16A_Iconst(B_XOR, TBL, 0, 0, 0xFF00, AT), "tblrdpostinc; tblrd; comf TABLAT, 1, 0; tblwtpostdec"},
        {o18cop16A_Iconst(B_OR, TBL, 0, 0, 0x00FF, AT), "setf TABLAT, 0; tblwtpostinc; tblrdpostdec"},
        {o18cop16A_Iconst(B_AND, TBL, 0, 0, 0xFE00, AT),
         "clrf TABLAT, 0; tblwtpostinc; tblrd; bcf TABLAT, 0, 0; tblwtpostdec"},
        {o18cop16A_Iconst(B_ADD, TBL, 0, 0, 0x0201, AT),
         "tblrd; incf TABLAT, 1, 0; tblwtpostinc; movlw 2; tblrd; addwfc TABLAT, 1, 0; tblwtpostdec"},
        {o18cop16A_Iconst(B_XOR, TBL, 0, 0, 0x0010, AT), "tblrd; btg TABLAT, 4, 0; tblwtpostinc; tblrdpostdec"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Compound16Test, SubtractConstant) {
    // A borrow clears the carry, and SUBWFB then takes one more off. 0x0200 - 0x0001 gives 0xFF
    // with a borrow, then 2 - 0 - 1 = 1, so 0x01FF. A zero low byte can't borrow, so 0x0100 needs
    // only DECF, while 0x0105 needs SUBWFB for its high byte of 1.
    const Case cases[] = {
        {o18SUB16A_Iconst(v, 0, 0, 0, AT), ""},
        {o18SUB16A_Iconst(v, 0, 0, 0x0001, AT), "decf v, 1, 1; movlw 0; subwfb v + 1, 1, 1"},
        {o18SUB16A_Iconst(v, 0, 0, 0x0200, AT), "movlw 2; subwf v + 1, 1, 1"},
        {o18SUB16A_Iconst(v, 0, 1, 0x0100, AT), "movlb high( v ); decf v + 1, 1, 1"},
        {o18SUB16A_Iconst(v, 0, 1, 0x0105, AT),
         "movlw 5; movlb high( v ); subwf v, 1, 1; movlw 1; movlb high( v ); subwfb v + 1, 1, 1"},
        {o18SUB16A_Iconst(INDF0sym, 0, 0, 0x0300, AT), "movf POSTINC0, 1, 0; movlw 3; subwf POSTDEC0, 1, 0"},
        {o18SUB16A_Iconst(INDF0sym, 0, 0, 0x0001, AT),
         "decf POSTINC0, 1, 0; movlw 0; subwfb POSTDEC0, 1, 0"},
        {o18SUB16A_Iconst(TBL, 0, 0, 0x0100, AT), "tblrdpostinc; tblrd; decf TABLAT, 1, 0; tblwtpostdec"},
        {o18SUB16A_Iconst(TBL, 0, 0, 0x0007, AT),
         "movlw 7; tblrd; subwf TABLAT, 1, 0; tblwtpostinc; movlw 0; tblrd; subwfb TABLAT, 1, 0; tblwtpostdec"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

using Compound16DeathTest = Compound16Test;

// GoogleTest runs suites named *DeathTest before the others; the alias gives the same fixture such
// a name.
TEST_F(Compound16DeathTest, BadOperatorIsAnInternalError) {
    // The second constant's bytes, 0x34 and 0x12, are neither 0 nor 0xFF nor a single bit, so no
    // shortcut applies.
    EXPECT_DEATH(o18cop16A(4, v, 0, 0, w, 0, 0, AT), "Internal compiler error");
    // Reached only where a byte needs the operation itself.
    EXPECT_DEATH(o18cop16A_Iconst(5, v, 0, 0, 0x1234, AT), "Internal compiler error");
}

}  // namespace
