// One-byte sequence builders: W with a literal, a memory byte or a frame
// byte; one byte of a general constant into W or into memory; 8-bit shifts
// (with the word costs the labellers use); and destination op= source for
// one byte wherever it lives.
//
// Conventions: every builder returns a new code list (null when it emits
// nothing) whose elements carry the source position passed last (line,
// file). A memory operand is symbol, offset and banked flag; the access bit
// comes from the symbol, and only o18cop8A and o18cop8A_Iconst emit a bank
// select for the flag (the others pass it along and ignore it). Builders
// ending in _idx take a frame offset k and use the [k] operand. cop is
// B_ADD, B_AND, B_OR or B_XOR; any other value is an internal error. d is
// the destination bit: 0 W, 1 the file register.
#pragma once

#include <cstdint>

#include "codegen/gconstkind.h"

struct ocode;
struct symbol;

// A general constant is given as kind (codegen/gconstkind.h), value and
// addend. Its value word holds the integer, the bits of the float (low 32
// bits) or the address symbol; the addend is added to the symbol's address.

// ---- W with a literal, a memory byte or a frame byte ----

// ADDLW, ANDLW, IORLW, XORLW literal.
ocode *o18copLW(int cop, int32_t literal, int line, const char *file);
// ADDWF, ANDWF, IORWF, XORWF sym+offset,d.
ocode *o18copWF(int cop, symbol *sym, int32_t offset, int d, int banked, int line,
                const char *file);
ocode *o18copWF_idx(int cop, int k, int d, int line, const char *file);
// As o18copWF with ADDWFC for B_ADD: the form for the upper bytes of a
// multi-byte value.
ocode *o18copWFNext(int cop, symbol *sym, int32_t offset, int d, int banked, int line,
                    const char *file);
ocode *o18copWFNext_idx(int cop, int k, int d, int line, const char *file);
// SUBWF sym+offset,d.
ocode *o18SubWF(symbol *sym, int32_t offset, int d, int banked, int line, const char *file);
// W = ~frame byte k; the byte is not changed.
ocode *o18ComplementStack8(int k, int line, const char *file);

// ---- one byte of a general constant (kind, value, addend) with W ----

// A data address is 24 bits wide: byte 3 of an address constant is the
// integer 0, loaded as MOVLW 0 and stored as CLRF.

// 1 when byte index of the constant is known to be 0: an integer's zero
// byte, or byte 3 of an address (a float's bytes are not looked at).
int o18ConstByteIsZero(int kind, intptr_t value, int index);
// MOVLW of byte 0, 1, 2 or 3 (address constants: low, high, upper byte, 0).
ocode *o18LoadLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file);
ocode *o18LoadLiteralHighW(int kind, intptr_t value, int32_t addend, int line, const char *file);
ocode *o18LoadLiteralUpperW(int kind, intptr_t value, int32_t addend, int line, const char *file);
ocode *o18LoadLiteralVeryUpperW(int kind, intptr_t value, int32_t addend, int line,
                                const char *file);
// SUBLW (W = constant - W), ADDLW, ANDLW, IORLW, XORLW with the constant's
// low byte.
ocode *o18SubLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file);
ocode *o18AddLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file);
ocode *o18AndLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file);
ocode *o18ORLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file);
ocode *o18XORLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file);

// Byte index (0 lowest) of the constant into sym+offset: CLRF, SETF or MOVLW
// and MOVWF (WREGsym: only the load into W).
ocode *o18StoreLiteralF(symbol *sym, int32_t offset, int banked, int kind, intptr_t value,
                        int32_t addend, int index, int line, const char *file);
// The four bytes of a float, low byte at the lowest address.
ocode *o18MovLiteralFloat(symbol *sym, int32_t offset, int banked, float value, int line,
                          const char *file);
// sym+offset op= the literal byte, for a single byte and for a following
// byte of a multi-byte operand (B_ADD adds the carry).
ocode *o18copLiteralF(int cop, symbol *sym, int32_t offset, int32_t literal, int banked,
                      int line, const char *file);
ocode *o18copLiteralFNext(int cop, symbol *sym, int32_t offset, int32_t literal, int banked,
                          int line, const char *file);

// ---- shifts (logical: the bits shifted in are 0) ----

// A memory byte or the frame byte [k] shifted in place by n.
ocode *o18SHL8InPlaceByConst(symbol *sym, int32_t offset, int banked, int n, int line,
                             const char *file);
ocode *o18SHL8InPlaceByConst_idx(int k, int n, int line, const char *file);
ocode *o18SHR8InPlaceByConst(symbol *sym, int32_t offset, int banked, int n, int line,
                             const char *file);
ocode *o18SHR8InPlaceByConst_idx(int k, int n, int line, const char *file);
// Program words of the in-place shift by n, for a memory byte and for a
// frame byte; 0 for n = 0 and for n above 7.
int o18SHL8InPlaceByConstCost(int n);
int o18SHL8InPlaceByConstCost_idx(int n);
int o18SHR8InPlaceByConstCost(int n);
int o18SHR8InPlaceByConstCost_idx(int n);
// A memory byte shifted in place by the whole count in W (8 or more shifts
// every bit out); W ends 0.
ocode *o18SHR8InPlaceByW(symbol *sym, int32_t offset, int banked, int line, const char *file);
ocode *o18SHL8InPlaceByW(symbol *sym, int32_t offset, int banked, int line, const char *file);
// W shifted by the count byte at sym+offset, which ends 0.
ocode *o18SHL8WInPlaceByF(symbol *sym, int32_t offset, int banked, int line, const char *file);
ocode *o18SHR8WInPlaceByF(symbol *sym, int32_t offset, int banked, int line, const char *file);
// PRODL = W << n (W unchanged).
ocode *o18SHL8WbyConst(int n, int line, const char *file);
// W >>= n.
ocode *o18SHR8WbyConst(int n, int line, const char *file);

// ---- destination op= source for one byte ----
//
// Location symbols with a meaning of their own: INDF0sym (the byte at FSR0),
// TBLPTRLsym (the program-memory byte at TBLPTR), INDF2sym with offset k (the
// frame byte k) and, as a source only, WREGsym (W). words, when not null,
// receives the program words emitted.

// WREGsym as source with a frame destination at a nonzero offset is not
// supported.
ocode *o18cop8A(int cop, symbol *dst, int32_t dst_offset, int dst_banked, symbol *src,
                int32_t src_offset, int src_banked, int *words, int line, const char *file);
ocode *o18cop8A_Iconst(int cop, symbol *sym, int32_t offset, int banked, int constant, int *words,
                       int line, const char *file);
// A one-bit bit-field at bit of sym+offset (or of [k]) op= constant (only
// bit 0 of the constant counts).
ocode *o18copBitfieldOneLiteral(int cop, symbol *sym, int32_t offset, int banked, int bit,
                                int constant, int line, const char *file);
ocode *o18copBitfieldOneLiteral_idx(int cop, int k, int bit, int constant, int line,
                                    const char *file);
#if !KORVASH_EXTENDED_MODE
// The same with the argument list of the non-extended rule actions; the
// three unused arguments do not change the result.
ocode *o18copBitfieldOneLiteral(int cop, symbol *sym, int32_t offset, int unused1, int unused2,
                                int bit, int unused3, int constant, int line, const char *file);
#endif
