#!/usr/bin/env python3
"""Writes the bench programs of procedural abstraction by cost into OUTPUT-DIR.

    gen_pa_programs.py OUTPUT-DIR

One program per type of the state (unsigned char, unsigned int, unsigned
short long, unsigned long): four globals that a few sequences of statements
update, each sequence written out the same way wherever it stands, so that
its code repeats. The sequences stand in every place the cost model tells
apart: straight-line code, a counted loop, a loop within a loop, a `for (;;)`
left by a break and one left by a return, a do loop, both arms of a test in
a loop, a short function and a long one called from loops, and functions
that end with a sequence (their copies are jumped to). A site is a function;
main runs the sites in turn and copies the state after each, and every copy
is checked.

The expected values come from running the same sites on the host over the
state's bits: every operator is +, ^ or a shift left by one, so the values
are the low bits of the exact results. Files no longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

STATE = ("s0", "s1", "s2", "s3")

# The statements of a sequence: (operator, target, operand); the operand
# is a state variable, a loop counter (i, j, k) or a constant.
SEQUENCES = {
    "short": [("+=", "s0", "s1")],
    "medium": [("^=", "s1", "s0"), ("+=", "s2", 3)],
    "long": [("+=", "s0", "s1"), ("^=", "s2", "s0"), ("sum", "s3", "s2"), ("shl", "s1", "s3")],
    "longer": [("+=", "s0", "s1"), ("^=", "s2", "s0"), ("sum", "s3", "s2"), ("shl", "s1", "s3"),
               ("+=", "s2", "s3"), ("^=", "s0", "s2"), ("sum", "s1", "s0"), ("shl", "s3", "s1"),
               ("+=", "s1", "s2"), ("^=", "s3", "s1"), ("sum", "s0", "s3"), ("shl", "s2", "s0")],
}

# The turns of the loops, held in globals so that no pass counts them.
TURNS = {"n3": 3, "n5": 5, "n4": 4}

# The functions the sites call, then the sites: lists of statements.
#   ("seq", NAME)                      a sequence
#   ("mix", TARGET, COUNTER)           TARGET += COUNTER
#   ("for", COUNTER, TURNS, BODY)      a counted loop
#   ("do", COUNTER, TURNS, BODY)       COUNTER = TURNS; do BODY while (--COUNTER)
#   ("break", COUNTER, TURNS, BEFORE, AFTER)  for (;;) left by a break after BEFORE
#   ("return", COUNTER, TURNS, BEFORE, AFTER) the same left by a return (last in its function)
#   ("if", VARIABLE, MASK, THEN, ELSE) a test of the variable's bits
#   ("call", FUNCTION)
CALLEES = {
    "small_callee": [("seq", "long"), ("seq", "short")],
    "long_callee": [("seq", "longer"), ("seq", "medium"), ("seq", "longer"), ("seq", "long"),
                    ("seq", "longer"), ("seq", "medium"), ("seq", "longer")],
    "tail_a": [("seq", "short"), ("seq", "long")],
    "tail_b": [("seq", "medium"), ("seq", "long")],
}
SITES = [
    ("straight", [("seq", "long"), ("seq", "short"), ("seq", "medium"), ("seq", "long"), ("seq", "longer")]),
    ("counted", [("for", "i", "n5", [("seq", "long"), ("mix", "s3", "i"), ("seq", "long"), ("seq", "short")])]),
    ("counted_longer", [("for", "i", "n3", [("seq", "longer"), ("mix", "s2", "i"), ("seq", "longer")])]),
    ("nested", [("for", "i", "n3", [("for", "j", "n4", [("seq", "long"), ("mix", "s0", "j"), ("seq", "medium")]),
                                    ("seq", "short"), ("seq", "long")])]),
    ("nested_longer", [("for", "i", "n3", [("for", "j", "n3", [("seq", "longer"), ("mix", "s1", "j"),
                                                               ("seq", "longer")]), ("mix", "s3", "i")])]),
    ("left_by_break", [("break", "i", "n5", [("seq", "long"), ("seq", "medium")],
                        [("seq", "long"), ("mix", "s1", "i")]), ("seq", "long")]),
    ("left_by_return", [("seq", "medium"), ("return", "i", "n4", [("seq", "longer"), ("mix", "s0", "i")],
                                                                   [("seq", "long")])]),
    ("do_loop", [("do", "k", "n4", [("seq", "medium"), ("seq", "long"), ("mix", "s2", "k")])]),
    ("both_arms", [("for", "i", "n5", [("if", "s0", 4, [("seq", "long")], [("seq", "medium"), ("seq", "long")]),
                                       ("mix", "s3", "i")])]),
    ("calls_in_loop", [("for", "i", "n3", [("call", "small_callee"), ("mix", "s0", "i"), ("call", "long_callee")]),
                       ("call", "small_callee")]),
    ("tails_in_loop", [("for", "i", "n4", [("call", "tail_a"), ("mix", "s1", "i"), ("call", "tail_b")]),
                       ("call", "tail_a")]),
    ("work_loop", [("break", "k", "n5", [("call", "small_callee"), ("for", "i", "n3", [("seq", "short"),
                                                                                      ("mix", "s2", "i")])],
                    [("call", "tail_b"), ("seq", "longer")])]),
]
INITIAL = (0x3C5A1781, 0x0F1E2D3C, 0x71625344, 0x1A2B3C4D)


class Returned(Exception):
    """A site's `return` from within a loop."""


class Machine:
    """Runs sites over the state, held in `bits` bits."""

    def __init__(self, bits):
        self.bits = bits
        self.state = {v: x & gp.mask(bits) for v, x in zip(STATE, INITIAL)}
        self.counters = {}

    def value(self, operand):
        if isinstance(operand, int):
            return operand
        if operand in self.counters:
            return self.counters[operand]
        return self.state[operand]

    def apply(self, op, target, operand):
        s, m = self.state, gp.mask(self.bits)
        a = self.value(operand)
        if op == "+=":
            s[target] = (s[target] + a) & m
        elif op == "^=":
            s[target] = (s[target] ^ a) & m
        elif op == "sum":
            s[target] = (s[target] + a + 5) & m
        else:  # "shl"
            s[target] = ((s[target] << 1) ^ a) & m

    def run(self, statements):
        for st in statements:
            kind = st[0]
            if kind == "seq":
                for op, target, operand in SEQUENCES[st[1]]:
                    self.apply(op, target, operand)
            elif kind == "mix":
                self.apply("+=", st[1], st[2])
            elif kind == "call":
                self.run(CALLEES[st[1]])
            elif kind == "for":
                _, c, turns, body = st
                self.counters[c] = 0
                while self.counters[c] < TURNS[turns]:
                    self.run(body)
                    self.counters[c] = (self.counters[c] + 1) & 0xFF
            elif kind == "do":
                _, c, turns, body = st
                self.counters[c] = TURNS[turns]
                while True:
                    self.run(body)
                    self.counters[c] = (self.counters[c] - 1) & 0xFF
                    if self.counters[c] == 0:
                        break
            elif kind in ("break", "return"):
                _, c, turns, before, after = st
                self.counters[c] = 0
                while True:
                    self.run(before)
                    self.counters[c] = (self.counters[c] + 1) & 0xFF
                    if self.counters[c] == TURNS[turns]:
                        if kind == "return":
                            raise Returned()
                        break
                    self.run(after)
            else:  # "if"
                _, variable, bit_mask, then, otherwise = st
                self.run(then if self.state[variable] & bit_mask else otherwise)

    def run_site(self, statements):
        try:
            self.run(statements)
        except Returned:
            pass


def operand_text(operand, ctype):
    if isinstance(operand, int):
        return str(operand)
    return f"({ctype.c_name}){operand}" if operand in ("i", "j", "k") else operand


def statement_lines(statements, ctype, indent):
    pad = "    " * indent
    out = []
    for st in statements:
        kind = st[0]
        if kind == "seq":
            for op, target, operand in SEQUENCES[st[1]]:
                a = operand_text(operand, ctype)
                if op == "sum":
                    out.append(f"{pad}{target} = {target} + {a} + 5;")
                elif op == "shl":
                    out.append(f"{pad}{target} = ({target} << 1) ^ {a};")
                else:
                    out.append(f"{pad}{target} {op} {a};")
        elif kind == "mix":
            out.append(f"{pad}{st[1]} += {operand_text(st[2], ctype)};")
        elif kind == "call":
            out.append(f"{pad}{st[1]}();")
        elif kind == "for":
            _, c, turns, body = st
            out.append(f"{pad}for ({c} = 0; {c} < {turns}; {c}++) {{")
            out += statement_lines(body, ctype, indent + 1)
            out.append(f"{pad}}}")
        elif kind == "do":
            _, c, turns, body = st
            out += [f"{pad}{c} = {turns};", f"{pad}do {{"]
            out += statement_lines(body, ctype, indent + 1)
            out.append(f"{pad}}} while (--{c});")
        elif kind in ("break", "return"):
            _, c, turns, before, after = st
            out += [f"{pad}{c} = 0;", f"{pad}for (;;) {{"]
            out += statement_lines(before, ctype, indent + 1)
            out.append(f"{pad}    if (++{c} == {turns}) {kind};")
            out += statement_lines(after, ctype, indent + 1)
            out.append(f"{pad}}}")
        else:
            _, variable, bit_mask, then, otherwise = st
            out.append(f"{pad}if ({variable} & {bit_mask}) {{")
            out += statement_lines(then, ctype, indent + 1)
            out.append(f"{pad}}} else {{")
            out += statement_lines(otherwise, ctype, indent + 1)
            out.append(f"{pad}}}")
    return out


def function_lines(name, statements, ctype):
    return [f"static void {name}(void)", "{", "    unsigned char i, j, k;",
            *statement_lines(statements, ctype, 1), "}", ""]


def program_text(ctype):
    bits = ctype.bits
    size = bits // 8
    layout = gp.DataLayout("pa")
    for v, x in zip(STATE, INITIAL):
        layout.declare("idata", size, f"{ctype.c_name} {v} = {x & gp.mask(bits):#x};")
    for name, turns in TURNS.items():
        layout.declare("idata", 1, f"unsigned char {name} = {turns};")
    machine = Machine(bits)
    expects, copies = [], []
    for n, (name, statements) in enumerate(SITES):
        machine.run_site(statements)
        copies.append(f"    {name}();")
        for v in STATE:
            layout.declare("udata", size, f"{ctype.c_name} r{n}_{v};")
            copies.append(f"    r{n}_{v} = {v};")
            expects.append(gp.expect_text(f"r{n}_{v}", bits, machine.state[v]))
    lines = ["/* Generated by tools/gen_pa_programs.py:",
             f"   repeated sequences over {ctype.c_name} state in loops, calls and straight-line code."
             " Do not edit. */", ""]
    lines += layout.lines + [""] + expects + [""]
    for name, statements in CALLEES.items():
        lines += function_lines(name, statements, ctype)
    for name, statements in SITES:
        lines += function_lines(name, statements, ctype)
    lines += ["void main(void)", "{", *copies, "}"]
    return "\n".join(lines) + "\n"


def outputs():
    return {f"pa_cost_{key}.c": program_text(gp.TYPES[key]) for key in ("uchar", "uint", "uslong", "ulong")}


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
