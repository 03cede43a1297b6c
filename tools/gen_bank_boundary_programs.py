#!/usr/bin/env python3
"""Writes the bench programs of data across a bank boundary into OUTPUT-DIR.

    gen_bank_boundary_programs.py OUTPUT-DIR

Two placements of the bench (tests/bench/loader.h):

- "data-banks: joined": the banks 1 and 2 are one region, where the section
  larger than a bank goes first, from 0x100. Each program puts one object
  across the boundary 0x1FF/0x200 (a 16-, 24- or 32-bit scalar split at
  every byte, a structure member, an array element, an element of an array
  larger than a bank) by what comes before it in a named section larger than
  a bank, or is an object larger than a bank of the default section, and
  reaches it by every kind of access: stores, reads, arithmetic, compound
  assignments, steps before and after, comparisons and truth tests, a call's
  argument and result, the math library's products and quotients, shifts,
  negation and complement, whole structure copies; each statement's value
  lands in a variable of its own (a case each).
- "data-banks: one": every region is one bank. Each program has more than a
  bank of data in its default sections (udata and idata, and with -scs the
  static locals of korvash-traditional) and works on objects of several of
  the pieces the compiler cuts them into, alternately.

Every value is unsigned and of one width per statement, so the host model
(wrapping at each type's width) computes what the target does with or
without integer promotion. Files no longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

C_TYPE = {16: "unsigned int", 24: "unsigned short long", 32: "unsigned long"}
BOUNDARY = 0x100  # the boundary's offset in the joined region


def statements(x, bits, seed):
    """(C statements, [(result name, bits, value)]) of every kind of access
    of the lvalue x of the width, over the default-section globals g (an
    operand) and r1.. (results) and the flags f1.. (8 bits)."""
    m = gp.mask(bits)
    k = [(seed * 0x9E3779B1 + i * 0x7F4A7C15) & m for i in range(8)]
    g = (k[7] | 3) & m
    state = {"x": 0}
    lines, results = [], []
    n = {"r": 0, "f": 0}

    def result(value, flag=False):
        kind = "f" if flag else "r"
        n[kind] += 1
        name = f"{kind}{n[kind]}"
        results.append((name, 8 if flag else bits, value & (0xFF if flag else m)))
        return name

    def setx(v):
        state["x"] = v & m

    def X():
        return state["x"]

    def line(text):
        lines.append(f"    {text}")

    setx(k[0]); line(f"{x} = 0x{k[0]:X};"); line(f"{result(X())} = {x};")
    setx(g + k[1]); line(f"{x} = g + 0x{k[1]:X};"); line(f"{result(X())} = {x};")
    line(f"{result(X() + g)} = {x} + g;")
    line(f"{result(X() - g)} = {x} - g;")
    setx(X() + g); line(f"{x} += g;"); line(f"{result(X())} = {x};")
    setx(X() - k[2]); line(f"{x} -= 0x{k[2]:X};"); line(f"{result(X())} = {x};")
    setx(X() | k[3]); line(f"{x} |= 0x{k[3]:X};"); line(f"{result(X())} = {x};")
    setx(X() & k[4]); line(f"{x} &= 0x{k[4]:X};"); line(f"{result(X())} = {x};")
    setx(X() ^ g); line(f"{x} ^= g;"); line(f"{result(X())} = {x};")
    setx(X() + 1); line(f"{x}++;"); line(f"{result(X())} = {x};")
    setx(X() - 1); line(f"{x}--;"); line(f"{result(X())} = {x};")
    setx(X() + 1); line(f"{result(X())} = ++{x};")
    before = X(); setx(X() - 1); line(f"{result(before)} = {x}--;")
    setx(0xFF); line(f"{x} = 0xFF;"); setx(X() + 1); line(f"{x}++;"); line(f"{result(X())} = {x};")
    setx(X() - 1); line(f"--{x};"); line(f"{result(X())} = {x};")
    line(f"{result(int(X() == k[5]), True)} = {x} == 0x{k[5]:X};")
    line(f"{result(int(X() == 0xFF), True)} = {x} == 0xFF;")
    line(f"{result(int(X() > g), True)} = {x} > g;")
    line(f"{result(int(X() < g), True)} = {x} < g;")
    line(f"{result(int(X() != g), True)} = {x} != g;")
    line(f"{result(int(X() >= 0x100), True)} = {x} >= 0x100;")
    line(f"if ({x}) {result(1, True)} = 1;")
    line(f"{result(X() + 1)} = pass{bits}({x});")
    setx(g + 1); line(f"{x} = pass{bits}(g);"); line(f"{result(X())} = {x};")
    setx(k[6]); line(f"{x} = 0x{k[6]:X};")
    line(f"{result(X() * g)} = {x} * g;")
    setx(X() * 3); line(f"{x} *= 3;"); line(f"{result(X())} = {x};")
    line(f"{result(X() // 7)} = {x} / 7;")
    line(f"{result(X() % 10)} = {x} % 10;")
    line(f"{result(X() // g)} = {x} / g;")
    line(f"{result(X() >> 3)} = {x} >> 3;")
    setx(X() << 2); line(f"{x} <<= 2;"); line(f"{result(X())} = {x};")
    setx(-X()); line(f"{x} = -{x};"); line(f"{result(X())} = {x};")
    setx(~X()); line(f"{x} = ~{x};"); line(f"{result(X())} = {x};")
    return lines, results, g


def support_lines(bits):
    t = C_TYPE[bits]
    return [f"{t} pass{bits}({t} v)", "{", "    return v + 1;", "}"]


def joined_program(name, declarations, x, bits, seed, extra_expect=()):
    """A program of the joined placement: the declarations put x across the
    boundary; the statements reach it every way."""
    t = C_TYPE[bits]
    lines, results, g = statements(x, bits, seed)
    rs = [r for r in results if r[0].startswith("r")]
    fs = [r for r in results if r[0].startswith("f")]
    text = ["/* data-banks: joined */",
            f"/* {name}: {x} lies across the bank boundary 0x1FF/0x200 */"]
    text += declarations
    text += ["#pragma udata", f"{t} g = 0x{g:X};"]
    text += [f"{t} {', '.join(r[0] for r in rs)};", f"unsigned char {', '.join(f[0] for f in fs)};", ""]
    text += support_lines(bits) + ["", "void main(void)", "{"] + lines + ["}", ""]
    for r in results:
        text.append(f"/* expect: {r[0]}:{r[1]} == 0x{r[2]:X} */")
    text += list(extra_expect)
    return "\n".join(text) + "\n", len(results)


def pad_section(name, before):
    """A named section whose first object takes `before` bytes."""
    return [f"#pragma udata {name}", f"unsigned char pad[{before}];"]


def joined_outputs():
    outputs, cases = {}, 0
    seed = 1
    # A scalar split at every byte.
    for bits in (16, 24, 32):
        for below in range(1, bits // 8):
            name = f"bank_boundary_scalar{bits}_{below}_{bits // 8 - below}"
            decl = pad_section("across", BOUNDARY - below) + [f"{C_TYPE[bits]} x;", "unsigned char after[8];"]
            text, n = joined_program(name, decl, "x", bits, seed)
            outputs[name + ".c"] = text
            cases += n
            seed += 1
    # Members of a structure: the int across, the long above, whole copies.
    decl = pad_section("across", BOUNDARY - 2) + [
        "struct rec { unsigned char c; unsigned int i; unsigned long l; } s;",
        "#pragma udata", "struct rec s2, s3 = { 0x5A, 0x1234, 0x89ABCDEF };"]
    text, n = joined_program("bank_boundary_member16", decl, "s.i", 16, seed)
    text = text.replace("void main(void)\n{\n", "void main(void)\n{\n    s = s3;\n    s2 = s;\n    s.l += s2.i;\n")
    text += ("/* expect: s2:8 == 0x5A */\n/* expect: s2+1:16 == 0x1234 */\n/* expect: s2+3:32 == 0x89ABCDEF */\n"
             "/* expect: s:8 == 0x5A */\n/* expect: s+3:32 == 0x89ABE023 */\n")
    outputs["bank_boundary_member16.c"] = text
    cases += n + 5
    seed += 1
    decl = pad_section("across", BOUNDARY - 3) + [
        "struct rec { unsigned char c; unsigned long l; } s;"]
    text, n = joined_program("bank_boundary_member32", decl, "s.l", 32, seed)
    outputs["bank_boundary_member32.c"] = text
    cases += n
    seed += 1
    # An element of an array: arr[1] across; another by a run-time index.
    decl = pad_section("across", BOUNDARY - 6) + ["unsigned long arr[4];", "#pragma udata",
                                                   "unsigned char one = 1;"]
    text, n = joined_program("bank_boundary_element32", decl, "arr[1]", 32, seed)
    text = text.replace("void main(void)\n{\n", "void main(void)\n{\n    arr[one] = 0x01020304;\n"
                        "    arr[one + 1] = arr[one] + 1;\n")
    text += "/* expect: arr[2] == 0x01020305 */\n"
    outputs["bank_boundary_element32.c"] = text
    cases += n + 1
    seed += 1
    # An element of an array larger than a bank, in a named section.
    decl = ["#pragma udata across", "unsigned char first;", "unsigned int big[150];"]
    text, n = joined_program("bank_boundary_large_array", decl, "big[127]", 16, seed)
    outputs["bank_boundary_large_array.c"] = text
    cases += n
    seed += 1
    # An object larger than a bank in the default section (a piece of its
    # own): its elements on both sides of the boundary, one across.
    decl = ["#pragma udata", "unsigned char huge[301];"]
    text, n = joined_program("bank_boundary_default_large", decl, "(*(unsigned long *)&huge[254])", 32, seed)
    text = text.replace("void main(void)\n{\n", "void main(void)\n{\n    huge[255] = 1;\n    huge[256] = 2;\n"
                        "    huge[300] = huge[255] + huge[256];\n")
    text += "/* expect: huge[300] == 3 */\n"
    outputs["bank_boundary_default_large.c"] = text
    cases += n + 1
    return outputs, cases


def one_bank_program(name, scs):
    """More than a bank in the default sections, worked on across pieces."""
    text = ["/* data-banks: one */", f"/* {name}: the default sections hold more than a bank */"]
    if scs:
        text += ["/* modes: traditional */", "/* options: -scs */"]
    text += ["unsigned char a[200];", "unsigned long la;", "unsigned char b[150];", "unsigned int ib;",
             "unsigned char c[120];", "unsigned long lc;",
             "unsigned char ia[200] = { 1, 2, 3 };", "unsigned long lia = 0x10203040;",
             "unsigned char ib2[100] = { 9 };", "unsigned int iib = 0x1234;", "unsigned long out1, out2, out3;",
             "unsigned int out4, out5;", ""]
    body = ["void work(void)", "{"]
    if scs:
        body += ["    unsigned char local[180];", "    unsigned long acc;", "    unsigned int k;",
                 "    for (k = 0; k < 180; k++) local[k] = (unsigned char)k;",
                 "    acc = 0;", "    for (k = 0; k < 180; k++) acc += local[k];", "    out3 = acc;"]
    else:
        body += ["    out3 = 16110;"]
    body += ["}"]
    main = ["void main(void)", "{", "    unsigned char i;",
            "    for (i = 0; i < 200; i++) a[i] = i;",
            "    for (i = 0; i < 150; i++) b[i] = i + 1;",
            "    for (i = 0; i < 120; i++) c[i] = i + 2;",
            "    la = 0x01020304;", "    ib = 0x0506;", "    lc = la + ib;",
            "    la += lc;", "    ib -= a[199];", "    lc ^= lia;",
            "    out1 = la + lc + a[7] + b[149] + c[119] + ia[2] + ib2[0];",
            "    out2 = lia + iib;", "    iib += ib;", "    out4 = iib;", "    out5 = ib + a[100] + b[100];",
            "    work();", "}", ""]
    la = (0x01020304 + 0x01020304 + 0x0506) & 0xFFFFFFFF
    ib = (0x0506 - 199) & 0xFFFF
    lc = ((0x01020304 + 0x0506) ^ 0x10203040) & 0xFFFFFFFF
    out1 = (la + lc + 7 + 150 + 121 + 3 + 9) & 0xFFFFFFFF
    out2 = 0x10203040 + 0x1234
    iib = (0x1234 + ib) & 0xFFFF
    out5 = (ib + 100 + 101) & 0xFFFF
    expects = [("la", la), ("ib", ib), ("lc", lc), ("out1", out1), ("out2", out2), ("out4", iib),
               ("out5", out5), ("out3", 16110), ("a[150]", 150), ("b[0]", 1), ("c[1]", 3)]
    text += body + [""] + main + [f"/* expect: {n} == {v} */" for n, v in expects]
    return "\n".join(text) + "\n", len(expects)


def outputs():
    result, _ = joined_outputs()
    for name, scs in (("bank_boundary_one_bank", False), ("bank_boundary_one_bank_scs", True)):
        result[name + ".c"], _ = one_bank_program(name, scs)
    return result


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--count":
        joined, cases = joined_outputs()
        cases += sum(one_bank_program(n, s)[1] for n, s in (("a", False), ("b", True)))
        print(f"{len(joined) + 2} programs, {cases} cases")
        sys.exit(0)
    sys.exit(gp.write_programs_main(sys.argv, outputs))
