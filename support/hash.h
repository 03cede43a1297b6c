// Chained hash table with fixed-size payload slots; the key is stored at the
// start of each payload (the hash and compare functions read a payload as a
// key). Nodes are owned by the table; what a payload points to belongs to the
// caller and is released through the freeing callbacks. The bucket array
// starts at the size given and doubles whenever the table holds twice as many
// entries as buckets, so chains stay short however large the unit grows.
#pragma once
#include <cstddef>

typedef int (*hash_compare_fn)(const void *key, const void *payload, size_t key_size);
typedef unsigned (*hash_hash_fn)(const void *key, unsigned key_size);
typedef void (*payload_callback)(void *payload);

struct hash_node {
    hash_node *next;   // must stay the first field: back links point at it
    hash_node **back;  // address of the pointer that points to this node
    // payload slot follows
};

struct hash_table {
    unsigned count;
    unsigned payload_size;
    unsigned key_size;
    unsigned bucket_count;
    hash_compare_fn compare;
    hash_hash_fn hash;
    hash_node **buckets;  // bucket_count chain heads: first inside the record's
                          // allocation, separately allocated once grown
};

hash_table *hash_create(unsigned payload_size, unsigned key_size, unsigned bucket_count);
void hash_set_compare(hash_table *table, hash_compare_fn compare);
void hash_set_hash(hash_table *table, hash_hash_fn hash);
void *hash_add(hash_table *table, const void *key);
void *hash_find(hash_table *table, const void *key);
int hash_delete(hash_table *table, const void *key, payload_callback callback);
void hash_deletedirect(void *payload);
void hash_deleteall(hash_table *table, payload_callback callback);
void hash_free(hash_table *table, payload_callback callback);
hash_node *new_node(unsigned payload_size);

// The payload slot of a node (for walking the buckets directly).
void *hash_node_payload(hash_node *node);

unsigned hashpjw(const void *key, unsigned key_size);
unsigned hash_string_pjw(const char *text);
// Hashes that spread every bit of their input over the 32-bit result, for the
// tables whose bucket order nothing observes: names (FNV-1a) and pointer keys
// (the pointer's value mixed; hashpjw keeps only the last bytes of a key).
unsigned hash_string_fnv(const char *text);
unsigned hash_pointer(const void *key, unsigned key_size);
