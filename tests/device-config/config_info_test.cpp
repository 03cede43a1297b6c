// The configuration-bit tables as the compiler sees them through
// get_config_bytes: which codes have tables, their totals and distributions,
// the vocabulary, the address rules and the default device's table.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "device/config_info.h"
#include "device/teshproc.h"

namespace {

struct Table {
  int code;
  config_byte_table *bytes;
  int count;
};

std::vector<Table> AllTables()
{
  std::vector<Table> tables;
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code) {
    int count = -1;
    config_byte_table *bytes = get_config_bytes(code, &count);
    if (bytes != nullptr)
      tables.push_back({code, bytes, count});
  }
  return tables;
}

int SettingCount(const config_byte_table &byte)
{
  int n = 0;
  while (byte.settings[n].name != nullptr)
    ++n;
  return n;
}

int ValueCount(const config_setting &setting)
{
  int n = 0;
  while (setting.values[n].name != nullptr)
    ++n;
  return n;
}

std::map<int, int> Histogram(const std::vector<int> &sizes)
{
  std::map<int, int> histogram;
  for (int size : sizes)
    ++histogram[size];
  return histogram;
}

TEST(ConfigTables, CodesWithAndWithoutTables)
{
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code) {
    bool expected = code >= 186 && code <= 308 && code != 228 && code != 257;
    int count = 12345;
    config_byte_table *bytes = get_config_bytes(code, &count);
    EXPECT_EQ(bytes != nullptr, expected) << "code " << code;
    if (bytes == nullptr)
      EXPECT_EQ(count, 12345) << "code " << code << ": count changed";
    else
      EXPECT_GT(count, 0);
  }
  int count = 7;
  EXPECT_EQ(get_config_bytes(0, &count), nullptr);
  EXPECT_EQ(get_config_bytes(-1, &count), nullptr);
  EXPECT_EQ(get_config_bytes(316, &count), nullptr);
  EXPECT_EQ(get_config_bytes(100000, &count), nullptr);
  EXPECT_EQ(count, 7);
}

TEST(ConfigTables, TotalsAndDistributions)
{
  std::vector<Table> tables = AllTables();
  std::vector<int> bytes_per_device, settings_per_byte, values_per_setting;
  int values = 0, on_off = 0;
  for (const Table &t : tables) {
    bytes_per_device.push_back(t.count);
    for (int b = 0; b < t.count; ++b) {
      settings_per_byte.push_back(SettingCount(t.bytes[b]));
      for (const config_setting *s = t.bytes[b].settings; s->name; ++s) {
        values_per_setting.push_back(ValueCount(*s));
        for (const config_setting_value *v = s->values; v->name; ++v) {
          ++values;
          on_off += strcmp(v->name, "ON") == 0 || strcmp(v->name, "OFF") == 0;
        }
      }
    }
  }
  EXPECT_EQ(tables.size(), 121u);
  EXPECT_EQ(settings_per_byte.size(), 1129u);
  EXPECT_EQ(values_per_setting.size(), 3053u);
  EXPECT_EQ(values, 8794);
  EXPECT_EQ(on_off, 5036);
  EXPECT_EQ(Histogram(bytes_per_device),
            (std::map<int, int>{{4, 2}, {5, 18}, {6, 13}, {7, 6}, {8, 2}, {10, 8}, {11, 49}, {12, 23}}));
  EXPECT_EQ(Histogram(settings_per_byte),
            (std::map<int, int>{{1, 205}, {2, 288}, {3, 366}, {4, 222}, {5, 26}, {6, 10}, {8, 12}}));
  EXPECT_EQ(Histogram(values_per_setting),
            (std::map<int, int>{{2, 2609}, {3, 16}, {4, 209}, {8, 54}, {10, 46}, {11, 8}, {12, 16}, {16, 95}}));
}

TEST(ConfigTables, Vocabulary)
{
  const char *setting_names =
      "ADDRBW BBSIZ BOR BOREN BORV BW CCP2MUX CCP2MX CP CP0 CP1 CP2 CP3 CP4 CP5 CP6 CP7 CPB CPD "
      "CPUDIV DATABW DEBUG EASHFT EBTR EBTR0 EBTR1 EBTR2 EBTR3 EBTR4 EBTR5 EBTR6 EBTR7 EBTRB ECCPMX "
      "ENHCPU ENICPORT ETHLED EXCLKMX FCMEM FCMEN FCMENB FLTAMX FOSC FOSC2 FSCM HPOL ICPORT ICPRT "
      "IESO IESOB LPOL LPT1OSC LVP MCLRE MODE OSC OSCS PBAD PBADEN PLLDIV PM PWM4MX PWMPIN PWRT "
      "PWRTEN SSPMX STVR STVREN T1OSCMX USBDIV VREGEN WAIT WDPS WDT WDTEN WDTPS WINEN WRT0 WRT1 "
      "WRT2 WRT3 WRT4 WRT5 WRT6 WRT7 WRTB WRTC WRTD XINST";
  const char *value_names =
      "1 2 3 4 5 6 8 10 12 16 20 21 25 27 28 32 42 43 45 46 64 128 256 512 1024 2048 4096 8192 "
      "16384 32768 ADDR8BIT ADDR12BIT ADDR16BIT ADDR20BIT ALTERNATE ANA B3 BB1K BB256 BB2K BB4K "
      "BB512 BB8K BOACTIVE BOHW C1 DATA8BIT DATA16BIT DEFAULT DIG EC ECIO ECIO6 ECIOPLL ECIOSWPLL "
      "ECIO_EC ECPLL ECPLLIO_EC ECPLL_EC EC_EC EM ERC ERC1 HIGH HS HSPLL HSPLL_HS HSSWPLL INTIO1 "
      "INTIO2 INTIO67 INTIO7 INTOSCIO_EC INTOSC_EC INTOSC_HS INTOSC_XT IRC IRCIO IRCIO67 IRCIO7 LOW "
      "LP MC MM MP MPB NOSLP OFF ON ON_ACTIVE OSC1_PLL2 OSC2_PLL3 OSC3_PLL4 OSC4_PLL6 PORTB PORTBE "
      "PORTC PORTE PORTH RA5 RA7 RB3 RB5 RC RC1 RC2 RC3 RC7 RCIO RCIO6 RD0 RD1 RD4 RD5 RE7 SBORDIS "
      "SBORENCTRL SOFT XM12 XM16 XM20 XT XTPLL_XT XT_XT";
  auto words = [](const char *text) {
    std::set<std::string> set;
    std::string word;
    for (const char *p = text;; ++p) {
      if (*p == ' ' || *p == '\0') {
        if (!word.empty())
          set.insert(word);
        word.clear();
        if (*p == '\0')
          break;
      } else {
        word += *p;
      }
    }
    return set;
  };
  std::set<std::string> settings_used, values_used, xinst_descriptions;
  for (const Table &t : AllTables())
    for (int b = 0; b < t.count; ++b)
      for (const config_setting *s = t.bytes[b].settings; s->name; ++s) {
        settings_used.insert(s->name);
        if (strcmp(s->name, "XINST") == 0)
          xinst_descriptions.insert(s->description);
        for (const config_setting_value *v = s->values; v->name; ++v)
          values_used.insert(v->name);
      }
  EXPECT_EQ(words(setting_names).size(), 89u);
  EXPECT_EQ(words(value_names).size(), 124u);
  EXPECT_EQ(settings_used, words(setting_names));
  EXPECT_EQ(values_used, words(value_names));
  EXPECT_EQ(xinst_descriptions.size(), 6u);
  EXPECT_TRUE(xinst_descriptions.count("Extended Instruction Set Enable"));
  EXPECT_TRUE(xinst_descriptions.count("XINST Enable"));
}

// Names unique per device and per setting, values within their masks, masks
// of a byte disjoint, every list its own, all set masks clear at start.
TEST(ConfigTables, Invariants)
{
  std::set<const void *> lists;
  for (const Table &t : AllTables()) {
    std::set<std::string> names;
    for (int b = 0; b < t.count; ++b) {
      const config_byte_table &byte = t.bytes[b];
      EXPECT_EQ(byte.set_mask, 0) << t.code;
      EXPECT_TRUE(lists.insert(byte.settings).second) << t.code << ": shared settings list";
      uint32_t occupied = 0;
      for (const config_setting *s = byte.settings; s->name; ++s) {
        EXPECT_TRUE(names.insert(s->name).second) << t.code << ": " << s->name << " twice";
        EXPECT_TRUE(lists.insert(s->values).second) << t.code << ": shared values list";
        EXPECT_EQ(s->mask & ~0xFFu, 0u);
        EXPECT_EQ(s->mask & occupied, 0u) << t.code << ": " << s->name << " overlaps";
        occupied |= s->mask;
        std::set<std::string> value_names;
        for (const config_setting_value *v = s->values; v->name; ++v) {
          EXPECT_TRUE(value_names.insert(v->name).second) << t.code << ": " << s->name << "=" << v->name;
          EXPECT_EQ(v->value & ~s->mask, 0u) << t.code << ": " << s->name << "=" << v->name;
        }
      }
    }
  }
}

TEST(ConfigTables, Addresses)
{
  const std::set<uint32_t> eleven = {1, 2, 3, 5, 6, 8, 9, 0xA, 0xB, 0xC, 0xD};
  std::set<int> program_sizes;
  int in_config_space = 0, in_program = 0, exactly_eleven = 0;
  for (const Table &t : AllTables()) {
    uint32_t base = t.bytes[0].address >= 0x300000 ? 0x300000 : getProgramLocations(t.code) - 8;
    std::set<uint32_t> offsets;
    for (int b = 0; b < t.count; ++b) {
      if (b > 0) {
        EXPECT_GT(t.bytes[b].address, t.bytes[b - 1].address) << t.code;
      }
      offsets.insert(t.bytes[b].address - base);
    }
    if (base == 0x300000) {
      ++in_config_space;
      EXPECT_LE(*offsets.rbegin(), 0xDu) << t.code;
      exactly_eleven += offsets == eleven;
    } else {
      ++in_program;
      program_sizes.insert(getProgramLocations(t.code) / 1024);
      EXPECT_TRUE(offsets == (std::set<uint32_t>{0, 1, 2, 3, 5}) ||
                  offsets == (std::set<uint32_t>{0, 1, 2, 3, 4, 5}))
          << t.code;
    }
  }
  EXPECT_EQ(in_config_space, 96);
  EXPECT_EQ(in_program, 25);
  EXPECT_EQ(exactly_eleven, 49);
  for (int size : program_sizes)
    EXPECT_TRUE(std::set<int>({16, 24, 32, 48, 64, 96, 128}).count(size)) << size;
}

struct ValueRow {
  const char *name;
  uint32_t bits;
  const char *description;
};

void ExpectSetting(const config_setting &s, const char *name, const char *description, uint32_t mask,
                   const std::vector<ValueRow> &values)
{
  SCOPED_TRACE(name);
  EXPECT_STREQ(s.name, name);
  EXPECT_STREQ(s.description, description);
  EXPECT_EQ(s.mask, mask);
  ASSERT_EQ(ValueCount(s), (int)values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_STREQ(s.values[i].name, values[i].name);
    EXPECT_EQ(s.values[i].value, values[i].bits) << values[i].name;
    if (values[i].description) {
      EXPECT_STREQ(s.values[i].description, values[i].description) << values[i].name;
    }
  }
}

TEST(ConfigTables, DefaultDevice)
{
  int count = 0;
  config_byte_table *bytes = get_config_bytes(TESHPROC_GENERIC_CODE, &count);
  ASSERT_NE(bytes, nullptr);
  ASSERT_EQ(count, 11);
  const uint32_t addresses[] = {0x300001, 0x300002, 0x300003, 0x300005, 0x300006, 0x300008,
                                0x300009, 0x30000A, 0x30000B, 0x30000C, 0x30000D};
  for (int b = 0; b < 11; ++b)
    EXPECT_EQ(bytes[b].address, addresses[b]);
  EXPECT_EQ(bytes[0].value, 0x07);
  EXPECT_EQ(bytes[1].value, 0x1F);
  EXPECT_EQ(bytes[2].value, 0x1F);
  EXPECT_EQ(bytes[4].value, 0x85);

  ASSERT_EQ(SettingCount(bytes[0]), 3);
  ExpectSetting(bytes[0].settings[0], "OSC", "Oscillator Selection", 0x0F,
                {{"LP", 0, "LP"}, {"XT", 1, "XT"}, {"HS", 2, "HS"}, {"RC", 3, "RC"},
                 {"EC", 4, "EC-OSC2 as Clock Out"}, {"ECIO6", 5, "EC-OSC2 as RA6"},
                 {"HSPLL", 6, "HS-PLL Enabled"}, {"RCIO6", 7, "RC-OSC2 as RA6"},
                 {"INTIO67", 8, "INTRC-OSC2 as RA6, OSC1 as RA7"},
                 {"INTIO7", 9, "INTRC-OSC2 as Clock Out, OSC1 as RA7"}});
  ExpectSetting(bytes[0].settings[1], "FCMEN", "Fail Safe Clock Monitor", 0x40,
                {{"OFF", 0, "Disabled"}, {"ON", 0x40, "Enabled"}});
  ExpectSetting(bytes[0].settings[2], "IESO", "Internal External Osc. Switch Over", 0x80,
                {{"OFF", 0, "Disabled"}, {"ON", 0x80, "Enabled"}});

  ASSERT_EQ(SettingCount(bytes[1]), 3);
  ExpectSetting(bytes[1].settings[0], "PWRT", "Power Up Timer", 0x01,
                {{"ON", 0, "Enabled"}, {"OFF", 1, "Disabled"}});
  ExpectSetting(bytes[1].settings[1], "BOREN", "Brown Out Reset", 0x06,
                {{"OFF", 0, "Disabled"}, {"ON", 2, "SBOREN Enabled"},
                 {"NOSLP", 4, "Enabled except SLEEP, SBOREN Disabled"},
                 {"SBORDIS", 6, "Enabled, SBOREN Disabled"}});
  ExpectSetting(bytes[1].settings[2], "BORV", "Brown Out Voltage", 0x18,
                {{"46", 0x00, "4.6V"}, {"43", 0x08, "4.3V"}, {"28", 0x10, "2.8V"}, {"21", 0x18, "2.1V"}});

  ASSERT_EQ(SettingCount(bytes[2]), 2);
  ExpectSetting(bytes[2].settings[0], "WDT", "Watchdog Timer", 0x01,
                {{"OFF", 0, "Disabled"}, {"ON", 1, "Enabled"}});
  std::vector<ValueRow> postscales;
  static std::string texts[2][16];
  for (int n = 0; n < 16; ++n) {
    texts[0][n] = std::to_string(1 << n);
    texts[1][n] = "1:" + texts[0][n];
    postscales.push_back({texts[0][n].c_str(), (uint32_t)(2 * n), texts[1][n].c_str()});
  }
  ExpectSetting(bytes[2].settings[1], "WDTPS", "Watchdog Postscaler", 0x1E, postscales);

  ASSERT_EQ(SettingCount(bytes[4]), 4);
  ExpectSetting(bytes[4].settings[0], "STVREN", "Stack Overflow Reset", 0x01,
                {{"OFF", 0, nullptr}, {"ON", 1, nullptr}});
  EXPECT_STREQ(bytes[4].settings[1].name, "LVP");
  EXPECT_EQ(bytes[4].settings[1].mask, 0x04u);
  EXPECT_STREQ(bytes[4].settings[2].name, "XINST");
  EXPECT_STREQ(bytes[4].settings[2].description, "XINST Enable");
  EXPECT_EQ(bytes[4].settings[2].mask, 0x40u);
  ExpectSetting(bytes[4].settings[3], "DEBUG", "Background Debugger Enable", 0x80,
                {{"ON", 0x00, nullptr}, {"OFF", 0x80, nullptr}});

  // The block protections: one bit each, ON = 0 "Enabled", OFF = the bit.
  std::vector<std::string> names;
  for (int b = 5; b < 11; ++b)
    for (const config_setting *s = bytes[b].settings; s->name; ++s) {
      names.push_back(s->name);
      ExpectSetting(*s, s->name, s->description, s->mask,
                    {{"ON", 0, "Enabled"}, {"OFF", s->mask, "Disabled"}});
      EXPECT_EQ(__builtin_popcount(s->mask), 1) << s->name;
    }
  EXPECT_EQ(names, (std::vector<std::string>{"CP0", "CP1", "CP2", "CP3", "CPB", "CPD", "WRT0", "WRT1",
                                             "WRT2", "WRT3", "WRTB", "WRTC", "WRTD", "EBTR0", "EBTR1",
                                             "EBTR2", "EBTR3", "EBTRB"}));
}

}  // namespace
