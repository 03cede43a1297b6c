#!/usr/bin/env python3
"""Writes the bench programs of pointers known to point at named objects,
and of everything that ends what the compiler knows of one, into OUTPUT-DIR.

    gen_pointer_fact_programs.py OUTPUT-DIR

Constant propagation follows a local pointer given the address of a named
object plus a constant (`p = &a[3]`), and the value stored through it
(`*p = 5` leaves 5 in a[3]). Each case gives a pointer such a target,
stores through it, then does one thing that keeps or ends one of these
facts, then uses the pointer, and checks both objects and what a read
through the pointer gives:

  - the new value of the pointer: a call's result (direct and through a
    function pointer), another pointer variable (a local, the function's
    parameter, a global, one read through a pointer to a pointer), the
    pointer minus a run-time amount (as a sum and as a compound
    assignment), the address of an element at a run-time index (`&a[i]`,
    `a + i`), an element of a table of pointers (run-time and constant
    index), a structure's pointer member (of a global and through a
    pointer), a conditional, an out parameter, the pointer's address stored
    into a local and written through, one branch of an if (taken, not
    taken, both), a loop that assigns it and loops that step it, a switch,
    an assignment inside an expression; and the new values that are known
    (an address, a step, a constant difference, a known pointer's copy, an
    element at a constant index), which the compiler may fold;
  - what changes the object the pointer still points at: a store through
    another pointer to it, through the function's parameter, of another
    width through the pointer itself, at a run-time index of the array;
    a call of a function of the unit that changes it, of one that changes
    something else and one through a pointer; an _asm block that writes
    it; a function that stores through the object's address it was given;
  - the use: a store through the pointer, a read (only), a compound
    assignment and a step of the object it points at;

for elements of 8 (unsigned char), 16 (int) and 32 bits (unsigned long),
each program of 8-bit elements also with -Oi. The values are computed here
by following the program's own stores (the model below): a wrong target is
a wrong value in one of the three results of the case.

Files no longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

ELEMENTS = [gp.TYPES["uchar"], gp.TYPES["int"], gp.TYPES["ulong"]]

# The places the cases reach: the array's elements and two scalars.
PLACES = {"a0": "a[0]", "a1": "a[1]", "a2": "a[2]", "a3": "a[3]", "g": "g", "h": "h"}

# The upper bytes of each width's values: a wrong byte shows.
HIGH = {8: 0, 16: 0x1200, 32: 0x56341200}


def wide(byte, bits):
    return (byte | HIGH[bits]) & gp.mask(bits)


# The values every case starts from (reset()), the value the case stores
# through the pointer first, and the values its changes and uses store.
INITIAL = {"a0": 0x66, "a1": 0x55, "a2": 0x44, "a3": 0x33, "g": 0x77, "h": 0x18}
FIRST = 0x05
STORED = 0x28   # the use's store and compound assignment
OTHER = 0x3C    # a change's store
ASM_BYTE = 0x09


class Change:
    """One thing done between the pointer's first store and its use: its
    locals, its C lines ({S2} the value of OTHER at the width), whether it
    starts from p = &g (else p = &a[3]), and what it does in the model (a
    function of the state, which it changes)."""

    def __init__(self, name, lines, model, decls=(), from_g=False):
        self.name = name
        self.lines = lines
        self.model = model
        self.decls = decls
        self.from_g = from_g


def to(place):
    def model(state):
        state["p"] = place
    return model


def down(steps):
    def model(state):
        state["p"] = "a" + str(int(state["p"][1]) - steps)
    return model


def stores(place, value_of):
    def model(state):
        state["mem"][place] = value_of(state)
    return model


def steps_up(place):
    def model(state):
        state["mem"][place] = (state["mem"][place] + 1) & gp.mask(state["bits"])
    return model


def low_byte(place, byte):
    def model(state):
        state["mem"][place] = (state["mem"][place] & ~0xFF | byte) & gp.mask(state["bits"])
    return model


def other_value(state):
    return wide(OTHER, state["bits"])


CHANGES = [
    # The pointer's new value, which the compiler cannot know.
    Change("call", ["p = pick(vone);"], to("g")),
    Change("call_through_pointer", ["p = fpick(vone);"], to("g")),
    Change("other_local", ["q2 = pick(vone);", "p = q2;"], to("g"), ["T *q2;"]),
    Change("parameter", ["p = q;"], to("g")),
    Change("global_pointer", ["p = gptr;"], to("g")),
    Change("through_pointer_to_pointer", ["p = *gpp;"], to("g")),
    Change("minus_run_time", ["p = p - vthree;"], down(3)),
    Change("minus_assign_run_time", ["p -= vthree;"], down(3)),
    Change("minus_run_time_sum", ["p = p - (vone + 1);"], down(2)),
    Change("address_of_run_time_index", ["p = &a[vone];"], to("a1")),
    Change("array_plus_run_time", ["p = a + vtwo;"], to("a2")),
    Change("table_run_time_index", ["p = tab[vone];"], to("g")),
    Change("table_constant_index", ["p = tab[1];"], to("g")),
    Change("member", ["p = hold.ptr;"], to("g")),
    Change("member_through_pointer", ["p = hp->ptr;"], to("g")),
    Change("conditional", ["p = vone ? &g : &a[0];"], to("g")),
    Change("out_parameter", ["redirect(&p);"], to("g")),
    Change("address_in_local", ["pp = &p;", "*pp = &g;"], to("g"), ["T **pp;"]),
    Change("if_taken", ["if (vone)", "    p = &g;"], to("g")),
    Change("if_not_taken", ["if (vzero)", "    p = &g;"], to("a3")),
    Change("if_else", ["if (vone)", "    p = &g;", "else", "    p = &a[0];"], to("g")),
    Change("loop_assigns", ["for (i = 0; i < vtwo; i++)", "    p = &g;"], to("g"),
           ["unsigned char i;"]),
    Change("loop_steps", ["for (i = 0; i < vthree; i++)", "    p--;"], down(3),
           ["unsigned char i;"]),
    Change("while_steps", ["while (p != &a[1])", "    p--;"], down(2)),
    Change("switch", ["switch (vone) {", "case 1:", "    p = &g;", "    break;", "default:",
                      "    break;", "}"], to("g")),
    Change("inside_expression", ["vsink = (p = gptr) != 0;"], to("g")),
    # New values the compiler knows: still folded, and right.
    Change("address", ["p = &g;"], to("g")),
    Change("step", ["p--;"], down(1)),
    Change("minus_constant", ["p -= 2;"], down(2)),
    Change("minus_constant_sum", ["p = p - 3;"], down(3)),
    Change("known_copy", ["q2 = &g;", "p = q2;"], to("g"), ["T *q2;"]),
    Change("constant_index", ["p = &a[1];"], to("a1")),
    # What changes the object the pointer still points at.
    Change("store_through_other_pointer", ["*aptr = {S2};"], stores("a3", other_value)),
    Change("store_through_parameter", ["*q = {S2};"], stores("g", other_value), from_g=True),
    Change("narrow_store_through_pointer", ["*(unsigned char *)p = 0x09;"],
           low_byte("a3", ASM_BYTE)),
    Change("run_time_index_store", ["a[vthree] = {S2};"], stores("a3", other_value)),
    Change("call_changes_it", ["bump_a3();"], steps_up("a3")),
    Change("call_changes_other", ["bump_h();"], steps_up("h")),
    Change("call_through_pointer_changes_it", ["fnp();"], steps_up("a3")),
    Change("asm_writes_it", ["_asm", "    MOVLW 9", "    MOVFF WREG, g", "_endasm"],
           low_byte("g", ASM_BYTE), from_g=True),
    Change("call_stores_through_address", ["put(&a[3]);"], stores("a3", other_value)),
]


def use_store(state):
    state["mem"][state["p"]] = wide(STORED, state["bits"])


def use_compound(state):
    place = state["p"]
    state["mem"][place] = (state["mem"][place] + wide(STORED, state["bits"])) & gp.mask(state["bits"])


def use_step(state):
    steps_up(state["p"])(state)


# (name, line, model); the read is the one every case ends with.
USES = [
    ("store", "*p = {S};", use_store),
    ("read", None, lambda state: None),
    ("compound", "*p += {S};", use_compound),
    ("step", "++*p;", use_step),
]


def run_model(change, use, bits):
    """The three results of a case: a[3], the other place and the read
    through the pointer at the end."""
    state = {"bits": bits, "mem": {k: wide(v, bits) for k, v in INITIAL.items()},
             "p": "g" if change.from_g else "a3"}
    state["mem"][state["p"]] = wide(FIRST, bits)
    change.model(state)
    use[2](state)
    other = state["p"] if state["p"] != "a3" else "g"
    return state["mem"]["a3"], state["mem"][other], state["mem"][state["p"]], other


def case_text(index, change, use, ctype):
    bits = ctype.bits
    fill = {"S": gp.literal(wide(STORED, bits), bits), "S2": gp.literal(wide(OTHER, bits), bits)}
    ra, rb, rv, other = run_model(change, use, bits)
    lines = [gp.expect_text(f"ra{index}", bits, ra), gp.expect_text(f"rb{index}", bits, rb),
             gp.expect_text(f"rv{index}", bits, rv),
             f"/* {change.name}, {use[0]} */",
             f"static void case{index}(T *q)", "{", "    T *p;"]
    lines += ["    " + d for d in change.decls]
    start = "g" if change.from_g else "a[3]"
    lines += ["    reset();", f"    p = &{start};",
              f"    *p = {gp.literal(wide(FIRST, bits), bits)};"]
    lines += ["    " + line.replace("{S2}", fill["S2"]) for line in change.lines]
    if use[1]:
        lines.append("    " + use[1].replace("{S}", fill["S"]))
    lines += [f"    rv{index} = *p;", f"    ra{index} = a[3];", f"    rb{index} = {PLACES[other]};",
              "}", ""]
    return [line.replace("T *", ctype.c_name + " *").replace("T **", ctype.c_name + " **")
            for line in lines]


def helpers(ctype):
    t = ctype.c_name
    bits = ctype.bits
    values = "\n".join(f"    {PLACES[k]} = {gp.literal(wide(v, bits), bits)};" for k, v in INITIAL.items())
    return f"""volatile unsigned char vone = 1, vzero = 0, vtwo = 2, vthree = 3, vsink;
{t} a[4], g, h;
{t} *gptr, **gpp, *aptr;
{t} *tab[2];
struct holder {{ unsigned char tag; {t} *ptr; }} hold, *hp;
{t} *(*fpick)(unsigned char);
void (*fnp)(void);

static {t} *pick(unsigned char k) {{ return k ? &g : &a[0]; }}
static void redirect({t} **where) {{ *where = &g; }}
static void bump_a3(void) {{ a[3]++; }}
static void bump_h(void) {{ h++; }}
static void put({t} *x) {{ *x = {gp.literal(wide(OTHER, bits), bits)}; }}

static void setup(void)
{{
    gptr = &g;
    gpp = &gptr;
    aptr = &a[3];
    tab[0] = &a[0];
    tab[1] = &g;
    hold.ptr = &g;
    hp = &hold;
    fpick = pick;
    fnp = bump_a3;
}}

static void reset(void)
{{
{values}
}}
"""


def cases_of():
    return [(change, use) for change in CHANGES for use in USES]


# Cases of one program: two programs per element type keep each within a
# program's data.
PARTS = 2


def program_of(generator, title, options, helpers_text, ctype, prefix, names, case_texts, argument):
    """A program's text: the helpers, results NAMEi of ctype for each case i,
    the cases, and a main that runs setup() and each case with the argument."""
    head = [f"/* Generated by tools/{generator}:", f"   {title}. Do not edit. */"]
    if options:
        head.append(f"/* options: {options} */")
    lines = head + [""] + helpers_text.split("\n")
    layout = gp.DataLayout(prefix)
    for i in range(1, len(case_texts) + 1):
        for name, result_type in names:
            layout.declare("udata", result_type.bits // 8, f"{result_type.c_name} {name}{i};")
    lines += layout.lines + [""]
    for text in case_texts:
        lines += text
    lines += ["void main(void)", "{", "    setup();"]
    lines += [f"    case{i}({argument});" for i in range(1, len(case_texts) + 1)]
    lines.append("}")
    return "\n".join(lines) + "\n"


def program_text(ctype, part, options):
    every = cases_of()
    per = (len(every) + PARTS - 1) // PARTS
    chosen = every[part * per:(part + 1) * per]
    return program_of("gen_pointer_fact_programs.py",
                      f"pointers known to point at named objects, {ctype.bits}-bit elements, "
                      f"part {part + 1} of {PARTS}", options, helpers(ctype), ctype, f"pf{ctype.bits}",
                      [("ra", ctype), ("rb", ctype), ("rv", ctype)],
                      [case_text(i, change, use, ctype) for i, (change, use) in enumerate(chosen, 1)], "&g")


def outputs():
    out = {}
    for ctype in ELEMENTS:
        for part in range(PARTS):
            out[f"pointer_fact_{ctype.bits}_part{part + 1}.c"] = program_text(ctype, part, "")
            if ctype.bits == 8:
                out[f"pointer_fact_{ctype.bits}_oi_part{part + 1}.c"] = program_text(ctype, part, "-Oi")
    return out


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
