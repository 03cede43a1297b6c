#!/usr/bin/env python3
"""How fast and how large the generated code is, program by program.

    cycle_benchmark.py [--bin-dir DIR] [--before DIR] [--bench-run FILE]
                       [--modes extended,traditional] [--jobs N] [--all]
                       [--build-dir DIR] [--sets programs,generated,firmware]
                       [--sample N] [--bytes-only] [--functions]
                       [PROGRAM-OR-DIR ...]

Runs bench programs on the bench with the compilers of BIN-DIR (default
build/release/bin), each compiler in its own core mode at the default
optimisation, and reads the run's cycles (the whole run, start-up included)
and the code bytes of its objects (the sizes of their code sections). The
programs are the ones named (.c files and directories of them), as one set;
without any, three sets, each measured and summarised on its own (--sets
names some of them):

    programs   the hand-written programs of tests/programs
    generated  the generated families, BUILD-DIR/tests/programs/generated*
               (default BUILD-DIR build/release): thousands of small programs;
               --sample N takes N of them, spread evenly over the names
    firmware   the firmware-shaped programs of tests/firmware

With --before DIR it runs them again with the compilers of DIR and prints,
per program and compiler, both figures and their ratios (only the rows that
changed unless --all), then per set and compiler the geometric mean of the
ratios, the totals and how many programs got faster or slower. Only runs
that pass in both builds count; the others are named. Without --before it
prints the figures of one build. Each set's line "SET: N programs, R
compiles/runs in S s" gives the time its measuring took. --bytes-only
compiles without running (the objects as a run compiles them: the
program's options, units, device and modes), for code bytes alone.

--functions instead compiles every program of the sets by each compiler at
-O- and at the default with the compilers of BIN-DIR and lists every
function that is larger at the default:

    function PROGRAM:FUNC [mode] -O- N bytes, default M bytes

(FUNC@UNIT for a function of another unit of the program), then per set
and compiler how many functions grew and by how many bytes. A function's
bytes run from its symbol to the next function's (object_sizes.py); the
fragments that procedural abstraction makes at the default (__pa_N) are
not functions of the source and are not listed.

Nothing is asserted.
"""
import argparse
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from object_sizes import code_bytes, compile_program, function_sizes, program_comments  # noqa: E402
from opt_benchmark import program_files  # noqa: E402

MODES = ("extended", "traditional")
SETS = ("programs", "generated", "firmware")
# "PASS FILE ... (N cycles)", or "(N cycles; with interrupts ...)" for a
# program that also runs with interrupts: N is the run without them.
STATUS = re.compile(r"^(PASS|FAIL|SKIP) [^(]*(?:\((\d+) cycles[;)])?")
KEPT = re.compile(r"^kept (.+)$", re.M)
# A bench program runs in well under a second; one caught in a loop is left out.
RUN_TIMEOUT = 120
# A program whose "modes:" leave the compiler out is not a run of it.
MODE_SKIP = "the program's modes leave out"
# Procedural abstraction's fragments: code of the default build only.
FRAGMENT = re.compile(r"^__pa_\d+$")


def benchmark_sets(here, build_dir, names, sample):
    """[(set name, [programs])] of the sets named, in the order of SETS."""
    found = []
    for name in SETS:
        if name not in names:
            continue
        if name == "programs":
            programs = program_files([os.path.join(here, "tests", "programs")])
        elif name == "firmware":
            programs = program_files([os.path.join(here, "tests", "firmware")])
        else:
            root = os.path.join(build_dir, "tests", "programs")
            folders = sorted(os.path.join(root, d) for d in os.listdir(root)
                             if d.startswith("generated") and os.path.isdir(os.path.join(root, d))) \
                if os.path.isdir(root) else []
            programs = evenly(program_files(folders), sample)
        found.append((name, programs))
    return found


def evenly(programs, count):
    """count of the programs spread evenly over the list (all of them when
    count is None or not smaller), the same ones every time."""
    if count is None or count >= len(programs):
        return programs
    return [programs[i * len(programs) // count] for i in range(count)]


def run_measure(bench_run, bin_dir, mode, source):
    """(cycles, code bytes, None) of a passing run, or (None, None, reason)."""
    command = [bench_run, "--mode", mode, "--keep", "--bin-dir", bin_dir, source]
    try:
        ran = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             errors="replace", timeout=RUN_TIMEOUT)
    except subprocess.TimeoutExpired:
        return None, None, f"no end after {RUN_TIMEOUT} seconds"
    kept = KEPT.search(ran.stdout)
    try:
        first = ran.stdout.splitlines()[0] if ran.stdout else ""
        status = STATUS.match(first)
        if not status or status[1] != "PASS":
            return None, None, first[:160] or f"exit status {ran.returncode}"
        total = 0
        for name in sorted(os.listdir(kept[1])) if kept else []:
            if name.endswith(".o"):
                dumped = subprocess.run([os.path.join(bin_dir, "coffdump"), os.path.join(kept[1], name)],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                        errors="replace")
                total += code_bytes(dumped.stdout)
        return int(status[2] or 0), total, None
    finally:
        if kept:
            shutil.rmtree(kept[1], ignore_errors=True)


def compiled_listings(bin_dir, mode, source, options):
    """(listings, None) or (None, reason) of compile_program, a mode that the
    program's modes leave out a reason as bench-run gives it."""
    listings, reason = compile_program(bin_dir, mode, source, options)
    if listings == []:
        return None, f"{MODE_SKIP} the {mode} mode"
    return listings, reason


def bytes_measure(bin_dir, mode, source):
    """(None, code bytes, None) of a program that compiles, or (None, None, reason)."""
    listings, reason = compiled_listings(bin_dir, mode, source, [])
    if reason is not None:
        return None, None, reason
    return None, sum(code_bytes(listing) for listing in listings), None


def measure_all(bench_run, bin_dir, programs, modes, jobs, bytes_only=False):
    """{(program, mode): (cycles or None, bytes, reason)}."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        if bytes_only:
            futures = {(p, m): pool.submit(bytes_measure, bin_dir, m, p) for p in programs for m in modes}
        else:
            futures = {(p, m): pool.submit(run_measure, bench_run, bin_dir, m, p) for p in programs for m in modes}
        return {key: future.result() for key, future in futures.items()}


def geometric_mean(ratios):
    return math.exp(sum(math.log(r) for r in ratios) / len(ratios)) if ratios else float("nan")


def cell(value, width):
    return f"{'-' if value is None else value:>{width}}"


def print_one_build(label, results, programs, modes, out):
    out.write(f"{'program':<40}" + "".join(f"{m + ' cycles':>22}{'bytes':>8}" for m in modes) + "\n")
    for program in programs:
        cells = []
        for mode in modes:
            cycles, size, reason = results[(program, mode)]
            cells.append(cell(cycles, 22) + cell(size, 8) if reason is None else f"{'-':>22}{'-':>8}")
        out.write(f"{os.path.basename(program):<40}" + "".join(cells) + "\n")
    for mode in modes:
        passed = [results[(p, mode)] for p in programs if results[(p, mode)][2] is None]
        cycles = "" if any(c is None for c, _, _ in passed) else f"{sum(c for c, _, _ in passed)} cycles, "
        out.write(f"{label} {mode}: {len(passed)} programs passed, {cycles}"
                  f"{sum(b for _, b, _ in passed)} code bytes\n")


def print_comparison(label, before, after, programs, modes, show_all, out):
    out.write(f"{'program':<40}{'compiler':<13}{'cycles before':>14}{'after':>12}{'ratio':>7}"
              f"{'bytes before':>14}{'after':>8}{'ratio':>7}\n")
    left_out = []
    summary = {}
    for mode in modes:
        cycle_ratios, byte_ratios, faster, slower = [], [], 0, 0
        cycles_total = [0, 0]
        bytes_total = [0, 0]
        timed = True
        for program in programs:
            b, a = before[(program, mode)], after[(program, mode)]
            if MODE_SKIP in (b[2] or "") and MODE_SKIP in (a[2] or ""):
                continue
            if b[2] is not None or a[2] is not None:
                left_out.append((program, mode, b[2] and "before: " + b[2] or "after: " + a[2]))
                continue
            byte_ratio = a[1] / b[1] if b[1] else 1.0
            byte_ratios.append(byte_ratio)
            bytes_total[0] += b[1]
            bytes_total[1] += a[1]
            if a[0] is None or b[0] is None:
                timed = False
                cycle_ratio = None
            else:
                cycle_ratio = a[0] / b[0] if b[0] else 1.0
                cycle_ratios.append(cycle_ratio)
                faster += a[0] < b[0]
                slower += a[0] > b[0]
                cycles_total[0] += b[0]
                cycles_total[1] += a[0]
            if show_all or a[0] != b[0] or a[1] != b[1]:
                ratio = f"{'-':>7}" if cycle_ratio is None else f"{cycle_ratio:>7.3f}"
                out.write(f"{os.path.basename(program):<40}{mode:<13}{cell(b[0], 14)}{cell(a[0], 12)}{ratio}"
                          f"{b[1]:>14}{a[1]:>8}{byte_ratio:>7.3f}\n")
        summary[mode] = (len(byte_ratios), timed, geometric_mean(cycle_ratios), geometric_mean(byte_ratios),
                         faster, slower, cycles_total, bytes_total)
    for mode, (count, timed, cycle_mean, byte_mean, faster, slower, cycles_total, bytes_total) in summary.items():
        cycles = (f"cycles after/before geometric mean {cycle_mean:.3f} (total {cycles_total[0]} -> "
                  f"{cycles_total[1]}), faster {faster}, slower {slower}; ") if timed else ""
        out.write(f"{label} {mode}: {count} programs; {cycles}code bytes geometric mean {byte_mean:.3f} "
                  f"(total {bytes_total[0]} -> {bytes_total[1]})\n")
    if left_out:
        out.write(f"{label}: left out {len(left_out)} runs that did not pass in both builds\n")
        for program, mode, reason in left_out:
            out.write(f"  {os.path.basename(program)} [{mode}]: {reason}\n")


def program_functions(bin_dir, mode, source, options):
    """({FUNC or FUNC@UNIT: bytes}, None) of a program's source functions, or
    (None, reason)."""
    listings, reason = compiled_listings(bin_dir, mode, source, options)
    if reason is not None:
        return None, reason
    with open(source, encoding="utf-8", errors="replace") as f:
        units = [""] + ["@" + os.path.basename(u) for u in program_comments(f.read())["units"]]
    sizes = {}
    for unit, listing in zip(units, listings):
        for name, size in function_sizes(listing).items():
            if not FRAGMENT.match(name):
                sizes[name + unit] = size
    return sizes, None


def grown_functions(at_minus, at_default):
    """[(function, bytes at -O-, bytes at the default)] of the functions
    larger at the default, in name order."""
    return [(name, at_minus[name], at_default[name]) for name in sorted(at_default)
            if name in at_minus and at_default[name] > at_minus[name]]


def print_functions(label, bin_dir, programs, modes, jobs, out):
    """The functions of the set larger at the default than at -O-, and per
    compiler how many and by how much."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {(p, m, s): pool.submit(program_functions, bin_dir, m, p, options)
                   for p in programs for m in modes for s, options in (("minus", ["-O-"]), ("default", []))}
        results = {key: future.result() for key, future in futures.items()}
    for mode in modes:
        grown = compared = extra = 0
        failed = []
        for program in programs:
            minus, default = results[(program, mode, "minus")], results[(program, mode, "default")]
            if MODE_SKIP in (minus[1] or "") and MODE_SKIP in (default[1] or ""):
                continue
            if minus[1] is not None or default[1] is not None:
                failed.append((program, minus[1] or default[1]))
                continue
            compared += sum(1 for name in default[0] if name in minus[0])
            for name, before, after in grown_functions(minus[0], default[0]):
                out.write(f"function {os.path.basename(program)}:{name} [{mode}] -O- {before} bytes, "
                          f"default {after} bytes\n")
                grown += 1
                extra += after - before
        out.write(f"{label} {mode}: {grown} of {compared} functions larger at the default than at -O- "
                  f"(+{extra} bytes)\n")
        for program, reason in failed:
            out.write(f"  left out {os.path.basename(program)} [{mode}]: {reason}\n")


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", default=os.path.join(here, "build", "release", "bin"),
                        help="the compilers measured (default build/release/bin)")
    parser.add_argument("--before", help="the compilers of another build to compare with")
    parser.add_argument("--bench-run", help="the bench runner (default BIN-DIR/bench-run)")
    parser.add_argument("--modes", default=",".join(MODES), help="compilers, comma-separated")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="runs at a time")
    parser.add_argument("--all", action="store_true", help="print unchanged rows too")
    parser.add_argument("--build-dir", default=os.path.join(here, "build", "release"),
                        help="the build tree of the generated programs (default build/release)")
    parser.add_argument("--sets", default=",".join(SETS), help="the sets measured without program arguments")
    parser.add_argument("--sample", type=int, help="measure this many of the generated programs")
    parser.add_argument("--bytes-only", action="store_true", help="compile without running: code bytes only")
    parser.add_argument("--functions", action="store_true",
                        help="list the functions larger at the default than at -O-")
    parser.add_argument("programs", nargs="*", help=".c files and directories of them (default: the sets)")
    args = parser.parse_args(argv)
    modes = [m for m in args.modes.split(",") if m]
    if any(m not in MODES for m in modes):
        parser.error(f"--modes takes {', '.join(MODES)}")
    names = [s for s in args.sets.split(",") if s]
    if any(s not in SETS for s in names):
        parser.error(f"--sets takes {', '.join(SETS)}")
    if args.functions and args.before:
        parser.error("--functions compares -O- with the default of one build: no --before")
    bin_dir = os.path.abspath(args.bin_dir)
    bench_run = os.path.abspath(args.bench_run or os.path.join(bin_dir, "bench-run"))
    if args.programs:
        sets = [("named", program_files(args.programs))]
    else:
        sets = benchmark_sets(here, os.path.abspath(args.build_dir), names, args.sample)
    for label, programs in sets:
        sys.stdout.write(f"\n== {label}: {len(programs)} programs ==\n")
        if not programs:
            continue
        started = time.monotonic()
        if args.functions:
            print_functions(label, bin_dir, programs, modes, args.jobs, sys.stdout)
            work = 2 * len(programs) * len(modes)
        else:
            after = measure_all(bench_run, bin_dir, programs, modes, args.jobs, args.bytes_only)
            work = len(programs) * len(modes)
            if args.before is None:
                print_one_build(label, after, programs, modes, sys.stdout)
            else:
                before = measure_all(bench_run, os.path.abspath(args.before), programs, modes, args.jobs,
                                     args.bytes_only)
                work *= 2
                print_comparison(label, before, after, programs, modes, args.all, sys.stdout)
        kind = "compiles" if args.functions or args.bytes_only else "runs"
        sys.stdout.write(f"{label}: {len(programs)} programs, {work} {kind} in "
                         f"{time.monotonic() - started:.1f} s\n")
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
