// Files and child programs of the end-to-end tests: a program run in a
// scratch directory with its output collected in a file there.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

std::string ReadFile(const std::filesystem::path &path);
void WriteFile(const std::filesystem::path &path, const std::string &text);
// text with every from replaced by to.
std::string ReplaceAll(std::string text, const std::string &from, const std::string &to);

// The names (without ".c") of the C sources in dir, sorted: the cases of a
// parameterised test.
std::vector<std::string> SourceNames(const std::filesystem::path &dir);

// Runs program with args in the directory dir, its standard output (and its
// standard error too when with_stderr) written to output: its exit status,
// -1 (after a test failure) when it could not start or did not exit.
int RunProgram(const std::string &program, const std::vector<std::string> &args,
               const std::filesystem::path &dir, const std::filesystem::path &output,
               bool with_stderr = false);
