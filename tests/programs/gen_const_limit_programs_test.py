#!/usr/bin/env python3
"""The constant-limit programs' table reaches every width's extremes with
every operator in every form, its programs stay within the bench's limits,
and its values are those of hand-computed cases at the limits.
Usage: gen_const_limit_programs_test.py GENERATOR"""
import importlib.util
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
spec = importlib.util.spec_from_file_location("gen_const_limit_programs", sys.argv[1])
gen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen)
gp = gen.gp

CASES = gen.all_cases()
T = gp.TYPES


def find(op, *operands):
    """The case of op over the (type key, value) operands."""
    wanted = [(T.get(k, gp.FLOAT), v) for k, v in operands]
    for case in CASES:
        if case.op == op and case.operands == wanted:
            return case
    raise KeyError((op, operands))


class Table(unittest.TestCase):
    def test_every_operator_meets_both_extremes_of_every_type(self):
        for op in ("-x", "+", "-", "*", "/", "%", "<<", ">>", "<", ">", "<=", ">=", "cast"):
            for ctype in gen.TYPES:
                seen = {v for c in CASES if c.op == op for t, v in c.operands[:1] if t is ctype}
                self.assertLessEqual(set(gen.limits(ctype)[:2]), seen, (op, ctype.key))

    def test_conversions_join_every_pair_of_types_and_float(self):
        pairs = {(c.operands[0][0].key, c.result_type.key) for c in CASES if c.op == "cast"}
        keys = [t.key for t in gen.TYPES] + ["float"]
        self.assertEqual({(a, b) for a in keys for b in keys if a != b} - pairs, set())

    def test_two_types_meet_under_every_operator_and_in_conditionals(self):
        for op in ("+", "-", "*", "/", "%", "?:"):
            pairs = {(c.operands[-2][0].key, c.operands[-1][0].key) for c in CASES if c.op == op}
            self.assertEqual(len({p for p in pairs if p[0] != p[1]}), 56, op)

    def test_no_case_divides_by_zero_or_shifts_by_the_width(self):
        for c in CASES:
            if c.op in ("/", "%"):
                self.assertNotEqual(gp.convert(c.operands[1][1], c.result_type), 0)
            if c.op in ("<<", ">>"):
                self.assertLess(c.operands[1][1], c.operands[0][0].bits)


class Values(unittest.TestCase):
    def check(self, case, value, result_key):
        self.assertEqual(case.result_type.key, result_key)
        self.assertEqual(case.value, value)

    def test_the_most_negative_values(self):
        self.check(find("-x", ("long", -2**31)), -2**31, "long")
        self.check(find("-x", ("char", -128)), -128, "char")
        self.check(find("/", ("int", -32768), ("int", -1)), -32768, "int")
        self.check(find("%", ("slong", -2**23), ("slong", -1)), 0, "slong")
        self.check(find("*", ("long", -2**31), ("long", -1)), -2**31, "long")
        self.check(find("-", ("char", -128), ("char", 1)), 127, "char")
        self.check(find("-", ("int", 0), ("int", -32768)), -32768, "int")

    def test_the_largest_values(self):
        self.check(find("+", ("int", 32767), ("int", 1)), -32768, "int")
        self.check(find("*", ("ulong", 0xFFFFFFFF), ("ulong", 0xFFFFFFFF)), 1, "ulong")
        self.check(find("/", ("uslong", 0xFFFFFF), ("uslong", 0x7FFFFF)), 2, "uslong")

    def test_shifts_work_on_the_pattern(self):
        self.check(find("<<", ("int", -1), ("uchar", 15)), -32768, "int")
        self.check(find(">>", ("long", -2**31), ("uchar", 31)), 1, "long")
        self.check(find("<<", ("slong", 2**23 - 1), ("uchar", 12)), -4096, "slong")

    def test_usual_conversions(self):
        # int and unsigned int meet in unsigned int; unsigned int and short long in short long.
        case = next(c for c in CASES if c.op == "/" and [t.key for t, _ in c.operands] == ["int", "uint"])
        self.assertEqual(case.result_type.key, "uint")
        case = next(c for c in CASES if c.op == "+" and [t.key for t, _ in c.operands] == ["uint", "slong"])
        self.assertEqual(case.result_type.key, "slong")

    def cast(self, source, value, target):
        return next(c for c in CASES if c.op == "cast" and c.operands == [(source, value)]
                    and c.result_type is target)

    def test_conversions(self):
        self.assertEqual(self.cast(T["long"], -2**31, T["uslong"]).value, 0)
        self.assertEqual(self.cast(T["char"], -128, T["ulong"]).value, 0xFFFFFF80)
        self.assertEqual(self.cast(T["long"], 2**31 - 1, gp.FLOAT).value, 0x4F000000)  # 2^31
        # The largest single below 2^32 is the largest unsigned long a float holds.
        self.assertEqual(self.cast(gp.FLOAT, gp.float_pattern(4294967040.0), T["ulong"]).value,
                         0xFFFFFF00)


class Programs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.texts = gen.outputs()

    def test_every_form_has_its_programs(self):
        for form in gen.FORMS:
            self.assertTrue(any(n.startswith(f"const_limits_{form}_") for n in self.texts), form)

    def test_every_case_is_checked_once_in_each_form(self):
        for form in gen.FORMS:
            expects = sum(t.count("/* expect:") for n, t in self.texts.items()
                          if n.startswith(f"const_limits_{form}_"))
            wanted = sum(1 for c in CASES if form in ("init", "code") or c.variable_index(form) is not None)
            self.assertEqual(expects, wanted, form)

    def test_the_forms_read_what_they_say(self):
        init = self.texts["const_limits_init_part1.c"]
        self.assertRegex(init, r"(?m)^long r\d+ = -\(-2147483648L\);")
        self.assertNotIn("void cases", init)
        left = self.texts["const_limits_left_part1.c"]
        self.assertRegex(left, r"(?m)^    r\d+ = -v_long_80000000;")
        right = "".join(t for n, t in self.texts.items() if n.startswith("const_limits_right_"))
        self.assertRegex(right, r"(?m)^    r\d+ = \(-2147483648L\) / v_long_FFFFFFFF;")

    def test_programs_fit_the_bench(self):
        for name, text in self.texts.items():
            data = sum(int(m[1]) // 8 for m in re.finditer(r"expect: r\d+:(\d+)", text))
            self.assertLessEqual(data, gen.PROGRAM_DATA_LIMIT, name)
            for body in re.findall(r"(?s)static void cases\d+\(void\)\n\{\n(.*?)\n\}", text):
                self.assertLessEqual(body.count("\n") + 1, gen.FUNCTION_STATEMENTS, name)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
