// The non-extended grammar's 32-bit multiply, divide and modulo actions and
// its program-memory operand combined with a constant, run on prepared
// attribute entries: the order of the leaves' code, the loads into the math
// library's areas, the call and the remainder's sign correction. The rules
// whose B-area operand the labeller never prefers (an equal-cost rule with
// the operand in the A area comes first) are checked here only.
#include <gtest/gtest.h>

#include <string>

#include "codegen/gconstkind.h"
#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "tests/select/action_fixture.h"

namespace {

// The leaves' code: one marked instruction each.
const std::string kLeaf1 = "movlw 17", kLeaf2 = "movlw 34";

std::string byte(const std::string &sym, int i) { return i == 0 ? sym : sym + " + " + std::to_string(i); }

// Four MOVFF of the bytes of a variable, or of frame bytes k .. k + 3.
std::string from_var(const std::string &var, const std::string &area) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += "; movff " + byte(var, i) + "; word2 " + byte(area, i);
    return out;
}
std::string from_frame(int k, const std::string &area) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += (k + i == 0 ? "; movff INDF2" : "; movlw " + std::to_string(k + i) + "; movff PLUSW2") +
               std::string("; word2 ") + byte(area, i);
    return out;
}
std::string call(const std::string &routine) { return "; call " + routine + ", 0; word2 " + routine; }

// The remainder negated unless bit 7 of the divisor's top byte, kept in
// TABLAT over the call, is clear.
const std::string kTestedNegation =
    "; OC_BTFBC TABLAT+0, 7, 0 --> 9; movlw 0; negf REMB3, 0; comf REMB3 + 1, 1, 0; addwfc REMB3 + 1, 1, 0; "
    "comf REMB3 + 2, 1, 0; addwfc REMB3 + 2, 1, 0; comf REMB3 + 3, 1, 0; addwfc REMB3 + 3, 1, 0";

class LongActions : public ActionTest {
protected:
    void leaves(int frame1, int frame2) {
        leaf(1).ilist = objInst(i18_MOVLW(17), AT);
        leaf(2).ilist = objInst(i18_MOVLW(34), AT);
        if (frame1 >= 0) leaf(1).loc_offset = frame1; else leaf(1).loc_sym = &fa_.sym;
        if (frame2 >= 0) leaf(2).loc_offset = frame2; else leaf(2).loc_sym = &fb_.sym;
    }
    test_symbol fa_{"fa"}, fb_{"fb"}, nr_{"nr", NEAR_RANGE};
};

// Kid 1 in the B area, kid 2 a variable or frame operand, or the other way
// round: the leaf in the B area runs last, the other operand goes to the A
// area, and only a signed remainder saves the divisor's top byte.
TEST_F(LongActions, OperandsBesideTheBArea) {
    const struct {
        int rule;
        int frame1, frame2;  // -1: the variable fa (kid 1) or fb (kid 2)
        std::string expect;
    } cases[] = {
        {1450, -1, -1, kLeaf2 + "; " + kLeaf1 + from_var("fb", "AARGB3") + call("FXM3232")},
        {1451, -1, 6, kLeaf2 + "; " + kLeaf1 + from_frame(6, "AARGB3") + call("FXM3232")},
        {1452, -1, -1, kLeaf1 + "; " + kLeaf2 + from_var("fa", "AARGB3") + call("FXM3232")},
        {1453, 0, -1, kLeaf1 + "; " + kLeaf2 + from_frame(0, "AARGB3") + call("FXM3232")},
        {1464, -1, -1, kLeaf2 + "; " + kLeaf1 + from_var("fb", "AARGB3") + call("FXM3232")},
        {1465, -1, 3, kLeaf2 + "; " + kLeaf1 + from_frame(3, "AARGB3") + call("FXM3232")},
        {1466, -1, -1, kLeaf1 + "; " + kLeaf2 + from_var("fa", "AARGB3") + call("FXM3232")},
        {1467, 2, -1, kLeaf1 + "; " + kLeaf2 + from_frame(2, "AARGB3") + call("FXM3232")},
        {1476, -1, -1, kLeaf1 + "; " + kLeaf2 + from_var("fa", "AARGB3") + call("FXD3232S")},
        {1483, -1, -1, kLeaf1 + "; " + kLeaf2 + from_var("fa", "AARGB3") + call("FXD3232U")},
        {1492, -1, -1,
         kLeaf1 + "; " + kLeaf2 + from_var("fa", "AARGB3") + "; movff BARGB3 + 3; word2 TABLAT" + call("FXD3232S") +
             kTestedNegation},
        {1493, 5, -1,
         kLeaf1 + "; " + kLeaf2 + from_frame(5, "AARGB3") + "; movff BARGB3 + 3; word2 TABLAT" + call("FXD3232S") +
             kTestedNegation},
        {1499, -1, -1, kLeaf1 + "; " + kLeaf2 + from_var("fa", "AARGB3") + call("FXD3232U")},
        // With the A area: the signed remainder's test, the unsigned one's none.
        {1490, -1, -1,
         kLeaf2 + "; " + kLeaf1 + from_var("fb", "BARGB3") + "; movff BARGB3 + 3; word2 TABLAT" + call("FXD3232S") +
             kTestedNegation},
        {1497, -1, -1, kLeaf2 + "; " + kLeaf1 + from_var("fb", "BARGB3") + call("FXD3232U")},
    };
    for (const auto &c : cases) {
        SetUp();
        leaves(c.frame1, c.frame2);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
}

// A constant divisor: stored byte by byte into the B area, and for a signed
// remainder the negation follows the call without a test when the constant
// is negative.
TEST_F(LongActions, SignedRemainderByAConstantOperand) {
    const std::string stored_minus_10 =
        "; movlw 246; movwf BARGB3, 0; setf BARGB3 + 1, 0; setf BARGB3 + 2, 0; setf BARGB3 + 3, 0";
    const std::string stored_10 =
        "; movlw 10; movwf BARGB3, 0; clrf BARGB3 + 1, 0; clrf BARGB3 + 2, 0; clrf BARGB3 + 3, 0";
    const std::string negation =
        "; negf REMB3, 0; comf REMB3 + 1, 1, 0; comf REMB3 + 2, 1, 0; comf REMB3 + 3, 1, 0; movlw 0; "
        "addwfc REMB3 + 1, 1, 0; addwfc REMB3 + 2, 1, 0; addwfc REMB3 + 3, 1, 0";
    for (int divisor : {-10, 10}) {
        SetUp();
        leaf(1).ilist = objInst(i18_MOVLW(17), AT);
        leaf(2).icnst_value = divisor;
        std::string expect = kLeaf1 + (divisor < 0 ? stored_minus_10 : stored_10) + call("FXD3232S");
        if (divisor < 0) expect += negation;
        EXPECT_EQ(run(1496), expect) << divisor;
    }
}

// The constant dividend goes into the A area after the divisor's code has
// left the divisor in the B area.
TEST_F(LongActions, ConstantDividendOfAnUnsignedRemainder) {
    leaf(2).ilist = objInst(i18_MOVLW(34), AT);
    leaf(1).gcnst.type = INT_CONST;
    leaf(1).gcnst.value.ival = 0x01000000;
    EXPECT_EQ(run(1504), kLeaf2 + "; clrf AARGB3, 0; clrf AARGB3 + 1, 0; clrf AARGB3 + 2, 0; movlw 1; "
                                  "movwf AARGB3 + 3, 0" + call("FXD3232U"));
}

// Every constant byte is loaded, also 0x00, 0xFF and a repeated one; the
// first byte's operation has no carry in, TBLPTR stays on byte 3.
TEST_F(LongActions, ProgramMemoryValueWithAConstant) {
    const struct {
        int cop;
        uint32_t constant;
        const char *low, *high;
    } cases[] = {
        {B_ADD, 0x00010203, "addwf", "addwfc"},
        {B_AND, 0xFF00FFFF, "andwf", "andwf"},
        {B_OR, 0x00000000, "iorwf", "iorwf"},
        {B_XOR, 0x0F0F0F0F, "xorwf", "xorwf"},
    };
    for (const auto &c : cases) {
        SetUp();
        node_.data.expr.cop = c.cop;
        leaf(1).ilist = objInst(i18_MOVLW(17), AT);
        leaf(2).icnst_value = static_cast<int32_t>(c.constant);
        self().loc_sym = &nr_.sym;
        std::string expect = kLeaf1;
        for (int i = 0; i < 4; ++i) {
            expect += i < 3 ? "; tblrdpostinc" : "; tblrd";
            expect += "; movlw " + std::to_string((c.constant >> (8 * i)) & 0xFF);
            expect += std::string("; ") + (i == 0 ? c.low : c.high) + " TABLAT, 0, 0";
            expect += "; movwf " + byte("nr", i) + ", 0";
        }
        EXPECT_EQ(run(1411), expect) << "cop " << c.cop;
    }
}

}  // namespace
