#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "codegen/gen18tmp.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "fixture.h"
#include "ir/pcodell.h"
#include "options/options.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "support/cerror.h"

namespace {

using Strings = std::vector<std::string>;

// Rules of the small trees below.
enum { kBfunct = 1, kNop = 5, kStmtLabel = 12, kLabel = 13, kRight = 62 };

std::vector<int> Rules(const ocode *list) {
    std::vector<int> rules;
    for (; list; list = list->next) rules.push_back(list->rule);
    return rules;
}

// stmt: I_RIGHT(stmt,stmt) over an I_NOP and an I_LABEL (stmt: label, a
// chain to label: I_LABEL on the same node).
pcodell_t *Sequence() {
    pcodell_t *tree = Node(I_RIGHT, Node(I_NOP), Node(I_LABEL));
    _label(tree);
    return tree;
}

TEST_F(ReduceTest, HooksRunInOrderOverTheStack) {
    pcodell_t *tree = Sequence();
    sReduce(tree, brg_nt_stmt);
    EXPECT_EQ(calls, (Strings{"h0 62 I_RIGHT @1",
                              "h0 5 I_NOP @2", "h2 5 I_NOP @2",
                              "h1 62 I_RIGHT @1",
                              "h0 12 I_LABEL @3",
                              "h0 13 I_LABEL @4", "h2 13 I_LABEL @4",
                              "h1 12 I_LABEL @3",
                              "h2 12 I_LABEL @3",
                              "h2 62 I_RIGHT @1"}));
    EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
    pcodellFreeTree(tree);
}

TEST_F(ReduceTest, InheritedFieldsReachTheLeavesAndChainCopiesPassThemUp) {
    actions[0][kRight] = [](pcodell_t *) { ATTR_LEAF(1).loc_offset = 41; };
    actions[1][kRight] = [](pcodell_t *) {
        EXPECT_EQ(ATTR_LEAF(1).icnst_value, 5);  // the first leaf is complete
        ATTR_LEAF(2).loc_offset = 42;
    };
    actions[2][kNop] = [](pcodell_t *) { ATTR_SELF.icnst_value = 5; };
    std::vector<int> seen;
    actions[2][kLabel] = [&](pcodell_t *) {
        seen.push_back(ATTR_SELF.loc_offset);  // scratch above the chain's own entry
        ATTR_SELF.icnst_value = 13;
    };
    actions[2][kStmtLabel] = [&](pcodell_t *) {
        seen.push_back(ATTR_SELF.loc_offset);
        ATTR_SELF = ATTR_LEAF(1);
    };
    actions[2][kRight] = [&](pcodell_t *) {
        seen.push_back(ATTR_LEAF(1).loc_offset);
        seen.push_back(ATTR_LEAF(2).icnst_value);
    };
    pcodell_t *tree = Sequence();
    sReduce(tree, brg_nt_stmt);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], 42);  // $$ of the second leaf holds what hook 1 wrote
    EXPECT_EQ(seen[2], 41);
    EXPECT_EQ(seen[3], 13);  // the chain rule copied its leaf's entry whole
    pcodellFreeTree(tree);
}

// Labelling keeps its own stack: a tree a million levels deep (statements
// nested on the right) is labelled on the test's ordinary stack, every node
// with the state the reduction needs.
TEST_F(ReduceTest, TreeAMillionLevelsDeepIsLabelled) {
    std::vector<pcodell_t *> spine;
    pcodell_t *tree = Node(I_NOP);
    for (int k = 0; k < 1000000; ++k) {
        tree = Node(I_RIGHT, Node(I_NOP), tree);
        spine.push_back(tree);
    }
    _label(tree);
    EXPECT_EQ(_rule(tree->state, brg_nt_stmt), kRight);
    EXPECT_EQ(_rule(spine.front()->state, brg_nt_stmt), kRight);
    EXPECT_EQ(_rule(spine.front()->right->state, brg_nt_stmt), kNop);
    pcodellReleaseStates(tree);
    // Freed level by level: the tree's own release walks it recursively.
    for (pcodell_t *node : spine) node->right = nullptr;
    for (pcodell_t *node : spine) pcodellFreeTree(node);
}

// The code of a reduction is stamped with its rule and its end recorded;
// the leaves' lists, already stamped, are stepped over at their ends.
TEST_F(ReduceTest, EndOfEachReductionsCodeIsRecorded) {
    static std::vector<ocode *> nops;
    nops.clear();
    actions[2][kNop] = [](pcodell_t *) {
        ocode *first = ocodeCreate();
        first->next = ocodeCreate();
        first->next->prev = first;
        ATTR_SELF.ilist = first;
        nops.push_back(first->next);
    };
    actions[2][kLabel] = [](pcodell_t *) { ATTR_SELF.ilist = nullptr; };
    actions[2][kStmtLabel] = [](pcodell_t *) { ATTR_SELF = ATTR_LEAF(1); };
    static std::vector<ocode *> ends, added;
    ends.clear();
    added.clear();
    actions[2][kRight] = [](pcodell_t *) {
        ends.push_back(attrib_code_end(ATTR_LEAF(1)));
        added.push_back(ocodeCreate());
        ATTR_SELF.ilist = objAppend(ATTR_LEAF(1).ilist, added.back());
    };
    pcodell_t *tree = Node(I_RIGHT, Node(I_RIGHT, Node(I_NOP), Node(I_LABEL)), Node(I_NOP));
    _label(tree);
    sReduce(tree, brg_nt_stmt);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], nops[0]);    // the inner sequence's first leaf
    EXPECT_EQ(ends[1], added[0]);   // the inner sequence, as its reduction left it
    EXPECT_EQ(Rules(s_attrib_stack[0].ilist), (std::vector<int>{kNop, kNop, kRight, kRight}));
    EXPECT_EQ(attrib_code_end(s_attrib_stack[0])->next, nullptr);
    pcodellFreeTree(tree);
}

TEST_F(ReduceTest, CodeIsStampedWithTheRuleThatMadeIt) {
    actions[2][kNop] = [](pcodell_t *) { ATTR_SELF.ilist = ocodeCreate(); };
    actions[2][kLabel] = [](pcodell_t *) { ATTR_SELF.ilist = ocodeCreate(); };
    actions[2][kStmtLabel] = [](pcodell_t *) { ATTR_SELF = ATTR_LEAF(1); };
    actions[2][kRight] = [](pcodell_t *) {
        ATTR_SELF.ilist = objAppend(objAppend(ATTR_LEAF(1).ilist, ATTR_LEAF(2).ilist), ocodeCreate());
    };
    pcodell_t *tree = Sequence();
    sReduce(tree, brg_nt_stmt);
    EXPECT_EQ(Rules(s_attrib_stack[0].ilist), (std::vector<int>{kNop, kLabel, kRight}));
    pcodellFreeTree(tree);
}

TEST_F(ReduceTest, TraceLinesIndentByDepth) {
    debug_code_gen_flag = 1;
    pcodell_t *tree = Node(I_RIGHT, Node(I_NOP), Node(I_NOP, nullptr, nullptr, 13));
    _label(tree);
    testing::internal::CaptureStdout();
    sReduce(tree, brg_nt_stmt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "  12: <   62>    stmt: I_RIGHT(stmt,stmt)\n"
              "  12: <    5>        stmt: I_NOP\n"
              "  13: <    5>        stmt: I_NOP\n");
    pcodellFreeTree(tree);
}

TEST_F(ReduceTest, LeaflessRuleClaimsOneEntryAndSkipsHookOne) {
    pcodell_t *tree = Node(I_NOP);
    _label(tree);
    sReduce(tree, brg_nt_stmt);
    EXPECT_EQ(calls, (Strings{"h0 5 I_NOP @1", "h2 5 I_NOP @1"}));
    EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack);
    pcodellFreeTree(tree);
}

// Runs a reduction that must end in a fatal message; returns standard output.
// Runs step, which must end in a fatal message; its output.
std::string ReduceFatally(const std::function<void()> &step) {
    testing::internal::CaptureStdout();
    if (setjmp(abortbuf) == 0) {
        step();
        ADD_FAILURE() << "the reduction went on";
    }
    return testing::internal::GetCapturedStdout();
}

std::string ReduceFatally(pcodell_t *tree) {
    return ReduceFatally([tree] { sReduce(tree, brg_nt_stmt); });
}

TEST_F(ReduceTest, UnderivableTreeIsDumpedAndReported) {
    pcodell_t *tree = Node(I_RIGHT, Node(I_NOP), Node(I_RET));
    _label(tree);
    std::string out = ReduceFatally(tree);
    size_t dump = out.find("I_RET");
    size_t message = out.find("unable to reduce tree:");
    EXPECT_NE(dump, std::string::npos) << out;
    EXPECT_NE(message, std::string::npos) << out;
    EXPECT_LT(dump, message) << out;
    EXPECT_NE(out.find("Fatal [100] -internal- unable to reduce tree:"), std::string::npos) << out;
    s_attrib_stack_tos = s_attrib_stack;
    pcodellFreeTree(tree);
}

// A tree far longer than the dump's bound prints the bound's lines, then the
// number of lines left out, then the message.
TEST_F(ReduceTest, DumpOfALargeUnderivableTreeIsBounded) {
    const int kStatements = 400;  // and as many I_RIGHT nodes above them
    pcodell_t *tree = Node(I_RET);
    for (int i = 1; i < kStatements; ++i) tree = Node(I_RIGHT, Node(I_NOP), tree);
    _label(tree);
    std::string out = ReduceFatally(tree);
    std::vector<std::string> lines;
    for (size_t at = 0, next; at < out.size(); at = next + 1) {
        next = out.find('\n', at);
        if (next == std::string::npos) next = out.size();
        lines.push_back(out.substr(at, next - at));
    }
    ASSERT_GT(lines.size(), 301u) << out.substr(0, 2000);
    EXPECT_EQ(lines[0], "  12: I_RIGHT");
    EXPECT_EQ(lines[1], "  12:     I_NOP");
    EXPECT_EQ(lines[2], "  12:     I_RIGHT");
    const int total = 2 * kStatements - 1;
    EXPECT_EQ(lines[300], "... " + std::to_string(total - 300) + " more lines of the tree left out");
    EXPECT_NE(lines[301].find("unable to reduce tree:"), std::string::npos) << lines[301];
    EXPECT_EQ(out.find("I_RET"), std::string::npos);  // the deepest node is among those left out
    s_attrib_stack_tos = s_attrib_stack;
    pcodellFreeTree(tree);
}

// A reduction that ended fatally below its root leaves nothing of its depth
// to the next statement's trace.
TEST_F(ReduceTest, TraceAfterAFatalAbortStartsAtTheStatementIndentation) {
    debug_code_gen_flag = 1;
    actions[0][kNop] = [](pcodell_t *) { post_error(100, "stop"); };
    pcodell_t *tree = Sequence();
    std::string out = ReduceFatally(tree);
    EXPECT_NE(out.find("        stmt: I_NOP\n"), std::string::npos) << out;  // aborted at depth 2
    actions[0].clear();
    s_attrib_stack_tos = s_attrib_stack;
    testing::internal::CaptureStdout();
    sReduce(tree->left, brg_nt_stmt);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "  12: <    5>    stmt: I_NOP\n");
    pcodellFreeTree(tree);
}

TEST_F(ReduceTest, GrammarActionNotWrittenYetStopsTheReduction) {
    int rule = 1;
    while (rule < (int)(sizeof _action_2_tbl / sizeof *_action_2_tbl) && !_action_is_pending(2, rule)) ++rule;
    if (rule == (int)(sizeof _action_2_tbl / sizeof *_action_2_tbl)) GTEST_SKIP() << "every rule has its action";
    pcodell_t *tree = Node(I_NOP);
    std::string out = ReduceFatally([&] { _action_2(rule, tree); });
    EXPECT_NE(out.find("rule " + std::to_string(rule) + " has no action yet"), std::string::npos) << out;
    pcodellFreeTree(tree);
}

TEST_F(ReduceTest, DerivationDeeperThanTheStackIsTheErrorExpressionTooComplex) {
    // Every I_RIGHT level claims two entries: its own and its first leaf's.
    pcodell_t *tree = Node(I_NOP, nullptr, nullptr, 40);
    for (int depth = 0; depth < sATTRIBSTACKSIZE / 2 + 10; ++depth)
        tree = Node(I_RIGHT, Node(I_NOP, nullptr, nullptr, 40), tree, 40);
    _label(tree);
    yylineno = 1;
    std::string out = ReduceFatally(tree);
    EXPECT_NE(out.find("t.c:40:Error [1518] expression too complex (code generation holds " +
                       std::to_string(sATTRIBSTACKSIZE) + " nested operands)\n"),
              std::string::npos)
        << out;
    s_attrib_stack_tos = s_attrib_stack;
    pcodellFreeTree(tree);

    tree = Node(I_NOP);
    _label(tree);
    s_attrib_stack_tos = s_attrib_stack + sATTRIBSTACKSIZE - 1;  // no room for a leaf entry
    out = ReduceFatally(tree);
    EXPECT_NE(out.find("expression too complex"), std::string::npos) << out;
    s_attrib_stack_tos = s_attrib_stack + sATTRIBSTACKSIZE - 2;  // the last entry that fits
    sReduce(tree, brg_nt_stmt);
    EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack + sATTRIBSTACKSIZE - 1);
    pcodellFreeTree(tree);
}

bool HasMarker(const ocode *list) {
    for (; list; list = list->next)
        if (list->type == OC_PUSHTEMPS) return true;
    return false;
}

TEST_F(ReduceTest, StatementCodePassesThroughTheTemporariesSaveUnlessInlineAssembly) {
    bool from_asm = false;
    actions[2][kNop] = [&](pcodell_t *n) {
        ocode *marker = objAppend(objPushTemps(n->line, n->file), objPopTemps(n->line, n->file));
        if (!from_asm) {
            ATTR_SELF.ilist = marker;
            return;
        }
        ins *inst = inst_create();
        inst->from_inline_asm = 1;
        ATTR_SELF.ilist = objAppend(ocodeInst(inst, n->line, n->file), marker);
    };
    pcodell_t *tree = Node(I_NOP);
    _label(tree);
    sReduce(tree, brg_nt_stmt);
    EXPECT_FALSE(HasMarker(s_attrib_stack[0].ilist));
    from_asm = true;
    sReduce(tree, brg_nt_stmt);
    EXPECT_TRUE(HasMarker(s_attrib_stack[0].ilist));
    pcodellFreeTree(tree);
}

TEST_F(ReduceTest, TemporariesLastUntilTheEndOfTheStatement) {
    std::vector<int32_t> offsets;
    actions[2][kNop] = [&](pcodell_t *) {
        sAllocTempStorage(&ATTR_SELF, 2);
        EXPECT_EQ(ATTR_SELF.loc_sym, tmp_get_sym());
        offsets.push_back(ATTR_SELF.loc_offset);
    };
    pcodell_t *tree = Node(I_RIGHT, Node(I_NOP), Node(I_NOP));
    _label(tree);
    sReduce(tree, brg_nt_stmt);
    sReduce(tree, brg_nt_stmt);
    EXPECT_EQ(offsets, (std::vector<int32_t>{0, 2, 0, 2}));
    pcodellFreeTree(tree);
}

TEST_F(ReduceTest, RuleTextAccessor) {
    EXPECT_STREQ(dbg_brg_rule_string(kRight), "stmt: I_RIGHT(stmt,stmt)");
}

}  // namespace
