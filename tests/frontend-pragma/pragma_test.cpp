// The pragma directives: each form's record, the lookahead left empty, and
// the messages of malformed lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/varlocate.h"
#include "pragma_fixture.h"

namespace {

constexpr int kIdentifier = 259;

const char *Text(intptr_t word) { return reinterpret_cast<const char *>(word); }

// Holds the name as a std::string, so that two lists compare by content and not by pointer.
struct Save {
  int kind;
  std::string name;
  bool operator==(const Save &other) const { return kind == other.kind && name == other.name; }
};

// Word 6 carries the head of a linked list as an integer; zero means no items and gives an empty
// vector. The list's own order is kept.
std::vector<Save> SaveList(const pragma_record &record)
{
  std::vector<Save> items;
  for (auto *item = reinterpret_cast<const pragma_save_item *>(record.word[6]); item; item = item->next)
    items.push_back({item->kind, item->name});
  return items;
}

TEST(SectionPragma, DefaultSectionWhenNothingFollows)
{
  LexResult r = LexPragmas("\n#pragma udata\n");
  ASSERT_EQ(r.pragmas.size(), 1u);
  const pragma_record &p = r.pragmas[0];
  EXPECT_EQ(p.word[0], PRAGMA_SECTION);
  EXPECT_EQ(p.word[1], 2);
  EXPECT_STREQ(Text(p.word[2]), "t.c");
  EXPECT_EQ(p.word[3], PRAGMA_UDATA);
  for (int w = 4; w < 10; ++w)
    EXPECT_EQ(p.word[w], 0) << w;
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(yylookahead, -1);
}

TEST(SectionPragma, AttributesNameAndAddress)
{
  // The two attributes set words 5 (overlay) and 7 (access), while word 6 stays 0. Word 8 tells
  // that an address was given, so that an absent address can be told from address 0 in word 9.
  LexResult r = LexPragmas("#pragma romdata overlay access tables = 0x300\n");
  ASSERT_EQ(r.pragmas.size(), 1u);
  const pragma_record &p = r.pragmas[0];
  EXPECT_EQ(p.word[3], PRAGMA_ROMDATA);
  EXPECT_STREQ(Text(p.word[4]), "tables");
  EXPECT_EQ(p.word[5], 1);
  EXPECT_EQ(p.word[6], 0);
  EXPECT_EQ(p.word[7], 1);
  EXPECT_EQ(p.word[8], 1);
  EXPECT_EQ(p.word[9], 0x300);
}

// Addresses follow C's notation for integers: 010 is octal and gives 8, while 4096 is decimal.
// Without "=", both the absolute flag and the address are 0.
TEST(SectionPragma, KindsAndAddressBases)
{
  struct Case {
    const char *text;
    int kind;
    const char *name;
    int absolute;
    long address;
  } cases[] = {
      {"#pragma code main_code\n", PRAGMA_CODE, "main_code", 0, 0},
      {"#pragma idata access fast\n", PRAGMA_IDATA, "fast", 0, 0},
      {"#pragma udata buffers = 010\n", PRAGMA_UDATA, "buffers", 1, 8},
      {"#pragma romdata t = 4096\n", PRAGMA_ROMDATA, "t", 1, 4096},
  };
  for (const Case &c : cases) {
    LexResult r = LexPragmas(c.text);
    ASSERT_EQ(r.pragmas.size(), 1u) << c.text;
    EXPECT_EQ(r.pragmas[0].word[3], c.kind) << c.text;
    EXPECT_STREQ(Text(r.pragmas[0].word[4]), c.name) << c.text;
    EXPECT_EQ(r.pragmas[0].word[8], c.absolute) << c.text;
    EXPECT_EQ(r.pragmas[0].word[9], c.address) << c.text;
    EXPECT_EQ(r.output, "") << c.text;
  }
}

// A repeated attribute costs a message for each occurrence after the first, but the record is
// still produced. Two "access" give one 1014; three "overlay" give two.
TEST(SectionPragma, RepeatedAttributeReportedOnce)
{
  LexResult r = LexPragmas("#pragma romdata access access tables\n");
  ASSERT_EQ(r.pragmas.size(), 1u);
  EXPECT_EQ(r.pragmas[0].word[7], 1);
  EXPECT_EQ(MessageNumbers(r.output), std::vector<int>{1014});
  EXPECT_NE(r.output.find("redundant attribute specifier declaring section 'access'"), std::string::npos)
      << r.output;
  r = LexPragmas("#pragma code overlay overlay overlay x\n");
  EXPECT_EQ(MessageNumbers(r.output), (std::vector<int>{1014, 1014}));
}

TEST(SectionPragma, MalformedLinesYieldNoToken)
{
  const char *lines[] = {
      "#pragma code overlay\n",      // attributes without a name
      "#pragma idata sec junk\n",    // more after the name
      "#pragma udata 5\n",           // no name
      "#pragma code sec = other\n",  // address not an integer constant
      "#pragma code sec = \n",       // no address
  };
  for (const char *line : lines) {
    // The text after the bad line shows where lexing resumes: the rest of the directive is
    // dropped, and "after" arrives as the only token.
    LexResult r = LexPragmas(std::string(line) + "after\n");
    EXPECT_TRUE(r.pragmas.empty()) << line;
    EXPECT_EQ(MessageNumbers(r.output), std::vector<int>{1013}) << line;
    EXPECT_NE(r.output.find("error in pragma directive"), std::string::npos) << line;
    EXPECT_EQ(r.tokens, std::vector<int>{kIdentifier}) << line << ": the next line is lexed";
  }
}

TEST(InterruptPragma, TemporarySectionAndSaveList)
{
  LexResult r = LexPragmas("#pragma interruptlow isr tmpsec save=PROD, section(\".tmpdata\")\n");
  ASSERT_EQ(r.pragmas.size(), 1u);
  const pragma_record &p = r.pragmas[0];
  EXPECT_EQ(p.word[0], PRAGMA_INTERRUPT);
  EXPECT_STREQ(Text(p.word[3]), "isr");
  EXPECT_STREQ(Text(p.word[4]), "tmpsec");
  EXPECT_EQ(p.word[5], 0);
  // Items come out in reverse source order: PROD is written first and the section second, yet the
  // section heads the list.
  EXPECT_EQ(SaveList(p), (std::vector<Save>{{SAVE_SECTION, ".tmpdata"}, {SAVE_SYMBOL, "PROD"}}));
  EXPECT_EQ(r.output, "");
}

// Word 5 is 1 for "interrupt" and 0 for "interruptlow". A bare "save" with no "=" is accepted and
// means an empty list.
TEST(InterruptPragma, HighPriorityWithoutExtras)
{
  LexResult r = LexPragmas("#pragma interrupt high_isr\n#pragma interrupt isr2 save\n");
  ASSERT_EQ(r.pragmas.size(), 2u);
  for (const pragma_record &p : r.pragmas) {
    EXPECT_EQ(p.word[5], 1);
    EXPECT_EQ(p.word[4], 0);
    EXPECT_TRUE(SaveList(p).empty());
  }
  EXPECT_EQ(r.output, "");
}

// A refused register is reported and left out of the list, but the directive still yields its
// record.
TEST(InterruptPragma, ProtectedRegistersAreRefused)
{
  LexResult r = LexPragmas("#pragma interrupt isr save=WREG\n");
  ASSERT_EQ(r.pragmas.size(), 1u);
  EXPECT_TRUE(SaveList(r.pragmas[0]).empty());
  EXPECT_EQ(MessageNumbers(r.output), std::vector<int>{1019});
  EXPECT_NE(r.output.find("'WREG' is a compiler managed resource - it should not appear in a save= list"),
            std::string::npos);
  // Four of the six names are refused, FSR0, FSR2H, BSR and STATUS, which gives four messages.
  // Only a and b remain, in reverse order.
  r = LexPragmas("#pragma interrupt isr save=FSR0, a, FSR2H, BSR, b, STATUS\n");
  ASSERT_EQ(r.pragmas.size(), 1u);
  EXPECT_EQ(SaveList(r.pragmas[0]), (std::vector<Save>{{SAVE_SYMBOL, "b"}, {SAVE_SYMBOL, "a"}}));
  EXPECT_EQ(MessageNumbers(r.output), (std::vector<int>{1019, 1019, 1019, 1019}));
}

TEST(InterruptPragma, Errors)
{
  // The items count is compared only where a record is expected; in the other rows it is just a
  // placeholder 0.
  struct Case {
    const char *line;
    bool produced;
    std::vector<int> messages;
    size_t items;
  } cases[] = {
      {"#pragma interrupt\n", false, {1018}, 0},
      {"#pragma interruptlow 3\n", false, {1018}, 0},
      {"#pragma interrupt isr save PROD\n", false, {1002, 1020}, 0},
      {"#pragma interrupt isr save=PROD,\n", true, {1017}, 1},
      {"#pragma interrupt isr save=PROD, 7 junk\n", true, {1017}, 1},
      {"#pragma interrupt isr save=section(x)\n", false, {1002, 1020}, 0},
      {"#pragma interrupt isr save=section(\"a\"\n", true, {1002}, 0},
      {"#pragma interrupt isr save=section(\"a\" x\n", false, {1002, 1020}, 0},
      {"#pragma interrupt isr tmp extra\n", false, {1020}, 0},
      {"#pragma interrupt isr save=a b\n", false, {1020}, 0},
  };
  // Some errors still leave a record. A trailing comma reports 1017 and keeps PROD, and a section(
  // left open at the end of the line reports 1002 and yields a record with no items. Input left
  // over on the line, reported as 1020, suppresses the record, so "save PROD" gives 1002 for the
  // missing "=" and then 1020.
  for (const Case &c : cases) {
    LexResult r = LexPragmas(std::string(c.line) + "next\n");
    EXPECT_EQ(r.pragmas.size(), c.produced ? 1u : 0u) << c.line;
    EXPECT_EQ(MessageNumbers(r.output), c.messages) << c.line << r.output;
    if (c.produced && !r.pragmas.empty()) {
      EXPECT_EQ(SaveList(r.pragmas[0]).size(), c.items) << c.line;
    }
    EXPECT_EQ(r.tokens.back(), kIdentifier) << c.line << ": the next line is lexed";
  }
  LexResult r = LexPragmas("#pragma interrupt isr save=section(x)\n");
  EXPECT_NE(r.output.find("syntax error, 'string constant' expected"), std::string::npos);
  EXPECT_NE(r.output.find("unexpected input following 'interrupt'"), std::string::npos);
  r = LexPragmas("#pragma interrupt\n");
  EXPECT_NE(r.output.find("function name expected in 'interrupt' pragma"), std::string::npos);
  r = LexPragmas("#pragma interrupt isr save=\n");
  EXPECT_NE(r.output.find("symbol name expected in 'interrupt' pragma"), std::string::npos);
}

// New entries go to the front of the list, so walking from the head to a head remembered earlier
// visits just what was added since. An entry of kind 0 is shown by its bank, another by its
// section, as in "a@3" and "x@fast_data".
std::vector<std::string> VarlocateEntries(const varlocate_item *stop)
{
  std::vector<std::string> entries;
  for (const varlocate_item *e = varlocate_list(); e != stop; e = e->next)
    entries.push_back(std::string(e->name) + "@" +
                      (e->kind == 0 ? std::to_string(e->bank) : std::string(e->section)));
  return entries;
}

TEST(VarlocatePragma, BankAndSectionGoToTheOptimiser)
{
  // The varlocate list outlives a LexPragmas call, so the old head is remembered before lexing to
  // leave out entries of other tests.
  const varlocate_item *before = varlocate_list();
  LexResult r = LexPragmas("#pragma varlocate 3 a, b\n#pragma varlocate \"fast_data\" x, y\n");
  EXPECT_TRUE(r.pragmas.empty());
  EXPECT_EQ(r.output, "");
  // Most recent first; the section's name without its quotes.
  EXPECT_EQ(VarlocateEntries(before), (std::vector<std::string>{"y@fast_data", "x@fast_data", "b@3", "a@3"}));
}

// Each line gives exactly one 1013 and the following line is still lexed. Banks 256 and 0x10F
// (271) are both too large, in decimal and in hexadecimal notation.
TEST(VarlocatePragma, Errors)
{
  const char *lines[] = {
      "#pragma varlocate x\n",       // neither a bank nor a section
      "#pragma varlocate 256 x\n",   // bank out of range
      "#pragma varlocate 0x10F c\n",
      "#pragma varlocate 1\n",       // no name
      "#pragma varlocate 1 x y\n",   // no comma
      "#pragma varlocate 1 x,\n",    // comma without a name
  };
  for (const char *line : lines) {
    LexResult r = LexPragmas(std::string(line) + "next\n");
    EXPECT_EQ(MessageNumbers(r.output), std::vector<int>{1013}) << line;
    EXPECT_EQ(r.tokens, std::vector<int>{kIdentifier}) << line;
  }
}

TEST(OtherPragmas, ListControlIsConsumedSilently)
{
  // Whatever follows nolist is skipped without a check, even numbers, strings and brackets, so
  // only the x on the last line becomes a token.
  LexResult r = LexPragmas("#pragma nolist junk 1 \"s\" ( )\n#pragma list\nx\n");
  EXPECT_TRUE(r.pragmas.empty());
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(r.tokens, std::vector<int>{kIdentifier});
}

TEST(OtherPragmas, UnknownPragmaWarns)
{
  LexResult r = LexPragmas("#pragma once_more a b\nx\n#pragma\n#pragma 12 13\n");
  EXPECT_TRUE(r.pragmas.empty());
  EXPECT_EQ(MessageNumbers(r.output), std::vector<int>{2002});
  EXPECT_NE(r.output.find("unknown pragma 'once_more'"), std::string::npos) << r.output;
  EXPECT_EQ(r.tokens, std::vector<int>{kIdentifier});
}

TEST(OtherPragmas, NamesAreCaseSensitive)
{
  LexResult r = LexPragmas("#pragma CODE x\n");
  EXPECT_TRUE(r.pragmas.empty());
  EXPECT_EQ(MessageNumbers(r.output), std::vector<int>{2002});
}

}  // namespace
