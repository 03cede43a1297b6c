// Shapes of the compound-assignment actions.
#include "select/shapes-compound.h"

#include "codegen/gen18-8.h"
#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "select/attribstack.h"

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

namespace {

// A byte place of the widened and constant compound assignments: the frame
// byte [offset + i] for a null symbol, INDF0 walked with POSTINC0, or
// symbol + offset + i.
struct s_place {
    symbol *sym;
    int32_t offset;
    int banked;
};

// type f,F (or CLRF / SETF f, or BCF / BSF / BTG f,bit) on byte i of d.
void s_on_byte(s_code &out, int type, const s_place &d, int i, int bit = -1) {
    int k = (d.offset + i) & 0xFF;
    symbol *sym = d.sym == INDF0sym ? POSTINC0sym : d.sym;
    int32_t offset = d.sym == INDF0sym ? 0 : d.offset + i;
    if (d.sym != nullptr && d.sym != INDF0sym && d.banked)
        out.add(o18Banksel(d.sym, d.offset + i, out.line, out.file));
    if (type == BCF) {
        out.ins(d.sym ? i18_BCF(sym, offset, bit) : i18_BCF_idx(k, bit));
    } else if (type == BSF) {
        out.ins(d.sym ? i18_BSF(sym, offset, bit) : i18_BSF_idx(k, bit));
    } else if (type == BTG) {
        out.ins(d.sym ? i18_BTG(sym, offset, bit) : i18_BTG_idx(k, bit));
    } else if (type == CLRF) {
        out.ins(d.sym ? i18_CLRF(sym, offset) : i18_CLRF_idx(k));
    } else if (type == SETF) {
        out.ins(d.sym ? i18_SETF(sym, offset) : i18_SETF_idx(k));
    } else {
        out.ins(d.sym ? i18_opWF(type, sym, offset, 1) : i18_opWF_idx(type, k, 1));
    }
}

// The byte instruction of d op= W for byte i, first the lowest byte of the
// carry chain.
int s_chain_type(int sub, int cop, bool first) {
    if (sub) return first ? SUBWF : SUBWFB;
    switch (cop) {
    case B_ADD: return first ? ADDWF : ADDWFC;
    case B_AND: return ANDWF;
    case B_OR: return IORWF;
    default: return XORWF;
    }
}

void s_load(s_code &out, const s_place &s, int i) {
    if (s.sym == nullptr) {
        out.ins(i18_opWF_idx(MOVF, (s.offset + i) & 0xFF, 0));
        return;
    }
    if (s.sym == INDF0sym) {
        out.ins(i18_opWF(MOVF, POSTINC0sym, 0, 0));
        return;
    }
    out.add(o18LoadW(s.sym, s.offset + i, s.banked, out.line, out.file));
}

// One step of a constant compound assignment: the literal W must hold
// (-1 none), the byte instruction and, for BCF, BSF and BTG, its bit.
struct s_constant_step {
    int literal;
    int type;
    int bit = -1;
};

// The steps of d op= value, one per byte (type 0: the byte is left alone).
void s_constant_plan(int sub, int cop, int n, uint32_t value, int every_byte,
                     s_constant_step *steps) {
    if (sub) {
        value = 0u - value;
        cop = B_ADD;
    }
    if (n < 4) value &= (1u << (8 * n)) - 1;
    bool started = false;
    for (int i = 0; i < n; ++i) {
        int c = (value >> (8 * i)) & 0xFF;
        s_constant_step &st = steps[i];
        st = {-1, 0};
        if (cop == B_ADD) {
            if (!started && c == 0 && !every_byte) continue;
            st = {c, started ? ADDWFC : ADDWF};
            started = true;
        } else if (every_byte) {
            st = {c, s_chain_type(0, cop, true)};
        } else if (cop == B_AND) {
            if (c == 0xFF) continue;
            const int bit = log2(static_cast<uint32_t>(~c & 0xFF));  // one bit cleared, else -1
            st = c == 0 ? s_constant_step{-1, CLRF} : bit >= 0 ? s_constant_step{-1, BCF, bit} : s_constant_step{c, ANDWF};
        } else if (cop == B_OR) {
            if (c == 0) continue;
            const int bit = log2(static_cast<uint32_t>(c));  // one bit set, else -1
            st = c == 0xFF ? s_constant_step{-1, SETF} : bit >= 0 ? s_constant_step{-1, BSF, bit} : s_constant_step{c, IORWF};
        } else {
            if (c == 0) continue;
            const int bit = log2(static_cast<uint32_t>(c));  // one bit set, else -1
            st = c == 0xFF ? s_constant_step{-1, COMF} : bit >= 0 ? s_constant_step{-1, BTG, bit} : s_constant_step{c, XORWF};
        }
    }
}

}  // namespace

ocode *compound_widened_op(int sub, int cop, int n, symbol *d, int32_t d_offset, int d_banked,
                           int m, int sign, symbol *s, int32_t s_offset, int s_banked,
                           int every_byte, int line, const char *file) {
    s_code out{nullptr, line, file};
    const s_place dp{d, d_offset, d_banked};
    const s_place sp{s, s_offset, s_banked};
    for (int i = 0; i < m; ++i) {
        s_load(out, sp, i);
        s_on_byte(out, s_chain_type(sub, cop, i == 0), dp, i);
    }
    if (m >= n) return out.head;
    if (!sign && !sub && cop != B_ADD && !every_byte) {
        // OR and XOR with zeros change nothing; AND with zeros clears.
        if (cop == B_AND)
            for (int i = m; i < n; ++i) s_on_byte(out, CLRF, dp, i);
        return out.head;
    }
    if (sign) {
        // W still holds the top byte of s: 0x80 or 0 without touching the
        // carry, then 0xFF for the sign.
        out.ins(i18_ANDLW(0x80));
        out.ins(i18_BTFSC(WREGsym, 0, 7));
        out.ins(i18_MOVLW(0xFF));
    } else {
        out.ins(i18_MOVLW(0));
    }
    for (int i = m; i < n; ++i) s_on_byte(out, s_chain_type(sub, cop, false), dp, i);
    return out.head;
}

ocode *compound_constant_op(int sub, int cop, int n, symbol *d, int32_t d_offset, int d_banked,
                            uint32_t value, int every_byte, int line, const char *file) {
    s_code out{nullptr, line, file};
    s_constant_step steps[4];
    s_constant_plan(sub, cop, n, value, every_byte, steps);
    const s_place dp{d, d_offset, 0};
    if (d != nullptr && d_banked) out.add(o18Banksel(d, d_offset, line, file));
    int w = -1;
    for (int i = 0; i < n; ++i) {
        if (steps[i].type == 0) continue;
        if (steps[i].literal >= 0 && steps[i].literal != w) {
            out.ins(i18_MOVLW(steps[i].literal));
            w = steps[i].literal;
        }
        s_on_byte(out, steps[i].type, dp, i, steps[i].bit);
    }
    return out.head;
}

int compound_constant_cost(int sub, int cop, int n, uint32_t value, int every_byte) {
    s_constant_step steps[4];
    s_constant_plan(sub, cop, n, value, every_byte, steps);
    int words = 0, w = -1;
    for (int i = 0; i < n; ++i) {
        if (steps[i].type == 0) continue;
        if (steps[i].literal >= 0 && steps[i].literal != w) {
            ++words;
            w = steps[i].literal;
        }
        ++words;
    }
    return words;
}
