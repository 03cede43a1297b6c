// Singly linked list with head, tail and count; nodes carry zero-filled
// payload slots that the caller fills.
#include "support/list.h"

#include <cstdlib>

static constexpr size_t s_payload_offset =
    (sizeof(list_node) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
    alignof(std::max_align_t);

static void *s_payload_of(list_node *node) {
    return reinterpret_cast<char *>(node) + s_payload_offset;
}

static list_node *s_node_of(void *payload) {
    return reinterpret_cast<list_node *>(static_cast<char *>(payload) - s_payload_offset);
}

// The node holding payload, found by walking from the head (null when absent),
// with its predecessor.
static list_node *s_locate(list *l, void *payload, list_node **previous) {
    list_node *prev = nullptr;
    for (list_node *node = l->head; node; prev = node, node = node->next) {
        if (s_payload_of(node) == payload) {
            if (previous)
                *previous = prev;
            return node;
        }
    }
    return nullptr;
}

list_node *new_listnode(unsigned payload_size) {
    return static_cast<list_node *>(calloc(1, s_payload_offset + payload_size));
}

list *list_create(unsigned payload_size) {
    list *l = static_cast<list *>(calloc(1, sizeof(list)));
    if (l)
        l->payload_size = payload_size;
    return l;
}

void *list_append(list *l) {
    list_node *node = new_listnode(l->payload_size);
    if (!node)
        return nullptr;
    if (l->tail)
        l->tail->next = node;
    else
        l->head = node;
    l->tail = node;
    l->count++;
    return s_payload_of(node);
}

void *list_insert(list *l) {
    list_node *node = new_listnode(l->payload_size);
    if (!node)
        return nullptr;
    node->next = l->head;
    l->head = node;
    if (!l->tail)
        l->tail = node;
    l->count++;
    return s_payload_of(node);
}

static void *s_inject_after(list *l, list_node *after) {
    list_node *node = new_listnode(l->payload_size);
    if (!node)
        return nullptr;
    node->next = after->next;
    after->next = node;
    if (l->tail == after)
        l->tail = node;
    l->count++;
    return s_payload_of(node);
}

void *list_inject(list *l, void *after_payload) {
    if (!after_payload)
        return list_insert(l);
    list_node *after = s_locate(l, after_payload, nullptr);
    return after ? s_inject_after(l, after) : nullptr;
}

void *list_inject_after_member(list *l, void *after_payload) {
    return after_payload ? s_inject_after(l, s_node_of(after_payload)) : list_insert(l);
}

void *list_first(list *l) { return l->head ? s_payload_of(l->head) : nullptr; }

void *list_last(list *l) { return l->tail ? s_payload_of(l->tail) : nullptr; }

void *list_next(void *payload) {
    list_node *next = s_node_of(payload)->next;
    return next ? s_payload_of(next) : nullptr;
}

void *list_find(list *l, const void *key, list_compare_fn compare) {
    for (list_node *node = l->head; node; node = node->next) {
        if (compare(s_payload_of(node), key) == 0)
            return s_payload_of(node);
    }
    return nullptr;
}

void list_pop(list *l) {
    list_node *node = l->head;
    if (!node)
        return;
    l->head = node->next;
    if (!l->head)
        l->tail = nullptr;
    l->count--;
    free(node);
}

void list_delete(list *l, void *payload) {
    list_node *prev = nullptr;
    list_node *node = s_locate(l, payload, &prev);
    if (!node)
        return;
    if (prev)
        prev->next = node->next;
    else
        l->head = node->next;
    if (l->tail == node)
        l->tail = prev;
    l->count--;
    free(node);
}

void list_clear(list *l, payload_callback callback) {
    list_node *node = l->head;
    while (node) {
        list_node *next = node->next;
        if (callback)
            callback(s_payload_of(node));
        free(node);
        node = next;
    }
    l->head = l->tail = nullptr;
    l->count = 0;
}

void list_free(list *l, payload_callback callback) {
    if (!l)
        return;
    list_clear(l, callback);
    free(l);
}

list_stamp list_stamp_of(const list *l) {
    list_stamp stamp;
    stamp.source = l;
    if (l) {
        stamp.count = l->count;
        stamp.tail = l->tail;
    }
    return stamp;
}

bool list_stamp_equal(const list_stamp &a, const list_stamp &b) {
    return a.source == b.source && a.count == b.count && a.tail == b.tail;
}
