// The real record at or after each record, through runs of labels and
// while real records leave the list.
#include <string>
#include <vector>

#include "fixture.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-realinst.h"

namespace {

// A list from a pattern: F function begin, i instruction, b branch, L label,
// E function end.
struct pattern_list {
  opt_symbols syms;
  list_builder code;
  std::vector<ocode *> records;
  explicit pattern_list(const std::string &pattern) {
    symbol *fn = syms.function("_f");
    for (char c : pattern) {
      ocode *r = nullptr;
      switch (c) {
      case 'F': r = ocodeBFunct(fn, 1, "t.c"); break;
      case 'i': r = ocodeInst(i18_NOP(), 1, "t.c"); break;
      case 'b': r = ocodeBLabel(OC_BRANCH, nullptr, 1, "t.c"); break;
      case 'L': r = ocodeLabel(nullptr, 1, "t.c"); break;
      case 'E': r = ocodeEFunct(fn, 1, "t.c"); break;
      }
      records.push_back(code.add(r));
    }
  }
  ~pattern_list() { free_list(code.head); }
  // Takes the record out of the list and frees it.
  void remove(ocode *r) {
    if (r == code.head)
      code.head = r->next;
    remove_instruction(r);
  }
};

// What a walk gives: the first real record at or after the record.
ocode *walked(ocode *r) {
  for (; r; r = r->next)
    if (r->type == OC_EFUNCT || r->type == OC_INST || r->type == OC_BRANCH)
      return r;
  return nullptr;
}

// Every record's answer against the walk's, for lists with short and long
// runs of labels (a long one makes the table), with and without an end.
TEST(RealInstructions, AnswersAsAWalkDoes) {
  const std::string runs[] = {"FiLiE", "FLLbLLiE", "F" + std::string(40, 'L') + "iLL" + std::string(20, 'L') + "bE",
                              "F" + std::string(30, 'L'), "FiLLLL"};
  for (const std::string &pattern : runs) {
    SCOPED_TRACE(pattern);
    pattern_list list(pattern);
    real_instructions reals(list.code.head, ocode_enumerate(list.code.head));
    for (ocode *r : list.records)
      EXPECT_EQ(reals.at(r), walked(r)) << "record " << r->index;
  }
}

// Real records dropped one by one, the first of a long run first and after
// the table is made: the labels before each reach the next one left.
TEST(RealInstructions, ADroppedRecordHandsItsPlaceOn) {
  std::string pattern = "F" + std::string(20, 'L');
  for (int k = 0; k < 6; ++k)
    pattern += std::string(k % 2 ? 25 : 3, 'L') + (k % 3 ? "b" : "i");
  pattern += "LLE";
  pattern_list list(pattern);
  real_instructions reals(list.code.head, ocode_enumerate(list.code.head));
  std::vector<ocode *> real;
  for (ocode *r : list.records)
    if (r->type == OC_INST || r->type == OC_BRANCH)
      real.push_back(r);
  for (size_t d = 0; d <= real.size(); ++d) {
    SCOPED_TRACE("after " + std::to_string(d) + " dropped");
    for (ocode *r = list.code.head; r; r = r->next)
      EXPECT_EQ(reals.at(r), walked(r)) << "record " << r->index;
    if (d < real.size()) {
      reals.drop(real[d]);
      list.remove(real[d]);
    }
  }
}

// A record of another list is walked from.
TEST(RealInstructions, ARecordOutOfTheListIsWalkedFrom) {
  pattern_list list("F" + std::string(40, 'L') + "iE"), other(std::string(30, 'L') + "bE");
  real_instructions reals(list.code.head, ocode_enumerate(list.code.head));
  ocode_enumerate(other.code.head);
  EXPECT_EQ(reals.at(list.records[1]), list.records[41]);  // makes the table
  EXPECT_EQ(reals.at(other.code.head), other.records[30]);
}

}  // namespace
