#!/usr/bin/env python3
"""Writes the bench programs of frames whose order in-line assembly relies
on, into OUTPUT-DIR.

    gen_frame_order_programs.py OUTPUT-DIR

korvash-traditional gives frame byte 0 to the local that gains most there,
unless the function holds in-line assembly, which may reach a local
through FSR2 at the offset its declaration gave it. Every case is a
function whose locals of 1 to 4 bytes, arrays and structures are declared
in an order that puts the local its loop makes the most used (a counter, an
array's first element, a structure's first member) after others:

  - frame_order_asm: an `_asm` block copies every frame byte, by its
    declared offset (`MOVLW k`, `MOVFF PLUSW2, buffer+k`), into a global
    buffer, which must hold each local's value in declaration order;
  - frame_order_empty_asm: the function holds an empty `_asm` block, and the
    distance of each local's address from the first local's is stored,
    which must be the declared offset.

Both run in korvash-traditional alone, whose frame starts at FSR2 with the
first local. The expected values come from the declared layout: each local
after the one before it, the bytes of a value little-endian. Files no longer
generated are removed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

# The kinds of local: its declaration's type and array length, its size,
# and the C text of its byte-0 place that the hot loop counts with.
SCALARS = {"uchar": ("unsigned char", 1), "int": ("int", 2), "uslong": ("unsigned short long", 3),
           "long": ("long", 4)}
STRUCTURE = "struct fo_pair { unsigned char m; int n; };"


class Local:
    def __init__(self, name, kind):
        self.name, self.kind = name, kind
        if kind in SCALARS:
            self.c_name, self.size = SCALARS[kind]
        elif kind == "array":
            self.c_name, self.size = "unsigned char", 4
        else:
            self.c_name, self.size = "struct fo_pair", 3

    def declaration(self):
        return f"{self.c_name} {self.name}[4];" if self.kind == "array" else f"{self.c_name} {self.name};"

    def counter(self):
        """The place the hot loop counts with: the scalar, the array's first
        element, the structure's first member."""
        return {"array": f"{self.name}[0]", "pair": f"{self.name}.m"}.get(self.kind, self.name)

    def stores(self, first_byte):
        """The statements giving the local its final value, and its bytes:
        byte j is first_byte + j."""
        values = [(first_byte + j) & 0xFF for j in range(self.size)]
        if self.kind == "array":
            return [f"{self.name}[{j}] = {v};" for j, v in enumerate(values)], values
        if self.kind == "pair":
            n = values[1] | values[2] << 8
            return [f"{self.name}.m = {values[0]};", f"{self.name}.n = {gp.convert(n, gp.INT)};"], values
        value = sum(v << (8 * j) for j, v in enumerate(values))
        ctype = next(t for t in gp.TYPES.values() if t.c_name == self.c_name)
        return [f"{self.name} = {gp.convert(value, ctype)};"], values


# Each frame: the locals' kinds in declaration order and which one the loop
# makes the most used (never the first, whose byte 0 it already has, but
# for the last frame, which keeps its order in any case).
FRAMES = (
    (("uchar", "uchar"), 1),
    (("uchar", "int", "uchar"), 2),
    (("int", "long"), 1),
    (("array", "uchar"), 1),
    (("uchar", "uchar", "uchar", "uchar"), 3),
    (("int", "array"), 1),
    (("uchar", "pair"), 1),
    (("long", "uslong", "uchar"), 2),
    (("pair", "int", "uchar"), 2),
    (("uchar", "long", "array", "int"), 1),
    (("uchar", "int"), 0),
)


def case_text(n, kinds, hot, through_asm):
    """The function of case n, its globals and its expectations."""
    locals_ = [Local(f"l{j}", kind) for j, kind in enumerate(kinds)]
    frame = sum(local.size for local in locals_)
    body = [f"static void case{n}(void)", "{"] + [f"    {local.declaration()}" for local in locals_]
    counter = locals_[hot].counter()
    body += [f"    for ({counter} = 0; {counter} < 6; {counter}++)",
             f"        g{n} += (unsigned char){counter};"]
    frame_bytes = []
    for j, local in enumerate(locals_):
        stores, values = local.stores(0x21 + 0x10 * j)
        body += [f"    {s}" for s in stores]
        frame_bytes += values
    globals_ = [f"unsigned char g{n};"]
    expects = [f"/* expect: g{n} == 15 */"]
    if through_asm:
        globals_.append(f"unsigned char fb{n}[{frame}];")
        body.append("    _asm")
        for k in range(frame):
            body += [f"    MOVLW {k}", f"    MOVFF PLUSW2, fb{n}+{k}"]
        body.append("    _endasm")
        expects += [f"/* expect: fb{n}[{k}] == 0x{v:02X} */" for k, v in enumerate(frame_bytes)]
    else:
        globals_.append(f"unsigned char fd{n}[{len(locals_)}];")
        body.append("    _asm _endasm")
        offset = 0
        for j, local in enumerate(locals_):
            body.append(f"    fd{n}[{j}] = (unsigned char)((unsigned int)&{local.name} - (unsigned int)&l0);")
            expects.append(f"/* expect: fd{n}[{j}] == {offset} */")
            offset += local.size
    return globals_, expects + body + ["}", ""]


def program_text(title, through_asm):
    lines = ["/* Generated by tools/gen_frame_order_programs.py:", f"   {title}. Do not edit. */",
             "/* modes: traditional */", "", "extern volatile near unsigned char PLUSW2;", STRUCTURE, ""]
    functions = []
    for n, (kinds, hot) in enumerate(FRAMES, 1):
        globals_, function = case_text(n, kinds, hot, through_asm)
        lines += globals_
        functions += function
    lines += [""] + functions
    lines += ["void main(void)", "{"] + [f"    case{n}();" for n in range(1, len(FRAMES) + 1)] + ["}"]
    return "\n".join(lines) + "\n"


def outputs():
    return {
        "frame_order_asm.c": program_text(
            "frame bytes read by in-line assembly at their declared offsets", True),
        "frame_order_empty_asm.c": program_text(
            "locals' addresses in a function with an empty in-line assembly block", False),
    }


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
