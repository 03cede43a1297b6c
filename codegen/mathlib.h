// The non-extended compiler's interface to the runtime math library: where
// each operand and result lies in the library's fixed access-RAM areas, which
// entry point does what, and the sequence builders of the 16-, 24- and
// 32-bit multiplications, divisions and remainders that go through it.
//
// An n-byte operand is addressed through the area byte of number n - 1 plus
// offsets 0 .. n - 1, low byte first: a 2-byte A operand is AARGB1+0 and
// AARGB1+1. The library lays AARGB(n-1-i) at AARGB(n-1)+i, so AARGB7 ..
// AARGB0 run upwards in memory and REMB0 .. REMB3 share the bytes of AARGB4
// .. AARGB7. A float is the 4 bytes from AARGB2 (BARGB2). The product of two
// n-byte operands fills the 2n bytes from AARGB(2n-1).
//
// The routines are called with CALL (o18CallTULVARK) and leave FSR0, FSR2,
// TBLPTR, TABLAT and every byte outside their own areas unchanged.
//
// Nothing here exists in the extended compiler, whose library takes its
// operands on the software stack.
#pragma once

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE

#include <cstdint>
#include <functional>

#include "ir/gensymbols.h"

struct ocode;

// ---- operand areas (bytes 1 to 4; the A area also 6 and 8) ----

// The A argument and result area of an operand of that many bytes.
symbol *mathlib_aarg(int bytes);
// The B argument area.
symbol *mathlib_barg(int bytes);
// The remainder area of a division of that many bytes.
symbol *mathlib_rem(int bytes);
// The product of two operands of that many bytes (1 to 4): 2 * bytes bytes.
symbol *mathlib_product(int bytes);
// A float operand: AARGB2 and BARGB2.
symbol *mathlib_aarg_float(void);
symbol *mathlib_barg_float(void);

// ---- entry points ----

// Division of operands of that many bytes (1 to 4): quotient in the A
// area, remainder in the remainder area.
symbol *mathlib_divide_routine(int bytes, int is_signed);
// Multiplication of operands of 2 to 4 bytes; the low bytes of a product do
// not depend on the signedness, so one routine serves both (8-bit products
// use the hardware multiplier).
symbol *mathlib_multiply_routine(int bytes);
// An integer of that many bytes (1 to 4) in the A area to a float there.
symbol *mathlib_float_from_integer(int bytes, int is_signed);
// A float in the A area to an integer of that many bytes (1 to 4) there.
symbol *mathlib_integer_from_float(int bytes);

// ---- loading two operands ----
//
// The areas alias one another (a place handed down from an enclosing
// operation may be any run of their bytes), so the load of one operand can
// overwrite where the other still waits.

// The load of n bytes into area+0: from sym+offset, or of a constant when
// sym is null (a constant waits nowhere). code gives the move from a place
// (the source, or the one where it waits meanwhile). A load from the area
// itself makes no code.
struct mathlib_load {
    symbol *area;
    symbol *sym;
    int offset;
    std::function<ocode *(symbol *sym, int offset)> code;
};

// Both loads into their two areas, first and then second unless the first
// would overwrite the second's source. When each would overwrite the
// other's, two sources that are exactly the other's area are exchanged
// byte by byte through W; otherwise the second's source waits in the
// remainder area of n bytes, which lies apart from the A and B areas.
ocode *mathlib_load_both(int n, const mathlib_load &first, const mathlib_load &second, int line,
                         const char *file);

// ---- 16-bit compound multiply, divide and modulo ----
//
// Operands are a symbol and the offset of the low byte; INDF0sym (the value
// FSR0 points at, FSR0 back at its low byte afterwards), the address of
// TBLPTRDEREFsym (the value in program memory at TBLPTR, TBLPTR back at its
// low byte afterwards) or PRODLsym name values in registers. banked asks
// for a bank select of a RAM destination. Divisor-sign tells a signed
// remainder what is known of the divisor's sign (the values below); the
// library's remainder is negated for a negative divisor. Every builder
// returns a new code list (null when empty) stamped with the source
// position (line, file).

enum {
    DIVISOR_SIGN_AT_RUN_TIME = 0,  // tested after the call on its top byte, kept in TABLAT
    DIVISOR_NOT_NEGATIVE = 1,      // no correction
    DIVISOR_NEGATIVE = 2,          // the remainder negated without a test
};

ocode *o18MUL16A(symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                 const char *file);
ocode *o18DIV16A(int is_signed, symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                 const char *file);
ocode *o18DIV16A_Iconst(int is_signed, symbol *dst, int dst_offset, int dst_banked,
                        uint32_t constant, int line, const char *file);
ocode *o18MOD16A(int is_signed, int divisor_sign, symbol *dst, int dst_offset, symbol *src,
                 int src_offset, int line, const char *file);
ocode *o18MOD16A_Iconst(int is_signed, symbol *dst, int dst_offset, int dst_banked,
                        uint32_t constant, int line, const char *file);

// ---- 24- and 32-bit multiply, divide and modulo (n = 3 or 4) ----
//
// The plain forms leave their result in a library area: the product in
// mathlib_product(n), the quotient in mathlib_aarg(n), the remainder in
// mathlib_rem(n). The compound forms store it back into the destination
// (RAM, INDF0sym or the TBLPTRDEREFsym marker; FSR0 and TBLPTR are back at
// the low byte afterwards).

ocode *o18MULLong(int n, symbol *a, int a_offset, symbol *b, int b_offset, int line,
                  const char *file);
ocode *o18DIVLong(int is_signed, int n, symbol *a, int a_offset, symbol *b, int b_offset, int line,
                  const char *file);
ocode *o18MODLong(int is_signed, int n, symbol *a, int a_offset, symbol *b, int b_offset, int line,
                  const char *file);
ocode *o18MULLongA(int n, symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                   const char *file);
ocode *o18DIVLongA(int is_signed, int n, symbol *dst, int dst_offset, symbol *src, int src_offset,
                   int line, const char *file);
ocode *o18MODLongA(int is_signed, int n, int divisor_sign, symbol *dst, int dst_offset,
                   symbol *src, int src_offset, int line, const char *file);
// The constant is taken to n bytes.
ocode *o18MULLongA_Iconst(int n, symbol *dst, int dst_offset, int dst_banked, uint32_t constant,
                          int line, const char *file);
ocode *o18DIVLongA_Iconst(int is_signed, int n, symbol *dst, int dst_offset, int dst_banked,
                          uint32_t constant, int line, const char *file);
// The new value also goes to copy (null for none; the destination itself
// counts as none).
ocode *o18MODLongA_Iconst(int is_signed, int n, symbol *copy, int copy_offset, int copy_banked,
                          symbol *dst, int dst_offset, int dst_banked, uint32_t constant, int line,
                          const char *file);

#endif
