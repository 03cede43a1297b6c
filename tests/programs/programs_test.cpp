// Every program of tests/programs and every generated one, compiled by the
// real korvash-extended at -O- and at the default optimisation, run on the
// bench and checked. A compilation that stops at code not built yet is
// skipped with the compiler's message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/bench/program.h"

namespace fs = std::filesystem;

namespace {

struct OptionSet {
    const char *label;
    std::vector<std::string> options;
};

const OptionSet OPTION_SETS[] = {
    {"O_minus", {"-O-"}},
    {"O_default", {}},
};

struct Case {
    fs::path source;
    const OptionSet *set;
};

// How a case shows in test output: the program and the option set.
void PrintTo(const Case &c, std::ostream *out) { *out << c.source.filename().string() << " " << c.set->label; }

std::vector<fs::path> program_sources() {
    std::vector<fs::path> sources;
    for (const char *dir : {PROGRAMS_DIR, GENERATED_DIR, BITFIELD_DIR}) {
        std::error_code ec;
        for (const auto &entry : fs::directory_iterator(dir, ec))
            if (entry.path().extension() == ".c") sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end(),
              [](const fs::path &a, const fs::path &b) { return a.filename() < b.filename(); });
    return sources;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const fs::path &source : program_sources())
        for (const OptionSet &set : OPTION_SETS) all.push_back({source, &set});
    return all;
}

std::string case_name(const testing::TestParamInfo<Case> &info) {
    std::string name = info.param.source.stem().string() + "_" + info.param.set->label;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum((unsigned char)c); }, '_');
    return name;
}

class Program : public testing::TestWithParam<Case> {};

TEST_P(Program, RunsAndComputesItsExpectations) {
    const Case &c = GetParam();
    bench::RunSettings settings;
    settings.compiler_dir = KORVASH_BIN_DIR;
    settings.options = c.set->options;
    bench::ProgramResult result = bench::run_program(c.source.string(), settings);
    std::string options;
    for (const std::string &o : c.set->options) options += " " + o;
    if (result.outcome == bench::Outcome::Skip) GTEST_SKIP() << c.source.filename().string() << ": " << result.reason;
    EXPECT_EQ(result.outcome, bench::Outcome::Pass)
        << c.source.filename().string() << " with options [" << options << " ]: " << result.reason;
}

INSTANTIATE_TEST_SUITE_P(Bench, Program, testing::ValuesIn(cases()), case_name);

}  // namespace
