#!/usr/bin/env python3
"""The rule-coverage script reads rule numbers from a reduction trace and
from the program tests' run records of both compilers, counts only runs that
passed as reaching a rule, tells what stopped the skipped runs, and on the
real programs completes and prints one table per grammar with a row per
grammar file.
Usage: rule_coverage_test.py SCRIPT BIN-DIR SOURCE-DIR RECORDS-DIR PROGRAM-DIR ..."""
import importlib.util
import io
import os
import re
import subprocess
import sys
import tempfile
import unittest

SCRIPT, BIN_DIR, SOURCE_DIR, RECORDS_DIR = sys.argv[1:5]
PROGRAM_DIRS = sys.argv[5:]
spec = importlib.util.spec_from_file_location("rule_coverage", SCRIPT)
coverage = importlib.util.module_from_spec(spec)
spec.loader.exec_module(coverage)

# What a compiler's -x prints: the statement list, then per statement the
# reductions, indented by depth, among diagnostics.
TRACE = """\
   3: I_NOP
   3: I_MOV16
   3:     I_IND16RAM16
   3:         I_IDRAM16(r)
   3: <  252>    v16ram16: I_MOV16(I_IND16RAM16(pram16),rv16ram16)
   3: <   12>        pram16: I_IDRAM16
  12: < 1001>    stmt: v16ram16
file.c:4:Warning [2058] call of function without prototype
"""
ROW = r"^(\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)$"


class Trace(unittest.TestCase):
    def test_reductions_and_nothing_else(self):
        self.assertEqual(coverage.reduced_rules(TRACE), {252, 12, 1001})

    def test_ranges(self):
        self.assertEqual(coverage.ranges_text([8, 1, 2, 3, 5, 7]), "1-3, 5, 7-8")
        self.assertEqual(coverage.ranges_text([]), "none")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="ascii") as stream:
        stream.write(text)


class Records(unittest.TestCase):
    def test_records_give_outcome_status_and_rules_per_compiler(self):
        with tempfile.TemporaryDirectory() as directory:
            program = os.path.join(directory, "p.c")
            for name, compiler, options, status in (
                    ("p_O_minus", "korvash-extended", " -O-", "PASS p.c -O- -x (40 cycles)"),
                    ("p_O_default", "korvash-extended", "", "FAIL p.c -x: wrong\nsecond line"),
                    ("traditional/p_O_minus", "korvash-traditional", " -O-",
                     "SKIP p.c [korvash-traditional] -O- -x: Fatal [100] -internal- rule 135 has no action yet")):
                write(os.path.join(directory, name + ".run"),
                      f"program: {program}\ncompiler: {compiler}\noptions:{options}\nstatus: {status}\n{TRACE}")
            records = coverage.read_run_records(directory)
            results = coverage.recorded_results(records, directory, "extended", [(program, ["-O-"]), (program, [])])
            self.assertEqual(results[0], ("pass", "PASS p.c -O- -x (40 cycles)", {252, 12, 1001}))
            self.assertEqual(results[1][:2], ("fail", "FAIL p.c -x: wrong"))
            results = coverage.recorded_results(records, directory, "traditional", [(program, ["-O-"])])
            self.assertEqual(results[0][0], "skip")
            self.assertEqual(results[0][2], {252, 12, 1001})
            for grammar, options in (("extended", ["-Ob-"]), ("traditional", [])):
                with self.assertRaises(SystemExit):
                    coverage.recorded_results(records, directory, grammar, [(program, options)])
            wanted = coverage.record_key("korvash-traditional", program, ["-O-"])
            self.assertEqual(list(coverage.read_run_records(directory, {wanted})), [wanted])

    def test_modes_comment_leaves_a_grammar_out(self):
        with tempfile.TemporaryDirectory() as directory:
            only, both = os.path.join(directory, "only.c"), os.path.join(directory, "both.c")
            write(only, "/* modes: traditional */\nvoid main(void) {}\n")
            write(both, "void main(void) {}\n")
            self.assertEqual(coverage.runs_of([only, both], "extended"), [(both, ["-O-"]), (both, [])])
            self.assertEqual(len(coverage.runs_of([only, both], "traditional")), 4)


class Report(unittest.TestCase):
    RULES = [(1, "main.brg", True), (2, "main.brg", False), (3, "a.binc", True),
             (4, "a.binc", True), (5, "b.binc", True)]

    def report(self, results, first=1, last=5, grammar="extended"):
        out = io.StringIO()
        coverage.print_report(grammar, self.RULES, results, first, last, out)
        return out.getvalue()

    def test_only_passing_runs_reach_every_run_traces(self):
        text = self.report([("pass", "PASS x.c", {1, 3}), ("fail", "FAIL y.c: wrong", {4, 5}),
                            ("skip", "SKIP z.c", {5})])
        self.assertTrue(text.startswith("korvash-extended (select/extended/gen18-main.brg)\n"), text)
        self.assertIn("1 passed, 1 failed, 1 skipped", text)
        self.assertIn("FAIL y.c: wrong", text)
        rows = {m[0]: tuple(map(int, m[1:])) for m in re.findall(ROW, text, re.M)}
        self.assertEqual(rows, {"main.brg": (2, 1, 1, 1), "a.binc": (2, 2, 2, 1), "b.binc": (1, 1, 1, 0),
                                "total": (5, 4, 4, 2)})
        self.assertIn("never reached, with an action: 4-5", text)
        self.assertIn("never reached, no action yet: 2", text)

    def test_skipped_runs_by_what_stopped_them(self):
        pending = "SKIP p.c [korvash-traditional] -x: Fatal [100] -internal- rule {} has no action yet"
        text = self.report([("skip", pending.format(4), {1, 4}), ("skip", pending.format(2), {2}),
                            ("skip", pending.format(4), {4}),
                            ("skip", "SKIP r.c: the program's modes leave out the traditional mode", set())],
                           grammar="traditional")
        self.assertTrue(text.startswith("korvash-traditional (select/traditional/gen18-main.brg)\n"), text)
        self.assertIn("\nskipped at a rule without its action: 4 (2 runs), 2 (1 run)\n", text)
        self.assertRegex(text, r"(?m)^total\s+5\s+4\s+3\s+0$")

    def test_range_restricts_rows_and_lists(self):
        text = self.report([("pass", "PASS x.c", {3})], 3, 4)
        self.assertNotRegex(text, r"(?m)^main\.brg")
        self.assertNotIn("b.binc", text)
        self.assertRegex(text, r"a\.binc\s+2\s+2\s+1\s+1")
        self.assertIn("never reached, with an action: 4\n", text)
        self.assertNotIn("skipped at", text)


def grammar_files(grammar):
    path = os.path.join(SOURCE_DIR, coverage.GRAMMARS[grammar][1])
    with open(path, encoding="ascii") as stream:
        return ["gen18-main.brg"] + re.findall(r'^%include "([^"]+)"', stream.read(), re.M)


def sections(text):
    """{compiler: its part of the report}."""
    parts = re.split(r"(?m)^(korvash-\w+) \(", text)
    return dict(zip(parts[1::2], parts[2::2]))


class RealPrograms(unittest.TestCase):
    def run_script(self, *extra, programs=PROGRAM_DIRS):
        completed = subprocess.run([sys.executable, SCRIPT, "--bin-dir", BIN_DIR, "--source-dir", SOURCE_DIR,
                                    *extra, *programs], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        return completed.stdout

    def test_table_of_every_grammar_file_of_both_grammars(self):
        parts = sections(self.run_script("--runs", RECORDS_DIR))
        self.assertEqual(sorted(parts), ["korvash-extended", "korvash-traditional"])
        programs = coverage.program_files(PROGRAM_DIRS)
        self.assertGreater(len(programs), 0)
        for grammar, (compiler, _) in coverage.GRAMMARS.items():
            text = parts[compiler]
            runs = int(re.search(r"program runs: (\d+)", text)[1])
            self.assertEqual(runs, len(coverage.runs_of(programs, grammar)), text)
            for file_name in grammar_files(grammar):
                self.assertRegex(text, rf"(?m)^{re.escape(file_name)}\s+\d+\s+\d+\s+\d+\s+\d+$")
            self.assertRegex(text, r"(?m)^total\s+\d+\s+\d+\s+[1-9]\d*\s+\d+$")
            self.assertIn("never reached, with an action:", text)

    def test_range_counts_the_rules_in_it(self):
        text = self.run_script("--runs", RECORDS_DIR, "--grammar", "extended", "--range", "465-1013",
                               programs=PROGRAM_DIRS[:1])
        self.assertEqual(list(sections(text)), ["korvash-extended"])
        total = re.search(r"(?m)^total\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)$", text)
        self.assertEqual(int(total[1]), 1013 - 465 + 1, text)
        self.assertNotIn("gen18-float.binc", text)

    def test_compiles_through_the_bench_without_records(self):
        parts = sections(self.run_script(programs=[os.path.join(PROGRAM_DIRS[0], "calls.c")]))
        self.assertIn("program runs: 2: 2 passed, 0 failed, 0 skipped", parts["korvash-extended"])
        self.assertRegex(parts["korvash-extended"], r"(?m)^total\s+\d+\s+\d+\s+\d+\s+[1-9]\d*$")
        # What korvash-traditional makes of the program is the program tests' to judge.
        counts = re.search(r"program runs: 2: (\d) passed, (\d) failed, (\d) skipped", parts["korvash-traditional"])
        self.assertEqual(sum(int(n) for n in counts.groups()), 2, parts["korvash-traditional"])
        self.assertRegex(parts["korvash-traditional"], r"(?m)^total\s+\d+\s+\d+\s+\d+\s+\d+$")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
