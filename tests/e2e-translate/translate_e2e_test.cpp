// End-to-end translation: each source in cases/ is compiled by the real
// korvash-extended with -x in a scratch directory; its standard output
// (diagnostics and the statement dump, the directory removed from file
// names) followed by "exit status N" must equal the .expected file beside it;
// the exit status is the number of errors. A unit that reaches code
// generation is compared up to the reducer's first trace line, followed by
// "code generation ran": what code generation prints and how it ends belongs
// to its own tests, and changes as rule actions are written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/common/e2e_run.h"

namespace fs = std::filesystem;

namespace {

class TranslateE2E : public ::testing::TestWithParam<std::string> {
protected:
  void SetUp() override
  {
    char pattern[] = "/tmp/korvash-e2e-translate-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = fs::canonical(pattern);
  }
  void TearDown() override { fs::remove_all(work_); }

  // Compiles the case's source with -x; stdout and the exit status.
  std::string Compile(const std::string &name)
  {
    fs::copy_file(fs::path(CASES_DIR) / (name + ".c"), work_ / (name + ".c"));
    fs::path output = work_ / "stdout.txt";
    std::string program = (fs::path(KORVASH_BIN_DIR) / "korvash-extended").string();
    std::string source = (work_ / (name + ".c")).string();
    // The compiler keeps its tables for the whole run by design.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    int status = RunProgram(program, {"-x", source}, work_, output);
    std::string out = ReplaceAll(ReadFile(output), work_.string() + "/", "");
    static const std::regex trace_line("(^|\n) *[0-9]+: < *[0-9]+>");
    std::smatch trace;
    if (std::regex_search(out, trace, trace_line))
      return out.substr(0, trace.position(0) + trace.length(1)) + "code generation ran\n";
    return out + "exit status " + std::to_string(status) + "\n";
  }

  fs::path work_;
};

TEST_P(TranslateE2E, DumpAndMessages)
{
  const std::string &name = GetParam();
  std::string expected = ReadFile(fs::path(CASES_DIR) / (name + ".expected"));
  EXPECT_EQ(Compile(name), expected);
  EXPECT_FALSE(fs::exists(work_ / (name + ".i")));
  if (expected.find("code generation ran") != std::string::npos) return;
  // The error file stays exactly when something was reported.
  bool reported = expected.find("Fatal [") != std::string::npos ||
                  expected.find("Error [") != std::string::npos ||
                  expected.find("Warning [") != std::string::npos;
  EXPECT_EQ(fs::exists(work_ / (name + ".err")), reported);
}

INSTANTIATE_TEST_SUITE_P(Cases, TranslateE2E, ::testing::ValuesIn(SourceNames(CASES_DIR)),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                           return info.param;
                         });

}  // namespace
