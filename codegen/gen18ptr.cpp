// Loading addresses into file-select registers and pointers.
#include "codegen/gen18ptr.h"

#include <cstring>

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "ir/gensymbols.h"
#include "options/options.h"
#include "support/compiler_assert.h"

// The low register of FSRn; its high register is the operand offset 1.
static symbol *s_fsr_low(int n) {
    // The number indexes the table below, so anything outside 0 .. 2 would read past it.
    KORVASH_ASSERT(n == 0 || n == 1 || n == 2);
    symbol *const registers[] = {FSR0Lsym, FSR1Lsym, FSR2Lsym};
    return registers[n];
}

ocode *o18LoadFSR(int n, symbol *sym, int32_t offset, int line, const char *file) {
    symbol *low = s_fsr_low(n);
    // LFSR takes two words and does not go through W. The other form takes four words and leaves
    // the high address byte in W, so callers cannot rely on W surviving.
    if (lfsr_valid) {
        ocode *list = o18AppendInst(nullptr, i18_LFSR(sym, offset, n), line, file);
        return o18AppendInst(list, i18_LFSR2(sym, offset, n), line, file);
    }
    ocode *list = o18AppendInst(nullptr, i18_LADDRL(sym, offset), line, file);
    list = o18AppendInst(list, i18_MOVWF(low, 0), line, file);
    list = o18AppendInst(list, i18_LADDRH(sym, offset), line, file);
    return o18AppendInst(list, i18_MOVWF(low, 1), line, file);
}

ocode *o18LoadScnEndFSR(symbol *section, int32_t offset, int n, int line, const char *file) {
    symbol *low = s_fsr_low(n);
    // Only the first character is compared, so this checks that the name starts with a dot and
    // nothing more.
    KORVASH_ASSERT(!strncmp(".", section->name, 1));
    if (lfsr_valid) {
        ocode *list = o18AppendInst(nullptr, i18_LFSRSCNEND(section, offset, n), line, file);
        return o18AppendInst(list, i18_LFSRSCNEND2(section, offset, n), line, file);
    }
    ocode *list = o18AppendInst(nullptr, i18_LSCNENDL(section, offset), line, file);
    list = o18AppendInst(list, i18_MOVWF(low, 0), line, file);
    list = o18AppendInst(list, i18_LSCNENDH(section, offset), line, file);
    return o18AppendInst(list, i18_MOVWF(low, 1), line, file);
}

// The number of the file-select register that the symbol names as a whole
// (FSRn) or by one of its bytes (FSRnL, FSRnH), else -1. Compared by
// identity: a variable that happens to be called "FSR0x" is no register.
static int s_fsr_named_by(const symbol *sym) {
    // A row lists the three symbols of one register, so its index is the register number; FSR1,
    // FSR1L and FSR1H all give 1.
    const symbol *const registers[3][3] = {{FSR0sym, FSR0Lsym, FSR0Hsym},
                                           {FSR1sym, FSR1Lsym, FSR1Hsym},
                                           {FSR2sym, FSR2Lsym, FSR2Hsym}};
    for (int n = 0; n < 3; n++)
        for (const symbol *r : registers[n])
            if (sym == r)
                return n;
    return -1;
}

ocode *o18LoadAddressF(int n, symbol *dst, int32_t dst_offset, int banked, symbol *src,
                       int32_t src_offset, int line, const char *file) {
    (void)banked;
    int fsr = s_fsr_named_by(dst);
    if (fsr >= 0) {
        // A file-select register takes a two-byte data address, so a three-byte request cannot be
        // met. Both bytes are loaded even if dst names just the high one, and dst_offset plays no
        // part on this path.
        KORVASH_ASSERT(n == 2);
        return o18LoadFSR(fsr, src, src_offset, line, file);
    }
    // The bytes pass through W, lowest first. As banked is ignored, a destination reached through
    // BSR needs its bank selected beforehand.
    ocode *list = o18AppendInst(nullptr, i18_LADDRL(src, src_offset), line, file);
    list = o18AppendInst(list, i18_MOVWF(dst, dst_offset), line, file);
    list = o18AppendInst(list, i18_LADDRH(src, src_offset), line, file);
    list = o18AppendInst(list, i18_MOVWF(dst, dst_offset + 1), line, file);
    if (n == 3) {
        list = o18AppendInst(list, i18_LADDRU(src, src_offset), line, file);
        list = o18AppendInst(list, i18_MOVWF(dst, dst_offset + 2), line, file);
    }
    return list;
}

ocode *o18LoadStackSymAddress(int k, symbol *dst, int32_t dst_offset, int banked, int line,
                              const char *file) {
    // FSR2 already holds the address, so both bytes are copied by MOVFF, which leaves W alone and
    // needs no bank select.
    if (k == 0) return o18MovFFX(2, FSR2Lsym, 0, dst, dst_offset, line, file);
    // The bank select covers the MOVWF stores below and has to precede both of them.
    ocode *list = banked ? o18Banksel(dst, dst_offset, line, file) : nullptr;
    list = o18AppendInst(list, i18_opWF(MOVF, FSR2Lsym, 0, 0), line, file);
    list = o18AppendInst(list, i18_ADDLW(k), line, file);
    list = o18AppendInst(list, i18_MOVWF(dst, dst_offset), line, file);
    // A k outside 0 .. 255 has a nonzero second byte. With FSR2 = 0x0201 and k = -3, the low sum
    // 0x01 + 0xFD is 0xFE without carry, and the high sum 0xFF + 0x02 gives 0x01: the address
    // 0x01FE.
    if (stack_multi_bank_flag || ((k >> 8) & 0xFF) != 0) {
        // The stack may cross a bank boundary, or a negative k borrows from
        // the high byte: carry into it.
        list = o18AppendInst(list, i18_MOVLW((k >> 8) & 0xFF), line, file);
        // The carry still comes from the ADDLW, as MOVWF and MOVLW leave it unchanged; an
        // instruction that alters it must not be put between them. The sum goes to W, so FSR2
        // itself keeps its value.
        list = o18AppendInst(list, i18_opWF(ADDWFC, FSR2Lsym, 1, 0), line, file);
        return o18AppendInst(list, i18_MOVWF(dst, dst_offset + 1), line, file);
    }
    // With the stack in one bank and k in 1 .. 255 the high byte is that of FSR2 and can be
    // copied: 0x0210 + 5 is 0x0215.
    return objAppend(list, o18MovFFX(1, FSR2Lsym, 1, dst, dst_offset + 1, line, file));
}
