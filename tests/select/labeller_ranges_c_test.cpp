// Labelling of the masked 16-bit truth tests and of the 24- and 32-bit
// comparisons: conditions on constant leaves and sub-operators, inner
// operators of the patterns, and how an earlier rule's closure meets a later
// rule of the same labeller.
#include <gtest/gtest.h>

#include <cstdint>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// ------------------------------------------------- masked 16-bit truth tests

struct MaskCase {
    const char *what;
    // Put in the table by nonterminal, because the same mask leads to a different pair of rules
    // for each storage kind: 1948 and 1949 for v16ram8, but 1952 for the low byte of v16ram16.
    int x_nt;         // kind of the non-constant operand of the I_cop16
    // The side matters because the patterns are positional: 0x0040 to the right of a v16ram8
    // operand expects 1948, while 0x00f0 to its left expects 1958.
    bool mask_left;   // the mask is the I_cop16's left operand
    // With anything but B_AND the pattern still matches by shape, but its condition fails, so the
    // row expects kPenalty in place of the rule's normal cost.
    int cop;          // sub-operator of the I_cop16
    // Bits above the low sixteen do not count: 0x12340040 is treated as 0x0040 and still passes as
    // a low-byte mask.
    int32_t mask;     // the whole word of the I_CNST16 leaf
    int rule, cost;   // bnzero of the I_TST16, x costing 1
};

// The rules come in pairs, low byte first. For B_AND with 0x4000 the low-byte rule 1948 is
// penalised and 1949 costs 2, so bnzero is 1 + 2 = 3. With 0x4040 both are penalised at equal
// cost, and a later rule replaces an earlier one only when it is cheaper, so 1948 stays. A
// penalised row therefore names the first rule of its pair, even for x + 0x4000, where the mask
// has only high-byte bits.
const MaskCase kMaskCases[] = {
    {"x & 0x0040 tests the low byte", brg_nt_v16ram8, false, B_AND, 0x0040, 1948, 1 + 2},
    {"x & 0x4000 tests the high byte", brg_nt_v16ram8, false, B_AND, 0x4000, 1949, 1 + 2},
    {"x & 0x4040 fits neither rule", brg_nt_v16ram8, false, B_AND, 0x4040, 1948, 1 + kPenalty},
    {"x | 0x0040 is no and", brg_nt_v16ram8, false, B_OR, 0x0040, 1948, 1 + kPenalty},
    {"x + 0x4000 is no and", brg_nt_v16ram8, false, B_ADD, 0x4000, 1948, 1 + kPenalty},
    {"x & 0 fits both, the first wins", brg_nt_v16ram8, false, B_AND, 0x0000, 1948, 1 + 2},
    {"only the 16-bit view of the word counts", brg_nt_v16ram8, false, B_AND, 0x12340040, 1948, 1 + 2},
    {"product registers, high byte", brg_nt_s16ram8, false, B_AND, 0x8000, 1951, 1 + 2},
    {"banked, low byte", brg_nt_v16ram16, false, B_AND, 0x00ff, 1952, 1 + 3},
    {"frame, high byte", brg_nt_v16stk_i, false, B_AND, 0x0100, 1955, 1 + 2},
    {"program memory, low byte", brg_nt_rv16tblptr, false, B_AND, 0x0001, 1956, 1 + 3},
    {"mask on the left, low byte", brg_nt_v16ram8, true, B_AND, 0x00f0, 1958, 1 + 2},
    {"mask on the left, frame high byte", brg_nt_v16stk_i, true, B_AND, 0xf000, 1965, 1 + 2},
    {"mask on the left, program memory high byte", brg_nt_rv16tblptr, true, B_AND, 0x0f00, 1967, 1 + 3},
    {"mask on the left, both bytes set", brg_nt_v16ram16, true, B_AND, 0x0101, 1962, 1 + kPenalty},
    {"mask on the left, xor", brg_nt_s16ram8, true, B_XOR, 0x0001, 1960, 1 + kPenalty},
};

TEST(LabellerRangesC, MaskedSixteenBitTests) {
    for (const MaskCase &c : kMaskCases) {
        TreeBuilder t;
        pcodell_t *x = leaf(t, c.x_nt, 1);
        // The mask gets no nonterminals of its own, so it can take part only where a pattern names
        // the I_CNST16 leaf itself.
        pcodell_t *mask = cnst(t, I_CNST16, c.mask);
        pcodell_t *cop = fresh(c.mask_left ? t.op(I_cop16, mask, x) : t.op(I_cop16, x, mask));
        // The sub-operator lives in the node's data and not in its opcode. It must be set before
        // the labeller runs, since the rule conditions depend on it.
        cop->data.expr.cop = c.cop;
        pcodell_t *n = fresh(t.op(I_TST16, cop));
        // Only the I_TST16 is labelled here. Its rules look through the I_cop16 down to the two
        // leaves, so the expected cost is that of x plus the rule, with nothing added for the
        // inner node.
        _label_I_TST16(n);
        expect(n, {brg_nt_bnzero, c.rule, c.cost}, c.what);
    }
}

TEST(LabellerRangesC, MaskedTestNeedsTheConstantLeaf) {
    // An I_cop16 of two variables is no masked test: the rules are skipped.
    TreeBuilder t;
    pcodell_t *cop = fresh(t.op(I_cop16, leaf(t, brg_nt_v16ram8, 1), leaf(t, brg_nt_v16ram8, 1)));
    // B_AND is what the masked rules ask for, so the missing constant is the only reason left for
    // them not to apply.
    cop->data.expr.cop = B_AND;
    pcodell_t *n = fresh(t.op(I_TST16, cop));
    _label_I_TST16(n);
    // A pattern that does not match leaves kNone and rule 0. That differs from a matched pattern
    // whose condition fails, which records its rule number at kPenalty.
    EXPECT_EQ(cost(n, brg_nt_bnzero), kNone);
    EXPECT_EQ(rule(n, brg_nt_bnzero), 0);
}

// ------------------------------------ comparisons with a constant-zero leaf

struct ZeroCase {
    const char *what;
    // The two opcodes must agree in width, for example I_LT24U with I_CNST24, because the zero
    // rules name the constant's opcode in their pattern.
    int opcode, cnst_opcode;
    int x_nt;
    bool cnst_left;
    // Here the upper bits do count, unlike in the 16-bit masks: 0x01000000 has its low 24 bits
    // clear, yet the 24-bit rule does not accept it as zero.
    int32_t value;   // the whole word of the constant leaf
    int nt, rule, cost;  // x costs 2
};

// Each row expects 2 for x plus the rule's own cost: 24-bit 0 < x gives 2 + 3 = 5 at bnzero. A
// non-zero constant keeps the same rule number but costs 2 + kPenalty. The nonterminal to check
// depends on the storage as well: signed x < 0 is looked up at bcarry for a frame value and at
// bnzero for a banked one.
const ZeroCase kZeroCases[] = {
    {"24u x < 0", I_LT24U, I_CNST24, brg_nt_v24stk_i, false, 0, brg_nt_bcarry, 2014, 2 + 1},
    {"24u x < 5", I_LT24U, I_CNST24, brg_nt_v24stk_i, false, 5, brg_nt_bcarry, 2014, 2 + kPenalty},
    {"24u x < word with bit 24 set", I_LT24U, I_CNST24, brg_nt_v24stk_i, false, 0x01000000,
     brg_nt_bcarry, 2014, 2 + kPenalty},
    {"24u 0 < x", I_LT24U, I_CNST24, brg_nt_v24stk_i, true, 0, brg_nt_bnzero, 2015, 2 + 3},
    {"24u x > 0", I_GT24U, I_CNST24, brg_nt_v24stk_i, false, 0, brg_nt_bnzero, 2081, 2 + 3},
    {"24u 0 > x", I_GT24U, I_CNST24, brg_nt_v24stk_i, true, 0, brg_nt_bcarry, 2082, 2 + 1},
    {"24s x < 0", I_LT24S, I_CNST24, brg_nt_v24stk_i, false, 0, brg_nt_bcarry, 2041, 2 + 1},
    {"24s banked x < 0", I_LT24S, I_CNST24, brg_nt_v24ram16, false, 0, brg_nt_bnzero, 2027, 2 + 2},
    {"24s 0 > x", I_GT24S, I_CNST24, brg_nt_v24stk_i, true, 0, brg_nt_bcarry, 2109, 2 + 1},
    {"24s 1 > x", I_GT24S, I_CNST24, brg_nt_v24stk_i, true, 1, brg_nt_bcarry, 2109, 2 + kPenalty},
    {"32u x < 0", I_LT32U, I_CNST32, brg_nt_v32stk_i, false, 0, brg_nt_bcarry, 2196, 2 + 1},
    {"32u 0 < x", I_LT32U, I_CNST32, brg_nt_v32stk_i, true, 0, brg_nt_bnzero, 2197, 2 + 4},
    {"32u x > 0", I_GT32U, I_CNST32, brg_nt_v32stk_i, false, 0, brg_nt_bnzero, 2285, 2 + 4},
    {"32u x > 1", I_GT32U, I_CNST32, brg_nt_v32stk_i, false, 1, brg_nt_bnzero, 2285, 2 + kPenalty},
    {"32u 0 > x", I_GT32U, I_CNST32, brg_nt_v32stk_i, true, 0, brg_nt_bcarry, 2286, 2 + 1},
    {"32s x < 0", I_LT32S, I_CNST32, brg_nt_v32stk_i, false, 0, brg_nt_bcarry, 2231, 2 + 1},
    {"32s x < sign bit alone", I_LT32S, I_CNST32, brg_nt_v32stk_i, false, INT32_MIN, brg_nt_bcarry, 2231, 2 + kPenalty},
    {"32s banked x < 0", I_LT32S, I_CNST32, brg_nt_v32ram16, false, 0, brg_nt_bnzero, 2243, 2 + 2},
    {"32s 0 > x", I_GT32S, I_CNST32, brg_nt_v32stk_i, true, 0, brg_nt_bcarry, 2321, 2 + 1},
};

TEST(LabellerRangesC, ComparisonsWithZero) {
    for (const ZeroCase &c : kZeroCases) {
        TreeBuilder t;
        pcodell_t *x = leaf(t, c.x_nt, 2);
        // The constant derives nothing itself, so only the zero rule applies.
        pcodell_t *k = cnst(t, c.cnst_opcode, c.value);
        // Swapping the operands changes the meaning and the rule: with I_LT24U, x < 0 is 2014 at
        // bcarry, while 0 < x is 2015 at bnzero.
        pcodell_t *n = fresh(c.cnst_left ? t.op(c.opcode, k, x) : t.op(c.opcode, x, k));
        label_one(n);
        expect(n, {c.nt, c.rule, c.cost}, c.what);
    }
}

// --------------------------------------- general rules and inner operators

struct PairCase {
    const char *what;
    int opcode;
    // The marker works because operand() takes a negative kind as a request for a constant.
    int left_nt, right_nt;  // -1: a labelled constant of cnst_opcode and value
    // Rows with two variable operands put 0 here and in value; operand() then ignores both.
    int cnst_opcode;
    int32_t value;
    int nt, rule, cost;  // a variable operand costs 1, a labelled constant 0
};

// Costs add up over both operands: access x < 5 is 1 + 0 + 6 = 7, and signed 24-bit banked <
// banked is 1 + 1 + 19 = 21. Constants are non-zero throughout, which keeps the zero rules from
// offering a cheap match.
const PairCase kPairCases[] = {
    {"24u access x < 5", I_LT24U, brg_nt_v24ram8, -1, I_CNST24, 5, brg_nt_bncarry, 1991, 1 + 6},
    {"24s access x < 5", I_LT24S, brg_nt_v24ram8, -1, I_CNST24, 5, brg_nt_bncarry, 2022, 1 + 10},
    {"24u 5 < frame x", I_LT24U, -1, brg_nt_v24stk_i, I_CNST24, 5, brg_nt_bncarry, 2011, 1 + 6},
    {"24 access x == k", I_EQ24, brg_nt_v24ram8, -1, I_CNST24, 0x123456, brg_nt_bzero, 2130, 1 + 8},
    {"24 k == banked x", I_EQ24, -1, brg_nt_v24ram16, I_CNST24, 0x123456, brg_nt_bzero, 2127, 1 + 9},
    {"24s banked < banked", I_LT24S, brg_nt_v24ram16, brg_nt_v24ram16, 0, 0, brg_nt_bncarry, 2019, 2 + 19},
    {"32u banked > banked", I_GT32U, brg_nt_v32ram16, brg_nt_v32ram16, 0, 0, brg_nt_bncarry, 2247, 2 + 16},
    {"32s banked < banked", I_LT32S, brg_nt_v32ram16, brg_nt_v32ram16, 0, 0, brg_nt_bncarry, 2211, 2 + 23},
    {"32s banked > banked", I_GT32S, brg_nt_v32ram16, brg_nt_v32ram16, 0, 0, brg_nt_bncarry, 2290, 2 + 19},
    {"32 frame == stack argument", I_EQ32, brg_nt_v32stk_i, brg_nt_marg32, 0, 0, brg_nt_bzero, 2353, 2 + 13},
    {"32 k == access x", I_EQ32, -1, brg_nt_v32ram8, I_CNST32, 7, brg_nt_bzero, 2338, 1 + 11},
    {"32u fsr0 < k", I_LT32U, brg_nt_rv32fsr0, -1, I_CNST32, 7, brg_nt_bncarry, 2201, 1 + 8},
};

// Unlike the bare constants of the zero and mask tests, this one is labelled by its own rules
// first, so the general rules can take it as an operand at cost 0.
pcodell_t *operand(TreeBuilder &t, int nt, int cnst_opcode, int32_t value) {
    return nt < 0 ? labelled_cnst(t, cnst_opcode, value) : leaf(t, nt, 1);
}

TEST(LabellerRangesC, GeneralComparisons) {
    for (const PairCase &c : kPairCases) {
        TreeBuilder t;
        // C++ does not fix which operand() call runs first. That is harmless, as each call builds
        // a separate node and the argument position alone decides left and right.
        pcodell_t *n = fresh(t.op(c.opcode, operand(t, c.left_nt, c.cnst_opcode, c.value),
                                  operand(t, c.right_nt, c.cnst_opcode, c.value)));
        label_one(n);
        expect(n, {c.nt, c.rule, c.cost}, c.what);
    }
}

struct WidenedCase {
    const char *what;
    // In order: the comparison, the operator that widens the byte, and the kind of the other,
    // full-width operand.
    int opcode, widen, x_nt;
    bool widened_left;
    int nt, rule, cost;  // W costs 1, x costs 2
};

// The widening has no cost of its own, as the comparison rule covers it: (signed)W == x in 24 bits
// is 1 + 2 + 10 = 13. The inner operator is part of the pattern and not a condition, so the
// zero-extended rows expect no rule at all instead of a penalised one.
const WidenedCase kWidenedCases[] = {
    {"24s x < (signed)W", I_LT24S, I_C8TO24S, brg_nt_v24stk_i, false, brg_nt_bncarry, 2042, 3 + 14},
    {"24s (signed)W > x", I_GT24S, I_C8TO24S, brg_nt_v24stk_i, true, brg_nt_bncarry, 2111, 3 + 14},
    {"24 (signed)W == x", I_EQ24, I_C8TO24S, brg_nt_v24stk_i, true, brg_nt_bzero, 2148, 3 + 10},
    {"32s x > (signed)W", I_GT32S, I_C8TO32S, brg_nt_v32stk_i, false, brg_nt_bncarry, 2317, 3 + 16},
    {"32 x == (signed)W", I_EQ32, I_C8TO32S, brg_nt_v32stk_i, false, brg_nt_bzero, 2361, 3 + 13},
    // Zero extension is not the inner operator of these rules.
    {"24s x < (unsigned)W", I_LT24S, I_C8TO24U, brg_nt_v24stk_i, false, brg_nt_bncarry, 0, kNone},
    {"32 x == (unsigned)W", I_EQ32, I_C8TO32U, brg_nt_v32stk_i, false, brg_nt_bzero, 0, kNone},
};

TEST(LabellerRangesC, ComparisonsWithAWidenedByteInW) {
    for (const WidenedCase &c : kWidenedCases) {
        TreeBuilder t;
        // This node is left unlabelled, so the byte in W can be reached only by a pattern that
        // spells out the widening operator.
        pcodell_t *w = fresh(t.op(c.widen, leaf(t, brg_nt_wreg, 1)));
        pcodell_t *x = leaf(t, c.x_nt, 2);
        pcodell_t *n = fresh(c.widened_left ? t.op(c.opcode, w, x) : t.op(c.opcode, x, w));
        label_one(n);
        expect(n, {c.nt, c.rule, c.cost}, c.what);
    }
}

// ---------------------------------------------- closures across the rules

TEST(LabellerRangesC, SignedLessThanOneGoesThroughTheGeneralConstantRule) {
    // x < 1: rule 2229 gives bncarry, whose closure gives bcarry (1526); the
    // penalised zero rule 2231, tried later, cannot replace it.
    TreeBuilder t;
    // The constant adds 0, so 2229 costs 2 + 0 + 13 = 15 and the toggle 1526 brings bcarry to 16.
    // Rule 2231 still matches the constant leaf, but at 2 + kPenalty it is dearer than 16.
    pcodell_t *n = fresh(t.op(I_LT32S, leaf(t, brg_nt_v32stk_i, 2), labelled_cnst(t, I_CNST32, 1)));
    _label_I_LT32S(n);
    EXPECT_EQ(cost(n, brg_nt_bncarry), 2 + 13);
    EXPECT_EQ(rule(n, brg_nt_bncarry), 2229);
    EXPECT_EQ(cost(n, brg_nt_bcarry), 2 + 13 + 1);
    EXPECT_EQ(rule(n, brg_nt_bcarry), 1526);
}

TEST(LabellerRangesC, LaterZeroRuleReplacesTheEarlierChainResult) {
    // x < 0: 2229 first gives bncarry 15 and bcarry 16; 2231 then gives bcarry
    // 3, and its closure gives bncarry 4 through 1527.
    TreeBuilder t;
    // A labelled 0 serves both rules: 2229 takes it as a general constant and 2231 as a constant
    // leaf whose value is zero.
    pcodell_t *n = fresh(t.op(I_LT32S, leaf(t, brg_nt_v32stk_i, 2), labelled_cnst(t, I_CNST32, 0)));
    _label_I_LT32S(n);
    EXPECT_EQ(cost(n, brg_nt_bcarry), 2 + 1);
    EXPECT_EQ(rule(n, brg_nt_bcarry), 2231);
    // The toggles 1526 and 1527 lead in opposite directions for 1 each. The closure still ends,
    // because going back from bncarry at 4 would give bcarry 5, which does not beat 3.
    EXPECT_EQ(cost(n, brg_nt_bncarry), 2 + 1 + 1);
    EXPECT_EQ(rule(n, brg_nt_bncarry), 1527);
}

TEST(LabellerRangesC, UnsignedGreaterThanZeroBothWays) {
    // x > 0 and 0 < x on a 32-bit frame value are the same non-zero test.
    for (bool zero_left : {false, true}) {
        TreeBuilder t;
        pcodell_t *x = leaf(t, brg_nt_v32stk_i, 2);
        pcodell_t *zero = labelled_cnst(t, I_CNST32, 0);
        // The two forms use different opcodes and so different labellers, which is why equal costs
        // come with different rule numbers below.
        pcodell_t *n = fresh(zero_left ? t.op(I_LT32U, zero, x) : t.op(I_GT32U, x, zero));
        label_one(n);
        // The streamed flag shows in a failure message which of the two forms was being checked.
        EXPECT_EQ(cost(n, brg_nt_bnzero), 2 + 4) << zero_left;
        EXPECT_EQ(rule(n, brg_nt_bnzero), zero_left ? 2197 : 2285);
        // The general rule against gcnst gives bncarry at 2 + 8.
        EXPECT_EQ(cost(n, brg_nt_bncarry), 2 + 8) << zero_left;
        // The zero test at 6 does not displace this result: bncarry keeps the general rule at 10,
        // so both nonterminals stay available to a parent.
        EXPECT_EQ(rule(n, brg_nt_bncarry), zero_left ? 2193 : 2281);
    }
}

// Ties rule numbers to their patterns, so a renumbered grammar shows up here as well as in the
// tables. Rules 1948 and 1967 are also expected in kMaskCases; the other four are checked by text
// alone.
TEST(LabellerRangesC, RuleTexts) {
    expect_rule_texts({
        {1948, "bnzero: I_TST16(I_cop16(v16ram8,I_CNST16))"},
        {1967, "bnzero: I_TST16(I_cop16(I_CNST16,rv16tblptr))"},
        {1979, "bncarry: I_LT24U(v24ram8,v24ram8)"},
        {2150, "bzero: I_EQ24(wregZE,v24stk_i)"},
        {2165, "bncarry: I_LT32U(v32ram8,v32ram8)"},
        {2364, "bzero: I_EQ32(wregZE,v32stk_i)"},
    });
}

}  // namespace
