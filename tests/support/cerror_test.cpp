/*
 * Reports are made in an isolated process, and the parent compares standard output, the error
 * file, the counters and whether control came back through the abort point. run_reports does the
 * common part: it sets the position and level, opens the error file, runs the given reports behind
 * setjmp and hands the counters back as a string. Tests that need another set-up call run_isolated
 * themselves and repeat the steps they need. The reporter keeps its level, counters and suppressed
 * numbers in global state, so a process for each run keeps one case from changing the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "isolate.h"
#include "support/cerror.h"

namespace {

const char *const kErrorFile = "t.err";

// Runs reports in a fresh process inside dir with the error file open; the
// summary reads "aborted=A errors=E warnings=W messages=M".
struct reporter_run : isolated_run {
    // Serves to build the expected names; run_reports removes the directory itself before it
    // returns.
    std::string dir;
    std::string file;  // the error file's text after the run
    // Whether the error file still existed when the run had ended, before the clean-up deletes it.
    bool file_left = false;
};

// Returns 0 when reports came back normally, otherwise the value the jump to abortbuf delivered.
// The jump lands in this frame, so setjmp has to stand in the function that calls reports: once a
// function has returned, its jump target is no longer valid.
int s_guarded(const std::function<void()> &reports) {
    int jumped = setjmp(abortbuf);
    if (jumped == 0)
        reports();
    return jumped;
}

// source: yyfilename, relative to the run's directory; by default the
// absolute name of src.c there.
reporter_run run_reports(int level, const std::function<void()> &reports, bool uninit = false,
                         const std::string &existing_file = "", const std::string &source = "") {
    reporter_run run;
    std::string made = make_temp_dir();
    char resolved[PATH_MAX];
    // Symbolic links are resolved so that run.dir reads like the working directory seen from
    // within the run, which matters when yyfilename is relative. If realpath fails, the name is
    // used as it was made.
    run.dir = realpath(made.c_str(), resolved) ? resolved : made;
    // Lines written beforehand stand for an earlier program's reports and let a test see whether
    // they outlive this run.
    if (!existing_file.empty()) {
        FILE *f = fopen((run.dir + "/" + kErrorFile).c_str(), "w");
        fputs(existing_file.c_str(), f);
        fclose(f);
    }
    std::string name = source.empty() ? run.dir + "/src.c" : source;
    // Only the base part is assigned, so dir, set above, stays as it is.
    static_cast<isolated_run &>(run) = run_isolated(run.dir, [&] {
        strcpy(yyfilename, name.c_str());
        yylineno = 12;
        error_level = level;
        // The text returned here matches no summary, so a test that compares summaries fails
        // visibly if the file cannot be opened.
        if (error_init(kErrorFile) != 0)
            return std::string("error_init failed");
        int jumped = s_guarded(reports);
        char summary[128];
        // The counters live in the isolated process and are lost with it, so they are turned into
        // text here, and before error_uninit has run.
        snprintf(summary, sizeof summary, "aborted=%d errors=%u warnings=%u messages=%u", jumped,
                 get_error_count(), get_warning_count(), get_message_count());
        if (uninit)
            error_uninit();
        return std::string(summary);
    });
    std::string path = run.dir + "/" + kErrorFile;
    // Looked up before the unlink below, which would otherwise make every run look as if
    // error_uninit had removed the file.
    run.file_left = file_exists(path);
    run.file = read_file(path);
    unlink(path.c_str());
    rmdir(run.dir.c_str());
    return run;
}

// Builds the same text as run_reports, so one comparison covers all four values: summary(0, 1, 1,
// 0) gives "aborted=0 errors=1 warnings=1 messages=0".
std::string summary(int aborted, unsigned e, unsigned w, unsigned m) {
    return "aborted=" + std::to_string(aborted) + " errors=" + std::to_string(e) +
           " warnings=" + std::to_string(w) + " messages=" + std::to_string(m);
}

// Standard output has name:line:Kind [number] text, the error file Kind[number] name line : text.
// The line number changes between the two reports, so each report has to read yylineno when it is
// made.
TEST(Reporter, PrintsTheTwoLineFormats) {
    reporter_run run = run_reports(2, [] {
        post_error(1024, "twice", 2, 1);
        yylineno = 13;
        post_error(2064, "helper");
    });
    EXPECT_EQ(run.exit_code, 0);
    std::string name = run.dir + "/src.c";
    EXPECT_EQ(run.out, name + ":12:Error [1024] macro 'twice' expects 2 arguments, but only 1 found\n" +
                           name + ":13:Warning [2064] static function 'helper' not defined\n");
    EXPECT_EQ(run.file, "Error[1024] " + name + " 12 : macro 'twice' expects 2 arguments, but only 1 found\n" +
                            "Warning[2064] " + name + " 13 : static function 'helper' not defined\n");
    EXPECT_EQ(run.summary, summary(0, 1, 1, 0));
}

TEST(Reporter, LevelDecidesWhatIsShownNeverWhatIsCounted) {
    struct row {
        int level;
        int number;
        bool shown;
    };
    // Level 1 shows errors, level 2 adds warnings, level 3 adds messages and level 0 shows
    // nothing, while the counter goes up in every row.
    const row table[] = {
        {1, 1101, true}, {1, 2052, false}, {1, 3000, false},
        {2, 1101, true}, {2, 2052, true},  {2, 3000, false},
        {3, 1101, true}, {3, 2052, true},  {3, 3000, true},
        {0, 1101, false},
    };
    for (const row &r : table) {
        int number = r.number;
        reporter_run run = run_reports(r.level, [number] { post_error(number); });
        SCOPED_TRACE("level " + std::to_string(r.level) + " number " + std::to_string(r.number));
        EXPECT_EQ(!run.out.empty(), r.shown);
        EXPECT_EQ(!run.file.empty(), r.shown);
        // The kind follows from the number: below 2000 an error, 2000 to 2999 a warning, from 3000
        // a message. For 2052 the division gives 2, so w is 1 and the other two are 0.
        unsigned e = r.number < 2000, w = r.number / 1000 == 2, m = r.number >= 3000;
        EXPECT_EQ(run.summary, summary(0, e, w, m));
    }
}

// A fatal report is counted as one error, and its jump skips the rest of the lambda, so the puts
// must leave no trace in the output.
TEST(Reporter, FatalPrintsAndJumpsToTheAbortPointEvenAtLevelOne) {
    reporter_run run = run_reports(1, [] {
        post_error(101);
        puts("not reached");
    });
    std::string name = run.dir + "/src.c";
    EXPECT_EQ(run.out, name + ":12:Fatal [101] -internal- Out of memory\n");
    EXPECT_EQ(run.file, "Fatal[101] " + name + " 12 : -internal- Out of memory\n");
    EXPECT_EQ(run.summary, summary(1, 1, 0, 0));
}

TEST(Reporter, TwentyFifthErrorAbortsAfterItIsPrinted) {
    reporter_run run = run_reports(2, [] {
        for (int i = 0; i < 30; i++)
            post_error(2054);  // warnings do not count towards the limit
        for (int i = 1; i <= 24; i++) {
            yylineno = i;
            post_error(1105, "x");
        }
        puts("24 errors survived");
        // Gives the 25th error a line number that no earlier report had, so the tail compared
        // below can only come from this one.
        yylineno = 25;
        post_error(1101);
        puts("not reached");
    });
    EXPECT_EQ(run.summary, summary(1, 25, 30, 0));
    EXPECT_NE(run.out.find("24 errors survived\n"), std::string::npos);
    std::string last = run.dir + "/src.c:25:Error [1101] lvalue required\n";
    // If the output were shorter than last, the unsigned subtraction below would wrap and substr
    // would throw, so the test has to stop here first.
    ASSERT_GE(run.out.size(), last.size());
    EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last);
}

// Nothing is printed at level 0, yet the jump comes at the 25th error, so the last 15 of the 40
// calls are not made.
TEST(Reporter, LimitIsCheckedAlsoForErrorsNotShown) {
    reporter_run run = run_reports(0, [] {
        for (int i = 0; i < 40; i++)
            post_error(1101);
    });
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.summary, summary(1, 25, 0, 0));
}

// Suppression comes before every other effect: thirty times 1200 would pass the limit of 25 and
// 100 would be fatal, yet the run ends normally with 1201 as its single counted error.
TEST(Reporter, SuppressedReportsAreNeitherShownNorCountedNorAbort) {
    reporter_run run = run_reports(3, [] {
        // Problems with the set show up as extra lines on standard output.
        if (is_message_suppressed(1200))
            puts("suppressed before any table exists");
        suppress_message(1200);
        suppress_message(3002);
        suppress_message(100);  // the reporter itself refuses no number
        // 1201 was not added and is the direct neighbour of 1200, so a lookup that matches too
        // widely shows up here.
        if (!is_message_suppressed(1200) || is_message_suppressed(1201))
            puts("wrong membership");
        for (int i = 0; i < 30; i++)
            post_error(1200);
        post_error(3002);
        post_error(100, "hidden");
        post_error(1201);
    });
    std::string name = run.dir + "/src.c";
    EXPECT_EQ(run.out, name + ":12:Error [1201] cannot dereference a pointer to 'void' type\n");
    EXPECT_EQ(run.summary, summary(0, 1, 0, 0));
}

// The extra argument is full of conversions without values to match. It must not be used as a
// format, since %s and %n would then follow pointers nobody passed; the number alone makes the
// text, and being below 2000 it is still an error.
TEST(Reporter, UncataloguedNumberPrintsAFixedText) {
    reporter_run run = run_reports(2, [] { post_error(1999, "%s%s%s%n"); });
    std::string name = run.dir + "/src.c";
    EXPECT_EQ(run.out, name + ":12:Error [1999] unknown message 1999\n");
    EXPECT_EQ(run.file, "Error[1999] " + name + " 12 : unknown message 1999\n");
}

// The exact text "syntax error" turns the call into a report of number 1100. After 24 errors it is
// the 25th and therefore jumps.
TEST(Reporter, SyntaxErrorIsNumberedAndCountsTowardsTheLimit) {
    reporter_run run = run_reports(2, [] {
        for (int i = 0; i < 24; i++)
            post_error(1101);
        yyerror("syntax error");
        puts("not reached");
    });
    std::string tail = run.dir + "/src.c:12:Error [1100] syntax error\n";
    ASSERT_GE(run.out.size(), tail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
    EXPECT_EQ(run.summary, summary(1, 25, 0, 0));
}

TEST(Reporter, OtherParserErrorsUseTheFreeTextFormAndNeverAbort) {
    reporter_run run = run_reports(2, [] {
        for (int i = 0; i < 24; i++)
            post_error(1101);
        printf("--\n");
        yyerror("yacc stack overflow");
        yyerror("depth %d", 3);
    });
    std::string name = run.dir + "/src.c";
    // The marker line divides the numbered reports from the free-text ones; adding 3 skips the two
    // dashes and the newline.
    std::string out = run.out.substr(run.out.find("--\n") + 3);
    EXPECT_EQ(out, name + ":12:Error: yacc stack overflow\n" + name + ":12:Error: depth 3\n");
    std::string file_tail = "Error[yy] " + name + " 12 : yacc stack overflow\nError[yy] " + name +
                            " 12 : depth 3\n";
    EXPECT_EQ(run.file.substr(run.file.size() - file_tail.size()), file_tail);
    // The 24 numbered errors and two free-text ones make 26, beyond the limit of 25, and still
    // there is no jump.
    EXPECT_EQ(run.summary, summary(0, 26, 0, 0));

    // At level 0 a free-text error is not printed but is counted, as a numbered one would be.
    reporter_run quiet = run_reports(0, [] { yyerror("yacc stack overflow"); });
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.summary, summary(0, 1, 0, 0));
}

// Free-text warnings and messages differ from numbered ones in that they are counted only when
// shown: level 1 counts neither, level 2 the warning, level 3 both.
TEST(Reporter, FreeTextWarningsAndMessagesFollowTheLevel) {
    auto reports = [] {
        yywarning("symbol '%s' unknown in varlocate", "v");
        yymessage("note %d", 5);
    };
    reporter_run one = run_reports(1, reports);
    EXPECT_EQ(one.out, "");
    EXPECT_EQ(one.summary, summary(0, 0, 0, 0));

    reporter_run two = run_reports(2, reports);
    std::string name = two.dir + "/src.c";
    EXPECT_EQ(two.out, name + ":12:Warning: symbol 'v' unknown in varlocate\n");
    EXPECT_EQ(two.file, "Warning[yy] " + name + " 12 : symbol 'v' unknown in varlocate\n");
    EXPECT_EQ(two.summary, summary(0, 0, 1, 0));

    reporter_run three = run_reports(3, reports);
    // Each run has a directory of its own, so the expected name has to be built again.
    name = three.dir + "/src.c";
    EXPECT_EQ(three.out, name + ":12:Warning: symbol 'v' unknown in varlocate\n" + name +
                             ":12:Message: note 5\n");
    EXPECT_EQ(three.file, "Warning[yy] " + name + " 12 : symbol 'v' unknown in varlocate\n" +
                              "Message[yy] " + name + " 12 : note 5\n");
    EXPECT_EQ(three.summary, summary(0, 0, 1, 1));
}

TEST(Reporter, ErrorFileSurvivesExactlyWhenSomethingCountedWasShown) {
    struct row {
        const char *what;
        int level;
        std::function<void()> reports;
        bool kept;
    };
    // A free-text error keeps the file even at level 0, where it is not printed. Warnings and
    // messages below their level and a suppressed error do not keep it.
    const std::vector<row> table = {
        {"nothing", 3, [] {}, false},
        {"error", 1, [] { post_error(1101); }, true},
        {"free-text error unshown", 0, [] { yyerror("x"); }, true},
        {"warning unshown", 1, [] { post_error(2052); }, false},
        {"warning shown", 2, [] { post_error(2052); }, true},
        {"message unshown", 2, [] { post_error(3000); }, false},
        {"message shown", 3, [] { post_error(3000); }, true},
        {"suppressed error", 2, [] { suppress_message(1200); post_error(1200); }, false},
    };
    for (const row &r : table) {
        SCOPED_TRACE(r.what);
        // An earlier program's lines are in the file already; they keep it
        // only together with this process's own shown reports.
        reporter_run run = run_reports(r.level, r.reports, true, "Error[1027] earlier line\n");
        EXPECT_EQ(run.file_left, r.kept);
        if (r.kept) {
            // A search from the end that starts at position 0 can match only at the very
            // beginning, so this shows that new lines were added behind the earlier one.
            EXPECT_EQ(run.file.rfind("Error[1027] earlier line\n", 0), 0u);
        }
    }
}

TEST(Reporter, WithoutErrorFileReportsGoToStandardOutputOnly) {
    std::string dir = make_temp_dir();
    isolated_run run = run_isolated(dir, [] {
        strcpy(yyfilename, "/abs/src.c");
        yylineno = 1;
        std::string result = std::to_string(error_init("no/such/dir/x.err"));
        // A report that may jump needs a valid abortbuf. Whether it jumps or returns, the run goes
        // on to the warning below.
        if (setjmp(abortbuf) == 0)
            post_error(1500, "f.i");
        // error_level is not set in this run, so the expected warning line also rests on an
        // initial level that shows warnings.
        yywarning("w");
        error_uninit();
        return result;
    });
    // The summary carries the result of error_init, which has to be non-zero when the file cannot
    // be opened.
    EXPECT_NE(run.summary, "0");
    EXPECT_EQ(run.out, "/abs/src.c:1:Error [1500] unable to open file 'f.i'\n/abs/src.c:1:Warning: w\n");
    rmdir(dir.c_str());
}

// No directory sub is made for the run, and sub/../src.c still comes out as src.c in the run's
// directory. The error file gets the folded name for messages too.
TEST(Reporter, NamesTheFileByItsAbsoluteFoldedForm) {
    reporter_run run = run_reports(3, [] {
        post_error(1027, "x.h");
        yywarning("w");
        yymessage("m");  // standard output names the file as it is
        yyerror("e");
    }, false, "", "sub/../src.c");
    std::string name = run.dir + "/src.c";
    EXPECT_EQ(run.out, name + ":12:Error [1027] unable to locate 'x.h'\n" + name + ":12:Warning: w\n" +
                           "sub/../src.c:12:Message: m\n" + name + ":12:Error: e\n");
    EXPECT_EQ(run.file, "Error[1027] " + name + " 12 : unable to locate 'x.h'\nWarning[yy] " + name +
                            " 12 : w\nMessage[yy] " + name + " 12 : m\nError[yy] " + name + " 12 : e\n");
}

TEST(Reporter, NameThatCannotBeMadeAbsoluteIsPrintedAsItIs) {
    // Only ten characters below the limit are left for the directory and the slash.
    std::string longname(ERROR_FILENAME_MAX - 10, 'n');  // fits alone, not behind the directory
    reporter_run run = run_reports(2, [] { post_error(1101); }, false, "", longname);
    EXPECT_EQ(run.out, longname + ":12:Error [1101] lvalue required\n");
    EXPECT_EQ(run.file, "Error[1101] " + longname + " 12 : lvalue required\n");
}

TEST(Reporter, KeptErrorFileStaysWhenNothingWasShown) {
    std::string dir = make_temp_dir();
    isolated_run run = run_isolated(dir, [] {
        FILE *earlier = fopen("k.err", "w");
        fputs("Error[1027] earlier line\n", earlier);
        fclose(earlier);
        error_init("k.err");
        // Has to come before error_uninit, which otherwise removes the file when nothing was
        // shown, as in the first row of the table further up.
        error_keep_file();
        error_uninit();
        return std::string();
    });
    EXPECT_EQ(read_file(dir + "/k.err"), "Error[1027] earlier line\n");
    unlink((dir + "/k.err").c_str());
    rmdir(dir.c_str());
}

// A report whose error file or standard output cannot be written (here on
// /dev/full) ends the run in fatal 106 on what is left: standard output for
// the error file; standard error and the error file for standard output.
TEST(Reporter, FailedWriteOfAReportIsFatal106) {
    struct row {
        const char *what;
        bool stdout_full;
        const char *error_file;
        // file is compared only in the row with standard output on /dev/full, where w.err is an
        // ordinary file that can be read back.
        const char *out, *err, *file;
    };
    const row table[] = {
        {"error file", false, "/dev/full",
         "/abs/src.c:4:Warning [2052] unexpected return value\n"
         "/abs/src.c:4:Fatal [106] unable to write '/dev/full'\n",
         "", ""},
        {"standard output", true, "w.err", "",
         "/abs/src.c:4:Fatal [106] unable to write 'standard output'\n",
         "Warning[2052] /abs/src.c 4 : unexpected return value\n"
         "Fatal[106] /abs/src.c 4 : unable to write 'standard output'\n"},
    };
    for (const row &r : table) {
        SCOPED_TRACE(r.what);
        std::string dir = make_temp_dir();
        isolated_run run = run_isolated(dir, [&] {
            // /dev/full can be opened like any file but fails each write for lack of space, so the
            // error appears only when output is really written.
            if (r.stdout_full && !freopen("/dev/full", "w", stdout))
                return std::string("no /dev/full");
            strcpy(yyfilename, "/abs/src.c");
            yylineno = 4;
            error_init(r.error_file);
            int jumped = setjmp(abortbuf);
            if (jumped == 0)
                post_error(2052);
            std::string summary = "aborted=" + std::to_string(jumped) + " errors=" +
                                  std::to_string(get_error_count());
            error_uninit();
            return summary;
        });
        // The same in both rows: 2052 is a warning and adds no error, while the fatal 106 that
        // follows adds one and jumps.
        EXPECT_EQ(run.summary, "aborted=1 errors=1");
        EXPECT_EQ(run.out, r.out);
        EXPECT_EQ(run.err, r.err);
        if (r.stdout_full) {
            EXPECT_EQ(read_file(dir + "/w.err"), r.file);
        }
        // In the first row w.err was not created; the unlink then fails without effect.
        unlink((dir + "/w.err").c_str());
        rmdir(dir.c_str());
    }
}

// What went to standard output outside the reports (a dump) is checked:
// error_check_outputs within the run, fatal 106 like a report's; at the end
// error_exit_status, which makes a status of 0 one and keeps any other.
TEST(Reporter, FailedStandardOutputOutsideTheReports) {
    struct row {
        const char *what;
        bool within_run;
        int status;
        const char *summary, *err;
    };
    const row table[] = {
        {"within the run", true, 0, "aborted=1 errors=1 status=0",
         "/abs/src.c:4:Fatal [106] unable to write 'standard output'\n"},
        {"at the end", false, 0, "aborted=0 errors=0 status=1", "Fatal [106] unable to write 'standard output'\n"},
        {"at the end of a failed run", false, 3, "aborted=0 errors=0 status=3",
         "Fatal [106] unable to write 'standard output'\n"},
    };
    for (const row &r : table) {
        SCOPED_TRACE(r.what);
        std::string dir = make_temp_dir();
        isolated_run run = run_isolated(dir, [&] {
            if (!freopen("/dev/full", "w", stdout))
                return std::string("no /dev/full");
            strcpy(yyfilename, "/abs/src.c");
            yylineno = 4;
            // The text may stay in the stdio buffer, so the failed write need not be noticed at
            // this point; the checks below have to find it.
            printf("a dump\n");
            int jumped = 0;
            // error_check_outputs ends in a fatal report, so this row needs abortbuf and
            // afterwards keeps status 0. The other rows go straight to error_exit_status, whose
            // text names no file or line and which turns 0 into 1 but leaves 3 alone.
            if (r.within_run) {
                error_init("/dev/null");
                jumped = setjmp(abortbuf);
                if (jumped == 0)
                    error_check_outputs();
            }
            // Reported once: the end finds nothing more to report.
            int status = error_exit_status(r.status);
            return "aborted=" + std::to_string(jumped) + " errors=" + std::to_string(get_error_count()) +
                   " status=" + std::to_string(status);
        });
        EXPECT_EQ(run.summary, r.summary);
        EXPECT_EQ(run.err, r.err);
        rmdir(dir.c_str());
    }
}

// There is no output to compare: the test passes if both calls return.
TEST(Reporter, StreamHelpersIgnoreNullStreams) {
    print_error(nullptr, "text");
    _err_output(nullptr, "%s", "text");
    SUCCEED();
}

}  // namespace
