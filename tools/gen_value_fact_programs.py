#!/usr/bin/env python3
"""Writes the bench programs of values known of locals and of places of
data memory, and of everything that ends what the compiler knows of one,
into OUTPUT-DIR.

    gen_value_fact_programs.py OUTPUT-DIR

Constant propagation follows the constant an automatic local holds and the
value a store leaves in an object of static storage (here the element
ca[3] of a global array). Each case gives the subject a constant, then
does one thing that keeps or ends the fact, then tests the subject against
the constant and uses it:

  - every form of a new value: a call's result (direct and through a
    function pointer), another variable (a local, the parameter, a global,
    one read through a pointer), every compound assignment by a run-time
    amount, an element of a table (run-time and constant index), a
    structure's member (of a global and through a pointer), conditionals
    of run-time and of constant values, one branch of an if (taken, not
    taken, both), a loop that assigns it and loops that step it, a switch,
    an assignment inside an expression and under && (run and skipped), a
    narrowing, a complement, a negation and a float's conversion; and the
    known new values (a constant, a step, a constant difference, a known
    local's copy);
  - for the local: an out parameter, its address stored into a pointer and
    written through, in-line assembly elsewhere in the function;
  - for the place of data memory: a store through another pointer to it,
    through a pointer a call returned, of one byte over it, at a run-time
    index of the array; a call of a function of the unit that changes it, of
    one that changes something else and one through a pointer; an _asm block
    that writes it; a function that stores through its address;
  - the use: a read, a compound assignment and a step;

for subjects of 8 (unsigned char), 16 (int) and 32 bits (unsigned long).
The values are computed here by following the program's own stores.

Files no longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402
from gen_pointer_fact_programs import ELEMENTS, wide, program_of  # noqa: E402

FIRST = 0x05
STORED = 0x28
OTHER = 0x3C
# The globals' values (reset() gives them before each case), the parameter's.
GLOBAL = 0x77
TABLE = (0x66, 0x55)
MEMBER = 0x44
PARAMETER = 0x33
LONG_VALUE = 0x6E5D4C3B
FLOAT_VALUE = 3


def to(value):
    return lambda x, bits: value(bits)


def known(byte):
    return lambda x, bits: wide(byte, bits)


def by(operation):
    return lambda x, bits: operation(x, bits) & gp.mask(bits)


# (name, lines with X the subject, the subject's value after them from the
# one before and the width, locals). {A} is STORED's value at the width,
# {S2} OTHER's.
COMMON = [
    ("call", ["X = fget(vone);"], known(GLOBAL), ()),
    ("call_through_pointer", ["X = fptr(vone);"], known(GLOBAL), ()),
    ("other_local", ["y = fget(vone);", "X = y;"], known(GLOBAL), ("T y;",)),
    ("parameter", ["X = q;"], known(PARAMETER), ()),
    ("global", ["X = gval;"], known(GLOBAL), ()),
    ("through_pointer", ["X = *gptr;"], known(GLOBAL), ()),
    ("minus_run_time", ["X = X - vthree;"], by(lambda x, b: x - 3), ()),
    ("minus_assign_run_time", ["X -= vthree;"], by(lambda x, b: x - 3), ()),
    ("plus_assign_run_time", ["X += vthree;"], by(lambda x, b: x + 3), ()),
    ("times_run_time", ["X *= vtwo;"], by(lambda x, b: x * 2), ()),
    ("divide_run_time", ["X /= vtwo;"], by(lambda x, b: x // 2), ()),
    ("remainder_run_time", ["X %= vthree;"], by(lambda x, b: x % 3), ()),
    ("shift_left_run_time", ["X <<= vone;"], by(lambda x, b: x << 1), ()),
    ("shift_right_run_time", ["X >>= vone;"], by(lambda x, b: x >> 1), ()),
    ("and_run_time", ["X &= vthree;"], by(lambda x, b: x & 3), ()),
    ("or_run_time", ["X |= vtwo;"], by(lambda x, b: x | 2), ()),
    ("xor_run_time", ["X ^= vone;"], by(lambda x, b: x ^ 1), ()),
    ("table_run_time_index", ["X = tab[vone];"], known(TABLE[1]), ()),
    ("table_constant_index", ["X = tab[1];"], known(TABLE[1]), ()),
    ("member", ["X = hold.m;"], known(MEMBER), ()),
    ("member_through_pointer", ["X = hp->m;"], known(MEMBER), ()),
    ("conditional", ["X = vone ? gval : 0;"], known(GLOBAL), ()),
    ("conditional_of_constants", ["X = vone ? {A} : {S2};"], known(STORED), ()),
    ("if_taken", ["if (vone)", "    X = {A};"], known(STORED), ()),
    ("if_not_taken", ["if (vzero)", "    X = {A};"], by(lambda x, b: x), ()),
    ("if_else", ["if (vone)", "    X = {A};", "else", "    X = {S2};"], known(STORED), ()),
    ("loop_assigns", ["for (i = 0; i < vtwo; i++)", "    X = {A};"], known(STORED),
     ("unsigned char i;",)),
    ("loop_steps", ["for (i = 0; i < vthree; i++)", "    X--;"], by(lambda x, b: x - 3),
     ("unsigned char i;",)),
    ("while_steps", ["while (X & 3)", "    X--;"], by(lambda x, b: x & ~3), ()),
    ("switch", ["switch (vone) {", "case 1:", "    X = {A};", "    break;", "default:",
                "    break;", "}"], known(STORED), ()),
    ("inside_expression", ["vsink = (X = gval) != 0;"], known(GLOBAL), ()),
    ("under_and_run", ["vsink = vone && (X = {A});"], known(STORED), ()),
    ("under_and_skipped", ["vsink = vzero && (X = {A});"], by(lambda x, b: x), ()),
    ("narrowed", ["X = lval;"], lambda x, bits: LONG_VALUE & gp.mask(bits), ()),
    ("complement", ["X = ~gval;"], by(lambda x, b: ~wide(GLOBAL, b)), ()),
    ("negation", ["X = -gval;"], by(lambda x, b: -wide(GLOBAL, b)), ()),
    ("float_converted", ["X = fval;"], lambda x, bits: FLOAT_VALUE, ()),
    # New values the compiler knows.
    ("constant", ["X = {A};"], known(STORED), ()),
    ("step", ["X++;"], by(lambda x, b: x + 1), ()),
    ("minus_constant", ["X -= 2;"], by(lambda x, b: x - 2), ()),
    ("known_copy", ["y = {A};", "X = y;"], known(STORED), ("T y;",)),
]

LOCAL = [
    ("out_parameter", ["setv(&X);"], known(OTHER), ()),
    ("address_in_pointer", ["pp = &X;", "*pp = {S2};"], known(OTHER), ("T *pp;",)),
    ("asm_elsewhere", ["_asm", "    NOP", "_endasm"], by(lambda x, b: x), ()),
]


def low_byte(byte):
    return lambda x, bits: (x & ~0xFF | byte) & gp.mask(bits)


def place_asm(ctype):
    return ["_asm", "    MOVLW 9", f"    MOVFF WREG, ca+{3 * ctype.bits // 8}", "_endasm"]


PLACE = [
    ("store_through_other_pointer", ["*captr = {S2};"], known(OTHER), ()),
    ("store_through_returned_pointer", ["*cpick(vone) = {S2};"], known(OTHER), ()),
    ("byte_stored_over_it", ["*(unsigned char *)&ca[3] = 9;"], low_byte(9), ()),
    ("run_time_index_store", ["ca[vthree] = {S2};"], known(OTHER), ()),
    ("call_changes_it", ["bump_c3();"], by(lambda x, b: x + 1), ()),
    ("call_changes_other", ["bump_h();"], by(lambda x, b: x), ()),
    ("call_through_pointer_changes_it", ["fnp();"], by(lambda x, b: x + 1), ()),
    ("asm_writes_it", None, low_byte(9), ()),
    ("call_stores_through_address", ["put(&ca[3]);"], known(OTHER), ()),
]

# (name, line with X, effect)
USES = [
    ("read", None, lambda x, bits: x),
    ("compound", "X += {A};", lambda x, bits: (x + wide(STORED, bits)) & gp.mask(bits)),
    ("step", "++X;", lambda x, bits: (x + 1) & gp.mask(bits)),
]

SUBJECTS = {"local": ("x", COMMON + LOCAL), "place": ("ca[3]", COMMON + PLACE)}


def case_text(index, subject, change, use, ctype):
    bits = ctype.bits
    name, lines, model, decls = change
    if lines is None:
        lines = place_asm(ctype)
    fill = {"{A}": gp.literal(wide(STORED, bits), bits), "{S2}": gp.literal(wide(OTHER, bits), bits)}
    x = SUBJECTS[subject][0]
    after = model(wide(FIRST, bits), bits)
    final = use[2](after, bits)

    def spell(line):
        for key, value in fill.items():
            line = line.replace(key, value)
        return line.replace("T *", ctype.c_name + " *").replace("T ", ctype.c_name + " ").replace("X", x)

    text = [gp.expect_text(f"rt{index}", 8, 1 if after == wide(FIRST, bits) else 0),
            gp.expect_text(f"rx{index}", bits, final),
            f"/* {subject}: {name}, {use[0]} */",
            f"static void case{index}({ctype.c_name} q)", "{"]
    if subject == "local":
        text.append(f"    {ctype.c_name} x;")
    text += ["    " + spell(d) for d in decls]
    text += ["    reset();", f"    {x} = {gp.literal(wide(FIRST, bits), bits)};"]
    text += ["    " + spell(line) for line in lines]
    text.append(f"    rt{index} = {x} == {gp.literal(wide(FIRST, bits), bits)};")
    if use[1]:
        text.append("    " + spell(use[1]))
    text += [f"    rx{index} = {x};", "}", ""]
    return text


def helpers(ctype):
    t = ctype.c_name
    bits = ctype.bits

    def lit(byte):
        return gp.literal(wide(byte, bits), bits)
    return f"""volatile unsigned char vone = 1, vzero = 0, vtwo = 2, vthree = 3, vsink;
{t} ca[4], gval, h;
{t} *gptr, *captr;
{t} tab[2];
struct holder {{ unsigned char tag; {t} m; }} hold, *hp;
long lval;
float fval;
{t} (*fptr)(unsigned char);
void (*fnp)(void);

static {t} fget(unsigned char k) {{ return k ? gval : 0; }}
static {t} *cpick(unsigned char k) {{ return k ? &ca[3] : &h; }}
static void setv({t} *where) {{ *where = {lit(OTHER)}; }}
static void bump_c3(void) {{ ca[3]++; }}
static void bump_h(void) {{ h++; }}
static void put({t} *where) {{ *where = {lit(OTHER)}; }}

static void setup(void)
{{
    gptr = &gval;
    captr = &ca[3];
    hp = &hold;
    fptr = fget;
    fnp = bump_c3;
}}

static void reset(void)
{{
    gval = {lit(GLOBAL)};
    tab[0] = {lit(TABLE[0])};
    tab[1] = {lit(TABLE[1])};
    hold.m = {lit(MEMBER)};
    lval = 0x{LONG_VALUE:08X};
    fval = {FLOAT_VALUE}.0;
    h = 0;
}}
"""


# Cases of one program at most, which keeps each within a program's data.
PER_PROGRAM = 64


def outputs():
    out = {}
    for ctype in ELEMENTS:
        for subject, (_, changes) in SUBJECTS.items():
            every = [(change, use) for change in changes for use in USES]
            parts = (len(every) + PER_PROGRAM - 1) // PER_PROGRAM
            for part in range(parts):
                chosen = every[part * PER_PROGRAM:(part + 1) * PER_PROGRAM]
                texts = [case_text(i, subject, change, use, ctype)
                         for i, (change, use) in enumerate(chosen, 1)]
                out[f"value_fact_{subject}_{ctype.bits}_part{part + 1}.c"] = program_of(
                    "gen_value_fact_programs.py",
                    f"values known of {subject}s, {ctype.bits} bits, part {part + 1} of {parts}", "",
                    helpers(ctype), ctype, f"vf{ctype.bits}",
                    [("rt", gp.UCHAR), ("rx", ctype)], texts, gp.literal(wide(PARAMETER, ctype.bits),
                                                                          ctype.bits))
    return out


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
