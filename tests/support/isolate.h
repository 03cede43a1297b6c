// Runs a piece of test code in a child process, so that the reporter's
// counters (which only grow) start at 0 and an abort ends only the child.
#pragma once
#include <functional>
#include <string>

struct isolated_run {
    std::string out;      // what the child wrote on standard output
    std::string err;      // what it wrote on standard error
    std::string summary;  // what the body returned
    int exit_code = -1;   // when it exited
    int signal = 0;       // when a signal ended it
};

// Runs body in a child whose working directory is dir.
isolated_run run_isolated(const std::string &dir, const std::function<std::string()> &body);

// A fresh empty directory under the temporary directory.
std::string make_temp_dir();
std::string read_file(const std::string &path);
bool file_exists(const std::string &path);
