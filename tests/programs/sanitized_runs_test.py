#!/usr/bin/env python3
"""The sanitized-runs script tells the sanitized runs from the others by the
records' "compilers:" line and picks, for the rules only the others reached,
few runs, always the same ones.
Usage: sanitized_runs_test.py SCRIPT"""
import importlib.util
import os
import sys
import tempfile
import unittest

SCRIPT = sys.argv[1]
spec = importlib.util.spec_from_file_location("sanitized_runs", SCRIPT)
sanitized_runs = importlib.util.module_from_spec(spec)
spec.loader.exec_module(sanitized_runs)


def run(name, rules, sanitized=False):
    return sanitized_runs.Run("korvash-extended", name, [], "pass", set(rules), sanitized)


class Pick(unittest.TestCase):
    def test_covers_what_sanitized_runs_missed_with_the_widest_runs(self):
        runs = [run("a", {1, 2}, sanitized=True), run("b", {2, 3}), run("c", {3, 4, 5}), run("d", {5, 6}),
                run("e", {6})]
        self.assertEqual([r.program for r in sanitized_runs.pick_runs(runs)], ["c", "e"])

    def test_ties_go_to_the_smaller_run_then_the_first(self):
        runs = [run("a", {1, 2, 3}), run("b", {1, 2}), run("c", {1, 2})]
        self.assertEqual([r.program for r in sanitized_runs.pick_runs(runs)], ["a"])
        runs = [run("a", {1, 9}, sanitized=True), run("b", {1, 2, 3}), run("c", {2, 3}), run("d", {2, 3})]
        self.assertEqual([r.program for r in sanitized_runs.pick_runs(runs)], ["c"])

    def test_nothing_when_the_sanitized_runs_reached_everything(self):
        self.assertEqual(sanitized_runs.pick_runs([run("a", {1, 2}, sanitized=True), run("b", {2})]), [])


class Records(unittest.TestCase):
    def test_compilers_line_tells_the_sanitized_runs(self):
        with tempfile.TemporaryDirectory() as directory:
            sanitized = os.path.join(directory, "bin")
            os.mkdir(sanitized)
            for name, compilers, status in (("p_O_minus", sanitized, "PASS p.c"), ("p_O_default", "/release/bin",
                                                                                      "SKIP p.c: rule 7")):
                with open(os.path.join(directory, name + ".run"), "w", encoding="ascii") as stream:
                    stream.write(f"program: /p.c\ncompiler: korvash-extended\ncompilers: {compilers}\n"
                                 f"options: -O-\nstatus: {status}\n   3: <  252>    stmt: v16ram16\n")
            runs = sanitized_runs.read_runs(directory, sanitized + "/")
            self.assertEqual(sorted((r.outcome, r.sanitized, tuple(r.rules)) for r in runs),
                             [("pass", True, (252,)), ("skip", False, (252,))])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
