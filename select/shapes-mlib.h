// Shapes of the math-library rules: a compound divide or modulo on a
// bit-field through the library's 8-bit routines.
#pragma once

struct attrib_entry;
struct ocode;
struct symbol;

// Where the byte holding a bit-field is read and written.
enum bitfield_byte_place {
    BITFIELD_BYTE_IN_RAM,         // field.loc_sym + loc_offset, no bank selection
    BITFIELD_BYTE_IN_BANKED_RAM,  // the same, its bank selected once before the first read
    BITFIELD_BYTE_AT_FSR0,        // INDF0
    BITFIELD_BYTE_AT_TBLPTR,      // TABLAT: TBLRD* before, TBLWT* after
};

// field = field OP divisor, the divisor already pushed on the software
// stack, for the field that field describes (bit_offset b, bit_width w). The
// field is read into W, masked and rotated down to bit 0 (sign-extended from
// bit w-1 when the field is signed), pushed as the left operand, and routine is
// called; its one-byte result is rotated up to bit b on the stack, cut to
// the field, and merged into the byte, whose other bits are read again
// after the call and kept. FSR1 ends where it stood before the divisor was
// pushed; W ends holding the new field bits in place, all other bits clear.
// Relies on the routine keeping FSR0, TBLPTR, TABLAT and BSR.
ocode *bitfield_divide_by_library(const attrib_entry &field, int place, symbol *routine, int line,
                                  const char *file);
