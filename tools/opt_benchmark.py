#!/usr/bin/env python3
"""What the assembly-level optimiser saves, setting by setting.

    opt_benchmark.py --build-dir DIR [--bin-dir DIR] [--source-dir ROOT]
                     [--jobs N] [--scale S] [--repeat R] [PROGRAM-OR-DIR ...]

Compiles every bench program (the .c files of ROOT/tests/programs and of
DIR/tests/programs/generated and generated-bitfields, or the programs and
directories named) with BIN-DIR/korvash-extended (default DIR/bin) under each
optimisation setting: -O-, the default, each pass switched off alone, and
procedural abstraction with 8 rounds. The code bytes of a compile are the
sizes of the code sections of the program's objects (its units' too, with
the device and options its comments name: object_sizes.py), read with
BIN-DIR/coffdump; a program whose modes leave out the extended mode is left out. Prints the
total code bytes per setting and the change against the default, counting
only the programs that compiled under every setting (the others are named).
Then the compile time of the largest sources that compile_benchmark.py makes
(one with many functions, one with one long function) at -O- and at the
default. Nothing is asserted: the figures are for reading.
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compile_benchmark  # noqa: E402  (the large sources and the device)
import object_sizes  # noqa: E402  (compiles a program, reads its objects)
from object_sizes import code_bytes  # noqa: E402  (the code sections of a listing)

# (label, compiler options); the default is the reference of the change column.
SETTINGS = [
    ("-O-", ["-O-"]),
    ("default", []),
    ("-Ob-", ["-Ob-"]),
    ("-On-", ["-On-"]),
    ("-Ow-", ["-Ow-"]),
    ("-Os-", ["-Os-"]),
    ("-Ot-", ["-Ot-"]),
    ("-Ou-", ["-Ou-"]),
    ("-Op-", ["-Op-"]),
    ("-Or-", ["-Or-"]),
    ("-Od-", ["-Od-"]),
    ("-Opa-", ["-Opa-"]),
    ("-pa 8", ["-pa", "8"]),
]
REFERENCE = "default"
# The kinds of compile_benchmark.py whose sources hold code for the optimiser.
TIMED_KINDS = ("functions", "statements")

# A bench program compiles in well under a second: a compiler caught in a
# loop is stopped, and the program left out.
PROGRAM_TIMEOUT = 60


def program_options(source_text):
    """The options the program's own comments add to every setting."""
    return object_sizes.program_comments(source_text)["options"]


def program_files(paths):
    """The .c files named and those of the directories named, by file name."""
    files = []
    for path in paths:
        if os.path.isdir(path):
            files.extend(os.path.abspath(os.path.join(path, n)) for n in os.listdir(path) if n.endswith(".c"))
        elif os.path.exists(path):
            files.append(os.path.abspath(path))
    return sorted(files, key=os.path.basename)


def last_line(completed):
    """What a failed compile said last, or its exit status."""
    lines = completed.stdout.strip().splitlines()
    return lines[-1] if lines else f"exit status {completed.returncode}"


def compile_program(bin_dir, source, options, scratch):
    """(code bytes of the program's objects, None), or (None, the reason) when
    it does not compile (scratch is not needed: object_sizes compiles in a
    directory of its own)."""
    listings, reason = object_sizes.compile_program(bin_dir, "extended", source, options)
    if reason is None and not listings:
        reason = "the program's modes leave out the extended mode"
    if reason is not None:
        return None, reason
    return sum(code_bytes(listing) for listing in listings), None


def size_table(results, settings, groups):
    """The table rows and the programs left out.

    results maps (program, setting label) to (bytes or None, reason);
    groups is [(column title, [programs])]. Only a program that compiled
    under every setting counts. Rows: (label, [bytes per group], total,
    change against the reference setting); left out: [(program, label, reason)]
    naming the first setting that failed."""
    labels = [label for label, _ in settings]
    left_out, counted = [], set()
    for _, programs in groups:
        for program in programs:
            failed = next((label for label in labels if results[(program, label)][0] is None), None)
            if failed is None:
                counted.add(program)
            else:
                left_out.append((program, failed, results[(program, failed)][1]))
    totals = {label: [sum(results[(p, label)][0] for p in programs if p in counted)
                      for _, programs in groups] for label in labels}
    reference = sum(totals[REFERENCE]) if REFERENCE in totals else 0
    rows = [(label, totals[label], sum(totals[label]), sum(totals[label]) - reference) for label in labels]
    return rows, len(counted), left_out


def print_size_table(rows, counted, left_out, titles, out):
    out.write(f"Code bytes (sizes of the code sections) of {counted} programs compiled under every setting\n")
    header = f"{'setting':<9}" + "".join(f"{t:>14}" for t in titles) + f"{'total':>10}{'vs default':>19}\n"
    out.write(header)
    for label, per_group, total, change in rows:
        percent = f"({100.0 * change / (total - change):+.1f}%)" if total != change else ""
        out.write(f"{label:<9}" + "".join(f"{b:>14}" for b in per_group)
                  + f"{total:>10}{change:>+10} {percent:>8}\n")
    if left_out:
        out.write(f"left out: {len(left_out)} programs that did not compile under some setting; "
                  "by the first such setting:\n")
        by_setting = {}
        for program, label, reason in left_out:
            by_setting.setdefault(label, []).append((program, reason))
        for label, failures in by_setting.items():
            program, reason = failures[0]
            out.write(f"  {label}: {len(failures)}, e.g. {os.path.basename(program)}: {reason}\n")


def best_compile_time(compiler, options, source, directory, repeat):
    """The best wall seconds of REPEAT compiles, or None with the last line of
    the compiler's output when it fails."""
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        compiled = subprocess.run([compiler, "-p", compile_benchmark.DEVICE, *options, source], cwd=directory,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
        wall = time.perf_counter() - start
        if compiled.returncode != 0:
            return None, last_line(compiled)
        best = wall if best is None else min(best, wall)
    return best, None


def print_compile_times(compiler, scale, repeat, scratch, out):
    out.write(f"\nCompile time of the largest benchmark sources (compile_benchmark.py, scale {scale}, "
              f"best of {repeat})\n")
    out.write(f"{'source':<11}{'lines':>7}{'-O- s':>9}{'default s':>11}{'optimiser s':>13}{'ratio':>7}\n")
    for kind in TIMED_KINDS:
        text, lines = compile_benchmark.source_text(kind, scale)
        source = os.path.join(scratch, f"bench_{kind}_{scale}.c")
        with open(source, "w") as f:
            f.write(text)
        off, reason = best_compile_time(compiler, ["-O-"], source, scratch, repeat)
        on, reason_on = (None, None) if off is None else best_compile_time(compiler, [], source, scratch, repeat)
        if off is None or on is None:
            out.write(f"{kind:<11}{lines:>7} compile failed: {reason or reason_on}\n")
            continue
        out.write(f"{kind:<11}{lines:>7}{off:>9.3f}{on:>11.3f}{on - off:>13.3f}{on / off:>7.2f}\n")


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", required=True, help="the build tree with the generated programs")
    parser.add_argument("--bin-dir", help="holds korvash-extended and coffdump (default BUILD-DIR/bin)")
    parser.add_argument("--source-dir", default=here, help="the source tree (default: this script's)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="compiles at a time")
    parser.add_argument("--scale", type=int, default=16, help="size of the timed sources")
    parser.add_argument("--repeat", type=int, default=3, help="compiles per timed source (best kept)")
    parser.add_argument("programs", nargs="*", help=".c files and directories of them (default: all)")
    args = parser.parse_args(argv[1:])

    bin_dir = os.path.abspath(args.bin_dir or os.path.join(args.build_dir, "bin"))
    for tool in ("korvash-extended", "coffdump"):
        if not os.access(os.path.join(bin_dir, tool), os.X_OK):
            sys.exit(f"no {tool} in {bin_dir} (build it, or give --bin-dir)")
    if args.programs:
        groups = [("programs", program_files(args.programs))]
    else:
        generated = os.path.join(args.build_dir, "tests", "programs")
        groups = [("hand-written", program_files([os.path.join(args.source_dir, "tests", "programs")])),
                  ("generated", program_files([os.path.join(generated, "generated"),
                                               os.path.join(generated, "generated-bitfields")]))]
    runs = [(program, label, options) for _, programs in groups for program in programs
            for label, options in SETTINGS]

    out = sys.stdout
    out.write("Optimiser benchmark: code bytes per optimisation setting, compile time with the optimiser on and off\n")
    out.write(f"compiler: {os.path.join(bin_dir, 'korvash-extended')}\n")
    out.write(", ".join(f"{title}: {len(programs)} programs" for title, programs in groups) + "\n\n")
    with tempfile.TemporaryDirectory() as scratch:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            sizes = list(pool.map(lambda run: compile_program(bin_dir, run[0], run[2], scratch), runs))
        results = {(program, label): size for (program, label, _), size in zip(runs, sizes)}
        rows, counted, left_out = size_table(results, SETTINGS, groups)
        print_size_table(rows, counted, left_out, [title for title, _ in groups], out)
        print_compile_times(os.path.join(bin_dir, "korvash-extended"), args.scale, args.repeat, scratch, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
