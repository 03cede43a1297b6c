#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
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

TEST(HashTable, GrowsAsItFillsAndKeepsEveryEntryReachable) {
    hash_table *t = hash_create(sizeof(entry), sizeof(int), 4);
    for (int k = 0; k < 5000; k++)
        static_cast<entry *>(hash_add(t, &k))->value = k + 1;
    EXPECT_GE(t->bucket_count, 2048u);
    for (int k = 0; k < 5000; k++) {
        entry *e = static_cast<entry *>(hash_find(t, &k));
        ASSERT_NE(e, nullptr) << k;
        EXPECT_EQ(e->value, k + 1);
    }
    // Back links stay right after the relinking: delete every other entry.
    for (int k = 0; k < 5000; k += 2)
        EXPECT_EQ(hash_delete(t, &k, nullptr), 0);
    for (int k = 0; k < 5000; k++)
        EXPECT_EQ(hash_find(t, &k) != nullptr, k % 2 == 1) << k;
    hash_free(t, nullptr);
}

// Equal keys added before and between growths: the newest is found, and
// deleting it uncovers the one before. With one bucket for every key the
// whole chain must read newest first after any number of growths.
TEST(HashTable, GrowingKeepsTheNewestOfEqualKeysInFront) {
    struct growth_case {
        unsigned buckets;
        bool one_chain;
        int fillers;  // distinct keys added between the equal ones
    };
    const growth_case cases[] = {
        {1, false, 1}, {2, false, 3}, {4, false, 40}, {7, false, 300},
        {1, true, 2},  {2, true, 9},  {3, true, 100},
    };
    for (const growth_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.buckets << " buckets, one chain " << c.one_chain
                                        << ", " << c.fillers << " fillers");
        hash_table *t = hash_create(sizeof(entry), sizeof(int), c.buckets);
        if (c.one_chain)
            hash_set_hash(t, one_bucket);
        const int key = -1;
        int value = 0;
        for (int round = 0; round < 3; round++) {
            static_cast<entry *>(hash_add(t, &key))->value = ++value;
            for (int k = 0; k < c.fillers; k++) {
                int filler = round * 1000 + k;
                static_cast<entry *>(hash_add(t, &filler))->value = ++value;
            }
        }
        EXPECT_GT(t->bucket_count, c.buckets);
        if (c.one_chain) {
            std::vector<int> chain;
            for (unsigned b = 0; b < t->bucket_count; b++)
                for (hash_node *n = t->buckets[b]; n; n = n->next)
                    chain.push_back(static_cast<entry *>(hash_node_payload(n))->value);
            std::vector<int> newest_first;
            for (int v = value; v > 0; v--)
                newest_first.push_back(v);
            EXPECT_EQ(chain, newest_first);
        }
        // The three entries of the key come back newest first.
        for (int round = 2; round >= 0; round--) {
            entry *e = static_cast<entry *>(hash_find(t, &key));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->value, 1 + round * (c.fillers + 1));
            EXPECT_EQ(hash_delete(t, &key, nullptr), 0);
        }
        EXPECT_EQ(hash_find(t, &key), nullptr);
        hash_free(t, nullptr);
    }
}

// A table whose key is filled in by the caller after the add (key size 0),
// as the symbol scopes do: growing must not hash the new, still empty slot.
struct late_key {
    const char *name;
};
unsigned hash_late(const void *key, unsigned) {
    return hash_string_fnv(static_cast<const late_key *>(key)->name);
}
int compare_late(const void *key, const void *payload, size_t) {
    return strcmp(static_cast<const late_key *>(key)->name,
                  static_cast<const late_key *>(payload)->name);
}

TEST(HashTable, GrowingRehashesOnlyFilledPayloads) {
    hash_table *t = hash_create(sizeof(late_key), 0, 2);
    hash_set_hash(t, hash_late);
    hash_set_compare(t, compare_late);
    std::vector<std::string> names;
    for (int i = 0; i < 300; i++)
        names.push_back("n" + std::to_string(i));
    for (const std::string &name : names) {
        late_key probe{name.c_str()};
        // The slot is filled after the add; a growth during this add would
        // see only the earlier, filled slots.
        static_cast<late_key *>(hash_add(t, &probe))->name = name.c_str();
    }
    for (const std::string &name : names) {
        late_key probe{name.c_str()};
        EXPECT_NE(hash_find(t, &probe), nullptr) << name;
    }
    hash_free(t, nullptr);
}

// Names that differ only in their digits, and pointers into one array, land
// in distinct buckets of a 65536-bucket table (hashpjw keeps few of them apart).
TEST(HashFunctions, SpreadNumberedNamesAndNeighbouringPointers) {
    std::set<unsigned> names, pointers;
    static entry block[10000];
    for (int i = 0; i < 10000; i++) {
        names.insert(hash_string_fnv(("h" + std::to_string(i)).c_str()) % 65536u);
        const void *address = &block[i];
        pointers.insert(hash_pointer(&address, sizeof address) % 65536u);
    }
    EXPECT_GT(names.size(), 9000u);
    EXPECT_GT(pointers.size(), 9000u);
}

TEST(FloatRepresentation, GivesTheSinglePrecisionBits) {
    EXPECT_EQ(get_float_representation(0.0f), 0x00000000u);
    EXPECT_EQ(get_float_representation(-0.0f), 0x80000000u);
    EXPECT_EQ(get_float_representation(1.0f), 0x3F800000u);
    EXPECT_EQ(get_float_representation(-2.5f), 0xC0200000u);
    EXPECT_EQ(get_float_representation(0.1f), 0x3DCCCCCDu);
}

}  // namespace
