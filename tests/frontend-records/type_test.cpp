/*
 * Builds small type graphs by hand and checks how the compiler's type functions compare, copy,
 * search and classify them. The helpers allocate nodes that hang together through next, from the
 * outermost kind down to a basic type, and the tests then change single fields to see which ones
 * count. The last argument of are_types_compatible asks for a strict comparison of the top node;
 * pointees, return types and member types are expected to be compared strictly whatever it is.
 * Nodes other than the copies and the million-level chain stay allocated, so one node may sit in
 * several graphs.
 */
#include <gtest/gtest.h>

#include "frontend/symtbl.h"
#include "frontend/type.h"

namespace {

// Leaves qualifiers and next as type_create sets them. Tests of one attribute rely on the defaults
// here, far RAM, so that two nodes differ in just the field under test.
type_node *basic(int base, int modifiers, int location = RAM_LOC, int range = FAR_RANGE) {
    type_node *t = type_create();
    t->type = BASIC_TYPE;
    t->data.basic.base = base;
    t->modifiers = static_cast<uint8_t>(modifiers);
    t->location = location;
    t->range = range;
    return t;
}

// Sets no data specific to the kind: the caller fills in the array count, the parameter list or
// the tag afterwards.
type_node *derived(int kind, type_node *next) {
    type_node *t = type_create();
    t->type = kind;
    t->location = RAM_LOC;
    t->range = FAR_RANGE;
    t->next = next;
    return t;
}

// Makes a new node on each call, so changing one int in a test cannot alter another type built
// from int_t().
type_node *int_t() { return basic(BT_INT, TM_SIGNED); }

// A function returning int; params are given as {type, storage class} pairs.
type_node *function(int modifiers, std::initializer_list<std::pair<type_node *, int>> params) {
    // The return type hangs on next, the same link that leads to a pointer's pointee or an array's
    // element.
    type_node *f = derived(FUNCTION_TYPE, int_t());
    f->location = ROM_LOC;
    f->modifiers = static_cast<uint8_t>(modifiers);
    // tail addresses the link to be filled next, so parameters are appended in the order written.
    // With an empty list params keeps the value type_create gave it.
    param_node **tail = &f->data.function.params;
    for (auto [type, sclass] : params) {
        *tail = new param_node{type, sclass, nullptr};
        tail = &(*tail)->next;
    }
    return f;
}

// The next member is the last argument, so a list is written nested: member("a", ..., member("b",
// ...)) gives a followed by b. The name is not copied and may be a string literal, so nothing may
// write to it or free it. The zeros describe a member that is no bit-field.
member_record *member(const char *name, type_node *type, int offset, member_record *next = nullptr) {
    return new member_record{const_cast<char *>(name), type, offset, 0, 0, 0, next};
}

// The kind goes into both the record and its definition. The record's type field is the
// definition, which is what the member lookup tests pass on.
tag_record *tag(const char *name, int kind, member_record *members) {
    tag_definition *def = new tag_definition{};
    def->type = kind;
    def->data.su.members = members;
    return new tag_record{const_cast<char *>(name), kind, def};
}

// Refers to the record without copying it, so two nodes made from one record share their tag. The
// test of incomplete tags depends on that identity.
type_node *sue(tag_record *t) {
    type_node *n = derived(SUE_TYPE, nullptr);
    n->data.sue.tag = t;
    return n;
}

TEST(TypeCompatible, BasicTypesCompareBaseAndModifiers) {
    // No modifiers is not the same as TM_SIGNED: plain char and signed char differ even in the
    // loose comparison.
    EXPECT_FALSE(are_types_compatible(basic(BT_CHAR, 0), basic(BT_CHAR, TM_SIGNED), 0));
    EXPECT_TRUE(are_types_compatible(basic(BT_CHAR, TM_SIGNED), basic(BT_CHAR, TM_SIGNED), 1));
    EXPECT_FALSE(are_types_compatible(int_t(), basic(BT_INT, TM_SIGNED | TM_SHORT), 0));
    EXPECT_FALSE(are_types_compatible(int_t(), basic(BT_CHAR, TM_SIGNED), 0));
    EXPECT_FALSE(are_types_compatible(int_t(), derived(POINTER_TYPE, int_t()), 0));
}

TEST(TypeCompatible, StrictComparesTheTopNodesMemoryAndQualifiers) {
    type_node *ram = basic(BT_INT, TM_SIGNED, RAM_LOC, FAR_RANGE);
    type_node *rom = basic(BT_INT, TM_SIGNED, ROM_LOC, FAR_RANGE);
    // The two ints differ only in location, so the loose comparison accepts them and the strict
    // one does not.
    EXPECT_TRUE(are_types_compatible(ram, rom, 0));
    EXPECT_FALSE(are_types_compatible(ram, rom, 1));
    // Pointees are always compared strictly.
    EXPECT_FALSE(are_types_compatible(derived(POINTER_TYPE, ram), derived(POINTER_TYPE, rom), 0));

    type_node *near = basic(BT_INT, TM_SIGNED, RAM_LOC, NEAR_RANGE);
    EXPECT_FALSE(are_types_compatible(ram, near, 1));
    type_node *cnst = basic(BT_INT, TM_SIGNED);
    cnst->qualifiers = TQ_CONST;
    EXPECT_TRUE(are_types_compatible(ram, cnst, 0));
    EXPECT_FALSE(are_types_compatible(ram, cnst, 1));
    type_node *vol = basic(BT_INT, TM_SIGNED);
    vol->qualifiers = TQ_VOLATILE;
    EXPECT_FALSE(are_types_compatible(ram, vol, 1));
}

TEST(TypeCompatible, ArraysIgnoreTheirCount) {
    type_node *a3 = derived(ARRAY_TYPE, int_t());
    a3->data.array.count = 3;
    type_node *a5 = derived(ARRAY_TYPE, int_t());
    a5->data.array.count = 5;
    // Counts of 3 and 5 do not matter even when strict; the element type below still does.
    EXPECT_TRUE(are_types_compatible(a3, a5, 1));
    EXPECT_FALSE(are_types_compatible(a3, derived(ARRAY_TYPE, basic(BT_CHAR, TM_SIGNED)), 0));
}

TEST(TypeCompatible, Functions) {
    // Without TM_PROTOTYPED the parameters are not compared, so this type matches functions of one
    // or two parameters, on either side of the call.
    type_node *unprototyped = function(0, {});
    type_node *one_int = function(TM_PROTOTYPED, {{int_t(), 0}});
    type_node *one_int_again = function(TM_PROTOTYPED, {{int_t(), 0}});
    type_node *one_int_variadic = function(TM_PROTOTYPED | TM_VARIADIC, {{int_t(), 0}});
    // Differs from one_int just in the parameter's storage class, AUTO against 0, which is enough
    // to make the functions incompatible.
    type_node *one_int_register = function(TM_PROTOTYPED, {{int_t(), AUTO}});
    type_node *two_ints = function(TM_PROTOTYPED, {{int_t(), 0}, {int_t(), 0}});
    type_node *one_char = function(TM_PROTOTYPED, {{basic(BT_CHAR, TM_SIGNED), 0}});

    EXPECT_TRUE(are_types_compatible(unprototyped, one_int, 1));
    EXPECT_TRUE(are_types_compatible(two_ints, unprototyped, 1));
    EXPECT_TRUE(are_types_compatible(one_int, one_int_again, 1));
    EXPECT_FALSE(are_types_compatible(one_int, one_int_variadic, 0));
    EXPECT_FALSE(are_types_compatible(one_int, one_int_register, 0));
    // Checked in both directions, because a walk that stops at the end of the first list would
    // miss the parameter left over in the second.
    EXPECT_FALSE(are_types_compatible(one_int, two_ints, 0));
    EXPECT_FALSE(are_types_compatible(two_ints, one_int, 0));
    EXPECT_FALSE(are_types_compatible(one_int, one_char, 0));

    // Neither function has a prototype here, so only the return type on next can tell them apart.
    type_node *returns_char = function(0, {});
    returns_char->next = basic(BT_CHAR, TM_SIGNED);
    EXPECT_FALSE(are_types_compatible(unprototyped, returns_char, 0));
    // The return type is compared strictly.
    type_node *returns_rom_int = function(0, {});
    returns_rom_int->next = basic(BT_INT, TM_SIGNED, ROM_LOC, FAR_RANGE);
    EXPECT_FALSE(are_types_compatible(unprototyped, returns_rom_int, 0));
}

TEST(TypeCompatible, StructsCompareMembersUpToTheShorterList) {
    tag_record *ab = tag("ab", STRUCT_TAG, member("a", int_t(), 0, member("b", int_t(), 2)));
    tag_record *abc = tag("abc", STRUCT_TAG,
                          member("a", int_t(), 0, member("b", int_t(), 2, member("c", int_t(), 4))));
    tag_record *ax = tag("ax", STRUCT_TAG, member("a", int_t(), 0, member("x", int_t(), 2)));
    tag_record *ab_union = tag("u", UNION_TAG, member("a", int_t(), 0, member("b", int_t(), 0)));
    // The comparison ends when ab runs out after b, so the extra c in abc is never held against
    // it.
    EXPECT_TRUE(are_types_compatible(sue(ab), sue(abc), 1));
    EXPECT_TRUE(are_types_compatible(sue(abc), sue(ab), 1));
    EXPECT_FALSE(are_types_compatible(sue(ab), sue(ax), 0));
    // The union differs from ab in its kind and also in the offset of b, 0 against 2.
    EXPECT_FALSE(are_types_compatible(sue(ab), sue(ab_union), 0));

    // Member types are compared strictly.
    tag_record *rom_a = tag("r", STRUCT_TAG, member("a", basic(BT_INT, TM_SIGNED, ROM_LOC, FAR_RANGE), 0));
    EXPECT_FALSE(are_types_compatible(sue(ab), sue(rom_a), 0));

    // An anonymous member matches only another anonymous one.
    tag_record *anon = tag("n", STRUCT_TAG, member(nullptr, int_t(), 0));
    tag_record *empty_name = tag("e", STRUCT_TAG, member("", int_t(), 0));
    // A null name and an empty name both count as anonymous.
    EXPECT_TRUE(are_types_compatible(sue(anon), sue(empty_name), 0));
    EXPECT_FALSE(are_types_compatible(sue(anon), sue(ab), 0));
}

TEST(TypeCompatible, BitfieldsCompareFlagPositionAndWidth) {
    auto bitfield = [](int offset, int width) {
        member_record *m = member("f", basic(BT_CHAR, 0), 0);
        m->is_bitfield = 1;
        m->bit_offset = offset;
        m->bit_width = width;
        return sue(tag("bf", STRUCT_TAG, m));
    };
    EXPECT_TRUE(are_types_compatible(bitfield(0, 3), bitfield(0, 3), 1));
    EXPECT_FALSE(are_types_compatible(bitfield(0, 3), bitfield(0, 4), 0));
    EXPECT_FALSE(are_types_compatible(bitfield(0, 3), bitfield(1, 3), 0));
    // Name, type and offset are the same as in the bit-field struct; the plain member lacks the
    // flag and the width.
    EXPECT_FALSE(are_types_compatible(bitfield(0, 3), sue(tag("p", STRUCT_TAG, member("f", basic(BT_CHAR, 0), 0))), 0));
}

TEST(TypeCompatible, IncompleteTagsMatchOnlyTheSameRecord) {
    tag_record *incomplete = new tag_record{const_cast<char *>("s"), STRUCT_TAG, nullptr};
    tag_record *other = new tag_record{const_cast<char *>("s"), STRUCT_TAG, nullptr};
    tag_record *complete = tag("s", STRUCT_TAG, member("a", int_t(), 0));
    // Each sue() call makes a new node, so the match rests on the shared record. Equal spelling
    // does not help: other is also named "s" and is refused.
    EXPECT_TRUE(are_types_compatible(sue(incomplete), sue(incomplete), 1));
    EXPECT_FALSE(are_types_compatible(sue(incomplete), sue(other), 0));
    EXPECT_FALSE(are_types_compatible(sue(incomplete), sue(complete), 0));
}

TEST(TypeCompatible, EnumsCompareTheirIntegerTypes) {
    auto enum_tag = [](type_node *type) {
        tag_definition *def = new tag_definition{};
        def->type = ENUM_TAG;
        def->data.en.type = type;
        return new tag_record{const_cast<char *>("e"), ENUM_TAG, def};
    };
    // The integer types are compared without their memory attributes.
    EXPECT_TRUE(are_types_compatible(sue(enum_tag(basic(BT_CHAR, 0))),
                                     sue(enum_tag(basic(BT_CHAR, 0, ROM_LOC, NEAR_RANGE))), 0));
    EXPECT_FALSE(are_types_compatible(sue(enum_tag(basic(BT_CHAR, 0))), sue(enum_tag(int_t())), 0));
}

TEST(TypeCompatible, UnknownKindAsserts) {
    // Both nodes have the same kind, so a difference in kind cannot settle the answer before the
    // unknown kind is met.
    type_node *a = derived(7, nullptr);
    type_node *b = derived(7, nullptr);
    EXPECT_DEATH(are_types_compatible(a, b, 0), "Internal compiler error");
}

TEST(TypeMembers, LookupThroughAnonymousMembers) {
    tag_record *inner_union =
        tag("__tag_u", UNION_TAG, member("lo", basic(BT_CHAR, 0), 0, member("word", int_t(), 0)));
    tag_record *outer = tag("s", STRUCT_TAG,
                            member("a", int_t(), 0, member(nullptr, sue(inner_union), 2, member("z", int_t(), 4))));
    // word lies inside the union that the unnamed member at offset 2 holds, so the lookup has to
    // descend into it. Finding z below shows that the outer list is still searched after that
    // descent.
    member_record *word = type_lookup_su_member(outer->type, "word");
    ASSERT_NE(word, nullptr);
    EXPECT_STREQ(word->name, "word");
    EXPECT_EQ(type_lookup_su_member(outer->type, "z")->offset, 4);
    EXPECT_EQ(type_lookup_su_member(outer->type, "missing"), nullptr);

    // A named member of struct type is not searched.
    tag_record *named = tag("t", STRUCT_TAG, member("u", sue(inner_union), 0));
    EXPECT_EQ(type_lookup_su_member(named->type, "word"), nullptr);
    EXPECT_NE(type_lookup_su_member(named->type, "u"), nullptr);

    // The parent of a definition is searched last.
    tag_record *child = tag("c", STRUCT_TAG, member("own", int_t(), 0));
    // parent is a type node that refers to a tag, not a definition, hence sue(outer).
    child->type->data.su.parent = sue(outer);
    EXPECT_NE(type_lookup_su_member(child->type, "a"), nullptr);
}

TEST(TypeNodes, CopyReferenceAndReturnType) {
    type_node *pointee = basic(BT_CHAR, TM_SIGNED, ROM_LOC, NEAR_RANGE);
    type_node *array = derived(ARRAY_TYPE, derived(POINTER_TYPE, pointee));
    array->data.array.count = 3;
    type_node *copy = type_copy(array);
    ASSERT_NE(copy, array);
    ASSERT_NE(copy->next, array->next);
    ASSERT_NE(copy->next->next, pointee);
    EXPECT_EQ(copy->data.array.count, 3);
    EXPECT_EQ(copy->next->next->range, NEAR_RANGE);
    EXPECT_TRUE(are_types_compatible(copy, array, 1));
    EXPECT_EQ(type_copy(nullptr), nullptr);
    // Freeing the copy must leave the original chain alone, as pointee is used again below.
    type_free(copy);

    type_node *ref = type_reference(pointee);
    EXPECT_EQ(ref->type, POINTER_TYPE);
    // The new pointer node refers to its argument itself, unlike type_copy, which duplicates the
    // whole chain.
    EXPECT_EQ(ref->next, pointee);
    EXPECT_EQ(ref->qualifiers, TQ_CONST);
    EXPECT_EQ(ref->location, RAM_LOC);
    EXPECT_EQ(ref->range, FAR_RANGE);

    type_node *f = function(0, {});
    type_node *ret = type_function_return_type(f);
    // The caller gets a node of its own that is equal to the function's return type under the
    // strict comparison.
    EXPECT_NE(ret, f->next);
    EXPECT_TRUE(are_types_compatible(ret, f->next, 1));
    EXPECT_DEATH(type_function_return_type(int_t()), "Internal compiler error");
    type_node *no_return = function(0, {});
    no_return->next = nullptr;
    EXPECT_DEATH(type_function_return_type(no_return), "Internal compiler error");
}

TEST(TypeNodes, Scalars) {
    // void is a basic type too, so the kind of the node alone does not make it a scalar.
    EXPECT_FALSE(is_type_scalar(basic(BT_VOID, 0)));
    EXPECT_TRUE(is_type_scalar(basic(BT_CHAR, 0)));
    EXPECT_TRUE(is_type_scalar(basic(BT_DOUBLE, 0)));
    EXPECT_TRUE(is_type_scalar(derived(POINTER_TYPE, int_t())));
    EXPECT_FALSE(is_type_scalar(derived(ARRAY_TYPE, int_t())));
    EXPECT_FALSE(is_type_scalar(function(0, {})));
}

// A declarator makes chains as long as the input: an array of a million
// dimensions copies and compares in loops, on an ordinary thread's stack, and
// a difference at the bottom or in one level's qualifiers still tells.
TEST(TypeNodes, ChainsOfAMillionLevels) {
    const int levels = 1000000;
    type_node *chain = int_t();
    // Odd steps add a pointer and even ones an array. The last step is 999999, so the top node is
    // a pointer.
    for (int i = 0; i < levels; i++)
        chain = derived(i % 2 ? POINTER_TYPE : ARRAY_TYPE, chain);
    type_node *copy = type_copy(chain);
    int length = 0;
    for (const type_node *t = copy; t; t = t->next, length++)
        ASSERT_NE(t, chain);
    // One more than the levels, for the int at the bottom.
    EXPECT_EQ(length, levels + 1);
    EXPECT_TRUE(are_types_compatible(chain, copy, 1));
    type_node *bottom = copy;
    while (bottom->next)
        bottom = bottom->next;
    bottom->data.basic.base = BT_CHAR;
    EXPECT_FALSE(are_types_compatible(chain, copy, 1));
    // Restored so that the qualifier checks that follow are decided by the qualifiers alone.
    bottom->data.basic.base = BT_INT;
    // The top level's qualifiers count only when strict; a lower level's always.
    copy->qualifiers = TQ_CONST;
    EXPECT_FALSE(are_types_compatible(chain, copy, 1));
    EXPECT_TRUE(are_types_compatible(chain, copy, 0));
    copy->qualifiers = 0;
    // Two levels below the top, where the loose comparison no longer overlooks qualifiers.
    copy->next->next->qualifiers = TQ_CONST;
    EXPECT_FALSE(are_types_compatible(chain, copy, 0));
    type_free(copy);
    type_free(chain);
}

}  // namespace
