#!/usr/bin/env python3
"""The optimiser benchmark counts only code sections, reads a program's own
options, leaves a program that fails under one setting out of every total,
and on a real program prints a row per setting.
Usage: opt_benchmark_test.py SCRIPT BIN-DIR PROGRAM.c"""
import contextlib
import importlib.util
import io
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

SCRIPT, BIN_DIR, PROGRAM = sys.argv[1], sys.argv[2], sys.argv[3]
spec = importlib.util.spec_from_file_location("opt_benchmark", SCRIPT)
benchmark = importlib.util.module_from_spec(spec)
spec.loader.exec_module(benchmark)


def section_header(size, flags):
    """A section header as coffdump prints it."""
    return ("Section Header:\n_s_offset=4\ns_paddr=0x00000000\ns_vaddr=0x00000000\n"
            f"s_size=0x{size:08x}\ns_scnptr=0x00000000\ns_relptr=0x00000000\ns_lnnoptr=0x00000000\n"
            f"s_nreloc=0\ns_nlnno=0\ns_flags=0x{flags:08x}\n\nRaw Data:\n")


def code_sizes_of_object(path):
    """The sizes of the code sections, read from the object's own headers."""
    with open(path, "rb") as f:
        data = f.read()
    _, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, 0)
    sizes, offset = [], 20 + optional_size
    for _ in range(sections):
        size = struct.unpack_from("<I", data, offset + 16)[0]
        flags = struct.unpack_from("<I", data, offset + 36)[0]
        if flags & 0x20:
            sizes.append(size)
        offset += 40
    return sizes


class CodeBytes(unittest.TestCase):
    def test_only_code_sections_count(self):
        dump = ("CoffFile: 'x.o'\nFile Header:\nf_nscns=5\n\n"
                + section_header(0x17, 0x80)          # udata
                + section_header(0x08, 0x40)          # idata
                + section_header(0x366, 0x20)         # code
                + "Line Number: l_srcndx=0, l_lnno=11, l_paddr=0x00000000\n"
                + section_header(0x10, 0x100)         # romdata
                + section_header(0x0a, 0x1020))       # absolute code
        self.assertEqual(benchmark.code_bytes(dump), 0x366 + 0x0a)

    def test_matches_the_object_headers(self):
        with tempfile.TemporaryDirectory() as directory:
            obj = os.path.join(directory, "p.o")
            subprocess.run([os.path.join(BIN_DIR, "korvash-extended"), "-p", "8F8722", "-fo", obj,
                            "-fe", os.path.join(directory, "p.err"), PROGRAM],
                           cwd=directory, check=True, stdout=subprocess.DEVNULL)
            dump = subprocess.run([os.path.join(BIN_DIR, "coffdump"), obj], check=True,
                                  stdout=subprocess.PIPE, text=True, errors="replace").stdout
            sizes = code_sizes_of_object(obj)
        self.assertTrue(sizes and sum(sizes) > 0)
        self.assertEqual(benchmark.code_bytes(dump), sum(sizes))


class ProgramOptions(unittest.TestCase):
    def test_options_comments_in_order_and_nothing_else(self):
        text = "/* options: -Oi */\nchar r; /* expect: r == 1 */ /* options: -ls  -ml */\n"
        self.assertEqual(benchmark.program_options(text), ["-Oi", "-ls", "-ml"])


class SizeTable(unittest.TestCase):
    SETTINGS = [("-O-", ["-O-"]), ("default", []), ("-Od-", ["-Od-"])]

    def test_a_program_failing_once_is_left_out_of_every_row(self):
        results = {("a.c", "-O-"): (120, None), ("a.c", "default"): (100, None), ("a.c", "-Od-"): (104, None),
                   ("g.c", "-O-"): (60, None), ("g.c", "default"): (50, None), ("g.c", "-Od-"): (50, None),
                   ("bad.c", "-O-"): (30, None), ("bad.c", "default"): (None, "Fatal: oops"),
                   ("bad.c", "-Od-"): (None, "Fatal: again")}
        groups = [("hand", ["a.c", "bad.c"]), ("gen", ["g.c"])]
        rows, counted, left_out = benchmark.size_table(results, self.SETTINGS, groups)
        self.assertEqual(rows, [("-O-", [120, 60], 180, 30), ("default", [100, 50], 150, 0),
                                ("-Od-", [104, 50], 154, 4)])
        self.assertEqual(counted, 2)
        self.assertEqual(left_out, [("bad.c", "default", "Fatal: oops")])
        out = io.StringIO()
        benchmark.print_size_table(rows, counted, left_out, ["hand", "gen"], out)
        self.assertRegex(out.getvalue(), r"-O-\s+120\s+60\s+180\s+\+30 \(\+20\.0%\)")
        self.assertIn("default: 1, e.g. bad.c: Fatal: oops", out.getvalue())


class RealRun(unittest.TestCase):
    def test_every_setting_has_a_row_and_both_timed_sources_compile(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = benchmark.main(["opt_benchmark.py", "--build-dir", os.path.dirname(BIN_DIR),
                                     "--bin-dir", BIN_DIR, "--scale", "1", "--repeat", "1", PROGRAM])
        self.assertEqual(status, 0)
        text = out.getvalue()
        for label, _ in benchmark.SETTINGS:
            self.assertRegex(text, rf"(?m)^{re.escape(label)}\s+\d+\s+\d+\s+[+-]\d+")
        for kind in benchmark.TIMED_KINDS:
            self.assertRegex(text, rf"(?m)^{kind}\s+\d+\s+\d+\.\d+\s+\d+\.\d+")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
