// Which bytes lie in volatile objects, for types as deep as a declaration
// makes them: arrays of very many dimensions and unions nested in one
// another many levels deep are looked at without the program's stack.
#include <gtest/gtest.h>

#include <deque>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "optimise/opt18-volatile.h"

namespace {

// Records that live as long as the test.
struct Types {
    std::deque<type_node> nodes;
    std::deque<tag_definition> definitions;
    std::deque<tag_record> tags;
    std::deque<member_record> members;

    type_node *Char(bool is_volatile) {
        type_node &t = nodes.emplace_back();
        t.type = BASIC_TYPE;
        t.data.basic.base = BT_CHAR;
        t.qualifiers = is_volatile ? TQ_VOLATILE : 0;
        return &t;
    }
    type_node *Array(int32_t count, type_node *element) {
        type_node &t = nodes.emplace_back();
        t.type = ARRAY_TYPE;
        t.data.array.count = count;
        t.next = element;
        return &t;
    }
    // A union of a plain char and `other` of `size` bytes, both at byte 0.
    type_node *Union(type_node *other, int32_t size) {
        member_record &second = members.emplace_back();
        second.type = other;
        member_record &first = members.emplace_back();
        first.type = Char(false);
        first.next = &second;
        tag_definition &d = definitions.emplace_back();
        d.type = UNION_TAG;
        d.size = size;
        d.data.su.members = &first;
        tag_record &tag = tags.emplace_back();
        tag.kind = UNION_TAG;
        tag.type = &d;
        type_node &t = nodes.emplace_back();
        t.type = SUE_TYPE;
        t.data.sue.tag = &tag;
        return &t;
    }
};

symbol Variable(type_node *type) {
    symbol sym{};
    sym.type = VARIABLE;
    sym.data.var.type = type;
    return sym;
}

}  // namespace

TEST(VolatileBytes, ArrayOfAMillionDimensions) {
    Types types;
    // char v[1][1]...[1][2] with the last element volatile only through its
    // element type: byte 1 is volatile, and so is byte 0.
    type_node *type = types.Array(2, types.Char(true));
    for (int k = 0; k < 1000000; ++k) type = types.Array(1, type);
    symbol v = Variable(type);
    EXPECT_TRUE(opt_is_volatile_byte(&v, 0));
    EXPECT_TRUE(opt_is_volatile_byte(&v, 1));
    type_node *plain = types.Array(2, types.Char(false));
    for (int k = 0; k < 1000000; ++k) plain = types.Array(1, plain);
    symbol p = Variable(plain);
    EXPECT_FALSE(opt_is_volatile_byte(&p, 1));
}

TEST(VolatileBytes, UnionsNestedAMillionLevels) {
    Types types;
    // union { char c; union { char c; ... union { char c; volatile char v; } ... } }:
    // byte 0 is volatile through the innermost member, seen past every plain
    // first member.
    type_node *type = types.Char(true);
    for (int k = 0; k < 1000000; ++k) type = types.Union(type, 1);
    symbol u = Variable(type);
    EXPECT_TRUE(opt_is_volatile_byte(&u, 0));
    EXPECT_FALSE(opt_is_volatile_byte(&u, 1));
    type_node *plain = types.Char(false);
    for (int k = 0; k < 1000; ++k) plain = types.Union(plain, 1);
    symbol q = Variable(plain);
    EXPECT_FALSE(opt_is_volatile_byte(&q, 0));
}
