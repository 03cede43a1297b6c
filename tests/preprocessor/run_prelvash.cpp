#include "run_prelvash.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>


std::string make_temp_dir() {
    const char *base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/prelvash-e2e-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

static void s_walk(const std::string &root, const std::string &relative, std::map<std::string, std::string> &files) {
    std::string dir = relative.empty() ? root : root + "/" + relative;
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent *entry = readdir(d)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string rel = relative.empty() ? name : relative + "/" + name;
        struct stat info;
        if (stat((root + "/" + rel).c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            s_walk(root, rel, files);
        else
            files[rel] = read_file(root + "/" + rel);
    }
    closedir(d);
}

std::map<std::string, std::string> read_tree(const std::string &dir) {
    std::map<std::string, std::string> files;
    s_walk(dir, "", files);
    return files;
}

prelvash_run run_prelvash(const std::string &dir, const std::vector<std::string> &args) {
    std::string out_path = dir + "/../" + dir.substr(dir.rfind('/') + 1) + ".stdout";
    std::string err_path = out_path.substr(0, out_path.size() - 7) + ".stderr";
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(PRELVASH_PATH));
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // A run that hangs is stopped by the alarm (status 142) or, when it
        // grows without end, by the memory limit (sanitized programs reserve
        // far more address space than they use and run without it).
        alarm(PRELVASH_RUN_SECONDS);
#if !PRELVASH_SANITIZED
        struct rlimit memory = {PRELVASH_RUN_MEMORY, PRELVASH_RUN_MEMORY};
        setrlimit(RLIMIT_AS, &memory);
#endif
        execv(PRELVASH_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    prelvash_run run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    run.files = read_tree(dir);
    return run;
}

std::string replace_all(std::string text, const std::string &from, const std::string &to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
