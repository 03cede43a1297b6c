#!/usr/bin/env python3
"""Writes the bench programs of two operands whose code runs one after the other.

    gen_operand_programs.py OUTPUT-DIR

Each case is one statement x = LEFT op RIGHT. LEFT and RIGHT are each one of
the kinds of KINDS: products, quotients and remainders by variables and by
constants, a constant, 1 << c, an indexed read p[i] of 16- or 32-bit
elements, a call, a read through a near or far program-memory pointer or a
data pointer, a comma and a variable; of 8, 16, 24 or 32 bits, signed or
not, some of them cast from another width. The code of one operand runs
while the other's value waits, so a value left in a place that the other's
code overwrites (the multiplier's product, the math library's areas, W,
the flags, FSR0, TBLPTR, a static parameter) comes out wrong. op is one of
+ - & | ^ * / % << >> == < and ?: (LEFT ? RIGHT : K, or sel ? LEFT :
RIGHT). x is a frame local, a parameter, a static local, a banked global,
an object through a pointer or, in the non-extended mode only, a near
global; its value is copied into the global rN that an "expect:" comment
checks.

The table is a covering design, the same every time: every LEFT kind with
every RIGHT kind under every class of operator (CLASSES), those of
EVERY_WIDTH at every width into a frame local or a parameter, the others
at two widths into every destination in turn. The operator of a class,
the signedness and x's type turn with the kinds, the class and the width;
an operand's cast with its own kind, the class and the width alone, so
that it meets every kind on the other side. The near destination and -sco
take every pair of kinds once more, at two and at four widths, the class
turning (both in the non-extended mode only, which has near data and
makes frame locals and parameters static with -sco; the extended mode
ignores it). The calls programs nest calls in the arguments of calls, two
deep, of the same function and of others (one that calls it), also with
-sco. operands_reported.c holds the statements the faults were reported
with, each into a frame local, their values checked against the reported
ones when the programs are written. A program holds at most
CASES_PER_PROGRAM cases, each a function of its own.

The values are computed on the host by the model of tools/gen_programs.py
(no integer promotion: an 8-bit operation is done in 8 bits). A shift count
that would not be below the width is masked, a divisor that would be 0 (or
-1 under the signed minimum) has 3 added, in the program's text too.
Stale programs of the output directory are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

TYPE_KEYS = ("char", "uchar", "int", "uint", "slong", "uslong", "long", "ulong")
TYPES = [gp.TYPES[k] for k in TYPE_KEYS]
CHAR, UCHAR = gp.TYPES["char"], gp.TYPES["uchar"]
BY_WIDTH = {(t.bits, t.signed): t for t in TYPES}

KINDS = ("mulv", "mulc", "divv", "divc", "modv", "modc", "const", "shl1", "idx16", "idx32",
         "call", "rptr", "frptr", "dptr", "comma", "var")
# The operators by the classes of code they have.
CLASSES = (("+",), ("-",), ("&", "|", "^"), ("*",), ("/", "%"), ("<<", ">>"), ("==", "<"), ("?:",))
DESTINATIONS = ("frame", "param", "static", "banked", "pointer")
# The classes that meet every width (the others two), into a frame local or
# a parameter: values that wait for a destination in the frame take other
# places than for one in data memory.
EVERY_WIDTH = (("+",), ("-",), ("/", "%"))
STACK = ("frame", "param")
TITLES = {"frame": "a frame local", "param": "a parameter", "static": "a static local",
          "banked": "a banked global", "pointer": "an object through a pointer",
          "near": "a near global"}
CASES_PER_PROGRAM = 60

# The variables of each type: a and b the operands of products, quotients
# and remainders, v the variable, e the object of the data pointer, and the
# values of the call, the tables and the arrays.
VALUES = {
    "char": dict(a=-93, b=5, v=0x4C, e=-3, f=21, rom=(0x11, -0x2E), far=(0x22, 0x6D)),
    "uchar": dict(a=205, b=7, v=0x9E, e=0x35, f=0xC8, rom=(0x11, 0xD2), far=(0x22, 0x93)),
    "int": dict(a=-1234, b=37, v=0x5A3C, e=-300, f=-21, rom=(0x1111, -0x2EE1), far=(0x2222, 0x6D01),
                arr=(12, 260, -101, 99)),
    "uint": dict(a=50000, b=300, v=0xA5C3, e=0x1F2, f=0x8765, rom=(0x1111, 0xD2E1), far=(0x2222, 0x93F1),
                 arr=(12, 260, 0xF101, 99)),
    "slong": dict(a=-1000000, b=1234, v=0x3C5A1E, e=-70000, f=0x123456, rom=(0x111111, -0x2EE1D2),
                  far=(0x222222, 0x6D0104)),
    "uslong": dict(a=0xFFFFA2, b=5000, v=0xC35A1E, e=0x1F2E3, f=0xFEDCBA, rom=(0x111111, 0xD2E1F0),
                   far=(0x222222, 0x93F102)),
    "long": dict(a=-123456789, b=-77777, v=0x3C5A1E87, e=-100000, f=-0x12345678,
                 rom=(0x11111111, -0x2EE1D2C3), far=(0x22222222, 0x6D010405),
                 arr=(0x10000, -0x12345, 0x7FFF8000, 99)),
    "ulong": dict(a=3000000000, b=35, v=0xC35A1E87, e=0x1F2E3D, f=0x89ABCDEF, rom=(0x11111111, 0xD2E1F0C3),
                  far=(0x22222222, 0x93F10203), arr=(0x10000, 0xFFFEDCBB, 0x80000001, 99)),
}
INDEX = 2    # i
COUNT = 3    # c, the count of 1 << c
# Constant operands per width; the factors and divisors of the constant kinds.
CONSTANTS = {8: (0x5A, 0x81, 0x03, 0xFE), 16: (0x1234, 0x8001, 0x00FF, 0xFF00),
             24: (0x123456, 0x800001, 0x00FFFF, 0xFF0000),
             32: (0x12345678, 0x80000001, 0x0000FFFF, 0xFFFF0000)}
FACTORS = (7, 10, 0x31, 3)
DIVISORS = (10, 7, 16, 3)
SHIFT_MASK = {8: 7, 16: 15, 24: 15, 32: 31}


class Expr:
    """An expression's text, type and value, the commas it evaluates and
    the names it needs declared."""

    def __init__(self, text, ctype, value, commas=0, uses=(), atomic=True):
        self.text, self.ctype, self.value = text, ctype, gp.convert(value, ctype)
        self.commas, self.uses, self.atomic = commas, frozenset(uses), atomic

    def cast(self, ctype):
        return Expr(f"({ctype.c_name})({self.text})", ctype, self.value, self.commas, self.uses)

    def typed(self, ctype):
        """The expression converted to ctype by an assignment or an argument."""
        return Expr(self.text, ctype, self.value, self.commas, self.uses, self.atomic)


def small_constant(value, ctype=None):
    """A constant of the type: a decimal of type char when it fits, else
    with a suffix (32 bits) or cast."""
    if ctype is None or (ctype.bits == 8 and ctype.signed):
        return Expr(str(value), CHAR, value)
    if ctype.bits == 32:
        return Expr(f"{value}{'L' if ctype.signed else 'UL'}", ctype, value)
    return Expr(f"({ctype.c_name}){value}", ctype, value)


def binary(op, left, right):
    value, ctype = gp.evaluate(op, left.value, left.ctype, right.value, right.ctype, False)
    return Expr(f"{left.text} {op} {right.text}", ctype, value, left.commas + right.commas,
                left.uses | right.uses, atomic=False)


def variable(name, ctype):
    return Expr(name, ctype, VALUES[ctype.key][name.split("_")[0]], uses={name})


def operand(kind, ctype, turn):
    """The operand of a kind of the type (idx16 and idx32 of their width),
    turn choosing among its constants."""
    k = ctype.key
    a, b = variable(f"a_{k}", ctype), variable(f"b_{k}", ctype)
    by = small_constant(FACTORS[turn % 4] if kind == "mulc" else DIVISORS[turn % 4],
                        ctype if turn % 2 and ctype.bits == 32 else None)
    if kind == "mulv":
        return binary("*", a, b)
    if kind == "divv":
        return binary("/", a, b)
    if kind == "modv":
        return binary("%", a, b)
    if kind in ("mulc", "divc", "modc"):
        return binary({"mulc": "*", "divc": "/", "modc": "%"}[kind], a, by)
    if kind == "const":
        pattern = CONSTANTS[ctype.bits][turn % 4]
        return Expr(gp.constant_text(pattern, ctype), ctype, pattern)
    if kind == "shl1":
        one = Expr("1", CHAR, 1) if ctype == CHAR else Expr(f"({ctype.c_name})1", ctype, 1)
        return parenthesised(binary("<<", one, Expr("c", UCHAR, COUNT, uses={"c"})))
    if kind in ("idx16", "idx32"):
        ctype = BY_WIDTH[(16 if kind == "idx16" else 32, ctype.signed)]
        return Expr(f"p_{ctype.key}[i]", ctype, VALUES[ctype.key]["arr"][INDEX], uses={f"p_{ctype.key}", "i"})
    if kind == "call":
        return Expr(f"f_{k}()", ctype, VALUES[k]["f"], uses={f"f_{k}"})
    if kind == "rptr":
        return Expr(f"(*rp_{k})", ctype, VALUES[k]["rom"][1], uses={f"rp_{k}"})
    if kind == "frptr":
        return Expr(f"(*fp_{k})", ctype, VALUES[k]["far"][1], uses={f"fp_{k}"})
    if kind == "dptr":
        return Expr(f"(*dp_{k})", ctype, VALUES[k]["e"], uses={f"dp_{k}"})
    if kind == "comma":
        return Expr(f"(cnt++, b_{k})", ctype, VALUES[k]["b"], 1, {"cnt", f"b_{k}"})
    assert kind == "var"
    return variable(f"v_{k}", ctype)


def parenthesised(e):
    return e if e.atomic else Expr(f"({e.text})", e.ctype, e.value, e.commas, e.uses)


def usable_count(left, right):
    """RIGHT as a shift count of LEFT: masked when it is not below the width."""
    if gp.convert(right.value, UCHAR) < left.ctype.bits:
        return right
    return parenthesised(binary("&", right, Expr(str(SHIFT_MASK[left.ctype.bits]), CHAR,
                                                 SHIFT_MASK[left.ctype.bits])))


def usable_divisor(left, right):
    """RIGHT as a divisor of LEFT: 3 added when it is 0, or -1 under the signed minimum."""
    common = gp.common_type(left.ctype, right.ctype, False)
    divisor, dividend = gp.convert(right.value, common), gp.convert(left.value, common)
    if divisor != 0 and not (divisor == -1 and dividend == -(1 << (common.bits - 1))):
        return right
    return parenthesised(binary("+", right, Expr("3", CHAR, 3)))


def combine(op, left, right, turn):
    """LEFT op RIGHT; ?: as LEFT ? RIGHT : K or, every other turn, sel ? LEFT : RIGHT."""
    left, right = parenthesised(left), parenthesised(right)
    if op in ("<<", ">>"):
        return binary(op, left, usable_count(left, right))
    if op in ("/", "%"):
        return binary(op, left, usable_divisor(left, right))
    if op != "?:":
        return binary(op, left, right)
    uses = left.uses | right.uses
    if turn % 2:
        chosen = turn % 4 == 1
        sel = "s1" if chosen else "s0"
        ctype = gp.common_type(left.ctype, right.ctype, False)
        taken = left if chosen else right
        return Expr(f"{sel} ? {left.text} : {right.text}", ctype, taken.value, taken.commas, uses | {sel},
                    atomic=False)
    other = Expr(gp.constant_text(0x5A & gp.mask(right.ctype.bits), right.ctype), right.ctype, 0x5A)
    taken = right if left.value else other
    return Expr(f"{left.text} ? {right.text} : {other.text}", right.ctype, taken.value,
                left.commas + (right.commas if left.value else 0), uses, atomic=False)


class Case:
    """x = EXPR into a destination; key is (LEFT kind, RIGHT kind, class,
    width) of a case of the table."""

    def __init__(self, destination, expr, x_type, title, key=None):
        self.destination, self.expr, self.x_type, self.title = destination, expr, x_type, title
        self.key = key
        self.expected = gp.convert(expr.value, x_type)


def other_width(ctype, turn):
    """A type of another width than ctype's, chosen by turn."""
    choices = [t for t in TYPES if t.bits != ctype.bits]
    return choices[turn % len(choices)]


WIDTHS = (8, 16, 24, 32)
FIXED_WIDTH = {"idx16": 16, "idx32": 32}


def table_operand(kind, width, signed, variant, turn):
    """An operand of a kind whose value has the width: variants 0 and 1 of
    that width, 2 cast from the next narrower width (8 bits from 32), 3
    from the width two steps away; idx16 and idx32 cast when the width is
    not theirs."""
    wi = WIDTHS.index(width)
    inner = FIXED_WIDTH.get(kind) or {2: WIDTHS[(wi + 3) % 4], 3: WIDTHS[(wi + 2) % 4]}.get(variant, width)
    e = operand(kind, BY_WIDTH[(inner, signed)], turn)
    return e.cast(BY_WIDTH[(width, signed)]) if inner != width else e


def table_case(li, ri, ci, wi, destination):
    """The case of LEFT kind li, RIGHT kind ri, operator class ci and width
    wi. The operator of the class, the signedness and the other type of x
    turn with the kinds; the cast of an operand turns with its own kind,
    the class and the width, so that it meets every kind on the other side."""
    turn = li * 7 + ri * 3 + ci + wi * 5
    width = WIDTHS[wi]
    ops = CLASSES[ci]
    op = ops[(li + ri + wi + wi // 2) % len(ops)]
    left = table_operand(KINDS[li], width, (li + ri + ci + wi) % 2 == 0, (wi + li + ci) % 4, turn)
    right = table_operand(KINDS[ri], width, (3 * li + ri + ci // 2 + wi) % 2 == 1, (wi + ri + ci + 2) % 4,
                          turn + 1)
    expr = combine(op, left, right, turn)
    x_type = expr.ctype if turn % 3 else other_width(expr.ctype, turn // 3)
    return Case(destination, expr, x_type, f"{KINDS[li]} {op} {KINDS[ri]}, {width} bits",
                (KINDS[li], KINDS[ri], ci, width))


def table_widths(turn, ci):
    """The widths a class meets for a pair of kinds: those of EVERY_WIDTH
    all, the others two, turning."""
    return range(len(WIDTHS)) if CLASSES[ci] in EVERY_WIDTH else (turn % 2, turn % 2 + 2)


def operator_cases():
    """{program group: cases} of the whole table: every pair of kinds with
    every class, those of EVERY_WIDTH at every width into the frame and the
    others at two widths into every destination, turning; the near
    destination with every pair of kinds at two widths and -sco (a frame
    local or a parameter) at every width, the class turning."""
    groups = {d: [] for d in DESTINATIONS + ("near", "frame_sco", "param_sco")}
    for li in range(len(KINDS)):
        for ri in range(len(KINDS)):
            for ci in range(len(CLASSES)):
                for wi in table_widths(li + ri + ci, ci):
                    turn = li + ri + ci + wi
                    destination = (STACK[turn % 2] if CLASSES[ci] in EVERY_WIDTH
                                   else DESTINATIONS[turn % len(DESTINATIONS)])
                    groups[destination].append(table_case(li, ri, ci, wi, destination))
            for wi in (li + ri) % 2, (li + ri) % 2 + 2:
                groups["near"].append(table_case(li, ri, (li + 3 * ri + wi) % len(CLASSES), wi, "near"))
            for wi in range(len(WIDTHS)):
                sco = ("frame", "param")[(li + ri + wi) % 2]
                groups[sco + "_sco"].append(table_case(li, ri, (3 * li + ri + wi + 1) % len(CLASSES), wi, sco))
    return groups


# --------------------------------------------------------------------------
# Calls in the arguments of calls: s(a, b) divides (a when b is 0), m(a, b)
# is a - b * 3, g(v) calls s(v, 2); per type T the functions s_T, m_T, g_T.

def model_s(a, b, ctype):
    if b == 0:
        return a
    if ctype.signed and b == -1 and a == -(1 << (ctype.bits - 1)):
        raise ValueError("signed minimum by -1")
    return gp.evaluate("/", a, ctype, b, ctype, False)[0]


def model_m(a, b, ctype):
    product, product_type = gp.evaluate("*", b, ctype, 3, CHAR, False)
    return gp.evaluate("-", a, ctype, product, product_type, False)[0]


CALL_SHAPES = (
    ("s", ("s", "A", "B"), "C"),
    ("s", "A", ("s", "B", "C")),
    ("s", ("s", "A", "B"), ("s", "C", "D")),
    ("s", ("s", ("s", "A", "B"), "C"), "D"),
    ("s", "A", ("s", "B", ("s", "C", "D"))),
    ("s", ("g", "A"), "B"),
    ("m", ("s", "A", "B"), ("g", "C")),
    ("s", ("m", "A", ("s", "B", "C")), "D"),
    ("m", "A", ("m", "B", ("g", "C"))),
    ("m", ("g", "A"), ("s", "B", ("g", "C"))),
    ("s", ("G", "A"), ("m", "B", "C")),
)
ARGUMENT_KINDS = ("var", "const", "mulv", "divc", "call", "idx16", "rptr", "comma", "shl1", "modv",
                  "frptr", "dptr", "mulc", "idx32", "divv", "modc")


def call_expr(shape, ctype, args, other):
    """The call of shape with the argument expressions args; G is g of the
    type other, cast."""
    if isinstance(shape, str):
        return args[shape]
    name, *operands = shape
    if name == "G":
        inner = call_expr(("g", operands[0]), other, args, other)
        return inner.cast(ctype)
    values = [call_expr(o, ctype, args, other) for o in operands]
    values = [v.typed(ctype) for v in values]  # converted at the call
    if name == "s":
        value = model_s(values[0].value, values[1].value, ctype)
    elif name == "m":
        value = model_m(values[0].value, values[1].value, ctype)
    else:
        value = model_s(values[0].value, 2, ctype)
    return Expr(f"{name}_{ctype.key}({', '.join(v.text for v in values)})", ctype, value,
                sum(v.commas for v in values), frozenset().union(*(v.uses for v in values)) | {f"{name}_{ctype.key}"})


def nested_call_cases():
    cases, turn = [], 0
    for ti, ctype in enumerate(TYPES):
        for si, shape in enumerate(CALL_SHAPES):
            other = TYPES[(ti + 3 + si) % 8]
            for attempt in range(len(ARGUMENT_KINDS)):
                args = {}
                for j, slot in enumerate("ABCD"):
                    kind = ARGUMENT_KINDS[(turn + 3 * j + attempt) % len(ARGUMENT_KINDS)]
                    arg_type = ctype if (turn + j) % 3 else other_width(ctype, turn + j)
                    args[slot] = operand(kind, arg_type, turn + j)
                try:
                    expr = call_expr(shape, ctype, args, other)
                    break
                except ValueError:
                    continue
            destination = DESTINATIONS[turn % len(DESTINATIONS)]
            cases.append(Case(destination, expr, ctype, "calls nested in arguments"))
            turn += 1
    return cases


# --------------------------------------------------------------------------
# The statements the reports gave, with the values C gives them.

REPORTED = """\
unsigned char a = 5, c = 3;
unsigned int b = 1000;
static unsigned int f(void) { return 21; }
int d[4] = {12, 260, 101, 99};
int *p = d;
unsigned char i = 2, c1 = 1;
int v = -3;
unsigned short long U = 0xFFFFA2;
unsigned long v35 = 35UL;
static long sdiv(long a, long b) { return b == 0 ? a : a / b; }
static int g(int v) { return sdiv((long)v * 10, 3L); }
"""
U8, U16, I16 = gp.TYPES["uchar"], gp.TYPES["uint"], gp.TYPES["int"]
USL, LONG, ULONG = gp.TYPES["uslong"], gp.TYPES["long"], gp.TYPES["ulong"]


def reported_cases():
    """(local type, statement, result, model value, value C gives)."""
    a, c, b = Expr("a", U8, 5), Expr("c", U8, 3), Expr("b", U16, 1000)
    f = Expr("f()", U16, 21)
    seven = Expr("7", CHAR, 7)
    one_c = lambda count: binary("<<", Expr("1", CHAR, 1), count)  # noqa: E731
    v, c1 = Expr("v", I16, -3), Expr("c1", U8, 1)
    p_i = Expr("p[i]", I16, 101)
    ba = binary("*", b, a)
    u = Expr("U", USL, 0xFFFFA2)
    quotient = binary("/", Expr("(long)(U / 10)", LONG, binary("/", u, Expr("10", CHAR, 10)).value),
                      Expr("16L", LONG, 16))
    v35 = Expr("v35", ULONG, 35)
    remainder = binary("%", Expr("9UL", ULONG, 9), binary("/", v35, Expr("5UL", ULONG, 5)))
    s_inner = model_s(100, 7, LONG)
    g_value = model_s(gp.convert(gp.convert(model_s(5 * 10, 3, LONG), I16), LONG), 3, LONG)
    return [
        (U16, "x = b * a + c * 7;", binary("+", ba, binary("*", c, seven)).value, 5021),
        (U16, "x = b * a + (1 << c);", binary("+", ba, one_c(c)).value, 5008),
        (U16, "x = b * a + f();", binary("+", ba, f).value, 5021),
        (U16, "x = b * a - c * 7;", binary("-", ba, binary("*", c, seven)).value, 4979),
        (I16, "x = v * 10 + (1 << c1);",
         binary("+", binary("*", v, Expr("10", CHAR, 10)), one_c(c1)).value, -28),
        (I16, "x = p[i] + (1 << c1);", binary("+", p_i, one_c(c1)).value, 103),
        (LONG, "x = ((long)(U / 10)) / 16L;", quotient.value, 0x19999),
        (ULONG, "x = 9UL % (v35 / 5UL);", remainder.value, 2),
        (LONG, "x = sdiv(sdiv(100L, 7L), 3L);", model_s(s_inner, 3, LONG), 4),
        (LONG, "x = sdiv((long)g(5), 3L);", g_value, 5),
    ]


def reported_program(sco):
    lines = ["/* Generated by tools/gen_operand_programs.py: the statements of the fault reports,",
             "   each into a frame local. Do not edit. */"]
    if sco:
        lines += ["/* options: -sco */", "/* modes: traditional */"]
    lines += [REPORTED.rstrip()]
    bodies, expects = [], []
    for n, (ctype, statement, value, c_value) in enumerate(reported_cases(), 1):
        if value != c_value:
            raise AssertionError(f"the model gives {value} for {statement} (C: {c_value})")
        lines.append(f"{ctype.c_name} r{n};")
        bodies.append(f"static void case{n}(void)\n{{\n    {ctype.c_name} x;\n    {statement}\n    r{n} = x;\n}}")
        expects.append(gp.expect_text(f"r{n}", ctype.bits, value & gp.mask(ctype.bits)))
    calls = "".join(f"    case{n}();\n" for n in range(1, len(bodies) + 1))
    return "\n".join(lines + [""] + bodies + ["", "void main(void)\n{\n" + calls + "}"] + expects) + "\n"


# --------------------------------------------------------------------------
# The programs.

def literal(value, ctype):
    return gp.literal(value & gp.mask(ctype.bits), ctype.bits)


class Program:
    def __init__(self, name, title, cases, near=False, sco=False):
        self.name, self.title, self.cases, self.near, self.sco = name, title, cases, near, sco

    def declarations(self, uses, layout):
        """The operands' objects and functions the cases use, in a fixed order."""
        rom, functions = [], []
        for ctype in TYPES:
            k, values = ctype.key, VALUES[ctype.key]
            for var in ("a", "b", "v", "e"):
                if f"{var}_{k}" in uses or (var == "e" and f"dp_{k}" in uses):
                    layout.declare("idata", ctype.bits // 8,
                                   f"{ctype.c_name} {var}_{k} = {literal(values[var], ctype)};")
            if f"dp_{k}" in uses:
                layout.declare("idata", 2, f"{ctype.c_name} *dp_{k} = &e_{k};")
            if f"p_{k}" in uses:
                items = ", ".join(literal(x, ctype) for x in values["arr"])
                layout.declare("idata", 4 * ctype.bits // 8, f"{ctype.c_name} d_{k}[4] = {{{items}}};")
                layout.declare("idata", 2, f"{ctype.c_name} *p_{k} = d_{k};")
            for name, qualifier, table in (("rp", "rom", "rom"), ("fp", "far rom", "far")):
                if f"{name}_{k}" in uses:
                    items = ", ".join(literal(x, ctype) for x in values[table])
                    rom.append(f"{qualifier} {ctype.c_name} {name}t_{k}[2] = {{{items}}};")
                    layout.declare("udata", 3 if name == "fp" else 2,
                                   f"{qualifier} {ctype.c_name} *{name}_{k};")
            if f"f_{k}" in uses:
                functions.append(f"static {ctype.c_name} f_{k}(void) {{ return {literal(values['f'], ctype)}; }}")
        for ctype in TYPES:
            k, t = ctype.key, ctype.c_name
            if {f"s_{k}", f"g_{k}"} & uses:
                functions.append(f"static {t} s_{k}({t} a, {t} b) {{ return b == 0 ? a : a / b; }}")
            if f"m_{k}" in uses:
                functions.append(f"static {t} m_{k}({t} a, {t} b) {{ return a - b * 3; }}")
            if f"g_{k}" in uses:
                functions.append(f"static {t} g_{k}({t} v) {{ return s_{k}(v, 2); }}")
        for name, ctype, value in (("i", UCHAR, INDEX), ("c", UCHAR, COUNT), ("s0", UCHAR, 0),
                                   ("s1", UCHAR, 1)):
            if name in uses:
                layout.declare("idata", 1, f"{ctype.c_name} {name} = {value};")
        if "cnt" in uses:
            layout.declare("udata", 1, "unsigned char cnt;")
        return rom, functions

    def case_function(self, n, case):
        t, e = case.x_type.c_name, case.expr.text
        d = case.destination
        if d == "frame":
            body = [f"    {t} x;", f"    x = {e};", f"    r{n} = x;"]
        elif d == "param":
            body = [f"    x = {e};", f"    r{n} = x;"]
        elif d == "static":
            body = [f"    static {t} x;", f"    x = {e};", f"    r{n} = x;"]
        elif d == "banked":
            body = [f"    r{n} = {e};"]
        elif d == "near":
            body = [f"    n_{case.x_type.key} = {e};", f"    r{n} = n_{case.x_type.key};"]
        elif n % 2:
            body = [f"    {t} *q;", f"    q = &r{n};", f"    *q = {e};"]
        else:
            body = [f"    q_{case.x_type.key} = &r{n};", f"    *q_{case.x_type.key} = {e};"]
        parameter = f"{t} x" if d == "param" else "void"
        return f"/* {case.title} */\nstatic void c{n}({parameter})\n{{\n" + "\n".join(body) + "\n}"

    def text(self):
        layout = gp.DataLayout(self.name)
        uses = frozenset().union(*(c.expr.uses for c in self.cases))
        rom, functions = self.declarations(uses, layout)
        pointers, near_types = set(), set()
        for n, case in enumerate(self.cases, 1):
            layout.declare("udata", case.x_type.bits // 8, f"{case.x_type.c_name} r{n};")
            if case.destination == "pointer" and n % 2 == 0:
                pointers.add(case.x_type.key)
            if case.destination == "near":
                near_types.add(case.x_type.key)
        for ctype in TYPES:
            if ctype.key in pointers:
                layout.declare("udata", 2, f"{ctype.c_name} *q_{ctype.key};")
        head = [f"/* Generated by tools/gen_operand_programs.py: x = LEFT op RIGHT, x {self.title}"
                + (", with -sco" if self.sco else "") + ". Do not edit. */"]
        if self.sco:
            head.append("/* options: -sco */")
        if self.sco or self.near:
            head.append(gp.NEAR_MODES)
        out = ["\n".join(head), "\n".join(layout.lines)]
        if near_types:
            out.append("\n".join([f"#pragma udata access {self.name}_near"]
                                 + [f"near {t.c_name} n_{t.key};" for t in TYPES if t.key in near_types]
                                 + ["#pragma udata"]))
        if rom:
            out.append("\n".join(rom))
        if any(c.destination == "static" for c in self.cases):
            # the static locals in a section of their own, which no bank boundary crosses
            out.append(f"#pragma udata {self.name}_statics")
        elif self.sco:
            # likewise the static parameters and locals of -sco
            out.append(f"#pragma udata {self.name}_locals")
        out += functions
        main = []
        for ctype in TYPES:
            for name in ("rp", "fp"):
                if f"{name}_{ctype.key}" in uses:
                    main.append(f"    {name}_{ctype.key} = {name}t_{ctype.key} + 1;")
        expects = []
        for n, case in enumerate(self.cases, 1):
            out.append(self.case_function(n, case))
            main.append(f"    c{n}({'0x5A' if case.destination == 'param' else ''});")
            expects.append(gp.expect_text(f"r{n}", case.x_type.bits, case.expected & gp.mask(case.x_type.bits)))
        if "cnt" in uses:
            expects.append(f"/* expect: cnt == {sum(c.expr.commas for c in self.cases)} */")
        out.append("void main(void)\n{\n" + "\n".join(main) + "\n}")
        return "\n\n".join(out) + "\n" + "\n".join(expects) + "\n"


def parts(cases):
    count = -(-len(cases) // CASES_PER_PROGRAM)
    size = -(-len(cases) // count)
    return [cases[k:k + size] for k in range(0, len(cases), size)]


def outputs():
    programs = []
    for group, cases in operator_cases().items():
        destination = cases[0].destination
        for index, piece in enumerate(parts(cases), 1):
            programs.append(Program(f"operands_{group}_part{index}", TITLES[destination], piece,
                                    destination == "near", group.endswith("_sco")))
    calls = nested_call_cases()
    for sco in (False, True):
        for index, piece in enumerate(parts(calls), 1):
            name = "operands_calls" + ("_sco" if sco else "") + f"_part{index}"
            programs.append(Program(name, "of calls nested in arguments", piece, sco=sco))
    texts = {p.name + ".c": p.text() for p in programs}
    texts["operands_reported.c"] = reported_program(False)
    texts["operands_reported_sco.c"] = reported_program(True)
    return texts


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
