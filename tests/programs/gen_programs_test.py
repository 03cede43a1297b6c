#!/usr/bin/env python3
"""The program generator's host model of the target's arithmetic gives the
hand-computed values at the boundaries, its programs state them, and it
refuses broken family tables. Usage: gen_programs_test.py GENERATOR"""
import contextlib
import glob
import importlib.util
import io
import os
import re
import sys
import tempfile
import unittest
from unittest import mock

spec = importlib.util.spec_from_file_location("gen_programs", sys.argv[1])
gen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen)
T = gen.TYPES


def pattern(value, type_key):
    """The bit pattern of a value of the type."""
    return value & gen.mask(T[type_key].bits)


class Conversions(unittest.TestCase):
    def test_values_keep_the_low_bits_of_the_width(self):
        cases = [
            (0x1FF, "char", -1), (0x80, "char", -128), (0x7F, "char", 127), (-1, "uchar", 0xFF),
            (0x18000, "int", -0x8000), (-1, "uslong", 0xFFFFFF), (0x800000, "slong", -0x800000),
            (0x7FFFFF, "slong", 0x7FFFFF), (0x80000000, "long", -0x80000000),
            (-1, "ulong", 0xFFFFFFFF), (0x123456789, "ulong", 0x23456789),
        ]
        for value, type_key, expected in cases:
            with self.subTest(value=value, type=type_key):
                self.assertEqual(gen.convert(value, T[type_key]), expected)


class Arithmetic(unittest.TestCase):
    # (operator, left, left type, right, right type, -Oi, result, result type)
    CASES = [
        # Without promotion char op char stays in 8 bits.
        ("+", 0x7F, "char", 1, "char", False, -128, "char"),
        ("+", 0xFF, "uchar", 1, "uchar", False, 0, "uchar"),
        ("-", -128, "char", 1, "char", False, 127, "char"),
        # With -Oi both become int first.
        ("+", 0x7F, "char", 1, "char", True, 128, "int"),
        ("+", 0xFF, "uchar", 1, "uchar", True, 256, "int"),
        ("-", 0, "uchar", 1, "uchar", True, -1, "int"),
        # One width, different signedness: the unsigned type, either order.
        ("+", -1, "char", 0, "uchar", False, 0xFF, "uchar"),
        ("+", 0, "uchar", -1, "char", False, 0xFF, "uchar"),
        ("+", -1, "char", 0, "uchar", True, -1, "int"),
        ("-", 0, "int", 1, "uint", False, 0xFFFF, "uint"),
        ("-", 0, "long", 1, "ulong", False, 0xFFFFFFFF, "ulong"),
        # Different widths: the wider type, whatever its signedness.
        ("+", 0x7FFF, "int", 1, "char", False, -0x8000, "int"),
        ("+", -1, "char", 0, "uint", False, 0xFFFF, "uint"),
        ("+", 0xFF, "uchar", 0, "int", False, 0xFF, "int"),
        ("+", 0x7FFFFF, "slong", 1, "int", False, -0x800000, "slong"),
        ("+", 0xFFFF, "uint", 0, "slong", False, 0xFFFF, "slong"),
        ("-", 0, "uslong", 1, "long", False, -1, "long"),
        ("+", -0x80000000, "long", -1, "long", False, 0x7FFFFFFF, "long"),
        # Bitwise operators see the converted operands.
        ("&", 0x8000, "uint", -1, "char", False, 0x8000, "uint"),
        ("^", 0x00FF, "uint", 0xFF, "uchar", False, 0, "uint"),
        ("|", -0x80, "char", 0x0100, "int", False, -0x80, "int"),
        ("^", -1, "char", 0x1234, "int", False, -0x1235, "int"),
        # Division truncates toward zero; the remainder takes the dividend's sign.
        ("/", -7, "int", 2, "int", False, -3, "int"),
        ("%", -7, "int", 2, "int", False, -1, "int"),
        ("/", 7, "int", -2, "int", False, -3, "int"),
        ("%", 7, "int", -2, "int", False, 1, "int"),
        ("/", -128, "char", -1, "char", False, -128, "char"),
        ("/", -1, "char", 2, "uchar", False, 0x7F, "uchar"),
        ("/", 0xFFFF, "uint", 2, "uint", False, 0x7FFF, "uint"),
        ("*", 0x10, "char", 0x10, "char", False, 0, "char"),
        ("*", 0x10, "char", 0x10, "char", True, 0x100, "int"),
        # Right shifts are logical for signed values too; the left type stays.
        (">>", -128, "char", 1, "char", False, 0x40, "char"),
        (">>", -1, "char", 4, "char", False, 0x0F, "char"),
        (">>", -1, "char", 4, "char", True, 0x0FFF, "int"),
        (">>", -1, "int", 4, "long", False, 0x0FFF, "int"),
        (">>", -0x80000000, "long", 31, "char", False, 1, "long"),
        ("<<", 0x81, "uchar", 1, "uchar", False, 0x02, "uchar"),
        ("<<", 0x81, "uchar", 1, "uchar", True, 0x102, "int"),
        ("<<", 1, "slong", 23, "uchar", False, -0x800000, "slong"),
    ]

    def test_hand_computed_cases(self):
        for op, a, ta, b, tb, promotion, value, type_key in self.CASES:
            with self.subTest(case=f"{ta} {a:#x} {op} {tb} {b:#x}" + (" -Oi" if promotion else "")):
                a, b = gen.convert(a, T[ta]), gen.convert(b, T[tb])
                result, result_type = gen.evaluate(op, a, T[ta], b, T[tb], promotion)
                self.assertEqual((result, result_type.key), (value, type_key))

    def test_undefined_cases_are_refused(self):
        for op, b, tb in (("/", 0, "int"), ("%", 0, "uchar"), ("<<", 8, "char"), (">>", 16, "int"),
                          (">>", 0x108, "int")):
            with self.subTest(op=op, count=b):
                with self.assertRaises(ValueError):
                    gen.evaluate(op, 1, T["char"], b, T[tb], False)


class Comparisons(unittest.TestCase):
    # (operator, left, left type, right, right type, -Oi, result, result type)
    CASES = [
        # One width, different signedness: compared unsigned, either order.
        ("<", -1, "char", 0, "uchar", False, 0, "char"),
        (">", 0, "uchar", -1, "char", False, 0, "char"),
        (">=", 0xFF, "uchar", -1, "char", False, 1, "char"),
        ("<", -1, "int", 0, "uint", False, 0, "char"),
        ("<", -1, "long", 0, "ulong", False, 0, "char"),
        ("<=", -0x800000, "slong", 0x7FFFFF, "uslong", False, 0, "char"),
        # With -Oi both chars become int: signed, and the truth type is int.
        ("<", -1, "char", 0, "uchar", True, 1, "int"),
        ("==", -1, "char", 0xFF, "uchar", True, 0, "int"),
        ("==", -1, "char", 0xFF, "uchar", False, 1, "char"),
        # Different widths: the narrower one is sign- or zero-extended.
        ("<", -1, "char", 0, "int", False, 1, "char"),
        ("==", -1, "char", 0xFFFF, "uint", False, 1, "char"),
        ("==", 0xFF, "uchar", -1, "int", False, 0, "char"),
        ("<", -1, "slong", 0xFFFF, "uint", False, 1, "char"),
        ("<", 0xFFFF, "uint", -1, "long", False, 0, "char"),
        ("!=", 0x10000, "long", 0, "uint", False, 1, "char"),
        ("<", -128, "char", 127, "char", False, 1, "char"),
        (">", 0x8000, "uint", 0x7FFF, "uint", False, 1, "char"),
        (">", -0x8000, "int", 0x7FFF, "int", False, 0, "char"),
        # The logical operators test each whole operand.
        ("&&", 0x100, "int", 0x80000000, "ulong", False, 1, "char"),
        ("&&", 0x100, "int", 0, "char", False, 0, "char"),
        ("||", 0, "long", 0, "uchar", True, 0, "int"),
        ("||", 0, "long", 0x01000000, "long", False, 1, "char"),
    ]

    def test_hand_computed_cases(self):
        for op, a, ta, b, tb, promotion, value, type_key in self.CASES:
            with self.subTest(case=f"{ta} {a:#x} {op} {tb} {b:#x}" + (" -Oi" if promotion else "")):
                a, b = gen.convert(a, T[ta]), gen.convert(b, T[tb])
                result, result_type = gen.evaluate(op, a, T[ta], b, T[tb], promotion)
                self.assertEqual((result, result_type.key), (value, type_key))


class UnaryAndAssignments(unittest.TestCase):
    def test_unary_operators_keep_the_promoted_type(self):
        # (operator, operand, type, -Oi, result, result type)
        cases = [
            ("-", 1, "uchar", False, 0xFF, "uchar"), ("-", 1, "uchar", True, -1, "int"),
            ("-", -128, "char", False, -128, "char"), ("-", 0x8000, "uint", False, 0x8000, "uint"),
            ("-", 1, "ulong", False, 0xFFFFFFFF, "ulong"),
            ("~", 0, "uchar", False, 0xFF, "uchar"), ("~", 0, "uchar", True, -1, "int"),
            ("~", 0x0F0F, "int", False, -0x0F10, "int"),
            ("!", 0x100, "int", False, 0, "char"), ("!", 0, "ulong", False, 1, "char"),
            ("!", 0, "char", True, 1, "int"),
        ]
        for op, a, ta, promotion, value, type_key in cases:
            with self.subTest(case=f"{op}({ta} {a:#x})" + (" -Oi" if promotion else "")):
                result, result_type = gen.evaluate_unary(op, gen.convert(a, T[ta]), T[ta], promotion)
                self.assertEqual((result, result_type.key), (value, type_key))

    def test_compound_assignment_computes_in_the_targets_type(self):
        # (operator, target, target type, value, value type, the target afterwards)
        cases = [
            # the value is cut to the target first: 300 is the char 44
            ("+", 100, "char", 300, "int", -112),
            ("+", 0xFF, "uchar", 1, "uchar", 0),
            ("-", 0, "uint", 1, "long", 0xFFFF),
            ("*", 0xFFFF, "uint", -1, "char", 1),
            ("&", -1, "long", 0x80, "char", -0x80),
            ("|", 0, "uchar", 0x1234, "int", 0x34),
            # a signed target divided by an unsigned value at least as wide: unsigned
            ("/", -1, "int", 2, "uint", 0x7FFF),
            ("%", -7, "int", 2, "uint", 1),
            ("/", -1, "char", 2, "uint", 0x7F),
            # ... by a narrower unsigned or by a signed value: signed
            ("/", -1, "long", 2, "uint", 0),
            ("/", -1, "char", 2, "int", 0),
            ("%", -7, "int", 2, "int", -1),
            # shifts stay in the target's width, logical for signed targets
            ("<<", 0x40, "char", 1, "int", -128),
            (">>", -128, "char", 1, "uchar", 0x40),
            (">>", -1, "int", 0x104, "uint", 0x0FFF),
            ("<<", 0x81, "uchar", 1, "uchar", 0x02),
        ]
        for op, x, tx, y, ty, after in cases:
            with self.subTest(case=f"{tx} {x:#x} {op}= {ty} {y:#x}"):
                result = gen.evaluate_compound(op, gen.convert(x, T[tx]), T[tx], gen.convert(y, T[ty]), T[ty])
                self.assertEqual(result, after)

    def test_shifts_beyond_the_width_give_zero_when_asked_for(self):
        for op, a, ta, count, expected in (("<<", 1, "int", 16, 0), (">>", -1, "char", 8, 0),
                                           (">>", -1, "long", 0x101, 0x7FFFFFFF),
                                           ("<<", 0xFF, "uchar", 255, 0)):
            with self.subTest(case=f"{ta} {a:#x} {op} {count}"):
                value, _ = gen.evaluate(op, gen.convert(a, T[ta]), T[ta], count, T["uint"], False,
                                        wide_shifts=True)
                self.assertEqual(value, expected)
        self.assertEqual(gen.evaluate_compound(">>", -1, T["int"], 16, T["uchar"], wide_shifts=True), 0)

    def test_increment_and_decrement_give_the_old_or_the_new_value(self):
        # (operator, operand, type, the operand afterwards, the expression's value)
        cases = [
            ("x++", 0xFF, "uchar", 0, 0xFF), ("++x", 0xFF, "uchar", 0, 0),
            ("x--", -128, "char", 127, -128), ("--x", 0, "int", -1, -1),
            ("x--", 0, "uint", 0xFFFF, 0), ("++x", 0x7FFFFFFF, "long", -0x80000000, -0x80000000),
            ("x++", 0xFFFFFF, "uslong", 0, 0xFFFFFF),
        ]
        for op, x, tx, after, value in cases:
            with self.subTest(case=f"{op} {tx} {x:#x}"):
                self.assertEqual(gen.evaluate_step(op, gen.convert(x, T[tx]), T[tx]), (after, value))


class FloatModel(unittest.TestCase):
    # (operator, left pattern, right pattern, result pattern): hand-computed
    # IEEE single results, rounded to nearest even.
    CASES = [
        ("+", 0x3FC00000, 0xC0100000, 0xBF400000),   # 1.5 + -2.25 = -0.75
        ("+", 0x3DCCCCCD, 0x3E4CCCCD, 0x3E99999A),   # 0.1 + 0.2 rounds up
        ("+", 0x3F800000, 0x33800000, 0x3F800000),   # 1 + 2^-24: a tie, to even
        ("+", 0x3F800000, 0x34400000, 0x3F800002),   # 1 + 3 * 2^-24: up
        ("+", 0x4B800000, 0x3F800000, 0x4B800000),   # 2^24 + 1 loses the 1
        ("+", 0x80000000, 0x00000000, 0x00000000),   # -0 + 0 = +0
        ("+", 0x80000000, 0x80000000, 0x80000000),   # -0 + -0 = -0
        ("-", 0x00000000, 0x00000000, 0x00000000),   # 0 - 0 = +0
        ("-", 0x80000000, 0x00000000, 0x80000000),   # -0 - 0 = -0
        ("+", 0x7F7FFFFF, 0x7F7FFFFF, 0x7F800000),   # overflow to infinity
        ("*", 0x7F7FFFFF, 0xBF800001, 0xFF800000),   # just beyond the largest: -inf
        ("*", 0x7F7FFFFF, 0x3F800000, 0x7F7FFFFF),
        ("*", 0x0DA24260, 0x1E3CE508, 0x00000000),   # 1e-30 * 1e-20 underflows
        ("*", 0x00000001, 0x3F000000, 0x00000000),   # half the smallest: a tie, to 0
        ("*", 0x00000003, 0x3F000000, 0x00000002),   # 1.5 * smallest: a tie, to even
        ("*", 0x80000000, 0x40A00000, 0x80000000),   # -0 * 5 = -0
        ("/", 0x3F800000, 0x40400000, 0x3EAAAAAB),   # 1/3 rounds up
        ("/", 0x40E00000, 0x00000000, 0x7F800000),   # 7 / 0 = inf
        ("/", 0x40E00000, 0x80000000, 0xFF800000),   # 7 / -0 = -inf
        ("/", 0x00000000, 0xC0A00000, 0x80000000),   # 0 / -5 = -0
        ("-", 0xFF800000, 0x7F7FFFFF, 0xFF800000),   # -inf - max = -inf
    ]

    def test_hand_computed_cases(self):
        for op, a, b, expected in self.CASES:
            with self.subTest(op=op, a=hex(a), b=hex(b)):
                self.assertEqual(gen.evaluate_float(op, a, b, False), (expected, gen.FLOAT))

    def test_nan_results_are_left_out(self):
        for op, a, b in (("+", 0x7F800000, 0xFF800000), ("*", 0x7F800000, 0x00000000),
                         ("/", 0x00000000, 0x80000000), ("-", 0x7F800000, 0x7F800000)):
            with self.subTest(op=op, a=hex(a), b=hex(b)):
                with self.assertRaises(ValueError):
                    gen.evaluate_float(op, a, b, False)

    def test_comparisons_treat_the_zeros_as_equal_and_give_the_truth_type(self):
        cases = [("==", 0x80000000, 0x00000000, 1), ("<", 0x80000000, 0x00000000, 0),
                 ("<", 0xC0000000, 0xBF800000, 1), (">", 0x7F800000, 0x7F7FFFFF, 1),
                 ("<=", 0xFF800000, 0xFF800000, 1), ("!=", 0x3F800000, 0x3F800001, 1),
                 (">=", 0x00000000, 0x00000001, 0)]
        for op, a, b, expected in cases:
            with self.subTest(op=op, a=hex(a), b=hex(b)):
                self.assertEqual(gen.evaluate_float(op, a, b, False), (expected, gen.CHAR))
        self.assertEqual(gen.evaluate_float("<", 0, 1, True), (1, gen.INT))

    def test_every_comparison_with_nan_is_false_but_not_equal(self):
        nan = 0x7FC00000
        for op in ("==", "!=", "<", "<=", ">", ">="):
            for a, b in ((nan, 0x3F800000), (0xFF800000, nan), (nan, nan)):
                with self.subTest(op=op, a=hex(a), b=hex(b)):
                    self.assertEqual(gen.evaluate_float(op, a, b, False), (int(op == "!="), gen.CHAR))

    def test_steps_add_and_subtract_one(self):
        cases = [("++x", 0x4B800000, 0x4B800000, 0x4B800000),   # 2^24 + 1 rounds back
                 ("x++", 0x4AFFFFFF, 0x4B000000, 0x4AFFFFFF),   # 8388607.5 + 1: a tie, to even
                 ("--x", 0x00000000, 0xBF800000, 0xBF800000),
                 ("x--", 0x80000000, 0xBF800000, 0x80000000),
                 ("++x", 0xFF800000, 0xFF800000, 0xFF800000)]
        for op, x, after, value in cases:
            with self.subTest(op=op, x=hex(x)):
                self.assertEqual(gen.evaluate_float_step(op, x), (after, value))

    def test_literals_read_back_as_the_pattern(self):
        cases = [(0x3DCCCCCD, "0.10000000149011612"), (0x80000000, "-0.0"),
                 (0x7F800000, "1e39"), (0xFF800000, "-1e39"), (0x00000001, "1.401298464324817e-45"),
                 (0x7F7FFFFF, "3.4028234663852886e+38"), (0x7FC00000, "(0.0 / 0.0)")]
        for pattern, text in cases:
            with self.subTest(pattern=hex(pattern)):
                self.assertEqual(gen.float_literal(pattern), text)
                if "e39" not in text and "/" not in text:
                    self.assertEqual(gen.float_pattern(float(text)), pattern)


def write_table(directory, text, name="families.txt"):
    path = os.path.join(directory, name)
    with open(path, "w", encoding="ascii") as stream:
        stream.write(text)
    return path


class Programs(unittest.TestCase):
    def table_path(self, table):
        directory = tempfile.TemporaryDirectory()
        self.addCleanup(directory.cleanup)
        return write_table(directory.name, table)

    def generate(self, table):
        with tempfile.TemporaryDirectory() as directory:
            families = gen.parse_families(write_table(directory, table))
            return dict(program for family in families for program in gen.programs(family))

    def expectations(self, text):
        return {m[0]: int(m[2], 16) for m in re.findall(r"expect: (r\d+):(\d+) == 0x([0-9A-F]+)", text)}

    def test_widened_results_show_the_width_of_the_operation(self):
        table = ("family f\n  operators +\n  operands char:char\n  result long\n  storages global\n"
                 "family g\n  operators +\n  operands char:char\n  result long\n  storages global\n"
                 "  options -Oi\n")
        programs = self.generate(table)
        plain, promoted = programs["f_add_global.c"], programs["g_add_global.c"]
        # 0x7F + 0x01 in 8 bits is -128; in 16 bits 128.
        self.assertEqual(self.expectations(plain)["r1"], 0xFFFFFF80)
        self.assertEqual(self.expectations(promoted)["r1"], 0x00000080)
        self.assertIn("/* options: -Oi */", promoted)
        self.assertNotIn("options:", plain)
        self.assertIn("char a1 = 0x7FU;", plain)
        self.assertIn("r1 = a1 + b1;", plain)

    def test_every_storage_reads_its_operands_where_they_live(self):
        table = "family f\n  operators -\n  operands int:uchar\n  result operand\n" \
                "  storages global local param pointer rom\n"
        programs = self.generate(table)
        self.assertIn("r1 = a1 - b1;", programs["f_sub_global.c"])
        self.assertIn("int a = 0x7FFFU;", programs["f_sub_local.c"])
        self.assertIn("case1(0x7FFFU, 0x01U);", programs["f_sub_param.c"])
        self.assertIn("static void case1(int a, unsigned char b)", programs["f_sub_param.c"])
        self.assertIn("r1 = *pa1 - *pb1;", programs["f_sub_pointer.c"])
        self.assertIn("int *pa1 = &a1;", programs["f_sub_pointer.c"])
        self.assertIn("rom int a1 = 0x7FFFU;", programs["f_sub_rom.c"])
        # 0x8000 - 0xFF in 16 bits
        self.assertEqual(self.expectations(programs["f_sub_rom.c"])["r2"], 0x7F01)

    def test_post_step_through_a_pointer_steps_the_value(self):
        programs = self.generate("family s\n  operators x++ x-- ++x\n  operands int\n"
                                 "  result operand\n  storages pointer\n")
        self.assertIn("r1 = (*pa1)++;", programs["s_post_inc_pointer.c"])
        self.assertIn("r1 = (*pa1)--;", programs["s_post_dec_pointer.c"])
        self.assertIn("r1 = ++*pa1;", programs["s_pre_inc_pointer.c"])

    def test_conversion_family_gives_one_program_per_result_type(self):
        programs = self.generate("family c\n  operators =\n  operands char uint\n  result each\n"
                                 "  storages global\n")
        self.assertEqual(len(programs), len(gen.TYPES))
        to_long = self.expectations(programs["c_assign_global_to_long.c"])
        # char 0xEF sign-extends, uint 0xCDEF zero-extends.
        self.assertEqual((to_long["r1"], to_long["r3"]), (0xFFFFFFEF, 0x0000CDEF))
        self.assertEqual(self.expectations(programs["c_assign_global_to_uchar.c"])["r3"], 0xEF)

    def test_data_sections_stay_within_a_bank(self):
        programs = self.generate("family big\n  operators +\n  operands long:long long:long long:long\n"
                                 "  operands long:long long:long long:long long:long long:long\n"
                                 "  operands long:long long:long long:long long:long\n"
                                 "  result operand\n  storages global\n")
        text = programs["big_add_global.c"]
        sizes = []
        for line in text.splitlines():
            if line.startswith("#pragma idata"):
                sizes.append(0)
            elif re.match(r"long [ab]\d+ =", line):
                if not sizes:
                    sizes.append(0)
                sizes[-1] += 4
        self.assertGreater(len(sizes), 1)
        self.assertTrue(all(size <= 256 for size in sizes), sizes)

    def cases_of(self, text):
        """The lines of main and of the case functions that hold an expect."""
        return [line.strip() for line in text.splitlines() if "expect:" in line]

    def test_compound_assignments_check_the_variable_and_the_value(self):
        table = ("family f\n  operators += x++\n  operands char:int\n  result operand\n"
                 "  storages global local\n  forms value statement\n")
        programs = self.generate(table)
        # 0x7F + (char)0x01: the variable and the expression hold -128
        self.assertIn("r1 = (a1 += b1);  /* expect: r1:8 == 0x80 */ /* expect: a1:8 == 0x80 */",
                      programs["f_add_assign_global.c"])
        local = programs["f_add_assign_local.c"]
        self.assertIn("    r1 = (a += b);\n    v1 = a;  /* expect: r1:8 == 0x80 */ /* expect: v1:8 == 0x80 */",
                      local)
        self.assertIn("char v1;", local)
        statement = programs["f_add_assign_global_statement.c"]
        self.assertIn("a1 += b1;  /* expect: a1:8 == 0x80 */", statement)
        self.assertNotIn("r1", statement)
        # x++ on the char 0: the old value, the variable one more; no int operand
        post = self.cases_of(programs["f_post_inc_global.c"])
        self.assertEqual(post[0], "r1 = a1++;  /* expect: r1:8 == 0x00 */ /* expect: a1:8 == 0x01 */")
        self.assertNotIn(" b1", programs["f_post_inc_global.c"])

    def test_comparisons_in_value_and_branch_form(self):
        table = ("family f\n  operators < !x\n  operands char:uchar\n  result operand\n"
                 "  storages global\n  forms value branch\n")
        programs = self.generate(table)
        values = self.cases_of(programs["f_lt_global.c"])
        branches = self.cases_of(programs["f_lt_global_branch.c"])
        self.assertEqual(len(values), len(branches))
        # char 0 against uchar 0, 1 and 0xFF: unsigned, so 0 < 0xFF
        self.assertEqual(values[:3], ["r1 = a1 < b1;  /* expect: r1:8 == 0x00 */",
                                      "r2 = a2 < b2;  /* expect: r2:8 == 0x01 */",
                                      "r3 = a3 < b3;  /* expect: r3:8 == 0x01 */"])
        self.assertEqual(branches[0], "if (a1 < b1) r1 = 1; else r1 = 2;  /* expect: r1:8 == 0x02 */")
        self.assertIn("if (!a1) r1 = 1; else r1 = 2;", programs["f_lnot_global_branch.c"])

    def test_comparison_operands_meet_at_every_boundary(self):
        family = gen.parse_families(self.table_path("family f\n  operators ==\n  operands int:int\n"
                                                    "  result operand\n  storages global\n"))[0]
        pairs = gen.value_patterns(family, family.operators[0], family.operands[0])
        for pair in [(0, 0), (0, 1), (0, 0xFFFF), (0xFFFF, 0xFFFF), (0xFFFF, 0), (0x8000, 0x7FFF),
                     (0x7FFF, 0x8000), (0xCDEF, 0xCDEF), (0xCDEF, 0xCEEF), (0xCDEF, 0xCCEF)]:
            self.assertIn(pair, pairs)

    def test_constant_operands_are_literals_of_the_operand_type(self):
        programs = self.generate("family f\n  operators -\n  operands uint:const\n"
                                 "  result operand\n  storages global\n")
        sub = programs["f_sub_global.c"]
        for constant in ("(unsigned int)0x0000", "(unsigned int)0x0001", "0xFFFF", "0x8000",
                         "(unsigned int)0x7FFF", "(unsigned int)0x00FF", "0xFF00",
                         "(unsigned int)0x0100", "(unsigned int)0x0002", "0xFFFE", "0xFEFF"):
            self.assertIn(f" - {constant};", sub)
        self.assertIn("r1 = a1 - (unsigned int)0x0000;", sub)
        self.assertNotIn("b1", sub)
        for text, pattern, type_key in (("0x7F", 0x7F, "char"), ("0xFF", 0xFF, "uchar"),
                                        ("(char)0xFF", 0xFF, "char"), ("0x7FFF", 0x7FFF, "int"),
                                        ("(int)0x0001", 1, "int"), ("0x8000", 0x8000, "uint"),
                                        ("(long)0x00000080", 0x80, "long"),
                                        ("0x80000000", 0x80000000, "ulong")):
            with self.subTest(constant=text):
                self.assertEqual(gen.constant_text(pattern, T[type_key]), text)

    def test_a_constant_meets_the_other_operand_in_the_common_type(self):
        programs = self.generate("family f\n  operators ==\n  operands const-char:uint\n"
                                 "  constants -1\n  result operand\n  storages global\n")
        # the char -1 sign-extends to 0xFFFF: equal to 0xFFFF, not to 0xFFFE or 0
        self.assertEqual(self.cases_of(programs["f_eq_global.c"]), [
            "r1 = (char)0xFF == b1;  /* expect: r1:8 == 0x01 */",
            "r2 = (char)0xFF == b2;  /* expect: r2:8 == 0x00 */",
            "r3 = (char)0xFF == b3;  /* expect: r3:8 == 0x00 */"])
        self.assertIn("unsigned int b2 = 0x0000U;", programs["f_eq_global.c"])

    def test_shift_counts_beyond_the_width_are_listed_cases(self):
        table = ("family f\n  operators << >>=\n  operands int:const uchar:uchar\n  counts 7-9 16\n"
                 "  result operand\n  storages global\n")
        programs = self.generate(table)
        shl = self.cases_of(programs["f_shl_global.c"])
        self.assertEqual(shl[:4], [
            "r1 = a1 << (int)0x0007;  /* expect: r1:16 == 0xF780 */",
            "r2 = a2 << (int)0x0008;  /* expect: r2:16 == 0xEF00 */",
            "r3 = a3 << (int)0x0009;  /* expect: r3:16 == 0xDE00 */",
            "r4 = a4 << (int)0x0010;  /* expect: r4:16 == 0x0000 */"])
        # a byte shifted right by 8 or more is 0, in place too
        self.assertIn("r6 = (a6 >>= b6);  /* expect: r6:8 == 0x00 */ /* expect: a6:8 == 0x00 */",
                      programs["f_shr_assign_global.c"])

    def test_values_keeps_the_first_patterns_of_each_operand_pair(self):
        table = ("family f\n  operators <\n  operands uchar:uchar int:int\n  values 3\n"
                 "  result operand\n  storages sfr+local\n  forms branch\n")
        cases = self.cases_of(self.generate(table)["f_lt_sfr_local_branch.c"])
        # per pair the base 0 against itself, one more and one less
        self.assertEqual(len(cases), 6)
        self.assertEqual([c.split("== ")[-1] for c in cases],
                         ["0x02 */", "0x01 */", "0x01 */", "0x02 */", "0x01 */", "0x02 */"])

    def test_local_and_sfr_destinations_take_each_value_first(self):
        table = ("family f\n  operators +\n  operands uint:const\n  constants 1 2\n"
                 "  result operand\n  storages sfr local+sfr\n  destination local\n")
        programs = self.generate(table)
        main = programs["f_add_sfr.c"].split("void main(void)\n{\n")[1]
        # one local per result type at the top of main, every case through it
        self.assertTrue(main.startswith("    unsigned int t_uint;\n    TMR1 = 0xCDEFU;\n"))
        self.assertEqual(self.cases_of(main), [
            "r1 = t_uint;  /* expect: r1:16 == 0xCDF0 */",
            "r2 = t_uint;  /* expect: r2:16 == 0x3212 */"])
        self.assertIn("{\n    unsigned int a = 0xCDEFU;\n    unsigned int t_uint;\n"
                      "    t_uint = a + (unsigned int)0x0001;\n", programs["f_add_local_sfr.c"])
        # sfr: every value through the result's register, not every other one
        program = self.generate(table.replace("destination local", "destination sfr"))[
            "f_add_local_sfr.c"]
        self.assertEqual(program.count("CCPR3 = a + "), 2)
        self.assertIn("extern volatile near unsigned int CCPR3;", program)

    def test_a_pointer_beside_a_register_is_read_through_the_pointer(self):
        table = ("family f\n  operators +\n  operands uint:uint\n  values 1\n"
                 "  result operand\n  storages sfr+pointer pointer+sfr\n")
        programs = self.generate(table)
        self.assertIn("unsigned int *pb1 = &b1;", programs["f_add_sfr_pointer.c"])
        self.assertIn("TMR1 + *pb1;", programs["f_add_sfr_pointer.c"])
        self.assertIn("CCPR3 = *pa1 + CCPR1;", programs["f_add_pointer_sfr.c"])

    def test_tables_in_several_files_and_split_programs(self):
        with tempfile.TemporaryDirectory() as directory:
            first = write_table(directory, "family f\n  operators +\n  operands same\n"
                                           "  result operand\n  storages global\n", "families.txt")
            second = write_table(directory, "family g\n  operators ==\n  operands int:const\n"
                                            "  result operand\n  storages static\n  split 10\n",
                                 "families-b.txt")
            output = os.path.join(directory, "out")
            self.assertEqual(gen.main(["gen", first, second, output]), 0)
            names = sorted(os.listdir(output))
            self.assertIn("f_add_global.c", names)
            parts = [n for n in names if n.startswith("g_eq_static_part")]
            self.assertGreater(len(parts), 1)
            for name in parts:
                with open(os.path.join(output, name), encoding="ascii") as stream:
                    text = stream.read()
                self.assertLessEqual(len(self.cases_of(text)), 10)
                self.assertIn("static int a = ", text)
                self.assertIn("from tests/programs/families-b.txt, family g", text)
            clash = write_table(directory, "# g again\nfamily g\n  operators -\n  operands same\n"
                                           "  result operand\n  storages global\n", "families-c.txt")
            errors = io.StringIO()
            with contextlib.redirect_stderr(errors):
                self.assertEqual(gen.main(["gen", first, second, clash, output]), 1)
            self.assertIn("families-c.txt:2: family g twice (also at families-b.txt:1)", errors.getvalue())

    def near_objects(self, text):
        """{name: bytes} of the access section's declarations, each of them
        near; the section returns to the default udata before anything else."""
        match = re.search(r"^#pragma udata access \w+\n(.*?)^#pragma udata\n", text, re.S | re.M)
        self.assertIsNotNone(match, "no access section")
        self.assertEqual(len(re.findall(r"^#pragma udata access", text, re.M)), 1)
        bits = {t.c_name: t.bits for t in gen.KNOWN_TYPES.values()}
        objects = {}
        for line in match[1].splitlines():
            declaration = re.fullmatch(r"near (.+) (\w+);", line)
            self.assertIsNotNone(declaration, line)
            objects[declaration[2]] = bits[declaration[1]] // 8
        return objects

    def test_near_operands_are_set_and_read_in_the_access_bank(self):
        table = ("family f\n  operators += x++\n  operands char:int uchar:const\n  result operand\n"
                 "  storages near global\n  forms value statement\n")
        programs = self.generate(table)
        text = programs["f_add_assign_near.c"]
        self.assertIn("/* modes: traditional */", text)
        self.assertNotIn("modes:", programs["f_add_assign_global.c"])
        self.assertEqual(self.near_objects(text), {"a_char": 1, "a_uchar": 1, "b_int": 2})
        main = text[text.index("void main"):]
        # each case sets the shared operands, then the target is kept in a far copy
        self.assertIn("    a_char = 0x7FU;\n    b_int = 0x0001U;\n    r1 = (a_char += b_int);\n"
                      "    v1 = a_char;  /* expect: r1:8 == 0x80 */ /* expect: v1:8 == 0x80 */", main)
        self.assertIn("    a_uchar = 0xEFU;\n    r4 = (a_uchar += (unsigned char)0x00);\n    v4 = a_uchar;",
                      main)
        self.assertIn("char v1;", text)
        # every operand a case reads is a near object the case sets first
        near = self.near_objects(text)
        for case in re.findall(r"(?:^    .*\n)*?^    .*expect:.*$", main, re.M):
            lines = case.splitlines()
            set_first = [re.fullmatch(r"    ([ab]_\w+) = 0x[0-9A-F]+U;", line) for line in lines]
            count = next(i for i, m in enumerate(set_first) if m is None)
            self.assertGreater(count, 0, case)
            read = set(re.findall(r"\b[ab]_\w+", "\n".join(lines[count:])))
            self.assertEqual(read, {m[1] for m in set_first[:count]}, case)
            self.assertLessEqual(read, set(near))
        post = self.cases_of(programs["f_post_inc_near_statement.c"])
        self.assertEqual(post[0], "v1 = a_char;  /* expect: v1:8 == 0x01 */")
        self.assertNotIn("r1", programs["f_post_inc_near_statement.c"])

    def test_near_data_is_split_to_fit_its_limit(self):
        table = ("family f\n  operators +\n  operands char:char int:int long:long\n"
                 "  result operand\n  storages near\n")
        with mock.patch.object(gen, "NEAR_DATA_LIMIT", 8):
            programs = self.generate(table)
        self.assertEqual(sorted(programs), ["f_add_near_part1.c", "f_add_near_part2.c"])
        sizes = [sum(self.near_objects(programs[n]).values()) for n in sorted(programs)]
        self.assertEqual(sizes, [6, 8])
        # no case lost: 3 per operand pair
        self.assertEqual(sum(len(self.cases_of(t)) for t in programs.values()), 9)

    def test_near_destination_stores_each_result_through_its_types_slot(self):
        table = ("family f\n  operators * <\n  operands int:uchar\n  result operand\n"
                 "  storages local near\n  forms value branch\n  destination near\n")
        programs = self.generate(table)
        far = self.generate(table.replace("  destination near\n", ""))
        self.assertEqual(sorted(programs), sorted(far))
        for name, text in programs.items():
            with self.subTest(program=name):
                self.assertIn("/* modes: traditional */", text)
                # the same values as through global results
                self.assertEqual(self.expectations(text), self.expectations(far[name]))
        local = programs["f_mul_local.c"]
        self.assertEqual(self.near_objects(local), {"n_int": 2})
        self.assertIn("    n_int = a * b;\n    r1 = n_int;  /* expect: r1:16", local)
        self.assertEqual(self.near_objects(programs["f_lt_near_branch.c"]),
                         {"a_int": 2, "b_uchar": 1, "n_char": 1})
        self.assertIn("    if (a_int < b_uchar) n_char = 1; else n_char = 2;\n    r1 = n_char;",
                      programs["f_lt_near_branch.c"])

    def test_near_results_count_in_the_near_data_limit(self):
        table = ("family f\n  operators +\n  operands char:char int:int\n  result operand\n"
                 "  storages near\n")
        with mock.patch.object(gen, "NEAR_DATA_LIMIT", 6):
            # a_char b_char a_int b_int fit; with n_char and n_int they do not
            self.assertEqual(sorted(self.generate(table)), ["f_add_near.c"])
            programs = self.generate(table + "  destination near\n")
        self.assertEqual(sorted(programs), ["f_add_near_part1.c", "f_add_near_part2.c"])
        sizes = [sum(self.near_objects(programs[n]).values()) for n in sorted(programs)]
        self.assertEqual(sizes, [3, 6])

    def test_near_programs_of_the_tables_fit_the_access_bank(self):
        tables = sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                               "families*.txt")))
        near = {}
        for family in (f for path in tables for f in gen.parse_families(path)):
            near.update((n, t) for n, t in gen.programs(family)
                        if "_near" in n or family.destination == "near")
        self.assertGreater(len(near), 100)
        for name, text in near.items():
            with self.subTest(program=name):
                self.assertIn("/* modes: traditional */", text)
                self.assertLessEqual(sum(self.near_objects(text).values()), 48)

    def test_sfr_operands_and_results_are_the_bench_registers(self):
        table = ("family f\n  operators + -= x++\n  operands char:int uchar:const\n"
                 "  result operand\n  storages sfr\n  forms value statement\n")
        programs = self.generate(table)
        add = programs["f_add_sfr.c"]
        self.assertNotIn("modes:", add)  # both modes reach the registers
        # a and b by signedness and width, the result in a register of its own,
        # each declared once with its one type
        self.assertEqual(set(re.findall(r"^extern volatile near (.+) (\w+);$", add, re.M)),
                         {("char", "PORTA"), ("int", "TMR3"), ("int", "CCPR2"),
                          ("unsigned char", "PORTB"), ("unsigned char", "LATC")})
        main = add[add.index("void main"):]
        # the shared operands take the case's values; every other result goes
        # through a register and is copied out, the others straight to data memory
        self.assertRegex(main, r"\n    r2 = PORTA \+ TMR3;  /\* expect: r2:16 == ")
        self.assertIn("    PORTA = 0x7FU;\n    TMR3 = 0x0001U;\n    CCPR2 = PORTA + TMR3;\n"
                      "    r1 = CCPR2;  /* expect: r1:16 == 0x0080 */", main)
        self.assertRegex(main, r"    PORTB = 0x[0-9A-F]+U;\n    LATC = PORTB \+ \(unsigned char\)0x")
        sub = programs["f_sub_assign_sfr.c"]
        # the target is a register too, the value of OP= goes to the result's register
        self.assertIn("    LATB = (PORTA -= TMR3);\n    r1 = LATB;\n    v1 = PORTA;  /* expect: r1:8 == 0x7E */", sub)
        post = self.cases_of(programs["f_post_inc_sfr_statement.c"])
        self.assertEqual(post[0], "v1 = PORTA;  /* expect: v1:8 == 0x01 */")
        self.assertEqual(gen.sfr_register("r", gen.TYPES["ulong"]), "PERIOD6")

    def test_sfr_registers_are_the_bench_loader_registers(self):
        loader = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench", "loader.cpp")
        with open(loader, encoding="ascii") as stream:
            table = dict((n, int(size)) for n, size in
                         re.findall(r'\{"(\w+)", 0x[0-9A-F]+, (\d)\}', stream.read()))
        for bits, names in gen.SFR_REGISTERS.items():
            self.assertEqual(len(set(names)), 6)
            for name in names:
                self.assertEqual(table.get(name), bits // 8, name)

    def test_mixed_sfr_storages_put_one_side_in_a_register(self):
        table = ("family f\n  operators -= <\n  operands uchar:int\n  result operand\n"
                 "  storages sfr+local global+sfr\n  forms statement branch\n")
        programs = self.generate(table)
        local = programs["f_sub_assign_sfr_local_statement.c"]
        # the register target is set in the case's function, the local operand
        # is its own, the target kept in a far copy
        self.assertIn("static void case1(void)\n{\n    int b = 0x0001U;\n    PORTB = 0x7FU;\n"
                      "    PORTB -= b;\n    v1 = PORTB;  /* expect: v1:8 == 0x7E */\n}", local)
        glob_ = programs["f_lt_global_sfr_branch.c"]
        self.assertEqual(re.findall(r"^extern volatile near (.+);$", glob_, re.M), ["int TMR3"])
        self.assertIn("unsigned char a2 = 0x00U;", glob_)
        self.assertIn("    TMR3 = 0x0001U;\n    if (a2 < TMR3) r2 = 1; else r2 = 2;  /* expect: r2:8 == 0x01 */",
                      glob_)

    def test_sfr_storage_refuses_float(self):
        table = "family f\n  operators +\n  operands float:float\n  result operand\n  storages sfr\n"
        with self.assertRaisesRegex(gen.TableError, "sfr has integer operands only"):
            self.generate(table)

    def test_float_programs_use_float_literals_and_check_bit_patterns(self):
        table = ("family f\n  operators - x++ /=\n  operands float:float\n  result operand\n"
                 "  storages global rom\n  forms value statement\n"
                 "family g\n  operators <\n  operands const:float\n  result operand\n"
                 "  storages local\n"
                 "family h\n  operators *\n  operands float:const\n  result operand\n"
                 "  storages global\n")
        programs = self.generate(table)
        sub = programs["f_sub_global.c"]
        self.assertIn("float a1 = 1.5;", sub)
        self.assertIn("float b1 = -2.25;", sub)
        self.assertIn("r1 = a1 - b1;  /* expect: r1:32 == 0x40700000 */", sub)
        # inf - inf has no pattern the target fixes: no such case
        self.assertNotIn("a10 = 1e39;", sub)
        self.assertIn("rom float a8 = 1e39;", programs["f_sub_rom.c"])
        post = programs["f_post_inc_global_statement.c"]
        self.assertIn("a2 = -0.0;", post)
        self.assertIn("a2++;  /* expect: a2:32 == 0x3F800000 */", post)
        self.assertIn("r1 = (a1 /= b1);", programs["f_div_assign_global.c"])
        less = programs["g_lt_local.c"]
        self.assertIn("char r1;", less)
        self.assertIn("r1 = 0.0 < b;", less)
        # NaN as a constant operand; its products left out, not those of the zeros
        self.assertIn("(0.0 / 0.0) < b", less)
        self.assertIn("r1 = a1 * 0.0;  /* expect: r1:32 == 0x00000000 */", programs["h_mul_global.c"])
        self.assertIn("r2 = a2 * -0.0;  /* expect: r2:32 == 0x00000000 */", programs["h_mul_global.c"])
        self.assertNotIn("0.0 / 0.0", programs["h_mul_global.c"])
        self.assertNotIn("_near", " ".join(programs))

    def test_broken_tables_are_refused_with_their_line(self):
        good = "family f\n  operators +\n  operands same\n  result operand\n  storages global\n"
        broken = [
            (good.replace("+", "+ ="), ":2: '=' makes a family of its own"),
            (good.replace("same", "char:wide"), ":3: unknown type 'wide'"),
            (good.replace("same", "char"), ":3: operand 'char' is not LEFT:RIGHT"),
            (good.replace("global", "heap"), ":5: unknown storage 'heap'"),
            (good.replace("  result operand\n", ""), ":1: family f has no 'result' line"),
            (good.replace("operand\n", "operand long\n"), ":4: one result"),
            ("  operators +\n" + good, ":1: 'operators' before the first family"),
            (good + good, "family f twice"),
            (good.replace("operands same", "operands char:char\n  operand int:int"), ":4: unknown line"),
            (good.replace("+", "+ -") + "  forms branch\n", ":6: no operator of the family has the form 'branch'"),
            (good.replace("+", "<").replace("same", "const:const"), ":3: operand 'const:const'"),
            (good.replace("+", "-=").replace("same", "const:int"), ":3: '-=' needs a variable"),
            (good.replace("+", "x++").replace("same", "int:int"), ":3: operand 'int:int' is not TYPE"),
            (good.replace("+", "+=x"), ":2: unknown operator '+=x'"),
            (good + "  counts 5-2\n", ":6: count '5-2'"),
            (good + "  split 0\n", ":6: 'split N'"),
            (good + "  values 0\n", ":6: 'values N'"),
            (good + "  constants 0x1G\n", ":6: '0x1G' is not a number"),
            (good.replace("+", "/").replace("same", "int:const") + "  constants 0\n",
             ":1: family f: '/' has no case"),
            (good.replace("same", "float:int"), ":3: float operands pair with float only"),
            (good.replace("+", "+ %").replace("same", "float:float"), ":2: '%' takes no float"),
            (good.replace("+", "-x").replace("same", "float"), ":2: '-x' takes no float"),
            (good + "  destination heap\n", ":6: one destination: global or near or local or sfr"),
            (good.replace("+", "+=") + "  forms statement\n  destination near\n",
             ":7: a statement has no result"),
            (good.replace("same", "float:float").replace("operand\n", "long\n"),
             ":4: a float family's result is 'operand'"),
        ]
        for table, message in broken:
            with self.subTest(message=message):
                with tempfile.TemporaryDirectory() as directory:
                    path = write_table(directory, table)
                    with self.assertRaises(gen.TableError) as caught:
                        for family in gen.parse_families(path):
                            list(gen.programs(family))
                    self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
