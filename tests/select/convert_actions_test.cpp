// The actions of the width conversions run on prepared attribute entries:
// what each appends after the leaf's list, with the bank selections and
// access bits that a run on the core cannot tell apart, and what the
// re-labelling rules pass on.
#include <string>

#include "codegen/i18inst.h"
#include "tests/select/action_fixture.h"

namespace {

class ConvertActions : public ActionTest {
protected:
    static attrib_entry &leaf() { return ActionTest::leaf(1); }

    // The leaf's code: one marked instruction, to show where it is joined.
    static ocode *leaf_code() { return objInst(i18_MOVLW(0x5A), AT); }

    void destination(symbol *sym, int32_t offset) {
        self().loc_sym = sym;
        self().loc_offset = offset;
        leaf().ilist = leaf_code();
    }

    test_symbol banked_{"d"};
    test_symbol access_{"a", NEAR_RANGE};
};

// Every access-RAM form (no program can place data there in the extended
// mode) and the banked forms' bank selection and access bit.
TEST_F(ConvertActions, ExtensionsAfterTheLeafsList) {
    const struct {
        int rule;
        bool banked;
        const char *expect;
    } cases[] = {
        // Zero extension in place: the upper bytes cleared in order, the
        // banked destination's bank selected once.
        {433, false, "movlw 90; clrf a + 1, 0; clrf a + 2, 0"},
        {436, false, "movlw 90; clrf a + 1, 0; clrf a + 2, 0; clrf a + 3, 0"},
        {437, true, "movlw 90; movlb high( d ); clrf d + 1, 1; clrf d + 2, 1; clrf d + 3, 1"},
        {438, false, "movlw 90; clrf a + 2, 0"},
        {439, true, "movlw 90; movlb high( d ); clrf d + 2, 1"},
        {440, false, "movlw 90; clrf a + 2, 0; clrf a + 3, 0"},
        {442, false, "movlw 90; clrf a + 3, 0"},
        // Sign extension of W: stored, upper bytes cleared, then set unless
        // bit 7 was clear.
        {444, false, "movlw 90; movwf a, 0; clrf a + 1, 0; andlw 128; OC_BZ 2; setf a + 1, 0"},
        {449, false,
         "movlw 90; movwf a, 0; clrf a + 1, 0; clrf a + 2, 0; andlw 128; OC_BZ 3; setf a + 1, 0; setf a + 2, 0"},
        {453, false,
         "movlw 90; movwf a, 0; clrf a + 1, 0; clrf a + 2, 0; clrf a + 3, 0; andlw 128; OC_BZ 4; "
         "setf a + 1, 0; setf a + 2, 0; setf a + 3, 0"},
        {454, true,
         "movlw 90; movlb high( d ); movwf d, 1; clrf d + 1, 1; clrf d + 2, 1; clrf d + 3, 1; andlw 128; "
         "OC_BZ 4; setf d + 1, 1; setf d + 2, 1; setf d + 3, 1"},
        // Sign extension in place tests the narrow value's top byte, with
        // the destination's access bit.
        {447, false, "movlw 90; clrf a + 1, 0; OC_BTFBC a+0, 7, 0 --> 2; setf a + 1, 0"},
        {451, false,
         "movlw 90; clrf a + 1, 0; clrf a + 2, 0; OC_BTFBC a+0, 7, 0 --> 3; setf a + 1, 0; setf a + 2, 0"},
        {455, false,
         "movlw 90; clrf a + 1, 0; clrf a + 2, 0; clrf a + 3, 0; OC_BTFBC a+0, 7, 0 --> 4; setf a + 1, 0; "
         "setf a + 2, 0; setf a + 3, 0"},
        {457, false, "movlw 90; clrf a + 2, 0; OC_BTFBC a+1, 7, 0 --> 2; setf a + 2, 0"},
        {459, false,
         "movlw 90; clrf a + 2, 0; clrf a + 3, 0; OC_BTFBC a+1, 7, 0 --> 3; setf a + 2, 0; setf a + 3, 0"},
        {460, true,
         "movlw 90; movlb high( d ); clrf d + 2, 1; clrf d + 3, 1; OC_BTFBC d+1, 7, 1 --> 3; setf d + 2, 1; "
         "setf d + 3, 1"},
        {461, false, "movlw 90; clrf a + 3, 0; OC_BTFBC a+2, 7, 0 --> 2; setf a + 3, 0"},
    };
    for (auto &c : cases) {
        destination(c.banked ? &banked_.sym : &access_.sym, 0);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
}

TEST_F(ConvertActions, SignExtensionOfWIntoTheFrameTestsWREG) {
    destination(nullptr, 4);
    EXPECT_EQ(run(446), "movlw 90; movwf 4, 0; clrf 5, 0; OC_BTFBC WREG+0, 7, 0 --> 2; setf 5, 0");
}

TEST_F(ConvertActions, ReLabellingPassesTheLeafOnWithoutCode) {
    // A narrowed 32-bit variable keeps its place; a narrowed constant its
    // whole value.
    for (int rule : {400, 401, 402, 405, 406, 429, 463, 464}) {
        leaf().loc_sym = &banked_.sym;
        leaf().loc_offset = 3;
        leaf().icnst_value = 0x12345678;
        leaf().gcnst.type = INT_CONST;
        leaf().gcnst.value.ival = 0x12345678;
        leaf().size = 4;
        leaf().ilist = leaf_code();
        EXPECT_EQ(run(rule), "movlw 90") << "rule " << rule;
        EXPECT_EQ(self().loc_sym, &banked_.sym) << "rule " << rule;
        EXPECT_EQ(self().loc_offset, 3) << "rule " << rule;
        EXPECT_EQ(self().icnst_value, 0x12345678) << "rule " << rule;
        EXPECT_EQ(self().gcnst.value.ival, 0x12345678) << "rule " << rule;
        EXPECT_EQ(self().size, 4) << "rule " << rule;
    }
}

// The handler names no assertion text, only that the compiler stopped.
TEST(ConvertActionsDeath, SixteenBitWideningAsTwentyFourBitsStops) {
    for (int rule : {430, 431}) {
        EXPECT_DEATH(
            {
                pcodell_t node{};
                node.line = 7;
                node.file = "t.c";
                s_attrib_stack_tos = &s_attrib_stack[1];
                _action_2(rule, &node);
            },
            "Internal compiler error")
            << "rule " << rule;
    }
}

}  // namespace
