// Every program word of every core: which words are instructions, which row
// decodes them where rows overlap, and that the setters and getters agree
// with the decoding of each word and each row.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "device/teshinst.h"

namespace {

struct WordRange {
  unsigned lo, hi;
};

struct CoreFacts {
  instruction_set set;
  unsigned width;
  std::vector<WordRange> unmatched;
  unsigned unmatched_count;
  int rows;
};

const CoreFacts kCores[] = {
    {1, 14, {{0x0001, 0x0007}, {0x000A, 0x001F}, {0x0021, 0x003F}, {0x0041, 0x005F},
             {0x0068, 0x007F}, {0x3B00, 0x3BFF}}, 371, 37},
    {2, 16, {{0x0006, 0x0007}, {0x0009, 0x000D}, {0x000F, 0x00FF}, {0x3500, 0x37FF},
             {0xB900, 0xB9FF}, {0xBD00, 0xBFFF}}, 2040, 61},
    {3, 12, {{0x010, 0x01F}, {0x041, 0x05F}}, 47, 33},
    {4, 16, {{0x0002, 0x0002}, {0x0015, 0x001F}, {0x0023, 0x00DF}, {0x00E2, 0x00FE},
             {0xEE40, 0xEEFF}}, 422, 90},
};

void PrintTo(const CoreFacts &c, std::ostream *os) { *os << "set " << c.set; }

bool isExtendedOnly(instruction_type t) {
  switch (t) {
  case ADDFSR: case ADDULNK: case CALLW: case MOVSF: case MOVSS: case PUSHL: case SUBFSR:
  case SUBULNK:
    return true;
  default:
    return false;
  }
}

bool inRanges(const std::vector<WordRange> &ranges, unsigned w) {
  for (const WordRange &r : ranges)
    if (w >= r.lo && w <= r.hi)
      return true;
  return false;
}

void setOperandN(uint16_t *w, uint16_t v, instruction_set set, int n) {
  if (n == 0)
    setOperandOne(w, v, set);
  else if (n == 1)
    setOperandTwo(w, v, set);
  else
    setOperandThree(w, v, set);
}

class Sweep : public ::testing::TestWithParam<CoreFacts> {};

// Exactly the stated words match no row; the others decode, and rebuilding a
// word from its own type and operand values changes nothing. Bits above a
// narrow core's word are ignored by decoding and kept by every setter.
TEST_P(Sweep, EveryWord) {
  const CoreFacts &c = GetParam();
  const unsigned words = 1u << c.width;
  const uint16_t high = (uint16_t)~(words - 1);
  unsigned unmatched = 0;
  for (unsigned w = 0; w < words; w++) {
    const bool expected = !inRanges(c.unmatched, w);
    ASSERT_EQ(isOpcodeValid(w, c.set, 1), expected) << std::hex << "word 0x" << w;
    if (!expected) {
      unmatched++;
      ASSERT_EQ(isOpcodeValid(w | high, c.set, 1), 0);
      continue;
    }
    const instruction_type t = getInstType(w, c.set);
    ASSERT_EQ(isOpcodeValid(w, c.set, 0), c.set != 4 || !isExtendedOnly(t))
        << std::hex << "word 0x" << w;
    uint16_t x = w;
    setInstType(&x, t, c.set);
    ASSERT_EQ(x, w) << std::hex << "setInstType on 0x" << w;
    for (int n = 0; n < 3; n++) {
      const unsigned v = getOperand(w, c.set, n);
      if (!hasOperand(t, c.set, n)) {
        ASSERT_EQ(v, 0u);
      }
      x = w;
      setOperandN(&x, (uint16_t)v, c.set, n);
      ASSERT_EQ(x, w) << std::hex << "operand " << n << " of 0x" << w;
    }
    if (high) {
      const uint16_t wh = (uint16_t)(w | high);
      ASSERT_EQ(getInstType(wh, c.set), t);
      ASSERT_EQ(isOpcodeValid(wh, c.set, 1), 1);
      for (int n = 0; n < 3; n++)
        ASSERT_EQ(getOperand(wh, c.set, n), getOperand(w, c.set, n));
      x = wh;
      setInstType(&x, t, c.set);
      ASSERT_EQ(x, wh);
      for (int n = 0; n < 3; n++) {
        x = wh;
        setOperandN(&x, 0xFFFF, c.set, n);
        ASSERT_EQ(x & high, high);
      }
    }
  }
  EXPECT_EQ(unmatched, c.unmatched_count);
}

// Each row built from scratch: setInstType then every operand field filled
// with all ones (extra bits dropped), read back, and cleared again; the other
// operands keep their values.
TEST_P(Sweep, RowRoundTrip) {
  const CoreFacts &c = GetParam();
  const uint16_t high = c.width < 16 ? (uint16_t)~((1u << c.width) - 1) : 0;
  int rows = 0;
  for (instruction_type t = 1; t <= INSTRUCTION_TYPE_COUNT; t++) {
    instruction_type found = 0;
    if (!mnemonic2type(getInstName(t), &found, c.set, 1))
      continue;
    ASSERT_EQ(found, t);
    rows++;
    for (uint16_t start : {(uint16_t)0, high}) {
      uint16_t w = start;
      setInstType(&w, t, c.set);
      if (getInstType(w, c.set) != t) {
        // Only TRIS shares its zero-operand word with NOP; give it operand 1.
        ASSERT_EQ(t, TRIS);
        ASSERT_EQ(getInstType(w, c.set), NOP);
        w |= 1;
      }
      ASSERT_EQ(getInstType(w, c.set), t);
      const uint16_t base = w;
      uint16_t fields = 0;
      for (int n = 0; n < 3; n++) {
        unsigned before[3];
        for (int m = 0; m < 3; m++)
          before[m] = getOperand(base, c.set, m);
        uint16_t x = base;
        setOperandN(&x, 0xFFFF, c.set, n);
        if ((t == ADDFSR || t == SUBFSR) && n == 0) {
          // FSR number 3 turns the word into ADDULNK or SUBULNK.
          ASSERT_EQ(getInstType(x, c.set), t == ADDFSR ? ADDULNK : SUBULNK);
          continue;
        }
        const unsigned v = getOperand(x, c.set, n);
        if (v == 0) {
          // No field in the first word: the setter leaves the word alone.
          ASSERT_EQ(x, base) << getInstName(t) << " operand " << n;
          if (hasOperand(t, c.set, n)) {  // only the operands kept in a second word
            ASSERT_TRUE(c.set == 4 && n == 1 && (t == MOVFF || t == MOVSF || t == MOVSS))
                << getInstName(t) << " operand " << n;
          }
          continue;
        }
        ASSERT_TRUE(hasOperand(t, c.set, n)) << getInstName(t);
        ASSERT_EQ(v & (v + 1), 0u) << getInstName(t) << ": field is not all ones";
        ASSERT_EQ(getInstType(x, c.set), t) << getInstName(t);
        for (int m = 0; m < 3; m++) {
          if (m != n) {
            ASSERT_EQ(getOperand(x, c.set, m), before[m]) << getInstName(t);
          }
        }
        uint16_t cleared = x;
        setOperandN(&cleared, (uint16_t)(v + 1), c.set, n);  // only dropped bits set
        ASSERT_EQ(getOperand(cleared, c.set, n), 0u) << getInstName(t);
        const uint16_t field = x ^ cleared;
        ASSERT_EQ((unsigned)__builtin_popcount(field), (unsigned)__builtin_popcount(v));
        ASSERT_EQ(field & (uint16_t)(field + (field & -field)), 0) << "field not contiguous";
        ASSERT_EQ(field & high, 0);
        ASSERT_EQ(field & fields, 0) << getInstName(t) << ": fields overlap";
        fields |= field;
        ASSERT_EQ(cleared, (uint16_t)(base & ~field)) << getInstName(t);
      }
    }
  }
  EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Cores, Sweep, ::testing::ValuesIn(kCores),
                         [](const auto &info) { return "Set" + std::to_string(info.param.set); });

// Overlapping rows: the row with more fixed bits decodes the word.
struct Decoded {
  instruction_set set;
  unsigned lo, hi;
  instruction_type type;
};

TEST(Decode, MostFixedBitsWins) {
  const Decoded cases[] = {
      {4, 0xE800, 0xE8BF, ADDFSR},  {4, 0xE8C0, 0xE8FF, ADDULNK},
      {4, 0xE900, 0xE9BF, SUBFSR},  {4, 0xE9C0, 0xE9FF, SUBULNK},
      {4, 0xF000, 0xFFFF, WORD2},
      {1, 0x0000, 0x0000, NOP},     {1, 0x0020, 0x0020, NOP},
      {1, 0x0040, 0x0040, NOP},     {1, 0x0060, 0x0060, NOP},
      {1, 0x0061, 0x0061, TRIS},    {1, 0x0062, 0x0062, OPTION},
      {1, 0x0063, 0x0063, SLEEP},   {1, 0x4063, 0x4063, SLEEP},
      {1, 0x0064, 0x0064, CLRWDT},  {1, 0x0065, 0x0067, TRIS},
      {3, 0x000, 0x000, NOP},       {3, 0x001, 0x001, TRIS},
      {3, 0x002, 0x002, OPTION},    {3, 0x003, 0x003, SLEEP},
      {3, 0x004, 0x004, CLRWDT},    {3, 0x005, 0x00F, TRIS},
  };
  for (const Decoded &d : cases)
    for (unsigned w = d.lo; w <= d.hi; w++)
      EXPECT_EQ(getInstType(w, d.set), d.type) << "set " << d.set << std::hex << " word 0x" << w;
}

}  // namespace
