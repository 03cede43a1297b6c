// Labelling of sequences, small 16-bit constants, frame and member stores of
// 16-bit constants, 8-bit subtraction, multiplication, division and remainder
// by special constants, 16- and 32-bit arithmetic by constants and the
// step-dependent costs of 16-bit increments: which rule a constant selects,
// what a failed condition costs, and how earlier rules and closures meet the
// later rules of the same labeller.
#include <gtest/gtest.h>

#include <cstdint>

#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/common/labeller_fixture.h"

namespace {

// ------------------------------------------------------------- sequences

TEST(LabellerRangesA, SequencePassesOnTheRightKind) {
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_RIGHT, leaf(t, brg_nt_stmt, 3), leaf(t, brg_nt_v16stk_i, 2)));
    _label_I_RIGHT(n);
    expect(n, {brg_nt_v16stk_i, 39, 5}, "v16stk_i after a statement");
    expect(n, {brg_nt_stmt, 75, 5}, "the value as a statement, through its chain rule");

    TreeBuilder u;
    pcodell_t *m = fresh(u.op(I_RIGHT, leaf(u, brg_nt_stmt, 3), leaf(u, brg_nt_stmt, 4)));
    _label_I_RIGHT(m);
    expect(m, {brg_nt_stmt, 62, 7}, "two statements");
    EXPECT_EQ(rule(m, brg_nt_wreg), 0);
}

TEST(LabellerRangesA, SequenceOfAConstantKeepsTheEarlierChain) {
    // icnst by rule 55 gives gcnst (107) and stmt (99) through closures before
    // rules 56 and 62 are tried; they only tie and leave the chains in place.
    TreeBuilder t;
    pcodell_t *n = fresh(t.op(I_RIGHT, leaf(t, brg_nt_stmt, 3), labelled_cnst(t, I_CNST8, 7)));
    _label_I_RIGHT(n);
    expect(n, {brg_nt_icnst, 55, 3}, "icnst");
    expect(n, {brg_nt_gcnst, 107, 3}, "gcnst");
    expect(n, {brg_nt_stmt, 99, 3}, "stmt");
}

// --------------------------------------------------- 16-bit constant leaf

TEST(LabellerRangesA, SmallSixteenBitConstantIsAZeroExtendedW) {
    const struct {
        int32_t value;
        int cost;
    } cases[] = {
        {0x0000, 1},
        {0x00FF, 1},
        {0x0100, kPenalty},
        {0xFF00, kPenalty},
        {0x123400FF, 1},  // only the 16-bit view counts
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = labelled_cnst(t, I_CNST16, c.value);
        expect(n, {brg_nt_wregZE, 110, c.cost}, "wregZE");
        expect(n, {brg_nt_icnst, 103, 0}, "icnst");
    }
}

// ------------------------------------------------ 16-bit constant stores

TEST(LabellerRangesA, FrameStoreOfAConstantCostsOneLessPerCheapByte) {
    const struct {
        int32_t value;
        int own;
    } cases[] = {
        {0x1234, 4}, {0x0012, 3}, {0x12FF, 3}, {0xFF12, 3},
        {0x0000, 2}, {0x00FF, 2}, {0xFF00, 2}, {0xFFFF, 2},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *dest = fresh(t.op(I_IND16RAM16, leaf(t, brg_nt_pstk_i, 1)));
        pcodell_t *n = fresh(t.op(I_MOV16, dest, labelled_cnst(t, I_CNST16, c.value)));
        _label_I_MOV16(n);
        // For 0x1234, rule 276 (the constant into the slot as rv16stk_i at 4)
        // ties with rule 261 and the smaller number keeps it.
        expect(n, {brg_nt_v16stk_i, 261, 1 + c.own}, "v16stk_i");
    }
}

TEST(LabellerRangesA, MemberStoreCostsTwoMoreAwayFromOffsetZero) {
    for (int offset : {0, 1, 6}) {
        TreeBuilder t;
        pcodell_t *ptr = fresh(t.op(I_INDXRAM16, leaf(t, brg_nt_v16ram16, 2)));
        pcodell_t *member = fresh(t.op(I_MEMBERRAM16, ptr));
        member->data.expr.member.offset = offset;
        pcodell_t *dest = fresh(t.op(I_IND16RAM16, member));
        pcodell_t *n = fresh(t.op(I_MOV16, dest, leaf(t, brg_nt_v16ram16, 3)));
        _label_I_MOV16(n);
        expect(n, {brg_nt_stmt, 273, 2 + 3 + (offset == 0 ? 8 : 10)}, "stmt");
    }
}

// ------------------------------------------------------ 8-bit subtraction

TEST(LabellerRangesA, ByteSubtractionBySpecialConstants) {
    // The constants stand unlabelled: only the rules that name I_CNST8 in
    // their pattern can use them.
    const struct {
        const char *what;
        bool cnst_left;
        int32_t value;
        Want want;
    } cases[] = {
        {"x - 1", false, 1, {brg_nt_wreg_Z, 572, 1 + 2}},
        {"x - 0xFF", false, 0xFF, {brg_nt_wreg_Z, 580, 1 + 2}},
        {"x - -1 as a word", false, -1, {brg_nt_wreg_Z, 580, 1 + 2}},
        {"x - 0 keeps x", false, 0, {brg_nt_v8ram16, 590, 1}},
        // x - 0 records 572 at 10001 first; 590's closure then loads x into
        // W by the chain rule 123, which is cheaper.
        {"x - 0 in W", false, 0, {brg_nt_wreg_Z, 123, 1 + 2}},
        {"x - 2 has no rule of its own", false, 2, {brg_nt_wreg_Z, 572, 1 + kPenalty}},
        {"0xFF - x", true, 0xFF, {brg_nt_wreg_Z, 581, 1 + 2}},
        {"0xFE - x", true, 0xFE, {brg_nt_wreg_Z, 581, 1 + kPenalty}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *x = leaf(t, brg_nt_v8ram16, 1);
        pcodell_t *k = cnst(t, I_CNST8, c.value);
        pcodell_t *n = fresh(c.cnst_left ? t.op(I_SUB8, k, x) : t.op(I_SUB8, x, k));
        _label_I_SUB8(n);
        expect(n, c.want, c.what);
    }
}

TEST(LabellerRangesA, ByteSubtractionOfALabelledConstantFallsBackOnW) {
    // A constant without a rule of its own is loaded into W (gcnst, then
    // wreg at 1) and subtracted by the general rules.
    const struct {
        bool cnst_left;
        Want want;
    } cases[] = {
        {false, {brg_nt_wreg_Z, 566, 1 + 1 + 2}},  // x - W
        {true, {brg_nt_wreg_Z, 565, 1 + 1 + 3}},   // W - x
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *x = leaf(t, brg_nt_v8ram16, 1);
        pcodell_t *k = labelled_cnst(t, I_CNST8, 0xFE);
        pcodell_t *n = fresh(c.cnst_left ? t.op(I_SUB8, k, x) : t.op(I_SUB8, x, k));
        _label_I_SUB8(n);
        expect(n, c.want, c.cnst_left ? "0xFE - x" : "x - 0xFE");
    }
}

// --------------------------------------------------- 8-bit multiplication

TEST(LabellerRangesA, ByteProductOfWAndAConstant) {
    // An unlabelled constant leaves only the rules that name I_CNST8; a
    // labelled one also reaches the multiplier (icnst), whose product in
    // PRODL becomes wreg_Z at 3 through s8ram8 (rules 141 and 122).
    const struct {
        const char *what;
        int opcode;
        bool cnst_left, labelled;
        int32_t value;
        Want want;
    } cases[] = {
        {"W * 2: the k = 2 rule after the power rule", I_MUL8S, false, false, 2, {brg_nt_wreg_Z, 642, 1 + 1}},
        {"4 * W, mirrored", I_MUL8S, true, false, 4, {brg_nt_wreg_Z, 645, 1 + 2}},
        {"W * 8", I_MUL8S, false, false, 8, {brg_nt_wreg_Z, 620, 1 + 4}},
        {"W * 16 leaves no Z", I_MUL8U, false, false, 16, {brg_nt_wreg, 674, 1 + 2}},
        {"W * 0", I_MUL8U, false, false, 0, {brg_nt_wreg_Z, 686, 1 + 1}},
        {"signed W * -2", I_MUL8S, false, false, 0xFE, {brg_nt_wreg_Z, 628, 1 + 3}},
        {"signed -8 * W", I_MUL8S, true, false, 0xF8, {brg_nt_wreg_Z, 633, 1 + 5}},
        {"signed W * 0x80 is a negated power", I_MUL8S, false, false, 0x80, {brg_nt_wreg_Z, 640, 1 + 3}},
        {"unsigned W * 0x80 is a power", I_MUL8U, false, false, 0x80, {brg_nt_wreg_Z, 680, 1 + 2}},
        {"unsigned W * 0xFE has no rule", I_MUL8U, false, false, 0xFE, {brg_nt_wreg_Z, 668, 1 + kPenalty}},
        {"signed W * 3 has no rule", I_MUL8S, false, false, 3, {brg_nt_wreg_Z, 616, 1 + kPenalty}},
        {"W * 3 by the multiplier", I_MUL8S, false, true, 3, {brg_nt_prodl, 600, 1 + 1}},
        {"W * 8 by the multiplier beats 620", I_MUL8S, false, true, 8, {brg_nt_wreg_Z, 122, 1 + 1 + 1}},
        {"W * 2 beats the multiplier", I_MUL8U, false, true, 2, {brg_nt_wreg_Z, 682, 1 + 1}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *w = leaf(t, brg_nt_wreg, 1);
        pcodell_t *k = c.labelled ? labelled_cnst(t, I_CNST8, c.value) : cnst(t, I_CNST8, c.value);
        pcodell_t *n = fresh(c.cnst_left ? t.op(c.opcode, k, w) : t.op(c.opcode, w, k));
        label_one(n);
        expect(n, c.want, c.what);
    }
}

TEST(LabellerRangesA, SignedByteTimesMinusOneIntoADestination) {
    // With the constant labelled, rule 595 (x times the constant in W) has
    // already given rv8ram8 6 through PRODL when rule 615 is tried.
    for (int32_t value : {0xFF, 0xFE}) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_MUL8S, leaf(t, brg_nt_v8ram8, 2), labelled_cnst(t, I_CNST8, value)));
        _label_I_MUL8S(n);
        if (value == 0xFF)
            expect(n, {brg_nt_rv8ram8, 615, 2 + 3}, "times -1");
        else
            expect(n, {brg_nt_rv8ram8, 116, 2 + 1 + 1 + 2}, "times -2, through PRODL");
        expect(n, {brg_nt_v8ram8, 604, 2 + kPenalty}, "the identity rule");
    }
}

// ------------------------------------------ 8-bit division and remainder

TEST(LabellerRangesA, ByteDivisionAndRemainderByConstants) {
    const struct {
        const char *what;
        int opcode, x_nt;
        int32_t value;
        Want want;
    } cases[] = {
        {"unsigned W / 16 leaves no Z", I_DIV8U, brg_nt_wreg, 16, {brg_nt_wreg, 704, 1 + 2}},
        {"unsigned W / 128", I_DIV8U, brg_nt_wreg, 128, {brg_nt_wreg_Z, 707, 1 + 2}},
        {"signed W / -1", I_DIV8S, brg_nt_wreg, 0xFF, {brg_nt_wreg_Z, 694, 1 + 1}},
        {"x / 1 keeps x", I_DIV8S, brg_nt_v8stk_i, 1, {brg_nt_v8stk_i, 691, 1}},
        {"signed x % -1 is 0", I_MOD8S, brg_nt_v8ram16, 0xFF, {brg_nt_icnst, 708, 1}},
        {"signed x % 1 is 0", I_MOD8S, brg_nt_rv8fsr0, 1, {brg_nt_icnst, 710, 1}},
        {"unsigned x % -1 is not", I_MOD8U, brg_nt_v8ram16, 0xFF, {brg_nt_icnst, 712, 1 + kPenalty}},
        {"unsigned W % 32", I_MOD8U, brg_nt_wreg, 32, {brg_nt_wreg_Z, 716, 1 + 1}},
        {"unsigned W % 1 fails log2 >= 1", I_MOD8U, brg_nt_wreg, 1, {brg_nt_wreg_Z, 716, 1 + kPenalty}},
        {"unsigned W % 3: no mask, the reciprocal's sequence", I_MOD8U, brg_nt_wreg, 3, {brg_nt_wreg, 6503, 1 + 1}},
        {"signed W / 8: no shift rule, the sequence", I_DIV8S, brg_nt_wreg, 8, {brg_nt_wreg, 6500, 1 + 1}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(c.opcode, leaf(t, c.x_nt, 1), labelled_cnst(t, I_CNST8, c.value)));
        label_one(n);
        expect(n, c.want, c.what);
    }
}

// ---------------------------------------------- 16-bit arithmetic by constants

TEST(LabellerRangesA, SixteenBitFrameValueMinusAConstant) {
    const struct {
        int32_t value;
        Want stk, ram8, ram16;
    } cases[] = {
        // The general gcnst rules are tried first and the k = 1 rules win.
        {1, {brg_nt_rv16stk_i, 1069, 1 + 5}, {brg_nt_rv16ram8, 1145, 1 + 5}, {brg_nt_rv16ram16, 1165, 1 + 6}},
        {0x10001, {brg_nt_rv16stk_i, 1069, 1 + 5}, {brg_nt_rv16ram8, 1145, 1 + 5}, {brg_nt_rv16ram16, 1165, 1 + 6}},
        // Any other constant is a gcnst; the wregZE rules 1070 and 1146 only tie.
        {2, {brg_nt_rv16stk_i, 1067, 1 + 6}, {brg_nt_rv16ram8, 1143, 1 + 6}, {brg_nt_rv16ram16, 1163, 1 + 7}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_SUB16, leaf(t, brg_nt_v16stk_i, 1), labelled_cnst(t, I_CNST16, c.value)));
        _label_I_SUB16(n);
        expect(n, c.stk, "rv16stk_i");
        expect(n, c.ram8, "rv16ram8");
        expect(n, c.ram16, "rv16ram16");
    }
}

TEST(LabellerRangesA, SixteenBitTemporaryMinusAConstantInPlace) {
    for (int32_t value : {1, 5}) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_SUB16, leaf(t, brg_nt_rv16ram8, 2), labelled_cnst(t, I_CNST16, value)));
        _label_I_SUB16(n);
        if (value == 1)
            expect(n, {brg_nt_rv16ram8, 1049, 2 + 3}, "minus one");
        else
            expect(n, {brg_nt_rv16ram8, 1048, 2 + 4}, "minus a gcnst");
    }
}

TEST(LabellerRangesA, SixteenBitProductsByConstants) {
    const struct {
        const char *what;
        int x_nt;
        int32_t value;
        Want want;
    } cases[] = {
        {"by -1", brg_nt_rv16ram16, 0xFFFF, {brg_nt_rv16ram16, 1174, 1 + 5}},
        {"by 2", brg_nt_rv16ram16, 2, {brg_nt_rv16ram16, 1176, 1 + 4}},
        {"by 4", brg_nt_rv16ram8, 4, {brg_nt_rv16ram8, 1179, 1 + 6}},
        {"by 3 with the multiplier", brg_nt_rv16ram16, 3, {brg_nt_rv16ram16, 1173, 1 + 10}},
        {"zero-extended W by a byte", brg_nt_wregZE, 0x00FF, {brg_nt_prod, 1185, 1 + 1}},
        {"zero-extended W by 256", brg_nt_wregZE, 0x0100, {brg_nt_prod, 1185, 1 + kPenalty}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_MUL16S, leaf(t, c.x_nt, 1), labelled_cnst(t, I_CNST16, c.value)));
        _label_I_MUL16S(n);
        expect(n, c.want, c.what);
    }
}

TEST(LabellerRangesA, ThirtyTwoBitProductsAndQuotientsCompareTheWholeWord) {
    const struct {
        const char *what;
        int opcode, x_nt;
        bool cnst_left;
        int32_t value;
        Want want;
    } cases[] = {
        {"unsigned times 256", I_MUL32U, brg_nt_rv32ram16, false, 256, {brg_nt_rv32ram16, 1420, 1 + 7}},
        {"unsigned times 0x10100", I_MUL32U, brg_nt_rv32ram16, false, 0x10100, {brg_nt_rv32ram16, 1420, 1 + kPenalty}},
        {"-1 times, signed", I_MUL32S, brg_nt_v32ram16, true, -1, {brg_nt_rv32ram16, 1419, 1 + 17}},
        {"0xFFFF times, signed", I_MUL32S, brg_nt_v32ram16, true, 0xFFFF, {brg_nt_rv32ram16, 1419, 1 + kPenalty}},
        {"access bank over 256", I_DIV32U, brg_nt_v32ram8, false, 256, {brg_nt_rv32ram8, 1422, 1 + 7}},
    };
    for (auto &c : cases) {
        TreeBuilder t;
        pcodell_t *x = leaf(t, c.x_nt, 1);
        pcodell_t *k = cnst(t, I_CNST32, c.value);
        pcodell_t *n = fresh(c.cnst_left ? t.op(c.opcode, k, x) : t.op(c.opcode, x, k));
        label_one(n);
        expect(n, c.want, c.what);
    }
}

// ------------------------------------------------- 16-bit increments by step

TEST(LabellerRangesA, SixteenBitFrameIncrementsCostOneMoreForAStepAboveOne) {
    const struct {
        const char *what;
        int opcode;
        bool addressed;  // the operand is I_IND16RAM16(pstk_i), else a leaf of leaf_nt
        int leaf_nt;
        Want want;  // for step 1; any other step costs one more
    } cases[] = {
        {"p++ as a statement", I_PSTINC16RAM, true, brg_nt_pstk_i, {brg_nt_stmt, 1213, 1 + 3}},
        {"--p as a statement", I_PREDEC16RAM, true, brg_nt_pstk_i, {brg_nt_stmt, 1244, 1 + 3}},
        {"p++ of a banked variable into the frame", I_PSTINC16RAM, true, brg_nt_pram16, {brg_nt_rv16stk_i, 1217, 1 + 8}},
        // A value that may be a copy in a temporary is no place to step.
        {"p++ of a banked value into the frame", I_PSTINC16RAM, false, brg_nt_v16ram16, {brg_nt_rv16stk_i, 0, kNone}},
        {"++p in program memory into the frame", I_PREINC16ROM, false, brg_nt_rv16tblptr, {brg_nt_rv16stk_i, 1257, 1 + 11}},
        {"--p in program memory into the frame", I_PREDEC16ROM, false, brg_nt_rv16tblptr, {brg_nt_rv16stk_i, 1258, 1 + 11}},
        {"p-- in program memory into the frame", I_PSTDEC16ROM, false, brg_nt_rv16tblptr, {brg_nt_rv16stk_i, 1259, 1 + 11}},
    };
    for (auto &c : cases) {
        for (int32_t step : {1, 2, 0x101}) {
            TreeBuilder t;
            pcodell_t *x = leaf(t, c.leaf_nt, 1);
            pcodell_t *n = fresh(t.op(c.opcode, c.addressed ? fresh(t.op(I_IND16RAM16, x)) : x));
            n->data.expr.step = step;
            label_one(n);
            Want w = c.want;
            if (step != 1 && w.cost != kNone) ++w.cost;
            expect(n, w, c.what);
        }
    }
}

TEST(LabellerRangesA, AddressedSixteenBitIncrementsIgnoreTheStep) {
    for (int32_t step : {1, 2}) {
        TreeBuilder t;
        pcodell_t *n = fresh(t.op(I_PSTINC16RAM, fresh(t.op(I_IND16RAM8, leaf(t, brg_nt_pram8, 1)))));
        n->data.expr.step = step;
        _label_I_PSTINC16RAM(n);
        expect(n, {brg_nt_stmt, 1206, 1 + 3}, "x++ in the access bank");
        expect(n, {brg_nt_rv16ram16, 1208, 1 + 6}, "x++ with its old value");
    }
}

}  // namespace
