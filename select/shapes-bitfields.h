// Shapes of the bit-field rules: reading a field into W, storing W into it
// by mask and merge, and stepping it by one. (The 16-bit shift-assignments
// on a frame slot use the shapes of select/shapes-shift16.h.)
#pragma once

#include <cstdint>

struct ocode;

// A bit-field entry gives the field's bit number (bit_offset), width
// (bit_width, 1 to 7) and signedness (bit 0 of bit_flags); the field lies in
// one byte. m is the value mask (2^width - 1), M the field's bits in its byte
// (m << bit) and C the bits a merge keeps (~M).

struct attrib_entry;
struct symbol;

int bitfield_value_mask(const attrib_entry &field);
int bitfield_keep_mask(const attrib_entry &field);
// (v & m) << bit, the bits of a stored constant in the field's byte.
int bitfield_placed_bits(const attrib_entry &field, int32_t v);
// The 8-bit pattern the field reads as after storing v: v & m, with the
// bits above the field set when the field is signed and its top bit is set.
int32_t bitfield_stored_value(const attrib_entry &field, int32_t v);
// Whether the field's byte belongs to a variable declared volatile.
bool bitfield_is_volatile(const attrib_entry &field);

// FSR0 moved on by a member offset: nothing, one to three MOVF POSTINC0,F,
// or the 16-bit addition to FSR0H:FSR0L.
ocode *bitfield_advance_fsr0(int32_t offset, int line, const char *file);

// With the field's byte in W: W = the one-bit field's value (0 or 1, 0 or
// 0xFF when signed); negated gives the value of its logical negation.
ocode *bitfield_one_bit_to_w(const attrib_entry &field, int negated, int line, const char *file);
// With the field's byte in W: W = the field moved down to bit 0, zero- or
// sign-extended.
ocode *bitfield_extract_w(const attrib_entry &field, int line, const char *file);

// The one-bit field at field's RAM place toggled in place, its old byte kept
// in a fresh one-byte temporary that becomes result's place: the result, read
// as the complement of that bit, is the field's new value. BANKSEL d when
// banked; the temporary's bank is selected where the temporaries are banked.
ocode *bitfield_toggle_keeping_old(attrib_entry &result, const attrib_entry &field, int banked,
                                   int line, const char *file);

// Where a field's byte is written by the merge shapes.
enum bitfield_byte_kind {
    BITFIELD_BYTE_RAM,     // field.loc_sym + loc_offset, the bank already selected
    BITFIELD_BYTE_FSR0,    // INDF0
    BITFIELD_BYTE_TBLPTR,  // the program-memory byte at TBLPTR, through TABLAT
};

// The value in W stored into the field: cut to the width, shifted into place
// through PRODL and merged into the byte, its other bits kept. with_value
// leaves the stored value in W, widened as on reading (PRODH keeps it).
ocode *bitfield_store_w(const attrib_entry &field, int byte_kind, int with_value, int line,
                        const char *file);

// The forms of a bit-field increment or decrement of any width.
enum bitfield_step_form {
    BITFIELD_STEP_NEW_VALUE,  // W ends with the new value (prefix, and the increment statements)
    BITFIELD_STEP_NO_VALUE,   // the store is the last step
    BITFIELD_STEP_OLD_VALUE,  // W ends with the old value (postfix); INDF1 keeps it
};

// ++ or -- (increment chooses) of the field in the byte at FSR0 or, with
// in_program_memory, at TBLPTR: extracted, stepped modulo 2^width and merged
// back. Uses PRODL and PRODH; FSR0 and TBLPTR keep their values.
ocode *bitfield_step_through_pointer(const attrib_entry &field, int in_program_memory,
                                     int increment, int form, int line, const char *file);
