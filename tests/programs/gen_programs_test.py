#!/usr/bin/env python3
"""The program generator's host model of the target's arithmetic gives the
hand-computed values at the boundaries, its programs state them, and it
refuses broken family tables. Usage: gen_programs_test.py GENERATOR"""
import importlib.util
import os
import re
import sys
import tempfile
import unittest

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


def write_table(directory, text):
    path = os.path.join(directory, "families.txt")
    with open(path, "w", encoding="ascii") as stream:
        stream.write(text)
    return path


class Programs(unittest.TestCase):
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
