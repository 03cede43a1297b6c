#!/usr/bin/env python3
"""Writes the bench programs of byte-array elements at 8-bit indices into
OUTPUT-DIR.

    gen_index_programs.py OUTPUT-DIR

Each array is initialised with a known pattern; then, at indices around
both ends and the middle (and 127, 128 where the array has them), its
elements are read, stored (from a variable, a value computed in W, the
constants 0, 0xFF and another), stepped (a[i]++, ++a[i], a[i]--, --a[i]),
added to (a[i] += x) and compared (a[i] > a[i+1]), with the index an
unsigned char local, an unsigned char global, an expression (i + 1) and a
signed char local through a pointer into the middle of the array. The
results go into globals read back at constant indices. Arrays: 64, 128,
129 and 256 bytes, a static one in the function, one of unknown size
(extern, defined in a second unit), one in the access bank (near, the
non-extended mode only) and a volatile one whose reads and writes are
counted. Arrays of unsigned int of 32, 64 and 65 elements take reads,
stores, a compound addition and a step at the same kinds of index.
Expected values come from a model of the byte arithmetic on the
host (unsigned char wraps at 256, no integer promotion).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

ARRAYS = (  # name, size, storage
    ("s64", 64, "global"), ("e128", 128, "global"), ("e129", 129, "global"),
    ("e256", 256, "global"), ("st40", 40, "static"), ("ext", 200, "extern"),
    ("na16", 16, "near"),
)


def pattern(name, k):
    return (k * 7 + 3 + len(name) * 11) & 0xFF


def indices(size):
    picks = {0, 1, size // 2, size - 2, size - 1}
    picks |= {k for k in (127, 128) if k < size - 1}
    return sorted(k for k in picks if 0 <= k < size - 1)


class Program:
    def __init__(self):
        self.body = []
        self.results = []
        self.results16 = []

    def result(self, value):
        n = len(self.results)
        self.results.append(value & 0xFF)
        return f"r[{n}]"

    def result16(self, value):
        n = len(self.results16)
        self.results16.append(value & 0xFFFF)
        return f"r16[{n}]"


def array_steps(prog, name, size, model):
    """The statements on one array; model holds its bytes as they will be."""
    lines = prog.body
    half = size // 2
    for k in indices(size):
        lines.append(f"    i = idx[{k}]; x = val[{k % 16}]; gi = i;")
        x = val(k % 16)
        lines.append(f"    {prog.result(model[k])} = {name}[i];")
        lines.append(f"    {prog.result(model[k + 1])} = {name}[i + 1];")
        lines.append(f"    {prog.result(model[k])} = {name}[gi];")
        lines.append(f"    if ({name}[i] > {name}[i + 1]) c++;")
        prog.greater += model[k] > model[k + 1]
        lines.append(f"    {name}[i] = x;")
        model[k] = x
        lines.append(f"    {prog.result(model[k])} = {name}[{k}];")
        lines.append(f"    {name}[gi] += x;")
        model[k] = (model[k] + x) & 0xFF
        lines.append(f"    {prog.result(model[k])} = {name}[{k}];")
        lines.append(f"    {name}[i]++;")
        model[k] = (model[k] + 1) & 0xFF
        lines.append(f"    ++{name}[i + 1];")
        model[k + 1] = (model[k + 1] + 1) & 0xFF
        lines.append(f"    {prog.result(model[k])} = {name}[{k}];")
        lines.append(f"    {prog.result(model[k + 1])} = {name}[{k + 1}];")
        lines.append(f"    {name}[gi]--; --{name}[i];")
        model[k] = (model[k] - 2) & 0xFF
        lines.append(f"    {prog.result(model[k])} = {name}[{k}];")
        lines.append(f"    {name}[i] = i * 3;")
        model[k] = (k * 3) & 0xFF
        lines.append(f"    {prog.result(model[k])} = {name}[{k}];")
        lines.append(f"    {name}[gi] = x ^ 0x5A;")
        model[k] = x ^ 0x5A
        lines.append(f"    {prog.result(model[k])} = {name}[{k}];")
        lines.append(f"    gx = x ^ 0xA5; {name}[i] = gx;")
        model[k] = x ^ 0xA5
        lines.append(f"    {prog.result(model[k])} = {name}[{k}];")
        for constant in (0, 0xFF, 0x3C):
            lines.append(f"    {name}[i + 1] = {constant};")
            model[k + 1] = constant
            lines.append(f"    {prog.result(model[k + 1])} = {name}[{k + 1}];")
        lines.append(f"    {name}[i + 1] = {pattern(name, k + 1)};")
        model[k + 1] = pattern(name, k + 1)
        # A signed index from the middle of the array: k - half.
        d = k - half
        if -128 <= d <= 127:
            lines.append(f"    s = (signed char)(idx[{k}] - {half});")
            lines.append(f"    {prog.result(model[k])} = ({name} + {half})[s];")
            lines.append(f"    gx = x; ({name} + {half})[s] = gx;")
            model[k] = x
            lines.append(f"    {prog.result(model[k])} = {name}[{k}];")


INT_ARRAYS = (("w32", 32), ("w64", 64), ("w65", 65))  # name, elements


def int_pattern(name, k):
    return (k * 0x0307 + 0x1234 + len(name) * 0x0101) & 0xFFFF


def int_steps(prog, name, count):
    """The statements on one int array: reads at i and i + 1, stores, a
    compound addition and a step, results in r16."""
    model = [int_pattern(name, k) for k in range(count)]
    lines = prog.body
    for k in indices(count):
        y = (k * 0x0111 + 0x8001) & 0xFFFF
        lines.append(f"    i = idx[{k}];")
        lines.append(f"    {prog.result16(model[k])} = {name}[i];")
        lines.append(f"    {prog.result16(model[k + 1])} = {name}[i + 1];")
        lines.append(f"    {name}[i] = {y};")
        model[k] = y
        lines.append(f"    {prog.result16(model[k])} = {name}[{k}];")
        lines.append(f"    {name}[i] += {name}[i + 1];")
        model[k] = (model[k] + model[k + 1]) & 0xFFFF
        lines.append(f"    {name}[i + 1]++;")
        model[k + 1] = (model[k + 1] + 1) & 0xFFFF
        lines.append(f"    {prog.result16(model[k])} = {name}[{k}];")
        lines.append(f"    {prog.result16(model[k + 1])} = {name}[{k + 1}];")


def val(m):
    return (m * 29 + 0x17) & 0xFF


def init_list(name, size):
    return "{" + ", ".join(str(pattern(name, k)) for k in range(size)) + "}"


def main_program(kind):
    near = kind == "near"
    prog = Program()
    prog.greater = 0
    decls, statics = [], []
    arrays = [a for a in ARRAYS if kind == ("near" if a[2] == "near" else "byte")]
    for name, size, storage in arrays:
        model = [pattern(name, k) for k in range(size)]
        if storage == "global":
            if size > 128:
                decls.append(f"#pragma idata idx_{name}")
            decls.append(f"unsigned char {name}[{size}] = {init_list(name, size)};")
            if size > 128:
                decls.append("#pragma idata")
        elif storage == "extern":
            decls.append(f"extern unsigned char {name}[];")
        elif storage == "near":
            decls += ["#pragma idata access near_arrays",
                      f"near unsigned char {name}[{size}] = {init_list(name, size)};",
                      "#pragma idata"]
        elif storage == "static":
            statics.append(f"    static unsigned char {name}[{size}] = {init_list(name, size)};")
        array_steps(prog, name, size, model)
    if kind == "int":
        for name, count in INT_ARRAYS:
            text = (f"unsigned int {name}[{count}] = {{"
                    + ", ".join(str(int_pattern(name, k)) for k in range(count)) + "};")
            decls += [text] if count < 64 else [f"#pragma idata idx_{name}", text, "#pragma idata"]
            int_steps(prog, name, count)
    what = {"near": "byte arrays in the access bank", "byte": "byte arrays of every size and storage",
            "int": "unsigned int arrays"}[kind]
    header = [f"/* Generated by tools/gen_index_programs.py: {what} at 8-bit",
              "   indices. Do not edit. */"]
    if near:
        header.append(gp.NEAR_MODES)
    elif kind == "byte":
        header.append("/* units: units/index_arrays_b.c */")
    top = max([s for _, s, _ in arrays] + [c for _, c in INT_ARRAYS if kind == "int"])
    lines = header + [
        f"volatile unsigned char idx[{top}] = {{" + ", ".join(str(k) for k in range(top)) + "};",
        "volatile unsigned char val[16] = {" + ", ".join(str(val(m)) for m in range(16)) + "};",
        "unsigned char gi, gx;",
        "unsigned char c;",
    ] + ([f"unsigned char r[{len(prog.results)}];"] if prog.results else []) + (
        ["#pragma udata index_results16", f"unsigned int r16[{len(prog.results16)}];", "#pragma udata"]
        if prog.results16 else []) + [
    ] + decls + ["", "void main(void) {"] + statics + [
        "    unsigned char i, x; signed char s;",
    ] + prog.body + ["}", ""]
    for n, value in enumerate(prog.results):
        lines.append(f"/* expect: r[{n}] == {value} */")
    for n, value in enumerate(prog.results16):
        lines.append(f"/* expect: r16[{n}] == {value} */")
    lines.append(f"/* expect: c == {prog.greater} */")
    return "\n".join(lines) + "\n"


def volatile_program():
    """A volatile array: each indexed read and write happens once."""
    size = 200
    lines = ["/* Generated by tools/gen_index_programs.py: the accesses of a volatile byte",
             "   array at 8-bit indices, counted. Do not edit. */",
             "volatile unsigned char idx[4] = {3, 130, 199, 0};",
             f"volatile unsigned char va[{size}];",
             "volatile unsigned char sv[8];",
             "unsigned char r0, r1;",
             "void main(void) {",
             "    unsigned char i = idx[0], j = idx[1], x = idx[2]; signed char s = (signed char)idx[3];",
             "    va[i] = x;", "    va[j] = 0;", "    r0 = va[i];", "    va[j]++;", "    r1 = va[j];",
             "    sv[s] = x;", "    r0 += sv[s];",
             "}",
             "/* expect: r0 == 142 */", "/* expect: r1 == 1 */",
             "/* expect: writes(va+3:8) == 1 */", "/* expect: reads(va+3:8) == 1 */",
             "/* expect: writes(va+130:8) == 2 */", "/* expect: reads(va+130:8) == 2 */",
             "/* expect: writes(sv:8) == 1 */", "/* expect: reads(sv:8) == 1 */"]
    return "\n".join(lines) + "\n"


# Objects of up to 255 bytes have their element offsets computed in 8 bits;
# 2-D arrays, members, the frame and program memory, and one of 256 bytes
# that keeps 16 bits. name, storage, element type, rows, columns.
OFFSET_ARRAYS = (
    ("m", "global", "unsigned char", 5, 7), ("mi", "global", "int", 4, 6),
    ("m255", "global", "unsigned char", 15, 17), ("big", "global", "unsigned char", 16, 16),
    ("rt", "rom", "unsigned char", 6, 10), ("lm", "local", "unsigned char", 3, 4),
    ("sm", "static", "unsigned int", 3, 5), ("rs.w", "member", "int", 2, 4),
)


class Checks:
    """The declarations and statements of a program whose every result goes
    into a global of its own, rN, with its expectation."""

    def __init__(self):
        self.decls, self.body, self.expects = [], [], []

    def expect(self, text, value, bits):
        name = f"r{len(self.expects)}"
        ctype = {8: "unsigned char", 16: "unsigned int", 32: "unsigned long"}[bits]
        self.decls.append(f"{ctype} {name};")
        self.body.append(f"    {name} = {text};")
        self.expects.append(gp.expect_text(name, bits, value & gp.mask(bits)))


def offsets_program():
    """Elements of small objects at computed indices of every integer type:
    read, written, stepped, through pointers (one past a row's end too)."""
    lines = ["/* Generated by tools/gen_index_programs.py: elements of 2-D arrays, members,",
             "   frame and program-memory arrays at computed indices of every integer type.",
             "   Do not edit. */",
             "volatile unsigned char idx[20] = {" + ", ".join(str(k) for k in range(20)) + "};",
             "struct rec { unsigned char tag; int w[2][4]; unsigned char a[20]; };"]
    checks = Checks()
    decls, body, expects, expect = checks.decls, checks.body, checks.expects, checks.expect
    locals_ = []

    for o, (name, storage, ctype, rows, cols) in enumerate(OFFSET_ARRAYS):
        bits = 8 if ctype == "unsigned char" else 16
        pointee = f"const rom {ctype}" if storage == "rom" else ctype
        locals_.append(f"    {pointee} *p{o};")
        model = [[(r * 37 + c * 11 + 5 + len(name) * 3) & gp.mask(bits) for c in range(cols)]
                 for r in range(rows)]
        init = "{" + ", ".join("{" + ", ".join(str(v) for v in row) + "}" for row in model) + "}"
        if storage == "global":
            section = rows * cols * bits // 8 > 128
            decls += ([f"#pragma idata idx_{name}"] if section else []) + \
                [f"{ctype} {name}[{rows}][{cols}] = {init};"] + (["#pragma idata"] if section else [])
        elif storage == "rom":
            decls.append(f"rom {ctype} {name}[{rows}][{cols}] = {init};")
        elif storage == "local":
            locals_.append(f"    {ctype} {name}[{rows}][{cols}];")
            body += [f"    {name}[{r}][{c}] = {model[r][c]};" for r in range(rows) for c in range(cols)]
        elif storage == "static":
            locals_.append(f"    static {ctype} {name}[{rows}][{cols}] = {init};")
        else:
            decls.append("struct rec rs = {9, " + init + ", {0}};")
        picks = [(0, 0), (rows - 1, cols - 1), (rows // 2, 1)]
        for r, c in picks:
            body.append(f"    i = idx[{r}]; j = idx[{c}]; ii = idx[{r}]; li = idx[{r}]; sc = (signed char)idx[{c}];")
            expect(f"{name}[i][j]", model[r][c], bits)
            expect(f"{name}[ii][sc]", model[r][c], bits)
            expect(f"{name}[li][j]", model[r][c], bits)
            if r + 1 < rows and c >= 1:
                expect(f"{name}[i + 1][j - 1]", model[r + 1][c - 1], bits)
            if r >= 1:
                expect(f"{name}[ii - 1][(int)j]", model[r - 1][c], bits)
        # One past the end of the last row, reached through variables, and
        # back by one.
        body.append(f"    i = idx[{rows - 1}]; j = idx[{cols}];")
        body.append(f"    p{o} = &{name}[i][j];")
        expect(f"p{o}[-1]", model[rows - 1][cols - 1], bits)
        if storage != "rom":
            r, c = rows - 1, cols // 2
            body.append(f"    i = idx[{r}]; j = idx[{c}];")
            body.append(f"    {name}[i][j] = {0x5A};")
            model[r][c] = 0x5A
            expect(f"{name}[{r}][{c}]", 0x5A, bits)
            body.append(f"    {name}[i][j] += 3;")
            model[r][c] += 3
            expect(f"{name}[{r}][{c}]", model[r][c], bits)
            body.append(f"    p{o} = &{name}[i][0];")
            expect(f"p{o}[j]", model[r][c], bits)
    # A 1-D member array at an index computed from two variables.
    body.append("    i = idx[3]; j = idx[4];")
    body.append("    rs.a[i * 3 + j] = 77;")
    expect("rs.a[13]", 77, 8)
    expect("rs.a[(unsigned char)(j * 4 - i)]", 77, 8)
    lines += decls + ["", "void main(void) {"] + locals_ + [
        "    unsigned char i, j; int ii; long li; signed char sc;",
    ] + body + ["}", ""] + expects
    return "\n".join(lines) + "\n"


# Arrays of structures whose members are reached at computed indices:
# name, storage, element count.
MEMBER_ARRAYS = (("mg", "global", 20), ("ms", "static", 6), ("mv", "volatile", 4),
                 ("mr", "rom", 8), ("mf", "far rom", 8))
MEMBER_STRUCT = ("struct el { unsigned char tag; int w; unsigned char pad[3]; long l;\n"
                 "             struct { unsigned char x, y; } in; unsigned char bits : 3; unsigned char more : 4; };")


def member_model(name, k):
    base = k * 29 + len(name) * 5
    return {"tag": (base + 1) & 0xFF, "w": (base * 131 + 7) & 0xFFFF,
            "pad": [(base + 3 * j + 2) & 0xFF for j in range(3)],
            "l": (base * 0x01030507 + 0x11) & 0xFFFFFFFF, "x": (base + 9) & 0xFF, "y": (base + 10) & 0xFF,
            "bits": base & 7, "more": (base >> 3) & 15}


def member_init(e):
    return (f"{{{e['tag']}, {gp.value_literal(e['w'], gp.TYPES['uint'])}, {{{', '.join(str(v) for v in e['pad'])}}}, "
            f"{e['l']}UL, {{{e['x']}, {e['y']}}}, {e['bits']}, {e['more']}}}")


def members_program():
    """Members of structures in arrays at computed indices, whose offsets
    join the array's address: read, written, stepped, through their address,
    at indices of every integer type, in data, program memory and a volatile
    array."""
    lines = ["/* Generated by tools/gen_index_programs.py: members of structures in arrays",
             "   at computed indices, in data, program memory and a volatile array. Do not edit. */",
             "volatile unsigned char idx[20] = {" + ", ".join(str(k) for k in range(20)) + "};",
             MEMBER_STRUCT]
    checks = Checks()
    decls, body, expects, expect = checks.decls, checks.body, checks.expects, checks.expect
    locals_ = []

    for name, storage, count in MEMBER_ARRAYS:
        model = [member_model(name, k) for k in range(count)]
        init = "{" + ", ".join(member_init(e) for e in model) + "}"
        if storage in ("global", "volatile", "rom", "far rom"):
            qualifier = "" if storage == "global" else storage + " "
            decls.append(f"{qualifier}struct el {name}[{count}] = {init};")
        else:
            locals_.append(f"    static struct el {name}[{count}] = {init};")
        writable = storage in ("global", "static", "volatile")
        for k in sorted({0, 1, count // 2, count - 1}):
            e = model[k]
            body.append(f"    i = idx[{k}]; ii = idx[{k}]; sc = (signed char)idx[{k}]; li = idx[{k}];")
            expect(f"{name}[i].tag", e["tag"], 8)
            expect(f"{name}[ii].w", e["w"], 16)
            expect(f"{name}[sc].l", e["l"], 32)
            expect(f"{name}[li].in.y", e["y"], 8)
            expect(f"{name}[i].pad[idx[2]]", e["pad"][2], 8)
            expect(f"{name}[i].bits + {name}[ii].more", e["bits"] + e["more"], 8)
            if k + 1 < count:
                expect(f"{name}[i + 1].in.x", model[k + 1]["x"], 8)
            if k >= 1:
                expect(f"{name}[ii - 1].w", model[k - 1]["w"], 16)
            if not writable:
                continue
            body.append(f"    {name}[i].w = {0x1234 + k};")
            e["w"] = 0x1234 + k
            expect(f"{name}[{k}].w", e["w"], 16)
            body.append(f"    {name}[ii].w += 5; {name}[i].tag++; ++{name}[sc].in.x; {name}[li].l -= 3;")
            e["w"] = (e["w"] + 5) & 0xFFFF
            e["tag"] = (e["tag"] + 1) & 0xFF
            e["x"] = (e["x"] + 1) & 0xFF
            e["l"] = (e["l"] - 3) & 0xFFFFFFFF
            expect(f"{name}[{k}].w", e["w"], 16)
            expect(f"{name}[{k}].tag", e["tag"], 8)
            expect(f"{name}[{k}].in.x", e["x"], 8)
            expect(f"{name}[{k}].l", e["l"], 32)
            body.append(f"    {name}[i].pad[idx[1]] = 0xA5; {name}[i].more = 9;")
            e["pad"][1] = 0xA5
            e["more"] = 9
            expect(f"{name}[{k}].pad[1]", 0xA5, 8)
            expect(f"{name}[{k}].more", 9, 8)
            expect(f"{name}[{k}].bits", e["bits"], 8)
            body.append(f"    pw = &{name}[i].w; *pw ^= 0xFF;")
            e["w"] ^= 0xFF
            expect(f"{name}[{k}].w", e["w"], 16)
    lines += decls + ["", "void main(void) {"] + locals_ + [
        "    unsigned char i; int ii; long li; signed char sc; int *pw;",
    ] + body + ["}", ""] + expects
    return "\n".join(lines) + "\n"


def unit_text():
    name, size = "ext", 200
    return ("/* The second unit of index_arrays.c: an array the first declares without\n"
            "   its size. Generated by tools/gen_index_programs.py. Do not edit. */\n"
            f"#pragma idata idx_{name}\n"
            f"unsigned char {name}[{size}] = {init_list(name, size)};\n")


def outputs():
    return {"index_arrays.c": main_program("byte"), "index_arrays_near.c": main_program("near"),
            "index_int_arrays.c": main_program("int"),
            "index_volatile.c": volatile_program(), "index_offsets.c": offsets_program(),
            "index_members.c": members_program()}


def main(argv):
    return gp.write_programs_with_units_main(argv, outputs, {"index_arrays_b.c": unit_text()})


if __name__ == "__main__":
    sys.exit(main(sys.argv))
