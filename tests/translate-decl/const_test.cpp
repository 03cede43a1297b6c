// Constant expressions of declarations: array sizes, bit-field widths and
// enumerator values folded by the expression translators, with the
// substitute 1 for an expression that is not constant.
#include "declfixture.h"

#include <cstring>

#include "ir/pcodell.h"
#include "translate/trn18.h"
#include "translate/trnconst.h"
#include "translate/trntype.h"

namespace {

// Offers two routes to the folded result: dimension goes through a whole declaration, so the
// substitute 1 and its messages can be seen, while value looks at the constant itself.
class ConstTest : public DeclTest {
  protected:
    // The element count of an int array dimensioned by the expression.
    int dimension(pcodehl *size) {
        // A failed resolve gives -1, which stays distinct from the substitute count of 1.
        type_node *t = resolve(words({array_word(size), "int"}));
        EXPECT_NE(t, nullptr);
        return t ? t->data.array.count : -1;
    }
    // The value of the folded constant, or -9999 when it is not one.
    int32_t value(pcodehl *expression) {
        // Starts as null so that a translation that never assigns it also yields -9999; expected
        // values must therefore differ from -9999.
        pcodell_t *c = nullptr;
        run([&] { c = s_constant_expression(expression); });
        if (!c || !is_pcodell_constant(c))
            return -9999;
        return get_signed_constant_value(ll_get_constant_value(c));
    }
};

TEST_F(ConstTest, ElementCountFromSizeof) {
    declare("ce_array", words({array_word(hint(7)), "long"}));
    // The element size cancels out: seven elements divided by one give 7 whatever size long has.
    pcodehl *count = hnode(H_DIV, hnode(H_SIZEOFEXPR, hident("ce_array")),
                           hnode(H_SIZEOFEXPR, hnode(H_INDEX, hident("ce_array"), hint(0))));
    EXPECT_EQ(dimension(count), 7);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConstTest, Arithmetic) {
    EXPECT_EQ(dimension(hnode(H_SUB, hnode(H_MUL, hint(3), hint(4)), hint(2))), 10);
    EXPECT_EQ(value(hnode(H_SHL, hint(1), hint(3))), 8);
    EXPECT_EQ(value(hnode(H_ADD, hchar('a'), hchar(1))), 98);
    // The comma takes its value from the right operand, yet the left one is still translated, and
    // its undeclared name causes the single 1105 checked at the end.
    EXPECT_EQ(value(hnode(H_COMMA, hident("ce_not_declared_comma"), hint(4))), 4);
    EXPECT_EQ(value(hnode(H_PLUS, hint(6))), 6);
    EXPECT_TRUE(messages.size() == 1 && messages[0].number == 1105) << messages.size();
}

TEST_F(ConstTest, CharArithmeticFoldsInEightBits) {
    // 100 + 100 is 200, which as a signed 8-bit value is 200 - 256 = -56.
    EXPECT_EQ(value(hnode(H_ADD, hchar(100), hchar(100))), -56);
}

TEST_F(ConstTest, ConditionalTranslatesOnlyTheChosenOperand) {
    // The undeclared name sits in the operand not chosen; translating it would leave a message and
    // fail the final check.
    EXPECT_EQ(value(hnode(H_COND, hint(1), hnode(H_CONDSEP, hint(2), hident("ce_never_seen")))), 2);
    EXPECT_EQ(value(hnode(H_COND, hint(0), hnode(H_CONDSEP, hident("ce_never_seen"), hint(3)))), 3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConstTest, ConditionalOnAVariableIsNotConstant) {
    declare("ce_condition", words({"char"}));
    // Both arms are constant, but the condition is not, so the whole expression is refused and the
    // dimension becomes 1.
    EXPECT_EQ(dimension(hnode(H_COND, hident("ce_condition"), hnode(H_CONDSEP, hint(2), hint(3)))), 1);
    EXPECT_EQ(numbers(), (std::vector<int>{1219}));
    EXPECT_EQ(messages[0].text, "integer constant expected");
}

TEST_F(ConstTest, DimensionSubstitutes) {
    declare("ce_variable", words({"int"}));
    EXPECT_EQ(dimension(hident("ce_variable")), 1);
    EXPECT_EQ(dimension(hint(0)), 1);
    EXPECT_EQ(dimension(hint(-1)), 1);
    EXPECT_EQ(dimension(hfloat(2.5f)), 1);
    EXPECT_EQ(dimension(hcnst(CONST_UINT, 40000)), 40000);
    // In call order: the variable, then 0 and -1 as sizes, then the float. The unsigned 40000 adds
    // no message and keeps its value.
    EXPECT_EQ(numbers(), (std::vector<int>{1219, 1516, 1516, 1219}));
    EXPECT_EQ(messages[1].text, "array size must be greater than zero");
}

// A division by zero is reported where it is evaluated, not in an operand
// that a constant condition leaves out.
TEST_F(ConstTest, DivisionByZeroIsReportedWhereEvaluated) {
    EXPECT_EQ(dimension(hnode(H_DIV, hint(10), hint(0))), 1);
    EXPECT_EQ(dimension(hnode(H_MOD, hint(10), hint(0))), 1);
    // The failure spreads to the whole sum: the result is the substitute 1, not a substituted
    // quotient plus 1, and 1104 is reported only once.
    EXPECT_EQ(dimension(hnode(H_ADD, hnode(H_DIV, hint(10), hint(0)), hint(1))), 1);
    EXPECT_EQ(numbers(), (std::vector<int>{1104, 1104, 1104}));
    messages.clear();
    // The left operand already decides the result of both logical operators, so the zero divisor
    // on the right is never evaluated.
    EXPECT_EQ(value(hnode(H_LAND, hint(0), hnode(H_DIV, hint(1), hint(0)))), 0);
    EXPECT_EQ(value(hnode(H_LOR, hint(1), hnode(H_MOD, hint(1), hint(0)))), 1);
    EXPECT_EQ(dimension(hnode(H_ADD, hnode(H_LAND, hint(0), hnode(H_DIV, hint(1), hint(0))),
                              hint(4))), 4);
    EXPECT_EQ(value(hnode(H_COND, hint(1), hnode(H_CONDSEP, hint(2), hnode(H_DIV, hint(1), hint(0))))), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConstTest, CallsAreNotConstant) {
    EXPECT_EQ(dimension(hnode(H_CALL, hident("ce_undeclared_function", true), hnode(H_NOP, nullptr))), 1);
    EXPECT_EQ(numbers(), (std::vector<int>{1105, 1202, 1219}));
    // The call draws its messages but must leave no implicit declaration behind in the symbol
    // table.
    EXPECT_EQ(sym_lookup_sym("ce_undeclared_function", 0), nullptr);
}

TEST_F(ConstTest, EnumerationConstantsAndCasts) {
    resolve(words({enum_word("ce_enum", {{"CE_FOUR", hint(4)}})}));
    EXPECT_EQ(dimension(hident("CE_FOUR")), 4);
    pcodehl *cast = hnode(H_CAST, hint(300));
    // The cast node carries its target type as a pointer stored in an integer slot. Converting 300
    // to eight unsigned bits leaves 300 - 256 = 44.
    cast->value[0] = reinterpret_cast<intptr_t>(words({"unsigned char"}));
    EXPECT_EQ(value(cast), 44);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConstTest, SizeofTypes) {
    EXPECT_EQ(value(hsizeof_type(words({"* rom far char"}))), 3);
    // An incomplete structure has no size, so 1165 is reported and 1 stands in for it.
    EXPECT_EQ(value(hsizeof_type(words({struct_word("ce_incomplete", nullptr)}))), 1);
    EXPECT_EQ(numbers(), (std::vector<int>{1165}));
}

TEST_F(ConstTest, EnumeratorAndBitFieldValues) {
    resolve(words({enum_word("ce_values", {{"CE_SHIFT", hnode(H_SHL, hint(1), hint(3))},
                                           {"CE_CHAR", hnode(H_ADD, hchar('a'), hchar(1))},
                                           {"CE_REAL", hfloat(1.5f)}})}));
    EXPECT_EQ(get_signed_constant_value(sym_lookup_sym("CE_SHIFT", 0)->enum_value), 8);
    EXPECT_EQ(get_signed_constant_value(sym_lookup_sym("CE_CHAR", 0)->enum_value), 98);
    // Only the float enumerator is refused; the other two fold to 1 << 3 = 8 and 97 + 1 = 98
    // without a message.
    EXPECT_EQ(numbers(), (std::vector<int>{1219}));
    declare("ce_width", words({"int"}));
    // Drops the 1219 from the enumeration, so that the next check sees only the one caused by the
    // variable bit-field width.
    messages.clear();
    type_node *t = resolve(words({struct_word("ce_bits", members({member_word("w", words({"char"}), hident("ce_width"))}))}));
    EXPECT_EQ(numbers(), (std::vector<int>{1219}));
    // The width that is not constant is replaced by 1, just as an array size is.
    EXPECT_EQ(t->data.sue.tag->type->data.su.members->bit_width, 1);
}

TEST_F(ConstTest, SizeofStringLiteral) {
    pcodehl *literal = hnode(H_STRING, nullptr);
    literal->value[0] = reinterpret_cast<intptr_t>(strdup("abc"));
    // The length is stored without the terminator, which sizeof adds: 3 + 1 = 4.
    literal->value[1] = 3;
    EXPECT_EQ(dimension(hnode(H_SIZEOFEXPR, literal)), 4);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ConstTest, UnhandledOperatorIsFatal) {
    // The fatal message ends the translation early; run returns all the same and the test reads
    // the outcome from aborted and messages.
    run([&] { s_constant_expression(hnode(H_ASM, nullptr)); });
    EXPECT_TRUE(aborted);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 100);
    EXPECT_EQ(messages[0].text, "-internal- unhandled opcode in constant expression");
}

TEST_F(ConstTest, NullSubtree) {
    // A missing operand comes back as null instead of being treated as an unhandled opcode.
    EXPECT_EQ(s_build_constant_expression(nullptr), nullptr);
}

}  // namespace
