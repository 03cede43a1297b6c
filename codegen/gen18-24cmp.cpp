// Multi-byte equality and ordered comparison: the outcome is left in Z or C
// at a label that ends the list.
#include "codegen/gen18-24.h"

#include "codegen/gen18-16.h"
#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"
#include "frontend/symtbl.h"
#include "support/compiler_assert.h"

// An ordinary RAM operand (not through FSR0, TBLPTR or the frame).
static bool sIsRam(const symbol *x) { return x && x != INDF0sym && !s_is_tblptr(x); }

// Whether bank selects are emitted for the operand.
static bool sBanked(const symbol *x, int banked) { return sIsRam(x) && banked; }

// op byte i of x into W (dest 0) : POSTINC0, TABLAT after TBLRD*+, the
// frame slot [k+i] or x+offset+i.
static void sOpW(o16_list &out, int type, symbol *x, int x_offset, int i) {
    if (x == INDF0sym) {
        s_opwf(out, type, POSTINC0sym, 0, 0);
    } else if (s_is_tblptr(x)) {
        s_ins(out, i18_TBLRDPOSTINC());
        s_opwf(out, type, TABLATsym, 0, 0);
    } else if (!x) {
        s_ins(out, i18_opWF_idx(type, x_offset + i, 0));
    } else {
        s_opwf(out, type, x, x_offset + i, 0);
    }
}

// op on the top byte of x without moving a pointer: through PLUSW0 (the
// index loaded first) for FSR0, else as sOpW. A program-memory operand has
// no such access.
static void sOpTop(o16_list &out, int type, symbol *x, int x_offset, int n) {
    KORVASH_ASSERT(!s_is_tblptr(x));
    if (x == INDF0sym) {
        s_movlw(out, static_cast<uint32_t>(n - 1));
        s_opwf(out, type, PLUSW0sym, 0, 0);
    } else {
        sOpW(out, type, x, x_offset, n - 1);
    }
}

// The sign of the top byte of x into C; a byte through FSR0 is copied to
// PRODL first so that it can be read again. x's bank is selected here.
static void sSignToC(o16_list &out, symbol *x, int x_offset, int x_banked, int n) {
    KORVASH_ASSERT(!s_is_tblptr(x));
    if (x == INDF0sym) {
        s_movlw(out, static_cast<uint32_t>(n - 1));
        s_movff(out, PLUSW0sym, 0, PRODLsym, 0);
        s_opwf(out, RLCF, PRODLsym, 0, 0);
    } else {
        s_banksel(out, sBanked(x, x_banked), x, x_offset);
        sOpW(out, RLCF, x, x_offset, n - 1);
    }
}

// The top byte of x combined into W again after sSignToC.
static void sXorTop(o16_list &out, symbol *x, int x_offset, int n) {
    if (x == INDF0sym)
        s_opwf(out, XORWF, PRODLsym, 0, 0);
    else
        sOpW(out, XORWF, x, x_offset, n - 1);
}

static ocode *sEnd(o16_list &out, symbol *label) {
    s_add(out, objLabel(label, out.line, out.file));
    return out.head;
}

#if KORVASH_EXTENDED_MODE
// Whether the access of byte i of an operand selects its bank: a banked one's
// at the first byte, and again at later ones when the other operand is banked
// too (its select changed BSR).
static bool sSelectsBank(bool banked, bool other_banked, int i) {
    return banked && (other_banked || i == 0);
}

// The last byte's XOR leaves Z for the outcome at the label.
static bool sBranchesAfter(int i, int n) { return i < n - 1; }
#else
// A bank select before every access of a banked operand, and a branch to
// the label after every byte.
static bool sSelectsBank(bool banked, bool other_banked, int i) { return banked; }

static bool sBranchesAfter(int i, int n) { return true; }
#endif

ocode *o18Equal(int n, symbol *a, int a_offset, int a_banked, symbol *b, int b_offset,
                int b_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    symbol *label = sym_temp_label(line, file);
    bool ab = sBanked(a, a_banked), bb = sBanked(b, b_banked);
    for (int i = 0; i < n; ++i) {
        s_banksel(out, sSelectsBank(ab, bb, i), a, a_offset);
        sOpW(out, MOVF, a, a_offset, i);
        s_banksel(out, sSelectsBank(bb, ab, i), b, b_offset);
        sOpW(out, XORWF, b, b_offset, i);
        if (sBranchesAfter(i, n)) s_add(out, objBNZSymbol(label, line, file));
    }
    return sEnd(out, label);
}

ocode *o18Equal_Gconst(int n, symbol *a, int a_offset, int a_banked, int kind, intptr_t value,
                       int32_t addend, int line, const char *file) {
    o16_list out = s_list(line, file);
    symbol *label = sym_temp_label(line, file);
    for (int i = 0; i < n; ++i) {
        bool zero = o18ConstByteIsZero(kind, value, i);
        if (!zero)
            s_add(out, o18StoreLiteralF(WREGsym, 0, 0, kind, value, addend, i, line, file));
        s_banksel(out, sBanked(a, a_banked) && i == 0, a, a_offset);
        // MOVF sets Z exactly when the byte is 0.
        sOpW(out, zero ? MOVF : XORWF, a, a_offset, i);
        if (i < n - 1) s_add(out, objBNZSymbol(label, line, file));
    }
    return sEnd(out, label);
}

#if KORVASH_EXTENDED_MODE
// With the signs different, N is set and C (the sign of b) is the answer.
static void sCompareSigns(o16_list &out, symbol *label, int n, symbol *a, int a_offset, bool ab,
                          symbol *b, int b_offset, int b_banked, bool bb) {
    sSignToC(out, b, b_offset, b_banked, n);
    KORVASH_ASSERT(!s_is_tblptr(a));
    s_banksel(out, ab, a, a_offset);
    sOpTop(out, MOVF, a, a_offset, n);
    s_banksel(out, ab && bb, b, b_offset);
    sXorTop(out, b, b_offset, n);
    s_add(out, objBNSymbol(label, out.line, out.file));
}
#else
// The top bytes are XORed; equal signs skip to the subtraction, different
// signs leave C = the sign of b (a >= b exactly when b is negative) and
// branch to the end.
static void sCompareSigns(o16_list &out, symbol *label, int n, symbol *a, int a_offset, bool ab,
                          symbol *b, int b_offset, int b_banked, bool bb) {
    KORVASH_ASSERT(!s_is_tblptr(a) && !s_is_tblptr(b));
    // b's top byte through FSR0 is read twice: it waits in PRODL.
    symbol *b_top = b == INDF0sym ? PRODLsym : b;
    int b_top_offset = b == INDF0sym ? 0 : b_offset + n - 1;
    if (b == INDF0sym) {
        s_movlw(out, static_cast<uint32_t>(n - 1));
        s_movff(out, PLUSW0sym, 0, PRODLsym, 0);
    }
    s_banksel(out, ab, a, a_offset);
    sOpTop(out, MOVF, a, a_offset, n);
    s_banksel(out, bb, b, b_offset);
    s_opwf(out, XORWF, b_top, b_top_offset, 0);
    s_add(out, objBTFBCLiteral(WREGsym, 0, 0, 7, 3, out.line, out.file));
    s_opwf(out, RLCF, b_top, b_top_offset, 0);
    s_add(out, objBranchSymbol(label, out.line, out.file));
}
#endif

ocode *o18CompareLong(char is_signed, int n, symbol *a, int a_offset, int a_banked, symbol *b,
                      int b_offset, int b_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    symbol *label = sym_temp_label(line, file);
    bool ab = sBanked(a, a_banked), bb = sBanked(b, b_banked);
    if (is_signed)
        sCompareSigns(out, label, n, a, a_offset, ab, b, b_offset, b_banked, bb);
    for (int i = 0; i < n; ++i) {
        s_banksel(out, sSelectsBank(bb, ab, i), b, b_offset);
        sOpW(out, MOVF, b, b_offset, i);
        s_banksel(out, sSelectsBank(ab, bb, i), a, a_offset);
        sOpW(out, i == 0 ? SUBWF : SUBWFB, a, a_offset, i);
    }
    return sEnd(out, label);
}

ocode *o18CompareLong_Iconst1(char is_signed, symbol *a, int a_offset, int a_banked, int constant,
                              int line, const char *file) {
    o16_list out = s_list(line, file);
    symbol *label = sym_temp_label(line, file);
    uint32_t c = static_cast<uint32_t>(constant);
    bool ab = sBanked(a, a_banked);
    if (is_signed) {
        s_ins(out, constant < 0 ? i18_BSF(STATUSsym, 0, 0) : i18_BCF(STATUSsym, 0, 0));
        KORVASH_ASSERT(!s_is_tblptr(a));
        s_banksel(out, ab, a, a_offset);
        sOpTop(out, MOVF, a, a_offset, 4);
        s_ins(out, i18_XORLW(static_cast<int32_t>(s_byte(c, 3))));
        s_add(out, objBNSymbol(label, line, file));
    }
    for (int i = 0; i < 4; ++i) {
        s_movlw(out, s_byte(c, i));
        s_banksel(out, ab && i == 0 && !is_signed, a, a_offset);
        sOpW(out, i == 0 ? SUBWF : SUBWFB, a, a_offset, i);
    }
    return sEnd(out, label);
}

ocode *o18CompareLong_Iconst2(char is_signed, symbol *a, int a_offset, int a_banked, int constant,
                              int line, const char *file) {
    o16_list out = s_list(line, file);
    symbol *label = sym_temp_label(line, file);
    uint32_t c = static_cast<uint32_t>(constant);
    bool ab = sBanked(a, a_banked);
    if (is_signed) {
        sSignToC(out, a, a_offset, a_banked, 4);
        s_movlw(out, s_byte(c, 3));
        sXorTop(out, a, a_offset, 4);
        s_add(out, objBNSymbol(label, line, file));
    }
    // No borrow into the first byte.
    s_ins(out, i18_BSF(STATUSsym, 0, 0));
    for (int i = 0; i < 4; ++i) {
        s_movlw(out, s_byte(c, i));
        s_banksel(out, ab && i == 0 && !is_signed, a, a_offset);
        sOpW(out, SUBFWB, a, a_offset, i);
    }
    return sEnd(out, label);
}
