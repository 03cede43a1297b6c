// korvash-traditional's own actions for calls, arguments and returns, for
// the 8- and 16-bit comparisons, and for compound assignment into frame
// bytes, run on prepared attribute entries (and a few statements reduced
// whole): the order in which the kids' code is joined, the frame reached
// through FSR2 (MOVLW k; PLUSW2, or INDF2 and the POSTINC2/POSTDEC2 walks
// that leave FSR2 at the frame base), the scratch bytes INDF1 and PRODL,
// the literal branch distances, the bank selects, the pushes through
// POSTINC1 with the caller's release, and the results left in $$.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "codegen/gen18.h"
#include "codegen/gen18tmp.h"
#include "codegen/i18inst.h"
#include "tests/select/action_fixture.h"

namespace {

// Kid 1's code is MOVLW 1, kid 2's MOVLW 2: where each stands shows the order.
const char *const kKids = "movlw 1; movlw 2; ";
const char *const kKidsSwapped = "movlw 2; movlw 1; ";

class CallCompareActions : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        stack_multi_bank_flag = 0;
        node_.data.jmp.label = &exit_.sym;
    }
    void TearDown() override { stack_multi_bank_flag = 0; }

    void mark_kids() {
        leaf(1).ilist = objInst(i18_MOVLW(1), AT);
        leaf(2).ilist = objInst(i18_MOVLW(2), AT);
    }
    static void place(attrib_entry &e, symbol *sym, int32_t offset) {
        e.loc_sym = sym;
        e.loc_offset = offset;
    }
    static void frame(attrib_entry &e, int32_t k) { place(e, nullptr, k); }
    void right_constant(int32_t value) { right_.data.expr.cnst.value.value.int32 = value; }
    void left_constant(int32_t value) { left_.data.expr.cnst.value.value.int32 = value; }

    test_symbol banked_{"v"}, banked2_{"w"}, access_{"a", NEAR_RANGE}, access2_{"b", NEAR_RANGE};
    test_symbol exit_{"exit"}, address_{"s"};
    symbol *v = &banked_.sym, *w = &banked2_.sym, *a = &access_.sym, *b = &access2_.sym;
};

// ---- arguments, returns ----

// Frame values byte 0 first; a frame address as FSR2 + k, the low byte's
// carry always added into the high byte.
TEST_F(CallCompareActions, FrameArgumentsArePushedByteZeroFirst) {
    const struct {
        int rule;
        int32_t k;
        const char *pushes;
    } cases[] = {
        {3684, 5, "movlw 5; movff PLUSW2; word2 POSTINC1"},
        {3685, 0, "movff INDF2; word2 POSTINC1"},
        {3692, 5, "movlw 5; movff PLUSW2; word2 POSTINC1; movlw 6; movff PLUSW2; word2 POSTINC1"},
        {3693, 0, "movff POSTINC2; word2 POSTINC1; movff POSTDEC2; word2 POSTINC1"},
        {3697, 5, "movlw 5; movff PLUSW2; word2 POSTINC1; clrf POSTINC1, 0"},
        {3698, 0, "movff INDF2; word2 POSTINC1; clrf POSTINC1, 0"},
        // Frame offsets are taken modulo 256 byte by byte.
        {3705, 0xFE,
         "movlw 254; movff PLUSW2; word2 POSTINC1; movlw 255; movff PLUSW2; word2 POSTINC1; "
         "movlw 0; movff PLUSW2; word2 POSTINC1"},
        {3706, 0,
         "movff POSTINC2; word2 POSTINC1; movff POSTINC2; word2 POSTINC1; movff POSTDEC2; "
         "word2 POSTINC1; movf POSTDEC2, 1, 0"},
        {3694, 0, "movff FSR2L; word2 POSTINC1; movff FSR2H; word2 POSTINC1"},
        {3695, 0, "movff FSR2L; word2 POSTINC1; movff FSR2H; word2 POSTINC1"},
        {3695, 5,
         "movf FSR2L, 0, 0; addlw 5; movwf POSTINC1, 0; movlw 0; addwfc FSR2H, 0, 0; "
         "movwf POSTINC1, 0"},
        {3695, 0x0105,
         "movf FSR2L, 0, 0; addlw 5; movwf POSTINC1, 0; movlw 1; addwfc FSR2H, 0, 0; "
         "movwf POSTINC1, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        frame(leaf(2), c.k);
        EXPECT_EQ(run(c.rule), std::string(kKids) + c.pushes) << "rule " << c.rule << ", k " << c.k;
    }
}

TEST_F(CallCompareActions, AggregateArgumentThroughFsr0) {
    mark_kids();
    node_.data.size = 3;
    EXPECT_EQ(run(3711), std::string(kKids) +
                             "movff POSTINC0; word2 POSTINC1; movff POSTINC0; word2 POSTINC1; "
                             "movff POSTINC0; word2 POSTINC1");
}

TEST_F(CallCompareActions, ConstantReturnsFillTheARegisters) {
    left_constant(0x12FF00);
    EXPECT_EQ(run(3761), "clrf AARGB2, 0; setf AARGB2 + 1, 0; movlw 18; movwf AARGB2 + 2, 0; OC_BRANCH exit");
    // Bytes 0x00, 0x12, 0xFF, 0x00 from byte 0 up.
    left_constant(0x00FF1200);
    EXPECT_EQ(run(3763), "clrf AARGB3, 0; movlw 18; movwf AARGB3 + 1, 0; setf AARGB3 + 2, 0; "
                         "clrf AARGB3 + 3, 0; OC_BRANCH exit");
}

TEST_F(CallCompareActions, ReturnsOfValuesInTheARegistersOnlyBranch) {
    for (int rule : {3760, 3762}) {
        SetUp();
        mark_kids();
        EXPECT_EQ(run(rule), "movlw 1; OC_BRANCH exit") << "rule " << rule;
    }
}

TEST_F(CallCompareActions, FrameValueReturnedInAargb3) {
    EXPECT_EQ(run(3764), "movff POSTINC2; word2 AARGB3; movff POSTINC2; word2 AARGB3 + 1; "
                         "movff POSTINC2; word2 AARGB3 + 2; movff POSTDEC2; word2 AARGB3 + 3; "
                         "movf POSTDEC2, 1, 0; movf POSTDEC2, 1, 0; OC_BRANCH exit");
}

// FSR0 := FSR2, stepped past the saved FSR2 onto the area's top byte; the
// aggregate from its last byte down, FSR0 ending on its first.
TEST_F(CallCompareActions, AggregateReturnIntoTheCallersArgumentArea) {
    const std::string fsr0 = "movff FSR2L; word2 FSR0L; movff FSR2L + 1; word2 FSR0L + 1; ";
    const std::string step = "movf POSTDEC0, 0, 0; ";
    const struct {
        int size;
        bool multi_bank;
        std::string copies;
    } cases[] = {
        {1, false, step + step + "movff v + 4; word2 INDF0"},
        {1, true, step + step + step + "movff v + 4; word2 INDF0"},
        {3, false, step + step + "movff v + 6; word2 POSTDEC0; movff v + 5; word2 POSTDEC0; movff v + 4; word2 INDF0"},
    };
    for (const auto &c : cases) {
        SetUp();
        stack_multi_bank_flag = c.multi_bank;
        mark_kids();
        place(leaf(1), v, 4);
        leaf(1).size = c.size;
        node_.data.jmp.size = c.size;
        EXPECT_EQ(run(3765), "movlw 1; " + fsr0 + c.copies + "; OC_BRANCH exit") << c.size;
    }
}

// Hook 0 of the rv form gives the value a fresh temporary of the returned
// size; the action then copies from it.
TEST_F(CallCompareActions, AggregateReturnOfAComputedValueGoesThroughATemporary) {
    tmp_enter_main();
    node_.data.jmp.size = 2;
    _action_0(3766, &node_);
    EXPECT_EQ(leaf(1).loc_sym, tmp_get_sym());
    EXPECT_EQ(leaf(1).size, 2);
    ASSERT_EQ(leaf(1).loc_offset, 0);  // the statement's first temporary
    const std::string tmp = tmp_get_sym()->name;
    const std::string expected = "movff FSR2L; word2 FSR0L; movff FSR2L + 1; word2 FSR0L + 1; movf POSTDEC0, 0, 0; "
                                 "movf POSTDEC0, 0, 0; movff " + tmp + " + 1; word2 POSTDEC0; movff " + tmp +
                                 "; word2 INDF0; OC_BRANCH exit";
    EXPECT_EQ(run(3766), expected);
    tmp_clear();
}

// ---- comparisons ----

struct Compare {
    int rule;
    const char *code;  // after the kids' code
};

TEST_F(CallCompareActions, SignedByteOrderAgainstW) {
    const Compare cases[] = {
        // Signs that differ: carry := W's sign (a < W) or a's (a > W).
        {1675, "movwf INDF1, 0; xorwf a, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; rlcf INDF1, 0, 0; OC_BRANCH 3; "
               "movf INDF1, 0, 0; subwf a, 0, 0"},
        {1676, "movlb high( v ); movwf INDF1, 0; xorwf v, 0, 1; OC_BTFBC WREG+0, 7, 0 --> 3; "
               "rlcf INDF1, 0, 0; OC_BRANCH 3; movf INDF1, 0, 0; subwf v, 0, 1"},
        {1682, "movwf INDF1, 0; xorwf a, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; rlcf a, 0, 0; OC_BRANCH 4; "
               "movf INDF1, 0, 0; bsf STATUS, 0, 0; subfwb a, 0, 0"},
        {1683, "movlb high( v ); movwf INDF1, 0; xorwf v, 0, 1; OC_BTFBC WREG+0, 7, 0 --> 3; "
               "rlcf v, 0, 1; OC_BRANCH 4; movf INDF1, 0, 0; bsf STATUS, 0, 0; subfwb v, 0, 1"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        place(leaf(1), c.rule == 1676 || c.rule == 1683 ? v : a, 0);
        EXPECT_EQ(run(c.rule), std::string(kKids) + c.code) << "rule " << c.rule;
    }
}

// W is parked in PRODL where the frame access needs it for the index.
TEST_F(CallCompareActions, FrameBytesAgainstWAndTheConstantOne) {
    const Compare cases[] = {
        {1680, "subwf INDF2, 0, 0"},
        {1681, "movwf PRODL, 0; movlw 5; movff PLUSW2; word2 PRODL + 1; movf PRODL, 0, 0; subwf PRODL + 1, 0, 0"},
        {1686, "bsf STATUS, 0, 0; subfwb INDF2, 0, 0"},
        {1690, "subwf INDF2, 0, 0"},
        {1691, "movwf PRODL, 0; movlw 5; movf PLUSW2, 0, 0; subwf PRODL, 0, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        frame(leaf(1), c.rule == 1681 || c.rule == 1691 ? 5 : 0);
        EXPECT_EQ(run(c.rule), std::string(kKids) + c.code) << "rule " << c.rule;
    }
    // x == 1 whichever side the constant stands: DECF sets Z exactly for 1.
    for (int rule : {1695, 1696, 1697, 1698}) {
        SetUp();
        leaf(1).ilist = objInst(i18_MOVLW(1), AT);
        frame(leaf(1), rule <= 1696 ? 5 : 0);
        EXPECT_EQ(run(rule), rule <= 1696 ? "movlw 1; movlw 5; decf PLUSW2, 0, 0" : "movlw 1; decf INDF2, 0, 0")
            << "rule " << rule;
    }
}

// c - x always: carry clear exactly when c < x. (An integer's MOVLW carries
// the whole value; the encoder keeps its low byte.)
TEST_F(CallCompareActions, UnsignedWordOrderWithAGeneralConstant) {
    const struct {
        int rule;
        bool constant_first, banked;
    } rules[] = {{1721, true, false}, {1722, true, true}, {1741, false, false}, {1742, false, true}};
    for (const auto &r : rules) {
        for (bool address : {false, true}) {
            SetUp();
            mark_kids();
            attrib_entry &c = leaf(r.constant_first ? 1 : 2);
            attrib_entry &x = leaf(r.constant_first ? 2 : 1);
            place(x, r.banked ? v : a, 0);
            if (address) {
                c.gcnst.type = RELOC_CONST;
                c.gcnst.value.sym = &address_.sym;
                c.gcnst.addend = 3;
            } else {
                c.gcnst.type = INT_CONST;
                c.gcnst.value.ival = 0x1234;
            }
            const std::string x_name = r.banked ? "v" : "a", access = r.banked ? "1" : "0";
            std::string expected = std::string(r.constant_first ? kKids : kKidsSwapped) +
                                   (r.banked ? "movlb high( v ); " : "") +
                                   (address ? "movlw s + 3" : "movlw 52") + "; bsf STATUS, 0, 0; subfwb " + x_name +
                                   ", 0, " + access + "; " + (address ? "movlw high( s + 3 )" : "movlw 18") +
                                   "; subfwb " + x_name + " + 1, 0, " + access;
            EXPECT_EQ(run(r.rule), expected) << "rule " << r.rule << (address ? ", address" : "");
        }
    }
}

TEST_F(CallCompareActions, FloatConstantInAWordOrderStops) {
    place(leaf(2), a, 0);
    leaf(1).gcnst.type = FLOAT_CONST;
    leaf(1).gcnst.value.fval = 1.0f;
    EXPECT_DEATH(run(1721), "Internal compiler error");
}

// x < y: MOVF x+1; XORWF y+1; signs differ: carry := y's sign; else x - y.
TEST_F(CallCompareActions, SignedWordOrder) {
    const std::string sign_a_b = "movf a + 1, 0, 0; xorwf b + 1, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; ";
    const struct {
        int rule;
        symbol *kid1, *kid2;
        const char *code;
    } cases[] = {
        {1727, a, b,
         "movf a + 1, 0, 0; xorwf b + 1, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; rlcf b + 1, 0, 0; OC_BRANCH 5; "
         "movf b, 0, 0; subwf a, 0, 0; movf b + 1, 0, 0; subwfb a + 1, 0, 0"},
        // a > b as b < a.
        {1750, a, b,
         "movf b + 1, 0, 0; xorwf a + 1, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; rlcf a + 1, 0, 0; OC_BRANCH 5; "
         "movf a, 0, 0; subwf b, 0, 0; movf a + 1, 0, 0; subwfb b + 1, 0, 0"},
        // One banked operand: one bank select first.
        {1728, v, b,
         "movlb high( v ); movf v + 1, 0, 1; xorwf b + 1, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; "
         "rlcf b + 1, 0, 0; OC_BRANCH 5; movf b, 0, 0; subwf v, 0, 1; movf b + 1, 0, 0; subwfb v + 1, 0, 1"},
        {1730, a, w,
         "movlb high( w ); movf a + 1, 0, 0; xorwf w + 1, 0, 1; OC_BTFBC WREG+0, 7, 0 --> 3; "
         "rlcf w + 1, 0, 1; OC_BRANCH 5; movf w, 0, 1; subwf a, 0, 0; movf w + 1, 0, 1; subwfb a + 1, 0, 0"},
        {1751, v, b,
         "movlb high( v ); movf b + 1, 0, 0; xorwf v + 1, 0, 1; OC_BTFBC WREG+0, 7, 0 --> 3; "
         "rlcf v + 1, 0, 1; OC_BRANCH 5; movf v, 0, 1; subwf b, 0, 0; movf v + 1, 0, 1; subwfb b + 1, 0, 0"},
        {1752, a, w,
         "movlb high( w ); movf w + 1, 0, 1; xorwf a + 1, 0, 0; OC_BTFBC WREG+0, 7, 0 --> 3; "
         "rlcf a + 1, 0, 0; OC_BRANCH 5; movf a, 0, 0; subwf w, 0, 1; movf a + 1, 0, 0; subwfb w + 1, 0, 1"},
        // Both banked: a select at each change of operand, and the branch
        // past the three more.
        {1731, v, w,
         "movlb high( v ); movf v + 1, 0, 1; movlb high( w ); xorwf w + 1, 0, 1; OC_BTFBC WREG+0, 7, 0 --> 3; "
         "rlcf w + 1, 0, 1; OC_BRANCH 8; movf w, 0, 1; movlb high( v ); subwf v, 0, 1; movlb high( w ); "
         "movf w + 1, 0, 1; movlb high( v ); subwfb v + 1, 0, 1"},
        {1753, v, w,
         "movlb high( w ); movf w + 1, 0, 1; movlb high( v ); xorwf v + 1, 0, 1; OC_BTFBC WREG+0, 7, 0 --> 3; "
         "rlcf v + 1, 0, 1; OC_BRANCH 8; movf v, 0, 1; movlb high( w ); subwf w, 0, 1; movlb high( v ); "
         "movf v + 1, 0, 1; movlb high( w ); subwfb w + 1, 0, 1"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        place(leaf(1), c.kid1, 0);
        place(leaf(2), c.kid2, 0);
        EXPECT_EQ(run(c.rule), std::string(kKids) + c.code) << "rule " << c.rule;
    }
}

TEST_F(CallCompareActions, SignedWordAgainstSmallValues) {
    mark_kids();
    place(leaf(1), v, 0);
    // A negative a is below any widened byte: carry cleared, sequence left.
    EXPECT_EQ(run(1729), std::string(kKids) +
                             "movlb high( v ); OC_BTFBC v+1, 7, 1 --> 3; bcf STATUS, 0, 0; OC_BRANCH 4; "
                             "subwf v, 0, 1; movlw 0; subwfb v + 1, 0, 1");
    SetUp();
    leaf(1).ilist = objInst(i18_MOVLW(1), AT);
    place(leaf(1), v, 0);
    EXPECT_EQ(run(1736), "movlw 1; movlb high( v ); movlw 128; andwf v + 1, 0, 1");
}

TEST_F(CallCompareActions, WordEqualityWithFrameOperands) {
    const struct {
        int rule;
        const char *kids, *code;
    } cases[] = {
        {1762, kKids,
         "movf b, 0, 0; xorwf INDF2, 0, 0; OC_BNZ 4; movf b + 1, 0, 0; movf POSTINC2, 1, 0; xorwf POSTDEC2, 0, 0"},
        {1763, kKids,
         "movlw 6; movf PLUSW2, 0, 0; xorwf a, 0, 0; OC_BNZ 4; movlw 7; movf PLUSW2, 0, 0; xorwf a + 1, 0, 0"},
        {1764, kKids,
         "movlw 6; movf PLUSW2, 0, 0; xorwf INDF2, 0, 0; OC_BNZ 5; movlw 7; movf PLUSW2, 0, 0; "
         "movf POSTINC2, 1, 0; xorwf POSTDEC2, 0, 0"},
        {1765, kKidsSwapped,
         "movf INDF2, 0, 0; xorwf a, 0, 0; OC_BNZ 4; movf POSTINC2, 1, 0; movf POSTDEC2, 0, 0; xorwf a + 1, 0, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        mark_kids();
        if (c.rule == 1762) {
            frame(leaf(1), 0);
            place(leaf(2), b, 0);
        } else if (c.rule == 1764) {
            frame(leaf(1), 0);
            frame(leaf(2), 6);
        } else {
            place(leaf(1), a, 0);
            frame(leaf(2), 6);
        }
        EXPECT_EQ(run(c.rule), std::string(c.kids) + c.code) << "rule " << c.rule;
    }
}

TEST_F(CallCompareActions, WordEqualityWithAConstantSkipsZeroBytes) {
    const struct {
        int32_t c;
        const char *code;
    } cases[] = {
        {0, "movf a, 0, 0; OC_BNZ 2; movf a + 1, 0, 0"},
        {0x0100, "movf a, 0, 0; OC_BNZ 3; movlw 1; xorwf a + 1, 0, 0"},
        {0x0012, "movlw 18; xorwf a, 0, 0; OC_BNZ 2; movf a + 1, 0, 0"},
    };
    for (const auto &c : cases) {
        SetUp();
        place(leaf(1), a, 0);
        right_constant(c.c);
        EXPECT_EQ(run(1770), c.code) << c.c;
    }
}

// Every walk from the frame base through POSTINC2 comes back: on each path
// the steps up and down balance, and none goes below the base.
TEST_F(CallCompareActions, FrameWalksEndAtTheFrameBase) {
    for (int rule : {3693, 3706, 3764, 1762, 1764, 1765}) {
        SetUp();
        frame(leaf(1), 0);
        frame(leaf(2), rule == 1764 ? 6 : 0);
        if (rule == 1762) place(leaf(2), a, 0);
        if (rule == 1765) place(leaf(1), a, 0);
        const std::string code = run(rule);
        int height = 0, lowest = 0;
        for (size_t at = code.find("POST"); at != std::string::npos; at = code.find("POST", at + 1)) {
            const std::string port = code.substr(at, 8);
            if (port == "POSTINC2") ++height;
            if (port == "POSTDEC2") lowest = std::min(lowest, --height);
        }
        EXPECT_EQ(height, 0) << "rule " << rule << ": " << code;
        EXPECT_EQ(lowest, 0) << "rule " << rule << ": " << code;
    }
}

// ---- compound assignment into frame bytes ----

const struct {
    int cop;
    const char *op;
} kOps[] = {{B_ADD, "addwf"}, {B_AND, "andwf"}, {B_OR, "iorwf"}, {B_XOR, "xorwf"}};

TEST_F(CallCompareActions, FrameBaseByteWithW) {
    for (const auto &o : kOps) {
        SetUp();
        mark_kids();
        node_.data.expr.cop = o.cop;
        EXPECT_EQ(run(2156), std::string(kKids) + o.op + " INDF2, 1, 0");
        SetUp();
        mark_kids();
        node_.data.expr.cop = o.cop;
        EXPECT_EQ(run(2157), std::string(kKids) + o.op + " INDF2, 0, 0; movwf INDF2, 0");
    }
    mark_kids();
    EXPECT_EQ(run(2290), std::string(kKids) + "subwf INDF2, 1, 0");
    mark_kids();
    EXPECT_EQ(run(2291), std::string(kKids) + "subwf INDF2, 0, 0; movwf INDF2, 0");
}

// The slot at k goes to INDF1, the operand into W, the operation on INDF1,
// and back; the right operand's code runs last, just before.
TEST_F(CallCompareActions, FrameByteWithAnOperandGoesThroughIndf1) {
    const struct {
        int cop_rule, sub_rule;
        const char *load;
    } kinds[] = {
        {2160, 2292, "movf a, 0, 0"},                        // s8ram8
        {2161, 2293, "movf a, 0, 0"},                        // v8ram8
        {2162, 2294, "movlb high( v ); movf v, 0, 1"},       // v8ram16
        {2163, 2295, "movf INDF2, 0, 0"},                    // v8stk0
        {2164, 2296, "movlw 9; movf PLUSW2, 0, 0"},          // v8stk at 9
        {2165, 2297, "movf INDF0, 0, 0"},                    // rv8fsr0
        {2166, 2298, "tblrd; movf TABLAT, 0, 0"},            // rv8tblptr: TBLPTR stays
    };
    const std::string out = "movlw 4; movff PLUSW2; word2 INDF1; ", back = "; movlw 4; movff INDF1; word2 PLUSW2";
    for (const auto &k : kinds) {
        for (int sub = 0; sub < 2; ++sub) {
            const int rule = sub ? k.sub_rule : k.cop_rule;
            SetUp();
            mark_kids();
            node_.data.expr.cop = B_ADD;
            frame(leaf(1), 4);
            if (rule == 2162 || rule == 2294) place(leaf(2), v, 0);
            else if (rule == 2164 || rule == 2296) frame(leaf(2), 9);
            else place(leaf(2), a, 0);
            EXPECT_EQ(run(rule), std::string(kKids) + out + k.load + (sub ? "; subwf" : "; addwf") + " INDF1, 1, 0" + back)
                << "rule " << rule;
            EXPECT_EQ(self().loc_offset, 4) << "rule " << rule;
        }
    }
    // The operation follows the sub-operator.
    for (const auto &o : kOps) {
        SetUp();
        node_.data.expr.cop = o.cop;
        frame(leaf(1), 4);
        place(leaf(2), a, 0);
        EXPECT_EQ(run(2161), out + "movf a, 0, 0; " + o.op + " INDF1, 1, 0" + back);
    }
}

TEST_F(CallCompareActions, FrameByteWithAConstant) {
    const int kPreset = 99;  // $$.loc_offset before the action
    const struct {
        int rule, cop, c;
        const char *code;
        int loc_offset;  // afterwards; for icnst: icnst_value
    } cases[] = {
        // The general forms keep k in W for every bit.
        {2158, B_AND, 0xFF, "movlw 4", 4},
        {2158, B_AND, 0x00,
         "movlw 4; bcf PLUSW2, 0, 0; bcf PLUSW2, 1, 0; bcf PLUSW2, 2, 0; bcf PLUSW2, 3, 0; bcf PLUSW2, 4, 0; "
         "bcf PLUSW2, 5, 0; bcf PLUSW2, 6, 0; bcf PLUSW2, 7, 0", 4},
        {2158, B_AND, 0xF6, "movlw 4; bcf PLUSW2, 0, 0; bcf PLUSW2, 3, 0", 4},
        {2159, B_OR, 0x81, "movlw 4; bsf PLUSW2, 0, 0; bsf PLUSW2, 7, 0", 4},
        // At the frame base.
        {2219, B_OR, 0x80, "bsf INDF2, 7, 0", 0},
        {2220, B_OR, 0xFF, "setf INDF2, 0", 0},
        {2221, B_OR, 0xFF, "setf INDF2, 0", 255},
        {2222, B_OR, 0, "", 0},
        {2223, B_ADD, 1, "incf INDF2, 1, 0", 0},
        {2224, B_ADD, 0xFF, "decf INDF2, 1, 0", 0},
        {2225, B_ADD, 0, "", 0},
        {2226, B_XOR, 0x01, "btg INDF2, 0, 0", 0},
        {2227, B_XOR, 0xFF, "comf INDF2, 1, 0", 0},
        {2228, B_XOR, 0, "", 0},
        {2229, B_AND, 0x7F, "bcf INDF2, 7, 0", 0},
        {2230, B_AND, 0, "clrf INDF2, 0", 0},
        {2231, B_AND, 0, "clrf INDF2, 0", 0},
        {2232, B_AND, 0xFF, "", 0},
        // At offset k.
        {2233, B_OR, 0x10, "movlw 4; bsf PLUSW2, 4, 0", 4},
        {2234, B_OR, 0xFF, "movlw 4; setf PLUSW2, 0", 4},
        {2235, B_OR, 0xFF, "movlw 4; setf PLUSW2, 0", 255},
        {2236, B_OR, 0, "", 4},
        {2237, B_ADD, 1, "movlw 4; incf PLUSW2, 1, 0", 4},
        {2238, B_ADD, 0xFF, "movlw 4; decf PLUSW2, 1, 0", 4},
        {2239, B_ADD, 0, "", 4},
        {2240, B_XOR, 0x02, "movlw 4; btg PLUSW2, 1, 0", 4},
        {2241, B_XOR, 0xFF, "movlw 4; comf PLUSW2, 1, 0", 4},
        {2242, B_XOR, 0, "", 4},
        {2243, B_AND, 0xFB, "movlw 4; bcf PLUSW2, 2, 0", 4},
        {2244, B_AND, 0, "movlw 4; clrf PLUSW2, 0", 4},
        {2252, B_AND, 0, "movlw 4; clrf PLUSW2, 0", 0},
        {2253, B_AND, 0xFF, "", 4},
        // Subtraction: -= 0xFF adds one, -= 1 takes one; at the base the
        // location is left as it was.
        {2325, 0, 0xFF, "incf INDF2, 1, 0", kPreset},
        {2326, 0, 1, "decf INDF2, 1, 0", kPreset},
        {2327, 0, 0, "", kPreset},
        {2328, 0, 0xFF, "movlw 4; incf PLUSW2, 1, 0", 4},
        {2329, 0, 1, "movlw 4; decf PLUSW2, 1, 0", 4},
        {2330, 0, 0, "", 4},
    };
    for (const auto &c : cases) {
        SetUp();
        self().loc_offset = kPreset;
        self().icnst_value = kPreset;
        leaf(1).ilist = objInst(i18_MOVLW(1), AT);
        node_.data.expr.cop = c.cop;
        const bool at_base = (c.rule >= 2219 && c.rule <= 2232) || (c.rule >= 2325 && c.rule <= 2327);
        frame(leaf(1), at_base ? 0 : 4);
        right_constant(c.c);
        const bool icnst = c.rule == 2221 || c.rule == 2231 || c.rule == 2235 || c.rule == 2252;
        EXPECT_EQ(run(c.rule), std::string("movlw 1") + (*c.code ? "; " : "") + c.code) << "rule " << c.rule;
        EXPECT_EQ(icnst ? self().icnst_value : self().loc_offset, c.loc_offset) << "rule " << c.rule;
    }
}

// A constant that the labeller should not have let through stops the
// compilation.
TEST_F(CallCompareActions, FrameByteConstantOutsideTheRuleStops) {
    frame(leaf(1), 0);
    node_.data.expr.cop = B_AND;
    right_constant(0x80);
    EXPECT_DEATH(run(2219), "Internal compiler error");  // a B_OR rule
    node_.data.expr.cop = B_OR;
    right_constant(0x81);
    EXPECT_DEATH(run(2219), "Internal compiler error");  // two bits
    right_constant(2);
    EXPECT_DEATH(run(2326), "Internal compiler error");  // -= 1 only
}

// ---- whole statements ----

// The rules without an action yet that the trees pass through (frame
// addresses and the values at them, of another area) are stood in for:
// their hooks 0 and 1 do nothing, an I_IDSTK is the variable's frame offset
// and a value at a frame address takes the address's entry.
void SkipPending0(int rule, pcodell_t *node) {
    if (!_action_is_pending(0, rule)) _action_0(rule, node);
}
void SkipPending1(int rule, pcodell_t *node) {
    if (!_action_is_pending(1, rule)) _action_1(rule, node);
}
void StandInPending2(int rule, pcodell_t *node) {
    if (!_action_is_pending(2, rule)) {
        _action_2(rule, node);
    } else if (node->opcode == I_IDSTK) {
        ATTR_SELF = attrib_entry{};
        ATTR_SELF.loc_offset = node->data.expr.var.sym->data.var.offset;
    } else if (isPcodellIndirection(node)) {
        ATTR_SELF = ATTR_LEAF(1);
    } else {
        ADD_FAILURE() << "no stand-in for rule " << rule;
    }
}

class CallCompareStatements : public CallCompareActions {
protected:
    void SetUp() override {
        CallCompareActions::SetUp();
        reduce_dispatch[0] = SkipPending0;
        reduce_dispatch[1] = SkipPending1;
        reduce_dispatch[2] = StandInPending2;
        tmp_enter_main();
        x_.sym.data.var.offset = 2;
        y_.sym.data.var.offset = 0;
        z_.sym.data.var.offset = 3;
    }
    void TearDown() override {
        reduce_dispatch[0] = _action_0;
        reduce_dispatch[1] = _action_1;
        reduce_dispatch[2] = _action_2;
        s_attrib_stack_tos = s_attrib_stack;
        CallCompareActions::TearDown();
    }

    pcodell_t *node(int opcode, pcodell_t *left = nullptr, pcodell_t *right = nullptr, int32_t size = 0) {
        pcodell_t *n = pcodell_create(opcode, left, right, 7, "t.c");
        n->data.size = size;
        return n;
    }
    pcodell_t *id(int opcode, test_symbol &var) {
        pcodell_t *n = node(opcode);
        n->data.expr.var.sym = &var.sym;
        return n;
    }
    pcodell_t *call(int opcode, pcodell_t *target, pcodell_t *args, int arg_bytes) {
        pcodell_t *n = node(opcode, target, args);
        n->data.call.arg_bytes = arg_bytes;
        return n;
    }
    // The statement's code as the compiler makes it: labelled, reduced from
    // its root, the temporaries' markers resolved.
    std::string statement(pcodell_t *tree) {
        _label(tree);
        s_attrib_stack_tos = s_attrib_stack;
        sReduce(tree, brg_nt_stmt);
        ocode *list = s_attrib_stack[0].ilist;
        s_attrib_stack[0].ilist = nullptr;
        pcodellFreeTree(tree);
        return checked_listing(list);
    }

    test_symbol g_{"g"}, fp_{"fp", NEAR_RANGE}, d_{"d"}, x_{"x"}, y_{"y"}, z_{"z"};
};

// g(x, y, &z): the chain's innermost argument (the first parameter) first,
// then the call and the caller's release of the four bytes.
TEST_F(CallCompareStatements, CallWithFrameArguments) {
    pcodell_t *args = node(I_ARG16,
                           node(I_ARG16, node(I_ARG8, node(I_NOP), node(I_IND8RAM16, id(I_IDSTK, x_), nullptr, 1), 1),
                                node(I_IND16RAM16, id(I_IDSTK, y_), nullptr, 2), 2),
                           id(I_IDSTK, z_), 2);
    EXPECT_EQ(statement(call(I_CALL, id(I_IDROM24, g_), args, 5)),
              "movlw 2; movff PLUSW2; word2 POSTINC1; "
              "movff POSTINC2; word2 POSTINC1; movff POSTDEC2; word2 POSTINC1; "
              "movf FSR2L, 0, 0; addlw 3; movwf POSTINC1, 0; movlw 0; addwfc FSR2H, 0, 0; movwf POSTINC1, 0; "
              "call g, 0; word2 g; movwf TABLAT, 0; movlw 5; subwf FSR1L, 1, 0; movf TABLAT, 0, 0");
}

// return g(x); and return fp(); of 24 and 32 bits: the result stays in the
// A registers, where the return leaves it.
TEST_F(CallCompareStatements, ResultsInTheARegistersAreReturnedWhereTheyAre) {
    pcodell_t *args = node(I_ARG8, node(I_NOP), node(I_IND8RAM16, id(I_IDSTK, y_), nullptr, 1), 1);
    pcodell_t *ret = node(I_RET24, call(I_CALL24, id(I_IDROM24, g_), args, 1));
    ret->data.jmp.label = &exit_.sym;
    EXPECT_EQ(statement(ret),
              "movff INDF2; word2 POSTINC1; call g, 0; word2 g; movf POSTDEC1, 1, 0; OC_BRANCH exit");
    pcodell_t *pointer = node(I_IND16RAM8, id(I_IDRAM8, fp_), nullptr, 2);
    ret = node(I_RET32, call(I_CALL32, pointer, node(I_NOP), 0));
    ret->data.jmp.label = &exit_.sym;
    EXPECT_EQ(statement(ret),
              "clrf PCLATU, 0; OC_BRANCH 5; movff fp + 1; word2 PCLATH; movf fp, 0, 0; movwf PCL, 0; "
              "rcall -5; OC_BRANCH exit");
}

// d = f(0, 0).m of a 6-byte aggregate at member offset 4: the area widened
// by 4 bytes before the pushes, the aggregate copied from FSR0 into a
// temporary before the six bytes are released (once FSR1 is back, an
// interrupt pushes onto them), then the member read from the copy.
TEST_F(CallCompareStatements, MemberOfAnAggregateResult) {
    pcodell_t *args = node(I_ARG8, node(I_ARG8, node(I_NOP), node(I_CNST8), 1), node(I_CNST8), 1);
    pcodell_t *result = call(I_CALLX, id(I_IDROM24, g_), args, 2);
    result->data.size = 6;
    pcodell_t *member = node(I_MEMBERRAM16, result);
    member->data.expr.member.offset = 4;
    pcodell_t *store = node(I_MOV8, node(I_IND8RAM16, id(I_IDRAM16, d_), nullptr, 1),
                            node(I_IND8RAM16, member, nullptr, 1), 1);
    const std::string tmp = tmp_get_sym()->name;
    std::string copies;
    for (int i = 0; i < 6; ++i) copies += "movff POSTINC0; word2 " + tmp + (i ? " + " + std::to_string(i) : "") + "; ";
    EXPECT_EQ(statement(store), "movlw 4; addwf FSR1L, 1, 0; clrf POSTINC1, 0; clrf POSTINC1, 0; call g, 0; word2 g; " +
                                    copies + "movwf TABLAT, 0; movlw 6; subwf FSR1L, 1, 0; movf TABLAT, 0, 0; movff " +
                                    tmp + " + 4; word2 d");
}

}  // namespace
