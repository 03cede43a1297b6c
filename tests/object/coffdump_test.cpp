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

// The file of test_small_object in dir.
static std::string s_small_object_file(const TestDir &dir) {
    std::string obj = dir.file("small.o");
    Coff *c = test_small_object(obj.c_str());
    EXPECT_EQ(coff_write(c), 1);
    coff_free(c);
    return obj;
}

TEST(Coffdump, DumpsAnObjectFile) {
    TestDir dir;
    std::string obj = s_small_object_file(dir), out = dir.file("out.txt");
    EXPECT_EQ(s_run_coffdump({obj}, out), 0);
    EXPECT_EQ(s_text(out), test_small_dump(obj));
}

TEST(Coffdump, RefusedFileAndWrongCommandLine) {
    TestDir dir;
    std::string out = dir.file("out.txt"), absent = dir.file("absent.o");
    EXPECT_EQ(s_run_coffdump({absent}, out), 1);
    EXPECT_EQ(s_text(out), "Could not open file '" + absent + "'.\n");
    EXPECT_EQ(s_run_coffdump({"-d", absent}, out), 1);
    EXPECT_EQ(s_text(out), "Could not open file '" + absent + "'.\n");
    // --help prints the usage text, which names the option; a wrong
    // command line prints it too.
    EXPECT_EQ(s_run_coffdump({"--help"}, out), 0);
    const std::string usage = s_text(out);
    EXPECT_EQ(usage.substr(0, usage.find('\n')), "usage: coffdump [-d | --disassemble] FILE");
    EXPECT_NE(usage.find("-d, --disassemble  prints each code section as assembly"), std::string::npos) << usage;
    for (const std::vector<std::string> &wrong : std::vector<std::vector<std::string>>{
             {}, {"-d"}, {"--disassemble"}, {"-x", absent}, {absent, absent}, {"--disassemble=1", absent}}) {
        EXPECT_EQ(s_run_coffdump(wrong, out), 2) << wrong.size();
        EXPECT_EQ(s_text(out), usage);
    }
}

// -d and --disassemble print the code sections as assembly instead of the dump.
TEST(Coffdump, DisassemblesWithTheOption) {
    TestDir dir;
    std::string obj = s_small_object_file(dir), out = dir.file("out.txt");
    const std::string expected = "Disassembly of '" + obj + "', extended instruction set\n"
                                 "\n"
                                 "Section 1 'code': 4 bytes\n"
                                 "\n"
                                 "main:\n"
                                 "                   ; main.c:12\n"
                                 "000000  0e12       movlw   0x12\n"
                                 "000002  ef34       goto    main-3\n";
    for (const char *option : {"-d", "--disassemble"}) {
        EXPECT_EQ(s_run_coffdump({option, obj}, out), 0);
        EXPECT_EQ(s_text(out), expected) << option;
    }
    EXPECT_EQ(s_run_coffdump({obj, "-d"}, out), 0);
    EXPECT_EQ(s_text(out), expected);
}
