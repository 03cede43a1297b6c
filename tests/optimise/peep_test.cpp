// Branch threading, the block peephole, the block branch inversion and the
// CALL-RETURN rewrite, each checked on the listing before and after.
#include <string>

#include "codegen/gensymbols.h"
#include "device/teshinst.h"
#include "fixture.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-peep.h"

namespace {

struct PeepTest : testing::Test {
  opt_symbols syms;
  list_builder code;
  symbol *fn = syms.function("_f");
  symbol *saved_wreg = WREGsym;
  basic_block *first = nullptr;
  int counter = 1;

  PeepTest() { WREGsym = syms.variable("WREG", NEAR_RANGE); }
  void begin() { code.add(ocodeBFunct(fn, 1, "t.c")); }
  void end() { code.add(ocodeEFunct(fn, 9, "t.c")); }
  ocode *label(const char *name) { return code.add(ocodeLabel(syms.label(name), 2, "t.c")); }
  ocode *branch(int kind, ocode *target) { return code.add(ocodeBLabel(kind, target, 3, "t.c")); }
  // Listing without the position column.
  std::string body() {
    std::string text = listing_of(code.head), out;
    for (size_t at = 0; at < text.size();) {
      size_t eol = text.find('\n', at);
      std::string line = text.substr(at, eol - at + 1);
      out += line.substr(line.find(')') + 3);
      at = eol + 1;
    }
    return out;
  }
  // Cuts into blocks, runs the peephole on each, joins again.
  void peephole() {
    first = s_calculate_basic_blocks(code.head, &counter);
    for (basic_block *b = first; b; b = b->next)
      EXPECT_EQ(s_peephole_optimizations(b), 0);
    s_convert_block_branches(first);
  }
  ~PeepTest() override {
    opt_free_blocks(first);
    free_list(code.head);
    WREGsym = saved_wreg;
  }
};

TEST_F(PeepTest, ConditionalBeforeSameBranchGoesSilently) {
  begin();
  code.inst(i18_NOP());
  ocode *l = label("L");
  code.inst(i18_NOP());
  end();
  ocode *bz = ocodeBLabel(OC_BZ, l, 3, "t.c");
  opt_insert_after(code.head->next, bz);
  opt_insert_after(bz, ocodeBLabel(OC_BRANCH, l, 3, "t.c"));
  // The BZ goes without counting; the BRA to the next instruction counts.
  EXPECT_EQ(s_branch_optimizations(code.head), 1);
  EXPECT_EQ(body(), "OC_BFUNCT: _f\nnop\nOC_LABEL: L\nnop\nOC_EFUNCT: _f\n");
}

TEST_F(PeepTest, ThreadsChainsButNotSelfLoops) {
  begin();
  ocode *l1 = label("L1");
  ocode *l2 = label("L2");
  ocode *l3 = label("L3");
  ocode *self = label("S");
  code.inst(i18_NOP());
  ocode *b0 = branch(OC_BZ, l1);
  code.inst(i18_NOP());
  code.inst(i18_NOP());
  end();
  // L1: BRA L2 ... placed after b0; L2: BRA L3; L3: BRA S; S: BRA S.
  ocode *at = b0->next;
  ocode *a = ocodeBLabel(OC_BRANCH, l2, 3, "t.c");
  opt_insert_after(at, a);
  ocode *b = ocodeBLabel(OC_BRANCH, l3, 3, "t.c");
  opt_insert_after(a, b);
  ocode *c = ocodeBLabel(OC_BRANCH, self, 3, "t.c");
  opt_insert_after(b, c);
  ocode *d = ocodeBLabel(OC_BRANCH, self, 3, "t.c");
  opt_insert_after(c, d);
  // Move the labels in front of their branches.
  auto move_before = [](ocode *lab, ocode *x) {
    lab->prev->next = lab->next;
    lab->next->prev = lab->prev;
    lab->next = x;
    lab->prev = x->prev;
    x->prev->next = lab;
    x->prev = lab;
  };
  move_before(l1, a);
  move_before(l2, b);
  move_before(l3, c);
  move_before(self, d);
  while (s_branch_optimizations(code.head)) {
  }
  EXPECT_EQ(s_get_real_instruction(s_get_branch_target(b0)), d);
  EXPECT_EQ(d->data.branch.label, self);
  EXPECT_EQ(self->next, d);
}

TEST_F(PeepTest, BranchToReturnBecomesTheReturn) {
  begin();
  ocode *l = label("L");
  ocode *bra = branch(OC_BRANCH, l);
  code.inst(i18_NOP());
  end();
  // L: RETLW 5 after the NOP.
  l->prev->next = l->next;
  l->next->prev = l->prev;
  ocode *nop = bra->next;
  opt_insert_after(nop, l);
  opt_insert_after(l, ocodeInst(i18_RETLW(5), 4, "t.c"));
  EXPECT_EQ(s_branch_optimizations(code.head), 1);
  EXPECT_EQ(body(), "OC_BFUNCT: _f\nretlw 5\nnop\nOC_LABEL: L\nretlw 5\nOC_EFUNCT: _f\n");
}

TEST_F(PeepTest, MovffRewrites) {
  symbol *nearv = syms.variable("_n", NEAR_RANGE);
  symbol *farv = syms.variable("_x", FAR_RANGE);
  begin();
  code.inst2(i18_MOVFF(nearv, 0, WREGsym, 0), i18_MOVFF2(nearv, 0, WREGsym, 0));
  code.inst2(i18_MOVFF(farv, 0, WREGsym, 0), i18_MOVFF2(farv, 0, WREGsym, 0));
  code.inst2(i18_MOVFF(WREGsym, 0, nearv, 1), i18_MOVFF2(WREGsym, 0, nearv, 1));
  code.inst2(i18_MOVFF(farv, 1, farv, 1), i18_MOVFF2(farv, 1, farv, 1));
  code.inst(i18_MOVLW(3));
  code.inst(i18_RETURN(0));
  end();
  std::string before = body();
  peephole();
  std::string after = body();
  EXPECT_NE(before, after);
  EXPECT_EQ(after.find("_x+1"), std::string::npos) << after;
  EXPECT_EQ(after, "OC_BFUNCT: _f\nmovf _n, 0, 0\nmovff _x\nword2 WREG\nmovwf _n + 1, 0\nretlw 3\nOC_EFUNCT: _f\n");
}

TEST_F(PeepTest, FastReturnAndLoneSelfMoveStay) {
  symbol *farv = syms.variable("_x", FAR_RANGE);
  begin();
  code.inst2(i18_MOVFF(farv, 0, farv, 0), i18_MOVFF2(farv, 0, farv, 0));
  ocode *l = label("L");
  code.inst(i18_MOVLW(3));
  code.inst(i18_RETURN(1));
  branch(OC_BZ, l);
  end();
  peephole();
  EXPECT_EQ(body(), "OC_BFUNCT: _f\nmovff _x\nword2 _x\nOC_LABEL\nmovlw 3\nreturn 1\nOC_BZ NULL\nOC_EFUNCT: _f\n");
}

TEST_F(PeepTest, CallBeforeReturnBecomesGoto) {
  symbol *g = syms.function("_g");
  begin();
  code.inst2(i18_CALL(g, 0, 0), i18_CALL2(g, 0));
  code.inst(i18_RETURN(0));
  end();
  EXPECT_EQ(s_post_process_peephole_optimizations(code.head), 0);
  EXPECT_EQ(body(), "OC_BFUNCT: _f\ngoto _g\nword2 _g\nOC_EFUNCT: _f\n");
  EXPECT_EQ(code.head->next->data.inst.ins->operand[0].reloct, RELOCT_GOTO);
  EXPECT_EQ(code.head->next->next->data.inst.ins->operand[0].reloct, RELOCT_CALL_GOTO2);
}

TEST_F(PeepTest, ConditionalOverLoneBranchIsInverted) {
  begin();
  ocode *l1 = label("L1");
  ocode *l2 = label("L2");
  code.inst(i18_NOP());
  ocode *bz = branch(OC_BZ, l1);
  ocode *bra = branch(OC_BRANCH, l2);
  end();
  // L1: nop after the BRA; L2: return.
  for (ocode *lab : {l1, l2}) {
    lab->prev->next = lab->next;
    lab->next->prev = lab->prev;
  }
  opt_insert_after(bra, l1);
  ocode *n1 = ocodeInst(i18_NOP(), 5, "t.c");
  opt_insert_after(l1, n1);
  opt_insert_after(n1, l2);
  opt_insert_after(l2, ocodeInst(i18_RETURN(0), 6, "t.c"));
  first = s_calculate_basic_blocks(code.head, &counter);
  EXPECT_EQ(s_block_branch_optimizations(first), 1);
  EXPECT_EQ(s_block_branch_optimizations(first), 0);
  s_convert_block_branches(first);
  EXPECT_EQ(bz->type, OC_BNZ);
  EXPECT_EQ(body(), "OC_BFUNCT: _f\nnop\nOC_BNZ NULL\nnop\nOC_LABEL\nreturn 0\nOC_EFUNCT: _f\n");
  EXPECT_EQ(s_get_real_instruction(bz->data.branch.label)->data.inst.ins->opcode, RETURN);
}

}  // namespace
