// Whether Z and N are dead after a MOVFF x,WREG, so that turning it into
// MOVF x,W (which writes them) changes nothing a later instruction sees.
#include <functional>
#include <string>
#include <vector>

#include "device/teshinst.h"
#include "fixture.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-flags.h"

namespace {

// One function: BFUNCT; MOVFF _x,WREG; what a case adds; EFUNCT.
struct flags_code {
  // Declared first because the initialisers of fn, x and y below take their symbols from it; it is
  // also destroyed after the destructor's body, so symbols outlive the records that name them.
  opt_symbols syms;
  list_builder code;
  symbol *fn = syms.function("_f");
  symbol *x = syms.variable("_x", NEAR_RANGE);
  symbol *y = syms.variable("_y", NEAR_RANGE);
  // Read by the member initialisers, which run before the constructor's body replaces the three
  // globals.
  symbol *saved_wreg = WREGsym, *saved_status = STATUSsym, *saved_postinc0 = POSTINC0sym;
  ocode *movff = nullptr;
  // Stays null in the table cases; only the block walk test sets it, and the destructor then frees
  // the blocks.
  basic_block *first = nullptr;
  int counter = 1;

  // Cases that name STATUSsym or POSTINC0sym get these symbols, since their code is built after
  // this runs. The globals then point into syms, so they are valid only until the destructor puts
  // the old ones back.
  flags_code() {
    WREGsym = syms.variable("WREG", NEAR_RANGE);
    STATUSsym = syms.variable("STATUS", NEAR_RANGE);
    POSTINC0sym = syms.variable("POSTINC0", NEAR_RANGE);
  }
  ~flags_code() {
    opt_free_blocks(first);
    free_list(code.head);
    WREGsym = saved_wreg;
    STATUSsym = saved_status;
    POSTINC0sym = saved_postinc0;
  }
  // BFUNCT; MOVFF _x,WREG; then the case's records.
  void begin() {
    code.add(ocodeBFunct(fn, 1, "t.c"));
    // Keeps the first word; movff->next is therefore the second word of the same instruction.
    movff = code.inst(i18_MOVFF(x, 0, WREGsym, 0));
    code.inst(i18_MOVFF2(x, 0, WREGsym, 0));
  }
  void end() { code.add(ocodeEFunct(fn, 9, "t.c")); }
  ocode *label(const char *name) { return code.add(ocodeLabel(syms.label(name), 2, "t.c")); }
  // The branch holds the label's record, not a position, so the label may still be moved after the
  // branch is made.
  ocode *branch(int kind, ocode *target) { return code.add(ocodeBLabel(kind, target, 3, "t.c")); }
  void add(ins *i) { code.inst(i); }
  // With d = 0 the result goes to W, with d = 1 back to the register; Z and N are affected alike.
  void addw(int op, symbol *s, int d = 0) { add(i18_opWF(op, s, 0, d)); }
  void ret() { add(i18_RETURN(0)); }
  // Places the label at the end of the list (the code after it follows).
  void move_label_to_end(ocode *l) {
    // The label needs a neighbour on both sides, so at least one record must have been added after
    // it. The tail has to follow the move, or the next add would link its record over the label.
    l->prev->next = l->next;
    l->next->prev = l->prev;
    opt_insert_after(code.tail, l);
    code.tail = l;
  }
};

struct flags_case {
  const char *name;
  // 1 when every path overwrites Z and N before anything can read them, otherwise 0.
  int dead;
  std::function<void(flags_code &)> rest;  // what follows the MOVFF
};

// Each case ends the function; a return ends the walk with 0.
const std::vector<flags_case> &cases()
{
  static const std::vector<flags_case> table = {
      {"AndwfWritesBoth", 1, [](flags_code &t) { t.addw(ANDWF, t.y); t.ret(); }},
      {"MovwfThenIorlw", 1, [](flags_code &t) { t.add(i18_MOVWF(t.y, 0)); t.add(i18_IORLW(1)); t.ret(); }},
      {"BzReadsZ", 0, [](flags_code &t) { ocode *l = t.label("L"); t.branch(OC_BZ, l); t.ret(); }},
      {"BnReadsN", 0, [](flags_code &t) { ocode *l = t.label("L"); t.branch(OC_BN, l); t.ret(); }},
      {"BzInstructionReadsZ", 0, [](flags_code &t) { t.add(i18_BZ(1)); t.addw(MOVF, t.y); t.ret(); }},
      {"ClrfLeavesNLive", 0, [](flags_code &t) { t.add(i18_CLRF(t.y, 0)); t.ret(); }},
      {"ClrfThenN", 0,
       [](flags_code &t) { t.add(i18_CLRF(t.y, 0)); ocode *l = t.label("L"); t.branch(OC_BNN, l); t.ret(); }},
      {"ClrfThenMovf", 1, [](flags_code &t) { t.add(i18_CLRF(t.y, 0)); t.addw(MOVF, t.y); t.ret(); }},
      {"ReturnEnds", 0, [](flags_code &t) { t.ret(); }},
      {"FunctionEndEnds", 0, [](flags_code &) {}},
      {"CallEnds", 0,
       [](flags_code &t) {
         // The MOVF after the call would give 1 if the walk went past the call.
         symbol *g = t.syms.function("_g");
         t.add(i18_CALL(g, 0, 0));
         t.add(i18_CALL2(g, 0));
         t.addw(MOVF, t.y);
       }},
      {"StatusReadByBtfsc", 0,
       [](flags_code &t) { t.add(i18_BTFSC(STATUSsym, 0, 2)); t.add(i18_NOP()); t.addw(MOVF, t.y); }},
      {"StatusCopiedByMovff", 0,
       [](flags_code &t) {
         // Copying STATUS reads Z and N with it, so the later MOVF comes too late.
         t.add(i18_MOVFF(STATUSsym, 0, t.y, 0));
         t.add(i18_MOVFF2(STATUSsym, 0, t.y, 0));
         t.addw(MOVF, t.y);
       }},
      {"IndirectThroughFsr0MayBeStatus", 0, [](flags_code &t) { t.addw(MOVF, POSTINC0sym); t.ret(); }},
      {"CarryOnlyReadersPass", 1,
       [](flags_code &t) { t.addw(RLCF, t.y, 1); t.addw(ADDWFC, t.y); t.ret(); }},
      {"LabelFallThrough", 1, [](flags_code &t) { t.label("L"); t.addw(XORWF, t.y); t.ret(); }},
      {"SkippedWriterDoesNotCount", 0,
       [](flags_code &t) { t.add(i18_BTFSC(t.y, 0, 0)); t.addw(MOVF, t.y); t.ret(); }},
      {"WriterAfterSkippedInstruction", 1,
       [](flags_code &t) { t.add(i18_BTFSC(t.y, 0, 0)); t.add(i18_MOVWF(t.y, 0)); t.addw(MOVF, t.y); t.ret(); }},
      {"SkippedTwoWordInstruction", 1,
       [](flags_code &t) {
         // The skip passes over both words of the MOVFF, which writes no flags itself, so DECF is
         // reached either way.
         t.add(i18_BTFSS(t.y, 0, 0));
         t.add(i18_MOVFF(t.x, 0, t.y, 0));
         t.add(i18_MOVFF2(t.x, 0, t.y, 0));
         t.addw(DECF, t.y, 1);
         t.ret();
       }},
      {"BranchToWriter", 1,
       [](flags_code &t) {
         // The list becomes BRANCH L, RETURN, L, ADDLW, RETURN: going on in list order would meet
         // the RETURN and give 0, following the branch gives 1.
         ocode *l = t.label("L");
         t.branch(OC_BRANCH, l);
         t.ret();
         t.move_label_to_end(l);
         t.add(i18_ADDLW(1));
         t.ret();
       }},
      {"CarryBranchAfterWriter", 1,
       [](flags_code &t) {
         ocode *l = t.label("L");
         t.addw(SUBWF, t.y);  // Z and N written before the branch
         t.branch(OC_BC, l);
         t.ret();
       }},
      {"CarryBranchTargetReads", 0,
       [](flags_code &t) {
         // The fall-through path overwrites the flags with MOVF, but the target's BZ reads Z, and
         // one such path is enough for 0.
         ocode *l = t.label("L");
         t.branch(OC_BC, l);
         t.addw(MOVF, t.y);
         t.ret();
         t.move_label_to_end(l);
         t.branch(OC_BZ, l);
         t.ret();
       }},
      {"LoopWithoutWriterGivesUp", 0,
       [](flags_code &t) {
         // The loop holds neither a reader nor a writer, so the walk has to notice that it is
         // going round and settle for 0.
         ocode *l = t.label("L");
         t.add(i18_NOP());
         t.branch(OC_BRANCH, l);
       }},
  };
  return table;
}

TEST(Flags, TableOfFollowingCode) {
  for (const flags_case &c : cases()) {
    flags_code t;
    t.begin();
    c.rest(t);
    t.end();
    // The listing is made only when the check fails, as the streamed text is not evaluated
    // otherwise.
    EXPECT_EQ(opt_zn_flags_dead_after(t.movff->next), c.dead) << c.name << "\n" << listing_of(t.code.head);
    EXPECT_EQ(opt_zn_flags_dead_after(t.movff), c.dead) << c.name << " (from the first word)";
  }
}

// The walk from a block's record goes on into every successor.
TEST(Flags, BlockWalkFollowsEverySuccessor) {
  struct block_case {
    const char *name;
    int dead;
    // MOVF and ANDWF write both flags, SWAPF writes none.
    int fall_through_op, target_op;  // opcode of W op on _y at each successor
  };
  const block_case table[] = {
      {"BothSuccessorsWrite", 1, MOVF, ANDWF},
      {"FallThroughDoesNotWrite", 0, SWAPF, MOVF},
      {"TargetDoesNotWrite", 0, MOVF, SWAPF},
  };
  for (const block_case &c : table) {
    flags_code t;
    t.begin();
    ocode *l = t.label("L");
    // BC tests only the carry, so the answer rests on the two successors. In the second row the
    // fall-through is SWAPF, RETURN, which leaves the flags live although the target's MOVF writes
    // them.
    t.branch(OC_BC, l);
    t.addw(c.fall_through_op, t.y);
    t.ret();
    t.move_label_to_end(l);  // L: the target after the return
    t.addw(c.target_op, t.y);
    t.ret();
    t.end();
    // Stored in the fixture so that the blocks are freed even if the ASSERT below leaves the test
    // early.
    t.first = s_calculate_basic_blocks(t.code.head, &t.counter);
    basic_block *with_movff = nullptr;
    // Looks for the block that starts with the MOVFF, which relies on BFUNCT standing in a block
    // of its own.
    for (basic_block *b = t.first; b; b = b->next)
      if (b->bblock == t.movff)
        with_movff = b;
    ASSERT_NE(with_movff, nullptr) << c.name;
    EXPECT_EQ(opt_zn_flags_dead_after_in_block(with_movff, t.movff->next), c.dead) << c.name;
    // The plain list walk stops at the block's end.
    EXPECT_EQ(opt_zn_flags_dead_after(t.movff->next), 0) << c.name;
    s_convert_block_branches(t.first);
  }
}

}  // namespace
