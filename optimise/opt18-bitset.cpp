// Growable bit sets.
#include "optimise/opt18-bitset.h"

#include <cstdlib>
#include <cstring>

#include "support/compiler_assert.h"

bitset *alloc_bitset(void)
{
  bitset *bs = static_cast<bitset *>(calloc(1, sizeof(bitset)));
  KORVASH_ASSERT(bs);
  return bs;
}

bitset *s_copy_bitset(const bitset *s)
{
  bitset *copy = alloc_bitset();
  if (s == nullptr || s->nwords == 0)
    return copy;
  copy->bits = static_cast<uint32_t *>(malloc(s->nwords * sizeof(uint32_t)));
  KORVASH_ASSERT(copy->bits);
  memcpy(copy->bits, s->bits, s->nwords * sizeof(uint32_t));
  copy->nwords = copy->capacity = s->nwords;
  return copy;
}

// Room for nwords words; the words beyond the set are left as they are. The
// room at least doubles, so that a set grown a word at a time (a byte's
// definitions, numbered on through a long function) is not copied at
// every step.
static void s_reserve_bitset(bitset *s, uint32_t nwords)
{
  if (nwords <= s->capacity)
    return;
  uint32_t room = nwords > 2 * s->capacity ? nwords : 2 * s->capacity;
  s->bits = static_cast<uint32_t *>(realloc(s->bits, room * sizeof(uint32_t)));
  KORVASH_ASSERT(s->bits);
  s->capacity = room;
}

void s_assign_bitset(bitset *dst, const bitset *src)
{
  uint32_t nwords = src ? src->nwords : 0;
  s_reserve_bitset(dst, nwords);
  if (nwords)
    memcpy(dst->bits, src->bits, nwords * sizeof(uint32_t));
  dst->nwords = nwords;
}

void s_clear_bitset(bitset *s) { s->nwords = 0; }

void s_grow_bitset(bitset *s, uint32_t nwords)
{
  if (nwords <= s->nwords)
    return;
  s_reserve_bitset(s, nwords);
  memset(s->bits + s->nwords, 0, (nwords - s->nwords) * sizeof(uint32_t));
  s->nwords = nwords;
}

// Drops the words from nwords on; a set shrunk to nothing releases its array.
static void s_shrink_bitset(bitset *s, uint32_t nwords)
{
  if (nwords >= s->nwords)
    return;
  s->nwords = nwords;
  if (nwords == 0) {
    free(s->bits);
    s->bits = nullptr;
    s->capacity = 0;
  }
}

void s_set_bit(bitset *s, uint32_t i)
{
  s_grow_bitset(s, i / 32 + 1);
  s->bits[i / 32] |= 1u << (i % 32);
}

int s_test_bit(const bitset *s, uint32_t i)
{
  if (s == nullptr || i / 32 >= s->nwords)
    return 0;
  return (s->bits[i / 32] >> (i % 32)) & 1u;
}

void s_union_bitsets(bitset *a, const bitset *b)
{
  if (b == nullptr || b->nwords == 0)
    return;
  s_grow_bitset(a, b->nwords);
  for (uint32_t i = 0; i < b->nwords; i++)
    a->bits[i] |= b->bits[i];
}

void s_intersect_bitsets(bitset *a, const bitset *b)
{
  if (b == nullptr || b->nwords == 0) {
    s_shrink_bitset(a, 0);
    return;
  }
  for (uint32_t i = 0; i < a->nwords; i++)
    a->bits[i] &= i < b->nwords ? b->bits[i] : 0u;
}

void s_intersect_not_bitsets(bitset *a, const bitset *b)
{
  if (b == nullptr)
    return;
  uint32_t common = a->nwords < b->nwords ? a->nwords : b->nwords;
  for (uint32_t i = 0; i < common; i++)
    a->bits[i] &= ~b->bits[i];
}

void s_complement_bitset(bitset *s, uint32_t n)
{
  if (s == nullptr)
    return;
  uint32_t nwords = n / 32 + 1;
  s_grow_bitset(s, nwords);
  s_shrink_bitset(s, nwords);  // a longer set would keep bits at and above n
  for (uint32_t i = 0; i < nwords; i++)
    s->bits[i] = ~s->bits[i];
  s->bits[nwords - 1] &= (1u << (n % 32)) - 1u;
}

int s_bitsets_equal(const bitset *a, const bitset *b)
{
  if (a->nwords != b->nwords)
    return 0;
  return a->nwords == 0 || memcmp(a->bits, b->bits, a->nwords * sizeof(uint32_t)) == 0;
}

void free_bitset(bitset *s)
{
  if (s == nullptr)
    return;
  free(s->bits);
  free(s);
}
