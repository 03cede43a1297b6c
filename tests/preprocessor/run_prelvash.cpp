/*
 * Runs the prelvash program as a child process in a scratch directory and turns what it leaves
 * into values that tests can compare. A test makes the directory and writes its sources there;
 * run_prelvash then starts the child, waits for it and gathers its status, its two output streams
 * and the files of the directory. The text helpers work on those results: tokens_of cuts
 * preprocessed text into tokens, which joined makes into one comparable string and split_at_tags
 * sorts by part.
 */
#include "run_prelvash.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>


std::string make_temp_dir() {
    const char *base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/prelvash-e2e-XXXXXX";
    // mkdtemp fills in the six X's in place, so pattern needs a writable buffer and afterwards
    // holds the finished path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string, the same as an empty file.
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// An empty relative stands for root itself. The keys are built from it, so file b in directory a
// is stored as "a/b".
static void s_walk(const std::string &root, const std::string &relative, std::map<std::string, std::string> &files) {
    std::string dir = relative.empty() ? root : root + "/" + relative;
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    while (dirent *entry = readdir(d)) {
        std::string name = entry->d_name;
        // Following these two entries would walk the same directory again and climb out of root.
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
    // The streams are captured beside dir, not in it, so read_tree does not list them: /tmp/x
    // gives /tmp/x/../x.stdout. The child opens these paths after its chdir, so dir must be
    // absolute, and it must not end in a slash, as its last component names the files.
    std::string out_path = dir + "/../" + dir.substr(dir.rfind('/') + 1) + ".stdout";
    std::string err_path = out_path.substr(0, out_path.size() - 7) + ".stderr";
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A read of standard input meets the end of file at once instead of waiting for a
        // terminal.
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
        // Reached only when execv fails; _exit leaves without flushing stdio buffers copied from
        // the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    prelvash_run run;
    // A signal's number is added to 128, so a segmentation fault (11) gives 139.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read_file(out_path);
    run.err = read_file(err_path);
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    run.files = read_tree(dir);
    return run;
}

std::string replace_all(std::string text, const std::string &from, const std::string &to) {
    // The search goes on behind the inserted text, so to may contain from: "a" to "aa" in "aba"
    // gives "aabaa" and ends. from must not be empty, as an empty string is found at every
    // position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The C tokens of a text: names, numbers, literals, operators; a line that
// starts with "#line " is a marker and no text.
std::vector<std::string> tokens_of(const std::string &text) {
    static const char *const operators[] = {"...", "<<=", ">>=", "->", "++", "--", "<<", ">>", "<=", ">=",
                                            "==",  "!=",  "&&",  "||", "*=", "/=", "%=", "+=", "-=", "&=",
                                            "^=",  "|=",  "##"};
    std::vector<std::string> tokens;
    size_t i = 0, n = text.size();
    auto name_char = [&](size_t at) { return at < n && (isalnum((unsigned char)text[at]) || text[at] == '_'); };
    while (i < n) {
        if ((i == 0 || text[i - 1] == '\n') && text.compare(i, 6, "#line ") == 0) {
            while (i < n && text[i] != '\n')
                i++;
            continue;
        }
        if (isspace((unsigned char)text[i])) {
            i++;
            continue;
        }
        size_t start = i;
        bool literal_prefix = text[i] == 'L' && i + 1 < n && (text[i + 1] == '"' || text[i + 1] == '\'');
        if (text[i] == '"' || text[i] == '\'' || literal_prefix) {
            if (literal_prefix)
                i++;
            char quote = text[i++];
            // A backslash takes the next character with it, so an escaped quote does not close the
            // literal. That step can pass the end of the text, which the min below corrects. An
            // unclosed literal stops at the end of its line.
            while (i < n && text[i] != quote && text[i] != '\n')
                i += text[i] == '\\' ? 2 : 1;
            i = std::min(n, i + 1);
        } else if (isdigit((unsigned char)text[i]) || (text[i] == '.' && i + 1 < n && isdigit((unsigned char)text[i + 1]))) {
            i++;
            // A sign belongs to the number right after an exponent letter: 1e+1 is one token, 1+1
            // is three.
            while (name_char(i) || text[i] == '.' ||
                   (i < n && (text[i] == '+' || text[i] == '-') && strchr("eEpP", text[i - 1])))
                i++;
        } else if (name_char(i)) {
            while (name_char(i))
                i++;
        } else {
            // The longest match wins whatever the table's order: <<= is one token, not << and =. A
            // character outside the table is a token by itself.
            size_t length = 1;
            for (const char *op : operators)
                if (text.compare(i, strlen(op), op) == 0 && strlen(op) > length)
                    length = strlen(op);
            i += length;
        }
        tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

std::string joined(const std::vector<std::string> &tokens) {
    std::string text;
    for (const std::string &token : tokens)
        text += (text.empty() ? "" : " | ") + token;
    return text;
}

std::map<int, std::vector<std::string>> split_at_tags(const std::vector<std::string> &tokens, const std::string &tag) {
    std::map<int, std::vector<std::string>> parts;
    std::vector<std::string> *current = nullptr;
    for (const std::string &token : tokens) {
        if (token.size() > tag.size() && token.compare(0, tag.size(), tag) == 0 &&
            token.find_first_not_of("0123456789", tag.size()) == std::string::npos) {
            // Map entries stay in place when others are added, so the pointer remains valid. With
            // the tag "part_", part_12 gives key 12, while part_ alone or part_1x is an ordinary
            // token.
            current = &parts[std::stoi(token.substr(tag.size()))];
            continue;
        }
        // Tokens before the first tag belong to no part and are dropped.
        if (current)
            current->push_back(token);
    }
    return parts;
}

std::vector<prelvash_message> messages_of(const std::string &out) {
    std::vector<prelvash_message> messages;
    static const std::regex line("^(.*):([0-9]+):[A-Za-z]+ \\[([0-9]+)\\]");
    std::istringstream lines(out);
    std::string text;
    std::smatch m;
    while (std::getline(lines, text))
        if (std::regex_search(text, m, line))
            messages.push_back({m[1], std::stoi(m[2]), std::stoi(m[3])});
    return messages;
}
