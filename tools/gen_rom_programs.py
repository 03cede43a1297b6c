#!/usr/bin/env python3
"""Bench programs of pointers into program memory.

    gen_rom_programs.py OUTPUT-DIR

Writes one program per pointer range (near rom, far rom) and place of the
pointer (a global, a local, a static local, a pointer object in program
memory, a pointer in data memory reached through a pointer, a pointer in
program memory reached through a pointer), each holding the cases of every
element type (8, 16, 24 and 32 bits) and operator: a read, an index, a
constant and a variable offset, the four steps, the compound additions
used as the pointer of a read, and the assignments, compound assignments and
steps of the element written through the pointer. Each case sets the pointer to the fourth
element of a table in program memory, evaluates one expression into a result
variable and, where the expression steps the pointer, reads through the
pointer once more. The expected values follow from the tables, computed
here; OUTPUT-DIR/programs.txt lists the files.

The program of near pointers held as globals also holds the cases of NEAR,
near objects in data memory (the access bank): their address constants and
indirections are selected by the same pointer rules as program memory's.
"""
import operator
import os
import sys

TYPES = (("unsigned char", 1), ("unsigned int", 2), ("unsigned short long", 3), ("unsigned long", 4))
RANGES = (("near", "rom"), ("far", "far rom"))
# Where the pointer is held: (declarations at file scope, declarations in
# main, the pointer as an expression), {ptr} being the pointer type, {q} the
# range's qualifier and {t} the element type's index.
HOLDERS = {
    "global": (["{ptr}p{t};"], [], "p{t}"),
    "local": ([], ["    {ptr}p{t};"], "p{t}"),
    "static": ([], ["    static {ptr}p{t};"], "p{t}"),
    "rom": (["{ptr}{q} p{t} = tab{t};"], [], "p{t}"),
    "pointer": (["{ptr}h{t};", "{ptr}*pp{t} = &h{t};"], [], "(*pp{t})"),
    "rompointer": (["{ptr}{q} h{t} = tab{t};", "{ptr}{q} *pp{t} = &h{t};"], [], "(*pp{t})"),
}
START = 3  # every case starts at element 3
I, N = 2, 1  # the variable index and the variable offset

# (expression with P the pointer, element read, element after it or None)
CASES = (
    ("*P", 0, None),
    ("P[i]", I, None),
    ("*(P + 2)", 2, None),
    ("*(P - n)", -N, None),
    ("*P++", 0, 1),
    ("*++P", 1, 1),
    ("*P--", 0, -1),
    ("*--P", -1, -1),
    ("*(P += 2)", 2, 2),
    ("*(P -= n)", -N, -N),
)


# Writes through the pointer into a second table, each case starting at
# element 3 (or 3 + i); (statement with P the pointer and v a variable of the
# element type, the model of it on (table, mask)). Each case then reads the
# element back, and the value of the assignment where it is one.
V = 0x1234567
WRITES = (
    ("*P = v", lambda w, m: w.__setitem__(3, V & m), True),
    ("*P += v", lambda w, m: w.__setitem__(3, (w[3] + V) & m), True),
    ("*P -= v", lambda w, m: w.__setitem__(3, (w[3] - V) & m), True),
    ("*P &= 0x0F", lambda w, m: w.__setitem__(3, w[3] & 0x0F), True),
    ("*P |= 0x81", lambda w, m: w.__setitem__(3, w[3] | 0x81), True),
    ("*P ^= v", lambda w, m: w.__setitem__(3, (w[3] ^ V) & m), True),
    ("(*P)++", None, False),
    ("--*P", lambda w, m: w.__setitem__(3, (w[3] - 1) & m), True),
    ("P[i] = v", lambda w, m: w.__setitem__(3 + I, V & m), True),
    ("P[i] += 1", lambda w, m: w.__setitem__(3 + I, (w[3 + I] + 1) & m), True),
)


# Near objects in data memory, written into the program of NEAR_PROGRAM: a
# bit-field of a register structure of 2, 3 or 5 bytes compound-assigned by a
# variable (the structure is read through FSR0 from its constant address, the
# field beside it must stay), a register's address after a constant, a near
# 32-bit local shifted by a byte local and a near 24-bit local shifted left
# by 8 in place, each at frame offset 0 (the first local of a function, hence
# a function of its own for the second). Each row: (declarations at file
# scope, locals of main, statements in main, [(result, bits, value)]).
NEAR_PROGRAM = ("near", "global")
G = 3  # the variable operand
OPERATORS = {"+=": operator.add, "-=": operator.sub, "|=": operator.or_}
BITFIELDS = (  # (register, bytes before the 6-bit field, operator, start value)
    ("TMR1", 1, "+=", 9),
    ("CAPT3", 2, "-=", 6),
    ("CAPT1", 4, "|=", 40),
)
NEAR = tuple(
    (["struct near{k} {{ unsigned char x[{b}]; unsigned f : 6; unsigned g : 2; }};".format(k=k, b=before),
      f"extern volatile near struct near{k} {reg};", f"unsigned char nf{k}, ng{k};"],
     [],
     [f"    {reg}.f = {start}; {reg}.g = 2;", f"    {reg}.f {op} ng;", f"    nf{k} = {reg}.f; ng{k} = {reg}.g;"],
     [(f"nf{k}", 8, OPERATORS[op](start, G) & 0x3F), (f"ng{k}", 8, 2)])
    for k, (reg, before, op, start) in enumerate(BITFIELDS)
) + (
    (["extern volatile near unsigned char PORTA, PORTB;", "unsigned char na;"], [],
     ["    PORTB = 0xA5;", "    na = *(1 + &PORTA);"], [("na", 8, 0xA5)]),
    (["unsigned long nl;"], ["    near unsigned long nl0 = 0x12345678;", "    unsigned char s;"],
     ["    s = ng;", "    nl = nl0 << s;"], [("nl", 32, (0x12345678 << G) & 0xFFFFFFFF)]),
    (["unsigned short long nx;",
      "void near24(void) { near unsigned short long x = 0x123456; x <<= 8; nx = x; }"], [],
     ["    near24();"], [("nx", 24, (0x123456 << 8) & 0xFFFFFF)]),
)


def element(t, j):
    """Element j of the table of type index t: distinct bytes."""
    size = TYPES[t][1]
    return sum(((0x10 * j + 0x3 * b + 0x21 * (t + 1)) & 0xFF) << (8 * b) for b in range(size))


def program(range_name, qualifier, holder):
    lines = [f"/* Pointers of the range {range_name} held as {holder}: generated by tools/gen_rom_programs.py. */", ""]
    body, expects = [], []
    for t, (c_type, size) in enumerate(TYPES):
        values = ", ".join(f"0x{element(t, j):X}" for j in range(8))
        lines.append(f"{qualifier} {c_type} tab{t}[8] = {{ {values} }};")
        ptr = f"{qualifier} {c_type} *"
        globals_, locals_, pointer = HOLDERS[holder]
        lines += [d.format(ptr=ptr, q=qualifier, t=t) for d in globals_]
        body += [d.format(ptr=ptr, q=qualifier, t=t) for d in locals_]
        p = pointer.format(t=t)
        mask = (1 << (8 * size)) - 1
        model = [element(t, j) ^ 0x5A for j in range(8)]
        lines.append(f"{qualifier} {c_type} wtab{t}[8] = {{ {', '.join(f'0x{x:X}' for x in model)} }};")
        lines.append(f"{c_type} v{t} = 0x{V & mask:X};")
        for k, (stmt, change, has_value) in enumerate(WRITES):
            w = f"w{t}_{k}"
            at = 3 + I if "P[i]" in stmt else 3
            old = model[at]
            if change is None:  # the post-increment: its value is the old one
                model[at] = (old + 1) & mask
                value = old
            else:
                change(model, mask)
                value = model[at]
            lines.append(f"{c_type} {w}, {w}v;")
            body.append(f"    {p} = wtab{t} + 3;")
            body.append(f"    {w}v = {stmt.replace('P', p).replace(' v', f' v{t}')};")
            body.append(f"    {w} = wtab{t}[{at}];")
            expects.append(f"/* expect: {w}:{8 * size} == 0x{model[at]:X} */")
            expects.append(f"/* expect: {w}v:{8 * size} == 0x{value & mask:X} */")
        for k, (expr, read, after) in enumerate(CASES):
            r = f"r{t}_{k}"
            lines.append(f"{c_type} {r};")
            body.append(f"    {p} = tab{t} + {START};")
            body.append(f"    {r} = {expr.replace('P', p)};")
            expects.append(f"/* expect: {r}:{8 * size} == 0x{element(t, START + read):X} */")
            if after is not None:
                lines.append(f"{c_type} {r}a;")
                body.append(f"    {r}a = *{p};")
                expects.append(f"/* expect: {r}a:{8 * size} == 0x{element(t, START + after):X} */")
    first = []  # locals that must come first in main
    if (range_name, holder) == NEAR_PROGRAM:
        lines.append(f"unsigned char ng = {G};")
        for file_scope, locals_of_main, statements, results in NEAR:
            lines += file_scope
            first += locals_of_main
            body += statements
            expects += [f"/* expect: {r}:{bits} == 0x{value:X} */" for r, bits, value in results]
    lines += [f"unsigned char i = {I};", f"int n = {N};", "", "void main(void) {"]
    # Declarations of locals come first in the body.
    decls = [b for b in body if b.strip().endswith(";") and " = " not in b and "(" not in b.split("*")[0]
             and b.strip().startswith(("static", qualifier))]
    rest = [b for b in body if b not in decls]
    lines += first + decls + rest + ["}", ""] + expects
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    names = []
    for range_name, qualifier in RANGES:
        for holder in HOLDERS:
            name = f"rom_{range_name}_{holder}.c"
            with open(os.path.join(out, name), "w", encoding="ascii") as stream:
                stream.write(program(range_name, qualifier, holder))
            names.append(name)
    with open(os.path.join(out, "programs.txt"), "w", encoding="ascii") as stream:
        stream.write("\n".join(names) + "\n")


if __name__ == "__main__":
    main()
