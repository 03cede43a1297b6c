#!/usr/bin/env python3
"""How compile time and memory grow with the size of a source.

    compile_benchmark.py [--bin-dir DIR] [--before DIR] [--compilers extended,traditional]
                         [--kinds K,...] [--scales 1,4,16]
                         [--settings default,-Opa-,-O-] [--repeat R] [--keep DIR]

Generates C sources of each kind at each scale, compiles each with each of
DIR/korvash-extended and DIR/korvash-traditional (default build/release/bin,
beside this script's source tree; a table per compiler) in a scratch
directory under each optimisation setting (the default,
procedural abstraction off, and no optimisation), and prints per source the
lines and, per setting, the best CPU time of R runs, the time per line's
growth over the smallest size, and the child's peak resident memory
(getrusage of that child). Kinds: "ints" (a line `int hN;`), "mixed" (initialised
ints, structures and ROM arrays), "functions" (declarations and a small
function per unit), "statements" (one function of many statements),
"repeated" (one volatile store 1,024 times per scale), "blocks" (a block of
1,000 different statements, repeated), "switch" (250 cases per scale),
"nesting" (a sum nested on the right, 80 levels per scale; the parser
holds about 1,360 levels of it), "loops" (one function of 250 small loops
per scale, each over the same array). Nothing is
asserted about time: the figures are for reading growth.

A compilation that fails only because a section holds more line numbers or
relocations than the object format counts (errors 1070 and 1071, at the
largest sizes of the one-function kinds) ran every phase before the object
writer refused it: it is timed all the same, and a line under the row says
so.

With --before DIR the compilers of DIR are measured too, their runs
interleaved with those of --bin-dir's so that both see the same machine:
each setting then also shows the before build's seconds and peak and the
ratio of the two times (after over before).
"""
import argparse
import os
import re
import sys
import tempfile

DEVICE = "8F8722"


def ints_unit(i):
    """One line: an uninitialised global."""
    return [f"int h{i};"]


def mixed_unit(i):
    """Initialised data, a structure and a ROM table: three lines."""
    return [
        f"int g{i} = {i % 30000};",
        f"struct s st{i};",
        f"rom char r{i}[4] = {{{i % 256}, 2, 3, 4}};",
    ]


def functions_unit(i):
    """Declarations of unit i and one small function over them."""
    return [
        f"int g{i} = {i};",
        f"unsigned char b{i}[4] = {{{i % 256}, 2, 3, 4}};",
        f"long l{i};",
        f"struct s{i} {{ int a; char c; long d; }} v{i};",
        f"rom const char r{i}[] = \"unit {i}\";",
        f"void f{i}(void)",
        "{",
        f"  g{i} = {i} + 1;",
        f"  b{i}[1] = b{i}[0];",
        f"  v{i}.a = g{i};",
        f"  l{i} = 0;",
        "}",
    ]


def long_function_unit(i):
    """Statements of one long function (the body is opened and closed around them)."""
    return [f"  g = g + {i % 100};", f"  b[{i % 4}] = b[{(i + 1) % 4}] + {i % 256};"]


def repeated_unit(i):
    """One statement, the same every time (the store is volatile, so it stays)."""
    return ["  v = 1;"]


def block_unit(i):
    """Statement i of a block of 1,000 different statements, repeated."""
    k = i % 500
    return [f"  g = g + {k % 100};", f"  b[{k % 4}] = b[{(k + 1) % 4}] + {k % 256};"]


def case_unit(i):
    """One case of a switch."""
    return [f"  case {i}: g = {i % 7}; break;"]


def loop_unit(i):
    """One small loop; a loop may run no turn, so every earlier loop's stores reach it."""
    return ["  for (i = 0; i < 8; i++) s += a[i];"]


def nesting_unit(i):
    """One level of a sum nested on the right; its parenthesis closes at the end."""
    return ["    (g +"]


def nesting_end(units):
    return ["    1" + ")" * units + ";", "}"]


# Each kind: (lines at scale 1, unit generator, text before, text after or a
# function of the number of units giving it).
KINDS = {
    "ints": (2000, ints_unit, [], []),
    "mixed": (2000, mixed_unit, ["struct s { int a; char c; };"], []),
    "functions": (1200, functions_unit, [], ["void main(void)", "{", "}"]),
    "statements": (500, long_function_unit,
                   ["int g;", "unsigned char b[4];", "void main(void)", "{"], ["}"]),
    "repeated": (1024, repeated_unit, ["volatile int v;", "void main(void)", "{"], ["}"]),
    "blocks": (2000, block_unit, ["int g;", "unsigned char b[4];", "void main(void)", "{"], ["}"]),
    "switch": (250, case_unit, ["int g;", "void main(void)", "{", "  switch (g) {"], ["  }", "}"]),
    "nesting": (80, nesting_unit, ["int g;", "void main(void)", "{", "  g ="], nesting_end),
    "loops": (250, loop_unit,
              ["unsigned char a[8];", "int s;", "void main(void)", "{", "  unsigned char i;"], ["}"]),
}


def source_text(kind, scale):
    """The source of KIND at SCALE and its line count."""
    base_lines, unit, before, after = KINDS[kind]
    lines = list(before)
    i = 0
    while len(lines) < base_lines * scale + len(before):
        lines += unit(i)
        i += 1
    lines += after(i) if callable(after) else after
    return "\n".join(lines) + "\n", len(lines)


# The compilers by the names --compilers takes.
COMPILERS = {"extended": "korvash-extended", "traditional": "korvash-traditional"}

# (label, compiler options) of the settings a source can be compiled under.
SETTINGS = {"default": [], "-Opa-": ["-Opa-"], "-O-": ["-O-"]}


def run_compiler(compiler, source, directory, options=()):
    """(exit status, CPU seconds, peak resident KiB, output) of one compile. The
    CPU time (user and system) of the child and the children it waited for is
    kept rather than the wall time, which a loaded machine stretches."""
    out_path = os.path.join(directory, "compiler.out")
    argv = [compiler, "-p", DEVICE, *options, source]
    with open(out_path, "wb") as out:
        pid = os.posix_spawn(compiler, argv, dict(os.environ),
                             file_actions=[(os.POSIX_SPAWN_DUP2, out.fileno(), 1),
                                           (os.POSIX_SPAWN_DUP2, out.fileno(), 2)])
        # The rusage of exactly this child, not of every child so far.
        _, status, usage = os.wait4(pid, 0)
    with open(out_path, encoding="utf-8", errors="replace") as out:
        output = out.read()
    return os.waitstatus_to_exitcode(status), usage.ru_utime + usage.ru_stime, usage.ru_maxrss, output


def write_source(kind, scale, directory):
    """The path and line count of the source of KIND at SCALE, written into DIRECTORY."""
    text, line_count = source_text(kind, scale)
    source = os.path.join(directory, f"bench_{kind}_{scale}.c")
    with open(source, "w") as f:
        f.write(text)
    return source, line_count


# The errors of the object writer for a section of more line numbers or
# relocations than the object format counts (65,535): they come after every
# other phase, so such a compilation is timed all the same (and noted).
OBJECT_LIMITS = ("1070", "1071")


def object_limit(output):
    """The object format's limit that alone failed a compilation, or None."""
    errors = re.findall(r"Error \[(\d+)\]", output)
    return errors[0] if errors and all(e in OBJECT_LIMITS for e in errors) else None


def measure(compilers, source, options, repeat, directory):
    """Per compiler of COMPILERS, (best CPU seconds, peak KiB) of one source under
    OPTIONS, or None and the reason when it does not compile, and the object
    limit (error number) that ended a compilation timed all the same. The
    runs of the compilers alternate, so a change in the machine's load falls
    on all of them."""
    best, peak, reasons = [None] * len(compilers), [0] * len(compilers), [None] * len(compilers)
    limits = [None] * len(compilers)
    for _ in range(repeat):
        for k, compiler in enumerate(compilers):
            if reasons[k] is not None:
                continue
            status, seconds, rss, output = run_compiler(compiler, source, directory, options)
            if status != 0:
                limits[k] = object_limit(output)
                if limits[k] is None:
                    last = output.strip().splitlines()[-1] if output.strip() else f"exit status {status}"
                    reasons[k] = last.replace(directory + os.sep, "")
                    continue
            best[k] = seconds if best[k] is None else min(best[k], seconds)
            peak[k] = max(peak[k], rss)
    return [(None, reasons[k], None) if reasons[k] is not None else ((best[k], peak[k]), None, limits[k])
            for k in range(len(compilers))]


def check_compilers(bin_dir, names):
    """Exits with a message unless BIN_DIR holds every compiler of NAMES."""
    for name in names:
        path = os.path.join(bin_dir, COMPILERS[name])
        if not os.access(path, os.X_OK):
            sys.exit(f"no compiler at {path} (build it, or give --bin-dir)")


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", default=os.path.join(here, "build", "release", "bin"))
    parser.add_argument("--before", help="a bin directory of another build, measured interleaved")
    parser.add_argument("--compilers", default=",".join(COMPILERS),
                        help="any of " + ", ".join(COMPILERS))
    parser.add_argument("--kinds", default=",".join(KINDS),
                        help="any of " + ", ".join(KINDS))
    parser.add_argument("--scales", default="1,4,16")
    parser.add_argument("--settings", default=",".join(SETTINGS),
                        help="any of " + ", ".join(SETTINGS))
    parser.add_argument("--repeat", type=int, default=3, help="runs per size (best time kept)")
    parser.add_argument("--keep", help="write the sources into this directory and keep them")
    args = parser.parse_args()

    bin_dirs = [os.path.abspath(args.bin_dir)]
    if args.before:
        bin_dirs.insert(0, os.path.abspath(args.before))
    compilers = [c for c in args.compilers.split(",") if c]
    for name in compilers:
        if name not in COMPILERS:
            sys.exit(f"unknown compiler '{name}' (compilers: {', '.join(COMPILERS)})")
    for bin_dir in bin_dirs:
        check_compilers(bin_dir, compilers)
    scales = [int(s) for s in args.scales.split(",") if s]
    kinds = [k for k in args.kinds.split(",") if k]
    for kind in kinds:
        if kind not in KINDS:
            sys.exit(f"unknown kind '{kind}' (kinds: {', '.join(KINDS)})")
    settings = [s for s in args.settings.split(",") if s]
    for setting in settings:
        if setting not in SETTINGS:
            sys.exit(f"unknown setting '{setting}' (settings: {', '.join(SETTINGS)})")

    # A setting's column: with a before build, its seconds and peak and the ratio too.
    if args.before:
        width, heads = 43, f" {'before':>7} {'seconds':>7} {'ratio':>5} {'growth':>6} {'MiB<':>6} {'MiB':>6}"
    else:
        width, heads = 22, f" {'seconds':>8} {'growth':>6} {'MiB':>6}"

    with tempfile.TemporaryDirectory() as scratch:
        directory = args.keep or scratch
        os.makedirs(directory, exist_ok=True)
        cwd = os.getcwd()
        os.chdir(directory)  # the object, error and .i files land here
        try:
            for name in compilers:
                paths = [os.path.join(bin_dir, COMPILERS[name]) for bin_dir in bin_dirs]
                if name != compilers[0]:
                    print()
                print(f"compiler: {paths[-1]}")
                if args.before:
                    print(f"before:   {paths[0]} (runs interleaved)")
                    print("per setting: best CPU seconds before and now, their ratio, growth of the time"
                          " per line over the smallest size, peak MiB before and now")
                else:
                    print("per setting: best CPU seconds, growth of the time per line over the smallest"
                          " size, peak MiB")
                print(f"{'':<11} {'':>5} {'':>7}" + "".join(f" {s:^{width}}" for s in settings))
                print(f"{'kind':<11} {'scale':>5} {'lines':>7}" + heads * len(settings))
                for kind in kinds:
                    first = {}  # setting -> time per line at the smallest size that compiled
                    for scale in scales:
                        source, lines = write_source(kind, scale, directory)
                        row, failures, limited = f"{kind:<11} {scale:>5} {lines:>7}", [], []
                        for setting in settings:
                            results = measure(paths, source, SETTINGS[setting], args.repeat, directory)
                            failed = [reason for figures, reason, _ in results if figures is None]
                            if failed:
                                row += f" {'failed':>{width - 1}}"
                                failures.append(f"{setting}: {failed[0]}")
                                continue
                            limits = sorted({limit for _, _, limit in results if limit})
                            if limits:
                                limited.append(f"{setting}: error {', '.join(limits)}")
                            seconds, peak = results[-1][0]
                            first.setdefault(setting, seconds / lines)
                            growth = seconds / lines / first[setting]
                            if args.before:
                                old_seconds, old_peak = results[0][0]
                                row += (f" {old_seconds:>7.3f} {seconds:>7.3f} {seconds / old_seconds:>5.2f}"
                                        f" {growth:>6.2f} {old_peak / 1024:>6.1f} {peak / 1024:>6.1f}")
                            else:
                                row += f" {seconds:>8.3f} {growth:>6.2f} {peak / 1024:>6.1f}"
                        print(row, flush=True)
                        for failure in failures:
                            print(f"{'':<11} {scale:>5} compile failed at {failure}")
                        for limit in limited:
                            print(f"{'':<11} {scale:>5} timed though the object format's limit failed it at {limit}")
        finally:
            os.chdir(cwd)


if __name__ == "__main__":
    main()
