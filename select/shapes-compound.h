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

// d op= s for a d of n bytes and an s of m bytes (1 <= m <= n) widened to n
// bytes: with sign the bytes above s take the sign bit of its top byte,
// otherwise zeros. The operation is d -= s when sub, else cop (B_ADD,
// B_AND, B_OR, B_XOR). A place is symbol, offset and bank flag (a bank
// select before each access when set); a null symbol is the frame byte
// [offset] (korvash-extended), INDF2 a frame byte reached as PLUSW2 after a
// MOVLW of its offset (korvash-traditional, s only), INDF0 a d or an s that
// FSR0 addresses, walked with POSTINC0 (FSR0 ends past the last byte
// touched; not both).
// Each byte of s is read once, in order; the byte of the sign is taken from
// W, which holds the top byte of s after the byte operations (F
// destinations keep W). With every_byte each byte of d is read and written
// once; without it the bytes above s that a zero-extended AND, OR or XOR
// leaves or clears are left alone or cleared (CLRF).
ocode *compound_widened_op(int sub, int cop, int n, symbol *d, int32_t d_offset, int d_banked,
                           int m, int sign, symbol *s, int32_t s_offset, int s_banked,
                           int every_byte, int line, const char *file);
// d op= constant (n bytes of value) on a d in the frame or in RAM (not one
// that FSR0 addresses: bytes are skipped): ADD and SUB start at
// the lowest byte that the constant changes (SUB adds the negated value),
// AND, OR and XOR skip the bytes that the constant leaves as they are,
// clear, set or complement whole bytes and single bits (BCF, BSF, BTG)
// without a literal; each literal is
// loaded once for a run of equal bytes. With every_byte every byte of d is
// read and written once, through W.
ocode *compound_constant_op(int sub, int cop, int n, symbol *d, int32_t d_offset, int d_banked,
                            uint32_t value, int every_byte, int line, const char *file);
// The words of compound_constant_op on a d in the access bank or the frame.
int compound_constant_cost(int sub, int cop, int n, uint32_t value, int every_byte);
