#!/usr/bin/env python3
"""Writes the bench programs of compound assignments whose operand is widened.

    gen_widened_compound_programs.py OUTPUT-DIR

x OP= y for OP in + - & | ^ with x of 16, 24 or 32 bits and y of fewer
bytes, signed (sign-extended) or unsigned (zero-extended), for every pair of
the places the selection rules tell apart: the target in the frame (at its
start or beyond it), in banked RAM (a global or a static local) or through a
pointer; the operand in the frame (at its start or beyond it), in banked RAM
or through a pointer. Targets of 24 and 32 bits in the frame also take
operands of their own width (frame, RAM, through a pointer, constants of the
values whose bytes have code of their own), and the near variables of the access bank (their program runs in the
non-extended mode only) take and give widened operands. A volatile target
and a volatile operand have each byte read (and the target's written) once.

Every case runs twice, with an operand whose sign bit is clear and one whose
sign bit is set, its values read from RAM so that nothing folds them; the
results are computed on the host (y converted to x's type as C converts it,
the result cut to x's width). Stale programs of the output directory are
removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

T = gp.TYPES
OPERATORS = ("+", "-", "&", "|", "^")
# The target types: the rules depend on the width, not on the signedness.
TARGETS = (T["uint"], T["int"], T["slong"], T["uslong"], T["ulong"], T["long"])
NARROWER = {16: ("char", "uchar"), 24: ("char", "uchar", "int", "uint"),
            32: ("char", "uchar", "int", "uint", "slong", "uslong")}
# The kinds of place: each alternates between its two forms from case to case.
TARGET_PLACES = {"frame": ("local", "first"), "ram": ("global", "static"), "pointer": ("pointer",)}
OPERAND_PLACES = {"frame": ("local", "first"), "ram": ("global", "static"), "pointer": ("pointer",)}

CASE_LIMIT = 40        # cases of one program
DATA_LIMIT = 1300      # bytes of RAM data of one program


def mask(bits):
    return (1 << bits) - 1


def widened(y, src, dst):
    """y (a pattern of src) converted to dst, as a pattern."""
    if src.signed and y >> (src.bits - 1):
        y |= mask(dst.bits) ^ mask(src.bits)
    return y & mask(dst.bits)


def apply(op, x, y, bits):
    value = {"+": x + y, "-": x - y, "&": x & y, "|": x | y, "^": x ^ y}[op]
    return value & mask(bits)


def start_values(ctype):
    """Two target values whose carries and borrows run through every byte."""
    return [v & mask(ctype.bits) for v in (0x80FFFFF0, 0x7F00000A)]


def operand_values(ctype):
    """Two operands: sign bit clear, then set."""
    top = 1 << (ctype.bits - 1)
    return [(0x3C5A1E27 & mask(ctype.bits)) & ~top, (0x8F00A3D6 & mask(ctype.bits)) | top]


def constant_values(op, ctype):
    """Constants whose bytes each have code of their own."""
    top = mask(ctype.bits)
    if op in ("+", "-"):
        values = [1, 0x100, 1 << (ctype.bits - 8), 0x80, top, 0x12345678 & top]
    else:
        values = [0xFF, top ^ 0xFF, 0xFF00 & top, top, 0x12FF0034 & top, top ^ (0xFF << 8)]
    return list(dict.fromkeys(values))


class Program:
    def __init__(self, name, header):
        self.name = name
        self.header = header
        self.layout = gp.DataLayout(name)
        self.near, self.functions, self.main = [], [], []
        self.data = 0
        self.statics = 0
        self.cases = 0

    def declare(self, size, text, kind="idata"):
        # an object without an initialiser goes into an uninitialised section
        self.layout.declare(kind, size, text)
        self.data += size

    def near_variable(self, name, ctype):
        """An access-bank variable the cases share, each giving it its value first."""
        text = f"near {ctype.c_name} {name};"
        if text not in self.near:
            self.near.append(text)
        return name

    def text(self):
        parts = ["\n".join(self.header)]
        if self.near:
            parts.append("\n".join([f"#pragma udata access {self.name}_access"] + self.near
                                   + ["#pragma udata"]))
        parts.append("\n".join(self.layout.lines))
        if self.statics:
            parts.append(f"#pragma idata {self.name}_statics")
        parts.extend(self.functions)
        parts.append("void main(void)\n{\n" + "\n".join(self.main) + "\n}")
        return "\n\n".join(p for p in parts if p) + "\n"


def initialiser(values, ctype):
    return "{" + ", ".join(gp.value_literal(v, ctype) for v in values) + "}"


def case_text(program, n, op, dst, tplace, src, splace, volatile=False):
    """One case: a function that runs x OP= y for both value pairs and keeps
    the results in r{n}. splace "const" takes the constants of src instead."""
    size = dst.bits // 8
    xs = start_values(dst)
    if splace == "const":
        ys = constant_values(op, dst)
    else:
        ys = operand_values(src)
    rounds = len(ys)
    xs = (xs * rounds)[:rounds]
    q = "volatile " if volatile else ""
    decls, body, expects = [], [], []
    program.declare(size * rounds, f"{dst.c_name} ax{n}[{rounds}] = {initialiser(xs, dst)};")
    if splace != "const":
        program.declare(src.bits // 8 * rounds, f"{src.c_name} ay{n}[{rounds}] = {initialiser(ys, src)};")
    program.declare(size * rounds, f"{dst.c_name} r{n}[{rounds}];", "udata")
    if tplace in ("local", "first"):
        decls.append(f"{q}{dst.c_name} d;")
        target = "d"
    elif tplace == "static":
        decls.append(f"static {q}{dst.c_name} d = 0;")
        program.statics += size
        target = "d"
    elif tplace == "global":
        program.declare(size, f"{q}{dst.c_name} g{n};", "udata")
        target = f"g{n}"
    elif tplace == "near":
        target = program.near_variable(f"nx_{dst.key}", dst)
    else:
        program.declare(size, f"{q}{dst.c_name} g{n};", "udata")
        program.declare(2, f"{q}{dst.c_name} *p{n} = &g{n};")
        target = f"*p{n}"
    vq = "volatile " if volatile and splace != "const" else ""
    if splace in ("local", "first"):
        decls.insert(0 if splace == "first" else len(decls), f"{vq}{src.c_name} b;")
        operand = "b"
    elif splace == "static":
        decls.append(f"static {vq}{src.c_name} b = 0;")
        program.statics += src.bits // 8
        operand = "b"
    elif splace == "global":
        program.declare(src.bits // 8, f"{vq}{src.c_name} h{n};", "udata")
        operand = f"h{n}"
    elif splace == "pointer":
        program.declare(src.bits // 8, f"{vq}{src.c_name} h{n};", "udata")
        program.declare(2, f"{vq}{src.c_name} *q{n} = &h{n};")
        operand = f"*q{n}"
    elif splace == "near":
        operand = program.near_variable(f"ny_{src.key}", src)
    else:
        operand = None
    if (tplace == "local" and splace != "first") or (splace == "local" and tplace != "first"):
        # a target or operand beyond the start of the frame
        decls.insert(0, "unsigned char e[2];")
        body.append("e[0] = e[1] = 0;")
    for i, (x, y) in enumerate(zip(xs, ys)):
        body.append(f"{target} = ax{n}[{i}];")
        if operand is None:
            body.append(f"{target} {op}= {gp.constant_text(y, dst)};")
            value = y
        else:
            body.append(f"{operand} = ay{n}[{i}];")
            body.append(f"{target} {op}= {operand};")
            value = widened(y, src, dst)
        body.append(f"r{n}[{i}] = {target};")
        expects.append(gp.expect_text(f"r{n}[{i}]", dst.bits, apply(op, x, value, dst.bits)))
    if volatile:
        # per round the target is written, read and written, read; the
        # operand written and read
        for location, bits, count in ((f"g{n}", dst.bits, 2 * rounds), (f"h{n}", src.bits, rounds)):
            where = location if bits in (8, 16, 32) else f"{location}:{bits}"
            expects.append(f"/* expect: reads({where}) == {count} */ /* expect: writes({where}) == {count} */")
    text = "".join(f"    {s}\n" for s in decls + body)
    program.functions.append(f"static void case{n}(void)\n{{\n{text}}}\n" + "\n".join(expects))
    program.main.append(f"    case{n}();")
    program.cases += 1


def plans():
    """(program base name, header comment, modes, [case arguments])."""
    widened_cases, same, near, volatile = [], [], [], []
    turn = 0
    # per pair of kinds of place a count of its cases: the operands alternate
    # signed and unsigned, so each form of the operand's place meets both
    # before the target's place changes form
    count = {}
    for op in OPERATORS:
        for dst in TARGETS:
            for key in NARROWER[dst.bits]:
                src = T[key]
                for tkind, tforms in TARGET_PLACES.items():
                    for skind, sforms in OPERAND_PLACES.items():
                        # both forms of a frame operand (PLUSW2 and INDF2 in
                        # korvash-traditional), the others in turn
                        for splace in (sforms if skind == "frame" else sforms[:1]):
                            c = count.get((tkind, skind), 0)
                            count[(tkind, skind)] = c + 1
                            if skind != "frame":
                                splace = sforms[(c // 2) % len(sforms)]
                            tplace = tforms[(c // 4) % len(tforms)]
                            if tplace == "first" and splace == "first":
                                tplace = "local"
                            widened_cases.append((op, dst, tplace, src, splace))
            if dst.bits > 16:
                for splace in ("local", "first", "global", "pointer", "const"):
                    tplace = "local" if splace == "first" else ("first", "local")[turn % 2]
                    turn += 1
                    same.append((op, dst, tplace, dst, splace))
    # the access bank: near targets with every kind of operand and near
    # operands of every kind of target
    for op in ("+", "-", "|"):
        for dst in (T["uint"], T["slong"], T["long"]):
            for key in NARROWER[dst.bits]:
                src = T[key]
                turn += 1
                for tplace, splace in (("near", "local"), ("near", "first"), ("near", "near"), ("near", "pointer"),
                                       ("near", "global"), (("local", "first")[turn % 2], "near"),
                                       ("global", "near"), ("pointer", "near")):
                    near.append((op, dst, tplace, src, splace))
    for op in OPERATORS:
        for dst, key in ((T["ulong"], "char"), (T["slong"], "uint"), (T["int"], "uchar")):
            for tplace, splace in (("global", "global"), ("pointer", "global"), ("global", "pointer")):
                volatile.append((op, dst, tplace, T[key], splace, True))
    yield "widened_compound", "x OP= a narrower value widened, in every pair of places", None, widened_cases
    yield "widened_compound_frame", "24- and 32-bit frame targets OP= values of their width", None, same
    yield "widened_compound_near", "near targets and operands OP= widened values", "traditional", near
    yield "widened_compound_volatile", "volatile targets and operands OP= widened values", None, volatile


def programs():
    for base, what, modes, plan in plans():
        header = [f"/* Generated by tools/gen_widened_compound_programs.py: {what}. Do not edit. */"]
        if modes:
            header.append(f"/* modes: {modes} */")
        parts, program = [], None
        for n, args in enumerate(plan, 1):
            if program is None or program.cases >= CASE_LIMIT or program.data > DATA_LIMIT:
                program = Program(f"{base}_part{len(parts) + 1}", header)
                parts.append(program)
            case_text(program, n, *args)
        for index, program in enumerate(parts, 1):
            program.name = base if len(parts) == 1 else f"{base}_part{index}"
            yield program.name + ".c", program.text()


def main(argv):
    return gp.write_programs_main(argv, lambda: dict(programs()))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
