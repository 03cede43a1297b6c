// Destination op= source for one byte, with a byte, a constant or a one-bit
// bit-field.
#include "codegen/gen18-8.h"
#include "ir/pcodell.h"
#include "tests/common/codegen_listing.h"
#include "tests/common/sequence_bench.h"

namespace {

using bench::Mode;

// Checks destination op= source for one byte in two ways: by the text and word count of the
// generated sequence, and by running constant operations on a bench and comparing the results. The
// destination's symbol selects the form: INDF2 stands for a frame byte at the given offset,
// TBLPTRL for a table byte that passes through TABLAT, and other symbols are operated on in place.
// One-bit fields have their own builders, with a symbol or an indexed operand.
class Cop8Test : public SequenceTest {};

// A frame byte at a non-zero offset is reached through PLUSW2, which needs W as index. An
// operation that also needs W for its operand therefore works on a copy in INDF1 and reloads the
// index before copying back. Single-bit, clear and set forms leave W free and avoid the copy.
// Clearing or setting a table byte omits tblrd, because the old value does not matter.
TEST_F(Cop8Test, ConstantOperandForms) {
    const struct {
        int cop;
        symbol *sym;
        int32_t offset;
        int banked;
        int constant;
        const char *expect;
        // Program words, counting both words of a movff. For XOR of frame byte 2 with 0x35: movlw
        // 1, movff 2, movlw 1, xorwf 1, movlw 1, movff 2, in total 8.
        int words;
    } cases[] = {
        {B_AND, &far_.sym, 0, 1, 0xFF, "", 0},
        {B_AND, &far_.sym, 0, 1, 0x1FF, "", 0},
        {B_ADD, &far_.sym, 0, 0, 0, "", 0},
        {B_OR, INDF0sym, 0, 0, 0, "", 0},
        {B_XOR, INDF0sym, 0, 0, 0, "", 0},
        {B_ADD, &far_.sym, 0, 1, 0xFF, "movlb high( f ); decf f, 1, 1", 2},
        {B_ADD, INDF0sym, 0, 0, 1, "incf INDF0, 1, 0", 1},
        {B_XOR, INDF2sym, 0, 0, 0xFF, "comf INDF2, 1, 0", 1},
        {B_AND, &far_.sym, 1, 1, 0, "movlb high( f + 1 ); clrf f + 1, 1", 2},
        {B_OR, &near_.sym, 0, 0, 0xFF, "setf n, 0", 1},
        {B_OR, INDF2sym, 6, 0, 0x10, "movlw 6; bsf PLUSW2, 4, 0", 2},
        {B_XOR, INDF0sym, 0, 0, 0x40, "btg INDF0, 6, 0", 1},
        {B_AND, TBLPTRLsym, 0, 0, 0xF7, "tblrd; bcf TABLAT, 3, 0; tblwt", 3},
        {B_AND, TBLPTRLsym, 0, 0, 0, "clrf TABLAT, 0; tblwt", 2},
        {B_OR, TBLPTRLsym, 0, 0, 0xFF, "setf TABLAT, 0; tblwt", 2},
        {B_ADD, TBLPTRLsym, 0, 0, 1, "tblrd; incf TABLAT, 1, 0; tblwt", 3},
        {B_XOR, INDF2sym, 2, 0, 0x35,
         "movlw 2; movff PLUSW2; word2 INDF1; movlw 53; xorwf INDF1, 1, 0; movlw 2; movff INDF1; word2 PLUSW2", 8},
        {B_ADD, INDF2sym, 3, 0, 0x80,
         "movlw 3; movff PLUSW2; word2 INDF1; movlw 128; addwf INDF1, 1, 0; movlw 3; movff INDF1; word2 PLUSW2", 8},
        {B_ADD, &near_.sym, 0, 0, 5, "movlw 5; addwf n, 1, 0", 2},
        {B_OR, &far_.sym, 0, 1, 0x0C, "movlw 12; movlb high( f ); iorwf f, 1, 1", 3},
        {B_AND, TBLPTRLsym, 0, 0, 0x0C, "movlw 12; tblrd; andwf TABLAT, 1, 0; tblwt", 4},
        {B_XOR, INDF2sym, 0, 0, 0x0C, "movlw 12; xorwf INDF2, 1, 0", 2},
        {B_AND, INDF0sym, 0, 0, 0x7F, "bcf INDF0, 7, 0", 1},
    };
    for (const auto &c : cases) {
        // Starts at a value no sequence can have, so a builder that failed to write the count
        // would be noticed even where 0 words are expected.
        int words = -1;
        EXPECT_EQ(Listing(o18cop8A_Iconst(c.cop, c.sym, c.offset, c.banked, c.constant, &words, AT)), c.expect)
            << c.cop << " " << c.constant;
        EXPECT_EQ(words, c.words) << c.cop << " " << c.constant;
    }
    // The word count is optional: a null pointer gives the same list.
    EXPECT_EQ(Listing(o18cop8A_Iconst(B_ADD, &near_.sym, 0, 0, 5, nullptr, AT)), "movlw 5; addwf n, 1, 0");
}

// The three lists run one after the other, on f and on the frame bytes 9
// and 0 (either mode reaches them the same way; the bench runs extended).
TEST_F(Cop8Test, ConstantOperationsComputeTheResult) {
    // Has both set and clear bits, so AND, OR and XOR each have bits to change and bits to keep.
    const int x = 0xA6;
    SequenceBench r(Mode::Extended);
    for (int cop = B_ADD; cop <= B_XOR; ++cop) {
        for (int c = 0; c < 256; ++c) {
            // Addition wraps to 8 bits: 0xA6 + 0x5A is 0x100, so 0 is expected. The other
            // operators cannot leave the byte range.
            int expect = cop == B_ADD ? (x + c) & 0xFF : cop == B_AND ? x & c : cop == B_OR ? x | c : x ^ c;
            ocode *memory = o18cop8A_Iconst(cop, &far_.sym, 0, 0, c, nullptr, AT);
            // Offset 9 takes the path through PLUSW2 and offset 0 the direct one through INDF2, so
            // both frame forms are run for every constant.
            ocode *frame = o18cop8A_Iconst(cop, INDF2sym, 9, 0, c, nullptr, AT);
            ocode *frame0 = o18cop8A_Iconst(cop, INDF2sym, 0, 0, c, nullptr, AT);
            ASSERT_EQ(r.load(objAppend(objAppend(memory, frame), frame0)), "");
            // The operations overwrite their operands, so all three bytes are set anew for each
            // constant.
            r.set("f", x);
            r.set_frame(9, x);
            r.set_frame(0, x);
            ASSERT_EQ(r.run(), "") << cop << " " << c;
            EXPECT_EQ(r.get("f"), expect) << cop << " " << c;
            EXPECT_EQ(r.frame(9), expect) << cop << " " << c;
            EXPECT_EQ(r.frame(0), expect) << cop << " " << c;
        }
    }
}

// The source normally goes to W and is then combined with the destination. For a frame destination
// at a non-zero offset the copy to INDF1 comes first, since its index would destroy a source
// already in W; the copy back may reuse W because the result is in INDF1 by then. A table
// destination is read after the source is in W. With WREG as source there is nothing to load.
TEST_F(Cop8Test, ByteOperandForms) {
    const struct {
        int cop;
        symbol *dst;
        int32_t dst_offset;
        int dst_banked;
        symbol *src;
        int32_t src_offset;
        int src_banked;
        const char *expect;
        int words;
    } cases[] = {
        {B_OR, INDF0sym, 0, 0, INDF2sym, 3, 0, "movlw 3; movf PLUSW2, 0, 0; iorwf INDF0, 1, 0", 3},
        {B_ADD, &far_.sym, 0, 1, &near_.sym, 0, 0, "movf n, 0, 0; movlb high( f ); addwf f, 1, 1", 3},
        {B_AND, INDF2sym, 4, 0, &far_.sym, 2, 1,
         "movlw 4; movff PLUSW2; word2 INDF1; movlb high( f + 2 ); movf f + 2, 0, 1; andwf INDF1, 1, 0; "
         "movlw 4; movff INDF1; word2 PLUSW2",
         9},
        {B_XOR, TBLPTRLsym, 0, 0, INDF0sym, 0, 0, "movf INDF0, 0, 0; tblrd; xorwf TABLAT, 1, 0; tblwt", 4},
        {B_ADD, INDF2sym, 0, 0, TBLPTRLsym, 0, 0, "tblrd; movf TABLAT, 0, 0; addwf INDF2, 1, 0", 3},
        {B_ADD, INDF2sym, 0, 0, INDF2sym, 0, 0, "movf INDF2, 0, 0; addwf INDF2, 1, 0", 2},
        {B_OR, &near_.sym, 0, 0, WREGsym, 0, 0, "iorwf n, 1, 0", 1},
        // Any other register is plain memory.
        {B_ADD, TABLATsym, 0, 0, POSTINC0sym, 0, 0, "movf POSTINC0, 0, 0; addwf TABLAT, 1, 0", 2},
    };
    for (const auto &c : cases) {
        int words = -1;
        EXPECT_EQ(Listing(o18cop8A(c.cop, c.dst, c.dst_offset, c.dst_banked, c.src, c.src_offset, c.src_banked,
                                   &words, AT)),
                  c.expect);
        EXPECT_EQ(words, c.words) << c.expect;
    }
}

// Only the lowest bit of the constant counts for a field one bit wide. Addition modulo 2 is a
// toggle, so adding 1 gives btg and adding 2 gives nothing; AND with 2 has a low bit of 0 and
// clears the field.
TEST_F(Cop8Test, OneBitField) {
    const struct {
        int cop;
        int constant;
        const char *expect;
        // The same operation on operand 4 as a plain index, listed with access operand 0 instead
        // of 1.
        const char *expect_idx;
    } cases[] = {
        {B_ADD, 1, "btg f, 3, 1", "btg 4, 3, 0"}, {B_ADD, 2, "", ""},
        {B_XOR, 3, "btg f, 3, 1", "btg 4, 3, 0"}, {B_XOR, 0, "", ""},
        {B_AND, 1, "", ""},                       {B_AND, 2, "bcf f, 3, 1", "bcf 4, 3, 0"},
        {B_OR, 1, "bsf f, 3, 1", "bsf 4, 3, 0"},  {B_OR, 0, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Listing(o18copBitfieldOneLiteral(c.cop, &far_.sym, 0, 1, 3, c.constant, AT)), c.expect);
        EXPECT_EQ(Listing(o18copBitfieldOneLiteral_idx(c.cop, 4, 3, c.constant, AT)), c.expect_idx);
    }
}

// The constants are chosen so that an operation would be needed: 0x12 has two bits set and fits
// none of the short forms.
TEST_F(Cop8Test, SubOperatorOutOfRange) {
    EXPECT_DEATH(o18cop8A(4, &far_.sym, 0, 0, &near_.sym, 0, 0, nullptr, AT), "Internal compiler error");
    EXPECT_DEATH(o18cop8A_Iconst(4, &far_.sym, 0, 0, 0x12, nullptr, AT), "Internal compiler error");
    EXPECT_DEATH(o18copBitfieldOneLiteral(4, &far_.sym, 0, 0, 1, 1, AT), "Internal compiler error");
    EXPECT_DEATH(o18copBitfieldOneLiteral_idx(-1, 0, 1, 0, AT), "Internal compiler error");
}

}  // namespace
