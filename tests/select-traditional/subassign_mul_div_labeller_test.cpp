// Labelling of subtract-assign, of the floating-point compound assignments
// and of plain multiplication, division and remainder in the traditional
// grammar: which rule a constant or an operand kind selects, what a failed
// condition costs, how ties keep the earlier rule (also against a chain rule
// that a closure stored first), and a few rule texts.
#include <gtest/gtest.h>

#include <cstdint>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// One operand of the labelled node: a kid whose state derives up to two
// nonterminals, optionally as a constant operator with its value, and
// optionally under an inner operator (the address under an indirection).
struct Kid {
    // K() always fills both slots, so a kid with one reading has {0, 0} in the second. A kid with
    // two readings lets rules compete in one row.
    NtCost derives[2];
    // Zero doubles as "not a constant", because build() only tests whether the field is nonzero.
    int cnst = 0;  // the kid is a constant of this operator
    // Read only when cnst is set. Rows may write minus one as 0xFF for a byte, as 0xFFFF or -1 for
    // 16 bits; the value goes to the builder as written.
    int32_t value = 0;
    // With an inner operator, derives describes the address below it and not the loaded value: in
    // Under(I_IND8RAM16, K(brg_nt_pstk, 1)) the cost 1 belongs to pstk.
    int inner = 0;  // an inner operator above the kid
};

// The costs given here are what the kid has already accumulated, and they return as the first
// terms of the expected totals. K(brg_nt_v8ram8, 5, brg_nt_v8stk0, 1) offers the same operand at 5
// in one reading and at 1 in the other.
Kid K(int nt, int cost, int nt2 = 0, int cost2 = 0) {
    Kid k;
    k.derives[0] = {nt, cost};
    k.derives[1] = {nt2, cost2};
    return k;
}
// A constant that derives nothing (only the patterns naming its operator
// can use it), or that its own labelling gave the nonterminal nt (icnst,
// gcnst).
Kid Cnst(int opcode, int32_t value, int nt = 0, int cost = 0) {
    // With nt left at 0 both slots are {0, 0}. Rows that do pass icnst give it cost 0, so the
    // constant adds nothing to those totals.
    Kid k = K(nt, cost);
    k.cnst = opcode;
    k.value = value;
    return k;
}
// Holds a single level: a second Under() around the result would overwrite the first operator
// instead of nesting. The Kid is taken by value, so a shared operand stays unchanged.
Kid Under(int opcode, Kid k) {
    k.inner = opcode;
    return k;
}

// Gives the node to hang under the tested operator. sRun() calls label_one() on the outer node
// only, so an indirection made here is meant for patterns that spell it out, such as
// I_IND8RAM16(bitfoneram16) in rule 2250.
pcodell_t *build(TreeBuilder &t, const Kid &k) {
    // A constant gets its derives as well as its value, so one that has icnst can match both the
    // patterns naming its operator and those naming icnst, and the two compete on cost.
    pcodell_t *n = k.cnst ? cnst(t, k.cnst, k.value, k.derives) : leaf(t, k.derives);
    return k.inner ? fresh(t.op(k.inner, n)) : n;
}

// One labelled node: operator, operands and up to two expected outcomes.
struct Case {
    // Passed to both expect() calls, so it identifies the row and not which of the two outcomes
    // differed.
    const char *what;
    int opcode;
    // Order matters: l is the assignment target, the dividend or the left factor. Mirrored
    // patterns have rule numbers of their own.
    Kid l, r;
    // Nonterminal, rule number, total cost. Totals are written as sums, kid costs first and then
    // the rule's own cost: 2 + 2 for rule 2250 is a field at 2 plus a rule of 2. A failed
    // condition puts kPenalty in place of the own cost, and rule 0 with kNone means that nothing
    // derives the nonterminal.
    Want want;
    // Rows that leave this out pass a value-initialised Want to the second expect() call.
    Want also{};
};

// Builds a new tree for each row, so no state or cost carries over from one row to the next. Both
// operands are always built, which limits the table to binary operators.
void sRun(const Case &c) {
    TreeBuilder t;
    pcodell_t *l = build(t, c.l);
    pcodell_t *r = build(t, c.r);
    pcodell_t *n = fresh(t.op(c.opcode, l, r));
    // Labelled once, with both outcomes read from the same state. That is how a row can check a
    // rule together with what its closure stored for another nonterminal.
    label_one(n);
    expect(n, c.want, c.what);
    expect(n, c.also, c.what);
}

// --------------------------------------------------------- subtract-assign

TEST(TraditionalSubAssign, OneBitFieldChangesOnlyForAnOddConstant) {
    // Nothing else derives stmt here, so a failed condition still stores
    // the rule at its penalty.
    const Case cases[] = {
        {"field -= 3", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_bitfoneram16, 2)), Cnst(I_CNST8, 3),
         {brg_nt_stmt, 2250, 2 + 2}},
        {"field -= -1", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_bitfoneram16, 2)), Cnst(I_CNST8, 0xFF),
         {brg_nt_stmt, 2250, 2 + 2}},
        {"field -= 2", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_bitfoneram16, 2)), Cnst(I_CNST8, 2),
         {brg_nt_stmt, 2250, 2 + kPenalty}},
        {"frame field -= 1", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_bitfonestk, 1)), Cnst(I_CNST8, 1),
         {brg_nt_stmt, 2251, 1 + 2}},
        {"frame field -= 0", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_bitfonestk, 1)), Cnst(I_CNST8, 0),
         {brg_nt_stmt, 2251, 1 + kPenalty}},
    };
    // Bit 0 of the constant decides: 3 and 0xFF have it set and cost 2 + 2, while 2 has it clear
    // and pays kPenalty. Taking an even number from a one-bit field leaves the field as it was.
    for (const Case &c : cases) sRun(c);
}

// Shows how a failed rule gives way. For the access byte the order is -1 (2319), 1 (2320), 0
// (2321), and a later rule must be strictly cheaper to replace an earlier one. With constant 1,
// 2319 stores 2 + kPenalty, 2320 replaces it at 3, and 2321 fails and changes nothing. With 5 the
// three totals are equal, so 2319 remains.
TEST(TraditionalSubAssign, ByteTargetMinusASpecialConstant) {
    const Case cases[] = {
        // 2319 and 2320 are tried first and fail; 2321 adds nothing.
        {"access byte -= 0", I_SUB8A, Under(I_IND8RAM8, K(brg_nt_pram8, 2)), Cnst(I_CNST8, 0),
         {brg_nt_v8ram8, 2321, 2}},
        {"access byte -= 1", I_SUB8A, Under(I_IND8RAM8, K(brg_nt_pram8, 2)), Cnst(I_CNST8, 1),
         {brg_nt_v8ram8, 2320, 2 + 1}},
        {"access byte -= -1", I_SUB8A, Under(I_IND8RAM8, K(brg_nt_pram8, 2)), Cnst(I_CNST8, 0xFF),
         {brg_nt_v8ram8, 2319, 2 + 1}},
        {"access byte -= 5: the first failed rule stays", I_SUB8A, Under(I_IND8RAM8, K(brg_nt_pram8, 2)),
         Cnst(I_CNST8, 5), {brg_nt_v8ram8, 2319, 2 + kPenalty}},
        {"banked byte -= 0", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_pram16, 2)), Cnst(I_CNST8, 0),
         {brg_nt_v8ram16, 2324, 2}},
        {"banked byte -= -1", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_pram16, 2)), Cnst(I_CNST8, 0xFF),
         {brg_nt_v8ram16, 2322, 2 + 2}},
        {"frame byte at 0 -= 1", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_pstk0, 2)), Cnst(I_CNST8, 1),
         {brg_nt_v8stk0, 2326, 2 + 1}},
        {"frame byte -= 0", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_pstk, 2)), Cnst(I_CNST8, 0),
         {brg_nt_v8stk, 2330, 2}},
        {"frame byte -= 1", I_SUB8A, Under(I_IND8RAM16, K(brg_nt_pstk, 2)), Cnst(I_CNST8, 1),
         {brg_nt_v8stk, 2329, 2 + 2}},
        {"FSR0 byte -= -1", I_SUB8A, K(brg_nt_rv8fsr0, 2), Cnst(I_CNST8, 0xFF), {brg_nt_rv8fsr0, 2331, 2 + 1}},
        // Program memory: -1 and 1 give TABLAT; 0 keeps the byte in place,
        // and 2337 then gives TABLAT for 0 after 2334 failed.
        {"program byte -= -1", I_SUB8A, K(brg_nt_rv8tblptr, 4), Cnst(I_CNST8, 0xFF), {brg_nt_tablat, 2334, 4 + 3},
         {brg_nt_rv8tblptr, 2336, 4 + kPenalty}},
        {"program byte -= 1", I_SUB8A, K(brg_nt_rv8tblptr, 4), Cnst(I_CNST8, 1), {brg_nt_tablat, 2335, 4 + 3}},
        {"program byte -= 0", I_SUB8A, K(brg_nt_rv8tblptr, 4), Cnst(I_CNST8, 0), {brg_nt_tablat, 2337, 4 + 1},
         {brg_nt_rv8tblptr, 2336, 4}},
    };
    // The program-memory rows have two results with separate costs. For constant 0 the byte stays
    // rv8tblptr at 4 with nothing added, while having it in TABLAT costs 4 + 1. For -1 TABLAT
    // costs 4 + 3, and the rv8tblptr entry carries the penalty.
    for (const Case &c : cases) sRun(c);
}

TEST(TraditionalSubAssign, FrameByteMinusAnOperandTakesTheCheapestKind) {
    // The target costs 1 in each row, so the choice depends on the right operand's cost and the
    // rule's own cost.
    const Kid dest = Under(I_IND8RAM16, K(brg_nt_pstk, 1));
    // The last row checks an absence. A kid deriving only wreg matches no pattern that gives
    // v8stk, so the entry must be rule 0 at kNone; a penalty would mean that a pattern matched and
    // its condition failed.
    const Case cases[] = {
        {"equal totals keep 2293 before 2295", I_SUB8A, dest, K(brg_nt_v8ram8, 1, brg_nt_v8stk0, 1),
         {brg_nt_v8stk, 2293, 1 + 1 + 8}},
        {"a cheaper frame operand", I_SUB8A, dest, K(brg_nt_v8ram8, 5, brg_nt_v8stk0, 1),
         {brg_nt_v8stk, 2295, 1 + 1 + 8}},
        {"s8ram8 is tried first", I_SUB8A, dest, K(brg_nt_s8ram8, 1, brg_nt_v8ram8, 1),
         {brg_nt_v8stk, 2292, 1 + 1 + 8}},
        {"banked operand", I_SUB8A, dest, K(brg_nt_v8ram16, 1), {brg_nt_v8stk, 2294, 1 + 1 + 9}},
        {"program-memory operand", I_SUB8A, dest, K(brg_nt_rv8tblptr, 2), {brg_nt_v8stk, 2298, 1 + 2 + 9}},
        {"W into a frame byte is not a rule of this target", I_SUB8A, dest, K(brg_nt_wreg, 1),
         {brg_nt_v8stk, 0, kNone}},
    };
    // In the second row 2293 first stores 1 + 5 + 8 = 14, then 2295 comes to 1 + 1 + 8 = 10 and
    // replaces it. In the first row both come to 10, and the earlier rule stays.
    for (const Case &c : cases) sRun(c);
}

TEST(TraditionalSubAssign, FsrByteMinusAByteKeepsTheChainOnATie) {
    // The rv8fsr0 rule's closure stores wreg_Z by the chain rule 136 (+1)
    // at exactly the total of the following wreg_Z rule, which then loses.
    const Case cases[] = {
        {"minus an access byte", I_SUB8A, K(brg_nt_rv8fsr0, 2), K(brg_nt_v8ram8, 1), {brg_nt_rv8fsr0, 2299, 2 + 1 + 2},
         {brg_nt_wreg_Z, 136, 2 + 1 + 3}},
        {"minus a frame byte", I_SUB8A, K(brg_nt_rv8fsr0, 2), K(brg_nt_v8stk, 1), {brg_nt_rv8fsr0, 2305, 2 + 1 + 3},
         {brg_nt_wreg_Z, 136, 2 + 1 + 4}},
        {"program byte minus a byte", I_SUB8A, K(brg_nt_rv8tblptr, 2), K(brg_nt_v8stk0, 1),
         {brg_nt_tablat, 2317, 2 + 1 + 4}, {brg_nt_wreg_Z, 2313, 2 + 1 + 5}},
    };
    // For the access byte, 2299 stores rv8fsr0 at 5 and its closure stores wreg_Z at 6. The next
    // wreg_Z rule also comes to 6, so the entry still names 136. If stores were made on equal cost
    // too, this row would show the later rule.
    for (const Case &c : cases) sRun(c);
}

// The first row gives the right operand two readings: 2609 costs 1 + 1 + 4 = 6, while the constant
// rule 2614, with icnst at 5, would cost 1 + 5 + 3 = 9. The next row offers the icnst alone, at 0,
// and 2614 then applies at 4.
TEST(TraditionalSubAssign, WideTargets) {
    const Case cases[] = {
        {"16 bits, a byte-address target", I_SUB16A, Under(I_IND16RAM8, K(brg_nt_pram8, 1)),
         K(brg_nt_v16ram8, 1, brg_nt_icnst, 5), {brg_nt_v16ram8, 2609, 1 + 1 + 4}},
        {"16 bits minus a constant", I_SUB16A, Under(I_IND16RAM8, K(brg_nt_pram8, 1)), K(brg_nt_icnst, 0),
         {brg_nt_v16ram8, 2614, 1 + 3}},
        {"16 bits in program memory", I_SUB16A, K(brg_nt_rv16tblptr, 1), K(brg_nt_v16ram16, 1),
         {brg_nt_rv16tblptr, 2625, 1 + 1 + 9}},
        {"24 bits banked minus a frame value", I_SUB24A, Under(I_IND24RAM16, K(brg_nt_pram16, 1)),
         K(brg_nt_v24stk, 2), {brg_nt_v24ram16, 2751, 1 + 2 + 8}},
        // Each rule stores its own left side; the stmt rule after the value
        // rule is cheaper than the chain the value's closure reaches.
        {"24 bits through FSR0", I_SUB24A, K(brg_nt_rv24fsr0, 2), K(brg_nt_v24ram8, 3),
         {brg_nt_rv24ram16, 2756, 2 + 3 + 12}, {brg_nt_stmt, 2757, 2 + 3 + 6}},
        {"24 bits in program memory", I_SUB24A, K(brg_nt_rv24tblptr, 1), K(brg_nt_icnst, 0),
         {brg_nt_rv24ram16, 2770, 1 + 17}, {brg_nt_stmt, 2771, 1 + 11}},
        {"32 bits, access target minus program memory", I_SUB32A, Under(I_IND32RAM8, K(brg_nt_pram8, 1)),
         K(brg_nt_rv32tblptr, 1), {brg_nt_v32ram8, 2924, 1 + 1 + 9}},
        {"32 bits through FSR0", I_SUB32A, K(brg_nt_rv32fsr0, 2), K(brg_nt_v32stk, 3),
         {brg_nt_rv32ram16, 2937, 2 + 3 + 13}, {brg_nt_stmt, 2938, 2 + 3 + 7}},
        {"32 bits in program memory", I_SUB32A, K(brg_nt_rv32tblptr, 1), K(brg_nt_v32ram16, 1),
         {brg_nt_rv32ram16, 2943, 1 + 1 + 19}, {brg_nt_stmt, 2944, 1 + 1 + 13}},
    };
    // Where a row expects both a value and a stmt, the stmt rule costs 6 less: 17 against 11 for
    // the 24-bit FSR0 row. A chain from the value to stmt therefore cannot keep the later stmt
    // rule out.
    for (const Case &c : cases) sRun(c);
}

TEST(TraditionalFloatAssign, ProgramMemoryMultiplyIsCheaper) {
    const struct {
        int opcode;
        // Only the program-memory rule has its own cost in the table, since the access and FSR0
        // rules cost 18 and 26 for each of the three operators.
        int tblptr_rule, tblptr_own, access_rule, fsr_rule;
    } ops[] = {
        {I_SUBFA, 3489, 47, 3486, 3488},
        {I_MULFA, 3494, 32, 3491, 3493},
        {I_DIVFA, 3499, 47, 3496, 3498},
    };
    // With the operand at 5 the program-memory multiply totals 5 + 32 = 37, against 5 + 47 = 52
    // for subtract and divide.
    for (auto &o : ops) {
        // Built inside the loop because the expected rules depend on the operator. The labels
        // repeat for each operator, so a differing row is told apart by its rule number. The float
        // constant derives nothing and is matched by its operator I_CNSTF, as in rule 3494.
        const Case cases[] = {
            {"program-memory float by a float constant", o.opcode, K(brg_nt_rv32tblptr, 5), Cnst(I_CNSTF, 0),
             {brg_nt_rv32tblptr, o.tblptr_rule, 5 + o.tblptr_own}},
            {"access float by the B argument", o.opcode, Under(I_IND32RAM8, K(brg_nt_pram8, 1)),
             K(brg_nt_bargF, 2), {brg_nt_v32ram8, o.access_rule, 1 + 2 + 18}},
            {"float through FSR0", o.opcode, K(brg_nt_rv32fsr0, 1), K(brg_nt_v32ram16, 1),
             {brg_nt_rv32fsr0, o.fsr_rule, 1 + 1 + 26}},
        };
        for (const Case &c : cases) sRun(c);
    }
}

// ------------------------------------------- byte by the constant 1

// For each location kind, the rule that keeps it for a product or quotient
// by 1 with the constant on the right, and on the left (0: none).
struct Identity {
    // nt serves twice, as what the operand derives and as the nonterminal the result must have, so
    // an identity shows up as an unchanged cost.
    int opcode, nt, right_rule, left_rule;
};

// Labels up to four trees for a row: the constants 1 and 2, on the right and on the left.
void sIdentity(const Identity &id) {
    for (bool cnst_left : {false, true}) {
        int rule = cnst_left ? id.left_rule : id.right_rule;
        // A zero skips that side without checking that no rule exists there; the division test
        // checks this for one operand kind on its own.
        if (rule == 0) continue;
        // 2 is the counter-example. The same rule must still be stored, but at the penalty, which
        // shows that its condition really reads the constant.
        for (int32_t value : {1, 2}) {
            TreeBuilder t;
            pcodell_t *x = leaf(t, id.nt, 3);
            // The constant gets no nonterminal, so rules that take an icnst, such as 743 and 744
            // for W, have nothing to match.
            pcodell_t *k = cnst(t, I_CNST8, value);
            pcodell_t *n = fresh(cnst_left ? t.op(id.opcode, k, x) : t.op(id.opcode, x, k));
            label_one(n);
            // The operand starts at 3. With 1 the total stays 3, because the rule adds nothing;
            // with 2 it becomes 3 + kPenalty.
            expect(n, {id.nt, rule, value == 1 ? 3 : 3 + kPenalty}, cnst_left ? "1 on the left" : "1 on the right");
        }
    }
}

// In these rows the mirrored rule directly follows its right-hand form. For a signed s8ram8
// operand, x * 1 must give 745 and 1 * x must give 746, both at the operand's cost of 3.
TEST(TraditionalMul, ByteTimesOneKeepsTheOperand) {
    const Identity rows[] = {
        {I_MUL8S, brg_nt_s8ram8, 745, 746},   {I_MUL8S, brg_nt_v8ram8, 747, 748},
        {I_MUL8S, brg_nt_v8ram16, 749, 750},  {I_MUL8S, brg_nt_v8stk0, 751, 752},
        {I_MUL8S, brg_nt_v8stk, 753, 754},    {I_MUL8S, brg_nt_rv8fsr0, 755, 756},
        {I_MUL8S, brg_nt_rv8tblptr, 757, 758}, {I_MUL8U, brg_nt_s8ram8, 801, 802},
        {I_MUL8U, brg_nt_v8ram8, 803, 804},   {I_MUL8U, brg_nt_v8ram16, 805, 806},
        {I_MUL8U, brg_nt_v8stk0, 807, 808},   {I_MUL8U, brg_nt_v8stk, 809, 810},
        {I_MUL8U, brg_nt_rv8fsr0, 811, 812},  {I_MUL8U, brg_nt_rv8tblptr, 813, 814},
    };
    for (auto &r : rows) sIdentity(r);
}

// --------------------------------------------------- byte multiplication

TEST(TraditionalMul, WTimesAConstant) {
    // The constant derives nothing, so only the rules naming I_CNST8 apply.
    const Kid w = K(brg_nt_wreg, 1);
    // For W * 2, 761 stores 1 + 2 = 3 and 787 then replaces it at 1 + 1 = 2. Powers with a plain W
    // result are checked under wreg, the others under wreg_Z, so the nonterminal is as much a part
    // of the expectation as the rule.
    const Case cases[] = {
        {"W * 2: the cheaper rule after the power rule", I_MUL8S, w, Cnst(I_CNST8, 2), {brg_nt_wreg_Z, 787, 1 + 1}},
        {"2 * W", I_MUL8S, Cnst(I_CNST8, 2), w, {brg_nt_wreg_Z, 788, 1 + 1}},
        {"W * 4", I_MUL8S, w, Cnst(I_CNST8, 4), {brg_nt_wreg_Z, 789, 1 + 2}},
        {"unsigned W * 2", I_MUL8U, w, Cnst(I_CNST8, 2), {brg_nt_wreg_Z, 831, 1 + 1}},
        {"unsigned 4 * W", I_MUL8U, Cnst(I_CNST8, 4), w, {brg_nt_wreg_Z, 834, 1 + 2}},
        {"W * 8", I_MUL8S, w, Cnst(I_CNST8, 8), {brg_nt_wreg_Z, 765, 1 + 4}},
        {"W * 16 is plain W", I_MUL8S, w, Cnst(I_CNST8, 16), {brg_nt_wreg, 767, 1 + 2}},
        {"unsigned 16 * W is plain W", I_MUL8U, Cnst(I_CNST8, 16), w, {brg_nt_wreg, 824, 1 + 2}},
        {"W * 64", I_MUL8S, w, Cnst(I_CNST8, 64), {brg_nt_wreg_Z, 771, 1 + 3}},
        {"signed W * -2", I_MUL8S, w, Cnst(I_CNST8, 0xFE), {brg_nt_wreg_Z, 773, 1 + 3}},
        {"signed -8 * W", I_MUL8S, Cnst(I_CNST8, 0xF8), w, {brg_nt_wreg_Z, 778, 1 + 5}},
        {"signed W * 0x80 is -128", I_MUL8S, w, Cnst(I_CNST8, 0x80), {brg_nt_wreg_Z, 785, 1 + 3}},
        {"unsigned W * 0x80 is 128", I_MUL8U, w, Cnst(I_CNST8, 0x80), {brg_nt_wreg_Z, 829, 1 + 2}},
        {"unsigned W * 0xFE has no rule", I_MUL8U, w, Cnst(I_CNST8, 0xFE), {brg_nt_wreg_Z, 817, 1 + kPenalty}},
        {"W * 0", I_MUL8S, w, Cnst(I_CNST8, 0), {brg_nt_wreg_Z, 791, 1 + 1}},
        {"unsigned 0 * W", I_MUL8U, Cnst(I_CNST8, 0), w, {brg_nt_wreg_Z, 836, 1 + 1}},
        {"W * 3: the first failed rule stays", I_MUL8S, w, Cnst(I_CNST8, 3), {brg_nt_wreg_Z, 761, 1 + kPenalty}},
        {"3 * W", I_MUL8S, Cnst(I_CNST8, 3), w, {brg_nt_wreg_Z, 762, 1 + kPenalty}},
    };
    // The same byte means different things by operator: 0x80 is -128 for I_MUL8S (785, total 4)
    // and 128 for I_MUL8U (829, total 3). 0xFE is -2 when signed and has rule 773; unsigned it is
    // 254, so the first W rule, 817, stays at its penalty.
    for (const Case &c : cases) sRun(c);
}

TEST(TraditionalMul, WTimesAnIcnstGoesThroughTheMultiplier) {
    // The product in PRODL becomes s8ram8 (rule 169) and wreg_Z (rule 132,
    // +1); only the k = 2 rule is cheaper than that.
    const Kid w = K(brg_nt_wreg, 1);
    // For W * 3 the product in PRODL costs 1 + 0 + 1 = 2, rule 169 adds nothing and 132 adds 1, so
    // wreg_Z is 3. For W * 2, 761 also comes to 3 and loses, then 787 takes wreg_Z at 2, while
    // prodl keeps rule 743.
    const Case cases[] = {
        {"W * 3", I_MUL8S, w, Cnst(I_CNST8, 3, brg_nt_icnst, 0), {brg_nt_prodl, 743, 1 + 1},
         {brg_nt_wreg_Z, 132, 1 + 1 + 1}},
        {"3 * W", I_MUL8S, Cnst(I_CNST8, 3, brg_nt_icnst, 0), w, {brg_nt_prodl, 744, 1 + 1},
         {brg_nt_wreg_Z, 132, 1 + 1 + 1}},
        {"unsigned W * 3", I_MUL8U, w, Cnst(I_CNST8, 3, brg_nt_icnst, 0), {brg_nt_prodl, 815, 1 + 1},
         {brg_nt_wreg_Z, 132, 1 + 1 + 1}},
        // 761 only ties with the chain; 787 is below it.
        {"W * 2", I_MUL8S, w, Cnst(I_CNST8, 2, brg_nt_icnst, 0), {brg_nt_wreg_Z, 787, 1 + 1},
         {brg_nt_prodl, 743, 1 + 1}},
    };
    for (const Case &c : cases) sRun(c);
}

// In the second row W on the left costs 3 + 3 + 1 = 7, and the mirrored 736 costs 1 + 1 + 1 = 3.
// In the first row both forms cost 3 and 735, tried earlier, stays.
TEST(TraditionalMul, ByteOperandsForTheMultiplier) {
    const Case cases[] = {
        {"equal totals keep W first", I_MUL8S, K(brg_nt_wreg, 1, brg_nt_v8ram8, 1),
         K(brg_nt_wreg, 1, brg_nt_v8ram8, 1), {brg_nt_prodl, 735, 1 + 1 + 1}},
        {"the mirrored form when cheaper", I_MUL8S, K(brg_nt_wreg, 3, brg_nt_v8ram8, 1),
         K(brg_nt_wreg, 1, brg_nt_v8ram8, 3), {brg_nt_prodl, 736, 1 + 1 + 1}},
        {"unsigned, a frame byte", I_MUL8U, K(brg_nt_v8stk, 2), K(brg_nt_wreg, 1), {brg_nt_prodl, 800, 2 + 1 + 5}},
        // Signed times -1 into RAM; the banked result reaches the access
        // byte by the chain rule 126.
        {"access byte * -1", I_MUL8S, K(brg_nt_v8ram8, 1), Cnst(I_CNST8, 0xFF), {brg_nt_rv8ram8, 760, 1 + 3}},
        {"access byte * -2", I_MUL8S, K(brg_nt_v8ram8, 1), Cnst(I_CNST8, 0xFE),
         {brg_nt_rv8ram8, 760, 1 + kPenalty}},
        {"banked byte * -1", I_MUL8S, K(brg_nt_v8ram16, 1), Cnst(I_CNST8, 0xFF), {brg_nt_rv8ram16, 759, 1 + 4},
         {brg_nt_rv8ram8, 126, 1 + 4}},
    };
    // Rule 126 adds nothing: 759 gives the banked result at 1 + 4 = 5, and rv8ram8 has the same 5.
    // The direct access rule 760 costs 1 + 3, and a constant of -2 leaves it at the penalty.
    for (const Case &c : cases) sRun(c);
}

// ------------------------------------------------ 16 to 32-bit products

TEST(TraditionalMul, SixteenBitProductsByConstants) {
    // Whether the constant has an icnst decides what is left for an ordinary multiplier. For 3
    // without one, 1107 stays at its penalty; with one, 1106 gives 1 + 10 = 11. For 2 with an
    // icnst, 1106 stores 11 first and 1109 replaces it at 1 + 4 = 5.
    const Case cases[] = {
        {"by 0xFFFF", I_MUL16S, K(brg_nt_rv16ram16, 1), Cnst(I_CNST16, 0xFFFF), {brg_nt_rv16ram16, 1107, 1 + 5}},
        {"by 2", I_MUL16S, K(brg_nt_rv16ram16, 1), Cnst(I_CNST16, 2), {brg_nt_rv16ram16, 1109, 1 + 4},
         {brg_nt_rv16ram8, 127, 1 + 4}},
        {"by 4", I_MUL16S, K(brg_nt_rv16ram16, 1), Cnst(I_CNST16, 4), {brg_nt_rv16ram16, 1111, 1 + 7}},
        {"by 3, no icnst", I_MUL16S, K(brg_nt_rv16ram16, 1), Cnst(I_CNST16, 3),
         {brg_nt_rv16ram16, 1107, 1 + kPenalty}},
        {"by 3 as an icnst", I_MUL16S, K(brg_nt_rv16ram16, 1), Cnst(I_CNST16, 3, brg_nt_icnst, 0),
         {brg_nt_rv16ram16, 1106, 1 + 10}},
        {"by 2 as an icnst: the special rule is cheaper", I_MUL16S, K(brg_nt_rv16ram16, 1),
         Cnst(I_CNST16, 2, brg_nt_icnst, 0), {brg_nt_rv16ram16, 1109, 1 + 4}},
        {"access value by 4", I_MUL16S, K(brg_nt_rv16ram8, 1), Cnst(I_CNST16, 4), {brg_nt_rv16ram8, 1112, 1 + 6}},
        {"frame value at 0 by -1", I_MUL16S, K(brg_nt_v16stk0, 1), Cnst(I_CNST16, 0xFFFF),
         {brg_nt_rv16ram8, 1114, 1 + 4}},
        {"frame value by -1", I_MUL16S, K(brg_nt_v16stk, 1), Cnst(I_CNST16, -1), {brg_nt_rv16ram8, 1115, 1 + 10}},
        {"unsigned access value by an icnst", I_MUL16U, K(brg_nt_rv16ram8, 1), Cnst(I_CNST16, 3, brg_nt_icnst, 0),
         {brg_nt_rv16ram8, 1135, 1 + 9}},
    };
    // Minus one is written both as 0xFFFF (1107, 1114) and as a 32-bit -1 (1115), and the
    // conditions are met in both spellings.
    for (const Case &c : cases) sRun(c);
}

// The condition needs the constant's high byte to be zero, so 0 and 0x00FF pass while 0x0100 and
// 0xFFFF fail. W is zero-extended too, so one byte product holds the whole result: 255 * 255 =
// 65025 still fits in 16 bits.
TEST(TraditionalMul, ZeroExtendedWTimesAByteConstantIsProd) {
    const Case cases[] = {
        {"by 0x00FF", I_MUL16S, K(brg_nt_wregZE, 1), Cnst(I_CNST16, 0x00FF), {brg_nt_prod, 1121, 1 + 1}},
        {"by 0x0100", I_MUL16S, K(brg_nt_wregZE, 1), Cnst(I_CNST16, 0x0100), {brg_nt_prod, 1121, 1 + kPenalty}},
        {"unsigned by 0", I_MUL16U, K(brg_nt_wregZE, 1), Cnst(I_CNST16, 0), {brg_nt_prod, 1138, 1 + 1}},
        {"unsigned by 0xFFFF", I_MUL16U, K(brg_nt_wregZE, 1), Cnst(I_CNST16, 0xFFFF),
         {brg_nt_prod, 1138, 1 + kPenalty}},
        {"only the 16-bit view counts", I_MUL16U, K(brg_nt_wregZE, 1), Cnst(I_CNST16, 0x123400FF),
         {brg_nt_prod, 1138, 1 + 1}},
    };
    for (const Case &c : cases) sRun(c);
}

// The library forms leave a product twice as wide as the operands: 16 bits give aarg32, 24 give
// aarg48 and 32 give aarg64. Signed and unsigned differ in coverage: two banked 16-bit values have
// rule 1105 when signed, at 3 + 4 + 8, and no entry at all when unsigned.
TEST(TraditionalMul, LibraryProductsAndConstants) {
    const Case cases[] = {
        {"16 x 16 signed from A", I_MUL16S, K(brg_nt_aarg16, 2), K(brg_nt_v16ram16, 3), {brg_nt_aarg32, 1093, 2 + 3 + 6}},
        {"16 x 16 unsigned, frame by B", I_MUL16U, K(brg_nt_v16stk, 2), K(brg_nt_barg16, 1),
         {brg_nt_aarg32, 1133, 2 + 1 + 8}},
        {"two banked values, signed", I_MUL16S, K(brg_nt_v16ram16, 3), K(brg_nt_v16ram16, 4),
         {brg_nt_rv16ram16, 1105, 3 + 4 + 8}, {brg_nt_aarg32, 0, kNone}},
        {"two banked values, unsigned: no rule", I_MUL16U, K(brg_nt_v16ram16, 3), K(brg_nt_v16ram16, 4),
         {brg_nt_rv16ram16, 0, kNone}, {brg_nt_aarg32, 0, kNone}},
        {"24 x 24 signed, frame", I_MUL24S, K(brg_nt_aarg24, 1), K(brg_nt_v24stk, 1), {brg_nt_aarg48, 1295, 1 + 1 + 11}},
        {"24 x 24 unsigned by B", I_MUL24U, K(brg_nt_v24ram16, 1), K(brg_nt_barg24, 1),
         {brg_nt_aarg48, 1312, 1 + 1 + 8}},
        {"24 bits by an icnst on the left", I_MUL24S, K(brg_nt_icnst, 0), K(brg_nt_rv24ram8, 1),
         {brg_nt_rv24ram8, 1304, 1 + 6}},
        {"32 x 32 signed from B", I_MUL32S, K(brg_nt_barg32, 1), K(brg_nt_v32ram16, 1),
         {brg_nt_aarg64, 1450, 1 + 1 + 10}},
        {"32 x 32 unsigned, frame by A", I_MUL32U, K(brg_nt_v32stk, 1), K(brg_nt_aarg32, 1),
         {brg_nt_aarg64, 1463, 1 + 1 + 13}},
        {"32 bits by a general constant", I_MUL32S, K(brg_nt_rv32ram8, 1), K(brg_nt_gcnst, 0),
         {brg_nt_aarg64, 1459, 1 + 10}},
        {"unsigned by 0x100", I_MUL32U, K(brg_nt_rv32ram16, 1), Cnst(I_CNST32, 0x100), {brg_nt_rv32ram16, 1469, 1 + 7}},
        {"unsigned by 0x10100", I_MUL32U, K(brg_nt_rv32ram16, 1), Cnst(I_CNST32, 0x10100),
         {brg_nt_rv32ram16, 1469, 1 + kPenalty}},
        {"signed -1 times", I_MUL32S, Cnst(I_CNST32, -1), K(brg_nt_v32ram16, 1), {brg_nt_rv32ram16, 1458, 1 + 17}},
        {"signed 0xFFFF times", I_MUL32S, Cnst(I_CNST32, 0xFFFF), K(brg_nt_v32ram16, 1),
         {brg_nt_rv32ram16, 1458, 1 + kPenalty}},
        {"float, banked by B", I_MULF, K(brg_nt_v32ram16, 1), K(brg_nt_bargF, 1), {brg_nt_aargF, 1595, 1 + 1 + 10}},
        {"float, A by a frame value", I_MULF, K(brg_nt_aargF, 1), K(brg_nt_v32stk, 1), {brg_nt_aargF, 1596, 1 + 1 + 14}},
    };
    // The 32-bit conditions look beyond the low half. 0x100 satisfies 1469, but 0x10100, with the
    // same low 16 bits, does not; likewise 1458 takes -1 and fails for 0xFFFF.
    for (const Case &c : cases) sRun(c);
}

// ---------------------------------------------- division and remainder

TEST(TraditionalDiv, ByteByOneKeepsTheDividend) {
    // There are no rules with the constant as the dividend.
    const Identity rows[] = {
        {I_DIV8S, brg_nt_s8ram8, 843, 0},    {I_DIV8S, brg_nt_v8ram8, 844, 0},   {I_DIV8S, brg_nt_v8ram16, 845, 0},
        {I_DIV8S, brg_nt_v8stk0, 846, 0},    {I_DIV8S, brg_nt_v8stk, 847, 0},    {I_DIV8S, brg_nt_rv8fsr0, 848, 0},
        {I_DIV8S, brg_nt_rv8tblptr, 849, 0}, {I_DIV8U, brg_nt_s8ram8, 857, 0},   {I_DIV8U, brg_nt_v8ram8, 858, 0},
        {I_DIV8U, brg_nt_v8ram16, 859, 0},   {I_DIV8U, brg_nt_v8stk0, 860, 0},   {I_DIV8U, brg_nt_v8stk, 861, 0},
        {I_DIV8U, brg_nt_rv8fsr0, 862, 0},   {I_DIV8U, brg_nt_rv8tblptr, 863, 0},
    };
    // With left_rule 0 each row labels two trees, dividing by 1 and by 2. The quotient by 1 must
    // keep the operand's nonterminal at cost 3.
    for (auto &r : rows) sIdentity(r);

    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_DIV8S, cnst(t, I_CNST8, 1), leaf(t, brg_nt_v8ram8, 3)));
    // Calls the operator's own labeller directly instead of going through label_one().
    _label_I_DIV8S(n);
    // No pattern takes the constant as the dividend, so v8ram8 must be missing altogether. A rule
    // that matched but failed its condition would show as 3 + kPenalty instead.
    expect(n, {brg_nt_v8ram8, 0, kNone}, "1 / x");
}

TEST(TraditionalDiv, WByAConstant) {
    const Kid w = K(brg_nt_wreg, 1);
    // Rule 900 takes powers of two from 2 to 128. 1 is a power of two but is refused, as is 0, and
    // both leave the penalty. For 6 the condition fails as well, but 6503 gives the remainder in
    // plain wreg at 1 + 1.
    const Case cases[] = {
        {"unsigned W / 2", I_DIV8U, w, Cnst(I_CNST8, 2), {brg_nt_wreg_Z, 864, 1 + 2}},
        {"unsigned W / 16 is plain W", I_DIV8U, w, Cnst(I_CNST8, 16), {brg_nt_wreg, 867, 1 + 2}},
        {"unsigned W / 128", I_DIV8U, w, Cnst(I_CNST8, 128), {brg_nt_wreg_Z, 870, 1 + 2}},
        {"unsigned W / 1 meets no W rule", I_DIV8U, w, Cnst(I_CNST8, 1), {brg_nt_wreg_Z, 864, 1 + kPenalty}},
        {"signed W / -1", I_DIV8S, w, Cnst(I_CNST8, 0xFF), {brg_nt_wreg_Z, 850, 1 + 1}},
        {"signed W / 1", I_DIV8S, w, Cnst(I_CNST8, 1), {brg_nt_wreg_Z, 850, 1 + kPenalty}},
        {"unsigned W % 2", I_MOD8U, w, Cnst(I_CNST8, 2), {brg_nt_wreg_Z, 900, 1 + 1}},
        {"unsigned W % 128", I_MOD8U, w, Cnst(I_CNST8, 128), {brg_nt_wreg_Z, 900, 1 + 1}},
        {"unsigned W % 1 is not a power from 2 up", I_MOD8U, w, Cnst(I_CNST8, 1), {brg_nt_wreg_Z, 900, 1 + kPenalty}},
        {"unsigned W % 0", I_MOD8U, w, Cnst(I_CNST8, 0), {brg_nt_wreg_Z, 900, 1 + kPenalty}},
        {"unsigned W % 6 multiplies", I_MOD8U, w, Cnst(I_CNST8, 6), {brg_nt_wreg, 6503, 1 + 1}},
        {"signed W / 10 multiplies", I_DIV8S, w, Cnst(I_CNST8, 10), {brg_nt_wreg, 6500, 1 + 1}},
    };
    for (const Case &c : cases) sRun(c);
}

// The result is an icnst at exactly the operand's cost, 2, since no code is needed for a remainder
// that is always 0. Signed rows accept 1 and 0xFF, which is -1. For unsigned operands 0xFF is 255,
// and 7 % 255 is 7, so only 1 qualifies.
TEST(TraditionalDiv, ByteRemainderByOneIsTheConstantZero) {
    const Case cases[] = {
        {"signed banked % 1", I_MOD8S, K(brg_nt_v8ram16, 2), Cnst(I_CNST8, 1), {brg_nt_icnst, 886, 2}},
        {"signed frame % -1", I_MOD8S, K(brg_nt_v8stk, 2), Cnst(I_CNST8, 0xFF), {brg_nt_icnst, 887, 2}},
        {"signed FSR0 % -1", I_MOD8S, K(brg_nt_rv8fsr0, 2), Cnst(I_CNST8, 0xFF), {brg_nt_icnst, 888, 2}},
        {"signed program % 1", I_MOD8S, K(brg_nt_rv8tblptr, 2), Cnst(I_CNST8, 1), {brg_nt_icnst, 889, 2}},
        {"signed banked % 2", I_MOD8S, K(brg_nt_v8ram16, 2), Cnst(I_CNST8, 2), {brg_nt_icnst, 886, 2 + kPenalty}},
        {"unsigned banked % 1", I_MOD8U, K(brg_nt_v8ram16, 2), Cnst(I_CNST8, 1), {brg_nt_icnst, 896, 2}},
        {"unsigned frame % 0xFF", I_MOD8U, K(brg_nt_v8stk, 2), Cnst(I_CNST8, 0xFF), {brg_nt_icnst, 897, 2 + kPenalty}},
        {"unsigned FSR0 % 1", I_MOD8U, K(brg_nt_rv8fsr0, 2), Cnst(I_CNST8, 1), {brg_nt_icnst, 898, 2}},
        {"unsigned program % 0xFF", I_MOD8U, K(brg_nt_rv8tblptr, 2), Cnst(I_CNST8, 0xFF),
         {brg_nt_icnst, 899, 2 + kPenalty}},
    };
    for (const Case &c : cases) sRun(c);
}

// The signed and unsigned remainders do not mirror each other: 890 takes a divisor in B for
// I_MOD8U, while the same operands under I_MOD8S must leave rem8 without a rule.
TEST(TraditionalDiv, ByteLibraryForms) {
    const Case cases[] = {
        {"signed banked / B", I_DIV8S, K(brg_nt_v8ram16, 1), K(brg_nt_barg8, 1), {brg_nt_aarg8, 837, 1 + 1 + 4}},
        {"unsigned A / frame", I_DIV8U, K(brg_nt_aarg8, 1), K(brg_nt_v8stk, 2), {brg_nt_aarg8, 856, 1 + 2 + 5}},
        {"unsigned banked % B", I_MOD8U, K(brg_nt_v8ram16, 1), K(brg_nt_barg8, 1), {brg_nt_rem8, 890, 1 + 1 + 4}},
        {"signed % has no B form", I_MOD8S, K(brg_nt_v8ram16, 1), K(brg_nt_barg8, 1), {brg_nt_rem8, 0, kNone}},
        {"signed frame % TABLAT", I_MOD8S, K(brg_nt_v8stk0, 1), K(brg_nt_tablat, 1), {brg_nt_rem8, 872, 1 + 1 + 8}},
        {"signed frame % program byte", I_MOD8S, K(brg_nt_v8stk, 1), K(brg_nt_rv8tblptr, 1),
         {brg_nt_rem8, 883, 1 + 1 + 10}},
        {"signed A % access byte", I_MOD8S, K(brg_nt_aarg8, 1), K(brg_nt_v8ram8, 1), {brg_nt_rem8, 874, 1 + 1 + 6}},
        // Exactly one of 884 and 885 is finite for any constant.
        {"signed A % 0x7F", I_MOD8S, K(brg_nt_aarg8, 1), Cnst(I_CNST8, 0x7F), {brg_nt_rem8, 884, 1 + 4}},
        {"signed A % 0", I_MOD8S, K(brg_nt_aarg8, 1), Cnst(I_CNST8, 0), {brg_nt_rem8, 884, 1 + 4}},
        {"signed A % 0x80", I_MOD8S, K(brg_nt_aarg8, 1), Cnst(I_CNST8, 0x80), {brg_nt_rem8, 885, 1 + 5}},
        {"signed A % -1", I_MOD8S, K(brg_nt_aarg8, 1), Cnst(I_CNST8, 0xFF), {brg_nt_rem8, 885, 1 + 5}},
    };
    // The sign bit of the constant chooses between 884 and 885: 0 and 0x7F take 884 at 1 + 4, 0x80
    // and 0xFF take 885 at 1 + 5. For 0x80, 884 first stores 1 + kPenalty, and 885 then replaces
    // it at 6.
    for (const Case &c : cases) sRun(c);
}

TEST(TraditionalDiv, FrameDivisorIntoAccessRamOnlyTiesWithTheChain) {
    // The A-argument quotient reaches rv16ram8 through s16ram8 (rule 171),
    // rv16ram16 (rule 189, +4) and rule 127 at exactly the total of the
    // signed rules 1145 and 1146, which therefore never replace it; the
    // unsigned operator, without those rules, ends the same.
    const Case cases[] = {
        {"signed, frame at 0", I_DIV16S, K(brg_nt_aarg16, 1), K(brg_nt_v16stk0, 2), {brg_nt_aarg16, 1140, 1 + 2 + 6},
         {brg_nt_rv16ram8, 127, 1 + 2 + 10}},
        {"signed, frame", I_DIV16S, K(brg_nt_aarg16, 1), K(brg_nt_v16stk, 2), {brg_nt_aarg16, 1141, 1 + 2 + 8},
         {brg_nt_rv16ram8, 127, 1 + 2 + 12}},
        {"unsigned, frame at 0", I_DIV16U, K(brg_nt_aarg16, 1), K(brg_nt_v16stk0, 2), {brg_nt_aarg16, 1155, 1 + 2 + 6},
         {brg_nt_rv16ram8, 127, 1 + 2 + 10}},
    };
    // With the frame value at 0, 1140 gives aarg16 at 9. Rule 171 adds nothing, 189 adds 4 and 127
    // adds nothing, so rv16ram8 is already 13 when 1145 arrives with the same total. A change of
    // one in any of these costs could alter the rule expected here.
    for (const Case &c : cases) sRun(c);
}

// For signed W / 2, 1149 stores rv16ram16 at 1 + 5, from which rv16ram8 can be had at the same 6
// through chain rule 127. Rule 1150 then gives rv16ram8 directly at 1 + 4, so both entries need
// checking.
TEST(TraditionalDiv, WideQuotientsAndRemainders) {
    const Case cases[] = {
        {"zero-extended W / 2, signed", I_DIV16S, K(brg_nt_wregZE, 1), Cnst(I_CNST16, 2),
         {brg_nt_rv16ram8, 1150, 1 + 4}, {brg_nt_rv16ram16, 1149, 1 + 5}},
        {"zero-extended W / 2, unsigned", I_DIV16U, K(brg_nt_wregZE, 1), Cnst(I_CNST16, 2),
         {brg_nt_rv16ram16, 1162, 1 + 5}},
        {"zero-extended W / 3", I_DIV16U, K(brg_nt_wregZE, 1), Cnst(I_CNST16, 3),
         {brg_nt_rv16ram16, 1162, 1 + kPenalty}},
        {"signed 16-bit % access value", I_MOD16S, K(brg_nt_aarg16, 1), K(brg_nt_v16ram8, 1),
         {brg_nt_rem16, 1167, 1 + 1 + 11}},
        {"signed 24-bit % through the library", I_MOD24S, K(brg_nt_aarg24, 1), K(brg_nt_v24ram16, 1),
         {brg_nt_rem24, 1330, 1 + 1 + 18}},
        {"unsigned 24-bit % through the library", I_MOD24U, K(brg_nt_aarg24, 1), K(brg_nt_v24ram16, 1),
         {brg_nt_rem24, 1336, 1 + 1 + 8}},
        {"signed 32-bit % a constant", I_MOD32S, K(brg_nt_rv32ram8, 1), K(brg_nt_icnst, 0, brg_nt_gcnst, 0),
         {brg_nt_rv32ram8, 1494, 1 + 16}, {brg_nt_rem32, 1496, 1 + 18}},
        {"unsigned 32-bit % a constant", I_MOD32U, K(brg_nt_rv32ram8, 1), K(brg_nt_icnst, 0, brg_nt_gcnst, 0),
         {brg_nt_rv32ram8, 1501, 1 + 8}, {brg_nt_rem32, 1503, 1 + 10}},
        {"unsigned 32-bit, constant dividend", I_MOD32U, K(brg_nt_gcnst, 0), K(brg_nt_rv32ram8, 1),
         {brg_nt_rem32, 1504, 1 + 10}},
        {"signed 32-bit / a general constant", I_DIV32S, K(brg_nt_rv32ram8, 1), K(brg_nt_gcnst, 0),
         {brg_nt_aarg32, 1480, 1 + 10}},
        {"unsigned access value / 0x100", I_DIV32U, K(brg_nt_v32ram8, 1), Cnst(I_CNST32, 0x100),
         {brg_nt_rv32ram8, 1488, 1 + 7}},
        {"unsigned access value / 0x10100", I_DIV32U, K(brg_nt_v32ram8, 1), Cnst(I_CNST32, 0x10100),
         {brg_nt_rv32ram8, 1488, 1 + kPenalty}},
        {"unsigned banked value / 0x100", I_DIV32U, K(brg_nt_v32ram16, 1), Cnst(I_CNST32, 0x100),
         {brg_nt_rv32ram16, 1487, 1 + 8}, {brg_nt_rv32ram8, 129, 1 + 8}},
        {"float A / frame value at 0", I_DIVF, K(brg_nt_aargF, 1), K(brg_nt_v32stk0, 2),
         {brg_nt_rv32ram16, 1602, 1 + 2 + 10}},
        {"float A / frame value", I_DIVF, K(brg_nt_aargF, 1), K(brg_nt_v32stk, 2), {brg_nt_rv32ram16, 1601, 1 + 2 + 22}},
        {"banked float / frame value", I_DIVF, Under(I_IND32RAM16, K(brg_nt_pram16, 1)), K(brg_nt_v32stk, 2),
         {brg_nt_rv32ram16, 1600, 1 + 2 + 30}},
        {"access float / B", I_DIVF, Under(I_IND32RAM8, K(brg_nt_pram8, 1)), K(brg_nt_bargF, 2),
         {brg_nt_rv32ram8, 1598, 1 + 2 + 18}},
    };
    // In the 32-bit remainder rows the constant offers both icnst and gcnst, and one labelling
    // fills two results: for I_MOD32S, rv32ram8 at 1 + 16 and rem32 at 1 + 18. The chain rule 129
    // adds nothing, so the banked quotient by 0x100 is 9 in both RAM nonterminals.
    for (const Case &c : cases) sRun(c);
}

// ------------------------------------------------------------ rule texts

TEST(TraditionalSubAssignMulDiv, RuleTexts) {
    // The cases above know rules only by number; the texts tie some of those numbers to their
    // patterns, so a shift in the numbering shows here. Rule 1117, with a widened frame byte as
    // its operand, is checked by its text alone.
    expect_rule_texts({
        {2250, "stmt: I_SUB8A(I_IND8RAM16(bitfoneram16),I_CNST8)"},
        {2337, "tablat: I_SUB8A(rv8tblptr,I_CNST8)"},
        {2771, "stmt: I_SUB24A(rv24tblptr,icnst)"},
        {3494, "rv32tblptr: I_MULFA(rv32tblptr,I_CNSTF)"},
        {787, "wreg_Z: I_MUL8S(wreg,I_CNST8)"},
        {1117, "rv16ram8: I_MUL16S(I_C8TO16U(v8stk),I_CNST16)"},
        {1121, "prod: I_MUL16S(wregZE,I_CNST16)"},
        {886, "icnst: I_MOD8S(v8ram16,I_CNST8)"},
        {1504, "rem32: I_MOD32U(gcnst,rv32ram8)"},
        {1598, "rv32ram8: I_DIVF(I_IND32RAM8(pram8),bargF)"},
    });
}

}  // namespace
