#!/usr/bin/env python3
"""The code bytes of a bench program's objects, in all and function by function.

A library of the benchmarks (cycle_benchmark.py, opt_benchmark.py): reads
coffdump's listing of an object (its sections and its symbol table) and
compiles a bench program, with the units and the options, device and modes
its comments name (tests/programs/README.md), by a mode's compiler without
running it.

A function's bytes are those from its symbol's value up to the next
function's in the same code section, or up to the section's end: the
compilers place a function's code in one piece, in the order of the
symbols (an absolute section's symbols hold addresses, counted from the
section's), and the fragments that procedural abstraction makes (__pa_N) are
functions of their own. So the functions of a code section add up to its
size once its first function starts at its start.
"""
import os
import re
import subprocess
import tempfile

STYP_TEXT = 0x20  # section flag of code
DEVICE = "8F8722"  # the bench's device (tests/bench/program.h)
COMPILERS = {"extended": "korvash-extended", "traditional": "korvash-traditional"}
# A bench program compiles in well under a second: a compiler caught in a
# loop is stopped, and the program left out.
COMPILE_TIMEOUT = 60

COMMENT = re.compile(r"/\*\s*(options|modes|units|device)\s*:(.*?)\*/", re.S)
STRING = re.compile(r"^Offset\[(\d+)\]= (.*)$", re.M)
SYMBOL = re.compile(r"^Index\[\d+\]=Symbol: _n_(name|offset)=([^,]*), n_value=(0x[0-9a-fA-F]+), "
                    r"n_scnum=(-?\d+), n_type=(0x[0-9a-fA-F]+), n_sclass=(\d+)", re.M)
# A symbol's derived type (bits 4 and 5 of n_type) 2 is a function; storage
# classes 2 and 3 are external and static.
DT_FCN = 0x20
FUNCTION_CLASSES = (2, 3)


def sections(dump_text):
    """[(name, size, flags, address)] of the object's sections, in
    section-number order; the address (s_paddr) is an absolute section's."""
    strings = {int(offset): text for offset, text in STRING.findall(dump_text)}
    found = []
    for header in dump_text.split("Section Header:")[1:]:
        size = re.search(r"^s_size=(0x[0-9a-fA-F]+)$", header, re.M)
        address = re.search(r"^s_paddr=(0x[0-9a-fA-F]+)$", header, re.M)
        flags = re.search(r"^s_flags=(0x[0-9a-fA-F]+)$", header, re.M)
        if not size or not flags:
            raise ValueError("a section header without s_size or s_flags")
        name = re.search(r"^_s_(name|offset)=(.*)$", header, re.M)
        if name and name[1] == "offset":
            label = strings.get(int(name[2]), "")
        else:
            label = name[2] if name else ""
        found.append((label, int(size[1], 16), int(flags[1], 16), int(address[1], 16) if address else 0))
    return found


def code_bytes(dump_text):
    """The total size of the code sections in a coffdump listing."""
    return sum(size for _, size, flags, _ in sections(dump_text) if flags & STYP_TEXT)


def function_sizes(dump_text):
    """{function name: code bytes} of the functions in the object's code sections."""
    strings = {int(offset): text for offset, text in STRING.findall(dump_text)}
    table = sections(dump_text)
    starts = {}  # section number -> [(offset in the section, name)]
    for kind, name, value, section, type_, storage in SYMBOL.findall(dump_text):
        number = int(section)
        if number < 1 or number > len(table) or not table[number - 1][2] & STYP_TEXT:
            continue
        if int(type_, 16) & 0x30 != DT_FCN or int(storage) not in FUNCTION_CLASSES:
            continue
        # The symbols of an absolute section hold addresses.
        offset = int(value, 16) - table[number - 1][3]
        starts.setdefault(number, []).append((offset, strings.get(int(name), name) if kind == "offset" else name))
    sizes = {}
    for number, functions in starts.items():
        functions.sort()
        ends = [value for value, _ in functions[1:]] + [table[number - 1][1]]
        for (value, name), end in zip(functions, ends):
            sizes[name] = sizes.get(name, 0) + end - value
    return sizes


def program_comments(source_text):
    """{"options": [...], "modes": [...], "units": [...], "device": [...]} of
    the program's own comments, the words of each in order."""
    found = {"options": [], "modes": [], "units": [], "device": []}
    for kind, body in COMMENT.findall(source_text):
        found[kind].extend(body.split())
    return found


def compile_program(bin_dir, mode, source, options):
    """([coffdump listing of each object], None), or (None, the reason) when
    the program does not compile; ([], None) when its modes leave the mode out."""
    bin_dir, source = os.path.abspath(bin_dir), os.path.abspath(source)
    with open(source, encoding="utf-8", errors="replace") as f:
        comments = program_comments(f.read())
    if comments["modes"] and mode not in comments["modes"]:
        return [], None
    device = comments["device"][0] if comments["device"] else DEVICE
    units = [source] + [os.path.join(os.path.dirname(source), unit) for unit in comments["units"]]
    listings = []
    with tempfile.TemporaryDirectory() as directory:
        for index, unit in enumerate(units):
            obj = os.path.join(directory, f"unit{index}.o")
            command = [os.path.join(bin_dir, COMPILERS[mode]), "-p", device, *options, *comments["options"],
                       "-fo", obj, "-fe", os.path.join(directory, f"unit{index}.err"), unit]
            try:
                compiled = subprocess.run(command, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                          text=True, errors="replace", timeout=COMPILE_TIMEOUT)
            except subprocess.TimeoutExpired:
                return None, f"no end after {COMPILE_TIMEOUT} seconds"
            if compiled.returncode != 0 or not os.path.exists(obj):
                lines = compiled.stdout.strip().splitlines()
                return None, lines[-1] if lines else f"exit status {compiled.returncode}"
            dumped = subprocess.run([os.path.join(bin_dir, "coffdump"), obj], stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, text=True, errors="replace")
            if dumped.returncode != 0:
                return None, "coffdump refused the object: " + dumped.stdout.strip()[-200:]
            listings.append(dumped.stdout)
    return listings, None
