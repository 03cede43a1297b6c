// The data-flow analysis: the references of each instruction, the maps and
// tree that number them, reaching definitions and def-use chains.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "codegen/gen18tmp.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-dfa.h"
#include "tests/common/optimise_dfa_fixture.h"
#include "translate/trnlayer.h"

namespace {

// ---- the references of single records ----

const RefCase ref_cases[] = {
    {"AddlwSetsWregAndAllFlags", [](DfaTest &t) { add(t, i18_ADDLW(5)); }, "WREG+0 Z C DC OV N", "WREG+0"},
    {"Sublw", [](DfaTest &t) { add(t, i18_SUBLW(5)); }, "WREG+0 Z C DC OV N", "WREG+0"},
    {"AddwfToBankedFile", [](DfaTest &t) { add(t, i18_opWF(ADDWF, t.x, 1, 1)); }, "x+1 Z C DC OV N",
     "BSR+0 x+1 WREG+0"},
    {"AddwfToW", [](DfaTest &t) { add(t, i18_opWF(ADDWF, t.y, 0, 0)); }, "WREG+0 Z C DC OV N", "y+0 WREG+0"},
    {"AddwfOfWregRecordsWregOnce", [](DfaTest &t) { add(t, i18_opWF(ADDWF, WREGsym, 0, 0)); },
     "WREG+0 Z C DC OV N", "WREG+0"},
    {"AddwfToWThroughPostinc0StepsFsr0", [](DfaTest &t) { add(t, i18_opWF(ADDWF, POSTINC0sym, 0, 0)); },
     "FSR0L+0 FSR0L+1 WREG+0 Z C DC OV N", "FSR0L+0 FSR0L+1 ptr WREG+0"},
    {"IncfToFrameByte", [](DfaTest &t) { add(t, i18_opWF_idx(INCF, 3, 1)); }, "ptr Z C DC OV N",
     "FSR2L+0 FSR2L+1 ptr"},
    {"DecfToWFromFrameByte", [](DfaTest &t) { add(t, i18_opWF_idx(DECF, 3, 0)); }, "WREG+0 Z C DC OV N",
     "FSR2L+0 FSR2L+1 ptr"},
    {"AddwfcUsesCarry", [](DfaTest &t) { add(t, i18_opWF(ADDWFC, t.y, 0, 1)); }, "y+0 Z C DC OV N",
     "y+0 WREG+0 C"},
    {"SubwfbOfWreg", [](DfaTest &t) { add(t, i18_opWF(SUBWFB, WREGsym, 0, 1)); }, "WREG+0 Z C DC OV N",
     "WREG+0 C"},
    {"SubfwbBanked", [](DfaTest &t) { add(t, i18_opWF(SUBFWB, t.x, 0, 0)); }, "WREG+0 Z C DC OV N",
     "BSR+0 x+0 WREG+0 C"},
    {"AndwfSetsZAndN", [](DfaTest &t) { add(t, i18_opWF(ANDWF, t.x, 0, 1)); }, "x+0 Z N", "BSR+0 x+0 WREG+0"},
    {"ComfToW", [](DfaTest &t) { add(t, i18_opWF(COMF, t.y, 0, 0)); }, "WREG+0 Z N", "y+0"},
    {"RlncfFrameByte", [](DfaTest &t) { add(t, i18_opWF_idx(RLNCF, 1, 1)); }, "ptr Z N", "FSR2L+0 FSR2L+1 ptr"},
    {"RlcfSetsCarry", [](DfaTest &t) { add(t, i18_opWF(RLCF, t.x, 0, 1)); }, "x+0 Z C N",
     "BSR+0 x+0 C"},
    {"RrcfToW", [](DfaTest &t) { add(t, i18_opWF(RRCF, t.y, 0, 0)); }, "WREG+0 Z C N", "y+0 C"},
    {"AndlwSetsZAndN", [](DfaTest &t) { add(t, i18_ANDLW(1)); }, "WREG+0 Z N", "WREG+0"},
    {"Xorlw", [](DfaTest &t) { add(t, i18_XORLW(1)); }, "WREG+0 Z N", "WREG+0"},
    {"MovfToW", [](DfaTest &t) { add(t, i18_opWF(MOVF, t.x, 2, 0)); }, "WREG+0 Z N", "BSR+0 x+2"},
    {"MovfToItselfDefinesOnlyFlags", [](DfaTest &t) { add(t, i18_opWF(MOVF, t.y, 0, 1)); }, "Z N", "y+0"},
    {"MovfPostinc1ToItselfStepsFsr1", [](DfaTest &t) { add(t, i18_opWF(MOVF, POSTINC1sym, 0, 1)); },
     "FSR1L+0 FSR1L+1 Z N", "FSR1L+0 FSR1L+1 ptr"},
    {"MovfFrameByteToItself", [](DfaTest &t) { add(t, i18_opWF_idx(MOVF, 2, 1)); }, "ptr Z N",
     "FSR2L+0 FSR2L+1 ptr"},
    {"MovfFrameByteToW", [](DfaTest &t) { add(t, i18_opWF_idx(MOVF, 2, 0)); }, "WREG+0 Z N",
     "FSR2L+0 FSR2L+1 ptr"},
    {"MovfIndf0ToWLeavesFsr0", [](DfaTest &t) { add(t, i18_opWF(MOVF, INDF0sym, 0, 0)); }, "WREG+0 Z N",
     "FSR0L+0 FSR0L+1 ptr"},
    {"MovfIndf2ReadsBothStackRegisters", [](DfaTest &t) { add(t, i18_opWF(MOVF, INDF2sym, 0, 0)); },
     "WREG+0 Z N", "FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 ptr"},
    {"MovfPostdec2", [](DfaTest &t) { add(t, i18_opWF(MOVF, POSTDEC2sym, 0, 0)); },
     "FSR2L+0 FSR2L+1 WREG+0 Z N", "FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 ptr"},
    {"MovfPlusw0", [](DfaTest &t) { add(t, i18_opWF(MOVF, PLUSW0sym, 0, 0)); }, "WREG+0 Z N",
     "FSR0L+0 FSR0L+1 WREG+0 ptr"},
    {"MovfPlusw1", [](DfaTest &t) { add(t, i18_opWF(MOVF, PLUSW1sym, 0, 0)); }, "WREG+0 Z N",
     "FSR1L+0 FSR1L+1 FSR1L+0 FSR1L+1 ptr WREG+0"},
    {"MovfPlusw2", [](DfaTest &t) { add(t, i18_opWF(MOVF, PLUSW2sym, 0, 0)); }, "WREG+0 Z N",
     "FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 ptr WREG+0"},
    {"MovfStatusUsesAllFlags", [](DfaTest &t) { add(t, i18_opWF(MOVF, STATUSsym, 0, 0)); }, "WREG+0 Z N",
     "Z C DC OV N"},
    {"DecfszNoFlags", [](DfaTest &t) { add(t, i18_opWF(DECFSZ, t.x, 0, 1)); }, "x+0", "BSR+0 x+0"},
    {"InfsnzToW", [](DfaTest &t) { add(t, i18_opWF(INFSNZ, t.y, 0, 0)); }, "WREG+0", "y+0"},
    {"SwapfPreinc0ToW", [](DfaTest &t) { add(t, i18_opWF(SWAPF, PREINC0sym, 0, 0)); },
     "FSR0L+0 FSR0L+1 WREG+0", "FSR0L+0 FSR0L+1 ptr"},
    {"DcfsnzFrameByte", [](DfaTest &t) { add(t, i18_opWF_idx(DCFSNZ, 4, 1)); }, "ptr", "FSR2L+0 FSR2L+1 ptr"},
    {"BsfStatusDefinesOneFlag", [](DfaTest &t) { add(t, i18_BSF(STATUSsym, 0, 2)); }, "Z", "Z C DC OV N"},
    {"BcfStatusCarry", [](DfaTest &t) { add(t, i18_BCF(STATUSsym, 0, 0)); }, "C", "Z C DC OV N"},
    {"BcfBankedByte", [](DfaTest &t) { add(t, i18_BCF(t.x, 1, 3)); }, "x+1", "BSR+0 x+1"},
    {"BtgFrameByte", [](DfaTest &t) { add(t, i18_BTG_idx(5, 1)); }, "ptr", "FSR2L+0 FSR2L+1 ptr"},
    {"MovwfBanked", [](DfaTest &t) { add(t, i18_MOVWF(t.x, 0)); }, "x+0", "BSR+0 WREG+0"},
    {"MovwfPostinc0DefinesFsr0AndPointer", [](DfaTest &t) { add(t, i18_MOVWF(POSTINC0sym, 0)); },
     "FSR0L+0 FSR0L+1 ptr", "FSR0L+0 FSR0L+1 WREG+0"},
    {"MovwfStatusDefinesAllFlags", [](DfaTest &t) { add(t, i18_MOVWF(STATUSsym, 0)); }, "Z C DC OV N",
     "WREG+0"},
    {"MovwfIndf1", [](DfaTest &t) { add(t, i18_MOVWF(INDF1sym, 0)); }, "ptr", "FSR1L+0 FSR1L+1 WREG+0"},
    {"MovwfPostdec1", [](DfaTest &t) { add(t, i18_MOVWF(POSTDEC1sym, 0)); }, "FSR1L+0 FSR1L+1 ptr",
     "FSR1L+0 FSR1L+1 WREG+0"},
    {"MovwfPreinc2", [](DfaTest &t) { add(t, i18_MOVWF(PREINC2sym, 0)); }, "FSR2L+0 FSR2L+1 ptr",
     "FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 WREG+0"},
    {"MovwfPlusw2", [](DfaTest &t) { add(t, i18_MOVWF(PLUSW2sym, 0)); }, "ptr",
     "FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 WREG+0 WREG+0"},
    {"MovwfFrameByte", [](DfaTest &t) { add(t, i18_MOVWF_idx(6)); }, "ptr", "FSR2L+0 FSR2L+1 ptr WREG+0"},
    {"SetfNear", [](DfaTest &t) { add(t, i18_SETF(t.y, 3)); }, "y+3", ""},
    {"ClrfBankedSetsZ", [](DfaTest &t) { add(t, i18_CLRF(t.x, 0)); }, "x+0 Z", "BSR+0"},
    {"ClrfPlusw0", [](DfaTest &t) { add(t, i18_CLRF(PLUSW0sym, 0)); }, "ptr Z", "FSR0L+0 FSR0L+1 WREG+0"},
    {"ClrfPlusw1", [](DfaTest &t) { add(t, i18_CLRF(PLUSW1sym, 0)); }, "ptr Z", "FSR1L+0 FSR1L+1 WREG+0"},
    {"SetfIndf0", [](DfaTest &t) { add(t, i18_SETF(INDF0sym, 0)); }, "ptr", "FSR0L+0 FSR0L+1"},
    {"ClrfFrameByte", [](DfaTest &t) { add(t, i18_CLRF_idx(1)); }, "ptr Z", "FSR2L+0 FSR2L+1 ptr"},
    {"NegfSetsAllFlags", [](DfaTest &t) { add(t, i18_NEGF(t.y, 1)); }, "y+1 Z C DC OV N", "y+1"},
    {"NegfFrameByte", [](DfaTest &t) { add(t, i18_NEGF_idx(1)); }, "ptr Z C DC OV N", "FSR2L+0 FSR2L+1 ptr"},
    {"Movff", [](DfaTest &t) { t.code.inst2(i18_MOVFF(t.x, 1, t.y, 2), i18_MOVFF2(t.x, 1, t.y, 2)); }, "y+2",
     "x+1"},
    {"MovffBetweenPointers",
     [](DfaTest &t) {
       // The destination's step and pointer write are expected ahead of the source's step: FSR1L,
       // ptr, then FSR0L in the definitions. In the uses the source comes first. Swapping the two
       // operands' handling would change both strings.
       t.code.inst2(i18_MOVFF(POSTINC0sym, 0, PREINC1sym, 0), i18_MOVFF2(POSTINC0sym, 0, PREINC1sym, 0));
     },
     "FSR1L+0 FSR1L+1 ptr FSR0L+0 FSR0L+1", "FSR0L+0 FSR0L+1 ptr FSR1L+0 FSR1L+1"},
    {"MovffToStatus",
     [](DfaTest &t) { t.code.inst2(i18_MOVFF(t.x, 0, STATUSsym, 0), i18_MOVFF2(t.x, 0, STATUSsym, 0)); },
     "Z C DC OV N", "x+0"},
    {"MovffToWreg",
     [](DfaTest &t) { t.code.inst2(i18_MOVFF(t.x, 0, WREGsym, 0), i18_MOVFF2(t.x, 0, WREGsym, 0)); }, "WREG+0",
     "x+0"},
    {"MovffThenMovlwContinuesAfterTheSecondWord",
     [](DfaTest &t) {
       // The MOVLW behind the pair is the probe here. If the walk treated the second word as an
       // instruction, or skipped one record too many, the string would not be y+0 followed by
       // WREG+0.
       t.code.inst2(i18_MOVFF(t.x, 0, t.y, 0), i18_MOVFF2(t.x, 0, t.y, 0));
       add(t, i18_MOVLW(1));
     },
     "y+0 WREG+0", "x+0"},
    {"MovsfToVariable", [](DfaTest &t) { t.code.inst2(i18_MOVSF(2, t.y, 0), i18_MOVSF2(2, t.y, 0)); }, "y+0",
     "FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 ptr"},
    {"MovsfToPostinc0",
     [](DfaTest &t) { t.code.inst2(i18_MOVSF(2, POSTINC0sym, 0), i18_MOVSF2(2, POSTINC0sym, 0)); },
     "FSR0L+0 FSR0L+1 ptr", "FSR0L+0 FSR0L+1 FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 ptr"},
    {"Movss", [](DfaTest &t) { t.code.inst2(i18_MOVSS(1, 2), i18_MOVSS2(1, 2)); }, "ptr",
     "FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 ptr"},
    {"Movlw", [](DfaTest &t) { add(t, i18_MOVLW(1)); }, "WREG+0", ""},
    {"Retlw", [](DfaTest &t) { add(t, i18_RETLW(1)); }, "WREG+0", ""},
    {"Movlb", [](DfaTest &t) { add(t, i18_MOVLB(1)); }, "BSR+0", ""},
    {"Mullw", [](DfaTest &t) { add(t, i18_MULLW(3)); }, "PRODL+0 PRODL+1", "WREG+0"},
    {"Mulwf", [](DfaTest &t) { add(t, i18_MULWF(t.x, 0)); }, "PRODL+0 PRODL+1", "BSR+0 x+0 WREG+0"},
    {"MulwfOfWreg", [](DfaTest &t) { add(t, i18_MULWF(WREGsym, 0)); }, "PRODL+0 PRODL+1", "WREG+0"},
    {"MulwfPostinc0StepsFsr0", [](DfaTest &t) { add(t, i18_MULWF(POSTINC0sym, 0)); },
     "FSR0L+0 FSR0L+1 PRODL+0 PRODL+1", "FSR0L+0 FSR0L+1 ptr WREG+0"},
    {"Daw", [](DfaTest &t) { add(t, i18_opLW(DAW, 0)); }, "WREG+0 C", "WREG+0 C DC"},
    {"Pop", [](DfaTest &t) { add(t, i18_opLW(POP, 0)); }, "TOS+0 TOS+1 TOS+2 STKPTR+0", ""},
    {"Push", [](DfaTest &t) { add(t, i18_opLW(PUSH, 0)); }, "TOS+0 TOS+1 TOS+2 STKPTR+0", ""},
    {"Lfsr", [](DfaTest &t) { t.code.inst2(i18_LFSR(t.x, 0, 1), i18_LFSR2(t.x, 0, 1)); },
     "FSR1L+0 FSR1L+1 ptr", ""},
    {"Addfsr", [](DfaTest &t) { add(t, i18_ADDFSR(0, 2)); }, "FSR0L+0 FSR0L+1 ptr", "FSR0L+0 FSR0L+1"},
    {"Subfsr", [](DfaTest &t) { add(t, i18_SUBFSR(2, 2)); }, "FSR2L+0 FSR2L+1 ptr", "FSR2L+0 FSR2L+1"},
    {"Addulnk", [](DfaTest &t) { add(t, i18_ADDULNK(2)); }, "FSR2L+0 FSR2L+1 ptr", "FSR2L+0 FSR2L+1"},
    {"Subulnk", [](DfaTest &t) { add(t, i18_SUBULNK(2)); }, "FSR2L+0 FSR2L+1 ptr", "FSR2L+0 FSR2L+1"},
    {"Pushl", [](DfaTest &t) { add(t, i18_PUSHL(2)); }, "FSR2L+0 FSR2L+1 ptr", "FSR2L+0 FSR2L+1"},
    {"Call", [](DfaTest &t) { t.code.inst2(i18_CALL(t.x, 0, 0), i18_CALL2(t.x, 0)); }, "call", "call"},
    {"Callw", [](DfaTest &t) { add(t, i18_CALLW()); }, "call", "WREG+0 call"},
    {"Rcall", [](DfaTest &t) { add(t, i18_RCALLliteral(4)); }, "call", "call"},
    {"GotoThenMovlw",
     [](DfaTest &t) {
       // Neither word of the GOTO adds a reference, so the WREG+0 of the MOVLW shows that the walk
       // passed over the pair and went on.
       t.code.inst2(i18_GOTO(t.x, 0), i18_GOTO2(t.x, 0));
       add(t, i18_MOVLW(1));
     },
     "WREG+0", ""},
    {"Tblrd", [](DfaTest &t) { add(t, i18_TBLRD()); }, "TABLAT+0", "TBLPTRL+0 TBLPTRL+1 TBLPTRL+2"},
    {"Tblrdpostinc", [](DfaTest &t) { add(t, i18_TBLRDPOSTINC()); }, "TBLPTRL+0 TBLPTRL+1 TBLPTRL+2 TABLAT+0",
     "TBLPTRL+0 TBLPTRL+1 TBLPTRL+2"},
    {"Tblrdpreinc", [](DfaTest &t) { add(t, i18_TBLRDPREINC()); }, "TBLPTRL+0 TBLPTRL+1 TBLPTRL+2 TABLAT+0",
     "TBLPTRL+0 TBLPTRL+1 TBLPTRL+2"},
    {"Tblwt", [](DfaTest &t) { add(t, i18_TBLWT()); }, "", "TBLPTRL+0 TBLPTRL+1 TBLPTRL+2 TABLAT+0"},
    {"Tblwtpostdec", [](DfaTest &t) { add(t, i18_TBLWTPOSTDEC()); }, "TBLPTRL+0 TBLPTRL+1 TBLPTRL+2",
     "TBLPTRL+0 TBLPTRL+1 TBLPTRL+2 TABLAT+0"},
    {"BtfscStatusUsesOneFlag", [](DfaTest &t) { add(t, i18_BTFSC(STATUSsym, 0, 4)); }, "", "N"},
    {"BtfssBanked", [](DfaTest &t) { add(t, i18_BTFSS(t.x, 0, 1)); }, "", "BSR+0 x+0"},
    {"BtfscFrameByte", [](DfaTest &t) { add(t, i18_BTFSC_idx(1, 1)); }, "", "FSR2L+0 FSR2L+1 ptr"},
    {"BtfscPostinc0StepsFsr0", [](DfaTest &t) { add(t, i18_BTFSC(POSTINC0sym, 0, 1)); }, "FSR0L+0 FSR0L+1",
     "FSR0L+0 FSR0L+1 ptr"},
    {"Cpfseq", [](DfaTest &t) { add(t, i18_CPFSEQ(t.x, 0)); }, "", "BSR+0 x+0 WREG+0"},
    {"CpfsltPostdec1StepsFsr1", [](DfaTest &t) { add(t, i18_CPFSLT(POSTDEC1sym, 0)); }, "FSR1L+0 FSR1L+1",
     "FSR1L+0 FSR1L+1 ptr WREG+0"},
    {"Tstfsz", [](DfaTest &t) { add(t, i18_TSTFSZ(t.y, 0)); }, "", "y+0"},
    {"Nop", [](DfaTest &t) { add(t, i18_NOP()); }, "", ""},
    {"Return", [](DfaTest &t) { add(t, i18_RETURN(0)); }, "", ""},
    {"Retfie", [](DfaTest &t) { add(t, i18_RETFIE(1)); }, "", ""},
    {"PseudoBz", [](DfaTest &t) { t.code.add(ocodeBZLiteral(2, 1, "t.c")); }, "", "Z"},
    {"PseudoBnz", [](DfaTest &t) { t.code.add(ocodeBNZLiteral(2, 1, "t.c")); }, "", "Z"},
    {"PseudoBnc", [](DfaTest &t) { t.code.add(ocodeBNCLiteral(2, 1, "t.c")); }, "", "C"},
    {"PseudoBov", [](DfaTest &t) { t.code.add(ocodeBVLiteral(2, 1, "t.c")); }, "", "OV"},
    {"PseudoBnov", [](DfaTest &t) { t.code.add(ocodeBNVLiteral(2, 1, "t.c")); }, "", "OV"},
    {"PseudoBnn", [](DfaTest &t) { t.code.add(ocodeBNNLiteral(2, 1, "t.c")); }, "", "N"},
    {"PseudoBranch", [](DfaTest &t) { t.code.add(ocodeBranchLiteral(2, 1, "t.c")); }, "", ""},
    {"BitTestOfStatusUsesOneFlag",
     [](DfaTest &t) { t.code.add(ocodeBTFBSLiteral(STATUSsym, 0, 0, 2, 2, 1, "t.c")); }, "", "Z"},
    {"BitTestOfBankedByte", [](DfaTest &t) { t.code.add(ocodeBTFBCLiteral(t.x, 1, 1, 7, 2, 1, "t.c")); }, "",
     "x+1 BSR+0"},
    {"BitTestOfIndf0", [](DfaTest &t) { t.code.add(ocodeBTFBCLiteral(INDF0sym, 0, 0, 7, 2, 1, "t.c")); }, "",
     "FSR0L+0 FSR0L+1 ptr"},
    {"BitTestOfFrameByte", [](DfaTest &t) { t.code.add(ocodeBTFBSLiteral_idx(3, 0, 2, 1, "t.c")); }, "",
     "FSR2L+0 FSR2L+1 ptr"},
    {"LabelRecordsNothing", [](DfaTest &t) { t.code.add(ocodeLabel(nullptr, 1, "t.c")); }, "", ""},
};

// Runs one table row per test on a fresh fixture, so the records that a row builds are the whole
// content of the block.
struct RefTable : DfaTest, testing::WithParamInterface<RefCase> {};

// Builds the row's records, then compares the text of both maps. Order and repeats count:
// MovwfPlusw2 expects WREG+0 twice, once for the index and once for the value stored, so a map
// that merged equal references would not match.
TEST_P(RefTable, DefinitionsAndUses) {
  GetParam().build(*this);
  bitset_map *defs = definitions();
  bitset_map *uses = uses_of_block();
  EXPECT_EQ(describe(defs), GetParam().defs);
  EXPECT_EQ(describe(uses), GetParam().uses);
  // Every reference names the block and a record of the list that is not a
  // second word.
  for (const bitset_map *map : {defs, uses})
    for (uint32_t i = 0; i < map->nrefs; i++) {
      // Holds for both maps because the helpers build them from the fixture's single block.
      EXPECT_EQ(map->ref[i]->block, &block);
      // An ASSERT, since the next check reads through the pointer.
      ASSERT_NE(map->ref[i]->ref_inst, nullptr);
      // The type is tested first because a pseudo branch or label record has no instruction whose
      // opcode could be read.
      EXPECT_TRUE(map->ref[i]->ref_inst->type != OC_INST ||
                  map->ref[i]->ref_inst->data.inst.ins->opcode != WORD2);
    }
}

// The row's name becomes part of the test name, so names must be unique in the table and made of
// letters, digits and underscores, or the test library rejects them.
INSTANTIATE_TEST_SUITE_P(Tables, RefTable, testing::ValuesIn(ref_cases),
                         [](const testing::TestParamInfo<RefCase> &info) { return info.param.name; });

// ---- the kind sets, the tree and the use lists ----

TEST_F(DfaTest, KindSetsAndTreeHoldTheNumbersOfTheirReferences) {
  // A single record with six definitions, so the numbers of the following records start at 6. The
  // counts noted beside each line are what the expected sets below are made of.
  code.inst(i18_opWF(ADDWF, x, 1, 1));  // 0 x+1, 1 Z, 2 C, 3 DC, 4 OV, 5 N
  code.inst(i18_MOVWF(INDF0sym, 0));     // 6 ptr
  code.inst(i18_CALLW());                // 7 call
  // A second definition of a byte that already has a node: number 8 has to join number 0 in that
  // node's set instead of making a new node.
  code.inst(i18_MOVWF(x, 1));            // 8 x+1
  // Bit 2 of STATUS is the zero flag, so this adds number 9 to the set of Z and leaves the sets of
  // the other four flags as they were.
  code.inst(i18_BSF(STATUSsym, 0, 2));   // 9 Z
  bitset_map *defs = definitions();
  // An ASSERT, because the checks below index the array up to entry 6, which would be out of
  // bounds if too few references had been recorded.
  ASSERT_EQ(defs->nrefs, 10u);
  // Lists the set bits in ascending order by testing every position of the allocated words. A null
  // set gives an empty list, so a failed lookup shows up as a mismatch and not as a crash.
  auto bits = [](const bitset *s) {
    std::vector<uint32_t> out;
    for (uint32_t i = 0; s && i < s->nwords * 32; i++)
      if (s_test_bit(s, i))
        out.push_back(i);
    return out;
  };
  using v = std::vector<uint32_t>;
  // Tree nodes are keyed by symbol and offset together. References 0 and 8 are the ADDWF and the
  // second MOVWF, both to x+1.
  EXPECT_EQ(bits(symref_btree_find(defs->symref_map, x, 1)), (v{0, 8}));
  EXPECT_EQ(symref_btree_find(defs->symref_map, x, 0), nullptr);  // never defined: no node
  EXPECT_EQ(symref_btree_find(defs->symref_map, y, 1), nullptr);
  EXPECT_EQ(bits(defs->cc[FLAG_Z]), (v{1, 9}));
  EXPECT_EQ(bits(defs->cc[FLAG_C]), (v{2}));
  EXPECT_EQ(bits(defs->cc[FLAG_DC]), (v{3}));
  EXPECT_EQ(bits(defs->cc[FLAG_OV]), (v{4}));
  EXPECT_EQ(bits(defs->cc[FLAG_N]), (v{5}));
  EXPECT_EQ(bits(defs->ptr_refs), (v{6}));
  EXPECT_EQ(bits(defs->call_refs), (v{7}));
  // Number 0 went to the file byte x+1, so the flags of the ADDWF begin at 1 with Z.
  EXPECT_EQ(defs->ref[1]->flag, FLAG_Z);
  // A pointer reference names no byte: its symbol is null and its offset zero, and it is found
  // through ptr_refs and not through the tree.
  EXPECT_EQ(defs->ref[6]->sym, nullptr);
  EXPECT_EQ(defs->ref[6]->offset, 0);
  // Definitions do not touch the use lists.
  for (ocode *r = code.head; r; r = r->next)
    EXPECT_EQ(r->uses, nullptr);
}

// Calls the recording function directly with a flag number beyond those that have a set. The
// reference must still be numbered and linked to its record, but no set may be written, which
// would be out of range for 6.
TEST_F(DfaTest, FlagNumberOutsideStatusIsRecordedWithoutKindSet) {
  code.inst(i18_NOP());
  bitset_map *map = new_map();
  s_add_cc_use(map, 6, &block, code.head);
  ASSERT_EQ(map->nrefs, 1u);
  // The number is kept as given, although no set can lead back to this reference.
  EXPECT_EQ(map->ref[0]->flag, 6);
  for (const bitset *s : map->cc)
    EXPECT_EQ(s->nwords, 0u);
  // The link from the record to its use does not depend on the flag having a set.
  EXPECT_EQ(code.head->uses, map->ref[0]);
}

TEST_F(DfaTest, UseListOfARecordHoldsItsUsesNewestFirst) {
  // Three uses come from this one record, which gives a list long enough to show its order.
  ocode *addwf = code.inst(i18_opWF(ADDWF, x, 0, 1));  // WREG, BSR, x+0
  ocode *movlw = code.inst(i18_MOVLW(3));
  bitset_map *uses = uses_of_block();
  // The MOVLW reads nothing, so the count is that of the ADDWF alone and the three entries can be
  // indexed below.
  ASSERT_EQ(uses->nrefs, 3u);
  // New uses are pushed on the front, so the head is the highest number and the links run 2, 1, 0
  // and then null.
  EXPECT_EQ(addwf->uses, uses->ref[2]);
  EXPECT_EQ(uses->ref[2]->next, uses->ref[1]);
  EXPECT_EQ(uses->ref[1]->next, uses->ref[0]);
  EXPECT_EQ(uses->ref[0]->next, nullptr);
  // A record without uses ends up with a null list, not one left from its neighbour.
  EXPECT_EQ(movlw->uses, nullptr);
}

// Plants an old entry on three records before the uses are built, to tell which lists the builder
// resets. The records differ in kind: one with a use, one with none, and one that is a second
// word.
TEST_F(DfaTest, UsesBuildEmptiesEachListButNotASkippedSecondWord) {
  ocode *movff = code.inst(i18_MOVFF(x, 0, y, 0));
  ocode *word2 = code.inst(i18_MOVFF2(x, 0, y, 0));
  ocode *nop = code.inst(i18_NOP());
  // A local object, which must not stay linked to a record once this test body returns.
  dfa_ref stale{};
  movff->uses = nop->uses = word2->uses = &stale;
  bitset_map *uses = uses_of_block();
  EXPECT_EQ(describe(uses), "x+0");
  EXPECT_EQ(movff->uses, uses->ref[0]);
  // Had the old entry not been removed first, the new use would have been pushed in front of it
  // and next would point at it.
  EXPECT_EQ(movff->uses->next, nullptr);
  // The list is emptied even though the NOP has no use to put in it, so emptying does not depend
  // on a reference being added.
  EXPECT_EQ(nop->uses, nullptr);
  EXPECT_EQ(word2->uses, &stale);  // neither emptied nor examined
  // Unlinks the local before it goes out of scope, since the record itself belongs to the fixture
  // and lives longer.
  word2->uses = nullptr;
}

// Adds enough references to one map to make its array grow while earlier entries are in use. The
// offsets repeat with period 7, so seven tree nodes share the 300 numbers and their sets grow as
// well.
TEST_F(DfaTest, ReferenceArrayGrowsPastItsSteps) {
  code.inst(i18_NOP());
  bitset_map *map = new_map();
  for (int i = 0; i < 300; i++)
    s_add_symbol_def(map, x, i % 7, &block, code.head);
  // Must hold before the loop below reads 300 entries.
  ASSERT_EQ(map->nrefs, 300u);
  for (uint32_t i = 0; i < 300; i++)
    EXPECT_EQ(map->ref[i]->offset, static_cast<int32_t>(i % 7));
  // The byte at offset 3 owns the numbers 3, 10, 17 and so on up to 297, since 297 = 42 * 7 + 3.
  // Number 298 has remainder 4 and belongs to the next byte's set.
  const bitset *byte3 = symref_btree_find(map->symref_map, x, 3);
  ASSERT_NE(byte3, nullptr);
  EXPECT_TRUE(s_test_bit(byte3, 297));
  EXPECT_FALSE(s_test_bit(byte3, 298));
}

// Calls the step helpers directly with an empty map. A stepping register adds both bytes of its
// FSR as definitions; INDF, PLUSW and ordinary symbols add nothing, so of the five calls just the
// first and the last leave a trace.
TEST_F(DfaTest, PointerReferencesOfReadsStepOnlyTheirFsr) {
  code.inst(i18_NOP());
  bitset_map *map = new_map();
  s_add_pointer_references(map, POSTDEC2sym, 0, &block, code.head);
  s_add_pointer_references(map, INDF0sym, 0, &block, code.head);   // no step
  s_add_pointer_references(map, PLUSW1sym, 0, &block, code.head);  // no step
  s_add_pointer_references(map, x, 3, &block, code.head);
  // Offset 1 is accepted by this function, whereas the table of internal errors has a stepping
  // register read at offset 1 through a MOVF, which fails.
  s_add_movff_src_def(map, PREINC1sym, 1, &block, code.head);      // no offset check
  EXPECT_EQ(describe(map), "FSR2L+0 FSR2L+1 FSR1L+0 FSR1L+1");
}

// The map adds its bytes through an index in key order; its tree must be
// the one a walk down from the root builds from the same bytes in the same
// order (here ascending runs, the shape of a deep expression's temporaries,
// and bytes in between).
TEST_F(DfaTest, TreeOfTheBytesIsTheOneTheWalkBuilds) {
  // Fifteen different bytes, so each makes one new node and the order of the array decides the
  // shape of the tree. The run 4 to 7 makes a branch to the right, and later 1, 2, 0 and 3 fall to
  // the left of x+4.
  const std::pair<symbol *, int> bytes[] = {{x, 4}, {x, 5}, {x, 6}, {x, 7}, {x, 1}, {y, 0}, {x, 2}, {x, 9},
                                            {x, 8}, {y, 3}, {x, 0}, {y, 1}, {x, 3}, {y, 2}, {x, 10}};
  // One store per byte in array order, each giving exactly one definition, so the map meets the
  // bytes in the same order as the loop further down.
  for (auto [sym, offset] : bytes)
    code.inst(i18_MOVWF(sym, offset));
  bitset_map *defs = definitions();
  // The reference tree is grown from null by single additions, each searching from the root. Its
  // sets stay empty because just keys and links are compared.
  symref_node *walked = nullptr;
  for (auto [sym, offset] : bytes)
    walked = symref_btree_add(walked, sym, offset, alloc_bitset());
  // Held in a std::function because the lambda calls itself by name, which a lambda stored in an
  // auto variable cannot do through a capture.
  std::function<void(const symref_node *, const symref_node *)> same = [&](const symref_node *a,
                                                                            const symref_node *b) {
    // Fails when one tree has a node where the other has none. The ASSERT leaves the current call
    // alone, which is enough to keep null from being read below.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a == nullptr)
      return;
    EXPECT_EQ(a->sym, b->sym);
    EXPECT_EQ(a->offset, b->offset);
    // Both sides are followed in step, so two trees with the same keys but a different shape are
    // told apart.
    same(a->left, b->left);
    same(a->right, b->right);
  };
  same(defs->symref_map, walked);
  // The walked tree belongs to this test and takes the sets given to it along when it is freed.
  symref_btree_free(walked);
}

// ---- the tree ----

TEST(SymrefTree, OrdersBySymbolThenOffsetAndFindsEveryKey) {
  // The keys need just the addresses of these symbols, so zeroed objects will do.
  symbol syms[3]{};
  symref_node *tree = nullptr;
  // Remembers the sets in order of insertion; the lookup below walks symbols and offsets in the
  // same order and compares by position.
  std::vector<bitset *> sets;
  // For the first symbol this makes 2 the root, puts 0 on its left and 5 on its right, and 1 to
  // the right of 0, so both directions are exercised.
  const int offsets[] = {2, 0, 5, 1};
  for (symbol &s : syms)
    for (int offset : offsets) {
      bitset *set = alloc_bitset();
      // Marks each set with a number of its own: the third symbol at offset 5 sets bit 25.
      s_set_bit(set, static_cast<uint32_t>(&s - syms) * 10 + offset);
      sets.push_back(set);
      // The set is handed over to the tree here; the vector keeps a plain pointer for comparison
      // and must not free it.
      symref_node *root = symref_btree_add(tree, &s, offset, set);
      if (tree) {
        // The tree is not rebalanced: the first node, syms[0] with offset 2, is returned by every
        // later addition. For the very first one there is no earlier root to compare with.
        EXPECT_EQ(root, tree);  // the root stays
      }
      tree = root;
    }
  size_t k = 0;
  for (symbol &s : syms)
    for (int offset : offsets)
      EXPECT_EQ(symref_btree_find(tree, &s, offset), sets[k++]);
  // A known symbol with an offset that was not added; the search must end at a missing child and
  // not settle for a near key.
  EXPECT_EQ(symref_btree_find(tree, &syms[1], 3), nullptr);
  EXPECT_EQ(symref_btree_find(nullptr, &syms[1], 0), nullptr);
  // Smaller keys to the left of a node, larger to the right.
  EXPECT_LT(symref_compare(tree, tree->sym, tree->offset + 1), 0);
  // The sign is that of the node's key against the key asked for: the root has offset 2, so asking
  // for 1 gives a positive result.
  EXPECT_GT(symref_compare(tree, tree->sym, tree->offset - 1), 0);
  EXPECT_EQ(symref_compare(tree, tree->sym, tree->offset), 0);
  // The first symbol's offset 0 was added under its offset 2, so a left child must exist; it is
  // read on the next line.
  ASSERT_NE(tree->left, nullptr);
  EXPECT_GT(symref_compare(tree, tree->left->sym, tree->left->offset), 0);
  symref_btree_free(tree);  // also releases the sets
}

// Bytes that come in order make the tree one long branch; freeing it takes
// no stack of the program's, however long (a million nodes, on one side and
// zigzagging, would overflow a recursive walk's stack).
TEST(SymrefTree, OneSidedTreeOfAMillionNodesIsFreed) {
  // One symbol serves all nodes, since freeing has no need to compare keys.
  symbol sym{};
  // The first round hangs every node on the left; the second switches sides, with odd k on the
  // right and even k on the left, so that a method which copes with one direction alone is caught.
  for (int zigzag : {0, 1}) {
    // The variable at is the last node linked. Appending there takes constant time, while adding
    // through the root would walk the whole branch for each of the million nodes.
    symref_node *tree = nullptr, *at = nullptr;
    for (int k = 0; k < 1000000; ++k) {
      // Zeroed memory leaves both child links null, so the last node ends the branch without
      // further work.
      symref_node *node = static_cast<symref_node *>(calloc(1, sizeof(symref_node)));
      ASSERT_NE(node, nullptr);
      node->sym = &sym;
      // Offsets grow along left links, which breaks the search order of a real tree. That does not
      // matter here, because this tree is freed and never searched.
      node->offset = k;
      // Every node gets a set of its own, so freeing has a million sets to release as well as the
      // nodes.
      node->refs = alloc_bitset();
      if (at == nullptr)
        tree = node;
      else if (zigzag && k % 2)
        at->right = node;
      else
        at->left = node;
      at = node;
    }
    symref_btree_free(tree);
  }
}

// ---- internal errors ----

struct ErrorCase {
  // Serves as the test's name and as the text printed for the parameter.
  const char *name;
  // Adds the offending record to an otherwise valid fixture; the failing build itself happens
  // later, in the test body.
  std::function<void(DfaTest &)> build;
  bool in_uses;  // the check fails when uses are built, else definitions
};

// The last column follows from what is being recorded, not from whether the file is read.
// PostincAtOffset1Read is a read, yet its step of the FSR is a definition, so it fails on that
// side.
const ErrorCase error_cases[] = {
    {"StatusByte1Read", [](DfaTest &t) { add(t, i18_opWF(MOVF, STATUSsym, 1, 0)); }, true},
    {"StatusByte1ReadByBtfsc", [](DfaTest &t) { add(t, i18_BTFSC(STATUSsym, 1, 2)); }, true},
    {"StatusByte1Written", [](DfaTest &t) { add(t, i18_MOVWF(STATUSsym, 1)); }, false},
    {"StatusBit5Set", [](DfaTest &t) { add(t, i18_BSF(STATUSsym, 0, 5)); }, false},
    {"StatusBit6Tested", [](DfaTest &t) { add(t, i18_BTFSS(STATUSsym, 0, 6)); }, true},
    {"StatusBit7BitTest", [](DfaTest &t) { t.code.add(ocodeBTFBSLiteral(STATUSsym, 0, 0, 7, 2, 1, "t.c")); },
     true},
    {"PostincAtOffset1Read", [](DfaTest &t) { add(t, i18_opWF(MOVF, POSTINC0sym, 1, 0)); }, false},
    {"ClrwdtInOptimisedCode", [](DfaTest &t) { add(t, i18_opLW(CLRWDT, 0)); }, false},
    {"LfsrOfFsr3", [](DfaTest &t) { t.code.inst2(i18_LFSR(t.x, 0, 3), i18_LFSR2(t.x, 0, 3)); }, false},
    {"AddfsrOfFsr3", [](DfaTest &t) { add(t, i18_ADDFSR(3, 1)); }, true},
    {"DestinationNotALiteral",
     [](DfaTest &t) {
       // Starts from a valid instruction and spoils one operand, so that the check on the
       // destination selector is the one that is met.
       ins *i = i18_opWF(ADDWF, t.x, 0, 1);
       i->operand[1].type = SYMBOL_OP;
       add(t, i);
     },
     false},
    {"IndexedWithAccess1",
     [](DfaTest &t) {
       // The frame form is built correctly and its access operand then set to 1, a combination
       // that the builder must reject for an indexed instruction.
       ins *i = i18_opWF_idx(INCF, 2, 1);
       i->operand[2].data.literal = 1;
       add(t, i);
     },
     false},
    {"FileOperandAbsent",
     [](DfaTest &t) {
       // Type 0 stands for an operand that is not there. The case is met while uses are built,
       // where the file operand is examined too.
       ins *i = i18_MOVWF(t.x, 0);
       i->operand[0].type = 0;
       add(t, i);
     },
     true},
    {"BitTestOfUnknownSource",
     [](DfaTest &t) {
       // Made as an ordinary bit test of x, then its source kind is overwritten, so everything but
       // the kind is well formed.
       ocode *b = ocodeBTFBSLiteral(t.x, 0, 1, 1, 2, 1, "t.c");
       b->data.branch.data.src_type = 2;
       t.code.add(b);
     },
     true},
};

// The test library finds this by argument lookup, so it has to be in the namespace of ErrorCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ErrorCase &c, std::ostream *os) { *os << c.name; }

// Gives each bad record its own fixture, so no case sees the records of another.
struct ErrorTable : DfaTest, testing::WithParamInterface<ErrorCase> {};

// Prepares the block in the test process and lets just the failing build run inside the death
// test. The message must match as well, so a plain crash does not pass.
TEST_P(ErrorTable, IsAnInternalError) {
  // In this style the child process starts the test binary anew and runs this test up to the death
  // statement, instead of carrying on from a fork of the current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  GetParam().build(*this);
  // The build functions are called directly here, so the block must be pointed at the first record
  // by hand.
  block.bblock = code.head;
  bitset_map *map = new_map();
  if (GetParam().in_uses) {
    EXPECT_DEATH(s_build_uses(map, &block), "Internal compiler error");
  } else {
    EXPECT_DEATH(s_build_definitions(map, &block, code.head), "Internal compiler error");
  }
}

// Uses the row's name in the test name, so each name has to be unique among the error cases.
INSTANTIATE_TEST_SUITE_P(Checks, ErrorTable, testing::ValuesIn(error_cases),
                         [](const testing::TestParamInfo<ErrorCase> &info) { return info.param.name; });

// ---- reaching definitions and chains over a function's blocks ----

struct FlowTest : DfaTest {
  symbol *fn = syms.function("_f");
  int counter = 1;
  // Stays null until analyse() has split the list. The destructor tests it to tell whether there
  // are blocks and sets to release.
  basic_block *first = nullptr;
  // Numbers the definitions of the whole function. The sets of the blocks hold such numbers, which
  // is why the helpers below look them up in defs->ref.
  bitset_map *defs = nullptr;
  bitset_map *uses = nullptr;

  // Opens the function, so a test adds just its body; analyse() adds the closing record.
  FlowTest() { code.add(ocodeBFunct(fn, 1, "t.c")); }
  ocode *inst(ins *i) { return code.inst(i); }
  // A label made now and placed later.
  ocode *label() { return ocodeLabel(nullptr, 2, "t.c"); }
  // Puts the label at the end of the list as it stands, so a branch added earlier can jump forward
  // to it.
  void place(ocode *label) { code.add(label); }
  ocode *branch(int kind, ocode *target) { return code.add(ocodeBLabel(kind, target, 3, "t.c")); }
  // To be called once, after the last record. The order matters: the blocks must exist before
  // definitions are numbered, the sets are made of those numbers, and the chains need both the
  // sets and the uses.
  void analyse() {
    code.add(ocodeEFunct(fn, 9, "t.c"));
    first = s_calculate_basic_blocks(code.head, &counter);
    defs = opt_bitmap_defs(first);
    opt_reaching_defs(first, defs);
    uses = opt_bitmap_uses(first);
    opt_build_chains(defs, uses);
    // Every flow test thereby also compares the queries with the chains, whatever else it checks
    // itself.
    check_queries();
  }
  // The records that the queries report reach a use are those of its
  // chain: asked alone, and all uses asked of one set of queries.
  void check_queries() {
    // The union over all uses is compared for the shared queries, as they are free to report a
    // record once even when it reaches several uses.
    std::set<const ocode *> chained_all, reported_all;
    reach_queries *shared = opt_reach_queries(defs);
    // Reused from one use to the next; the comparison below expects each call to leave just the
    // definitions of that use in it.
    std::vector<const dfa_ref *> exact;
    for (uint32_t i = 0; i < uses->nrefs; i++) {
      const dfa_ref *use = uses->ref[i];
      std::set<const ocode *> chained, reported;
      std::set<const dfa_ref *> chained_defs;
      // Records and definitions are gathered apart, because one record can define several bytes:
      // an LFSR defines both bytes of an FSR.
      for (const dfa_chain *c = use->chain; c; c = c->next) {
        chained.insert(c->def->ref_inst);
        chained_defs.insert(c->def);
      }
      // New queries for every use, so that nothing found for an earlier use can affect what is
      // reported for this one.
      reach_queries *alone = opt_reach_queries(defs);
      opt_reach_use(alone, use, [&](ocode *r, basic_block *b) {
        // The block handed to the callback must be the one whose list holds the record, found here
        // by an independent search.
        EXPECT_EQ(b, block_of(r));
        reported.insert(r);
      });
      opt_free_reach_queries(alone);
      EXPECT_EQ(reported, chained) << describe(use) << " of record " << use->ref_inst->index;
      // Flag, pointer and call uses name no symbol byte, so the exact query by symbol and offset
      // does not apply to them.
      if (use->type == SYM_REF) {
        // This query yields definitions and not records, so it is held against the stricter set of
        // the chain's definitions.
        opt_reach_byte_at(shared, use->block, use->ref_inst, use->sym, use->offset, exact);
        EXPECT_EQ(std::set<const dfa_ref *>(exact.begin(), exact.end()), chained_defs) << describe(use);
      }
      // Collected after the checks of the single use, to be compared with the shared queries once
      // the loop is done.
      chained_all.insert(chained.begin(), chained.end());
      opt_reach_use(shared, use, [&](ocode *r, basic_block *) { reported_all.insert(r); });
    }
    opt_free_reach_queries(shared);
    EXPECT_EQ(reported_all, chained_all);
  }
  ~FlowTest() override {
    // Nothing was split if analyse() did not run. A test may have released the data already and
    // set both maps to null, in which case the release below runs with nulls.
    if (first) {
      opt_release_dataflow(first, defs, uses);
      s_convert_block_branches(first);
      opt_free_blocks(first);
    }
  }

  // Searches all blocks in layout order. This relies on the last record of a block having a null
  // next; if the lists were still joined, the first block would claim every record.
  basic_block *block_of(const ocode *record) {
    for (basic_block *b = first; b; b = b->next)
      for (ocode *r = b->bblock; r; r = r->next)
        if (r == record)
          return b;
    // A record that is in no block, such as a label that was not kept, gives null.
    return nullptr;
  }
  // 1 for the entry block, then in layout order.
  int position_of(const basic_block *block) {
    // Counts the blocks ahead of the one asked for: the block right after the entry gives 2. A
    // block that is not in the list gives one more than the number of blocks.
    int n = 1;
    for (basic_block *b = first; b && b != block; b = b->next)
      n++;
    return n;
  }
  // A definition as "<reference>@<block position>.<record index in the block>".
  std::string name_of(const dfa_ref *def) {
    return describe(def) + "@" + std::to_string(position_of(def->block)) + "." +
           std::to_string(def->ref_inst->index);
  }
  // The chain of the record's use with that description, in chain order.
  std::string chain(const ocode *record, const std::string &use) {
    // Takes the first match from the record's use list, which is enough where a record uses the
    // byte once.
    for (const dfa_ref *u = record->uses; u; u = u->next)
      if (describe(u) == use) {
        std::string text;
        for (const dfa_chain *c = u->chain; c; c = c->next)
          text += (text.empty() ? "" : " ") + name_of(c->def);
        return text;
      }
    // Differs from the empty text of a use that no definition reaches, so a test expecting an
    // empty chain fails if the use itself is absent.
    return "<no such use>";
  }
  // The definitions in a set, by name.
  std::string defs_in(const defset *s) {
    // Goes through the set in its stored order. Tests that compare the text therefore fix that
    // order, which is ascending, the reverse of a chain's.
    std::string text;
    for (uint32_t i : s->numbers)
      text += (text.empty() ? "" : " ") + name_of(defs->ref[i]);
    return text;
  }
  // The definitions of the set that are of one symbol byte.
  std::string defs_of(const defset *s, const std::string &ref) {
    // Filters by the text of the reference, such as y+0 or Z, so a test can look at one byte
    // without listing everything else that reaches the block.
    std::string text;
    for (uint32_t i : s->numbers)
      if (describe(defs->ref[i]) == ref)
        text += (text.empty() ? "" : " ") + name_of(defs->ref[i]);
    return text;
  }
};

TEST_F(FlowTest, EntryBlockReachesNothingAndRecordsAreNumberedPerBlock) {
  ocode *movlw = inst(i18_MOVLW(1));
  ocode *movwf = inst(i18_MOVWF(x, 0));
  inst(i18_RETURN(0));
  analyse();
  // Nothing precedes the function, so no definition can enter the entry block, nor the body, since
  // the entry defines nothing.
  EXPECT_TRUE(first->in->numbers.empty());
  basic_block *body = block_of(movlw);
  EXPECT_TRUE(body->in->numbers.empty());
  // Indexes start again at 0 in each block, although the entry block ahead already has a record.
  EXPECT_EQ(movlw->index, 0);
  EXPECT_EQ(movwf->index, 1);
  // A use in the same block is linked to the definition just before it, although the block's in
  // set is empty.
  EXPECT_EQ(chain(movwf, "WREG+0"), "WREG+0@2.0");
  // Both definitions are still in force at the end of the block, so both are generated, in number
  // order.
  EXPECT_EQ(defs_in(body->gen), "WREG+0@2.0 x+0@2.1");
  // The exit block's in holds what reaches the end of the function.
  basic_block *exit = body->next;
  EXPECT_EQ(exit->next, nullptr);
  EXPECT_EQ(defs_in(exit->in), "WREG+0@2.0 x+0@2.1");
}

TEST_F(FlowTest, DiamondJoinsTheDefinitionsOfBothArms) {
  ocode *other = label(), *join = label();
  inst(i18_MOVLW(1));
  // Falls through to arm 1 when not taken. The flag that it reads has no definition in the
  // function ahead of it.
  branch(OC_BZ, other);
  inst(i18_MOVWF(x, 0));  // arm 1
  branch(OC_BRANCH, join);
  // The label opens a new block but takes up no index in it: the CLRF behind it is record 0 of
  // block 4.
  place(other);
  inst(i18_CLRF(x, 0));  // arm 2
  place(join);
  ocode *use = inst(i18_opWF(MOVF, x, 0, 0));
  inst(i18_RETURN(0));
  analyse();
  // Blocks: 1 entry, 2 movlw+bz, 3 movwf+bra, 4 clrf, 5 movf+return, 6 exit.
  EXPECT_EQ(chain(use, "x+0"), "x+0@4.0 x+0@3.0");  // descending numbers
  // The MOVF reads x through the bank register, and as no record here sets that, the use exists
  // with an empty chain.
  EXPECT_EQ(chain(use, "BSR+0"), "");              // never defined
  // Neither arm writes WREG, so the one definition from block 2 arrives along both paths and is
  // held once.
  EXPECT_EQ(defs_of(block_of(use)->in, "WREG+0"), "WREG+0@2.0");
  // The clrf's Z and the movlw's... only the clrf defines a flag here.
  EXPECT_EQ(defs_of(block_of(use)->in, "Z"), "Z@4.0");
}

// The layout is 1 entry, 2 movwf and bnz, 3 clrf, 4 movf and return, 5 exit. Block 4 is entered
// from both 2 and 3, so the store killed in 3 still arrives straight from 2.
TEST_F(FlowTest, DefinitionKilledOnOnePathStillReachesByTheOther) {
  ocode *skip = label();
  ocode *first_def = inst(i18_MOVWF(y, 0));
  branch(OC_BNZ, skip);
  inst(i18_CLRF(y, 0));  // kills the movwf on this path only
  place(skip);
  ocode *use = inst(i18_opWF(MOVF, y, 0, 0));
  inst(i18_RETURN(0));
  analyse();
  EXPECT_EQ(chain(use, "y+0"), "y+0@3.0 y+0@2.0");
  basic_block *killer = block_of(first_def)->next;
  // The earlier store is still present on entry; the kill takes effect between in and out of this
  // block.
  EXPECT_EQ(defs_of(killer->in, "y+0"), "y+0@2.0");
  EXPECT_EQ(defs_of(killer->out, "y+0"), "y+0@3.0");
}

TEST_F(FlowTest, DefinitionKilledOnEveryPathDoesNotReach) {
  // The layout is 1 entry, 2 movwf and bnz, 3 clrf and bra, 4 setf, 5 movf and return, 6 exit.
  // Both ways into block 5 overwrite y, so the store in block 2 must be missing from the chain.
  ocode *second = label(), *join = label();
  inst(i18_MOVWF(y, 0));
  branch(OC_BNZ, second);
  inst(i18_CLRF(y, 0));
  branch(OC_BRANCH, join);
  place(second);
  inst(i18_SETF(y, 0));
  place(join);
  ocode *use = inst(i18_opWF(MOVF, y, 0, 0));
  inst(i18_RETURN(0));
  analyse();
  EXPECT_EQ(chain(use, "y+0"), "y+0@4.0 y+0@3.0");
}

TEST_F(FlowTest, TwoDefinitionsInOneBlockLeaveOnlyTheLaterInGen) {
  inst(i18_CLRF(y, 0));
  inst(i18_SETF(y, 0));
  ocode *use = inst(i18_opWF(MOVF, y, 0, 0));
  inst(i18_RETURN(0));
  analyse();
  basic_block *body = block_of(use);
  // The CLRF is record 0 and the SETF record 1. Both define the same byte, so just 2.1 survives to
  // the end of the block.
  EXPECT_EQ(defs_of(body->gen, "y+0"), "y+0@2.1");
  EXPECT_EQ(defs_of(body->out, "y+0"), "y+0@2.1");
  EXPECT_EQ(chain(use, "y+0"), "y+0@2.1");
}

// Blocks that hold only a branch, each to the next, as tail merging leaves
// them: the definitions before them reach the block after them, and the
// lone branches keep no sets of their own.
TEST_F(FlowTest, DefinitionsReachThroughARunOfLoneBranches) {
  // The first lone branch is reached by a jump and leads to the second, which is also entered by
  // falling out of the CLRF block. Definitions must therefore pass through two hops in a row and
  // meet in the second.
  ocode *other = label(), *hop1 = label(), *hop2 = label(), *join = label();
  inst(i18_MOVLW(1));
  branch(OC_BZ, other);
  inst(i18_MOVWF(x, 0));
  branch(OC_BRANCH, hop1);
  place(hop1);
  ocode *first_hop = branch(OC_BRANCH, hop2);
  place(other);
  inst(i18_CLRF(x, 0));  // falls into the second lone branch
  place(hop2);
  ocode *second_hop = branch(OC_BRANCH, join);
  place(join);
  ocode *use = inst(i18_opWF(MOVF, x, 0, 0));
  inst(i18_RETURN(0));
  analyse();
  // Blocks: 1 entry, 2 movlw+bz, 3 movwf+bra, 4 bra, 5 clrf, 6 bra, 7 movf+return, 8 exit.
  EXPECT_EQ(chain(use, "x+0"), "x+0@5.0 x+0@3.0");
  // The same two definitions as in the chain, but in ascending order, since the set is listed by
  // number.
  EXPECT_EQ(defs_of(block_of(use)->in, "x+0"), "x+0@3.0 x+0@5.0");
  EXPECT_EQ(defs_of(block_of(use)->in, "WREG+0"), "WREG+0@2.0");
  for (ocode *hop : {first_hop, second_hop}) {
    basic_block *b = block_of(hop);
    ASSERT_NE(b, nullptr);
    // First and last record are the same, which confirms that the block is the branch alone and
    // that its label is not counted as a record.
    EXPECT_EQ(b->bblock, b->eblock) << position_of(b);
    // Empty sets here would look like lost definitions to code that reads them directly, so a
    // reader has to look at the blocks that the run leads to.
    EXPECT_TRUE(b->in->numbers.empty() && b->out->numbers.empty()) << position_of(b);
  }
}

// A run of lone branches that closes on itself leads nowhere: what enters
// it reaches no block, while a run beside it still carries its definitions.
TEST_F(FlowTest, ALoopOfLoneBranchesLeadsNowhere) {
  // The two spin labels close the loop of blocks 4 and 5, and hop is the separate run that does
  // lead to the join.
  ocode *spin = label(), *spin2 = label(), *hop = label(), *join = label();
  inst(i18_MOVLW(1));
  branch(OC_BZ, spin);
  inst(i18_MOVWF(x, 0));
  branch(OC_BRANCH, hop);
  place(spin);
  branch(OC_BRANCH, spin2);
  place(spin2);
  // Jumps back to the first of the pair, so following the targets from either one never arrives at
  // a block with other records. The analysis has to notice this to come to an end.
  branch(OC_BRANCH, spin);
  place(hop);
  branch(OC_BRANCH, join);
  place(join);
  ocode *use = inst(i18_opWF(MOVF, x, 0, 0));
  inst(i18_RETURN(0));
  analyse();
  // Blocks: 1 entry, 2 movlw+bz, 3 movwf+bra, 4 and 5 the loop, 6 bra, 7 movf+return, 8 exit.
  EXPECT_EQ(chain(use, "x+0"), "x+0@3.0");
  // It leaves block 2 both into the loop and into block 3; the copy at the join has come by way of
  // blocks 3 and 6.
  EXPECT_EQ(defs_of(block_of(use)->in, "WREG+0"), "WREG+0@2.0");
}

TEST_F(FlowTest, LoopCarriesTheBodysDefinitionBackToTheHead) {
  ocode *head = label(), *done = label();
  inst(i18_CLRF(y, 0));
  place(head);
  // Sits at the head of the loop, so it is reached from the CLRF on the first pass and from the
  // DECF on later ones.
  ocode *test = inst(i18_opWF(MOVF, y, 0, 0));
  branch(OC_BZ, done);
  inst(i18_opWF(DECF, y, 0, 1));
  branch(OC_BRANCH, head);
  place(done);
  inst(i18_RETURN(0));
  analyse();
  // Blocks: 1 entry, 2 clrf, 3 movf+bz (head), 4 decf+bra, 5 return, 6 exit.
  basic_block *loop_head = block_of(test);
  EXPECT_EQ(defs_of(loop_head->in, "y+0"), "y+0@2.0 y+0@4.0");
  EXPECT_EQ(chain(test, "y+0"), "y+0@4.0 y+0@2.0");
  // The decf reads the value left by either the clrf or an earlier decf.
  ocode *decf = loop_head->next->bblock;
  EXPECT_EQ(chain(decf, "y+0"), "y+0@4.0 y+0@2.0");
  // The branch's Z comes from the movf alone.
  EXPECT_EQ(chain(loop_head->eblock, "Z"), "Z@3.0");
  // The CLRF and the DECF set Z too, but the MOVF at the head comes after both on every way to the
  // exit and kills their definitions.
  EXPECT_EQ(defs_of(loop_head->next->next->in, "Z"), "Z@3.0");
}

TEST_F(FlowTest, CallUseIsChainedToEveryReachingDefinition) {
  // Definitions are numbered WREG 0 here, then WREG 1, Z 2 and N 3 for the ANDLW, x 4 and the call
  // 5. The chain lists 4, 3, 2, 1: number 0 is killed, and the call's own definition does not
  // reach its use.
  inst(i18_MOVLW(1));     // WREG, killed by the andlw
  inst(i18_ANDLW(3));     // WREG Z N
  inst(i18_MOVWF(x, 0));  // x
  ocode *call = inst(i18_RCALLliteral(4));
  inst(i18_RETURN(0));
  analyse();
  EXPECT_EQ(chain(call, "call"), "x+0@2.2 N@2.1 Z@2.1 WREG+0@2.1");
}

TEST_F(FlowTest, PointerUseSkipsTheBytesNoPointerReaches) {
  trnInitialize();  // the basic types that the block of temporaries needs
  // Has to come before a temporary is asked for, which the test then uses as a symbol that no
  // pointer can address.
  tmp_enter_main();
  symbol *tmp = tmp_get_sym();
  ASSERT_NE(tmp, nullptr);
  code.inst2(i18_LFSR(x, 0, 0), i18_LFSR2(x, 0, 0));  // FSR0L+0 FSR0L+1 ptr
  inst(i18_MOVLW(5));                                 // WREG (killed below)
  inst(i18_MOVWF(x, 0));                              // x
  inst(i18_MOVWF(PRODLsym, 1));                       // PRODL+1
  // Offset 200 lies well inside the 256 bytes that the table at the end gives for this symbol, so
  // the whole block is exempt and not just its first bytes.
  inst(i18_MOVWF(tmp, 200));                          // a temporary
  inst(i18_MOVWF(BSRsym, 0));                         // BSR
  // Kills the WREG of the MOVLW and adds Z and N. The flags do stay in the pointer's chain, while
  // the WREG defined here does not.
  inst(i18_IORLW(0));                                 // WREG Z N
  code.inst2(i18_CALL(x, 0, 0), i18_CALL2(x, 0));    // call
  // Record 10 of its block, as second words take an index as well: the LFSR pair is 0 and 1, the
  // store to x 3 and the IORLW 7, which are the indexes seen in the chain.
  ocode *read = inst(i18_opWF(MOVF, INDF0sym, 0, 0));
  inst(i18_RETURN(0));
  analyse();
  // Pointer and call definitions kill nothing and are in no chain.
  EXPECT_EQ(chain(read, "ptr"), "N@2.7 Z@2.7 x+0@2.3");
  // The registers that form the address are separate uses with chains of their own, so the LFSR is
  // linked there although the pointer's chain leaves it out.
  EXPECT_EQ(chain(read, "FSR0L+0"), "FSR0L+0@2.0");
  EXPECT_EQ(chain(read, "FSR0L+1"), "FSR0L+1@2.0");
  // The first entry is the block of temporaries itself, so the symbol has to be obtained before
  // the table is read for the two to match.
  const auto table = immutable_syms();
  EXPECT_EQ(table[0].sym, tmp);
  EXPECT_EQ(table[0].bytes, 256);
}

// A C function of the unit reads no temporary its caller wrote; any other
// callee (a routine of the procedural abstraction, one not compiled here)
// may.
TEST_F(FlowTest, ACallOfACFunctionOfTheUnitReadsNoTemporary) {
  trnInitialize();
  tmp_enter_main();
  symbol *tmp = tmp_get_sym();
  ASSERT_NE(tmp, nullptr);
  // Registers x as a function of the unit. The call of y further down is the counterpart, with no
  // such entry.
  tmp_note_function(x, nullptr);
  inst(i18_MOVWF(tmp, 3));                          // a temporary
  inst(i18_MOVWF(y, 0));                            // y
  code.inst2(i18_CALL(x, 0, 0), i18_CALL2(x, 0));  // x: noted
  // A pair appends two records and the tail is its second word, so the record that carries the
  // call's use is the one before it.
  ocode *c_call = code.tail->prev;
  code.inst2(i18_CALL(y, 0, 0), i18_CALL2(y, 0));  // y: not noted
  ocode *other_call = code.tail->prev;
  inst(i18_RETURN(0));
  analyse();
  // The store to y still counts, as a called function may read it; the temporary is the sole
  // definition left out.
  EXPECT_EQ(chain(c_call, "call"), "y+0@2.1");
  // The first call kills nothing, so both stores reach the second one. The name is taken from the
  // symbol because temporaries are named when they are made.
  EXPECT_EQ(chain(other_call, "call"), "y+0@2.1 " + std::string(tmp->name) + "+3@2.0");
  // The registration is not held by the fixture, so it is undone here to keep it from affecting
  // tests that run later in the same process.
  tmp_forget_functions();
}

TEST_F(FlowTest, FunctionThatDefinesNothingHasEmptyChains) {
  ocode *done = label();
  // A table write at a fixed address reads four registers and changes none that the analysis
  // tracks, which gives uses without definitions.
  inst(i18_TBLWT());
  branch(OC_BZ, done);
  code.add(ocodeBLabel(OC_BTFBS, done, 3, "t.c"));
  // A branch made with a label carries no bit-test source, so it is filled in by hand: INDF1,
  // offset 0, access 0, bit 3. Going through a pointer adds an FSR use and a ptr use to the case.
  code.tail->data.branch.data = {SRC_SYM, {INDF1sym}, 0, 0, 3};
  place(done);
  inst(i18_RETURN(0));
  analyse();
  // The map exists but is empty, so the sets and the chains have to cope with zero definitions.
  EXPECT_EQ(defs->nrefs, 0u);
  EXPECT_EQ(describe(uses), "TBLPTRL+0 TBLPTRL+1 TBLPTRL+2 TABLAT+0 Z FSR1L+0 FSR1L+1 ptr");
  for (uint32_t i = 0; i < uses->nrefs; i++)
    EXPECT_EQ(uses->ref[i]->chain, nullptr) << describe(uses->ref[i]);
}

TEST_F(FlowTest, ReleaseFreesAndClearsEverySet) {
  inst(i18_MOVLW(1));
  ocode *use = inst(i18_MOVWF(x, 0));
  inst(i18_RETURN(0));
  analyse();
  // Called by hand while the blocks are still alive, so that the cleared links can be inspected.
  opt_release_dataflow(first, defs, uses);
  // The maps are gone now; null keeps the destructor from releasing them a second time.
  defs = uses = nullptr;
  // The blocks and their records outlive the release; just the links from them into the freed data
  // must be null.
  for (basic_block *b = first; b; b = b->next) {
    EXPECT_EQ(b->gen, nullptr);
    EXPECT_EQ(b->in, nullptr);
    EXPECT_EQ(b->out, nullptr);
    for (ocode *r = b->bblock; r; r = r->next)
      EXPECT_EQ(r->uses, nullptr);
  }
  // Checks again through the pointer kept from before, on a record that is known to have had a
  // use.
  EXPECT_EQ(use->uses, nullptr);
}

}  // namespace
