// Every program of tests/programs, of tests/firmware and every generated one, compiled by the
// real korvash-extended and by the real korvash-traditional at -O- and at the
// default optimisation, run on the bench in the compiler's mode and checked.
// The hand-written programs (those of tests/firmware too) and the generated volatile-access ones also run
// through both compilers with each optimisation pass switched off alone and
// with more procedural abstraction rounds, so that a wrong rewrite of one
// pass shows as a wrong result. A share of the programs runs once more with
// interrupts while main runs, linked with an interrupt routine, so that a
// place the compiler's code keeps a value in that the routine changes shows
// as a difference. A
// compilation that stops at a rule without its action is skipped with the
// compiler's message;
// a program whose "modes:" comment leaves a mode out has no case in it.
//
// CTest runs every case in a process of its own (--gtest_filter naming it),
// so the cases are registered in main, only the one asked for when the
// filter names a single case: listing every program and naming every case
// costs about as much as running one, so such a run looks in each folder for
// the program the name gives instead. The runs at -O- and at the default
// optimisation trace their reductions (-x) and leave a record in
// RUN_RECORDS_DIR (those of
// korvash-traditional in its "traditional" folder), which the rule-coverage
// test reads instead of compiling every program again.
//
// The runs start the compilers of RUN_BIN_DIR (a release build, when the
// build names one) except a share that starts the sanitized ones of
// KORVASH_BIN_DIR: every hand-written program at one option set per
// compiler, the set chosen by the program's name, and every run of the
// constant-limit programs, which test the compilers' own arithmetic. A run that fails with the
// release compilers runs again with the sanitized ones, and the failure
// tells both. The sanitized-runs test then runs, with the sanitized
// compilers, the recorded runs that reach the rules no sanitized run reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/bench/program.h"

namespace fs = std::filesystem;

namespace {

struct OptionSet {
    const char *label;
    std::vector<std::string> options;
    bool hand_written_only;  // most generated families stay at -O- and the default
    bool recorded;           // traced and recorded for the rule coverage
};

const OptionSet OPTION_SETS[] = {
    {"O_minus", {"-O-"}, false, true},
    {"O_default", {}, false, true},
    // One optimisation pass off at a time.
    {"Ob_off", {"-Ob-"}, true, false},    // branch optimisations
    {"On_off", {"-On-"}, true, false},    // banking
    {"Ow_off", {"-Ow-"}, true, false},    // WREG tracking
    {"Oc_off", {"-Oc-"}, true, false},    // constant propagation through locals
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

// A share of the programs also runs with interrupts while main runs
// (bench::InterruptEvery), linked with one of the interrupt units below, at
// -O- and at the default by both compilers: each program without interrupt
// routines or vectors of its own (interrupt_free) that a hash of its name
// picks, one in INTERRUPT_SHARE. The hash also picks the unit, so that
// programs run under different routine bodies, one of its periods and the
// seed; the budget lengthens the period of a long run.
const OptionSet INTERRUPT_SETS[] = {
    {"irq_O_minus", {"-O-"}, false, false},
    {"irq_O_default", {}, false, false},
};
struct InterruptUnit {
    const char *file;  // relative to PROGRAMS_DIR
    bench::InterruptSource source;
    uint32_t periods[3];
};
const InterruptUnit INTERRUPT_UNITS[] = {
    {"units/irq_high.c", bench::InterruptSource::High, {1, 4, 16}},
    {"units/irq_low.c", bench::InterruptSource::Low, {1, 4, 16}},
    // The high routine also enters the low one: longer periods keep it cheap.
    {"units/irq_both.c", bench::InterruptSource::Both, {16, 32, 64}},
};
constexpr uint32_t INTERRUPT_SHARE = 8;
constexpr uint64_t INTERRUPT_BUDGET = 1000;

bool is_interrupt_set(const OptionSet *set) {
    return set >= std::begin(INTERRUPT_SETS) && set < std::end(INTERRUPT_SETS);
}

// FNV-1a: the same choice on every host, and a new program moves no other's.
uint32_t name_hash(const std::string &text) {
    uint32_t hash = 2166136261u;
    for (char ch : text) hash = (hash ^ (unsigned char)ch) * 16777619u;
    return hash;
}

// Text in characters a test name may hold.
std::string name_part(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char ch) { return !std::isalnum((unsigned char)ch); }, '_');
    return text;
}

// A program, whether it is one of the hand-written ones and whether all its
// runs start the sanitized compilers, with the parts of its names worked out
// once: every start of the runner names every case.
struct Source {
    fs::path path;
    bool hand_written;
    bool sanitized;
    bool every_set;  // runs with every option set, as the hand-written ones do
    std::string file_name;  // PROGRAM.c
    std::string id;         // PROGRAM in characters a test name may hold
};

// The programs of every folder, or, given the names a case's program may
// have (PROGRAM in characters a test name may hold), the files PROGRAM.c
// among them when there are such: a program whose file name holds other
// characters is found by listing every folder.
std::vector<Source> program_sources(const std::vector<std::string> &only_ids = {}) {
    std::vector<Source> sources;
    struct Folder {
        const char *dir;
        bool hand_written, sanitized, every_set;
    };
    // The volatile-access programs check what each pass may not do to an
    // access, the loop and induction programs every layout the passes give
    // a loop, and the bank-selection ones what each pass leaves of a bank or
    // W that a write changed, and the procedural-abstraction ones what the
    // passes before and after it leave of repeated code, and the pointer-fact
    // ones what each pass leaves of a pointer's target, so every pass is
    // switched off alone for them too, as for the data across a bank
    // boundary, which every pass may split. The firmware-shaped programs run as the
    // hand-written ones do.
    const Folder folders[] = {{PROGRAMS_DIR, true, false, true},       {FIRMWARE_DIR, true, false, true},
                              {GENERATED_DIR, false, false, false},
                              {BITFIELD_DIR, false, false, false},     {ROM_POINTER_DIR, false, false, false},
                              {COMPOUND_DIR, false, false, false},     {STRUCT_VALUE_DIR, false, false, false},
                              {OPERAND_DIR, false, false, false},      {MATHLIB_CHAIN_DIR, false, false, false},
                              {UNKNOWN_SIZE_DIR, false, false, false}, {CONST_LIMIT_DIR, false, true, false},
                              {VOLATILE_DIR, false, false, true},      {SHIFT_DIR, false, false, false},
                              {ISR_PLACE_DIR, false, false, false},    {CONSTPROP_DIR, false, false, false},
                              {CONDSTORE_DIR, false, false, true},     {BITTEST_DIR, false, false, false},
                              {SELFUPDATE_DIR, false, false, true},    {LOOP_DIR, false, false, true},
                              {INDUCTION_DIR, false, false, true},
                              {BANKING_DIR, false, false, true},       {WIDENED_COMPOUND_DIR, false, false, false},
                              {INDEX_DIR, false, false, false},         {CALL_DIR, false, false, false},
                              {PA_DIR, false, false, true},            {FRAME_OPERAND_DIR, false, false, false},
                              {FRAME_ORDER_DIR, false, false, false},
                              {NEGATION_DIR, false, false, false},     {TRUTH_VALUE_DIR, false, false, false},
                              {KNOWN_STORE_DIR, false, false, false},  {BANK_BOUNDARY_DIR, false, false, true},
                              {POINTER_FACT_DIR, false, false, true},  {VALUE_FACT_DIR, false, false, false},
                              {CONST_DIVISION_DIR, false, false, false}};
    auto add = [&](const Folder &folder, const fs::path &path) {
        sources.push_back({path, folder.hand_written, folder.sanitized, folder.every_set,
                           path.filename().string(), name_part(path.stem().string())});
    };
    std::error_code ec;
    for (const std::string &id : only_ids)
        for (const Folder &folder : folders) {
            fs::path path = fs::path(folder.dir) / (id + ".c");
            if (fs::is_regular_file(path, ec)) add(folder, path);
        }
    if (only_ids.empty() || sources.empty())
        for (const Folder &folder : folders)
            for (const auto &entry : fs::directory_iterator(folder.dir, ec))
                if (entry.path().extension() == ".c") add(folder, entry.path());
    std::sort(sources.begin(), sources.end(),
              [](const Source &a, const Source &b) { return a.file_name < b.file_name; });
    return sources;
}

struct Case {
    const Source *source;
    const OptionSet *set;
    bench::Mode mode;
};

// How a case shows in test output (and in CTest's name of it): the program
// and the option set, then the compiler when it is not korvash-extended.
std::string case_text(const Case &c) {
    std::string text = c.source->file_name + " " + c.set->label;
    return c.mode == bench::Mode::Extended ? text : text + " " + bench::compiler_name(c.mode);
}

const bench::Mode MODES[] = {bench::Mode::Extended, bench::Mode::Traditional};

const InterruptUnit *interrupt_choice(const Source &source, bench::InterruptEvery *every);

// Every program at every option set through both compilers, and the
// interrupt share at its option sets.
std::vector<Case> cases(const std::vector<Source> &sources) {
    std::vector<Case> all;
    for (const Source &source : sources)
        for (bench::Mode mode : MODES) {
            for (const OptionSet &set : OPTION_SETS)
                if (source.every_set || !set.hand_written_only)
                    all.push_back({&source, &set, mode});
            bench::InterruptEvery every;
            if (interrupt_choice(source, &every))
                for (const OptionSet &set : INTERRUPT_SETS) all.push_back({&source, &set, mode});
        }
    return all;
}

const char SUITE[] = "Bench/Program";

// PROGRAM_SET: korvash-extended's case and the name of every run record.
std::string program_set_id(const std::string &program, const OptionSet &set) { return program + "_" + set.label; }
std::string program_set_id(const Case &c) { return program_set_id(c.source->id, *c.set); }

// "RunsAndComputesItsExpectations/PROGRAM_SET" for korvash-extended,
// "Traditional/SET/PROGRAM" for korvash-traditional.
std::string case_name(const std::string &program, const OptionSet &set, bench::Mode mode) {
    if (mode == bench::Mode::Extended) return "RunsAndComputesItsExpectations/" + program_set_id(program, set);
    return "Traditional/" + std::string(set.label) + "/" + program;
}
std::string case_name(const Case &c) { return case_name(c.source->id, *c.set, c.mode); }

// RUN_RECORDS_DIR/PROGRAM_SET.run, or in the folder named after the mode for
// the compilers other than korvash-extended.
fs::path record_path(const Case &c) {
    fs::path dir = RUN_RECORDS_DIR;
    if (c.mode != bench::Mode::Extended) dir /= bench::mode_name(c.mode);
    return dir / (program_set_id(c) + ".run");
}

void write_record(const Case &c, const bench::RunSettings &settings, const bench::ProgramResult &result) {
    fs::path path = record_path(c);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream(path) << bench::run_record(c.source->path.string(), c.set->options, settings, result);
}

// Whether the case runs with the sanitized compilers although the others run
// with a release build: every case of a program of a sanitized folder; for a
// hand-written program, one option set per compiler, picked by a hash of the
// program's name (FNV-1a), so that a new program moves no other program's
// choice.
// The runs with interrupts start the release compilers too.
bool sanitized_share(const Case &c) {
    if (is_interrupt_set(c.set)) return false;
    if (c.source->sanitized) return true;
    if (!c.source->hand_written) return false;
    uint32_t hash = name_hash(c.source->file_name + bench::compiler_name(c.mode));
    return c.set == &OPTION_SETS[hash % std::size(OPTION_SETS)];
}

std::string file_text(const fs::path &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a program's comments say, and whether it and its units are free of
// interrupt routines, vectors and interrupts of their own: only such a
// program is linked with an interrupt unit.
struct ProgramFacts {
    bench::ProgramAnnotations annotations;
    bool interrupt_free = false;
};

bool uses_interrupts(const std::string &text) {
    static const std::regex own(R"(#\s*pragma\s+(interrupt|code\s+\w+\s*=))");
    return std::regex_search(text, own);
}

const ProgramFacts &facts_of(const Source *source) {
    static std::map<const Source *, ProgramFacts> read;
    auto found = read.find(source);
    if (found != read.end()) return found->second;
    ProgramFacts facts;
    const std::string text = file_text(source->path);
    std::string error;
    // A program whose comments cannot be read gets its cases, which then fail saying why.
    if (!bench::parse_annotations(text, &facts.annotations, &error)) {
        facts.annotations = {};
    } else {
        facts.interrupt_free = facts.annotations.interrupts.empty() && !facts.annotations.interrupt_every.period &&
                               !uses_interrupts(text);
        for (const std::string &unit : facts.annotations.units)
            facts.interrupt_free = facts.interrupt_free && !uses_interrupts(file_text(source->path.parent_path() / unit));
    }
    return read.emplace(source, facts).first->second;
}

// Whether the program's "modes:" comment lets it run in the case's mode.
bool runs_in_mode(const Case &c) { return bench::runs_in(facts_of(c.source).annotations, c.mode); }

// The interrupt unit and plan of a program of the interrupt share, or null.
const InterruptUnit *interrupt_choice(const Source &source, bench::InterruptEvery *every) {
    const uint32_t hash = name_hash("interrupts " + source.file_name);
    if (hash % INTERRUPT_SHARE != 0 || !facts_of(&source).interrupt_free) return nullptr;
    const uint32_t rest = hash / INTERRUPT_SHARE;
    const InterruptUnit &unit = INTERRUPT_UNITS[rest % std::size(INTERRUPT_UNITS)];
    const uint32_t pick = rest / std::size(INTERRUPT_UNITS);
    every->source = unit.source;
    every->period = unit.periods[pick % std::size(unit.periods)];
    every->seed = pick / std::size(unit.periods);
    return &unit;
}

class Program : public testing::Test {
  public:
    explicit Program(Case c) : case_(c) {}

    void TestBody() override {
        const std::string sanitized = KORVASH_BIN_DIR;
        bench::RunSettings settings;
        settings.compiler_dir = sanitized_share(case_) ? sanitized : RUN_BIN_DIR;
        settings.mode = case_.mode;
        settings.options = case_.set->options;
        settings.check_disassembly = true;
        if (case_.set->recorded) settings.options.push_back("-x");
        if (is_interrupt_set(case_.set)) {
            const InterruptUnit *unit = interrupt_choice(*case_.source, &settings.interrupt_every);
            settings.extra_units.push_back((fs::path(PROGRAMS_DIR) / unit->file).string());
            settings.interrupt_budget = INTERRUPT_BUDGET;
        }
        bench::ProgramResult result = bench::run_program(case_.source->path.string(), settings);
        if (case_.set->recorded) write_record(case_, settings, result);
        std::string options;
        for (const std::string &o : case_.set->options) options += " " + o;
        std::string program = case_.source->file_name;
        if (case_.mode != bench::Mode::Extended) program += std::string(" by ") + bench::compiler_name(case_.mode);
        for (const std::string &unit : settings.extra_units) program += " linked with " + unit;
        if (result.outcome == bench::Outcome::Skip) GTEST_SKIP() << program << ": " << result.reason;
        std::string again;
        if (result.outcome == bench::Outcome::Fail && settings.compiler_dir != sanitized) {
            bench::RunSettings checked = settings;
            checked.compiler_dir = sanitized;
            again = "\nwith the sanitized compilers of " + sanitized + ": " +
                    bench::status_line(case_.source->path.string(), checked,
                                       bench::run_program(case_.source->path.string(), checked));
        }
        EXPECT_EQ(result.outcome, bench::Outcome::Pass)
            << program << " with options [" << options << " ] by the compilers of " << settings.compiler_dir << ": "
            << result.reason << again;
    }

  private:
    Case case_;
};

// The filter names one case when it is a plain test name, as CTest gives it.
bool names_one_case(const std::string &filter) { return filter.find_first_of("*?:-") == std::string::npos; }

// The PROGRAM parts that a case named SUITE.NAME may have: one for each
// option set and compiler whose case name, PROGRAM aside, the name is.
std::vector<std::string> program_ids_of(const std::string &filter) {
    std::vector<std::string> ids;
    const std::string suite = std::string(SUITE) + ".";
    if (filter.rfind(suite, 0) != 0) return ids;
    const std::string name = filter.substr(suite.size());
    std::vector<const OptionSet *> sets;
    for (const OptionSet &set : OPTION_SETS) sets.push_back(&set);
    for (const OptionSet &set : INTERRUPT_SETS) sets.push_back(&set);
    for (const OptionSet *set : sets)
        for (bench::Mode mode : MODES) {
            const std::string around = case_name("*", *set, mode);  // no name of one case holds a '*'
            const size_t before = around.find('*'), after = around.size() - before - 1;
            if (name.size() <= around.size() - 1 || name.compare(0, before, around, 0, before) != 0 ||
                name.compare(name.size() - after, after, around, before + 1, after) != 0)
                continue;
            std::string id = name.substr(before, name.size() - before - after);
            if (name_part(id) == id && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    return ids;
}

}  // namespace

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string filter = GTEST_FLAG_GET(filter);
    bool only_one = names_one_case(filter) && !GTEST_FLAG_GET(list_tests);
    static const std::vector<Source> sources =
        program_sources(only_one ? program_ids_of(filter) : std::vector<std::string>{});
    for (const Case &c : cases(sources)) {
        std::string name = case_name(c);
        if (only_one && filter != std::string(SUITE) + "." + name) continue;
        if (!runs_in_mode(c)) continue;
        testing::RegisterTest(SUITE, name.c_str(), nullptr, case_text(c).c_str(), __FILE__, __LINE__,
                              [c]() -> testing::Test * { return new Program(c); });
    }
    return RUN_ALL_TESTS();
}
