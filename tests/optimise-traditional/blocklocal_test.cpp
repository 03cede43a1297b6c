// Copy propagation and redundant-store elimination in korvash-traditional:
// MOVF replaces and reads its register before it forgets W, redundant-store
// elimination reads MOVF's destination as encoded, a static parameter and its
// alias are one byte to both, and the extended instructions, like a file
// register that is no symbol, are internal errors.
#include <functional>

#include "optimise/opt18-copyprop.h"
#include "optimise/opt18-redstore.h"
#include "tests/optimise/blockpass.h"

namespace {

using T = BlockPassTest;

// MOVF of the byte with its destination operand left out.
ins *movf_without_destination(symbol *sym) {
  ins *inst = i18_opWF(MOVF, sym, 0, 0);
  inst->operand[1] = {};
  return inst;
}

// ---- copy propagation ----

const block_pass_case kCopyCases[] = {
    {"MovfOfCopyOfWReadsWreg",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.movf_w(t.x); },
     "movwf _x, 1; movf WREG, 0, 0", 1},
    // The copy of W goes with W: the next read of x stays.
    {"MovfForgetsWAfterReading",
     [](T &t) { t.op(i18_MOVWF(t.a, 0)); t.movf_w(t.a); t.movf_w(t.a); },
     "movwf _a, 0; movf WREG, 0, 0; movf _a, 0, 0", 1},
    {"MovfToFileOfCopyOfW",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.op(i18_opWF(MOVF, t.x, 0, 1)); },
     "movwf _x, 1; movf WREG, 1, 0", 1},
    {"MovfReadsNearSource",
     [](T &t) { t.movff(t.a, t.x); t.movf_w(t.x); },
     "movff _a; word2 _x; movf _a, 0, 0", 1},
    {"FarSourceStays",
     [](T &t) { t.movff(t.x, t.a); t.movf_w(t.a); },
     "movff _x; word2 _a; movf _a, 0, 0", 0},
    // A static parameter (a) and its alias (c) are one byte: a store into
    // the alias ends x's copy of the parameter.
    {"StoreIntoTheAliasOfTheSource",
     [](T &t) { t.a->alias = t.c; t.movff(t.a, t.x); t.movff(t.b, t.c); t.movff(t.x, t.y); },
     "movff _a; word2 _x; movff _b; word2 _c; movff _x; word2 _y", 0},
};

using CopyTable = BlockPassTable<opt_copy_propagation>;

TEST_P(CopyTable, ListingAfterThePass) { expect_row(); }

INSTANTIATE_TEST_SUITE_P(Cases, CopyTable, testing::ValuesIn(kCopyCases), block_pass_case_name);

// ---- redundant stores ----

// MOVF y with d = 1 leaves W as it was, so the second MOVWF x stores what x
// holds; with d = 0, and with no destination operand (encoded as d = 0),
// W now holds y.
const block_pass_case kStoreCases[] = {
    {"MovfToFileKeepsW",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.op(i18_opWF(MOVF, t.y, 0, 1)); t.op(i18_MOVWF(t.x, 0)); },
     "movwf _x, 1; movf _y, 1, 1", 1},
    {"MovfToWChangesW",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.movf_w(t.y); t.op(i18_MOVWF(t.x, 0)); },
     "movwf _x, 1; movf _y, 0, 1; movwf _x, 1", 0},
    {"MovfWithoutDestinationChangesW",
     [](T &t) { t.op(i18_MOVWF(t.x, 0)); t.op(movf_without_destination(t.y)); t.op(i18_MOVWF(t.x, 0)); },
     "movwf _x, 1; movf _y, 1; movwf _x, 1", 0},
    {"CopyAfterAStoreIntoTheAlias",
     [](T &t) { t.a->alias = t.c; t.movff(t.a, t.b); t.movff(t.x, t.c); t.movff(t.a, t.b); },
     "movff _a; word2 _b; movff _x; word2 _c; movff _a; word2 _b", 0},
    {"ConstantThroughCopy",
     [](T &t) { t.op(i18_MOVLW(7)); t.op(i18_MOVWF(t.a, 0)); t.movff(t.a, t.b); t.op(i18_MOVWF(t.b, 0)); },
     "movlw 7; movwf _a, 0; movff _a; word2 _b", 1},
};

using StoreTable = BlockPassTable<opt_redundant_store_elimination>;

TEST_P(StoreTable, ListingAfterThePass) { expect_row(); }

INSTANTIATE_TEST_SUITE_P(Cases, StoreTable, testing::ValuesIn(kStoreCases), block_pass_case_name);

// ---- what this build's code never holds ----

struct foreign_case {
  const char *name;
  std::function<void(T &)> body;
};

void PrintTo(const foreign_case &c, std::ostream *out) { *out << c.name; }

const foreign_case kForeignCases[] = {
    {"Addfsr", [](T &t) { t.op(i18_ADDFSR(0, 2)); }},
    {"Subfsr", [](T &t) { t.op(i18_SUBFSR(1, 2)); }},
    {"Addulnk", [](T &t) { t.op(i18_ADDULNK(2)); }},
    {"Subulnk", [](T &t) { t.op(i18_SUBULNK(2)); }},
    {"Pushl", [](T &t) { t.op(i18_PUSHL(2)); }},
    {"Callw", [](T &t) { t.op(i18_CALLW()); }},
    {"Movsf", [](T &t) { t.code.inst2(i18_MOVSF(1, t.x, 0), i18_MOVSF2(1, t.x, 0)); }},
    {"Movss", [](T &t) { t.code.inst2(i18_MOVSS(1, 2), i18_MOVSS2(1, 2)); }},
    // The frame byte [FSR2+k] of the extended set.
    {"FrameByte", [](T &t) { t.op(i18_MOVWF_idx(3)); }},
};

struct ForeignTable : BlockPassTest, testing::WithParamInterface<foreign_case> {};

TEST_P(ForeignTable, IsAnInternalErrorOfBothPasses) {
  for (int (*pass)(basic_block *) : {opt_copy_propagation, opt_redundant_store_elimination}) {
    EXPECT_DEATH(run(GetParam().body, pass), "Internal compiler error");
    reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignTable, testing::ValuesIn(kForeignCases),
                         [](const testing::TestParamInfo<foreign_case> &info) { return info.param.name; });

// Copy propagation checks MOVF's destination as every f,d instruction's.
TEST_F(BlockPassTest, CopyPropagationChecksMovfDestination) {
  EXPECT_DEATH(run([](T &t) { t.op(movf_without_destination(t.y)); }, opt_copy_propagation),
               "Internal compiler error");
}

}  // namespace
