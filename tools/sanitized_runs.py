#!/usr/bin/env python3
"""Runs with the sanitized compilers the recorded program runs that reach
the rules no sanitized run reached.

    sanitized_runs.py --bench-run PATH --sanitized-bin DIR [--jobs N] [--dry-run] RECORDS

Most program runs start release-built compilers; their records (RECORDS and
its folders, as the program tests leave them, each naming the directory of
the compilers it started on its "compilers:" line) tell which rules each run
reduced. Per compiler, this takes the rules that any run reduced, removes
those that a run of the sanitized compilers of DIR reduced, and picks runs
until the rest is covered: each time the run that reduces most of what is
left (ties: fewer rules in all, then the program and options in order), so
the same records always give the same runs. It runs each picked run again
through bench-run (PATH) with the compilers of DIR and the reduction trace,
and fails unless every one ends as its record did and reduces the same
rules: the same sources built two ways must select alike. Prints per
compiler the rules, those reached by sanitized runs before and after, and
the runs made; with --dry-run only which runs it would make.
"""
import argparse
import concurrent.futures
import heapq
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rule_coverage  # noqa: E402

MODES = {compiler: mode for mode, (compiler, _) in rule_coverage.GRAMMARS.items()}


class Run:
    """One recorded run: which compiler, program and option set, how it
    ended, what it reduced and whether the sanitized compilers made it."""

    def __init__(self, compiler, program, options, outcome, rules, sanitized):
        self.compiler, self.program, self.options = compiler, program, options
        self.outcome, self.rules, self.sanitized = outcome, rules, sanitized

    def key(self):
        return self.compiler, self.program, tuple(self.options)

    def text(self):
        return f"{os.path.basename(self.program)} [{self.compiler}] {' '.join(self.options)}".rstrip()


def read_runs(directory, sanitized_bin):
    sanitized_bin = os.path.realpath(sanitized_bin)
    runs = []
    for fields, stream in rule_coverage.walk_run_records(directory):
        outcome = rule_coverage.status_outcome(fields.get("status", ""))
        compilers = fields.get("compilers", "")
        runs.append(Run(fields.get("compiler", ""), fields.get("program", ""), fields.get("options", "").split(),
                        outcome, rule_coverage.reduced_rules(stream.read()),
                        bool(compilers) and os.path.realpath(compilers) == sanitized_bin))
    runs.sort(key=Run.key)
    return runs


def pick_runs(runs):
    """The runs, not made by the sanitized compilers, that together reduce
    every rule of runs that no sanitized run reduced: greedy, in a lazy
    queue (a run's gain only falls as rules are covered)."""
    missing = set().union(*(r.rules for r in runs)) - set().union(*(r.rules for r in runs if r.sanitized))
    queue = [(-len(r.rules & missing), len(r.rules), i) for i, r in enumerate(runs)
             if not r.sanitized and r.rules & missing]
    heapq.heapify(queue)
    picked = []
    while missing and queue:
        _, size, i = heapq.heappop(queue)
        gain = len(runs[i].rules & missing)
        if gain == 0:
            continue
        if queue and (-gain, size, i) > queue[0]:
            heapq.heappush(queue, (-gain, size, i))
            continue
        picked.append(runs[i])
        missing -= runs[i].rules
    return picked


def run_again(bench_run, sanitized_bin, run):
    """(run, None) when the sanitized compilers end the run as recorded and
    reduce the same rules, else (run, what differed and the output)."""
    command = [bench_run, "--mode", MODES[run.compiler], "--bin-dir", sanitized_bin, "--compiler-output",
               run.program, "-x", *run.options]
    completed = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               errors="replace")
    outcome = rule_coverage.bench_run_outcome(completed.returncode)
    rules = rule_coverage.reduced_rules(completed.stdout)
    if outcome == run.outcome and rules == run.rules:
        return run, None
    differences = []
    if outcome != run.outcome:
        differences.append(f"ended {outcome}, recorded {run.outcome}")
    if rules != run.rules:
        differences.append("reduced rules only the sanitized run reduced: "
                           f"{rule_coverage.ranges_text(rules - run.rules)}; only the recorded run: "
                           f"{rule_coverage.ranges_text(run.rules - rules)}")
    tail = completed.stdout[-4000:]
    return run, "; ".join(differences) + "\n" + " ".join(command) + "\n" + tail


def main(argv):
    parser = argparse.ArgumentParser(description="Sanitized runs for the rules release-built runs reached alone.")
    parser.add_argument("--bench-run", required=True)
    parser.add_argument("--sanitized-bin", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--dry-run", action="store_true")
    parser.add_argument("records")
    args = parser.parse_args(argv[1:])

    runs = read_runs(args.records, args.sanitized_bin)
    if not runs:
        sys.exit(f"no run records in {args.records}: run the program tests first")
    picked = {}
    for compiler in sorted({r.compiler for r in runs}):
        own = [r for r in runs if r.compiler == compiler]
        picked[compiler] = pick_runs(own)
        every = set().union(*(r.rules for r in own))
        before = set().union(*(r.rules for r in own if r.sanitized))
        print(f"{compiler}: {len(own)} recorded runs, {sum(r.sanitized for r in own)} by the sanitized compilers; "
              f"rules reduced {len(every)}, by sanitized runs {len(before)}; "
              f"{len(picked[compiler])} runs again for the other {len(every - before)}")
        if args.dry_run:
            for run in picked[compiler]:
                print("  " + run.text())
    if args.dry_run:
        return 0
    every_picked = [run for compiler in sorted(picked) for run in picked[compiler]]
    failures = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for run, difference in pool.map(lambda r: run_again(args.bench_run, args.sanitized_bin, r), every_picked):
            if difference:
                failures += 1
                print(f"FAIL {run.text()}: {difference}")
    print(f"{len(every_picked)} runs with the sanitized compilers, {failures} not as recorded")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
