// 16-bit operations with a literal, a general constant and a second value,
// the complement of a frame value and equality with a constant.
#include "tests/common/codegen_listing.h"
#include "tests/common/sequence_bench.h"

namespace {

struct Case {
    ocode *list;
    const char *expect;
};

class Ops16Test : public SequenceTest {};

TEST_F(Ops16Test, OperationWithLiteral) {
    const Case cases[] = {
        // x & 0x00FF: only the low byte is loaded.
        {o18opLiteral16(B_AND, 1, nullptr, 0, 0, 0xFF, v, 0, 0, AT), "movf v, 0, 1"},
        {o18opLiteral16(B_AND, 1, nullptr, 0, 0, 0xFF, v, 2, 1, AT),
         "movlb high( v + 2 ); movf v + 2, 0, 1"},
        {o18opLiteral16(B_AND, 1, nullptr, 0, 0, 0x1FF, v, 0, 0, AT), "movlw 255; andwf v, 0, 1"},
        {o18opLiteral16(B_OR, 1, nullptr, 0, 0, 0x1234, n, 0, 0, AT), "movlw 52; iorwf n, 0, 0"},
        // In place: the operation writes the file register, no store.
        {o18opLiteral16(B_XOR, 2, v, 2, 0, 0x1234, v, 2, 0, AT),
         "movlw 52; xorwf v + 2, 1, 1; movlw 18; xorwf v + 3, 1, 1"},
        // A zero byte still emits its MOVLW and operation.
        {o18opLiteral16(B_ADD, 2, d, 0, 0, 0x0100, v, 0, 0, AT),
         "movlw 0; addwf v, 0, 1; movwf d, 1; movlw 1; addwfc v + 1, 0, 1; movwf d + 1, 1"},
        // The source's bank for both bytes at its base offset; the
        // destination's bank at each byte.
        {o18opLiteral16(B_OR, 2, d, 0, 1, 0x0201, v, 0, 1, AT),
         "movlw 1; movlb high( v ); iorwf v, 0, 1; movlb high( d ); movwf d, 1; "
         "movlw 2; movlb high( v ); iorwf v + 1, 0, 1; movlb high( d + 1 ); movwf d + 1, 1"},
        // The same symbol at another offset is not in place.
        {o18opLiteral16(B_AND, 1, v, 2, 0, 0x0F, v, 0, 0, AT), "movlw 15; andwf v, 0, 1; movwf v + 2, 1"},
        // x & 0x00FF with a destination: the loaded low byte is stored.
        {o18opLiteral16(B_AND, 1, d, 0, 0, 0xFF, n, 0, 0, AT), "movf n, 0, 0; movwf d, 1"},
        {o18opLiteral16(B_AND, 2, d, 0, 1, 0xFF, v, 0, 1, AT),
         "movlb high( v ); movf v, 0, 1; movlb high( d ); movwf d, 1; "
         "movlw 0; movlb high( v ); andwf v + 1, 0, 1; movlb high( d + 1 ); movwf d + 1, 1"},
        // ... and in place nothing is stored.
        {o18opLiteral16(B_AND, 2, v, 0, 0, 0xFF, v, 0, 0, AT),
         "movf v, 0, 1; movlw 0; andwf v + 1, 1, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Ops16Test, AndWithLowByteMaskComputesIntoTheDestination) {
    SequenceBench into_d(bench::Mode::Extended), in_place(bench::Mode::Extended);
    ASSERT_EQ(into_d.load(o18opLiteral16(B_AND, 2, d, 0, 1, 0xFF, v, 0, 1, AT)), "");
    ASSERT_EQ(in_place.load(o18opLiteral16(B_AND, 2, v, 0, 1, 0xFF, v, 0, 1, AT)), "");
    for (uint16_t x : {0x0000, 0x00FF, 0x1234, 0xFF00, 0xFFFF}) {
        into_d.set("v", x, 2);
        into_d.set("d", 0xA5A5, 2);
        ASSERT_EQ(into_d.run(), "");
        EXPECT_EQ(into_d.get("d", 2), x & 0xFF) << x;
        EXPECT_EQ(into_d.get("v", 2), x);
        in_place.set("v", x, 2);
        ASSERT_EQ(in_place.run(), "");
        EXPECT_EQ(in_place.get("v", 2), x & 0xFF) << x;
    }
}

TEST_F(Ops16Test, OperationWithGeneralConstant) {
    const intptr_t addr = reinterpret_cast<intptr_t>(s);
    const Case cases[] = {
        // x | 0 in the low byte: the byte is only loaded, then stored.
        {o18opGconst16(B_OR, 2, d, 0, 0, INT_CONST, 0x1200, 0, v, 0, 0, AT),
         "movf v, 0, 1; movwf d, 1; movlw 18; iorwf v + 1, 0, 1; movwf d + 1, 1"},
        // No special case for the high byte nor for other operators.
        {o18opGconst16(B_ADD, 2, d, 0, 1, INT_CONST, 0x0012, 0, v, 0, 1, AT),
         "movlw 18; movlb high( v ); addwf v, 0, 1; movlb high( d ); movwf d, 1; "
         "movlw 0; movlb high( v ); addwfc v + 1, 0, 1; movlb high( d + 1 ); movwf d + 1, 1"},
        {o18opGconst16(B_AND, 1, v, 0, 0, INT_CONST, 0xF0, 0, v, 0, 0, AT), "movlw 240; andwf v, 1, 1"},
        {o18opGconst16(B_XOR, 1, nullptr, 0, 0, INT_CONST, 0x55, 0, n, 1, 0, AT), "movlw 85; xorwf n + 1, 0, 0"},
        {o18opGconst16(B_ADD, 2, d, 0, 0, RELOC_CONST, addr, 4, v, 0, 0, AT),
         "movlw s + 4; addwf v, 0, 1; movwf d, 1; movlw high( s + 4 ); addwfc v + 1, 0, 1; movwf d + 1, 1"},
        // An address's low byte is loaded even for B_OR.
        {o18opGconst16(B_OR, 1, nullptr, 0, 0, RELOC_CONST, addr, 0, v, 0, 0, AT), "movlw s; iorwf v, 0, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Ops16Test, AddressBytesCarryTheirRelocations) {
    ocode *list = o18opGconst16(B_ADD, 2, nullptr, 0, 0, RELOC_CONST, reinterpret_cast<intptr_t>(s),
                                4, v, 0, 0, AT);
    const ins *low = list->data.inst.ins;
    const ins *high = list->next->next->data.inst.ins;
    EXPECT_EQ(low->operand[0].reloct, RELOCT_LOW);
    EXPECT_EQ(high->operand[0].reloct, RELOCT_HIGH);
    EXPECT_EQ(high->operand[0].data.symbol.sym, s);
    EXPECT_EQ(high->operand[0].data.symbol.offset, 4);
    objFree(list);
}

TEST_F(Ops16Test, OperationOfTwoValues) {
    const Case cases[] = {
        // Storing into FSR0 while reading through it: the low byte waits in
        // INDF1 until the last read.
        {o18opF16(B_ADD, 2, FSR0Lsym, 0, 0, v, 0, 0, POSTINC0sym, 0, 0, AT),
         "movf v, 0, 1; addwf POSTINC0, 0, 0; movwf INDF1, 0; movf v + 1, 0, 1; "
         "addwfc POSTINC0, 0, 0; movwf FSR0L + 1, 0; movff INDF1; word2 FSR0L"},
        {o18opF16(B_AND, 2, FSR0Hsym, 0, 0, v, 0, 0, POSTINC0sym, 0, 0, AT),
         "movf v, 0, 1; andwf POSTINC0, 0, 0; movwf INDF1, 0; movf v + 1, 0, 1; "
         "andwf POSTINC0, 0, 0; movwf FSR0L + 1, 0; movff INDF1; word2 FSR0L"},
        // A banked first operand: its bank selected once per byte, by the load.
        {o18opF16(B_XOR, 2, d, 0, 0, v, 0, 1, n, 0, 0, AT),
         "movlb high( v ); movf v, 0, 1; xorwf n, 0, 0; movwf d, 1; "
         "movlb high( v + 1 ); movf v + 1, 0, 1; xorwf n + 1, 0, 0; movwf d + 1, 1"},
        // The second operand's bank at its base offset, the destination's
        // at each byte.
        {o18opF16(B_ADD, 2, d, 0, 1, v, 0, 0, w, 2, 1, AT),
         "movf v, 0, 1; movlb high( w + 2 ); addwf w + 2, 0, 1; movlb high( d ); movwf d, 1; "
         "movf v + 1, 0, 1; movlb high( w + 2 ); addwfc w + 3, 0, 1; movlb high( d + 1 ); movwf d + 1, 1"},
        {o18opF16(B_AND, 1, nullptr, 0, 0, v, 0, 0, w, 0, 0, AT), "movf v, 0, 1; andwf w, 0, 1"},
        // Pushed through POSTDEC1: both bytes name the register itself.
        {o18opF16(B_OR, 2, POSTDEC1sym, 0, 0, v, 0, 0, POSTINC0sym, 0, 0, AT),
         "movf v, 0, 1; iorwf POSTINC0, 0, 0; movwf POSTDEC1, 0; movf v + 1, 0, 1; "
         "iorwf POSTINC0, 0, 0; movwf POSTDEC1, 0"},
        // A frame byte as the first operand is loaded through PLUSW2.
        {o18opF16(B_ADD, 2, d, 0, 0, INDF2sym, 3, 0, w, 0, 0, AT),
         "movlw 3; movf PLUSW2, 0, 0; addwf w, 0, 1; movwf d, 1; "
         "movlw 4; movf PLUSW2, 0, 0; addwfc w + 1, 0, 1; movwf d + 1, 1"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Ops16Test, ComplementOfFrameValue) {
    const Case cases[] = {
        {o18ComplementStack16(0, d, 0, 0, AT),
         "comf POSTINC2, 0, 0; movwf d, 1; comf POSTDEC2, 0, 0; movwf d + 1, 1"},
        // The banked flag selects no bank.
        {o18ComplementStack16(3, d, 2, 1, AT),
         "movlw 3; comf PLUSW2, 0, 0; movwf d + 2, 1; movlw 4; comf PLUSW2, 0, 0; movwf d + 3, 1"},
        {o18ComplementStack16(255, POSTDEC1sym, 0, 0, AT),
         "movlw 255; comf PLUSW2, 0, 0; movwf POSTDEC1, 0; movlw 0; comf PLUSW2, 0, 0; movwf POSTDEC1, 0"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Ops16Test, EqualityWithConstant) {
    const intptr_t addr = reinterpret_cast<intptr_t>(s);
    const Case cases[] = {
        {o18Equal16_Gconst(v, 0, 0, INT_CONST, 0, 0, AT),
         "movf v, 0, 1; OC_BNZ L; movf v + 1, 0, 1; OC_LABEL: L"},
        {o18Equal16_Gconst(v, 0, 0, INT_CONST, 0x00FF, 0, AT),
         "setf WREG, 0; xorwf v, 0, 1; OC_BNZ L; movf v + 1, 0, 1; OC_LABEL: L"},
        // One bank select, before the low byte.
        {o18Equal16_Gconst(v, 2, 1, INT_CONST, 0x3412, 0, AT),
         "movlw 18; movlb high( v + 2 ); xorwf v + 2, 0, 1; OC_BNZ L; movlw 52; xorwf v + 3, 0, 1; "
         "OC_LABEL: L"},
        {o18Equal16_Gconst(INDF0sym, 0, 0, INT_CONST, 0x0100, 0, AT),
         "movf POSTINC0, 0, 0; OC_BNZ L; movlw 1; xorwf POSTINC0, 0, 0; OC_LABEL: L"},
        {o18Equal16_Gconst(TBL, 0, 0, INT_CONST, 0x0001, 0, AT),
         "movlw 1; tblrdpostinc; xorwf TABLAT, 0, 0; OC_BNZ L; tblrdpostinc; movf TABLAT, 0, 0; "
         "OC_LABEL: L"},
        // An address byte always counts as non-zero.
        {o18Equal16_Gconst(v, 0, 0, RELOC_CONST, addr, 0, AT),
         "movlw s; xorwf v, 0, 1; OC_BNZ L; movlw high( s ); xorwf v + 1, 0, 1; OC_LABEL: L"},
    };
    for (const auto &c : cases) EXPECT_EQ(Listing(c.list), c.expect);
}

TEST_F(Ops16Test, EqualityBranchesToItsOwnFreshLabel) {
    ocode *first = o18Equal16_Gconst(v, 0, 0, INT_CONST, 1, 0, AT);
    ocode *second = o18Equal16_Gconst(v, 0, 0, INT_CONST, 1, 0, AT);
    const ocode *branch = first->next->next;
    const ocode *label = first;
    while (label->next) label = label->next;
    ASSERT_EQ(branch->type, OC_BNZ);
    ASSERT_EQ(label->type, OC_LABEL);
    EXPECT_EQ(branch->data.branch.type, SYMBOL_BRANCH);
    EXPECT_EQ(branch->data.branch.sym, label->data.label.sym);
    const ocode *other = second;
    while (other->next) other = other->next;
    EXPECT_NE(other->data.label.sym, label->data.label.sym);
    FreeLabel(label->data.label.sym);
    FreeLabel(other->data.label.sym);
    objFree(first);
    objFree(second);
}

using Ops16DeathTest = Ops16Test;

TEST_F(Ops16DeathTest, BadOperatorSizeAndConstantKindAreInternalErrors) {
    EXPECT_DEATH(o18opLiteral16(4, 1, nullptr, 0, 0, 1, v, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18opF16(-1, 1, nullptr, 0, 0, v, 0, 0, w, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18opLiteral16(B_ADD, 3, nullptr, 0, 0, 1, v, 0, 0, AT), "Internal compiler error");
    EXPECT_DEATH(o18opGconst16(B_ADD, 0, nullptr, 0, 0, INT_CONST, 1, 0, v, 0, 0, AT),
                 "Internal compiler error");
    EXPECT_DEATH(o18opGconst16(B_ADD, 1, nullptr, 0, 0, FLOAT_CONST, 0, 0, v, 0, 0, AT),
                 "Internal compiler error");
}

}  // namespace
