// Multi-byte addition, subtraction and bitwise operations, three-operand and
// in place, with a second operand or a constant.
#include <functional>

#include "codegen/gen18-24.h"

#include "codegen/gen18-16util.h"
#include "support/compiler_assert.h"

// The operation on one byte: given where the byte lies, the code that
// changes it (or combines it into W).
using s_byte_op = std::function<ocode *(symbol *sym, int offset)>;

// The operation on byte i: cop (ADDWF/ADDWFC for B_ADD) or, for cop < 0,
// SUBWF/SUBWFB; destination dest (0 W, 1 F).
static s_byte_op sChainOp(int cop, int i, int dest, int banked, int line, const char *file) {
    return [=](symbol *sym, int offset) -> ocode * {
        if (cop < 0)
            return objInst(i18_opWF(i == 0 ? SUBWF : SUBWFB, sym, offset, dest), line, file);
        if (i == 0) return o18copWF(cop, sym, offset, dest, banked, line, file);
        return o18copWFNext(cop, sym, offset, dest, banked, line, file);
    };
}

// Byte i of an operand into W.
static void sLoad(o16_list &out, symbol *x, int x_offset, int x_banked, int i) {
    if (x == INDF0sym) {
        s_opwf(out, MOVF, POSTINC0sym, 0, 0);
    } else if (s_is_tblptr(x)) {
        s_ins(out, i18_TBLRDPOSTINC());
        s_opwf(out, MOVF, TABLATsym, 0, 0);
    } else {
        s_banksel(out, x_banked, x, x_offset + i);
        s_opwf(out, MOVF, x, x_offset + i, 0);
    }
}

// Byte i of an operand combined into W by op.
static void sCombine(o16_list &out, const s_byte_op &op, symbol *x, int x_offset, int x_banked,
                     int i) {
    if (x == INDF0sym) {
        s_add(out, op(POSTINC0sym, 0));
    } else if (s_is_tblptr(x)) {
        s_ins(out, i18_TBLRDPOSTINC());
        s_add(out, op(TABLATsym, 0));
    } else {
        s_banksel(out, x_banked, x, x_offset + i);
        s_add(out, op(x, x_offset + i));
    }
}

// W into byte i of the destination.
static void sStore(o16_list &out, symbol *d, int d_offset, int d_banked, int i) {
    if (d == INDF0sym) {
        s_ins(out, i18_MOVWF(POSTINC0sym, 0));
    } else if (s_is_tblptr(d)) {
        s_ins(out, i18_MOVWF(TABLATsym, 0));
        s_ins(out, i18_TBLWTPOSTINC());
    } else {
        s_banksel(out, d_banked, d, d_offset + i);
        s_ins(out, i18_MOVWF(d, d_offset + i));
    }
}

ocode *o18SUBLong(int n, symbol *d, int d_offset, int d_banked, symbol *a, int a_offset,
                  int a_banked, symbol *b, int b_offset, int b_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    for (int i = 0; i < n; ++i) {
        sLoad(out, b, b_offset, b_banked, i);
        sCombine(out, sChainOp(-1, i, 0, a_banked, line, file), a, a_offset, a_banked, i);
        sStore(out, d, d_offset, d_banked, i);
    }
    return out.head;
}

ocode *o18copLong(int cop, int n, symbol *d, int d_offset, int d_banked, symbol *a, int a_offset,
                  int a_banked, symbol *b, int b_offset, int b_banked, int line, const char *file) {
    // The table pointer has three bytes, written together after the third.
    KORVASH_ASSERT(d != TBLPTRLsym || n == 3);
    o16_list out = s_list(line, file);
    for (int i = 0; i < n; ++i) {
        sLoad(out, a, a_offset, a_banked, i);
        sCombine(out, sChainOp(cop, i, 0, b_banked, line, file), b, b_offset, b_banked, i);
        if (d == TBLPTRLsym && i < 2) {
            // TBLPTR may still be the pointer of an operand: park the low
            // bytes and write the register after the third read.
            s_ins(out, i18_MOVWF(PRODLsym, i));
        } else if (d == TBLPTRLsym && i == 2) {
            s_ins(out, i18_MOVWF(d, d_offset + 2));
            s_movff(out, PRODLsym, 1, d, d_offset + 1);
            s_movff(out, PRODLsym, 0, d, d_offset);
        } else {
            sStore(out, d, d_offset, d_banked, i);
        }
    }
    return out.head;
}

// The result location is dropped when it is the destination itself.
static symbol *sResult(symbol *r, int r_offset, symbol *d, int d_offset) {
    return r == d && r_offset == d_offset ? nullptr : r;
}

// The in-place operation op (destination F) on byte i of d, then the byte
// copied to r: through FSR0 on INDF0 when r follows (so that the copy
// advances), in program memory between TBLRD* and TBLWT*+.
static void sApply(o16_list &out, const s_byte_op &op, symbol *r, int r_offset, symbol *d,
                   int d_offset, int d_banked, int i) {
    if (d == INDF0sym) {
        s_add(out, op(r ? INDF0sym : POSTINC0sym, 0));
        if (r) s_movff(out, POSTINC0sym, 0, r, r_offset + i);
    } else if (s_is_tblptr(d)) {
        s_ins(out, i18_TBLRD());
        s_add(out, op(TABLATsym, 0));
        s_ins(out, i18_TBLWTPOSTINC());
        if (r) s_movff(out, TABLATsym, 0, r, r_offset + i);
    } else {
        s_banksel(out, d_banked, d, d_offset);
        s_add(out, op(d, d_offset + i));
        if (r) s_movff(out, d, d_offset + i, r, r_offset + i);
    }
}

// d = d op s (cop < 0: subtraction); r = d.
static ocode *sOpLongA(int cop, int n, symbol *r, int r_offset, symbol *d, int d_offset,
                       int d_banked, symbol *s, int s_offset, int s_banked, int line,
                       const char *file) {
    o16_list out = s_list(line, file);
    r = sResult(r, r_offset, d, d_offset);
    for (int i = 0; i < n; ++i) {
        if (d == INDF0sym || s_is_tblptr(d) || (s != INDF0sym && !s_is_tblptr(s)))
            s_add(out, o18LoadW(s, s_offset + i, s_banked, line, file));
        else
            sLoad(out, s, s_offset, s_banked, i);
        sApply(out, sChainOp(cop, i, 1, d_banked, line, file), r, r_offset, d, d_offset, d_banked,
               i);
    }
    return out.head;
}

ocode *o18copLongA(int cop, int n, symbol *r, int r_offset, symbol *d, int d_offset, int d_banked,
                   symbol *s, int s_offset, int s_banked, int line, const char *file) {
    return sOpLongA(cop, n, r, r_offset, d, d_offset, d_banked, s, s_offset, s_banked, line, file);
}

ocode *o18SUBLongA(int n, symbol *r, int r_offset, symbol *d, int d_offset, int d_banked,
                   symbol *s, int s_offset, int s_banked, int line, const char *file) {
    return sOpLongA(-1, n, r, r_offset, d, d_offset, d_banked, s, s_offset, s_banked, line, file);
}

// A byte the constant leaves unchanged: only the pointer moves on, and r
// gets the byte.
static void sKeep(o16_list &out, symbol *r, int r_offset, symbol *d, int d_offset, int i) {
    if (d == INDF0sym) {
        if (r)
            s_movff(out, POSTINC0sym, 0, r, r_offset + i);
        else
            s_opwf(out, MOVF, POSTINC0sym, 0, 1);
    } else if (s_is_tblptr(d)) {
        s_ins(out, i18_TBLRDPOSTINC());
        if (r) s_movff(out, TABLATsym, 0, r, r_offset + i);
    } else if (r) {
        s_movff(out, d, d_offset + i, r, r_offset + i);
    }
}

// The trailing pointer advances of a pointer destination are not needed.
static ocode *sTrim(ocode *list, symbol *d) {
    if (d == INDF0sym) return o18RemoveTrailingPOSTINCs(list, nullptr);
    if (s_is_tblptr(d)) return o18RemoveTrailingTBLRDPOSTINCs(list, nullptr);
    return list;
}

static s_byte_op sInst(std::function<ins *(symbol *, int)> make, int line, const char *file) {
    return [=](symbol *sym, int offset) { return objInst(make(sym, offset), line, file); };
}

ocode *o18copLongA_Iconst(int cop, int n, symbol *r, int r_offset, int r_banked, symbol *d,
                          int d_offset, int d_banked, unsigned constant, int line,
                          const char *file) {
    o16_list out = s_list(line, file);
    r = sResult(r, r_offset, d, d_offset);
    bool chained = false;
    for (int i = 0; i < n; ++i) {
        uint32_t b = s_byte(constant, i);
        int bit = log2(b), clear_bit = log2(~b & 0xFF);
        if (((cop == B_OR || cop == B_XOR) && b == 0x00) || (cop == B_AND && b == 0xFF) ||
            (cop == B_ADD && b == 0x00 && !chained)) {
            sKeep(out, r, r_offset, d, d_offset, i);
        } else if ((cop == B_OR && b == 0xFF) || (cop == B_AND && b == 0x00)) {
            auto make = [cop](symbol *sym, int offset) {
                return cop == B_OR ? i18_SETF(sym, offset) : i18_CLRF(sym, offset);
            };
            if (r) {
                s_banksel(out, r_banked, r, r_offset);
                s_ins(out, make(r, r_offset + i));
            }
            if (d == INDF0sym) {
                s_ins(out, make(POSTINC0sym, 0));
            } else if (s_is_tblptr(d)) {
                s_ins(out, make(TABLATsym, 0));
                s_ins(out, i18_TBLWTPOSTINC());
            } else {
                s_banksel(out, d_banked, d, d_offset);
                s_ins(out, make(d, d_offset + i));
            }
        } else {
            s_byte_op op;
            if (cop == B_XOR && b == 0xFF) {
                op = sInst([](symbol *sym, int offset) { return i18_opWF(COMF, sym, offset, 1); },
                           line, file);
            } else if (cop == B_ADD && b == 0x01 && !chained) {
                op = sInst([](symbol *sym, int offset) { return i18_opWF(INCF, sym, offset, 1); },
                           line, file);
                chained = true;
            } else if (cop == B_OR && bit >= 0) {
                op = sInst([bit](symbol *sym, int offset) { return i18_BSF(sym, offset, bit); },
                           line, file);
            } else if (cop == B_XOR && bit >= 0) {
                op = sInst([bit](symbol *sym, int offset) { return i18_BTG(sym, offset, bit); },
                           line, file);
            } else if (cop == B_AND && clear_bit >= 0) {
                op = sInst(
                    [clear_bit](symbol *sym, int offset) { return i18_BCF(sym, offset, clear_bit); },
                    line, file);
            } else {
                s_movlw(out, b);
                op = sChainOp(cop, chained ? 1 : 0, 1, d_banked, line, file);
                chained = true;
            }
            sApply(out, op, r, r_offset, d, d_offset, d_banked, i);
        }
    }
    return sTrim(out.head, d);
}

ocode *o18SUBLongA_Iconst(int n, symbol *r, int r_offset, symbol *d, int d_offset, int d_banked,
                          unsigned constant, int line, const char *file) {
    o16_list out = s_list(line, file);
    r = sResult(r, r_offset, d, d_offset);
    bool chained = false;
    for (int i = 0; i < n; ++i) {
        uint32_t b = s_byte(constant, i);
        if (b == 0x00 && !chained) {
            sKeep(out, r, r_offset, d, d_offset, i);
            continue;
        }
        s_byte_op op;
        if (b == 0x01 && !chained) {
            op = sInst([](symbol *sym, int offset) { return i18_opWF(DECF, sym, offset, 1); }, line,
                       file);
        } else {
            s_movlw(out, b);
            op = sChainOp(-1, chained ? 1 : 0, 1, d_banked, line, file);
        }
        chained = true;
        sApply(out, op, r, r_offset, d, d_offset, d_banked, i);
    }
    return sTrim(out.head, d);
}
