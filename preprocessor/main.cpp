// prelvash: the C preprocessor that both compilers run before compiling. It
// reads one source file with every file it includes and writes the
// preprocessed text with its line markers.
#include <popt.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include "platform/path.h"
#include "preprocessor/cpp.h"
#include "support/memguard.h"
#include "support/outfile.h"
#include "support/stackguard.h"

char yydate[14];
char yytime[11];
int verbose;

static char *s_include_arg;
static char *s_output_name;
static char *s_error_name;
static char *s_define_arg;
static char *s_suppress_arg;

enum { OPT_INCLUDE = 1, OPT_DEFINE, OPT_SUPPRESS };

static struct poptOption s_options[] = {
    {"include", 'i', POPT_ARG_STRING, &s_include_arg, OPT_INCLUDE, "add to system include path", "path"},
    {"output", 'o', POPT_ARG_STRING, &s_output_name, 0, "set output file name", "name"},
    {"error", 'e', POPT_ARG_STRING, &s_error_name, 0, "output error messages to file 'name'", "name"},
    {"define", 'd', POPT_ARG_STRING, &s_define_arg, OPT_DEFINE,
     "define a macro. if no replacement text is given, the macro is defined with replacement text \"1\".",
     "name[=text]"},
    {"diagnostic-level", 'w', POPT_ARG_INT, &error_level, 0, "Set diagnostic level (default = 2)", "{ 1 | 2 | 3 }"},
    {"suppress-message", 0, POPT_ARG_STRING, &s_suppress_arg, OPT_SUPPRESS, "Suppress message <n>", "<n>"},
    {"verbose", 'v', POPT_ARG_NONE, &verbose, 0, "Show diagnostic counts", NULL},
    POPT_AUTOHELP POPT_TABLEEND};

static void show_diagnostic_counts(void) {
    if (error_level >= 1)
        printf("Errors:    %d\n", (int)get_error_count());
    if (error_level >= 2)
        printf("Warnings:  %d\n", (int)get_warning_count());
    if (error_level >= 3)
        printf("Messages:  %d\n", (int)get_message_count());
}

static void s_suppress(poptContext context, const char *text) {
    char *end;
    long number = strtol(text, &end, 0);
    if (end == text || *end != '\0')
        fprintf(stderr, "%s:  %s\n", poptBadOption(context, 0), poptStrerror(POPT_ERROR_BADNUMBER));
    else if (number <= 1199)
        fprintf(stderr, "%s:  %s\n", poptBadOption(context, 0), "error messages cannot be suppressed\n");
    else
        suppress_message((int)number);
}

// Closes the -o file; one that could not be written completely is removed
// and ends the run in fatal 106.
static void s_close_output(void) {
    FILE *output = yyout;
    if (!output || output == stdout)
        return;
    yyout = nullptr;
    if (outfile_close(output))
        return;
    _unlink(s_output_name);
    post_error(106, s_output_name);
}

// Ends the run: the output, the error file and standard output are checked
// (each failed write is fatal 106, which comes back here), then the error
// file is closed.
[[noreturn]] static void s_finish(void) {
    if (setjmp(abortbuf) == 0)
        s_close_output();
    if (setjmp(abortbuf) == 0)
        error_check_outputs();
    error_uninit();
    exit(error_exit_status(get_error_count() != 0 ? 1 : 0));
}

static int s_main(int argc, char **argv) {
    if (setjmp(abortbuf))
        exit(1);  // a fatal message before the error file is open
    memory_guard_prepare();
    poptContext context = poptGetContext("prelvash", argc, (const char **)argv, s_options, 0);
    // Command-line macros are defined once the error file is open, in order.
    char **defines = (char **)calloc(argc + 1, sizeof(char *));
    int define_count = 0;
    int rc;
    while ((rc = poptGetNextOpt(context)) > 0) {
        switch (rc) {
        case OPT_INCLUDE:
            cpp_add_sysinclude_dir_list(s_include_arg);
            free(s_include_arg);
            break;
        case OPT_DEFINE:
            defines[define_count++] = s_define_arg;
            break;
        case OPT_SUPPRESS:
            s_suppress(context, s_suppress_arg);
            free(s_suppress_arg);
            break;
        }
    }
    if (rc < -1) {
        fprintf(stderr, "%s: %s\n", poptBadOption(context, POPT_BADOPTION_NOALIAS), poptStrerror(rc));
        exit(1);
    }
    const char *source = poptGetArg(context);
    const char *extra = poptGetArg(context);
    if (!s_error_name) {
        fprintf(stderr, "prelvash: the error file must be given with -e\n");
        poptPrintUsage(context, stderr, 0);
        exit(1);
    }

    const outfile_role files[] = {{"source", source}, {"error", s_error_name}, {"output", s_output_name}};
    outfile_refuse_shared("prelvash: ", files, sizeof files / sizeof files[0]);
    if (error_create(s_error_name) != 0) {
        printf("unable to open file %s", s_error_name);
        exit(1);
    }
    if (verbose)
        atexit(show_diagnostic_counts);

    if (source) {
        if (strlen(source) >= ERROR_FILENAME_MAX) {
            post_error(1042, "source");
            s_finish();
        }
        strcpy(yyfilename, source);
        yyin = fopen(source, "r");
        // A directory opens but reads as nothing: it is no source either.
        struct stat info;
        if (yyin && fstat(fileno(yyin), &info) == 0 && S_ISDIR(info.st_mode)) {
            fclose(yyin);
            yyin = nullptr;
        }
        if (!yyin) {
            post_error(1500, source);
            s_finish();
        }
        const char *slash = strrchr(source, '/');
        if (!slash)
            slash = strrchr(source, '\\');
        if (slash) {
            source_file_dir = strndup(source, slash - source);
        } else {
            source_file_dir = strdup(".");
        }
    } else {
        yyin = stdin;
        yyfilename[0] = '\0';
    }

    yylineno = 1;
    if (s_output_name) {
        yyout = outfile_open(s_output_name, false);
        if (!yyout) {
            post_error(1500, s_output_name);
            s_finish();
        }
    } else {
        yyout = stdout;
    }

    if (setjmp(abortbuf))
        s_finish();

    for (int i = 0; i < define_count; i++) {
        s_command_line_macro(defines[i]);
        free(defines[i]);
    }
    free(defines);

    time_t now = time(NULL);
    struct tm *local = localtime(&now);
    strftime(yydate, sizeof yydate, "\"%b %d %Y\"", local);
    strftime(yytime, sizeof yytime, "\"%H:%M:%S\"", local);
    macro_new_simple("__LINE__", NULL, 1);
    macro_new_simple("__FILE__", NULL, 2);
    macro_new_simple("__DATE__", yydate, 0);
    macro_new_simple("__TIME__", yytime, 0);
    macro_new_simple("__STDC__", "1", 0);

    cpp_lineno();
    while (cpp_lex() != 0)
        ;

    if (extra)
        post_error(1033);
    poptFreeContext(context);
    s_finish();
}

int main(int argc, char **argv) {
    // Run last at exit: a standard output that could not be written fails
    // the run, whichever exit it takes.
    atexit(error_check_standard_output_at_exit);
    yylineno = 1;  // as flex starts its own
    if (setjmp(abortbuf))
        exit(1);  // the stack's room could not be reserved
    return stack_run_program(s_main, argc, argv);
}
