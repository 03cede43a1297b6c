// Multi-byte moves, constant stores, complement, negation and the
// program-memory pointer advance.
#include <cstring>

#include "codegen/gen18-24.h"
#include "codegen/gen18-32.h"
#include "tests/common/codegen_listing.h"

namespace {

// Checks the listings of lists that copy, store, complement and negate multi-byte values, and of
// the list that advances the table pointer by a constant. Rows pair a built list with its expected
// text, and a loop compares the two. The operand's symbol decides how its bytes are reached:
// directly, through FSR0 or FSR2, or through TABLAT with table reads and writes. Lists that walk a
// pointer work from byte 0 upwards, and negation steps the pointer back at the end, whereas moves
// and stores leave it past the last byte.
struct Case {
    ocode *list;
    const char *expect;
};

class Move32Test : public SequenceTest {};

// MOVFF carries full addresses in its two words, so banked operands need no bank select here. The
// listing shows the source in the first word and the destination after word2.
TEST_F(Move32Test, Moves) {
    // A write to program memory fills TABLAT first and then issues the table write; a read runs
    // the other way round. The PLUSW2 rows load the index into W for each byte, 2 to 5 for a
    // four-byte slot at offset 2, so W is lost but FSR2 stays put.
    const Case cases[] = {
        {o18MOVLong(3, v, 0, w, 1, AT),
         "movff w + 1; word2 v; movff w + 2; word2 v + 1; movff w + 3; word2 v + 2"},
        {o18MOVLong(3, INDF0sym, 0, v, 0, AT),
         "movff v; word2 POSTINC0; movff v + 1; word2 POSTINC0; movff v + 2; word2 POSTINC0"},
        {o18MOVLong(3, TBL, 0, n, 0, AT),
         "movff n; word2 TABLAT; tblwtpostinc; movff n + 1; word2 TABLAT; tblwtpostinc; "
         "movff n + 2; word2 TABLAT; tblwtpostinc"},
        {o18MOVLong(3, v, 0, INDF0sym, 0, AT),
         "movff POSTINC0; word2 v; movff POSTINC0; word2 v + 1; movff POSTINC0; word2 v + 2"},
        {o18MOVLong(3, v, 0, TBL, 0, AT),
         "tblrdpostinc; movff TABLAT; word2 v; tblrdpostinc; movff TABLAT; word2 v + 1; "
         "tblrdpostinc; movff TABLAT; word2 v + 2"},
        // A frame slot read through PLUSW2; byte 0 of the frame through INDF2.
        {o18MOVLong(4, v, 0, INDF2sym, 2, AT),
         "movlw 2; movff PLUSW2; word2 v; movlw 3; movff PLUSW2; word2 v + 1; movlw 4; "
         "movff PLUSW2; word2 v + 2; movlw 5; movff PLUSW2; word2 v + 3"},
        {o18MOVLong(3, v, 0, INDF2sym, 0, AT),
         "movff INDF2; word2 v; movlw 1; movff PLUSW2; word2 v + 1; movlw 2; movff PLUSW2; "
         "word2 v + 2"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// The byte value picks the instruction: CLRF for 00, SETF for FF, otherwise MOVLW and MOVWF.
// 0x12FF00AB is stored low byte first as 171, 00, FF and 18.
TEST_F(Move32Test, ConstantStores) {
    const intptr_t addr = reinterpret_cast<intptr_t>(s);
    // The bank-select flag and the access bit are separate. The RELOC_CONST row on v passes flag 0
    // and gets no MOVLB, yet its MOVWF still prints access bit 1.
    const Case cases[] = {
        // The bank is selected again before every byte.
        {o18MOVLong_Gconst(3, v, 0, 1, INT_CONST, 0, 0, AT),
         "movlb high( v ); clrf v, 1; movlb high( v ); clrf v + 1, 1; movlb high( v ); "
         "clrf v + 2, 1"},
        {o18MOVLong_Gconst(4, n, 0, 0, INT_CONST, 0x12FF00AB, 0, AT),
         "movlw 171; movwf n, 0; clrf n + 1, 0; setf n + 2, 0; movlw 18; movwf n + 3, 0"},
        {o18MOVLong_Gconst(3, INDF0sym, 0, 0, INT_CONST, 0x00FF01, 0, AT),
         "movlw 1; movwf POSTINC0, 0; setf POSTINC0, 0; clrf POSTINC0, 0"},
        {o18MOVLong_Gconst(3, TBL, 0, 0, INT_CONST, 0x000001, 0, AT),
         "movlw 1; movwf TABLAT, 0; tblwtpostinc; clrf TABLAT, 0; tblwtpostinc; "
         "clrf TABLAT, 0; tblwtpostinc"},
        {o18MOVLong_Gconst(3, v, 0, 0, RELOC_CONST, addr, 2, AT),
         "movlw s + 2; movwf v, 1; movlw high( s + 2 ); movwf v + 1, 1; "
         "movlw upper( s + 2 ); movwf v + 2, 1"},
        // The fourth byte of a 24-bit data address is 0.
        {o18MOVLong_Gconst(4, INDF0sym, 0, 0, RELOC_CONST, addr, 0, AT),
         "movlw s; movwf POSTINC0, 0; movlw high( s ); movwf POSTINC0, 0; "
         "movlw upper( s ); movwf POSTINC0, 0; clrf POSTINC0, 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// 0x00FF1200 gives the bytes 00, 18, FF and 00, and so uses the three store forms in one list. The
// value -1 becomes four SETF instructions.
TEST_F(Move32Test, Literal32) {
    float one = 1.0f;
    uint32_t bits;
    // Copying the bytes yields the float's bit pattern; a cast to an integer would give the value
    // 1 instead.
    memcpy(&bits, &one, sizeof bits);
    const Case cases[] = {
        {o18LoadLiteral32(n, 0, 0, INT_CONST, 0x00FF1200, 0, AT),
         "clrf n, 0; movlw 18; movwf n + 1, 0; setf n + 2, 0; clrf n + 3, 0"},
        // The caller selects the bank of a banked destination.
        {o18LoadLiteral32(v, 4, 1, INT_CONST, -1, 0, AT),
         "setf v + 4, 1; setf v + 5, 1; setf v + 6, 1; setf v + 7, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
    // A float is stored through its 32-bit pattern.
    const std::string pattern = Listing(o18MovLiteralFloat(n, 0, 0, one, AT));
    // Without this check two empty listings would compare equal and the next test would prove
    // nothing.
    EXPECT_NE(pattern, "");
    EXPECT_EQ(Listing(o18LoadLiteral32(n, 0, 0, FLOAT_CONST, static_cast<intptr_t>(bits), 0, AT)),
              pattern);
}

TEST_F(Move32Test, Literal32OfAnAddress) {
    EXPECT_EQ(Listing(o18LoadLiteral32(n, 0, 0, RELOC_CONST, reinterpret_cast<intptr_t>(s), 5, AT)),
              "movlw s + 5; movwf n, 0; movlw high( s + 5 ); movwf n + 1, 0; "
              "movlw upper( s + 5 ); movwf n + 2, 0; clrf n + 3, 0");
    // The value 3 stands where the other calls pass INT_CONST, FLOAT_CONST or RELOC_CONST. It must
    // end in an internal error, not in a list that stores nothing.
    EXPECT_DEATH(o18LoadLiteral32(n, 0, 0, 3, 0, 0, AT), "Internal compiler error");
}

// COMF puts the complement in W and MOVWF stores it, so the source stays unchanged and W holds the
// last byte afterwards.
TEST_F(Move32Test, Complement) {
    const Case cases[] = {
        {o18Com32(n, 0, 0, d, 4, 0, AT),
         "comf d + 4, 0, 1; movwf n, 0; comf d + 5, 0, 1; movwf n + 1, 0; comf d + 6, 0, 1; "
         "movwf n + 2, 0; comf d + 7, 0, 1; movwf n + 3, 0"},
        // Both banked: a bank select before each instruction, with its own offset.
        {o18Com32(v, 0, 1, w, 0, 1, AT),
         "movlb high( w ); comf w, 0, 1; movlb high( v ); movwf v, 1; "
         "movlb high( w + 1 ); comf w + 1, 0, 1; movlb high( v + 1 ); movwf v + 1, 1; "
         "movlb high( w + 2 ); comf w + 2, 0, 1; movlb high( v + 2 ); movwf v + 2, 1; "
         "movlb high( w + 3 ); comf w + 3, 0, 1; movlb high( v + 3 ); movwf v + 3, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// NEGF negates byte 0 and sets carry only if that byte was zero. The bytes above are complemented
// and get the carry through ADDWFC, with W held at 0 from the first instruction on. For 0x000100
// byte 0 stays 00 with carry 1, byte 1 goes 01, FE, FF without carry, and byte 2 becomes FF:
// 0xFFFF00. COMF leaves carry alone, so it may stand between the additions.
TEST_F(Move32Test, Negation) {
    // Through INDF0 the complement reads the byte in place and the ADDWFC does the step, so the
    // pointer moves once per byte. Three bytes take two steps, which SUBFSR or two
    // post-decrementing table reads undo.
    const Case cases[] = {
        {o18NegateLong(3, INDF0sym, 0, 0, AT),
         "movlw 0; negf POSTINC0, 0; comf INDF0, 1, 0; addwfc POSTINC0, 1, 0; comf INDF0, 1, 0; "
         "addwfc INDF0, 1, 0; subfsr 0, 2"},
        {o18NegateLong(3, TBL, 0, 0, AT),
         "movlw 0; tblrd; negf TABLAT, 0; tblwtpostinc; tblrd; comf TABLAT, 1, 0; "
         "addwfc TABLAT, 1, 0; tblwtpostinc; tblrd; comf TABLAT, 1, 0; addwfc TABLAT, 1, 0; "
         "tblwt; tblrdpostdec; tblrdpostdec"},
        {o18NegateLong(4, n, 0, 0, AT),
         "movlw 0; negf n, 0; comf n + 1, 1, 0; addwfc n + 1, 1, 0; comf n + 2, 1, 0; "
         "addwfc n + 2, 1, 0; comf n + 3, 1, 0; addwfc n + 3, 1, 0"},
        {o18NegateLong(3, v, 2, 1, AT),
         "movlw 0; movlb high( v + 2 ); negf v + 2, 1; movlb high( v + 2 ); comf v + 3, 1, 1; "
         "addwfc v + 3, 1, 1; movlb high( v + 2 ); comf v + 4, 1, 1; addwfc v + 4, 1, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

// Zero bytes below the lowest nonzero byte of the step are skipped, since adding them changes
// nothing and makes no carry. The lowest nonzero byte uses INCF when it is 1 and ADDWF otherwise.
// Bytes above it are added with ADDWFC even when zero, or a carry would be dropped. 0x200
// therefore starts at TBLPTRL + 1 with 2 and still adds 0 to the byte above.
TEST_F(Move32Test, FarRomPointerBump) {
    const struct {
        unsigned step;
        const char *expect;
    } cases[] = {
        {0, ""},
        {0x1000000, ""},  // bits above 23 are ignored
        {1, "incf TBLPTRL, 1, 0; movlw 0; addwfc TBLPTRL + 1, 1, 0; movlw 0; "
            "addwfc TBLPTRL + 2, 1, 0"},
        {0x200, "movlw 2; addwf TBLPTRL + 1, 1, 0; movlw 0; addwfc TBLPTRL + 2, 1, 0"},
        {0x100, "incf TBLPTRL + 1, 1, 0; movlw 0; addwfc TBLPTRL + 2, 1, 0"},
        {0x10000, "incf TBLPTRL + 2, 1, 0"},
        {0x30000, "movlw 3; addwf TBLPTRL + 2, 1, 0"},
        {0x123456, "movlw 86; addwf TBLPTRL, 1, 0; movlw 52; addwfc TBLPTRL + 1, 1, 0; "
                   "movlw 18; addwfc TBLPTRL + 2, 1, 0"},
    };
    // The step is printed on failure because the rows differ by nothing else.
    for (const auto &c : cases)
        EXPECT_EQ(Listing(o18BumpFarRomPointer(c.step, AT)), c.expect) << c.step;
}

}  // namespace
