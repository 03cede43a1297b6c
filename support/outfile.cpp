// The files the programs write. Every write goes through a stdio stream
// whose error indicator stays set once a write failed (a full disk, a file
// size limit), so one test when the file is finished tells whether all of it
// was written.
#include "support/outfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

FILE *outfile_open(const char *name, bool append)
{
  // Without O_NONBLOCK opening a pipe for writing waits for a reader, which
  // may never come; with it the open fails at once. The descriptor is made
  // blocking again so that a write to a full pipe waits rather than fails.
  int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  int fd = open(name, flags, 0666);
  if (fd < 0)
    return nullptr;
  int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
    close(fd);
    return nullptr;
  }
  FILE *stream = fdopen(fd, append ? "a" : "w");
  if (stream == nullptr)
    close(fd);
  return stream;
}

bool outfile_intact(FILE *stream)
{
  if (stream == nullptr)
    return true;
  bool flushed = fflush(stream) == 0;
  return flushed && !ferror(stream);
}

bool outfile_close(FILE *stream)
{
  bool intact = outfile_intact(stream);
  bool closed = fclose(stream) == 0;
  return intact && closed;
}

// The place a name that does not exist yet would be made at: the real path
// of its directory (links followed, "." and ".." folded) and its last part;
// empty when the directory cannot be resolved.
static std::string s_place(const char *name)
{
  const char *slash = strrchr(name, '/');
  std::string directory = slash == nullptr ? "." : slash == name ? "/" : std::string(name, slash);
  char resolved[PATH_MAX];
  if (realpath(directory.c_str(), resolved) == nullptr)
    return std::string();
  return std::string(resolved) + "/" + (slash == nullptr ? name : slash + 1);
}

bool outfile_same(const char *first, const char *second)
{
  struct stat a, b;
  bool first_exists = stat(first, &a) == 0;
  bool second_exists = stat(second, &b) == 0;
  if (first_exists && second_exists)
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && S_ISREG(a.st_mode);
  if (first_exists || second_exists)
    return false;
  std::string place = s_place(first);
  return !place.empty() && place == s_place(second);
}

void outfile_refuse_shared(const char *prefix, const outfile_role *roles, size_t count)
{
  for (size_t output = 1; output < count; ++output) {
    for (size_t other = 0; other < output; ++other) {
      const outfile_role &a = roles[output], &b = roles[other];
      if (a.name == nullptr || b.name == nullptr || !outfile_same(a.name, b.name))
        continue;
      fprintf(stderr, "%sthe %s file '%s' would overwrite the %s file '%s'\n", prefix, a.what,
              a.name, b.what, b.name);
      exit(1);
    }
  }
}
