// Shapes of the assignment actions: one byte of a constant into a register
// or into the frame.
#include "select/shapes-assign.h"

#include "codegen/gen18-8.h"
#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "select/attribstack.h"
#include "support/compiler_assert.h"
#include "support/floatrep.h"


// The constant is passed on undecoded as its type, raw word and addend, so o18StoreLiteralF
// chooses the instructions; the frame versions below choose them here.
ocode *store_constant_byte_in_register(symbol *reg, const attrib_entry &constant, int index, int line,
                                       const char *file) {
    return o18StoreLiteralF(reg, 0, 0, constant.gcnst.type, attrib_gcnst_word(constant), constant.gcnst.addend, index,
                            line, file);
}

// index must be 0 to 3, since a shift by 32 or more is undefined for a 32-bit value. For 0x12FF00,
// byte 0 gives CLRF, byte 1 SETF and byte 2 MOVLW 0x12 with MOVWF. Only that last form overwrites
// W.
ocode *store_literal_byte_in_frame(int k, uint32_t value, int index, int line, const char *file) {
    int byte = (value >> (8 * index)) & 0xFF;
    if (byte == 0x00) return o18AppendInst(nullptr, i18_CLRF_idx(k), line, file);
    if (byte == 0xFF) return o18AppendInst(nullptr, i18_SETF_idx(k), line, file);
    ocode *list = o18AppendInst(nullptr, i18_MOVLW(byte), line, file);
    return o18AppendInst(list, i18_MOVWF_idx(k), line, file);
}

// MOVLW of byte 0, 1 or 2 of an address constant (the linker fills it in).
static ocode *s_load_address_byte(const attrib_entry &constant, int index, int line, const char *file) {
    intptr_t sym = attrib_gcnst_word(constant);
    int32_t addend = constant.gcnst.addend;
    switch (index) {
    case 0: return o18LoadLiteralW(RELOC_CONST, sym, addend, line, file);
    case 1: return o18LoadLiteralHighW(RELOC_CONST, sym, addend, line, file);
    case 2: return o18LoadLiteralUpperW(RELOC_CONST, sym, addend, line, file);
    }
    // Byte 3 does not reach this point: the caller clears it without asking for an address byte.
    _assert("index >= 0 && index <= 2", __FILE__, __LINE__);
}

ocode *store_constant_byte_in_frame(int k, const attrib_entry &constant, int index, int line,
                                    const char *file) {
    switch (constant.gcnst.type) {
    case INT_CONST:
        // The cast keeps the two's complement pattern: -2 is 0xFFFFFFFE, so byte 0 is loaded as
        // 0xFE and bytes 1 to 3 become SETF.
        return store_literal_byte_in_frame(k, static_cast<uint32_t>(constant.gcnst.value.ival), index, line,
                                           file);
    case FLOAT_CONST:
        // 1.0 has the pattern 0x3F800000: bytes 0 and 1 are cleared, byte 2 is 0x80 and byte 3 is
        // 0x3F.
        return store_literal_byte_in_frame(k, get_float_representation(constant.gcnst.value.fval), index, line,
                                           file);
    case RELOC_CONST:
        // A data address has 24 bits: its byte 3 is 0.
        if (index == 3) return o18AppendInst(nullptr, i18_CLRF_idx(k), line, file);
        // The byte's value is unknown until linking, so the CLRF and SETF short forms cannot be
        // chosen here.
        return o18AppendInst(s_load_address_byte(constant, index, line, file), i18_MOVWF_idx(k), line, file);
    }
    _assert("constant.gcnst.type == INT_CONST || constant.gcnst.type == FLOAT_CONST || "
            "constant.gcnst.type == RELOC_CONST",
            __FILE__, __LINE__);
}
