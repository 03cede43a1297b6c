// Shapes and hooks of korvash-traditional's core rules (traditional/
// gen18-main.brg): the initialisation of an aggregate at a fixed data
// address, and the destination presets that send a 32-bit operand straight
// into a math-library argument area.
#pragma once

#include <cstdint>

struct initial_data;
struct ocode;
struct pcodell_t;
struct symbol;

// Item n of the initializer into sym+offset+n, one byte store each: a value
// byte by CLRF (0x00), SETF (0xFF) or MOVLW and MOVWF; an address byte by
// MOVLW of the low, high or upper byte of the item's symbol plus its offset,
// and MOVWF. The caller selects the bank of a banked place once, before.
ocode *initialize_static_block(symbol *sym, int32_t offset, int banked, const initial_data *items,
                               int line, const char *file);

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// Hook 0: the first leaf computes its 32-bit value into AARGB3 and up.
void hook_aarg32_first(pcodell_t *node);
// Hook 1: the second leaf computes its 32-bit value into BARGB3 and up. It
// runs after the first leaf is reduced, whose entries take the slots above
// the first leaf's, the second leaf's among them.
void hook_barg32_second(pcodell_t *node);
#endif
