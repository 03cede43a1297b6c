#!/usr/bin/env python3
"""Writes the bench programs of values stored into objects of static
storage and read back, into OUTPUT-DIR.

    gen_known_store_programs.py OUTPUT-DIR

Constant propagation follows a value stored into a global, a static, an
array element at a constant index, a member, or an object a pointer is
known to point to, until something may change it. The programs check that
every read gives what the running code stores there:

  - known_store_forward: each kind of object, stored a constant and
    operated on (the operator then computed at compile time), compares of
    two such values, values over joins that agree and that disagree, loops
    that store the object and loops that leave it alone, volatile
    neighbours;
  - known_store_kills: each kind of change in between: a store through a
    data pointer, a store at a computed index of the same array, a store of
    another width overlapping the place, a union's other member, a call of
    a function of the unit that stores it (directly and through another
    one) and of one that does not, a call of a function of another unit
    (units/known_store_b.c), a call through a function pointer, an _asm
    block that stores it, a read through a program-memory pointer (which
    changes nothing);
  - known_store_pointers: locals pointing at named objects, stored through
    and indexed;
  - known_store_near: objects in the access bank and a near pointer's store
    (the non-extended mode only);
  - known_store_scs: with -scs (static locals), locals read after their
    first write, a local read before any write in the call (which gives the
    previous call's value), a recursive function's local (one object for
    all its calls) and loops of static counters.

Files no longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

INT = gp.INT
UINT = gp.TYPES["uint"]
LONG = gp.TYPES["long"]
UCHAR = gp.UCHAR


def w(value, ctype):
    """value converted to ctype as the target does."""
    return gp.convert(value, ctype)


# The objects the cases use; vg1 and vg0 are volatile globals holding 1
# and 0, vi1 and vi2 volatile indices holding 1 and 2.
GLOBALS = [
    "volatile unsigned char vg1 = 1, vg0 = 0, vi1 = 1, vi2 = 2;",
    "int kg, kh;",
    "unsigned int ku16;",
    "long kl;",
    "short long ks24;",
    "unsigned char kc, kd;",
    "static unsigned int kst;",
    "int ka[4];",
    "unsigned char kb[6];",
    "struct kpair { char c; int m; long l; } kp, kq;",
    "union kunion { long l; int i[2]; unsigned char c[4]; } kun;",
    "union kfloat { unsigned long l; float f; } kfl;",
    "volatile int kv;",
    "struct kmixed { int a; volatile int v; int b; } kmx;",
    "int *kptr;",
    "rom unsigned char krom[4] = {10, 20, 30, 40};",
    "void (*kfun)(void);",
    "extern void known_store_b_set(void);",
    "extern int known_store_b_value;",
    "",
    "static void set_kg(void) { kg = 8; }",
    "static void through_set_kg(void) { set_kg(); }",
    "static void set_kh(void) { kh = 11; }",
    "static void via_pointer(int *p) { *p = 13; }",
    "static void set_kun_c1(void) { kun.c[1] = 0x66; }",
    "static void set_kg_declared(void) { extern int kg; kg = 19; }",
    "static int counted(void) { static int n; n++; return n; }",
    "",
]

# (body, result type, value)
FORWARD = [
    # Each kind of object, and the operator on its value at compile time.
    ("kg = 300;\nkg *= 300;\nr@ = kg;", INT, w(300 * 300, INT)),
    ("kst = 50001;\nkst /= 3;\nr@ = kst;", UINT, 50001 // 3),
    ("kl = 70000;\nkl = kl * 3 + kl;\nr@ = kl;", LONG, 280000),
    ("ks24 = 0x123456;\nks24 >>= 4;\nr@ = ks24;", LONG, 0x12345),
    ("kc = 200;\nkc += 100;\nr@ = kc;", UCHAR, 44),
    ("static int s;\ns = -7;\ns <<= 3;\nr@ = s;", INT, -56),
    ("ka[2] = 300;\nka[2] *= 300;\nr@ = ka[2] + ka[2];", INT, w(2 * w(90000, INT), INT)),
    ("ka[0] = 1;\nka[3] = 1000;\nr@ = ka[3] / ka[0] - ka[0];", INT, 999),
    ("kb[5] = 0x81;\nkb[5] >>= 3;\nr@ = kb[5];", UCHAR, 0x10),
    ("kp.m = 9;\nkp.l = 70000;\nr@ = kp.m * kp.l;", LONG, 630000),
    ("kp.c = -3;\nkq.c = 5;\nr@ = kp.c * kq.c;", INT, -15),
    ("kun.i[1] = 0x1234;\nkun.i[1] %= 100;\nr@ = kun.i[1];", INT, 0x1234 % 100),
    # Compares of stored values.
    ("int a, b;\nkg = 5;\nkh = 7;\na = kg;\nb = kh;\nr@ = (a < b) * 100 + (a == b) * 10 + (b > a);",
     INT, 101),
    ("kg = -2;\nku16 = 65534;\nr@ = (kg < 0) * 10 + (ku16 > 65533);", INT, 11),
    ("kc = 3;\nif (kc == 3)\n    kd = 1;\nelse\n    kd = 2;\nr@ = kd;", UCHAR, 1),
    # Division by zero is left to run time: the quotient is the target's.
    ("kg = 0;\nkh = 100;\nkv = kh / kg;\nr@ = 1;", INT, 1),
    # Joins.
    ("if (vg1)\n    kg = 5;\nelse\n    kg = 5;\nr@ = kg * 7;", INT, 35),
    ("if (vg1)\n    kg = 5;\nelse\n    kg = 6;\nr@ = kg * 7;", INT, 35),
    ("if (vg0)\n    kg = 5;\nelse\n    kg = 6;\nr@ = kg * 7;", INT, 42),
    ("kg = 9;\nif (vg1)\n    kg = 4;\nr@ = kg * 7;", INT, 28),
    ("kg = 9;\nswitch (vg1) {\ncase 0: kg = 1; break;\ncase 1: kg = 2; break;\n}\nr@ = kg;",
     INT, 2),
    # Loops: a store inside the loop meets the value from before it.
    ("int i;\nkg = 0;\nfor (i = 0; i < 5; i++)\n    kg += 3;\nr@ = kg;", INT, 15),
    ("int i, t;\nkh = 4;\nt = 0;\nfor (i = 0; i < 5; i++)\n    t += kh;\nr@ = t;", INT, 20),
    ("int i;\nkg = 1;\nfor (i = 0; i < 3; i++) {\n    kh = kg;\n    kg = 7;\n}\nr@ = kh * 10 + kg;",
     INT, 77),
    ("kl = 1;\nwhile (kl < 1000)\n    kl *= 10;\nr@ = kl;", LONG, 1000),
    # Volatile neighbours: the volatile is read each time.
    ("kv = 5;\nkg = 6;\nr@ = kv + kg;", INT, 11),
    ("kmx.a = 1;\nkmx.v = 2;\nkmx.b = 3;\nkmx.v = kmx.v + 10;\nr@ = kmx.a * 100 + kmx.v * 10 + kmx.b;",
     INT, 100 + 120 + 3),
    # An interrupt could come anywhere: a non-volatile global is still
    # followed, a volatile one read.
    ("kg = 21;\nkv = 1;\nr@ = kg + kv;", INT, 22),
    # The store stays: a function that reads the object sees it.
    ("kg = 41;\nr@ = read_kg();", INT, 41),
]

KILLS = [
    # Stores through data pointers.
    ("int *p;\np = vg1 ? &kg : &kh;\nkg = 5;\n*p = 9;\nr@ = kg;", INT, 9),
    ("int *p;\np = vg0 ? &kg : &kh;\nkg = 5;\n*p = 9;\nr@ = kg * 10 + kh;", INT, 59),
    ("kptr = &kg;\nkg = 5;\n*kptr = 12;\nr@ = kg;", INT, 12),
    ("kg = 5;\nvia_pointer(&kg);\nr@ = kg;", INT, 13),
    ("unsigned char *p;\np = (unsigned char *)&kl;\nkl = 0x11223344;\np[vi1] = 0x55;\nr@ = kl;",
     LONG, 0x11225544),
    ("struct kpair *p;\np = vg1 ? &kp : &kq;\nkp.m = 3;\np->m = 4;\nr@ = kp.m;", INT, 4),
    # A computed index of the same array.
    ("ka[1] = 5;\nka[vi1] = 9;\nr@ = ka[1];", INT, 9),
    ("ka[1] = 5;\nka[vi2] = 9;\nr@ = ka[1] * 10 + ka[2];", INT, 59),
    ("kb[2] = 7;\nkb[vi2 + 0]++;\nr@ = kb[2];", UCHAR, 8),
    # Other widths over the place.
    ("kun.l = 0x11223344;\nkun.c[1] = 0x55;\nr@ = kun.l;", LONG, 0x11225544),
    ("kun.i[0] = 0x1234;\nkun.c[0] = 0x77;\nr@ = kun.i[0];", INT, 0x1277),
    ("kun.c[2] = 1;\nkun.l = 0x0ABBCCDD;\nr@ = kun.c[2];", UCHAR, 0xBB),
    ("kun.c[3] = 1;\nkun.i[1] = 0x2345;\nr@ = kun.c[3] * 256 + kun.c[2];", LONG, 0x2345),
    ("kl = 0x12345678;\n*((unsigned char *)&kl + 2) = 0;\nr@ = kl;", LONG, 0x12005678),
    ("kfl.l = 5;\nkfl.f = 2.0;\nr@ = kfl.l;", LONG, 0x40000000),
    ("kp.l = 100;\nkq.l = 7;\nkp = kq;\nr@ = kp.l;", LONG, 7),
    # Calls.
    ("kg = 5;\nset_kg();\nr@ = kg;", INT, 8),
    ("kg = 5;\nthrough_set_kg();\nr@ = kg;", INT, 8),
    ("kg = 5;\nset_kh();\nr@ = kg * 100 + kh;", INT, 511),
    ("kg = 5;\nset_kg_declared();\nr@ = kg;", INT, 19),
    ("kg = 1;\n{\n    extern int kg;\n    kg = 2;\n}\nr@ = kg;", INT, 2),
    ("kun.l = 0;\nset_kun_c1();\nr@ = kun.l;", LONG, 0x6600),
    ("kg = 5;\nr@ = kg + counted() * 0;", INT, 5),
    ("known_store_b_value = 5;\nknown_store_b_set();\nr@ = known_store_b_value;", INT, 17),
    ("kg = 5;\nkfun = set_kg;\nkfun();\nr@ = kg;", INT, 8),
    ("kg = 5;\nkfun = set_kh;\nkfun();\nr@ = kg;", INT, 5),
    # In-line assembly.
    ("kc = 5;\n_asm\n    MOVLW 9\n    MOVFF WREG, kc\n_endasm\nr@ = kc;", UCHAR, 9),
    # Program memory read through a pointer changes nothing of data.
    ("rom unsigned char *q;\nq = krom;\nkc = 3;\nr@ = q[vi2] + kc;", UCHAR, 33),
    # A call inside the statement: the value that the order of the code
    # gives (the call before the read, or not), the same in every compiler.
    ("kg = 5;\nkh = kg + 1;\nset_kg();\nr@ = kh * 10 + kg;", INT, 68),
]

POINTERS = [
    ("unsigned int *p;\np = &ku16;\n*p = 50001;\n*p /= 3;\nr@ = ku16;", UINT, 16667),
    ("int *p;\np = &ka[1];\n*p = 300;\n*p *= 300;\nr@ = ka[1];", INT, w(90000, INT)),
    ("int *p;\nint i, t;\np = ka;\nfor (i = 0; i < 4; i++)\n    ka[i] = i * 3;\nt = 0;\n"
     "for (i = 0; i < 4; i++)\n    t += p[i];\nr@ = t;", INT, 18),
    ("long *p;\np = &kp.l;\n*p = 5;\nkp.l += 1;\nr@ = *p;", LONG, 6),
    ("struct kpair *p;\np = &kq;\np->m = 300;\np->m *= 300;\nkq.c = 2;\nr@ = p->m + kq.c;", INT,
     w(w(90000, INT) + 2, INT)),
    ("int *p;\np = &ka[3];\n*p = 7;\np--;\n*p = 5;\nr@ = ka[3] * 10 + ka[2];", INT, 75),
    ("unsigned char *p;\np = kb;\np[1] = 4;\np[2] = 5;\nset_kun_c1();\nr@ = p[1] * p[2];", UCHAR, 20),
    ("int *p;\np = &kg;\nkg = 3;\nset_kg();\nr@ = *p;", INT, 8),
    ("int *p;\np = &kg;\nkg = 4;\np = &kh;\nkh = 6;\n*p = *p + 1;\nr@ = kg * 10 + kh;", INT, 47),
    ("int *p;\np = vg1 ? &kg : &kh;\nkg = 1;\nkh = 2;\n*p = 3;\nr@ = kg * 10 + kh;", INT, 32),
    ("int *p;\nint i;\np = &kg;\nkg = 0;\nfor (i = 0; i < 3; i++) {\n    *p += 2;\n    p = &kh;\n"
     "    kh = 0;\n}\nr@ = kg * 10 + kh;", INT, 20),
]

# (body, result type, value) for the access bank: kn, kn2 are near ints.
NEAR = [
    ("kn = 300;\nkn *= 300;\nr@ = kn;", INT, w(90000, INT)),
    ("near int *p;\np = vg1 ? &kn : &kn2;\nkn = 5;\n*p = 9;\nr@ = kn;", INT, 9),
    ("near int *p;\np = vg0 ? &kn : &kn2;\nkn = 5;\n*p = 9;\nr@ = kn * 10 + kn2;", INT, 59),
    ("int *p;\np = vg1 ? &kg : &kh;\nkn = 5;\n*p = 9;\nr@ = kn;", INT, 5),
]

NEAR_GLOBALS = [
    "#pragma udata access known_near",
    "near int kn, kn2;",
    "#pragma udata",
]


def program_text(title, cases, extra_lines=(), header=()):
    lines = ["/* Generated by tools/gen_known_store_programs.py:",
             f"   {title}. Do not edit. */"] + list(header) + [""]
    lines += list(extra_lines)
    layout = gp.DataLayout("ks")
    for i, (_, ctype, _) in enumerate(cases, 1):
        layout.declare("udata", ctype.bits // 8, f"{ctype.c_name} r{i};")
    lines += layout.lines
    lines.append("")
    lines.append("static int read_kg(void) { return kg; }")
    lines.append("")
    for i, (body, ctype, value) in enumerate(cases, 1):
        lines.append(gp.expect_text(f"r{i}", ctype.bits, value & gp.mask(ctype.bits)))
        lines.append(f"static void case{i}(void)")
        lines.append("{")
        lines += ["    " + line for line in body.replace("r@", f"r{i}").split("\n")]
        lines.append("}")
        lines.append("")
    lines += gp.main_of_cases(len(cases))
    return "\n".join(lines) + "\n"


# -scs: the locals are static. step() reads its local `last` before writing
# it (the previous call's value), and `t`, `i` after.
SCS_HELPERS = [
    "int ksum;",
    "",
    "static int twice(int n)",
    "{",
    "    int d;",
    "    d = n;",
    "    d += n;",
    "    return d;",
    "}",
    "",
    "static int rec(int n)",
    "{",
    "    int k;",
    "    k = n;",
    "    if (n > 0)",
    "        rec(n - 1);",
    "    return k;",
    "}",
    "",
    "static long after_call(int n)",
    "{",
    "    int k;",
    "    k = 5;",
    "    ksum = twice(n);",
    "    return k + n;",
    "}",
    "",
    "static int step(int n)",
    "{",
    "    int last, t;",
    "    t = last;",
    "    last = n;",
    "    return t;",
    "}",
    "",
    "static long products(void)",
    "{",
    "    int i;",
    "    long acc;",
    "    acc = 0;",
    "    for (i = 0; i < 10; i++)",
    "        acc += i * 1000L;",
    "    return acc;",
    "}",
    "",
    "static int folded(void)",
    "{",
    "    int a, b;",
    "    a = 300;",
    "    b = a * 300;",
    "    if (b > 0)",
    "        b = -b;",
    "    return b;",
    "}",
    "",
    "static int maybe(unsigned char c)",
    "{",
    "    int x;",
    "    if (c)",
    "        x = 4;",
    "    return x;",
    "}",
    "",
]

SCS = [
    ("step(5);\nr@ = step(7) * 100 + step(9);", INT, 507),
    ("r@ = products();", LONG, 45000),
    ("r@ = folded();", INT, -w(90000, INT)),
    ("int a, b;\na = 6;\nb = a * a;\nr@ = b + a;", INT, 42),
    ("int a;\na = 3;\nif (vg1)\n    a = 4;\nr@ = a * 5;", INT, 20),
    ("maybe(1);\nr@ = maybe(0) * 10 + maybe(1);", INT, 44),
    ("int i, n;\nn = 0;\nfor (i = 0; i < 4; i++)\n    n += i;\nr@ = n * 10 + i;", INT, 64),
    ("r@ = twice(3) + twice(4);", INT, 14),
    # Static locals of a recursive function are one object for all calls.
    ("r@ = rec(2) * 10 + rec(0);", INT, 0),
    ("int i;\nlong t;\nt = 0;\nfor (i = 0; i < 3; i++)\n    t += after_call(i);\nr@ = t;", LONG, 3 * 5 + 3),
]

UNIT_B = """/* Generated by tools/gen_known_store_programs.py: the other unit of
   known_store_kills.c. Do not edit. */
int known_store_b_value;

void known_store_b_set(void)
{
    known_store_b_value = 17;
}
"""


def outputs():
    return {
        "known_store_forward.c": program_text(
            "values stored into globals, statics, elements and members, read back",
            FORWARD, GLOBALS),
        "known_store_kills.c": program_text(
            "what changes a stored value between the store and the read", KILLS, GLOBALS,
            ["/* units: units/known_store_b.c */"]),
        "known_store_pointers.c": program_text(
            "locals pointing at named objects", POINTERS, GLOBALS),
        "known_store_near.c": program_text(
            "stored values in the access bank", NEAR, GLOBALS + NEAR_GLOBALS, [gp.NEAR_MODES]),
        "known_store_scs.c": program_text(
            "static locals (-scs) read after and before their first write", SCS,
            GLOBALS + SCS_HELPERS, ["/* options: -scs */", gp.NEAR_MODES]),
    }


def main(argv):
    return gp.write_programs_with_units_main(argv, outputs, {"known_store_b.c": UNIT_B})


if __name__ == "__main__":
    sys.exit(main(sys.argv))
