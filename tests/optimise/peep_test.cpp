// Branch threading, the block peephole, the block branch inversion and the
// CALL-RETURN rewrite, each checked on the listing before and after.
#include <functional>
#include <map>
#include <string>

#include "device/teshinst.h"
#include "fixture.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-peep.h"

namespace {

// Builds small PIC18 instruction lists by hand, runs one optimisation pass over each and compares
// the printed listing, or single records, with what is expected. The fixture holds one list per
// test, swaps the global WREG and POSTINC0 symbols for near variables of its own and puts the old
// ones back at the end. The passes are reached in three ways: directly on the list, on basic
// blocks cut from it, or through tables of rules whose build functions fill the list first. Block
// passes need the list cut before and joined after, and the joined listing prints labels and
// branch targets without names.
struct PeepTest : testing::Test {
  opt_symbols syms;
  list_builder code;
  symbol *fn = syms.function("_f");
  // The member initialisers run before the constructor body, so these two keep the globals as they
  // were before the body replaces them.
  symbol *saved_wreg = WREGsym;
  symbol *saved_postinc0 = POSTINC0sym;
  // Set only by tests that cut the list into blocks; it stays null in the others.
  basic_block *first = nullptr;
  int counter = 1;

  // The passes compare operands with the global symbols, so the code under test must be built
  // after this swap, with the same WREGsym and POSTINC0sym.
  PeepTest() {
    WREGsym = syms.variable("WREG", NEAR_RANGE);
    POSTINC0sym = syms.variable("POSTINC0", NEAR_RANGE);
  }
  void begin() { code.add(ocodeBFunct(fn, 1, "t.c")); }
  void end() { code.add(ocodeEFunct(fn, 9, "t.c")); }
  // Appends the label at the point of the call. A test that needs a forward target has to make the
  // label early, for the branch to name it, and then relink it further down.
  ocode *label(const char *name) { return code.add(ocodeLabel(syms.label(name), 2, "t.c")); }
  ocode *branch(int kind, ocode *target) { return code.add(ocodeBLabel(kind, target, 3, "t.c")); }
  // Listing without the position column.
  std::string body() { return listing_without_positions(code.head); }
  // Cuts into blocks, runs the peephole on each, joins again.
  void peephole() {
    // The block numbers come from counter, which is handed over by address and lives in the
    // fixture.
    first = s_calculate_basic_blocks(code.head, &counter);
    // One run per block, and each run must report 0 even where it rewrote something, so the
    // listing is the only evidence of a change.
    for (basic_block *b = first; b; b = b->next)
      EXPECT_EQ(s_peephole_optimizations(b), 0);
    // Turns the edges between blocks back into branch and label records, so that body() can print
    // one list again. Names are lost on the way: a BZ to L comes out as "OC_BZ NULL" and the label
    // as a bare "OC_LABEL".
    s_convert_block_branches(first);
  }
  // Runs after every test, also those that never cut blocks, for which first is null. The blocks
  // are freed before the list they were cut from, and the globals come back last.
  ~PeepTest() override {
    opt_free_blocks(first);
    free_list(code.head);
    WREGsym = saved_wreg;
    POSTINC0sym = saved_postinc0;
  }
};

TEST_F(PeepTest, ConditionalBeforeSameBranchGoesSilently) {
  begin();
  code.inst(i18_NOP());
  ocode *l = label("L");
  code.inst(i18_NOP());
  end();
  ocode *bz = ocodeBLabel(OC_BZ, l, 3, "t.c");
  // head is the function begin and head->next the first NOP, so the order becomes nop, BZ L, BRA
  // L, L, nop. Both ways out of the BZ lead to L, which makes it useless; the BRA then goes to the
  // record right after it.
  opt_insert_after(code.head->next, bz);
  opt_insert_after(bz, ocodeBLabel(OC_BRANCH, l, 3, "t.c"));
  // The BZ goes without counting; the BRA to the next instruction counts.
  EXPECT_EQ(s_branch_optimizations(code.head), 1);
  EXPECT_EQ(body(), "OC_BFUNCT: _f\nnop\nOC_LABEL: L\nnop\nOC_EFUNCT: _f\n");
}

// After the relinking the list reads: nop, BZ L1, nop, L1: BRA L2, L2: BRA L3, L3: BRA S, S: BRA
// S, nop. Following the chain from the BZ must end at S, and the branch at S must not be followed
// round for ever.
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
  // Runs to a fixed point. Ending at all is part of the test: a self loop reported as a change in
  // each round would keep this going for ever.
  while (s_branch_optimizations(code.head)) {
  }
  // Compares the first real instruction behind the target and not the label itself, because
  // branches to the next instruction may go as well, leaving several labels in a row in front of
  // d.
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
  // The RETLW is copied with its literal 5 to the place of the BRA. The label and the RETLW behind
  // it stay, although no branch leads there any more.
  EXPECT_EQ(body(), "OC_BFUNCT: _f\nretlw 5\nnop\nOC_LABEL: L\nretlw 5\nOC_EFUNCT: _f\n");
}

TEST_F(PeepTest, MovffRewrites) {
  symbol *nearv = syms.variable("_n", NEAR_RANGE);
  symbol *farv = syms.variable("_x", FAR_RANGE);
  begin();
  // Near to WREG becomes MOVF, which sets Z and N. That is allowed because the three moves after
  // it leave the flags alone and the ANDLW then writes both.
  code.inst2(i18_MOVFF(nearv, 0, WREGsym, 0), i18_MOVFF2(nearv, 0, WREGsym, 0));
  code.inst2(i18_MOVFF(farv, 0, WREGsym, 0), i18_MOVFF2(farv, 0, WREGsym, 0));
  code.inst2(i18_MOVFF(WREGsym, 0, nearv, 1), i18_MOVFF2(WREGsym, 0, nearv, 1));
  // A byte moved onto itself, with the same symbol and offset 1 on both sides; both words of the
  // instruction go.
  code.inst2(i18_MOVFF(farv, 1, farv, 1), i18_MOVFF2(farv, 1, farv, 1));
  code.inst(i18_ANDLW(0x0F));  // writes Z and N before anything reads them
  // MOVLW 3 and RETURN 0 join to RETLW 3, which loads W and returns in one instruction.
  code.inst(i18_MOVLW(3));
  code.inst(i18_RETURN(0));
  end();
  std::string before = body();
  peephole();
  std::string after = body();
  EXPECT_NE(before, after);
  EXPECT_EQ(after.find("_x+1"), std::string::npos) << after;
  EXPECT_EQ(after, "OC_BFUNCT: _f\nmovf _n, 0, 0\nmovff _x\nword2 WREG\nmovwf _n + 1, 0\nandlw 15\nretlw 3\n"
                   "OC_EFUNCT: _f\n");
}

TEST_F(PeepTest, FastReturnAndLoneSelfMoveStay) {
  symbol *farv = syms.variable("_x", FAR_RANGE);
  begin();
  // The BZ to L makes L the start of a block, so this move is the only instruction in its own
  // block, and there it stays. With a RETURN after it in the same block, as in the rule
  // SelfMoveGoes, a self move is dropped.
  code.inst2(i18_MOVFF(farv, 0, farv, 0), i18_MOVFF2(farv, 0, farv, 0));
  ocode *l = label("L");
  code.inst(i18_MOVLW(3));
  // A fast return reloads W, STATUS and BSR from the shadow registers, which RETLW does not do, so
  // the pair MOVLW, RETURN 1 cannot be joined.
  code.inst(i18_RETURN(1));
  branch(OC_BZ, l);
  end();
  peephole();
  EXPECT_EQ(body(), "OC_BFUNCT: _f\nmovff _x\nword2 _x\nOC_LABEL\nmovlw 3\nreturn 1\nOC_BZ NULL\nOC_EFUNCT: _f\n");
}

TEST_F(PeepTest, CallBeforeReturnBecomesGoto) {
  symbol *g = syms.function("_g");
  begin();
  // With a GOTO the callee's own RETURN goes straight to the caller of _f, since no return address
  // for _f has been pushed. This makes the RETURN after the call needless.
  code.inst2(i18_CALL(g, 0, 0), i18_CALL2(g, 0));
  code.inst(i18_RETURN(0));
  end();
  EXPECT_EQ(s_post_process_peephole_optimizations(code.head), 0);
  EXPECT_EQ(body(), "OC_BFUNCT: _f\ngoto _g\nword2 _g\nOC_EFUNCT: _f\n");
  // The listing does not show relocations, so they are read from the operands: the first word must
  // change to the GOTO kind and the second word to the one shared by CALL and GOTO.
  EXPECT_EQ(code.head->next->data.inst.ins->operand[0].reloct, RELOCT_GOTO);
  EXPECT_EQ(code.head->next->next->data.inst.ins->operand[0].reloct, RELOCT_CALL_GOTO2);
}

// The list is rearranged to nop, BZ L1, BRA L2, L1: nop, L2: return. The BZ only jumps over the
// BRA, so BNZ L2 does the work of both, with the nop as its fall through.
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
  // A second run must find nothing left to do; an inversion that could be undone by the next run
  // would never settle.
  EXPECT_EQ(s_block_branch_optimizations(first), 0);
  expect_twinned_edges(first);
  s_convert_block_branches(first);
  // The record of the BZ is kept and changes its type in place, which is why the pointer taken
  // before the pass can still be used. The label it led to, L1, is gone from the listing.
  EXPECT_EQ(bz->type, OC_BNZ);
  EXPECT_EQ(body(), "OC_BFUNCT: _f\nnop\nOC_BNZ NULL\nnop\nOC_LABEL\nreturn 0\nOC_EFUNCT: _f\n");
  // The joined listing prints no target names, so the new target is checked by the instruction it
  // reaches, the RETURN behind L2.
  EXPECT_EQ(s_get_real_instruction(bz->data.branch.label)->data.inst.ins->opcode, RETURN);
}

// MOVFF x,WREG leaves Z and N alone, MOVF x,W sets them: the rewrite is made
// only where nothing reads them before they are written again.
struct zn_case {
  const char *name;
  // Runs after the MOVFF has been added and before the closing RETURN 0, so a case supplies only
  // the code between them.
  std::function<void(PeepTest &)> after_move;  // the code after MOVFF _n,WREG
  bool rewritten;
};

struct PeepZN : PeepTest, testing::WithParamInterface<zn_case> {};

// The same near MOVFF opens each case, so the operands would always allow MOVF; what differs is
// whether Z or N is read before being written again.
TEST_P(PeepZN, MovffToWregBecomesMovfOnlyWhereZAndNAreDead) {
  symbol *nearv = syms.variable("_n", NEAR_RANGE);
  begin();
  code.inst2(i18_MOVFF(nearv, 0, WREGsym, 0), i18_MOVFF2(nearv, 0, WREGsym, 0));
  GetParam().after_move(*this);
  code.inst(i18_RETURN(0));
  end();
  peephole();
  EXPECT_EQ(body().find("movf _n, 0, 0") != std::string::npos, GetParam().rewritten) << body();
}

INSTANTIATE_TEST_SUITE_P(
    Flags, PeepZN,
    testing::Values(
        zn_case{"NextWritesBoth", [](PeepTest &t) { t.code.inst(i18_ANDLW(1)); }, true},
        zn_case{"BranchReadsZ",
                [](PeepTest &t) {
                  // The label is made first because the branch needs its record, but enters the
                  // list only after the NOP. BZ reads Z, which MOVF would have changed.
                  ocode *l = ocodeLabel(t.syms.label("L"), 2, "t.c");
                  t.code.add(ocodeBLabel(OC_BZ, l, 3, "t.c"));
                  t.code.inst(i18_NOP());
                  t.code.add(l);
                },
                false},
        zn_case{"ReadAfterInstructionsThatKeepThem",
                [](PeepTest &t) {
                  ocode *l = ocodeLabel(t.syms.label("L"), 2, "t.c");
                  // Neither MOVLW nor MOVWF touches the flags, so BN still sees the N from before
                  // the move. The search must go on through them and not stop at the first
                  // instruction.
                  t.code.inst(i18_MOVLW(1));
                  t.code.inst(i18_MOVWF(t.syms.variable("_y", NEAR_RANGE), 0));
                  t.code.add(ocodeBLabel(OC_BN, l, 3, "t.c"));
                  t.code.add(l);
                },
                false},
        zn_case{"OnlyZWrittenBeforeNIsRead",
                [](PeepTest &t) {
                  ocode *l = ocodeLabel(t.syms.label("L"), 2, "t.c");
                  // CLRF writes Z but leaves N as it was. Each flag has to be followed by itself:
                  // Z is dead here, N is still read by BNN.
                  t.code.inst(i18_CLRF(t.syms.variable("_y", NEAR_RANGE), 0));
                  t.code.add(ocodeBLabel(OC_BNN, l, 3, "t.c"));
                  t.code.add(l);
                },
                false},
        zn_case{"WrittenAtTheStartOfTheNextBlock",
                [](PeepTest &t) {
                  // The BZ back to L makes L start a new block, so the block with the MOVFF ends
                  // without any write of the flags. The answer comes from the next block, where
                  // IORLW writes both before the BZ reads Z.
                  ocode *l = t.code.add(ocodeLabel(t.syms.label("L"), 2, "t.c"));
                  t.code.inst(i18_IORLW(0));
                  t.code.add(ocodeBLabel(OC_BZ, l, 3, "t.c"));
                },
                true}),
    [](const testing::TestParamInfo<zn_case> &info) { return std::string(info.param.name); });

// ---- tables of rules: the function body before, the listing after ----------------

// Builds a function body in PeepTest's list; labels are named and made when
// first named, so branches may go forward.
struct body_builder {
  // t must stay the first member: the initialisers below run in the order of declaration and take
  // symbols from t.syms and the function from t.fn.
  PeepTest &t;
  std::map<std::string, ocode *> labels;
  symbol *near_n = t.syms.variable("_n", NEAR_RANGE);
  symbol *far_x = t.syms.variable("_x", FAR_RANGE);
  symbol *port = volatile_port();
  // { volatile char m0; char m1; }
  byte_struct record_type{"vp"};
  symbol *record = struct_variable();
  listed_frame frame{t.syms, t.fn};

  symbol *struct_variable() {
    symbol *sym = t.syms.variable("_r", FAR_RANGE);
    record_type.type_of(sym);
    return sym;
  }

  symbol *volatile_port() {
    symbol *p = t.syms.variable("PORTB", NEAR_RANGE);
    // Marks the type of the variable itself, the place where volatility of a plain symbol is kept.
    p->data.var.type->qualifiers |= TQ_VOLATILE;
    return p;
  }
  ocode *label_record(const std::string &name) {
    // The reference points into the map: the first use of a name inserts a null entry, the line
    // below fills it, and later uses give the same record back.
    ocode *&l = labels[name];
    if (l == nullptr)
      l = ocodeLabel(t.syms.label(name.c_str()), 2, "t.c");
    return l;
  }
  // Only here does a label enter the list. A name takes one at(), as a second would link the same
  // record in again.
  void at(const std::string &name) { t.code.add(label_record(name)); }
  ocode *branch(int kind, const std::string &name) { return t.code.add(ocodeBLabel(kind, label_record(name), 3, "t.c")); }
  // Tests bit number bit of sym, or of _n when no symbol is given. The kind is either OC_BTFBS or
  // taken as OC_BTFBC. The branch is made without a label, which to_label() then fills in.
  ocode *bit_branch(int kind, int bit, const std::string &name, symbol *sym = nullptr) {
    symbol *tested = sym ? sym : near_n;
    ocode *b = t.code.add(kind == OC_BTFBS ? ocodeBTFBSSymbol(tested, 0, 0, bit, nullptr, 3, "t.c")
                                           : ocodeBTFBCSymbol(tested, 0, 0, bit, nullptr, 3, "t.c"));
    return to_label(b, name);
  }
  // A bit test of the frame byte [FSR2+k].
  ocode *frame_bit_branch(int k, int bit, const std::string &name) {
    return to_label(t.code.add(ocodeBTFBSSymbol_idx(k, bit, nullptr, 3, "t.c")), name);
  }
  ocode *to_label(ocode *b, const std::string &name) {
    // A branch can lead to a label or to a block; the type is set along with the label so that the
    // passes read the right one.
    b->data.branch.type = LABEL_BRANCH;
    b->data.branch.label = label_record(name);
    return b;
  }
  ocode *inst(ins *i) { return t.code.inst(i); }
  // MOVFF is two words long, and both records get source and destination alike, so the two halves
  // always agree.
  void movff(symbol *src, int so, symbol *dst, int d) {
    t.code.inst2(i18_MOVFF(src, so, dst, d), i18_MOVFF2(src, so, dst, d));
  }
  // BTFSC jumps over the next instruction when bit 2 of _n is clear. Whatever a rule puts after
  // this runs only under that condition, so it cannot be dropped or merged without changing what
  // gets skipped.
  void skip() { inst(i18_BTFSC(near_n, 0, 2)); }
};

struct rule_case {
  const char *name;
  std::function<void(body_builder &)> build;
  const char *after;  // between OC_BFUNCT and OC_EFUNCT
};

std::string rule_name(const testing::TestParamInfo<rule_case> &info) { return info.param.name; }

struct PeepRule : PeepTest, testing::WithParamInterface<rule_case> {
  // The pass is handed over as a function because it may run only once the body is built and
  // closed with end(). The builder lives until the listing has been taken, so its frame and struct
  // type are there during the pass.
  std::string run(const std::function<void()> &pass) {
    begin();
    body_builder b{*this, {}};
    GetParam().build(b);
    end();
    pass();
    std::string out = body();
    // Cuts off the first line, the function begin, and everything from the function end on, so the
    // tables hold just the lines between.
    size_t from = out.find('\n') + 1, to = out.rfind("OC_EFUNCT");
    return out.substr(from, to - from);
  }
};

// The block peephole.
struct BlockPeephole : PeepRule {};

TEST_P(BlockPeephole, Rewrites) { EXPECT_EQ(run([&] { peephole(); }), GetParam().after); }

INSTANTIATE_TEST_SUITE_P(
    Rules, BlockPeephole,
    testing::Values(
        rule_case{"NearToWregBecomesMovf",
                  [](body_builder &b) {
                    // XORLW writes both Z and N, so the flags set by MOVF are never read. The
                    // offset 1 is carried over to the new instruction.
                    b.movff(b.near_n, 1, WREGsym, 0);
                    b.inst(i18_XORLW(1));
                    b.inst(i18_RETURN(0));
                  },
                  "movf _n + 1, 0, 0\nxorlw 1\nreturn 0\n"},
        rule_case{"FarToWregStays",
                  [](body_builder &b) {
                    // The flags are dead here too, so it is the far address alone that keeps the
                    // MOVFF: it holds a full address, while MOVF reaches a far byte only through
                    // the bank register.
                    b.movff(b.far_x, 0, WREGsym, 0);
                    b.inst(i18_XORLW(1));
                    b.inst(i18_RETURN(0));
                  },
                  "movff _x\nword2 WREG\nxorlw 1\nreturn 0\n"},
        rule_case{"WregToNearBecomesMovwf",
                  [](body_builder &b) {
                    // MOVWF leaves the flags alone like MOVFF does, so this rewrite needs no later
                    // write of Z and N; none follows here.
                    b.movff(WREGsym, 0, b.near_n, 2);
                    b.inst(i18_RETURN(0));
                  },
                  "movwf _n + 2, 0\nreturn 0\n"},
        rule_case{"WregToFarStays",
                  [](body_builder &b) {
                    b.movff(WREGsym, 0, b.far_x, 0);
                    b.inst(i18_RETURN(0));
                  },
                  "movff WREG\nword2 _x\nreturn 0\n"},
        rule_case{"SelfMoveGoes",
                  [](body_builder &b) {
                    b.movff(b.far_x, 1, b.far_x, 1);
                    b.inst(i18_RETURN(0));
                  },
                  "return 0\n"},
        rule_case{"SelfMoveOfOtherOffsetStays",
                  [](body_builder &b) {
                    // The same symbol but another byte: _x + 1 is copied to _x, which is a real
                    // move.
                    b.movff(b.far_x, 1, b.far_x, 0);
                    b.inst(i18_RETURN(0));
                  },
                  "movff _x + 1\nword2 _x\nreturn 0\n"},
        rule_case{"SelfMoveOfAVolatileMemberStaysOfAPlainMemberGoes",
                  [](body_builder &b) {
                    // Volatility is judged by the byte and not by the whole object: offset 0 is
                    // the volatile m0 and its move stays, offset 1 is the plain m1 and its move
                    // goes.
                    b.movff(b.record, 0, b.record, 0);
                    b.movff(b.record, 1, b.record, 1);
                    b.inst(i18_RETURN(0));
                  },
                  "movff _r\nword2 _r\nreturn 0\n"},
        rule_case{"SelfMoveOfVolatileStays",
                  [](body_builder &b) {
                    b.movff(b.port, 0, b.port, 0);
                    b.inst(i18_RETURN(0));
                  },
                  "movff PORTB\nword2 PORTB\nreturn 0\n"},
        rule_case{"SelfMoveThroughFsrStays",
                  [](body_builder &b) {
                    // Every access through POSTINC0 uses the byte FSR0 points at and then steps
                    // FSR0, so this move has an effect even though both operands look the same.
                    b.movff(POSTINC0sym, 0, POSTINC0sym, 0);
                    b.inst(i18_RETURN(0));
                  },
                  "movff POSTINC0\nword2 POSTINC0\nreturn 0\n"},
        // MOVWF f; MOVF f,W: W holds f already, where Z and N are dead.
        rule_case{"ReadBackOfWhatWasStoredGoes",
                  [](body_builder &b) {
                    b.inst(i18_MOVWF(b.near_n, 1));
                    b.inst(i18_opWF(MOVF, b.near_n, 1, 0));
                    b.inst(i18_ANDLW(1));
                    b.inst(i18_RETURN(0));
                  },
                  "movwf _n + 1, 0\nandlw 1\nreturn 0\n"},
        rule_case{"ReadBackBeforeATestOfZStays",
                  [](body_builder &b) {
                    // MOVWF sets no flags; the BZ depends on the MOVF testing the byte, though W
                    // already holds its value.
                    b.inst(i18_MOVWF(b.near_n, 0));
                    b.inst(i18_opWF(MOVF, b.near_n, 0, 0));
                    b.branch(OC_BZ, "L");
                    b.inst(i18_NOP());
                    b.at("L");
                    b.inst(i18_RETURN(0));
                  },
                  "movwf _n, 0\nmovf _n, 0, 0\nOC_BZ NULL\nnop\nOC_LABEL\nreturn 0\n"},
        rule_case{"ReadBackOfAnotherByteStays",
                  [](body_builder &b) {
                    // W holds _n after the store, not _n + 1, so the load is needed.
                    b.inst(i18_MOVWF(b.near_n, 0));
                    b.inst(i18_opWF(MOVF, b.near_n, 1, 0));
                    b.inst(i18_ANDLW(1));
                    b.inst(i18_RETURN(0));
                  },
                  "movwf _n, 0\nmovf _n + 1, 0, 0\nandlw 1\nreturn 0\n"},
        rule_case{"ReadBackOfAVolatileStays",
                  [](body_builder &b) {
                    b.inst(i18_MOVWF(b.port, 0));
                    b.inst(i18_opWF(MOVF, b.port, 0, 0));
                    b.inst(i18_ANDLW(1));
                    b.inst(i18_RETURN(0));
                  },
                  "movwf PORTB, 0\nmovf PORTB, 0, 0\nandlw 1\nreturn 0\n"},
        rule_case{"ReadBackOfAFrameByteGoesOfAVolatileOneStays",
                  [](body_builder &b) {
                    // Two frame bytes get the same three instructions: at 1 a volatile object, at
                    // 2 a plain one. Only the MOVF of byte 2 goes, as the symbol alone does not
                    // tell and the frame has to be asked.
                    b.frame.object("v", 1, true);
                    b.frame.object("t", 2, false);
                    for (int k : {1, 2}) {
                      b.inst(i18_MOVWF_idx(k));
                      b.inst(i18_opWF_idx(MOVF, k, 0));
                      b.inst(i18_ANDLW(1));
                    }
                    b.inst(i18_RETURN(0));
                  },
                  "movwf 1, 0\nmovf 1, 0, 0\nandlw 1\nmovwf 2, 0\nandlw 1\nreturn 0\n"},
        rule_case{"MovlwReturnBecomesRetlw",
                  [](body_builder &b) {
                    b.inst(i18_MOVLW(3));
                    b.inst(i18_RETURN(0));
                  },
                  "retlw 3\n"},
        rule_case{"MovlwFastReturnStays",
                  [](body_builder &b) {
                    b.inst(i18_MOVLW(3));
                    b.inst(i18_RETURN(1));
                  },
                  "movlw 3\nreturn 1\n"},
        rule_case{"MovlwOfAddressByteStays",
                  [](body_builder &b) {
                    // The operand is a byte of the address of _x and not a plain number, so it is
                    // left in the MOVLW.
                    b.inst(i18_LADDRL(b.far_x, 0));
                    b.inst(i18_RETURN(0));
                  },
                  "movlw _x\nreturn 0\n"},
        rule_case{"SkippedMovlwStays",
                  [](body_builder &b) {
                    // With bit 2 of _n clear the MOVLW is skipped and the RETURN still runs.
                    // Joined to RETLW 3, the return itself would be skipped and control would run
                    // on past it.
                    b.skip();
                    b.inst(i18_MOVLW(3));
                    b.inst(i18_RETURN(0));
                  },
                  "btfsc _n, 2, 0\nmovlw 3\nreturn 0\n"}),
    rule_name);

// The branch optimisations on the code list, repeated while they report a
// change.
struct BranchRule : PeepRule {};

TEST_P(BranchRule, Rewrites) {
  EXPECT_EQ(run([&] {
              // One change can make room for another, so the pass is repeated until it reports 0
              // and the table shows the final state.
              while (s_branch_optimizations(code.head)) {
              }
            }),
            GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, BranchRule,
    testing::Values(
        rule_case{"ConditionalBeforeSameBranchGoes",
                  [](body_builder &b) {
                    // Taken or not, the BZ ends up at L. The BRA stays because the nop lies
                    // between it and L.
                    b.branch(OC_BZ, "L");
                    b.branch(OC_BRANCH, "L");
                    b.inst(i18_NOP());
                    b.at("L");
                    b.inst(i18_NOP());
                  },
                  "OC_BRANCH L\nnop\nOC_LABEL: L\nnop\n"},
        rule_case{"SameConditionThreads",
                  [](body_builder &b) {
                    // Whoever arrives at A by the first BC has the carry set, so the second BC is
                    // sure to be taken and the first may go to B at once. The code at A stays for
                    // those who fall into it.
                    b.branch(OC_BC, "A");
                    b.inst(i18_NOP());
                    b.at("A");
                    b.branch(OC_BC, "B");
                    b.inst(i18_NOP());
                    b.at("B");
                    b.inst(i18_NOP());
                  },
                  "OC_BC B\nnop\nOC_LABEL: A\nOC_BC B\nnop\nOC_LABEL: B\nnop\n"},
        rule_case{"OtherConditionDoesNotThread",
                  [](body_builder &b) {
                    // Arriving at A with the carry set means the BNC is not taken, so going on to
                    // B would be wrong.
                    b.branch(OC_BC, "A");
                    b.inst(i18_NOP());
                    b.at("A");
                    b.branch(OC_BNC, "B");
                    b.inst(i18_NOP());
                    b.at("B");
                    b.inst(i18_NOP());
                  },
                  "OC_BC A\nnop\nOC_LABEL: A\nOC_BNC B\nnop\nOC_LABEL: B\nnop\n"},
        rule_case{"SameBitThreads",
                  [](body_builder &b) {
                    // Bit 3 of _n is known to be set on arrival at A and nothing in between
                    // changes it, so the second test must give the same answer.
                    b.bit_branch(OC_BTFBS, 3, "A");
                    b.inst(i18_NOP());
                    b.at("A");
                    b.bit_branch(OC_BTFBS, 3, "B");
                    b.inst(i18_NOP());
                    b.at("B");
                    b.inst(i18_NOP());
                  },
                  "OC_BTFBS _n+0, 3, 0 --> B\nnop\nOC_LABEL: A\nOC_BTFBS _n+0, 3, 0 --> B\nnop\nOC_LABEL: B\nnop\n"},
        rule_case{"OtherBitDoesNotThread",
                  [](body_builder &b) {
                    // Knowing bit 3 says nothing about bit 4, so the test at A has to be made.
                    b.bit_branch(OC_BTFBS, 3, "A");
                    b.inst(i18_NOP());
                    b.at("A");
                    b.bit_branch(OC_BTFBS, 4, "B");
                    b.inst(i18_NOP());
                    b.at("B");
                    b.inst(i18_NOP());
                  },
                  "OC_BTFBS _n+0, 3, 0 --> A\nnop\nOC_LABEL: A\nOC_BTFBS _n+0, 4, 0 --> B\nnop\nOC_LABEL: B\nnop\n"},
        rule_case{"BranchToNextGoes",
                  [](body_builder &b) {
                    b.inst(i18_NOP());
                    b.branch(OC_BNZ, "L");
                    b.at("L");
                    b.inst(i18_NOP());
                  },
                  "nop\nOC_LABEL: L\nnop\n"},
        // A bit test reads its register: of a volatile object the read
        // stays, wherever the branch goes.
        rule_case{"BitTestOfAVolatileRegisterStaysWhereverItGoes",
                  [](body_builder &b) {
                    // The first test leads to the next instruction and the second stands before a
                    // branch to the same label; both would go for a plain register. The third, on
                    // the plain _n, shows this: it is dropped.
                    b.bit_branch(OC_BTFBS, 2, "L", b.port);
                    b.at("L");
                    b.bit_branch(OC_BTFBC, 3, "M", b.port);
                    b.branch(OC_BRANCH, "M");
                    b.inst(i18_NOP());
                    b.at("M");
                    b.bit_branch(OC_BTFBS, 4, "N");
                    b.at("N");
                    b.inst(i18_NOP());
                  },
                  "OC_BTFBS PORTB+0, 2, 0 --> L\nOC_LABEL: L\nOC_BTFBC PORTB+0, 3, 0 --> M\nOC_BRANCH M\nnop\n"
                  "OC_LABEL: M\nOC_LABEL: N\nnop\n"},
        rule_case{"BitTestOfAVolatileFrameByteStays",
                  [](body_builder &b) {
                    // Byte 1 is volatile and keeps its test, byte 2 is plain and loses it, though
                    // both branches lead to the next record.
                    b.frame.object("v", 1, true);
                    b.frame.object("t", 2, false);
                    b.frame_bit_branch(1, 0, "L");
                    b.at("L");
                    b.frame_bit_branch(2, 0, "M");
                    b.at("M");
                    b.inst(i18_NOP());
                  },
                  "OC_BTFBS [1], 0 --> L\nOC_LABEL: L\nOC_LABEL: M\nnop\n"},
        // A test of the same bit of a volatile object reads it again: a
        // branch to it goes there, not on to its target.
        rule_case{"SameBitOfAVolatileRegisterDoesNotThread",
                  [](body_builder &b) {
                    b.bit_branch(OC_BTFBC, 0, "A", b.port);
                    b.inst(i18_NOP());
                    b.at("A");
                    b.bit_branch(OC_BTFBC, 0, "B", b.port);
                    b.inst(i18_NOP());
                    b.at("B");
                    b.inst(i18_NOP());
                  },
                  "OC_BTFBC PORTB+0, 0, 0 --> A\nnop\nOC_LABEL: A\nOC_BTFBC PORTB+0, 0, 0 --> B\nnop\n"
                  "OC_LABEL: B\nnop\n"},
        rule_case{"SameBitOfAVolatileFrameByteDoesNotThread",
                  [](body_builder &b) {
                    b.frame.object("v", 1, true);
                    b.frame_bit_branch(1, 0, "A");
                    b.inst(i18_NOP());
                    b.at("A");
                    b.frame_bit_branch(1, 0, "B");
                    b.inst(i18_NOP());
                    b.at("B");
                    b.inst(i18_NOP());
                  },
                  "OC_BTFBS [1], 0 --> A\nnop\nOC_LABEL: A\nOC_BTFBS [1], 0 --> B\nnop\nOC_LABEL: B\nnop\n"},
        rule_case{"BranchToNextUnderSkipStays",
                  [](body_builder &b) {
                    // A label takes no room in the code, so without the BRA the skip would fall on
                    // the nop behind L, which must run in either case.
                    b.skip();
                    b.branch(OC_BRANCH, "L");
                    b.at("L");
                    b.inst(i18_NOP());
                  },
                  "btfsc _n, 2, 0\nOC_BRANCH L\nOC_LABEL: L\nnop\n"},
        rule_case{"ConditionalBeforeSameBranchUnderSkipStays",
                  [](body_builder &b) {
                    // With bit 2 clear the BZ is skipped and the BRA runs. Were the BZ dropped,
                    // the BRA would be skipped instead and control would fall into the first nop.
                    b.skip();
                    b.branch(OC_BZ, "L");
                    b.branch(OC_BRANCH, "L");
                    b.inst(i18_NOP());
                    b.at("L");
                    b.inst(i18_NOP());
                  },
                  "btfsc _n, 2, 0\nOC_BZ L\nOC_BRANCH L\nnop\nOC_LABEL: L\nnop\n"},
        rule_case{"JumpThreadingKeepsBitFields",
                  [](body_builder &b) {
                    // An unconditional branch at the target can be followed from any kind of
                    // branch. Only the label changes; register, bit number and the rest of the
                    // test stay as they were.
                    b.bit_branch(OC_BTFBC, 1, "A");
                    b.inst(i18_NOP());
                    b.at("A");
                    b.branch(OC_BRANCH, "B");
                    b.inst(i18_NOP());
                    b.at("B");
                    b.inst(i18_NOP());
                  },
                  "OC_BTFBC _n+0, 1, 0 --> B\nnop\nOC_LABEL: A\nOC_BRANCH B\nnop\nOC_LABEL: B\nnop\n"},
        rule_case{"BranchToSelfLoopIsLeft",
                  [](body_builder &b) {
                    // The target leads back to itself, so there is no further place to go and the
                    // pass must report no change.
                    b.branch(OC_BZ, "S");
                    b.inst(i18_NOP());
                    b.at("S");
                    b.branch(OC_BRANCH, "S");
                  },
                  "OC_BZ S\nnop\nOC_LABEL: S\nOC_BRANCH S\n"},
        rule_case{"BranchToReturnBecomesTheReturn",
                  [](body_builder &b) {
                    // The return is copied along with its operand, so a fast return stays fast.
                    b.branch(OC_BRANCH, "R");
                    b.inst(i18_NOP());
                    b.at("R");
                    b.inst(i18_RETURN(1));
                  },
                  "return 1\nnop\nOC_LABEL: R\nreturn 1\n"},
        rule_case{"ConditionalToReturnStays",
                  [](body_builder &b) {
                    // There is no conditional return to put in place of the BOV, and a plain
                    // RETURN would leave the function without overflow too.
                    b.branch(OC_BOV, "R");
                    b.inst(i18_NOP());
                    b.at("R");
                    b.inst(i18_RETURN(0));
                  },
                  "OC_BOV R\nnop\nOC_LABEL: R\nreturn 0\n"}),
    rule_name);

// CALL followed by RETURN after procedural abstraction.
struct PostPeephole : PeepRule {};

TEST_P(PostPeephole, Rewrites) {
  // The pass gives 0 even where it rewrites, so the return value is no count of changes and the
  // listing decides.
  EXPECT_EQ(run([&] { EXPECT_EQ(s_post_process_peephole_optimizations(code.head), 0); }), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PostPeephole,
    testing::Values(
        rule_case{"CallReturnBecomesGoto",
                  [](body_builder &b) {
                    symbol *g = b.t.syms.function("_g");
                    b.inst(i18_CALL(g, 0, 0));
                    b.inst(i18_CALL2(g, 0));
                    b.inst(i18_RETURN(0));
                  },
                  "goto _g\nword2 _g\n"},
        // The shadow registers: a fast return restores what the fast call
        // saved; as a GOTO neither would hold.
        rule_case{"FastReturnStays",
                  [](body_builder &b) {
                    symbol *g = b.t.syms.function("_g");
                    b.inst(i18_CALL(g, 0, 0));
                    b.inst(i18_CALL2(g, 0));
                    b.inst(i18_RETURN(1));
                  },
                  "call _g, 0\nword2 _g\nreturn 1\n"},
        rule_case{"FastCallStays",
                  [](body_builder &b) {
                    symbol *g = b.t.syms.function("_g");
                    b.inst(i18_CALL(g, 0, 1));
                    b.inst(i18_CALL2(g, 0));
                    b.inst(i18_RETURN(0));
                  },
                  "call _g, 1\nword2 _g\nreturn 0\n"},
        rule_case{"LabelBetweenStays",
                  [](body_builder &b) {
                    // The label may be reached from elsewhere, and such a path needs the RETURN
                    // behind it.
                    symbol *g = b.t.syms.function("_g");
                    b.inst(i18_CALL(g, 0, 0));
                    b.inst(i18_CALL2(g, 0));
                    b.at("L");
                    b.inst(i18_RETURN(0));
                  },
                  "call _g, 0\nword2 _g\nOC_LABEL: L\nreturn 0\n"},
        rule_case{"FixedReturnStays",
                  [](body_builder &b) {
                    symbol *g = b.t.syms.function("_g");
                    b.inst(i18_CALL(g, 0, 0));
                    b.inst(i18_CALL2(g, 0));
                    // inst() hands back the record it added, which is marked here as one the
                    // passes may not change; that alone blocks the rewrite.
                    b.inst(i18_RETURN(0))->is_immutable = 1;
                  },
                  "call _g, 0\nword2 _g\nreturn 0\n"},
        rule_case{"CallUnderSkipStays",
                  [](body_builder &b) {
                    symbol *g = b.t.syms.function("_g");
                    // With bit 2 clear the call is skipped and the RETURN runs. As a GOTO without
                    // the RETURN, the skipped path would have nothing to end it.
                    b.skip();
                    b.inst(i18_CALL(g, 0, 0));
                    b.inst(i18_CALL2(g, 0));
                    b.inst(i18_RETURN(0));
                  },
                  "btfsc _n, 2, 0\ncall _g, 0\nword2 _g\nreturn 0\n"}),
    rule_name);

}  // namespace
