#!/usr/bin/env python3
"""Writes the bench programs of arrays whose elements are arrays of unknown size.

    gen_unknown_size_programs.py OUTPUT-DIR

An array typedef without size (`typedef T NB[];`) has the size of one T, and
an array of it (`NB v[3]`) holds one T per element: each element takes one
T's initializer (braced or not) and its address steps by sizeof(T). One
program per element type T (unsigned char, int, a structure of a char and
an int, a pointer to data memory), each holding two spellings of NB: T named
by a typedef of its own (`typedef T E; typedef E NB[];`) and T written out
(`typedef T NB[];`). Each spelling has objects in every place: a global with
and without initializer, a global in program memory, a global declared
through a typedef of an array of NB, a structure member and a union member
(each in a global with and without initializer), and in a function a local
with and without initializer, a static local and a local union. The program
checks sizeof of the types and objects, the members' offsets, the elements'
addresses (also through pointers to NB in data and program memory), the
elements' values and, for the types without addresses, every byte of each
object, `bad` keeping the first check (numbered from 1) that is wrong and
`checks` counting them; the static objects' bytes are also named in
`expect:` comments, so that the object's initial data is checked as
written. The expected values are computed here. The program of unsigned char
also holds a union of a table of 16 such arrays in program memory that is
initialized by 16 values and read through a pointer to one of them. Files no
longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

# (key, the element type written out, its size)
BASES = (("char", "unsigned char", 1), ("int", "int", 2), ("struct", "struct P", 3),
         ("ptr", "unsigned char *", 2))
SPELLINGS = ("t", "w")  # T through a typedef of its own, T written out
POINTEES = 4  # x0..x3, the objects the pointer elements point to


def value(base, obj, i):
    """Element i of object number obj: an int (char, int), (a, b) for the
    structure, the number of the pointee for the pointer."""
    seed = 0x11 * (i + 1) + 0x05 * obj
    if base == "char":
        return seed & 0xFF
    if base == "int":
        return ((seed << 4) + 0x123) & 0x7FFF
    if base == "struct":
        return (seed & 0xFF, ((seed << 3) + 0x201) & 0x7FFF)
    return (obj + i) % POINTEES


def element_bytes(base, v):
    """The bytes of an element value, least significant first (not for pointers)."""
    if base == "char":
        return [v]
    if base == "int":
        return [v & 0xFF, v >> 8]
    a, b = v
    return [a, b & 0xFF, b >> 8]


def c_value(base, v):
    """The initializer items of one T (the structure's without braces)."""
    if base == "struct":
        return "%d, %d" % v
    if base == "ptr":
        return "&x%d" % v
    return "%d" % v


def initializer(base, obj, count, form, given=None):
    """The braced initializer of an array of count elements: flat (no inner
    braces), braced (each element in braces of its own); given elements (all
    by default) are written, the others left to zero."""
    given = count if given is None else given
    items = [c_value(base, value(base, obj, i)) for i in range(given)]
    if form == "braced":
        items = ["{ %s }" % item for item in items]
    return "{ " + ", ".join(items) + " }"


class Program:
    def __init__(self, base, ctype, size):
        self.base, self.ctype, self.size = base, ctype, size
        self.decls, self.functions, self.expects, self.main = [], [], [], []
        self.checks = 0
        self.objects = 0

    def object_number(self):
        self.objects += 1
        return self.objects

    # ---- checks ----------------------------------------------------------

    def check(self, body, got, want):
        self.checks += 1
        body.append("    check(%d, %s, %d);" % (self.checks, got, want))

    def check_bytes(self, body, address, data, rom=False):
        """Every byte of an object against the model (a table in program memory)."""
        self.checks += 1
        table = "want%d" % self.checks
        self.decls.append("rom unsigned char %s[%d] = { %s };" %
                          (table, len(data), ", ".join("%d" % b for b in data)))
        kind = "rom_bytes" if rom else "bytes"
        cast = "(rom unsigned char *)" if rom else "(unsigned char *)"
        body.append("    check_%s(%d, %s%s, %s, %d);" % (kind, self.checks, cast, address, table,
                                                          len(data)))

    def expect_bytes(self, name, data):
        for offset, byte in enumerate(data):
            self.expects.append("/* expect: %s+%d:8 == %d */" % (name, offset, byte))

    def bytes_of(self, obj, count, given=None):
        given = count if given is None else given
        out = []
        for i in range(count):
            out += element_bytes(self.base, value(self.base, obj, i)) if i < given else [0] * self.size
        return out

    def check_element(self, body, expr, obj, i, zero=False):
        """The value of element i of object obj, read by expr (an element of T)."""
        if zero:
            if self.base == "struct":
                self.check(body, expr + ".a", 0)
                self.check(body, expr + ".b", 0)
            elif self.base == "ptr":
                self.check(body, expr + " == 0", 1)
            else:
                self.check(body, expr, 0)
            return
        v = value(self.base, obj, i)
        if self.base == "struct":
            self.check(body, expr + ".a", v[0])
            self.check(body, expr + ".b", v[1])
        elif self.base == "ptr":
            self.check(body, "%s == &x%d" % (expr, v), 1)
            self.check(body, "*" + expr, 0x40 + v)
        else:
            self.check(body, expr, v)

    def check_elements(self, body, name, obj, count, given=None, rom=False, whole=True):
        """Each element's value, and (whole) the object's bytes."""
        given = count if given is None else given
        for i in range(count):
            self.check_element(body, "%s[%d][0]" % (name, i), obj, i, zero=i >= given)
        if whole and self.base != "ptr":
            self.check_bytes(body, "&" + name, self.bytes_of(obj, count, given), rom)

    def assign_elements(self, body, name, obj, count):
        for i in range(count):
            v = value(self.base, obj, i)
            if self.base == "struct":
                body.append("    %s[%d][0].a = %d; %s[%d][0].b = %d;" % (name, i, v[0], name, i, v[1]))
            elif self.base == "ptr":
                body.append("    %s[%d][0] = &x%d;" % (name, i, v))
            else:
                body.append("    %s[%d][0] = %d;" % (name, i, v))

    def check_addresses(self, body, name, count, rom=False, offset=0, base_name=None):
        """Element addresses from the object's (or base_name's) first byte."""
        cast = "(rom unsigned char *)" if rom else "(unsigned char *)"
        start = base_name or name
        for i in (1, count - 1):
            self.check(body, "%s&%s[%d] - %s&%s" % (cast, name, i, cast, start),
                       offset + i * self.size)
        self.check(body, "%s&%s[1][0] == %s&%s[1]" % (cast, name, cast, name), 1)

    # ---- one spelling ----------------------------------------------------

    def spelling(self, sp):
        s = "%s_%s" % (self.base, sp)
        nb, nb3 = "NB_" + s, "NB3_" + s
        size = self.size
        if sp == "t":
            self.decls.append("typedef %s E_%s;" % (self.ctype, s))
            self.decls.append("typedef E_%s %s[];" % (s, nb))
        elif self.base == "ptr":
            self.decls.append("typedef unsigned char *%s[];" % nb)
        else:
            self.decls.append("typedef %s %s[];" % (self.ctype, nb))
        self.decls.append("typedef %s %s[3];" % (nb, nb3))
        g, r, t, s_, u, lo = (self.object_number() for _ in range(6))
        z, sz, uz, w = (self.object_number() for _ in range(4))
        self.decls += [
            "%s g_%s[3] = %s;" % (nb, s, initializer(self.base, g, 3, "flat")),
            "%s z_%s[3];" % (nb, s),
            "rom %s r_%s[3] = %s;" % (nb, s, initializer(self.base, r, 3, "braced")),
            "%s t_%s = %s;" % (nb3, s, initializer(self.base, t, 3, "flat", 2)),
            "struct S_%s { unsigned char h; %s m[3]; unsigned char t; };" % (s, nb),
            "struct S_%s s_%s = { 0x5A, %s, 0xA5 }, sz_%s;" % (s, s, initializer(self.base, s_, 3, "braced", 2), s),
            "union U_%s { %s m[4]; struct { unsigned char a, b; } pair; };" % (s, nb),
            "union U_%s u_%s = %s, uz_%s;" % (s, s, initializer(self.base, u, 4, "flat"), s),
            "%s *p_%s;" % (nb, s),
            "rom %s *rp_%s;" % (nb, s),
        ]
        if self.base != "ptr":
            self.expect_bytes("g_" + s, self.bytes_of(g, 3))
            self.expect_bytes("r_" + s, self.bytes_of(r, 3))
            self.expect_bytes("t_" + s, self.bytes_of(t, 3, 2))
            self.expect_bytes("s_" + s, [0x5A] + self.bytes_of(s_, 3, 2) + [0xA5])
            self.expect_bytes("u_" + s, self.bytes_of(u, 4))
        union_size = max(4 * size, 2)

        # Sizes, offsets, addresses and values of the globals.
        body = []
        self.check(body, "sizeof(%s)" % nb, size)
        self.check(body, "sizeof(%s[3])" % nb, 3 * size)
        self.check(body, "sizeof(%s)" % nb3, 3 * size)
        self.check(body, "sizeof g_%s" % s, 3 * size)
        self.check(body, "sizeof g_%s[1]" % s, size)
        self.check(body, "sizeof r_%s" % s, 3 * size)
        self.check(body, "sizeof t_%s" % s, 3 * size)
        self.check(body, "sizeof(struct S_%s)" % s, 2 + 3 * size)
        self.check(body, "sizeof s_%s.m" % s, 3 * size)
        self.check(body, "sizeof(union U_%s)" % s, union_size)
        self.check(body, "sizeof u_%s.m" % s, 4 * size)
        self.check(body, "(unsigned char *)&s_%s.m - (unsigned char *)&s_%s" % (s, s), 1)
        self.check(body, "(unsigned char *)&s_%s.t - (unsigned char *)&s_%s" % (s, s), 1 + 3 * size)
        self.check_addresses(body, "g_" + s, 3)
        self.check_addresses(body, "r_" + s, 3, rom=True)
        self.check_addresses(body, "t_" + s, 3)
        self.check_addresses(body, "s_%s.m" % s, 3, offset=1, base_name="s_" + s)
        self.check_addresses(body, "u_%s.m" % s, 4, base_name="u_" + s)
        self.check_elements(body, "g_" + s, g, 3)
        self.check_elements(body, "r_" + s, r, 3, rom=True)
        self.check_elements(body, "t_" + s, t, 3, 2)
        self.check(body, "s_%s.h" % s, 0x5A)
        self.check(body, "s_%s.t" % s, 0xA5)
        self.check_elements(body, "s_%s.m" % s, s_, 3, 2)
        self.check_elements(body, "u_%s.m" % s, u, 4)
        if self.base == "char":
            self.check(body, "u_%s.pair.b" % s, value(self.base, u, 1))
        # Pointers to NB step by one element.
        body.append("    p_%s = &g_%s[1];" % (s, s))
        self.check(body, "(unsigned char *)(p_%s + 1) - (unsigned char *)g_%s" % (s, s), 2 * size)
        self.check_element(body, "(*p_%s)[0]" % s, g, 1)
        self.check_element(body, "p_%s[1][0]" % s, g, 2)
        body.append("    rp_%s = &(r_%s[0]);" % (s, s))
        self.check(body, "(rom unsigned char *)(rp_%s + 2) - (rom unsigned char *)r_%s" % (s, s),
                   2 * size)
        self.check_element(body, "rp_%s[2][0]" % s, r, 2)
        body.append("    ++rp_%s;" % s)
        self.check_element(body, "(*rp_%s)[0]" % s, r, 1)
        # The objects without initializer, written and read back.
        self.assign_elements(body, "z_" + s, z, 3)
        body.append("    p_%s = z_%s;" % (s, s))
        self.check_elements(body, "p_" + s, z, 3, whole=False)
        self.check_elements(body, "z_" + s, z, 3)
        body.append("    sz_%s.h = 1; sz_%s.t = 2;" % (s, s))
        self.assign_elements(body, "sz_%s.m" % s, sz, 3)
        self.check_elements(body, "sz_%s.m" % s, sz, 3)
        self.check(body, "sz_%s.t" % s, 2)
        self.assign_elements(body, "uz_%s.m" % s, uz, 4)
        self.check_elements(body, "uz_%s.m" % s, uz, 4)
        self.function("globals_" + s, [], body)

        # Locals: with and without initializer, static, a union.
        lu = self.object_number()
        sl = self.object_number()
        locals_ = [
            "    %s l[3] = %s;" % (nb, initializer(self.base, lo, 3, "braced")),
            "    %s w[3];" % nb,
            "    static %s sl[3] = %s;" % (nb, initializer(self.base, sl, 3, "flat", 1)),
            "    union U_%s lu = %s;" % (s, initializer(self.base, lu, 4, "flat")),
        ]
        body = []
        self.check(body, "sizeof l", 3 * size)
        self.check(body, "sizeof lu", union_size)
        self.check_addresses(body, "l", 3)
        self.check_addresses(body, "lu.m", 4, base_name="lu")
        self.check_elements(body, "l", lo, 3)
        self.check_elements(body, "sl", sl, 3, 1)
        self.check_elements(body, "lu.m", lu, 4)
        self.assign_elements(body, "w", w, 3)
        self.check_addresses(body, "w", 3)
        self.check_elements(body, "w", w, 3)
        self.function("locals_" + s, locals_, body)

    def function(self, name, locals_, body):
        self.functions.append("static void %s(void)\n{\n%s}" % (name, "".join(
            line + "\n" for line in locals_ + body)))
        self.main.append("    %s();" % name)

    # ---- the table -------------------------------------------------

    def node_table(self):
        """A union of 16 arrays of unknown size in program memory, initialized
        by 16 values and read through a pointer to the first."""
        self.decls += [
            "typedef unsigned char BYTE;",
            "typedef BYTE NodeBytes[];",
            "typedef union {",
            "    NodeBytes nodevars[16];",
            "    struct { BYTE a, b; } module_nodevars;",
            "} NodevarTable;",
            "const rom NodevarTable nodevartable = { %s };" % ", ".join(str(k) for k in range(1, 17)),
            "rom NodeBytes *NVPtr;",
        ]
        self.expect_bytes("nodevartable", list(range(1, 17)))
        body = ["    NVPtr = &(nodevartable.nodevars[0]);"]
        self.check(body, "sizeof(NodeBytes)", 1)
        self.check(body, "sizeof nodevartable.nodevars", 16)
        self.check(body, "sizeof(NodevarTable)", 16)
        for k in (0, 5, 15):
            self.check(body, "(*NVPtr)[%d]" % k, k + 1)
            self.check(body, "nodevartable.nodevars[%d][0]" % k, k + 1)
        self.check(body, "(*(NVPtr + 3))[0]", 4)
        self.check(body, "nodevartable.module_nodevars.b", 2)
        self.function("node_table", [], body)

    def text(self):
        if self.base == "struct":
            self.decls.append("struct P { unsigned char a; int b; };")
        if self.base == "ptr":
            self.decls.append("unsigned char %s;" % ", ".join(
                "x%d = %d" % (k, 0x40 + k) for k in range(POINTEES)))
        for sp in SPELLINGS:
            self.spelling(sp)
        if self.base == "char":
            self.node_table()
        head = ["/* Arrays of arrays of unknown size of %s: sizes, offsets, element" % self.ctype,
                "   addresses, initial data and values of such arrays in every place",
                "   (generated by tools/gen_unknown_size_programs.py). */", ""]
        support = [
            "unsigned int bad, checks;",
            "/* The first check (from 1) whose value is wrong. */",
            "static void check(unsigned int k, unsigned long got, unsigned long want)",
            "{",
            "    checks++;",
            "    if (got != want && !bad)",
            "        bad = k;",
            "}",
        ]
        # The bytes of an object in data and in program memory.
        for kind, pointer in (("bytes", "unsigned char *"), ("rom_bytes", "rom unsigned char *")):
            support += [
                "static void check_%s(unsigned int k, %sgot, rom unsigned char *want, unsigned char n)"
                % (kind, pointer),
                "{",
                "    checks++;",
                "    while (n--)",
                "        if (got[n] != want[n] && !bad)",
                "            bad = k;",
                "}"]
        self.expects += ["/* expect: bad == 0 */", "/* expect: checks == %d */" % self.checks]
        out = head + support + self.decls + [""] + self.functions + \
            ["", "void main(void)", "{"] + self.main + ["}", ""]
        return "\n".join(out + self.expects) + "\n"


def outputs():
    return {"unknown_size_%s.c" % key: Program(key, ctype, size).text() for key, ctype, size in BASES}


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
