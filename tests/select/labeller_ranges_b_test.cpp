// Labelling of the byte and 16-bit comparisons and of the folded byte or:
// conditions on constant leaves, inner widening operators, penalised rules
// that lose to a later rule or to a chain, and the volatile test of the fold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "frontend/symtbl.h"
#include "select/gen18-main.h"
#include "translate/pcodell.h"
#include "treebuild.h"

namespace {

constexpr int kPenalty = 10000;
constexpr int kNone = 0x7fff;

using Labeller = void (*)(pcodell_t *);

// A fresh state in which nothing is derivable, as _label gives a node before
// its labeller runs.
pcodell_t *fresh(pcodell_t *n) {
    free(n->state);
    match_state *s = static_cast<match_state *>(calloc(1, sizeof(match_state)));
    for (int i = 1; i <= BRG_NT_COUNT; ++i) s->cost[i] = kNone;
    n->state = s;
    return n;
}

pcodell_t *leaf(TreeBuilder &t, std::initializer_list<std::pair<int, int>> costs) {
    return t.leaf<match_state>(costs, BRG_NT_COUNT);
}

// A constant node of the given width whose state says it is a general
// constant at 0 and can be loaded into W for 1, as a labelled constant is.
pcodell_t *konst(TreeBuilder &t, int opcode, int32_t value) {
    pcodell_t *n = leaf(t, {{brg_nt_gcnst, 0}, {brg_nt_wreg, 1}});
    n->opcode = opcode;
    n->data.expr.cnst.value.value.int32 = value;
    return n;
}

int cost(pcodell_t *n, int nt) { return n->state->cost[nt]; }
int rule(pcodell_t *n, int nt) { return _rule(n->state, nt); }

// One comparison of an operand x (of kind x_nt, cost 1) with a constant.
struct ConstCase {
    const char *what;
    Labeller label;
    int opcode;
    bool const_left;  // the constant is the left operand
    int x_nt;
    int32_t value;   // the whole word of the constant node
    int nt;          // nonterminal checked at the comparison
    int rule, cost;  // its rule and cost
};

void sRunConstCases(const ConstCase *cases, size_t count, int cnst_opcode) {
    for (size_t i = 0; i < count; ++i) {
        const ConstCase &c = cases[i];
        TreeBuilder t;
        pcodell_t *x = leaf(t, {{c.x_nt, 1}});
        pcodell_t *k = konst(t, cnst_opcode, c.value);
        pcodell_t *n = fresh(c.const_left ? t.op(c.opcode, k, x) : t.op(c.opcode, x, k));
        c.label(n);
        EXPECT_EQ(cost(n, c.nt), c.cost) << c.what;
        EXPECT_EQ(rule(n, c.nt), c.rule) << c.what;
    }
}

const ConstCase kByteCases[] = {
    {"signed x < 0, frame byte", _label_I_LT8S, I_LT8S, false, brg_nt_v8stk_i, 0, brg_nt_bcarry, 1545, 1 + 1},
    {"signed x < 5 takes the constant as gcnst", _label_I_LT8S, I_LT8S, false, brg_nt_v8stk_i, 5, brg_nt_bncarry,
     1562, 1 + 0 + 7},
    {"signed x < 5: the penalised sign test loses to the toggle", _label_I_LT8S, I_LT8S, false, brg_nt_v8stk_i, 5,
     brg_nt_bcarry, 1526, 1 + 0 + 7 + 1},
    {"only the low byte of the word is the constant", _label_I_LT8S, I_LT8S, false, brg_nt_v8stk_i, 0x1200,
     brg_nt_bcarry, 1545, 1 + 1},
    {"signed 0 < x", _label_I_LT8S, I_LT8S, true, brg_nt_v8stk_i, 0, brg_nt_bncarry, 1546, 1 + 4},
    {"signed banked x < 0 by rotation", _label_I_LT8S, I_LT8S, false, brg_nt_v8ram16, 0, brg_nt_bcarry, 1540, 1 + 2},
    {"signed banked x < 0 by mask", _label_I_LT8S, I_LT8S, false, brg_nt_v8ram16, 0, brg_nt_bnzero, 1544, 1 + 3},
    {"unsigned x < 0 never holds", _label_I_LT8U, I_LT8U, false, brg_nt_v8stk_i, 0, brg_nt_bcarry, 1583, 1 + 1},
    {"unsigned 0 < x", _label_I_LT8U, I_LT8U, true, brg_nt_v8stk_i, 0, brg_nt_bnzero, 1584, 1 + 1},
    {"unsigned x > 0", _label_I_GT8U, I_GT8U, false, brg_nt_v8stk_i, 0, brg_nt_bnzero, 1626, 1 + 1},
    {"unsigned 0 > x never holds", _label_I_GT8U, I_GT8U, true, brg_nt_v8stk_i, 0, brg_nt_bcarry, 1627, 1 + 1},
    {"unsigned x > 9 through gcnst", _label_I_GT8U, I_GT8U, false, brg_nt_v8stk_i, 9, brg_nt_bncarry, 1624,
     1 + 0 + 2},
    {"signed x > 0", _label_I_GT8S, I_GT8S, false, brg_nt_v8stk_i, 0, brg_nt_bncarry, 1602, 1 + 4},
    {"signed 0 > x", _label_I_GT8S, I_GT8S, true, brg_nt_v8stk_i, 0, brg_nt_bcarry, 1603, 1 + 1},
    {"access x == 1", _label_I_EQ8, I_EQ8, false, brg_nt_v8ram8, 1, brg_nt_bzero, 1637, 1 + 1},
    {"access x == 2 goes through W", _label_I_EQ8, I_EQ8, false, brg_nt_v8ram8, 2, brg_nt_bzero, 1628, 1 + 1 + 1},
    {"banked x == 0x101 is a test for 1", _label_I_EQ8, I_EQ8, false, brg_nt_v8ram16, 0x101, brg_nt_bzero, 1639,
     1 + 2},
    {"1 == x, frame byte", _label_I_EQ8, I_EQ8, true, brg_nt_v8stk_i, 1, brg_nt_bzero, 1642, 1 + 1},
    {"1 == x through FSR0", _label_I_EQ8, I_EQ8, true, brg_nt_rv8fsr0, 1, brg_nt_bzero, 1636, 1 + 1},
    {"x == 3 through FSR0 has only the penalised rule", _label_I_EQ8, I_EQ8, false, brg_nt_rv8fsr0, 3,
     brg_nt_bzero, 1635, 1 + kPenalty},
};

TEST(LabellerRangesB, ByteComparisonsWithConstants) {
    sRunConstCases(kByteCases, sizeof kByteCases / sizeof kByteCases[0], I_CNST8);
}

const ConstCase kWordCases[] = {
    {"unsigned x > 0, frame", _label_I_GT16U, I_GT16U, false, brg_nt_v16stk_i, 0, brg_nt_bnzero, 1829, 1 + 2},
    {"unsigned x > 1 takes the general rule", _label_I_GT16U, I_GT16U, false, brg_nt_v16stk_i, 1, brg_nt_bncarry,
     1793, 1 + 0 + 4},
    {"unsigned x > 1 keeps the penalised test for bnzero", _label_I_GT16U, I_GT16U, false, brg_nt_v16stk_i, 1,
     brg_nt_bnzero, 1829, 1 + kPenalty},
    {"only the 16-bit view counts", _label_I_GT16U, I_GT16U, false, brg_nt_v16stk_i, 0x10000, brg_nt_bnzero, 1829,
     1 + 2},
    {"unsigned 0 > x never holds", _label_I_GT16U, I_GT16U, true, brg_nt_v16stk_i, 0, brg_nt_bcarry, 1830, 1 + 1},
    {"unsigned x < 0 never holds", _label_I_LT16U, I_LT16U, false, brg_nt_v16stk_i, 0, brg_nt_bcarry, 1711, 1 + 1},
    {"unsigned 0 < x", _label_I_LT16U, I_LT16U, true, brg_nt_v16stk_i, 0, brg_nt_bnzero, 1712, 1 + 2},
    {"FSR0 word > any constant", _label_I_GT16U, I_GT16U, false, brg_nt_rv16fsr0, 0x1234, brg_nt_bncarry, 1777,
     1 + 5},
    {"signed x < 0, frame", _label_I_LT16S, I_LT16S, false, brg_nt_v16stk_i, 0, brg_nt_bcarry, 1770, 1 + 1},
    {"signed x < 7 through gcnst", _label_I_LT16S, I_LT16S, false, brg_nt_v16stk_i, 7, brg_nt_bncarry, 1768,
     1 + 0 + 9},
    {"signed x < 7: the penalised sign test loses to the toggle", _label_I_LT16S, I_LT16S, false, brg_nt_v16stk_i, 7,
     brg_nt_bcarry, 1526, 1 + 0 + 9 + 1},
    {"signed banked x < 0", _label_I_LT16S, I_LT16S, false, brg_nt_v16ram16, 0, brg_nt_bcarry, 1722, 1 + 2},
    {"signed 0 > x, frame", _label_I_GT16S, I_GT16S, true, brg_nt_v16stk_i, 0, brg_nt_bcarry, 1886, 1 + 1},
    {"signed 5 > x: the penalised sign test loses to the toggle", _label_I_GT16S, I_GT16S, true, brg_nt_v16stk_i, 5,
     brg_nt_bcarry, 1526, 1 + 0 + 9 + 1},
    {"access x == 0", _label_I_EQ16, I_EQ16, false, brg_nt_v16ram8, 0x0000, brg_nt_bzero, 1895, 1 + 3},
    {"access x == 0x1200", _label_I_EQ16, I_EQ16, false, brg_nt_v16ram8, 0x1200, brg_nt_bzero, 1895, 1 + 4},
    {"access x == 0x1234 ties the gcnst rule and keeps it", _label_I_EQ16, I_EQ16, false, brg_nt_v16ram8, 0x1234,
     brg_nt_bzero, 1895, 1 + 5},
    {"banked x == 0xFFFF", _label_I_EQ16, I_EQ16, false, brg_nt_v16ram16, 0xFFFF, brg_nt_bzero, 1893, 1 + 4},
    {"banked x == 0x0034 bytewise", _label_I_EQ16, I_EQ16, false, brg_nt_v16ram16, 0x0034, brg_nt_bzero, 1894,
     1 + 5},
    {"FSR0 word == 0xFFFF bytewise", _label_I_EQ16, I_EQ16, false, brg_nt_rv16fsr0, 0xFFFF, brg_nt_bzero, 1896,
     1 + 5},
};

TEST(LabellerRangesB, SixteenBitComparisonsWithConstants) {
    sRunConstCases(kWordCases, sizeof kWordCases / sizeof kWordCases[0], I_CNST16);
}

TEST(LabellerRangesB, AccessWordEqualToAllOnesTakesTheBankedRule) {
    // Every access-bank word is also a banked word at no cost: 1893 (4)
    // beats the access-bank bytewise rule 1895 (5).
    TreeBuilder t;
    pcodell_t *x = leaf(t, {{brg_nt_v16ram8, 1}, {brg_nt_v16ram16, 1}});
    pcodell_t *n = fresh(t.op(I_EQ16, x, konst(t, I_CNST16, 0xFFFF)));
    _label_I_EQ16(n);
    EXPECT_EQ(cost(n, brg_nt_bzero), 1 + 4);
    EXPECT_EQ(rule(n, brg_nt_bzero), 1893);
}

TEST(LabellerRangesB, FrameWordEqualToAConstantWithTheConstantLabelled) {
    // The constant labelled by its own rules is a gcnst and, below 0x100, a
    // wregZE; ties go to the earlier rules 1913 and 1941.
    const struct {
        int32_t value;
        int rule, cost;
    } cases[] = {
        {0xFFFF, 1943, 1 + 3}, {0x0000, 1944, 1 + 3}, {0x1200, 1944, 1 + 4},
        {0x00FF, 1941, 1 + 4}, {0x1234, 1913, 1 + 5},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *k = t.cnst(I_CNST16, c.value);
        _label(k);
        pcodell_t *n = fresh(t.op(I_EQ16, leaf(t, {{brg_nt_v16stk_i, 1}}), k));
        _label_I_EQ16(n);
        EXPECT_EQ(cost(n, brg_nt_bzero), c.cost) << std::hex << c.value;
        EXPECT_EQ(rule(n, brg_nt_bzero), c.rule) << std::hex << c.value;
    }
}

TEST(LabellerRangesB, WideningMustBeTheInnerOperatorOfThePattern) {
    const struct {
        const char *what;
        Labeller label;
        int opcode, widen;
        bool widened_left;
        int byte_nt;
        int nt, rule, cost;
    } cases[] = {
        {"unsigned < zero-extended frame byte", _label_I_LT16U, I_LT16U, I_C8TO16U, false, brg_nt_v8stk_i,
         brg_nt_bncarry, 1682, 1 + 1 + 4},
        {"signed < sign-extended frame byte", _label_I_LT16S, I_LT16S, I_C8TO16S, false, brg_nt_v8stk_i,
         brg_nt_bncarry, 1740, 1 + 1 + 10},
        {"unsigned < sign-extended byte has no rule", _label_I_LT16U, I_LT16U, I_C8TO16S, false, brg_nt_v8stk_i,
         brg_nt_bncarry, 0, kNone},
        {"signed > sign-extended W on the left", _label_I_GT16S, I_GT16S, I_C8TO16S, true, brg_nt_wreg,
         brg_nt_bncarry, 1881, 1 + 1 + 11},
        {"sign-extended W == frame word", _label_I_EQ16, I_EQ16, I_C8TO16S, true, brg_nt_wreg, brg_nt_bzero, 1940,
         1 + 1 + 6},
        {"zero-extended W is no pattern of equality", _label_I_EQ16, I_EQ16, I_C8TO16U, true, brg_nt_wreg,
         brg_nt_bzero, 0, kNone},
        {"zero-extended access byte > access word", _label_I_GT16U, I_GT16U, I_C8TO16U, true, brg_nt_v8ram8,
         brg_nt_bncarry, 1802, 1 + 1 + 4},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // The widening node itself derives nothing, so only the patterns
        // with the inner operator reach the byte below it.
        pcodell_t *wide = fresh(t.op(c.widen, leaf(t, {{c.byte_nt, 1}})));
        int other_nt = c.byte_nt == brg_nt_v8ram8 ? brg_nt_v16ram8 : brg_nt_v16stk_i;
        pcodell_t *other = leaf(t, {{other_nt, 1}});
        pcodell_t *n = fresh(c.widened_left ? t.op(c.opcode, wide, other) : t.op(c.opcode, other, wide));
        c.label(n);
        EXPECT_EQ(cost(n, c.nt), c.cost) << c.what;
        EXPECT_EQ(rule(n, c.nt), c.rule) << c.what;
    }
}

TEST(LabellerRangesB, FoldedByteOrRefusesAVolatileRightOperand) {
    for (bool is_volatile : {false, true}) {
        TreeBuilder t;
        type_node type = {};
        type.qualifiers = is_volatile ? TQ_VOLATILE : 0;
        symbol var = {};
        var.data.var.type = &type;
        pcodell_t *id = fresh(t.op(I_IDRAM16));
        id->data.expr.var.sym = &var;
        pcodell_t *ind = fresh(t.op(I_IND8RAM16, id));
        // The right test and the left chain are logic values too, so the
        // short-circuit or (1535, tried first) is the alternative.
        pcodell_t *tst = leaf(t, {{brg_nt_logic, 4}});
        tst->opcode = I_TST8;
        tst->left = ind;
        pcodell_t *left = leaf(t, {{brg_nt_lor_wreg, 2}, {brg_nt_logic, 3}});
        pcodell_t *n = fresh(t.op(I_LOR, left, tst));
        _label_I_LOR(n);
        const char *what = is_volatile ? "volatile" : "not volatile";
        if (is_volatile) {
            EXPECT_EQ(cost(n, brg_nt_lor_wreg), 2 + kPenalty) << what;
            EXPECT_EQ(cost(n, brg_nt_logic), 3 + 4) << what;
            EXPECT_EQ(rule(n, brg_nt_logic), 1535) << what;
        } else {
            EXPECT_EQ(cost(n, brg_nt_lor_wreg), 2 + 2) << what;
            // The fold leaves as bnzero (1536) and becomes logic (1530),
            // cheaper than the short-circuit or.
            EXPECT_EQ(cost(n, brg_nt_bnzero), 2 + 2) << what;
            EXPECT_EQ(rule(n, brg_nt_bnzero), 1536) << what;
            EXPECT_EQ(cost(n, brg_nt_logic), 2 + 2 + 1) << what;
            EXPECT_EQ(rule(n, brg_nt_logic), 1530) << what;
        }
        EXPECT_EQ(rule(n, brg_nt_lor_wreg), 1539) << what;
    }
}

}  // namespace
