#!/usr/bin/env python3
"""The cycle benchmark and the object sizes it reads: a function's bytes run
to the next function of its section (in an absolute section too) and add up
to the code sections; a compile without a run takes the program's units and
modes and gives the run's bytes; only functions that grew at the default are
listed, in the benchmark's line; the generated sample is spread and stable;
a comparison without cycles summarises bytes alone.
Usage: cycle_benchmark_test.py SCRIPT BIN-DIR PROGRAMS-DIR"""
import contextlib
import importlib.util
import io
import os
import re
import sys
import unittest

SCRIPT, BIN_DIR, PROGRAMS_DIR = sys.argv[1], sys.argv[2], sys.argv[3]
sys.path.insert(0, os.path.dirname(os.path.abspath(SCRIPT)))
spec = importlib.util.spec_from_file_location("cycle_benchmark", SCRIPT)
benchmark = importlib.util.module_from_spec(spec)
spec.loader.exec_module(benchmark)
import object_sizes  # noqa: E402  (beside the script)


def section(offset, size, flags, address=0):
    return (f"Section Header:\n_s_offset={offset}\ns_paddr=0x{address:08x}\ns_vaddr=0x00000000\n"
            f"s_size=0x{size:08x}\ns_scnptr=0x00000000\ns_relptr=0x00000000\ns_lnnoptr=0x00000000\n"
            f"s_nreloc=0\ns_nlnno=0\ns_flags=0x{flags:08x}\n\nRaw Data:\n")


def symbol(index, name, value, section_number, type_, storage):
    kind = "offset" if name.isdigit() else "name"
    return (f"Index[{index}]=Symbol: _n_{kind}={name}, n_value=0x{value:08x}, n_scnum={section_number}, "
            f"n_type=0x{type_:04x}, n_sclass={storage}, n_numaux=0\n")


# Data, a code section of three functions (one named in the string table, a
# static one, a procedural abstraction fragment) with a label and a .bf
# between them, and an absolute vector section whose symbol holds its address.
DUMP = ("CoffFile: 'x.o'\n"
        + section(4, 0x10, 0x80)
        + section(21, 0x40, 0x20)
        + section(38, 0x06, 0x1020, 0x18)
        + "Symbol Table:\n"
        + symbol(0, "counter", 0, 1, 0x000c, 2)
        + symbol(1, "main", 0x00, 2, 0x0021, 2)
        + symbol(2, ".bf", 0x00, 2, 0x0000, 101)
        + symbol(3, "___return_lbl00000", 0x0c, 2, 0x0000, 6)
        + symbol(4, "60", 0x14, 2, 0x002c, 3)
        + symbol(5, "__pa_0", 0x30, 2, 0x0024, 3)
        + symbol(6, "vector", 0x18, 3, 0x0021, 2)
        + "String Table:\nOffset[4]= .udata_x.o\nOffset[21]= .code_x.o\nOffset[38]= vector\n"
        + "Offset[60]= a_long_static_name\n")


class FunctionSizes(unittest.TestCase):
    def test_each_function_runs_to_the_next_one_or_its_section_end(self):
        self.assertEqual(object_sizes.function_sizes(DUMP),
                         {"main": 0x14, "a_long_static_name": 0x1c, "__pa_0": 0x10, "vector": 6})
        self.assertEqual(object_sizes.code_bytes(DUMP), 0x46)

    def test_functions_add_up_to_the_code_of_real_objects(self):
        program = os.path.join(PROGRAMS_DIR, "units_cross_data.c")
        for mode in benchmark.MODES:
            for options in (["-O-"], []):
                listings, reason = object_sizes.compile_program(BIN_DIR, mode, program, options)
                self.assertIsNone(reason)
                self.assertEqual(len(listings), 3)  # the program and its two units
                for listing in listings:
                    self.assertEqual(sum(object_sizes.function_sizes(listing).values()),
                                     object_sizes.code_bytes(listing))
                self.assertIn("install", object_sizes.function_sizes(listings[1]))

    def test_a_mode_the_program_leaves_out_compiles_nothing(self):
        program = os.path.join(PROGRAMS_DIR, "near_access.c")
        self.assertEqual(object_sizes.compile_program(BIN_DIR, "extended", program, []), ([], None))
        _, size, reason = benchmark.bytes_measure(BIN_DIR, "extended", program)
        self.assertIn(benchmark.MODE_SKIP, reason)


class BytesOnly(unittest.TestCase):
    def test_a_compile_gives_the_bytes_of_the_run(self):
        bench_run = os.path.join(BIN_DIR, "bench-run")
        if not os.path.exists(bench_run):
            self.skipTest("no bench-run beside the compilers")
        program = os.path.join(PROGRAMS_DIR, "units_cross_data.c")
        for mode in benchmark.MODES:
            cycles, ran_bytes, reason = benchmark.run_measure(bench_run, BIN_DIR, mode, program)
            self.assertIsNone(reason)
            self.assertGreater(cycles, 0)
            self.assertEqual(benchmark.bytes_measure(BIN_DIR, mode, program), (None, ran_bytes, None))


class Listing(unittest.TestCase):
    def test_only_functions_of_both_builds_that_grew(self):
        minus = {"main": 40, "f": 20, "g": 10}
        default = {"main": 38, "f": 24, "g": 10, "h": 99}
        self.assertEqual(benchmark.grown_functions(minus, default), [("f", 20, 24)])

    def test_the_line_per_function_and_the_summary(self):
        sizes = {("p.c", "-O-"): {"main": 40, "f": 20, "g@p_b.c": 6},
                 ("p.c", "default"): {"main": 30, "f": 26, "g@p_b.c": 9}}
        real = benchmark.program_functions
        benchmark.program_functions = lambda bin_dir, mode, source, options: (
            sizes[(source, "-O-" if options else "default")], None)
        try:
            out = io.StringIO()
            benchmark.print_functions("named", BIN_DIR, ["p.c"], ["extended"], 1, out)
        finally:
            benchmark.program_functions = real
        self.assertEqual(out.getvalue(),
                         "function p.c:f [extended] -O- 20 bytes, default 26 bytes\n"
                         "function p.c:g@p_b.c [extended] -O- 6 bytes, default 9 bytes\n"
                         "named extended: 2 of 3 functions larger at the default than at -O- (+9 bytes)\n")

    def test_fragments_of_procedural_abstraction_are_not_listed(self):
        sizes, reason = benchmark.program_functions(BIN_DIR, "extended", os.path.join(PROGRAMS_DIR, "calls.c"), [])
        self.assertIsNone(reason)
        self.assertIn("main", sizes)
        self.assertFalse([name for name in sizes if name.startswith("__pa_")])


class Sets(unittest.TestCase):
    def test_the_sample_is_spread_and_the_same_every_time(self):
        programs = [f"p{i:02}.c" for i in range(10)]
        self.assertEqual(benchmark.evenly(programs, 3), ["p00.c", "p03.c", "p06.c"])
        self.assertEqual(benchmark.evenly(programs, 3), benchmark.evenly(programs, 3))
        self.assertEqual(benchmark.evenly(programs, 10), programs)
        self.assertEqual(benchmark.evenly(programs, None), programs)


class Comparison(unittest.TestCase):
    def test_bytes_alone_summarise_without_cycles(self):
        before = {("a.c", "extended"): (None, 100, None), ("b.c", "extended"): (None, 50, None)}
        after = {("a.c", "extended"): (None, 90, None), ("b.c", "extended"): (None, 50, None)}
        out = io.StringIO()
        benchmark.print_comparison("generated", before, after, ["a.c", "b.c"], ["extended"], False, out)
        text = out.getvalue()
        self.assertIn("generated extended: 2 programs; code bytes geometric mean 0.949 (total 150 -> 140)", text)
        self.assertNotIn("cycles after/before", text)
        self.assertRegex(text, r"(?m)^a\.c\s+extended\s+-\s+-\s+-\s+100\s+90\s+0\.900$")

    def test_runs_summarise_cycles_and_name_what_is_left_out(self):
        before = {("a.c", "extended"): (200, 100, None), ("b.c", "extended"): (10, 50, None),
                  ("c.c", "extended"): (None, None, "FAIL c.c: oops")}
        after = {("a.c", "extended"): (100, 100, None), ("b.c", "extended"): (10, 50, None),
                 ("c.c", "extended"): (5, 5, None)}
        out = io.StringIO()
        benchmark.print_comparison("programs", before, after, ["a.c", "b.c", "c.c"], ["extended"], False, out)
        text = out.getvalue()
        self.assertIn("programs extended: 2 programs; cycles after/before geometric mean 0.707 "
                      "(total 210 -> 110), faster 1, slower 0; code bytes geometric mean 1.000", text)
        self.assertIn("c.c [extended]: before: FAIL c.c: oops", text)
        self.assertNotRegex(text, r"(?m)^b\.c")


class RealRun(unittest.TestCase):
    def test_named_programs_are_one_set_with_its_time(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = benchmark.main(["--bin-dir", BIN_DIR, "--bytes-only", "--jobs", "2",
                                     os.path.join(PROGRAMS_DIR, "calls.c")])
        self.assertEqual(status, 0)
        text = out.getvalue()
        self.assertIn("== named: 1 programs ==", text)
        for mode in benchmark.MODES:
            self.assertRegex(text, rf"(?m)^named {mode}: 1 programs passed, \d+ code bytes$")
        self.assertRegex(text, r"(?m)^named: 1 programs, 2 compiles in \d+\.\d s$")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
