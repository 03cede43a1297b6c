// Struct, union and enum definitions: member layout with bit-fields, union
// ordering, enumeration kinds and values, and the tags they define.
#include "declfixture.h"

#include "frontend/const.h"
#include "translate/trn18.h"
#include "translate/trnlayer.h"
#include "translate/trntype.h"

namespace {

// Copies what the layout tests compare into plain values, with the type as text. Whole member
// lists can then be compared in one check, and a wrong order or an extra member fails it too.
struct member_shape {
    std::string name;
    int offset;
    int is_bitfield;
    int bit_offset;
    int bit_width;
    std::string type;
    bool operator==(const member_shape &o) const {
        return name == o.name && offset == o.offset && is_bitfield == o.is_bitfield &&
               bit_offset == o.bit_offset && bit_width == o.bit_width && type == o.type;
    }
};

// Lets googletest print a failed comparison in readable form, for example "{b @0 bf1 3+3 unsigned
// char:3+3 ram far}".
std::ostream &operator<<(std::ostream &os, const member_shape &m) {
    return os << "{" << m.name << " @" << m.offset << " bf" << m.is_bitfield << " " << m.bit_offset
              << "+" << m.bit_width << " " << m.type << "}";
}

// Null for anything that is not a struct or union with a tag, and also for a tag that is known but
// not yet defined, whose type is still null.
const tag_definition *definition_of(const type_node *t) {
    if (!t || t->type != SUE_TYPE || !t->data.sue.tag)
        return nullptr;
    return t->data.sue.tag->type;
}

// Follows the member list in its stored order, which is name order for a union. Unnamed members
// appear with an empty name. An incomplete type gives an empty list, the same as one without
// members.
std::vector<member_shape> shape(const type_node *t) {
    std::vector<member_shape> out;
    const tag_definition *def = definition_of(t);
    if (!def)
        return out;
    for (const member_record *m = def->data.su.members; m; m = m->next)
        out.push_back({m->name ? m->name : "", m->offset, m->is_bitfield, m->bit_offset,
                       m->bit_width, describe(m->type)});
    return out;
}

class LayoutTest : public DeclTest {};

// The first two fields use bits 0 to 5. The third would need bits 6 to 8 and a bit-field does not
// cross a byte here, so it starts again at bit 0 of the next byte.
TEST_F(LayoutTest, ThreeBitFieldsOfThreeTakeTwoBytes) {
    type_node *t = resolve(words({struct_word("bf333",
                                              members({member_word("a", words({"unsigned char"}), hint(3)),
                                                       member_word("b", words({"unsigned char"}), hint(3)),
                                                       member_word("c", words({"unsigned char"}), hint(3))}))}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(shape(t), (std::vector<member_shape>{
                            {"a", 0, 1, 0, 3, "unsigned char:0+3 ram far"},
                            {"b", 0, 1, 3, 3, "unsigned char:3+3 ram far"},
                            {"c", 1, 1, 0, 3, "unsigned char:0+3 ram far"},
                        }));
    EXPECT_EQ(ll_sizeof_type(t), 2);
}

// The field f holds byte 0 although it uses just two bits. A width of 8 turns x into an ordinary
// char in byte 1, y follows at 2, g opens a new bit-field byte at 3, and the four-byte z at 4
// brings the size to 8. Bit-fields declared as int get a char type.
TEST_F(LayoutTest, WidthEightIsAPlainCharAtTheNextByte) {
    type_node *t = resolve(words({struct_word("bf8",
                                              members({member_word("f", words({"int"}), hint(2)),
                                                       member_word("x", words({"int"}), hint(8)),
                                                       member_word("y", words({"char"})),
                                                       member_word("g", words({"unsigned"}), hint(4)),
                                                       member_word("z", words({"long"}))}))}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(shape(t), (std::vector<member_shape>{
                            {"f", 0, 1, 0, 2, "signed char:0+2 ram far"},
                            {"x", 1, 0, 0, 0, "signed char ram far"},
                            {"y", 2, 0, 0, 0, "signed char ram far"},
                            {"g", 3, 1, 0, 4, "unsigned char:0+4 ram far"},
                            {"z", 4, 0, 0, 0, "signed long int ram far"},
                        }));
    EXPECT_EQ(ll_sizeof_type(t), 8);
}

// Two widths of 4 reach bit 8 exactly and share byte 0. The byte is then full, so even a single
// further bit goes to byte 1.
TEST_F(LayoutTest, BitFieldsFillTheByteExactly) {
    type_node *t = resolve(words({struct_word("bf44",
                                              members({member_word("a", words({"char"}), hint(4)),
                                                       member_word("b", words({"char"}), hint(4)),
                                                       member_word(nullptr, words({"char"}), hint(1))}))}));
    EXPECT_TRUE(messages.empty());
    std::vector<member_shape> s = shape(t);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[1].bit_offset, 4);
    EXPECT_EQ(s[2].offset, 1);
    EXPECT_EQ(s[2].bit_offset, 0);
    EXPECT_EQ(ll_sizeof_type(t), 2);
}

// A bad member is mostly replaced and not dropped, so the layout after it stays usable. Just the
// second dup disappears. A width of 9 leaves a plain char, a width on a float is ignored, a width
// of 2.5 leaves a char, the function becomes a pointer to function, and the incomplete struct
// becomes a char.
TEST_F(LayoutTest, MemberMessagesAndReplacements) {
    type_node *t = resolve(words({struct_word(
        "badmembers",
        members({member_word("dup", words({"int"})),
                 member_word("dup", words({"char"})),
                 member_word("wide", words({"char"}), hint(9)),
                 member_word("real", words({"float"}), hint(3)),
                 member_word("half", words({"int"}), hfloat(2.5f)),
                 member_word(nullptr, words({"int"})),
                 member_word("fn", words({function_word({}), "int"})),
                 member_word("part", words({struct_word("never_defined_tag", nullptr)}))}))}));
    // In member order: the second dup, wide, real, half, the unnamed int, fn and part.
    EXPECT_EQ(numbers(), (std::vector<int>{1513, 1171, 1170, 1170, 1169, 1156, 1165}));
    EXPECT_EQ(messages[0].text, "redefinition of member 'dup'");
    EXPECT_EQ(messages[5].text, "member 'fn' declared as having function type");
    EXPECT_EQ(shape(t), (std::vector<member_shape>{
                            {"dup", 0, 0, 0, 0, "signed int ram far"},
                            {"wide", 2, 0, 0, 0, "signed char ram far"},
                            {"real", 3, 0, 0, 0, "unsigned float ram far"},
                            {"half", 7, 0, 0, 0, "signed char ram far"},
                            {"", 8, 0, 0, 0, "signed char ram far"},
                            {"fn", 9, 0, 0, 0, "* ram far const > (proto) rom near > signed int ram far"},
                            {"part", 11, 0, 0, 0, "signed char ram far"},
                        }));
    // The members take 2 + 1 + 4 + 1 + 1 + 2 + 1 bytes. The float starts at the odd offset 3, so
    // no padding is added.
    EXPECT_EQ(ll_sizeof_type(t), 12);
}

// A zero width ends a byte that has been started and does nothing otherwise. The one at the start
// takes no room, the two after a move b to byte 1 once and not twice, and the last one adds
// nothing after c. The unnamed field of width 2 is a real member and takes bits 3 and 4 next to b.
TEST_F(LayoutTest, EmptyBitFieldsEndTheByteAndAreNoMembers) {
    type_node *t = resolve(words({struct_word("bf_empty",
                                              members({member_word(nullptr, words({"char"}), hint(0)),
                                                       member_word("a", words({"unsigned char"}), hint(3)),
                                                       member_word(nullptr, words({"int"}), hint(0)),
                                                       member_word(nullptr, words({"char"}), hint(0)),
                                                       member_word("b", words({"unsigned char"}), hint(3)),
                                                       member_word(nullptr, words({"char"}), hint(2)),
                                                       member_word("c", words({"char"})),
                                                       member_word(nullptr, words({"char"}), hint(0))}))}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(shape(t), (std::vector<member_shape>{
                            {"a", 0, 1, 0, 3, "unsigned char:0+3 ram far"},
                            {"b", 1, 1, 0, 3, "unsigned char:0+3 ram far"},
                            {"", 1, 1, 3, 2, "signed char:3+2 ram far"},
                            {"c", 2, 0, 0, 0, "signed char ram far"},
                        }));
    EXPECT_EQ(ll_sizeof_type(t), 3);
}

// The unnamed three-bit field counts as a member but is passed over when the type for
// initialization is chosen, so zeta supplies it. The empty field is no member, which leaves three.
// The choice follows the source order, in which zeta comes before alpha.
TEST_F(LayoutTest, UnionInitializesItsFirstNamedMember) {
    type_node *t = resolve(words({struct_word("u_named_first",
                                              members({member_word(nullptr, words({"char"}), hint(0)),
                                                       member_word(nullptr, words({"char"}), hint(3)),
                                                       member_word("zeta", words({"int"})),
                                                       member_word("alpha", words({"char"}))}),
                                              true)}));
    EXPECT_TRUE(messages.empty());
    const tag_definition *def = definition_of(t);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(shape(t).size(), 3u);
    EXPECT_EQ(def->size, 2);
    EXPECT_EQ(describe(def->data.su.first_member_type), "signed int ram far");
}

// A member array without size keeps its unknown size (count 0) without a
// message and takes the size of one element.
TEST_F(LayoutTest, BadWidthsAndMemberArraysWithoutSize) {
    // Zero is a bad width just for a named field, while a negative one is bad with or without a
    // name. All three become plain chars at offsets 0 to 2. The open array then takes one char at
    // 3, and rows takes one element of int[2], four bytes at 4, for a size of 8.
    type_node *t = resolve(words({struct_word("bad_widths",
                                              members({member_word("named_empty", words({"char"}), hint(0)),
                                                       member_word("negative", words({"char"}), hint(-1)),
                                                       member_word(nullptr, words({"char"}), hint(-2)),
                                                       member_word("open", words({"[]", "char"})),
                                                       member_word("rows", words({array_word(nullptr), array_word(hint(2)), "int"}))}))}));
    EXPECT_EQ(numbers(), (std::vector<int>{1170, 1170, 1170}));
    EXPECT_EQ(shape(t), (std::vector<member_shape>{
                            {"named_empty", 0, 0, 0, 0, "signed char ram far"},
                            {"negative", 1, 0, 0, 0, "signed char ram far"},
                            {"", 2, 0, 0, 0, "signed char ram far"},
                            {"open", 3, 0, 0, 0, "[0] ram far const > signed char ram far"},
                            {"rows", 4, 0, 0, 0, "[0] ram far const > [2] ram far const > signed int ram far"},
                        }));
    EXPECT_EQ(ll_sizeof_type(t), 8);
}

// In C a line such as "struct s;" in an inner scope declares a new tag even if an outer one has
// that name, where an ordinary mention would find the outer tag. The new tag is incomplete, and
// saying it again in the same block gives the same tag.
TEST_F(LayoutTest, TagAloneInABlockHidesTheFilesTag) {
    resolve(words({struct_word("alone_t", members({member_word("a", words({"int"}))}))}));
    tag_record *outer = sym_lookup_tag("alone_t", 0);
    ASSERT_NE(outer, nullptr);
    // Uses the entry point for a tag standing alone. The plain resolve used elsewhere handles a
    // mention of a tag inside a declaration.
    auto declare_alone = [&](const char *tag, bool is_union) {
        type_node *type = nullptr;
        run([&] { type = trnResolveTagDeclaration(words({struct_word(tag, nullptr, is_union)}), 1, "unit.c"); });
        return type;
    };
    // At file scope the tag written alone is the tag already there.
    EXPECT_EQ(declare_alone("alone_t", false)->data.sue.tag, outer);
    begin_definition("alone_function", words({function_word({}), "void"}), {});
    type_node *inner = declare_alone("alone_t", false);
    // Looked up after the inner declaration, so the name now leads to the block's tag. The pointer
    // saved in outer is what shows the two apart.
    tag_record *tag = sym_lookup_tag("alone_t", 0);
    EXPECT_NE(tag, outer);
    EXPECT_EQ(inner->data.sue.tag, tag);
    EXPECT_EQ(tag->type, nullptr);
    EXPECT_EQ(declare_alone("alone_t", false)->data.sue.tag, tag);
    EXPECT_EQ(declare_alone("alone_v", true)->data.sue.tag->kind, UNION_TAG);
    EXPECT_TRUE(messages.empty());
}

// The members are listed sorted by name, with the unnamed one first, and not as written. The size
// is that of the largest member, the four-byte long. The type for initialization is still that of
// zeta, written first, so it cannot be taken from the head of the sorted list.
TEST_F(LayoutTest, UnionMembersShareOffsetZeroInNameOrder) {
    type_node *t = resolve(words({struct_word("u_order",
                                              members({member_word("zeta", words({"int"})),
                                                       member_word("alpha", words({"char"})),
                                                       member_word(nullptr, words({struct_word("u_inner", members({member_word("m", words({"char"}))}))})),
                                                       member_word("mid", words({"long"})),
                                                       member_word("flag", words({"char"}), hint(3))}),
                                              true)}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(shape(t), (std::vector<member_shape>{
                            {"", 0, 0, 0, 0, "struct u_inner ram far"},
                            {"alpha", 0, 0, 0, 0, "signed char ram far"},
                            {"flag", 0, 1, 0, 3, "signed char:0+3 ram far"},
                            {"mid", 0, 0, 0, 0, "signed long int ram far"},
                            {"zeta", 0, 0, 0, 0, "signed int ram far"},
                        }));
    const tag_definition *def = definition_of(t);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->size, 4);
    EXPECT_EQ(describe(def->data.su.first_member_type), "signed int ram far");
    // A member of the anonymous struct counts as a member of the union.
    EXPECT_NE(type_lookup_su_member(def, "m"), nullptr);
}

// The members of an anonymous member share the name space of the enclosing union, so the k inside
// it and the k beside it collide.
TEST_F(LayoutTest, DuplicateThroughAnonymousMember) {
    resolve(words({struct_word("anon_dup",
                               members({member_word(nullptr, words({struct_word("anon_dup_in", members({member_word("k", words({"char"}))}), true)})),
                                        member_word("k", words({"int"}))}),
                               true)}));
    EXPECT_EQ(numbers(), (std::vector<int>{1513}));
}

// The tag has to be known before its members are resolved, so that the pointer inside refers to
// the tag being defined and not to a second one of the same name. The size is 2 for the pointer
// plus 2 for the int.
TEST_F(LayoutTest, SelfReferenceCompletesTheSameTag) {
    type_node *t = resolve(words({struct_word(
        "list_node", members({member_word("next", words({"*", struct_word("list_node", nullptr)})),
                              member_word("v", words({"int"}))}))}));
    EXPECT_TRUE(messages.empty());
    const tag_definition *def = definition_of(t);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->size, 4);
    EXPECT_EQ(def->data.su.members->type->next->data.sue.tag, t->data.sue.tag);
}

// The second type refers to the first tag, and the size of 1 shows that its member is still the
// char and not the long.
TEST_F(LayoutTest, TagRedefinitionKeepsTheFirst) {
    type_node *first = resolve(words({struct_word("twice", members({member_word("a", words({"char"}))}))}));
    type_node *second = resolve(words({struct_word("twice", members({member_word("a", words({"long"}))}))}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].number, 1504);
    EXPECT_EQ(messages[0].text, "redefinition of 'twice'");
    EXPECT_EQ(second->data.sue.tag, first->data.sue.tag);
    EXPECT_EQ(ll_sizeof_type(second), 1);
}

TEST_F(LayoutTest, OneDefinitionForSeveralDeclarators) {
    // struct s {...} v, *p; resolves the same words for each declarator.
    typenodehl *s = struct_word("shared_def", members({member_word("a", words({"int"}))}));
    typehl *v = words({s});
    typehl *p = words({"*"});
    // Puts a copy of the struct word behind the pointer, so v and p are separate word lists. The
    // definition is resolved twice, yet it must not be reported as a redefinition the way two
    // separately built definitions are.
    typehl_append(p, typehl_copy(v)->head);
    type_node *tv = resolve(v);
    type_node *tp = resolve(p);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(tp->next->data.sue.tag, tv->data.sue.tag);
}

// The later definition fills in the tag record the pointer already refers to. No second record is
// made, so types resolved before the definition become complete with it.
TEST_F(LayoutTest, CompletingAnIncompleteTagIsSilent) {
    type_node *ref = resolve(words({"*", struct_word("later", nullptr)}));
    EXPECT_EQ(ref->next->data.sue.tag->type, nullptr);
    type_node *def = resolve(words({struct_word("later", members({member_word("a", words({"int"}))}))}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(def->data.sue.tag, ref->next->data.sue.tag);
    EXPECT_EQ(ll_sizeof_type(def), 2);
}

// Memory words given before the struct apply to the object's own node. With rom and no range word
// the range comes out near, where data memory gives far.
TEST_F(LayoutTest, StructInProgramMemory) {
    type_node *t = resolve(words({"const rom", struct_word("in_rom", members({member_word("a", words({"int"}))}))}));
    EXPECT_EQ(describe(t), "struct in_rom rom near const");
}

// ---- enumerations ----------------------------------------------------------

struct enum_case {
    const char *name;
    std::vector<std::pair<int, int32_t>> values;  // {kind, value}
    // The one kind that all enumerators share once the whole list is known, whatever kind they
    // were written with.
    int kind;
    std::vector<int> messages;
};

class EnumKinds : public DeclTest, public testing::WithParamInterface<enum_case> {};

// The kind depends on the range of the whole list, so every enumerator is checked for it, not just
// the largest. The tag's size must be the size of that kind's type.
TEST_P(EnumKinds, KindFromTheRange) {
    const enum_case &c = GetParam();
    // Enumerators are ordinary names in the file's scope, so a running number helps keep them
    // distinct.
    static int s_count = 0;
    std::string tag = std::string("kinds_") + c.name;
    std::vector<std::string> names;
    for (size_t i = 0; i < c.values.size(); i++)
        names.push_back(tag + "_" + std::to_string(i) + "_" + std::to_string(s_count++));
    typenodehl *w = enum_word(tag.c_str(), {});
    // The words start with an empty list and the records are linked on here, because the values
    // come from the table at run time. The tail pointer keeps them in table order.
    enumerator_record **tail = &w->data.en.list;
    for (size_t i = 0; i < c.values.size(); i++) {
        *tail = new enumerator_record{strdup(names[i].c_str()),
                                      hcnst(c.values[i].first, c.values[i].second), nullptr};
        tail = &(*tail)->next;
    }
    resolve(words({w}));
    EXPECT_EQ(numbers(), c.messages);
    for (const std::string &n : names) {
        symbol *sym = sym_lookup_sym(n.c_str(), 0);
        ASSERT_NE(sym, nullptr);
        EXPECT_EQ(sym->enum_value.kind, c.kind) << n;
    }
    tag_record *rec = sym_lookup_tag(tag.c_str(), 0);
    ASSERT_NE(rec, nullptr);
    ASSERT_NE(rec->type, nullptr);
    EXPECT_EQ(rec->type->size, ll_sizeof_type(ll_get_constant_type(c.kind)));
}

// Each row picks the smallest kind that holds both ends. From -1 to 200 fits neither signed nor
// unsigned char, so it becomes int; -1 to 40000 passes 32767 and needs short long; 0x1000000 no
// longer fits 24 bits and needs long. With a negative value and the top bit together no kind fits,
// so 2069 is reported and unsigned long is used.
const enum_case s_enum_cases[] = {
    {"Small", {{CONST_CHAR, 0}, {CONST_CHAR, 100}}, CONST_CHAR, {}},
    {"ZeroAnd200", {{CONST_CHAR, 0}, {CONST_UCHAR, 200}}, CONST_UCHAR, {}},
    {"Minus1And200", {{CONST_CHAR, -1}, {CONST_UCHAR, 200}}, CONST_INT, {}},
    {"Minus1And40000", {{CONST_CHAR, -1}, {CONST_UINT, 40000}}, CONST_SHORT_LONG, {}},
    {"Minus200And10", {{CONST_INT, -200}, {CONST_CHAR, 10}}, CONST_INT, {}},
    {"Minus128IsChar", {{CONST_INT, -128}, {CONST_CHAR, 127}}, CONST_CHAR, {}},
    {"Big", {{CONST_LONG, 0x1000000}}, CONST_LONG, {}},
    {"TopBit", {{CONST_ULONG, static_cast<int32_t>(0x80000000u)}}, CONST_ULONG, {}},
    {"TopBitAndNegative", {{CONST_CHAR, -1}, {CONST_ULONG, static_cast<int32_t>(0x80000000u)}},
     CONST_ULONG, {2069}},
};

INSTANTIATE_TEST_SUITE_P(Values, EnumKinds, testing::ValuesIn(s_enum_cases),
                         [](const testing::TestParamInfo<enum_case> &info) {
                             return std::string(info.param.name);
                         });

int32_t enum_value(const char *name) {
    symbol *sym = sym_lookup_sym(name, 0);
    EXPECT_NE(sym, nullptr) << name;
    // The expectation above records the failure but does not stop, so a null symbol gives a value
    // that no test here expects and is not dereferenced.
    return sym ? get_signed_constant_value(sym->enum_value) : -9999;
}

// Counting starts at 0, an explicit value restarts it, and the next name takes one more: 0, 5, 6.
// The enumerators are entered as static symbols with internal linkage and a type without memory or
// range, while an object of the enum type is in data memory.
TEST_F(LayoutTest, EnumeratorsCountOnFromTheLastValue) {
    type_node *t = resolve(words({enum_word("counting", {{"EA", nullptr}, {"EB", hint(5)}, {"EC", nullptr}})}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(enum_value("EA"), 0);
    EXPECT_EQ(enum_value("EB"), 5);
    EXPECT_EQ(enum_value("EC"), 6);
    symbol *ea = sym_lookup_sym("EA", 0);
    EXPECT_TRUE(ea->enum_flags & SYM_ENUM_CONSTANT);
    EXPECT_EQ(ea->linkage, LINK_INTERNAL);
    EXPECT_EQ(ea->data.var.sclass, SC_STATIC);
    EXPECT_EQ(describe(ea->data.var.type), "signed char noloc norange");
    EXPECT_EQ(describe(t), "signed char ram far");
}

// The value 200 makes the constants unsigned char, but an object of the enum follows the setting
// for plain char. The type is worked out anew for each reference, so clearing the flag changes the
// result for a tag that already exists.
TEST_F(LayoutTest, EnumObjectOfUnsignedCharKindIsSignedChar) {
    type_node *t = resolve(words({enum_word("uchar_enum", {{"UE0", hint(0)}, {"UE1", hcnst(CONST_UCHAR, 200)}})}));
    EXPECT_EQ(describe(t), "signed char ram far");
    EXPECT_EQ(sym_lookup_sym("UE1", 0)->enum_value.kind, CONST_UCHAR);
    EXPECT_TRUE(messages.empty());
    plain_char_signed_flag = 0;
    EXPECT_EQ(describe(resolve(words({enum_reference("uchar_enum")}))), "unsigned char ram far");
}

TEST_F(LayoutTest, EnumReferencesAndRedefinitions) {
    resolve(words({enum_word("known_enum", {{"KE", nullptr}})}));
    EXPECT_EQ(describe(resolve(words({enum_reference("known_enum")}))), "signed char ram far");
    EXPECT_TRUE(messages.empty());

    // A reference that finds no enumeration is reported and goes on as int. A tag that exists but
    // belongs to a struct is treated the same way, with the same number.
    EXPECT_EQ(describe(resolve(words({enum_reference("no_such_enum")}))), "signed int ram far");
    resolve(words({struct_word("struct_not_enum", members({member_word("a", words({"int"}))}))}));
    EXPECT_EQ(describe(resolve(words({enum_reference("struct_not_enum")}))), "signed int ram far");
    // The whole second definition is discarded: its enumerator KE2 must not appear as a symbol.
    resolve(words({enum_word("known_enum", {{"KE2", nullptr}})}));
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].number, 1168);
    EXPECT_EQ(messages[0].text, "reference to undefined enumeration tag 'no_such_enum'");
    EXPECT_EQ(messages[1].number, 1168);
    EXPECT_EQ(messages[2].number, 1504);
    EXPECT_EQ(sym_lookup_sym("KE2", 0), nullptr);
}

// Repeating an enumerator with the same value is silent. With another value it is reported and the
// first value stays, and counting goes on from the kept value: NEXT_V is 4 + 1 = 5 and not 7 + 1 =
// 8.
TEST_F(LayoutTest, EnumeratorRedeclarations) {
    resolve(words({enum_word("first_e", {{"SAME_V", hint(3)}, {"DIFF_V", hint(4)}})}));
    resolve(words({enum_word("second_e", {{"SAME_V", hint(3)}, {"DIFF_V", hint(7)}, {"NEXT_V", nullptr}})}));
    ASSERT_EQ(numbers(), (std::vector<int>{1172}));
    EXPECT_EQ(messages[0].text, "enumeration value of 'DIFF_V' does not match previous");
    EXPECT_EQ(enum_value("DIFF_V"), 4);
    EXPECT_EQ(enum_value("NEXT_V"), 5);
}

// The object keeps its symbol and its type. The clashing name still uses up its place in the
// count, so it would have been 0 and the next enumerator is 1.
TEST_F(LayoutTest, EnumeratorNamingAnObject) {
    declare("not_an_enumerator", words({"int"}));
    resolve(words({enum_word("clash_e", {{"not_an_enumerator", nullptr}, {"AFTER_CLASH", nullptr}})}));
    ASSERT_EQ(numbers(), (std::vector<int>{1109}));
    EXPECT_EQ(messages[0].text, "type mismatch in redeclaration of 'not_an_enumerator'");
    EXPECT_EQ(describe(sym_lookup_sym("not_an_enumerator", 0)->data.var.type), "signed int ram far");
    EXPECT_EQ(enum_value("AFTER_CLASH"), 1);
}

}  // namespace
