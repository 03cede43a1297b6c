// 16-bit moves, constant stores, negation in place, and the advance of the
// pointers FSR0 and TBLPTR by a constant step.
#include "codegen/gen18-16.h"

#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"
#include "support/compiler_assert.h"

// MOVFF carries full addresses, so no bank select is needed and W and STATUS are kept. Through a
// pointer, the low byte is accessed with a post-increment and the high byte with a post-decrement,
// which leaves FSR0 or TBLPTR at the low byte again. Moving an operand onto itself yields null.
ocode *o18MOV16(symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                const char *file) {
    o16_list out = s_list(line, file);
    if (dst == src && dst_offset == src_offset)
        return nullptr;
    if (dst == INDF0sym) {
        s_movff(out, src, src_offset, POSTINC0sym, 0);
        s_movff(out, src, src_offset + 1, POSTDEC0sym, 0);
    } else if (s_is_tblptr(dst)) {
        s_movff(out, src, src_offset, TABLATsym, 0);
        s_ins(out, i18_TBLWTPOSTINC());
        s_movff(out, src, src_offset + 1, TABLATsym, 0);
        s_ins(out, i18_TBLWTPOSTDEC());
    } else if (src == INDF0sym) {
        s_movff(out, POSTINC0sym, 0, dst, dst_offset);
        s_movff(out, POSTDEC0sym, 0, dst, dst_offset + 1);
    } else if (s_is_tblptr(src)) {
        // The table read has to precede each MOVFF, since it is what fills TABLAT with the byte to
        // be copied.
        s_ins(out, i18_TBLRDPOSTINC());
        s_movff(out, TABLATsym, 0, dst, dst_offset);
        s_ins(out, i18_TBLRDPOSTDEC());
        s_movff(out, TABLATsym, 0, dst, dst_offset + 1);
    } else {
        s_add(out, o18MovFFX(2, src, src_offset, dst, dst_offset, line, file));
    }
    return out.head;
}

ocode *o18MOV16_Gconst(symbol *dst, int dst_offset, int dst_banked, int kind, intptr_t value,
                       int32_t addend, int line, const char *file) {
    o16_list out = s_list(line, file);
    if (dst == INDF0sym) {
        // The argument after addend picks the constant's byte, 0 or 1. Each store must access its
        // destination exactly once, or FSR0 would step too far and the high byte would miss its
        // place.
        s_add(out, o18StoreLiteralF(POSTINC0sym, 0, 0, kind, value, addend, 0, line, file));
        s_add(out, o18StoreLiteralF(POSTDEC0sym, 0, 0, kind, value, addend, 1, line, file));
    } else if (s_is_tblptr(dst)) {
        s_add(out, o18StoreLiteralF(TABLATsym, 0, 0, kind, value, addend, 0, line, file));
        s_ins(out, i18_TBLWTPOSTINC());
        s_add(out, o18StoreLiteralF(TABLATsym, 0, 0, kind, value, addend, 1, line, file));
        s_ins(out, i18_TBLWTPOSTDEC());
    } else {
        // Both bytes lie in one bank.
        s_banksel(out, dst_banked, dst, dst_offset);
        s_add(out, o18StoreLiteralF(dst, dst_offset, dst_banked, kind, value, addend, 0, line, file));
        s_add(out,
              o18StoreLiteralF(dst, dst_offset + 1, dst_banked, kind, value, addend, 1, line, file));
    }
    return out.head;
}

// The low byte negated, the high byte complemented plus the carry out of
// the low byte.
ocode *o18Negate16(symbol *dst, int dst_offset, int dst_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    if (dst == INDF0sym) {
        // NEGF sets C only when the byte was 0. COMF and MOVLW keep C, so ADDWFC with W = 0 adds
        // just that carry. 0x1234 becomes 0xCC without carry and 0xED, hence 0xEDCC; 0x1200
        // becomes 0x00 with carry and 0xED + 1, hence 0xEE00.
        s_ins(out, i18_NEGF(POSTINC0sym, 0));
        // The high byte is accessed twice, so INDF0 holds the pointer still here and the ADDWFC
        // steps it back.
        s_opwf(out, COMF, INDF0sym, 0, 1);
        s_movlw(out, 0);
        s_opwf(out, ADDWFC, POSTDEC0sym, 0, 1);
    } else if (s_is_tblptr(dst)) {
        s_ins(out, i18_TBLRD());
        s_ins(out, i18_NEGF(TABLATsym, 0));
        s_ins(out, i18_TBLWTPOSTINC());
        // Table reads and writes do not touch C, so the carry of the low byte survives until the
        // ADDWFC on TABLAT.
        s_ins(out, i18_TBLRD());
        s_opwf(out, COMF, TABLATsym, 0, 1);
        s_movlw(out, 0);
        s_opwf(out, ADDWFC, TABLATsym, 0, 1);
        s_ins(out, i18_TBLWTPOSTDEC());
    } else {
        s_banksel(out, dst_banked, dst, dst_offset);
        s_ins(out, i18_NEGF(dst, dst_offset));
        s_opwf(out, COMF, dst, dst_offset + 1, 1);
        s_movlw(out, 0);
        s_opwf(out, ADDWFC, dst, dst_offset + 1, 1);
    }
    return out.head;
}

// reg += lo (INCF for 1), the first byte of an addition.
static void s_add_low(o16_list &out, symbol *reg, int offset, uint32_t lo) {
    // INCF sets C just as ADDWF does, so an ADDWFC on the next byte may follow either form.
    if (lo == 1) {
        s_opwf(out, INCF, reg, offset, 1);
    } else {
        s_movlw(out, lo);
        s_opwf(out, ADDWF, reg, offset, 1);
    }
}

ocode *o18StepFSR0(int step, int line, const char *file) {
    // The limit matches the six-bit literal of ADDFSR and SUBFSR. A step of 0 emits nothing.
    KORVASH_ASSERT(step >= -63 && step <= 63);
    o16_list out = s_list(line, file);
#if KORVASH_EXTENDED_MODE
    if (step > 0)
        s_ins(out, i18_ADDFSR(0, step));
    else if (step < 0)
        s_ins(out, i18_SUBFSR(0, -step));
#else
    for (; step > 0; --step) {
        // INFSNZ skips the next instruction unless FSR0L wrapped to 0, so FSR0H is incremented
        // just on a carry: 0x01FF becomes 0x0200.
        s_opwf(out, INFSNZ, FSR0Lsym, 0, 1);
        s_opwf(out, INCF, FSR0Lsym, 1, 1);
    }
    for (; step < 0; ++step) {
        // DECF leaves C clear when it borrows.
        s_opwf(out, DECF, FSR0Lsym, 0, 1);
        // Bit 0 of STATUS is C; when it is set there was no borrow and the decrement of FSR0H is
        // skipped. From 0x0200, FSR0L becomes 0xFF with C clear, and FSR0H drops to 0x01.
        s_ins(out, i18_BTFSS(STATUSsym, 0, 0));
        s_opwf(out, DECF, FSR0Lsym, 1, 1);
    }
#endif
    return out.head;
}

// Only the low 16 bits of the step count, so a negative step works by wrapping: 0xFFFF on 0x0200
// gives 0x00 + 0xFF = 0xFF without carry, then 0x02 + 0xFF = 0x01, hence 0x01FF.
ocode *o18BumpRamPointer(uint32_t step, int line, const char *file) {
    uint32_t lo = s_byte(step, 0), hi = s_byte(step, 1);
    o16_list out = s_list(line, file);
    if (lo == 0 && hi == 0)
        return nullptr;
    if (lo == 1 && hi == 0) {
        s_add(out, o18StepFSR0(1, line, file));
    } else if (lo == 0) {
        s_add_low(out, FSR0Lsym, 1, hi);
    } else {
        s_add_low(out, FSR0Lsym, 0, lo);
        // The high addition is needed even when hi is 0, because it brings in the carry of the low
        // byte.
        s_movlw(out, hi);
        s_opwf(out, ADDWFC, FSR0Lsym, 1, 1);
    }
    return out.head;
}

// TBLPTRU is left alone: a near program-memory pointer has 16 bits.
ocode *o18BumpNearRomPointer(uint32_t step, int line, const char *file) {
    uint32_t lo = s_byte(step, 0), hi = s_byte(step, 1);
    o16_list out = s_list(line, file);
    // A carry out of TBLPTRH is dropped. Adding 0x0020 to 0x12F0 gives 0x10 with carry and then
    // 0x13, hence 0x1310. A zero step takes neither branch and leaves the list empty.
    if (lo != 0) {
        s_add_low(out, TBLPTRLsym, 0, lo);
        s_movlw(out, hi);
        s_opwf(out, ADDWFC, TBLPTRLsym, 1, 1);
    } else if (hi != 0) {
        s_add_low(out, TBLPTRLsym, 1, hi);
    }
    return out.head;
}
