// The growable bit sets of the data-flow analysis.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "optimise/opt18-bitset.h"

namespace {

// A set holding the given bits, grown only as far as they need.
bitset *set_of(std::initializer_list<uint32_t> bits)
{
  // The caller owns the result, so the tests hand it to Sets::keep. The highest bit sets the
  // length: {1, 40} gives two words, since 40 / 32 is 1.
  bitset *s = alloc_bitset();
  for (uint32_t i : bits)
    s_set_bit(s, i);
  return s;
}

// Shows only the nwords words in use, so a set with no words gives an empty vector even if it
// still has an array.
std::vector<uint32_t> words(const bitset *s) { return std::vector<uint32_t>(s->bits, s->bits + s->nwords); }

// Frees its sets when the scope ends. Each set may be kept only once, or it would be freed twice.
struct Sets {
  std::vector<bitset *> owned;
  bitset *keep(bitset *s) {
    owned.push_back(s);
    return s;
  }
  ~Sets() {
    for (bitset *s : owned)
      free_bitset(s);
  }
};

TEST(Bitset, NewSetIsEmptyAndReadsClearEverywhere)
{
  Sets sets;
  bitset *s = sets.keep(alloc_bitset());
  EXPECT_EQ(s->nwords, 0u);
  EXPECT_EQ(s->bits, nullptr);
  // With no words at all, even bit 0 lies past the end; such reads give 0 and need no growth.
  EXPECT_EQ(s_test_bit(s, 0), 0);
  EXPECT_EQ(s_test_bit(s, 1000), 0);
  EXPECT_EQ(s_test_bit(nullptr, 3), 0);
}

TEST(Bitset, SettingABitGrowsToItsWordWithZeroFill)
{
  Sets sets;
  bitset *s = sets.keep(set_of({3}));
  EXPECT_EQ(words(s), (std::vector<uint32_t>{0x8u}));
  s_set_bit(s, 31);
  EXPECT_EQ(s->nwords, 1u);
  s_set_bit(s, 32);  // first bit of the second word
  s_set_bit(s, 100);
  // Bit 100 is bit 4 of word 3 (100 = 3 * 32 + 4), hence 0x10. Word 2 was only passed over by the
  // growth and must read zero.
  EXPECT_EQ(words(s), (std::vector<uint32_t>{0x80000008u, 0x1u, 0x0u, 0x10u}));
  EXPECT_EQ(s_test_bit(s, 100), 1);
  EXPECT_EQ(s_test_bit(s, 99), 0);
  s_set_bit(s, 3);  // already set: no change
  EXPECT_EQ(s->nwords, 4u);
}

TEST(Bitset, CopyIsIndependentAndNullCopiesAsEmpty)
{
  Sets sets;
  bitset *s = sets.keep(set_of({1, 40}));
  bitset *copy = sets.keep(s_copy_bitset(s));
  EXPECT_EQ(words(copy), words(s));
  // Separate arrays matter twice: a write to the copy must not reach the source, and both sets are
  // freed.
  EXPECT_NE(copy->bits, s->bits);
  s_set_bit(copy, 2);
  EXPECT_EQ(s_test_bit(s, 2), 0);
  bitset *from_null = sets.keep(s_copy_bitset(nullptr));
  EXPECT_EQ(from_null->nwords, 0u);
  bitset *from_empty = sets.keep(s_copy_bitset(sets.keep(alloc_bitset())));
  EXPECT_EQ(from_empty->nwords, 0u);
  EXPECT_EQ(from_empty->bits, nullptr);
}

TEST(Bitset, UnionGrowsToTheLongerAndIgnoresNullOrEmpty)
{
  Sets sets;
  bitset *a = sets.keep(set_of({0}));
  s_union_bitsets(a, sets.keep(set_of({5, 70})));
  // Bit 70 is bit 6 of word 2, giving 0x40; bits 0 and 5 share word 0, giving 0x21.
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0x21u, 0x0u, 0x40u}));
  s_union_bitsets(a, sets.keep(set_of({1})));  // shorter b: a keeps its length
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0x23u, 0x0u, 0x40u}));
  s_union_bitsets(a, nullptr);
  s_union_bitsets(a, sets.keep(alloc_bitset()));
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0x23u, 0x0u, 0x40u}));
}

TEST(Bitset, IntersectWithShorterSetClearsTheWordsBeyondIt)
{
  Sets sets;
  bitset *a = sets.keep(set_of({0, 1, 33, 65}));  // three words
  s_intersect_bitsets(a, sets.keep(set_of({1, 2})));  // one word
  // Word 0 is 0x3 & 0x6 = 0x2. The words beyond b become zero but still count, so nwords stays 3.
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0x2u, 0x0u, 0x0u}));
}

TEST(Bitset, IntersectWithLongerSetKeepsALength)
{
  Sets sets;
  bitset *a = sets.keep(set_of({4}));
  s_intersect_bitsets(a, sets.keep(set_of({4, 90})));
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0x10u}));
}

TEST(Bitset, IntersectWithNullOrEmptyEmptiesAndReleasesTheWords)
{
  Sets sets;
  // The cast gives both list elements the same type, which the loop's braced list needs.
  for (bitset *b : {static_cast<bitset *>(nullptr), sets.keep(alloc_bitset())}) {
    bitset *a = sets.keep(set_of({3, 64}));
    s_intersect_bitsets(a, b);
    EXPECT_EQ(a->nwords, 0u);
    EXPECT_EQ(a->bits, nullptr);
    s_set_bit(a, 2);  // still usable afterwards
    EXPECT_EQ(words(a), (std::vector<uint32_t>{0x4u}));
  }
}

// A set rewritten in place keeps its array, and what was beyond the new
// words never shows again when it grows.
TEST(Bitset, AssignAndClearReuseTheArrayWithoutStaleWords)
{
  Sets sets;
  bitset *a = sets.keep(set_of({1, 70}));
  // Bit 70 made this array at least three words long, so the union and the growth to three words
  // below fit in it.
  const uint32_t *array = a->bits;
  s_clear_bitset(a);
  EXPECT_EQ(a->nwords, 0u);
  EXPECT_EQ(s_test_bit(a, 70), 0);
  s_union_bitsets(a, sets.keep(set_of({5})));
  EXPECT_EQ(a->bits, array);
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0x20u}));
  // Word 2 held 0x40 before the clear, so growing over it has to write zero again.
  s_grow_bitset(a, 3);
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0x20u, 0u, 0u}));  // bit 70 stays gone

  s_assign_bitset(a, sets.keep(set_of({33})));
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0u, 0x2u}));
  EXPECT_EQ(a->bits, array);
  s_assign_bitset(a, nullptr);
  EXPECT_EQ(a->nwords, 0u);
  s_assign_bitset(a, sets.keep(set_of({100})));  // longer than the array held
  EXPECT_EQ(a->nwords, 4u);
  EXPECT_EQ(s_test_bit(a, 100), 1);
  EXPECT_EQ(s_test_bit(a, 33), 0);
}

TEST(Bitset, IntersectNotWorksOverTheCommonWordsOnly)
{
  Sets sets;
  bitset *a = sets.keep(set_of({0, 1, 40}));
  s_intersect_not_bitsets(a, sets.keep(set_of({1})));  // b shorter: word 1 untouched
  // Word 0 is 0x3 & ~0x2 = 0x1; bit 40 is bit 8 of word 1, so 0x100 stays.
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0x1u, 0x100u}));
  s_intersect_not_bitsets(a, sets.keep(set_of({0, 40, 200})));  // b longer: a keeps its length
  EXPECT_EQ(words(a), (std::vector<uint32_t>{0x0u, 0x0u}));
  bitset *c = sets.keep(set_of({7}));
  // A null b removes nothing here, whereas s_intersect_bitsets with null empties the set.
  s_intersect_not_bitsets(c, nullptr);
  EXPECT_EQ(words(c), (std::vector<uint32_t>{0x80u}));
}

// The expected length is n / 32 + 1 words, so a multiple of 32 ends in a zero word: n = 64 gives
// three.
struct ComplementCase {
  std::vector<uint32_t> bits;  // of the set before
  uint32_t n;
  std::vector<uint32_t> expected_words;
};

TEST(Bitset, ComplementWithinTheFirstNBits)
{
  const ComplementCase cases[] = {
      {{}, 40, {0xFFFFFFFFu, 0xFFu}},                    // bits 0..39
      {{}, 64, {0xFFFFFFFFu, 0xFFFFFFFFu, 0x0u}},         // third word zero
      {{}, 0, {0x0u}},                                    // one empty word
      {{}, 1, {0x1u}},
      {{}, 32, {0xFFFFFFFFu, 0x0u}},
      {{0, 5, 39}, 40, {0xFFFFFFDEu, 0x7Fu}},
      {{2}, 3, {0x3u}},
      {{0, 1, 2}, 3, {0x0u}},
  };
  for (const ComplementCase &c : cases) {
    // Declared inside the loop so that each row's set is freed before the next row.
    Sets sets;
    bitset *s = sets.keep(alloc_bitset());
    for (uint32_t i : c.bits)
      s_set_bit(s, i);
    // For {0, 5, 39} and n = 40, word 0 loses bits 0 and 5 (0xFFFFFFDE), and word 1 keeps 0xFF
    // without bit 7, 0x7F.
    s_complement_bitset(s, c.n);
    EXPECT_EQ(words(s), c.expected_words) << "n = " << c.n;
  }
  s_complement_bitset(nullptr, 10);  // ignored
}

TEST(Bitset, ComplementOfALongerSetLeavesNoBitAtOrAboveN)
{
  Sets sets;
  bitset *s = sets.keep(set_of({1, 100}));
  s_complement_bitset(s, 4);
  // The four words shrink to one: the low four bits 0xF without bit 1 are 0xD, and bit 100 is
  // dropped, not inverted.
  EXPECT_EQ(words(s), (std::vector<uint32_t>{0xDu}));
}

TEST(Bitset, EqualityComparesWordCountAndWords)
{
  Sets sets;
  EXPECT_TRUE(s_bitsets_equal(sets.keep(alloc_bitset()), sets.keep(alloc_bitset())));
  // The order in which bits are set leaves no trace in the words.
  EXPECT_TRUE(s_bitsets_equal(sets.keep(set_of({3, 40})), sets.keep(set_of({40, 3}))));
  EXPECT_FALSE(s_bitsets_equal(sets.keep(set_of({3})), sets.keep(set_of({4}))));
  // The same bits in a longer array still count as a change.
  bitset *longer = sets.keep(set_of({3, 40}));
  // Removing bit 40 leaves {0x8, 0x0} against {0x8}: the word count alone makes them unequal.
  s_intersect_not_bitsets(longer, sets.keep(set_of({40})));
  EXPECT_FALSE(s_bitsets_equal(longer, sets.keep(set_of({3}))));
}

TEST(Bitset, FreeIgnoresNull) { free_bitset(nullptr); }

}  // namespace
