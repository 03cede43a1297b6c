// Process creation: run a program with an argument vector and wait for it.
// Built on vfork and execve; no shell is involved at any point.
#include "platform/process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

// The original runtime joins the elements into one command line that the
// child parses again, which drops one pair of wrapping double quotes.
static std::string s_unquote(const char *text)
{
  size_t length = strlen(text);
  if (length >= 2 && text[0] == '"' && text[length - 1] == '"')
    return std::string(text + 1, length - 2);
  return text;
}

// Start failures are reported with the numbers of the original runtime:
// 2 not found, 7 list too long, 8 not executable, 12 no memory, 22 invalid.
static int s_start_errno(int error)
{
  switch (error) {
  case ENOTDIR:
  case ENAMETOOLONG:
  case ELOOP:
    return ENOENT;
  case EACCES:
  case EPERM:
  case EISDIR:
  case ETXTBSY:
    return ENOEXEC;
  default:
    return error;
  }
}

// Starts path as a child that shares this process's memory until its exec,
// so that nothing of a large compiler is copied. Unlike posix_spawn it does
// not reset the action of every signal in the child first (over a hundred
// system calls): the programs install no signal handlers, so none can run in
// the child before the exec, which then leaves ignored signals ignored.
// Returns 0 or the error number of the exec, which the child leaves in
// start_error before it ends (the parent resumes only then).
static int s_spawn(pid_t *pid, const std::string &path, char *const *argv)
{
  const char *program = path.c_str();
  volatile int start_error = 0;
  pid_t child = vfork();
  if (child == 0) {
    execve(program, argv, environ);
    start_error = errno;
    _exit(127);
  }
  if (child < 0)
    return errno;
  if (start_error != 0) {
    waitpid(child, nullptr, 0);
    return start_error;
  }
  *pid = child;
  return 0;
}

// Callers build program paths with '\' as the directory separator; on this
// host '/' is the one the file system knows.
static std::string s_slashes(std::string path)
{
  for (char &c : path)
    if (c == '\\')
      c = '/';
  return path;
}

// Starts the program; returns 0 or the error number of the last attempt.
static int s_start(pid_t *pid, const char *file, char *const *argv)
{
  bool has_slash = strchr(file, '/') != nullptr;
  bool has_backslash = strchr(file, '\\') != nullptr;
  if (has_slash || has_backslash) {
    int error = ENOENT;
    if (has_slash) {
      error = s_spawn(pid, file, argv);
      if (error != ENOENT && error != ENOTDIR)
        return error;
    }
    if (has_backslash)
      error = s_spawn(pid, s_slashes(file), argv);
    return error;
  }
  if (*file == '\0')
    return ENOENT;

  // Search PATH like execvp: a directory where the program is missing or not
  // permitted is passed over; a permission failure is kept for the report.
  const char *search = getenv("PATH");
  std::string fallback;
  if (search == nullptr) {
    size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size > 0) {
      fallback.resize(size);
      confstr(_CS_PATH, fallback.data(), size);
      fallback.resize(size - 1);
    } else {
      fallback = "/bin:/usr/bin";
    }
    search = fallback.c_str();
  }
  bool denied = false;
  for (const char *start = search;; ) {
    const char *end = strchr(start, ':');
    size_t length = end ? size_t(end - start) : strlen(start);
    std::string path = length ? std::string(start, length) : std::string(".");
    path += '/';
    path += file;
    int error = s_spawn(pid, path, argv);
    if (error == 0)
      return 0;
    if (error == EACCES)
      denied = true;
    else if (error != ENOENT && error != ENOTDIR && error != ENAMETOOLONG && error != ELOOP)
      return error;
    if (end == nullptr)
      break;
    start = end + 1;
  }
  return denied ? EACCES : ENOENT;
}

int _spawnvp(int mode, const char *file, const char *const *argv)
{
  if (mode != _P_WAIT || file == nullptr || argv == nullptr) {
    errno = EINVAL;
    return -1;
  }
  std::vector<std::string> texts;
  for (const char *const *arg = argv; *arg; ++arg)
    texts.push_back(s_unquote(*arg));
  std::vector<char *> child_argv;
  for (std::string &text : texts)
    child_argv.push_back(text.data());
  child_argv.push_back(nullptr);

  // Output the caller wrote so far comes before the child's.
  fflush(nullptr);

  pid_t pid;
  int error = s_start(&pid, file, child_argv.data());
  if (error != 0) {
    errno = s_start_errno(error);
    return -1;
  }
  int status;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return -1;
  }
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  // Ended by a signal: a failure in the shell's convention, never 0.
  if (WIFSIGNALED(status))
    return 128 + WTERMSIG(status);
  return 1;
}

int platform_program_path(char *buffer, unsigned size)
{
  if (buffer == nullptr || size == 0)
    return -1;
  ssize_t length = readlink("/proc/self/exe", buffer, size);
  if (length <= 0 || size_t(length) >= size)
    return -1;
  buffer[length] = '\0';
  return 0;
}

int platform_program_dir(char *buffer, unsigned size)
{
  if (platform_program_path(buffer, size) != 0)
    return -1;
  char *last = strrchr(buffer, '/');
  if (last == nullptr)
    return -1;
  *last = '\0';
  return 0;
}
