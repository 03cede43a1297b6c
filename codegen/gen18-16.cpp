// 16-bit operations of a value with a literal, a general constant or a
// second value, the complement of a frame value, and equality with a
// constant.
#include "codegen/gen18-16.h"

#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"
#include "frontend/symtbl.h"
#include "support/compiler_assert.h"

// The instructions of the low and the high byte of a commutative operation.
static void s_cop_types(int cop, int *low, int *high) {
    // Only B_ADD needs a different instruction for the high byte: ADDWFC adds the carry that the
    // low ADDWF left in C, while the bitwise operations treat both bytes alike. Whatever a builder
    // emits between the two bytes must therefore keep C.
    switch (cop) {
    case B_ADD: *low = ADDWF; *high = ADDWFC; return;
    case B_AND: *low = *high = ANDWF; return;
    case B_OR: *low = *high = IORWF; return;
    case B_XOR: *low = *high = XORWF; return;
    default: KORVASH_ASSERT(0);
    }
}

static void s_check_dstsize(int dstsize) { KORVASH_ASSERT(dstsize == 1 || dstsize == 2); }

// A store of W into the destination byte, unless there is none or the
// operation already wrote it in place.
static void s_store(o16_list &out, symbol *dst, int dst_offset, int dst_banked, bool in_place) {
    if (!dst || in_place)
        return;
    s_banksel(out, dst_banked, dst, dst_offset);
    s_ins(out, i18_MOVWF(dst, dst_offset));
}

// When dst and src are the same operand, each result is written straight back to the file register
// (d = 1) and s_store emits nothing. Otherwise the result goes through W. The low result is stored
// before src + 1 is read, so dst's low byte must not be src's high byte.
ocode *o18opLiteral16(int cop, int dstsize, symbol *dst, int dst_offset, int dst_banked,
                      uint32_t literal, symbol *src, int src_offset, int src_banked, int line,
                      const char *file) {
    int low, high;
    s_cop_types(cop, &low, &high);
    s_check_dstsize(dstsize);
    bool in_place = dst == src && dst_offset == src_offset;
    int d = in_place ? 1 : 0;
    o16_list out = s_list(line, file);
    // The whole literal is compared, so 0x12FF takes the general path although its low byte is
    // also 0xFF. In place, this load leaves the low byte as it is, and the high byte is then
    // cleared by ANDWF with 0.
    if (cop == B_AND && literal == 0xFF) {
        // x & 0x00FF: the low byte is the source's own, only loaded.
        s_banksel(out, src_banked, src, src_offset);
        s_opwf(out, MOVF, src, src_offset, 0);
    } else {
        s_movlw(out, s_byte(literal, 0));
        s_banksel(out, src_banked, src, src_offset);
        s_opwf(out, low, src, src_offset, d);
    }
    s_store(out, dst, dst_offset, dst_banked, in_place);
    if (dstsize == 2) {
        s_movlw(out, s_byte(literal, 1));
        // The store of the low result may have selected dst's bank, so src's bank is selected
        // again. For a sum, C is still that of the low byte: 0x0180 + 0x0090 gives 0x80 + 0x90 =
        // 0x10 with carry, then 0x01 + 0x00 + 1 = 0x02, hence 0x0210.
        s_banksel(out, src_banked, src, src_offset);
        s_opwf(out, high, src, src_offset + 1, d);
        s_store(out, dst, dst_offset + 1, dst_banked, in_place);
    }
    return out.head;
}

ocode *o18opGconst16(int cop, int dstsize, symbol *dst, int dst_offset, int dst_banked, int kind,
                     intptr_t value, int32_t addend, symbol *src, int src_offset, int src_banked,
                     int line, const char *file) {
    int low, high;
    s_cop_types(cop, &low, &high);
    s_check_dstsize(dstsize);
    bool in_place = dst == src && dst_offset == src_offset;
    int d = in_place ? 1 : 0;
    o16_list out = s_list(line, file);
    // The byte test is limited to an integer (kind 0), whose value word holds the bytes
    // themselves. For the value 0x1200 the low byte is just loaded, and the high byte still gets
    // its IORWF with 0x12.
    if (cop == B_OR && kind == 0 && s_byte(static_cast<uint32_t>(value), 0) == 0) {
        // x | 0: the low byte is the source's own.
        s_banksel(out, src_banked, src, src_offset);
        s_opwf(out, MOVF, src, src_offset, 0);
    } else {
        s_add(out, o18LoadLiteralW(kind, value, addend, line, file));
        s_banksel(out, src_banked, src, src_offset);
        s_opwf(out, low, src, src_offset, d);
    }
    s_store(out, dst, dst_offset, dst_banked, in_place);
    if (dstsize == 2) {
        // This load stands between ADDWF and ADDWFC, so it has to leave C unchanged.
        s_add(out, o18LoadLiteralHighW(kind, value, addend, line, file));
        s_banksel(out, src_banked, src, src_offset);
        s_opwf(out, high, src, src_offset + 1, d);
        s_store(out, dst, dst_offset + 1, dst_banked, in_place);
    }
    return out.head;
}

ocode *o18opF16(int cop, int dstsize, symbol *dst, int dst_offset, int dst_banked, symbol *first,
                int first_offset, int first_banked, symbol *second, int second_offset,
                int second_banked, int line, const char *file) {
    int low, high;
    s_cop_types(cop, &low, &high);
    s_check_dstsize(dstsize);
    // Storing into FSR0 while the second operand is still read through it:
    // the low result waits in INDF1 until the last read is done.
    bool guard = (first == POSTINC0sym || second == POSTINC0sym) &&
                 (dst == FSR0Lsym || dst == FSR0Hsym);
    // Access through INDF1 does not move FSR1, so the low result parked there is found again by
    // the final MOVFF.
    symbol *low_dst = guard ? INDF1sym : dst;
    int low_offset = guard ? 0 : dst_offset;
    int low_banked = guard ? 0 : dst_banked;
    // The high store below adds its step of 1 to FSR0Lsym and so lands in FSR0H. That is harmless
    // by then, since the second operand's last read came just before it.
    symbol *high_dst = guard ? FSR0Lsym : dst;
    int high_offset = guard ? 0 : dst_offset;
    int high_banked = guard ? 0 : dst_banked;
    o16_list out = s_list(line, file);

    // o18LoadW selects the first operand's bank itself.
    s_add(out, o18LoadW(first, first_offset, first_banked, line, file));
    s_banksel(out, second_banked, second, second_offset);
    s_opwf(out, low, second, second_offset, 0);
    s_store(out, low_dst, low_offset, low_banked, false);

    if (dstsize > 1) {
        s_add(out, o18LoadW(first, first_offset + 1, first_banked, line, file));
        s_banksel(out, second_banked, second, second_offset);
        // POSTINC0 has already moved on to the high byte during the low read, so its offset stays;
        // a plain symbol needs offset + 1.
        s_opwf(out, high, second, second == POSTINC0sym ? second_offset : second_offset + 1, 0);
        // A write through POSTDEC1 moves FSR1 itself, so the operand's offset must not step as
        // well.
        int step = high_dst == POSTDEC1sym ? 0 : 1;
        s_store(out, high_dst, high_offset + step, high_banked, false);
    }
    if (guard)
        s_movff(out, INDF1sym, 0, FSR0Lsym, 0);
    return out.head;
}

// At k == 0 the read through POSTINC2 reaches the low byte and the one through POSTDEC2 the high
// byte, which also puts FSR2 back. For other offsets PLUSW2 adds W as a signed byte, so k and k +
// 1 must both lie in -128 to 127.
ocode *o18ComplementStack16(int k, symbol *dst, int dst_offset, int dst_banked, int line,
                            const char *file) {
    int high_offset = dst == POSTDEC1sym ? dst_offset : dst_offset + 1;
    o16_list out = s_list(line, file);
    if (k == 0) {
        s_opwf(out, COMF, POSTINC2sym, 0, 0);
        s_add(out, o18MovWF(dst, dst_offset, dst_banked, line, file));
        s_opwf(out, COMF, POSTDEC2sym, 0, 0);
    } else {
        s_movlw(out, static_cast<uint32_t>(k));
        s_opwf(out, COMF, PLUSW2sym, 0, 0);
        s_add(out, o18MovWF(dst, dst_offset, dst_banked, line, file));
        // The complement of the low byte has replaced the offset in W, so the offset is loaded
        // afresh.
        s_movlw(out, static_cast<uint32_t>(k + 1));
        s_opwf(out, COMF, PLUSW2sym, 0, 0);
    }
    s_add(out, o18MovWF(dst, high_offset, dst_banked, line, file));
    return out.head;
}

// Bytes are compared low first, and a mismatch there branches to the end with Z clear. The operand
// is not changed, but W is. A pointer is not restored: FSR0 or TBLPTR ends one byte on after an
// early exit and two bytes on after a full comparison.
ocode *o18Equal16_Gconst(symbol *sym, int offset, int banked, int kind, intptr_t value,
                         int32_t addend, int line, const char *file) {
    symbol *end = sym_temp_label(line, file);
    o16_list out = s_list(line, file);
    for (int i = 0; i < 2; ++i) {
        // A zero byte of an integer needs no load, because MOVF alone sets Z for a zero operand.
        // The other kinds take the XORWF form for both bytes. For 0x0100 the low byte is tested
        // with MOVF and the high byte with XORWF against 0x01.
        bool nonzero = kind != 0 || s_byte(static_cast<uint32_t>(value), i) != 0;
        if (nonzero)
            s_add(out, o18StoreLiteralF(WREGsym, 0, 0, kind, value, addend, i, line, file));
        symbol *operand = sym;
        int operand_offset = offset + i;
        if (sym == INDF0sym) {
            operand = POSTINC0sym;
            operand_offset = 0;
        } else if (s_is_tblptr(sym)) {
            s_ins(out, i18_TBLRDPOSTINC());
            operand = TABLATsym;
            operand_offset = 0;
        } else if (i == 0) {
            // One bank select serves both bytes, so they must share a bank and the constant load
            // for byte 1 must not change it.
            s_banksel(out, banked, sym, offset);
        }
        s_opwf(out, nonzero ? XORWF : MOVF, operand, operand_offset, 0);
        if (i == 0)
            s_add(out, objBNZSymbol(end, line, file));
    }
    // Z arrives here clear from the branch, or as the high byte's test left it, so nothing that
    // alters Z may be emitted before the label.
    s_add(out, objLabel(end, line, file));
    return out.head;
}
