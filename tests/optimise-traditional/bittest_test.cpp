// Bit-test pseudo branches of korvash-traditional, whose register is always
// a symbol, byte offset and access bit: when two tests count as the same
// (branch threading, abstraction keys), their skips and branches after
// resolution, and what they read of the status flags.
#include <string>

#include "optimise/opt18-branch.h"
#include "optimise/opt18-padict.h"
#include "optimise/opt18-peep.h"
#include "tests/optimise/blockpass.h"

namespace {

// Functions written record by record; _x and _y are banked registers.
struct BitTestTest : BlockPassTest {
  void begin() { code.add(ocodeBFunct(fn, 1, "t.c")); }
  void end() { code.add(ocodeEFunct(fn, 9, "t.c")); }
  ocode *test(int kind, symbol *reg, int32_t offset, int access, int bit, symbol *target) {
    return code.add(kind == OC_BTFBS ? ocodeBTFBSSymbol(reg, offset, access, bit, target, 3, "t.c")
                                     : ocodeBTFBCSymbol(reg, offset, access, bit, target, 3, "t.c"));
  }
};

// A second test that differs from the first in one field, or in none.
struct variant {
  const char *name;
  bool same_register;  // _x, else _y
  int32_t offset;
  int access;
  int bit;
  bool same;
};

void PrintTo(const variant &c, std::ostream *out) { *out << c.name; }

const variant kVariants[] = {
    {"Same", true, 1, 1, 3, true},         {"OtherRegister", false, 1, 1, 3, false},
    {"OtherOffset", true, 2, 1, 3, false}, {"OtherAccess", true, 1, 0, 3, false},
    {"OtherBit", true, 1, 1, 4, false},
};

struct Variants : BitTestTest, testing::WithParamInterface<variant> {
  // The first test is of _x + 1, access 1, bit 3.
  ocode *second(symbol *target) {
    const variant &c = GetParam();
    return test(OC_BTFBC, c.same_register ? x : y, c.offset, c.access, c.bit, target);
  }
};

// A test that branches to the same test again takes that one's target.
TEST_P(Variants, ThreadingGoesThroughOnlyTheSameTest) {
  symbol *l1 = syms.label("_l1"), *l2 = syms.label("_l2");
  begin();
  ocode *first = test(OC_BTFBC, x, 1, 1, 3, l1);
  code.inst(i18_NOP());
  label(l1);
  second(l2);
  code.inst(i18_NOP());
  label(l2);
  code.inst(i18_RETURN(0));
  end();
  EXPECT_EQ(s_branch_optimizations(code.head), GetParam().same ? 1 : 0);
  EXPECT_EQ(first->data.branch.sym, GetParam().same ? l2 : l1);
}

TEST_P(Variants, AbstractionKeysShareOnlyTheSameTest) {
  symbol *l = syms.label("_l");
  label(l);
  ocode *first = test(OC_BTFBC, x, 1, 1, 3, l);
  ocode *other = second(l);
  EXPECT_EQ(s_pa_compare_instructions(first, other) == 0, GetParam().same);
  EXPECT_EQ(s_pa_compare_instructions(other, first) == 0, GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Cases, Variants, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<variant> &info) { return info.param.name; });

// Resolution on the tested symbol, offset and bit: the skip of the same
// sense over one word; backwards or far ahead, the skip of the other sense
// over a BRA or a GOTO.
struct resolve_case {
  const char *name;
  int kind;
  int words_ahead;  // NOPs from the test to its target; -1: the target is the test itself
  const char *expected;  // the listing without the NOPs
};

void PrintTo(const resolve_case &c, std::ostream *out) { *out << c.name; }

const resolve_case kResolveCases[] = {
    {"SetSkipsOneWord", OC_BTFBS, 1, "btfss _x + 2, 5, 1\nreturn 0\n"},
    {"ClearSkipsOneWord", OC_BTFBC, 1, "btfsc _x + 2, 5, 1\nreturn 0\n"},
    {"BackwardsOverBra", OC_BTFBS, -1, "btfsc _x + 2, 5, 1\nbra -2\nreturn 0\n"},
    {"FarOverGoto", OC_BTFBC, 1100, "btfss _x + 2, 5, 1\ngoto _l\nword2 _l\nOC_LABEL: _l\nreturn 0\n"},
};

struct Resolution : BitTestTest, testing::WithParamInterface<resolve_case> {};

TEST_P(Resolution, FormOnTheTestedSymbol) {
  const resolve_case &c = GetParam();
  symbol *l = syms.label("_l");
  begin();
  if (c.words_ahead < 0)
    label(l);
  test(c.kind, x, 2, 1, 5, l);
  for (int i = 0; i < c.words_ahead; ++i)
    code.inst(i18_NOP());
  if (c.words_ahead >= 0)
    label(l);
  code.inst(i18_RETURN(0));
  end();
  s_resolve_branches(code.head);
  std::string listing = listing_without_positions(code.head, true);
  for (size_t at; (at = listing.find("nop\n")) != std::string::npos;)
    listing.erase(at, 4);
  EXPECT_EQ(listing, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Resolution, testing::ValuesIn(kResolveCases),
                         [](const testing::TestParamInfo<resolve_case> &info) { return info.param.name; });

// MOVFF x,WREG becomes MOVF x,W only where Z and N are written before they
// are read: a bit test of STATUS reads them, one of another register does not.
TEST_F(BlockPassTest, BitTestOfStatusReadsTheFlags) {
  auto peephole = +[](basic_block *first) {
    for (basic_block *b = first; b; b = b->next)
      s_peephole_optimizations(b);
    return 0;
  };
  for (symbol *tested : {STATUSsym, a}) {
    symbol *l = syms.label("L");
    run(
        [&](BlockPassTest &t) {
          t.movff(t.b, WREGsym);
          t.code.add(ocodeBTFBSSymbol(tested, 0, 0, 2, l, 3, "t.c"));
          t.op(i18_ANDLW(1));
          t.label(l);
          t.op(i18_ANDLW(2));
        },
        peephole);
    EXPECT_EQ(listing().substr(0, 5), tested == STATUSsym ? "movff" : "movf ") << tested->name;
    reset();
  }
}

}  // namespace
