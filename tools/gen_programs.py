#!/usr/bin/env python3
"""Writes the generated test-bench programs from the family table.

    gen_programs.py FAMILIES OUTPUT-DIR

A family (tests/programs/families.txt, whose header describes the format)
names operators, operand types, a result type and operand storages; every
(operator, storage[, result type]) of it becomes one small C program, in which
each case computes one expression into a global result variable and states
the result's value in an "expect:" comment. The values are computed here on
the host under the target's rules (the model below). Stale programs of the
output directory are removed. A table that breaks a rule is refused with
"FILE:LINE: reason" and exit status 1.
"""
import os
import sys
from dataclasses import dataclass

# --------------------------------------------------------------------------
# The target's integer arithmetic.
#
#   - char is 8 bits (plain char signed), int 16, short long 24, long 32;
#   - without -Oi there is no integer promotion: char op char is computed in
#     8 bits; with -Oi a char operand becomes an int first;
#   - the usual conversions then bring the narrower operand to the wider
#     operand's type, signed or not; operands of one width but different
#     signedness meet in the unsigned type;
#   - a shift keeps the (promoted) type of its left operand, its count is
#     converted to unsigned char, and a right shift is logical, signed
#     operand or not;
#   - division truncates toward zero, the remainder has the dividend's sign;
#   - a value converted to a type keeps the low bits of the type's width.


@dataclass(frozen=True)
class CType:
    key: str      # the name the family table uses
    c_name: str   # the declaration's type
    bits: int
    signed: bool


TYPES = {t.key: t for t in (
    CType("char", "char", 8, True),
    CType("uchar", "unsigned char", 8, False),
    CType("int", "int", 16, True),
    CType("uint", "unsigned int", 16, False),
    CType("slong", "short long", 24, True),
    CType("uslong", "unsigned short long", 24, False),
    CType("long", "long", 32, True),
    CType("ulong", "unsigned long", 32, False),
)}
INT = TYPES["int"]
UCHAR = TYPES["uchar"]


def mask(bits):
    return (1 << bits) - 1


def convert(value, ctype):
    """The value an object of ctype holds after value is stored into it."""
    value &= mask(ctype.bits)
    if ctype.signed and value >> (ctype.bits - 1):
        value -= 1 << ctype.bits
    return value


def promoted(ctype, integer_promotion):
    return INT if integer_promotion and ctype.bits == 8 else ctype


def common_type(left, right, integer_promotion):
    """The type both operands of an arithmetic or bitwise operator take."""
    left, right = promoted(left, integer_promotion), promoted(right, integer_promotion)
    if left.bits != right.bits:
        return left if left.bits > right.bits else right
    return left if not left.signed else right


def truncating_division(x, y):
    quotient = abs(x) // abs(y)
    return quotient if (x < 0) == (y < 0) else -quotient


def evaluate(op, a, a_type, b, b_type, integer_promotion):
    """(value, type) of a op b, where a and b are values of their types.
    Raises ValueError for a case the target leaves undefined here (division
    by zero, a shift count not below the width)."""
    if op in ("<<", ">>"):
        result_type = promoted(a_type, integer_promotion)
        count = convert(b, UCHAR)
        if count >= result_type.bits:
            raise ValueError(f"shift count {count} not below {result_type.bits}")
        pattern = convert(a, result_type) & mask(result_type.bits)
        return convert(pattern << count if op == "<<" else pattern >> count, result_type), result_type
    result_type = common_type(a_type, b_type, integer_promotion)
    x, y = convert(a, result_type), convert(b, result_type)
    if op in ("/", "%") and y == 0:
        raise ValueError("division by zero")
    results = {
        "+": lambda: x + y,
        "-": lambda: x - y,
        "*": lambda: x * y,
        "/": lambda: truncating_division(x, y),
        "%": lambda: x - y * truncating_division(x, y),
        "&": lambda: x & y,
        "|": lambda: x | y,
        "^": lambda: x ^ y,
    }
    return convert(results[op](), result_type), result_type


# --------------------------------------------------------------------------
# The family table.

OPERATOR_NAMES = {"=": "assign", "+": "add", "-": "sub", "*": "mul", "/": "div", "%": "mod",
                  "&": "and", "|": "or", "^": "xor", "<<": "shl", ">>": "shr"}
STORAGES = ("global", "local", "param", "pointer", "rom")
KEYS = ("operators", "operands", "result", "storages", "options")


class TableError(Exception):
    pass


@dataclass
class Family:
    name: str
    where: str
    operators: list
    operands: list       # (type,) for "=", (left type, right type) otherwise
    result: str          # "operand", "each" or a type key
    storages: list
    options: list


def type_of(key, where):
    if key not in TYPES:
        raise TableError(f"{where}: unknown type '{key}' (one of {' '.join(TYPES)})")
    return TYPES[key]


def operand_types(words, assignment, where):
    """The operand combinations a family's "operands" line gives."""
    if words == ["same"]:
        return [(t,) if assignment else (t, t) for t in TYPES.values()]
    combinations = []
    for word in words:
        parts = word.split(":")
        if len(parts) != (1 if assignment else 2):
            form = "TYPE" if assignment else "LEFT:RIGHT"
            raise TableError(f"{where}: operand '{word}' is not {form}")
        combinations.append(tuple(type_of(p, where) for p in parts))
    return combinations


def finish_family(fields, name, where):
    for key in ("operators", "operands", "result", "storages"):
        if key not in fields:
            raise TableError(f"{where}: family {name} has no '{key}' line")
    operators = fields["operators"][1]
    for op in operators:
        if op not in OPERATOR_NAMES:
            raise TableError(f"{fields['operators'][0]}: unknown operator '{op}'")
    assignment = operators == ["="]
    if "=" in operators and not assignment:
        raise TableError(f"{fields['operators'][0]}: '=' makes a family of its own")
    result_where, result_words = fields["result"]
    if len(result_words) != 1:
        raise TableError(f"{result_where}: one result: operand, each or a type")
    result = result_words[0]
    if result not in ("operand", "each"):
        type_of(result, result_where)
    storages = fields["storages"][1]
    for storage in storages:
        if storage not in STORAGES:
            raise TableError(f"{fields['storages'][0]}: unknown storage '{storage}' "
                             f"(one of {' '.join(STORAGES)})")
    operands = operand_types(fields["operands"][1], assignment, fields["operands"][0])
    options = fields.get("options", ("", []))[1]
    return Family(name, where, operators, operands, result, storages, options)


def parse_families(path):
    families, fields, name, where = [], None, None, None
    with open(path, encoding="ascii") as stream:
        for number, line in enumerate(stream, 1):
            words = line.split("#", 1)[0].split()
            here = f"{os.path.basename(path)}:{number}"
            if not words:
                continue
            if words[0] == "family":
                if len(words) != 2:
                    raise TableError(f"{here}: expected 'family NAME'")
                if fields is not None:
                    families.append(finish_family(fields, name, where))
                fields, name, where = {}, words[1], here
            elif fields is None:
                raise TableError(f"{here}: '{words[0]}' before the first family")
            elif words[0] not in KEYS:
                raise TableError(f"{here}: unknown line '{words[0]}' (one of {' '.join(KEYS)})")
            elif words[0] in fields:
                # A list goes on over further lines of its key.
                fields[words[0]] = (fields[words[0]][0], fields[words[0]][1] + words[1:])
            else:
                fields[words[0]] = (here, words[1:])
    if fields is not None:
        families.append(finish_family(fields, name, where))
    names = [f.name for f in families]
    for n in names:
        if names.count(n) > 1:
            raise TableError(f"{path}: family {n} twice")
    return families


# --------------------------------------------------------------------------
# The programs.

# Operand bit patterns, cut to each operand's width: carries and borrows
# through every byte, the signed extremes, and mixed bits with the top bit
# set in every width (0x89ABCDEF) or clear in every width (0x76543210).
def max_signed(bits):
    return mask(bits - 1)


def min_signed(bits):
    return 1 << (bits - 1)


UNARY_PATTERNS = (lambda bits: 0x89ABCDEF, lambda bits: 0x76543210)
BINARY_PATTERNS = (
    (max_signed, lambda bits: 1),
    (min_signed, mask),
    (lambda bits: 0x89ABCDEF, lambda bits: 0x3C5AF00F),
)
# Shift counts: one, half the width and one below it.
SHIFT_PATTERNS = (
    (lambda bits: 0x89ABCDEF, lambda bits: 1),
    (min_signed, lambda bits: bits // 2),
    (lambda bits: 0x89ABCDEF, lambda bits: bits - 1),
)

SECTION_LIMIT = 256  # a data section must not cross a bank


def literal(pattern, bits):
    """An unsigned hexadecimal constant of exactly the object's bits: stored
    into an object of that width it gives the pattern, whatever the type the
    constant itself takes."""
    return f"0x{pattern & mask(bits):0{bits // 4}X}U"


@dataclass
class Case:
    number: int
    types: tuple          # operand types
    patterns: tuple       # operand bit patterns, cut to their widths
    result_type: CType
    expected: int         # the result's bit pattern


class DataLayout:
    """Declarations of initialised (idata) and uninitialised (udata) RAM
    objects, opening a new section before one would pass 256 bytes."""

    def __init__(self, program):
        self.program = program
        self.used = {"udata": 0, "idata": 0}
        self.count = {"udata": 0, "idata": 0}
        self.lines = []

    def declare(self, kind, size, text):
        if self.used[kind] + size > SECTION_LIMIT:
            self.count[kind] += 1
            self.used[kind] = 0
            self.lines.append(f"#pragma {kind} {self.program}_{kind}{self.count[kind]}")
        self.used[kind] += size
        self.lines.append(text)


def make_cases(family, op, result_choice, integer_promotion):
    cases = []
    for types in family.operands:
        if op == "=":
            pattern_sets = [(p,) for p in UNARY_PATTERNS]
        else:
            pattern_sets = SHIFT_PATTERNS if op in ("<<", ">>") else BINARY_PATTERNS
        # A shift count's pattern follows the width of the value shifted.
        widths = [t.bits for t in types]
        if op in ("<<", ">>"):
            widths[1] = promoted(types[0], integer_promotion).bits
        for pattern_set in pattern_sets:
            patterns = tuple(p(w) & mask(t.bits) for p, w, t in zip(pattern_set, widths, types))
            values = [convert(p, t) for p, t in zip(patterns, types)]
            if op == "=":
                value, value_type = values[0], types[0]
            else:
                try:
                    value, value_type = evaluate(op, values[0], types[0], values[1], types[1],
                                                 integer_promotion)
                except ValueError as error:
                    raise TableError(f"{family.where}: family {family.name}: {error}")
            result_type = value_type if result_choice == "operand" else TYPES[result_choice]
            expected = convert(value, result_type) & mask(result_type.bits)
            cases.append(Case(len(cases) + 1, types, patterns, result_type, expected))
    return cases


def operand_expression(op, storage, n, arity):
    """The expression of case n over its operands a and b."""
    names = ("a", "b")[:arity]
    if storage in ("local", "param"):
        reads = list(names)
    elif storage == "pointer":
        reads = [f"*p{x}{n}" for x in names]
    else:
        reads = [f"{x}{n}" for x in names]
    return reads[0] if op == "=" else f"{reads[0]} {op} {reads[1]}"


def program_text(family, op, storage, result_choice, name):
    integer_promotion = "-Oi" in family.options or "-Oi+" in family.options
    cases = make_cases(family, op, result_choice, integer_promotion)
    layout = DataLayout(name)
    functions, main_body = [], []
    rom_lines = []
    for case in cases:
        n = case.number
        arity = len(case.types)
        names = ("a", "b")[:arity]
        layout.declare("udata", case.result_type.bits // 8, f"{case.result_type.c_name} r{n};")
        statement = f"r{n} = {operand_expression(op, storage, n, arity)};"
        expect = f"/* expect: r{n}:{case.result_type.bits} == 0x{case.expected:0{case.result_type.bits // 4}X} */"
        operands = list(zip(names, case.types, case.patterns))
        if storage in ("global", "pointer"):
            for x, t, p in operands:
                layout.declare("idata", t.bits // 8, f"{t.c_name} {x}{n} = {literal(p, t.bits)};")
            if storage == "pointer":
                for x, t, p in operands:
                    layout.declare("idata", 2, f"{t.c_name} *p{x}{n} = &{x}{n};")
            main_body.append(f"    {statement}  {expect}")
        elif storage == "rom":
            for x, t, p in operands:
                rom_lines.append(f"rom {t.c_name} {x}{n} = {literal(p, t.bits)};")
            main_body.append(f"    {statement}  {expect}")
        elif storage == "local":
            locals_ = "".join(f"    {t.c_name} {x} = {literal(p, t.bits)};\n" for x, t, p in operands)
            functions.append(f"static void case{n}(void)\n{{\n{locals_}    {statement}  {expect}\n}}")
            main_body.append(f"    case{n}();")
        else:  # param
            parameters = ", ".join(f"{t.c_name} {x}" for x, t, p in operands)
            arguments = ", ".join(literal(p, t.bits) for x, t, p in operands)
            functions.append(f"static void case{n}({parameters})\n{{\n    {statement}  {expect}\n}}")
            main_body.append(f"    case{n}({arguments});")
    header = [
        f"/* Generated by tools/gen_programs.py from tests/programs/families.txt, family {family.name}:",
        f"   '{op}' with operands in {storage} storage. Do not edit. */",
    ]
    if family.options:
        header.append(f"/* options: {' '.join(family.options)} */")
    parts = ["\n".join(header), "\n".join(layout.lines)]
    if rom_lines:
        parts.append("\n".join(rom_lines))
    parts.extend(functions)
    parts.append("void main(void)\n{\n" + "\n".join(main_body) + "\n}")
    return "\n\n".join(parts) + "\n"


def programs(family):
    """(file name, text) of every program of a family."""
    for op in family.operators:
        results = list(TYPES) if family.result == "each" else [family.result]
        for storage in family.storages:
            for result in results:
                name = f"{family.name}_{OPERATOR_NAMES[op]}_{storage}"
                if family.result == "each":
                    name += f"_to_{result}"
                yield name + ".c", program_text(family, op, storage, result, name)


def write_if_changed(path, text):
    try:
        with open(path, encoding="ascii") as stream:
            if stream.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="ascii") as stream:
        stream.write(text)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: gen_programs.py FAMILIES OUTPUT-DIR\n")
        return 2
    try:
        families = parse_families(argv[1])
        outputs = {}
        for family in families:
            for file_name, text in programs(family):
                if file_name in outputs:
                    raise TableError(f"{family.where}: program {file_name} twice")
                outputs[file_name] = text
    except (OSError, TableError) as error:
        sys.stderr.write(f"{error}\n")
        return 1
    os.makedirs(argv[2], exist_ok=True)
    for file_name in os.listdir(argv[2]):
        if file_name.endswith(".c") and file_name not in outputs:
            os.remove(os.path.join(argv[2], file_name))
    for file_name, text in outputs.items():
        write_if_changed(os.path.join(argv[2], file_name), text)
    # The build's stamp, written on every run: the list of the programs.
    with open(os.path.join(argv[2], "programs.txt"), "w", encoding="ascii") as stream:
        stream.write("".join(f"{n}\n" for n in sorted(outputs)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
