// One name per byte in korvash-traditional: beside the special registers'
// bytes, every byte of the math library's areas is named by its AEXP, AARGB,
// BEXP or BARGB symbol at offset 0, and every bit test's register is
// normalised.
#include <string>
#include <vector>

#include "ir/gensymbols.h"
#include "optimise/opt18.h"
#include "tests/optimise/blockpass.h"

namespace {

// The fixture of the block passes gives the compiler's register and
// math-library symbols.
using NormaliseTest = BlockPassTest;

struct reference {
  symbol *sym;
  int32_t offset;
};

std::string text(reference r) { return std::string(r.sym->name) + "+" + std::to_string(r.offset); }

reference normalised(reference r) {
  s_normalize_symref(&r.sym, &r.offset);
  return r;
}

// The areas as the library lays them out: in each group the exponent byte is
// at address 0 and byte k of the argument area k+1 below it; the remainder
// area is the upper half of the A argument area, REMBn at AARGB(n+4).
struct area_byte {
  symbol *sym;
  int group;    // 0: AEXP, AARGB, REMB; 1: BEXP, BARGB
  int address;  // relative to the group's exponent byte
  bool remainder;
};

std::vector<area_byte> area_bytes() {
  symbol *const aarg[] = {AARGB0sym, AARGB1sym, AARGB2sym, AARGB3sym,
                          AARGB4sym, AARGB5sym, AARGB6sym, AARGB7sym};
  symbol *const barg[] = {BARGB0sym, BARGB1sym, BARGB2sym, BARGB3sym};
  symbol *const remb[] = {REMB0sym, REMB1sym, REMB2sym, REMB3sym};
  std::vector<area_byte> bytes = {{AEXPsym, 0, 0, false}, {BEXPsym, 1, 0, false}};
  for (int k = 0; k < 8; ++k)
    bytes.push_back({aarg[k], 0, -(k + 1), false});
  for (int k = 0; k < 4; ++k)
    bytes.push_back({barg[k], 1, -(k + 1), false});
  for (int n = 0; n < 4; ++n)
    bytes.push_back({remb[n], 0, -(n + 5), true});
  return bytes;
}

// The exponent or argument byte at the address, if the group has one there.
const area_byte *canonical(const std::vector<area_byte> &bytes, int group, int address) {
  for (const area_byte &b : bytes)
    if (b.group == group && b.address == address && !b.remainder)
      return &b;
  return nullptr;
}

// A reference to an area symbol plus an offset that lands on a byte of its
// own area (for REMB on a remainder byte, REMBn + 0 included; for the others
// above the symbol itself, up to the exponent) becomes the name of that byte
// at offset 0; any other reference stays as it is. That is 56 references.
TEST_F(NormaliseTest, EveryMathAreaByteGetsOneName) {
  const std::vector<area_byte> bytes = area_bytes();
  int rewritten = 0;
  for (const area_byte &from : bytes)
    for (int32_t offset = 0; offset <= 9; ++offset) {
      int address = from.address + offset;
      bool lands = from.remainder ? address <= -5 : offset > 0 && address <= 0;
      reference expected = {from.sym, offset};
      if (lands) {
        const area_byte *to = canonical(bytes, from.group, address);
        ASSERT_NE(to, nullptr);
        expected = {to->sym, 0};
        ++rewritten;
      }
      EXPECT_EQ(text(normalised({from.sym, offset})), text(expected));
    }
  EXPECT_EQ(rewritten, 56);
}

// The special registers' rows come first and are those of korvash-extended.
TEST_F(NormaliseTest, RegisterRowsStay) {
  const struct {
    reference from, to;
  } cases[] = {
      {{FSR0Hsym, 0}, {FSR0Lsym, 1}},     {{POSTDEC0sym, 2}, {INDF0sym, 0}},
      {{FSR2sym, 1}, {FSR2Lsym, 1}},      {{TBLPTRUsym, 0}, {TBLPTRLsym, 2}},
      {{FSR0Hsym, 1}, {FSR0Hsym, 1}},     {{WREGsym, 0}, {WREGsym, 0}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(text(normalised(c.from)), text(c.to));
}

// Every operand of the list is reached, a bit test's register whatever it
// is; both words of an LFSR name the same byte afterwards.
TEST_F(NormaliseTest, ReachesOperandsAndEveryBitTest) {
  code.add(ocodeBFunct(fn, 1, "t.c"));
  code.inst2(i18_MOVFF(AARGB1sym, 1, REMB1sym, 1), i18_MOVFF2(AARGB1sym, 1, REMB1sym, 1));
  code.inst2(i18_LFSR(AARGB2sym, 3, 0), i18_LFSR2(AARGB2sym, 3, 0));
  code.inst(i18_MOVWF(BARGB3sym, 2));
  code.add(ocodeBTFBSLiteral(REMB1sym, 0, 0, 7, 2, 1, "t.c"));
  code.add(ocodeBTFBCLiteral(FSR1Hsym, 0, 0, 1, 2, 1, "t.c"));
  code.inst(i18_RETURN(0));
  code.add(ocodeEFunct(fn, 9, "t.c"));
  opt_normalize_symrefs(code.head);
  EXPECT_EQ(listing_without_positions(code.head, true),
            "movff AARGB0\nword2 AARGB4\nlfsr 0, AEXP\nword2 AEXP\nmovwf BARGB1, 0\n"
            "OC_BTFBS AARGB5+0, 7, 0 --> 2\nOC_BTFBC FSR1L+1, 1, 0 --> 2\nreturn 0\n");
}

}  // namespace
