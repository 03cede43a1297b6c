#!/usr/bin/env python3
"""The volatile-access programs' model makes the accesses C's abstract
machine makes (hand-counted cases), and every form runs in every storage
within the bench's registers.
Usage: gen_volatile_programs_test.py GENERATOR"""
import importlib.util
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
spec = importlib.util.spec_from_file_location("gen_volatile_programs", sys.argv[1])
gen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(gen)


def run(name, init, storage="data"):
    """(reads, writes, last value, R) of the byte form from init."""
    forms = gen.WIDE_FORMS if name.startswith("wide_") else gen.FORMS
    lines, model, _ = forms[name]
    m = gen.Case(name, lines, model, init, 16 if forms is gen.WIDE_FORMS else 8, storage).run()
    return m.reads, m.writes, m.v, m.r


def run_wide(name, init, bits):
    """(reads, writes, last value, R) of the test or store of WIDE_TESTS on an
    object of the width from the named initial value."""
    lines, model, _ = gen.WIDE_TESTS[name]
    m = gen.Case(name, lines, model, gen.WIDE_INITS[init](bits), bits, "data").run()
    return m.reads, m.writes, m.v, m.r


class Model(unittest.TestCase):
    def test_hand_counted_cases(self):
        # name, initial value, storage: reads, writes, last value, R
        table = [
            ("else_if_bit", 0, "data", (2, 0, 0, 0)),      # both tests read, neither holds
            ("else_if_bit", 1, "data", (1, 0, 1, 0)),      # the first holds: one read
            ("else_if_bit", 0, "sfr", (2, 1, 0, 0)),       # a register is set first
            ("chain_value", 5, "data", (3, 0, 5, 4)),
            ("chain_value", 3, "data", (1, 0, 3, 1)),
            ("and_same", 8, "data", (2, 0, 8, 1)),
            ("or_same", 8, "data", (1, 0, 8, 1)),
            ("two_ifs", 4, "data", (2, 0, 4, 3)),
            ("unused_twice", 0x11, "data", (2, 0, 0x11, 0)),
            ("store_twice", 0, "data", (0, 2, 0x5A, 0)),
            ("or_twice", 0, "data", (2, 2, 0x10, 0)),
            ("inc_twice", 0xFF, "data", (2, 2, 1, 0)),
            ("copy_self", 0x35, "data", (1, 1, 0x35, 0)),
            ("store_values", 0, "data", (0, 3, 0xFA, 5)),
            ("poll_up", 0, "data", (9, 4, 0x80, 0)),       # five tests, four += that read too
            ("poll_count", 1, "data", (4, 0, 1, 3)),
            ("poll_clear", 1, "data", (5, 1, 0, 3)),      # three tests hold, the &= reads, one fails
            ("for_writes", 0, "data", (0, 3, 9, 0)),
            ("ternary", 3, "data", (2, 0, 3, 3)),
            ("ternary", 0, "data", (1, 0, 0, 0x40)),
            ("switch", 7, "data", (1, 0, 7, 3)),
            ("same_arms", 1, "data", (1, 1, 4, 0)),
            ("repeated", 0, "data", (3, 3, 3, 9)),
            ("post_inc_value", 0xFF, "data", (1, 1, 0, 0xFF)),
            ("post_dec_value", 0x30, "sfr", (1, 2, 0x2F, 0x30)),
            ("post_inc_test", 1, "data", (1, 1, 2, 1)),
            ("wide_inc", 0x12FF, "data", (1, 1, 0x1300, 0)),
            ("pre_inc_value", 0xFF, "data", (1, 1, 0, 0)),     # the new value, not read back
            ("add_value", 0xFE, "data", (1, 1, 1, 1)),
        ]
        for name, init, storage, expected in table:
            with self.subTest(name=name, init=init, storage=storage):
                self.assertEqual(run(name, init, storage), expected)

    def test_hand_counted_wide_cases(self):
        # name, initial value, width: reads, writes, last value, R
        table = [
            ("eq", "LOW", 16, (1, 0, 0x1235, 2)),          # the low byte differs: every byte read once
            ("eq", "K", 32, (1, 0, 0x78561234, 1)),
            ("ne", "K", 24, (1, 0, 0x561234, 0)),
            ("masked", "ONE", 16, (1, 0, 1, 0)),           # the mask keeps the high byte only
            ("signed_neg", "TOP", 24, (1, 0, 0xD61234, 1)),
            ("signed_lt", "TOP", 32, (1, 0, 0xF8561234, 1)),
            ("and", "LOW", 16, (1, 0, 0x1235, 0)),        # the right test not made
            ("and", "K", 16, (2, 0, 0x1234, 1)),
            ("or", "LOW", 32, (2, 0, 0x78561235, 0)),
            ("stores", "ZERO", 24, (0, 6, 0x561231, 0x561234)),
            ("post_dec_value", "ZERO", 32, (1, 1, 0xFFFFFFFF, 0)),
            ("pre_inc_value", "ONES", 24, (1, 1, 0, 0)),
            ("add_value", "ONES", 16, (1, 1, 2, 2)),
            ("xor_value", "K", 32, (1, 1, 0x87561234, 0x87561234)),
        ]
        for name, init, bits, expected in table:
            with self.subTest(name=name, init=init, bits=bits):
                self.assertEqual(run_wide(name, init, bits), expected)

    def test_every_form_names_its_object(self):
        for forms in (gen.FORMS, gen.WIDE_FORMS, gen.WIDE_TESTS):
            for name, (lines, _, inits) in forms.items():
                self.assertTrue(any(re.search(r"\bV\b", line) for line in lines), name)
                self.assertTrue(inits, name)


class Programs(unittest.TestCase):
    def test_every_form_in_every_storage_once(self):
        texts = gen.programs()
        self.assertEqual(len(texts), gen.PROGRAMS + gen.WIDE_PROGRAMS)
        for prefix, cases, tables, storages in (
                ("volatile_part", gen.all_cases(), (gen.FORMS, gen.WIDE_FORMS), gen.STORAGES),
                ("volatile_wide_part", gen.wide_test_cases(), (gen.WIDE_TESTS,), gen.WIDE_TEST_STORAGES)):
            found = sum(len(re.findall(r"/\* (\w+), from (0x[0-9A-F]+) \*/", text))
                        for file, text in texts.items() if file.startswith(prefix))
            self.assertEqual(found, len(cases), prefix)
            for forms in tables:
                for name in forms:
                    self.assertEqual({c.storage for c in cases if c.name == name}, set(storages), name)
        widths = {c.bits for c in gen.wide_test_cases()}
        self.assertEqual(widths, set(gen.WIDE_TEST_BITS))

    def test_wide_programs_hold_less_than_a_bank_per_section(self):
        # Initialised and uninitialised data go to sections of their own; a
        # variable across a bank boundary would be miswritten.
        sizes = {"unsigned int": 2, "unsigned short long": 3, "unsigned long": 4}
        for file, text in gen.programs().items():
            if not file.startswith("volatile_wide_part"):
                continue
            initialised = uninitialised = 0
            for line in text.splitlines():
                found = re.match(r"(?:volatile )?(unsigned (?:int|short long|long)) (\*)?\w+( = .*)?;$", line)
                member = re.match(r"struct m\d+ \{ unsigned char pad; volatile (unsigned [a-z ]+) b; \}", line)
                if member:
                    initialised += 1 + sizes[member.group(1)]
                elif found:
                    size = 2 if found.group(2) else sizes[found.group(1)]
                    if found.group(3):
                        initialised += size
                    else:
                        uninitialised += size
            self.assertLess(initialised, 256, file)
            self.assertLess(uninitialised, 256, file)

    def test_programs_fit_the_registers(self):
        for text in gen.programs().values():
            bytes_used = len(re.findall(r"expect: reads\((PORT|LAT|CAPT|PERIOD)", text))
            self.assertLessEqual(bytes_used, sum(size for _, size in gen.SFR_BYTES))
            words = re.findall(r"extern volatile near unsigned int (\w+);", text)
            self.assertEqual(len(words), len(set(words)))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
