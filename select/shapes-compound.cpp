// Shapes of the compound-assignment actions.
#include "select/shapes-compound.h"

#include "codegen/gen18-8.h"
#include "codegen/gen18move.h"
#include "codegen/gensymbols.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "select/reduce.h"
#include "translate/pcodell.h"

ocode *compound_byte_op(int cop, int i, symbol *sym, int32_t offset, int d, int line,
                        const char *file) {
    if (i == 0) return o18copWF(cop, sym, offset, d, 0, line, file);
    return o18copWFNext(cop, sym, offset, d, 0, line, file);
}

ocode *compound_byte_op_idx(int cop, int i, int k, int d, int line, const char *file) {
    if (i == 0) return o18copWF_idx(cop, k, d, line, file);
    return o18copWFNext_idx(cop, k, d, line, file);
}

namespace {

// A list under construction, stamping the node's position on what it gets.
struct s_code {
    ocode *head;
    int line;
    const char *file;
    void add(ocode *more) { head = objAppend(head, more); }
    void ins(struct ins *inst) { add(objInst(inst, line, file)); }
};

// Sign extension of a signed field in W: when bit width - 1 is set, the
// bits above it are set too (IORLW with the complement of the mask).
void s_widen(s_code &out, const attrib_entry &field, int mask) {
    if ((field.bit_flags & 1) == 0) return;
    out.add(objBTFBCLiteral(WREGsym, 0, 0, field.bit_width - 1, 2, out.line, out.file));
    out.ins(i18_IORLW(~mask));
}

// W = W op operand, unmasked.
void s_operation(s_code &out, int operation, int cop, const attrib_entry &operand,
                 int operand_banked) {
    symbol *y = operand.loc_sym;
    int32_t y_offset = operand.loc_offset;
    bool shift = operation == BITFIELD_UPDATE_SHL || operation == BITFIELD_UPDATE_SHR;
    if (operand_banked && !shift) out.add(o18Banksel(y, y_offset, out.line, out.file));
    switch (operation) {
    case BITFIELD_UPDATE_COP:
        out.add(o18copWF(cop, y, y_offset, 0, operand_banked, out.line, out.file));
        break;
    case BITFIELD_UPDATE_SUB:
        // With the carry set SUBFWB takes no borrow: W = field - y.
        out.ins(i18_BSF(STATUSsym, 0, 0));
        out.ins(i18_opWF(SUBFWB, y, y_offset, 0));
        break;
    case BITFIELD_UPDATE_MUL:
        out.ins(i18_MULWF(y, y_offset));
        out.ins(i18_opWF(MOVF, PRODLsym, 0, 0));
        return;
    default:
        // The count is counted down to 0 in the free byte above the stack.
        out.add(o18MovFFX(1, y, y_offset, INDF1sym, 0, out.line, out.file));
        out.add(operation == BITFIELD_UPDATE_SHL
                    ? o18SHL8WInPlaceByF(INDF1sym, 0, 0, out.line, out.file)
                    : o18SHR8WInPlaceByF(INDF1sym, 0, 0, out.line, out.file));
        break;
    }
    out.ins(i18_MOVWF(PRODLsym, 0));
    out.ins(i18_opWF(MOVF, PRODLsym, 0, 0));
}

}  // namespace

ocode *bitfield_update_through_pointer(int operation, int cop, int in_program_memory,
                                       const attrib_entry &field, const attrib_entry &operand,
                                       int operand_banked, int line, const char *file) {
    s_code out{nullptr, line, file};
    int b = field.bit_offset;
    int mask = 0xFF >> (8 - field.bit_width);
    int in_place = (mask << b) & 0xFF;
    symbol *byte = in_program_memory ? TABLATsym : INDF0sym;

    // The field, right-aligned in W and widened.
    if (in_program_memory) out.ins(i18_TBLRD());
    out.ins(i18_opWF(MOVF, byte, 0, 0));
    out.ins(i18_ANDLW(in_place));
    for (int i = 0; i < b; ++i) out.ins(i18_opWF(RRNCF, WREGsym, 0, 1));
    s_widen(out, field, mask);

    s_operation(out, operation, cop, operand, operand_banked);

    // The new value: right-aligned in PRODH for the result, in place in
    // PRODL for the merge.
    out.ins(i18_ANDLW(mask));
    out.ins(i18_MOVWF(PRODLsym, 0));
    out.ins(i18_MOVWF(PRODLsym, 1));
    for (int i = 0; i < b; ++i) out.ins(i18_opWF(RLNCF, PRODLsym, 0, 1));
    out.ins(i18_MOVLW(~in_place & 0xFF));
    out.ins(i18_opWF(ANDWF, byte, 0, 0));
    out.ins(i18_opWF(IORWF, PRODLsym, 0, 0));
    out.ins(i18_MOVWF(byte, 0));
    if (in_program_memory) out.ins(i18_TBLWT());

    out.ins(i18_opWF(MOVF, PRODLsym, 1, 0));
    s_widen(out, field, mask);
    return out.head;
}
