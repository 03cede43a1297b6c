// End-to-end tests of the front end: korvash-extended reads a preprocessed
// file and reports syntax errors with their numbers, texts and lines, or
// prints the high-level tree with -l; korvash-traditional reads the
// extended-mode-only mnemonics as unknown words.
#include <gtest/gtest.h>

#include <cctype>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/cerror.h"
#include "tests/common/e2e_run.h"


namespace fs = std::filesystem;

namespace {

// The stand-in preprocessor: copies input.i of the working directory to the
// .i file that the compiler names after -o.
const char kFakePreprocessor[] = R"(#!/bin/sh
out=""; prev=""
for a in "$@"; do case "$prev" in -o) out="$a";; esac; prev="$a"; done
out=${out#\"}; out=${out%\"}
cp input.i "$out"
)";

// Splits at newlines and drops them. A newline at the end adds no empty element and an empty text
// gives an empty vector, so comparing with a vector of one message means that the program printed
// this line and nothing else.
std::vector<std::string> Lines(const std::string &text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// The status is the exit status, or -1 when a signal ended the compiler, so a crash cannot pass
// for an expected error count. The text is standard output alone; standard error is not captured.
struct Result {
  int status;
  std::string out;
};

class FrontEnd : public ::testing::Test {
protected:
  static fs::path root_, bin_;
  static int serial_;

  static void SetUpTestSuite()
  {
    char pattern[] = "/tmp/korvash-e2e-frontend-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The compiler is given the bare name t.c but prints a full path. Resolving symbolic links
    // here, for instance where /tmp is one, lets Message build the path in the form that a process
    // sees after changing to the directory.
    root_ = fs::canonical(pattern);
    bin_ = root_ / "bin";
    fs::create_directory(bin_);
    for (const char *program : {"korvash-extended", "korvash-traditional"})
      fs::copy_file(fs::path(KORVASH_BIN_DIR) / program, bin_ / program);
    WriteFile(bin_ / "prelvash", kFakePreprocessor);
    fs::permissions(bin_ / "prelvash", fs::perms::owner_all);
  }

  static void TearDownTestSuite() { fs::remove_all(root_); }

  void SetUp() override
  {
    // The counter is raised first, so the directories are work1, work2 and so on. They stay until
    // the whole suite has ended and the root is removed.
    work_ = root_ / ("work" + std::to_string(++serial_));
    fs::create_directory(work_);
    WriteFile(work_ / "t.c", "/* the preprocessor hands over input.i */\n");
  }

  // Compiles t.c in the work directory; the preprocessed text is i_text.
  Result Compile(const std::string &i_text, const std::vector<std::string> &options = {},
                 const fs::path &program_dir = fs::path(),
                 const char *compiler = "korvash-extended")
  {
    WriteFile(work_ / "input.i", i_text);
    fs::path program = (program_dir.empty() ? bin_ : program_dir) / compiler;
    fs::path out = work_ / "stdout.txt";
    std::vector<std::string> args = {program.string()};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back("t.c");
    // execv wants an array of writable pointers that ends in a null pointer. The pointers refer to
    // the strings in args, so args must not be changed once this loop has begun.
    std::vector<char *> argv;
    for (std::string &a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      // In a build with AddressSanitizer, memory still held at exit would otherwise be reported as
      // a leak and change the exit status that the tests compare.
      setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      // An include path set by whoever runs the tests must not influence the results.
      unsetenv("KORVASH_INCLUDE");
      if (chdir(work_.c_str()) != 0 || !freopen(out.c_str(), "w", stdout))
        _exit(127);
      // execv returns only if it failed. The child then leaves through _exit, which runs no exit
      // handlers and flushes none of the buffers inherited from the test program; the test sees
      // status 127.
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out)};
    fs::remove(out);
    return result;
  }

  // A diagnostic line as the compiler prints it for the source t.c.
  std::string Message(long line, const std::string &rest) const
  {
    return (work_ / "t.c").string() + ":" + std::to_string(line) + ":" + rest;
  }

  fs::path work_;
};

fs::path FrontEnd::root_;
fs::path FrontEnd::bin_;
int FrontEnd::serial_;

const char kMarker[] = "#line 1 \"t.c\"\n";

TEST_F(FrontEnd, PrintsTheTreeOfAFunction)
{
  Result r = Compile(std::string(kMarker) +
                     "int g(int a, int *p); int f(int a)\n"
                     "{\n"
                     "  int x[2] = { 1, 2 };\n"
                     "  if (a)\n"
                     "    x[0] = 1;\n"
                     "  else\n"
                     "    x[1] = a ? 2 : 3;\n"
                     "  for (a = 0; a < 2; a++)\n"
                     "    g(a, x);\n"
                     "  return 0;\n"
                     "}\n",
                     {"-l"});
  // The tree is printed before translation starts.
  const char *expected =
      "       t.c:   1: H_DEFLST\n"
      "       t.c:   1:     H_DECL\n"
      "       t.c:   1:         H_IDENT\n"
      "       t.c:   1:         H_NOP\n"
      "       t.c:   1:     H_DEFLST\n"
      "       t.c:  11:         H_DECL\n"
      "       t.c:   1:             H_IDENT\n"
      "       t.c:  11:             H_NOP\n"
      "       t.c:   1:         H_FUNCT\n"
      "       t.c:   1:             H_DECL\n"
      "       t.c:   1:                 H_IDENT\n"
      "       t.c:   1:                 H_NOP\n"
      "       t.c:   2:             H_CSTMT\n"
      "       t.c:   3:                 H_DECL\n"
      "       t.c:   3:                     H_IDENT\n"
      "       t.c:   3:                     H_ILIST\n"
      "       t.c:   3:                         H_CNST\n"
      "       t.c:   3:                         H_ILIST\n"
      "       t.c:   3:                             H_CNST\n"
      "       t.c:   3:                             H_NOP\n"
      "       t.c:  10:                 H_STMTLST\n"
      "       t.c:   9:                     H_STMTLST\n"
      "       t.c:   4:                         H_IFE\n"
      "       t.c:   4:                             H_IDENT\n"
      "       t.c:   6:                             H_ELSE\n"
      "       t.c:   5:                                 H_ASSIGN\n"
      "       t.c:   5:                                     H_INDEX\n"
      "       t.c:   5:                                         H_IDENT\n"
      "       t.c:   5:                                         H_CNST\n"
      "       t.c:   5:                                     H_CNST\n"
      "       t.c:   7:                                 H_ASSIGN\n"
      "       t.c:   7:                                     H_INDEX\n"
      "       t.c:   7:                                         H_IDENT\n"
      "       t.c:   7:                                         H_CNST\n"
      "       t.c:   7:                                     H_COND\n"
      "       t.c:   7:                                         H_IDENT\n"
      "       t.c:   7:                                         H_CONDSEP\n"
      "       t.c:   7:                                             H_CNST\n"
      "       t.c:   7:                                             H_CNST\n"
      "       t.c:   8:                         H_FORPRE\n"
      "       t.c:   8:                             H_ASSIGN\n"
      "       t.c:   8:                                 H_IDENT\n"
      "       t.c:   8:                                 H_CNST\n"
      "       t.c:   8:                             H_FORCOND\n"
      "       t.c:   8:                                 H_LT\n"
      "       t.c:   8:                                     H_IDENT\n"
      "       t.c:   8:                                     H_CNST\n"
      "       t.c:   8:                                 H_FORPOST\n"
      "       t.c:   8:                                     H_PSTINC\n"
      "       t.c:   8:                                         H_IDENT\n"
      "       t.c:   9:                                     H_CALL\n"
      "       t.c:   9:                                         H_IDENT\n"
      "       t.c:   9:                                         H_ARG\n"
      "       t.c:   9:                                             H_IDENT\n"
      "       t.c:   9:                                             H_ARG\n"
      "       t.c:   9:                                                 H_IDENT\n"
      "       t.c:   9:                                                 H_NOP\n"
      "       t.c:  10:                     H_RETURN\n"
      "       t.c:  10:                         H_CNST\n";
  // Only the beginning of the output is compared, because later phases may print after the tree.
  // The next check still rules out errors numbered from 1000 while letting warnings pass.
  EXPECT_EQ(r.out.substr(0, strlen(expected)), expected);
  EXPECT_EQ(r.out.find("Error [1"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(work_ / "t.i"));
}

TEST_F(FrontEnd, LineMarkersSetTheFileAndLineOfWhatFollows)
{
  Result r = Compile("#line 1 \"t.c\"\nint a;\n#line 40 \"inc.h\"\n\nint b;\n#line 3 \"t.c\"\nint c;\n",
                     {"-l"});
  std::vector<std::string> lines = Lines(r.out);
  // The comparison below builds a vector from the first nine lines, so fewer than nine must end
  // the test here. The remaining nodes of c are not compared.
  ASSERT_GE(lines.size(), 9u);
  const std::vector<std::string> expected = {
      "       t.c:   1: H_DEFLST",
      "       t.c:   1:     H_DEFLST",
      "       t.c:   1:         H_DECL",
      "       t.c:   1:             H_IDENT",
      "       t.c:   1:             H_NOP",
      "     inc.h:  41:         H_DECL",
      "     inc.h:  41:             H_IDENT",
      "     inc.h:  41:             H_NOP",
      "       t.c:   3:     H_DECL",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), expected);
}

// One source with a single fault and the one line that must be printed for it.
struct MessageCase {
  const char *name;
  const char *source;  // after the marker of t.c line 1
  int line;
  const char *message;
  int status;
};

TEST_F(FrontEnd, ReportsEachMessageWithItsNumberTextAndLine)
{
  const std::string long_name(300, 'n');
  const MessageCase cases[] = {
      {"syntax error, then nothing more", "int a;\nint b = ;\nint c = ;\n", 2,
       "Error [1100] syntax error", 1},
      {"character that begins no token is skipped", "int a;\nint @b = ;\n", 2,
       "Error [1100] syntax error", 1},
      {"quote that opens no literal is skipped", "char *s = \"ab\\\ncd\";\n", 2,
       "Error [1100] syntax error", 1},
      {"dollar", "int $;\n", 1, "Error [1100] syntax error", 1},
      {"scope operator", "int a::b;\n", 1, "Error [1100] syntax error", 1},
      {"struct base without parentheses", "typedef int T;\nstruct S : T { int a; };\n", 2,
       "Error [1100] syntax error", 1},
      {"declaration after a statement", "void f()\n{\n  int x;\n  x = 1;\n  int y;\n}\n", 5,
       "Error [1100] syntax error", 1},
      {"empty unit", "", 1, "Error [1100] syntax error", 1},
      {"pragma before a declaration", "void f()\n{\n#pragma udata\n  int y;\n}\n", 4,
       "Error [1100] syntax error", 1},
      {"unnamed parameter", "void f(int a,\n char)\n{\n}\n", 4,
       "Error [1154] parameter 2 in 'f' must have a name", 1},
      {"typedef with initializer", "typedef int T = 3;\n", 1,
       "Error [1220] initializer detected in typedef declaration of 'T'", 1},
      {"empty initializer list", "int b[2] =\n{ };\n", 2,
       "Error [1221] empty initializer list detected", 1},
      {"asm operand not constant", "void f(int y)\n{\n  _asm\n  movlw 2*y\n  _endasm\n}\n", 5,
       "Error [1253] constant operand expected", 1},
      {"asm division by zero", "void f()\n{\n  _asm movlw 1/0 _endasm\n}\n", 3,
       "Error [1104] division by zero in constant expression", 1},
      {"old style definition", "int f(a)\nint a;\n{\n}\nint g(;\n", 4,
       "Error [1302] old style function declarations not supported", 1},
      {"escape in a character constant", "char c = '\\q';\n", 1,
       "Error [1103] unknown escape sequence '\\q'", 1},
      {"line without number", "#line x\nint a;\n", 1,
       "Error [1016] integer constant expected for #line directive", 1},
      {"line with junk", "#line 7 \"t.c\" 8\nint a;\n", 6,
       "Error [1020] unexpected input following '#line'", 1},
  };
  for (const MessageCase &c : cases) {
    SCOPED_TRACE(c.name);
    Result r = Compile(std::string(kMarker) + c.source);
    EXPECT_EQ(r.status, c.status);
    // The whole output must be this one line, so a second message or a summary would fail the case
    // as well.
    EXPECT_EQ(Lines(r.out), std::vector<std::string>{Message(c.line, c.message)});
    // The error file stays after a failed run, while the preprocessed file is removed.
    EXPECT_TRUE(fs::exists(work_ / "t.err"));
    EXPECT_FALSE(fs::exists(work_ / "t.i"));
  }
}

TEST_F(FrontEnd, LineMarkerWithTooLongANameKeepsTheName)
{
  // The number in the marker counts although its name is refused: the marker is reported at 8, one
  // before the 9 it sets, and the next line at 9, both still under t.c. Message 1042 does not end
  // the run, so the syntax error follows and the status, the number of errors, is 2.
  Result r = Compile(std::string(kMarker) + "#line 9 \"" + std::string(300, 'n') + "\"\nint a = ;\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Lines(r.out),
            (std::vector<std::string>{
                Message(8, "Error [1042] filename for #line directive exceeds maximum filename length"),
                Message(9, "Error [1100] syntax error")}));
}

// prelvash counts lines as long: its markers may name lines past the range of
// int, and the messages carry them.
TEST_F(FrontEnd, LinesPastTheRangeOfIntAreReported)
{
  // 2147483647 is the largest 32-bit int. The second marker places b at 2147483648 and therefore c
  // at 2147483649, which a line counter of type int would have turned into a negative number.
  Result r = Compile("#line 2147483647 \"t.c\"\nint a;\n#line 2147483648 \"t.c\"\nint b;\nint c = ;\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.out), std::vector<std::string>{Message(2147483649L, "Error [1100] syntax error")});
}

TEST_F(FrontEnd, StackOverflowIsAnError)
{
  // 5000 open parentheses exceed the 4096 levels named in the message. The error must come once,
  // with status 1, and not as a crash.
  std::string nested = std::string(5000, '(') + "1" + std::string(5000, ')');
  Result r = Compile(std::string(kMarker) + "int x = " + nested + ";\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.out), std::vector<std::string>{Message(
                              1, "Error [1517] source nested too deeply (the parser holds 4096 levels)")});
  // Deep but within the stack: accepted.
  std::string deep = std::string(900, '(') + "1" + std::string(900, ')');
  r = Compile(std::string(kMarker) + "int x = " + deep + ";\n");
  EXPECT_EQ(r.out.find("stack overflow"), std::string::npos) << r.out;
}

TEST_F(FrontEnd, TheTwentyFifthErrorEndsTheCompilation)
{
  std::string source = kMarker;
  for (int i = 0; i < 30; ++i)
    source += "int b" + std::to_string(i) + " = { };\n";
  Result r = Compile(source);
  EXPECT_EQ(r.status, 25);
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines.front(), Message(1, "Error [1221] empty initializer list detected"));
  EXPECT_EQ(lines.back(), Message(25, "Error [1221] empty initializer list detected"));
}

TEST_F(FrontEnd, AcceptsTheTargetsExtensions)
{
  // Among the forms that must parse are a trailing comma in an enum, a const without a type, a
  // variable named like its typedef, and several instructions on one line of an _asm block without
  // separators.
  Result r = Compile(std::string(kMarker) +
                     "typedef unsigned char BYTE;\n"
                     "rom far char *p;\n"
                     "struct S { BYTE a : 3; int b; } s;\n"
                     "enum E { A, B = 2, };\n"
                     "#pragma list\n"
                     "void f(BYTE v, ...)\n"
                     "{\n"
                     "  static const x = 1;\n"
                     "  BYTE BYTE;\n"
                     "L:\n"
                     "  _asm movlw 0x12 movwf s+1, 0 nop _endasm\n"
                     "  switch (v) { case 1: break; default: goto L; }\n"
                     "  do v--; while (v);\n"
                     "}\n");
  // Later phases may have their say; the parser has none.
  for (int number : {1100, 1154, 1220, 1221, 1253, 1302, 1016, 1020, 1042, 1103, 1104})
    EXPECT_EQ(r.out.find("[" + std::to_string(number) + "]"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("yacc stack overflow"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(work_ / "t.i"));
}

// A function whose _asm block holds the one line.
std::string AsmSource(const std::string &line)
{
  return std::string(kMarker) + "void f()\n{\n  _asm\n  " + line + "\n  _endasm\n}\n";
}

// korvash-traditional's lexer reads an extended-mode-only mnemonic as an
// identifier, so the block is a syntax error (1100) at that line, as for any
// other unknown word, and no instruction is translated (no 1252).
TEST_F(FrontEnd, ExtendedOnlyInstructionsAreMnemonicsOnlyInExtendedMode)
{
  // Mnemonics are tried in upper and lower case, since both spellings must be recognized.
  for (const char *line : {"ADDFSR 1, 2", "addfsr 1, 2", "SUBFSR 2, 1", "addulnk 4", "subulnk 4",
                           "callw", "pushl 7", "movsf 1, x", "movss 1, 2"}) {
    Result extended = Compile(AsmSource(line));
    // Only the syntax error is ruled out here. Other messages may appear, for example because x in
    // "movsf 1, x" is declared nowhere.
    EXPECT_EQ(extended.out.find("[1100]"), std::string::npos) << line << "\n" << extended.out;
    Result traditional = Compile(AsmSource(line), {}, fs::path(), "korvash-traditional");
    EXPECT_EQ(traditional.status, 1) << line;
    EXPECT_EQ(Lines(traditional.out), std::vector<std::string>{Message(4, "Error [1100] syntax error")})
        << line;
  }
}

// The same block with an instruction of the traditional set parses.
TEST_F(FrontEnd, TraditionalMnemonicIsNoSyntaxErrorInTraditionalMode)
{
  Result r = Compile(AsmSource("addwf 1, 1, 0"), {}, fs::path(), "korvash-traditional");
  EXPECT_EQ(r.out.find("[1100]"), std::string::npos) << r.out;
}

TEST_F(FrontEnd, WithTheRealPreprocessor)
{
  if (!fs::exists(fs::path(KORVASH_BIN_DIR) / "prelvash"))
    GTEST_SKIP() << "prelvash is not built";
  WriteFile(work_ / "t.c",
            "#define N 3\n"
            "typedef int T;\n"
            "/* a comment */\n"
            "T f(void) { return N\n"
            " + ; }\n");
  Result r = Compile("", {}, fs::path(KORVASH_BIN_DIR));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Lines(r.out), std::vector<std::string>{Message(5, "Error [1100] syntax error")});
}

// Every character that begins no token, written where firmware has them:
// between statements, inside an expression, inside an _asm block (after a
// backslash and a blank, which splice no lines) and as the last character
// of the file with and without a newline, is skipped without a message by
// both compilers through the real preprocessor.
TEST_F(FrontEnd, CharactersThatBeginNoTokenAreSkippedWithoutAMessage)
{
  if (!fs::exists(fs::path(KORVASH_BIN_DIR) / "prelvash"))
    GTEST_SKIP() << "prelvash is not built";
  // Quotes only one at a time: two would make a literal of what lies between.
  std::vector<std::string> all, alone = {"'", "\""};
  // The string lists the characters that begin a token or are white space, and the dollar sign,
  // which is a syntax error. The loop starts at 1 because strchr also finds the terminating null
  // character; that one and the carriage return are added by hand afterwards.
  for (int c = 1; c < 256; ++c)
    if (!isalnum(c) && !strchr("_;{},:=()[].&!~-+*/%<>^|?$'\" \t\v\f\n\r", c))
      all.push_back(std::string(1, static_cast<char>(c)));
  all.push_back(std::string(1, '\0'));
  all.push_back("\r");
  // Of the control characters 1 to 31 and 127, 27 remain without tab, newline, vertical tab, form
  // feed and carriage return. With #, @, the backslash and the backquote that makes 31, and with
  // the two added by hand 33. The other 128 are the values from 128 to 255.
  ASSERT_EQ(all.size(), 33u + 128u);
  // One character on each line, so that a message names it by its line.
  auto between = [](const std::vector<std::string> &chars) {
    // The length of the text so far serves as a suffix that makes the names unique, since it grows
    // with every line. The first line is 17 characters long, so the first pair is b17 and c17.
    std::string text = "unsigned char a;\n";
    for (const std::string &c : chars)
      text += "unsigned char b" + std::to_string(text.size()) + ";" + c + " unsigned char c" +
              std::to_string(text.size()) + ";\n";
    return text;
  };
  auto expression = [](const std::vector<std::string> &chars) {
    std::string text = "unsigned char a;\nvoid f(void)\n{\n";
    // Once the character is skipped, "a = 1 + a;" remains; a character that became a token would
    // break the expression.
    for (const std::string &c : chars)
      text += "  a = 1 " + c + "+ a;\n";
    return text + "}\n";
  };
  auto in_asm = [](const std::vector<std::string> &chars) {
    // First a backslash with only blanks after it, as firmware has it.
    std::string text = "void f(void)\n{\n  _asm\n  movlw 1 \\  \n  nop\n";
    // Two instructions may share a line, so skipping both the backslash and the character leaves a
    // valid "movlw 1 nop".
    for (const std::string &c : chars)
      text += "  movlw 1 \\ " + c + " nop\n";
    return text + "  _endasm\n}\n";
  };
  std::vector<std::pair<std::string, std::string>> sources;
  // Each lambda has a type of its own, so they are wrapped in std::function to form one list.
  // Three makers with the full set and each quote alone give 9 sources; the loop after this one
  // adds 6 characters with two endings, 12 more.
  for (const auto &make : {std::function<std::string(const std::vector<std::string> &)>(between),
                           std::function<std::string(const std::vector<std::string> &)>(expression),
                           std::function<std::string(const std::vector<std::string> &)>(in_asm)}) {
    sources.push_back({"all", make(all)});
    for (const std::string &q : alone)
      sources.push_back({q, make({q})});
  }
  for (const std::string c : {"`", "\\", "\x01", "\xff", "'", "\""}) {
    sources.push_back({c + " last", "unsigned char a;\n" + c});
    sources.push_back({c + " last, newline", "unsigned char a;\n" + c + "\n"});
  }
  for (const auto &[name, text] : sources) {
    WriteFile(work_ / "t.c", text);
    for (const char *compiler : {"korvash-extended", "korvash-traditional"}) {
      Result r = Compile("", {"-p", "8F8722"}, fs::path(KORVASH_BIN_DIR), compiler);
      EXPECT_EQ(r.status, 0) << compiler << " " << name;
      EXPECT_EQ(r.out, "") << compiler << " " << name;
      EXPECT_TRUE(fs::exists(work_ / "t.o")) << compiler << " " << name;
      // The object is removed after each run, so that the check for t.o cannot be met by the
      // object of the run before.
      fs::remove(work_ / "t.o");
    }
  }
}

// A name pasted through a helper macro is made of the argument's expansion:
// CAT(N) declares bit3, which the next line uses.
TEST_F(FrontEnd, NamePastedThroughAHelperMacroIsDeclared)
{
  if (!fs::exists(fs::path(KORVASH_BIN_DIR) / "prelvash"))
    GTEST_SKIP() << "prelvash is not built";
  // Operands of ## are not expanded, so CAT_(N) used directly would declare bitN. Through CAT the
  // argument is expanded to 3 first, which gives bit3; otherwise the last line would use an
  // undeclared name and fail.
  WriteFile(work_ / "t.c",
            "#define N 3\n"
            "#define CAT_(b) bit ## b\n"
            "#define CAT(b) CAT_(b)\n"
            "int CAT(N);\n"
            "int *p = &bit3;\n");
  for (const char *compiler : {"korvash-extended", "korvash-traditional"}) {
    Result r = Compile("", {}, fs::path(KORVASH_BIN_DIR), compiler);
    EXPECT_EQ(r.status, 0) << compiler;
    EXPECT_EQ(r.out, "") << compiler;
  }
}

}  // namespace
