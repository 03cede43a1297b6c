/*
 * Runs a body in a forked child and hands back what it printed, what it returned and how it ended.
 * The child's descriptors 1 and 2 go to files in a private temporary directory, and the returned
 * string travels through a third file there. The parent waits, reads the three files, decodes the
 * wait status and removes the directory.
 */
#include "isolate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::string make_temp_dir() {
    const char *base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/support-test-XXXXXX";
    if (!mkdtemp(pattern.data()))
        abort();
    return pattern;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool file_exists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

static void s_redirect(const std::string &path, int fd) {
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || dup2(file, fd) < 0)
        _exit(120);
    close(file);
}

isolated_run run_isolated(const std::string &dir, const std::function<std::string()> &body) {
    std::string capture = make_temp_dir();
    std::string out_path = capture + "/out", err_path = capture + "/err",
                summary_path = capture + "/summary";
    // Text still buffered at the fork would be copied into the child and written again, into the
    // captured output.
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid < 0)
        abort();
    if (pid == 0) {
        s_redirect(out_path, 1);
        s_redirect(err_path, 2);
        if (chdir(dir.c_str()) != 0)
            _exit(121);
        std::string summary = body();
        fflush(stdout);
        // The temporary stream closes, and so writes its text, at the end of this statement; _exit
        // runs no destructors and flushes no stdio buffers.
        std::ofstream(summary_path) << summary;
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    isolated_run run;
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    run.summary = read_file(summary_path);
    if (WIFEXITED(status))
        run.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    unlink(summary_path.c_str());
    rmdir(capture.c_str());
    return run;
}
