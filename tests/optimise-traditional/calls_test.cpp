// Calls, returns and two-word instructions of the non-extended instruction
// set as the passes of korvash-traditional see them: CALL and RCALL are the
// calls (CALLW is none), RETFIE, RETLW and RETURN end a procedure, and GOTO,
// CALL, MOVFF and LFSR are the instructions of two words.
#include <functional>

#include "optimise/opt18-banking.h"
#include "optimise/opt18-dce.h"
#include "optimise/opt18-padict.h"
#include "tests/optimise/blockpass.h"

namespace {

using T = BlockPassTest;

// ---- bank knowledge across a call ----

struct between_case {
  const char *name;
  std::function<void(T &)> between;
  const char *after;
};

void PrintTo(const between_case &c, std::ostream *out) { *out << c.name; }

// MOVLB 4, the instruction, MOVLB 4: the second select goes unless the
// instruction is a call.
const between_case kBetweenCases[] = {
    {"Call", [](T &t) { t.call(t.g); }, "movlb 4; call _g, 0; word2 _g; movlb 4"},
    {"Rcall", [](T &t) { t.op(i18_RCALLliteral(5)); }, "movlb 4; rcall 5; movlb 4"},
    {"Nop", [](T &t) { t.op(i18_NOP()); }, "movlb 4; nop"},
    {"CallwIsNoCallHere", [](T &t) { t.op(i18_CALLW()); }, "movlb 4; callw"},
};

struct BankTable : BlockPassTest, testing::WithParamInterface<between_case> {};

TEST_P(BankTable, SecondSelectOfTheBank) {
  run(
      [](T &t) {
        t.op(i18_MOVLB(4));
        GetParam().between(t);
        t.op(i18_MOVLB(4));
      },
      +[](basic_block *first) {
        s_optimize_banking(first);
        return 0;
      });
  EXPECT_EQ(listing(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, BankTable, testing::ValuesIn(kBetweenCases),
                         [](const testing::TestParamInfo<between_case> &info) { return info.param.name; });

// ---- dead code ----

// The analysis and the pass on the blocks of a void function.
int remove_dead_code(basic_block *first) {
  type_node void_return{};
  void_return.type = BASIC_TYPE;
  void_return.data.basic.base = BT_VOID;
  return opt_analyse_and_remove_dead_code(&void_return, first);
}

// A compiler temporary: what reaches the function's end is not needed.
symbol *temporary(T &t) {
  symbol *sym = t.syms.variable("__tmp_0", NEAR_RANGE);
  sym->data.var.sclass = SC_STATIC;
  sym->linkage = LINK_INTERNAL;
  return sym;
}

symbol *global(T &t) {
  symbol *sym = t.syms.variable("_glob");
  sym->linkage = LINK_EXTERNAL;
  return sym;
}

// A loop without way out: nothing reaches the function's end, so only what
// matters by itself stays.
void loop_of(T &t, const std::function<void(T &)> &body) {
  symbol *top = t.syms.label("L");
  t.label(top);
  body(t);
  t.branch_to(top);
}

const block_pass_case kDeadCases[] = {
    {"DeadMovffGoesWithItsSecondWord",
     [](T &t) {
       t.movff(WREGsym, temporary(t));
       t.op(i18_RETURN(0));
     },
     "return 0", 1},
    {"LiveMovffStaysWithItsSecondWord",
     [](T &t) {
       t.movff(WREGsym, global(t));
       t.op(i18_RETURN(0));
     },
     "movff WREG; word2 _glob; return 0", 0},
    {"CallsStayInALoop",
     [](T &t) {
       loop_of(t, [](T &t) {
         t.call(t.g);
         t.op(i18_RCALLliteral(5));
       });
     },
     "OC_LABEL; call _g, 0; word2 _g; rcall 5; OC_BRANCH NULL", 0},
    {"CallwIsNoCallHere",
     [](T &t) { loop_of(t, [](T &t) { t.op(i18_CALLW()); }); },
     "OC_LABEL; OC_BRANCH NULL", 1},
};

using DeadTable = BlockPassTable<remove_dead_code>;

TEST_P(DeadTable, ListingAfterThePass) { expect_row(); }

INSTANTIATE_TEST_SUITE_P(Cases, DeadTable, testing::ValuesIn(kDeadCases), block_pass_case_name);

// ---- the end of an abstracted sequence ----

// A sequence whose last record leaves by itself is jumped to, any other is
// called.
TEST_F(BlockPassTest, SequencesThatEndInAReturn) {
  const struct {
    ins *last;
    int leaves;
  } cases[] = {
      {i18_RETURN(0), 1}, {i18_RETLW(3), 1}, {i18_RETFIE(1), 1},
      {i18_ADDULNK(2), 0}, {i18_SUBULNK(2), 0}, {i18_MOVLW(3), 0}, {i18_CALLW(), 0},
  };
  for (const auto &c : cases) {
    ocode *last = op(c.last);
    EXPECT_EQ(s_pa_ends_in_return(last), c.leaves) << listing();
    reset();
  }
  code.add(ocodeBranchSymbol(syms.label("L"), 3, "t.c"));
  EXPECT_EQ(s_pa_ends_in_return(code.head), 1);
}

}  // namespace
