#!/usr/bin/env python3
"""Which instruction-selection rules the bench programs reach, per grammar.

    rule_coverage.py --bin-dir DIR --source-dir ROOT [--grammar extended|traditional ...]
                     [--range FIRST-LAST] [--runs RECORDS] PROGRAM-OR-DIR ...

The grammars are select/extended/gen18-main.brg, which korvash-extended
compiles with, and select/traditional/gen18-main.brg, korvash-traditional's
(ROOT being the source tree); both unless --grammar names some. Compiles
every program (the .c files named, and those of the directories named; not a
program whose "modes:" comment leaves the grammar's mode out) with the
reduction trace (-x) at -O- and at the default optimisation, running each
through bench-run in the grammar's mode (from DIR, beside both compilers and
gen_matcher), or with --runs reads what the program tests recorded of those
runs (RECORDS and its folders, one file NAME.run each: "program: PATH",
"compiler: NAME", "options: ...", "status: LINE", then the compiler's
output). Prints per grammar the runs by outcome, the rules at which skipped
runs stopped for want of an action, and per grammar file (gen18-main.brg and
the files it includes) the number of rules, how many of them have every
action written, how many the trace of any run showed, and how many a program
that ran correctly reduced at least once; then the rules never reached by
such a program. With --range only the rules FIRST to LAST count.
"""
import argparse
import collections
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

OPTION_SETS = (["-O-"], [])
# Mode (bench-run --mode, "modes:" comments) -> compiler and grammar.
GRAMMARS = {
    "extended": ("korvash-extended", os.path.join("select", "extended", "gen18-main.brg")),
    "traditional": ("korvash-traditional", os.path.join("select", "traditional", "gen18-main.brg")),
}
# A reduction line of the trace: "%4ld: <%5d>%*s%s" (line, rule, indent, text).
REDUCTION = re.compile(r"^\s*\d+: <\s*(\d+)>", re.M)
MODES_COMMENT = re.compile(r"/\*\s*modes\s*:(.*?)\*/")
PENDING_RULE = re.compile(r"rule (\d+) has no action yet")


def status_outcome(status):
    """pass, skip or fail of a status line "PASS ...", "SKIP ...", "FAIL ..."."""
    return {"PASS": "pass", "SKIP": "skip"}.get(status.split(" ", 1)[0], "fail")


def bench_run_outcome(returncode):
    """pass, skip or fail of bench-run's exit status."""
    return {0: "pass", 77: "skip"}.get(returncode, "fail")


def reduced_rules(compiler_output):
    """The rule numbers a reduction trace shows."""
    return {int(n) for n in REDUCTION.findall(compiler_output)}


def read_rule_list(bin_dir, source_dir, grammar):
    """[(rule, file, written)] of the grammar in grammar order, as the
    matcher generator reads it."""
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "rules.txt")
        subprocess.run([os.path.join(bin_dir, "gen_matcher"), "--check-only", "--rule-list", path,
                        os.path.join(source_dir, "ir", "ll_operators.def"),
                        os.path.join(source_dir, GRAMMARS[grammar][1])], check=True)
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


def runs_in(program, grammar):
    """Whether the program's "modes:" comments (none: every mode) let it run
    in the grammar's mode."""
    with open(program, encoding="utf-8", errors="replace") as stream:
        modes = [word for words in MODES_COMMENT.findall(stream.read()) for word in words.split()]
    return not modes or grammar in modes


def runs_of(programs, grammar):
    """[(program, options)] the grammar's compiler runs."""
    return [(program, options) for program in programs if runs_in(program, grammar) for options in OPTION_SETS]


def run_program(bench_run, grammar, program, options):
    """(outcome, the status line, reduced rules) of one program run."""
    completed = subprocess.run([bench_run, "--mode", grammar, "--compiler-output", program, "-x", *options],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               errors="replace")
    outcome = bench_run_outcome(completed.returncode)
    status = next((line for line in completed.stdout.splitlines()
                   if line.startswith(("PASS ", "FAIL ", "SKIP "))), completed.stdout.strip()[-200:])
    return outcome, status, reduced_rules(completed.stdout)


def record_key(compiler, program, options):
    return compiler, os.path.realpath(program), tuple(options)


def read_header(stream):
    """{field: value} of a record's lines up to "status:"."""
    fields = {}
    for line in stream:
        key, colon, value = line.partition(":")
        if not colon:
            break
        fields[key] = value.strip()
        if key == "status":
            break
    return fields


def walk_run_records(directory):
    """(header fields, the stream at the compiler's output) of each run record
    in directory and its folders; the stream is closed once the next is asked for."""
    for folder, _, names in os.walk(directory):
        for name in names:
            if name.endswith(".run"):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as stream:
                    yield read_header(stream), stream


def read_run_records(directory, wanted=None):
    """{(compiler, program path, options): (outcome, status line, reduced
    rules)} of the run records in directory and its folders; with wanted (a
    set of such keys, record_key) only those: the traces of the others, most
    of what the records hold, are not read."""
    records = {}
    for fields, stream in walk_run_records(directory):
        key = record_key(fields.get("compiler"), fields.get("program", ""),
                         fields.get("options", "").split())
        if wanted is not None and key not in wanted:
            continue
        status = fields.get("status", "")
        outcome = status_outcome(status)
        records[key] = (outcome, status, reduced_rules(stream.read()))
    return records


def recorded_results(records, directory, grammar, runs):
    """The results of the grammar's runs [(program, options)] from the
    records read from directory; exits naming the first run without one."""
    compiler = GRAMMARS[grammar][0]
    results = []
    for program, options in runs:
        result = records.get(record_key(compiler, program, options))
        if result is None:
            sys.exit(f"no record of {program} by {compiler} with options [{' '.join(options)}] in {directory}: "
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


def coverage_rows(rules, traced, reached, first, last):
    """[(file, rules, with an action, traced, reached)] per grammar file in
    grammar order, over the rules first to last; files without such rules
    left out."""
    rows = {}
    for number, file_name, written in rules:
        if not first <= number <= last:
            continue
        row = rows.setdefault(file_name, [file_name, 0, 0, 0, 0])
        row[1] += 1
        row[2] += written
        row[3] += number in traced
        row[4] += number in reached
    return [tuple(row) for row in rows.values()]


def skip_lines(results):
    """What stopped the skipped runs: the rules without their action, most
    runs first."""
    pending = collections.Counter()
    for outcome, status, _ in results:
        if outcome != "skip":
            continue
        rule = PENDING_RULE.search(status)
        if rule:
            pending[int(rule[1])] += 1
    lines = []
    if pending:
        stops = sorted(pending.items(), key=lambda item: (-item[1], item[0]))
        lines.append("skipped at a rule without its action: " +
                     ", ".join(f"{rule} ({runs} run{'s' if runs > 1 else ''})" for rule, runs in stops))
    return lines


def print_report(grammar, rules, results, first, last, out):
    compiler, path = GRAMMARS[grammar]
    traced, reached = set(), set()
    for outcome, _, numbers in results:
        traced |= numbers
        if outcome == "pass":
            reached |= numbers
    counts = {k: sum(1 for r in results if r[0] == k) for k in ("pass", "fail", "skip")}
    out.write(f"{compiler} ({path.replace(os.sep, '/')})\n")
    out.write(f"program runs: {len(results)}: {counts['pass']} passed, {counts['fail']} failed, "
              f"{counts['skip']} skipped\n")
    for outcome, status, _ in results:
        if outcome == "fail":
            out.write(f"  {status}\n")
    for line in skip_lines(results):
        out.write(line + "\n")
    out.write(f"rules {first}-{last}: traced by any run, reached by programs that ran correctly\n")
    out.write(f"{'grammar file':<28}{'rules':>7}{'with action':>13}{'traced':>8}{'reached':>9}\n")
    rows = coverage_rows(rules, traced, reached, first, last)
    for file_name, total, written, seen, hit in rows:
        out.write(f"{file_name:<28}{total:>7}{written:>13}{seen:>8}{hit:>9}\n")
    totals = [sum(row[k] for row in rows) for k in (1, 2, 3, 4)]
    out.write(f"{'total':<28}{totals[0]:>7}{totals[1]:>13}{totals[2]:>8}{totals[3]:>9}\n")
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
    parser.add_argument("--bin-dir", required=True, help="holds bench-run, both compilers, gen_matcher")
    parser.add_argument("--source-dir", required=True, help="the source tree")
    parser.add_argument("--grammar", choices=sorted(GRAMMARS), action="append",
                        help="report this grammar (repeatable; default: both)")
    parser.add_argument("--range", type=parse_range, help="count only the rules FIRST-LAST")
    parser.add_argument("--runs", metavar="RECORDS", help="read the program tests' records of the runs")
    parser.add_argument("programs", nargs="+", help=".c files and directories of them")
    args = parser.parse_args(argv[1:])

    grammars = [g for g in GRAMMARS if g in (args.grammar or GRAMMARS)]
    programs = program_files(args.programs)
    runs = {grammar: runs_of(programs, grammar) for grammar in grammars}
    if args.runs:
        records = read_run_records(args.runs, {record_key(GRAMMARS[grammar][0], *run)
                                               for grammar in grammars for run in runs[grammar]})
        results = {grammar: recorded_results(records, args.runs, grammar, runs[grammar]) for grammar in grammars}
    else:
        bench_run = os.path.join(args.bin_dir, "bench-run")
        every = [(grammar, *run) for grammar in grammars for run in runs[grammar]]
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
            done = list(pool.map(lambda run: run_program(bench_run, *run), every))
        results = {grammar: [r for (g, *_), r in zip(every, done) if g == grammar] for grammar in grammars}
    for i, grammar in enumerate(grammars):
        rules = read_rule_list(args.bin_dir, args.source_dir, grammar)
        first, last = args.range or (1, max(n for n, _, _ in rules))
        if i:
            sys.stdout.write("\n")
        print_report(grammar, rules, results[grammar], first, last, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
