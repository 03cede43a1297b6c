#include "select/shapes-shift16.h"

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "select/attribstack.h"
#include "support/compiler_assert.h"

shift16_place shift16_frame(const attrib_entry &entry) { return {nullptr, entry.loc_offset, false}; }

shift16_place shift16_ram(const attrib_entry &entry, bool banked) {
    return {entry.loc_sym, entry.loc_offset, banked};
}

namespace {

const int carry_bit = 0;  // C in STATUS

// Counts 9 to 15 keep one byte: rotated into W (first), once more inside W
// (second, 0 for none), masked. Written for the left shift.
struct byte_rotation {
    int first;
    int second;
    int mask;
};

const byte_rotation left_rotations[] = {
    {RLNCF, 0, 0xFE},     // 9
    {RLNCF, RLNCF, 0xFC}, // 10
    {SWAPF, RRNCF, 0xF8}, // 11
    {SWAPF, 0, 0xF0},     // 12
    {SWAPF, RLCF, 0xE0},  // 13
    {RRNCF, RRNCF, 0xC0}, // 14
    {RRNCF, 0, 0x80},     // 15
};

int mirror_rotate(bool left, int op) {
    if (left) return op;
    switch (op) {
    case RLNCF: return RRNCF;
    case RRNCF: return RLNCF;
    case RLCF: return RRCF;
    case RRCF: return RLCF;
    default: return op;
    }
}

int mirror_mask(bool left, int mask) {
    if (left) return mask;
    int out = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (mask & (1 << bit)) out |= 0x80 >> bit;
    return out;
}

bool same_place(const shift16_place &a, const shift16_place &b) {
    return a.sym == b.sym && a.offset == b.offset;
}

// Builds one code list; every instruction carries the node's line and file.
struct sequence {
    ocode *head = nullptr;
    int line;
    const char *file;

    void add(ins *i) { head = objAppend(head, objInst(i, line, file)); }
    void add(ocode *list) { head = objAppend(head, list); }

    void banksel(const shift16_place &p) { add(o18Banksel(p.sym, p.offset, line, file)); }
    // op p.byte,W
    void read(int op, const shift16_place &p, int byte) {
        if (p.sym) add(i18_opWF(op, p.sym, p.offset + byte, 0));
        else add(i18_opWF_idx(op, p.offset + byte, 0));
    }
    // op p.byte,F
    void modify(int op, const shift16_place &p, int byte) {
        if (p.sym) add(i18_opWF(op, p.sym, p.offset + byte, 1));
        else add(i18_opWF_idx(op, p.offset + byte, 1));
    }
    void store(const shift16_place &p, int byte) {
        if (p.sym) add(i18_MOVWF(p.sym, p.offset + byte));
        else add(i18_MOVWF_idx(p.offset + byte));
    }
    void clear(const shift16_place &p, int byte) {
        if (p.sym) add(i18_CLRF(p.sym, p.offset + byte));
        else add(i18_CLRF_idx(p.offset + byte));
    }
    void set_bit(const shift16_place &p, int byte, int bit) {
        if (p.sym) add(i18_BSF(p.sym, p.offset + byte, bit));
        else add(i18_BSF_idx(p.offset + byte, bit));
    }
    void clear_carry() { add(i18_BCF(STATUSsym, 0, carry_bit)); }
    // A byte copied by the move that the two kinds allow: MOVSS, MOVSF,
    // MOVFF, or through W from RAM into a slot.
    void move(const shift16_place &s, int sb, const shift16_place &d, int db) {
        if (!s.sym && !d.sym) add(o18MovSS(s.offset + sb, d.offset + db, line, file));
        else if (!s.sym) add(o18MovSF(s.offset + sb, d.sym, d.offset + db, line, file));
        else if (d.sym) add(o18MovFFX(1, s.sym, s.offset + sb, d.sym, d.offset + db, line, file));
        else {
            read(MOVF, s, sb);
            store(d, db);
        }
    }
    // One single-bit step in place: the byte the bits leave first.
    void step(bool left, const shift16_place &d) {
        clear_carry();
        modify(left ? RLCF : RRCF, d, left ? 0 : 1);
        modify(left ? RLCF : RRCF, d, left ? 1 : 0);
    }
    // count single-bit steps in place over the bytes first to last, the
    // carry walking from first, each step cleared into it first.
    void steps(bool left, const shift16_place &d, int first, int last, int count) {
        const int dir = first <= last ? 1 : -1;
        for (int n = 0; n < count; ++n) {
            clear_carry();
            for (int i = first; i != last + dir; i += dir) modify(left ? RLCF : RRCF, d, i);
        }
    }
};

}  // namespace

ocode *shift16_by_const(bool left, const shift16_place &src, const shift16_place &dst, int count,
                        int line, const char *file) {
    KORVASH_ASSERT(count >= 1 && count <= 255);
    KORVASH_ASSERT(!(src.sym && dst.sym));
    sequence out{nullptr, line, file};
    const bool in_place = same_place(src, dst);
    // The byte the surviving bits come from and the byte they go to.
    const int from = left ? 0 : 1;
    const int to = left ? 1 : 0;
    if (count <= 6 && count >= 3 && (count != 4 || in_place))
        return shift_bytes_by_const(left, 2, src, dst, count, line, file);
    if (src.banked && count < 16) out.banksel(src);
    if (dst.banked) out.banksel(dst);
    if (count >= 16) {
        out.clear(dst, 0);
        out.clear(dst, 1);
    } else if (count <= 2) {
        if (in_place) {
            out.step(left, dst);
        } else {
            const int rotate = left ? RLCF : RRCF;
            out.clear_carry();
            out.read(rotate, src, from);
            out.store(dst, from);
            out.read(rotate, src, to);
            out.store(dst, to);
        }
        if (count == 2) out.step(left, dst);
    } else if (count == 4) {
        const int mask = left ? 0xF0 : 0x0F;
        out.read(SWAPF, src, to);
        out.add(i18_ANDLW(mask));
        out.store(dst, to);
        out.read(SWAPF, src, from);
        out.add(i18_ANDLW(mask ^ 0xFF));
        out.modify(IORWF, dst, to);
        out.read(SWAPF, src, from);
        out.add(i18_ANDLW(mask));
        out.store(dst, from);
    } else if (count == 7) {
        // Rotate the pair one place the other way: the carry then holds the
        // single bit that stays in its own byte.
        const int rotate = left ? RRCF : RLCF;
        out.read(rotate, src, to);
        out.read(rotate, src, from);
        out.store(dst, to);
        out.clear(dst, from);
        out.add(objBNCLiteral(2, line, file));
        out.set_bit(dst, from, left ? 7 : 0);
    } else if (count == 8) {
        out.move(src, from, dst, to);
        out.clear(dst, from);
    } else {
        const byte_rotation &r = left_rotations[count - 9];
        out.read(mirror_rotate(left, r.first), src, from);
        if (r.second) out.add(i18_opWF(mirror_rotate(left, r.second), WREGsym, 0, 0));
        out.add(i18_ANDLW(mirror_mask(left, r.mask)));
        out.store(dst, to);
        out.clear(dst, from);
    }
    return out.head;
}

namespace {

// One way of shifting `bytes` bytes at src by moved whole bytes and then
// `steps` single bits into dst. Plain: the bytes moved by moved, then the
// steps in the shift's direction (where one byte holds bits, a rotation in
// W and a mask). Opposite (moved below bytes - 1): the bytes moved by
// moved + 1 and the byte that then falls off read into W first, then
// 8 - steps steps the other way over W and the bytes that hold bits, which
// pull the bits of W back in; the carry shifted into W needs no clearing.
ocode *s_shift_bytes(bool left, int bytes, const shift16_place &src, const shift16_place &dst,
                     int moved, int steps, bool opposite, int line, const char *file) {
    sequence out{nullptr, line, file};
    const bool in_place = same_place(src, dst);
    // The bank last selected: every banked access selects its own first.
    const symbol *selected = nullptr;
    auto select = [&](const shift16_place &p) {
        if (p.banked && selected != p.sym) out.banksel(p);
        if (p.sym) selected = p.sym;
    };
    const int by = opposite ? moved + 1 : moved;
    // The source byte W keeps: the one a move by moved + 1 drops.
    const int kept = left ? bytes - 1 - moved : moved;
    auto read_kept = [&] {
        select(src);
        out.read(MOVF, src, kept);
    };
    // In place, the moves would overwrite it; MOVFF and MOVSS leave W alone
    // (a move through W only copies RAM into a slot, never in place).
    if (opposite && in_place) read_kept();
    // The bytes are copied in the order that reads each source byte before
    // its place is written when src is dst: from the top down for a left
    // shift, from the bottom up for a right one.
    for (int n = 0; n < bytes; ++n) {
        const int i = left ? bytes - 1 - n : n;
        const int from = left ? i - by : i + by;
        if (from >= 0 && from < bytes) {
            if (in_place && from == i) continue;
            if (src.sym && !dst.sym) select(src);
            out.move(src, from, dst, i);
        } else {
            select(dst);
            out.clear(dst, i);
        }
    }
    if (opposite) {
        if (!in_place) read_kept();
        select(dst);
        // The bytes that hold bits, walked from W's side.
        const int first = left ? bytes - 1 : 0;
        const int last = left ? moved : bytes - 1 - moved;
        const int dir = left ? -1 : 1;
        const int rotate = left ? RRCF : RLCF;
        for (int n = 0; n < 8 - steps; ++n) {
            out.add(i18_opWF(rotate, WREGsym, 0, 1));
            for (int i = first; i != last + dir; i += dir) out.modify(rotate, dst, i);
        }
    } else if (steps >= 2 && moved == bytes - 1) {
        // One byte holds bits: rotated in W and masked, as the 16-bit
        // shifts by 9 to 15 do.
        select(dst);
        const byte_rotation &r = left_rotations[steps - 1];
        const int byte = left ? bytes - 1 : 0;
        out.read(mirror_rotate(left, r.first), dst, byte);
        if (r.second) out.add(i18_opWF(mirror_rotate(left, r.second), WREGsym, 0, 0));
        out.add(i18_ANDLW(mirror_mask(left, r.mask)));
        out.store(dst, byte);
    } else if (steps) {
        select(dst);
        // The bytes that hold bits: above the cleared ones of a left shift,
        // below those of a right one; the carry walks from the lowest up
        // (left) or from the highest down (right).
        out.steps(left, dst, left ? moved : bytes - 1 - moved, left ? bytes - 1 : 0, steps);
    }
    return out.head;
}

}  // namespace

ocode *shift_bytes_by_const(bool left, int bytes, const shift16_place &src,
                            const shift16_place &dst, int count, int line, const char *file) {
    KORVASH_ASSERT(bytes >= 2 && bytes <= 4 && count >= 0 && count < 8 * bytes);
    const int moved = count / 8, steps = count % 8;
    ocode *plain = s_shift_bytes(left, bytes, src, dst, moved, steps, false, line, file);
    if (steps == 0 || moved >= bytes - 1) return plain;
    ocode *opposite = s_shift_bytes(left, bytes, src, dst, moved, steps, true, line, file);
    if (o18CodeWords(opposite) < o18CodeWords(plain)) {
        objFree(plain);
        return opposite;
    }
    objFree(opposite);
    return plain;
}

ocode *shift16_w_zero_extended(bool left, int k, int count, int line, const char *file) {
    sequence out{nullptr, line, file};
    const shift16_place d{nullptr, k, false};
    if (left) {
        KORVASH_ASSERT(count >= 7 && count <= 255);
        if (count >= 16) {
            out.clear(d, 0);
            out.clear(d, 1);
        } else if (count == 7) {
            out.clear_carry();
            out.add(i18_opWF(RRCF, WREGsym, 0, 0));
            out.store(d, 1);
            out.clear(d, 0);
            out.add(objBNCLiteral(2, line, file));
            out.set_bit(d, 0, 7);
        } else {
            if (count > 8) {
                const byte_rotation &r = left_rotations[count - 9];
                out.add(i18_opWF(r.first, WREGsym, 0, 0));
                if (r.second) out.add(i18_opWF(r.second, WREGsym, 0, 0));
                out.add(i18_ANDLW(r.mask));
            }
            out.clear(d, 0);
            out.store(d, 1);
        }
        return out.head;
    }
    KORVASH_ASSERT(count >= 1 && count <= 255);
    if (count >= 7) {
        out.clear(d, 0);
        out.clear(d, 1);
        if (count == 7) {
            out.add(i18_opWF(RLCF, WREGsym, 0, 1));
            out.modify(RLCF, d, 0);
        }
        return out.head;
    }
    // Right by 1 to 6: the low byte is W with the bits that leave masked
    // off, rotated into place without the carry.
    struct w_right {
        int swaps;      // SWAPF WREG,W first
        int left_rots;  // RLNCF WREG,F before the mask
        int mask;
        int right_rots; // RRNCF [k],F after the store
    };
    const w_right table[] = {
        {0, 0, 0xFE, 1}, {0, 0, 0xFC, 2}, {0, 0, 0xF8, 3},
        {1, 0, 0x0F, 0}, {1, 0, 0x0E, 1}, {0, 2, 0x03, 0},
    };
    const w_right &r = table[count - 1];
    out.clear(d, 1);
    if (r.swaps) out.add(i18_opWF(SWAPF, WREGsym, 0, 0));
    for (int i = 0; i < r.left_rots; ++i) out.add(i18_opWF(RLNCF, WREGsym, 0, 1));
    out.add(i18_ANDLW(r.mask));
    out.store(d, 0);
    for (int i = 0; i < r.right_rots; ++i) out.modify(RRNCF, d, 0);
    return out.head;
}

ocode *shift16_counted_loop(bool left, const shift16_place &dst, int count, int line,
                            const char *file) {
    count &= 0xFF;
    if (count == 0) return nullptr;
    if (count < 16) return shift_bytes_by_const(left, 2, dst, dst, count, line, file);
    sequence out{nullptr, line, file};
    if (dst.banked) out.banksel(dst);
    out.clear(dst, 0);
    out.clear(dst, 1);
    return out.head;
}

ocode *shr16_ram_by_const(const attrib_entry &src, bool src_banked, const attrib_entry &dst,
                          bool dst_banked, int count, int line, const char *file) {
    KORVASH_ASSERT(count == 0 || count == 1 || count == 2 || (count >= 7 && count <= 15));
    sequence out{nullptr, line, file};
    const shift16_place s = shift16_ram(src, src_banked);
    const shift16_place d = shift16_ram(dst, dst_banked);
    if (count == 0) return nullptr;
    if (count <= 10) {
        if (dst_banked) out.banksel(d);
        if (count <= 2) {
            for (int pass = 0; pass < count; ++pass) out.step(false, d);
        } else if (count == 7) {
            out.read(RLCF, s, 0);
            out.read(RLCF, s, 1);
            out.store(d, 0);
            out.clear(d, 1);
            out.add(objBNCLiteral(2, line, file));
            out.set_bit(d, 1, 0);
        } else {
            out.move(s, 1, d, 0);
            out.clear(d, 1);
            for (int pass = 8; pass < count; ++pass) {
                out.clear_carry();
                out.modify(RRCF, d, 0);
            }
        }
        return out.head;
    }
    // 11 to 15: the high byte is read into W, the high result byte cleared,
    // W rotated and masked into the low result byte.
    struct high_rotation {
        int first;
        int w_ops[3];
        bool clear_after_w_ops;
        int mask;
    };
    const high_rotation table[] = {
        {MOVF, {RRCF, RRCF, RRCF}, false, 0x1F},  // 11
        {SWAPF, {0, 0, 0}, false, 0x0F},         // 12
        {SWAPF, {RRCF, 0, 0}, false, 0x07},      // 13
        {RLNCF, {RLNCF, 0, 0}, true, 0x03},      // 14
        {RLNCF, {0, 0, 0}, false, 0x01},         // 15
    };
    const high_rotation &r = table[count - 11];
    if (src_banked) out.banksel(s);
    out.read(r.first, s, 1);
    auto clear_high = [&] {
        if (dst_banked && !same_place(s, d)) out.banksel(d);
        out.clear(d, 1);
    };
    if (!r.clear_after_w_ops) clear_high();
    for (int op : r.w_ops)
        if (op) out.add(i18_opWF(op, WREGsym, 0, 0));
    if (r.clear_after_w_ops) clear_high();
    out.add(i18_ANDLW(r.mask));
    out.store(d, 0);
    return out.head;
}

namespace {

// One record of a pointer-source sequence.
enum pointer_step {
    P_END,
    P_READ,      // op REG,W (a: op, b: register)
    P_MODIFY,    // op [k+a],F (b: op)
    P_STORE,     // MOVWF [k+a]
    P_CLEAR,     // CLRF [k+a]
    P_SET_BIT,   // BSF [k+a],b
    P_CLEAR_C,   // BCF STATUS,C
    P_MOVLW,     // MOVLW a
    P_ANDLW,     // ANDLW a
    P_SUBFSR,    // SUBFSR a,b
    P_ADDFSR,    // ADDFSR a,b
    P_TBLRD,     // a: 0 TBLRD*, 1 TBLRD*+, 2 TBLRD*-, 3 TBLRD+*
    P_BNC_SKIP,  // BNC +2
    P_BTFBC_SKIP // BTFBC REG,a,+2 (b: register)
};

enum pointer_register { R_POSTDEC1, R_INDF1, R_PLUSW1, R_POSTINC0, R_POSTDEC0, R_PREINC0, R_INDF0, R_TABLAT };

symbol *pointer_register_symbol(int r) {
    switch (r) {
    case R_POSTDEC1: return POSTDEC1sym;
    case R_INDF1: return INDF1sym;
    case R_PLUSW1: return PLUSW1sym;
    case R_POSTINC0: return POSTINC0sym;
    case R_POSTDEC0: return POSTDEC0sym;
    case R_PREINC0: return PREINC0sym;
    case R_INDF0: return INDF0sym;
    default: return TABLATsym;
    }
}

struct pointer_item {
    pointer_step step;
    int a = 0;
    int b = 0;
};

enum { TBL_NOCHANGE, TBL_POSTINC, TBL_POSTDEC, TBL_PREINC };

// Sequences by source (stack, FSR0, TBLPTR) for the counts that read both
// bytes in a source-specific order: count 1, the copy of counts 3, 5 and 6,
// count 4 and count 7; [0] left, [1] right.
const pointer_item pointer_count1[2][3][9] = {
    {{{P_SUBFSR, 1, 1}, {P_READ, MOVF, R_POSTDEC1}, {P_STORE, 1}, {P_CLEAR_C}, {P_READ, RLCF, R_INDF1},
      {P_STORE, 0}, {P_MODIFY, 1, RLCF}, {P_END}},
     {{P_CLEAR_C}, {P_READ, RLCF, R_POSTINC0}, {P_STORE, 0}, {P_READ, RLCF, R_POSTDEC0}, {P_STORE, 1}, {P_END}},
     {{P_CLEAR_C}, {P_TBLRD, TBL_POSTINC}, {P_READ, RLCF, R_TABLAT}, {P_STORE, 0}, {P_TBLRD, TBL_POSTDEC},
      {P_READ, RLCF, R_TABLAT}, {P_STORE, 1}, {P_END}}},
    {{{P_SUBFSR, 1, 1}, {P_CLEAR_C}, {P_READ, RRCF, R_POSTDEC1}, {P_STORE, 1}, {P_READ, RRCF, R_INDF1},
      {P_STORE, 0}, {P_END}},
     {{P_ADDFSR, 0, 1}, {P_CLEAR_C}, {P_READ, RRCF, R_POSTDEC0}, {P_STORE, 1}, {P_READ, RRCF, R_INDF0},
      {P_STORE, 0}, {P_END}},
     {{P_CLEAR_C}, {P_TBLRD, TBL_POSTINC}, {P_TBLRD, TBL_POSTDEC}, {P_READ, RRCF, R_TABLAT}, {P_STORE, 1},
      {P_TBLRD, TBL_NOCHANGE}, {P_READ, RRCF, R_TABLAT}, {P_STORE, 0}, {P_END}}},
};

const pointer_item pointer_copy[3][7] = {
    {{P_SUBFSR, 1, 1}, {P_READ, MOVF, R_POSTDEC1}, {P_STORE, 1}, {P_READ, MOVF, R_INDF1}, {P_STORE, 0}, {P_END}},
    {{P_READ, MOVF, R_POSTINC0}, {P_STORE, 0}, {P_READ, MOVF, R_POSTDEC0}, {P_STORE, 1}, {P_END}},
    {{P_TBLRD, TBL_POSTINC}, {P_READ, MOVF, R_TABLAT}, {P_STORE, 0}, {P_TBLRD, TBL_POSTDEC},
     {P_READ, MOVF, R_TABLAT}, {P_STORE, 1}, {P_END}},
};

const pointer_item pointer_count4[2][3][13] = {
    {{{P_SUBFSR, 1, 1}, {P_READ, SWAPF, R_POSTDEC1}, {P_ANDLW, 0xF0}, {P_STORE, 1}, {P_READ, SWAPF, R_INDF1},
      {P_ANDLW, 0x0F}, {P_MODIFY, 1, IORWF}, {P_READ, SWAPF, R_INDF1}, {P_ANDLW, 0xF0}, {P_STORE, 0}, {P_END}},
     {{P_READ, SWAPF, R_PREINC0}, {P_ANDLW, 0xF0}, {P_STORE, 1}, {P_SUBFSR, 0, 1}, {P_READ, SWAPF, R_INDF0},
      {P_ANDLW, 0x0F}, {P_MODIFY, 1, IORWF}, {P_READ, SWAPF, R_INDF0}, {P_ANDLW, 0xF0}, {P_STORE, 0}, {P_END}},
     {{P_TBLRD, TBL_POSTINC}, {P_READ, SWAPF, R_TABLAT}, {P_ANDLW, 0x0F}, {P_STORE, 1}, {P_READ, SWAPF, R_TABLAT},
      {P_ANDLW, 0xF0}, {P_STORE, 0}, {P_TBLRD, TBL_POSTDEC}, {P_READ, SWAPF, R_TABLAT}, {P_ANDLW, 0xF0},
      {P_MODIFY, 1, IORWF}, {P_END}}},
    {{{P_SUBFSR, 1, 1}, {P_READ, SWAPF, R_INDF1}, {P_ANDLW, 0x0F}, {P_STORE, 1}, {P_READ, SWAPF, R_POSTDEC1},
      {P_ANDLW, 0xF0}, {P_STORE, 0}, {P_READ, SWAPF, R_INDF1}, {P_ANDLW, 0x0F}, {P_MODIFY, 0, IORWF}, {P_END}},
     {{P_READ, SWAPF, R_POSTINC0}, {P_ANDLW, 0x0F}, {P_STORE, 0}, {P_READ, SWAPF, R_INDF0}, {P_ANDLW, 0xF0},
      {P_MODIFY, 0, IORWF}, {P_READ, SWAPF, R_POSTDEC0}, {P_ANDLW, 0x0F}, {P_STORE, 1}, {P_END}},
     {{P_TBLRD, TBL_POSTINC}, {P_READ, SWAPF, R_TABLAT}, {P_ANDLW, 0x0F}, {P_STORE, 0}, {P_TBLRD, TBL_POSTDEC},
      {P_READ, SWAPF, R_TABLAT}, {P_ANDLW, 0xF0}, {P_MODIFY, 0, IORWF}, {P_READ, SWAPF, R_TABLAT},
      {P_ANDLW, 0x0F}, {P_STORE, 1}, {P_END}}},
};

const pointer_item pointer_count7[2][3][10] = {
    {{{P_SUBFSR, 1, 1}, {P_READ, RRCF, R_POSTDEC1}, {P_READ, RRCF, R_INDF1}, {P_STORE, 1}, {P_CLEAR, 0},
      {P_BNC_SKIP}, {P_SET_BIT, 0, 7}, {P_END}},
     {{P_ADDFSR, 0, 1}, {P_READ, RRCF, R_POSTDEC0}, {P_READ, RRCF, R_INDF0}, {P_STORE, 1}, {P_CLEAR, 0},
      {P_BNC_SKIP}, {P_SET_BIT, 0, 7}, {P_END}},
     {{P_TBLRD, TBL_PREINC}, {P_READ, RRCF, R_TABLAT}, {P_TBLRD, TBL_POSTDEC}, {P_TBLRD, TBL_NOCHANGE},
      {P_READ, RRCF, R_TABLAT}, {P_STORE, 1}, {P_CLEAR, 0}, {P_BNC_SKIP}, {P_SET_BIT, 0, 7}, {P_END}}},
    {{{P_SUBFSR, 1, 1}, {P_MOVLW, 0xFF}, {P_READ, RLCF, R_PLUSW1}, {P_READ, RLCF, R_INDF1}, {P_STORE, 0},
      {P_CLEAR, 1}, {P_BTFBC_SKIP, 7, R_POSTDEC1}, {P_SET_BIT, 1, 0}, {P_END}},
     {{P_READ, RLCF, R_POSTINC0}, {P_READ, RLCF, R_POSTDEC0}, {P_STORE, 0}, {P_CLEAR, 1}, {P_BNC_SKIP},
      {P_SET_BIT, 1, 0}, {P_END}},
     {{P_TBLRD, TBL_POSTINC}, {P_READ, RLCF, R_TABLAT}, {P_TBLRD, TBL_POSTDEC}, {P_READ, RLCF, R_TABLAT},
      {P_STORE, 0}, {P_CLEAR, 1}, {P_BTFBC_SKIP, 7, R_TABLAT}, {P_SET_BIT, 1, 0}, {P_END}}},
};

// Counts 8 to 15 read the one byte that matters once: the prefix that
// reaches it and the register it is read through; [0] left, [1] right.
const pointer_item pointer_byte_prefix[2][3] = {
    {{P_SUBFSR, 1, 2}, {P_END}, {P_TBLRD, TBL_NOCHANGE}},
    {{P_SUBFSR, 1, 1}, {P_END}, {P_TBLRD, TBL_PREINC}},
};
const int pointer_byte_register[2][3] = {{R_INDF1, R_INDF0, R_TABLAT}, {R_POSTDEC1, R_PREINC0, R_TABLAT}};

void emit_pointer_items(sequence &out, const pointer_item *item, int k) {
    for (; item->step != P_END; ++item) {
        switch (item->step) {
        case P_READ: out.add(i18_opWF(item->a, pointer_register_symbol(item->b), 0, 0)); break;
        case P_MODIFY: out.add(i18_opWF_idx(item->b, k + item->a, 1)); break;
        case P_STORE: out.add(i18_MOVWF_idx(k + item->a)); break;
        case P_CLEAR: out.add(i18_CLRF_idx(k + item->a)); break;
        case P_SET_BIT: out.add(i18_BSF_idx(k + item->a, item->b)); break;
        case P_CLEAR_C: out.clear_carry(); break;
        case P_MOVLW: out.add(i18_MOVLW(item->a)); break;
        case P_ANDLW: out.add(i18_ANDLW(item->a)); break;
        case P_SUBFSR: out.add(i18_SUBFSR(item->a, item->b)); break;
        case P_ADDFSR: out.add(i18_ADDFSR(item->a, item->b)); break;
        case P_TBLRD:
            out.add(item->a == TBL_POSTINC   ? i18_TBLRDPOSTINC()
                    : item->a == TBL_POSTDEC ? i18_TBLRDPOSTDEC()
                    : item->a == TBL_PREINC  ? i18_TBLRDPREINC()
                                             : i18_TBLRD());
            break;
        case P_BNC_SKIP: out.add(objBNCLiteral(2, out.line, out.file)); break;
        case P_BTFBC_SKIP:
            out.add(objBTFBCLiteral(pointer_register_symbol(item->b), 0, 0, item->a, 2, out.line, out.file));
            break;
        case P_END: break;
        }
    }
}

}  // namespace

ocode *shift16_pointer_by_const(bool left, shift16_pointer_source src, int k, int count, int line,
                                const char *file) {
    KORVASH_ASSERT(count >= 1 && count <= 255);
    sequence out{nullptr, line, file};
    const int s = static_cast<int>(src);
    const int dir = left ? 0 : 1;
    const shift16_place d{nullptr, k, false};
    if (count >= 16) {
        if (src == shift16_pointer_source::arg_stack) out.add(i18_SUBFSR(1, 2));
        out.clear(d, 0);
        out.clear(d, 1);
    } else if (count <= 2) {
        emit_pointer_items(out, pointer_count1[dir][s], k);
        if (count == 2) out.step(left, d);
    } else if (count == 4) {
        emit_pointer_items(out, pointer_count4[dir][s], k);
    } else if (count <= 6) {
        emit_pointer_items(out, pointer_copy[s], k);
        out.add(shift_bytes_by_const(left, 2, d, d, count, line, file));
    } else if (count == 7) {
        emit_pointer_items(out, pointer_count7[dir][s], k);
    } else {
        const pointer_item prefix[2] = {pointer_byte_prefix[dir][s], {P_END}};
        emit_pointer_items(out, prefix, k);
        symbol *x = pointer_register_symbol(pointer_byte_register[dir][s]);
        if (count == 8) {
            out.add(i18_opWF(MOVF, x, 0, 0));
        } else {
            const byte_rotation &r = left_rotations[count - 9];
            out.add(i18_opWF(mirror_rotate(left, r.first), x, 0, 0));
            if (r.second) out.add(i18_opWF(mirror_rotate(left, r.second), WREGsym, 0, 0));
            out.add(i18_ANDLW(mirror_mask(left, r.mask)));
        }
        const int to = left ? 1 : 0;
        out.store(d, to);
        out.clear(d, 1 - to);
    }
    return out.head;
}
