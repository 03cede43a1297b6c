// The object layer: element makers and list operations.
#include "codegen/olayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "codegen/i18inst.h"
#include "tests/common/codegen_listing.h"

namespace {

// The tests compare an element's file with this array by address, so a maker has to store the
// pointer it was given; a copy with the same text would fail.
const char s_file[] = "lib.c";

// A standalone list of n NOP-like instruction elements on lines 1..n.
ocode *List(int n, int first_line = 1) {
    ocode *list = nullptr;
    for (int i = 0; i < n; i++)
        list = objAppend(list, objInst(i18_NOP(), first_line + i, s_file));
    return list;
}

// Walks next only, so the size is the forward length and an index picks out an element by address;
// a null list gives an empty vector.
std::vector<ocode *> Elements(ocode *list) {
    std::vector<ocode *> elements;
    for (; list; list = list->next)
        elements.push_back(list);
    return elements;
}

// Both directions agree and the list stands alone.
void ExpectConsistent(ocode *list) {
    // A failed assertion leaves only this helper, before the null is dereferenced; the calling
    // test carries on.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->prev, nullptr);
    // Stops at the last element, so three elements get two checks and a single one gets none.
    for (ocode *e = list; e->next; e = e->next)
        EXPECT_EQ(e->next->prev, e);
}

TEST(ObjAppendTest, EmptyOperands) {
    EXPECT_EQ(objAppend(nullptr, nullptr), nullptr);
    ocode *list = List(2);
    EXPECT_EQ(objAppend(list, nullptr), list);
    EXPECT_EQ(objAppend(nullptr, list), list);
    EXPECT_EQ(Elements(list).size(), 2u);
    objFree(list);
}

TEST(ObjAppendTest, JoinsTwoListsInOrder) {
    ocode *first = List(2, 1);
    ocode *second = List(3, 10);
    // Marks the second list's elements before the join, so that a join that reset or rebuilt them
    // would show in the checks below.
    second->rule = 17;
    second->next->rule = 18;
    ocode *joined = objAppend(first, second);
    EXPECT_EQ(joined, first);
    ExpectConsistent(joined);
    std::vector<ocode *> elements = Elements(joined);
    ASSERT_EQ(elements.size(), 5u);
    const int lines[] = {1, 2, 10, 11, 12};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(elements[i]->line, lines[i]);
    // The first list had two elements, so index 2 must be the second list's old head itself,
    // linked back to the old tail at index 1.
    EXPECT_EQ(elements[2], second);
    EXPECT_EQ(second->prev, elements[1]);
    // Appending changes only the two links.
    EXPECT_EQ(second->rule, 17);
    EXPECT_EQ(second->next->rule, 18);
    EXPECT_EQ(second->file, s_file);
    objFree(joined);
}

TEST(ObjAppendTest, SingleElements) {
    ocode *a = objLabel(nullptr, 1, s_file);
    ocode *b = objNop();
    EXPECT_EQ(objAppend(a, b), a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(b->next, nullptr);
    // After the join a heads both elements, so this one call covers b too.
    objFree(a);
}

TEST(ObjAppendDeathTest, ListToItself) {
    ocode *list = List(1);
    // The death statement runs in a child process, so this process still has its list unchanged
    // and must free it.
    EXPECT_DEATH(objAppend(list, list), "Internal compiler error");
    objFree(list);
}

TEST(ObjAppendDeathTest, ElementAlreadyInTheList) {
    ocode *list = List(3);
    ocode *third = list->next->next;
    // Tries the tail and then a middle element: neither is the head, so comparing the two head
    // pointers alone would not be enough to stop these calls.
    EXPECT_DEATH(objAppend(list, third), "Internal compiler error");
    EXPECT_DEATH(objAppend(list, list->next), "Internal compiler error");
    objFree(list);
}

TEST(ObjInsertLabelTest, BeforeFirstElement) {
    ocode *list = List(2, 5);
    // The label becomes the new head, so from here the list is walked and freed through label and
    // no longer through list.
    ocode *label = objInsertLabel(list);
    EXPECT_EQ(label->type, OC_LABEL);
    EXPECT_EQ(label->data.label.sym, nullptr);
    EXPECT_EQ(label->prev, nullptr);
    EXPECT_EQ(label->next, list);
    EXPECT_EQ(list->prev, label);
    EXPECT_EQ(label->line, 5);
    EXPECT_EQ(label->file, s_file);
    ExpectConsistent(label);
    EXPECT_EQ(Elements(label).size(), 3u);
    objFree(label);
}

TEST(ObjInsertLabelTest, InsideAList) {
    ocode *list = List(3, 1);
    ocode *last = list->next->next;
    ocode *label = objInsertLabel(last);
    EXPECT_EQ(label->prev, list->next);
    EXPECT_EQ(list->next->next, label);
    EXPECT_EQ(label->next, last);
    EXPECT_EQ(label->line, 3);
    ExpectConsistent(list);
    EXPECT_EQ(Elements(list).size(), 4u);
    objFree(list);
}

TEST(ObjInsertLabelDeathTest, BrokenLinks) {
    ocode *list = List(3);
    ocode *middle = list->next;
    // First break: middle still points back to list, but list no longer points forward to it.
    list->next = nullptr;
    EXPECT_DEATH(objInsertLabel(middle), "Internal compiler error");
    list->next = middle;
    // Second break: the forward link is whole again, but the element after middle now points back
    // past it to list. Together the two cases cover the links on either side of middle.
    middle->next->prev = list;
    EXPECT_DEATH(objInsertLabel(middle), "Internal compiler error");
    // Restores the last broken link, so that objFree gets a whole list.
    middle->next->prev = middle;
    objFree(list);
}

TEST(ObjFreeTest, EmptyListIsAllowed) { objFree(nullptr); }

struct MakerCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char *name;
    // Receives the test's own symbol, so that the test can later look for that very address in the
    // element; makers that need no symbol ignore it.
    std::function<ocode *(symbol *)> make;
    int kind;
    int target_type;  // -1: not a pseudo branch
};

// Test listings name a case, not its bytes.
void PrintTo(const MakerCase &c, std::ostream *out) { *out << c.name; }

const std::vector<MakerCase> &MakerCases() {
    static const std::vector<MakerCase> cases = {
        {"Inst", [](symbol *) { return objInst(i18_NOP(), 3, s_file); }, OC_INST, -1},
        {"Label", [](symbol *s) { return objLabel(s, 3, s_file); }, OC_LABEL, -1},
        {"BeginFunct", [](symbol *s) { return objBeginFunct(s, 3, s_file); }, OC_BFUNCT, -1},
        {"EndFunct", [](symbol *s) { return objEndFunct(s, 3, s_file); }, OC_EFUNCT, -1},
        {"PushTemps", [](symbol *) { return objPushTemps(3, s_file); }, OC_PUSHTEMPS, -1},
        {"PopTemps", [](symbol *) { return objPopTemps(3, s_file); }, OC_POPTEMPS, -1},
        {"BranchLiteral", [](symbol *) { return objBranchLiteral(2, 3, s_file); }, OC_BRANCH, LITERAL_BRANCH},
        {"BZLiteral", [](symbol *) { return objBZLiteral(2, 3, s_file); }, OC_BZ, LITERAL_BRANCH},
        {"BNZLiteral", [](symbol *) { return objBNZLiteral(2, 3, s_file); }, OC_BNZ, LITERAL_BRANCH},
        {"BCLiteral", [](symbol *) { return objBCLiteral(2, 3, s_file); }, OC_BC, LITERAL_BRANCH},
        {"BNCLiteral", [](symbol *) { return objBNCLiteral(2, 3, s_file); }, OC_BNC, LITERAL_BRANCH},
        {"BVLiteral", [](symbol *) { return objBVLiteral(2, 3, s_file); }, OC_BOV, LITERAL_BRANCH},
        {"BNVLiteral", [](symbol *) { return objBNVLiteral(2, 3, s_file); }, OC_BNOV, LITERAL_BRANCH},
        {"BNLiteral", [](symbol *) { return objBNLiteral(2, 3, s_file); }, OC_BN, LITERAL_BRANCH},
        {"BNNLiteral", [](symbol *) { return objBNNLiteral(2, 3, s_file); }, OC_BNN, LITERAL_BRANCH},
        {"BranchSymbol", [](symbol *s) { return objBranchSymbol(s, 3, s_file); }, OC_BRANCH, SYMBOL_BRANCH},
        {"BZSymbol", [](symbol *s) { return objBZSymbol(s, 3, s_file); }, OC_BZ, SYMBOL_BRANCH},
        {"BNZSymbol", [](symbol *s) { return objBNZSymbol(s, 3, s_file); }, OC_BNZ, SYMBOL_BRANCH},
        {"BCSymbol", [](symbol *s) { return objBCSymbol(s, 3, s_file); }, OC_BC, SYMBOL_BRANCH},
        {"BNCSymbol", [](symbol *s) { return objBNCSymbol(s, 3, s_file); }, OC_BNC, SYMBOL_BRANCH},
        {"BNSymbol", [](symbol *s) { return objBNSymbol(s, 3, s_file); }, OC_BN, SYMBOL_BRANCH},
        {"BTFBSLiteral", [](symbol *s) { return objBTFBSLiteral(s, 1, 1, 2, 2, 3, s_file); }, OC_BTFBS,
         LITERAL_BRANCH},
        {"BTFBCLiteral", [](symbol *s) { return objBTFBCLiteral(s, 1, 1, 2, 2, 3, s_file); }, OC_BTFBC,
         LITERAL_BRANCH},
        {"BTFBSSymbol", [](symbol *s) { return objBTFBSSymbol(s, 1, 1, 2, s, 3, s_file); }, OC_BTFBS,
         SYMBOL_BRANCH},
        {"BTFBCSymbol", [](symbol *s) { return objBTFBCSymbol(s, 1, 1, 2, s, 3, s_file); }, OC_BTFBC,
         SYMBOL_BRANCH},
        {"BTFBSLiteral_idx", [](symbol *) { return objBTFBSLiteral_idx(4, 2, 2, 3, s_file); }, OC_BTFBS,
         LITERAL_BRANCH},
        {"BTFBCLiteral_idx", [](symbol *) { return objBTFBCLiteral_idx(4, 2, 2, 3, s_file); }, OC_BTFBC,
         LITERAL_BRANCH},
        {"BTFBSSymbol_idx", [](symbol *s) { return objBTFBSSymbol_idx(4, 2, s, 3, s_file); }, OC_BTFBS,
         SYMBOL_BRANCH},
        {"BTFBCSymbol_idx", [](symbol *s) { return objBTFBCSymbol_idx(4, 2, s, 3, s_file); }, OC_BTFBC,
         SYMBOL_BRANCH},
    };
    return cases;
}

class MakerTest : public testing::TestWithParam<MakerCase> {};

TEST_P(MakerTest, ForwardsToTheConstructor) {
    const MakerCase &c = GetParam();
    // Declared before the element is made, because the element may hold this symbol's address
    // until it is freed.
    test_symbol sym("s");
    ocode *e = c.make(&sym.sym);
    EXPECT_EQ(e->type, c.kind);
    EXPECT_EQ(e->line, 3);
    EXPECT_EQ(e->file, s_file);
    EXPECT_EQ(e->prev, nullptr);
    EXPECT_EQ(e->next, nullptr);
    // Rows with -1 skip data.branch, since labels and instructions keep their contents in other
    // members of data. The test relies on both branch kinds being non-negative.
    if (c.target_type >= 0) {
        EXPECT_EQ(e->data.branch.type, c.target_type);
        if (c.target_type == LITERAL_BRANCH) {
            EXPECT_EQ(e->data.branch.literal, 2);
        } else {
            EXPECT_EQ(e->data.branch.sym, &sym.sym);
        }
        // Only the two bit-test kinds are checked for a bit number; the other branches are made
        // without one.
        if (c.kind == OC_BTFBS || c.kind == OC_BTFBC) {
            EXPECT_EQ(e->data.branch.data.bit, 2);
        }
    }
    ocodeFree(e);
}

// The generator replaces the numeric suffix with the row's name, as in
// Makers/MakerTest.ForwardsToTheConstructor/BZLiteral.
INSTANTIATE_TEST_SUITE_P(Makers, MakerTest, testing::ValuesIn(MakerCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MakerTest, NopHasNoPosition) {
    ocode *e = objNop();
    EXPECT_EQ(e->type, OC_NOP);
    EXPECT_EQ(e->line, 0);
    EXPECT_EQ(e->file, nullptr);
    ocodeFree(e);
}

}  // namespace
