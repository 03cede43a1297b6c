// Shapes of the 32-bit comparison and test rules (gen18-conditional32.binc):
// the sign of a general constant, and the one test whose literal skips run
// across a bit-test branch. The program-memory operand of the shared
// comparison builders is tblptr_operand() of select/shapes-cmp24.h. Each list
// builder returns a new code list stamped with the source position passed
// last.
#pragma once

struct attrib_entry;
struct ocode;

// Whether a general constant is negative as a 32-bit value: bit 31 of an
// integer. An address is never negative: byte 3 of an address is 0.
bool gconst_is_negative(const attrib_entry &constant);

// Z set exactly when the frame value [k] .. [k+3] equals W widened with its
// sign to 32 bits. Leaves at the first byte that differs; the sign byte is
// built in PRODH from bit 7 of [k], which equals W once the low bytes match.
ocode *equal32_frame_sign_extended_w(int k, int line, const char *file);
