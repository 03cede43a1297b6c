// The runs of the write-failure tables: a program whose writes fail as on a
// full disk (a file it writes, or its standard output, is /dev/full) or at a
// file size limit (RLIMIT_FSIZE with SIGXFSZ ignored, so that the write past
// the limit fails with EFBIG instead of killing the program).
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/child_run.h"

namespace write_failure {

enum class Mode { kSizeLimit, kFullDevice };
inline const Mode kModes[] = {Mode::kSizeLimit, Mode::kFullDevice};
const char *ModeName(Mode mode);

// How a run ended (stopped after 60 seconds), what it wrote on standard
// output (a pipe or a file of dir) and on standard error.
struct Run : child_run::Outcome {
  std::string err;
};

// Runs args[0] with the arguments in dir: standard output to stdout_path (a
// file of dir, /dev/null or /dev/full; an empty path is a pipe, which no size
// limit applies to), standard error to a pipe, and when file_size is not 0
// no file written past that many bytes.
Run RunIn(const std::filesystem::path &dir, const std::vector<std::string> &args,
          const std::filesystem::path &stdout_path = {}, rlim_t file_size = 0);

// The size of a file, 0 when it is missing.
uintmax_t SizeOf(const std::filesystem::path &path);

// A size limit that lets every other file of a run be written but not the
// target: midway between the target's size and the largest other's. Fails
// the test when the target is not the largest by a margin.
rlim_t LimitBetween(uintmax_t target, const std::vector<uintmax_t> &others);

// What every case expects: a normal exit with a status that is not 0, and
// the fatal report "Fatal [106] unable to write 'NAME'" on standard output
// or standard error.
void ExpectFatal106(const Run &run, const std::string &name);

// A test whose cases run in a fresh scratch directory under /tmp, removed
// after it.
class ScratchTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path dir_;
};
// Removes every file of dir but the one named keep (never a device that a
// case names: only what lies in dir).
void CleanDir(const std::filesystem::path &dir, const std::string &keep);

// The cases of a compiler run: the file that cannot be written, with a
// source and options that make it the largest file the run writes.
enum class File { kPreprocessed, kObject, kErrorFile, kStandardOutput };
struct CompilerCase {
  const char *what;
  File file;
  const char *source;  // null: the run compiles nothing
  std::vector<std::string> options;
};
extern const CompilerCase kCompilerCases[6];

// Runs the case in dir with program (a compiler, or the shell and its
// options) and the case's file failing in the mode, and expects fatal 106
// naming that file, the exit status given, and neither an object nor a .i
// left behind.
void ExpectCompilerCaseFails(const std::filesystem::path &dir, const std::vector<std::string> &program,
                             const CompilerCase &c, Mode mode, int status);

}  // namespace write_failure
