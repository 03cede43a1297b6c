#!/usr/bin/env python3
"""Writes the bench programs of constants at the limits of every width into
OUTPUT-DIR.

    gen_const_limit_programs.py OUTPUT-DIR

The cases are operations whose operands are the extreme values of the eight
integer types (the most negative and largest values, -1 and 1; for the
unsigned types 1, the largest value below the top bit, the top bit alone and
all ones): negation, + - * / % of two values of one type and of two types
(the usual conversions), << and >> by 1, half the width and one below it,
conversions between every pair of types and to and from float, and ?:
between operands of two types. Each case is written four times, one program
family per form:

  - init: the initialiser of a global, folded by the front end;
  - code: an assignment in a function of the constant expression, folded by
    the translation;
  - left, right: the same with the left (or the right, for a unary operator
    the only) operand a variable holding the operand's value, so that the
    generated code computes what the folding computed.

The expected values come from tools/gen_programs.py's model of the target's
arithmetic: no integer promotion, a quotient truncated toward zero, the
most negative value divided by -1 itself, remainder 0. A shift works on the
bit pattern, a right shift is logical, of signed operands too (this
compiler defines both); counts stay below the width. An L-suffixed
constant is a long whatever its value, so `-2147483648L`, the way the most
negative long is written here, is a long. The programs run with the
sanitized compilers (tests/programs/programs_test.cpp), whose undefined-
behaviour checks end a compilation that overflows a host integer. Files no
longer generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

TYPES = list(gp.TYPES.values())
FLOAT = gp.FLOAT
UCHAR = gp.UCHAR
FORMS = ("init", "code", "left", "right")
PROGRAM_DATA_LIMIT = 1536  # bytes of results and operands of one program
PROGRAM_CASE_LIMIT = 300
FUNCTION_STATEMENTS = 50

# The most negative values as a C programmer writes them: each is a
# constant of its type.
MINIMUM_TEXT = {"char": "(char)-128", "int": "(-32767 - 1)", "slong": "(-8388607 - 1)",
                "long": "(-2147483648L)"}


def limits(ctype):
    """The operand values of the binary operators: the two extremes, then two
    small values."""
    top = gp.min_signed(ctype.bits)
    if ctype.signed:
        return [-top, top - 1, -1, 1]
    return [top, gp.mask(ctype.bits), 1, top - 1]


def limit_pairs(ctype):
    """Pairs of operand values of which one at least is an extreme."""
    values = limits(ctype)
    return [(a, b) for a in values for b in values if a in values[:2] or b in values[:2]]


def negation_values(ctype):
    top = gp.min_signed(ctype.bits)
    if ctype.signed:
        return [-top, -top + 1, -1, 0, 1, top - 1]
    return [0, 1, top, gp.mask(ctype.bits)]


def constant(value, ctype):
    """A constant of ctype with the value."""
    if ctype.is_float:
        return gp.float_literal(value)
    if ctype.signed and value == -gp.min_signed(ctype.bits):
        return MINIMUM_TEXT[ctype.key]
    return gp.constant_text(value & gp.mask(ctype.bits), ctype)


class Case:
    def __init__(self, op, operands, result_type, value):
        self.op = op                  # "-x", "cast", "?:" or a binary operator
        self.operands = operands      # [(ctype, value)]
        self.result_type = result_type
        self.value = value            # a value of result_type (a pattern for float)

    def text(self, reads):
        if self.op == "-x":
            return f"-{reads[0]}"
        if self.op == "cast":
            return f"({self.result_type.c_name}){reads[0]}"
        if self.op == "?:":
            return f"{reads[0]} ? {reads[1]} : {reads[2]}"
        return f"{reads[0]} {self.op} {reads[1]}"

    def variable_index(self, form):
        """The operand read from a variable in the form, or None."""
        if form in ("init", "code"):
            return None
        if self.op == "?:":  # the condition stays a constant: the value operands vary
            return 1 if form == "left" else 2
        if len(self.operands) == 1:
            return 0 if form == "left" else None
        return 0 if form == "left" else 1


def binary(op, a, a_type, b, b_type):
    """The case of a op b."""
    value, result_type = gp.evaluate(op, a, a_type, b, b_type, integer_promotion=False)
    return Case(op, [(a_type, a), (b_type, b)], result_type, value)


def negation_cases():
    cases = []
    for ctype in TYPES:
        for v in negation_values(ctype):
            value, result_type = gp.evaluate_unary("-", v, ctype, False)
            cases.append(Case("-x", [(ctype, v)], result_type, value))
    return cases


def same_type_cases():
    cases = []
    for ctype in TYPES:
        for op in ("+", "-", "*", "/", "%"):
            pairs = limit_pairs(ctype)
            if op == "-":
                pairs += [(0, b) for b in limits(ctype)[:2]]  # 0 - x is a negation
            cases += [binary(op, a, ctype, b, ctype) for a, b in pairs]
    return cases


def type_pairs():
    """Every ordered pair of two integer types."""
    return [(left, right) for left in TYPES for right in TYPES if left is not right]


def mixed_type_cases():
    """Two types for each operator, the values cycling through both types'
    extremes."""
    cases = []
    for left, right in type_pairs():
        for op in ("+", "-", "*", "/", "%"):
            n = len(cases)
            cases.append(binary(op, limits(left)[n % 4], left, limits(right)[(n // 4 + n) % 4], right))
    return cases


def shift_cases():
    return [binary(op, v, ctype, count, UCHAR) for ctype in TYPES for op in ("<<", ">>")
            for v in limits(ctype)[:3] for count in (1, ctype.bits // 2, ctype.bits - 1)]


def comparison_cases():
    """The orderings of the extremes, whose code may step a constant by one."""
    return [binary(op, a, ctype, b, ctype) for ctype in TYPES for op in ("<", ">", "<=", ">=")
            for a in limits(ctype)[:2] for b in limits(ctype)[:2]]


def conversion_cases():
    cases = [Case("cast", [(source, v)], target, gp.convert(v, target))
             for source, target in type_pairs() for v in limits(source)]
    for ctype in TYPES:
        # Integer to float: the extremes, rounded to single precision.
        for v in limits(ctype)[:2]:
            cases.append(Case("cast", [(ctype, v)], FLOAT, gp.float_pattern(float(v))))
        # Float to integer: the extremes that a single holds exactly.
        largest = gp.mask(ctype.bits - (1 if ctype.signed else 0))
        whole = int(gp.float_value(gp.float_pattern(float(largest))))
        if whole > largest:  # rounded up: the single below it
            whole = int(gp.float_value(gp.float_pattern(float(largest)) - 1))
        for v in ((-gp.min_signed(ctype.bits) if ctype.signed else 0), whole):
            cases.append(Case("cast", [(FLOAT, gp.float_pattern(float(v)))], ctype, v))
    return cases


def conditional_cases():
    cases = []
    for n, (left, right) in enumerate(type_pairs()):
        condition = n % 2
        a, b = limits(left)[n % 4], limits(right)[(n + 1) % 4]
        result_type = gp.common_type(left, right, False)
        value = gp.convert(a if condition else b, result_type)
        cases.append(Case("?:", [(gp.CHAR, condition), (left, a), (right, b)], result_type, value))
    return cases


def all_cases():
    return (negation_cases() + same_type_cases() + mixed_type_cases() + shift_cases()
            + comparison_cases() + conversion_cases() + conditional_cases())


def size(ctype):
    return ctype.bits // 8


def variable_name(ctype, value):
    pattern = value & (0xFFFFFFFF if ctype.is_float else gp.mask(ctype.bits))
    return f"v_{ctype.key}_{pattern:X}"


def case_bytes(case, form, variables):
    used = size(case.result_type)
    index = case.variable_index(form)
    if index is not None:
        ctype, value = case.operands[index]
        if variable_name(ctype, value) not in variables:
            used += size(ctype)
    return used


def program_parts(cases, form):
    parts, current, used, variables = [], [], 0, set()
    for case in cases:
        needed = case_bytes(case, form, variables)
        if current and (len(current) == PROGRAM_CASE_LIMIT or used + needed > PROGRAM_DATA_LIMIT):
            parts.append(current)
            current, used, variables = [], 0, set()
            needed = case_bytes(case, form, variables)
        current.append(case)
        used += needed
        index = case.variable_index(form)
        if index is not None:
            variables.add(variable_name(*case.operands[index]))
    parts.append(current)
    return parts


def value_pattern(ctype, value):
    return value if ctype.is_float else value & gp.mask(ctype.bits)


def program_text(name, form, cases):
    layout = gp.DataLayout(name)
    variables = {}
    statements = []
    for n, case in enumerate(cases, 1):
        index = case.variable_index(form)
        reads = []
        for i, (ctype, value) in enumerate(case.operands):
            if i == index:
                var = variable_name(ctype, value)
                variables[var] = (ctype, value)
                reads.append(var)
            else:
                reads.append(constant(value, ctype))
        bits = case.result_type.bits
        expect = gp.expect_text(f"r{n}", bits, value_pattern(case.result_type, case.value))
        expression = case.text(reads)
        if form == "init":
            layout.declare("idata", size(case.result_type),
                           f"{case.result_type.c_name} r{n} = {expression};  {expect}")
        else:
            layout.declare("udata", size(case.result_type), f"{case.result_type.c_name} r{n};")
            statements.append(f"    r{n} = {expression};  {expect}")
    for var, (ctype, value) in variables.items():
        layout.declare("idata", size(ctype),
                       f"{ctype.c_name} {var} = {gp.value_literal(value_pattern(ctype, value), ctype)};")
    forms = {"init": "in initialisers of globals", "code": "assigned in a function",
             "left": "the left (or only) operand a variable",
             "right": "the right operand a variable"}
    lines = ["/* Generated by tools/gen_const_limit_programs.py: constants at the limits",
             f"   of every width, {forms[form]}. Do not edit. */", ""]
    lines += layout.lines
    lines.append("")
    # The statements in functions of a few dozen: the optimiser's cost grows
    # faster than a function's length.
    functions = [statements[i:i + FUNCTION_STATEMENTS]
                 for i in range(0, len(statements), FUNCTION_STATEMENTS)]
    for i, body in enumerate(functions, 1):
        lines += [f"static void cases{i}(void)", "{"] + body + ["}", ""]
    lines += ["void main(void)", "{"] + [f"    cases{i}();" for i in range(1, len(functions) + 1)] + ["}"]
    return "\n".join(lines) + "\n"


def outputs():
    programs = {}
    cases = all_cases()
    for form in FORMS:
        form_cases = [c for c in cases if form in ("init", "code") or c.variable_index(form) is not None]
        parts = program_parts(form_cases, form)
        for i, part in enumerate(parts, 1):
            name = f"const_limits_{form}_part{i}"
            programs[name + ".c"] = program_text(name, form, part)
    return programs


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
