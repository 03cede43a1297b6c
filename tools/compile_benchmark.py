#!/usr/bin/env python3
"""How compile time and memory grow with the size of a source.

    compile_benchmark.py [--bin-dir DIR] [--base N] [--scales 1,4,16] [--repeat R]
                         [--declarations-only] [--keep DIR]

Generates C sources of SCALE x N units (a unit is a few declarations of
globals, arrays, a structure and a ROM table, plus one small function over
them), compiles each with DIR/korvash-extended (default build/release/bin,
beside this script's source tree) in a scratch directory, and prints per
size the source lines, the best wall time of R runs, lines per second and the
child's peak resident memory (getrusage of that child). A size whose
functions stop at code generation that is not built yet (a rule without its
action) is measured again with declarations alone, and the table says so.
Nothing is asserted about time: the figures are for reading growth.
"""
import argparse
import os
import re
import sys
import tempfile
import time

DEVICE = "8F8722"
# The fatal messages of code generation that does not exist yet.
NOT_BUILT = re.compile(r"code generation is not built yet|has no action yet")


def declarations(i):
    """The declarations of unit i."""
    return [
        f"int g{i} = {i};",
        f"unsigned char b{i}[4] = {{{i % 256}, 2, 3, 4}};",
        f"long l{i};",
        f"struct s{i} {{ int a; char c; long d; }} v{i};",
        f"rom const char r{i}[] = \"unit {i}\";",
    ]


def function(i):
    """One small function of unit i over its declarations."""
    return [
        f"void f{i}(void)",
        "{",
        f"  g{i} = {i} + 1;",
        f"  b{i}[1] = b{i}[0];",
        f"  v{i}.a = g{i};",
        f"  l{i} = 0;",
        "}",
    ]


def source_text(units, with_functions):
    lines = []
    for i in range(units):
        lines += declarations(i)
        if with_functions:
            lines += function(i)
    if with_functions:
        lines += ["void main(void)", "{", "}"]
    return "\n".join(lines) + "\n", len(lines)


def run_compiler(compiler, source, directory):
    """(exit status, wall seconds, peak resident KiB, output) of one compile."""
    out_path = os.path.join(directory, "compiler.out")
    argv = [compiler, "-p", DEVICE, source]
    with open(out_path, "wb") as out:
        start = time.perf_counter()
        pid = os.posix_spawn(compiler, argv, dict(os.environ),
                             file_actions=[(os.POSIX_SPAWN_DUP2, out.fileno(), 1),
                                           (os.POSIX_SPAWN_DUP2, out.fileno(), 2)])
        # The rusage of exactly this child, not of every child so far.
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    with open(out_path, encoding="utf-8", errors="replace") as out:
        output = out.read()
    return os.waitstatus_to_exitcode(status), wall, usage.ru_maxrss, output


def measure(compiler, units, with_functions, repeat, directory):
    """The figures of one size, or None with the reason when it does not compile."""
    text, line_count = source_text(units, with_functions)
    source = os.path.join(directory, f"bench_{units}.c")
    with open(source, "w") as f:
        f.write(text)
    best_wall, peak = None, 0
    for _ in range(repeat):
        status, wall, rss, output = run_compiler(compiler, source, directory)
        if status != 0:
            last = output.strip().splitlines()[-1] if output.strip() else f"exit status {status}"
            return None, last.replace(directory + os.sep, ""), output
        best_wall = wall if best_wall is None else min(best_wall, wall)
        peak = max(peak, rss)
    return (line_count, best_wall, peak), None, ""


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", default=os.path.join(here, "build", "release", "bin"))
    parser.add_argument("--base", type=int, default=100, help="units at scale 1")
    parser.add_argument("--scales", default="1,4,16")
    parser.add_argument("--repeat", type=int, default=3, help="runs per size (best time kept)")
    parser.add_argument("--declarations-only", action="store_true")
    parser.add_argument("--keep", help="write the sources into this directory and keep them")
    args = parser.parse_args()

    compiler = os.path.abspath(os.path.join(args.bin_dir, "korvash-extended"))
    if not os.access(compiler, os.X_OK):
        sys.exit(f"no compiler at {compiler} (build it, or give --bin-dir)")
    scales = [int(s) for s in args.scales.split(",") if s]

    with tempfile.TemporaryDirectory() as scratch:
        directory = args.keep or scratch
        os.makedirs(directory, exist_ok=True)
        cwd = os.getcwd()
        os.chdir(directory)  # the object, error and .i files land here
        try:
            print(f"compiler: {compiler}")
            print(f"{'scale':>5} {'units':>6} {'lines':>7} {'content':<13} {'seconds':>9} "
                  f"{'lines/s':>10} {'peak KiB':>9}")
            for scale in scales:
                units = scale * args.base
                content = "declarations" if args.declarations_only else "functions"
                figures, reason, output = measure(compiler, units, not args.declarations_only,
                                                  args.repeat, directory)
                if figures is None and content == "functions" and NOT_BUILT.search(output):
                    print(f"      functions do not compile yet ({reason.strip()}); "
                          "declarations alone:")
                    content = "declarations"
                    figures, reason, output = measure(compiler, units, False, args.repeat,
                                                      directory)
                if figures is None:
                    print(f"{scale:>5} {units:>6} compile failed: {reason}")
                    continue
                lines, wall, peak = figures
                print(f"{scale:>5} {units:>6} {lines:>7} {content:<13} {wall:>9.3f} "
                      f"{lines / wall:>10.0f} {peak:>9}")
        finally:
            os.chdir(cwd)


if __name__ == "__main__":
    main()
