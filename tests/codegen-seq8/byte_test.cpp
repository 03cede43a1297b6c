// One-byte operations with W, general-constant bytes and memory op= literal.
#include <cstring>

#include "codegen/gen18-8.h"
#include "codegen/inst.h"
#include "ir/pcodell.h"
#include "tests/common/codegen_listing.h"

namespace {

// Checks the instruction sequences built for one-byte work on W, constant bytes and memory
// operands. Where a table holds lists, the builders run while the table is being initialised, and
// a loop then compares each listing with the expected text. Listing also checks the position and
// links of every element and frees the list, so a list can be listed only once. Address constants
// are passed as the pointer to a symbol held in an integer, and float constants as their bit
// pattern. The death tests cover arguments that the builders refuse.
class ByteTest : public SequenceTest {
protected:
    test_symbol a_{"a"};
    // The constant builders take one integer argument for numbers and addresses alike, so the
    // pointer to the symbol inside a_ is cast to fit it.
    intptr_t A() { return reinterpret_cast<intptr_t>(&a_.sym); }
    // Copies the representation, not the numeric value: 1.0f gives 0x3F800000 and not 1. Going
    // through an unsigned 32-bit variable keeps the sign bit of a negative float from being
    // extended where intptr_t is wider.
    static intptr_t FloatBits(float f) {
        uint32_t bits;
        memcpy(&bits, &f, sizeof bits);
        return bits;
    }
};

// Carry matters only to addition: the Next builders turn addwf into addwfc, while AND and OR look
// the same as for a first byte. A literal operand is listed as passed, so 0x105 appears as 261.
// The complement of frame byte 0 reads INDF2 directly; for byte 5, W must first hold the index for
// PLUSW2, and destination 0 then replaces that index with the result.
TEST_F(ByteTest, OperationsOfW) {
    const struct {
        ocode *list;
        const char *expect;
    } cases[] = {
        {o18copLW(B_ADD, 0x105, AT), "addlw 261"},
        {o18copLW(B_AND, 3, AT), "andlw 3"},
        {o18copLW(B_OR, 4, AT), "iorlw 4"},
        {o18copLW(B_XOR, 5, AT), "xorlw 5"},
        {o18copWF(B_AND, &far_.sym, 1, 0, 1, AT), "andwf f + 1, 0, 1"},
        {o18copWF(B_ADD, &near_.sym, 0, 1, 0, AT), "addwf n, 1, 0"},
        {o18copWF_idx(B_XOR, 4, 0, AT), "xorwf 4, 0, 0"},
        {o18copWFNext(B_ADD, &far_.sym, 2, 1, 1, AT), "addwfc f + 2, 1, 1"},
        {o18copWFNext(B_OR, &near_.sym, 0, 1, 0, AT), "iorwf n, 1, 0"},
        {o18copWFNext_idx(B_ADD, 4, 1, AT), "addwfc 4, 1, 0"},
        {o18copWFNext_idx(B_AND, 4, 0, AT), "andwf 4, 0, 0"},
        {o18SubWF(&far_.sym, 0, 1, 1, AT), "subwf f, 1, 1"},
        {o18ComplementStack8(0, AT), "comf INDF2, 0, 0"},
        {o18ComplementStack8(5, AT), "movlw 5; comf PLUSW2, 0, 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(ByteTest, ConstantBytesIntoW) {
    // From low to very upper the bytes are 0x78 = 120, 0x56 = 86, 0x34 = 52 and 0x12 = 18. The
    // addend 9 has no effect on an integer constant, else the low byte would be 129. With an
    // address the addend stays inside high( ) and upper( ), so a carry out of the low byte still
    // reaches the higher ones.
    const intptr_t v = 0x12345678;
    const struct {
        ocode *list;
        const char *expect;
    } cases[] = {
        {o18LoadLiteralW(INT_CONST, v, 9, AT), "movlw 120"},
        {o18LoadLiteralHighW(INT_CONST, v, 9, AT), "movlw 86"},
        {o18LoadLiteralUpperW(INT_CONST, v, 9, AT), "movlw 52"},
        {o18LoadLiteralVeryUpperW(INT_CONST, v, 9, AT), "movlw 18"},
        {o18LoadLiteralW(RELOC_CONST, A(), 3, AT), "movlw a + 3"},
        {o18LoadLiteralHighW(RELOC_CONST, A(), 3, AT), "movlw high( a + 3 )"},
        {o18LoadLiteralUpperW(RELOC_CONST, A(), 3, AT), "movlw upper( a + 3 )"},
        // A data address has 24 bits: its top byte is the integer 0.
        {o18LoadLiteralVeryUpperW(RELOC_CONST, A(), 3, AT), "movlw 0"},
        {o18SubLiteralW(INT_CONST, 0x1FF, 0, AT), "sublw 511"},
        {o18SubLiteralW(RELOC_CONST, A(), 3, AT), "sublw a + 3"},
        {o18AddLiteralW(INT_CONST, 7, 0, AT), "addlw 7"},
        {o18AddLiteralW(RELOC_CONST, A(), 0, AT), "addlw a"},
        {o18AndLiteralW(INT_CONST, 7, 0, AT), "andlw 7"},
        {o18AndLiteralW(RELOC_CONST, A(), 1, AT), "andlw a + 1"},
        {o18ORLiteralW(INT_CONST, 7, 0, AT), "iorlw 7"},
        {o18ORLiteralW(RELOC_CONST, A(), 1, AT), "iorlw a + 1"},
        {o18XORLiteralW(INT_CONST, 7, 0, AT), "xorlw 7"},
        {o18XORLiteralW(RELOC_CONST, A(), 1, AT), "xorlw a + 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);

    // The relocation types of the address bytes.
    const struct {
        ocode *list;
        // The type differs per address byte although the symbol is the same. The very upper byte
        // is a plain integer 0, so its operand carries type 0.
        int reloct;
    } relocs[] = {
        {o18LoadLiteralW(RELOC_CONST, A(), 0, AT), 4},
        {o18LoadLiteralHighW(RELOC_CONST, A(), 0, AT), 3},
        {o18LoadLiteralUpperW(RELOC_CONST, A(), 0, AT), 21},
        {o18LoadLiteralVeryUpperW(RELOC_CONST, A(), 0, AT), 0},
        {o18SubLiteralW(RELOC_CONST, A(), 0, AT), 4},
        {o18XORLiteralW(RELOC_CONST, A(), 0, AT), 4},
    };
    for (const auto &r : relocs) {
        EXPECT_EQ(r.list->data.inst.ins->operand[0].reloct, r.reloct);
        // These lists never pass through Listing, which would have freed them, so they are freed
        // here after the operand has been read.
        objFree(r.list);
    }
}

// A constant kind that a builder does not handle must stop the compiler instead of yielding some
// byte. FLOAT_CONST is refused by the W builders tried here, yet o18StoreLiteralF accepts it. That
// builder refuses byte number 4, since the bytes count from 0 to 3. EXPECT_DEATH runs each call in
// a child process, so the test itself survives.
TEST_F(ByteTest, ConstantByteFaults) {
    EXPECT_DEATH(o18LoadLiteralW(FLOAT_CONST, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18LoadLiteralUpperW(FLOAT_CONST, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18AddLiteralW(FLOAT_CONST, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18SubLiteralW(3, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18StoreLiteralF(&far_.sym, 0, 0, RELOC_CONST, A(), 0, 4, AT), "Internal compiler error");
    EXPECT_DEATH(o18StoreLiteralF(&far_.sym, 0, 0, 3, 0, 0, 0, AT), "Internal compiler error");
}

TEST_F(ByteTest, StoreConstantByte) {
    // Byte 0 is 0x00 and gives clrf, byte 1 is 0xFF and gives setf, byte 2 is 0x12 = 18 and needs
    // movlw with movwf, and byte 3 is 0x00 again. With WREG as destination the movlw alone
    // completes the store.
    const intptr_t v = 0x0012FF00;
    const struct {
        ocode *list;
        const char *expect;
    } cases[] = {
        {o18StoreLiteralF(&far_.sym, 0, 1, INT_CONST, v, 0, 0, AT), "clrf f, 1"},
        {o18StoreLiteralF(&far_.sym, 1, 1, INT_CONST, v, 0, 1, AT), "setf f + 1, 1"},
        {o18StoreLiteralF(&far_.sym, 2, 1, INT_CONST, v, 0, 2, AT), "movlw 18; movwf f + 2, 1"},
        {o18StoreLiteralF(&far_.sym, 3, 1, INT_CONST, v, 0, 3, AT), "clrf f + 3, 1"},
        {o18StoreLiteralF(WREGsym, 0, 0, INT_CONST, 0x34, 0, 0, AT), "movlw 52"},
        {o18StoreLiteralF(WREGsym, 0, 0, INT_CONST, 0, 0, 0, AT), "clrf WREG, 0"},
        {o18StoreLiteralF(WREGsym, 0, 0, INT_CONST, 0xFF, 0, 0, AT), "setf WREG, 0"},
        // An address byte is loaded even when it will turn out to be 0.
        {o18StoreLiteralF(&near_.sym, 0, 0, RELOC_CONST, A(), 0, 0, AT), "movlw a; movwf n, 0"},
        {o18StoreLiteralF(&near_.sym, 0, 0, RELOC_CONST, A(), 4, 1, AT), "movlw high( a + 4 ); movwf n, 0"},
        {o18StoreLiteralF(WREGsym, 0, 0, RELOC_CONST, A(), 4, 2, AT), "movlw upper( a + 4 )"},
        // ... but the top byte of a 24-bit address is known to be 0.
        {o18StoreLiteralF(&near_.sym, 3, 0, RELOC_CONST, A(), 4, 3, AT), "clrf n + 3, 0"},
        {o18StoreLiteralF(WREGsym, 0, 0, RELOC_CONST, A(), 4, 3, AT), "clrf WREG, 0"},
        // 1.0 is 0x3F800000.
        {o18StoreLiteralF(&far_.sym, 0, 0, FLOAT_CONST, FloatBits(1.0f), 0, 3, AT), "movlw 63; movwf f, 1"},
        {o18StoreLiteralF(&far_.sym, 0, 0, FLOAT_CONST, FloatBits(1.0f), 0, 1, AT), "clrf f, 1"},
        {o18MovLiteralFloat(&far_.sym, 0, 0, 1.0f, AT),
         "clrf f, 1; clrf f + 1, 1; movlw 128; movwf f + 2, 1; movlw 63; movwf f + 3, 1"},
        {o18MovLiteralFloat(&near_.sym, 4, 0, -2.5f, AT),  // 0xC0200000
         "clrf n + 4, 0; clrf n + 5, 0; movlw 32; movwf n + 6, 0; movlw 192; movwf n + 7, 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(ByteTest, MemoryOpLiteral) {
    const struct {
        int cop;
        int32_t literal;
        const char *expect;
        // The sequence for a byte that follows a lower one. Adding 0 cannot be dropped here,
        // because the carry from the lower byte must still be added.
        const char *expect_next;
    } cases[] = {
        {B_ADD, 0, "", "movlw 0; addwfc f, 1, 1"},
        {B_ADD, 1, "movlw 1; addwf f, 1, 1", "movlw 1; addwfc f, 1, 1"},
        {B_ADD, 0x80, "movlw 128; addwf f, 1, 1", "movlw 128; addwfc f, 1, 1"},
        {B_AND, 0xFF, "", ""},
        {B_AND, 0xFE, "bcf f, 0, 1", "bcf f, 0, 1"},
        {B_AND, 0, "clrf f, 1", "clrf f, 1"},
        {B_AND, 0x0F, "movlw 15; andwf f, 1, 1", "movlw 15; andwf f, 1, 1"},
        {B_OR, 0, "", ""},
        {B_OR, 0x80, "bsf f, 7, 1", "bsf f, 7, 1"},
        {B_OR, 0x180, "bsf f, 7, 1", "bsf f, 7, 1"},
        {B_OR, 0xFF, "setf f, 1", "setf f, 1"},
        {B_OR, 0x11, "movlw 17; iorwf f, 1, 1", "movlw 17; iorwf f, 1, 1"},
        {B_XOR, 0, "", ""},
        {B_XOR, 0x10, "btg f, 4, 1", "btg f, 4, 1"},
        {B_XOR, 0xFF, "comf f, 1, 1", "comf f, 1, 1"},
        {B_XOR, 0x33, "movlw 51; xorwf f, 1, 1", "movlw 51; xorwf f, 1, 1"},
    };
    for (const auto &c : cases) {
        // Only the low 8 bits of the literal count: OR with 0x180 acts as 0x80 and becomes bsf on
        // bit 7. AND with 0xFE has a single clear bit, bit 0, and becomes bcf.
        EXPECT_EQ(Listing(o18copLiteralF(c.cop, &far_.sym, 0, c.literal, 1, AT)), c.expect)
            << c.cop << " " << c.literal;
        EXPECT_EQ(Listing(o18copLiteralFNext(c.cop, &far_.sym, 0, c.literal, 1, AT)), c.expect_next)
            << c.cop << " " << c.literal;
    }
}

// Both 4 and -1 lie outside the range from B_ADD to B_XOR. The literal 5 is neither 0, 0xFF nor a
// single bit, so none of those short forms applies to it.
TEST_F(ByteTest, SubOperatorOutOfRange) {
    EXPECT_DEATH(o18copWF(4, &far_.sym, 0, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18copWFNext_idx(-1, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18copLW(4, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18copLiteralF(4, &far_.sym, 0, 5, 0, AT), "Internal compiler error");
}

}  // namespace
