// Memory for objects that die together. An arena hands out zero-filled blocks
// cut from large chunks and takes them all back at once; a pool is an arena of
// blocks of one size that may also be given back one at a time, to be handed
// out again. Each arena or pool has one owner, which alone releases it.
//
// In an AddressSanitizer build the space between blocks, the unused rest of
// each chunk and every block given back are poisoned, and a pool hands out no
// block twice, so that overruns and reads of dead blocks are still reported.
#pragma once

#include <cstddef>

struct arena_chunk;

struct arena {
    arena_chunk *chunks = nullptr;  // newest first
    char *next = nullptr;           // free space of the newest chunk
    char *end = nullptr;
    size_t chunk_size = 0;          // bytes of the last chunk cut into blocks
};

// A zero-filled block of size bytes, aligned for any object. Out of memory is
// the fatal message 101.
void *arena_alloc(arena *a, size_t size);
// Takes back every block and frees the chunks; the arena is empty and usable.
void arena_release(arena *a);
// Takes back every block but keeps the newest chunk for the next blocks, for
// an arena refilled again and again (one per function, say).
void arena_reset(arena *a);

// True in the sanitizer build, where the misuse above is reported.
bool arena_reports_misuse(void);

struct pool {
    size_t block_size;
    arena blocks;
    void *given_back = nullptr;  // blocks to hand out again, linked through their first word
};

// A pool of blocks of block_size bytes.
constexpr pool pool_of(size_t block_size) { return pool{block_size, {}, nullptr}; }
// A zero-filled block.
void *pool_alloc(pool *p);
// Gives the block back (null is ignored).
void pool_free(pool *p, void *block);
// Takes back every block and frees the chunks.
void pool_release(pool *p);
// Takes back every block but keeps the newest chunk, as arena_reset does.
void pool_reset(pool *p);
