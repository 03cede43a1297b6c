// The switch statement: control expression, case values and labels, and
// the switch record.
#include <vector>

#include "stmtfixture.h"
#include "translate/trn18.h"
#include "translate/trnlayer.h"
#include "translate/trnstmt.h"
#include "translate/trnswitch.h"

namespace {

// Translates small switch statements and checks the messages, the statement list and the switch
// record that come out. A test opens a switch with trnSwitchStatementBegin, puts case or default
// labels in front of no-op statements while it is open, and passes the control expression and the
// joined body to trnSwitchStatementEnd. That call returns a list headed by the switch node, whose
// data.sw record holds the cases, the default label and the exit label. Labels and breaks go to
// the innermost open switch, so the order of the calls is part of what is tested.
class SwitchTest : public StmtTest {
protected:
    static stmt *nop() { return stmtCreate(ll_nop_statement(2, "t.c")); }
    // A control expression read from a new object of the type.
    static pcodell_t *control(type_node *type) {
        // The symbol table is shared by the whole module, so each control needs a name of its own.
        // The count runs on across tests, and the dump in the first test spells out sw1, so that
        // test has to be the first to call this function.
        static int s_count;
        std::string name = "sw" + std::to_string(++s_count);
        symbol *v = object(name.c_str(), type);
        pcodell_t *read = ll_indir(ll_ident(v, 1, "t.c"), ll_sizeof_type(type), RAM_LOC,
                                   FAR_RANGE);
        // Case values are converted to this type, signedness included, and the width of the switch
        // opcode follows it.
        read->type = type;
        return read;
    }
    static std::vector<int32_t> values(const switch_record *r) {
        // Follows the record's list, which is newest first: cases written 1 then 2 come back as
        // {2, 1}.
        std::vector<int32_t> v;
        for (const case_entry *e = r->cases; e; e = e->next)
            v.push_back(e->value);
        return v;
    }
};

TEST_F(SwitchTest, CharSwitchConvertsCaseValuesToItsType) {
    stmt *result = nullptr;
    run([&] {
        pcodell_t *c = trnSwitchStatementBegin(control(uchar()), 1, "t.c");
        stmt *body = trnCaseStatement(k(CONST_INT, 1), nop(), 2, "t.c");
        // 257 as an unsigned char is 257 - 256 = 1, which repeats the first case. It is reported
        // as 1515 and gets no label, but its statement stays in the body.
        stmtAppend(body, trnCaseStatement(k(CONST_INT, 257), nop(), 3, "t.c"));
        stmtAppend(body, trnCaseStatement(k(CONST_INT, 2), nop(), 4, "t.c"));
        result = trnSwitchStatementEnd(c, body, 1, "t.c");
    });
    EXPECT_EQ(numbers, std::vector<int>{1515});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->tree->opcode, I_SWITCH8);
    const switch_record *r = result->tree->data.sw;
    EXPECT_EQ(values(r), (std::vector<int32_t>{2, 1}));  // newest first
    EXPECT_EQ(r->default_label, nullptr);
    EXPECT_EQ(dump(result),
              "   1: I_SWITCH8\n"
              "   1:     I_IND8RAM16\n"
              "   1:         I_IDRAM16(sw1)\n"
              "   2: I_LABEL(___case_1_lblN)\n"
              "   2: I_NOP\n"
              "   2: I_NOP\n"
              "   4: I_LABEL(___case_2_lblN)\n"
              "   2: I_NOP\n"
              "   1: I_LABEL(___switchexit_lblN)\n");
}

// Each open switch has its own case values: the inner one may repeat the
// outer one's, and each rejects its own repeats, the outer one also after
// the inner one is closed.
TEST_F(SwitchTest, NestedSwitchesCheckTheirOwnCaseValues) {
    const switch_record *outer = nullptr, *inner = nullptr;
    run([&] {
        pcodell_t *c = trnSwitchStatementBegin(control(uchar()), 1, "t.c");
        stmt *body = trnCaseStatement(k(CONST_INT, 1), nop(), 2, "t.c");
        // From here until the matching End, case values are checked against the inner switch only,
        // so its 1 does not clash with the outer one.
        pcodell_t *d = trnSwitchStatementBegin(control(uchar()), 3, "t.c");
        stmt *inner_body = trnCaseStatement(k(CONST_INT, 1), nop(), 4, "t.c");
        stmtAppend(inner_body, trnCaseStatement(k(CONST_INT, 2), nop(), 5, "t.c"));
        stmtAppend(inner_body, trnCaseStatement(k(CONST_INT, 2), nop(), 6, "t.c"));
        stmt *closed = trnSwitchStatementEnd(d, inner_body, 3, "t.c");
        inner = closed->tree->data.sw;
        stmtAppend(body, closed);
        // The outer switch still remembers its 1 from before the inner one opened, so this is the
        // second 1515. The 2 after it was used only in the inner switch and is accepted.
        stmtAppend(body, trnCaseStatement(k(CONST_INT, 1), nop(), 7, "t.c"));
        stmtAppend(body, trnCaseStatement(k(CONST_INT, 2), nop(), 8, "t.c"));
        outer = trnSwitchStatementEnd(c, body, 1, "t.c")->tree->data.sw;
    });
    EXPECT_EQ(numbers, (std::vector<int>{1515, 1515}));
    EXPECT_EQ(values(inner), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(values(outer), (std::vector<int32_t>{2, 1}));
}

// The labels a switch may jump to, which the tree passes take for its
// edges: every case, the default and the exit; a jump's or a branch's one
// label; none for any other statement.
TEST_F(SwitchTest, JumpTargetsAreEveryCaseTheDefaultAndTheExit) {
    stmt *result = nullptr;
    run([&] {
        pcodell_t *c = trnSwitchStatementBegin(control(uchar()), 1, "t.c");
        stmt *body = trnCaseStatement(k(CONST_INT, 1), nop(), 2, "t.c");
        stmtAppend(body, trnDefaultStatement(nop(), 3, "t.c"));
        stmtAppend(body, trnCaseStatement(k(CONST_INT, 2), nop(), 4, "t.c"));
        result = trnSwitchStatementEnd(c, body, 1, "t.c");
    });
    ASSERT_NE(result, nullptr);
    const switch_record *r = result->tree->data.sw;
    // Labels are gathered in list order, which gives them fixed indices to compare the targets
    // with.
    std::vector<const symbol *> labels;
    for (const stmt *st = result; st; st = st->next)
        if (st->tree->opcode == I_LABEL)
            labels.push_back(st->tree->data.label);
    ASSERT_EQ(labels.size(), 4u);  // case 1, the default, case 2, the exit
    // Cases come in record order, newest first, so case 2 (index 2) precedes case 1 (index 0); the
    // default and the exit follow.
    EXPECT_EQ(trnJumpTargets(result->tree),
              (std::vector<const symbol *>{labels[2], labels[0], labels[1], labels[3]}));
    EXPECT_EQ(r->default_label, labels[1]);
    pcodell_t *jump = pcodell_create(I_JMP, nullptr, nullptr, 5, "t.c");
    jump->data.jmp.label = r->exit_label;
    EXPECT_EQ(trnJumpTargets(jump), std::vector<const symbol *>{labels[3]});
    EXPECT_TRUE(trnJumpTargets(nop()->tree).empty());
    EXPECT_TRUE(trnJumpTargets(nullptr).empty());
}

TEST_F(SwitchTest, SignedCharCaseValueWrapsNegative) {
    stmt *result = nullptr;
    run([&] {
        pcodell_t *c = trnSwitchStatementBegin(control(schar()), 1, "t.c");
        // 255 does not fit a signed char and becomes 255 - 256 = -1, without a message. The
        // label's name carries the converted value too.
        stmt *body = trnCaseStatement(k(CONST_INT, 255), nop(), 2, "t.c");
        result = trnSwitchStatementEnd(c, body, 1, "t.c");
    });
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(values(result->tree->data.sw), std::vector<int32_t>{-1});
    EXPECT_NE(dump(result).find("I_LABEL(___case_-1_lblN)"), std::string::npos);
}

TEST_F(SwitchTest, WidthOfTheSwitchFollowsTheControlType) {
    // The 16, 24 and 32 bit controls; the 8 bit one is covered by the first test. Short and long
    // together select the 24 bit type.
    const std::pair<type_node *, int> cases[] = {
        {sint(), I_SWITCH16},
        {basic(BT_INT, TM_SHORT | TM_LONG), I_SWITCH24},
        {basic(BT_INT, TM_LONG | TM_SIGNED), I_SWITCH32},
    };
    for (const auto &[type, opcode] : cases) {
        stmt *result = nullptr;
        run([&] {
            pcodell_t *c = trnSwitchStatementBegin(control(type), 1, "t.c");
            result = trnSwitchStatementEnd(c, nop(), 1, "t.c");
        });
        EXPECT_EQ(result->tree->opcode, opcode);
    }
    EXPECT_TRUE(numbers.empty());
}

TEST_F(SwitchTest, NonIntegerControlBecomesZero) {
    stmt *result = nullptr;
    run([&] {
        pcodell_t *c = trnSwitchStatementBegin(control(flt()), 1, "t.c");
        result = trnSwitchStatementEnd(c, nop(), 1, "t.c");
    });
    EXPECT_EQ(numbers, std::vector<int>{1112});
    // The float read is replaced by a constant in what Begin returns, so End can still build a
    // switch node from it.
    EXPECT_TRUE(is_pcodell_constant(result->tree->left));
}

TEST_F(SwitchTest, LabelsOutsideASwitchAndDoubleDefault) {
    run([&] {
        trnCaseStatement(k(CONST_INT, 1), nop(), 2, "t.c");
        trnDefaultStatement(nop(), 3, "t.c");
        pcodell_t *c = trnSwitchStatementBegin(control(uchar()), 1, "t.c");
        stmt *body = trnDefaultStatement(nop(), 2, "t.c");
        stmt *second = trnDefaultStatement(nop(), 3, "t.c");
        EXPECT_EQ(second->tree->opcode, I_NOP);  // no second label
        stmtAppend(body, second);
        trnSwitchStatementEnd(c, body, 1, "t.c");
    });
    // In order: a case outside a switch, a default outside a switch, and the second default of one
    // switch.
    EXPECT_EQ(numbers, (std::vector<int>{1114, 1159, 1115}));
}

TEST_F(SwitchTest, NonConstantCaseValue) {
    run([&] {
        pcodell_t *c = trnSwitchStatementBegin(control(uchar()), 1, "t.c");
        // A memory read is no constant, so the statement comes back without a label and the switch
        // can still be closed.
        stmt *body = trnCaseStatement(control(uchar()), nop(), 2, "t.c");
        EXPECT_EQ(body->tree->opcode, I_NOP);
        trnSwitchStatementEnd(c, body, 1, "t.c");
        trnCaseStatement(control(uchar()), nop(), 2, "t.c");  // outside: only 1113
    });
    // The constant check comes before the check for an open switch; otherwise the last call would
    // have given 1114.
    EXPECT_EQ(numbers, (std::vector<int>{1113, 1113}));
}

TEST_F(SwitchTest, BreakLeavesTheSwitchContinueReachesTheLoop) {
    stmt *brk = nullptr, *cont = nullptr;
    symbol *loop_continue = nullptr, *loop_break = nullptr;
    run([&] {
        trnEnterLoopStatement("while", &loop_continue, &loop_break);
        // The switch takes over the target of break from the loop around it but leaves the target
        // of continue alone.
        pcodell_t *c = trnSwitchStatementBegin(control(uchar()), 1, "t.c");
        brk = trnBreakStatement(2, "t.c");
        cont = trnContinueStatement(3, "t.c");
        stmt *end = trnSwitchStatementEnd(c, stmtAppend(brk, cont), 1, "t.c");
        // The break was translated before End ran, so the exit label must already exist while the
        // switch is open.
        EXPECT_EQ(brk->tree->data.jmp.label, end->tree->data.sw->exit_label);
        trnWhileStatement(k(CONST_INT, 1), end, loop_continue, loop_break, 1, "t.c");
    });
    EXPECT_EQ(cont->tree->data.jmp.label, loop_continue);
    EXPECT_TRUE(numbers.empty());
}

}  // namespace
