// korvash-traditional's move and conversion actions, run on prepared
// attribute entries: where each leaf's code is joined, how frame bytes are
// reached (INDF2, PLUSW2 after MOVLW, the POSTINC2/POSTDEC2 walks that bring
// FSR2 back), what the result entry names afterwards, the constant stores,
// the hooks that give an aggregate its temporary, the math-library calls of
// the float conversions, and whole reductions of the stores whose rule text
// stands several times.
#include <set>
#include <string>

#include "codegen/gen18.h"
#include "codegen/gen18tmp.h"
#include "codegen/i18inst.h"
#include "support/floatrep.h"
#include "tests/select/action_fixture.h"
#include "tests/select/treebuild.h"

namespace {

constexpr int32_t kUnset = 99;  // the result's offset before a rule that leaves it alone

class MoveActions : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        stack_multi_bank_flag = 0;
        self().loc_sym = &marker_.sym;
        self().loc_offset = kUnset;
    }
    void TearDown() override { stack_multi_bank_flag = 0; }

    // Leaf 1 (the destination side) names d + 5 or frame offset 5, leaf 2 (the
    // value) s + 3 or frame offset 3; their code is MOVLW 1 and MOVLW 2.
    void standard_leaves() {
        place(leaf(1), d, 5);
        place(leaf(2), s, 3);
        leaf(1).ilist = objInst(i18_MOVLW(1), AT);
        leaf(2).ilist = objInst(i18_MOVLW(2), AT);
    }
    static void place(attrib_entry &e, symbol *sym, int32_t offset) {
        e.loc_sym = sym;
        e.loc_offset = offset;
    }
    // A general constant of the type: the integer value, the float 1.0 or
    // the address of a.
    void general(attrib_entry &e, int type, uint32_t value) {
        e.gcnst.type = type;
        if (type == FLOAT_CONST) e.gcnst.value.fval = 1.0f;
        else if (type == RELOC_CONST) e.gcnst.value.sym = a;
        else e.gcnst.value.ival = static_cast<int32_t>(value);
    }
    void constant(int32_t value) { right_.data.expr.cnst.value.value.int32 = value; }

    // What the result entry holds after the rule: "-" untouched, "k=N" the
    // frame offset N, "s+N" the value's location, "gcnst" the value's
    // constant.
    std::string result() const {
        const attrib_entry &r = ActionTest::self();
        if (r.loc_sym == &marker_.sym && r.loc_offset == kUnset) {
            if (r.gcnst.type == INT_CONST && r.gcnst.value.ival == 0x1242) return "gcnst";
            return "-";
        }
        if (r.loc_sym == s) return "s+" + std::to_string(r.loc_offset);
        return "k=" + std::to_string(r.loc_offset);
    }

    // The listing that rules give, and what each leaves in its result.
    struct Case {
        const char *expect;
        struct {
            int rule;
            const char *result;
        } rules[6];
    };
    // Runs every rule of each case on the standard leaves, the value leaf
    // also holding the integer constant 0x1242 and the size 2.
    void run_cases(const Case *cases, size_t count) {
        for (size_t i = 0; i < count; ++i)
            for (const auto &r : cases[i].rules) {
                if (r.rule == 0) break;
                SetUp();
                standard_leaves();
                general(leaf(2), INT_CONST, 0x1242);
                leaf(2).size = 2;
                EXPECT_EQ(run(r.rule), cases[i].expect) << "rule " << r.rule;
                EXPECT_EQ(result(), r.result) << "rule " << r.rule;
            }
    }

    test_symbol banked_{"d"}, source_{"s"}, access_{"a", NEAR_RANGE}, marker_{"m"};
    symbol *d = &banked_.sym, *s = &source_.sym, *a = &access_.sym;
};

// ---- bytes

TEST_F(MoveActions, BytesIntoAndOutOfTheFrame) {
    const Case cases[] = {
        // A frame byte into a variable: INDF2 at offset 0, else PLUSW2 at j.
        {"movlw 1; movlw 2; movff INDF2; word2 d + 5", {{216, "-"}, {229, "-"}}},
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 d + 5", {{217, "k=3"}, {230, "k=3"}}},
        // Into the frame byte at offset 0.
        {"movlw 1; movlw 2; movff INDF0; word2 INDF2", {{239, "-"}, {250, "-"}, {251, "-"}}},
        {"movlw 1; movlw 2; movwf INDF2, 0", {{240, "-"}, {241, "-"}}},
        {"movlw 1; movlw 2; movff s + 3; word2 INDF2",
         {{242, "-"}, {243, "s+3"}, {244, "-"}, {245, "s+3"}, {246, "s+3"}}},
        {"movlw 1; movlw 2", {{247, "-"}}},  // the byte onto itself
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 INDF2", {{248, "-"}, {249, "k=3"}}},
        {"movlw 1; movlw 2; tblrd; movff TABLAT; word2 INDF2", {{252, "-"}, {253, "-"}}},
        // A constant's code comes first.
        {"movlw 2; movlw 1; movlw 66; movwf INDF2, 0", {{254, "-"}, {255, "gcnst"}}},
        // Into the frame byte at offset 5: W parked in INDF1 while it holds 5.
        {"movlw 1; movlw 2; movwf INDF1, 0; movlw 5; movff INDF1; word2 PLUSW2", {{258, "k=5"}}},
        {"movlw 1; movlw 2; movlw 5; movff s + 3; word2 PLUSW2",
         {{259, "k=5"}, {260, "s+3"}, {261, "k=5"}, {262, "s+3"}, {263, "s+3"}}},
        {"movlw 1; movlw 2; movlw 5; movff INDF2; word2 PLUSW2", {{264, "k=5"}, {265, "-"}}},
        // Frame to frame through the scratch byte: W holds one offset at a time.
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 INDF1; movlw 5; movff INDF1; word2 PLUSW2", {{266, "k=3"}}},
        {"movlw 1; movlw 2; movlw 5; movff INDF0; word2 PLUSW2", {{267, "k=5"}, {268, "-"}}},
        {"movlw 1; movlw 2; tblrd; movlw 5; movff TABLAT; word2 PLUSW2", {{269, "k=5"}, {270, "-"}}},
        {"movlw 2; movlw 1; movlw 66; movwf PRODL, 0; movlw 5; movff PRODL; word2 PLUSW2", {{271, "gcnst"}}},
        // Through FSR0 or TBLPTR the pointer's code stands right before the move.
        {"movlw 2; movlw 1; movff INDF2; word2 INDF0", {{277, "-"}, {278, "-"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 INDF0", {{279, "-"}, {280, "k=3"}}},
        {"movlw 2; movlw 1; movff INDF2; word2 TABLAT; tblwt", {{289, "-"}, {290, "-"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 TABLAT; tblwt", {{291, "-"}, {292, "k=3"}}},
    };
    run_cases(cases, std::size(cases));
}

TEST_F(MoveActions, ByteOffsetsAreTheirLowEightBits) {
    // A local byte at 3 into a parameter byte at -2.
    place(leaf(1), nullptr, -2);
    place(leaf(2), nullptr, 3);
    EXPECT_EQ(run(266), "movlw 3; movff PLUSW2; word2 INDF1; movlw 254; movff INDF1; word2 PLUSW2");
    EXPECT_EQ(self().loc_offset, 3);
}

TEST_F(MoveActions, ByteConstantIntoTheFrame) {
    const struct {
        int32_t k;
        int type;
        uint32_t value;
        const char *expect;
    } cases[] = {
        // FSR2 steps onto the byte and back, W stays free for the byte.
        {1, INT_CONST, 0x42, "movf POSTINC2, 1, 0; movlw 66; movwf POSTDEC2, 0"},
        {2, INT_CONST, 0x42, "movlw 66; movwf PRODL, 0; movlw 2; movff PRODL; word2 PLUSW2"},
        // 0x00 and 0xFF are tested before the offset 1.
        {1, INT_CONST, 0xFF, "movlw 1; setf PLUSW2, 0"},
        {5, INT_CONST, 0x00, "movlw 5; clrf PLUSW2, 0"},
        // A float's byte 0 is that of its pattern: 1.0 has 0x00.
        {5, FLOAT_CONST, 0, "movlw 5; clrf PLUSW2, 0"},
        // An address byte is the linker's: never CLRF or SETF.
        {1, RELOC_CONST, 0, "movf POSTINC2, 1, 0; movlw a; movwf POSTDEC2, 0"},
        {5, RELOC_CONST, 0, "movlw a; movwf PRODL, 0; movlw 5; movff PRODL; word2 PLUSW2"},
    };
    for (const auto &c : cases) {
        SetUp();
        place(leaf(1), nullptr, c.k);
        general(leaf(2), c.type, c.value);
        EXPECT_EQ(run(271), c.expect) << c.k << " " << c.value;
        EXPECT_EQ(self().gcnst.type, c.type);
    }
    // At offset 0 a constant is one store into INDF2.
    SetUp();
    general(leaf(2), INT_CONST, 0);
    EXPECT_EQ(run(255), "clrf INDF2, 0");
}

// ---- 16 bits

TEST_F(MoveActions, SixteenBitMovesWalkFsr2Back) {
    const Case cases[] = {
        {"movlw 1; movlw 2; movff POSTINC2; word2 d + 5; movff POSTDEC2; word2 d + 6", {{303, "-"}, {318, "-"}}},
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 d + 5; movlw 4; movff PLUSW2; word2 d + 6",
         {{304, "k=3"}, {319, "k=3"}}},
        {"movlw 1; movlw 2; movwf POSTINC2, 0; clrf POSTDEC2, 0", {{330, "-"}, {331, "-"}}},
        {"movlw 1; movlw 2; movff s + 3; word2 POSTINC2; movff s + 4; word2 POSTDEC2",
         {{332, "-"}, {333, "s+3"}, {334, "-"}, {335, "s+3"}, {336, "s+3"}}},
        {"movlw 1; movlw 2", {{337, "-"}}},  // the value already at offset 0
        // One MOVLW serves both bytes: FSR2 steps, W stays k.
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 POSTINC2; movff PLUSW2; word2 POSTDEC2",
         {{338, "-"}, {339, "k=3"}}},
        {"movlw 1; movlw 2; movff POSTINC0; word2 POSTINC2; movff POSTDEC0; word2 POSTDEC2", {{340, "-"}, {341, "-"}}},
        {"movlw 1; movlw 2; tblrdpostinc; movff TABLAT; word2 POSTINC2; tblrdpostdec; movff TABLAT; "
         "word2 POSTDEC2",
         {{342, "-"}, {343, "-"}}},
        {"movlw 2; movlw 1; movlw 66; movwf POSTINC2, 0; movlw 18; movwf POSTDEC2, 0", {{344, "gcnst"}}},
        {"movlw 1; movlw 2; movlw 5; movff s + 3; word2 PLUSW2; movlw 6; movff s + 4; word2 PLUSW2",
         {{350, "k=5"}, {352, "s+3"}, {353, "k=5"}, {354, "s+3"}, {355, "s+3"}}},
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 PRODL; movlw 4; movff PLUSW2; word2 PRODL + 1; "
         "movlw 5; movff PRODL; word2 PLUSW2; movlw 6; movff PRODL + 1; word2 PLUSW2",
         {{356, "k=3"}}},
        {"movlw 1; movlw 2; movlw 5; movff POSTINC0; word2 PLUSW2; movlw 6; movff POSTDEC0; word2 PLUSW2",
         {{357, "k=5"}, {358, "-"}}},
        {"movlw 1; movlw 2; tblrdpostinc; movlw 5; movff TABLAT; word2 PLUSW2; tblrdpostdec; movlw 6; "
         "movff TABLAT; word2 PLUSW2",
         {{359, "k=5"}, {360, "-"}}},
        {"movlw 2; movlw 1; movff POSTINC2; word2 POSTINC0; movff POSTDEC2; word2 POSTDEC0", {{375, "-"}, {376, "-"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 POSTINC0; movlw 4; movff PLUSW2; word2 POSTDEC0",
         {{377, "-"}, {378, "k=3"}}},
        {"movlw 2; movlw 1; movff POSTINC2; word2 TABLAT; tblwtpostinc; movff POSTDEC2; word2 TABLAT; "
         "tblwtpostdec",
         {{389, "-"}, {390, "-"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 TABLAT; tblwtpostinc; movlw 4; movff PLUSW2; "
         "word2 TABLAT; tblwtpostdec",
         {{391, "-"}, {392, "k=3"}}},
    };
    run_cases(cases, std::size(cases));
}

TEST_F(MoveActions, SixteenBitFrameOffsetsAlwaysTakeTheirMovlw) {
    // Offset 0 still indexes through PLUSW2.
    place(leaf(1), d, 0);
    place(leaf(2), nullptr, 0);
    EXPECT_EQ(run(304), "movlw 0; movff PLUSW2; word2 d; movlw 1; movff PLUSW2; word2 d + 1");
    // Into offset 1 FSR2 steps there and back, W untouched; offset 2 and rule
    // 352 index as usual.
    const struct {
        int rule;
        int32_t k;
        const char *expect;
    } cases[] = {
        {350, 1, "movf POSTINC2, 1, 0; movff s; word2 POSTINC2; movff s + 1; word2 POSTDEC2; movf POSTDEC2, 1, 0"},
        {350, 2, "movlw 2; movff s; word2 PLUSW2; movlw 3; movff s + 1; word2 PLUSW2"},
        {352, 1, "movlw 1; movff s; word2 PLUSW2; movlw 2; movff s + 1; word2 PLUSW2"},
        {350, -2, "movlw 254; movff s; word2 PLUSW2; movlw 255; movff s + 1; word2 PLUSW2"},
    };
    for (const auto &c : cases) {
        SetUp();
        place(leaf(1), nullptr, c.k);
        place(leaf(2), s, 0);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule << " at " << c.k;
    }
}

// The rules of one constant, and the 16-bit constant into the frame.
TEST_F(MoveActions, ConstantsIntoTheFrame) {
    constexpr int32_t kNone = -1;  // no icnst result
    const struct {
        int rule;
        int32_t k, c;
        const char *expect;
        int32_t icnst;
    } cases[] = {
        // 0xFF is an unsigned byte although the tree keeps it in a signed field.
        {256, 0, 0, "clrf INDF2, 0", 0},
        {257, 0, -1, "setf INDF2, 0", 0xFF},
        {272, 5, 0, "movlw 5; clrf PLUSW2, 0", 0},
        {273, 5, 0xFF, "movlw 5; setf PLUSW2, 0", 0xFF},
        {351, 4, 0x0000, "movlw 4; clrf PLUSW2, 0; movlw 5; clrf PLUSW2, 0", kNone},
        {351, 4, 0x12FF, "movlw 4; setf PLUSW2, 0; movlw 18; movwf PRODL, 0; movlw 5; movff PRODL; word2 PLUSW2", kNone},
        // Shorter with FSR2 stepped to the bytes and back.
        {351, 4, 0x1234,
         "movlw 4; addwf FSR2L, 1, 0; movlw 52; movwf POSTINC2, 0; movlw 18; movwf POSTINC2, 0; movlw 6; "
         "subwf FSR2L, 1, 0",
         kNone},
        {351, 0, 0xFF00, "movlw 0; clrf PLUSW2, 0; movlw 1; setf PLUSW2, 0", kNone},
        // W is left holding the low byte.
        {345, 0, 0x00FF, "movlw 255; movwf POSTINC2, 0; clrf POSTDEC2, 0", kNone},
        {346, 0, 0x0000, "clrf POSTINC2, 0; clrf POSTDEC2, 0", 0},
        {347, 0, 0x00FF, "setf POSTINC2, 0; clrf POSTDEC2, 0", 0xFF},
        {348, 0, 0xFF00, "clrf POSTINC2, 0; setf POSTDEC2, 0", 0xFF00},
        {349, 0, -1, "setf POSTINC2, 0; setf POSTDEC2, 0", 0xFFFF},
        {368, 4, 0x0000, "movlw 4; clrf PLUSW2, 0; movlw 5; clrf PLUSW2, 0", 0},
        {369, 4, 0x00FF, "movlw 4; setf PLUSW2, 0; movlw 5; clrf PLUSW2, 0", 0xFF},
        {370, 4, 0xFF00, "movlw 4; clrf PLUSW2, 0; movlw 5; setf PLUSW2, 0", 0xFF00},
        {371, 4, 0xFFFF, "movlw 4; setf PLUSW2, 0; movlw 5; setf PLUSW2, 0", 0xFFFF},
    };
    for (const auto &c : cases) {
        SetUp();
        place(leaf(1), nullptr, c.k);
        constant(c.c);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule << " with " << c.c;
        if (c.icnst != kNone) {
            EXPECT_EQ(self().icnst_value, c.icnst) << "rule " << c.rule;
        }
        if (c.rule == 351) {
            EXPECT_EQ(self().loc_offset, c.k);
        }
    }
}

TEST_F(MoveActions, SixteenBitConstantThroughFsr0) {
    for (int multi_bank : {0, 1}) {
        SetUp();
        stack_multi_bank_flag = multi_bank;
        place(leaf(1), nullptr, 4);
        general(leaf(2), INT_CONST, 0x12FF);
        const std::string head = "movf FSR2L, 0, 0; addlw 4; movwf FSR0L, 0; movff FSR2L + 1; word2 FSR0L + 1; ";
        const std::string carry = multi_bank ? "movlw 0; addwfc FSR0H, 1, 0; " : "";
        EXPECT_EQ(run(367), head + carry + "setf POSTINC0, 0; movlw 18; movwf POSTDEC0, 0");
        EXPECT_EQ(self().gcnst.value.ival, 0x12FF);
    }
    // A parameter's negative offset carries its sign into FSR0H.
    stack_multi_bank_flag = 1;
    place(leaf(1), nullptr, -3);
    general(leaf(2), INT_CONST, 0);
    EXPECT_EQ(run(367),
              "movf FSR2L, 0, 0; addlw 253; movwf FSR0L, 0; movff FSR2L + 1; word2 FSR0L + 1; movlw 255; "
              "addwfc FSR0H, 1, 0; clrf POSTINC0, 0; clrf POSTDEC0, 0");
}

TEST_F(MoveActions, ZeroIntoAMemberThroughAFramePointer) {
    pcodell_t &member = member_;
    left_.left = &member;
    const struct {
        int rule;
        int32_t k, m;
        const char *expect;
    } cases[] = {
        {361, 6, 0,
         "movlw 6; movff PLUSW2; word2 FSR0L; movlw 7; movff PLUSW2; word2 FSR0L + 1; clrf POSTINC0, 0; "
         "clrf POSTDEC0, 0"},
        {361, 6, 3,
         "movlw 6; movff PLUSW2; word2 FSR0L; movlw 7; movff PLUSW2; word2 FSR0L + 1; movlw 3; clrf PLUSW0, 0; "
         "movlw 4; clrf PLUSW0, 0"},
        {362, 0, 0,
         "movff POSTINC2; word2 FSR0L; movff POSTDEC2; word2 FSR0L + 1; movlw 0; clrf PLUSW0, 0; movlw 1; "
         "clrf PLUSW0, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        place(leaf(1), nullptr, c.k);
        member.data.expr.member.offset = c.m;
        constant(0);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule << " member " << c.m;
    }
}

// ---- 24 bits, 32 bits, structures

TEST_F(MoveActions, WideMovesByteByByte) {
    const Case cases[] = {
        // From the frame: MOVLW k+i before every byte (INDF2 only at 0).
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 d + 5; movlw 4; movff PLUSW2; word2 d + 6; movlw 5; "
         "movff PLUSW2; word2 d + 7",
         {{402, "k=3"}, {408, "k=3"}}},
        // Into the frame.
        {"movlw 1; movlw 2; movlw 5; movff s + 3; word2 PLUSW2; movlw 6; movff s + 4; word2 PLUSW2; movlw 7; "
         "movff s + 5; word2 PLUSW2",
         {{411, "k=5"}, {412, "s+3"}, {413, "k=5"}, {414, "s+3"}, {415, "s+3"}}},
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 INDF1; movlw 5; movff INDF1; word2 PLUSW2; movlw 4; "
         "movff PLUSW2; word2 INDF1; movlw 6; movff INDF1; word2 PLUSW2; movlw 5; movff PLUSW2; word2 INDF1; "
         "movlw 7; movff INDF1; word2 PLUSW2",
         {{416, "k=3"}}},
        {"movlw 1; movlw 2; movlw 5; movff POSTINC0; word2 PLUSW2; movlw 6; movff POSTINC0; word2 PLUSW2; "
         "movlw 7; movff POSTINC0; word2 PLUSW2",
         {{417, "k=5"}}},
        // The index before the table read.
        {"movlw 1; movlw 2; movlw 5; tblrdpostinc; movff TABLAT; word2 PLUSW2; movlw 6; tblrdpostinc; "
         "movff TABLAT; word2 PLUSW2; movlw 7; tblrdpostinc; movff TABLAT; word2 PLUSW2",
         {{418, "k=5"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 POSTINC0; movlw 4; movff PLUSW2; word2 POSTINC0; "
         "movlw 5; movff PLUSW2; word2 POSTINC0",
         {{422, "k=3"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 TABLAT; tblwtpostinc; movlw 4; movff PLUSW2; "
         "word2 TABLAT; tblwtpostinc; movlw 5; movff PLUSW2; word2 TABLAT; tblwtpostinc",
         {{426, "k=3"}}},
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 d + 5; movlw 4; movff PLUSW2; word2 d + 6; movlw 5; "
         "movff PLUSW2; word2 d + 7; movlw 6; movff PLUSW2; word2 d + 8",
         {{431, "k=3"}, {437, "k=3"}}},
        {"movlw 1; movlw 2; movlw 5; movff s + 3; word2 PLUSW2; movlw 6; movff s + 4; word2 PLUSW2; movlw 7; "
         "movff s + 5; word2 PLUSW2; movlw 8; movff s + 6; word2 PLUSW2",
         {{443, "k=5"}, {445, "s+3"}, {446, "k=5"}, {447, "s+3"}, {448, "s+3"}}},
        {"movlw 1; movlw 2; movlw 5; movff POSTINC0; word2 PLUSW2; movlw 6; movff POSTINC0; word2 PLUSW2; "
         "movlw 7; movff POSTINC0; word2 PLUSW2; movlw 8; movff POSTINC0; word2 PLUSW2",
         {{450, "k=5"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 TABLAT; tblwtpostinc; movlw 4; movff PLUSW2; "
         "word2 TABLAT; tblwtpostinc; movlw 5; movff PLUSW2; word2 TABLAT; tblwtpostinc; movlw 6; "
         "movff PLUSW2; word2 TABLAT; tblwtpostinc",
         {{460, "k=3"}}},
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 INDF1; movlw 5; movff INDF1; word2 PLUSW2; movlw 4; "
         "movff PLUSW2; word2 INDF1; movlw 6; movff INDF1; word2 PLUSW2; movlw 5; movff PLUSW2; word2 INDF1; "
         "movlw 7; movff INDF1; word2 PLUSW2; movlw 6; movff PLUSW2; word2 INDF1; movlw 8; movff INDF1; "
         "word2 PLUSW2",
         {{449, "k=3"}}},
        {"movlw 1; movlw 2; movlw 5; tblrdpostinc; movff TABLAT; word2 PLUSW2; movlw 6; tblrdpostinc; "
         "movff TABLAT; word2 PLUSW2; movlw 7; tblrdpostinc; movff TABLAT; word2 PLUSW2; movlw 8; tblrdpostinc; "
         "movff TABLAT; word2 PLUSW2",
         {{451, "k=5"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 POSTINC0; movlw 4; movff PLUSW2; word2 POSTINC0; "
         "movlw 5; movff PLUSW2; word2 POSTINC0; movlw 6; movff PLUSW2; word2 POSTINC0",
         {{456, "k=3"}}},
        // Structures of the value's size, here 2.
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 d + 5; movlw 4; movff PLUSW2; word2 d + 6",
         {{464, "k=3"}, {468, "k=3"}}},
        {"movlw 1; movlw 2; movlw 5; movff s + 3; word2 PLUSW2; movlw 6; movff s + 4; word2 PLUSW2",
         {{470, "k=5"}, {471, "s+3"}, {473, "s+3"}}},
        {"movlw 1; movlw 2; movlw 3; movff PLUSW2; word2 INDF1; movlw 5; movff INDF1; word2 PLUSW2; movlw 4; "
         "movff PLUSW2; word2 INDF1; movlw 6; movff INDF1; word2 PLUSW2",
         {{474, "k=3"}}},
        {"movlw 1; movlw 2; movlw 5; tblrdpostinc; movff TABLAT; word2 PLUSW2; movlw 6; tblrdpostinc; "
         "movff TABLAT; word2 PLUSW2",
         {{476, "k=5"}}},
        {"movlw 2; movlw 1; movff s + 3; word2 POSTINC0; movff s + 4; word2 POSTINC0", {{478, "s+3"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 POSTINC0; movlw 4; movff PLUSW2; word2 POSTINC0",
         {{480, "k=3"}}},
        {"movlw 2; movlw 1; movff s + 3; word2 TABLAT; tblwtpostinc; movff s + 4; word2 TABLAT; tblwtpostinc",
         {{482, "s+3"}}},
        {"movlw 2; movlw 1; movlw 3; movff PLUSW2; word2 TABLAT; tblwtpostinc; movlw 4; movff PLUSW2; "
         "word2 TABLAT; tblwtpostinc",
         {{484, "k=3"}}},
        // Another text's action: three MOVFF, the value's location.
        {"movlw 1; movlw 2; movff s + 3; word2 d + 5; movff s + 4; word2 d + 6; movff s + 5; word2 d + 7",
         {{399, "s+3"}, {405, "s+3"}}},
    };
    run_cases(cases, std::size(cases));
    // Every structure rule gives the result the value's size.
    for (int rule : {464, 468, 470, 471, 472, 473, 474, 475, 476, 478, 480, 482, 484}) {
        SetUp();
        standard_leaves();
        leaf(2).size = 3;
        run(rule);
        EXPECT_EQ(self().size, 3) << "rule " << rule;
    }
}

TEST_F(MoveActions, FrameByteZeroIsIndf2InTheWideMoves) {
    const struct {
        int rule;
        int32_t k1, k2;
        const char *expect;
    } cases[] = {
        {402, 0, 0, "movff INDF2; word2 d; movlw 1; movff PLUSW2; word2 d + 1; movlw 2; movff PLUSW2; word2 d + 2"},
        {416, 0, 3,
         "movlw 3; movff PLUSW2; word2 INDF1; movff INDF1; word2 INDF2; movlw 4; movff PLUSW2; word2 INDF1; "
         "movlw 1; movff INDF1; word2 PLUSW2; movlw 5; movff PLUSW2; word2 INDF1; movlw 2; movff INDF1; word2 PLUSW2"},
        // A parameter at -2 reaches offset 0 with its third byte.
        {418, -2, 0,
         "movlw 254; tblrdpostinc; movff TABLAT; word2 PLUSW2; movlw 255; tblrdpostinc; movff TABLAT; word2 PLUSW2; "
         "tblrdpostinc; movff TABLAT; word2 INDF2"},
        {422, 0, -1, "movlw 255; movff PLUSW2; word2 POSTINC0; movff INDF2; word2 POSTINC0; movlw 1; movff PLUSW2; word2 POSTINC0"},
    };
    for (const auto &c : cases) {
        SetUp();
        place(leaf(1), c.rule == 402 ? d : nullptr, c.k1);
        place(leaf(2), nullptr, c.k2);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
    // A structure of no bytes moves nothing.
    SetUp();
    EXPECT_EQ(run(474), "");
}

TEST_F(MoveActions, WideConstantsIntoTheFrame) {
    const struct {
        int rule;
        int32_t k;
        int type;
        uint32_t value;
        const char *expect;
    } cases[] = {
        // Away from byte 0, FSR2 steps to the bytes and back when that is shorter.
        {419, 4, INT_CONST, 0xFF0034,
         "movlw 4; addwf FSR2L, 1, 0; movlw 52; movwf POSTINC2, 0; clrf POSTINC2, 0; setf POSTINC2, 0; movlw 7; "
         "subwf FSR2L, 1, 0"},
        {419, 4, FLOAT_CONST, 0,  // 1.0: 0x00, 0x00, 0x80
         "movlw 4; addwf FSR2L, 1, 0; clrf POSTINC2, 0; clrf POSTINC2, 0; movlw 128; movwf POSTINC2, 0; movlw 7; "
         "subwf FSR2L, 1, 0"},
        {419, 0, RELOC_CONST, 0,
         "movlw a; movwf INDF2, 0; movlw high( a ); movwf PRODL, 0; movlw 1; movff PRODL; word2 PLUSW2; "
         "movlw upper( a ); movwf PRODL, 0; movlw 2; movff PRODL; word2 PLUSW2"},
        // Byte 0 into INDF2 when k is 0.
        {452, 0, INT_CONST, 0x12FF0034,
         "movlw 52; movwf INDF2, 0; movlw 1; clrf PLUSW2, 0; movlw 2; setf PLUSW2, 0; movlw 18; movwf PRODL, 0; "
         "movlw 3; movff PRODL; word2 PLUSW2"},
        // An address has 24 bits: its byte 3 is the known 0.
        {452, 4, RELOC_CONST, 0,
         "movlw 4; addwf FSR2L, 1, 0; movlw a; movwf POSTINC2, 0; movlw high( a ); movwf POSTINC2, 0; "
         "movlw upper( a ); movwf POSTINC2, 0; clrf POSTINC2, 0; movlw 8; subwf FSR2L, 1, 0"},
        // At offset 0 FSR2 walks up and is brought back.
        {453, 0, INT_CONST, 0x12FF0034,
         "movlw 52; movwf POSTINC2, 0; clrf POSTINC2, 0; setf POSTINC2, 0; movlw 18; movwf POSTDEC2, 0; "
         "movf POSTDEC2, 1, 0; movf POSTDEC2, 1, 0"},
        {453, 0, RELOC_CONST, 0,
         "movlw a; movwf POSTINC2, 0; movlw high( a ); movwf POSTINC2, 0; movlw upper( a ); movwf POSTINC2, 0; "
         "clrf POSTDEC2, 0; movf POSTDEC2, 1, 0; movf POSTDEC2, 1, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        place(leaf(1), nullptr, c.k);
        general(leaf(2), c.type, c.value);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule << " type " << c.type;
        EXPECT_EQ(self().gcnst.type, c.type);
    }
}

TEST_F(MoveActions, ZeroExtensionAndFsr2WalksIntoTheFrame) {
    const struct {
        int rule;
        int32_t k;
        const char *expect;
    } cases[] = {
        // MOVLW before every byte, offset 0 included.
        {438, 0, "movlw 0; movff s; word2 PLUSW2; movlw 1; clrf PLUSW2, 0; movlw 2; clrf PLUSW2, 0; movlw 3; clrf PLUSW2, 0"},
        {439, 4, "tblrd; movlw 4; movff TABLAT; word2 PLUSW2; movlw 5; clrf PLUSW2, 0; movlw 6; clrf PLUSW2, 0; movlw 7; clrf PLUSW2, 0"},
        {440, 4,
         "movlw 4; movff s; word2 PLUSW2; movlw 5; movff s + 1; word2 PLUSW2; movlw 6; clrf PLUSW2, 0; movlw 7; "
         "clrf PLUSW2, 0"},
        // Up three bytes and back.
        {444, 0,
         "movff s; word2 POSTINC2; movff s + 1; word2 POSTINC2; movff s + 2; word2 POSTINC2; movff s + 3; word2 POSTDEC2; "
         "movf POSTDEC2, 1, 0; movf POSTDEC2, 1, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        place(leaf(1), nullptr, c.k);
        place(leaf(2), s, 0);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
    EXPECT_EQ(self().loc_offset, 0);  // rule 444: the frame value at 0
}

TEST_F(MoveActions, StructureFromFsr0MovesFsr2) {
    const struct {
        int multi_bank;
        int32_t k, n;
        const char *expect;
    } cases[] = {
        {0, 4, 3,
         "movlw 4; addwf FSR2L, 1, 0; movff POSTINC0; word2 POSTINC2; movff POSTINC0; word2 POSTINC2; movff POSTINC0; "
         "word2 POSTINC2; movlw 7; subwf FSR2L, 1, 0"},
        {1, 4, 3,
         "movlw 4; addwf FSR2L, 1, 0; movlw 0; addwfc FSR2L + 1, 1, 0; movff POSTINC0; word2 POSTINC2; movff POSTINC0; "
         "word2 POSTINC2; movff POSTINC0; word2 POSTINC2; movlw 7; subwf FSR2L, 1, 0; movlw 0; subwfb FSR2L + 1, 1, 0"},
        // No bytes: the adjustments all the same.
        {0, 4, 0, "movlw 4; addwf FSR2L, 1, 0; movlw 4; subwf FSR2L, 1, 0"},
        // A parameter below FSR2: the high byte carries the offset's sign.
        {1, -6, 2,
         "movlw 250; addwf FSR2L, 1, 0; movlw 255; addwfc FSR2L + 1, 1, 0; movff POSTINC0; word2 POSTINC2; "
         "movff POSTINC0; word2 POSTINC2; movlw 252; subwf FSR2L, 1, 0; movlw 255; subwfb FSR2L + 1, 1, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        stack_multi_bank_flag = c.multi_bank;
        place(leaf(1), nullptr, c.k);
        leaf(2).size = c.n;
        EXPECT_EQ(run(475), c.expect) << c.multi_bank << " " << c.k << " " << c.n;
        EXPECT_EQ(self().loc_offset, c.k);
        EXPECT_EQ(self().size, c.n);
    }
}

// Hook 1 of the structures built in a temporary: the value's leaf gets a
// fresh temporary of the destination's size, from the indirection node
// (rule 472) or from the destination's leaf (rules 478, 482).
TEST_F(MoveActions, StructureTemporariesComeFromHookOne) {
    const struct {
        int rule;
        bool from_node;
    } cases[] = {{472, true}, {478, false}, {482, false}};
    for (const auto &c : cases) {
        SetUp();
        left_.data.size = c.from_node ? 6 : 1;
        leaf(1).size = c.from_node ? 1 : 6;
        leaf(2) = attrib_entry{};
        tmp_clear();
        _action_1(c.rule, &node_);
        EXPECT_EQ(leaf(2).loc_sym, tmp_get_sym()) << "rule " << c.rule;
        EXPECT_EQ(leaf(2).size, 6) << "rule " << c.rule;
        // The action copies the temporary's bytes and names it.
        int32_t temp = leaf(2).loc_offset;
        run(c.rule);
        EXPECT_EQ(self().loc_sym, tmp_get_sym()) << "rule " << c.rule;
        EXPECT_EQ(self().loc_offset, temp) << "rule " << c.rule;
        EXPECT_EQ(self().size, 6) << "rule " << c.rule;
    }
    tmp_clear();
}

// The presets the rules of the range take with the extended actions: a
// variable assigned a value built in place gives the value its location
// (hook 1, with the indirection's size for a structure); a widening gives
// its operand the result's destination (hook 0).
TEST_F(MoveActions, DestinationsArePresetBeforeTheLeafIsReduced) {
    for (int rule : {220, 233, 307, 322, 403, 409, 432, 441, 465, 469}) {
        SetUp();
        place(leaf(1), d, 5);
        leaf(2) = attrib_entry{};
        left_.data.size = 7;
        _action_1(rule, &node_);
        EXPECT_EQ(leaf(2).loc_sym, d) << "rule " << rule;
        EXPECT_EQ(leaf(2).loc_offset, 5) << "rule " << rule;
        if (rule == 465 || rule == 469) {
            EXPECT_EQ(leaf(2).size, 7) << "rule " << rule;
        }
    }
    // The widenings of W have no leaf to preset.
    const std::set<int> from_w = {540, 543, 552, 553, 556, 557, 560, 561};
    for (int rule = 538; rule <= 569; ++rule) {
        SetUp();
        place(self(), d, 9);
        leaf(1) = attrib_entry{};
        _action_0(rule, &node_);
        EXPECT_EQ(leaf(1).loc_sym, from_w.count(rule) ? nullptr : d) << "rule " << rule;
        EXPECT_EQ(leaf(1).loc_offset, from_w.count(rule) ? 0 : 9) << "rule " << rule;
    }
}

// ---- conversions

TEST_F(MoveActions, FloatConversionsCallTheMathLibrary) {
    const struct {
        int rule;
        const char *routine;
    } cases[] = {
        {570, "FLO0832U"}, {571, "FLO0832S"}, {572, "FLO1632U"}, {573, "FLO1632S"},
        {574, "FLO2432U"}, {575, "FLO2432S"}, {576, "FLO3232U"}, {577, "FLO3232S"},
        {578, "INT3208"},  {579, "INT3216"},  {580, "INT3224"},  {581, "INT3232"},
    };
    for (const auto &c : cases) {
        SetUp();
        leaf(1).ilist = objInst(i18_MOVLW(1), AT);
        EXPECT_EQ(run(c.rule), std::string("movlw 1; call ") + c.routine + ", 0; word2 " + c.routine)
            << "rule " << c.rule;
    }
    // An operand without code: the call alone.
    SetUp();
    EXPECT_EQ(run(573), "call FLO1632S, 0; word2 FLO1632S");
}

// A narrower frame or fixed-area value is the wider one's low part at the
// same place: the operand's entry is taken whole, with no code added.
TEST_F(MoveActions, NarrowingKeepsTheOperandsPlace) {
    for (int rule : {491, 492, 497, 500, 508, 513, 516, 524, 529, 532}) {
        SetUp();
        place(leaf(1), s, -3);
        leaf(1).size = 4;
        leaf(1).ilist = objInst(i18_MOVLW(1), AT);
        EXPECT_EQ(run(rule), "movlw 1") << "rule " << rule;
        EXPECT_EQ(self().loc_sym, s) << "rule " << rule;
        EXPECT_EQ(self().loc_offset, -3) << "rule " << rule;
        EXPECT_EQ(self().size, 4) << "rule " << rule;
    }
}

// ---- the constant rules off their constants (which the labeller never
// lets happen): they stop with the internal error

TEST_F(MoveActions, ConstantRulesStopOffTheirConstants) {
    pcodell_t &member = member_;
    left_.left = &member;
    const struct {
        int rule;
        int32_t c;
    } cases[] = {
        {256, 1}, {257, 0xFE}, {272, 0xFF}, {273, 0}, {345, 0x0100}, {346, 1}, {347, 0x01FF}, {348, 0xFF01},
        {349, 0xFFFE}, {361, 2}, {362, 0x100}, {368, 0xFF}, {369, 0}, {370, 0xFFFF}, {371, 0xFF00},
    };
    for (const auto &c : cases) {
        constant(c.c);
        EXPECT_DEATH(run(c.rule), "Internal compiler error") << "rule " << c.rule << " with " << c.c;
    }
}

// ---- whole reductions

// Stores whose rule text stands once per constant: each labelled store takes
// the action of its own constant.
TEST_F(MoveActions, RepeatedRuleTextsTakeTheirOwnConstantsAction) {
    const struct {
        int op, cnst_op;
        int32_t c;
        int rule;
        const char *expect;
    } cases[] = {
        {I_IND8RAM8, I_CNST8, 0, 223, "clrf a, 0"},
        {I_IND8RAM8, I_CNST8, -1, 224, "setf a, 0"},
        {I_IND16RAM8, I_CNST16, 0x00FF, 311, "setf a, 0; clrf a + 1, 0"},
        {I_IND16RAM8, I_CNST16, 0xFF00, 312, "clrf a, 0; setf a + 1, 0"},
        {I_IND16RAM8, I_CNST16, 0xFFFF, 313, "setf a, 0; setf a + 1, 0"},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        t.position(7, "t.c");
        pcodell_t *id = t.op(I_IDRAM8);
        id->data.expr.var.sym = a;
        pcodell_t *tree = t.op(c.op == I_IND8RAM8 ? I_MOV8 : I_MOV16, t.op(c.op, id), t.cnst(c.cnst_op, c.c));
        _label(tree);
        ASSERT_EQ(_rule(tree->state, brg_nt_icnst), c.rule);
        s_attrib_stack_tos = s_attrib_stack;
        sReduce(tree, brg_nt_icnst);
        EXPECT_EQ(checked_listing(s_attrib_stack[0].ilist), c.expect) << "rule " << c.rule;
        EXPECT_EQ(s_attrib_stack[0].icnst_value, c.c & (c.cnst_op == I_CNST8 ? 0xFF : 0xFFFF));
        s_attrib_stack_tos = s_attrib_stack;
    }
}

}  // namespace
