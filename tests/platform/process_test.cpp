#include "platform/process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct SpawnTest : testing::Test {
  std::string out;

  void SetUp() override
  {
    char name[] = "/tmp/platform_spawn_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    out = name;
  }
  void TearDown() override { unlink(out.c_str()); }

  // Runs the child with the given action and extra elements.
  int run(const char *file, const std::string &action, std::vector<std::string> extra = {})
  {
    std::vector<std::string> texts = {"\"child\"", out, action};
    texts.insert(texts.end(), extra.begin(), extra.end());
    std::vector<const char *> argv;
    for (const std::string &text : texts)
      argv.push_back(text.c_str());
    argv.push_back(nullptr);
    return _spawnvp(_P_WAIT, file, argv.data());
  }

  std::vector<std::string> received()
  {
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(line);
    return lines;
  }
};

TEST_F(SpawnTest, ReturnsTheExitStatus)
{
  for (int status : {0, 3, 255}) {
    EXPECT_EQ(run(PLATFORM_TEST_CHILD, "exit=" + std::to_string(status)), status);
  }
}

TEST_F(SpawnTest, ChildEndedBySignalIsNeverSuccess)
{
  EXPECT_EQ(run(PLATFORM_TEST_CHILD, "signal=" + std::to_string(SIGKILL)), 128 + SIGKILL);
  EXPECT_EQ(run(PLATFORM_TEST_CHILD, "signal=" + std::to_string(SIGSEGV)), 128 + SIGSEGV);
}

TEST_F(SpawnTest, StripsOnePairOfWrappingQuotes)
{
  ASSERT_EQ(run(PLATFORM_TEST_CHILD, "exit=0",
                {"\"a b\"", "\"\"x\"\"", "in\"side", "\"", "\"\"", "trail\\", "\"c:\\dir\\\""}),
            0);
  std::vector<std::string> expected = {"child", out, "exit=0", "a b", "\"x\"", "in\"side",
                                       "\"", "", "trail\\", "c:\\dir\\"};
  EXPECT_EQ(received(), expected);
}

TEST_F(SpawnTest, MissingProgramFailsWithErrno2)
{
  errno = 0;
  EXPECT_EQ(run("/nonexistent-dir/no-such-program", "exit=0"), -1);
  EXPECT_EQ(errno, 2);
  errno = 0;
  EXPECT_EQ(run("korvash-no-such-program-anywhere", "exit=0"), -1);
  EXPECT_EQ(errno, 2);
}

TEST_F(SpawnTest, FileThatIsNotAProgramFailsWithErrno8)
{
  // Executable bit set but no executable format: never handed to a shell.
  { std::ofstream(out) << "exit 0\n"; }
  chmod(out.c_str(), 0755);
  errno = 0;
  EXPECT_EQ(run(out.c_str(), "exit=0"), -1);
  EXPECT_EQ(errno, 8);
  // Not executable at all.
  chmod(out.c_str(), 0644);
  errno = 0;
  EXPECT_EQ(run(out.c_str(), "exit=0"), -1);
  EXPECT_EQ(errno, 8);
}

TEST_F(SpawnTest, ModeOtherThanWaitFailsWithErrno22)
{
  const char *argv[] = {"child", nullptr};
  errno = 0;
  EXPECT_EQ(_spawnvp(1, PLATFORM_TEST_CHILD, argv), -1);
  EXPECT_EQ(errno, 22);
}

TEST_F(SpawnTest, NameWithoutDirectoryIsSearchedInPath)
{
  const char *old = getenv("PATH");
  std::string saved = old ? old : "";
  setenv("PATH", (std::string("/nonexistent-dir:") + PLATFORM_TEST_CHILD_DIR).c_str(), 1);
  int status = run("platform_test_child", "exit=4");
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(status, 4);
}

TEST_F(SpawnTest, BackslashSeparatesDirectories)
{
  std::string path = std::string(PLATFORM_TEST_CHILD_DIR) + "\\platform_test_child";
  EXPECT_EQ(run(path.c_str(), "exit=5"), 5);
}

TEST(ProgramDir, IsTheDirectoryOfThisExecutable)
{
  char dir[PATH_MAX];
  ASSERT_EQ(platform_program_dir(dir, sizeof dir), 0);
  char expected[PATH_MAX];
  ASSERT_NE(realpath(PLATFORM_TEST_DIR, expected), nullptr);
  EXPECT_STREQ(dir, expected);
  char path[PATH_MAX];
  ASSERT_EQ(platform_program_path(path, sizeof path), 0);
  EXPECT_EQ(std::string(path), std::string(expected) + "/platform_test");
  char tiny[4];
  EXPECT_EQ(platform_program_dir(tiny, sizeof tiny), -1);
}

}  // namespace
