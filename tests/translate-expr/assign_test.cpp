// Simple and compound assignment.
#include "exprfixture.h"

namespace {

using ExprAssign = ExprTest;

// Runs the assignment builders on named operands and checks the tree that comes back together with
// the message numbers recorded while it was built. A test declares its objects with object(),
// translates inside run(), then compares dump() with shape() or looks at single opcodes, types and
// constants. Targets go in as lv() nodes, values mostly as rv() or k() nodes. The messages list
// grows across run() calls, so a test clears it before a step whose messages must be seen alone.
// Where an operation is dropped or refused, several tests recognise this by getting back the very
// node they passed in.
TEST_F(ExprAssign, ConstTargetIsReportedAndStillAssigned) {
    object("s_c", qualified(sint(), TQ_CONST));
    pcodell_t *n = run([] { return trnAssign(lv("s_c"), k(CONST_CHAR, 1), 1, 1, "t.c"); });
    EXPECT_EQ(numbers(), std::vector<int>{1102});
    EXPECT_EQ(messages[0].text, "cannot assign to 'const' modified object");
    EXPECT_EQ(dump(n), shape("I_MOV16\n  I_IND16RAM16\n    I_IDRAM16(s_c)\n  I_CNST16(1)"));
    // The size is that of the int target, 2 bytes, although the value was given as a char
    // constant.
    EXPECT_EQ(n->data.expr.size, 2);
    messages.clear();
    // With 0 as the third argument the same const target records nothing, so that argument decides
    // whether constness is reported.
    run([] { return trnAssign(lv("s_c"), k(CONST_CHAR, 1), 0, 1, "t.c"); });
    EXPECT_TRUE(messages.empty());
    // Compound assignments report it too and go on.
    EXPECT_EQ(run([] { return trnOrAssign(lv("s_c"), k(CONST_CHAR, 4), 1, "t.c"); })->opcode, I_cop16A);
    // The list was empty before the compound assignment, so this single 1102 comes from it alone.
    EXPECT_EQ(numbers(), std::vector<int>{1102});
}

TEST_F(ExprAssign, ArraysDoNotAssign) {
    object("s_a", array_of(sint(), 3));
    object("s_b", array_of(sint(), 3));
    pcodell_t *value = nullptr;
    // The lambda sets value while run() executes. EXPECT_EQ takes its operands by reference and
    // compares them afterwards, so it sees the node and not the initial nullptr. The refused
    // assignment yields its right operand.
    EXPECT_EQ(run([&] { return trnAssign(lv("s_a"), value = rv("s_b"), 1, 1, "t.c"); }), value);
    // The order of the numbers counts: 1153 is recorded before 1131. The extra parentheses keep
    // the comma inside the braces from splitting the macro argument.
    EXPECT_EQ(numbers(), (std::vector<int>{1153, 1131}));
}

// One assignment between two objects given by name. The messages member is the complete list of
// numbers expected, so an empty list means the pair is accepted silently.
struct pair_case {
    const char *target, *value;
    std::vector<int> messages;
};

// Separates the two outcomes for unlike pointers: 2066 when the pointees have the same type but
// differ in a dropped qualifier or in memory space, 1131 when the types themselves do not fit.
TEST_F(ExprAssign, PointerPairs) {
    object("s_p", pointer_to(schar()));
    object("s_cp", pointer_to(qualified(schar(), TQ_CONST)));
    object("s_rp", pointer_to(in_rom(schar(), NEAR_RANGE)));
    object("s_v", pointer_to(voidt()));
    object("s_vr", pointer_to(in_rom(voidt(), NEAR_RANGE)));
    object("s_cv", pointer_to(qualified(voidt(), TQ_CONST)));
    object("s_ip", pointer_to(sint()));
    object("s_i", sint());
    // Pointers to arrays (of unknown size too) compare as pointers to their
    // elements: the elements' qualifiers are the arrays'.
    object("s_pa", pointer_to(array_of(schar(), 2)));
    object("s_pu", pointer_to(array_of(schar(), 0)));
    object("s_pca", pointer_to(array_of(qualified(schar(), TQ_CONST), 2)));
    // The outer dimensions of s_pcu and s_puu are 3 and 2. Their pairs below still behave like
    // char pointers with and without const, so the outer count plays no part there.
    object("s_pcu", pointer_to(array_of(array_of(qualified(schar(), TQ_CONST), 0), 3)));
    object("s_puu", pointer_to(array_of(array_of(schar(), 0), 2)));
    object("s_pia", pointer_to(array_of(sint(), 2)));
    // Direction matters in these rows: s_cp = s_p adds const and is silent, s_p = s_cp drops it
    // and gives 2066. The same drop through void gives 1131 instead. An array level too many is a
    // type mismatch, as in s_pa = s_puu and s_p = s_pa.
    const pair_case cases[] = {
        {"s_cp", "s_p", {}},        {"s_p", "s_cp", {2066}},    {"s_p", "s_rp", {2066}},
        {"s_v", "s_p", {}},         {"s_p", "s_v", {}},         {"s_vr", "s_p", {1131}},
        {"s_p", "s_ip", {1131}},    {"s_p", "s_i", {1131}},     {"s_i", "s_p", {1131}},
        {"s_pa", "s_pu", {}},       {"s_pa", "s_pca", {2066}},  {"s_pca", "s_pa", {}},
        {"s_puu", "s_pcu", {2066}}, {"s_pcu", "s_puu", {}},     {"s_pa", "s_pia", {1131}},
        {"s_pa", "s_puu", {1131}},  {"s_p", "s_pa", {1131}},
        // Through void a qualifier may be added, not dropped.
        {"s_cp", "s_v", {}},        {"s_cv", "s_p", {}},     {"s_cp", "s_cv", {}},
        {"s_v", "s_cp", {1131}},    {"s_p", "s_cv", {1131}},
    };
    for (const pair_case &c : cases) {
        // Without this, numbers() would still hold the messages of the rows before and the
        // comparison would fail from the first reported pair on.
        messages.clear();
        run([&] { return trnAssign(lv(c.target), rv(c.value), 1, 1, "t.c"); });
        EXPECT_EQ(numbers(), c.messages) << c.target << " = " << c.value;
    }
    messages.clear();
    // The null pointer: the constant 0 typed as the pointer.
    pcodell_t *null = run([] { return trnAssign(lv("s_p"), k(CONST_CHAR, 0), 1, 1, "t.c"); });
    EXPECT_EQ(null->right->type->type, POINTER_TYPE);
    // The dump below shows no value for a constant of pointer type, so the zero has to be checked
    // here.
    EXPECT_EQ(get_unsigned_constant_value(null->right->data.expr.cnst.value), 0u);
    EXPECT_EQ(dump(null), shape("I_MOV16\n  I_IND16RAM16\n    I_IDRAM16(s_p)\n  I_CNST16"));
    // The constant 1 is not a null pointer, so it is treated like any integer assigned to a
    // pointer.
    run([] { return trnAssign(lv("s_p"), k(CONST_CHAR, 1), 1, 1, "t.c"); });
    EXPECT_EQ(numbers(), std::vector<int>{1131});
    EXPECT_EQ(messages[0].text, "type mismatch in assignment");
}

// A null pointer written as a cast of 0 to plain void * is accepted by targets that an ordinary
// void pointer may not reach: qualified data, program memory and functions.
TEST_F(ExprAssign, NullVoidPointerAssignsToEveryPointer) {
    object("n_cp", pointer_to(qualified(schar(), TQ_CONST)));
    object("n_vp", pointer_to(qualified(schar(), TQ_VOLATILE)));
    object("n_rp", pointer_to(in_rom(schar(), FAR_RANGE)));
    object("n_fp", pointer_to(function(voidt(), {}, TM_PROTOTYPED)));
    object("n_v", pointer_to(voidt()));
    for (const char *target : {"n_cp", "n_vp", "n_rp", "n_fp"}) {
        pcodell_t *n = run([&] {
            return trnAssign(lv(target), trnCast(k(CONST_CHAR, 0), pointer_to(voidt()), 1, "t.c"), 1, 1,
                             "t.c");
        });
        // The expected opcode follows the pointer size of the target: 3 bytes need the 24-bit move
        // and constant, otherwise the 16-bit ones serve. The assertion is fatal because the lines
        // after it read the right operand of that move.
        ASSERT_EQ(n->opcode, ll_sizeof_type(n->type) == 3 ? I_MOV24 : I_MOV16) << target;
        EXPECT_EQ(n->right->opcode, ll_sizeof_type(n->type) == 3 ? I_CNST24 : I_CNST16) << target;
        EXPECT_EQ(get_unsigned_constant_value(n->right->data.expr.cnst.value), 0u) << target;
    }
    EXPECT_TRUE(messages.empty());
    // Only the null pointer: (void *)1, (const void *)0 and a void pointer
    // object keep to the pointer rules (one to data memory reaches no
    // program memory).
    run([] { return trnAssign(lv("n_fp"), trnCast(k(CONST_CHAR, 1), pointer_to(voidt()), 1, "t.c"), 1, 1, "t.c"); });
    run([] {
        return trnAssign(lv("n_fp"),
                         trnCast(k(CONST_CHAR, 0), pointer_to(qualified(voidt(), TQ_CONST)), 1, "t.c"), 1, 1,
                         "t.c");
    });
    run([] { return trnAssign(lv("n_rp"), rv("n_v"), 1, 1, "t.c"); });
    run([] { return trnAssign(lv("n_fp"), rv("n_v"), 1, 1, "t.c"); });
    // One 1131 for each of the four assignments above; the list was checked to be empty before
    // them.
    EXPECT_EQ(numbers(), (std::vector<int>{1131, 1131, 1131, 1131}));
}

TEST_F(ExprAssign, StructsAssignWholeBetweenEqualTypes) {
    type_node *s = aggregate("s_S", STRUCT_TAG, {{"a", sint()}, {"b", slong()}});
    object("s_s1", s);
    // s_s2 gets its type through type_copy() while s_s1 uses s itself, so the assignment is tried
    // across two declarations of the type and not on one shared argument.
    object("s_s2", type_copy(s));
    object("s_t", aggregate("s_T", STRUCT_TAG, {{"x", schar()}}));
    object("s_short", aggregate("s_Short", STRUCT_TAG, {{"a", sint()}}));
    pcodell_t *n = run([] { return trnAssign(lv("s_s1"), rv("s_s2"), 1, 1, "t.c"); });
    // A struct is moved as a block: both sides appear as indexed locations in memory, and neither
    // is loaded as a value.
    EXPECT_EQ(dump(n), shape(R"(
I_MOVX
  I_INDXRAM16
    I_IDRAM16(s_s1)
  I_INDXRAM16
    I_IDRAM16(s_s2))"));
    // The byte count is the sum of the members, 2 for the int and 4 for the long.
    EXPECT_EQ(n->data.size, 6);
    EXPECT_TRUE(messages.empty());
    run([] { return trnAssign(lv("s_s1"), rv("s_t"), 1, 1, "t.c"); });
    // Same leading members but another size.
    run([] { return trnAssign(lv("s_s1"), rv("s_short"), 1, 1, "t.c"); });
    // The first 1131 is for an unrelated struct, the second for s_Short, whose 2 bytes match the
    // start of s_S but not its 6.
    EXPECT_EQ(numbers(), (std::vector<int>{1131, 1131}));
}

TEST_F(ExprAssign, CompoundValueIsConvertedToTheTargetType) {
    object("s_ch", schar());
    // 300 does not fit the one-byte target and becomes 300 - 256 = 44. The stored result is the
    // same: from 10, adding 300 gives 310, whose low byte is 54, which is also 10 + 44.
    pcodell_t *n = run([] { return trnAddAssign(lv("s_ch"), k(CONST_UINT, 300), 1, "t.c"); });
    EXPECT_EQ(dump(n), shape(R"(
I_cop8A(B_ADD)
  I_IND8RAM16
    I_IDRAM16(s_ch)
  I_CNST8(44))"));
    EXPECT_EQ(ll_sizeof_type(n->type), 1);
}

// Covers operands that leave the target as it was: 0 for add, subtract, exclusive or and shift, 1
// for multiply and divide. For a plain variable the target node itself is returned and no
// operation is built.
TEST_F(ExprAssign, NoEffectCompoundsBuildNothingButVolatilesAreKept) {
    object("s_x", sint());
    object("s_vx", qualified(sint(), TQ_VOLATILE));
    object("s_ip2", pointer_to(sint()));
    pcodell_t *x = nullptr;
    EXPECT_EQ(run([&] { return trnAddAssign(x = lv("s_x"), k(CONST_CHAR, 0), 1, "t.c"); }), x);
    EXPECT_EQ(run([&] { return trnSubAssign(x = lv("s_x"), k(CONST_CHAR, 0), 1, "t.c"); }), x);
    EXPECT_EQ(run([&] { return trnMulAssign(x = lv("s_x"), k(CONST_CHAR, 1), 1, "t.c"); }), x);
    EXPECT_EQ(run([&] { return trnDivAssign(x = lv("s_x"), k(CONST_CHAR, 1), 1, "t.c"); }), x);
    EXPECT_EQ(run([&] { return trnXorAssign(x = lv("s_x"), k(CONST_CHAR, 0), 1, "t.c"); }), x);
    EXPECT_TRUE(messages.empty());
    // The shift by 0 is also dropped, but it records 2060. The check for an empty list therefore
    // has to stand before it.
    EXPECT_EQ(run([&] { return trnShiftLeft_assign(x = lv("s_x"), k(CONST_CHAR, 0), 1, "t.c"); }), x);
    EXPECT_EQ(numbers(), std::vector<int>{2060});
    messages.clear();
    // A volatile target that the operation leaves unchanged is read and
    // written back: the selector gives the operation itself no code.
    EXPECT_EQ(run([] { return trnAddAssign(lv("s_vx"), k(CONST_CHAR, 0), 1, "t.c"); })->opcode, I_MOV16);
    EXPECT_EQ(run([] { return trnSubAssign(lv("s_vx"), k(CONST_CHAR, 0), 1, "t.c"); })->opcode, I_MOV16);
    // Multiplying by 0 does change the value, and for a volatile target it stays a multiplication.
    // The plain variable in the next test gets a move of 0 instead.
    EXPECT_EQ(run([] { return trnMulAssign(lv("s_vx"), k(CONST_CHAR, 0), 1, "t.c"); })->opcode, I_MUL16AS);
    // Unlike the shift of s_x above, this one records no 2060; the check at the end of the test
    // relies on that.
    EXPECT_EQ(run([] { return trnShiftRight_assign(lv("s_vx"), k(CONST_CHAR, 0), 1, "t.c"); })->opcode,
              I_MOV16);
    EXPECT_EQ(run([] { return trnXorAssign(lv("s_vx"), k(CONST_CHAR, 0), 1, "t.c"); })->opcode, I_MOV16);
    EXPECT_EQ(run([] { return trnAndAssign(lv("s_x"), k(CONST_CHAR, 0), 1, "t.c"); })->data.expr.cop, B_AND);
    // Or with 0 leaves the value alone just as exclusive or with 0 does, yet it is still built as
    // a compound operation even for a plain variable.
    EXPECT_EQ(run([] { return trnOrAssign(lv("s_x"), k(CONST_CHAR, 0), 1, "t.c"); })->data.expr.cop, B_OR);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprAssign, MultiplyByZeroOfAVariableIsAnAssignment) {
    object("s_m", sint());
    object("s_mp", pointer_to(sint()));
    // The product is 0 whatever s_m holds, so the old value need not be read and a simple move of
    // 0 replaces the multiplication.
    EXPECT_EQ(dump(run([] { return trnMulAssign(lv("s_m"), k(CONST_CHAR, 0), 1, "t.c"); })), shape(R"(
I_MOV16
  I_IND16RAM16
    I_IDRAM16(s_m)
  I_CNST16(0))"));
    // The same multiplication through a pointer is left as it is; the shortcut above applies to a
    // target named directly.
    pcodell_t *through = run([] {
        return trnMulAssign(trnIndir(rv("s_mp"), 1, "t.c"), k(CONST_CHAR, 0), 1, "t.c");
    });
    EXPECT_EQ(through->opcode, I_MUL16AS);
    EXPECT_TRUE(messages.empty());
}

// With int and unsigned int of 16 bits the common type is unsigned, so the quotient differs from a
// signed one: -2 / 2u is 65534 / 2 = 32767, not -1.
TEST_F(ExprAssign, SignedTargetDividedByAnUnsignedValueDividesUnsigned) {
    object("s_dx", sint());
    object("s_du", uint());
    object("s_dl", slong());
    pcodell_t *div = run([] { return trnDivAssign(lv("s_dx"), rv("s_du"), 1, "t.c"); });
    EXPECT_EQ(dump(div), shape(R"(
I_DIV16AU
  I_IND16RAM16
    I_IDRAM16(s_dx)
  I_IND16RAM16
    I_IDRAM16(s_du))"));
    // The unsigned opcode must not leak into the types: the result and the target stay signed,
    // which matters to whatever uses the value next.
    EXPECT_EQ(div->type->modifiers & TM_SIGNED, TM_SIGNED);
    EXPECT_EQ(div->left->type->modifiers & TM_SIGNED, TM_SIGNED);
    EXPECT_EQ(run([] { return trnModAssign(lv("s_dx"), rv("s_du"), 1, "t.c"); })->opcode, I_MOD16AU);
    // A long can hold every 16-bit unsigned value, so here the division is signed. The divisor is
    // widened without sign extension, which keeps 65535 from turning into -1.
    pcodell_t *wide = run([] { return trnDivAssign(lv("s_dl"), rv("s_du"), 1, "t.c"); });
    EXPECT_EQ(wide->opcode, I_DIV32AS);
    EXPECT_EQ(wide->right->opcode, I_C16TO32U);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprAssign, ValuesChangedByTheConversionAreComputedInFull) {
    object("s_fx", sint());
    object("s_fc", uchar());
    object("s_fp", pointer_to(sint()));
    // Converting 2.5 to int first would give a different answer: 10 / 2.5 is 4, but 10 / 2 is 5.
    // So the target is converted to float, divided, converted back and moved.
    EXPECT_EQ(dump(run([] { return trnDivAssign(lv("s_fx"), fk(2.5f), 1, "t.c"); })), shape(R"(
I_MOV16
  I_IND16RAM16
    I_IDRAM16(s_fx)
  I_CFTO16
    I_DIVF
      I_C16STOF
        I_IND16RAM16
          I_IDRAM16(s_fx)
      I_CNSTF(2.500000))"));
    // 300 cut to one byte would be 44, and 100 / 44 is 2 where 100 / 300 is 0. The division is
    // therefore done in 16 bits and its result narrowed for the store.
    EXPECT_EQ(dump(run([] { return trnDivAssign(lv("s_fc"), k(CONST_UINT, 300), 1, "t.c"); })), shape(R"(
I_MOV8
  I_IND8RAM16
    I_IDRAM16(s_fc)
  I_C16TO8
    I_DIV16U
      I_C8TO16U
        I_IND8RAM16
          I_IDRAM16(s_fc)
      I_CNST16(300))"));
    EXPECT_EQ(run([] { return trnMulAssign(lv("s_fx"), fk(1.5f), 1, "t.c"); })->opcode, I_MOV16);
    // The path runs from the move to the narrowing conversion on its right and to the 16-bit
    // remainder under it.
    EXPECT_EQ(run([] { return trnModAssign(lv("s_fc"), k(CONST_UINT, 300), 1, "t.c"); })->right->left->opcode,
              I_MOD16U);
    // Outside a function body a target whose address has effects has no
    // place to keep its address: it is not read twice, the value is converted.
    pcodell_t *once = run([] {
        pcodell_t *target = trnIndir(trnPostIncrement(lv("s_fp"), 1, "t.c"), 1, "t.c");
        return trnDivAssign(target, fk(2.5f), 1, "t.c");
    });
    // The pointer is incremented once in this form. The full computation would name the target
    // twice, and the increment with it.
    EXPECT_EQ(once->opcode, I_DIV16AS);
    EXPECT_EQ(once->right->opcode, I_CNST16);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExprAssign, PointerTargetsStepByTheElementSize) {
    type_node *three = aggregate("s_Three", STRUCT_TAG, {{"a", sint()}, {"b", schar()}});
    object("s_tp", pointer_to(three));
    object("s_si", schar());
    // The struct takes 2 + 1 = 3 bytes, so a step of 2 elements becomes the constant 2 * 3 = 6 at
    // translation time.
    EXPECT_EQ(dump(run([] { return trnAddAssign(lv("s_tp"), k(CONST_CHAR, 2), 1, "t.c"); })), shape(R"(
I_cop16A(B_ADD)
  I_IND16RAM16
    I_IDRAM16(s_tp)
  I_CNST16(6))"));
    // A variable index is widened to 16 bits before it is scaled. The order matters: an index of
    // 50 gives 150, which a signed char cannot hold.
    EXPECT_EQ(dump(run([] { return trnSubAssign(lv("s_tp"), rv("s_si"), 1, "t.c"); })), shape(R"(
I_SUB16A
  I_IND16RAM16
    I_IDRAM16(s_tp)
  I_MUL16S
    I_C8TO16S
      I_IND8RAM16
        I_IDRAM16(s_si)
    I_CNST16(3))"));
    EXPECT_TRUE(messages.empty());
}

// One refused compound assignment. The function pointer lets a single loop drive all the
// translators, which share this signature.
struct compound_error {
    pcodell_t *(*translate)(pcodell_t *, pcodell_t *, int, const char *);
    const char *target, *value;
    int message;
};

TEST_F(ExprAssign, RejectedCompoundsReturnTheTarget) {
    object("s_ep", pointer_to(sint()));
    object("s_ef", flt());
    object("s_ei", sint());
    object("s_es", aggregate("s_ES", STRUCT_TAG, {{"a", sint()}}));
    // The numbers are tied to the operator: += and -= refuse the same float operand with 1131 and
    // 1132, while both shifts share 1136.
    const compound_error cases[] = {
        {trnAddAssign, "s_ep", "s_ef", 1131},   {trnSubAssign, "s_ep", "s_ef", 1132},
        {trnSubAssign, "s_es", "s_ei", 1133},   {trnMulAssign, "s_es", "s_ei", 1134},
        {trnModAssign, "s_ef", "s_ei", 1135},   {trnShiftLeft_assign, "s_ei", "s_ef", 1136},
        {trnShiftRight_assign, "s_ef", "s_ei", 1136}, {trnAndAssign, "s_ef", "s_ei", 1137},
        {trnOrAssign, "s_ei", "s_ef", 1138},    {trnXorAssign, "s_ef", "s_ei", 1139},
        {trnDivAssign, "s_es", "s_ei", 1158},
    };
    for (const compound_error &c : cases) {
        messages.clear();
        pcodell_t *target = nullptr;
        // Comparing node addresses shows that the target comes back itself, neither copied nor
        // wrapped. It is set inside the lambda and read after run() has returned.
        EXPECT_EQ(run([&] { return c.translate(target = lv(c.target), rv(c.value), 1, "t.c"); }), target)
            << c.message;
        EXPECT_EQ(numbers(), std::vector<int>{c.message});
    }
}

}  // namespace
