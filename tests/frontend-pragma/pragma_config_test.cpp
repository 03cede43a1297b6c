// #pragma config: parsing against the device's table, applying the pairs,
// the configuration sections and the --help-config listing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/config_info.h"
#include "device/teshproc.h"
#include "driver/main.h"
#include "frontend/initdata.h"
#include "frontend/pragma_config.h"
#include "frontend/symtbl.h"
#include "optimise/opt18.h"
#include "pragma_fixture.h"
#include "support/cerror.h"
#include "support/list.h"
#include "translate/trnlayer.h"

namespace {

constexpr int kDefault = TESHPROC_GENERIC_CODE;  // 8F8722

// The pairs of a record as "SETTING=VALUE", from the head of the list.
std::vector<std::string> Pairs(const pragma_record &record)
{
  std::vector<std::string> pairs;
  // word[3] carries the head of a linked list of assignments as an integer, so it has to be cast
  // back before the walk. Each node points to its setting and to the chosen value, and both names
  // are joined here for comparison as text.
  for (auto *c = reinterpret_cast<const config_assignment *>(record.word[3]); c; c = c->next)
    pairs.push_back(std::string(c->setting->name) + "=" + c->value->name);
  return pairs;
}

// The head of the list is the last pair written on the line, so a test that looks at the result's
// byte or setting without following next sees that last pair.
const config_assignment *Choices(const pragma_record &record)
{
  return reinterpret_cast<const config_assignment *>(record.word[3]);
}

// The pointer leads into the live table, so a test sees changes made by a later apply through it.
// An address the device lacks gives nullptr, and the callers dereference without a check, so they
// must ask for bytes the device has.
config_byte_table *Byte(uint32_t address)
{
  for (int b = 0; b < number_of_config_bytes; ++b)
    if (config_bytes[b].address == address)
      return &config_bytes[b];
  return nullptr;
}

// Lexes the text on the default device and applies every pragma at file
// scope, as translation would; returns the messages of both steps.
std::vector<int> Apply(const std::string &text, bool inside_function = false)
{
  // All lines are lexed before any pair is applied, so parse messages come first in the result.
  // The capture begins after lexing because the lexer's own messages are already held in r.output.
  LexResult r = LexPragmas(text);
  testing::internal::CaptureStdout();
  for (const pragma_record &p : r.pragmas)
    if (p.word[0] == PRAGMA_CONFIG)
      pragma_config_apply(Choices(p), inside_function);
  std::string output = r.output + testing::internal::GetCapturedStdout();
  return MessageNumbers(output);
}

class ConfigPragma : public testing::Test {
protected:
  void SetUp() override { ResetConfigBytes(kDefault); }
};

TEST_F(ConfigPragma, GenericProcessorRefusesEveryLine)
{
  // XYZ is no setting at all, yet it also gives 1227 and not 1224: the generic device is refused
  // before names are looked up. The single token left is the x of the last line.
  LexResult r = LexPragmas("#pragma config WDT = ON\n#pragma config XYZ\nx\n", kDefault, true);
  EXPECT_TRUE(r.pragmas.empty());
  EXPECT_EQ(MessageNumbers(r.output), (std::vector<int>{1227, 1227}));
  EXPECT_NE(r.output.find("cannot specify #pragma config directive when compiling for generic device"),
            std::string::npos);
  EXPECT_EQ(r.tokens.size(), 1u);
}

TEST_F(ConfigPragma, PairsFromLastToFirst)
{
  LexResult r = LexPragmas("#pragma config WDT = ON, WDTPS = 128, OSC = HS\n");
  ASSERT_EQ(r.pragmas.size(), 1u);
  EXPECT_EQ(r.pragmas[0].word[0], PRAGMA_CONFIG);
  EXPECT_EQ(Pairs(r.pragmas[0]), (std::vector<std::string>{"OSC=HS", "WDTPS=128", "WDT=ON"}));
  // OSC was written last, so it heads the list, and the byte it refers to is the one at 0x300001.
  EXPECT_EQ(Choices(r.pragmas[0])->byte, Byte(0x300001));
  EXPECT_EQ(r.output, "");
}

// One bad pair discards the good ones beside it: the first case has a valid OSC = HS before XYZ
// and still yields no record. Exactly one message is expected per line, so parsing must stop at
// the first error and skip to the line's end.
TEST_F(ConfigPragma, ParseErrorsDropTheWholeLine)
{
  struct Case {
    const char *line;
    int message;
    const char *text;
  } cases[] = {
      {"OSC = HS, XYZ = ON", 1224, "configuration setting 'XYZ' not recognized"},
      {"wdt = ON", 1224, "configuration setting 'wdt' not recognized"},
      {"WDT = on", 1225, "configuration value 'on' not recognized for configuration setting 'WDT'"},
      // The lexer upper-cases the text of an integer constant.
      {"WDTPS = 0x400", 1225, "configuration value '0X400' not recognized for configuration setting 'WDTPS'"},
      {"WDT ON", 1002, "syntax error, '=' expected"},
      {"WDT = ON WDTPS = 128", 1002, "syntax error, ',' expected"},
      {"WDT = ON; OSC = HS", 1002, "syntax error, ',' expected"},
  };
  for (const Case &c : cases) {
    LexResult r = LexPragmas(std::string("#pragma config ") + c.line + "\nnext\n");
    EXPECT_TRUE(r.pragmas.empty()) << c.line;
    EXPECT_EQ(MessageNumbers(r.output), std::vector<int>{c.message}) << c.line;
    EXPECT_NE(r.output.find(c.text), std::string::npos) << c.line << ": " << r.output;
    EXPECT_EQ(r.tokens.size(), 1u) << c.line << ": the next line is lexed";
  }
}

// A numeric value is compared as text, not as a number: 1024 is accepted here, while 0x400, the
// same number, is refused in the test above.
TEST_F(ConfigPragma, ValuesMatchBySpelling)
{
  LexResult r = LexPragmas("#pragma config WDTPS = 1024, BORV = 46\n");
  ASSERT_EQ(r.pragmas.size(), 1u);
  EXPECT_EQ(Pairs(r.pragmas[0]), (std::vector<std::string>{"BORV=46", "WDTPS=1024"}));
}

TEST_F(ConfigPragma, DeviceWithoutTableKnowsNoSetting)
{
  // A device with no table is not treated as generic: the name lookup simply fails, giving 1224
  // instead of 1227. The count is 0 along with the null table, so a loop bounded by the count
  // never touches the pointer.
  LexResult r = LexPragmas("#pragma config WDT = ON\n", 228);
  EXPECT_TRUE(r.pragmas.empty());
  EXPECT_EQ(MessageNumbers(r.output), std::vector<int>{1224});
  EXPECT_EQ(number_of_config_bytes, 0);
  EXPECT_EQ(config_bytes, nullptr);
}

TEST_F(ConfigPragma, ApplyingSetsTheMaskedBitsOnly)
{
  EXPECT_TRUE(Apply("#pragma config OSC = HS, IESO = ON\n#pragma config WDT = OFF, WDTPS = 128\n").empty());
  config_byte_table *osc = Byte(0x300001);
  // The low four bits of the default 0x07 are replaced by 0x02 for HS, and IESO adds 0x80, giving
  // 0x82. The set mask is the union of the two settings' bits, 0x0F and 0x80, hence 0x8F.
  EXPECT_EQ(osc->value, (0x07 & ~0x0F) | 0x02 | 0x80);  // FCMEN keeps its default
  EXPECT_EQ(osc->set_mask, 0x8F);
  config_byte_table *wdt = Byte(0x300003);
  // The 7 is stored one bit up, 7 << 1 = 0x0E, and WDT = OFF leaves bit 0 clear. Both settings
  // share this byte, so its mask becomes 0x1E | 0x01 = 0x1F.
  EXPECT_EQ(wdt->value, 0x0E);  // 128 is 2 to the 7: bits 14
  EXPECT_EQ(wdt->set_mask, 0x1F);
  EXPECT_EQ(Byte(0x300002)->set_mask, 0);
}

TEST_F(ConfigPragma, LastWinsInALineFirstAcrossLines)
{
  // The list runs from last to first, so OFF is applied before ON, and ON is then refused with
  // 1223. Across two lines the records are applied in source order, so there the ON of the first
  // line stays.
  EXPECT_EQ(Apply("#pragma config WDT = ON, WDT = OFF\n"), std::vector<int>{1223});
  EXPECT_EQ(Byte(0x300003)->value & 1, 0);
  // Clears the set mask left by the first half; otherwise both lines below would be refused.
  ResetConfigBytes(kDefault);
  EXPECT_EQ(Apply("#pragma config WDT = ON\n#pragma config WDT = OFF\n"), std::vector<int>{1223});
  EXPECT_EQ(Byte(0x300003)->value & 1, 1);
  // WDT is still marked as set by the lines above, so one more application is enough to provoke
  // the message. It is applied by hand because Apply returns message numbers and not the text.
  LexResult r = LexPragmas("#pragma config WDT = OFF\n");
  testing::internal::CaptureStdout();
  pragma_config_apply(Choices(r.pragmas[0]), 0);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("configuration setting 'WDT' has already been specified"), std::string::npos);
}

TEST_F(ConfigPragma, InsideFunctionBodyNothingIsApplied)
{
  EXPECT_EQ(Apply("#pragma config WDT = OFF\n", true), std::vector<int>{1222});
  EXPECT_EQ(Byte(0x300003)->set_mask, 0);
  EXPECT_EQ(Byte(0x300003)->value, 0x1F);
}

TEST_F(ConfigPragma, SetValueRefusesOnlyWhenEveryBitIsSet)
{
  LexResult r = LexPragmas("#pragma config BOREN = NOSLP\n");
  ASSERT_EQ(r.pragmas.size(), 1u);
  config_assignment *choice = const_cast<config_assignment *>(Choices(r.pragmas[0]));
  // The setting covers the bits 0x06. With just 0x02 marked, the first call succeeds, writes both
  // bits (NOSLP is 0x04) and marks the rest; the second call finds the whole of 0x06 marked and
  // returns 0.
  choice->byte->set_mask = 0x02;  // one of the setting's two bits
  EXPECT_EQ(pragma_config_set_value(choice), 1);
  EXPECT_EQ(choice->byte->value & 0x06, 0x04);
  EXPECT_EQ(pragma_config_set_value(choice), 0);
}

// --help-config for a processor: the exact listing.
std::string Help(int code)
{
  // The listing takes its device from this global, which is not put back afterwards.
  processor = code;
  testing::internal::CaptureStdout();
  pragma_config_help();
  return testing::internal::GetCapturedStdout();
}

TEST_F(ConfigPragma, HelpListing)
{
  std::string text = Help(kDefault);
  const char *start =
      "Configuration settings available for processor 8F8722\n"
      "  Oscillator Selection:\n"
      "    OSC = LP       \tLP\n"
      "    OSC = XT       \tXT\n"
      "    OSC = HS       \tHS\n"
      "    OSC = RC       \tRC\n"
      "    OSC = EC       \tEC-OSC2 as Clock Out\n"
      "    OSC = ECIO6    \tEC-OSC2 as RA6\n"
      "    OSC = HSPLL    \tHS-PLL Enabled\n"
      "    OSC = RCIO6    \tRC-OSC2 as RA6\n"
      "    OSC = INTIO67  \tINTRC-OSC2 as RA6, OSC1 as RA7\n"
      "    OSC = INTIO7   \tINTRC-OSC2 as Clock Out, OSC1 as RA7\n"
      "\n"
      "  Fail Safe Clock Monitor:\n"
      "    FCMEN = OFF    \tDisabled\n"
      "    FCMEN = ON     \tEnabled\n"
      "\n"
      "  Internal External Osc. Switch Over:\n"
      "    IESO = OFF     \tDisabled\n"
      "    IESO = ON      \tEnabled\n"
      "\n"
      "  Power Up Timer:\n"
      "    PWRT = ON      \tEnabled\n"
      "    PWRT = OFF     \tDisabled\n"
      "\n"
      "  Brown Out Reset:\n"
      "    BOREN = OFF    \tDisabled\n"
      "    BOREN = ON     \tSBOREN Enabled\n"
      "    BOREN = NOSLP  \tEnabled except SLEEP, SBOREN Disabled\n"
      "    BOREN = SBORDIS\tEnabled, SBOREN Disabled\n"
      "\n";
  // The exact comparison covers the beginning of the listing; the rest is sampled by one WDTPS
  // line and by the blank line that closes the last setting.
  EXPECT_EQ(text.substr(0, strlen(start)), start);
  EXPECT_NE(text.find("    WDTPS = 32768  \t1:32768\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "\n\n");
  // A pair longer than 15 characters is not cut.
  processor = 224;
  // Pairs are padded to 15 characters before the tab, as "BOREN = SBORDIS" fills exactly. "FOSC =
  // INTOSCIO_EC" has 18, so the tab must follow it directly.
  std::string usb = Help(224);
  EXPECT_NE(usb.find("    FOSC = INTOSCIO_EC\tInternal, RA6 as I/O, EC used by USB\n"), std::string::npos) << usb;
}

TEST_F(ConfigPragma, HelpWithoutTablePrintsTheHeaderOnly)
{
  EXPECT_EQ(Help(228), std::string("Configuration settings available for processor ") + getVornProcName(228) + "\n");
}

// ---- configuration sections: one symbol table per run, as in the compiler.

class ConfigSections : public ConfigPragma {
protected:
  // This runs once for the whole suite, so symbols and sections pile up in the master list from
  // test to test. That is why the tests take a mark and look just at what was added after it.
  static void SetUpTestSuite()
  {
    strcpy(ofile, "/tmp/objdir/main.o");
    if (dependent_file_list == nullptr)
      dependent_file_list = list_create(sizeof(char *));
    sym_begin_module();
    trnInitialize();
  }

  // The master list's items from position mark on.
  static std::vector<symbol *> Since(unsigned mark)
  {
    // Positions are counted from the head of the list, so a mark taken with Count stays right as
    // long as new items are appended at the end and none before it are removed.
    std::vector<symbol *> items;
    unsigned i = 0;
    for (void *p = list_first(master_symbol_list); p; p = list_next(p), ++i)
      if (i >= mark)
        items.push_back(*static_cast<symbol **>(p));
    return items;
  }

  static unsigned Count() { return master_symbol_list->count; }
};

TEST_F(ConfigSections, OneSectionPerTouchedByte)
{
  // The directory part must not reach the section names, which end in main.o alone.
  strcpy(ofile, "build/out/main.o");
  ASSERT_TRUE(Apply("#pragma config OSC = HS, IESO = ON, WDT = OFF\n").empty());
  // Gives the generator a current romdata section to return to. It is entered before the mark so
  // that it does not count among the generated items.
  sym_enter_section(SCN_ROMDATA, "tables", 0, 0, 1, 0, 0);
  unsigned mark = Count();
  testing::internal::CaptureStdout();
  pragma_config_generate_info();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  std::vector<symbol *> items = Since(mark);
  // Two bytes are touched, each giving a section marker followed by its variable, and a fifth item
  // re-enters the previous section: 2 * 2 + 1. OSC and IESO share one byte and so one section.
  ASSERT_EQ(items.size(), 5u);
  struct Expected {
    const char *section;
    uint32_t address;
    uint8_t value;
  } expected[] = {{".config_300001_main.o", 0x300001, 0x82}, {".config_300003_main.o", 0x300003, 0x1E}};
  for (int i = 0; i < 2; ++i) {
    symbol *marker = items[2 * i], *variable = items[2 * i + 1];
    ASSERT_EQ(marker->type, SYM_SECTION);
    sym_section *section = marker->data.marker.section;
    EXPECT_STREQ(section->name, expected[i].section);
    EXPECT_EQ(section->kind, SCN_ROMDATA);
    EXPECT_EQ(section->attributes, SCN_ABSOLUTE);
    EXPECT_EQ(section->address, (int)expected[i].address);
    ASSERT_EQ(variable->type, VARIABLE);
    EXPECT_EQ(strncmp(variable->name, "__config_", 9), 0) << variable->name;
    ASSERT_NE(variable->data.var.init, nullptr);
    EXPECT_EQ(variable->data.var.init->kind, VALUE_INITIALIZER);
    EXPECT_EQ(variable->data.var.init->value, expected[i].value);
    EXPECT_EQ(variable->data.var.init->next, nullptr);
    EXPECT_EQ(variable->data.var.type->location, ROM_LOC);
  }
  EXPECT_STRNE(items[1]->name, items[3]->name);
  // The romdata section of before is current again, unchanged.
  ASSERT_EQ(items[4]->type, SYM_SECTION);
  EXPECT_STREQ(items[4]->data.marker.section->name, "tables");
  EXPECT_EQ(sym_get_current_romdata_scn(), items[4]->data.marker.section);
  // The absolute attribute of the configuration sections must not carry over to the section that
  // was current before.
  EXPECT_EQ(sym_get_current_romdata_scn()->attributes, SCN_ACCESS);
}

TEST_F(ConfigSections, NothingSetNoSection)
{
  strcpy(ofile, "c:\\work\\other.o");
  unsigned mark = Count();
  pragma_config_generate_info();
  std::vector<symbol *> items = Since(mark);
  ASSERT_EQ(items.size(), 1u);  // the romdata section entered again
  EXPECT_EQ(items[0]->type, SYM_SECTION);
}

TEST_F(ConfigSections, ObjectNameAfterABackslash)
{
  strcpy(ofile, "c:\\work\\other.o");
  // DEBUG lies in the byte at 0x300006, which supplies the address in the section name; the
  // backslash has to end the directory part just as a slash does.
  ASSERT_TRUE(Apply("#pragma config DEBUG = ON\n").empty());
  unsigned mark = Count();
  pragma_config_generate_info();
  std::vector<symbol *> items = Since(mark);
  ASSERT_GE(items.size(), 1u);
  EXPECT_STREQ(items[0]->data.marker.section->name, ".config_300006_other.o");
}

// The variable-location list is applied when optimisation starts.
TEST_F(ConfigSections, VarlocateMarksKnownSymbols)
{
  symbol *banked = sym_create_symbol("banked_var", char_type, LINK_EXTERNAL, SC_NONE);
  symbol *placed = sym_create_symbol("placed_var", char_type, LINK_EXTERNAL, SC_NONE);
  sym_declare_symbol(banked, 1, 3, "t.c");
  sym_declare_symbol(placed, 1, 4, "t.c");
  LexResult r = LexPragmas("#pragma varlocate 5 banked_var, missing_var\n"
                           "#pragma varlocate \"fast\" placed_var\n");
  // Lexing merely records the names, so missing_var causes no message yet. The lookup, and with it
  // the complaint, comes in optimize_assembly, which is why both variables must be declared before
  // that call.
  ASSERT_EQ(r.output, "");
  testing::internal::CaptureStdout();
  optimize_assembly();
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(banked->varlocate_flags & VARLOCATE_BANK, VARLOCATE_BANK);
  EXPECT_EQ(banked->varlocate_bank, 5);
  EXPECT_EQ(placed->varlocate_flags & VARLOCATE_SECTION, VARLOCATE_SECTION);
  EXPECT_STREQ(placed->varlocate_section, "fast");
  EXPECT_NE(output.find("symbol 'missing_var' unknown in varlocate"), std::string::npos) << output;
}

TEST_F(ConfigSections, ConfigurationVariableConflicts)
{
  strcpy(ofile, "conflict.o");
  symbol *function = sym_create_symbol("with_decl", nullptr, LINK_EXTERNAL, SC_NONE);
  // The conflicting variable is declared while a function is open, and it must be noticed there
  // too.
  sym_begin_function(function, 1, "t.c");
  symbol *configuration = sym_create_symbol("_configuration", char_type, LINK_EXTERNAL, SC_NONE);
  sym_declare_symbol(configuration, 0, 7, "decl.c");

  unsigned mark = Count();
  testing::internal::CaptureStdout();
  pragma_config_generate_info();  // nothing set: no report
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  ASSERT_TRUE(Apply("#pragma config OSC = HS, WDT = OFF\n").empty());
  yylineno = 40;
  strcpy(yyfilename, "current.c");
  mark = Count();
  testing::internal::CaptureStdout();
  pragma_config_generate_info();
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(MessageNumbers(output), std::vector<int>{1226});
  EXPECT_NE(output.find("decl.c:7:"), std::string::npos) << output;
  EXPECT_NE(output.find("cannot specify both #pragma config and _CONFIG_DECL macro"), std::string::npos);
  EXPECT_EQ(yylineno, 40);
  EXPECT_STREQ(yyfilename, "current.c");
  for (symbol *item : Since(mark))
    EXPECT_TRUE(item->type != SYM_SECTION || strncmp(item->name, ".config_", 8) != 0) << item->name;
  // Closes the function opened above, so that tests after this one do not start inside it.
  sym_end_function(function, 9, "t.c");
}

}  // namespace
