// The directives other than #define and #undef: #include with the search of
// the user and system directories, #line, #error, and the conditional
// directives with the skipping of groups and the evaluation of constant
// expressions.
#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "preprocessor/cpp.h"
#include "support/intconst.h"
#include "support/stackguard.h"
#include "support/strutil.h"

// Hands a constant from the lexical side to the evaluator: s_integer, s_float,
// s_character_constant and s_defined fill it, and s_primary and cpp_line read it when the token at
// hand is PP_CONSTANT. It has room for one value, so a reader takes what it needs before asking
// for the next token.
cpp_value val;

// Heap copies of the system directories, each ending in '/', in the order they were added, which
// is also the order s_search_include tries them.
static char **sysinclude_dir;
static unsigned num_sysinclude_dirs;
static unsigned s_sysinclude_capacity;

// ---------------------------------------------------------------------------
// Include directories

void cpp_add_sysinclude_dir(const char *directory) {
    // The static pointer starts out null, for which realloc acts as malloc, so the first directory
    // takes this same path.
    if (num_sysinclude_dirs == s_sysinclude_capacity) {
        s_sysinclude_capacity += 128;
        char **grown = (char **)realloc(sysinclude_dir, s_sysinclude_capacity * sizeof(char *));
        if (!grown)
            post_error(101);
        sysinclude_dir = grown;
    }
    size_t length = strlen(directory);
    // Two bytes beyond the text: one for a '/' that may have to be added, one for the terminator.
    // "inc" is stored as "inc/" in 5 bytes.
    char *copy = (char *)malloc(length + 2);
    if (!copy)
        post_error(101);
    for (size_t i = 0; i < length; i++)
        copy[i] = directory[i] == '\\' ? '/' : directory[i];
    if (length == 0 || copy[length - 1] != '/')
        copy[length++] = '/';
    copy[length] = '\0';
    sysinclude_dir[num_sysinclude_dirs++] = copy;
}

// Splits the list at ';' and adds the pieces from left to right, so earlier ones are searched
// first. A ';' at the very end adds nothing: "a;b;" gives two directories.
void cpp_add_sysinclude_dir_list(const char *list) {
    const char *p = list;
    while (*p) {
        const char *end = strchr(p, ';');
        size_t length = end ? (size_t)(end - p) : strlen(p);
        if (length == 0)
            break;
        // The list is const and its pieces are not terminated, so each is copied out. The copy can
        // be freed at once because cpp_add_sysinclude_dir stores one of its own.
        char *piece = (char *)malloc(length + 1);
        if (!piece)
            post_error(101);
        memcpy(piece, p, length);
        piece[length] = '\0';
        cpp_add_sysinclude_dir(piece);
        free(piece);
        if (!end)
            break;
        p = end + 1;
    }
}

// ---------------------------------------------------------------------------
// Helpers of the directive handlers

static void s_skip_line(int token) {
    // The caller passes the token it has already read. When that is the newline, nothing more is
    // read; starting with a fresh cpp_lex instead would swallow the following line.
    while (token != '\n' && token != 0)
        token = cpp_lex();
}

// Reads the rest of a line that comes before a skipped group without looking
// at its tokens; a comment or literal in it ends where it ends in any text.
static void s_skip_line_raw(void) {
    cpp_begin(CPP_SKIPLINE);
    s_skip_line(cpp_lex());
}

// Closes a directive whose newline has been read. The handlers call it before cpp_directive
// switches the scanner to the state of the following text.
static void s_directive_end(void) {
    cpp_line_done();
    cpp_lineno();
}

// ---------------------------------------------------------------------------
// #include

// Opens a candidate of the include search; pushes it when it opens.
static int s_try_include(const char *path, int *reported_length) {
    // A path of 259 characters is the longest that fits CPP_NAME_MAX with its terminator. The flag
    // belongs to the whole search, so a long name is reported once and not again for each
    // directory; the search itself goes on.
    if (strlen(path) >= CPP_NAME_MAX) {
        if (!*reported_length)
            post_error(1042, "#include");
        *reported_length = 1;
        return 0;
    }
    FILE *stream = fopen(path, "r");
    if (!stream)
        return 0;
    // On POSIX systems fopen can open a directory for reading, and only reading it then fails. A
    // directory that bears the header's name is therefore closed and counts as not found, so that
    // later candidates still get their turn.
    struct stat info;
    if (fstat(fileno(stream), &info) == 0 && S_ISDIR(info.st_mode)) {
        fclose(stream);
        return 0;
    }
    // The stream stays open here: from now on it belongs to the source just pushed.
    cpp_new_include_file(stream, path);
    return 1;
}

// Tries a quoted name first in source_file_dir, when that is set, then as written, and then, like
// a name in angle brackets, in the system directories. The first candidate that opens ends the
// search, already pushed as the current source.
static int s_search_include(const char *name, int quoted) {
    int reported_length = 0;
    char *path = NULL;
    int found = 0;
    if (quoted) {
        if (source_file_dir) {
            path = strcatdyn(NULL, source_file_dir);
            path = strcatdyn(path, "/");
            path = strcatdyn(path, name);
            found = s_try_include(path, &reported_length);
            free(path);
        }
        if (!found)
            found = s_try_include(name, &reported_length);
    }
    // No separator is put between the two parts, since cpp_add_sysinclude_dir left one at the end
    // of each directory.
    for (unsigned i = 0; !found && i < num_sysinclude_dirs; i++) {
        path = strcatdyn(NULL, sysinclude_dir[i]);
        path = strcatdyn(path, name);
        found = s_try_include(path, &reported_length);
        free(path);
    }
    return found;
}

// Reads the header name, finishes with the directive's own sources and only then pushes the file.
// The result 1 makes cpp_directive end the program (input ended inside the name, or files nested
// too deeply); other errors are reported and give 0. The scanner state is set here on the paths
// that return 0, because cpp_directive sets none after an #include.
int cpp_include(void) {
    // Kept for the report at the end of the input, which is then given at the line of the
    // directive and not where the input ran out.
    long line = yylineno;
    int token = cpp_lex();
    while (token == PP_BLANK)
        token = cpp_lex();
    int close;
    if (token == '"') {
        close = '"';
    } else if (token == '<') {
        close = '>';
    } else {
        post_error(1026);
        cpp_begin(CPP_INITIAL);
        return 0;
    }
    // A "<" that a macro gave begins no header name: the name is spelt from
    // the tokens up to ">", macro-replaced like the rest of the line, with
    // one blank where white space stood between them.
    bool spelt = close == '>' && cpp_reading_expansion();
    cpp_begin(spelt ? CPP_INCLUDEDIR : CPP_HEADERNAME);
    cpp_growing_text spelling = {NULL, 0, 0};
    // Taken while nothing has been added, so name is a heap text that can be freed and searched
    // for even if the closing character comes at once.
    char *name = cpp_growing_text_take(&spelling);
    bool blank = false;
    for (;;) {
        token = cpp_lex();
        if (token == 0) {
            yylineno = line;
            post_error(1025, close);
            free(name);
            return 1;
        }
        if (token == '\n') {
            // The newline stays for the text that follows.
            post_error(1025, close);
            free(name);
            cpp_begin(CPP_INITIAL);
            return 0;
        }
        if (token == close)
            break;
        // A blank is only noted here and written when another piece follows. Several in a row thus
        // become one, and those just before the closing character disappear.
        if (token == PP_BLANK) {
            blank = true;
            continue;
        }
        if (blank)
            cpp_growing_text_add(&spelling, " ", 1);
        blank = false;
        const char *text = cpp_text();
        // The mark only tells the scanner not to expand the identifier; left in, it would become
        // part of the file name.
        if (*text == CPP_PROTECT_MARK)
            text++;
        cpp_growing_text_add(&spelling, text, strlen(text));
        // Adding text can move the block when it grows, so name is set again after each piece; an
        // older pointer might refer to freed memory.
        name = spelling.data;
    }
    // Both steps come before the new file is pushed: the file is to be read as ordinary text, and
    // it has to lie on top of the including file, not on top of an expansion that gave its name.
    cpp_begin(CPP_INITIAL);
    cpp_close_expansions();
    if (cpp_include_depth() >= CPP_MAX_INCLUDE_NESTING) {
        // A file that includes itself would otherwise open until no file
        // descriptor is left.
        post_error(1527, CPP_MAX_INCLUDE_NESTING);
        free(name);
        return 1;
    }
    // Tests the bare name, so one that cannot fit is reported once and never reaches the search.
    if (strlen(name) >= CPP_NAME_MAX)
        post_error(1042, "#include");
    else if (!s_search_include(name, close == '"'))
        post_error(1027, name);
    free(name);
    return 0;
}

// ---------------------------------------------------------------------------
// #line and #error

void cpp_line(void) {
    int token = cpp_lex();
    if (token != PP_CONSTANT || val.type == FLOATV) {
        post_error(1016);
        s_skip_line(token);
        s_directive_end();
        return;
    }
    // A signed value is widened through int32_t to keep its sign; an unsigned one keeps its full
    // size where long has 64 bits.
    long number = val.type == SINT ? (long)(int32_t)val.i : (long)val.i;
    char name[CPP_NAME_MAX];
    int has_name = 0;
    token = cpp_lex();
    if (token == PP_STRING) {
        const char *text = cpp_text();
        size_t length = strlen(text);
        // Looks for the quote instead of assuming it comes first, so a prefix before it is passed
        // over. For "a.c" with its quotes, length is 5 and inner starts at 1, which leaves 5 - 1 -
        // 1 = 3 characters. They are copied out before the next cpp_lex, which replaces the
        // token's text.
        const char *inner = strchr(text, '"') + 1;
        size_t inner_length = text + length - 1 - inner;
        if (inner_length >= CPP_NAME_MAX) {
            post_error(1042, "#line");
        } else {
            memcpy(name, inner, inner_length);
            name[inner_length] = '\0';
            has_name = 1;
        }
        token = cpp_lex();
    }
    if (token != '\n' && token != 0) {
        post_error(1020, "#line");
        s_skip_line(token);
    }
    cpp_line_done();
    // Set after the directive's own line has been closed, so that closing it cannot disturb the
    // new number. The line marker is written last, when both number and name are in place. The
    // name fits yyfilename because its length was checked against CPP_NAME_MAX.
    yylineno = number;
    if (has_name)
        strcpy(yyfilename, name);
    cpp_lineno();
}

// Gathers the rest of the line into one message, reports it and ends the program with status 1, so
// it does not return to cpp_directive.
void cpp_error(void) {
    cpp_growing_text message = {NULL, 0, 0};
    int token = cpp_lex();
    while (token == PP_BLANK)
        token = cpp_lex();
    while (token != '\n' && token != 0) {
        if (token == PP_BLANK) {
            // Nothing is added at the start of the message or after another blank, so white space
            // between pieces shrinks to a single blank.
            if (message.length > 0 && message.data[message.length - 1] != ' ')
                cpp_growing_text_add(&message, " ", 1);
        } else {
            const char *piece = cpp_text();
            if (*piece == CPP_PROTECT_MARK)
                piece++;
            cpp_growing_text_add(&message, piece, strlen(piece));
        }
        token = cpp_lex();
    }
    char *text = cpp_growing_text_take(&message);
    // Cuts the blank that white space before the newline left behind; the length test stops the
    // loop when the message is empty.
    while (message.length > 0 && text[message.length - 1] == ' ')
        text[--message.length] = '\0';
    post_error(1099, text);
    exit(1);
}

// ---------------------------------------------------------------------------
// Constants

// A constant is unsigned when it has a U or its value is above 0x7FFFFFFF,
// as the compilers read it. One beyond 32 bits has no right value here: it is
// refused (and reads as 0xFFFFFFFF).
void s_integer(const char *text) {
    int_literal c = read_int_literal(text);
    if (c.too_large) {
        // The fixed words take 43 characters and the constant at most 200, so 243 and the
        // terminator fit. A longer constant is cut in the message only.
        char message[256];
        snprintf(message, sizeof message, "integer constant '%.200s' does not fit in 32 bits", text);
        post_error(1000, message);
    }
    val.i = c.value;
    val.type = int_literal_unsigned_long(c) ? UINT : SINT;
}

void s_float(const char *text) {
    val.type = FLOATV;
    val.f = strtold(text, NULL);
    val.i = 0;
}

// Puts the value of a character constant, with or without L, into val. An ordinary character gives
// a signed value, an escape an unsigned one.
void s_character_constant(const char *text) {
    const char *p = text;
    if (*p == 'L')
        p++;
    p++;  // the opening quote
    if (*p != '\\') {
        val.type = SINT;
        // Goes through signed char, so a byte above 0x7F comes out negative whatever the host's
        // plain char is: byte 0xE9 gives -23, stored as 0xFFFFFFE9.
        val.i = (uint32_t)(int32_t)(signed char)*p;
        return;
    }
    p++;
    val.type = UINT;
    uint32_t value = 0;
    switch (*p) {
    case '"': value = 34; break;
    case '\'': value = 39; break;
    case '?': value = 63; break;
    case '\\': value = 92; break;
    case 'a': value = 7; break;
    case 'b': value = 8; break;
    case 'f': value = 12; break;
    case 'n': value = 10; break;
    case 'r': value = 13; break;
    case 't': value = 9; break;
    case 'v': value = 11; break;
    case 'x':
        // Takes as many hex digits as there are: \x41 gives 4 * 16 + 1 = 65. The sum is kept in 32
        // bits, so of a longer run the last eight digits remain.
        for (p++; isxdigit((unsigned char)*p); p++)
            value = value * 16 + (isdigit((unsigned char)*p) ? *p - '0' : (tolower((unsigned char)*p) - 'a' + 10));
        break;
    default:
        if (*p >= '0' && *p <= '7') {
            // An octal escape ends after three digits: \101 gives 1, then 8, then 65. A single 0
            // is the shortest case and gives 0.
            for (int n = 0; n < 3 && *p >= '0' && *p <= '7'; n++, p++)
                value = value * 8 + (*p - '0');
        } else {
            post_error(1103, text);
        }
        break;
    }
    val.i = value;
}

// Reads the operand of "defined", with or without parentheses, and leaves a signed 1 or 0 in val,
// in the form of any other constant. A missing name is reported and counts as not defined. The
// operand is read in CPP_IFDEFNAME, and CPP_IFEXPR is restored on every path, as the rest of the
// line is still to be read.
void s_defined(void) {
    cpp_begin(CPP_IFDEFNAME);
    int defined = 0;
    int token = cpp_lex();
    if (token == PP_IDENTIFIER) {
        const char *name = cpp_text();
        // Macro names are stored without the mark, so it is skipped before the lookup; with it a
        // protected name would never be found.
        defined = macro_find(*name == CPP_PROTECT_MARK ? name + 1 : name) != NULL;
    } else if (token == '(') {
        token = cpp_lex();
        if (token == PP_IDENTIFIER) {
            const char *name = cpp_text();
            defined = macro_find(*name == CPP_PROTECT_MARK ? name + 1 : name) != NULL;
            token = cpp_lex();
            if (token != ')')
                post_error(1031, ')');
        } else {
            post_error(1030, "'defined'");
        }
    } else {
        post_error(1031, '(');
    }
    cpp_begin(CPP_IFEXPR);
    val.type = SINT;
    val.i = defined;
}

// ---------------------------------------------------------------------------
// Constant expressions

static int curtok = -1;

// Parentheses and the middle operands of "?:" nest an expression within
// another: each level is a recursion of the evaluator, which holds this many
// (error 1526 beyond, the expression then false).
#define CPP_MAX_EXPRESSION_NESTING 4096
// Number of s_expr calls now open. An abandoned expression leaves it as it was, so s_condition
// sets it to 0 before each line.
static int s_expr_depth;
static jmp_buf s_expr_abandon;

static void s_advance(void) {
    curtok = cpp_lex();
}

static int s_curtok(void) {
    return curtok;
}

static bool s_match(int token) {
    return curtok == token;
}

static cpp_value s_sint(int32_t v) {
    cpp_value r;
    r.type = SINT;
    r.i = (uint32_t)v;
    r.f = 0;
    return r;
}

static bool s_nonzero(const cpp_value &v) {
    return v.type == FLOATV ? v.f != 0.0L : v.i != 0;
}

// Reads a SINT through int32_t: the bits 0xFFFFFFFF become -1.0, while as a UINT they become
// 4294967295.0.
static long double s_as_float(const cpp_value &v) {
    if (v.type == FLOATV)
        return v.f;
    return v.type == UINT ? (long double)v.i : (long double)(int32_t)v.i;
}

// Brings both operands to one type: floating if either is, else unsigned if either is. From signed
// to unsigned only the type changes and the bits stay, so -1 beside 1u counts as 4294967295.
static void s_arithmetic_conversions(cpp_value *a, cpp_value *b) {
    if (a->type == FLOATV || b->type == FLOATV) {
        // Both conversions come before the types are changed, because s_as_float decides by the
        // old type how to read the value.
        a->f = s_as_float(*a);
        b->f = s_as_float(*b);
        a->type = b->type = FLOATV;
    } else if (a->type == UINT || b->type == UINT) {
        a->type = b->type = UINT;
    }
}

// The evaluator is a recursive descent with one function per precedence level: each reads its
// operands through the next tighter level and loops over its own operators, which groups them to
// the left. On entry curtok is the first token of the operand, on return the first one after it.
// With evaluate 0 an operand is read only to get past it, and its value must not be used.
static cpp_value s_compound(int evaluate);
static cpp_value s_conditional(int evaluate);
static cpp_value s_unary(int evaluate);

static cpp_value s_expr(int evaluate) {
    stack_check();
    // The outermost expression counts as a level too, so 4095 nested parentheses are accepted and
    // the next one is refused. The rest of the line is read before the jump, so s_condition can
    // return as if the line had ended normally. The jump passes over plain values only, with no
    // destructors to run.
    if (s_expr_depth == CPP_MAX_EXPRESSION_NESTING) {
        post_error(1526, CPP_MAX_EXPRESSION_NESTING);
        s_skip_line(curtok);
        longjmp(s_expr_abandon, 1);
    }
    s_expr_depth++;
    cpp_value v = s_compound(evaluate);
    s_expr_depth--;
    return v;
}

static cpp_value s_primary(int evaluate) {
    if (s_match(PP_CONSTANT)) {
        // Copied before s_advance, since the next token may be a constant and overwrite val.
        cpp_value v = val;
        s_advance();
        return v;
    }
    // A name that is still an identifier here is worth 0, as the language defines for #if.
    if (s_match(PP_IDENTIFIER)) {
        s_advance();
        return s_sint(0);
    }
    if (s_match('(')) {
        s_advance();
        cpp_value v = s_expr(evaluate);
        if (!s_match(')'))
            post_error(1002, "')'");
        else
            s_advance();
        return v;
    }
    // The unexpected token is not consumed. It stays in curtok for the callers, and s_condition
    // skips what is left of the line.
    post_error(1002, "constant");
    return s_sint(0);
}

static bool s_is_unary_operator(int token) {
    return token == '+' || token == '-' || token == '~' || token == '!';
}

// The prefix operators read and not yet applied, of every nesting level.
static int *s_unary_ops;
// The array is kept and reused from one expression to the next, so it only grows; s_condition
// resets the length, which an abandoned expression may leave above 0.
static size_t s_unary_ops_capacity;
static size_t s_unary_ops_length;

// A run of prefix operators is a list: read in a loop, applied from the
// innermost (the last) out.
static cpp_value s_unary(int evaluate) {
    // An operand in parentheses comes back into this function and stacks its operators above
    // run_start. Each call removes exactly those it added, so the entries of outer levels are
    // untouched.
    size_t run_start = s_unary_ops_length;
    while (s_is_unary_operator(s_curtok())) {
        if (s_unary_ops_length == s_unary_ops_capacity) {
            s_unary_ops_capacity = s_unary_ops_capacity ? 2 * s_unary_ops_capacity : 64;
            int *grown = (int *)realloc(s_unary_ops, s_unary_ops_capacity * sizeof *grown);
            if (!grown)
                post_error(101);
            s_unary_ops = grown;
        }
        s_unary_ops[s_unary_ops_length++] = s_curtok();
        s_advance();
    }
    cpp_value v = s_primary(evaluate);
    while (s_unary_ops_length > run_start) {
        // In "-!0" the list holds '-' then '!': '!' is applied first and gives 1, then '-' gives
        // -1. A '+' has no case of its own and leaves the value as it is.
        switch (s_unary_ops[--s_unary_ops_length]) {
        case '-':
            if (v.type == FLOATV)
                v.f = -v.f;
            else
                v.i = 0u - v.i;
            break;
        case '~':
            if (v.type == FLOATV) {
                post_error(1140);
                v = s_sint(0);
            } else {
                v.i = ~v.i;
            }
            break;
        case '!':
            v = s_sint(!s_nonzero(v));
            break;
        }
    }
    return v;
}

static bool s_is_zero(const cpp_value &v) {
    return v.type == FLOATV ? v.f == 0.0L : v.i == 0;
}

static cpp_value s_multiplicative(int evaluate) {
    cpp_value left = s_unary(evaluate);
    while (s_match('*') || s_match('/') || s_match('%')) {
        int op = s_curtok();
        s_advance();
        cpp_value right = s_unary(evaluate);
        // Operands that are only read are not calculated, so "0 && 1/0" reports no division by
        // zero. The loop still moves on through the tokens.
        if (!evaluate)
            continue;
        s_arithmetic_conversions(&left, &right);
        if (op == '%' && left.type == FLOATV) {
            post_error(1135);
            continue;
        }
        // The error leaves left as the result, so the rest of the expression can still be read.
        if (op != '*' && s_is_zero(right)) {
            post_error(1104);
            continue;
        }
        if (left.type == FLOATV) {
            left.f = op == '*' ? left.f * right.f : left.f / right.f;
        } else if (left.type == UINT) {
            left.i = op == '*' ? left.i * right.i : op == '/' ? left.i / right.i : left.i % right.i;
        } else if (op == '*') {
            // Multiplied as unsigned: the low 32 bits are the same as for a signed product, and
            // overflow wraps instead of being undefined.
            left.i = left.i * right.i;
        } else {
            int32_t a = (int32_t)left.i, b = (int32_t)right.i;
            // The quotient 2147483648 does not fit an int32_t, and the division would trap on
            // common processors. The wrapped quotient and the remainder 0 are therefore given
            // directly.
            if (a == INT32_MIN && b == -1)
                left.i = op == '/' ? (uint32_t)INT32_MIN : 0;
            else
                left.i = (uint32_t)(op == '/' ? a / b : a % b);
        }
    }
    return left;
}

static cpp_value s_additive(int evaluate) {
    cpp_value left = s_multiplicative(evaluate);
    while (s_match('+') || s_match('-')) {
        int op = s_curtok();
        s_advance();
        cpp_value right = s_multiplicative(evaluate);
        s_arithmetic_conversions(&left, &right);
        if (left.type == FLOATV)
            left.f = op == '+' ? left.f + right.f : left.f - right.f;
        else
            left.i = op == '+' ? left.i + right.i : left.i - right.i;
    }
    return left;
}

static cpp_value s_shift(int evaluate) {
    cpp_value left = s_additive(evaluate);
    while (s_match(PP_LSHIFT) || s_match(PP_RSHIFT)) {
        int op = s_curtok();
        s_advance();
        cpp_value right = s_additive(evaluate);
        if (left.type == FLOATV || right.type == FLOATV) {
            post_error(1136);
            continue;
        }
        s_arithmetic_conversions(&left, &right);
        // C++ leaves a shift by 32 or more undefined, so the count is taken modulo 32: 1 << 33
        // shifts by 1 and gives 2.
        unsigned count = right.i % 32;
        if (op == PP_LSHIFT)
            left.i = left.i << count;
        else if (left.type == SINT)
            left.i = (uint32_t)((int32_t)left.i >> count);
        else
            left.i = left.i >> count;
    }
    return left;
}

// Each comparison gives a signed 1 or 0, which is the left operand of the next: "3 > 2 > 1"
// becomes 1 > 1 and gives 0.
static cpp_value s_relational(int evaluate) {
    cpp_value left = s_shift(evaluate);
    while (s_match('<') || s_match('>') || s_match(PP_LE) || s_match(PP_GE)) {
        int op = s_curtok();
        s_advance();
        cpp_value right = s_shift(evaluate);
        s_arithmetic_conversions(&left, &right);
        int less, equal;
        if (left.type == FLOATV) {
            less = left.f < right.f;
            equal = left.f == right.f;
        } else if (left.type == UINT) {
            less = left.i < right.i;
            equal = left.i == right.i;
        } else {
            // Order depends on the type, equality only on the bits. After conversion to unsigned,
            // "-1 < 1u" compares 4294967295 with 1 and gives 0.
            less = (int32_t)left.i < (int32_t)right.i;
            equal = left.i == right.i;
        }
        int result = op == '<' ? less : op == '>' ? !less && !equal : op == PP_LE ? less || equal : !less;
        left = s_sint(result);
    }
    return left;
}

static cpp_value s_equality(int evaluate) {
    cpp_value left = s_relational(evaluate);
    while (s_match(PP_EQ) || s_match(PP_NE)) {
        int op = s_curtok();
        s_advance();
        cpp_value right = s_relational(evaluate);
        s_arithmetic_conversions(&left, &right);
        int equal = left.type == FLOATV ? left.f == right.f : left.i == right.i;
        left = s_sint(op == PP_EQ ? equal : !equal);
    }
    return left;
}

// The bitwise operators, one level each: "&" above "^" above "|".
static cpp_value s_bitwise(int evaluate, int level) {
    // Both tables are indexed by level, from the loosest operator to the tightest, and level 2
    // hands over to s_equality. "1 | 6 & 3" first gives 6 & 3 = 2 on level 2, then 1 | 2 = 3 on
    // level 0. The order here must match the tests of level below.
    static const int ops[] = {'|', '^', '&'};
    static const int messages[] = {1138, 1139, 1137};
    cpp_value left = level == 2 ? s_equality(evaluate) : s_bitwise(evaluate, level + 1);
    while (s_match(ops[level])) {
        s_advance();
        cpp_value right = level == 2 ? s_equality(evaluate) : s_bitwise(evaluate, level + 1);
        if (left.type == FLOATV || right.type == FLOATV) {
            post_error(messages[level]);
            continue;
        }
        s_arithmetic_conversions(&left, &right);
        if (level == 0)
            left.i |= right.i;
        else if (level == 1)
            left.i ^= right.i;
        else
            left.i &= right.i;
    }
    return left;
}

static cpp_value s_bor(int evaluate) {
    return s_bitwise(evaluate, 0);
}

static cpp_value s_land(int evaluate) {
    cpp_value left = s_bor(evaluate);
    while (s_match(PP_ANDAND)) {
        s_advance();
        int truth = s_nonzero(left);
        // A false left side decides the result, so the right one is read with evaluate 0. Reading
        // it cannot be left out, as its tokens have to be passed.
        cpp_value right = s_bor(evaluate && truth);
        left = s_sint(truth && s_nonzero(right));
    }
    return left;
}

static cpp_value s_lor(int evaluate) {
    cpp_value left = s_land(evaluate);
    while (s_match(PP_OROR)) {
        s_advance();
        int truth = s_nonzero(left);
        // The mirror of s_land: here a true left side decides, so in "1 || 1/0" the division is
        // read but not carried out.
        cpp_value right = s_land(evaluate && !truth);
        left = s_sint(truth || s_nonzero(right));
    }
    return left;
}

// "a ? b : c ? d : e" nests to the right, but as a list: read in a loop, its
// value that of the first true condition's middle operand (the last operand
// when none is true); each operand after a true condition is read unevaluated.
static cpp_value s_conditional(int evaluate) {
    cpp_value chosen = s_sint(0);
    bool found = false;
    for (;;) {
        // Each turn reads one condition; when no '?' follows, it was the last operand. In "0 ? 1 :
        // 1 ? 2 : 1/0" the first turn passes over the 1, the second chooses 2 and clears evaluate,
        // and the third reads 1/0 without dividing and returns 2.
        cpp_value condition = s_lor(evaluate);
        if (!s_match('?'))
            return found ? chosen : condition;
        s_advance();
        int truth = s_nonzero(condition);
        cpp_value middle = s_expr(evaluate && truth);
        if (!s_match(':')) {
            post_error(1002, ":");
            return found ? chosen : truth ? middle : s_sint(0);
        }
        s_advance();
        // Only the first true condition may choose. Conditions read after it can also come out
        // true, but their values mean nothing.
        if (truth && !found) {
            chosen = middle;
            found = true;
        }
        evaluate = evaluate && !truth;
    }
}

static cpp_value s_compound(int evaluate) {
    cpp_value v = s_conditional(evaluate);
    while (s_match(',')) {
        s_advance();
        v = s_conditional(evaluate);
    }
    return v;
}

// Evaluates the expression of an #if or #elif line, up to its newline.
static int s_condition(const char *directive) {
    cpp_begin(CPP_IFEXPR);
    // Both are reset here because a longjmp out of an earlier line skips the places that would
    // have brought them back to 0.
    s_expr_depth = 0;
    s_unary_ops_length = 0;
    // Must be set before s_expr runs, since s_expr jumps here from any depth. This function is
    // still active at that time, as the jump requires.
    if (setjmp(s_expr_abandon)) {
        // Nested too deeply: the rest of the line has been read.
        curtok = -1;
        return 0;
    }
    s_advance();
    cpp_value v = s_expr(1);
    if (!s_match('\n') && !s_match(0)) {
        post_error(1029, directive);
        s_skip_line(curtok);
    }
    curtok = -1;
    return s_nonzero(v);
}

// ---------------------------------------------------------------------------
// Conditional directives

// One open conditional: the state that encloses it, where it began, and the
// include depth of the file that opened it.
struct s_conditional_record {
    cpp_state enclosing;
    long line;
    int depth;
};

// A stack of the open conditionals of all files being read, with level as the number in use.
// Pushing can move the array, so a pointer from s_open_conditional must not be used after
// s_push_conditional.
static s_conditional_record *s_conditionals;
static int level;
static int s_conditional_capacity;

static s_conditional_record *s_open_conditional(void) {
    // The innermost conditional counts only if the current file opened it. Otherwise an #endif or
    // #else in an included file would act on a conditional of its includer.
    if (level == 0 || s_conditionals[level - 1].depth != cpp_include_depth())
        return NULL;
    return &s_conditionals[level - 1];
}

static void s_push_conditional(cpp_state enclosing, long line) {
    if (level == s_conditional_capacity) {
        s_conditional_capacity += 64;
        s_conditional_record *grown =
            (s_conditional_record *)realloc(s_conditionals, s_conditional_capacity * sizeof *grown);
        if (!grown)
            post_error(101);
        s_conditionals = grown;
    }
    s_conditionals[level].enclosing = enclosing;
    s_conditionals[level].line = line;
    s_conditionals[level].depth = cpp_include_depth();
    level++;
}

static bool s_skipping(cpp_state state) {
    return state == CPP_SKIPGROUP || state == CPP_SKIPREST;
}

// #else and #endif need the newline right after their name.
static void s_expect_newline(const char *directive) {
    cpp_begin(CPP_IFEXPR);
    int token = cpp_lex();
    if (token != '\n' && token != 0) {
        post_error(1020, directive);
        s_skip_line(token);
    }
}

// In skipped text the expression is not evaluated, but a record is pushed all the same so that the
// matching #endif closes this conditional and not an outer one. The state then stays as it is.
static cpp_state cpp_if(cpp_state state, long line) {
    if (s_skipping(state)) {
        s_skip_line_raw();
        s_push_conditional(state, line);
        s_directive_end();
        return state;
    }
    int truth = s_condition("#if");
    s_push_conditional(state, line);
    s_directive_end();
    // CPP_SKIPGROUP says that no group has been taken yet, so a later #elif or #else may still be.
    return truth ? state : CPP_SKIPGROUP;
}

// Reads no further than the name and, unlike cpp_if, does not end the line: what follows is left
// to the state returned.
static cpp_state cpp_ifdef(cpp_state state, long line, int negate) {
    s_push_conditional(state, line);
    if (s_skipping(state))
        return state;
    cpp_begin(CPP_IFDEFNAME);
    int defined = 0;
    int token = cpp_lex();
    if (token == PP_IDENTIFIER) {
        const char *name = cpp_text();
        defined = macro_find(*name == CPP_PROTECT_MARK ? name + 1 : name) != NULL;
    } else {
        post_error(1030, "#ifdef");
    }
    // Both sides are 0 or 1. For #ifndef (negate 1) an undefined name gives 0 != 1, and the group
    // is read. A missing name counts as undefined.
    return defined != negate ? state : CPP_SKIPGROUP;
}

// CPP_INITIAL means the group just ended was read, so everything up to the #else or #endif is
// skipped as CPP_SKIPREST. CPP_SKIPGROUP means none was taken, and only then is the expression
// evaluated. If the enclosing text is itself skipped, the state does not change.
static cpp_state cpp_elif(cpp_state state) {
    s_conditional_record *open = s_open_conditional();
    if (!open) {
        post_error(1028, "#elif");
        // Does not return, so open is not null below.
        cpp_scanner_fatal("start-condition stack underflow");
    }
    cpp_state next = state;
    if (s_skipping(open->enclosing)) {
        s_skip_line_raw();
    } else if (state == CPP_INITIAL) {
        s_skip_line_raw();
        next = CPP_SKIPREST;
    } else if (state == CPP_SKIPGROUP) {
        next = s_condition("#elif") ? open->enclosing : CPP_SKIPGROUP;
    } else {
        s_skip_line_raw();
    }
    s_directive_end();
    return next;
}

static cpp_state cpp_else(cpp_state state, long line) {
    s_conditional_record *open = s_open_conditional();
    cpp_state next;
    if (!open) {
        // Skips up to the #endif that the stray #else is taken to belong to.
        post_error(1028, "#else");
        s_expect_newline("#else");
        // The record gives the later #endif something to close, and closing it brings back the
        // state from before the stray #else.
        s_push_conditional(state, line);
        next = CPP_SKIPGROUP;
    } else if (s_skipping(open->enclosing)) {
        s_skip_line_raw();
        next = state;
    } else {
        s_expect_newline("#else");
        // The group is read only if none was taken before. With "#if 1", "#elif 1", "#else" the
        // state goes from CPP_INITIAL to CPP_SKIPREST to CPP_SKIPGROUP, and #endif returns to the
        // enclosing state.
        next = state == CPP_SKIPGROUP ? open->enclosing : CPP_SKIPGROUP;
    }
    s_directive_end();
    return next;
}

static cpp_state cpp_endif(cpp_state state) {
    s_conditional_record *open = s_open_conditional();
    cpp_state next = state;
    if (!open) {
        post_error(1028, "#endif");
        s_expect_newline("#endif");
    } else {
        if (s_skipping(open->enclosing))
            s_skip_line_raw();
        else
            s_expect_newline("#endif");
        // Whatever group came last, the text goes on in the state saved when the conditional was
        // opened.
        next = open->enclosing;
        level--;
    }
    s_directive_end();
    return next;
}

// Goes from the innermost conditional outwards, so the state returned is the one around the
// outermost, or current when none is open. It must be called while cpp_include_depth still gives
// the depth of the file that ends, because that depth selects the records.
cpp_state cpp_close_file_conditionals(cpp_state current, bool report) {
    cpp_state state = current;
    s_conditional_record *open;
    while ((open = s_open_conditional()) != NULL) {
        if (report) {
            long line = yylineno;
            // The line number is changed only for the report, which should point at the directive
            // that was left open, and is then put back.
            yylineno = open->line;
            post_error(1002, "#endif");
            yylineno = line;
        }
        state = open->enclosing;
        level--;
    }
    return state;
}

// ---------------------------------------------------------------------------
// Dispatch

int cpp_directive(const char *name, cpp_state state) {
    // Saved before the handlers read on, because the records of open conditionals need the line on
    // which the directive begins.
    long line = yylineno;
    cpp_state next;
    if (strcmp(name, "if") == 0) {
        s_directive_context = 1;
        next = cpp_if(state, line);
    } else if (strcmp(name, "ifdef") == 0) {
        next = cpp_ifdef(state, line, 0);
    } else if (strcmp(name, "ifndef") == 0) {
        next = cpp_ifdef(state, line, 1);
    } else if (strcmp(name, "elif") == 0) {
        s_directive_context = 1;
        next = cpp_elif(state);
    } else if (strcmp(name, "else") == 0) {
        s_directive_context = 1;
        next = cpp_else(state, line);
    } else if (strcmp(name, "endif") == 0) {
        s_directive_context = 1;
        next = cpp_endif(state);
    } else if (s_skipping(state)) {
        // The test stands after the conditional directives and before the others: skipped groups
        // must still be followed through their nesting, while a #define or #include in them has no
        // effect.
        return 1;
    } else if (strcmp(name, "define") == 0) {
        cpp_begin(CPP_DEFINE);
        cpp_define();
        next = CPP_INITIAL;
    } else if (strcmp(name, "undef") == 0) {
        cpp_begin(CPP_DEFINE);
        cpp_undef();
        next = CPP_INITIAL;
    } else if (strcmp(name, "include") == 0) {
        s_directive_context = 1;
        cpp_begin(CPP_INCLUDEDIR);
        if (cpp_include())
            exit(1);
        s_directive_context = 0;
        return 0;  // the included file is being read in the initial state
    } else if (strcmp(name, "line") == 0) {
        s_directive_context = 1;
        cpp_begin(CPP_LINEDIR);
        cpp_line();
        next = CPP_INITIAL;
    } else if (strcmp(name, "error") == 0) {
        s_directive_context = 1;
        cpp_begin(CPP_ERRORDIR);
        cpp_error();
        next = CPP_INITIAL;
    } else {
        return 1;
    }
    s_directive_context = 0;
    // The handlers leave the scanner in the state they read their operands in, so the state for
    // the following text is set here, after they are done.
    cpp_begin(next);
    return 0;
}
