#!/usr/bin/env python3
"""Writes the bench programs of loop counters that index and multiply,
into OUTPUT-DIR.

    gen_induction_programs.py OUTPUT-DIR

A product of a loop's counter by a constant (the scale of an element's
index, `i * 5`) may become a temporary that steps with the counter. Every
case is a function with one loop whose counter i reaches the elements of
an array of its own through a pointer q into it, and the checks read every
element (every member of a structure) and a sum r the loop adds to:

  - induction_TYPE, one per counter type (8 to 32 bits, signed and
    unsigned): do, while and for loops counting up and down by one, the
    step before or after the value is used, in the loop's test, in the
    body, or inside the index itself (`*(q + i++)`); each through
    `*(q + i)`, `*(q - i)`, a negated index `q[-i]`, offset indices
    `*(q + i - 2)` and `q[i + 1]`, and `q[i]`; elements of 1, 2, 3 and 4
    bytes and structures of 3 and 5 bytes whose member at offset 1 or 0 is
    reached; reads, stores, compound assignments and plain products of the
    counter `r += (T)(i * 5)`; the counter's values near 0 and across a
    byte boundary.
  - induction_flow_TYPE, for the same types: the step where a jump may
    leave it (the condition of an if with an else, of an if that
    continues, of a switch, of a conditional value), under ?:, && and ||,
    beside a comma, in a for loop's increment with other steps and a
    product after it, nested loops sharing the counter and each with a
    counter of its own, break, goto back into the body and goto out, a
    jump into the body from a switch outside (Duff's device), the counter
    stepped by a variable, assigned in the body, stepped through a pointer,
    volatile, static, and a continue before the step.
  - induction_TYPE_oi and induction_flow_TYPE_oi, for the 8- and 16-bit
    types: the same cases with -Oi.

The expected values come from a model of each loop run on the host under
the target's rules: the counter holds the low bits of its type, a value
stored into an element the low bits of the element's type. The values
stay small enough that integer promotion (-Oi) changes none of them. Files
no longer generated are removed.
"""
import os
import sys
from dataclasses import dataclass

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

ULONG = gp.TYPES["ulong"]
ELEMENTS_PER_ARRAY = 6


# ---------------------------------------------------------------------------
# Elements


@dataclass(frozen=True)
class Element:
    key: str
    c_name: str          # the array's element type
    size: int
    value: gp.CType      # the type of what is read and written
    member: str = ""     # the member reached, for a structure
    offset: int = 0      # the member's offset
    tag_offset: int = 0  # the structure's other member, an unsigned char


ELEMENTS = (
    Element("uchar", "unsigned char", 1, gp.UCHAR),
    Element("int", "int", 2, gp.INT),
    Element("uslong", "unsigned short long", 3, gp.TYPES["uslong"]),
    Element("long", "long", 4, gp.TYPES["long"]),
    Element("s3", "struct ind3", 3, gp.INT, ".v", 1, 0),
    Element("s5", "struct ind5", 5, gp.TYPES["long"], ".v", 0, 4),
)
STRUCTURES = ("struct ind3 { unsigned char k; int v; };",
              "struct ind5 { long v; unsigned char k; };")


class Counter:
    """The counter in the model: the low bits of its type."""

    def __init__(self, ctype, value):
        self.ctype, self.v = ctype, gp.convert(value, ctype)

    def pre(self, d):
        self.v = gp.convert(self.v + d, self.ctype)
        return self.v

    def post(self, d):
        old = self.v
        self.pre(d)
        return old


# ---------------------------------------------------------------------------
# Where the counter indexes the array: the C text of the element given the
# text of the counter's value, and the element's index from q given the
# value.

@dataclass(frozen=True)
class Access:
    key: str
    text: object   # (counter text, counter type) -> element text
    index: object  # value -> index from q


def negated_index(i, ctype):
    return f"q[-{i}]" if ctype.signed else f"q[-(int){i}]"


ACCESSES = (
    Access("plus", lambda i, t: f"*(q + {i})", lambda v: v),
    Access("minus", lambda i, t: f"*(q - {i})", lambda v: -v),
    Access("negated", negated_index, lambda v: -v),
    Access("offset", lambda i, t: f"*(q + {i} - 2)", lambda v: v - 2),
    Access("index_plus", lambda i, t: f"q[{i} + 1]", lambda v: v + 1),
    Access("index", lambda i, t: f"q[{i}]", lambda v: v),
)


def member_text(access_text, element):
    """The member of the element text reaches (the element itself for a
    scalar)."""
    if not element.member:
        return access_text
    if access_text.startswith("*"):
        return f"{access_text[1:]}->{element.member[1:]}"
    return access_text + element.member


# ---------------------------------------------------------------------------
# What the body does with the element. Each operation gives the C statement
# and applies itself to the model: given the case's state, the element's
# index and the counter's value when the statement runs. value_free: the
# counter's text holds its step, so the statement may not read it again.

class State:
    def __init__(self, element, initial):
        self.element = element
        self.values = list(initial)
        self.r = 0

    def add(self, amount):
        self.r = (self.r + amount) & gp.mask(32)


@dataclass(frozen=True)
class Operation:
    key: str
    uses_element: bool


OPERATIONS = (Operation("read", True), Operation("store", True), Operation("compound", True),
              Operation("product", False))


def operation_text(op, element_text, i, ctype, element, value_free):
    et = element.value.c_name
    if op.key == "read":
        return f"r += (unsigned long){element_text};"
    if op.key == "store":
        return f"{element_text} = ({et})0x5A;" if value_free else f"{element_text} = ({et}){i} + 0x31;"
    if op.key == "compound":
        return f"{element_text} += ({et})0x11;" if value_free else f"{element_text} += ({et}){i} * 3;"
    return f"r += (unsigned long)({ctype.c_name})({i} * 5);"


def operation_model(op, state, index, v, ctype, value_free):
    et = state.element.value
    if op.key == "read":
        state.add(state.values[index])
    elif op.key == "store":
        state.values[index] = gp.convert(0x5A if value_free else gp.convert(v, et) + 0x31, et)
    elif op.key == "compound":
        amount = 0x11 if value_free else gp.convert(v, et) * 3
        state.values[index] = gp.convert(state.values[index] + amount, et)
    else:
        state.add(gp.convert(v * 5, ctype))


# ---------------------------------------------------------------------------
# The loops. A form gives the function's statements around the body's
# statement and runs the model: body(v) runs the body with the counter's
# value v at that point, extra(amount) adds to r what the form's own
# statements add. S and E are the start and the end the form counts to.

class Form:
    """lines(body, S, E, K) gives the statements, run(counter, E, K, body,
    extra) runs the model; K is a value the counter passes on the way, for
    the forms that test it. access_step: for the forms whose index holds
    the step, the C text of the counter there and the step's result in the
    model. locals_: the function's other locals; counter: the counter's
    declaration (T is the counter's type)."""

    def __init__(self, key, direction, made, access_step=None, locals_=(), counter="T i;"):
        self.key, self.direction = key, direction
        self.lines, self.run = made
        self.access_step, self.locals, self.counter = access_step, locals_, counter


def predec_test(c, e, extra=None):
    """The model of a test --i != E."""
    return c.pre(-1) != e


def do_test(test, step_of):
    """do { BODY } while (TEST); where the test steps the counter;
    step_of(counter, E, extra) runs the test in the model."""
    def lines(body, s, e, k):
        return [f"i = {s};", "do {", *body, f"}} while ({test.format(e=e)});"]

    def run(c, e, k, body, extra):
        while True:
            body(c.v)
            if not step_of(c, e, extra):
                return
    return lines, run


def while_test(test, step_of):
    """while (TEST) { BODY } where the test steps the counter."""
    def lines(body, s, e, k):
        return [f"i = {s};", f"while ({test.format(e=e)}) {{", *body, "}"]

    def run(c, e, k, body, extra):
        while step_of(c, e):
            body(c.v)
    return lines, run


def for_statement(init, test, increment, step_of):
    """for (INIT; TEST; INCREMENT) { BODY }; step_of runs the test and the
    increment of a turn in the model."""
    def lines(body, s, e, k):
        return [f"for ({init.format(s=s)}; {test.format(e=e)}; {increment}) {{", *body, "}"]

    def run(c, e, k, body, extra):
        while step_of(c, e, body):
            pass
    return lines, run


def for_up_turn(c, e, body):
    if c.v == e:
        return False
    body(c.v)
    c.pre(1)
    return True


def for_down_turn(c, e, body):
    if not c.v > e:
        return False
    body(c.v)
    c.pre(-1)
    return True


def for_test_postdec_turn(c, e, body):
    if c.post(-1) == e:
        return False
    body(c.v)
    return True


def for_test_preinc_turn(c, e, body):
    if c.pre(1) == e:
        return False
    body(c.v)
    return True


def body_step_after(direction):
    """do { BODY; i--; } while (i != E) and the like: the step is a
    statement of its own after the body."""
    step = "i--;" if direction == "down" else "i++;"
    d = -1 if direction == "down" else 1

    def lines(body, s, e, k):
        return [f"i = {s};", "do {", *body, step, f"}} while (i != {e});"]

    def run(c, e, k, body, extra):
        while True:
            body(c.v)
            c.pre(d)
            if c.v == e:
                return
    return lines, run


def while_step_first():
    def lines(body, s, e, k):
        return [f"i = {s};", f"while (i != {e}) {{", "++i;", *body, "}"]

    def run(c, e, k, body, extra):
        while c.v != e:
            c.pre(1)
            body(c.v)
    return lines, run


def do_access_step():
    """The step inside the element's index: do { OP(*(q + i++)) } while
    (i != E); the body's model steps the counter."""
    def lines(body, s, e, k):
        return [f"i = {s};", "do {", *body, f"}} while (i != {e});"]

    def run(c, e, k, body, extra):
        while True:
            body(None)
            if c.v == e:
                return
    return lines, run


FORMS = (
    Form("do_test_predec", "down", do_test("--i != {e}", predec_test)),
    Form("do_test_postdec", "down", do_test("i-- != {e}", lambda c, e, x: c.post(-1) != e)),
    Form("do_test_preinc", "up", do_test("++i != {e}", lambda c, e, x: c.pre(1) != e)),
    Form("do_test_postinc", "up", do_test("i++ != {e}", lambda c, e, x: c.post(1) != e)),
    Form("do_test_preinc_lt", "up", do_test("++i < {e}", lambda c, e, x: c.pre(1) < e)),
    Form("do_test_predec_gt", "down", do_test("--i > {e}", lambda c, e, x: c.pre(-1) > e)),
    Form("do_body_step", "down", body_step_after("down")),
    Form("while_test_predec", "down", while_test("--i != {e}", predec_test)),
    Form("while_test_postinc", "up", while_test("i++ != {e}", lambda c, e: c.post(1) != e)),
    Form("while_step_first", "up", while_step_first()),
    Form("for_up", "up", for_statement("i = {s}", "i != {e}", "i++", for_up_turn)),
    Form("for_down", "down", for_statement("i = {s}", "i > {e}", "--i", for_down_turn)),
    Form("for_test_postdec", "down", for_statement("i = {s}", "i-- != {e}", "", for_test_postdec_turn)),
    Form("for_test_preinc", "up", for_statement("i = {s}", "++i != {e}", "", for_test_preinc_turn)),
    Form("do_index_postinc", "up", do_access_step(),
         access_step=("i++", lambda c: c.post(1))),
    Form("do_index_predec", "down", do_access_step(),
         access_step=("--i", lambda c: c.pre(-1))),
)


# ---------------------------------------------------------------------------
# The loops where a jump may pass the step, or the step may not run when its
# statement does. K is a value the counter passes on the way.

def if_else_lines(body, s, e, k):
    return [f"i = {s};", f"while (i != {e}) {{", "if (--i & 1) {", *body, "} else {",
            "r += 1000;", "}", "}"]


def if_else_run(c, e, k, body, extra):
    while c.v != e:
        if c.pre(-1) & 1:
            body(c.v)
        else:
            extra(1000)


def continue_while_lines(body, s, e, k):
    return [f"i = {s};", f"while (i != {e}) {{", f"if (--i == {k}) continue;", *body, "}"]


def continue_while_run(c, e, k, body, extra):
    while c.v != e:
        if c.pre(-1) == k:
            continue
        body(c.v)


def continue_do_lines(body, s, e, k):
    return [f"i = {s};", "do {", f"if (i-- == {k}) continue;", *body, f"}} while (i != {e});"]


def continue_do_run(c, e, k, body, extra):
    while True:
        if c.post(-1) != k:
            body(c.v)
        if c.v == e:
            return


def switch_lines(body, s, e, k):
    return [f"i = {s};", f"while (i != {e}) {{", "switch (--i) {", f"case {k}:", "r += 100;",
            "break;", "default:", *body, "break;", "}", "}"]


def switch_run(c, e, k, body, extra):
    while c.v != e:
        if c.pre(-1) == k:
            extra(100)
        else:
            body(c.v)


def conditional_value_lines(body, s, e, k):
    return [f"i = {s};", f"while (i != {e}) {{", "t = (--i & 1) ? 3 : 5;", *body, "r += t;", "}"]


def conditional_value_run(c, e, k, body, extra):
    while c.v != e:
        t = 3 if c.pre(-1) & 1 else 5
        body(c.v)
        extra(t)


def if_plain_lines(body, s, e, k):
    return [f"i = {s};", f"while (i != {e}) {{", f"if (--i == {k}) r += 50;", *body, "}"]


def if_plain_run(c, e, k, body, extra):
    while c.v != e:
        if c.pre(-1) == k:
            extra(50)
        body(c.v)


def comma_test(c, e, extra):
    extra(1)
    return c.pre(-1) != e


def for_comma_lines(body, s, e, k):
    return [f"for (i = {s}, j = 0; i != {e}; i++, j += 2) {{", *body, "r += (unsigned long)j;", "}"]


def for_comma_run(c, e, k, body, extra):
    j = 0
    while c.v != e:
        body(c.v)
        extra(j)
        c.pre(1)
        j += 2


def for_product_increment_lines(body, s, e, k):
    return [f"for (i = {s}; i != {e}; i++, r += (unsigned long)(T)(i * 3)) {{", *body, "}"]


def for_product_increment_run(c, e, k, body, extra):
    while c.v != e:
        body(c.v)
        extra(gp.convert(c.pre(1) * 3, c.ctype))


def for_step_last_increment_lines(body, s, e, k):
    return [f"for (i = {s}; i != {e}; r += 2, i++) {{", *body, "}"]


def for_step_last_increment_run(c, e, k, body, extra):
    while c.v != e:
        body(c.v)
        extra(2)
        c.pre(1)


def nested_shared_lines(body, s, e, k):
    return [f"i = {s};", "do {", "do {", *body, "} while (--i & 1);", "r += 100;",
            f"}} while (i != {e});"]


def nested_shared_run(c, e, k, body, extra):
    assert not e & 1
    while True:
        while True:
            body(c.v)
            if not c.pre(-1) & 1:
                break
        extra(100)
        if c.v == e:
            return


def do_predec_run(before=None, after=None):
    """The model of do { BEFORE; BODY; AFTER } while (--i != E):
    before(counter, K, extra, first) runs ahead of the body (first on the
    first turn), after(counter, K) behind it, false to leave the loop."""
    def run(c, e, k, body, extra):
        first = True
        while True:
            if before:
                before(c, k, extra, first)
            body(c.v)
            if after and not after(c, k):
                return
            if c.pre(-1) == e:
                return
            first = False
    return run


def assign_below(c, k):
    """if (i == K) i = K - 1;"""
    if c.v == k:
        c.pre(-1)
    return True


def nested_own_lines(body, s, e, k):
    return [f"i = {s};", "do {", "for (j = 0; j != 2; j++) r += (unsigned long)(T)(j * 7);", *body,
            f"}} while (--i != {e});"]


def break_lines(body, s, e, k):
    return [f"i = {s};", "do {", *body, f"if (i == {k}) break;", f"}} while (--i != {e});"]


def goto_back_lines(body, s, e, k):
    return [f"i = {s};", "do {", "again:", *body, f"if (--i == {k}) goto again;", f"}} while (i != {e});"]


def goto_back_run(c, e, k, body, extra):
    while True:
        body(c.v)
        if c.pre(-1) == k:
            continue
        if c.v == e:
            return


def goto_out_lines(body, s, e, k):
    return [f"i = {s};", f"while (i != {e}) {{", f"if (--i == {k}) goto out;", *body, "}",
            "r += 1000;", "out:", "r += 1;"]


def goto_out_run(c, e, k, body, extra):
    while c.v != e:
        if c.pre(-1) == k:
            extra(1)
            return
        body(c.v)
    extra(1001)


def duff_lines(body, s, e, k):
    return [f"i = {s};", "switch (vone) {", "case 0:", "do {", "r += 7;", "case 1:", *body,
            f"}} while (--i != {e});", "}"]


def assigned_lines(body, s, e, k):
    return [f"i = {s};", "do {", *body, f"if (i == {k}) i = {k} - 1;", f"}} while (--i != {e});"]


def address_taken_lines(body, s, e, k):
    return ["p = &i;", f"i = {s};", "do {", *body, f"}} while (--*p != {e});"]


def continue_before_step_lines(body, s, e, k):
    return [f"i = {s};", f"while (i != {e}) {{", "if (!vone) continue;", "--i;", *body, "}"]


def continue_before_step_run(c, e, k, body, extra):
    while c.v != e:
        body(c.pre(-1))


FLOWS = (
    Form("if_else_step", "down", (if_else_lines, if_else_run)),
    Form("if_continue_step", "down", (continue_while_lines, continue_while_run)),
    Form("do_continue_step", "down", (continue_do_lines, continue_do_run)),
    Form("switch_step", "down", (switch_lines, switch_run)),
    Form("conditional_value_step", "down", (conditional_value_lines, conditional_value_run),
         locals_=("unsigned char t;",)),
    Form("if_step", "down", (if_plain_lines, if_plain_run)),
    Form("conditional_step", "down",
         do_test("(vone ? --i : i) != {e}", predec_test)),
    Form("and_step", "down", do_test("vone && --i != {e}", predec_test)),
    Form("or_step", "down", do_test("!vone || --i != {e}", predec_test)),
    Form("step_and", "down", do_test("--i != {e} && vone", predec_test)),
    Form("comma_step", "down", do_test("r += 1, --i != {e}", comma_test)),
    Form("for_comma_increment", "up", (for_comma_lines, for_comma_run), locals_=("T j;",)),
    Form("for_product_increment", "up", (for_product_increment_lines, for_product_increment_run)),
    Form("for_step_last_increment", "up", (for_step_last_increment_lines, for_step_last_increment_run)),
    Form("nested_shared", "down", (nested_shared_lines, nested_shared_run)),
    # The inner loop adds j * 7 for j = 0 and 1.
    Form("nested_own", "down", (nested_own_lines, do_predec_run(lambda c, k, x, first: x(0 + 7))),
         locals_=("T j;",)),
    Form("break", "down", (break_lines, do_predec_run(after=lambda c, k: c.v != k))),
    Form("goto_back", "down", (goto_back_lines, goto_back_run)),
    Form("goto_out", "down", (goto_out_lines, goto_out_run)),
    Form("duff", "down", (duff_lines, do_predec_run(lambda c, k, x, first: first or x(7)))),
    Form("variable_step", "down", do_test("(i -= vone) != {e}", predec_test)),
    Form("assigned", "down", (assigned_lines, do_predec_run(after=assign_below))),
    Form("address_taken", "down", (address_taken_lines, do_predec_run()),
         locals_=("T *p;",)),
    Form("volatile_counter", "down", do_test("--i != {e}", predec_test),
         counter="volatile T i;"),
    Form("static_counter", "down", do_test("--i != {e}", predec_test),
         counter="static T i;"),
    Form("continue_before_step", "down", (continue_before_step_lines, continue_before_step_run)),
)


# ---------------------------------------------------------------------------
# Cases


def bases(ctype):
    """The counter's values near 0 and across a byte boundary (8 bits: the
    sign's), even so that a nested loop that counts to an even value ends."""
    if ctype.bits == 8:
        return (0, 0x7A) if not ctype.signed else (-2, 0x7A)
    return (0, 0xFE) if not ctype.signed else (-2, 0xFE)


def start_end(direction, base):
    return (base + 4, base) if direction == "down" else (base, base + 4)


def literal(value, ctype):
    """A constant of the counter's type in C."""
    return f"({ctype.c_name}){value}" if value < 0 else str(value)


def initial_values(element, n):
    return [gp.convert((0x9E3779B1 * (j + 1) + 0x2B * n) >> 3, element.value)
            for j in range(ELEMENTS_PER_ARRAY)]


class Case:
    def __init__(self, ctype, form, access, op, element, base):
        self.ctype, self.form, self.access, self.op = ctype, form, access, op
        self.element, self.base = element, base

    def run(self, n):
        """The model's final state (the elements and r) and the offset of q
        into the array, chosen so that every index the body reaches is in
        it."""
        t = self.ctype
        s, e = start_end(self.form.direction, self.base)
        k = self.base + 2
        step = self.form.access_step
        seen = []

        def record(v):
            if step:
                v = step[1](counter)
            seen.append(v)

        counter = Counter(t, s)
        self.form.run(counter, e, k, record, lambda amount: None)
        indices = [self.access.index(v) for v in seen]
        offset = -min(indices)
        assert max(indices) + offset < ELEMENTS_PER_ARRAY, (self.form.key, indices)
        state = State(self.element, initial_values(self.element, n))

        def body(v):
            if step:
                v = step[1](counter)
            index = self.access.index(v) + offset
            operation_model(self.op, state, index, v, t, bool(step))

        counter = Counter(t, s)
        self.form.run(counter, e, k, body, state.add)
        return state, offset

    def lines(self, n):
        t, element = self.ctype, self.element
        s, e = start_end(self.form.direction, self.base)
        k = self.base + 2
        state, offset = self.run(n)
        i_text = self.form.access_step[0] if self.form.access_step else "i"
        element_text = member_text(self.access.text(i_text, t), element)
        statement = operation_text(self.op, element_text, i_text, t, element, bool(self.form.access_step))
        start_text, e_text, k_text = literal(s, t), literal(e, t), literal(k, t)
        body = self.form.lines([statement], start_text, e_text, k_text)
        name = f"{self.form.key} {self.access.key} {self.op.key} {element.key}"
        declarations = (self.form.counter, *self.form.locals)
        out = [f"/* {name} */", f"static void case{n}(void)", "{"]
        out += [f"    {d.replace('T ', t.c_name + ' ')}" for d in declarations]
        out += [f"    {element.c_name} *q;", f"    q = e{n} + ({offset});"]
        # Blocks indent; labels other than a switch's stand at the margin.
        ind = 1
        for line in body:
            line = line.replace("(T)", f"({t.c_name})").replace("r +=", f"r{n} +=")
            if line.startswith("}"):
                ind -= 1
            out.append("    " * ind + line if not line.endswith(":") or line.startswith("case") or
                       line.startswith("default") else line)
            if line.endswith("{"):
                ind += 1
        out += ["}", ""]
        return out, state

    def globals(self, n):
        element = self.element
        values = initial_values(element, n)
        if element.member:
            items = ", ".join(f"{{{0x40 + j}, {v}}}" if element.offset else f"{{{v}, {0x40 + j}}}"
                              for j, v in enumerate(values))
        else:
            items = ", ".join(str(v) for v in values)
        return (f"{element.c_name} e{n}[{ELEMENTS_PER_ARRAY}] = {{{items}}};",
                element.size * ELEMENTS_PER_ARRAY)

    def expects(self, n, state):
        element = self.element
        bits = element.value.bits
        out = [gp.expect_text(f"r{n}", 32, state.r)]
        for j, v in enumerate(state.values):
            at = j * element.size
            out.append(gp.expect_text(f"e{n}+{at + element.offset}", bits, v & gp.mask(bits)))
            if element.member:
                out.append(gp.expect_text(f"e{n}+{at + element.tag_offset}", 8, 0x40 + j))
        return out


def program_text(title, cases, header=()):
    lines = ["/* Generated by tools/gen_induction_programs.py:", f"   {title}. Do not edit. */",
             *header, ""]
    lines += list(STRUCTURES) + ["volatile unsigned char vone = 1;", ""]
    layout = gp.DataLayout("ind")
    functions = []
    for n, case in enumerate(cases, 1):
        body, state = case.lines(n)
        text, size = case.globals(n)
        layout.declare("idata", size, text)
        layout.declare("udata", 4, f"unsigned long r{n};")
        functions += case.expects(n, state) + body
    lines += layout.lines + [""] + functions
    lines += ["void main(void)", "{"] + [f"    case{n}();" for n in range(1, len(cases) + 1)] + ["}"]
    return "\n".join(lines) + "\n"


def choices(t, f, j):
    """The access, operation and element of case j of form f for the t-th
    counter type: each form meets every element size over the types, and
    each access and operation."""
    access = ACCESSES[(f + 2 * j + t) % len(ACCESSES)]
    op = OPERATIONS[(f + j + 3 * t) % len(OPERATIONS)]
    element = ELEMENTS[(2 * f + j + t) % len(ELEMENTS)]
    return access, op, element


def type_cases(t, ctype):
    cases = []
    for f, form in enumerate(FORMS):
        for j in range(3):
            access, op, element = choices(t, f, j)
            if form.access_step and not op.uses_element:
                op = OPERATIONS[0]
            cases.append(Case(ctype, form, access, op, element, bases(ctype)[(f + j) % 2]))
    return cases


def flow_cases(t, ctype):
    cases = []
    for f, form in enumerate(FLOWS):
        for j in range(2):
            access, op, element = choices(t, f + 5, j)
            cases.append(Case(ctype, form, access, op, element, bases(ctype)[(f + j + t) % 2]))
    return cases


def outputs():
    programs = {}
    for t, ctype in enumerate(gp.TYPES.values()):
        programs[f"induction_{ctype.key}.c"] = program_text(
            f"{ctype.c_name} counters of do, while and for loops indexing and multiplied",
            type_cases(t, ctype))
        programs[f"induction_flow_{ctype.key}.c"] = program_text(
            f"{ctype.c_name} counters stepped where a jump may pass the step", flow_cases(t, ctype))
        if ctype.bits <= 16:
            # Integer promotion widens an 8-bit counter's index and products.
            for kind, cases in (("", type_cases(t, ctype)), ("flow_", flow_cases(t, ctype))):
                programs[f"induction_{kind}{ctype.key}_oi.c"] = program_text(
                    f"induction_{kind}{ctype.key} with integer promotion", cases,
                    ["/* options: -Oi */"])
    return programs


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
