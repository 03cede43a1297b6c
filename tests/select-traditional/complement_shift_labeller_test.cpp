// Labelling of complements, bit-field member reads, switch statements,
// in-line assembly and the left and right shifts in the traditional grammar:
// which rule each operand kind and constant selects, what a failed condition
// costs (10000, or 1000 for the switches through a pointer), which inner
// operators a rule insists on, how ties keep the earlier rule, and where the
// chain rules called after a store already give the same cost.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// ------------------------------------------------------------ complement

TEST(TraditionalComplementLabeller, EachOperandKindTakesItsRule) {
    // What the prepared kid stands for: any operand, or a read in place of a
    // one-bit field (or that read's complement).
    enum Kid { kAny, kSignedRead, kUnsignedRead, kComplementOfSignedRead, kComplementOfUnsignedRead };
    const struct {
        int opcode;
        NtCost kid[2];
        Want want[2];
        Kid kid_is = kAny;
    } cases[] = {
        // A complemented byte sets Z; wreg follows from wreg_Z at no cost.
        {I_COM8, {{brg_nt_wreg, 3}}, {{brg_nt_wreg_Z, 3191, 4}, {brg_nt_wreg, 583, 4}}},
        {I_COM8, {{brg_nt_v8ram16, 3}}, {{brg_nt_wreg_Z, 3194, 5}}},
        {I_COM8, {{brg_nt_v8stk, 3}}, {{brg_nt_wreg_Z, 3195, 4}}},
        {I_COM8, {{brg_nt_rv8tblptr, 3}}, {{brg_nt_wreg_Z, 3197, 5}}},
        {I_COM8, {{brg_nt_rv8ram8, 3}}, {{brg_nt_rv8ram8, 3198, 4}}},
        {I_COM8, {{brg_nt_rv8ram16, 3}}, {{brg_nt_rv8ram16, 3199, 5}, {brg_nt_rv8ram8, 126, 5}}},
        // Complementing a one-bit value swaps it with its inverted form for
        // free only where every bit is the field's bit: a signed field's read
        // (0 or -1) or its complement. An unsigned field's complement is 0xFE
        // or 0xFF, the bit in bit 0 alone: the swap costs the penalty.
        {I_COM8, {{brg_nt_vbitfoneram8, 3}}, {{brg_nt_vnbitfoneram8, 3868, 3}}, kSignedRead},
        {I_COM8, {{brg_nt_vnbitfoneram16, 3}}, {{brg_nt_vbitfoneram16, 3873, 3}}, kComplementOfSignedRead},
        {I_COM8, {{brg_nt_rvbitfonefsr0, 3}}, {{brg_nt_rvnbitfonefsr0, 3876, 3}}, kSignedRead},
        {I_COM8, {{brg_nt_rvnbitfonetblptr, 3}}, {{brg_nt_rvbitfonetblptr, 3882, 3}}, kComplementOfSignedRead},
        {I_COM8, {{brg_nt_vbitfoneram8, 3}}, {{brg_nt_vnbitfoneram8, 3868, 10003}}, kUnsignedRead},
        {I_COM8, {{brg_nt_vnbitfoneram16, 3}}, {{brg_nt_vbitfoneram16, 3873, 10003}}, kComplementOfUnsignedRead},
        // Ties keep the earlier rule; a cheaper operand wins over an earlier one.
        {I_COM8, {{brg_nt_wreg, 3}, {brg_nt_s8ram8, 3}}, {{brg_nt_wreg_Z, 3191, 4}}},
        {I_COM8, {{brg_nt_wreg, 4}, {brg_nt_v8ram8, 2}}, {{brg_nt_wreg_Z, 3193, 3}}},
        {I_COM16, {{brg_nt_rv16ram16, 3}}, {{brg_nt_rv16ram16, 3344, 6}, {brg_nt_rv16ram8, 127, 6}}},
        {I_COM24, {{brg_nt_rv24ram8, 3}}, {{brg_nt_rv24ram8, 3407, 6}}},
        // The banked result is recorded first, then the near one replaces the
        // copy that the banked one's chain rule gave.
        {I_COM32, {{brg_nt_v32ram8, 3}}, {{brg_nt_rv32ram8, 3478, 11}, {brg_nt_rv32ram16, 3476, 15}}},
        {I_COM32, {{brg_nt_v32ram16, 3}}, {{brg_nt_rv32ram8, 3477, 15}, {brg_nt_rv32ram16, 3475, 19}}},
        {I_COM32, {{brg_nt_rv32tblptr, 3}}, {{brg_nt_rv32ram8, 3479, 15}, {brg_nt_rv32ram16, 3480, 16}}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *kid = leaf(t, c.kid);
        if (c.kid_is != kAny) {
            pcodell_t *member = t.op(I_BITFRAM16);
            member->data.expr.member.bit_size = 1;
            member->data.expr.member.is_signed = c.kid_is == kSignedRead || c.kid_is == kComplementOfSignedRead;
            pcodell_t *read = t.op(I_IND8RAM16, member);
            if (c.kid_is == kSignedRead || c.kid_is == kUnsignedRead) {
                kid->opcode = I_IND8RAM16;
                kid->left = member;
            } else {
                kid->opcode = I_COM8;
                kid->left = read;
            }
        }
        pcodell_t *n = fresh(t.op(c.opcode, kid));
        label_one(n);
        const std::string what = std::string("complement of ") + _ntname[c.kid[0].nt];
        for (const Want &w : c.want) expect(n, w, what);
    }
}

TEST(TraditionalComplementLabeller, FrameWordNeedsTheBankedIndirection) {
    // Rules 3345 and 3346 read pstk at the kid of an I_IND16RAM16; rule 3343
    // reads the indirection's own rv16ram8.
    const struct {
        const char *what;
        int ind;
        int pstk_cost, own_rv16ram8;
        Want want[2];
    } cases[] = {
        {"through pstk", I_IND16RAM16, 2, kNone, {{brg_nt_rv16ram8, 3345, 8}, {brg_nt_rv16ram16, 3346, 9}}},
        {"another indirection", I_IND16RAM8, 2, kNone, {{brg_nt_rv16ram8, 0, kNone}, {brg_nt_rv16ram16, 0, kNone}}},
        {"the value itself is cheaper", I_IND16RAM16, 9, 1,
         {{brg_nt_rv16ram8, 3343, 3}, {brg_nt_rv16ram16, 3346, 16}}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *ind = fresh(t.op(c.ind, leaf(t, brg_nt_pstk, c.pstk_cost)));
        ind->state->cost[brg_nt_rv16ram8] = static_cast<int16_t>(c.own_rv16ram8);
        pcodell_t *n = fresh(t.op(I_COM16, ind));
        _label_I_COM16(n);
        for (const Want &w : c.want) expect(n, w, c.what);
    }
}

// ------------------------------------------------------------ bit-fields

TEST(TraditionalBitFieldLabeller, OneBitAndOffsetZeroForms) {
    const struct {
        int opcode;
        NtCost kid[2];
        int bit_size, offset;
        Want want[4];
        int indirection = 0;  // the structure is this indirection of the kid
    } cases[] = {
        // One bit: the one-bit form first, the plain form through its chain
        // rule at the same cost, which rule 3810 only ties. The places to
        // write are structures at known addresses, of any size.
        {I_BITFRAM8, {{brg_nt_pram8, 2}}, 1, 0, {{brg_nt_bitfoneram8, 3802, 2}, {brg_nt_bitfram8, 3788, 2}}, I_IND8RAM8},
        // Three bits: the one-bit form is still recorded, at the penalty.
        {I_BITFRAM8,
         {{brg_nt_pram8, 2}},
         3,
         0,
         {{brg_nt_bitfoneram8, 3802, 2 + kPenalty}, {brg_nt_bitfram8, 3810, 2}},
         I_IND8RAM8},
        {I_BITFRAM8, {{brg_nt_pram8, 2}}, 1, 0, {{brg_nt_bitfoneram8, 5003, 2}, {brg_nt_bitfram8, 3788, 2}}, I_INDXRAM8},
        {I_BITFRAM16, {{brg_nt_pram16, 2}}, 1, 0, {{brg_nt_bitfoneram16, 3803, 2}, {brg_nt_bitfram16, 3789, 2}}, I_IND8RAM16},
        {I_BITFRAM16,
         {{brg_nt_pram16, 2}},
         2,
         0,
         {{brg_nt_bitfoneram16, 3803, 2 + kPenalty}, {brg_nt_bitfram16, 3811, 2}},
         I_IND8RAM16},
        {I_BITFRAM16, {{brg_nt_pram16, 2}}, 2, 0, {{brg_nt_bitfoneram16, 5005, 2 + kPenalty}, {brg_nt_bitfram16, 5013, 2}},
         I_IND24RAM16},
        // A structure value may be a copy in a temporary: no place to write.
        {I_BITFRAM8, {{brg_nt_vstructram8, 2}}, 1, 0, {{brg_nt_bitfoneram8, 0, kNone}, {brg_nt_bitfram8, 0, kNone}}},
        {I_BITFRAM16, {{brg_nt_vstructram16, 2}}, 2, 0, {{brg_nt_bitfoneram16, 0, kNone}, {brg_nt_bitfram16, 0, kNone}}},
        {I_BITFROM16,
         {{brg_nt_vstructrom16, 2}},
         1,
         0,
         {{brg_nt_bitfonerom16, 3804, 2}, {brg_nt_bitfonerom24, 3786, 2}}},
        {I_BITFROM16, {{brg_nt_vstructrom16, 2}}, 5, 0, {{brg_nt_bitfonerom16, 3804, 2 + kPenalty}}},
        {I_BITFROM24, {{brg_nt_vstructrom24, 2}}, 1, 0, {{brg_nt_bitfonerom24, 3805, 2}}},
        {I_BITFROM24, {{brg_nt_vstructrom24, 2}}, 2, 0, {{brg_nt_bitfonerom24, 3805, 2 + kPenalty}}},
        // Frame structures: the offset-0 forms need member offset 0, and rule
        // 3815 (the same as 3813) never replaces 3813.
        {I_BITFRAM16,
         {{brg_nt_vstructstk, 2}, {brg_nt_vstructstk0, 5}},
         1,
         4,
         {{brg_nt_bitfstk, 3812, 2},
          {brg_nt_bitfonestk, 3814, 2},
          {brg_nt_bitfstk0, 3813, 5 + kPenalty},
          {brg_nt_bitfonestk0, 3816, 5 + kPenalty}}},
        {I_BITFRAM16,
         {{brg_nt_vstructstk, 2}, {brg_nt_vstructstk0, 5}},
         1,
         0,
         {{brg_nt_bitfstk, 3812, 2},
          {brg_nt_bitfonestk, 3814, 2},
          {brg_nt_bitfstk0, 3813, 5},
          {brg_nt_bitfonestk0, 3816, 5}}},
        {I_BITFRAM16,
         {{brg_nt_vstructstk, 2}, {brg_nt_vstructstk0, 5}},
         2,
         0,
         {{brg_nt_bitfstk, 3812, 2},
          {brg_nt_bitfonestk, 3814, 2 + kPenalty},
          {brg_nt_bitfstk0, 3813, 5},
          {brg_nt_bitfonestk0, 3816, 5 + kPenalty}}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *kid = leaf(t, c.kid);
        if (c.indirection) kid = fresh(t.op(c.indirection, kid));
        pcodell_t *n = fresh(t.op(c.opcode, kid));
        n->data.expr.member.bit_size = c.bit_size;
        n->data.expr.member.offset = c.offset;
        label_one(n);
        const std::string what = std::string(_ntname[c.kid[0].nt]) + " bits " + std::to_string(c.bit_size) +
                                 " offset " + std::to_string(c.offset);
        for (const Want &w : c.want) expect(n, w, what);
    }
}

// --------------------------------------------------------------- switches

TEST(TraditionalSwitchLabeller, ThroughAPointerOnlyWithOneCaseLabel) {
    // The only derivation: recorded at 1000 when the condition fails.
    expect_pointer_switches({
        {I_SWITCH16, brg_nt_rv16fsr0, 3937, 6},  {I_SWITCH16, brg_nt_rv16tblptr, 3938, 8},
        {I_SWITCH24, brg_nt_rv24fsr0, 3942, 9},  {I_SWITCH24, brg_nt_rv24tblptr, 3943, 12},
        {I_SWITCH32, brg_nt_rv32fsr0, 3947, 12}, {I_SWITCH32, brg_nt_rv32tblptr, 3948, 16},
    });
}

TEST(TraditionalSwitchLabeller, CheapestSelectorWins) {
    const struct {
        int opcode;
        NtCost kid[2];
        int labels, rule, cost;
    } cases[] = {
        {I_SWITCH8, {{brg_nt_wreg, 3}, {brg_nt_wreg_Z, 3}}, 2, 3933, 3},
        {I_SWITCH8, {{brg_nt_wreg, 3}, {brg_nt_wreg_Z, 5}}, 2, 3932, 4},
        {I_SWITCH16, {{brg_nt_v16ram8, 2}, {brg_nt_s16ram8, 2}}, 2, 3934, 8},  // tie: 3935 stays out
        {I_SWITCH16, {{brg_nt_v16ram8, 5}, {brg_nt_rv16fsr0, 2}}, 1, 3937, 8},
        {I_SWITCH16, {{brg_nt_v16ram8, 5}, {brg_nt_rv16fsr0, 2}}, 2, 3934, 11},
        {I_SWITCH24, {{brg_nt_v24ram16, 1}, {brg_nt_s24ram8, 4}}, 2, 3940, 13},  // tie: 3941 stays out
        {I_SWITCH24, {{brg_nt_v24ram8, 3}}, 2, 3939, 12},
        {I_SWITCH32, {{brg_nt_v32ram16, 3}}, 1, 3946, 19},
        {I_SWITCH32, {{brg_nt_s32ram8, 3}, {brg_nt_rv32fsr0, 0}}, 3, 3945, 15},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        SwitchNode sw(t, c.opcode, leaf(t, c.kid), c.labels);
        label_one(sw.node);
        EXPECT_EQ(rule(sw.node, brg_nt_stmt), c.rule) << _ntname[c.kid[0].nt] << " with " << c.labels;
        EXPECT_EQ(cost(sw.node, brg_nt_stmt), c.cost) << _ntname[c.kid[0].nt] << " with " << c.labels;
    }
}

TEST(TraditionalSwitchLabeller, InlineAssemblyIsAFreeStatement) {
    TreeBuilder t;
    pcodell_t *n = t.op(I_ASM);
    _label(n);
    EXPECT_EQ(rule(n, brg_nt_stmt), 3);
    EXPECT_EQ(cost(n, brg_nt_stmt), 0);
    EXPECT_EQ(rule(n, brg_nt_wreg), 0);
}

// ------------------------------------------------------------ right shifts

TEST(TraditionalRightShiftLabeller, ByteByConstant) {
    const struct {
        NtCost kid[2];
        int32_t count;
        Want want;
    } cases[] = {
        {{{brg_nt_wreg, 3}}, 1, {brg_nt_wreg_Z, 3117, 5}},
        {{{brg_nt_wreg, 3}}, 2, {brg_nt_wreg_Z, 3136, 6}},
        {{{brg_nt_wreg, 3}}, 3, {brg_nt_wreg_Z, 3137, 7}},
        {{{brg_nt_wreg, 3}}, 4, {brg_nt_wreg_Z, 3125, 5}},
        // wreg_Z's chain rule gives wreg first; rule 3131 only ties it.
        {{{brg_nt_wreg, 3}}, 4, {brg_nt_wreg, 583, 5}},
        // 3141 tests the same count as 3130 at a higher cost.
        {{{brg_nt_wreg, 3}}, 5, {brg_nt_wreg, 3130, 6}},
        // 6: two rotations the other way and a mask.
        {{{brg_nt_wreg, 3}}, 6, {brg_nt_wreg_Z, 5390, 6}},
        {{{brg_nt_wreg, 3}}, 7, {brg_nt_wreg_Z, 3142, 6}},
        {{{brg_nt_wreg, 3}}, 0x104, {brg_nt_wreg_Z, 3125, 5}},  // only the count's byte
        // 3138 repeats 3122 and never replaces it.
        {{{brg_nt_v8stk, 3}}, 1, {brg_nt_wreg_Z, 3122, 6}},
        {{{brg_nt_v8stk, 3}}, 2, {brg_nt_wreg_Z, 3139, 7}},
        {{{brg_nt_v8stk, 3}}, 3, {brg_nt_wreg_Z, 3140, 8}},
        {{{brg_nt_v8stk, 3}}, 7, {brg_nt_wreg_Z, 3145, 6}},
        {{{brg_nt_v8ram16, 3}}, 5, {brg_nt_wreg_Z, 3129, 8}},
        {{{brg_nt_v8ram16, 3}}, 2, {brg_nt_wreg_Z, 3120, 3 + kPenalty}},
        {{{brg_nt_rv8tblptr, 3}}, 4, {brg_nt_wreg_Z, 3135, 6}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_SHR8, leaf(t, c.kid), cnst(t, I_CNST8, c.count)));
        _label_I_SHR8(n);
        expect(n, c.want, std::string(_ntname[c.kid[0].nt]) + " >> " + std::to_string(c.count));
    }
}

TEST(TraditionalRightShiftLabeller, ByteByAVariableCount) {
    TreeBuilder t;
    // 3102 gives 3 + 2 + 8, then 3104 the frame count at offset 0: 3 + 1 + 6.
    pcodell_t *n = fresh(t.op(I_SHR8, leaf(t, brg_nt_wreg, 3), leaf(t, {{brg_nt_v8ram8, 2}, {brg_nt_v8stk0, 1}})));
    _label_I_SHR8(n);
    expect(n, {brg_nt_wreg, 3104, 10}, "W >> a frame byte");

    // Rule 3101 takes the value from banked RAM and the count from W.
    pcodell_t *m = fresh(t.op(I_SHR8, leaf(t, {{brg_nt_v8ram16, 3}, {brg_nt_wreg, 1}}), leaf(t, brg_nt_wreg, 2)));
    _label_I_SHR8(m);
    expect(m, {brg_nt_wreg_Z, 3101, 14}, "banked byte >> W");
}

// Byte destinations of the in-place shifts, the leaf under the inner operator
// (or the leaf alone) costing 1.
enum Target { kAccess, kBanked, kFrame0, kFrame, kFsr0, kTblptr, kBit, kBitNear, kBankedNear };

pcodell_t *target(TreeBuilder &t, Target where) {
    switch (where) {
    case kAccess: return fresh(t.op(I_IND8RAM8, leaf(t, brg_nt_pram8, 1)));
    case kBanked: return fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_pram16, 1)));
    case kFrame0: return fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_pstk0, 1)));
    case kFrame: return fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_pstk, 1)));
    case kFsr0: return leaf(t, brg_nt_rv8fsr0, 1);
    case kTblptr: return leaf(t, brg_nt_rv8tblptr, 1);
    case kBit: return fresh(t.op(I_IND8RAM16, leaf(t, brg_nt_bitfoneram16, 1)));
    // The right leaves under the wrong indirection.
    case kBitNear: return fresh(t.op(I_IND8RAM8, leaf(t, brg_nt_bitfoneram16, 1)));
    case kBankedNear: return fresh(t.op(I_IND8RAM8, leaf(t, brg_nt_pram16, 1)));
    }
    return nullptr;
}

struct InPlaceCase {
    Target where;
    int32_t count;
    Want want;
};

void sInPlace(int opcode, const InPlaceCase &c) {
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(opcode, target(t, c.where), cnst(t, I_CNST8, c.count)));
    label_one(n);
    expect(n, c.want, "target " + std::to_string(c.where) + " by " + std::to_string(c.count));
}

// The in-place shifts cost 0, 2, 4, 4, 3, 4, 4, 3 words for counts 0 to 7, 0
// beyond.
TEST(TraditionalRightShiftLabeller, InPlaceByConstant) {
    const InPlaceCase cases[] = {
        {kAccess, 3, {brg_nt_v8ram8, 3168, 1 + 4}},
        {kAccess, 9, {brg_nt_v8ram8, 3168, 1}},
        {kAccess, 0, {brg_nt_v8ram8, 3168, 1}},
        {kAccess, 7, {brg_nt_v8ram8, 3168, 1 + 3}},
        {kBanked, 1, {brg_nt_v8ram16, 3170, 1 + 1 + 2}},
        {kFrame0, 2, {brg_nt_v8stk0, 3172, 1 + 4}},
        // Frame bytes through pstk: the fixed counts 3 and 4 beat the general rule.
        {kFrame, 3, {brg_nt_v8stk, 3174, 1 + 5}},
        {kFrame, 4, {brg_nt_v8stk, 3175, 1 + 4}},
        {kFrame, 2, {brg_nt_v8stk, 3176, 1 + 6 + 4}},
        {kFrame, 8, {brg_nt_v8stk, 3176, 1 + 6}},
        {kTblptr, 1, {brg_nt_tablat, 3186, 1 + 2 + 2}},
        {kFsr0, 4, {brg_nt_rv8fsr0, 3177, 1 + 3}},
        {kBit, 3, {brg_nt_stmt, 3100, 1 + 2}},
        {kBitNear, 3, {brg_nt_stmt, 0, kNone}},
        {kBankedNear, 3, {brg_nt_v8ram16, 0, kNone}},
    };
    for (const InPlaceCase &c : cases) sInPlace(I_SHR8A, c);
}

TEST(TraditionalRightShiftLabeller, FrameByteOtherCountsTakeTheGeneralRule) {
    // By 5 neither fixed-count rule fits; the general rule, tried after them,
    // replaces their failed cost (1000).
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_SHR8A, target(t, kFrame), cnst(t, I_CNST8, 5)));
    _label_I_SHR8A(n);
    expect(n, {brg_nt_v8stk, 3176, 1 + 6 + 4}, "frame byte >>= 5");
    // Beyond 7 the general rule costs 6, still below 1000.
    pcodell_t *m = fresh(t.op(I_SHR8A, target(t, kFrame), cnst(t, I_CNST8, 200)));
    _label_I_SHR8A(m);
    expect(m, {brg_nt_v8stk, 3176, 1 + 6}, "frame byte >>= 200");
}

TEST(TraditionalRightShiftLabeller, WordByConstant) {
    const struct {
        NtCost kid[2];
        int32_t count;
        Want want[2];
    } cases[] = {
        {{{brg_nt_rv16ram8, 3}}, 0, {{brg_nt_rv16ram8, 3270, 3}}},
        {{{brg_nt_rv16ram8, 3}}, 1, {{brg_nt_rv16ram8, 3272, 6}}},
        {{{brg_nt_rv16ram8, 3}}, 8, {{brg_nt_rv16ram8, 3276, 6}}},
        {{{brg_nt_rv16ram8, 3}}, 12, {{brg_nt_rv16ram8, 3294, 7}}},
        {{{brg_nt_rv16ram8, 3}}, 16, {{brg_nt_rv16ram8, 3270, 3 + kPenalty}}},
        {{{brg_nt_v16ram16, 3}}, 8, {{brg_nt_rv16ram8, 3278, 6}, {brg_nt_rv16ram16, 3279, 7}}},
        {{{brg_nt_v16ram16, 3}}, 11, {{brg_nt_rv16ram8, 3291, 11}, {brg_nt_rv16ram16, 3293, 12}}},
        {{{brg_nt_v16ram8, 3}}, 11, {{brg_nt_rv16ram8, 3290, 10}, {brg_nt_rv16ram16, 3292, 11}}},
        {{{brg_nt_v16ram8, 3}}, 9, {{brg_nt_rv16ram8, 3290, 3 + kPenalty}}},
        // The near form follows from the banked one by its chain rule.
        {{{brg_nt_rv16ram16, 3}}, 12, {{brg_nt_rv16ram16, 3295, 8}, {brg_nt_rv16ram8, 127, 8}}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_SHR16, leaf(t, c.kid), cnst(t, I_CNST8, c.count)));
        _label_I_SHR16(n);
        const std::string what = std::string(_ntname[c.kid[0].nt]) + " >> " + std::to_string(c.count);
        for (const Want &w : c.want) expect(n, w, what);
    }
    // A count that is only an icnst (no I_CNST8 node) takes the general rule.
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_SHR16, leaf(t, brg_nt_rv16ram8, 3), leaf(t, brg_nt_icnst, 0)));
    _label_I_SHR16(n);
    expect(n, {brg_nt_rv16ram8, 3269, 13}, "rv16ram8 >> icnst");
}

TEST(TraditionalRightShiftLabeller, WideShifts) {
    const struct {
        const char *what;
        int opcode, ind, leaf_nt;  // ind 0: the leaf itself is the operand
        int value_cost;
        int32_t count;
        Want want;
    } cases[] = {
        {"banked word >>= 1", I_SHR16A, I_IND16RAM16, brg_nt_pram16, 2, 1, {brg_nt_v16ram16, 3334, 6}},
        {"banked word >>= 8", I_SHR16A, I_IND16RAM16, brg_nt_pram16, 2, 8, {brg_nt_v16ram16, 3335, 5}},
        {"banked word >>= 7", I_SHR16A, I_IND16RAM16, brg_nt_pram16, 2, 7, {brg_nt_v16ram16, 3334, 2 + kPenalty}},
        {"near word >>= 8", I_SHR16A, I_IND16RAM8, brg_nt_pram8, 2, 8, {brg_nt_v16ram8, 3331, 5}},
        // Every count below 32: byte moves and steps, below the special rules
        // for 16 and 8.
        {"long >> 16", I_SHR32, 0, brg_nt_v32ram16, 3, 16, {brg_nt_rv32ram8, 5306, 7}},
        {"long >> 8", I_SHR32, 0, brg_nt_v32ram16, 3, 8, {brg_nt_rv32ram8, 5306, 7}},
        {"long >> 4", I_SHR32, 0, brg_nt_v32ram16, 3, 4, {brg_nt_rv32ram8, 5306, 9}},
        {"long >> 31", I_SHR32, 0, brg_nt_v32ram16, 3, 31, {brg_nt_rv32ram8, 5306, 10}},
        {"long >> 32", I_SHR32, 0, brg_nt_v32ram16, 3, 32, {brg_nt_rv32ram8, 3429, 3 + kPenalty}},
        {"near long >>= 8", I_SHR32A, I_IND32RAM8, brg_nt_pram8, 2, 8, {brg_nt_v32ram8, 3463, 9}},
        {"banked long >>= 16", I_SHR32A, I_IND32RAM16, brg_nt_pram16, 2, 16, {brg_nt_v32ram16, 3462, 2 + kPenalty}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *value = leaf(t, c.leaf_nt, c.value_cost);
        if (c.ind != 0) value = fresh(t.op(c.ind, value));
        pcodell_t *n = fresh(t.op(c.opcode, value, cnst(t, I_CNST8, c.count)));
        label_one(n);
        expect(n, c.want, c.what);
    }

    // Variable counts: rule 3374 (count in the frame) only ties 3370.
    TreeBuilder t;
    pcodell_t *n =
        fresh(t.op(I_SHR24, leaf(t, brg_nt_rv24fsr0, 3), leaf(t, {{brg_nt_v8ram8, 2}, {brg_nt_v8stk, 1}})));
    _label_I_SHR24(n);
    expect(n, {brg_nt_rv24ram8, 3370, 22}, "rv24fsr0 >> count");
    expect(n, {brg_nt_rv24ram16, 3371, 22}, "rv24fsr0 >> count");
    pcodell_t *m = fresh(t.op(I_SHR32, leaf(t, brg_nt_tmp32, 3), leaf(t, brg_nt_icnst, 1)));
    _label_I_SHR32(m);
    expect(m, {brg_nt_tmp32, 3445, 12}, "temporary >> icnst");
}

// ------------------------------------------------------------- left shifts

TEST(TraditionalLeftShiftLabeller, ByteByWAgainstACountInMemory) {
    // Value in W at 2; rule 3065 (count also in W) costs 100 on top.
    const struct {
        NtCost count[2];
        Want want;
    } cases[] = {
        {{{brg_nt_wreg, 3}}, {brg_nt_wreg, 3065, 105}},
        {{{brg_nt_wreg, 3}, {brg_nt_v8ram8, 94}}, {brg_nt_wreg, 3066, 104}},
        {{{brg_nt_wreg, 3}, {brg_nt_v8ram8, 95}}, {brg_nt_wreg, 3065, 105}},  // a tie keeps 3065
        {{{brg_nt_wreg, 3}, {brg_nt_v8ram16, 90}}, {brg_nt_wreg, 3067, 100}},
        {{{brg_nt_wreg, 3}, {brg_nt_v8stk, 93}}, {brg_nt_wreg, 3069, 104}},
        {{{brg_nt_wreg, 3}, {brg_nt_v8stk, 94}}, {brg_nt_wreg, 3065, 105}},
        {{{brg_nt_wreg, 3}, {brg_nt_v8stk0, 1}}, {brg_nt_wreg, 3068, 11}},
        {{{brg_nt_icnst, 0}}, {brg_nt_prodl, 3082, 3}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_SHL8, leaf(t, brg_nt_wreg, 2), leaf(t, c.count)));
        _label_I_SHL8(n);
        expect(n, c.want, std::string("W << ") + _ntname[c.count[c.count[1].nt ? 1 : 0].nt]);
    }
}

TEST(TraditionalLeftShiftLabeller, ByteByConstant) {
    const struct {
        NtCost kid[2];
        int32_t count;
        Want want;
    } cases[] = {
        {{{brg_nt_wreg, 3}}, 1, {brg_nt_wreg_Z, 3083, 4}},
        {{{brg_nt_wreg, 3}}, 4, {brg_nt_wreg_Z, 3091, 5}},
        {{{brg_nt_wreg, 3}}, 3, {brg_nt_wreg_Z, 3083, 3 + kPenalty}},
        {{{brg_nt_wreg, 3}}, 0x101, {brg_nt_wreg_Z, 3083, 4}},  // only the count's byte
        {{{brg_nt_v8ram16, 3}}, 4, {brg_nt_wreg_Z, 3094, 6}},
        {{{brg_nt_rv8fsr0, 3}}, 1, {brg_nt_wreg_Z, 3089, 5}},
        {{{brg_nt_s8ram8, 3}}, 4, {brg_nt_wreg_Z, 3092, 5}},
        {{{brg_nt_rv8tblptr, 3}}, 1, {brg_nt_wreg_Z, 3090, 6}},
        {{{brg_nt_v8stk, 3}}, 2, {brg_nt_wreg_Z, 3088, 3 + kPenalty}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_SHL8, leaf(t, c.kid), cnst(t, I_CNST8, c.count)));
        _label_I_SHL8(n);
        expect(n, c.want, std::string(_ntname[c.kid[0].nt]) + " << " + std::to_string(c.count));
    }
}

TEST(TraditionalLeftShiftLabeller, OneShiftedByACount) {
    // 1 << n: rule 3204 gives rv16ram8 at +7, then 3205 prod at +2, whose chain
    // rule 3754 lowers rv16ram8 to +6.
    const struct {
        int32_t value;
        Want rv16ram8, prod;
    } cases[] = {
        {1, {brg_nt_rv16ram8, 3754, 9}, {brg_nt_prod, 3205, 5}},
        {0x10001, {brg_nt_rv16ram8, 3754, 9}, {brg_nt_prod, 3205, 5}},  // only the 16-bit view
        {2, {brg_nt_rv16ram8, 3204, 3 + kPenalty}, {brg_nt_prod, 3205, 3 + kPenalty}},
        {0, {brg_nt_rv16ram8, 3204, 3 + kPenalty}, {brg_nt_prod, 3205, 3 + kPenalty}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_SHL16, cnst(t, I_CNST16, c.value), leaf(t, brg_nt_wreg, 3)));
        _label_I_SHL16(n);
        expect(n, c.rv16ram8, std::to_string(c.value) + " << W");
        expect(n, c.prod, std::to_string(c.value) + " << W");
    }
}

TEST(TraditionalLeftShiftLabeller, WordByConstant) {
    enum Shape { kAsIs, kWidenedU, kWidenedS };
    const struct {
        Shape shape;
        NtCost kid[2];
        int count_op;
        int32_t count;
        Want want[2];
    } cases[] = {
        {kAsIs, {{brg_nt_rv16ram8, 3}}, I_CNST8, 0, {{brg_nt_rv16ram8, 3206, 3}}},
        {kAsIs, {{brg_nt_rv16ram8, 3}}, I_CNST8, 3, {{brg_nt_rv16ram8, 3212, 12}}},
        {kAsIs, {{brg_nt_rv16ram8, 3}}, I_CNST8, 8, {{brg_nt_rv16ram8, 3215, 6}}},
        {kAsIs, {{brg_nt_rv16ram8, 3}}, I_CNST8, 16, {{brg_nt_rv16ram8, 3259, 5}}},
        // Count 10 takes an rv16ram16 operand: an rv16ram8 value has no rule.
        {kAsIs, {{brg_nt_rv16ram8, 3}}, I_CNST8, 10, {{brg_nt_rv16ram8, 3206, 3 + kPenalty}}},
        {kAsIs, {{brg_nt_rv16ram16, 3}}, I_CNST8, 10, {{brg_nt_rv16ram8, 3225, 10}, {brg_nt_rv16ram16, 3226, 11}}},
        {kAsIs, {{brg_nt_v16ram16, 3}}, I_CNST8, 10, {{brg_nt_rv16ram8, 3227, 10}, {brg_nt_rv16ram16, 3228, 11}}},
        {kAsIs, {{brg_nt_v16ram16, 3}}, I_CNST8, 16, {{brg_nt_rv16ram8, 3262, 6}}},
        {kAsIs, {{brg_nt_v16ram8, 3}}, I_CNST8, 12, {{brg_nt_rv16ram8, 3237, 7}, {brg_nt_rv16ram16, 3239, 8}}},
        // A zero-extended byte moved into the high byte.
        {kWidenedU, {{brg_nt_rv8ram8, 3}}, I_CNST8, 8, {{brg_nt_rv16ram8, 3217, 6}}},
        {kWidenedU, {{brg_nt_rv8ram16, 3}}, I_CNST8, 8, {{brg_nt_rv16ram16, 3218, 7}, {brg_nt_rv16ram8, 127, 7}}},
        {kWidenedS, {{brg_nt_rv8ram8, 3}}, I_CNST8, 8, {{brg_nt_rv16ram8, 0, kNone}}},
        // A 16-bit count constant: only its low byte is tested.
        {kAsIs, {{brg_nt_wregZE, 2}}, I_CNST16, 0x108, {{brg_nt_rv16ram8, 3263, 4}, {brg_nt_rv16ram16, 3264, 5}}},
        {kAsIs, {{brg_nt_wregZE, 2}}, I_CNST16, 0x10C, {{brg_nt_rv16ram8, 3265, 6}, {brg_nt_rv16ram16, 3266, 7}}},
        {kAsIs, {{brg_nt_wregZE, 2}}, I_CNST16, 0x800, {{brg_nt_rv16ram8, 3263, 2 + kPenalty}}},
        {kAsIs, {{brg_nt_wregZE, 2}}, I_CNST8, 8, {{brg_nt_rv16ram8, 0, kNone}}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *value = leaf(t, c.kid);
        if (c.shape != kAsIs) value = fresh(t.op(c.shape == kWidenedU ? I_C8TO16U : I_C8TO16S, value));
        pcodell_t *n = fresh(t.op(I_SHL16, value, cnst(t, c.count_op, c.count)));
        _label_I_SHL16(n);
        const std::string what = std::string(_ntname[c.kid[0].nt]) + " shape " + std::to_string(c.shape) + " << " +
                                 std::to_string(c.count);
        for (const Want &w : c.want) expect(n, w, what);
    }
}

TEST(TraditionalLeftShiftLabeller, InPlaceByConstant) {
    const InPlaceCase cases[] = {
        {kAccess, 5, {brg_nt_v8ram8, 3146, 1 + 4}},
        {kAccess, 9, {brg_nt_v8ram8, 3146, 1}},
        {kBanked, 0, {brg_nt_v8ram16, 3148, 1 + 1}},
        {kFrame0, 6, {brg_nt_v8stk0, 3150, 1 + 4}},
        // Frame bytes through pstk: the fixed count 2 beats the general rule.
        {kFrame, 2, {brg_nt_v8stk, 3153, 1 + 6}},
        {kFrame, 3, {brg_nt_v8stk, 3152, 1 + 6 + 4}},
        {kFrame, 9, {brg_nt_v8stk, 3152, 1 + 6}},
        {kTblptr, 1, {brg_nt_tablat, 3163, 1 + 2 + 2}},
        {kBit, 0, {brg_nt_stmt, 3099, 1 + 2}},
    };
    for (const InPlaceCase &c : cases) sInPlace(I_SHL8A, c);
}

TEST(TraditionalLeftShiftLabeller, WideShifts) {
    // A 24-bit frame variable at offset 0 shifted left by 8 in place.
    for (int32_t count : {8, 7, 0x108}) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_SHL24A, leaf(t, brg_nt_v24stk0, 2), cnst(t, I_CNST8, count)));
        _label_I_SHL24A(n);
        const int want = (count & 0xFF) == 8 ? 2 + 8 : 2 + kPenalty;
        expect(n, {brg_nt_stmt, 3390, want}, "v24stk0 <<= " + std::to_string(count));
    }

    const struct {
        const char *what;
        int opcode;
        NtCost value[2], count[2];
        Want want[2];
    } cases[] = {
        {"temporary << W", I_SHL32, {{brg_nt_tmp32, 3}}, {{brg_nt_wreg, 1}}, {{brg_nt_tmp32, 3426, 13}}},
        {"long through TBLPTR << byte",
         I_SHL32,
         {{brg_nt_rv32tblptr, 3}},
         {{brg_nt_v8ram8, 1}},
         {{brg_nt_rv32ram8, 3419, 25}, {brg_nt_rv32ram16, 3420, 27}}},
        {"frame long << frame byte",
         I_SHL32,
         {{brg_nt_v32stk0, 3}},
         {{brg_nt_v8stk, 1}},
         {{brg_nt_rv32ram16, 3425, 23}, {brg_nt_rv32ram8, 129, 23}}},
        {"frame word <<= byte", I_SHL16A, {{brg_nt_v16stk0, 3}}, {{brg_nt_v8ram8, 1}, {brg_nt_v8stk, 1}},
         {{brg_nt_v16stk0, 3322, 11}}},
        // 3388 (count in the frame) is cheaper than 3386.
        {"24 bits via FSR0 <<= byte", I_SHL24A, {{brg_nt_rv24fsr0, 3}}, {{brg_nt_v8ram8, 1}, {brg_nt_v8stk, 1}},
         {{brg_nt_rv24fsr0, 3388, 16}}},
        {"long via TBLPTR <<= frame byte", I_SHL32A, {{brg_nt_rv32tblptr, 3}}, {{brg_nt_v8stk, 1}, {brg_nt_v8stk0, 1}},
         {{brg_nt_rv32tblptr, 3457, 23}}},
    };
    for (const auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(c.opcode, leaf(t, c.value), leaf(t, c.count)));
        label_one(n);
        for (const Want &w : c.want) expect(n, w, c.what);
    }
}

// ------------------------------------------------------------- rule texts

TEST(TraditionalShiftRuleTexts, TextsAsTheReducerTracesThem) {
    expect_rule_texts({
        {3, "stmt: I_ASM"},
        {3191, "wreg_Z: I_COM8(wreg)"},
        {3345, "rv16ram8: I_COM16(I_IND16RAM16(pstk))"},
        {3816, "bitfonestk0: I_BITFRAM16(vstructstk0)"},
        {3937, "stmt: I_SWITCH16(rv16fsr0)"},
        {3100, "stmt: I_SHR8A(I_IND8RAM16(bitfoneram16),I_CNST8)"},
        {3176, "v8stk: I_SHR8A(I_IND8RAM16(pstk),I_CNST8)"},
        {3217, "rv16ram8: I_SHL16(I_C8TO16U(rv8ram8),I_CNST8)"},
        {3263, "rv16ram8: I_SHL16(wregZE,I_CNST16)"},
        {3390, "stmt: I_SHL24A(v24stk0,I_CNST8)"},
    });
    // Rules that repeat an earlier rule's text.
    EXPECT_STREQ(_string[3815], _string[3813]);
    EXPECT_STREQ(_string[3138], _string[3122]);
    EXPECT_STREQ(_string[3141], _string[3130]);
}

}  // namespace
