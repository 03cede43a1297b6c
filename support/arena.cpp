// Arenas and pools: blocks are cut from chunks by moving a pointer; chunks
// grow from 16 KiB to 1 MiB as an arena fills, and a block too large for a
// quarter of a chunk gets a chunk of its own.
#include "support/arena.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "support/cerror.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ARENA_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define ARENA_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
static constexpr size_t s_gap = 16;  // poisoned bytes after every block
static constexpr bool s_hand_out_again = false;
#else
#define ARENA_POISON(address, size) ((void)(address), (void)(size))
#define ARENA_UNPOISON(address, size) ((void)(address), (void)(size))
static constexpr size_t s_gap = 0;
static constexpr bool s_hand_out_again = true;
#endif

struct arena_chunk {
    arena_chunk *next;
    size_t size;  // bytes of the chunk, this header included
};

static constexpr size_t s_align = alignof(std::max_align_t);
static constexpr size_t s_first_chunk = 16 * 1024;
static constexpr size_t s_largest_chunk = 1024 * 1024;

static constexpr size_t s_round_up(size_t size) { return (size + s_align - 1) & ~(s_align - 1); }

static constexpr size_t s_header = s_round_up(sizeof(arena_chunk));

static char *s_space(arena_chunk *chunk) { return reinterpret_cast<char *>(chunk) + s_header; }

static arena_chunk *s_new_chunk(size_t size) {
    auto *chunk = static_cast<arena_chunk *>(malloc(size));
    if (!chunk)
        post_error(101);
    chunk->next = nullptr;
    chunk->size = size;
    ARENA_POISON(s_space(chunk), size - s_header);
    return chunk;
}

// A chunk with room for need bytes: the newest becomes a new one twice as
// large as the last (up to the largest), or a large block gets its own chunk
// behind the newest, which keeps serving the small ones.
static char *s_grow(arena *a, size_t need) {
    size_t size = a->chunk_size ? a->chunk_size * 2 : s_first_chunk;
    if (size > s_largest_chunk)
        size = s_largest_chunk;
    if (need > (size - s_header) / 4) {
        arena_chunk *own = s_new_chunk(s_header + need);
        if (a->chunks) {
            own->next = a->chunks->next;
            a->chunks->next = own;
        } else {
            a->chunks = own;  // no space to cut: the next small block makes a chunk
        }
        return s_space(own);
    }
    arena_chunk *chunk = s_new_chunk(size);
    chunk->next = a->chunks;
    a->chunks = chunk;
    a->next = s_space(chunk) + need;
    a->end = reinterpret_cast<char *>(chunk) + size;
    a->chunk_size = size;
    return s_space(chunk);
}

void *arena_alloc(arena *a, size_t size) {
    size_t need = s_round_up(size + s_gap);
    char *block;
    if (static_cast<size_t>(a->end - a->next) >= need) {
        block = a->next;
        a->next += need;
    } else {
        block = s_grow(a, need);
    }
    ARENA_UNPOISON(block, size);
    memset(block, 0, size);
    return block;
}

void arena_release(arena *a) {
    for (arena_chunk *chunk = a->chunks; chunk;) {
        arena_chunk *next = chunk->next;
        ARENA_UNPOISON(chunk, chunk->size);
        free(chunk);
        chunk = next;
    }
    *a = arena{};
}

void arena_reset(arena *a) {
    arena_chunk *keep = a->chunks;
    if (!keep || a->end != reinterpret_cast<char *>(keep) + keep->size) {
        arena_release(a);  // no chunk being cut
        return;
    }
    size_t chunk_size = a->chunk_size;
    a->chunks = keep->next;
    arena_release(a);
    keep->next = nullptr;
    a->chunks = keep;
    a->chunk_size = chunk_size;
    a->next = s_space(keep);
    a->end = reinterpret_cast<char *>(keep) + keep->size;
    ARENA_POISON(a->next, static_cast<size_t>(a->end - a->next));
}

bool arena_reports_misuse(void) { return !s_hand_out_again; }

void *pool_alloc(pool *p) {
    void *block = p->given_back;
    if (!block)
        return arena_alloc(&p->blocks, p->block_size < sizeof(void *) ? sizeof(void *) : p->block_size);
    ARENA_UNPOISON(block, p->block_size);
    memcpy(&p->given_back, block, sizeof(void *));
    memset(block, 0, p->block_size);
    return block;
}

void pool_free(pool *p, void *block) {
    if (!block)
        return;
    if (s_hand_out_again) {
        memcpy(block, &p->given_back, sizeof(void *));
        p->given_back = block;
    }
    ARENA_POISON(block, p->block_size);
}

void pool_release(pool *p) {
    arena_release(&p->blocks);
    p->given_back = nullptr;
}

void pool_reset(pool *p) {
    arena_reset(&p->blocks);
    p->given_back = nullptr;
}
