// End-to-end translation: each source in cases/ is compiled by the real
// korvash-extended with -x in a scratch directory; its standard output
// (diagnostics and the statement dump, the directory removed from file
// names) followed by "exit status N" must equal the .expected file beside it;
// the exit status is the number of errors. A unit that reaches code
// generation is compared up to the reducer's first trace line, followed by
// "code generation ran": what code generation prints and how it ends belongs
// to its own tests, and changes as rule actions are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path &path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReplaceAll(std::string text, const std::string &from, const std::string &to)
{
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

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
    std::vector<char *> argv = {program.data(), const_cast<char *>("-x"), source.data(),
                                nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The compiler keeps its tables for the whole run by design.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    std::string cwd = fs::current_path().string();
    fs::current_path(work_);
    pid_t pid;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    fs::current_path(cwd);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    std::string out = ReplaceAll(ReadFile(output), work_.string() + "/", "");
    static const std::regex trace_line("(^|\n) *[0-9]+: < *[0-9]+>");
    std::smatch trace;
    if (std::regex_search(out, trace, trace_line))
      return out.substr(0, trace.position(0) + trace.length(1)) + "code generation ran\n";
    return out + "exit status " + std::to_string(WEXITSTATUS(status)) + "\n";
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

std::vector<std::string> CaseNames()
{
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(CASES_DIR))
    if (entry.path().extension() == ".c")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, TranslateE2E, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                           return info.param;
                         });

}  // namespace
