#!/usr/bin/env python3
"""Which instruction-selection rules the bench programs reach.

    rule_coverage.py --bin-dir DIR --source-dir ROOT [--range FIRST-LAST] [--runs RECORDS]
                     PROGRAM-OR-DIR ...

Compiles every program (the .c files named, and those of the directories
named) with the reduction trace (-x) at -O- and at the default optimisation,
running each through bench-run (from DIR, beside korvash-extended and
gen_matcher), or with --runs reads what the program tests recorded of those
runs (RECORDS, one file each: "program: PATH", "options: ...", "status: LINE",
then the compiler's output), and prints per grammar file (select/extended/gen18-main.brg and the
files it includes, ROOT being the source tree) the number of rules, how many
of them have every action written, and how many a program that ran correctly
reduced at least once; then the rules never reached by such a program. With
--range only the rules FIRST to LAST count.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

OPTION_SETS = (["-O-"], [])
# A reduction line of the trace: "%4ld: <%5d>%*s%s" (line, rule, indent, text).
REDUCTION = re.compile(r"^\s*\d+: <\s*(\d+)>", re.M)


def reduced_rules(compiler_output):
    """The rule numbers a reduction trace shows."""
    return {int(n) for n in REDUCTION.findall(compiler_output)}


def read_rule_list(bin_dir, source_dir):
    """[(rule, file, written)] in grammar order, as the matcher generator
    reads the grammar."""
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "rules.txt")
        subprocess.run([os.path.join(bin_dir, "gen_matcher"), "--check-only", "--rule-list", path,
                        os.path.join(source_dir, "translate", "ll_operators.def"),
                        os.path.join(source_dir, "select", "extended", "gen18-main.brg")], check=True)
        with open(path, encoding="ascii") as stream:
            rules = []
            for line in stream:
                number, file_name, state = line.split()
                rules.append((int(number), file_name, state == "written"))
            return rules


def program_files(paths):
    files = []
    for path in paths:
        if os.path.isdir(path):
            files.extend(os.path.join(path, n) for n in sorted(os.listdir(path)) if n.endswith(".c"))
        else:
            files.append(path)
    return files


def run_program(bench_run, program, options):
    """(outcome, the status line, reduced rules) of one program run."""
    completed = subprocess.run([bench_run, "--compiler-output", program, "-x", *options],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               errors="replace")
    outcome = {0: "pass", 77: "skip"}.get(completed.returncode, "fail")
    status = next((line for line in completed.stdout.splitlines()
                   if line.startswith(("PASS ", "FAIL ", "SKIP "))), completed.stdout.strip()[-200:])
    return outcome, status, reduced_rules(completed.stdout)


def read_run_records(directory):
    """{(program path, options): (outcome, status line, reduced rules)} of
    the run records in directory."""
    records = {}
    for name in os.listdir(directory):
        if not name.endswith(".run"):
            continue
        with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as stream:
            text = stream.read()
        program, options, status = (text.split("\n", 3) + ["", "", ""])[:3]
        program = program.removeprefix("program: ")
        options = tuple(options.removeprefix("options:").split())
        status = status.removeprefix("status: ")
        outcome = {"PASS": "pass", "SKIP": "skip"}.get(status.split(" ", 1)[0], "fail")
        records[(os.path.realpath(program), options)] = (outcome, status, reduced_rules(text))
    return records


def recorded_results(directory, runs):
    """The results of runs [(program, options)] from the records in
    directory; exits naming the first run without a record."""
    records = read_run_records(directory)
    results = []
    for program, options in runs:
        result = records.get((os.path.realpath(program), tuple(options)))
        if result is None:
            sys.exit(f"no record of {program} with options [{' '.join(options)}] in {directory}: "
                     "run the program tests first")
        results.append(result)
    return results


def ranges_text(numbers):
    """1-3, 5, 7-8 for [1, 2, 3, 5, 7, 8]."""
    parts, numbers = [], sorted(numbers)
    i = 0
    while i < len(numbers):
        j = i
        while j + 1 < len(numbers) and numbers[j + 1] == numbers[j] + 1:
            j += 1
        parts.append(str(numbers[i]) if i == j else f"{numbers[i]}-{numbers[j]}")
        i = j + 1
    return ", ".join(parts) if parts else "none"


def coverage_rows(rules, reached, first, last):
    """[(file, rules, with an action, reached)] per grammar file in grammar
    order, over the rules first to last; files without such rules left out."""
    rows = {}
    for number, file_name, written in rules:
        if not first <= number <= last:
            continue
        row = rows.setdefault(file_name, [file_name, 0, 0, 0])
        row[1] += 1
        row[2] += written
        row[3] += number in reached
    return [tuple(row) for row in rows.values()]


def print_report(rules, results, first, last, out):
    reached = set()
    for outcome, _, numbers in results:
        if outcome == "pass":
            reached |= numbers
    counts = {k: sum(1 for r in results if r[0] == k) for k in ("pass", "fail", "skip")}
    out.write(f"program runs: {len(results)}: {counts['pass']} passed, {counts['fail']} failed, "
              f"{counts['skip']} skipped\n")
    for outcome, status, _ in results:
        if outcome == "fail":
            out.write(f"  {status}\n")
    out.write(f"rules {first}-{last} reached by programs that ran correctly\n")
    out.write(f"{'grammar file':<28}{'rules':>7}{'with action':>13}{'reached':>9}\n")
    rows = coverage_rows(rules, reached, first, last)
    for file_name, total, written, hit in rows:
        out.write(f"{file_name:<28}{total:>7}{written:>13}{hit:>9}\n")
    totals = [sum(row[k] for row in rows) for k in (1, 2, 3)]
    out.write(f"{'total':<28}{totals[0]:>7}{totals[1]:>13}{totals[2]:>9}\n")
    in_range = [(n, w) for n, _, w in rules if first <= n <= last]
    out.write("never reached, with an action: "
              f"{ranges_text([n for n, w in in_range if w and n not in reached])}\n")
    out.write("never reached, no action yet: "
              f"{ranges_text([n for n, w in in_range if not w and n not in reached])}\n")


def parse_range(text):
    match = re.fullmatch(r"(\d+)-(\d+)", text)
    if not match or int(match[1]) > int(match[2]):
        raise argparse.ArgumentTypeError(f"'{text}' is not FIRST-LAST")
    return int(match[1]), int(match[2])


def main(argv):
    parser = argparse.ArgumentParser(description="Rules reached by the bench programs.")
    parser.add_argument("--bin-dir", required=True, help="holds bench-run, korvash-extended, gen_matcher")
    parser.add_argument("--source-dir", required=True, help="the source tree")
    parser.add_argument("--range", type=parse_range, help="count only the rules FIRST-LAST")
    parser.add_argument("--runs", metavar="RECORDS", help="read the program tests' records of the runs")
    parser.add_argument("programs", nargs="+", help=".c files and directories of them")
    args = parser.parse_args(argv[1:])

    rules = read_rule_list(args.bin_dir, args.source_dir)
    first, last = args.range or (1, max(n for n, _, _ in rules))
    bench_run = os.path.join(args.bin_dir, "bench-run")
    runs = [(program, options) for program in program_files(args.programs) for options in OPTION_SETS]
    if args.runs:
        results = recorded_results(args.runs, runs)
    else:
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
            results = list(pool.map(lambda run: run_program(bench_run, *run), runs))
    print_report(rules, results, first, last, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
