// Comments in skipped groups: they are recognised as in any text, so a
// directive inside one is no directive. Generated as tables: each form of
// comment holding each conditional directive, in skipped groups of several
// depths and kinds, and comments that follow a conditional directive on its
// line and close lines later. All go through one run: each part is opened by
// a tag of its own, and its taken text is exactly "ok".
#include <gtest/gtest.h>

#include "run_prelvash.h"

namespace {

// The ways a comment holds a line's text ("$").
const char *const s_comment_forms[] = {
    "/* $ */",
    "/*\n$\n*/",
    "/* c\n   $ */",
    "/* c */ /*\n$ */",
    "// $",
    "// c \\\n$",     // a line comment continued onto the next line
    "/\\\n* $ *\\\n/",  // a comment whose delimiters are split by splices
    "'c' /*\n$\n*/",  // after a closed character constant
    "\"/*\" /*\n$\n*/",
};

const char *const s_directives[] = {
    "#if 1", "#if 0", "#ifdef NEVER", "#ifndef NEVER", "#elif 1", "#else", "#endif", "# endif",
};

// Conditionals with a skipped group ("$" is the comment): the group's kinds
// (never taken, after a taken one, behind a false #elif) and depths.
const char *const s_skipped_groups[] = {
    "#if 0\n$\nbad\n#else\nok\n#endif",
    "#ifdef NEVER\n$\nbad\n#endif\nok",
    "#if 1\nok\n#else\n$\nbad\n#endif",
    "#if 1\nok\n#elif 1\n$\nbad\n#endif",
    "#if 0\nbad\n#elif 0\n$\nbad\n#elif 1\nok\n#endif",
    "#if 0\n#if 1\n$\nbad\n#else\n$\nbad\n#endif\nbad\n#else\nok\n#endif",
    "#if 1\n#if 0\n#ifdef NEVER\n$\nbad\n#endif\n$\nbad\n#else\nok\n#endif\n#endif",
    "#if 1\nok\n#else\n#if 1\n#if 0\n$\n#endif\n$\n#endif\nbad\n#endif",
};

// Conditional directives with a comment after them on their line ("$"),
// in every state.
const char *const s_directive_lines[] = {
    "#if 0 $\nbad\n#else\nok\n#endif",
    "#if 1 $\nok\n#else\nbad\n#endif",
    "#ifdef NEVER $\nbad\n#else\nok\n#endif",
    "#ifndef NEVER $\nok\n#endif",
    "#if 0\nbad\n#elif 1 $\nok\n#endif",
    "#if 1\nok\n#elif 1 $\nbad\n#endif",
    "#if 0\nbad\n#elif 0 $\nbad\n#else\nok\n#endif",
    "#if 1\nok\n#else $\nbad\n#endif",
    "#if 0\nbad\n#else $\nok\n#endif",
    "#if 1\nok\n#endif $",
    "#if 0\nbad\n#endif $\nok",
    "#if 0\n#if 1 $\nbad\n#elif 1 $\nbad\n#else $\nbad\n#endif $\nbad\n#else\nok\n#endif",
    "#if 0\n#ifdef NEVER $\nbad\n#endif $\n#ifndef NEVER $\nbad\n#endif\n#endif\nok",
    "#if 1\nok\n#else\n#if 0 $\nbad\n#else $\nbad\n#endif $\nbad\n#endif",
};

// What follows a directive on its line: comments, some of them holding a
// directive on a later line.
const char *const s_trailing_comments[] = {
    "/* c */",
    "// c",
    "/* c\n#endif\n*/",
    "/* c\n#else */",
    "/* c */ /* d\n#elif 1\n*/",
    "// c \\\n#endif",
    "/* it's */",
    "// it's",
};

// Skipped text with quotes, as C tokenises it: a literal is one token, so a
// comment's opener inside it opens nothing; an unmatched quote takes the rest
// of its line, so nothing after it opens a comment either.
const char *const s_quoted[] = {
    "#if 0\ndon't\n#else\nok\n#endif",
    "#if 0\n\"unclosed\n#else\nok\n#endif",
    "#if 0\nchar *s = \"/*\";\n#else\nok\n#endif",
    "#if 0\nchar c = '\"'; char *d = \"'\";\n#else\nok\n#endif",
    "#if 0\nit's /* no comment\n#else\nok\n#endif",
    "#if 0\n\"a\" \"b /* no comment\n#else\nok\n#endif",
    "#if 0\n'x' /* a\n#else\n*/\nbad\n#endif\nok",
    "#if 0\n#error don't /* no comment\n#else\nok\n#endif",
    "#if 0\n#if 1 /* it's\n#endif */\nbad\n#endif\n#else\nok\n#endif",
    "#if 0\n'' /* a\n#else */\n#else\nok\n#endif",
    "#if 0\n\"\\\" /* no comment\n#else\nok\n#endif",
};

TEST(SkippedGroup, CommentsHideDirectives) {
    struct part {
        std::string what;
        std::string text;
    };
    std::vector<part> parts;
    for (const char *group : s_skipped_groups)
        for (const char *form : s_comment_forms)
            for (const char *directive : s_directives)
                parts.push_back({std::string(group) + "\nwith " + form + "\nholding " + directive,
                                 replace_all(group, "$", replace_all(form, "$", directive))});
    for (const char *line : s_directive_lines)
        for (const char *comment : s_trailing_comments)
            parts.push_back({std::string(line) + "\nwith " + comment, replace_all(line, "$", comment)});
    for (const char *text : s_quoted)
        parts.push_back({text, text});
    std::string unit;
    for (size_t i = 0; i < parts.size(); i++)
        unit += "part_" + std::to_string(i) + "\n" + parts[i].text + "\n";
    std::string dir = make_temp_dir();
    write_file(dir + "/t.c", unit);
    prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.out);
    std::map<int, std::vector<std::string>> found = split_at_tags(tokens_of(run.files["t.i"]), "part_");
    for (size_t i = 0; i < parts.size(); i++)
        EXPECT_EQ("ok", joined(found[(int)i])) << "part " << i << ":\n" << parts[i].what;
    system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
