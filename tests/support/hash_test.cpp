#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/floatrep.h"
#include "support/hash.h"

namespace {

struct entry {
    int key;
    int value;
};

std::vector<int> g_seen;
void record(void *payload) { g_seen.push_back(static_cast<entry *>(payload)->value); }

TEST(Hashpjw, FoldsSignedBytesIntoSixteenBits) {
    const unsigned char ab[] = {0x41, 0x42};
    EXPECT_EQ(hashpjw(ab, 2), 326u);
    const unsigned char ff[] = {0xFF};
    EXPECT_EQ(hashpjw(ff, 1), 65535u);
    EXPECT_EQ(hashpjw(ab, 0), 0u);
    EXPECT_EQ(hash_string_pjw("AB"), 326u);
    EXPECT_EQ(hash_string_pjw("\xFF"), 65535u);
    EXPECT_EQ(hash_string_pjw(""), 0u);
    // Long keys overflow 16 bits many times over; the result stays below 65536.
    const char *text = "a fairly long identifier_name_that_overflows";
    EXPECT_LT(hash_string_pjw(text), 65536u);
    EXPECT_EQ(hash_string_pjw(text), hashpjw(text, strlen(text)));
}

TEST(HashTable, AddGivesZeroedSlotWithKeyAndFindsIt) {
    hash_table *t = hash_create(sizeof(entry), sizeof(int), 7);
    ASSERT_NE(t, nullptr);
    for (int k = 0; k < 50; k++) {
        entry *e = static_cast<entry *>(hash_add(t, &k));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->key, k);
        EXPECT_EQ(e->value, 0);
        e->value = k * 10;
    }
    EXPECT_EQ(t->count, 50u);
    for (int k = 0; k < 50; k++) {
        entry *e = static_cast<entry *>(hash_find(t, &k));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->value, k * 10);
    }
    int absent = 99;
    EXPECT_EQ(hash_find(t, &absent), nullptr);
    hash_free(t, nullptr);
}

TEST(HashTable, LaterEqualKeyShadowsEarlierUntilDeleted) {
    hash_table *t = hash_create(sizeof(entry), sizeof(int), 32);
    int k = 5;
    static_cast<entry *>(hash_add(t, &k))->value = 1;
    static_cast<entry *>(hash_add(t, &k))->value = 2;
    EXPECT_EQ(t->count, 2u);
    EXPECT_EQ(static_cast<entry *>(hash_find(t, &k))->value, 2);
    g_seen.clear();
    EXPECT_EQ(hash_delete(t, &k, record), 0);
    EXPECT_EQ(g_seen, std::vector<int>{2});
    EXPECT_EQ(t->count, 1u);
    ASSERT_NE(hash_find(t, &k), nullptr);
    EXPECT_EQ(static_cast<entry *>(hash_find(t, &k))->value, 1);
    EXPECT_EQ(hash_delete(t, &k, nullptr), 0);
    EXPECT_EQ(hash_find(t, &k), nullptr);
    EXPECT_EQ(t->count, 0u);
    hash_free(t, nullptr);
}

TEST(HashTable, DeleteOfAbsentKeyReturnsMinusOneWithoutCallback) {
    hash_table *t = hash_create(sizeof(entry), sizeof(int), 4);
    int k = 1, other = 2;
    hash_add(t, &k);
    g_seen.clear();
    EXPECT_EQ(hash_delete(t, &other, record), -1);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(t->count, 1u);
    hash_free(t, nullptr);
}

// Every key hashes to one bucket, so deletions from the front, middle and end
// of a chain all go through the back links.
unsigned one_bucket(const void *, unsigned) { return 3; }

TEST(HashTable, DeletingAnywhereInAChainKeepsTheRestReachable) {
    for (int victim = 0; victim < 4; victim++) {
        hash_table *t = hash_create(sizeof(entry), sizeof(int), 8);
        hash_set_hash(t, one_bucket);
        for (int k = 0; k < 4; k++)
            hash_add(t, &k);
        EXPECT_EQ(hash_delete(t, &victim, nullptr), 0);
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(hash_find(t, &k) != nullptr, k != victim) << "victim " << victim << " key " << k;
        // The chain is still consistent when emptied one node at a time.
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(hash_delete(t, &k, nullptr), k == victim ? -1 : 0);
        EXPECT_EQ(t->count, 0u);
        for (unsigned b = 0; b < t->bucket_count; b++)
            EXPECT_EQ(t->buckets[b], nullptr);
        hash_free(t, nullptr);
    }
}

struct named {
    const char *name;
};

int compare_names(const void *key, const void *payload, size_t) {
    return strcmp(static_cast<const named *>(key)->name, static_cast<const named *>(payload)->name);
}
unsigned hash_names(const void *key, unsigned) {
    return hash_string_pjw(static_cast<const named *>(key)->name) & 0xFFFF;
}

TEST(HashTable, ReplacedCompareAndHashSeeThroughTheKeyRecord) {
    hash_table *t = hash_create(sizeof(named), sizeof(named), 16);
    hash_set_compare(t, compare_names);
    hash_set_hash(t, hash_names);
    char stored[] = "counter";
    named key{stored};
    hash_add(t, &key);
    char probe_text[] = "counter";  // equal text at another address
    named probe{probe_text};
    named *found = static_cast<named *>(hash_find(t, &probe));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, stored);
    hash_free(t, nullptr);
}

TEST(HashTable, DeleteAllCallsBackOnEveryPayloadAndStaysUsable) {
    hash_table *t = hash_create(sizeof(entry), sizeof(int), 3);
    for (int k = 0; k < 10; k++)
        static_cast<entry *>(hash_add(t, &k))->value = k;
    g_seen.clear();
    hash_deleteall(t, record);
    EXPECT_EQ(g_seen.size(), 10u);
    EXPECT_EQ(t->count, 0u);
    int k = 4;
    EXPECT_EQ(hash_find(t, &k), nullptr);
    ASSERT_NE(hash_add(t, &k), nullptr);
    EXPECT_NE(hash_find(t, &k), nullptr);
    g_seen.clear();
    hash_free(t, record);
    EXPECT_EQ(g_seen.size(), 1u);
}

TEST(HashTable, DeleteDirectUnlinksWithoutFreeing) {
    hash_table *t = hash_create(sizeof(entry), sizeof(int), 1);
    int a = 1, b = 2;
    hash_add(t, &a);
    void *pb = hash_add(t, &b);
    hash_deletedirect(pb);
    EXPECT_EQ(hash_find(t, &b), nullptr);
    EXPECT_NE(hash_find(t, &a), nullptr);
    EXPECT_EQ(t->count, 2u);  // the count is the caller's business here
    t->count--;
    hash_free(t, nullptr);
    // The unlinked node is the caller's to free.
    hash_node *probe = new_node(0);
    size_t offset = static_cast<char *>(hash_node_payload(probe)) - reinterpret_cast<char *>(probe);
    free(probe);
    free(static_cast<char *>(pb) - offset);
}

TEST(FloatRepresentation, GivesTheSinglePrecisionBits) {
    EXPECT_EQ(get_float_representation(0.0f), 0x00000000u);
    EXPECT_EQ(get_float_representation(-0.0f), 0x80000000u);
    EXPECT_EQ(get_float_representation(1.0f), 0x3F800000u);
    EXPECT_EQ(get_float_representation(-2.5f), 0xC0200000u);
    EXPECT_EQ(get_float_representation(0.1f), 0x3DCCCCCDu);
}

}  // namespace
