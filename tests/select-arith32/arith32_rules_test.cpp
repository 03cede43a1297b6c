// The actions of the 24- and 32-bit arithmetic rules (1261 to 1454) run on
// prepared attribute entries: what a run on the core cannot show, namely
// where each joins its leaves' lists, which byte each bank select names, how
// a 24-bit step becomes a carry chain (the pass sequence of a step byte of 0,
// INCF for a first step byte of 1, MOVLW with ADDWF/ADDWFC otherwise), the
// exact interleaving of copies and table accesses of the 32-bit forms, what
// the node's entry receives, and the assertions of the rules made for one
// constant.
#include <string>

#include "codegen/i18inst.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "tests/common/codegen_listing.h"

namespace {

// Runs one rule's action at a time on a small hand-built tree. A test sets the step, operator or
// constants in the nodes, places the operands and the destination in the attribute entries, calls
// run() and compares the listing; what the action wrote into the node's own entry can be checked
// afterwards.
class Arith32Rules : public SequenceTest {
protected:
    // The table-driven tests also call this by hand before each row. It restores the links and the
    // attribute entries but leaves the nodes' data alone, so steps, operators and constants stay
    // until a test overwrites them.
    void SetUp() override {
        node_.line = 7;
        node_.file = "t.c";
        // Some rules look for their constant in a child and others one level deeper, under the
        // left child, so both levels need real nodes.
        node_.left = &left_;
        node_.right = &right_;
        left_.left = &left_left_;
        left_.right = &left_right_;
        s_attrib_stack_tos = &s_attrib_stack[1];
        // Cleared entries keep a symbol, constant or list of one case from showing up in the next.
        for (int i = 0; i < 4; ++i) s_attrib_stack[i] = attrib_entry{};
    }
    // Puts the stack top back to the base so that the next user of the stack does not start from
    // entry 1.
    void TearDown() override { s_attrib_stack_tos = s_attrib_stack; }

    // Both accessors return references: tests write operands and destination through them before
    // the run and read the result's location after it.
    static attrib_entry &self() { return ATTR_SELF; }
    static attrib_entry &leaf(int n) { return ATTR_LEAF(n); }
    // On a leaf this names the operand's storage, on self() the destination. The offset counts
    // bytes: v with offset 4 is listed as v + 4, v + 5 and so on.
    static void place(attrib_entry &e, symbol *sym, int offset) {
        e.loc_sym = sym;
        e.loc_offset = offset;
    }

    // Every leaf gets one marked instruction (movlw 17 for leaf 1, movlw 18
    // for leaf 2) to show where its list is joined; the rule's action runs
    // and the node's code is listed.
    std::string run(int rule, int leaves) {
        // A list that the action drops, joins twice or joins in another order shows as a missing,
        // repeated or moved marker at the front of the listing.
        for (int n = 1; n <= leaves; ++n) leaf(n).ilist = objInst(i18_MOVLW(0x10 + n), AT);
        // The action is called by its number, without any matching of the tree, so the caller must
        // have prepared the leaves and constants that this rule reads.
        _action_2(rule, &node_);
        ocode *list = self().ilist;
        // Only the list is detached, so a second run in the same test starts without it; loc_sym
        // and loc_offset stay for the test to check.
        self().ilist = nullptr;
        for (int n = 1; n <= 3; ++n) leaf(n).ilist = nullptr;  // now part of the list
        return Listing(list);
    }

    pcodell_t node_{}, left_{}, right_{}, left_left_{}, left_right_{};
};

// One row: the rule, the step as a bit pattern, and the full listing including the leaf's marker.
struct StepCase {
    int rule;
    uint32_t step;
    const char *expect;
};

// The bytes of the step are taken from the lowest up. Step 256 has the bytes 0, 1, 0: byte 0 of
// the value is left alone, byte 1 is incremented, and byte 2 still needs an add of 0 with carry,
// because byte 1 may have overflowed.
TEST_F(Arith32Rules, TwentyFourBitStepsStartTheChainAtTheLowestNonZeroStepByte) {
    // The moves and table accesses listed between two links of a chain do not touch the carry
    // flag, which is why copies can stand there.
    const StepCase cases[] = {
        // The worked member: post-increment of a program-memory value whose
        // old value is the result, steps 1, 256 and 0x123456.
        {1333, 1,
         "movlw 17; tblrd; movff TABLAT; word2 d; incf TABLAT, 1, 0; tblwtpostinc; tblrd; movff TABLAT; "
         "word2 d + 1; movlw 0; addwfc TABLAT, 1, 0; tblwtpostinc; tblrd; movff TABLAT; word2 d + 2; movlw 0; "
         "addwfc TABLAT, 1, 0; tblwtpostinc"},
        {1333, 256,
         "movlw 17; tblrdpostinc; movff TABLAT; word2 d; tblrd; movff TABLAT; word2 d + 1; incf TABLAT, 1, 0; "
         "tblwtpostinc; tblrd; movff TABLAT; word2 d + 2; movlw 0; addwfc TABLAT, 1, 0; tblwtpostinc"},
        {1333, 0x123456,
         "movlw 17; tblrd; movff TABLAT; word2 d; movlw 86; addwf TABLAT, 1, 0; tblwtpostinc; tblrd; movff TABLAT; "
         "word2 d + 1; movlw 52; addwfc TABLAT, 1, 0; tblwtpostinc; tblrd; movff TABLAT; word2 d + 2; movlw 18; "
         "addwfc TABLAT, 1, 0; tblwtpostinc"},
        // An access-bank object by 1, up and down, pre and post alike.
        {1327, 1, "movlw 17; incf n, 1, 0; movlw 0; addwfc n + 1, 1, 0; movlw 0; addwfc n + 2, 1, 0"},
        {1315, 1, "movlw 17; incf n, 1, 0; movlw 0; addwfc n + 1, 1, 0; movlw 0; addwfc n + 2, 1, 0"},
        {1335, 1, "movlw 17; decf n, 1, 0; movlw 0; subwfb n + 1, 1, 0; movlw 0; subwfb n + 2, 1, 0"},
        // Only a first step byte of 1 is DECF; 0x101 meets a 1 after the start.
        {1321, 255, "movlw 17; movlw 255; subwf n, 1, 0; movlw 0; subwfb n + 1, 1, 0; movlw 0; subwfb n + 2, 1, 0"},
        {1327, 0x101, "movlw 17; incf n, 1, 0; movlw 1; addwfc n + 1, 1, 0; movlw 0; addwfc n + 2, 1, 0"},
        // Step bytes of 0 below the chain are passed; bits 24 to 31 are ignored.
        {1327, 0x10000, "movlw 17; incf n + 2, 1, 0"},
        {1327, 0x01000001, "movlw 17; incf n, 1, 0; movlw 0; addwfc n + 1, 1, 0; movlw 0; addwfc n + 2, 1, 0"},
        {1329, 256, "movlw 17; movlb high( v ); incf v + 1, 1, 1; movlw 0; addwfc v + 2, 1, 1"},
        {1332, 256, "movlw 17; movf POSTINC0, 1, 0; incf POSTINC0, 1, 0; movlw 0; addwfc POSTINC0, 1, 0"},
        {1334, 256,
         "movlw 17; tblrdpostinc; tblrd; incf TABLAT, 1, 0; tblwtpostinc; tblrd; movlw 0; addwfc TABLAT, 1, 0; "
         "tblwtpostinc"},
        // The copying forms still copy a passed byte.
        {1328, 256,
         "movlw 17; movff n; word2 d; movff n + 1; word2 d + 1; incf n + 1, 1, 0; movff n + 2; word2 d + 2; "
         "movlw 0; addwfc n + 2, 1, 0"},
        {1331, 256,
         "movlw 17; movff POSTINC0; word2 d; movff INDF0; word2 d + 1; incf POSTINC0, 1, 0; movff INDF0; "
         "word2 d + 2; movlw 0; addwfc POSTINC0, 1, 0"},
        // A new value through FSR0 is changed on INDF0 and copied through POSTINC0.
        {1317, 256,
         "movlw 17; movff POSTINC0; word2 d; incf INDF0, 1, 0; movff POSTINC0; word2 d + 1; movlw 0; "
         "addwfc INDF0, 1, 0; movff POSTINC0; word2 d + 2"},
        {1325, 1,
         "movlw 17; tblrd; decf TABLAT, 1, 0; movff TABLAT; word2 d; tblwtpostinc; tblrd; movlw 0; "
         "subwfb TABLAT, 1, 0; movff TABLAT; word2 d + 1; tblwtpostinc; tblrd; movlw 0; subwfb TABLAT, 1, 0; "
         "movff TABLAT; word2 d + 2; tblwtpostinc"},
        // A banked object: one bank select, first, before the copies.
        {1330, 1,
         "movlw 17; movlb high( v ); movff v; word2 d; incf v, 1, 1; movff v + 1; word2 d + 1; movlw 0; "
         "addwfc v + 1, 1, 1; movff v + 2; word2 d + 2; movlw 0; addwfc v + 2, 1, 1"},
    };
    for (const StepCase &c : cases) {
        SetUp();
        // The node holds a signed step; the cast keeps the bit pattern of the row.
        node_.data.expr.step = static_cast<int32_t>(c.step);
        // Of the rules in the table only these two list a bank select for the object, so they get
        // the banked v and the others n. The forms through FSR0 or the table pointer do not list
        // the leaf's symbol at all.
        const bool banked = c.rule == 1329 || c.rule == 1330;
        place(leaf(1), banked ? v : n, 0);
        // The destination is set for every row, though the forms that only change the object in
        // place do not list it.
        place(self(), d, 0);
        EXPECT_EQ(run(c.rule, 1), c.expect) << "rule " << c.rule << " step " << c.step;
    }
}

// The action must copy the leaf's location into the node's entry. The test does not place self()
// itself, so the symbol and offset found there come from the action.
TEST_F(Arith32Rules, ThePreIncrementOfAnObjectHasTheObjectAsItsValue) {
    node_.data.expr.step = 1;
    // With a non-zero offset the single bank select has to name v + 4, the first byte touched, and
    // it serves the two bytes after it.
    place(leaf(1), v, 4);
    EXPECT_EQ(run(1316, 1),
              "movlw 17; movlb high( v + 4 ); incf v + 4, 1, 1; movlw 0; addwfc v + 5, 1, 1; movlw 0; "
              "addwfc v + 6, 1, 1");
    EXPECT_EQ(self().loc_sym, v);
    EXPECT_EQ(self().loc_offset, 4);
    place(leaf(1), n, 8);
    // The 32-bit form loads W with 0 once for all upper bytes: each subwfb writes to the object,
    // so W is still 0 for the next one. The 24-bit form above loads it again for each byte.
    EXPECT_EQ(run(1428, 1), "movlw 17; decf n + 8, 1, 0; movlw 0; subwfb n + 9, 1, 0; subwfb n + 10, 1, 0; "
                            "subwfb n + 11, 1, 0");
    EXPECT_EQ(self().loc_sym, n);
    EXPECT_EQ(self().loc_offset, 8);
}

// Rule 1434 copies all four old bytes before the chain starts, while the pointer forms handle one
// byte completely before the next. Those forms reach byte 3 through INDF0 or a plain tblwt, so the
// pointer ends on the last byte and not behind it.
TEST_F(Arith32Rules, ThirtyTwoBitStepsInterleaveCopiesAndTableAccessesByForm) {
    const struct {
        int rule;
        const char *expect;
    } cases[] = {
        {1434,
         "movlw 17; movlb high( v ); movff v; word2 d; movff v + 1; word2 d + 1; movff v + 2; word2 d + 2; "
         "movff v + 3; word2 d + 3; incf v, 1, 1; movlw 0; addwfc v + 1, 1, 1; addwfc v + 2, 1, 1; "
         "addwfc v + 3, 1, 1"},
        {1440,
         "movlw 17; incf INDF0, 1, 0; movff POSTINC0; word2 d; movlw 0; addwfc INDF0, 1, 0; movff POSTINC0; "
         "word2 d + 1; addwfc INDF0, 1, 0; movff POSTINC0; word2 d + 2; addwfc INDF0, 1, 0; movff INDF0; "
         "word2 d + 3"},
        {1446,
         "movlw 17; movff INDF0; word2 d; decf POSTINC0, 1, 0; movlw 0; movff INDF0; word2 d + 1; "
         "subwfb POSTINC0, 1, 0; movff INDF0; word2 d + 2; subwfb POSTINC0, 1, 0; movff INDF0; word2 d + 3; "
         "subwfb INDF0, 1, 0"},
        {1451,
         "movlw 17; tblrd; decf TABLAT, 1, 0; tblwtpostinc; tblrd; movlw 0; subwfb TABLAT, 1, 0; tblwtpostinc; "
         "tblrd; subwfb TABLAT, 1, 0; tblwtpostinc; tblrd; subwfb TABLAT, 1, 0; tblwt"},
        {1448,
         "movlw 17; tblrd; incf TABLAT, 1, 0; tblwtpostinc; movff TABLAT; word2 d; tblrd; movlw 0; "
         "addwfc TABLAT, 1, 0; tblwtpostinc; movff TABLAT; word2 d + 1; tblrd; addwfc TABLAT, 1, 0; "
         "tblwtpostinc; movff TABLAT; word2 d + 2; tblrd; addwfc TABLAT, 1, 0; tblwt; movff TABLAT; word2 d + 3"},
        {1454,
         "movlw 17; tblrd; movff TABLAT; word2 d; decf TABLAT, 1, 0; tblwtpostinc; tblrd; movff TABLAT; "
         "word2 d + 1; movlw 0; subwfb TABLAT, 1, 0; tblwtpostinc; tblrd; movff TABLAT; word2 d + 2; "
         "subwfb TABLAT, 1, 0; tblwtpostinc; tblrd; movff TABLAT; word2 d + 3; subwfb TABLAT, 1, 0; tblwt"},
    };
    for (const auto &c : cases) {
        SetUp();
        // All rows use step 1, hence a single INCF or DECF followed by three links that only pass
        // on the carry or borrow.
        node_.data.expr.step = 1;
        place(leaf(1), v, 0);
        place(self(), d, 0);
        EXPECT_EQ(run(c.rule, 1), c.expect) << "rule " << c.rule;
    }
}

// The markers show the order: the operand behind FSR0 or the table pointer comes directly before
// the operation, so the other operand's code cannot change the pointer in between.
TEST_F(Arith32Rules, AnOperandReadThroughAPointerIsJoinedLast) {
    node_.data.expr.cop = B_ADD;
    // d and v both need a bank select, so the listing alternates between the two for every byte;
    // movlb leaves the carry alone.
    place(self(), d, 0);
    // The listing reads POSTINC0 and does not mention n, so for this rule the leaf's location
    // plays no part.
    place(leaf(1), n, 0);
    place(leaf(2), v, 0);
    // rv24fsr0 first: its list comes right before the operation, FSR0 as a.
    EXPECT_EQ(run(1276, 2),
              "movlw 18; movlw 17; movf POSTINC0, 0, 0; movlb high( v ); addwf v, 0, 1; movlb high( d ); "
              "movwf d, 1; movf POSTINC0, 0, 0; movlb high( v + 1 ); addwfc v + 1, 0, 1; movlb high( d + 1 ); "
              "movwf d + 1, 1; movf POSTINC0, 0, 0; movlb high( v + 2 ); addwfc v + 2, 0, 1; "
              "movlb high( d + 2 ); movwf d + 2, 1");
    // With the destination in n only v needs bank selects. The operator in the node is still
    // B_ADD, yet rule 1410 subtracts: its operation is fixed by the rule.
    place(self(), n, 0);
    place(leaf(1), v, 0);
    place(leaf(2), n, 8);
    // A subtraction keeps a - b whichever list comes first.
    EXPECT_EQ(run(1410, 2),
              "movlw 17; movlw 18; tblrdpostinc; movf TABLAT, 0, 0; movlb high( v ); subwf v, 0, 1; movwf n, 0; "
              "tblrdpostinc; movf TABLAT, 0, 0; movlb high( v + 1 ); subwfb v + 1, 0, 1; movwf n + 1, 0; "
              "tblrdpostinc; movf TABLAT, 0, 0; movlb high( v + 2 ); subwfb v + 2, 0, 1; movwf n + 2, 0; "
              "tblrdpostinc; movf TABLAT, 0, 0; movlb high( v + 3 ); subwfb v + 3, 0, 1; movwf n + 3, 0");
}

// Writing any byte of the table pointer early would send the remaining table reads to a wrong
// address. The low two result bytes therefore wait in PRODL and the byte after it, and the pointer
// is written only once the third byte has been read.
TEST_F(Arith32Rules, ADifferenceIntoTheTablePointerIsWrittenAfterTheLastTableRead) {
    // rv24ram8: I_SUB24(rv24tblptr,v24ram16) forming a program-memory address.
    place(self(), TBLPTRLsym, 0);
    // Here v is subtracted, so its byte goes to W first and subwf takes it from TABLAT.
    place(leaf(2), v, 0);
    EXPECT_EQ(run(1308, 2),
              "movlw 18; movlw 17; movlb high( v ); movf v, 0, 1; tblrdpostinc; subwf TABLAT, 0, 0; "
              "movwf PRODL, 0; movlb high( v + 1 ); movf v + 1, 0, 1; tblrdpostinc; subwfb TABLAT, 0, 0; "
              "movwf PRODL + 1, 0; movlb high( v + 2 ); movf v + 2, 0, 1; tblrdpostinc; subwfb TABLAT, 0, 0; "
              "movwf TBLPTRU, 0; movff PRODL + 1; word2 TBLPTRH; movff PRODL; word2 TBLPTRL");
    // Any other destination takes the builder's own sequence.
    place(self(), n, 0);
    // Now v is the value subtracted from: the table byte goes to W, and each result byte can be
    // stored in n at once.
    place(leaf(1), v, 0);
    EXPECT_EQ(run(1306, 2),
              "movlw 17; movlw 18; tblrdpostinc; movf TABLAT, 0, 0; movlb high( v ); subwf v, 0, 1; movwf n, 0; "
              "tblrdpostinc; movf TABLAT, 0, 0; movlb high( v + 1 ); subwfb v + 1, 0, 1; movwf n + 1, 0; "
              "tblrdpostinc; movf TABLAT, 0, 0; movlb high( v + 2 ); subwfb v + 2, 0, 1; movwf n + 2, 0");
}

TEST_F(Arith32Rules, InPlaceConstantsJoinTheConstantFirst) {
    node_.data.expr.cop = B_AND;
    place(self(), d, 0);
    // The mask has a single 0 bit, bit 31, which is bit 7 of byte 3, so the whole AND shrinks to
    // one bcf.
    leaf(2).icnst_value = static_cast<int32_t>(0x7FFFFFFF);
    EXPECT_EQ(run(1381, 2), "movlw 18; movlw 17; movlb high( d ); bcf d + 3, 7, 1");
    node_.data.expr.cop = B_ADD;
    // Rule 1287 takes its constant from leaf 1, while leaf 2 still holds the mask from before. The
    // bytes 0, 1, 0 of 0x100 leave d alone, increment d + 1 and pass the carry to d + 2.
    leaf(1).icnst_value = 0x100;
    EXPECT_EQ(run(1287, 2), "movlw 18; movlw 17; incf d + 1, 1, 1; movlw 0; addwfc d + 2, 1, 1");
    // Bytes 0 and 1 of the constant are 0 and cost nothing; byte 2 is a 1 and becomes decf, and
    // byte 3 only takes the borrow.
    leaf(2).icnst_value = 0x10000;
    EXPECT_EQ(run(1418, 2), "movlw 18; movlw 17; movlb high( d ); decf d + 2, 1, 1; movlw 0; movlb high( d ); "
                            "subwfb d + 3, 1, 1");
}

TEST_F(Arith32Rules, TheTemporaryCombinesInPlaceAndIsTheResult) {
    node_.data.expr.cop = B_XOR;
    // The destination starts as d so that the change to w + 4 checked below can only come from the
    // action.
    place(self(), d, 0);
    place(leaf(1), INDF0sym, 0);
    place(leaf(2), w, 4);
    // Each xorwf stores into w itself, W carrying just the byte read through FSR0, so no code
    // moves the result to d.
    EXPECT_EQ(run(1353, 2),
              "movlw 18; movlw 17; movf POSTINC0, 0, 0; movlb high( w + 4 ); xorwf w + 4, 1, 1; "
              "movf POSTINC0, 0, 0; movlb high( w + 4 ); xorwf w + 5, 1, 1; movf POSTINC0, 0, 0; "
              "movlb high( w + 4 ); xorwf w + 6, 1, 1; movf POSTINC0, 0, 0; movlb high( w + 4 ); "
              "xorwf w + 7, 1, 1");
    EXPECT_EQ(self().loc_sym, w);
    EXPECT_EQ(self().loc_offset, 4);
}

TEST_F(Arith32Rules, ProgramMemoryWithAConstantCostsFourInstructionsPerByte) {
    node_.data.expr.cop = B_ADD;
    place(self(), d, 0);
    // A constant of 0 shows that this form has no short cut: each byte still takes a table read, a
    // movlw, an add and a store. The last read is a plain tblrd, which leaves the table pointer on
    // byte 3.
    leaf(2).icnst_value = 0;
    EXPECT_EQ(run(1384, 2),
              "movlw 18; movlw 17; movlb high( d ); tblrdpostinc; movlw 0; addwf TABLAT, 0, 0; movwf d, 1; "
              "tblrdpostinc; movlw 0; addwfc TABLAT, 0, 0; movwf d + 1, 1; tblrdpostinc; movlw 0; "
              "addwfc TABLAT, 0, 0; movwf d + 2, 1; tblrd; movlw 0; addwfc TABLAT, 0, 0; movwf d + 3, 1");
}

TEST_F(Arith32Rules, ProductsAndQuotientsByTheirOwnConstants) {
    place(self(), d, 0);
    place(leaf(1), v, 0);
    // Multiplying by -1 negates the copy: the low byte is negated, the upper ones are complemented
    // and then take the carry. For 0 the complemented bytes are 0xFF, negf sets the carry, and it
    // runs through them and turns each back to 0.
    left_.data.expr.cnst.value.value.int32 = -1;
    EXPECT_EQ(run(1419, 1),
              "movlw 17; movff v; word2 d; movff v + 1; word2 d + 1; movff v + 2; word2 d + 2; movff v + 3; "
              "word2 d + 3; movlb high( d ); negf d, 1; comf d + 1, 1, 1; comf d + 2, 1, 1; comf d + 3, 1, 1; "
              "movlw 0; addwfc d + 1, 1, 1; addwfc d + 2, 1, 1; addwfc d + 3, 1, 1");
    right_.data.expr.cnst.value.value.int32 = 256;
    // Source and destination are the same object, so the bytes must move up from the top: copying
    // d to d + 1 first would destroy byte 1 before it reached d + 2. 0x00123456 becomes
    // 0x12345600.
    place(leaf(1), d, 0);
    EXPECT_EQ(run(1420, 1), "movlw 17; movff d + 2; word2 d + 3; movff d + 1; word2 d + 2; movff d; word2 d + 1; "
                            "movlb high( d ); clrf d, 1");
    // The constant 256 set above now serves as divisor: the bytes move down by one and the top is
    // cleared, so 0x12345678 becomes 0x00123456.
    place(leaf(1), v, 0);
    // The bank select names byte 3, the byte cleared.
    EXPECT_EQ(run(1421, 1), "movlw 17; movff v + 1; word2 d; movff v + 2; word2 d + 1; movff v + 3; word2 d + 2; "
                            "movlb high( d + 3 ); clrf d + 3, 1");
}

TEST_F(Arith32Rules, TheLowByteOfAnAndLoadsTheVariable) {
    left_.data.expr.cop = B_AND;
    // Only the low byte of the mask matters for a one-byte result. In 0x1FF it is 0xFF, which
    // changes nothing, so loading byte 0 of v into W is enough.
    left_right_.data.expr.cnst.value.value.int32 = 0x1FF;
    place(leaf(1), v, 0);
    EXPECT_EQ(run(1355, 1), "movlw 17; movlb high( v ); movf v, 0, 1");
}

using Arith32RulesDeathTest = Arith32Rules;

// Each EXPECT_DEATH statement runs in a child process, so whatever an action does before it stops
// is not seen by the next case; only the assignments between the cases carry over.
TEST_F(Arith32RulesDeathTest, ARuleOffItsConstantStopsWithAnInternalError) {
    place(self(), d, 0);
    place(leaf(1), v, 0);
    // One below the 256 that rule 1421 accepts above.
    right_.data.expr.cnst.value.value.int32 = 255;
    EXPECT_DEATH(run(1421, 1), "Internal compiler error");
    left_.data.expr.cnst.value.value.int32 = 1;
    EXPECT_DEATH(run(1419, 1), "Internal compiler error");
    // The mask is one whose low byte would pass, so it is the operator that makes rule 1355 stop.
    left_.data.expr.cop = B_OR;
    left_right_.data.expr.cnst.value.value.int32 = 0xFF;
    EXPECT_DEATH(run(1355, 1), "Internal compiler error");
    // The operator goes back to B_AND so that the mask 0x100 is what rule 1354 is tested on.
    left_.data.expr.cop = B_AND;
    left_right_.data.expr.cnst.value.value.int32 = 0x100;
    EXPECT_DEATH(run(1354, 1), "Internal compiler error");
}

}  // namespace
