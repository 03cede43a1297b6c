// Runs one of the build's programs in a child under resource limits, with its
// standard output and error in one file, and tells how it ended. Its parts
// (the child's limits and exec, the wait under a timeout) serve other runners.
#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace child_run {

namespace fs = std::filesystem;

struct Outcome {
  bool exited = false;    // ended by exit, not by a signal
  int status = -1;        // its exit status, when it exited
  int signal = 0;         // the signal that ended it, otherwise
  bool timed_out = false; // killed for running past the timeout
  std::string out;
};

// Limits of the child; 0 leaves a limit as the parent has it.
struct Limits {
  rlim_t address_space = 0;
  rlim_t stack = 0;
  rlim_t file_size = 0;     // a write past it fails (EFBIG), SIGXFSZ ignored
  int timeout_seconds = 0;  // wall clock; catches a hang only
};

inline std::string ReadFile(const fs::path &path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// In the child, its streams already set: moves to dir, sets the limits and
// runs args[0] with the arguments; never returns (status 127 on a failure).
[[noreturn]] inline void ExecWithLimits(const fs::path &dir, const std::vector<std::string> &args,
                                        const Limits &limits)
{
  if (chdir(dir.c_str()) != 0)
    _exit(127);
  const struct {
    int resource;
    rlim_t value;
  } settings[] = {{RLIMIT_AS, limits.address_space},
                  {RLIMIT_STACK, limits.stack},
                  {RLIMIT_FSIZE, limits.file_size}};
  for (const auto &setting : settings) {
    struct rlimit limit = {setting.value, setting.value};
    if (setting.value != 0 && setrlimit(setting.resource, &limit) != 0)
      _exit(127);
  }
  // An ignored signal stays ignored across exec.
  if (limits.file_size != 0)
    signal(SIGXFSZ, SIG_IGN);
  std::vector<char *> argv;
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// Waits for the child, killing it after timeout_seconds (0: no timeout);
// tick runs while it waits. The outcome without its output.
inline Outcome WaitFor(pid_t pid, int timeout_seconds, const std::function<void()> &tick = {})
{
  Outcome o;
  int status = 0;
  struct timespec start, now, pause = {0, 5 * 1000 * 1000};
  clock_gettime(CLOCK_MONOTONIC, &start);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (tick)
      tick();
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (timeout_seconds != 0 && now.tv_sec - start.tv_sec >= timeout_seconds) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      o.timed_out = true;
      break;
    }
    nanosleep(&pause, nullptr);
  }
  o.exited = WIFEXITED(status);
  o.status = o.exited ? WEXITSTATUS(status) : -1;
  o.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return o;
}

// Runs args[0] with the arguments in `dir`; its output lands in dir/out.txt.
inline Outcome Run(const fs::path &dir, const std::vector<std::string> &args, const Limits &limits)
{
  fs::path out = dir / "out.txt";
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(out.c_str(), "w", stdout) || dup2(1, 2) < 0)
      _exit(127);
    ExecWithLimits(dir, args, limits);
  }
  Outcome o = WaitFor(pid, limits.timeout_seconds);
  o.out = ReadFile(out);
  return o;
}

// A test whose runs each get a fresh scratch directory, removed after it.
// Skipped where the compilers the test starts are sanitized (their runtime
// maps more than the limits allow and takes minutes at these sizes).
template <class Base = testing::Test>
class ScratchTest : public Base {
protected:
  void SetUp() override
  {
#if KORVASH_SANITIZED
    GTEST_SKIP() << "the compilers this test starts are sanitized";
#endif
    char pattern[] = "/tmp/korvash-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override
  {
    if (!dir_.empty())
      fs::remove_all(dir_);
  }
  fs::path dir_;
};

}  // namespace child_run
