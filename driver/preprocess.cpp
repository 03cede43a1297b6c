// Running the preprocessor. Elements that name files or directories are
// wrapped in double quotes, as the preprocessor's command line has always
// shown them; the process layer hands each element to the child as one
// argument with the wrapping quotes removed.
#include "driver/preprocess.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/teshproc.h"
#include "driver/main.h"
#include "platform/process.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

// Turns the option globals of driver/main.h into the preprocessor's argument vector, prints that
// vector on request and runs the child with it. preprocessor_build_argv collects the elements as
// strings first and then has s_element copy each one to the heap. The caller therefore owns the
// result and can pass it to preprocessor_dump and preprocessor_run in turn, then release it with
// preprocessor_free_argv. The globals are read only while the vector is built, so options and file
// names must be final by then.
static char *s_element(const std::string &text)
{
  char *copy = strdup(text.c_str());
  KORVASH_ASSERT(copy != nullptr);
  return copy;
}

static std::string s_quote(const char *text) { return std::string("\"") + text + "\""; }

char **preprocessor_build_argv(const char *program, const char *mode_macro)
{
  std::vector<std::string> elements;
  elements.push_back(s_quote(program));
  for (int i = 0; i < num_includes; ++i) {
    elements.push_back("--include");
    // Pushed as it stands, since includes[] already holds the wrapping quotes; s_quote here would
    // double them.
    elements.push_back(includes[i]);
  }
  for (int i = 0; i < num_defines; ++i) {
    elements.push_back("--define");
    elements.push_back(command_line_defines[i]);
  }
  elements.push_back("-o");
  elements.push_back(s_quote(pfile));
  elements.push_back("-e");
  elements.push_back(s_quote(efile));
  elements.push_back(s_quote(yyfilename));
  for (int i = 0; i < num_extra_source_files; ++i)
    elements.push_back(s_quote(extra_source_file_names[i]));
  KORVASH_ASSERT(error_level < 10);
  elements.push_back("--diagnostic-level=" + std::to_string(error_level));
  elements.push_back("-d__ZELTCORE");
  elements.push_back(std::string("-d__") + getVornProcName(GetProcessor()));
  KORVASH_ASSERT(memory_model == 0 || memory_model == 3);
  elements.push_back(memory_model == 0 ? "-d__SMALL__" : "-d__LARGE__");
  elements.push_back(mode_macro);
  if (DefaultIncludePath != nullptr) {
    elements.push_back("-i");
    elements.push_back(s_quote(DefaultIncludePath));
  }
  if (verbose)
    elements.push_back("--verbose");
  // One element per suppressed number; each piece of the text ends in a blank.
  if (suppress_message_option != nullptr) {
    // Splits at blanks: "--suppress-message=12 --suppress-message=7 " gives two elements, and runs
    // of blanks give no empty ones.
    const char *piece = suppress_message_option;
    while (*piece != '\0') {
      const char *blank = strchr(piece, ' ');
      size_t length = blank ? size_t(blank - piece) : strlen(piece);
      if (length > 0)
        elements.push_back(std::string(piece, length));
      piece += length;
      while (*piece == ' ')
        ++piece;
    }
  }

  // The extra slot stays null from calloc and ends the vector; the dump, the spawn and the freeing
  // loop all stop at it.
  char **argv = (char **)calloc(elements.size() + 1, sizeof(char *));
  KORVASH_ASSERT(argv != nullptr);
  for (size_t i = 0; i < elements.size(); ++i)
    argv[i] = s_element(elements[i]);
  return argv;
}

void preprocessor_dump(const char *program, char *const *argv)
{
  printf("\n\tPreprocessor command line\n\n");
  printf("\tExecutable:   %s\n\n", program);
  printf("\tParameters:\n");
  for (char *const *element = argv; *element != nullptr; ++element)
    printf("\t\t%s\n", *element);
  printf("\n\n");
}

// The text for an errno value of a failed start, or null for a value without one, in which case
// the caller prints the number.
static const char *s_start_failure(int error)
{
  switch (error) {
  case 2:
    return "File or path is not found\n";
  case 7:
    return "Argument list exceeds 1024 bytes\n";
  case 8:
    return "Specified file is not executable or has invalid executable-file format\n";
  case 12:
    return "Not enough memory is available to execute new process\n";
  case 22:
    return "'mode' argument is invalid\n";
  default:
    return nullptr;
  }
}

int preprocessor_run(const char *program, char *const *argv)
{
  // Output still buffered here would otherwise appear after whatever the child prints.
  fflush(stdout);
  int status = _spawnvp(_P_WAIT, program, (const char *const *)argv);
  if (status == -1) {
    // Saved before the printf below, which may change errno itself.
    int error = errno;
    printf("Error executing %s.  ", program);
    const char *text = s_start_failure(error);
    if (text != nullptr)
      printf("%s", text);
    else
      printf("Unknown error [errno = %d]\n", error);
  }
  return status;
}

void preprocessor_free_argv(char **argv)
{
  if (argv == nullptr)
    return;
  for (char **element = argv; *element != nullptr; ++element)
    free(*element);
  // The array goes last because the loop above reads the element pointers from it.
  free(argv);
}
