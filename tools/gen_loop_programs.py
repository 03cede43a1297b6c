#!/usr/bin/env python3
"""Writes the bench programs of loops into OUTPUT-DIR.

    gen_loop_programs.py OUTPUT-DIR

Every case is a function with one loop (or a loop in a loop) whose counter
sum, turns and final counter value go to globals and are checked:

  - loops_TYPE, one per counter type (8, 16, 24 and 32 bits, signed and
    unsigned): for, while and do loops counting up by one, down by one and
    up by three, each running zero, one and many times (many crossing a byte
    boundary of the type), the limit a constant, a local, a global or a
    volatile global, whose reads the program counts: one per evaluation of
    the test, each byte.
  - loops_flow_TYPE, for char, int and long counters: break and continue
    on the first, a middle and no turn, goto out of a loop past code that
    only the test's way out runs, goto into a loop's body, a loop in the
    body whose count the outer counter sets (zero turns among them), empty
    bodies, while (i--), and volatile counters (8 bits) whose every read is
    counted, unsigned char counters below constants at the byte's edges,
    and loops testing a bit of the counter, with empty bodies too; while
    (i--) also of global, static, parameter and pointed-to counters, from
    values whose low byte is 0;
  - loops_near: while (i--) of unsigned char and unsigned int counters in
    the access bank (korvash-traditional only).

The expected values come from a model of each loop run on the host under
the target's rules: the counter holds the low bits of its type, a
comparison is made in the counter's type (the limits are cast to it), and
the sum adds the counter converted to unsigned long. Files no longer
generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

ULONG = gp.TYPES["ulong"]
UINT = gp.TYPES["uint"]
STORAGES = ("const", "local", "global", "volatile")
KINDS = ("for", "while", "do")
COMPARE = {"<": lambda a, b: a < b, "<=": lambda a, b: a <= b, ">": lambda a, b: a > b,
           ">=": lambda a, b: a >= b, "!=": lambda a, b: a != b,
           # a bit test: the limit is the mask of a bit that must stay clear
           "!&": lambda a, b: (a & b) == 0}


class Loop:
    """One loop case. kind: for, while (the step first in the body), do
    (likewise), whiledec (while (i--)); extra: None, ("break", X),
    ("continue", X), ("goto_out", X), ("goto_in", S), "nested", "empty"."""

    def __init__(self, ctype, kind, start, op, limit, step, storage, extra=None, counter="local"):
        self.ctype, self.kind, self.start, self.op = ctype, kind, start, op
        self.limit, self.step, self.storage = limit, step, storage
        self.extra, self.counter = extra, counter
        for v in (start, limit):
            assert gp.convert(v, ctype) == v, (ctype.key, v)

    def run(self):
        """(sum, turns, final counter, test evaluations, counter reads)."""
        t = self.ctype
        i = self.start
        acc = turns = evaluations = reads = 0
        extra = self.extra if isinstance(self.extra, tuple) else (self.extra, None)
        what, x = extra

        def test():
            nonlocal evaluations, reads
            evaluations += 1
            reads += 1
            return COMPARE[self.op](i, self.limit)

        def step():
            nonlocal i, reads
            reads += 1
            nxt = i + self.step
            assert gp.convert(nxt, t) == nxt or self.kind == "whiledec", (t.key, nxt)
            i = gp.convert(nxt, t)

        def body():
            """False when the loop is left from its body."""
            nonlocal acc, turns, reads
            if what == "empty":
                return True
            turns += 1
            if what in ("break", "goto_out") and i == x:
                return False
            if what == "continue" and i == x:
                return True
            acc += i
            reads += 1
            if what == "nested":
                acc += sum(j + 100 for j in range(i & 3))
            return True

        steps_body = 10 ** 6
        left = False
        if self.kind == "whiledec":
            while True:
                evaluations += 1
                reads += 1
                old = i
                i = gp.convert(i - 1, t)
                if old == 0:
                    break
                if not body():
                    left = True
                    break
                steps_body -= 1
                assert steps_body
        elif self.kind == "for":
            if what == "goto_in":
                i = x
                if not body():
                    left = True
                else:
                    step()
            while not left and test():
                if what == "goto_in":
                    acc += 7
                if not body():
                    left = True
                    break
                step()
                steps_body -= 1
                assert steps_body
        else:
            first = self.kind == "do"
            while not left and (first or test()):
                first = False
                if what == "empty":
                    step()
                    continue
                step()
                if not body():
                    left = True
                    break
                steps_body -= 1
                assert steps_body
        if what == "goto_out" and not left:
            acc += 1000
        reads += 1  # the final value's store reads the counter
        return acc & gp.mask(32), turns, i, evaluations, reads

    def limit_text(self, n):
        return {"const": f"({self.ctype.c_name}){self.limit}", "local": "lim", "global": f"l{n}",
                "volatile": f"vl{n}"}[self.storage]

    def step_text(self, i):
        if self.step == 1:
            return f"{i}++"
        if self.step == -1:
            return f"{i}--"
        return f"{i} += {self.step}" if self.step > 0 else f"{i} -= {-self.step}"

    def lines(self, n):
        """The globals and the function of case n."""
        t = self.ctype
        i = {"local": "i", "static": "i", "param": "i", "pointer": "(*p)"}.get(self.counter, f"g{n}")
        glob = []
        if self.counter in ("global", "pointer"):
            glob.append(f"{t.c_name} g{n};")
        elif self.counter == "near":
            glob.append(f"near {t.c_name} g{n};")
        elif self.counter == "volatile":
            glob.append(f"volatile {t.c_name} g{n};")
        if self.storage in ("local", "global"):
            glob.append(f"{t.c_name} l{n} = {self.limit};")
        elif self.storage == "volatile":
            glob.append(f"volatile {t.c_name} vl{n} = {self.limit};")
        params = f"{t.c_name} i" if self.counter == "param" else "void"
        body = [f"static void case{n}({params})", "{", "    unsigned long acc;", "    unsigned int t;"]
        if self.counter == "local":
            body.append(f"    {t.c_name} i;")
        elif self.counter == "static":
            body.append(f"    static {t.c_name} i;")
        elif self.counter == "pointer":
            body += [f"    {t.c_name} *p;", f"    p = &g{n};"]
        if self.storage == "local":
            body.append(f"    {t.c_name} lim;")
        if self.extra == "nested":
            body.append(f"    {t.c_name} j;")
        body += ["    acc = 0;", "    t = 0;"]
        if self.storage == "local":
            body.append(f"    lim = l{n};")
        what, x = self.extra if isinstance(self.extra, tuple) else (self.extra, None)
        inner = ["t++;"]
        if what == "break":
            inner.append(f"if ({i} == ({t.c_name}){x}) break;")
        elif what == "continue":
            inner.append(f"if ({i} == ({t.c_name}){x}) continue;")
        elif what == "goto_out":
            inner.append(f"if ({i} == ({t.c_name}){x}) goto out;")
        inner.append(f"acc += (unsigned long){i};")
        if what == "nested":
            inner.append(f"for (j = 0; j < ({i} & 3); j++) acc += (unsigned long)j + 100;")
        if self.op == "!&":
            cond = f"!({i} & {self.limit_text(n)})"
        else:
            cond = f"{i} {self.op} {self.limit_text(n)}"
        ind = "        "
        if self.kind == "whiledec":
            body.append(f"    {i} = {self.start};")
            if what == "empty":
                body.append(f"    while ({i}--)")
                body.append(f"{ind};")
            else:
                body.append(f"    while ({i}--) {{")
                body += [ind + s for s in inner]
                body.append("    }")
        elif self.kind == "for":
            if what == "goto_in":
                body.append(f"    {i} = {x};")
                body.append("    goto in;")
            head = f"    for ({i} = {self.start}; {cond}; {self.step_text(i)})"
            if what == "empty":
                body += [head, f"{ind};"]
            else:
                body.append(head + " {")
                if what == "goto_in":
                    body += [f"{ind}acc += 7;", "in:"]
                body += [ind + s for s in inner]
                body.append("    }")
        else:
            body.append(f"    {i} = {self.start};")
            if what == "empty":
                if self.kind == "while":
                    body += [f"    while ({cond})", f"{ind}{self.step_text(i)};"]
                else:
                    body += ["    do", f"{ind}{self.step_text(i)};", f"    while ({cond});"]
            else:
                body.append("    while (" + cond + ") {" if self.kind == "while" else "    do {")
                body.append(f"{ind}{self.step_text(i)};")
                body += [ind + s for s in inner]
                body.append("    }" if self.kind == "while" else f"    }} while ({cond});")
        if what == "goto_out":
            body += ["    acc += 1000;", "out:"]
        body += [f"    rs{n} = acc;", f"    rt{n} = t;", f"    ri{n} = {i};", "}", ""]
        return glob, body

    def expects(self, n):
        acc, turns, final, evaluations, reads = self.run()
        t = self.ctype
        out = [gp.expect_text(f"rs{n}", 32, acc), gp.expect_text(f"rt{n}", 16, turns),
               gp.expect_text(f"ri{n}", t.bits, final & gp.mask(t.bits))]
        width = f":{t.bits}" if t.bits == 24 else ""
        if self.storage == "volatile":
            out.append(f"/* expect: reads(vl{n}{width}) == {evaluations} */")
        if self.counter == "volatile":
            out.append(f"/* expect: reads(g{n}{width}) == {reads} */")
        return out


def program_text(title, loops, header=()):
    lines = ["/* Generated by tools/gen_loop_programs.py:", f"   {title}. Do not edit. */", *header, ""]
    functions = []
    layout = gp.DataLayout("lp")
    near = []
    for n, loop in enumerate(loops, 1):
        glob, body = loop.lines(n)
        near += [g for g in glob if g.startswith("near ")]
        for g in glob:
            if not g.startswith("near "):
                layout.declare("idata" if "=" in g else "udata", 4, g)
        layout.declare("udata", 4, f"unsigned long rs{n};")
        layout.declare("udata", 2, f"unsigned int rt{n};")
        layout.declare("udata", loop.ctype.bits // 8, f"{loop.ctype.c_name} ri{n};")
        functions += loop.expects(n)
        functions += body
    if near:
        lines += ["#pragma udata access loop_counters"] + near + ["#pragma udata"]
    lines += layout.lines + [""] + functions
    lines += ["void main(void)", "{"] + [f"    case{n}({'0' if loop.counter == 'param' else ''});"
                                         for n, loop in enumerate(loops, 1)] + ["}"]
    return "\n".join(lines) + "\n"


def ranges(ctype):
    """(up start, many-turns limit, down start) of a counter type: many
    turns cross a byte boundary of the type (a word's for 32 bits)."""
    if ctype.bits == 8:
        return (0, 200, 200) if not ctype.signed else (-5, 100, 100)
    if ctype.bits == 16:
        return (0, 300, 300) if not ctype.signed else (-150, 150, 150)
    if ctype.bits == 24:
        return (65530, 65800, 65800) if not ctype.signed else (-140, 130, 130)
    return (65530, 65800, 65800) if not ctype.signed else (-140, 130, 130)


def type_loops(ctype):
    """for, while and do loops up by one, down by one and up by three, each
    zero, one and many turns, the limit's storage taking turns."""
    up, many, down = ranges(ctype)
    loops = []
    n = 0
    for kind in KINDS:
        for direction in ("up", "down", "up3"):
            for trips in (0, 1, "many"):
                storage = STORAGES[n % len(STORAGES)]
                n += 1
                if direction == "up":
                    limit = {0: up, 1: up + 1, "many": many}[trips]
                    # A do loop's first turn steps past a limit at the start.
                    op = "<" if n % 2 or (kind == "do" and trips == 0) else "!="
                    loops.append(Loop(ctype, kind, up, op, limit, 1, storage))
                elif direction == "down":
                    limit = {0: down, 1: down - 1, "many": up}[trips]
                    op = ">" if n % 2 else ">="
                    if op == ">=":
                        limit += 1
                    loops.append(Loop(ctype, kind, down, op, limit, -1, storage))
                else:
                    limit = {0: up, 1: up + 3, "many": up + 3 * 20}[trips]
                    loops.append(Loop(ctype, kind, up, "<", limit, 3, storage))
    return loops


def flow_loops(ctype):
    up, many, down = ranges(ctype)
    mid = up + 7
    loops = []
    kinds = ("for", "while", "do")
    for k, kind in enumerate(kinds):
        s = STORAGES[k % 4]
        s2 = STORAGES[(k + 1) % 4]
        s3 = STORAGES[(k + 2) % 4]
        first = up if kind == "for" else up + 1  # while and do step first
        loops += [
            Loop(ctype, kind, up, "<", up + 20, 1, s, ("break", first)),
            Loop(ctype, kind, up, "<", up + 20, 1, s2, ("break", mid)),
            Loop(ctype, kind, up, "<", up + 20, 1, s3, ("break", up + 50)),
            Loop(ctype, kind, up, "<", up + 20, 1, s, ("continue", first)),
            Loop(ctype, kind, up, "<", up + 20, 1, s2, ("continue", mid)),
            Loop(ctype, kind, up, "!=", up + 20, 1, s3, ("goto_out", mid)),
            Loop(ctype, kind, up, "!=", up + 20, 1, s, ("goto_out", up + 50)),
            Loop(ctype, kind, up, "<", up + 13, 1, s2, "nested"),
            Loop(ctype, kind, up, "<", many, 1, s3, "empty"),
            Loop(ctype, kind, down, ">", up, -1, "volatile", "empty"),
        ]
    loops += [
        Loop(ctype, "for", up, "<", up + 20, 1, "global", ("goto_in", mid)),
        Loop(ctype, "for", up, "<", up + 20, 1, "volatile", ("goto_in", up + 19)),
        Loop(ctype, "for", up, "<", up + 20, 1, "const", ("goto_in", up + 20)),
        Loop(ctype, "for", down, ">", up, -1, "local", "nested"),
    ]
    if not ctype.signed or ctype.bits == 8:
        start = 5 if ctype.signed else min(many, 300)
        loops += [Loop(ctype, "whiledec", start, "!=", 0, -1, "const"),
                  Loop(ctype, "whiledec", 0, "!=", 0, -1, "const"),
                  Loop(ctype, "whiledec", 1, "!=", 0, -1, "const", "empty"),
                  Loop(ctype, "whiledec", start, "!=", 0, -1, "const", "empty")]
        # The counter in every place a decrement tests in place, from values
        # whose low byte is 0 (the borrow goes on to the next byte).
        starts = (0, 1, -1 if ctype.signed else 0xFF) if ctype.bits == 8 else (0, 1, 0x100, 0x201)
        for k, counter in enumerate(("global", "static", "param", "pointer")):
            loops += [Loop(ctype, "whiledec", s, "!=", 0, -1, "const", "empty" if (j + k) % 2 else None,
                           counter=counter) for j, s in enumerate(starts)]
    # Bit tests of the counter: a bit that turns on after a few turns, one
    # already on, and the empty body that waits for a bit.
    bit = 16 if up % 32 < 16 else 32
    for k, kind in enumerate(kinds):
        loops += [Loop(ctype, kind, up, "!&", bit, 1, "const"),
                  Loop(ctype, kind, up, "!&", 1 if up & 1 else 2, 1, "const", ("break", up + 1)),
                  Loop(ctype, kind, up, "!&", bit, 1, "const", "empty")]
    if ctype.bits == 8:
        loops += [Loop(ctype, kind, up, "!&", 8, 1, "const", counter="volatile") for kind in kinds]
        loops.append(Loop(ctype, "for", up, "!&", 8, 1, "const", "empty", counter="volatile"))
        for k, kind in enumerate(kinds):
            loops += [Loop(ctype, kind, up, "<", up + 9, 1, STORAGES[k], counter="volatile"),
                      Loop(ctype, kind, up, "<", up, 1, STORAGES[k + 1], counter="global"),
                      Loop(ctype, kind, up, "<", up + 9, 1, "volatile", counter="global")]
        loops.append(Loop(ctype, "whiledec", 6, "!=", 0, -1, "const", counter="volatile"))
        if not ctype.signed:
            # Constant limits at the byte's edges: the test adds 256 - c and
            # branches on the carry.
            edges = ((0, 1), (1, 1), (0x7E, 0x80), (0x7F, 0x81), (0xFD, 0xFF), (0xFE, 0xFF), (0x80, 0x7F))
            loops += [Loop(ctype, kinds[k % len(kinds)], start, "<", limit, 1, "const")
                      for k, (start, limit) in enumerate(edges)]
    return loops


def outputs():
    programs = {}
    for ctype in gp.TYPES.values():
        programs[f"loops_{ctype.key}.c"] = program_text(
            f"{ctype.c_name} counters up, down and by three, zero, one and many turns", type_loops(ctype))
    for key in ("char", "uchar", "int", "uint", "long"):
        ctype = gp.TYPES[key]
        programs[f"loops_flow_{key}.c"] = program_text(
            f"{ctype.c_name} counters in loops left, continued, entered and nested", flow_loops(ctype))
    # Counters in the access bank (korvash-traditional's near data).
    near = [Loop(gp.TYPES[key], "whiledec", start, "!=", 0, -1, "const", "empty" if k % 2 else None,
                 counter="near")
            for key, starts in (("uchar", (0, 1, 0xFF)), ("uint", (0, 1, 0x100, 0x201)))
            for k, start in enumerate(starts)]
    programs["loops_near.c"] = program_text("while (i--) of counters in the access bank", near,
                                            [gp.NEAR_MODES])
    return programs


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
