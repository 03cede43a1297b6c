// Byte moves, frame access, pushes and pops, runtime calls, aggregate
// initialisation and trailing-advance removal.
#include "codegen/gen18move.h"

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "support/compiler_assert.h"

// Builds short PIC18 instruction sequences as linked code lists. The builders start from a null
// list and pass it through one append step, one element per program word, so two-word instructions
// such as MOVFF and CALL need two appends in a row. Frame bytes are reached from FSR2 and
// software-stack bytes from FSR1, and W often serves as the frame index, so its old value is lost
// there. Block copies first check how source and destination overlap to choose a direction. The
// remaining helpers trim finished lists and do small integer arithmetic.
ocode *o18AppendInst(ocode *list, ins *inst, int line, const char *file) {
    return objAppend(list, objInst(inst, line, file));
}

// Any element that is not a label counts as one word, whatever its type. A null list gives 0, and
// a list of one label, one MOVLW and one MOVFF gives 3.
int o18CodeWords(const ocode *list) {
    int words = 0;
    for (const ocode *e = list; e; e = e->next) words += e->type != OC_LABEL;
    return words;
}

// Both words of MOVFF src,dst.
static ocode *s_movff(ocode *list, symbol *src, int32_t src_offset, symbol *dst,
                      int32_t dst_offset, int line, const char *file) {
    list = o18AppendInst(list, i18_MOVFF(src, src_offset, dst, dst_offset), line, file);
    return o18AppendInst(list, i18_MOVFF2(src, src_offset, dst, dst_offset), line, file);
}

// No bank select is added even when banked is set, so a caller that stores to a banked symbol has
// to put one in front, for instance with o18BankselIfBanked.
ocode *o18MovWF(symbol *sym, int32_t offset, int banked, int line, const char *file) {
    (void)banked;
    return o18AppendInst(nullptr, i18_MOVWF(sym, offset), line, file);
}

ocode *o18Banksel(symbol *sym, int32_t offset, int line, const char *file) {
    return o18AppendInst(nullptr, i18_BANKSEL(sym, offset), line, file);
}

// A nonzero i18_access means that the operand is addressed through BSR, so just that case needs
// MOVLB. The null result can be appended like an empty list.
ocode *o18BankselIfBanked(symbol *sym, int32_t offset, int line, const char *file) {
    return i18_access(sym) ? o18Banksel(sym, offset, line, file) : nullptr;
}

ocode *o18LoadW(symbol *sym, int32_t offset, int banked, int line, const char *file) {
    ocode *list = nullptr;
    // The indirect symbols are tested before the bank select because they are no ordinary memory
    // operands: here offset and banked are both ignored, and the byte at FSR0 is read without
    // moving FSR0.
    if (sym == INDF0sym) return o18AppendInst(list, i18_opWF(MOVF, INDF0sym, 0, 0), line, file);
    if (sym == TBLPTRLsym) {
        // A table read delivers its byte to TABLAT, not to W, so the MOVF has to follow it.
        list = o18AppendInst(list, i18_TBLRD(), line, file);
        return o18AppendInst(list, i18_opWF(MOVF, TABLATsym, 0, 0), line, file);
    }
    if (sym == INDF2sym) return o18LoadStackW(offset, line, file);
    if (banked) list = o18Banksel(sym, offset, line, file);
    return o18AppendInst(list, i18_opWF(MOVF, sym, offset, 0), line, file);
}

namespace {

// A byte as the block of memory it lies in and its position there: the
// math library's registers form two blocks, AARGB7 .. AARGB0 and AEXP
// upward (REMB0 .. REMB3 on AARGB4 .. AARGB7), BARGB3 .. BARGB0 and BEXP
// upward; every other symbol is a block of its own.
struct byte_place {
    // Two places can be compared only when their blocks are the same symbol; positions in
    // different blocks say nothing about each other.
    const symbol *block;
    int32_t position;
};

byte_place s_place_of(const symbol *sym, int32_t offset) {
#if !KORVASH_EXTENDED_MODE
    const symbol *const a_block[] = {AARGB7sym, AARGB6sym, AARGB5sym, AARGB4sym, AARGB3sym,
                                     AARGB2sym, AARGB1sym, AARGB0sym, AEXPsym};
    const symbol *const remb[] = {REMB0sym, REMB1sym, REMB2sym, REMB3sym};
    const symbol *const b_block[] = {BARGB3sym, BARGB2sym, BARGB1sym, BARGB0sym, BEXPsym};
    // A null symbol skips the tables and becomes a block of its own, keeping its offset.
    if (sym) {
        // The tables run in ascending address order, so the index is the position. AARGB1 is entry
        // 6, and AARGB1 + 1 gives position 7, the same place as AARGB0. REMB0 + 1 gives 3 - 0 + 1
        // = 4, which is AARGB3.
        for (int32_t k = 0; k < 9; ++k)
            if (sym == a_block[k]) return {AARGB7sym, k + offset};
        for (int32_t k = 0; k < 4; ++k)
            if (sym == remb[k]) return {AARGB7sym, 3 - k + offset};
        for (int32_t k = 0; k < 5; ++k)
            if (sym == b_block[k]) return {BARGB3sym, k + offset};
    }
#endif
    return {sym, offset};
}

}  // namespace

bool o18PlacesOverlap(const symbol *a, int32_t a_offset, unsigned a_bytes, const symbol *b,
                      int32_t b_offset, unsigned b_bytes) {
    byte_place x = s_place_of(a, a_offset), y = s_place_of(b, b_offset);
    // Two half-open ranges meet when each starts before the other ends. Bytes 6 and 7 against byte
    // 7 overlap (6 < 8 and 7 < 8); bytes 4 and 5 against byte 6 do not. The casts keep the
    // arithmetic signed, as a position can be negative.
    return x.block == y.block && x.position < y.position + (int32_t)b_bytes &&
           y.position < x.position + (int32_t)a_bytes;
}

bool o18OverwritesUnread(unsigned n, const symbol *src, int32_t src_offset, const symbol *dst,
                         int32_t dst_offset) {
    byte_place from = s_place_of(src, src_offset), to = s_place_of(dst, dst_offset);
    // With n = 4, a destination 1 to 3 bytes above the source is unsafe for an ascending pass. At
    // distance 0 each byte is written back onto itself, from 4 on the ranges are apart, and below
    // the source each byte has been read before it is overwritten.
    return from.block == to.block && to.position > from.position &&
           to.position < from.position + (int32_t)n;
}

ocode *o18MovFFX(unsigned n, symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset,
                 int line, const char *file) {
    bool downward = o18OverwritesUnread(n, src, src_offset, dst, dst_offset);
    ocode *list = nullptr;
    for (unsigned k = 0; k < n; ++k) {
        // Moving 3 bytes from x to x + 1 goes downward: byte 2, then 1, then 0. Ascending order
        // would write x + 1 first and spread byte 0 over the whole destination. For n = 0 the list
        // stays null.
        int32_t i = (int32_t)(downward ? n - 1 - k : k);
        list = s_movff(list, src, src_offset + i, dst, dst_offset + i, line, file);
    }
    return list;
}

ocode *o18MovSS(int src_k, int dst_k, int line, const char *file) {
    ocode *list = o18AppendInst(nullptr, i18_MOVSS(src_k, dst_k), line, file);
    return o18AppendInst(list, i18_MOVSS2(src_k, dst_k), line, file);
}

ocode *o18MovSF(int k, symbol *dst, int32_t dst_offset, int line, const char *file) {
    ocode *list = o18AppendInst(nullptr, i18_MOVSF(k, dst, dst_offset), line, file);
    return o18AppendInst(list, i18_MOVSF2(k, dst, dst_offset), line, file);
}

ocode *o18MoveWToStack(int k, int line, const char *file) {
    if (k == 0) return o18AppendInst(nullptr, i18_MOVWF(INDF2sym, 0), line, file);
    // PLUSW2 needs W = k, so W waits in the free byte at FSR1.
    ocode *list = o18AppendInst(nullptr, i18_MOVWF(INDF1sym, 0), line, file);
    // From here W holds k, not the value to store. The byte at FSR1 is free by the stack
    // convention, so parking the value there destroys nothing pushed.
    list = o18AppendInst(list, i18_MOVLW(k), line, file);
    return s_movff(list, INDF1sym, 0, PLUSW2sym, 0, line, file);
}

ocode *o18MoveFToStack(symbol *sym, int32_t offset, int k, int line, const char *file) {
    if (k == 0) return s_movff(nullptr, sym, offset, INDF2sym, 0, line, file);
    // PLUSW2 adds W to FSR2 as a signed byte, so k has to lie in -128 .. 127. W is overwritten
    // before the source is read, so the source must not be W itself.
    ocode *list = o18AppendInst(nullptr, i18_MOVLW(k), line, file);
    return s_movff(list, sym, offset, PLUSW2sym, 0, line, file);
}

ocode *o18LoadStackW(int k, int line, const char *file) {
    if (k == 0) return o18AppendInst(nullptr, i18_opWF(MOVF, INDF2sym, 0, 0), line, file);
    ocode *list = o18AppendInst(nullptr, i18_MOVLW(k), line, file);
    // W serves as index and destination at once: the address is formed from k before the loaded
    // byte replaces it.
    return o18AppendInst(list, i18_opWF(MOVF, PLUSW2sym, 0, 0), line, file);
}

ocode *o18LoadStack(int k, symbol *dst, int32_t dst_offset, int n, int line, const char *file) {
    // This pair takes 4 words and leaves W alone. The general loop would need 5: MOVFF from INDF2,
    // MOVLW 1 and MOVFF from PLUSW2.
    if (k == 0 && n == 2) {
        // Up and back down again: FSR2 ends where it started.
        ocode *list = s_movff(nullptr, POSTINC2sym, 0, dst, dst_offset, line, file);
        return s_movff(list, POSTDEC2sym, 0, dst, dst_offset + 1, line, file);
    }
    ocode *list = nullptr;
    for (int i = 0; i < n; ++i) {
        // Offset 0 needs no index. For k = -2 and n = 3 the loop loads W with 0xFE, then 0xFF, and
        // reads the last byte through INDF2.
        if (k + i == 0) {
            list = s_movff(list, INDF2sym, 0, dst, dst_offset + i, line, file);
        } else {
            list = o18AppendInst(list, i18_MOVLW((k + i) & 0xFF), line, file);
            list = s_movff(list, PLUSW2sym, 0, dst, dst_offset + i, line, file);
        }
    }
    return list;
}

// Pushes byte first + j * step of sym+offset for j = 0 .. n-1.
static ocode *s_push(symbol *sym, int32_t offset, int n, int first, int step, int line,
                     const char *file) {
    ocode *list = nullptr;
    for (int j = 0; j < n; ++j)
        list = s_movff(list, sym, offset + first + j * step, POSTINC1sym, 0, line, file);
    return list;
}

// Pops n bytes into byte first + j * step of sym+offset, j = 0 .. n-1: the
// last byte pushed comes first. FSR1 steps back onto the top byte, each
// further byte is read on the way down, and the final one through INDF1, so
// that FSR1 ends on the byte where the pushes began.
static ocode *s_pop(symbol *sym, int32_t offset, int n, int first, int step, int line,
                    const char *file) {
    // Without this exit an empty pop would still emit the step back and leave FSR1 one byte too
    // low.
    if (n <= 0) return nullptr;
    // The destination operand 1 writes the byte back to where it was read, so the effect wanted is
    // the decrement. After two pushes from address p, FSR1 is p + 2; this makes it p + 1, the
    // first read leaves it at p, and the INDF1 read keeps it there.
    ocode *list = o18AppendInst(nullptr, i18_opWF(MOVF, POSTDEC1sym, 0, 1), line, file);
    for (int j = 0; j < n; ++j) {
        symbol *from = j == n - 1 ? INDF1sym : POSTDEC1sym;
        list = s_movff(list, from, 0, sym, offset + first + j * step, line, file);
    }
    return list;
}

// For n = 3 this pushes bytes 0, 1, 2; o18Pop then receives them as 2, 1, 0 and puts each back in
// its own place. Pairing it with o18PopRev would reverse the bytes instead.
ocode *o18Push(symbol *sym, int32_t offset, int n, int line, const char *file) {
    return s_push(sym, offset, n, 0, 1, line, file);
}

ocode *o18PushRev(symbol *sym, int32_t offset, int n, int line, const char *file) {
    return s_push(sym, offset, n, n - 1, -1, line, file);
}

ocode *o18Pop(symbol *sym, int32_t offset, int n, int line, const char *file) {
    return s_pop(sym, offset, n, n - 1, -1, line, file);
}

ocode *o18PopRev(symbol *sym, int32_t offset, int n, int line, const char *file) {
    return s_pop(sym, offset, n, 0, 1, line, file);
}

ocode *o18CallTULVARK(symbol *routine, int line, const char *file) {
    ocode *list = o18AppendInst(nullptr, i18_CALL(routine, 0, 0), line, file);
    return o18AppendInst(list, i18_CALL2(routine, 0), line, file);
}

// Whether the element is MOVF sym,F.
static bool s_is_movf_f(const ocode *e, const symbol *sym) {
    // The instruction pointer is meaningful for OC_INST elements only, so the type is tested
    // before it is read.
    if (e->type != OC_INST) return false;
    const ins *inst = e->data.inst.ins;
    // The destination must be literal 1, the file register. A MOVF with destination W loads a
    // value as well as moving the pointer, so it has to stay.
    return inst->opcode == MOVF && inst->operand[0].type == SYMBOL_OP &&
           inst->operand[0].data.symbol.sym == sym && inst->operand[1].type == LITERAL_OP &&
           inst->operand[1].data.literal == 1;
}

static bool s_is_inst(const ocode *e, int opcode) {
    return e->type == OC_INST && e->data.inst.ins->opcode == opcode;
}

// Removes the trailing elements that the predicate accepts.
template <typename Removable>
static ocode *s_remove_trailing(ocode *list, int *count, Removable removable) {
    // The count is cleared before the null test, so an empty list reports 0 and not a stale
    // number.
    if (count) *count = 0;
    if (!list) return nullptr;
    ocode *last = list;
    while (last->next) last = last->next;
    // Trimming stops at the first element that is not accepted, seen from the end: in A, P, B, P,
    // P the last two go, the P before B stays, and the count is 3.
    while (last && removable(last)) {
        ocode *prev = last->prev;
        if (prev) prev->next = nullptr;
        // The element is unlinked on both sides before it is freed, so the list kept no longer
        // refers to it.
        last->prev = nullptr;
        ocodeFree(last);
        if (last == list) list = nullptr;
        last = prev;
    }
    if (count)
        for (const ocode *e = list; e; e = e->next) ++*count;
    return list;
}

ocode *o18RemoveTrailingPOSTINCs(ocode *list, int *count) {
    return s_remove_trailing(list, count, [](const ocode *e) { return s_is_movf_f(e, POSTINC0sym); });
}

ocode *o18RemoveTrailingPOSTDECs(ocode *list, int *count) {
    return s_remove_trailing(list, count, [](const ocode *e) { return s_is_movf_f(e, POSTDEC0sym); });
}

ocode *o18RemoveTrailingTBLRDPOSTINCs(ocode *list, int *count) {
    return s_remove_trailing(list, count, [](const ocode *e) { return s_is_inst(e, TBLRDPOSTINC); });
}

ocode *o18RemoveTrailingTBLRDPOSTDECs(ocode *list, int *count) {
    return s_remove_trailing(list, count, [](const ocode *e) { return s_is_inst(e, TBLRDPOSTDEC); });
}

int count_set_bits(uint32_t value) {
    int n = 0;
    // Each round clears the lowest 1 bit, so the loop runs once per set bit: 1011 becomes 1010,
    // 1000, 0.
    for (; value; value &= value - 1) ++n;
    return n;
}

int log2(uint32_t value) {
    // Zero needs its own test because it would pass the single-bit test. For 8, 8 & 7 is 0, and
    // the shifts to 4, 2 and 1 count to 3.
    if (value == 0 || (value & (value - 1)) != 0) return -1;
    int n = 0;
    while (value >>= 1) ++n;
    return n;
}
