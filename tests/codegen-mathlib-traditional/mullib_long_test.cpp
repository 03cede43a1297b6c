// 24- and 32-bit products, quotients and remainders through the math
// library's fixed areas, plain and compound, with values and constants.
#include <string>

#include "codegen/gen18-24.h"
#include "codegen/mathlib.h"
#include "mathlib_cases.h"
#include "tests/common/codegen_listing.h"

namespace {

std::string Byte(const std::string &sym, int i) {
    return i == 0 ? sym : sym + " + " + std::to_string(i);
}

// n MOVFF copies of consecutive bytes.
std::string Copy(int n, const std::string &from, const std::string &to) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += (i ? "; movff " : "movff ") + Byte(from, i) + "; word2 " + Byte(to, i);
    return out;
}

// The negation of the remainder by the compound forms for a negative
// divisor, and the same behind the run-time test of the divisor's sign.
std::string CompoundNegation(int n, const std::string &rem) {
    std::string out;
    for (int j = 0; j < n; ++j) out += "comf " + Byte(rem, j) + ", 1, 0; ";
    out += "incf " + rem + ", 1, 0; movlw 0";
    for (int j = 1; j < n; ++j) out += "; addwfc " + Byte(rem, j) + ", 1, 0";
    return out;
}

std::string CompoundSign(int n, const std::string &rem) {
    return "OC_BTFBC TABLAT+0, 7, 0 --> " + std::to_string(2 * n + 2) + "; " + CompoundNegation(n, rem);
}

class MulLibLongTest : public SequenceTest {};

TEST_F(MulLibLongTest, PlainProducts) {
    const Case cases[] = {
        {o18MULLong(4, v, 0, w, 0, AT),
         Copy(4, "v", "AARGB3") + "; " + Copy(4, "w", "BARGB3") + "; " + Call("FXM3232")},
        // An operand in B keeps its place: the other one goes to A.
        {o18MULLong(3, BARGB2sym, 0, v, 0, AT), Copy(3, "v", "AARGB2") + "; " + Call("FXM2424U")},
        {o18MULLong(3, v, 0, AARGB2sym, 0, AT), Copy(3, "v", "BARGB2") + "; " + Call("FXM2424U")},
        {o18MULLong(4, AARGB3sym, 0, BARGB3sym, 0, AT), Call("FXM3232")},
        // The square of a value in A: the routine needs it in B too.
        {o18MULLong(3, AARGB2sym, 0, AARGB2sym, 0, AT),
         Copy(3, "AARGB2", "BARGB2") + "; " + Call("FXM2424U")},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLibLongTest, PlainQuotientsAndRemainders) {
    const Case cases[] = {
        {o18DIVLong(1, 4, v, 0, w, 0, AT),
         Copy(4, "v", "AARGB3") + "; " + Copy(4, "w", "BARGB3") + "; " + Call("FXD3232S")},
        // A divisor in A is saved in B before the dividend overwrites it.
        {o18DIVLong(0, 3, v, 0, AARGB2sym, 0, AT),
         Copy(3, "AARGB2", "BARGB2") + "; " + Copy(3, "v", "AARGB2") + "; " + Call("FXD2424U")},
        {o18DIVLong(0, 3, BARGB2sym, 0, AARGB2sym, 0, AT),
         "movf AARGB2, 0, 0; movff BARGB2; word2 AARGB2; movwf BARGB2, 0; "
         "movf AARGB2 + 1, 0, 0; movff BARGB2 + 1; word2 AARGB2 + 1; movwf BARGB2 + 1, 0; "
         "movf AARGB2 + 2, 0, 0; movff BARGB2 + 2; word2 AARGB2 + 2; movwf BARGB2 + 2, 0; " +
             Call("FXD2424U")},
        {o18MODLong(0, 4, v, 0, w, 0, AT),
         Copy(4, "v", "AARGB3") + "; " + Copy(4, "w", "BARGB3") + "; " + Call("FXD3232U")},
        // The negation of the remainder is skipped for a divisor that is not negative.
        {o18MODLong(1, 3, v, 0, w, 0, AT),
         Copy(3, "v", "AARGB2") + "; " + Copy(3, "w", "BARGB2") + "; movff BARGB2 + 2; word2 TABLAT; " +
             Call("FXD2424S") +
             "; OC_BTFBC TABLAT+0, 7, 0 --> 7; movlw 0; negf REMB2, 0; comf REMB2 + 1, 1, 0; "
             "addwfc REMB2 + 1, 1, 0; comf REMB2 + 2, 1, 0; addwfc REMB2 + 2, 1, 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLibLongTest, CompoundForms) {
    const Case cases[] = {
        {o18MODLongA(1, 4, 0, v, 0, w, 0, AT),
         Copy(4, "w", "BARGB3") + "; " + Copy(4, "v", "AARGB3") + "; movff BARGB3 + 3; word2 TABLAT; " +
             Call("FXD3232S") + "; " + CompoundSign(4, "REMB3") + "; " + Copy(4, "REMB3", "v")},
        {o18MODLongA(1, 4, 1, v, 0, w, 0, AT),
         Copy(4, "w", "BARGB3") + "; " + Copy(4, "v", "AARGB3") + "; " + Call("FXD3232S") + "; " +
             Copy(4, "REMB3", "v")},
        // A divisor known to be negative: the negation, no copy and no test.
        {o18MODLongA(1, 3, 2, v, 0, w, 0, AT),
         Copy(3, "w", "BARGB2") + "; " + Copy(3, "v", "AARGB2") + "; " + Call("FXD2424S") + "; " +
             CompoundNegation(3, "REMB2") + "; " + Copy(3, "REMB2", "v")},
        {o18MODLongA(0, 3, 0, v, 0, w, 0, AT),
         Copy(3, "w", "BARGB2") + "; " + Copy(3, "v", "AARGB2") + "; " + Call("FXD2424U") + "; " +
             Copy(3, "REMB2", "v")},
        // A program-memory divisor has left its top byte in TABLAT.
        {o18MODLongA(1, 3, 0, v, 0, TBL, 0, AT),
         "tblrdpostinc; movff TABLAT; word2 BARGB2; tblrdpostinc; movff TABLAT; word2 BARGB2 + 1; "
         "tblrdpostinc; movff TABLAT; word2 BARGB2 + 2; " +
             Copy(3, "v", "AARGB2") + "; " + Call("FXD2424S") + "; " + CompoundSign(3, "REMB2") + "; " +
             Copy(3, "REMB2", "v")},
        {o18MULLongA(3, v, 0, w, 0, AT),
         Copy(3, "w", "BARGB2") + "; " + Copy(3, "v", "AARGB2") + "; " + Call("FXM2424U") + "; " +
             Copy(3, "AARGB5", "v")},
        // A source in A: the destination goes to B.
        {o18MULLongA(4, v, 0, AARGB3sym, 0, AT),
         Copy(4, "v", "BARGB3") + "; " + Call("FXM3232") + "; " + Copy(4, "AARGB7", "v")},
        {o18DIVLongA(1, 4, v, 0, BARGB3sym, 0, AT),
         Copy(4, "v", "AARGB3") + "; " + Call("FXD3232S") + "; " + Copy(4, "AARGB3", "v")},
        // Through FSR0 and in program memory the pointer ends at the low byte.
        {o18DIVLongA(0, 4, INDF0sym, 0, w, 0, AT),
         Copy(4, "w", "BARGB3") +
             "; movff POSTINC0; word2 AARGB3; movff POSTINC0; word2 AARGB3 + 1; movff POSTINC0; "
             "word2 AARGB3 + 2; movff INDF0; word2 AARGB3 + 3; " +
             Call("FXD3232U") +
             "; movff AARGB3 + 3; word2 POSTDEC0; movff AARGB3 + 2; word2 POSTDEC0; movff AARGB3 + 1; "
             "word2 POSTDEC0; movff AARGB3; word2 INDF0"},
        {o18DIVLongA(1, 3, TBL, 0, w, 0, AT),
         Copy(3, "w", "BARGB2") +
             "; tblrdpostinc; movff TABLAT; word2 AARGB2; tblrdpostinc; movff TABLAT; word2 AARGB2 + 1; "
             "tblrd; movff TABLAT; word2 AARGB2 + 2; " +
             Call("FXD2424S") +
             "; movff AARGB2 + 2; word2 TABLAT; tblwtpostdec; movff AARGB2 + 1; word2 TABLAT; "
             "tblwtpostdec; movff AARGB2; word2 TABLAT; tblwt"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLibLongTest, ProductsAndQuotientsByConstants) {
    auto negate_shift = [&](int n, unsigned count) {
        return objAppend(o18NegateLong(n, v, 0, 1, AT), o18SHLLongA_Iconst(n, v, 0, 1, count, AT));
    };
    const Case cases[] = {
        {o18MULLongA_Iconst(3, v, 0, 1, 0, AT), Listing(o18MOVLong_Gconst(3, v, 0, 1, INT_CONST, 0, 0, AT))},
        // 2^24 is 0 at 24 bits.
        {o18MULLongA_Iconst(3, v, 0, 1, 0x1000000, AT),
         Listing(o18MOVLong_Gconst(3, v, 0, 1, INT_CONST, 0, 0, AT))},
        {o18MULLongA_Iconst(4, v, 0, 1, 8, AT), Listing(o18SHLLongA_Iconst(4, v, 0, 1, 3, AT))},
        {o18MULLongA_Iconst(4, v, 0, 1, 0xFFFFFFF8, AT), Listing(negate_shift(4, 3))},
        // -8 at 24 bits, with or without the sign extension.
        {o18MULLongA_Iconst(3, v, 0, 1, 0xFFFFF8, AT), Listing(negate_shift(3, 3))},
        {o18MULLongA_Iconst(3, v, 0, 1, 0xFFFFFFF8, AT), Listing(negate_shift(3, 3))},
        {o18MULLongA_Iconst(4, v, 0, 0, 10, AT),
         "movlw 10; movwf BARGB3, 0; clrf BARGB3 + 1, 0; clrf BARGB3 + 2, 0; clrf BARGB3 + 3, 0; " +
             Copy(4, "v", "AARGB3") + "; " + Call("FXM3232") + "; " + Copy(4, "AARGB7", "v")},
        {o18DIVLongA_Iconst(1, 3, v, 0, 1, 0, AT), ""},
        {o18DIVLongA_Iconst(0, 4, v, 0, 1, 0x100, AT), Listing(o18SHRLongA_Iconst(0, 4, v, 0, 1, 8, AT))},
        {o18DIVLongA_Iconst(1, 4, v, 0, 1, 0x100, AT),
         "clrf BARGB3, 0; movlw 1; movwf BARGB3 + 1, 0; clrf BARGB3 + 2, 0; clrf BARGB3 + 3, 0; " +
             Copy(4, "v", "AARGB3") + "; " + Call("FXD3232S") + "; " + Copy(4, "AARGB3", "v")},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLibLongTest, RemaindersByConstants) {
    const Case cases[] = {
        {o18MODLongA_Iconst(1, 3, d, 0, 1, v, 0, 1, 0, AT), ""},
        {o18MODLongA_Iconst(1, 3, d, 0, 1, v, 0, 1, 1, AT),
         Listing(objAppend(o18MOVLong_Gconst(3, v, 0, 1, INT_CONST, 0, 0, AT),
                           o18MOVLong_Gconst(3, d, 0, 1, INT_CONST, 0, 0, AT)))},
        // -1 at 24 bits.
        {o18MODLongA_Iconst(1, 3, nullptr, 0, 0, v, 0, 1, 0xFFFFFF, AT),
         Listing(o18MOVLong_Gconst(3, v, 0, 1, INT_CONST, 0, 0, AT))},
        {o18MODLongA_Iconst(1, 4, nullptr, 0, 0, v, 0, 0, 4, AT),
         "movlw 4; movwf BARGB3, 0; clrf BARGB3 + 1, 0; clrf BARGB3 + 2, 0; clrf BARGB3 + 3, 0; " +
             Copy(4, "v", "AARGB3") + "; " + Call("FXD3232S") + "; " + Copy(4, "REMB3", "v")},
        // -4 at 24 bits is a negative divisor: the remainder is negated with
        // no copy of the divisor to TABLAT and no test; the copy takes it.
        {o18MODLongA_Iconst(1, 3, d, 0, 1, v, 0, 1, 0xFFFFFC, AT),
         "movlw 252; movwf BARGB2, 0; setf BARGB2 + 1, 0; setf BARGB2 + 2, 0; " +
             Copy(3, "v", "AARGB2") + "; " + Call("FXD2424S") + "; " + CompoundNegation(3, "REMB2") +
             "; " + Copy(3, "REMB2", "v") + "; " + Copy(3, "REMB2", "d")},
        // The sign is the top bit at the operation's width: 0x800000 is
        // negative at 24 bits, -10 at 32.
        {o18MODLongA_Iconst(1, 3, nullptr, 0, 0, v, 0, 0, 0x800000, AT),
         "clrf BARGB2, 0; clrf BARGB2 + 1, 0; movlw 128; movwf BARGB2 + 2, 0; " +
             Copy(3, "v", "AARGB2") + "; " + Call("FXD2424S") + "; " + CompoundNegation(3, "REMB2") +
             "; " + Copy(3, "REMB2", "v")},
        {o18MODLongA_Iconst(1, 4, nullptr, 0, 0, v, 0, 0, 0xFFFFFFF6, AT),
         "movlw 246; movwf BARGB3, 0; setf BARGB3 + 1, 0; setf BARGB3 + 2, 0; setf BARGB3 + 3, 0; " +
             Copy(4, "v", "AARGB3") + "; " + Call("FXD3232S") + "; " + CompoundNegation(4, "REMB3") +
             "; " + Copy(4, "REMB3", "v")},
        // Unsigned, not a power of two.
        {o18MODLongA_Iconst(0, 3, nullptr, 0, 0, v, 0, 0, 10, AT),
         "movlw 10; movwf BARGB2, 0; clrf BARGB2 + 1, 0; clrf BARGB2 + 2, 0; " + Copy(3, "v", "AARGB2") +
             "; " + Call("FXD2424U") + "; " + Copy(3, "REMB2", "v")},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLibLongTest, UnsignedRemaindersByPowersOfTwoMask) {
    const Case cases[] = {
        // 0x10000: the two low mask bytes are 0xFF and cost nothing.
        {o18MODLongA_Iconst(0, 3, nullptr, 0, 0, v, 0, 1, 0x10000, AT), "movlb high( v ); clrf v + 2, 1"},
        // The copy naming the destination itself is no copy.
        {o18MODLongA_Iconst(0, 3, v, 0, 1, v, 0, 1, 0x10000, AT), "movlb high( v ); clrf v + 2, 1"},
        {o18MODLongA_Iconst(0, 4, nullptr, 0, 0, n, 0, 0, 0x20, AT),
         "movlw 31; andwf n, 1, 0; clrf n + 1, 0; clrf n + 2, 0; clrf n + 3, 0"},
        // Every destination byte is worked on under the destination's bank
        // before the copy selects its own.
        {o18MODLongA_Iconst(0, 4, d, 0, 1, v, 0, 1, 0x100, AT),
         "movlb high( v ); clrf v + 1, 1; clrf v + 2, 1; clrf v + 3, 1; movff v; word2 d; "
         "movlb high( d ); clrf d + 1, 1; clrf d + 2, 1; clrf d + 3, 1"},
        {o18MODLongA_Iconst(0, 3, n, 0, 0, v, 0, 1, 0x8000, AT),
         "movlb high( v ); bcf v + 1, 7, 1; clrf v + 2, 1; movff v; word2 n; movff v + 1; word2 n + 1; "
         "clrf n + 2, 0"},
        // Through FSR0: without a copy the trailing advances go.
        {o18MODLongA_Iconst(0, 4, nullptr, 0, 0, INDF0sym, 0, 0, 0x1000000, AT),
         "movf POSTINC0, 1, 0; movf POSTINC0, 1, 0; movf POSTINC0, 1, 0; clrf POSTINC0, 0"},
        {o18MODLongA_Iconst(0, 3, nullptr, 0, 0, INDF0sym, 0, 0, 0x10, AT),
         "movlw 15; andwf POSTINC0, 1, 0; clrf POSTINC0, 0; clrf POSTINC0, 0"},
        {o18MODLongA_Iconst(0, 3, d, 0, 1, INDF0sym, 0, 0, 0x10, AT),
         "movlw 15; andwf INDF0, 1, 0; movff POSTINC0; word2 d; clrf POSTINC0, 0; movlb high( d ); "
         "clrf d + 1, 1; clrf POSTINC0, 0; clrf d + 2, 1"},
        {o18MODLongA_Iconst(0, 3, d, 0, 1, INDF0sym, 0, 0, 0x10000, AT),
         "movff POSTINC0; word2 d; movff POSTINC0; word2 d + 1; clrf POSTINC0, 0; movlb high( d ); "
         "clrf d + 2, 1"},
        // In program memory.
        {o18MODLongA_Iconst(0, 3, nullptr, 0, 0, TBL, 0, 0, 0x8000, AT),
         "tblrdpostinc; tblrd; bcf TABLAT, 7, 0; tblwtpostinc; clrf TABLAT, 0; tblwtpostinc"},
        {o18MODLongA_Iconst(0, 3, n, 0, 0, TBL, 0, 0, 0x8000, AT),
         "tblrdpostinc; movff TABLAT; word2 n; tblrd; bcf TABLAT, 7, 0; tblwtpostinc; movff TABLAT; "
         "word2 n + 1; clrf TABLAT, 0; tblwtpostinc; clrf n + 2, 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

}  // namespace
