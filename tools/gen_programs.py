#!/usr/bin/env python3
"""Writes the generated test-bench programs from the family tables.

    gen_programs.py FAMILIES... OUTPUT-DIR

A family (tests/programs/families*.txt; the header of families.txt describes
the format) names operators, operand types, a result type and operand
storages; every (operator, storage[, result type][, form]) of it becomes one
small C program (or a few, when the cases would not fit one), in which each
case computes one expression into a global result variable and states the
values it leaves in "expect:" comments. The values are computed here on the
host under the target's rules (the model below). Family names are unique over
all the tables. Stale programs of the output directory are removed. A table
that breaks a rule is refused with "FILE:LINE: reason" and exit status 1.
"""
import math
import os
import struct
import sys
from dataclasses import dataclass, field

# --------------------------------------------------------------------------
# The target's integer arithmetic.
#
#   - char is 8 bits (plain char signed), int 16, short long 24, long 32;
#   - without -Oi there is no integer promotion: char op char is computed in
#     8 bits; with -Oi a char operand becomes an int first;
#   - the usual conversions then bring the narrower operand to the wider
#     operand's type, signed or not; operands of one width but different
#     signedness meet in the unsigned type;
#   - comparisons are made in that common type (signed or unsigned by it),
#     and comparisons and logical operators give 0 or 1 of the truth type:
#     char, or int under -Oi;
#   - a shift keeps the (promoted) type of its left operand, its count is
#     converted to unsigned char, and a right shift is logical, signed
#     operand or not;
#   - unary minus is a multiplication by the char constant -1 (so it keeps
#     the promoted operand's type, unsigned included); ~ keeps the promoted
#     type;
#   - a compound assignment converts its value to the target's type and
#     computes in that type, never promoted; only / and % of a signed target
#     by an unsigned value at least as wide are done unsigned;
#   - increment and decrement step by one in the operand's type;
#   - division truncates toward zero, the remainder has the dividend's sign;
#   - a value converted to a type keeps the low bits of the type's width.


@dataclass(frozen=True)
class CType:
    key: str      # the name the family table uses
    c_name: str   # the declaration's type
    bits: int
    signed: bool
    is_float: bool = False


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
# float is named only where a table names it: "same" and "each" mean the
# integer types.
FLOAT = CType("float", "float", 32, True, True)
KNOWN_TYPES = {**TYPES, FLOAT.key: FLOAT}
CHAR = TYPES["char"]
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


def unsigned_of(ctype):
    return next(t for t in TYPES.values() if t.bits == ctype.bits and not t.signed)


def promoted(ctype, integer_promotion):
    return INT if integer_promotion and ctype.bits == 8 else ctype


def truth_type(integer_promotion):
    return INT if integer_promotion else CHAR


def common_type(left, right, integer_promotion):
    """The type both operands of an arithmetic or bitwise operator take."""
    left, right = promoted(left, integer_promotion), promoted(right, integer_promotion)
    if left.bits != right.bits:
        return left if left.bits > right.bits else right
    return left if not left.signed else right


def truncating_division(x, y):
    quotient = abs(x) // abs(y)
    return quotient if (x < 0) == (y < 0) else -quotient


COMPARISONS = {
    "==": lambda x, y: x == y, "!=": lambda x, y: x != y,
    "<": lambda x, y: x < y, "<=": lambda x, y: x <= y,
    ">": lambda x, y: x > y, ">=": lambda x, y: x >= y,
}
LOGICAL = {"&&": lambda x, y: x and y, "||": lambda x, y: x or y}


def evaluate(op, a, a_type, b, b_type, integer_promotion, wide_shifts=False):
    """(value, type) of a op b, where a and b are values of their types.
    Raises ValueError for a case the target leaves undefined here (division
    by zero, a shift count not below the width unless wide_shifts, which
    makes such a shift 0)."""
    if op in ("<<", ">>"):
        result_type = promoted(a_type, integer_promotion)
        count = convert(b, UCHAR)
        if count >= result_type.bits:
            if not wide_shifts:
                raise ValueError(f"shift count {count} not below {result_type.bits}")
            return 0, result_type
        pattern = convert(a, result_type) & mask(result_type.bits)
        return convert(pattern << count if op == "<<" else pattern >> count, result_type), result_type
    if op in LOGICAL:
        return int(bool(LOGICAL[op](a != 0, b != 0))), truth_type(integer_promotion)
    operation_type = common_type(a_type, b_type, integer_promotion)
    x, y = convert(a, operation_type), convert(b, operation_type)
    if op in COMPARISONS:
        return int(COMPARISONS[op](x, y)), truth_type(integer_promotion)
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
    return convert(results[op](), operation_type), operation_type


def evaluate_unary(op, a, a_type, integer_promotion):
    """(value, type) of ~a, -a or !a."""
    if op == "!":
        return int(a == 0), truth_type(integer_promotion)
    if op == "-":
        return evaluate("*", a, a_type, -1, CHAR, integer_promotion)
    result_type = promoted(a_type, integer_promotion)
    return convert(~convert(a, result_type), result_type), result_type


def evaluate_compound(op, x, x_type, y, y_type, wide_shifts=False):
    """The value x (of x_type) holds after x op= y, y a value of y_type."""
    if op in ("<<", ">>"):
        return evaluate(op, x, x_type, y, y_type, False, wide_shifts)[0]
    operation_type = x_type
    if op in ("/", "%") and x_type.signed and not y_type.signed and x_type.bits <= y_type.bits:
        operation_type = unsigned_of(x_type)
    value, _ = evaluate(op, convert(x, operation_type), operation_type,
                        convert(y, operation_type), operation_type, False)
    return convert(value, x_type)


def evaluate_step(op, x, x_type):
    """(value x holds afterwards, the expression's value) of ++x, --x, x++, x--."""
    after = convert(x + (1 if op in ("++x", "x++") else -1), x_type)
    return after, (after if op.startswith(("++", "--")) else x)


# --------------------------------------------------------------------------
# The target's floating point: IEEE single precision, values held as their
# 32-bit patterns, each operation rounded to nearest even (the host's double
# holds the exact sum, difference or product of two singles and a quotient
# close enough that rounding it to single gives the single's rounding),
# overflow to infinity, subnormals kept. A NaN result has no pattern the
# target fixes, so such a case is left out; a NaN operand is written as
# 0.0 / 0.0, and every comparison with it is false but !=; comparisons give
# the truth type.


def float_value(pattern):
    return struct.unpack("<f", struct.pack("<I", pattern & 0xFFFFFFFF))[0]


def float_pattern(value):
    """The pattern of value rounded to single precision."""
    try:
        return struct.unpack("<I", struct.pack("<f", value))[0]
    except OverflowError:  # rounds beyond the largest single
        return 0xFF800000 if value < 0 else 0x7F800000


def float_result(value):
    if math.isnan(value):
        raise ValueError("NaN result")
    return float_pattern(value)


def float_operation(op, x, y):
    if op == "/":
        if y == 0:
            if x == 0 or math.isnan(x):
                raise ValueError("NaN result")
            return math.copysign(math.inf, x) * math.copysign(1.0, y)
        return x / y
    return {"+": lambda: x + y, "-": lambda: x - y, "*": lambda: x * y}[op]()


def evaluate_float(op, a, b, integer_promotion):
    """(value, type) of a op b for two float patterns: a float pattern, or
    a comparison's truth value."""
    x, y = float_value(a), float_value(b)
    if op in COMPARISONS:
        return int(COMPARISONS[op](x, y)), truth_type(integer_promotion)
    if op not in ("+", "-", "*", "/"):
        raise TableError(f"'{op}' takes no float operands")
    return float_result(float_operation(op, x, y)), FLOAT


def evaluate_float_step(op, x):
    """(pattern afterwards, the expression's pattern) of ++x, --x, x++, x--."""
    after = float_result(float_operation("+" if op in ("++x", "x++") else "-", float_value(x), 1.0))
    return after, (after if op.startswith(("++", "--")) else x)


# --------------------------------------------------------------------------
# The operators.
#
# kind: "assign" (=), "arithmetic", "shift", "compare", "logical", "unary",
# "compound" (op=, base the binary operator) or "step" (++ and --).


@dataclass(frozen=True)
class Operator:
    symbol: str
    name: str
    kind: str

    @property
    def arity(self):
        return 1 if self.kind in ("assign", "unary", "step") else 2

    @property
    def base(self):
        """The binary operator a compound assignment applies."""
        return self.symbol[:-1] if self.kind == "compound" else self.symbol

    @property
    def shifts(self):
        return self.base in ("<<", ">>")


BINARY_NAMES = {"+": "add", "-": "sub", "*": "mul", "/": "div", "%": "mod",
                "&": "and", "|": "or", "^": "xor", "<<": "shl", ">>": "shr"}
OPERATORS = [Operator("=", "assign", "assign")]
OPERATORS += [Operator(s, n, "shift" if s in ("<<", ">>") else "arithmetic")
              for s, n in BINARY_NAMES.items()]
OPERATORS += [Operator(s, n, "compare") for s, n in (("==", "eq"), ("!=", "ne"), ("<", "lt"),
                                                    ("<=", "le"), (">", "gt"), (">=", "ge"))]
OPERATORS += [Operator("&&", "land", "logical"), Operator("||", "lor", "logical")]
OPERATORS += [Operator("~x", "com", "unary"), Operator("-x", "neg", "unary"),
              Operator("!x", "lnot", "unary")]
OPERATORS += [Operator(s + "=", n + "_assign", "compound") for s, n in BINARY_NAMES.items()]
OPERATORS += [Operator(s, n, "step") for s, n in (("++x", "pre_inc"), ("--x", "pre_dec"),
                                                  ("x++", "post_inc"), ("x--", "post_dec"))]
# An operator is written by its symbol or by its name; ~ and ! also alone.
OPERATOR_BY_WORD = {word: op for op in OPERATORS for word in (op.symbol, op.name)}
OPERATOR_BY_WORD.update({"~": OPERATOR_BY_WORD["~x"], "!": OPERATOR_BY_WORD["!x"]})

# The forms a case's expression takes: its value stored into the result
# (value), a choice between two stores (branch), or a statement (statement).
FORMS_OF_KIND = {"compare": ("value", "branch"), "logical": ("value", "branch"),
                 "compound": ("value", "statement"), "step": ("value", "statement")}


def forms_of(op):
    forms = FORMS_OF_KIND.get(op.kind, ("value",))
    return forms + ("branch",) if op.symbol == "!x" else forms


# --------------------------------------------------------------------------
# The family table.

STORAGES = ("global", "local", "static", "param", "pointer", "rom", "near", "sfr")
# One side in a peripheral register, the other in one of these.
MIXED_STORAGES = tuple(f"{a}+{b}" for other in ("global", "local", "static", "param", "pointer",
                                                "rom")
                       for a, b in (("sfr", other), (other, "sfr")))
DESTINATIONS = ("global", "near", "local", "sfr")
KEYS = ("operators", "operands", "result", "storages", "destination", "options", "forms",
        "counts", "constants", "values", "split")


class TableError(Exception):
    pass


@dataclass(frozen=True)
class Operand:
    ctype: CType
    constant: bool = False   # a literal constant in the expression


@dataclass
class Family:
    name: str
    where: str
    operators: list
    operands: list       # tuples of Operand: one, or the left and the right
    result: str          # "operand", "each" or a type key
    storages: list
    options: list
    forms: list = field(default_factory=lambda: ["value"])
    counts: list = None      # shift counts, or None for the default ones
    constants: list = None   # constant operand values, or None for the boundaries
    split: int = 0           # at most this many cases per program (0: no limit)
    values: int = 0          # at most this many value patterns per operand combination (0: all)
    destination: str = "global"  # "near" / "local": the value goes through the result type's
                                 # near slot / a local of the case's function

    @property
    def integer_promotion(self):
        return "-Oi" in self.options or "-Oi+" in self.options


def type_of(key, where):
    if key not in KNOWN_TYPES:
        raise TableError(f"{where}: unknown type '{key}' (one of {' '.join(KNOWN_TYPES)})")
    return KNOWN_TYPES[key]


def operand_pair(word, where):
    """LEFT:RIGHT, either side a type, 'const' (a constant of the other
    side's type) or 'const-TYPE'."""
    sides = word.split(":")
    if len(sides) != 2:
        raise TableError(f"{where}: operand '{word}' is not LEFT:RIGHT")
    if sides == ["const", "const"]:
        raise TableError(f"{where}: operand '{word}': one side must be a variable")
    parsed = []
    for side, other in zip(sides, reversed(sides)):
        if side == "const":
            parsed.append(Operand(type_of(other, where), True))
        elif side.startswith("const-"):
            parsed.append(Operand(type_of(side[len("const-"):], where), True))
        else:
            parsed.append(Operand(type_of(side, where)))
    return tuple(parsed)


def operand_types(words, arity, where):
    """The operand combinations a family's "operands" line gives."""
    if words == ["same"]:
        return [(Operand(t),) * arity for t in TYPES.values()]
    combinations = []
    for word in words:
        if arity == 1 and ":" not in word:
            combinations.append((Operand(type_of(word, where)),))
        elif arity == 1:
            raise TableError(f"{where}: operand '{word}' is not TYPE")
        else:
            combinations.append(operand_pair(word, where))
    return combinations


def number(word, where):
    try:
        return int(word, 0)
    except ValueError:
        raise TableError(f"{where}: '{word}' is not a number") from None


def shift_counts(words, where):
    """The counts of a "counts" line: numbers and ranges A-B."""
    counts = []
    for word in words:
        low, _, high = word.partition("-")
        low = number(low, where)
        high = number(high, where) if high else low
        if not 0 <= low <= high:
            raise TableError(f"{where}: count '{word}' is not N or A-B with 0 <= A <= B")
        counts.extend(range(low, high + 1))
    return counts


def finish_family(fields, name, where):
    for key in ("operators", "operands", "result", "storages"):
        if key not in fields:
            raise TableError(f"{where}: family {name} has no '{key}' line")
    operators_where, operator_words = fields["operators"]
    operators = []
    for word in operator_words:
        if word not in OPERATOR_BY_WORD:
            raise TableError(f"{operators_where}: unknown operator '{word}'")
        operators.append(OPERATOR_BY_WORD[word])
    kinds = {op.kind for op in operators}
    if "assign" in kinds and len(operators) > 1:
        raise TableError(f"{operators_where}: '=' makes a family of its own")
    arity = max(op.arity for op in operators)
    result_where, result_words = fields["result"]
    if len(result_words) != 1:
        raise TableError(f"{result_where}: one result: operand, each or a type")
    result = result_words[0]
    if result not in ("operand", "each"):
        type_of(result, result_where)
    storages = fields["storages"][1]
    for storage in storages:
        if storage not in STORAGES + MIXED_STORAGES:
            raise TableError(f"{fields['storages'][0]}: unknown storage '{storage}' "
                             f"(one of {' '.join(STORAGES)}, or sfr+OTHER, OTHER+sfr)")
    operands_where = fields["operands"][0]
    operands = operand_types(fields["operands"][1], arity, operands_where)
    for combination in operands:
        for op in operators:
            if combination[0].constant and (op.kind == "compound" or op.arity == len(combination)
                                            == 1):
                raise TableError(f"{operands_where}: '{op.symbol}' needs a variable "
                                 f"left operand")
    if any("sfr" in side_storages(s).values() for s in storages) and any(o.ctype.is_float for combination in operands
                                 for o in combination):
        raise TableError(f"{fields['storages'][0]}: the storage sfr has integer operands only")
    if any(o.ctype.is_float for combination in operands for o in combination):
        check_float_family(operators, operands, result, operators_where, operands_where,
                           result_where)
    family = Family(name, where, operators, operands, result, storages,
                    fields.get("options", ("", []))[1])
    if "forms" in fields:
        forms_where, family.forms = fields["forms"]
        # each operator takes the listed forms it has
        for form in family.forms:
            if not any(form in forms_of(op) for op in operators):
                raise TableError(f"{forms_where}: no operator of the family has the form "
                                 f"'{form}'")
    if "counts" in fields:
        family.counts = shift_counts(fields["counts"][1], fields["counts"][0])
    if "constants" in fields:
        family.constants = [number(w, fields["constants"][0]) for w in fields["constants"][1]]
    if "destination" in fields:
        destination_where, destination_words = fields["destination"]
        if len(destination_words) != 1 or destination_words[0] not in DESTINATIONS:
            raise TableError(f"{destination_where}: one destination: {' or '.join(DESTINATIONS)}")
        family.destination = destination_words[0]
        if family.destination != "global" and family.forms == ["statement"]:
            raise TableError(f"{destination_where}: a statement has no result to store "
                             f"{family.destination}")
    for key in ("split", "values"):
        if key in fields:
            key_where, key_words = fields[key]
            if len(key_words) != 1 or number(key_words[0], key_where) < 1:
                raise TableError(f"{key_where}: '{key} N' with N at least 1")
            setattr(family, key, number(key_words[0], key_where))
    return family


FLOAT_OPERATORS = ("+", "-", "*", "/", "+=", "-=", "*=", "/=")


def check_float_family(operators, operands, result, operators_where, operands_where,
                       result_where):
    """A family of float operands: float on every side, the four arithmetic
    operators, their assignments, the comparisons and ++/--, the result of
    the expression's own type."""
    if not all(o.ctype.is_float for combination in operands for o in combination):
        raise TableError(f"{operands_where}: float operands pair with float only")
    for op in operators:
        if not (op.symbol in FLOAT_OPERATORS or op.kind in ("compare", "step")):
            raise TableError(f"{operators_where}: '{op.symbol}' takes no float operands")
    if result != "operand":
        raise TableError(f"{result_where}: a float family's result is 'operand'")


def parse_families(path):
    families, fields, name, where = [], None, None, None
    with open(path, encoding="ascii") as stream:
        for line_number, line in enumerate(stream, 1):
            words = line.split("#", 1)[0].split()
            here = f"{os.path.basename(path)}:{line_number}"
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
    check_unique_names(families)
    return families


def check_unique_names(families):
    first = {}
    for family in families:
        if family.name in first:
            raise TableError(f"{family.where}: family {family.name} twice "
                             f"(also at {first[family.name]})")
        first[family.name] = family.where


# --------------------------------------------------------------------------
# Operand values.

def max_signed(bits):
    return mask(bits - 1)


def min_signed(bits):
    return 1 << (bits - 1)


# Operand bit patterns, cut to each operand's width: carries and borrows
# through every byte, the signed extremes, and mixed bits with the top bit
# set in every width (0x89ABCDEF) or clear in every width (0x76543210).
MIXED_HIGH, MIXED_LOW = 0x89ABCDEF, 0x76543210
UNARY_PATTERNS = (lambda bits: MIXED_HIGH, lambda bits: MIXED_LOW)
BINARY_PATTERNS = (
    (max_signed, lambda bits: 1),
    (min_signed, mask),
    (lambda bits: MIXED_HIGH, lambda bits: 0x3C5AF00F),
)
# Shift counts: one, half the width and one below it.
SHIFT_PATTERNS = (
    (lambda bits: MIXED_HIGH, lambda bits: 1),
    (min_signed, lambda bits: bits // 2),
    (lambda bits: MIXED_HIGH, lambda bits: bits - 1),
)


def unique_cut(values, bits):
    """The values as bit patterns of the width, each once, in order."""
    seen = []
    for value in values:
        if value & mask(bits) not in seen:
            seen.append(value & mask(bits))
    return seen


def boundary_constants(bits):
    """Constant operands that the constant rules tell apart: the small ones,
    the signed extremes, byte boundaries, powers of two and their complements
    (every bit up to 16 bits, bits 0, 1, 4 and 7 of each byte above)."""
    values = [0, 1, 2, -1, min_signed(bits), max_signed(bits), min_signed(bits) + 1,
              max_signed(bits) - 1, 0x80, 0x7F, 0xFF, 0x100, 0xFF00]
    powers = [k for k in range(bits) if bits <= 16 or k % 8 in (0, 1, 4, 7)]
    values += [1 << k for k in powers] + [~(1 << k) for k in powers]
    for byte in range(1, bits // 8):
        values += [0xFF << 8 * byte, (1 << 8 * byte) - 1, ~(0xFF << 8 * byte)]
    return unique_cut(values, bits)


def unary_values(op, bits):
    values = [0, 1, -1, min_signed(bits), max_signed(bits), MIXED_HIGH, MIXED_LOW]
    if op.kind == "step":
        # carries and borrows into each byte
        values += [(1 << 8 * k) - 1 for k in range(1, 4)] + [1 << 8 * k for k in range(1, 4)]
    elif bits > 8:
        values.append(1 << (bits // 2))
    return unique_cut(values, bits)


def comparison_pairs(bases, types, compare_bits, base_side, byte_steps):
    """(left, right) patterns of comparisons: each base value, as a value of
    the base side's type, against itself, one more and one less; the bases
    of byte_steps also against a difference in each upper byte of the
    compared width."""
    pairs = []
    for base in bases:
        deltas = [0, 1, -1]
        if base in byte_steps:
            deltas += [d for byte in range(1, compare_bits // 8)
                       for d in (1 << 8 * byte, -(1 << 8 * byte))]
        value = convert(base, types[base_side])
        for delta in deltas:
            pair = [value + delta, value + delta]
            pair[base_side] = value
            pairs.append(tuple(v & mask(t.bits) for v, t in zip(pair, types)))
    return pairs


# Float operands, as values: signed zeros, infinities, the largest and the
# smallest (subnormal) single, sums that round (to even at a tie, 2^-24 on
# 1.0; beyond 2^24 a 1 is lost), products that overflow and underflow,
# quotients that round and divisions by zero; compared, also NaN against
# a number, an infinity and itself, and the largest and smallest normal
# singles (a constant next to which <= and >= are a strict comparison, and
# one whose lower neighbour is subnormal).
F_MAX, F_TINY, F_HALF_ULP = 3.4028234663852886e38, 1.401298464324817e-45, 2.0 ** -24
F_MIN = 1.1754943508222875e-38
FLOAT_PAIRS = (
    (1.5, -2.25), (0.1, 0.2), (1.0, F_HALF_ULP), (1.0, 3 * F_HALF_ULP), (16777216.0, 1.0),
    (-0.0, 0.0), (-0.0, -0.0), (math.inf, 2.0), (-math.inf, F_MAX), (math.inf, math.inf),
    (F_MAX, F_MAX), (1e-30, -1e-20), (F_TINY, 0.5), (7.0, 0.0), (-1.0, 3.0), (0.0, -5.0),
)
FLOAT_COMPARE_PAIRS = (
    (1.0, 1.0), (1.0, 1.0000001192092896), (1.0000001192092896, 1.0), (-0.0, 0.0),
    (-2.0, -1.0), (-1.0, -2.0), (-1.0, 1.0), (math.inf, F_MAX), (-math.inf, -math.inf),
    (0.0, F_TINY), (-F_TINY, 0.0), (math.nan, 1.0), (1.0, math.nan), (math.nan, math.nan),
    (-math.inf, math.nan), (math.nan, math.inf), (-0.0, math.nan), (F_MAX, math.inf),
    (F_MIN, F_MIN), (F_TINY, F_MIN),
)
FLOAT_STEP_VALUES = (0.0, -0.0, 1.0, -1.0, 0.5, -0.25, 8388607.5, 16777216.0, -16777216.0,
                     math.inf, -math.inf, F_MAX, F_TINY)
FLOAT_CONSTANTS = (0.0, -0.0, 1.0, -1.0, 0.5, 0.1, 3.0e38, math.inf, -math.inf, F_TINY,
                   math.nan, F_MAX, F_MIN)
FLOAT_VARIABLES = (1.5, -2.25, 0.1)


def float_patterns(family, op, operands):
    if op.arity == 1:
        return [(float_pattern(v),) for v in FLOAT_STEP_VALUES]
    constant_side = 0 if operands[0].constant else 1 if operands[1].constant else None
    if constant_side is not None:
        constants = ([float_value(c & 0xFFFFFFFF) if isinstance(c, int) else c
                      for c in family.constants] if family.constants is not None
                     else FLOAT_CONSTANTS)
        pairs = []
        for index, constant in enumerate(constants):
            variable = FLOAT_VARIABLES[index % len(FLOAT_VARIABLES)]
            pairs.append((variable, constant) if constant_side == 1 else (constant, variable))
    else:
        pairs = FLOAT_COMPARE_PAIRS if op.kind == "compare" else FLOAT_PAIRS
    return [tuple(float_pattern(v) for v in pair) for pair in pairs]


def value_patterns(family, op, operands):
    """The bit patterns, one tuple per case, the operands of a case take."""
    types = [o.ctype for o in operands]
    if types[0].is_float:
        return float_patterns(family, op, operands)
    bits = [t.bits for t in types]
    if op.kind == "assign":
        return [(p(bits[0]) & mask(bits[0]),) for p in UNARY_PATTERNS]
    if op.arity == 1:
        return [(v,) for v in unary_values(op, bits[0])]
    constant_side = 0 if operands[0].constant else 1 if operands[1].constant else None
    constants = None
    if constant_side is not None:
        constant_bits = bits[constant_side]
        constants = (family.constants if family.constants is not None
                     else [0, 1, min_signed(constant_bits)] if op.kind == "logical"
                     else boundary_constants(constant_bits))
    if op.shifts:
        # A count's pattern follows the width of the value shifted.
        width = bits[0] if op.kind == "compound" else promoted(types[0], family.integer_promotion).bits
        if constant_side == 0:
            lefts = family.constants if family.constants is not None else [1, MIXED_HIGH]
            counts = family.counts or [1, width // 2, width - 1]
            return [(v & mask(bits[0]), c & mask(bits[1])) for v in lefts for c in counts]
        if family.counts is not None:
            return [(MIXED_HIGH & mask(bits[0]), c & mask(bits[1])) for c in family.counts]
        if constant_side == 1:
            return [(MIXED_HIGH & mask(bits[0]), c) for c in range(1, width)]
        return [tuple(p(w) & mask(b) for p, w, b in zip(s, (bits[0], width), bits))
                for s in SHIFT_PATTERNS]
    if op.kind == "compare":
        compare_bits = common_type(*types, family.integer_promotion).bits
        if constant_side is not None:
            return comparison_pairs(constants, types, compare_bits, constant_side, ())
        left = bits[0]
        bases = [0, -1, min_signed(left), max_signed(left), MIXED_HIGH]
        return comparison_pairs(bases, types, compare_bits, 0, (MIXED_HIGH,)) + [
            (min_signed(bits[0]), max_signed(bits[1])), (max_signed(bits[0]), min_signed(bits[1]))]
    if op.kind == "logical" and constant_side is None:
        one, top, middle = (lambda b: 1), min_signed, (lambda b: 1 << (b // 2))
        zero = lambda b: 0
        return [(p(bits[0]) & mask(bits[0]), q(bits[1]) & mask(bits[1]))
                for p, q in ((zero, zero), (zero, one), (one, zero), (top, middle),
                             (middle, top), (zero, top), (top, zero))]
    if constant_side is None:
        return [tuple(p(b) & mask(b) for p, b in zip(s, bits)) for s in BINARY_PATTERNS]
    # One variable value per constant, turn about.
    variables = [MIXED_HIGH, MIXED_LOW, -1] if op.kind != "logical" else [0, MIXED_HIGH]
    cases = []
    for index, constant in enumerate(constants):
        for variable in variables if op.kind == "logical" else variables[index % 3:index % 3 + 1]:
            pair = [variable, constant] if constant_side == 1 else [constant, variable]
            cases.append(tuple(v & mask(b) for v, b in zip(pair, bits)))
    return cases


# --------------------------------------------------------------------------
# The cases.

@dataclass
class Case:
    operands: tuple       # Operand per operand
    patterns: tuple       # operand bit patterns, cut to their widths
    result_type: CType    # None for a statement
    expected: int         # the result's bit pattern
    variable: int = None  # the pattern a compound assignment or step leaves
    number: int = 0

    @property
    def types(self):
        return tuple(o.ctype for o in self.operands)


def result_type_of(result_choice, value_type):
    return value_type if result_choice == "operand" else KNOWN_TYPES[result_choice]


def float_case_values(op, patterns, integer_promotion):
    """(value, its type, the pattern the target is left with or None)."""
    if op.kind == "step":
        variable, value = evaluate_float_step(op.symbol, patterns[0])
        return value, FLOAT, variable
    if op.kind == "compound":
        variable, _ = evaluate_float(op.base, patterns[0], patterns[1], False)
        return variable, FLOAT, variable
    value, value_type = evaluate_float(op.symbol, patterns[0], patterns[1], integer_promotion)
    return value, value_type, None


def make_case(family, op, form, result_choice, operands, patterns):
    """The case of the operands, or None when the target leaves it undefined."""
    types = [o.ctype for o in operands]
    values = [convert(p, t) for p, t in zip(patterns, types)]
    wide_shifts = family.counts is not None
    variable = None
    try:
        if types[0].is_float:
            value, value_type, variable = float_case_values(op, patterns,
                                                            family.integer_promotion)
        elif op.kind == "assign":
            value, value_type = values[0], types[0]
        elif op.kind == "unary":
            value, value_type = evaluate_unary(op.symbol[0], values[0], types[0],
                                               family.integer_promotion)
        elif op.kind == "step":
            variable, value = evaluate_step(op.symbol, values[0], types[0])
            value_type = types[0]
        elif op.kind == "compound":
            variable = evaluate_compound(op.base, values[0], types[0], values[1], types[1],
                                         wide_shifts)
            value, value_type = variable, types[0]
        else:
            value, value_type = evaluate(op.symbol, values[0], types[0], values[1], types[1],
                                         family.integer_promotion, wide_shifts)
    except ValueError:
        return None
    if variable is not None:
        variable &= mask(types[0].bits)
    if form == "statement":
        return Case(tuple(operands), tuple(patterns), None, 0, variable)
    if form == "branch":
        value = 1 if value else 2
    result_type = result_type_of(result_choice, value_type)
    expected = value if result_type.is_float else convert(value, result_type) & mask(result_type.bits)
    return Case(tuple(operands), tuple(patterns), result_type, expected, variable)


def operand_combinations(family, op):
    """The family's operand combinations, of a one-operand operator the left
    operands (variables only, each once)."""
    if op.arity == 2:
        return family.operands
    lefts = []
    for combination in family.operands:
        if not combination[0].constant and combination[:1] not in lefts:
            lefts.append(combination[:1])
    return lefts


def make_cases(family, op, form, result_choice):
    cases = []
    for operands in operand_combinations(family, op):
        patterns_of_operands = value_patterns(family, op, operands)
        for patterns in patterns_of_operands[:family.values or None]:
            case = make_case(family, op, form, result_choice, operands, patterns)
            if case is not None:
                cases.append(case)
    if not cases:
        raise TableError(f"{family.where}: family {family.name}: '{op.symbol}' has no case "
                         f"the target defines")
    return cases


# --------------------------------------------------------------------------
# The programs.

SECTION_LIMIT = 256    # a data section must not cross a bank
PROGRAM_DATA_LIMIT = 1536  # data bytes of one program before it is split
PROGRAM_CASE_LIMIT = 128   # cases of one program without a "split" line
# Near data of one program: the access bank below the math library's
# registers has 82 bytes (0x000..0x051), shared with the compiler's
# temporaries (.tmpdata).
NEAR_DATA_LIMIT = 48
# Programs of near operands or results run in the non-extended mode only: in
# the extended mode the access bank's low addresses are the frame's window.
NEAR_MODES = "/* modes: traditional */"


# The bench's peripheral registers (tests/bench/loader.cpp) by width, six of
# each: the storage sfr gives each (side, signedness) one of them, a and b
# the operands, r the result.
SFR_REGISTERS = {
    8: ("PORTA", "PORTB", "PORTC", "LATA", "LATB", "LATC"),
    16: ("TMR0", "TMR1", "TMR3", "CCPR1", "CCPR2", "CCPR3"),
    24: ("CAPT1", "CAPT2", "CAPT3", "CAPT4", "CAPT5", "CAPT6"),
    32: ("PERIOD1", "PERIOD2", "PERIOD3", "PERIOD4", "PERIOD5", "PERIOD6"),
}


def sfr_register(side, ctype):
    """The peripheral register of an operand side (a, b) or the result (r)."""
    return SFR_REGISTERS[ctype.bits]["abr".index(side) * 2 + (0 if ctype.signed else 1)]


def literal(pattern, bits):
    """An unsigned hexadecimal constant of exactly the object's bits: stored
    into an object of that width it gives the pattern, whatever the type the
    constant itself takes."""
    return f"0x{pattern & mask(bits):0{bits // 4}X}U"


def float_literal(pattern):
    """A float constant whose value is the single of the pattern: the
    shortest decimal that reads back as it; an infinity as a constant beyond
    the largest single; NaN as 0.0 / 0.0."""
    value = float_value(pattern)
    if math.isinf(value):
        return "-1e39" if value < 0 else "1e39"
    if math.isnan(value):
        return "(0.0 / 0.0)"
    return repr(value)


def value_literal(pattern, ctype):
    """The initialiser or argument that gives an object of ctype the pattern."""
    return float_literal(pattern) if ctype.is_float else literal(pattern, ctype.bits)


def natural_type(pattern):
    """The type of a hexadecimal constant without suffix: the first of char,
    unsigned char, int, ... whose range holds it."""
    return next(t for t in TYPES.values() if pattern <= mask(t.bits - (1 if t.signed else 0)))


def constant_text(pattern, ctype):
    """A constant of the type with the pattern: bare when its value gives it
    the type, else cast."""
    if ctype.is_float:
        return float_literal(pattern)
    digits = f"0x{pattern:0{ctype.bits // 4}X}"
    return digits if natural_type(pattern) == ctype else f"({ctype.c_name}){digits}"


def expect_text(location, bits, pattern):
    return f"/* expect: {location}:{bits} == 0x{pattern:0{bits // 4}X} */"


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


def case_data_bytes(case, storage):
    size = case.result_type.bits // 8 if case.result_type else 0
    if case.variable is not None:
        size += case.types[0].bits // 8
    if storage in ("global", "pointer"):
        size += sum(o.ctype.bits // 8 for o in case.operands if not o.constant)
    if storage == "pointer":
        size += 2 * sum(1 for o in case.operands if not o.constant)
    return size


def near_slots(case, storage, destination):
    """The near variables a case uses, shared by the program's cases: of the
    near storage one per operand side and type, named a_TYPE and b_TYPE; of
    the near destination one per result type, n_TYPE."""
    slots = set()
    if storage == "near":
        slots |= {(x, o.ctype.key) for x, o in zip("ab", case.operands) if not o.constant}
    if destination == "near" and case.result_type is not None:
        slots.add(("n", case.result_type.key))
    return slots


def near_data_bytes(slots):
    return sum(KNOWN_TYPES[key].bits // 8 for _, key in slots)


def program_parts(cases, storage, destination, split):
    """The cases cut into programs of at most split cases (a default without
    one), of data that fits the data memory comfortably and of near data
    that fits the access bank."""
    limit = split or PROGRAM_CASE_LIMIT
    parts, current, used, slots = [], [], 0, set()
    for case in cases:
        size = case_data_bytes(case, storage)
        case_slots = near_slots(case, storage, destination)
        if current and (len(current) == limit or used + size > PROGRAM_DATA_LIMIT
                        or near_data_bytes(slots | case_slots) > NEAR_DATA_LIMIT):
            parts.append(current)
            current, used, slots = [], 0, set()
        current.append(case)
        used += size
        slots |= case_slots
    parts.append(current)
    return parts


def expression(op, reads):
    if op.kind == "assign":
        return reads[0]
    if op.kind in ("unary", "step"):
        operand = reads[0]
        if op.symbol.startswith("x") and operand.startswith("*"):
            operand = f"({operand})"  # *p++ would step the pointer
        return op.symbol.replace("x", operand)
    return f"{reads[0]} {op.symbol} {reads[1]}"


def statement_text(op, form, reads, target):
    """The case's statement; a value goes to target."""
    text = expression(op, reads)
    if form == "branch":
        return f"if ({text}) {target} = 1; else {target} = 2;"
    if form == "statement":
        return f"{text};"
    if op.kind == "compound":
        return f"{target} = ({text});"
    return f"{target} = {text};"


def side_storages(storage):
    """The storage of each operand side: one for both, or LEFT+RIGHT of a
    mixed storage, one side of it sfr."""
    return dict(zip("ab", storage.split("+"))) if "+" in storage else {"a": storage, "b": storage}


def program_text(family, op, storage, form, cases, name):
    layout = DataLayout(name)
    functions, main_body, rom_lines = [], [], []
    sides = side_storages(storage)
    base = next((s for s in sides.values() if s != "sfr"), "sfr")  # the storage of the rest
    in_function = base in ("local", "static", "param")
    near, sfrs, main_locals = set(), {}, set()
    shared = base in ("near", "sfr")  # operands shared by the cases, set before each
    for n, case in enumerate(cases, 1):
        slots = [(x, o, p) for x, o, p in zip("ab", case.operands, case.patterns)]
        in_sfr = {x for x, o, p in slots if not o.constant and sides[x] == "sfr"}
        variables = [(x, o.ctype, p) for x, o, p in slots if not o.constant and x not in in_sfr]
        reads = []
        for x, o, p in slots:
            if o.constant:
                reads.append(constant_text(p, o.ctype))
            elif x in in_sfr:
                reads.append(sfr_register(x, o.ctype))
                sfrs[reads[-1]] = o.ctype
            elif in_function:
                reads.append(x)
            elif base == "pointer":
                reads.append(f"*p{x}{n}")
            elif storage == "near":
                reads.append(f"{x}_{o.ctype.key}")
            else:
                reads.append(f"{x}{n}")
        statements = []
        # the shared operands take the case's values right before it
        for (x, o, p), read in zip(slots, reads):
            if not o.constant and (x in in_sfr or base == "near"):
                statements.append(f"{read} = {value_literal(p, o.ctype)};")
        near |= near_slots(case, storage, family.destination)
        through, case_locals = None, ""
        if family.destination == "local" and case.result_type is not None:
            # the value goes into a local of the result type, then into rN
            through = f"t_{case.result_type.key}"
            if in_function:
                case_locals = f"    {case.result_type.c_name} {through};\n"
            else:
                main_locals.add(case.result_type.key)
        elif ("sfr" in sides.values() and form == "value" and case.result_type is not None
              and (n % 2 or family.destination == "sfr")):
            # every other value goes to a register first, then to the checked result
            through = sfr_register("r", case.result_type)
            sfrs[through] = case.result_type
        elif family.destination == "near" and case.result_type is not None:
            # the value goes into the result type's near slot, then into rN
            through = f"n_{case.result_type.key}"
        statements.append(statement_text(op, form, reads, through or f"r{n}"))
        if through:
            statements.append(f"r{n} = {through};")
        expects = []
        if case.result_type is not None:
            layout.declare("udata", case.result_type.bits // 8, f"{case.result_type.c_name} r{n};")
            expects.append(expect_text(f"r{n}", case.result_type.bits, case.expected))
        if case.variable is not None:
            target = case.types[0]
            location = f"a{n}"
            if in_function or shared or "a" in in_sfr:
                # the target is gone after the call, or the next case reuses
                # it: its final value is kept
                location = f"v{n}"
                layout.declare("udata", target.bits // 8, f"{target.c_name} v{n};")
                statements.append(f"v{n} = {reads[0]};")
            expects.append(expect_text(location, target.bits, case.variable))
        expect = "  " + " ".join(expects)
        body = "\n".join(f"    {s}" for s in statements) + expect
        if shared:
            main_body.append(body)
        elif base in ("global", "pointer"):
            for x, t, p in variables:
                layout.declare("idata", t.bits // 8, f"{t.c_name} {x}{n} = {value_literal(p, t)};")
            if base == "pointer":
                for x, t, p in variables:
                    layout.declare("idata", 2, f"{t.c_name} *p{x}{n} = &{x}{n};")
            main_body.append(body)
        elif base == "rom":
            for x, t, p in variables:
                rom_lines.append(f"rom {t.c_name} {x}{n} = {value_literal(p, t)};")
            main_body.append(body)
        elif base in ("local", "static"):
            qualifier = "static " if base == "static" else ""
            locals_ = "".join(f"    {qualifier}{t.c_name} {x} = {value_literal(p, t)};\n"
                              for x, t, p in variables)
            functions.append(f"static void case{n}(void)\n{{\n{locals_}{case_locals}{body}\n}}")
            main_body.append(f"    case{n}();")
        else:  # param
            parameters = ", ".join(f"{t.c_name} {x}" for x, t, p in variables)
            arguments = ", ".join(value_literal(p, t) for x, t, p in variables)
            functions.append(f"static void case{n}({parameters})\n{{\n{case_locals}{body}\n}}")
            main_body.append(f"    case{n}({arguments});")
    table = family.where.split(":")[0]
    header = [
        f"/* Generated by tools/gen_programs.py from tests/programs/{table}, family {family.name}:",
        f"   '{op.symbol}' with operands in {storage} storage"
        + ("" if family.destination == "global" else f", results {family.destination}")
        + ("" if form == "value" else f", {form} form") + ". Do not edit. */",
    ]
    if family.options:
        header.append(f"/* options: {' '.join(family.options)} */")
    if near:
        header.append(NEAR_MODES)
    parts = ["\n".join(header)]
    order = list(KNOWN_TYPES)
    if sfrs:
        parts.append("\n".join(f"extern volatile near {t.c_name} {r};"
                               for r, t in sorted(sfrs.items())))
    if near:
        parts.append("\n".join([f"#pragma udata access {name}_access"]
                               + [f"near {KNOWN_TYPES[key].c_name} {x}_{key};"
                                  for x, key in sorted(near, key=lambda s: (s[0], order.index(s[1])))]
                               + ["#pragma udata"]))
    parts.append("\n".join(layout.lines))
    if rom_lines:
        parts.append("\n".join(rom_lines))
    parts.extend(functions)
    main_body[:0] = [f"    {KNOWN_TYPES[key].c_name} t_{key};"
                     for key in sorted(main_locals, key=order.index)]
    parts.append("void main(void)\n{\n" + "\n".join(main_body) + "\n}")
    return "\n\n".join(p for p in parts if p) + "\n"


def programs(family):
    """(file name, text) of every program of a family."""
    for op in family.operators:
        results = list(TYPES) if family.result == "each" else [family.result]
        forms = [f for f in family.forms if f in forms_of(op)]
        for storage in family.storages:
            for result in results:
                for form in forms:
                    name = f"{family.name}_{op.name}_{storage.replace('+', '_')}"
                    if family.result == "each":
                        name += f"_to_{result}"
                    if form != "value":
                        name += f"_{form}"
                    parts = program_parts(make_cases(family, op, form, result), storage,
                                          family.destination, family.split)
                    for index, cases in enumerate(parts, 1):
                        part_name = name if len(parts) == 1 else f"{name}_part{index}"
                        yield part_name + ".c", program_text(family, op, storage, form, cases,
                                                             part_name)


def write_if_changed(path, text):
    try:
        with open(path, encoding="ascii") as stream:
            if stream.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="ascii") as stream:
        stream.write(text)


def write_programs(output_dir, outputs):
    """Writes the programs of outputs (file name -> text) that changed into
    output_dir, removes the programs no longer generated and writes the
    list of the programs, the build's stamp, on every run."""
    os.makedirs(output_dir, exist_ok=True)
    for file_name in os.listdir(output_dir):
        if file_name.endswith(".c") and file_name not in outputs:
            os.remove(os.path.join(output_dir, file_name))
    for file_name, text in outputs.items():
        write_if_changed(os.path.join(output_dir, file_name), text)
    with open(os.path.join(output_dir, "programs.txt"), "w", encoding="ascii") as stream:
        stream.write("".join(f"{n}\n" for n in sorted(outputs)))


GLOBAL_TARGETS = ("global", "volatile", "near")


def target_setup(storage, c_name, initial):
    """How a function's variable x of type c_name gets its first value, the
    expression initial, in storage static, param, one of GLOBAL_TARGETS (a
    global the caller declares and names x) or any other (an automatic
    local): (declarations, statements, parameter list, argument list)."""
    if storage == "static":
        return [f"    static {c_name} x;"], [f"    x = {initial};"], "void", ""
    if storage == "param":
        return [], [], f"{c_name} x", initial
    if storage in GLOBAL_TARGETS:
        return [], [f"    x = {initial};"], "void", ""
    return [f"    {c_name} x = {initial};"], [], "void", ""


def program_of_functions(declarations, functions, calls):
    """A program's text: its declaration lines, its functions, and a main
    that makes the calls in order."""
    return "\n".join(declarations) + "\n\n" + "\n\n".join(functions) + "\n\nvoid main(void)\n{\n" + \
        "\n".join(calls) + "\n}\n"


def main_of_cases(count):
    """The lines of a main that calls case1 to caseCOUNT in order."""
    return ["void main(void)", "{"] + [f"    case{i}();" for i in range(1, count + 1)] + ["}"]


def write_programs_with_units_main(argv, outputs, units):
    """write_programs_main for programs of several units: the other units
    (file name -> text) go into OUTPUT-DIR/units first."""
    if len(argv) != 2:
        sys.stderr.write(f"usage: {os.path.basename(argv[0])} OUTPUT-DIR\n")
        return 2
    folder = os.path.join(argv[1], "units")
    os.makedirs(folder, exist_ok=True)
    for name, text in units.items():
        write_if_changed(os.path.join(folder, name), text)
    return write_programs_main(argv, outputs)


def write_programs_main(argv, outputs):
    """The main of a generator whose one argument is the output directory:
    writes what outputs() gives (file name -> text) there."""
    if len(argv) != 2:
        sys.stderr.write(f"usage: {os.path.basename(argv[0])} OUTPUT-DIR\n")
        return 2
    write_programs(argv[1], outputs())
    return 0


def main(argv):
    if len(argv) < 3:
        sys.stderr.write("usage: gen_programs.py FAMILIES... OUTPUT-DIR\n")
        return 2
    try:
        families = [f for path in argv[1:-1] for f in parse_families(path)]
        check_unique_names(families)
        outputs = {}
        for family in families:
            for file_name, text in programs(family):
                if file_name in outputs:
                    raise TableError(f"{family.where}: program {file_name} twice")
                outputs[file_name] = text
    except (OSError, TableError) as error:
        sys.stderr.write(f"{error}\n")
        return 1
    write_programs(argv[-1], outputs)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
