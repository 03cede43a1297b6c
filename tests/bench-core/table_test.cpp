// Table reads and writes: every pointer mode, the 22-bit pointer, the
// configuration bytes, and writes that change code already decoded.
#include "tests/bench-core/fixture.h"

namespace bench {
namespace {

struct TableCase {
    int type;
    uint32_t pointer;
    uint32_t accessed;       // the byte read or written
    uint32_t pointer_after;
};

void PrintTo(const TableCase &c, std::ostream *os) {
    *os << getInstName(c.type) << " TBLPTR=" << c.pointer;
}

const TableCase read_cases[] = {
    {TBLRD, 0x001235, 0x001235, 0x001235},
    {TBLRDPOSTINC, 0x001235, 0x001235, 0x001236},
    {TBLRDPOSTDEC, 0x001235, 0x001235, 0x001234},
    {TBLRDPREINC, 0x001235, 0x001236, 0x001236},
    {TBLRDPOSTINC, 0x00FFFF, 0x00FFFF, 0x010000},   // carries into TBLPTRU
    {TBLRDPOSTDEC, 0x010000, 0x010000, 0x00FFFF},
    {TBLRDPOSTDEC, 0x000000, 0x000000, 0x3FFFFF},   // 22 bits wrap
    {TBLRDPREINC, 0x3FFFFF, 0x000000, 0x000000},
    {TBLRD, 0x300003, 0x300003, 0x300003},          // configuration byte
    {TBLRDPOSTINC, 0x30000F, 0x30000F, 0x300010},
};

class TableRead : public ::testing::TestWithParam<TableCase> {};

// Program bytes hold the low byte of their address; configuration bytes
// 0xC0 + index.
TEST_P(TableRead, ReadsTheByteAndMovesThePointer) {
    const TableCase &c = GetParam();
    Machine m;
    m.code.op(c.type).op(RETURN, {0});
    for (uint32_t a : {c.pointer, c.accessed})
        if (a < PROGRAM_SIZE) m.core.set_program_byte(a, uint8_t(a));
    for (uint32_t i = 0; i < CONFIG_SIZE; ++i) m.core.set_program_byte(CONFIG_BASE + i, uint8_t(0xC0 + i));
    m.core.set_tblptr(c.pointer);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.peek(TABLAT), m.core.program_byte(c.accessed));
    EXPECT_EQ(m.core.tblptr(), c.pointer_after);
    EXPECT_EQ(m.core.cycles(), 4u);   // table read 2, RETURN 2
}

INSTANTIATE_TEST_SUITE_P(AllModes, TableRead, ::testing::ValuesIn(read_cases));

TEST(TableRead, ConfigurationAndUnimplementedSpace) {
    Core core(true);
    core.set_program_byte(CONFIG_BASE + 5, 0x3C);
    EXPECT_EQ(core.config_bytes()[5], 0x3C);
    EXPECT_EQ(core.program_byte(CONFIG_BASE + 5), 0x3C);
    EXPECT_EQ(core.program_byte(CONFIG_BASE + 6), 0xFF);   // erased
    EXPECT_EQ(core.program_byte(0x200000), 0);             // nothing there
    EXPECT_EQ(core.program_byte(0x1FFFFF), 0xFF);
}

TEST(TableRead, LoopCopiesAStringFromProgramMemory) {
    Machine m;
    const char text[] = "zelt";
    constexpr uint32_t STRING = 0x5432;
    for (uint32_t i = 0; i < sizeof text; ++i) m.core.set_program_byte(STRING + i, uint8_t(text[i]));
    uint32_t loop = m.code.op(MOVLW, {STRING & 0xFF}).op(MOVWF, {TBLPTRL & 0xFF, 0})
                        .op(MOVLW, {STRING >> 8}).op(MOVWF, {TBLPTRH & 0xFF, 0})
                        .op(CLRF, {TBLPTRU & 0xFF, 0})
                        .op(LFSR, {0, 0x180}).here();
    m.code.op(TBLRDPOSTINC).op(MOVF, {TABLAT & 0xFF, 0, 0}).op(MOVWF, {POSTINC0 & 0xFF, 0})
        .branch_to(BNZ, loop).op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    for (uint32_t i = 0; i < sizeof text; ++i) EXPECT_EQ(m.core.peek(uint16_t(0x180 + i)), uint8_t(text[i]));
    EXPECT_EQ(m.core.tblptr(), STRING + sizeof text);
}

const TableCase write_cases[] = {
    {TBLWT, 0x002001, 0x002001, 0x002001},
    {TBLWTPOSTINC, 0x002001, 0x002001, 0x002002},
    {TBLWTPOSTDEC, 0x002001, 0x002001, 0x002000},
    {TBLWTPREINC, 0x002001, 0x002002, 0x002002},
    {TBLWT, 0x300002, 0x300002, 0x300002},
};

class TableWrite : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableWrite, WritesTablatAndMovesThePointer) {
    const TableCase &c = GetParam();
    Machine m;
    m.code.op(c.type).op(RETURN, {0});
    m.core.set_tblptr(c.pointer);
    m.core.poke(TABLAT, 0x5D);
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.program_byte(c.accessed), 0x5D);
    for (uint32_t other : {c.accessed - 1, c.accessed + 1})
        EXPECT_EQ(m.core.program_byte(other), 0xFF) << std::hex << other;
    EXPECT_EQ(m.core.tblptr(), c.pointer_after);
}

INSTANTIATE_TEST_SUITE_P(AllModes, TableWrite, ::testing::ValuesIn(write_cases));

// A routine runs once (and is decoded), TBLWT changes its MOVLW literal,
// and the second call runs the new word.
TEST(TableWrite, RewrittenCodeIsDecodedAgain) {
    Machine m;
    constexpr uint32_t SUB = 0x600;
    m.code.op(CALL, {int32_t(SUB), 0}).op(LOG)
        .op(MOVLW, {SUB & 0xFF}).op(MOVWF, {TBLPTRL & 0xFF, 0})
        .op(MOVLW, {SUB >> 8}).op(MOVWF, {TBLPTRH & 0xFF, 0})
        .op(MOVLW, {0x77}).op(MOVWF, {TABLAT & 0xFF, 0}).op(TBLWT)
        .op(CALL, {int32_t(SUB), 0}).op(LOG).op(RETURN, {0});
    m.code.at(SUB).op(MOVLW, {0x01}).op(RETURN, {0});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.log(), (std::vector<uint8_t>{0x01, 0x77}));
}

// Rewriting the second word of a decoded GOTO retargets it.
TEST(TableWrite, RewrittenSecondWordRetargetsTheFirst) {
    Machine m;
    constexpr uint32_t JUMP = 0x600, FIRST = 0x000800, SECOND = 0x010800;
    m.code.op(CALL, {int32_t(JUMP), 0}).op(LOG)
        .op(MOVLW, {(JUMP + 3) & 0xFF}).op(MOVWF, {TBLPTRL & 0xFF, 0})
        .op(MOVLW, {(JUMP + 3) >> 8}).op(MOVWF, {TBLPTRH & 0xFF, 0})
        .op(MOVLW, {0xF0 | (SECOND >> 17)}).op(MOVWF, {TABLAT & 0xFF, 0}).op(TBLWTPOSTDEC)
        .op(MOVLW, {(SECOND >> 9) & 0xFF}).op(MOVWF, {TABLAT & 0xFF, 0}).op(TBLWT)
        .op(CALL, {int32_t(JUMP), 0}).op(LOG).op(RETURN, {0});
    m.code.at(JUMP).op(GOTO, {int32_t(FIRST)});
    m.code.at(FIRST).op(RETLW, {1});
    m.code.at(SECOND).op(RETLW, {2});
    ASSERT_EQ(m.call(), Stop::Returned) << m.core.stop_reason();
    EXPECT_EQ(m.core.log(), (std::vector<uint8_t>{1, 2}));
}

}  // namespace
}  // namespace bench
