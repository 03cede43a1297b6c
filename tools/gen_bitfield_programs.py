#!/usr/bin/env python3
"""Writes the bit-field bench programs into OUTPUT-DIR.

    gen_bitfield_programs.py OUTPUT-DIR

One structure of one-bit to eight-bit fields, signed and unsigned, at several
positions, in each storage (data memory, static, frame, through a pointer,
program memory, through a program-memory pointer), and per storage one program
per kind of access (reads, constants, variables, steps); structures of 2 to
5 bytes in peripheral registers (the access bank) and elsewhere take the
forms of FORMS, one program per storage. The expected values
come from a model of the fields; every field is read back at the end, so a
write that touched a neighbour shows. Files no longer generated are removed.
"""
import os
import re
import sys
FIELDS = [  # name, width, signed
    ("a", 1, 0), ("b", 1, 1), ("c", 2, 0), ("d", 2, 1), ("e", 1, 0), ("f", 1, 0),   # byte 0
    ("g", 7, 0), ("h", 1, 0),                                                      # byte 1
    ("i", 7, 1), ("j", 1, 1),                                                      # byte 2
    ("k", 8, 0),                                                                   # byte 3
    ("l", 2, 0), ("m", 2, 1), ("n", 1, 0), ("o", 2, 0), ("q", 1, 1),               # byte 4
]
INIT = {"a": 1, "b": -1, "c": 2, "d": -2, "e": 0, "f": 1, "g": 0x55, "h": 1, "i": -33, "j": 0,
        "k": 0xA5, "l": 3, "m": 1, "n": 1, "o": 1, "q": 0}

def decl(fields):
    out = []
    for n, w, s in fields:
        t = "signed" if s else "unsigned"
        if w == 8:
            out.append(f"    unsigned char {n};")
        else:
            out.append(f"    {t} {n}:{w};")
    return "struct fields {\n" + "\n".join(out) + "\n};"

def norm(v, w, s):
    v &= (1 << w) - 1
    if s and v >> (w - 1):
        v -= 1 << w
    return v

# The value of ++ and -- (prefix and postfix) of signed one-bit fields, which
# hold 0 or -1, in every storage, into char, int and long locals, globals and
# arguments, in arithmetic and as a condition. Each case starts the field where
# the value read is -1 (postfix from -1, prefix from 0), and once per field and
# operator from the other value; the field's new value and, at the end, every
# field beside them are read back. The first field takes every use with every
# operator, the others (another bit, another byte) every use over the four
# operators. One program per storage; the access-bank one in the non-extended
# mode only (extended mode keeps that bank for the frame).
SIGNED_STEP_FIELDS = [  # name, declaration; the unsigned ones are neighbours
    ("b", "signed char b:1"), ("u", "unsigned char u:2"), ("d", "signed char d:1"),
    ("v", "unsigned char v:4"), ("w", "unsigned int w:7"), ("e", "signed int e:1"),
]
SIGNED_STEP_INIT = {"b": -1, "u": 2, "d": 0, "v": 9, "w": 77, "e": -1}
SIGNED_STEP_OPS = {"x++": (1, 0), "x--": (-1, 0), "++x": (1, 1), "--x": (-1, 1)}  # step, value is the new one
# destination kind: (statement with X the stepped expression, where its value is read, model of the use)
SIGNED_STEP_USES = {
    "char local": ("c = X;", "c", lambda v: v), "int local": ("i = X;", "i", lambda v: v),
    "long local": ("l = X;", "l", lambda v: v), "char global": ("gc = X;", "gc", lambda v: v),
    "int global": ("gi = X;", "gi", lambda v: v), "long global": ("gl = X;", "gl", lambda v: v),
    "char argument": ("takec(X);", "ac", lambda v: v), "int argument": ("takei(X);", "ai", lambda v: v),
    "long argument": ("takel(X);", "al", lambda v: v), "sum": ("i = X + 3;", "i", lambda v: v + 3),
    "condition": ("i = X ? 5 : 6;", "i", lambda v: 5 if v else 6),
}
SIGNED_STEP_LONGS = ("l", "gl", "al")
SIGNED_STEP_STORAGE = {  # declarations, lines at the start of main, access prefix
    "global": (["struct steps s = INIT;"], [], "s."),
    "near": (["/* modes: traditional */", "#pragma udata access near_steps", "near struct steps s;", "#pragma udata",
              "struct steps init = INIT;"], ["    s = init;"], "s."),
    "static": ([], ["    static struct steps s = INIT;"], "s."),
    "local": (["struct steps init = INIT;"], ["    struct steps s;", "    s = init;"], "s."),
    "pointer": (["struct steps s = INIT;", "struct steps *ps = &s;"], [], "ps->"),
    "rom": (["rom struct steps s = INIT;"], [], "s."),
    "rompointer": (["rom struct steps s = INIT;", "rom struct steps *ps = &s;"], [], "ps->"),
}

def signed_step_program(storage):
    decls, body, access = SIGNED_STEP_STORAGE[storage]
    width = {"b": 1, "u": 2, "d": 1, "v": 4, "w": 7, "e": 1}
    vals = dict(SIGNED_STEP_INIT)
    lines, expects, longs = [], [], []
    def res(where, value):
        if where in SIGNED_STEP_LONGS:
            longs.append(f"/* expect: lr[{len(longs)}] == {value} */")
            return f"lr[{len(longs) - 1}] = {where};"
        expects.append(f"/* expect: r[{len(expects)}] == {value} */")
        return f"r[{len(expects) - 1}] = {where};"
    def case(name, op, start, use):
        stmt, where, model = SIGNED_STEP_USES[use]
        step, new_value = SIGNED_STEP_OPS[op]
        field = access + name
        after = norm(start + step, 1, 1)
        vals[name] = after
        text = op.replace("x", field)
        lines.append(f"    {field} = {start}; {stmt.replace('X', text)} {res(where, model(after if new_value else start))}"
                     f" {res(field, after)}")
    uses = list(SIGNED_STEP_USES)
    for k, (name, _) in enumerate(f for f in SIGNED_STEP_FIELDS if width[f[0]] == 1):
        for j, (op, (step, new_value)) in enumerate(SIGNED_STEP_OPS.items()):
            reveals = 0 if new_value else -1   # the start whose value read is -1
            # the first field with every use, the others with three per operator
            # (every use once over the four operators)
            for use in uses if k == 0 else [uses[(3 * j + i) % len(uses)] for i in range(3)]:
                case(name, op, reveals, use)
            case(name, op, -1 - reveals, "int local")
    for name, _ in SIGNED_STEP_FIELDS:
        lines.append(f"    {res(access + name, vals[name])}")
    init = "{" + ", ".join(str(SIGNED_STEP_INIT[n]) for n, _ in SIGNED_STEP_FIELDS) + "}"
    head = ["/* Signed one-bit fields (0 or -1) in " + storage + " storage stepped by ++ and --,",
            "   prefix and postfix, their value read into char, int and long locals,",
            "   globals and arguments, in a sum and as a condition; each field's new",
            "   value and at the end every field are read back. Expected values from a",
            "   model of the fields. */", "",
            "struct steps {", *[f"    {d};" for _, d in SIGNED_STEP_FIELDS], "};"]
    head += [d.replace("INIT", init) for d in decls]
    head += ["char gc, ac;", "int gi, ai;", "long gl, al;",
             f"int r[{len(expects)}];", f"long lr[{len(longs)}];", "",
             "void takec(char v) { ac = v; }", "void takei(int v) { ai = v; }",
             "void takel(long v) { al = v; }"]
    main = ["void main(void)", "{", "    char c;", "    int i;", "    long l;"]
    main += [b.replace("INIT", init) for b in body]
    return ("\n".join(head) + "\n\n" + "\n".join(main + lines) + "\n}\n" + "\n".join(expects + longs) + "\n")

def signed_step_outputs():
    return {f"bitfield_{storage}_signed_steps.c": signed_step_program(storage) for storage in SIGNED_STEP_STORAGE}

class Prog:
    def __init__(self, storage, ops):
        self.storage = storage
        self.ops = ops
        self.vals = dict(INIT)
        self.lines = []
        self.expects = []
        self.n = 0
    def res(self, value):
        i = self.n
        self.n += 1
        self.expects.append(f"/* expect: r[{i}] == {value} */")
        return f"r[{i}]"
    def build(self, s):
        W = {n: (w, sg) for n, w, sg in FIELDS}
        vars_ = []
        for n, w, sg in FIELDS:
            cur = lambda: self.vals[n]
            def put(v):
                self.vals[n] = norm(v, w, sg)
                return self.vals[n]
            if "read" in self.ops:
                self.lines.append(f"    {self.res(cur())} = {s}{n};")
            if "const" in self.ops:
                for c in (0x155, 0x2A):     # wider than any field
                    self.lines.append(f"    {s}{n} = 0x{c:X};")
                    put(c)
                    self.lines.append(f"    {self.res(cur())} = {s}{n};")
                self.lines.append(f"    {self.res(put(1))} = ({s}{n} = 1);")
                self.lines.append(f"    {self.res(put(0))} = ({s}{n} = 0);")
                self.lines.append(f"    {self.res(put(0x7E))} = ({s}{n} = 0x7E);")
            if "var" in self.ops:
                for v in ("v1", "v2", "v3"):
                    val = {"v1": 0xFF, "v2": 0x82, "v3": 0x55}[v]
                    self.lines.append(f"    {self.res(put(val))} = ({s}{n} = {v});")
                    self.lines.append(f"    {self.res(cur())} = {s}{n};")
                self.lines.append(f"    {s}{n} = v2;")
                put(0x82)
                self.lines.append(f"    {self.res(cur())} = {s}{n};")
            if "step" in self.ops:
                old = cur(); put(old + 1)
                self.lines.append(f"    {self.res(old)} = {s}{n}++;")
                self.lines.append(f"    {self.res(put(cur() + 1))} = ++{s}{n};")
                old = cur(); put(old - 1)
                self.lines.append(f"    {self.res(old)} = {s}{n}--;")
                self.lines.append(f"    {self.res(put(cur() - 1))} = --{s}{n};")
                self.lines.append(f"    {s}{n}++;"); put(cur() + 1)
                self.lines.append(f"    {s}{n}--;"); put(cur() - 1)
                self.lines.append(f"    --{s}{n};"); put(cur() - 1)
                self.lines.append(f"    ++{s}{n};"); put(cur() + 1)
                self.lines.append(f"    {self.res(cur())} = {s}{n};")
                if sg:
                    # From the largest value: the value wraps to the smallest
                    # (-1 for one bit), sign-extended, and back.
                    top = (1 << (w - 1)) - 1
                    self.lines.append(f"    {s}{n} = {top};"); put(top)
                    self.lines.append(f"    {self.res(put(cur() + 1))} = ++{s}{n};")
                    old = cur(); put(old - 1)
                    self.lines.append(f"    {self.res(old)} = {s}{n}--;")
            if "copy" in self.ops:
                pass
        # every field at the end: the neighbours were left alone
        for n, w, sg in FIELDS:
            self.lines.append(f"    {self.res(self.vals[n])} = {s}{n};")

def program(storage, ops, title):
    p = Prog(storage, ops)
    init = "{" + ", ".join(str(INIT[n]) for n, _, _ in FIELDS) + "}"
    head = [f"/* {title} */", "", decl(FIELDS), ""]
    body = []
    if storage == "global":
        head.append(f"struct fields s = {init};")
        p.build("s.")
    elif storage == "static":
        body.append(f"    static struct fields s = {init};")
        p.build("s.")
    elif storage == "local":
        head.append(f"struct fields init = {init};")
        body.append("    struct fields s;")
        body.append("    s = init;")
        p.build("s.")
    elif storage == "pointer":
        head.append(f"struct fields s = {init};")
        head.append("struct fields *ps = &s;")
        p.build("ps->")
    elif storage == "rom":
        head.append(f"rom struct fields s = {init};")
        p.build("s.")
    elif storage == "rompointer":
        head.append(f"rom struct fields s = {init};")
        head.append("rom struct fields *ps = &s;")
        p.build("ps->")
    head.append("unsigned char v1 = 0xFF, v2 = 0x82, v3 = 0x55;")
    head.append(f"int r[{p.n}];")
    src = "\n".join(head) + "\n\nvoid main(void)\n{\n" + "\n".join(body + p.lines) + "\n}\n" + "\n".join(p.expects) + "\n"
    return src

OPS = {"reads": ("read",), "constants": ("const",), "variables": ("var",), "steps": ("step",)}
TITLE = {"global": "a structure in data memory", "static": "a static local structure",
         "local": "a structure in the stack frame", "pointer": "a structure reached through a pointer",
         "rom": "a structure in program memory", "rompointer": "a program-memory structure reached through a pointer"}
WHAT = {"reads": "read into a wider variable",
        "constants": "assigned constants, also wider than the field, and the value of each assignment",
        "variables": "assigned variables wider than the field, and the value of each assignment",
        "steps": "incremented and decremented, prefix and postfix, as values and as statements"}
# Compound assignments: every operator with the constants 0, 1 and 3 and with
# a variable, as a statement and as a value, on fields declared unsigned char
# and unsigned int, for each storage (and an indexed array element and a
# pointer read from memory). The operand is promoted to int (16 bits on the
# target) and the result truncated to the field; no case overflows an int or
# divides by zero. One program per storage holds every case.
COMPOUND_STRUCTS = [  # tag, declared type, fields (name, width), initial values, fields worked on
    ("cf", "unsigned char", [("a", 1), ("b", 3), ("c", 4)], {"a": 1, "b": 5, "c": 9}, "abc"),
    ("uf", "unsigned int", [("a", 1), ("b", 3), ("c", 4), ("d", 7), ("e", 1)],
     {"a": 0, "b": 6, "c": 11, "d": 100, "e": 1}, "acd"),
]
COMPOUND_OPS = ["+", "-", "*", "/", "%", "<<", ">>", "&", "|", "^"]
COMPOUND_VARS = {"vs": 2, "vm": 3}  # the shift count, the other operand

def compound_operands(op, w):
    consts = [1, 3] if op in ("/", "%") else [0, 1, 3]
    if w == 1:
        consts = consts[:-1]  # 3 acts on a one-bit field as 1 does
    var = "vs" if op in ("<<", ">>") else "vm"
    return [(str(c), c) for c in consts] + [(var, COMPOUND_VARS[var])]

def compound_apply(op, x, y, w):
    r = {"+": x + y, "-": x - y, "*": x * y, "/": x // y if y else 0, "%": x % y if y else 0,
         "<<": x << y, ">>": x >> y, "&": x & y, "|": x | y, "^": x ^ y}[op]
    assert -32768 <= r <= 32767
    return r & ((1 << w) - 1)

COMPOUND_STORAGE = {  # declarations, body lines, access prefix (per tag)
    "global": (["struct {t} s_{t} = {i};"], [], "s_{t}."),
    "static": ([], ["    static struct {t} s_{t} = {i};"], "s_{t}."),
    "local": (["struct {t} i_{t} = {i};"], ["    struct {t} s_{t};", "    s_{t} = i_{t};"], "s_{t}."),
    "pointer": (["struct {t} s_{t} = {i};", "struct {t} *p_{t} = &s_{t};"], [], "p_{t}->"),
    "array": (["struct {t} a_{t}[3] = {{{i}, {i}, {i}}};"], [], "a_{t}[ix]."),
    "ptrmem": (["struct {t} s_{t} = {i};", "struct {t} *p_{t} = &s_{t};", "struct {t} **pp_{t} = &p_{t};"],
               [], "(*pp_{t})->"),
    "rom": (["rom struct {t} s_{t} = {i};"], [], "s_{t}."),
    "rompointer": (["rom struct {t} s_{t} = {i};", "rom struct {t} *p_{t} = &s_{t};"], [], "p_{t}->"),
}

def compound_program(storage):
    decls, body, access = COMPOUND_STORAGE[storage]
    lines, expects = [], []
    head = [f"/* Compound assignments to bit-fields declared unsigned char and unsigned int\n"
            f"   ({storage}): every operator with the constants 0, 1 and 3 and a variable,\n"
            f"   as a statement and as a value; each field is read back after each\n"
            f"   operator, so a lost store or a touched neighbour shows. Expected values\n"
            f"   from a model of the fields. */", ""]
    def res(value):
        expects.append(f"/* expect: r[{len(expects)}] == {value} */")
        return f"r[{len(expects) - 1}]"
    for tag, typ, fields, init, _ in COMPOUND_STRUCTS:
        head.append("struct %s {\n%s\n};" % (tag, "\n".join(f"    {typ} {n}:{w};" for n, w in fields)))
        ini = "{" + ", ".join(str(init[n]) for n, _ in fields) + "}"
        head += [d.format(t=tag, i=ini) for d in decls]
        lines += [b.format(t=tag, i=ini) for b in body]
    lines.sort(key=lambda line: not line.lstrip().startswith(("struct", "static")))  # declarations first
    for tag, typ, fields, init, worked in COMPOUND_STRUCTS:
        s = access.format(t=tag)
        vals = dict(init)
        for op in COMPOUND_OPS:
            for n, w in fields:
                if n not in worked:
                    continue
                for text, y in compound_operands(op, w):
                    vals[n] = compound_apply(op, vals[n], y, w)
                    lines.append(f"    {s}{n} {op}= {text};")
                    vals[n] = compound_apply(op, vals[n], y, w)
                    lines.append(f"    {res(vals[n])} = ({s}{n} {op}= {text});")
                lines.append(f"    {res(vals[n])} = {s}{n};")
                # keep the fields away from 0 so that the next operator has work
                vals[n] = (1 << w) - 1 if n != "a" else 1
                lines.append(f"    {s}{n} = {vals[n]};")
            for n, w in fields:
                lines.append(f"    {res(vals[n])} = {s}{n};")
    head.append("unsigned char ix = 1, vs = %d, vm = %d;" % (COMPOUND_VARS["vs"], COMPOUND_VARS["vm"]))
    head.append(f"int r[{len(expects)}];")
    return "\n".join(head) + "\n\nvoid main(void)\n{\n" + "\n".join(lines) + "\n}\n" + "\n".join(expects) + "\n"

def compound_outputs():
    return {f"bitfield_{storage}_compound.c": compound_program(storage) for storage in COMPOUND_STORAGE}

# Structures of 2 to 5 bytes (the fields of the first bytes of the structure
# above) in the storages whose rules the programs above do not reach: the
# access bank, as peripheral registers declared as structures (a near
# structure in data memory takes the same rules, and extended mode has no
# other), and data memory for 3 and 4 bytes; and the 5-byte structure through a pointer and a program-memory
# pointer for the one-bit forms. One program per storage holds the forms of
# FORMS on each of its structures: stores of constants and variables and
# their values, a store of a one-bit store's value, casts, ! and ~ of one-bit
# fields (stored into one-bit fields, where bit 0 counts, and tested and read
# whole, where an unsigned field's complement is 0xFE or 0xFF), one-bit
# tests, steps, division and remainder by a variable (a signed field's value
# is converted to the unsigned division's type: -2 is 0xFE), a
# member of an assignment of the whole structure, and one-bit copies into a
# structure in data memory and one in program memory. Every field is read
# back after the forms, and the other structures' fields at the end.
FIELD_BYTES = ["abcdef", "gh", "ij", "k", "lmnoq"]
FORM_STORAGE = {  # sizes, declarations, lines at the start of main, access prefix ({n} the size)
    "peripheral": ((2, 3, 4, 5), ["extern volatile near struct f{n} {reg};", "struct f{n} i{n} = {init};"],
                   ["    {reg} = i{n};"], "{reg}."),
    "global": ((3, 4), ["struct f{n} s{n} = {init};", "struct f{n} i{n} = {init};"], [], "s{n}."),
    "pointer": ((5,), ["struct f{n} s{n} = {init};", "struct f{n} i{n} = {init};", "struct f{n} *p{n} = &s{n};"],
                [], "p{n}->"),
    "rompointer": ((5,), ["rom struct f{n} s{n} = {init};", "struct f{n} i{n} = {init};",
                          "rom struct f{n} *p{n} = &s{n};"], [], "p{n}->"),
}
PERIPHERALS = {2: "TMR3", 3: "CAPT1", 4: "PERIOD1", 5: "PERIOD3"}  # 5 bytes run into PERIOD4
FORM_V, FORM_T = 0x55, 2  # the variables v and t
# storages whose structure's value is not read after an assignment of the
# whole structure: the compilers cannot reduce a member of a program-memory
# structure assigned through a pointer
WHOLE_UNREAD = ("rompointer",)
# statement (X the access prefix, S the structure, I its initial value), the
# stores made in order as (field or o.FIELD / rp.FIELD of the other
# structures, value from the state), the result stored in R or None
FORMS = [
    ("Xc = 0x2A;", [("c", lambda m: 0x2A)], None),
    ("R = (Xd = 0x7E);", [("d", lambda m: 0x7E)], lambda m: m["d"]),
    ("R = (Xc = v);", [("c", lambda m: FORM_V)], lambda m: m["c"]),
    ("R = (Xa = 0);", [("a", lambda m: 0)], lambda m: m["a"]),
    ("Xc = (Xa = 1);", [("a", lambda m: 1), ("c", lambda m: m["a"])], None),
    ("Xd = (Xb = 1);", [("b", lambda m: 1), ("d", lambda m: m["b"])], None),
    ("Xa = (int)Xb;", [("a", lambda m: m["b"])], None),
    ("Xb = (unsigned)Xa;", [("b", lambda m: m["a"])], None),
    ("Xa = !Xb;", [("a", lambda m: int(not m["b"]))], None),
    ("R = !Xa;", [], lambda m: int(not m["a"])),
    ("Xb = ~Xa;", [("b", lambda m: ~m["a"])], None),
    ("Xa = ~Xb;", [("a", lambda m: ~m["b"])], None),
    ("Xa = ~!Xb;", [("a", lambda m: ~int(not m["b"]))], None),
    ("R = Xa ? 5 : 6;", [], lambda m: 5 if m["a"] else 6),
    ("R = (unsigned char)~Xa;", [], lambda m: ~m["a"] & 0xFF),
    ("R = (unsigned char)~Xb;", [], lambda m: ~m["b"] & 0xFF),
    ("R = (unsigned char)~!Xa;", [], lambda m: ~int(not m["a"]) & 0xFF),
    ("R = (unsigned char)~Xa ? 5 : 6;", [], lambda m: 5),
    ("R = (unsigned char)~Xb ? 5 : 6;", [], lambda m: 5 if ~m["b"] & 0xFF else 6),
    ("R = (unsigned char)~!Xb ? 5 : 6;", [], lambda m: 5),
    ("Xa = ~(unsigned char)~Xb;", [("a", lambda m: m["b"])], None),
    ("R = !Xb && v;", [], lambda m: int(not m["b"])),
    ("R = Xa || v;", [], lambda m: 1),
    ("Xa = 0; R = Xa || !v;", [("a", lambda m: 0)], lambda m: 0),
    ("Xc = 1; R = (S = I).c;", [("c", lambda m: 1), ("init", None)], lambda m: m["c"]),
    ("Xa = 0; R = (S = I).a;", [("a", lambda m: 0), ("init", None)], lambda m: m["a"]),
    ("Xa++;", [("a", lambda m: m["a"] + 1)], None),
    ("R = --Xb;", [("b", lambda m: m["b"] - 1)], lambda m: m["b"]),
    ("Xc = 3; Xc /= t;", [("c", lambda m: 1)], None),
    ("Xc = 3; Xc %= t;", [("c", lambda m: 1)], None),
    ("Xa = 1; Xa /= t;", [("a", lambda m: 0)], None),
    ("Xd = -2; Xd /= t;", [("d", lambda m: -2), ("d", lambda m: (m["d"] & 0xFF) // FORM_T)], None),
    ("Xb = -1; Xb /= t;", [("b", lambda m: -1), ("b", lambda m: (m["b"] & 0xFF) // FORM_T)], None),
    ("Xd = -1; Xd %= t;", [("d", lambda m: -1), ("d", lambda m: (m["d"] & 0xFF) % FORM_T)], None),
    ("o.a = !Xa;", [("o.a", lambda m: int(not m["a"]))], None),
    ("o.b = ~!Xb;", [("o.b", lambda m: ~int(not m["b"]))], None),
    ("rp->a = Xb;", [("rp.a", lambda m: m["b"])], None),
    ("rp->b = !Xa;", [("rp.b", lambda m: int(not m["a"]))], None),
    ("rp->e = ~Xb;", [("rp.e", lambda m: ~m["b"])], None),
]

def form_program(storage):
    sizes, decls, body, access = FORM_STORAGE[storage]
    width = {n: (w, sg) for n, w, sg in FIELDS}
    head = ["/* The forms of bit-field access (stores and their values, casts, ! and ~",
            f"   of one-bit fields, tests, copies) on structures of {', '.join(map(str, sizes))} bytes in",
            f"   {storage} storage; every field is read back after them. Expected values",
            "   from a model of the fields. */", ""]
    lines, expects = [], []
    def res(value):
        expects.append(f"/* expect: r[{len(expects)}] == {value} */")
        return f"r[{len(expects) - 1}]"
    others = {"o": dict(INIT), "rp": dict(INIT)}
    mains = []
    for size in sizes:
        names = "".join(FIELD_BYTES[:size])
        fields = [f for f in FIELDS if f[0] in names]
        head.append(decl(fields).replace("struct fields", f"struct f{size}"))
        init = "{" + ", ".join(str(INIT[n]) for n in names) + "}"
        fmt = {"n": size, "init": init, "reg": PERIPHERALS.get(size, "")}
        head += [d.format(**fmt) for d in decls]
        mains += [b.format(**fmt) for b in body]
        x = access.format(**fmt)
        whole = x[:-1] if x.endswith(".") else "*" + x[:-2]
        vals = {n: INIT[n] for n in names}
        for text, stores, result in FORMS:
            if storage in WHOLE_UNREAD and "(S = I)" in text:
                continue
            for field, value in stores:
                if field == "init":
                    vals = {n: INIT[n] for n in names}
                    continue
                holder, _, name = field.rpartition(".")
                w, sg = width[name]
                target = others[holder] if holder else vals
                target[name] = norm(value(vals), w, sg)
            parts = {"X": x, "S": whole, "I": f"i{size}"}
            if result is not None:
                parts["R"] = res(result(vals))
            stmt = re.sub("[XSIR]", lambda m: parts[m.group(0)], text)
            lines.append("    " + stmt)
        lines.append("    " + " ".join(f"{res(vals[n])} = {x}{n};" for n in names))
    for holder, access_other in (("o", "o."), ("rp", "rp->")):
        lines.append("    " + " ".join(f"{res(others[holder][n])} = {access_other}{n};" for n in "abe"))
    init = "{" + ", ".join(str(INIT[n]) for n, _, _ in FIELDS) + "}"
    head += [decl(FIELDS), f"struct fields o = {init};", f"rom struct fields ro = {init};",
             "rom struct fields *rp = &ro;", f"unsigned char v = 0x{FORM_V:X}, t = {FORM_T};", f"int r[{len(expects)}];"]
    return "\n".join(head) + "\n\nvoid main(void)\n{\n" + "\n".join(mains + lines) + "\n}\n" + "\n".join(expects) + "\n"

def form_outputs():
    return {f"bitfield_{storage}_forms.c": form_program(storage) for storage in FORM_STORAGE}


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: gen_bitfield_programs.py OUTPUT-DIR\n")
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    outputs = signed_step_outputs()
    for storage in TITLE:
        for op in OPS:
            title = (f"Bit-fields of widths 1, 2, 7 and 8 (signed and unsigned, at several bit\n"
                     f"   positions) in {TITLE[storage]}, {WHAT[op]};\n"
                     f"   at the end every field is read back, so a write that touched a\n"
                     f"   neighbour shows. Expected values from a model of the fields.")
            outputs[f"bitfield_{storage}_{op}.c"] = program(storage, OPS[op], title)
    outputs.update(compound_outputs())
    outputs.update(form_outputs())
    for name in os.listdir(outdir):
        if name.endswith(".c") and name not in outputs:
            os.remove(os.path.join(outdir, name))
    for name, text in outputs.items():
        path = os.path.join(outdir, name)
        try:
            with open(path) as stream:
                if stream.read() == text:
                    continue
        except OSError:
            pass
        with open(path, "w") as stream:
            stream.write(text)
    with open(os.path.join(outdir, "programs.txt"), "w") as stream:
        stream.write("".join(f"{n}\n" for n in sorted(outputs)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
