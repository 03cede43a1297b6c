// Sources whose declaration lists and operator chains are as long as the
// input makes them, compiled by both compilers under `ulimit -s 512` and a
// timeout that only catches a hang: each ends in an object or in the
// numbered error of the limit it passes, never in a signal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/e2e_run.h"

namespace fs = std::filesystem;

namespace {

std::string Repeat(const std::string &item, const std::string &separator, int count)
{
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i)
      text += separator;
    text += item;
  }
  return text;
}

struct DeepCase {
  const char *name;
  std::string source;
  int status;           // the exit status, the number of errors
  const char *message;  // the first line of standard output (none: empty)
};

const char kTooComplex[] = "Error [1518] expression too complex (code generation holds 16384 nested operands)";

std::vector<DeepCase> Cases()
{
  return {
      // One file-scope declaration after another: a list as long as the file.
      {"declarations", Repeat("int x;\n", "", 100000) + "void main(void) { x = 1; }\n", 0, ""},
      // A sum that folds to a constant while it is translated nests no deeper
      // than its value.
      {"constant sum", "int x;\nvoid main(void) { x = " + Repeat("1", "+", 20000) + "; }\n", 0, ""},
      // Deeper than code generation holds: refused before any pass walks it
      // (the self-update pass rescanned such a sum of its own target once per
      // operand, past the timeout).
      {"sum of the target", "int x;\nvoid main(void) { x = " + Repeat("x", "+", 120001) + "; }\n", 1,
       kTooComplex},
      {"comma", "int x;\nvoid main(void) { x = (" + Repeat("x", ",", 100000) + "); }\n", 1, kTooComplex},
      {"condition", "int x;\nvoid main(void) { if (" + Repeat("x", "&&", 40000) + ") x = 1; }\n", 1,
       kTooComplex},
  };
}

class TranslateDeep : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/korvash-e2e-translate-deep-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = fs::canonical(pattern);
  }
  void TearDown() override { fs::remove_all(work_); }

  fs::path work_;
};

TEST_P(TranslateDeep, EndsInAnObjectOrTheLimitsError)
{
  const std::string compiler = (fs::path(KORVASH_BIN_DIR) / GetParam()).string();
  // The compiler keeps its tables for the whole run by design.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  for (const DeepCase &c : Cases()) {
    SCOPED_TRACE(c.name);
    WriteFile(work_ / "t.c", c.source);
    fs::remove(work_ / "t.o");
    const fs::path output = work_ / "stdout.txt";
    int status = RunProgram("/bin/sh",
                            {"-c", "ulimit -s 512 && exec timeout 60 \"$0\" \"$@\"", compiler, "-p", "8F8722",
                             "t.c", "-fo=t.o"},
                            work_, output);
    EXPECT_EQ(status, c.status);
    std::string out = ReplaceAll(ReadFile(output), work_.string() + "/", "");
    std::string first = out.substr(0, out.find('\n'));
    if (*c.message)
      EXPECT_EQ(first, "t.c:2:" + std::string(c.message));
    else
      EXPECT_EQ(out, "");
    EXPECT_EQ(fs::exists(work_ / "t.o"), c.status == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Compilers, TranslateDeep, ::testing::Values("korvash-extended", "korvash-traditional"),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                           return info.param == "korvash-extended" ? std::string("Extended")
                                                                   : std::string("Traditional");
                         });

}  // namespace
