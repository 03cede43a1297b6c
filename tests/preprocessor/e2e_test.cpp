// Each directory of cases/ holds the sources of one run (in/), its arguments
// (args, one a line) and what the run must leave (expect/: stdout, stderr,
// status, and out/ with every file the run creates). The temporary directory
// of the run reads as @DIR@ in the expected texts. With PRELVASH_E2E_UPDATE=1
// the expected files are written from the run instead.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "run_prelvash.h"

namespace {

std::vector<std::string> list_cases() {
    std::vector<std::string> names;
    DIR *d = opendir(CASES_DIR);
    if (!d)
        return names;
    while (dirent *entry = readdir(d))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> read_args(const std::string &path) {
    std::vector<std::string> args;
    std::istringstream lines(read_file(path));
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty())
            args.push_back(line);
    return args;
}

void make_dirs(const std::string &path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        mkdir(path.substr(0, at).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

// Copies the inputs into a fresh directory and returns it.
std::string stage_inputs(const std::map<std::string, std::string> &inputs) {
    std::string dir = make_temp_dir();
    for (const auto &[name, text] : inputs) {
        std::string path = dir + "/" + name;
        make_dirs(path.substr(0, path.rfind('/')));
        write_file(path, text);
    }
    return dir;
}

class Case : public testing::TestWithParam<std::string> {};

TEST_P(Case, LeavesExactlyTheExpectedFiles) {
    std::string root = std::string(CASES_DIR) + "/" + GetParam();
    std::map<std::string, std::string> inputs = read_tree(root + "/in");
    std::string dir = stage_inputs(inputs);
    prelvash_run run = run_prelvash(dir, read_args(root + "/args"));

    std::map<std::string, std::string> created;
    for (const auto &[name, text] : run.files)
        if (!inputs.count(name) || inputs.at(name) != text)
            created[name] = replace_all(text, dir, "@DIR@");
    std::string out = replace_all(run.out, dir, "@DIR@");
    std::string err = replace_all(run.err, dir, "@DIR@");
    std::string status = std::to_string(run.status) + "\n";

    if (getenv("PRELVASH_E2E_UPDATE")) {
        std::string expect = root + "/expect";
        system(("rm -rf '" + expect + "'").c_str());
        make_dirs(expect + "/out");
        write_file(expect + "/stdout", out);
        write_file(expect + "/stderr", err);
        write_file(expect + "/status", status);
        for (const auto &[name, text] : created) {
            std::string path = expect + "/out/" + name;
            make_dirs(path.substr(0, path.rfind('/')));
            write_file(path, text);
        }
    } else {
        EXPECT_EQ(read_file(root + "/expect/stdout"), out);
        EXPECT_EQ(read_file(root + "/expect/stderr"), err);
        EXPECT_EQ(read_file(root + "/expect/status"), status);
        std::map<std::string, std::string> expected = read_tree(root + "/expect/out");
        for (const auto &[name, text] : expected) {
            ASSERT_TRUE(created.count(name)) << name << " was not written";
            EXPECT_EQ(text, created.at(name)) << "in " << name;
        }
        for (const auto &[name, text] : created)
            EXPECT_TRUE(expected.count(name)) << name << " was left behind";
    }
    system(("rm -rf '" + dir + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Prelvash, Case, testing::ValuesIn(list_cases()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The date and time of the run, in their fixed layouts.
TEST(Prelvash, DateAndTimeAreQuotedInTheirLayouts) {
    std::string dir = stage_inputs({{"t.c", "__DATE__ __TIME__\n"}});
    prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
    EXPECT_EQ(0, run.status);
    std::regex layout("#line 1 \"t.c\"\n\"[A-Z][a-z][a-z] [0-9][0-9] [0-9]{4}\" \"[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\"\n");
    EXPECT_TRUE(std::regex_match(run.files["t.i"], layout)) << run.files["t.i"];
    system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace

namespace {

// Every text line of the output, read through the marker before it, is the
// line of the source it came from: each source line that reaches the output
// starts with L<n> (H<n> in the header), n being its own number.
TEST(Prelvash, EveryTextLineMapsToItsSourceLine) {
    std::string source =
        "L1 first\n"
        "#include \"h.h\"\n"
        "L3 /* a comment\n"
        "   over three\n"
        "   lines */ L5 after\n"
        "L6 long \\\n"
        "   joined \\\n"
        "   line;\n"
        "L9 // line comment\n"
        "#define F(a, b) a + b\n"
        "L11 F(1,\n"
        "  2) tail\n"
        "L13 x /* short */ y\n"
        "#if 0\n"
        "skipped\n"
        "#endif\n"
        "L17\n"
        "#include \"h.h\"\n"
        "L19 \\\n"
        "\n"
        "L21 end\n";
    std::string header = "H1 header\n/* two\nlines */ H3\nH4 \\\nx\nH6";
    std::string dir = stage_inputs({{"t.c", source}, {"h.h", header}});
    prelvash_run run = run_prelvash(dir, {"-o", "t.i", "-e", "t.err", "t.c"});
    ASSERT_EQ(0, run.status) << run.out;
    std::istringstream lines(run.files["t.i"]);
    std::regex marker("#line ([0-9]+) \"(.*)\"");
    std::regex tag("\\b([LH])([0-9]+)\\b");
    std::string line, file;
    long number = 0;
    int tags = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, marker)) {
            number = std::stol(m[1]);
            file = m[2];
            continue;
        }
        for (std::sregex_iterator t(line.begin(), line.end(), tag), end; t != end; ++t) {
            EXPECT_EQ((*t)[1] == "L" ? "t.c" : "./h.h", file) << line;
            EXPECT_EQ(std::stol((*t)[2]), number) << "in " << file << ": " << line;
            tags++;
        }
        number++;
    }
    EXPECT_EQ(18, tags);
    system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace

#ifdef KORVASH_EXTENDED_PATH
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(Prelvash, CompilerPreprocessOnlyWritesTheSameFile) {
    std::map<std::string, std::string> inputs = {
        {"t.c", "#include \"h.h\"\n#define SQ(x) ((x)*(x))\nint a = SQ(2); /* c\n */\n#pragma config WDT = OFF\n"},
        {"h.h", "int h;\n"}};
    std::string alone = stage_inputs(inputs);
    prelvash_run direct = run_prelvash(alone, {"-o", "t.i", "-e", "t.err", "t.c"});
    ASSERT_EQ(0, direct.status);
    std::string through = stage_inputs(inputs);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(through.c_str()) != 0)
            _exit(127);
        execl(KORVASH_EXTENDED_PATH, KORVASH_EXTENDED_PATH, "-E", "t.c", (char *)nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(direct.files["t.i"], read_file(through + "/t.i"));
    system(("rm -rf '" + alone + "' '" + through + "'").c_str());
}

}  // namespace
#endif
