// Multi-byte shifts by a count byte and by a constant.
#include "codegen/gen18-24.h"
#include "codegen/gen18-32.h"
#include "tests/common/codegen_listing.h"

namespace {

// Checks the listings of multi-byte shifts, by a count held in a register and by a constant.
// Variable shifts other than the signed right one move whole bytes while 8 or more remain, then
// shift single bits; signed right shifts go bit by bit. Constant shifts do the same split when the
// list is built, so they contain no loops. Lists that work through FSR0 or TBLPTR must bring the
// pointer back to byte 0, which explains many of the extra steps in the expected text.
struct Case {
    // Branches inside these lists print a number instead of a label. It counts program words from
    // the branch itself, with MOVFF taking two, so adding or removing an instruction in a loop
    // changes the offsets around it.
    ocode *list;
    const char *expect;
};

class Shift32Test : public SequenceTest {};

// The source is copied to the result and the result is then shifted in place. Copies with MOVFF
// and table reads change neither W nor the flags, so a count already masked in W survives them.
// With a null result symbol the list is empty.
TEST_F(Shift32Test, ThreeOperand) {
    // Adding 248 subtracts 8 from the count in W, and carry tells that it was at least 8. A count
    // of 9 becomes 1 with carry, so one byte move runs; the next pass gives 249 without carry,
    // adding 8 restores 1, and one bit pass follows. The signed row keeps its count in INDF1
    // instead, because its RLCF to W, which fetches the sign into carry, would destroy it. Its BZ
    // still tests the Z flag left by ANDLW before the copy.
    const Case cases[] = {
        {o18SHLLong(3, nullptr, 0, 0, v, 0, 0, WREGsym, 0, 0, AT), ""},
        {o18SHLLong(3, n, 0, 0, v, 0, 1, WREGsym, 0, 0, AT),
         "andlw 31; movff v; word2 n; movff v + 1; word2 n + 1; movff v + 2; word2 n + 2; "
         "addlw 248; OC_BNC 7; movff n + 1; word2 n + 2; movff n; word2 n + 1; clrf n, 0; "
         "OC_BRANCH -7; addlw 8; OC_BZ 7; bcf STATUS, 0, 0; rlcf n, 1, 0; rlcf n + 1, 1, 0; "
         "rlcf n + 2, 1, 0; decf WREG, 1, 0; OC_BNZ -5"},
        {o18SHRLong(4, 0, d, 0, 1, INDF0sym, 0, 0, n, 1, 0, AT),
         "movf n + 1, 0, 0; andlw 31; movff POSTINC0; word2 d; movff POSTINC0; word2 d + 1; "
         "movff POSTINC0; word2 d + 2; movff POSTINC0; word2 d + 3; movlb high( d ); addlw 248; "
         "OC_BNC 9; movff d + 1; word2 d; movff d + 2; word2 d + 1; movff d + 3; word2 d + 2; "
         "clrf d + 3, 1; OC_BRANCH -9; addlw 8; OC_BZ 8; bcf STATUS, 0, 0; rrcf d + 3, 1, 1; "
         "rrcf d + 2, 1, 1; rrcf d + 1, 1, 1; rrcf d, 1, 1; decf WREG, 1, 0; OC_BNZ -6"},
        {o18SHRLong(3, 1, n, 0, 0, TBL, 0, 0, WREGsym, 0, 0, AT),
         "andlw 31; tblrdpostinc; movff TABLAT; word2 n; tblrdpostinc; movff TABLAT; "
         "word2 n + 1; tblrdpostinc; movff TABLAT; word2 n + 2; OC_BZ 8; movwf INDF1, 0; "
         "rlcf n + 2, 0, 0; rrcf n + 2, 1, 0; rrcf n + 1, 1, 0; rrcf n, 1, 0; "
         "decf INDF1, 1, 0; OC_BNZ -5"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// Bytes move from the top down, so that a byte is read before its neighbour overwrites it. Bits go
// from the bottom up, the carry linking one RLCF to the next. BCF is repeated in each pass because
// the last RLCF and the DECF both change carry.
TEST_F(Shift32Test, InPlaceLeft) {
    // The second argument selects the mask: with 1 the count is ANDed with 31, with 0 it is used
    // as it comes. Through FSR0 the count lives in INDF1, since W serves as byte buffer and as
    // PLUSW0 index; W is therefore reloaded with 8 before each subtraction. The byte move keeps
    // byte 0 in W and byte 1 in PRODL + 1, and its POSTDEC0 and SUBFSR return FSR0 from byte 2 to
    // byte 0 for the next pass.
    const Case cases[] = {
        {o18SHLLongA(3, 1, n, 0, 0, WREGsym, 0, 0, AT),
         "andlw 31; addlw 248; OC_BNC 7; movff n + 1; word2 n + 2; movff n; word2 n + 1; "
         "clrf n, 0; OC_BRANCH -7; addlw 8; OC_BZ 7; bcf STATUS, 0, 0; rlcf n, 1, 0; "
         "rlcf n + 1, 1, 0; rlcf n + 2, 1, 0; decf WREG, 1, 0; OC_BNZ -5"},
        // The bank is selected once, outside the loop.
        {o18SHLLongA(3, 1, v, 0, 1, WREGsym, 0, 0, AT),
         "andlw 31; movlb high( v ); addlw 248; OC_BNC 7; movff v + 1; word2 v + 2; movff v; "
         "word2 v + 1; clrf v, 1; OC_BRANCH -7; addlw 8; OC_BZ 7; bcf STATUS, 0, 0; rlcf v, 1, 1; "
         "rlcf v + 1, 1, 1; rlcf v + 2, 1, 1; decf WREG, 1, 0; OC_BNZ -5"},
        {o18SHLLongA(3, 1, INDF0sym, 0, 0, n, 0, 0, AT),
         "movf n, 0, 0; andlw 31; OC_BZ 25; movwf INDF1, 0; movlw 8; subwf INDF1, 1, 0; "
         "OC_BNC 10; movf INDF0, 0, 0; clrf POSTINC0, 0; movff INDF0; word2 PRODL + 1; "
         "movwf POSTINC0, 0; movff PRODL + 1; word2 POSTDEC0; subfsr 0, 1; OC_BRANCH -11; "
         "movlw 8; addwf INDF1, 1, 0; OC_BZ 9; bcf STATUS, 0, 0; rlcf INDF0, 1, 0; movlw 1; "
         "rlcf PLUSW0, 1, 0; movlw 2; rlcf PLUSW0, 1, 0; decf INDF1, 1, 0; OC_BNZ -7"},
        // In program memory a byte moves through TABLAT while the count is 8
        // or more, the table reads stepping TBLPTR between the bytes.
        {o18SHLLongA(3, 0, TBL, 0, 0, WREGsym, 0, 0, AT),
         "addlw 248; OC_BNC 10; tblrdpostinc; tblrdpostinc; tblwtpostdec; tblrdpostdec; "
         "tblrdpostinc; tblwtpostdec; clrf TABLAT, 0; tblwt; OC_BRANCH -10; addlw 8; OC_BZ 14; "
         "bcf STATUS, 0, 0; tblrd; rlcf TABLAT, 1, 0; tblwtpostinc; tblrd; rlcf TABLAT, 1, 0; "
         "tblwtpostinc; tblrd; rlcf TABLAT, 1, 0; tblwtpostdec; tblrdpostdec; decf WREG, 1, 0; "
         "OC_BNZ -12"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// The direction is mirrored: bytes move from the bottom up, or from the top down when two buffers
// hold them, and bits run from the top byte to byte 0 so that carry enters the lower byte.
TEST_F(Shift32Test, InPlaceRight) {
    // The first argument selects the signed form, which renews carry from the sign bit in each
    // pass with RLCF to W. Through PLUSW0 that RLCF overwrites the index, so MOVLW 2 has to be
    // repeated before the RRCF. The third argument 0 drops both the mask and the zero test, so the
    // loop body runs before the count is first tested.
    const Case cases[] = {
        {o18SHRLongA(0, 3, 1, INDF0sym, 0, 0, WREGsym, 0, 0, AT),
         "andlw 31; OC_BZ 25; movwf INDF1, 0; movlw 8; subwf INDF1, 1, 0; OC_BNC 10; addfsr 0, 2; "
         "movf INDF0, 0, 0; clrf POSTDEC0, 0; movff INDF0; word2 PRODL + 1; movwf POSTDEC0, 0; "
         "movff PRODL + 1; word2 INDF0; OC_BRANCH -11; movlw 8; addwf INDF1, 1, 0; OC_BZ 9; "
         "bcf STATUS, 0, 0; movlw 2; rrcf PLUSW0, 1, 0; movlw 1; rrcf PLUSW0, 1, 0; "
         "rrcf INDF0, 1, 0; decf INDF1, 1, 0; OC_BNZ -7"},
        {o18SHRLongA(1, 3, 1, INDF0sym, 0, 0, WREGsym, 0, 0, AT),
         "andlw 31; OC_BZ 11; movwf INDF1, 0; movlw 2; rlcf PLUSW0, 0, 0; movlw 2; "
         "rrcf PLUSW0, 1, 0; movlw 1; rrcf PLUSW0, 1, 0; rrcf INDF0, 1, 0; "
         "decf INDF1, 1, 0; OC_BNZ -8"},
        // The passes start and end at byte 1, so each steps up by one read.
        {o18SHRLongA(0, 3, 1, TBL, 0, 0, WREGsym, 0, 0, AT),
         "andlw 31; addlw 248; OC_BNC 11; tblrdpostinc; tblrdpostdec; tblwtpostinc; "
         "tblrdpostinc; tblrdpostdec; tblwtpostinc; clrf TABLAT, 0; tblwtpostdec; tblrdpostdec; "
         "OC_BRANCH -11; addlw 8; OC_BZ 15; tblrdpostinc; bcf STATUS, 0, 0; tblrdpreinc; "
         "rrcf TABLAT, 1, 0; tblwtpostdec; tblrd; rrcf TABLAT, 1, 0; tblwtpostdec; tblrd; "
         "rrcf TABLAT, 1, 0; tblwtpostinc; decf WREG, 1, 0; OC_BNZ -11; tblrdpostdec"},
        {o18SHRLongA(1, 3, 1, TBL, 0, 0, WREGsym, 0, 0, AT),
         "andlw 31; OC_BZ 15; movwf INDF1, 0; tblrdpreinc; tblrdpreinc; rlcf TABLAT, 0, 0; "
         "rrcf TABLAT, 1, 0; tblwtpostdec; tblrd; rrcf TABLAT, 1, 0; tblwtpostdec; tblrd; "
         "rrcf TABLAT, 1, 0; tblwt; decf INDF1, 1, 0; OC_BNZ -12"},
        {o18SHRLongA(0, 4, 1, v, 0, 1, WREGsym, 0, 0, AT),
         "andlw 31; movlb high( v ); addlw 248; OC_BNC 9; movff v + 1; word2 v; movff v + 2; "
         "word2 v + 1; movff v + 3; word2 v + 2; clrf v + 3, 1; OC_BRANCH -9; addlw 8; OC_BZ 8; "
         "bcf STATUS, 0, 0; rrcf v + 3, 1, 1; rrcf v + 2, 1, 1; rrcf v + 1, 1, 1; rrcf v, 1, 1; "
         "decf WREG, 1, 0; OC_BNZ -6"},
        {o18SHRLongA(1, 3, 0, n, 0, 0, WREGsym, 0, 0, AT),
         "movwf INDF1, 0; rlcf n + 2, 0, 0; rrcf n + 2, 1, 0; rrcf n + 1, 1, 0; rrcf n, 1, 0; "
         "decf INDF1, 1, 0; OC_BNZ -5"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// A count splits into whole bytes and leftover bits. For 23 on three bytes, byte 0 goes to byte 2,
// the lower two are cleared, and seven single shifts touch byte 2 alone, as the others are zero.
// Counts of 0 and of the full width or more give an empty list and leave the operand as it was.
TEST_F(Shift32Test, LeftByConstant) {
    // The pointer's path matters as much as the data. Shifting three bytes by 1 through FSR0 takes
    // it from 0 to 1, 2 and back to 1, and SUBFSR 1 finishes at 0. The program-memory row for
    // count 17 keeps just two bytes; its third table read is there to move TBLPTR to the top byte,
    // where writing back begins.
    const Case cases[] = {
        {o18SHLLongA_Iconst(3, n, 0, 0, 0, AT), ""},
        {o18SHLLongA_Iconst(3, n, 0, 0, 24, AT), ""},
        {o18SHLLongA_Iconst(3, n, 0, 0, 23, AT),
         "movff n; word2 n + 2; clrf n, 0; clrf n + 1, 0; bcf STATUS, 0, 0; rlcf n + 2, 1, 0; "
         "bcf STATUS, 0, 0; rlcf n + 2, 1, 0; bcf STATUS, 0, 0; rlcf n + 2, 1, 0; "
         "bcf STATUS, 0, 0; rlcf n + 2, 1, 0; bcf STATUS, 0, 0; rlcf n + 2, 1, 0; "
         "bcf STATUS, 0, 0; rlcf n + 2, 1, 0; bcf STATUS, 0, 0; rlcf n + 2, 1, 0"},
        {o18SHLLongA_Iconst(3, v, 0, 1, 1, AT),
         "movlb high( v ); bcf STATUS, 0, 0; rlcf v, 1, 1; rlcf v + 1, 1, 1; rlcf v + 2, 1, 1"},
        {o18SHLLongA_Iconst(3, INDF0sym, 0, 0, 1, AT),
         "bcf STATUS, 0, 0; rlcf POSTINC0, 1, 0; rlcf POSTINC0, 1, 0; rlcf POSTDEC0, 1, 0; "
         "subfsr 0, 1"},
        {o18SHLLongA_Iconst(3, TBL, 0, 0, 1, AT),
         "tblrd; bcf STATUS, 0, 0; rlcf TABLAT, 1, 0; tblwtpostinc; tblrd; rlcf TABLAT, 1, 0; "
         "tblwtpostinc; tblrd; rlcf TABLAT, 1, 0; tblwtpostdec; tblrdpostdec"},
        {o18SHLLongA_Iconst(4, v, 0, 1, 8, AT),
         "movff v + 2; word2 v + 3; movff v + 1; word2 v + 2; movff v; word2 v + 1; "
         "movlb high( v ); clrf v, 1"},
        {o18SHLLongA_Iconst(3, n, 0, 0, 8, AT),
         "movff n + 1; word2 n + 2; movff n; word2 n + 1; clrf n, 0"},
        // Through a pointer the top byte is written with a post-decrement
        // and the pointer is stepped back to byte 0.
        {o18SHLLongA_Iconst(4, INDF0sym, 0, 0, 8, AT),
         "movf INDF0, 0, 0; clrf POSTINC0, 0; movff INDF0; word2 PRODL + 1; "
         "movwf POSTINC0, 0; movf INDF0, 0, 0; movff PRODL + 1; word2 POSTINC0; "
         "movwf POSTDEC0, 0; subfsr 0, 2"},
        {o18SHLLongA_Iconst(3, INDF0sym, 0, 0, 8, AT),
         "movf INDF0, 0, 0; clrf POSTINC0, 0; movff INDF0; word2 PRODL + 1; "
         "movwf POSTINC0, 0; movff PRODL + 1; word2 POSTDEC0; subfsr 0, 1"},
        {o18SHLLongA_Iconst(4, TBL, 0, 0, 8, AT),
         "tblrd; movf TABLAT, 0, 0; clrf TABLAT, 0; tblwtpostinc; tblrd; movff TABLAT; "
         "word2 PRODL + 1; movwf TABLAT, 0; tblwtpostinc; tblrd; movf TABLAT, 0, 0; "
         "movff PRODL + 1; word2 TABLAT; tblwtpostinc; movwf TABLAT, 0; tblwtpostdec; "
         "tblrdpostdec; tblrdpostdec"},
        {o18SHLLongA_Iconst(3, TBL, 0, 0, 8, AT),
         "tblrd; movf TABLAT, 0, 0; clrf TABLAT, 0; tblwtpostinc; tblrd; movff TABLAT; "
         "word2 PRODL + 1; movwf TABLAT, 0; tblwtpostinc; movff PRODL + 1; word2 TABLAT; "
         "tblwtpostdec; tblrdpostdec"},
        // The other counts in program memory: the kept bytes read into W,
        // PRODL, PRODH (the top one stays in TABLAT when none moves), stepped
        // in line and written back from the top.
        {o18SHLLongA_Iconst(4, TBL, 0, 0, 2, AT),
         "tblrdpostinc; movf TABLAT, 0, 0; tblrdpostinc; movff TABLAT; word2 PRODL; "
         "tblrdpostinc; movff TABLAT; word2 PRODL + 1; tblrd; bcf STATUS, 0, 0; "
         "rlcf WREG, 1, 0; rlcf PRODL, 1, 0; rlcf PRODL + 1, 1, 0; rlcf TABLAT, 1, 0; "
         "bcf STATUS, 0, 0; rlcf WREG, 1, 0; rlcf PRODL, 1, 0; rlcf PRODL + 1, 1, 0; "
         "rlcf TABLAT, 1, 0; tblwtpostdec; movff PRODL + 1; word2 TABLAT; tblwtpostdec; "
         "movff PRODL; word2 TABLAT; tblwtpostdec; movwf TABLAT, 0; tblwt"},
        {o18SHLLongA_Iconst(4, TBL, 0, 0, 17, AT),
         "tblrdpostinc; movf TABLAT, 0, 0; tblrdpostinc; movff TABLAT; word2 PRODL; "
         "tblrdpostinc; bcf STATUS, 0, 0; rlcf WREG, 1, 0; rlcf PRODL, 1, 0; movff PRODL; "
         "word2 TABLAT; tblwtpostdec; movwf TABLAT, 0; tblwtpostdec; clrf TABLAT, 0; "
         "tblwtpostdec; tblwt"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// Full-width counts give an empty list here as well. Otherwise the bits are shifted from the
// highest byte that still holds data, with carry cleared for the unsigned form and taken from the
// sign bit for the signed one.
TEST_F(Shift32Test, RightByConstant) {
    // For a shift by 9 of three program-memory bytes, byte 1 goes to W and byte 2 to PRODL, and
    // the pair is shifted once with PRODL first. Writing back runs down from the top as 00, PRODL,
    // W, and the last plain table write leaves TBLPTR on byte 0.
    const Case cases[] = {
        {o18SHRLongA_Iconst(0, 4, n, 0, 0, 32, AT), ""},
        // A right shift by 8 is a byte move too.
        {o18SHRLongA_Iconst(0, 3, n, 0, 0, 8, AT),
         "movff n + 1; word2 n; movff n + 2; word2 n + 1; clrf n + 2, 0"},
        {o18SHRLongA_Iconst(1, 3, v, 0, 1, 1, AT),
         "movlb high( v ); rlcf v + 2, 0, 1; rrcf v + 2, 1, 1; rrcf v + 1, 1, 1; rrcf v, 1, 1"},
        {o18SHRLongA_Iconst(1, 3, INDF0sym, 0, 0, 1, AT),
         "movlw 2; rlcf PLUSW0, 0, 0; movlw 2; rrcf PLUSW0, 1, 0; movlw 1; rrcf PLUSW0, 1, 0; "
         "rrcf INDF0, 1, 0"},
        {o18SHRLongA_Iconst(0, 3, TBL, 0, 0, 1, AT),
         "tblrdpreinc; tblrdpreinc; bcf STATUS, 0, 0; rrcf TABLAT, 1, 0; tblwtpostdec; tblrd; "
         "rrcf TABLAT, 1, 0; tblwtpostdec; tblrd; rrcf TABLAT, 1, 0; tblwt"},
        {o18SHRLongA_Iconst(0, 3, TBL, 0, 0, 9, AT),
         "tblrdpostinc; tblrdpostinc; movf TABLAT, 0, 0; tblrd; movff TABLAT; word2 PRODL; "
         "bcf STATUS, 0, 0; rrcf PRODL, 1, 0; rrcf WREG, 1, 0; clrf TABLAT, 0; tblwtpostdec; "
         "movff PRODL; word2 TABLAT; tblwtpostdec; movwf TABLAT, 0; tblwt"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// LeftByConstant shows the same move by 8 working for three and four bytes; a two-byte operand in
// program memory has to stop with an internal error.
TEST_F(Shift32Test, ByteMoveThroughProgramMemoryNeedsThreeOrFourBytes) {
    EXPECT_DEATH(o18SHLLongA_Iconst(2, TBL, 0, 0, 8, AT), "Internal compiler error");
}

// Through FSR0 two bytes move by their indexes, as more bytes do.
TEST_F(Shift32Test, ByteMoveThroughPointerOfTwoBytes) {
    // Byte 0 reaches byte 1 by way of PRODL + 1, with the index 1 in W. FSR0 itself does not move,
    // so no step back is needed.
    EXPECT_EQ(Listing(o18SHLLongA_Iconst(2, INDF0sym, 0, 0, 8, AT)),
              "movff INDF0; word2 PRODL + 1; movlw 1; movff PRODL + 1; word2 PLUSW0; clrf INDF0, 0");
}

}  // namespace
