#!/usr/bin/env python3
"""Writes the bench programs of shifts by constant counts into OUTPUT-DIR.

    gen_shift_programs.py OUTPUT-DIR

For every width (8, 16, 24, 32 bits), signed and unsigned, every count from
0 to one below the width, left and right, a value in one storage is shifted
as an expression (r = x << k) and as a compound assignment (x <<= k; r = x),
and for the widths above 8 bits its bytes and words are selected by
(unsigned char)(x >> 8k), (unsigned int)(x >> 8k) and (unsigned short
long)(x >> 8). One program per width and storage: global, near (the access
bank, the non-extended mode only), static (in the function), local,
parameter, through a pointer, an array element of a computed index, and
program memory (rom) directly and through a pointer. The shift_var programs
shift by counts held in char and int variables, in every storage, the
counts of the operands through pointers in the frame (and, in rom_near,
those of a rom operand in the access bank, its shifted values stored there
too). The shift_wrap programs shift
24- and 32-bit values in program memory by counts from the width up to 255,
one program per compiler: C leaves such a shift undefined, and each path
either takes the count modulo 32 (it masks the count) or runs every pass
and gives 0 (it counts the variable's value down as it is); wrap_masked()
records which, so that a change to the loops keeps it.
Volatile globals check that a shift reads the byte every count needs once.

The expected values come from tools/gen_programs.py's model of the target: a
shift works on the bit pattern of its left operand's type, and a right
shift is logical, of signed operands too. Files no longer generated are
removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

WIDTHS = (8, 16, 24, 32)
STORAGES = ("global", "near", "static", "local", "param", "pointer", "array", "rom",
            "rom_pointer")
# The storages of the shifts by counts held in variables, and where each
# keeps its count variables (the operand's own class where it has one).
VARIABLE_STORAGES = ("global", "near", "static", "local", "param", "pointer", "array", "rom",
                     "rom_pointer", "rom_near")
COUNT_STORAGE = {"global": "global", "near": "near", "static": "static", "local": "local",
                 "param": "local", "pointer": "local", "array": "global", "rom": "global",
                 "rom_pointer": "local", "rom_near": "near"}
# Counts held in an int as well as in a char: around every byte boundary.
INT_COUNTS = (0, 1, 7, 8, 9, 15, 16, 17)
# Counts from the width on: the width, and above 32 counts whose low five
# bits are 1, a whole byte and bits, and 31.
WRAP_COUNTS = (24, 31, 32, 33, 43, 63, 255)
WRAP_WIDTHS = (24, 32)
WRAP_STORAGES = ("rom", "rom_pointer", "rom_near")
MODES = ("extended", "traditional")
# The value shifted: the top bit set in every width, bits that differ in
# every byte and nibble.
PATTERN = 0x96C3A5E1
FUNCTION_STATEMENTS = 32


def ctype(bits, signed):
    return next(t for t in gp.TYPES.values() if t.bits == bits and t.signed == signed)


def shifted(op, pattern, bits, count):
    value, _ = gp.evaluate(op, gp.convert(pattern, ctype(bits, False)), ctype(bits, False),
                           count, gp.UCHAR, False, wide_shifts=True)
    return value & gp.mask(bits)


def wrap_masked(mode, storage, bits, form, op):
    """Whether the path of a shift of a value in program memory by a count
    from the width on takes the count modulo 32 (else it shifts by the whole
    count, giving 0)."""
    if mode == "extended":
        # A count in the frame is counted down as it is.
        return storage != "rom_pointer"
    # korvash-traditional masks the count except in its 32-bit left shifts
    # by a count in the access bank, and compound ones by a count in the
    # frame.
    return not (bits == 32 and op == "<<"
                and (storage == "rom_near" or storage == "rom_pointer" and form == "assign"))


def cases(bits):
    """(form, signed, operator, count, result bits, expected pattern): the
    shifts and byte selections of one width. The compound assignments come
    last: the cases before them read the operand's first value."""
    pattern = PATTERN & gp.mask(bits)
    shifts = [(signed, op, count, shifted(op, pattern, bits, count))
              for signed in (False, True) for op in ("<<", ">>") for count in range(bits)]
    out = [("value", signed, op, count, bits, value) for signed, op, count, value in shifts]
    for signed in (False, True):
        for result in (8, 16, 24):
            for count in range(8, bits - result + 1, 8):
                out.append((f"select{result}", signed, ">>", count, result,
                            (pattern >> count) & gp.mask(result)))
    out += [("assign", signed, op, count, bits, value) for signed, op, count, value in shifts]
    return out


def variable_cases(bits, storage, mode=None):
    """(form, signed, operator, count, result bits, expected pattern, count
    type) of one width's shifts by counts in variables below the width, or
    with a mode those from the width on (see wrap_masked); as in cases(),
    the compound assignments last."""
    pattern = PATTERN & gp.mask(bits)
    out = []
    for form in ("value", "assign"):
        if mode:
            table = ((8, [c for c in WRAP_COUNTS if c >= bits]), (16, (bits, 33)))
        else:
            table = ((8, range(bits)), (16, [c for c in INT_COUNTS if c < bits]))
        for count_bits, counts in table:
            for signed in (False, True):
                for op in ("<<", ">>"):
                    for count in counts:
                        masked = mode and wrap_masked(mode, storage, bits, form, op)
                        by = count % 32 if masked else count
                        out.append((form, signed, op, count, bits,
                                    shifted(op, pattern, bits, by), count_bits))
    return out


def count_index(bits, count):
    """The index of a count in the program's table of counts."""
    return count if count < bits else bits + WRAP_COUNTS.index(count)


def names(storage, t):
    """The operand's declaration-free name and the expression that reads it."""
    base = f"x_{t.key}"
    if storage in ("pointer", "rom_pointer"):
        return base, f"(*p_{t.key})"
    if storage == "array":
        return base, f"a_{t.key}[j]"
    return base, base


def statement(n, case, t, storage):
    form, _, op, count, result_bits, value = case[:6]
    _, x = names(storage, t)
    literal = gp.value_literal(PATTERN & gp.mask(t.bits), t)
    expect = gp.expect_text(f"r{n}", result_bits, value)
    setup = []
    if len(case) > 6:
        # The count set from the table of counts, which the compiler cannot
        # fold into the shift.
        k = f"n{case[6]}"
        setup = [f"    {k} = counts[{count_index(t.bits, count)}];"]
        count = k
    if form == "value" and storage == "rom_near":
        # Through a result in the access bank as well.
        return setup + [f"    t = {x} {op} {count};", f"    r{n} = t;  {expect}"]
    if form == "value":
        return setup + [f"    r{n} = {x} {op} {count};  {expect}"]
    if form == "assign":
        return setup + [f"    {x} = {literal};", f"    {x} {op}= {count};", f"    r{n} = {x};  {expect}"]
    target = {8: "unsigned char", 16: "unsigned int", 24: "unsigned short long"}[result_bits]
    return [f"    r{n} = ({target})({x} >> {count});  {expect}"]


def program_text(name, bits, storage, variable=False, mode=None):
    types = [ctype(bits, False), ctype(bits, True)]
    layout = gp.DataLayout(name)
    what = "counts in char and int variables" if variable else "constant counts"
    if mode:
        what = f"counts from the width on in {mode}"
    header = [f"/* Generated by tools/gen_shift_programs.py: {bits}-bit shifts by {what},",
              f"   the operand in {storage} storage. Do not edit. */"]
    if storage == "near" or (variable and COUNT_STORAGE[storage] == "near"):
        header.append(gp.NEAR_MODES)
    elif mode:
        header.append(f"/* modes: {mode} */")
    parts = ["\n".join(header)]
    literal = {t.key: gp.value_literal(PATTERN & gp.mask(t.bits), t) for t in types}
    count_storage = COUNT_STORAGE[storage] if variable else None
    if storage == "near":
        parts.append("\n".join(["#pragma udata access near_operands"]
                               + [f"near {t.c_name} x_{t.key};" for t in types]
                               + ([f"near unsigned char n8;", "near unsigned int n16;"]
                                  if count_storage == "near" else [])
                               + ["#pragma udata"]))
    if count_storage == "near" and storage != "near":
        parts.append("\n".join(["#pragma udata access near_counts", "near unsigned char n8;",
                                "near unsigned int n16;",
                                f"near {ctype(bits, False).c_name} t;", "#pragma udata"]))
    if storage in ("rom", "rom_pointer", "rom_near"):
        parts.append("\n".join(f"rom {t.c_name} x_{t.key} = {literal[t.key]};" for t in types))
    if variable:
        counts = list(range(bits)) + list(WRAP_COUNTS)
        layout.declare("idata", len(counts), "unsigned char counts[] = {"
                       + ", ".join(str(c) for c in counts) + "};")
        if count_storage == "global":
            layout.declare("udata", 1, "unsigned char n8;")
            layout.declare("udata", 2, "unsigned int n16;")
    for t in types:
        if storage == "global":
            layout.declare("idata", bits // 8, f"{t.c_name} x_{t.key} = {literal[t.key]};")
        elif storage == "pointer":
            layout.declare("udata", bits // 8, f"{t.c_name} x_{t.key};")
        elif storage == "array":
            layout.declare("udata", 3 * bits // 8, f"{t.c_name} a_{t.key}[3];")
    if storage == "array":
        layout.declare("idata", 1, "unsigned char j = 1;")
    functions, calls = [], []
    body, used = [], set()
    all_cases = variable_cases(bits, storage, mode) if variable else cases(bits)

    def flush():
        if not body:
            return
        k = len(functions) + 1
        fname = f"shifts{k}"
        keys = sorted(used)
        locals_ = []
        if storage == "param":
            params = ", ".join(f"{gp.KNOWN_TYPES[key].c_name} x_{key}" for key in keys)
            args = ", ".join(literal[key] for key in keys)
        elif storage in ("pointer", "rom_pointer"):
            rom = "rom " if storage == "rom_pointer" else ""
            params = ", ".join(f"{rom}{gp.KNOWN_TYPES[key].c_name} *p_{key}" for key in keys)
            args = ", ".join(f"&x_{key}" for key in keys)
        else:
            params, args = "void", ""
        for key in keys:
            c_name = gp.KNOWN_TYPES[key].c_name
            if storage == "static":
                locals_.append(f"    static {c_name} x_{key} = {literal[key]};")
            elif storage == "local":
                locals_.append(f"    {c_name} x_{key} = {literal[key]};")
        if count_storage in ("static", "local"):
            static = "static " if count_storage == "static" else ""
            locals_ += [f"    {static}unsigned char n8;", f"    {static}unsigned int n16;"]
        # Values an expression reads are set again where a compound assignment
        # of the function before changed them.
        setup = []
        if storage in ("global", "near", "pointer", "array", "static", "rom", "rom_pointer",
                       "rom_near"):
            x = {"pointer": "*p_{}", "rom_pointer": "*p_{}", "array": "a_{}[j]"}.get(storage, "x_{}")
            setup = [f"    {x.format(key)} = {literal[key]};" for key in keys]
        functions.append(f"static void {fname}({params})\n{{\n"
                         + "\n".join(locals_ + setup + body) + "\n}")
        calls.append(f"    {fname}({args});")
        body.clear()
        used.clear()

    for n, case in enumerate(all_cases, 1):
        t = types[1] if case[1] else types[0]
        bytes_ = case[4] // 8
        layout.declare("udata", bytes_, f"{ctype(case[4], False).c_name} r{n};")
        body.extend(statement(n, case, t, storage))
        used.add(t.key)
        if len(body) >= FUNCTION_STATEMENTS:
            flush()
    flush()
    parts.append("\n".join(layout.lines))
    parts.extend(functions)
    parts.append("void main(void)\n{\n" + "\n".join(calls) + "\n}")
    return "\n\n".join(p for p in parts if p) + "\n"


def volatile_program():
    """Shifts of volatile globals: each byte of the operand read once."""
    lines = ["/* Generated by tools/gen_shift_programs.py: shifts of volatile operands by",
             "   constant counts read each byte of the operand once. Do not edit. */", ""]
    body = []
    n = 0
    for bits in WIDTHS[1:]:
        t = ctype(bits, False)
        for op, count in (("<<", 8), (">>", 8), ("<<", 3), (">>", bits - 8 + 1), (">>", bits - 1)):
            n += 1
            value = shifted(op, PATTERN, bits, count)
            # The byte every count needs: the lowest of a left shift, the
            # highest of a right one.
            byte = "" if op == "<<" else f"+{bits // 8 - 1}"
            lines.append(f"volatile {t.c_name} v{n} = {gp.value_literal(PATTERN & gp.mask(bits), t)};"
                         f"  /* expect: reads(v{n}{byte}:8) == 1 */")
            lines.append(f"{t.c_name} r{n};  {gp.expect_text(f'r{n}', bits, value)}")
            body.append(f"    r{n} = v{n} {op} {count};")
    lines += ["", "void main(void)", "{"] + body + ["}"]
    return "\n".join(lines) + "\n"


def outputs():
    programs = {}
    for bits in WIDTHS:
        for storage in STORAGES:
            name = f"shift_const_{bits}_{storage}"
            programs[name + ".c"] = program_text(name, bits, storage)
        for storage in VARIABLE_STORAGES:
            if bits > 8:
                name = f"shift_var_{bits}_{storage}"
                programs[name + ".c"] = program_text(name, bits, storage, variable=True)
            if bits in WRAP_WIDTHS and storage in WRAP_STORAGES:
                near = COUNT_STORAGE[storage] == "near"
                for mode in ("traditional",) if near else MODES:
                    name = f"shift_wrap_{bits}_{storage}_{mode}"
                    programs[name + ".c"] = program_text(name, bits, storage, variable=True,
                                                         mode=mode)
    programs["shift_const_volatile.c"] = volatile_program()
    return programs


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
