// Shapes of the 8-bit shift rules: the constant count of a shift node, and a
// count that arrives in W parked in a one-byte temporary so that the shifted
// value's code can use W.
#pragma once

struct attrib_entry;
struct ocode;
struct pcodell_t;

// Gives the entry a fresh one-byte compiler temporary t as its location and
// stores W there: BANKSEL t; MOVWF t, without the BANKSEL where the
// temporaries lie in the access bank (the non-extended build).
ocode *park_w_in_temp8(attrib_entry &entry, int line, const char *file);
// W back from the temporary of park_w_in_temp8: BANKSEL t as there; MOVF t,W.
ocode *load_w_from_temp8(const attrib_entry &entry, int line, const char *file);

// ---- 16-bit left shifts into RAM by a constant count ----

// The value at src (low byte, high byte after it) shifted left by count into
// dst, by the sequence for that count: one step per bit for 1 to 3 (clear
// the carry, rotate the low then the high byte through it), a rotate right
// into the high byte for 7, a byte move for 8 to 10 plus a step per bit
// beyond 8, a rotate or swap of the low byte into W and a mask for 11 to 15,
// both bytes cleared for 16 and more, nothing for 0. Counts 1 to 3 and 7
// work in place (src is dst). Bank selects: dst_banked selects dst's bank
// first, except for 11 to 15, which read src first (selected when
// src_banked) and select dst's bank just before the first write of dst when
// dst is another place. Counts 4 to 6 have no sequence: an internal error.
ocode *shl16_ram_by_const(const attrib_entry &src, bool src_banked, const attrib_entry &dst,
                          bool dst_banked, int count, int line, const char *file);
