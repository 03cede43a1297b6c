#!/usr/bin/env python3
"""Computes a firmware program's expected values on the host.

    host_oracle.py [--fill] PROGRAM.c ...

Compiles a copy of the program with the host's C compiler under the target's
integer sizes (its quoted includes written in, the u8 s8 u16 s16 u32 s32
typedefs of firmware.h become the host's exact-width types; the programs
cast wherever the target's missing integer promotion would differ), without
its interrupt vectors and routines' pragmas, `rom`, `near` and `far`, runs its main until it
calls the function its `ends-at:` comment names (main's loop never ends; the
function's entry ends the run as on the bench) and prints every location an
`expect:` comment names with the host's value. With --fill it
writes the values into the comments written `== ?`. The host compiler is an
oracle for C's semantics only: the programs run on the bench.
"""
import os
import re
import subprocess
import sys
import tempfile

ENDS_AT = re.compile(r"/\* ends-at: ([A-Za-z_]\w*) \*/")
EXPECT = re.compile(r"/\* expect: ([A-Za-z_]\w*(?:\[\d+\])?)(:\d+)? == (\?|-?\w+) \*/")
TYPEDEFS = {"u8": "uint8_t", "s8": "int8_t", "u16": "uint16_t", "s16": "int16_t", "u32": "uint32_t",
            "s32": "int32_t"}


INCLUDE = re.compile(r'^#include "([^"]+)"\n', re.M)


def inlined(text, folder):
    """The text with its quoted includes (found beside it) written in, so
    that the host copy's changes reach the headers' vectors and types."""
    return INCLUDE.sub(lambda m: inlined(open(os.path.join(folder, m[1])).read(), folder), text)


def host_copy(text):
    text = re.sub(r"#pragma code \w+=0x\w+.*?#pragma code\n", "", text, flags=re.S)
    text = re.sub(r"#pragma interrupt.*\n", "", text)
    text = re.sub(r"\b(rom|near|far)\b ?", "", text)
    text = re.sub(r"\bextern volatile\b", "volatile", text)
    for name, host in TYPEDEFS.items():
        text = re.sub(r"typedef [a-z ]+ %s;" % name, "typedef %s %s;" % (host, name), text)
    text = text.replace("void main(void)", "void fw_main(void)")
    end = ENDS_AT.search(text)
    if not end:
        sys.exit("the program names no ends-at: function")
    # The function's entry ends the run: a jump back to the host's main.
    text, found = re.subn(r"(\bvoid %s\(void\)\s*\{)" % end[1], r"\1\n    longjmp(ended, 1);", text)
    if found != 1:
        sys.exit("the ends-at: function %s is not defined once" % end[1])
    body = ""
    for m in EXPECT.finditer(text):
        if m[2]:  # a written width: the bytes at the location, low byte first
            body += (f'    {{ unsigned long long v = 0; memcpy(&v, &({m[1]}), {int(m[2][1:]) // 8}); '
                     f'printf("%s %%llu\\n", v); }}\n' % m[1])
        else:
            body += f'    printf("%s %%lld\\n", (long long)({m[1]}));\n' % m[1]
    return "#include <setjmp.h>\n#include <stdint.h>\n#include <stdio.h>\n#include <string.h>\n" + \
        "static jmp_buf ended;\n" + text + "\nint main(void)\n{\n" + \
        "    if (!setjmp(ended)) {\n        fw_main();\n        return 1;  /* main returned */\n    }\n" + \
        body + "    return 0;\n}\n"


def values(path):
    text = open(path).read()
    source = host_copy(inlined(text, os.path.dirname(os.path.abspath(path))))
    with tempfile.TemporaryDirectory() as tmp:
        c = os.path.join(tmp, "host.c")
        open(c, "w").write(source)
        exe = os.path.join(tmp, "host")
        subprocess.run(["gcc", "-std=gnu99", "-O1", "-fwrapv", "-w", "-o", exe, c], check=True)
        out = subprocess.run([exe], stdout=subprocess.PIPE, text=True, check=True).stdout
    return text, [line.rsplit(" ", 1) for line in out.splitlines()]


def main(argv):
    fill = argv[:1] == ["--fill"]
    for path in argv[1:] if fill else argv:
        text, got = values(path)
        for name, value in got:
            print(f"{os.path.basename(path)}: {name} == {value}")
        if fill:
            found = dict(got)
            text = EXPECT.sub(lambda m: m[0].replace("== ?", f"== {found[m[1]]}") if m[3] == "?" else m[0], text)
            open(path, "w").write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
