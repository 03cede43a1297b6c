#!/usr/bin/env python3
"""Writes the volatile-access bench programs into OUTPUT-DIR.

    gen_volatile_programs.py OUTPUT-DIR

Every access of a volatile object that the source makes happens once, in
order, whatever the optimiser does: the forms of FORMS (conditions, `else
if` chains testing one bit or one value again, `&&` and `||` of one test,
loops that poll a bit the program itself changes or that end by a count,
read-modify-writes, bit tests, bit sets and clears, stores of the same
value twice, reads whose value nobody uses, two reads in one expression, a
switch) each run on a byte of their own, in every storage of STORAGES: a
peripheral register of the bench in the access bank (set by the case
first), a volatile global in data memory and a volatile member of a
structure (both initialised), and a volatile byte through a pointer.
Sixteen-bit objects take the forms of WIDE_FORMS; objects of 16, 24 and 32
bits (globals, members and through pointers) the tests of WIDE_TESTS
(equality, order, signed order, as a condition, under a mask, in `&&` and
`||`, a switch, a narrowing cast), stores of computed values and the values
of steps and compound assignments, in programs of their own, each with
less than a bank of data per section. The ordered comparisons of
ORDER_FORMS (<, <=, >, >= of signed and unsigned objects of 8 to 32 bits,
on either side of a constant, a parameter, a global or another volatile
object, as conditions, values and loop conditions, and as a loop's
counter) run in data memory, members, through pointers, in registers of
the bench and (korvash-traditional) in the access bank, the last two
shared by the cases of one program. The values of STEP_OPERATORS (++ and
-- before and after, every compound assignment) of volatile objects of
every integer type, as they are, in a sum and in a test, run in every
storage of STEP_STORAGES (globals, statics, frame locals, members, array
elements, through pointers) in two columns of programs, the second
compiled with -Oi (its `options:` comment), where a byte's sum is
promoted. Each case is a function
of its own; the program checks, per byte, the reads and writes the bench
counted (`reads(LOC) == N`, `writes(LOC) == N`), the byte's last value and
the case's result. The counts and values come from the abstract machine of
C, modelled here: each form's model makes the reads and writes the source
makes, so they do not depend on the optimisation. The programs run with
every option set of the hand-written ones (each optimiser pass off alone).
Files no longer generated are removed.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_programs as gp  # noqa: E402


class Machine:
    """One case on the abstract machine: the volatile object's value and the
    accesses made of it, the result r and the counter n."""

    def __init__(self, value, bits):
        self.mask = (1 << bits) - 1
        self.k = WIDE_K.get(bits, 0)
        self.v = value & self.mask
        self.reads = 0
        self.writes = 0
        self.r = 0

    def rd(self):
        self.reads += 1
        return self.v

    def wr(self, value):
        self.writes += 1
        self.v = value & self.mask

    def rmw(self, step):
        """A compound assignment: one read, one write."""
        self.wr(step(self.rd()))



def _chain(*arms, otherwise=None):
    """if (TEST0) R = K0; else if (TEST1) R = K1; ... else R = OTHERWISE: the
    tests read the object one after the other until one holds; a result of
    None leaves R alone."""
    def model(m):
        for test, result in arms:
            if test(m.rd()):
                if result is not None:
                    m.r = result
                return
        if otherwise is not None:
            m.r = otherwise
    return model


def _set(bit):
    return lambda v: v & bit


def _clear(bit):
    return lambda v: not v & bit


def _equal(value):
    return lambda v: v == value


def _poll_up(m):
    while not m.rd() & 0x80:
        m.rmw(lambda x: x + 0x20)


def _count_while(test, limit):
    """n = 0; while (TEST && n < LIMIT) n++; R = n;"""
    def model(m):
        n = 0
        while test(m) and n < limit:
            n += 1
        m.r = n
    return model


def _count_do(test, limit):
    """n = 0; do n++; while (TEST && n < LIMIT); R = n;"""
    def model(m):
        n = 0
        while True:
            n += 1
            if not (test(m) and n < limit):
                break
        m.r = n
    return model


_poll_count = _count_while(lambda m: m.rd() & 1, 3)
_poll_do = _count_do(lambda m: not m.rd() & 2, 4)


def _poll_clear(m):
    n = 0
    while m.rd() & 1:
        n += 1
        if n == 3:
            m.rmw(lambda x: x & 0xFE)
    m.r = n


def _switch(m):
    v = m.rd()
    m.r = {1: 1, 2: 2}.get(v, 3)


def _two_ifs(m):
    if m.rd() & 4:
        m.r = 1
    if m.rd() & 4:
        m.r += 2


def _and(m):
    if (m.rd() & 8) and (m.rd() & 8):
        m.r = 1


def _or(m):
    if (m.rd() & 8) or (m.rd() & 8):
        m.r = 1


def _test_set(m):
    if m.rd() & 2:
        m.rmw(lambda x: x | 4)
    else:
        m.rmw(lambda x: x & ~4)


def _test_then_set(m):
    if m.rd() & 1:
        m.rmw(lambda x: x | 0x80)


def _clear_loop(m):
    while m.rd() & 1:
        m.rmw(lambda x: x & 0xFE)
    m.rmw(lambda x: x | 1)


def _repeat(count, step):
    def model(m):
        for _ in range(count):
            step(m)
    return model


def _seq(*steps):
    def model(m):
        for step in steps:
            step(m)
    return model


def _read(m):
    m.rd()


def _store(value):
    return lambda m: m.wr(value)


def _compound(step):
    return lambda m: m.rmw(step)


def _set_r(expression):
    def model(m):
        m.r = expression(m) & m.mask
    return model


def _ternary_model(m):
    if m.rd() & 1:
        m.r = m.rd()
    else:
        m.r = 0x40


def _for_reads(m):
    for _ in range(3):
        m.rd()


def _for_writes(m):
    for _ in range(3):
        m.wr(9)


def _dead_copy(m):
    m.r = m.rd()
    m.r = 7


def _repeated(m):
    for k in range(3):
        m.wr(3)
        m.r = (m.r + m.rd()) if k else m.rd()


def _store_read_store(m):
    m.wr(1)
    m.r = m.rd()
    m.wr(2)


def _loop_store_read(m):
    for n in range(2):
        m.wr(n)
        m.r += m.rd()


def _skip_step(m):
    if m.rd() & 1:
        m.r += 1


def _same_arms(m):
    m.rd()
    m.wr(4)


def _post_step(step, use):
    """R gets use(the old value) and the object its step, one read and one
    write."""
    def model(m):
        old = m.rd()
        m.wr(old + step)
        m.r = use(old)
    return model


def _pre_step_by(step):
    """R = the object's new value, step(old): one read, one write."""
    def model(m):
        m.wr(step(m.rd()))
        m.r = m.v
    return model


def _pre_step(amount):
    return _pre_step_by(lambda x: x + amount)


def _plus_self(m):
    a = m.rd()
    b = m.rd()
    m.wr(a + b)


# name: (C statements over V (the volatile object), R (the case's result) and
# n (an unsigned char local), the model, the initial values the case runs
# with). The object is an unsigned char.
FORMS = {
    "else_if_bit": (["if (V & 1) { } else if (V & 1) R = 0x20;"], _chain((_set(1), None), (_set(1), 0x20)),
                    (0, 1)),
    "else_if_else": (["if (V & 2) R = 1; else if (V & 2) R = 2; else R = 3;"],
                     _chain((_set(2), 1), (_set(2), 2), otherwise=3), (0, 2)),
    "chain_value": (["if (V == 3) R = 1; else if (V == 3) R = 2; else if (V == 3) R = 3; else R = 4;"],
                    _chain((_equal(3), 1), (_equal(3), 2), (_equal(3), 3), otherwise=4), (3, 5)),
    "not_chain": (["if (!(V & 1)) R = 1; else if (!(V & 1)) R = 2;"], _chain((_clear(1), 1), (_clear(1), 2)),
                  (0, 1)),
    "two_ifs": (["if (V & 4) R = 1;", "if (V & 4) R += 2;"], _two_ifs, (0, 4)),
    "and_same": (["if ((V & 8) && (V & 8)) R = 1;"], _and, (0, 8)),
    "or_same": (["if ((V & 8) || (V & 8)) R = 1;"], _or, (0, 8)),
    "both_bits": (["if (V & 1) R = 1; else if (V & 2) R = 2;"], _chain((_set(1), 1), (_set(2), 2)), (1, 2)),
    "if_empty": (["if (V & 1) { }"], _chain((_set(1), None)), (0, 1)),
    "unused": (["V;"], _read, (0x11,)),
    "unused_twice": (["V;", "V;"], _repeat(2, _read), (0x11,)),
    "dead_copy": (["R = V;", "R = 7;"], _dead_copy, (0x12,)),
    "read_twice": (["R = V;", "R = V;"], _seq(_set_r(lambda m: m.rd()), _set_r(lambda m: m.rd())), (0x13,)),
    "sum_self": (["R = V + V;"], _set_r(lambda m: m.rd() + m.rd()), (0x14,)),
    "minus_self": (["R = V - V;"], _set_r(lambda m: m.rd() - m.rd()), (0x15,)),
    "or_twice": (["V |= 0x10;", "V |= 0x10;"], _repeat(2, _compound(lambda x: x | 0x10)), (0, 0x10)),
    "and_twice": (["V &= 0xFE;", "V &= 0xFE;"], _repeat(2, _compound(lambda x: x & 0xFE)), (1, 0x40)),
    "xor_twice": (["V ^= 0x21;", "V ^= 0x21;"], _repeat(2, _compound(lambda x: x ^ 0x21)), (3,)),
    "toggle_twice": (["V ^= 4;", "V ^= 4;"], _repeat(2, _compound(lambda x: x ^ 4)), (0,)),
    "inc_twice": (["V++;", "V++;"], _repeat(2, _compound(lambda x: x + 1)), (0x7F, 0xFF)),
    "inc_dec": (["++V;", "--V;"], _seq(_compound(lambda x: x + 1), _compound(lambda x: x - 1)), (5,)),
    "add_sub": (["V += 3;", "V -= 3;"], _seq(_compound(lambda x: x + 3), _compound(lambda x: x - 3)), (5,)),
    "set_clear": (["V |= 2;", "V &= ~2;"], _seq(_compound(lambda x: x | 2), _compound(lambda x: x & ~2)),
                  (0, 2)),
    "clear_set": (["V &= ~0x20;", "V |= 0x20;"],
                  _seq(_compound(lambda x: x & ~0x20), _compound(lambda x: x | 0x20)), (0x20,)),
    "test_set": (["if (V & 2) V |= 4; else V &= ~4;"], _test_set, (2, 4)),
    "test_then_set": (["if (V & 1) V |= 0x80;"], _test_then_set, (0, 1)),
    "plus_self": (["V += V;"], _plus_self, (0x21,)),
    "post_inc_value": (["R = V++;"], _post_step(1, lambda old: old), (0x30, 0xFF)),
    "post_dec_value": (["R = V--;"], _post_step(-1, lambda old: old), (0x30, 0)),
    "post_inc_test": (["if (V++ & 1) R = 1; else R = 2;"], _post_step(1, lambda old: 1 if old & 1 else 2),
                      (0, 1)),
    "pre_inc_value": (["R = ++V;"], _pre_step(1), (0x30, 0xFF)),
    "pre_dec_value": (["R = --V;"], _pre_step(-1), (0,)),
    "add_value": (["R = (V += 3);"], _pre_step(3), (0xFE,)),
    "shift_value": (["R = (V <<= 1);"], _pre_step_by(lambda x: x << 1), (0x81,)),
    "store_twice": (["V = 0x5A;", "V = 0x5A;"], _repeat(2, _store(0x5A)), (0,)),
    "store_zero_twice": (["V = 0;", "V = 0;"], _repeat(2, _store(0)), (7,)),
    "store_ones_twice": (["V = 0xFF;", "V = 0xFF;"], _repeat(2, _store(0xFF)), (7,)),
    "store_two": (["V = 1;", "V = 2;"], _seq(_store(1), _store(2)), (0,)),
    "store_read": (["V = 0x33;", "R = V;"], _seq(_store(0x33), _set_r(lambda m: m.rd())), (0,)),
    "store_copy": (["R = 0x44;", "V = R;", "V = R;"], _seq(_set_r(lambda m: 0x44), _store(0x44), _store(0x44)),
                   (0,)),
    "store_values": (["R = 5;", "V = R + 1;", "V = R << 2;", "V = ~R;"],
                     _seq(_set_r(lambda m: 5), _store(6), _store(20), _store(0xFA)), (0,)),
    "copy_self": (["V = V;"], lambda m: m.wr(m.rd()), (0x35,)),
    "poll_up": (["while (!(V & 0x80)) V += 0x20;"], _poll_up, (0, 0x90)),
    "poll_count": (["n = 0;", "while ((V & 1) && n < 3) n++;", "R = n;"], _poll_count, (0, 1)),
    "poll_do": (["n = 0;", "do { n++; } while (!(V & 2) && n < 4);", "R = n;"], _poll_do, (0, 2)),
    "poll_clear": (["n = 0;", "while (V & 1) { if (++n == 3) V &= 0xFE; }", "R = n;"], _poll_clear, (0, 1)),
    "for_reads": (["for (n = 0; n < 3; n++) V;"], _for_reads, (0,)),
    "for_writes": (["for (n = 0; n < 3; n++) V = 9;"], _for_writes, (0,)),
    "clear_loop": (["while (V & 1) V &= 0xFE;", "V |= 1;"], _clear_loop, (0, 3)),
    "ternary": (["R = (V & 1) ? V : 0x40;"], _ternary_model, (0, 3)),
    "repeated": (["V = 3;", "R = V;", "V = 3;", "R += V;", "V = 3;", "R += V;"], _repeated, (0,)),
    "store_read_store": (["V = 1;", "R = V;", "V = 2;"], _store_read_store, (0,)),
    "loop_store_read": (["for (n = 0; n < 2; n++) { V = n; R += V; }"], _loop_store_read, (0,)),
    "skip_step": (["if (V & 1) R++;"], _skip_step, (0, 1)),
    "same_arms": (["if (V & 1) V = 4; else V = 4;"], _same_arms, (0, 1)),
    "empty_arms": (["if (V & 1) { } else { }"], _chain((_set(1), None)), (0, 1)),
    "else_arm": (["if (!(V & 1)) { } else { R = 1; }"], _chain((_clear(1), None), otherwise=1), (0, 1)),
    "switch": (["switch (V) { case 1: R = 1; break; case 2: R = 2; break; default: R = 3; }"], _switch,
               (1, 2, 7)),
}


# The forms of sixteen-bit objects (R is an unsigned int there).
WIDE_FORMS = {
    "wide_read_twice": (["R = V;", "R = V;"], _seq(_set_r(lambda m: m.rd()), _set_r(lambda m: m.rd())),
                        (0x1234,)),
    "wide_unused": (["V;"], _read, (0x1234,)),
    "wide_store_twice": (["V = 0x0102;", "V = 0x0102;"], _repeat(2, _store(0x0102)), (0,)),
    "wide_inc": (["V++;"], _compound(lambda x: x + 1), (0x12FF, 0x1234)),
    "wide_or": (["V |= 0x8001;"], _compound(lambda x: x | 0x8001), (0x1234,)),
    "wide_else_if": (["if (V == 0x1234) R = 1; else if (V == 0x1234) R = 2;"],
                     _chain((_equal(0x1234), 1), (_equal(0x1234), 2)), (0x1234,)),
}

# The constant K of the tests on objects of 16, 24 and 32 bits, the mask M
# of their high byte and the signed type S of their width.
WIDE_K = {16: 0x1234, 24: 0x561234, 32: 0x78561234}
WIDE_M = {16: 0xFF00, 24: 0xFF0000, 32: 0xFF000000}
WIDE_S = {16: "int", 24: "short long", 32: "long"}
# The initial values of WIDE_TESTS, by name: K, K with its low byte or its
# top bit changed (the byte that settles an equality or a signed order
# first), 0, a top bit alone, 1, all ones.
WIDE_INITS = {"K": lambda bits: WIDE_K[bits], "LOW": lambda bits: WIDE_K[bits] ^ 1,
              "TOP": lambda bits: WIDE_K[bits] ^ (1 << (bits - 1)), "ZERO": lambda bits: 0,
              "TOPBIT": lambda bits: 1 << (bits - 1), "ONE": lambda bits: 1,
              "ONES": lambda bits: (1 << bits) - 1}


def _signed(m, v):
    return v - (m.mask + 1) if v >> (m.mask.bit_length() - 1) else v


def _if_else(test, then=1, otherwise=None):
    """if (TEST) R = THEN; else R = OTHERWISE (None: no else)."""
    def model(m):
        if test(m):
            m.r = then
        elif otherwise is not None:
            m.r = otherwise
    return model




def _xor_high_value(m):
    """R = (V ^= M): one read, one write; M is the high byte."""
    m.wr(m.rd() ^ (m.mask ^ (m.mask >> 8)))
    m.r = m.v


def _stores(m):
    m.r = m.k
    for value in (m.k + 1, m.k << 1, m.k ^ 0x81, ~m.k, m.k >> 1, m.k - 3):
        m.wr(value)


# Tests and computed stores of objects of 16, 24 and 32 bits: K, M and S
# stand for the width's constant, mask and signed type, R is of the
# object's type; the initial values are names of WIDE_INITS.
WIDE_TESTS = {
    "eq": (["if (V == K) R = 1; else R = 2;"], _if_else(lambda m: m.rd() == m.k, 1, 2), ("K", "LOW", "TOP")),
    "ne": (["if (V != K) R = 1;"], _if_else(lambda m: m.rd() != m.k), ("K", "LOW")),
    "eq_value": (["R = V == K;"], _set_r(lambda m: int(m.rd() == m.k)), ("K", "LOW")),
    "eq_variable": (["R = K;", "if (V == R) R = 1; else R = 2;"],
                    _seq(_set_r(lambda m: m.k), _if_else(lambda m: m.rd() == m.k, 1, 2)), ("K", "LOW")),
    "not": (["if (!V) R = 1; else R = 2;"], _if_else(lambda m: not m.rd(), 1, 2), ("ZERO", "TOPBIT")),
    "cond": (["if (V) R = 1;"], _if_else(lambda m: m.rd()), ("ZERO", "ONE", "TOPBIT")),
    "masked": (["if (V & M) R = 1;"], _if_else(lambda m: m.rd() & ~(m.mask >> 8)), ("K", "ONE")),
    "lt": (["if (V < K) R = 1; else R = 2;"], _if_else(lambda m: m.rd() < m.k, 1, 2), ("K", "LOW", "TOP")),
    "gt": (["if (V > K) R = 1;"], _if_else(lambda m: m.rd() > m.k), ("K", "LOW")),
    "le": (["if (V <= K) R = 1;"], _if_else(lambda m: m.rd() <= m.k), ("LOW", "TOP")),
    "ge": (["if (V >= K) R = 1;"], _if_else(lambda m: m.rd() >= m.k), ("LOW", "TOP")),
    "signed_neg": (["if ((S)V < 0) R = 1; else R = 2;"], _if_else(lambda m: _signed(m, m.rd()) < 0, 1, 2),
                   ("K", "TOP")),
    "signed_lt": (["if ((S)V < (S)K) R = 1; else R = 2;"],
                  _if_else(lambda m: _signed(m, m.rd()) < m.k, 1, 2), ("K", "LOW", "TOP")),
    "signed_gt": (["if ((S)V > (S)K) R = 1;"], _if_else(lambda m: _signed(m, m.rd()) > m.k), ("LOW", "TOP")),
    "and": (["if (V == K && V != 0) R = 1;"], _if_else(lambda m: m.rd() == m.k and m.rd() != 0), ("K", "LOW")),
    "or": (["if (V == K || V == 0) R = 1;"], _if_else(lambda m: m.rd() == m.k or m.rd() == 0), ("K", "LOW")),
    "switch": (["switch (V) { case K: R = 1; break; case 0: R = 2; break; default: R = 3; }"],
               _set_r(lambda m: {m.k: 1, 0: 2}.get(m.rd(), 3)), ("K", "LOW", "ZERO")),
    "narrow": (["R = (unsigned char)V;"], _set_r(lambda m: m.rd() & 0xFF), ("K",)),
    # Operations by constants whose code could leave bytes of V unread.
    "shl8": (["R = V << 8;"], _set_r(lambda m: m.rd() << 8), ("K",)),
    "shr8": (["R = V >> 8;"], _set_r(lambda m: m.rd() >> 8), ("K",)),
    "shl3": (["R = V << 3;"], _set_r(lambda m: m.rd() << 3), ("K",)),
    "shr15": (["R = V >> 15;"], _set_r(lambda m: m.rd() >> 15), ("TOPBIT", "K")),
    "and_low": (["R = V & 0xFF;"], _set_r(lambda m: m.rd() & 0xFF), ("K",)),
    "and_zero": (["R = V & 0;"], _set_r(lambda m: m.rd() & 0), ("K",)),
    "or_top": (["R = V | M;"], _set_r(lambda m: m.rd() | (m.mask ^ (m.mask >> 8))), ("K",)),
    "xor_zero": (["R = V ^ 0;"], _set_r(lambda m: m.rd()), ("K",)),
    "times_256": (["R = V * 256;"], _set_r(lambda m: m.rd() * 256), ("K",)),
    "stores": (["R = K;", "V = R + 1;", "V = R << 1;", "V = R ^ 0x81;", "V = ~R;", "V = R >> 1;", "V = R - 3;"],
               _stores, ("ZERO",)),
    "self_add": (["R = 3;", "V = V + R;"], _seq(_set_r(lambda m: 3), _compound(lambda x: x + 3)), ("K", "ONES")),
    "self_shift": (["V = V << 1;"], _compound(lambda x: x << 1), ("TOPBIT",)),
    "post_inc_value": (["R = V++;"], _post_step(1, lambda old: old), ("K", "ONES")),
    "post_dec_value": (["R = V--;"], _post_step(-1, lambda old: old), ("K", "ZERO")),
    "pre_inc_value": (["R = ++V;"], _pre_step(1), ("K", "ONES")),
    "pre_dec_value": (["R = --V;"], _pre_step(-1), ("K", "ZERO")),
    "add_value": (["R = (V += 3);"], _pre_step(3), ("ONES",)),
    "xor_value": (["R = (V ^= M);"], _xor_high_value, ("K",)),
}
WIDE_TEST_BITS = (16, 24, 32)
WIDE_TEST_STORAGES = ("data", "member", "pointer")

# Where the volatile object lives.
STORAGES = ("sfr", "data", "member", "pointer")
TITLE = {"sfr": "peripheral registers in the access bank", "data": "volatile globals in data memory",
         "member": "volatile members of structures in data memory",
         "pointer": "volatile bytes through pointers"}
# The peripheral registers of the bench and their sizes: a byte form takes
# one byte of these, a sixteen-bit form one of the sixteen-bit registers.
SFR_BYTES = [("PORTA", 1), ("PORTB", 1), ("PORTC", 1), ("LATA", 1), ("LATB", 1), ("LATC", 1),
             ("CAPT1", 3), ("CAPT2", 3), ("CAPT3", 3), ("CAPT4", 3), ("CAPT5", 3), ("CAPT6", 3),
             ("PERIOD1", 4), ("PERIOD2", 4), ("PERIOD3", 4), ("PERIOD4", 4), ("PERIOD5", 4),
             ("PERIOD6", 4)]
SFR_WORDS = ["TMR0", "TMR1", "TMR3", "CCPR1", "CCPR2", "CCPR3"]
# The programs the cases are dealt out to, in turn.
PROGRAMS = 4
# The programs of WIDE_TESTS, each with less than a bank of data.
WIDE_PROGRAMS = 8


class Case:
    """One form on one object: its storage, width and initial value."""

    def __init__(self, name, lines, model, init, bits, storage):
        self.name = name
        self.lines = lines
        self.model = model
        self.bits = bits
        self.init = init & ((1 << bits) - 1)
        self.storage = storage

    def ctype(self):
        return {8: "unsigned char", 16: "unsigned int", 24: "unsigned short long", 32: "unsigned long"}[self.bits]

    def writes_init(self):
        """A register is set by the case itself; the other objects are
        initialised data, which the bench does not count."""
        return self.storage == "sfr"

    def run(self):
        """The machine after the case: its counts, the object and R."""
        m = Machine(self.init, self.bits)
        if self.writes_init():
            m.wr(self.init)
        self.model(m)
        return m


def cases(forms, storage, bits):
    """The cases of the forms in the storage: every initial value in the
    registers and in data memory, the first one in the other storages. An
    initial value named by WIDE_INITS is the width's."""
    out = []
    for name, (lines, model, inits) in forms.items():
        chosen = inits if storage in ("sfr", "data") else inits[:1]
        for init in chosen:
            value = WIDE_INITS[init](bits) if isinstance(init, str) else init
            out.append(Case(name, lines, model, value, bits, storage))
    return out


class Program:
    def __init__(self, title):
        self.title = title
        self.decls = []
        self.functions = []
        self.calls = []
        self.expects = []
        self.sfr_next = 0
        self.sfr_words = 0
        self.sfr_used = []

    def place(self, k, case):
        """The object of case number k: its C expression and the locations
        of its bytes that the checks name."""
        ctype = case.ctype()
        size = case.bits // 8
        if case.storage == "sfr":
            if size == 2:
                reg = SFR_WORDS[self.sfr_words]
                self.sfr_words += 1
                self.decls.append(f"extern volatile near {ctype} {reg};")
                return reg, [f"{reg}:8", f"{reg}+1:8"]
            reg, reg_size, byte = self.sfr_byte()
            if reg_size == 1:
                return reg, [f"{reg}:8"]
            return f"{reg}[{byte}]", [f"{reg}+{byte}:8"]
        init = "0x%X" % case.init
        if case.storage == "member":
            self.decls.append(f"struct m{k} {{ unsigned char pad; volatile {ctype} b; }} s{k} = {{ 0x77, {init} }};")
            return f"s{k}.b", [f"s{k}+{1 + byte}:8" for byte in range(size)]
        self.decls.append(f"volatile {ctype} v{k} = {init};")
        locs = [f"v{k}:8"] + [f"v{k}+{byte}:8" for byte in range(1, size)]
        if case.storage == "data":
            return f"v{k}", locs
        self.decls.append(f"volatile {ctype} *p{k} = &v{k};")
        return f"(*p{k})", locs

    def sfr_byte(self):
        """The next free byte of the registers: (register, its size, byte)."""
        at = self.sfr_next
        for reg, size in SFR_BYTES:
            if at < size:
                self.sfr_next += 1
                if reg not in self.sfr_used:
                    self.sfr_used.append(reg)
                    self.decls.append(f"extern volatile near unsigned char {reg}%s;" %
                                      ("" if size == 1 else f"[{size}]"))
                return reg, size, at
            at -= size
        raise ValueError("more cases than register bytes")

    def add(self, k, case):
        v, locs = self.place(k, case)
        self.decls.append(f"{case.ctype()} r{k};")
        names = {"V": v, "R": f"r{k}"}
        if case.bits in WIDE_K:
            names.update(K="0x%X" % WIDE_K[case.bits], M="0x%X" % WIDE_M[case.bits], S=WIDE_S[case.bits])
        body = ["    " + re.sub(r"\b[VRKMS]\b", lambda found: names.get(found.group(0), found.group(0)), line)
                for line in case.lines]
        if case.writes_init():
            body.insert(0, f"    {v} = 0x{case.init:X};")
        if any(re.search(r"\bn\b", line) for line in case.lines):
            body.insert(0, "    unsigned char n;")
        self.functions.append(f"/* {case.name}, from 0x{case.init:X} */\nstatic void c{k}(void)\n{{\n" +
                              "".join(line + "\n" for line in body) + "}")
        self.calls.append(f"    c{k}();")
        m = case.run()
        for byte, loc in enumerate(locs):
            self.expects.append(f"/* expect: reads({loc}) == {m.reads} */ "
                                f"/* expect: writes({loc}) == {m.writes} */ "
                                f"/* expect: {loc} == {(m.v >> (8 * byte)) & 0xFF} */")
        width = ":24" if case.bits == 24 else ""  # short long: the type does not give it
        self.expects.append(f"/* expect: r{k}{width} == {m.r & m.mask} */")

    def text(self):
        head = [f"/* Every access of a volatile object happens once, in order: {self.title}",
                "   (generated by tools/gen_volatile_programs.py). */", ""]
        out = head + self.decls + [""] + self.functions + ["", "void main(void)", "{"] + self.calls + ["}", ""]
        return "\n".join(out + self.expects) + "\n"


# Ordered comparisons (<, <=, >, >=) of volatile objects of 8, 16, 24 and
# 32 bits, signed and unsigned: the volatile object V on either side of a
# constant C, a parameter L, a global G or another volatile W (a global in
# data memory, whose reads are counted too), and a byte on either side of
# an int parameter I (the byte widened), as an if's condition, a value,
# the condition of a loop that ends by a count, and V as a loop's counter.
# A rule that decides on the signs first, or on the high byte, may read a
# byte twice or leave one unread. O stands for the other operand; T is V's
# type, R an unsigned char. The model's value of V is C's value of its type.
class OrderMachine(Machine):
    def __init__(self, value, bits, signed, other):
        super().__init__(value, bits)
        self.signed = signed
        self.other = other  # the value of O (a Machine for W)

    def rd(self):
        raw = super().rd()
        return _signed(self, raw) if self.signed else raw

    def o(self):
        return self.other.rd() if isinstance(self.other, OrderMachine) else self.other


def _order_if(test):
    def model(m):
        m.r = 1 if test(m) else 2
    return model


def _order_for_up(m):
    n = 0
    m.wr(m.start_up)
    while m.rd() < m.o():
        n += 1
        m.rmw(lambda x: x + 1)
    m.r = n


def _order_for_down(m):
    n = 0
    m.wr(m.start_down)
    while m.rd() >= m.o():
        n += 1
        m.rmw(lambda x: x - 1)
    m.r = n


# name: (C statements, model, the kinds of O it takes, the storages it runs
# in beyond "data"). The if's forms run with every constant of
# ORDER_CONSTANTS, the others with the middle one alone.
ORDER_FORMS = {
    "lt": (["if (V < O) R = 1; else R = 2;"], _order_if(lambda m: m.rd() < m.o()), "CLGWI", True),
    "ge": (["if (V >= O) R = 1; else R = 2;"], _order_if(lambda m: m.rd() >= m.o()), "CLGWI", True),
    "left_gt": (["if (O > V) R = 1; else R = 2;"], _order_if(lambda m: m.o() > m.rd()), "CLGWI", True),
    "left_le": (["if (O <= V) R = 1; else R = 2;"], _order_if(lambda m: m.o() <= m.rd()), "CLGWI", True),
    "value_le": (["R = V <= O;"], _set_r(lambda m: int(m.rd() <= m.o())), "CLGWI", True),
    "value_left_lt": (["R = O < V;"], _set_r(lambda m: int(m.o() < m.rd())), "CLGWI", False),
    "while_gt": (["n = 0;", "while (V > O && n < 3) n++;", "R = n;"], _count_while(lambda m: m.rd() > m.o(), 3),
                 "CW", False),
    "do_left_ge": (["n = 0;", "do n++; while (O >= V && n < 2);", "R = n;"],
                   _count_do(lambda m: m.o() >= m.rd(), 2), "CW", False),
    "for_up": (["n = 0;", "for (V = S; V < O; V++) n++;", "R = n;"], _order_for_up, "CW", True),
    "for_down": (["n = 0;", "for (V = D; V >= O; V--) n++;", "R = n;"], _order_for_down, "CW", False),
}
# The constants of the comparisons by width and signedness: the middle one
# first (the other operands take its value), then 0 and the ones whose sign
# or low bytes the rules treat apart.
ORDER_CONSTANTS = {
    (8, True): (0x12, 0, -0x12, 127), (8, False): (0x12, 0, 0xEE, 0x80),
    (16, True): (0x1234, 0, -0x1234, 0x1200), (16, False): (0x1234, 0, 0x9234, 0x1200),
    (24, True): (0x123456, 0, -0x123456, 0x120000), (24, False): (0x123456, 0, 0x923456, 0x120000),
    (32, True): (0x12345678, 0, -0x12345678, 0x12000000), (32, False): (0x12345678, 0, 0x92345678, 0x12000000),
}
ORDER_TYPES = {8: "char", 16: "int", 24: "short long", 32: "long"}
ORDER_STORAGES = ("data", "near", "member", "pointer", "sfr")
# The registers of each width that an sfr case takes whole, one per case.
ORDER_SFRS = {8: ["PORTA", "PORTB", "PORTC", "LATA", "LATB", "LATC"], 16: SFR_WORDS,
              24: ["CAPT%d" % i for i in range(1, 7)], 32: ["PERIOD%d" % i for i in range(1, 7)]}
# The programs of the comparisons in data memory and the other storages but
# the registers, which take programs of their own.
ORDER_PROGRAMS = 5


class OrderCase:
    """One comparison form: V's type and storage, the other operand's kind
    and value (the constant's), V's initial value."""

    def __init__(self, name, bits, signed, storage, kind, constant, init):
        self.name = name
        self.lines, self.model = ORDER_FORMS[name][:2]
        self.bits = bits
        self.signed = signed
        self.storage = storage
        self.kind = kind
        self.constant = constant
        self.init = init & ((1 << bits) - 1)

    def ctype(self):
        return ("signed " if self.signed else "unsigned ") + ORDER_TYPES[self.bits]

    def writes_init(self):
        """A register and an object in the access bank (not initialised
        data) are set by the case itself."""
        return self.storage in ("sfr", "near")

    def run(self):
        """The machines of V and W (None for the other kinds) after the case."""
        w = OrderMachine(self.constant, self.bits, self.signed, 0) if self.kind == "W" else None
        m = OrderMachine(self.init, self.bits, self.signed, w if w else self.constant)
        m.start_up = self.constant - 3
        m.start_down = self.constant + 2
        if self.writes_init():
            m.wr(self.init)
        self.model(m)
        return m, w


def _literal(value, signed):
    return str(value) if signed else "0x%X" % value


def order_cases():
    """The cases: every form with each kind of other operand it takes, the
    if's forms in data memory with every constant too; from a value of V
    of the other sign than the constant (or, unsigned, the other top bit)
    and, for bytes and in data memory, from one above it."""
    out = []
    for (bits, signed), constants in ORDER_CONSTANTS.items():
        top = 1 << (bits - 1)
        for storage in ORDER_STORAGES:
            for name, (_, _, kinds, everywhere) in ORDER_FORMS.items():
                if storage != "data" and not everywhere:
                    continue
                for kind in [kind for kind in (kinds if storage == "data" else "CWI") if kind in kinds]:
                    if kind == "I" and bits != 8:
                        continue
                    chosen = constants if kind == "C" and storage == "data" and name in (
                        "lt", "ge", "left_gt", "left_le") else constants[:1]
                    for constant in chosen:
                        inits = (constant + 1, constant ^ top) if storage == "data" or bits == 8 else (constant ^ top,)
                        for init in inits:
                            out.append(OrderCase(name, bits, signed, storage, kind, constant, init))
    return out


class BankedProgram(Program):
    """A program whose cases' objects in data memory take sections of less
    than a bank each (named PREFIX_iN and PREFIX_uN): a case opens a new
    pair where its bytes would not fit the current one."""

    SECTION_BYTES = 200

    def __init__(self, title, prefix):
        super().__init__(title)
        self.prefix = prefix
        self.section = 0
        self.section_bytes = self.SECTION_BYTES

    def open_section(self, size):
        if self.section_bytes + size > self.SECTION_BYTES:
            self.decls += [f"#pragma idata {self.prefix}_i{self.section}",
                           f"#pragma udata {self.prefix}_u{self.section}"]
            self.section += 1
            self.section_bytes = 0
        self.section_bytes += size


class OrderProgram(BankedProgram):
    """The registers and the objects in the access bank are shared by the
    cases (each case sets its object first): their counts are the sums
    over the cases, their last values the last case's."""

    def __init__(self, title):
        super().__init__(title, "order")
        self.shared = {}  # name -> [locations, reads, writes, last value]
        self.taken = {}
        self.near = []

    def place(self, k, case):
        size = case.bits // 8
        if case.storage in ("sfr", "near"):
            # Half of a width's registers are signed, half unsigned; two
            # objects of each type in the access bank.
            slot = self.taken.get((case.storage, case.ctype()), 0)
            self.taken[(case.storage, case.ctype())] = slot + 1
            if case.storage == "sfr":
                regs = ORDER_SFRS[case.bits]
                half = len(regs) // 2
                name = regs[(0 if case.signed else half) + slot % half]
            else:
                name = "n%d%s_%d" % (case.bits, "s" if case.signed else "u", slot % 2)
            if name not in self.shared:
                self.shared[name] = [[f"{name}:8"] + [f"{name}+{b}:8" for b in range(1, size)], 0, 0, 0]
                if case.storage == "sfr":
                    self.decls.append(f"extern volatile near {case.ctype()} {name};")
                else:
                    self.near.append(f"volatile near {case.ctype()} {name};")
            return name, None
        self.open_section(size * (2 if case.kind in "GW" else 1) + 1 + {"pointer": 2, "member": 1}.get(case.storage, 0))
        return super().place(k, case)

    def add(self, k, case):
        v, locs = self.place(k, case)
        ctype = case.ctype()
        literal = _literal(case.constant, case.signed)
        self.decls.append(f"unsigned char r{k};")
        other = {"C": literal, "L": "l", "I": "l", "G": f"g{k}", "W": f"w{k}"}[case.kind]
        if case.kind == "G":
            self.decls.append(f"{ctype} g{k} = {literal};")
        if case.kind == "W":
            self.decls.append(f"volatile {ctype} w{k} = {literal};")
        names = {"V": v, "R": f"r{k}", "O": other, "S": _literal(case.constant - 3, case.signed),
                 "D": _literal(case.constant + 2, case.signed)}
        body = ["    " + re.sub(r"\b[VROSD]\b", lambda found: names[found.group(0)], line) for line in case.lines]
        if case.writes_init():
            body.insert(0, f"    {v} = {_literal(case.init, False)};")
        if any(re.search(r"\bn\b", line) for line in case.lines):
            body.insert(0, "    unsigned char n;")
        parameter = {"L": f"{ctype} l", "I": "int l"}.get(case.kind, "void")
        self.functions.append(f"/* {case.name} {ctype} {case.storage} with {case.kind} {literal}, from "
                              f"0x{case.init:X} */\nstatic void c{k}({parameter})\n{{\n" +
                              "".join(line + "\n" for line in body) + "}")
        self.calls.append(f"    c{k}({literal if case.kind in 'LI' else ''});")
        m, w = case.run()
        if locs is None:
            shared = self.shared[v]
            shared[1] += m.reads
            shared[2] += m.writes
            shared[3] = m.v
            locs = []
        for byte, loc in enumerate(locs):
            self.expects.append(f"/* expect: reads({loc}) == {m.reads} */ "
                                f"/* expect: writes({loc}) == {m.writes} */ "
                                f"/* expect: {loc} == {(m.v >> (8 * byte)) & 0xFF} */")
        if w:
            for byte in range(case.bits // 8):
                loc = f"w{k}+{byte}:8" if byte else f"w{k}:8"
                self.expects.append(f"/* expect: reads({loc}) == {w.reads} */ /* expect: writes({loc}) == 0 */")
        self.expects.append(f"/* expect: r{k} == {m.r & 0xFF} */")


    def text(self):
        for locs, reads, writes, value in self.shared.values():
            for byte, loc in enumerate(locs):
                self.expects.append(f"/* expect: reads({loc}) == {reads} */ /* expect: writes({loc}) == {writes} */ "
                                    f"/* expect: {loc} == {(value >> (8 * byte)) & 0xFF} */")
        self.shared = {}
        text = super().text()
        if not self.near:
            return text
        # The access bank holds objects of korvash-traditional only.
        head, rest = text.split("*/\n\n", 1)
        return (head + "*/\n/* modes: traditional */\n\n#pragma udata access near_objects\n" +
                "\n".join(self.near) + "\n#pragma udata\n" + rest)


def _deal_orders(out):
    every = order_cases()
    for storages, count, title, name in (
            (("data", "member", "pointer"), ORDER_PROGRAMS, "ordered comparisons", "volatile_order_part%d.c"),
            (("near",), 1, "ordered comparisons in the access bank", "volatile_order_near%d.c"),
            (("sfr",), 1, "ordered comparisons of registers", "volatile_order_sfr%d.c")):
        chosen = [case for case in every if case.storage in storages]
        for index in range(count):
            program = OrderProgram("%s, part %d of %d" % (title, index + 1, count))
            for k, case in enumerate(chosen[index::count]):
                program.add(k, case)
            out[name % index] = program.text()


# The values of steps and compound assignments of volatile objects of every
# integer type, in every storage, with and without integer promotion (-Oi):
# each case takes the value of one operator's step three times, as it is
# (R, of the object's type), in a sum that promotes a byte under -Oi
# (W = E + 0xFF, a long, which a byte's sum without promotion wraps) and in a test (Q = 1 or 2), one read and one write of
# the object each, the value of a post-step the old one, of a pre-step and
# a compound assignment the new one without reading the object again. A
# compound assignment computes in the object's type, as gen_programs.py
# models it.
STEP_OPERATORS = ("x++", "x--", "++x", "--x", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>=")
# The operand of each compound operator: for a byte, for a wider object.
STEP_OPERANDS = {"+=": (0x5B, 0x1B5B), "-=": (0x6C, 0x2C6C), "*=": (3, 0x103), "/=": (3, 0x13), "%=": (5, 0x15),
                 "&=": (0x5B, 0x7F5B), "|=": (0x24, 0x4024), "^=": (0x5A, 0x5A5A), "<<=": (3, 9), ">>=": (2, 10)}
STEP_TYPES = [gp.TYPES[key] for key in ("uchar", "char", "uint", "int", "uslong", "slong", "ulong", "long")]
# global, file-scope static, frame local (its accesses are not counted: the
# bench counts named objects), member, element at an index held in a
# global, through a pointer.
STEP_STORAGES = ("data", "static", "local", "member", "element", "pointer")
# The initial value of a wider object (negative when signed); a byte's is
# chosen per case (StepCase).
STEP_INITS = {16: 0x9634, 24: 0x963412, 32: 0x96341278}
# The programs of each column (without and with -Oi).
STEP_PROGRAMS = 12


class StepCase:
    """One operator on a volatile object of a type in a storage, compiled
    with integer promotion or not."""

    def __init__(self, op, ctype, storage, promote):
        self.op = op
        self.ctype = ctype
        self.bits = ctype.bits
        self.storage = storage
        self.promote = promote
        self.init = self.byte_init() if self.bits == 8 else STEP_INITS[self.bits]

    def operand(self):
        return STEP_OPERANDS[self.op][0 if self.bits == 8 else 1]

    def expression(self, v):
        if self.op.startswith(("++", "--")):
            return self.op[:2] + v
        if self.op.endswith(("++", "--")):
            return v + self.op[1:]
        return f"({v} {self.op} 0x{self.operand():X})"

    def step(self, x):
        """(the object's value afterwards, the expression's value) of one
        step of x, a value of the object's type."""
        if "x" in self.op:
            return gp.evaluate_step(self.op, x, self.ctype)
        y = self.operand()
        after = gp.evaluate_compound(self.op[:-1], x, self.ctype, y, gp.natural_type(y))
        return after, after

    def run_from(self, init, promote):
        """{reads, writes, v (the last value, as a pattern), r, w, q} from
        the initial value: three steps, each one read and one write."""
        x = gp.convert(init, self.ctype)
        x, r = self.step(x)
        x, value = self.step(x)
        w, _ = gp.evaluate("+", value, self.ctype, 0xFF, gp.UCHAR, promote)
        x, value = self.step(x)
        q = 1 if value & 1 else 2
        return {"reads": 3, "writes": 3, "v": x & gp.mask(self.bits), "r": r & gp.mask(self.bits),
                "w": gp.convert(w, gp.TYPES["long"]), "q": q}

    def run(self):
        return self.run_from(self.init, self.promote)

    def byte_init(self):
        """A byte's initial value: from 0x96 on, the first for which the sum
        (W) differs with and without promotion, so that the columns differ."""
        for k in range(256):
            init = (0x96 + k) & 0xFF
            if self.run_from(init, True)["w"] != self.run_from(init, False)["w"]:
                return init
        return 0x96


class StepProgram(BankedProgram):
    def __init__(self, title, promote):
        super().__init__(title, "step")
        self.promote = promote

    def place(self, k, case):
        """The case's object: its C expression, the declarations in the
        case's function and the locations the checks name (none for a
        local)."""
        ctype = case.ctype.c_name
        size = case.bits // 8
        init = "0x%X" % case.init
        self.open_section(4 + 4 + 1 + 3 * size + 3)
        if case.storage == "local":
            return "v", [f"volatile {ctype} v;", f"v = {init};"], None
        locs = lambda name, first=0: [f"{name}+{first + b}:8" if first + b else f"{name}:8" for b in range(size)]
        if case.storage == "member":
            self.decls.append(f"struct m{k} {{ unsigned char pad; volatile {ctype} b; }} s{k} = {{ 0x77, {init} }};")
            return f"s{k}.b", [], locs(f"s{k}", 1)
        if case.storage == "element":
            self.decls += [f"volatile {ctype} a{k}[3] = {{ 0, {init}, 0 }};", f"unsigned char i{k} = 1;"]
            return f"a{k}[i{k}]", [], locs(f"a{k}", size)
        static = "static " if case.storage == "static" else ""
        self.decls.append(f"{static}volatile {ctype} v{k} = {init};")
        if case.storage == "pointer":
            self.decls.append(f"volatile {ctype} *p{k} = &v{k};")
            return f"(*p{k})", [], locs(f"v{k}")
        return f"v{k}", [], locs(f"v{k}")

    def add(self, k, case):
        v, body, locs = self.place(k, case)
        ctype = case.ctype.c_name
        self.decls.append(f"{ctype} r{k}; long w{k}; unsigned char q{k};")
        e = case.expression(v)
        body += [f"r{k} = {e};", f"w{k} = {e} + 0xFF;", f"if ({e} & 1) q{k} = 1; else q{k} = 2;"]
        m = case.run()
        width = ":24" if case.bits == 24 else ""
        if locs is None:
            self.decls.append(f"{ctype} f{k};")
            body.append(f"f{k} = v;")
            self.expects.append(f"/* expect: f{k}{width} == {m['v']} */")
        self.functions.append(f"/* {case.op} {ctype} {case.storage}, from 0x{case.init:X} */\n"
                              f"static void c{k}(void)\n{{\n" + "".join(f"    {line}\n" for line in body) + "}")
        self.calls.append(f"    c{k}();")
        for byte, loc in enumerate(locs or []):
            self.expects.append(f"/* expect: reads({loc}) == {m['reads']} */ "
                                f"/* expect: writes({loc}) == {m['writes']} */ "
                                f"/* expect: {loc} == {(m['v'] >> (8 * byte)) & 0xFF} */")
        self.expects.append(f"/* expect: r{k}{width} == {m['r']} */ /* expect: w{k} == {m['w']} */ "
                            f"/* expect: q{k} == {m['q']} */")

    def text(self):
        text = super().text()
        if not self.promote:
            return text
        head, rest = text.split("*/\n\n", 1)
        return head + "*/\n/* options: -Oi */\n\n" + rest


def step_cases(promote):
    """Every operator on every type in every storage."""
    return [StepCase(op, ctype, storage, promote)
            for storage in STEP_STORAGES for ctype in STEP_TYPES for op in STEP_OPERATORS]


def _deal_steps(out):
    for promote, name, title in ((False, "volatile_steps_part%d.c", "values of steps and compound assignments"),
                                 (True, "volatile_steps_oi_part%d.c",
                                  "values of steps and compound assignments under -Oi")):
        every = step_cases(promote)
        for index in range(STEP_PROGRAMS):
            program = StepProgram("%s, part %d of %d" % (title, index + 1, STEP_PROGRAMS), promote)
            for k, case in enumerate(every[index::STEP_PROGRAMS]):
                program.add(k, case)
            out[name % index] = program.text()


def all_cases():
    return [case for forms, bits in ((FORMS, 8), (WIDE_FORMS, 16)) for storage in STORAGES
            for case in cases(forms, storage, bits)]


def wide_test_cases():
    return [case for bits in WIDE_TEST_BITS for storage in WIDE_TEST_STORAGES
            for case in cases(WIDE_TESTS, storage, bits)]


def _deal(out, every, count, title, name):
    for index in range(count):
        program = Program("%s, part %d of %d" % (title, index + 1, count))
        for k, case in enumerate(every[index::count]):
            program.add(k, case)
        out[name % index] = program.text()


def programs():
    """File name -> text of every program: the cases dealt out in turn."""
    out = {}
    _deal(out, all_cases(), PROGRAMS, "every form in every storage", "volatile_part%d.c")
    _deal(out, wide_test_cases(), WIDE_PROGRAMS, "tests and stores of 16, 24 and 32 bits",
          "volatile_wide_part%d.c")
    _deal_orders(out)
    _deal_steps(out)
    return out


def main(argv):
    return gp.write_programs_main(argv, programs)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
