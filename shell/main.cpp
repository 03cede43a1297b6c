// korvash: the compiler shell. Picks korvash-traditional or korvash-extended
// from the mode options and the processor, runs it from the shell's own
// directory with the shell's whole command line, and turns its outcome into
// the exit status: 0 success, 1 options refused, 2 device without extended
// mode, 3 compiler not started or failed.
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/teshproc.h"
#include "platform/process.h"
#include "shell/cmdline.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

// The device database reports its internal errors through the compilers'
// assertion handler, which names a source position; the shell's stays empty.

namespace shell {

// Directory part of path with a trailing backslash, into destination of size
// bytes: the part before the last slash, or failing that the last backslash;
// a path with neither gives a dot. Returns the length written, or the room
// needed (nothing written) when size is too small, so size 0 only measures.
int pathdir(char *destination, const char *path, size_t size)
{
  const char *separator = strrchr(path, '/');
  if (separator == nullptr)
    separator = strrchr(path, '\\');
  if (separator == nullptr) {
    if (size < 3)
      return 3;
    strcpy(destination, ".\\");
    return 2;
  }
  size_t length = size_t(separator - path);
  if (length + 1 >= size)
    return int(length + 2);
  memcpy(destination, path, length);
  if (length == 0 || destination[length - 1] != '\\')
    destination[length++] = '\\';
  destination[length] = '\0';
  return int(length);
}

// A new string: the directory of program_path as pathdir gives it, then
// program_name. Null when it cannot be allocated.
char *get_compiler_command_line(const char *program_path, const char *program_name)
{
  int needed = pathdir(nullptr, program_path, 0);
  size_t size = size_t(needed) + strlen(program_name) + 1;
  char *line = static_cast<char *>(malloc(size));
  if (line == nullptr)
    return nullptr;
  pathdir(line, program_path, size);
  strcat(line, program_name);
  return line;
}

// The compiler's argument vector lives to the end of the process.
static char **s_compiler_argv = nullptr;

static void s_report_spawn_failure(const char *path, int error)
{
  printf("Error executing %s.  ", path);
  switch (error) {
  case 2: printf("File or path is not found\n"); break;
  case 7: printf("Argument list exceeds 1024 bytes\n"); break;
  case 8: printf("Specified file is not executable or has invalid executable-file format\n"); break;
  case 12: printf("Not enough memory is available to execute new process\n"); break;
  case 22: printf("'mode' argument is invalid\n"); break;
  default: printf("Unknown error [errno = %d]\n", error); break;
  }
}

static int s_main(int argc, char **argv)
{
  cmd_init(argc, const_cast<const char **>(argv));
  atexit(cmd_free);
  if (!cmd_parse_args())
    return 1;

  const char *compiler = "korvash-traditional";
  if (mode == 0) {
    if (processor_specified && !supports_extended_mode(processor)) {
      printf("Device '%s' does not support extended mode\n", getVornProcName(processor));
      return 2;
    }
    compiler = "korvash-extended";
  }

  // The sibling lies beside the running executable as the kernel reports it,
  // whatever directory or PATH entry the shell was started through.
  char self[PATH_MAX];
  const char *program_path = platform_program_path(self, sizeof self) == 0 ? self : argv[0];
  char *rc = get_compiler_command_line(program_path, compiler);
  assert(rc != NULL);

  // Each argument goes in double quotes, which the spawn removes again, so
  // that the compiler receives every argument exactly as the shell did.
  s_compiler_argv = static_cast<char **>(calloc(size_t(argc) + 1, sizeof(char *)));
  assert(s_compiler_argv != NULL);
  for (int i = 0; i < argc; ++i) {
    size_t length = strlen(argv[i]);
    char *quoted = static_cast<char *>(malloc(length + 3));
    assert(quoted != NULL);
    quoted[0] = '"';
    memcpy(quoted + 1, argv[i], length);
    quoted[length + 1] = '"';
    quoted[length + 2] = '\0';
    s_compiler_argv[i] = quoted;
  }

  int status = _spawnvp(_P_WAIT, rc, s_compiler_argv);
  if (status == -1)
    s_report_spawn_failure(rc, errno);
  free(rc);
  return status != 0 ? 3 : 0;
}

}  // namespace shell

int main(int argc, char **argv)
{
  show_assert_lineno = 0;
  // Its own messages that could not be written fail the shell as well.
  return error_exit_status(shell::s_main(argc, argv));
}
