// Shapes of korvash-traditional's move actions: frame copies and constant
// stores through INDF2 and PLUSW2, and the FSR0 and FSR2 walks.
#include "select/shapes-trad-moves.h"

#if !KORVASH_EXTENDED_MODE

#include <cstring>

#include "codegen/gen18-8.h"
#include "codegen/gen18.h"
#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "select/attribstack.h"
#include "support/floatrep.h"

namespace {

bool s_is_table(const symbol *sym) { return sym == reinterpret_cast<const symbol *>(&TBLPTRDEREFsym); }

ocode *s_movlw(ocode *list, int32_t k, int line, const char *file) {
    return o18AppendInst(list, i18_MOVLW(k & 0xFF), line, file);
}

// Byte i of a place as a MOVFF operand; index is the frame offset that W
// must hold for it first (-1: none).
struct Byte {
    symbol *sym;
    int32_t offset;
    int index;
};

Byte s_byte(symbol *sym, int32_t offset, int i) {
    if (sym == INDF2sym) {
        int j = (offset + i) & 0xFF;
        return j == 0 ? Byte{INDF2sym, 0, -1} : Byte{PLUSW2sym, 0, j};
    }
    if (sym == INDF0sym) return {POSTINC0sym, 0, -1};
    if (s_is_table(sym)) return {TABLATsym, 0, -1};
    return {sym, offset + i, -1};
}

// MOVFF from,to, after the MOVLW that one of them needs.
ocode *s_copy(ocode *list, const Byte &from, const Byte &to, int line, const char *file) {
    int index = from.index >= 0 ? from.index : to.index;
    if (index >= 0) list = s_movlw(list, index, line, file);
    return objAppend(list, o18MovFFX(1, from.sym, from.offset, to.sym, to.offset, line, file));
}

// Byte index of the constant when it is known while compiling: an integer's
// or a float's byte, and the 0 above a 24-bit address.
bool s_known_byte(int kind, intptr_t value, int index, int &byte) {
    uint32_t bits = static_cast<uint32_t>(value);
    if (kind == FLOAT_CONST) {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        bits = get_float_representation(f);
    } else if (kind == RELOC_CONST) {
        if (!o18ConstByteIsZero(kind, value, index)) return false;
        bits = 0;
    }
    byte = static_cast<int>((bits >> (8 * index)) & 0xFF);
    return true;
}

// Byte index of the constant into the frame byte j through PLUSW2: CLRF or
// SETF when known to be 0x00 or 0xFF, else by way of PRODL, since W must
// carry j.
ocode *s_constant_byte_plusw2(int j, int kind, intptr_t value, int32_t addend, int index, int line,
                              const char *file) {
    int byte;
    if (s_known_byte(kind, value, index, byte) && (byte == 0x00 || byte == 0xFF)) {
        ocode *list = s_movlw(nullptr, j, line, file);
        return o18AppendInst(list, byte == 0x00 ? i18_CLRF(PLUSW2sym, 0) : i18_SETF(PLUSW2sym, 0), line, file);
    }
    ocode *list = o18StoreLiteralF(PRODLsym, 0, 0, kind, value, addend, index, line, file);
    list = s_movlw(list, j, line, file);
    return objAppend(list, o18MovFFX(1, PRODLsym, 0, PLUSW2sym, 0, line, file));
}

// W := k's byte (0 or 1), then op FSRnH,F with the carry of the low bytes.
ocode *s_high_adjust(ocode *list, int type, symbol *high, int32_t high_offset, int32_t k, int line,
                     const char *file) {
    if (!stack_multi_bank_flag) return list;
    list = s_movlw(list, k >> 8, line, file);
    return o18AppendInst(list, i18_opWF(type, high, high_offset, 1), line, file);
}

// Cycles (and words) of byte index of a constant stored through PLUSW2
// (MOVLW j and CLRF or SETF, or MOVLW, MOVWF PRODL, MOVLW j, MOVFF) and
// through a walk of FSR2 (CLRF or SETF, or MOVLW and MOVWF).
int s_plusw2_byte_cost(int kind, intptr_t value, int index) {
    int byte;
    return s_known_byte(kind, value, index, byte) && (byte == 0x00 || byte == 0xFF) ? 2 : 5;
}

int s_walk_byte_cost(int kind, intptr_t value, int index) {
    int byte;
    return s_known_byte(kind, value, index, byte) && (byte == 0x00 || byte == 0xFF) ? 1 : 2;
}

// The n bytes of a constant into the frame from offset k on, FSR2 stepped
// up to them and back: MOVLW k; ADDWF FSR2L,F; each byte into POSTINC2;
// MOVLW k + n; SUBWF FSR2L,F (a stack over several banks carries into FSR2H
// too), when that is shorter than reaching each byte through PLUSW2 on its
// own (2 or 5 cycles a byte against 1 or 2 and 4 for the steps). Null when
// it is not.
ocode *s_constant_walk(int n, int k, int kind, intptr_t value, int32_t addend, bool frame_base_as_indf2,
                       int line, const char *file) {
    int direct = 0, walk = stack_multi_bank_flag ? 8 : 4;
    for (int i = 0; i < n; ++i) {
        direct += frame_base_as_indf2 && ((k + i) & 0xFF) == 0 ? s_walk_byte_cost(kind, value, i)
                                                               : s_plusw2_byte_cost(kind, value, i);
        walk += s_walk_byte_cost(kind, value, i);
    }
    if (k == 0 || walk >= direct) return nullptr;
    ocode *list = s_movlw(nullptr, k, line, file);
    list = o18AppendInst(list, i18_opWF(ADDWF, FSR2Lsym, 0, 1), line, file);
    list = s_high_adjust(list, ADDWFC, FSR2Lsym, 1, k, line, file);
    for (int i = 0; i < n; ++i)
        list = objAppend(list, o18StoreLiteralF(POSTINC2sym, 0, 0, kind, value, addend, i, line, file));
    list = s_movlw(list, k + n, line, file);
    list = o18AppendInst(list, i18_opWF(SUBWF, FSR2Lsym, 0, 1), line, file);
    return s_high_adjust(list, SUBWFB, FSR2Lsym, 1, k + n, line, file);
}

}  // namespace

ocode *move_frame_bytes(int n, symbol *dst, int32_t dst_offset, int, symbol *src, int32_t src_offset, int,
                        int line, const char *file) {
    ocode *list = nullptr;
    for (int i = 0; i < n; ++i) {
        Byte from = s_byte(src, src_offset, i), to = s_byte(dst, dst_offset, i);
        if (src == INDF2sym && dst == INDF2sym) {
            list = s_copy(list, from, Byte{INDF1sym, 0, -1}, line, file);
            list = s_copy(list, Byte{INDF1sym, 0, -1}, to, line, file);
            continue;
        }
        if (s_is_table(src)) {
            // The destination's index first, then the read it copies.
            if (to.index >= 0) list = s_movlw(list, to.index, line, file);
            list = o18AppendInst(list, i18_TBLRDPOSTINC(), line, file);
            list = objAppend(list, o18MovFFX(1, from.sym, from.offset, to.sym, to.offset, line, file));
        } else {
            list = s_copy(list, from, to, line, file);
        }
        if (s_is_table(dst)) list = o18AppendInst(list, i18_TBLWTPOSTINC(), line, file);
    }
    return list;
}

ocode *store_constant_in_frame(int n, int k, const attrib_entry &constant, int line, const char *file) {
    int kind = constant.gcnst.type;
    intptr_t value = attrib_gcnst_word(constant);
    if (ocode *walk = s_constant_walk(n, k, kind, value, constant.gcnst.addend, true, line, file)) return walk;
    ocode *list = nullptr;
    for (int i = 0; i < n; ++i) {
        int j = (k + i) & 0xFF;
        if (j == 0) list = objAppend(list, o18StoreLiteralF(INDF2sym, 0, 0, kind, value, constant.gcnst.addend, i, line, file));
        else list = objAppend(list, s_constant_byte_plusw2(j, kind, value, constant.gcnst.addend, i, line, file));
    }
    return list;
}

ocode *store_literal_in_frame_plusw2(int n, int k, uint32_t value, int line, const char *file) {
    if (ocode *walk = s_constant_walk(n, k, INT_CONST, value, 0, false, line, file)) return walk;
    ocode *list = nullptr;
    for (int i = 0; i < n; ++i)
        list = objAppend(list, s_constant_byte_plusw2(k + i, INT_CONST, value, 0, i, line, file));
    return list;
}

ocode *store_constant_byte_in_frame_stepping(int k, const attrib_entry &constant, int line, const char *file) {
    int kind = constant.gcnst.type, byte;
    intptr_t value = attrib_gcnst_word(constant);
    bool known = s_known_byte(kind, value, 0, byte);
    if ((known && (byte == 0x00 || byte == 0xFF)) || k != 1)
        return s_constant_byte_plusw2(k, kind, value, constant.gcnst.addend, 0, line, file);
    ocode *list = o18AppendInst(nullptr, i18_opWF(MOVF, POSTINC2sym, 0, 1), line, file);
    return objAppend(list, o18StoreLiteralF(POSTDEC2sym, 0, 0, kind, value, constant.gcnst.addend, 0, line, file));
}

ocode *point_fsr0_into_frame(int k, int line, const char *file) {
    ocode *list = o18AppendInst(nullptr, i18_opWF(MOVF, FSR2Lsym, 0, 0), line, file);
    list = o18AppendInst(list, i18_ADDLW(k & 0xFF), line, file);
    list = o18AppendInst(list, i18_MOVWF(FSR0Lsym, 0), line, file);
    list = objAppend(list, o18MovFFX(1, FSR2Lsym, 1, FSR0Lsym, 1, line, file));
    return s_high_adjust(list, ADDWFC, FSR0Hsym, 0, k, line, file);
}

ocode *copy_fsr0_into_frame(int k, int n, int line, const char *file) {
    ocode *list = s_movlw(nullptr, k, line, file);
    list = o18AppendInst(list, i18_opWF(ADDWF, FSR2Lsym, 0, 1), line, file);
    list = s_high_adjust(list, ADDWFC, FSR2Lsym, 1, k, line, file);
    for (int i = 0; i < n; ++i) list = objAppend(list, o18MovFFX(1, POSTINC0sym, 0, POSTINC2sym, 0, line, file));
    list = s_movlw(list, k + n, line, file);
    list = o18AppendInst(list, i18_opWF(SUBWF, FSR2Lsym, 0, 1), line, file);
    return s_high_adjust(list, SUBWFB, FSR2Lsym, 1, k + n, line, file);
}

#endif
