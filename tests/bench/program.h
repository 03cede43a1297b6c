// Runs one C program on the bench: compiles it with the real compiler of the
// mode asked for, korvash-extended or korvash-traditional (which runs the
// real prelvash), into a fresh temporary directory, with the other units its
// "units:" comments name (each compiled alike), loads the objects with the
// bench loader and the runtime library of that mode, runs it from the
// start-up until main returns on the core in that mode, and checks the
// values the program's expectation comments name. tests/programs/README.md
// documents the comment syntax.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/bench/core.h"
#include "tests/bench/loader.h"

namespace bench {

// The device every program is compiled for, by either compiler: it has the
// extended mode, 64K of program memory and data memory up to the special
// function registers.
constexpr const char *PROGRAM_DEVICE = "8F8722";
constexpr uint64_t DEFAULT_CYCLE_CAP = 5000000;

// One "expect:" comment: the bytes at symbol + offset, read little-endian,
// must equal value; or, written reads(...) or writes(...), each of those
// bytes must have been read or written value times by the program's
// instructions (Core::reads_of, Core::writes_of).
enum class Counted { Value, Reads, Writes };
struct Expectation {
    int line = 0;            // source line of the comment
    std::string text;        // as written, for messages
    std::string symbol;
    bool indexed = false;    // written as symbol[index]
    uint32_t index = 0;
    uint32_t offset = 0;     // written as symbol+offset
    int width = 0;           // bits; 0 when taken from the symbol's type
    int64_t value = 0;       // as written (may be negative)
    Counted counted = Counted::Value;
};

// The instruction-set mode a program is compiled and run in. It decides the
// compiler, the core's and the loader's mode and the runtime library's
// calling contract (program.cpp holds the one table of them).
enum class Mode { Extended, Traditional };
const char *mode_name(Mode mode);      // "extended", "traditional"
const char *compiler_name(Mode mode);  // "korvash-extended", "korvash-traditional"
// A mode by its name; false when the name is none.
bool parse_mode(const std::string &name, Mode *mode);

// Interrupts raised while main runs: the source's vectors, each entered 1
// to period cycles (pseudo-random from seed) after its routine last
// returned (InterruptPlan). A period of 0 raises none.
struct InterruptEvery {
    InterruptSource source = InterruptSource::High;
    uint32_t period = 0;
    uint64_t seed = 0;
};
// "high 16 7" as the comment and bench-run write it.
std::string interrupt_every_text(const InterruptEvery &every);

// What the comments of a program ask for.
struct ProgramAnnotations {
    std::vector<Expectation> expectations;
    std::vector<std::string> options;  // from "options:" comments, in order
    std::vector<Mode> modes;           // from "modes:" comments; none: every mode
    // From "interrupt:" comments, in order: after main returns, each one is
    // raised (true: high priority) and run until its routine returns.
    std::vector<bool> interrupts;
    // From an "interrupt-every:" comment: interrupts raised while main runs.
    InterruptEvery interrupt_every;
    // From "units:" comments, in order: the other sources of the program,
    // relative to its folder, compiled with the same compiler and options
    // and linked with it.
    std::vector<std::string> units;
    // From a "device:" comment: the processor the program is compiled for,
    // empty for PROGRAM_DEVICE (a program that needs more program memory
    // than it has names one).
    std::string device;
    // From an "ends-at:" comment: the function whose entry ends the run as
    // main's return would, for a main that never returns; empty: main's
    // return ends it.
    std::string ends_at;
    // From a "data-banks:" comment: "one", every data region of the
    // placement one bank; "joined", two banks joined into one region where
    // the sections larger than a bank go (tests/bench/loader.h).
    DataRegions data_regions = DataRegions::Spanning;
};

// Whether a program with these annotations runs in the mode: a program that
// needs what only one mode has (near RAM data, which has no place in the
// extended mode) names its modes.
bool runs_in(const ProgramAnnotations &annotations, Mode mode);

// Reads the "expect:", "options:", "modes:", "interrupt:",
// "interrupt-every:", "units:", "device:", "ends-at:" and "data-banks:" comments of a source text.
// False with *error naming the line when a comment is malformed.
bool parse_annotations(const std::string &source, ProgramAnnotations *annotations,
                       std::string *error);

enum class Outcome { Pass, Fail, Skip };
const char *outcome_name(Outcome outcome);

struct RunSettings {
    std::string compiler_dir;           // holds both compilers and prelvash
    Mode mode = Mode::Extended;
    std::vector<std::string> options;   // compiler options of the option set
    uint64_t cycle_cap = DEFAULT_CYCLE_CAP;
    bool keep_directory = false;        // leave the temporary directory behind
    // More units linked with the program (paths), after those its "units:"
    // comments name, compiled alike: the suite's interrupt routines.
    std::vector<std::string> extra_units;
    // Interrupts raised while main runs, instead of the program's
    // "interrupt-every:" comment when the period is not 0.
    InterruptEvery interrupt_every;
    // When not 0, the period grows so that the run with interrupts takes
    // about this many at most: to 2 x the cycles of the run without them /
    // the budget when that is longer.
    uint64_t interrupt_budget = 0;
    // Profile the run without interrupts (ProgramResult::profile).
    bool profile = false;
    // Hold the disassembly of every object against the core once linked
    // (check_disassembly, disasm_check.h): a disagreement fails the run.
    bool check_disassembly = false;
};

struct ProgramResult {
    Outcome outcome = Outcome::Fail;
    std::string reason;            // why it failed or was skipped; empty on a pass
    std::string compiler_output;   // standard output and error of the compiler
    std::vector<std::string> command;  // the compiler's argument vector
    std::string directory;         // the temporary directory (removed unless kept)
    uint64_t cycles = 0;
    // The run with interrupts while main runs, when there was one: its
    // plan (the period the budget gave), the interrupts it took and its
    // cycles, theirs included.
    InterruptEvery interrupt_every;
    uint64_t interrupts_taken = 0;
    uint64_t interrupted_cycles = 0;
    // With RunSettings::profile, the executed instructions' listing
    // (profile_listing) of the run without interrupts.
    std::string profile;
};

// Compiles, loads, runs and checks the program at source_path. A compilation
// that ends in the fatal of code generation that is not built yet, or of a
// rule whose action is not written yet (the message names the rule), is
// skipped with that message, and so is a program whose "modes:" leave out
// the mode; every other compile failure, load failure, stop other than
// main's return, or wrong value fails with a reason naming what went wrong.
// With interrupts while main runs (the settings' or the program's), the
// program runs twice, without them and with them: both runs must end by
// main's return and meet every expectation, and each location an
// expectation names must hold the same bytes after both.
ProgramResult run_program(const std::string &source_path, const RunSettings &settings);

// "PASS FILE OPTIONS (N cycles)" or "FAIL FILE OPTIONS: REASON" (SKIP alike),
// with "[korvash-traditional]" after FILE for a run in that mode, the extra
// units and the interrupts after the options ("+ UNIT", "interrupt-every
// high 16 7") and the interrupts taken after the cycles: the one line that
// reports a run, as bench-run prints it.
std::string status_line(const std::string &source_path, const RunSettings &settings, const ProgramResult &result);

// The record of a traced run that the rule-coverage script reads: lines
// "program: PATH", "compiler: NAME", "compilers: DIR" (the directory the
// compilers were started from), "options: ..." (the option set's,
// set_options), "status: " and the first line of the status line, then the
// compiler's output with its reductions.
std::string run_record(const std::string &source_path, const std::vector<std::string> &set_options,
                       const RunSettings &settings, const ProgramResult &result);

}  // namespace bench
