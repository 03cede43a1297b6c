// Labelling of the constant leaves, the statement operators, the integer and
// floating-point conversions, the floating-point comparisons and the moves of
// every width (I_MOV8 to I_MOVX) in the non-extended grammar: which rule a
// labeller keeps for a nonterminal and at what cost, what a failed condition
// costs (10000, or 1000 where the rule says so), that ties keep the earlier
// rule, and that a leaf nobody derives keeps a rule out.
#include <gtest/gtest.h>

#include <cstdint>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// The destination of a move: the inner operators of the pattern, outermost
// first (0 ends the list; none: the leaf is the node's left kid), over a leaf
// deriving addr_nt at cost 1.
struct Dest {
    // A list of three operators fills the array and has no closing 0, so readers must also stop at
    // three.
    int ops[3];
    int addr_nt;
};

// Builds the destination from the leaf upwards. For {I_IND8RAM16, I_MEMBERRAM16, I_INDXRAM16} over
// v16ram16 it makes I_INDXRAM16 first and I_IND8RAM16 last, which gives the left kid of rule 365,
// I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))). The operators are not labelled, so the total
// stays at the leaf's 1.
pcodell_t *sDest(TreeBuilder &t, const Dest &d) {
    pcodell_t *n = leaf(t, d.addr_nt, 1);
    int count = 0;
    while (count < 3 && d.ops[count] != 0) ++count;
    // Runs backwards because the list is outermost first while a kid has to exist before its
    // parent. With an empty list the loop does nothing and the bare leaf is returned, as the FSR0
    // and TBLPTR destinations need.
    for (int i = count - 1; i >= 0; --i) n = fresh(t.op(d.ops[i], n));
    return n;
}

// --------------------------------------------------------- constant leaves

TEST(TraditionalConstants, EveryConstantIsAnIcnstAndAGcnst) {
    const struct {
        int opcode, rule;
    } cases[] = {{I_CNST8, 112}, {I_CNST16, 113}, {I_CNST24, 114}, {I_CNST32, 115}};
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled_cnst(t, c.opcode, 0x5A);
        expect(n, {brg_nt_icnst, c.rule, 0}, "icnst");
        // Only the cost is checked, since gcnst is reached through chain rules here and not by a
        // rule of the constant itself.
        EXPECT_EQ(cost(n, brg_nt_gcnst), 0) << "gcnst through the chain rules, opcode " << c.opcode;
    }
}

// The condition asks whether the high byte of the 16-bit value is zero. 0x123400FF passes, because
// its low 16 bits are 0x00FF, and -1 fails, because they are 0xFFFF.
TEST(TraditionalConstants, SixteenBitConstantInZeroExtendedW) {
    // Only the 16-bit view counts; a failed test costs 10000, not 10001, and
    // nothing else leads to wregZE.
    const struct {
        int32_t value;
        // The expected cost of wregZE. A constant has no kids, so the rule's cost is the whole
        // total: 1 when the test passes, 10000 when it fails.
        int wregze;
    } cases[] = {
        {0x0000, 1}, {0x00FF, 1}, {0x0100, kPenalty}, {0xFFFF, kPenalty}, {0x123400FF, 1}, {-1, kPenalty},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled_cnst(t, I_CNST16, c.value);
        expect(n, {brg_nt_wregZE, 118, c.wregze}, "wregZE");
        // aarg16 and icnst do not depend on the value. Checking them for each constant shows that
        // the failed wregZE test leaves the other derivations alone.
        expect(n, {brg_nt_aarg16, 164, 4}, "aarg16");
        expect(n, {brg_nt_icnst, 113, 0}, "icnst");
        EXPECT_EQ(cost(n, brg_nt_gcnst), 0);
    }
}

TEST(TraditionalConstants, FloatConstantLeavesItsRamRulesToTheChains) {
    // gcnst by rule 116 reaches rv32ram8 at 8 and rv32ram16 at 9 through its
    // chain rules; rules 1559 and 1560 only tie with them.
    TreeBuilder t;
    pcodell_t *n = labelled_cnst(t, I_CNSTF, 0x3F800000);
    expect(n, {brg_nt_gcnst, 116, 0}, "gcnst");
    expect(n, {brg_nt_aargF, 1557, 8}, "aargF");
    expect(n, {brg_nt_bargF, 1558, 8}, "bargF");
    EXPECT_EQ(cost(n, brg_nt_rv32ram8), 8);
    // Two checks are needed for each RAM nonterminal: not being 1559 shows that the tie went to
    // the chain rule recorded earlier, and not being 0 shows that some rule was recorded. The
    // chain rule's number is left open on purpose of the test, as only its cost matters here.
    EXPECT_NE(rule(n, brg_nt_rv32ram8), 1559);
    EXPECT_NE(rule(n, brg_nt_rv32ram8), 0);
    EXPECT_EQ(cost(n, brg_nt_rv32ram16), 9);
    EXPECT_NE(rule(n, brg_nt_rv32ram16), 1560);
    EXPECT_NE(rule(n, brg_nt_rv32ram16), 0);
}

// ----------------------------------------------------- statement operators

TEST(TraditionalStatements, OperatorsWithoutValue) {
    // I_LABEL is listed twice because one node has two results: label by its own rule 15, and from
    // there stmt by the chain rule 14 at no extra cost.
    const struct {
        int opcode;
        Want want;
    } cases[] = {
        {I_BFUNCT, {brg_nt_stmt, 1, 0}},
        {I_EFUNCT, {brg_nt_stmt, 2, 0}},
        {I_PRAGMA, {brg_nt_stmt, 4, 0}},
        {I_JMP, {brg_nt_stmt, 1608, 1}},
        {I_LABEL, {brg_nt_label, 15, 0}},
        {I_LABEL, {brg_nt_stmt, 14, 0}},  // the chain from label
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = t.op(c.opcode);
        // These nodes have no kids, so there are no prepared leaf costs to preserve and the
        // labeller is called directly.
        _label(n);
        expect(n, c.want, "statement operator");
    }
}

// Three rules compete for stmt, and the rows vary which pointer kinds exist and what they cost.
// With pram8 at 2 and pram16 at 1, rule 7 gives 2 and rule 8 gives 1 + 1 = 2, so the earlier rule
// 7 stays. With pram8 at 3, rule 8 wins at 2.
TEST(TraditionalStatements, InitialisationByPointerKind) {
    const struct {
        const char *what;
        int pstk, pram8, pram16;  // leaf costs, kNone: not derivable
        Want want;
    } cases[] = {
        {"frame object", 2, kNone, kNone, {brg_nt_stmt, 6, 2}},
        {"access-RAM object", kNone, 2, kNone, {brg_nt_stmt, 7, 2}},
        {"banked object costs one more", kNone, kNone, 2, {brg_nt_stmt, 8, 3}},
        {"both RAM pointers: the 8-bit one, on a tie", kNone, 2, 1, {brg_nt_stmt, 7, 2}},
        {"both RAM pointers: the cheaper 16-bit one", kNone, 3, 1, {brg_nt_stmt, 8, 2}},
        {"frame and access RAM tie: the earlier rule", 3, 3, kNone, {brg_nt_stmt, 6, 3}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // One leaf carries all three pointer costs, so the rules are compared on the same node. An
        // entry of kNone leaves that kind out of the contest.
        pcodell_t *p = leaf(t, {{brg_nt_pstk, c.pstk}, {brg_nt_pram8, c.pram8}, {brg_nt_pram16, c.pram16}});
        pcodell_t *n = fresh(t.op(I_INITX, p));
        label_one(n);
        expect(n, c.want, c.what);
    }
}

// ------------------------------------------------------------ conversions

TEST(TraditionalConversions, OneOperandConversions) {
    // The operand derives one kind only, at cost 2, so that one rule applies.
    const struct {
        int opcode, operand_nt;
        // The cost in the table leaves out the operand, which is added below. Truncations in the
        // table cost 0, since the narrower value lies within the wider one, while sign extensions
        // cost extra: rule 562 needs 7, total 9.
        Want want;  // own cost
    } cases[] = {
        {I_C8TO16U, brg_nt_wreg, {brg_nt_wregZE, 537, 0}},
        {I_C8TO16U, brg_nt_rv8ram8, {brg_nt_rv24ram8, 538, 1}},
        {I_C8TO32U, brg_nt_rv8ram16, {brg_nt_rv32ram16, 545, 4}},
        {I_C16TO32U, brg_nt_rv16ram8, {brg_nt_rv32ram8, 548, 2}},
        {I_C24TO32U, brg_nt_rv24ram16, {brg_nt_rv32ram16, 551, 2}},
        {I_C8TO16S, brg_nt_wreg, {brg_nt_rv16ram8, 552, 5}},
        {I_C8TO16S, brg_nt_rv8ram16, {brg_nt_rv16ram16, 555, 4}},
        {I_C8TO24S, brg_nt_wreg, {brg_nt_rv24ram8, 556, 7}},
        {I_C8TO32S, brg_nt_rv8ram8, {brg_nt_rv32ram8, 562, 7}},
        {I_C16TO24S, brg_nt_rv16ram16, {brg_nt_rv24ram16, 565, 4}},
        {I_C24TO32S, brg_nt_rv24ram8, {brg_nt_rv32ram8, 568, 3}},
        {I_C16TO8, brg_nt_prod, {brg_nt_prodl, 488, 0}},
        {I_C16TO8, brg_nt_v16stk0, {brg_nt_v8stk0, 492, 0}},
        {I_C24TO8, brg_nt_v24stk, {brg_nt_v8stk, 500, 0}},
        {I_C32TO16, brg_nt_rv32tblptr, {brg_nt_rv16tblptr, 526, 0}},
        {I_C32TO24, brg_nt_icnst, {brg_nt_icnst, 535, 0}},
        {I_C8UTOF, brg_nt_aarg8, {brg_nt_aargF, 570, 1}},
        {I_C32STOF, brg_nt_aarg32, {brg_nt_aargF, 577, 1}},
        {I_CFTO16, brg_nt_aargF, {brg_nt_aarg16, 579, 1}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(c.opcode, leaf(t, c.operand_nt, 2)));
        label_one(n);
        // Works on a copy, because the table is const and its entries hold own costs only.
        Want w = c.want;
        w.cost += 2;
        // The rule's text serves as the failure message, so a failing row names its pattern
        // without a separate description.
        expect(n, w, _string[c.want.rule]);
    }
}

TEST(TraditionalConversions, LowByteOfSixteenBitExpressions) {
    enum Right { kNoRight, kLeaf, kConst };
    const struct {
        const char *what;
        // inner2 makes the pattern one level deeper. In the row with I_IND16RAM16 over pstk, the
        // frame word is reached by an explicit indirection below I_COM16, as in the text of rule
        // 3349.
        int inner, inner2;  // the kid's operator; 0 or an operator under it
        int left_nt;        // leaf under the kid (or under inner2), cost 1
        Right right;
        // Holds two different things depending on the field before it: a nonterminal number for
        // kLeaf, a constant's value for kConst. It is ignored for kNoRight.
        int32_t right_value;  // kLeaf: its nonterminal at cost 2; kConst: an I_CNST16's value
        // Costs here are totals with the leaves already included, unlike in the one-operand table.
        // A constant right kid adds nothing, so the quotient by 256 costs just the left leaf's 1.
        Want want;
    } cases[] = {
        {"access word op banked word", I_cop16, 0, brg_nt_v16ram8, kLeaf, brg_nt_v16ram16, {brg_nt_wreg, 986, 1 + 2 + 4}},
        {"constant op banked word", I_cop16, 0, brg_nt_icnst, kLeaf, brg_nt_v16ram16, {brg_nt_wreg, 992, 1 + 2 + 7}},
        {"unsigned banked word over 256", I_DIV16U, 0, brg_nt_v16ram16, kConst, 256, {brg_nt_v8ram16, 1164, 1}},
        {"unsigned banked word over 255", I_DIV16U, 0, brg_nt_v16ram16, kConst, 255, {brg_nt_v8ram16, 1164, 1 + kPenalty}},
        {"divisor 256 in the 16-bit view", I_DIV16U, 0, brg_nt_v16ram16, kConst, 0x10100, {brg_nt_v8ram16, 1164, 1}},
        {"unsigned access word over 256", I_DIV16U, 0, brg_nt_v16ram8, kConst, 256, {brg_nt_v8ram8, 1165, 1}},
        // A signed quotient by 256 is not the frame word's high byte: the rule
        // stays the last resort whatever the constant.
        {"signed frame word over 256", I_DIV16S, 0, brg_nt_v16stk, kConst, 256, {brg_nt_v8stk, 1153, 1 + kPenalty}},
        {"signed frame word over 128", I_DIV16S, 0, brg_nt_v16stk, kConst, 128, {brg_nt_v8stk, 1153, 1 + kPenalty}},
        {"complement of an access word", I_COM16, 0, brg_nt_v16ram8, kNoRight, 0, {brg_nt_wreg, 3347, 1 + 1}},
        {"complement of a frame word by pointer", I_COM16, I_IND16RAM16, brg_nt_pstk, kNoRight, 0, {brg_nt_wreg, 3349, 1 + 2}},
        {"sign-extended one-bit field", I_C8TO16S, 0, brg_nt_vbitfoneram8, kNoRight, 0, {brg_nt_vbitfoneram8, 3782, 1}},
        {"zero-extended banked one-bit field", I_C8TO16U, 0, brg_nt_vbitfoneram16, kNoRight, 0, {brg_nt_vbitfoneram16, 3785, 1}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // Built from the bottom up: leaf, optional inner2, the word operation, then the conversion
        // on top.
        pcodell_t *l = leaf(t, c.left_nt, 1);
        if (c.inner2 != 0) l = fresh(t.op(c.inner2, l));
        // Stays null for unary operators, which then have a left kid only.
        pcodell_t *r = nullptr;
        if (c.right == kLeaf) r = leaf(t, c.right_value, 2);
        if (c.right == kConst) r = cnst(t, I_CNST16, c.right_value);
        pcodell_t *kid = fresh(t.op(c.inner, l, r));
        pcodell_t *n = fresh(t.op(I_C16TO8, kid));
        // Only the conversion is labelled. The word operation below it has no costs of its own, so
        // the result can come only from rules whose pattern reaches through that operator to the
        // leaves. Labelling the kid as well would let the chain rules and the plain conversions
        // compete.
        label_one(n);
        // The unsigned rules compare the divisor's low 16 bits with 256: 0x10100 passes at total
        // 1, and 255 fails at 1 + 10000.
        expect(n, c.want, c.what);
    }
}

TEST(TraditionalConversions, LowByteOfAWordOperationTiesKeepTheFirstRule) {
    // Both operands derive v16ram8 at 1 and v16ram16 at 0: rules 985 to 988
    // all cost 5, and the first one stays.
    TreeBuilder t;
    // The kinds are priced so that cheaper leaves offset dearer rules. Rule 985 takes both
    // operands as v16ram16 and costs 0 + 0 + 5, while rule 986 takes the left one as v16ram8 and
    // costs 1 + 0 + 4. Changing either leaf cost would break the tie the test depends on.
    pcodell_t *a = leaf(t, {{brg_nt_v16ram8, 1}, {brg_nt_v16ram16, 0}});
    pcodell_t *b = leaf(t, {{brg_nt_v16ram8, 1}, {brg_nt_v16ram16, 0}});
    pcodell_t *n = fresh(t.op(I_C16TO8, fresh(t.op(I_cop16, a, b))));
    label_one(n);
    expect(n, {brg_nt_wreg, 985, 5}, "four rules at the same cost");
}

TEST(TraditionalConversions, LowByteOfAMaskedLongTakesOnlyAnAndWithLowByteFF) {
    // A failed test costs 1000 in place of the own cost.
    const struct {
        const char *what;
        // Separate costs for the two RAM kinds of the same operand, so a row can offer one, the
        // other or both.
        int ram8, ram16;  // costs of the masked operand, kNone: not derivable
        int cop;
        int32_t mask;
        // With both kinds failing and costs 5 and 1, rule 1381 gives 5 + 1000 and rule 1382 gives
        // 1 + 1000, so the later rule wins at 1001. At equal leaf costs both give 1001 and 1381
        // stays. When the mask passes, the own costs 1 and 2 decide instead.
        Want want;
    } cases[] = {
        {"access long AND 0xFF", 1, kNone, B_AND, 0xFF, {brg_nt_wreg, 1381, 1 + 1}},
        {"only the low byte is tested", 1, kNone, B_AND, 0x123456FF, {brg_nt_wreg, 1381, 1 + 1}},
        {"OR is not a mask", 1, kNone, B_OR, 0xFF, {brg_nt_wreg, 1381, 1 + 1000}},
        {"low byte 0xFE", 1, kNone, B_AND, 0xFE, {brg_nt_wreg, 1381, 1 + 1000}},
        {"banked long AND 0xFF", kNone, 1, B_AND, 0xFF, {brg_nt_wreg, 1382, 1 + 2}},
        {"banked long XOR 0xFF", kNone, 1, B_XOR, 0xFF, {brg_nt_wreg, 1382, 1 + 1000}},
        {"both kinds: the access one is cheaper", 1, 1, B_AND, 0xFF, {brg_nt_wreg, 1381, 1 + 1}},
        {"both kinds failing tie: the earlier rule", 1, 1, B_ADD, 0xFF, {brg_nt_wreg, 1381, 1 + 1000}},
        {"both kinds failing: the cheaper leaf", 5, 1, B_OR, 0xFF, {brg_nt_wreg, 1382, 1 + 1000}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *x = leaf(t, {{brg_nt_v32ram8, c.ram8}, {brg_nt_v32ram16, c.ram16}});
        pcodell_t *kid = fresh(t.op(I_cop32, x, cnst(t, I_CNST32, c.mask)));
        // The operation is a field of the node and not part of the opcode, so it must be set
        // before labelling: the rule's condition reads it to tell AND from OR, XOR or ADD.
        kid->data.expr.cop = c.cop;
        pcodell_t *n = fresh(t.op(I_C32TO8, kid));
        label_one(n);
        expect(n, c.want, c.what);
    }
}

TEST(TraditionalConversions, FloatComparisonsNeedABankedLeftAndABargFRight) {
    const struct {
        // The two rows with 0 change one operand each, first the left kind and then the right one,
        // so each requirement is shown on its own.
        int opcode, left_nt, right_nt, rule;  // rule 0: bzero not derived
    } cases[] = {
        {I_LTF, brg_nt_v32ram16, brg_nt_bargF, 1603},
        {I_GTF, brg_nt_v32ram16, brg_nt_bargF, 1604},
        {I_EQF, brg_nt_v32ram16, brg_nt_bargF, 1605},
        {I_EQF, brg_nt_v32ram8, brg_nt_bargF, 0},
        {I_LTF, brg_nt_v32ram16, brg_nt_aargF, 0},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(c.opcode, leaf(t, c.left_nt, 2), leaf(t, c.right_nt, 3)));
        label_one(n);
        EXPECT_EQ(rule(n, brg_nt_bzero), c.rule) << "opcode " << c.opcode;
        // The total is 2 for the left leaf, 3 for the right one and 11 for the rule, 16 in all.
        // Where no rule applies, the cost has to stay at kNone.
        EXPECT_EQ(cost(n, brg_nt_bzero), c.rule ? 2 + 3 + 11 : kNone) << "opcode " << c.opcode;
    }
}

// ------------------------------------------------------------------ moves

TEST(TraditionalMoves, RuleAndCostByDestinationAndSource) {
    // The destination leaf costs 1 and the value leaf 2; each value leaf
    // derives one kind only. value_op 0: the value leaf is the right kid;
    // an I_CNSTn: an unlabelled constant; else an operator over the leaf.
    const struct {
        const char *what;
        int opcode;
        Dest dest;
        int value_op, value_nt;
        // Several rows repeat a tree and ask for another nonterminal. W into an access bit-field
        // is a statement at 7 but costs 11 when the value must still be in W afterwards. Both
        // prices are needed, as the parent's demand decides between them.
        Want want;  // own cost
    } cases[] = {
        {"W into access RAM", I_MOV8, {{I_IND8RAM8}, brg_nt_pram8}, 0, brg_nt_wreg, {brg_nt_wreg, 212, 1}},
        {"frame byte into access RAM", I_MOV8, {{I_IND8RAM8}, brg_nt_pram8}, 0, brg_nt_v8stk, {brg_nt_v8stk, 217, 3}},
        {"program byte into access RAM", I_MOV8, {{I_IND8RAM8}, brg_nt_pram8}, 0, brg_nt_rv8tblptr, {brg_nt_tablat, 219, 3}},
        {"temporary into access RAM", I_MOV8, {{I_IND8RAM8}, brg_nt_pram8}, 0, brg_nt_rv8ram8, {brg_nt_v8ram8, 220, 0}},
        {"W into banked RAM", I_MOV8, {{I_IND8RAM16}, brg_nt_pram16}, 0, brg_nt_wreg, {brg_nt_wreg, 225, 2}},
        {"banked temporary into banked RAM", I_MOV8, {{I_IND8RAM16}, brg_nt_pram16}, 0, brg_nt_rv8ram16, {brg_nt_v8ram16, 233, 0}},
        {"W through a banked pointer", I_MOV8, {{I_IND8RAM16, I_IND16RAM16}, brg_nt_pram16}, 0, brg_nt_wreg, {brg_nt_wreg, 234, 5}},
        {"W into frame offset 0", I_MOV8, {{I_IND8RAM16}, brg_nt_pstk0}, 0, brg_nt_wreg, {brg_nt_v8stk0, 240, 1}},
        {"W into frame offset 0, kept in W", I_MOV8, {{I_IND8RAM16}, brg_nt_pstk0}, 0, brg_nt_wreg, {brg_nt_wreg, 241, 1}},
        {"frame offset 0 onto itself", I_MOV8, {{I_IND8RAM16}, brg_nt_pstk0}, 0, brg_nt_v8stk0, {brg_nt_v8stk0, 247, 0}},
        {"W into a frame byte", I_MOV8, {{I_IND8RAM16}, brg_nt_pstk}, 0, brg_nt_wreg, {brg_nt_v8stk, 258, 4}},
        {"banked byte into a frame byte", I_MOV8, {{I_IND8RAM16}, brg_nt_pstk}, 0, brg_nt_v8ram16, {brg_nt_v8stk, 261, 3}},
        {"frame byte into a frame byte", I_MOV8, {{I_IND8RAM16}, brg_nt_pstk}, 0, brg_nt_v8stk, {brg_nt_v8stk, 266, 6}},
        {"W through FSR0", I_MOV8, {{}, brg_nt_rv8fsr0}, 0, brg_nt_wreg, {brg_nt_wreg_Z, 281, 4}},
        {"constant through FSR0, in W", I_MOV8, {{}, brg_nt_rv8fsr0}, 0, brg_nt_gcnst, {brg_nt_wreg, 282, 2}},
        {"frame byte through TBLPTR", I_MOV8, {{}, brg_nt_rv8tblptr}, 0, brg_nt_v8stk, {brg_nt_v8stk, 292, 4}},
        {"TABLAT to a 16-bit program address", I_MOV8, {{I_IND8ROM16}, brg_nt_prom16}, 0, brg_nt_tablat, {brg_nt_tablat, 293, 5}},
        {"TABLAT to a 24-bit program address", I_MOV8, {{I_IND8ROM24}, brg_nt_prom24}, 0, brg_nt_tablat, {brg_nt_tablat, 294, 7}},
        {"byte member through a banked pointer", I_MOV8, {{I_IND8RAM16, I_MEMBERRAM16, I_INDXRAM16}, brg_nt_v16ram16}, 0, brg_nt_v8ram16, {brg_nt_stmt, 365, 7}},
        {"W into an access one-bit field", I_MOV8, {{I_IND8RAM8}, brg_nt_bitfoneram8}, 0, brg_nt_wreg, {brg_nt_vbitfoneram8, 3821, 4}},
        {"banked one-bit field through TBLPTR", I_MOV8, {{}, brg_nt_rvbitfonetblptr}, 0, brg_nt_vbitfoneram16, {brg_nt_vbitfoneram16, 3834, 9}},
        {"inverted one-bit field into banked RAM", I_MOV8, {{I_IND8RAM16}, brg_nt_bitfoneram16}, 0, brg_nt_rvnbitfonefsr0, {brg_nt_rvnbitfonefsr0, 3848, 7}},
        {"constant into a one-bit frame field at 0", I_MOV8, {{I_IND8RAM16}, brg_nt_bitfonestk0}, I_CNST8, 0, {brg_nt_icnst, 3855, 1}},
        {"W into an access bit-field", I_MOV8, {{I_IND8RAM8}, brg_nt_bitfram8}, 0, brg_nt_wreg, {brg_nt_wreg, 3860, 11}},
        {"W into an access bit-field, statement", I_MOV8, {{I_IND8RAM8}, brg_nt_bitfram8}, 0, brg_nt_wreg, {brg_nt_stmt, 3864, 7}},
        {"W into a bit-field through TBLPTR", I_MOV8, {{}, brg_nt_rvbitftblptr}, 0, brg_nt_wreg, {brg_nt_wreg, 3863, 13}},
        {"W into a bit-field through TBLPTR, statement", I_MOV8, {{}, brg_nt_rvbitftblptr}, 0, brg_nt_wreg, {brg_nt_stmt, 3867, 9}},

        {"zero-extended W into access RAM", I_MOV16, {{I_IND16RAM8}, brg_nt_pram8}, 0, brg_nt_wregZE, {brg_nt_wregZE, 299, 2}},
        {"temporary word into access RAM", I_MOV16, {{I_IND16RAM8}, brg_nt_pram8}, 0, brg_nt_rv16ram8, {brg_nt_v16ram8, 307, 0}},
        {"banked temporary word", I_MOV16, {{I_IND16RAM16}, brg_nt_pram16}, 0, brg_nt_rv16ram16, {brg_nt_v16ram16, 322, 0}},
        {"zero-extended W through a banked pointer", I_MOV16, {{I_IND16RAM16, I_IND16RAM16}, brg_nt_pram16}, 0, brg_nt_wregZE, {brg_nt_wregZE, 323, 6}},
        {"frame word at 0 onto itself", I_MOV16, {{I_IND16RAM16}, brg_nt_pstk0}, 0, brg_nt_v16stk0, {brg_nt_v16stk0, 337, 0}},
        {"program word into frame offset 0", I_MOV16, {{I_IND16RAM16}, brg_nt_pstk0}, 0, brg_nt_rv16tblptr, {brg_nt_v16stk0, 342, 6}},
        {"banked word into a frame slot", I_MOV16, {{I_IND16RAM16}, brg_nt_pstk}, 0, brg_nt_v16ram16, {brg_nt_v16stk, 353, 6}},
        {"frame word into a frame slot", I_MOV16, {{I_IND16RAM16}, brg_nt_pstk}, 0, brg_nt_v16stk, {brg_nt_v16stk, 356, 12}},
        {"zero-extended W through FSR0", I_MOV16, {{}, brg_nt_rv16fsr0}, 0, brg_nt_wregZE, {brg_nt_wregZE, 379, 5}},
        {"constant word through TBLPTR", I_MOV16, {{}, brg_nt_rv16tblptr}, 0, brg_nt_gcnst, {brg_nt_gcnst, 393, 6}},

        {"temporary into access RAM, 24 bits", I_MOV24, {{I_IND24RAM8}, brg_nt_pram8}, 0, brg_nt_rv24ram8, {brg_nt_v24ram8, 403, 0}},
        {"banked temporary, 24 bits", I_MOV24, {{I_IND24RAM16}, brg_nt_pram16}, 0, brg_nt_rv24ram16, {brg_nt_v24ram16, 409, 0}},
        {"access value into a frame slot, 24 bits", I_MOV24, {{I_IND24RAM16}, brg_nt_pstk}, 0, brg_nt_s24ram8, {brg_nt_v24stk, 411, 9}},
        {"frame into frame, 24 bits", I_MOV24, {{I_IND24RAM16}, brg_nt_pstk}, 0, brg_nt_v24stk, {brg_nt_v24stk, 416, 18}},
        {"program value into a frame slot, 24 bits", I_MOV24, {{I_IND24RAM16}, brg_nt_pstk}, 0, brg_nt_rv24tblptr, {brg_nt_v24stk, 418, 12}},
        {"constant through TBLPTR, 24 bits", I_MOV24, {{}, brg_nt_rv24tblptr}, 0, brg_nt_gcnst, {brg_nt_gcnst, 427, 9}},

        {"temporary into access RAM, 32 bits", I_MOV32, {{I_IND32RAM8}, brg_nt_pram8}, 0, brg_nt_rv32ram8, {brg_nt_v32ram8, 432, 0}},
        {"banked temporary, 32 bits", I_MOV32, {{I_IND32RAM16}, brg_nt_pram16}, 0, brg_nt_rv32ram16, {brg_nt_v32ram16, 441, 0}},
        {"zero-extended banked byte into a frame slot", I_MOV32, {{I_IND32RAM16}, brg_nt_pstk}, I_C8TO32U, brg_nt_v8ram16, {brg_nt_stmt, 438, 9}},
        {"zero-extended program byte into a frame slot", I_MOV32, {{I_IND32RAM16}, brg_nt_pstk}, I_C8TO32U, brg_nt_rv8tblptr, {brg_nt_stmt, 439, 10}},
        {"zero-extended banked word into a frame slot", I_MOV32, {{I_IND32RAM16}, brg_nt_pstk}, I_C16TO32U, brg_nt_v16ram16, {brg_nt_stmt, 440, 10}},
        {"access value into frame offset 0, 32 bits", I_MOV32, {{I_IND32RAM16}, brg_nt_pstk0}, 0, brg_nt_s32ram8, {brg_nt_v32stk0, 444, 10}},
        {"banked value into a frame slot, 32 bits", I_MOV32, {{I_IND32RAM16}, brg_nt_pstk}, 0, brg_nt_v32ram16, {brg_nt_v32stk, 446, 12}},
        {"frame into frame, 32 bits", I_MOV32, {{I_IND32RAM16}, brg_nt_pstk}, 0, brg_nt_v32stk, {brg_nt_v32stk, 449, 24}},
        {"constant into frame offset 0, 32 bits", I_MOV32, {{I_IND32RAM16}, brg_nt_pstk0}, 0, brg_nt_gcnst, {brg_nt_gcnst, 453, 10}},

        {"temporary aggregate into access RAM", I_MOVX, {{I_INDXRAM8}, brg_nt_pram8}, 0, brg_nt_rvXram8, {brg_nt_vXram8, 465, 0}},
        {"banked temporary aggregate", I_MOVX, {{I_INDXRAM16}, brg_nt_pram16}, 0, brg_nt_rvXram16, {brg_nt_vXram16, 469, 0}},
        {"banked aggregate into the frame", I_MOVX, {{I_INDXRAM16}, brg_nt_pstk}, 0, brg_nt_vXram16, {brg_nt_vXstk, 470, 15}},
        {"access temporary into the frame", I_MOVX, {{I_INDXRAM16}, brg_nt_pstk}, 0, brg_nt_rvXram8, {brg_nt_vXram8, 472, 100}},
        {"frame aggregate into the frame", I_MOVX, {{I_INDXRAM16}, brg_nt_pstk}, 0, brg_nt_vXstk, {brg_nt_vXstk, 474, 30}},
        {"FSR0 aggregate into the frame", I_MOVX, {{I_INDXRAM16}, brg_nt_pstk}, 0, brg_nt_rvXfsr0, {brg_nt_vXstk, 475, 19}},
        {"access temporary through FSR0", I_MOVX, {{}, brg_nt_rvXfsr0}, 0, brg_nt_rvXram8, {brg_nt_vXram8, 478, 100}},
        {"access temporary through TBLPTR", I_MOVX, {{}, brg_nt_rvXtblptr}, 0, brg_nt_rvXram8, {brg_nt_vXram8, 482, 100}},
    };
    // Each row is labelled for two sizes, and the same rule and cost are expected both times. A
    // cost made to depend on data.size would fail here, even in the rows that are not aggregates.
    for (auto &c : cases) {
        // The aggregate's size does not enter any cost.
        for (int32_t size : {2, 200}) {
            TreeBuilder t;
            pcodell_t *value;
            // Counts the leaf costs that are added to the rule's own cost: 1 for the destination
            // and 2 more for a value leaf. A frame byte into access RAM thus totals 3 + 3 = 6, and
            // a constant into a one-bit frame field 1 + 1 = 2, because an unlabelled constant adds
            // nothing.
            int leaves = 1;
            if (c.value_op == I_CNST8 || c.value_op == I_CNST16) {
                value = cnst(t, c.value_op, 0);
            } else {
                value = leaf(t, c.value_nt, 2);
                leaves += 2;
                // Puts a conversion above the leaf without labelling it, for rules such as 438
                // that match I_C8TO32U inside the move. The value leaf still counts 2.
                if (c.value_op != 0) value = fresh(t.op(c.value_op, value));
            }
            pcodell_t *n = fresh(t.op(c.opcode, sDest(t, c.dest), value));
            // Set before labelling, so that the labeller sees this size when it works out the
            // costs.
            n->data.size = size;
            label_one(n);
            // A fresh copy for each size; adding the leaves to a shared one would count them twice
            // in the second round.
            Want w = c.want;
            w.cost += leaves;
            expect(n, w, c.what);
        }
    }
}

TEST(TraditionalMoves, ByteConstantStoresTakeOnlyZeroAndFF) {
    // Per destination, the 0x00 rule and the 0xFF rule after it (same text).
    const struct {
        Dest dest;
        // The number of the 0x00 rule; the 0xFF rule is the next one. Both have the same own cost
        // at a given destination, so one field serves for both.
        int rule00, own;
    } dests[] = {
        {{{I_IND8RAM8}, brg_nt_pram8}, 223, 1},   {{{I_IND8RAM16}, brg_nt_pram16}, 237, 2},
        {{{I_IND8RAM16}, brg_nt_pstk0}, 256, 1},  {{{I_IND8RAM16}, brg_nt_pstk}, 272, 2},
        {{{}, brg_nt_rv8fsr0}, 284, 1},           {{{}, brg_nt_rv8tblptr}, 297, 2},
    };
    const struct {
        int32_t value;
        int which;  // 0: the 0x00 rule, 1: the 0xFF rule, -1: neither (the tie keeps the first)
    } values[] = {
        {0x00, 0}, {0xFF, 1}, {-1, 1}, {0x100, 0}, {0x01, -1}, {0x80, -1}, {0xFE, -1},
    };
    for (auto &d : dests) {
        for (auto &v : values) {
            TreeBuilder t;
            // The constant is given no costs of its own, so rules that ask for an icnst or gcnst
            // value cannot apply and hide the two under test.
            pcodell_t *n = fresh(t.op(I_MOV8, sDest(t, d.dest), cnst(t, I_CNST8, v.value)));
            label_one(n);
            // For access RAM, -1 has the low byte 0xFF and gives rule 224, while 0x100 has the low
            // byte 0x00 and gives rule 223. With 0x01 both tests fail at the same cost, so the
            // earlier rule 223 is kept, which is why -1 in the table also maps to the first rule.
            int want_rule = d.rule00 + (v.which == 1 ? 1 : 0);
            // A passing store costs the destination leaf's 1 plus the own cost; a failing one
            // costs 1 + 10000, whatever the own cost would have been.
            int want_cost = 1 + (v.which >= 0 ? d.own : kPenalty);
            EXPECT_EQ(rule(n, brg_nt_icnst), want_rule) << "rule " << d.rule00 << ", value " << v.value;
            EXPECT_EQ(cost(n, brg_nt_icnst), want_cost) << "rule " << d.rule00 << ", value " << v.value;
        }
    }
}

TEST(TraditionalMoves, WordConstantStoresTakeBytesOf00OrFF) {
    // Per destination the icnst rules for 0x0000, 0x00FF, 0xFF00 and 0xFFFF,
    // and the wregZE rule for a zero high byte (none into a frame slot at a
    // non-zero offset). Only the 16-bit view of the constant counts.
    const struct {
        // The FSR0 row uses rv8fsr0 although the move is 16 bits wide, because that is the left
        // kid in the text of rule 381.
        Dest dest;
        // icnst_rule is the first of four consecutive rules, one for each accepted value. A
        // wregze_rule of 0 marks a destination that has no such rule.
        int icnst_rule, icnst_own, wregze_rule, wregze_own;
    } dests[] = {
        {{{I_IND16RAM8}, brg_nt_pram8}, 310, 2, 309, 3},
        {{{I_IND16RAM16}, brg_nt_pram16}, 326, 3, 325, 4},
        {{{I_IND16RAM16}, brg_nt_pstk0}, 346, 2, 345, 3},
        {{{I_IND16RAM16}, brg_nt_pstk}, 368, 4, 0, 0},
        {{{}, brg_nt_rv8fsr0}, 382, 2, 381, 3},
        {{{}, brg_nt_rv16tblptr}, 395, 4, 394, 5},
    };
    const struct {
        int32_t value;
        // Also the distance to the rule that matches: for access RAM, 0xFF00 has 2 and is expected
        // from rule 310 + 2 = 312.
        int which;  // offset from the first icnst rule; -1: none matches
        // Kept apart from the field before it because the two tests are independent. 0x0012 fails
        // all four icnst rules but has a zero high byte, so wregZE is still cheap; 0xFF00 is the
        // reverse.
        bool high_zero;
    } values[] = {
        {0x0000, 0, true},     {0x00FF, 1, true},  {0xFF00, 2, false}, {0xFFFF, 3, false}, {-1, 3, false},
        {0x12340000, 0, true}, {0x1234, -1, false}, {0x0012, -1, true}, {0x0100, -1, false},
    };
    for (auto &d : dests) {
        for (auto &v : values) {
            TreeBuilder t;
            pcodell_t *n = fresh(t.op(I_MOV16, sDest(t, d.dest), cnst(t, I_CNST16, v.value)));
            label_one(n);
            // When none of the four matches, they all fail at the same cost and the first one is
            // kept, hence no offset for -1.
            EXPECT_EQ(rule(n, brg_nt_icnst), d.icnst_rule + (v.which > 0 ? v.which : 0))
                << "rule " << d.icnst_rule << ", value " << v.value;
            EXPECT_EQ(cost(n, brg_nt_icnst), 1 + (v.which >= 0 ? d.icnst_own : kPenalty))
                << "rule " << d.icnst_rule << ", value " << v.value;
            if (d.wregze_rule != 0) {
                // For 0x0012 into access RAM this expects rule 309 at 1 + 3 = 4, while icnst on
                // the same node costs 10001.
                expect(n, {brg_nt_wregZE, d.wregze_rule, 1 + (v.high_zero ? d.wregze_own : kPenalty)}, "wregZE");
            } else {
                // Checks for absence, so that adding such a rule for frame slots, or reaching
                // wregZE through some chain, does not go unnoticed.
                expect(n, {brg_nt_wregZE, 0, kNone}, "no wregZE into the frame");
            }
        }
    }
}

// The value changes the price here but does not exclude the rule, so v16stk can be derived from
// every constant listed. 0x10000 has zero low 16 bits and costs 1 + 6 = 7. 0x00FF gets no
// discount, although it is one of the values favoured by the icnst rules.
TEST(TraditionalMoves, WordConstantIntoAFrameSlotCostsMoreUnlessZero) {
    // No penalty: any constant, 6 for zero and 8 otherwise.
    const struct {
        int32_t value;
        int own;
    } cases[] = {{0x0000, 6}, {0x10000, 6}, {0x0001, 8}, {0xFFFF, 8}, {0x00FF, 8}};
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *dest = fresh(t.op(I_IND16RAM16, leaf(t, brg_nt_pstk, 1)));
        pcodell_t *n = fresh(t.op(I_MOV16, dest, cnst(t, I_CNST16, c.value)));
        label_one(n);
        expect(n, {brg_nt_v16stk, 351, 1 + c.own}, "v16stk");
    }
}

TEST(TraditionalMoves, WordMemberStoresThroughAPointer) {
    // A 16-bit member through a pointer held at ptr_nt (cost 1): a constant
    // must be zero; a banked word costs 2 more off offset 0.
    const struct {
        const char *what;
        int ptr_nt;
        bool cnst;
        // The constant's value when cnst is true, otherwise the member offset. Constant rows
        // always use offset 0, so the two effects are not mixed in one case.
        int32_t value_or_offset;
        Want want;
    } cases[] = {
        {"zero through a frame pointer", brg_nt_v16stk, true, 0, {brg_nt_stmt, 361, 1 + 10}},
        {"one through a frame pointer", brg_nt_v16stk, true, 1, {brg_nt_stmt, 361, 1 + kPenalty}},
        {"zero through the pointer at frame offset 0", brg_nt_v16stk0, true, 0, {brg_nt_stmt, 362, 1 + 8}},
        {"zero through a banked pointer", brg_nt_v16ram16, true, 0, {brg_nt_stmt, 363, 1 + 8}},
        {"0xFF00 through a banked pointer", brg_nt_v16ram16, true, 0xFF00, {brg_nt_stmt, 363, 1 + kPenalty}},
        {"banked word at member offset 0", brg_nt_v16ram16, false, 0, {brg_nt_stmt, 364, 1 + 2 + 8}},
        {"banked word at member offset 1", brg_nt_v16ram16, false, 1, {brg_nt_stmt, 364, 1 + 2 + 10}},
        {"banked word at member offset 6", brg_nt_v16ram16, false, 6, {brg_nt_stmt, 364, 1 + 2 + 10}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // Makes I_MEMBERRAM16(I_INDXRAM16(pointer)); the I_IND16RAM16 added below completes the
        // destination. The kind of the pointer leaf selects rule 361, 362 or 363 for a constant.
        pcodell_t *member = fresh(t.op(I_MEMBERRAM16, fresh(t.op(I_INDXRAM16, leaf(t, c.ptr_nt, 1)))));
        // The offset is stored in the member node two levels below the move, and the cost of rule
        // 364 depends on it, so it must be in place before labelling. Offset 0 gives 1 + 2 + 8 =
        // 11; offsets 1 and 6 both give 13, so the surcharge does not grow with the distance.
        member->data.expr.member.offset = c.cnst ? 0 : c.value_or_offset;
        pcodell_t *value = c.cnst ? cnst(t, I_CNST16, c.value_or_offset) : leaf(t, brg_nt_v16ram16, 2);
        pcodell_t *n = fresh(t.op(I_MOV16, fresh(t.op(I_IND16RAM16, member)), value));
        label_one(n);
        expect(n, c.want, c.what);
    }
}

TEST(TraditionalMoves, RepeatedFrameRuleNeverWins) {
    // Rule 250 has the text and cost of rule 239 and comes after it.
    EXPECT_STREQ(_string[250], _string[239]);
    EXPECT_STREQ(_string[239], "v8stk0: I_MOV8(I_IND8RAM16(pstk0),rv8fsr0)");
    TreeBuilder t;
    pcodell_t *dest = fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_pstk0, 1)));
    pcodell_t *n = fresh(t.op(I_MOV8, dest, leaf(t, brg_nt_rv8fsr0, 2)));
    label_one(n);
    expect(n, {brg_nt_v8stk0, 239, 1 + 2 + 2}, "v8stk0");
    // The same move also yields rv8fsr0 at the same cost by rule 251, which comes after the
    // repeated rule, so the repetition does not disturb the rules that follow it.
    expect(n, {brg_nt_rv8fsr0, 251, 1 + 2 + 2}, "rv8fsr0");
}

TEST(TraditionalMoves, AnAddressedDestinationAlsoCountsThroughFsr0) {
    // The I_IND8RAM8 kid derives rv8fsr0 itself (its own labelling gave it):
    // rule 275 competes with rule 214 for v8ram8 and wins only when cheaper.
    const struct {
        int fsr0;  // the kid's rv8fsr0 cost; the pram8 under it costs 1
        Want want;
    } cases[] = {
        {0, {brg_nt_v8ram8, 275, 0 + 2 + 2}},
        {1, {brg_nt_v8ram8, 214, 1 + 2 + 2}},  // a tie keeps 214
        {3, {brg_nt_v8ram8, 214, 1 + 2 + 2}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *dest = fresh(t.op(I_IND8RAM8, leaf(t, brg_nt_pram8, 1)));
        // Written straight into the kid's state after it was built and before the parent is
        // labelled. The kid then offers two readings at once: the I_IND8RAM8(pram8) pattern at 1,
        // and rv8fsr0 at the given cost.
        dest->state->cost[brg_nt_rv8fsr0] = static_cast<int16_t>(c.fsr0);
        pcodell_t *n = fresh(t.op(I_MOV8, dest, leaf(t, brg_nt_v8ram8, 2)));
        label_one(n);
        // With rv8fsr0 at 0, rule 275 totals 0 + 2 + 2 = 4 and beats the 5 of rule 214. At 1 both
        // reach 5 and rule 214, being earlier, stays.
        expect(n, c.want, "v8ram8");
    }
}

TEST(TraditionalMoves, ALaterCheaperRuleReplacesAnEarlierOne) {
    // A labelled constant is an icnst at 0: the general bit-field rule 3852
    // records 1 + 5 first, then 3857 for a bare I_CNST8 replaces it at 1 + 2.
    TreeBuilder t;
    // The constant has to be labelled here. Without an icnst cost on it the general rule 3852
    // could not match, and there would be nothing for rule 3857 to replace.
    pcodell_t *k = labelled_cnst(t, I_CNST8, 1);
    pcodell_t *dest = fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_bitfram16, 1)));
    pcodell_t *n = fresh(t.op(I_MOV8, dest, k));
    label_one(n);
    // Rule 3852 gives 1 + 0 + 5 = 6 and rule 3857 then gives 1 + 2 = 3. The order of the rules
    // matters only for ties; otherwise the lower cost wins, however late it comes.
    expect(n, {brg_nt_icnst, 3857, 1 + 2}, "icnst");
}

TEST(TraditionalMoves, AnUnderivableLeafKeepsEveryRuleOut) {
    const struct {
        const char *what;
        // The leaf that can be derived costs 0 in each row, the cheapest possible, so the missing
        // one is the only thing that can keep the rules out.
        int pram8, rv8ram8;
    } cases[] = {
        {"no address", kNone, 0},
        {"no value", 0, kNone},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *dest = fresh(t.op(I_IND8RAM8, leaf(t, brg_nt_pram8, c.pram8)));
        pcodell_t *n = fresh(t.op(I_MOV8, dest, leaf(t, brg_nt_rv8ram8, c.rv8ram8)));
        label_one(n);
        // Looks at the object, another RAM kind reached by chains, W and the statement, so that a
        // sum containing kNone is not recorded directly or passed on by a chain rule.
        for (int nt : {brg_nt_v8ram8, brg_nt_v8ram16, brg_nt_wreg, brg_nt_stmt}) {
            EXPECT_EQ(rule(n, nt), 0) << c.what << ": " << _ntname[nt];
            EXPECT_EQ(cost(n, nt), kNone) << c.what << ": " << _ntname[nt];
        }
    }
}

// ------------------------------------------------------------ rule texts

TEST(TraditionalRuleTexts, TextsAsTheReducerTracesThem) {
    // Pins rule numbers used in the tests above to their patterns. Some confirm a detail that the
    // tables rely on: 224 is the second access-RAM byte store, and 985 takes both operands from
    // banked RAM.
    expect_rule_texts({
        {8, "stmt: I_INITX(pram16)"},
        {118, "wregZE: I_CNST16"},
        {538, "rv24ram8: I_C8TO16U(rv8ram8)"},
        {985, "wreg: I_C16TO8(I_cop16(v16ram16,v16ram16))"},
        {1381, "wreg: I_C32TO8(I_cop32(v32ram8,I_CNST32))"},
        {3349, "wreg: I_C16TO8(I_COM16(I_IND16RAM16(pstk)))"},
        {224, "icnst: I_MOV8(I_IND8RAM8(pram8),I_CNST8)"},
        {365, "stmt: I_MOV8(I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))),v8ram16)"},
        {381, "wregZE: I_MOV16(rv8fsr0,I_CNST16)"},
        {438, "stmt: I_MOV32(I_IND32RAM16(pstk),I_C8TO32U(v8ram16))"},
        {484, "vXstk: I_MOVX(rvXtblptr,vXstk)"},
        {3867, "stmt: I_MOV8(rvbitftblptr,wreg)"},
    });
}

}  // namespace
