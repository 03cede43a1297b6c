// korvash-traditional on _asm blocks that name an extended-mode-only
// instruction: its lexer reads such a word as an identifier, so the block is
// a syntax error (1100) at that line, as for any other unknown word; no
// instruction is translated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

void WriteFile(const fs::path &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TraditionalAsmE2eTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/korvash-e2e-traditional-asm-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = fs::canonical(pattern);
        fs::copy_file(fs::path(KORVASH_BIN_DIR) / "korvash-traditional", root_ / "korvash-traditional");
        WriteFile(root_ / "prelvash", kFakePreprocessor);
        fs::permissions(root_ / "prelvash", fs::perms::owner_all);
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    struct Result {
        int status;
        std::string out;
    };

    // Compiles a t.c whose preprocessed text is i_text, in a directory of its own.
    Result Compile(const std::string &i_text) {
        fs::path work = root_ / ("work" + std::to_string(++serial_));
        fs::create_directory(work);
        WriteFile(work / "t.c", "/* the preprocessor hands over input.i */\n");
        WriteFile(work / "input.i", i_text);
        fs::path out = work / "stdout.txt";
        std::string program = (root_ / "korvash-traditional").string();
        std::string source = "t.c";
        char *argv[] = {program.data(), source.data(), nullptr};
        pid_t pid = fork();
        if (pid == 0) {
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            unsetenv("KORVASH_INCLUDE");
            if (chdir(work.c_str()) != 0 || !freopen(out.c_str(), "w", stdout))
                _exit(127);
            execv(argv[0], argv);
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out)};
    }

    static fs::path root_;
    static int serial_;
};

fs::path TraditionalAsmE2eTest::root_;
int TraditionalAsmE2eTest::serial_;

std::string Source(const std::string &line) {
    return "#line 1 \"t.c\"\nvoid f()\n{\n  _asm\n  " + line + "\n  _endasm\n}\n";
}

TEST_F(TraditionalAsmE2eTest, ExtendedOnlyMnemonicIsASyntaxError) {
    for (const char *line : {"addfsr 1, 2", "SUBFSR 2, 1", "addulnk 4", "subulnk 4", "callw",
                             "pushl 7", "movsf 1, x", "movss 1, 2"}) {
        Result r = Compile(Source(line));
        EXPECT_NE(r.status, 0) << line;
        EXPECT_NE(r.out.find(":4:Error [1100] syntax error"), std::string::npos) << line << "\n" << r.out;
        EXPECT_EQ(r.out.find("[1252]"), std::string::npos) << line << "\n" << r.out;
    }
}

// The same block with an instruction of the traditional set parses.
TEST_F(TraditionalAsmE2eTest, TraditionalMnemonicIsNoSyntaxError) {
    Result r = Compile(Source("addwf 1, 1, 0"));
    EXPECT_EQ(r.out.find("[1100]"), std::string::npos) << r.out;
}

}  // namespace
