// Cutting a function into basic blocks, editing the graph and joining it.
#include <string>

#include "device/teshinst.h"
#include "fixture.h"
#include "optimise/opt18-bb.h"

namespace {

// Builds a small function record by record, cuts it into basic blocks, and checks the graph, the
// edits made to it and the list after joining. A test appends between begin() and end(), then
// calls cut(), which leaves the head block in first and makes branches refer to blocks. While that
// holds, the graph can be examined or changed; join() turns the branches back to labels, and only
// then is the listing compared. The destructor joins where a test has not, then frees the blocks,
// and the records last.
struct BlocksTest : testing::Test {
  opt_symbols syms;
  list_builder code;
  symbol *fn = syms.function("_f");
  int counter = 1;
  basic_block *first = nullptr;

  void begin() { code.add(ocodeBFunct(fn, 1, "t.c")); }
  void end() { code.add(ocodeEFunct(fn, 9, "t.c")); }
  ocode *label() { return code.add(ocodeLabel(nullptr, 2, "t.c")); }
  ocode *branch(int kind, ocode *target) { return code.add(ocodeBLabel(kind, target, 3, "t.c")); }
  basic_block *cut() { return first = s_calculate_basic_blocks(code.head, &counter); }

  std::string dump() {
    testing::internal::CaptureStdout();
    dumpBasicBlocks(first);
    return trim_lines(testing::internal::GetCapturedStdout());
  }
  // Tells the destructor whether the branches still refer to blocks. A test that cuts again after
  // join() has to set it back to false, or the second set of blocks would be freed unconverted.
  bool joined = false;
  void join() {
    s_convert_block_branches(first);
    joined = true;
  }
  // A failed ASSERT leaves the test body early, possibly between cut() and join(), so the
  // conversion may still be due here. It has to come before the blocks are freed, because it reads
  // them.
  ~BlocksTest() override {
    if (first && !joined)
      s_convert_block_branches(first);
    opt_free_blocks(first);
    free_list(code.head);
  }
};

// Counts from zero, so nth(first, 0) is the begin block. It may step onto the null that ends the
// list, but not past it: nth(first, 3) is null for exactly three blocks and dereferences null for
// fewer.
basic_block *nth(basic_block *b, int n) {
  while (n-- > 0)
    b = b->next;
  return b;
}

TEST_F(BlocksTest, StraightRunHasThreeBlocksAndDropsLabels) {
  begin();
  // No branch names this label, so it vanishes at the cut and join() has no reason to make a new
  // one.
  code.add(ocodeLabel(syms.label("_start"), 2, "t.c"));
  code.inst(i18_MOVLW(1));
  code.inst(i18_RETURN(0));
  end();
  cut();
  EXPECT_EQ(dump(),
            "\nBLOCK #1:\n    predecessors: none\n\n    successors: #2\n(   1): OC_BFUNCT: _f\n"
            "\nBLOCK #2:\n    predecessors: #1\n    successors: #3\n(   1): movlw 1\n(   1): return 0\n"
            "\nBLOCK #3:\n    predecessors: #2\n    successors: none\n\n(   9): OC_EFUNCT: _f\n");
  join();
  EXPECT_EQ(listing_of(code.head),
            "(   1): OC_BFUNCT: _f\n(   1): movlw 1\n(   1): return 0\n(   9): OC_EFUNCT: _f\n");
}

TEST_F(BlocksTest, FallThroughBodyReachesExitBlock) {
  begin();
  code.inst(i18_NOP());
  end();
  cut();
  ASSERT_EQ(nth(first, 3), nullptr);
  EXPECT_EQ(nth(first, 1)->succ->node, nth(first, 2));
  EXPECT_EQ(nth(first, 1)->succ->next, nullptr);
  // The blocks of the begin and end markers are fixed; the body between them stays open to the
  // passes.
  EXPECT_TRUE(first->isImmutable);
  EXPECT_TRUE(nth(first, 2)->isImmutable);
  EXPECT_FALSE(nth(first, 1)->isImmutable);
}

TEST_F(BlocksTest, ConditionalBranchToNextBlockHasOneSuccessor) {
  begin();
  code.inst(i18_NOP());
  ocode *l = label();
  code.inst(i18_NOP());
  end();
  // Branch sits before the label: BZ L; L: nop
  ocode *bz = ocodeBLabel(OC_BZ, l, 3, "t.c");
  // The label has to exist before a branch can name it, so the branch is built last and put in
  // behind the first NOP, giving NOP, BZ, label, NOP.
  opt_insert_after(code.head->next, bz);
  cut();
  basic_block *b = nth(first, 1);
  ASSERT_EQ(b->eblock, bz);
  EXPECT_EQ(bz->data.branch.type, BLOCK_BRANCH);
  EXPECT_EQ(bz->data.branch.block, b->next);
  // The branch target and the fall-through are the same block here, and the edge is entered once,
  // not twice.
  ASSERT_NE(b->succ, nullptr);
  EXPECT_EQ(b->succ->next, nullptr);
}

TEST_F(BlocksTest, BranchesToOneBlockGetLabelsOfTheirOwn) {
  begin();
  ocode *top = label();
  code.inst(i18_MOVLW(1));
  ocode *bz = branch(OC_BZ, top);
  code.inst(i18_MOVLW(2));
  branch(OC_BRANCH, top);
  end();
  cut();
  // Block #2 is entered from #1 by falling in, from its own BZ and from the BRANCH in #4. Numbers
  // may have gaps (2, 4, 6), so they identify a block but do not give its position. The end block
  // has no predecessor because the loop never leaves.
  EXPECT_EQ(dump(),
            "\nBLOCK #1:\n    predecessors: none\n\n    successors: #2\n(   1): OC_BFUNCT: _f\n"
            "\nBLOCK #2:\n    predecessors: #4 #2 #1\n    successors: #4 #2\n(   1): movlw 1\n"
            "(   3): OC_BZ block #2\n"
            "\nBLOCK #4:\n    predecessors: #2\n    successors: #2\n(   1): movlw 2\n"
            "(   3): OC_BRANCH block #2\n"
            "\nBLOCK #6:\n    predecessors: none\n\n    successors: none\n\n(   9): OC_EFUNCT: _f\n");
  join();
  EXPECT_EQ(listing_of(code.head),
            "(   1): OC_BFUNCT: _f\n(   1): OC_LABEL\n(   1): OC_LABEL\n(   1): movlw 1\n"
            "(   3): OC_BZ NULL\n(   1): movlw 2\n(   3): OC_BRANCH NULL\n(   9): OC_EFUNCT: _f\n");
  // Both branches named the one label top before the cut. After joining, BZ and the BRANCH two
  // records further on each own a label, which is why the listing shows two in a row.
  EXPECT_NE(bz->data.branch.label, bz->next->next->data.branch.label);
}

TEST_F(BlocksTest, UnreachableChainAndUnreachableLoopAreDropped) {
  begin();
  ocode *exit_label = label();
  branch(OC_BRANCH, exit_label);  // placeholder target, fixed below
  code.inst(i18_MOVLW(1));        // dead
  code.inst(i18_MOVLW(2));
  ocode *loop = label();
  code.inst(i18_NOP());           // dead self loop
  branch(OC_BRANCH, loop);
  ocode *out = label();
  code.inst(i18_RETURN(0));
  end();
  // The second record after the begin marker is the placeholder branch; it now jumps over the dead
  // code to out. This must happen before the cut, which takes the edges from the labels.
  code.head->next->next->data.branch.label = out;
  // Cut, then drop the blocks nobody reaches from the begin.
  cut();
  // The dead loop is its own predecessor, so looking for blocks without predecessors would not
  // find it; what counts is being reached from the begin. The second call returns 0 because the
  // first left nothing to drop.
  EXPECT_EQ(s_unreachable_code_removal(first), 1);
  expect_twinned_edges(first);
  EXPECT_EQ(s_unreachable_code_removal(first), 0);
  join();
  EXPECT_EQ(listing_of(code.head),
            "(   1): OC_BFUNCT: _f\n(   3): OC_BRANCH NULL\n(   1): OC_LABEL\n(   1): return 0\n"
            "(   9): OC_EFUNCT: _f\n");
}

// A skip that nothing reaches takes along what it skips (fixed as that is,
// a two-word instruction too) and whatever only that reaches; an endless
// loop keeps the exit block though nothing reaches it.
TEST_F(BlocksTest, UnreachableSkipTakesWhatItSkipsAlong) {
  symbol *x = syms.variable("_x"), *y = syms.variable("_y");
  begin();
  ocode *loop = label();
  code.inst(i18_MOVLW(1));
  branch(OC_BRANCH, loop);
  code.inst(i18_opWF(INFSNZ, x, 0, 1));
  code.inst(i18_opWF(INCF, y, 0, 1));
  code.inst(i18_opWF(DECFSZ, x, 0, 1));
  code.inst2(i18_MOVFF(x, 0, y, 0), i18_MOVFF2(x, 0, y, 0));
  code.inst(i18_CPFSEQ(y, 0));
  code.inst(i18_RETURN(0));
  end();
  cut();
  EXPECT_EQ(s_unreachable_code_removal(first), 1);
  // Begin block, loop and end block are left. The three skips, the instructions they skip and the
  // RETURN have gone, although there were edges among them.
  EXPECT_EQ(nth(first, 2)->next, nullptr);
  join();
  EXPECT_EQ(listing_of(code.head), "(   1): OC_BFUNCT: _f\n(   1): OC_LABEL\n(   1): movlw 1\n"
                                   "(   3): OC_BRANCH NULL\n(   9): OC_EFUNCT: _f\n");
}

// A call through a pointer without CALLW: BRA to the RCALL, which calls the
// fixed loads before it that no edge reaches. They stay while the call is
// reached and go with it.
TEST_F(BlocksTest, CallTrampolineStaysWithItsCallAndGoesWithIt) {
  symbol *fp = syms.variable("_fp"), *pclath = syms.variable("PCLATH"), *pcl = syms.variable("PCL");
  for (bool reached : {true, false}) {
    SCOPED_TRACE(reached ? "reached" : "unreached");
    code = list_builder{};
    begin();
    ocode *out = nullptr;
    // In the unreached round this branch jumps over the whole sequence. Its label is filled in
    // once out exists, which must be before the cut.
    ocode *over = reached ? nullptr : branch(OC_BRANCH, nullptr);
    ocode *call = ocodeLabel(nullptr, 2, "t.c");
    ocode *to_call = branch(OC_BRANCH, call);
    code.inst2(i18_MOVFF(fp, 1, pclath, 0), i18_MOVFF2(fp, 1, pclath, 0));
    code.inst(i18_opWF(MOVF, fp, 0, 0));
    code.inst(i18_MOVWF(pcl, 0));
    code.add(call);
    // The offset counts words from the one after the RCALL. Going back 5 passes the RCALL itself,
    // MOVWF, MOVF and the two words of MOVFF, so the call lands on the MOVFF. Dropping or adding a
    // word in between would move the target.
    code.inst(i18_RCALLliteral(-5));
    // Runs before out and the RETURN are appended, so the fixed records are those from the BRA to
    // the RCALL. The branch over them stands earlier and stays free.
    for (ocode *r = to_call; r; r = r->next)
      r->is_immutable = r->type != OC_LABEL;
    out = label();
    code.inst(i18_RETURN(0));
    end();
    if (over)
      over->data.branch.label = out;
    cut();
    EXPECT_EQ(s_unreachable_code_removal(first), reached ? 0 : 1);
    join();
    if (reached) {
      EXPECT_EQ(listing_of(code.head), "(   1): OC_BFUNCT: _f\n(   3): OC_BRANCH NULL\n(   1): movff _fp + 1\n"
                                       "(   1): word2 PCLATH\n(   1): movf _fp, 0, 1\n(   1): movwf PCL, 1\n"
                                       "(   1): OC_LABEL\n(   1): rcall -5\n(   1): return 0\n"
                                       "(   9): OC_EFUNCT: _f\n");
    } else {
      EXPECT_EQ(listing_of(code.head), "(   1): OC_BFUNCT: _f\n(   3): OC_BRANCH NULL\n(   1): OC_LABEL\n"
                                       "(   1): return 0\n(   9): OC_EFUNCT: _f\n");
    }
    // Each round ends with its blocks and records freed and both heads reset, so the next round
    // starts empty and the destructor has nothing left to free twice.
    opt_free_blocks(first);
    first = nullptr;
    free_list(code.head);
    code = list_builder{};
  }
}

// The fixed flag a skip gives lasts until the next cut: once the skip has
// gone, the record is free; a record code generation fixed stays fixed.
TEST_F(BlocksTest, SkipFlagIsRenewedByEveryCut) {
  symbol *x = syms.variable("_x"), *y = syms.variable("_y");
  begin();
  ocode *fixed = code.inst(i18_MOVLW(1));
  fixed->is_immutable = 1;
  ocode *skip = code.inst(i18_BTFSC(x, 0, 3));
  ocode *skipped = code.inst(i18_MOVWF(y, 0));
  code.inst(i18_RETURN(0));
  end();
  cut();
  EXPECT_TRUE(skipped->is_immutable);
  join();
  // The blocks point at the skip record, so they go before it is unlinked and freed by hand. From
  // here until the next cut, first must not be used.
  opt_free_blocks(first);
  skip->prev->next = skip->next;
  skip->next->prev = skip->prev;
  ocodeFree(skip);
  joined = false;
  cut();
  EXPECT_FALSE(skipped->is_immutable);
  EXPECT_TRUE(fixed->is_immutable);
}

TEST_F(BlocksTest, RemovingLastRecordDropsBlock) {
  begin();
  ocode *l = label();
  ocode *bz = branch(OC_BZ, l);
  code.inst(i18_MOVLW(1));
  ocode *target_label = label();
  ocode *gone = code.inst(i18_MOVLW(2));
  ocode *tail = label();
  ocode *tail_ret = code.inst(i18_RETURN(0));
  end();
  bz->data.branch.label = target_label;
  // The RETURN must start its own block: send a branch to it.
  ocode *bra = ocodeBLabel(OC_BRANCH, tail, 3, "t.c");
  opt_insert_after(gone, bra);
  cut();
  basic_block *target = bz->data.branch.block;
  ASSERT_EQ(target->bblock, gone);
  ASSERT_EQ(target->eblock, bra);
  // Taking the BRA first leaves the MOVLW as the block's sole record; taking that one empties the
  // block. The target pointer is not used after this, and the checks start from b1 instead.
  remove_instruction_from_block(target, bra);
  remove_instruction_from_block(target, gone);
  basic_block *b1 = nth(first, 1);
  // The emptied block stood two places after b1, where its successor, the block of the RETURN, now
  // stands. The BZ has to follow it there, along with the edges in both directions.
  EXPECT_EQ(bz->data.branch.block, b1->next->next);
  EXPECT_EQ(bz->data.branch.block->bblock, tail_ret);
  EXPECT_TRUE(s_is_adjacency(b1->succ, bz->data.branch.block));
  EXPECT_TRUE(s_is_adjacency(bz->data.branch.block->pred, b1));
  expect_twinned_edges(first);
}

// A skip instruction ends its block; what it skips is a block of its own
// with the fixed flag, and the skip's block reaches both it and the block
// after it.
TEST_F(BlocksTest, SkipEndsBlockAndReachesBothWaysOn) {
  symbol *x = syms.variable("_x"), *y = syms.variable("_y");
  begin();
  code.inst(i18_MOVLW(1));
  ocode *skip = code.inst(i18_BTFSC(x, 0, 3));
  ocode *skipped = code.inst(i18_MOVWF(y, 0));
  ocode *after = code.inst(i18_MOVLW(2));
  code.inst(i18_RETURN(0));
  end();
  // The source has no labels or branches, so cutting and joining must give back exactly this
  // listing.
  std::string before = listing_of(code.head);
  cut();
  basic_block *b = nth(first, 1);
  ASSERT_EQ(b->eblock, skip);
  ASSERT_EQ(b->next->bblock, skipped);
  ASSERT_EQ(b->next->eblock, skipped);
  ASSERT_EQ(b->next->next->bblock, after);
  EXPECT_TRUE(s_is_adjacency(b->succ, b->next));
  EXPECT_TRUE(s_is_adjacency(b->succ, b->next->next));
  EXPECT_TRUE(s_is_adjacency(b->next->next->pred, b));
  EXPECT_TRUE(skipped->is_immutable);
  EXPECT_FALSE(skip->is_immutable);
  EXPECT_FALSE(after->is_immutable);
  // A pass that finds the skipped store dead cannot take it away.
  remove_instruction_from_block(b->next, skipped);
  EXPECT_EQ(b->next->bblock, skipped);
  join();
  EXPECT_EQ(listing_of(code.head), before);
}

TEST_F(BlocksTest, SkipOverTwoWordInstructionAndOverABranch) {
  symbol *x = syms.variable("_x"), *y = syms.variable("_y");
  begin();
  ocode *skip1 = code.inst(i18_opWF(DECFSZ, x, 0, 1));
  code.inst2(i18_MOVFF(x, 0, y, 0), i18_MOVFF2(x, 0, y, 0));
  ocode *skip2 = code.inst(i18_CPFSEQ(y, 0));
  ocode *out = label();
  ocode *bra = branch(OC_BRANCH, out);
  code.inst(i18_RETURN(0));
  end();
  // The BRA goes to the RETURN.
  out->prev->next = out->next;
  out->next->prev = out->prev;
  // The list is now DECFSZ, MOVFF with its second word, CPFSEQ, BRA, label, RETURN. The label was
  // placed early just so that the BRA could name it.
  opt_insert_after(bra, out);
  cut();
  basic_block *b1 = nth(first, 1);
  ASSERT_EQ(b1->eblock, skip1);
  basic_block *movff = b1->next;
  EXPECT_EQ(movff->bblock->data.inst.ins->opcode, MOVFF);
  EXPECT_EQ(movff->eblock->data.inst.ins->opcode, WORD2);
  EXPECT_TRUE(movff->bblock->is_immutable && movff->eblock->is_immutable);
  ASSERT_EQ(movff->next->eblock, skip2);
  // The first skip passes both words of the MOVFF at once and lands on the CPFSEQ, which is itself
  // the next skip.
  EXPECT_TRUE(s_is_adjacency(b1->succ, movff->next));
  basic_block *skipped_bra = movff->next->next;
  ASSERT_EQ(skipped_bra->bblock, bra);
  EXPECT_TRUE(bra->is_immutable);
  EXPECT_TRUE(s_is_adjacency(movff->next->succ, skipped_bra));
  EXPECT_TRUE(s_is_adjacency(movff->next->succ, skipped_bra->next));
  join();
  // Being fixed does not keep a branch from getting its label back, and nothing may come between
  // the skip and the BRA it skips.
  EXPECT_EQ(bra->data.branch.type, LABEL_BRANCH);
  EXPECT_EQ(skip2->next, bra);
}

}  // namespace
