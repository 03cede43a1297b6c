#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/arena.h"

namespace {

struct block {
    unsigned char *bytes;
    size_t size;
};

// Fills every block with its own byte, then checks that no block was
// overwritten by another: blocks are disjoint however their sizes mix.
void fill_and_check(const std::vector<block> &blocks) {
    for (size_t i = 0; i < blocks.size(); i++)
        memset(blocks[i].bytes, static_cast<int>(i % 251 + 1), blocks[i].size);
    for (size_t i = 0; i < blocks.size(); i++)
        for (size_t k = 0; k < blocks[i].size; k++)
            ASSERT_EQ(blocks[i].bytes[k], i % 251 + 1) << "block " << i << " byte " << k;
}

std::vector<block> cut(arena *a, const std::vector<size_t> &sizes, int rounds) {
    std::vector<block> blocks;
    for (int r = 0; r < rounds; r++)
        for (size_t size : sizes) {
            auto *bytes = static_cast<unsigned char *>(arena_alloc(a, size));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
            for (size_t k = 0; k < size; k++)
                EXPECT_EQ(bytes[k], 0) << "size " << size;
            blocks.push_back({bytes, size});
        }
    return blocks;
}

TEST(Arena, BlocksAreZeroAlignedAndDisjoint) {
    // Small blocks, blocks near a chunk's quarter and blocks larger than any
    // chunk, interleaved so that large ones arrive while a chunk is half cut.
    const struct {
        const char *what;
        std::vector<size_t> sizes;
        int rounds;
    } cases[] = {
        {"small", {1, 7, 16, 24, 328, 48}, 400},
        {"quarter", {4000, 4100, 8, 16370}, 30},
        {"large first", {3u << 20, 12, 100000, 5}, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        arena a;
        fill_and_check(cut(&a, c.sizes, c.rounds));
        arena_release(&a);
        EXPECT_EQ(a.chunks, nullptr);
        fill_and_check(cut(&a, c.sizes, 2));  // usable again after its release
        arena_release(&a);
    }
}

TEST(Arena, ResetKeepsServingZeroBlocks) {
    arena a;
    for (int round = 0; round < 5; round++) {
        fill_and_check(cut(&a, {40, 300, 20000, 9}, 50));
        arena_reset(&a);
    }
    arena_release(&a);
}

TEST(Pool, GivenBackBlocksComeBackZero) {
    pool p = pool_of(40);
    std::vector<void *> live;
    for (int i = 0; i < 1000; i++)
        live.push_back(pool_alloc(&p));
    for (size_t i = 0; i < live.size(); i += 2) {
        memset(live[i], 0xa5, 40);
        pool_free(&p, live[i]);
    }
    pool_free(&p, nullptr);
    std::vector<block> blocks;
    for (size_t i = 1; i < live.size(); i += 2)
        blocks.push_back({static_cast<unsigned char *>(live[i]), 40});
    for (int i = 0; i < 700; i++) {
        auto *bytes = static_cast<unsigned char *>(pool_alloc(&p));
        for (int k = 0; k < 40; k++)
            ASSERT_EQ(bytes[k], 0);
        blocks.push_back({bytes, 40});
    }
    fill_and_check(blocks);
    pool_release(&p);
}

// A reset forgets the blocks given back: what comes after it is cut afresh,
// side by side in ascending order, zero and disjoint however often the pool
// is refilled and emptied.
TEST(Pool, ResetCutsAfreshInOrder) {
    pool p = pool_of(40);
    for (int round = 0; round < 4; round++) {
        std::vector<block> blocks;
        for (int i = 0; i < 600; i++) {
            auto *bytes = static_cast<unsigned char *>(pool_alloc(&p));
            for (int k = 0; k < 40; k++)
                ASSERT_EQ(bytes[k], 0);
            if (i > 0 && i < 100) {  // within the chunk kept by the last reset
                EXPECT_GT(bytes, blocks.back().bytes) << "round " << round << " block " << i;
            }
            blocks.push_back({bytes, 40});
        }
        fill_and_check(blocks);
        for (size_t i = 0; i < blocks.size(); i += 3)
            pool_free(&p, blocks[i].bytes);
        pool_reset(&p);
    }
    pool_release(&p);
}

// The sanitizer still sees what an arena's users do wrong. This file is built
// without the sanitizer, so the accesses go through the intercepted memset.
volatile size_t one_byte = 1;

void touch(void *address) { memset(address, 1, one_byte); }

TEST(ArenaDeathTest, SanitizerReportsMisuse) {
    if (!arena_reports_misuse())
        GTEST_SKIP() << "a build without the sanitizer";
    const struct {
        const char *what;
        void (*misuse)();
    } cases[] = {
        {"write past a block",
         [] {
             arena a;
             char *p = static_cast<char *>(arena_alloc(&a, 13));
             arena_alloc(&a, 13);
             touch(p + 13);
         }},
        {"write after a reset",
         [] {
             arena a;
             void *p = arena_alloc(&a, 8);
             arena_reset(&a);
             touch(p);
         }},
        {"write after a release",
         [] {
             arena a;
             void *p = arena_alloc(&a, 8);
             arena_release(&a);
             touch(p);
         }},
        {"write into a block given back",
         [] {
             pool p = pool_of(24);
             char *b = static_cast<char *>(pool_alloc(&p));
             pool_free(&p, b);
             pool_alloc(&p);
             touch(b + 8);
         }},
        {"write into a pool's block after its reset",
         [] {
             pool p = pool_of(24);
             char *b = static_cast<char *>(pool_alloc(&p));
             pool_reset(&p);
             touch(b);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(c.misuse(), "AddressSanitizer");
    }
    // The same accesses within live blocks are fine.
    arena a;
    char *p = static_cast<char *>(arena_alloc(&a, 13));
    touch(p + 12);
    arena_release(&a);
}

}  // namespace
