// Multi-byte addition, subtraction and bitwise operations.
#include "codegen/gen18-24.h"
#include "codegen/gen18-32.h"
#include "tests/common/codegen_listing.h"

namespace {

// Checks the listings of the builders that work byte by byte, from the lowest up, on values of 3
// and 4 bytes. Tables of built lists and expected texts cover separate results, results left in
// place and constant operands, and a last test expects a builder to abort. In additions and
// subtractions the carry links the bytes, so whatever stands between two arithmetic instructions
// must leave it alone; movf, movwf, movlb, movff and the table accesses do.
struct Case {
    ocode *list;
    const char *expect;
};

class Arith32Test : public SequenceTest {};

// The first byte uses addwf or subwf and the later ones addwfc or subwfb, which take in the carry
// or borrow. subwf computes the register minus W, so the subtrahend n is loaded into W before the
// minuend is touched.
TEST_F(Arith32Test, ThreeOperand) {
    // With TBLPTRL as the result, storing a low byte at once would redirect the next tblrdpostinc.
    // The first two bytes therefore wait in PRODL and PRODL + 1, while the third goes straight to
    // TBLPTRL + 2 because no read follows it.
    const Case cases[] = {
        // Each bank select names the byte it serves.
        {o18SUBLong(3, d, 0, 1, v, 0, 1, n, 0, 0, AT),
         "movf n, 0, 0; movlb high( v ); subwf v, 0, 1; movlb high( d ); movwf d, 1; "
         "movf n + 1, 0, 0; movlb high( v + 1 ); subwfb v + 1, 0, 1; movlb high( d + 1 ); "
         "movwf d + 1, 1; movf n + 2, 0, 0; movlb high( v + 2 ); subwfb v + 2, 0, 1; "
         "movlb high( d + 2 ); movwf d + 2, 1"},
        {o18SUBLong(3, INDF0sym, 0, 0, TBL, 0, 0, n, 0, 0, AT),
         "movf n, 0, 0; tblrdpostinc; subwf TABLAT, 0, 0; movwf POSTINC0, 0; "
         "movf n + 1, 0, 0; tblrdpostinc; subwfb TABLAT, 0, 0; movwf POSTINC0, 0; "
         "movf n + 2, 0, 0; tblrdpostinc; subwfb TABLAT, 0, 0; movwf POSTINC0, 0"},
        {o18copLong(B_ADD, 3, TBL, 0, 0, INDF0sym, 0, 0, n, 0, 0, AT),
         "movf POSTINC0, 0, 0; addwf n, 0, 0; movwf TABLAT, 0; tblwtpostinc; "
         "movf POSTINC0, 0, 0; addwfc n + 1, 0, 0; movwf TABLAT, 0; tblwtpostinc; "
         "movf POSTINC0, 0, 0; addwfc n + 2, 0, 0; movwf TABLAT, 0; tblwtpostinc"},
        {o18copLong(B_XOR, 4, n, 0, 0, n, 4, 0, INDF0sym, 0, 0, AT),
         "movf n + 4, 0, 0; xorwf POSTINC0, 0, 0; movwf n, 0; movf n + 5, 0, 0; "
         "xorwf POSTINC0, 0, 0; movwf n + 1, 0; movf n + 6, 0, 0; xorwf POSTINC0, 0, 0; "
         "movwf n + 2, 0; movf n + 7, 0, 0; xorwf POSTINC0, 0, 0; movwf n + 3, 0"},
        // The table pointer as the result is written after its last read.
        {o18copLong(B_ADD, 3, TBLPTRLsym, 0, 0, TBL, 0, 0, n, 0, 0, AT),
         "tblrdpostinc; movf TABLAT, 0, 0; addwf n, 0, 0; movwf PRODL, 0; "
         "tblrdpostinc; movf TABLAT, 0, 0; addwfc n + 1, 0, 0; movwf PRODL + 1, 0; "
         "tblrdpostinc; movf TABLAT, 0, 0; addwfc n + 2, 0, 0; movwf TBLPTRL + 2, 0; "
         "movff PRODL + 1; word2 TBLPTRL + 1; movff PRODL; word2 TBLPTRL"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// The second operand is combined into the first, and r, unless nullptr, receives a copy of each
// result byte.
TEST_F(Arith32Test, InPlace) {
    // With a copy to make, INDF0 is changed without moving the pointer, and movff POSTINC0 then
    // copies and advances. Without one, the operation itself uses POSTINC0. For program memory the
    // copy comes from TABLAT, which still holds the result after tblwtpostinc.
    const Case cases[] = {
        {o18copLongA(B_ADD, 3, nullptr, 0, v, 0, 1, n, 0, 0, AT),
         "movf n, 0, 0; movlb high( v ); addwf v, 1, 1; movf n + 1, 0, 0; movlb high( v ); "
         "addwfc v + 1, 1, 1; movf n + 2, 0, 0; movlb high( v ); addwfc v + 2, 1, 1"},
        // r equal to d at the same offset is dropped; at another offset it is kept.
        {o18copLongA(B_OR, 3, n, 0, n, 0, 0, INDF0sym, 0, 0, AT),
         "movf POSTINC0, 0, 0; iorwf n, 1, 0; movf POSTINC0, 0, 0; iorwf n + 1, 1, 0; "
         "movf POSTINC0, 0, 0; iorwf n + 2, 1, 0"},
        {o18copLongA(B_AND, 3, n, 4, n, 0, 0, TBL, 0, 0, AT),
         "tblrdpostinc; movf TABLAT, 0, 0; andwf n, 1, 0; movff n; word2 n + 4; "
         "tblrdpostinc; movf TABLAT, 0, 0; andwf n + 1, 1, 0; movff n + 1; word2 n + 5; "
         "tblrdpostinc; movf TABLAT, 0, 0; andwf n + 2, 1, 0; movff n + 2; word2 n + 6"},
        {o18copLongA(B_ADD, 3, d, 0, INDF0sym, 0, 0, n, 0, 0, AT),
         "movf n, 0, 0; addwf INDF0, 1, 0; movff POSTINC0; word2 d; movf n + 1, 0, 0; "
         "addwfc INDF0, 1, 0; movff POSTINC0; word2 d + 1; movf n + 2, 0, 0; "
         "addwfc INDF0, 1, 0; movff POSTINC0; word2 d + 2"},
        {o18copLongA(B_XOR, 3, nullptr, 0, INDF0sym, 0, 0, n, 0, 0, AT),
         "movf n, 0, 0; xorwf POSTINC0, 1, 0; movf n + 1, 0, 0; xorwf POSTINC0, 1, 0; "
         "movf n + 2, 0, 0; xorwf POSTINC0, 1, 0"},
        {o18SUBLongA(3, d, 0, TBL, 0, 0, n, 0, 0, AT),
         "movf n, 0, 0; tblrd; subwf TABLAT, 1, 0; tblwtpostinc; movff TABLAT; word2 d; "
         "movf n + 1, 0, 0; tblrd; subwfb TABLAT, 1, 0; tblwtpostinc; movff TABLAT; "
         "word2 d + 1; movf n + 2, 0, 0; tblrd; subwfb TABLAT, 1, 0; tblwtpostinc; "
         "movff TABLAT; word2 d + 2"},
        {o18SUBLongA(4, nullptr, 0, n, 0, 0, INDF0sym, 0, 0, AT),
         "movf POSTINC0, 0, 0; subwf n, 1, 0; movf POSTINC0, 0, 0; subwfb n + 1, 1, 0; "
         "movf POSTINC0, 0, 0; subwfb n + 2, 1, 0; movf POSTINC0, 0, 0; subwfb n + 3, 1, 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// Zero low bytes of an added or subtracted constant need no arithmetic, but after the first
// nonzero byte even zero bytes must take in the carry. Adding 0x00010000 starts with incf n + 2;
// if that byte wraps from 0xFF to 0, the carry reaches n + 3 through movlw 0 and addwfc. This
// works because incf and decf set the carry on this core.
TEST_F(Arith32Test, InPlaceConstant) {
    // Bitwise constants are handled per byte: 0x3004FF under B_XOR gives comf for 0xFF, btg for
    // the single bit in 0x04, and movlw 48 with xorwf for 0x30. An indirect pointer need not end
    // past the whole value: B_AND with 0xFFFFFF00 advances FSR0 by 1, not 4. When r is given,
    // unchanged bytes still cost a copy, so B_XOR with 0 emits four.
    const Case cases[] = {
        {o18copLongA_Iconst(B_ADD, 4, nullptr, 0, 0, n, 0, 0, 0x00010000, AT),
         "incf n + 2, 1, 0; movlw 0; addwfc n + 3, 1, 0"},
        {o18copLongA_Iconst(B_ADD, 3, nullptr, 0, 0, INDF0sym, 0, 0, 0x100, AT),
         "movf POSTINC0, 1, 0; incf POSTINC0, 1, 0; movlw 0; addwfc POSTINC0, 1, 0"},
        {o18copLongA_Iconst(B_ADD, 3, nullptr, 0, 0, n, 0, 0, 0x010203, AT),
         "movlw 3; addwf n, 1, 0; movlw 2; addwfc n + 1, 1, 0; movlw 1; addwfc n + 2, 1, 0"},
        {o18copLongA_Iconst(B_ADD, 4, nullptr, 0, 0, n, 0, 0, 0, AT), ""},
        // Advances over the unchanged bytes at the end are dropped.
        {o18copLongA_Iconst(B_AND, 4, nullptr, 0, 0, INDF0sym, 0, 0, 0xFFFFFF00, AT),
         "clrf POSTINC0, 0"},
        {o18copLongA_Iconst(B_AND, 3, nullptr, 0, 0, TBL, 0, 0, 0xFFFF7F, AT),
         "tblrd; bcf TABLAT, 7, 0; tblwtpostinc"},
        {o18copLongA_Iconst(B_OR, 3, nullptr, 0, 0, v, 0, 1, 0x8000FF, AT),
         "movlb high( v ); setf v, 1; movlb high( v ); bsf v + 2, 7, 1"},
        {o18copLongA_Iconst(B_XOR, 3, nullptr, 0, 0, n, 0, 0, 0x3004FF, AT),
         "comf n, 1, 0; btg n + 1, 2, 0; movlw 48; xorwf n + 2, 1, 0"},
        {o18copLongA_Iconst(B_XOR, 4, d, 0, 0, TBL, 0, 0, 0, AT),
         "tblrdpostinc; movff TABLAT; word2 d; tblrdpostinc; movff TABLAT; word2 d + 1; "
         "tblrdpostinc; movff TABLAT; word2 d + 2; tblrdpostinc; movff TABLAT; word2 d + 3"},
        // r gets the set or cleared byte first; unchanged bytes are copied.
        {o18copLongA_Iconst(B_AND, 3, v, 0, 1, INDF0sym, 0, 0, 0xFE00FF, AT),
         "movff POSTINC0; word2 v; movlb high( v ); clrf v + 1, 1; clrf POSTINC0, 0; "
         "bcf INDF0, 0, 0; movff POSTINC0; word2 v + 2"},
        {o18SUBLongA_Iconst(4, nullptr, 0, n, 0, 0, 0x100, AT),
         "decf n + 1, 1, 0; movlw 0; subwfb n + 2, 1, 0; movlw 0; subwfb n + 3, 1, 0"},
        {o18SUBLongA_Iconst(3, nullptr, 0, INDF0sym, 0, 0, 0x000102, AT),
         "movlw 2; subwf POSTINC0, 1, 0; movlw 1; subwfb POSTINC0, 1, 0; movlw 0; "
         "subwfb POSTINC0, 1, 0"},
        {o18SUBLongA_Iconst(3, d, 0, TBL, 0, 0, 0x010000, AT),
         "tblrdpostinc; movff TABLAT; word2 d; tblrdpostinc; movff TABLAT; word2 d + 1; "
         "tblrd; decf TABLAT, 1, 0; tblwtpostinc; movff TABLAT; word2 d + 2"},
        {o18SUBLongA_Iconst(3, nullptr, 0, v, 0, 1, 0, AT), ""},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// TBLPTR has no fourth byte to receive a 4-byte sum, so the builder must stop instead of writing
// beyond the pointer.
TEST_F(Arith32Test, TheTablePointerAsResultHasThreeBytes) {
    // The call runs in a child process, so its abort does not end the test program; the text is
    // matched as a pattern against the child's error output.
    EXPECT_DEATH(o18copLong(B_ADD, 4, TBLPTRLsym, 0, 0, TBL, 0, 0, n, 0, 0, AT),
                 "Internal compiler error");
}

}  // namespace
