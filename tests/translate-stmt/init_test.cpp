// Initial data of static objects and the initializing statements of auto
// objects.
#include <vector>

#include "stmtfixture.h"
#include "translate/trn18.h"
#include "translate/trninit.h"
#include "translate/trnlayer.h"
#include "translate/trnunit.h"

namespace {

// Builds initializer items by hand and runs them through trnProcessInitializers. Message numbers
// pile up in the inherited vector during a test, so a later expectation repeats the earlier
// numbers unless the vector is cleared.
class InitTest : public StmtTest {
protected:
    static initializer_item *value(pcodell_t *e) { return trnInitializerValue(e); }
    static initializer_item *num(int32_t v) { return value(k(CONST_INT, v)); }
    // The items of a list written in braces (or elided ones), in source
    // order, built the way the tree grammar joins the parser's chain.
    static initializer_item *list(std::vector<initializer_item *> items, bool braced = true) {
        // Each step joins one item to the list so far. The braced flag goes with the last item
        // alone, so {1, 2} is two calls, the second of which closes the braces.
        initializer_item *acc = nullptr;
        for (size_t i = 0; i < items.size(); i++)
            acc = trnInitializerList(items[i], acc, braced && i + 1 == items.size());
        // With no items the loop makes no call, so a single call with two null arguments stands
        // for the empty list.
        return items.empty() ? trnInitializerList(nullptr, nullptr, braced) : acc;
    }
    static initializer_item *string(const char *text) {
        // The length leaves out the terminating zero; the tests on char arrays show when that byte
        // is added.
        return value(trnStringLiteral(text, static_cast<int>(strlen(text)), 1, "t.c"));
    }

    // Initializes a new file-scope object; returns its initial data.
    std::string init(const char *name, type_node *type, initializer_item *items) {
        // The member is replaced on each call, so checks on sym after several calls see the newest
        // object. Each call needs a fresh name, since a second initialization of one object is an
        // error.
        sym = object(name, type);
        run([&] { trnProcessInitializers(sym, items); });
        return bytes(sym->data.var.init);
    }
    symbol *sym = nullptr;
};

TEST_F(InitTest, IntegerBytesLeastSignificantFirst) {
    EXPECT_EQ(init("i1", sint(), num(0x1234)), "34 12");
    // The long value -2 is 0xFFFFFFFE, so FE comes first.
    EXPECT_EQ(init("l1", basic(BT_INT, TM_LONG), num(-2)), "FE FF FF FF");
    // 0x1FF is cut to its low byte, without a message.
    EXPECT_EQ(init("c1", uchar(), num(0x1FF)), "FF");
    EXPECT_TRUE(numbers.empty());
}

TEST_F(InitTest, FloatFromIntegerIsItsSinglePrecisionPattern) {
    // The integer 1 is converted to 1.0, whose pattern is 0x3F800000, stored low byte first.
    EXPECT_EQ(init("f1", flt(), num(1)), "00 00 80 3F");
}

TEST_F(InitTest, ScalarInBraces) {
    EXPECT_EQ(init("i2", sint(), list({num(5)})), "05 00");
    // The surplus value is reported and dropped; the first one is still stored.
    EXPECT_EQ(init("i3", sint(), list({num(5), num(6)})), "05 00");
    EXPECT_EQ(numbers, std::vector<int>{1218});
}

// &c + 3 as the tree grammar leaves it: an addition of the object's address
// and a constant.
static pcodell_t *address_plus(symbol *c, int32_t offset) {
    pcodell_t *id = ll_ident(c, 1, "t.c");
    // The nodes are assembled by hand, so the identifier and the sum must both be given their
    // pointer types here.
    id->type = StmtTest::pointer_to(c->data.var.type);
    pcodell_t *sum = pcodell_create(I_cop16, id, StmtTest::k(CONST_INT, offset), 1, "t.c");
    sum->data.expr.cop = B_ADD;
    sum->type = StmtTest::pointer_to(c->data.var.type);
    return sum;
}

TEST_F(InitTest, AddressBytesOfObjectPlusOffset) {
    symbol *c = object("ac", uchar());
    // The address is not a known number at this stage, so each byte is an entry of its own that
    // names the symbol, the offset and which byte of the sum it is.
    EXPECT_EQ(init("ap", pointer_to(uchar()), value(address_plus(c, 3))), "&ac+3#0 &ac+3#1");
    // A two-byte address in a three-byte object: a zero upper byte.
    EXPECT_EQ(init("ap3", basic(BT_INT, TM_SHORT | TM_LONG), value(address_plus(c, 3))),
              "&ac+3#0 &ac+3#1 00");
    EXPECT_TRUE(numbers.empty());
}

TEST_F(InitTest, NonConstantStaticValueIsRejected) {
    symbol *v = object("nv", sint());
    // Reading a variable gives no constant. The object gets no data at all, hence the empty text.
    pcodell_t *read = ll_indir(ll_ident(v, 1, "t.c"), 2, RAM_LOC, FAR_RANGE);
    read->type = sint();
    EXPECT_EQ(init("nc", sint(), value(read)), "");
    EXPECT_EQ(numbers, std::vector<int>{1214});
}

TEST_F(InitTest, StringIntoCharArrays) {
    EXPECT_EQ(init("s1", array_of(schar(), 0), string("abc")), "61 62 63 00");
    // A count of 0 means an unknown size. The literal sets it to three characters plus the
    // terminator.
    EXPECT_EQ(sym->data.var.type->data.array.count, 4);
    EXPECT_EQ(init("s2", array_of(schar(), 6), string("abc")), "61 62 63 00 00 00");
    EXPECT_TRUE(numbers.empty());
    // No room for the terminator: the first three bytes and a warning.
    EXPECT_EQ(init("s3", array_of(schar(), 3), string("abc")), "61 62 63");
    EXPECT_EQ(numbers, std::vector<int>{2073});
    // {"ab"} is the literal alone.
    EXPECT_EQ(init("s4", array_of(schar(), 0), list({string("ab")})), "61 62 00");
}

TEST_F(InitTest, StringThatOnlyInitializesIsNoLongerReferenced) {
    initializer_item *s = string("only-here");
    // The symbol is fetched before the item is handed over, so that its count can be read again
    // afterwards.
    symbol *literal = s->expression->data.expr.var.sym;
    EXPECT_EQ(literal->ref_count, 1);
    init("s5", array_of(schar(), 0), s);
    // The characters were copied into the array's own data, so the reference made by the literal
    // is given back.
    EXPECT_EQ(literal->ref_count, 0);
}

TEST_F(InitTest, StringForIntArray) {
    // A string cannot fill two-byte elements: message 1216 and no data.
    EXPECT_EQ(init("s6", array_of(sint(), 0), string("abc")), "");
    EXPECT_EQ(numbers, std::vector<int>{1216});
}

TEST_F(InitTest, ArrayCountsAndExtraValues) {
    EXPECT_EQ(init("a1", array_of(uchar(), 0), list({num(1), num(2), num(3), num(4), num(5)})),
              "01 02 03 04 05");
    // The number of values becomes the array's count, while a2 below keeps its count of 4 and is
    // filled with zeros.
    EXPECT_EQ(sym->data.var.type->data.array.count, 5);
    EXPECT_EQ(init("a2", array_of(uchar(), 4), list({num(1)})), "01 00 00 00");
    EXPECT_TRUE(numbers.empty());
    init("a3", array_of(sint(), 2), list({num(1), num(2), num(3)}));
    EXPECT_EQ(numbers, std::vector<int>{1218});
}

TEST_F(InitTest, AggregateWithoutBraces) {
    type_node *s = aggregate(STRUCT_TAG, {{"a", uchar()}, {"b", uchar()}});
    init("nb", s, num(1));
    EXPECT_EQ(numbers, std::vector<int>{1213});
    EXPECT_EQ(init("nb2", array_of(uchar(), 2), num(1)), "");
    // The first 1213 comes from the structure, the second from the array.
    EXPECT_EQ(numbers, (std::vector<int>{1213, 1213}));
}

TEST_F(InitTest, StructShorterInitializerIsZeroFilled) {
    type_node *s = aggregate(STRUCT_TAG, {{"a", uchar()}, {"b", sint()}, {"c", uchar()}});
    // The members lie at offsets 0, 1 and 3 without padding, 4 bytes in total. One value leaves b
    // and c to three zero bytes.
    EXPECT_EQ(init("st1", s, list({num(1)})), "01 00 00 00");
    EXPECT_TRUE(numbers.empty());
}

TEST_F(InitTest, NestedBracesAreOptional) {
    type_node *pair = aggregate(STRUCT_TAG, {{"x", uchar()}, {"y", uchar()}});
    // Without inner braces the values run on from one pair to the next; 1 and 2 fill the first, 3
    // and 4 the second.
    EXPECT_EQ(init("n1", array_of(pair, 2), list({num(1), num(2), num(3), num(4)})),
              "01 02 03 04");
    // The inner braces end the first pair after one value, so its y becomes zero and 3 starts the
    // second pair.
    EXPECT_EQ(init("n2", array_of(pair, 2), list({list({num(1)}), list({num(3), num(4)})})),
              "01 00 03 04");
    // Both forms mix: after the braced row the bare 3 opens a second row, which is zero-filled.
    // The outer count comes out as 2, giving 4 bytes.
    EXPECT_EQ(init("n3", array_of(array_of(uchar(), 2), 0),
                   list({list({num(1), num(2)}), num(3)})),
              "01 02 03 00");
    EXPECT_TRUE(numbers.empty());
}

// An element whose type is an array of unknown size holds one element of its
// own: it takes one element's values, braced or not, and its type keeps its
// unknown size.
TEST_F(InitTest, ElementsOfUnknownSizeHoldOneElement) {
    type_node *two = array_of(array_of(uchar(), 0), 2);
    EXPECT_EQ(init("e1", two, list({num(1), num(2)})), "01 02");
    // The element's type node must not be given a count by its values.
    EXPECT_EQ(two->next->data.array.count, 0);
    EXPECT_EQ(init("e2", array_of(array_of(uchar(), 0), 2), list({list({num(1)}), list({num(2)})})),
              "01 02");
    // Three rows of one two-byte int make 6 bytes, and the single value fills the first row.
    EXPECT_EQ(init("e3", array_of(array_of(sint(), 0), 3), list({num(1)})), "01 00 00 00 00 00");
    type_node *unsized = array_of(array_of(uchar(), 0), 0);
    EXPECT_EQ(init("e4", unsized, list({num(1), num(2), num(3)})), "01 02 03");
    // Only the outer count is settled by the values, one row for each.
    EXPECT_EQ(unsized->data.array.count, 3);
    type_node *pair = aggregate(STRUCT_TAG, {{"x", uchar()}, {"y", uchar()}});
    // Each row holds one pair, so two rows take 4 bytes and the third value leaves the last y at
    // zero.
    EXPECT_EQ(init("e5", array_of(array_of(pair, 0), 2), list({num(1), num(2), num(3)})),
              "01 02 03 00");
    type_node *table = aggregate(UNION_TAG, {{"m", array_of(array_of(uchar(), 0), 4)}, {"i", sint()}});
    EXPECT_EQ(init("e6", table, list({num(1), num(2), num(3), num(4)})), "01 02 03 04");
    EXPECT_TRUE(numbers.empty());
    // A row has room for one value, so the second value inside its braces is surplus.
    init("e7", array_of(array_of(uchar(), 0), 2), list({list({num(1), num(2)})}));
    EXPECT_EQ(numbers, std::vector<int>{1218});
}

TEST_F(InitTest, BitFieldsShareTheirByte) {
    type_node *s = aggregate(STRUCT_TAG, {{"a", uchar(), 3, 0}, {"b", uchar(), 5, 3}});
    // Member a keeps the low 3 bits of 9, which is 1. Member b puts 3 at bit 3, which is 0x18.
    // Together they make 0x19.
    EXPECT_EQ(init("bf", s, list({num(9), num(3)})), "19");
}

TEST_F(InitTest, UnionInitializesItsFirstMember) {
    type_node *u = aggregate(UNION_TAG, {{"c", uchar()}, {"i", sint()}});
    // The value goes to the one-byte member, and the rest of the union's 2 bytes is zero.
    EXPECT_EQ(init("u1", u, list({num(5)})), "05 00");
    // A union accepts a bare number, where a structure reports 1213.
    EXPECT_EQ(init("u2", aggregate(UNION_TAG, {{"c", uchar()}, {"i", sint()}}), num(7)), "07 00");
    EXPECT_TRUE(numbers.empty());
}

TEST_F(InitTest, DefinitionFlagsAndSections) {
    symbol *t = object("tent", sint());
    run([&] { trnProcessInitializers(t, nullptr); });
    // Without an initializer the definition is tentative, but the object already has a section,
    // which must differ from that of initialized data.
    EXPECT_TRUE(t->flags & SYM_TENTATIVE);
    EXPECT_TRUE(t->varlocate_flags & VARLOCATE_SECTION);
    std::string udata = t->varlocate_section;
    init("def", sint(), num(1));
    EXPECT_TRUE(sym->flags & SYM_INITIALIZED);
    EXPECT_NE(std::string(sym->varlocate_section), udata);
    // The object already has its data, so a second initializer is reported as a redefinition.
    run([&] { trnProcessInitializers(sym, num(2)); });
    EXPECT_EQ(numbers, std::vector<int>{1504});
}

TEST_F(InitTest, OverlayOutsideAFunction) {
    symbol *o = object("ov", sint(), SC_OVERLAY);
    run([&] { trnProcessInitializers(o, nullptr); });
    EXPECT_EQ(numbers, std::vector<int>{1304});
    // After the message the storage class is reset, so the object goes on as an ordinary one.
    EXPECT_EQ(o->data.var.sclass, SC_NONE);
}

TEST_F(InitTest, AutoStructIsOneAssignmentAndABlockOfZeros) {
    type_node *s = aggregate(STRUCT_TAG, {{"a", uchar()}, {"b", sint()}, {"c", uchar()}});
    symbol *a = object("as", s, AUTO);
    // The trailing underscore keeps the helper list() visible, which the lambda calls.
    stmt *list_ = nullptr;
    run([&] { list_ = trnProcessInitializers(a, list({num(1)})); });
    EXPECT_TRUE(numbers.empty());
    ASSERT_NE(list_, nullptr);
    EXPECT_EQ(list_->tree->opcode, I_NOP);
    ASSERT_NE(list_->next, nullptr);
    // The given value needs one byte move; the 3 remaining bytes of the 4-byte structure follow as
    // a single block.
    EXPECT_EQ(list_->next->tree->opcode, I_MOV8);
    ASSERT_NE(list_->next->next, nullptr);
    const pcodell_t *initx = list_->next->next->tree;
    EXPECT_EQ(initx->opcode, I_INITX);
    EXPECT_EQ(bytes(initx->data.init), "00 00 00");  // b and c, from b's address
    EXPECT_EQ(list_->next->next->next, nullptr);
}

// One value of the structure's type: an automatic object is assigned it in
// one statement of the structure's size; a static one needs a list, as a
// static union does for a whole value.
TEST_F(InitTest, StructFromAValueOfItsType) {
    type_node *s = aggregate(STRUCT_TAG, {{"a", uchar()}, {"b", sint()}, {"c", sint()}});
    symbol *source = object("vsrc", s);
    auto read = [&](symbol *v) {
        // Size 5 is 1 + 2 + 2 for the structure, and it also fits the union below, whose largest
        // member is that structure.
        pcodell_t *r = ll_indir(ll_ident(v, 1, "t.c"), 5, RAM_LOC, FAR_RANGE);
        r->type = v->data.var.type;
        return value(r);
    };
    symbol *a = object("vas", s, AUTO);
    stmt *list_ = nullptr;
    run([&] { list_ = trnProcessInitializers(a, read(source)); });
    EXPECT_TRUE(numbers.empty());
    ASSERT_NE(list_, nullptr);
    EXPECT_EQ(list_->tree->opcode, I_NOP);
    ASSERT_NE(list_->next, nullptr);
    const pcodell_t *copy = list_->next->tree;
    EXPECT_EQ(copy->opcode, I_MOVX);
    EXPECT_EQ(copy->data.size, 5);
    // The right side of the move is the indirection, and its left child names the source object.
    EXPECT_EQ(copy->right->left->data.expr.var.sym, source);
    EXPECT_EQ(list_->next->next, nullptr);

    init("vst", s, read(source));
    EXPECT_EQ(numbers, std::vector<int>{1213});
    type_node *u = aggregate(UNION_TAG, {{"s", s}, {"i", sint()}});
    symbol *union_source = object("vusrc", u);
    EXPECT_EQ(init("vu", u, read(union_source)), "");
    EXPECT_EQ(numbers, (std::vector<int>{1213, 1213}));
}

TEST_F(InitTest, AutoStringIsOneBlockInitialization) {
    symbol *a = object("astr", array_of(schar(), 5), AUTO);
    stmt *list_ = nullptr;
    run([&] { list_ = trnProcessInitializers(a, string("hi")); });
    ASSERT_NE(list_->next, nullptr);
    EXPECT_EQ(list_->next->tree->opcode, I_INITX);
    // The array's 5 bytes are written as one block: two characters, the terminator and two zeros
    // of filling.
    EXPECT_EQ(bytes(list_->next->tree->data.init), "68 69 00 00 00");
}

}  // namespace
