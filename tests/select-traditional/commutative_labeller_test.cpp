// Labelling of the commutative operators (I_cop8 ... I_copF) and of their
// compound assignments (I_cop8A ... I_copFA) in the non-extended grammar:
// which rule an operation and a constant select, what a failed condition
// costs (10000 in place of the rule's own cost), the own costs that follow
// the operation or a constant's bit, and ties that keep the earlier rule.
// Every labelled node has kids with prepared states; constants stand
// unlabelled, so that only the rules naming I_CNST8 or I_CNST16 use them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// The operation is not part of the opcode: one I_cop8 node stands for B_ADD, B_AND, B_OR or B_XOR,
// and the rule conditions read which one from cop. It therefore has to be stored before the node
// is labelled. Operand order is kept as given, so the caller decides on which side a constant
// stands.
pcodell_t *binary(TreeBuilder &t, int opcode, int cop, pcodell_t *l, pcodell_t *r) {
    pcodell_t *n = fresh(t.op(opcode, l, r));
    n->data.expr.cop = cop;
    return n;
}

// ------------------------------------------------------------ I_cop8

TEST(TraditionalCommutative, ByteWithAConstant) {
    // x (cost 3) combined with an unlabelled byte constant on one side.
    const struct {
        // Handed to expect() with the node, to tell the rows apart when one fails.
        const char *what;
        int cop;
        // The nonterminal that the non-constant kid derives. It picks the family of rules: x + 1
        // is rule 658 at own cost 1 for v8ram8, but 660 at own cost 2 for v8ram16.
        int kid_nt;
        // Mirrored patterns are separate rules with their own numbers: x & 0xFF is 600 and 0xFF &
        // x is 601, so both sides need rows.
        bool cnst_left;
        // Wider than the operand on purpose: -1 and 0x1FF both end in the byte 0xFF and must
        // satisfy the same condition as 0xFF.
        int32_t value;
        // Nonterminal, rule and total cost. The total is the kid's 3 plus the rule's own cost, so
        // an identity stays at 3, banked x + 1 comes to 5 and a failed condition to 10003. The
        // rule number is still recorded in the failed case, because a penalty makes a rule dear
        // without removing it.
        Want want;
    } cases[] = {
        {"x & 0xFF is x", B_AND, brg_nt_v8ram8, false, 0xFF, {brg_nt_v8ram8, 600, 3}},
        {"0xFF & x is x", B_AND, brg_nt_v8ram8, true, 0xFF, {brg_nt_v8ram8, 601, 3}},
        {"x & 0xFE is no identity", B_AND, brg_nt_v8ram8, false, 0xFE, {brg_nt_v8ram8, 600, 3 + kPenalty}},
        {"x | 0xFF is no identity either", B_OR, brg_nt_v8ram8, false, 0xFF, {brg_nt_v8ram8, 600, 3 + kPenalty}},
        {"x & -1: the byte counts", B_AND, brg_nt_v8ram8, false, -1, {brg_nt_v8ram8, 600, 3}},
        {"x & 0x1FF: only the low byte", B_AND, brg_nt_v8ram8, false, 0x1FF, {brg_nt_v8ram8, 600, 3}},
        {"x + 1 into W", B_ADD, brg_nt_v8ram8, false, 1, {brg_nt_wreg_Z, 658, 3 + 1}},
        {"x + 0xFF into W", B_ADD, brg_nt_v8ram8, false, 0xFF, {brg_nt_wreg_Z, 672, 3 + 1}},
        {"banked x + 1 into W", B_ADD, brg_nt_v8ram16, false, 1, {brg_nt_wreg_Z, 660, 3 + 2}},
        {"0xFF + banked x into W", B_ADD, brg_nt_v8ram16, true, 0xFF, {brg_nt_wreg_Z, 675, 3 + 2}},
        // Every rule fails here; the first stored wreg_Z may come from a chain
        // rule of an earlier failed identity, so only the cost is checked.
        {"x + 2 has no rule of its own", B_ADD, brg_nt_v8ram8, false, 2, {brg_nt_wreg_Z, kAnyRule, 3 + kPenalty}},
        {"x | 1 is no increment", B_OR, brg_nt_v8ram8, false, 1, {brg_nt_wreg_Z, kAnyRule, 3 + kPenalty}},
        {"frame slot at 0 ^ 0xFF", B_XOR, brg_nt_v8stk0, false, 0xFF, {brg_nt_wreg_Z, 634, 3 + 1}},
        {"frame slot at k ^ 0xFF", B_XOR, brg_nt_v8stk, false, 0xFF, {brg_nt_wreg_Z, 636, 3 + 2}},
        {"0xFF ^ program byte", B_XOR, brg_nt_rv8tblptr, true, 0xFF, {brg_nt_wreg_Z, 641, 3 + 2}},
        {"W | 0 is W", B_OR, brg_nt_wreg, false, 0, {brg_nt_wreg, 614, 3}},
        {"0 | W is W", B_OR, brg_nt_wreg, true, 0, {brg_nt_wreg, 615, 3}},
        {"W & 0 is not W", B_AND, brg_nt_wreg, false, 0, {brg_nt_wreg, 614, 3 + kPenalty}},
        {"banked x | 0: 616 before its repeat 618", B_OR, brg_nt_v8ram16, false, 0, {brg_nt_v8ram16, 616, 3}},
        {"0 | banked x: 617 before 619", B_OR, brg_nt_v8ram16, true, 0, {brg_nt_v8ram16, 617, 3}},
        {"program byte ^ 0", B_XOR, brg_nt_rv8tblptr, false, 0, {brg_nt_rv8tblptr, 654, 3}},
        {"s8ram8 + 0", B_ADD, brg_nt_s8ram8, false, 0, {brg_nt_s8ram8, 684, 3}},
        {"0 + FSR0 byte", B_ADD, brg_nt_rv8fsr0, true, 0, {brg_nt_rv8fsr0, 695, 3}},
        {"FSR0 byte + 0", B_ADD, brg_nt_rv8fsr0, false, 0, {brg_nt_rv8fsr0, 694, 3}},
        {"frame slot at k ^ 0", B_XOR, brg_nt_v8stk, false, 0, {brg_nt_v8stk, 650, 3}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // This 3 is the first term of the costs in the table; the two have to change together.
        pcodell_t *x = leaf(t, c.kid_nt, 3);
        pcodell_t *k = cnst(t, I_CNST8, c.value);
        pcodell_t *n = c.cnst_left ? binary(t, I_cop8, c.cop, k, x) : binary(t, I_cop8, c.cop, x, k);
        // Called directly on the one node under test. The kid's costs come from the state that
        // leaf() prepared, so the result depends on no other labeller.
        _label_I_cop8(n);
        expect(n, c.want, c.what);
    }
}

// A failed condition and an underivable kid look different in the state. The first records its
// rule at the penalty cost; the second records nothing, leaving rule 0 and cost kNone. Here the
// conditions hold (AND with 0, OR with 0xFF), yet a pattern such as I_cop8(I_CNST8,dontcare8) of
// rule 597 still needs a cost for dontcare8, and there is none.
TEST(TraditionalCommutative, ConstantResultsAreNeverRecorded) {
    // x & 0 and x | 0xFF have rules with the leaf dontcare8, which nothing
    // derives: icnst stays underivable at the node.
    const struct {
        int cop;
        int32_t value;
        bool cnst_left;
    } cases[] = {{B_AND, 0, false}, {B_AND, 0, true}, {B_OR, 0xFF, false}, {B_OR, 0xFF, true}};
    for (auto &c : cases) {
        TreeBuilder t;
        // The cost of 1 does not enter the expectations: x only has to be a valid operand, so that
        // the missing result cannot be blamed on it.
        pcodell_t *x = leaf(t, brg_nt_v8ram8, 1);
        pcodell_t *k = cnst(t, I_CNST8, c.value);
        pcodell_t *n = c.cnst_left ? binary(t, I_cop8, c.cop, k, x) : binary(t, I_cop8, c.cop, x, k);
        _label_I_cop8(n);
        // Both halves of the entry are checked: no rule number stored for icnst, and the cost
        // still at its underivable value.
        EXPECT_EQ(_rule(n->state, brg_nt_icnst), 0) << c.cop << " " << c.value;
        EXPECT_EQ(n->state->cost[brg_nt_icnst], kNone) << c.cop << " " << c.value;
    }
}

// The condition asks for an AND and exactly one set bit in the constant. 0x08 passes at the kid's
// cost of 2, since the rule itself is free; 0x00, 0x0C and 0x21 fail it and come to 10002. A
// constant on the left is another matter: the pattern has it on the right only, so nothing matches
// and the entry stays at rule 0 and kNone.
TEST(TraditionalCommutative, SingleBitMasks) {
    const struct {
        const char *what;
        int cop;
        int inner_nt;  // 0: an access-RAM byte as the left kid itself
        int32_t value;
        bool cnst_left;
        Want want;
    } cases[] = {
        {"x & 0x08", B_AND, 0, 0x08, false, {brg_nt_bitmaskram8, 3953, 2}},
        {"x & 0x80", B_AND, 0, 0x80, false, {brg_nt_bitmaskram8, 3953, 2}},
        {"x & 0x00: no bit", B_AND, 0, 0x00, false, {brg_nt_bitmaskram8, 3953, 2 + kPenalty}},
        {"x & 0x0C: two bits", B_AND, 0, 0x0C, false, {brg_nt_bitmaskram8, 3953, 2 + kPenalty}},
        {"x | 0x08: not an AND", B_OR, 0, 0x08, false, {brg_nt_bitmaskram8, 3953, 2 + kPenalty}},
        {"0x08 & x: constant on the left", B_AND, 0, 0x08, true, {brg_nt_bitmaskram8, 0, kNone}},
        {"banked byte & 0x01", B_AND, brg_nt_pram16, 0x01, false, {brg_nt_bitmaskram16, 3954, 2}},
        {"frame byte & 0x40", B_AND, brg_nt_pstk, 0x40, false, {brg_nt_bitmaskstk, 3955, 2}},
        {"frame byte at 0 & 0x20", B_AND, brg_nt_pstk0, 0x20, false, {brg_nt_bitmaskstk0, 3956, 2}},
        {"frame byte at 0 & 0x21", B_AND, brg_nt_pstk0, 0x21, false, {brg_nt_bitmaskstk0, 3956, 2 + kPenalty}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // The banked and frame rules look through the indirection to the address below it, as in
        // I_cop8(I_IND8RAM16(pstk0),I_CNST8) of rule 3956. The prepared state therefore belongs to
        // the address leaf, under an I_IND8RAM16 node that is not labelled here. The access-RAM
        // rows need no such node, as the byte is a leaf already.
        pcodell_t *x = c.inner_nt ? fresh(t.op(I_IND8RAM16, leaf(t, c.inner_nt, 2))) : leaf(t, brg_nt_v8ram8, 2);
        pcodell_t *k = cnst(t, I_CNST8, c.value);
        pcodell_t *n = c.cnst_left ? binary(t, I_cop8, c.cop, k, x) : binary(t, I_cop8, c.cop, x, k);
        _label_I_cop8(n);
        // The rule number tells the three I_IND8RAM16 forms apart: 3954 for a banked address, 3955
        // for a frame address and 3956 for the frame address at offset 0.
        expect(n, c.want, c.what);
    }
}

// ----------------------------------------- two operands with prepared states

struct TwoKids {
    // One row of a table whose operands are both leaves with prepared states, so that a rule is
    // tested without labelling anything beneath the operator.
    const char *what;
    int opcode, cop;
    // The nonterminal and cost given to each leaf. The two costs add up to 3 in the tables below,
    // which is why their expected totals are written as 3 plus the rule's own cost.
    int left_nt, left_cost, right_nt, right_cost;
    Want want;
};

// The count is passed separately because the array decays to a pointer here, and its length cannot
// be recovered inside the function.
void sRunTwoKids(const TwoKids *cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const TwoKids &c = cases[i];
        TreeBuilder t;
        // The kids' sides follow from the argument positions. C++ leaves open which leaf() call
        // runs first, so nothing may depend on the order in which the two leaves are created.
        pcodell_t *n = binary(t, c.opcode, c.cop, leaf(t, c.left_nt, c.left_cost), leaf(t, c.right_nt, c.right_cost));
        // A table mixes opcodes, such as I_cop16, I_cop24 and I_ADDF, so the labeller cannot be
        // named here as it is in the tests of a single opcode.
        label_one(n);
        expect(n, c.want, c.what);
    }
}

// Rows with the same kids and a different operation show what a condition or a cost depends on.
// For x & wregC, rule 1001 wants an addition and comes to 10003, then rule 1012 with the same
// pattern comes to 3 + 7 = 10 and replaces it; for x + wregC the roles are reversed. For the frame
// word and W, rule 993 stays the same and only its own cost moves, giving 14 for +, 13 for & and
// 12 for | and ^.
TEST(TraditionalCommutative, WiderOperators) {
    const TwoKids cases[] = {
        // The frame word with a zero-extended W costs by the operation.
        {"frame + W", I_cop16, B_ADD, brg_nt_v16stk, 2, brg_nt_wregZE, 1, {brg_nt_rv16ram8, 993, 3 + 11}},
        {"frame & W", I_cop16, B_AND, brg_nt_v16stk, 2, brg_nt_wregZE, 1, {brg_nt_rv16ram8, 993, 3 + 10}},
        {"frame | W", I_cop16, B_OR, brg_nt_v16stk, 2, brg_nt_wregZE, 1, {brg_nt_rv16ram8, 993, 3 + 9}},
        {"frame ^ W", I_cop16, B_XOR, brg_nt_v16stk, 2, brg_nt_wregZE, 1, {brg_nt_rv16ram8, 993, 3 + 9}},
        // One text, opposite conditions: the operation picks the rule.
        {"x + wregC", I_cop16, B_ADD, brg_nt_v16ram8, 2, brg_nt_wregC, 1, {brg_nt_rv16ram16, 1001, 3 + 7}},
        {"x & wregC", I_cop16, B_AND, brg_nt_v16ram8, 2, brg_nt_wregC, 1, {brg_nt_rv16ram16, 1012, 3 + 7}},
        {"wregZE + banked x", I_cop16, B_ADD, brg_nt_wregZE, 2, brg_nt_v16ram16, 1, {brg_nt_rv16ram16, 1010, 3 + 9}},
        {"wregZE ^ banked x", I_cop16, B_XOR, brg_nt_wregZE, 2, brg_nt_v16ram16, 1, {brg_nt_rv16ram16, 1022, 3 + 5}},
        {"constant + wregZE", I_cop16, B_ADD, brg_nt_gcnst, 2, brg_nt_wregZE, 1, {brg_nt_rv16ram8, 1037, 3 + 5}},
        {"constant | wregZE", I_cop16, B_OR, brg_nt_gcnst, 2, brg_nt_wregZE, 1, {brg_nt_rv16ram8, 1037, 3 + kPenalty}},
        // Address arithmetic folds the constant for an addition only.
        {"pointer + k", I_cop16, B_ADD, brg_nt_pram8, 2, brg_nt_icnst, 1, {brg_nt_pram8, 2057, 3}},
        {"k + pointer", I_cop16, B_ADD, brg_nt_icnst, 1, brg_nt_pram8, 2, {brg_nt_pram8, 2058, 3}},
        {"pointer | k", I_cop16, B_OR, brg_nt_pram8, 2, brg_nt_icnst, 1, {brg_nt_pram8, 2057, 3 + kPenalty}},
        {"frame address + k", I_cop16, B_ADD, brg_nt_pstk, 2, brg_nt_icnst, 1, {brg_nt_pstk, 2065, 3}},
        {"k + program address", I_cop16, B_ADD, brg_nt_icnst, 1, brg_nt_prom16, 2, {brg_nt_prom16, 2070, 3}},
        {"long program address + k", I_cop24, B_ADD, brg_nt_prom24, 2, brg_nt_icnst, 1, {brg_nt_prom24, 2073, 3}},
        {"long program address & k", I_cop24, B_AND, brg_nt_prom24, 2, brg_nt_icnst, 1, {brg_nt_prom24, 2073, 3 + kPenalty}},
        // The 24- and 32-bit rules look at neither the operation nor the value.
        {"24-bit x + k", I_cop24, B_ADD, brg_nt_rv24ram8, 2, brg_nt_icnst, 1, {brg_nt_rv24ram8, 1256, 3 + 6}},
        {"24-bit x ^ k", I_cop24, B_XOR, brg_nt_rv24ram8, 2, brg_nt_icnst, 1, {brg_nt_rv24ram8, 1256, 3 + 6}},
        {"24-bit program + banked", I_cop24, B_OR, brg_nt_rv24tblptr, 2, brg_nt_v24ram16, 1, {brg_nt_rv24ram8, 1251, 3 + 17}},
        {"32-bit FSR0 into a temporary", I_cop32, B_AND, brg_nt_rv32fsr0, 2, brg_nt_tmp32, 1, {brg_nt_tmp32, 1380, 3 + 8}},
        {"32-bit program + k", I_cop32, B_ADD, brg_nt_rv32tblptr, 2, brg_nt_icnst, 1, {brg_nt_rv32ram8, 1411, 3 + 18}},
        {"32-bit banked + banked", I_cop32, B_XOR, brg_nt_v32ram16, 2, brg_nt_v32ram16, 1, {brg_nt_rv32ram8, 1373, 3 + 18}},
        {"float addition", I_ADDF, B_ADD, brg_nt_v32ram16, 2, brg_nt_bargF, 1, {brg_nt_aargF, 1594, 3 + 10}},
    };
    // sizeof needs the array itself, so the count is taken here; a new row is then run without
    // further changes.
    sRunTwoKids(cases, sizeof cases / sizeof cases[0]);
}

TEST(TraditionalCommutative, ZeroExtendedBytes) {
    // A banked byte and W, both widened without sign: the sum keeps its
    // carry (wregC); the other operations leave a zero high byte (wregZE).
    for (int cop : {B_ADD, B_AND, B_OR, B_XOR}) {
        TreeBuilder t;
        pcodell_t *l = fresh(t.op(I_C8TO16U, leaf(t, brg_nt_v8ram16, 2)));
        // The conversions belong to the rules' patterns, so the leaves below them carry the costs:
        // 2 for the banked byte and 1 for W make the 3 in both expectations.
        pcodell_t *r = fresh(t.op(I_C8TO16U, leaf(t, brg_nt_wreg, 1)));
        pcodell_t *n = binary(t, I_cop16, cop, l, r);
        _label_I_cop16(n);
        bool add = cop == B_ADD;
        // The two rules derive different nonterminals and do not compete, so both are recorded in
        // the same state. For B_ADD, wregC costs 5 and wregZE 10003; for the other three
        // operations it is the other way round. Checking both entries shows that the failing one
        // is priced out and not just left unchecked.
        expect(n, {brg_nt_wregC, 994, 3 + (add ? 2 : kPenalty)}, "wregC");
        expect(n, {brg_nt_wregZE, 995, 3 + (add ? kPenalty : 2)}, "wregZE");
    }
}

// Rule 1043 drops an AND that changes nothing. The constant is compared as a 16-bit word: -1 and
// 0x1FFFF both reduce to 0xFFFF and pass, while 0x00FF and 0xFFFE each leave some bits clear and
// fail. An OR with 0xFFFF has the right constant but the wrong operation, and fails too.
TEST(TraditionalCommutative, WordAndWithAllOnes) {
    const struct {
        int cop;
        int32_t value;
        // The rule's own cost, to be added to the 4 of the left leaf: a total of 4 when the
        // condition holds, 10004 when it fails.
        int own;
    } cases[] = {
        {B_AND, 0xFFFF, 0},    {B_AND, -1, 0},         {B_AND, 0x1FFFF, 0},  // only the 16-bit word
        {B_AND, 0x00FF, kPenalty}, {B_AND, 0xFFFE, kPenalty}, {B_OR, 0xFFFF, kPenalty},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // The constant has no state of its own and adds no cost, as the pattern names I_CNST16
        // itself.
        pcodell_t *n = binary(t, I_cop16, c.cop, leaf(t, brg_nt_rv16ram8, 4), cnst(t, I_CNST16, c.value));
        _label_I_cop16(n);
        expect(n, {brg_nt_rv16ram8, 1043, 4 + c.own}, "x op constant");
    }
}

// ----------------------------------------------------------- I_cop8A

// Where the destination of a byte compound assignment lies.
enum Dest { kAccess, kBanked, kFrame0, kFrameK, kFsr0, kTblptr };

// Builds the left kid in the shape the compound rules expect. The access, banked and frame forms
// are an indirection over an address leaf; banked and frame share I_IND8RAM16 and differ only in
// the nonterminal of that address. The FSR0 and TBLPTR forms are leaves that already stand for the
// byte. The cost goes to the leaf in all six cases, so a destination costs the same whatever its
// shape.
pcodell_t *sDest(TreeBuilder &t, Dest d, int cost) {
    switch (d) {
    case kAccess: return fresh(t.op(I_IND8RAM8, leaf(t, brg_nt_pram8, cost)));
    case kBanked: return fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_pram16, cost)));
    case kFrame0: return fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_pstk0, cost)));
    case kFrameK: return fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_pstk, cost)));
    case kFsr0: return leaf(t, brg_nt_rv8fsr0, cost);
    case kTblptr: return leaf(t, brg_nt_rv8tblptr, cost);
    }
    // The enumerators all return above; this line is reached only for a value outside the enum.
    return nullptr;
}

// One assignment can be recorded under several nonterminals, and a row checks just one of them: x
// |= 0xFF gives v8ram8 by rule 2192 and icnst by rule 2193, both at 2 + 1 = 3. Where no condition
// holds, the rules tie at 10002 and the earliest stays, which is why x &= 0x11 reports 2191, the
// rule that x |= 0x10 uses.
TEST(TraditionalCompound, ByteWithAConstant) {
    // The destination's address costs 2.
    const struct {
        const char *what;
        // Selects the shape built by sDest(). The same operation may have different results per
        // place: program x ^= 0 costs nothing extra as rv8tblptr, but 1 more when the result is
        // wanted in TABLAT.
        Dest dest;
        int cop;
        int32_t value;
        // The total starts from the destination's 2 alone, because the unlabelled constant
        // contributes nothing.
        Want want;
    } cases[] = {
        {"x |= 0x10: BSF", kAccess, B_OR, 0x10, {brg_nt_v8ram8, 2191, 2 + 1}},
        {"x |= 0x11: two bits", kAccess, B_OR, 0x11, {brg_nt_v8ram8, 2191, 2 + kPenalty}},
        {"x |= -1: SETF", kAccess, B_OR, -1, {brg_nt_v8ram8, 2192, 2 + 1}},
        {"x |= 0xFF also a constant", kAccess, B_OR, 0xFF, {brg_nt_icnst, 2193, 2 + 1}},
        {"x &= 0xEF: BCF", kAccess, B_AND, 0xEF, {brg_nt_v8ram8, 2201, 2 + 1}},
        {"x &= 0xFF: nothing", kAccess, B_AND, 0xFF, {brg_nt_v8ram8, 2204, 2}},
        {"x &= 0: CLRF", kAccess, B_AND, 0, {brg_nt_v8ram8, 2202, 2 + 1}},
        {"x &= 0 also a constant", kAccess, B_AND, 0, {brg_nt_icnst, 2203, 2 + 1}},
        {"x &= 0x11 has no rule", kAccess, B_AND, 0x11, {brg_nt_v8ram8, 2191, 2 + kPenalty}},
        {"banked x ^= 0x04: BTG", kBanked, B_XOR, 0x04, {brg_nt_v8ram16, 2212, 2 + 2}},
        {"banked x ^= 0xFF: COMF", kBanked, B_XOR, 0xFF, {brg_nt_v8ram16, 2213, 2 + 2}},
        {"frame x += 0", kFrame0, B_ADD, 0, {brg_nt_v8stk0, 2225, 2}},
        {"FSR0 x &= 0: CLRF", kFsr0, B_AND, 0, {brg_nt_rv8fsr0, 2265, 2 + 1}},
        {"FSR0 x &= 0 also a constant", kFsr0, B_AND, 0, {brg_nt_icnst, 2266, 2 + 1}},
        {"program x ^= 0 behind TBLPTR", kTblptr, B_XOR, 0, {brg_nt_rv8tblptr, 2270, 2}},
        {"program x ^= 0 in TABLAT", kTblptr, B_XOR, 0, {brg_nt_tablat, 2281, 2 + 1}},
        {"program x ^= 0xFF in TABLAT", kTblptr, B_XOR, 0xFF, {brg_nt_tablat, 2280, 2 + 3}},
        {"program x ^= 0xFF has no TBLPTR rule", kTblptr, B_XOR, 0xFF, {brg_nt_rv8tblptr, 2268, 2 + kPenalty}},
        {"program x |= 0xFF: SETF needs no read", kTblptr, B_OR, 0xFF, {brg_nt_tablat, 2273, 2 + 2}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // The destination is the left kid in these rows and the constant the right one, so unlike
        // I_cop8 above there is no mirrored form to try.
        pcodell_t *n = binary(t, I_cop8A, c.cop, sDest(t, c.dest, 2), cnst(t, I_CNST8, c.value));
        _label_I_cop8A(n);
        expect(n, c.want, c.what);
    }
}

// For x |= 0x80, rule 2159 has the own cost 7 + 1 = 8, so rule 2233 with 2 replaces it and the
// total is 4. For x |= 0x01 the own cost is 0 + 1 = 1, which 2 cannot beat, and 2159 stays.
// Additions of a small n are priced by their length: n = 2 costs 3 and n = 5 costs 6 under rule
// 6039, against the 7 of rule 6041 seen for 6.
TEST(TraditionalCompound, FrameSlotAwayFromOffsetZero) {
    // Rules 2158 (AND) and 2159 (OR) come first and cost log2 of the
    // constant plus 1, which is 0 for a constant that is not a single bit;
    // the one-instruction rules then replace them only when cheaper.
    const struct {
        const char *what;
        int cop;
        // A subtraction is written as an addition of the negated byte: x -= 2 is B_ADD with 0xFE,
        // and 0xFF stands for a decrement by 1.
        int32_t value;
        Want want;
    } cases[] = {
        {"x |= 0x01", B_OR, 0x01, {brg_nt_v8stk, 2159, 2 + 1}},
        {"x |= 0x80: BSF is cheaper", B_OR, 0x80, {brg_nt_v8stk, 2233, 2 + 2}},
        {"x |= 0x03", B_OR, 0x03, {brg_nt_v8stk, 2159, 2}},
        {"x |= 0xFF", B_OR, 0xFF, {brg_nt_v8stk, 2159, 2}},
        {"x &= 0", B_AND, 0x00, {brg_nt_v8stk, 2158, 2}},
        {"x &= 0x10", B_AND, 0x10, {brg_nt_v8stk, 2158, 2 + 5}},
        {"x &= 0 also a constant", B_AND, 0x00, {brg_nt_icnst, 2252, 2 + 2}},
        {"x += 1: INCF", B_ADD, 0x01, {brg_nt_v8stk, 2237, 2 + 2}},
        {"x += 0xFF: DECF", B_ADD, 0xFF, {brg_nt_v8stk, 2238, 2 + 2}},
        {"x += 2: two INCF", B_ADD, 0x02, {brg_nt_v8stk, 6039, 2 + 3}},
        {"x += 5: five INCF", B_ADD, 0x05, {brg_nt_v8stk, 6039, 2 + 6}},
        {"x += 6: through W and INDF1", B_ADD, 0x06, {brg_nt_v8stk, 6041, 2 + 7}},
        {"x -= 2: two DECF", B_ADD, 0xFE, {brg_nt_v8stk, 6040, 2 + 3}},
        {"x ^= 0x5A: through W and INDF1", B_XOR, 0x5A, {brg_nt_v8stk, 6041, 2 + 7}},
        {"x ^= 0: nothing", B_XOR, 0x00, {brg_nt_v8stk, 2242, 2}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // The destination is fixed to the address pstk under I_IND8RAM16; with pstk0 in its place,
        // the rules for offset 0 would be matched instead.
        pcodell_t *n = binary(t, I_cop8A, c.cop, sDest(t, kFrameK, 2), cnst(t, I_CNST8, c.value));
        _label_I_cop8A(n);
        expect(n, c.want, c.what);
    }
}

// Some rows use the same tree twice to ask for different results. The 24-bit FSR0 addition costs 3
// + 6 = 9 as a statement by rule 2725, but 3 + 12 = 15 by rule 2724 when its value is still
// needed. For the frame word with wregZE the rule stays 2605 and the operation sets the price: 2
// for &, 1 for the other three.
TEST(TraditionalCompound, OperandsWithPreparedStates) {
    const TwoKids cases[] = {
        {"FSR0 byte op= frame byte", I_cop8A, B_ADD, brg_nt_rv8fsr0, 2, brg_nt_v8stk, 1, {brg_nt_rv8fsr0, 2173, 3 + 3}},
        {"bit-field through FSR0", I_cop8A, B_OR, brg_nt_rvbitffsr0, 2, brg_nt_v8ram8, 1, {brg_nt_wreg, 2175, 3 + 13}},
        {"program byte into TABLAT", I_cop8A, B_XOR, brg_nt_rv8tblptr, 2, brg_nt_v8stk, 1, {brg_nt_tablat, 2190, 3 + 5}},
        {"frame word &= wregZE", I_cop16A, B_AND, brg_nt_v16stk0, 2, brg_nt_wregZE, 1, {brg_nt_v16stk0, 2605, 3 + 2}},
        {"frame word += wregZE", I_cop16A, B_ADD, brg_nt_v16stk0, 2, brg_nt_wregZE, 1, {brg_nt_v16stk0, 2605, 3 + 1}},
        {"frame word |= wregZE", I_cop16A, B_OR, brg_nt_v16stk0, 2, brg_nt_wregZE, 1, {brg_nt_v16stk0, 2605, 3 + 1}},
        {"frame word ^= wregZE", I_cop16A, B_XOR, brg_nt_v16stk0, 2, brg_nt_wregZE, 1, {brg_nt_v16stk0, 2605, 3 + 1}},
        {"FSR0 word op= k", I_cop16A, B_AND, brg_nt_rv16fsr0, 2, brg_nt_icnst, 1, {brg_nt_rv16fsr0, 2604, 3 + 3}},
        {"24-bit FSR0 op= x as a statement", I_cop24A, B_ADD, brg_nt_rv24fsr0, 2, brg_nt_v24ram8, 1, {brg_nt_stmt, 2725, 3 + 6}},
        {"24-bit FSR0 op= x keeps the value", I_cop24A, B_ADD, brg_nt_rv24fsr0, 2, brg_nt_v24ram8, 1, {brg_nt_rv24ram16, 2724, 3 + 12}},
        {"24-bit FSR0 op= k", I_cop24A, B_OR, brg_nt_rv24fsr0, 2, brg_nt_icnst, 1, {brg_nt_rv24ram8, 2730, 3 + 10}},
        {"32-bit frame slot at 0", I_cop32A, B_XOR, brg_nt_v32stk0, 2, brg_nt_v32ram8, 1, {brg_nt_stmt, 2900, 3 + 10}},
        {"32-bit program op= k as a statement", I_cop32A, B_AND, brg_nt_rv32tblptr, 2, brg_nt_icnst, 1, {brg_nt_stmt, 2918, 3 + 11}},
        {"float through FSR0", I_ADDFA, B_ADD, brg_nt_rv32fsr0, 2, brg_nt_v32ram16, 1, {brg_nt_rv32fsr0, 3483, 3 + 26}},
    };
    sRunTwoKids(cases, sizeof cases / sizeof cases[0]);
}

// Here the destination, and in one block the value too, has an operator of its own inside the
// pattern, so the trees are built by hand and not from a TwoKids row.
TEST(TraditionalCompound, InnerOperators) {
    {
        // A one-bit field in access RAM: any operation, any constant.
        for (int cop : {B_ADD, B_AND, B_OR, B_XOR}) {
            TreeBuilder t;
            pcodell_t *dest = fresh(t.op(I_IND8RAM8, leaf(t, brg_nt_bitfoneram8, 2)));
            // 0x37 has several bits set although the field is one bit wide: the rules do not test
            // the constant, and the total stays 2 + 1 for all four operations.
            pcodell_t *n = binary(t, I_cop8A, cop, dest, cnst(t, I_CNST8, 0x37));
            _label_I_cop8A(n);
            expect(n, {brg_nt_stmt, 2248, 2 + 1}, "bit-field statement");
            // The statement and the value form are recorded side by side in one state, so both are
            // read from the same labelled node.
            expect(n, {brg_nt_bitfoneram8, 2249, 2 + 1}, "bit-field value");
        }
    }
    {
        // A banked 32-bit destination with a zero-extended banked word; the
        // same destination under an indirection of another width matches
        // nothing.
        const struct {
            const char *what;
            // The only difference between the two trees. With I_IND16RAM16 the pattern of rule
            // 2894 does not match at all, so the expected entry is rule 0 at kNone and not a
            // penalty.
            int ind;
            Want want;
        } dests[] = {
            {"widened word", I_IND32RAM16, {brg_nt_v32ram16, 2894, 3 + 8}},
            {"wrong indirection", I_IND16RAM16, {brg_nt_v32ram16, 0, kNone}},
        };
        for (auto &d : dests) {
            TreeBuilder t;
            pcodell_t *dest = fresh(t.op(d.ind, leaf(t, brg_nt_pram16, 2)));
            // The word's cost of 1 sits below the conversion and counts together with the
            // address's 2: the matching tree comes to 2 + 1 + 8 = 11.
            pcodell_t *value = fresh(t.op(I_C16TO32U, leaf(t, brg_nt_v16ram16, 1)));
            pcodell_t *n = binary(t, I_cop32A, B_ADD, dest, value);
            _label_I_cop32A(n);
            expect(n, d.want, d.what);
        }
    }
    {
        // A float constant added to a value in program memory.
        TreeBuilder t;
        // The node's opcode is I_ADDFA, while the labeller and the rule text go by the name
        // I_copFA. Only the left leaf has a cost, so the total is 2 + 47 = 49.
        pcodell_t *n = binary(t, I_ADDFA, B_ADD, leaf(t, brg_nt_rv32tblptr, 2), cnst(t, I_CNSTF, 0));
        _label_I_copFA(n);
        expect(n, {brg_nt_rv32tblptr, 3484, 2 + 47}, "float constant");
    }
}

// Ties the bare numbers used in the tables above to their patterns. If the rules are renumbered, a
// mismatch here shows that the expected numbers are out of date, and not that the labelling has
// changed.
TEST(TraditionalCommutative, RuleTexts) {
    expect_rule_texts({
        {616, "v8ram16: I_cop8(v8ram16,I_CNST8)"},
        {597, "icnst: I_cop8(I_CNST8,dontcare8)"},
        {1043, "rv16ram8: I_cop16(rv16ram8,I_CNST16)"},
        {3956, "bitmaskstk0: I_cop8(I_IND8RAM16(pstk0),I_CNST8)"},
        {2252, "icnst: I_cop8A(I_IND8RAM16(pstk),I_CNST8)"},
        {2894, "v32ram16: I_cop32A(I_IND32RAM16(pram16),I_C16TO32U(v16ram16))"},
        {3484, "rv32tblptr: I_copFA(rv32tblptr,I_CNSTF)"},
    });
    // The two texts are the same, so rule 618 can at best tie with 616. This is the reason why the
    // row for banked x | 0 expects the earlier number.
    EXPECT_STREQ(_string[618], _string[616]);
}

}  // namespace
