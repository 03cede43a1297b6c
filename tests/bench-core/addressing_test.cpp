// Data addressing: the access bank in both modes, BSR banking, the [k] form
// of the extended mode, the indirect registers of each FSR, MOVFF.
#include "tests/bench-core/fixture.h"

namespace bench {
namespace {

// ---- Direct operands ----

struct DirectCase {
    bool extended;
    unsigned f, a;
    uint8_t bsr;
    uint16_t fsr2;
    uint16_t address;   // where the operand lands
};

// GoogleTest prints a failing parameter with this; int() keeps the uint8_t BSR from being streamed
// as a character.
void PrintTo(const DirectCase &c, std::ostream *os) {
    *os << (c.extended ? "extended" : "traditional") << " f=" << c.f << " a=" << c.a
        << " BSR=" << int(c.bsr) << " FSR2=" << c.fsr2;
}

class Direct : public ::testing::TestWithParam<DirectCase> {};

// MOVWF writes the operand, MOVF reads it back into W, BSF works on it as a
// bit-oriented instruction.
TEST_P(Direct, WriteReadAndBitOperandsLandOnTheSameByte) {
    const DirectCase &c = GetParam();
    Machine m(c.extended);
    // W starts as 0x3C and BSF turns the stored copy into 0xBC. MOVLW clears W in between, so 0xBC
    // in W at the end must come from MOVF.
    m.code.op(MOVWF, {int32_t(c.f), int32_t(c.a)})
        .op(BSF, {int32_t(c.f), 7, int32_t(c.a)})
        .op(MOVLW, {0})
        .op(MOVF, {int32_t(c.f), 0, int32_t(c.a)})
        .op(RETURN, {0});
    m.core.poke(BSR, c.bsr);
    m.core.set_fsr(2, c.fsr2);
    m.core.set_w(0x3C);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(c.address), 0xBC);
    EXPECT_EQ(m.core.w(), 0xBC);
    // nothing else was written in the places the other forms would use
    for (uint16_t other : {uint16_t(c.f), uint16_t(0xF00 | c.f), uint16_t(c.bsr << 8 | c.f),
                           uint16_t((c.fsr2 + c.f) & 0xFFF)}) {
        // Some forms coincide with the expected address and must be passed over: f 0x20 with BSR 3
        // and FSR2 0x300 is 0x320 both banked and FSR2-relative.
        if (other != c.address) {
            EXPECT_EQ(m.core.peek(other), 0) << std::hex << other;
        }
    }
}

// With a = 0 an f below 0x60 is the address itself in the traditional mode and an offset from FSR2
// in the extended mode, so 0x5F gives 0x05F or 0x35F. From 0x60 up both modes reach 0xF00 + f.
INSTANTIATE_TEST_SUITE_P(AccessBank, Direct, ::testing::Values(
    DirectCase{false, 0x00, 0, 5, 0x300, 0x000},
    DirectCase{false, 0x5F, 0, 5, 0x300, 0x05F},
    DirectCase{false, 0x60, 0, 5, 0x300, 0xF60},
    DirectCase{false, 0x90, 0, 5, 0x300, 0xF90},
    DirectCase{true, 0x00, 0, 5, 0x300, 0x300},
    DirectCase{true, 0x5F, 0, 5, 0x300, 0x35F},
    DirectCase{true, 0x60, 0, 5, 0x300, 0xF60},
    DirectCase{true, 0x90, 0, 5, 0x300, 0xF90},
    DirectCase{true, 0x10, 0, 5, 0xFFA, 0x00A}));   // FSR2 + k wraps at 12 bits

// With a = 1 the address is BSR * 256 + f in both modes. The BSR 0 row gives 0x060, where an
// FSR2-relative access would reach 0x360.
INSTANTIATE_TEST_SUITE_P(Banked, Direct, ::testing::Values(
    DirectCase{false, 0x20, 1, 3, 0x300, 0x320},
    DirectCase{true, 0x20, 1, 3, 0x300, 0x320},
    DirectCase{true, 0x60, 1, 0, 0x300, 0x060},
    DirectCase{false, 0xFF, 1, 14, 0x300, 0xEFF},
    DirectCase{true, 0x10, 1, 15, 0x300, 0xF10}));

TEST(Banking, MovlbKeepsFourBits) {
    Machine m;
    // The high digit of 0x37 is dropped, leaving bank 7, so the banked write goes to 0x710.
    m.code.op(MOVLB, {0x37}).op(MOVWF, {0x10, 1}).op(RETURN, {0});
    m.core.set_w(0x99);
    ASSERT_EQ(m.call(), Stop::Returned);
    EXPECT_EQ(m.core.peek(BSR), 0x07);
    EXPECT_EQ(m.core.peek(0x710), 0x99);
}

// ---- Indirect registers ----

enum Kind { INDF, POSTINC, POSTDEC, PREINC, PLUSW };
// Indexed by Kind, as is kind_name, so the three lists must keep the same order.
constexpr uint16_t kind_offset[] = {6, 5, 4, 3, 2};   // from FSRnL
const char *const kind_name[] = {"INDF", "POSTINC", "POSTDEC", "PREINC", "PLUSW"};

// The register groups lie 8 bytes apart, going down as the FSR number rises. With FSR0L at 0xFE9,
// POSTINC1 is 0xFE9 - 8 + 5 = 0xFE6.
uint16_t indirect_register(int fsr, Kind kind) {
    return uint16_t(FSR0L - 8 * fsr + kind_offset[kind]);
}

struct IndirectCase {
    Kind kind;
    uint16_t pointer;
    // The byte the write test stores, and for PLUSW also the signed offset added to the pointer.
    uint8_t w;
    uint16_t target;
    uint16_t pointer_after;
};

void PrintTo(const IndirectCase &c, std::ostream *os) {
    *os << kind_name[c.kind] << " FSR=" << c.pointer << " W=" << int(c.w);
}

const IndirectCase indirect_cases[] = {
    {INDF, 0x123, 0x11, 0x123, 0x123},
    {POSTINC, 0x123, 0x11, 0x123, 0x124},
    {POSTDEC, 0x123, 0x11, 0x123, 0x122},
    {PREINC, 0x123, 0x11, 0x124, 0x124},
    {PLUSW, 0x123, 0x11, 0x134, 0x123},
    {PLUSW, 0x123, 0xFE, 0x121, 0x123},     // W is signed: -2
    {PLUSW, 0x123, 0x80, 0x0A3, 0x123},     // -128
    {PREINC, 0xFFF, 0x11, 0x000, 0x000},    // 12-bit pointers wrap
    {POSTDEC, 0x000, 0x11, 0x000, 0xFFF},
    {PREINC, 0x7FF, 0x11, 0x800, 0x800},
};

class Indirect : public ::testing::TestWithParam<std::tuple<int, IndirectCase>> {};

TEST_P(Indirect, WriteThroughEachFsr) {
    auto [n, c] = GetParam();
    Machine m;
    uint16_t reg = indirect_register(n, c.kind);
    m.code.op(MOVWF, {reg & 0xFF, 0}).op(RETURN, {0});
    m.core.set_fsr(n, c.pointer);
    m.core.set_w(c.w);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(c.target), c.w);
    EXPECT_EQ(m.core.fsr(n), c.pointer_after);
}

TEST_P(Indirect, ReadThroughEachFsr) {
    auto [n, c] = GetParam();
    Machine m;
    uint16_t reg = indirect_register(n, c.kind);
    // For PLUSW, W holds the offset on entry and receives the byte read, so the address has to be
    // formed before W is overwritten. MOVWF then copies W to 0xF80.
    m.code.op(MOVF, {reg & 0xFF, 0, 0}).op(MOVWF, {0x80, 0}).op(RETURN, {0});
    m.core.set_fsr(n, c.pointer);
    m.core.set_w(c.w);
    m.core.poke(c.target, 0xA5);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(0xF80), 0xA5);
    EXPECT_EQ(m.core.fsr(n), c.pointer_after);
}

INSTANTIATE_TEST_SUITE_P(AllForms, Indirect,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::ValuesIn(indirect_cases)));

// A read-modify-write instruction moves the pointer once.
TEST(Indirect, ReadModifyWriteMovesThePointerOnce) {
    Machine m;
    // The read and the write must use the same address. If INCF stepped FSR0 on both, 0x42 would
    // land at 0x101 and FSR0 would end at 0x102. PREINC1 steps first, so its byte is set up at
    // 0x201.
    m.code.op(INCF, {POSTINC0 & 0xFF, 1, 0})
        .op(DECF, {PREINC1 & 0xFF, 1, 0})
        .op(BSF, {POSTDEC2 & 0xFF, 0, 0})
        .op(RETURN, {0});
    m.core.set_fsr(0, 0x100);
    m.core.set_fsr(1, 0x200);
    m.core.set_fsr(2, 0x300);
    m.core.poke(0x100, 0x41);
    m.core.poke(0x201, 0x41);
    m.core.poke(0x300, 0x40);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(0x100), 0x42);
    EXPECT_EQ(m.core.fsr(0), 0x101);
    EXPECT_EQ(m.core.peek(0x201), 0x40);
    EXPECT_EQ(m.core.fsr(1), 0x201);
    EXPECT_EQ(m.core.peek(0x300), 0x41);
    EXPECT_EQ(m.core.fsr(2), 0x2FF);
}

// Pointing an FSR at an indirect register reaches nothing.
TEST(Indirect, IndirectRegisterAsTargetHoldsNothing) {
    Machine m;
    // W is loaded with 0x77 first, so the final 0 in it must come from the read. POSTINC0 still
    // steps FSR0 although its target holds nothing.
    m.code.op(MOVLW, {0x77}).op(MOVWF, {INDF0 & 0xFF, 0}).op(MOVF, {POSTINC0 & 0xFF, 0, 0})
        .op(RETURN, {0});
    m.core.set_fsr(0, INDF1);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.w(), 0);
    EXPECT_EQ(m.core.peek(INDF1), 0);
    EXPECT_EQ(m.core.fsr(0), INDF1 + 1);
}

TEST(Indirect, FsrHighBytesHoldFourBits) {
    Machine m;
    // SETF writes 0xFF, of which four bits stay, so FSR1H reads back as 0x0F. The low bytes remain
    // 0, which makes each pointer 0xF00.
    m.code.op(SETF, {FSR0H & 0xFF, 0}).op(SETF, {FSR1H & 0xFF, 0}).op(SETF, {FSR2H & 0xFF, 0})
        .op(MOVF, {FSR1H & 0xFF, 0, 0}).op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.w(), 0x0F);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(m.core.fsr(n), 0xF00) << n;
}

// MOVFF reads its source, then writes its destination, each side acting
// once; full 12-bit addresses in both modes.
TEST(Movff, CopiesBetweenPortsAndPlainBytes) {
    for (bool extended : {false, true}) {
        Machine m(extended);
        // The moves build on each other. The first copies 0x100 to 0x200 and leaves FSR0 at 0x101
        // and FSR1 at 0x1FF. The third reads 0x300 - 1 = 0x2FF and writes at 0x102, as PREINC0
        // steps first. The last one loads W, so it must follow PLUSW2, which needs W at 0xFF.
        m.code.op(MOVFF, {POSTINC0, POSTDEC1})
            .op(MOVFF, {0x020, 0x7A5})
            .op(MOVFF, {PLUSW2, PREINC0})
            .op(MOVFF, {INDF1, WREG})
            .op(RETURN, {0});
        m.core.set_fsr(0, 0x100);
        m.core.set_fsr(1, 0x200);
        m.core.set_fsr(2, 0x300);
        m.core.set_w(0xFF);   // PLUSW2 reaches 0x2FF
        m.core.poke(0x100, 0x11);
        m.core.poke(0x020, 0x22);
        m.core.poke(0x2FF, 0x33);
        m.core.poke(0x1FF, 0x44);
        ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
        EXPECT_EQ(m.core.peek(0x200), 0x11) << extended;
        EXPECT_EQ(m.core.peek(0x7A5), 0x22) << extended;
        EXPECT_EQ(m.core.peek(0x102), 0x33) << extended;
        EXPECT_EQ(m.core.fsr(0), 0x102) << extended;
        EXPECT_EQ(m.core.fsr(1), 0x1FF) << extended;
        EXPECT_EQ(m.core.fsr(2), 0x300) << extended;
        EXPECT_EQ(m.core.w(), 0x44) << extended;
    }
}

TEST(Movff, SameIndirectRegisterOnBothSidesMovesTwice) {
    Machine m;
    // The read at 0x100 steps FSR0 to 0x101 before the write uses it, so the byte lands at 0x101
    // and FSR0 ends at 0x102.
    m.code.op(MOVFF, {POSTINC0, POSTINC0}).op(RETURN, {0});
    m.core.set_fsr(0, 0x100);
    m.core.poke(0x100, 0x5A);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(0x101), 0x5A);
    EXPECT_EQ(m.core.fsr(0), 0x102);
}

// Public read/write act as instructions do; peek/poke do not.
TEST(DataAccess, ReadAndWriteApplyIndirectEffectsPeekDoesNot) {
    Core core(true);
    core.set_fsr(1, 0x150);
    core.poke(0x150, 0x12);
    EXPECT_EQ(core.peek(POSTINC1), 0);
    EXPECT_EQ(core.fsr(1), 0x150);
    EXPECT_EQ(core.read(POSTINC1), 0x12);
    EXPECT_EQ(core.fsr(1), 0x151);
    core.write(POSTDEC1, 0x34);
    EXPECT_EQ(core.peek(0x151), 0x34);
    EXPECT_EQ(core.fsr(1), 0x150);
    // The lowest byte goes to the lowest address: 0x44 at 0x400, then 0x33, 0x22 and 0x11, so
    // three bytes from 0x401 read as 0x112233.
    core.poke_n(0x400, 0x11223344, 4);
    EXPECT_EQ(core.peek(0x400), 0x44);
    EXPECT_EQ(core.peek_n(0x401, 3), 0x112233u);
}

}  // namespace
}  // namespace bench
