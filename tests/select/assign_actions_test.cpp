// The assignment actions run on prepared attribute entries: what a run on the
// core cannot tell apart. The order in which the leaves' code is joined, the
// bank selections (one per action, before the first banked byte), the frame
// copies left out when source and destination are one slot, the bytes of
// constants as the worked examples give them, the member offsets, the
// pointer forms through FSR0 and TBLPTR, and the constant rules' stops.
#include <string>

#include "codegen/i18inst.h"
#include "tests/select/action_fixture.h"

namespace {

class AssignActions : public ActionTest {
protected:
    static attrib_entry &dst() { return leaf(1); }
    static attrib_entry &src() { return leaf(2); }

    // Marked leaf code, to show where each list is joined: MOVLW 1 for the
    // destination's, MOVLW 2 for the value's.
    void mark_lists() {
        dst().ilist = objInst(i18_MOVLW(1), AT);
        src().ilist = objInst(i18_MOVLW(2), AT);
    }

    static void place(attrib_entry &e, symbol *sym, int32_t offset) {
        e.loc_sym = sym;
        e.loc_offset = offset;
    }
    static void frame(attrib_entry &e, int32_t k) { place(e, nullptr, k); }
    static void integer(attrib_entry &e, int32_t value) {
        e.gcnst.type = INT_CONST;
        e.gcnst.value.ival = value;
    }
    // The constant kid of the node, for the rules that read it from the tree.
    void constant(int32_t value) { right_.data.expr.cnst.value.value.int32 = value; }

    test_symbol banked_{"d"};
    test_symbol source_{"s"};
    test_symbol access_{"a", NEAR_RANGE};
    symbol *d = &banked_.sym, *s = &source_.sym, *a = &access_.sym;
};

TEST_F(AssignActions, ListsJoinDestinationFirstConstantsAndPointerLoadsLast) {
    const struct {
        int rule;
        const char *expect;
    } cases[] = {
        // An address destination: its code, then the value's.
        {190, "movlw 1; movlw 2; movlb high( d ); movwf d, 1"},
        // A constant's code first; the bank selected after the MOVLW.
        {199, "movlw 2; movlw 1; movlw 90; movlb high( d ); movwf d, 1"},
        // Through FSR0 or TBLPTR the destination's code loads the pointer last.
        {210, "movlw 2; movlw 1; movff s; word2 INDF0"},
        {220, "movlw 2; movlw 1; movff s; word2 TABLAT; tblwt"},
        {290, "movlw 2; movlw 1; movff s; word2 TABLAT; tblwtpostinc; movff s + 1; word2 TABLAT; tblwtpostdec"},
        // W is pushed while the destination's code loads FSR0, then popped.
        {215, "movlw 2; movwf POSTINC1, 0; movlw 1; movf POSTDEC1, 1, 0; movf INDF1, 0, 0; movwf INDF0, 0"},
        {283,
         "movlw 2; movwf POSTINC1, 0; movlw 1; movf POSTDEC1, 1, 0; movf INDF1, 0, 0; movwf POSTINC0, 0; "
         "clrf POSTDEC0, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_lists();
        place(dst(), d, 0);
        place(src(), s, 0);
        integer(src(), 90);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
}

TEST_F(AssignActions, BankedPlacesAreSelectedOncePerAction) {
    const struct {
        int rule;
        bool banked_destination;
        const char *expect;
    } cases[] = {
        // A banked source copied into the frame: one selection of the source.
        {263, false, "movlb high( s ); movf s, 0, 1; movwf 4, 0; movf s + 1, 0, 1; movwf 5, 0"},
        {311, false,
         "movlb high( s ); movf s, 0, 1; movwf 4, 0; movf s + 1, 0, 1; movwf 5, 0; movf s + 2, 0, 1; movwf 6, 0"},
        {336, false, "movlb high( s ); movf s, 0, 1; movwf 4, 0; clrf 5, 0; clrf 6, 0; clrf 7, 0"},
        // A banked destination of a constant: one selection, then every byte.
        {254, true, "movlb high( d ); clrf d, 1; movlw 18; movwf d + 1, 1"},
        {340, true, "movlb high( d ); clrf d, 1; clrf d + 1, 1; setf d + 2, 1; movlw 18; movwf d + 3, 1"},
        // MOVFF carries both addresses: none.
        {334, true, "movff s; word2 d; movff s + 1; word2 d + 1; movff s + 2; word2 d + 2; movff s + 3; word2 d + 3"},
    };
    for (const auto &c : cases) {
        SetUp();
        if (c.banked_destination) {
            place(dst(), d, 0);
        } else {
            frame(dst(), 4);
        }
        place(src(), s, 0);
        integer(src(), c.rule == 254 ? 0x1200 : 0x12FF0000);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
}

// A 32-bit integer with the bytes 0x00, 0x00, 0xFF, 0x12 from byte 0 up.
TEST_F(AssignActions, ConstantBytesAreClearedSetOrLoaded) {
    place(dst(), a, 0);
    integer(src(), 0x12FF0000);
    EXPECT_EQ(run(331), "clrf a, 0; clrf a + 1, 0; setf a + 2, 0; movlw 18; movwf a + 3, 0");
    EXPECT_EQ(self().gcnst.value.ival, 0x12FF0000);
    // A 16-bit integer into the frame without a constant rule of its own.
    SetUp();
    frame(dst(), 4);
    constant(0xFF34);
    EXPECT_EQ(run(261), "movlw 52; movwf 4, 0; setf 5, 0");
    EXPECT_EQ(self().loc_offset, 4);
    // Through FSR0 every byte post-increments.
    SetUp();
    integer(src(), 0x00FF80);
    EXPECT_EQ(run(321), "movlw 128; movwf POSTINC0, 0; setf POSTINC0, 0; clrf POSTINC0, 0");
}

TEST_F(AssignActions, FloatAndAddressConstantsIntoTheFrame) {
    frame(dst(), 4);
    src().gcnst.type = FLOAT_CONST;
    src().gcnst.value.fval = 1.0f;
    EXPECT_EQ(run(349), "clrf 4, 0; clrf 5, 0; movlw 128; movwf 6, 0; movlw 63; movwf 7, 0");
    // An address has 24 bits: the fourth byte is cleared.
    SetUp();
    frame(dst(), 4);
    src().gcnst.type = RELOC_CONST;
    src().gcnst.value.sym = s;
    src().gcnst.addend = 3;
    EXPECT_EQ(run(349), "movlw s + 3; movwf 4, 0; movlw high( s + 3 ); movwf 5, 0; "
                        "movlw upper( s + 3 ); movwf 6, 0; clrf 7, 0");
    // The same address into a banked 24-bit variable.
    place(dst(), d, 0);
    EXPECT_EQ(run(310), "movlb high( d ); movlw s + 3; movwf d, 1; movlw high( s + 3 ); movwf d + 1, 1; "
                        "movlw upper( s + 3 ); movwf d + 2, 1");
    // A float into a byte of the frame: byte 0 of its pattern.
    frame(dst(), 4);
    src().gcnst.type = FLOAT_CONST;
    src().gcnst.value.fval = -2.0f;
    EXPECT_EQ(run(207), "clrf 4, 0");
}

TEST_F(AssignActions, AFrameSlotCopiedOntoItselfEmitsNothing) {
    for (int rule : {203, 266, 314, 346, 370}) {
        SetUp();
        frame(dst(), 6);
        frame(src(), 6);
        src().size = 3;
        EXPECT_EQ(run(rule), "") << "rule " << rule;
        EXPECT_EQ(self().loc_offset, 6) << "rule " << rule;
    }
    frame(dst(), 6);
    frame(src(), 2);
    EXPECT_EQ(run(266), "movss 2; word2 6; movss 3; word2 7");
    EXPECT_EQ(self().loc_offset, 2);
}

TEST_F(AssignActions, PointerFormsLeaveFsr0AndTblptrAsTheWidthSays) {
    const struct {
        int rule;
        const char *expect;
    } cases[] = {
        // 16 bits: back where it began.
        {250, "movff POSTINC0; word2 d; movff POSTDEC0; word2 d + 1"},
        {237, "tblrdpostinc; movff TABLAT; word2 d; tblrdpostdec; movff TABLAT; word2 d + 1"},
        // 24 and 32 bits: on the last byte.
        {320, "movsf 2; word2 POSTINC0; movsf 3; word2 POSTINC0; movsf 4; word2 INDF0"},
        {316, "tblrdpostinc; movf TABLAT, 0, 0; movwf 8, 0; tblrdpostinc; movf TABLAT, 0, 0; movwf 9, 0; tblrd; "
              "movf TABLAT, 0, 0; movwf 10, 0"},
        {356, "movsf 2; word2 TABLAT; tblwtpostinc; movsf 3; word2 TABLAT; tblwtpostinc; movsf 4; word2 TABLAT; tblwtpostinc; "
              "movsf 5; word2 TABLAT; tblwt"},
        // Structures: past the last byte.
        {376, "movsf 2; word2 POSTINC0; movsf 3; word2 POSTINC0; movsf 4; word2 POSTINC0"},
        {372, "tblrdpostinc; movf TABLAT, 0, 0; movwf 8, 0; tblrdpostinc; movf TABLAT, 0, 0; movwf 9, 0; tblrdpostinc; "
              "movf TABLAT, 0, 0; movwf 10, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        if (c.rule == 250 || c.rule == 237) {
            place(dst(), d, 0);
        } else {
            frame(dst(), 8);
        }
        frame(src(), 2);
        src().size = 3;
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
}

// A near address clears TBLPTRU, which a far access may have left set.
TEST_F(AssignActions, ProgramAddressesClearOrLoadTblptrU) {
    place(dst(), s, 1);
    EXPECT_EQ(run(225), "movlw s + 1; movwf TBLPTRL, 0; movlw high( s + 1 ); movwf TBLPTRL + 1, 0; clrf TBLPTRU, 0; tblwt");
    EXPECT_EQ(run(226), "movlw s + 1; movwf TBLPTRL, 0; movlw high( s + 1 ); movwf TBLPTRL + 1, 0; "
                        "movlw upper( s + 1 ); movwf TBLPTRL + 2, 0; tblwt");
}

// I_MOV(I_IND(I_MEMBERRAM16(I_INDXRAM16(pointer))), value): the member
// offset lies two levels down the left kid (one level for the read, 275).
TEST_F(AssignActions, MembersThroughAPointerUsePlusw0OffTheirOffset) {
    pcodell_t &member = member_, &index = index_;
    left_.left = &member;
    member.left = &index;
    const struct {
        int rule;
        int32_t offset;
        const char *expect;
    } cases[] = {
        {272, 0, "movff d; word2 FSR0L; movff d + 1; word2 FSR0L + 1; clrf POSTINC0, 0; clrf POSTDEC0, 0"},
        {272, 0x103,
         "movff d; word2 FSR0L; movff d + 1; word2 FSR0L + 1; movlw 3; clrf PLUSW0, 0; movlw 4; clrf PLUSW0, 0"},
        {271, 5, "movsf 2; word2 FSR0L; movsf 3; word2 FSR0L + 1; movlw 5; clrf PLUSW0, 0; movlw 6; clrf PLUSW0, 0"},
        {273, 0, "movff d; word2 FSR0L; movff d + 1; word2 FSR0L + 1; movff s; word2 POSTINC0; movff s + 1; word2 POSTDEC0"},
        {273, 5, "movff d; word2 FSR0L; movff d + 1; word2 FSR0L + 1; movlw 5; movff s; word2 PLUSW0; movlw 6; movff s + 1; word2 PLUSW0"},
        {274, 0, "movff d; word2 FSR0L; movff d + 1; word2 FSR0L + 1; movff s; word2 INDF0"},
        {274, 5, "movff d; word2 FSR0L; movff d + 1; word2 FSR0L + 1; movlw 5; movff s; word2 PLUSW0"},
    };
    for (const auto &c : cases) {
        SetUp();
        if (c.rule == 271) {
            frame(dst(), 2);
        } else {
            place(dst(), d, 0);
        }
        place(src(), s, 0);
        constant(0);
        member.data.expr.member.offset = c.offset;
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule << " offset " << c.offset;
    }
    // The byte read: the node is the indirection, its kid the member.
    pcodell_t read{};
    read.line = 7;
    read.file = "t.c";
    read.left = &member;
    for (int32_t offset : {0, 2}) {
        SetUp();
        place(dst(), d, 0);
        member.data.expr.member.offset = offset;
        _action_2(275, &read);
        ocode *list = self().ilist;
        self().ilist = nullptr;
        EXPECT_EQ(checked_listing(list), offset ? "movff d; word2 FSR0L; movff d + 1; word2 FSR0L + 1; movlw 2; movf PLUSW0, 0, 0"
                                                : "movff d; word2 FSR0L; movff d + 1; word2 FSR0L + 1; movf INDF0, 0, 0");
    }
}

TEST_F(AssignActions, StructureCopiesTakeTheirSizeFromTheRightPlace) {
    // The value's size; a banked source is selected even for no bytes.
    frame(dst(), 4);
    place(src(), s, 0);
    src().size = 0;
    EXPECT_EQ(run(366), "movlb high( s )");
    EXPECT_EQ(self().size, 0);
    src().size = 2;
    EXPECT_EQ(run(369), "movlb high( s ); movf s, 0, 1; movwf 4, 0; movf s + 1, 0, 1; movwf 5, 0");
    EXPECT_EQ(self().loc_sym, s);
    // Built in a temporary for the frame: the indirection's size.
    left_.data.size = 1;
    src().size = 9;
    EXPECT_EQ(run(368), "movlb high( s ); movf s, 0, 1; movwf 4, 0");
    EXPECT_EQ(self().size, 1);
    // Built in a temporary for FSR0: the destination's size.
    dst().size = 2;
    EXPECT_EQ(run(374), "movff s; word2 POSTINC0; movff s + 1; word2 POSTINC0");
    EXPECT_EQ(self().size, 2);
    // Built in place: no move at all, the destination's place.
    place(dst(), d, 1);
    left_.data.size = 6;
    EXPECT_EQ(run(365), "");
    EXPECT_EQ(self().loc_sym, d);
    EXPECT_EQ(self().loc_offset, 1);
    EXPECT_EQ(self().size, 6);
}

// On their constants the special rules store it; 0xFF is an unsigned byte
// although the tree keeps it in a signed field.
TEST_F(AssignActions, SpecialRulesStoreTheirConstants) {
    const struct {
        int rule;
        int32_t c;
        const char *expect;
        int32_t value;
    } cases[] = {
        {189, 0xFF, "setf a, 0", 255},
        {202, -1, "setf a, 0", 255},
        {229, 0, "clrf TABLAT, 0; tblwt", 0},
        {242, 0x00FF, "setf a, 0; clrf a + 1, 0", 0x00FF},
        {243, 0xFF00, "clrf a, 0; setf a + 1, 0", 0xFF00},
        {288, 0xFF00, "clrf POSTINC0, 0; setf POSTDEC0, 0", 0xFF00},
        {240, 0x00AB, "movlw 171; movwf a, 0; clrf a + 1, 0", 0},
    };
    for (const auto &c : cases) {
        SetUp();
        place(dst(), a, 0);
        constant(c.c);
        std::string listing = run(c.rule);
        if (c.rule == 202) listing = listing.substr(listing.find("; ") + 2);  // after the bank selection
        EXPECT_EQ(listing, c.expect) << "rule " << c.rule;
        if (c.rule != 240) {
            EXPECT_EQ(self().icnst_value, c.value) << "rule " << c.rule;
        }
    }
}

// Runs the rule on a store node whose constant kid holds c.
void run_on_constant(int rule, int32_t c) {
    pcodell_t node{};
    pcodell_t left{};
    pcodell_t right{};
    pcodell_t member{};
    pcodell_t index{};
    node.line = 7;
    node.file = "t.c";
    node.left = &left;
    node.right = &right;
    left.left = &member;
    member.left = &index;
    right.data.expr.cnst.value.value.int32 = c;
    s_attrib_stack_tos = &s_attrib_stack[1];
    ATTR_LEAF(1) = attrib_entry{};
    _action_2(rule, &node);
}

// Off their constants (which the labeller never lets happen) they stop with
// the internal error.
TEST(AssignActionsDeath, SpecialRulesStopOffTheirConstants) {
    const struct {
        int rule;
        int32_t c;
    } cases[] = {
        {188, 5}, {189, 0xFE}, {208, 1}, {230, 0x7F}, {240, 0x0100}, {241, 1}, {242, 0xFF00},
        {243, 0x00FF}, {244, 0xFFFE}, {255, 0x1200}, {271, 2}, {272, 0xFFFF}, {300, 0},
    };
    for (const auto &c : cases)
        EXPECT_DEATH(run_on_constant(c.rule, c.c), "Internal compiler error") << "rule " << c.rule << " with " << c.c;
}

}  // namespace
