#!/usr/bin/env python3
"""What the test suite costs, per test directory.

    suite_benchmark.py [--build-dir build/sanitize] [--jobs N] [--fresh-build DIR] [--apart REGEX ...]
                       [AREA ...]

Runs the tests of every test directory (tests/AREA of the build tree, or only
the AREAs named) through ctest, one directory after the other with N jobs
(default: as ./test.sh, a quarter of the cores and at least 2), and prints per directory the number of tests, the wall
time and the CPU time (user + sys of ctest and everything it started); then
the totals. With --apart REGEX the tests of a directory whose names match it
(ctest -R) run after the others and have a row of their own, "AREA [REGEX]",
for example --apart Traditional/ for korvash-traditional's program runs; a
test that two of them match is timed in both rows. With --fresh-build DIR it first configures and builds the
sanitizer tree from nothing in DIR (removed first; the release tree whose
compilers most program runs start in DIR-release) and reports that build's
wall and CPU time, then runs the tests of that tree: the figures of a fresh
clone's ./test.sh. The environment is the one ./test.sh gives the tests.
"""
import argparse
import os
import re
import resource
import shutil
import subprocess
import sys
import time

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEST_ENVIRONMENT = {
    "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=0",
    "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
}


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command, **kwargs):
    """(wall seconds, CPU seconds of the command and its descendants, completed process)."""
    cpu, wall = children_cpu(), time.monotonic()
    completed = subprocess.run(command, **kwargs)
    return time.monotonic() - wall, children_cpu() - cpu, completed


def fresh_build(build_dir):
    """Configures and builds as ./test.sh does: the release tree (here
    DIR-release) whose compilers most program runs start, then the sanitizer
    tree, whose build brings the release compilers up to date."""
    release_dir = build_dir + "-release"
    shutil.rmtree(build_dir, ignore_errors=True)
    shutil.rmtree(release_dir, ignore_errors=True)
    wall, cpu = 0.0, 0.0
    for configure in (["cmake", "-S", SOURCE_DIR, "-B", release_dir, "-G", "Ninja",
                       "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                      ["cmake", "-S", SOURCE_DIR, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                       "-DKORVASH_SANITIZE=ON", "-DKORVASH_RUN_BUILD_DIR=" + release_dir]):
        step_wall, step_cpu, completed = timed(configure, stdout=subprocess.DEVNULL)
        if completed.returncode != 0:
            sys.exit("configuring failed")
        wall, cpu = wall + step_wall, cpu + step_cpu
    build_wall, build_cpu, completed = timed(["cmake", "--build", build_dir], stdout=subprocess.DEVNULL)
    if completed.returncode != 0:
        sys.exit("the build failed")
    return wall + build_wall, cpu + build_cpu


def test_areas(build_dir, named):
    tests_dir = os.path.join(build_dir, "tests")
    areas = sorted(n for n in os.listdir(tests_dir)
                   if os.path.exists(os.path.join(tests_dir, n, "CTestTestfile.cmake")))
    if named:
        unknown = set(named) - set(areas)
        if unknown:
            sys.exit(f"no test directory {', '.join(sorted(unknown))} in {tests_dir}")
        areas = [a for a in areas if a in named]
    return [(a, os.path.join(tests_dir, a)) for a in areas]


def run_area(directory, jobs, environment, selection=()):
    """(tests, failed, wall, CPU) of the tests of one directory, or of those
    the ctest selection (-R REGEX, -E REGEX) names."""
    wall, cpu, completed = timed(["ctest", "--test-dir", directory, "-j", str(jobs), *selection], env=environment,
                                 stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                 errors="replace")
    summary = re.search(r"(\d+)% tests passed, (\d+) tests failed out of (\d+)", completed.stdout)
    if not summary:
        return 0, 0, wall, cpu
    return int(summary[3]), int(summary[2]), wall, cpu


def main(argv):
    parser = argparse.ArgumentParser(description="The test suite's time per test directory.")
    parser.add_argument("--build-dir", default=os.path.join(SOURCE_DIR, "build", "sanitize"))
    parser.add_argument("--jobs", type=int, default=max(2, (os.cpu_count() or 1) // 4))
    parser.add_argument("--fresh-build", metavar="DIR", help="build the trees of ./test.sh from nothing in DIR and DIR-release first")
    parser.add_argument("--apart", metavar="REGEX", action="append", default=[],
                        help="time the tests whose names match on a row of their own (repeatable)")
    parser.add_argument("areas", nargs="*", help="test directories (default: all)")
    args = parser.parse_args(argv[1:])

    build_dir = args.build_dir
    if args.fresh_build:
        build_dir = os.path.abspath(args.fresh_build)
        wall, cpu = fresh_build(build_dir)
        print(f"{'build':<24}{'':>7}{wall:>10.1f}{cpu:>11.1f}")
    environment = dict(os.environ, **TEST_ENVIRONMENT)
    print(f"{'test directory':<24}{'tests':>7}{'wall s':>10}{'CPU s':>11}{'CPU s/test':>12}")
    totals = [0, 0, 0.0, 0.0]
    rest = ["-E", "|".join(f"({regex})" for regex in args.apart)] if args.apart else []
    for name, directory in test_areas(build_dir, args.areas):
        rows = [(name, rest)] + [(f"{name} [{regex}]", ["-R", regex]) for regex in args.apart]
        for row, selection in rows:
            tests, failed, wall, cpu = run_area(directory, args.jobs, environment, selection)
            if tests == 0:
                continue  # a directory of test infrastructure only, or nothing matched
            per_test = cpu / tests if tests else 0.0
            note = f"  {failed} failed" if failed else ""
            print(f"{row:<24}{tests:>7}{wall:>10.1f}{cpu:>11.1f}{per_test:>12.2f}{note}", flush=True)
            for k, value in enumerate((tests, failed, wall, cpu)):
                totals[k] += value
    print(f"{'total':<24}{totals[0]:>7}{totals[2]:>10.1f}{totals[3]:>11.1f}"
          f"{(totals[3] / totals[0] if totals[0] else 0):>12.2f}"
          + (f"  {totals[1]} failed" if totals[1] else ""))
    return 1 if totals[1] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
