#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "isolate.h"
#include "support/outfile.h"

namespace {

// Two names are one file when they are one regular file, existing (links
// and hard links included) or yet to be made (other spellings of a place).
TEST(OutputFile, NamesOfOneFile) {
    std::string dir = make_temp_dir();
    isolated_run run = run_isolated(dir, [] {
        mkdir("d", 0755);
        fclose(fopen("a", "w"));
        fclose(fopen("b", "w"));
        if (symlink("a", "link") != 0 || link("a", "hard") != 0 || symlink("d", "dlink") != 0)
            return std::string("no links");
        const struct {
            const char *first, *second;
            bool same;
        } table[] = {
            {"a", "a", true},           {"./a", "a", true},         {"d/../a", "a", true},
            {"link", "a", true},        {"hard", "a", true},        {"a", "b", false},
            {"a", "missing", false},    {"new", "./new", true},     {"d/../new", "new", true},
            {"dlink/new", "d/new", true}, {"d/new", "new", false},  {"/dev/null", "/dev/null", false},
        };
        std::string wrong;
        for (const auto &row : table)
            if (outfile_same(row.first, row.second) != row.same)
                wrong += std::string(row.first) + " " + row.second + "; ";
        return wrong;
    });
    EXPECT_EQ(run.summary, "");
    std::filesystem::remove_all(dir);
}

// Opening writes only: a pipe without a reader fails at once, one with a
// reader opens; what is written either way reaches the file or is noticed.
TEST(OutputFile, OpensForWritingOnly) {
    std::string dir = make_temp_dir();
    std::string pipe_name = dir + "/pipe";
    ASSERT_EQ(mkfifo(pipe_name.c_str(), 0644), 0);
    EXPECT_EQ(outfile_open(pipe_name.c_str(), true), nullptr);
    int reader = open(pipe_name.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FILE *stream = outfile_open(pipe_name.c_str(), true);
    ASSERT_NE(stream, nullptr);
    fputs("text", stream);
    EXPECT_TRUE(outfile_close(stream));
    char buffer[8] = {};
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 4);
    close(reader);

    FILE *full = outfile_open("/dev/full", false);
    ASSERT_NE(full, nullptr);
    fputs("text", full);
    EXPECT_FALSE(outfile_intact(full));
    EXPECT_FALSE(outfile_close(full));

    std::string file = dir + "/f";
    FILE *fresh = outfile_open(file.c_str(), false);
    fputs("old text", fresh);
    EXPECT_TRUE(outfile_close(fresh));
    fresh = outfile_open(file.c_str(), false);  // emptied first
    fputs("new", fresh);
    EXPECT_TRUE(outfile_close(fresh));
    FILE *appended = outfile_open(file.c_str(), true);
    fputs("+", appended);
    EXPECT_TRUE(outfile_close(appended));
    EXPECT_EQ(read_file(file), "new+");
    unlink(file.c_str());
    unlink(pipe_name.c_str());
    rmdir(dir.c_str());
}

}  // namespace
