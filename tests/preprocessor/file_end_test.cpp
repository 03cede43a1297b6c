// The end of a file: every kind of last line, with and without its line end,
// and include files truncated at every point. An included file never reaches
// into its includer: its last directive ends with it, the conditionals it
// leaves open close without a message, and the includer's own conditionals
// and line numbers go on as if the file had ended cleanly. Many files go
// through one run: each is included by a part of one unit that begins with a
// tag of its own, and the output is judged part by part.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "run_prelvash.h"

namespace {

// Every "@" of a text replaced by the part's number.
std::string numbered(const std::string &text, int part) {
    return replace_all(text, "@", std::to_string(part));
}

// The unit's part that includes a file: a tag and the include in a group
// that has an #else, then conditionals of the unit, opened and closed after
// the include. Its taken text is the tag, the file's tokens, then
// "after_<part>" with the number of its own line.
struct includer {
    std::string text;
    int line = 1;  // the line that the next text starts on

    void add(const std::string &lines) {
        text += lines;
        for (char c : lines)
            line += c == '\n';
    }

    // Adds the part; returns the line of its "after" text.
    int part(int number, const std::string &header, const std::string &after = "") {
        std::string n = std::to_string(number);
        add("#ifndef NEVER\npart_" + n + "\n#include \"" + header + "\"\n#else\nskipped\n#endif\n"
            "#ifdef NEVER\nskipped\n#endif\n#if 1\n");
        int after_line = line;
        add("after_" + n + " __LINE__ " + after + "\n#else\nskipped\n#endif\n");
        return after_line;
    }
};

// The last line of an include file. `header` is the file without its last
// line end ("@" is the part's number); `after` is text of the includer after
// the include. `expected` is the part's tokens after its tag, "%" standing
// for "after_@" and its line number; `unended`, when given, is what it gives
// when the file's last line has no line end.
struct last_line_case {
    const char *name;
    const char *header;
    const char *after;
    const char *expected;
    const char *unended = nullptr;
};

const last_line_case s_last_lines[] = {
    {"Endif", "#ifndef G_@\n#define G_@\nguarded_@\n#endif", "", "guarded_@ %"},
    {"EndifWithAComment", "#if 1\nyes_@\n#endif /* c */", "", "yes_@ %"},
    {"EndifWithALineComment", "#if 1\nyes_@\n#endif // c", "", "yes_@ %"},
    {"EndifInASkippedGroup", "#if 0\n#if 1\n#endif", "", "%"},
    {"Else", "#if 0\nno_@\n#else", "", "%"},
    {"ElseAfterATakenGroup", "#if 1\nyes_@\n#else", "", "yes_@ %"},
    {"Elif", "#if 0\nno_@\n#elif 1", "", "%"},
    {"ElifAfterATakenGroup", "#if 1\nyes_@\n#elif 1", "", "yes_@ %"},
    {"If", "#if 1", "", "%"},
    {"IfFalse", "#if 0", "", "%"},
    {"IfWithAComment", "#if 0 /* c */", "", "%"},
    {"IfInASkippedGroup", "#if 0\n#if 1", "", "%"},
    {"Ifdef", "#ifdef NEVER", "", "%"},
    {"Ifndef", "#ifndef NEVER", "", "%"},
    {"OpenGroup", "#if 1\nopen_@", "", "open_@ %"},
    {"OpenSkippedGroup", "#if 0\nno_@", "", "%"},
    {"OpenRestOfAConditional", "#if 1\nyes_@\n#else\nno_@", "", "yes_@ %"},
    {"Define", "#define D_@ defined_@", "D_@", "% defined_@"},
    {"DefineFunctionLike", "#define DF_@(x) [x]", "DF_@(1)", "% [ 1 ]"},
    {"DefineEmpty", "#define DE_@", "[DE_@]", "% [ ]"},
    {"DefineSplicedAtTheEnd", "#define DS_@ one \\", "DS_@", "% one", "% one \\"},
    {"Undef", "#define U_@ 1\n#undef U_@", "U_@", "% U_@"},
    {"Include", "#include \"inner.h\"", "", "inner %"},
    {"Pragma", "#pragma ppd on", "", "# pragma ppd on %"},
    {"Line", "#line 500", "", "%"},
    {"LineWithAName", "#line 7 \"other.c\"", "__FILE__", "% \"t.c\""},
    {"LineThenText", "#line 500\nat_500 __LINE__", "", "at_500 500 %"},
    {"ErrorInASkippedGroup", "#if 0\n#error stop", "", "%"},
    {"ErrorInTheRestOfAConditional", "#if 1\nyes_@\n#else\n#error stop", "", "yes_@ %"},
    {"NullDirective", "#", "", "%"},
    {"NullDirectiveWithBlanks", "#  \t", "", "%"},
    {"NullDirectiveWithAComment", "# /* c */", "", "%"},
    {"DirectiveAfterAComment", "# /* c */ define DC_@ dc_@", "DC_@", "% dc_@"},
    {"ObjectLikeMacro", "#define O_@ obj_@\nO_@", "", "obj_@ %"},
    {"MacroCall", "#define M_@(a) <a>\nM_@(1)", "", "< 1 > %"},
    {"MacroCallOverLines", "#define M_@(a, b) <a b>\nM_@(1,\n2)", "", "< 1 2 > %"},
    {"FunctionLikeNameAlone", "#define N_@(a) a\nN_@", "", "N_@ %"},
    {"Comment", "text_@ /* c */", "", "text_@ %"},
    {"CommentOverLines", "/* one\ntwo */ text_@", "", "text_@ %"},
    {"LineComment", "text_@ // c", "", "text_@ %"},
    {"LineCommentAlone", "// c", "", "%"},
    {"Splice", "spl\\\nice_@", "", "splice_@ %"},
    {"SpliceAtTheEnd", "x_@ \\", "", "x_@ %", "x_@ \\ %"},
    {"String", "\"str\"", "", "\"str\" %"},
    {"Text", "plain_@", "", "plain_@ %"},
    {"TrailingBlanks", "plain_@  \t", "", "plain_@ %"},
};

// The ways a file's lines end: line feeds or carriage returns with line
// feeds, with the last line ended, unended, or ended by a carriage return
// alone (a file cut inside its last line end).
struct line_end {
    const char *name;
    const char *newline;
    const char *last;
};
const line_end s_line_ends[] = {
    {"LF", "\n", "\n"},
    {"LF, last line unended", "\n", ""},
    {"CRLF", "\r\n", "\r\n"},
    {"CRLF, last line unended", "\r\n", ""},
    {"CRLF, last line ended by CR", "\r\n", "\r"},
};

TEST(FileEnd, EveryKindOfLastLineOfAnIncludeFile) {
    std::string dir = make_temp_dir();
    write_file(dir + "/inner.h", "inner");
    includer unit;
    struct expectation {
        std::string what;
        std::string tokens;
    };
    std::map<int, expectation> expected;
    int part = 0;
    for (const last_line_case &c : s_last_lines)
        for (const line_end &end : s_line_ends) {
            std::string header = replace_all(numbered(c.header, part), "\n", end.newline) + end.last;
            std::string name = "h" + std::to_string(part) + ".h";
            write_file(dir + "/" + name, header);
            int line = unit.part(part, name, numbered(c.after, part));
            bool ended = strchr(end.last, '\n') != nullptr;
            std::string tokens = !ended && c.unended ? c.unended : c.expected;
            tokens = replace_all(tokens, "%", "after_@ " + std::to_string(line));
            expected[part] = {std::string(c.name) + " (" + end.name + ")", numbered(tokens, part)};
            part++;
        }
    write_file(dir + "/t.c", unit.text);
    prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
    EXPECT_EQ(0, run.status) << run.out << run.err;
    EXPECT_EQ("", run.out);
    std::map<int, std::vector<std::string>> parts = split_at_tags(tokens_of(run.files["t.i"]), "part_");
    for (const auto &[number, e] : expected)
        EXPECT_EQ(joined(tokens_of(e.tokens)), joined(parts[number])) << e.what;
    system(("rm -rf '" + dir + "'").c_str());
}

// The main file's last line without its line end: its directive is carried
// out as if the line ended; conditionals still open at the end of the main
// file are reported, as ever.
struct main_end_case {
    const char *name;
    const char *source;
    const char *expected;
    std::vector<int> messages;
};

const main_end_case s_main_ends[] = {
    {"Endif", "int a;\n#if 1\nint b;\n#endif", "int a; int b;", {}},
    {"EndifOfAGuard", "#ifndef G\n#define G\ng\n#endif", "g", {}},
    {"Else", "#if 1\nx\n#else", "x", {1002}},
    {"If", "x\n#if 0", "x", {1002}},
    {"Define", "#define A 1\nA\n#define B 2", "1", {}},
    {"Include", "x\n#include \"h.h\"", "x h", {}},
    {"Line", "x\n#line 9", "x", {}},
    {"NullDirective", "x\n#", "x", {}},
    {"Pragma", "x\n#pragma p", "x # pragma p", {}},
};

class MainFileEnd : public testing::TestWithParam<main_end_case> {};

TEST_P(MainFileEnd, EndsTheLastDirective) {
    const main_end_case &c = GetParam();
    std::string dir = make_temp_dir();
    write_file(dir + "/t.c", c.source);
    write_file(dir + "/h.h", "h");
    prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
    EXPECT_EQ(joined(tokens_of(c.expected)), joined(tokens_of(run.files["t.i"])));
    std::vector<int> numbers;
    for (const prelvash_message &m : messages_of(run.out))
        numbers.push_back(m.number);
    EXPECT_EQ(c.messages, numbers) << run.out;
    EXPECT_EQ(c.messages.empty() ? 0 : 1, run.status) << run.err;
    system(("rm -rf '" + dir + "'").c_str());
}

void PrintTo(const main_end_case &c, std::ostream *os) {
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Prelvash, MainFileEnd, testing::ValuesIn(s_main_ends),
                         [](const testing::TestParamInfo<main_end_case> &info) { return info.param.name; });

// An include file with every directive kind, a comment, a splice and a
// guard, cut after every character. Each cut is included twice: as it is and
// with a line end added, under names of its own ("@" is the part's number).
// Whatever the cut leaves, the unit's parts all come out in order with their
// own line numbers, nothing skipped of the unit shows, no message names the
// unit, and no run ends but normally or at the limit of errors (the cuts
// report many): the next run then goes on with the part that was cut short. A
// line end added at the end changes none of the file's tokens, unless the cut
// leaves a backslash (a splice then). Cuts inside a comment or a quoted header
// name, whose end of file ends the run, are left out.
const char *const s_truncated_body =
    "#define HB_@ hb_@\n"
    "#if defined(HB_@) && 1 // c\n"
    "int t_@ = HB_@;\n"
    "#elif 0\n"
    "no_@\n"
    "#else\n"
    "no_@\n"
    "#endif\n"
    "#ifdef HB_@ /* c */\n"
    "#undef HB_@\n"
    "#endif\n"
    "#include \"inner.h\"\n"
    "#pragma ppd on\n"
    "#line 40\n"
    "x_@ = __LINE__; \\\n"
    "y_@;\n"
    "#if 0\n"
    "#error skipped\n"
    "'#endif\n"
    "#endif\n"
    "# /* c */\n";

// Whether a cut after `length` characters ends inside a comment or a quoted
// header name.
bool s_ends_inside(const std::string &text, size_t length) {
    bool comment = false, name = false;
    for (size_t i = 0; i < length; i++) {
        if (comment)
            comment = !(text[i] == '/' && text[i - 1] == '*' && text[i - 2] != '/');
        else if (name)
            name = text[i] != '"';
        else if (text[i] == '*' && i > 0 && text[i - 1] == '/')
            comment = true;
        else if (text[i] == '"' && i >= 9 && text.compare(i - 9, 10, "#include \"") == 0)
            name = true;
    }
    return comment || name;
}

// A token with the part's number in the names made from "_@" put back to "@".
std::string s_unnumbered(const std::string &token, int part) {
    return replace_all(token, "_" + std::to_string(part), "_@");
}

TEST(FileEnd, IncludeFilesCutAnywhere) {
    const int error_limit = 25;
    // The cut files lie apart from the run's directory, which is read back
    // after every run.
    std::string dir = make_temp_dir(), cut_dir = make_temp_dir();
    write_file(dir + "/inner.h", "inner");
    const std::string guarded = std::string("#ifndef GUARD_@\n#define GUARD_@\n") + s_truncated_body + "#endif\n";
    const std::pair<const char *, std::string> forms[] = {
        {"without a guard", s_truncated_body},
        {"with a guard", guarded},
    };
    // The cuts, two parts each: the file as cut, then with a line end.
    struct cut {
        std::string what;
        bool tokens_alike;
    };
    std::vector<cut> cuts;
    for (const auto &[name, text] : forms)
        for (size_t length = 0; length <= text.size(); length++) {
            if (s_ends_inside(text, length))
                continue;
            cuts.push_back({std::string(name) + ", cut after " + std::to_string(length) + " characters",
                            length == 0 || text[length - 1] != '\\'});
            for (int ended = 0; ended < 2; ended++) {
                int part = (int)cuts.size() * 2 - 2 + ended;
                write_file(cut_dir + "/c" + std::to_string(part) + ".h",
                           numbered(text.substr(0, length), part) + (ended ? "\n" : ""));
            }
        }
    const int parts = (int)cuts.size() * 2;
    std::map<int, std::vector<std::string>> done;  // the tokens of each part, its "after" line checked
    int runs = 0;
    for (int first = 0; first < parts; runs++) {
        includer unit;
        std::map<int, int> after_line;
        for (int part = first; part < parts; part++)
            after_line[part] = unit.part(part, cut_dir + "/c" + std::to_string(part) + ".h");
        write_file(dir + "/t.c", unit.text);
        prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
        ASSERT_TRUE(run.status == 0 || run.status == 1) << run.status << run.err;
        ASSERT_EQ("", run.err);
        std::vector<prelvash_message> messages = messages_of(run.out);
        for (const prelvash_message &m : messages)
            EXPECT_NE("t.c", m.file) << "line " << m.line << ": [" << m.number << "]";
        std::vector<std::string> tokens = tokens_of(run.files["t.i"]);
        EXPECT_EQ(tokens.end(), std::find(tokens.begin(), tokens.end(), "skipped"));
        std::map<int, std::vector<std::string>> found = split_at_tags(tokens, "part_");
        int next = first;
        for (const auto &[part, p] : found) {
            std::string after = "after_" + std::to_string(part) + " " + std::to_string(after_line[part]);
            if (part != next || p.size() < 2 || p[p.size() - 2] + " " + p.back() != after)
                break;
            done[part].assign(p.begin(), p.end() - 2);
            next++;
        }
        if (next < parts) {
            ASSERT_EQ(error_limit, (int)messages.size())
                << "the run ended in part " << next << ": " << cuts[next / 2].what
                << (next % 2 ? ", line end added" : "");
        }
        ASSERT_LT(first, next) << "no part of the unit came out";
        first = next;
    }
    for (size_t i = 0; i < cuts.size(); i++) {
        std::vector<std::string> texts[2];
        for (int ended = 0; ended < 2; ended++)
            for (const std::string &token : done[(int)i * 2 + ended])
                texts[ended].push_back(s_unnumbered(token, (int)i * 2 + ended));
        if (cuts[i].tokens_alike) {
            EXPECT_EQ(joined(texts[0]), joined(texts[1])) << cuts[i].what;
        }
    }
    RecordProperty("runs", runs);
    system(("rm -rf '" + dir + "' '" + cut_dir + "'").c_str());
}

}  // namespace
