/*
 * Drives a linked list of caller-sized payloads and compares its contents and bookkeeping with
 * what each sequence of calls must leave. The add helper performs one insertion and stores a
 * value, contents reads the payloads back through the list's own iteration, and expect_consistent
 * walks the raw nodes to check head, tail and count. The callback test records payloads in the
 * shared g_freed, which has to be cleared before each call under observation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/list.h"

namespace {

std::vector<int> contents(list *l) {
    std::vector<int> out;
    for (void *p = list_first(l); p; p = list_next(p))
        out.push_back(*static_cast<int *>(p));
    return out;
}

// Checks the invariants that every operation must keep.
void expect_consistent(list *l) {
    EXPECT_EQ(l->head == nullptr, l->tail == nullptr);
    unsigned n = 0;
    list_node *last = nullptr;
    // Leaves last at the final node reachable through next, so a stale tail or a wrong count shows
    // up below.
    for (list_node *node = l->head; node; node = node->next, n++)
        last = node;
    EXPECT_EQ(n, l->count);
    EXPECT_EQ(last, l->tail);
}

// Takes the operations that need only the list, so list_inject is called directly instead. The new
// payload must read as zero before value is stored, and the list must have been created for
// payloads of at least one int.
int *add(list *l, void *(*op)(list *), int value) {
    int *p = static_cast<int *>(op(l));
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(*p, 0);
    *p = value;
    return p;
}

TEST(List, AppendInsertAndInjectKeepTheirOrder) {
    list *l = list_create(sizeof(int));
    ASSERT_NE(l, nullptr);
    expect_consistent(l);
    EXPECT_EQ(list_first(l), nullptr);
    EXPECT_EQ(list_last(l), nullptr);
    add(l, list_insert, 2);  // insert into an empty list sets the tail too
    expect_consistent(l);
    int *three = add(l, list_append, 3);
    add(l, list_insert, 1);
    int *mid = static_cast<int *>(list_inject(l, three));  // after the tail
    *mid = 4;
    EXPECT_EQ(list_last(l), mid);
    int *front = static_cast<int *>(list_inject(l, nullptr));  // null: at the head
    *front = 0;
    // The list now reads 0, 1, 2, 3, 4; injecting after the front payload puts 9 second, which
    // gives 0, 9, 1, 2, 3, 4.
    int *between = static_cast<int *>(list_inject(l, front));
    *between = 9;
    EXPECT_EQ(contents(l), (std::vector<int>{0, 9, 1, 2, 3, 4}));
    expect_consistent(l);
    list_free(l, nullptr);
}

TEST(List, InjectAfterForeignPayloadChangesNothing) {
    list *l = list_create(sizeof(int));
    list *other = list_create(sizeof(int));
    add(l, list_append, 1);
    int *foreign = add(other, list_append, 7);
    EXPECT_EQ(list_inject(l, foreign), nullptr);
    EXPECT_EQ(contents(l), std::vector<int>{1});
    expect_consistent(l);
    list_free(l, nullptr);
    list_free(other, nullptr);
}

TEST(List, PopEmptiesAndAppendStartsAfresh) {
    list *l = list_create(sizeof(int));
    list_pop(l);  // nothing to pop
    expect_consistent(l);
    add(l, list_append, 1);
    list_pop(l);
    EXPECT_EQ(l->head, nullptr);
    EXPECT_EQ(l->tail, nullptr);
    EXPECT_EQ(l->count, 0u);
    add(l, list_append, 5);
    add(l, list_append, 6);
    EXPECT_EQ(contents(l), (std::vector<int>{5, 6}));
    // Pop takes from the head: of 5 and 6 only 6 remains.
    list_pop(l);
    EXPECT_EQ(contents(l), std::vector<int>{6});
    expect_consistent(l);
    list_free(l, nullptr);
}

TEST(List, DeleteHeadMiddleTailAndAbsent) {
    struct scenario {
        int victim;  // index, or -1 for a payload not in the list
        std::vector<int> remaining;
    };
    const scenario cases[] = {
        {0, {2, 3}}, {1, {1, 3}}, {2, {1, 2}}, {-1, {1, 2, 3}},
    };
    for (const scenario &c : cases) {
        list *l = list_create(sizeof(int));
        int *p[3];
        for (int i = 0; i < 3; i++)
            p[i] = add(l, list_append, i + 1);
        int outsider = 0;
        list_delete(l, c.victim < 0 ? &outsider : p[c.victim]);
        EXPECT_EQ(contents(l), c.remaining) << "victim " << c.victim;
        expect_consistent(l);
        add(l, list_append, 9);  // the tail is still right
        EXPECT_EQ(*static_cast<int *>(list_last(l)), 9);
        expect_consistent(l);
        list_free(l, nullptr);
    }
    list *l = list_create(sizeof(int));
    int *only = add(l, list_append, 1);
    list_delete(l, only);
    expect_consistent(l);
    EXPECT_EQ(l->count, 0u);
    list_free(l, nullptr);
}

// The payload comes first and the key second; a difference of zero is a match.
int by_value(const void *payload, const void *key) {
    return *static_cast<const int *>(payload) - *static_cast<const int *>(key);
}

TEST(List, FindReturnsFirstMatchFromTheHead) {
    list *l = list_create(sizeof(int) * 2);
    for (int i = 0; i < 4; i++) {
        int *p = static_cast<int *>(list_append(l));
        // The first int is the search key, running 0, 1, 0, 1, and the second is the position. Key
        // 1 matches positions 1 and 3, so reading back position 1 shows that the search stops at
        // the first match from the head.
        p[0] = i % 2;
        p[1] = i;
    }
    int key = 1;
    int *found = static_cast<int *>(list_find(l, &key, by_value));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found[1], 1);
    key = 5;
    EXPECT_EQ(list_find(l, &key, by_value), nullptr);
    list_free(l, nullptr);
}

std::vector<int> g_freed;
void note(void *payload) { g_freed.push_back(*static_cast<int *>(payload)); }

TEST(List, ClearCallsBackHeadToTailAndLeavesEmptyList) {
    list *l = list_create(sizeof(int));
    for (int i = 1; i <= 3; i++)
        add(l, list_append, i);
    g_freed.clear();
    list_clear(l, note);
    EXPECT_EQ(g_freed, (std::vector<int>{1, 2, 3}));
    expect_consistent(l);
    add(l, list_append, 4);
    // Cleared again so that list_free must report 4 alone; 1, 2 and 3 were already handed to the
    // callback by list_clear.
    g_freed.clear();
    list_free(l, note);
    EXPECT_EQ(g_freed, std::vector<int>{4});
}

}  // namespace
