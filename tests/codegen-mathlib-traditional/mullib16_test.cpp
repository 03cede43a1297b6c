// 16-bit *=, /= and %= through the math library's fixed areas, and the
// products by constants with the hardware multiplier.
#include <string>

#include "codegen/mathlib.h"
#include "mathlib_cases.h"
#include "tests/common/codegen_listing.h"

namespace {

// The 2-byte copy of a RAM value from and into an area.
std::string Load(const char *from, const char *area) {
    return std::string("movff ") + from + "; word2 " + area + "; movff " + from + " + 1; word2 " +
           area + " + 1";
}

const std::string kLoadVW = Load("w", "BARGB1") + "; " + Load("v", "AARGB1");
// The negation of the remainder after a signed library division by a
// negative divisor, and the same behind the run-time test of its sign.
const std::string kNegateRemainder =
    "comf REMB1, 1, 0; comf REMB1 + 1, 1, 0; incf REMB1, 1, 0; movlw 0; addwfc REMB1 + 1, 1, 0";
const std::string kRemainderSign = "OC_BTFBC TABLAT+0, 7, 0 --> 6; " + kNegateRemainder;

class MulLib16Test : public SequenceTest {};

TEST_F(MulLib16Test, ProductOfTwoValues) {
    const Case cases[] = {
        {o18MUL16A(v, 0, w, 0, AT),
         kLoadVW + "; " + Call("FXM1616U") + "; " + Load("AARGB3", "v")},
        // An operand already in A or B stays; the destination takes the other area.
        {o18MUL16A(v, 0, AARGB1sym, 0, AT),
         Load("v", "BARGB1") + "; " + Call("FXM1616U") + "; " + Load("AARGB3", "v")},
        {o18MUL16A(v, 2, BARGB1sym, 0, AT),
         "movff v + 2; word2 AARGB1; movff v + 3; word2 AARGB1 + 1; " + Call("FXM1616U") +
             "; movff AARGB3; word2 v + 2; movff AARGB3 + 1; word2 v + 3"},
        {o18MUL16A(INDF0sym, 0, w, 0, AT),
         Load("w", "BARGB1") + "; movff POSTINC0; word2 AARGB1; movff POSTDEC0; word2 AARGB1 + 1; " +
             Call("FXM1616U") + "; movff AARGB3; word2 POSTINC0; movff AARGB3 + 1; word2 POSTDEC0"},
        {o18MUL16A(TBL, 0, w, 0, AT),
         Load("w", "BARGB1") +
             "; tblrdpostinc; movff TABLAT; word2 AARGB1; tblrdpostdec; movff TABLAT; word2 AARGB1 + 1; " +
             Call("FXM1616U") +
             "; movff AARGB3; word2 TABLAT; tblwtpostinc; movff AARGB3 + 1; word2 TABLAT; tblwtpostdec"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLib16Test, QuotientAndRemainder) {
    const Case cases[] = {
        {o18DIV16A(1, v, 0, w, 0, AT), kLoadVW + "; " + Call("FXD1616S") + "; " + Load("AARGB1", "v")},
        {o18DIV16A(0, v, 0, w, 0, AT), kLoadVW + "; " + Call("FXD1616U") + "; " + Load("AARGB1", "v")},
        // A divisor in A moves to B before the dividend takes A.
        {o18DIV16A(0, v, 0, AARGB1sym, 0, AT),
         Load("AARGB1", "BARGB1") + "; " + Load("v", "AARGB1") + "; " + Call("FXD1616U") + "; " +
             Load("AARGB1", "v")},
        {o18MOD16A(0, 0, v, 0, w, 0, AT), kLoadVW + "; " + Call("FXD1616U") + "; " + Load("REMB1", "v")},
        // The divisor's sign is tested at run time and the remainder negated.
        {o18MOD16A(1, 0, v, 0, w, 0, AT),
         kLoadVW + "; movff BARGB1 + 1; word2 TABLAT; " + Call("FXD1616S") + "; " + kRemainderSign +
             "; " + Load("REMB1", "v")},
        // A divisor known not to be negative needs no correction, a divisor
        // known to be negative the negation without the copy and the test.
        {o18MOD16A(1, 1, v, 0, w, 0, AT), kLoadVW + "; " + Call("FXD1616S") + "; " + Load("REMB1", "v")},
        {o18MOD16A(1, 2, v, 0, w, 0, AT),
         kLoadVW + "; " + Call("FXD1616S") + "; " + kNegateRemainder + "; " + Load("REMB1", "v")},
        // A program-memory divisor leaves its high byte in TABLAT itself.
        {o18MOD16A(1, 0, v, 0, TBL, 0, AT),
         "tblrdpostinc; movff TABLAT; word2 BARGB1; tblrdpostdec; movff TABLAT; word2 BARGB1 + 1; " +
             Load("v", "AARGB1") + "; " + Call("FXD1616S") + "; " + kRemainderSign + "; " +
             Load("REMB1", "v")},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLib16Test, ProductByConstantWaitsInTheAArea) {
    const Case cases[] = {
        // MULWF overwrites PRODL: the value is multiplied in A.
        {o18MUL16A_Iconst(PRODLsym, 0, 0, 3, AT),
         "movff PRODL; word2 AARGB1; movff PRODL + 1; word2 AARGB1 + 1; movlw 3; mulwf AARGB1 + 1, 0; "
         "movff PRODL; word2 AARGB1 + 1; movlw 3; mulwf AARGB1, 0; movff PRODL; word2 AARGB1; "
         "movf PRODL + 1, 0, 0; addwf AARGB1 + 1, 1, 0; movff AARGB1; word2 PRODL; movff AARGB1 + 1; "
         "word2 PRODL + 1"},
        {o18MUL16A_Iconst(PRODLsym, 0, 0, 0x0101, AT), "movf PRODL, 0, 0; addwf PRODL + 1, 1, 0"},
        {o18MUL16A_Iconst(TBL, 0, 0, 0x0203, AT),
         "tblrdpostinc; movff TABLAT; word2 AARGB1; tblrdpostdec; movff TABLAT; word2 AARGB1 + 1; "
         "movlw 3; mulwf AARGB1 + 1, 0; movff PRODL; word2 AARGB1 + 1; movlw 2; mulwf AARGB1, 0; "
         "movf PRODL, 0, 0; addwf AARGB1 + 1, 1, 0; movlw 3; mulwf AARGB1, 0; movff PRODL; "
         "word2 AARGB1; movf PRODL + 1, 0, 0; addwf AARGB1 + 1, 1, 0; movff AARGB1; word2 TABLAT; "
         "tblwtpostinc; movff AARGB1 + 1; word2 TABLAT; tblwtpostdec"},
        // A RAM value is multiplied in place, as in the extended compiler.
        {o18MUL16A_Iconst(v, 0, 1, 0x0101, AT), "movlb high( v ); movf v, 0, 1; addwf v + 1, 1, 1"},
        {o18MUL16A_Iconst(v, 0, 0, 0, AT), "clrf v, 1; clrf v + 1, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLib16Test, QuotientByConstant) {
    const Case cases[] = {
        {o18DIV16A_Iconst(0, v, 0, 1, 0, AT), ""},
        {o18DIV16A_Iconst(1, v, 0, 1, 0x10000, AT), ""},  // 16 bits of the constant
        {o18DIV16A_Iconst(0, v, 0, 1, 256, AT), Listing(o18SHR16A_Iconst(0, v, 0, 1, 8, AT))},
        {o18DIV16A_Iconst(0, n, 0, 0, 0x8000, AT), Listing(o18SHR16A_Iconst(0, n, 0, 0, 15, AT))},
        {o18DIV16A_Iconst(1, v, 0, 1, 0xFFFF, AT), Listing(o18Negate16(v, 0, 1, AT))},
        {o18DIV16A_Iconst(1, v, 0, 1, 256, AT),
         "clrf BARGB1, 0; movlw 1; movwf BARGB1 + 1, 0; " + Load("v", "AARGB1") + "; " +
             Call("FXD1616S") + "; " + Load("AARGB1", "v")},
        {o18DIV16A_Iconst(0, v, 0, 0, 0xFFFE, AT),
         "movlw 254; movwf BARGB1, 0; setf BARGB1 + 1, 0; " + Load("v", "AARGB1") + "; " +
             Call("FXD1616U") + "; " + Load("AARGB1", "v")},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLib16Test, RemainderByConstant) {
    const Case cases[] = {
        {o18MOD16A_Iconst(1, v, 0, 1, 0, AT), ""},
        {o18MOD16A_Iconst(1, v, 0, 1, 1, AT), "movlb high( v ); clrf v, 1; clrf v + 1, 1"},
        {o18MOD16A_Iconst(1, v, 0, 0, 0xFFFF, AT), "clrf v, 1; clrf v + 1, 1"},
        {o18MOD16A_Iconst(0, v, 0, 0, 0xFFFF, AT),
         "setf BARGB1, 0; setf BARGB1 + 1, 0; " + Load("v", "AARGB1") + "; " + Call("FXD1616U") +
             "; " + Load("REMB1", "v")},
        {o18MOD16A_Iconst(0, v, 0, 0, 0xFFFE, AT),
         "movlw 254; movwf BARGB1, 0; setf BARGB1 + 1, 0; " + Load("v", "AARGB1") + "; " +
             Call("FXD1616U") + "; " + Load("REMB1", "v")},
        // Signed: the constant's sign decides when compiling; a positive
        // divisor needs no correction, a negative one the negation, and
        // neither copies the divisor to TABLAT or tests it.
        {o18MOD16A_Iconst(1, v, 0, 0, 4, AT),
         "movlw 4; movwf BARGB1, 0; clrf BARGB1 + 1, 0; " + Load("v", "AARGB1") + "; " +
             Call("FXD1616S") + "; " + Load("REMB1", "v")},
        {o18MOD16A_Iconst(1, v, 0, 0, 0xFFFC, AT),
         "movlw 252; movwf BARGB1, 0; setf BARGB1 + 1, 0; " + Load("v", "AARGB1") + "; " +
             Call("FXD1616S") + "; " + kNegateRemainder + "; " + Load("REMB1", "v")},
        {o18MOD16A_Iconst(1, v, 0, 0, 0x8000, AT),
         "clrf BARGB1, 0; movlw 128; movwf BARGB1 + 1, 0; " + Load("v", "AARGB1") + "; " +
             Call("FXD1616S") + "; " + kNegateRemainder + "; " + Load("REMB1", "v")},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(MulLib16Test, UnsignedRemainderByPowerOfTwoMasks) {
    const Case cases[] = {
        // The high byte's operation first, the bank select before both.
        {o18MOD16A_Iconst(0, v, 0, 1, 0x100, AT), "movlb high( v ); clrf v + 1, 1"},
        {o18MOD16A_Iconst(0, n, 0, 1, 4, AT), "movlb high( n ); clrf n + 1, 0; movlw 3; andwf n, 1, 0"},
        {o18MOD16A_Iconst(0, n, 0, 0, 0x80, AT), "clrf n + 1, 0; bcf n, 7, 0"},
        {o18MOD16A_Iconst(0, v, 2, 0, 0x8000, AT), "bcf v + 3, 7, 1"},
        // Through FSR0, which ends back at the low byte.
        {o18MOD16A_Iconst(0, INDF0sym, 0, 0, 0x100, AT), "movf POSTINC0, 1, 0; clrf POSTDEC0, 0"},
        {o18MOD16A_Iconst(0, INDF0sym, 0, 0, 8, AT), "movlw 7; andwf POSTINC0, 1, 0; clrf POSTDEC0, 0"},
        {o18MOD16A_Iconst(0, INDF0sym, 0, 0, 0x2000, AT),
         "movf POSTINC0, 1, 0; movlw 31; andwf POSTDEC0, 1, 0"},
        // In program memory, TBLPTR ends back at the low byte; a cleared
        // byte is not read first.
        {o18MOD16A_Iconst(0, TBL, 0, 0, 8, AT),
         "tblrd; movlw 7; andwf TABLAT, 1, 0; tblwtpostinc; clrf TABLAT, 0; tblwtpostdec"},
        {o18MOD16A_Iconst(0, TBL, 0, 0, 0x100, AT), "tblrdpostinc; clrf TABLAT, 0; tblwtpostdec"},
        {o18MOD16A_Iconst(0, TBL, 0, 0, 0x4000, AT),
         "tblrdpostinc; tblrd; movlw 63; andwf TABLAT, 1, 0; tblwtpostdec"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

}  // namespace
