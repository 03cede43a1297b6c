// The machine side of a function call on the software stack: the call,
// direct or through a function pointer, the release of the argument bytes
// the caller pushed, and the reservation of stack bytes. FSR1 moves by
// ADDFSR/SUBFSR in steps of at most 63, which keep W and STATUS. Each
// builder returns a new code list whose elements carry the source position
// passed last (line, file).
#pragma once

#include <cstdint>

struct ocode;
struct symbol;

// CALL sym+offset,0, then the release of n argument bytes.
ocode *o18_call_direct(symbol *function, int32_t offset, int n, int line, const char *file);
// CALLW through the 2- or 3-byte (three_byte) pointer at sym+offset, then the
// release of n argument bytes.
ocode *o18_call_indirect(symbol *pointer, int32_t offset, int banked, int n, int three_byte,
                         int line, const char *file);
// FSR1 advances by n.
ocode *o18StackAlloc(int n, int line, const char *file);
