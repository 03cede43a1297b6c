// Shapes of the 24- and 32-bit arithmetic actions (gen18-arithmetic32.binc):
// the operand that names a value in program memory for the multi-byte
// builders, a 24-bit difference that becomes the table pointer, and the
// increment or decrement of a multi-byte value in place by a step known when
// compiling. Every shape returns a new code list whose
// elements carry the source position passed last (line, file).
#pragma once

#include <cstdint>

#include "ir/gensymbols.h"

struct ocode;
struct symbol;

// The operand symbol of the multi-byte builders (codegen/gen18-24.h) for the
// value in program memory at the address held in TBLPTR.
static inline symbol *table_pointer_operand() { return reinterpret_cast<symbol *>(&TBLPTRDEREFsym); }

// TBLPTRU:TBLPTRH:TBLPTRL := a - b over 3 bytes (operands as for o18SUBLong:
// data memory, INDF0sym or the table_pointer_operand()). Bytes 0 and 1 wait
// in PRODL and PRODH and byte 2 goes to TBLPTRU only after the last read,
// so that an operand read through TBLPTR is read from its own address.
ocode *subtract_into_table_pointer(symbol *a, int a_offset, int a_banked, symbol *b, int b_offset,
                                   int b_banked, int line, const char *file);

// Where a value stepped in place lies.
enum step_place {
    STEP_OBJECT,  // data memory at a fixed address: byte i at object + object_offset + i
    STEP_FSR0,    // data memory at the address held in FSR0 (byte 0 first)
    STEP_TABLE,   // program memory at the address held in TBLPTR, written back with TBLWT
};

// What the destination receives, byte by byte.
enum step_copy {
    STEP_NO_COPY,    // nothing: a statement, or the object itself is the result
    STEP_NEW_VALUE,  // the value after the step (a pre-increment or pre-decrement)
    STEP_OLD_VALUE,  // the value before it (a post-increment or post-decrement)
};

// The n-byte value at place is increased (decrement 0) or decreased by
// step. The chain starts at the lowest non-zero byte of the step: the bytes
// below it are passed (copied to the destination, the pointer stepped on),
// a first step byte of 1 is INCF or DECF, every other changed byte MOVLW of
// its step byte and ADDWF/SUBWF, then ADDWFC/SUBWFB on up with the carry.
// Bits of the step above the value's width are ignored. FSR0 and TBLPTR end
// n bytes past the value; dst (data memory, n bytes) is written with MOVFF.
// A dst that is TBLPTRL itself (the stepped pointer is the address of a
// further program-memory read) gets its bytes only after the last table
// access: they wait in PRODL, PRODH and INDF1.
ocode *step_value_in_place(int n, int decrement, uint32_t step, step_place place, symbol *object,
                           int object_offset, step_copy copy, symbol *dst, int dst_offset, int line,
                           const char *file);
