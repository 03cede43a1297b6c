#!/usr/bin/env python3
"""Writes the structure-value bench programs into OUTPUT-DIR.

    gen_struct_value_programs.py OUTPUT-DIR

Structure values that are no object: a conditional `(sel ? x : y)`, a comma
`(cnt++, x)` and commas whose value is a conditional `(cnt++, sel ? x : y)`
or an assignment `(cnt++, d = x)`, the value of an assignment `(d = x)`, and
a conditional whose operands are a comma and an assignment, each of
structures of 1 to 6 bytes, used by a member (the widest, last one), a
bit-field of several bits and a one-bit field, as an assignment source, an
argument, a return value, and as a statement whose value is not used. One program
per storage of the operand under test (the first operand of a conditional,
the target of an assignment): the access bank (near: sizes 1 to 4, the
bench's peripheral registers in the extended mode, an access section in the
non-extended one), data memory, the frame, program memory near and far,
through pointers to data and to both ranges of program memory, and call
results; the other operand cycles through the storages. Each case is a
function of its own that sets its operands, evaluates the expression once,
checks its value (and an assignment's target) against the generator's in the
program, `bad` keeping the first case that is wrong, so that the few results
fit one data bank; the expected values come from the operands' bytes. `cnt`
and `calls` count the commas and the calls evaluated. Files no longer generated are removed.

struct_value_nested_STORAGE.c take the same values of structures holding
structures at depth 2 and 3 (a container of a plain member and bit-fields
inside one or two structures, after pad bytes), of 1 to 6 bytes, with the
operand under test in near and far program memory, data memory, through a
far program-memory pointer and returned by calls, and read the container's
member, its bit-fields and the container as a whole value.

struct_value_init.c initializes automatic structures and unions of 1 to 6
bytes with values of their type in every form of INIT_FORMS and checks their
bytes; struct_value_init_overlay.c is the same program for korvash-traditional's
overlay locals.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

SIZES = range(1, 7)
NEAR_SIZES = range(1, 5)
STORAGES = ["near", "banked", "frame", "rom", "farrom", "dptr", "rptr", "frptr", "call"]
# The storages another operand takes in turn (the access bank only in its own
# program, where its few bytes suffice).
OTHERS = ["banked", "frame", "rom", "farrom", "dptr", "rptr", "frptr", "call"]
TITLE = {
    "near": "in the access bank", "banked": "in data memory", "frame": "in the frame",
    "rom": "in near program memory", "farrom": "in far program memory",
    "dptr": "through a pointer to data memory", "rptr": "through a near program-memory pointer",
    "frptr": "through a far program-memory pointer", "call": "returned by calls",
}
USES = ["member", "bits", "bit", "assign", "arg", "ret", "discard"]
# The values: a conditional, a comma of an object, of a conditional and of an
# assignment, an assignment, and a conditional whose operands are a comma and
# an assignment.
FORMS = ["cond", "comma", "commacond", "commaassign", "assign", "arms"]
# The peripheral registers that hold the extended mode's access-bank
# structures: per size, the two operands of the plain and the bit-field type.
SFR = {1: ["PORTA", "PORTB", "PORTC", "LATA"], 2: ["TMR0", "TMR1", "TMR3", "CCPR1"],
       3: ["CAPT1", "CAPT2", "CAPT3", "CAPT4"], 4: ["PERIOD1", "PERIOD2", "PERIOD3", "PERIOD4"]}


def layout(kind, n):
    """The members of struct KIND+n: (name, C declaration, bytes, bit position, bits)."""
    if kind == "M":  # plain members, the widest last
        wide = {1: 1, 2: 2, 3: 2, 4: 4, 5: 4, 6: 4}[n]
        ctype = {1: "unsigned char", 2: "unsigned int", 4: "unsigned long"}[wide]
        rest = n - wide
        out = []
        if rest:
            out.append(("m0", ("unsigned char" if rest == 1 else "unsigned int") + " m0", rest, 0, 0))
        out.append(("w", ctype + " w", wide, 0, 0))
        return out
    out = [("m%d" % j, "unsigned char m%d" % j, 1, 0, 0) for j in range(n - 1)]
    return out + [("b0", "unsigned char b0:1", 0, 0, 1), ("b1", "unsigned char b1:6", 0, 1, 6),
                  ("b2", "unsigned char b2:1", 0, 7, 1)]


def member_values(kind, n, data):
    """Each member's value in an object of the bytes data."""
    values, at = {}, 0
    for name, _, size, bit, bits in layout(kind, n):
        if bits:
            values[name] = (data[n - 1] >> bit) & ((1 << bits) - 1)
        else:
            values[name] = int.from_bytes(bytes(data[at:at + size]), "little")
            at += size
    return values


def type_decls():
    out = []
    for kind in "MB":
        for n in SIZES:
            members = "; ".join(d for _, d, _, _, _ in layout(kind, n))
            out.append("struct %s%d { %s; };" % (kind, n, members))
    return out


# The counters and the checks every program has; `bad` keeps the first case
# that is wrong.
CHECKS = [
    "/* The first case (from 1) whose value is wrong. */",
    "static void check(unsigned char k, unsigned long got, unsigned long want)",
    "{",
    "    if (got != want && !bad)",
    "        bad = k;",
    "}",
    "static void check_bytes(unsigned char k, unsigned char *got, rom unsigned char *want, unsigned char n)",
    "{",
    "    while (n--)",
    "        if (got[n] != want[n] && !bad)",
    "            bad = k;",
    "}"]


class Operands:
    """The bytes of the operands, drawn in turn from a seed, and the C that
    gives a structure those bytes."""

    def __init__(self, seed):
        self.seed = seed

    def data(self, n):
        self.seed = (self.seed * 73 + 41) % 251
        return [(self.seed + 29 * j + 1) % 256 for j in range(n)]

    def initializer(self, kind, n, data):
        return "{ %s }" % ", ".join(str(v) for v in member_values(kind, n, data).values())

    def setter(self, name, kind, n, data):
        return " ".join("%s.%s = %d;" % (name, m, v) for m, v in member_values(kind, n, data).items())


class Program(Operands):
    def __init__(self, storage):
        super().__init__(1 + STORAGES.index(storage) * 11)
        self.storage = storage
        self.decls, self.near, self.functions, self.calls_in_main, self.expects = [], [], [], [], []
        self.objects = {}  # read-only operand -> (expression, bytes)
        self.declared = set()
        self.cases = self.cnt = self.calls = 0

    def operand(self, storage, kind, n, role, locals_, sets):
        """An operand expression of storage; its bytes. Declares what it needs."""
        t = "struct %s%d" % (kind, n)
        name = "%s_%s%d%s" % (storage, kind, n, role)
        if storage in ("rom", "farrom", "rptr", "frptr", "call"):
            # Read-only objects, declared once with their value.
            if name in self.objects:
                return self.objects[name]
        data = self.data(n)
        result = self.declare(storage, kind, n, role, name, data, locals_, sets)
        if storage in ("rom", "farrom", "rptr", "frptr", "call") and role != "d":
            self.objects[name] = result
        return result

    def declare(self, storage, kind, n, role, name, data, locals_, sets):
        t = "struct %s%d" % (kind, n)
        new = name not in self.declared
        self.declared.add(name)
        decls = self.decls if new else []
        if storage == "near":
            sfr_index = {"M": 0, "B": 2}[kind] + (0 if role == "x" else 1)
            sfr = SFR[n][sfr_index]
            if sfr not in self.declared:
                self.declared.add(sfr)
                self.decls.append("#ifdef __EXTENDED18__")
                self.decls.append("extern near %s %s;" % (t, sfr))
                self.decls.append("#else")
                self.decls.append("#define %s near_%s" % (sfr, sfr))
                self.decls.append("#endif")
                self.near.append("near %s near_%s;" % (t, sfr))
            sets.append(self.setter(sfr, kind, n, data))
            return sfr, data
        if storage == "banked":
            decls.append("%s %s;" % (t, name))
            sets.append(self.setter(name, kind, n, data))
            return name, data
        if storage == "frame":
            if "%s %s;" % (t, name) not in locals_:
                locals_.append("%s %s;" % (t, name))
            sets.append(self.setter(name, kind, n, data))
            return name, data
        if storage in ("rom", "farrom"):
            q = "rom" if storage == "rom" else "far rom"
            decls.append("%s %s %s = %s;" % (q, t, name, self.initializer(kind, n, data)))
            return name, data
        if storage == "dptr":
            decls.append("%s %s_o;" % (t, name))
            decls.append("%s *%s = &%s_o;" % (t, name, name))
            sets.append(self.setter(name + "_o", kind, n, data))
            return "(*%s)" % name, data
        if storage in ("rptr", "frptr"):
            q = "rom" if storage == "rptr" else "far rom"
            decls.append("%s %s %s_o = %s;" % (q, t, name, self.initializer(kind, n, data)))
            decls.append("%s %s *%s = &%s_o;" % (q, t, name, name))
            return "(*%s)" % name, data
        assert storage == "call"
        decls.append("%s %s_o = %s;" % (t, name, self.initializer(kind, n, data)))
        decls.append("static %s %s(void) { calls++; return %s_o; }" % (t, name, name))
        return "%s()" % name, data

    def target(self, storage, kind, n, locals_, sets):
        """An assignment target of storage (a call's result is none: data memory)."""
        storage = "banked" if storage == "call" else storage
        expr, _ = self.operand(storage, kind, n, "d", locals_, sets)
        return expr

    def expect_bytes(self, name, data):
        at = 0
        while at < len(data):
            width = min(4, len(data) - at)
            value = int.from_bytes(bytes(data[at:at + width]), "little")
            self.expects.append("/* expect: %s+%d:%d == %d */" % (name, at, 8 * width, value))
            at += width

    def value(self, form, kind, n, other, locals_, sets):
        """The structure value of the form whose operand under test is of
        this program's storage and whose other operand (a conditional's
        second, an assignment's source) is of storage other: (expression,
        the bytes it yields, the assignment's target or None). Counts the
        commas and calls it evaluates."""
        sel = self.cases % 2
        d = None
        if form in ("assign", "commaassign"):
            d = self.target(self.storage, kind, n, locals_, sets)
            x, data = self.operand(other, kind, n, "x", locals_, sets)
            expr = "(%s = %s)" % (d, x) if form == "assign" else "(cnt++, %s = %s)" % (d, x)
            self.cnt += form == "commaassign"
            self.calls += other == "call"
        elif form == "arms":
            x, xdata = self.operand(self.storage, kind, n, "x", locals_, sets)
            target = self.target(self.storage, kind, n, locals_, sets)
            y, ydata = self.operand(other, kind, n, "y", locals_, sets)
            expr = "(sel ? (cnt++, %s) : (%s = %s))" % (x, target, y)
            data = xdata if sel else ydata
            self.cnt += sel
            self.calls += (self.storage == "call" and sel) + (other == "call" and not sel)
        else:
            x, xdata = self.operand(self.storage, kind, n, "x", locals_, sets)
            if form == "comma":
                expr, data = "(cnt++, %s)" % x, xdata
            else:
                y, ydata = self.operand(other, kind, n, "y", locals_, sets)
                cond = "sel ? %s : %s" % (x, y)
                expr = "(%s)" % cond if form == "cond" else "(cnt++, %s)" % cond
                data = xdata if sel else ydata
                self.calls += other == "call" and not sel
            self.cnt += form != "cond"
            self.calls += self.storage == "call" and (form == "comma" or sel)
        return expr, data, d

    def case(self, form, n, use, other):
        k = self.cases
        kind = "B" if use in ("bits", "bit") else "M"
        t = "struct %s%d" % (kind, n)
        locals_, sets = [], []
        sel = k % 2
        after = []
        expr, data, d = self.value(form, kind, n, other, locals_, sets)
        member = {"member": "w", "bits": "b1", "bit": "b2"}.get(use)
        values = member_values(kind, n, data)
        if d and use != "ret":
            # The target holds the value too.
            read = member or "w"
            after.append("r = %s.%s; check(%d, r, %d);" % (d, read, k + 1, values[read]))
        if member:
            body = "r = %s.%s; check(%d, r, %d);" % (expr, member, k + 1, values[member])
        elif use == "discard":
            body = "%s;" % expr
        else:
            self.decls.append("rom unsigned char want%d[] = { %s };" % (k, ", ".join(map(str, data))))
            if use == "assign":
                body = "out_%s%d = %s;" % (kind, n, expr)
            elif use == "arg":
                body = "take_%s%d(%s);" % (kind, n, expr)
            else:
                body = "out_%s%d = value%d();" % (kind, n, k)
            body += " check_bytes(%d, (unsigned char *)&out_%s%d, want%d, %d);" % (k + 1, kind, n, k, n)
        lines = ["sel = %d;" % sel] + sets
        if use == "ret":
            self.functions.append("static %s value%d(void)\n{\n    %s\n    %s\n    return %s;\n}" %
                                  (t, k, " ".join(locals_), " ".join(lines), expr))
            locals_, lines = [], []
        text = "static void case%d(void)\n{\n" % k
        if locals_:
            text += "    " + " ".join(locals_) + "\n"
        text += "".join("    %s\n" % line for line in lines + [body] + after if line)
        self.functions.append(text + "}")
        self.calls_in_main.append("    case%d();" % k)
        self.cases += 1

    def text(self):
        sizes = NEAR_SIZES if self.storage == "near" else SIZES
        for n in sizes:
            for ui, use in enumerate(USES):
                for fi, form in enumerate(FORMS):
                    if form in ("assign", "commaassign") and self.storage == "call":
                        continue
                    other = OTHERS[(n + ui + 3 * fi + STORAGES.index(self.storage)) % len(OTHERS)]
                    self.case(form, n, use, other)
        self.expects.append("/* expect: bad == 0 */")
        self.expects.append("/* expect: cnt == %d */" % self.cnt)
        self.expects.append("/* expect: calls == %d */" % self.calls)
        head = ["/* Structure values %s: conditionals, commas and assignments of" % TITLE[self.storage],
                "   structures of %d to %d bytes, their members, bit-fields and whole values"
                % (min(sizes), max(sizes)),
                "   as assignment sources, arguments and return values (generated by",
                "   tools/gen_struct_value_programs.py; expected values from the operands'",
                "   bytes). */",
                "/* Procedural abstraction over the unit's hundreds of small functions takes",
                "   three quarters of a run's time; the other programs exercise it. */",
                "/* options: -Opa- */", ""]
        out = head + type_decls() + [
            "unsigned char sel, cnt, calls, bad;",
            "unsigned long r;"] + CHECKS
        # Whole values are of the plain types (bit-fields are read as members).
        for n in sizes:
            out.append("struct M%d out_M%d;" % (n, n))
            out.append("static void take_M%d(struct M%d v) { out_M%d = v; }" % (n, n, n))
        if self.near:
            out += ["#ifndef __EXTENDED18__", "#pragma udata access struct_value_near"] + self.near + \
                   ["#pragma udata", "#endif"]
        out += self.decls + [""] + self.functions + ["", "void main(void)", "{"] + self.calls_in_main + ["}", ""]
        return "\n".join(out + self.expects) + "\n"


# Members at depth 2 and 3: struct P<n> holds pad bytes and a container
# struct C<s> `in`, struct Q<n> pad bytes and a struct R<n> `mid` that holds
# pad bytes and the container. A container of s bytes has a plain member `w`
# (for s > 1) and bit-fields in its last byte. Sizes of the container per
# size of the outer structure:
CONTAINER_SIZE = {2: {1: 1, 2: 2, 3: 2, 4: 3, 5: 3, 6: 4}, 3: {1: 1, 2: 1, 3: 2, 4: 2, 5: 3, 6: 3}}
CONTAINER_PATH = {2: ".in", 3: ".mid.in"}
NESTED_KIND = {2: "P", 3: "Q"}
# The programs, per storage of the operand under test, and the uses of the
# container: its plain member, a bit-field of several bits, a one-bit field,
# the container as a whole value.
NESTED_STORAGES = ["rom", "farrom", "banked", "frptr", "call"]
NESTED_USES = ["member", "bits", "bit", "whole"]
GROUP = 100


def nested_fields(kind, n):
    """The fields of struct KIND+n: (name, C declaration, bytes, bit position,
    bits, (kind, size) of a structure member or None). Bit-fields share the
    byte after the fields before them."""
    def pads(prefix, count):
        return [("%s%d" % (prefix, j), "unsigned char %s%d" % (prefix, j), 1, 0, 0, None)
                for j in range(count)]
    if kind == "C":
        rest = n - 1
        out = []
        if rest >= 2:
            out = pads("p", rest - 2) + [("w", "unsigned int w", 2, 0, 0, None)]
        elif rest == 1:
            out = [("w", "unsigned char w", 1, 0, 0, None)]
        return out + [("b0", "unsigned char b0:1", 0, 0, 1, None), ("b1", "unsigned char b1:6", 0, 1, 6, None),
                      ("b2", "unsigned char b2:1", 0, 7, 1, None)]
    if kind == "P":
        c = CONTAINER_SIZE[2][n]
        return pads("q", n - c) + [("in", "struct C%d in" % c, c, 0, 0, ("C", c))]
    c = CONTAINER_SIZE[3][n]
    mid = (n - c) // 2 + c
    if kind == "R":
        return pads("r", mid - c) + [("in", "struct C%d in" % c, c, 0, 0, ("C", c))]
    assert kind == "Q"
    return pads("t", n - mid) + [("mid", "struct R%d mid" % n, mid, 0, 0, ("R", n))]


def nested_leaves(kind, n, base=0, prefix=""):
    """The scalar members of struct KIND+n: (path, offset, bytes, bit, bits)."""
    out, at, bits_seen = [], base, False
    for name, _, size, bit, bits, sub in nested_fields(kind, n):
        if sub:
            out += nested_leaves(sub[0], sub[1], at, prefix + name + ".")
        elif bits:
            out.append((prefix + name, at, 1, bit, bits))
            bits_seen = True
            continue
        else:
            out.append((prefix + name, at, size, 0, 0))
        at += size
    assert at + bits_seen - base == (n if kind in "CPQ" else (n - CONTAINER_SIZE[3][n]) // 2 + CONTAINER_SIZE[3][n])
    return out


def nested_values(kind, n, data):
    """Each scalar member's value (by path) in an object of the bytes data."""
    values = {}
    for path, at, size, bit, bits in nested_leaves(kind, n):
        value = int.from_bytes(bytes(data[at:at + size]), "little")
        values[path] = (value >> bit) & ((1 << bits) - 1) if bits else value
    return values


def nested_type_decls():
    out = ["struct C%d { %s; };" % (c, "; ".join(f[1] for f in nested_fields("C", c))) for c in range(1, 5)]
    for n in SIZES:
        for kind in "PRQ":
            out.append("struct %s%d { %s; };" % (kind, n, "; ".join(f[1] for f in nested_fields(kind, n))))
    return out


class NestedProgram(Program):
    """Members and bit-fields at depth 2 and 3 of the structure values of
    FORMS, structures of 1 to 6 bytes, one program per storage of the operand
    under test; the other operand cycles through OTHERS."""

    def __init__(self, storage):
        super().__init__(storage)
        self.seed = 101 + NESTED_STORAGES.index(storage) * 13

    def initializer(self, kind, n, data):
        values = nested_values(kind, n, data)

        def braces(kind, n, prefix):
            items = []
            for name, _, _, _, _, sub in nested_fields(kind, n):
                items.append(braces(sub[0], sub[1], prefix + name + ".") if sub else str(values[prefix + name]))
            return "{ %s }" % ", ".join(items)
        return braces(kind, n, "")

    def setter(self, name, kind, n, data):
        return " ".join("%s.%s = %d;" % (name, m, v) for m, v in nested_values(kind, n, data).items())

    def case(self, form, n, depth, use, other):
        k = self.cases
        kind = NESTED_KIND[depth]
        c = CONTAINER_SIZE[depth][n]
        path = CONTAINER_PATH[depth]
        locals_, sets = [], []
        sel = k % 2
        expr, data, d = self.value(form, kind, n, other, locals_, sets)
        values = nested_values(kind, n, data)
        member = {"member": "w", "bits": "b1", "bit": "b2"}.get(use)
        if member:
            read = path + "." + member
            body = "r = %s%s; check(%d, r, %d);" % (expr, read, k + 1, values[read[1:]])
        else:
            at = [leaf[1] for leaf in nested_leaves(kind, n) if leaf[0].startswith(path[1:] + ".")][0]
            self.decls.append("rom unsigned char want%d[] = { %s };" % (k, ", ".join(map(str, data[at:at + c]))))
            body = "out_C%d = %s%s; check_bytes(%d, (unsigned char *)&out_C%d, want%d, %d);" % (
                c, expr, path, k + 1, c, k, c)
        after = []
        if d:
            # The target holds the value too.
            read = path + "." + (member or "b1")
            after.append("r = %s%s; check(%d, r, %d);" % (d, read, k + 1, values[read[1:]]))
        text = "static void case%d(void)\n{\n" % k
        if locals_:
            text += "    " + " ".join(locals_) + "\n"
        text += "".join("    %s\n" % line for line in ["sel = %d;" % sel] + sets + [body] + after if line)
        self.functions.append(text + "}")
        self.calls_in_main.append("    case%d();" % k)
        self.cases += 1

    def text(self):
        index = NESTED_STORAGES.index(self.storage)
        for n in SIZES:
            for depth in (2, 3):
                for ui, use in enumerate(NESTED_USES):
                    if use == "member" and CONTAINER_SIZE[depth][n] == 1:
                        continue
                    for fi, form in enumerate(FORMS):
                        if form in ("assign", "commaassign") and self.storage == "call":
                            continue
                        other = OTHERS[(n + ui + 3 * fi + depth + index) % len(OTHERS)]
                        self.case(form, n, depth, use, other)
        self.expects.append("/* expect: bad == 0 */")
        self.expects.append("/* expect: cnt == %d */" % self.cnt)
        self.expects.append("/* expect: calls == %d */" % self.calls)
        head = ["/* Members at depth 2 and 3 of structure values %s: conditionals," % TITLE[self.storage],
                "   commas and assignments of structures of 1 to 6 bytes, a plain member,",
                "   bit-fields and a whole structure member of a structure member of them",
                "   (generated by tools/gen_struct_value_programs.py; expected values from",
                "   the operands' bytes). */",
                "/* options: -Opa- */", ""]
        out = head + nested_type_decls() + ["unsigned char sel, cnt, calls, bad;", "unsigned long r;"] + CHECKS
        out += ["struct C%d out_C%d;" % (c, c) for c in range(1, 5)]
        # A function's calls are counted in its symbol's 255 auxiliary entries
        # (korvash-traditional's call graph): main calls the cases in groups.
        groups = []
        for g in range(0, len(self.calls_in_main), GROUP):
            groups += ["static void group%d(void)" % (g // GROUP), "{"] + self.calls_in_main[g:g + GROUP] + ["}"]
        calls = ["    group%d();" % g for g in range((len(self.calls_in_main) + GROUP - 1) // GROUP)]
        out += self.decls + [""] + self.functions + groups + ["", "void main(void)", "{"] + calls + ["}", ""]
        return "\n".join(out + self.expects) + "\n"


# The values an automatic structure or union of each size is initialized
# with: objects of every storage, a parameter, calls, conditionals, members,
# an element, a comma, an assignment, a declarator after another of the same
# declaration, a const object, and unions.
INIT_FORMS = ["global", "local", "param", "call", "cond", "condcall", "pointer", "arrow",
              "element", "member", "rom", "farptr", "comma", "assign", "chain", "const",
              "union", "unioncall"]


class InitProgram(Operands):
    """Automatic structures and unions of 1 to 6 bytes initialized with a
    value of their type in every form of INIT_FORMS; each case checks the
    object's bytes and the byte declared before it. HEAD is the program's
    own comments (options, modes)."""

    def __init__(self, head):
        super().__init__(7)
        self.head = head
        self.decls, self.functions, self.calls_in_main = [], [], []
        self.cases = self.cnt = self.calls = 0

    def global_object(self, prefix, n, qualifier=""):
        """A new global of struct Mn with bytes of its own: (name, bytes)."""
        data = self.data(n)
        name = "%s%d_%d" % (prefix, n, self.cases)
        self.decls.append("%sstruct M%d %s = %s;" % (qualifier, n, name, self.initializer("M", n, data)))
        return name, data

    def call(self, n, t="struct M%d", prefix="c_M"):
        """A function that counts its calls and returns a new global's value."""
        data = self.data(n)
        name = "%s%d_%d" % (prefix, n, self.cases)
        self.decls.append("%s %s = %s;" % (t % n, name, self.initializer("M", n, data)))
        self.decls.append("static %s f_%s(void) { calls++; return %s; }" % (t % n, name, name))
        self.calls += 1
        return "f_%s()" % name, data

    def source(self, form, n, sets, locals_):
        """The initializer of the form and its bytes; what the case sets
        first goes to sets, the locals it needs to locals_."""
        t = "struct M%d" % n
        if form in ("global", "chain", "const", "param"):
            # A parameter is passed the global.
            name, data = self.global_object("g_M", n)
            return ("v" if form == "param" else name), data
        if form in ("local", "member"):
            data = self.data(n)
            if form == "local":
                locals_.append("%s src;" % t)
                sets.append(self.setter("src", "M", n, data))
                return "src", data
            locals_.append("struct H%d holder;" % n)
            sets.append("holder.pad = 0x77; " + self.setter("holder.m", "M", n, data))
            return "holder.m", data
        if form == "call":
            return self.call(n)
        if form in ("cond", "condcall"):
            # Sizes take the arms in turn; only the call of the arm taken counts.
            sel = (n + (form == "condcall")) % 2
            sets.append("sel = %d;" % sel)
            x, xdata = self.global_object("x_M", n)
            if form == "cond":
                y, ydata = self.global_object("y_M", n)
            else:
                y, ydata = self.call(n)
                self.calls -= sel
            return "sel ? %s : %s" % (x, y), xdata if sel else ydata
        if form in ("pointer", "farptr"):
            q = "far rom " if form == "farptr" else ""
            name, data = self.global_object("p_M", n, q)
            self.decls.append("%s%s *ptr_%s = &%s;" % (q, t, name, name))
            return "*ptr_%s" % name, data
        if form == "arrow":
            data = self.data(n)
            name = "h_M%d_%d" % (n, self.cases)
            self.decls.append("struct H%d %s = { 0x77, %s };" % (n, name, self.initializer("M", n, data)))
            self.decls.append("struct H%d *ptr_%s = &%s;" % (n, name, name))
            return "ptr_%s->m" % name, data
        if form == "element":
            rows = [self.data(n) for _ in range(3)]
            name = "e_M%d_%d" % (n, self.cases)
            self.decls.append("%s %s[3] = { %s };" % (
                t, name, ", ".join(self.initializer("M", n, d) for d in rows)))
            sets.append("idx = %d;" % (n % 3))
            return "%s[idx]" % name, rows[n % 3]
        if form == "rom":
            return self.global_object("r_M", n, "rom ")
        if form == "comma":
            self.cnt += 1
            name, data = self.global_object("k_M", n)
            return "(cnt++, %s)" % name, data
        if form == "assign":
            name, data = self.global_object("s_M", n)
            self.decls.append("%s d_%s;" % (t, name))
            sets.append("check_bytes(%d, (unsigned char *)&d_%s, want%d, %d);" % (
                self.cases + 1, name, self.cases, n))
            return "(d_%s = %s)" % (name, name), data
        if form == "unioncall":
            return self.call(n, "union V%d", "u_M")
        data = self.data(n)
        name = "u_M%d_%d" % (n, self.cases)
        self.decls.append("union V%d %s = { %s };" % (n, name, self.initializer("M", n, data)))
        return name, data

    def case(self, form, n):
        k = self.cases
        sets, locals_ = [], []
        value, data = self.source(form, n, sets, locals_)
        t = "union V%d" % n if form.startswith("union") else "struct M%d" % n
        self.decls.append("rom unsigned char want%d[] = { %s };" % (k, ", ".join(map(str, data))))
        # A byte declared before the object and set before it: a copy that
        # starts at the wrong place changes it.
        decls = ["unsigned char lo = 0x5A;",
                 {"const": "const %s l = %s;", "chain": "%s l0 = %s, l = l0;"}.get(form, "%s l = %s;")
                 % (t, value)]
        checks = ["check_bytes(%d, (unsigned char *)&l, want%d, %d);" % (k + 1, k, n),
                  "check(%d, lo, 0x5A);" % (k + 1)]
        if form == "assign":
            # The assignment's target holds the value too.
            checks.append(sets.pop())
        text = "static void init%d(%s)\n{\n" % (k, "struct M%d v" % n if form == "param" else "void")
        call = "init%d(%s);" % (k, "g_M%d_%d" % (n, k) if form == "param" else "")
        if locals_:
            # The object is declared in a block after the source is set.
            text += "".join("    %s\n" % line for line in locals_ + sets)
            text += "    {\n" + "".join("        %s\n" % line for line in decls + checks) + "    }\n"
        else:
            # The selector and the index are set by the caller.
            text += "".join("    %s\n" % line for line in decls + checks)
            call = " ".join(sets + [call])
        self.functions.append(text + "}")
        self.calls_in_main.append("    " + call)
        self.cases += 1

    def text(self):
        for n in SIZES:
            for form in INIT_FORMS:
                self.case(form, n)
        out = ["/* Automatic structures and unions of 1 to 6 bytes initialized with a value",
               "   of their type: objects in data and program memory, through pointers and",
               "   as members, a local, a parameter, calls, conditionals, an array element,",
               "   a comma, an assignment, a declarator after another, a const object; each",
               "   object's bytes and the byte declared before it are checked (generated",
               "   by tools/gen_struct_value_programs.py; expected values from the sources'",
               "   bytes). */"] + self.head + [""]
        out += ["struct M%d { %s; };" % (n, "; ".join(d for _, d, _, _, _ in layout("M", n))) for n in SIZES]
        out += ["struct H%d { unsigned char pad; struct M%d m; };" % (n, n) for n in SIZES]
        out += ["union V%d { struct M%d s; unsigned char c; };" % (n, n) for n in SIZES]
        out += ["unsigned char sel, idx, cnt, calls, bad;"] + CHECKS + self.decls + [""] + self.functions
        out += ["", "void main(void)", "{"] + self.calls_in_main + ["}", ""]
        out += ["/* expect: bad == 0 */", "/* expect: cnt == %d */" % self.cnt,
                "/* expect: calls == %d */" % self.calls]
        return "\n".join(out) + "\n"


def outputs():
    programs = {"struct_value_%s.c" % s: Program(s).text() for s in STORAGES}
    programs.update({"struct_value_nested_%s.c" % s: NestedProgram(s).text() for s in NESTED_STORAGES})
    programs["struct_value_init.c"] = InitProgram([]).text()
    # The non-extended compiler's overlay locals are initialized the same way.
    programs["struct_value_init_overlay.c"] = InitProgram(
        ["/* Overlay locals (-sco) of korvash-traditional. */",
         "/* modes: traditional */", "/* options: -sco */"]).text()
    return programs


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
