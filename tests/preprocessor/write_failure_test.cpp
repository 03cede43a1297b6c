// Every file prelvash writes, and its standard output, made to fail as on a
// full disk and at a file size limit: each run ends in fatal 106 naming what
// could not be written, status 1, and no cut .i left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/write_failure.h"

namespace fs = std::filesystem;
using write_failure::Mode;

namespace {

// The sources, each making one output larger than the others.
std::string Source(const std::string &name)
{
  std::string text;
  if (name == "defines") {  // the .i: a line marker after each definition
    for (int i = 0; i < 300; ++i)
      text += "#define NAME_" + std::to_string(i) + " " + std::to_string(i) + "\n";
    text += "int a = NAME_7;\n";
  } else if (name == "errors") {  // the error file: 24 errors, one short of the limit
    for (int i = 0; i < 24; ++i)
      text += "#if 1 +\n#endif\n";
  }
  return text;
}

enum class File { kOutput, kErrorFile, kStandardOutput };

struct Case {
  const char *what;
  File file;
  const char *source;
  std::vector<std::string> options;  // the error file and the output are added
  bool to_stdout;                    // the .i goes to standard output (no -o)
};

const Case kCases[] = {
    {"output file", File::kOutput, "defines", {}, false},
    {"error file", File::kErrorFile, "errors", {}, false},
    {"output on standard output", File::kStandardOutput, "defines", {}, true},
    {"counts on standard output", File::kStandardOutput, "defines", {"-v"}, false},
};

class PrelvashWriteFailure : public write_failure::ScratchTest {};

TEST_F(PrelvashWriteFailure, EveryOutputEndsInFatal106)
{
  for (const Case &c : kCases) {
    for (Mode mode : write_failure::kModes) {
      SCOPED_TRACE(std::string(c.what) + ", " + write_failure::ModeName(mode));
      std::string base = c.source;
      write_failure::CleanDir(dir_, "");
      std::ofstream(dir_ / (base + ".c")) << Source(c.source);
      bool on_stdout = c.file == File::kStandardOutput;
      fs::path out = on_stdout ? dir_ / "out.txt" : fs::path();
      std::string error_file = base + ".err", output = base + ".i";
      // The counts are the only output of their case.
      if (!c.to_stdout && on_stdout)
        output = "/dev/null";

      std::string name;
      rlim_t limit = 0;
      if (mode == Mode::kFullDevice) {
        const std::string names[] = {"/dev/full", "/dev/full", "standard output"};
        name = names[size_t(c.file)];
        if (c.file == File::kOutput)
          output = "/dev/full";
        else if (c.file == File::kErrorFile)
          error_file = "/dev/full";
        else
          out = "/dev/full";
      }
      auto args = [&] {
        std::vector<std::string> a = {PRELVASH_PATH, "-e", error_file};
        if (!c.to_stdout)
          a.insert(a.end(), {"-o", output});
        a.insert(a.end(), c.options.begin(), c.options.end());
        a.push_back(base + ".c");
        return a;
      };
      if (mode == Mode::kSizeLimit) {
        write_failure::Run whole = write_failure::RunIn(dir_, args(), out);
        ASSERT_TRUE(whole.exited);
        uintmax_t sizes[] = {write_failure::SizeOf(dir_ / output),
                             write_failure::SizeOf(dir_ / error_file),
                             on_stdout ? write_failure::SizeOf(out) : 0};
        size_t target = size_t(c.file);
        std::vector<uintmax_t> others;
        for (size_t i = 0; i < std::size(sizes); ++i)
          if (i != target)
            others.push_back(sizes[i]);
        limit = write_failure::LimitBetween(sizes[target], others);
        const std::string names[] = {output, error_file, "standard output"};
        name = names[target];
        write_failure::CleanDir(dir_, base + ".c");
      }

      write_failure::Run run = write_failure::RunIn(dir_, args(), out, limit);
      write_failure::ExpectFatal106(run, name);
      EXPECT_EQ(run.status, 1);
      // A .i that could not be written completely is removed.
      if (c.file == File::kOutput) {
        EXPECT_FALSE(fs::exists(dir_ / (base + ".i")));
      }
    }
  }
}

// prelvash writes the error file, then the output: neither may be the
// source, nor the output the error file.
TEST_F(PrelvashWriteFailure, FilesWrittenTwiceAreRefused)
{
  std::ofstream(dir_ / "s.c") << "int s;\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"-e", "s.c", "-o", "s.i", "s.c"}, "prelvash: the error file 's.c' would overwrite the source file 's.c'\n"},
      {{"-e", "s.err", "-o", "./s.c", "s.c"},
       "prelvash: the output file './s.c' would overwrite the source file 's.c'\n"},
      {{"-e", "s.x", "-o", "s.x", "s.c"}, "prelvash: the output file 's.x' would overwrite the error file 's.x'\n"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = {PRELVASH_PATH};
    args.insert(args.end(), c.args.begin(), c.args.end());
    write_failure::Run run = write_failure::RunIn(dir_, args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(fs::exists(dir_ / "s.x"));
  }
  std::ifstream in(dir_ / "s.c");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "int s;\n");
}

}  // namespace
