// Straightening, loop rotation and tail merging: each case is a small function written in
// assembly text, cut into blocks, run through one pass and shown block by
// block with its edges; the block graph is checked for consistency after
// every pass.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "device/teshinst.h"
#include "fixture.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-rotate.h"
#include "optimise/opt18-straighten.h"

namespace {

// Strips blanks and no other white space. A text of blanks alone gives an empty string, which
// add_item() takes as nothing to add.
std::string trim(const std::string &text) {
  size_t from = text.find_first_not_of(' ');
  size_t to = text.find_last_not_of(' ');
  return from == std::string::npos ? std::string() : text.substr(from, to - from + 1);
}

// One function built from assembly text: items separated by ';', each an
// optional "LABEL:" and an instruction; a trailing '!' sets the record's
// fixed flag. Skip instructions go in after the cut (the block builder
// takes every skip for a branch): until then a NOP holds their place.
struct function_text {
  // The constructor does the work: it parses the items into code, cuts that list into blocks, puts
  // the skips in and numbers the blocks. A test hands first and counter to a pass, and the
  // destructor turns the blocks back into one list so that every record can be freed.
  opt_symbols syms;
  list_builder code;
  // Variables are stored under their plain name and labels under "label " and the name, so a
  // variable and a label of the same name stay two symbols.
  std::map<std::string, symbol *> names;
  // The records holding a NOP for now, each with the skip it is to get. Until the exchange the
  // skip belongs to this list and to no record.
  std::vector<std::pair<ocode *, ins *>> skips;
  basic_block *first = nullptr;
  // The id for the next block. A pass takes the ids of new blocks from here and moves the counter
  // on.
  int counter = 0;

  symbol *variable(const std::string &name) {
    // A reference into the map: the first use of a name creates a null entry that is filled in
    // below, and later uses get the same symbol back.
    symbol *&sym = names[name];
    if (sym == nullptr)
      sym = syms.variable(name.c_str());
    return sym;
  }
  symbol *label(const std::string &name) {
    symbol *&sym = names["label " + name];
    if (sym == nullptr)
      sym = syms.label(name.c_str());
    return sym;
  }

  void add_instruction(const std::string &mnemonic, const std::vector<std::string> &args, bool fixed) {
    // A missing operand reads as an empty string; where a number is expected std::stoi then
    // throws.
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
    // The record a trailing '!' will mark. It stays null after an unknown mnemonic, so the flag is
    // not set on anything then.
    ocode *last = nullptr;
    if (mnemonic == "movlw" && arg(0).rfind("low ", 0) == 0)
      last = code.inst(i18_LADDRL(variable(arg(0).substr(4)), 0));
    else if (mnemonic == "movlw" && arg(0).rfind("high ", 0) == 0)
      last = code.inst(i18_LADDRH(variable(arg(0).substr(5)), 0));
    else if (mnemonic == "movlw")
      last = code.inst(i18_MOVLW(std::stoi(arg(0))));
    else if (mnemonic == "movwf")
      last = code.inst(i18_MOVWF(variable(arg(0)), 0));
    else if (mnemonic == "clrf")
      last = code.inst(i18_CLRF(variable(arg(0)), 0));
    else if (mnemonic == "incf")
      last = code.inst(i18_opWF(INCF, variable(arg(0)), 0, 1));
    else if (mnemonic == "movff") {  // both words
      // A MOVFF makes two records and last ends up as the second, so a '!' fixes the second word
      // and not the first.
      symbol *src = variable(arg(0)), *dst = variable(arg(1));
      code.inst(i18_MOVFF(src, 0, dst, 0));
      last = code.inst(i18_MOVFF2(src, 0, dst, 0));
    } else if (mnemonic == "btfsc" || mnemonic == "btfss") {
      symbol *sym = variable(arg(0));
      int bit = std::stoi(arg(1));
      // The record outlives the exchange of its instruction, so a '!' set on it now still holds
      // for the skip.
      last = code.inst(i18_NOP());
      skips.emplace_back(last, mnemonic == "btfsc" ? i18_BTFSC(sym, 0, bit) : i18_BTFSS(sym, 0, bit));
    } else if (mnemonic == "return")
      last = code.inst(i18_RETURN(0));
    else if (mnemonic == "bra")
      last = code.add(ocodeBranchSymbol(label(arg(0)), 1, "t.c"));
    else if (mnemonic == "bz")
      last = code.add(ocodeBZSymbol(label(arg(0)), 1, "t.c"));
    else
      ADD_FAILURE() << "unknown mnemonic " << mnemonic;
    if (last && fixed)
      last->is_immutable = 1;
  }

  void add_item(std::string item) {
    item = trim(item);
    // For "L: movwf y!" the label L is added first, the rest becomes "movwf y!", the mark is cut
    // off, and add_instruction() gets "movwf" with the operand "y" and fixed set.
    size_t colon = item.find(':');
    if (colon != std::string::npos) {
      code.add(ocodeLabel(label(trim(item.substr(0, colon))), 1, "t.c"));
      item = trim(item.substr(colon + 1));
    }
    // Nothing is left when a label stands alone or when the item was blank. The test must come
    // before the look at the last character, which needs a non-empty string.
    if (item.empty())
      return;
    bool fixed = item.back() == '!';
    if (fixed)
      item = trim(item.substr(0, item.size() - 1));
    size_t space = item.find(' ');
    std::string mnemonic = item.substr(0, space);
    std::vector<std::string> args;
    if (space != std::string::npos) {
      std::stringstream rest(item.substr(space + 1));
      // Operands are split at commas alone, so "low a" stays one operand with its blank, which the
      // prefix tests in add_instruction() rely on.
      for (std::string a; std::getline(rest, a, ',');)
        args.push_back(trim(a));
    }
    add_instruction(mnemonic, args, fixed);
  }

  // Cuts the function into blocks numbered 1, 2, ... in layout order.
  explicit function_text(const std::string &text) {
    symbol *fn = syms.function("_f");
    code.add(ocodeBFunct(fn, 1, "t.c"));
    std::stringstream items(text);
    for (std::string item; std::getline(items, item, ';');)
      add_item(item);
    code.add(ocodeEFunct(fn, 1, "t.c"));
    // In the tables the begin record forms a block of its own, #1, and the end record is the last
    // block, which returns lead to.
    first = s_calculate_basic_blocks(code.head, &counter);
    for (auto &[record, skip] : skips) {
      // Only the instruction is exchanged. The NOP is freed, while the record with its links, its
      // place in the block and its fixed flag stays.
      free(record->data.inst.ins);
      record->data.inst.ins = skip;
    }
    // Numbering again in layout order lets the tables name blocks by their place. The counter ends
    // one past the last id: after six blocks it is 7, so the first block a pass makes is #7.
    counter = 1;
    for (basic_block *b = first; b; b = b->next)
      b->id = counter++;
  }
  bool joined = false;  // the test joined the blocks itself
  ~function_text() {
    // While the blocks are lists of their own, code.head leads only to the records of the first
    // one. They are joined here unless the test has done it, since a second join must not happen.
    if (!joined) {
      // The join also takes skips for branches: they leave as NOPs.
      for (basic_block *b = first; b; b = b->next)
        for (ocode *r = b->bblock; r; r = r->next)
          if (is_skip_conditional(r)) {
            // The code is about to be freed, so it no longer matters that a NOP means something
            // else than the skip it replaces.
            free(r->data.inst.ins);
            r->data.inst.ins = i18_NOP();
          }
      s_convert_block_branches(first);
    }
    // By now the records hang together as one list, so the block structures can go first and the
    // records follow from the function begin on.
    opt_free_blocks(first);
    free_list(code.head);
  }
};

std::string record_text(const ocode *r) {
  // printOcode() writes to stdout, so its output is captured. gtest allows one stdout capture at a
  // time, so this must not be called while another is active.
  testing::internal::CaptureStdout();
  printOcode(r, 0);
  std::string text = testing::internal::GetCapturedStdout();
  // Cuts off the line number: "(   1): movlw 1" gives "movlw 1".
  return trim(text.substr(text.find(')') + 2));
}

// The blocks' numbers, ascending: "2,5", or "-" for none.
std::string ids(const blockset *set) {
  std::vector<int> numbers;
  for (; set; set = set->next)
    numbers.push_back(set->node->id);
  if (numbers.empty())
    return "-";
  // The order within a set depends on how its edges were added. Sorted ids keep the expected texts
  // free of that: a set holding 5 and then 2 still prints as "2,5".
  std::sort(numbers.begin(), numbers.end());
  std::string out;
  for (int n : numbers)
    out += (out.empty() ? "" : ",") + std::to_string(n);
  return out;
}

// One line per block in layout order: "#id <preds >succs: records"; the
// function-begin block, always "#1 <- >2", is left out.
std::string blocks_text(const basic_block *first) {
  // The block left out of the text is still checked: it must have number 1 and no predecessor.
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(first->pred, nullptr);
  std::string out;
  for (const basic_block *b = first->next; b; b = b->next) {
    // "#3 <2,4 >4,5: movwf y, 1; OC_BZ block #5" reads: block 3 is entered from 2 and 4, leaves to
    // 4 and 5 and holds these two records.
    out += "#" + std::to_string(b->id) + " <" + ids(b->pred) + " >" + ids(b->succ) + ":";
    for (const ocode *r = b->bblock; r; r = r->next)
      out += (r == b->bblock ? " " : "; ") + record_text(r);
    out += "\n";
  }
  return out;
}

// The successors the block's last record gives it.
std::vector<const basic_block *> expected_successors(const basic_block *b, const basic_block *exit) {
  // Only the last record counts. A skip in front of it adds no edge: for "btfsc x, 1; bra L" the
  // tables expect L as the one successor.
  const ocode *e = b->eblock;
  // Tested first, because the exit block has no next block and the fall-through cases below use
  // b->next.
  if (b == exit)
    return {};
  if (is_unconditional_branch(e))
    return {e->data.branch.block};
  if (is_conditional_branch(e)) {
    // The target and the fall-through are the same block here, and the set must hold it once, so
    // one successor is expected and not two.
    if (e->data.branch.block == b->next)
      return {b->next};
    return {e->data.branch.block, b->next};
  }
  // A return leads to the exit block wherever it stands, not to the block behind it.
  if (is_return(e))
    return {exit};
  return {b->next};
}

bool member(const blockset *set, const basic_block *b) { return s_is_adjacency(set, b) != 0; }


// Counts entries and not distinct blocks, so an edge entered twice shows up as a size that is too
// large.
size_t set_size(const blockset *set) {
  size_t n = 0;
  for (; set; set = set->next)
    ++n;
  return n;
}

// Every block a list of its own, links both ways, and edges exactly those
// that the blocks' last records give, each seen from both ends.
void check_graph(const basic_block *first) {
  // The last block in the layout is taken as the exit, so a pass must not put a block behind it.
  const basic_block *exit = first;
  while (exit->next)
    exit = exit->next;
  size_t succ_edges = 0, pred_edges = 0;
  for (const basic_block *b = first; b; b = b->next) {
    SCOPED_TRACE("block #" + std::to_string(b->id));
    // Fatal, because the checks that follow read through both pointers.
    ASSERT_TRUE(b->bblock && b->eblock);
    EXPECT_EQ(b->bblock->prev, nullptr);
    EXPECT_EQ(b->eblock->next, nullptr);
    const ocode *r = b->bblock;
    // Stops at the block's last record or at the end of the list, whichever comes first. If the
    // list ends without reaching eblock, the comparison after the loop fails.
    while (r->next && r != b->eblock) {
      EXPECT_EQ(r->next->prev, r);
      r = r->next;
    }
    EXPECT_EQ(r, b->eblock);
    if (b->next) {
      EXPECT_EQ(b->next->prev, b);
    }
    std::vector<const basic_block *> succ = expected_successors(b, exit);
    // The right size together with the membership of each expected block means the set holds
    // exactly these edges.
    EXPECT_EQ(set_size(b->succ), succ.size());
    for (const basic_block *s : succ) {
      EXPECT_TRUE(member(b->succ, s)) << "successor #" << s->id;
      EXPECT_TRUE(member(s->pred, b)) << "predecessor of #" << s->id;
    }
    succ_edges += set_size(b->succ);
    pred_edges += set_size(b->pred);
  }
  // The loop has found each successor edge again in the target's predecessors. Equal totals then
  // leave no room for a predecessor entry without a successor entry to match.
  EXPECT_EQ(succ_edges, pred_edges);
  expect_twinned_edges(first);
}

// A function's blocks before and after one call of a pass.
struct pass_case {
  const char *name;
  const char *code;
  const char *before;  // the blocks as cut
  // What the single call must return. The rows with 0 leave the listing after it null, so they
  // also check that no record, edge or number changed.
  int result;
  const char *after;  // unchanged when null
  int new_blocks;     // blocks the call made, numbered on from the counter
};

// gtest prints a parameter with this operator; without it a failing case would show up as a dump
// of bytes.
std::ostream &operator<<(std::ostream &os, const pass_case &c) { return os << c.name; }

std::string case_name(const testing::TestParamInfo<pass_case> &info) { return info.param.name; }

void run_case(const pass_case &c, int (*pass)(basic_block *, int *)) {
  function_text f(c.code);
  // Fatal, since after a cut other than the one in the table the result would say nothing about
  // the pass.
  ASSERT_EQ(blocks_text(f.first), c.before);
  check_graph(f.first);
  // Kept so that the ids taken by the call can be counted at the end.
  int counter = f.counter;
  EXPECT_EQ(pass(f.first, &f.counter), c.result);
  // A null listing stands for the one before the pass, so a row where nothing may happen need not
  // repeat its text.
  EXPECT_EQ(blocks_text(f.first), c.after ? c.after : c.before);
  // A listing can be right while the links behind it are not, for example a prev pointer that
  // still leads to a removed block, so the graph is checked again.
  check_graph(f.first);
  EXPECT_EQ(f.counter, counter + c.new_blocks);
}

// ---- straightening --------------------------------------------------------------

const pass_case straighten_cases[] = {
    {"TargetEndingInBranchJoinsItsOnlyPredecessor",
     "movlw 1; bra L; M: return; L: movwf y; bra M",
     "#2 <1 >4: movlw 1; OC_BRANCH block #4\n"
     "#3 <4 >5: return 0\n"
     "#4 <2 >3: movwf y, 1; OC_BRANCH block #3\n"
     "#5 <3 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3: movlw 1; movwf y, 1; OC_BRANCH block #3\n"
     "#3 <2 >5: return 0\n"
     "#5 <3 >-: OC_EFUNCT: _f\n",
     0},
    {"LoneBranchBlockTakesTheTargetsRecords",
     "bz N; bra L; M: return; L: movwf y; bra M; N: clrf z; return",
     "#2 <1 >3,6: OC_BZ block #6\n"
     "#3 <2 >5: OC_BRANCH block #5\n"
     "#4 <5 >7: return 0\n"
     "#5 <3 >4: movwf y, 1; OC_BRANCH block #4\n"
     "#6 <2 >7: clrf z, 1; return 0\n"
     "#7 <4,6 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,6: OC_BZ block #6\n"
     "#3 <2 >4: movwf y, 1; OC_BRANCH block #4\n"
     "#4 <3 >7: return 0\n"
     "#6 <2 >7: clrf z, 1; return 0\n"
     "#7 <4,6 >-: OC_EFUNCT: _f\n",
     0},
    {"ConditionalTargetLeavesItsFallThroughToANewBlock",
     "movlw 1; bra L; C: clrf x; return; L: movwf y; bz C; incf z; return",
     "#2 <1 >4: movlw 1; OC_BRANCH block #4\n"
     "#3 <4 >6: clrf x, 1; return 0\n"
     "#4 <2 >3,5: movwf y, 1; OC_BZ block #3\n"
     "#5 <4 >6: incf z, 1, 1; return 0\n"
     "#6 <3,5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,7: movlw 1; movwf y, 1; OC_BZ block #3\n"
     "#7 <2 >5: OC_BRANCH block #5\n"
     "#3 <2 >6: clrf x, 1; return 0\n"
     "#5 <7 >6: incf z, 1, 1; return 0\n"
     "#6 <3,5 >-: OC_EFUNCT: _f\n",
     1},
    {"ConditionalToItsOwnFallThrough",
     "bra L; G: return; L: movwf y; bz F; F: incf z; return",
     "#2 <1 >4: OC_BRANCH block #4\n"
     "#3 <- >6: return 0\n"
     "#4 <2 >5: movwf y, 1; OC_BZ block #5\n"
     "#5 <4 >6: incf z, 1, 1; return 0\n"
     "#6 <3,5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >5,7: movwf y, 1; OC_BZ block #5\n"
     "#7 <2 >5: OC_BRANCH block #5\n"
     "#3 <- >6: return 0\n"
     "#5 <2,7 >6: incf z, 1, 1; return 0\n"
     "#6 <3,5 >-: OC_EFUNCT: _f\n",
     1},
    {"LoneBranchBehindASkipStaysAndTheWalkGoesOn",
     "bz L2; btfsc x, 1; L2: bra L; E: return; L: movwf y; bra M; M: clrf z; bra E",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >4: btfsc x, 1, 1\n"
     "#4 <2,3 >6: OC_BRANCH block #6\n"
     "#5 <7 >8: return 0\n"
     "#6 <4 >7: movwf y, 1; OC_BRANCH block #7\n"
     "#7 <6 >5: clrf z, 1; OC_BRANCH block #5\n"
     "#8 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >4: btfsc x, 1, 1\n"
     "#4 <2,3 >6: OC_BRANCH block #6\n"
     "#5 <6 >8: return 0\n"
     "#6 <4 >5: movwf y, 1; clrf z, 1; OC_BRANCH block #5\n"
     "#8 <5 >-: OC_EFUNCT: _f\n",
     0},
    // The skip skips the branch: T's first record must not take its place.
    {"BranchRightBehindASkipStays",
     "movlw 1; btfsc x, 1; bra L; M: return; L: movwf y; bra M",
     "#2 <1 >4: movlw 1; btfsc x, 1, 1; OC_BRANCH block #4\n"
     "#3 <4 >5: return 0\n"
     "#4 <2 >3: movwf y, 1; OC_BRANCH block #3\n"
     "#5 <3 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"TargetWithSeveralPredecessorsStays",
     "bz L; bra L; L: movwf y; bra N; M: return; N: clrf z; bra M",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >4: OC_BRANCH block #4\n"
     "#4 <2,3 >6: movwf y, 1; OC_BRANCH block #6\n"
     "#5 <6 >7: return 0\n"
     "#6 <4 >5: clrf z, 1; OC_BRANCH block #5\n"
     "#7 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >4: OC_BRANCH block #4\n"
     "#4 <2,3 >5: movwf y, 1; clrf z, 1; OC_BRANCH block #5\n"
     "#5 <4 >7: return 0\n"
     "#7 <5 >-: OC_EFUNCT: _f\n",
     0},
    // #3 could take #5, but the walk stops at #2.
    {"TargetEndingInReturnStopsTheCall",
     "bra L; K: clrf z; bra N; L: movwf y; return; N: incf z; bra K",
     "#2 <1 >4: OC_BRANCH block #4\n"
     "#3 <5 >5: clrf z, 1; OC_BRANCH block #5\n"
     "#4 <2 >6: movwf y, 1; return 0\n"
     "#5 <3 >3: incf z, 1, 1; OC_BRANCH block #3\n"
     "#6 <4 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"TargetFallingThroughStopsTheCall",
     "bz N; bra L; L: movwf y; N: return; K: clrf z; bra P; P: incf z; bra K",
     "#2 <1 >3,5: OC_BZ block #5\n"
     "#3 <2 >4: OC_BRANCH block #4\n"
     "#4 <3 >5: movwf y, 1\n"
     "#5 <2,4 >8: return 0\n"
     "#6 <7 >7: clrf z, 1; OC_BRANCH block #7\n"
     "#7 <6 >6: incf z, 1, 1; OC_BRANCH block #6\n"
     "#8 <5 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    // A fixed record never moves.
    {"ImmutableTargetStays",
     "bra L; M: return; L: movwf y!; bra M",
     "#2 <1 >4: OC_BRANCH block #4\n"
     "#3 <4 >5: return 0\n"
     "#4 <2 >3: movwf y, 1; OC_BRANCH block #3\n"
     "#5 <3 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"FixedBranchStays",
     "movlw 1; bra L!; M: return; L: movwf y; bra M",
     "#2 <1 >4: movlw 1; OC_BRANCH block #4\n"
     "#3 <4 >5: return 0\n"
     "#4 <2 >3: movwf y, 1; OC_BRANCH block #3\n"
     "#5 <3 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"SelfLoopIsNotStraightenedIntoItself",
     "return; L: movwf y; bra L",
     "#2 <1 >4: return 0\n"
     "#3 <3 >3: movwf y, 1; OC_BRANCH block #3\n"
     "#4 <2 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"TwoBlockLoopBecomesOneBlock",
     "L: clrf z; bra M; R: return; M: incf z; bra L",
     "#2 <1,4 >4: clrf z, 1; OC_BRANCH block #4\n"
     "#3 <- >5: return 0\n"
     "#4 <2 >2: incf z, 1, 1; OC_BRANCH block #2\n"
     "#5 <3 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1,2 >2: clrf z, 1; incf z, 1, 1; OC_BRANCH block #2\n"
     "#3 <- >5: return 0\n"
     "#5 <3 >-: OC_EFUNCT: _f\n",
     0},
    {"ConditionalBackToThePredecessorStopsTheCall",
     "L: clrf z; bra M; R: return; M: incf z; bz L; return",
     "#2 <1,4 >4: clrf z, 1; OC_BRANCH block #4\n"
     "#3 <- >6: return 0\n"
     "#4 <2 >2,5: incf z, 1, 1; OC_BZ block #2\n"
     "#5 <4 >6: return 0\n"
     "#6 <3,5 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
};

// In the first row #2 ends in a branch to #4, and #4 has no other predecessor, so its records
// replace the branch and #4 goes. Now #2 ends in a branch to #3, which also has one predecessor
// but ends in a return, so it stays where it is.
struct StraightenCase : testing::TestWithParam<pass_case> {};
// A block that is moved with a conditional branch at its end loses the neighbour it fell into. In
// ConditionalTargetLeavesItsFallThroughToANewBlock #4 goes into #2, and the new #7, a lone branch
// to #5, is put right behind #2 to keep that way open.
TEST_P(StraightenCase, OneCall) { run_case(GetParam(), s_straighten); }
INSTANTIATE_TEST_SUITE_P(Straighten, StraightenCase, testing::ValuesIn(straighten_cases), case_name);

// ---- loop rotation --------------------------------------------------------------

// A loop whose test comes first: the test moves behind the body with its
// branch inverted, the body falls into it, and the way in branches to it.
const pass_case rotation_cases[] = {
    {"EntryFallingIntoTheTestBranchesToItBehindTheBody",
     "clrf i; H: movwf y; bz X; incf i; bra H; X: return",
     "#2 <1 >3: clrf i, 1\n"
     "#3 <2,4 >4,5: movwf y, 1; OC_BZ block #5\n"
     "#4 <3 >3: incf i, 1, 1; OC_BRANCH block #3\n"
     "#5 <3 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >7: clrf i, 1\n"
     "#7 <2 >3: OC_BRANCH block #3\n"
     "#4 <3 >3: incf i, 1, 1\n"
     "#3 <4,7 >4,5: movwf y, 1; OC_BNZ block #4\n"
     "#5 <3 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1},
    {"EntryBranchingToTheTestNeedsNoNewBranch",
     "bz H; return; H: movwf y; bz X; incf i; bra H; X: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: return 0\n"
     "#4 <2,5 >5,6: movwf y, 1; OC_BZ block #6\n"
     "#5 <4 >4: incf i, 1, 1; OC_BRANCH block #4\n"
     "#6 <4 >7: return 0\n"
     "#7 <3,6 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: return 0\n"
     "#5 <4 >4: incf i, 1, 1\n"
     "#4 <2,5 >5,6: movwf y, 1; OC_BNZ block #5\n"
     "#6 <4 >7: return 0\n"
     "#7 <3,6 >-: OC_EFUNCT: _f\n",
     0},
    {"LoneBranchBackLeavesTheTestBranchingToItself",
     "clrf i; H: movwf y; bz X; bra H; X: return",
     "#2 <1 >3: clrf i, 1\n"
     "#3 <2,4 >4,5: movwf y, 1; OC_BZ block #5\n"
     "#4 <3 >3: OC_BRANCH block #3\n"
     "#5 <3 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >7: clrf i, 1\n"
     "#7 <2 >3: OC_BRANCH block #3\n"
     "#3 <3,7 >3,5: movwf y, 1; OC_BNZ block #3\n"
     "#5 <3 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1},
    // The carry's branch back would still be taken and pass the test's new
    // place.
    {"AnotherWayBackFromTheBodyStays",
     "clrf i; H: movwf y; bz X; incf i; bz H; clrf z; bra H; X: return",
     "#2 <1 >3: clrf i, 1\n"
     "#3 <2,4,5 >4,6: movwf y, 1; OC_BZ block #6\n"
     "#4 <3 >3,5: incf i, 1, 1; OC_BZ block #3\n"
     "#5 <4 >3: clrf z, 1; OC_BRANCH block #3\n"
     "#6 <3 >7: return 0\n"
     "#7 <6 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"FixedTestStays",
     "clrf i; H: movwf y; bz X!; incf i; bra H; X: return",
     "#2 <1 >3: clrf i, 1\n"
     "#3 <2,4 >4,5: movwf y, 1; OC_BZ block #5\n"
     "#4 <3 >3: incf i, 1, 1; OC_BRANCH block #3\n"
     "#5 <3 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"FixedBranchBackStays",
     "clrf i; H: movwf y; bz X; incf i; bra H!; X: return",
     "#2 <1 >3: clrf i, 1\n"
     "#3 <2,4 >4,5: movwf y, 1; OC_BZ block #5\n"
     "#4 <3 >3: incf i, 1, 1; OC_BRANCH block #3\n"
     "#5 <3 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    // The test's fall-through out of the loop would need a branch of its own.
    {"ExitElsewhereThanBehindTheBranchBackStays",
     "clrf i; H: movwf y; bz X; incf i; bra H; clrf z; X: return",
     "#2 <1 >3: clrf i, 1\n"
     "#3 <2,4 >4,6: movwf y, 1; OC_BZ block #6\n"
     "#4 <3 >3: incf i, 1, 1; OC_BRANCH block #3\n"
     "#5 <- >6: clrf z, 1\n"
     "#6 <3,5 >7: return 0\n"
     "#7 <6 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
};

// In the first row #3 is the test and #4 the body. #3 moves behind #4, whose branch back is
// dropped, and "bz #5" becomes "bnz #4", so the way out is now the fall-through. A round then runs
// one branch instead of two. The entry #2 used to fall into the test; the new #7 branches there in
// its place.
struct RotationCase : testing::TestWithParam<pass_case> {};
// No new block is needed when nothing falls into the test, as in the second row, where #3 in front
// of it returns. When the body is only the branch back, as in the third row, it vanishes and the
// test branches to itself.
TEST_P(RotationCase, OneCall) { run_case(GetParam(), opt_rotate_loops); }
INSTANTIATE_TEST_SUITE_P(Rotation, RotationCase, testing::ValuesIn(rotation_cases), case_name);

// ---- tail merging ---------------------------------------------------------------

const pass_case tail_merging_cases[] = {
    {"StraightBlockThatIsAllTailBecomesTheTarget",
     "bz L; movlw 1; movwf x; bra S; L: movlw 1; movwf x; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw 1; movwf x, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: movlw 1; movwf x, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >4: OC_BRANCH block #4\n"
     "#4 <2,3 >5: movlw 1; movwf x, 1\n"
     "#5 <4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     0},
    {"StraightBlockIsSplitIntoANewBlock",
     "bz L; incf y; movlw 1; movwf x; bra S; L: clrf z; movlw 1; movwf x; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: incf y, 1, 1; movlw 1; movwf x, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: clrf z, 1; movlw 1; movwf x, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: incf y, 1, 1; OC_BRANCH block #7\n"
     "#4 <2 >7: clrf z, 1\n"
     "#7 <3,4 >5: movlw 1; movwf x, 1\n"
     "#5 <7 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1},
    {"TailsDifferingInTheirLastOperandStayApart",
     "bz L; movlw 1; movwf x; bra S; L: movlw 1; movwf y; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw 1; movwf x, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: movlw 1; movwf y, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"DifferentLiteralEndsTheTail",
     "bz L; movlw 1; movwf x; bra S; L: movlw 2; movwf x; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw 1; movwf x, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: movlw 2; movwf x, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: movlw 1; OC_BRANCH block #7\n"
     "#4 <2 >7: movlw 2\n"
     "#7 <3,4 >5: movwf x, 1\n"
     "#5 <7 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1},
    // The low and the high byte of a's address: same symbol and offset.
    {"OperandsDifferingInRelocationTypeDiffer",
     "bz L; movlw low a; movwf x; bra S; L: movlw high a; movwf x; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw a; movwf x, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: movlw high( a ); movwf x, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: movlw a; OC_BRANCH block #7\n"
     "#4 <2 >7: movlw high( a )\n"
     "#7 <3,4 >5: movwf x, 1\n"
     "#5 <7 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1},
    {"TwoBranchingBlocksShareTheLatersCopy",
     "bz L; clrf z; movwf x; bra S; L: incf z; movwf x; bra S; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: clrf z, 1; movwf x, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: incf z, 1, 1; movwf x, 1; OC_BRANCH block #5\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: clrf z, 1; OC_BRANCH block #7\n"
     "#4 <2 >7: incf z, 1, 1\n"
     "#7 <3,4 >5: movwf x, 1; OC_BRANCH block #5\n"
     "#5 <7 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1},
    {"TailsEndingInReturnShareOneCopy",
     "bz L; movlw 1; movwf x; return; L: clrf z; movlw 1; movwf x; return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw 1; movwf x, 1; return 0\n"
     "#4 <2 >5: clrf z, 1; movlw 1; movwf x, 1; return 0\n"
     "#5 <3,4 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >6: OC_BRANCH block #6\n"
     "#4 <2 >6: clrf z, 1\n"
     "#6 <3,4 >5: movlw 1; movwf x, 1; return 0\n"
     "#5 <6 >-: OC_EFUNCT: _f\n",
     1},
    // #3 and #5 have only their returns in common; #3 and #6 share more.
    {"ReturnsAloneAreNoTail",
     "bz L; movlw 1; return; L: bz M; movlw 2; return; M: clrf z; movlw 1; return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: movlw 1; return 0\n"
     "#4 <2 >5,6: OC_BZ block #6\n"
     "#5 <4 >7: movlw 2; return 0\n"
     "#6 <4 >7: clrf z, 1; movlw 1; return 0\n"
     "#7 <3,5,6 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >8: OC_BRANCH block #8\n"
     "#4 <2 >5,6: OC_BZ block #6\n"
     "#5 <4 >7: movlw 2; return 0\n"
     "#6 <4 >8: clrf z, 1\n"
     "#8 <3,6 >7: movlw 1; return 0\n"
     "#7 <5,8 >-: OC_EFUNCT: _f\n",
     1},
    // #4 reaches the exit block without a return of its own.
    {"ReturnAndFallingIntoTheExitStayApart",
     "bz L; movlw 1; return; L: movlw 1",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw 1; return 0\n"
     "#4 <2 >5: movlw 1\n"
     "#5 <3,4 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"SecondWordNeverStartsATail",
     "bz L; movff a, y; movwf z; bra S; L: movff b, y; movwf z; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movff a; word2 y; movwf z, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: movff b; word2 y; movwf z, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: movff a; word2 y; OC_BRANCH block #7\n"
     "#4 <2 >7: movff b; word2 y\n"
     "#7 <3,4 >5: movwf z, 1\n"
     "#5 <7 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1},
    // The first words are equal; the destinations in the second words differ.
    {"SecondWordsAreCompared",
     "bz L; movff a, y; bra S; L: movff a, z; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movff a; word2 y; OC_BRANCH block #5\n"
     "#4 <2 >5: movff a; word2 z\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"FixedRecordsStayOutOfTheTail",
     "bz L; movlw 1!; movwf x; bra S; L: movlw 1!; movwf x; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw 1; movwf x, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: movlw 1; movwf x, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: movlw 1; OC_BRANCH block #7\n"
     "#4 <2 >7: movlw 1\n"
     "#7 <3,4 >5: movwf x, 1\n"
     "#5 <7 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1},
    {"FixedLastRecordsMakeNoTail",
     "bz L; movlw 1; movwf x!; bra S; L: movlw 1; movwf x!; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw 1; movwf x, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: movlw 1; movwf x, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"FixedBranchIsNotRewritten",
     "bz L; movlw 1; movwf x; bra S!; L: movlw 1; movwf x; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw 1; movwf x, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: movlw 1; movwf x, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    // In #3 the skip decides over the branch, in #4 over the return.
    {"SkipAtTheEndIsNoTail",
     "bz L; movlw 1; btfsc x, 1; bra S; L: clrf z; movlw 1; btfsc x, 1; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: movlw 1; btfsc x, 1, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: clrf z, 1; movlw 1; btfsc x, 1, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
    {"TailStartsBehindTheRecordASkipDecidesOn",
     "bz L; btfsc x, 1; movwf y; movwf z; bra S; L: btfss x, 1; movwf y; movwf z; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >5: btfsc x, 1, 1; movwf y, 1; movwf z, 1; OC_BRANCH block #5\n"
     "#4 <2 >5: btfss x, 1, 1; movwf y, 1; movwf z, 1\n"
     "#5 <3,4 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1,
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >7: btfsc x, 1, 1; movwf y, 1; OC_BRANCH block #7\n"
     "#4 <2 >7: btfss x, 1, 1; movwf y, 1\n"
     "#7 <3,4 >5: movwf z, 1\n"
     "#5 <7 >6: return 0\n"
     "#6 <5 >-: OC_EFUNCT: _f\n",
     1},
    // #4's first record is the one #3's skip decides on.
    {"BlockStartBehindASkipStays",
     "bz K; btfsc x, 1; K: movwf z; bra S; L: clrf y; movwf z; S: return",
     "#2 <1 >3,4: OC_BZ block #4\n"
     "#3 <2 >4: btfsc x, 1, 1\n"
     "#4 <2,3 >6: movwf z, 1; OC_BRANCH block #6\n"
     "#5 <- >6: clrf y, 1; movwf z, 1\n"
     "#6 <4,5 >7: return 0\n"
     "#7 <6 >-: OC_EFUNCT: _f\n",
     0, nullptr, 0},
};

// In StraightBlockIsSplitIntoANewBlock #3 and #4 share "movlw 1; movwf x". That tail is cut off #4
// into the new #7, which #4 falls into, and #3 drops its copy and branches to #7. Where a whole
// block is tail, as in the first row, it becomes the target itself and no block is made.
struct TailMergingCase : testing::TestWithParam<pass_case> {};
// Some equal records must stay out of the tail. The second words of "movff a, y" and "movff b, y"
// are equal, but a second word cannot be parted from its first, so the tail starts behind it. A
// record right behind a skip stays too, since the skip would then decide over the new branch.
TEST_P(TailMergingCase, OneCall) { run_case(GetParam(), s_tail_merging); }
INSTANTIATE_TEST_SUITE_P(TailMerging, TailMergingCase, testing::ValuesIn(tail_merging_cases), case_name);

// Returns how many calls changed something; the last call, which returns 0, is not counted. The
// loop ends only if the pass comes to a point where it finds nothing more to do.
int repeat(int (*pass)(basic_block *, int *), basic_block *first, int *counter) {
  int calls = 0;
  while (pass(first, counter))
    ++calls;
  return calls;
}

// ---- the indexed tail merging against the exhaustive search ---------------------

// Both searches run until nothing changes on copies of one function: the
// same calls, the same blocks made and the same blocks left.
void expect_same_merges(const std::string &code) {
  // Puts the source text into each failure message, so a drawn function can be read there and
  // added as a case.
  SCOPED_TRACE(code);
  // Two separate builds, because each search changes its blocks in place. The copies have
  // different symbols, so they are compared as text and not by pointer.
  function_text indexed(code), exhaustive(code);
  int calls = repeat(s_tail_merging, indexed.first, &indexed.counter);
  // Equal final blocks alone could hide a different way there. Equal numbers of calls and of ids
  // taken make it likelier that both searches chose the same merge each time.
  EXPECT_EQ(calls, repeat(s_tail_merging_exhaustive, exhaustive.first, &exhaustive.counter));
  EXPECT_EQ(indexed.counter, exhaustive.counter);
  EXPECT_EQ(blocks_text(indexed.first), blocks_text(exhaustive.first));
  // One graph check is enough for the listed edges, as the texts are compared as well; this one
  // also covers the links and the record lists of the indexed result.
  check_graph(indexed.first);
}

TEST(IndexedTailMerging, SameMergesAsTheExhaustiveSearchOnTheCases) {
  // Only the code of each row is used. Rows where nothing merges count too: there both searches
  // must report no change on the first call and leave the blocks as they were cut.
  for (const pass_case &c : tail_merging_cases)
    expect_same_merges(c.code);
}

// Layouts where the index must pass over blocks or stop at them just as the
// search does: case blocks of one successor with equal and different
// records before their branches, lone branches among them, a fixed branch, a
// skip or a fixed record before the branch, returns among branches, a
// block falling through to the shared successor, second words.
const char *const tail_layouts[] = {
    "bz A; movlw 1; movwf x; bra E; A: bz B; movlw 2; movwf x; bra E; B: bz C; movlw 1; movwf x; bra E; "
    "C: movlw 2; movwf x; bra E; E: return",
    "bz A; movlw 1; movwf x; bra E; A: bz B; bra E; B: bz C; movlw 1; movwf x; bra E; C: movwf x; E: return",
    "bz A; movlw 1; movwf x; bra E!; A: bz B; movlw 2; movwf x; bra E; B: movlw 1; movwf x; bra E; E: return",
    "bz A; movlw 1; btfsc x, 1; bra E; A: bz B; clrf y; btfsc x, 1; bra E; B: movwf y!; bra E; "
    "C: clrf z; movwf y!; bra E; E: return",
    "bz A; clrf y; return; A: bz B; movwf x; bra E; B: bz C; clrf y; return; C: clrf z; movwf x; E: return",
    "bz A; movff a, b; bra E; A: bz B; clrf y; movff a, b; bra E; B: movff a, b; E: clrf y; return",
    "bz A; movlw 1; movwf x; bra E; A: bz B; clrf z; bra E; B: bz C; clrf z; bra F; C: movlw 3; movwf x; bra F; "
    "E: incf y; bra F; F: movwf x; return",
};

TEST(IndexedTailMerging, SameMergesAsTheExhaustiveSearchOnLayouts) {
  // In the first layout the four blocks before E load 1, 2, 1 and 2 ahead of the same movwf x, so
  // the blocks with the longest tail in common are not neighbours.
  for (const char *code : tail_layouts)
    expect_same_merges(code);
}

// Functions of up to a dozen blocks drawn from a small set of records,
// block ends and branch targets, so that equal tails, lone branches, skips,
// fixed records and returns meet in every order.
TEST(IndexedTailMerging, SameMergesAsTheExhaustiveSearchOnDrawnFunctions) {
  static const char *const records[] = {"movlw 1", "movlw 2", "movwf x", "movwf y", "clrf z",
                                        "movff a, b", "btfsc x, 1", "movwf y!", "incf y"};
  // The fixed start value makes each run draw the same 400 functions, so a failure can be
  // repeated.
  uint32_t seed = 12345;
  // A linear congruential generator in 32-bit unsigned arithmetic, where overflow wraps by
  // definition. The upper half is used because the low bits of such a generator repeat after short
  // periods. n must not be 0; the result lies between 0 and n - 1.
  auto draw = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int f = 0; f < 400; ++f) {
    // draw(10) gives 0 to 9, so a function has 3 to 12 labelled parts besides E. The conditional
    // branches cut them into further blocks.
    int blocks = 3 + static_cast<int>(draw(10));
    std::string code;
    for (int b = 0; b < blocks; ++b) {
      code += "L" + std::to_string(b) + ": ";
      // Branches forward only: with 5 parts and b = 1 the target is 2 plus 0 to 2, that is L2 to
      // L4. The first test leaves out the last part, for which draw() would be called with 0.
      if (b + 1 < blocks && draw(3) == 0)
        code += "bz L" + std::to_string(b + 1 + draw(blocks - b - 1)) + "; ";
      // Zero to three records, so a part may consist of its ending alone and form a lone branch or
      // a lone return.
      for (uint32_t r = draw(4); r > 0; --r)
        code += std::string(records[draw(std::size(records))]) + "; ";
      // The values 4 and 5 both reach the default, so about half of the parts end in a branch to
      // E, counting the fixed one. That gives E many predecessors, which is where tails can be
      // shared.
      switch (draw(6)) {
      case 0:
        code += "return; ";
        break;
      case 1:
        code += "bra E!; ";
        break;
      case 2:
        // May lead backwards or to the part itself, so loops are drawn as well.
        code += "bra L" + std::to_string(draw(blocks)) + "; ";
        break;
      case 3:  // falls through
        code += "clrf z; ";
        break;
      default:
        code += "bra E; ";
      }
    }
    // The last part may fall through, and E stands right behind it. Its movwf x is also one of the
    // drawn records, so tails may look like the start of their target.
    code += "E: movwf x; return";
    expect_same_merges(code);
  }
}

// ---- both passes as the driver runs them ---------------------------------------

// A chain of branches becomes one run; then the two arms share their tail;
// the joined code list gets a label for every branch.
TEST(StraightenAndMerge, RepeatedUntilNothingChangesAndJoined) {
  // The text has a chain, #3 to #5 to #4, that ends in the same three records as the arm at L.
  // Straightening must shorten the chain before the merging lets both arms share those records.
  function_text text(
      "bz L; clrf y; bra M; N: movlw 1; movwf x; return; M: incf y; bra N; L: clrf z; movlw 1; movwf x; return");
  EXPECT_EQ(blocks_text(text.first),
            "#2 <1 >3,6: OC_BZ block #6\n"
            "#3 <2 >5: clrf y, 1; OC_BRANCH block #5\n"
            "#4 <5 >7: movlw 1; movwf x, 1; return 0\n"
            "#5 <3 >4: incf y, 1, 1; OC_BRANCH block #4\n"
            "#6 <2 >7: clrf z, 1; movlw 1; movwf x, 1; return 0\n"
            "#7 <4,6 >-: OC_EFUNCT: _f\n");
  // #3 takes #5; then #3 ends in a branch to #4, which ends in a return.
  EXPECT_EQ(repeat(s_straighten, text.first, &text.counter), 1);
  // Merges #4 with #6. #4 is nothing but tail and shrinks to a lone branch, while #6 keeps its
  // clrf z and falls into the new #8.
  EXPECT_EQ(repeat(s_tail_merging, text.first, &text.counter), 1);
  // Both #4 and #6 end in a return: the earlier one branches to the tail.
  EXPECT_EQ(blocks_text(text.first),
            "#2 <1 >3,6: OC_BZ block #6\n"
            "#3 <2 >4: clrf y, 1; incf y, 1, 1; OC_BRANCH block #4\n"
            "#4 <3 >8: OC_BRANCH block #8\n"
            "#6 <2 >8: clrf z, 1\n"
            "#8 <4,6 >7: movlw 1; movwf x, 1; return 0\n"
            "#7 <8 >-: OC_EFUNCT: _f\n");
  check_graph(text.first);
  // The head is the function-begin record, which neither pass has moved, so after the join the
  // whole function can be read from here.
  ocode *list = text.code.head;
  s_convert_block_branches(text.first);
  // Three branches are left, to #6, #4 and #8, and each of these blocks gets a label in front. The
  // order of the records is the layout order of the blocks.
  EXPECT_EQ(listing_of(list),
            "(   1): OC_BFUNCT: _f\n(   1): OC_BZ NULL\n(   1): clrf y, 1\n(   1): incf y, 1, 1\n"
            "(   1): OC_BRANCH NULL\n(   1): OC_LABEL\n(   1): OC_BRANCH NULL\n(   1): OC_LABEL\n"
            "(   1): clrf z, 1\n(   1): OC_LABEL\n(   1): movlw 1\n(   1): movwf x, 1\n(   1): return 0\n"
            "(   1): OC_EFUNCT: _f\n");
  // Each branch reaches its block through a label of its own.
  const ocode *bz = list->next;
  // The BZ led to #6, whose first record was clrf z, so that must be the record behind its label.
  // The opcode is compared first, then the operand, as clrf y is in the list too.
  EXPECT_EQ(bz->data.branch.label->next->data.inst.ins->opcode, CLRF);
  EXPECT_EQ(bz->data.branch.label->next->data.inst.ins->operand[0].data.symbol.sym, text.variable("z"));
  // Tells the destructor that the blocks are one list already, so it frees them without a second
  // join.
  text.joined = true;
}

}  // namespace
