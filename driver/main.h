// State of one compilation that the main road owns: the driver's own
// options and the names it is given (what the phases read: options/options.h).
#pragma once
#include "options/options.h"

#define MAX_INCLUDES 128
#define MAX_DEFINES 128
#define MAX_EXTRA_SOURCES 128

extern int verbose;                         // --verbose: banner and counts
extern int dump_version_only;               // -v
extern int preprocess_only;                 // -E
extern int dump_preprocessor_cmd_line;      // -tp
extern int show_pragma_config_help;         // --help-config

// "--suppress-message=N " per suppressed number, in option order.
extern char *suppress_message_option;

extern const char *_source_file_name;
// Source names after the first: prelvash is given them too, so that it
// reports a second source (1033) as it does on its own command line.
extern const char *extra_source_file_names[MAX_EXTRA_SOURCES];
extern int num_extra_source_files;
extern char *_object_file_name;
extern char *_error_file_name;

extern char *includes[MAX_INCLUDES];  // -I directories, each wrapped in double quotes
extern int num_includes;
extern char *command_line_defines[MAX_DEFINES];  // -D texts
extern int num_defines;

extern char *DefaultIncludePath;  // KORVASH_INCLUDE, or null

// Derives and checks the names of the run's files; exits on a refusal.
void _initialize_compiler(const char *source, const char *error_name, const char *object_name,
                          int processor_code);
void _uninitialize_compiler(void);

void signon(void);
void signoff(void);
