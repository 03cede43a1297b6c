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
int error_init(const char *name);
void error_uninit(void);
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
