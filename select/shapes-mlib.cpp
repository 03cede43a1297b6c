#include "select/shapes-mlib.h"

#include <cstdint>

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "select/attribstack.h"
#include "select/shapes-bitfields.h"

ocode *bitfield_divide_by_library(const attrib_entry &field, int place, symbol *routine, int line,
                                  const char *file) {
    const int b = field.bit_offset;
    const int value_mask = bitfield_value_mask(field);
    const int keep_mask = bitfield_keep_mask(field);
    const int field_mask = 0xFF ^ keep_mask;

    symbol *byte = field.loc_sym;
    int32_t offset = field.loc_offset;
    if (place == BITFIELD_BYTE_AT_FSR0) {
        byte = INDF0sym;
        offset = 0;
    } else if (place == BITFIELD_BYTE_AT_TBLPTR) {
        byte = TABLATsym;
        offset = 0;
    }

    ocode *list = nullptr;
    auto add = [&](ins *inst) { list = o18AppendInst(list, inst, line, file); };
    if (place == BITFIELD_BYTE_IN_BANKED_RAM)
        list = objAppend(list, o18Banksel(field.loc_sym, field.loc_offset, line, file));
    if (place == BITFIELD_BYTE_AT_TBLPTR) add(i18_TBLRD());

    // The field's value, sign-extended from its top bit when the field is
    // signed (whatever the division's signedness: C converts the value to the
    // operation's type), pushed as the dividend.
    const bool sign_extend = field.bit_flags & 1;
    add(i18_opWF(MOVF, byte, offset, 0));
    add(i18_ANDLW(field_mask));
    for (int i = 0; i < b; ++i) add(i18_opWF(RRNCF, WREGsym, 0, 0));
    if (sign_extend) {
        list = objAppend(list, objBTFBCLiteral(WREGsym, 0, 0, field.bit_width - 1, 2, line, file));
        add(i18_IORLW(0xFF ^ value_mask));
    }
    add(i18_MOVWF(POSTINC1sym, 0));
    list = objAppend(list, o18CallTULVARK(routine, line, file));
    add(i18_SUBFSR(1, 1));

    // The result moved into the field's place and merged into the byte,
    // whose other bits are read again after the call.
    for (int i = 0; i < b; ++i) add(i18_opWF(RLNCF, INDF1sym, 0, 1));
    add(i18_MOVLW(field_mask));
    add(i18_opWF(ANDWF, INDF1sym, 0, 1));
    add(i18_MOVLW(keep_mask));
    add(i18_opWF(ANDWF, byte, offset, 1));
    add(i18_opWF(MOVF, INDF1sym, 0, 0));
    add(i18_opWF(IORWF, byte, offset, 1));
    if (place == BITFIELD_BYTE_AT_TBLPTR) add(i18_TBLWT());
    return list;
}
