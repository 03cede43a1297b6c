// 16-bit multiplication with the 8x8 hardware multiplier (MULWF leaves the
// product of W and a file register in PRODH:PRODL), keeping the low 16 bits
// of the product: dst.lo = lo(A.lo*B.lo), dst.hi = hi(A.lo*B.lo) +
// lo(A.lo*B.hi) + lo(A.hi*B.lo). PRODH is written as PRODL + 1.
#include "codegen/gen18-16.h"

#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"

// Where a value waits while MULWF would overwrite it (a PRODL destination)
// or while it cannot be multiplied in place (program memory): FSR0L:FSR0H in
// the extended compiler; the non-extended one uses the math library's A
// area AARGB1+0..1, two full bytes (FSR0H keeps only its low four bits).
static inline symbol *s_mul_scratch() {
#if KORVASH_EXTENDED_MODE
    return FSR0Lsym;
#else
    return AARGB1sym;
#endif
}

// W = the register byte, by MOVFF.
static void s_to_w(o16_list &out, symbol *sym, int offset) { s_movff(out, sym, offset, WREGsym, 0); }

static void s_mulwf(o16_list &out, symbol *sym, int offset) { s_ins(out, i18_MULWF(sym, offset)); }

// W = PRODL (high 0) or PRODH (high 1).
static void s_prod_to_w(o16_list &out, int high) { s_opwf(out, MOVF, PRODLsym, high, 0); }

static void s_addwf_f(o16_list &out, symbol *sym, int offset) { s_opwf(out, ADDWF, sym, offset, 1); }

ocode *o18Mul16(symbol *dst, int dst_offset, int banked, symbol *a, int a_offset, symbol *b,
                int b_offset, int line, const char *file) {
    o16_list out = s_list(line, file);
    if (dst == b && dst_offset == b_offset) {
        s_to_w(out, dst, dst_offset + 1);
        s_mulwf(out, a, a_offset);
        s_movff(out, PRODLsym, 0, dst, dst_offset + 1);
        s_to_w(out, dst, dst_offset);
        s_mulwf(out, a, a_offset + 1);
        s_prod_to_w(out, 0);
        s_banksel(out, banked, dst, dst_offset + 1);
        s_addwf_f(out, dst, dst_offset + 1);
        s_to_w(out, dst, dst_offset);
        s_banksel(out, banked, a, a_offset);
        s_mulwf(out, a, a_offset);
        s_movff(out, PRODLsym, 0, dst, dst_offset);
        s_prod_to_w(out, 1);
        s_banksel(out, banked, dst, dst_offset + 1);
        s_addwf_f(out, dst, dst_offset + 1);
        return out.head;
    }
    if (dst == a && dst_offset == a_offset) {
        s_to_w(out, b, b_offset);
        s_mulwf(out, dst, dst_offset + 1);
        s_movff(out, PRODLsym, 0, dst, dst_offset + 1);
        s_to_w(out, b, b_offset + 1);
        s_mulwf(out, dst, dst_offset);
        s_prod_to_w(out, 0);
        s_addwf_f(out, dst, dst_offset + 1);
        s_to_w(out, b, b_offset);
        s_mulwf(out, dst, dst_offset);
        s_movff(out, PRODLsym, 0, dst, dst_offset);
        s_prod_to_w(out, 1);
        s_addwf_f(out, dst, dst_offset + 1);
        return out.head;
    }
    // A PRODL destination is overwritten by every MULWF: the product waits
    // in the two bytes at FSR1 until the end.
    bool to_prod = dst == PRODLsym;
    s_to_w(out, b, b_offset);
    s_mulwf(out, a, a_offset);
    if (to_prod) {
        s_movff(out, PRODLsym, 0, POSTINC1sym, 0);
        s_movff(out, PRODLsym, 1, INDF1sym, 0);
    } else {
        s_movff(out, PRODLsym, 0, dst, dst_offset);
        s_movff(out, PRODLsym, 1, dst, dst_offset + 1);
    }
    s_mulwf(out, a, a_offset + 1);
    s_prod_to_w(out, 0);
    s_banksel(out, banked, dst, dst_offset + 1);
    if (to_prod)
        s_addwf_f(out, INDF1sym, 0);
    else
        s_addwf_f(out, dst, dst_offset + 1);
    s_to_w(out, b, b_offset + 1);
    s_banksel(out, banked, a, a_offset);
    s_mulwf(out, a, a_offset);
    s_prod_to_w(out, 0);
    s_banksel(out, banked, dst, dst_offset + 1);
    if (to_prod) {
        s_addwf_f(out, INDF1sym, 0);
        s_movff(out, POSTDEC1sym, 0, PRODLsym, 1);
        s_movff(out, INDF1sym, 0, PRODLsym, 0);
    } else {
        s_addwf_f(out, dst, dst_offset + 1);
    }
    return out.head;
}

// The value times a constant whose low byte is 2 or more, on a RAM value
// or through FSR0 (PREINC0, POSTINC0 and POSTDEC0 step between the bytes).
static void s_mul_partial(o16_list &out, symbol *dst, int offset, int banked, uint32_t lo,
                          uint32_t hi) {
    bool fsr0 = dst == INDF0sym;
    symbol *byte0_in = fsr0 ? POSTINC0sym : dst;  // reads byte 0, steps to byte 1
    symbol *byte1_out = fsr0 ? POSTDEC0sym : dst;  // byte 1, steps back to byte 0
    int off0 = fsr0 ? 0 : offset, off1 = fsr0 ? 0 : offset + 1;
    s_banksel(out, banked, dst, offset);
    // dst.hi = lo(lo * dst.hi)
    s_movlw(out, lo);
    s_mulwf(out, fsr0 ? PREINC0sym : dst, off1);
    s_movff(out, PRODLsym, 0, byte1_out, off1);
    // dst.hi += lo(hi * dst.lo)
    if (hi >= 2) {
        s_movlw(out, hi);
        s_mulwf(out, byte0_in, off0);
        s_prod_to_w(out, 0);
        s_addwf_f(out, byte1_out, off1);
    } else if (hi == 1) {
        s_opwf(out, MOVF, byte0_in, off0, 0);
        s_addwf_f(out, byte1_out, off1);
    }
    // dst.lo = lo(lo * dst.lo), dst.hi += its high byte
    s_movlw(out, lo);
    s_mulwf(out, fsr0 ? INDF0sym : dst, off0);
    s_movff(out, PRODLsym, 0, byte0_in, off0);
    s_prod_to_w(out, 1);
    s_addwf_f(out, byte1_out, off1);
}

// The partial products of a constant that is neither 0 nor a power of two
// nor the negation of one.
static void s_mul_const(o16_list &out, symbol *dst, int offset, int banked, uint32_t c) {
    uint32_t lo = s_byte(c, 0), hi = s_byte(c, 1);
    bool tblptr = s_is_tblptr(dst);
    bool fsr0 = dst == INDF0sym;
    if (lo >= 2) {
        if (tblptr) {
            symbol *scratch = s_mul_scratch();
            s_add(out, o18MOV16(scratch, 0, dst, 0, out.line, out.file));
            s_mul_partial(out, scratch, 0, 0, lo, hi);
            s_add(out, o18MOV16(dst, 0, scratch, 0, out.line, out.file));
        } else {
            s_mul_partial(out, dst, offset, banked, lo, hi);
        }
        return;
    }
    if (tblptr) {
        s_ins(out, i18_TBLRDPOSTINC());
        if (lo == 0) {
            s_movlw(out, hi);
            s_mulwf(out, TABLATsym, 0);
            s_movff(out, PRODLsym, 0, TABLATsym, 0);
            s_ins(out, i18_TBLWTPOSTDEC());
            s_ins(out, i18_CLRF(TABLATsym, 0));
            s_ins(out, i18_TBLWT());
            return;
        }
        if (hi == 1) {
            s_opwf(out, MOVF, TABLATsym, 0, 0);
        } else {
            s_movlw(out, hi);
            s_mulwf(out, TABLATsym, 0);
            s_prod_to_w(out, 0);
        }
        s_ins(out, i18_TBLRD());
        s_addwf_f(out, TABLATsym, 0);
        s_ins(out, i18_TBLWTPOSTDEC());
        return;
    }
    symbol *byte0 = fsr0 ? POSTINC0sym : dst;
    symbol *byte1 = fsr0 ? POSTDEC0sym : dst;
    int off0 = fsr0 ? 0 : offset, off1 = fsr0 ? 0 : offset + 1;
    s_banksel(out, banked, dst, offset);
    if (lo == 0) {
        s_movlw(out, hi);
        s_mulwf(out, byte0, off0);
        s_movff(out, PRODLsym, 0, byte1, off1);
        s_ins(out, i18_CLRF(fsr0 ? INDF0sym : dst, off0));
    } else if (hi == 1) {
        s_opwf(out, MOVF, byte0, off0, 0);
        s_addwf_f(out, byte1, off1);
    } else {
        s_movlw(out, hi);
        s_mulwf(out, byte0, off0);
        s_prod_to_w(out, 0);
        s_addwf_f(out, byte1, off1);
    }
}

ocode *o18MUL16A_Iconst(symbol *dst, int dst_offset, int dst_banked, uint32_t constant, int line,
                        const char *file) {
    uint32_t c = constant & 0xFFFF;
    o16_list out = s_list(line, file);
    if (c == 0) {
        s_add(out, o18MOV16_Gconst(dst, dst_offset, dst_banked, 0, 0, 0, line,
                                   file));
        return out.head;
    }
    if (log2(c) >= 0) {
        s_add(out, o18SHL16A_Iconst(dst, dst_offset, dst_banked, log2(c), line, file));
        return out.head;
    }
    uint32_t negated = (0x10000 - c) & 0xFFFF;
    if (log2(negated) >= 0) {
        s_add(out, o18Negate16(dst, dst_offset, dst_banked, line, file));
        s_add(out, o18SHL16A_Iconst(dst, dst_offset, dst_banked, log2(negated), line, file));
        return out.head;
    }
    // PRODL is overwritten by MULWF: the work is done on the scratch pair.
    if (dst == PRODLsym && c != 0x0101) {
        symbol *scratch = s_mul_scratch();
        s_add(out, o18MOV16(scratch, 0, PRODLsym, dst_offset, line, file));
        s_mul_const(out, scratch, 0, 0, c);
        s_add(out, o18MOV16(PRODLsym, dst_offset, scratch, 0, line, file));
    } else {
        s_mul_const(out, dst, dst_offset, dst_banked, c);
    }
    return out.head;
}
