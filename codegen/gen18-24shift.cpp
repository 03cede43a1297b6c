// Multi-byte shifts by a count byte (a run-time loop) or by a constant.
#include "codegen/gen18-24.h"

#include "codegen/gen18-16.h"
#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"
#include "support/compiler_assert.h"

static void sClearCarry(o16_list &out) { s_ins(out, i18_BCF(STATUSsym, 0, 0)); }

static void sLoadCount(o16_list &out, symbol *count, int count_offset, int count_banked) {
    if (count != WREGsym)
        s_add(out, o18LoadW(count, count_offset, count_banked, out.line, out.file));
}

static void sMaskCount(o16_list &out) { s_ins(out, i18_ANDLW(0x1F)); }

static void sBZ(o16_list &out, int m) { s_add(out, objBZLiteral(m, out.line, out.file)); }

// The end of a loop: the counter (W or INDF1) counted down, back by m.
static void sLoopEnd(o16_list &out, bool in_indf1, int m) {
    s_opwf(out, DECF, in_indf1 ? INDF1sym : WREGsym, 0, 1);
    s_add(out, objBNZLiteral(-m, out.line, out.file));
}

// One left pass through FSR0: byte 0 at INDF0, the others by PLUSW0.
static void sShlPassIndf0(o16_list &out, int n) {
    sClearCarry(out);
    s_opwf(out, RLCF, INDF0sym, 0, 1);
    for (int i = 1; i < n; ++i) {
        s_movlw(out, static_cast<uint32_t>(i));
        s_opwf(out, RLCF, PLUSW0sym, 0, 1);
    }
}

// The bytes of one left pass in program memory from byte 0 up, TBLPTR
// back at byte 0 afterwards (the last write steps back, the reads below it
// the rest); the first read is left to the caller.
static void sShlBytesTbl(o16_list &out, int n, bool first_read) {
    for (int i = 0; i < n; ++i) {
        if (i > 0 || first_read) s_ins(out, i18_TBLRD());
        s_opwf(out, RLCF, TABLATsym, 0, 1);
        s_ins(out, i < n - 1 ? i18_TBLWTPOSTINC() : i18_TBLWTPOSTDEC());
    }
    for (int i = 2; i < n; ++i) s_ins(out, i18_TBLRDPOSTDEC());
}

// One left pass in program memory, TBLPTR at byte 0 before and after.
static void sShlPassTbl(o16_list &out, int n) {
    sClearCarry(out);
    sShlBytesTbl(out, n, true);
}

static void sShlPassRam(o16_list &out, int n, symbol *d, int d_offset) {
    sClearCarry(out);
    for (int i = 0; i < n; ++i) s_opwf(out, RLCF, d, d_offset + i, 1);
}

// One right pass; C takes 0, or the sign bit in the arithmetic form.
static void sShrPassIndf0(o16_list &out, bool arithmetic, int n) {
    if (arithmetic) {
        s_movlw(out, static_cast<uint32_t>(n - 1));
        s_opwf(out, RLCF, PLUSW0sym, 0, 0);
    } else {
        sClearCarry(out);
    }
    for (int i = n - 1; i >= 1; --i) {
        s_movlw(out, static_cast<uint32_t>(i));
        s_opwf(out, RRCF, PLUSW0sym, 0, 1);
    }
    s_opwf(out, RRCF, INDF0sym, 0, 1);
}

// TBLPTR to the top byte, then the bytes down to byte 0.
static void sShrPassTbl(o16_list &out, bool arithmetic, int n) {
    for (int i = 1; i < n; ++i) s_ins(out, i18_TBLRDPREINC());
    if (arithmetic)
        s_opwf(out, RLCF, TABLATsym, 0, 0);
    else
        sClearCarry(out);
    for (int j = n - 1; j >= 0; --j) {
        if (j != n - 1) s_ins(out, i18_TBLRD());
        s_opwf(out, RRCF, TABLATsym, 0, 1);
        s_ins(out, j == 0 ? i18_TBLWT() : i18_TBLWTPOSTDEC());
    }
}

// One logical right pass in program memory with TBLPTR at byte n - 2 before
// and after (byte 0 for two bytes), so that a loop of passes steps it up
// once: the top byte by a pre-incrementing read, then the bytes down to 0.
static void sShrPassTblParked(o16_list &out, int n) {
    sClearCarry(out);
    for (int j = n - 1; j >= 0; --j) {
        s_ins(out, j == n - 1 ? i18_TBLRDPREINC() : i18_TBLRD());
        s_opwf(out, RRCF, TABLATsym, 0, 1);
        s_ins(out, j > 0 ? i18_TBLWTPOSTDEC() : n == 2 ? i18_TBLWT() : i18_TBLWTPOSTINC());
    }
    for (int i = 3; i < n; ++i) s_ins(out, i18_TBLRDPOSTINC());
}

// A logical shift by one byte of the n bytes in program memory, TBLPTR at
// byte 0 before and after: each byte copied through TABLAT to its neighbour,
// from the end the bits leave, the reads and writes stepping TBLPTR between
// them (a read that only steps it reads a byte already copied), and the
// byte left behind cleared. Only TABLAT and TBLPTR change.
static void sByteStepTbl(o16_list &out, bool left, int n) {
    if (left) {
        for (int i = 0; i < n - 2; ++i) s_ins(out, i18_TBLRDPOSTINC());
        for (int i = n - 2; i >= 0; --i) {
            s_ins(out, i18_TBLRDPOSTINC());  // byte i, then up to i + 1
            s_ins(out, i18_TBLWTPOSTDEC());  // into byte i + 1, back to i
            if (i > 0) s_ins(out, i18_TBLRDPOSTDEC());
        }
        s_ins(out, i18_CLRF(TABLATsym, 0));
        s_ins(out, i18_TBLWT());
        return;
    }
    s_ins(out, i18_TBLRDPOSTINC());
    for (int i = 0; i <= n - 2; ++i) {
        s_ins(out, i18_TBLRDPOSTDEC());  // byte i + 1, then down to i
        s_ins(out, i18_TBLWTPOSTINC());  // into byte i, up to i + 1
        if (i < n - 2) s_ins(out, i18_TBLRDPOSTINC());
    }
    s_ins(out, i18_CLRF(TABLATsym, 0));
    s_ins(out, i18_TBLWTPOSTDEC());
    for (int i = 2; i < n; ++i) s_ins(out, i18_TBLRDPOSTDEC());
}

ocode *o18ShiftTblLoop(bool left, int n, int line, const char *file) {
    KORVASH_ASSERT(n >= 2 && n <= 4);
    o16_list out = s_list(line, file), move = s_list(line, file), pass = s_list(line, file);
    sByteStepTbl(move, left, n);
    if (left)
        sShlPassTbl(pass, n);
    else
        sShrPassTblParked(pass, n);
    const int m = o18CodeWords(move.head), p = o18CodeWords(pass.head);
    const int park = left ? 0 : n - 2;  // the steps up to a right pass's byte
    s_ins(out, i18_ADDLW(0xF8));
    s_add(out, objBNCLiteral(m + 2, line, file));
    s_add(out, move.head);
    s_add(out, objBranchLiteral(-(m + 2), line, file));
    s_ins(out, i18_ADDLW(8));
    sBZ(out, 2 * park + p + 3);
    for (int i = 0; i < park; ++i) s_ins(out, i18_TBLRDPOSTINC());
    s_add(out, pass.head);
    sLoopEnd(out, false, p + 1);
    for (int i = 0; i < park; ++i) s_ins(out, i18_TBLRDPOSTDEC());
    return out.head;
}

static void sShrPassRam(o16_list &out, bool arithmetic, int n, symbol *d, int d_offset) {
    if (arithmetic)
        s_opwf(out, RLCF, d, d_offset + n - 1, 0);
    else
        sClearCarry(out);
    for (int i = n - 1; i >= 0; --i) s_opwf(out, RRCF, d, d_offset + i, 1);
}

ocode *o18ShiftRamLoop(bool left, int n, symbol *d, int d_offset, int banked, int line,
                       const char *file) {
    o16_list out = s_list(line, file);
    const int moves = 2 * (n - 1) + 1;
    s_banksel(out, banked, d, d_offset);
    s_ins(out, i18_ADDLW(0xF8));
    s_add(out, objBNCLiteral(moves + 2, out.line, out.file));
    for (int k = 1; k < n; ++k) {
        const int i = left ? n - k : k - 1;
        s_movff(out, d, d_offset + (left ? i - 1 : i + 1), d, d_offset + i);
    }
    s_ins(out, i18_CLRF(d, d_offset + (left ? 0 : n - 1)));
    s_add(out, objBranchLiteral(-(moves + 2), out.line, out.file));
    s_ins(out, i18_ADDLW(8));
    sBZ(out, n + 4);
    if (left)
        sShlPassRam(out, n, d, d_offset);
    else
        sShrPassRam(out, false, n, d, d_offset);
    sLoopEnd(out, false, n + 2);
    return out.head;
}

static void sRamLoop(o16_list &out, bool left, int n, symbol *d, int d_offset, int banked) {
    s_add(out, o18ShiftRamLoop(left, n, d, d_offset, banked, out.line, out.file));
}

// The count into W, masked, and s copied to d (MOVFF and table reads leave
// Z alone).
static void sCountAndCopy(o16_list &out, int n, symbol *d, int d_offset, symbol *s, int s_offset,
                          symbol *count, int count_offset, int count_banked) {
    sLoadCount(out, count, count_offset, count_banked);
    sMaskCount(out);
    // A copy into TBLPTR itself waits in PRODL, PRODH and INDF1 until the
    // last byte is read through it.
    const bool parked = s_is_tblptr(s) && d == TBLPTRLsym;
    KORVASH_ASSERT(!parked || n <= 3);
    auto park = [](int i) { return i < 2 ? PRODLsym : INDF1sym; };
    for (int i = 0; i < n; ++i) {
        if (s == INDF0sym) {
            s_movff(out, POSTINC0sym, 0, d, d_offset + i);
        } else if (s_is_tblptr(s)) {
            s_ins(out, i18_TBLRDPOSTINC());
            if (parked)
                s_movff(out, TABLATsym, 0, park(i), i < 2 ? i : 0);
            else
                s_movff(out, TABLATsym, 0, d, d_offset + i);
        } else {
            s_movff(out, s, s_offset + i, d, d_offset + i);
        }
    }
    if (parked)
        for (int i = n - 1; i >= 0; --i) s_movff(out, park(i), i < 2 ? i : 0, d, d_offset + i);
}

ocode *o18SHLLong(int n, symbol *d, int d_offset, int d_banked, symbol *s, int s_offset,
                  int s_banked, symbol *count, int count_offset, int count_banked, int line,
                  const char *file) {
    (void)s_banked;
    if (!d) return nullptr;
    o16_list out = s_list(line, file);
    int banked = d_banked ? 1 : 0;
    sCountAndCopy(out, n, d, d_offset, s, s_offset, count, count_offset, count_banked);
    sRamLoop(out, true, n, d, d_offset, banked);
    return out.head;
}

// The RAM right-shift loop (the arithmetic form counts in INDF1, since it
// reads the top byte into W).
static void sShrLoopRam(o16_list &out, bool arithmetic, int n, symbol *d, int d_offset,
                        int banked) {
    s_banksel(out, banked, d, d_offset);
    if (arithmetic) s_ins(out, i18_MOVWF(INDF1sym, 0));
    sShrPassRam(out, arithmetic, n, d, d_offset);
    sLoopEnd(out, arithmetic, n + 2);
}

ocode *o18SHRLong(int n, char arithmetic, symbol *d, int d_offset, int d_banked, symbol *s,
                  int s_offset, int s_banked, symbol *count, int count_offset, int count_banked,
                  int line, const char *file) {
    (void)s_banked;
    if (!d) return nullptr;
    o16_list out = s_list(line, file);
    int banked = d_banked ? 1 : 0, a = arithmetic ? 1 : 0;
    sCountAndCopy(out, n, d, d_offset, s, s_offset, count, count_offset, count_banked);
    if (a) {
        sBZ(out, a + n + banked + 4);
        sShrLoopRam(out, a, n, d, d_offset, banked);
    } else {
        sRamLoop(out, false, n, d, d_offset, banked);
    }
    return out.head;
}

static void sByteStepIndf0(o16_list &out, bool left, int n);

// The whole bytes of a logical shift through FSR0 by the count in INDF1
// (not 0): a byte moved while the count is 8 or more, then past the bit loop
// of `bit_records` records that follows when nothing is left.
static ocode *sBytesLoopIndf0(bool left, int n, int bit_records, int line, const char *file) {
    o16_list move = s_list(line, file);
    sByteStepIndf0(move, left, n);
    const int m = o18CodeWords(move.head);
    o16_list out = s_list(line, file);
    s_movlw(out, 8);
    s_opwf(out, SUBWF, INDF1sym, 0, 1);
    s_add(out, objBNCLiteral(m + 2, line, file));
    s_add(out, move.head);
    s_add(out, objBranchLiteral(-(m + 3), line, file));
    s_movlw(out, 8);
    s_opwf(out, ADDWF, INDF1sym, 0, 1);
    sBZ(out, bit_records + 1);
    return out.head;
}

ocode *o18ShiftIndf0Loop(bool left, int n, bool test_zero, int line, const char *file) {
    o16_list out = s_list(line, file);
    ocode *bytes = sBytesLoopIndf0(left, n, 2 * n + 2, line, file);
    if (test_zero) sBZ(out, 2 * n + 4 + o18CodeWords(bytes));
    s_ins(out, i18_MOVWF(INDF1sym, 0));
    s_add(out, bytes);
    if (left)
        sShlPassIndf0(out, n);
    else
        sShrPassIndf0(out, false, n);
    sLoopEnd(out, true, 2 * n + 1);
    return out.head;
}

ocode *o18SHLLongA(int n, char test_zero, symbol *d, int d_offset, int d_banked, symbol *count,
                   int count_offset, int count_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    int banked = d_banked ? 1 : 0;
    sLoadCount(out, count, count_offset, count_banked);
    if (test_zero) sMaskCount(out);
    if (d == INDF0sym) {
        s_add(out, o18ShiftIndf0Loop(true, n, test_zero != 0, line, file));
    } else if (s_is_tblptr(d)) {
        s_add(out, o18ShiftTblLoop(true, n, line, file));
    } else {
        sRamLoop(out, true, n, d, d_offset, banked);
    }
    return out.head;
}

ocode *o18SHRLongA(char arithmetic, int n, char test_zero, symbol *d, int d_offset, int d_banked,
                   symbol *count, int count_offset, int count_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    int banked = d_banked ? 1 : 0, a = arithmetic ? 1 : 0;
    sLoadCount(out, count, count_offset, count_banked);
    if (test_zero) {
        sMaskCount(out);
        if (a) sBZ(out, d == INDF0sym ? 2 * n + 5 : s_is_tblptr(d) ? 4 * n + 3 : banked + n + 5);
    }
    if (d == INDF0sym && !a) {
        s_add(out, o18ShiftIndf0Loop(false, n, test_zero != 0, line, file));
    } else if (d == INDF0sym) {
        s_ins(out, i18_MOVWF(INDF1sym, 0));
        sShrPassIndf0(out, a, n);
        sLoopEnd(out, true, 2 * n + 2);
    } else if (s_is_tblptr(d) && !a) {
        s_add(out, o18ShiftTblLoop(false, n, line, file));
    } else if (s_is_tblptr(d)) {
        s_ins(out, i18_MOVWF(INDF1sym, 0));
        sShrPassTbl(out, a, n);
        sLoopEnd(out, true, 4 * n);
    } else if (a) {
        sShrLoopRam(out, a, n, d, d_offset, banked);
    } else {
        sRamLoop(out, false, n, d, d_offset, banked);
    }
    return out.head;
}

// A shift by one byte through FSR0 in place, FSR0 at byte 0 before and
// after: the bytes are walked from the end the bits leave (byte 0 for a left
// shift, the top byte for a right one), W and PRODH carrying in turn the
// byte about to be overwritten; the byte left behind becomes 0.
static void sByteStepIndf0(o16_list &out, bool left, int n) {
    KORVASH_ASSERT(n >= 2 && n <= 4);
    if (n == 2) {
        s_opwf(out, MOVF, left ? INDF0sym : PREINC0sym, 0, 0);
        s_ins(out, i18_CLRF(left ? POSTINC0sym : POSTDEC0sym, 0));
        s_ins(out, i18_MOVWF(left ? POSTDEC0sym : INDF0sym, 0));
        return;
    }
    if (!left) s_add(out, o18StepFSR0(n - 1, out.line, out.file));
    symbol *walk = left ? POSTINC0sym : POSTDEC0sym;
    s_opwf(out, MOVF, INDF0sym, 0, 0);
    s_ins(out, i18_CLRF(walk, 0));
    for (int i = 1; i < n; ++i) {
        const bool last = i == n - 1;
        // The last write of a left walk steps back, so that FSR0 returns to
        // byte 0 by n - 2; a right walk ends on byte 0.
        symbol *to = !last ? walk : left ? POSTDEC0sym : INDF0sym;
        if (i % 2) {
            if (!last) s_movff(out, INDF0sym, 0, PRODLsym, 1);
            s_ins(out, i18_MOVWF(to, 0));
        } else {
            if (!last) s_opwf(out, MOVF, INDF0sym, 0, 0);
            s_movff(out, PRODLsym, 1, to, 0);
        }
    }
    if (left) s_add(out, o18StepFSR0(2 - n, out.line, out.file));
}

// A shift by `moved` whole bytes through FSR0 in place: one byte of 3 or 4
// by the walk above; otherwise each copied through PRODH at its index in W (PLUSW0) and the
// bytes shifted in cleared, FSR0 left alone.
static void sBytesIndf0(o16_list &out, bool left, int n, int moved) {
    if (moved == 1 && n >= 3) {
        sByteStepIndf0(out, left, n);
        return;
    }
    auto at = [&out](int i) {
        if (i == 0) return INDF0sym;
        s_movlw(out, static_cast<uint32_t>(i));
        return PLUSW0sym;
    };
    for (int k = 0; k < n; ++k) {
        const int i = left ? n - 1 - k : k;
        const int from = left ? i - moved : i + moved;
        if (from >= 0 && from < n) {
            symbol *src = at(from);
            s_movff(out, src, 0, PRODLsym, 1);
            symbol *dst = at(i);
            s_movff(out, PRODLsym, 1, dst, 0);
        } else {
            s_ins(out, i18_CLRF(at(i), 0));
        }
    }
}

// count passes over the bytes lo..hi at FSR0, RLCF from lo up (up) or RRCF
// from hi down, each begun by clearing the carry or (through_prodl) by the
// same rotation of PRODL, whose bits the pass pulls in; FSR0 at byte 0
// before and after. Walking, the bytes are reached through POSTINC0 or
// POSTDEC0 (the last one's access stepping back towards where the next pass
// starts) and FSR0 stepped between passes (before the carry is set); else
// each at its index in W (PLUSW0), W loaded only when the index changes.
static void sPassesIndf0(o16_list &out, bool up, int lo, int hi, unsigned count,
                         bool through_prodl, bool walk) {
    const int op = up ? RLCF : RRCF;
    int pos = 0, w = -1;
    for (unsigned pass = 0; pass < count; ++pass) {
        const int start = up ? lo : hi;
        if (walk) s_add(out, o18StepFSR0(start - pos, out.line, out.file));
        if (through_prodl)
            s_opwf(out, op, PRODLsym, 0, 1);
        else
            sClearCarry(out);
        // Where the next pass starts, or 0 after the last: the last byte's
        // access steps FSR0 towards it.
        const int next = pass + 1 < count ? start : 0;
        for (int i = start; up ? i <= hi : i >= lo; i += up ? 1 : -1) {
            const bool last = i == (up ? hi : lo);
            symbol *at = INDF0sym;
            if (walk) {
                if (!last) at = up ? POSTINC0sym : POSTDEC0sym;
                else if (up && next < hi) at = POSTDEC0sym;
                else if (!up && next > lo) at = POSTINC0sym;
            } else if (i != 0) {
                if (w != i) s_movlw(out, static_cast<uint32_t>(i));
                w = i;
                at = PLUSW0sym;
            }
            s_opwf(out, op, at, 0, 1);
        }
        if (walk) pos = up ? (next < hi ? hi - 1 : hi) : (next > lo ? lo + 1 : lo);
    }
    if (walk) s_add(out, o18StepFSR0(-pos, out.line, out.file));
}

// One way of shifting the n bytes at FSR0 by moved whole bytes and bits
// single bits (see o18ShiftIndf0ByConst).
static ocode *sShiftIndf0(bool left, int n, int moved, unsigned bits, bool opposite, bool walk,
                          int line, const char *file) {
    o16_list out = s_list(line, file);
    if (opposite) {
        // The byte a move by one more drops, kept in PRODL.
        const int kept = left ? n - 1 - moved : moved;
        if (kept) s_movlw(out, static_cast<uint32_t>(kept));
        s_movff(out, kept ? PLUSW0sym : INDF0sym, 0, PRODLsym, 0);
    }
    const int by = moved + (opposite ? 1 : 0);
    if (by) sBytesIndf0(out, left, n, by);
    // The bytes that hold bits: above the cleared ones of a left shift,
    // below those of a right one.
    const int lo = left ? moved : 0, hi = left ? n - 1 : n - 1 - moved;
    if (opposite)
        sPassesIndf0(out, !left, lo, hi, 8 - bits, true, walk);
    else
        sPassesIndf0(out, left, lo, hi, bits, false, walk);
    return out.head;
}

ocode *o18ShiftIndf0ByConst(bool left, int n, unsigned count, int line, const char *file) {
    KORVASH_ASSERT(n >= 2 && n <= 4 && count < 8u * static_cast<unsigned>(n));
    const int moved = static_cast<int>(count / 8);
    const unsigned bits = count % 8;
    ocode *best = nullptr;
    int best_words = 0;
    for (int opposite = 0; opposite < 2; ++opposite) {
        if (opposite && (bits == 0 || moved > n - 2)) continue;
        for (int walk = 1; walk >= 0; --walk) {
            ocode *code = sShiftIndf0(left, n, moved, bits, opposite, walk, line, file);
            const int words = o18CodeWords(code);
            if (!best || words < best_words) {
                objFree(best);
                best = code;
                best_words = words;
            } else {
                objFree(code);
            }
        }
    }
    return best;
}

// Left by one byte: byte i+1 takes byte i and byte 0 becomes 0. Through
// program memory, W carries the byte below and PRODH the byte being
// overwritten, and TBLPTR is stepped back to byte 0, where every other
// sequence leaves it.
static void sShlByte(o16_list &out, int n, symbol *d, int d_offset, int banked) {
    if (d == INDF0sym) {
        sByteStepIndf0(out, true, n);
    } else if (s_is_tblptr(d)) {
        KORVASH_ASSERT(n == 3 || n == 4);
        s_ins(out, i18_TBLRD());
        s_opwf(out, MOVF, TABLATsym, 0, 0);
        s_ins(out, i18_CLRF(TABLATsym, 0));
        s_ins(out, i18_TBLWTPOSTINC());
        s_ins(out, i18_TBLRD());
        s_movff(out, TABLATsym, 0, PRODLsym, 1);
        s_ins(out, i18_MOVWF(TABLATsym, 0));
        s_ins(out, i18_TBLWTPOSTINC());
        if (n == 4) {
            s_ins(out, i18_TBLRD());
            s_opwf(out, MOVF, TABLATsym, 0, 0);
            s_movff(out, PRODLsym, 1, TABLATsym, 0);
            s_ins(out, i18_TBLWTPOSTINC());
            s_ins(out, i18_MOVWF(TABLATsym, 0));
        } else {
            s_movff(out, PRODLsym, 1, TABLATsym, 0);
        }
        s_ins(out, i18_TBLWTPOSTDEC());
        for (int i = 2; i < n; ++i) s_ins(out, i18_TBLRDPOSTDEC());
    } else {
        for (int i = n - 2; i >= 0; --i) s_movff(out, d, d_offset + i, d, d_offset + i + 1);
        s_banksel(out, banked, d, d_offset);
        s_ins(out, i18_CLRF(d, d_offset));
    }
}

ocode *o18ShiftRamByConst(bool left, int n, symbol *d, int d_offset, int d_banked, unsigned count,
                          int line, const char *file) {
    KORVASH_ASSERT(n >= 2 && n <= 4 && count >= 1 && count < 8u * static_cast<unsigned>(n));
    o16_list out = s_list(line, file);
    const int moved = static_cast<int>(count / 8);
    for (int k = 0; k < n - moved; ++k) {
        const int i = left ? n - 1 - k : k;
        if (moved) s_movff(out, d, d_offset + (left ? i - moved : i + moved), d, d_offset + i);
    }
    s_banksel(out, d_banked ? 1 : 0, d, d_offset);
    for (int k = 0; k < moved; ++k) s_ins(out, i18_CLRF(d, d_offset + (left ? k : n - 1 - k)));
    // The bytes that hold bits, the carry walking from the first.
    const int lo = left ? moved : 0, hi = left ? n - 1 : n - 1 - moved;
    for (unsigned b = 0; b < count % 8; ++b) {
        sClearCarry(out);
        for (int i = left ? lo : hi; left ? i <= hi : i >= lo; i += left ? 1 : -1)
            s_opwf(out, left ? RLCF : RRCF, d, d_offset + i, 1);
    }
    return out.head;
}

ocode *o18ShiftTblByConst(bool left, int n, unsigned count, int line, const char *file) {
    KORVASH_ASSERT(n >= 2 && n <= 4 && count >= 1 && count < 8u * static_cast<unsigned>(n));
    o16_list out = s_list(line, file);
    const int moved = static_cast<int>(count / 8), kept = n - moved;
    // The kept bytes, lowest first, in W, PRODL, PRODH; with none moved the
    // top byte stays in TABLAT, read last and written first.
    symbol *places[4] = {WREGsym, PRODLsym, PRODLsym, nullptr};
    int place_offsets[4] = {0, 0, 1, 0};
    if (moved == 0) {
        places[kept - 1] = TABLATsym;
        place_offsets[kept - 1] = 0;
    }
    const int first_source = left ? 0 : moved;
    int at = 0;  // the byte TBLPTR addresses
    for (int j = 0; j < kept; ++j) {
        const int i = first_source + j;
        while (at < i) {
            s_ins(out, i18_TBLRDPOSTINC());
            ++at;
        }
        const bool last = i == n - 1;
        s_ins(out, last ? i18_TBLRD() : i18_TBLRDPOSTINC());
        if (!last) ++at;
        if (places[j] == WREGsym)
            s_opwf(out, MOVF, TABLATsym, 0, 0);
        else if (places[j] != TABLATsym)
            s_movff(out, TABLATsym, 0, places[j], place_offsets[j]);
    }
    while (at < n - 1) {
        s_ins(out, i18_TBLRDPOSTINC());
        ++at;
    }
    for (unsigned b = 0; b < count % 8; ++b) {
        sClearCarry(out);
        for (int k = 0; k < kept; ++k) {
            const int j = left ? k : kept - 1 - k;
            s_opwf(out, left ? RLCF : RRCF, places[j], place_offsets[j], 1);
        }
    }
    // Written from the top byte down, TBLPTR ending at byte 0.
    bool zero_in_tablat = false;
    for (int i = n - 1; i >= 0; --i) {
        const int j = left ? i - moved : i;
        if (j < 0 || j >= kept) {
            if (!zero_in_tablat) s_ins(out, i18_CLRF(TABLATsym, 0));
            zero_in_tablat = true;
        } else if (places[j] == WREGsym) {
            s_ins(out, i18_MOVWF(TABLATsym, 0));
            zero_in_tablat = false;
        } else if (places[j] != TABLATsym) {
            s_movff(out, places[j], place_offsets[j], TABLATsym, 0);
            zero_in_tablat = false;
        }
        s_ins(out, i ? i18_TBLWTPOSTDEC() : i18_TBLWT());
    }
    return out.head;
}

ocode *o18SHLLongA_Iconst(int n, symbol *d, int d_offset, int d_banked, unsigned count, int line,
                          const char *file) {
    if (count == 0 || count >= 8u * static_cast<unsigned>(n)) return nullptr;
    o16_list out = s_list(line, file);
    int banked = d_banked ? 1 : 0;
    if (d == INDF0sym) {
        s_add(out, o18ShiftIndf0ByConst(true, n, count, line, file));
    } else if (!s_is_tblptr(d)) {
        s_add(out, o18ShiftRamByConst(true, n, d, d_offset, d_banked, count, line, file));
    } else if (count == 1) {
        s_ins(out, i18_TBLRD());
        sClearCarry(out);
        sShlBytesTbl(out, n, false);
    } else if (count == 8) {
        sShlByte(out, n, d, d_offset, banked);
    } else {
        s_add(out, o18ShiftTblByConst(true, n, count, line, file));
    }
    return out.head;
}

ocode *o18SHRLongA_Iconst(char arithmetic, int n, symbol *d, int d_offset, int d_banked,
                          unsigned count, int line, const char *file) {
    if (count == 0 || count >= 8u * static_cast<unsigned>(n)) return nullptr;
    o16_list out = s_list(line, file);
    bool a = arithmetic != 0;
    if (d == INDF0sym && !a) {
        s_add(out, o18ShiftIndf0ByConst(false, n, count, line, file));
    } else if (!a && !s_is_tblptr(d)) {
        s_add(out, o18ShiftRamByConst(false, n, d, d_offset, d_banked, count, line, file));
    } else if (!a && count != 1) {
        s_add(out, o18ShiftTblByConst(false, n, count, line, file));
    } else if (count == 1) {
        if (d == INDF0sym) {
            sShrPassIndf0(out, a, n);
        } else if (s_is_tblptr(d)) {
            sShrPassTbl(out, a, n);
        } else {
            s_banksel(out, d_banked, d, d_offset);
            sShrPassRam(out, a, n, d, d_offset);
        }
    } else {
        s_movlw(out, count);
        s_add(out, o18SHRLongA(arithmetic, n, 0, d, d_offset, d_banked, WREGsym, 0, 0, line, file));
    }
    return out.head;
}
