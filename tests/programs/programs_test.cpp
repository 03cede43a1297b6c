// Every program of tests/programs and every generated one, compiled by the
// real korvash-extended at -O- and at the default optimisation, run on the
// bench and checked. The hand-written programs also run with each
// optimisation pass switched off alone and with more procedural abstraction
// rounds, so that a wrong rewrite of one pass shows as a wrong result. A
// compilation that stops at code not built yet is skipped with the
// compiler's message.
//
// CTest runs every case in a process of its own (--gtest_filter naming it),
// so the cases are registered in main, only the one asked for when the
// filter names a single case: registering all of them costs more than
// running one. The runs at -O- and at the default optimisation trace their
// reductions (-x) and leave a record in RUN_RECORDS_DIR, which the
// rule-coverage test reads instead of compiling every program again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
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
    bool recorded;           // traced and recorded for the rule coverage
};

const OptionSet OPTION_SETS[] = {
    {"O_minus", {"-O-"}, false, true},
    {"O_default", {}, false, true},
    // One optimisation pass off at a time.
    {"Ob_off", {"-Ob-"}, true, false},    // branch optimisations
    {"On_off", {"-On-"}, true, false},    // banking
    {"Ow_off", {"-Ow-"}, true, false},    // WREG tracking
    {"Os_off", {"-Os-"}, true, false},    // straightening
    {"Ot_off", {"-Ot-"}, true, false},    // tail merging
    {"Ou_off", {"-Ou-"}, true, false},    // unreachable code removal
    {"Op_off", {"-Op-"}, true, false},    // copy propagation
    {"Or_off", {"-Or-"}, true, false},    // redundant store elimination
    {"Od_off", {"-Od-"}, true, false},    // dead code removal
    {"Opa_off", {"-Opa-"}, true, false},  // procedural abstraction
    // Procedural abstraction with twice the default rounds.
    {"pa_8", {"-pa", "8"}, true, false},
};

struct Case {
    fs::path source;
    const OptionSet *set;
};

// How a case shows in test output: the program and the option set.
std::string case_text(const Case &c) { return c.source.filename().string() + " " + c.set->label; }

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

const char SUITE[] = "Bench/Program";

// "PROGRAM_SET", in characters a test name may hold.
std::string case_id(const Case &c) {
    std::string id = c.source.stem().string() + "_" + c.set->label;
    std::replace_if(id.begin(), id.end(), [](char ch) { return !std::isalnum((unsigned char)ch); }, '_');
    return id;
}

std::string case_name(const Case &c) { return "RunsAndComputesItsExpectations/" + case_id(c); }

// What the coverage script reads of a traced run: the program, the option
// set, the status line and the compiler's output with the reductions.
void write_record(const Case &c, const bench::RunSettings &settings, const bench::ProgramResult &result) {
    std::error_code ec;
    fs::create_directories(RUN_RECORDS_DIR, ec);
    std::string status = bench::status_line(c.source.string(), settings, result);
    std::ofstream record(fs::path(RUN_RECORDS_DIR) / (case_id(c) + ".run"));
    record << "program: " << c.source.string() << "\noptions:";
    for (const std::string &o : c.set->options) record << " " << o;
    record << "\nstatus: " << status.substr(0, status.find('\n')) << "\n" << result.compiler_output;
}

class Program : public testing::Test {
  public:
    explicit Program(Case c) : case_(std::move(c)) {}

    void TestBody() override {
        bench::RunSettings settings;
        settings.compiler_dir = KORVASH_BIN_DIR;
        settings.options = case_.set->options;
        if (case_.set->recorded) settings.options.push_back("-x");
        bench::ProgramResult result = bench::run_program(case_.source.string(), settings);
        if (case_.set->recorded) write_record(case_, settings, result);
        std::string options;
        for (const std::string &o : case_.set->options) options += " " + o;
        if (result.outcome == bench::Outcome::Skip)
            GTEST_SKIP() << case_.source.filename().string() << ": " << result.reason;
        EXPECT_EQ(result.outcome, bench::Outcome::Pass)
            << case_.source.filename().string() << " with options [" << options << " ]: " << result.reason;
    }

  private:
    Case case_;
};

// The filter names one case when it is a plain test name, as CTest gives it.
bool names_one_case(const std::string &filter) { return filter.find_first_of("*?:-") == std::string::npos; }

}  // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string filter = GTEST_FLAG_GET(filter);
    bool only_one = names_one_case(filter) && !GTEST_FLAG_GET(list_tests);
    for (const Case &c : cases()) {
        std::string name = case_name(c);
        if (only_one && filter != std::string(SUITE) + "." + name) continue;
        testing::RegisterTest(SUITE, name.c_str(), nullptr, case_text(c).c_str(), __FILE__, __LINE__,
                              [c]() -> testing::Test * { return new Program(c); });
    }
    return RUN_ALL_TESTS();
}
