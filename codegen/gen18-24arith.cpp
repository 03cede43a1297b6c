// Multi-byte addition, subtraction and bitwise operations, three-operand and
// in place, with a second operand or a constant; in the non-extended
// compiler also the products, quotients and remainders that go through the
// math library's fixed areas.
#include <functional>

#include "codegen/gen18-24.h"

#include "codegen/gen18-16.h"
#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"
#include "codegen/mathlib.h"
#include "support/compiler_assert.h"

// The operation on one byte: given where the byte lies, the code that
// changes it (or combines it into W).
using s_byte_op = std::function<ocode *(symbol *sym, int offset)>;

// The operation on byte i: cop (ADDWF/ADDWFC for B_ADD) or, for cop < 0,
// SUBWF/SUBWFB; destination dest (0 W, 1 F).
static s_byte_op sChainOp(int cop, int i, int dest, int banked, int line, const char *file) {
    return [=](symbol *sym, int offset) -> ocode * {
        if (cop < 0)
            return objInst(i18_opWF(i == 0 ? SUBWF : SUBWFB, sym, offset, dest), line, file);
        if (i == 0) return o18copWF(cop, sym, offset, dest, banked, line, file);
        return o18copWFNext(cop, sym, offset, dest, banked, line, file);
    };
}

// Byte i of an operand into W.
static void sLoad(o16_list &out, symbol *x, int x_offset, int x_banked, int i) {
    if (x == INDF0sym) {
        s_opwf(out, MOVF, POSTINC0sym, 0, 0);
    } else if (s_is_tblptr(x)) {
        s_ins(out, i18_TBLRDPOSTINC());
        s_opwf(out, MOVF, TABLATsym, 0, 0);
    } else {
        s_banksel(out, x_banked, x, x_offset + i);
        s_opwf(out, MOVF, x, x_offset + i, 0);
    }
}

// Byte i of an operand combined into W by op.
static void sCombine(o16_list &out, const s_byte_op &op, symbol *x, int x_offset, int x_banked,
                     int i) {
    if (x == INDF0sym) {
        s_add(out, op(POSTINC0sym, 0));
    } else if (s_is_tblptr(x)) {
        s_ins(out, i18_TBLRDPOSTINC());
        s_add(out, op(TABLATsym, 0));
    } else {
        s_banksel(out, x_banked, x, x_offset + i);
        s_add(out, op(x, x_offset + i));
    }
}

// W into byte i of the destination.
static void sStore(o16_list &out, symbol *d, int d_offset, int d_banked, int i) {
    if (d == INDF0sym) {
        s_ins(out, i18_MOVWF(POSTINC0sym, 0));
    } else if (s_is_tblptr(d)) {
        s_ins(out, i18_MOVWF(TABLATsym, 0));
        s_ins(out, i18_TBLWTPOSTINC());
    } else {
        s_banksel(out, d_banked, d, d_offset + i);
        s_ins(out, i18_MOVWF(d, d_offset + i));
    }
}

// An operand whose bytes the byte-by-byte pass would overwrite before
// reading them (a library result below a destination handed down into the
// same registers) is moved into the destination first and read from there.
static void sTakeOverwrittenOperand(o16_list &out, int n, symbol *d, int d_offset, int d_banked,
                                    symbol *&x, int &x_offset, int &x_banked, const symbol *other,
                                    int other_offset) {
    if (x == INDF0sym || s_is_tblptr(x) || !o18OverwritesUnread(n, x, x_offset, d, d_offset))
        return;
    KORVASH_ASSERT(!o18PlacesOverlap(other, other_offset, n, d, d_offset, n));
    s_add(out, o18MOVLong(n, d, d_offset, x, x_offset, out.line, out.file));
    x = d;
    x_offset = d_offset;
    x_banked = d_banked;
}

static void sTakeOverwrittenOperands(o16_list &out, int n, symbol *d, int d_offset, int d_banked,
                                     symbol *&a, int &a_offset, int &a_banked, symbol *&b,
                                     int &b_offset, int &b_banked) {
    sTakeOverwrittenOperand(out, n, d, d_offset, d_banked, a, a_offset, a_banked, b, b_offset);
    sTakeOverwrittenOperand(out, n, d, d_offset, d_banked, b, b_offset, b_banked, a, a_offset);
}

ocode *o18SUBLong(int n, symbol *d, int d_offset, int d_banked, symbol *a, int a_offset,
                  int a_banked, symbol *b, int b_offset, int b_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    sTakeOverwrittenOperands(out, n, d, d_offset, d_banked, a, a_offset, a_banked, b, b_offset,
                             b_banked);
    for (int i = 0; i < n; ++i) {
        sLoad(out, b, b_offset, b_banked, i);
        sCombine(out, sChainOp(-1, i, 0, a_banked, line, file), a, a_offset, a_banked, i);
        sStore(out, d, d_offset, d_banked, i);
    }
    return out.head;
}

ocode *o18copLong(int cop, int n, symbol *d, int d_offset, int d_banked, symbol *a, int a_offset,
                  int a_banked, symbol *b, int b_offset, int b_banked, int line, const char *file) {
    // The table pointer has three bytes, written together after the third.
    KORVASH_ASSERT(d != TBLPTRLsym || n == 3);
    o16_list out = s_list(line, file);
    sTakeOverwrittenOperands(out, n, d, d_offset, d_banked, a, a_offset, a_banked, b, b_offset,
                             b_banked);
    for (int i = 0; i < n; ++i) {
        sLoad(out, a, a_offset, a_banked, i);
        sCombine(out, sChainOp(cop, i, 0, b_banked, line, file), b, b_offset, b_banked, i);
        if (d == TBLPTRLsym && i < 2) {
            // TBLPTR may still be the pointer of an operand: park the low
            // bytes and write the register after the third read.
            s_ins(out, i18_MOVWF(PRODLsym, i));
        } else if (d == TBLPTRLsym && i == 2) {
            s_ins(out, i18_MOVWF(d, d_offset + 2));
            s_movff(out, PRODLsym, 1, d, d_offset + 1);
            s_movff(out, PRODLsym, 0, d, d_offset);
        } else {
            sStore(out, d, d_offset, d_banked, i);
        }
    }
    return out.head;
}

// The result location is dropped when it is the destination itself.
static symbol *sResult(symbol *r, int r_offset, symbol *d, int d_offset) {
    return r == d && r_offset == d_offset ? nullptr : r;
}

// A result that is the table pointer itself while the value is still read
// and written through it: its bytes wait in PRODL, PRODH and INDF1 (the free
// byte above the software stack) and reach TBLPTR after the last access.
// The address of s_parked_mark marks such a result in place of r.
static char s_parked_mark;
static symbol *const s_parked = reinterpret_cast<symbol *>(&s_parked_mark);

static symbol *sParkResult(symbol *r, symbol *d) {
    return r == TBLPTRLsym && s_is_tblptr(d) ? s_parked : r;
}

// Where byte i of the result r goes.
static void sResultByte(symbol *r, int r_offset, int i, symbol **sym, int *offset) {
    if (r == s_parked) {
        *sym = i < 2 ? PRODLsym : INDF1sym;
        *offset = i < 2 ? i : 0;
    } else {
        *sym = r;
        *offset = r_offset + i;
    }
}

static void sCopyToResult(o16_list &out, symbol *src, int src_offset, symbol *r, int r_offset, int i) {
    symbol *sym;
    int offset;
    sResultByte(r, r_offset, i, &sym, &offset);
    s_movff(out, src, src_offset, sym, offset);
}

// The parked bytes into TBLPTR, once nothing reads through it.
static ocode *sUnpark(ocode *list, int n, symbol *r, int line, const char *file) {
    if (r != s_parked) return list;
    o16_list out = s_list(line, file);
    out.head = list;
    for (int i = n - 1; i >= 0; --i) {
        symbol *sym;
        int offset;
        sResultByte(r, 0, i, &sym, &offset);
        s_movff(out, sym, offset, TBLPTRLsym, i);
    }
    return out.head;
}

// The in-place operation op (destination F) on byte i of d, then the byte
// copied to r: through FSR0 on INDF0 when r follows (so that the copy
// advances), in program memory between TBLRD* and TBLWT*+.
static void sApply(o16_list &out, const s_byte_op &op, symbol *r, int r_offset, symbol *d,
                   int d_offset, int d_banked, int i) {
    if (d == INDF0sym) {
        s_add(out, op(r ? INDF0sym : POSTINC0sym, 0));
        if (r) s_movff(out, POSTINC0sym, 0, r, r_offset + i);
    } else if (s_is_tblptr(d)) {
        s_ins(out, i18_TBLRD());
        s_add(out, op(TABLATsym, 0));
        s_ins(out, i18_TBLWTPOSTINC());
        if (r) sCopyToResult(out, TABLATsym, 0, r, r_offset, i);
    } else {
        s_banksel(out, d_banked, d, d_offset);
        s_add(out, op(d, d_offset + i));
        if (r) s_movff(out, d, d_offset + i, r, r_offset + i);
    }
}

// d = d op s (cop < 0: subtraction); r = d.
static ocode *sOpLongA(int cop, int n, symbol *r, int r_offset, symbol *d, int d_offset,
                       int d_banked, symbol *s, int s_offset, int s_banked, int line,
                       const char *file) {
    o16_list out = s_list(line, file);
    r = sParkResult(sResult(r, r_offset, d, d_offset), d);
    for (int i = 0; i < n; ++i) {
        if (d == INDF0sym || s_is_tblptr(d) || (s != INDF0sym && !s_is_tblptr(s)))
            s_add(out, o18LoadW(s, s_offset + i, s_banked, line, file));
        else
            sLoad(out, s, s_offset, s_banked, i);
        sApply(out, sChainOp(cop, i, 1, d_banked, line, file), r, r_offset, d, d_offset, d_banked,
               i);
    }
    return sUnpark(out.head, n, r, line, file);
}

ocode *o18copLongA(int cop, int n, symbol *r, int r_offset, symbol *d, int d_offset, int d_banked,
                   symbol *s, int s_offset, int s_banked, int line, const char *file) {
    return sOpLongA(cop, n, r, r_offset, d, d_offset, d_banked, s, s_offset, s_banked, line, file);
}

ocode *o18SUBLongA(int n, symbol *r, int r_offset, symbol *d, int d_offset, int d_banked,
                   symbol *s, int s_offset, int s_banked, int line, const char *file) {
    return sOpLongA(-1, n, r, r_offset, d, d_offset, d_banked, s, s_offset, s_banked, line, file);
}

// A byte the constant leaves unchanged: only the pointer moves on, and r
// gets the byte.
static void sKeep(o16_list &out, symbol *r, int r_offset, symbol *d, int d_offset, int i) {
    if (d == INDF0sym) {
        if (r)
            s_movff(out, POSTINC0sym, 0, r, r_offset + i);
        else
            s_opwf(out, MOVF, POSTINC0sym, 0, 1);
    } else if (s_is_tblptr(d)) {
        s_ins(out, i18_TBLRDPOSTINC());
        if (r) sCopyToResult(out, TABLATsym, 0, r, r_offset, i);
    } else if (r) {
        s_movff(out, d, d_offset + i, r, r_offset + i);
    }
}

// The trailing pointer advances of a pointer destination are not needed.
static ocode *sTrim(ocode *list, symbol *d) {
    if (d == INDF0sym) return o18RemoveTrailingPOSTINCs(list, nullptr);
    if (s_is_tblptr(d)) return o18RemoveTrailingTBLRDPOSTINCs(list, nullptr);
    return list;
}

static s_byte_op sInst(std::function<ins *(symbol *, int)> make, int line, const char *file) {
    return [=](symbol *sym, int offset) { return objInst(make(sym, offset), line, file); };
}

ocode *o18copLongA_Iconst(int cop, int n, symbol *r, int r_offset, int r_banked, symbol *d,
                          int d_offset, int d_banked, unsigned constant, int line,
                          const char *file) {
    o16_list out = s_list(line, file);
    r = sParkResult(sResult(r, r_offset, d, d_offset), d);
    bool chained = false;
    for (int i = 0; i < n; ++i) {
        uint32_t b = s_byte(constant, i);
        int bit = log2(b), clear_bit = log2(~b & 0xFF);
        if (((cop == B_OR || cop == B_XOR) && b == 0x00) || (cop == B_AND && b == 0xFF) ||
            (cop == B_ADD && b == 0x00 && !chained)) {
            sKeep(out, r, r_offset, d, d_offset, i);
        } else if ((cop == B_OR && b == 0xFF) || (cop == B_AND && b == 0x00)) {
            auto make = [cop](symbol *sym, int offset) {
                return cop == B_OR ? i18_SETF(sym, offset) : i18_CLRF(sym, offset);
            };
            if (r) {
                symbol *sym;
                int offset;
                sResultByte(r, r_offset, i, &sym, &offset);
                if (r != s_parked) s_banksel(out, r_banked, r, r_offset);
                s_ins(out, make(sym, offset));
            }
            if (d == INDF0sym) {
                s_ins(out, make(POSTINC0sym, 0));
            } else if (s_is_tblptr(d)) {
                s_ins(out, make(TABLATsym, 0));
                s_ins(out, i18_TBLWTPOSTINC());
            } else {
                s_banksel(out, d_banked, d, d_offset);
                s_ins(out, make(d, d_offset + i));
            }
        } else {
            s_byte_op op;
            if (cop == B_XOR && b == 0xFF) {
                op = sInst([](symbol *sym, int offset) { return i18_opWF(COMF, sym, offset, 1); },
                           line, file);
            } else if (cop == B_ADD && b == 0x01 && !chained) {
                op = sInst([](symbol *sym, int offset) { return i18_opWF(INCF, sym, offset, 1); },
                           line, file);
                chained = true;
            } else if (cop == B_OR && bit >= 0) {
                op = sInst([bit](symbol *sym, int offset) { return i18_BSF(sym, offset, bit); },
                           line, file);
            } else if (cop == B_XOR && bit >= 0) {
                op = sInst([bit](symbol *sym, int offset) { return i18_BTG(sym, offset, bit); },
                           line, file);
            } else if (cop == B_AND && clear_bit >= 0) {
                op = sInst(
                    [clear_bit](symbol *sym, int offset) { return i18_BCF(sym, offset, clear_bit); },
                    line, file);
            } else {
                s_movlw(out, b);
                op = sChainOp(cop, chained ? 1 : 0, 1, d_banked, line, file);
                chained = true;
            }
            sApply(out, op, r, r_offset, d, d_offset, d_banked, i);
        }
    }
    return sUnpark(sTrim(out.head, d), n, r, line, file);
}

ocode *o18SUBLongA_Iconst(int n, symbol *r, int r_offset, symbol *d, int d_offset, int d_banked,
                          unsigned constant, int line, const char *file) {
    o16_list out = s_list(line, file);
    r = sParkResult(sResult(r, r_offset, d, d_offset), d);
    bool chained = false;
    for (int i = 0; i < n; ++i) {
        uint32_t b = s_byte(constant, i);
        if (b == 0x00 && !chained) {
            sKeep(out, r, r_offset, d, d_offset, i);
            continue;
        }
        s_byte_op op;
        if (b == 0x01 && !chained) {
            op = sInst([](symbol *sym, int offset) { return i18_opWF(DECF, sym, offset, 1); }, line,
                       file);
        } else {
            s_movlw(out, b);
            op = sChainOp(-1, chained ? 1 : 0, 1, d_banked, line, file);
        }
        chained = true;
        sApply(out, op, r, r_offset, d, d_offset, d_banked, i);
    }
    return sUnpark(sTrim(out.head, d), n, r, line, file);
}

#if !KORVASH_EXTENDED_MODE

// ---- 24- and 32-bit multiply, divide and modulo through the math library ----

// The value at sym+offset is the library area itself.
static bool sIsArea(const symbol *sym, int offset, const symbol *area) {
    return sym == area && offset == 0;
}

// The n-byte mask of constants.
static uint32_t sWidthMask(int n) { return n >= 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1; }

// The load of n bytes into an area by o18MOVLong: from a place, or of the
// constant k when sym is null.
static mathlib_load sLoad(const o16_list &out, int n, symbol *area, symbol *sym, int offset,
                          uint32_t k = 0) {
    int line = out.line;
    const char *file = out.file;
    return {area, sym, offset, [=](symbol *from, int from_offset) {
                return from ? o18MOVLong(n, area, 0, from, from_offset, line, file)
                            : o18MOVLong_Gconst(n, area, 0, 0, INT_CONST, k, 0, line, file);
            }};
}

// A = a and B = b for a division.
static void sLoadDivision(o16_list &out, int n, symbol *a, int a_offset, symbol *b, int b_offset) {
    s_add(out, mathlib_load_both(n, sLoad(out, n, mathlib_aarg(n), a, a_offset),
                                 sLoad(out, n, mathlib_barg(n), b, b_offset), out.line, out.file));
}

ocode *o18MULLong(int n, symbol *a, int a_offset, symbol *b, int b_offset, int line,
                  const char *file) {
    o16_list out = s_list(line, file);
    symbol *A = mathlib_aarg(n), *B = mathlib_barg(n);
    // An operand already in one area keeps it, the other takes the other
    // area; a square of a value in one area is copied into the other.
    bool a_to_b = sIsArea(a, a_offset, B) || (!sIsArea(a, a_offset, A) && sIsArea(b, b_offset, A));
    s_add(out, mathlib_load_both(n, sLoad(out, n, a_to_b ? B : A, a, a_offset),
                                 sLoad(out, n, a_to_b ? A : B, b, b_offset), line, file));
    s_add(out, o18CallTULVARK(mathlib_multiply_routine(n), line, file));
    return out.head;
}

ocode *o18DIVLong(int is_signed, int n, symbol *a, int a_offset, symbol *b, int b_offset, int line,
                  const char *file) {
    o16_list out = s_list(line, file);
    sLoadDivision(out, n, a, a_offset, b, b_offset);
    s_add(out, o18CallTULVARK(mathlib_divide_routine(n, is_signed), line, file));
    return out.head;
}

ocode *o18MODLong(int is_signed, int n, symbol *a, int a_offset, symbol *b, int b_offset, int line,
                  const char *file) {
    o16_list out = s_list(line, file);
    sLoadDivision(out, n, a, a_offset, b, b_offset);
    if (is_signed) {
        // The library's remainder takes the divisor's sign into account:
        // its top byte waits in TABLAT to undo that after the call.
        s_movff(out, mathlib_barg(n), n - 1, TABLATsym, 0);
        s_add(out, o18CallTULVARK(mathlib_divide_routine(n, 1), line, file));
        s_add(out, objBTFBCLiteral(TABLATsym, 0, 0, 7, 2 * n + 1, line, file));
        s_add(out, o18NegateLong(n, mathlib_rem(n), 0, 0, line, file));
    } else {
        s_add(out, o18CallTULVARK(mathlib_divide_routine(n, 0), line, file));
    }
    return out.head;
}

enum { sMUL, sDIV, sMOD };

// dst op= src through the library: the source into its area, the
// destination into the other, the call, the sign correction of a signed
// remainder, and the result back into the destination. A null source is
// the constant k.
static ocode *sLongCompound(int op, int is_signed, int n, int divisor_sign, symbol *dst,
                            int dst_offset, symbol *src, int src_offset, uint32_t k, int line,
                            const char *file) {
    o16_list out = s_list(line, file);
    symbol *A = mathlib_aarg(n), *B = mathlib_barg(n), *R = mathlib_rem(n);
    // A multiplicand in A stays there and the destination goes to B.
    bool src_in_a = op == sMUL && sIsArea(src, src_offset, A);
    symbol *x = src_in_a ? B : A;
    mathlib_load source = sLoad(out, n, src_in_a ? A : B, src, src_offset, k);
    // The destination into x; FSR0 and TBLPTR end at its top byte.
    mathlib_load destination{x, dst, dst_offset, [=](symbol *from, int from_offset) {
                                 o16_list load = s_list(line, file);
                                 if (from == INDF0sym) {
                                     for (int j = 0; j < n - 1; ++j)
                                         s_movff(load, POSTINC0sym, 0, x, j);
                                     s_movff(load, INDF0sym, 0, x, n - 1);
                                 } else if (s_is_tblptr(from)) {
                                     for (int j = 0; j < n; ++j) {
                                         s_ins(load, j < n - 1 ? i18_TBLRDPOSTINC() : i18_TBLRD());
                                         s_movff(load, TABLATsym, 0, x, j);
                                     }
                                 } else {
                                     s_add(load, o18MOVLong(n, x, 0, from, from_offset, line, file));
                                 }
                                 return load.head;
                             }};
    s_add(out, mathlib_load_both(n, source, destination, line, file));
    bool correct_sign = op == sMOD && is_signed && divisor_sign != DIVISOR_NOT_NEGATIVE;
    bool test_sign = correct_sign && divisor_sign == DIVISOR_SIGN_AT_RUN_TIME;
    // A program-memory divisor has left its top byte in TABLAT already.
    if (test_sign && !s_is_tblptr(src))
        s_movff(out, B, n - 1, TABLATsym, 0);
    symbol *routine = op == sMUL ? mathlib_multiply_routine(n) : mathlib_divide_routine(n, is_signed);
    s_add(out, o18CallTULVARK(routine, line, file));
    if (correct_sign) {
        if (test_sign)
            s_add(out, objBTFBCLiteral(TABLATsym, 0, 0, 7, 2 * n + 2, line, file));
        for (int j = 0; j < n; ++j)
            s_opwf(out, COMF, R, j, 1);
        s_opwf(out, INCF, R, 0, 1);
        s_movlw(out, 0);
        for (int j = 1; j < n; ++j)
            s_opwf(out, ADDWFC, R, j, 1);
    }
    symbol *result = op == sMUL ? mathlib_product(n) : op == sDIV ? A : R;
    // The result back from the top byte down; FSR0 and TBLPTR end at the
    // low byte.
    if (dst == INDF0sym) {
        for (int i = n - 1; i >= 1; --i)
            s_movff(out, result, i, POSTDEC0sym, 0);
        s_movff(out, result, 0, INDF0sym, 0);
    } else if (s_is_tblptr(dst)) {
        for (int i = n - 1; i >= 0; --i) {
            s_movff(out, result, i, TABLATsym, 0);
            s_ins(out, i > 0 ? i18_TBLWTPOSTDEC() : i18_TBLWT());
        }
    } else {
        s_add(out, o18MOVLong(n, dst, dst_offset, result, 0, line, file));
    }
    return out.head;
}

ocode *o18MULLongA(int n, symbol *dst, int dst_offset, symbol *src, int src_offset, int line,
                   const char *file) {
    return sLongCompound(sMUL, 0, n, 1, dst, dst_offset, src, src_offset, 0, line, file);
}

ocode *o18DIVLongA(int is_signed, int n, symbol *dst, int dst_offset, symbol *src, int src_offset,
                   int line, const char *file) {
    return sLongCompound(sDIV, is_signed, n, 1, dst, dst_offset, src, src_offset, 0, line, file);
}

ocode *o18MODLongA(int is_signed, int n, int divisor_sign, symbol *dst, int dst_offset,
                   symbol *src, int src_offset, int line, const char *file) {
    return sLongCompound(sMOD, is_signed, n, divisor_sign, dst, dst_offset, src, src_offset, 0,
                         line, file);
}

ocode *o18MULLongA_Iconst(int n, symbol *dst, int dst_offset, int dst_banked, uint32_t constant,
                          int line, const char *file) {
    uint32_t mask = sWidthMask(n), k = constant & mask;
    o16_list out = s_list(line, file);
    if (k == 0) {
        s_add(out, o18MOVLong_Gconst(n, dst, dst_offset, dst_banked, INT_CONST, 0, 0, line, file));
        // The store walks a pointer destination up; its consumers read the
        // value through the pointer from the low byte again.
        if (dst == INDF0sym)
            s_add(out, o18StepFSR0(-n, line, file));
        for (int i = 0; i < n && s_is_tblptr(dst); ++i)
            s_ins(out, i18_TBLRDPOSTDEC());
        return out.head;
    }
    if (log2(k) >= 0)
        return o18SHLLongA_Iconst(n, dst, dst_offset, dst_banked, log2(k), line, file);
    uint32_t negated = (0u - k) & mask;
    if (log2(negated) >= 0) {
        s_add(out, o18NegateLong(n, dst, dst_offset, dst_banked, line, file));
        s_add(out, o18SHLLongA_Iconst(n, dst, dst_offset, dst_banked, log2(negated), line, file));
        return out.head;
    }
    return sLongCompound(sMUL, 0, n, 1, dst, dst_offset, nullptr, 0, k, line, file);
}

ocode *o18DIVLongA_Iconst(int is_signed, int n, symbol *dst, int dst_offset, int dst_banked,
                          uint32_t constant, int line, const char *file) {
    uint32_t k = constant & sWidthMask(n);
    if (k == 0)
        return nullptr;  // division by zero: the value is left as it is
    if (!is_signed && log2(k) >= 0)
        return o18SHRLongA_Iconst(0, n, dst, dst_offset, dst_banked, log2(k), line, file);
    return sLongCompound(sDIV, is_signed, n, 1, dst, dst_offset, nullptr, 0, k, line, file);
}

// The copy's bytes that the mask clears: CLRF, after one bank select.
static void sClearCopyByte(o16_list &out, symbol *copy, int copy_offset, int copy_banked, int i,
                           bool *selected) {
    if (copy_banked && !*selected) {
        s_banksel(out, 1, copy, copy_offset);
        *selected = true;
    }
    s_ins(out, i18_CLRF(copy, copy_offset + i));
}

// dst %= 2^f for an unsigned n-byte value: dst &= 2^f - 1, byte by byte,
// and copy = the new value.
static ocode *sModPowerOfTwo(int n, int f, symbol *copy, int copy_offset, int copy_banked,
                             symbol *dst, int dst_offset, int dst_banked, int line,
                             const char *file) {
    o16_list out = s_list(line, file);
    uint32_t mask = (1u << f) - 1;  // f < 8n <= 32
    bool copy_selected = false;
    auto op_on = [&](symbol *reg, int offset, int i) {
        return o18cop8A_Iconst(B_AND, reg, offset, 0, static_cast<int>(s_byte(mask, i)), nullptr,
                               line, file);
    };
    if (dst == INDF0sym) {
        for (int i = 0; i < n; ++i) {
            uint32_t m = s_byte(mask, i);
            if (!copy) {
                ocode *op = op_on(POSTINC0sym, 0, i);
                if (op)
                    s_add(out, op);
                else
                    s_opwf(out, MOVF, POSTINC0sym, 0, 1);
            } else if (m != 0) {
                s_add(out, op_on(INDF0sym, 0, i));
                s_movff(out, POSTINC0sym, 0, copy, copy_offset + i);
            } else {
                s_ins(out, i18_CLRF(POSTINC0sym, 0));
                sClearCopyByte(out, copy, copy_offset, copy_banked, i, &copy_selected);
            }
        }
        return copy ? out.head : o18RemoveTrailingPOSTINCs(out.head, nullptr);
    }
    if (s_is_tblptr(dst)) {
        // A copy into TBLPTR itself keeps its bytes below the last one in
        // PRODL and PRODH until the last byte has been read and written.
        bool park = copy == TBLPTRLsym && copy_offset == 0;
        KORVASH_ASSERT(!park || n <= 3);
        for (int i = 0; i < n; ++i) {
            uint32_t m = s_byte(mask, i);
            ocode *op = op_on(TABLATsym, 0, i);
            if (op) {
                if (m != 0)
                    s_ins(out, i18_TBLRD());
                s_add(out, op);
                s_ins(out, i18_TBLWTPOSTINC());
            } else {
                s_ins(out, i18_TBLRDPOSTINC());
            }
            bool parked = park && i < n - 1;
            symbol *to = parked ? PRODLsym : copy;
            int to_offset = parked ? 0 : copy_offset;
            if (copy && m != 0)
                s_movff(out, TABLATsym, 0, to, to_offset + i);
            else if (copy)
                sClearCopyByte(out, to, to_offset, parked ? 0 : copy_banked, i, &copy_selected);
        }
        for (int i = 0; park && i < n - 1; ++i)
            s_movff(out, PRODLsym, i, TBLPTRLsym, i);
        return copy ? out.head : o18RemoveTrailingTBLRDPOSTINCs(out.head, nullptr);
    }
    // RAM: every operation on the destination under its bank select, then
    // the copy, whose own bank select can then not come between them.
    ocode *ops = nullptr;
    for (int i = 0; i < n; ++i)
        ops = objAppend(ops, op_on(dst, dst_offset + i, i));
    if (ops)
        s_banksel(out, dst_banked, dst, dst_offset);
    s_add(out, ops);
    if (copy) {
        for (int i = 0; i < n; ++i) {
            if (s_byte(mask, i) != 0)
                s_movff(out, dst, dst_offset + i, copy, copy_offset + i);
            else
                sClearCopyByte(out, copy, copy_offset, copy_banked, i, &copy_selected);
        }
    }
    return out.head;
}

ocode *o18MODLongA_Iconst(int is_signed, int n, symbol *copy, int copy_offset, int copy_banked,
                          symbol *dst, int dst_offset, int dst_banked, uint32_t constant, int line,
                          const char *file) {
    if (copy == dst && copy_offset == dst_offset)
        copy = nullptr;
    uint32_t mask = sWidthMask(n), k = constant & mask;
    if (k == 0)
        return nullptr;  // division by zero: the value is left as it is
    o16_list out = s_list(line, file);
    if (k == 1 || (is_signed && k == mask)) {
        s_add(out, o18MOVLong_Gconst(n, dst, dst_offset, dst_banked, INT_CONST, 0, 0, line, file));
        if (copy)
            s_add(out,
                  o18MOVLong_Gconst(n, copy, copy_offset, copy_banked, INT_CONST, 0, 0, line, file));
        return out.head;
    }
    int f = log2(k);
    if (!is_signed && f >= 1)
        return sModPowerOfTwo(n, f, copy, copy_offset, copy_banked, dst, dst_offset, dst_banked,
                              line, file);
    // The divisor's sign is that of its top bit at the operation's width.
    int divisor_sign = (k >> (8 * n - 1)) & 1 ? DIVISOR_NEGATIVE : DIVISOR_NOT_NEGATIVE;
    s_add(out, sLongCompound(sMOD, is_signed, n, divisor_sign, dst, dst_offset, nullptr, 0, k,
                             line, file));
    if (copy)
        s_add(out, o18MOVLong(n, copy, copy_offset, mathlib_rem(n), 0, line, file));
    return out.head;
}

#endif
