// Running the preprocessor on the source: its argument vector, the -tp dump
// and the child process.
#pragma once

// Builds the null-terminated argument vector from the run's options and file
// names. program is the preprocessor's path (unquoted); mode_macro the
// predefined macro of the instruction-set mode ("-d__EXTENDED18__" ...).
char **preprocessor_build_argv(const char *program, const char *mode_macro);
// Prints the -tp dump of the command line.
void preprocessor_dump(const char *program, char *const *argv);
// Runs the preprocessor and waits; returns its exit status, or -1 after
// printing why it could not be started.
int preprocessor_run(const char *program, char *const *argv);
void preprocessor_free_argv(char **argv);
