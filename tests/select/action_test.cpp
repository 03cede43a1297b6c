// The action compiler's output for a grammar of its own (actgram.brg): trees
// are labelled and reduced with the generated labeller and hook tables, and
// the code list the actions build is compared with the expected listing.
#include <gtest/gtest.h>

#include "actgram.h"
#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "device/teshinst.h"
#include "select/reduce.h"
#include "tests/common/codegen_listing.h"
#include "treebuild.h"

namespace actgram {
// Hook 1 of rule 13: the destination of the assignment to the value.
void act_dest_second(pcodell_t *) {
    ATTR_LEAF(2).loc_sym = ATTR_LEAF(1).loc_sym;
    ATTR_LEAF(2).loc_offset = ATTR_LEAF(1).loc_offset;
}
// Hook 0 of rule 23: a list of its own in $$, which the action puts first.
symbol *s_marker;
void act_own_marker(pcodell_t *) { ATTR_SELF.ilist = objLabel(s_marker, 7, "t.c"); }
}  // namespace actgram

namespace {

// The reduction of the test grammar: hooks 0, 1 and 2 around the leaves,
// over the attribute stack, as the compiler's reducer runs them.
void Reduce(pcodell_t *node, int goal) {
    int rule = actgram::_rule(reinterpret_cast<actgram::match_state *>(node->state), goal);
    ASSERT_NE(rule, 0) << "no derivation of " << actgram::_ntname[goal];
    attrib_entry *own = s_attrib_stack_tos++;
    pcodell_t *kids[3] = {nullptr, nullptr, nullptr};
    actgram::_kids(node, rule, kids);
    actgram::_action_0(rule, node);
    const short *nts = actgram::_nts[rule];
    if (nts[0] != 0) {
        Reduce(kids[0], nts[0]);
        attrib_entry *top = s_attrib_stack_tos;
        s_attrib_stack_tos = own + 1;
        actgram::_action_1(rule, node);
        s_attrib_stack_tos = top;
        int i = 1;
        for (; nts[i] != 0; ++i) Reduce(kids[i], nts[i]);
        s_attrib_stack_tos -= i;
    }
    actgram::_action_2(rule, node);
}

class ActionTest : public ListingTest {
protected:
    TreeBuilder t;
    test_symbol v_{"v"}, w_{"w"}, n_{"n", NEAR_RANGE}, label_{"lbl"}, marker_{"mark"};
    symbol *v = &v_.sym, *w = &w_.sym, *n = &n_.sym;

    void SetUp() override {
        t.position(7, "t.c");
        actgram::s_marker = &marker_.sym;
    }

    pcodell_t *var(int opcode, symbol *sym) {
        pcodell_t *node = t.op(opcode);
        node->data.expr.var.sym = sym;
        return node;
    }
    pcodell_t *banked(symbol *sym) { return t.op(I_IND16RAM16, var(I_IDRAM16, sym)); }
    pcodell_t *frame(int k) { return t.op(I_IND16RAM16, t.cnst(I_IDSTK, k)); }
    pcodell_t *access(symbol *sym) { return var(I_IDRAM8, sym); }

    // The statement's code, reduced from its root for stmt.
    std::string Code(pcodell_t *root) {
        actgram::_label(root);
        s_attrib_stack_tos = s_attrib_stack;
        Reduce(root, actgram::brg_nt_stmt);
        EXPECT_EQ(s_attrib_stack_tos, s_attrib_stack + 1);
        s_attrib_stack_tos = s_attrib_stack;
        return Listing(s_attrib_stack[0].ilist);
    }
};

TEST_F(ActionTest, FrameBytesMoveIntoBankedMemoryWithoutABankSelect) {
    EXPECT_EQ(Code(t.op(I_MOV16, banked(v), frame(3))), "movsf 3; word2 v; movsf 4; word2 v + 1");
}

TEST_F(ActionTest, RepeatedIfChoosesPerByte) {
    // 0x1200 into [5]: the zero low byte is cleared, the high byte loaded.
    EXPECT_EQ(Code(t.op(I_MOV16, frame(5), t.cnst(I_CNST16, 0x1200))), "clrf 5, 0; movlw 18; movwf 6, 0");
    EXPECT_EQ(Code(t.op(I_MOV16, frame(5), t.cnst(I_CNST16, 0x0034))), "movlw 52; movwf 5, 0; clrf 6, 0");
}

TEST_F(ActionTest, BankedStoreSelectsTheBankOnce) {
    EXPECT_EQ(Code(t.op(I_MOV16, banked(v), t.cnst(I_CNST16, 0x0134))),
              "movlb high( v ); movlw 52; movwf v, 1; movlw 1; movwf v + 1, 1");
}

TEST_F(ActionTest, InheritedDestinationAndOptionalMoves) {
    EXPECT_EQ(Code(t.op(I_MOV16, banked(v), banked(w))), "movff w; word2 v; movff w + 1; word2 v + 1");
    // The same place on both sides: the moves are left out.
    EXPECT_EQ(Code(t.op(I_MOV16, banked(v), banked(v))), "");
    EXPECT_EQ(Code(t.op(I_MOV16, frame(2), frame(2))), "");
    EXPECT_EQ(Code(t.op(I_MOV16, frame(2), frame(4))), "movss 4; word2 2; movss 5; word2 3");
}

TEST_F(ActionTest, LiteralBranchesKeepTheirDistances) {
    // Rule 15 spells out an in-place shift by W; W comes from w first.
    EXPECT_EQ(Code(t.op(I_SHL8A, access(n), access(w))),
              "movf w, 0, 1; andlw 7; OC_BZ 5; rlncf n, 1, 0; bcf n, 0, 0; decf WREG, 1, 0; OC_BNZ -3");
}

TEST_F(ActionTest, BuilderCallsGetThePosition) {
    std::string expected = Listing(o18SHL8InPlaceByConst(n, 0, 0, 2, AT));
    EXPECT_EQ(Code(t.op(I_COM8, access(n))), expected);
}

TEST_F(ActionTest, RegisterKindsLabelsAndChainCopies) {
    // stmt: prodl (a copy of the leaf's entry) over prodl: v8ram8.
    EXPECT_EQ(Code(access(n)), "movff n; word2 PRODL");
    pcodell_t *label = t.op(I_LABEL);
    label->data.label = &label_.sym;
    EXPECT_EQ(Code(label), "OC_LABEL: lbl");
    pcodell_t *test = t.op(I_IF, access(n));
    test->data.jmp.label = &label_.sym;
    EXPECT_EQ(Code(test), "movf n, 0, 0; iorlw 0; OC_BZ lbl");
}

TEST_F(ActionTest, OwnListOfHookZeroComesFirst) {
    EXPECT_EQ(Code(t.op(I_RET16, banked(v))), "OC_LABEL: mark; movlb high( v ); movf v + 1, 0, 1; return 1");
}

TEST_F(ActionTest, AssertionStopsTheAction) {
    EXPECT_EQ(Code(t.op(I_RET8, t.cnst(I_CNST16, 0x41))), "movlw 65; return 0");
    EXPECT_DEATH(Code(t.op(I_RET8, t.cnst(I_CNST16, 300))), "Internal compiler error");
}

TEST_F(ActionTest, StackBytesAreIndexedThroughW) {
    pcodell_t *at3 = t.op(I_IND16RAM8, t.cnst(I_IDSTK, 3));
    EXPECT_EQ(Code(t.op(I_MOV16, banked(v), at3)),
              "movlw 3; movff PLUSW2; word2 v; movlw 4; movff PLUSW2; word2 v + 1");
    // BZ +3 passes over the MOVLW and the COMF of the high byte.
    EXPECT_EQ(Code(t.op(I_COM16, t.op(I_IND16RAM8, t.cnst(I_IDSTK, 255)))),
              "movlw 255; comf PLUSW2, 1, 0; OC_BZ 3; movlw 0; comf PLUSW2, 1, 0");
    EXPECT_EQ(Code(t.op(I_COM24, t.op(I_IND16ROM16, t.cnst(I_IDSTK, 0)))),
              "comf INDF2, 1, 0; comf POSTINC2, 1, 0; movf POSTDEC2, 1, 0");
}

TEST_F(ActionTest, PlacesPassedToBuildersAsSymbolOffsetAndBank) {
    pcodell_t *at5 = t.op(I_IND16RAM8, t.cnst(I_IDSTK, 5));
    pcodell_t *sum = t.op(I_cop16, banked(v), at5);
    sum->data.expr.cop = B_XOR;
    EXPECT_EQ(Code(sum), Listing(o18opF16(B_XOR, 2, v, 0, 1, v, 0, 1, INDF2sym, 5, 0, AT)));
}

TEST_F(ActionTest, IdenticalCodeSharesOneFunction) {
    // Rules 6, 17 and 22 are all "$$ = $1; @1"; rules 2 and 3 fill loc alike.
    EXPECT_EQ(actgram::_action_2_tbl[17], actgram::_action_2_tbl[6]);
    EXPECT_EQ(actgram::_action_2_tbl[22], actgram::_action_2_tbl[6]);
    EXPECT_EQ(actgram::_action_2_tbl[3], actgram::_action_2_tbl[2]);
    EXPECT_NE(actgram::_action_2_tbl[4], actgram::_action_2_tbl[2]);
}

}  // namespace
