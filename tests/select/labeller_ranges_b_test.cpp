// Labelling of the byte and 16-bit comparisons and of the folded byte or:
// conditions on constant leaves, inner widening operators, penalised rules
// that lose to a later rule or to a chain, and the volatile test of the fold.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// A constant node of the given width whose state says it is a general
// constant at 0 and can be loaded into W for 1, as a labelled constant is.
pcodell_t *konst(TreeBuilder &t, int opcode, int32_t value) {
    return cnst(t, opcode, value, {{brg_nt_gcnst, 0}, {brg_nt_wreg, 1}});
}

// One comparison of an operand x (of kind x_nt, cost 1) with a constant.
struct ConstCase {
    const char *what;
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
        label_one(n);
        expect(n, {c.nt, c.rule, c.cost}, c.what);
    }
}

const ConstCase kByteCases[] = {
    {"signed x < 0, frame byte", I_LT8S, false, brg_nt_v8stk_i, 0, brg_nt_bcarry, 1545, 1 + 1},
    {"signed x < 5 takes the constant as gcnst", I_LT8S, false, brg_nt_v8stk_i, 5, brg_nt_bncarry, 1562, 1 + 0 + 7},
    {"signed x < 5: the penalised sign test loses to the toggle", I_LT8S, false, brg_nt_v8stk_i, 5,
     brg_nt_bcarry, 1526, 1 + 0 + 7 + 1},
    {"only the low byte of the word is the constant", I_LT8S, false, brg_nt_v8stk_i, 0x1200,
     brg_nt_bcarry, 1545, 1 + 1},
    {"signed 0 < x", I_LT8S, true, brg_nt_v8stk_i, 0, brg_nt_bncarry, 1546, 1 + 4},
    {"signed banked x < 0 by rotation", I_LT8S, false, brg_nt_v8ram16, 0, brg_nt_bcarry, 1540, 1 + 2},
    {"signed banked x < 0 by mask", I_LT8S, false, brg_nt_v8ram16, 0, brg_nt_bnzero, 1544, 1 + 3},
    {"unsigned x < 0 never holds", I_LT8U, false, brg_nt_v8stk_i, 0, brg_nt_bcarry, 1583, 1 + 1},
    {"unsigned 0 < x", I_LT8U, true, brg_nt_v8stk_i, 0, brg_nt_bnzero, 1584, 1 + 1},
    {"unsigned x > 0", I_GT8U, false, brg_nt_v8stk_i, 0, brg_nt_bnzero, 1626, 1 + 1},
    {"unsigned 0 > x never holds", I_GT8U, true, brg_nt_v8stk_i, 0, brg_nt_bcarry, 1627, 1 + 1},
    {"unsigned x > 9 through gcnst", I_GT8U, false, brg_nt_v8stk_i, 9, brg_nt_bncarry, 1624, 1 + 0 + 2},
    {"signed x > 0", I_GT8S, false, brg_nt_v8stk_i, 0, brg_nt_bncarry, 1602, 1 + 4},
    {"signed 0 > x", I_GT8S, true, brg_nt_v8stk_i, 0, brg_nt_bcarry, 1603, 1 + 1},
    {"access x == 1", I_EQ8, false, brg_nt_v8ram8, 1, brg_nt_bzero, 1637, 1 + 1},
    {"access x == 2 goes through W", I_EQ8, false, brg_nt_v8ram8, 2, brg_nt_bzero, 1628, 1 + 1 + 1},
    {"banked x == 0x101 is a test for 1", I_EQ8, false, brg_nt_v8ram16, 0x101, brg_nt_bzero, 1639, 1 + 2},
    {"1 == x, frame byte", I_EQ8, true, brg_nt_v8stk_i, 1, brg_nt_bzero, 1642, 1 + 1},
    {"1 == x through FSR0", I_EQ8, true, brg_nt_rv8fsr0, 1, brg_nt_bzero, 1636, 1 + 1},
    {"x == 3 through FSR0 has only the penalised rule", I_EQ8, false, brg_nt_rv8fsr0, 3,
     brg_nt_bzero, 1635, 1 + kPenalty},
};

TEST(LabellerRangesB, ByteComparisonsWithConstants) {
    sRunConstCases(kByteCases, sizeof kByteCases / sizeof kByteCases[0], I_CNST8);
}

const ConstCase kWordCases[] = {
    {"unsigned x > 0, frame", I_GT16U, false, brg_nt_v16stk_i, 0, brg_nt_bnzero, 1829, 1 + 2},
    {"unsigned x > 1 takes the general rule", I_GT16U, false, brg_nt_v16stk_i, 1, brg_nt_bncarry, 1793, 1 + 0 + 4},
    {"unsigned x > 1 keeps the penalised test for bnzero", I_GT16U, false, brg_nt_v16stk_i, 1,
     brg_nt_bnzero, 1829, 1 + kPenalty},
    {"only the 16-bit view counts", I_GT16U, false, brg_nt_v16stk_i, 0x10000, brg_nt_bnzero, 1829, 1 + 2},
    {"unsigned 0 > x never holds", I_GT16U, true, brg_nt_v16stk_i, 0, brg_nt_bcarry, 1830, 1 + 1},
    {"unsigned x < 0 never holds", I_LT16U, false, brg_nt_v16stk_i, 0, brg_nt_bcarry, 1711, 1 + 1},
    {"unsigned 0 < x", I_LT16U, true, brg_nt_v16stk_i, 0, brg_nt_bnzero, 1712, 1 + 2},
    {"FSR0 word > any constant", I_GT16U, false, brg_nt_rv16fsr0, 0x1234, brg_nt_bncarry, 1777, 1 + 5},
    {"signed x < 0, frame", I_LT16S, false, brg_nt_v16stk_i, 0, brg_nt_bcarry, 1770, 1 + 1},
    {"signed x < 7 through gcnst", I_LT16S, false, brg_nt_v16stk_i, 7, brg_nt_bncarry, 1768, 1 + 0 + 9},
    {"signed x < 7: the penalised sign test loses to the toggle", I_LT16S, false, brg_nt_v16stk_i, 7,
     brg_nt_bcarry, 1526, 1 + 0 + 9 + 1},
    {"signed banked x < 0", I_LT16S, false, brg_nt_v16ram16, 0, brg_nt_bcarry, 1722, 1 + 2},
    {"signed 0 > x, frame", I_GT16S, true, brg_nt_v16stk_i, 0, brg_nt_bcarry, 1886, 1 + 1},
    {"signed 5 > x: the penalised sign test loses to the toggle", I_GT16S, true, brg_nt_v16stk_i, 5,
     brg_nt_bcarry, 1526, 1 + 0 + 9 + 1},
    {"access x == 0", I_EQ16, false, brg_nt_v16ram8, 0x0000, brg_nt_bzero, 1895, 1 + 3},
    {"access x == 0x1200", I_EQ16, false, brg_nt_v16ram8, 0x1200, brg_nt_bzero, 1895, 1 + 4},
    {"access x == 0x1234 ties the gcnst rule and keeps it", I_EQ16, false, brg_nt_v16ram8, 0x1234,
     brg_nt_bzero, 1895, 1 + 5},
    {"banked x == 0xFFFF", I_EQ16, false, brg_nt_v16ram16, 0xFFFF, brg_nt_bzero, 1893, 1 + 4},
    {"banked x == 0x0034 bytewise", I_EQ16, false, brg_nt_v16ram16, 0x0034, brg_nt_bzero, 1894, 1 + 5},
    {"FSR0 word == 0xFFFF bytewise", I_EQ16, false, brg_nt_rv16fsr0, 0xFFFF, brg_nt_bzero, 1896, 1 + 5},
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
        pcodell_t *k = labelled_cnst(t, I_CNST16, c.value);
        pcodell_t *n = fresh(t.op(I_EQ16, leaf(t, {{brg_nt_v16stk_i, 1}}), k));
        _label_I_EQ16(n);
        EXPECT_EQ(cost(n, brg_nt_bzero), c.cost) << std::hex << c.value;
        EXPECT_EQ(rule(n, brg_nt_bzero), c.rule) << std::hex << c.value;
    }
}

TEST(LabellerRangesB, WideningMustBeTheInnerOperatorOfThePattern) {
    const struct {
        const char *what;
        int opcode, widen;
        bool widened_left;
        int byte_nt;
        int nt, rule, cost;
    } cases[] = {
        {"unsigned < zero-extended frame byte", I_LT16U, I_C8TO16U, false, brg_nt_v8stk_i,
         brg_nt_bncarry, 1682, 1 + 1 + 4},
        {"signed < sign-extended frame byte", I_LT16S, I_C8TO16S, false, brg_nt_v8stk_i,
         brg_nt_bncarry, 1740, 1 + 1 + 10},
        {"unsigned < sign-extended byte has no rule", I_LT16U, I_C8TO16S, false, brg_nt_v8stk_i,
         brg_nt_bncarry, 0, kNone},
        {"signed > sign-extended W on the left", I_GT16S, I_C8TO16S, true, brg_nt_wreg,
         brg_nt_bncarry, 1881, 1 + 1 + 11},
        {"sign-extended W == frame word", I_EQ16, I_C8TO16S, true, brg_nt_wreg, brg_nt_bzero, 1940, 1 + 1 + 6},
        {"zero-extended W is no pattern of equality", I_EQ16, I_C8TO16U, true, brg_nt_wreg, brg_nt_bzero, 0, kNone},
        {"zero-extended access byte > access word", I_GT16U, I_C8TO16U, true, brg_nt_v8ram8,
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
        label_one(n);
        expect(n, {c.nt, c.rule, c.cost}, c.what);
    }
}

TEST(LabellerRangesB, FoldedByteOrRefusesAVolatileRightOperand) {
    // The short-circuit or (1535) is tried first. A plain byte folds into
    // the chain, which leaves as bnzero (1536) and becomes logic (1530),
    // cheaper than the short-circuit or.
    expect_or_with_a_byte_test(
        {{brg_nt_lor_wreg, 1539, 2 + 2}, {brg_nt_bnzero, 1536, 2 + 2}, {brg_nt_logic, 1530, 2 + 2 + 1}},
        {{brg_nt_lor_wreg, 1539, 2 + kPenalty}, {brg_nt_logic, 1535, 3 + 4}});
}

}  // namespace
