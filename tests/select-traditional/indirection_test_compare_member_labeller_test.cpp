// Labellers of the traditional grammar for reads through an address (I_IND*),
// truth tests and logic (I_TST*, I_LNOT, I_LOR, I_LAND), comparisons (I_LT*,
// I_GT*, I_EQ*) and member addresses (I_MEMBER*): which rule each kind of
// operand selects and at what cost, what a failed condition costs, how inner
// operators gate a pattern, how ties keep the earlier rule, and where the
// chain rules that a store sets off meet the later rules of the labeller.
#include <gtest/gtest.h>

#include <cstdint>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// Up to two nonterminals that a prepared kid derives (nt 0: unused).
using Kid = NtCost[2];

// Decides in operand() whether a Side's value is used: it is written into a node of these four
// operators and dropped for anything else.
bool sIsConstant(int op) { return op == I_CNST8 || op == I_CNST16 || op == I_CNST24 || op == I_CNST32; }

// An operand: a prepared kid (op 0), a constant node of that operator and
// value carrying the prepared costs, or an inner operator over the kid.
pcodell_t *operand(TreeBuilder &t, int op, int32_t value, const Kid &k) {
    // Operator 0 stands for no operator in these tables, so the kid's costs are the operand's own
    // and the value is ignored.
    if (op == 0) return leaf(t, k);
    // The costs in k land on the constant node itself. {I_CNST16, 0x1234, {}} can therefore only
    // match a pattern that names I_CNST16, while adding {brg_nt_gcnst, 0} lets the same node also
    // match as a gcnst leaf, and the two rules then compete on cost.
    if (sIsConstant(op)) return cnst(t, op, value, k);
    // Here k belongs to the node below the operator, not to the operator itself, so a rule has to
    // name the operator in its pattern to reach those costs.
    return fresh(t.op(op, leaf(t, k)));
}

// The operators top-down from the labelled node's kid to the prepared kid:
// each inner node derives nothing, so only the pattern leaves count.
pcodell_t *under(TreeBuilder &t, int op1, int op2, pcodell_t *bottom) {
    // Wraps from the bottom up, which is why op2 goes on before op1: op1 must end as the direct
    // kid of the labelled node. With I_MEMBERRAM16 and I_INDXRAM16 over v16ram16, a labelled
    // I_IND8RAM16 gives the tree of rule 366, I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16))).
    // With both operators 0 the bottom node comes back unchanged.
    pcodell_t *n = bottom;
    if (op2) n = fresh(t.op(op2, n));
    if (op1) n = fresh(t.op(op1, n));
    return n;
}

// A labelled node over up to two inner operators (0: none), outermost first,
// over a prepared kid, with the node's member offset and what it derives.
struct UnderCase {
    // Handed to expect with both expectations, so that a failure can be traced to its row.
    const char *what;
    int op, inner1, inner2;
    // Two pairs may be written flat: {brg_nt_wreg, 2, brg_nt_v8ram8, 2} is W at cost 2 and an
    // access-RAM byte at cost 2. This is how a row lets two rules compete.
    Kid kid;
    // A second nonterminal expected from the same labelling. A row that leaves it out still passes
    // an empty Want to expect.
    Want want, also{};
    // Stands last so that only the member rows have to spell it. A row that does must also write
    // the field before it, as {} when there is no second expectation.
    int offset = 0;
};

// The row count is deduced from the array, so a row can be added to a table without touching a
// size.
template <size_t N>
void sRunUnder(const UnderCase (&cases)[N]) {
    for (const UnderCase &c : cases) {
        // A new builder for each row keeps the nodes and costs of one row out of the next.
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(c.op, under(t, c.inner1, c.inner2, leaf(t, c.kid))));
        // Must be set before labelling because rule conditions read it: rule 3510 totals 1 at
        // offset 0 but 1 + kPenalty at offset 2. Only the outermost node gets the offset; an
        // I_MEMBER* node further down is not given one here.
        n->data.expr.member.offset = c.offset;
        label_one(n);
        expect(n, c.want, c.what);
        expect(n, c.also, c.what);
    }
}

// ------------------------------------------------------------ indirection

TEST(TraditionalIndirection, OperandKindByAddressKind) {
    // A Want is the nonterminal, the rule and the total cost. Totals are written as kid cost plus
    // rule cost, so 5 + 4 is a kid at 5 under a rule of 4; rule 0 with kNone means that nothing
    // was derived. In the row with two slots, 162 gives 0 + 10 = 10 and 163 gives 3 + 8 = 11, so
    // 162 stays. The three frame member rows use one and the same tree, which derives a byte, a
    // long and an aggregate at equal cost through separate rules.
    const UnderCase cases[] = {
        {"byte at a known access address", I_IND8RAM8, 0, 0, {brg_nt_pram8, 3}, {brg_nt_v8ram8, 2101, 3}},
        {"byte through FSR0", I_IND8RAM8, 0, 0, {brg_nt_rv16ram8, 2}, {brg_nt_rv8fsr0, 2100, 2}},
        {"member behind FSR0 steps it", I_IND8RAM8, I_MEMBERRAM8, 0, {brg_nt_rvstructfsr0, 5},
         {brg_nt_rv8fsr0, 3613, 5 + 4}},
        {"member at the wrong memory kind is no pattern", I_IND8RAM8, I_MEMBERRAM16, 0,
         {brg_nt_vstructram8, 1}, {brg_nt_v8ram8, 0, kNone}},
        {"byte member through a banked pointer into W", I_IND8RAM16, I_MEMBERRAM16, I_INDXRAM16,
         {brg_nt_v16ram16, 2}, {brg_nt_wreg, 366, 2 + 6}},
        {"frame member as a byte", I_IND8RAM16, I_MEMBERRAM16, 0, {brg_nt_vstructstk, 3}, {brg_nt_v8stk, 3608, 3}},
        {"frame member as a long", I_IND8RAM16, I_MEMBERRAM16, 0, {brg_nt_vstructstk, 3}, {brg_nt_v32stk, 3611, 3}},
        {"frame member as an aggregate", I_IND8RAM16, I_MEMBERRAM16, 0, {brg_nt_vstructstk, 3},
         {brg_nt_vXstk, 3612, 3}},
        {"pointer in a frame slot into AARG", I_IND16RAM16, 0, 0, {brg_nt_v16stk, 1}, {brg_nt_aarg16, 162, 1 + 10}},
        {"pointer in the slot at offset 0 into AARG", I_IND16RAM16, 0, 0, {brg_nt_v16stk0, 1},
         {brg_nt_aarg16, 163, 1 + 8}},
        {"cheaper slot keeps the earlier rule", I_IND16RAM16, 0, 0, {brg_nt_v16stk, 0, brg_nt_v16stk0, 3},
         {brg_nt_aarg16, 162, 10}},
        {"24 bits at frame offset 0 by an 8-bit address", I_IND24RAM8, 0, 0, {brg_nt_pstk0, 2},
         {brg_nt_v24stk0, 2126, 2}},
        {"32 bits in a frame slot", I_IND32RAM8, 0, 0, {brg_nt_pstk, 4}, {brg_nt_v32stk, 2122, 4}},
        {"member behind a 16-bit TBLPTR", I_IND16ROM16, I_MEMBERROM16, 0, {brg_nt_rvstructtblptr, 1},
         {brg_nt_rv16tblptr, 3634, 1 + 4}},
        {"member behind a 24-bit TBLPTR", I_IND8ROM24, I_MEMBERROM24, 0, {brg_nt_rvstructtblptr, 1},
         {brg_nt_rv8tblptr, 3638, 1 + 6}},
        {"program-memory member of an access-RAM structure", I_IND32ROM16, I_MEMBERROM16, 0,
         {brg_nt_vstructram8, 2}, {brg_nt_v32ram8, 3646, 2}},
        {"program-memory member of a banked structure", I_INDXROM24, I_MEMBERROM24, 0, {brg_nt_vstructram16, 2},
         {brg_nt_vXram16, 3662, 2}},
        {"one-bit field at a known 16-bit program address", I_IND8ROM16, 0, 0, {brg_nt_bitfonerom16, 1},
         {brg_nt_rvbitfonetblptr, 3798, 1 + 4}},
        {"a kid of no address kind derives nothing", I_IND8RAM8, 0, 0, {brg_nt_wreg, 0}, {brg_nt_v8ram8, 0, kNone}},
    };
    sRunUnder(cases);
}

// With four bits at offset 3, rule 3806 totals 2 + 10000 and its chain rule carries that to the
// general form, where 3817 replaces it at 2 + 3 = 5. With one bit both ways come to 5, and 3792
// stays because it was stored first. The penalty takes the place of the stepping cost and is not
// added to it, hence 2 + kPenalty at offset 3 as well.
TEST(TraditionalIndirection, BitFieldMembersBehindAPointer) {
    // The one-bit form costs 10000 for a wider field. When it holds, its chain
    // rule to the general form (3792 from FSR0, 3793 from TBLPTR, own 0) is
    // stored first and the general rule of the labeller only ties with it.
    const struct {
        const char *what;
        // The read is the labelled node and field_op its kid. Both must name the same memory kind,
        // as in the pattern I_IND8RAM8(I_BITFRAM8(rvstructfsr0)).
        int op, field_op;
        Kid kid;
        int offset, bit_size;
        // Both forms are checked after one labelling: the one-bit form, penalised or not, and the
        // general form, whose rule number tells whether the chain rule or the labeller's own rule
        // won.
        Want one, any;
    } cases[] = {
        {"FSR0, offset 0, one bit", I_IND8RAM8, I_BITFRAM8, {brg_nt_rvstructfsr0, 2}, 0, 1,
         {brg_nt_rvbitfonefsr0, 3806, 2}, {brg_nt_rvbitffsr0, 3792, 2}},
        {"FSR0, offset 3, one bit", I_IND8RAM8, I_BITFRAM8, {brg_nt_rvstructfsr0, 2}, 3, 1,
         {brg_nt_rvbitfonefsr0, 3806, 2 + 3}, {brg_nt_rvbitffsr0, 3792, 2 + 3}},
        {"FSR0, offset 3, four bits", I_IND8RAM8, I_BITFRAM8, {brg_nt_rvstructfsr0, 2}, 3, 4,
         {brg_nt_rvbitfonefsr0, 3806, 2 + kPenalty}, {brg_nt_rvbitffsr0, 3817, 2 + 3}},
        {"banked FSR0, offset 0, two bits", I_IND8RAM16, I_BITFRAM16, {brg_nt_rvstructfsr0, 2}, 0, 2,
         {brg_nt_rvbitfonefsr0, 3807, 2 + kPenalty}, {brg_nt_rvbitffsr0, 3818, 2}},
        {"banked FSR0, offset 1, one bit", I_IND8RAM16, I_BITFRAM16, {brg_nt_rvstructfsr0, 2}, 1, 1,
         {brg_nt_rvbitfonefsr0, 3807, 2 + 1}, {brg_nt_rvbitffsr0, 3792, 2 + 1}},
        {"16-bit TBLPTR, offset 5, one bit", I_IND8ROM16, I_BITFROM16, {brg_nt_rvstructtblptr, 1}, 5, 1,
         {brg_nt_rvbitfonetblptr, 3808, 1 + 2}, {brg_nt_rvbitftblptr, 3793, 1 + 2}},
        {"16-bit TBLPTR, offset 5, three bits", I_IND8ROM16, I_BITFROM16, {brg_nt_rvstructtblptr, 1}, 5, 3,
         {brg_nt_rvbitfonetblptr, 3808, 1 + kPenalty}, {brg_nt_rvbitftblptr, 3819, 1 + 2}},
        {"24-bit TBLPTR, offset 5, one bit", I_IND8ROM24, I_BITFROM24, {brg_nt_rvstructtblptr, 1}, 5, 1,
         {brg_nt_rvbitfonetblptr, 3809, 1 + 3}, {brg_nt_rvbitftblptr, 3793, 1 + 3}},
        {"24-bit TBLPTR, offset 0, seven bits", I_IND8ROM24, I_BITFROM24, {brg_nt_rvstructtblptr, 1}, 0, 7,
         {brg_nt_rvbitfonetblptr, 3809, 1 + kPenalty}, {brg_nt_rvbitftblptr, 3820, 1 + 3}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *field = fresh(t.op(c.field_op, leaf(t, c.kid)));
        // Offset and width belong to the inner field node, whereas sRunUnder writes an offset to
        // the labelled node only. That is why this test builds its trees itself.
        field->data.expr.member.offset = c.offset;
        field->data.expr.member.bit_size = c.bit_size;
        pcodell_t *n = fresh(t.op(c.op, field));
        label_one(n);
        expect(n, c.one, c.what);
        expect(n, c.any, c.what);
    }
}

// ------------------------------------------------------- tests and logic

TEST(TraditionalTestAndLogic, ValueTests) {
    // A later rule replaces an earlier one only when it is strictly cheaper. W at 2 + 1 and the
    // access byte at 2 + 1 tie at 3, so 1705 stays; with W at 5 the totals are 6 and 3, and 1706
    // takes over. The float row ties in the same way: 8 + 7 and 1 + 14 are both 15, so 1606 stays.
    // Flags and bit masks pass through under their own nonterminal at no added cost.
    const UnderCase cases[] = {
        {"byte in W", I_TST8, 0, 0, {brg_nt_wreg, 2}, {brg_nt_bnzero, 1705, 2 + 1}},
        {"W and access byte tie: W stays", I_TST8, 0, 0, {brg_nt_wreg, 2, brg_nt_v8ram8, 2},
         {brg_nt_bnzero, 1705, 2 + 1}},
        {"cheaper access byte replaces W", I_TST8, 0, 0, {brg_nt_wreg, 5, brg_nt_v8ram8, 2},
         {brg_nt_bnzero, 1706, 2 + 1}},
        {"banked byte", I_TST8, 0, 0, {brg_nt_v8ram16, 1}, {brg_nt_bnzero, 1707, 1 + 2}},
        {"inverted banked one-bit field", I_TST8, 0, 0, {brg_nt_vnbitfoneram16, 1}, {brg_nt_bzero, 3887, 1 + 3}},
        {"bit mask keeps its kind", I_TST8, 0, 0, {brg_nt_bitmaskstk0, 3}, {brg_nt_bitmaskstk0, 3969, 3}},
        {"OR chain passes on", I_TST8, 0, 0, {brg_nt_lor_wreg, 2}, {brg_nt_lor_wreg, 1671, 2}},
        {"OR chain starts at a banked byte", I_TST8, I_IND8RAM16, 0, {brg_nt_pram16, 1},
         {brg_nt_lor_wreg, 1670, 1 + 2}},
        {"16-bit banked value", I_TST16, 0, 0, {brg_nt_v16ram16, 2}, {brg_nt_bnzero, 1775, 2 + 3}},
        {"16-bit value through FSR0", I_TST16, 0, 0, {brg_nt_rv16fsr0, 1}, {brg_nt_bnzero, 1776, 1 + 2}},
        {"24-bit value through TBLPTR", I_TST24, 0, 0, {brg_nt_rv24tblptr, 1}, {brg_nt_bnzero, 1926, 1 + 6}},
        {"32-bit value in AARG", I_TST32, 0, 0, {brg_nt_aarg32, 0}, {brg_nt_bnzero, 2054, 4}},
        {"float in banked RAM", I_TSTF, 0, 0, {brg_nt_v32ram16, 1}, {brg_nt_bnzero, 1607, 1 + 14}},
        {"float in AARG and banked at equal totals", I_TSTF, 0, 0, {brg_nt_aargF, 8, brg_nt_v32ram16, 1},
         {brg_nt_bnzero, 1606, 8 + 7}},
        {"flag passes through", I_TST16, 0, 0, {brg_nt_bncarry, 4}, {brg_nt_bncarry, 1618, 4}},
    };
    sRunUnder(cases);
}

// The rules matched here add no cost, so each total is the kid's. In the rows with an inner I_TST8
// one rule covers the negation, the test and the field together, and the result is the field of
// opposite sense rather than a flag. Under I_TST16 the same field matches nothing.
TEST(TraditionalTestAndLogic, NotSwapsTheKind) {
    const UnderCase cases[] = {
        {"carry clear becomes carry set", I_LNOT, 0, 0, {brg_nt_bncarry, 3}, {brg_nt_bcarry, 1621, 3}},
        {"logic stays logic", I_LNOT, 0, 0, {brg_nt_logic, 2}, {brg_nt_logic, 1625, 2}},
        {"inverted bit mask", I_LNOT, 0, 0, {brg_nt_nbitmaskram16, 3}, {brg_nt_bitmaskram16, 3964, 3}},
        {"tested one-bit field", I_LNOT, I_TST8, 0, {brg_nt_vbitfoneram8, 2}, {brg_nt_vnbitfoneram8, 3870, 2}},
        {"tested inverted field behind TBLPTR", I_LNOT, I_TST8, 0, {brg_nt_rvnbitfonetblptr, 1},
         {brg_nt_rvbitfonetblptr, 3883, 1}},
        {"the field must be under an 8-bit test", I_LNOT, I_TST16, 0, {brg_nt_vbitfoneram8, 2},
         {brg_nt_vnbitfoneram8, 0, kNone}},
    };
    sRunUnder(cases);
}

TEST(TraditionalTestAndLogic, DoubleNotGivesTheConditionBack) {
    // Inner: bnzero at c by 1624 (and bzero at c + 1 by its chain rule).
    // Outer: bzero at c by 1623; its chain gives bnzero at c + 1 before 1624
    // ties with it.
    TreeBuilder t;
    pcodell_t *inner = fresh(t.op(I_LNOT, leaf(t, brg_nt_bzero, 4)));
    pcodell_t *outer = fresh(t.op(I_LNOT, inner));
    // The order matters: the outer labeller reads the costs stored on its kid, so the inner node
    // has to be labelled first.
    _label_I_LNOT(inner);
    _label_I_LNOT(outer);
    expect(inner, {brg_nt_bnzero, 1624, 4}, "inner not");
    expect(outer, {brg_nt_bzero, 1623, 4}, "outer not");
    // Two ways reach 5 here: the chain rule from the outer bzero at 4 + 1, and rule 1624 over the
    // inner bzero, itself at 4 + 1. Only the cost is checked.
    EXPECT_EQ(cost(outer, brg_nt_bnzero), 5);
}

// A mask qualifies for the low-byte rule when its high byte is 0, and for the high-byte rule when
// its low byte is 0. For 0x0F00 rule 1777 totals 1 + kPenalty and 1778 undercuts it at 3. For
// 0x0FF0 both are penalised and tie, so 1777 stays. Mask 0 meets both conditions, and in the slot
// at offset 0 the low form wins with 1 + 2 against 1 + 3.
TEST(TraditionalTestAndLogic, MaskedSixteenBitTestPicksTheByte) {
    const struct {
        const char *what;
        // I_cop16 is shared by several binary operations, so the pattern alone does not prove a
        // mask; the rule's condition also has to look at this code.
        int cop;
        // Selects the kid order. Patterns are not commutative, so each order has its own rules:
        // the high byte of the slot at offset 0 is 1784 with the constant right and 1796 with it
        // left, both at 1 + 3.
        bool cnst_left;
        // Wider than the 16 bits tested, which lets a row set upper bits that must not count:
        // 0xFFFF00F0 is judged as 0x00F0.
        int32_t mask;
        Kid kid;
        Want want;
    } cases[] = {
        {"low-byte mask", B_AND, false, 0x00F0, {brg_nt_v16ram8, 1}, {brg_nt_bnzero, 1777, 1 + 2}},
        {"high-byte mask", B_AND, false, 0x0F00, {brg_nt_v16ram8, 1}, {brg_nt_bnzero, 1778, 1 + 2}},
        {"mask over both bytes: the earlier penalised rule", B_AND, false, 0x0FF0, {brg_nt_v16ram8, 1},
         {brg_nt_bnzero, 1777, 1 + kPenalty}},
        {"an OR is no mask", B_OR, false, 0x00F0, {brg_nt_v16ram8, 1}, {brg_nt_bnzero, 1777, 1 + kPenalty}},
        {"only the 16-bit view counts", B_AND, false, static_cast<int32_t>(0xFFFF00F0), {brg_nt_v16ram8, 1},
         {brg_nt_bnzero, 1777, 1 + 2}},
        {"mask 0 meets both: the cheaper low form stays", B_AND, false, 0x0000, {brg_nt_v16stk0, 1},
         {brg_nt_bnzero, 1783, 1 + 2}},
        {"frame slot at offset 0, high byte", B_AND, false, 0x1200, {brg_nt_v16stk0, 1},
         {brg_nt_bnzero, 1784, 1 + 3}},
        {"access-RAM area, high byte", B_AND, false, 0x8000, {brg_nt_s16ram8, 1}, {brg_nt_bnzero, 1780, 1 + 2}},
        {"constant left, high byte", B_AND, true, 0x0F00, {brg_nt_v16stk0, 1}, {brg_nt_bnzero, 1796, 1 + 3}},
        {"constant left, low byte through TBLPTR", B_AND, true, 0x0080, {brg_nt_rv16tblptr, 0},
         {brg_nt_bnzero, 1799, 3}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *k = cnst(t, I_CNST16, c.mask);
        pcodell_t *x = leaf(t, c.kid);
        pcodell_t *andn = fresh(c.cnst_left ? t.op(I_cop16, k, x) : t.op(I_cop16, x, k));
        // Has to be in place before label_one, since it decides between the normal cost and the
        // penalty.
        andn->data.expr.cop = c.cop;
        pcodell_t *n = fresh(t.op(I_TST16, andn));
        label_one(n);
        expect(n, c.want, c.what);
    }
}

// The first list is for a plain byte, the second for a volatile one. Plain, the chain totals 2 + 2
// = 4 and reaches logic at 5, below the 3 + 4 = 7 of the branching or. Volatile, the chain carries
// the penalty, so anything derived from it is far above 7 and rule 1668 keeps logic.
TEST(TraditionalTestAndLogic, OrChainRefusesAVolatileByte) {
    // The branching or (1668) is tried first. A plain byte folds into the
    // chain, which leaves as bnzero (1669) and becomes logic (1663), cheaper
    // than the branching or.
    expect_or_with_a_byte_test(
        {{brg_nt_lor_wreg, 1672, 2 + 2}, {brg_nt_bnzero, 1669, 4}, {brg_nt_logic, 1663, 4 + 1}},
        {{brg_nt_lor_wreg, 1672, 2 + kPenalty}, {brg_nt_logic, 1668, 3 + 4}});
}

TEST(TraditionalTestAndLogic, AndJoinsTwoLogicConditions) {
    TreeBuilder t;
    // Unequal kid costs show that both are counted: 1 + 2 = 3, with nothing added by the rule
    // itself.
    pcodell_t *n = fresh(t.op(I_LAND, leaf(t, brg_nt_logic, 1), leaf(t, brg_nt_logic, 2)));
    _label_I_LAND(n);
    expect(n, {brg_nt_logic, 1667, 3}, "a && b");
}

// ------------------------------------------------------------ comparisons

struct Side {
    int op;  // 0: a prepared kid; I_CNSTn: a constant; else an inner operator
    // Read only when op is one of the constant operators; other rows put 0 here.
    int32_t value;
    // For a constant these are costs of the constant node itself, for an inner operator those of
    // the kid below it.
    Kid kid;
};

// Against a 16-bit constant, rule 1768 costs 4 plus one for each nonzero byte: 4 for 0x0000, 5 for
// 0x0100, 6 for 0x1234. At 6 it only ties with the gcnst rule 1766, which stays. For 0xFFFF rule
// 1767 does it in 4. The rules for a signed value below 0 match any constant in the pattern and
// put the penalty on a nonzero one, so a row with 5 or 7 still shows the rule number, at kPenalty.
TEST(TraditionalCompare, RuleAndCostByOperands) {
    const struct {
        const char *what;
        int op;
        Side left, right;
        // Used where one labelling yields two flags. Byte < 5 with the constant in W gives bncarry
        // at 2 + 1 + 7 = 10, and the chain rule turns it into bcarry at 11, far below the 2 +
        // kPenalty of rule 1674.
        Want want, also;
    } cases[] = {
        // 16-bit equality with a constant
        {"banked == 0xFFFF", I_EQ16, {0, 0, {brg_nt_v16ram16, 2}}, {I_CNST16, 0xFFFF, {}},
         {brg_nt_bzero, 1767, 2 + 4}, {}},
        {"banked == 0: no byte to load", I_EQ16, {0, 0, {brg_nt_v16ram16, 2}}, {I_CNST16, 0x0000, {}},
         {brg_nt_bzero, 1768, 2 + 4}, {}},
        {"banked == 0x0100", I_EQ16, {0, 0, {brg_nt_v16ram16, 2}}, {I_CNST16, 0x0100, {}},
         {brg_nt_bzero, 1768, 2 + 5}, {}},
        {"banked == 0x1234", I_EQ16, {0, 0, {brg_nt_v16ram16, 2}}, {I_CNST16, 0x1234, {}},
         {brg_nt_bzero, 1768, 2 + 6}, {}},
        {"banked == 0x1234 also as gcnst: the earlier rule stays", I_EQ16, {0, 0, {brg_nt_v16ram16, 2}},
         {I_CNST16, 0x1234, {brg_nt_gcnst, 0}}, {brg_nt_bzero, 1766, 2 + 6}, {}},
        {"access == 0x00FF beats the gcnst form", I_EQ16, {0, 0, {brg_nt_v16ram8, 1}},
         {I_CNST16, 0x00FF, {brg_nt_gcnst, 0}}, {brg_nt_bzero, 1770, 1 + 4}, {}},
        {"through FSR0 == 0", I_EQ16, {0, 0, {brg_nt_rv16fsr0, 0}}, {I_CNST16, 0, {}}, {brg_nt_bzero, 1771, 3}, {}},
        // 8-bit comparisons with constants
        {"signed access byte < 0", I_LT8S, {0, 0, {brg_nt_v8ram8, 2}}, {I_CNST8, 0, {}},
         {brg_nt_bcarry, 1674, 2 + 1}, {}},
        {"signed access byte < 5", I_LT8S, {0, 0, {brg_nt_v8ram8, 2}}, {I_CNST8, 5, {}},
         {brg_nt_bcarry, 1674, 2 + kPenalty}, {}},
        // With the constant in W the general rule wins, and its flag turned
        // round (chain rule 1659, +1) undercuts the penalised one.
        {"signed access byte < 5 in W", I_LT8S, {0, 0, {brg_nt_v8ram8, 2}}, {I_CNST8, 5, {brg_nt_wreg, 1}},
         {brg_nt_bncarry, 1675, 2 + 1 + 7}, {brg_nt_bcarry, 1659, 2 + 1 + 7 + 1}},
        {"signed banked byte < 0", I_LT8S, {0, 0, {brg_nt_v8ram16, 1}}, {I_CNST8, 0, {}},
         {brg_nt_bnzero, 1677, 1 + 2}, {brg_nt_bcarry, 1673, 1 + 2}},
        {"1 == frame byte at offset 0", I_EQ8, {I_CNST8, 1, {}}, {0, 0, {brg_nt_v8stk0, 0}},
         {brg_nt_bzero, 1698, 1}, {}},
        {"2 == frame byte at offset 0", I_EQ8, {I_CNST8, 2, {}}, {0, 0, {brg_nt_v8stk0, 0}},
         {brg_nt_bzero, 1698, kPenalty}, {}},
        {"banked byte == 1", I_EQ8, {0, 0, {brg_nt_v8ram16, 1}}, {I_CNST8, 1, {}}, {brg_nt_bzero, 1703, 1 + 2}, {}},
        {"W > constant", I_GT8U, {0, 0, {brg_nt_wreg, 1}}, {0, 0, {brg_nt_gcnst, 0}}, {brg_nt_bncarry, 1687, 2}, {}},
        // 24- and 32-bit sign tests
        {"signed banked 24 bits < 0", I_LT24S, {0, 0, {brg_nt_v24ram16, 1}}, {I_CNST24, 0, {brg_nt_icnst, 0}},
         {brg_nt_bnzero, 1854, 1 + 2}, {brg_nt_bncarry, 1849, 1 + 11}},
        {"signed banked 24 bits < 7", I_LT24S, {0, 0, {brg_nt_v24ram16, 1}}, {I_CNST24, 7, {}},
         {brg_nt_bnzero, 1854, 1 + kPenalty}, {}},
        {"signed banked 32 bits < 0", I_LT32S, {0, 0, {brg_nt_v32ram16, 0}}, {I_CNST32, 0, {}},
         {brg_nt_bnzero, 1981, 2}, {}},
        // matrix cells
        {"banked < access word", I_LT16U, {0, 0, {brg_nt_v16ram16, 1}}, {0, 0, {brg_nt_v16ram8, 1}},
         {brg_nt_bncarry, 1716, 1 + 1 + 5}, {}},
        {"access word == access word", I_EQ16, {0, 0, {brg_nt_v16ram8, 0}}, {0, 0, {brg_nt_v16ram8, 0}},
         {brg_nt_bzero, 1761, 5}, {}},
        {"widened banked byte > access word", I_GT16U, {I_C8TO16U, 0, {brg_nt_v8ram16, 1}},
         {0, 0, {brg_nt_v16ram8, 1}}, {brg_nt_bncarry, 1748, 1 + 1 + 5}, {}},
        {"sign-extended byte is no pattern", I_LT16U, {I_C8TO16S, 0, {brg_nt_v8ram8, 1}},
         {0, 0, {brg_nt_v16ram8, 1}}, {brg_nt_bncarry, 0, kNone}, {}},
        {"signed banked < zero-extended W", I_LT16S, {0, 0, {brg_nt_v16ram16, 1}}, {0, 0, {brg_nt_wregZE, 1}},
         {brg_nt_bncarry, 1729, 1 + 1 + 9}, {}},
        {"FSR0 value > any constant", I_GT16U, {0, 0, {brg_nt_rv16fsr0, 1}}, {I_CNST16, 0x1234, {}},
         {brg_nt_bncarry, 1743, 1 + 5}, {}},
        {"constant == 24 bits through TBLPTR", I_EQ24, {0, 0, {brg_nt_gcnst, 0}}, {0, 0, {brg_nt_rv24tblptr, 1}},
         {brg_nt_bzero, 1918, 1 + 11}, {}},
        {"signed banked 24 bits > constant", I_GT24S, {0, 0, {brg_nt_v24ram16, 0}}, {0, 0, {brg_nt_icnst, 0}},
         {brg_nt_bncarry, 1897, 12}, {}},
        {"access and area kinds tie: the earlier rule stays", I_LT24U,
         {0, 0, {brg_nt_v24ram8, 2, brg_nt_s24ram8, 2}}, {0, 0, {brg_nt_v24ram8, 1}},
         {brg_nt_bncarry, 1811, 2 + 1 + 6}, {}},
        {"signed constant > 32 bits through FSR0", I_GT32S, {0, 0, {brg_nt_icnst, 0}}, {0, 0, {brg_nt_rv32fsr0, 2}},
         {brg_nt_bncarry, 2021, 2 + 13}, {}},
        {"access == 32 bits through FSR0", I_EQ32, {0, 0, {brg_nt_v32ram8, 1}}, {0, 0, {brg_nt_rv32fsr0, 1}},
         {brg_nt_bzero, 2033, 1 + 1 + 11}, {}},
        {"32 bits through TBLPTR < constant", I_LT32U, {0, 0, {brg_nt_rv32tblptr, 1}}, {0, 0, {brg_nt_icnst, 0}},
         {brg_nt_bncarry, 1958, 1 + 12}, {}},
        {"no 16-bit order against W", I_LT16U, {0, 0, {brg_nt_v16ram8, 1}}, {0, 0, {brg_nt_wreg, 1}},
         {brg_nt_bncarry, 0, kNone}, {}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // Both sides go through operand(), so a row can combine a prepared kid, a constant and a
        // widened byte freely. I_C8TO16U over a banked byte is part of rule 1748's pattern, while
        // I_C8TO16S in the same position leaves the node without a derivation.
        pcodell_t *l = operand(t, c.left.op, c.left.value, c.left.kid);
        pcodell_t *r = operand(t, c.right.op, c.right.value, c.right.kid);
        pcodell_t *n = fresh(t.op(c.op, l, r));
        label_one(n);
        expect(n, c.want, c.what);
        expect(n, c.also, c.what);
    }
}

// ---------------------------------------------------------------- members

TEST(TraditionalMember, MemberAddressByStructureKind) {
    // For a structure at a known address the member offset adds no cost: rule 3526 keeps the kid's
    // 2 at offset 4. Through a pointer register the address must be computed, which adds 8 for
    // FSR0 and 10 for a 24-bit TBLPTR. The nonterminal pstk0 holds only while the offset stays 0;
    // at offset 2 it is penalised and pstk, still at 1, is the usable result. The width of the
    // inner read selects the rule but not the cost, as 3526 and 3529 show.
    const UnderCase cases[] = {
        {"frame slot 0, member offset 0", I_MEMBERRAM16, I_INDXRAM16, 0, {brg_nt_pstk0, 1, brg_nt_pstk, 1},
         {brg_nt_pstk0, 3510, 1}, {brg_nt_pstk, 3505, 1}, 0},
        {"frame slot 0, member offset 2", I_MEMBERRAM16, I_INDXRAM16, 0, {brg_nt_pstk0, 1, brg_nt_pstk, 1},
         {brg_nt_pstk0, 3510, 1 + kPenalty}, {brg_nt_pstk, 3505, 1}, 2},
        {"access-RAM operator, frame slot 0", I_MEMBERRAM8, I_IND16RAM8, 0, {brg_nt_pstk0, 0},
         {brg_nt_pstk0, 3517, 0}, {}, 0},
        {"byte-wide view of a banked structure", I_MEMBERRAM16, I_IND8RAM16, 0, {brg_nt_pram16, 2},
         {brg_nt_pram16, 3526, 2}, {}, 4},
        {"long view of the same structure", I_MEMBERRAM16, I_IND32RAM16, 0, {brg_nt_pram16, 2},
         {brg_nt_pram16, 3529, 2}, {}, 4},
        {"program-memory structure", I_MEMBERROM16, I_IND24ROM16, 0, {brg_nt_prom16, 1}, {brg_nt_prom16, 3543, 1},
         {}, 1},
        {"access-RAM indirection under a banked member", I_MEMBERRAM16, I_IND8RAM8, 0, {brg_nt_pram16, 2},
         {brg_nt_pram16, 0, kNone}, {}, 0},
        {"structure through FSR0", I_MEMBERRAM16, 0, 0, {brg_nt_rv16fsr0, 2}, {brg_nt_rv16ram16, 3537, 2 + 8}, {}, 1},
        {"structure through a 24-bit TBLPTR", I_MEMBERROM24, 0, 0, {brg_nt_rv24tblptr, 1},
         {brg_nt_rv24ram16, 3558, 1 + 10}, {}, 1},
        {"structure returned in registers", I_MEMBERRAM8, 0, 0, {brg_nt_vcallram8, 3}, {brg_nt_s8ram8, 3667, 3}, {},
         1},
    };
    sRunUnder(cases);
}

// The total is callee plus arguments plus the rule's own cost: 3 + 4 + 12 = 19 for a known
// function, 1 + 2 + 20 = 23 for a pointer in access RAM. An argument kid that derives only stmt
// does not match args, so nothing is derived.
TEST(TraditionalMember, MemberOfALargeCallResult) {
    const struct {
        const char *what;
        int op;
        Kid callee, args;
        Want want;
    } cases[] = {
        {"known function", I_MEMBERRAM8, {brg_nt_prom24, 3}, {brg_nt_args, 4}, {brg_nt_pram8, 3669, 3 + 4 + 12}},
        {"pointer in banked RAM, 24 bits", I_MEMBERRAM8, {brg_nt_v24ram16, 1}, {brg_nt_args, 0},
         {brg_nt_pram8, 3674, 1 + 23}},
        {"pointer in access RAM, banked result", I_MEMBERRAM16, {brg_nt_v16ram8, 1}, {brg_nt_args, 2},
         {brg_nt_pram16, 3675, 1 + 2 + 20}},
        {"no argument list", I_MEMBERRAM8, {brg_nt_prom24, 3}, {brg_nt_stmt, 0}, {brg_nt_pram8, 0, kNone}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        // The callee must be the first kid and the arguments the second, as in the pattern
        // I_CALLX(v24ram16,args).
        pcodell_t *call = fresh(t.op(I_CALLX, leaf(t, c.callee), leaf(t, c.args)));
        pcodell_t *n = fresh(t.op(c.op, call));
        label_one(n);
        expect(n, c.want, c.what);
    }
}

// ------------------------------------------------------------- rule texts

TEST(TraditionalIndirection, RuleTexts) {
    // The tables above name rules by bare number, and this ties a sample of the numbers to their
    // patterns, so that a shift in numbering shows up as such. Rules 1767 and 1768 have the same
    // text; they differ only in condition and cost, which the comparison table covers.
    expect_rule_texts({
        {366, "wreg: I_IND8RAM16(I_MEMBERRAM16(I_INDXRAM16(v16ram16)))"},
        {2126, "v24stk0: I_IND24RAM8(pstk0)"},
        {3806, "rvbitfonefsr0: I_IND8RAM8(I_BITFRAM8(rvstructfsr0))"},
        {1672, "lor_wreg: I_LOR(lor_wreg,I_TST8(I_IND8RAM16(I_IDRAM16)))"},
        {1796, "bnzero: I_TST16(I_cop16(I_CNST16,v16stk0))"},
        {1767, "bzero: I_EQ16(v16ram16,I_CNST16)"},
        {1768, "bzero: I_EQ16(v16ram16,I_CNST16)"},
        {1723, "bncarry: I_LT16U(I_C8TO16U(v8ram16),v16ram16)"},
        {2050, "bzero: I_EQ32(rv32tblptr,gcnst)"},
        {3510, "pstk0: I_MEMBERRAM16(I_INDXRAM16(pstk0))"},
        {3678, "pram16: I_MEMBERRAM16(I_CALLX(v24ram16,args))"},
    });
}

}  // namespace
