// 16-bit moves, constant stores, negation and pointer bumps.
#include <cstring>

#include "tests/common/codegen_listing.h"

namespace {

// Checks the listings of 16-bit moves, constant stores, negation and the steps added to FSR0 and
// TBLPTR. The first three tests build their sequences in a table of rows, while the pointer tests
// list steps and generate the code inside the loop. Indirect operands use a postincrement on the
// low byte and a postdecrement on the high one, so the pointer ends where it began.
struct Case {
    ocode *list;
    const char *expect;
};

class Move16Test : public SequenceTest {};

TEST_F(Move16Test, Moves) {
    // MOVFF copies memory to memory with a full address, so these moves need neither W nor a bank
    // select. Moving a value onto itself emits nothing.
    const Case cases[] = {
        {o18MOV16(v, 2, v, 2, AT), ""},
        {o18MOV16(v, 0, w, 0, AT), "movff w; word2 v; movff w + 1; word2 v + 1"},
        {o18MOV16(v, 2, v, 0, AT), "movff v; word2 v + 2; movff v + 1; word2 v + 3"},
        {o18MOV16(INDF0sym, 0, v, 0, AT), "movff v; word2 POSTINC0; movff v + 1; word2 POSTDEC0"},
        {o18MOV16(TBL, 0, v, 2, AT),
         "movff v + 2; word2 TABLAT; tblwtpostinc; movff v + 3; word2 TABLAT; tblwtpostdec"},
        {o18MOV16(n, 1, INDF0sym, 0, AT), "movff POSTINC0; word2 n + 1; movff POSTDEC0; word2 n + 2"},
        {o18MOV16(FSR0Lsym, 0, TBL, 0, AT),
         "tblrdpostinc; movff TABLAT; word2 FSR0L; tblrdpostdec; movff TABLAT; word2 FSR0L + 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Move16Test, ConstantStores) {
    const intptr_t addr = reinterpret_cast<intptr_t>(s);
    float tenth = 0.1f;  // bit pattern 0x3DCCCCCD
    uint32_t bits;
    // Copies the bits; a conversion to an integer would give 0.
    memcpy(&bits, &tenth, sizeof bits);
    // Bytes 0 and 0xFF become CLRF and SETF, others go through W. Only the low 16 bits of the
    // float are stored: 0xCD is 205 and 0xCC is 204. For an address, high() covers symbol plus
    // offset, so a carry out of the low byte is included.
    const Case cases[] = {
        // One bank select serves both bytes.
        {o18MOV16_Gconst(v, 0, 1, INT_CONST, 0x12FF, 0, AT),
         "movlb high( v ); setf v, 1; movlw 18; movwf v + 1, 1"},
        {o18MOV16_Gconst(n, 2, 0, INT_CONST, 0xFF00, 0, AT), "clrf n + 2, 0; setf n + 3, 0"},
        {o18MOV16_Gconst(INDF0sym, 0, 0, INT_CONST, 0, 0, AT), "clrf POSTINC0, 0; clrf POSTDEC0, 0"},
        {o18MOV16_Gconst(TBL, 0, 0, INT_CONST, 0x00AB, 0, AT),
         "movlw 171; movwf TABLAT, 0; tblwtpostinc; clrf TABLAT, 0; tblwtpostdec"},
        {o18MOV16_Gconst(v, 0, 0, RELOC_CONST, addr, 1, AT),
         "movlw s + 1; movwf v, 1; movlw high( s + 1 ); movwf v + 1, 1"},
        {o18MOV16_Gconst(v, 0, 0, FLOAT_CONST, static_cast<intptr_t>(bits), 0, AT),
         "movlw 205; movwf v, 1; movlw 204; movwf v + 1, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Move16Test, Negation) {
    // The high byte is complemented and gets 1 more only if the low byte was 0, the one case where
    // NEGF sets the carry. 0x0100 gives low 0 with carry, then 0xFE + 1 = 0xFF, so 0xFF00.
    const Case cases[] = {
        {o18Negate16(INDF0sym, 0, 0, AT),
         "negf POSTINC0, 0; comf INDF0, 1, 0; movlw 0; addwfc POSTDEC0, 1, 0"},
        {o18Negate16(TBL, 0, 0, AT),
         "tblrd; negf TABLAT, 0; tblwtpostinc; tblrd; comf TABLAT, 1, 0; movlw 0; "
         "addwfc TABLAT, 1, 0; tblwtpostdec"},
        {o18Negate16(v, 2, 1, AT),
         "movlb high( v + 2 ); negf v + 2, 1; comf v + 3, 1, 1; movlw 0; addwfc v + 3, 1, 1"},
        {o18Negate16(n, 0, 0, AT), "negf n, 0; comf n + 1, 1, 0; movlw 0; addwfc n + 1, 1, 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Move16Test, RamPointerBump) {
    const struct {
        uint32_t step;
        // Past a step of 1, the two bytes are added separately: 0x1234 adds 52, then 18 with the
        // carry.
        const char *expect;
    } cases[] = {
        {0, ""},
        {0x10000, ""},  // bits above 15 are ignored
        {1, "addfsr 0, 1"},  // touches no byte
        {2, "movlw 2; addwf FSR0L, 1, 0; movlw 0; addwfc FSR0L + 1, 1, 0"},
        {0x100, "incf FSR0L + 1, 1, 0"},
        {0x101, "incf FSR0L, 1, 0; movlw 1; addwfc FSR0L + 1, 1, 0"},
        {0x300, "movlw 3; addwf FSR0L + 1, 1, 0"},
        {0x1234, "movlw 52; addwf FSR0L, 1, 0; movlw 18; addwfc FSR0L + 1, 1, 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Listing(o18BumpRamPointer(c.step, AT)), c.expect) << c.step;
}

TEST_F(Move16Test, NearRomPointerBump) {
    const struct {
        uint32_t step;
        // Only the low two bytes of TBLPTR change, so 0x10201 acts as 0x0201.
        const char *expect;
    } cases[] = {
        {0, ""},
        // No one-instruction form for a step of 1.
        {1, "incf TBLPTRL, 1, 0; movlw 0; addwfc TBLPTRL + 1, 1, 0"},
        {0x20, "movlw 32; addwf TBLPTRL, 1, 0; movlw 0; addwfc TBLPTRL + 1, 1, 0"},
        {0x100, "incf TBLPTRL + 1, 1, 0"},
        {0x500, "movlw 5; addwf TBLPTRL + 1, 1, 0"},
        {0x10201, "incf TBLPTRL, 1, 0; movlw 2; addwfc TBLPTRL + 1, 1, 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Listing(o18BumpNearRomPointer(c.step, AT)), c.expect) << c.step;
}

}  // namespace
