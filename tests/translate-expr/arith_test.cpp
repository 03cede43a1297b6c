// Arithmetic, bitwise and shift operators.
#include "exprfixture.h"
#include "translate/trnexprtypes.h"

namespace {

using ExprArith = ExprTest;

// The constant 3 is scaled by the size of the pointed-to int, 2 bytes, and folded into one 16-bit
// constant: 3 * 2 = 6. A variable index is widened to 16 bits before the multiplication, since an
// 8-bit product would wrap: index 100 needs the offset 200.
TEST_F(ExprArith, PointerPlusIntegerAddsTheScaledConstant) {
    object("a_p", pointer_to(sint()));
    object("a_c", schar());
    pcodell_t *n = run([] { return trnAdd(rv("a_p"), k(CONST_CHAR, 3), 1, 1, "t.c"); });
    EXPECT_EQ(dump(n), shape(R"(
I_cop16(B_ADD)
  I_IND16RAM16
    I_IDRAM16(a_p)
  I_CNST16(6))"));
    EXPECT_EQ(n->type->type, POINTER_TYPE);
    pcodell_t *var = run([] { return trnAdd(rv("a_p"), rv("a_c"), 1, 1, "t.c"); });
    EXPECT_EQ(dump(var), shape(R"(
I_cop16(B_ADD)
  I_IND16RAM16
    I_IDRAM16(a_p)
  I_MUL16S
    I_C8TO16S
      I_IND8RAM16
        I_IDRAM16(a_c)
    I_CNST16(2))"));
    pcodell_t *unscaled = run([] { return trnAdd(rv("a_p"), k(CONST_CHAR, 3), 0, 1, "t.c"); });
    EXPECT_EQ(unscaled->right->opcode, I_CNST16);
    EXPECT_EQ(get_signed_constant_value(unscaled->right->data.expr.cnst.value), 3);
    pcodell_t *p = nullptr;
    // This expects the very node back, not an equal tree. p is set inside the lambda, which works
    // because EXPECT_EQ takes its operands by reference and reads p after run() has returned.
    EXPECT_EQ(run([&] { return trnAdd(p = rv("a_p"), k(CONST_CHAR, 0), 1, 1, "t.c"); }), p);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprArith, PointerMinusIntegerAndPointerDifference) {
    object("a_lp", pointer_to(slong()));
    object("a_lq", pointer_to(slong()));
    // A long takes 4 bytes, so 2 elements are 8 bytes, and the byte difference of two such
    // pointers is divided by 4. Division and result are signed: addresses 0x100 and 0x108 give 2
    // one way round and -2 the other.
    pcodell_t *minus = run([] { return trnSub(rv("a_lp"), k(CONST_CHAR, 2), 1, "t.c"); });
    EXPECT_EQ(dump(minus), shape(R"(
I_SUB16
  I_IND16RAM16
    I_IDRAM16(a_lp)
  I_CNST16(8))"));
    pcodell_t *diff = run([] { return trnSub(rv("a_lq"), rv("a_lp"), 1, "t.c"); });
    EXPECT_EQ(dump(diff), shape(R"(
I_DIV16S
  I_SUB16
    I_IND16RAM16
      I_IDRAM16(a_lq)
    I_IND16RAM16
      I_IDRAM16(a_lp)
  I_CNST16(4))"));
    EXPECT_EQ(diff->type->type, BASIC_TYPE);
    EXPECT_EQ(diff->type->modifiers & TM_SIGNED, TM_SIGNED);
    EXPECT_EQ(ll_sizeof_type(diff->type), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprArith, FarProgramMemoryPointerDifferenceIsShortLong) {
    object("a_fp", pointer_to(in_rom(schar(), FAR_RANGE)));
    // Far program memory pointers are 24 bits wide and so is their difference. With elements of 1
    // byte no division follows, so the subtraction itself is the root, even for a pointer minus
    // itself, which is not folded to 0.
    pcodell_t *diff = run([] { return trnSub(rv("a_fp"), rv("a_fp"), 1, "t.c"); });
    EXPECT_EQ(diff->opcode, I_SUB24);
    EXPECT_EQ(ll_sizeof_type(diff->type), 3);
}

// Where the pointers themselves are stored does not matter: a pointer in
// data memory and one stored in program memory subtract when what they
// point to lies in one memory.
TEST_F(ExprArith, PointersStoredInDifferentMemoriesSubtract) {
    object("a_rp", pointer_to(sint()));
    object("a_op", in_rom(pointer_to(sint()), NEAR_RANGE));
    object("a_rop", in_rom(pointer_to(in_rom(sint(), NEAR_RANGE)), NEAR_RANGE));
    pcodell_t *diff = run([] { return trnSub(rv("a_rp"), rv("a_op"), 1, "t.c"); });
    EXPECT_EQ(diff->opcode, I_DIV16S);
    EXPECT_EQ(diff->left->opcode, I_SUB16);
    EXPECT_TRUE(messages.empty());
    // a_rop points into program memory and a_rp into data memory, so the subtraction is refused
    // with both messages and the left operand comes back.
    pcodell_t *left = nullptr;
    EXPECT_EQ(run([&] { return trnSub(left = rv("a_rp"), rv("a_rop"), 1, "t.c"); }), left);
    EXPECT_EQ(numbers(), (std::vector<int>{1143, 1144}));
    EXPECT_EQ(messages[0].text, "pointer difference requires pointers to compatible types");
}

// The pointed-to levels in data memory subtract whatever their ranges (a
// near array decays to a near pointer level in korvash-traditional, to a far
// one in korvash-extended); in program memory the range and the memory must
// agree. The pointers' own memory is the other one each time.
TEST_F(ExprArith, PointerDifferenceComparesMemoryAndProgramMemoryRange) {
    // into() writes memory and range into the node it is given, so rows must not share a pointee
    // node: a later call would overwrite the earlier settings. The pointer's own range is near
    // throughout, so d_rnear and d_rfar differ just in the pointed-to range, and comparing the
    // wrong level would let them through.
    auto into = [](type_node *pointee, int location, int range) {
        pointee->location = location;
        pointee->range = range;
        type_node *pointer = pointer_to(pointee);
        pointer->location = location == RAM_LOC ? ROM_LOC : RAM_LOC;
        pointer->range = NEAR_RANGE;
        return pointer;
    };
    // A difference of char pointers ends at the subtraction, one of int pointers gets I_DIV16S on
    // top. The last row is refused for its pointed-to types, as memory and range agree. Each name
    // occurs in one row only, because the objects of all rows are declared in this one test.
    struct Row {
        const char *left, *right;
        type_node *left_type, *right_type;
        int opcode;  // 0: refused with 1143 and 1144
    } rows[] = {
        {"d_far", "d_near", into(schar(), RAM_LOC, FAR_RANGE), into(schar(), RAM_LOC, NEAR_RANGE),
         I_SUB16},
        {"d_inear", "d_ifar", into(sint(), RAM_LOC, NEAR_RANGE), into(sint(), RAM_LOC, FAR_RANGE),
         I_DIV16S},
        {"d_rn", "d_rn2", into(schar(), ROM_LOC, NEAR_RANGE), into(schar(), ROM_LOC, NEAR_RANGE),
         I_SUB16},
        {"d_rf", "d_rf2", into(schar(), ROM_LOC, FAR_RANGE), into(schar(), ROM_LOC, FAR_RANGE),
         I_SUB24},
        {"d_rnear", "d_rfar", into(schar(), ROM_LOC, NEAR_RANGE), into(schar(), ROM_LOC, FAR_RANGE),
         0},
        {"d_ram", "d_rom", into(schar(), RAM_LOC, NEAR_RANGE), into(schar(), ROM_LOC, NEAR_RANGE), 0},
        {"d_rom2", "d_ram2", into(schar(), ROM_LOC, NEAR_RANGE), into(schar(), RAM_LOC, NEAR_RANGE),
         0},
        {"d_cp", "d_ip", into(schar(), RAM_LOC, NEAR_RANGE), into(sint(), RAM_LOC, NEAR_RANGE), 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.left) + " - " + row.right);
        object(row.left, row.left_type);
        object(row.right, row.right_type);
        messages.clear();
        pcodell_t *left = nullptr;
        pcodell_t *diff = run([&] { return trnSub(left = rv(row.left), rv(row.right), 1, "t.c"); });
        ASSERT_NE(diff, nullptr);
        if (row.opcode) {
            EXPECT_EQ(diff->opcode, row.opcode);
            EXPECT_EQ(diff->type->type, BASIC_TYPE);
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(diff, left);
            EXPECT_EQ(numbers(), (std::vector<int>{1143, 1144}));
        }
    }
}

// A pointer constant 0 is the null pointer, no zero that an addition or a
// subtraction drops: (char *)0 + 1 is the pointer 1, (char *)0 - 1 the
// pointer -1, (char *)0 - p a difference, p - (char *)0 one too.
TEST_F(ExprArith, NullPointerConstantIsAnOperand) {
    object("a_np", pointer_to(schar()));
    auto null = [] { return trnCast(k(CONST_CHAR, 0), pointer_to(schar()), 1, "t.c"); };
    // The value is read as unsigned, so the 16-bit pointer -1 shows as 0xFFFF. A failing ASSERT
    // leaves just this lambda.
    auto pointer_constant = [](pcodell_t *n, uint32_t value) {
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->type->type, POINTER_TYPE);
        ASSERT_TRUE(is_pcodell_constant(n)) << dump(n);
        EXPECT_EQ(get_unsigned_constant_value(n->data.expr.cnst.value), value);
    };
    pointer_constant(run([&] { return trnAdd(null(), k(CONST_CHAR, 1), 1, 1, "t.c"); }), 1);
    pointer_constant(run([&] { return trnAdd(k(CONST_CHAR, 3), null(), 1, 1, "t.c"); }), 3);
    pointer_constant(run([&] { return trnSub(null(), k(CONST_CHAR, 1), 1, "t.c"); }), 0xFFFF);
    pointer_constant(run([&] { return trnAdd(null(), k(CONST_CHAR, 0), 1, 1, "t.c"); }), 0);
    // Integer 0 - x is turned into x * -1, as the next test shows. A null pointer on the left must
    // not go that way, as a pointer cannot be multiplied: it stays an I_SUB16 with the constant as
    // left operand and an integer result.
    pcodell_t *from_null = run([&] { return trnSub(null(), rv("a_np"), 1, "t.c"); });
    EXPECT_EQ(from_null->opcode, I_SUB16);
    EXPECT_TRUE(is_pcodell_constant(from_null->left));
    EXPECT_EQ(from_null->right->opcode, I_IND16RAM16);
    EXPECT_EQ(from_null->type->type, BASIC_TYPE);
    pcodell_t *to_null = run([&] { return trnSub(rv("a_np"), null(), 1, "t.c"); });
    EXPECT_EQ(to_null->opcode, I_SUB16);
    EXPECT_EQ(to_null->type->type, BASIC_TYPE);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprArith, ZeroAndOneOperandsDropTheOperation) {
    object("a_x", sint());
    object("a_vx", qualified(sint(), TQ_VOLATILE));
    object("a_f", function(sint(), {}, TM_PROTOTYPED));
    EXPECT_EQ(dump(run([] { return trnSub(k(CONST_CHAR, 0), rv("a_x"), 1, "t.c"); })), shape(R"(
I_MUL16S
  I_IND16RAM16
    I_IDRAM16(a_x)
  I_CNST16(-1))"));
    pcodell_t *x = nullptr;
    EXPECT_EQ(run([&] { return trnSub(x = rv("a_x"), k(CONST_CHAR, 0), 1, "t.c"); }), x);
    EXPECT_EQ(run([&] { return trnMul(x = rv("a_x"), k(CONST_CHAR, 1), 1, "t.c"); }), x);
    EXPECT_EQ(run([&] { return trnMul(k(CONST_CHAR, 1), x = rv("a_x"), 1, "t.c"); }), x);
    EXPECT_EQ(run([&] { return trnDiv(x = rv("a_x"), k(CONST_CHAR, 1), 1, "t.c"); }), x);
    // The division by 1 goes away but not its effect on the type: float is the common type, so the
    // int still has to be converted.
    EXPECT_EQ(dump(run([] { return trnDiv(rv("a_x"), fk(1.0f), 1, "t.c"); })),
              shape("I_C16STOF\n  I_IND16RAM16\n    I_IDRAM16(a_x)"));
    // x * 0 may drop x, as reading it has no effect. A volatile object still has to be read and a
    // function still has to be called, so the next two keep the multiplication.
    EXPECT_EQ(dump(run([] { return trnMul(rv("a_x"), k(CONST_CHAR, 0), 1, "t.c"); })),
              shape("I_CNST16(0)"));
    EXPECT_EQ(run([] { return trnMul(rv("a_vx"), k(CONST_CHAR, 0), 1, "t.c"); })->opcode,
              I_MUL16S);
    pcodell_t *call = run([] {
        return trnMul(trn_call(rv("a_f"), trnNop(1, "t.c"), 1, "t.c"), k(CONST_CHAR, 0), 1, "t.c");
    });
    EXPECT_EQ(call->opcode, I_MUL16S);
    EXPECT_EQ(call->left->opcode, I_CALL16);
    EXPECT_EQ(run([] { return trnMod(rv("a_x"), k(CONST_CHAR, 1), 1, "t.c"); })->opcode, I_MOD16S);
    EXPECT_TRUE(messages.empty());
}

// A float operation with 0, -0 or 1 is dropped only where IEEE single
// precision gives the other operand for every value: x + -0.0, x - 0.0,
// x * 1, x / 1; -0.0 - x is -x. x + 0.0 is +0 for x = -0, x - -0.0 too,
// 0.0 - x is +0 for x = +0, x * 0 is -0 or NaN: those are built.
TEST_F(ExprArith, FloatZerosDropOnlyWhereIeeeGivesTheOtherOperand) {
    object("a_zf", flt());
    typedef pcodell_t *(*build)(pcodell_t *, pcodell_t *, int, const char *);
    build add = [](pcodell_t *l, pcodell_t *r, int line, const char *file) {
        return trnAdd(l, r, 1, line, file);
    };
    // -0.0f == 0.0f is true in C++, so a plain comparison with 0 cannot tell these rows apart; the
    // sign of the zero has to be looked at. The row -0.0 - x gives a multiplication, like 0 - x on
    // integers.
    struct {
        const char *name;
        build builder;
        bool constant_left;
        float constant;
        int opcode;  // 0: the variable itself
    } rows[] = {
        {"x + -0.0", add, false, -0.0f, 0},      {"-0.0 + x", add, true, -0.0f, 0},
        {"x + 0.0", add, false, 0.0f, I_ADDF},   {"0.0 + x", add, true, 0.0f, I_ADDF},
        {"x - 0.0", trnSub, false, 0.0f, 0},     {"x - -0.0", trnSub, false, -0.0f, I_SUBF},
        {"0.0 - x", trnSub, true, 0.0f, I_SUBF}, {"-0.0 - x", trnSub, true, -0.0f, I_MULF},
        {"x * 0.0", trnMul, false, 0.0f, I_MULF}, {"-0.0 * x", trnMul, true, -0.0f, I_MULF},
        {"x * 1.0", trnMul, false, 1.0f, 0},     {"x / 1.0", trnDiv, false, 1.0f, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        pcodell_t *x = nullptr;
        pcodell_t *r = run([&] {
            x = rv("a_zf");
            pcodell_t *c = fk(row.constant);
            return row.constant_left ? row.builder(c, x, 1, "t.c") : row.builder(x, c, 1, "t.c");
        });
        if (row.opcode == 0)
            EXPECT_EQ(r, x);
        else
            EXPECT_EQ(r->opcode, row.opcode);
    }
    EXPECT_TRUE(messages.empty());
}

// Only where a constant is required is such a division reported.
TEST_F(ExprArith, ConstantDivisionByZeroIsLeftToRunTime) {
    // 5 / 0 has no value to fold to, so both operands stay in the tree. trn_divides_by_zero()
    // recognizes the division from that tree, and a bare constant such as its left operand does
    // not count.
    pcodell_t *q = run([] { return trnDiv(k(CONST_CHAR, 5), k(CONST_CHAR, 0), 1, "t.c"); });
    pcodell_t *r = run([] { return trnMod(k(CONST_CHAR, 5), k(CONST_CHAR, 0), 1, "t.c"); });
    EXPECT_EQ(dump(q), shape("I_DIV8S\n  I_CNST8(5)\n  I_CNST8(0)"));
    EXPECT_EQ(dump(r), shape("I_MOD8S\n  I_CNST8(5)\n  I_CNST8(0)"));
    EXPECT_TRUE(trn_divides_by_zero(q));
    EXPECT_FALSE(trn_divides_by_zero(q->left));
    EXPECT_TRUE(messages.empty());
    // A quotient that can be folded is truncated towards zero: -7 / 2 is -3, where rounding down
    // would give -4.
    EXPECT_EQ(dump(run([] { return trnDiv(k(CONST_CHAR, -7), k(CONST_CHAR, 2), 1, "t.c"); })),
              shape("I_CNST8(-3)"));
}

TEST_F(ExprArith, DivisionIsSignedOrUnsignedByTheCommonType) {
    object("a_u", uint());
    object("a_v", uint());
    object("a_s", sint());
    EXPECT_EQ(dump(run([] { return trnDiv(rv("a_u"), rv("a_v"), 1, "t.c"); })), shape(R"(
I_DIV16U
  I_IND16RAM16
    I_IDRAM16(a_u)
  I_IND16RAM16
    I_IDRAM16(a_v))"));
    // int and unsigned int have the same width, so the common type is unsigned and the signed
    // operand is reinterpreted: -2 / 2 becomes 65534 / 2 = 32767.
    pcodell_t *mixed = run([] { return trnDiv(rv("a_s"), rv("a_u"), 1, "t.c"); });
    EXPECT_EQ(mixed->opcode, I_DIV16U);
    EXPECT_EQ(run([] { return trnDiv(rv("a_s"), rv("a_s"), 1, "t.c"); })->opcode, I_DIV16S);
}

TEST_F(ExprArith, ShiftsKeepTheLeftOperandsType) {
    object("a_sx", sint());
    object("a_svx", qualified(sint(), TQ_VOLATILE));
    object("a_sc", schar());
    pcodell_t *x = nullptr;
    // A shift by 0 is dropped with warning 2060. The volatile one further down is built and stays
    // silent, which the last check can show only because the list is cleared in between.
    EXPECT_EQ(run([&] { return trnShiftLeft(x = rv("a_sx"), k(CONST_CHAR, 0), 1, "t.c"); }), x);
    EXPECT_EQ(numbers(), std::vector<int>{2060});
    EXPECT_EQ(messages[0].text, "shift expression has no effect");
    messages.clear();
    EXPECT_EQ(run([] { return trnShiftRight(rv("a_svx"), k(CONST_CHAR, 0), 1, "t.c"); })->opcode,
              I_SHR16);
    // The operands are not brought to a common type here. The result keeps the char type and the
    // int count is narrowed to it; 9 fits and is passed on, although it exceeds the 8 bits of the
    // operand.
    pcodell_t *c = run([] { return trnShiftLeft(rv("a_sc"), k(CONST_INT, 9), 1, "t.c"); });
    EXPECT_EQ(dump(c), shape(R"(
I_SHL8
  I_IND8RAM16
    I_IDRAM16(a_sc)
  I_CNST8(9))"));
    EXPECT_EQ(ll_sizeof_type(c->type), 1);
    EXPECT_EQ(ll_sizeof_type(c->right->type), 1);
    // The constant is shifted as an unsigned 8-bit pattern, with zeros moving in from the left: -8
    // is 0xF8, and 0xF8 >> 1 is 0x7C, 124. Extending the sign would give -4.
    EXPECT_EQ(dump(run([] { return trnShiftRight(k(CONST_CHAR, -8), k(CONST_CHAR, 1), 1, "t.c"); })),
              shape("I_CNST8(124)"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprArith, AndDropsAnAllOnesMask) {
    object("a_uc", uchar());
    object("a_ix", sint());
    pcodell_t *x = nullptr;
    EXPECT_EQ(run([&] { return trnBitwiseAnd(x = rv("a_uc"), k(CONST_UCHAR, 0xFF), 1, "t.c"); }), x);
    // 0xFF covers every bit of a char but just the low half of an int: 0x1234 & 0xFF is 0x34, so
    // this mask has to stay.
    EXPECT_EQ(run([] { return trnBitwiseAnd(rv("a_ix"), k(CONST_UCHAR, 0xFF), 1, "t.c"); })->opcode,
              I_cop16);
    // Unlike a multiplication by 0, & 0 is not folded to a constant, and | 0 and ^ 0 are not
    // reduced to x. The operator itself is found in data.expr.cop.
    pcodell_t *zero = run([] { return trnBitwiseAnd(rv("a_ix"), k(CONST_CHAR, 0), 1, "t.c"); });
    EXPECT_EQ(dump(zero), shape(R"(
I_cop16(B_AND)
  I_IND16RAM16
    I_IDRAM16(a_ix)
  I_CNST16(0))"));
    EXPECT_EQ(run([] { return trnBitwiseOr(rv("a_ix"), k(CONST_CHAR, 0), 1, "t.c"); })->data.expr.cop,
              B_OR);
    EXPECT_EQ(run([] { return trnBitwiseXor(rv("a_ix"), k(CONST_CHAR, 0), 1, "t.c"); })->data.expr.cop,
              B_XOR);
}

TEST_F(ExprArith, CharArithmeticStaysCharUnlessPromotionIsOn) {
    object("a_c1", schar());
    EXPECT_EQ(run([] { return trnAdd(rv("a_c1"), rv("a_c1"), 1, 1, "t.c"); })->opcode, I_cop8);
    // The flag suppresses promotion, so 0 switches it on. At 8 bits 100 + 100 wraps to -56; with
    // promotion both operands are widened first and the sum is 200.
    suppress_integer_promotion_flag = 0;
    pcodell_t *wide = run([] { return trnAdd(rv("a_c1"), rv("a_c1"), 1, 1, "t.c"); });
    EXPECT_EQ(wide->opcode, I_cop16);
    EXPECT_EQ(wide->left->opcode, I_C8TO16S);
}

struct binary_error {
    const char *name;
    pcodell_t *(*translate)(pcodell_t *, pcodell_t *);
    const char *left, *right;
    std::vector<int> messages;
};

TEST_F(ExprArith, WrongOperandsReturnTheLeftOperand) {
    object("a_ef", flt());
    object("a_ei", sint());
    object("a_ep", pointer_to(sint()));
    object("a_es", aggregate("a_ES", STRUCT_TAG, {{"a", sint()}}));
    // The struct a_EN has no members and counts as incomplete: without a size there is nothing to
    // scale by, which gives 1207, and just one of them when both pointers are affected.
    object("a_en", pointer_to(aggregate("a_EN", STRUCT_TAG, {})));
    auto add = [](pcodell_t *l, pcodell_t *r) { return trnAdd(l, r, 1, 1, "t.c"); };
    auto sub = [](pcodell_t *l, pcodell_t *r) { return trnSub(l, r, 1, "t.c"); };
    const binary_error cases[] = {
        {"float % int", [](pcodell_t *l, pcodell_t *r) { return trnMod(l, r, 1, "t.c"); }, "a_ef", "a_ei", {1135}},
        {"float << int", [](pcodell_t *l, pcodell_t *r) { return trnShiftLeft(l, r, 1, "t.c"); }, "a_ef", "a_ei", {1136}},
        {"int >> float", [](pcodell_t *l, pcodell_t *r) { return trnShiftRight(l, r, 1, "t.c"); }, "a_ei", "a_ef", {1136}},
        {"float & int", [](pcodell_t *l, pcodell_t *r) { return trnBitwiseAnd(l, r, 1, "t.c"); }, "a_ef", "a_ei", {1137}},
        {"float | int", [](pcodell_t *l, pcodell_t *r) { return trnBitwiseOr(l, r, 1, "t.c"); }, "a_ef", "a_ei", {1138}},
        {"float ^ int", [](pcodell_t *l, pcodell_t *r) { return trnBitwiseXor(l, r, 1, "t.c"); }, "a_ef", "a_ei", {1139}},
        {"struct * int", [](pcodell_t *l, pcodell_t *r) { return trnMul(l, r, 1, "t.c"); }, "a_es", "a_ei", {1134}},
        {"struct / int", [](pcodell_t *l, pcodell_t *r) { return trnDiv(l, r, 1, "t.c"); }, "a_es", "a_ei", {1158}},
        {"pointer + pointer", add, "a_ep", "a_ep", {1141}},
        {"float + pointer", add, "a_ef", "a_ep", {1141}},
        {"struct + int", add, "a_es", "a_ei", {1142}},
        {"pointer - float", sub, "a_ep", "a_ef", {1144}},
        {"int - pointer", sub, "a_ei", "a_ep", {1145}},
        {"incomplete + int", add, "a_en", "a_ei", {1207}},
        {"incomplete - incomplete", sub, "a_en", "a_en", {1207}},
    };
    for (const binary_error &c : cases) {
        messages.clear();
        pcodell_t *left = nullptr;
        // The same left node has to come back, not a copy or null. left is declared inside the
        // loop, so it cannot hold a node of an earlier case.
        EXPECT_EQ(run([&] { return c.translate(left = rv(c.left), rv(c.right)); }), left) << c.name;
        EXPECT_EQ(numbers(), c.messages) << c.name;
    }
}

}  // namespace
