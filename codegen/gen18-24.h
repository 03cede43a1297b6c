// Sequence builders for 24-bit and 32-bit values (n = 3 or 4 bytes, least
// significant byte at the lowest address).
//
// An operand is a symbol, a byte offset and a banked flag. The symbol gives
// its kind: an ordinary RAM symbol (byte i at symbol+offset+i), INDF0sym
// (FSR0 holds the address of byte 0; the offset and flag are ignored) or the
// address of TBLPTRDEREFsym (TBLPTR holds the program-memory address of byte
// 0). The banked flag only decides whether bank selects are emitted; the
// access bit comes from the symbol. A general constant is (kind, value,
// addend) as in gen18-8.h.
//
// Every builder returns a new code list (null when it emits nothing) whose
// elements carry the source position passed last (line, file).
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

// dst = src, n bytes, by MOVFF. A source INDF2sym names the frame bytes from
// src_offset on (reached through PLUSW2).
ocode *o18MOVLong(int n, symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                  const char *file);
// dst = the general constant, n bytes.
ocode *o18MOVLong_Gconst(int n, symbol *dst, int dst_offset, int dst_banked, int kind,
                         intptr_t value, int32_t addend, int line, const char *file);
// dst = -dst in place (two's complement); W ends 0.
ocode *o18NegateLong(int n, symbol *dst, int dst_offset, int dst_banked, int line,
                     const char *file);
// TBLPTRU:TBLPTRH:TBLPTRL += bits 0-23 of step.
ocode *o18BumpFarRomPointer(unsigned step, int line, const char *file);

// ---- addition, subtraction and bitwise operations ----
//
// cop is B_ADD, B_AND, B_OR or B_XOR. The in-place forms take an optional
// result location r (null when not wanted) that receives each byte of the
// new value; r naming the destination itself at its own offset is dropped.
// A destination reached through FSR0 or TBLPTR takes a RAM source.

// d = a - b.
ocode *o18SUBLong(int n, symbol *d, int d_offset, int d_banked, symbol *a, int a_offset,
                  int a_banked, symbol *b, int b_offset, int b_banked, int line, const char *file);
// d = a cop b. A destination TBLPTRLsym (the three bytes of the table
// pointer: n must be 3) is written only after the last read through TBLPTR
// (its low bytes wait in PRODL and PRODH).
ocode *o18copLong(int cop, int n, symbol *d, int d_offset, int d_banked, symbol *a, int a_offset,
                  int a_banked, symbol *b, int b_offset, int b_banked, int line, const char *file);
// d = d cop s; r = d.
ocode *o18copLongA(int cop, int n, symbol *r, int r_offset, symbol *d, int d_offset, int d_banked,
                   symbol *s, int s_offset, int s_banked, int line, const char *file);
// d = d cop constant; r = d. Bytes the constant leaves unchanged cost
// nothing but the pointer bookkeeping, and trailing pointer advances are
// dropped.
ocode *o18copLongA_Iconst(int cop, int n, symbol *r, int r_offset, int r_banked, symbol *d,
                          int d_offset, int d_banked, unsigned constant, int line,
                          const char *file);
// d = d - s; r = d.
ocode *o18SUBLongA(int n, symbol *r, int r_offset, symbol *d, int d_offset, int d_banked,
                   symbol *s, int s_offset, int s_banked, int line, const char *file);
// d = d - constant; r = d.
ocode *o18SUBLongA_Iconst(int n, symbol *r, int r_offset, symbol *d, int d_offset, int d_banked,
                          unsigned constant, int line, const char *file);

// ---- equality and ordered comparison ----
//
// Operands as above, and for these builders a null symbol for the frame
// slot [k+i] (k being the offset). Each list ends with a fresh label at
// which the outcome is in one flag: Z = 1 when equal (o18Equal,
// o18Equal_Gconst), C = 1 when a >= b (o18CompareLong), a >= c
// (o18CompareLong_Iconst1) or c >= a (o18CompareLong_Iconst2). The
// constant forms of the ordered comparisons compare 4 bytes. An operand in
// program memory in a signed ordered comparison is an internal error.
ocode *o18Equal(int n, symbol *a, int a_offset, int a_banked, symbol *b, int b_offset,
                int b_banked, int line, const char *file);
ocode *o18Equal_Gconst(int n, symbol *a, int a_offset, int a_banked, int kind, intptr_t value,
                       int32_t addend, int line, const char *file);
ocode *o18CompareLong(char is_signed, int n, symbol *a, int a_offset, int a_banked, symbol *b,
                      int b_offset, int b_banked, int line, const char *file);
ocode *o18CompareLong_Iconst1(char is_signed, symbol *a, int a_offset, int a_banked, int constant,
                              int line, const char *file);
ocode *o18CompareLong_Iconst2(char is_signed, symbol *a, int a_offset, int a_banked, int constant,
                              int line, const char *file);

// ---- shifts ----
//
// A count symbol WREGsym means the count is already in W; otherwise the
// count byte is loaded with o18LoadW. Variable counts are taken modulo 32.
// Right shifts fill with zeros unless the arithmetic flag is set. The loops
// count in W, or in INDF1 (the free byte above the software stack) when
// their body needs W. FSR0 and TBLPTR end where they started.

// d = s << count, d = s >> count (d RAM; null d: nothing).
ocode *o18SHLLong(int n, symbol *d, int d_offset, int d_banked, symbol *s, int s_offset,
                  int s_banked, symbol *count, int count_offset, int count_banked, int line,
                  const char *file);
ocode *o18SHRLong(int n, char arithmetic, symbol *d, int d_offset, int d_banked, symbol *s,
                  int s_offset, int s_banked, symbol *count, int count_offset, int count_banked,
                  int line, const char *file);
// The logical shift of the n RAM bytes (2 to 4) at d by the count in W (0
// included, which the test after the byte moves skips): a whole byte moved
// while the count is 8 or more (MOVFF leaves W and the flags alone), then
// one pass per bit left; W is lost. A banked d gets its bank selected first.
ocode *o18ShiftRamLoop(bool left, int n, symbol *d, int d_offset, int banked, int line,
                       const char *file);
// The logical shift of the n bytes (2 to 4) at FSR0 in place by the count
// in W as it stands (0 included when test_zero branches past on the Z that
// W's load left): the count kept in INDF1, a whole byte moved while it is 8
// or more, then a pass per bit left. FSR0 ends at byte 0; W, PRODH and the
// flags are lost.
ocode *o18ShiftIndf0Loop(bool left, int n, bool test_zero, int line, const char *file);
// The logical shift of the n bytes (2 to 4) in program memory at TBLPTR in
// place by the count in W (0 included): a whole byte moved while the count
// is 8 or more, then a pass per bit left, W counting. TBLPTR ends at byte 0;
// W, TABLAT and the flags are lost.
ocode *o18ShiftTblLoop(bool left, int n, int line, const char *file);
// d <<= count, d >>= count; test_zero masks the count and skips the loop
// for 0 (without it the count must be at least 1, except in RAM, where the
// loop of o18ShiftRamLoop takes 0).
ocode *o18SHLLongA(int n, char test_zero, symbol *d, int d_offset, int d_banked, symbol *count,
                   int count_offset, int count_banked, int line, const char *file);
ocode *o18SHRLongA(char arithmetic, int n, char test_zero, symbol *d, int d_offset, int d_banked,
                   symbol *count, int count_offset, int count_banked, int line, const char *file);
// The n bytes (2 to 4) at FSR0 shifted in place by a constant count below
// 8n: whole bytes moved, then the bits in line; or, where that takes fewer
// words, whole bytes moved by one more, the byte that then drops off kept in
// PRODL and 8 - count % 8 steps the other way pulling its bits back in. The
// bits go through POSTINC0/POSTDEC0 with FSR0 steps or at their indexes in
// W, whichever is shorter. FSR0 ends at byte 0; W, PRODL:PRODH and the flags
// are lost.
ocode *o18ShiftIndf0ByConst(bool left, int n, unsigned count, int line, const char *file);
// The n RAM bytes (2 to 4) at d shifted in place by a constant count (1 to
// 8n - 1), all in line: whole bytes moved by MOVFF, the bytes shifted in
// cleared (d's bank selected first when banked), then a step per bit left.
ocode *o18ShiftRamByConst(bool left, int n, symbol *d, int d_offset, int d_banked, unsigned count,
                          int line, const char *file);
// The n bytes (2 to 4) at TBLPTR shifted in place by a constant count (1
// to 8n - 1), all in line: the bytes kept read into W, PRODL, PRODH (the top
// one left in TABLAT when no byte moves), a step per bit left, the bytes
// written back from the top with the shifted-in bytes cleared. TBLPTR ends
// at byte 0; W, PRODL:PRODH and the flags are lost.
ocode *o18ShiftTblByConst(bool left, int n, unsigned count, int line, const char *file);
// d <<= count, d >>= count for a constant count: nothing for 0 or a count
// of 8n or more; in RAM o18ShiftRamByConst and through FSR0
// o18ShiftIndf0ByConst (the logical forms); through TBLPTR one pass for 1,
// a byte move for a left shift by 8, else o18ShiftTblByConst; the
// arithmetic forms one pass for 1, else the loop.
ocode *o18SHLLongA_Iconst(int n, symbol *d, int d_offset, int d_banked, unsigned count, int line,
                          const char *file);
ocode *o18SHRLongA_Iconst(char arithmetic, int n, symbol *d, int d_offset, int d_banked,
                          unsigned count, int line, const char *file);
