// The sequences of a division or remainder by a constant (the method is in
// the header). A wide value is worked on in place where it is plain RAM: in
// korvash-traditional, whose temporaries lie in the access bank, under its
// own bank select; in korvash-extended, whose temporaries are banked, when
// it is itself a temporary (the rules put the dividend in one: one bank
// select serves the whole sequence). Elsewhere it is copied into
// temporaries and back.
//
// The high part of x * m is summed column by column (the partial products
// x_i * m_j of byte position i + j, lowest first) into an accumulator a[1]
// .. a[2n - 1]: the low byte of a product into a[t], its high byte into
// a[t + 1], the carry into a[t + 2], which then holds no more than the
// carries of column t and cannot carry on. Column 0's low byte is never
// needed (nothing is added to it), nor any byte not yet written (a first
// write is a move).
#include "codegen/gen18-constdiv.h"

#include "codegen/gen18-16util.h"
#include "codegen/gen18-divmagic.h"
#include "codegen/gen18move.h"
#include "codegen/gen18tmp.h"
#include "codegen/i18inst.h"
#include "device/teshinst.h"
#include "frontend/const.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "support/compiler_assert.h"
#include "translate/trnexprtypes.h"

namespace {

// A sequence under construction. A dry run (for the cost model) counts the
// words it would make and makes none; it takes no temporaries and names
// no symbol.
struct s_seq {
    o16_list out;
    bool dry;
    int dry_next;  // a dry run's next temporary, apart from the value's bytes
    int words;     // a dry run's count
};

// n temporary bytes; their symbol is tmp_get_sym().
int s_temps(s_seq &q, int n) {
    if (q.dry) {
        int at = q.dry_next;
        q.dry_next += n;
        return at;
    }
    return static_cast<int>(tmp_alloc(static_cast<uint32_t>(n)));
}

// n bytes from sym + offset, byte 0 lowest.
struct s_bytes {
    symbol *sym;
    int offset;
    int n;
};

s_bytes s_new_temps(s_seq &q, int n) { return s_bytes{q.dry ? nullptr : tmp_get_sym(), s_temps(q, n), n}; }

s_bytes s_upper(const s_bytes &b, int from) { return s_bytes{b.sym, b.offset + from, b.n - from}; }

uint32_t s_width_mask(int n) { return n >= 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1; }

// The n-byte divisor pattern as a signed value.
int64_t s_signed_value(uint32_t d, int n) {
    int bits = 8 * n;
    return int64_t(d ^ (1u << (bits - 1))) - int64_t(1u << (bits - 1));
}

int s_bytes_of(uint64_t value) {
    int n = 0;
    while (value) {
        ++n;
        value >>= 8;
    }
    return n;
}

// Every instruction goes through these, which a dry run only counts.
void s_file(s_seq &q, int type, symbol *sym, int offset, int d) {
    if (q.dry)
        ++q.words;
    else
        s_opwf(q.out, type, sym, offset, d);
}

// CLRF, SETF, MOVWF and NEGF of a file register.
void s_single(s_seq &q, int type, symbol *sym, int offset) {
    if (q.dry) {
        ++q.words;
        return;
    }
    ins *inst = type == CLRF ? i18_CLRF(sym, offset)
                : type == SETF ? i18_SETF(sym, offset)
                : type == MOVWF ? i18_MOVWF(sym, offset)
                                : i18_NEGF(sym, offset);
    s_ins(q.out, inst);
}

// BCF, BTFSC and BTFSS.
void s_bit(s_seq &q, int type, symbol *sym, int offset, int bit) {
    if (q.dry) {
        ++q.words;
        return;
    }
    ins *inst = type == BCF ? i18_BCF(sym, offset, bit)
                : type == BTFSC ? i18_BTFSC(sym, offset, bit)
                                : i18_BTFSS(sym, offset, bit);
    s_ins(q.out, inst);
}

// MOVLW, ADDLW, ANDLW and MULLW of a literal byte.
void s_lit(s_seq &q, int type, uint32_t k) {
    if (q.dry) {
        ++q.words;
        return;
    }
    int32_t byte = static_cast<int32_t>(k & 0xFF);
    s_ins(q.out, type == MOVLW ? i18_MOVLW(byte) : i18_opLW(type, byte));
}

void s_move_byte(s_seq &q, symbol *from, int from_offset, symbol *to, int to_offset) {
    if (q.dry)
        q.words += 2;
    else
        s_movff(q.out, from, from_offset, to, to_offset);
}

void s_op(s_seq &q, int type, const s_bytes &b, int i, int d) { s_file(q, type, b.sym, b.offset + i, d); }
void s_clrf(s_seq &q, const s_bytes &b, int i) { s_single(q, CLRF, b.sym, b.offset + i); }
void s_setf(s_seq &q, const s_bytes &b, int i) { s_single(q, SETF, b.sym, b.offset + i); }
void s_movwf(s_seq &q, const s_bytes &b, int i) { s_single(q, MOVWF, b.sym, b.offset + i); }
void s_mullw(s_seq &q, uint32_t k) { s_lit(q, MULLW, k); }
void s_clear_carry(s_seq &q) { s_bit(q, BCF, STATUSsym, 0, 0); }
void s_btfsc(s_seq &q, symbol *sym, int offset, int bit) { s_bit(q, BTFSC, sym, offset, bit); }
void s_btfss(s_seq &q, symbol *sym, int offset, int bit) { s_bit(q, BTFSS, sym, offset, bit); }
void s_move(s_seq &q, const s_bytes &from, int i, const s_bytes &to, int j) {
    s_move_byte(q, from.sym, from.offset + i, to.sym, to.offset + j);
}
void s_clear(s_seq &q, const s_bytes &b) {
    for (int i = 0; i < b.n; ++i) s_clrf(q, b, i);
}

// x += constant & mask (or -=), the mask a byte of 0 or 0xFF: the
// constant's bytes under the mask, with the carry.
void s_add_masked(s_seq &q, const s_bytes &x, const s_bytes &mask, uint32_t constant, bool subtract) {
    for (int i = 0; i < x.n; ++i) {
        uint32_t c = (constant >> (8 * i)) & 0xFF;
        if (c == 0) {
            s_lit(q, MOVLW, 0);
        } else {
            s_op(q, MOVF, mask, 0, 0);
            if (c != 0xFF) s_lit(q, ANDLW, c);
        }
        s_op(q, subtract ? (i == 0 ? SUBWF : SUBWFB) : (i == 0 ? ADDWF : ADDWFC), x, i, 1);
    }
}

// ---- signs ----

// A temporary byte that is 0xFF when the value is negative, else 0.
s_bytes s_sign_mask(s_seq &q, const s_bytes &x) {
    s_bytes mask = s_new_temps(q, 1);
    s_clrf(q, mask, 0);
    s_btfsc(q, x.sym, x.offset + x.n - 1, 7);
    s_setf(q, mask, 0);
    return mask;
}

// x = -x where the mask is 0xFF: x ^ mask, plus the mask's sign bit.
void s_negate_under_mask(s_seq &q, const s_bytes &x, const s_bytes &mask) {
    s_op(q, MOVF, mask, 0, 0);
    for (int i = 0; i < x.n; ++i) s_op(q, XORWF, x, i, 1);
    s_op(q, RLCF, mask, 0, 0);  // the carry takes the sign; W is lost
    s_lit(q, MOVLW, 0);
    for (int i = 0; i < x.n; ++i) s_op(q, ADDWFC, x, i, 1);
}

void s_negate(s_seq &q, const s_bytes &x) {
    for (int i = x.n - 1; i >= 1; --i) s_op(q, COMF, x, i, 1);
    s_single(q, NEGF, x.sym, x.offset);  // the carry: byte 0 was 0
    s_lit(q, MOVLW, 0);
    for (int i = 1; i < x.n; ++i) s_op(q, ADDWFC, x, i, 1);
}

// ---- shifts ----

// x >>= count in place (below 8 * x.n): whole bytes moved, the bytes above
// cleared (arithmetic: the sign's), then a pass per bit.
void s_shift_right(s_seq &q, const s_bytes &x, int count, bool arithmetic) {
    int whole = count / 8, bits = count % 8, live = x.n - whole;
    if (whole > 0) {
        for (int i = 0; i < live; ++i) s_move(q, x, i + whole, x, i);
        if (arithmetic) {
            s_lit(q, MOVLW, 0);
            s_btfsc(q, x.sym, x.offset + x.n - 1, 7);
            s_lit(q, MOVLW, 0xFF);
            for (int i = live; i < x.n; ++i) s_movwf(q, x, i);
        } else {
            for (int i = live; i < x.n; ++i) s_clrf(q, x, i);
        }
    }
    for (int b = 0; b < bits; ++b) {
        if (arithmetic)
            s_op(q, RLCF, x, live - 1, 0);  // the carry takes the sign
        else
            s_clear_carry(q);
        for (int i = live - 1; i >= 0; --i) s_op(q, RRCF, x, i, 1);
    }
}

// to = from >> count (logical; from is changed), to being as wide or
// narrower: the last pass rotates each byte into W on its way to to.
void s_shift_right_into(s_seq &q, const s_bytes &from, int count, const s_bytes &to) {
    int whole = count / 8, bits = count % 8;
    s_bytes live = s_upper(from, whole);
    int kept = live.n < to.n ? live.n : to.n;
    if (bits == 0) {
        for (int i = 0; i < kept; ++i) s_move(q, live, i, to, i);
    } else {
        for (int b = 0; b + 1 < bits; ++b) {
            s_clear_carry(q);
            for (int i = live.n - 1; i >= 0; --i) s_op(q, RRCF, live, i, 1);
        }
        s_clear_carry(q);
        for (int i = live.n - 1; i >= kept; --i) s_op(q, RRCF, live, i, 1);
        for (int i = kept - 1; i >= 0; --i) {
            s_op(q, RRCF, live, i, 0);
            s_movwf(q, to, i);
        }
    }
    for (int i = kept; i < to.n; ++i) s_clrf(q, to, i);
}

// ---- products ----

// One partial product of column t (in PRODH:PRODL) added into acc, which
// holds the product's bytes first .. first + acc.n - 1 (byte t at
// acc.offset + t - first); written[] says which of them hold a value. A low
// byte below first is dropped, and so is anything above the top byte (a
// product kept only to its low bytes).
void s_add_product(s_seq &q, const s_bytes &acc, int first, bool *written, int t) {
    auto at = [&](int position) { return acc.offset + position - first; };
    bool carry = false;
    if (t >= first) {
        if (!written[t]) {
            s_move_byte(q, PRODLsym, 0, acc.sym, at(t));
            written[t] = true;
        } else {
            s_file(q, MOVF, PRODLsym, 0, 0);
            s_file(q, ADDWF, acc.sym, at(t), 1);
            carry = true;
        }
    }
    int top = first + acc.n - 1;
    if (t + 1 > top)
        return;  // only the low part is kept (the truncated product of a remainder)
    if (!written[t + 1]) {
        if (carry) {
            s_single(q, CLRF, acc.sym, at(t + 1));
            s_file(q, MOVF, PRODHsym, 0, 0);
            s_file(q, ADDWFC, acc.sym, at(t + 1), 1);  // PRODH is at most 0xFE: no carry on
        } else {
            s_move_byte(q, PRODHsym, 0, acc.sym, at(t + 1));
        }
        written[t + 1] = true;
        return;
    }
    s_file(q, MOVF, PRODHsym, 0, 0);
    s_file(q, carry ? ADDWFC : ADDWF, acc.sym, at(t + 1), 1);
    if (t + 2 > top)
        return;
    if (!written[t + 2]) {
        s_single(q, CLRF, acc.sym, at(t + 2));
        s_file(q, RLCF, acc.sym, at(t + 2), 1);
        written[t + 2] = true;
    } else {
        s_lit(q, MOVLW, 0);
        s_file(q, ADDWFC, acc.sym, at(t + 2), 1);
    }
}

// The bytes from position first to first + acc.n - 1 of x * m (x.n bytes of
// x, of which those from x_bytes on are known 0; m of x.n bytes or fewer),
// exact where first is 0 or acc reaches the top of the product; with first
// above 0 the positions below first still feed their carries in.
// Positions never written are cleared.
void s_multiply(s_seq &q, const s_bytes &x, int x_bytes, uint64_t m, const s_bytes &acc, int first) {
    bool written[9] = {};
    int columns = first + acc.n;  // the columns whose bytes are kept or carry into them
    for (int t = 0; t < columns; ++t) {
        for (int i = 0; i < x_bytes && i <= t; ++i) {
            int j = t - i;
            uint32_t mj = j < 8 ? uint32_t(m >> (8 * j)) & 0xFF : 0;
            if (mj == 0)
                continue;
            s_op(q, MOVF, x, i, 0);
            s_mullw(q, mj);
            s_add_product(q, acc, first, written, t);
        }
    }
    for (int t = first; t < first + acc.n; ++t)
        if (!written[t]) s_clrf(q, acc, t - first);
}

// ---- the unsigned division of a value up to x_max ----

// x = x % d for d a power of two: the bits above masked off.
void s_mask_below(s_seq &q, const s_bytes &x, uint32_t d) {
    uint32_t mask = d - 1;
    for (int i = 0; i < x.n; ++i) {
        uint32_t m = (mask >> (8 * i)) & 0xFF;
        if (m == 0xFF)
            continue;
        if (m == 0) {
            s_clrf(q, x, i);
        } else {
            s_lit(q, MOVLW, m);
            s_op(q, ANDWF, x, i, 1);
        }
    }
}

// The carry = x >= d.
void s_compare_at_least(s_seq &q, const s_bytes &x, uint32_t d) {
    for (int i = 0; i < x.n; ++i) {
        s_lit(q, MOVLW, (d >> (8 * i)) & 0xFF);
        s_op(q, i == 0 ? SUBWF : SUBWFB, x, i, 0);
    }
}

// x = x / d or x % d for a quotient of 0 or 1.
void s_divide_once(s_seq &q, const s_bytes &x, uint32_t d, bool remainder) {
    s_compare_at_least(q, x, d);
    if (!remainder) {
        s_clear(q, x);  // CLRF keeps the carry
        s_op(q, RLCF, x, 0, 1);
        return;
    }
    s_bytes take = s_new_temps(q, 1);  // 0xFF when d goes once
    s_clrf(q, take, 0);
    s_bit(q, BTFSC, STATUSsym, 0, 0);
    s_setf(q, take, 0);
    s_add_masked(q, x, take, d, true);
}

// x = x / d or x % d by the reciprocal: the quotient from the product's
// high part (halved through the carry with x added where the multiplier
// has a bit more than x), the remainder x - q * d at the width of d.
void s_divide_by_reciprocal(s_seq &q, const s_bytes &x, uint32_t d, uint64_t x_max, bool remainder,
                            const o18_div_magic &magic) {
    int n = x.n;
    uint64_t m = magic.multiplier;
    if (magic.wide_multiplier) m -= uint64_t(1) << (8 * n);
    // The product's bytes 1 .. 2n - 1: the columns below n carry into its
    // high part, bytes n .. 2n - 1.
    s_bytes acc = s_new_temps(q, 2 * n - 1);
    s_bytes high = s_upper(acc, n - 1);
    s_multiply(q, x, n, m, acc, 1);
    int shift = magic.shift;
    if (magic.wide_multiplier) {
        for (int i = 0; i < n; ++i) {
            s_op(q, MOVF, x, i, 0);
            s_op(q, i == 0 ? ADDWF : ADDWFC, high, i, 1);
        }
        for (int i = n - 1; i >= 0; --i) s_op(q, RRCF, high, i, 1);
        --shift;
    }
    if (!remainder) {
        s_shift_right_into(q, high, shift, x);
        return;
    }
    s_shift_right(q, high, shift, false);
    int q_bytes = s_bytes_of(x_max / d);
    int r_bytes = s_bytes_of(d - 1);
    if (r_bytes == 1) {
        // r = x0 - low(q0 * d): the remainder fits its low byte.
        s_op(q, MOVF, high, 0, 0);
        s_mullw(q, d);
        s_file(q, MOVF, PRODLsym, 0, 0);
        s_op(q, SUBWF, x, 0, 1);
    } else {
        s_bytes product = s_new_temps(q, r_bytes);  // q * d, its low r_bytes bytes
        s_multiply(q, high, q_bytes < n ? q_bytes : n, d, product, 0);
        for (int i = 0; i < r_bytes; ++i) {
            s_op(q, MOVF, product, i, 0);
            s_op(q, i == 0 ? SUBWF : SUBWFB, x, i, 1);
        }
    }
    for (int i = r_bytes; i < n; ++i) s_clrf(q, x, i);
}

bool s_unsigned_plan(uint32_t d, uint64_t x_max, int n, o18_div_magic *magic) {
    return o18_div_magic_for(d, x_max, 8 * n, magic);
}

// x = x / d or x % d, x unsigned up to x_max (d not 0).
void s_divide_unsigned(s_seq &q, const s_bytes &x, uint32_t d, uint64_t x_max, bool remainder) {
    int k = log2(d);
    if (d == 1) {
        if (remainder) s_clear(q, x);
    } else if (k >= 0) {
        if (remainder)
            s_mask_below(q, x, d);
        else
            s_shift_right(q, x, k, false);
    } else if (x_max < 2 * uint64_t(d)) {
        s_divide_once(q, x, d, remainder);
    } else {
        o18_div_magic magic;
        bool found = s_unsigned_plan(d, x_max, x.n, &magic);
        KORVASH_ASSERT(found);
        s_divide_by_reciprocal(q, x, d, x_max, remainder, magic);
    }
}

// x = x / d or x % d, x signed, d the divisor's n-byte pattern.
void s_divide_signed(s_seq &q, const s_bytes &x, uint32_t d, bool remainder) {
    int bits = 8 * x.n;
    int64_t divisor = s_signed_value(d, x.n);
    uint32_t magnitude = uint32_t(divisor < 0 ? -divisor : divisor);
    int k = log2(magnitude);
    if (magnitude == 1) {
        if (remainder)
            s_clear(q, x);
        else if (divisor < 0)
            s_negate(q, x);
        return;
    }
    if (k >= 0 && !remainder) {
        // (x + (x < 0 ? d - 1 : 0)) >> k, arithmetic: toward zero.
        s_add_masked(q, x, s_sign_mask(q, x), magnitude - 1, false);
        s_shift_right(q, x, k, true);
        if (divisor < 0) s_negate(q, x);
        return;
    }
    s_bytes sign = s_sign_mask(q, x);
    s_negate_under_mask(q, x, sign);
    s_divide_unsigned(q, x, magnitude, uint64_t(1) << (bits - 1), remainder);
    if (!remainder && divisor < 0) s_op(q, COMF, sign, 0, 1);
    s_negate_under_mask(q, x, sign);
}

// ---- 8 bits in W ----

// W = f >> count (logical), f unchanged.
void s_byte_shifted_into_w(s_seq &q, symbol *f, int offset, int count) {
    if (count == 0) {
        s_file(q, MOVF, f, offset, 0);
        return;
    }
    int first = count <= 3 ? RRNCF : count <= 5 ? SWAPF : RLNCF;
    int more = count <= 3 ? count - 1 : count == 5 ? 1 : count == 6 ? 1 : 0;
    int then = count == 5 ? RRNCF : first;
    s_file(q, first, f, offset, 0);
    for (int i = 0; i < more; ++i) s_file(q, then, WREGsym, 0, 1);
    s_lit(q, ANDLW, 0xFF >> count);
}

// W >>= count (logical).
void s_w_shifted_right(s_seq &q, int count) {
    if (count > 0) s_byte_shifted_into_w(q, WREGsym, 0, count);
}

// W = W / d for W unsigned up to x_max (2 .. 255), d 2 .. 255; the
// dividend waits in INDF1 when keep is set or the multiplier needs it.
// False when the reciprocal would need the dividend and keep is clear.
bool s_divide_w_unsigned(s_seq &q, uint32_t d, uint32_t x_max, bool keep) {
    int k = log2(d);
    if (keep) s_movwf(q, s_bytes{INDF1sym, 0, 1}, 0);
    if (k >= 0) {
        s_w_shifted_right(q, k);
        return true;
    }
    if (x_max < 2 * d) {
        s_lit(q, ADDLW, 256 - d);  // the carry: W >= d
        s_lit(q, MOVLW, 0);
        s_file(q, RLCF, WREGsym, 0, 1);
        return true;
    }
    o18_div_magic magic;
    if (!o18_div_magic_for(d, x_max, 8, &magic) || (magic.wide_multiplier && !keep))
        return false;
    s_mullw(q, uint32_t(magic.multiplier));
    if (magic.wide_multiplier) {
        s_file(q, MOVF, PRODHsym, 0, 0);
        s_file(q, ADDWF, INDF1sym, 0, 0);
        s_file(q, RRCF, WREGsym, 0, 1);
        s_w_shifted_right(q, magic.shift - 1);
    } else {
        s_byte_shifted_into_w(q, PRODHsym, 0, magic.shift);
    }
    return true;
}

// W = W / d or W % d (8 bits); false where no sequence is made.
bool s_divide_w(s_seq &q, bool is_signed, bool remainder, uint32_t d) {
    d &= 0xFF;
    if (d == 0)
        return false;
    if (!is_signed) {
        int k = log2(d);
        if (d == 1) {
            if (remainder) s_lit(q, MOVLW, 0);
        } else if (k >= 0) {
            if (remainder)
                s_lit(q, ANDLW, d - 1);
            else
                s_w_shifted_right(q, k);
        } else if (d >= 128) {
            s_lit(q, ADDLW, 256 - d);  // the carry: W >= d
            if (remainder) {
                s_btfss(q, STATUSsym, 0, 0);
                s_lit(q, ADDLW, d);
            } else {
                s_lit(q, MOVLW, 0);
                s_file(q, RLCF, WREGsym, 0, 1);
            }
        } else {
            o18_div_magic magic;
            if (!o18_div_magic_for(d, 255, 8, &magic))
                return false;
            if (!s_divide_w_unsigned(q, d, 255, remainder || magic.wide_multiplier))
                return false;
            if (remainder) {
                s_mullw(q, d);
                s_file(q, MOVF, PRODLsym, 0, 0);
                s_file(q, SUBWF, INDF1sym, 0, 0);
            }
        }
        return true;
    }
    int divisor = int8_t(d);
    if (divisor == 1 || divisor == -1) {
        if (remainder)
            s_lit(q, MOVLW, 0);
        else if (divisor < 0)
            s_single(q, NEGF, WREGsym, 0);
        return true;
    }
    uint32_t magnitude = uint32_t(divisor < 0 ? -divisor : divisor);
    // x waits in INDF1; W = |x| (0 .. 128), its quotient, given x's sign
    // (and d's), then r = x - q * d.
    s_movwf(q, s_bytes{INDF1sym, 0, 1}, 0);
    s_btfsc(q, WREGsym, 0, 7);
    s_single(q, NEGF, WREGsym, 0);
    if (!s_divide_w_unsigned(q, magnitude, 128, false))
        return false;
    if (divisor > 0)
        s_btfsc(q, INDF1sym, 0, 7);
    else
        s_btfss(q, INDF1sym, 0, 7);
    s_single(q, NEGF, WREGsym, 0);
    if (remainder) {
        s_mullw(q, d);
        s_file(q, MOVF, PRODLsym, 0, 0);
        s_file(q, SUBWF, INDF1sym, 0, 0);
    }
    return true;
}

// ---- wide values ----

// Whether x may be worked on where it lies: plain RAM, read and written
// any number of times, and (in korvash-extended) in the temporaries' bank.
bool s_in_place(const symbol *sym) {
    if (sym == INDF0sym || sym == reinterpret_cast<const symbol *>(&TBLPTRDEREFsym) || sym == PRODLsym ||
        sym == PRODHsym || sym == WREGsym || sym == FSR0Lsym || sym == TBLPTRLsym || sym == INDF2sym)
        return false;
    const type_node *type = sym->data.var.type;
    if (type && (type->qualifiers & TQ_VOLATILE))
        return false;
#if KORVASH_EXTENDED_MODE
    return sym == tmp_get_sym();
#else
    return true;
#endif
}

// The value at dst into the temporaries x, before the sequence: through
// FSR0 or TBLPTR up to the top byte, where the copy back starts.
void s_copy_in(s_seq &q, const s_bytes &x, symbol *dst, int dst_offset) {
    bool tblptr = s_is_tblptr(dst);
    for (int i = 0; i < x.n; ++i) {
        bool last = i == x.n - 1;
        if (dst == INDF0sym) {
            s_move_byte(q, last ? INDF0sym : POSTINC0sym, 0, x.sym, x.offset + i);
        } else if (tblptr) {
            s_ins(q.out, last ? i18_TBLRD() : i18_TBLRDPOSTINC());
            s_move_byte(q, TABLATsym, 0, x.sym, x.offset + i);
        } else {
            s_move_byte(q, dst, dst_offset + i, x.sym, x.offset + i);
        }
    }
}

// The result back from x into dst, from the top byte down, leaving FSR0
// or TBLPTR at byte 0 again.
void s_copy_back(s_seq &q, const s_bytes &x, symbol *dst, int dst_offset) {
    bool tblptr = s_is_tblptr(dst);
    for (int i = x.n - 1; i >= 0; --i) {
        bool last = i == 0;
        if (dst == INDF0sym) {
            s_move_byte(q, x.sym, x.offset + i, last ? INDF0sym : POSTDEC0sym, 0);
        } else if (tblptr) {
            s_move_byte(q, x.sym, x.offset + i, TABLATsym, 0);
            s_ins(q.out, last ? i18_TBLWT() : i18_TBLWTPOSTDEC());
        } else {
            s_move_byte(q, x.sym, x.offset + i, dst, dst_offset + i);
        }
    }
}

// The inverse of an odd number modulo 2^32 (Newton's iteration doubles the
// bits that are right; an odd number is its own inverse to 3 bits).
uint32_t s_odd_inverse(uint32_t odd) {
    uint32_t inverse = odd;
    for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}

// x = x / d for a signed x that d divides: the arithmetic shift by d's
// power of two, then the product by the inverse of its odd part (the low
// bytes of the product are the exact quotient).
void s_divide_exact(s_seq &q, const s_bytes &x, uint32_t d) {
    int64_t divisor = s_signed_value(d, x.n);
    uint32_t magnitude = uint32_t(divisor < 0 ? -divisor : divisor);
    int k = 0;
    while (!((magnitude >> k) & 1)) ++k;
    uint32_t odd = magnitude >> k;
    s_shift_right(q, x, k, true);
    if (odd > 1) {
        s_bytes product = s_new_temps(q, x.n);
        s_multiply(q, x, x.n, s_odd_inverse(odd) & s_width_mask(x.n), product, 0);
        for (int i = 0; i < x.n; ++i) s_move(q, product, i, x, i);
    }
    if (divisor < 0) s_negate(q, x);
}

void s_divide_wide(s_seq &q, const o18_division &op, symbol *dst, int dst_offset, int dst_banked, symbol *copy,
                   int copy_offset) {
    int n = op.bytes;
    s_bytes x{dst, dst_offset, n};
    bool in_place = q.dry || s_in_place(dst);
    if (!in_place) {
        x = s_new_temps(q, n);
        s_copy_in(q, x, dst, dst_offset);
    }
    if (!q.dry) {
        // One bank select serves the value and the temporaries.
#if KORVASH_EXTENDED_MODE
        s_add(q.out, o18BankselIfBanked(tmp_get_sym(), 0, q.out.line, q.out.file));
#else
        if (in_place) s_banksel(q.out, dst_banked, dst, dst_offset);
#endif
    }
    if (op.exact)
        s_divide_exact(q, x, op.divisor);
    else if (op.is_signed)
        s_divide_signed(q, x, op.divisor, op.remainder);
    else
        s_divide_unsigned(q, x, op.divisor, s_width_mask(n), op.remainder);
    // The value goes back before its copy: the copy may be TBLPTR itself.
    if (!in_place) s_copy_back(q, x, dst, dst_offset);
    if (copy && !(copy == dst && copy_offset == dst_offset))
        for (int i = 0; i < n; ++i) s_move_byte(q, x.sym, x.offset + i, copy, copy_offset + i);
}

// The operators in the order of their widths, signedness and kind; the
// compound assignments do the same on their target.
const int s_division_ops[] = {I_DIV8S,  I_DIV8U,  I_MOD8S,  I_MOD8U,  I_DIV16S, I_DIV16U, I_MOD16S, I_MOD16U,
                              I_DIV24S, I_DIV24U, I_MOD24S, I_MOD24U, I_DIV32S, I_DIV32U, I_MOD32S, I_MOD32U};
const int s_compound_ops[] = {I_DIV8AS,  I_DIV8AU,  I_MOD8AS,  I_MOD8AU,  I_DIV16AS, I_DIV16AU, I_MOD16AS, I_MOD16AU,
                              I_DIV24AS, I_DIV24AU, I_MOD24AS, I_MOD24AU, I_DIV32AS, I_DIV32AU, I_MOD32AS, I_MOD32AU};

// A signed quotient of a difference of two pointers by their element size.
bool s_pointer_difference(const pcodell_t *node, int bytes, uint32_t d) {
    const pcodell_t *difference = node->left;
    if (!difference || (bytes == 2 ? I_SUB16 : I_SUB24) != difference->opcode || bytes > 3)
        return false;
    const pcodell_t *a = difference->left, *b = difference->right;
    return a && b && trn_is_pointer(a->type) && trn_is_pointer(b->type) &&
           uint32_t(trn_pointee_size(a->type)) == d;
}

}  // namespace

int o18DivisionBytes(int opcode) {
    for (int i = 0; i < 16; ++i)
        if (s_division_ops[i] == opcode || s_compound_ops[i] == opcode) return i / 4 + 1;
    return 0;
}

bool o18DivisionOf(const pcodell_t *node, o18_division *op) {
    if (!node || !node->right || !is_pcodell_constant(node->right))
        return false;
    for (int i = 0; i < 16; ++i) {
        if (s_division_ops[i] != node->opcode && s_compound_ops[i] != node->opcode)
            continue;
        const_value c = node->right->data.expr.cnst.value;
        if (c.kind == CONST_FLOAT)
            return false;
        op->bytes = i / 4 + 1;
        op->is_signed = i % 2 == 0;
        op->remainder = i % 4 >= 2;
        op->divisor = get_unsigned_constant_value(c) & s_width_mask(op->bytes);
        op->exact = s_division_ops[i] == node->opcode && op->is_signed && !op->remainder &&
                    (op->bytes == 2 || op->bytes == 3) && s_pointer_difference(node, op->bytes, op->divisor);
        return true;
    }
    return false;
}

ocode *o18DivideW(const o18_division &op, int line, const char *file) {
    s_seq q{s_list(line, file), false, 0, 0};
    bool made = s_divide_w(q, op.is_signed, op.remainder, op.divisor);
    KORVASH_ASSERT(made);
    return q.out.head;
}

ocode *o18DivideInPlace(const o18_division &op, symbol *dst, int dst_offset, int dst_banked, symbol *copy,
                        int copy_offset, int line, const char *file) {
    KORVASH_ASSERT(op.bytes >= 2 && op.bytes <= 4);
    KORVASH_ASSERT((op.divisor & s_width_mask(op.bytes)) != 0);
    s_seq q{s_list(line, file), false, 0, 0};
    o18_division at_width = op;
    at_width.divisor &= s_width_mask(op.bytes);
    s_divide_wide(q, at_width, dst, dst_offset, dst_banked, copy, copy_offset);
    return q.out.head;
}

ocode *o18DivideNodeW(const pcodell_t *node, int line, const char *file) {
    o18_division op;
    bool known = o18DivisionOf(node, &op);
    KORVASH_ASSERT(known && op.bytes == 1);
    return o18DivideW(op, line, file);
}

ocode *o18DivideNode(const pcodell_t *node, symbol *dst, int dst_offset, int dst_banked, symbol *copy,
                     int copy_offset, int line, const char *file) {
    o18_division op;
    bool known = o18DivisionOf(node, &op);
    KORVASH_ASSERT(known);
    return o18DivideInPlace(op, dst, dst_offset, dst_banked, copy, copy_offset, line, file);
}

int o18DivideWords(const o18_division &op) {
    o18_division at_width = op;
    at_width.divisor &= s_width_mask(op.bytes);
    if (at_width.divisor == 0)
        return -1;
    s_seq q{s_list(0, nullptr), true, 64, 0};
    bool made = true;
    if (op.bytes == 1)
        made = s_divide_w(q, op.is_signed, op.remainder, at_width.divisor);
    else
        s_divide_wide(q, at_width, nullptr, 0, 0, nullptr, 0);
    return made ? q.words : -1;
}
