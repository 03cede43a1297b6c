#!/usr/bin/env python3
"""Writes the bench programs of compound assignment in every place.

    gen_compound_programs.py OUTPUT-DIR

The programs of a target type hold its cases of x OP= y for every OP (those
of near variables, run in the non-extended mode only, go into programs of
their own): the target in every kind of place a program can name (banked,
static, frame at offset 0 and beyond, parameter, program memory, access
bank, through a pointer held in RAM, in a local or in a parameter, through a
pointer read through a pointer, an indexed element, a member, through a
program-memory pointer, a bit-field through a pointer), the operand a
constant of the values that have code of their own or a variable of each
kind of place, a value of another width, an expression, a product or
quotient of the math library, a call or another compound assignment (e &= 0
with e in each place among them). A case is a statement, a value stored
into a global, into a peripheral register or passed to a function, the
value a function returns or that is divided again, or a branch on the
value; EXTRA_CASES lists the pairings with code of their own that the
tables of places and operands leave out. The values are computed on the
host by the model of tools/gen_programs.py, x OP= y as x = x OP y (a
bit-field's in its three bits); the cases of one program are cut so that
its data fits, the functions' static variables in a section of their own.
Stale programs of the output directory are removed.

With --cases LIST only the cases LIST names are written (one case name a
line, as --manifest writes them: tools/select_compound_cases.py chooses
them); --manifest FILE writes "PROGRAM.c CASE-NUMBER CASE-NAME" lines.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

TYPES = [gp.TYPES[k] for k in ("char", "uchar", "int", "uint", "slong", "uslong", "long", "ulong")]
UCHAR, CHAR, INT, UINT = gp.TYPES["uchar"], gp.TYPES["char"], gp.TYPES["int"], gp.TYPES["uint"]
OPERATORS = (("+", "add"), ("-", "sub"), ("*", "mul"), ("/", "div"), ("%", "mod"),
             ("<<", "shl"), (">>", "shr"), ("&", "and"), ("|", "or"), ("^", "xor"))
SHIFTS = ("<<", ">>")

CASE_LIMIT = 128       # cases of one program
DATA_LIMIT = 1400      # bytes of RAM data of one program
NEAR_LIMIT = 40        # bytes of near variables of one program


def pattern(value, ctype):
    return value & gp.mask(ctype.bits)


def constants(op, ctype):
    """The constant operands whose code differs for op on ctype."""
    bits = ctype.bits
    top = gp.mask(bits)
    if op in SHIFTS:
        return sorted({0, 1, 2, 3, 4, 7, 8, bits // 2, bits - 1} - {b for b in range(bits, 64)})
    if op in ("*", "/", "%"):
        values = [1, 2, 4, 3, 0x10, top, 1 << (bits - 1)]
        if bits > 8:
            values += [0x100, 10]
        if bits > 16:
            values += [0x10000]
        if op == "*":
            values += [0, top - 1]
        return values
    if op in ("+", "-"):
        values = [0, 1, top, 2, 0x80, 0x7F]
        values += [1 << (8 * byte) for byte in range(1, bits // 8)]
        values += [top ^ 0xFF, 0x1234 & top]
    else:
        values = [0, top, 0x10, top ^ 0x10, 1 << (bits - 1)]
        for byte in range(bits // 8):
            values.append(0xFF << (8 * byte))
            values.append(top ^ (0xFF << (8 * byte)))
        values += [0x1234 & top]
    return list(dict.fromkeys(v & top for v in values))


def start_values(ctype):
    """Target values the cases go round."""
    return [pattern(v, ctype) for v in (0x5A3C96A5, -0x1234567, 0x81828384, 0x7F, -3, 0x00010203)]


def operand_values(op, ctype):
    if op in SHIFTS:
        return [1, 3, 5, ctype.bits - 1, 0, 2]
    if op in ("/", "%"):
        return [pattern(v, ctype) for v in (7, -3, 0x31, 2, -0x45, 0x102)]
    return [pattern(v, ctype) for v in (0x3C5A1E87, -0x2E, 0x01, 0xF0F0F0F0, 0x8000FF, 0x7F)]


class Program:
    """The text of one program, built case by case."""

    def __init__(self, name, header):
        self.name = name
        self.header = header
        self.layout = gp.DataLayout(name)
        self.rom, self.near, self.functions, self.main = [], [], [], []
        self.registers = {}
        self.helpers = {}
        self.data = 0
        self.statics = 0
        self.near_bytes = 0
        self.cases = 0

    def declare(self, kind, size, text):
        self.layout.declare(kind, size, text)
        self.data += size

    def register(self, index, ctype):
        """A peripheral register of the bench of the type's width, declared
        of the type (index 0 for targets, 2 for operands)."""
        name = gp.SFR_REGISTERS[ctype.bits][index + (0 if ctype.signed else 1)]
        self.registers[name] = f"extern volatile near {ctype.c_name} {name};"
        return name

    def near_variable(self, name, ctype):
        """An access-bank variable the cases share, each giving it its value first."""
        text = f"near {ctype.c_name} {name};"
        if text not in self.near:
            self.near.append(text)
            self.near_bytes += ctype.bits // 8
        return name

    def helper(self, ctype):
        """A function that returns its argument: an operand as a call's result."""
        name = f"pass_{ctype.key}"
        self.helpers.setdefault(name, f"static {ctype.c_name} {name}({ctype.c_name} v)\n{{\n    return v;\n}}")
        return name

    def text(self):
        parts = ["\n".join(self.header)]
        if self.registers:
            parts.append("\n".join(self.registers[r] for r in sorted(self.registers)))
        if self.near:
            parts.append("\n".join([f"#pragma udata access {self.name}_access"] + self.near
                                   + ["#pragma udata"]))
        if self.rom:
            parts.append("\n".join(self.rom))
        parts.append("\n".join(self.layout.lines))
        if self.statics:
            # the functions' static variables go into the section open at
            # their definitions: one of their own keeps the others' sizes
            assert self.statics <= gp.SECTION_LIMIT
            parts.append(f"#pragma idata {self.name}_statics")
        parts.extend(self.helpers.values())
        parts.extend(self.functions)
        parts.append("void main(void)\n{\n" + "\n".join(self.main) + "\n}")
        return "\n\n".join(p for p in parts if p) + "\n"


class Case:
    """Declarations a case adds to the program and to its function."""

    def __init__(self, program, n):
        self.program, self.n = program, n
        self.locals, self.params, self.args, self.before, self.after = [], [], [], [], []
        self.expects = []

    def lit(self, value, ctype):
        return gp.value_literal(value, ctype)


def destination(case, kind, ctype, x):
    """(lvalue, expect location or None: copied into vN) of the target."""
    p, n, t = case.program, case.n, ctype.c_name
    size = ctype.bits // 8
    lit = case.lit(x, ctype)
    if kind == "global":
        p.declare("idata", size, f"{t} d{n} = {lit};")
        return f"d{n}", f"d{n}"
    if kind == "static":
        case.locals.append(f"static {t} d = {lit};")
        p.statics += size
        return "d", None
    if kind == "local0":
        case.locals.append(f"{t} d = {lit};")
        return "d", None
    if kind == "local1":
        # a target beyond the start of the frame
        case.locals.append(f"{t} e[2];")
        case.locals.append(f"{t} d = {lit};")
        case.before.append(f"e[0] = e[1] = 0;")
        return "d", None
    if kind == "param":
        case.params.append(f"{t} d")
        case.args.append(lit)
        return "d", None
    if kind == "rom":
        p.rom.append(f"rom {t} d{n} = {lit};")
        return f"d{n}", f"d{n}"
    if kind in ("near", "sfr"):
        name = p.near_variable(f"nd_{ctype.key}", ctype) if kind == "near" else p.register(0, ctype)
        case.before.append(f"{name} = {lit};")
        return name, None
    if kind in ("pointer", "pointer_local", "pointer_param", "pointer_pointer"):
        p.declare("idata", size, f"{t} d{n} = {lit};")
        if kind == "pointer":
            p.declare("idata", 2, f"{t} *pd{n} = &d{n};")
            return f"*pd{n}", f"d{n}"
        if kind == "pointer_local":
            case.locals.append(f"{t} *q = &d{n};")
            return "*q", f"d{n}"
        if kind == "pointer_param":
            case.params.append(f"{t} *q")
            case.args.append(f"&d{n}")
            return "*q", f"d{n}"
        p.declare("idata", 2, f"{t} *pd{n} = &d{n};")
        p.declare("idata", 2, f"{t} **ppd{n} = &pd{n};")
        return f"**ppd{n}", f"d{n}"
    if kind in ("element", "element_const", "pointer_index"):
        p.declare("idata", 3 * size, f"{t} d{n}[3] = {{0, {lit}, 0}};")
        if kind == "pointer_index":
            p.declare("idata", 2, f"{t} *pd{n} = d{n};")
            p.declare("idata", 1, f"unsigned char i{n} = 1;")
            return f"pd{n}[i{n}]", f"d{n}[1]"
        if kind == "element_const":
            return f"d{n}[1]", f"d{n}[1]"
        p.declare("idata", 1, f"unsigned char i{n} = 1;")
        return f"d{n}[i{n}]", f"d{n}[1]"
    if kind in ("member", "member_pointer"):
        p.declare("idata", 1 + size, f"struct s{n} {{ char c; {t} m; }} d{n} = {{1, {lit}}};")
        if kind == "member":
            return f"d{n}.m", f"d{n}+1"
        case.locals.append(f"struct s{n} *q = &d{n};")
        return "q->m", f"d{n}+1"
    if kind in ("bitfield_pointer", "rom_bitfield_pointer"):
        # a three-bit field above a two-bit one, through a pointer to RAM or
        # to program memory: the case's x and value are the field's
        rom = "rom " if kind == "rom_bitfield_pointer" else ""
        text = f"struct s{n} {{ unsigned char a:2; {t} f:3; }}"
        if rom:
            p.rom.append(f"rom {text} d{n} = {{1, {x & 7}}};")
        else:
            p.declare("idata", 1, f"{text} d{n} = {{1, {x & 7}}};")
        p.declare("idata", 2, f"{rom}struct s{n} *pd{n} = &d{n};")
        return f"pd{n}->f", f"d{n}"
    if kind in ("rom_pointer", "far_rom_pointer"):
        far = "far " if kind == "far_rom_pointer" else ""
        p.rom.append(f"rom {t} d{n} = {lit};")
        p.declare("idata", 3 if far else 2, f"{far}rom {t} *pd{n} = &d{n};")
        return f"*pd{n}", f"d{n}"
    raise ValueError(kind)


def operand(case, kind, ctype, y):
    """The text of the operand, a value of ctype."""
    p, n, t = case.program, case.n, ctype.c_name
    size = ctype.bits // 8
    lit = case.lit(y, ctype)
    if kind == "const":
        return gp.constant_text(y, ctype)
    if kind == "global":
        p.declare("idata", size, f"{t} b{n} = {lit};")
        return f"b{n}"
    if kind in ("near", "sfr"):
        name = p.near_variable(f"nb_{ctype.key}", ctype) if kind == "near" else p.register(2, ctype)
        case.before.append(f"{name} = {lit};")
        return name
    if kind == "static":
        case.locals.append(f"static {t} b = {lit};")
        p.statics += size
        return "b"
    if kind in ("local", "local_first"):
        # local_first: the operand at the start of the frame, before the target
        case.locals.insert(0 if kind == "local_first" else len(case.locals), f"{t} b = {lit};")
        return "b"
    if kind == "local1":
        # an operand beyond the start of the frame
        case.locals.append(f"{t} f[2];")
        case.locals.append(f"{t} b = {lit};")
        case.before.append("f[0] = f[1] = 0;")
        return "b"
    if kind == "param":
        case.params.append(f"{t} b")
        case.args.append(lit)
        return "b"
    if kind == "pointer":
        p.declare("idata", size, f"{t} b{n} = {lit};")
        p.declare("idata", 2, f"{t} *pb{n} = &b{n};")
        return f"*pb{n}"
    if kind == "pointer_pointer":
        p.declare("idata", size, f"{t} b{n} = {lit};")
        p.declare("idata", 2, f"{t} *pb{n} = &b{n};")
        p.declare("idata", 2, f"{t} **ppb{n} = &pb{n};")
        return f"**ppb{n}"
    if kind == "element":
        p.declare("idata", 3 * size, f"{t} b{n}[3] = {{0, 0, {lit}}};")
        p.declare("idata", 1, f"unsigned char j{n} = 2;")
        return f"b{n}[j{n}]"
    if kind == "rom":
        p.rom.append(f"rom {t} b{n} = {lit};")
        return f"b{n}"
    if kind == "expression":
        # y as the sum of two variables, computed in ctype
        half = pattern(y - 0x13, ctype)
        p.declare("idata", size, f"{t} b{n} = {case.lit(half, ctype)};")
        p.declare("idata", size, f"{t} c{n} = {case.lit(0x13, ctype)};")
        return f"(b{n} + c{n})"
    if kind == "call":
        return f"{p.helper(ctype)}({lit})"
    if kind in ("product", "quotient"):
        # y as y * 1 or y / 1: the math library's result is the operand
        p.declare("idata", size, f"{t} b{n} = {lit};")
        p.declare("idata", size, f"{t} c{n} = {case.lit(1, ctype)};")
        return f"(b{n} {'*' if kind == 'product' else '/'} c{n})"
    if kind in ("and_zero_frame", "and_zero_pointer", "and_zero_rom_pointer"):
        # the value (zero) of e &= 0 with e in the frame, through a pointer in
        # FSR0, or in program memory through a pointer in TBLPTR
        start = case.lit(pattern(0x5AA53CC3, ctype), ctype)
        zero = gp.constant_text(0, ctype)
        if kind == "and_zero_frame":
            case.locals.insert(0, f"{t} e = {start};")
            return f"(e &= {zero})"
        rom = "rom " if kind == "and_zero_rom_pointer" else ""
        if rom:
            p.rom.append(f"rom {t} e{n} = {start};")
        else:
            p.declare("idata", size, f"{t} e{n} = {start};")
        p.declare("idata", 2, f"{rom}{t} *pe{n} = &e{n};")
        case.expects.append(gp.expect_text(f"e{n}", ctype.bits, 0))
        return f"(*pe{n} &= {zero})"
    if kind in ("assignment", "and_zero", "or_ones"):
        # the value of another compound assignment, whose target is checked too
        steps = {"assignment": ("+", 0x11), "and_zero": ("&", 0), "or_ones": ("|", gp.mask(ctype.bits))}
        inner, c = steps[kind]
        start = pattern(y - c, ctype) if kind == "assignment" else pattern(0x5AA53CC3, ctype)
        p.declare("idata", size, f"{t} e{n} = {case.lit(start, ctype)};")
        case.expects.append(gp.expect_text(f"e{n}", ctype.bits, y))
        return f"(e{n} {inner}= {gp.constant_text(c, ctype)})"
    raise ValueError(kind)


DESTINATIONS = ("global", "static", "local0", "local1", "param", "rom", "pointer", "pointer_local",
                "pointer_param", "pointer_pointer", "element", "element_const", "member",
                "member_pointer", "rom_pointer", "far_rom_pointer", "pointer_index")
# One of each kind of place the grammars tell apart takes every constant.
CONSTANT_DESTINATIONS = ("global", "local0", "local1", "pointer", "rom")
# Operators whose code does not depend on the signedness of the target: a
# signed target takes the operands of another type and a few places only.
SIGN_BLIND = ("+", "-", "<<", ">>", "&", "|", "^")
OPERANDS = ("global", "static", "local", "param", "pointer", "pointer_pointer", "element", "rom",
            "expression", "call", "assignment", "and_zero", "or_ones", "local_first")
# The kinds of target and operand place whose every pairing has code of its
# own: each pair is a case (for byte targets also branching on the value).
PAIR_DESTINATIONS = ("global", "local0", "local1", "pointer", "rom")
PAIR_OPERANDS = ("global", "local", "local_first", "param", "pointer", "rom", "call", "or_ones",
                 "and_zero")
FORMS = ("statement", "value", "branch", "argument")
BITFIELD_DESTINATIONS = ("bitfield_pointer", "rom_bitfield_pointer")
AND_ZERO = ("and_zero_frame", "and_zero_pointer", "and_zero_rom_pointer")
# Pairings the tables above leave out that have code of their own: (operators,
# target widths, target, operand kind, forms), after a type's other cases.
EXTRA_CASES = (
    # a zero count from e &= 0 with e in each place
    (SHIFTS, (8, 16, 24, 32), "global", AND_ZERO, ("statement",)),
    # a byte operand beyond the start of the frame, into program memory
    (("+", "&"), (8,), "rom", ("local1",), ("value",)),
    # a frame target beyond the start with an operand at the start, or
    # with the math library's result
    (("+", "-", "*"), (8,), "local1", ("local_first",), ("statement",)),
    (("+", "-", "*"), (8,), "local1", ("product",), ("statement", "value")),
    (("%",), (8,), "local0", ("global",), ("value",)),
    (("%",), (8,), "pointer", ("global",), ("value",)),
    # the product's value, the operand from a division or a call
    (("*",), (16,), "global", ("local", "quotient"), ("value",)),
    (("*",), (24, 32), "global", ("quotient", "call"), ("value",)),
    (("*",), (24, 32), "rom", ("local",), ("value",)),
    (("-",), (24,), "rom", ("global",), ("statement",)),
    # a byte product of program memory returned, a quotient divided again
    (("*",), (8,), "rom", ("global", "local", "local1"), ("return",)),
    (("/",), (8,), "rom", ("global", "local", "local1"), ("divided",)),
    # the value of a program-memory long stored into a peripheral register
    (("|", "+"), (32,), "rom_pointer", ("const",), ("register",)),
    # a signed byte's remainder by a constant beyond the start of the frame
    (("%",), (8,), "local1", ("const",), ("statement", "value")),
)
# The same for a target or an operand in the access bank (PLACE).
EXTRA_PLACE_CASES = (
    (("+", "-", "|"), (16, 32), "PLACE", ("product",), ("statement", "value")),
    (("*",), (24,), "PLACE", ("quotient",), ("statement", "value")),
    (("+", "&"), (16,), "PLACE", ("local1",), ("statement",)),
    (("%",), (8,), "PLACE", ("const",), ("value",)),
    (("*",), (8,), "rom", ("PLACE",), ("return",)),
    # a bit-field through a pointer with the operand in the access bank
    (("+", "-", "*", "%", "|"), (8,), "rom_bitfield_pointer", ("PLACE",), ("statement",)),
    (("%",), (8,), "bitfield_pointer", ("PLACE",), ("statement",)),
)


def other_types(ctype):
    """Operand types of another width or signedness than the target's."""
    narrow = [UCHAR, CHAR] if ctype.bits > 8 else []
    wide = [INT] if ctype.bits == 8 else [gp.TYPES["long"]] if ctype.bits < 32 else []
    flipped = [gp.unsigned_of(ctype)] if ctype.signed else [next(
        t for t in TYPES if t.bits == ctype.bits and t.signed)]
    middle = [UINT] if ctype.bits > 16 else []
    return narrow + wide + flipped + middle


def case_plan(op, ctype, place=None):
    """(destination, operand kind, operand type, x, y, form) of a program."""
    xs, ys = start_values(ctype), operand_values(op, ctype)
    count_type = UCHAR if op in SHIFTS else ctype
    plan = []
    k = 0

    def add(dest, kind, utype, y, form=None):
        nonlocal k
        y = 0 if kind == "and_zero" or kind in AND_ZERO else {"or_ones": gp.mask(utype.bits)}.get(kind, y)
        x = xs[k % len(xs)]
        form = form or FORMS[k % len(FORMS)]
        k += 1
        plan.append((dest, kind, utype, x, y, form))

    def add_extra(table):
        for operators, widths, dest, kinds, forms in table:
            if op not in operators or ctype.bits not in widths:
                continue
            for i, kind in enumerate(kinds):
                for j, form in enumerate(forms):
                    if kind == "const":
                        # the remainder by a positive and by a negative byte
                        y = (0x80 if form == "value" else 0x10) if op == "%" else 0x1234
                    else:
                        y = ys[(i + j) % len(ys)]
                    add(place if dest == "PLACE" else dest, place if kind == "PLACE" else kind,
                        count_type, pattern(y, count_type), form)

    if place:
        # a target or an operand in the access bank: a near variable, or a
        # peripheral register
        for y in constants(op, ctype)[:4]:
            add(place, "const", ctype, y)
        for i, kind in enumerate(("global", "local", "pointer", "or_ones", "rom", place)):
            add(place, kind, count_type, ys[i % len(ys)])
            add(place, kind, count_type, ys[(i + 1) % len(ys)], "value")
        for i, dest in enumerate(("global", "local1", "pointer", "rom", "rom_pointer")):
            add(dest, place, count_type, ys[i % len(ys)])
            add(dest, place, count_type, ys[(i + 1) % len(ys)], "value")
        if op not in SHIFTS and ctype.bits > 8:
            for utype in (CHAR, UCHAR):
                add("global", place, utype, pattern(-0x5B, utype))
                add(place, place, utype, pattern(0x6D, utype))
        add_extra(EXTRA_PLACE_CASES)
        return plan
    if ctype.signed and op in SIGN_BLIND:
        cs = constants(op, ctype)
        for i, dest in enumerate(("global", "local1", "pointer", "element", "param")):
            add(dest, "const", ctype, cs[(5 * i + 2) % len(cs)])
        for i, utype in enumerate(other_types(ctype)):
            for dest in ("global", "local0", "pointer"):
                add(dest, "global", utype, pattern(-0x7B + 0x31 * i, utype))
        add_extra(EXTRA_CASES)
        return plan
    for d, dest in enumerate(CONSTANT_DESTINATIONS):
        for c, y in enumerate(constants(op, ctype)):
            # the frame and program memory take two constants of every three
            if dest in ("global", "pointer") or c % 3 != d % 3:
                add(dest, "const", ctype, y)
    for i, dest in enumerate(d for d in DESTINATIONS if d not in CONSTANT_DESTINATIONS):
        cs = constants(op, ctype)
        add(dest, "const", ctype, cs[(3 * i + 1) % len(cs)])
    for i, dest in enumerate(d for d in DESTINATIONS if d not in PAIR_DESTINATIONS):
        add(dest, OPERANDS[i % len(OPERANDS)], count_type, ys[i % len(ys)])
    for i, kind in enumerate(k for k in OPERANDS if k not in PAIR_OPERANDS):
        add(PAIR_DESTINATIONS[i % len(PAIR_DESTINATIONS)], kind, count_type, ys[i % len(ys)])
    for i, dest in enumerate(PAIR_DESTINATIONS):
        for j, kind in enumerate(PAIR_OPERANDS):
            if kind == ("or_ones" if op in SHIFTS else "and_zero"):
                continue  # one constant-valued operand is enough
            add(dest, kind, count_type, ys[(i + j) % len(ys)])
            if ctype.bits == 8:
                # a byte's value tested for zero has code of its own
                add(dest, kind, count_type, ys[(i + j + 1) % len(ys)], "branch")
    if op not in SHIFTS:
        for i, utype in enumerate(other_types(ctype)):
            for dest in ("global", "pointer"):
                add(dest, "global", utype, pattern(-0x7B + 0x31 * i, utype))
    else:
        add("global", "global", INT, 3)
        add("pointer", "local", INT, 2)
    add_extra(EXTRA_CASES)
    return plan


FLOAT_OPERATORS = (("+", "add"), ("-", "sub"), ("*", "mul"), ("/", "div"))
FLOAT_DESTINATIONS = ("global", "local0", "local1", "param", "pointer", "pointer_pointer", "element",
                      "rom", "rom_pointer", "far_rom_pointer")
FLOAT_OPERANDS = ("const", "global", "local", "param", "pointer", "rom", "call")


def float_plan(op):
    """The cases of a float target: every place with each kind of operand."""
    xs = [gp.float_pattern(v) for v in (1.5, -2.25, 100.0, 0.1, 3e10, -0.0)]
    ys = [gp.float_pattern(v) for v in (0.5, -3.0, 7.25, 1e-3, 2.0)]
    plan = []
    for i, dest in enumerate(FLOAT_DESTINATIONS):
        for j, kind in enumerate(FLOAT_OPERANDS):
            k = i * len(FLOAT_OPERANDS) + j
            plan.append((dest, kind, gp.FLOAT, xs[k % len(xs)], ys[k % len(ys)], FORMS[k % len(FORMS)]))
    return plan


def case_text(program, n, op, ctype, dest, kind, utype, x, y, form):
    """Adds case n to the program and returns True, or returns False when the
    model leaves it undefined."""
    field = dest in BITFIELD_DESTINATIONS
    try:
        if ctype.is_float:
            after = gp.evaluate_float(op, x, y, False)[0]
        elif field:
            # the three-bit field's value, computed in its type and stored back
            value = (x & 7) - (8 if ctype.signed and x & 4 else 0)
            after = gp.evaluate(op, value, ctype, gp.convert(y, utype), utype, False)[0] & 7
        else:
            # x = x op y under the usual conversions, stored into the target
            after = gp.convert(gp.evaluate(op, gp.convert(x, ctype), ctype, gp.convert(y, utype), utype,
                                           False)[0], ctype)
    except ValueError:
        return False
    case = Case(program, n)
    lvalue, location = destination(case, dest, ctype, x)
    right = operand(case, kind, utype, y)
    expression = f"{lvalue} {op}= {right}"
    after = pattern(after, ctype)
    statements = list(case.before)
    if field:
        # the field's neighbour keeps its value
        statements.append(f"{expression};")
        case.expects.append(gp.expect_text(location, 8, 1 | after << 2))
    elif form == "statement":
        statements.append(f"{expression};")
    elif form == "register":
        # the value stored into a peripheral register
        register = program.register(4, ctype)
        program.declare("udata", ctype.bits // 8, f"{ctype.c_name} r{n};")
        statements.append(f"{register} = ({expression});")
        statements.append(f"r{n} = {register};")
        case.expects.append(gp.expect_text(f"r{n}", ctype.bits, after))
    elif form in ("return", "divided"):
        # the value the case's function returns (its target is a global), or
        # the value divided by a variable holding one
        program.declare("udata", ctype.bits // 8, f"{ctype.c_name} r{n};")
        if form == "return":
            statements.append(f"return {expression};")
        else:
            program.declare("idata", ctype.bits // 8, f"{ctype.c_name} h{n} = {case.lit(1, ctype)};")
            statements.append(f"r{n} = ({expression}) / h{n};")
        case.expects.append(gp.expect_text(f"r{n}", ctype.bits, after))
    elif form == "value":
        program.declare("udata", ctype.bits // 8, f"{ctype.c_name} r{n};")
        statements.append(f"r{n} = ({expression});")
        case.expects.append(gp.expect_text(f"r{n}", ctype.bits, after))
    elif form == "argument":
        program.declare("udata", ctype.bits // 8, f"{ctype.c_name} r{n};")
        statements.append(f"r{n} = {program.helper(ctype)}({expression});")
        case.expects.append(gp.expect_text(f"r{n}", ctype.bits, after))
    else:
        program.declare("udata", 1, f"unsigned char r{n};")
        statements.append(f"if ({expression}) r{n} = 1; else r{n} = 2;")
        nonzero = after & 0x7FFFFFFF if ctype.is_float else after
        case.expects.append(gp.expect_text(f"r{n}", 8, 1 if nonzero else 2))
    if location is None and not field:
        assert form != "return", "a returned value's target must be a global"
        program.declare("udata", ctype.bits // 8, f"{ctype.c_name} v{n};")
        statements.append(f"v{n} = {lvalue};")
        location = f"v{n}"
    if not field:
        case.expects.append(gp.expect_text(location, ctype.bits, after))
    body = "".join(f"    {s}\n" for s in case.locals + statements)
    returns = form == "return"
    program.functions.append(f"static {ctype.c_name if returns else 'void'} case{n}"
                             f"({', '.join(case.params) or 'void'})\n{{\n{body}}}"
                             f"  {' '.join(case.expects)}")
    program.main.append(f"    {f'r{n} = ' if returns else ''}case{n}({', '.join(case.args)});")
    program.cases += 1
    return True


def case_key(op, ctype, spec):
    """The name of a case in the list of the cases the suite keeps."""
    dest, kind, utype, x, y, form = spec
    return f"{ctype.key} {op}= {dest} {kind} {utype.key} 0x{x:X} 0x{y:X} {form}"


def programs(kept=None):
    """(file name, text, [(case number, case key)]) of every program; with
    kept (a set of case keys) only those cases."""
    groups, near = [], []
    for ctype in TYPES:
        # with the cases of peripheral registers; the near variables' cases
        # (the non-extended mode only) of every type go into programs of their own
        plan = [(op, ctype, spec) for op, _ in OPERATORS for spec in case_plan(op, ctype)]
        for place, cases in (("sfr", plan), ("near", near)):
            cases.extend((op, ctype, spec) for op, _ in OPERATORS if not (ctype.signed and op in SIGN_BLIND)
                         for spec in case_plan(op, ctype, place))
        groups.append((f"compound_{ctype.key}", f"{ctype.c_name} OP= in every place", plan))
    groups.append(("compound_float", "float OP= in every place",
                   [(op, gp.FLOAT, spec) for op, _ in FLOAT_OPERATORS for spec in float_plan(op)]))
    groups.append(("compound_near", "OP= with near variables", near))
    for base, what, plan in groups:
        if kept is not None:
            plan = [(op, ctype, spec) for op, ctype, spec in plan if case_key(op, ctype, spec) in kept]
        if not plan:
            continue
        header = [f"/* Generated by tools/gen_compound_programs.py: {what}. Do not edit. */"]
        if base == "compound_near":
            header.append("/* modes: traditional */")
        parts = []
        program = None
        limit = -(-len(plan) // -(-len(plan) // CASE_LIMIT))
        for n, (op, ctype, spec) in enumerate(plan, 1):
            if (program is None or program.cases >= limit or program.data > DATA_LIMIT
                    or program.near_bytes > NEAR_LIMIT):
                program = Program(f"{base}_part{len(parts) + 1}", header)
                program.keys = []
                parts.append(program)
            if case_text(program, n, op, ctype, *spec):
                program.keys.append((n, case_key(op, ctype, spec)))
        for index, program in enumerate(parts, 1):
            program.name = base if len(parts) == 1 else f"{base}_part{index}"
            yield program.name + ".c", program.text(), program.keys


def read_case_list(path):
    with open(path, encoding="ascii") as stream:
        return {line.strip() for line in stream if line.strip() and not line.startswith("#")}


def main(argv):
    args = argv[1:]
    kept, manifest = None, None
    while len(args) > 1 and args[0] in ("--cases", "--manifest"):
        if args[0] == "--cases":
            kept = read_case_list(args[1])
        else:
            manifest = args[1]
        args = args[2:]
    if len(args) != 1:
        sys.stderr.write("usage: gen_compound_programs.py [--cases LIST] [--manifest FILE] OUTPUT-DIR\n")
        return 2
    generated = list(programs(kept))
    outputs = {name: text for name, text, _ in generated}
    output_dir = args[0]
    os.makedirs(output_dir, exist_ok=True)
    for file_name in os.listdir(output_dir):
        if file_name.endswith(".c") and file_name not in outputs:
            os.remove(os.path.join(output_dir, file_name))
    for file_name, text in outputs.items():
        gp.write_if_changed(os.path.join(output_dir, file_name), text)
    with open(os.path.join(output_dir, "programs.txt"), "w", encoding="ascii") as stream:
        stream.write("".join(f"{n}\n" for n in sorted(outputs)))
    if manifest:
        with open(manifest, "w", encoding="ascii") as stream:
            stream.write("".join(f"{name} {n} {key}\n" for name, _, keys in generated for n, key in keys))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
