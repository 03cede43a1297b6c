// The device database: the rows of each instruction set must keep their code
// ranges and their exact size, offset and flag distributions; every query
// must fail the way the database promises.
#include "device/teshproc.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Histogram = std::map<int, int>;  // value -> number of rows

struct SetFacts {
  int inst_set;
  std::vector<std::pair<int, int>> code_ranges;
  Histogram program_locations;
  Histogram data_locations;
  Histogram gpr_offsets;  // empty: every address is general-purpose
  int extended_rows;
  // Columns fixed by the instruction set.
  int rom_width, locations_per_page, max_rom_addr, locations_per_bank, max_ram_addr;
};

const std::vector<SetFacts> kSets = {
    {1,
     {{1, 1}, {14, 15}, {18, 19}, {24, 30}, {38, 40}, {48, 101}, {112, 119}, {125, 173}, {313, 315}},
     {{512, 8}, {1024, 25}, {2048, 39}, {4096, 39}, {6144, 2}, {8192, 16}},
     {{128, 1}, {256, 65}, {512, 63}},
     {{32, 120}, {12, 6}, {64, 3}},
     0,
     14, 0x800, 0x1FFF, 0x80, 0x1FF},
    {2,
     {{175, 185}},
     {{2048, 3}, {4096, 2}, {8192, 2}, {16384, 4}},
     {{1024, 6}, {2048, 5}},
     {{32, 11}},
     0,
     16, 0x2000, 0xFFFF, 0x100, 0xFFF},
    {3,
     {{2, 13}, {16, 17}, {20, 23}, {31, 37}, {41, 47}, {102, 111}, {120, 124}, {174, 174}, {311, 312}},
     {{256, 3}, {384, 1}, {512, 19}, {1024, 16}, {2048, 11}},
     {{32, 26}, {64, 8}, {80, 1}, {128, 14}, {256, 1}},
     {{7, 15}, {8, 27}, {9, 1}, {10, 2}, {13, 1}, {16, 4}},
     0,
     12, 0x200, 0x7FF, 0x20, 0x7F},
    {4,
     {{186, 310}},
     {{0, 2}, {4096, 7}, {8192, 13}, {12288, 2}, {16384, 20}, {24576, 4}, {32768, 23},
      {49152, 11}, {65528, 3}, {65536, 15}, {98296, 3}, {98304, 3}, {131064, 3},
      {131072, 5}, {2097152, 11}},
     {{256, 7}, {512, 13}, {640, 2}, {768, 20}, {1024, 4}, {1408, 2}, {1536, 16},
      {2048, 6}, {3328, 10}, {3840, 8}, {3936, 29}, {3968, 8}},
     {},
     79,
     8, 0x200000, 0x1FFFFF, 0x100, 0xFFF},
};

std::vector<int> CodesOf(const SetFacts &facts) {
  std::vector<int> codes;
  for (auto [first, last] : facts.code_ranges)
    for (int code = first; code <= last; ++code) codes.push_back(code);
  return codes;
}

// The first general-purpose offset as isGpr reveals it: the lowest offset in
// a bank that counts. Checks that isGpr steps from 0 to 1 exactly once and
// that every bank repeats the boundary. -1 when every offset counts.
int FirstGprOffset(int code) {
  int per_bank = getLocationsPerBank(code);
  int first = -1;
  for (int offset = 0; offset < per_bank; ++offset) {
    int gpr = isGpr(code, offset);
    if (first < 0 && gpr) first = offset;
    EXPECT_EQ(gpr, first >= 0 ? 1 : 0) << "code " << code << " offset " << offset;
    for (int bank = 1; bank <= getMaxRAMAddr(code) / per_bank; ++bank)
      EXPECT_EQ(isGpr(code, bank * per_bank + offset), gpr) << "code " << code << " bank " << bank;
  }
  return first == 0 ? -1 : first;
}

void PrintTo(const SetFacts &facts, std::ostream *out) { *out << "instruction set " << facts.inst_set; }

class SetDistribution : public ::testing::TestWithParam<SetFacts> {};

TEST_P(SetDistribution, RowsKeepCodesAndDistributions) {
  const SetFacts &facts = GetParam();
  std::vector<int> expected_codes = CodesOf(facts);
  std::vector<int> codes;
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code)
    if (getInstSet(code) == facts.inst_set) codes.push_back(code);
  EXPECT_EQ(codes, expected_codes);

  Histogram program, data, gpr;
  int extended = 0;
  for (int code : codes) {
    ++program[getProgramLocations(code)];
    ++data[getDataLocations(code)];
    int offset = FirstGprOffset(code);
    if (offset >= 0) ++gpr[offset];
    extended += supports_extended_mode(code);

    EXPECT_EQ(getRomWidth(code), facts.rom_width);
    EXPECT_EQ(getRamWidth(code), 8);
    EXPECT_EQ(getLocationsPerPage(code), facts.locations_per_page);
    EXPECT_EQ(getMaxROMAddr(code), facts.max_rom_addr);
    EXPECT_EQ(getLocationsPerBank(code), facts.locations_per_bank);
    EXPECT_EQ(getMaxRAMAddr(code), facts.max_ram_addr);
    int pages = getNumberOfPages(code);
    EXPECT_EQ(pages, (getProgramLocations(code) + facts.locations_per_page - 1) / facts.locations_per_page);
    EXPECT_EQ(getNumberOfBanks(code),
              (getDataLocations(code) + facts.locations_per_bank - 1) / facts.locations_per_bank);
    if (getProgramLocations(code) != 0) {
      EXPECT_GE(pages, 1) << "code " << code;
    }
  }
  EXPECT_EQ(program, facts.program_locations);
  EXPECT_EQ(data, facts.data_locations);
  EXPECT_EQ(gpr, facts.gpr_offsets);
  EXPECT_EQ(extended, facts.extended_rows);
}

INSTANTIATE_TEST_SUITE_P(EachSet, SetDistribution, ::testing::ValuesIn(kSets),
                         [](const auto &info) { return "Set" + std::to_string(info.param.inst_set); });

TEST(DevicePages, PagesAndBanksStayInTheStatedRanges) {
  std::set<int> pages[5], banks[5];
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code) {
    pages[getInstSet(code)].insert(getNumberOfPages(code));
    banks[getInstSet(code)].insert(getNumberOfBanks(code));
  }
  EXPECT_EQ(pages[1], (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(banks[1], (std::set<int>{1, 2, 4}));
  EXPECT_EQ(pages[4], (std::set<int>{0, 1}));
  EXPECT_EQ(*banks[4].begin(), 1);
  EXPECT_EQ(*banks[4].rbegin(), 16);
}

TEST(DevicePages, RowsWithoutProgramMemoryHaveNoPages) {
  int without = 0;
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code) {
    if (getProgramLocations(code) == 0) {
      ++without;
      EXPECT_EQ(getInstSet(code), 4) << "code " << code;
      EXPECT_EQ(getNumberOfPages(code), 0) << "code " << code;
    }
  }
  EXPECT_EQ(without, 2);
}

TEST(DefaultDevice, Row255IsTheGenericProcessorsFacts) {
  EXPECT_EQ(TESHPROC_GENERIC_CODE, 255);
  EXPECT_EQ(getInstSet(255), 4);
  EXPECT_EQ(getProgramLocations(255), 65536);
  EXPECT_EQ(getDataLocations(255), 3968);
  EXPECT_EQ(getNumberOfBanks(255), 16);
  EXPECT_EQ(getNumberOfPages(255), 1);
  EXPECT_EQ(supports_extended_mode(255), 1);
  EXPECT_EQ(getRomWidth(255), 8);
}

TEST(DeviceCouplings, CodesThatMayNotUseLfsrAreCoreFourDevices) {
  for (int code = 186; code <= 189; ++code) EXPECT_EQ(getInstSet(code), 4) << "code " << code;
}

TEST(DeviceNames, FiveToEightLettersAndDigitsUniqueIgnoringCase) {
  std::set<std::string> folded;
  int with_lower_case = 0;
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code) {
    std::string name = getVornProcName(code);
    EXPECT_GE(name.size(), 5u) << name;
    EXPECT_LE(name.size(), 8u) << name;
    bool lower = false;
    std::string upper;
    for (char c : name) {
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
      lower = lower || std::islower(static_cast<unsigned char>(c));
      upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    with_lower_case += lower;
    EXPECT_TRUE(folded.insert(upper).second) << "name repeats ignoring case: " << name;
    EXPECT_NE(upper, "ZELTCORE");
  }
  EXPECT_EQ(with_lower_case, 2);
}

TEST(DeviceNames, LookupIgnoresCaseAndStoresTheCode) {
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code) {
    std::string name = getVornProcName(code), upper, lower, mixed;
    for (size_t i = 0; i < name.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(name[i]);
      upper += static_cast<char>(std::toupper(c));
      lower += static_cast<char>(std::tolower(c));
      mixed += static_cast<char>(i % 2 ? std::tolower(c) : std::toupper(c));
    }
    for (const std::string &text : {name, upper, lower, mixed}) {
      int found = -7;
      EXPECT_EQ(convertVornProcName(text.c_str(), &found), 1) << text;
      EXPECT_EQ(found, code) << text;
    }
  }
}

TEST(DeviceNames, LookupComparesTheWholeText) {
  std::string name = getVornProcName(255);
  const std::vector<std::string> misses = {
      "ZELTCORE", "zeltcore", "", name + " ", " " + name, name.substr(0, name.size() - 1), name + "0",
  };
  for (const std::string &text : misses) {
    int found = -7;
    EXPECT_EQ(convertVornProcName(text.c_str(), &found), 0) << "'" << text << "'";
    EXPECT_EQ(found, -7) << "'" << text << "'";
  }
}

TEST(DeviceTypes, UniqueWithinTheRangeAndFoundByTheirLow16Bits) {
  std::set<int> seen;
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code) {
    int type = getVornProcType(code);
    EXPECT_GE(type, 0x0500) << "code " << code;
    EXPECT_LE(type, 0xF946) << "code " << code;
    EXPECT_TRUE(seen.insert(type).second) << "type repeats: " << type;
    EXPECT_EQ(convertVornProcType(type), code);
    EXPECT_EQ(convertVornProcType(type + 0x10000), code);
    EXPECT_EQ(convertVornProcType(type - 0x10000), code);
    EXPECT_EQ(isVornProcTypeSupported(type), 1);
    EXPECT_EQ(isVornProcTypeSupported(type + 0x70000), 1);
  }
}

TEST(DeviceTypes, UnknownNumberIsNotSupported) {
  for (int type : {0, 0x04FF, 0xF947, 0xFFFF, -1, 0x10000})
    EXPECT_EQ(isVornProcTypeSupported(type), 0) << type;
}

// A row of each set, chosen by its facts rather than by code.
int FirstCode(int inst_set, int gpr_offset = -2) {
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code)
    if (getInstSet(code) == inst_set && (gpr_offset == -2 || FirstGprOffset(code) == gpr_offset))
      return code;
  ADD_FAILURE() << "no row of set " << inst_set;
  return 255;
}

TEST(DeviceBanks, BankNumberAndOffsetFollowTheSet) {
  struct Case {
    int inst_set, address, bank, offset;
  };
  const Case cases[] = {
      {4, 0xFFF, 15, 0xFF}, {4, 0x1A5, 1, 0xA5}, {4, 0, 0, 0}, {4, -1, 0xFFFF, 0xFF},
      {4, 0x12345678, 0x3456, 0x78},
      {1, 0x1FF, 3, 0x7F}, {1, 0x80, 1, 0}, {1, 0x7F, 0, 0x7F},
      {2, 0xFFF, 15, 0xFF}, {2, 0x100, 1, 0},
      {3, 0x7F, 3, 0x1F}, {3, 0x20, 1, 0}, {3, 0x1F, 0, 0x1F},
  };
  for (const Case &c : cases) {
    int code = FirstCode(c.inst_set);
    EXPECT_EQ(getDataBankNumber(code, c.address), c.bank) << "set " << c.inst_set << " address " << c.address;
    EXPECT_EQ(getDataBankOffset(code, c.address), c.offset) << "set " << c.inst_set << " address " << c.address;
  }
}

TEST(DeviceBanks, GprLooksOnlyAtTheOffsetInTheBank) {
  int code = FirstCode(1, 32);
  EXPECT_EQ(isGpr(code, 0x9F), 0);
  EXPECT_EQ(isGpr(code, 0xA0), 1);
  EXPECT_EQ(isGpr(code, 0x1F), 0);
  EXPECT_EQ(isGpr(code, 0x20), 1);
  EXPECT_EQ(isGpr(code, 0x180), 0);
  for (int core4 = 186; core4 <= 310; ++core4)
    for (int address : {0, 1, 0x5F, 0x60, 0xFF, 0x100, 0xFFF, -1}) EXPECT_EQ(isGpr(core4, address), 1);
}

// Every query that takes a processor code.
const std::vector<std::pair<const char *, int (*)(int)>> kCodeQueries = {
    {"getInstSet", getInstSet},
    {"getVornProcName", [](int code) { return getVornProcName(code) != nullptr ? 1 : 0; }},
    {"getVornProcType", getVornProcType},
    {"getDataBankNumber", [](int code) { return getDataBankNumber(code, 0x100); }},
    {"getDataBankOffset", [](int code) { return getDataBankOffset(code, 0x100); }},
    {"isGpr", [](int code) { return isGpr(code, 0x100); }},
    {"getRomWidth", getRomWidth},
    {"getRamWidth", getRamWidth},
    {"getNumberOfPages", getNumberOfPages},
    {"getProgramLocations", getProgramLocations},
    {"getLocationsPerPage", getLocationsPerPage},
    {"getNumberOfBanks", getNumberOfBanks},
    {"getDataLocations", getDataLocations},
    {"getLocationsPerBank", getLocationsPerBank},
    {"getMaxROMAddr", getMaxROMAddr},
    {"getMaxRAMAddr", getMaxRAMAddr},
    {"supports_extended_mode", supports_extended_mode},
};

TEST(DeviceDeathTest, UnknownCodeIsAnInternalError) {
  for (const auto &[name, query] : kCodeQueries) {
    for (int code : {0, 316, -1}) {
      EXPECT_DEATH(query(code), "^Internal compiler error") << name << "(" << code << ")";
    }
  }
}

TEST(DeviceDeathTest, UnknownTypeNumberIsAnInternalError) {
  for (int type : {0, 0x04FF, 0xF947, -1})
    EXPECT_DEATH(convertVornProcType(type), "^Internal compiler error") << type;
}

}  // namespace
