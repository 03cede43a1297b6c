// Labelling in the traditional grammar of returns, calls, call arguments and
// sequences; of conditional expressions, conditional jumps, the empty
// statement and identifiers; of plain subtraction; and of increments and
// decrements. Each case runs one operator's labeller on a node whose kids
// carry prepared states and checks the rule kept for a nonterminal and its
// cost: which kind of operand a rule takes, what a failed condition costs,
// that a later rule of equal cost (or a chain derivation reached first)
// keeps its place, and where patterns look through inner operators.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frontend/symtbl.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// What a prepared node derives: up to three nonterminals with their costs
// (nt 0 ends the list).
using Derivs = NtCost[3];

// A node of the given operator standing for an already labelled subtree:
// only the listed nonterminals are derivable at it.
pcodell_t *prepared(TreeBuilder &t, int opcode, const Derivs &d, pcodell_t *left = nullptr,
                    pcodell_t *right = nullptr) {
    // The derivable costs are fixed when the leaf is made. The operator and kids attached
    // afterwards change nothing in them: they only let a parent's pattern recognise the operator
    // and reach the nodes below.
    pcodell_t *n = leaf(t, d);
    n->opcode = opcode;
    n->left = left;
    n->right = right;
    return n;
}

// An inner operator of a pattern: its own state derives nothing, so a rule
// that read it instead of the nodes below it would fail.
pcodell_t *inner(TreeBuilder &t, int opcode, pcodell_t *left, pcodell_t *right = nullptr) {
    // The empty list has nt 0 in its first entry, so the node offers no cost of its own. A parent
    // rule can match only through the operator, with its cost coming from left and right.
    return prepared(t, opcode, {}, left, right);
}

// The root over the given kids, labelled by its own labeller.
pcodell_t *labelled(TreeBuilder &t, int opcode, pcodell_t *left = nullptr, pcodell_t *right = nullptr) {
    // A labeller that reads another field of the node, such as its type, step or symbol, needs
    // that field in place before label_one runs. Tests of such operators therefore don't use this
    // helper but call fresh, set the field and then call label_one themselves.
    pcodell_t *n = fresh(t.op(opcode, left, right));
    label_one(n);
    return n;
}

// ------------------------------------------------------------------ returns

TEST(TraditionalReturnLabeller, CheapestKindOfTheValueWinsAndTiesKeepTheEarlierRule) {
    // The expected cost is the kid's cost plus the rule's own. In the first row W gives 3 + 1 and
    // icnst gives 2 + 2, both 4, so the earlier rule 3756 stays; in the second icnst gives 0 + 2
    // against 5 + 1 for W. For I_RET16, PROD adds 1 while the constant rule costs 5 whatever the
    // kid derives, so a PROD cost of 4 is the tie and 5 is the first to lose.
    const struct {
        int op, kid_op;
        Derivs kid;
        int rule, cost;
        const char *what;
    } cases[] = {
        {I_RET8, I_NOP, {{brg_nt_wreg, 3}, {brg_nt_icnst, 2}}, 3756, 4, "W and icnst tie"},
        {I_RET8, I_NOP, {{brg_nt_wreg, 5}, {brg_nt_icnst, 0}}, 3757, 2, "a constant"},
        {I_RET8, I_NOP, {{brg_nt_prodl, 0}, {brg_nt_wreg, 1}}, 3755, 2, "PRODL ties W"},
        {I_RET16, I_CNST16, {}, 3759, 5, "constant kid adds nothing"},
        {I_RET16, I_CNST16, {{brg_nt_prod, 3}}, 3758, 4, "PROD below the constant rule"},
        {I_RET16, I_CNST16, {{brg_nt_prod, 4}}, 3758, 5, "PROD ties the constant rule"},
        {I_RET16, I_CNST16, {{brg_nt_prod, 5}}, 3759, 5, "constant rule below PROD"},
        {I_RET16, I_NOP, {{brg_nt_prod, 9}}, 3758, 10, "not a constant"},
        {I_RET24, I_CNST24, {{brg_nt_aarg24, 7}}, 3761, 7, "24-bit constant"},
        {I_RET32, I_CNST32, {}, 3763, 8, "32-bit constant"},
        {I_RETX, I_NOP, {{brg_nt_vXram16, 80}, {brg_nt_rvXram16, 0}}, 3765, 98, "structure"},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, c.op, prepared(t, c.kid_op, c.kid));
        // The statement alone is checked, since every return ends up as one. The I_RETX row comes
        // to 80 + 18 although the kid also derives rvXram16 at 0: that cheaper derivation must not
        // be picked up in place of vXram16.
        expect(n, {brg_nt_stmt, c.rule, c.cost}, c.what);
    }
}

TEST(TraditionalReturnLabeller, FrameValueIsReadBelowTheIndirection) {
    // The indirection's own aarg32 (rule 3762, 1 + 20) loses to the frame
    // slot at offset 0, whose cost stands at the indirection's kid.
    TreeBuilder t;
    // The pstk0 leaf sits under the indirection, not at it. Rule 3764 adds 12 to its cost of 1,
    // giving 13 against the 21 of the aarg32 route. A labeller that looked for pstk0 at the
    // indirection itself would not find it and would keep rule 3762.
    pcodell_t *ind = prepared(t, I_IND32RAM16, {{brg_nt_aarg32, 20}}, leaf(t, brg_nt_pstk0, 1));
    pcodell_t *n = labelled(t, I_RET32, ind);
    expect(n, {brg_nt_stmt, 3764, 13}, "32-bit frame value");
}

// -------------------------------------------------------------------- calls

TEST(TraditionalCallLabeller, EveryCalleeFormOfEveryResultSize) {
    // Each operator has five consecutive rules, one for each callee form, and the table holds only
    // the number of the first. I_CALL24 with a v16ram16 callee, index 3, is therefore rule 3733 +
    // 3 = 3736.
    const struct {
        int op, lhs, first;
    } ops[] = {
        {I_CALL, brg_nt_stmt, 3715},        {I_CALL8, brg_nt_wreg, 3721},
        {I_CALL16, brg_nt_retprod, 3727},   {I_CALL24, brg_nt_retaarg24, 3733},
        {I_CALL32, brg_nt_retaarg32, 3739},
    };
    // The order is part of the check, because the index is added to the first rule number.
    // Reordering this list makes the expected rules wrong even though the labeller is unchanged.
    const int callees[] = {brg_nt_prom24, brg_nt_v16ram8, brg_nt_v24ram8, brg_nt_v16ram16, brg_nt_v24ram16};
    for (const auto &o : ops) {
        for (int i = 0; i < 5; ++i) {
            TreeBuilder t;
            pcodell_t *n = labelled(t, o.op, leaf(t, callees[i], 3), leaf(t, brg_nt_args, 1));
            // The callee at 3, the arguments at 1 and the call's own 2 make 6, the same for all
            // result sizes and callee forms.
            expect(n, {o.lhs, o.first + i, 6}, std::string("callee ") + _ntname[callees[i]]);
        }
    }
}

TEST(TraditionalCallLabeller, ByteResultIsAlsoAStatementThroughW) {
    // The callee is cheaper as a banked pointer than as a program address.
    TreeBuilder t;
    // Both forms are offered so that cost has to decide. The banked pointer gives 1 + 2 + 2 = 5,
    // the program address 5 + 2 + 2 = 9, so rule 3724 (3721 + 3) is expected.
    pcodell_t *callee = prepared(t, I_NOP, {{brg_nt_prom24, 5}, {brg_nt_v16ram16, 1}});
    pcodell_t *n = labelled(t, I_CALL8, callee, leaf(t, brg_nt_args, 2));
    expect(n, {brg_nt_wreg, 3724, 5}, "W result");
    // I_CALL8 has no statement rule of its own in this check: the statement comes from W through
    // chain rule 69, which adds nothing to the 5.
    expect(n, {brg_nt_stmt, 69, 5}, "the call as a statement");
}

TEST(TraditionalCallLabeller, FourByteStructureResultKeepsAllOfItsBytes) {
    // A 32-bit result arrives in AARG (retaarg32 at 3 + 1 + 2). Its low two
    // bytes serve as a 16-bit value only when it is no structure: a member
    // of a structure is read from a 4-byte temporary (rule 146 at +100 after
    // the 4-byte copy of rule 191), never from a 2-byte one.
    tag_record struct_tag{}, union_tag{};
    // The two tags differ in their kind alone, which is enough to change the expected place:
    // vstructram16 by rule 3569 for the structure, vstructram8 by rule 3564 for the union.
    struct_tag.kind = STRUCT_TAG;
    union_tag.kind = UNION_TAG;
    type_node long_type{}, struct_type{}, union_type{};
    long_type.type = BASIC_TYPE;
    long_type.data.basic.base = BT_INT;
    long_type.modifiers = TM_LONG;
    struct_type.type = SUE_TYPE;
    struct_type.data.sue.tag = &struct_tag;
    union_type.type = SUE_TYPE;
    union_type.data.sue.tag = &union_tag;
    // For the structure and the union the narrowing rule 172 is still recorded, but at 6 +
    // kPenalty, so it can't be the cheap way to a place. Their place costs 6 + 8 + 100 = 114. The
    // long value narrows at no extra cost and gets its place at 6 + 4 + 100 = 110; that row fixes
    // the cost but not which rule gives it.
    const struct {
        const char *what;
        type_node *type;
        Want narrowed, place;
    } cases[] = {
        {"long", &long_type, {brg_nt_s16ram8, 172, 6}, {brg_nt_vstructram16, kAnyRule, 6 + 4 + 100}},
        {"untyped", nullptr, {brg_nt_s16ram8, 172, 6}, {}},
        {"structure", &struct_type, {brg_nt_s16ram8, 172, 6 + kPenalty}, {brg_nt_vstructram16, 3569, 6 + 8 + 100}},
        {"union", &union_type, {brg_nt_s16ram8, 172, 6 + kPenalty}, {brg_nt_vstructram8, 3564, 6 + 8 + 100}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        // The node is built by hand because its type has to be set between fresh and label_one.
        // Labelled without it, every row would behave like the untyped one.
        pcodell_t *n = fresh(t.op(I_CALL32, leaf(t, brg_nt_prom24, 3), leaf(t, brg_nt_args, 1)));
        n->type = c.type;
        label_one(n);
        // The full 32-bit value costs 6 for each type. Only the step down to 16 bits depends on
        // the type, so a difference here would mean the condition sits on the wrong rule.
        expect(n, {brg_nt_s32ram8, 178, 6}, c.what);
        expect(n, c.narrowed, c.what);
        expect(n, c.place, c.what);
    }
}

TEST(TraditionalCallLabeller, StructureCallGivesBothAValueAndAStatement) {
    // Its callee order differs from that of the other calls.
    const struct {
        // The v16ram16 callee comes before v24ram8 here, so the rules can't be computed from a
        // first number as for the other calls. They come in pairs, the value first and the
        // statement right after it, and are written out.
        int callee, value_rule, stmt_rule;
    } cases[] = {
        {brg_nt_prom24, 3744, 3745},   {brg_nt_v16ram8, 3746, 3747}, {brg_nt_v16ram16, 3748, 3749},
        {brg_nt_v24ram8, 3750, 3751}, {brg_nt_v24ram16, 3752, 3753},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, I_CALLX, leaf(t, c.callee, 3), leaf(t, brg_nt_args, 1));
        // The same node must carry both results. Callee and arguments make 3 + 1 = 4; the value
        // adds 12, for 16, and the statement adds 2, for 6, so a parent that ignores the structure
        // takes the cheaper one.
        expect(n, {brg_nt_rvXram16, c.value_rule, 16}, _ntname[c.callee]);
        expect(n, {brg_nt_stmt, c.stmt_rule, 6}, _ntname[c.callee]);
    }
}

// ---------------------------------------------------------------- arguments

TEST(TraditionalArgumentLabeller, ByteConstantsZeroAndMinusOneAreCheap) {
    // The arguments so far cost 4. Zero and minus one add 1, giving 5, while rule 3683 adds 2 to
    // the cost of gcnst: 4 + 1 + 2 = 7. With gcnst at 0 that is 6, so rule 3681 still wins for
    // zero. In the last row a failed condition puts kPenalty in place of the rule's own cost,
    // hence kPenalty + 4; rule 3682 comes to the same and doesn't replace 3681.
    const struct {
        int32_t value;
        Derivs kid;
        int rule, cost;
    } cases[] = {
        {0, {}, 3681, 5},
        {0xFF, {}, 3682, 5},
        {-1, {}, 3682, 5},
        {0x100, {}, 3681, 5},  // only the low byte counts
        {0, {{brg_nt_gcnst, 0}}, 3681, 5},
        {7, {{brg_nt_gcnst, 1}}, 3683, 7},
        {7, {}, 3681, kPenalty + 4},  // both conditions fail, the first stays
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, I_ARG8, leaf(t, brg_nt_args, 4), cnst(t, I_CNST8, c.value, c.kid));
        expect(n, {brg_nt_args, c.rule, c.cost}, "constant " + std::to_string(c.value));
    }
}

TEST(TraditionalArgumentLabeller, ValueKindsOfEachSize) {
    // The last column is the rule's own cost, added to 1 for the arguments before it and 2 for the
    // value. An rv24tblptr argument thus comes to 3 + 9 = 12 and an rvXram16 one to 103. I_ARGNOP
    // takes a statement and adds nothing.
    const struct {
        int op, nt, rule, own;
    } cases[] = {
        {I_ARGNOP, brg_nt_stmt, 3680, 0},    {I_ARG8, brg_nt_v8stk0, 3685, 2},
        {I_ARG8, brg_nt_rv8tblptr, 3689, 3}, {I_ARG16, brg_nt_wregZE, 3699, 2},
        {I_ARG16, brg_nt_pstk0, 3694, 4},    {I_ARG16, brg_nt_pstk, 3695, 6},
        {I_ARG24, brg_nt_rv24tblptr, 3704, 9}, {I_ARG32, brg_nt_gcnst, 3709, 8},
        {I_ARGX, brg_nt_rvXtblptr, 3714, 6}, {I_ARGX, brg_nt_rvXram16, 3713, 100},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, c.op, leaf(t, brg_nt_args, 1), leaf(t, c.nt, 2));
        expect(n, {brg_nt_args, c.rule, 3 + c.own}, _ntname[c.nt]);
    }
}

TEST(TraditionalArgumentLabeller, InnerOperatorsAreLookedThrough) {
    // The arguments before it cost 1. For the widened byte, v8stk0 adds 3 and v8stk adds 4, so at
    // equal cost offset 0 wins with 4 against 5; raising v8stk0 to 1 makes both 5 and rule 3697
    // stays. For 24 bits the own costs are 7 through pstk0 and 9 through pstk, and a penalised
    // pstk0 leaves rule 3705 at 1 + 9 = 10.
    const struct {
        int op, inner_op;
        Derivs below;
        int rule, cost;
        const char *what;
    } cases[] = {
        {I_ARG16, I_C8TO16U, {{brg_nt_v8stk0, 0}, {brg_nt_v8stk, 0}}, 3698, 4, "widened byte at offset 0"},
        {I_ARG16, I_C8TO16U, {{brg_nt_v8stk0, 1}, {brg_nt_v8stk, 0}}, 3697, 5, "offset 0 only ties"},
        {I_ARG24, I_IND24RAM16, {{brg_nt_pstk, 0}, {brg_nt_pstk0, 0}}, 3706, 8, "frame offset 0"},
        {I_ARG24, I_IND24RAM16, {{brg_nt_pstk, 0}, {brg_nt_pstk0, kPenalty}}, 3705, 10, "other offset"},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        // The kinds of operand are put on the node below the inner operator, which derives nothing
        // itself, so a match is possible only if the labeller reads two levels down.
        pcodell_t *value = inner(t, c.inner_op, prepared(t, I_NOP, c.below));
        pcodell_t *n = labelled(t, c.op, leaf(t, brg_nt_args, 1), value);
        expect(n, {brg_nt_args, c.rule, c.cost}, c.what);
    }
}

// ---------------------------------------------------------------- sequences

TEST(TraditionalSequenceLabeller, ValueKeepsItsKindAfterTheStatement) {
    // Each kind has a rule with the same nonterminal on both sides. The rule itself is free, so
    // the cost is the statement's 3 plus the value's 2.
    const struct {
        int nt, rule;
    } cases[] = {
        {brg_nt_wreg, 16},      {brg_nt_s24ram8, 19},      {brg_nt_vXram8, 25},
        {brg_nt_v32rom24, 39},  {brg_nt_v8stk0, 41},       {brg_nt_rvXtblptr, 57},
        {brg_nt_rvstructtblptr, 59}, {brg_nt_icnst, 60},   {brg_nt_pstk, 65},
        {brg_nt_prom24, 67},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, I_RIGHT, leaf(t, brg_nt_stmt, 3), leaf(t, c.nt, 2));
        expect(n, {c.nt, c.rule, 5}, _ntname[c.nt]);
    }
}

TEST(TraditionalSequenceLabeller, StatementsAfterAStatement) {
    {
        TreeBuilder t;
        // Rule 68 adds up both statements, 3 + 4 = 7, with no cost of its own.
        pcodell_t *n = labelled(t, I_RIGHT, leaf(t, brg_nt_stmt, 3), leaf(t, brg_nt_stmt, 4));
        expect(n, {brg_nt_stmt, 68, 7}, "two statements");
        // A right side that is only a statement must not turn into a value: rule 0 with cost kNone
        // says that nothing derives wreg here.
        expect(n, {brg_nt_wreg, 0, kNone}, "no value");
    }
    {
        // The W value reaches stmt through its chain rule first; rule 68
        // only ties it.
        TreeBuilder t;
        // Both ways to stmt come to 5: W at 3 + 2 by rule 16 and then the free chain rule 69, or
        // rule 68 directly with 3 + 2. The prepared stmt at 2 is what creates this tie.
        pcodell_t *value = prepared(t, I_NOP, {{brg_nt_wreg, 2}, {brg_nt_stmt, 2}});
        pcodell_t *n = labelled(t, I_RIGHT, leaf(t, brg_nt_stmt, 3), value);
        expect(n, {brg_nt_wreg, 16, 5}, "value in W");
        expect(n, {brg_nt_stmt, 69, 5}, "W as a statement");
    }
}

// The tables above name rules by bare number. Tying some of those numbers to the text of their
// rules makes a renumbered grammar show up here, apart from a real change in the labelling.
TEST(TraditionalCallLabeller, RuleTexts) {
    expect_rule_texts({
        {3715, "stmt: I_CALL(prom24,args)"},
        {3744, "rvXram16: I_CALLX(prom24,args)"},
        {3697, "args: I_ARG16(args,I_C8TO16U(v8stk))"},
        {3764, "stmt: I_RET32(I_IND32RAM16(pstk0))"},
        {16, "wreg: I_RIGHT(stmt,wreg)"},
        {68, "stmt: I_RIGHT(stmt,stmt)"},
    });
}

// ---------------------------------------------------- conditional expressions

// c ? a : b as the translation builds it: OP(test, I_LEFT(inner, end label)).
pcodell_t *conditional(TreeBuilder &t, int op, pcodell_t *test, pcodell_t *inner_node) {
    // The end label costs 0, so it never shows in an expected cost, and the I_LEFT node derives
    // nothing, so the outer rule has to look through it to reach the middle node.
    return labelled(t, op, test, inner(t, I_LEFT, inner_node, leaf(t, brg_nt_label, 0)));
}

TEST(TraditionalConditionalLabeller, OuterNodeOfEverySizeAndTest) {
    // Every row costs 4: the test at 1, the middle node at 2 and 1 for the rule. What varies is
    // the rule, which depends on the kind of test as well as on the place of the result.
    const struct {
        int op, lhs, inner_nt, test, rule;
    } cases[] = {
        {I_COND, brg_nt_stmt, brg_nt_condstmt, brg_nt_bcarry, 9},
        {I_COND, brg_nt_stmt, brg_nt_condstmt, brg_nt_bnzero, 12},
        {I_COND8, brg_nt_wreg, brg_nt_cond8, brg_nt_bncarry, 1709},
        {I_COND8, brg_nt_rv8ram16, brg_nt_rcond8, brg_nt_bzero, 1713},
        {I_COND16, brg_nt_rv16ram16, brg_nt_cond16ram16, brg_nt_bzero, 1803},
        {I_COND16, brg_nt_rv16ram8, brg_nt_cond16ram8, brg_nt_bncarry, 1807},
        {I_COND24, brg_nt_rv24ram16, brg_nt_cond24ram16, brg_nt_bcarry, 1928},
        {I_COND24, brg_nt_rv24ram8, brg_nt_cond24ram8, brg_nt_bnzero, 1936},
        {I_COND32, brg_nt_rv32ram16, brg_nt_cond32ram16, brg_nt_bcarry, 1537},
        {I_COND32, brg_nt_rv32ram8, brg_nt_cond32ram8, brg_nt_bzero, 1544},
        {I_CONDX, brg_nt_rvXram16, brg_nt_condXram16, brg_nt_bnzero, 1550},
        {I_CONDX, brg_nt_rvXram8, brg_nt_condXram8, brg_nt_bncarry, 1553},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = conditional(t, c.op, leaf(t, c.test, 1), leaf(t, c.inner_nt, 2));
        expect(n, {c.lhs, c.rule, 4}, std::string(_ntname[c.test]) + " " + _ntname[c.inner_nt]);
    }
}

TEST(TraditionalConditionalLabeller, ByteIntoBankedRamNeedsAZeroTest) {
    // Without a bzero test, rv8ram16 comes only from W by its chain rule.
    const struct {
        // With bcarry, W costs 1 + 2 + 1 = 4 and chain rule 183 adds 2 to reach banked RAM, hence
        // 6. With bzero, rule 1713 takes rcond8 directly at 4 and beats that chain.
        int test, wreg_rule, ram_rule, ram_cost;
    } cases[] = {
        {brg_nt_bcarry, 1708, 183, 6},
        {brg_nt_bzero, 1710, 1713, 4},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        // Both middle forms are derivable at the same cost, so a difference between the rows can
        // come only from the test.
        pcodell_t *values = prepared(t, I_NOP, {{brg_nt_cond8, 2}, {brg_nt_rcond8, 2}});
        pcodell_t *n = conditional(t, I_COND8, leaf(t, c.test, 1), values);
        expect(n, {brg_nt_wreg, c.wreg_rule, 4}, _ntname[c.test]);
        expect(n, {brg_nt_rv8ram16, c.ram_rule, c.ram_cost}, _ntname[c.test]);
    }
}

TEST(TraditionalConditionalLabeller, OuterNodeNeedsItsLeftOperator) {
    TreeBuilder t;
    // The operands are ones that rule 12's siblings would accept, and only the operator above them
    // is changed. A labeller that read the grandkids without checking for I_LEFT would derive a
    // statement here.
    pcodell_t *right = inner(t, I_RIGHT, leaf(t, brg_nt_condstmt, 2), leaf(t, brg_nt_label, 0));
    pcodell_t *n = labelled(t, I_COND, leaf(t, brg_nt_bzero, 1), right);
    expect(n, {brg_nt_stmt, 0, kNone}, "I_RIGHT in place of I_LEFT");
}

// The middle node: I_CONDSEP(a, I_RIGHT(else label, b)).
pcodell_t *branches(TreeBuilder &t, pcodell_t *a, pcodell_t *b) {
    // The label is the left kid under I_RIGHT, the mirror image of the outer node, where it is the
    // right kid under I_LEFT. Swapping them would leave no rule to match.
    return labelled(t, I_CONDSEP, a, inner(t, I_RIGHT, leaf(t, brg_nt_label, 0), b));
}

TEST(TraditionalConditionalLabeller, BothBranchesOfOneKind) {
    // Both branches count towards the cost, with 1 for the rule: 2 + 3 + 1 = 6. The branches have
    // different costs so that reading one of them twice would give 5 or 7.
    const struct {
        int lhs, value, rule;
    } cases[] = {
        {brg_nt_condstmt, brg_nt_stmt, 13},          {brg_nt_cond8, brg_nt_wreg, 1712},
        {brg_nt_rcond8, brg_nt_rv8ram16, 1714},      {brg_nt_cond16ram8, brg_nt_rv16ram8, 1810},
        {brg_nt_cond24ram16, brg_nt_rv24ram16, 1932}, {brg_nt_cond32ram8, brg_nt_rv32ram8, 1546},
        {brg_nt_condXram16, brg_nt_rvXram16, 1551},  {brg_nt_condXram8, brg_nt_rvXram8, 1556},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = branches(t, leaf(t, c.value, 2), leaf(t, c.value, 3));
        expect(n, {c.lhs, c.rule, 6}, _ntname[c.value]);
    }
}

TEST(TraditionalConditionalLabeller, BranchesOfDifferentKindsMatchOnlyTheCommonKind) {
    {
        TreeBuilder t;
        // A prepared state holds just the listed derivations and no chain rules are applied to it.
        // W on one side and rv8ram16 on the other therefore share no kind, and neither middle form
        // may appear.
        pcodell_t *n = branches(t, leaf(t, brg_nt_wreg, 2), leaf(t, brg_nt_rv8ram16, 3));
        expect(n, {brg_nt_cond8, 0, kNone}, "W then banked RAM");
        expect(n, {brg_nt_rcond8, 0, kNone}, "W then banked RAM");
    }
    {
        TreeBuilder t;
        // The first branch is cheaper in W, but the second can't be had there. The common kind
        // decides, so the cost is 4 + 3 + 1 = 8 and not one built on the cheaper 2.
        pcodell_t *a = prepared(t, I_NOP, {{brg_nt_wreg, 2}, {brg_nt_rv8ram16, 4}});
        pcodell_t *n = branches(t, a, leaf(t, brg_nt_rv8ram16, 3));
        expect(n, {brg_nt_cond8, 0, kNone}, "both in banked RAM");
        expect(n, {brg_nt_rcond8, 1714, 8}, "both in banked RAM");
    }
}

// ---------------------------------------------------------- conditional jump

TEST(TraditionalIfLabeller, BranchTestsBeatLogicUnlessLogicIsTwoCheaper) {
    // The bzero rule adds 1 and the logic rule 2. With bzero at 1 and logic at 0 both give 2 and
    // the earlier rule 1611 stays; with bzero at 2 it would cost 3, so rule 1661 wins with 2. The
    // bit-mask rows show that the own cost also depends on the place: 1 for nbitmaskstk0, 2 for
    // bitmaskstk and nbitmaskram16.
    const struct {
        Derivs cond;
        int rule, cost;
    } cases[] = {
        {{{brg_nt_bzero, 0}, {brg_nt_logic, 0}}, 1611, 1},
        {{{brg_nt_bzero, 1}, {brg_nt_logic, 0}}, 1611, 2},
        {{{brg_nt_bzero, 2}, {brg_nt_logic, 0}}, 1661, 2},
        {{{brg_nt_bcarry, 0}}, 1609, 1},
        {{{brg_nt_bncarry, 3}}, 1610, 4},
        {{{brg_nt_bitmaskstk, 0}}, 3973, 2},
        {{{brg_nt_nbitmaskstk0, 0}}, 3976, 1},
        {{{brg_nt_bitmaskstk, 0}, {brg_nt_bitmaskram8, 1}}, 3973, 2},
        {{{brg_nt_nbitmaskram16, 0}}, 3980, 2},
    };
    // Several rows share a rule, so a failure is reported by the row's position in the table,
    // counted from 0.
    int i = 0;
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, I_IF, prepared(t, I_NOP, c.cond));
        expect(n, {brg_nt_stmt, c.rule, c.cost}, "case " + std::to_string(i++));
    }
}

// ----------------------------------------------- empty statement, identifiers

TEST(TraditionalLeafLabeller, EmptyStatementIsAlsoTheEndOfAnArgumentList) {
    TreeBuilder t;
    // One node without kids must carry both derivations, each at 0. An argument list built on it
    // then costs only what its arguments add.
    pcodell_t *n = labelled(t, I_NOP);
    expect(n, {brg_nt_stmt, 5, 0}, "empty statement");
    expect(n, {brg_nt_args, 3679, 0}, "end of the arguments");
}

TEST(TraditionalLeafLabeller, FrameAddressAtOffsetZeroOnly) {
    // At offset 0 the chain from pstk0 reaches pstk first and rule 2064 only
    // ties it.
    const struct {
        // At offset 3 rule 2063 fails its condition, so pstk0 costs kPenalty, and the chain to
        // pstk would carry that penalty along. Rule 2064 has no such condition and gives pstk at
        // 0. The negative offset checks that the test is for exactly zero, not for a lower bound.
        int offset, pstk0_cost, pstk_rule;
    } cases[] = {{0, 0, 2077}, {3, kPenalty, 2064}, {-2, kPenalty, 2064}};
    for (const auto &c : cases) {
        TreeBuilder t;
        symbol sym{};
        sym.data.var.offset = c.offset;
        // The labeller reads the offset through the symbol, so the symbol has to be attached
        // before label_one. It is declared in the loop body and lives as long as the node is used.
        pcodell_t *n = fresh(t.op(I_IDSTK));
        n->data.expr.var.sym = &sym;
        label_one(n);
        expect(n, {brg_nt_pstk0, 2063, c.pstk0_cost}, "offset " + std::to_string(c.offset));
        expect(n, {brg_nt_pstk, c.pstk_rule, 0}, "offset " + std::to_string(c.offset));
    }
}

TEST(TraditionalLeafLabeller, NamedObjectsOutsideTheFrame) {
    // Unlike the frame address, these are expected at cost 0 from a single rule, with one
    // nonterminal for each operator.
    const struct {
        int op, nt, rule;
    } cases[] = {
        {I_IDRAM8, brg_nt_pram8, 2055},
        {I_IDRAM16, brg_nt_pram16, 2059},
        {I_IDROM16, brg_nt_prom16, 2067},
        {I_IDROM24, brg_nt_prom24, 2071},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        symbol sym{};
        pcodell_t *n = fresh(t.op(c.op));
        n->data.expr.var.sym = &sym;
        label_one(n);
        expect(n, {c.nt, c.rule, 0}, _ntname[c.nt]);
    }
}

TEST(TraditionalConditionalLabeller, RuleTexts) {
    expect_rule_texts({
        {9, "stmt: I_COND(bcarry,I_LEFT(condstmt,label))"},
        {1713, "rv8ram16: I_COND8(bzero,I_LEFT(rcond8,label))"},
        {13, "condstmt: I_CONDSEP(stmt,I_RIGHT(label,stmt))"},
        {1661, "stmt: I_IF(logic)"},
        {2063, "pstk0: I_IDSTK"},
        {3679, "args: I_NOP"},
    });
}

// -------------------------------------------------------------- subtraction

TEST(TraditionalSubtractionLabeller, ByteMinusOneOrMinusMinusOne) {
    // From a value in a fixed access-RAM area (s8ram8 at 2). For 0 the
    // s8ram8 rule 728 wins and its chain to wreg_Z (rule 132) comes first.
    const struct {
        // Subtracting 1 or minus 1 adds 1 to the operand's 2. Only the low byte counts, so 0x101
        // behaves as 1, and 0xFF and -1 are the same. For 0, s8ram8 stays at 2 and the chain adds
        // 1, giving 3. For 7, rules 707 and 714 both fail at kPenalty + 2 and the earlier one
        // stays; the chain, starting from a penalised s8ram8, is no cheaper.
        int32_t value;
        int rule, cost;
    } cases[] = {
        {1, 707, 3},   {0x101, 707, 3}, {0xFF, 714, 3}, {-1, 714, 3},
        {0, 132, 3},   {7, 707, kPenalty + 2},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, I_SUB8, leaf(t, brg_nt_s8ram8, 2), cnst(t, I_CNST8, c.value));
        expect(n, {brg_nt_wreg_Z, c.rule, c.cost}, "constant " + std::to_string(c.value));
    }
}

TEST(TraditionalSubtractionLabeller, ByteMinusZeroKeepsTheOperandsKind) {
    // Subtracting zero does nothing, so the result has the operand's own kind and cost, 5, with
    // nothing added. One rule is needed for each kind, which is why the numbers run on from 728 to
    // 734.
    const struct {
        int nt, rule;
    } cases[] = {
        {brg_nt_s8ram8, 728}, {brg_nt_v8ram8, 729}, {brg_nt_v8ram16, 730}, {brg_nt_v8stk0, 731},
        {brg_nt_v8stk, 732},  {brg_nt_rv8fsr0, 733}, {brg_nt_rv8tblptr, 734},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, I_SUB8, leaf(t, c.nt, 5), cnst(t, I_CNST8, 0));
        expect(n, {c.nt, c.rule, 5}, _ntname[c.nt]);
    }
    // Off the constant 0 the rule keeps its penalty where no chain gives
    // the kind more cheaply.
    for (int nt : {brg_nt_v8stk0, brg_nt_v8stk, brg_nt_rv8fsr0, brg_nt_rv8tblptr}) {
        // The constant 1 fails the zero condition but satisfies that of rule 707's family, so
        // other results are cheap here. Only the cost is compared for these four kinds; the other
        // three of the table above are left out of the loop.
        TreeBuilder t;
        pcodell_t *n = labelled(t, I_SUB8, leaf(t, nt, 5), cnst(t, I_CNST8, 1));
        EXPECT_EQ(cost(n, nt), kPenalty + 5) << _ntname[nt];
    }
    // 7 fails every condition: s8ram8 by rule 728 at the penalty.
    TreeBuilder t;
    pcodell_t *n = labelled(t, I_SUB8, leaf(t, brg_nt_s8ram8, 2), cnst(t, I_CNST8, 7));
    expect(n, {brg_nt_s8ram8, 728, kPenalty + 2}, "constant 7");
}

TEST(TraditionalSubtractionLabeller, MinusOneMinusAByte) {
    // Minus one minus x is the complement of x: 0xFF - 0x0F is 0xF0. These rules have the constant
    // on the left, so the operand order differs from the rules that subtract a constant.
    const struct {
        int nt, rule, own;
    } cases[] = {
        {brg_nt_s8ram8, 715, 2}, {brg_nt_v8ram8, 717, 2},  {brg_nt_v8ram16, 719, 2},
        {brg_nt_v8stk0, 721, 2}, {brg_nt_v8stk, 723, 3},   {brg_nt_rv8fsr0, 725, 2},
        {brg_nt_rv8tblptr, 727, 3},
    };
    for (const auto &c : cases) {
        // 0xFE is one off the accepted minuend. The same rule is still the one recorded, but
        // kPenalty takes the place of its own cost: for v8stk the total goes from 1 + 3 to 1 +
        // kPenalty.
        for (int32_t minuend : {0xFF, 0xFE}) {
            TreeBuilder t;
            pcodell_t *n = labelled(t, I_SUB8, cnst(t, I_CNST8, minuend), leaf(t, c.nt, 1));
            expect(n, {brg_nt_wreg_Z, c.rule, 1 + (minuend == 0xFF ? c.own : kPenalty)},
                   std::string(_ntname[c.nt]) + " from " + std::to_string(minuend));
        }
    }
}

TEST(TraditionalSubtractionLabeller, ByteOperandOrderAndTheGeneralConstantRule) {
    // Subtraction doesn't commute, so each order has its own rule and cost. W minus v8ram8 adds 2
    // and v8ram8 minus W adds 1; with both operands at 1 that gives 4 and 3.
    const struct {
        int left, right, rule, own;
    } cases[] = {
        {brg_nt_wreg, brg_nt_v8ram8, 698, 2}, {brg_nt_v8ram8, brg_nt_wreg, 699, 1},
        {brg_nt_wreg, brg_nt_v8ram16, 700, 3}, {brg_nt_v8stk0, brg_nt_wreg, 703, 1},
        {brg_nt_wreg, brg_nt_v8stk, 704, 6},  {brg_nt_v8stk, brg_nt_wreg, 705, 5},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, I_SUB8, leaf(t, c.left, 1), leaf(t, c.right, 1));
        expect(n, {brg_nt_wreg_Z, c.rule, 2 + c.own}, std::string(_ntname[c.left]) + " - " + _ntname[c.right]);
    }
    // A constant that no condition singles out: W minus icnst, far below
    // the failed conditions.
    TreeBuilder t;
    // The s8ram8 derivation lets the rules for particular constants match as well, but 7 fails
    // their conditions. Rule 706 needs W and icnst and gives 1 + 0 + 1 = 2.
    pcodell_t *left = prepared(t, I_NOP, {{brg_nt_wreg, 1}, {brg_nt_s8ram8, 1}});
    pcodell_t *n = labelled(t, I_SUB8, left, cnst(t, I_CNST8, 7, {{brg_nt_icnst, 0}}));
    expect(n, {brg_nt_wreg_Z, 706, 2}, "W - 7");
}

TEST(TraditionalSubtractionLabeller, SixteenBitMinusOneInPlace) {
    // Rule 1089 adds 3 to the operand's 2, rule 1088 adds 4 and needs gcnst. 0xFFFF goes to the
    // general rule 1088: there is no cheap minus-minus-one form here as there is for bytes.
    // Without gcnst the constant 2 has no general rule to go to, and 1089 stays at kPenalty + 2.
    const struct {
        int32_t value;
        Derivs kid;
        int rule, cost;
    } cases[] = {
        {1, {{brg_nt_gcnst, 0}}, 1089, 5},
        {0x10001, {{brg_nt_gcnst, 0}}, 1089, 5},  // only the low 16 bits count
        {2, {{brg_nt_gcnst, 0}}, 1088, 6},
        {0xFFFF, {{brg_nt_gcnst, 0}}, 1088, 6},
        {2, {}, 1089, kPenalty + 2},  // nothing cheaper: the failed rule stays
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, I_SUB16, leaf(t, brg_nt_rv16ram8, 2), cnst(t, I_CNST16, c.value, c.kid));
        expect(n, {brg_nt_rv16ram8, c.rule, c.cost}, "constant " + std::to_string(c.value));
    }
}

TEST(TraditionalSubtractionLabeller, SixteenBitTiesKeepTheEarlierRule) {
    // rv16ram16: 1047 and 1048 cost 11, 1049 costs 9. rv16ram8: the chain
    // from rv16ram16 gives 9, which 1050 only ties; 1051 gives 8, and 1052
    // and 1053 tie with it.
    TreeBuilder t;
    // Each operand derives both places, so all pairings of access and banked RAM compete, and the
    // costs 1 and 0 are set against each other to bring about the ties.
    pcodell_t *a = prepared(t, I_NOP, {{brg_nt_v16ram8, 1}, {brg_nt_v16ram16, 0}});
    pcodell_t *b = prepared(t, I_NOP, {{brg_nt_v16ram16, 0}, {brg_nt_v16ram8, 1}});
    pcodell_t *n = labelled(t, I_SUB16, a, b);
    expect(n, {brg_nt_rv16ram16, 1049, 9}, "into banked RAM");
    expect(n, {brg_nt_rv16ram8, 1051, 8}, "into access RAM");
}

TEST(TraditionalSubtractionLabeller, WideOperandKinds) {
    // Both operands cost 1, so the expected cost is 2 plus the rule's own: rule 1291 comes to 24.
    // Every operand has a single derivation, so a rule that took the operands in the other order,
    // or from another place, would not match the row.
    const struct {
        int op, left, right, lhs, rule, own;
    } cases[] = {
        {I_SUB16, brg_nt_v16stk0, brg_nt_v16ram8, brg_nt_rv16ram8, 1079, 6},
        {I_SUB16, brg_nt_gcnst, brg_nt_rv16ram16, brg_nt_rv16ram16, 1092, 6},
        {I_SUB16, brg_nt_rv16tblptr, brg_nt_v16ram16, brg_nt_rv16ram8, 1086, 10},
        {I_SUB24, brg_nt_s24ram8, brg_nt_v24ram16, brg_nt_rv24ram8, 1271, 10},
        {I_SUB24, brg_nt_rv24tblptr, brg_nt_v24ram16, brg_nt_rv24ram16, 1291, 22},
        {I_SUB24, brg_nt_rv24ram8, brg_nt_icnst, brg_nt_rv24ram8, 1292, 6},
        {I_SUB32, brg_nt_v32ram16, brg_nt_v32ram16, brg_nt_rv32ram16, 1419, 24},
        {I_SUB32, brg_nt_rv32fsr0, brg_nt_v32ram8, brg_nt_rv32ram8, 1430, 12},
        {I_SUB32, brg_nt_rv32ram16, brg_nt_icnst, brg_nt_rv32ram16, 1445, 11},
        {I_SUBF, brg_nt_v32ram16, brg_nt_bargF, brg_nt_aargF, 1593, 10},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, c.op, leaf(t, c.left, 1), leaf(t, c.right, 1));
        expect(n, {c.lhs, c.rule, 2 + c.own}, std::string(_ntname[c.left]) + " - " + _ntname[c.right]);
    }
}

TEST(TraditionalSubtractionLabeller, RuleTexts) {
    // The text of rule 1089 names I_CNST16 but not the value 1 it asks for. Conditions don't show
    // in the rule texts, so only the tables above check them.
    expect_rule_texts({
        {715, "wreg_Z: I_SUB8(I_CNST8,s8ram8)"},
        {734, "rv8tblptr: I_SUB8(rv8tblptr,I_CNST8)"},
        {1089, "rv16ram8: I_SUB16(rv16ram8,I_CNST16)"},
        {1593, "aargF: I_SUBF(v32ram16,bargF)"},
    });
}

// ------------------------------------------------- increments, decrements

TEST(TraditionalIncDecLabeller, SixteenBitFrameRulesAskForAStepOfOne) {
    const struct {
        // The prefix forms have their statement rule under stmt_Z, the postfix forms under stmt.
        // With a step of 1 the statement adds 5 and the value 9 to the address at 1, giving 6 and
        // 10; with a step of 2 both rules are kept, at 1 + kPenalty.
        int op, stmt_nt, stmt_rule, value_rule;
    } cases[] = {
        {I_PREINC16RAM, brg_nt_stmt_Z, 1198, 1199},
        {I_PSTINC16RAM, brg_nt_stmt, 1196, 1197},
        {I_PREDEC16RAM, brg_nt_stmt_Z, 1214, 1215},
        {I_PSTDEC16RAM, brg_nt_stmt, 1212, 1213},
    };
    for (const auto &c : cases) {
        for (int step : {1, 2}) {
            TreeBuilder t;
            pcodell_t *n = fresh(t.op(c.op, inner(t, I_IND16RAM16, leaf(t, brg_nt_pstk, 1))));
            // The step is part of the node and the rule's condition reads it, so it must be set
            // before label_one.
            n->data.expr.step = step;
            label_one(n);
            const std::string what = std::string(_string[c.value_rule]) + ", step " + std::to_string(step);
            expect(n, {c.stmt_nt, c.stmt_rule, 1 + (step == 1 ? 5 : kPenalty)}, what);
            expect(n, {brg_nt_rv16ram16, c.value_rule, 1 + (step == 1 ? 9 : kPenalty)}, what);
        }
    }
}

TEST(TraditionalIncDecLabeller, PointerStepInTheFrameFallsBackOnFsr0) {
    // The operand also derives rv16fsr0 at 4. With step 1 the frame rule
    // 1198 is cheaper for stmt_Z, and 1199 only ties 1195.
    const struct {
        // Through rv16fsr0 at 4 the statement costs 7 and the value 9, whatever the step. Through
        // the frame with step 1 the statement is 0 + 5 = 5 and wins, while the value is 0 + 9 = 9,
        // a tie that leaves rule 1195 in place. With step 2 both frame rules carry the penalty.
        int step;
        Want stmt_z, value;
    } cases[] = {
        {2, {brg_nt_stmt_Z, 1194, 7}, {brg_nt_rv16ram16, 1195, 9}},
        {1, {brg_nt_stmt_Z, 1198, 5}, {brg_nt_rv16ram16, 1195, 9}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        // This indirection has a derivation of its own, unlike the inner nodes elsewhere, so the
        // rules that read the operand itself and those that look through to the frame address
        // compete on one node.
        pcodell_t *operand = prepared(t, I_IND16RAM16, {{brg_nt_rv16fsr0, 4}}, leaf(t, brg_nt_pstk, 0));
        pcodell_t *n = fresh(t.op(I_PREINC16RAM, operand));
        n->data.expr.step = c.step;
        label_one(n);
        expect(n, c.stmt_z, "step " + std::to_string(c.step));
        expect(n, c.value, "step " + std::to_string(c.step));
    }
}

TEST(TraditionalIncDecLabeller, ByteInTheFrameAndInAccessRam) {
    const struct {
        // The address costs 1. As a statement, increment and decrement both add 2; for the old
        // value in W the increment adds 3 and the decrement 5, giving 4 and 6. No step is set for
        // these nodes.
        int op, ind, addr;
        Want a, b;
    } cases[] = {
        // The old value of a frame byte in W: the decrement costs two more.
        {I_PSTINC8RAM, I_IND8RAM16, brg_nt_pstk, {brg_nt_stmt, 907, 3}, {brg_nt_wreg, 908, 4}},
        {I_PSTDEC8RAM, I_IND8RAM16, brg_nt_pstk, {brg_nt_stmt, 919, 3}, {brg_nt_wreg, 920, 6}},
        // The new value of an access-RAM byte, as a zero test or in place.
        {I_PREINC8RAM, I_IND8RAM8, brg_nt_pram8, {brg_nt_stmt_Z, 925, 2}, {brg_nt_v8ram8, 926, 2}},
        {I_PREDEC8RAM, I_IND8RAM8, brg_nt_pram8, {brg_nt_stmt_Z, 937, 2}, {brg_nt_v8ram8, 938, 2}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled(t, c.op, inner(t, c.ind, leaf(t, c.addr, 1)));
        expect(n, c.a, _string[c.a.rule]);
        expect(n, c.b, _string[c.b.rule]);
    }
}

TEST(TraditionalIncDecLabeller, OtherOperandPlacesAndResults) {
    // An ind of 0 means that the rule takes the operand directly under the operator; otherwise it
    // looks through that indirection to an address. The operand costs 2, so rule 1592 comes to 2 +
    // 33 = 35. Rows with the same operator and operand but another result check separate rules:
    // for rvbitffsr0 the old value adds 14 and the plain statement 13.
    const struct {
        int op, ind, nt, lhs, rule, own;
    } cases[] = {
        {I_PREINC8ROM, 0, brg_nt_rv8tblptr, brg_nt_tablat, 936, 3},
        {I_PREDEC8ROM, 0, brg_nt_rv8tblptr, brg_nt_stmt_Z, 947, 3},
        {I_PREINC8RAM, 0, brg_nt_rvbitffsr0, brg_nt_wreg, 3920, 14},
        {I_PSTINC8RAM, 0, brg_nt_rvbitffsr0, brg_nt_aarg8, 3922, 14},
        {I_PSTINC8RAM, 0, brg_nt_rvbitffsr0, brg_nt_stmt, 3923, 13},
        {I_PREDEC8RAM, 0, brg_nt_rvbitfonefsr0, brg_nt_bnzero, 3907, 3},
        {I_PSTDEC8ROM, 0, brg_nt_rvbitftblptr, brg_nt_aarg8, 3930, 16},
        {I_PSTINC16ROM, 0, brg_nt_rv16tblptr, brg_nt_rv16ram16, 1219, 12},
        {I_PREINC24RAM, I_IND24RAM8, brg_nt_pram8, brg_nt_v24ram8, 1342, 4},
        {I_PSTDEC24ROM, 0, brg_nt_rv24tblptr, brg_nt_rv24ram16, 1368, 16},
        {I_PREDEC32RAM, 0, brg_nt_rv32fsr0, brg_nt_rv32ram16, 1526, 13},
        {I_PSTINC32RAM, I_IND32RAM16, brg_nt_pram16, brg_nt_rv32ram16, 1516, 14},
        {I_PREINCFRAM, 0, brg_nt_rv32fsr0, brg_nt_aargF, 1562, 22},
        {I_PSTDECFROM, 0, brg_nt_rv32tblptr, brg_nt_rv32ram16, 1592, 33},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *operand = leaf(t, c.nt, 2);
        if (c.ind != 0) operand = inner(t, c.ind, operand);
        pcodell_t *n = labelled(t, c.op, operand);
        expect(n, {c.lhs, c.rule, 2 + c.own}, _string[c.rule]);
    }
}

TEST(TraditionalIncDecLabeller, FloatPostfixInTheFrame) {
    // The frame address derives pstk at 0 and pstk0 at the given cost. Only
    // the decrement has a value rule through pstk0 (1586, 44).
    const struct {
        // For the decrement's value, pstk0 adds 44 and pstk adds 45, so pstk0 wins only at 0; at 1
        // both give 45 and rule 1582 stays. Its statement adds 27 through pstk0 against 31 through
        // pstk, so 28 still wins. The increment's value is 45 by rule 1567 in either row, and only
        // its statement moves, from 28 to 33, when pstk0 is penalised.
        int op, pstk0;
        Want value, stmt;
    } cases[] = {
        {I_PSTDECFRAM, 0, {brg_nt_rv32ram16, 1586, 44}, {brg_nt_stmt, 1585, 27}},
        {I_PSTDECFRAM, 1, {brg_nt_rv32ram16, 1582, 45}, {brg_nt_stmt, 1585, 28}},
        {I_PSTDECFRAM, kPenalty, {brg_nt_rv32ram16, 1582, 45}, {brg_nt_stmt, 1581, 31}},
        {I_PSTINCFRAM, 0, {brg_nt_rv32ram16, 1567, 45}, {brg_nt_stmt, 1574, 28}},
        {I_PSTINCFRAM, kPenalty, {brg_nt_rv32ram16, 1567, 45}, {brg_nt_stmt, 1572, 33}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        // Both frame forms sit on one address node, as they do for a real frame variable, where an
        // offset other than zero gives pstk0 the penalty. The indirection above it derives
        // nothing, so the costs can come only from here.
        pcodell_t *addr = prepared(t, I_NOP, {{brg_nt_pstk, 0}, {brg_nt_pstk0, c.pstk0}});
        pcodell_t *n = labelled(t, c.op, inner(t, I_IND32RAM16, addr));
        const std::string what = std::string(c.op == I_PSTDECFRAM ? "decrement" : "increment") + ", pstk0 at " +
                                 std::to_string(c.pstk0);
        expect(n, c.value, what);
        expect(n, c.stmt, what);
    }
}

TEST(TraditionalIncDecLabeller, RuleTexts) {
    // Rules 920 and 1586 stand for the two cases where a decrement differs from its increment, so
    // their numbers are worth tying to their texts.
    expect_rule_texts({
        {920, "wreg: I_PSTDEC8RAM(I_IND8RAM16(pstk))"},
        {1214, "stmt_Z: I_PREDEC16RAM(I_IND16RAM16(pstk))"},
        {1586, "rv32ram16: I_PSTDECFRAM(I_IND32RAM16(pstk0))"},
        {3931, "stmt: I_PSTDEC8ROM(rvbitftblptr)"},
    });
}

}  // namespace
