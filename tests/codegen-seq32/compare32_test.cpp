// Multi-byte equality and ordered comparison.
#include "codegen/gen18-24.h"
#include "codegen/gen18-32.h"
#include "tests/common/codegen_listing.h"

namespace {

// Builds instruction lists that compare two multi-byte operands, or an operand with a constant,
// and checks their text. A table row pairs a list with the listing it must give, and a loop turns
// the list into text with Listing and compares the strings. Equality lists leave their answer in
// the Z flag at the closing label. Ordered lists leave it in carry, set when the first operand is
// greater than or equal to the second. The signed ordered lists settle operands of different sign
// first and subtract only when the signs agree.
struct Case {
    ocode *list;
    // The match is exact, so a changed order, operand or access flag fails the row even if the
    // list would compute the same result.
    const char *expect;
};

class Compare32Test : public SequenceTest {};

// A byte pair is compared by loading one byte into W and XORing the other into it, which gives
// zero when they match. BNZ leaves at the first difference with Z clear. The last pair needs no
// branch, because its XORWF leaves the final Z right at the label.
TEST_F(Compare32Test, Equality) {
    // The flag after an offset asks for a bank select. INDF0sym steps through POSTINC0, while TBL
    // reads a byte into TABLAT before the XORWF. A null symbol turns the offset into a plain
    // address, so offset 2 gives 2, 3 and 4.
    const Case cases[] = {
        // Both banked: each access selects its bank (with the offset of byte 0).
        {o18Equal(3, v, 0, 1, w, 0, 1, AT),
         "movlb high( v ); movf v, 0, 1; movlb high( w ); xorwf w, 0, 1; OC_BNZ L; "
         "movlb high( v ); movf v + 1, 0, 1; movlb high( w ); xorwf w + 1, 0, 1; OC_BNZ L; "
         "movlb high( v ); movf v + 2, 0, 1; movlb high( w ); xorwf w + 2, 0, 1; OC_LABEL: L"},
        // One banked operand: its bank once, before byte 0.
        {o18Equal(3, v, 0, 1, n, 0, 0, AT),
         "movlb high( v ); movf v, 0, 1; xorwf n, 0, 0; OC_BNZ L; movf v + 1, 0, 1; "
         "xorwf n + 1, 0, 0; OC_BNZ L; movf v + 2, 0, 1; xorwf n + 2, 0, 0; OC_LABEL: L"},
        {o18Equal(3, INDF0sym, 0, 0, TBL, 0, 0, AT),
         "movf POSTINC0, 0, 0; tblrdpostinc; xorwf TABLAT, 0, 0; OC_BNZ L; movf POSTINC0, 0, 0; "
         "tblrdpostinc; xorwf TABLAT, 0, 0; OC_BNZ L; movf POSTINC0, 0, 0; tblrdpostinc; "
         "xorwf TABLAT, 0, 0; OC_LABEL: L"},
        {o18Equal(3, nullptr, 2, 0, n, 0, 0, AT),
         "movf 2, 0, 0; xorwf n, 0, 0; OC_BNZ L; movf 3, 0, 0; xorwf n + 1, 0, 0; OC_BNZ L; "
         "movf 4, 0, 0; xorwf n + 2, 0, 0; OC_LABEL: L"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// The constant is compared from its low byte up, with a short form for two byte values. 0x0012FF00
// splits into 00, FF, 12, 00: a zero byte needs just MOVF, which sets Z by itself, FF is made with
// SETF WREG, and 0x12 is loaded as 18.
TEST_F(Compare32Test, EqualityWithConstant) {
    // The symbol's address travels through the integer constant argument. With RELOC_CONST the
    // listing names the symbol and its high and upper parts instead of printing a number.
    const intptr_t addr = reinterpret_cast<intptr_t>(s);
    const Case cases[] = {
        {o18Equal_Gconst(4, n, 0, 0, INT_CONST, 0x0012FF00, 0, AT),
         "movf n, 0, 0; OC_BNZ L; setf WREG, 0; xorwf n + 1, 0, 0; OC_BNZ L; movlw 18; "
         "xorwf n + 2, 0, 0; OC_BNZ L; movf n + 3, 0, 0; OC_LABEL: L"},
        {o18Equal_Gconst(3, v, 1, 1, INT_CONST, 0x000102, 0, AT),
         "movlw 2; movlb high( v + 1 ); xorwf v + 1, 0, 1; OC_BNZ L; movlw 1; xorwf v + 2, 0, 1; "
         "OC_BNZ L; movf v + 3, 0, 1; OC_LABEL: L"},
        // The constant byte comes before the table read.
        {o18Equal_Gconst(3, TBL, 0, 0, INT_CONST, 5, 0, AT),
         "movlw 5; tblrdpostinc; xorwf TABLAT, 0, 0; OC_BNZ L; tblrdpostinc; movf TABLAT, 0, 0; "
         "OC_BNZ L; tblrdpostinc; movf TABLAT, 0, 0; OC_LABEL: L"},
        {o18Equal_Gconst(3, INDF0sym, 0, 0, RELOC_CONST, addr, 0, AT),
         "movlw s; xorwf POSTINC0, 0, 0; OC_BNZ L; movlw high( s ); xorwf POSTINC0, 0, 0; OC_BNZ L; "
         "movlw upper( s ); xorwf POSTINC0, 0, 0; OC_LABEL: L"},
        // The fourth byte of a 24-bit data address is 0: tested with MOVF.
        {o18Equal_Gconst(4, n, 0, 0, RELOC_CONST, addr, 1, AT),
         "movlw s + 1; xorwf n, 0, 0; OC_BNZ L; movlw high( s + 1 ); xorwf n + 1, 0, 0; OC_BNZ L; "
         "movlw upper( s + 1 ); xorwf n + 2, 0, 0; OC_BNZ L; movf n + 3, 0, 0; OC_LABEL: L"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Compare32Test, EqualityWithFloatHasNoZeroShortcut) {
    // 2.0f (0x40000000): a zero byte of a float is loaded with CLRF WREG and
    // compared with XORWF, never tested with MOVF alone.
    const intptr_t two = 0x40000000;
    // The float is handed over as its 32-bit pattern in an integer, so its three low bytes are
    // zero and would qualify for the MOVF form if the kind were INT_CONST.
    std::string text = Listing(o18Equal_Gconst(4, n, 0, 0, FLOAT_CONST, two, 0, AT));
    // The text is searched instead of matched whole, so this test pins the choice of instruction
    // and leaves the rest of the list open.
    EXPECT_EQ(text.find("movf n"), std::string::npos) << text;
    EXPECT_NE(text.find("clrf WREG"), std::string::npos) << text;
}

// The second operand's byte goes to W and is subtracted from the first operand's byte, SUBWF for
// byte 0 and SUBWFB above it so that the borrow carries upwards. Carry after the top byte means no
// borrow, that is first >= second. The byte order must stay low to high, or the borrow would be
// lost.
TEST_F(Compare32Test, Ordered) {
    // With the first argument 1 the comparison is signed. RLCF puts the sign of the second operand
    // into carry, then the top bytes are XORed, and BN leaves if the signs differ. For 5 against
    // -1 carry is 1 and the signs differ, so the list ends with carry set: 5 >= -1. MOVF and XORWF
    // do not touch carry, which is why the sign survives up to the branch. PLUSW0 reads the top
    // byte without moving FSR0, so the subtraction can still start at byte 0.
    const Case cases[] = {
        {o18CompareLong(0, 3, n, 0, 0, d, 4, 0, AT),
         "movf d + 4, 0, 1; subwf n, 0, 0; movf d + 5, 0, 1; subwfb n + 1, 0, 0; "
         "movf d + 6, 0, 1; subwfb n + 2, 0, 0; OC_LABEL: L"},
        {o18CompareLong(1, 4, n, 0, 0, INDF0sym, 0, 0, AT),
         "movlw 3; movff PLUSW0; word2 PRODL; rlcf PRODL, 0, 0; movf n + 3, 0, 0; "
         "xorwf PRODL, 0, 0; OC_BN L; movf POSTINC0, 0, 0; subwf n, 0, 0; movf POSTINC0, 0, 0; "
         "subwfb n + 1, 0, 0; movf POSTINC0, 0, 0; subwfb n + 2, 0, 0; movf POSTINC0, 0, 0; "
         "subwfb n + 3, 0, 0; OC_LABEL: L"},
        {o18CompareLong(1, 3, INDF0sym, 0, 0, nullptr, 1, 0, AT),
         "rlcf 3, 0, 0; movlw 2; movf PLUSW0, 0, 0; xorwf 3, 0, 0; OC_BN L; movf 1, 0, 0; "
         "subwf POSTINC0, 0, 0; movf 2, 0, 0; subwfb POSTINC0, 0, 0; movf 3, 0, 0; "
         "subwfb POSTINC0, 0, 0; OC_LABEL: L"},
        // Both banked: every access selects its bank.
        {o18CompareLong(1, 3, v, 0, 1, w, 0, 1, AT),
         "movlb high( w ); rlcf w + 2, 0, 1; movlb high( v ); movf v + 2, 0, 1; "
         "movlb high( w ); xorwf w + 2, 0, 1; OC_BN L; "
         "movlb high( w ); movf w, 0, 1; movlb high( v ); subwf v, 0, 1; "
         "movlb high( w ); movf w + 1, 0, 1; movlb high( v ); subwfb v + 1, 0, 1; "
         "movlb high( w ); movf w + 2, 0, 1; movlb high( v ); subwfb v + 2, 0, 1; OC_LABEL: L"},
        {o18CompareLong(0, 3, TBL, 0, 0, v, 0, 1, AT),
         "movlb high( v ); movf v, 0, 1; tblrdpostinc; subwf TABLAT, 0, 0; movf v + 1, 0, 1; "
         "tblrdpostinc; subwfb TABLAT, 0, 0; movf v + 2, 0, 1; tblrdpostinc; "
         "subwfb TABLAT, 0, 0; OC_LABEL: L"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// Iconst1 computes operand minus constant, so carry means operand >= constant. Iconst2 computes
// constant minus operand with SUBFWB, so carry means constant >= operand. SUBFWB also takes a
// borrow on byte 0, and so carry is set first to make that borrow zero.
TEST_F(Compare32Test, OrderedWithConstant) {
    // In the signed Iconst1 lists the constant's sign is known when the list is built, so BSF or
    // BCF writes it straight into carry: set for -1, clear for 0x100. In the signed Iconst2 lists
    // the sign comes from the operand through RLCF, so the BSF that clears the borrow has to
    // follow the sign test; placed earlier, it would be overwritten. 0x80000001 gives the bytes 1,
    // 0, 0 and 128.
    const Case cases[] = {
        {o18CompareLong_Iconst1(1, nullptr, 4, 0, -1, AT),
         "bsf STATUS, 0, 0; movf 7, 0, 0; xorlw 255; OC_BN L; movlw 255; subwf 4, 0, 0; "
         "movlw 255; subwfb 5, 0, 0; movlw 255; subwfb 6, 0, 0; movlw 255; subwfb 7, 0, 0; OC_LABEL: L"},
        {o18CompareLong_Iconst1(0, v, 0, 1, 0x01020304, AT),
         "movlw 4; movlb high( v ); subwf v, 0, 1; movlw 3; subwfb v + 1, 0, 1; movlw 2; "
         "subwfb v + 2, 0, 1; movlw 1; subwfb v + 3, 0, 1; OC_LABEL: L"},
        // Signed: the bank selected for the top byte serves the whole list.
        {o18CompareLong_Iconst1(1, v, 0, 1, 0x100, AT),
         "bcf STATUS, 0, 0; movlb high( v ); movf v + 3, 0, 1; xorlw 0; OC_BN L; movlw 0; "
         "subwf v, 0, 1; movlw 1; subwfb v + 1, 0, 1; movlw 0; subwfb v + 2, 0, 1; movlw 0; "
         "subwfb v + 3, 0, 1; OC_LABEL: L"},
        {o18CompareLong_Iconst1(1, INDF0sym, 0, 0, 5, AT),
         "bcf STATUS, 0, 0; movlw 3; movf PLUSW0, 0, 0; xorlw 0; OC_BN L; movlw 5; "
         "subwf POSTINC0, 0, 0; movlw 0; subwfb POSTINC0, 0, 0; movlw 0; "
         "subwfb POSTINC0, 0, 0; movlw 0; subwfb POSTINC0, 0, 0; OC_LABEL: L"},
        {o18CompareLong_Iconst2(0, n, 0, 0, 0, AT),
         "bsf STATUS, 0, 0; movlw 0; subfwb n, 0, 0; movlw 0; subfwb n + 1, 0, 0; movlw 0; "
         "subfwb n + 2, 0, 0; movlw 0; subfwb n + 3, 0, 0; OC_LABEL: L"},
        {o18CompareLong_Iconst2(1, INDF0sym, 0, 0, static_cast<int>(0x80000001u), AT),
         "movlw 3; movff PLUSW0; word2 PRODL; rlcf PRODL, 0, 0; movlw 128; xorwf PRODL, 0, 0; "
         "OC_BN L; bsf STATUS, 0, 0; movlw 1; subfwb POSTINC0, 0, 0; movlw 0; "
         "subfwb POSTINC0, 0, 0; movlw 0; subfwb POSTINC0, 0, 0; movlw 128; "
         "subfwb POSTINC0, 0, 0; OC_LABEL: L"},
        {o18CompareLong_Iconst2(1, v, 0, 1, 2, AT),
         "movlb high( v ); rlcf v + 3, 0, 1; movlw 0; xorwf v + 3, 0, 1; OC_BN L; "
         "bsf STATUS, 0, 0; movlw 2; subfwb v, 0, 1; movlw 0; subfwb v + 1, 0, 1; movlw 0; "
         "subfwb v + 2, 0, 1; movlw 0; subfwb v + 3, 0, 1; OC_LABEL: L"},
        {o18CompareLong_Iconst2(0, nullptr, 0, 0, 7, AT),
         "bsf STATUS, 0, 0; movlw 7; subfwb 0, 0, 0; movlw 0; subfwb 1, 0, 0; movlw 0; "
         "subfwb 2, 0, 0; movlw 0; subfwb 3, 0, 0; OC_LABEL: L"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// The signed lists look at the top byte before byte 0. A program-memory operand is refused there
// on either side and in both constant forms, while the unsigned comparison accepts one.
// EXPECT_DEATH runs the call in a child process, so the four checks do not stop one another.
TEST_F(Compare32Test, SignedProgramMemoryIsInternalError) {
    EXPECT_DEATH(o18CompareLong(1, 3, n, 0, 0, TBL, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18CompareLong(1, 3, TBL, 0, 0, n, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18CompareLong_Iconst1(1, TBL, 0, 0, 1, AT), "Internal compiler error");
    EXPECT_DEATH(o18CompareLong_Iconst2(1, TBL, 0, 0, 1, AT), "Internal compiler error");
}

}  // namespace
