#!/usr/bin/env python3
"""Chooses the compound-assignment cases the suite runs.

    select_compound_cases.py --bin-dir DIR --work DIR [--runs RECORDS] [--times N] [--keep LIST]
                             OUTPUT-LIST

Writes every case of tools/gen_compound_programs.py into the work folder,
runs each program there at -O- with the reduction trace in each mode it
runs in (bench-run from DIR), or with --runs reads such runs from records
(rule_coverage.py describes them), and ties each reduction to the case whose
function holds its line. Of the programs that ran correctly, it keeps a
small set of cases, found greedily, in which every rule any case reduced
(in either grammar) is reduced by three cases (--times), and writes their
names, one a line, for gen_compound_programs.py --cases. With --keep the
cases of LIST that still run correctly are kept and only the cases needed
for the rules they reduce fewer times are added: the suite grows by new
cases without its others changing.
"""
import argparse
import collections
import concurrent.futures
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_compound_programs as gen  # noqa: E402
import rule_coverage  # noqa: E402

REDUCTION = re.compile(r"^\s*(\d+): <\s*(\d+)>", re.M)
CASE_START = re.compile(r"^static [\w ]+ case(\d+)\(")


def case_lines(path):
    """{source line: case number} of the lines of each case's function."""
    lines, current = {}, None
    with open(path, encoding="ascii") as stream:
        for number, text in enumerate(stream, 1):
            start = CASE_START.match(text)
            if start:
                current = int(start[1])
            if current is not None:
                lines[number] = current
            if text.startswith("}"):
                current = None
    return lines


def recorded_runs(directory):
    """{(mode, program file name): (passed, compiler output)} of the records."""
    runs = {}
    for fields, stream in rule_coverage.walk_run_records(directory):
        if fields.get("options", "") != "-O-":
            continue
        mode = next(m for m, (compiler, _) in rule_coverage.GRAMMARS.items()
                    if compiler == fields.get("compiler"))
        runs[(mode, os.path.basename(fields.get("program", "")))] = (
            fields.get("status", "").startswith("PASS"), stream.read())
    return runs


def run(bench_run, mode, path):
    completed = rule_coverage.subprocess.run(
        [bench_run, "--mode", mode, "--compiler-output", path, "-x", "-O-"],
        stdout=rule_coverage.subprocess.PIPE, stderr=rule_coverage.subprocess.STDOUT, text=True,
        errors="replace")
    return completed.returncode == 0, completed.stdout


def greedy_cover(reaches, times, kept=()):
    """The keys of a small set of cases, found greedily, in which every rule
    of reaches {case key: set of (grammar, rule)} is reduced by `times`
    cases (by all of them where fewer reduce it), starting from the cases
    of kept that reach any."""
    needed = collections.Counter()
    for rules in reaches.values():
        needed.update(rules)
    for rule in needed:
        needed[rule] = min(needed[rule], times)
    chosen, left = [], dict(reaches)
    for key in kept:
        if key in left:
            chosen.append(key)
            for rule in left.pop(key):
                needed[rule] -= 1
    while +needed:
        key = max(left, key=lambda k: (sum(1 for r in left[k] if needed[r] > 0), k))
        chosen.append(key)
        for rule in left.pop(key):
            if needed[rule] > 0:
                needed[rule] -= 1
    return chosen


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs")
    parser.add_argument("--times", type=int, default=3, help="cases to keep for each rule")
    parser.add_argument("--keep", help="a list of cases to keep, adding only the cases it lacks")
    parser.add_argument("output")
    args = parser.parse_args()
    generated = list(gen.programs())
    os.makedirs(args.work, exist_ok=True)
    for name, text, _ in generated:
        gen.gp.write_if_changed(os.path.join(args.work, name), text)
    jobs = [(mode, name) for name, _, _ in generated for mode in rule_coverage.GRAMMARS
            if rule_coverage.runs_in(os.path.join(args.work, name), mode)]
    if args.runs:
        records = recorded_runs(args.runs)
        results = [records.get(job, (False, "")) for job in jobs]
    else:
        bench_run = os.path.join(args.bin_dir, "bench-run")
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            results = list(pool.map(lambda job: run(bench_run, job[0], os.path.join(args.work, job[1])),
                                    jobs))
    keys = {name: dict(numbers) for name, _, numbers in generated}
    reaches = collections.defaultdict(set)
    for (mode, name), (passed, output) in zip(jobs, results):
        if not passed:
            continue
        lines = case_lines(os.path.join(args.work, name))
        for line, rule in REDUCTION.findall(output):
            case = lines.get(int(line))
            if case is not None:
                reaches[keys[name][case]].add((mode, int(rule)))
    kept = sorted(gen.read_case_list(args.keep)) if args.keep else ()
    chosen = set(greedy_cover(reaches, args.times, kept))
    order = [key for _, _, numbers in generated for _, key in numbers if key in chosen]
    with open(args.output, "w", encoding="ascii") as stream:
        stream.write("# The compound-assignment cases the suite runs (tools/select_compound_cases.py\n"
                     "# writes this list; tools/gen_compound_programs.py --cases reads it).\n")
        stream.write("".join(f"{key}\n" for key in order))
    print(f"{len(order)} of {sum(len(n) for _, _, n in generated)} cases reach the "
          f"{len(set().union(*reaches.values()))} rules the cases reach")
    return 0


if __name__ == "__main__":
    sys.exit(main())
