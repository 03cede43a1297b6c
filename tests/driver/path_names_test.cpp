// The directory and file-name helpers of the main road, and strstrip, which
// the -p option uses on the processor name.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "driver/main.h"
#include "frontend/scan.h"
#include "platform/path.h"
#include "support/cerror.h"


namespace {

TEST(PathDir, DirectoryWithTrailingBackslash)
{
  struct Case {
    const char *path;
    const char *directory;
  } cases[] = {
    {"src/prog.c", "src\\"},
    {"a/b/c.c", "a/b\\"},
    {"a\\b\\c.c", "a\\b\\"},
    {"a\\b/c.c", "a\\b\\"},   // the last slash wins over a later backslash
    {"a/b\\c.c", "a\\"},
    {"/prog.c", "\\"},        // an empty directory still gets its backslash
    {"prog.c", ".\\"},
    {"", ".\\"},
  };
  for (const Case &c : cases) {
    char buffer[64] = "unchanged";
    unsigned length = pathdir(buffer, c.path, sizeof buffer);
    EXPECT_STREQ(buffer, c.directory) << c.path;
    EXPECT_EQ(length, strlen(c.directory)) << c.path;
  }
}

TEST(PathDir, TooSmallWritesNothingAndReturnsTheRoomNeeded)
{
  char buffer[8] = "keep";
  EXPECT_EQ(pathdir(buffer, "abcdef/x.c", 0), 8u);
  EXPECT_EQ(pathdir(buffer, "abcdef/x.c", 7), 8u);
  EXPECT_STREQ(buffer, "keep");
  EXPECT_EQ(pathdir(buffer, "abcdef/x.c", 8), 7u);
  EXPECT_STREQ(buffer, "abcdef\\");
  EXPECT_EQ(pathdir(buffer, "x.c", 1), 2u);
  EXPECT_STREQ(buffer, "abcdef\\");
}

TEST(PathFile, PartAfterTheLastSeparator)
{
  EXPECT_STREQ(pathfile("a/b/c.c"), "c.c");
  EXPECT_STREQ(pathfile("a\\b\\c.c"), "c.c");
  EXPECT_STREQ(pathfile("a\\b/c.c"), "c.c");
  EXPECT_STREQ(pathfile("a/b\\c.c"), "b\\c.c");
  EXPECT_STREQ(pathfile("c.c"), "c.c");
  EXPECT_STREQ(pathfile("dir/"), "");
}

TEST(StrStrip, RemovesSurroundingWhiteSpaceInPlace)
{
  struct Case {
    const char *text;
    const char *stripped;
  } cases[] = {
    {" abc \t", "abc"}, {"", ""}, {"   ", ""}, {"a b", "a b"}, {"\n\vx\f\r", "x"}, {"x", "x"}};
  for (const Case &c : cases) {
    std::string text = c.text;
    char *s = text.data();
    EXPECT_EQ(strstrip(s), s);
    EXPECT_STREQ(s, c.stripped) << "'" << c.text << "'";
  }
}

}  // namespace
