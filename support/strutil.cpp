// Growing string: the buffer holds (length / 512 + 1) * 512 bytes, so the
// capacity is known from the length alone.
#include "support/strutil.h"

#include <cstdlib>
#include <cstring>

#include "support/compiler_assert.h"

static constexpr size_t s_block = 512;

static size_t s_capacity(size_t length) { return (length / s_block + 1) * s_block; }

char *strcatdyn(char *s, const char *text) {
    if (!s) {
        s = static_cast<char *>(malloc(s_block));
        KORVASH_ASSERT(s != nullptr);
        s[0] = '\0';
    }
    size_t length = strlen(s);
    size_t added = strlen(text);
    size_t capacity = s_capacity(length);
    size_t needed = capacity;
    while (length + added + 1 > needed)
        needed += s_block;
    if (needed != capacity) {
        char *grown = static_cast<char *>(realloc(s, needed));
        KORVASH_ASSERT(grown != nullptr);
        s = grown;
    }
    memcpy(s + length, text, added + 1);
    return s;
}
