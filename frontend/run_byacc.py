#!/usr/bin/env python3
"""Runs byacc on the C grammar and checks its conflicts.

usage: run_byacc.py BYACC GRAMMAR OUTPUT_CPP TOKENS_H REPORT

Writes the parser and its token header, keeps byacc's state listing beside
the report, and writes the conflict report. The grammar may have exactly one
conflict: the shift/reduce conflict of the dangling else on KW_ELSE, which
byacc resolves by shifting. Any other conflict fails the build.
"""
import os
import re
import subprocess
import sys


def main():
    byacc, grammar, output, tokens, report = sys.argv[1:6]
    work = os.path.dirname(os.path.abspath(output))
    listing = os.path.join(work, "y.output")
    result = subprocess.run(
        [byacc, "-v", "-o", output, "-H", tokens, grammar],
        cwd=work, capture_output=True, text=True)
    messages = (result.stdout + result.stderr).strip()
    if result.returncode != 0:
        sys.stderr.write(messages + "\n")
        return 1
    states = open(listing).read() if os.path.exists(listing) else ""
    conflicts = re.findall(r"^\d+: (shift/reduce|reduce/reduce) conflict .* on (\S+)$",
                           states, re.MULTILINE)
    with open(report, "w") as out:
        out.write((messages or "byacc: no conflicts") + "\n")
        for kind, token in conflicts:
            out.write("%s conflict on %s\n" % (kind, token))
    os.replace(listing, os.path.splitext(report)[0] + ".states")
    if conflicts != [("shift/reduce", "KW_ELSE")]:
        sys.stderr.write("%s: unexpected grammar conflicts (only the dangling else is allowed):\n%s\n"
                         % (grammar, messages))
        for kind, token in conflicts:
            sys.stderr.write("  %s conflict on %s\n" % (kind, token))
        for generated in (output, tokens):
            if os.path.exists(generated):
                os.remove(generated)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
