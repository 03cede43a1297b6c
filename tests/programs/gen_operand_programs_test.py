#!/usr/bin/env python3
"""The operand programs' table covers what it says it covers, its programs
stay within the bench's limits, and its model gives the values C gives the
reported statements and hand-computed cases of the table.
Usage: gen_operand_programs_test.py GENERATOR"""
import importlib.util
import itertools
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
spec = importlib.util.spec_from_file_location("gen_operand_programs", sys.argv[1])
gen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen)
gp = gen.gp

GROUPS = gen.operator_cases()
TABLE = [c for d in gen.DESTINATIONS for c in GROUPS[d]]


class Coverage(unittest.TestCase):
    def test_every_pair_of_kinds_meets_every_class(self):
        seen = {(c.key[0], c.key[1], c.key[2]) for c in TABLE}
        wanted = set(itertools.product(gen.KINDS, gen.KINDS, range(len(gen.CLASSES))))
        self.assertEqual(wanted - seen, set())

    def test_the_classes_of_every_width_take_every_pair_at_every_width_in_the_frame(self):
        for ci, ops in enumerate(gen.CLASSES):
            if ops in gen.EVERY_WIDTH:
                cases = [c for c in TABLE if c.key[2] == ci]
                seen = {(c.key[0], c.key[1], c.key[3]) for c in cases}
                self.assertEqual(len(seen), len(gen.KINDS) ** 2 * len(gen.WIDTHS), ops)
                self.assertEqual({c.destination for c in cases}, set(gen.STACK), ops)

    def test_every_destination_meets_every_kind_on_each_side(self):
        for destination in gen.DESTINATIONS + ("near",):
            cases = GROUPS[destination]
            for side in (0, 1):
                self.assertEqual({c.key[side] for c in cases}, set(gen.KINDS), (destination, side))

    def test_the_near_and_sco_cases_take_every_pair_of_kinds(self):
        for groups in (["near"], ["frame_sco", "param_sco"]):
            seen = {c.key[:2] for g in groups for c in GROUPS[g]}
            self.assertEqual(len(seen), len(gen.KINDS) ** 2, groups)

    def test_every_kind_meets_every_width_and_every_operator(self):
        for side in (0, 1):
            seen = {(c.key[side], c.key[3]) for c in TABLE}
            self.assertEqual(len(seen), len(gen.KINDS) * len(gen.WIDTHS))
        written = {op for c in TABLE for op in gen.CLASSES[c.key[2]] if f" {op} " in c.expr.text}
        self.assertEqual(written, {op for ops in gen.CLASSES for op in ops if op != "?:"})
        self.assertTrue(any(" ? " in c.expr.text for c in TABLE))


class Programs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.texts = gen.outputs()

    def test_the_same_programs_every_time(self):
        self.assertEqual(gen.outputs(), self.texts)

    def test_programs_stay_within_the_limits(self):
        for name, text in self.texts.items():
            self.assertLessEqual(len(re.findall(r"(?m)^/\* expect: r\d+", text)), gen.CASES_PER_PROGRAM, name)
            near = sum(gp.KNOWN_TYPES[k].bits // 8 for k in re.findall(r"(?m)^near \S.* n_(\w+);", text))
            self.assertLessEqual(near, gp.NEAR_DATA_LIMIT, name)
            if near or "-sco" in text:
                self.assertIn(gp.NEAR_MODES, text, name)

    def test_a_case_checks_the_value_the_model_gives(self):
        text = next(t for n, t in self.texts.items() if "x = 0x12345678 % (unsigned long)(a_uslong * 10);" in t)
        number = re.search(r"static void c(\d+)\(void\)\n\{\n    unsigned long x;\n"
                           r"    x = 0x12345678 % \(unsigned long\)\(a_uslong \* 10\);", text)[1]
        # 0xFFFFA2 * 10 in 24 bits is 0xFFFC54; 0x12345678 % 0xFFFC54
        self.assertIn(f"/* expect: r{number}:32 == 0x00349890 */", text)


class Model(unittest.TestCase):
    def test_the_reported_statements_take_the_values_c_gives(self):
        for ctype, statement, value, c_value in gen.reported_cases():
            self.assertEqual(value, c_value, statement)

    def test_shift_counts_and_divisors_are_made_usable(self):
        int_, uchar = gp.TYPES["int"], gp.TYPES["uchar"]
        left = gen.Expr("a", int_, 5)
        self.assertEqual(gen.combine("<<", left, gen.Expr("n", uchar, 19), 0).text, "a << (n & 15)")
        self.assertEqual(gen.combine("<<", left, gen.Expr("n", uchar, 15), 0).value, -0x8000)
        self.assertEqual(gen.combine("/", left, gen.Expr("z", int_, 0), 0).text, "a / (z + 3)")
        minimum = gen.Expr("m", int_, -0x8000)
        quotient = gen.combine("/", minimum, gen.Expr("n", int_, -1), 0)
        self.assertEqual((quotient.text, quotient.value), ("m / (n + 3)", -0x4000))

    def test_the_conditional_takes_one_arm(self):
        char, long_ = gp.TYPES["char"], gp.TYPES["long"]
        left = gen.Expr("(cnt++, b)", char, -2, 1)
        right = gen.Expr("l", long_, 7)
        chosen = gen.combine("?:", left, right, 1)
        self.assertEqual((chosen.text, chosen.value, chosen.commas, chosen.ctype),
                         ("s1 ? (cnt++, b) : l", -2, 1, long_))
        other = gen.combine("?:", left, right, 3)
        self.assertEqual((other.value, other.commas), (7, 0))
        test = gen.combine("?:", left, right, 0)
        self.assertEqual((test.text, test.value, test.commas), ("(cnt++, b) ? l : (long)0x0000005A", 7, 1))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
