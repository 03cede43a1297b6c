#!/usr/bin/env python3
"""Writes the bench programs of bank selections around writes through FSR0
into OUTPUT-DIR.

    gen_banking_programs.py OUTPUT-DIR

The banking optimiser keeps what it knows about BSR and W across a write
through FSR0 where FSR0 points into data memory: at a frame byte (a local or
a parameter of 2 to 4 bytes, a local structure or array written in place)
or at a byte of a data object of the unit. Each program mixes globals in
several banks (absolute data sections at 0x200, 0x300 and 0x500, the
default section at 0x100 on the bench) with such writes, in straight code
and in loops whose count the compiler cannot work out, and with writes
through pointers the program holds: at a port latch the bench models
(LATB), and at BSR and WREG, after which a banked access must select its
bank again and a constant must be loaded into W again. One program runs
with the large stack (-ls), whose frame addresses carry into FSR0H. Loops
whose test reads a banked global check the select that may move before the
loop: with a body that leaves the bank selected, and with one that writes
BSR through a pointer.

Every value is unsigned and of one width per statement, so the host model
(wrapping at each type's width) computes what the target does with or
without integer promotion. Files no longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

BANKS = (2, 3, 5)
WIDTH = {"c": 8, "i": 16, "l": 32}
C_TYPE = {8: "unsigned char", 16: "unsigned int", 32: "unsigned long"}
ARRAY = 6


class Model:
    """The values of the globals and locals the statements name."""

    def __init__(self):
        self.values = {}
        self.width = {}

    def declare(self, name, bits, value):
        self.width[name] = bits
        self.values[name] = value & gp.mask(bits)

    def set(self, name, value):
        self.values[name] = value & gp.mask(self.width[name])

    def get(self, name):
        return self.values[name]


def bank_globals(bank):
    """The declarations of one bank's globals: c, i, l, an array and a
    structure, all in an absolute section of that bank."""
    return [f"#pragma udata bank{bank}=0x{bank:X}00",
            f"unsigned char c{bank}; unsigned int i{bank}; unsigned long l{bank};",
            f"unsigned char a{bank}[{ARRAY}];",
            f"struct rec g{bank};",
            "#pragma udata"]


def initial_statements(model, seed):
    """Gives every banked global and every local a first value."""
    out = []
    for n, bank in enumerate(BANKS):
        base = seed * 31 + n * 17
        for kind, bits in WIDTH.items():
            name = f"{kind}{bank}"
            value = (0x9E3779B1 * (base + bits)) & gp.mask(bits)
            model.declare(name, bits, value)
            out.append(f"    {name} = {value}ul;")
        for k in range(ARRAY):
            name = f"a{bank}[{k}]"
            model.declare(name, 8, base + 3 * k + 1)
            out.append(f"    {name} = {model.get(name)};")
        for member, bits in (("a", 8), ("b", 16), ("c", 32)):
            name = f"g{bank}.{member}"
            model.declare(name, bits, base * 7 + bits)
            out.append(f"    {name} = {model.get(name)}ul;")
    for name, bits in (("s", 32), ("t", 16), ("q.a", 8), ("q.b", 16), ("q.c", 32)):
        model.declare(name, bits, seed + bits)
        out.append(f"    {name} = {model.get(name)}u;")
    for k in range(ARRAY):
        model.declare(f"buf[{k}]", 8, seed + k)
        out.append(f"    buf[{k}] = {model.get(f'buf[{k}]')};")
    return out


def compound(model, target, op, source):
    """target op= source, both named in the model."""
    a, b = model.get(target), model.get(source)
    model.set(target, a + b if op == "+=" else a - b if op == "-=" else a ^ b)
    return f"{target} {op} {source};"


def assign(model, target, source):
    model.set(target, model.get(source))
    return f"{target} = {source};"


def constant(model, target, value):
    model.set(target, value)
    return f"{target} = {value};"


def mixed_statements(model, k):
    """Statements that write frame bytes and banked globals in turn, the
    banks rotating with k; the writes through FSR0 (4-byte and 2-byte
    compound assignments into locals and members, a local array's element,
    a global structure's members) lie between accesses of one bank."""
    b0, b1, b2 = BANKS[k % 3], BANKS[(k + 1) % 3], BANKS[(k + 2) % 3]
    return [
        compound(model, "s", "+=", f"l{b0}"),
        compound(model, f"c{b0}", "+=", f"c{b0}"),
        compound(model, "q.c", "+=", f"l{b0}"),
        compound(model, "t", "-=", f"i{b0}"),
        compound(model, f"i{b0}", "^=", "t"),
        compound(model, "q.b", "+=", f"i{b1}"),
        compound(model, f"l{b1}", "+=", "s"),
        compound(model, f"buf[{k % ARRAY}]", "+=", f"c{b1}"),
        compound(model, f"g{b2}.c", "+=", f"l{b1}"),
        compound(model, f"g{b2}.b", "-=", f"i{b0}"),
        compound(model, f"a{b2}[{(k + 1) % ARRAY}]", "+=", f"buf[{k % ARRAY}]"),
        compound(model, "q.a", "^=", f"c{b2}"),
        compound(model, "s", "-=", f"g{b2}.c"),
        compound(model, f"c{b2}", "+=", "q.a"),
    ]


def pointer_statements(model, k):
    """Writes through pointers the program holds: a port latch, then BSR
    and WREG themselves, each between accesses that rely on the bank or on
    the constant in W."""
    b0, b1 = BANKS[k % 3], BANKS[(k + 1) % 3]
    value = 0x40 + k
    model.set(f"c{b0}", value)
    model.set(f"c{b1}", value)
    model.set("latch", model.get(f"a{b1}[0]"))
    model.set(f"i{b0}", model.get(f"i{b0}") + model.get("latch"))
    return [
        f"c{b0} = {value};",
        f"*port = a{b1}[0];",
        f"c{b1} = {value};",
        f"r_latch = LATB;",
        f"*bank = {(b0 + 1) % 16};",
        f"i{b0} += r_latch;",
        f"c{b0} = {value};",
        f"*wreg = a{b1}[1];",
        f"c{b1} = {value};",
    ]


def program_text(name, seed, loops, pointers, options=""):
    model = Model()
    lines = [f"/* Bank selections around writes through FSR0: {name}. Generated by",
             "   tools/gen_banking_programs.py. */"]
    if options:
        lines.append(f"/* options: {options} */")
    lines += ["struct rec { unsigned char a; unsigned int b; unsigned long c; };",
              "extern volatile near unsigned char LATB, BSR, WREG;"]
    for bank in BANKS:
        lines += bank_globals(bank)
    # Pointers in globals: nothing works out where they point.
    lines += ["volatile near unsigned char *port = &LATB, *bank = &BSR, *wreg = &WREG;",
              "volatile unsigned char turns = 3;",
              "unsigned char r_latch;",
              "unsigned long r_s; unsigned int r_t; struct rec r_q;",
              f"unsigned char r_buf[{ARRAY}];", ""]
    model.declare("latch", 8, 0)
    body = ["    unsigned long s; unsigned int t; struct rec q;",
            f"    unsigned char buf[{ARRAY}];",
            "    unsigned char n;"]
    body += initial_statements(model, seed)
    for k in range(3):
        body += [f"    {s}" for s in mixed_statements(model, k + seed)]
        if pointers:
            body += [f"    {s}" for s in pointer_statements(model, k + seed)]
    if loops:
        # The statements once per turn: the model runs them as often.
        body.append("    for (n = 0; n < turns; n++) {")
        for turn in range(3):
            text = [f"        {s}" for s in mixed_statements(model, seed + 1)]
            if pointers:
                text += [f"        {s}" for s in pointer_statements(model, seed + 1)]
            if turn == 0:
                body += text
        body.append("    }")
        # A loop of writes through FSR0 into the frame alone, the bank
        # selected before it.
        body.append(f"    for (n = 0; n < turns; n++) s += l{BANKS[seed % 3]};")
        model.set("s", model.get("s") + 3 * model.get(f"l{BANKS[seed % 3]}"))
        # Loops whose test reads a banked global that the body's accesses
        # leave selected (its select may go before the loop), and, with the
        # pointers, one whose body writes BSR through a pointer.
        for b in BANKS:
            count = 2 + b % 3
            body += [f"    c{b} = {count};", "    n = 0;",
                     f"    while (n < c{b}) {{ s += l{b}; t += i{b}; a{b}[n] = n; n++; }}"]
            model.set(f"c{b}", count)
            model.set("s", model.get("s") + count * model.get(f"l{b}"))
            model.set("t", model.get("t") + count * model.get(f"i{b}"))
            for k in range(count):
                model.set(f"a{b}[{k}]", k)
            if pointers:
                body += ["    n = 0;", f"    while (n < c{b}) {{ s += l{b}; *bank = 0; n++; }}"]
                model.set("s", model.get("s") + count * model.get(f"l{b}"))
    body += ["    r_s = s;", "    r_t = t;", "    r_q = q;"]
    body += [f"    r_buf[{k}] = buf[{k}];" for k in range(ARRAY)]
    expects = []
    results = [("r_s", "s"), ("r_t", "t"), ("r_q.a", "q.a"), ("r_q.b", "q.b"), ("r_q.c", "q.c")]
    results += [(f"r_buf[{k}]", f"buf[{k}]") for k in range(ARRAY)]
    for bank in BANKS:
        results += [(f"{kind}{bank}", f"{kind}{bank}") for kind in WIDTH]
        results += [(f"a{bank}[{k}]", f"a{bank}[{k}]") for k in range(ARRAY)]
        results += [(f"g{bank}.{m}", f"g{bank}.{m}") for m in "abc"]
    if pointers:
        results.append(("r_latch", "latch"))
    for location, source in results:
        bits = model.width[source]
        where = location.replace(".a", "+0").replace(".b", "+1").replace(".c", "+3")
        expects.append(f"/* expect: {where}:{bits} == {model.get(source)} */")
    lines += ["void main(void)", "{"] + body + ["}"] + expects
    return "\n".join(lines) + "\n"


PROGRAMS = (
    # name, seed, loops, pointers, options
    ("banking_fsr0_straight", 1, False, False, ""),
    ("banking_fsr0_loops", 2, True, False, ""),
    ("banking_fsr0_pointers", 3, True, True, ""),
    ("banking_fsr0_large_stack", 4, True, True, "-ls"),
)


def outputs():
    return {f"{name}.c": program_text(name, seed, loops, pointers, options)
            for name, seed, loops, pointers, options in PROGRAMS}


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
