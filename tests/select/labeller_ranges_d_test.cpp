// Labelling of compound assignments by special constants, of switches on
// values read through FSR0 or TBLPTR, of the math-library assignments and of
// float increments: the conditions on constants and on the switch record, and
// the inner operators that decide which rule applies.
#include <gtest/gtest.h>

#include <cstdint>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// ------------------------------------------------------------------ switches

TEST(LabellerRangesD, SwitchThroughAPointerCostsItsOwnOnlyWithOneCaseLabel) {
    // The only derivation: recorded with the penalty when it fails.
    expect_pointer_switches({
        {I_SWITCH16, brg_nt_rv16fsr0, 4074, 6},
        {I_SWITCH16, brg_nt_rv16tblptr, 4075, 8},
        {I_SWITCH24, brg_nt_rv24fsr0, 4078, 9},
        {I_SWITCH24, brg_nt_rv24tblptr, 4079, 12},
        {I_SWITCH32, brg_nt_rv32fsr0, 4083, 12},
        {I_SWITCH32, brg_nt_rv32tblptr, 4084, 16},
    });
}

// The kid can be read as a value in RAM at 5 or through FSR0 at 2. With one case label rule 4074
// adds 6 and its total of 8 beats the 11 of rule 4071. With three labels its condition fails, and
// the penalty lets 4071 win although its operand costs more.
TEST(LabellerRangesD, SwitchOnAValueInRamWinsUnlessThereIsOneCaseLabel) {
    for (int labels : {1, 3}) {
        TreeBuilder t;
        pcodell_t *kid = leaf(t, {{brg_nt_v16ram8, 5}, {brg_nt_rv16fsr0, 2}});
        SwitchNode sw(t, I_SWITCH16, kid, labels);
        _label_I_SWITCH16(sw.node);
        EXPECT_EQ(rule(sw.node, brg_nt_stmt), labels == 1 ? 4074 : 4071) << labels;
        EXPECT_EQ(cost(sw.node, brg_nt_stmt), labels == 1 ? 2 + 6 : 5 + 6) << labels;
    }
}

// ------------------------------------- byte compound assignment by constants

// Byte destinations: the inner operator and the leaf under it (or the leaf
// alone), each costing 1.
enum Target { kAccess, kBanked, kFrame, kFsr0 };

// Each kind of destination costs 1, so the expected costs in the tables start with 1. kBanked and
// kFrame build the same operator and differ in the leaf's nonterminal alone. kFsr0 adds no
// indirection, because its rules take the leaf itself as operand.
pcodell_t *target(TreeBuilder &t, Target where) {
    switch (where) {
    case kAccess: return fresh(t.op(I_IND8RAM8, leaf(t, brg_nt_pram8, 1)));
    case kBanked: return fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_pram16, 1)));
    case kFrame: return fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_pstk_i, 1)));
    case kFsr0: return leaf(t, brg_nt_rv8fsr0, 1);
    }
    return nullptr;
}

// One row is one tree and one nonterminal to look at on it. The same tree may need two rows: x %=
// 1 derives icnst by rule 2667 at a total of 2, while on v8ram8 the mask rule 2672 fails and is
// recorded with the penalty.
struct ConstantCase {
    const char *what;
    int opcode;
    Target where;
    // Byte constants are written as unsigned bit patterns, so 0xFF is -1. Negation also serves the
    // unsigned product: 0xFC is 252, which is -4 modulo 256, hence negate and shift by 2.
    int32_t c;
    // The sum gives the leaf's 1 first and then the rule's own share. For x *= -2 that share is 1
    // for the negation and 2 for a shift by 1, so the total is 4.
    int nt, rule, cost;
};

// In-place shifts cost 0, 2, 4, 4, 3, 4, 4, 3 words for counts 0 to 7.
const ConstantCase kConstantCases[] = {
    {"x *= 8 shifts by 3", I_MUL8AS, kAccess, 8, brg_nt_v8ram8, 2605, 1 + 4},
    {"x *= -2 negates and shifts by 1", I_MUL8AS, kAccess, 0xFE, brg_nt_v8ram8, 2610, 1 + 1 + 2},
    {"x *= -1 negates alone", I_MUL8AS, kAccess, 0xFF, brg_nt_v8ram8, 2610, 1 + 1},
    {"x *= 3 fits neither, the first wins", I_MUL8AS, kAccess, 3, brg_nt_v8ram8, 2605, 1 + kPenalty},
    {"banked x *= 2", I_MUL8AS, kBanked, 2, brg_nt_v8ram16, 2606, 1 + 1 + 2},
    {"unsigned x *= 0x80 shifts by 7", I_MUL8AU, kAccess, 0x80, brg_nt_v8ram8, 2637, 1 + 3},
    {"unsigned frame x *= 0x80", I_MUL8AU, kFrame, 0x80, brg_nt_v8stk_i, 2639, 1 + 3},
    {"unsigned x *= 0xFC negates and shifts by 2", I_MUL8AU, kAccess, 0xFC, brg_nt_v8ram8, 2642, 1 + 1 + 4},
    {"unsigned x *= 1 costs nothing", I_MUL8AU, kFsr0, 1, brg_nt_rv8fsr0, 2640, 1},
    {"unsigned frame x /= 16", I_DIV8AU, kFrame, 16, brg_nt_v8stk_i, 2659, 1 + 3},
    {"unsigned x /= 1", I_DIV8AU, kAccess, 1, brg_nt_v8ram8, 2657, 1},
    {"unsigned x /= 3 has no rule of its own", I_DIV8AU, kAccess, 3, brg_nt_v8ram8, 2657, 1 + kPenalty},
    {"banked x /= -1 replaces the failed x /= 1", I_DIV8AS, kBanked, 0xFF, brg_nt_v8ram16, 2653, 1 + 2},
    {"signed x /= 1 through FSR0", I_DIV8AS, kFsr0, 1, brg_nt_rv8fsr0, 2650, 1},
    {"unsigned x %= 1 is the constant 0", I_MOD8AU, kAccess, 1, brg_nt_icnst, 2667, 1 + 1},
    {"unsigned x %= 1 is no mask", I_MOD8AU, kAccess, 1, brg_nt_v8ram8, 2672, 1 + kPenalty},
    {"unsigned x %= 2 masks", I_MOD8AU, kAccess, 2, brg_nt_v8ram8, 2672, 1 + 2},
    {"unsigned x %= 2 is not 0", I_MOD8AU, kAccess, 2, brg_nt_icnst, 2667, 1 + kPenalty},
    {"signed x %= -1 through FSR0", I_MOD8AS, kFsr0, 0xFF, brg_nt_icnst, 2665, 1 + 1},
    {"x -= -1 increments", I_SUB8A, kFrame, 0xFF, brg_nt_v8stk_i, 2573, 1 + 1},
    {"x -= 0 costs nothing", I_SUB8A, kFrame, 0, brg_nt_v8stk_i, 2575, 1},
    {"x -= 2 has no constant rule", I_SUB8A, kFrame, 2, brg_nt_v8stk_i, 2573, 1 + kPenalty},
};

// A second rule that fails as well is no cheaper than the first and replaces nothing, so x *= 3
// keeps 2605 over 2610. A second rule that holds is cheaper and takes over, as 2653 does for x /=
// -1.
TEST(LabellerRangesD, ByteCompoundAssignmentByConstants) {
    for (const ConstantCase &c : kConstantCases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(c.opcode, target(t, c.where), cnst(t, I_CNST8, c.c)));
        label_one(n);
        expect(n, {c.nt, c.rule, c.cost}, c.what);
    }
}

// Subtracting an odd number flips a one-bit field and subtracting an even one leaves it unchanged,
// so bit 0 of the constant decides: 3 and 0xFF hold, 2 and 0 do not. A row that fails still has
// its rule recorded, since nothing cheaper gives a statement.
TEST(LabellerRangesD, SubtractFromAOneBitFieldNeedsAnOddConstant) {
    const struct {
        int field_nt;
        int32_t k;
        int rule, cost;
    } cases[] = {
        {brg_nt_bitfoneram16, 3, 2517, 1 + 2},
        {brg_nt_bitfoneram16, 2, 2517, 1 + kPenalty},
        {brg_nt_bitfoneram16, 0x101, 2517, 1 + 2},  // only the byte counts
        {brg_nt_bitfonestk_i, 0xFF, 2518, 1 + 1},
        {brg_nt_bitfonestk_i, 0, 2518, 1 + kPenalty},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // Both kinds of field sit under I_IND8RAM16; the leaf's nonterminal chooses between rule
        // 2517, which adds 2, and rule 2518, which adds 1.
        pcodell_t *field = fresh(t.op(I_IND8RAM16, leaf(t, c.field_nt, 1)));
        pcodell_t *n = fresh(t.op(I_SUB8A, field, cnst(t, I_CNST8, c.k)));
        _label_I_SUB8A(n);
        EXPECT_EQ(rule(n, brg_nt_stmt), c.rule) << c.k;
        EXPECT_EQ(cost(n, brg_nt_stmt), c.cost) << c.k;
    }
}

// ----------------------------------- wide compound assignment by constants

TEST(LabellerRangesD, WideCompoundAssignmentByOneFixedConstant) {
    const struct {
        const char *what;
        int opcode;
            int ind, cnst, pram_nt;
        // The comparison is made in the width of the operation. Cut to 16 bits, 0x10100 is 0x0100,
        // so the division by 256 holds; in 32 bits it is 65792 and the product by 256 fails.
        int32_t k;
        int nt, rule, cost;
    } cases[] = {
        {"x /= 256", I_DIV16AU, I_IND16RAM16, I_CNST16, brg_nt_pram16, 0x100, brg_nt_v16ram16, 2748, 2 + 4},
        {"the 16-bit view of the word", I_DIV16AU, I_IND16RAM16, I_CNST16, brg_nt_pram16,
         0x10100, brg_nt_v16ram16, 2748, 2 + 4},
        {"x /= 257", I_DIV16AU, I_IND16RAM16, I_CNST16, brg_nt_pram16, 0x101, brg_nt_v16ram16, 2748, 2 + kPenalty},
        {"x *= 4 replaces the failed x *= 2", I_MUL16AS, I_IND16RAM16, I_CNST16, brg_nt_pram16,
         4, brg_nt_v16ram16, 2747, 2 + 7},
        {"x *= -1", I_MUL32AS, I_IND32RAM16, I_CNST32, brg_nt_pram16, -1, brg_nt_v32ram16, 2871, 2 + 9},
        {"x *= 0xFFFF is no negation", I_MUL32AS, I_IND32RAM16, I_CNST32, brg_nt_pram16, 0xFFFF,
         brg_nt_v32ram16, 2871, 2 + kPenalty},
        {"x *= 256", I_MUL32AU, I_IND32RAM16, I_CNST32, brg_nt_pram16, 0x100, brg_nt_v32ram16, 2872, 2 + 8},
        {"x *= 0x10100 compares all 32 bits", I_MUL32AU, I_IND32RAM16, I_CNST32, brg_nt_pram16,
         0x10100, brg_nt_v32ram16, 2872, 2 + kPenalty},
        {"access x /= 256", I_DIV32AU, I_IND32RAM8, I_CNST32, brg_nt_pram8, 0x100, brg_nt_v32ram8, 2874, 2 + 7},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *dst = fresh(t.op(c.ind, leaf(t, c.pram_nt, 2)));
        pcodell_t *n = fresh(t.op(c.opcode, dst, cnst(t, c.cnst, c.k)));
        label_one(n);
        expect(n, {c.nt, c.rule, c.cost}, c.what);
    }
}

// ------------------------------------------- library and float assignments

TEST(LabellerRangesD, LibraryAssignmentsCostAboveTheStackedOperand) {
    // The leaves cost different amounts, 2 and 5, so a rule that left one out or added one twice
    // would give another total. For the banked x /= y the sum is 2 + 5 + 11 = 18.
    const struct {
        const char *what;
        int opcode;
            int ind, dst_nt, arg_nt, nt, rule, own;
    } cases[] = {
        {"banked x /= y", I_DIV16AS, I_IND16RAM16, brg_nt_pram16, brg_nt_marg16, brg_nt_v16ram16, 4189, 11},
        {"signed banked bit-field %= y", I_MOD8AS, I_IND8RAM16, brg_nt_bitfram16, brg_nt_marg8,
         brg_nt_vbitfram16, 4148, 21},
        {"unsigned banked bit-field %= y", I_MOD8AU, I_IND8RAM16, brg_nt_bitfram16, brg_nt_marg8,
         brg_nt_vbitfram16, 4157, 19},
        {"frame float -= g", I_SUBFA, I_IND32RAM16, brg_nt_pstk_i, brg_nt_marg32, brg_nt_v32stk_i, 4331, 19},
        {"frame 24-bit x *= y", I_MUL24AU, I_IND24RAM16, brg_nt_pstk_i, brg_nt_marg24, brg_nt_v24stk_i, 4231, 15},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *dst = fresh(t.op(c.ind, leaf(t, c.dst_nt, 2)));
        pcodell_t *n = fresh(t.op(c.opcode, dst, leaf(t, c.arg_nt, 5)));
        label_one(n);
        expect(n, {c.nt, c.rule, 2 + 5 + c.own}, c.what);
    }
}

TEST(LabellerRangesD, FloatIncrementOfAFrameVariableReadsItAsAWideIndirection) {
    // The leaf is pstk_i in both rounds and the operator above it changes, which shows that the
    // rules test the inner operator and not just the leaf.
    for (int ind : {I_IND32RAM16, I_IND32RAM8}) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_PSTINCFRAM, fresh(t.op(ind, leaf(t, brg_nt_pstk_i, 2)))));
        _label_I_PSTINCFRAM(n);
        if (ind == I_IND32RAM16) {
            EXPECT_EQ(rule(n, brg_nt_rv32ram16), 4356);
            EXPECT_EQ(cost(n, brg_nt_rv32ram16), 2 + 32);
            // The statement rule replaces the statement reached through the
            // temporary the value rule started.
            EXPECT_EQ(rule(n, brg_nt_stmt), 4361);
            EXPECT_EQ(cost(n, brg_nt_stmt), 2 + 27);
        } else {
            // A differing inner operator is not a failed condition: the pattern does not match, so
            // nothing is recorded and the rule reads 0, where a failed condition would leave a
            // rule with the penalty.
            EXPECT_EQ(rule(n, brg_nt_rv32ram16), 0);
            EXPECT_EQ(rule(n, brg_nt_stmt), 0);
        }
    }
}

// The tests above know rules by number. These rows tie some numbers to their text, 2517 and 4084
// among them, so a grammar change that renumbers those rules shows here.
TEST(LabellerRangesD, RuleTexts) {
    expect_rule_texts({
        {2517, "stmt: I_SUB8A(I_IND8RAM16(bitfoneram16),I_CNST8)"},
        {2741, "v16stk_i: I_SUB16A(I_IND16RAM16(pstk_i),I_C8TO16S(wreg))"},
        {4084, "stmt: I_SWITCH32(rv32tblptr)"},
        {4345, "v32ram16: I_PREINCFRAM(I_IND32RAM16(pram16))"},
        {4373, "stmt: I_PSTDECFROM(rv32tblptr)"},
    });
}

}  // namespace
