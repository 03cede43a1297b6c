#!/usr/bin/env python3
"""The rule-coverage script reads rule numbers from a reduction trace and
from the program tests' run records, counts only runs that passed, and on the
real programs completes and prints its table with a row per grammar file.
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

# What korvash-extended -x prints: the statement list, then per statement the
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


class Trace(unittest.TestCase):
    def test_reductions_and_nothing_else(self):
        self.assertEqual(coverage.reduced_rules(TRACE), {252, 12, 1001})

    def test_ranges(self):
        self.assertEqual(coverage.ranges_text([8, 1, 2, 3, 5, 7]), "1-3, 5, 7-8")
        self.assertEqual(coverage.ranges_text([]), "none")


class Records(unittest.TestCase):
    def test_records_give_outcome_status_and_rules(self):
        with tempfile.TemporaryDirectory() as directory:
            program = os.path.join(directory, "p.c")
            for name, options, status in (("p_O_minus", " -O-", "PASS p.c -O- -x (40 cycles)"),
                                          ("p_O_default", "", "FAIL p.c -x: wrong\nsecond line")):
                with open(os.path.join(directory, name + ".run"), "w", encoding="ascii") as stream:
                    stream.write(f"program: {program}\noptions:{options}\nstatus: {status}\n{TRACE}")
            results = coverage.recorded_results(directory, [(program, ["-O-"]), (program, [])])
            self.assertEqual(results[0], ("pass", "PASS p.c -O- -x (40 cycles)", {252, 12, 1001}))
            self.assertEqual(results[1][:2], ("fail", "FAIL p.c -x: wrong"))
            with self.assertRaises(SystemExit):
                coverage.recorded_results(directory, [(program, ["-Ob-"])])


class Report(unittest.TestCase):
    RULES = [(1, "main.brg", True), (2, "main.brg", False), (3, "a.binc", True),
             (4, "a.binc", True), (5, "b.binc", True)]

    def report(self, results, first=1, last=5):
        out = io.StringIO()
        coverage.print_report(self.RULES, results, first, last, out)
        return out.getvalue()

    def test_only_passing_runs_count(self):
        text = self.report([("pass", "PASS x.c", {1, 3}), ("fail", "FAIL y.c: wrong", {4, 5}),
                            ("skip", "SKIP z.c", {5})])
        self.assertIn("1 passed, 1 failed, 1 skipped", text)
        self.assertIn("FAIL y.c: wrong", text)
        rows = {m[0]: tuple(map(int, m[1:])) for m in re.findall(r"^(\S+)\s+(\d+)\s+(\d+)\s+(\d+)$", text, re.M)}
        self.assertEqual(rows, {"main.brg": (2, 1, 1), "a.binc": (2, 2, 1), "b.binc": (1, 1, 0),
                                "total": (5, 4, 2)})
        self.assertIn("never reached, with an action: 4-5", text)
        self.assertIn("never reached, no action yet: 2", text)

    def test_range_restricts_rows_and_lists(self):
        text = self.report([("pass", "PASS x.c", {3})], 3, 4)
        self.assertNotIn("main.brg", text)
        self.assertNotIn("b.binc", text)
        self.assertRegex(text, r"a\.binc\s+2\s+2\s+1")
        self.assertIn("never reached, with an action: 4\n", text)


def grammar_files():
    with open(os.path.join(SOURCE_DIR, "select", "extended", "gen18-main.brg"), encoding="ascii") as stream:
        return ["gen18-main.brg"] + re.findall(r'^%include "([^"]+)"', stream.read(), re.M)


class RealPrograms(unittest.TestCase):
    def run_script(self, *extra, programs=PROGRAM_DIRS):
        completed = subprocess.run([sys.executable, SCRIPT, "--bin-dir", BIN_DIR, "--source-dir", SOURCE_DIR,
                                    *extra, *programs], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   text=True)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        return completed.stdout

    def test_table_of_every_grammar_file(self):
        text = self.run_script("--runs", RECORDS_DIR)
        runs = int(re.search(r"program runs: (\d+)", text)[1])
        programs = len(coverage.program_files(PROGRAM_DIRS))
        self.assertGreater(programs, 0)
        self.assertEqual(runs, 2 * programs, text)
        for file_name in grammar_files():
            self.assertRegex(text, rf"(?m)^{re.escape(file_name)}\s+\d+\s+\d+\s+\d+$")
        self.assertRegex(text, r"(?m)^total\s+\d+\s+\d+\s+\d+$")
        self.assertIn("never reached, with an action:", text)

    def test_range_counts_the_rules_in_it(self):
        text = self.run_script("--runs", RECORDS_DIR, "--range", "465-1013", programs=PROGRAM_DIRS[:1])
        total = re.search(r"(?m)^total\s+(\d+)\s+(\d+)\s+(\d+)$", text)
        self.assertEqual(int(total[1]), 1013 - 465 + 1, text)
        self.assertNotIn("gen18-float.binc", text)

    def test_compiles_through_the_bench_without_records(self):
        text = self.run_script(programs=[os.path.join(PROGRAM_DIRS[0], "calls.c")])
        self.assertIn("program runs: 2: 2 passed, 0 failed, 0 skipped", text)
        self.assertRegex(text, r"(?m)^total\s+\d+\s+\d+\s+[1-9]\d*$")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
