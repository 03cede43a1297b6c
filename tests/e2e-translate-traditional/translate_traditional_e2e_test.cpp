// korvash-traditional end to end. Each source in cases/ is compiled with -x
// and the options named on its first line ("// options: -scs") in a scratch
// directory; its standard output (the directory removed from file names)
// followed by "exit status N" must equal the .expected file beside it (a
// case whose local nothing reads names -Oc-, which would remove its store and
// the reductions it shows). Data units are also written and their objects
// read back through coffdump.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/e2e_run.h"

namespace fs = std::filesystem;

namespace {

class TraditionalE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/korvash-e2e-traditional-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        work_ = fs::canonical(pattern);
    }
    void TearDown() override { fs::remove_all(work_); }

    // Runs program with args in the work directory: stdout and exit status.
    std::pair<std::string, int> Run(const std::string &program, std::vector<std::string> args) {
        fs::path output = work_ / "stdout.txt";
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        int status = RunProgram(program, args, work_, output);
        return {ReplaceAll(ReadFile(output), work_.string() + "/", ""), status};
    }

    std::pair<std::string, int> Compile(const std::string &source_name,
                                        std::vector<std::string> options) {
        options.push_back((work_ / source_name).string());
        return Run((fs::path(KORVASH_BIN_DIR) / "korvash-traditional").string(), options);
    }

    // The s_flags of every section header of an object, in order.
    std::vector<unsigned> SectionFlags(const std::string &object) {
        std::string dump = Run(COFFDUMP_PATH, {(work_ / object).string()}).first;
        std::vector<unsigned> flags;
        static const std::regex line(R"(s_flags=(0x[0-9a-fA-F]+))");
        for (std::sregex_iterator it(dump.begin(), dump.end(), line), end; it != end; ++it)
            flags.push_back(static_cast<unsigned>(std::stoul((*it)[1], nullptr, 16)));
        return flags;
    }

    fs::path work_;
};

// ---- the cases ---------------------------------------------------------

class TraditionalCase : public TraditionalE2E, public ::testing::WithParamInterface<std::string> {};

TEST_P(TraditionalCase, DumpAndMessages) {
    const std::string &name = GetParam();
    fs::path source = fs::path(CASES_DIR) / (name + ".c");
    fs::copy_file(source, work_ / (name + ".c"));
    std::vector<std::string> options = {"-x"};
    std::string first_line;
    std::getline(*std::make_unique<std::ifstream>(source), first_line);
    const std::string marker = "// options:";
    if (first_line.rfind(marker, 0) == 0) {
        std::istringstream words(first_line.substr(marker.size()));
        for (std::string w; words >> w;)
            options.push_back(w);
    }
    auto [out, status] = Compile(name + ".c", options);
    EXPECT_EQ(out + "exit status " + std::to_string(status) + "\n",
              ReadFile(fs::path(CASES_DIR) / (name + ".expected")));
}

INSTANTIATE_TEST_SUITE_P(Cases, TraditionalCase, ::testing::ValuesIn(SourceNames(CASES_DIR)),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             return info.param;
                         });

// ---- objects -----------------------------------------------------------

constexpr unsigned kAccess = 0x8000;

// -Oa+ makes unqualified RAM data near and puts the default data sections
// into access memory; -Oa- (the default) and a later -Oa- leave both far.
TEST_F(TraditionalE2E, AccessRamOptionPlacesTheDefaultDataSections) {
    std::ofstream(work_ / "data.c") << "int x = 1;\nint y;\nnear char z;\n";
    struct Row {
        std::vector<std::string> options;
        bool access;
    } rows[] = {{{}, false}, {{"-Oa+"}, true}, {{"-Oa"}, true}, {{"-Oa+", "-Oa-"}, false}};
    for (const Row &row : rows) {
        std::string trace;
        for (const std::string &o : row.options)
            trace += o + " ";
        SCOPED_TRACE(trace);
        fs::remove(work_ / "data.o");
        auto [out, status] = Compile("data.c", row.options);
        if (row.access) {
            // Every object is near in an access section: nothing to report.
            EXPECT_EQ(out, "");
            EXPECT_EQ(status, 0);
            std::vector<unsigned> flags = SectionFlags("data.o");
            ASSERT_FALSE(flags.empty());
            int access = static_cast<int>(
                std::count_if(flags.begin(), flags.end(), [](unsigned f) { return f & kAccess; }));
            EXPECT_EQ(access, 2);  // the idata and the udata section
        } else {
            // The near z does not belong in a section outside access memory.
            EXPECT_NE(out.find("Error [1303]"), std::string::npos) << out;
            EXPECT_EQ(status, 1);
        }
    }
    // A far object in the access sections is only worth a warning.
    std::ofstream(work_ / "far.c") << "far int w;\nint v;\n";
    auto [out, status] = Compile("far.c", {"-Oa+"});
    EXPECT_NE(out.find("Warning [2001]"), std::string::npos) << out;
    EXPECT_EQ(status, 0);
    std::vector<unsigned> flags = SectionFlags("far.o");
    EXPECT_TRUE(std::any_of(flags.begin(), flags.end(), [](unsigned f) { return f & kAccess; }));
}

// The frame offsets of a function's locals, read from the object's symbols
// (storage class 1, automatic), as "name=offset" joined by spaces.
std::string LocalOffsets(const std::string &dump) {
    static const std::regex symbol(R"(_n_name=(\w+), n_value=0x([0-9a-fA-F]+), n_scnum=-1, n_type=0x[0-9a-fA-F]+, n_sclass=1,)");
    std::string out;
    for (std::sregex_iterator it(dump.begin(), dump.end(), symbol), end; it != end; ++it)
        out += (out.empty() ? "" : " ") + (*it)[1].str() + "=" + std::to_string(std::stoul((*it)[2], nullptr, 16));
    return out;
}

// Frame byte 0 is the one every instruction reaches directly: the local that
// gains most there (its uses, those in loops weighing most, a 2-byte local
// twice) takes it while optimising, the others keep their order behind it.
// -O- keeps the declaration order.
TEST_F(TraditionalE2E, MostUsedLocalTakesFrameByteZero) {
    struct Row {
        const char *body;
        const char *optimised;
        const char *declared;
    } rows[] = {
        {"unsigned int a = 1; unsigned long b = 2; unsigned char i;\n"
         "for (i = 0; i < n; i++) out += i;\nout += a + (unsigned int)b;\n",
         "a=1 b=3 i=0", "a=0 b=2 i=6"},
        // Two turns of the loop's test and step on i against a 2-byte
        // local used in the loop as often: the 2-byte one gains more.
        {"unsigned char i; unsigned int s = 0;\nfor (i = 0; i < n; i++) s += n;\nout = s;\n",
         "i=2 s=0", "i=0 s=1"},
        // Already first: nothing moves.
        {"unsigned char i; char c = 3;\nfor (i = 0; i < n; i++) out += c;\n", "i=0 c=1", "i=0 c=1"},
        // A local whose address is taken moves as well; the code reads
        // its offset as it selects.
        {"unsigned char k = 5; unsigned char j; unsigned char *p = &k;\n"
         "for (j = 0; j < n; j++) out += *p + j;\n",
         "k=1 j=0 p=2", "k=0 j=1 p=2"},
        // An array gains only by the accesses that start at its byte 0: its
        // other elements and a computed index are PLUSW2 wherever it lies.
        {"unsigned char a[4]; unsigned char b;\n"
         "a[1] = n; a[2] = n; a[3] = n; b = a[1] + a[2] + a[3]; out = b;\n",
         "a=1 b=0", "a=0 b=4"},
        {"unsigned char b; unsigned char a[4];\n"
         "b = n; a[0] = n; a[3] = b; out = a[0] + a[3]; out += a[0];\n",
         "b=4 a=0", "b=0 a=1"},
        // A member at offset 0 counts; the others do not.
        {"struct { unsigned char m; unsigned int w; } s; unsigned char c;\n"
         "s.w = n; c = n; out = s.w + c;\n",
         "s=1 c=0", "s=0 c=3"},
        {"struct { unsigned char m; unsigned int w; } s; unsigned char c;\n"
         "c = n;\nfor (s.m = 0; s.m < n; s.m++) out += s.m;\nout += c;\n",
         "s=0 c=3", "s=0 c=3"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.body);
        std::ofstream(work_ / "frame.c") << "volatile unsigned char n;\nunsigned int out;\nvoid main(void) {\n"
                                         << row.body << "}\n";
        for (bool optimise : {true, false}) {
            std::vector<std::string> options = {"-p", "8F8722", "-fo", (work_ / "frame.o").string()};
            if (!optimise) options.push_back("-O-");
            auto [out, status] = Compile("frame.c", options);
            ASSERT_EQ(status, 0) << out;
            EXPECT_EQ(LocalOffsets(Run(COFFDUMP_PATH, {(work_ / "frame.o").string()}).first),
                      optimise ? row.optimised : row.declared);
        }
    }
}

}  // namespace
