// The matcher generator's output for a small grammar (testgram.brg): closure
// order, ties, penalties, cost functions, nested patterns, the leaf and rule
// tables, the hook tables and the fatal paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csetjmp>
#include <random>
#include <string>

#include "support/cerror.h"
#include "testgram.h"
#include "treebuild.h"

using namespace testgram;

namespace testgram {
int s_hook0_calls, s_hook2_calls;
void test_hook0(pcodell_t *) { ++s_hook0_calls; }
void test_hook2(pcodell_t *) { ++s_hook2_calls; }
}  // namespace testgram

namespace {

enum { STMT = brg_nt_stmt, REG = brg_nt_reg, MEM = brg_nt_mem, CNST = brg_nt_cnst, TMP = brg_nt_tmp };

testgram::match_state *st(pcodell_t *n) { return reinterpret_cast<testgram::match_state *>(n->state); }
int cost(pcodell_t *n, int nt) { return st(n)->cost[nt]; }
int rule(pcodell_t *n, int nt) { return _rule(st(n), nt); }

// I_IND8RAM8(I_IDRAM8): mem 1 by rule 12.
pcodell_t *memNode(TreeBuilder &t) { return t.op(I_IND8RAM8, t.op(I_IDRAM8)); }

TEST(TestGrammar, ClosuresRunLastChainRuleFirstAndRecurseOnImprovement) {
    TreeBuilder t;
    pcodell_t *ind = memNode(t);
    _label(ind);
    // mem 1 (12); its closure tries 6 (stmt +0) before 3 (reg +2); reg's
    // closure then gives tmp (5), and mem and stmt stay as they are.
    EXPECT_EQ(cost(ind, MEM), 1);
    EXPECT_EQ(rule(ind, MEM), 12);
    EXPECT_EQ(cost(ind, STMT), 1);
    EXPECT_EQ(rule(ind, STMT), 6);
    EXPECT_EQ(cost(ind, REG), 3);
    EXPECT_EQ(rule(ind, REG), 3);
    EXPECT_EQ(cost(ind, TMP), 103);
    EXPECT_EQ(rule(ind, TMP), 5);

    pcodell_t *com = t.op(I_COM8, memNode(t));
    _label(com);
    // Rule 7 gives reg 4, whose closure reaches stmt through mem (rule 6)
    // before rule 2 ties it; rule 8 then gives reg 2 and everything follows.
    EXPECT_EQ(cost(com, REG), 2);
    EXPECT_EQ(rule(com, REG), 8);
    EXPECT_EQ(cost(com, MEM), 2);
    EXPECT_EQ(rule(com, MEM), 4);
    EXPECT_EQ(cost(com, STMT), 2);
    EXPECT_EQ(rule(com, STMT), 6);
    EXPECT_EQ(cost(com, TMP), 102);
}

TEST(TestGrammar, TieKeepsTheSmallerRuleNumber) {
    TreeBuilder t;
    pcodell_t *inner = t.op(I_COM8, memNode(t));  // reg 2 and mem 2
    pcodell_t *outer = t.op(I_COM8, inner);
    _label(outer);
    EXPECT_EQ(cost(outer, REG), 3);
    EXPECT_EQ(rule(outer, REG), 7);  // rule 8 also gives 3
}

struct PenaltyCase {
    int count;
    int expect_cost;
    int expect_rule;
};

TEST(TestGrammar, FailedConditionsCostThePenalty) {
    const PenaltyCase cases[] = {
        {1, 3 + 2, 10},      // rule 10 holds
        {3, 3 + 4, 11},      // rule 10 at 10003, then rule 11 at 7
        {5, 3 + 10000, 10},  // both fail: the first penalised rule stays
    };
    for (const PenaltyCase &c : cases) {
        TreeBuilder t;
        pcodell_t *n = t.op(I_SHR8, memNode(t), t.cnst(I_CNST8, c.count));  // reg 3
        _label(n);
        EXPECT_EQ(cost(n, REG), c.expect_cost) << "count " << c.count;
        EXPECT_EQ(rule(n, REG), c.expect_rule) << "count " << c.count;
    }
}

TEST(TestGrammar, CostFunctionsAndSubOperatorAmounts) {
    const int shift_words[] = {0, 2, 4, 4, 3, 4, 4, 3, 0};
    for (int n = 0; n <= 8; ++n) {
        TreeBuilder t;
        pcodell_t *node = t.op(I_SHL8A, memNode(t), t.cnst(I_CNST8, n));
        _label(node);
        EXPECT_EQ(cost(node, REG), 1 + shift_words[n] + 1) << "count " << n;
        EXPECT_EQ(rule(node, REG), 18);
    }
    const int amount[] = {1, 2, 3, 3};  // B_ADD, B_AND, B_OR, B_XOR
    for (int cop = B_ADD; cop <= B_XOR; ++cop) {
        TreeBuilder t;
        pcodell_t *node = t.op(I_cop8, memNode(t), t.cnst(I_CNST8, 7));
        node->data.expr.cop = cop;
        _label(node);
        EXPECT_EQ(cost(node, REG), 3 + amount[cop]) << "cop " << cop;
    }
}

TEST(TestGrammar, ConditionsReadTheLeftConstantByteAndTheSubOperator) {
    struct {
        int cop, constant, expect;
    } cases[] = {
        {B_AND, 0xFE, 3},         // one bit clear
        {B_AND, 0x7FFE, 3},       // only the low byte counts
        {B_AND, 0xFC, 3 + 1000},  // two bits clear
        {B_OR, 0xFE, 3 + 1000},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *node = t.op(I_cop8, t.cnst(I_CNST8, c.constant), memNode(t));
        node->data.expr.cop = c.cop;
        _label(node);
        EXPECT_EQ(cost(node, REG), c.expect) << c.cop << " " << c.constant;
        EXPECT_EQ(rule(node, REG), 20);
    }
}

TEST(TestGrammar, NestedPatternsTestInnerOperators) {
    TreeBuilder t;
    pcodell_t *direct = t.op(I_MOV8, t.op(I_IND8RAM8, t.op(I_IDRAM8)), t.op(I_COM8, memNode(t)));
    _label(direct);
    EXPECT_EQ(rule(direct, STMT), 14);
    EXPECT_EQ(cost(direct, STMT), 0 + 2 + 1);

    pcodell_t *deep = t.op(I_MOV8, t.op(I_IND8RAM8, t.op(I_IND16RAM8, t.op(I_IDRAM8))), t.cnst(I_CNST8, 4));
    _label(deep);
    EXPECT_EQ(rule(deep, STMT), 15);
    EXPECT_EQ(cost(deep, STMT), 0 + 0 + 3);

    // The inner operator differs: neither rule applies.
    pcodell_t *other = t.op(I_MOV8, t.op(I_IND16RAM8, t.op(I_IDRAM8)), t.cnst(I_CNST8, 4));
    _label(other);
    EXPECT_EQ(rule(other, STMT), 0);
    EXPECT_EQ(cost(other, STMT), 0x7fff);
}

TEST(TestGrammar, UnderivableLeavesRecordNothing) {
    TreeBuilder t;
    // Rule 17 has the rule-less nonterminal never at L; an I_CNST8 at L
    // derives only cnst, so I_cop8 derives nothing.
    pcodell_t *node = t.op(I_cop8, t.cnst(I_CNST8, 1), t.cnst(I_CNST8, 2));
    _label(node);
    for (int nt = 1; nt <= BRG_NT_COUNT; ++nt) {
        EXPECT_EQ(st(node)->cost[nt], 0x7fff) << _ntname[nt];
        EXPECT_EQ(_rule(st(node), nt), 0) << _ntname[nt];
    }
}

TEST(TestGrammar, KidsFollowTheLeafShapes) {
    TreeBuilder t;
    pcodell_t *a = t.op(I_IDRAM8), *b = t.op(I_IDRAM8), *c = t.op(I_IDRAM8), *d = t.op(I_IDRAM8);
    pcodell_t *kids[3] = {};
    struct {
        int rule;
        pcodell_t *node;
        std::vector<pcodell_t *> expect;
        std::vector<short> nts;
    } cases[] = {
        {1, a, {}, {}},
        {2, a, {a}, {REG}},
        {7, t.op(I_COM8, a), {a}, {REG}},
        {14, t.op(I_MOV8, t.op(I_IND8RAM8, a), b), {a, b}, {brg_nt_addr, REG}},
        {15, t.op(I_MOV8, t.op(I_IND8RAM8, t.op(I_IND16RAM8, a)), b), {a, b}, {brg_nt_addr, CNST}},
        {19, t.op(I_COND, a, t.op(I_LEFT, b, c)), {a, b, c}, {REG, STMT, STMT}},
        {20, t.op(I_cop8, d, a), {a}, {REG}},
    };
    for (auto &k : cases) {
        kids[0] = kids[1] = kids[2] = nullptr;
        _kids(k.node, k.rule, kids);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(kids[i], i < k.expect.size() ? k.expect[i] : nullptr) << "rule " << k.rule << " leaf " << i;
        std::vector<short> nts;
        for (const short *p = _nts[k.rule]; *p; ++p) nts.push_back(*p);
        EXPECT_EQ(nts, k.nts) << "rule " << k.rule;
    }
}

TEST(TestGrammar, TablesByNumber) {
    EXPECT_STREQ(_string[0], "");
    EXPECT_STREQ(_string[15], "stmt: I_MOV8(I_IND8RAM8(I_IND16RAM8(addr)),cnst)");
    EXPECT_STREQ(_string[21], "");  // no rule 21
    EXPECT_STREQ(_ntname[1], "stmt");
    EXPECT_STREQ(_ntname[7], "never");
    // Decode tables: index i is the i-th rule of the nonterminal.
    EXPECT_EQ(_decode_stmt[0], 0);
    EXPECT_EQ(_decode_stmt[4], 14);
    EXPECT_EQ(_decode_mem[2], 12);
    EXPECT_EQ(_decode_never[0], 0);
    EXPECT_EQ(_rule(nullptr, REG), 0);
    EXPECT_EQ(_rule(nullptr, 7), 0);
}

TEST(TestGrammar, RuleFieldsAreAsWideAsTheRuleCount) {
    testgram::match_state s{};
    s.rule.reg = 15;  // 9 rules: 4 bits
    EXPECT_EQ(s.rule.reg, 15u);
    s.rule.stmt = 7;  // 7 rules: 3 bits
    EXPECT_EQ(s.rule.stmt, 7u);
    s.rule.never = 1;  // no rule: still 1 bit
    EXPECT_EQ(s.rule.never, 1u);
    unsigned wide = 16;
    s.rule.reg = wide & 15;
    EXPECT_EQ(s.rule.reg, 0u);
}

TEST(TestGrammar, ReturnNodesDoNotLabelTheirKids) {
    TreeBuilder t;
    pcodell_t *kid = memNode(t);
    pcodell_t *ret = t.op(I_RET, kid);
    _label(ret);
    EXPECT_EQ(kid->state, nullptr);
    for (int nt = 1; nt <= BRG_NT_COUNT; ++nt) EXPECT_EQ(st(ret)->cost[nt], 0x7fff);
}

TEST(TestGrammar, HookTablesAndDispatch) {
    TreeBuilder t;
    pcodell_t *n = t.op(I_NOP);
    s_hook0_calls = s_hook2_calls = 0;
    _action_0(1, n);
    _action_1(1, n);  // rule 1 has no hook 1
    _action_2(1, n);
    EXPECT_EQ(s_hook0_calls, 1);
    EXPECT_EQ(s_hook2_calls, 1);
    EXPECT_EQ(_action_1_tbl[1], nullptr);
    // Rule 2 has no action: its hooks 0 and 2 are the shared pending action,
    // so that a reduction stops before the rule's leaves are reduced.
    EXPECT_TRUE(_action_is_pending(0, 2));
    EXPECT_TRUE(_action_is_pending(2, 2));
    EXPECT_EQ(_action_1_tbl[2], nullptr);
    _action_0(21, n);                      // no such rule: nothing
}

// Runs a hook that has no action yet; returns what it printed.
std::string sRunPending(int hook, int rule) {
    TreeBuilder t;
    pcodell_t *n = t.op(I_NOP);
    testing::internal::CaptureStdout();
    if (setjmp(abortbuf) == 0) {
        if (hook == 0) _action_0(rule, n);
        else if (hook == 1) _action_1(rule, n);
        else _action_2(rule, n);
        testing::internal::GetCapturedStdout();
        ADD_FAILURE() << "the pending action returned";
        return "";
    }
    return testing::internal::GetCapturedStdout();
}

TEST(TestGrammar, PendingActionsStopNamingTheRule) {
    EXPECT_NE(sRunPending(0, 2).find("rule 2 has no action yet"), std::string::npos);
    EXPECT_NE(sRunPending(2, 2).find("rule 2 has no action yet"), std::string::npos);
    EXPECT_NE(sRunPending(1, 14).find("rule 14 has no action yet"), std::string::npos);
}

// The fatal paths print on standard output and exit with status 1.
#define EXPECT_FATAL(statement, text) \
    EXPECT_EXIT({ dup2(2, 1); statement; }, testing::ExitedWithCode(1), text)

TEST(TestGrammarDeathTest, FatalPaths) {
    TreeBuilder t;
    pcodell_t *kids[3];
    EXPECT_FATAL(_label(nullptr), "^Null tree\n\n$");
    EXPECT_FATAL(_label(t.op(I_GOTO)), "^Bad terminal I_GOTO\n$");
    EXPECT_FATAL(_label(t.op(I_SECTION)), "^Bad terminal I_SECTION\n$");
    EXPECT_FATAL(_label(t.op(99)), "^Bad terminal 99\n$");
    EXPECT_FATAL(_label(t.op(378)), "^Bad terminal 378\n$");
    EXPECT_FATAL(_label(t.op(I_COM8, nullptr)), "^Null tree\n\n$");
    EXPECT_FATAL(_rule(nullptr, 0), "^Bad goal nonterminal 0\n\n$");
    EXPECT_FATAL(_rule(nullptr, 8), "^Bad goal nonterminal 8\n\n$");
    EXPECT_FATAL(_kids(nullptr, 1, kids), "^Null tree\n\n$");
    EXPECT_FATAL(_kids(t.op(I_NOP), 1, nullptr), "^Null kids\n\n$");
    EXPECT_FATAL(_kids(t.op(I_NOP), 0, kids), "^Bad rule number 0\n\n$");
    EXPECT_FATAL(_kids(t.op(I_NOP), 21, kids), "^Bad rule number 21\n\n$");
    EXPECT_FATAL(_kids(t.op(I_NOP), 26, kids), "^Bad rule number 26\n\n$");
}

}  // namespace
