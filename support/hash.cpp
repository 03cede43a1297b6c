// Chained hash table: one allocation holds the record and its bucket array;
// each node carries a back link so that it can be unlinked from its payload
// pointer alone.
#include "support/hash.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Payloads start at a fully aligned offset behind the node header.
static constexpr size_t s_payload_offset =
    (sizeof(hash_node) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
    alignof(std::max_align_t);

static hash_node *s_node_of(void *payload) {
    return reinterpret_cast<hash_node *>(static_cast<char *>(payload) - s_payload_offset);
}

void *hash_node_payload(hash_node *node) {
    return reinterpret_cast<char *>(node) + s_payload_offset;
}

static int s_default_compare(const void *key, const void *payload, size_t key_size) {
    return memcmp(key, payload, key_size);
}

// h = 4h + c over the bytes taken as signed; the low 16 bits are the result.
static unsigned s_pjw_step(uint32_t h, char c) {
    return 4u * h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
}

unsigned hashpjw(const void *key, unsigned key_size) {
    const char *bytes = static_cast<const char *>(key);
    uint32_t h = 0;
    for (unsigned i = 0; i < key_size; i++)
        h = s_pjw_step(h, bytes[i]);
    return h & 0xFFFFu;
}

unsigned hash_string_pjw(const char *text) {
    uint32_t h = 0;
    for (; *text; text++)
        h = s_pjw_step(h, *text);
    return h & 0xFFFFu;
}

unsigned hash_string_fnv(const char *text) {
    uint32_t h = 2166136261u;
    for (; *text; text++)
        h = (h ^ static_cast<unsigned char>(*text)) * 16777619u;
    return h;
}

unsigned hash_pointer(const void *key, unsigned) {
    uintptr_t value;
    memcpy(&value, key, sizeof value);
    uint64_t x = static_cast<uint64_t>(value);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return static_cast<unsigned>(x);
}

// The first bucket array follows the record in its allocation.
static constexpr size_t s_header_size =
    (sizeof(hash_table) + alignof(hash_node *) - 1) / alignof(hash_node *) * alignof(hash_node *);

static hash_node **s_inline_buckets(hash_table *table) {
    return reinterpret_cast<hash_node **>(reinterpret_cast<char *>(table) + s_header_size);
}

hash_table *hash_create(unsigned payload_size, unsigned key_size, unsigned bucket_count) {
    void *block = calloc(1, s_header_size + sizeof(hash_node *) * bucket_count);
    if (!block)
        return nullptr;
    hash_table *table = static_cast<hash_table *>(block);
    table->payload_size = payload_size;
    table->key_size = key_size;
    table->bucket_count = bucket_count;
    table->compare = s_default_compare;
    table->hash = hashpjw;
    table->buckets = s_inline_buckets(table);
    return table;
}

void hash_set_compare(hash_table *table, hash_compare_fn compare) { table->compare = compare; }

void hash_set_hash(hash_table *table, hash_hash_fn hash) { table->hash = hash; }

static hash_node **s_bucket_of(hash_table *table, const void *key) {
    return &table->buckets[table->hash(key, table->key_size) % table->bucket_count];
}

// Links node at the head of its bucket's chain.
static void s_link(hash_node **bucket, hash_node *node) {
    node->next = *bucket;
    node->back = bucket;
    if (node->next)
        node->next->back = &node->next;
    *bucket = node;
}

// Doubles the bucket array and relinks every node by the hash of its payload.
// Each chain is walked from its oldest node, so that relinking at the heads
// keeps the newest of equal keys in front (it shadows the older ones).
// Left as it is when memory runs out: the table stays correct, only slower.
static void s_grow(hash_table *table) {
    unsigned count = table->bucket_count * 2;
    auto **buckets = static_cast<hash_node **>(calloc(count, sizeof(hash_node *)));
    if (!buckets)
        return;
    hash_node **old = table->buckets;
    unsigned old_count = table->bucket_count;
    table->buckets = buckets;
    table->bucket_count = count;
    for (unsigned i = 0; i < old_count; i++) {
        hash_node *oldest_first = nullptr;
        for (hash_node *node = old[i], *next; node; node = next) {
            next = node->next;
            node->next = oldest_first;
            oldest_first = node;
        }
        for (hash_node *node = oldest_first, *next; node; node = next) {
            next = node->next;
            s_link(s_bucket_of(table, hash_node_payload(node)), node);
        }
    }
    if (old != s_inline_buckets(table))
        free(old);
}

hash_node *new_node(unsigned payload_size) {
    return static_cast<hash_node *>(calloc(1, s_payload_offset + payload_size));
}

void *hash_add(hash_table *table, const void *key) {
    // Grown before the node goes in: a caller may fill the new payload's key
    // only after the add, and growing rehashes every payload.
    if (table->bucket_count && table->count >= 2 * table->bucket_count)
        s_grow(table);
    hash_node *node = new_node(table->payload_size);
    if (!node)
        return nullptr;
    void *payload = hash_node_payload(node);
    memcpy(payload, key, table->key_size);
    s_link(s_bucket_of(table, key), node);
    table->count++;
    return payload;
}

void *hash_find(hash_table *table, const void *key) {
    for (hash_node *node = *s_bucket_of(table, key); node; node = node->next) {
        void *payload = hash_node_payload(node);
        if (table->compare(key, payload, table->key_size) == 0)
            return payload;
    }
    return nullptr;
}

void hash_deletedirect(void *payload) {
    hash_node *node = s_node_of(payload);
    *node->back = node->next;
    if (node->next)
        node->next->back = node->back;
}

int hash_delete(hash_table *table, const void *key, payload_callback callback) {
    void *payload = hash_find(table, key);
    if (!payload)
        return -1;
    if (callback)
        callback(payload);
    table->count--;
    hash_deletedirect(payload);
    free(s_node_of(payload));
    return 0;
}

void hash_deleteall(hash_table *table, payload_callback callback) {
    for (unsigned i = 0; i < table->bucket_count; i++) {
        hash_node *node = table->buckets[i];
        while (node) {
            hash_node *next = node->next;
            if (callback)
                callback(hash_node_payload(node));
            free(node);
            node = next;
        }
        table->buckets[i] = nullptr;
    }
    table->count = 0;
}

void hash_free(hash_table *table, payload_callback callback) {
    if (!table)
        return;
    hash_deleteall(table, callback);
    if (table->buckets != s_inline_buckets(table))
        free(table->buckets);
    free(table);
}
