#!/usr/bin/env python3
"""Writes the bench programs of products, quotients and remainders that feed
one another into OUTPUT-DIR.

    gen_mathlib_chain_programs.py OUTPUT-DIR

Two forms, each with every pair of the operators * / % and both
signednesses, and the value stored into a frame local (and from there into
a global) or straight into a global:

  - widened: `(W)(v OP (T)k) OP2 K`, an operation of a narrower type T by a
    constant, widened to W and operated on by a constant of W, for every
    wider W (8 to 16, 24 and 32 bits, 16 to 24 and 32, 24 to 32): the inner
    value is computed into the place the outer operation gives it, a run of
    the math library's registers;
  - passed: `(W)(v OP w PASS) OP2 K`, a library result of 16 or 24 bits
    passed on as it is or through an addition, subtraction, exclusive or,
    complement, negation or shift into the place the outer operation gives
    it, widened to W;
  - constant: `K OP2 (v OP k)`, `K OP2 (v OP w)` and `(v OP k) OP2 K` of
    one type T of 16, 24 or 32 bits, and `K OP2 (T)(u OP k)` of a narrower
    u of 16 or 24 bits: a constant operand meets a library result.

One program per (form, outer type, destination); the expected values come
from tools/gen_programs.py's model of the target's arithmetic. Files no
longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

OPERATORS = ["*", "/", "%"]
DESTINATIONS = ["local", "global"]
INTEGER_TYPES = [t for t in gp.TYPES.values()]
# Operand values, cycled through by the cases (as signed numbers; each is
# taken to its type).
VALUES = [0xFFFFA2, -1234567, 0x7A5C3E91, 35, -35, 0x8001, 0xC3, 200]
DIVISORS = [10, 7, -3, 5, 100, -9, 3, 13]
CONSTANTS = [9, 1000, -77, 0x12345, 16, 255, -2, 0x7FFF]
SUFFIX = {"int": "", "uint": "U", "long": "L", "ulong": "UL"}


def constant(value, ctype):
    """A constant of ctype holding value: decimal with C's suffix where the
    type has one and the value is not negative, else as tools/gen_programs.py
    writes one."""
    value = gp.convert(value, ctype)
    if ctype.key in SUFFIX and value >= 0:
        return f"{value}{SUFFIX[ctype.key]}"
    return gp.constant_text(value & gp.mask(ctype.bits), ctype)


class Case:
    def __init__(self, ctype, expression, value, reads):
        self.ctype = ctype            # of the value
        self.expression = expression
        self.value = value
        self.reads = reads            # (name, type, value) of the variables read


def nonzero(values, ctype, start):
    """The first of values from start on that is not 0 in ctype."""
    for i in range(len(values)):
        v = gp.convert(values[(start + i) % len(values)], ctype)
        if v != 0:
            return v
    raise ValueError("no value")


def evaluate(op, a, a_type, b, b_type):
    return gp.evaluate(op, a, a_type, b, b_type, integer_promotion=False)


def widened_cases(outer):
    cases = []
    for inner in INTEGER_TYPES:
        if inner.bits >= outer.bits:
            continue
        for op in OPERATORS:
            for op2 in OPERATORS:
                n = len(cases)
                v = gp.convert(VALUES[n % len(VALUES)], inner)
                k = nonzero(DIVISORS, inner, n)
                big_k = nonzero(CONSTANTS, outer, n)
                inner_value, inner_type = evaluate(op, v, inner, k, inner)
                widened = gp.convert(inner_value, outer)
                value, value_type = evaluate(op2, widened, outer, big_k, outer)
                if value_type is not outer:
                    raise ValueError("an operation left the outer type")
                expression = (f"(({outer.c_name})(v{n} {op} {constant(k, inner)})) {op2} "
                              f"{constant(big_k, outer)}")
                cases.append(Case(outer, expression, value, [(f"v{n}", inner, v)]))
    return cases


# How the passed form hands the library result x on: the text around it
# and the value it gives (in the inner type T, u a variable of T).
PASSES = [
    ("{x}", lambda x, u, t: x),
    ("{x} + u{n}", lambda x, u, t: evaluate("+", x, t, u, t)[0]),
    ("u{n} - {x}", lambda x, u, t: evaluate("-", u, t, x, t)[0]),
    ("{x} ^ u{n}", lambda x, u, t: evaluate("^", x, t, u, t)[0]),
    ("~({x})", lambda x, u, t: gp.evaluate_unary("~", x, t, False)[0]),
    ("-({x})", lambda x, u, t: gp.convert(-x, t)),
    ("({x}) << 3", lambda x, u, t: evaluate("<<", x, t, 3, gp.UCHAR)[0]),
]


def passed_cases(outer):
    cases = []
    for inner in INTEGER_TYPES:
        if inner.bits not in (16, 24) or inner.bits >= outer.bits:
            continue
        for op in OPERATORS:
            for text, pass_on in PASSES:
                n = len(cases)
                op2 = OPERATORS[n % len(OPERATORS)]
                v = gp.convert(VALUES[n % len(VALUES)], inner)
                w = nonzero(DIVISORS, inner, n)
                u = gp.convert(VALUES[(n + 3) % len(VALUES)], inner)
                big_k = nonzero(CONSTANTS, outer, n)
                x, _ = evaluate(op, v, inner, w, inner)
                widened = gp.convert(pass_on(x, u, inner), outer)
                value, _ = evaluate(op2, widened, outer, big_k, outer)
                inner_text = text.format(x=f"v{n} {op} w{n}", n=n)
                expression = f"(({outer.c_name})({inner_text})) {op2} {constant(big_k, outer)}"
                reads = [(f"v{n}", inner, v), (f"w{n}", inner, w)]
                if "u{n}" in text:
                    reads.append((f"u{n}", inner, u))
                cases.append(Case(outer, expression, value, reads))
    return cases


def constant_cases(ctype):
    cases = []
    for op in OPERATORS:
        for op2 in OPERATORS:
            for form in ("k_of_const", "k_of_var", "const_right"):
                n = len(cases)
                v = gp.convert(VALUES[n % len(VALUES)], ctype)
                k = nonzero(DIVISORS, ctype, n)
                big_k = nonzero(CONSTANTS, ctype, n)
                inner, _ = evaluate(op, v, ctype, k, ctype)
                if inner == 0 and op2 != "*" and form != "const_right":
                    # The library result is the divisor: make it a value that is not 0.
                    v, k = gp.convert(0x123457, ctype), 3
                    inner, _ = evaluate(op, v, ctype, k, ctype)
                reads = [(f"v{n}", ctype, v)]
                if form == "k_of_var":
                    right = f"(v{n} {op} w{n})"
                    reads.append((f"w{n}", ctype, k))
                else:
                    right = f"(v{n} {op} {constant(k, ctype)})"
                if form == "const_right":
                    value, _ = evaluate(op2, inner, ctype, big_k, ctype)
                    expression = f"{right} {op2} {constant(big_k, ctype)}"
                else:
                    value, _ = evaluate(op2, big_k, ctype, inner, ctype)
                    expression = f"{constant(big_k, ctype)} {op2} {right}"
                cases.append(Case(ctype, expression, value, reads))
    for inner in INTEGER_TYPES:
        if inner.bits not in (16, 24) or inner.bits >= ctype.bits:
            continue
        for op in OPERATORS:
            for op2 in ("/", "%"):
                n = len(cases)
                v = gp.convert(VALUES[n % len(VALUES)], inner)
                k = nonzero(DIVISORS, inner, n)
                big_k = nonzero(CONSTANTS, ctype, n)
                inner_value, _ = evaluate(op, v, inner, k, inner)
                if inner_value == 0:
                    v, k = gp.convert(0x123457, inner), 3
                    inner_value, _ = evaluate(op, v, inner, k, inner)
                divisor = gp.convert(inner_value, ctype)
                value, _ = evaluate(op2, big_k, ctype, divisor, ctype)
                expression = (f"{constant(big_k, ctype)} {op2} "
                              f"(({ctype.c_name})(v{n} {op} {constant(k, inner)}))")
                cases.append(Case(ctype, expression, value, [(f"v{n}", inner, v)]))
    return cases


def program_text(name, title, cases, destination):
    stored = "through a frame local" if destination == "local" else "into a global"
    lines = ["/* Generated by tools/gen_mathlib_chain_programs.py:",
             f"   {title}, the value stored {stored}. Do not edit. */", ""]
    for i, case in enumerate(cases, 1):
        for var, ctype, value in case.reads:
            lines.append(f"{ctype.c_name} {var} = {gp.value_literal(value & gp.mask(ctype.bits), ctype)};")
        lines.append(f"{case.ctype.c_name} r{i};")
    lines.append("")
    for i, case in enumerate(cases, 1):
        bits = case.ctype.bits
        expect = gp.expect_text(f"r{i}", bits, case.value & gp.mask(bits))
        lines.append(f"static void case{i}(void)")
        lines.append("{")
        if destination == "local":
            lines.append(f"    {case.ctype.c_name} t;")
            lines.append(f"    t = {case.expression};")
            lines.append(f"    r{i} = t;  {expect}")
        else:
            lines.append(f"    r{i} = {case.expression};  {expect}")
        lines.append("}")
        lines.append("")
    lines += gp.main_of_cases(len(cases))
    return "\n".join(lines) + "\n"


def outputs():
    programs = {}
    for destination in DESTINATIONS:
        for outer in INTEGER_TYPES:
            if outer.bits > 8:
                name = f"mathlib_chain_widened_{outer.key}_{destination}"
                programs[name + ".c"] = program_text(
                    name, f"{outer.c_name} operations by constants of narrower ones by constants",
                    widened_cases(outer), destination)
            if outer.bits > 16:
                name = f"mathlib_chain_passed_{outer.key}_{destination}"
                programs[name + ".c"] = program_text(
                    name, f"library results passed on and widened into {outer.c_name} operations",
                    passed_cases(outer), destination)
            if outer.bits >= 16:
                name = f"mathlib_chain_constant_{outer.key}_{destination}"
                programs[name + ".c"] = program_text(
                    name, f"{outer.c_name} constants operated on by library results",
                    constant_cases(outer), destination)
    return programs


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
