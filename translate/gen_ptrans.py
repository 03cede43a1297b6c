#!/usr/bin/env python3
"""Runs byacc on the tree grammar; any conflict fails the build.

usage: gen_ptrans.py BYACC GRAMMAR OUTPUT_CPP REPORT

Writes the parser with the symbol prefix zz and keeps byacc's state listing
as the report.
"""
import os
import re
import subprocess
import sys


def main():
    byacc, grammar, output, report = sys.argv[1:5]
    work = os.path.dirname(os.path.abspath(output))
    prefix = os.path.join(work, "ptrans")
    result = subprocess.run(
        [byacc, "-v", "-p", "zz", "-b", prefix, "-o", output, grammar],
        cwd=work, capture_output=True, text=True)
    messages = (result.stdout + result.stderr).strip()
    if result.returncode != 0:
        sys.stderr.write(messages + "\n")
        return 1
    listing = prefix + ".output"
    states = open(listing).read() if os.path.exists(listing) else ""
    os.replace(listing, report)
    conflicts = re.findall(r"^\d+: (?:shift/reduce|reduce/reduce) conflict.*$", states,
                           re.MULTILINE)
    if conflicts or "conflict" in messages:
        sys.stderr.write("%s: grammar conflicts:\n%s\n%s\n"
                         % (grammar, messages, "\n".join(conflicts)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
