/*
 * Builds instruction lists that read, store, toggle and step a bit-field lying within one byte.
 * Reading masks the byte in W, rotates the field down to bit 0 and sign-extends it if needed.
 * Writing goes the other way: the new value is masked, rotated up in PRODL and merged with the
 * byte's other bits. Where the new value is wanted afterwards, PRODH holds it unrotated, because
 * the merge uses up W. The constant helpers do the same mask and shift arithmetic at compile time.
 */
#include "select/shapes-bitfields.h"

#include <cstdint>

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "select/attribstack.h"

namespace {

struct code_list {
    ocode *head = nullptr;
    int line;
    const char *file;
    void add(ins *i) { head = objAppend(head, objInst(i, line, file)); }
    void add(ocode *list) { head = objAppend(head, list); }
};

bool s_signed(const attrib_entry &field) { return (field.bit_flags & 1) != 0; }

// Sign extension of the field in W: when its top bit is set, the bits above
// it are set too.
void s_widen(code_list &out, const attrib_entry &field) {
    // The bits above the field must already be 0 here, so an unsigned field is finished. A signed
    // 3-bit field holding 5 has bit 2 set and becomes 0xFD, which is -3.
    if (!s_signed(field))
        return;
    out.add(objBTFBCLiteral(WREGsym, 0, 0, field.bit_width - 1, 2, out.line, out.file));
    out.add(i18_IORLW(~bitfield_value_mask(field)));
}

void s_extract(code_list &out, const attrib_entry &field) {
    // Masking comes before rotating because RRNCF brings the low bits round to the top. With width
    // 3 at bit 2, byte 0xB6 is masked to 0x14 and two rotations give 5.
    out.add(i18_ANDLW(bitfield_value_mask(field) << field.bit_offset));
    for (int i = 0; i < field.bit_offset; ++i)
        out.add(i18_opWF(RRNCF, WREGsym, 0, 1));
    s_widen(out, field);
}

// PRODL must hold a value already cut to the field's width, or excess bits would land on the
// neighbours. The rotation works in PRODL itself and leaves W alone.
void s_rotate_prodl_into_place(code_list &out, const attrib_entry &field) {
    for (int i = 0; i < field.bit_offset; ++i)
        out.add(i18_opWF(RLNCF, PRODLsym, 0, 1));
}

// The byte with the field cleared, merged with PRODL and written back; for
// program memory between TBLRD* and TBLWT*.
void s_merge_prodl(code_list &out, const attrib_entry &field, int byte_kind) {
    symbol *byte = field.loc_sym;
    int32_t offset = field.loc_offset;
    if (byte_kind == BITFIELD_BYTE_FSR0) {
        byte = INDF0sym;
        offset = 0;
    } else if (byte_kind == BITFIELD_BYTE_TBLPTR) {
        byte = TABLATsym;
        offset = 0;
        out.add(i18_TBLRD());
    }
    // PRODL must hold the placed bits and zeros elsewhere. With width 3 at bit 2, old byte 0xB6
    // and new value 3, 0xB6 & 0xE3 is 0xA2, and OR with 0x0C gives 0xAE. Both operations leave
    // their result in W, so the byte changes only at the final MOVWF. W then holds the whole
    // merged byte, not the field's value.
    out.add(i18_MOVLW(bitfield_keep_mask(field)));
    out.add(i18_opWF(ANDWF, byte, offset, 0));
    out.add(i18_opWF(IORWF, PRODLsym, 0, 0));
    out.add(i18_MOVWF(byte, offset));
}

}  // namespace

int bitfield_value_mask(const attrib_entry &field) { return 0xFF >> (8 - field.bit_width); }

int bitfield_keep_mask(const attrib_entry &field) {
    // The final & 0xFF drops the high bits that ~ sets in an int: width 3 at bit 2 gives 0xE3.
    return ~(bitfield_value_mask(field) << field.bit_offset) & 0xFF;
}

int bitfield_placed_bits(const attrib_entry &field, int32_t v) {
    return ((v & bitfield_value_mask(field)) << field.bit_offset) & 0xFF;
}

// The result is a byte pattern, not a negative number: 13 in a signed 3-bit field is cut to 5 and
// returned as 0xFD, while 3 stays 3.
int32_t bitfield_stored_value(const attrib_entry &field, int32_t v) {
    int m = bitfield_value_mask(field);
    v &= m;
    if (s_signed(field) && (v >> (field.bit_width - 1)) & 1)
        v = (v | ~m) & 0xFF;
    return v;
}

// An entry without a symbol, or whose symbol has no type, counts as not volatile.
bool bitfield_is_volatile(const attrib_entry &field) {
    const symbol *sym = field.loc_sym;
    const type_node *type = sym ? sym->data.var.type : nullptr;
    return type && (type->qualifiers & TQ_VOLATILE);
}

ocode *bitfield_advance_fsr0(int32_t offset, int line, const char *file) {
    code_list out{nullptr, line, file};
    // Up to three one-word steps are shorter than the four-instruction addition, and they leave W
    // alone.
    if (offset >= 1 && offset <= 3) {
        for (int i = 0; i < offset; ++i)
            out.add(i18_opWF(MOVF, POSTINC0sym, 0, 1));
    } else if (offset != 0) {
        // Negative offsets come here too: -2 adds 0xFFFE, which wraps to two bytes back. The carry
        // of the low addition survives MOVLW and enters ADDWFC, so this order must stay.
        out.add(i18_MOVLW(offset & 0xFF));
        out.add(i18_opWF(ADDWF, FSR0Lsym, 0, 1));
        out.add(i18_MOVLW((offset >> 8) & 0xFF));
        out.add(i18_opWF(ADDWFC, FSR0Hsym, 0, 1));
    }
    return out.head;
}

ocode *bitfield_one_bit_to_w(const attrib_entry &field, int negated, int line, const char *file) {
    code_list out{nullptr, line, file};
    int bit = 1 << field.bit_offset;
    out.add(i18_ANDLW(bit));
    if (negated)
        out.add(i18_XORLW(bit));
    // W is 0 or the bit: make the bit 1, or 0xFF for a signed field.
    if (s_signed(field) || field.bit_offset != 0) {
        // The branch tests the Z flag left by ANDLW or XORLW, so nothing that changes Z may come
        // between. A zero skips the MOVLW and stays 0. An unsigned field at bit 0 is already 0 or
        // 1 and needs no branch.
        out.add(objBZLiteral(2, line, file));
        out.add(i18_MOVLW(s_signed(field) ? 0xFF : 1));
    }
    return out.head;
}

ocode *bitfield_extract_w(const attrib_entry &field, int line, const char *file) {
    code_list out{nullptr, line, file};
    s_extract(out, field);
    return out.head;
}

ocode *bitfield_toggle_keeping_old(attrib_entry &result, const attrib_entry &field, int banked,
                                   int line, const char *file) {
    code_list out{nullptr, line, file};
    if (banked)
        out.add(o18Banksel(field.loc_sym, field.loc_offset, line, file));
    // The old byte must be in W before BTG changes it, and both instructions need the field's
    // bank. Only then may the temporary's bank be selected, which leaves W intact for the MOVWF.
    out.add(i18_opWF(MOVF, field.loc_sym, field.loc_offset, 0));
    out.add(i18_BTG(field.loc_sym, field.loc_offset, field.bit_offset));
    sAllocTempStorage(&result, 1);
    out.add(o18BankselIfBanked(result.loc_sym, result.loc_offset, line, file));
    out.add(i18_MOVWF(result.loc_sym, result.loc_offset));
    return out.head;
}

ocode *bitfield_store_w(const attrib_entry &field, int byte_kind, int with_value, int line,
                        const char *file) {
    code_list out{nullptr, line, file};
    // Trace for a signed 3-bit field at bit 2 with W = 13: ANDLW leaves 5, PRODL and PRODH take
    // it, and PRODL rotates to 0x14 for the merge. W is then reloaded with 5 from PRODH and
    // widened to 0xFD.
    out.add(i18_ANDLW(bitfield_value_mask(field)));
    out.add(i18_MOVWF(PRODLsym, 0));
    if (with_value)
        out.add(i18_MOVWF(PRODLsym, 1));
    s_rotate_prodl_into_place(out, field);
    s_merge_prodl(out, field, byte_kind);
    if (with_value) {
        out.add(i18_opWF(MOVF, PRODLsym, 1, 0));
        if (byte_kind == BITFIELD_BYTE_TBLPTR)
            out.add(i18_TBLWT());
        s_widen(out, field);
    } else if (byte_kind == BITFIELD_BYTE_TBLPTR) {
        out.add(i18_TBLWT());
    }
    return out.head;
}

ocode *bitfield_step_through_pointer(const attrib_entry &field, int in_program_memory,
                                     int increment, int form, int line, const char *file) {
    code_list out{nullptr, line, file};
    int byte_kind = in_program_memory ? BITFIELD_BYTE_TBLPTR : BITFIELD_BYTE_FSR0;
    symbol *byte = in_program_memory ? TABLATsym : INDF0sym;
    int step = increment ? INCF : DECF;
    int m = bitfield_value_mask(field);
    if (in_program_memory)
        out.add(i18_TBLRD());
    out.add(i18_opWF(MOVF, byte, 0, 0));
    s_extract(out, field);
    // The old value is parked in INDF1 already widened, since W is needed for the step and the
    // merge. Masking after the step makes it wrap: in 3 bits, 7 + 1 becomes 0 and 0 - 1 becomes 7.
    if (form == BITFIELD_STEP_OLD_VALUE) {
        out.add(i18_MOVWF(INDF1sym, 0));
        out.add(i18_opWF(step, WREGsym, 0, 1));
        out.add(i18_ANDLW(m));
        out.add(i18_MOVWF(PRODLsym, 0));
        s_rotate_prodl_into_place(out, field);
    } else {
        out.add(i18_opWF(step, WREGsym, 0, 1));
        out.add(i18_MOVWF(PRODLsym, 0));
        out.add(i18_opWF(MOVF, PRODLsym, 0, 0));
        out.add(i18_ANDLW(m));
        out.add(i18_MOVWF(PRODLsym, 0));
        // PRODH gets its copy before PRODL is rotated; the new value is read back from there at
        // the end.
        out.add(i18_MOVWF(PRODLsym, 1));
        s_rotate_prodl_into_place(out, field);
    }
    // The byte was read already: merge without a second TBLRD*.
    out.add(i18_MOVLW(bitfield_keep_mask(field)));
    out.add(i18_opWF(ANDWF, byte, 0, 0));
    out.add(i18_opWF(IORWF, PRODLsym, 0, 0));
    out.add(i18_MOVWF(byte, 0));
    if (byte_kind == BITFIELD_BYTE_TBLPTR)
        out.add(i18_TBLWT());
    if (form == BITFIELD_STEP_OLD_VALUE) {
        // This value was widened before it was parked, whereas the one in PRODH is only masked and
        // still needs s_widen. Without a wanted value, W is left holding the merged byte.
        out.add(i18_opWF(MOVF, INDF1sym, 0, 0));
    } else if (form == BITFIELD_STEP_NEW_VALUE) {
        out.add(i18_opWF(MOVF, PRODLsym, 1, 0));
        s_widen(out, field);
    }
    return out.head;
}
