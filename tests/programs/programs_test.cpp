// Every program of tests/programs and every generated one, compiled by the
// real korvash-extended at -O- and at the default optimisation, run on the
// bench and checked. The hand-written programs also run with each
// optimisation pass switched off alone and with more procedural abstraction
// rounds, so that a wrong rewrite of one pass shows as a wrong result. A
// compilation that stops at code not built yet is skipped with the
// compiler's message.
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
    bool hand_written_only;  // the generated families stay at -O- and the default
};

const OptionSet OPTION_SETS[] = {
    {"O_minus", {"-O-"}, false},
    {"O_default", {}, false},
    // One optimisation pass off at a time.
    {"Ob_off", {"-Ob-"}, true},    // branch optimisations
    {"On_off", {"-On-"}, true},    // banking
    {"Ow_off", {"-Ow-"}, true},    // WREG tracking
    {"Os_off", {"-Os-"}, true},    // straightening
    {"Ot_off", {"-Ot-"}, true},    // tail merging
    {"Ou_off", {"-Ou-"}, true},    // unreachable code removal
    {"Op_off", {"-Op-"}, true},    // copy propagation
    {"Or_off", {"-Or-"}, true},    // redundant store elimination
    {"Od_off", {"-Od-"}, true},    // dead code removal
    {"Opa_off", {"-Opa-"}, true},  // procedural abstraction
    // Procedural abstraction with twice the default rounds.
    {"pa_8", {"-pa", "8"}, true},
};

struct Case {
    fs::path source;
    const OptionSet *set;
};

// How a case shows in test output: the program and the option set.
void PrintTo(const Case &c, std::ostream *out) { *out << c.source.filename().string() << " " << c.set->label; }

// A program, or a directory of programs, and whether it is one of the
// hand-written ones.
struct Source {
    fs::path path;
    bool hand_written;
};

std::vector<Source> program_sources() {
    std::vector<Source> sources;
    const Source dirs[] = {{PROGRAMS_DIR, true}, {GENERATED_DIR, false}, {BITFIELD_DIR, false}};
    for (const Source &dir : dirs) {
        std::error_code ec;
        for (const auto &entry : fs::directory_iterator(dir.path, ec))
            if (entry.path().extension() == ".c") sources.push_back({entry.path(), dir.hand_written});
    }
    std::sort(sources.begin(), sources.end(),
              [](const Source &a, const Source &b) { return a.path.filename() < b.path.filename(); });
    return sources;
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Source &source : program_sources())
        for (const OptionSet &set : OPTION_SETS)
            if (source.hand_written || !set.hand_written_only) all.push_back({source.path, &set});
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
