// korvash-traditional run on a data-only source: the object's file header
// carries no extended flag, only the generic-processor flag when no device
// is named.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "object/coffutil.h"

namespace fs = std::filesystem;

struct header_case {
    // Used as the generated test's name suffix, so it must be unique among the cases and hold only
    // characters gtest accepts in names.
    const char *what;
    // Pasted unquoted into the shell command, so an empty string adds no argument.
    const char *options;
    uint16_t flags;
};

class TraditionalHeaderTest : public testing::TestWithParam<header_case> {};

TEST_P(TraditionalHeaderTest, DataOnlyUnitFlags) {
    // A writable array, because mkdtemp replaces the X's in place with the name it created.
    char pattern[] = "/tmp/korvash-hdr-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    fs::path dir = pattern;
    std::ofstream(dir / "t.c") << "char x;\nint y = 3;\n";
    // The cd comes first so that the relative names t.c, t.o and out.txt all resolve inside the
    // temporary directory.
    std::string command = "cd '" + dir.string() + "' && '" KORVASH_BIN_DIR "/korvash-traditional' " +
                          GetParam().options + " t.c -fo=t.o > out.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Coff *c = coff_read((dir / "t.o").c_str());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->fhdr.f_flags, GetParam().flags);
    coff_free(c);
    // With an error_code, remove_all reports a file-system failure there instead of throwing.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

INSTANTIATE_TEST_SUITE_P(Processors, TraditionalHeaderTest,
                         testing::Values(header_case{"Generic", "", 0x8000},
                                         header_case{"NamedDevice", "-p8f2455", 0x0000}),
                         [](const auto &info) { return std::string(info.param.what); });
