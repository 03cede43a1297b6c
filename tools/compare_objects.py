#!/usr/bin/env python3
"""Which objects two builds of the compilers write differently.

    compare_objects.py OLD_BIN_DIR NEW_BIN_DIR [--jobs N] [--settings=-O-,default]
                       [--modes extended,traditional] SOURCE_OR_DIR ...

Compiles every C program named (a directory stands for its *.c files) with
korvash-extended and korvash-traditional of both bin directories, at each
setting (`-O-` and the default unless --settings says otherwise), with the
program's own `options:` and `device:` comments and each of its `units:`, and
compares the objects with the COFF time stamp (bytes 4 to 7) masked, and the
diagnostics: the exit status, what the compiler printed and its error file.
Prints one line per object that differs, whose compilation succeeds in one
build only, or whose diagnostics differ, then the totals. Exits 0 whatever it
finds: the listing is the result.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

DEFAULT_DEVICE = "8F8722"
COMPILERS = {"extended": "korvash-extended", "traditional": "korvash-traditional"}


def annotations(text, key):
    """Every word of every `/* key: ... */` comment."""
    words = []
    for match in re.finditer(r"/\*\s*" + key + r":([^*]*)\*/", text):
        words += match.group(1).split()
    return words


def program_units(source):
    with open(source, encoding="latin-1") as f:
        text = f.read()
    device = (annotations(text, "device") or [DEFAULT_DEVICE])[0]
    units = [source] + [os.path.join(os.path.dirname(source), u) for u in annotations(text, "units")]
    modes = annotations(text, "modes") or list(COMPILERS)
    return units, device, annotations(text, "options"), modes


def compile_object(bin_dir, mode, unit, device, options, setting):
    """The object's bytes with the time stamp masked (None when the compilation
    failed) and the diagnostics: status, output and error file."""
    with tempfile.TemporaryDirectory() as work:
        command = [os.path.join(bin_dir, COMPILERS[mode]), "-p", device] + \
                  ([] if setting == "default" else [setting]) + options + \
                  ["-fo", "unit.o", "-fe", "unit.err", unit]
        run = subprocess.run(command, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        error_file = os.path.join(work, "unit.err")
        errors = open(error_file, "rb").read() if os.path.exists(error_file) else None
        diagnostics = (run.returncode, run.stdout, errors)
        path = os.path.join(work, "unit.o")
        if run.returncode != 0 or not os.path.exists(path):
            return None, diagnostics
        with open(path, "rb") as f:
            data = bytearray(f.read())
        data[4:8] = b"\0\0\0\0"
        return bytes(data), diagnostics


def compare(job):
    old_bin, new_bin, mode, unit, device, options, setting = job
    old, old_diagnostics = compile_object(old_bin, mode, unit, device, options, setting)
    new, new_diagnostics = compile_object(new_bin, mode, unit, device, options, setting)
    if old != new:
        if old is None or new is None:
            return job, "compiles only with " + ("new" if old is None else "old")
        return job, "differs"
    if old_diagnostics != new_diagnostics:
        return job, "diagnostics differ"
    return job, "same" if old is not None else "both fail"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("old_bin")
    parser.add_argument("new_bin")
    parser.add_argument("sources", nargs="+")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--settings", default="-O-,default")
    parser.add_argument("--modes", default="extended,traditional")
    args = parser.parse_args()
    args.old_bin, args.new_bin = os.path.abspath(args.old_bin), os.path.abspath(args.new_bin)
    sources = []
    for s in args.sources:
        if os.path.isdir(s):
            sources += sorted(os.path.join(s, f) for f in os.listdir(s) if f.endswith(".c"))
        else:
            sources.append(s)
    jobs = []
    for source in sources:
        units, device, options, modes = program_units(os.path.abspath(source))
        for mode in args.modes.split(","):
            if mode not in modes:
                continue
            for setting in args.settings.split(","):
                for unit in units:
                    jobs.append((args.old_bin, args.new_bin, mode, unit, device, options, setting))
    totals = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for job, verdict in pool.map(compare, jobs):
            totals[verdict] = totals.get(verdict, 0) + 1
            if verdict not in ("same", "both fail"):
                print(f"{verdict}: {job[2]} {job[6]} {job[3]}")
    print(f"{len(jobs)} objects: " + ", ".join(f"{n} {v}" for v, n in sorted(totals.items())))
    return 0


if __name__ == "__main__":
    sys.exit(main())
