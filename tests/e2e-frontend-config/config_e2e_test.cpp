// korvash-extended run on small sources in a scratch directory, with the
// real preprocessor beside it: the --help-config listing and the messages of
// the pragma directives, with the exit status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/e2e_run.h"

namespace fs = std::filesystem;

namespace {

// What one program run gave back. Run fills both fields in one braced list, whose parts are
// evaluated from left to right, so the program has ended before its output file is read.
struct Result {
  int status;
  std::string out;
};

class ConfigEndToEnd : public ::testing::Test {
protected:
  void SetUp() override
  {
    // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
    // writable array and not a pointer to a literal.
    char pattern[] = "/tmp/korvash-e2e-config-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = pattern;
  }
  void TearDown() override { fs::remove_all(work_); }

  // Runs the compiler with the arguments in the work directory; standard
  // output and standard error are collected together.
  Result Run(const std::vector<std::string> &args, const char *name = "korvash-extended")
  {
    std::string program = std::string(KORVASH_BIN_DIR) + "/" + name;
    // The output is collected inside the work directory and removed once it is read.
    // HelpConfigListsTheDeviceSettings relies on that removal when it expects the directory to be
    // empty.
    fs::path output = work_ / "output.txt";
    Result result{RunProgram(program, args, work_, output, true), ReadFile(output)};
    fs::remove(output);
    return result;
  }

  // Compiles source as prog.c for the device (none: no -p).
  Result Compile(const std::string &source, const char *device = "8F8722")
  {
    // The name is fixed because Diagnostics searches for prog.c and the expected section names
    // contain prog.o. The file stays after the run, so a test can call Run on the same source
    // again with other options.
    WriteFile(work_ / "prog.c", source);
    std::vector<std::string> args;
    // A null device leaves -p out altogether, which ConfigOnTheGenericProcessor uses to compile
    // with no processor named.
    if (device != nullptr)
      args = {"-p", device};
    args.push_back("prog.c");
    return Run(args);
  }

  fs::path work_;
};

// "LINE:KIND [NUMBER] TEXT" for every diagnostic line, the path left out.
std::vector<std::string> Diagnostics(const std::string &out)
{
  std::vector<std::string> lines;
  std::regex diagnostic(R"(prog\.c:(\d+):(\w+) \[(\d+)\] (.*))");
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_search(line, m, diagnostic))
      lines.push_back(m[1].str() + ":" + m[2].str() + " [" + m[3].str() + "] " + m[4].str());
  }
  return lines;
}

// The sections of an object file as "NAME@ADDRESS:BYTES" (address and bytes
// in hexadecimal as the object dump shows them), from the dump's text.
std::vector<std::string> Sections(const std::string &dump)
{
  // Section headers give their name as an offset into the string table. A first pass therefore
  // maps each offset, kept as text, to its name, and the second pass looks the names up.
  std::map<std::string, std::string> names;
  std::regex name(R"(Offset\[(\d+)\]= (.*))");
  for (std::sregex_iterator i(dump.begin(), dump.end(), name), end; i != end; ++i)
    names[(*i)[1]] = (*i)[2];
  std::vector<std::string> sections;
  // The lazy [^]*? crosses line ends and stops at the first "Raw Data:" after the header. The
  // class that captures the bytes holds no newline, so the bytes of the first data line are taken
  // and later lines are not.
  std::regex header(R"(_s_offset=(\d+)\ns_paddr=0x([0-9a-f]+)[^]*?Raw Data:\n([0-9a-f ]*))");
  for (std::sregex_iterator i(dump.begin(), dump.end(), header), end; i != end; ++i) {
    // Blanks at the end of the data line are cut off, so that expected values can be written
    // without padding, as in ".config_300001_prog.o@00300001:82".
    std::string bytes = (*i)[3];
    while (!bytes.empty() && bytes.back() == ' ')
      bytes.pop_back();
    sections.push_back(names[(*i)[1]] + "@" + (*i)[2].str() + ":" + bytes);
  }
  return sections;
}

// Keeps the sections whose name begins with ".config_", in the order of the dump. Searching
// backwards from position 0 can match at the very start only, which makes rfind a prefix test.
std::vector<std::string> ConfigSections(const std::vector<std::string> &sections)
{
  std::vector<std::string> config;
  for (const std::string &section : sections)
    if (section.rfind(".config_", 0) == 0)
      config.push_back(section);
  return config;
}

TEST_F(ConfigEndToEnd, HelpConfigListsTheDeviceSettings)
{
  // The device is given in lower case while the heading expected below has it in upper case, so
  // this also checks that the case of the name does not matter. No source file is needed for the
  // listing.
  Result r = Run({"-p", "8f8722", "--help-config"});
  EXPECT_EQ(r.status, 0);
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
      "\n"
      "  Brown Out Voltage:\n"
      "    BORV = 46      \t4.6V\n"
      "    BORV = 43      \t4.3V\n"
      "    BORV = 28      \t2.8V\n"
      "    BORV = 21      \t2.1V\n"
      "\n"
      "  Watchdog Timer:\n"
      "    WDT = OFF      \tDisabled\n"
      "    WDT = ON       \tEnabled\n"
      "\n"
      "  Watchdog Postscaler:\n"
      "    WDTPS = 1      \t1:1\n"
      "    WDTPS = 2      \t1:2\n";
  // Only the beginning of the listing is compared in full; one later group and the final blank
  // line are checked separately below. In these lines "SETTING = VALUE" is padded to 15 characters
  // before the tab: "OSC = LP" has 8 and gets 7 blanks, while "BOREN = SBORDIS" fills the width
  // exactly.
  EXPECT_EQ(r.out.substr(0, strlen(start)), start);
  EXPECT_NE(r.out.find("  Boot Block Table Read Protection:\n    EBTRB = ON     \tEnabled\n"
                       "    EBTRB = OFF    \tDisabled\n\n"),
            std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "\n\n");
  // The listing must leave no file behind, neither an object nor an error file.
  EXPECT_TRUE(fs::is_empty(work_));
}

TEST_F(ConfigEndToEnd, HelpConfigInProgramMemoryDevice)
{
  Result r = Run({"-p", "8J2410", "--help-config"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Configuration settings available for processor 8J2410\n", 0), 0u) << r.out;
  // The same 15 character column as for the other device: "WDTPS = 32768" has 13 characters, so
  // two blanks come before the tab.
  EXPECT_NE(r.out.find("    WDTPS = 32768  \t1:32768\n"), std::string::npos);
}

TEST_F(ConfigEndToEnd, PragmaMessages)
{
  Result r = Compile(
      "#pragma udata\n"                                        // 1
      "#pragma romdata access access tables = 0x300\n"         // 2: 1014
      "#pragma code overlay\n"                                 // 3: 1013
      "#pragma idata sec = here\n"                             // 4: 1013
      "#pragma interrupt\n"                                    // 5: 1018
      "#pragma interrupt isr save=WREG, PROD\n"                // 6: 1019
      "#pragma interruptlow isr2 save=\n"                      // 7: 1017
      "#pragma interrupt isr3 save PROD\n"                     // 8: 1002, 1020
      "#pragma varlocate 300 x\n"                              // 9: 1013
      "#pragma varlocate \"fast\" x, y\n"                      // 10
      "#pragma nolist whatever ( )\n"                          // 11
      "#pragma frob 1 2\n"                                     // 12: 2002
      "#pragma config OSC = HS, XYZ = ON\n"                    // 13: 1224
      "#pragma config WDT = on\n"                              // 14: 1225
      "#pragma config WDT ON\n"                                // 15: 1002
      "#pragma config WDT = ON WDTPS = 128\n"                  // 16: 1002
      "#pragma config WDT = ON, WDTPS = 128\n"                 // 17
      "int x, y;\n");
  EXPECT_NE(r.status, 0);
  // An error found on reaching the end of a pragma's line is reported after
  // the lexer has counted that line's newline: at the next line.
  EXPECT_EQ(Diagnostics(r.out),
            (std::vector<std::string>{
                "2:Error [1014] redundant attribute specifier declaring section 'access'",
                "4:Error [1013] error in pragma directive",
                "4:Error [1013] error in pragma directive",
                "6:Error [1018] function name expected in 'interrupt' pragma",
                "6:Error [1019] 'WREG' is a compiler managed resource - it should not appear in a save= list",
                "8:Error [1017] symbol name expected in 'interrupt' pragma",
                "8:Error [1002] syntax error, '=' expected",
                "8:Error [1020] unexpected input following 'interrupt'",
                "9:Error [1013] error in pragma directive",
                "12:Warning [2002] unknown pragma 'frob'",
                "13:Error [1224] configuration setting 'XYZ' not recognized",
                "14:Error [1225] configuration value 'on' not recognized for configuration setting 'WDT'",
                "15:Error [1002] syntax error, '=' expected",
                "16:Error [1002] syntax error, ',' expected",
            }))
      << r.out;
  EXPECT_FALSE(fs::exists(work_ / "prog.o"));
}

TEST_F(ConfigEndToEnd, ConfigOnTheGenericProcessor)
{
  // The cast gives both elements of the list the type const char *; with a bare nullptr the type
  // of the list could not be deduced.
  for (const char *device : {"ZELTCORE", static_cast<const char *>(nullptr)}) {
    Result r = Compile("#pragma config WDT = ON\n#pragma config XYZ = 1\nint x;\n", device);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(Diagnostics(r.out),
              (std::vector<std::string>{
                  "1:Error [1227] cannot specify #pragma config directive when compiling for generic device",
                  "2:Error [1227] cannot specify #pragma config directive when compiling for generic device",
              }))
        << r.out;
  }
}

TEST_F(ConfigEndToEnd, SuppressedConfigMessage)
{
  WriteFile(work_ / "prog.c", "#pragma config XYZ = 1\nint x;\n");
  Result r = Run({"-p", "8F8722", "-nw", "1224", "prog.c"});
  EXPECT_EQ(Diagnostics(r.out), std::vector<std::string>{}) << r.out;
  EXPECT_EQ(r.status, 0);
}

TEST_F(ConfigEndToEnd, WarningOnlyCompilationSucceeds)
{
  Result r = Compile("#pragma frob\n#pragma list\nint x;\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Diagnostics(r.out), std::vector<std::string>{"1:Warning [2002] unknown pragma 'frob'"});
}

TEST_F(ConfigEndToEnd, ConfigurationSectionsInTheObject)
{
  // Four settings in two directives lead to two sections, because settings whose bits lie in the
  // same configuration byte share one. The romdata section between the directives must not disturb
  // this.
  Result r = Compile("#pragma config OSC = HS, IESO = ON\n"
                     "#pragma romdata tables\n"
                     "rom char table[2] = {1, 2};\n"
                     "#pragma config WDT = OFF, WDTPS = 128\n"
                     "int x;\n");
  // Without an object there is nothing to dump, so a failed compilation ends the test here with
  // the compiler's output.
  ASSERT_EQ(r.status, 0) << r.out;
  Result dump = Run({"prog.o"}, "coffdump");
  ASSERT_EQ(dump.status, 0) << dump.out;
  std::vector<std::string> sections = Sections(dump.out);
  // One byte per touched configuration byte: the defaults of the bits no
  // setting touched and the chosen bits of the others.
  EXPECT_EQ(ConfigSections(sections),
            (std::vector<std::string>{".config_300001_prog.o@00300001:82",
                                      ".config_300003_prog.o@00300003:0e"}))
      << dump.out;
}

TEST_F(ConfigEndToEnd, SettingsAppliedTwiceOrInsideAFunction)
{
  Result r = Compile("#pragma config WDT = ON, WDT = OFF\n"
                     "#pragma config WDT = ON\n"
                     "void f(void)\n"
                     "{\n"
                     "#pragma config OSC = HS\n"
                     "}\n");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(Diagnostics(r.out),
            (std::vector<std::string>{
                "1:Error [1223] configuration setting 'WDT' has already been specified",
                "2:Error [1223] configuration setting 'WDT' has already been specified",
                "5:Error [1222] \"#pragma config\" detected inside function body",
            }))
      << r.out;
  EXPECT_FALSE(fs::exists(work_ / "prog.o"));
}

TEST_F(ConfigEndToEnd, ConfigurationVariableConflicts)
{
  Result r = Compile("int a;\nchar _configuration;\n#pragma config OSC = HS\nint b;\n");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(Diagnostics(r.out),
            std::vector<std::string>{"2:Error [1226] cannot specify both #pragma config and _CONFIG_DECL macro"})
      << r.out;
  EXPECT_FALSE(fs::exists(work_ / "prog.o"));

  // Suppressed, the object is written without configuration sections.
  r = Run({"-p", "8F8722", "-nw", "1226", "prog.c"});
  // This run compiles the prog.c that Compile wrote above, now with 1226 suppressed.
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(ConfigSections(Sections(Run({"prog.o"}, "coffdump").out)), std::vector<std::string>{});

  // Without a configuration setting the variable is no conflict.
  r = Compile("char _configuration;\nint b;\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Diagnostics(r.out), std::vector<std::string>{});
}

}  // namespace
