// bench-run: compiles one C program with korvash-extended (or, with --mode
// traditional, korvash-traditional), runs it on the bench in that mode and
// checks its expectations.
//
//   bench-run [--mode extended|traditional] [--compiler-output] [--keep] [--profile] [--check-disassembly]
//             [--cycle-cap N] [--bin-dir DIR] [--unit UNIT.c]... [--interrupt-every high|low|both PERIOD SEED]
//             [--interrupt-budget N] FILE.c [compiler options]
//
// Prints "PASS", "FAIL" or "SKIP" with the file, the options, the cycle
// count (once the program ran) and the reason; exits 0 (pass), 1 (failure)
// or 77 (skipped).
// --compiler-output first prints what the compiler printed (with -x among
// the compiler options, the reduction trace); --keep leaves the temporary
// directory with the object behind and names it. --unit links one more unit
// with the program (compiled alike); --interrupt-every runs the program a
// second time with interrupts while main runs, as the comment of that name
// does, and prints how many it took; --interrupt-budget lengthens the period
// so that it takes about N at most, as the suite's runs do. --profile prints,
// after the status line, the cycles per function of the run without
// interrupts and the listing of every instruction it executed with its
// executions and cycles. --check-disassembly holds the disassembly of every
// object against the core, as the suite's runs do.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/bench/program.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: bench-run [--mode extended|traditional] [--compiler-output] [--keep] [--profile] "
                 "[--check-disassembly] [--cycle-cap N] "
                 "[--bin-dir DIR] [--unit UNIT.c]... [--interrupt-every high|low|both PERIOD SEED] "
                 "[--interrupt-budget N] FILE.c [compiler options]\n");
    return 1;
}

int exit_status(bench::Outcome outcome) {
    switch (outcome) {
    case bench::Outcome::Pass: return 0;
    case bench::Outcome::Skip: return 77;
    case bench::Outcome::Fail: break;
    }
    return 1;
}

}  // namespace

int main(int argc, char **argv) {
    bench::RunSettings settings;
    settings.compiler_dir = KORVASH_BIN_DIR;
    bool show_compiler_output = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        std::string option = argv[i];
        if (option == "--compiler-output") {
            show_compiler_output = true;
        } else if (option == "--keep") {
            settings.keep_directory = true;
        } else if (option == "--profile") {
            settings.profile = true;
        } else if (option == "--check-disassembly") {
            settings.check_disassembly = true;
        } else if (option == "--cycle-cap" && i + 1 < argc) {
            settings.cycle_cap = std::strtoull(argv[++i], nullptr, 0);
        } else if (option == "--bin-dir" && i + 1 < argc) {
            settings.compiler_dir = argv[++i];
        } else if (option == "--unit" && i + 1 < argc) {
            settings.extra_units.push_back(argv[++i]);
        } else if (option == "--interrupt-every" && i + 3 < argc) {
            bench::InterruptEvery &every = settings.interrupt_every;
            if (!bench::parse_interrupt_source(argv[++i], &every.source)) return usage();
            char *end = nullptr;
            every.period = uint32_t(std::strtoul(argv[++i], &end, 0));
            if (*end || every.period == 0) return usage();
            every.seed = std::strtoull(argv[++i], &end, 0);
            if (*end) return usage();
        } else if (option == "--interrupt-budget" && i + 1 < argc) {
            settings.interrupt_budget = std::strtoull(argv[++i], nullptr, 0);
        } else if (option == "--mode" && i + 1 < argc) {
            if (!bench::parse_mode(argv[++i], &settings.mode)) return usage();
        } else {
            return usage();
        }
    }
    if (i >= argc) return usage();
    std::string source = argv[i++];
    for (; i < argc; ++i) settings.options.push_back(argv[i]);

    bench::ProgramResult result = bench::run_program(source, settings);
    if (show_compiler_output) std::fputs(result.compiler_output.c_str(), stdout);
    std::printf("%s\n", bench::status_line(source, settings, result).c_str());
    if (settings.keep_directory) std::printf("kept %s\n", result.directory.c_str());
    if (settings.profile) std::fputs(result.profile.c_str(), stdout);
    return exit_status(result.outcome);
}
