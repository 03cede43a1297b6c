// 16-bit shifts in place by a count in a byte or in W, and by a constant.
// Variable counts run a loop counting down W (or, for the arithmetic right
// shift, the byte at FSR1, since RLCF x,W overwrites W); literal branches
// count instruction records from the branch itself.
#include "codegen/gen18-16.h"

#include "codegen/gen18-16util.h"
#include "codegen/gen18-24.h"
#include "codegen/gen18-8.h"


static void s_load_count(o16_list &out, symbol *count, int count_offset, int count_banked) {
    if (count != WREGsym)
        s_add(out, o18LoadW(count, count_offset, count_banked, out.line, out.file));
}

static void s_bz(o16_list &out, int n) { s_add(out, objBZLiteral(n, out.line, out.file)); }
static void s_bnz(o16_list &out, int n) { s_add(out, objBNZLiteral(n, out.line, out.file)); }

// Clears both bytes of a RAM or FSR0 value, and of a program-memory value
// through TABLAT, TBLPTR ending at the low byte again.
static void s_clear_both(o16_list &out, symbol *dst, int dst_offset, int dst_banked) {
    if (dst == INDF0sym) {
        s_ins(out, i18_CLRF(POSTINC0sym, 0));
        s_ins(out, i18_CLRF(POSTDEC0sym, 0));
    } else if (s_is_tblptr(dst)) {
        s_ins(out, i18_CLRF(TABLATsym, 0));
        s_ins(out, i18_TBLWTPOSTINC());
        s_ins(out, i18_TBLWTPOSTDEC());
    } else {
        s_banksel(out, dst_banked, dst, dst_offset);
        s_ins(out, i18_CLRF(dst, dst_offset));
        s_ins(out, i18_CLRF(dst, dst_offset + 1));
    }
}

// W rotated left by s (0 to 7) in at most two instructions.
static void s_rotate_w_left(o16_list &out, uint32_t s) {
    static const int ops[8][2] = {{0, 0},         {RLNCF, 0},     {RLNCF, RLNCF}, {SWAPF, RRNCF},
                                  {SWAPF, 0},     {SWAPF, RLNCF}, {RRNCF, RRNCF}, {RRNCF, 0}};
    for (int op : ops[s & 7])
        if (op) s_opwf(out, op, WREGsym, 0, 0);
}

// The value at FSR0 shifted in place by a count below 16, FSR0 back at the
// low byte: for 8 and more the surviving byte rotated in W, masked and
// stored in the other byte, which becomes 0; below 8 the bits in line as
// o18ShiftIndf0ByConst steps them.
static void s_indf0_by_const(o16_list &out, bool left, uint32_t count) {
    if (count >= 8) {
        const uint32_t s = count - 8;
        s_opwf(out, MOVF, left ? POSTINC0sym : PREINC0sym, 0, 0);
        if (s) {
            s_rotate_w_left(out, left ? s : 8 - s);
            s_ins(out, i18_ANDLW(left ? (0xFFu << s) & 0xFFu : 0xFFu >> s));
        }
        if (left) {
            s_ins(out, i18_MOVWF(POSTDEC0sym, 0));
            s_ins(out, i18_CLRF(INDF0sym, 0));
        } else {
            s_ins(out, i18_CLRF(POSTDEC0sym, 0));
            s_ins(out, i18_MOVWF(INDF0sym, 0));
        }
        return;
    }
    if (count) s_add(out, o18ShiftIndf0ByConst(left, 2, count, out.line, out.file));
}

ocode *o18SHL16A(symbol *dst, int dst_offset, int dst_banked, symbol *count, int count_offset,
                 int count_banked, int nonzero, int line, const char *file) {
    o16_list out = s_list(line, file);
    s_load_count(out, count, count_offset, count_banked);
    if (dst == INDF0sym) {
        // Past the loop when the count is 0 (the other loops test it themselves).
        if (!nonzero) s_opwf(out, MOVF, WREGsym, 0, 0);
        s_add(out, o18ShiftIndf0Loop(true, 2, !nonzero, line, file));
    } else if (s_is_tblptr(dst)) {
        s_add(out, o18ShiftTblLoop(true, 2, line, file));
    } else {
        s_add(out, o18ShiftRamLoop(true, 2, dst, dst_offset, dst_banked ? 1 : 0, line, file));
    }
    return out.head;
}

ocode *o18SHL16A_Iconst(symbol *dst, int dst_offset, int dst_banked, uint32_t count, int line,
                        const char *file) {
    count &= 0xFFFF;
    o16_list out = s_list(line, file);
    if (count == 0)
        return nullptr;
    if (count >= 16) {
        s_clear_both(out, dst, dst_offset, dst_banked);
    } else if (dst == INDF0sym) {
        s_indf0_by_const(out, true, count);
    } else if (!s_is_tblptr(dst)) {
        s_add(out, o18ShiftRamByConst(true, 2, dst, dst_offset, dst_banked, count, line, file));
    } else if (count != 8) {
        s_add(out, o18ShiftTblByConst(true, 2, count, line, file));
    } else {
        s_ins(out, i18_TBLRDPOSTINC());
        s_ins(out, i18_TBLWTPOSTDEC());
        s_ins(out, i18_CLRF(TABLATsym, 0));
        s_ins(out, i18_TBLWT());
    }
    return out.head;
}

ocode *o18SHR16A(int is_signed, symbol *dst, int dst_offset, int dst_banked, symbol *count,
                 int count_offset, int count_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    s_load_count(out, count, count_offset, count_banked);
    s_ins(out, i18_ANDLW(0x0F));
    if (dst == INDF0sym && !is_signed) {
        s_add(out, o18ShiftIndf0Loop(false, 2, true, line, file));
    } else if (dst == INDF0sym) {
        s_bz(out, 7);
        s_ins(out, i18_MOVWF(INDF1sym, 0));
        s_opwf(out, RLCF, PREINC0sym, 0, 0);
        s_opwf(out, RRCF, POSTDEC0sym, 0, 1);
        s_opwf(out, RRCF, INDF0sym, 0, 1);
        s_opwf(out, DECF, INDF1sym, 0, 1);
        s_bnz(out, -4);
    } else if (s_is_tblptr(dst) && !is_signed) {
        s_add(out, o18ShiftTblLoop(false, 2, line, file));
    } else if (s_is_tblptr(dst)) {
        s_bz(out, 11);
        s_ins(out, i18_MOVWF(INDF1sym, 0));
        s_ins(out, i18_TBLRDPREINC());
        s_opwf(out, RLCF, TABLATsym, 0, 0);
        s_opwf(out, RRCF, TABLATsym, 0, 1);
        s_ins(out, i18_TBLWTPOSTDEC());
        s_ins(out, i18_TBLRD());
        s_opwf(out, RRCF, TABLATsym, 0, 1);
        s_ins(out, i18_TBLWT());
        s_opwf(out, DECF, INDF1sym, 0, 1);
        s_bnz(out, -8);
    } else if (!is_signed) {
        s_add(out, o18ShiftRamLoop(false, 2, dst, dst_offset, dst_banked ? 1 : 0, line, file));
    } else {
        s_banksel(out, dst_banked, dst, dst_offset);
        s_bz(out, 7);
        s_ins(out, i18_MOVWF(INDF1sym, 0));
        s_opwf(out, RLCF, dst, dst_offset + 1, 0);
        s_opwf(out, RRCF, dst, dst_offset + 1, 1);
        s_opwf(out, RRCF, dst, dst_offset, 1);
        s_opwf(out, DECF, INDF1sym, 0, 1);
        s_bnz(out, -4);
    }
    return out.head;
}

ocode *o18SHR16A_Iconst(int is_signed, symbol *dst, int dst_offset, int dst_banked,
                        uint32_t count, int line, const char *file) {
    count &= 0xFFFF;
    if (count == 0) return nullptr;
    if (count >= 16) {
        o16_list out = s_list(line, file);
        s_clear_both(out, dst, dst_offset, dst_banked);
        return out.head;
    }
    o16_list out = s_list(line, file);
    if (dst == INDF0sym && !is_signed) {
        s_indf0_by_const(out, false, count);
        return out.head;
    }
    if (dst != INDF0sym && !is_signed) {
        s_add(out, s_is_tblptr(dst) ? o18ShiftTblByConst(false, 2, count, line, file)
                                    : o18ShiftRamByConst(false, 2, dst, dst_offset, dst_banked, count, line, file));
        return out.head;
    }
    s_movlw(out, count);
    s_add(out, o18SHR16A(is_signed, dst, dst_offset, dst_banked, WREGsym, 0, 0, line, file));
    return out.head;
}
