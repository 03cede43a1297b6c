// End-to-end tests of korvash: the real program is copied into a fresh
// directory beside a stand-in compiler installed under both compiler names,
// run with a command line, and its standard output, standard error and exit
// status are checked.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;  // exit status, or 1000 + signal
  std::string out, err;
};

std::string s_read(const fs::path &path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ShellTest : testing::Test {
  fs::path dir;

  void SetUp() override
  {
    char name[] = "/tmp/korvash_shell_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
    fs::copy_file(KORVASH_PROGRAM, dir / "korvash");
    install("korvash-extended");
    install("korvash-traditional");
  }
  void TearDown() override { fs::remove_all(dir); }

  void install(const char *name) { fs::copy_file(FAKE_COMPILER_PROGRAM, dir / name); }

  std::string shell() const { return (dir / "korvash").string(); }

  // Runs program (looked up through PATH when it holds no '/') with argv in
  // cwd, with extra environment settings.
  Outcome run(const std::string &program, const std::vector<std::string> &argv,
              const std::vector<std::pair<std::string, std::string>> &env = {},
              const fs::path &cwd = {})
  {
    fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, 1);
      dup2(e, 2);
      if (!cwd.empty() && chdir(cwd.c_str()) != 0)
        _exit(120);
      for (const auto &[key, value] : env)
        setenv(key.c_str(), value.c_str(), 1);
      std::vector<char *> args;
      for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
      args.push_back(nullptr);
      execvp(program.c_str(), args.data());
      _exit(121);
    }
    Outcome outcome;
    int status;
    waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    outcome.out = s_read(out);
    outcome.err = s_read(err);
    return outcome;
  }

  // Runs the shell under its full path with these arguments.
  Outcome korvash(std::vector<std::string> args,
                  const std::vector<std::pair<std::string, std::string>> &env = {})
  {
    args.insert(args.begin(), shell());
    return run(shell(), args, env);
  }

  // What the stand-in prints when started as compiler with argv.
  static std::string ran(const std::string &compiler, const std::vector<std::string> &argv)
  {
    std::string text = compiler + "\n";
    for (const std::string &arg : argv)
      text += "[" + arg + "]\n";
    return text;
  }
};

// One command line, what the shell prints itself and which compiler it runs.
struct ChoiceCase {
  std::vector<std::string> args;
  const char *message;   // the shell's own lines
  const char *compiler;  // null: none is run
  int status;
};

TEST_F(ShellTest, ChoosesTheCompilerOrRefuses)
{
  const char *traditional = "korvash-traditional", *extended = "korvash-extended";
  const char *both = "Cannot specify both the --extended and --no-extended command-line options\n";
  const char *once = "The -p option may only be specified once\n";
  const ChoiceCase cases[] = {
      // Default, and each mode.
      {{"prog.c"}, "", traditional, 0},
      {{}, "", traditional, 0},
      {{"--no-extended", "prog.c"}, "", traditional, 0},
      {{"--extended", "prog.c"}, "", extended, 0},
      {{"--extended", "-p", "8F2455", "prog.c"}, "", extended, 0},
      {{"-p8f2455", "--extended"}, "", extended, 0},
      // A device without the extended mode: any letter case, either order;
      // the name as the database spells it.
      {{"--extended", "-p", "8c242", "prog.c"}, "Device '8C242' does not support extended mode\n", nullptr, 2},
      {{"-p", "8L45K20", "--extended"}, "Device '8L45k20' does not support extended mode\n", nullptr, 2},
      {{"-p", "8C242", "prog.c"}, "", traditional, 0},
      {{"--no-extended", "-p", "8C242"}, "", traditional, 0},
      // The generic name is accepted in any case and checks nothing.
      {{"--extended", "-p", "zeltCore"}, "", extended, 0},
      {{"-p", "ZELTCORE"}, "", traditional, 0},
      // Both modes, in either order; the same one twice is fine.
      {{"--extended", "--no-extended", "prog.c"}, both, nullptr, 1},
      {{"--no-extended", "prog.c", "--extended"}, both, nullptr, 1},
      {{"--extended", "--extended"}, "", extended, 0},
      {{"--no-extended", "--no-extended"}, "", traditional, 0},
      // -p several times: one line however many; every name still looked up.
      {{"-p", "8F2455", "-p", "8C242"}, once, nullptr, 1},
      {{"-p", "8F2455", "-p", "8C242", "-p", "8F2455"}, once, nullptr, 1},
      {{"-p", "8F2455", "-p", "nosuch"}, "The -p option may only be specified once\nUnknown processor 'nosuch'\n", nullptr, 1},
      {{"-p", "nosuch", "prog.c"}, "Unknown processor 'nosuch'\n", nullptr, 1},
      {{"-p", "8F24", "prog.c"}, "Unknown processor '8F24'\n", nullptr, 1},
      // Every refusal of one command line is printed.
      {{"-p", "x1", "--extended", "--no-extended", "-p", "x2"},
       "Unknown processor 'x1'\n" "Cannot specify both the --extended and --no-extended command-line options\n"
       "The -p option may only be specified once\nUnknown processor 'x2'\n", nullptr, 1},
      // Blank-padded names are stripped before the lookup and in the message.
      {{"--extended", "-p", " \t8C242  "}, "Device '8C242' does not support extended mode\n", nullptr, 2},
      {{"--extended", "-p", "  8F2455 "}, "", extended, 0},
      {{"-p", "  nosuch  "}, "Unknown processor 'nosuch'\n", nullptr, 1},
      {{"-p", "   "}, "Unknown processor ''\n", nullptr, 1},
      // Options the shell does not know, popt errors and help are passed over.
      {{"--help", "-I", "inc", "-DX=1", "prog.c", "-O+", "-fo=x.o", "-pa", "3", "-w2"}, "", traditional, 0},
      {{"-pa", "xyz", "--extended"}, "", extended, 0},
      {{"-pa=7", "-p"}, "", traditional, 0},
  };
  for (const ChoiceCase &c : cases) {
    std::string line;
    for (const std::string &arg : c.args)
      line += " '" + arg + "'";
    Outcome outcome = korvash(c.args);
    std::vector<std::string> argv = c.args;
    argv.insert(argv.begin(), shell());
    std::string expected = c.message + (c.compiler ? ran(c.compiler, argv) : std::string());
    EXPECT_EQ(outcome.out, expected) << line;
    EXPECT_EQ(outcome.err, "") << line;
    EXPECT_EQ(outcome.status, c.status) << line;
  }
}

TEST_F(ShellTest, CompilerReceivesEveryArgumentUnchanged)
{
  std::vector<std::string> args = {"two words", "say \"hi\"", "\"quoted\"", "\"", "trail\\",
                                   "\\", "", "c:\\dir\\", "-p", "8F2455", "tab\there"};
  Outcome outcome = korvash(args);
  args.insert(args.begin(), shell());
  EXPECT_EQ(outcome.out, ran("korvash-traditional", args));
  EXPECT_EQ(outcome.status, 0);
}

TEST_F(ShellTest, FailingCompilerGivesStatus3WithoutMessage)
{
  for (const char *status : {"1", "2", "255"}) {
    Outcome outcome = korvash({"prog.c"}, {{"FAKE_COMPILER_EXIT", status}});
    EXPECT_EQ(outcome.out, ran("korvash-traditional", {shell(), "prog.c"})) << status;
    EXPECT_EQ(outcome.status, 3) << status;
  }
}

TEST_F(ShellTest, CompilerEndedBySignalIsAFailure)
{
  for (int sig : {SIGKILL, SIGSEGV}) {
    Outcome outcome = korvash({"--extended", "prog.c"}, {{"FAKE_COMPILER_SIGNAL", std::to_string(sig)}});
    EXPECT_EQ(outcome.out, ran("korvash-extended", {shell(), "--extended", "prog.c"}));
    EXPECT_EQ(outcome.status, 3);
  }
}

TEST_F(ShellTest, MissingCompilerIsReported)
{
  fs::remove(dir / "korvash-traditional");
  Outcome outcome = korvash({"prog.c"});
  EXPECT_EQ(outcome.out, "Error executing " + dir.string() +
                             "\\korvash-traditional.  File or path is not found\n");
  EXPECT_EQ(outcome.status, 3);
  // The other compiler is still there and still runs.
  EXPECT_EQ(korvash({"--extended"}).status, 0);
}

TEST_F(ShellTest, NonExecutableCompilerIsReported)
{
  fs::permissions(dir / "korvash-extended", fs::perms::owner_read | fs::perms::owner_write);
  Outcome outcome = korvash({"--extended", "prog.c"});
  EXPECT_EQ(outcome.out, "Error executing " + dir.string() +
                             "\\korvash-extended.  Specified file is not executable or has "
                             "invalid executable-file format\n");
  EXPECT_EQ(outcome.status, 3);
  // Executable, but no program inside: never handed to a shell.
  { std::ofstream(dir / "korvash-extended") << "echo started by a shell\n"; }
  fs::permissions(dir / "korvash-extended", fs::perms::owner_all);
  outcome = korvash({"--extended", "prog.c"});
  EXPECT_EQ(outcome.out, "Error executing " + dir.string() +
                             "\\korvash-extended.  Specified file is not executable or has "
                             "invalid executable-file format\n");
  EXPECT_EQ(outcome.status, 3);
}

TEST_F(ShellTest, SiblingIsFoundBesideTheExecutableNotInTheCurrentDirectory)
{
  // A decoy compiler in the current directory must never run.
  fs::path elsewhere = dir / "elsewhere";
  fs::create_directory(elsewhere);
  { std::ofstream(elsewhere / "korvash-traditional") << "#!/bin/sh\necho decoy\n"; }
  fs::permissions(elsewhere / "korvash-traditional", fs::perms::owner_all);
  fs::path bin = dir / "bin";
  fs::create_directory(bin);
  fs::rename(dir / "korvash", bin / "korvash");
  fs::rename(dir / "korvash-traditional", bin / "korvash-traditional");
  std::string path = bin.string() + ":" + getenv("PATH");

  // Started through PATH under a bare name.
  Outcome outcome = run("korvash", {"korvash", "prog.c"}, {{"PATH", path}}, elsewhere);
  EXPECT_EQ(outcome.out, ran("korvash-traditional", {"korvash", "prog.c"}));
  EXPECT_EQ(outcome.status, 0);

  // Started through a link in another directory: the sibling of the file
  // itself runs.
  fs::create_symlink(bin / "korvash", elsewhere / "korvash");
  fs::remove(elsewhere / "korvash-traditional");
  outcome = run((elsewhere / "korvash").string(), {"./korvash", "x.c"}, {}, elsewhere);
  EXPECT_EQ(outcome.out, ran("korvash-traditional", {"./korvash", "x.c"}));
  EXPECT_EQ(outcome.status, 0);
}

}  // namespace
