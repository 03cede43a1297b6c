// A table of sources and the tokens that C gives for each, compared token by
// token with what prelvash writes (white space between tokens and the line
// markers ignored), with the messages each run must report.
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "run_prelvash.h"

namespace {

// One row of the table, and one test of its own: the input files, the tokens that must come out
// and the messages that must be reported. The fields are filled by position in s_cases, so a field
// added or moved here changes what every row means.
struct token_case {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters that GoogleTest accepts there; blanks and hyphens are refused.
    const char *name;
    // The whole of t.c. Line breaks count, since directives end at them and __LINE__ depends on
    // them: in CommentsInArgumentsAreBlanks the last line gives 23, because the lines inside
    // comments and calls are counted too.
    const char *source;
    // It goes through tokens_of just like the real output, so a blank matters only where it parts
    // two tokens. "1e + 1" is three tokens and "1e+1" is one, so the row that expects e = 1e + 1
    // fails if prelvash writes the expansion of EXP right against the +1. In the same way "- -"
    // differs from "--".
    const char *expected;             // the tokens C gives, as text
    // An empty list also means that the run must end with status 0, any other list that it must
    // end with status 1. Repeats are listed one by one: Redefinitions has 1034 three times, for
    // the three definitions that differ from the first ones, and nothing for the two that differ
    // only in white space and comments.
    std::vector<int> messages;        // the message numbers reported, in order
    // File name to content, written beside t.c before the run. The names are plain file names, as
    // no subdirectory is made for them. Rows without an #include of their own leave it empty.
    std::map<std::string, std::string> headers;
};

// Each row joins adjacent string literals into one source and one expected text, so the comma
// after the last literal of each is what keeps the two apart. To work out a row, follow the macros
// as they stand at the line of use, not where they are defined: in RescanAndFurtherReplacement
// f(a) is written while x is 3, but x is 2 when f(y+1) is reached, and the inner f is not expanded
// again, which gives f(2 * (y+1)).
const token_case s_cases[] = {
    {"ObjectAndFunctionLikeMacros",
     "#define TABSIZE 100\n"
     "int table[TABSIZE];\n"
     "#define max(a, b) ((a) > (b) ? (a) : (b))\n"
     "max(TABSIZE, max(1, 2))\n",
     "int table[100];\n((100) > (((1) > (2) ? (1) : (2))) ? (100) : (((1) > (2) ? (1) : (2))))\n",
     {}, {}},
    {"RescanAndFurtherReplacement",
     "#define x 3\n"
     "#define f(a) f(x * (a))\n"
     "#undef x\n"
     "#define x 2\n"
     "#define g f\n"
     "#define z z[0]\n"
     "#define h g(~\n"
     "#define m(a) a(w)\n"
     "#define w 0,1\n"
     "#define t(a) a\n"
     "#define p() int\n"
     "#define q(x) x\n"
     "#define r(x,y) x ## y\n"
     "#define str(x) # x\n"
     "f(y+1) + f(f(z)) % t(t(g)(0) + t)(1);\n"
     "g(x+(3,4)-w) | h 5) & m\n"
     "(f)^m(m);\n"
     "p() i[q()] = { q(1), r(2,3), r(4,), r(,5), r(,) };\n"
     "char c[2][6] = { str(hello), str() };\n",
     "f(2 * (y+1)) + f(2 * (f(2 * (z[0])))) % f(2 * (0)) + t(1);\n"
     "f(2 * (2+(3,4)-0,1)) | f(2 * (~ 5)) & f(2 * (0,1))^m(0,1);\n"
     "int i[] = { 1, 23, 4, 5, };\n"
     "char c[2][6] = { \"hello\", \"\" };\n",
     {}, {}},
    {"StringizingAndPasting",
     "#define str(s) # s\n"
     "#define xstr(s) str(s)\n"
     "#define debug(s, t) printf(\"x\" # s \"= %d, x\" # t \"= %s\", \\\n"
     "                           x ## s, x ## t)\n"
     "#define INCFILE(n) vers ## n /* from previous #include example */\n"
     "#define glue(a, b) a ## b\n"
     "#define xglue(a, b) glue(a, b)\n"
     "#define HIGHLOW \"hello\"\n"
     "#define LOW LOW \", world\"\n"
     "debug(1, 2);\n"
     "fputs(str(strncmp(\"abc\\0d\", \"abc\", '\\4') /* this goes away */\n"
     "    == 0) str(: @\\n), s);\n"
     "#include xstr(INCFILE(2).h)\n"
     "glue(HIGH, LOW);\n"
     "xglue(HIGH, LOW)\n",
     "printf(\"x\" \"1\" \"= %d, x\" \"2\" \"= %s\", x1, x2);\n"
     "fputs(\"strncmp(\\\"abc\\\\0d\\\", \\\"abc\\\", '\\\\4') == 0\" \": @\\n\", s);\n"
     "vers2_h_was_included\n"
     "\"hello\";\n"
     "\"hello\" \", world\"\n",
     {}, {{"vers2.h", "vers2_h_was_included\n"}}},
    {"PlacemarkersOfEmptyArguments",
     "#define t(x,y,z) x ## y ## z\n"
     "int j[] = { t(1,2,3), t(,4,5), t(6,,7), t(8,9,),\n"
     "            t(10,,), t(,11,), t(,,12), t(,,) };\n",
     "int j[] = { 123, 45, 67, 89,\n 10, 11, 12, };\n", {}, {}},
    {"VariableArguments",
     "#define debug(...) fprintf(stderr, __VA_ARGS__)\n"
     "#define showlist(...) puts(#__VA_ARGS__)\n"
     "#define report(test, ...) ((test)?puts(#test):\\\n"
     "            printf(__VA_ARGS__))\n"
     "debug(\"Flag\");\n"
     "debug(\"X = %d\\n\", x);\n"
     "showlist(The first, second, and third items.);\n"
     "report(x>y, \"x is %d but y is %d\", x, y);\n",
     "fprintf(stderr, \"Flag\" );\n"
     "fprintf(stderr, \"X = %d\\n\", x );\n"
     "puts( \"The first, second, and third items.\" );\n"
     "((x>y)?puts(\"x>y\"): printf(\"x is %d but y is %d\", x, y));\n",
     {}, {}},
    {"HashHashInAnObjectLikeMacro",
     "#define hash_hash # ## #\n"
     "#define mkstr(a) # a\n"
     "#define in_between(a) mkstr(a)\n"
     "#define join(c, d) in_between(c hash_hash d)\n"
     "char p[] = join(x, y);\n",
     "char p[] = \"x ## y\";\n", {}, {}},
    // In a macro without parameters '#' is a token like any other, never an
    // operator nor the start of a directive where it is expanded; "##" joins
    // the tokens beside it, as in any macro.
    {"HashAndPasteInObjectLikeMacros",
     "#define IMM #\n"
     "#define HX # x\n"
     "#define XH x #\n"
     "#define CAT x ## y\n"
     "#define CAT3 a ## b ## 7\n"
     "#define NUM 1 ## 2\n"
     "#define ONE 1\n"
     "#define XONE x ## ONE\n"
     "#define SELF SELF ## 1\n"
     "#define HASH_STR # \"s\"\n"
     "#define STRX(s) #s\n"
     "#define XSTR(s) STRX(s)\n"
     "#define ID(x) x\n"
     "IMM HX XH CAT CAT3 NUM XONE SELF HASH_STR\n"
     "XSTR(IMM) XSTR(HX) ID(IMM)ID(IMM)\n"
     "IMM define NOT_DEFINED 1\n"
     "NOT_DEFINED\n",
     "# # x x # xy ab7 12 xONE SELF1 # \"s\"\n"
     "\"#\" \"# x\" # #\n"
     "# define NOT_DEFINED 1\n"
     "NOT_DEFINED\n",
     {}, {}},
    // "##" at either end of a replacement list has no operand there: refused
    // (1040 in a macro without parameters), nothing is defined.
    {"PasteAtEitherEndOfAReplacementList",
     "#define A ## x\n"
     "#define B x ##\n"
     "#define C ##\n"
     "#define D /* c */ ## x\n"
     "#define E x ## /* c */\n"
     "#define F(a) ## a\n"
     "#define G(a) a ##\n"
     "#define H(a, ...) __VA_ARGS__ ## // c\n"
     "A B C D E F(1) G(2) H(3, 4)\n",
     "A B C D E F(1) G(2) H(3, 4)\n", {1040, 1040, 1040, 1040, 1040, 1000, 1000, 1000}, {}},
    // A comment in a call's arguments is one blank: what it holds neither
    // ends an argument nor reaches the text, over several lines too.
    {"CommentsInArgumentsAreBlanks",
     "#define F(a) [a]\n"
     "#define F2(a, b) [a|b]\n"
     "#define S(x) #x\n"
     "#define G(p, q) S(q)\n"
     "#define V(p, ...) p __VA_ARGS__\n"
     "#define W(p, ...) S(__VA_ARGS__)\n"
     "#define J(p, ...) p ## __VA_ARGS__\n"
     "#define Z() z\n"
     "V( , G(n, c /* two\n"
     "lines */ d))\n"
     "G(n, c /* two\n"
     "lines */ d) W( , c /* two\n"
     "lines */ d)\n"
     "J(x, y /* two\n"
     "lines */ z)\n"
     "F(a /* ) */) F(a // )\n"
     ") F2(a /* , */, b) V(a, b /* ) */) V(a, b // )\n"
     ") F(a/**/b) S(a/**/b) W(, a/**/b)\n"
     "Z( /* c */ ) Z(\n"
     ") Z(/* two\n"
     "lines */) Z(// c\n"
     ")\n"
     "after __LINE__\n",
     " \"c d\"\n"
     "\"c d\" \"c d\"\n"
     "xy z\n"
     "[a] [a] [a|b] a b a b [a b] \"a b\" \"a b\"\n"
     "z z z z\n"
     "after 23\n",
     {}, {}},
    {"Redefinitions",
     "#define OBJ_LIKE (1-1)\n"
     "#define OBJ_LIKE /* white space */ (1-1) /* other */\n"
     "#define FTN_LIKE(a) ( a )\n"
     "#define FTN_LIKE( a )( /* note the white space */ \\\n"
     "                        a /* other stuff on this line\n"
     "                          */ )\n"
     "#define OBJ_LIKE (0) /* different token sequence */\n"
     "#define OBJ_LIKE (1 - 1) /* different white space */\n"
     "#define FTN_LIKE(b) ( a ) /* different parameter usage */\n"
     "OBJ_LIKE FTN_LIKE(3)\n",
     "(1-1) ( 3 )\n", {1034, 1034, 1034}, {}},
    {"ExpansionsKeepApartFromTheTextAround",
     "#define NEG(x) -x\n"
     "#define MINUS -\n"
     "#define EMPTY\n"
     "#define M1 -1\n"
     "#define SLASH /\n"
     "#define STAR *\n"
     "#define ONE 1\n"
     "#define EXP 1e\n"
     "#define WIDE L\n"
     "#define ID(x) x\n"
     "b = -NEG(a); b = -MINUS a; b = a+EMPTY+1; b = a-M1;\n"
     "c = a/SLASH b; c = a/STAR b */; c = a/EMPTY/b; d = x =EMPTY= y;\n"
     "e = ONE.5; e = EXP+1; e = ONE ONE; f = WIDE\"s\";\n"
     "g = -ID(-1); g = ID(-)-1; g = ID(a)ID(b); g = ID(ID(-M1)); g = ID(+)ID(+);\n",
     "b = - - a; b = - - a; b = a + + 1; b = a - - 1;\n"
     "c = a / / b; c = a / * b * /; c = a / / b; d = x = = y;\n"
     "e = 1 .5; e = 1e + 1; e = 1 1; f = L \"s\";\n"
     "g = - - 1; g = - - 1; g = a b; g = - - 1; g = + +;\n",
     {}, {}},
    {"DirectiveAfterAFunctionLikeName",
     "#define E() e\n"
     "#define G E\n"
     "int E\n"
     "#define Z 1\n"
     "Z\n"
     ";\n"
     "G\n"
     "#if 0\n"
     "skipped\n"
     "#else\n"
     "taken\n"
     "#endif\n"
     "E\n"
     "\n"
     "( )\n"
     "#define max(a,b) ((a)>(b)?(a):(b))\n"
     "int (max)(int a, int b) { return a > b ? a : b; }\n"
     "int (*fp)(int, int) = max\n"
     "#define LIMIT 10\n"
     ";\n"
     "int k = LIMIT;\n",
     "int E 1 ; E taken e\n"
     "int (max)(int a, int b) { return a > b ? a : b; }\n"
     "int (*fp)(int, int) = max ; int k = 10;\n",
     {}, {}},
    {"StringizedArgumentsAsCSpellsThem",
     "#define str(s) #s\n"
     "#define xstr(s) str(s)\n"
     "#define MAJOR 3\n"
     "#define MINOR 4\n"
     "#define NAME(n) file ## n\n"
     "#define HDR xstr(NAME(1).h)\n"
     "#define EMPTY\n"
     "char *v = xstr(MAJOR.MINOR);\n"
     "#include HDR\n"
     "char *s = str(  one\n"
     "   two /* three */\tfour  );\n"
     "char *q = str(\"a\\\"b\\\\\" '\\'' '\"' x);\n"
     "char *e = xstr(a EMPTY b) xstr(MAJOR+MINOR) xstr( MAJOR MINOR );\n",
     "char *v = \"3.4\";\n"
     "file1_h_was_included\n"
     "char *s = \"one two four\";\n"
     "char *q = \"\\\"a\\\\\\\"b\\\\\\\\\\\" '\\\\'' '\\\"' x\";\n"
     "char *e = \"a b\" \"3+4\" \"3 4\";\n",
     {}, {{"file1.h", "file1_h_was_included\n"}}},
    {"WhiteSpaceInsideDirectives",
     "#define str(s) # s\n"
     "#define cat(a, b) a /* c */ ## /* d */ b\n"
     "#define cat2(a, b) a/**/##b\n"
     "# /* comment */\n"
     "#  /* comment */ define W 3\n"
     "# // comment\n"
     "#/* a comment\n"
     "    over two lines */ define V 4\n"
     "str(abc) cat(x, y) cat2(p, q) W V\n",
     "\"abc\" xy pq 3 4\n", {}, {}},
    // Past white space, '#' in a function-like macro still needs a parameter.
    {"HashBeforeNoParameter",
     "#define S(a) # + a\n"
     "S(x)\n",
     "+ x\n", {1041}, {}},
    {"PastedVariableArguments",
     "#define V(a, ...) a ## __VA_ARGS__\n"
     "#define W(a, ...) __VA_ARGS__ ## a\n"
     "V(x, y) V(x,  /* c */ z) W(1, 2 ) W(b,  c  ) V(,)\n",
     "xy xz 21 cb\n", {}, {}},
    // A header named by an expansion is read with that expansion closed: its
    // macros expand there, and the header may #undef or use them again.
    {"HeaderNamedByAnExpansion",
     "#define S(x) #x\n"
     "#define XS(x) S(x)\n"
     "#define HN \"n.h\"\n"
     "#define HS S(u.h)\n"
     "#include HN\n"
     "#include XS(o.h)\n"
     "#include HS\n"
     "S(t) HS\n",
     "\"a\" \"n.h\" \"i\" \"o\" S(q) S(t) S(u.h)\n", {},
     {{"n.h", "S(a) HN\n"}, {"o.h", "#include XS(p.h)\nXS(o)\n"}, {"p.h", "XS(i)\n"},
      {"u.h", "#undef S\nS(q)\n"}}},
    // After a call whose arguments span lines, the rest of the line keeps its tokens.
    {"TextAfterACallOverLines",
     "#define F(a) <a>\n"
     "#define V(...) <__VA_ARGS__>\n"
     "F(1\n) ...\n"
     "V(2,\n3\n) x...\n"
     "z\n",
     "<1> ... <2, 3> x ... z\n", {}, {}},
    // The variadic text has no white space at its ends, stringized through another macro too.
    {"VariadicTextWithoutEdgeSpace",
     "#define V(...) [__VA_ARGS__]\n"
     "#define S(x) #x\n"
     "#define XS(x) S(x)\n"
     "XS((V(a,  b  ))) XS((V( /* c */ a ,b /* d */ ))) XS(V(\n  e\n))\n",
     "\"([a, b])\" \"([a ,b])\" \"[e]\"\n", {}, {}},
    // __VA_ARGS__ stands only in the replacement list of a variadic macro: as
    // a macro's name 1035, as a parameter 1038 (neither defines anything),
    // anywhere else 1000; the macros that use it right still expand.
    {"VaArgsOnlyInVariadicReplacementLists",
     "#define __VA_ARGS__ (x)\n"
     "#define W(a, __VA_ARGS__) a\n"
     "#define W2(__VA_ARGS__, ...) a\n"
     "#define N(a) a __VA_ARGS__\n"
     "#define O __VA_ARGS__\n"
     "#define P() (__VA_ARGS__)\n"
     "#define S(x) #__VA_ARGS__\n"
     "#define J(x) x ## __VA_ARGS__\n"
     "#undef __VA_ARGS__\n"
     "#ifdef __VA_ARGS__\n#endif\n"
     "#ifndef __VA_ARGS__\n#endif\n"
     "#if defined(__VA_ARGS__) || defined __VA_ARGS__ || __VA_ARGS__\n#endif\n"
     "#line __VA_ARGS__\n"
     "#include __VA_ARGS__\n"
     "int __VA_ARGS__;\n"
     "#define V(...) __VA_ARGS__\n"
     "#define A(a, ...) a(__VA_ARGS__) #__VA_ARGS__ a ## __VA_ARGS__\n"
     "W(1, 2) N(3) O P() S(4) J(5) V(6, 7) A(f, g) V(__VA_ARGS__)\n",
     "int __VA_ARGS__;\n"
     "W(1, 2) N(3) O P() S(4) J(5) 6, 7 f(g) \"g\" fg __VA_ARGS__\n",
     {1035, 1038, 1038, 1000, 1000, 1000, 1000, 1000, 1035, 1000, 1000, 1000, 1000, 1000, 1000, 1016, 1000,
      1026, 1000, 1000},
     {}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// token_case. It makes a failing test show the row's name; without it the parameter would be
// printed as raw bytes.
void PrintTo(const token_case &c, std::ostream *os) {
    *os << c.name;
}

// Carries only the parameter type. The tests share no state through it: each one makes its own
// directory, so they can run in any order or alone.
class TokenTable : public testing::TestWithParam<token_case> {};

// Writes the row's files into a new directory, runs prelvash once and checks three things
// independently: the tokens of t.i, the message numbers in t.err and the exit status. A failure of
// one does not hide the others.
TEST_P(TokenTable, GivesTheTokensOfC) {
    const token_case &c = GetParam();
    // The directory starts empty, so a t.i or t.err found after the run was written by that run
    // and not left by another row.
    std::string dir = make_temp_dir();
    write_file(dir + "/t.c", c.source);
    // The headers must be in place before the run, since an #include reads them during it.
    for (const auto &[name, text] : c.headers)
        write_file(dir + "/" + name, text);
    // The names are relative because run_prelvash makes dir the working directory of the child.
    // They are also the keys under which the written files are found in run.files.
    prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
    // If no t.i was written, the index operator adds an empty text, which yields no tokens and so
    // fails against the row's expected ones. The raw output is added to the failure message
    // because the joined tokens no longer show its spacing and line markers.
    EXPECT_EQ(joined(tokens_of(c.expected)), joined(tokens_of(run.files["t.i"]))) << run.files["t.i"];
    std::vector<int> messages;
    // Takes the digits from a bracketed number: "[1034]" gives 1034. Brackets that hold anything
    // but digits do not match.
    std::regex number("\\[([0-9]+)\\]");
    // A missing t.err counts as no messages, which is right for the rows with an empty list. The
    // text is kept in a variable of its own because the regex iterators below point into it and
    // need it for the whole loop.
    std::string err = run.files.count("t.err") ? run.files["t.err"] : "";
    // The default-constructed iterator marks the end. Matches come in the order of the text, so
    // the collected numbers keep the order in which they stand in t.err.
    for (std::sregex_iterator m(err.begin(), err.end(), number), end; m != end; ++m)
        messages.push_back(std::stoi((*m)[1]));
    // Compares order and count as well as the numbers: PasteAtEitherEndOfAReplacementList needs
    // five times 1040 and then three times 1000, one for each refused definition from A to H.
    EXPECT_EQ(c.messages, messages) << err;
    // The status must be exactly 1 when messages are expected, so a program that could not be
    // started (127) or was stopped by the alarm (142) fails here even in a row that expects
    // errors.
    EXPECT_EQ(c.messages.empty() ? 0 : 1, run.status);
    // Reached after failed checks too, since EXPECT macros do not leave the function as ASSERT
    // ones would; the directory is therefore removed either way.
    system(("rm -rf '" + dir + "'").c_str());
}

// Makes one test for each row, so a new row in s_cases needs no other change. The lambda replaces
// the default numbering with the row's name, as in
// Prelvash/TokenTable.GivesTheTokensOfC/Redefinitions, which lets a single row be picked with a
// test filter and keeps its name when rows are added before it.
INSTANTIATE_TEST_SUITE_P(Prelvash, TokenTable, testing::ValuesIn(s_cases),
                         [](const testing::TestParamInfo<token_case> &info) { return info.param.name; });

}  // namespace
