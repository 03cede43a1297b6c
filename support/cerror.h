// Numbered diagnostics: printing, counting, warning levels, suppression and
// the abort point. Shared by the compilers and the preprocessor.
#pragma once
#include <csetjmp>
#include <cstdarg>
#include <cstdio>

#define ERROR_FILENAME_MAX 260

// The position of the diagnostic being posted and the abort point of a
// fatal one (support/diagpos.cpp): the lexers and later phases set them.
extern char yyfilename[ERROR_FILENAME_MAX];
extern long yylineno;  // #line may name lines past the range of int
extern jmp_buf abortbuf;

extern int error_level;  // 1 errors, 2 also warnings, 3 also messages
extern int maxerror;     // error limit (25)

void post_error(int number, ...);
void vpost_error(int number, va_list args);
// Opens the error file for appending, writing only (0 on success).
int error_init(const char *name);
// The same with a fresh file: an old regular file of that name is removed.
int error_create(const char *name);
// The error file stays at the end even when the run shows nothing.
void error_keep_file(void);
// Closes the error file, reporting a failed close, and removes it when the
// run showed nothing (a device or a pipe is never removed).
void error_uninit(void);
// Every report is flushed and checked as it is written; a write that failed
// (the error file or standard output) ends the run in fatal 106. This checks
// what was written outside the reports (the listings and dumps on standard
// output) the same way.
void error_check_outputs(void);
// The exit status, given the program's own: when standard output could not
// be written and that was not reported yet, fatal 106 on standard error and
// a status that is not 0.
int error_exit_status(int status);
// The same for the exits from inside a program, registered with atexit first
// of all handlers: it ends the process with status 1 after the report.
void error_check_standard_output_at_exit(void);
unsigned get_error_count(void);
unsigned get_warning_count(void);
unsigned get_message_count(void);
void suppress_message(int number);
bool is_message_suppressed(int number);

void yyerror(const char *format, ...);
// The parsers' reports: a syntax error is 1100, a parser stack that holds
// `depth` entries and is full 1517, any other text an error of its own.
void yyparse_error(const char *text, int depth);
void yywarning(const char *format, ...);
void yymessage(const char *format, ...);

void _err_output(FILE *stream, const char *format, ...);
void vprint_error(FILE *stream, const char *format, va_list args);
void print_error(FILE *stream, const char *text);
