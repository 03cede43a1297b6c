#!/usr/bin/env python3
"""The volatile-access programs' model makes the accesses C's abstract
machine makes (hand-counted cases), and every form runs in every storage
within the bench's registers and sections of less than a bank.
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

    def test_hand_counted_order_cases(self):
        # form, width, signed, storage, other operand, constant, V's initial
        # value: reads and writes of V, its last value, R, reads of W
        table = [
            ("lt", 8, True, "data", "C", 18, 0x92, (1, 0, 0x92, 1, None)),     # -110 < 18
            ("lt", 8, False, "data", "C", 18, 0x92, (1, 0, 0x92, 2, None)),    # 146 < 18 does not hold
            ("left_le", 24, True, "sfr", "C", 0x123456, 0x923456, (1, 1, 0x923456, 2, None)),
            ("value_le", 16, True, "data", "W", 0x1234, 0x9234, (1, 0, 0x9234, 1, 1)),
            ("for_up", 8, True, "data", "C", 18, 0x13, (7, 4, 18, 3, None)),   # from 15: four tests, three steps
            ("for_down", 8, True, "near", "W", 18, 0x13, (7, 5, 17, 3, 4)),    # from 20, set first
            ("while_gt", 16, False, "data", "C", 0x1234, 0x1235, (4, 0, 0x1235, 3, None)),
            ("do_left_ge", 32, True, "data", "W", 0x12345678, 0x12345679, (1, 0, 0x12345679, 1, 1)),
        ]
        for name, bits, signed, storage, kind, constant, init, expected in table:
            with self.subTest(name=name, bits=bits, signed=signed, kind=kind):
                m, w = gen.OrderCase(name, bits, signed, storage, kind, constant, init).run()
                self.assertEqual((m.reads, m.writes, m.v, m.r, w.reads if w else None), expected)

    def test_hand_counted_step_cases(self):
        # operator, type, initial value, promotion: reads, writes, last
        # value, R (the first step's value), W (the second's + 0xFF), Q (1
        # when the third's is odd)
        table = [
            ("x++", "uchar", 0xFE, True, (3, 3, 1, 0xFE, 0x1FE, 2)),     # 0xFF + 0xFF in an int
            ("x++", "uchar", 0xFE, False, (3, 3, 1, 0xFE, 0xFE, 2)),     # ... in a byte
            ("x--", "char", 2, True, (3, 3, 0xFF, 2, 0x100, 2)),
            ("x--", "char", 2, False, (3, 3, 0xFF, 2, 0, 2)),
            ("++x", "char", 0x7E, True, (3, 3, 0x81, 0x7F, 0x7F, 1)),    # -128 + 255
            ("--x", "uint", 1, True, (3, 3, 0xFFFE, 0, 0xFE, 2)),        # 0xFFFF + 0xFF wraps in 16 bits
            (">>=", "char", 0x96, True, (3, 3, 2, 0x25, 0x108, 2)),       # a logical shift of the byte
            ("-=", "uint", 0x9634, True, (3, 3, 0x10F0, 0x69C8, 0x3E5B, 2)),
            ("|=", "long", 0x96341278, False, (3, 3, 0x9634527C, 0x9634527C, -0x69CBAC85, 2)),
        ]
        for op, key, init, promote, expected in table:
            with self.subTest(op=op, type=key, init=init, promote=promote):
                m = gen.StepCase(op, gen.gp.TYPES[key], "data", promote).run_from(init, promote)
                self.assertEqual((m["reads"], m["writes"], m["v"], m["r"], m["w"], m["q"]), expected)

    def test_every_form_names_its_object(self):
        for forms in (gen.FORMS, gen.WIDE_FORMS, gen.WIDE_TESTS):
            for name, (lines, _, inits) in forms.items():
                self.assertTrue(any(re.search(r"\bV\b", line) for line in lines), name)
                self.assertTrue(inits, name)


class Programs(unittest.TestCase):
    def test_every_form_in_every_storage_once(self):
        texts = gen.programs()
        self.assertEqual(len(texts), gen.PROGRAMS + gen.WIDE_PROGRAMS + gen.ORDER_PROGRAMS + 2 + 2 * gen.STEP_PROGRAMS)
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

    def test_every_order_in_every_storage_and_type_once(self):
        texts = gen.programs()
        cases = gen.order_cases()
        found = sum(len(re.findall(r"/\* \w+ (?:un)?signed [a-z ]+ \w+ with [CLGWI] \S+, from 0x[0-9A-F]+ \*/", text))
                    for file, text in texts.items() if file.startswith("volatile_order_"))
        self.assertEqual(found, len(cases))
        for name, (_, _, kinds, everywhere) in gen.ORDER_FORMS.items():
            chosen = [c for c in cases if c.name == name]
            storages = set(gen.ORDER_STORAGES) if everywhere else {"data"}
            self.assertEqual({c.storage for c in chosen}, storages, name)
            self.assertEqual({c.kind for c in chosen}, set(kinds), name)
            self.assertEqual({(c.bits, c.signed) for c in chosen}, set(gen.ORDER_CONSTANTS), name)
        # The access bank's objects are korvash-traditional's alone.
        for file, text in texts.items():
            self.assertEqual("volatile near" in text.replace("extern volatile near", ""),
                             "modes: traditional" in text, file)

    def test_every_step_on_every_type_in_every_storage_with_and_without_promotion(self):
        texts = gen.programs()
        for promote, prefix in ((False, "volatile_steps_part"), (True, "volatile_steps_oi_part")):
            files = [file for file in texts if file.startswith(prefix)]
            self.assertEqual(len(files), gen.STEP_PROGRAMS)
            found = [case for file in files for case in
                     re.findall(r"/\* (\S+) ((?:unsigned )?[a-z ]+?) (\w+), from 0x[0-9A-F]+ \*/", texts[file])]
            types = [ctype.c_name for ctype in gen.STEP_TYPES]
            # Every operator on every type in every storage, once.
            self.assertEqual(sorted(found),
                             sorted((op, ctype, storage) for op in gen.STEP_OPERATORS for ctype in types
                                    for storage in gen.STEP_STORAGES))
            for file in files:
                self.assertEqual("/* options: -Oi */" in texts[file], promote, file)
        # A byte's sum shows the promotion: the columns' values differ.
        for case in gen.step_cases(True):
            if case.bits == 8:
                self.assertNotEqual(case.run_from(case.init, True)["w"], case.run_from(case.init, False)["w"],
                                    (case.op, case.ctype.key))

    def test_programs_hold_less_than_a_bank_per_section(self):
        # Initialised and uninitialised data go to sections of their own (a
        # program of comparisons opens new ones by #pragma); a variable
        # across a bank boundary would be miswritten.
        sizes = {"char": 1, "int": 2, "short long": 3, "long": 4}
        for file, text in gen.programs().items():
            if not file.startswith(("volatile_wide_part", "volatile_order_part")):
                continue
            initialised = uninitialised = 0
            for line in text.splitlines():
                found = re.match(r"(?:volatile )?(?:un)?signed (char|int|short long|long) (\*)?\w+( = .*)?;$", line)
                member = re.match(r"struct m\d+ \{ unsigned char pad; volatile (?:un)?signed ([a-z ]+) b; \}", line)
                if line.startswith("#pragma idata"):
                    initialised = uninitialised = 0
                elif member:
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
            bytes_used = len(set(re.findall(r"expect: reads\(((?:PORT|LAT|CAPT|PERIOD)\w*(?:\+\d)?):", text)))
            self.assertLessEqual(bytes_used, sum(size for _, size in gen.SFR_BYTES))
            words = re.findall(r"extern volatile near unsigned int (\w+);", text)
            self.assertEqual(len(words), len(set(words)))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
