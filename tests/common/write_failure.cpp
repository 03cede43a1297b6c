/*
 * Runs a program as a child in a scratch directory, makes one of its outputs fail to write, and
 * checks that it reports fatal error 106 and exits with an error. The failure comes either from
 * /dev/full or from a file size limit. For the limit, ExpectCompilerCaseFails first measures the
 * outputs of successful runs and picks a size that only the target file exceeds. RunIn does the
 * fork, the redirection and the collecting of output for both the measuring and the failing runs.
 */
#include "tests/common/write_failure.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "tests/common/child_run.h"

namespace fs = std::filesystem;

namespace write_failure {

const char *ModeName(Mode mode)
{
  return mode == Mode::kSizeLimit ? "file size limit" : "full device";
}

// Appends what the pipe holds now to text.
static void s_drain(int fd, std::string &text)
{
  char buffer[4096];
  ssize_t count;
  // The descriptor is non-blocking, so the loop ends at end of file and also when the pipe is
  // empty for now.
  while ((count = read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, size_t(count));
}

Run RunIn(const fs::path &dir, const std::vector<std::string> &args, const fs::path &stdout_path,
          rlim_t file_size)
{
  int out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
  if ((stdout_path.empty() && pipe(out_pipe) != 0) || pipe(err_pipe) != 0)
    ADD_FAILURE() << "no pipe";
  child_run::Limits limits;
  limits.file_size = file_size;
  limits.timeout_seconds = 60;
  pid_t pid = fork();
  if (pid == 0) {
    int out_fd = stdout_path.empty() ? out_pipe[1]
                                     : open(stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit leaves the child without running the exit handlers or flushing the stdio buffers it
    // inherited from the test program.
    if (out_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_pipe[1], 2) < 0)
      _exit(127);
    child_run::ExecWithLimits(dir, args, limits);
  }
  // The parent gives up its write ends; -1 marks the standard output pipe that was not made
  // because stdout_path is given.
  for (int fd : {out_pipe[1], err_pipe[1]})
    if (fd >= 0)
      close(fd);
  for (int fd : {out_pipe[0], err_pipe[0]})
    if (fd >= 0)
      fcntl(fd, F_SETFL, O_NONBLOCK);
  std::string out, err;
  // A pipe holds a limited amount, so a child that prints more would block if nothing read from it
  // before it ends.
  auto drain = [&] {
    if (out_pipe[0] >= 0)
      s_drain(out_pipe[0], out);
    s_drain(err_pipe[0], err);
  };
  Run run;
  // Assigns just the Outcome part of run; the texts follow after the last drain.
  static_cast<child_run::Outcome &>(run) = child_run::WaitFor(pid, limits.timeout_seconds, drain);
  drain();
  run.out = out;
  run.err = err;
  for (int fd : {out_pipe[0], err_pipe[0]})
    if (fd >= 0)
      close(fd);
  // Reads back a file directly in dir only. /dev/full must not be read, as it yields zero bytes
  // without end, and with an empty path the text from the pipe stays.
  if (stdout_path.parent_path() == dir)
    run.out = child_run::ReadFile(stdout_path);
  return run;
}

uintmax_t SizeOf(const fs::path &path)
{
  std::error_code error;
  uintmax_t size = fs::file_size(path, error);
  // A file that does not exist counts as empty.
  return error ? 0 : size;
}

rlim_t LimitBetween(uintmax_t target, const std::vector<uintmax_t> &others)
{
  uintmax_t largest = others.empty() ? 0 : *std::max_element(others.begin(), others.end());
  EXPECT_GT(target, largest + 8) << "the target file is not the largest the run writes";
  // Halfway between the two: a target of 100 with others of 20 and 40 gives 70, which the others
  // stay under and the target exceeds.
  return rlim_t((target + largest) / 2);
}

void ExpectFatal106(const Run &run, const std::string &name)
{
  EXPECT_FALSE(run.timed_out);
  // Writing past a file size limit raises SIGXFSZ, which kills a process that does not ignore or
  // handle it; this tells such a death from a reported failure.
  ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.out << run.err;
  EXPECT_NE(run.status, 0) << run.out << run.err;
  std::string report = "Fatal [106] unable to write '" + name + "'\n";
  EXPECT_NE((run.out + run.err).find(report), std::string::npos)
      << "expected " << report << "standard output:\n" << run.out << "standard error:\n" << run.err;
}

void ScratchTest::SetUp()
{
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/korvash-write-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
}

void ScratchTest::TearDown()
{
  // dir_ is still empty when mkdtemp failed, and then there is nothing to remove.
  if (!dir_.empty())
    fs::remove_all(dir_);
}

void CleanDir(const fs::path &dir, const std::string &keep)
{
  // Removing a symbolic link deletes the link and not its target, so a link to /dev/full can be
  // cleared this way.
  for (const auto &entry : fs::directory_iterator(dir))
    if (entry.path().filename() != keep)
      fs::remove(entry.path());
}

// The source of a compiler case by its name.
static std::string s_source(const std::string &name)
{
  std::string text;
  if (name == "defines") {  // the .i: a line marker after each definition
    for (int i = 0; i < 300; ++i)
      text += "#define NAME_" + std::to_string(i) + " " + std::to_string(i) + "\n";
    text += "int a;\nvoid main(void) { a = NAME_7; }\n";
  } else if (name == "small") {  // the object
    text = "int a;\nvoid main(void) { a = 1; }\n";
  } else if (name == "warnings") {  // the error file and the reports: 2052 each
    text = "void f(void) {";
    for (int i = 0; i < 60; ++i)
      text += " return " + std::to_string(i) + ";";
    text += " }\nvoid main(void) { f(); }\n";
  } else if (name == "dump") {  // the basic blocks of -tob
    text = "volatile int v;\nvoid main(void) {";
    for (int i = 0; i < 100; ++i)
      text += " v = " + std::to_string(i) + ";";
    text += " }\n";
  }
  return text;
}

// The reports case sends its error file to /dev/null, since that file would be about as large as
// standard output and no limit could separate them. The help case has no source.
const CompilerCase kCompilerCases[6] = {
    {"preprocessed file", File::kPreprocessed, "defines", {}},
    {"object file", File::kObject, "small", {}},
    {"error file", File::kErrorFile, "warnings", {}},
    {"reports on standard output", File::kStandardOutput, "warnings", {"-fe", "/dev/null"}},
    {"dump on standard output", File::kStandardOutput, "dump", {"-tob"}},
    {"help on standard output", File::kStandardOutput, nullptr, {"--help-message-all"}},
};

void ExpectCompilerCaseFails(const fs::path &dir, const std::vector<std::string> &program,
                             const CompilerCase &c, Mode mode, int status)
{
  std::string base = c.source ? c.source : "none";
  CleanDir(dir, base + ".c");
  if (c.source)
    std::ofstream(dir / (base + ".c")) << s_source(c.source);
  std::vector<std::string> args = program;
  if (c.source)
    args.push_back(base + ".c");
  args.insert(args.end(), c.options.begin(), c.options.end());
  bool on_stdout = c.file == File::kStandardOutput;
  fs::path out = on_stdout ? dir / "out.txt" : fs::path();

  std::string name;
  rlim_t limit = 0;
  if (mode == Mode::kFullDevice) {
    switch (c.file) {
    case File::kPreprocessed:
      // The .i is redirected by a link under its expected name, where the object and error files
      // are redirected by an option.
      fs::create_symlink("/dev/full", dir / (base + ".i"));
      name = base + ".i";
      break;
    case File::kObject:
      args.insert(args.end(), {"-fo", "/dev/full"});
      name = "/dev/full";
      break;
    case File::kErrorFile:
      args.insert(args.end(), {"-fe", "/dev/full"});
      name = "/dev/full";
      break;
    case File::kStandardOutput:
      out = "/dev/full";
      name = "standard output";
      break;
    }
  } else {
    // A run without a limit, then one that keeps its .i (and starts a new
    // error file), tell the sizes.
    Run whole = RunIn(dir, args, out);
    ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
    // Taken before the second run, which writes the error file anew. Output that goes to a pipe
    // counts as 0, as a file size limit does not apply to it.
    uintmax_t sizes[] = {0, SizeOf(dir / (base + ".o")), SizeOf(dir / (base + ".err")),
                         on_stdout ? SizeOf(out) : 0};
    std::vector<std::string> keep_i = args;
    keep_i.push_back("-E");
    ASSERT_EQ(RunIn(dir, keep_i).status, 0);
    sizes[0] = SizeOf(dir / (base + ".i"));
    // The number of the File value indexes both sizes and names, so their entries must stay in the
    // order of that enum.
    size_t target = size_t(c.file);
    std::vector<uintmax_t> others;
    for (size_t i = 0; i < std::size(sizes); ++i)
      if (i != target)
        others.push_back(sizes[i]);
    limit = LimitBetween(sizes[target], others);
    const std::string names[] = {base + ".i", (dir / (base + ".o")).string(),
                                 (dir / (base + ".err")).string(), "standard output"};
    name = names[target];
    // Removes what the measuring runs left, or the existence checks at the end would find their
    // files.
    CleanDir(dir, base + ".c");
  }

  Run run = RunIn(dir, args, out, limit);
  ExpectFatal106(run, name);
  EXPECT_EQ(run.status, status);
  EXPECT_FALSE(fs::exists(dir / (base + ".o")));
  // exists follows links, so a .i link still leading to /dev/full fails this check too.
  EXPECT_FALSE(fs::exists(dir / (base + ".i")));
}

}  // namespace write_failure
