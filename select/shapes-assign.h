// Shapes of the assignment actions: one byte of a constant stored where an
// assignment puts it, when that is a register (INDF0, POSTINC0, TABLAT ...)
// or a frame byte. Stores into variables use store_constant_bytes. Every
// shape returns a new code list whose elements carry the source position
// passed last (line, file).
#pragma once

#include <cstdint>

struct attrib_entry;
struct ocode;
struct symbol;

// Byte index (0 lowest) of the general constant into the register reg:
// CLRF for 0x00, SETF for 0xFF, else MOVLW and MOVWF; a float is stored from
// its single-precision pattern, an address as the low, high or upper byte of
// symbol + addend, and its byte 3 as 0.
ocode *store_constant_byte_in_register(symbol *reg, const attrib_entry &constant, int index, int line,
                                       const char *file);

// The same into the frame byte [k] (k taken to 8 bits).
ocode *store_constant_byte_in_frame(int k, const attrib_entry &constant, int index, int line,
                                    const char *file);

// Byte index of the integer value into the frame byte [k]: CLRF for 0x00,
// SETF for 0xFF, else MOVLW and MOVWF.
ocode *store_literal_byte_in_frame(int k, uint32_t value, int index, int line, const char *file);
