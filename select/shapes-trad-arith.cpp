// Shapes of korvash-traditional's 8- to 32-bit arithmetic actions: a 16-, 24-
// or 32-bit operation of W bytes with a file operand, the sign fix-up of a library
// remainder, and the signed quotient of a 16-bit value by 256.
#include "select/shapes-trad-arith.h"

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE

#include "codegen/gen18-8.h"
#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/mathlib.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "support/compiler_assert.h"

namespace {

// A list under construction, with the position stamped on what is added.
struct code_list {
    ocode *head = nullptr;
    int line;
    const char *file;

    void add(ins *inst) { head = o18AppendInst(head, inst, line, file); }
    void add(ocode *list) { head = objAppend(head, list); }
    void banksel(symbol *sym, int32_t offset) { add(o18Banksel(sym, offset, line, file)); }
};

struct pair_place {
    int kind;
    symbol *sym;
    int32_t offset;
    bool banked;  // data memory that needs its bank selected
};

// The register that walks an operand of the given bytes through FSR0 or FSR2
// for byte i: FSR2 steps up to the last byte and back down from it.
symbol *walk_register(const pair_place &x, int i, int bytes) {
    if (x.kind == PAIR_FSR0) return POSTINC0sym;
    return i < bytes - 1 ? POSTINC2sym : POSTDEC2sym;
}

// What pair16_operation emits, one byte after the other.
struct pair_emitter {
    code_list out;
    int bytes;
    int op;
    pair_place w, f, r;
    int flags;
    bool single_bank;  // one banked place: selected once, at the start
    bool in_place;
    symbol *park;  // where the low result byte waits, or null

    void select(const pair_place &x, int32_t offset) {
        if (x.banked && !single_bank) out.banksel(x.sym, offset);
    }

    // Byte i of w into W.
    void load_w(int i) {
        switch (w.kind) {
        case PAIR_RAM:
            select(w, w.offset);
            out.add(i18_opWF(MOVF, w.sym, w.offset + i, 0));
            return;
        case PAIR_FRAME:
            // Before byte i the walk of the frame base's operand has left FSR2
            // i bytes up.
            out.add(i18_MOVLW((w.offset + i - (f.kind == PAIR_FRAME0 ? i : 0)) & 0xFF));
            out.add(i18_opWF(MOVF, PLUSW2sym, 0, 0));
            return;
        case PAIR_TABLE:
            out.add(i18_TBLRDPOSTINC());
            out.add(i18_opWF(MOVF, TABLATsym, 0, 0));
            return;
        default:
            out.add(i18_opWF(MOVF, walk_register(w, i, bytes), 0, 0));
            return;
        }
    }

    // The operation on byte i of f, W or (in place) F as destination.
    void operate(int i) {
        symbol *sym = f.sym;
        int32_t offset = f.offset + i;
        switch (f.kind) {
        case PAIR_RAM:
            select(f, (flags & PAIR_HIGH_BANK_AT_BYTE) ? offset : f.offset);
            break;
        case PAIR_TABLE:
            out.add(i18_TBLRDPOSTINC());
            sym = TABLATsym;
            offset = 0;
            break;
        case PAIR_FRAME0:
        case PAIR_FSR0:
            sym = walk_register(f, i, bytes);
            offset = 0;
            break;
        default:
            KORVASH_ASSERT(0);  // W holds the other byte: no frame index
        }
        int d = in_place ? 1 : 0;
        if (op == PAIR_SUBTRACT) out.add(i18_opWF(i == 0 ? SUBWF : SUBWFB, sym, offset, d));
        else if (op == PAIR_SUBTRACT_FROM_W) out.add(i18_opWF(SUBFWB, sym, offset, d));
        else if (i == 0) out.add(o18copWF(op, sym, offset, d, 0, out.line, out.file));
        else out.add(o18copWFNext(op, sym, offset, d, 0, out.line, out.file));
    }

    void store(int i) {
        if (in_place || !r.sym) return;
        if (i == 0 && park) {
            out.add(i18_MOVWF(park, 0));
            return;
        }
        select(r, r.offset);
        out.add(i18_MOVWF(r.sym, r.offset + i));
    }

    void emit() {
        if (single_bank) {
            const pair_place &x = w.banked ? w : f.banked ? f : r;
            out.banksel(x.sym, x.offset);
        }
        if (op == PAIR_SUBTRACT_FROM_W) out.add(i18_BSF(STATUSsym, 0, 0));
        int last = bytes - 1;
        for (int i = 0; i < bytes; ++i) {
            load_w(i);
            if (i == last && park && (w.kind == PAIR_FSR0 || w.kind == PAIR_TABLE)) unpark();
            operate(i);
            if (i == last && park && (f.kind == PAIR_FSR0 || f.kind == PAIR_TABLE)) unpark();
            store(i);
        }
        // The last byte's POSTDEC2 left FSR2 bytes - 2 above the frame base:
        // MOVF POSTDEC2,F steps it back and keeps W, the carry and the overflow.
        if (w.kind == PAIR_FRAME0 || f.kind == PAIR_FRAME0)
            for (int i = 2; i < bytes; ++i) out.add(i18_opWF(MOVF, POSTDEC2sym, 0, 1));
    }

    void unpark() { out.add(o18MovFFX(1, park, 0, r.sym, r.offset, out.line, out.file)); }
};

}  // namespace

ocode *wide_operation(int bytes, int op, int w_kind, symbol *w, int32_t w_offset, int w_banked,
                     int f_kind, symbol *f, int32_t f_offset, int f_banked, symbol *r,
                     int32_t r_offset, int r_banked, int flags, int line, const char *file) {
    KORVASH_ASSERT(bytes >= 2 && bytes <= 4);
    pair_emitter e{{nullptr, line, file},
                   bytes,
                   op,
                   {w_kind, w, w_offset, w_kind == PAIR_RAM && w_banked != 0},
                   {f_kind, f, f_offset, f_kind == PAIR_RAM && f_banked != 0},
                   {PAIR_RAM, r, r_offset, r_banked != 0},
                   flags,
                   false,
                   false,
                   nullptr};
    if (!r) e.r.banked = false;
    e.single_bank = e.w.banked + e.f.banked + e.r.banked == 1;
    e.in_place = (flags & PAIR_IN_PLACE) && f_kind == PAIR_RAM && r == f && r_offset == f_offset;
    // The result must not reach FSR0 or TBLPTR before the operand's second
    // byte has been read through it.
    bool through_fsr0 = w_kind == PAIR_FSR0 || f_kind == PAIR_FSR0;
    bool through_table = w_kind == PAIR_TABLE || f_kind == PAIR_TABLE;
    if (r == FSR0Lsym && through_fsr0) e.park = TABLATsym;
    if (r == TBLPTRLsym && through_table) e.park = PRODLsym;
    e.emit();
    return e.out.head;
}

ocode *pair16_operation(int op, int w_kind, symbol *w, int32_t w_offset, int w_banked, int f_kind,
                        symbol *f, int32_t f_offset, int f_banked, symbol *r, int32_t r_offset,
                        int r_banked, int flags, int line, const char *file) {
    return wide_operation(2, op, w_kind, w, w_offset, w_banked, f_kind, f, f_offset, f_banked, r,
                          r_offset, r_banked, flags, line, file);
}

ocode *negate_remainder_when_negative(int bytes, symbol *test, int32_t offset, int access, int line,
                                      const char *file) {
    KORVASH_ASSERT(bytes == 1 || bytes == 2);
    symbol *rem = mathlib_rem(bytes);
    code_list out{nullptr, line, file};
    out.add(objBTFBCLiteral(test, offset, access, 7, bytes == 1 ? 2 : 5, line, file));
    out.add(i18_NEGF(rem, 0));
    if (bytes == 2) {
        out.add(i18_opWF(COMF, rem, 1, 1));
        out.add(i18_MOVLW(0));
        out.add(i18_opWF(ADDWFC, rem, 1, 1));
    }
    return out.head;
}

ocode *signed_quotient_by_256_into_w(symbol *sym, int32_t offset, int banked, int line,
                                     const char *file) {
    code_list out{nullptr, line, file};
    if (banked) out.banksel(sym, offset);
    // W := 0xFF for a negative value, 0 otherwise; adding it to the low byte
    // carries exactly when the value is negative and not a multiple of 256.
    out.add(i18_MOVLW(0));
    out.add(objBTFBCLiteral(sym, offset + 1, banked ? 1 : 0, 7, 2, line, file));
    out.add(i18_MOVLW(0xFF));
    out.add(i18_opWF(ADDWF, sym, offset, 0));
    out.add(i18_MOVLW(0));
    out.add(i18_opWF(ADDWFC, sym, offset + 1, 0));
    return out.head;
}

#endif
