#!/usr/bin/env python3
"""Writes the bench programs of division and remainder by constants into
OUTPUT-DIR.

    gen_const_division_programs.py OUTPUT-DIR

constdiv_loop_TYPE_N: for each integer type, its divisors (1, 2, 3, 5, 7,
10, 100, 255, 256, 1000, powers of two and their neighbours, the largest
values, for a signed type the negative ones, -1 and the most negative value)
in groups; every divisor's quotient and remainder of the dividends that
bound it (0, 1, d - 1, d, d + 1, their negations, the type's extremes, -1,
mixed bits) in a loop over a volatile table, the dividend read from a
place that changes with the divisor: a global, a frame local (at byte 0 or
further on), a parameter of a function the loop calls (straight-line code
there), the object a pointer points at, the table's element itself, and
compound assignments (x /= d, x %= d) on each of those places, one of them
at an index that steps (the address with a side effect).

constdiv_line_TYPE: the same operations in straight-line code on volatile
globals, each a statement of its own, with the reads and writes of a
volatile dividend counted (one read of every byte per division, one read
and one write per compound assignment, 256 among the divisors).

constdiv_promoted: the 8-bit types under -Oi (integer promotion): byte
operands divided by int constants, the results stored as int and as bytes,
compound assignments, and 16-bit values widened to long.

constdiv_ptrdiff: differences of pointers into arrays of elements of 1 to 24
bytes (data memory, near and far program memory), through variables and of
element addresses at variable indices.

constdiv_interrupt: divisions of every width in main's loop while a
high-priority routine that divides too runs at pseudo-random instruction
boundaries (interrupt-every); the routine saves nothing by save=.

Expected values are computed here under C's rules for the target's widths
(int 16 bits, short long 24, long 32, char signed, no integer promotion but
under -Oi): the quotient truncates toward zero, the remainder takes the
dividend's sign, the most negative value divided by -1 wraps to itself.
OUTPUT-DIR/programs.txt lists the files; files no longer generated are
removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

# Divisors, cut to each type (those that do not fit, or are 0, are left out).
COMMON_DIVISORS = (1, 2, 3, 5, 7, 10, 100, 255, 256, 1000, 6, 12, 60, 641, 3600, 10000, 86400,
                   1000000, 0x5A3, 0x12345)


def max_unsigned(bits):
    return gp.mask(bits)


def divisors(t):
    """The divisors of the type, as values of the type, each once."""
    bits = t.bits
    top = gp.max_signed(bits) if t.signed else max_unsigned(bits)
    values = [d for d in COMMON_DIVISORS if d <= top]
    for k in (4, 7, 8, bits // 2, bits - 2, bits - 1):
        for d in ((1 << k) - 1, 1 << k, (1 << k) + 1):
            if 1 <= d <= top:
                values.append(d)
    values += [top, top - 1, top // 2 + 1, top // 3]
    if t.signed:
        most_negative = -(1 << (bits - 1))
        values += [-1, -2, -3, -7, -10, -16, most_negative, most_negative + 1]
        values += [-d for d in (100, 1000, 256, 255, 641, 10000) if d <= top]
    else:
        values += [(1 << (bits - 1)) + 1, (1 << (bits - 1)) - 1]
    seen = []
    for d in values:
        d = gp.convert(d, t)
        if d != 0 and d not in seen:
            seen.append(d)
    return seen


def dividends(t, d):
    """The dividends that bound the divisor, the type's extremes and mixed
    bits, as values of the type, each once."""
    bits = t.bits
    a = abs(d)
    values = [0, 1, a - 1, a, a + 1, 2 * a - 1, 2 * a, gp.MIXED_HIGH, gp.MIXED_LOW, 0x3C5AF00F]
    if t.signed:
        values += [-1, -a, -a + 1, -a - 1, -(1 << (bits - 1)), gp.max_signed(bits)]
    else:
        values += [gp.mask(bits), gp.mask(bits) - 1, 1 << (bits - 1)]
    seen = []
    for x in values:
        x = gp.convert(x, t)
        if x not in seen:
            seen.append(x)
    return seen


def quotient(x, d):
    return gp.truncating_division(x, d)


def remainder(x, d):
    return x - d * quotient(x, d)


def divisor_text(d, t):
    """The divisor as the source writes it: a bare decimal where that is
    its value in the operation's type, else the type's constant."""
    if 0 < d <= 0x7F or (t.bits >= 16 and 0 < d <= 0x7FFF) or (t.bits >= 32 and 0 < d <= 0x7FFFFFFF):
        return str(d)
    if t.signed and d < 0 and -d <= 0x7F:
        return f"-{-d}"
    return f"(({t.c_name}){gp.literal(d, t.bits)})"


def expect(location, t, value):
    return gp.expect_text(location, t.bits, value & gp.mask(t.bits))


# The places a loop step reads its dividend from (x is the table element
# just read): (setup, operand); the compound forms operate on the place.
PLACES = (
    ("g = x;", "g"),
    ("l = x;", "l"),
    ("far_l = x;", "far_l"),
    (None, "p"),  # a parameter of the step function
    ("g = x;", "*pt"),
    ("", "in_x[k]"),
)
COMPOUND = (
    ("g = x;", "g"),
    ("l = x;", "l"),
    ("g = x;", "*pt"),
    ("a[k] = x;", "a[k]"),
    ("a[j] = x;", "a[j++]"),  # the address steps: j counts the compound steps
)
GROUP = 5  # divisors per loop program


def loop_program(t, name, group):
    lines = [f"/* Generated by tools/gen_const_division_programs.py: quotients and",
             f"   remainders of {t.c_name} by constants in a loop. Do not edit. */"]
    layout = gp.DataLayout(name)
    size = t.bits // 8
    functions = []
    calls = []
    for n, d in enumerate(group):
        xs = dividends(t, d)
        count = len(xs)
        layout.declare("idata", size * count, f"volatile {t.c_name} in{n}[{count}] = {{"
                       + ", ".join(gp.literal(x, t.bits) for x in xs) + "};")
        layout.declare("udata", size * count, f"{t.c_name} q{n}[{count}];")
        layout.declare("udata", size * count, f"{t.c_name} r{n}[{count}];")
        dt = divisor_text(d, t)
        setup, place = PLACES[n % len(PLACES)]
        csetup, cplace = COMPOUND[n % len(COMPOUND)]
        body = [f"    for (k = 0; k < {count}; k++) {{", f"        x = in_x[k];", "        j = 0;"]
        if place == "p":
            functions.append(f"static void step{n}({t.c_name} p, unsigned char k)\n{{\n"
                             f"    q{n}[k] = p / {dt};\n    r{n}[k] = p % {dt};\n}}")
            body.append(f"        step{n}(x, k);")
        else:
            if setup:
                body.append(f"        {setup}")
            body.append(f"        q{n}[k] = {place} / {dt};")
            body.append(f"        r{n}[k] = {place} % {dt};")
        # The compound forms: the quotient checked through the place, the
        # remainder by a second pass.
        for op, results in (("/", "q"), ("%", "r")):
            body.append(f"        {csetup}")
            body.append(f"        {cplace} {op}= {dt};")
            target = cplace.replace("j++", "j - 1")
            body.append(f"        c{results}{n}[k] = {target};")
        body.append("    }")
        layout.declare("udata", size * count, f"{t.c_name} cq{n}[{count}];")
        layout.declare("udata", size * count, f"{t.c_name} cr{n}[{count}];")
        in_x = f"in{n}"
        text = "\n".join(body).replace("in_x", in_x)
        functions.append(f"static void divide{n}(void)\n{{\n"
                         f"    {t.c_name} pad[3];\n"
                         f"    {t.c_name} l, x, far_l;\n"
                         f"    {t.c_name} *pt = &g;\n"
                         f"    unsigned char k, j;\n"
                         f"    pad[0] = 0; pad[2] = pad[0];\n"
                         + text + "\n}")
        calls.append(f"    divide{n}();")
        for i, x in enumerate(xs):
            lines.append(expect(f"q{n}[{i}]", t, quotient(x, d)))
            lines.append(expect(f"r{n}[{i}]", t, remainder(x, d)))
            lines.append(expect(f"cq{n}[{i}]", t, quotient(x, d)))
            lines.append(expect(f"cr{n}[{i}]", t, remainder(x, d)))
    most = max(len(dividends(t, d)) for d in group)
    layout.declare("udata", size * (1 + most), f"{t.c_name} g, a[{most}];")
    return gp.program_of_functions(lines[:2] + layout.lines + lines[2:], functions, calls)


def line_program(t, name):
    """Each case a statement of its own, the dividends volatile globals."""
    lines = [f"/* Generated by tools/gen_const_division_programs.py: quotients and",
             f"   remainders of {t.c_name} by constants in straight-line code. Do not edit. */"]
    layout = gp.DataLayout(name)
    size = t.bits // 8
    picks = [d for d in divisors(t) if abs(d) in (3, 7, 10, 100, 1000, 255, 256, 60, 641)
             or abs(d) == gp.max_signed(t.bits)]
    cases = []
    for d in picks:
        xs = dividends(t, d)
        for x in (xs[3], xs[-1], xs[1 if len(xs) < 3 else 2]):
            cases.append((x, d))
    layout.declare("idata", size * len(cases), f"volatile {t.c_name} vin[{len(cases)}] = {{"
                   + ", ".join(gp.literal(x, t.bits) for x, _ in cases) + "};")
    layout.declare("udata", size, f"volatile {t.c_name} vd;")
    for column in range(4):
        layout.declare("udata", size * len(cases), f"{t.c_name} lq{column}[{len(cases)}];")
    stmts = []
    for i, (x, d) in enumerate(cases):
        dt = divisor_text(d, t)
        stmts.append(f"    lq0[{i}] = vin[{i}] / {dt};")
        stmts.append(f"    vd = vin[{i}];")
        stmts.append(f"    lq1[{i}] = vd % {dt};")
        stmts.append(f"    lq3[{i}] = vd / {dt};")
        stmts.append(f"    vd /= {dt};")
        stmts.append(f"    lq2[{i}] = vd;")
        lines.append(expect(f"lq0[{i}]", t, quotient(x, d)))
        lines.append(expect(f"lq1[{i}]", t, remainder(x, d)))
        lines.append(expect(f"lq2[{i}]", t, quotient(x, d)))
        lines.append(expect(f"lq3[{i}]", t, quotient(x, d)))
    # vd, each case: written by the copy and the compound assignment, read
    # by the remainder, the quotient, the compound assignment and the copy
    # out.
    lines.append(f"/* expect: reads(vd:{t.bits}) == {4 * len(cases)} */")
    lines.append(f"/* expect: writes(vd:{t.bits}) == {2 * len(cases)} */")
    functions = ["static void straight(void)\n{\n" + "\n".join(stmts) + "\n}"]
    return gp.program_of_functions(lines[:2] + layout.lines + lines[2:], functions,
                                   ["    straight();"])


def promoted_program():
    """The 8-bit types with integer promotion: the division is an int's."""
    lines = ["/* Generated by tools/gen_const_division_programs.py: byte operands",
             "   divided by constants under integer promotion. Do not edit. */",
             "/* options: -Oi */"]
    layout = gp.DataLayout("constdiv_promoted")
    functions, calls = [], []
    int_t, long_t = gp.TYPES["int"], gp.TYPES["long"]
    for key in ("char", "uchar"):
        t = gp.TYPES[key]
        ds = [3, 7, 10, 100, 255, 256, 1000, -3, -10, -128, -200]
        xs = dividends(t, 10) + [gp.convert(0x80, t), gp.convert(0x7F, t)]
        xs = list(dict.fromkeys(xs))
        count = len(xs)
        layout.declare("idata", count, f"volatile {t.c_name} p_{key}[{count}] = {{"
                       + ", ".join(gp.literal(x, 8) for x in xs) + "};")
        for n, d in enumerate(ds):
            layout.declare("udata", 2 * count, f"int pi_{key}{n}[{count}];")
            layout.declare("udata", count, f"{t.c_name} pb_{key}{n}[{count}];")
            layout.declare("udata", count, f"{t.c_name} pc_{key}{n}[{count}];")
            op = "/" if n % 2 == 0 else "%"
            calc = quotient if op == "/" else remainder
            body = [f"    for (k = 0; k < {count}; k++) {{",
                    f"        x = p_{key}[k];",
                    f"        pi_{key}{n}[k] = x {op} {d};",
                    f"        pb_{key}{n}[k] = x {op} {d};",
                    f"        x {op}= {d};",
                    f"        pc_{key}{n}[k] = x;",
                    "    }"]
            functions.append(f"static void promote_{key}{n}(void)\n{{\n    {t.c_name} x;\n"
                             "    unsigned char k;\n" + "\n".join(body) + "\n}")
            calls.append(f"    promote_{key}{n}();")
            for i, x in enumerate(xs):
                v = calc(x, d)
                lines.append(expect(f"pi_{key}{n}[{i}]", int_t, v))
                lines.append(expect(f"pb_{key}{n}[{i}]", t, v))
                lines.append(expect(f"pc_{key}{n}[{i}]", t, v))
    # 16-bit values widened to long and divided there.
    for key in ("int", "uint"):
        t = gp.TYPES[key]
        xs = dividends(t, 10)
        count = len(xs)
        layout.declare("idata", 2 * count, f"volatile {t.c_name} w_{key}[{count}] = {{"
                       + ", ".join(gp.literal(x, 16) for x in xs) + "};")
        for n, d in enumerate((10, 1000, -7)):
            layout.declare("udata", 4 * count, f"long wl_{key}{n}[{count}];")
            op = "%" if n == 1 else "/"
            calc = quotient if op == "/" else remainder
            functions.append(f"static void widen_{key}{n}(void)\n{{\n    unsigned char k;\n"
                             f"    for (k = 0; k < {count}; k++)\n"
                             f"        wl_{key}{n}[k] = (long)w_{key}[k] {op} {d}L;\n}}")
            calls.append(f"    widen_{key}{n}();")
            for i, x in enumerate(xs):
                lines.append(expect(f"wl_{key}{n}[{i}]", long_t, calc(x, d)))
    return gp.program_of_functions(lines[:3] + layout.lines + lines[3:], functions, calls)


# Element types of the pointer differences: (declaration of the type, size).
ELEMENTS = (
    ("unsigned char", 1), ("int", 2), ("struct e3 { char b[3]; }", 3), ("long", 4),
    ("struct e5 { char b[5]; }", 5), ("struct e6 { int w[3]; }", 6),
    ("struct e12 { long w[3]; }", 12), ("struct e24 { long w[6]; }", 24),
)
PAIRS = ((7, 2), (2, 7), (0, 0), (9, 0), (0, 9), (5, 4))


def ptrdiff_program():
    lines = ["/* Generated by tools/gen_const_division_programs.py: pointer",
             "   differences, exact divisions by the element size. Do not edit. */"]
    decls = []
    functions, calls = [], []
    int_t = gp.TYPES["int"]
    layout = gp.DataLayout("constdiv_ptrdiff")
    layout.declare("idata", 2 * len(PAIRS), "volatile unsigned char vi[%d] = {%s};" % (
        2 * len(PAIRS), ", ".join(str(v) for pair in PAIRS for v in pair)))
    for n, (decl, size) in enumerate(ELEMENTS):
        typename = decl.split(" {")[0] if decl.startswith("struct") else decl
        if decl.startswith("struct"):
            decls.append(decl + ";")
        layout.declare("udata", 10 * size, f"{typename} arr{n}[10];")
        for place in ("d", "r"):
            layout.declare("udata", 2 * len(PAIRS), f"int {place}{n}[{len(PAIRS)}];")
        body = ["    for (k = 0; k < %d; k++) {" % len(PAIRS),
                "        i = vi[2 * k];", "        j = vi[2 * k + 1];",
                f"        d{n}[k] = &arr{n}[i] - &arr{n}[j];",
                f"        p = &arr{n}[i]; q = arr{n} + j;",
                f"        r{n}[k] = p - q;", "    }"]
        functions.append(f"static void differ{n}(void)\n{{\n    {typename} *p, *q;\n"
                         "    unsigned char k, i, j;\n" + "\n".join(body) + "\n}")
        calls.append(f"    differ{n}();")
        for k, (i, j) in enumerate(PAIRS):
            lines.append(expect(f"d{n}[{k}]", int_t, i - j))
            lines.append(expect(f"r{n}[{k}]", int_t, i - j))
    # Program memory: near and far pointers to a table of 3-byte records.
    decls.append("struct rec { char b[3]; };")
    decls.append("rom struct rec rtab[10] = {{1, 2, 3}};")
    decls.append("far rom struct rec ftab[10] = {{4, 5, 6}};")
    layout.declare("udata", 4 * len(PAIRS), f"int rd[{len(PAIRS)}], fd[{len(PAIRS)}];")
    functions.append("static void differ_rom(void)\n{\n    rom struct rec *p, *q;\n"
                     "    far rom struct rec *fp, *fq;\n    unsigned char k, i, j;\n"
                     f"    for (k = 0; k < {len(PAIRS)}; k++) {{\n"
                     "        i = vi[2 * k];\n        j = vi[2 * k + 1];\n"
                     "        p = &rtab[i]; q = &rtab[j];\n        rd[k] = p - q;\n"
                     "        fp = &ftab[i]; fq = &ftab[j];\n        fd[k] = fp - fq;\n    }\n}")
    calls.append("    differ_rom();")
    for k, (i, j) in enumerate(PAIRS):
        lines.append(expect(f"rd[{k}]", int_t, i - j))
        lines.append(expect(f"fd[{k}]", int_t, i - j))
    return gp.program_of_functions(lines[:2] + decls + layout.lines + lines[2:], functions, calls)


# The divisions main runs while the routine interrupts it: (type, divisor).
INTERRUPTED = (("uchar", 10), ("char", -7), ("uint", 10), ("int", 100), ("uslong", 1000),
               ("slong", -3), ("ulong", 10), ("long", 641), ("uchar", 3), ("uint", 7))


def interrupt_program():
    lines = ["/* Generated by tools/gen_const_division_programs.py: divisions of",
             "   every width interrupted at instruction boundaries by a routine",
             "   that divides too. Do not edit. */",
             "/* interrupt-every: high 13 5 */"]
    layout = gp.DataLayout("constdiv_interrupt")
    steps = 12
    body = []
    for n, (key, d) in enumerate(INTERRUPTED):
        t = gp.TYPES[key]
        size = t.bits // 8
        xs = (dividends(t, d) * 2)[:steps]
        layout.declare("idata", size * steps, f"volatile {t.c_name} iv{n}[{steps}] = {{"
                       + ", ".join(gp.literal(x, t.bits) for x in xs) + "};")
        layout.declare("udata", 2 * size * steps, f"{t.c_name} iq{n}[{steps}], ir{n}[{steps}];")
        dt = divisor_text(gp.convert(d, t), t)
        body.append(f"        iq{n}[k] = iv{n}[k] / {dt};")
        body.append(f"        ir{n}[k] = iv{n}[k] % {dt};")
        for i, x in enumerate(xs):
            lines.append(expect(f"iq{n}[{i}]", t, quotient(x, d)))
            lines.append(expect(f"ir{n}[{i}]", t, remainder(x, d)))
    layout.declare("udata", 8, "unsigned char isr_count, isr_q8; unsigned int isr_q16;"
                   " unsigned long isr_q32;")
    routine = ["void isr_high(void);",
               "#pragma code high_vector=0x08",
               "void high_vector(void)", "{", "  _asm GOTO isr_high _endasm", "}",
               "#pragma code",
               "#pragma interrupt isr_high",
               "void isr_high(void)", "{",
               "    isr_count++;",
               "    isr_q8 = isr_count % 3 + isr_count / 7;",
               "    isr_q16 = (isr_q16 + 12345) / 10;",
               "    isr_q32 = (isr_q32 + 987654321UL) % 100000UL;",
               "}"]
    main = ["void main(void)", "{", "    unsigned char k;",
            f"    for (k = 0; k < {steps}; k++) {{"] + body + ["    }", "}"]
    return "\n".join(lines[:4] + layout.lines + routine + main + lines[4:]) + "\n"


def outputs():
    texts = {}
    for t in gp.TYPES.values():
        ds = divisors(t)
        for index in range(0, len(ds), GROUP):
            name = f"constdiv_loop_{t.key}_{index // GROUP}"
            texts[name + ".c"] = loop_program(t, name, ds[index:index + GROUP])
        name = f"constdiv_line_{t.key}"
        texts[name + ".c"] = line_program(t, name)
    texts["constdiv_promoted.c"] = promoted_program()
    texts["constdiv_ptrdiff.c"] = ptrdiff_program()
    texts["constdiv_interrupt.c"] = interrupt_program()
    return texts


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
