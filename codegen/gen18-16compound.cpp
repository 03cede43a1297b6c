// 16-bit compound assignments dst op= src and dst -= src, by a value and by
// a constant, on a RAM variable, a value through FSR0 or a value in program
// memory at TBLPTR.
#include "codegen/gen18-16.h"

#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"

// The operation of one byte, writing the file register: a commutative
// sub-operator, or subtraction when sub is set; next is the form of the high
// byte (ADDWFC, SUBWFB), which takes the carry of the low one.
struct s_operation {
    bool sub;
    int cop;
};

static void s_op(o16_list &out, s_operation op, bool next, symbol *sym, int offset, int banked) {
    if (op.sub)
        s_opwf(out, next ? SUBWFB : SUBWF, sym, offset, 1);
    else if (next)
        s_add(out, o18copWFNext(op.cop, sym, offset, 1, banked, out.line, out.file));
    else
        s_add(out, o18copWF(op.cop, sym, offset, 1, banked, out.line, out.file));
}

// W = byte i of the source; an indirect source steps its pointer on.
static void s_load_source(o16_list &out, symbol *src, int src_offset, int src_banked, int i) {
    if (src == INDF0sym) {
        s_opwf(out, MOVF, POSTINC0sym, 0, 0);
    } else if (s_is_tblptr(src)) {
        s_ins(out, i18_TBLRDPOSTINC());
        s_opwf(out, MOVF, TABLATsym, 0, 0);
    } else {
        s_banksel(out, src_banked, src, src_offset);
        s_opwf(out, MOVF, src, src_offset + i, 0);
    }
}

static ocode *s_compound(s_operation op, symbol *dst, int dst_offset, int dst_banked, symbol *src,
                         int src_offset, int src_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    if (dst == INDF0sym) {
        s_banksel(out, src_banked, src, src_offset);
        s_opwf(out, MOVF, src, src_offset, 0);
        s_op(out, op, false, POSTINC0sym, 0, 0);
        s_opwf(out, MOVF, src, src_offset + 1, 0);
        s_op(out, op, true, POSTDEC0sym, 0, 0);
    } else if (s_is_tblptr(dst)) {
        s_banksel(out, src_banked, src, src_offset);
        s_opwf(out, MOVF, src, src_offset, 0);
        s_ins(out, i18_TBLRD());
        s_op(out, op, false, TABLATsym, 0, 0);
        s_ins(out, i18_TBLWTPOSTINC());
        s_opwf(out, MOVF, src, src_offset + 1, 0);
        s_ins(out, i18_TBLRD());
        s_op(out, op, true, TABLATsym, 0, 0);
        s_ins(out, i18_TBLWTPOSTDEC());
    } else {
        for (int i = 0; i < 2; ++i) {
            s_load_source(out, src, src_offset, src_banked, i);
            s_banksel(out, dst_banked, dst, dst_offset);
            s_op(out, op, i == 1, dst, dst_offset + i, dst_banked);
        }
    }
    return out.head;
}

ocode *o18cop16A(int cop, symbol *dst, int dst_offset, int dst_banked, symbol *src,
                 int src_offset, int src_banked, int line, const char *file) {
    return s_compound(s_operation{false, cop}, dst, dst_offset, dst_banked, src, src_offset,
                      src_banked, line, file);
}

ocode *o18SUB16A(symbol *dst, int dst_offset, int dst_banked, symbol *src, int src_offset,
                 int src_banked, int line, const char *file) {
    return s_compound(s_operation{true, B_ADD}, dst, dst_offset, dst_banked, src, src_offset,
                      src_banked, line, file);
}

// One byte of a destination operated on in place by a constant. The RAM
// form names dst+i after a bank select; through FSR0 the byte is POSTINC0
// (byte 0) or POSTDEC0 (byte 1); in program memory it is TABLAT, read with
// TBLRD* when the old value matters and written back with TBLWT*+ or TBLWT*-.
struct s_dest_byte {
    symbol *dst;
    int dst_offset;
    int dst_banked;
    int i;
};

static bool s_is_ram(const s_dest_byte &b) { return b.dst != INDF0sym && !s_is_tblptr(b.dst); }

// The byte's operand, with what must come before an instruction on it:
// the bank select, or the table read when reads_old is set.
static void s_dest_operand(o16_list &out, const s_dest_byte &b, bool reads_old, symbol **sym,
                           int *offset) {
    if (b.dst == INDF0sym) {
        *sym = b.i == 0 ? POSTINC0sym : POSTDEC0sym;
        *offset = 0;
    } else if (s_is_tblptr(b.dst)) {
        if (reads_old)
            s_ins(out, i18_TBLRD());
        *sym = TABLATsym;
        *offset = 0;
    } else {
        s_banksel(out, b.dst_banked, b.dst, b.dst_offset);
        *sym = b.dst;
        *offset = b.dst_offset + b.i;
    }
}

// Writes a program-memory byte back and steps TBLPTR to the other byte.
static void s_dest_done(o16_list &out, const s_dest_byte &b) {
    if (s_is_tblptr(b.dst))
        s_ins(out, b.i == 0 ? i18_TBLWTPOSTINC() : i18_TBLWTPOSTDEC());
}

// A byte left as it is: an indirect destination still steps its pointer.
static void s_dest_unchanged(o16_list &out, const s_dest_byte &b) {
    if (b.dst == INDF0sym)
        s_opwf(out, MOVF, b.i == 0 ? POSTINC0sym : POSTDEC0sym, 0, 1);
    else if (s_is_tblptr(b.dst))
        s_ins(out, b.i == 0 ? i18_TBLRDPOSTINC() : i18_TBLRDPOSTDEC());
}

enum s_form { S_SETF, S_CLRF, S_COMF, S_INCF, S_DECF, S_BSF, S_BTG, S_BCF };

// A one-instruction form on the byte.
static void s_dest_single(o16_list &out, const s_dest_byte &b, s_form form, int bit) {
    bool reads_old = form != S_SETF && form != S_CLRF;
    symbol *sym;
    int offset;
    s_dest_operand(out, b, reads_old, &sym, &offset);
    switch (form) {
    case S_SETF: s_ins(out, i18_SETF(sym, offset)); break;
    case S_CLRF: s_ins(out, i18_CLRF(sym, offset)); break;
    case S_COMF: s_opwf(out, COMF, sym, offset, 1); break;
    case S_INCF: s_opwf(out, INCF, sym, offset, 1); break;
    case S_DECF: s_opwf(out, DECF, sym, offset, 1); break;
    case S_BSF: s_ins(out, i18_BSF(sym, offset, bit)); break;
    case S_BTG: s_ins(out, i18_BTG(sym, offset, bit)); break;
    case S_BCF: s_ins(out, i18_BCF(sym, offset, bit)); break;
    }
    s_dest_done(out, b);
}

// MOVLW x, then the operation on the byte.
static void s_dest_literal_op(o16_list &out, const s_dest_byte &b, uint32_t x, s_operation op,
                              bool next) {
    s_movlw(out, x);
    symbol *sym;
    int offset;
    s_dest_operand(out, b, true, &sym, &offset);
    s_op(out, op, next, sym, offset, s_is_ram(b) ? b.dst_banked : 0);
    s_dest_done(out, b);
}

ocode *o18cop16A_Iconst(int cop, symbol *dst, int dst_offset, int dst_banked, uint32_t constant,
                        int line, const char *file) {
    constant &= 0xFFFF;
    if (((cop == B_ADD || cop == B_OR || cop == B_XOR) && constant == 0) ||
        (cop == B_AND && constant == 0xFFFF))
        return nullptr;
    o16_list out = s_list(line, file);
    bool carry_chain = false;
    for (int i = 0; i < 2; ++i) {
        s_dest_byte b{dst, dst_offset, dst_banked, i};
        uint32_t x = s_byte(constant, i);
        if (((cop == B_OR || cop == B_XOR) && x == 0) || (cop == B_AND && x == 0xFF) ||
            (cop == B_ADD && x == 0 && !carry_chain)) {
            s_dest_unchanged(out, b);
        } else if (cop == B_OR && x == 0xFF) {
            s_dest_single(out, b, S_SETF, 0);
        } else if (cop == B_XOR && x == 0xFF) {
            s_dest_single(out, b, S_COMF, 0);
        } else if (cop == B_AND && x == 0) {
            s_dest_single(out, b, S_CLRF, 0);
        } else if (cop == B_ADD && x == 1 && !carry_chain) {
            s_dest_single(out, b, S_INCF, 0);
            carry_chain = true;
        } else if (cop == B_OR && log2(x) >= 0) {
            s_dest_single(out, b, S_BSF, log2(x));
        } else if (cop == B_XOR && log2(x) >= 0) {
            s_dest_single(out, b, S_BTG, log2(x));
        } else if (cop == B_AND && log2(~x & 0xFF) >= 0) {
            s_dest_single(out, b, S_BCF, log2(~x & 0xFF));
        } else {
            s_dest_literal_op(out, b, x, s_operation{false, cop}, carry_chain);
            carry_chain = true;
        }
    }
    return out.head;
}

ocode *o18SUB16A_Iconst(symbol *dst, int dst_offset, int dst_banked, uint32_t constant, int line,
                        const char *file) {
    constant &= 0xFFFF;
    if (constant == 0)
        return nullptr;
    o16_list out = s_list(line, file);
    bool borrow_chain = false;
    for (int i = 0; i < 2; ++i) {
        s_dest_byte b{dst, dst_offset, dst_banked, i};
        uint32_t x = s_byte(constant, i);
        if (x == 0 && !borrow_chain) {
            s_dest_unchanged(out, b);
            continue;
        }
        if (x == 1 && !borrow_chain)
            s_dest_single(out, b, S_DECF, 0);
        else
            s_dest_literal_op(out, b, x, s_operation{true, B_ADD}, borrow_chain);
        borrow_chain = true;
    }
    return out.head;
}
