#!/usr/bin/env python3
"""Turns the device list (device/devices.dat) into the row table of teshproc.

    gen_devices.py LIST OUTPUT     check LIST, then write the C++ table
    gen_devices.py --check LIST    check LIST only

A list that breaks a rule is refused with "FILE:LINE: reason" on standard
error and exit status 1, and no output is written. The size distributions of
each core are checked by the device tests through the query functions; this
checks the form of every row and the facts that other modules depend on.
"""
import re
import sys

FIRST_CODE, LAST_CODE = 1, 315
DEFAULT_CODE = 255

# core name -> (instruction set, program locations addressable, bank size)
CORES = {
    "ZELTMARO": (1, 0x2000, 0x80),
    "ZELTVESK": (2, 0x10000, 0x100),
    "ZELTBIRN": (3, 0x800, 0x20),
    "ZELTCORE": (4, 0x200000, 0x100),
}
TYPE_LOW, TYPE_HIGH = 0x0500, 0xF946
NAME_RE = re.compile(r"[A-Za-z0-9]{5,8}\Z")
TYPE_RE = re.compile(r"0x[0-9A-Fa-f]{4}\Z")
NUMBER_RE = re.compile(r"[0-9]+\Z")
# Devices whose configuration bytes sit in the last eight bytes of program
# memory: their program sizes (16 to 128 Kbytes).
PROGRAM_CONFIG_SIZES = {k * 1024 for k in (16, 24, 32, 48, 64, 96, 128)}
PROGRAM_CONFIG_COUNT = 25
# The devices that have configuration tables.
CONFIG_CODES = set(range(186, 309)) - {228, 257}
# The devices on which the code generator must not use LFSR must be ZELTCORE.
NO_LFSR_CODES = range(186, 190)
LOWER_CASE_NAMES = 2


class ListError(Exception):
    pass


def s_fail(where, reason):
    raise ListError(f"{where}: {reason}")


def s_number(where, column, text):
    if not NUMBER_RE.match(text):
        s_fail(where, f"{column} '{text}' is not a decimal number")
    return int(text)


def s_parse(path):
    """Returns the rows as dicts in code order; raises ListError."""
    rows = []
    names = {}
    types = {}
    with open(path, encoding="ascii") as stream:
        for line_number, line in enumerate(stream, 1):
            where = f"{path}:{line_number}"
            text = line.split("#", 1)[0].split()
            if not text:
                continue
            if len(text) != 9:
                s_fail(where, f"expected 9 columns, found {len(text)}")
            code_text, core, name, type_text, program_text, data_text, gpr_text, ext, config = text
            code = s_number(where, "code", code_text)
            expected = FIRST_CODE + len(rows)
            if code != expected:
                s_fail(where, f"code {code} out of order, expected {expected}")
            if core not in CORES:
                s_fail(where, f"unknown core '{core}'")
            inst_set, program_space, bank_size = CORES[core]
            if not NAME_RE.match(name):
                s_fail(where, f"device name '{name}' is not 5 to 8 letters and digits")
            if name.upper() in names:
                s_fail(where, f"device name '{name}' repeats line {names[name.upper()]} ignoring case")
            names[name.upper()] = line_number
            if not TYPE_RE.match(type_text):
                s_fail(where, f"type '{type_text}' is not written 0xHHHH")
            proc_type = int(type_text, 16)
            if not TYPE_LOW <= proc_type <= TYPE_HIGH:
                s_fail(where, f"type {type_text} outside 0x{TYPE_LOW:04X}..0x{TYPE_HIGH:04X}")
            if proc_type in types:
                s_fail(where, f"type {type_text} repeats line {types[proc_type]}")
            types[proc_type] = line_number
            program = s_number(where, "program size", program_text)
            if program > program_space:
                s_fail(where, f"program size {program} exceeds the core's {program_space} locations")
            data = s_number(where, "data size", data_text)
            if data == 0:
                s_fail(where, "every device has data memory")
            if inst_set == 4:
                if gpr_text != "-":
                    s_fail(where, "a ZELTCORE device has no first general-purpose offset: write '-'")
                gpr = 0
            else:
                gpr = s_number(where, "gpr offset", gpr_text)
                if gpr >= bank_size:
                    s_fail(where, f"gpr offset {gpr} not within a bank of {bank_size}")
            if ext not in ("yes", "no"):
                s_fail(where, f"ext '{ext}' is neither yes nor no")
            if ext == "yes" and inst_set != 4:
                s_fail(where, "only ZELTCORE devices run the extended instruction set")
            if config not in ("-", "cfg", "prog"):
                s_fail(where, f"config '{config}' is none of -, cfg, prog")
            if (config != "-") != (code in CONFIG_CODES):
                s_fail(where, f"code {code} must have config "
                       + ("'cfg' or 'prog'" if code in CONFIG_CODES else "'-'"))
            if config == "prog" and program not in PROGRAM_CONFIG_SIZES:
                s_fail(where, f"config in program memory needs 16, 24, 32, 48, 64, 96 or 128 Kbytes, not {program}")
            rows.append(dict(code=code, inst_set=inst_set, name=name, type=proc_type,
                             program=program, data=data, gpr=gpr, ext=int(ext == "yes"),
                             config=config, where=where))
    where = f"{path}"
    if len(rows) != LAST_CODE:
        s_fail(where, f"{len(rows)} devices, expected codes {FIRST_CODE}..{LAST_CODE}")
    lower = [r["name"] for r in rows if r["name"] != r["name"].upper()]
    if len(lower) != LOWER_CASE_NAMES:
        s_fail(where, f"{len(lower)} names with lower-case letters, expected {LOWER_CASE_NAMES}")
    in_program = sum(1 for r in rows if r["config"] == "prog")
    if in_program != PROGRAM_CONFIG_COUNT:
        s_fail(where, f"{in_program} devices with config 'prog', expected {PROGRAM_CONFIG_COUNT}")
    default = rows[DEFAULT_CODE - 1]
    if (default["inst_set"], default["program"], default["data"], default["ext"]) != (4, 65536, 3968, 1):
        s_fail(default["where"], "the default device must be ZELTCORE, 65536 program, 3968 data, ext yes")
    for code in NO_LFSR_CODES:
        if rows[code - 1]["inst_set"] != 4:
            s_fail(rows[code - 1]["where"], f"code {code} must be a ZELTCORE device")
    return rows


def s_render(rows, source):
    out = [f"// Generated from {source} by tools/gen_devices.py. Do not edit.\n",
           "// {instruction set, name, type, program, data, gpr offset, extended}\n",
           "static const s_device_row s_rows[] = {\n",
           "    {0, nullptr, 0, 0, 0, 0, 0},  // no device has code 0\n"]
    for r in rows:
        out.append(f"    {{{r['inst_set']}, \"{r['name']}\", 0x{r['type']:04X}, {r['program']}, "
                   f"{r['data']}, {r['gpr']}, {r['ext']}}},  // {r['code']}\n")
    out.append("};\n")
    return "".join(out)


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        source, output = argv[2], None
    elif len(argv) == 3:
        source, output = argv[1], argv[2]
    else:
        sys.stderr.write("usage: gen_devices.py LIST OUTPUT | --check LIST\n")
        return 2
    try:
        rows = s_parse(source)
    except ListError as error:
        sys.stderr.write(f"{error}\n")
        return 1
    except OSError as error:
        sys.stderr.write(f"{source}: {error.strerror}\n")
        return 1
    if output:
        with open(output, "w", encoding="ascii") as stream:
            stream.write(s_render(rows, "device/devices.dat"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
