// Helpers of the 16- and 24-bit comparison actions (gen18-conditional16.binc
// and gen18-conditional24.binc): the bytes of a constant leaf, which has no
// attribute entry of its own, and the operand symbol by which the shared
// comparison builders read a value in program memory.
#pragma once

struct pcodell_t;
struct symbol;

// Byte i (0 the lowest) of the 16-bit value of an I_CNST16 leaf.
int constant16_byte(const pcodell_t *leaf, int i);

// The operand symbol that makes o18Equal and o18CompareLong read the value in
// program memory at TBLPTR (TBLRD*+, then TABLAT) for each byte.
symbol *tblptr_operand();
