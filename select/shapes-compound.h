// Shapes of the compound-assignment actions (x op= y): the byte instruction
// of a multi-byte operation chosen by the sub-operator and the byte's place
// in the carry chain, and the read-modify-write of a bit-field reached
// through FSR0 or TBLPTR. Every shape returns a new code list whose elements
// carry the source position passed last (line, file).
#pragma once

#include <cstdint>

struct attrib_entry;
struct ocode;
struct pcodell_t;
struct symbol;

// Byte i of a multi-byte sym+offset op= W, destination bit d (0 W, 1 F):
// ADDWF, ANDWF, IORWF or XORWF by cop for byte 0, and for the later bytes
// the same with ADDWFC in place of ADDWF, so that the carry of the byte
// before is added.
ocode *compound_byte_op(int cop, int i, symbol *sym, int32_t offset, int d, int line,
                        const char *file);
// The same on the frame byte [k].
ocode *compound_byte_op_idx(int cop, int i, int k, int d, int line, const char *file);

// The operation of a bit-field update.
enum bitfield_update_operation {
    BITFIELD_UPDATE_COP,  // ADDWF, ANDWF, IORWF or XORWF by the sub-operator
    BITFIELD_UPDATE_SUB,  // field - operand
    BITFIELD_UPDATE_MUL,  // low byte of field * operand
    BITFIELD_UPDATE_SHL,  // field << operand (count)
    BITFIELD_UPDATE_SHR,  // field >> operand (count), logical on the widened byte
};

// field op= operand for the bit-field that field describes (bit_offset,
// bit_width, bit_flags bit 0 = signed) in the byte that FSR0 addresses, or
// with in_program_memory the program-memory byte at TBLPTR. The field is
// extracted into W (sign-extended when signed), combined with the byte at
// operand's loc_sym + loc_offset (a bank select first when operand_banked,
// except for the shifts, which copy the count with MOVFF), cut to its width
// and merged back into the byte without changing its other bits; the new
// field value ends in W, widened as on reading. Uses PRODL, PRODH and, for
// the shift count, INDF1; FSR0 and TBLPTR keep their values.
ocode *bitfield_update_through_pointer(int operation, int cop, int in_program_memory,
                                       const attrib_entry &field, const attrib_entry &operand,
                                       int operand_banked, int line, const char *file);
