// State of one compilation that the main road owns: options of the driver,
// the file names of the run and the processor, with their accessors.
#pragma once
#include "support/list.h"

#define MAX_INCLUDES 128
#define MAX_DEFINES 128
#define FILE_NAME_MAX 260

extern int processor;                       // -p: processor code (255 generic)
extern int generic_processor_flag;          // 1 while no concrete device was named
extern int processor_specified_on_cmdline;  // 1 once -p was given
extern int verbose;                         // --verbose: banner and counts
extern int dump_version_only;               // -v
extern int preprocess_only;                 // -E
extern int dump_preprocessor_cmd_line;      // -tp
extern int show_pragma_config_help;         // --help-config
extern int memory_model;                    // 0 small (-ms), 3 large (-ml)

// "--suppress-message=N " per suppressed number, in option order.
extern char *suppress_message_option;

extern const char *_source_file_name;
extern char *_object_file_name;
extern char *_error_file_name;

extern char *includes[MAX_INCLUDES];  // -I directories, each wrapped in double quotes
extern int num_includes;
extern char *command_line_defines[MAX_DEFINES];  // -D texts
extern int num_defines;

extern char *DefaultIncludePath;  // KORVASH_INCLUDE, or null
extern list *dependent_file_list;  // char * per file named by a #line marker

extern char sfile[FILE_NAME_MAX];  // absolute path of the source
extern char pfile[FILE_NAME_MAX];  // preprocessed file, in the current directory
extern char efile[FILE_NAME_MAX];  // error file
extern char ofile[FILE_NAME_MAX];  // object file

// Derives and checks the names of the run's files; exits on a refusal.
void _initialize_compiler(const char *source, const char *error_name, const char *object_name,
                          int processor_code);
void _uninitialize_compiler(void);
void s_free_object(void *payload);

void SetProcessor(int processor_code);
int GetProcessor(void);
char *getObjectFileName(void);
char *getSourceFilePath(void);

// Directory part of path with a trailing backslash (".\" without one);
// returns its length, or the room needed when size is too small.
unsigned pathdir(char *destination, const char *path, unsigned size);
// The file-name part of path.
const char *pathfile(const char *path);

void signon(void);
void signoff(void);
