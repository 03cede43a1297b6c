// The preprocessor's shared declarations: the scanner's token codes and start
// conditions, the input-source stack, the macro table and the directives.
#pragma once
#include <cstdio>

#include "support/cerror.h"

// Token codes returned by cpp_lex besides single characters (0 is the end of
// all input).
#define PP_NEWLINE 10
#define PP_BLANK 32
#define PP_IDENTIFIER 256
#define PP_ELLIPSIS 257
#define PP_CONSTANT 258
#define PP_LSHIFT 259
#define PP_RSHIFT 260
#define PP_LE 261
#define PP_GE 262
#define PP_EQ 263
#define PP_NE 264
#define PP_ANDAND 265
#define PP_OROR 266
#define PP_STRING 267
#define PP_PASTE 268
#define PP_OTHER 269

// Marker bytes of bodies and expansion texts; they never reach the output.
#define CPP_PROTECT_MARK '\xFE'   // the identifier after it is never expanded
#define CPP_SEPARATOR_MARK '\xFD' // keeps an inserted argument apart from the text around it
// The blank that ends every macro body: written as a blank, but it is no white
// space between the tokens of a stringized argument, and it never stays at
// either end of an argument.
#define CPP_END_MARK '\xFC'

#define CPP_NAME_MAX 260  // file names, as yyfilename holds them

// The scanner's start conditions, as the other modules name them.
enum cpp_state {
    CPP_INITIAL,
    CPP_DEFINE,
    CPP_MACROBODY,
    CPP_IFEXPR,
    CPP_SKIPGROUP,
    CPP_SKIPREST,
    CPP_IFDEFNAME,
    CPP_LINEDIR,
    CPP_ERRORDIR,
    CPP_MACROARGS,
    CPP_INCLUDEDIR,
    CPP_HEADERNAME,
    CPP_CALLPAREN,
    CPP_SKIPLINE,  // the rest of a conditional directive's line before a skipped group
    // Text that is read in runs by a nested scan: comments, the raw text of a
    // call's variadic part, and a literal in it or in skipped text.
    CPP_BLOCKCOMMENT,
    CPP_LINECOMMENT,
    CPP_RAWARGS,
    CPP_RAWLITERAL,
};

// Value of a constant token and of an #if expression.
enum cpp_value_type { SINT = 0, UINT = 1, FLOATV = 2 };
struct cpp_value {
    int type;
    unsigned int i;  // SINT and UINT: the 32 bits
    long double f;
};
extern cpp_value val;

struct macro;

// One entry of the input-source stack.
struct isource {
    int kind;  // 0 the main file, 1 an include file, 2 a macro expansion,
               // 3 a macro argument expanded on its own before its substitution
    char *filename;                          // kind 1
    char *saved_filename;                    // kind 1: the includer's position (heap)
    long saved_lineno;
    int saved_pending;
    FILE *stream;                            // kind 1
    macro *mac;                              // kind 2
    char **args;                             // kind 2
    char *text;                              // kind 2
    void *buffer;                            // the scanner's buffer of this source
    isource *next;
};

// Program state of the scanner and the main program.
extern FILE *yyin;
extern FILE *yyout;
extern char *source_file_dir;
extern isource *s_input_source_stack;
extern char yydate[14];
extern char yytime[11];
extern int verbose;

// Scanner (input layer, sources, comments, output).
int cpp_lex(void);
const char *cpp_text(void);  // text of the last token
int cpp_input(void);
void cpp_lineno(void);
void cpp_output(const char *text, size_t length);
void cpp_output_string(const char *text);
void cpp_begin(cpp_state state);
cpp_state cpp_current_state(void);
void cpp_new_include_file(FILE *stream, const char *name);
void cpp_push_expansion(macro *m, char **args, char *text);
// Scans a macro argument's text on its own, as if it were the rest of the
// input, and returns the text that this writes (heap), with the marks kept.
char *cpp_expand_argument(const char *text);
#define CPP_MAX_ARGUMENT_NESTING 200
// Include files open within one another at most (error 1527 beyond).
#define CPP_MAX_INCLUDE_NESTING 200
bool cpp_macro_active(const macro *m);
bool cpp_reading_expansion(void);
int cpp_include_depth(void);
// The next newline writes a line marker (text was taken from several lines).
void cpp_resync_lines(void);
// Ends the expansions being read, their remaining text unread: a header whose
// name came from one is read with none of them open.
void cpp_close_expansions(void);
// Puts the text of the last token back, to be read again.
void cpp_unput_token(void);
int cpp_callparen(void);
// The next run of the raw text of a call's variadic part: PP_OTHER for a run
// of characters (cpp_text), PP_BLANK for a comment, else the character itself
// ('(', ')', a quote, '/', a newline); 0 at the end of the source. Inside a
// literal (`literal`), a run holds no quote or newline but may be an escape.
int cpp_raw_token(bool literal);
void cpp_line_done(void);
void c_style_comment(void);
// Reads a comment after its "/*"; returns whether it held a newline.
int cpp_read_comment(void);
// While a macro call's '(' and arguments are read, the end of an include file
// ends them as the end of the input does: no call takes text of its includer.
void cpp_reading_call(bool on);
// Whether the end just met is that of an include file or of an argument's own
// text, not the end of all input.
bool cpp_at_source_end(void);
[[noreturn]] void cpp_scanner_fatal(const char *text);
extern int s_directive_context;

// A growing heap text; its room doubles, so that adding to it stays linear.
struct cpp_growing_text {
    char *data;
    size_t length;
    size_t capacity;
};
void cpp_growing_text_add(cpp_growing_text *t, const char *text, size_t length);
// The text, an empty one when nothing was added; the caller frees it.
char *cpp_growing_text_take(cpp_growing_text *t);

// Macro table and expansion.
struct macro {
    char *name;
    unsigned function_like : 1;
    unsigned variadic : 1;
    unsigned param_count;
    char **params;
    char *body;
    unsigned insertion_count;
    struct insertion {
        unsigned offset;
        unsigned param;
        unsigned stringize;
        unsigned pasted;  // MACRO_PASTED_*: an operand of "##", whose argument is inserted as written
    } *insertions;
    int kind;  // 0 plain, 1 __LINE__, 2 __FILE__
    // The expansions of it on the input-source stack: while there are any, its
    // name is never expanded again. A macro #undef'd meanwhile leaves the table
    // at once but is freed when the last of them closes.
    unsigned active;
    bool undefined;
    macro *next, *prev;
};
#define MACRO_PASTED_LEFT 1   // the insertion point is followed by "##"
#define MACRO_PASTED_RIGHT 2  // the insertion point follows "##"
#define MACRO_MAX_PARAMS 4095
#define MACRO_MAX_INSERTIONS 4095

macro *macro_new(const char *name);
macro *macro_new_simple(const char *name, const char *body, int kind);
macro *macro_find(const char *name);
void macro_delete(const char *name);
// An expansion of m opens on, or leaves, the input-source stack.
void macro_expansion_opened(macro *m);
void macro_expansion_closed(macro *m);
void s_command_line_macro(const char *text);
void cpp_define(void);
void cpp_undef(void);
void cpp_startmacrobody(void);
// A name met in text or in a directive's operands: 0 when a macro call was
// read (its expansion pushed, or the call abandoned), 1 when the name stays as
// it is, 2 when it names a macro whose expansion is being read: never expanded
// again, it stays protected wherever that text goes.
int s_identifier(const char *name);
void cpp_expand_macro(macro *m, char **args);
// C lets __VA_ARGS__ stand only in the replacement list of a variadic macro:
// whether the name is that one, and the report for it met anywhere else.
bool macro_is_va_args(const char *name);
void macro_report_va_args(void);

// Directives, include search and conditionals.
void cpp_add_sysinclude_dir_list(const char *list);
void cpp_add_sysinclude_dir(const char *dir);
// Carries out the directive named `name` met in the given text state
// (CPP_INITIAL, CPP_SKIPGROUP or CPP_SKIPREST). Returns 1 when the name is
// no directive in that state (its line is then text), else 0.
int cpp_directive(const char *name, cpp_state state);
int cpp_include(void);
void cpp_line(void);
void cpp_error(void);
// At the end of a file: closes the conditionals it left open, reporting them
// when asked; returns the state in which the includer goes on.
cpp_state cpp_close_file_conditionals(cpp_state current, bool report);
void s_integer(const char *text);
void s_float(const char *text);
void s_character_constant(const char *text);
void s_defined(void);
