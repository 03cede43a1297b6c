// The coffdump program: dump on standard output, exit status.
#include "coff_test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs coffdump with `args`, standard output into `out_path`, TZ=UTC; gives
// its exit status.
static int s_run_coffdump(const std::vector<std::string> &args, const std::string &out_path) {
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            _exit(127);
        dup2(fd, 1);
        dup2(fd, 2);
        setenv("TZ", "UTC", 1);
        std::vector<char *> argv;
        argv.push_back((char *)COFFDUMP_PATH);
        for (const std::string &a : args)
            argv.push_back((char *)a.c_str());
        argv.push_back(nullptr);
        execv(COFFDUMP_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static std::string s_text(const std::string &path) {
    std::vector<unsigned char> b = test_read_file(path);
    return std::string(b.begin(), b.end());
}

TEST(Coffdump, DumpsAnObjectFile) {
    TestDir dir;
    std::string obj = dir.file("small.o"), out = dir.file("out.txt");
    Coff *c = test_small_object(obj.c_str());
    ASSERT_EQ(coff_write(c), 1);
    coff_free(c);
    EXPECT_EQ(s_run_coffdump({obj}, out), 0);
    EXPECT_EQ(s_text(out), test_small_dump(obj));
}

TEST(Coffdump, RefusedFileAndWrongCommandLine) {
    TestDir dir;
    std::string out = dir.file("out.txt"), absent = dir.file("absent.o");
    EXPECT_EQ(s_run_coffdump({absent}, out), 1);
    EXPECT_EQ(s_text(out), "Could not open file '" + absent + "'.\n");
    EXPECT_EQ(s_run_coffdump({}, out), 2);
    EXPECT_EQ(s_text(out), "usage: coffdump FILE\n");
}
