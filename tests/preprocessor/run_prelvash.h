// Runs prelvash in a directory of its own and collects what it leaves.
#pragma once
#include <map>
#include <string>
#include <vector>

struct prelvash_run {
    std::string out;
    std::string err;
    int status = -1;
    std::map<std::string, std::string> files;  // every file of the directory after the run
};

std::string make_temp_dir();
std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &text);
// All regular files under dir, by path relative to dir.
std::map<std::string, std::string> read_tree(const std::string &dir);
// Every case ends in far less time and memory; a run that hangs is stopped
// at these limits.
#define PRELVASH_RUN_SECONDS 10
#define PRELVASH_RUN_MEMORY (1024L * 1024 * 1024)
// Runs prelvash with args in dir (its working directory).
prelvash_run run_prelvash(const std::string &dir, const std::vector<std::string> &args);
// text with every occurrence of from replaced by to.
std::string replace_all(std::string text, const std::string &from, const std::string &to);
// The C tokens of a text (names, numbers, literals, operators), the line
// markers left out.
std::vector<std::string> tokens_of(const std::string &text);
// The tokens as one text, " | " between them.
std::string joined(const std::vector<std::string> &tokens);
// The tokens that follow each tag (a token of `tag` and a number) up to the
// next tag, by the tag's number: a unit of many parts, each opened by its tag,
// is judged part by part.
std::map<int, std::vector<std::string>> split_at_tags(const std::vector<std::string> &tokens, const std::string &tag);
// The messages that a run printed on standard output: file, line, number.
struct prelvash_message {
    std::string file;
    int line;
    int number;
};
std::vector<prelvash_message> messages_of(const std::string &out);
