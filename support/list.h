// Singly linked list of fixed-size, zero-filled payload slots.
#pragma once
#include "support/hash.h"  // payload_callback

struct list_node {
    list_node *next;
    // payload slot follows
};

struct list {
    unsigned count;
    unsigned payload_size;
    list_node *head;
    list_node *tail;
};

typedef int (*list_compare_fn)(const void *payload, const void *key);

list *list_create(unsigned payload_size);
void *list_append(list *l);
void *list_insert(list *l);
void *list_inject(list *l, void *after_payload);
// list_inject for a payload known to be in the list: no search.
void *list_inject_after_member(list *l, void *after_payload);
void *list_first(list *l);
void *list_last(list *l);
void *list_next(void *payload);
void *list_find(list *l, const void *key, list_compare_fn compare);
void list_pop(list *l);
void list_delete(list *l, void *payload);
void list_clear(list *l, payload_callback callback);
void list_free(list *l, payload_callback callback);
list_node *new_listnode(unsigned payload_size);

// What a list was when a reader read it: a reader that keeps what it read
// reads again when the list's stamp has changed (grown, or cut and grown).
struct list_stamp {
    const list *source = nullptr;
    unsigned count = 0;
    const list_node *tail = nullptr;
};

list_stamp list_stamp_of(const list *l);
bool list_stamp_equal(const list_stamp &a, const list_stamp &b);
