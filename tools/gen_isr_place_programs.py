#!/usr/bin/env python3
"""Bench programs of interrupt routines whose bodies disturb the places that
the compiler's own sequences use.

    gen_isr_place_programs.py OUTPUT-DIR

For every body of BODIES and each compiler, one program: main leaves a value
of its own in each such place (TBLPTRL, TBLPTRH, TBLPTRU, TABLAT, PRODL,
PRODH, PCLATH, PCLATU, FSR0L, FSR0H, and korvash-extended's result bytes
__RETVAL0 .. +3 or korvash-traditional's math library areas), the
low-priority routine runs the body, which needs some of them for what it
computes, and the high-priority routine then records every place: each must
hold main's value, and the body's result is checked too. A body that a
compiler turns into code disturbing no place still checks that nothing else
was saved wrongly.

For every body and compiler a second program runs the body in the
low-priority routine at pseudo-random instruction boundaries while main runs
a loop whose every step uses those places as the compilers' own code does
(table reads of near and far rom, index scaling, 8- and 16-bit products, a
division, a call through a pointer, a block copy, a function with locals and
one with a 4-byte result): the bench compares it with the run without
interrupts, and both with main's sums, computed here. The routine saves
.tmpdata, which the functions it calls share with main's, as the dialect
has a program do. OUTPUT-DIR/programs.txt lists the files.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402

REGISTERS = ("TBLPTRL", "TBLPTRH", "TBLPTRU", "TABLAT", "PRODL", "PRODH", "PCLATH", "PCLATU",
             "FSR0L", "FSR0H")
# Values main leaves; TBLPTRU and PCLATU hold 5 or 6 bits.
REGISTER_VALUES = (0x5B, 0x6C, 0x01, 0xA5, 0x3D, 0xC2, 0x47, 0x01, 0x93, 0x02)
AREAS = ("AARGB0", "AARGB1", "AARGB2", "AARGB3", "AARGB4", "AARGB5", "AARGB6", "AARGB7",
         "AEXP", "BARGB0", "BARGB1", "BARGB2", "BARGB3", "BEXP")

K = 5  # the routine's variable operand
TABLE = [(i * 37 + 11) & 0xFF for i in range(32)]
LONG_TABLE = [(i * 7919 + 3) & 0xFFFF for i in range(8)]


def u8(v):
    return v & 0xFF


def u16(v):
    return v & 0xFFFF


def s16(v):
    v &= 0xFFFF
    return v - 0x10000 if v & 0x8000 else v


# (name, declarations, body, [(result, expected)]): the body runs in the
# low-priority routine with k == K; results are globals.
BODIES = (
    # korvash-traditional's epilogue keeps W in TABLAT while it moves FSR1.
    ("call_locals",
     ["static unsigned char with_locals(unsigned char a)",
      "{",
      "    volatile unsigned char x[3];",
      "    x[0] = a; x[1] = a + 1; x[2] = a + 2;",
      "    return x[0] + x[1] + x[2];",
      "}"],
     ["got8 = with_locals(k);"], [("got8", u8(3 * K + 3))]),
    # A table read: TBLPTR, TABLAT; a near read clears TBLPTRU.
    ("rom_index", ["rom unsigned char rt[32] = {%s};" % ", ".join(map(str, TABLE))],
     ["got8 = rt[k & 31];"], [("got8", TABLE[K & 31])]),
    ("rom_far_index",
     ["far rom unsigned int frt[8] = {%s};" % ", ".join(map(str, LONG_TABLE))],
     ["got16 = frt[k & 7];"], [("got16", LONG_TABLE[K & 7])]),
    # The same, in a function the routine calls, and in one that function calls.
    ("call_chain",
     ["rom unsigned char rt[32] = {%s};" % ", ".join(map(str, TABLE)),
      "static unsigned char inner(unsigned char i) { return rt[i & 31]; }",
      "static unsigned char outer(unsigned char i) { return inner(i) + 1; }"],
     ["got8 = outer(k);"], [("got8", u8(TABLE[K & 31] + 1))]),
    # A call through a pointer: PCLATH and PCLATU, and whatever a callee may.
    # The callee lies at 0x1200 and main's at 0x1300: a call of main's with
    # the routine's PCLATH would reach this one.
    ("call_pointer",
     ["#pragma code isr_code=0x1200",
      "static unsigned char twice(unsigned char a) { return a + a + 1; }",
      "#pragma code",
      "unsigned char (*fp)(unsigned char) = twice;"],
     ["got8 = fp(k);"], [("got8", u8(2 * K + 1))]),
    # Index scaling of a 3-byte element, 8- and 16-bit products.
    ("index_scale",
     ["struct three { unsigned char a, b, c; } st[6] = "
      "{{1,2,3},{4,5,6},{7,8,9},{10,11,12},{13,14,15},{16,17,18}};"],
     ["got8 = st[k].b;"], [("got8", 3 * K + 2)]),
    ("mul8", ["unsigned char m8 = 23;"], ["got8 = k * m8;"], [("got8", u8(K * 23))]),
    ("mul16", ["int m16 = 1234;"], ["got16 = (int)k * m16 + m16 * m16;"],
     [("got16", u16(K * 1234 + 1234 * 1234))]),
    ("div16", ["int d16 = -1234;"], ["got16 = d16 / (int)k; got8 = d16 % (int)k;"],
     [("got16", u16(int(-1234 / K))), ("got8", u8(-1234 - int(-1234 / K) * K))]),
    ("mul32", ["long m32 = 100003;"], ["got32 = m32 * k;"], [("got32", (100003 * K) & 0xFFFFFFFF)]),
    # A block copy through FSR0 and a 4-byte result.
    ("struct_copy",
     ["struct eight { unsigned char b[8]; } src8 = {{1,2,3,4,5,6,7,8}}, dst8;"],
     ["dst8 = src8; got8 = dst8.b[k];"], [("got8", K + 1)]),
    ("long_result",
     ["static long widen(unsigned char a) { return (long)a * 65536 + a; }"],
     ["got32 = widen(k);"], [("got32", K * 65536 + K)]),
    # Array elements at an index: LFSR and PLUSW0, a value computed in W
    # waits in PRODL while W takes the index.
    ("array_index", ["unsigned char ar[40];"],
     ["ar[k] = k + 3; ar[k + 1] = 0xFF; got8 = ar[k] + ar[k + 1];"], [("got8", u8(K + 3 + 0xFF))]),
    # A callee defined after the routine: everything an ordinary call may change.
    ("call_later",
     ["rom unsigned char rt[32] = {%s};" % ", ".join(map(str, TABLE)),
      "static unsigned char later(unsigned char a);"],
     ["got8 = later(k);"], [("got8", u8(TABLE[K & 31] + 100))]),
)

# Definitions placed after the routines.
AFTER = {
    "call_later": ["static unsigned char later(unsigned char a) { return rt[a & 31] + 100; }"],
}


def vector(level, address):
    """The vector code of a level, jumping to its routine."""
    return ["#pragma code %s_vector=0x%02X" % (level, address), "void %s_vector(void)" % level,
            "{", "  _asm GOTO %s_isr _endasm" % level, "}"]


def program(name, decls, body, checks, mode):
    traditional = mode == "traditional"
    places = list(zip(REGISTERS, REGISTER_VALUES))
    if traditional:
        places += [(a, 0x20 + i) for i, a in enumerate(AREAS)]
    else:
        places += [("((unsigned char *)&__RETVAL0)[%d]" % i, 0x70 + i) for i in range(4)]
    lines = [
        "/* Generated by tools/gen_isr_place_programs.py: the low-priority routine",
        "   runs the body %s; every place the compiler's own code uses holds" % name,
        "   main's value when the high-priority routine looks. */",
        "/* modes: %s */" % mode,
        "/* interrupt: low high */",
        "extern volatile near unsigned char %s;" % ", ".join(REGISTERS),
    ]
    if traditional:
        lines.append("extern near unsigned char %s;" % ", ".join(AREAS))
    else:
        lines.append("extern char __RETVAL0;")
    lines += [
        "unsigned char k = %d, got8, seen[%d], runs;" % (K, len(places)),
        "unsigned int got16;",
        "unsigned long got32;",
        "",
        "void high_isr(void);",
        "void low_isr(void);",
        "",
    ]
    lines += vector("high", 0x08) + vector("low", 0x18) + ["#pragma code", ""]
    lines += decls + [
        "",
        "#pragma interruptlow low_isr",
        "void low_isr(void)",
        "{",
    ]
    lines += ["    " + b for b in body]
    lines += [
        "    runs++;",
        "}",
        "",
        "#pragma interrupt high_isr",
        "void high_isr(void)",
        "{",
    ]
    lines += ["    seen[%d] = %s;" % (i, p) for i, (p, _) in enumerate(places)]
    lines += ["}", ""]
    lines += AFTER.get(name, [])
    lines += ["", "void main(void)", "{"]
    # FSR0 last: the stores before it may use it.
    lines += ["    %s = 0x%02X;" % (p, v) for p, v in places if not p.startswith("FSR0")]
    lines += ["    FSR0H = 0x%02X;" % REGISTER_VALUES[9], "    FSR0L = 0x%02X;" % REGISTER_VALUES[8]]
    lines += ["}", ""]
    lines += ["/* expect: seen[%d] == 0x%02X */" % (i, v) for i, (_, v) in enumerate(places)]
    lines += ["/* expect: %s == %d */" % (r, v) for r, v in checks]
    lines.append("/* expect: runs == 1 */")
    return "\n".join(lines) + "\n"


# Main's loop of the programs with interrupts while main runs: the values
# its steps add up, computed as the target does.
STEPS = 40
M_TABLE = [(i * 53 + 7) & 0xFF for i in range(32)]
M_FAR = [(i * 4099 + 1) & 0xFFFF for i in range(8)]
M_THREE = [(3 * j + 1, 3 * j + 2, 3 * j + 3) for j in range(6)]
M_SOURCE = [10 * j + 1 for j in range(8)]
M_MUL8, M_MUL16, M_DIV16 = 29, 301, -1000


def main_sums():
    sums = dict.fromkeys(("s_rom", "s_far", "s_idx", "s_mul8", "s_mul16", "s_div", "s_fp",
                          "s_copy", "s_loc", "s_long"), 0)
    for i in range(STEPS):
        sums["s_rom"] = u16(sums["s_rom"] + M_TABLE[i & 31])
        sums["s_far"] = (sums["s_far"] + M_FAR[i & 7]) & 0xFFFFFFFF
        sums["s_idx"] = u16(sums["s_idx"] + M_THREE[i % 6][1])
        sums["s_mul8"] = u16(sums["s_mul8"] + u8(i * M_MUL8))
        sums["s_mul16"] = u16(sums["s_mul16"] + i * M_MUL16)
        sums["s_div"] = u16(sums["s_div"] + int(M_DIV16 / (i + 1)))
        sums["s_fp"] = u8(sums["s_fp"] + u8(i + i))
        sums["s_copy"] = u16(sums["s_copy"] + u8(M_SOURCE[i & 7] + i))
        sums["s_loc"] = u16(sums["s_loc"] + u8(i + (i ^ 0x55) + u8(i + 7)))
        sums["s_long"] = (sums["s_long"] + i * 65536 + i) & 0xFFFFFFFF
    return sums


MAIN_DECLS = [
    "rom unsigned char m_table[32] = {%s};" % ", ".join(map(str, M_TABLE)),
    "far rom unsigned int m_far[8] = {%s};" % ", ".join(map(str, M_FAR)),
    "struct m_three { unsigned char a, b, c; } m_st[6] = {%s};"
    % ", ".join("{%d,%d,%d}" % t for t in M_THREE),
    "struct m_eight { unsigned char b[8]; } m_src = {{%s}}, m_dst;" % ",".join(map(str, M_SOURCE)),
    "unsigned char m_mul8 = %d;" % M_MUL8,
    "int m_mul16 = %d, m_div16 = %d;" % (M_MUL16, M_DIV16),
    "unsigned int s_rom, s_idx, s_mul8, s_copy, s_loc;",
    "int s_mul16, s_div;",
    "unsigned char s_fp;",
    "unsigned long s_far, s_long;",
    "#pragma code main_code=0x1300",
    "static unsigned char m_twice(unsigned char a) { return a + a; }",
    "#pragma code",
    "unsigned char (*m_fp)(unsigned char) = m_twice;",
    "static unsigned char m_locals(unsigned char a)",
    "{",
    "    volatile unsigned char x[3];",
    "    x[0] = a; x[1] = a ^ 0x55; x[2] = a + 7;",
    "    return x[0] + x[1] + x[2];",
    "}",
    "static unsigned long m_widen(unsigned char a) { return (unsigned long)a * 65536 + a; }",
]

MAIN_LOOP = [
    "    unsigned char i;",
    "    for (i = 0; i < %d; i++) {" % STEPS,
    "        s_rom += m_table[i & 31];",
    "        s_far += m_far[i & 7];",
    "        s_idx += m_st[i % 6].b;",
    "        s_mul8 += (unsigned char)(i * m_mul8);",
    "        s_mul16 += (int)i * m_mul16;",
    "        s_div += m_div16 / ((int)i + 1);",
    "        s_fp += m_fp(i);",
    "        m_dst = m_src;",
    "        m_dst.b[i & 7] += i;",
    "        s_copy += m_dst.b[i & 7];",
    "        s_loc += m_locals(i);",
    "        s_long += m_widen(i);",
    "    }",
]


def program_during(name, decls, body, checks, mode, seed):
    lines = [
        "/* Generated by tools/gen_isr_place_programs.py: the low-priority routine",
        "   runs the body %s at instruction boundaries while main's loop uses" % name,
        "   the places the compiler's own code uses, and once after main. */",
        "/* modes: %s */" % mode,
        "/* interrupt-every: low 16 %d */" % seed,
        "/* interrupt: low */",
        "unsigned char k = %d, got8;" % K,
        "unsigned int got16;",
        "unsigned long got32;",
        "",
        "void low_isr(void);",
        "",
    ]
    lines += vector("low", 0x18) + ["#pragma code", ""]
    lines += MAIN_DECLS + [""] + decls + [
        "",
        '#pragma interruptlow low_isr save=section(".tmpdata")',
        "void low_isr(void)",
        "{",
    ]
    lines += ["    " + b for b in body]
    lines += ["}", ""]
    lines += AFTER.get(name, [])
    lines += ["", "void main(void)", "{"] + MAIN_LOOP + ["}", ""]
    lines += ["/* expect: %s == %d */" % (r, v) for r, v in sorted(main_sums().items())]
    lines += ["/* expect: %s == %d */" % (r, v) for r, v in checks]
    return "\n".join(lines) + "\n"


def outputs():
    texts = {}
    for seed, (name, decls, body, checks) in enumerate(BODIES, 1):
        for mode in ("extended", "traditional"):
            texts["isr_place_%s_%s.c" % (name, mode)] = program(name, decls, body, checks, mode)
            texts["isr_during_%s_%s.c" % (name, mode)] = program_during(name, decls, body, checks,
                                                                        mode, seed)
    return texts


def main(argv):
    return gp.write_programs_main(argv, outputs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
