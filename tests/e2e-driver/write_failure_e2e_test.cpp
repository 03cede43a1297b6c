// Every file a compiler run writes, and its standard output, made to fail as
// on a full disk and at a file size limit (the cases: tests/common/
// write_failure.cpp): each run ends in fatal 106 naming what could not be
// written, status 1, no object and no .i. And the error file, which a run
// only writes: a pipe or a device there neither hangs the run nor is read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/child_run.h"
#include "tests/common/write_failure.h"

namespace fs = std::filesystem;

namespace {

class WriteFailure : public write_failure::ScratchTest {};

TEST_F(WriteFailure, EveryFileOfBothCompilersEndsInFatal106WithoutObject)
{
  for (const char *compiler : {"korvash-extended", "korvash-traditional"}) {
    for (const write_failure::CompilerCase &c : write_failure::kCompilerCases) {
      for (write_failure::Mode mode : write_failure::kModes) {
        SCOPED_TRACE(std::string(compiler) + ", " + c.what + ", " + write_failure::ModeName(mode));
        write_failure::ExpectCompilerCaseFails(dir_, {(fs::path(KORVASH_BIN_DIR) / compiler).string()}, c,
                                               mode, 1);
      }
    }
  }
}

// Runs a compiler on a source with one warning, the error file named by
// -fe, under a timeout (a pipe without a reader made the run wait forever)
// and, unless sanitized, a limit of address space (/dev/zero was read back
// until memory ran out).
child_run::Outcome CompileWithErrorFile(const fs::path &dir, const char *compiler, const std::string &error_file)
{
  std::ofstream(dir / "w.c") << "void f(void) { return 1; }\nvoid main(void) { f(); }\n";
  child_run::Limits limits;
  limits.timeout_seconds = 20;
#if !KORVASH_SANITIZED
  limits.address_space = rlim_t(1) << 30;
#endif
  return child_run::Run(dir, {(fs::path(KORVASH_BIN_DIR) / compiler).string(), "w.c", "-fe", error_file}, limits);
}

TEST_F(WriteFailure, ErrorFileIsOnlyWritten)
{
  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0644), 0);
  for (const char *compiler : {"korvash-extended", "korvash-traditional"}) {
    SCOPED_TRACE(compiler);
    // A pipe without a reader is refused at once.
    child_run::Outcome o = CompileWithErrorFile(dir_, compiler, "pipe");
    EXPECT_FALSE(o.timed_out);
    EXPECT_EQ(o.status, 1) << o.out;
    EXPECT_NE(o.out.find("unable to open file pipe"), std::string::npos) << o.out;
    EXPECT_FALSE(fs::exists(dir_ / "w.o"));

    // One with a reader (the test itself) receives the report.
    int reader = open((dir_ / "pipe").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    o = CompileWithErrorFile(dir_, compiler, "pipe");
    EXPECT_FALSE(o.timed_out);
    EXPECT_EQ(o.status, 0) << o.out;
    char buffer[4096];
    ssize_t count = read(reader, buffer, sizeof buffer);
    close(reader);
    ASSERT_GT(count, 0);
    EXPECT_NE(std::string(buffer, size_t(count)).find("Warning[2052] "), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "w.o"));
    EXPECT_EQ(fs::status(dir_ / "pipe").type(), fs::file_type::fifo);
    fs::remove(dir_ / "w.o");

    // A device is written and neither read back nor removed.
    o = CompileWithErrorFile(dir_, compiler, "/dev/zero");
    EXPECT_FALSE(o.timed_out);
    EXPECT_TRUE(o.exited) << "signal " << o.signal;
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("Warning [2052] "), std::string::npos) << o.out;
    EXPECT_TRUE(fs::exists(dir_ / "w.o"));
    EXPECT_EQ(fs::status("/dev/zero").type(), fs::file_type::character);
    fs::remove(dir_ / "w.o");
  }
}

}  // namespace
