#!/usr/bin/env python3
"""design_names.py finds a document's names that are missing, and only those."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import design_names  # noqa: E402

CASES = [
    # (document line, what is missing, or None)
    ("| object (`emit_write_last_object_file`) | object/ | x | y |", None),
    ("| object (`emit_write_nothing`) | object/ | x | y |", "no code name emit_write_nothing in object/"),
    ("| object (`trnTranslateAST`) | object/ | x | y |", "no code name trnTranslateAST in object/"),
    ("It runs (driver/main.cpp `s_compile`) first.", None),
    ("It runs (driver/preprocess.cpp `s_compile`) first.",
     "no code name s_compile in driver/preprocess.cpp"),
    ("A walk calls `stack_check()`.", None),
    ("See optimise/opt18-dfa.cpp and select/shapes-*.cpp.", None),
    ("See optimise/opt18-nothing.cpp.", "no file or folder optimise/opt18-nothing.cpp"),
    ("| support/ | the position (`diagpos.cpp`) |", None),
    ("| support/ | the depth (`trndepth.cpp`) |", "no file trndepth.cpp in support/"),
    ("Tests live in `tests/FOLDER`.", None),
    ("```\nnot_a_name_here.cpp\n```", None),
]


class DesignNames(unittest.TestCase):
    def test_cases(self):
        for line, expected in CASES:
            with self.subTest(line=line), tempfile.NamedTemporaryFile(
                    "w", suffix=".md", delete=False) as doc:
                doc.write(line + "\n")
            try:
                missing = [m.split(": ", 1)[1] for m in design_names.check(doc.name)]
            finally:
                os.unlink(doc.name)
            self.assertEqual(missing, [expected] if expected else [], line)

    def test_heading_places_a_tables_files(self):
        with tempfile.NamedTemporaryFile("w", suffix=".md", delete=False) as doc:
            doc.write("### Tree level (treeopt/)\n\n| pass | file |\n| a | trnstrength.cpp |\n"
                      "| b | trndepth.cpp |\n")
        try:
            missing = [m.split(": ", 1)[1] for m in design_names.check(doc.name)]
        finally:
            os.unlink(doc.name)
        self.assertEqual(missing, ["no file trndepth.cpp in treeopt/"])


if __name__ == "__main__":
    unittest.main()
