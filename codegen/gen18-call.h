// The machine side of a function call on the software stack: the call,
// direct or through a function pointer, the release of the argument bytes
// the caller pushed, and the reservation of stack bytes. FSR1 moves by
// ADDFSR/SUBFSR in steps of at most 63, which keep W and STATUS. Without
// the extended instructions (korvash-traditional) FSR1 moves by single
// POSTINC1/POSTDEC1 steps or by an addition to FSR1L; a release of more
// than 4 bytes keeps W in TABLAT. Each builder returns a new code list whose
// elements carry the source position passed last (line, file).
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

// CALL sym+offset,0, then the release of n argument bytes.
ocode *o18_call_direct(symbol *function, int32_t offset, int n, int line, const char *file);
// CALLW through the 2- or 3-byte (three_byte) pointer at sym+offset, then the
// release of n argument bytes. PCLATU is loaded from the pointer's third
// byte, or cleared for a 2-byte pointer: a 3-byte call made earlier may have
// left it non-zero. Without CALLW (korvash-traditional) the call is a
// trampoline of fixed records, BRA to an RCALL that calls the loads of
// PCLATU, PCLATH and PCL.
ocode *o18_call_indirect(symbol *pointer, int32_t offset, int banked, int n, int three_byte,
                         int line, const char *file);

// The same calls for a function that returns a structure of size bytes. The
// callee leaves it in the argument area, FSR0 on its first byte; it is copied
// to dst+dst_offset (MOVFF POSTINC0,dst+i, FSR0 ends size bytes on) between
// the call and the release: once FSR1 has moved back over those bytes, an
// interrupt may push its context onto them.
//
// The caller appends the pop-temporaries marker after this list. The
// temporaries that marker restores must be those live at the CALL: taken
// after the copy, a temporary that receives the result would be saved before
// the call and restored over the copied bytes.
ocode *o18_call_direct_result(symbol *function, int32_t offset, int n, symbol *dst,
                              int32_t dst_offset, int size, int line, const char *file);
ocode *o18_call_indirect_result(symbol *pointer, int32_t offset, int banked, int n,
                                int three_byte, symbol *dst, int32_t dst_offset, int size,
                                int line, const char *file);

// FSR1 advances by n.
ocode *o18StackAlloc(int n, int line, const char *file);
