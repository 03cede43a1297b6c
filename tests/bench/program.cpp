// Compile, load, run and check one C program (see program.h).
#include "tests/bench/program.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "object/coffutil.h"
#include "tests/bench/core.h"
#include "tests/bench/disasm_check.h"
#include "tests/bench/loader.h"
#include "tests/bench/profile.h"
#include "tests/bench/runtime.h"

extern char **environ;

namespace fs = std::filesystem;

namespace bench {
namespace {

// ------------------------------------------------------------- modes

// Everything a mode decides of a run, in one place: the compiler, and the
// core's and the loader's instruction-set mode, which also picks the runtime
// library's calling contract (add_runtime_library binds the routines of the
// loader's mode).
struct ModeSetup {
    Mode mode;
    const char *name;
    const char *compiler;
    bool extended;
};

const ModeSetup MODES[] = {
    {Mode::Extended, "extended", "korvash-extended", true},
    {Mode::Traditional, "traditional", "korvash-traditional", false},
};

const ModeSetup &setup_of(Mode mode) {
    for (const ModeSetup &setup : MODES)
        if (setup.mode == mode) return setup;
    return MODES[0];
}

// ------------------------------------------------------------- annotations

std::string trimmed(const std::string &text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

// A C integer as an expectation writes it: decimal or 0x hexadecimal, with an
// optional minus sign.
bool parse_integer(const std::string &text, int64_t *value) {
    static const std::regex form("(-?)(0[xX][0-9a-fA-F]+|[0-9]+)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return false;
    errno = 0;
    unsigned long long magnitude = std::strtoull(m[2].str().c_str(), nullptr, 0);
    if (errno == ERANGE || magnitude > 0xFFFFFFFFull) return false;
    *value = m[1].length() ? -int64_t(magnitude) : int64_t(magnitude);
    return true;
}

// "NAME[INDEX]+OFFSET:WIDTH == VALUE", every part after NAME optional, or
// "reads(LOCATION) == COUNT" and "writes(LOCATION) == COUNT".
bool parse_expectation(const std::string &body, Expectation *e) {
    static const std::regex counted(R"((reads|writes)\s*\(([^()]*)\)\s*(==.*))");
    std::smatch c;
    if (std::regex_match(body, c, counted)) {
        e->counted = c[1] == "reads" ? Counted::Reads : Counted::Writes;
        return parse_expectation(c[2].str() + " " + c[3].str(), e) && e->value >= 0;
    }
    static const std::regex form(
        R"(([A-Za-z_][A-Za-z0-9_]*)\s*(?:\[\s*([0-9]+|0[xX][0-9a-fA-F]+)\s*\])?\s*)"
        R"((?:\+\s*([0-9]+|0[xX][0-9a-fA-F]+))?\s*(?::\s*([0-9]+))?\s*==\s*(\S+))");
    std::smatch m;
    if (!std::regex_match(body, m, form)) return false;
    e->symbol = m[1];
    int64_t number = 0;
    if (m[2].matched) {
        if (!parse_integer(m[2], &number)) return false;
        e->indexed = true;
        e->index = uint32_t(number);
    }
    if (m[3].matched) {
        if (!parse_integer(m[3], &number)) return false;
        e->offset = uint32_t(number);
    }
    if (m[4].matched) {
        e->width = std::atoi(m[4].str().c_str());
        if (e->width != 8 && e->width != 16 && e->width != 24 && e->width != 32) return false;
    }
    return parse_integer(m[5], &e->value);
}

// ------------------------------------------------------------- processes

std::string read_file(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The environment of the compiler: the caller's, with leak checking off (the
// compiler keeps its tables for the whole run by design, which a sanitized
// build would otherwise report).
std::vector<std::string> child_environment() {
    std::vector<std::string> env;
    bool asan_seen = false;
    for (char **entry = environ; *entry; ++entry) {
        std::string text = *entry;
        if (text.rfind("ASAN_OPTIONS=", 0) == 0) {
            text += ":detect_leaks=0";
            asan_seen = true;
        }
        env.push_back(text);
    }
    if (!asan_seen) env.push_back("ASAN_OPTIONS=detect_leaks=0");
    return env;
}

// Runs argv in directory with standard output and error into output_file;
// the exit status, or -1 (with *error) when it could not run or ended by a
// signal.
int run_process(const std::vector<std::string> &argv, const fs::path &directory,
                const fs::path &output_file, std::string *error) {
    std::vector<char *> args;
    for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env_text = child_environment();
    std::vector<char *> env;
    for (const std::string &e : env_text) env.push_back(const_cast<char *>(e.c_str()));
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        *error = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFSIGNALED(status)) {
        *error = argv[0] + " ended by signal " + std::to_string(WTERMSIG(status));
        return -1;
    }
    return WEXITSTATUS(status);
}

// The fatal messages that mark code the compiler cannot generate yet; a
// compilation that ends in one of them is skipped, not failed.
const char *const NOT_BUILT_YET[] = {
    "has no action yet",
};

// The line of the compiler output that says why the program is skipped, or
// "" when nothing in it marks code that is not built yet.
std::string skip_reason(const std::string &output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Fatal [") == std::string::npos) continue;
        for (const char *marker : NOT_BUILT_YET)
            if (line.find(marker) != std::string::npos) {
                size_t fatal = line.find("Fatal [");
                return line.substr(fatal);
            }
    }
    return "";
}

// ------------------------------------------------------------- checking

std::string hex(uint32_t value, int bits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", (bits + 3) / 4, value);
    return text;
}

uint32_t mask_of(int bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1; }

// Bytes of one object of the COFF type (derived levels from 'level' on), or
// 0 when the type does not say: short and short long share a base type, and
// a pointer is 2 or 3 bytes by its range.
int bytes_of_type(uint16_t coff_type, int level) {
    int derived = (coff_type >> (4 + 2 * level)) & 3;
    if (derived != COFF_DT_NON) return 0;
    switch (coff_type & COFF_N_TMASK) {
    case COFF_T_CHAR:
    case COFF_T_UCHAR: return 1;
    case COFF_T_INT:
    case COFF_T_UINT: return 2;
    case COFF_T_LONG:
    case COFF_T_ULONG:
    case COFF_T_FLOAT:
    case COFF_T_DOUBLE: return 4;
    default: return 0;
    }
}

bool is_array(uint16_t coff_type) { return ((coff_type >> 4) & 3) == COFF_DT_ARY; }

// Bytes an expectation reads when it writes no width: an element's for
// NAME[INDEX] of an array, the object's for a scalar NAME; 0 when the type
// does not say.
int unwritten_width_bytes(const Expectation &e, uint16_t coff_type) {
    if (e.indexed) return is_array(coff_type) ? bytes_of_type(coff_type, 1) : 0;
    return is_array(coff_type) ? 0 : bytes_of_type(coff_type, 0);
}

// Where an expectation reads and how many bits: false with *error when the
// width is neither written nor known from the symbol, or the bytes lie
// beyond an object of known size.
bool locate(const Expectation &e, const LinkedSymbol &symbol, uint32_t *address, int *bits,
            std::string *error) {
    int bytes = e.width ? e.width / 8 : unwritten_width_bytes(e, symbol.coff_type);
    if (bytes == 0) {
        *error = "the width of " + e.symbol +
                 " is not known from its type (short, short long, pointer, structure, array): "
                 "write it, as in " + e.symbol + ":16";
        return false;
    }
    uint32_t start = e.offset + (e.indexed ? e.index * uint32_t(bytes) : 0);
    if (symbol.size != 0 && start + bytes > symbol.size) {
        *error = "reads beyond the " + std::to_string(symbol.size) + " bytes of " + e.symbol;
        return false;
    }
    *bits = bytes * 8;
    *address = symbol.address + start;
    return true;
}

uint32_t read_value(const Core &core, const LinkedSymbol &symbol, uint32_t address, int bits) {
    if (!symbol.program) return core.peek_n(uint16_t(address), bits / 8);
    uint32_t value = 0;
    for (int i = bits / 8 - 1; i >= 0; --i) value = value << 8 | core.program_byte(address + i);
    return value;
}

// Checks every expectation; the failures, one line each.
std::vector<std::string> check_expectations(const ProgramAnnotations &annotations, const Loader &loader,
                                            const Core &core) {
    std::vector<std::string> failures;
    for (const Expectation &e : annotations.expectations) {
        std::string where = "line " + std::to_string(e.line) + " \"" + e.text + "\": ";
        const LinkedSymbol *symbol = loader.symbol(e.symbol);
        if (!symbol) {
            failures.push_back(where + "no symbol " + e.symbol + " in the linked program");
            continue;
        }
        uint32_t address = 0;
        int bits = 0;
        std::string error;
        if (!locate(e, *symbol, &address, &bits, &error)) {
            failures.push_back(where + error);
            continue;
        }
        if (e.counted != Counted::Value) {
            if (symbol->program) {
                failures.push_back(where + e.symbol + " is in program memory, whose accesses are not counted");
                continue;
            }
            const bool reads = e.counted == Counted::Reads;
            for (uint32_t byte = address; byte < address + uint32_t(bits / 8); ++byte) {
                uint32_t actual = reads ? core.reads_of(uint16_t(byte)) : core.writes_of(uint16_t(byte));
                if (actual != uint64_t(e.value))
                    failures.push_back(where + (reads ? "reads of " : "writes of ") + e.symbol + "+" +
                                       std::to_string(byte - symbol->address) + " (data " + hex(byte, 12) +
                                       "): expected " + std::to_string(e.value) + ", actual " +
                                       std::to_string(actual));
            }
            continue;
        }
        int64_t lowest = -(int64_t(1) << (bits - 1)), highest = (int64_t(1) << bits) - 1;
        if (e.value < lowest || e.value > highest) {
            failures.push_back(where + "the value does not fit " + std::to_string(bits) + " bits");
            continue;
        }
        uint32_t expected = uint32_t(e.value) & mask_of(bits);
        uint32_t actual = read_value(core, *symbol, address, bits);
        if (actual != expected)
            failures.push_back(where + e.symbol + " (" + std::to_string(bits) + " bits at " +
                               (symbol->program ? "program " : "data ") + hex(address, 12) +
                               "): expected " + hex(expected, bits) + ", actual " + hex(actual, bits));
    }
    return failures;
}

// After main returned, the software stack must be where the start-up put
// it and the hardware stack empty: a call sequence that leaves either
// unbalanced is a fault even when every value is right.
std::vector<std::string> check_machine_state(const Core &core) {
    std::vector<std::string> failures;
    if (core.fsr(1) != STACK_BASE)
        failures.push_back("FSR1 is " + hex(core.fsr(1), 12) + " after main returned, not the stack base " +
                           hex(STACK_BASE, 12));
    if (core.fsr(2) != STACK_BASE)
        failures.push_back("FSR2 is " + hex(core.fsr(2), 12) + " after main returned, not the stack base " +
                           hex(STACK_BASE, 12));
    if (core.stack_depth() != 0)
        failures.push_back("the hardware stack holds " + std::to_string(core.stack_depth()) +
                           " return addresses after main returned");
    return failures;
}

std::string joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

ProgramResult ended(ProgramResult result, Outcome outcome, const std::string &reason) {
    result.outcome = outcome;
    result.reason = reason;
    return result;
}

ProgramResult failed(const ProgramResult &result, const std::string &reason) {
    return ended(result, Outcome::Fail, reason);
}

std::string command_text(const std::vector<std::string> &command) {
    std::string text;
    for (const std::string &word : command) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Why a run stopped before the return it ran to.
std::string run_end(const Core &core, Stop stop, const std::string &awaited) {
    std::string why = std::string("the run ended by ") + stop_name(stop);
    if (!core.stop_reason().empty()) why += " (" + core.stop_reason() + ")";
    return why + " at PC " + hex(core.pc(), 24) + " after " + std::to_string(core.cycles()) + " cycles, not by " +
           awaited;
}

// The compiler command of one unit: the mode's compiler, the device, the
// option set's and the program's options, the object and error files and
// the source last.
std::vector<std::string> compile_command(const fs::path &compiler, const RunSettings &settings,
                                         const ProgramAnnotations &annotations, const fs::path &object,
                                         const fs::path &errors, const fs::path &source) {
    std::vector<std::string> command = {compiler.string(), "-p",
                                        annotations.device.empty() ? PROGRAM_DEVICE : annotations.device};
    for (const std::string &o : settings.options) command.push_back(o);
    for (const std::string &o : annotations.options) command.push_back(o);
    command.insert(command.end(), {"-fo", object.string(), "-fe", errors.string(), source.string()});
    return command;
}

// One source of a program and the object it compiles into: the program
// itself first, then the units its "units:" comments name, found beside it.
struct Unit {
    fs::path source;
    fs::path object;
};

std::vector<Unit> units_of(const fs::path &source, const ProgramAnnotations &annotations,
                           const RunSettings &settings, const fs::path &work) {
    std::vector<fs::path> others;
    for (const std::string &unit : annotations.units) others.push_back(source.parent_path() / unit);
    for (const std::string &unit : settings.extra_units) others.push_back(fs::absolute(unit));
    std::vector<Unit> units = {{source, work / "program.o"}};
    for (size_t i = 0; i < others.size(); ++i)
        units.push_back({others[i], work / ("unit" + std::to_string(i + 1) + "_" + others[i].stem().string() + ".o")});
    return units;
}

// Loads the objects into the core and runs from the start-up until main
// returns or PC reaches the ends-at function (within cycle_cap cycles of its
// own), with the planned interrupts (every.period 0: none) from main's entry
// on, then the interrupts after main's end; "" when all ended as they
// should, else why not.
std::string load_and_run(const std::vector<Unit> &units, const ProgramAnnotations &annotations,
                         const RunSettings &settings, const InterruptEvery &every, uint64_t cycle_cap, Loader &loader,
                         Core &core) {
    for (const Unit &unit : units)
        if (!loader.add_file(unit.object.string())) return "cannot read the object: " + loader.error();
    add_runtime_library(loader);
    loader.set_data_regions(annotations.data_regions);
    if (!loader.link(core)) return "the link failed: " + loader.error();
    // Once per program: the run with interrupts links the same objects again.
    if (settings.check_disassembly && !every.period)
        for (const Unit &unit : units) {
            std::string differs = check_disassembly(unit.object.string(), loader, core);
            if (!differs.empty())
                return "the disassembly of " + unit.object.filename().string() + " disagrees with the core:\n" + differs;
        }
    const std::string end = annotations.ends_at.empty() ? "main's return" : annotations.ends_at + "'s entry";
    if (!annotations.ends_at.empty()) {
        const LinkedSymbol *at = loader.symbol(annotations.ends_at);
        if (!at || !at->program)
            return "the ends-at function " + annotations.ends_at + " is no symbol of the program's code";
        core.set_exit_address(at->address);
    }
    if (every.period) {
        const LinkedSymbol *main = loader.symbol("main");
        InterruptPlan plan;
        plan.source = every.source;
        plan.period = every.period;
        plan.seed = every.seed;
        plan.start = main ? main->address : 0;
        core.plan_interrupts(plan);
    }
    Stop stop = core.run(cycle_cap);
    if (stop != Stop::Returned) return run_end(core, stop, end);
    // Each interrupt enters its vector from the loader's exit address, so
    // that the routine's return ends the run there again.
    core.set_exit_address(loader.exit_address());
    for (bool high : annotations.interrupts) {
        core.clear_stop();
        core.set_pc(loader.exit_address());
        if (!core.interrupt(high)) return "the hardware stack had no room for the interrupt";
        stop = core.run(core.cycles() + settings.cycle_cap);
        if (stop != Stop::Returned)
            return run_end(core, stop, std::string("the ") + (high ? "high" : "low") +
                                           "-priority interrupt routine's return");
    }
    return "";
}

// The bytes of the location an expectation names, low first; empty when it
// cannot be located (check_expectations says why).
std::vector<uint8_t> location_bytes(const Expectation &e, const Loader &loader, const Core &core) {
    const LinkedSymbol *symbol = loader.symbol(e.symbol);
    uint32_t address = 0;
    int bits = 0;
    std::string error;
    std::vector<uint8_t> bytes;
    if (!symbol || !locate(e, *symbol, &address, &bits, &error)) return bytes;
    for (int i = 0; i < bits / 8; ++i)
        bytes.push_back(symbol->program ? core.program_byte(address + i) : core.peek(uint16_t(address + i)));
    return bytes;
}

std::string bytes_text(const std::vector<uint8_t> &bytes) {
    std::string text;
    for (uint8_t byte : bytes) text += (text.empty() ? "" : " ") + hex(byte, 8);
    return text;
}

// Compiles, links, runs and checks, in the temporary directory.
ProgramResult compile_and_run(const fs::path &source, const RunSettings &settings, const fs::path &work) {
    ProgramResult result;
    result.directory = work.string();
    ProgramAnnotations annotations;
    std::string error;
    std::string text = read_file(source);
    if (text.empty()) return failed(result, "cannot read " + source.string() + " (or it is empty)");
    if (!parse_annotations(text, &annotations, &error)) return failed(result, error);

    const ModeSetup &mode = setup_of(settings.mode);
    if (!runs_in(annotations, settings.mode))
        return ended(result, Outcome::Skip, std::string("the program's modes leave out the ") + mode.name + " mode");

    // The compiler starts in the temporary directory: a relative directory of it is the caller's.
    std::error_code ec;
    fs::path compiler = fs::absolute(fs::path(settings.compiler_dir) / mode.compiler, ec);
    const std::vector<Unit> units = units_of(source, annotations, settings, work);
    // Every unit with the same compiler and options; the output of the
    // units after the program's, each under a line naming it.
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit &unit = units[i];
        if (i > 0 && !fs::is_regular_file(unit.source, ec))
            return failed(result, "the unit " + unit.source.string() + " that the program names is no file");
        std::vector<std::string> command = compile_command(
            compiler, settings, annotations, unit.object,
            work / (unit.object.stem().string() + ".err"), unit.source);
        if (i == 0) result.command = command;
        fs::path output = work / ("compiler" + std::to_string(i) + ".txt");
        int status = run_process(command, work, output, &error);
        std::string printed = read_file(output);
        result.compiler_output += i == 0 ? printed : "unit: " + unit.source.string() + "\n" + printed;
        std::string skip = status < 0 ? "" : skip_reason(printed);
        if (!skip.empty()) return ended(result, Outcome::Skip, skip);
        if (status != 0 || !fs::exists(unit.object))
            return failed(result,
                          (status < 0 ? error : "the compilation failed (exit status " + std::to_string(status) + ")") +
                              ": " + command_text(command) + "\n" + printed);
    }

    Core core(mode.extended);
    Loader loader(mode.extended);
    std::vector<Core::WordProfile> per_word;
    if (settings.profile) {
        per_word.resize(PROGRAM_SIZE / 2);
        core.set_profile(&per_word);
    }
    std::string why = load_and_run(units, annotations, settings, InterruptEvery{}, settings.cycle_cap, loader, core);
    result.cycles = core.cycles();
    if (settings.profile) {
        core.set_profile(nullptr);
        result.profile = profile_listing(core, loader, per_word);
    }
    if (!why.empty()) return failed(result, why);
    // A run that ends at a function leaves main's frame and return address
    // where they are: only one that main's return ends unwinds them.
    const bool unwound = annotations.ends_at.empty();
    std::vector<std::string> failures = unwound ? check_machine_state(core) : std::vector<std::string>{};
    for (const std::string &f : check_expectations(annotations, loader, core)) failures.push_back(f);

    // The same objects once more with interrupts while main runs.
    InterruptEvery every = settings.interrupt_every.period ? settings.interrupt_every : annotations.interrupt_every;
    if (every.period && settings.interrupt_budget)
        every.period = uint32_t(std::max<uint64_t>(every.period, 2 * core.cycles() / settings.interrupt_budget));
    if (every.period) {
        Core interrupted(mode.extended);
        Loader interrupted_loader(mode.extended);
        // Main's own cycles are those of the run without interrupts: twice
        // as many and more mean a routine broke it into a loop.
        const uint64_t cap = std::min(settings.cycle_cap, 2 * core.cycles() + 10000);
        why = load_and_run(units, annotations, settings, every, cap, interrupted_loader, interrupted);
        result.interrupt_every = every;
        result.interrupts_taken = interrupted.interrupts_taken();
        result.interrupted_cycles = interrupted.cycles();
        const std::string with = "with interrupts (" + interrupt_every_text(every) + ", " +
                                 std::to_string(interrupted.interrupts_taken()) + " taken): ";
        if (!why.empty()) {
            failures.push_back(with + why);
        } else {
            std::vector<std::string> failed_checks =
                unwound ? check_machine_state(interrupted) : std::vector<std::string>{};
            for (const std::string &f : check_expectations(annotations, interrupted_loader, interrupted))
                failed_checks.push_back(f);
            for (const std::string &f : failed_checks) failures.push_back(with + f);
            // The bytes of every location must be those of the run without
            // interrupts: a value that holds in both runs is, and one that
            // does not is told already, so the locations that counts name
            // remain.
            for (const Expectation &e : annotations.expectations) {
                if (e.counted == Counted::Value) continue;
                std::vector<uint8_t> alone = location_bytes(e, loader, core);
                std::vector<uint8_t> with_interrupts = location_bytes(e, interrupted_loader, interrupted);
                if (alone != with_interrupts)
                    failures.push_back(with + "line " + std::to_string(e.line) + " \"" + e.text + "\": " + e.symbol +
                                       " holds " + bytes_text(with_interrupts) + ", without interrupts " +
                                       bytes_text(alone));
            }
        }
    }
    if (!failures.empty()) return failed(result, joined(failures));
    return ended(result, Outcome::Pass, "");
}

}  // namespace

const char *mode_name(Mode mode) { return setup_of(mode).name; }

const char *compiler_name(Mode mode) { return setup_of(mode).compiler; }

bool parse_mode(const std::string &name, Mode *mode) {
    for (const ModeSetup &setup : MODES)
        if (name == setup.name) {
            *mode = setup.mode;
            return true;
        }
    return false;
}

bool runs_in(const ProgramAnnotations &annotations, Mode mode) {
    return annotations.modes.empty() ||
           std::find(annotations.modes.begin(), annotations.modes.end(), mode) != annotations.modes.end();
}

bool parse_annotations(const std::string &source, ProgramAnnotations *annotations, std::string *error) {
    static const std::regex comment(
        R"(/\*\s*(expect|options|modes|interrupt-every|interrupt|units|device|ends-at|data-banks)\s*:(.*?)\*/)");
    std::istringstream lines(source);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // A line without a comment holds no annotation: most lines skip the
        // search, which is most of what reading a program costs.
        if (line.find("/*") == std::string::npos) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), comment), end; it != end; ++it) {
            std::string body = trimmed((*it)[2]);
            if ((*it)[1] == "options") {
                std::istringstream words(body);
                for (std::string word; words >> word;) annotations->options.push_back(word);
                continue;
            }
            if ((*it)[1] == "device" || (*it)[1] == "ends-at") {
                const bool device = (*it)[1] == "device";
                std::string &field = device ? annotations->device : annotations->ends_at;
                std::istringstream words(body);
                std::string name, extra;
                if (!(words >> name) || (words >> extra) || !field.empty()) {
                    *error = "line " + std::to_string(number) + ": a program names one " +
                             (device ? "device" : "ends-at function") + ", once: \"" + body + "\"";
                    return false;
                }
                field = name;
                continue;
            }
            if ((*it)[1] == "data-banks") {
                const bool one = body == "one", joined = body == "joined";
                if ((!one && !joined) || annotations->data_regions != DataRegions::Spanning) {
                    *error = "line " + std::to_string(number) + ": data-banks is \"one\" or \"joined\", once: \"" +
                             body + "\"";
                    return false;
                }
                annotations->data_regions = one ? DataRegions::OneBank : DataRegions::JoinedPair;
                continue;
            }
            if ((*it)[1] == "units") {
                std::istringstream words(body);
                for (std::string word; words >> word;) annotations->units.push_back(word);
                continue;
            }
            if ((*it)[1] == "modes") {
                std::istringstream words(body);
                for (std::string word; words >> word;) {
                    Mode mode;
                    if (!parse_mode(word, &mode)) {
                        *error = "line " + std::to_string(number) + ": unknown mode \"" + word +
                                 "\" (extended or traditional)";
                        return false;
                    }
                    annotations->modes.push_back(mode);
                }
                continue;
            }
            if ((*it)[1] == "interrupt-every") {
                std::istringstream words(body);
                std::string source, extra;
                int64_t period = 0, seed = 0;
                std::string period_text, seed_text;
                InterruptEvery &every = annotations->interrupt_every;
                if (every.period || !(words >> source >> period_text >> seed_text) || (words >> extra) ||
                    !parse_interrupt_source(source, &every.source) || !parse_integer(period_text, &period) ||
                    !parse_integer(seed_text, &seed) || period < 1 || seed < 0) {
                    *error = "line " + std::to_string(number) +
                             ": malformed interrupt-every \"" + body +
                             "\" (high, low or both, a period of at least 1 and a seed, once)";
                    return false;
                }
                every.period = uint32_t(period);
                every.seed = uint64_t(seed);
                continue;
            }
            if ((*it)[1] == "interrupt") {
                std::istringstream words(body);
                for (std::string word; words >> word;) {
                    if (word != "high" && word != "low") {
                        *error = "line " + std::to_string(number) + ": unknown interrupt \"" + word +
                                 "\" (high or low)";
                        return false;
                    }
                    annotations->interrupts.push_back(word == "high");
                }
                continue;
            }
            Expectation e;
            e.line = number;
            e.text = body;
            if (!parse_expectation(body, &e)) {
                *error = "line " + std::to_string(number) + ": malformed expectation \"" + body +
                         "\" (NAME[INDEX]+OFFSET:WIDTH == VALUE, all but NAME and VALUE optional)";
                return false;
            }
            annotations->expectations.push_back(e);
        }
    }
    return true;
}

const char *outcome_name(Outcome outcome) {
    switch (outcome) {
    case Outcome::Pass: return "PASS";
    case Outcome::Skip: return "SKIP";
    case Outcome::Fail: return "FAIL";
    }
    return "?";
}

std::string interrupt_every_text(const InterruptEvery &every) {
    return std::string(interrupt_source_name(every.source)) + " " + std::to_string(every.period) + " " +
           std::to_string(every.seed);
}

std::string status_line(const std::string &source_path, const RunSettings &settings, const ProgramResult &result) {
    std::string line = std::string(outcome_name(result.outcome)) + " " + source_path;
    if (settings.mode != Mode::Extended) line += std::string(" [") + compiler_name(settings.mode) + "]";
    for (const std::string &o : settings.options) line += " " + o;
    for (const std::string &unit : settings.extra_units) line += " + " + unit;
    if (settings.interrupt_every.period) line += " interrupt-every " + interrupt_every_text(settings.interrupt_every);
    if (result.cycles != 0) {
        line += " (" + std::to_string(result.cycles) + " cycles";
        if (result.interrupt_every.period)
            line += "; with interrupts " + interrupt_every_text(result.interrupt_every) + ": " +
                    std::to_string(result.interrupted_cycles) + " cycles, " +
                    std::to_string(result.interrupts_taken) + " interrupts taken";
        line += ")";
    }
    if (!result.reason.empty()) line += ": " + result.reason;
    return line;
}

std::string run_record(const std::string &source_path, const std::vector<std::string> &set_options,
                       const RunSettings &settings, const ProgramResult &result) {
    std::string status = status_line(source_path, settings, result);
    std::string record = "program: " + source_path + "\ncompiler: " + compiler_name(settings.mode) +
                         "\ncompilers: " + settings.compiler_dir + "\noptions:";
    for (const std::string &o : set_options) record += " " + o;
    return record + "\nstatus: " + status.substr(0, status.find('\n')) + "\n" + result.compiler_output;
}

ProgramResult run_program(const std::string &source_path, const RunSettings &settings) {
    std::error_code ec;
    fs::path source = fs::absolute(source_path, ec);
    std::string pattern = (fs::temp_directory_path(ec) / "korvash-program-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ProgramResult result;
        return failed(result, "cannot make a temporary directory from " + pattern);
    }
    fs::path work = pattern;
    ProgramResult result = compile_and_run(source, settings, work);
    if (!settings.keep_directory) fs::remove_all(work, ec);
    return result;
}

}  // namespace bench
