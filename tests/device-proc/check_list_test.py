#!/usr/bin/env python3
"""The device-list checker accepts the real list and refuses each broken copy
with the reason. Usage: check_list_test.py GENERATOR LIST"""
import os
import re
import subprocess
import sys
import tempfile

generator, source = sys.argv[1], sys.argv[2]
with open(source, encoding="ascii") as stream:
    original = stream.read()


def row(code):
    return re.compile(rf"^ *{code} .*$", re.M)


def edit_row(code, column, value):
    def apply(text):
        line = row(code).search(text).group(0)
        fields = line.split()
        fields[column] = value
        return text.replace(line, "  ".join(fields), 1)
    return apply


def swap_rows(a, b):
    def apply(text):
        la, lb = row(a).search(text).group(0), row(b).search(text).group(0)
        return text.replace(la, "\0").replace(lb, la).replace("\0", lb)
    return apply


def drop_row(code):
    return lambda text: row(code).sub("", text, 1)


NAME, TYPE, PROGRAM, GPR, EXT, CONFIG = 2, 3, 4, 6, 7, 8
cases = [
    ("codes out of order", swap_rows(20, 21), "out of order"),
    ("missing last code", drop_row(315), "315 devices|expected codes"),
    ("name too short", edit_row(1, NAME, "6M60"), "5 to 8"),
    ("name with a dash", edit_row(1, NAME, "6M-600"), "5 to 8"),
    ("name repeated ignoring case", edit_row(2, NAME, "6m600"), "repeats"),
    ("a third lower-case name", edit_row(1, NAME, "6m600"), "lower-case"),
    ("type below range", edit_row(1, TYPE, "0x04FF"), "outside"),
    ("type above range", edit_row(1, TYPE, "0xF947"), "outside"),
    ("type repeated", edit_row(1, TYPE, "0x0500"), "repeats"),
    ("program beyond the core", edit_row(1, PROGRAM, "16384"), "exceeds"),
    ("gpr on ZELTCORE", edit_row(200, GPR, "0"), "no first general-purpose"),
    ("no gpr on another core", edit_row(1, GPR, "-"), "not a decimal"),
    ("extended on another core", edit_row(1, EXT, "yes"), "only ZELTCORE"),
    ("config on another core", edit_row(1, CONFIG, "cfg"), "must have config '-'"),
    ("config dropped from a device with tables", edit_row(255, CONFIG, "-"), "must have config 'cfg'"),
    ("config on 228", edit_row(228, CONFIG, "cfg"), "must have config '-'"),
    ("program config on an odd size", edit_row(289, CONFIG, "prog"), "Kbytes"),
    ("26 program-config devices", edit_row(255, CONFIG, "prog"), "25"),
    ("default row changed", edit_row(255, EXT, "no"), "default device"),
]

failures = 0
with tempfile.TemporaryDirectory() as folder:
    broken = os.path.join(folder, "devices.dat")

    def check(text):
        with open(broken, "w", encoding="ascii") as stream:
            stream.write(text)
        return subprocess.run([sys.executable, generator, "--check", broken],
                              capture_output=True, text=True)

    result = check(original)
    if result.returncode != 0:
        print(f"FAIL: the real list is refused: {result.stderr.strip()}")
        failures += 1
    for title, change, reason in cases:
        text = change(original)
        if text == original:
            print(f"FAIL: {title}: the edit changed nothing")
            failures += 1
            continue
        result = check(text)
        if result.returncode != 1 or not re.search(reason, result.stderr):
            print(f"FAIL: {title}: status {result.returncode}, said {result.stderr.strip()!r}")
            failures += 1
passed = len(cases) + 1 - failures
print(f"{passed} passed, {failures} failed")
sys.exit(1 if failures else 0)
