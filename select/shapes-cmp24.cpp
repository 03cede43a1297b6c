// Helpers of the 16- and 24-bit comparison actions.
#include "select/shapes-cmp24.h"

#include <cstdint>

#include "ir/gensymbols.h"
#include "ir/pcodell.h"

int constant16_byte(const pcodell_t *leaf, int i) {
    uint16_t value = static_cast<uint16_t>(leaf->data.expr.cnst.value.value.int16);
    return (value >> (8 * i)) & 0xFF;
}

// The builders recognise the marker by its address; it is never assigned.
symbol *tblptr_operand() { return reinterpret_cast<symbol *>(&TBLPTRDEREFsym); }
