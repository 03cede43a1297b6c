// Multi-byte moves, constant stores, negation in place and the advance of
// the program-memory pointer TBLPTR.
#include "codegen/gen18-24.h"

#include "codegen/gen18-16.h"
#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"

// Bytes go lowest first. A pointer side is walked by post-increment, so FSR0 or TBLPTR ends n past
// its start and the caller must allow for that. The destination is tested first: when it is a
// pointer, the source is read at src_offset + i by plain address.
ocode *o18MOVLong(int n, symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                  const char *file) {
    // Between two places in memory the copy keeps an overlapping source.
    if (dst != INDF0sym && !s_is_tblptr(dst) && src != INDF0sym && !s_is_tblptr(src) &&
        src != INDF2sym)
        return o18MovFFX(static_cast<unsigned>(n), src, src_offset, dst, dst_offset, line, file);
    o16_list out = s_list(line, file);
    for (int i = 0; i < n; ++i) {
        if (dst == INDF0sym) {
            s_movff(out, src, src_offset + i, POSTINC0sym, 0);
        } else if (s_is_tblptr(dst)) {
            s_movff(out, src, src_offset + i, TABLATsym, 0);
            s_ins(out, i18_TBLWTPOSTINC());
        } else if (src == INDF0sym) {
            s_movff(out, POSTINC0sym, 0, dst, dst_offset + i);
        } else if (s_is_tblptr(src)) {
            s_ins(out, i18_TBLRDPOSTINC());
            s_movff(out, TABLATsym, 0, dst, dst_offset + i);
        } else {
            // A frame byte j: INDF2 for j = 0, else PLUSW2 with j in W.
            int j = src_offset + i;
            // Byte 0 needs no index, which saves the MOVLW; every other frame byte overwrites W,
            // while FSR2 itself stays put.
            if (j == 0) {
                s_movff(out, INDF2sym, 0, dst, dst_offset + i);
            } else {
                s_movlw(out, static_cast<uint32_t>(j));
                s_movff(out, PLUSW2sym, 0, dst, dst_offset + i);
            }
        }
    }
    return out.head;
}

// Passes i along with the same value and addend, so each call stores one byte of the constant; a
// pointer destination is left n bytes further on.
ocode *o18MOVLong_Gconst(int n, symbol *dst, int dst_offset, int dst_banked, int kind,
                         intptr_t value, int32_t addend, int line, const char *file) {
    o16_list out = s_list(line, file);
    for (int i = 0; i < n; ++i) {
        if (dst == INDF0sym) {
            s_add(out, o18StoreLiteralF(POSTINC0sym, 0, 0, kind, value, addend, i, line, file));
        } else if (s_is_tblptr(dst)) {
            s_add(out, o18StoreLiteralF(TABLATsym, 0, 0, kind, value, addend, i, line, file));
            s_ins(out, i18_TBLWTPOSTINC());
        } else {
            // The bank is always chosen from byte 0, so all n bytes must lie in one bank.
            s_banksel(out, dst_banked, dst, dst_offset);
            s_add(out, o18StoreLiteralF(dst, dst_offset + i, dst_banked, kind, value, addend, i,
                                        line, file));
        }
    }
    return out.head;
}

// The low byte negated, every higher byte complemented plus the carry.
ocode *o18NegateLong(int n, symbol *dst, int dst_offset, int dst_banked, int line,
                     const char *file) {
    o16_list out = s_list(line, file);
    // W stays 0 throughout, so each ADDWFC adds the carry alone. NEGF sets the carry only when the
    // low byte was 0, and COMF leaves it alone: 0x0100 gives low 00 with carry 1, then high FE + 1
    // = FF, hence 0xFF00.
    s_movlw(out, 0);
    if (dst == INDF0sym) {
        for (int j = 0; j < n; ++j) {
            if (j == 0) {
                s_ins(out, i18_NEGF(POSTINC0sym, 0));
            } else {
                // The byte is accessed twice, so only the second access may step FSR0.
                s_opwf(out, COMF, INDF0sym, 0, 1);
                s_opwf(out, ADDWFC, j == n - 1 ? INDF0sym : POSTINC0sym, 0, 1);
            }
        }
        // The last byte was reached without a step, so FSR0 stands at byte n - 1 and goes back by
        // that much.
        s_add(out, o18StepFSR0(1 - n, line, file));
    } else if (s_is_tblptr(dst)) {
        for (int j = 0; j < n; ++j) {
            s_ins(out, i18_TBLRD());
            if (j == 0) {
                s_ins(out, i18_NEGF(TABLATsym, 0));
            } else {
                s_opwf(out, COMF, TABLATsym, 0, 1);
                s_opwf(out, ADDWFC, TABLATsym, 0, 1);
            }
            s_ins(out, j == n - 1 ? i18_TBLWT() : i18_TBLWTPOSTINC());
        }
        // These reads serve only to step TBLPTR back the n - 1 places the writes advanced it;
        // TABLAT is overwritten on the way.
        for (int j = 1; j < n; ++j) s_ins(out, i18_TBLRDPOSTDEC());
    } else {
        for (int j = 0; j < n; ++j) {
            s_banksel(out, dst_banked, dst, dst_offset);
            if (j == 0) {
                s_ins(out, i18_NEGF(dst, dst_offset));
            } else {
                s_opwf(out, COMF, dst, dst_offset + j, 1);
                s_opwf(out, ADDWFC, dst, dst_offset + j, 1);
            }
        }
    }
    return out.head;
}

// byte of TBLPTR += value: INCF for 1, else MOVLW and ADDWF.
static void sAddFirst(o16_list &out, int index, uint32_t value) {
    // INCF on PIC18 sets the carry as ADDWF does, so a following sAddCarry works after either
    // form.
    if (value == 1) {
        s_opwf(out, INCF, TBLPTRLsym, index, 1);
    } else {
        s_movlw(out, value);
        s_opwf(out, ADDWF, TBLPTRLsym, index, 1);
    }
}

// MOVLW leaves the flags alone, so the carry of the byte below survives until ADDWFC.
static void sAddCarry(o16_list &out, int index, uint32_t value) {
    s_movlw(out, value);
    s_opwf(out, ADDWFC, TBLPTRLsym, index, 1);
}

// Low zero bytes of step are skipped, since adding them changes nothing and carries nothing:
// 0x000100 touches only bytes 1 and 2. Above the first nonzero byte even a zero is added, to pass
// the carry up. A step of 0 yields an empty list.
ocode *o18BumpFarRomPointer(unsigned step, int line, const char *file) {
    o16_list out = s_list(line, file);
    uint32_t b0 = s_byte(step, 0), b1 = s_byte(step, 1), b2 = s_byte(step, 2);
    if (b0 != 0) {
        sAddFirst(out, 0, b0);
        sAddCarry(out, 1, b1);
        sAddCarry(out, 2, b2);
    } else if (b1 != 0) {
        sAddFirst(out, 1, b1);
        sAddCarry(out, 2, b2);
    } else if (b2 != 0) {
        sAddFirst(out, 2, b2);
    }
    return out.head;
}
