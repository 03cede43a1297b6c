// The non-extended grammar's 24-bit library products, quotients and
// remainders, and its add, logic and subtract with a library result as the
// left operand, run on prepared attribute entries: the order in which the
// leaves' code is joined, which operand is loaded into which library area,
// the routine, the signed remainder's correction, and the bank selections.
// What the sequences compute is run by the bench programs lib24_*.c; these
// cases also reach the rules that the labeller's ties leave to their twins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/mathlib.h"
#include "tests/select/action_fixture.h"

namespace {

// The leaves' code: one marked instruction each, to show where it is joined.
const std::string kLeaf[] = {"", "movlw 17", "movlw 34"};

std::string at(const std::string &name, int offset) {
    return offset == 0 ? name : name + " + " + std::to_string(offset);
}

// A three-byte operand copied into a library area: MOVFF from data memory,
// or from the frame at offset k (PLUSW2 after MOVLW, INDF2 for byte 0 of a
// frame base operand).
std::string load(const std::string &from, int k, const std::string &area) {
    std::string out;
    for (int i = 0; i < 3; ++i) {
        std::string source;
        if (!from.empty()) source = at(from, i);
        else if (k + i == 0) source = "INDF2";
        else out += "movlw " + std::to_string(k + i) + "; ", source = "PLUSW2";
        out += "movff " + source + "; word2 " + at(area, i) + "; ";
    }
    return out;
}

std::string call(const std::string &routine) { return "call " + routine + ", 0; word2 " + routine; }

// The signed remainder's correction: the divisor's top byte kept in TABLAT
// across the call, the remainder negated when its bit 7 is set.
const std::string kSaveSign = "movff BARGB2 + 2; word2 TABLAT; ";
const std::string kNegateRemainder =
    "; OC_BTFBC TABLAT+0, 7, 0 --> 7; movlw 0; negf REMB2, 0; comf REMB2 + 1, 1, 0; addwfc REMB2 + 1, 1, 0; "
    "comf REMB2 + 2, 1, 0; addwfc REMB2 + 2, 1, 0";

class Lib24Actions : public ActionTest {
protected:
    static void SetUpTestSuite() { ActionTest::SetUpTestSuite(); }

    // The library operand has no place of its own; the other one is the
    // variable "fa" or "fb" at offset 0, or the frame offset k.
    void operand(int i, const std::string &var, int k) {
        if (var == "fa") leaf(i).loc_sym = &fa_.sym;
        if (var == "fb") leaf(i).loc_sym = &fb_.sym;
        leaf(i).loc_offset = var.empty() ? k : 0;
    }
    std::string run_with(int rule, int library_kid, const std::string &var, int k) {
        SetUp();
        operand(3 - library_kid, var, k);
        for (int i = 1; i <= 2; ++i) leaf(i).ilist = objInst(i18_MOVLW(i == 1 ? 17 : 34), AT);
        return run(rule);
    }

    test_symbol fa_{"fa"}, fb_{"fb"}, nb_{"nb", NEAR_RANGE}, fr_{"fr"}, nr_{"nr", NEAR_RANGE};
};

// Each operand order and kind: the operand in a library area is joined
// last; for a product the other factor goes to the other area, for a
// division the dividend to A and the divisor to B.
TEST_F(Lib24Actions, ProductsLoadTheFactorIntoTheOtherArea) {
    for (int first : {1294, 1306}) {  // signed and unsigned alike
        struct {
            int library_kid;
            bool frame;
            const char *area;
        } const members[] = {{1, false, "BARGB2"}, {1, true, "BARGB2"}, {2, false, "BARGB2"}, {2, true, "BARGB2"},
                             {1, false, "AARGB2"}, {1, true, "AARGB2"}, {2, false, "AARGB2"}, {2, true, "AARGB2"}};
        for (int j = 0; j < 8; ++j) {
            const auto &m = members[j];
            for (int k : {0, 5}) {
                if (!m.frame && k) continue;
                const int other = 3 - m.library_kid;
                const std::string var = m.frame ? "" : other == 1 ? "fa" : "fb";
                const std::string expect = kLeaf[other] + "; " + kLeaf[m.library_kid] + "; " +
                                           load(var, k, m.area) + call("FXM2424U");
                EXPECT_EQ(run_with(first + j, m.library_kid, var, k), expect) << "rule " << first + j << " k " << k;
            }
        }
    }
}

TEST_F(Lib24Actions, QuotientsAndRemaindersLoadTheOperandNotInItsArea) {
    struct {
        int first;
        const char *routine;
        bool signed_remainder;
    } const groups[] = {
        {1318, "FXD2424S", false}, {1324, "FXD2424U", false}, {1330, "FXD2424S", true}, {1336, "FXD2424U", false}};
    for (const auto &g : groups) {
        for (int j = 0; j < 4; ++j) {
            const bool dividend_in_a = j < 2, frame = j % 2 == 1;
            for (int k : {0, 5}) {
                if (!frame && k) continue;
                const int library_kid = dividend_in_a ? 1 : 2, other = 3 - library_kid;
                const std::string var = frame ? "" : other == 1 ? "fa" : "fb";
                std::string expect = kLeaf[other] + "; " + kLeaf[library_kid] + "; " +
                                     load(var, k, dividend_in_a ? "BARGB2" : "AARGB2");
                if (g.signed_remainder) expect += kSaveSign;
                expect += call(g.routine);
                if (g.signed_remainder) expect += kNegateRemainder;
                EXPECT_EQ(run_with(g.first + j, library_kid, var, k), expect) << "rule " << g.first + j << " k " << k;
            }
        }
    }
}

// d = s op v with s a library result: the variable's code first, the
// result's last; the variable always gets a bank selection per byte, the
// destination only when it is banked.
TEST_F(Lib24Actions, LibraryResultCombinedWithAVariable) {
    struct {
        int rule;
        bool subtract, near_variable, banked_destination;
    } const members[] = {{1234, false, true, false}, {1235, false, false, false}, {1238, false, true, true},
                         {1239, false, false, true},  {1270, true, true, false},   {1271, true, false, false},
                         {1274, true, true, true},    {1275, true, false, true}};
    const char *const low[] = {"addwf", "andwf", "iorwf", "xorwf"};
    const char *const high[] = {"addwfc", "andwf", "iorwf", "xorwf"};
    for (const auto &m : members) {
        for (int cop : {B_ADD, B_AND, B_OR, B_XOR}) {
            if (m.subtract && cop != B_ADD) continue;
            SetUp();
            node_.data.expr.cop = cop;
            leaf(1).loc_sym = AARGB5sym;
            leaf(2).loc_sym = m.near_variable ? &nb_.sym : &fb_.sym;
            leaf(2).loc_offset = 4;
            self().loc_sym = m.banked_destination ? &fr_.sym : &nr_.sym;
            self().loc_offset = 1;
            for (int i = 1; i <= 2; ++i) leaf(i).ilist = objInst(i18_MOVLW(i == 1 ? 17 : 34), AT);
            const std::string v = m.near_variable ? "nb" : "fb", d = m.banked_destination ? "fr" : "nr";
            const std::string va = m.near_variable ? "0" : "1", da = m.banked_destination ? "1" : "0";
            std::string expect = kLeaf[2] + "; " + kLeaf[1];
            for (int i = 0; i < 3; ++i) {
                const std::string vi = at(v, 4 + i), si = at("AARGB5", i), di = at(d, 1 + i);
                if (m.subtract)
                    expect += "; movlb high( " + vi + " ); movf " + vi + ", 0, " + va + "; " + (i ? "subwfb " : "subwf ") +
                              si + ", 0, 0";
                else
                    expect += "; movf " + si + ", 0, 0; movlb high( " + vi + " ); " + (i ? high[cop] : low[cop]) + " " +
                              vi + ", 0, " + va;
                if (m.banked_destination) expect += "; movlb high( " + di + " )";
                expect += "; movwf " + di + ", " + da;
            }
            EXPECT_EQ(run(m.rule), expect) << "rule " << m.rule << " cop " << cop;
        }
    }
}

// A sub-operator that is none of the four ends the compilation.
TEST_F(Lib24Actions, LibraryResultCombinedByAnotherSubOperatorStops) {
    for (int rule : {1234, 1239}) {
        EXPECT_DEATH(
            {
                SetUp();
                node_.data.expr.cop = B_XOR + 4;
                leaf(1).loc_sym = REMB2sym;
                leaf(2).loc_sym = &fb_.sym;
                self().loc_sym = &fr_.sym;
                run(rule);
            },
            "Internal compiler error")
            << "rule " << rule;
    }
}

}  // namespace
