// Small sequence builders that every width needs: byte moves between
// registers, memory and the stack frame, loading W, pushing and popping
// through FSR1, runtime-library calls, initialising an automatic aggregate,
// trimming pointer advances off a finished sequence, and the two integer
// functions of the matcher's cost expressions.
//
// Every builder returns a new code list (null when empty) whose elements
// carry the source position passed last (line, file). A memory operand is a
// symbol plus byte offset; a frame byte is its offset k from FSR2.
#pragma once

#include <cstdint>

struct ins;
struct ocode;
struct symbol;

// Appends the instruction, wrapped in a code-list element at line and file,
// to the list and returns the list.
ocode *o18AppendInst(ocode *list, ins *inst, int line, const char *file);

// The program words of a code list: one per element but labels (a two-word
// instruction is two elements).
int o18CodeWords(const ocode *list);

// MOVWF sym+offset; banked is ignored (no bank select).
ocode *o18MovWF(symbol *sym, int32_t offset, int banked, int line, const char *file);
// MOVLB of the bank of sym+offset.
ocode *o18Banksel(symbol *sym, int32_t offset, int line, const char *file);
// The same, or nothing when sym lies in the access bank, whose accesses do
// not use BSR (the compiler temporaries of the non-extended build).
ocode *o18BankselIfBanked(symbol *sym, int32_t offset, int line, const char *file);
// One byte into W: INDF0sym (the byte at FSR0), TBLPTRLsym (the
// program-memory byte at TBLPTR), INDF2sym (offset = frame offset) or a
// memory byte, after a bank select when banked.
ocode *o18LoadW(symbol *sym, int32_t offset, int banked, int line, const char *file);
// Whether the a_bytes bytes from a+a_offset and the b_bytes bytes from
// b+b_offset share a byte. Without the extended set the math library's
// registers alias one another's bytes under different names (REMBk is
// AARGB(4 + k), AARGBk + i is AARGB(k - i)); they are compared as bytes.
bool o18PlacesOverlap(const symbol *a, int32_t a_offset, unsigned a_bytes, const symbol *b,
                      int32_t b_offset, unsigned b_bytes);
// Whether a pass over n bytes from the lowest that writes byte i of dst after
// reading byte i of src overwrites a source byte before reading it: the
// destination starts inside the source, above its first byte.
bool o18OverwritesUnread(unsigned n, const symbol *src, int32_t src_offset, const symbol *dst,
                         int32_t dst_offset);
// MOVFF src+i,dst+i for the n bytes, from the lowest unless that would
// overwrite a source byte before reading it: then from the highest.
ocode *o18MovFFX(unsigned n, symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset,
                 int line, const char *file);
// MOVSS [src_k],[dst_k].
ocode *o18MovSS(int src_k, int dst_k, int line, const char *file);
// MOVSF [k],dst+offset.
ocode *o18MovSF(int k, symbol *dst, int32_t dst_offset, int line, const char *file);
// W into the frame byte k (through INDF1 and PLUSW2 when k is not 0).
ocode *o18MoveWToStack(int k, int line, const char *file);
// sym+offset into the frame byte k.
ocode *o18MoveFToStack(symbol *sym, int32_t offset, int k, int line, const char *file);
// The frame byte k into W.
ocode *o18LoadStackW(int k, int line, const char *file);
// n frame bytes from k on into dst+offset.
ocode *o18LoadStack(int k, symbol *dst, int32_t dst_offset, int n, int line, const char *file);

// The software stack grows upwards and FSR1 addresses its first free byte:
// a push writes through POSTINC1, a pop steps FSR1 back (MOVF POSTDEC1,F)
// and reads the bytes down to the first through POSTDEC1 and INDF1, leaving
// FSR1 where the pushes began. Push and PopRev take the bytes from the
// lowest; PushRev and Pop from the highest, so Pop undoes Push and PopRev
// undoes PushRev.
ocode *o18Push(symbol *sym, int32_t offset, int n, int line, const char *file);
ocode *o18PushRev(symbol *sym, int32_t offset, int n, int line, const char *file);
ocode *o18Pop(symbol *sym, int32_t offset, int n, int line, const char *file);
ocode *o18PopRev(symbol *sym, int32_t offset, int n, int line, const char *file);

// CALL routine,0 (two elements).
ocode *o18CallTULVARK(symbol *routine, int line, const char *file);

// Remove the trailing pointer advances that an indirect access no longer
// needs (MOVF POSTINC0,F; MOVF POSTDEC0,F; TBLRD*+; TBLRD*-) from a list of
// instruction elements; return what is left and, when count is not null,
// store its number of elements.
ocode *o18RemoveTrailingPOSTINCs(ocode *list, int *count);
ocode *o18RemoveTrailingPOSTDECs(ocode *list, int *count);
ocode *o18RemoveTrailingTBLRDPOSTINCs(ocode *list, int *count);
ocode *o18RemoveTrailingTBLRDPOSTDECs(ocode *list, int *count);

// Number of 1 bits.
int count_set_bits(uint32_t value);
// n when value is exactly 2 to the power n, else -1.
int log2(uint32_t value);
