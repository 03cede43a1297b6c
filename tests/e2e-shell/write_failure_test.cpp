// korvash with the real compilers beside it, their files and standard output
// made to fail as on a full disk and at a file size limit (the cases:
// tests/common/write_failure.cpp): the compiler's fatal 106 and status 3; a
// message of the shell's own that could not be written: 106 and status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/write_failure.h"

namespace fs = std::filesystem;
using write_failure::Mode;

namespace {

class ShellWriteFailure : public write_failure::ScratchTest {};

const std::string kShell = (fs::path(KORVASH_BIN_DIR) / "korvash").string();

TEST_F(ShellWriteFailure, CompilerFilesEndInFatal106AndStatus3)
{
  for (const char *mode_option : {"--no-extended", "--extended"}) {
    for (const write_failure::CompilerCase &c : write_failure::kCompilerCases) {
      for (Mode mode : write_failure::kModes) {
        SCOPED_TRACE(std::string(mode_option) + ", " + c.what + ", " + write_failure::ModeName(mode));
        write_failure::ExpectCompilerCaseFails(dir_, {kShell, mode_option}, c, mode, 3);
      }
    }
  }
}

TEST_F(ShellWriteFailure, OwnMessageEndsInFatal106)
{
  std::ofstream(dir_ / "x.c") << "int x;\n";
  const std::vector<std::string> args = {kShell, "-p", "NO_SUCH_DEVICE", "x.c"};
  for (Mode mode : write_failure::kModes) {
    SCOPED_TRACE(write_failure::ModeName(mode));
    fs::path out = dir_ / "out.txt";
    rlim_t limit = 0;
    if (mode == Mode::kFullDevice) {
      out = "/dev/full";
    } else {
      write_failure::Run whole = write_failure::RunIn(dir_, args, out);
      ASSERT_EQ(whole.out, "Unknown processor 'NO_SUCH_DEVICE'\n");
      limit = write_failure::LimitBetween(write_failure::SizeOf(out), {});
    }
    write_failure::Run run = write_failure::RunIn(dir_, args, out, limit);
    write_failure::ExpectFatal106(run, "standard output");
    EXPECT_EQ(run.status, 1);
  }
}

}  // namespace
