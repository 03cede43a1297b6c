// Instruction builders: the record each one makes.
#include "codegen/i18inst.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "device/teshinst.h"
#include "tests/common/codegen_listing.h"

namespace {

test_symbol s_near("n", NEAR_RANGE);
test_symbol s_far("f", FAR_RANGE);
test_symbol s_other("o", FAR_RANGE);
test_symbol s_section(".scn");

// Expected contents of one operand slot.
struct Slot {
    int type;
    int32_t literal;
    symbol *sym;
    int32_t offset;
    int reloct;
};

Slot L(int32_t value) { return {LITERAL_OP, value, nullptr, 0, 0}; }
Slot S(test_symbol &s, int32_t offset, int reloct) { return {SYMBOL_OP, 0, &s.sym, offset, reloct}; }

struct BuilderCase {
    const char *name;
    std::function<ins *()> build;
    int opcode;
    std::vector<Slot> slots;
};

// Test listings name a case, not its bytes.
void PrintTo(const BuilderCase &c, std::ostream *out) { *out << c.name; }

symbol *N() { return &s_near.sym; }
symbol *F() { return &s_far.sym; }
symbol *O() { return &s_other.sym; }
symbol *SCN() { return &s_section.sym; }

const std::vector<BuilderCase> &Cases() {
    static const std::vector<BuilderCase> cases = {
        // op f,d,a: relocation 10, access from the symbol's range.
        {"opWF_near", [] { return i18_opWF(ADDWF, N(), 3, 1); }, ADDWF, {S(s_near, 3, 10), L(1), L(0)}},
        {"opWF_far", [] { return i18_opWF(COMF, F(), 0, 0); }, COMF, {S(s_far, 0, 10), L(0), L(1)}},
        {"MOVWF_near", [] { return i18_MOVWF(N(), 2); }, MOVWF, {S(s_near, 2, 10), L(0)}},
        {"MOVWF_far", [] { return i18_MOVWF(F(), 2); }, MOVWF, {S(s_far, 2, 10), L(1)}},
        {"MULWF", [] { return i18_MULWF(F(), 1); }, MULWF, {S(s_far, 1, 10), L(1)}},
        {"TSTFSZ", [] { return i18_TSTFSZ(N(), 0); }, TSTFSZ, {S(s_near, 0, 10), L(0)}},
        {"CPFSLT", [] { return i18_CPFSLT(F(), 0); }, CPFSLT, {S(s_far, 0, 10), L(1)}},
        {"CPFSGT", [] { return i18_CPFSGT(F(), 0); }, CPFSGT, {S(s_far, 0, 10), L(1)}},
        {"CPFSEQ", [] { return i18_CPFSEQ(N(), -1); }, CPFSEQ, {S(s_near, -1, 10), L(0)}},
        // The clear, set and negate forms carry relocation 4.
        {"SETF", [] { return i18_SETF(F(), 1); }, SETF, {S(s_far, 1, 4), L(1)}},
        {"CLRF", [] { return i18_CLRF(N(), 0); }, CLRF, {S(s_near, 0, 4), L(0)}},
        {"NEGF", [] { return i18_NEGF(F(), 3); }, NEGF, {S(s_far, 3, 4), L(1)}},
        {"BTFSC", [] { return i18_BTFSC(N(), 1, 7); }, BTFSC, {S(s_near, 1, 10), L(7), L(0)}},
        {"BTFSS", [] { return i18_BTFSS(F(), 0, 2); }, BTFSS, {S(s_far, 0, 10), L(2), L(1)}},
        {"BCF", [] { return i18_BCF(F(), 0, 0); }, BCF, {S(s_far, 0, 4), L(0), L(1)}},
        {"BSF", [] { return i18_BSF(N(), 2, 5); }, BSF, {S(s_near, 2, 4), L(5), L(0)}},
        {"BTG", [] { return i18_BTG(F(), 0, 3); }, BTG, {S(s_far, 0, 4), L(3), L(1)}},
        // Frame-indexed: byte k, access 0, no relocation.
        {"opWF_idx", [] { return i18_opWF_idx(MOVF, 0x105, 0x101); }, MOVF, {L(5), L(1), L(0)}},
        {"MOVWF_idx", [] { return i18_MOVWF_idx(95); }, MOVWF, {L(95), L(0)}},
        {"MULWF_idx", [] { return i18_MULWF_idx(1); }, MULWF, {L(1), L(0)}},
        {"SETF_idx", [] { return i18_SETF_idx(2); }, SETF, {L(2), L(0)}},
        {"CLRF_idx", [] { return i18_CLRF_idx(-1); }, CLRF, {L(0xFF), L(0)}},
        {"NEGF_idx", [] { return i18_NEGF_idx(3); }, NEGF, {L(3), L(0)}},
        {"TSTFSZ_idx", [] { return i18_TSTFSZ_idx(4); }, TSTFSZ, {L(4), L(0)}},
        {"CPFSLT_idx", [] { return i18_CPFSLT_idx(5); }, CPFSLT, {L(5), L(0)}},
        {"CPFSGT_idx", [] { return i18_CPFSGT_idx(6); }, CPFSGT, {L(6), L(0)}},
        {"CPFSEQ_idx", [] { return i18_CPFSEQ_idx(7); }, CPFSEQ, {L(7), L(0)}},
        {"BCF_idx", [] { return i18_BCF_idx(8, 1); }, BCF, {L(8), L(1), L(0)}},
        {"BSF_idx", [] { return i18_BSF_idx(9, 2); }, BSF, {L(9), L(2), L(0)}},
        {"BTG_idx", [] { return i18_BTG_idx(10, 3); }, BTG, {L(10), L(3), L(0)}},
        {"BTFSC_idx", [] { return i18_BTFSC_idx(0x10B, 4); }, BTFSC, {L(11), L(4), L(0)}},
        {"BTFSS_idx", [] { return i18_BTFSS_idx(12, 7); }, BTFSS, {L(12), L(7), L(0)}},
        // Literals: MOVLW keeps the low byte, the others the whole value.
        {"MOVLW", [] { return i18_MOVLW(0x1234); }, MOVLW, {L(0x34)}},
        {"MOVLW_negative", [] { return i18_MOVLW(-1); }, MOVLW, {L(0xFF)}},
        {"ADDLW", [] { return i18_ADDLW(0x1234); }, ADDLW, {L(0x1234)}},
        {"SUBLW", [] { return i18_SUBLW(-5); }, SUBLW, {L(-5)}},
        {"ANDLW", [] { return i18_ANDLW(0x0F); }, ANDLW, {L(0x0F)}},
        {"IORLW", [] { return i18_IORLW(0x180); }, IORLW, {L(0x180)}},
        {"XORLW", [] { return i18_XORLW(0xFF); }, XORLW, {L(0xFF)}},
        {"MULLW", [] { return i18_MULLW(10); }, MULLW, {L(10)}},
        {"RETLW", [] { return i18_RETLW(256); }, RETLW, {L(256)}},
        {"MOVLB", [] { return i18_MOVLB(15); }, MOVLB, {L(15)}},
        {"opLW", [] { return i18_opLW(IORLW, 0x1FF); }, IORLW, {L(0x1FF)}},
        {"PUSHL", [] { return i18_PUSHL(0x1AB); }, PUSHL, {L(0xAB)}},
        {"ADDULNK", [] { return i18_ADDULNK(0x104); }, ADDULNK, {L(4)}},
        {"SUBULNK", [] { return i18_SUBULNK(63); }, SUBULNK, {L(63)}},
        {"ADDFSR", [] { return i18_ADDFSR(1, 0x13F); }, ADDFSR, {L(1), L(0x3F)}},
        {"SUBFSR", [] { return i18_SUBFSR(0x102, 63); }, SUBFSR, {L(2), L(63)}},
        {"BRA", [] { return i18_BRA(-300); }, BRA, {L(-300)}},
        {"BZ", [] { return i18_BZ(1); }, BZ, {L(1)}},
        {"BNZ", [] { return i18_BNZ(2); }, BNZ, {L(2)}},
        {"BC", [] { return i18_BC(3); }, BC, {L(3)}},
        {"BNC", [] { return i18_BNC(4); }, BNC, {L(4)}},
        {"BOV", [] { return i18_BOV(5); }, BOV, {L(5)}},
        {"BNOV", [] { return i18_BNOV(6); }, BNOV, {L(6)}},
        {"BN", [] { return i18_BN(7); }, BN, {L(7)}},
        {"BNN", [] { return i18_BNN(-1); }, BNN, {L(-1)}},
        {"RCALLliteral", [] { return i18_RCALLliteral(9); }, RCALL, {L(9)}},
        {"RETURN", [] { return i18_RETURN(1); }, RETURN, {L(1)}},
        {"RETFIE", [] { return i18_RETFIE(0); }, RETFIE, {L(0)}},
        {"NOP", [] { return i18_NOP(); }, NOP, {}},
        {"CALLW", [] { return i18_CALLW(); }, CALLW, {}},
        {"TBLRD", [] { return i18_TBLRD(); }, TBLRD, {}},
        {"TBLRDPOSTINC", [] { return i18_TBLRDPOSTINC(); }, TBLRDPOSTINC, {}},
        {"TBLRDPOSTDEC", [] { return i18_TBLRDPOSTDEC(); }, TBLRDPOSTDEC, {}},
        {"TBLRDPREINC", [] { return i18_TBLRDPREINC(); }, TBLRDPREINC, {}},
        {"TBLWT", [] { return i18_TBLWT(); }, TBLWT, {}},
        {"TBLWTPOSTINC", [] { return i18_TBLWTPOSTINC(); }, TBLWTPOSTINC, {}},
        {"TBLWTPOSTDEC", [] { return i18_TBLWTPOSTDEC(); }, TBLWTPOSTDEC, {}},
        {"TBLWTPREINC", [] { return i18_TBLWTPREINC(); }, TBLWTPREINC, {}},
        // Address bytes: relocation 4 low, 3 high, 21 upper; no access bit.
        {"LADDRL", [] { return i18_LADDRL(N(), 1); }, MOVLW, {S(s_near, 1, 4)}},
        {"LADDRH", [] { return i18_LADDRH(F(), 1); }, MOVLW, {S(s_far, 1, 3)}},
        {"LADDRU", [] { return i18_LADDRU(F(), 0); }, MOVLW, {S(s_far, 0, 21)}},
        {"ADDLWADDRL", [] { return i18_ADDLWADDRL(F(), 2); }, ADDLW, {S(s_far, 2, 4)}},
        {"ADDLWADDRH", [] { return i18_ADDLWADDRH(F(), 2); }, ADDLW, {S(s_far, 2, 3)}},
        {"ADDLWADDRU", [] { return i18_ADDLWADDRU(F(), 2); }, ADDLW, {S(s_far, 2, 21)}},
        {"ANDLWADDRL", [] { return i18_ANDLWADDRL(F(), 0); }, ANDLW, {S(s_far, 0, 4)}},
        {"IORLWADDRL", [] { return i18_IORLWADDRL(F(), 0); }, IORLW, {S(s_far, 0, 4)}},
        {"XORLWADDRL", [] { return i18_XORLWADDRL(F(), 0); }, XORLW, {S(s_far, 0, 4)}},
        {"SUBADDRL", [] { return i18_SUBADDRL(F(), 0); }, SUBLW, {S(s_far, 0, 4)}},
        {"PUSHLADDRL", [] { return i18_PUSHLADDRL(F(), 5); }, PUSHL, {S(s_far, 5, 4)}},
        {"PUSHLADDRH", [] { return i18_PUSHLADDRH(F(), 5); }, PUSHL, {S(s_far, 5, 3)}},
        {"PUSHLADDRU", [] { return i18_PUSHLADDRU(F(), 5); }, PUSHL, {S(s_far, 5, 21)}},
        {"BANKSEL", [] { return i18_BANKSEL(F(), 4); }, MOVLB, {S(s_far, 4, 3)}},
        {"LSCNSIZEL", [] { return i18_LSCNSIZEL(SCN(), 0); }, MOVLW, {S(s_section, 0, 25)}},
        {"LSCNSIZEH", [] { return i18_LSCNSIZEH(SCN(), 0); }, MOVLW, {S(s_section, 0, 26)}},
        {"LSCNSIZEU", [] { return i18_LSCNSIZEU(SCN(), 0); }, MOVLW, {S(s_section, 0, 27)}},
        {"LSCNENDL", [] { return i18_LSCNENDL(SCN(), 1); }, MOVLW, {S(s_section, 1, 28)}},
        {"LSCNENDH", [] { return i18_LSCNENDH(SCN(), 1); }, MOVLW, {S(s_section, 1, 29)}},
        {"LSCNENDU", [] { return i18_LSCNENDU(SCN(), 1); }, MOVLW, {S(s_section, 1, 30)}},
        // Two-word instructions: first word, then its WORD2.
        {"CALL", [] { return i18_CALL(F(), 2, 1); }, CALL, {S(s_far, 2, 1), L(1)}},
        {"CALL2", [] { return i18_CALL2(F(), 2); }, WORD2, {S(s_far, 2, 14)}},
        {"GOTO", [] { return i18_GOTO(N(), 0); }, GOTO, {S(s_near, 0, 2)}},
        {"GOTO2", [] { return i18_GOTO2(N(), 0); }, WORD2, {S(s_near, 0, 14)}},
        {"MOVFF", [] { return i18_MOVFF(F(), 1, O(), 2); }, MOVFF, {S(s_far, 1, 15)}},
        {"MOVFF2", [] { return i18_MOVFF2(F(), 1, O(), 2); }, WORD2, {S(s_other, 2, 16)}},
        {"MOVSF", [] { return i18_MOVSF(0x105, O(), 3); }, MOVSF, {L(5)}},
        {"MOVSF2", [] { return i18_MOVSF2(0x105, O(), 3); }, WORD2, {S(s_other, 3, 16)}},
        {"MOVSS", [] { return i18_MOVSS(0x101, 0x102); }, MOVSS, {L(1)}},
        {"MOVSS2", [] { return i18_MOVSS2(0x101, 0x102); }, WORD2, {L(2)}},
        {"LFSR", [] { return i18_LFSR(F(), 6, 2); }, LFSR, {L(2), S(s_far, 6, 17)}},
        {"LFSR2", [] { return i18_LFSR2(F(), 6, 2); }, WORD2, {S(s_far, 6, 18)}},
        {"LFSRSCNEND", [] { return i18_LFSRSCNEND(SCN(), 0, 1); }, LFSR, {L(1), S(s_section, 0, 31)}},
        {"LFSRSCNEND2", [] { return i18_LFSRSCNEND2(SCN(), 0, 1); }, WORD2, {S(s_section, 0, 32)}},
    };
    return cases;
}

class BuilderTest : public testing::TestWithParam<BuilderCase> {};

TEST_P(BuilderTest, BuildsRecord) {
    const BuilderCase &c = GetParam();
    ins *inst = c.build();
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->opcode, c.opcode);
    EXPECT_EQ(inst->from_inline_asm, 0);
    for (int i = 0; i < INS_OPERAND_COUNT; i++) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const operand &op = inst->operand[i];
        if (i >= static_cast<int>(c.slots.size())) {
            EXPECT_EQ(op.type, 0);
            continue;
        }
        const Slot &want = c.slots[i];
        ASSERT_EQ(op.type, want.type);
        if (want.type == LITERAL_OP) {
            EXPECT_EQ(op.data.literal, want.literal);
        } else {
            EXPECT_EQ(op.data.symbol.sym, want.sym);
            EXPECT_EQ(op.data.symbol.offset, want.offset);
            EXPECT_EQ(op.reloct, want.reloct);
        }
    }
    free(inst);
}

INSTANTIATE_TEST_SUITE_P(Builders, BuilderTest, testing::ValuesIn(Cases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BuilderTest, EachCallMakesANewRecord) {
    ins *first = i18_NOP();
    ins *second = i18_NOP();
    EXPECT_NE(first, second);
    free(first);
    free(second);
}

TEST(BuilderDeathTest, SectionBuildersRequireASectionName) {
    test_symbol variable("scn");
    EXPECT_DEATH(i18_LSCNENDL(&variable.sym, 0), "Internal compiler error");
    EXPECT_DEATH(i18_LSCNSIZEH(&variable.sym, 0), "Internal compiler error");
    EXPECT_DEATH(i18_LFSRSCNEND(&variable.sym, 0, 0), "Internal compiler error");
    EXPECT_DEATH(i18_LFSRSCNEND2(&variable.sym, 0, 0), "Internal compiler error");
}

}  // namespace
