// 16-bit *=, /= and %= of the non-extended compiler through the math
// library's fixed areas: A = AARGB1+0..1, B = BARGB1+0..1, the remainder
// REMB1+0..1 and the 32-bit product AARGB3+0..3.
#include "codegen/mathlib.h"

#if !KORVASH_EXTENDED_MODE

#include "codegen/gen18-16.h"
#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"

static bool s_is(const symbol *sym, int offset, const symbol *area) {
    return sym == area && offset == 0;
}

// The load of a 16-bit value into an area by o18MOV16: from a place, or of
// the constant k when sym is null.
static mathlib_load s_load(const o16_list &out, symbol *area, symbol *sym, int offset,
                           uint32_t k = 0) {
    int line = out.line;
    const char *file = out.file;
    return {area, sym, offset, [=](symbol *from, int from_offset) {
                return from ? o18MOV16(area, 0, from, from_offset, line, file)
                            : o18MOV16_Gconst(area, 0, 0, INT_CONST, k, 0, line, file);
            }};
}

// The divisor (the constant k when src is null) into B and the dividend
// into A, each before the other's load can overwrite it.
static void s_load_division(o16_list &out, symbol *dst, int dst_offset, symbol *src,
                            int src_offset, uint32_t k = 0) {
    s_add(out, mathlib_load_both(2, s_load(out, BARGB1sym, src, src_offset, k),
                                 s_load(out, AARGB1sym, dst, dst_offset), out.line, out.file));
}

ocode *o18MUL16A(symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                 const char *file) {
    o16_list out = s_list(line, file);
    // A multiplicand in A stays there and the destination goes to B.
    bool src_in_a = s_is(src, src_offset, AARGB1sym);
    symbol *x = src_in_a ? BARGB1sym : AARGB1sym;
    s_add(out, mathlib_load_both(2, s_load(out, src_in_a ? AARGB1sym : BARGB1sym, src, src_offset),
                                 s_load(out, x, dst, dst_offset), line, file));
    // The low 16 bits of the product are the same for either signedness.
    s_add(out, o18CallTULVARK(FXM1616Usym, line, file));
    s_add(out, o18MOV16(dst, dst_offset, AARGB3sym, 0, line, file));
    return out.head;
}

// dst /= src, or by the constant k when src is null.
static ocode *s_divide(int is_signed, symbol *dst, int dst_offset, symbol *src, int src_offset,
                       uint32_t k, int line, const char *file) {
    o16_list out = s_list(line, file);
    s_load_division(out, dst, dst_offset, src, src_offset, k);
    s_add(out, o18CallTULVARK(is_signed ? FXD1616Ssym : FXD1616Usym, line, file));
    s_add(out, o18MOV16(dst, dst_offset, AARGB1sym, 0, line, file));
    return out.head;
}

ocode *o18DIV16A(int is_signed, symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                 const char *file) {
    return s_divide(is_signed, dst, dst_offset, src, src_offset, 0, line, file);
}

// dst %= src, or by the constant k when src is null.
static ocode *s_modulo(int is_signed, int divisor_sign, symbol *dst, int dst_offset, symbol *src,
                       int src_offset, uint32_t k, int line, const char *file) {
    o16_list out = s_list(line, file);
    s_load_division(out, dst, dst_offset, src, src_offset, k);
    if (is_signed) {
        // The library's remainder takes the divisor's sign into account:
        // the divisor's high byte is kept in TABLAT (where a program-memory
        // divisor has already left it) to undo that after the call.
        if (divisor_sign == DIVISOR_SIGN_AT_RUN_TIME && !s_is_tblptr(src))
            s_movff(out, BARGB1sym, 1, TABLATsym, 0);
        s_add(out, o18CallTULVARK(FXD1616Ssym, line, file));
        if (divisor_sign != DIVISOR_NOT_NEGATIVE) {
            if (divisor_sign == DIVISOR_SIGN_AT_RUN_TIME)
                s_add(out, objBTFBCLiteral(TABLATsym, 0, 0, 7, 6, line, file));
            s_opwf(out, COMF, REMB1sym, 0, 1);
            s_opwf(out, COMF, REMB1sym, 1, 1);
            s_opwf(out, INCF, REMB1sym, 0, 1);
            s_movlw(out, 0);
            s_opwf(out, ADDWFC, REMB1sym, 1, 1);
        }
    } else {
        s_add(out, o18CallTULVARK(FXD1616Usym, line, file));
    }
    s_add(out, o18MOV16(dst, dst_offset, REMB1sym, 0, line, file));
    return out.head;
}

ocode *o18MOD16A(int is_signed, int divisor_sign, symbol *dst, int dst_offset, symbol *src,
                 int src_offset, int line, const char *file) {
    return s_modulo(is_signed, divisor_sign, dst, dst_offset, src, src_offset, 0, line, file);
}

ocode *o18DIV16A_Iconst(int is_signed, symbol *dst, int dst_offset, int dst_banked,
                        uint32_t constant, int line, const char *file) {
    uint32_t k = constant & 0xFFFF;
    if (k == 0)
        return nullptr;  // division by zero: the value is left as it is
    if (!is_signed && log2(k) >= 0)
        return o18SHR16A_Iconst(0, dst, dst_offset, dst_banked, log2(k), line, file);
    if (is_signed && k == 0xFFFF)
        return o18Negate16(dst, dst_offset, dst_banked, line, file);
    return s_divide(is_signed, dst, dst_offset, nullptr, 0, k, line, file);
}

// The operation on one byte of a power-of-two remainder: AND with the mask
// byte on the register that stands for it, and whether anything came out.
static ocode *s_mask_byte(symbol *reg, int offset, uint32_t mask, bool *emitted, int line,
                          const char *file) {
    int words = 0;
    ocode *list = o18cop8A_Iconst(B_AND, reg, offset, 0, static_cast<int>(mask), &words, line, file);
    *emitted = list != nullptr;
    return list;
}

ocode *o18MOD16A_Iconst(int is_signed, symbol *dst, int dst_offset, int dst_banked,
                        uint32_t constant, int line, const char *file) {
    uint32_t k = constant & 0xFFFF;
    o16_list out = s_list(line, file);
    if (k == 0)
        return nullptr;  // division by zero: the value is left as it is
    if (k == 1 || (is_signed && k == 0xFFFF))
        return o18MOV16_Gconst(dst, dst_offset, dst_banked, INT_CONST, 0, 0, line, file);
    int f = log2(k);
    if (!is_signed && f >= 1) {
        uint32_t mask = 0xFFFF >> (16 - f);
        uint32_t lo = s_byte(mask, 0), hi = s_byte(mask, 1);
        bool lo_done = false, hi_done = false;
        if (dst == INDF0sym) {
            ocode *low = s_mask_byte(POSTINC0sym, 0, lo, &lo_done, line, file);
            if (lo_done)
                s_add(out, low);
            else
                s_opwf(out, MOVF, POSTINC0sym, 0, 1);
            ocode *high = s_mask_byte(POSTDEC0sym, 0, hi, &hi_done, line, file);
            if (hi_done)
                s_add(out, high);
            else
                s_opwf(out, MOVF, POSTDEC0sym, 0, 1);
        } else if (s_is_tblptr(dst)) {
            ocode *low = s_mask_byte(TABLATsym, 0, lo, &lo_done, line, file);
            if (lo_done) {
                if (lo != 0)
                    s_ins(out, i18_TBLRD());
                s_add(out, low);
                s_ins(out, i18_TBLWTPOSTINC());
            } else {
                s_ins(out, i18_TBLRDPOSTINC());
            }
            if (hi != 0)
                s_ins(out, i18_TBLRD());
            s_add(out, s_mask_byte(TABLATsym, 0, hi, &hi_done, line, file));
            s_ins(out, i18_TBLWTPOSTDEC());
        } else {
            ocode *high = s_mask_byte(dst, dst_offset + 1, hi, &hi_done, line, file);
            ocode *low = s_mask_byte(dst, dst_offset, lo, &lo_done, line, file);
            if (lo_done || hi_done)
                s_banksel(out, dst_banked, dst, dst_offset);
            s_add(out, high);
            s_add(out, low);
        }
        return out.head;
    }
    // The constant's sign decides the correction when compiling.
    int divisor_sign = static_cast<int16_t>(k) >= 0 ? DIVISOR_NOT_NEGATIVE : DIVISOR_NEGATIVE;
    return s_modulo(is_signed, divisor_sign, dst, dst_offset, nullptr, 0, k, line, file);
}

#endif
