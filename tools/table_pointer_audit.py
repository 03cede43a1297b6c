#!/usr/bin/env python3
"""Rules that may write the table pointer while an operand is still read through it.

    table_pointer_audit.py [--source-dir ROOT] [--grammar extended|traditional ...]

A pointer into program memory is computed into TBLPTRL (the indirection
rules preset the destination), so every rule whose result kind can be placed
there, and one of whose operands is itself read from program memory through
TBLPTR, must keep the result's bytes elsewhere until the operand's last table
read. This lists, per grammar, each such rule whose action (its own, or the
one it takes from the extended grammar) neither tests for the TBLPTRL
destination nor calls a shape that parks the bytes. Exit status 1 when any is
listed. A rule of the traditional grammar without an action of its own is
judged by the extended rule of the same text or of the text its reuse entry
names.
"""
import argparse
import os
import re
import sys

GRAMMARS = ("extended", "traditional")
# Result kinds that the indirection rules can place in TBLPTRL: the pointer
# kinds and, through the chain rules that pass the destination on, their
# banked forms.
DESTINATIONS = {"rv16ram8", "rv16ram16", "rv24ram8", "rv24ram16"}
# Operand kinds whose bytes are read from program memory through TBLPTR.
TABLE_READ = re.compile(r"tblptr|^v\w*rom(16|24)$|^vstructrom|^bitf\w*rom")
# Actions that park the result themselves (the shapes that do so).
# o18copLong, the compound builders o18copLongA, o18SUBLongA and their
# constant forms, the remainder by a constant, the 24-bit shifts by a variable count and
# korvash-traditional's pair16_operation test for the TBLPTRL destination.
PARKING_SHAPES = ("TBLPTRLsym", "subtract_into_table_pointer", "STEP_TABLE", "o18copLong(", "o18copLongA",
                  "o18SUBLongA", "o18MODLongA_Iconst", "o18SHLLong", "o18SHRLong", "pair16_operation")
RULE = re.compile(r'^\s*(\d+)\s+"([^"]+)"(.*)$')
INCLUDE = re.compile(r'^%include\s+"([^"]+)"')
REUSE = re.compile(r'\breuse\s+"([^"]+)"')


def grammar_files(root, grammar):
    main = os.path.join(root, "select", grammar, "gen18-main.brg")
    files = [main]
    with open(main, encoding="utf-8") as stream:
        for line in stream:
            m = INCLUDE.match(line)
            if m:
                files.append(os.path.join(os.path.dirname(main), m.group(1)))
    return files


def read_rules(root, grammar):
    """{number: (text, action text)} of a grammar, continuation lines joined."""
    rules = {}
    for path in grammar_files(root, grammar):
        current = None
        with open(path, encoding="utf-8") as stream:
            for line in stream:
                m = RULE.match(line)
                if m:
                    current = int(m.group(1))
                    rules[current] = [m.group(2), m.group(3)]
                elif line.startswith(("#", "%")) or not line.strip():
                    current = None
                elif current is not None:
                    rules[current][1] += " " + line.strip()
    return {n: tuple(v) for n, v in rules.items()}


def operands(text):
    """The result kind and the leaf kinds (lower-case words) of a rule text."""
    lhs, pattern = text.split(":", 1)
    return lhs.strip(), [w for w in re.findall(r"[A-Za-z_][A-Za-z0-9_]*", pattern) if not w.startswith("I_")]


def suspects(rules, lender=None):
    by_text = {text: action for text, action in (lender or {}).values()}
    found = []
    for number, (text, action) in sorted(rules.items()):
        lhs, leaves = operands(text)
        if lhs not in DESTINATIONS or not any(TABLE_READ.search(leaf) for leaf in leaves):
            continue
        if "{" not in action and lender is not None:
            m = REUSE.search(action)
            action = by_text.get(m.group(1) if m else text, "")
        if not any(shape in action for shape in PARKING_SHAPES):
            found.append((number, text))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--source-dir", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--grammar", action="append", choices=GRAMMARS)
    args = parser.parse_args()
    extended = read_rules(args.source_dir, "extended")
    listed = 0
    for grammar in args.grammar or GRAMMARS:
        rules = extended if grammar == "extended" else read_rules(args.source_dir, grammar)
        found = suspects(rules, None if grammar == "extended" else extended)
        print(f"{grammar}: {len(found)} rules write a TBLPTR destination without parking")
        for number, text in found:
            print(f"  {number:5d}  {text}")
        listed += len(found)
    return 1 if listed else 0


if __name__ == "__main__":
    sys.exit(main())
