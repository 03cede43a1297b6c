/*
 * Calls single hooks directly on a zeroed attribute stack and checks what they hand down to the
 * leaves: labels and branch sense for conditions, and destinations for values. Entry 0 plays the
 * node being reduced and the entries after it its leaves. A test fills Self and perhaps a leaf,
 * calls the hook and reads the leaves or the node's code list. The reducer itself does not run
 * here; one test checks that the grammar's tables point to these hooks.
 */
#include <cstring>

#include "codegen/gen18tmp.h"
#include "codegen/ocode.h"
#include "fixture.h"
#include "frontend/symtbl.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "select/reduce.h"

void hook_lnot(pcodell_t *);
void hook_cond_value(pcodell_t *);
void hook_if(pcodell_t *);
void hook_land_first(pcodell_t *);
void hook_lor_first(pcodell_t *);
void hook_land_second(pcodell_t *);
void hook_call_marker(pcodell_t *);
void hook_temp16_first(pcodell_t *);
void hook_temp8_first(pcodell_t *);
void hook_dest_third(pcodell_t *);
void hook_fsr0_first(pcodell_t *);
void hook_struct_frame_temp_second(pcodell_t *);

namespace {

class HookTest : public ReduceTest {
protected:
    void SetUp() override {
        ReduceTest::SetUp();
        // Clears the node's entry and leaves 1 to 4, so a field that a hook leaves alone reads as
        // zero or null.
        memset(s_attrib_stack, 0, 5 * sizeof(attrib_entry));
        s_attrib_stack_tos = s_attrib_stack + 1;  // $$ is entry 0
        node = Node(I_LAND);
    }
    void TearDown() override {
        // Frees child nodes too, such as the left operand that the structure test attaches.
        pcodellFreeTree(node);
        tmp_clear();
        ReduceTest::TearDown();
    }
    attrib_entry &Self() { return s_attrib_stack[0]; }
    attrib_entry &Leaf(int i) { return s_attrib_stack[i]; }
    pcodell_t *node;
};

TEST_F(HookTest, TheGrammarBindsTheHooks) {
    EXPECT_EQ(_action_0_tbl[1492], hook_lnot);
    EXPECT_EQ(_action_0_tbl[132], hook_temp8_first);
    EXPECT_EQ(_action_0_tbl[133], hook_temp16_first);
    EXPECT_EQ(_action_1_tbl[1534], hook_land_second);
    EXPECT_EQ(_action_1_tbl[1459], hook_dest_third);
    EXPECT_EQ(_action_1_tbl[116], nullptr);
}

TEST_F(HookTest, NegationSwapsLabelsAndSense) {
    symbol *t = sym_temp_label(1, "t.c"), *f = sym_temp_label(1, "t.c");
    Self().true_lbl = t;
    Self().false_lbl = f;
    Self().logic_flags = 0;
    Leaf(1).logic_flags = 6;
    hook_lnot(node);
    EXPECT_EQ(Leaf(1).true_lbl, f);
    EXPECT_EQ(Leaf(1).false_lbl, t);
    // Bit 0 is expected to be the opposite of the node's own. With 0 there, 6 (binary 110) becomes
    // 7; with 1 there, 7 goes back to 6. Bits 1 and 2 stay.
    EXPECT_EQ(Leaf(1).logic_flags, 7);  // other bits kept
    Self().logic_flags = 1;
    hook_lnot(node);
    EXPECT_EQ(Leaf(1).logic_flags, 6);
}

TEST_F(HookTest, ConditionValueTakesTwoFreshLabelsTrueFirst) {
    // Starts at 1 so that the 0 expected below proves the hook clears the bit.
    Leaf(1).logic_flags = 1;
    hook_cond_value(node);
    ASSERT_NE(Leaf(1).true_lbl, nullptr);
    ASSERT_NE(Leaf(1).false_lbl, nullptr);
    // Temporary labels carry a running number after the prefix. A false label numbered one above
    // the true label shows that the true one was made first.
    int t = atoi(Leaf(1).true_lbl->name + strlen("__tmplbl_"));
    int f = atoi(Leaf(1).false_lbl->name + strlen("__tmplbl_"));
    EXPECT_EQ(f, t + 1);
    EXPECT_EQ(Leaf(1).logic_flags, 0);
}

TEST_F(HookTest, IfBranchesToItsTargetWhenTheConditionHolds) {
    node->data.jmp.label = sym_temp_label(1, "t.c");
    Leaf(1).logic_flags = 1;
    hook_if(node);
    EXPECT_EQ(Leaf(1).true_lbl, node->data.jmp.label);
    EXPECT_NE(Leaf(1).false_lbl, nullptr);
    EXPECT_NE(Leaf(1).false_lbl, node->data.jmp.label);
    EXPECT_EQ(Leaf(1).logic_flags, 0);
}

TEST_F(HookTest, LogicalAndOrHandTheLeftOperandOneOfTheirLabels) {
    Self().true_lbl = sym_temp_label(1, "t.c");
    Self().false_lbl = sym_temp_label(1, "t.c");
    hook_land_first(node);
    EXPECT_EQ(Leaf(1).false_lbl, Self().false_lbl);
    EXPECT_NE(Leaf(1).true_lbl, Self().true_lbl);
    // For a logical and, a false left operand decides the result, so it shares the node's false
    // label and gets a new true label. Bit 0 is set here and cleared by the logical or below,
    // which works on the same entry.
    EXPECT_EQ(Leaf(1).logic_flags & 1, 1);
    hook_lor_first(node);
    EXPECT_EQ(Leaf(1).true_lbl, Self().true_lbl);
    EXPECT_NE(Leaf(1).false_lbl, Self().false_lbl);
    EXPECT_EQ(Leaf(1).logic_flags & 1, 0);
}

TEST_F(HookTest, LogicalAndPlacesTheLeftTrueLabelAndPassesItsOwnLabels) {
    Self().true_lbl = sym_temp_label(1, "t.c");
    Self().false_lbl = sym_temp_label(1, "t.c");
    Self().logic_flags = 1;
    Leaf(1).true_lbl = sym_temp_label(1, "t.c");
    Leaf(1).ilist = ocodeCreate();
    // Kept because the hook moves the leaf's list into the node's entry.
    ocode *left = Leaf(1).ilist;
    hook_land_second(node);
    ASSERT_EQ(Self().ilist, left);
    ASSERT_NE(left->next, nullptr);
    // The right operand is reached when the left one is true, so the left true label has to follow
    // the left code directly.
    EXPECT_EQ(left->next->type, OC_LABEL);
    EXPECT_EQ(left->next->data.label.sym, Leaf(1).true_lbl);
    EXPECT_EQ(Leaf(2).true_lbl, Self().true_lbl);
    EXPECT_EQ(Leaf(2).false_lbl, Self().false_lbl);
    EXPECT_EQ(Leaf(2).logic_flags, 1);
}

TEST_F(HookTest, CallMarkerOnlyOutsideInterruptRoutines) {
    hook_call_marker(node);
    ASSERT_NE(Self().ilist, nullptr);
    EXPECT_EQ(Self().ilist->type, OC_PUSHTEMPS);
    EXPECT_EQ(Self().ilist->next, nullptr);
    tmp_enter_int();
    // The entry still holds the marker from the first call, so the null expected next shows that
    // the hook overwrites it.
    hook_call_marker(node);
    EXPECT_EQ(Self().ilist, nullptr);
    tmp_exit_int("t_tmp");
}

TEST_F(HookTest, EachTemporaryChainTakesNewBytes) {
    hook_temp16_first(node);
    int32_t first = Leaf(1).loc_offset;
    EXPECT_EQ(Leaf(1).loc_sym, tmp_get_sym());
    hook_temp8_first(node);
    // The 16-bit temporary takes two bytes: if it starts at offset 0, the 8-bit one starts at 2.
    EXPECT_EQ(Leaf(1).loc_offset, first + 2);
}

TEST_F(HookTest, DestinationsGoToTheNamedLeafOnly) {
    Self().loc_sym = FSR0Hsym;
    Self().loc_offset = 3;
    Self().size = 9;
    hook_dest_third(node);
    EXPECT_EQ(Leaf(3).loc_sym, FSR0Hsym);
    EXPECT_EQ(Leaf(3).loc_offset, 3);
    // The node's size of 9 is not passed on; symbol and offset are.
    EXPECT_EQ(Leaf(3).size, 0);
    EXPECT_EQ(Leaf(2).loc_sym, nullptr);
    hook_fsr0_first(node);
    // This hook ignores the node's own place, FSR0H with offset 3, and sets a fixed one.
    EXPECT_EQ(Leaf(1).loc_sym, FSR0Lsym);
    EXPECT_EQ(Leaf(1).loc_offset, 0);
}

TEST_F(HookTest, StructureBoundForTheFrameIsBuiltInATemporary) {
    node->left = Node(I_INDXRAM16);
    node->left->data.size = 7;
    hook_struct_frame_temp_second(node);
    EXPECT_EQ(Leaf(2).loc_sym, tmp_get_sym());
    // The 7 can come from the left operand alone, since the node's own size is still zero.
    EXPECT_EQ(Leaf(2).size, 7);
}

}  // namespace
