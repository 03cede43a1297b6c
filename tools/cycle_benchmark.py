#!/usr/bin/env python3
"""How fast and how large the generated code is, program by program.

    cycle_benchmark.py [--bin-dir DIR] [--before DIR] [--bench-run FILE]
                       [--modes extended,traditional] [--jobs N] [--all]
                       [PROGRAM-OR-DIR ...]

Runs every bench program (the .c files of tests/programs, or the programs and
directories named) on the bench with the compilers of BIN-DIR (default
build/release/bin), each compiler in its own core mode at the default
optimisation, and reads the run's cycles (the whole run, start-up included)
and the code bytes of its objects (the sizes of their code sections). With
--before DIR it runs them again with the compilers of DIR and prints, per
program and compiler, both figures and their ratios, then per compiler the
geometric mean of the ratios and how many programs got faster or slower.
Only runs that pass in both builds count; the others are named. Without
--before it prints the figures of one build. Nothing is asserted.
--all prints every program's row; by default only the rows that changed.
"""
import argparse
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from opt_benchmark import code_bytes, program_files  # noqa: E402

MODES = ("extended", "traditional")
STATUS = re.compile(r"^(PASS|FAIL|SKIP) .*?(?: \((\d+) cycles\))?(?::.*)?$")
KEPT = re.compile(r"^kept (.+)$", re.M)
# A bench program runs in well under a second; one caught in a loop is left out.
RUN_TIMEOUT = 120
# A program whose "modes:" leave the compiler out is not a run of it.
MODE_SKIP = "the program's modes leave out"


def measure(bench_run, bin_dir, mode, source):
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


def measure_all(bench_run, bin_dir, programs, modes, jobs):
    """{(program, mode): (cycles, bytes, reason)}."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {(p, m): pool.submit(measure, bench_run, bin_dir, m, p) for p in programs for m in modes}
        return {key: future.result() for key, future in futures.items()}


def geometric_mean(ratios):
    return math.exp(sum(math.log(r) for r in ratios) / len(ratios)) if ratios else float("nan")


def print_one_build(results, programs, modes, out):
    out.write(f"{'program':<40}" + "".join(f"{m + ' cycles':>22}{'bytes':>8}" for m in modes) + "\n")
    for program in programs:
        cells = []
        for mode in modes:
            cycles, size, reason = results[(program, mode)]
            cells.append(f"{cycles:>22}{size:>8}" if reason is None else f"{'-':>22}{'-':>8}")
        out.write(f"{os.path.basename(program):<40}" + "".join(cells) + "\n")
    for mode in modes:
        passed = [results[(p, mode)] for p in programs if results[(p, mode)][2] is None]
        out.write(f"{mode}: {len(passed)} programs passed, {sum(c for c, _, _ in passed)} cycles, "
                  f"{sum(b for _, b, _ in passed)} code bytes\n")


def print_comparison(before, after, programs, modes, show_all, out):
    out.write(f"{'program':<40}{'compiler':<13}{'cycles before':>14}{'after':>12}{'ratio':>7}"
              f"{'bytes before':>14}{'after':>8}{'ratio':>7}\n")
    left_out = []
    summary = {}
    for mode in modes:
        cycle_ratios, byte_ratios, faster, slower = [], [], 0, 0
        cycles_total = [0, 0]
        bytes_total = [0, 0]
        for program in programs:
            b, a = before[(program, mode)], after[(program, mode)]
            if MODE_SKIP in (b[2] or "") and MODE_SKIP in (a[2] or ""):
                continue
            if b[2] is not None or a[2] is not None:
                left_out.append((program, mode, b[2] and "before: " + b[2] or "after: " + a[2]))
                continue
            cycle_ratio = a[0] / b[0] if b[0] else 1.0
            byte_ratio = a[1] / b[1] if b[1] else 1.0
            cycle_ratios.append(cycle_ratio)
            byte_ratios.append(byte_ratio)
            faster += a[0] < b[0]
            slower += a[0] > b[0]
            cycles_total[0] += b[0]
            cycles_total[1] += a[0]
            bytes_total[0] += b[1]
            bytes_total[1] += a[1]
            if show_all or a[0] != b[0] or a[1] != b[1]:
                out.write(f"{os.path.basename(program):<40}{mode:<13}{b[0]:>14}{a[0]:>12}{cycle_ratio:>7.3f}"
                          f"{b[1]:>14}{a[1]:>8}{byte_ratio:>7.3f}\n")
        summary[mode] = (len(cycle_ratios), geometric_mean(cycle_ratios), geometric_mean(byte_ratios),
                         faster, slower, cycles_total, bytes_total)
    out.write("\n")
    for mode, (count, cycle_mean, byte_mean, faster, slower, cycles_total, bytes_total) in summary.items():
        out.write(f"{mode}: {count} programs; cycles after/before geometric mean {cycle_mean:.3f} "
                  f"(total {cycles_total[0]} -> {cycles_total[1]}), faster {faster}, slower {slower}; "
                  f"code bytes geometric mean {byte_mean:.3f} (total {bytes_total[0]} -> {bytes_total[1]})\n")
    if left_out:
        out.write(f"left out: {len(left_out)} runs that did not pass in both builds\n")
        for program, mode, reason in left_out:
            out.write(f"  {os.path.basename(program)} [{mode}]: {reason}\n")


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
    parser.add_argument("programs", nargs="*", help=".c files and directories of them (default tests/programs)")
    args = parser.parse_args(argv)
    modes = [m for m in args.modes.split(",") if m]
    if any(m not in MODES for m in modes):
        parser.error(f"--modes takes {', '.join(MODES)}")
    bin_dir = os.path.abspath(args.bin_dir)
    bench_run = os.path.abspath(args.bench_run or os.path.join(bin_dir, "bench-run"))
    programs = program_files(args.programs or [os.path.join(here, "tests", "programs")])
    after = measure_all(bench_run, bin_dir, programs, modes, args.jobs)
    if args.before is None:
        print_one_build(after, programs, modes, sys.stdout)
        return 0
    before = measure_all(bench_run, os.path.abspath(args.before), programs, modes, args.jobs)
    print_comparison(before, after, programs, modes, args.all, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
