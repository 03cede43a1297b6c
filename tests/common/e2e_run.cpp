/*
 * Handles the text files of the tests and runs child programs for them. RunProgram sends a child's
 * output to a file and waits for its exit, after which a test can load that file with ReadFile. It
 * changes the working directory of the whole process for a moment, so no other thread should
 * depend on relative paths meanwhile.
 */
#include "tests/common/e2e_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

extern char **environ;

namespace fs = std::filesystem;

std::string ReadFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReplaceAll(std::string text, const std::string &from, const std::string &to) {
    // The search resumes after the inserted text, so replacing "a" by "ab" in "aa" ends with
    // "abab". from must not be empty, as an empty string matches everywhere.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> SourceNames(const fs::path &dir) {
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".c")
            names.push_back(entry.path().stem().string());
    // Directory iteration has no fixed order; sorting keeps the order of the test cases stable.
    std::sort(names.begin(), names.end());
    return names;
}

int RunProgram(const std::string &program, const std::vector<std::string> &args, const fs::path &dir,
               const fs::path &output, bool with_stderr) {
    std::vector<char *> argv = {const_cast<char *>(program.c_str())};
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened in the child, so a relative output path is taken from dir. Standard error is
    // duplicated from it afterwards and so shares its file offset.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (with_stderr)
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The child starts in dir: the working directory is changed around the
    // spawn.
    fs::path cwd = fs::current_path();
    fs::current_path(dir);
    pid_t pid;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    fs::current_path(cwd);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number directly, and without a child there is nothing to wait
    // for.
    EXPECT_EQ(spawned, 0) << program;
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << program;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
