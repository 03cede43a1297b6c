// The compilers and prelvash run out of memory in a child whose address
// space is limited: each run ends with an object, or in fatal 101 with
// status 1 and no object; never by a signal or an unnumbered message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/child_run.h"

namespace fs = std::filesystem;

namespace {

using child_run::Outcome;

// Runs the program with the arguments in `dir`, its address space limited to
// `limit` bytes; standard output and error land in one file.
Outcome RunLimited(const fs::path &dir, const std::vector<std::string> &args, rlim_t limit)
{
  child_run::Limits limits;
  limits.address_space = limit;
  return child_run::Run(dir, args, limits);
}

class OutOfMemory : public child_run::ScratchTest<testing::Test> {};

// Limits from ample to a few megabytes, so that the runs fail in different
// phases; the largest must be enough and at least one too little. (Below
// about 6 MB a static program cannot even start.)
const rlim_t kLimits[] = {400u << 20, 64u << 20, 48u << 20, 40u << 20, 32u << 20,
                          24u << 20,  16u << 20, 12u << 20, 8u << 20};

}  // namespace

TEST_F(OutOfMemory, CompilersEndInFatal101AndLeaveNoObject)
{
  std::string source = "volatile int v;\nvoid main(void)\n{\n";
  for (int i = 0; i < 16384; ++i)
    source += "  v = " + std::to_string(i % 7) + ";\n";
  source += "}\n";
  std::ofstream(dir_ / "big.c") << source;
  for (const char *compiler : {"korvash-extended", "korvash-traditional"}) {
    int failed = 0;
    for (rlim_t limit : kLimits) {
      SCOPED_TRACE(std::string(compiler) + " at " + std::to_string(limit >> 20) + " MiB");
      fs::remove(dir_ / "big.o");
      Outcome o = RunLimited(dir_, {std::string(KORVASH_BIN_DIR) + "/" + compiler, "-p", "8F8722", "big.c"}, limit);
      ASSERT_TRUE(o.exited) << o.out;
      if (o.status == 0) {
        EXPECT_TRUE(fs::exists(dir_ / "big.o"));
        EXPECT_EQ(o.out, "");
        continue;
      }
      ++failed;
      EXPECT_EQ(o.status, 1) << o.out;
      EXPECT_NE(o.out.find("Fatal [101] -internal- Out of memory\n"), std::string::npos) << o.out;
      EXPECT_EQ(o.out.find("out of dynamic memory"), std::string::npos) << o.out;
      EXPECT_FALSE(fs::exists(dir_ / "big.o"));
      EXPECT_FALSE(fs::exists(dir_ / "big.i"));
    }
    EXPECT_GT(failed, 0);
    EXPECT_LT(failed, static_cast<int>(std::size(kLimits)));
  }
}

TEST_F(OutOfMemory, PreprocessorEndsInFatal101)
{
  // 30,000 macro definitions: some 20 MB of prelvash's memory.
  std::string source;
  for (int i = 0; i < 30000; ++i)
    source += "#define MACRO_NUMBER_" + std::to_string(i) + " body of macro " + std::to_string(i) + "\n";
  source += "int MACRO_NUMBER_7;\n";
  std::ofstream(dir_ / "m.c") << source;
  int failed = 0;
  for (rlim_t limit : kLimits) {
    SCOPED_TRACE(std::to_string(limit >> 20) + " MiB");
    Outcome o = RunLimited(dir_, {std::string(KORVASH_BIN_DIR) + "/prelvash", "-e", "m.err", "-o", "m.i", "m.c"}, limit);
    ASSERT_TRUE(o.exited) << o.out;
    if (o.status == 0)
      continue;
    ++failed;
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_NE(o.out.find("Fatal [101] -internal- Out of memory\n"), std::string::npos) << o.out;
  }
  EXPECT_GT(failed, 0);
}
