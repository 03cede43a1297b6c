#include "platform/path.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct SplitCase {
  const char *path, *dir, *fname, *ext;
};

TEST(SplitPath, AcceptsBothSeparatorsAndWritesSlash)
{
  const SplitCase cases[] = {
      {"prog", "", "prog", ""},
      {"prog.c", "", "prog", ".c"},
      {"src/prog.c", "src/", "prog", ".c"},
      {"src\\sub\\prog.c", "src/sub/", "prog", ".c"},
      {"/a\\b/c.d/prog", "/a/b/c.d/", "prog", ""},
      {"a.b.c", "", "a.b", ".c"},
      {"dir/.hidden", "dir/", "", ".hidden"},
      {"dir/", "dir/", "", ""},
      {"", "", "", ""},
  };
  for (const SplitCase &c : cases) {
    char drive[_MAX_DRIVE] = "x", dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, "") << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(fname, c.fname) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
  char fname[_MAX_FNAME];
  _splitpath("x/y.c", nullptr, nullptr, fname, nullptr);
  EXPECT_STREQ(fname, "y");
}

TEST(MakePath, AddsMissingSeparatorAndDot)
{
  struct {
    const char *dir, *fname, *ext, *expected;
  } cases[] = {
      {"src", "prog", "c", "src/prog.c"},
      {"src/", "prog", ".c", "src/prog.c"},
      {"src\\sub\\", "prog", ".err", "src/sub/prog.err"},
      {"", "prog", ".i", "prog.i"},
      {nullptr, "prog", nullptr, "prog"},
      {"/abs/", "prog", "", "/abs/prog"},
  };
  for (const auto &c : cases) {
    char path[_MAX_PATH];
    _makepath(path, "", c.dir, c.fname, c.ext);
    EXPECT_STREQ(path, c.expected);
  }
}

TEST(MakePath, SplitThenJoinGivesTheNameBack)
{
  char dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT], path[_MAX_PATH];
  _splitpath("some\\where/prog.c", nullptr, dir, fname, ext);
  _makepath(path, nullptr, dir, fname, ext);
  EXPECT_STREQ(path, "some/where/prog.c");
}

std::string cwd()
{
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer);
}

TEST(FullPath, FoldsMissingFileLexically)
{
  char buffer[_MAX_PATH];
  std::string here = cwd();
  std::string parent = here.substr(0, here.rfind('/'));
  ASSERT_NE(_fullpath(buffer, "no-such-dir/../x/./missing.c", sizeof buffer), nullptr);
  EXPECT_EQ(std::string(buffer), here + "/x/missing.c");
  ASSERT_NE(_fullpath(buffer, "../missing.c", sizeof buffer), nullptr);
  EXPECT_EQ(std::string(buffer), parent + "/missing.c");
  ASSERT_NE(_fullpath(buffer, "/a//b\\c/../../d", sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "/a/d");
  ASSERT_NE(_fullpath(buffer, "/../..", sizeof buffer), nullptr);
  EXPECT_STREQ(buffer, "/");
}

TEST(FullPath, DoesNotResolveLinks)
{
  std::string link = "/tmp/platform_fullpath_link" + std::to_string(getpid());
  unlink(link.c_str());
  ASSERT_EQ(symlink("/usr/lib", link.c_str()), 0);
  char buffer[_MAX_PATH];
  EXPECT_STREQ(_fullpath(buffer, (link + "/../y").c_str(), sizeof buffer), "/tmp/y");
  unlink(link.c_str());
}

TEST(FullPath, NullWhenItDoesNotFitAndAllocatesForNull)
{
  char buffer[8];
  EXPECT_EQ(_fullpath(buffer, "/abc/defg", sizeof buffer), nullptr);
  EXPECT_STREQ(_fullpath(buffer, "/abc/de", sizeof buffer), "/abc/de");
  char *allocated = _fullpath(nullptr, "/abc/defg/../h", 0);
  ASSERT_NE(allocated, nullptr);
  EXPECT_STREQ(allocated, "/abc/h");
  free(allocated);
}

// The remembered result is the whole path: a buffer too small for it once
// does not make the name fail for a larger one, and a relative name keeps
// its own answer beside the others.
TEST(FullPathCached, AnswersAsFullPathForEveryBufferSize)
{
  const char *names[] = {"cached/../c.c", "c.c", "/abc/defg", "/abc/defg", ""};
  for (const char *name : names) {
    char want[_MAX_PATH], got[_MAX_PATH];
    ASSERT_NE(_fullpath(want, name, sizeof want), nullptr) << name;
    size_t fits = strlen(want) + 1;
    for (size_t size : {fits - 1, fits, sizeof got}) {
      char *answer = _fullpath_cached(got, name, size);
      if (size < fits) {
        EXPECT_EQ(answer, nullptr) << name << " in " << size;
      } else {
        ASSERT_EQ(answer, got) << name << " in " << size;
        EXPECT_STREQ(got, want) << name;
      }
    }
  }
}

TEST(AccessAndUnlink, ReportExistenceAndRemove)
{
  std::string name = "/tmp/platform_access_test" + std::to_string(getpid());
  { std::ofstream(name) << "x"; }
  EXPECT_EQ(_access(name.c_str(), 0), 0);
  EXPECT_EQ(_access(name.c_str(), 6), 0);
  EXPECT_EQ(_unlink(name.c_str()), 0);
  EXPECT_EQ(_access(name.c_str(), 0), -1);
  EXPECT_EQ(_unlink(name.c_str()), -1);
}

// An output named as a device or a pipe stays (a compilation with -fo
// /dev/null must not take the device away); a pipe stands in for the device.
TEST(AccessAndUnlink, LeaveDevicesAndPipesAlone)
{
  std::string pipe = "/tmp/platform_unlink_pipe" + std::to_string(getpid());
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(_unlink(pipe.c_str()), -1);
  EXPECT_EQ(_access(pipe.c_str(), 0), 0);
  unlink(pipe.c_str());
}

}  // namespace
