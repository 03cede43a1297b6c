/*
 * Tests the high-level tree nodes and the doubly linked lists of type words: how they are built,
 * joined, copied, printed and freed. Type word tests build loose chains, hand them to append or
 * insert, and then read the list in both directions to prove both sets of links. Tree tests
 * compare printed output or follow the left and right links. Printing goes to stdout, so it is
 * captured around the call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/interhl.h"
#include "frontend/pcodehl.h"

namespace {

std::vector<int> kinds(const typehl *list) {
    std::vector<int> out;
    for (const typenodehl *w = list->head; w; w = w->next)
        out.push_back(w->code);
    return out;
}

// The words of a list walked backwards from the tail, for the back links.
std::vector<int> kinds_backwards(const typehl *list) {
    std::vector<int> out;
    for (const typenodehl *w = list->tail; w; w = w->prev)
        out.insert(out.begin(), w->code);
    return out;
}

// Builds a chain that belongs to no list yet, with both links set; no codes give null. The tail
// variable points at the link to fill next, so the first node needs no special case.
typenodehl *chain(std::initializer_list<int> codes) {
    typenodehl *head = nullptr, **tail = &head, *prev = nullptr;
    for (int code : codes) {
        typenodehl *w = new_typenodehl(code);
        w->prev = prev;
        *tail = w;
        tail = &w->next;
        prev = w;
    }
    return head;
}

TEST(HighLevelOperators, CodesAndNames) {
    EXPECT_EQ(H_NOP, 1000);
    EXPECT_EQ(H_ADD, 1001);
    EXPECT_EQ(H_IF, 1030);
    EXPECT_EQ(H_ASSIGN, 1046);
    EXPECT_EQ(H_IDENT, 1061);
    EXPECT_EQ(H_DECL, 1071);
    EXPECT_EQ(H_FUNCT, 1073);
    EXPECT_EQ(H_ARG, 1076);
    EXPECT_EQ(H_PRAGMA, 1078);
    EXPECT_STREQ(hl_opcode_name(H_NOP), "H_NOP");
    EXPECT_STREQ(hl_opcode_name(H_CONDSEP), "H_CONDSEP");
    EXPECT_STREQ(hl_opcode_name(H_PRAGMA), "H_PRAGMA");
    // Scans well past both ends of the range to catch a name given to a code outside it. Codes
    // 1000 to 1078 make 79.
    int named = 0;
    for (int code = 900; code < 1200; code++)
        named += hl_opcode_name(code) != nullptr;
    EXPECT_EQ(named, 79);
    EXPECT_EQ(hl_opcode_name(1079), nullptr);
    EXPECT_EQ(hl_opcode_name(0), nullptr);
}

TEST(HighLevelNodes, ConstructorCopiesTheFileName) {
    char file[] = "a.c";
    pcodehl *left = new_pcodehl(H_NOP, nullptr, nullptr, 1, file);
    pcodehl *node = new_pcodehl(H_ADD, left, nullptr, 7, file);
    // Changing the caller's buffer after construction shows whether the node kept a copy or just
    // the pointer.
    file[0] = 'b';
    EXPECT_STREQ(node->file, "a.c");
    EXPECT_EQ(node->opcode, H_ADD);
    EXPECT_EQ(node->left, left);
    EXPECT_EQ(node->right, nullptr);
    EXPECT_EQ(node->line, 7);
    for (intptr_t word : node->value)
        EXPECT_EQ(word, 0);
    static_assert(sizeof(node->value[0]) == sizeof(void *), "value words hold pointers");
}

// With a null list the call returns the new node as the list; after that it adds at the far end of
// the right links and returns the same head.
TEST(HighLevelNodes, TailListLinksThroughRight) {
    pcodehl *list = pcodehl_tail_list(H_STMTLST, nullptr, nullptr, 1, "x.c");
    EXPECT_EQ(list->right, nullptr);
    pcodehl *same = pcodehl_tail_list(H_STMTLST, list, nullptr, 2, "x.c");
    pcodehl_tail_list(H_STMTLST, list, nullptr, 3, "x.c");
    EXPECT_EQ(same, list);
    ASSERT_NE(list->right, nullptr);
    ASSERT_NE(list->right->right, nullptr);
    EXPECT_EQ(list->right->line, 2);
    EXPECT_EQ(list->right->right->line, 3);
}

TEST(TypeWords, AppendChainOntoList) {
    typehl *list = new_typehl();
    typehl_append(list, chain({D_CONST, D_POINTER}));
    typenodehl *three = chain({D_UNSIGNED, D_INT, D_LONG});
    // Remembered before the append to check that the list's tail moves to the end of the chain,
    // not just to its first node.
    typenodehl *last = three->next->next;
    EXPECT_EQ(typehl_append(list, three), list);
    EXPECT_EQ(kinds(list), (std::vector<int>{D_CONST, D_POINTER, D_UNSIGNED, D_INT, D_LONG}));
    EXPECT_EQ(kinds_backwards(list), kinds(list));
    EXPECT_EQ(list->tail, last);
    // Appending null returns null, not the list, and leaves the list as it was, so a caller can't
    // blindly assign the result back.
    EXPECT_EQ(typehl_append(list, nullptr), nullptr);
    EXPECT_EQ(list->tail, last);
    typehl_free(list);
}

// A chain goes in front as a whole and keeps its own order. Inserting into an empty list must set
// the tail too, otherwise head and tail would differ for a single word.
TEST(TypeWords, InsertBeforeTheHead) {
    typehl *list = new_typehl();
    typehl_insert(list, chain({D_INT}));
    EXPECT_EQ(list->head, list->tail);
    typehl_insert(list, chain({D_ARRAY, D_POINTER}));
    EXPECT_EQ(kinds(list), (std::vector<int>{D_ARRAY, D_POINTER, D_INT}));
    EXPECT_EQ(kinds_backwards(list), kinds(list));
    typehl_free(list);
}

// The copy gets its own nodes, but the pointers inside them are shared. Freeing both lists
// therefore relies on typehl_free leaving those pointers alone: the name is a string literal, and
// members points back at the list itself.
TEST(TypeWords, CopySharesTheValueWords) {
    typehl *list = new_typehl();
    typenodehl *s = new_typenodehl(D_STRUCT);
    s->data.su.name = const_cast<char *>("tag");
    s->data.su.members = list;  // any pointer will do
    typehl_append(list, s);
    typehl_append(list, new_typenodehl(D_CONST));
    typehl *copy = typehl_copy(list);
    EXPECT_EQ(kinds(copy), kinds(list));
    EXPECT_EQ(kinds_backwards(copy), kinds(list));
    EXPECT_NE(copy->head, list->head);
    EXPECT_EQ(copy->head->data.su.name, s->data.su.name);
    EXPECT_EQ(copy->head->data.su.members, list);
    EXPECT_EQ(typehl_copy(nullptr), nullptr);
    typehl_free(copy);
    typehl_free(list);
}

std::string print_type(const typehl *list) {
    testing::internal::CaptureStdout();
    hl_print_type(list);
    return testing::internal::GetCapturedStdout();
}

TEST(TypeWords, PrintedOneWordEachWithABlank) {
    typehl *empty = new_typehl();
    EXPECT_EQ(print_type(empty), "\n");

    typehl *all = new_typehl();
    for (int kind = 0; kind <= 28; kind++)
        typehl_append(all, new_typenodehl(kind));
    EXPECT_EQ(print_type(all),
              "char int float double void unsigned signed short long const volatile rom ram "
              "near far extern static register typedef auto overlay * [] () ??? ??? ??? ??? ??? \n");
}

std::string print_ast(const pcodehl *node) {
    testing::internal::CaptureStdout();
    hl_print_ast(node);
    return testing::internal::GetCapturedStdout();
}

// A node is printed before its left and then its right subtree, with four more blanks per level.
// The file is padded on the left to 10 columns and the line number to 4; longer ones, such as
// 12345, are printed in full and not cut. An unknown operator still gets its own line.
TEST(HighLevelNodes, PrintedInPrefixOrderWithDepth) {
    // x = 1 + y; then an unnamed operator as the next statement
    pcodehl *sum = new_pcodehl(H_ADD, new_pcodehl(H_CNST, nullptr, nullptr, 12, "t.c"),
                               new_pcodehl(H_IDENT, nullptr, nullptr, 12, "t.c"), 12, "t.c");
    pcodehl *assign = new_pcodehl(H_ASSIGN, new_pcodehl(H_IDENT, nullptr, nullptr, 12, "t.c"), sum, 12,
                                  "t.c");
    pcodehl *bad = new_pcodehl(1234, nullptr, nullptr, 13, "dir/long-name.c");
    pcodehl *list = new_pcodehl(H_STMTLST, assign, bad, 12345, "t.c");
    EXPECT_EQ(print_ast(list),
              "       t.c:12345: H_STMTLST\n"
              "       t.c:  12:     H_ASSIGN\n"
              "       t.c:  12:         H_IDENT\n"
              "       t.c:  12:         H_ADD\n"
              "       t.c:  12:             H_CNST\n"
              "       t.c:  12:             H_IDENT\n"
              "dir/long-name.c:  13:     --ERRROR--\n");
    EXPECT_EQ(print_ast(nullptr), "");
}

// A call's arguments join their list one by one in source order, ending in
// H_NOP; a million of them, and a block of a million statements (a list that
// nests on the left), are freed without a recursion as deep as the list.
TEST(HighLevelNodes, MillionLongListsBuildAndFree) {
    const int count = 1000000;
    // The last pointer is kept between calls and ends up at the final H_ARG node, the one whose
    // right link holds the closing H_NOP.
    pcodehl *args = nullptr, *last = nullptr;
    for (int i = 0; i < count; i++) {
        pcodehl *value = new_pcodehl(H_CNST, nullptr, nullptr, 1, "t.c");
        value->value[1] = i;
        args = argument_expression(args, &last, value, 1, "t.c");
    }
    int seen = 0;
    const pcodehl *arg = args;
    // Numbering the values from 0 lets this walk prove both the order and that no argument was
    // lost.
    for (; arg->opcode == H_ARG; arg = arg->right, seen++)
        ASSERT_EQ(arg->left->value[1], seen);
    EXPECT_EQ(seen, count);
    EXPECT_EQ(arg->opcode, H_NOP);
    EXPECT_EQ(last->right, arg);
    hl_free_ast(args);

    pcodehl *block = nullptr;
    for (int i = 0; i < count; i++) {
        pcodehl *name = new_pcodehl(H_IDENT, nullptr, nullptr, 1, "t.c");
        name->value[0] = reinterpret_cast<intptr_t>(strdup("x"));
        pcodehl *statement = new_pcodehl(H_ASSIGN, name, new_pcodehl(H_CNST, nullptr, nullptr, 1, "t.c"), 1, "t.c");
        // The first statement stands alone, without a list node; from the second on, the whole
        // block so far becomes a child of a new H_STMTLST, which makes the tree as deep as the
        // block is long.
        block = block ? pcodehl_head_list(H_STMTLST, statement, block, 1, "t.c") : statement;
    }
    hl_free_ast(block);
}

}  // namespace
