// Shapes of korvash-traditional's 8- and 16-bit arithmetic actions
// (select/traditional/gen18-arithmetic8.binc and gen18-arithmetic16.binc):
// a 16-bit operation that combines a byte in W with a file operand byte by
// byte, the sign fix-up of a library remainder, and the signed quotient of a
// 16-bit value by 256. Every shape returns a new code list whose elements
// carry the source position passed last (line, file).
#pragma once

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE

#include <cstdint>

// The actions of these rules also call the library sequence builders.
#include "codegen/mathlib.h"

struct ocode;
struct symbol;

// How an operand of pair16_operation is reached. Its place comes as symbol,
// offset and banked flag (what the action notation passes for a bare $N):
// data memory at symbol + offset; the frame byte pair at offset k above
// FSR2 (MOVLW k+i; PLUSW2; MOVLW k for the high byte once the file operand is
// the frame base's pair, which has stepped FSR2 up by one); the pair at the frame base (POSTINC2 for the low
// byte, POSTDEC2 for the high one, so FSR2 ends where it began); the pair
// FSR0 addresses (POSTINC0 twice); the pair in program memory at TBLPTR
// (TBLRD*+ then TABLAT, twice).
enum pair16_kind { PAIR_RAM, PAIR_FRAME, PAIR_FRAME0, PAIR_FSR0, PAIR_TABLE };

// The operation: a commutative sub-operator B_ADD .. B_XOR (ADDWF, ANDWF,
// IORWF, XORWF on the low byte; ADDWFC or the same on the high byte), or the
// subtraction f - w (SUBWF, then SUBWFB), or the subtraction w - f (the
// carry set, then SUBFWB twice).
enum { PAIR_SUBTRACT = 4, PAIR_SUBTRACT_FROM_W = 5 };

// Flags of pair16_operation.
enum {
    PAIR_IN_PLACE = 1,           // a result at the file operand's own place is computed there (F destination, no store)
    PAIR_HIGH_BANK_AT_BYTE = 2,  // the high byte's file operand gets a bank select of its own byte
};

// r = f op w, 16 bits, low byte first and the carry passed on: per byte, the
// byte of w into W, the operation on the byte of f with W as destination,
// MOVWF r+i. The file operand f is data memory, the frame base, FSR0 or
// TBLPTR (not a frame pair at an offset, which would need W for its index).
// Bank selects: with exactly one banked place of the three, one BANKSEL of
// it before everything; otherwise a BANKSEL of a banked place before each
// instruction that names it (of the place itself, x for x+1). In place the
// stores and the BANKSEL r right before each go. A result into FSR0L while
// an operand is read through FSR0 parks its low byte in TABLAT until the
// operand's second byte is read (MOVFF TABLAT,r), and one into TBLPTRL
// while an operand is read through TBLPTR parks it in PRODL the same way.
ocode *pair16_operation(int op, int w_kind, symbol *w, int32_t w_offset, int w_banked, int f_kind,
                        symbol *f, int32_t f_offset, int f_banked, symbol *r, int32_t r_offset,
                        int r_banked, int flags, int line, const char *file);

// The same over 2, 3 or 4 bytes: the frame base's operand walks up through
// POSTINC2 to its last byte, which POSTDEC2 reads, and MOVF POSTDEC2,F steps
// FSR2 back the rest of the way (bytes - 2 times; W, the carry and the
// overflow stay). The frame pair at k is then PLUSW2 with W = k for every
// byte. With r null nothing is stored: a compare, whose carry (and W, the
// difference's high byte) tells the order.
ocode *wide_operation(int bytes, int op, int w_kind, symbol *w, int32_t w_offset, int w_banked,
                     int f_kind, symbol *f, int32_t f_offset, int f_banked, symbol *r,
                     int32_t r_offset, int r_banked, int flags, int line, const char *file);

// The sign fix-up of a signed library remainder of 1 or 2 bytes, whose
// divisor's most significant byte the branch tests at test + offset (access
// 0 for an access-bank byte or register, 1 for a banked byte whose bank the
// caller selected): unless bit 7 is clear, the remainder is negated in
// place. 1 byte: BTFBC test,7 over NEGF REMB0. 2 bytes: over NEGF REMB1;
// COMF REMB1+1,F; MOVLW 0; ADDWFC REMB1+1,F (the carry of the negated low
// byte goes up).
ocode *negate_remainder_when_negative(int bytes, symbol *test, int32_t offset, int access, int line,
                                      const char *file);

// W := the low byte of x / 256 for the signed 16-bit value x at
// sym + offset, rounded toward zero as C divides: the high byte, plus 1 when
// x is negative and its low byte not 0 (x + 255 when negative, then the high
// byte). BANKSEL x first when banked.
ocode *signed_quotient_by_256_into_w(symbol *sym, int32_t offset, int banked, int line,
                                     const char *file);

#endif
