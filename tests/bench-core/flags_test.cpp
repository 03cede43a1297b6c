// Results and STATUS flags of the arithmetic, logic and rotate instructions,
// one table row per case: the instruction runs on the file byte 0x020 of a
// traditional core (or on W for literal instructions and DAW).
#include "tests/bench-core/fixture.h"

namespace bench {
namespace {

constexpr uint8_t FILE_ADDRESS = 0x20;
constexpr uint8_t ALL = C | DC | Z | OV | N;

struct FlagCase {
    int type;
    uint8_t w;
    uint8_t f;          // the file byte, or the literal
    uint8_t status_in;
    uint8_t result;     // in the file (file instructions) or W
    uint8_t status_out;
};

// Instructions with three operands are byte-oriented (f, d, a), with two
// file-and-access (f, a); the others work on W.
bool works_on_file(int type) { return hasOperandTwo(type, ZELTCORE_SET); }

void PrintTo(const FlagCase &c, std::ostream *os) {
    *os << getInstName(c.type) << " W=" << int(c.w) << " f=" << int(c.f)
        << " STATUS=" << int(c.status_in);
}

class Flags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(Flags, ResultAndStatus) {
    const FlagCase &c = GetParam();
    Machine m(false);
    if (hasOperandThree(c.type, ZELTCORE_SET)) m.code.op(c.type, {FILE_ADDRESS, 1, 0});
    else if (works_on_file(c.type)) m.code.op(c.type, {FILE_ADDRESS, 0});
    else if (hasOperandOne(c.type, ZELTCORE_SET)) m.code.op(c.type, {c.f});
    else m.code.op(c.type);
    m.code.op(RETURN, {0});
    m.core.poke(FILE_ADDRESS, c.f);
    m.core.set_w(c.w);
    m.core.set_status(c.status_in);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    if (works_on_file(c.type)) {
        EXPECT_EQ(m.core.peek(FILE_ADDRESS), c.result);
        if (c.type != MOVWF) {
            EXPECT_EQ(m.core.w(), c.w) << "W must stay";
        }
    } else {
        EXPECT_EQ(m.core.w(), c.result);
    }
    EXPECT_EQ(m.core.status(), c.status_out);
}

INSTANTIATE_TEST_SUITE_P(Add, Flags, ::testing::Values(
    FlagCase{ADDWF, 0x01, 0x02, 0, 0x03, 0},
    FlagCase{ADDWF, 0x01, 0x7F, 0, 0x80, DC | OV | N},
    FlagCase{ADDWF, 0x80, 0x80, 0, 0x00, C | Z | OV},
    FlagCase{ADDWF, 0x01, 0xFF, 0, 0x00, C | DC | Z},
    FlagCase{ADDWF, 0x08, 0x08, 0, 0x10, DC},
    FlagCase{ADDWF, 0x10, 0xF0, ALL, 0x00, C | Z},
    FlagCase{ADDWFC, 0x00, 0xFF, C, 0x00, C | DC | Z},
    FlagCase{ADDWFC, 0x00, 0x7F, C, 0x80, DC | OV | N},
    FlagCase{ADDWFC, 0x01, 0x01, ALL & ~C, 0x02, 0},
    FlagCase{ADDLW, 0x7F, 0x01, 0, 0x80, DC | OV | N},
    FlagCase{ADDLW, 0xFF, 0xFF, 0, 0xFE, C | DC | N},
    FlagCase{INCF, 0, 0x7F, 0, 0x80, DC | OV | N},
    FlagCase{INCF, 0, 0xFF, 0, 0x00, C | DC | Z},
    FlagCase{INCF, 0, 0x0F, C, 0x10, DC},
    FlagCase{INCF, 0, 0x41, ALL, 0x42, 0}));

INSTANTIATE_TEST_SUITE_P(Subtract, Flags, ::testing::Values(
    // f - W; C and DC mean no borrow
    FlagCase{SUBWF, 0x01, 0x80, 0, 0x7F, C | OV},
    FlagCase{SUBWF, 0x02, 0x01, C, 0xFF, N},
    FlagCase{SUBWF, 0x05, 0x05, 0, 0x00, C | DC | Z},
    FlagCase{SUBWF, 0x01, 0x10, 0, 0x0F, C},
    FlagCase{SUBWF, 0x80, 0x00, 0, 0x80, DC | OV | N},
    // f - W - borrow (borrow = !C)
    FlagCase{SUBWFB, 0x05, 0x05, 0, 0xFF, N},
    FlagCase{SUBWFB, 0x05, 0x05, C, 0x00, C | DC | Z},
    FlagCase{SUBWFB, 0x01, 0x80, C, 0x7F, C | OV},
    // W - f - borrow
    FlagCase{SUBFWB, 0x05, 0x03, C, 0x02, C | DC},
    FlagCase{SUBFWB, 0x05, 0x03, 0, 0x01, C | DC},
    FlagCase{SUBFWB, 0x00, 0x00, 0, 0xFF, N},
    FlagCase{SUBFWB, 0x80, 0x01, C, 0x7F, C | OV},
    // k - W
    FlagCase{SUBLW, 0x01, 0x00, 0, 0xFF, N},
    FlagCase{SUBLW, 0x01, 0x80, 0, 0x7F, C | OV},
    FlagCase{SUBLW, 0x33, 0x33, 0, 0x00, C | DC | Z},
    FlagCase{DECF, 0, 0x00, C | Z, 0xFF, N},
    FlagCase{DECF, 0, 0x80, 0, 0x7F, C | OV},
    FlagCase{DECF, 0, 0x01, 0, 0x00, C | DC | Z},
    FlagCase{DECF, 0, 0x10, 0, 0x0F, C},
    FlagCase{NEGF, 0, 0x01, 0, 0xFF, N},
    FlagCase{NEGF, 0, 0x80, 0, 0x80, DC | OV | N},
    FlagCase{NEGF, 0, 0x00, 0, 0x00, C | DC | Z},
    FlagCase{NEGF, 0, 0x10, 0, 0xF0, DC | N}));

INSTANTIATE_TEST_SUITE_P(Logic, Flags, ::testing::Values(
    // Z and N only: C, DC and OV stay as they were
    FlagCase{ANDWF, 0xF0, 0x0F, C | DC | OV | N, 0x00, C | DC | OV | Z},
    FlagCase{IORWF, 0x80, 0x01, Z, 0x81, N},
    FlagCase{XORWF, 0xFF, 0xFF, C, 0x00, C | Z},
    FlagCase{ANDLW, 0x8F, 0xF0, OV, 0x80, OV | N},
    FlagCase{IORLW, 0x00, 0x00, N, 0x00, Z},
    FlagCase{XORLW, 0x55, 0xAA, Z | DC, 0xFF, DC | N},
    FlagCase{COMF, 0, 0xFF, C | N, 0x00, C | Z},
    FlagCase{COMF, 0, 0x00, OV, 0xFF, OV | N},
    FlagCase{MOVF, 0, 0x00, DC, 0x00, DC | Z},
    FlagCase{MOVF, 0, 0x80, Z | C, 0x80, C | N},
    // Z set, nothing else touched
    FlagCase{CLRF, 0, 0x5A, C | N, 0x00, C | Z | N},
    // no flags at all
    FlagCase{SETF, 0, 0x00, Z, 0xFF, Z},
    FlagCase{MOVWF, 0x00, 0x5A, N | OV, 0x00, N | OV},
    FlagCase{SWAPF, 0, 0x12, ALL, 0x21, ALL},
    FlagCase{MOVLW, 0x11, 0x00, ALL, 0x00, ALL}));

INSTANTIATE_TEST_SUITE_P(Rotate, Flags, ::testing::Values(
    // through carry: C, Z, N
    FlagCase{RLCF, 0, 0x80, 0, 0x00, C | Z},
    FlagCase{RLCF, 0, 0x40, C | DC | OV, 0x81, DC | OV | N},
    FlagCase{RLCF, 0, 0x01, Z, 0x02, 0},
    FlagCase{RRCF, 0, 0x01, 0, 0x00, C | Z},
    FlagCase{RRCF, 0, 0x02, C, 0x81, N},
    FlagCase{RRCF, 0, 0x81, OV, 0x40, C | OV},
    // without carry: Z, N
    FlagCase{RLNCF, 0, 0x80, C, 0x01, C},
    FlagCase{RLNCF, 0, 0x40, 0, 0x80, N},
    FlagCase{RLNCF, 0, 0x00, N, 0x00, Z},
    FlagCase{RRNCF, 0, 0x01, 0, 0x80, N},
    FlagCase{RRNCF, 0, 0x02, C | Z, 0x01, C}));

INSTANTIATE_TEST_SUITE_P(DecimalAdjust, Flags, ::testing::Values(
    // C only
    FlagCase{DAW, 0x9A, 0, 0, 0x00, C},
    FlagCase{DAW, 0x32, 0, C | DC, 0x98, C | DC},   // after 0x99 + 0x99
    FlagCase{DAW, 0x0A, 0, N | Z, 0x10, N | Z},
    FlagCase{DAW, 0x45, 0, 0, 0x45, 0},
    FlagCase{DAW, 0xA0, 0, 0, 0x00, C},
    FlagCase{DAW, 0x12, 0, DC, 0x18, DC}));

// d = 0 sends the result to W and leaves the file alone; the flags are
// those of the file form.
struct DestinationCase {
    int type;
    uint8_t w, f, result, status;
};

class Destination : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(Destination, ResultGoesToW) {
    const DestinationCase &c = GetParam();
    Machine m(false);
    m.code.op(c.type, {FILE_ADDRESS, 0, 0}).op(RETURN, {0});
    m.core.poke(FILE_ADDRESS, c.f);
    m.core.set_w(c.w);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.w(), c.result);
    EXPECT_EQ(m.core.peek(FILE_ADDRESS), c.f);
    EXPECT_EQ(m.core.status(), c.status);
}

INSTANTIATE_TEST_SUITE_P(All, Destination, ::testing::Values(
    DestinationCase{ADDWF, 0x7F, 0x01, 0x80, DC | OV | N},
    DestinationCase{SUBWF, 0x02, 0x01, 0xFF, N},
    DestinationCase{DECF, 0x55, 0x00, 0xFF, N},
    DestinationCase{RLCF, 0x55, 0x80, 0x00, C | Z},
    DestinationCase{SWAPF, 0x55, 0xAB, 0xBA, 0},
    DestinationCase{MOVF, 0x55, 0x00, 0x00, Z}));

// With STATUS as the destination, an instruction that sets flags writes only
// those flags; one that sets none writes STATUS as any file.
TEST(StatusDestination, FlagSettingInstructionsOnlySetFlags) {
    struct Case { int type; uint8_t w, status_in, status_out; };
    for (Case c : {Case{CLRF, 0x00, C | N, C | Z | N},
                   Case{COMF, 0x00, C, C | N},             // ~0x01 = 0xFE: N
                   Case{ADDWF, 0x00, C | DC, 0},            // 0x03 + 0: no flag
                   Case{INCF, 0x00, Z | N, 0},              // 0x14 + 1
                   Case{MOVWF, 0xFF, 0, C | DC | Z | OV | N},
                   Case{BSF, 0x00, 0, OV}}) {
        Machine m(false);
        if (c.type == BSF) m.code.op(BSF, {STATUS & 0xFF, 3, 0});
        else if (hasOperandThree(c.type, ZELTCORE_SET)) m.code.op(c.type, {STATUS & 0xFF, 1, 0});
        else m.code.op(c.type, {STATUS & 0xFF, 0});
        m.code.op(RETURN, {0});
        m.core.set_w(c.w);
        m.core.set_status(c.status_in);
        ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
        EXPECT_EQ(m.core.status(), c.status_out) << getInstName(c.type);
    }
}

TEST(Multiply, UnsignedProductInProdWithoutFlags) {
    struct Case { int type; uint8_t w, f; uint16_t product; };
    for (Case c : {Case{MULWF, 0xFF, 0xFF, 0xFE01}, Case{MULLW, 0x80, 0x02, 0x0100},
                   Case{MULWF, 0x00, 0x99, 0x0000}, Case{MULLW, 0x12, 0x34, 0x03A8}}) {
        Machine m(false);
        if (c.type == MULWF) m.code.op(MULWF, {FILE_ADDRESS, 0});
        else m.code.op(MULLW, {c.f});
        m.code.op(RETURN, {0});
        m.core.poke(FILE_ADDRESS, c.f);
        m.core.set_w(c.w);
        m.core.set_status(C | N);
        ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
        EXPECT_EQ(m.core.peek_n(PRODL, 2), c.product) << getInstName(c.type);
        EXPECT_EQ(m.core.w(), c.w);
        EXPECT_EQ(m.core.status(), C | N);
    }
}

}  // namespace
}  // namespace bench
