#!/usr/bin/env python3
"""Writes the bench programs of values carried through locals into
OUTPUT-DIR.

    gen_constprop_programs.py OUTPUT-DIR

Constants stored into automatic locals and operated on in later statements,
which the optimiser may compute at compile time:

  - constprop_ops_TYPE, one per integer type: every binary operator
    (+ - * / % << >> & | ^ and the six comparisons) of two locals, every
    compound assignment by a local and by a constant, ~ - ! of a local, a
    chain of compound assignments, and the value stored into a local of
    every other type and operated on there. The expected values come from
    tools/gen_programs.py's model of the target's arithmetic. The cases the
    model leaves to the target (a division or remainder by zero, the most
    negative value divided by -1, a shift by the width below 32 bits) are computed once
    through locals and once through volatile globals, whose values no
    compiler knows, and the program checks that both agree.
  - constprop_flow: joins where every path stores one value and where
    paths disagree, loops that run zero, one and many times, loops that
    assign a variable or leave it alone, break, continue, goto, switch,
    a local whose address is taken, a static and a volatile local, a
    parameter assigned a constant, stores inside conditional and logical
    operators and nested assignments.
  - constprop_loops: products of a loop's counter by a constant summed over
    the loop, counters of every width stepping up and down by constants in
    for, while and do loops and loops stepping in their body, products read
    before and after the step in one turn, continue before and after the
    step, and bodies that assign the counter elsewhere.
  - constprop_chains: chained stores of a constant through globals and
    locals of every integer type (`z = g = K` with z read later or not, a
    chain of several locals, the global changed afterwards, a volatile
    global, a narrower global or local in the chain).

Files no longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

BINARY = ["+", "-", "*", "/", "%", "<<", ">>", "&", "|", "^",
          "==", "!=", "<", "<=", ">", ">="]
COMPOUND = ["+", "-", "*", "/", "%", "<<", ">>", "&", "|", "^"]
UNARY = ["~", "-", "!"]
CHAIN = [("+=", 0x20), ("*=", 0x101), ("/=", 7), ("-=", 3), ("%=", 1000), ("<<=", 2),
         ("^=", 0x5A), (">>=", 1), ("|=", 0x81), ("&=", 0x3F7)]


def operand_pairs(ctype):
    """(a, b) values of ctype for the binary operators: a mixed pattern and
    a small one, both signs where the type has them, and the extremes."""
    bits = ctype.bits
    top = gp.mask(bits)
    values = [
        (0xFFFFFFF0, 0x20),
        (0x7A5C3E91, 0x13),
        (top >> 1, 3),               # the largest signed value
        (1 << (bits - 1), top),      # the most negative value and -1 (all ones)
        (-1234567, -35),
    ]
    return [(gp.convert(a, ctype), gp.convert(b, ctype)) for a, b in values]


def shift_count(value, ctype):
    return value % ctype.bits


class Case:
    def __init__(self, body, result_type, value=None):
        self.body = body                # lines of the case's function
        self.result_type = result_type  # of rN
        self.value = value              # None: the case checks agreement (rN == 1)


def lit(value, ctype):
    return gp.literal(value & gp.mask(ctype.bits), ctype.bits)


def undefined_here(op, a, b, ctype):
    """Whether the model leaves a op b to the target."""
    try:
        if op in ("<<", ">>"):
            gp.evaluate(op, a, ctype, b, gp.UCHAR, False)
        else:
            gp.evaluate(op, a, ctype, b, ctype, False)
    except ValueError:
        return True
    if op in ("/", "%") and ctype.signed and b == -1 and a == -(1 << (ctype.bits - 1)):
        return True
    return False


def agreement(ctype, computation, a, b):
    """A case whose value the target gives: computed through locals and
    through volatile globals, which must agree."""
    t = ctype.c_name
    body = [f"    {t} a, b, t;",
            f"    a = {lit(a, ctype)};",
            f"    b = {lit(b, ctype)};",
            f"    va_{ctype.key} = a;",
            f"    vb_{ctype.key} = b;",
            f"    {computation('a', 'b', 't')}",
            f"    {computation(f'va_{ctype.key}', f'vb_{ctype.key}', f'vt_{ctype.key}')}",
            f"    r@ = t == vt_{ctype.key};"]
    return Case(body, gp.UCHAR, None)


def binary_case(op, a, b, ctype):
    t = ctype.c_name
    if op in ("<<", ">>"):
        b = shift_count(b, ctype)
    if undefined_here(op, a, b, ctype):
        return agreement(ctype, lambda x, y, r: f"{r} = {x} {op} {y};", a, b)
    if op in ("<<", ">>"):
        value, _ = gp.evaluate(op, a, ctype, b, gp.UCHAR, False)
    else:
        value, _ = gp.evaluate(op, a, ctype, b, ctype, False)
    body = [f"    {t} a, b, t;",
            f"    a = {lit(a, ctype)};",
            f"    b = {lit(b, ctype)};",
            f"    t = a {op} b;",
            "    r@ = t;"]
    return Case(body, ctype, gp.convert(value, ctype))


def compound_case(op, a, b, ctype, by_constant):
    t = ctype.c_name
    if op in ("<<", ">>"):
        b = shift_count(b, ctype)
    if undefined_here(op, a, b, ctype):
        return agreement(ctype, lambda x, y, r: f"{r} = {x}; {r} {op}= {y};", a, b)
    value = gp.evaluate_compound(op, a, ctype, b, ctype)
    right = gp.constant_text(b & gp.mask(ctype.bits), ctype) if by_constant else "b"
    body = [f"    {t} a, b;",
            f"    a = {lit(a, ctype)};",
            f"    b = {lit(b, ctype)};",
            f"    a {op}= {right};",
            "    r@ = a;"]
    return Case(body, ctype, value)


def unary_case(op, a, ctype):
    value, _ = gp.evaluate_unary(op, a, ctype, False)
    body = [f"    {ctype.c_name} a, t;",
            f"    a = {lit(a, ctype)};",
            f"    t = {op}a;",
            "    r@ = t;"]
    return Case(body, ctype, gp.convert(value, ctype))


def chain_case(start, ctype):
    body = [f"    {ctype.c_name} x, k;", f"    k = {lit(0x20, ctype)};",
            f"    x = {lit(start, ctype)};", "    x += k;"]
    x = gp.evaluate_compound("+", gp.convert(start, ctype), ctype, gp.convert(0x20, ctype), ctype)
    for op, operand in CHAIN:
        if op in ("<<=", ">>="):
            operand %= ctype.bits
        y = gp.convert(operand, ctype)
        if op in ("/=", "%=") and y == 0:
            continue
        body.append(f"    x {op} {gp.constant_text(y & gp.mask(ctype.bits), ctype)};")
        x = gp.evaluate_compound(op[:-1], x, ctype, y, ctype)
    body.append("    r@ = x;")
    return Case(body, ctype, x)


def narrowing_case(a, ctype, other):
    """A value stored into a local of another type, operated on there and
    stored back."""
    u = gp.convert(a, other)
    u = gp.evaluate_compound("*", u, other, gp.convert(3, other), other)
    u = gp.evaluate_compound("+", u, other, gp.convert(1, other), other)
    value = gp.convert(u, ctype)
    body = [f"    {ctype.c_name} a;",
            f"    {other.c_name} u;",
            f"    a = {lit(a, ctype)};",
            "    u = a;",
            "    u *= 3;",
            "    u += 1;",
            "    a = u;",
            "    r@ = a;"]
    return Case(body, ctype, value)


def ops_cases(ctype):
    cases = []
    pairs = operand_pairs(ctype)
    for op in BINARY:
        for a, b in pairs:
            cases.append(binary_case(op, a, b, ctype))
    for op in COMPOUND:
        for i, (a, b) in enumerate(pairs):
            cases.append(compound_case(op, a, b, ctype, i % 2 == 1))
    for op in UNARY:
        for a, _ in pairs[:3]:
            cases.append(unary_case(op, a, ctype))
    # A 32-bit value shifted by 32 or more is not one value on the target
    # (README, "Not yet"): only the narrower widths.
    for op in ("<<", ">>") if ctype.bits < 32 else ():
        cases.append(agreement(ctype, lambda x, y, r, op=op: f"{r} = {x} {op} {y};",
                               pairs[1][0], ctype.bits))
    for a, _ in pairs[:2]:
        cases.append(chain_case(a, ctype))
    for other in gp.TYPES.values():
        if other is not ctype:
            cases.append(narrowing_case(pairs[1][0], ctype, other))
    return cases


def program_text(title, cases, extra_globals=()):
    lines = ["/* Generated by tools/gen_constprop_programs.py:",
             f"   {title}. Do not edit. */", ""]
    lines += list(extra_globals)
    layout = gp.DataLayout("cp")
    for i, case in enumerate(cases, 1):
        layout.declare("udata", case.result_type.bits // 8, f"{case.result_type.c_name} r{i};")
    lines += layout.lines
    lines.append("")
    for i, case in enumerate(cases, 1):
        bits = case.result_type.bits
        value = 1 if case.value is None else case.value
        lines.append(gp.expect_text(f"r{i}", bits, value & gp.mask(bits)))
        lines.append(f"static void case{i}(void)")
        lines.append("{")
        lines += [line.replace("r@", f"r{i}") for line in case.body]
        lines.append("}")
        lines.append("")
    lines += gp.main_of_cases(len(cases))
    return "\n".join(lines) + "\n"


def ops_program(ctype):
    volatiles = [f"volatile {ctype.c_name} va_{ctype.key}, vb_{ctype.key}, vt_{ctype.key};"]
    return program_text(f"{ctype.c_name} constants carried through locals into every operator",
                        ops_cases(ctype), volatiles)


def c(body, result_type, value):
    return Case(["    " + line for line in body.strip("\n").split("\n")], result_type, value)


INT = gp.INT
LONG = gp.TYPES["long"]

# The flow cases: (body, result type, value); g1 and g0 are volatile globals
# holding 1 and 0.
FLOW = [
    ("int x;\nif (g1) x = 5; else x = 5;\nr@ = x * 7;", INT, 35),
    ("int x;\nif (g1) x = 5; else x = 6;\nr@ = x * 7;", INT, 35),
    ("int x;\nif (g0) x = 5; else x = 6;\nr@ = x * 7;", INT, 42),
    ("int x;\nx = 9;\nif (g1) x = 4;\nr@ = x * 7;", INT, 28),
    ("int i, n;\nn = 0;\nfor (i = 0; i < 0; i++) n++;\nr@ = i * 100 + n;", INT, 0),
    ("int i, k;\nk = 5;\nfor (i = 0; i < 1; i++) k += 3;\nr@ = i * 10 + k;", INT, 18),
    ("int i, k;\nk = 0;\nfor (i = 0; i < 10; i++) k = k + i * 3;\nr@ = k;", INT, 135),
    ("int i, c, acc;\nc = 4;\nacc = 0;\nfor (i = 0; i < 5; i++) acc += c * 2;\nr@ = acc;",
     INT, 40),
    ("int i, x, acc;\nx = 1;\nacc = 0;\nfor (i = 0; i < 3; i++) { acc += x; x = 2; }\n"
     "r@ = acc * 10 + x;", INT, 52),
    ("int i, s;\ni = 0;\ns = 0;\nwhile (1) {\n    i++;\n    if (i == 3) continue;\n"
     "    if (i > 6) break;\n    s += i;\n}\nr@ = s * 10 + i;", INT, 187),
    ("int i;\ni = 5;\ndo { i += 10; } while (i < 0);\nr@ = i;", INT, 15),
    ("int i;\ni = 0;\nwhile (i > 3) i--;\nr@ = i + 1;", INT, 1),
    ("int x;\nx = 1;\ngoto skip;\nx = 2;\nskip:\nr@ = x * 3;", INT, 3),
    ("int x, n;\nn = 0;\nx = 3;\ntop:\nn++;\nif (n < 4) { x = x + 1; goto top; }\n"
     "r@ = x * 10 + n;", INT, 64),
    ("int x, y;\nx = 2;\ny = 0;\nswitch (x) {\ncase 1: y = 10; break;\ncase 2: y = 20;\n"
     "case 3: y += 5; break;\ndefault: y = 1;\n}\nr@ = y;", INT, 25),
    ("int x;\nswitch (g1) {\ncase 0: x = 7; break;\ndefault: x = 7;\n}\nr@ = x * 3;", INT, 21),
    ("int x;\nx = 6;\nswitch (g1) {\ncase 1: x = 8; break;\n}\nr@ = x * 3;", INT, 24),
    ("int a;\nint *p;\na = 5;\np = &a;\n*p = 9;\nr@ = a + 1;", INT, 10),
    ("int a, b;\na = counter();\nb = counter();\nr@ = a * 100 + b * 10 + counter();", INT,
     2 * 100 + 4 * 10 + 6),
    ("volatile int v;\nv = 3;\nv = v + 4;\nr@ = v;", INT, 7),
    ("r@ = twice_after(3);", INT, 12),
    ("int x, y;\nx = 1;\ny = g1 ? (x = 5) : 2;\nr@ = x * 10 + y;", INT, 55),
    ("int x, y;\nx = 1;\ny = g0 ? (x = 5) : 2;\nr@ = x * 10 + y;", INT, 12),
    ("int x, y;\nx = 1;\ny = x ? 5 : 6;\nr@ = y * 10 + (x ? y : x);", INT, 55),
    ("int x, y;\nx = 0;\ny = x ? 5 : 6;\nr@ = y * 10 + (x ? y : x);", INT, 60),
    ("int x, y;\nx = 3;\ny = (x > 2 && x < 9) + (x == 4 || x != 3) * 2;\nr@ = y;", INT, 1),
    ("int x, y;\nx = 1;\ny = 0;\nx ? (y = 3) : (y = 4);\nr@ = y;", INT, 3),
    ("int a, b;\na = b = 7;\nr@ = a * 10 + b;", INT, 77),
    ("int x, y;\nx = 3;\ny = x++ + 2;\nr@ = x * 10 + y;", INT, 45),
    ("int x, y;\nx = 0;\ny = g1 && (x = 4);\nr@ = x * 10 + y;", INT, 41),
    ("int x, y;\nx = 0;\ny = g0 && (x = 4);\nr@ = x * 10 + y;", INT, 0),
    ("int x, y;\nx = 2;\ny = g1 || (x = 4);\nr@ = x * 10 + y;", INT, 21),
    ("long x;\nchar c;\nx = 0x12345678;\nc = x;\nx = c;\nr@ = x;", LONG, 0x78),
    ("long x;\nchar c;\nx = 0x123456F8;\nc = x;\nx = c;\nr@ = x;", LONG, -8),
    ("long x;\nunsigned char c;\nx = 0x123456F8;\nc = x;\nx = c;\nr@ = x;", LONG, 0xF8),
    ("int x;\nx = 4;\nr@ = square(x) + x;", INT, 20),
]

FLOW_HELPERS = [
    "volatile int g1 = 1, g0 = 0;",
    "",
    "static int counter(void)",
    "{",
    "    static int c;",
    "    c = c + 2;",
    "    return c;",
    "}",
    "",
    "static int twice_after(int p)",
    "{",
    "    int q;",
    "    q = p;",
    "    p = 4;",
    "    return p * q;",
    "}",
    "",
    "static int square(int v)",
    "{",
    "    return v * v;",
    "}",
    "",
]


def loop_case(ctype, start, stop_op, stop, step, factor):
    """acc += counter * factor over a loop of ctype's counter from start
    stepping by step (negative: down) while counter stop_op stop."""
    values = []
    s = start
    compare = {"<": lambda x: x < stop, ">": lambda x: x > stop, "!=": lambda x: x != stop,
               "<=": lambda x: x <= stop, ">=": lambda x: x >= stop}[stop_op]
    while compare(s):
        values.append(s)
        s = gp.convert(s + step, ctype)
        if len(values) > 1000:
            raise ValueError("loop does not end")
    acc = 0
    for v in values:
        acc = gp.convert(acc + gp.convert(v * factor, ctype), LONG)
    step_text = f"s += {step}" if step > 0 else f"s -= {-step}"
    if step == 1:
        step_text = "s++"
    elif step == -1:
        step_text = "s--"
    t = ctype.c_name
    body = [f"    {t} s;",
            "    long acc;",
            "    acc = 0;",
            f"    for (s = {start}; s {stop_op} {stop}; {step_text})",
            f"        acc = acc + ({t})(s * {factor});",
            "    r@ = acc * 10 + s;"]
    final = gp.convert(acc * 10 + gp.convert(s, LONG), LONG)
    return Case(body, LONG, final)


COMPARE = {"<": lambda x, y: x < y, ">": lambda x, y: x > y, "!=": lambda x, y: x != y,
           "<=": lambda x, y: x <= y, ">=": lambda x, y: x >= y}


def step_statement(step, spelled):
    """s++, s--, s += k / s -= k, or s = s + k (spelled) for a step."""
    if spelled:
        return f"s = s + {step}" if step > 0 else f"s = s - {-step}"
    if step in (1, -1):
        return "s++" if step == 1 else "s--"
    return f"s += {step}" if step > 0 else f"s -= {-step}"


def body_step_case(shape, ctype, start, stop_op, stop, step, factor, spelled=False):
    """A loop stepping its counter in its body, which reads the product
    before the step (into acc) and after it (into post); shape is while, do,
    for (no increment) or forever (for (;;) leaving by a break)."""
    t = ctype.c_name
    stop_test = COMPARE[stop_op]
    s, acc, post, turns = start, 0, 0, 0
    while shape == "do" or stop_test(s, stop):
        acc = gp.convert(acc + gp.convert(s * factor, ctype), LONG)
        s = gp.convert(s + step, ctype)
        post = gp.convert(post + gp.convert(s * factor, ctype), LONG)
        turns += 1
        if turns > 1000:
            raise ValueError("loop does not end")
        if shape == "do" and not stop_test(s, stop):
            break
    turn = [f"        acc = acc + ({t})(s * {factor});",
            f"        {step_statement(step, spelled)};",
            f"        post = post + ({t})(s * {factor});"]
    head = {"while": [f"    s = {start};", f"    while (s {stop_op} {stop}) {{"],
            "do": [f"    s = {start};", "    do {"],
            "for": [f"    for (s = {start}; s {stop_op} {stop};) {{"],
            "forever": [f"    s = {start};", "    for (;;) {",
                        f"        if (!(s {stop_op} {stop}))", "            break;"]}[shape]
    tail = [f"    }} while (s {stop_op} {stop});"] if shape == "do" else ["    }"]
    body = ([f"    {t} s;", "    long acc, post;", "    acc = post = 0;"] + head + turn + tail +
            ["    r@ = (acc * 10 + post) * 10 + s;"])
    final = gp.convert(gp.convert(gp.convert(acc * 10 + post, LONG) * 10, LONG) + s, LONG)
    return Case(body, LONG, final)


def body_step_cases():
    cases = []
    for shape, key, start, stop_op, stop, step, factor, spelled in [
        ("while", "int", 0, "<", 10, 1, 3, False),
        ("while", "int", 20, ">", 0, -2, 5, True),
        ("while", "int", 0, "<", 0, 1, 3, False),
        ("do", "int", 0, "<", 0, 1, 3, False),
        ("do", "int", 0, "<", 1, 1, 7, False),
        ("while", "char", 10, "!=", 0, -1, 7, False),
        ("do", "uchar", 1, "<", 30, 3, 4, False),
        ("do", "uint", 1000, ">=", 100, -100, 9, False),
        ("while", "uint", 1, "<", 2, 1, 9, False),
        ("while", "slong", -50, "<=", 50, 25, 1001, False),
        ("do", "slong", 100, ">", -100, -1, 77, True),
        ("for", "uslong", 0, "<", 70000, 10000, 3, False),
        ("while", "uslong", 5, "!=", 0, -1, 13, False),
        ("do", "long", 0, "<", 100000, 25000, 3, False),
        ("forever", "long", 0, "<", 300, 1, 70001, False),
        ("while", "ulong", 90000, ">", 10, -30000, 11, False),
        ("for", "ulong", 3, "!=", 0, -1, 100003, True),
        ("forever", "char", -3, "<", 4, 1, -9, False),
        ("do", "char", 5, ">", 0, -1, 3, False),
    ]:
        cases.append(body_step_case(shape, gp.TYPES[key], start, stop_op, stop, step, factor,
                                    spelled))
    # A continue after the step: both reads of the product stay right.
    body = ["    long s, acc, post;", "    acc = post = 0;", "    s = 0;", "    while (s < 12) {",
            "        acc = acc + s * 100003;", "        s += 2;", "        if (s & 2)",
            "            continue;", "        post = post + s * 100003;", "    }",
            "    r@ = acc * 3 + post;"]
    acc = sum(v * 100003 for v in range(0, 12, 2))
    post = sum(v * 100003 for v in range(2, 13, 2) if not v & 2)
    cases.append(Case(body, LONG, gp.convert(acc * 3 + post, LONG)))
    # A continue before the step, which some turns skip.
    body = ["    long s, acc;", "    int n;", "    acc = 0;", "    s = 1;", "    n = 0;", "    do {",
            "        n++;", "        acc = acc + s * 70001;", "        if (n & 1)", "            continue;",
            "        s += 3;", "        acc = acc + s * 70001;", "    } while (n < 9);",
            "    r@ = acc + s;"]
    s_, acc = 1, 0
    for n in range(1, 10):
        acc += s_ * 70001
        if n & 1:
            continue
        s_ += 3
        acc += s_ * 70001
    cases.append(Case(body, LONG, gp.convert(acc + s_, LONG)))
    # Steps inside an expression (`k = k + s++`), the product read before
    # and after the stepping statement; and a step that a conditional may
    # skip, which leaves the product as it is.
    for key, start, stop, step, factor in [("int", 0, 12, 1, 7), ("slong", 3, 40, 1, 1001),
                                           ("long", 30, 0, -1, 100003)]:
        ctype = gp.TYPES[key]
        t = ctype.c_name
        spelled = "s++" if step > 0 else "s--"
        stop_op = "<" if step > 0 else ">"
        body = [f"    {t} s, k;", "    long acc, post;", "    acc = post = 0;", "    k = 0;",
                f"    s = {start};", f"    while (s {stop_op} {stop}) {{",
                f"        acc = acc + ({t})(s * {factor});", f"        k = k + {spelled};",
                f"        post = post + ({t})(s * {factor});", "    }",
                "    r@ = (acc * 10 + post) * 10 + k;"]
        s_, acc, post, k = start, 0, 0, 0
        while (s_ < stop) if step > 0 else (s_ > stop):
            acc = gp.convert(acc + gp.convert(s_ * factor, ctype), LONG)
            k = gp.convert(k + s_, ctype)
            s_ = gp.convert(s_ + step, ctype)
            post = gp.convert(post + gp.convert(s_ * factor, ctype), LONG)
        final = gp.convert(gp.convert(gp.convert(acc * 10 + post, LONG) * 10, LONG) + k, LONG)
        cases.append(Case(body, LONG, final))
    body = ["    long s, k, acc;", "    acc = 0;", "    k = 0;", "    s = 0;", "    while (k < 20) {",
            "        acc = acc + s * 100003;", "        k = (k & 1) ? k + s++ : k + 1;", "    }",
            "    r@ = acc * 10 + s;"]
    s_, k, acc = 0, 0, 0
    while k < 20:
        acc += s_ * 100003
        if k & 1:
            k += s_
            s_ += 1
        else:
            k += 1
    cases.append(Case(body, LONG, gp.convert(acc * 10 + s_, LONG)))
    # Bodies that assign the counter elsewhere: the product stays a product.
    body = ["    long s, acc;", "    acc = 0;", "    s = 0;", "    while (s < 10) {",
            "        acc = acc + s * 100000;", "        if (s == 3)", "            s = 6;",
            "        s++;", "    }", "    r@ = acc + s;"]
    cases.append(Case(body, LONG, (0 + 1 + 2 + 3 + 7 + 8 + 9) * 100000 + 10))
    body = ["    long s, acc;", "    acc = 0;", "    s = 20;", "    do {", "        s -= 2;",
            "        acc = acc + s * 65536;", "        s += s > 10;", "    } while (s > 0);",
            "    r@ = acc + s;"]
    s_, acc = 20, 0
    while True:
        s_ -= 2
        acc += s_ * 65536
        s_ += 1 if s_ > 10 else 0
        if not s_ > 0:
            break
    cases.append(Case(body, LONG, gp.convert(acc + s_, LONG)))
    # Two steps of the counter per turn in an inner loop of the body.
    body = ["    long s, acc;", "    int i;", "    acc = 0;", "    s = 0;", "    while (s < 20) {",
            "        for (i = 0; i < 2; i++)", "            s++;", "        acc = acc + s * 100001;",
            "    }", "    r@ = acc + s;"]
    cases.append(Case(body, LONG, gp.convert(sum(v * 100001 for v in range(2, 21, 2)) + 20, LONG)))
    # Products by two factors, each read before and after the step.
    body = ["    long s, acc, post;", "    acc = post = 0;", "    s = 7;", "    while (s > -8) {",
            "        acc = acc + s * 100003 - s * 70001;", "        s -= 3;",
            "        post = post + s * 70001 + s * 100003;", "    }", "    r@ = acc * 3 + post;"]
    turns = range(7, -8, -3)
    acc = sum(v * 100003 - v * 70001 for v in turns)
    post = sum((v - 3) * 170004 for v in turns)
    cases.append(Case(body, LONG, gp.convert(acc * 3 + post, LONG)))
    # A loop that begins its function, its counter a parameter.
    cases.append(Case(["    r@ = down_from(5) + down_from(1);"], LONG,
                      sum(v * 100003 for v in range(1, 6)) + 100003))
    return cases


LOOP_HELPERS = [
    "static long down_from(long s)",
    "{",
    "    do {",
    "        s_sum = s_sum + s * 100003;",
    "        s--;",
    "    } while (s);",
    "    s = s_sum;",
    "    s_sum = 0;",
    "    return s;",
    "}",
    "",
]


def loop_cases():
    cases = []
    for key, start, stop_op, stop, step, factor in [
        ("int", 0, "<", 10, 1, 3),
        ("int", 20, ">", 0, -2, 5),
        ("int", 0, "<", 0, 1, 3),
        ("int", 0, "<", 1, 1, 7),
        ("char", 10, "!=", 0, -1, 7),
        ("uchar", 1, "<", 30, 3, 4),
        ("uint", 1000, ">=", 100, -100, 9),
        ("slong", -50, "<=", 50, 25, 1001),
        ("uslong", 0, "<", 70000, 10000, 3),
        ("long", 0, "<", 100000, 25000, 3),
        ("ulong", 90000, ">", 10, -30000, 11),
        ("char", -3, "<", 4, 1, -9),
    ]:
        cases.append(loop_case(gp.TYPES[key], start, stop_op, stop, step, factor))
    # Two products of one counter, and a counter that the body also reads.
    body = ["    int s, k, m;", "    k = 0;", "    m = 0;",
            "    for (s = 0; s < 6; s++) {", "        k = k + s * 3;", "        m += s * 10 + s;",
            "    }", "    r@ = (long)k * 1000 + m;"]
    cases.append(Case(body, LONG, sum(s * 3 for s in range(6)) * 1000 + sum(s * 11 for s in range(6))))
    # A jump into the loop's body from outside, and a body that assigns the
    # counter: the product stays a product.
    body = ["    int s;", "    long acc;", "    acc = 0;", "    s = 5;", "    goto inside;",
            "    for (s = 0; s < 10; s++) {", "inside:", "        acc = acc + s * 1000;", "    }",
            "    r@ = acc;"]
    cases.append(Case(body, LONG, sum(s * 1000 for s in range(5, 10))))
    body = ["    int s;", "    long acc;", "    acc = 0;", "    for (s = 0; s < 10; s++) {",
            "        acc = acc + s * 100;", "        if (s == 3)", "            s = 6;", "    }",
            "    r@ = acc * 100 + s;"]
    cases.append(Case(body, LONG, (0 + 100 + 200 + 300 + 700 + 800 + 900) * 100 + 10))
    return cases + body_step_cases()


def chain_cases():
    """Chained stores of constants through globals (cg_KEY, volatile
    cv_KEY, the char cc) and locals, one set per type."""
    cases = []
    for t in gp.TYPES.values():
        k, n = t.key, t.c_name
        big = gp.convert(0x5A3C0FA5, t)
        lk = lit(big, t)
        cases += [
            c(f"{n} z;\nz = cg_{k} = {lk};\nr@ = z;", t, big),
            c(f"{n} z;\nz = cg_{k} = {lk};\nr@ = cg_{k};", t, big),
            c(f"{n} z, w;\nz = w = cg_{k} = {lk};\nr@ = (z ^ w) + cg_{k} + z;", t,
              gp.convert(2 * big, t)),
            c(f"{n} z;\nz = cg_{k} = {lk};\ncg_{k} = 5;\nr@ = z - cg_{k};", t, gp.convert(big - 5, t)),
            c(f"{n} z;\nz = cv_{k} = {lk};\nr@ = z;", t, big),
            c(f"{n} z;\ncg_{k} = z = {lk};\nr@ = cg_{k};", t, big),
            c(f"{n} z;\nz = cc = 0x1F3;\nr@ = z + cc;", t, gp.convert(2 * gp.convert(0xF3, gp.TYPES['char']), t)),
            c(f"{n} z;\nunsigned char u;\nz = u = {lk};\nr@ = z;", t, gp.convert(big & 0xFF, t)),
        ]
    return cases


CHAIN_GLOBALS = ([f"{t.c_name} cg_{t.key};" for t in gp.TYPES.values()]
                 + [f"volatile {t.c_name} cv_{t.key};" for t in gp.TYPES.values()] + ["char cc;", ""])


def outputs():
    programs = {}
    for ctype in gp.TYPES.values():
        name = f"constprop_ops_{ctype.key}"
        programs[name + ".c"] = ops_program(ctype)
    flow = [c(body, t, value) for body, t, value in FLOW]
    programs["constprop_flow.c"] = program_text(
        "values through locals over joins, loops, jumps and switches", flow, FLOW_HELPERS)
    programs["constprop_loops.c"] = program_text(
        "products of loop counters by constants summed over loops", loop_cases(),
        ["long s_sum;", ""] + LOOP_HELPERS)
    programs["constprop_chains.c"] = program_text(
        "constants stored in chains through globals and locals", chain_cases(), CHAIN_GLOBALS)
    return programs


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
