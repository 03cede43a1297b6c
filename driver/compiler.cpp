// The state of one compilation that the main road owns: the driver's option
// settings, the names of the run's files and the processor, and the
// derivation and checking of the file names.
#include "driver/main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "device/teshproc.h"
#include "frontend/cparse.h"
#include "frontend/pragma_config.h"
#include "platform/path.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/outfile.h"

int verbose = 0;
int dump_version_only = 0;
int preprocess_only = 0;
int dump_preprocessor_cmd_line = 0;
int show_pragma_config_help = 0;
char *suppress_message_option;

const char *_source_file_name;
const char *extra_source_file_names[MAX_EXTRA_SOURCES];
int num_extra_source_files = 0;
char *_object_file_name;
char *_error_file_name;

char *includes[MAX_INCLUDES];
int num_includes;
char *command_line_defines[MAX_DEFINES];
int num_defines;

char *DefaultIncludePath;
void signon(void)
{
  printf("Omnel Quenta C Compiler for Zelt18 microcontrollers v1.00.00\n");
}

void signoff(void)
{
  if (error_level >= 1)
    printf("Errors:    %d\n", get_error_count());
  if (error_level >= 2)
    printf("Warnings:  %d\n", get_warning_count());
  if (error_level >= 3)
    printf("Messages:  %d\n", get_message_count());
}

void _uninitialize_compiler(void)
{
  yyuninitparse();
  error_uninit();
  list_free(dependent_file_list, s_free_object);
  dependent_file_list = nullptr;
}

// Copies a composed file name into its buffer; a name that does not fit ends
// the run before any file is touched.
[[noreturn]] static void s_name_too_long(const std::string &name)
{
  fprintf(stderr, "Error: file name '%s' is longer than %d characters\n", name.c_str(),
          FILE_NAME_MAX - 1);
  exit(1);
}

static void s_set_name(char *buffer, const std::string &name)
{
  if (name.size() >= FILE_NAME_MAX)
    s_name_too_long(name);
  strcpy(buffer, name.c_str());
}

// The run writes the .i, the error and the object file, in that order, and
// deletes or overwrites each: no two of them, nor any of them and the
// source, may be one file.
static void s_refuse_shared_files(void)
{
  const outfile_role files[] = {
      {"source", sfile}, {"preprocessed", pfile}, {"error", efile}, {"object", ofile}};
  outfile_refuse_shared("Error: ", files, sizeof files / sizeof files[0]);
}

void _initialize_compiler(const char *source, const char *error_name, const char *object_name,
                          int processor_code)
{
  KORVASH_ASSERT(source != nullptr);
  SetProcessor(processor_code);
  if (getInstSet(processor_code) != 4) {
    printf("Error: unsupported processor %s\n", getVornProcName(processor_code));
    exit(-1);
  }
  pragma_config_initialize();

  char directory_buffer[512];
  if (getcwd(directory_buffer, sizeof directory_buffer) == nullptr) {
    fprintf(stderr, "Error: the current directory is longer than %d characters\n",
            (int)sizeof directory_buffer - 1);
    exit(1);
  }
  std::string current = directory_buffer;
  if (current.empty() || current.back() != '/')
    current += '/';

  if (strlen(source) >= FILE_NAME_MAX)
    s_name_too_long(source);
  // Every part is at most as long as the whole name.
  char drive[FILE_NAME_MAX], directory[FILE_NAME_MAX], base[FILE_NAME_MAX], extension[FILE_NAME_MAX];
  _splitpath(source, drive, directory, base, extension);

  s_set_name(efile, error_name ? std::string(error_name) : current + base + ".err");
  s_set_name(ofile, object_name ? std::string(object_name) : current + base + ".o");

  // A name without extension stands for the .c file of that name, or, where
  // there is none, for the file of that very name when it exists.
  std::string located = source;
  s_set_name(yyfilename, source);
  if (extension[0] == '\0') {
    const std::string with_c = std::string(drive) + directory + base + ".c";
    if (_access(with_c.c_str(), 0) == 0 || _access(source, 0) != 0) {
      located = with_c;
      s_set_name(yyfilename, std::string(source) + ".c");
    }
  }
  if (_fullpath(sfile, located.c_str(), FILE_NAME_MAX) == nullptr)
    s_name_too_long(located[0] == '/' ? located : current + located);
  s_set_name(pfile, std::string(base) + ".i");

  if (_access(located.c_str(), 0) != 0) {
    fprintf(stderr, "Error: unable to locate '%s'\n", source);
    exit(1);
  }
  struct stat info;
  if (stat(located.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    fprintf(stderr, "Error: '%s' is a directory, not a source file\n", source);
    exit(1);
  }
  s_refuse_shared_files();

  dependent_file_list = list_create(sizeof(char *));
  KORVASH_ASSERT(dependent_file_list != nullptr);
}
