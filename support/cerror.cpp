// Numbered diagnostics: each report is printed on standard output and into the
// error file, counted by severity, filtered by the warning level and the
// suppression set, and may end the compilation through the abort point.
#include "support/cerror.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/path.h"
#include "support/compiler_assert.h"
#include "support/errdefs.h"
#include "support/hash.h"

int error_level = 2;
int maxerror = 25;

// Counters, suppression set and error file of this process.
static unsigned error_count;
static unsigned warning_count;
static unsigned message_count;
static hash_table *suppressed_messages_table;
static FILE *ferrptr;
static char efilename[ERROR_FILENAME_MAX];

static const char *const s_severity_word[] = {"Fatal", "Error", "Warning", "Message"};

// Severity index by number: 0 fatal, 1 error, 2 warning, 3 message.
static unsigned s_severity(int number) {
    if (number < 1000)
        return 0;
    if (number < 2000)
        return 1;
    if (number < 3000)
        return 2;
    return 3;
}

// Copies a file name into a buffer of ERROR_FILENAME_MAX characters.
static void s_copy_name(char *out, const char *name) {
    size_t length = strnlen(name, ERROR_FILENAME_MAX - 1);
    memcpy(out, name, length);
    out[length] = '\0';
}

// The absolute form of yyfilename; the name as it is when it cannot be made
// absolute.
static void s_absolute_filename(char *out) {
    if (!_fullpath_cached(out, yyfilename, ERROR_FILENAME_MAX))
        s_copy_name(out, yyfilename);
}

// Formats the same argument list once on each stream.
static void s_print_both(FILE *first, FILE *second, const char *format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    vprint_error(first, format, copy);
    va_end(copy);
    va_copy(copy, args);
    vprint_error(second, format, copy);
    va_end(copy);
}

void _err_output(FILE *stream, const char *format, ...) {
    va_list args;
    va_start(args, format);
    vprint_error(stream, format, args);
    va_end(args);
}

void vprint_error(FILE *stream, const char *format, va_list args) {
    if (!stream)
        return;
    vfprintf(stream, format, args);
    fflush(stream);
}

void print_error(FILE *stream, const char *text) {
    if (!stream)
        return;
    fputs(text, stream);
    fflush(stream);
}

void vpost_error(int number, va_list args) {
    char filename[ERROR_FILENAME_MAX];
    s_absolute_filename(filename);
    if (is_message_suppressed(number))
        return;

    // No catalogued text is empty, so an empty buffer means the number is
    // not in the catalogue; that report prints a fixed text, not the buffer.
    char text[128];
    text[0] = '\0';
    retrieve_message(number, text, sizeof text);
    bool catalogued = text[0] != '\0';

    unsigned severity = s_severity(number);
    if (severity <= 1)
        error_count++;
    else if (severity == 2)
        warning_count++;
    else
        message_count++;

    if (static_cast<unsigned>(error_level) >= severity) {
        const char *word = s_severity_word[severity];
        _err_output(stdout, "%s:%ld:%s [%ld] ", filename, static_cast<long>(yylineno), word,
                    static_cast<long>(number));
        print_error(ferrptr, word);
        _err_output(ferrptr, "[%d] %s %ld : ", number, filename, yylineno);
        if (catalogued) {
            s_print_both(stdout, ferrptr, text, args);
        } else {
            _err_output(stdout, "unknown message %d", number);
            _err_output(ferrptr, "unknown message %d", number);
        }
        print_error(stdout, "\n");
        print_error(ferrptr, "\n");
    }

    if (severity == 0 || error_count >= static_cast<unsigned>(maxerror))
        longjmp(abortbuf, 1);
}

void post_error(int number, ...) {
    va_list args;
    va_start(args, number);
    vpost_error(number, args);
    va_end(args);
}

int error_init(const char *name) {
    s_copy_name(efilename, name);
    ferrptr = fopen(name, "a");
    return ferrptr ? 0 : 1;
}

void error_uninit(void) {
    if (ferrptr) {
        fclose(ferrptr);
        ferrptr = nullptr;
    }
    hash_free(suppressed_messages_table, nullptr);
    suppressed_messages_table = nullptr;
    bool keep = error_count != 0 || (warning_count != 0 && error_level > 1) ||
                (message_count != 0 && error_level > 2);
    if (!keep && efilename[0] != '\0')
        _unlink(efilename);
}

unsigned get_error_count(void) { return error_count; }

unsigned get_warning_count(void) { return warning_count; }

unsigned get_message_count(void) { return message_count; }

void suppress_message(int number) {
    if (!suppressed_messages_table) {
        suppressed_messages_table = hash_create(4, 4, 32);
        KORVASH_ASSERT(suppressed_messages_table != nullptr);
    }
    int32_t key = number;
    void *slot = hash_add(suppressed_messages_table, &key);
    KORVASH_ASSERT(slot != nullptr);
}

bool is_message_suppressed(int number) {
    if (!suppressed_messages_table)
        return false;
    int32_t key = number;
    return hash_find(suppressed_messages_table, &key) != nullptr;
}

// The free-text reports: a label on standard output and a tag in the error
// file, each followed by the formatted text and a newline.
static void s_free_text(const char *out_name, const char *file_name, const char *word,
                        const char *format, va_list args) {
    _err_output(stdout, "%s:%ld:%s: ", out_name, yylineno, word);
    va_list copy;
    va_copy(copy, args);
    vprint_error(stdout, format, copy);
    va_end(copy);
    print_error(stdout, "\n");
    if (!ferrptr)
        return;
    _err_output(ferrptr, "%s[yy] %s %ld : ", word, file_name, yylineno);
    va_copy(copy, args);
    vprint_error(ferrptr, format, copy);
    va_end(copy);
    print_error(ferrptr, "\n");
}

void yyerror(const char *format, ...) {
    if (strcmp(format, "syntax error") == 0) {
        post_error(1100);
        return;
    }
    error_count++;
    if (error_level > 0) {
        char filename[ERROR_FILENAME_MAX];
        s_absolute_filename(filename);
        va_list args;
        va_start(args, format);
        s_free_text(filename, filename, "Error", format, args);
        va_end(args);
    }
}

void yyparse_error(const char *text, int depth) {
    if (strcmp(text, "yacc stack overflow") == 0)
        post_error(1517, depth);
    else if (strcmp(text, "syntax error") == 0)
        post_error(1100);
    else
        yyerror("%s", text);
}

void yywarning(const char *format, ...) {
    if (error_level <= 1)
        return;
    warning_count++;
    char filename[ERROR_FILENAME_MAX];
    s_absolute_filename(filename);
    va_list args;
    va_start(args, format);
    s_free_text(filename, filename, "Warning", format, args);
    va_end(args);
}

void yymessage(const char *format, ...) {
    if (error_level <= 2)
        return;
    message_count++;
    char filename[ERROR_FILENAME_MAX];
    s_absolute_filename(filename);
    va_list args;
    va_start(args, format);
    s_free_text(yyfilename, filename, "Message", format, args);
    va_end(args);
}
