// Inputs whose size or depth is far beyond the usual: long definitions and
// macro chains, deep #if expressions and includes, comments, blanks and
// skipped text longer than the scanner's buffer. Each is read in time linear
// in its size, and ends either with the text the host's C preprocessor gives
// (the expected tokens below are what `cpp -P` gives for the same source) or
// with the numbered error of the limit it passes, never with a signal. The
// run's alarm and memory limit stop one that hangs or grows without end.
#include <functional>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_prelvash.h"

namespace {

std::string repeat(const std::string &text, size_t count) {
    std::string all;
    all.reserve(text.size() * count);
    for (size_t i = 0; i < count; i++)
        all += text;
    return all;
}

std::vector<std::string> split(const std::string &text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

struct size_case {
    const char *name;
    // The files of the run; t.c is the one preprocessed.
    std::function<std::map<std::string, std::string>()> files;
    int status;
    std::vector<int> messages;  // their numbers, in order
    // The output's tokens; for a run that fails, those written before it ended.
    std::function<std::vector<std::string>()> tokens;
};

std::map<std::string, std::string> source(const std::string &text) {
    return {{"t.c", text}};
}

std::function<std::vector<std::string>()> words(const std::string &text) {
    return [text] { return split(text); };
}

// A chain of `count` headers, each including the next; the last holds a name.
std::map<std::string, std::string> include_chain(int count) {
    std::map<std::string, std::string> files = source("#include \"h1.h\"\nafter\n");
    for (int i = 1; i < count; i++)
        files["h" + std::to_string(i) + ".h"] = "#include \"h" + std::to_string(i + 1) + ".h\"\n";
    files["h" + std::to_string(count) + ".h"] = "deepest\n";
    return files;
}

std::string object_chain(int count) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += "#define M" + std::to_string(i) + " M" + std::to_string(i + 1) + "\n";
    return text + "int M0;\n";
}

std::string function_chain(int count) {
    std::string text;
    for (int i = 0; i < count; i++)
        text += "#define F" + std::to_string(i) + "(x) F" + std::to_string(i + 1) + "(x)\n";
    return text + "F0(1)\n";
}

const size_t LONG = 100000;  // beyond the scanner's buffer of 16 KB and its token limit of 8 KB

const size_case s_cases[] = {
    // The body was built by appending to a text whose end was found again
    // each time.
    {"DefinitionBodyOfFourMegabytes", [] { return source("#define B " + repeat("x ", 2000000) + "\nB\n"); }, 0, {},
     [] { return std::vector<std::string>(2000000, "x"); }},
    // Each name was looked up in the whole input-source stack, and each
    // definition cleared tables for the most parameters a macro may have.
    {"ObjectLikeChainOf100000", [] { return source(object_chain(100000)); }, 0, {}, words("int M100000 ;")},
    {"FunctionLikeChainOf100000", [] { return source(function_chain(100000)); }, 0, {}, words("F100000 ( 1 )")},
    // Prefix operators and "?:" chains are lists; parentheses and middle
    // operands nest, up to the expression and 4,095 levels within it.
    {"PrefixOperatorsFourMillion", [] { return source("#if " + repeat("~", 4000000) + "1\nyes\n#endif\n"); }, 0, {},
     words("yes")},
    {"ConditionalChainTwoMillion", [] { return source("#if " + repeat("0?0:", 2000000) + "1\nyes\n#endif\n"); }, 0,
     {}, words("yes")},
    {"ParenthesesAtTheLimit",
     [] { return source("#if " + repeat("(", 4095) + "1" + repeat(")", 4095) + "\nyes\n#endif\nafter\n"); }, 0, {},
     words("yes after")},
    {"ParenthesesBeyondTheLimit",
     [] { return source("#if " + repeat("(", 4096) + "1" + repeat(")", 4096) + "\nyes\n#endif\nafter\n"); }, 1,
     {1526}, words("after")},
    {"ParenthesesMillion",
     [] { return source("#if " + repeat("(", 1000000) + "1" + repeat(")", 1000000) + "\nyes\n#else\nno\n#endif\n"); },
     1, {1526}, words("no")},
    {"ConditionalMiddlesBeyondTheLimit",
     [] { return source("#if " + repeat("1?", 100000) + "1" + repeat(":0", 100000) + "\nyes\n#endif\nafter\n"); },
     1, {1526}, words("after")},
    // Include files nest 200 deep; a file that includes itself ends there.
    {"IncludesAtTheLimit", [] { return include_chain(200); }, 0, {}, words("deepest after")},
    {"IncludesBeyondTheLimit", [] { return include_chain(201); }, 1, {1527}, words("")},
    {"FileIncludingItself",
     [] {
         std::map<std::string, std::string> files = source("#include \"self.h\"\n");
         files["self.h"] = "s\n#include \"self.h\"\n";
         return files;
     },
     1, {1527}, [] { return std::vector<std::string>(200, "s"); }},
    // A stringized argument longer than any token of a file: the scanner's
    // record of a match outgrew its room.
    {"StringizedArgumentBeyondTheTokenLimit",
     [] { return source("#define G(x) #x\nG(" + repeat("(", LONG) + repeat(")", LONG) + ")\n"); }, 1, {1000},
     words("")},
    {"StringizedArgumentOf6000Characters",
     [] { return source("#define G(x) #x\n#define S(x) G(x)\nS(" + repeat("(", 3000) + repeat(")", 3000) + ")\n"); },
     0, {}, [] { return std::vector<std::string>{"\"" + repeat("(", 3000) + repeat(")", 3000) + "\""}; }},
    // Tokens up to the longest one the scanner holds, read from a file: each
    // character of one cost a pass over the token before it.
    {"LongTokensInAFile", [] { return source(repeat(repeat("n", 8000) + " ", 300) + "\n"); }, 0, {},
     [] { return std::vector<std::string>(300, repeat("n", 8000)); }},
    // A name pasted from 2,000 pieces of 1,000 characters: each join scanned
    // the whole name; the name, longer than any token, is refused.
    {"PastedNameOfManyPieces",
     [] {
         std::string params, body, args;
         for (int i = 0; i < 2000; i++) {
             std::string p = "p" + std::to_string(i);
             params += (i ? "," : "") + p;
             body += (i ? " ## " : "") + p;
             args += (i ? "," : "") + repeat("x", 1000);
         }
         return source("#define P(" + params + ") " + body + "\nP(" + args + ")\n");
     },
     1, {1000}, words("")},
    // Comments, blanks and skipped text are no tokens: no length refuses them.
    {"BlockComment", [] { return source("a /*" + repeat("x", LONG) + "*/ b\n"); }, 0, {}, words("a b")},
    {"BlockCommentOfLines", [] { return source("a /*" + repeat("x\n", LONG) + "*/ b\n"); }, 0, {}, words("a b")},
    {"LineComment", [] { return source("a //" + repeat("x", LONG) + "\nb\n"); }, 0, {}, words("a b")},
    {"LineCommentAtTheEnd", [] { return source("a //" + repeat("x", LONG)); }, 0, {}, words("a")},
    {"LineCommentInADefinition", [] { return source("#define X 1 //" + repeat("x", LONG) + "\nX\n"); }, 0, {},
     words("1")},
    {"BlockCommentInADefinition", [] { return source("#define X 1 /*" + repeat("x", LONG) + "*/ + 2\nX\n"); }, 0, {},
     words("1 + 2")},
    {"CommentBeforeADirective", [] { return source("# /*" + repeat("x", LONG) + "*/ define X 1\nX\n"); }, 0, {},
     words("1")},
    {"Blanks", [] { return source("a" + repeat(" ", LONG) + "b\n"); }, 0, {}, words("a b")},
    {"BlanksInADefinition", [] { return source("#define X a" + repeat("\t", LONG) + "b\nX\n"); }, 0, {},
     words("a b")},
    {"BlanksBeforeACallsParenthesis", [] { return source("#define F(x) [x]\nF" + repeat(" ", LONG) + "(1)\n"); }, 0,
     {}, words("[ 1 ]")},
    {"SkippedLine", [] { return source("#if 0\n" + repeat("x", LONG) + "\n#endif\nb\n"); }, 0, {}, words("b")},
    {"SkippedLiteral", [] { return source("#if 0\n\"" + repeat("x", LONG) + "\"\n#endif\nb\n"); }, 0, {},
     words("b")},
    {"SkippedLineComment", [] { return source("#if 0\n//" + repeat("x", LONG) + "\n#endif\nb\n"); }, 0, {},
     words("b")},
    {"CommentInAnArgument", [] { return source("#define F(x) [x]\nF(a /*" + repeat("x", LONG) + "*/ b)\n"); }, 0,
     {}, words("[ a b ]")},
    {"VariadicPartOf100000Arguments",
     [] { return source("#define V(...) [__VA_ARGS__]\nV(" + repeat("a,", LONG) + "b)\n"); }, 0, {},
     [] {
         std::vector<std::string> t = {"["};
         for (size_t i = 0; i < LONG; i++) {
             t.push_back("a");
             t.push_back(",");
         }
         t.push_back("b");
         t.push_back("]");
         return t;
     }},
    {"CommentInAVariadicPart",
     [] { return source("#define V(...) [__VA_ARGS__]\nV(a, /*" + repeat("(", LONG) + "*/ b)\n"); }, 0, {},
     words("[ a , b ]")},
    {"LiteralInAVariadicPart",
     [] { return source("#define V(...) [__VA_ARGS__]\nV(a, \"" + repeat("(", 6000) + "\", b)\n"); }, 0, {},
     [] { return std::vector<std::string>{"[", "a", ",", "\"" + repeat("(", 6000) + "\"", ",", "b", "]"}; }},
};

void PrintTo(const size_case &c, std::ostream *out) {
    *out << c.name;
}

class InputSize : public ::testing::TestWithParam<size_case> {};

TEST_P(InputSize, EndsInTheTextOrTheLimitsError) {
    const size_case &c = GetParam();
    std::string dir = make_temp_dir();
    for (const auto &file : c.files())
        write_file(dir + "/" + file.first, file.second);
    prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
    EXPECT_EQ(c.status, run.status) << run.out << run.err;
    std::vector<int> numbers;
    for (const prelvash_message &m : messages_of(run.out))
        numbers.push_back(m.number);
    EXPECT_EQ(c.messages, numbers) << run.out;
    std::vector<std::string> tokens = tokens_of(run.files["t.i"]);
    std::vector<std::string> expected = c.tokens();
    EXPECT_EQ(expected.size(), tokens.size());
    EXPECT_TRUE(expected == tokens) << joined(tokens).substr(0, 400);
    system(("rm -rf '" + dir + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Prelvash, InputSize, ::testing::ValuesIn(s_cases),
                         [](const ::testing::TestParamInfo<size_case> &info) { return std::string(info.param.name); });

}  // namespace
