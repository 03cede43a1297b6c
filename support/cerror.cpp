// Numbered diagnostics: each report is printed on standard output and into the
// error file, counted by severity, filtered by the warning level and the
// suppression set, and may end the compilation through the abort point.
#include "support/cerror.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "platform/path.h"
#include "support/compiler_assert.h"
#include "support/errdefs.h"
#include "support/hash.h"
#include "support/outfile.h"

int error_level = 2;
int maxerror = 25;

// Counters, suppression set and error file of this process.
static unsigned error_count;
static unsigned warning_count;
static unsigned message_count;
static hash_table *suppressed_messages_table;
static FILE *ferrptr;
static char efilename[ERROR_FILENAME_MAX];
// Set when the error file stays at the end whatever the run showed.
static bool s_keep_error_file;

// Writes that failed and are not yet reported; once standard output has
// failed, what would go there goes to standard error instead.
static bool s_error_file_failed;
static bool s_standard_output_failed;
static bool s_standard_output_lost;

static const char s_standard_output_name[] = "standard output";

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

// Flushes a stream just written; a failed write to the error file or to
// standard output is noted for s_report_write_failures.
static void s_flush(FILE *stream) {
    if (outfile_intact(stream))
        return;
    if (stream == ferrptr)
        s_error_file_failed = true;
    else if (stream == stdout)
        s_standard_output_failed = true;
}

void vprint_error(FILE *stream, const char *format, va_list args) {
    if (!stream)
        return;
    vfprintf(stream, format, args);
    s_flush(stream);
}

void print_error(FILE *stream, const char *text) {
    if (!stream)
        return;
    fputs(text, stream);
    s_flush(stream);
}

// Where the reports meant for standard output go.
static FILE *s_out(void) { return s_standard_output_lost ? stderr : stdout; }

// Reports each failed write noted since the last call as fatal 106, which
// ends the run through the abort point. A failed error file is closed first,
// so that the report about it goes to standard output alone; after standard
// output failed, reports go to standard error.
static void s_report_write_failures(void) {
    if (s_error_file_failed) {
        s_error_file_failed = false;
        fclose(ferrptr);
        ferrptr = nullptr;
        post_error(106, efilename);
    }
    if (s_standard_output_failed) {
        s_standard_output_failed = false;
        s_standard_output_lost = true;
        post_error(106, s_standard_output_name);
    }
}

// Shows and counts one report; its severity index.
static unsigned s_report(int number, va_list args) {
    char filename[ERROR_FILENAME_MAX];
    s_absolute_filename(filename);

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
        FILE *out = s_out();
        _err_output(out, "%s:%ld:%s [%ld] ", filename, static_cast<long>(yylineno), word,
                    static_cast<long>(number));
        print_error(ferrptr, word);
        _err_output(ferrptr, "[%d] %s %ld : ", number, filename, yylineno);
        if (catalogued) {
            s_print_both(out, ferrptr, text, args);
        } else {
            _err_output(out, "unknown message %d", number);
            _err_output(ferrptr, "unknown message %d", number);
        }
        print_error(out, "\n");
        print_error(ferrptr, "\n");
    }
    return severity;
}

void vpost_error(int number, va_list args) {
    if (is_message_suppressed(number))
        return;
    unsigned severity = s_report(number, args);
    s_report_write_failures();
    if (severity == 0 || error_count >= static_cast<unsigned>(maxerror))
        longjmp(abortbuf, 1);
}

void post_error(int number, ...) {
    va_list args;
    va_start(args, number);
    vpost_error(number, args);
    va_end(args);
}

// Opens the error file for writing only; nothing of it is read.
static int s_open_error_file(const char *name, bool append) {
    s_copy_name(efilename, name);
    ferrptr = outfile_open(name, append);
    return ferrptr ? 0 : 1;
}

int error_init(const char *name) { return s_open_error_file(name, true); }

int error_create(const char *name) {
    _unlink(name);
    return s_open_error_file(name, false);
}

void error_keep_file(void) { s_keep_error_file = true; }

void error_check_outputs(void) {
    s_flush(ferrptr);
    if (!s_standard_output_lost)
        s_flush(stdout);
    s_report_write_failures();
}

// Shows and counts a report without ending the run: for the end of the run,
// after the abort point.
static void s_report_at_end(int number, ...) {
    va_list args;
    va_start(args, number);
    s_report(number, args);
    va_end(args);
}

void error_uninit(void) {
    if (ferrptr) {
        FILE *file = ferrptr;
        ferrptr = nullptr;
        if (!outfile_close(file))
            s_report_at_end(106, efilename);
    }
    hash_free(suppressed_messages_table, nullptr);
    suppressed_messages_table = nullptr;
    bool keep = error_count != 0 || (warning_count != 0 && error_level > 1) ||
                (message_count != 0 && error_level > 2);
    if (!keep && !s_keep_error_file && efilename[0] != '\0')
        _unlink(efilename);
}

// The numbered report of a failed standard output at the end of the run,
// on standard error: no source position, no error file.
static void s_report_lost_standard_output(void) {
    s_standard_output_lost = true;
    char text[128];
    text[0] = '\0';
    retrieve_message(106, text, sizeof text);
    fprintf(stderr, "Fatal [106] ");
    fprintf(stderr, text, s_standard_output_name);
    fprintf(stderr, "\n");
}

int error_exit_status(int status) {
    if (s_standard_output_lost || outfile_intact(stdout))
        return status;
    s_report_lost_standard_output();
    return status != 0 ? status : 1;
}

void error_check_standard_output_at_exit(void) {
    // Exit handlers may not call exit again; the status is the report's.
    if (error_exit_status(0) != 0)
        _exit(1);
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
    FILE *out = s_out();
    _err_output(out, "%s:%ld:%s: ", out_name, yylineno, word);
    va_list copy;
    va_copy(copy, args);
    vprint_error(out, format, copy);
    va_end(copy);
    print_error(out, "\n");
    if (ferrptr) {
        _err_output(ferrptr, "%s[yy] %s %ld : ", word, file_name, yylineno);
        va_copy(copy, args);
        vprint_error(ferrptr, format, copy);
        va_end(copy);
        print_error(ferrptr, "\n");
    }
    s_report_write_failures();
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
