// The extended-mode labeller: worked cases of the chain closures and of the
// operator labellers, and properties of labelling random trees.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "frontend/symtbl.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

TEST(Labeller, ComplementOfAByteInW) {
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_COM8, leaf(t, {{brg_nt_wreg, 3}})));
    _label_I_COM8(n);
    EXPECT_EQ(cost(n, brg_nt_wreg_Z), 4);
    EXPECT_EQ(rule(n, brg_nt_wreg_Z), 2973);
    // The closure of wreg_Z gives wreg (464), whose closure tries marg8,
    // rv8ram16 (and through it tmp8), rv8ram8 and stmt in that order.
    const struct {
        // rv8ram8 is reached twice. Through rv8ram16 it first costs 6, as that chain adds nothing;
        // rule 144 straight from wreg then offers 5 and replaces it. tmp8 has just the path
        // through rv8ram16, hence 6 + 100.
        int nt, cost, rule;
    } expect[] = {
        {brg_nt_wreg, 4, 464},       {brg_nt_marg8, 5, 4118}, {brg_nt_rv8ram16, 6, 145},
        {brg_nt_tmp8, 106, 132},     {brg_nt_rv8ram8, 5, 144}, {brg_nt_stmt, 4, 63},
    };
    for (auto &e : expect) {
        EXPECT_EQ(cost(n, e.nt), e.cost) << _ntname[e.nt];
        EXPECT_EQ(rule(n, e.nt), e.rule) << _ntname[e.nt];
    }
}

TEST(Labeller, AChainResultThatOnlyTiesLeavesTheEarlierRule) {
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_NOP));
    n->state->cost[brg_nt_wreg] = 5;
    // The rule field holds a packed index into _decode_wreg and not a rule number, so the check
    // below compares with _decode_wreg[1]. The closure offers wreg at 5 + 0, which is not below
    // the 5 already there.
    n->state->rule.wreg = 1;
    n->state->cost[brg_nt_wreg_Z] = 5;
    _closure_wreg_Z(n, 5);
    EXPECT_EQ(cost(n, brg_nt_wreg), 5);
    EXPECT_EQ(rule(n, brg_nt_wreg), _decode_wreg[1]);
}

TEST(Labeller, ChainCyclesEndOnStrictImprovement) {
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_NOP));
    // bcarry and bncarry derive each other. From 3, rule 1527 gives bncarry 4, and going back by
    // 1526 would give bcarry 5, which is no improvement, so the recursion stops. The cost is set
    // by hand without a rule, which is why the rule of bcarry still reads 0.
    n->state->cost[brg_nt_bcarry] = 3;
    _closure_bcarry(n, 3);
    EXPECT_EQ(cost(n, brg_nt_bcarry), 3);
    EXPECT_EQ(rule(n, brg_nt_bcarry), 0);  // 1526 would give 5
    EXPECT_EQ(cost(n, brg_nt_bncarry), 4);
    EXPECT_EQ(rule(n, brg_nt_bncarry), 1527);
    EXPECT_EQ(cost(n, brg_nt_logic), 4);
    EXPECT_EQ(rule(n, brg_nt_logic), 1533);
    EXPECT_EQ(cost(n, brg_nt_rv16ram8), 6);
    EXPECT_EQ(rule(n, brg_nt_rv16ram8), 1494);
    EXPECT_EQ(cost(n, brg_nt_rv32ram16), 9);
    EXPECT_EQ(rule(n, brg_nt_rv32ram16), 1519);
}

TEST(Labeller, TemporariesCostAHundredMore) {
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_NOP));
    n->state->cost[brg_nt_rv8ram16] = 2;
    _closure_rv8ram16(n, 2);
    EXPECT_EQ(cost(n, brg_nt_tmp8), 102);
    EXPECT_EQ(rule(n, brg_nt_tmp8), 132);
    EXPECT_EQ(cost(n, brg_nt_rv8ram8), 2);
    EXPECT_EQ(rule(n, brg_nt_rv8ram8), 116);
}

TEST(Labeller, ByteRightShiftByAConstantCount) {
    const struct {
        // The cost is the operand's 3 plus the words of the shift. For a count of 3, rule 2913 is
        // recorded first at 3 + 10000, and rule 2931 then replaces it at 7.
        int count, cost, rule;
    } cases[] = {
        {1, 3 + 2, 2913},
        {3, 3 + 4, 2931},  // 2913 first costs 10003
        {4, 3 + 2, 2920},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_SHR8, leaf(t, {{brg_nt_wreg, 3}}), cnst(t, I_CNST8, c.count)));
        _label_I_SHR8(n);
        EXPECT_EQ(cost(n, brg_nt_wreg_Z), c.cost) << "count " << c.count;
        EXPECT_EQ(rule(n, brg_nt_wreg_Z), c.rule) << "count " << c.count;
    }
}

// The penalised 10003 is still below the 0x7fff of an underived nonterminal, so the rule is
// recorded. A failed condition therefore shows in the cost and not as rule 0.
TEST(Labeller, PenalisedRuleIsRecordedWhenNothingElseApplies) {
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_SHR8, leaf(t, {{brg_nt_s8ram8, 3}}), cnst(t, I_CNST8, 6)));
    _label_I_SHR8(n);
    EXPECT_EQ(cost(n, brg_nt_wreg_Z), 10003);
    EXPECT_EQ(rule(n, brg_nt_wreg_Z), 2915);
}

TEST(Labeller, EqualCostsGoToTheSmallerRuleNumber) {
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_SHR8, leaf(t, {{brg_nt_wreg, 1}, {brg_nt_v8ram8, 1}}), cnst(t, I_CNST8, 1)));
    _label_I_SHR8(n);
    EXPECT_EQ(cost(n, brg_nt_wreg_Z), 3);
    EXPECT_EQ(rule(n, brg_nt_wreg_Z), 2913);  // 2914 gives 3 too
}

TEST(Labeller, ShiftAssignCostsTheInPlaceSequence) {
    TreeBuilder t;
    pcodell_t *addr = fresh(t.op(I_IND8RAM8, leaf(t, {{brg_nt_pram8, 2}})));
    pcodell_t *n = fresh(t.op(I_SHL8A, addr, cnst(t, I_CNST8, 3)));
    _label_I_SHL8A(n);
    EXPECT_EQ(cost(n, brg_nt_v8ram8), 2 + 4);
    EXPECT_EQ(rule(n, brg_nt_v8ram8), 2939);
    // Without the inner operator the rule does not apply.
    pcodell_t *other = fresh(t.op(I_SHL8A, fresh(t.op(I_IND8RAM16, leaf(t, {{brg_nt_pram8, 2}}))),
                                  cnst(t, I_CNST8, 3)));
    // The leaf is the same pram8 as before, but it sits under I_IND8RAM16, so v8ram8 gets no rule
    // at all, not even a penalised one.
    _label_I_SHL8A(other);
    EXPECT_EQ(rule(other, brg_nt_v8ram8), 0);
}

// A pattern three operators deep: every inner operator is tested, and the
// leaf four levels down supplies the cost.
TEST(Labeller, NestedOperatorsReachTheDeepLeaf) {
    const struct {
        // The leaf costs 3 and rule 271 adds 8 when the constant is 0. With 5 its condition fails,
        // but the pattern still matches and 271 stays recorded. With I_MEMBERRAM8 the pattern
        // itself does not match, so the cost remains 0x7fff and the rule 0.
        int member_op, value, cost;
    } cases[] = {
        {I_MEMBERRAM16, 0, 3 + 8},
        {I_MEMBERRAM16, 5, 3 + 10000},  // only the penalised rule applies
        {I_MEMBERRAM8, 0, 0x7fff},      // an inner operator differs
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *indx = fresh(t.op(I_INDXRAM16, leaf(t, {{brg_nt_v16stk_i, 3}})));
        pcodell_t *member = fresh(t.op(c.member_op, indx));
        pcodell_t *target = fresh(t.op(I_IND16RAM16, member));
        pcodell_t *n = fresh(t.op(I_MOV16, target, cnst(t, I_CNST16, c.value)));
        _label_I_MOV16(n);
        EXPECT_EQ(cost(n, brg_nt_stmt), c.cost) << c.value;
        EXPECT_EQ(rule(n, brg_nt_stmt), c.cost == 0x7fff ? 0 : 271) << c.value;
    }
}

TEST(Labeller, OneBitFieldsCostAThousandMoreWhenWider) {
    for (int width : {1, 3}) {
        TreeBuilder t;
        pcodell_t *object = fresh(t.op(I_IND8RAM16, leaf(t, {{brg_nt_pram16, 2}})));
        pcodell_t *n = fresh(t.op(I_BITFRAM16, object));
        // The width has to be set before labelling, because the cost of rule 3944 depends on it.
        // At width 3 the chain rule 3930 offers bitfram16 at 1002, and rule 3952 then replaces it
        // at 2.
        n->data.expr.member.bit_size = width;
        _label_I_BITFRAM16(n);
        EXPECT_EQ(cost(n, brg_nt_bitfoneram16), width == 1 ? 2 : 1002) << width;
        EXPECT_EQ(rule(n, brg_nt_bitfoneram16), 3944);
        // A one-bit field gets bitfram16 first through the chain from
        // bitfoneram16 (3930), which rule 3952 only ties.
        EXPECT_EQ(cost(n, brg_nt_bitfram16), 2) << width;
        EXPECT_EQ(rule(n, brg_nt_bitfram16), width == 1 ? 3930 : 3952) << width;
    }
}

TEST(Labeller, BitFieldPlacesToWriteAreNeverStructureValues) {
    // A structure value may be a copy in a temporary: a store to a field of
    // it would be lost, so it gives no place to write; its fields are read.
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_BITFRAM16, leaf(t, {{brg_nt_vstructram16, 2}})));
    n->data.expr.member.bit_size = 1;
    _label_I_BITFRAM16(n);
    EXPECT_EQ(cost(n, brg_nt_bitfoneram16), 0x7fff);
    EXPECT_EQ(cost(n, brg_nt_bitfram16), 0x7fff);
    // The field node itself derived neither kind of place, yet the read costs 2. That cost comes
    // from the vstructram16 leaf below it, which the read rule reaches by testing I_BITFRAM16 as
    // an inner operator.
    pcodell_t *read = fresh(t.op(I_IND8RAM16, n));
    _label_I_IND8RAM16(read);
    EXPECT_EQ(cost(read, brg_nt_vbitfoneram16), 2);
    EXPECT_EQ(rule(read, brg_nt_vbitfoneram16), 5017);
}

TEST(Labeller, FrameIdentifierWithNegativeOffsetIsPenalised) {
    for (int offset : {0, 5, -1}) {
        TreeBuilder t;
        symbol sym{};
        sym.data.var.offset = offset;
        pcodell_t *n = t.op(I_IDSTK);
        // The node keeps a pointer to sym, so sym must live until _label has read its offset.
        n->data.expr.var.sym = &sym;
        _label(n);
        EXPECT_EQ(cost(n, brg_nt_pstk_i), offset >= 0 ? 0 : 10000) << offset;
        EXPECT_EQ(rule(n, brg_nt_pstk_i), 2377);
    }
}

TEST(Labeller, RuleTablesByNumber) {
    EXPECT_STREQ(_string[1], "stmt: I_BFUNCT");
    EXPECT_STREQ(_string[2973], "wreg_Z: I_COM8(wreg)");
    EXPECT_STREQ(_ntname[1], "stmt");
    EXPECT_STREQ(_ntname[134], "nbitmaskstk_i");
    for (int nt : {78, 106, 127}) {  // no rules
        match_state s{};
        EXPECT_EQ(_rule(&s, nt), 0) << _ntname[nt];
    }
    // Packed indices decode back to the rule: the last wreg_Z rule and the
    // first stmt rule.
    EXPECT_EQ(_decode_stmt[1], 1);
    // Index 0 is kept for "no rule", so a zeroed state reads as having no rule for a nonterminal.
    EXPECT_EQ(_decode_wreg_Z[0], 0);
}

// ---------------------------------------------------------------- properties

struct Op {
    int code, arity;
};

std::vector<Op> sOperators() {
    std::vector<Op> ops;
    for (int code = LL_FIRST_OPCODE; code < LL_LAST_OPCODE; ++code) {
        if (code == I_GOTO || code == I_IDSTK) continue;  // fatal; needs a symbol
        ops.push_back({code, pcodell_get_opcode_arity(code)});
    }
    return ops;
}

// Builds a tree with at most depth levels below its root and adds its nodes to count, which the
// caller must initialise. At depth 0 it draws again until it finds an operator without kids, so
// ops must hold at least one or the loop would not end. Depth 4 allows at most 31 nodes.
pcodell_t *sRandomTree(TreeBuilder &t, std::mt19937 &rng, const std::vector<Op> &ops, int depth, int &count) {
    // The 13 here must agree with the modulus used to pick a constant below. 0xFF, 0xFFFF and -1
    // look alike in a byte but differ in wider operations.
    static const int32_t s_constants[] = {0, 1, 2, 3, 4, 7, 8, 0xFF, 0x100, 0xFFFF, -1, 0x80, 12};
    std::uniform_int_distribution<size_t> pick(0, ops.size() - 1);
    Op op = ops[pick(rng)];
    while (depth == 0 && op.arity != 0) op = ops[pick(rng)];
    pcodell_t *n = t.op(op.code);
    ++count;
    n->data.expr.cnst.value.value.int32 = s_constants[rng() % 13];
    n->data.expr.cop = static_cast<int32_t>(rng() % 4);
    n->data.expr.member.bit_size = static_cast<int32_t>(1 + rng() % 3);
    n->data.expr.member.offset = static_cast<int32_t>(rng() % 3);
    n->data.expr.step = static_cast<int32_t>(1 + rng() % 2);
    if (op.arity >= 1) n->left = sRandomTree(t, rng, ops, depth - 1, count);
    if (op.arity >= 2) n->right = sRandomTree(t, rng, ops, depth - 1, count);
    return n;
}

// The ASSERT macros need a function returning void and leave just the current call, so the caller
// has to ask HasFatalFailure. A node without state ends the descent, and nothing below it is
// checked or counted.
void sCheckInvariant(const pcodell_t *n, int &checked) {
    if (!n || !n->state) return;
    ++checked;
    for (int nt = 1; nt <= BRG_NT_COUNT; ++nt) {
        int c = n->state->cost[nt];
        int r = _rule(n->state, nt);
        ASSERT_EQ(r == 0, c == 0x7fff) << _ntname[nt] << " at " << pcodell_get_opcode_name(n->opcode);
        // Penalties add up along a tree: four of them make 40000, which is above 0x7fff and must
        // not turn up as a recorded cost.
        ASSERT_LT(c, 0x7fff + 1);
        ASSERT_GE(c, 0);
        if (r) {
            // The colon belongs to the prefix: without it, the text of a wreg_Z rule would also
            // pass for wreg.
            std::string lhs = std::string(_ntname[nt]) + ": ";
            ASSERT_EQ(std::strncmp(_string[r], lhs.c_str(), lhs.size()), 0) << r << " for " << _ntname[nt];
        }
    }
    sCheckInvariant(n->left, checked);
    sCheckInvariant(n->right, checked);
}

TEST(LabellerProperty, RuleFieldIsZeroExactlyWhenTheCostIsUnknown) {
    std::mt19937 rng(12345);
    std::vector<Op> ops = sOperators();
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        TreeBuilder t;
        int count = 0;
        pcodell_t *root = sRandomTree(t, rng, ops, 4, count);
        _label(root);
        sCheckInvariant(root, checked);
        if (HasFatalFailure()) return;
    }
    // Nodes without state are skipped silently, so this guards against a run that passes because
    // it checked next to nothing.
    EXPECT_GT(checked, 1000);
}

// The trees are built before the clock starts, so the time covers labelling alone. One builder
// serves all roots and has to outlive them. The speed is reported, with 0 when no time was
// measured, but no limit is tested.
TEST(LabellerBenchmark, NodesPerSecond) {
    std::mt19937 rng(7);
    std::vector<Op> ops = sOperators();
    TreeBuilder t;
    int count = 0;
    std::vector<pcodell_t *> roots;
    while (count < 40000) roots.push_back(sRandomTree(t, rng, ops, 6, count));
    auto start = std::chrono::steady_clock::now();
    for (pcodell_t *root : roots) _label(root);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("labelled %d nodes in %.3f s: %.0f nodes per second\n", count, seconds,
                seconds > 0 ? count / seconds : 0.0);
    RecordProperty("nodes_per_second", static_cast<int>(seconds > 0 ? count / seconds : 0));
}

}  // namespace
