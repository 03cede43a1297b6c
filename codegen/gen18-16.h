// Sequence builders of 16-bit operations: operations with literals,
// constants and a second value, multiplication, compound assignments,
// shifts in place, moves, negation and pointer bumps.
//
// A 16-bit operand is a symbol, the byte offset of its low byte (the high
// byte follows it) and, where taken, a banked flag: non-zero asks for a bank
// select before the instructions that name the operand; the access bit of
// each instruction always follows from the symbol. Some register symbols are
// recognised by identity:
//   INDF0sym        the value is reached through FSR0, pointing at its low byte
//   TBLPTRDEREFsym  (its address) the value is in program memory at TBLPTR,
//                   bytes passing through TABLAT with TBLRD and TBLWT
//   POSTINC0sym     second operand of o18opF16: read through FSR0, advancing
//   POSTDEC1sym     destination of o18opF16 and o18ComplementStack16
//   WREGsym         a shift count already in W
//   null            destination of o18opLiteral16, o18opGconst16, o18opF16:
//                   no store, the result stays in W
// cop is the commutative sub-operator B_ADD, B_AND, B_OR or B_XOR. A general
// constant is kind (INT_CONST, FLOAT_CONST, RELOC_CONST of codegen/gen18-8.h),
// value and addend.
//
// Every builder returns the head of a new code list (null when nothing is
// emitted) whose elements carry the source position line, file.
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

// ---- operations with literals, constants and a second value ----

// dst = src cop literal, dstsize (1 or 2) result bytes.
ocode *o18opLiteral16(int cop, int dstsize, symbol *dst, int dst_offset, int dst_banked,
                      uint32_t literal, symbol *src, int src_offset, int src_banked, int line,
                      const char *file);
// dst = src cop general constant.
ocode *o18opGconst16(int cop, int dstsize, symbol *dst, int dst_offset, int dst_banked, int kind,
                     intptr_t value, int32_t addend, symbol *src, int src_offset, int src_banked,
                     int line, const char *file);
// dst = first cop second.
ocode *o18opF16(int cop, int dstsize, symbol *dst, int dst_offset, int dst_banked, symbol *first,
                int first_offset, int first_banked, symbol *second, int second_offset,
                int second_banked, int line, const char *file);
// dst = ~(the 16-bit frame value at FSR2+k).
ocode *o18ComplementStack16(int k, symbol *dst, int dst_offset, int dst_banked, int line,
                            const char *file);
// Z set when the operand equals the constant, clear otherwise.
ocode *o18Equal16_Gconst(symbol *sym, int offset, int banked, int kind, intptr_t value,
                         int32_t addend, int line, const char *file);

// ---- multiplication (low 16 bits of the product) ----

// dst = A * B; banked covers dst and A (B is read with MOVFF only).
ocode *o18Mul16(symbol *dst, int dst_offset, int banked, symbol *a, int a_offset, symbol *b,
                int b_offset, int line, const char *file);
// dst *= constant (16 bits); dst may also be INDF0sym, TBLPTRDEREFsym or PRODL.
ocode *o18MUL16A_Iconst(symbol *dst, int dst_offset, int dst_banked, uint32_t constant, int line,
                        const char *file);

// ---- compound assignments ----

ocode *o18cop16A(int cop, symbol *dst, int dst_offset, int dst_banked, symbol *src,
                 int src_offset, int src_banked, int line, const char *file);
ocode *o18cop16A_Iconst(int cop, symbol *dst, int dst_offset, int dst_banked, uint32_t constant,
                        int line, const char *file);
ocode *o18SUB16A(symbol *dst, int dst_offset, int dst_banked, symbol *src, int src_offset,
                 int src_banked, int line, const char *file);
ocode *o18SUB16A_Iconst(symbol *dst, int dst_offset, int dst_banked, uint32_t constant, int line,
                        const char *file);

// ---- shifts in place ----

// dst <<= count (a byte operand, or WREGsym for W); nonzero promises a count
// that is not 0 and drops the zero test.
ocode *o18SHL16A(symbol *dst, int dst_offset, int dst_banked, symbol *count, int count_offset,
                 int count_banked, int nonzero, int line, const char *file);
ocode *o18SHL16A_Iconst(symbol *dst, int dst_offset, int dst_banked, uint32_t count, int line,
                        const char *file);
// dst >>= count modulo 16; is_signed selects the arithmetic shift.
ocode *o18SHR16A(int is_signed, symbol *dst, int dst_offset, int dst_banked, symbol *count,
                 int count_offset, int count_banked, int line, const char *file);
ocode *o18SHR16A_Iconst(int is_signed, symbol *dst, int dst_offset, int dst_banked,
                        uint32_t count, int line, const char *file);

// ---- moves, negation and pointer bumps ----

// dst = src with MOVFF; at most one of them INDF0sym or TBLPTRDEREFsym.
ocode *o18MOV16(symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                const char *file);
ocode *o18MOV16_Gconst(symbol *dst, int dst_offset, int dst_banked, int kind, intptr_t value,
                       int32_t addend, int line, const char *file);
// dst = -dst.
ocode *o18Negate16(symbol *dst, int dst_offset, int dst_banked, int line, const char *file);
// FSR0 += step; TBLPTRH:TBLPTRL += step (16 bits of the step).
ocode *o18BumpRamPointer(uint32_t step, int line, const char *file);
// FSR0 moved by step bytes (-63 to 63) with no access of the byte it
// addresses, which may be a peripheral register: ADDFSR or SUBFSR, or
// without them a step of FSR0L per byte with its carry into FSR0H (keeps W;
// downwards changes STATUS).
ocode *o18StepFSR0(int step, int line, const char *file);
ocode *o18BumpNearRomPointer(uint32_t step, int line, const char *file);
