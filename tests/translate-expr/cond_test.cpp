// Truth tests, logical operators, comparisons and the conditional operator.
#include "exprfixture.h"

namespace {

using ExprCond = ExprTest;

// Checks how comparisons, truth tests, the logical operators and ?: are built, folded to something
// simpler, or refused. Many of the trees rest on the same truth test node, which other operators
// wrap in a negation, as comparisons with zero do here. Each test declares objects, translates
// under run(), and compares the dump or single nodes, then the recorded messages. A refused
// operation returns one of its operands, so those tests keep the operand's address and compare it
// with the result. The later pointer tests share a helper that makes constants cast to a void
// pointer.
TEST_F(ExprCond, NotEqualToZeroIsANegatedNegatedTest) {
    object("k_x", sint());
    pcodell_t *n = run([] { return trnNotEqual(rv("k_x"), k(CONST_CHAR, 0), 1, "t.c"); });
    // Read from the inside: the 16-bit test gives the truth of k_x, the first negation gives k_x
    // == 0, and the second gives k_x != 0. The tests between them are 8 bits wide because each
    // inner result is a char.
    EXPECT_EQ(dump(n), shape(R"(
I_LNOT
  I_TST8
    I_LNOT
      I_TST8
        I_TST16
          I_IND16RAM16
            I_IDRAM16(k_x))"));
    EXPECT_EQ(n->type->data.basic.base, BT_CHAR);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCond, LessOrEqualIsTheNegationOfGreater) {
    object("k_a", sint());
    object("k_b", sint());
    object("k_u", uchar());
    // There is no separate node for <=: a <= b is built as !(a > b), which holds for integers
    // since one of the two must be true.
    EXPECT_EQ(dump(run([] { return trnLessThanEqual(rv("k_a"), rv("k_b"), 1, "t.c"); })), shape(R"(
I_LNOT
  I_TST8
    I_GT16S
      I_IND16RAM16
        I_IDRAM16(k_a)
      I_IND16RAM16
        I_IDRAM16(k_b))"));
    // The path left->left steps over the negation and its test to the comparison itself. Unsigned
    // char operands are compared in 8 bits without widening.
    EXPECT_EQ(run([] { return trnLessThanEqual(rv("k_u"), rv("k_u"), 1, "t.c"); })->left->left->opcode,
              I_GT8U);
    EXPECT_EQ(run([] { return trnGreaterThanEqual(rv("k_a"), rv("k_b"), 1, "t.c"); })->left->left->opcode,
              I_LT16S);
    // Two constants are compared during translation and leave a one-byte constant.
    EXPECT_EQ(run([] { return trnLessThan(k(CONST_CHAR, 2), k(CONST_CHAR, 3), 1, "t.c"); })->opcode,
              I_CNST8);
    EXPECT_TRUE(messages.empty());
}

// A float <= or >= is false with a NaN operand: not the negation of > or
// <. Against a constant with a normal neighbour it is the strict comparison
// with that neighbour; against one without (a zero) and between variables
// it is < (or >) or ==, the variables read again.
TEST_F(ExprCond, FloatLessOrEqualIsFalseWithNaN) {
    object("k_f", flt());
    object("k_g", flt());
    // The constant becomes the next float above 1, which is 1 + 2^-23, or about 1.00000012. No
    // float lies between the two, so the strict comparison accepts the same values, and it is
    // false for NaN.
    pcodell_t *near_one = run([] { return trnLessThanEqual(rv("k_f"), fk(1.0f), 1, "t.c"); });
    ASSERT_EQ(near_one->opcode, I_LTF);
    EXPECT_EQ(near_one->right->data.expr.cnst.value.value.float32, 1.00000012f);
    // The constant keeps its place on the left. -2 >= f means f <= -2, so the bound moves up to
    // the next float, about -1.99999988, and the comparison becomes strict.
    pcodell_t *below = run([] { return trnGreaterThanEqual(fk(-2.0f), rv("k_f"), 1, "t.c"); });
    ASSERT_EQ(below->opcode, I_GTF);
    EXPECT_EQ(below->left->data.expr.cnst.value.value.float32, -1.99999988f);
    // With a NaN operand both halves are false, so the whole is false. A negated less-than would
    // have been true.
    const char *either = R"(
I_LOR
  I_TST8
    I_GTF
      I_IND32RAM16
        I_IDRAM16(k_f)
      I_IND32RAM16
        I_IDRAM16(k_g)
  I_TST8
    I_EQF
      I_IND32RAM16
        I_IDRAM16(k_f)
      I_IND32RAM16
        I_IDRAM16(k_g))";
    EXPECT_EQ(dump(run([] { return trnGreaterThanEqual(rv("k_f"), rv("k_g"), 1, "t.c"); })),
              shape(either));
    // Negative zero goes the same way as zero: its neighbours are not normal numbers, so the
    // two-part form is used.
    pcodell_t *zero = run([] { return trnLessThanEqual(rv("k_f"), fk(-0.0f), 1, "t.c"); });
    ASSERT_EQ(zero->opcode, I_LOR);
    EXPECT_EQ(zero->left->left->opcode, I_LTF);
    EXPECT_EQ(zero->right->left->opcode, I_EQF);
    // 0 / 0 folds to a NaN constant, and the comparison of two constants then folds as well, to 0.
    pcodell_t *nan = run([] {
        return trnLessThanEqual(trnDiv(fk(0.0f), fk(0.0f), 1, "t.c"), fk(1.0f), 1, "t.c");
    });
    ASSERT_EQ(nan->opcode, I_CNST8);
    EXPECT_EQ(ll_get_constant_value(nan).value.int32, 0);
    // The equality half of the two-part form draws no message, while an equality written out
    // between floats does, as a later test shows.
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCond, PointersAgainstZero) {
    object("k_p", pointer_to(sint()));
    pcodell_t *left = nullptr;
    // Ordering a pointer against 0 is refused and gives back the left operand; equality with 0
    // below is accepted.
    EXPECT_EQ(run([&] { return trnLessThan(left = rv("k_p"), k(CONST_CHAR, 0), 1, "t.c"); }), left);
    EXPECT_EQ(numbers(), std::vector<int>{1128});
    EXPECT_EQ(messages[0].text, "compatible scalar operands required for comparison");
    messages.clear();
    EXPECT_EQ(dump(run([] { return trnEqual(rv("k_p"), k(CONST_CHAR, 0), 1, "t.c"); })), shape(R"(
I_LNOT
  I_TST8
    I_TST16
      I_IND16RAM16
        I_IDRAM16(k_p))"));
    // The zero may stand on either side; the result is again the negated test of the pointer.
    EXPECT_EQ(run([] { return trnEqual(k(CONST_CHAR, 0), rv("k_p"), 1, "t.c"); })->opcode, I_LNOT);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCond, PointersOfDifferentWidthsCompareWide) {
    object("k_near", pointer_to(in_rom(schar(), NEAR_RANGE)));
    object("k_far", pointer_to(in_rom(schar(), FAR_RANGE)));
    // A near pointer has 2 bytes and a far one 3, so the near side is widened without sign
    // extension. The second comparison has it on the right to show that the position does not
    // matter.
    pcodell_t *n = run([] { return trnEqual(rv("k_near"), rv("k_far"), 1, "t.c"); });
    EXPECT_EQ(n->opcode, I_EQ24);
    EXPECT_EQ(n->left->opcode, I_C16TO24U);
    pcodell_t *lt = run([] { return trnLessThan(rv("k_far"), rv("k_near"), 1, "t.c"); });
    EXPECT_EQ(lt->opcode, I_LT24U);
    EXPECT_EQ(lt->right->opcode, I_C16TO24U);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCond, SignednessAndFloatEqualityAreNoted) {
    object("k_sc", schar());
    object("k_ui", uint());
    object("k_f", flt());
    run([] { return trnLessThan(rv("k_sc"), rv("k_ui"), 1, "t.c"); });
    pcodell_t *eq = run([] { return trnEqual(rv("k_f"), fk(1.5f), 1, "t.c"); });
    // These are notes and not refusals: the float comparison is still built.
    EXPECT_EQ(numbers(), (std::vector<int>{3002, 3000}));
    EXPECT_EQ(messages[0].text, "comparison of a signed integer to an unsigned integer detected");
    EXPECT_EQ(messages[1].text, "test of floating point for equality detected");
    EXPECT_EQ(eq->opcode, I_EQF);
}

TEST_F(ExprCond, UnsignedOneBitFieldComparedWithOneIsTheField) {
    // An unsigned one-bit field (0 or 1) equals 1 exactly when it is set; a
    // signed one (0 or -1) never does, and keeps its comparison.
    struct Case {
        const char *name, *tag;
        int modifiers, constant;  // the 1 of the field's signedness
        bool folded;
    };
    // The constant is chosen with the signedness of the field, so the two rows differ in what the
    // field can hold and not in a mix of signed and unsigned operands.
    for (const Case &c : {Case{"k_ubits", "k_U", 0, CONST_UCHAR, true},
                          Case{"k_sbits", "k_S", TM_SIGNED, CONST_CHAR, false}}) {
        SCOPED_TRACE(c.name);
        type_node *field = basic(BT_CHAR, c.modifiers);
        field->is_bitfield = 1;
        field->bit_width = 1;
        type_node *s = aggregate(c.tag, STRUCT_TAG, {{"f", field}});
        // The width is recorded on the member entry reached through the tag as well as on the
        // field's type node above.
        s->data.sue.tag->type->data.su.members->is_bitfield = 1;
        s->data.sue.tag->type->data.su.members->bit_width = 1;
        object(c.name, s);
        pcodell_t *member = nullptr;
        const char *name = c.name;
        int constant = c.constant;
        pcodell_t *n = run([&] {
            return trnEqual(member = rvalue(trnMemberAccess(lv(name), "f", 1, 1, "t.c")),
                            k(constant, 1), 1, "t.c");
        });
        if (c.folded) {
            // Identity with the member node shows that no comparison is left. This works because a
            // field of 0 or 1 already has the value of the comparison.
            EXPECT_EQ(n, member);
            EXPECT_EQ(n->type->data.basic.base, BT_CHAR);
        } else {
            EXPECT_NE(n, member);
            // A signed field that is set reads as -1, so returning it would turn a false result
            // into a true one. The 8-bit comparison is kept.
            EXPECT_EQ(n->opcode, I_EQ8);
        }
    }
}

TEST_F(ExprCond, LogicalOperatorsWithConstantOperands) {
    object("k_y", sint());
    object("k_g", function(sint(), {}, TM_PROTOTYPED));
    // With 0 on the left the result depends on k_y alone, and its truth test remains so that the
    // value is 0 or 1.
    EXPECT_EQ(dump(run([] { return trn_logical_or(k(CONST_CHAR, 0), rv("k_y"), 1, "t.c"); })),
              shape("I_TST16\n  I_IND16RAM16\n    I_IDRAM16(k_y)"));
    // The call disappears altogether: || does not evaluate its right operand once the left one is
    // true.
    EXPECT_EQ(dump(run([] {
                  return trn_logical_or(k(CONST_CHAR, 1),
                                        trn_call(rv("k_g"), trnNop(1, "t.c"), 1, "t.c"), 1, "t.c");
              })),
              shape("I_CNST8(1)"));
    // The result is known to be 1, but the left operand must still be evaluated. I_RIGHT keeps it
    // and gives the value of the constant.
    EXPECT_EQ(dump(run([] { return trn_logical_or(rv("k_y"), k(CONST_CHAR, 1), 1, "t.c"); })), shape(R"(
I_RIGHT
  I_IND16RAM16
    I_IDRAM16(k_y)
  I_CNST8(1))"));
    EXPECT_EQ(dump(run([] { return trnLogicalAnd(rv("k_y"), k(CONST_CHAR, 0), 1, "t.c"); })), shape(R"(
I_RIGHT
  I_IND16RAM16
    I_IDRAM16(k_y)
  I_CNST8(0))"));
    EXPECT_EQ(run([] { return trnLogicalAnd(k(CONST_CHAR, 1), rv("k_y"), 1, "t.c"); })->opcode, I_TST16);
    EXPECT_EQ(run([] { return trnLogicalAnd(k(CONST_CHAR, 0), rv("k_y"), 1, "t.c"); })->opcode, I_CNST8);
    // Any nonzero constant counts as true, so y && 2 comes down to the test of y.
    EXPECT_EQ(run([] { return trnLogicalAnd(rv("k_y"), k(CONST_CHAR, 2), 1, "t.c"); })->opcode, I_TST16);
    pcodell_t *both = run([] { return trn_logical_or(rv("k_y"), rv("k_y"), 1, "t.c"); });
    EXPECT_EQ(both->opcode, I_LOR);
    EXPECT_EQ(both->left->opcode, I_TST16);
    EXPECT_EQ(both->right->opcode, I_TST16);
    // A fatal check, because the label's name is read on the next line.
    ASSERT_NE(both->data.expr.logic_label, nullptr);
    // A search with rfind from position 0 can match at the start alone, so this tests the prefix
    // and leaves the number after it open.
    EXPECT_EQ(std::string(both->data.expr.logic_label->name).rfind("___||_lbl", 0), 0u);
    pcodell_t *both_and = run([] { return trnLogicalAnd(rv("k_y"), rv("k_y"), 1, "t.c"); });
    EXPECT_EQ(both_and->opcode, I_LAND);
    EXPECT_EQ(std::string(both_and->data.expr.logic_label->name).rfind("___&&_lbl", 0), 0u);
    EXPECT_TRUE(messages.empty());
}

// A truth value is one byte wide while promotion is suppressed and two once the flag is cleared.
// Folded constants follow the same rule, as the negated 0 shows.
TEST_F(ExprCond, TruthTypeFollowsIntegerPromotion) {
    object("k_t", sint());
    EXPECT_EQ(ll_sizeof_type(run([] { return trnTest(rv("k_t"), 1, "t.c"); })->type), 1);
    suppress_integer_promotion_flag = 0;
    EXPECT_EQ(ll_sizeof_type(run([] { return trnTest(rv("k_t"), 1, "t.c"); })->type), 2);
    pcodell_t *c = run([] { return trnLogicalNot(k(CONST_CHAR, 0), 1, "t.c"); });
    EXPECT_EQ(dump(c), shape("I_CNST16(1)"));
}

TEST_F(ExprCond, ConditionalBuildsTheLabelledShape) {
    object("k_c", sint());
    object("k_l", slong());
    pcodell_t *n = run([] { return trnConditional(rv("k_c"), rv("k_c"), rv("k_l"), 1, "t.c"); });
    // The condition stands on the left. Under I_CONDSEP the true value comes first, then the false
    // label with the false value, and the end label closes the whole. The int operand is widened
    // because the other one is a long.
    EXPECT_EQ(dump(n), shape(R"(
I_COND32
  I_TST16
    I_IND16RAM16
      I_IDRAM16(k_c)
  I_LEFT
    I_CONDSEP
      I_C16TO32S
        I_IND16RAM16
          I_IDRAM16(k_c)
      I_RIGHT
        I_LABEL(___?:_lblN)
        I_IND32RAM16
          I_IDRAM16(k_l)
    I_LABEL(___?:_lblN))"));
    // Both labels print as N in the shape, so the dump cannot show that they differ. If they were
    // the same, the jump over the false value would land on it.
    EXPECT_NE(n->data.expr.cond.false_label, n->data.expr.cond.end_label);
    EXPECT_EQ(ll_sizeof_type(n->type), 4);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCond, ConstantConditionChoosesTheConvertedOperand) {
    object("k_cp", pointer_to(sint()));
    // The condition is 0, so the third operand is chosen. The type still comes from both operands,
    // which turns the plain constant 0 into a pointer constant.
    pcodell_t *n = run([] { return trnConditional(k(CONST_CHAR, 0), rv("k_cp"), k(CONST_CHAR, 0), 1, "t.c"); });
    EXPECT_EQ(n->opcode, I_CNST16);
    EXPECT_EQ(n->type->type, POINTER_TYPE);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCond, ConditionalOperandPairs) {
    object("k_ram", pointer_to(sint()));
    object("k_rom", pointer_to(in_rom(sint(), NEAR_RANGE)));
    object("k_void", pointer_to(in_rom(voidt(), NEAR_RANGE)));
    object("k_q", pointer_to(qualified(sint(), TQ_VOLATILE)));
    object("k_s", aggregate("k_S", STRUCT_TAG, {{"a", sint()}}));
    object("k_i", sint());
    pcodell_t *a = nullptr;
    // Pointers to the same type in different memories do not combine, and the second operand is
    // returned.
    EXPECT_EQ(run([&] { return trnConditional(rv("k_i"), a = rv("k_ram"), rv("k_rom"), 1, "t.c"); }), a);
    EXPECT_EQ(run([&] { return trnConditional(rv("k_i"), a = rv("k_s"), rv("k_i"), 1, "t.c"); }), a);
    pcodell_t *second = nullptr;
    // Here the condition is the struct, yet it is the second operand that comes back, not the
    // condition.
    EXPECT_EQ(run([&] { return trnConditional(rv("k_s"), second = rv("k_i"), rv("k_i"), 1, "t.c"); }), second);
    EXPECT_EQ(numbers(), (std::vector<int>{1127, 1127, 1121}));
    EXPECT_EQ(messages[0].text, "operand type mismatch in '?:' operator");
    EXPECT_EQ(messages[2].text, "scalar type expected in '?:' expression");
    messages.clear();
    // A void pointer into program memory does combine with a data pointer, and the result keeps
    // the data pointer's type. Two pointers into data memory behave otherwise in a later test,
    // where void wins.
    pcodell_t *v = run([] { return trnConditional(rv("k_i"), rv("k_ram"), rv("k_void"), 1, "t.c"); });
    EXPECT_EQ(v->type->next->data.basic.base, BT_INT);
    EXPECT_EQ(v->type->next->location, RAM_LOC);
    EXPECT_TRUE(messages.empty());
}

// A zero cast to a pointer to void, (void *)0 as the source writes it.
static pcodell_t *void_pointer_constant(type_node *pointee, int32_t value) {
    // The value need not be 0: callers also pass 1, or a const pointee, to get constants that do
    // not count as a null pointer.
    return trnCast(ExprTest::k(CONST_CHAR, value), ExprTest::pointer_to(pointee), 1, "t.c");
}

TEST_F(ExprCond, NullVoidPointerEqualsPointersOfEveryKind) {
    object("k_fp", pointer_to(function(voidt(), {}, TM_PROTOTYPED)));
    object("k_romp", pointer_to(in_rom(schar(), FAR_RANGE)));
    object("k_cvp", pointer_to(qualified(schar(), TQ_CONST)));
    for (const char *name : {"k_fp", "k_romp", "k_cvp"}) {
        pcodell_t *n = run([&] { return trnEqual(rv(name), void_pointer_constant(voidt(), 0), 1, "t.c"); });
        // Compared with the null pointer, the pointer is tested.
        ASSERT_EQ(n->opcode, I_LNOT) << name;
        // The test opcode is derived from the pointer size: 2 bytes give I_TST16 itself and 3
        // bytes the opcode right after it. This relies on the order of the opcodes.
        EXPECT_EQ(n->left->left->opcode, I_TST16 + (ll_sizeof_type(rv(name)->type) - 2)) << name;
        EXPECT_EQ(run([&] { return trnNotEqual(void_pointer_constant(voidt(), 0), rv(name), 1, "t.c"); })->opcode,
                  I_LNOT) << name;
    }
    EXPECT_TRUE(messages.empty());
    // A function pointer meets no other pointer to void: not one to an
    // object, not (void *)1, not (const void *)0.
    object("k_v", pointer_to(voidt()));
    pcodell_t *left = nullptr;
    // Each refused comparison below returns its left operand, the function pointer, which is
    // assigned anew for every call.
    EXPECT_EQ(run([&] { return trnEqual(left = rv("k_fp"), rv("k_v"), 1, "t.c"); }), left);
    EXPECT_EQ(run([&] { return trnEqual(left = rv("k_fp"), void_pointer_constant(voidt(), 1), 1, "t.c"); }),
              left);
    EXPECT_EQ(run([&] {
                  return trnEqual(left = rv("k_fp"), void_pointer_constant(qualified(voidt(), TQ_CONST), 0),
                                  1, "t.c");
              }),
              left);
    EXPECT_EQ(numbers(), (std::vector<int>{1128, 1128, 1128}));
}

TEST_F(ExprCond, ConditionalOfAVoidPointerAndAnotherPointerIsAVoidPointer) {
    object("k_c", sint());
    object("k_ip", pointer_to(sint()));
    object("k_cip", pointer_to(qualified(sint(), TQ_CONST)));
    object("k_vp", pointer_to(voidt()));
    object("k_vvp", pointer_to(qualified(voidt(), TQ_VOLATILE)));
    // Two operands and the qualifiers the result's pointee must have. They are the union of both
    // sides: const from k_cip and volatile from k_vvp give both in the last row.
    struct pointer_case {
        const char *a, *b;
        int qualifiers;  // of the void pointed to
    };
    const pointer_case cases[] = {
        {"k_ip", "k_vp", 0},           {"k_vp", "k_ip", 0},
        {"k_cip", "k_vp", TQ_CONST},   {"k_vp", "k_cip", TQ_CONST},
        {"k_cip", "k_vvp", TQ_CONST | TQ_VOLATILE},
    };
    for (const pointer_case &c : cases) {
        pcodell_t *n = run([&] { return trnConditional(rv("k_c"), rv(c.a), rv(c.b), 1, "t.c"); });
        EXPECT_EQ(n->type->next->data.basic.base, BT_VOID) << c.a << " : " << c.b;
        // The mask leaves other qualifier bits out of the comparison.
        EXPECT_EQ(n->type->next->qualifiers & (TQ_CONST | TQ_VOLATILE), c.qualifiers) << c.a << " : " << c.b;
        EXPECT_EQ(n->type->next->location, RAM_LOC);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCond, NullVoidPointerInAConditionalTakesTheOtherOperandsType) {
    object("k_nc", sint());
    object("k_nip", pointer_to(sint()));
    object("k_npf", pointer_to(function(voidt(), {}, TM_PROTOTYPED)));
    // The null constant gives way to the other operand, so the result is still a function pointer.
    // An ordinary void pointer would have made the result void, as in the test before.
    pcodell_t *f = run([] {
        return trnConditional(rv("k_nc"), void_pointer_constant(voidt(), 0), rv("k_npf"), 1, "t.c");
    });
    EXPECT_EQ(f->type->next->type, FUNCTION_TYPE);
    pcodell_t *i = run([] {
        return trnConditional(rv("k_nc"), rv("k_nip"), void_pointer_constant(voidt(), 0), 1, "t.c");
    });
    EXPECT_EQ(i->type->next->data.basic.base, BT_INT);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprCond, ScalarOperandsAreRequired) {
    object("k_ss", aggregate("k_SS", STRUCT_TAG, {{"a", sint()}}));
    object("k_n", sint());
    pcodell_t *s = nullptr;
    EXPECT_EQ(run([&] { return trnLogicalNot(s = rv("k_ss"), 1, "t.c"); }), s);
    EXPECT_EQ(run([&] { return trn_logical_or(s = rv("k_ss"), rv("k_n"), 1, "t.c"); }), s);
    pcodell_t *n = nullptr;
    // Here the right operand is the struct, and still the left one is returned, so the result of
    // this refused operation is a scalar.
    EXPECT_EQ(run([&] { return trnLogicalAnd(n = rv("k_n"), rv("k_ss"), 1, "t.c"); }), n);
    EXPECT_EQ(run([&] { return trnTest(s = rv("k_ss"), 1, "t.c"); }), s);
    EXPECT_EQ(run([&] { return trnEqual(n = rv("k_n"), rv("k_ss"), 1, "t.c"); }), n);
    // The last two numbers are equal because a bare truth test and a comparison report under the
    // same 1128.
    EXPECT_EQ(numbers(), (std::vector<int>{1122, 1123, 1124, 1128, 1128}));
    EXPECT_EQ(messages[0].text, "scalar operand expected for '!' operator");
    EXPECT_EQ(messages[1].text, "scalar operands expected for '||' operator");
    EXPECT_EQ(messages[2].text, "scalar operands expected for '&&' operator");
}

}  // namespace
