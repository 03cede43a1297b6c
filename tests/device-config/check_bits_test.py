#!/usr/bin/env python3
"""The configuration-bit checker accepts the real file and refuses each broken
copy with the reason. Usage: check_bits_test.py GENERATOR DEVICES BITS"""
import os
import re
import subprocess
import sys
import tempfile

generator, devices, source = sys.argv[1], sys.argv[2], sys.argv[3]
with open(source, encoding="ascii") as stream:
    original = stream.read()


def replace(old, new):
    return lambda text: text.replace(old, new, 1)


def in_device(code, old, new):
    def apply(text):
        start = text.index(f"\ndevice {code} ")
        end = text.find("\ndevice ", start + 1)
        end = len(text) if end < 0 else end
        return text[:start] + text[start:end].replace(old, new, 1) + text[end:]
    return apply


def drop_device(code):
    return lambda text: re.sub(rf"^device {code} .*\n(^ +.*\n)*", "", text, count=1, flags=re.M)


DEFAULT_OSC = "    0x300001 0x07 osc10 fcmen ieso\n"
cases = [
    ("masks of a byte overlap", replace(DEFAULT_OSC, "    0x300001 0x07 osc10 fcmen ieso osc8\n"), "overlaps"),
    ("a setting name twice in a device", in_device(255, "0x300003 0x1F wdt wdtps16\n",
                                                   "0x300003 0x1F wdt wdtps16 stvrenj\n"), "twice"),
    ("unknown setting", replace(DEFAULT_OSC, "    0x300001 0x07 osc10 fcmen iesox\n"), "unknown setting"),
    ("default bits that no value has", replace(DEFAULT_OSC, "    0x300001 0x0F osc10 fcmen ieso\n"), "no value has"),
    ("default bits outside the masks", replace(DEFAULT_OSC, "    0x300001 0x37 osc10 fcmen ieso\n"), "outside the settings"),
    ("address beyond the configuration space", replace("    0x30000D 0x40 ebtrb\n", "    0x30000E 0x40 ebtrb\n"), "outside"),
    ("addresses out of order", replace("    0x300002 0x1F pwrt", "    0x300001 0x1F pwrt"), "not above"),
    ("program-memory byte off its base", replace("device 258 8J2410\n    0x003FF8", "device 258 8J2410\n    0x003FF0"), "outside"),
    ("device renamed", replace("device 255 8F8722", "device 255 8F8723"), "named"),
    ("device without its table", drop_device(200), "no table for code 200"),
    ("table for a device without one", replace("device 229 ", "device 228 "), "no table|config '-'"),
    ("devices out of order", replace("device 188 ", "device 187 "), "out of order"),
    ("lower-case setting name", replace("setting osc10 OSC ", "setting osc10 Osc "), "upper-case"),
    ("value bits outside the mask", replace('    LP      0x00 "LP"\n    XT      0x01', '    LP      0x00 "LP"\n    XT      0x11'), "outside the mask"),
    ("value name repeated", replace('    EC      0x04 "EC-OSC2 as Clock Out"', '    HS      0x04 "EC-OSC2 as Clock Out"'), "repeats"),
    ("two values with the same bits", replace('    EC      0x04 "EC-OSC2 as Clock Out"', '    EC      0x03 "EC-OSC2 as Clock Out"'), "same bits"),
    ("lower-case value name", replace('    EC      0x04 "EC-OSC2', '    ec      0x04 "EC-OSC2'), "value name"),
    ("empty description", replace('"Oscillator Selection"', '""'), "description"),
    ("unused definition", replace("setting cp_all ", "setting cp_spare CP 0xFF \"Spare\"\n    ON 0x00 \"Enabled\"\n    OFF 0xFF \"Disabled\"\n\nsetting cp_all "), "used by no device"),
]

failures = 0
with tempfile.TemporaryDirectory() as folder:
    broken = os.path.join(folder, "config_bits.dat")

    def check(text):
        with open(broken, "w", encoding="ascii") as stream:
            stream.write(text)
        return subprocess.run([sys.executable, generator, "--check", devices, broken],
                              capture_output=True, text=True)

    result = check(original)
    if result.returncode != 0:
        print(f"FAIL: the real file is refused: {result.stderr.strip()}")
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
