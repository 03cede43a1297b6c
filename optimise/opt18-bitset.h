// Growable bit sets of the data-flow analysis, indexed by dense reference
// numbers.
#pragma once

#include <cstdint>

// Bit i lives in word i / 32 at position i % 32. A bit beyond the last word
// reads as clear. Sets of different lengths combine as if the shorter one
// were padded with zero words. The array may hold more words than the set
// (capacity), so that a set rewritten again and again keeps its array.
struct bitset {
  uint32_t nwords;
  uint32_t *bits;
  uint32_t capacity;
};

bitset *alloc_bitset(void);
// A null set gives an empty set.
bitset *s_copy_bitset(const bitset *s);
// dst becomes a copy of src (a null src: the empty set), in dst's array.
void s_assign_bitset(bitset *dst, const bitset *src);
// Empties the set and keeps its array, for a set that is refilled at once.
void s_clear_bitset(bitset *s);
// Grows the set to at least nwords words (new words zero).
void s_grow_bitset(bitset *s, uint32_t nwords);
// Grows the set to i / 32 + 1 words when needed.
void s_set_bit(bitset *s, uint32_t i);
// 0 for a null set or a bit beyond its words.
int s_test_bit(const bitset *s, uint32_t i);
// a |= b; a grows to b's length. A null or empty b changes nothing.
void s_union_bitsets(bitset *a, const bitset *b);
// a &= b; a null or empty b empties a; words of a beyond b become zero.
void s_intersect_bitsets(bitset *a, const bitset *b);
// a &= ~b over the words both have; a null b changes nothing.
void s_intersect_not_bitsets(bitset *a, const bitset *b);
// Complements the first n bits: the set becomes n / 32 + 1 words long,
// every word is inverted and bits n and above are clear. A null set is
// ignored; n = 0 gives one zero word.
void s_complement_bitset(bitset *s, uint32_t n);
// 1 when both have the same word count and the same words.
int s_bitsets_equal(const bitset *a, const bitset *b);
// Releases the words and the record; null is ignored.
void free_bitset(bitset *s);
