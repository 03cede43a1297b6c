// The references of korvash-traditional's records: the extended
// instructions record nothing, a bit test always names its register by
// symbol, and a file register that is no symbol is an internal error.
#include "device/teshinst.h"
#include "tests/common/optimise_dfa_fixture.h"

namespace {

void pseudo(DfaTest &t, ocode *branch) { t.code.add(branch); }

const RefCase kCases[] = {
    {"Addfsr", [](DfaTest &t) { add(t, i18_ADDFSR(0, 2)); }, "", ""},
    {"Subfsr", [](DfaTest &t) { add(t, i18_SUBFSR(2, 2)); }, "", ""},
    {"Addulnk", [](DfaTest &t) { add(t, i18_ADDULNK(2)); }, "", ""},
    {"Subulnk", [](DfaTest &t) { add(t, i18_SUBULNK(2)); }, "", ""},
    {"Pushl", [](DfaTest &t) { add(t, i18_PUSHL(2)); }, "", ""},
    {"Callw", [](DfaTest &t) { add(t, i18_CALLW()); }, "", ""},
    {"Movsf", [](DfaTest &t) { t.code.inst2(i18_MOVSF(1, t.x, 0), i18_MOVSF2(1, t.x, 0)); }, "", ""},
    {"Movss", [](DfaTest &t) { t.code.inst2(i18_MOVSS(1, 2), i18_MOVSS2(1, 2)); }, "", ""},
    // What the instruction set has in common with the extended one.
    {"Movff", [](DfaTest &t) { t.code.inst2(i18_MOVFF(t.y, 0, t.x, 1), i18_MOVFF2(t.y, 0, t.x, 1)); }, "x+1",
     "y+0"},
    {"AddwfToBankedFile", [](DfaTest &t) { add(t, i18_opWF(ADDWF, t.x, 1, 1)); }, "x+1 Z C DC OV N",
     "BSR+0 x+1 WREG+0"},
    {"MovwfThroughPostinc1", [](DfaTest &t) { add(t, i18_MOVWF(POSTINC1sym, 0)); }, "FSR1L+0 FSR1L+1 ptr",
     "FSR1L+0 FSR1L+1 WREG+0"},
    {"Call", [](DfaTest &t) { t.code.inst2(i18_CALL(t.y, 0, 0), i18_CALL2(t.y, 0)); }, "call", "call"},
    // Bit tests: a symbol, byte offset and access bit.
    {"BitTestOfBankedByte", [](DfaTest &t) { pseudo(t, ocodeBTFBCLiteral(t.x, 1, 1, 7, 2, 1, "t.c")); }, "",
     "x+1 BSR+0"},
    {"BitTestOfNearByte", [](DfaTest &t) { pseudo(t, ocodeBTFBSLiteral(t.y, 0, 0, 7, 2, 1, "t.c")); }, "",
     "y+0"},
    {"BitTestOfStatusIsOneFlag", [](DfaTest &t) { pseudo(t, ocodeBTFBSLiteral(STATUSsym, 0, 0, 0, 2, 1, "t.c")); },
     "", "C"},
    {"BitTestThroughIndf2", [](DfaTest &t) { pseudo(t, ocodeBTFBSLiteral(INDF2sym, 0, 0, 0, 2, 1, "t.c")); }, "",
     "FSR1L+0 FSR1L+1 FSR2L+0 FSR2L+1 ptr"},
};

struct RecordTable : DfaTest, testing::WithParamInterface<RefCase> {};

TEST_P(RecordTable, DefinitionsAndUses) {
  GetParam().build(*this);
  EXPECT_EQ(describe(definitions()), GetParam().defs);
  EXPECT_EQ(describe(uses_of_block()), GetParam().uses);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<RefCase> &info) { return info.param.name; });

// The extended set's frame byte [FSR2+k] in place of a file register.
TEST_F(DfaTest, FileRegisterThatIsNoSymbolIsAnInternalError) {
  for (ins *(*frame_form)(int) : {i18_MOVWF_idx, i18_CLRF_idx, i18_NEGF_idx}) {
    EXPECT_DEATH(
        {
          add(*this, frame_form(3));
          definitions();
        },
        "Internal compiler error");
    EXPECT_DEATH(
        {
          add(*this, frame_form(3));
          uses_of_block();
        },
        "Internal compiler error");
  }
}

}  // namespace
