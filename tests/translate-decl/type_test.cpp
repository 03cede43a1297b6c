// Type resolution: the word automaton, memory and range words, basic types
// and their messages, function words and the parameters of prototypes.
#include "declfixture.h"

#include "translate/trnlayer.h"
#include "translate/trntype.h"

namespace {

// type is a callable, so words() runs inside the test that uses the row, once the fixture exists,
// and not while s_cases is initialized. messages lists the numbers in reporting order; empty means
// nothing may be reported.
struct resolve_case {
    const char *name;
    std::function<typehl *()> type;
    const char *expected;
    std::vector<int> messages;
};

class ResolveTable : public DeclTest, public testing::WithParamInterface<resolve_case> {};

TEST_P(ResolveTable, ChainAndMessages) {
    const resolve_case &c = GetParam();
    // Resolution has to come first, as numbers() reads the messages it leaves. The chain runs from
    // the outermost level inwards: "* rom near > signed char ram far" is a pointer stored in
    // program memory.
    type_node *t = resolve(c.type());
    EXPECT_EQ(describe(t), c.expected);
    EXPECT_EQ(numbers(), c.messages);
}

// Words before a * describe the pointer's own level, words after it what it points to. Without a
// range word rom gives near and ram gives far, and near on a basic type in ram still ends as far.
// An array level copies memory, range and qualifiers from its element and adds const. A range word
// after a function word goes to the function: "far int" gives a rom far function. Of two
// contradicting sign or base words the later wins, and a missing base becomes int with 2068 unless
// a sign or length word stands there.
const resolve_case s_cases[] = {
    {"NearPointerToRomChar", [] { return words({"near * rom char"}); },
     "* ram near > signed char rom near", {}},
    {"PointerToChar", [] { return words({"* char"}); }, "* ram far > signed char ram far", {}},
    {"PointerToNearRamIsFar", [] { return words({"* near char"}); },
     "* ram far > signed char ram far", {}},
    {"PointerInRom", [] { return words({"rom * char"}); }, "* rom near > signed char ram far", {}},
    {"ConstPointerAndPointerToConst", [] { return words({"const * * const char"}); },
     "* ram far const > * ram far > signed char ram far const", {}},
    {"RomIntArray", [] { return words({array_word(hint(5)), "rom int"}); },
     "[5] rom near const > signed int rom near", {}},
    {"ArrayOfVolatile", [] { return words({array_word(hint(2)), array_word(hint(3)), "volatile char"}); },
     "[2] ram far const volatile > [3] ram far const volatile > signed char ram far volatile", {}},
    {"UnsizedArray", [] { return words({"[] int"}); }, "[0] ram far const > signed int ram far", {}},
    {"UnsignedInt", [] { return words({"unsigned int"}); }, "unsigned int ram far", {}},
    {"SignedChar", [] { return words({"signed char"}); }, "signed char ram far", {}},
    {"LongAlone", [] { return words({"long"}); }, "signed long int ram far", {}},
    {"ShortLongAlone", [] { return words({"short long"}); }, "signed short long int ram far", {}},
    {"UnsignedShortLong", [] { return words({"unsigned short long int"}); },
     "unsigned short long int ram far", {}},
    {"DoubleIsFloat", [] { return words({"long double"}); }, "unsigned long float ram far", {}},
    {"ConstAloneIsImplicitInt", [] { return words({"const"}); }, "signed int ram far const", {2068}},
    {"PointerToImplicitInt", [] { return words({"static *"}); },
     "* ram far > signed int ram far", {2068}},
    {"UnsignedAloneNoWarning", [] { return words({"unsigned"}); }, "unsigned int ram far", {}},
    {"SignedUnsigned", [] { return words({"signed unsigned int"}); }, "unsigned int ram far", {1162}},
    {"UnsignedSigned", [] { return words({"unsigned signed int"}); }, "signed int ram far", {1162}},
    {"UnsignedUnsigned", [] { return words({"unsigned unsigned char"}); }, "unsigned char ram far", {}},
    {"TwoBasesLaterWins", [] { return words({"int char"}); }, "signed char ram far", {1161}},
    {"StorageWordsIgnored", [] { return words({"static extern int"}); }, "signed int ram far", {}},
    {"PointerAfterBase", [] { return words({"int *"}); }, "unsigned int noloc norange", {1166}},
    {"FunctionReturningFunction", [] { return words({function_word({}), function_word({}), "int"}); },
     "(proto) rom norange", {1166}},
    {"FunctionInRam", [] { return words({function_word({}, false), "ram int"}); },
     "() rom near > signed int ram far", {1163}},
    {"NearFunction", [] { return words({function_word({}, false), "near int"}); },
     "() rom near > signed int ram far", {}},
    {"FarFunction", [] { return words({function_word({}), "far int"}); },
     "(proto) rom far > signed int ram far", {}},
    {"FunctionReturningPointer", [] { return words({function_word({}), "* char"}); },
     "(proto) rom near > * ram far > signed char ram far", {}},
    {"FunctionWithoutBase", [] { return words({function_word({}, false)}); },
     "() rom near > signed int ram far", {2068}},
    {"PointerToFunction", [] { return words({"*", function_word({}), "void"}); },
     "* ram far > (proto) rom near > unsigned void ram far", {}},
};

INSTANTIATE_TEST_SUITE_P(Words, ResolveTable, testing::ValuesIn(s_cases),
                         [](const testing::TestParamInfo<resolve_case> &info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once, so a new row needs a unique name of that
                             // form.
                             return std::string(info.param.name);
                         });

TEST_F(DeclTest, EmptyListGivesNoType) {
    // No words at all is not an implicit int: a list holding just const resolves to signed int
    // with 2068, while an empty or null list gives a null type.
    EXPECT_EQ(resolve(new_typehl()), nullptr);
    EXPECT_EQ(resolve(nullptr), nullptr);
}

TEST_F(DeclTest, PlainCharFollowsTheOption) {
    // The flag has to be set before the words are resolved. It decides for a char without a sign
    // word. Rows such as PointerToChar expect signed char, so the 0 must not outlive this test.
    plain_char_signed_flag = 0;
    EXPECT_EQ(describe(resolve(words({"char"}))), "unsigned char ram far");
    EXPECT_EQ(describe(resolve(words({"signed char"}))), "signed char ram far");
    EXPECT_EQ(describe(resolve(words({"int"}))), "signed int ram far");
}

TEST_F(DeclTest, PrototypeParametersAreDeclaredAndAdjusted) {
    // The ellipsis entry has a null type list and yields no param_node: it shows up as "..." in
    // the function's description, while the loop below finds three parameters.
    type_node *f = resolve(words({function_word({{"a", words({"int"})},
                                                 {nullptr, words({"char"})},
                                                 {"g", words({function_word({}), "void"})},
                                                 {"...", nullptr}}),
                                  "void"}));
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(describe(f), "(proto ...) rom near > unsigned void ram far");
    std::vector<std::string> params;
    for (const param_node *p = f->data.function.params; p; p = p->next) {
        EXPECT_EQ(p->sclass, AUTO);
        params.push_back(describe(p->type));
    }
    EXPECT_EQ(params, (std::vector<std::string>{
                          "signed int ram far",
                          "signed char ram far",
                          "* ram far > (proto) rom near > unsigned void ram far",
                      }));
}

TEST_F(DeclTest, ArrayParameterBecomesPointer) {
    // The length 4 is lost in the adjustment, and so is the const an array level carries; a plain
    // pointer to the element remains.
    type_node *f = resolve(words({function_word({{"v", words({array_word(hint(4)), "char"})}}), "void"}));
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(f->data.function.params, nullptr);
    EXPECT_EQ(describe(f->data.function.params->type), "* ram far > signed char ram far");
}

TEST_F(DeclTest, ParameterStorageClassWarnings) {
    type_node *f = resolve(words({function_word({{"s", words({"static int"})},
                                                 {nullptr, words({"static char"})},
                                                 {"o", words({"overlay int"})},
                                                 {"n", words({"near char"})}}),
                                  "void"}));
    // An ASSERT, since the lines below index up to messages[3] and a shorter list would be read
    // past its end.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].number, 2101);
    EXPECT_EQ(messages[0].text, "obsolete use of 'static' storage for parameter 's', treating as 'auto'");
    EXPECT_EQ(messages[1].text,
              "obsolete use of 'static' storage for parameter '__parameter_2', treating as 'auto'");
    EXPECT_EQ(messages[2].number, 2100);
    EXPECT_EQ(messages[2].text, "obsolete use of 'overlay' for symbol 'o', processing as 'auto'");
    EXPECT_EQ(messages[3].number, 2102);
    EXPECT_EQ(messages[3].text, "near range specifier ignored for 'auto' variable 'n'");
    const param_node *p = f->data.function.params;
    // The loop leaves p at the fourth parameter, n; the check after it relies on that to see that
    // near was dropped from the type.
    for (int i = 0; i < 3; i++, p = p->next)
        EXPECT_EQ(p->sclass, AUTO);
    EXPECT_EQ(describe(p->type), "signed char ram far");
}

TEST_F(DeclTest, ExternParameterIsRejectedButKeepsItsType) {
    type_node *f = resolve(words({function_word({{"e", words({"extern int"})}}), "void"}));
    // The error does not remove the parameter: it is still entered as AUTO with its int type, so
    // the prototype keeps its parameter count.
    EXPECT_EQ(numbers(), (std::vector<int>{1509}));
    ASSERT_NE(f->data.function.params, nullptr);
    EXPECT_EQ(f->data.function.params->sclass, AUTO);
    EXPECT_EQ(describe(f->data.function.params->type), "signed int ram far");
}

TEST_F(DeclTest, PrototypeParametersStayOutOfScopes) {
    resolve(words({function_word({{"proto_only_name", words({"int"})}}), "void"}));
    // The parameter lives in the function type's own list. Nothing else may declare this name, or
    // the lookup would find that symbol instead.
    EXPECT_EQ(sym_lookup_sym("proto_only_name", 0), nullptr);
}

}  // namespace
