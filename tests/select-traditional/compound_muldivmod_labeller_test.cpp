// Labelling of the compound multiply-, divide- and remainder-assignments
// (x *= y, x /= y, x %= y) by the korvash-traditional labellers: which rule
// each kind of object and multiplier or divisor selects, the costs of the
// power-of-two and special-constant shortcuts, what a failed condition
// costs, ties between rules of equal cost, the rule pairs that differ only in
// their left-hand side, the operand kinds that have no rule at all, and a few
// rule texts.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// Where the object assigned to lives. The one leaf under it costs 1.
enum Obj { kAccess, kBanked, kStk0, kStk, kFsr0, kTblptr, kBitFsr0, kBitTblptr };

// Builds the left kid of the tested node. The kinds fall into two shapes: RAM and frame objects
// are an indirection operator over an address leaf, while FSR0, TBLPTR and bit-field objects are a
// bare leaf. Both shapes carry the same total of 1, because the operator above a RAM address is
// built but not labelled, so a case can always write its cost as 1 plus the rest.
pcodell_t *object(TreeBuilder &t, Obj obj, int width) {
    // All four tables run in the order 8, 16, 24, 32 bits, so one index serves them all. A new
    // width has to be added to each table at the same position.
    static const int ind8[] = {I_IND8RAM8, I_IND16RAM8, I_IND24RAM8, I_IND32RAM8};
    static const int ind16[] = {I_IND8RAM16, I_IND16RAM16, I_IND24RAM16, I_IND32RAM16};
    static const int fsr0[] = {brg_nt_rv8fsr0, brg_nt_rv16fsr0, brg_nt_rv24fsr0, brg_nt_rv32fsr0};
    static const int tblptr[] = {brg_nt_rv8tblptr, brg_nt_rv16tblptr, brg_nt_rv24tblptr, brg_nt_rv32tblptr};
    // Turns a width into a table index: 8 gives 0, 24 gives 2, 32 gives 3. The width has to be one
    // of the four multiples of 8 that the tables hold, since nothing here checks it.
    const int w = width / 8 - 1;
    switch (obj) {
    case kAccess: return fresh(t.op(ind8[w], leaf(t, brg_nt_pram8, 1)));
    // Banked objects and both frame kinds share the same I_INDnRAM16 operator. Only the
    // nonterminal of the leaf below it tells them apart, so that leaf alone decides whether a
    // v8ram16, a v8stk0 or a v8stk rule can match.
    case kBanked: return fresh(t.op(ind16[w], leaf(t, brg_nt_pram16, 1)));
    case kStk0: return fresh(t.op(ind16[w], leaf(t, brg_nt_pstk0, 1)));
    case kStk: return fresh(t.op(ind16[w], leaf(t, brg_nt_pstk, 1)));
    // No indirection operator here: the rules for pointed objects name the nonterminal itself as
    // left kid, as in rule 2461, I_DIV8AS(rv8tblptr,I_CNST8). Wrapping the leaf in an operator
    // would hide it from them.
    case kFsr0: return leaf(t, fsr0[w], 1);
    case kTblptr: return leaf(t, tblptr[w], 1);
    // The bit-field kinds ignore the width, so a case's width field has no effect for them; the
    // cases below write 8.
    case kBitFsr0: return leaf(t, brg_nt_rvbitffsr0, 1);
    case kBitTblptr: return leaf(t, brg_nt_rvbitftblptr, 1);
    }
    // Not reached for any of the eight enumerators, as each has its own return above.
    return nullptr;
}

// One labelled node: operator, object (kind and width), right kid and up
// to three outcomes. The right kid is a prepared leaf with up to two costs
// that, when cnst_op is not 0, stands as a constant of that opcode and value.
struct Case {
    const char *what;
    int opcode;
    Obj obj;
    int width;
    // Zero selects a plain leaf as right kid, and the value field is then unused. Otherwise this
    // is the I_CNSTn opcode, which rules that name the constant operator itself need to see.
    int cnst_op;
    int32_t value;
    // Costs placed on the right kid before the node is labelled. For a constant, an empty list
    // means that rules asking for icnst cannot use it, while {{brg_nt_icnst, 0}} opens both the
    // icnst rules and those that name the I_CNSTn operator.
    NtCost right[2];
    // Outcomes left out of a row are zero-initialised, and sRun still passes all three to expect.
    Want want[3];
};

// Runs a table of cases. Taking the array by reference lets the compiler deduce N, so a table can
// grow without a count to keep in step.
template <size_t N>
void sRun(const Case (&cases)[N]) {
    for (const Case &c : cases) {
        // A new builder for each case keeps the costs recorded for one tree out of the next one.
        TreeBuilder t;
        pcodell_t *x = object(t, c.obj, c.width);
        // Both kids must exist with their costs in place before the parent is labelled, because
        // the labeller adds up what it finds on them.
        pcodell_t *y = c.cnst_op != 0 ? cnst(t, c.cnst_op, c.value, c.right) : leaf(t, c.right);
        pcodell_t *n = fresh(t.op(c.opcode, x, y));
        // Labels the parent only. The kids keep exactly the costs given above, which is what makes
        // the expected sums predictable.
        label_one(n);
        // All outcomes are read from one labelling, so a row can show that the same node yields,
        // say, both the updated object and the product register.
        for (const Want &w : c.want) expect(n, w, c.what);
    }
}

// ------------------------------------------------------------- x *= y

TEST(TraditionalCompoundMul, ByteObjectTimesAConstant) {
    // Unlabelled constants: only the rules that name I_CNST8 can use them.
    // Shift costs for n = 0..7: 0, 2, 4, 4, 3, 4, 4, 3.
    const Case cases[] = {
        {"x * 1 is the power rule with n = 0", I_MUL8AS, kAccess, 8, I_CNST8, 1, {}, {{brg_nt_v8ram8, 2374, 1 + 0}}},
        {"frame byte * 1 adds the frame's 6", I_MUL8AS, kStk, 8, I_CNST8, 1, {}, {{brg_nt_v8stk, 2377, 1 + 6}}},
        {"signed * 0x80: 2374 at 3 beats 2380 at 4", I_MUL8AS, kAccess, 8, I_CNST8, 0x80, {}, {{brg_nt_v8ram8, 2374, 1 + 3}}},
        {"signed * -1 is a negation", I_MUL8AS, kAccess, 8, I_CNST8, 0xFF, {}, {{brg_nt_v8ram8, 2380, 1 + 0 + 1}}},
        {"signed * -2", I_MUL8AS, kAccess, 8, I_CNST8, 0xFE, {}, {{brg_nt_v8ram8, 2380, 1 + 2 + 1}}},
        {"signed * -64", I_MUL8AS, kAccess, 8, I_CNST8, 0xC0, {}, {{brg_nt_v8ram8, 2380, 1 + 4 + 1}}},
        {"* 3 fails both; the tie keeps the earlier rule", I_MUL8AS, kAccess, 8, I_CNST8, 3, {}, {{brg_nt_v8ram8, 2374, 1 + kPenalty}}},
        {"only the low byte of the constant counts", I_MUL8AS, kAccess, 8, I_CNST8, 0x1204, {}, {{brg_nt_v8ram8, 2374, 1 + 4}}},
        {"banked byte * 4", I_MUL8AS, kBanked, 8, I_CNST8, 4, {}, {{brg_nt_v8ram16, 2375, 1 + 4 + 1}}},
        {"offset-0 frame byte * -4", I_MUL8AS, kStk0, 8, I_CNST8, 0xFC, {}, {{brg_nt_v8stk0, 2382, 1 + 4 + 1}}},
        {"frame byte * 0x80", I_MUL8AS, kStk, 8, I_CNST8, 0x80, {}, {{brg_nt_v8stk, 2377, 1 + 3 + 6}}},
        {"FSR0 byte * -8", I_MUL8AS, kFsr0, 8, I_CNST8, 0xF8, {}, {{brg_nt_rv8fsr0, 2384, 1 + 4 + 1}}},
        {"program-memory byte * 32", I_MUL8AS, kTblptr, 8, I_CNST8, 0x20, {}, {{brg_nt_tablat, 2379, 1 + 4 + 2}}},
        {"unsigned * 0x80 is a power", I_MUL8AU, kAccess, 8, I_CNST8, 0x80, {}, {{brg_nt_v8ram8, 2422, 1 + 3}}},
        {"unsigned program-memory byte * 0x80", I_MUL8AU, kTblptr, 8, I_CNST8, 0x80, {}, {{brg_nt_tablat, 2427, 1 + 3 + 2}}},
        {"unsigned * 0xC0: the last negated power", I_MUL8AU, kAccess, 8, I_CNST8, 0xC0, {}, {{brg_nt_v8ram8, 2428, 1 + 4 + 1}}},
        {"unsigned frame byte * 0xFF", I_MUL8AU, kStk, 8, I_CNST8, 0xFF, {}, {{brg_nt_v8stk, 2431, 1 + 0 + 7}}},
    };
    // Two numbers show how the rows work. Signed 0x80 is 2 to the 7th, shift cost 3, total 1 + 3 =
    // 4; read as -128 it would be the negated power at 3 + 1, total 5, so rule 2374 wins. Unsigned
    // 0xC0 is no power, but it is the negated 64 with n = 6, so rule 2428 costs 4 + 1 and the
    // total is 6.
    sRun(cases);
}

// A product usually has two rules with the same right side and cost, one leaving the result in the
// object and one in the product register. The rows check both halves, so changing the cost of one
// rule alone shows up here.
TEST(TraditionalCompoundMul, ProductsByObjectKind) {
    // Costs are written as object leaf + right kid + the rule's own cost. In the first row v8ram8
    // gets 1 + 2 + 3 = 6, which puts prodl at 8 by the chain rules, and then rule 2358 brings
    // prodl down to 6. In the row with two argument registers the total of 12 uses aarg16 at 1,
    // not barg16 at 5.
    const Case cases[] = {
        // v8ram8 reaches prodl at +2 through v8ram16; 2358 then records it
        // at the same cost as 2338.
        {"access byte * W: object and PRODL alike",
         I_MUL8AS, kAccess, 8, 0, 0, {{brg_nt_wreg, 2}},
         {{brg_nt_v8ram8, 2338, 1 + 2 + 3}, {brg_nt_prodl, 2358, 1 + 2 + 3}}},
        {"frame byte * s8ram8 ties with * v8ram8",
         I_MUL8AS, kStk, 8, 0, 0, {{brg_nt_s8ram8, 1}, {brg_nt_v8ram8, 1}},
         {{brg_nt_v8stk, 2341, 1 + 1 + 8}, {brg_nt_prodl, 2361, 1 + 1 + 8}}},
        {"unsigned program-memory byte * frame byte",
         I_MUL8AU, kTblptr, 8, 0, 0, {{brg_nt_v8stk, 2}},
         {{brg_nt_tablat, 2405, 1 + 2 + 7}, {brg_nt_prodl, 2421, 1 + 2 + 7}}},
        {"FSR0 bit-field * banked byte", I_MUL8AS, kBitFsr0, 8, 0, 0, {{brg_nt_v8ram16, 2}},
         {{brg_nt_wreg, 2351, 1 + 2 + 13}}},
        {"access word * the cheaper of B and A",
         I_MUL16AS, kAccess, 16, 0, 0, {{brg_nt_barg16, 5}, {brg_nt_aarg16, 1}},
         {{brg_nt_v16ram8, 2629, 1 + 1 + 10}, {brg_nt_aarg32, 2630, 1 + 1 + 10}}},
        {"unsigned FSR0 24-bit value * frame value",
         I_MUL24AU, kFsr0, 24, 0, 0, {{brg_nt_v24stk, 2}},
         {{brg_nt_rv24fsr0, 2804, 1 + 2 + 14}, {brg_nt_aarg48, 2805, 1 + 2 + 14}}},
        {"program-memory long * banked long",
         I_MUL32AS, kTblptr, 32, 0, 0, {{brg_nt_v32ram16, 2}},
         {{brg_nt_rv32tblptr, 2965, 1 + 2 + 18}, {brg_nt_aarg64, 2966, 1 + 2 + 18}}},
        {"FSR0 word * frame value has no rule",
         I_MUL16AS, kFsr0, 16, 0, 0, {{brg_nt_v16stk, 2}},
         {{brg_nt_rv16fsr0, 0, kNone}, {brg_nt_aarg32, 0, kNone}}},
    };
    // The last row expects rule 0 and kNone, meaning that no rule matched the shape at all. That
    // differs from a failed condition, where a rule is still recorded, but at kPenalty.
    sRun(cases);
}

TEST(TraditionalCompoundMul, WideObjectsTimesConstants) {
    // The constant carries icnst at 0, so the multiplier rules cost 9.
    const Case cases[] = {
        {"signed banked word * 2", I_MUL16AS, kBanked, 16, I_CNST16, 2, {{brg_nt_icnst, 0}}, {{brg_nt_v16ram16, 2636, 1 + 4}}},
        {"signed banked word * 4", I_MUL16AS, kBanked, 16, I_CNST16, 4, {{brg_nt_icnst, 0}}, {{brg_nt_v16ram16, 2637, 1 + 7}}},
        {"* 0x10004: the 16-bit view is 4", I_MUL16AS, kBanked, 16, I_CNST16, 0x10004, {{brg_nt_icnst, 0}}, {{brg_nt_v16ram16, 2637, 1 + 7}}},
        {"* 3 through the library", I_MUL16AS, kBanked, 16, I_CNST16, 3, {{brg_nt_icnst, 0}}, {{brg_nt_v16ram16, 2638, 1 + 0 + 9}}},
        {"unsigned word * 2 has no shortcut", I_MUL16AU, kBanked, 16, I_CNST16, 2, {{brg_nt_icnst, 0}}, {{brg_nt_v16ram16, 2654, 1 + 0 + 9}}},
        {"signed long * -1 ties with 2959 and keeps 2958", I_MUL32AS, kBanked, 32, I_CNST32, -1, {{brg_nt_icnst, 0}}, {{brg_nt_v32ram16, 2958, 1 + 9}}},
        {"signed long * 0xFFFF", I_MUL32AS, kBanked, 32, I_CNST32, 0xFFFF, {{brg_nt_icnst, 0}}, {{brg_nt_v32ram16, 2959, 1 + 0 + 9}}},
        {"unsigned long * 0x100", I_MUL32AU, kBanked, 32, I_CNST32, 0x100, {{brg_nt_icnst, 0}}, {{brg_nt_v32ram16, 2979, 1 + 8}}},
        {"unsigned long * 0x10100", I_MUL32AU, kBanked, 32, I_CNST32, 0x10100, {{brg_nt_icnst, 0}}, {{brg_nt_v32ram16, 2980, 1 + 0 + 9}}},
    };
    // The 16-bit rules look at the low 16 bits only, so 0x10004 counts as 4. The 32-bit rules
    // compare the whole value: 0x10100 is not 0x100 and falls to the general rule 2980 at 1 + 0 +
    // 9 = 10. For the long times -1, rules 2958 and 2959 both come to 10 and the lower number
    // stays.
    sRun(cases);
}

// ------------------------------------------------------------- x /= y

TEST(TraditionalCompoundDiv, ByteObjectByAConstant) {
    // Signed division has rules for 1 and -1 only, unsigned division for every power of two. A
    // divisor that fits neither is not refused: signed / 2 still records rule 2456, at 1 + 10000.
    const Case cases[] = {
        {"signed x / 1 keeps x", I_DIV8AS, kAccess, 8, I_CNST8, 1, {}, {{brg_nt_v8ram8, 2456, 1 + 0}}},
        {"signed program-memory byte / 1 stays rv8tblptr", I_DIV8AS, kTblptr, 8, I_CNST8, 1, {}, {{brg_nt_rv8tblptr, 2461, 1 + 0}}},
        {"signed program-memory byte / -1 is tablat", I_DIV8AS, kTblptr, 8, I_CNST8, 0xFF, {},
         {{brg_nt_rv8tblptr, 2461, 1 + kPenalty}, {brg_nt_tablat, 2467, 1 + 3}}},
        {"signed banked byte / -1", I_DIV8AS, kBanked, 8, I_CNST8, 0xFF, {}, {{brg_nt_v8ram16, 2463, 1 + 2}}},
        {"signed frame byte / -1", I_DIV8AS, kStk, 8, I_CNST8, 0xFF, {}, {{brg_nt_v8stk, 2465, 1 + 2}}},
        {"signed / 2 has no shift rule", I_DIV8AS, kAccess, 8, I_CNST8, 2, {}, {{brg_nt_v8ram8, 2456, 1 + kPenalty}}},
        {"unsigned x / 1 is a shift by 0", I_DIV8AU, kAccess, 8, I_CNST8, 1, {}, {{brg_nt_v8ram8, 2490, 1 + 0}}},
        {"unsigned frame byte / 1", I_DIV8AU, kStk, 8, I_CNST8, 1, {}, {{brg_nt_v8stk, 2493, 1 + 0 + 6}}},
        {"unsigned / 0x80", I_DIV8AU, kAccess, 8, I_CNST8, 0x80, {}, {{brg_nt_v8ram8, 2490, 1 + 3}}},
        {"unsigned frame byte / 0x80", I_DIV8AU, kStk, 8, I_CNST8, 0x80, {}, {{brg_nt_v8stk, 2493, 1 + 3 + 6}}},
        {"unsigned program-memory byte / 4", I_DIV8AU, kTblptr, 8, I_CNST8, 4, {}, {{brg_nt_tablat, 2495, 1 + 4 + 2}}},
        {"unsigned banked byte / 3", I_DIV8AU, kBanked, 8, I_CNST8, 3, {}, {{brg_nt_v8ram16, 2491, 1 + kPenalty}}},
    };
    // In the signed program-memory row with 0xFF one node is checked twice: rule 2461 fails its
    // test for 1 and leaves rv8tblptr at 10001, while rule 2467 accepts -1 and gives tablat at 4.
    // Dividing by 1 can leave the value where it is, hence the cost of 0 and the unchanged
    // rv8tblptr.
    sRun(cases);
}

// The divisor's register matters: a word divided by a barg16 leaf has a rule, the same word
// divided by an aarg16 leaf has none.
TEST(TraditionalCompoundDiv, QuotientsByObjectKind) {
    // For the signed access word, v16ram8 is recorded at 1 + 2 + 10 = 13, and the chain rules then
    // give aarg16 at 17. Rule 2662 comes later and replaces that with 13, so the expected rule
    // number also proves that a cheaper later rule overrides a chain result.
    const Case cases[] = {
        // v8ram8 reaches aarg8 at +2 through v8ram16 before 2480 is tried.
        {"unsigned access byte / B", I_DIV8AU, kAccess, 8, 0, 0, {{brg_nt_barg8, 2}},
         {{brg_nt_v8ram8, 2468, 1 + 2 + 6}, {brg_nt_aarg8, 2480, 1 + 2 + 6}}},
        {"signed frame byte / B", I_DIV8AS, kStk, 8, 0, 0, {{brg_nt_barg8, 2}},
         {{brg_nt_v8stk, 2437, 1 + 2 + 8}, {brg_nt_aarg8, 2447, 1 + 2 + 8}}},
        {"program-memory bit-field / banked byte", I_DIV8AS, kBitTblptr, 8, 0, 0, {{brg_nt_v8ram16, 2}},
         {{brg_nt_wreg, 2452, 1 + 2 + 18}}},
        {"unsigned FSR0 byte / frame byte", I_DIV8AU, kFsr0, 8, 0, 0, {{brg_nt_v8stk, 2}},
         {{brg_nt_rv8fsr0, 2474, 1 + 2 + 9}, {brg_nt_aarg8, 2486, 1 + 2 + 9}}},
        {"FSR0 byte / access byte has no rule", I_DIV8AS, kFsr0, 8, 0, 0, {{brg_nt_v8ram8, 2}},
         {{brg_nt_rv8fsr0, 0, kNone}, {brg_nt_aarg8, 0, kNone}}},
        // aarg16 is first reached at +4 through v16ram8 and v16ram16.
        {"signed access word / B", I_DIV16AS, kAccess, 16, 0, 0, {{brg_nt_barg16, 2}},
         {{brg_nt_v16ram8, 2661, 1 + 2 + 10}, {brg_nt_aarg16, 2662, 1 + 2 + 10}}},
        {"access word / A has no rule", I_DIV16AS, kAccess, 16, 0, 0, {{brg_nt_aarg16, 2}},
         {{brg_nt_v16ram8, 0, kNone}}},
        {"program-memory 24-bit value / frame value", I_DIV24AS, kTblptr, 24, 0, 0, {{brg_nt_v24stk, 2}},
         {{brg_nt_rv24tblptr, 2825, 1 + 2 + 18}, {brg_nt_aarg24, 2826, 1 + 2 + 18}}},
        {"unsigned FSR0 long / constant", I_DIV32AU, kFsr0, 32, 0, 0, {{brg_nt_icnst, 2}},
         {{brg_nt_rv32fsr0, 3019, 1 + 2 + 13}}},
    };
    sRun(cases);
}

TEST(TraditionalCompoundDiv, WideObjectsByConstants) {
    // The shortcut for 0x100 has to undercut a general rule tried before it. For the access long,
    // rule 3009 records 1 + 0 + 9 = 10 first and rule 3014 then replaces it at 1 + 7 = 8. With
    // 0x10100 the test in 3014 fails and 3009 stays.
    const Case cases[] = {
        {"unsigned banked word / 0x100", I_DIV16AU, kBanked, 16, I_CNST16, 0x100, {{brg_nt_icnst, 0}}, {{brg_nt_v16ram16, 2678, 1 + 4}}},
        {"unsigned banked word / 0x101", I_DIV16AU, kBanked, 16, I_CNST16, 0x101, {{brg_nt_icnst, 0}}, {{brg_nt_v16ram16, 2679, 1 + 0 + 9}}},
        {"signed banked word / 0x100 has no shortcut", I_DIV16AS, kBanked, 16, I_CNST16, 0x100, {{brg_nt_icnst, 0}}, {{brg_nt_v16ram16, 2666, 1 + 0 + 9}}},
        {"unsigned banked long / 0x100 after 3012", I_DIV32AU, kBanked, 32, I_CNST32, 0x100, {{brg_nt_icnst, 0}}, {{brg_nt_v32ram16, 3013, 1 + 8}}},
        {"unsigned access long / 0x100 after 3009", I_DIV32AU, kAccess, 32, I_CNST32, 0x100, {{brg_nt_icnst, 0}}, {{brg_nt_v32ram8, 3014, 1 + 7}}},
        {"/ 0x10100 compares all 32 bits", I_DIV32AU, kAccess, 32, I_CNST32, 0x10100, {{brg_nt_icnst, 0}}, {{brg_nt_v32ram8, 3009, 1 + 0 + 9}}},
    };
    sRun(cases);
}

// ------------------------------------------------------------- x %= y

TEST(TraditionalCompoundMod, ByteObjectByAConstant) {
    // A single node can satisfy several rules with different results. For the signed banked byte %
    // 1 the remainder is known to be 0, so icnst costs 3, while the object itself is still derived
    // by rule 2526 at 9.
    const Case cases[] = {
        {"signed % 0x7F: the non-negative rules", I_MOD8AS, kAccess, 8, I_CNST8, 0x7F, {},
         {{brg_nt_v8ram8, 2524, 1 + 8}, {brg_nt_rem8, 2536, 1 + 8}, {brg_nt_icnst, 2548, 1 + kPenalty}}},
        {"signed % 0x80: the negative rules", I_MOD8AS, kAccess, 8, I_CNST8, 0x80, {},
         {{brg_nt_v8ram8, 2525, 1 + 9}, {brg_nt_rem8, 2537, 1 + 9}}},
        {"signed % 0 counts as below 0x80", I_MOD8AS, kAccess, 8, I_CNST8, 0, {}, {{brg_nt_v8ram8, 2524, 1 + 8}}},
        {"signed banked byte % 1 is 0", I_MOD8AS, kBanked, 8, I_CNST8, 1, {},
         {{brg_nt_icnst, 2549, 1 + 2}, {brg_nt_v8ram16, 2526, 1 + 8}}},
        {"signed FSR0 byte % -1 is 0", I_MOD8AS, kFsr0, 8, I_CNST8, 0xFF, {},
         {{brg_nt_icnst, 2552, 1 + 1}, {brg_nt_rv8fsr0, 2533, 1 + 9}}},
        {"signed frame byte % -0x70", I_MOD8AS, kStk, 8, I_CNST8, 0x90, {},
         {{brg_nt_v8stk, 2531, 1 + 11}, {brg_nt_rem8, 2543, 1 + 11}}},
        {"signed program-memory byte % 5", I_MOD8AS, kTblptr, 8, I_CNST8, 5, {},
         {{brg_nt_tablat, 2534, 1 + 10}, {brg_nt_rem8, 2546, 1 + 10}}},
        {"unsigned frame byte % 1 is 0, not a power", I_MOD8AU, kStk, 8, I_CNST8, 1, {},
         {{brg_nt_icnst, 2579, 1 + 2}, {brg_nt_v8stk, 2585, 1 + kPenalty}}},
        {"unsigned FSR0 byte % 1", I_MOD8AU, kFsr0, 8, I_CNST8, 1, {},
         {{brg_nt_icnst, 2580, 1 + 1}, {brg_nt_rv8fsr0, 2586, 1 + kPenalty}}},
        {"unsigned % -1 is not 0", I_MOD8AU, kFsr0, 8, I_CNST8, 0xFF, {},
         {{brg_nt_icnst, 2580, 1 + kPenalty}, {brg_nt_rv8fsr0, 2586, 1 + kPenalty}}},
        {"unsigned FSR0 byte % 3", I_MOD8AU, kFsr0, 8, I_CNST8, 3, {}, {{brg_nt_rv8fsr0, 2586, 1 + kPenalty}}},
        {"unsigned access byte % 8", I_MOD8AU, kAccess, 8, I_CNST8, 8, {}, {{brg_nt_v8ram8, 2582, 1 + 2}}},
        {"unsigned banked byte % 8", I_MOD8AU, kBanked, 8, I_CNST8, 8, {}, {{brg_nt_v8ram16, 2583, 1 + 3}}},
        {"unsigned offset-0 frame byte % 8", I_MOD8AU, kStk0, 8, I_CNST8, 8, {}, {{brg_nt_v8stk0, 2584, 1 + 2}}},
        {"unsigned frame byte % 8", I_MOD8AU, kStk, 8, I_CNST8, 8, {}, {{brg_nt_v8stk, 2585, 1 + 8}}},
        {"unsigned FSR0 byte % 0x80", I_MOD8AU, kFsr0, 8, I_CNST8, 0x80, {}, {{brg_nt_rv8fsr0, 2586, 1 + 2}}},
        {"unsigned program-memory byte % 8", I_MOD8AU, kTblptr, 8, I_CNST8, 8, {}, {{brg_nt_tablat, 2587, 1 + 4}}},
    };
    // Signedness changes what the same byte means. 0xFF as a signed divisor is -1, and the
    // remainder is the constant 0 at cost 2; as an unsigned divisor it is 255, so both the zero
    // rule and the power rule fail and cost 10001. Unsigned 0x80 does pass as a power, at 1 + 2 =
    // 3.
    sRun(cases);
}

// The signed and unsigned rule sets are not mirror images. An FSR0 byte % an access byte has rules
// when signed and none when unsigned, so a change to one set must not be assumed to hold for the
// other.
TEST(TraditionalCompoundMod, RemaindersByObjectKind) {
    const Case cases[] = {
        {"signed program-memory byte: offset-0 frame divisor beats access RAM",
         I_MOD8AS, kTblptr, 8, 0, 0, {{brg_nt_v8ram8, 1}, {brg_nt_v8stk0, 1}},
         {{brg_nt_tablat, 2510, 1 + 1 + 10}, {brg_nt_rem8, 2522, 1 + 1 + 10}}},
        {"signed FSR0 byte % access byte", I_MOD8AS, kFsr0, 8, 0, 0, {{brg_nt_v8ram8, 2}},
         {{brg_nt_rv8fsr0, 2500, 1 + 2 + 10}, {brg_nt_rem8, 2516, 1 + 2 + 10}}},
        {"unsigned FSR0 byte % access byte has no rule", I_MOD8AU, kFsr0, 8, 0, 0, {{brg_nt_v8ram8, 2}},
         {{brg_nt_rv8fsr0, 0, kNone}, {brg_nt_rem8, 0, kNone}}},
        {"unsigned FSR0 bit-field % banked byte", I_MOD8AU, kBitFsr0, 8, 0, 0, {{brg_nt_v8ram16, 2}},
         {{brg_nt_wreg, 2561, 1 + 2 + 19}}},
        {"unsigned bit-field % access byte has no rule", I_MOD8AU, kBitFsr0, 8, 0, 0, {{brg_nt_v8ram8, 2}},
         {{brg_nt_wreg, 0, kNone}}},
        {"signed program-memory bit-field % access byte", I_MOD8AS, kBitTblptr, 8, 0, 0, {{brg_nt_v8ram8, 2}},
         {{brg_nt_wreg, 2506, 1 + 2 + 20}}},
        {"signed access byte % B", I_MOD8AS, kAccess, 8, 0, 0, {{brg_nt_barg8, 2}},
         {{brg_nt_v8ram8, 2496, 1 + 2 + 10}, {brg_nt_rem8, 2512, 1 + 2 + 10}}},
        {"unsigned frame byte % B", I_MOD8AU, kStk, 8, 0, 0, {{brg_nt_barg8, 2}},
         {{brg_nt_v8stk, 2557, 1 + 2 + 8}, {brg_nt_rem8, 2569, 1 + 2 + 8}}},
        {"unsigned banked word % B", I_MOD16AU, kBanked, 16, 0, 0, {{brg_nt_barg16, 2}},
         {{brg_nt_v16ram16, 2701, 1 + 2 + 10}, {brg_nt_rem16, 2702, 1 + 2 + 10}}},
        {"access word % constant leaves REMB out", I_MOD16AS, kAccess, 16, 0, 0, {{brg_nt_icnst, 2}},
         {{brg_nt_v16ram8, 2688, 1 + 2 + 9}, {brg_nt_rem16, 0, kNone}}},
    };
    // In the first row both divisor kinds cost 1, so the rules' own costs decide, and the frame
    // divisor's rule 2510 gives 1 + 1 + 10 = 12. In the last row the constant divisor yields the
    // object only: rem16 stays at kNone, whereas the row above it, with a divisor in barg16,
    // yields both.
    sRun(cases);
}

// The divisor is a leaf deriving icnst at 2 and not an I_CNSTn node, so only rules written with
// icnst can match and no constant value plays a part.
TEST(TraditionalCompoundMod, PointedObjectByAConstant) {
    // 16 bits keep the object's kind; 24 and 32 bits give a RAM result or a
    // statement, whose costs are far below what the chain rules reach.
    const Case cases[] = {
        {"signed FSR0 word", I_MOD16AS, kFsr0, 16, 0, 0, {{brg_nt_icnst, 2}}, {{brg_nt_rv16fsr0, 2694, 1 + 2 + 13}}},
        {"unsigned program-memory word", I_MOD16AU, kTblptr, 16, 0, 0, {{brg_nt_icnst, 2}}, {{brg_nt_rv16tblptr, 2709, 1 + 2 + 17}}},
        {"signed FSR0 24-bit value", I_MOD24AS, kFsr0, 24, 0, 0, {{brg_nt_icnst, 2}},
         {{brg_nt_stmt, 2856, 1 + 2 + 12}, {brg_nt_rv24ram8, 2854, 1 + 2 + 15}, {brg_nt_rv24ram16, 2855, 1 + 2 + 16}}},
        {"signed program-memory 24-bit value", I_MOD24AS, kTblptr, 24, 0, 0, {{brg_nt_icnst, 2}},
         {{brg_nt_stmt, 2863, 1 + 2 + 17}, {brg_nt_rv24ram8, 2861, 1 + 2 + 19}, {brg_nt_rv24ram16, 2862, 1 + 2 + 20}}},
        {"unsigned FSR0 24-bit value", I_MOD24AU, kFsr0, 24, 0, 0, {{brg_nt_icnst, 2}}, {{brg_nt_stmt, 2876, 1 + 2 + 13}}},
        {"unsigned program-memory 24-bit value", I_MOD24AU, kTblptr, 24, 0, 0, {{brg_nt_icnst, 2}}, {{brg_nt_stmt, 2883, 1 + 2 + 13}}},
        {"signed FSR0 long", I_MOD32AS, kFsr0, 32, 0, 0, {{brg_nt_icnst, 2}},
         {{brg_nt_stmt, 3037, 1 + 2 + 12}, {brg_nt_rv32ram8, 3035, 1 + 2 + 15}, {brg_nt_rv32ram16, 3036, 1 + 2 + 16}}},
        {"signed program-memory long", I_MOD32AS, kTblptr, 32, 0, 0, {{brg_nt_icnst, 2}}, {{brg_nt_stmt, 3044, 1 + 2 + 17}}},
        {"unsigned FSR0 long", I_MOD32AU, kFsr0, 32, 0, 0, {{brg_nt_icnst, 2}}, {{brg_nt_stmt, 3057, 1 + 2 + 13}}},
        {"unsigned program-memory long", I_MOD32AU, kTblptr, 32, 0, 0, {{brg_nt_icnst, 2}}, {{brg_nt_stmt, 3064, 1 + 2 + 13}}},
    };
    // For the signed FSR0 24-bit value the statement costs 1 + 2 + 12 = 15, against 18 and 19 for
    // the two RAM results. All three are checked because a parent node may ask for any one of
    // them.
    sRun(cases);
}

// ------------------------------------------------------------- rule texts

TEST(TraditionalCompoundTexts, RulesReadAsTheGrammarWritesThem) {
    // The tests above name rules by number only. These texts tie some of the numbers to their
    // patterns, so a grammar change that shifts the numbering shows up here as a wrong text and
    // not just as odd rule numbers elsewhere.
    expect_rule_texts({
        {2338, "v8ram8: I_MUL8AS(I_IND8RAM8(pram8),wreg)"},
        {2380, "v8ram8: I_MUL8AS(I_IND8RAM8(pram8),I_CNST8)"},
        {2958, "v32ram16: I_MUL32AS(I_IND32RAM16(pram16),I_CNST32)"},
        {2461, "rv8tblptr: I_DIV8AS(rv8tblptr,I_CNST8)"},
        {3014, "v32ram8: I_DIV32AU(I_IND32RAM8(pram8),I_CNST32)"},
        {2548, "icnst: I_MOD8AS(I_IND8RAM8(pram8),I_CNST8)"},
        {2856, "stmt: I_MOD24AS(rv24fsr0,icnst)"},
        {3064, "stmt: I_MOD32AU(rv32tblptr,icnst)"},
    });
}

}  // namespace
