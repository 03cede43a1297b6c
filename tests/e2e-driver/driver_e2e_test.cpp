// End-to-end tests of korvash-extended and korvash-traditional: the real
// programs run in a scratch directory, each from a copy placed beside a small
// stand-in preprocessor that records its arguments and writes the .i file.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "device/teshproc.h"
#include "support/cerror.h"


namespace fs = std::filesystem;

namespace {

// The stand-in preprocessor. FAKE_PRELVASH_LOG names the file that receives
// one argument per line; FAKE_PRELVASH_STATUS is its exit status;
// FAKE_PRELVASH_DIAGNOSTIC is written into the error file; the .i file holds
// FAKE_PRELVASH_TEXT when that is set, else a marker and one declaration;
// with FAKE_PRELVASH_NO_OUTPUT set it writes no .i file.
const char kFakePreprocessor[] = R"(#!/bin/sh
if [ -n "$FAKE_PRELVASH_LOG" ]; then
  for a in "$@"; do printf '%s\n' "$a"; done > "$FAKE_PRELVASH_LOG"
fi
out=""; err=""; prev=""
for a in "$@"; do
  case "$prev" in -o) out="$a";; -e) err="$a";; esac
  prev="$a"
done
if [ -n "$FAKE_PRELVASH_DIAGNOSTIC" ]; then printf '%s\n' "$FAKE_PRELVASH_DIAGNOSTIC" > "$err"; fi
if [ -z "$FAKE_PRELVASH_NO_OUTPUT" ] && [ -n "$out" ]; then
  if [ -n "$FAKE_PRELVASH_TEXT" ]; then printf '%s\n' "$FAKE_PRELVASH_TEXT" > "$out"
  else printf '#line 1 "x.c"\nint x;\n' > "$out"; fi
fi
exit ${FAKE_PRELVASH_STATUS:-0}
)";

// What one run of a program left behind. The status is the exit code, or -1 when the process ended
// without exiting normally, such as by a signal; 127 means the child could not enter the work
// directory, redirect its output or start the program. The two strings hold the whole of its
// standard output and standard error.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Gives the file's bytes unchanged. A file that cannot be opened gives an empty string, so a
// caller that must tell a missing file from an empty one checks with fs::exists or Listing.
std::string ReadFile(const fs::path &path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces whatever the file held. The stream is flushed and closed on return, so a program
// started next reads the whole text.
void WriteFile(const fs::path &path, const std::string &text)
{
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Splits at newlines and drops them. A final newline adds no empty line, so "a\n" gives one line
// and "a\n\n" gives "a" and "". Empty text gives no lines at all.
std::vector<std::string> Lines(const std::string &text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Files in a directory, by name.
std::vector<std::string> Listing(const fs::path &directory)
{
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  // The directory iterator promises no order, and the tests compare the result with literal
  // vectors in alphabetical order.
  std::sort(names.begin(), names.end());
  return names;
}

class DriverTest : public ::testing::Test {
protected:
  static fs::path root_;
  static fs::path bin_;        // the compilers with the stand-in preprocessor
  static fs::path bare_bin_;   // the compilers without any preprocessor
  // Counts the tests that have been set up. It makes the directory names unique, so the first test
  // uses work1 and args1 and nothing carries over to the second.
  static int serial_;

  static void SetUpTestSuite()
  {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/korvash-e2e-driver-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Expected messages are built from work_ and compared with paths the programs print. Resolving
    // symbolic links here keeps the two spellings equal where /tmp is itself a link.
    root_ = fs::canonical(pattern);
    bin_ = root_ / "bin";
    bare_bin_ = root_ / "bare";
    for (const fs::path &directory : {bin_, bare_bin_}) {
      fs::create_directory(directory);
      // The programs are copied because they look for the preprocessor beside their own
      // executable: each directory therefore decides which one is found, if any. copy_file keeps
      // the permission bits, so the copies can be executed.
      for (const char *program : {"korvash-extended", "korvash-traditional"})
        fs::copy_file(fs::path(KORVASH_BIN_DIR) / program, directory / program);
    }
    WriteFile(bin_ / "prelvash", kFakePreprocessor);
    // WriteFile creates an ordinary file without execute permission, and the compiler has to be
    // able to start this script.
    fs::permissions(bin_ / "prelvash", fs::perms::owner_all);
  }

  static void TearDownTestSuite() { fs::remove_all(root_); }

  // Every test starts from a work directory that holds just prog.c, which is why the listings in
  // the tests can be compared exactly.
  void SetUp() override
  {
    work_ = root_ / ("work" + std::to_string(++serial_));
    fs::create_directory(work_);
    // The log lies beside the work directory and not in it, otherwise it would turn up in every
    // Listing of work_.
    log_ = root_ / ("args" + std::to_string(serial_));
    WriteFile(work_ / "prog.c", "int x;\n");
  }

  // Runs a program with the arguments in the work directory. The environment
  // is the test's own, less the variables the programs read, plus env.
  Result Run(const std::string &program, const std::vector<std::string> &args,
             const std::map<std::string, std::string> &env = {}, bool through_path = false)
  {
    // Each run overwrites the same two capture files. They are absolute paths outside work_, so
    // they still resolve after the child has changed directory and do not appear in the listings.
    fs::path out = root_ / "stdout", err = root_ / "stderr";
    std::vector<std::string> environment;
    // Each entry has the form NAME=value. A variable set in the developer's shell, such as
    // KORVASH_INCLUDE, would add arguments to the preprocessor command line and break the exact
    // comparisons.
    for (char **entry = environ; *entry; ++entry) {
      std::string text = *entry;
      std::string name = text.substr(0, text.find('='));
      if (name == "KORVASH_INCLUDE" || name.rfind("FAKE_PRELVASH", 0) == 0 ||
          (through_path && name == "PATH"))
        continue;
      environment.push_back(text);
    }
    environment.push_back("FAKE_PRELVASH_LOG=" + log_.string());
    for (const auto &[name, value] : env)
      environment.push_back(name + "=" + value);

    // Joining an absolute path to bin_ yields that absolute path, so a test can pass either a
    // plain program name, taken from bin_, or the full path of a copy elsewhere. For a PATH search
    // the name stays bare, as it would be when typed in a shell.
    std::string file = through_path ? program : (bin_ / program).string();
    std::vector<std::string> argv_text = {through_path ? program : file};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    // These arrays point into the strings of argv_text and environment. Neither vector may be
    // changed after this point, since a reallocation would leave the pointers dangling; both lists
    // end with the null pointer that exec requires.
    std::vector<char *> argv, envp;
    for (auto &text : argv_text)
      argv.push_back(text.data());
    argv.push_back(nullptr);
    for (auto &text : environment)
      envp.push_back(text.data());
    envp.push_back(nullptr);

    // Deleting the previous log makes its existence mean that the preprocessor ran in this run.
    // Removing a file that does not exist is no error here.
    fs::remove(log_);
    // The child shares nothing with the test after the fork, so its change of directory,
    // redirections and PATH do not touch the test process.
    pid_t pid = fork();
    if (pid == 0) {
      // The conditions are tried in order and the first failure ends the child with 127. _exit is
      // used so that the child runs none of the test program's exit handlers and does not flush
      // buffers inherited from it.
      if (chdir(work_.c_str()) != 0 || !freopen(out.c_str(), "w", stdout) ||
          !freopen(err.c_str(), "w", stderr))
        _exit(127);
      // A search through PATH uses the caller's own PATH.
      if (through_path)
        setenv("PATH", env.at("PATH").c_str(), 1);
      // Returns only when the program could not be started. A name that contains a slash is run
      // directly, without any search.
      execvpe(file.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    int status = 0;
    // Waiting for the child comes before reading the captures, which are complete only once it has
    // ended.
    waitpid(pid, &status, 0);
    Result result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
  }

  Result Compile(const std::vector<std::string> &args,
                 const std::map<std::string, std::string> &env = {})
  {
    return Run("korvash-extended", args, env);
  }

  // A directory of korvash-extended beside the real prelvash; empty when
  // prelvash is not built.
  fs::path WithRealPreprocessor() const
  {
    fs::path real = fs::path(KORVASH_BIN_DIR) / "prelvash";
    if (!fs::exists(real))
      return {};
    // Named after the test's number. copy_file refuses to replace an existing file, so one test
    // can call this once.
    fs::path directory = root_ / ("real" + std::to_string(serial_));
    fs::create_directory(directory);
    fs::copy_file(real, directory / "prelvash");
    fs::copy_file(bin_ / "korvash-extended", directory / "korvash-extended");
    return directory;
  }

  bool PreprocessorRan() const { return fs::exists(log_); }
  std::vector<std::string> PreprocessorArgs() const { return Lines(ReadFile(log_)); }

  // The value that follows an element in the preprocessor's arguments.
  std::string ArgAfter(const std::string &element) const
  {
    auto args = PreprocessorArgs();
    // Stops one short of the end because the last argument has no successor; writing the bound as
    // i + 1 also copes with an empty list, where size() - 1 would wrap round. The first match
    // wins.
    for (size_t i = 0; i + 1 < args.size(); ++i)
      if (args[i] == element)
        return args[i + 1];
    return "<missing>";
  }

  // Set anew by SetUp for each test: the directory the programs run in, and the file that receives
  // the preprocessor's arguments.
  fs::path work_, log_;
};

fs::path DriverTest::root_;
fs::path DriverTest::bin_;
fs::path DriverTest::bare_bin_;
int DriverTest::serial_;

// Device codes of the kinds the -p tests need.
int FirstDevice(int instruction_set, int extended)
{
  // Takes the lowest code that matches both values, so the choice is the same on every run. The
  // extended argument is compared for equality, so it must be 0 or 1 and not just any non-zero
  // value. Codes 186 to 189 are passed over, and 0 means that no device matches.
  for (int code = TESHPROC_FIRST_CODE; code <= TESHPROC_LAST_CODE; ++code)
    if (getInstSet(code) == instruction_set && supports_extended_mode(code) == extended &&
        (code < 186 || code > 189))
      return code;
  return 0;
}

std::string ExtendedDevice() { return getVornProcName(FirstDevice(4, 1)); }

// ---------------------------------------------------------------- help

TEST_F(DriverTest, NoArgumentsPrintsHelpAndExitsZero)
{
  Result r = Compile({});
  EXPECT_EQ(r.status, 0);
  // Looks for phrases and not for the whole text, so rows can be added or reordered without
  // changing this test.
  EXPECT_NE(r.out.find("[options] file [options]"), std::string::npos);
  EXPECT_NE(r.out.find("this help screen"), std::string::npos);
  EXPECT_NE(r.out.find("Add 'path' to include path"), std::string::npos);
  EXPECT_NE(r.out.find("--help-config"), std::string::npos);
  // Hidden rows stay out of the help.
  EXPECT_EQ(r.out.find("Dump the pre-processor command line"), std::string::npos);
  EXPECT_EQ(r.out.find("generate non-extended mode code"), std::string::npos);
  EXPECT_EQ(r.out.find("Enable default static locals"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST_F(DriverTest, HelpOptionsServeHelpWithoutCompiling)
{
  // The run without arguments supplies the reference text. Each help option must print exactly the
  // same, even though a source file is named that could be compiled.
  std::string expected = Compile({}).out;
  for (const char *option : {"--help", "-?", "-h"}) {
    Result r = Compile({option, "prog.c"});
    EXPECT_EQ(r.status, 0) << option;
    EXPECT_EQ(r.out, expected) << option;
    EXPECT_FALSE(PreprocessorRan()) << option;
  }
}

TEST_F(DriverTest, VersionPrintsSignOnOnly)
{
  Result r = Compile({"-v", "prog.c"});
  EXPECT_EQ(r.status, 0);
  auto lines = Lines(r.out);
  // One line means that neither the error counts nor anything from a compilation follows. The
  // ASSERT also protects the access to lines[0] below.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Omnel Quenta", 0), 0u) << lines[0];
  EXPECT_FALSE(PreprocessorRan());
}

TEST_F(DriverTest, VerboseShowsBannerAndCounts)
{
  Result r = Compile({"--verbose", "prog.c"});
  EXPECT_EQ(r.status, 0);
  auto lines = Lines(r.out);
  // At the default warning level the banner is followed by two counts. The second run, at level 3,
  // adds a third count for messages.
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_EQ(lines[0].rfind("Omnel Quenta", 0), 0u);
  EXPECT_EQ(lines[1], "Errors:    0");
  EXPECT_EQ(lines[2], "Warnings:  0");
  r = Compile({"--verbose", "-w3", "prog.c"});
  EXPECT_NE(r.out.find("Messages:  0\n"), std::string::npos);
}

// ---------------------------------------------------------------- options

TEST_F(DriverTest, PoptErrorsNameTheOptionAndExitOne)
{
  // Each text begins with the option as it was typed, value included: "-w=x" is reported whole and
  // not as "-w". The texts are expected on standard output.
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
    {{"-zz", "prog.c"}, "-zz:  unknown option\n"},
    {{"--nope", "prog.c"}, "--nope:  unknown option\n"},
    {{"prog.c", "-fo"}, "-fo:  missing argument\n"},
    {{"prog.c", "-w=x"}, "-w=x:  invalid numeric value\n"},
    {{"prog.c", "-pa=many"}, "-pa=many:  invalid numeric value\n"},
    {{"prog.c", "--help-message=abc"}, "--help-message=abc:  invalid numeric value\n"},
    // An error stops parsing: the later check of the warning level is skipped.
    {{"-zz", "-w9", "prog.c"}, "-zz:  unknown option\n"},
  };
  for (const Case &c : cases) {
    Result r = Compile(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_FALSE(PreprocessorRan());
  }
}

TEST_F(DriverTest, WarningLevelAndRepeatCountChecks)
{
  // The compiles column tells whether the preprocessor is reached. In the row with both -w4 and
  // -pa=-1 only the warning level is reported, so that check comes first and ends the run. A
  // repeat count of 0 is no error: it prints a note, switches the feature off and the compilation
  // goes on.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    bool compiles;
  } cases[] = {
    {{"-w4", "prog.c"}, 1, "Warning level must be 1, 2, or 3\n", false},
    {{"-w", "0", "prog.c"}, 1, "Warning level must be 1, 2, or 3\n", false},
    {{"-w4", "-pa=-1", "prog.c"}, 1, "Warning level must be 1, 2, or 3\n", false},
    {{"-pa=-1", "prog.c"}, 1, "Procedural abstraction repeat count must be greater than 0\n", false},
    {{"-pa", "0", "prog.c"}, 0, "-pa=0 specified; disabling procedural abstraction\n", true},
    {{"-w1", "-pa=7", "prog.c"}, 0, "", true},
    {{"-w3", "prog.c"}, 0, "", true},
  };
  for (const Case &c : cases) {
    Result r = Compile(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(PreprocessorRan(), c.compiles) << c.args[0];
  }
}

TEST_F(DriverTest, DeprecatedAndIgnoredOptionsPrintTheirTextsAndGoOn)
{
  // The text names the option without its sign, so -Ol, -Ol+ and -Ol- share one message. These
  // options change neither the exit status nor whether the file is compiled.
  struct Case {
    const char *option;
    const char *out;
  } cases[] = {
    {"-On0", "-On0:  Option has been deprecated.  Please use -On-.\n"},
    {"-On1", "-On1:  Option has been deprecated.  Please use -On+.\n"},
    {"-On2", "-On2:  Option has been deprecated.  Please use -On+.\n"},
    {"-sco", "Warning [2025] default overlay locals is unsupported in extended mode, -sco ignored\n"},
    {"-scs", "Warning [2026] default static locals is unsupported in extended mode, -scs ignored\n"},
    {"-sca", "Warning [2027] default auto locals is redundant in extended mode, -sca ignored\n"},
    {"-Ol", "Warning [2028] default static locals is unsupported in extended mode, -Ol ignored\n"},
    {"-Ol+", "Warning [2028] default static locals is unsupported in extended mode, -Ol ignored\n"},
    {"-Ol-", "Warning [2028] default static locals is unsupported in extended mode, -Ol ignored\n"},
    {"-Oa", "Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n"},
    {"-Oa+", "Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n"},
    {"-Oa-", "Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n"},
  };
  for (const Case &c : cases) {
    Result r = Compile({c.option, "prog.c"});
    EXPECT_EQ(r.status, 0) << c.option;
    EXPECT_EQ(r.out, c.out) << c.option;
    EXPECT_TRUE(PreprocessorRan()) << c.option;
  }
  // Several print in command-line order.
  Result r = Compile({"-Oa", "prog.c", "-sco"});
  // The order follows the command line and not the message numbers: 2029 comes before 2025 because
  // -Oa was given first.
  EXPECT_EQ(r.out,
            "Warning [2029] default access RAM is unsupported in extended mode, -Oa ignored\n"
            "Warning [2025] default overlay locals is unsupported in extended mode, -sco ignored\n");
}

// -l and -x are not silent: they print the high-level tree and the statement
// list (tested with the front end and the translation).
TEST_F(DriverTest, EverySilentOptionIsAccepted)
{
  for (const char *option :
       {"--extended", "-k", "-ms", "-ml", "-O", "-O+", "-O-", "-Oi+", "-Oi-", "-Om+", "-Om-", "-On+",
        "-On-", "-Ou+", "-Ou-", "-Os+", "-Os-", "-Ot+", "-Ot-", "-Ob+", "-Ob-", "-Od+", "-Od-",
        "-Opa+", "-Opa-", "-Op+", "-Op-", "-Or+", "-Or-", "-Ow+", "-Ow-", "-Oc+", "-Oc-", "-bs", "-ls",
        "-lfsr", "-s", "-Oi", "-Om", "-On", "-Ou", "-Os", "-Ot", "-Ob", "-Od", "-Opa", "-topa",
        "-Op", "-Or", "-Ow", "-tob", "--fo=x.o", "--ls"}) {
    // One option per run, so a failure points to a single spelling. The list covers the forms with
    // +, with - and without a sign, and also two names written with a double dash.
    Result r = Compile({option, "prog.c"});
    EXPECT_EQ(r.status, 0) << option << ": " << r.out;
    EXPECT_EQ(r.out, "") << option;
    EXPECT_TRUE(PreprocessorRan()) << option;
  }
}

TEST_F(DriverTest, NoExtendedIsRefused)
{
  // Refused although a valid source follows: the option is fatal by itself and the preprocessor is
  // never started.
  Result r = Compile({"--no-extended", "prog.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Fatal [102] --no-extended cannot be specified to the extended mode compiler\n");
  EXPECT_FALSE(PreprocessorRan());
}

// ---------------------------------------------------------------- processor

TEST_F(DriverTest, ProcessorNames)
{
  std::string extended = ExtendedDevice();
  // The lower-case spelling must still produce the macro in the catalogue's own spelling, which
  // shows that the macro comes from the device table and not from the command line.
  std::string lower = extended;
  for (char &c : lower)
    c = (char)tolower((unsigned char)c);
  std::string generic = getVornProcName(TESHPROC_GENERIC_CODE);
  const char *fatal =
      "Fatal [104] a non-extended mode device cannot be specifed to the extended mode compiler\n";
  // An empty macro marks a row that must fail before the preprocessor starts. The accepted rows
  // show that letter case is ignored, that blanks and tabs around the name are trimmed, also in
  // error texts, and that no -p at all selects the generic device. An empty name is an error and
  // not a request for the default.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string macro;  // the processor macro handed to the preprocessor
  } cases[] = {
    {{"-p", extended, "prog.c"}, 0, "", "-d__" + extended},
    {{"-p" + lower, "prog.c"}, 0, "", "-d__" + extended},
    {{"-p", "  " + extended + "\t ", "prog.c"}, 0, "", "-d__" + extended},
    {{"prog.c"}, 0, "", "-d__" + generic},
    {{"-p", "zeltcore", "prog.c"}, 0, "", "-d__" + generic},
    {{"-p", "ZeltCore", "prog.c"}, 0, "", "-d__" + generic},
    {{"-p", " nosuch1 ", "prog.c"}, 1, "Unknown processor 'nosuch1'\n", ""},
    {{"-p", "", "prog.c"}, 1, "Unknown processor ''\n", ""},
    {{"-p", getVornProcName(FirstDevice(4, 0)), "prog.c"}, 1, fatal, ""},
    {{"-p", getVornProcName(FirstDevice(1, 0)), "prog.c"}, 1, fatal, ""},
  };
  for (const Case &c : cases) {
    Result r = Compile(c.args);
    // The row that holds nothing but "prog.c" has no second element, hence the size check.
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(PreprocessorRan(), !c.macro.empty());
    if (!c.macro.empty()) {
      auto args = PreprocessorArgs();
      // Only the presence of the macro matters here; its position is fixed by the tests that
      // compare the whole argument list.
      EXPECT_NE(std::find(args.begin(), args.end(), c.macro), args.end()) << c.macro;
    }
  }
}

TEST_F(DriverTest, HelpConfigNeedsANamedDevice)
{
  // Goes through the three situations: no device, the generic device in another letter case, and a
  // named one. Both refusals are expected on standard error, unlike an unknown processor, which is
  // reported on standard output.
  Result r = Compile({"--help-config"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Must specify a processor with -p to use --help-config\n");
  EXPECT_EQ(r.out, "");
  r = Compile({"--help-config", "-p", "ZELTCORE", "prog.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Must specify a non-generic processor with -p to use --help-config\n");
  r = Compile({"--help-config", "-p", ExtendedDevice(), "prog.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(PreprocessorRan());
}

// ---------------------------------------------------------------- preprocessor

TEST_F(DriverTest, PreprocessorCommandLineDump)
{
  // Mixes the attached, the separate and the "=" form of option values, and puts a blank into an
  // include path, so that both splitting and quoting are exercised.
  std::vector<std::string> args = {"-tp", "-I", "inc one", "-Iinc2", "-DX=1", "-D", "Y", "-nw",
                                   "2054", "-nw=3000", "-ml", "--verbose", "-w3", "prog.c"};
  Result r = Compile(args, {{"KORVASH_INCLUDE", "/opt/a;/opt/b"}});
  ASSERT_EQ(r.status, 0) << r.out;
  std::string program = (bin_ / "prelvash").string();
  std::string w = work_.string() + "/";
  // The elements in the order the compiler builds them, which is not the order of the options
  // above: includes and defines come first, then the files, the level, the macros and last the
  // suppressed messages. Paths are quoted and other elements are not.
  std::vector<std::string> quoted = {
    "\"" + program + "\"", "--include", "\"inc one\"", "--include", "\"inc2\"", "--define", "X=1",
    "--define", "Y", "-o", "\"prog.i\"", "-e", "\"" + w + "prog.err\"", "\"prog.c\"",
    "--diagnostic-level=3", "-d__ZELTCORE",
    "-d__" + std::string(getVornProcName(TESHPROC_GENERIC_CODE)), "-d__LARGE__",
    "-d__EXTENDED18__", "-i", "\"/opt/a;/opt/b\"", "--verbose", "--suppress-message=2054",
    "--suppress-message=3000"};
  std::string dump = "\n\tPreprocessor command line\n\n\tExecutable:   " + program +
                     "\n\n\tParameters:\n";
  for (const auto &element : quoted)
    dump += "\t\t" + element + "\n";
  dump += "\n\n";
  auto lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind("Omnel Quenta", 0), 0u);
  // The banner's text varies, so its length is taken from the first line; the 1 added skips its
  // newline. From there the dump must match character for character, and the counts after it must
  // be all that remains.
  EXPECT_EQ(r.out.substr(lines[0].size() + 1, dump.size()), dump);
  EXPECT_EQ(r.out.substr(lines[0].size() + 1 + dump.size()),
            "Errors:    0\nWarnings:  0\nMessages:  0\n");

  // The child gets every element as one argument, without the quotes.
  std::vector<std::string> received;
  for (size_t i = 1; i < quoted.size(); ++i) {
    std::string element = quoted[i];
    // Removes one pair of surrounding quotes, so "\"inc one\"" becomes the nine-character argument
    // inc one. Elements without quotes pass unchanged.
    if (element.size() >= 2 && element.front() == '"' && element.back() == '"')
      element = element.substr(1, element.size() - 2);
    received.push_back(element);
  }
  EXPECT_EQ(PreprocessorArgs(), received);
}

TEST_F(DriverTest, DefaultVectorAndModeMacros)
{
  Result r = Compile({"prog.c"});
  ASSERT_EQ(r.status, 0);
  std::string w = work_.string() + "/";
  // Without options the .i name is relative while the error file has its full path. Level 2, the
  // generic device and the small model are the defaults.
  std::vector<std::string> expected = {
    "-o", "prog.i", "-e", w + "prog.err", "prog.c", "--diagnostic-level=2", "-d__ZELTCORE",
    "-d__" + std::string(getVornProcName(TESHPROC_GENERIC_CODE)), "-d__SMALL__",
    "-d__EXTENDED18__"};
  EXPECT_EQ(PreprocessorArgs(), expected);
  r = Run("korvash-traditional", {"-ms", "prog.c"});
  ASSERT_EQ(r.status, 0);
  // Index 9 is the last of the ten elements. The mode macro is the sole difference between the two
  // compilers here; an element added to the list above moves this index.
  expected[9] = "-d__TRADITIONAL18__";
  EXPECT_EQ(PreprocessorArgs(), expected);
}

TEST_F(DriverTest, LongSuppressionText)
{
  std::vector<std::string> args = {"prog.c"};
  std::vector<std::string> expected;
  // Forty options of 23 characters each make 920 characters of suppression text, and none of them
  // may be cut off or lost.
  for (int n = 2000; n < 2040; ++n) {
    args.push_back("-nw=" + std::to_string(n));
    expected.push_back("--suppress-message=" + std::to_string(n));
  }
  Result r = Compile(args);
  ASSERT_EQ(r.status, 0) << r.out;
  auto received = PreprocessorArgs();
  ASSERT_GE(received.size(), expected.size());
  // The suppressions come last on the command line, so the final forty arguments must equal them
  // in order. The size check before this keeps the iterator from moving ahead of the beginning.
  EXPECT_EQ(std::vector<std::string>(received.end() - expected.size(), received.end()), expected);
}

TEST_F(DriverTest, SuppressionRefusals)
{
  // 1199 is an error number and is refused, "lots" is no number, and 0x7D0 is hexadecimal for 2000
  // and is accepted. Unlike a bad value for -w, neither refusal stops the compilation.
  Result r = Compile({"-nw", "1199", "-nw=0x7D0", "-nw=lots", "prog.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1199:  error messages cannot be suppressed\n\n"
                   "-nw=lots:  invalid numeric value\n");
  auto args = PreprocessorArgs();
  EXPECT_EQ(args.back(), "--suppress-message=2000");
  // Exactly one suppression shows that the two refused values left nothing behind on the command
  // line.
  EXPECT_EQ(std::count_if(args.begin(), args.end(),
                          [](const std::string &a) { return a.rfind("--suppress", 0) == 0; }),
            1);
}

TEST_F(DriverTest, PreprocessorIsFoundBesideTheExecutableNotInTheCurrentDirectory)
{
  // A decoy in the current directory must not run.
  WriteFile(work_ / "prelvash", "#!/bin/sh\necho decoy > decoy.ran\nexit 0\n");
  fs::permissions(work_ / "prelvash", fs::perms::owner_all);
  Result r = Run("korvash-extended", {"prog.c"}, {{"PATH", bin_.string()}}, true);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(PreprocessorRan());
  EXPECT_FALSE(fs::exists(work_ / "decoy.ran"));
}

TEST_F(DriverTest, MissingPreprocessor)
{
  fs::path program = bare_bin_ / "korvash-extended";
  Result r = Run(program.string(), {"prog.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error executing " + (bare_bin_ / "prelvash").string() +
                       ".  File or path is not found\n");
  // No .i, error or object file may remain when the preprocessor could not be started.
  EXPECT_EQ(Listing(work_), std::vector<std::string>{"prog.c"});
}

TEST_F(DriverTest, FailingPreprocessorLeavesItsDiagnosticsButNoIFile)
{
  Result r = Compile({"prog.c"}, {{"FAKE_PRELVASH_STATUS", "2"},
                                  {"FAKE_PRELVASH_DIAGNOSTIC", "Error [1027] broken"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c", "prog.err"}));
  EXPECT_EQ(ReadFile(work_ / "prog.err"), "Error [1027] broken\n");
}

TEST_F(DriverTest, PreprocessorDiagnosticsAreKeptAfterACleanCompilation)
{
  Result r = Compile({"prog.c"}, {{"FAKE_PRELVASH_DIAGNOSTIC", "Warning [2000] note"}});
  EXPECT_EQ(r.status, 0);
  // An error file with something in it survives even though the compilation succeeds.
  EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c", "prog.err", "prog.o"}));
  EXPECT_EQ(ReadFile(work_ / "prog.err"), "Warning [2000] note\n");
}

TEST_F(DriverTest, CleanRunLeavesTheSourceAndANewObject)
{
  // The object of an earlier run is deleted before parsing and a new one is
  // written; the .i and error files are gone.
  WriteFile(work_ / "prog.o", "old");
  Result r = Compile({"prog.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c", "prog.o"}));
  EXPECT_NE(ReadFile(work_ / "prog.o"), "old");
}

TEST_F(DriverTest, RunThatWritesNoObjectFailsAlsoWhenItsErrorIsSuppressed)
{
  // The object cannot be written: error 1500, suppressed or shown.
  Result r = Compile({"-nw", "1500", "-fo", "missing/prog.o", "prog.c"});
  // The directory "missing" does not exist, so the object cannot be created. Suppressing 1500
  // hides the message but must not turn the failed run into a successful one.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c"}));
  // Suppressing a message that stops nothing keeps a clean run clean.
  r = Compile({"-nw", "1500", "prog.c"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c", "prog.o"}));
  r = Compile({"-fo", "missing/prog.o", "prog.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, work_.string() + "/x.c:1:Error [1500] unable to open file 'missing/prog.o'\n");
}

TEST_F(DriverTest, LineDirectiveNamingAFileWhosePathDoesNotFitIsError1042)
{
  // A relative name that fits, whose full path in the work directory does not.
  std::string header(250, 'h');
  std::string message = "Error [1042] filename for #line directive exceeds maximum filename length\n";
  // Reported at the directive, once for the file: also when it contributes no declaration.
  for (const char *after : {"\nint y;\nint z;", "\n#line 3 \"prog.c\"\nint y;"}) {
    // The header's 250 characters fit the limit of 259 by themselves, but not once the work
    // directory, at least 36 characters long, and a slash are put in front. The second text
    // returns to prog.c at once, so the long name covers no declaration and must still be
    // reported.
    Result r = Compile({"prog.c"}, {{"FAKE_PRELVASH_TEXT", "#line 1 \"" + header + "\"" + after}});
    EXPECT_EQ(r.status, 1) << after << r.out;
    EXPECT_EQ(r.out, header + ":1:" + message) << after;
    EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c", "prog.err"})) << after;
  }
}

TEST_F(DriverTest, PreprocessOnlyKeepsTheIFile)
{
  Result r = Compile({"-E", "prog.c"});
  EXPECT_EQ(r.status, 0);
  // The run stops after preprocessing: no object is written, and the empty error file is not kept.
  EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c", "prog.i"}));
}

TEST_F(DriverTest, UnreadableIFileIsMessage1500NamingIt)
{
  Result r = Compile({"prog.c"}, {{"FAKE_PRELVASH_NO_OUTPUT", "1"}});
  EXPECT_EQ(r.status, 1);
  std::string w = work_.string() + "/";
  EXPECT_EQ(r.out, w + "prog.c:0:Error [1500] unable to open file 'prog.i'\n");
  EXPECT_EQ(ReadFile(work_ / "prog.err"),
            "Error[1500] " + w + "prog.c 0 : unable to open file 'prog.i'\n");
}

TEST_F(DriverTest, RealPreprocessorWhenBuilt)
{
  fs::path directory = WithRealPreprocessor();
  if (directory.empty())
    GTEST_SKIP() << "prelvash is not built";
  WriteFile(work_ / "prog.c", "#define N 42\nint x = N;\n");
  // With -E the .i file stays and shows that the macro was replaced. The second run compiles fully
  // and must also clear away the prog.i left by the first.
  Result r = Run((directory / "korvash-extended").string(), {"-E", "prog.c"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  std::string preprocessed = ReadFile(work_ / "prog.i");
  EXPECT_NE(preprocessed.find("int x = 42"), std::string::npos) << preprocessed;
  r = Run((directory / "korvash-extended").string(), {"prog.c"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c", "prog.o"}));
}

TEST_F(DriverTest, ASecondSourceFailsAsThePreprocessorReportsIt)
{
  fs::path directory = WithRealPreprocessor();
  if (directory.empty())
    GTEST_SKIP() << "prelvash is not built";
  WriteFile(work_ / "prog.c", "int x;\n");
  WriteFile(work_ / "other.c", "int y;\n");
  // Both sources exist, so the failure can only come from the preprocessor's refusal of a second
  // input. Its message has to reach the compiler's standard output.
  Result r = Run((directory / "korvash-extended").string(), {"prog.c", "other.c"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("Error [1033] preprocessor can only input one file at a time"), std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(work_ / "prog.o"));
}

// ---------------------------------------------------------------- file names

TEST_F(DriverTest, FileNames)
{
  fs::create_directories(work_ / "src");
  fs::create_directories(work_ / "out");
  WriteFile(work_ / "src" / "deep.c", "int y;\n");
  std::string w = work_.string() + "/";
  // The expected names follow from the source: the .i and error files take its base name and go
  // into the current directory, so src/deep.c gives deep.i and not src/deep.i. A name without
  // extension gains .c, and names given with -fe are passed on as typed.
  struct Case {
    std::vector<std::string> args;
    std::string pfile, efile, source;
  } cases[] = {
    {{"prog"}, "prog.i", w + "prog.err", "prog.c"},
    {{"prog.c"}, "prog.i", w + "prog.err", "prog.c"},
    {{"src/deep.c"}, "deep.i", w + "deep.err", "src/deep.c"},
    {{"src/deep"}, "deep.i", w + "deep.err", "src/deep.c"},
    {{w + "src/deep.c"}, "deep.i", w + "deep.err", w + "src/deep.c"},
    {{"-fe", "out/e.txt", "-fo", "out/o.obj", "prog.c"}, "prog.i", "out/e.txt", "prog.c"},
  };
  for (const Case &c : cases) {
    Result r = Compile(c.args);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(ArgAfter("-o"), c.pfile);
    EXPECT_EQ(ArgAfter("-e"), c.efile);
    // Index 4 follows -o, the .i name, -e and the error file name. This holds because no row uses
    // -I or -D, whose elements would come first.
    EXPECT_EQ(PreprocessorArgs().at(4), c.source);
    EXPECT_FALSE(fs::exists(work_ / c.pfile));
  }
}

TEST_F(DriverTest, NoSourceFile)
{
  // An option without a file is an error, whereas an entirely empty command line prints the help.
  Result r = Compile({"-w3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "no file specified.\n");
  r = Compile({"--verbose"});
  EXPECT_EQ(r.status, 1);
  // With --verbose the counts are still printed after the refusal, and the missing file is not
  // counted as an error.
  EXPECT_NE(r.out.find("no file specified.\nErrors:    0\nWarnings:  0\n"), std::string::npos);
}

TEST_F(DriverTest, SourceNotFound)
{
  // Gives the directory a .c name, so that it is found like a source and has to be recognised by
  // its type.
  fs::create_directory(work_ / "dir.c");
  struct Case {
    const char *source;
    const char *err;
  } cases[] = {
    {"missing.c", "Error: unable to locate 'missing.c'\n"},
    {"missing", "Error: unable to locate 'missing'\n"},
    // A directory opens and reads as nothing: it is named as what it is.
    {"dir.c", "Error: 'dir.c' is a directory, not a source file\n"},
    {"dir.c/", "Error: 'dir.c/' is a directory, not a source file\n"},
  };
  for (const Case &c : cases) {
    Result r = Compile({c.source});
    EXPECT_EQ(r.status, 1) << c.source;
    // The message quotes the name as it was typed: "missing" is reported without the .c that was
    // also tried.
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(PreprocessorRan());
  }
}

TEST_F(DriverTest, AnExistingNameWithoutExtensionIsTheSource)
{
  // bare.c does not exist: bare itself is the source. Where both exist, the
  // .c file is.
  WriteFile(work_ / "bare", "int z;\n");
  Result r = Compile({"bare"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(PreprocessorArgs().at(4), "bare");
  EXPECT_EQ(ArgAfter("-o"), "bare.i");
  WriteFile(work_ / "bare.c", "int z;\n");
  r = Compile({"bare"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(PreprocessorArgs().at(4), "bare.c");
}

TEST_F(DriverTest, FurtherSourcesGoToThePreprocessor)
{
  // prelvash refuses a second input (1033), so the compilation fails as
  // prelvash run alone would: the compiler drops none of them silently.
  Result r = Compile({"prog.c", "other.c", "third.c"});
  auto args = PreprocessorArgs();
  ASSERT_GE(args.size(), 7u);
  EXPECT_EQ(args.at(4), "prog.c");
  EXPECT_EQ(args.at(5), "other.c");
  EXPECT_EQ(args.at(6), "third.c");
}

TEST_F(DriverTest, OutputsThatWouldBeTheSourceAreRefused)
{
  WriteFile(work_ / "x.i", "int a;\n");
  WriteFile(work_ / "x.err", "int b;\n");
  std::string w = work_.string() + "/";
  // The first two rows use sources whose own extension is that of an output file. The last two
  // name the source through -fo and -fe; ./prog.c shows that a different spelling of the same file
  // is also recognised. The output is quoted as given or composed, the source with its full path.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
    {{"x.i"}, "Error: the preprocessed file 'x.i' would overwrite the source file '" + w + "x.i'\n"},
    {{"x.err"}, "Error: the error file '" + w + "x.err' would overwrite the source file '" + w +
                    "x.err'\n"},
    {{"-fo", "./prog.c", "prog.c"},
     "Error: the object file './prog.c' would overwrite the source file '" + w + "prog.c'\n"},
    {{"-fe", w + "prog.c", "prog.c"},
     "Error: the error file '" + w + "prog.c' would overwrite the source file '" + w + "prog.c'\n"},
  };
  for (const Case &c : cases) {
    Result r = Compile(c.args);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(PreprocessorRan());
  }
  // The sources must be intact afterwards, which shows that the refusal comes before any output
  // file is opened or deleted.
  EXPECT_EQ(ReadFile(work_ / "x.i"), "int a;\n");
  EXPECT_EQ(ReadFile(work_ / "x.err"), "int b;\n");
  EXPECT_EQ(ReadFile(work_ / "prog.c"), "int x;\n");
}

TEST_F(DriverTest, OutputsThatWouldBeOneFileAreRefused)
{
  // The .i is prog.i in the current directory: the object or the error file
  // there made the run exit 1 without a message, or a false syntax error.
  fs::create_directory(work_ / "sub");
  // The directory sub exists, so that a path such as sub/../prog.i really leads to prog.i in the
  // work directory.
  std::string w = work_.string() + "/";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
    {{"-fo", "prog.i", "prog.c"}, "Error: the object file 'prog.i' would overwrite the preprocessed file 'prog.i'\n"},
    {{"-fo", w + "sub/../prog.i", "prog.c"},
     "Error: the object file '" + w + "sub/../prog.i' would overwrite the preprocessed file 'prog.i'\n"},
    {{"-fe", "./prog.i", "prog.c"}, "Error: the error file './prog.i' would overwrite the preprocessed file 'prog.i'\n"},
    {{"-fe", "out", "-fo", "sub/../out", "prog.c"},
     "Error: the object file 'sub/../out' would overwrite the error file 'out'\n"},
  };
  for (const Case &c : cases) {
    // The second argument is the output name that causes the conflict, or in the last row the
    // first of the two.
    SCOPED_TRACE(c.args[1]);
    Result r = Compile(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(PreprocessorRan());
  }
  EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c", "sub"}));
  // One device under two names is no conflict.
  Result r = Compile({"-fo", "/dev/null", "-fe", "/dev/null", "prog.c"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // Both outputs went to the device, so nothing new may appear in the work directory.
  EXPECT_EQ(Listing(work_), (std::vector<std::string>{"prog.c", "sub"}));
}

TEST_F(DriverTest, NamesThatDoNotFitAreRefused)
{
  std::string long_name(300, 'a');
  Result r = Compile({long_name + ".c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: file name '" + long_name + ".c' is longer than 259 characters\n");
  // The object name composed in the current directory does not fit either.
  std::string base(258 - work_.string().size(), 'b');
  // The work directory, a slash and the base make 1 + 258 = 259 characters beyond nothing else, so
  // adding .err gives 263 and exceeds the limit. The source itself is passed by its short relative
  // name and passes the check.
  WriteFile(work_ / (base + ".c"), "int q;\n");
  r = Compile({base + ".c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: file name '" + work_.string() + "/" + base +
                       ".err' is longer than 259 characters\n");
  r = Compile({"-fo", long_name, "prog.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: file name '" + long_name + "' is longer than 259 characters\n");
  EXPECT_FALSE(PreprocessorRan());
}

TEST_F(DriverTest, TooManyIncludesOrDefines)
{
  for (const char *option : {"-I", "-D"}) {
    std::vector<std::string> args = {"prog.c"};
    // 129 options are one too many. Since prog.c stands first, pop_back below removes the last
    // option and not the source, which leaves exactly 128, the largest number accepted.
    for (int i = 0; i < 129; ++i)
      args.push_back(std::string(option) + "x" + std::to_string(i));
    Result r = Compile(args);
    EXPECT_EQ(r.status, 1) << option;
    EXPECT_EQ(r.out, "Too many " + std::string(option) + " options: at most 128 are allowed\n");
    EXPECT_FALSE(PreprocessorRan());
    args.pop_back();
    r = Compile(args);
    EXPECT_EQ(r.status, 0) << option;
  }
}

// ---------------------------------------------------------------- catalogue

TEST_F(DriverTest, MessageList)
{
  Result r = Compile({"--help-message-list"});
  EXPECT_EQ(r.status, 0);
  // Compares the output byte for byte with the list file, so a changed message text must be
  // changed in both places.
  EXPECT_EQ(r.out, ReadFile(MESSAGE_LIST_PATH));
}

TEST_F(DriverTest, MessageHelpForAll)
{
  std::map<std::string, std::string> help;
  // Each line of the help file holds a number, a tab and the text; the first tab divides them.
  for (const auto &line : Lines(ReadFile(MESSAGE_HELP_PATH)))
    help[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);

  Result r = Compile({"--help-message-all"});
  EXPECT_EQ(r.status, 0);
  auto list = Lines(ReadFile(MESSAGE_LIST_PATH));
  auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3 * list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(lines[3 * i], list[i]);
    std::string number = list[i].substr(0, list[i].find(':'));
    // The number is the part before the colon. Message 1000 must have an empty help line, a number
    // in the help file must show that text, and any other must show some text, whatever it is.
    if (number == "1000")
      EXPECT_EQ(lines[3 * i + 1], "") << number;
    else if (help.count(number))
      EXPECT_EQ(lines[3 * i + 1], help[number]) << number;
    else
      EXPECT_NE(lines[3 * i + 1], "") << number;
    EXPECT_EQ(lines[3 * i + 2], "");
  }
  // The number 0 stands for all messages, so it gives the same output as --help-message-all.
  EXPECT_EQ(Compile({"--help-message", "0"}).out, r.out);
}

TEST_F(DriverTest, MessageHelpForOne)
{
  std::map<std::string, std::string> help;
  for (const auto &line : Lines(ReadFile(MESSAGE_HELP_PATH)))
    help[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
  // 0x44C is 4 * 256 + 4 * 16 + 12 = 1100, so numbers may be given in hexadecimal. Message 101 has
  // an empty help line, while 5 and 2 belong to no message: they print nothing and still exit with
  // 0, even when a source is named.
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
    {{"--help-message", "1100"}, "1100: syntax error\n" + help["1100"] + "\n"},
    {{"--help-message=0x44C"}, "1100: syntax error\n" + help["1100"] + "\n"},
    {{"--help-message", "102"},
     "102: --no-extended cannot be specified to the extended mode compiler\n" + help["102"] + "\n"},
    {{"--help-message", "101"}, "101: -internal- Out of memory\n\n"},
    {{"--help-message", "5"}, ""},
    {{"--help-message", "2", "prog.c"}, ""},
  };
  for (const Case &c : cases) {
    Result r = Compile(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_FALSE(PreprocessorRan());
  }
}

}  // namespace

// ---------------------------------------------------------------- korvash-traditional

// The option rows only the non-extended compiler shows, and the mode options
// listed right after -p.
TEST_F(DriverTest, TraditionalHelpShowsItsOwnRows)
{
  Result r = Run("korvash-traditional", {"--help"});
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> lines = Lines(r.out);
  // Returns the index of the first line that contains the text, or -1. It refers to lines and
  // holds no copy, so after lines is assigned again below, the same lambda searches the other
  // compiler's help.
  auto find = [&](const std::string &text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos)
        return (long)i;
    return -1L;
  };
  for (const char *text :
       {"-sca                    Enable default auto locals (default)",
        "-scs                    Enable default static locals",
        "-sco                    Enable default overlay locals",
        "-Oa+                    Enable default data in access memory",
        "-Oa-                    Disable default data in access memory (default)"})
    EXPECT_GE(find(text), 0) << text;
  long p = find("-p <processor>");
  ASSERT_GE(p, 0);
  // Consecutive indexes prove that the two mode rows stand directly between -p and the macro
  // definition, with nothing in between.
  EXPECT_EQ(find("--extended              generate extended mode code"), p + 1);
  EXPECT_EQ(find("--no-extended           generate non-extended mode code"), p + 2);
  EXPECT_EQ(find("Define a macro"), p + 3);
  EXPECT_EQ(find("Disable default static locals"), -1);
  // The extended-mode compiler keeps them hidden and --extended after -I.
  lines = Lines(Compile({"--help"}).out);
  EXPECT_EQ(find("Enable default static locals"), -1);
  EXPECT_EQ(find("Enable default data in access memory"), -1);
  EXPECT_EQ(find("--extended"), find("-I <path>") + 1);
}

// The warnings show the default class each option leaves: overlay wins over
// static and static over auto in either order; -Ol- makes static auto again.
TEST_F(DriverTest, TraditionalStorageClassOptions)
{
  const std::string A =
      "Warning: conflicting local storage classes of 'static' and 'auto' specified; will use 'static'\n";
  const std::string B =
      "Warning: conflicting local storage classes of 'overlay' and 'auto' specified; will use 'overlay'\n";
  const std::string C =
      "Warning: conflicting local storage classes of 'static' and 'overlay' specified; will use 'overlay'\n";
  // A warning appears when an option meets a different class that is already set, except that auto
  // gives way silently since it is also the starting state. The last row shows it all: -scs sets
  // static, -sco takes over with C, -sca loses with B, -Ol- leaves overlay alone, and -scs loses
  // with C.
  struct Case {
    std::vector<std::string> options;
    std::string out;
  } cases[] = {
    {{"-sca"}, ""},
    {{"-scs"}, ""},
    {{"-sco"}, ""},
    {{"-Ol"}, ""},
    {{"-Ol+"}, ""},
    {{"-Ol-"}, ""},
    {{"-sca", "-scs"}, ""},
    {{"-scs", "-sca"}, A},
    {{"-Ol", "-sca"}, A},
    {{"-Ol+", "-scs", "-sca"}, A},
    {{"-sco", "-sca"}, B},
    {{"-sco", "-sco"}, ""},
    {{"-sco", "-scs"}, C},
    {{"-scs", "-sco"}, C},
    {{"-Ol", "-sco"}, C},
    {{"-sco", "-Ol+"}, C},
    {{"-scs", "-Ol-", "-sca"}, ""},
    {{"-scs", "-Ol-", "-sco"}, ""},
    {{"-sco", "-Ol-", "-sca"}, B},
    {{"-scs", "-sco", "-sca", "-Ol-", "-scs"}, C + B + C},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back("prog.c");
    Result r = Run("korvash-traditional", args);
    // The whole option list becomes the trace, because the rows differ mainly in order and the
    // first option would not identify them.
    std::string trace;
    for (const std::string &option : c.options)
      trace += option + " ";
    SCOPED_TRACE(trace);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(PreprocessorRan());
  }
}

// The options the extended-mode compiler warns about or refuses, and those
// this compiler refuses in its place.
TEST_F(DriverTest, TraditionalModeAndProcessorOptions)
{
  const std::string fatal =
      "Fatal [103] --extended cannot be specified to the non-extended mode compiler\n";
  // Devices with and without extended mode are both accepted here, unlike in the other compiler.
  // The refusal of --extended does not end option parsing, so later texts are appended to it in
  // command-line order.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
    {{"--no-extended", "prog.c"}, 0, ""},
    {{"-Oa", "prog.c"}, 0, ""},
    {{"-Oa+", "-Oa-", "prog.c"}, 0, ""},
    {{"-ms", "-ml", "prog.c"}, 0, ""},
    {{"-p", getVornProcName(FirstDevice(4, 0)), "prog.c"}, 0, ""},
    {{"-p", ExtendedDevice(), "prog.c"}, 0, ""},
    {{"-p", "zeltcore", "prog.c"}, 0, ""},
    {{"-p", "nosuch1", "prog.c"}, 1, "Unknown processor 'nosuch1'\n"},
    {{"--extended", "prog.c"}, 1, fatal},
    // The options after the refusal are still read and reported.
    {{"--extended", "-scs", "-sca", "prog.c"}, 1,
     fatal + "Warning: conflicting local storage classes of 'static' and 'auto' specified; will use 'static'\n"},
    {{"--extended", "-p", "nosuch1", "prog.c"}, 1, fatal + "Unknown processor 'nosuch1'\n"},
  };
  for (const Case &c : cases) {
    Result r = Run("korvash-traditional", c.args);
    // Every row has at least two arguments, so args[1] exists.
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    // Status 0 and a started preprocessor go together in this table, so no separate column is
    // needed.
    EXPECT_EQ(PreprocessorRan(), c.status == 0);
  }
}
