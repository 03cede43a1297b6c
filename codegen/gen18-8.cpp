// One-byte sequence builders: operations with W, general-constant bytes,
// shifts and compound operations.
#include "codegen/gen18-8.h"

#include <cstring>

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "support/compiler_assert.h"
#include "support/floatrep.h"

// The file-register instruction of a sub-operator; next selects ADDWFC for
// B_ADD.
static int s_cop_wf(int cop, bool next) {
    // Only the addition has a carry form. AND, OR and XOR treat each byte by itself, so next makes
    // no difference to them.
    switch (cop) {
    case B_ADD: return next ? ADDWFC : ADDWF;
    case B_AND: return ANDWF;
    case B_OR: return IORWF;
    case B_XOR: return XORWF;
    }
    _assert("0", __FILE__, __LINE__);
}

// Appending to a null list starts a new one, so a builder that needs more instructions goes on
// appending to the list returned here.
static ocode *s_one(ins *inst, int line, const char *file) {
    return o18AppendInst(nullptr, inst, line, file);
}

// Number of records in a list: the program words of a list of
// instructions.
static int s_words(const ocode *list) {
    // A null list counts 0, which is what o18cop8A_Iconst reports when the operation changes
    // nothing.
    int n = 0;
    for (; list; list = list->next) ++n;
    return n;
}

// The single set bit of an 8-bit value, or -1.
static int s_bit_of(int value) { return log2(static_cast<uint32_t>(value & 0xFF)); }

// ---- W with a literal, a memory byte or a frame byte ----

ocode *o18copLW(int cop, int32_t literal, int line, const char *file) {
    // Indexed directly by cop, so the entries must stay in the order of B_ADD, B_AND, B_OR and
    // B_XOR and those must run from 0 to 3. The assertion checks the range of cop, not this order.
    static const int s_types[] = {ADDLW, ANDLW, IORLW, XORLW};
    KORVASH_ASSERT(cop >= B_ADD && cop <= B_XOR);
    return s_one(i18_opLW(s_types[cop], literal), line, file);
}

// W is the other operand and must be loaded before this instruction runs. With d = 1 the result
// goes to memory and W keeps its value, so the same W can be applied to a further byte.
ocode *o18copWF(int cop, symbol *sym, int32_t offset, int d, int banked, int line,
                const char *file) {
    (void)banked;
    return s_one(i18_opWF(s_cop_wf(cop, false), sym, offset, d), line, file);
}

ocode *o18copWF_idx(int cop, int k, int d, int line, const char *file) {
    return s_one(i18_opWF_idx(s_cop_wf(cop, false), k, d), line, file);
}

ocode *o18copWFNext(int cop, symbol *sym, int32_t offset, int d, int banked, int line,
                    const char *file) {
    (void)banked;
    // For B_ADD the carry of the byte below must still be in STATUS when this runs. Code placed
    // between the two additions may load W or move bytes with MOVFF, but must not change the
    // carry.
    return s_one(i18_opWF(s_cop_wf(cop, true), sym, offset, d), line, file);
}

ocode *o18copWFNext_idx(int cop, int k, int d, int line, const char *file) {
    return s_one(i18_opWF_idx(s_cop_wf(cop, true), k, d), line, file);
}

ocode *o18SubWF(symbol *sym, int32_t offset, int d, int banked, int line, const char *file) {
    (void)banked;
    // SUBWF takes W from the file byte, the opposite order to the constant - W of o18SubLiteralW:
    // with 5 in W and 9 in the byte the result is 4.
    return s_one(i18_opWF(SUBWF, sym, offset, d), line, file);
}

ocode *o18ComplementStack8(int k, int line, const char *file) {
    // INDF2 reaches the byte at FSR2 directly and saves the load of W. Any other k goes through
    // PLUSW2, which adds W to FSR2; the destination bit 0 then replaces that index in W with the
    // complement, so no second register is needed.
    if (k == 0) return s_one(i18_opWF(COMF, INDF2sym, 0, 0), line, file);
    ocode *list = s_one(i18_MOVLW(k), line, file);
    return o18AppendInst(list, i18_opWF(COMF, PLUSW2sym, 0, 0), line, file);
}

// ---- general constants ----

static symbol *s_reloc_symbol(intptr_t value) { return reinterpret_cast<symbol *>(value); }

// Data addresses are 24 bits wide: byte 3 of an address is the integer 0.
static bool s_is_address_top(int kind, int index) { return kind == RELOC_CONST && index == 3; }

int o18ConstByteIsZero(int kind, intptr_t value, int index) {
    // For 0x00120034 the indexes 1 and 3 give 1, the indexes 0 and 2 give 0. The index must lie in
    // 0 to 3, since a shift of 32 or more is undefined for a 32-bit value.
    if (kind == INT_CONST) return ((static_cast<uint32_t>(value) >> (8 * index)) & 0xFF) == 0;
    return s_is_address_top(kind, index);
}

// MOVLW of byte index of an integer or address constant; floats are
// internal errors.
static ins *s_load_byte(int kind, intptr_t value, int32_t addend, int index) {
    if (kind == INT_CONST) {
        // Going through an unsigned 32-bit value makes the shift bring in zeros for a negative
        // constant too: -2 becomes 0xFFFFFFFE, so byte 0 is 0xFE and byte 3 is 0xFF.
        uint32_t bits = static_cast<uint32_t>(value);
        return i18_MOVLW(static_cast<int32_t>((bits >> (8 * index)) & 0xFF));
    }
    // A float has to be turned into its integer pattern before it gets here, as o18StoreLiteralF
    // does.
    KORVASH_ASSERT(kind == RELOC_CONST && index >= 0 && index <= 3);
    // This test must stay ahead of the symbol cases. Index 3 would otherwise fall through to the
    // last return and load the upper byte a second time.
    if (s_is_address_top(kind, index)) return i18_MOVLW(0);
    symbol *sym = s_reloc_symbol(value);
    if (index == 0) return i18_LADDRL(sym, addend);
    if (index == 1) return i18_LADDRH(sym, addend);
    return i18_LADDRU(sym, addend);
}

ocode *o18LoadLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file) {
    return s_one(s_load_byte(kind, value, addend, 0), line, file);
}

ocode *o18LoadLiteralHighW(int kind, intptr_t value, int32_t addend, int line, const char *file) {
    return s_one(s_load_byte(kind, value, addend, 1), line, file);
}

ocode *o18LoadLiteralUpperW(int kind, intptr_t value, int32_t addend, int line, const char *file) {
    return s_one(s_load_byte(kind, value, addend, 2), line, file);
}

ocode *o18LoadLiteralVeryUpperW(int kind, intptr_t value, int32_t addend, int line,
                                const char *file) {
    return s_one(s_load_byte(kind, value, addend, 3), line, file);
}

// A literal operation of W with the constant: the integer unchanged, or the
// low byte of the address.
static ocode *s_literal_op(int type, ins *(*address)(symbol *, int32_t), int kind, intptr_t value,
                           int32_t addend, int line, const char *file) {
    // Only one of type and address is used in a call: type for an integer, address for a symbol.
    // Each caller must therefore pass two that stand for the same operation. The integer goes on
    // unmasked, unlike in s_load_byte, and a float fails the assertion below.
    if (kind == INT_CONST) return s_one(i18_opLW(type, static_cast<int32_t>(value)), line, file);
    KORVASH_ASSERT(kind == RELOC_CONST);
    return s_one(address(s_reloc_symbol(value), addend), line, file);
}

ocode *o18SubLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file) {
    return s_literal_op(SUBLW, i18_SUBADDRL, kind, value, addend, line, file);
}

ocode *o18AddLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file) {
    return s_literal_op(ADDLW, i18_ADDLWADDRL, kind, value, addend, line, file);
}

ocode *o18AndLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file) {
    return s_literal_op(ANDLW, i18_ANDLWADDRL, kind, value, addend, line, file);
}

ocode *o18ORLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file) {
    return s_literal_op(IORLW, i18_IORLWADDRL, kind, value, addend, line, file);
}

ocode *o18XORLiteralW(int kind, intptr_t value, int32_t addend, int line, const char *file) {
    return s_literal_op(XORLW, i18_XORLWADDRL, kind, value, addend, line, file);
}

// The single-precision pattern of the float whose bits the value word holds.
static uint32_t s_float_bits(intptr_t value) {
    // The value word carries the float's bits as an integer. Copying them with memcpy gets the
    // float back without reading one type through a pointer to another; get_float_representation
    // then yields the pattern to be stored.
    uint32_t bits = static_cast<uint32_t>(value);
    float f;
    memcpy(&f, &bits, sizeof f);
    return get_float_representation(f);
}

ocode *o18StoreLiteralF(symbol *sym, int32_t offset, int banked, int kind, intptr_t value,
                        int32_t addend, int index, int line, const char *file) {
    KORVASH_ASSERT(kind == INT_CONST || kind == FLOAT_CONST || kind == RELOC_CONST);
    // Rewriting the float as an integer lets the byte selection and the short forms below serve
    // both kinds. It must happen once only, as the rewritten value is a pattern and no longer the
    // bits of a host float.
    if (kind == FLOAT_CONST) {
        value = s_float_bits(value);
        kind = INT_CONST;
    }
    // Tested before the split below, so that the top byte of an address takes the integer path and
    // becomes a CLRF instead of a load and a store.
    if (s_is_address_top(kind, index)) {
        // Known now, unlike the address bytes that the linker supplies.
        kind = INT_CONST;
        value = 0;
    }
    ocode *list;
    if (kind == INT_CONST) {
        int byte = (static_cast<uint32_t>(value) >> (8 * index)) & 0xFF;
        // The two short forms store without passing through W, so for a memory destination W
        // survives them. Every other byte value destroys W, which means that a caller keeping
        // something in W must look at the constant first.
        if (byte == 0x00) return s_one(i18_CLRF(sym, offset), line, file);
        if (byte == 0xFF) return s_one(i18_SETF(sym, offset), line, file);
        list = s_one(i18_MOVLW(byte), line, file);
    } else {
        // An address byte is always loaded: the linker supplies its value.
        list = s_one(s_load_byte(kind, value, addend, index), line, file);
    }
    // For W itself the load is the whole job. The bytes 0x00 and 0xFF have already returned above,
    // as CLRF or SETF on WREGsym.
    if (sym == WREGsym) return list;
    return objAppend(list, o18MovWF(sym, offset, banked, line, file));
}

ocode *o18MovLiteralFloat(symbol *sym, int32_t offset, int banked, float value, int line,
                          const char *file) {
    // The pattern is made once and its bytes are stored as INT_CONST, which keeps o18StoreLiteralF
    // from converting it again. A pattern of 0x3F800000 gives two CLRF for the low bytes, then a
    // MOVLW and MOVWF pair each for 0x80 and 0x3F.
    uint32_t pattern = get_float_representation(value);
    ocode *list = nullptr;
    for (int i = 0; i < 4; ++i)
        list = objAppend(list, o18StoreLiteralF(sym, offset + i, banked, INT_CONST, pattern, 0, i,
                                                line, file));
    return list;
}

// Picks the shortest code for memory op= literal: nothing when the literal is neutral, one
// instruction for a single bit or a whole-byte effect, otherwise MOVLW and the operation on the
// file register. Only the last form changes W. next matters to B_ADD alone, where it selects
// ADDWFC and keeps an addition of 0.
static ocode *s_cop_literal(int cop, symbol *sym, int32_t offset, int32_t literal, int banked,
                            bool next, int line, const char *file) {
    // The literal may be wider or negative; only its low byte counts, so -1 is handled as 0xFF.
    int l = literal & 0xFF;
    KORVASH_ASSERT(cop >= B_ADD && cop <= B_XOR);
    if (cop == B_ADD) {
        // A following byte must still add the carry.
        if (l == 0x00 && !next) return nullptr;
    } else if (cop == B_AND) {
        if (l == 0xFF) return nullptr;
        // A mask with one zero bit clears that bit: for 0xFB the inverted byte is 0x04 and the
        // result is BCF of bit 2. s_bit_of masks its argument to 8 bits, so the high ones of ~l do
        // no harm.
        if (s_bit_of(~l) >= 0) return s_one(i18_BCF(sym, offset, s_bit_of(~l)), line, file);
        if (l == 0x00) return s_one(i18_CLRF(sym, offset), line, file);
    } else {
        if (l == 0x00) return nullptr;
        // One set bit needs no mask in W: 0x10 becomes BSF of bit 4 for B_OR and BTG of bit 4 for
        // B_XOR.
        if (s_bit_of(l) >= 0) {
            ins *inst = cop == B_OR ? i18_BSF(sym, offset, s_bit_of(l)) : i18_BTG(sym, offset, s_bit_of(l));
            return s_one(inst, line, file);
        }
        // OR with all ones gives 0xFF whatever the byte held, so SETF will do. XOR with all ones
        // is the complement, written back to the byte by destination 1.
        if (l == 0xFF)
            return s_one(cop == B_OR ? i18_SETF(sym, offset) : i18_opWF(COMF, sym, offset, 1), line, file);
    }
    // MOVLW leaves STATUS alone, so the carry from the byte below is still there when ADDWFC
    // follows.
    ocode *list = s_one(i18_MOVLW(l), line, file);
    ocode *op = next ? o18copWFNext(cop, sym, offset, 1, banked, line, file)
                     : o18copWF(cop, sym, offset, 1, banked, line, file);
    return objAppend(list, op);
}

ocode *o18copLiteralF(int cop, symbol *sym, int32_t offset, int32_t literal, int banked,
                      int line, const char *file) {
    return s_cop_literal(cop, sym, offset, literal, banked, false, line, file);
}

ocode *o18copLiteralFNext(int cop, symbol *sym, int32_t offset, int32_t literal, int banked,
                          int line, const char *file) {
    return s_cop_literal(cop, sym, offset, literal, banked, true, line, file);
}

// ---- shifts ----

namespace {

// The byte an in-place shift works on: a memory byte or the frame byte [k].
struct s_place {
    // The symbol and offset hold the address when frame is false; the _idx builders leave them
    // null and 0.
    symbol *sym;
    int32_t offset;
    // Selects the operand form: true for [k], false for symbol and offset. The s_place_ helpers
    // test it so that one step table can serve both.
    bool frame;
    int k;
};

// One step of a shift sequence.
enum s_step_kind {
    // Ends a row of the table; the loop in s_shift_in_place stops on it, so each row needs one.
    S_END,
    S_OP_F,      // op f,d
    S_BIT_F,     // bit instruction on f
    S_CLRF,      // CLRF f
    S_MOVWF,     // MOVWF f
    S_MULWF,     // MULWF f
    S_OP_WREG,   // op WREG,F
    S_ANDLW,     // ANDLW value
    S_MOVLW,     // MOVLW value
    S_BCF_C,     // BCF STATUS,0: clear the carry
    S_PRODL_F,   // f = PRODL
};

// A step names no operand: f is whatever s_place the sequence is built for. type and value matter
// only to the kinds that use them and are 0 elsewhere in the table.
struct s_step {
    s_step_kind kind;
    int type;   // instruction of S_OP_F, S_BIT_F, S_OP_WREG
    int value;  // d, bit number or literal
};

}  // namespace

// In-place sequences by count 0..7 (left, then right); at most four steps.
static const s_step s_shift_steps[2][8][5] = {
    {
        {{S_END, 0, 0}},
        {{S_BIT_F, BCF, 7}, {S_OP_F, RLNCF, 1}, {S_END, 0, 0}},
        {{S_MOVLW, 0, 4}, {S_MULWF, 0, 0}, {S_PRODL_F, 0, 0}, {S_END, 0, 0}},
        {{S_OP_F, SWAPF, 0}, {S_OP_WREG, RRNCF, 0}, {S_ANDLW, 0, 0xF8}, {S_MOVWF, 0, 0}, {S_END, 0, 0}},
        {{S_OP_F, SWAPF, 0}, {S_ANDLW, 0, 0xF0}, {S_MOVWF, 0, 0}, {S_END, 0, 0}},
        {{S_OP_F, SWAPF, 0}, {S_OP_WREG, RLNCF, 0}, {S_ANDLW, 0, 0xE0}, {S_MOVWF, 0, 0}, {S_END, 0, 0}},
        {{S_OP_F, RRNCF, 0}, {S_OP_WREG, RRNCF, 0}, {S_ANDLW, 0, 0xC0}, {S_MOVWF, 0, 0}, {S_END, 0, 0}},
        {{S_OP_F, RRCF, 1}, {S_CLRF, 0, 0}, {S_OP_F, RRCF, 1}, {S_END, 0, 0}},
    },
    {
        {{S_END, 0, 0}},
        {{S_BIT_F, BCF, 0}, {S_OP_F, RRNCF, 1}, {S_END, 0, 0}},
        {{S_BCF_C, 0, 0}, {S_OP_F, RRCF, 1}, {S_BCF_C, 0, 0}, {S_OP_F, RRCF, 1}, {S_END, 0, 0}},
        {{S_OP_F, SWAPF, 0}, {S_OP_WREG, RLNCF, 0}, {S_ANDLW, 0, 0x1F}, {S_MOVWF, 0, 0}, {S_END, 0, 0}},
        {{S_OP_F, SWAPF, 0}, {S_ANDLW, 0, 0x0F}, {S_MOVWF, 0, 0}, {S_END, 0, 0}},
        {{S_OP_F, SWAPF, 0}, {S_OP_WREG, RRNCF, 0}, {S_ANDLW, 0, 0x07}, {S_MOVWF, 0, 0}, {S_END, 0, 0}},
        {{S_OP_F, RLNCF, 0}, {S_OP_WREG, RLNCF, 0}, {S_ANDLW, 0, 0x03}, {S_MOVWF, 0, 0}, {S_END, 0, 0}},
        {{S_OP_F, RLCF, 1}, {S_CLRF, 0, 0}, {S_OP_F, RLCF, 1}, {S_END, 0, 0}},
    },
};

// d is passed through as the destination bit: 0 leaves f unchanged and puts the result in W, which
// the masked sequences use to do their work in W before one final store.
static ins *s_place_op(const s_place &f, int type, int d) {
    return f.frame ? i18_opWF_idx(type, f.k, d) : i18_opWF(type, f.sym, f.offset, d);
}

static ins *s_place_bit(const s_place &f, int type, int bit) {
    switch (type) {
    case BCF: return f.frame ? i18_BCF_idx(f.k, bit) : i18_BCF(f.sym, f.offset, bit);
    case BSF: return f.frame ? i18_BSF_idx(f.k, bit) : i18_BSF(f.sym, f.offset, bit);
    case BTG: return f.frame ? i18_BTG_idx(f.k, bit) : i18_BTG(f.sym, f.offset, bit);
    }
    _assert("0", __FILE__, __LINE__);
}

static ins *s_place_clrf(const s_place &f) {
    return f.frame ? i18_CLRF_idx(f.k) : i18_CLRF(f.sym, f.offset);
}

static ins *s_place_movwf(const s_place &f) {
    return f.frame ? i18_MOVWF_idx(f.k) : i18_MOVWF(f.sym, f.offset);
}

// Builds the code for one byte by walking the row for direction and count, right being used as
// index 0 or 1. Depending on the count the sequence may overwrite W, the carry or the product
// registers, so a caller must not keep live values there. A negative count emits nothing.
static ocode *s_shift_in_place(const s_place &f, bool right, int n, int line, const char *file) {
    if (n < 0) return nullptr;
    // Every bit is shifted out.
    if (n > 7) return s_one(s_place_clrf(f), line, file);
    ocode *list = nullptr;
    // Counts 3 to 6 rotate in W and then mask off the bits that came round. Left by 3 on 0x35:
    // SWAPF gives 0x53, RRNCF gives 0xA9, and ANDLW 0xF8 leaves 0xA8. Count 7 saves the one
    // surviving bit in the carry, clears the byte, and rotates the bit back in at the other end;
    // this works because CLRF does not touch the carry.
    for (const s_step *step = s_shift_steps[right][n]; step->kind != S_END; ++step) {
        switch (step->kind) {
        case S_OP_F: list = o18AppendInst(list, s_place_op(f, step->type, step->value), line, file); break;
        case S_BIT_F: list = o18AppendInst(list, s_place_bit(f, step->type, step->value), line, file); break;
        case S_CLRF: list = o18AppendInst(list, s_place_clrf(f), line, file); break;
        case S_MOVWF: list = o18AppendInst(list, s_place_movwf(f), line, file); break;
        case S_MULWF:
            list = o18AppendInst(list, f.frame ? i18_MULWF_idx(f.k) : i18_MULWF(f.sym, f.offset), line, file);
            break;
        // The destination is the file register, which here is WREG, so the rotated value stays in
        // W for the mask that follows.
        case S_OP_WREG: list = o18AppendInst(list, i18_opWF(step->type, WREGsym, 0, 1), line, file); break;
        case S_ANDLW: list = o18AppendInst(list, i18_ANDLW(step->value), line, file); break;
        case S_MOVLW: list = o18AppendInst(list, i18_MOVLW(step->value), line, file); break;
        case S_BCF_C: list = o18AppendInst(list, i18_BCF(STATUSsym, 0, 0), line, file); break;
        case S_PRODL_F:
            // MOVFF takes full data addresses and has no [k] form, so a frame byte gets the
            // product through W. W is free by then: it held only the multiplier.
            if (f.frame) {
                list = o18AppendInst(list, i18_opWF(MOVF, PRODLsym, 0, 0), line, file);
                list = o18AppendInst(list, i18_MOVWF_idx(f.k), line, file);
            } else {
                list = objAppend(list, o18MovFFX(1, PRODLsym, 0, f.sym, f.offset, line, file));
            }
            break;
        case S_END: break;
        }
    }
    return list;
}

ocode *o18SHL8InPlaceByConst(symbol *sym, int32_t offset, int banked, int n, int line,
                             const char *file) {
    (void)banked;
    return s_shift_in_place({sym, offset, false, 0}, false, n, line, file);
}

ocode *o18SHL8InPlaceByConst_idx(int k, int n, int line, const char *file) {
    return s_shift_in_place({nullptr, 0, true, k}, false, n, line, file);
}

ocode *o18SHR8InPlaceByConst(symbol *sym, int32_t offset, int banked, int n, int line,
                             const char *file) {
    (void)banked;
    return s_shift_in_place({sym, offset, false, 0}, true, n, line, file);
}

ocode *o18SHR8InPlaceByConst_idx(int k, int n, int line, const char *file) {
    return s_shift_in_place({nullptr, 0, true, k}, true, n, line, file);
}

// The left and right sequences, memory and frame forms, have the same length.
static int s_shift_cost(int n) {
    // These figures must follow s_shift_steps. Each step is one word except the store of PRODL,
    // which takes two in either form, a MOVFF or a MOVF and MOVWF pair. Left by 2 is thus 1 + 1 +
    // 2 = 4, the same as the four steps of right by 2.
    static const int s_costs[8] = {0, 2, 4, 4, 3, 4, 4, 3};
    return n >= 0 && n < 8 ? s_costs[n] : 0;
}

int o18SHL8InPlaceByConstCost(int n) { return s_shift_cost(n); }
int o18SHL8InPlaceByConstCost_idx(int n) { return s_shift_cost(n); }
int o18SHR8InPlaceByConstCost(int n) { return s_shift_cost(n); }
int o18SHR8InPlaceByConstCost_idx(int n) { return s_shift_cost(n); }

// A counted loop of two body instructions: head; BZ +5; body; body; counter
// down; BNZ -3.
static ocode *s_shift_loop(ins *head, ins *first, ins *second, ins *count_down, int line,
                           const char *file) {
    // Counting from the branch itself, BZ as instruction 1 with +5 lands on 6, just past the loop,
    // and BNZ as instruction 5 with -3 lands on 2, the first body instruction. A change in the
    // number of body instructions means changing both offsets. head must set Z from the count, and
    // count_down must stay right before BNZ, as the body can change Z as well.
    ocode *list = s_one(head, line, file);
    list = objAppend(list, objBZLiteral(5, line, file));
    list = o18AppendInst(list, first, line, file);
    list = o18AppendInst(list, second, line, file);
    list = o18AppendInst(list, count_down, line, file);
    return objAppend(list, objBNZLiteral(-3, line, file));
}

// The loops by W run the whole count: ANDLW 0xFF only sets Z from it, so
// a count of 8 to 255 shifts every bit out and leaves 0.
ocode *o18SHR8InPlaceByW(symbol *sym, int32_t offset, int banked, int line, const char *file) {
    (void)banked;
    // RRNCF carries bit 0 round into bit 7, and BCF then clears it, which makes the rotation a
    // logical shift. The byte 0x05 goes to 0x82 and then to 0x02. Neither instruction needs W,
    // which is the counter here.
    return s_shift_loop(i18_ANDLW(0xFF), i18_opWF(RRNCF, sym, offset, 1), i18_BCF(sym, offset, 7),
                        i18_opWF(DECF, WREGsym, 0, 1), line, file);
}

ocode *o18SHL8InPlaceByW(symbol *sym, int32_t offset, int banked, int line, const char *file) {
    (void)banked;
    // The mirror image: RLNCF brings bit 7 round into bit 0, which is the bit to clear.
    return s_shift_loop(i18_ANDLW(0xFF), i18_opWF(RLNCF, sym, offset, 1), i18_BCF(sym, offset, 0),
                        i18_opWF(DECF, WREGsym, 0, 1), line, file);
}

ocode *o18SHL8WInPlaceByF(symbol *sym, int32_t offset, int banked, int line, const char *file) {
    (void)banked;
    // MOVF of the byte onto itself changes nothing but sets Z from the count, and leaves the value
    // in W intact. Memory serves as the counter here because W is being shifted; ANDLW 0xFE drops
    // the bit that came round.
    return s_shift_loop(i18_opWF(MOVF, sym, offset, 1), i18_opWF(RLNCF, WREGsym, 0, 1),
                        i18_ANDLW(0xFE), i18_opWF(DECF, sym, offset, 1), line, file);
}

ocode *o18SHR8WInPlaceByF(symbol *sym, int32_t offset, int banked, int line, const char *file) {
    (void)banked;
    return s_shift_loop(i18_opWF(MOVF, sym, offset, 1), i18_opWF(RRNCF, WREGsym, 0, 1),
                        i18_ANDLW(0x7F), i18_opWF(DECF, sym, offset, 1), line, file);
}

ocode *o18SHL8WbyConst(int n, int line, const char *file) {
    // Multiplying by a power of two is the shift: for n = 3 and W = 0x21, MULLW 8 gives 0x108, of
    // which PRODL keeps 0x08. This form also overwrites PRODH, while the two below write PRODL
    // alone.
    if (n >= 1 && n <= 7) return s_one(i18_MULLW(1 << n), line, file);
    // Every bit is shifted out.
    if (n >= 8) return s_one(i18_CLRF(PRODLsym, 0), line, file);
    return s_one(i18_MOVWF(PRODLsym, 0), line, file);
}

ocode *o18SHR8WbyConst(int n, int line, const char *file) {
    if (n < 1 || n > 7) return nullptr;
    // The bits that would rotate round are cleared first.
    static const struct {
        // The mask keeps the bits that survive the shift; rotate, applied count times, then brings
        // them down to bit 0 by the shorter way round. Entry 0 is a filler that the range test
        // above keeps from being used.
        int mask;
        int rotate;
        int count;
    } s_forms[8] = {{0, 0, 0},         {0xFE, RRNCF, 1}, {0xFC, RRNCF, 2}, {0xF8, RRNCF, 3},
                    {0xF0, SWAPF, 1},  {0xE0, SWAPF, 1}, {0xC0, RLNCF, 2}, {0x80, RLNCF, 1}};
    ocode *list = s_one(i18_ANDLW(s_forms[n].mask), line, file);
    for (int i = 0; i < s_forms[n].count; ++i)
        list = o18AppendInst(list, i18_opWF(s_forms[n].rotate, WREGsym, 0, 1), line, file);
    // Five places are a swap, which is four, and one more rotation. With W = 0xB7 the mask leaves
    // 0xA0, SWAPF gives 0x0A and RRNCF gives 0x05, which is 0xB7 >> 5.
    if (n == 5) list = o18AppendInst(list, i18_opWF(RRNCF, WREGsym, 0, 1), line, file);
    return list;
}

// ---- destination op= source ----

ocode *o18cop8A(int cop, symbol *dst, int32_t dst_offset, int dst_banked, symbol *src,
                int32_t src_offset, int src_banked, int *words, int line, const char *file) {
    dst_banked &= 0xFF;
    src_banked &= 0xFF;
    ocode *list = nullptr;
    // Such a destination needs W twice, as the index for PLUSW2 and as the source operand. At
    // offset 0 INDF2 reaches the byte without an index, so the copy is not needed. The copy goes
    // through the byte at FSR1, which must be free for use as scratch.
    bool frame_copy = dst == INDF2sym && dst_offset != 0;
    if (frame_copy) {
        // PLUSW2 needs W = k: the destination byte is worked on in INDF1.
        list = s_one(i18_MOVLW(dst_offset), line, file);
        list = objAppend(list, o18MovFFX(1, PLUSW2sym, 0, INDF1sym, 0, line, file));
    }
    // Comes after the copy above, whose MOVLW would otherwise wipe out the source value in W.
    if (src != WREGsym) list = objAppend(list, o18LoadW(src, src_offset, src_banked, line, file));
    if (dst == INDF0sym) {
        list = objAppend(list, o18copWF(cop, INDF0sym, 0, 1, 0, line, file));
    } else if (dst == TBLPTRLsym) {
        // Program memory cannot be an operand of the arithmetic instructions, so the byte is read
        // into TABLAT, changed there and written back. Neither table instruction touches W, which
        // already holds the source.
        list = o18AppendInst(list, i18_TBLRD(), line, file);
        list = objAppend(list, o18copWF(cop, TABLATsym, 0, 1, 0, line, file));
        list = o18AppendInst(list, i18_TBLWT(), line, file);
    } else if (frame_copy) {
        list = objAppend(list, o18copWF(cop, INDF1sym, 0, 1, 0, line, file));
        // W has held the source since the first copy, so the index is loaded again for the way
        // back.
        list = o18AppendInst(list, i18_MOVLW(dst_offset), line, file);
        list = objAppend(list, o18MovFFX(1, INDF1sym, 0, PLUSW2sym, 0, line, file));
    } else if (dst == INDF2sym) {
        list = objAppend(list, o18copWF(cop, INDF2sym, 0, 1, 0, line, file));
    } else {
        // The bank is selected after the source has been loaded, because that load can leave
        // another bank selected.
        if (dst_banked) list = objAppend(list, o18Banksel(dst, dst_offset, line, file));
        list = objAppend(list, o18copWF(cop, dst, dst_offset, 1, dst_banked, line, file));
    }
    if (words) *words = s_words(list);
    return list;
}

// A single instruction on the byte that o18cop8A_Iconst addresses: make
// builds it on the register symbol and offset that stand for the byte.
template <typename Make>
static ocode *s_on_target(symbol *sym, int32_t offset, int banked, bool reads, Make make,
                          int line, const char *file) {
    if (sym == INDF0sym) return s_one(make(INDF0sym, 0), line, file);
    if (sym == TBLPTRLsym) {
        // When the operation ignores the old value, as CLRF and SETF do, reads is false and the
        // table read is left out.
        ocode *list = reads ? s_one(i18_TBLRD(), line, file) : nullptr;
        list = o18AppendInst(list, make(TABLATsym, 0), line, file);
        return o18AppendInst(list, i18_TBLWT(), line, file);
    }
    if (sym == INDF2sym) {
        if (offset == 0) return s_one(make(INDF2sym, 0), line, file);
        // W is free to hold the index because the instructions passed in need no operand from it.
        // An operation that takes its constant from W cannot be built this way, which is why
        // s_cop8_iconst handles that case by itself.
        ocode *list = s_one(i18_MOVLW(offset), line, file);
        return o18AppendInst(list, make(PLUSW2sym, 0), line, file);
    }
    // With no bank select the list starts out null, and the append below begins it.
    ocode *list = banked ? o18Banksel(sym, offset, line, file) : nullptr;
    return o18AppendInst(list, make(sym, offset), line, file);
}

// Tries the forms from cheapest to dearest: no code, one instruction through s_on_target, then the
// constant in W with o18cop8A. It relies on c being reduced to 0 to 255 by its caller, since the
// tests compare it with 0xFF directly.
static ocode *s_cop8_iconst(int cop, symbol *sym, int32_t offset, int banked, int c, int line,
                            const char *file) {
    // These two build the callbacks for s_on_target. They fix the instruction, and the bit number
    // where there is one, and leave the symbol and offset open until the location has been
    // resolved.
    auto op_f = [](int type) {
        return [type](symbol *t, int32_t o) { return i18_opWF(type, t, o, 1); };
    };
    auto bit = [](int type, int n) {
        return [type, n](symbol *t, int32_t o) {
            return type == BSF ? i18_BSF(t, o, n) : type == BTG ? i18_BTG(t, o, n) : i18_BCF(t, o, n);
        };
    };
    if ((cop == B_ADD && c == 0) || (cop == B_AND && c == 0xFF) || (cop == B_OR && c == 0) ||
        (cop == B_XOR && c == 0))
        return nullptr;
    if (cop == B_ADD && c == 1) return s_on_target(sym, offset, banked, true, op_f(INCF), line, file);
    // Adding 0xFF is the same as subtracting 1 modulo 256, hence DECF.
    if (cop == B_ADD && c == 0xFF) return s_on_target(sym, offset, banked, true, op_f(DECF), line, file);
    if (cop == B_XOR && c == 0xFF) return s_on_target(sym, offset, banked, true, op_f(COMF), line, file);
    if (cop == B_AND && c == 0)
        return s_on_target(sym, offset, banked, false, [](symbol *t, int32_t o) { return i18_CLRF(t, o); },
                           line, file);
    if (cop == B_OR && c == 0xFF)
        return s_on_target(sym, offset, banked, false, [](symbol *t, int32_t o) { return i18_SETF(t, o); },
                           line, file);
    if ((cop == B_OR || cop == B_XOR) && s_bit_of(c) >= 0)
        return s_on_target(sym, offset, banked, true, bit(cop == B_OR ? BSF : BTG, s_bit_of(c)), line, file);
    // ~c also has ones above bit 7, which s_bit_of masks away: for c = 0x7F it sees 0x80 and
    // clears bit 7.
    if (cop == B_AND && s_bit_of(~c) >= 0)
        return s_on_target(sym, offset, banked, true, bit(BCF, s_bit_of(~c)), line, file);
    if (sym == INDF2sym && offset != 0) {
        // Worked on in INDF1: PLUSW2 needs W = k while W holds the constant.
        ocode *list = s_one(i18_MOVLW(offset), line, file);
        list = objAppend(list, o18MovFFX(1, PLUSW2sym, 0, INDF1sym, 0, line, file));
        list = o18AppendInst(list, i18_MOVLW(c), line, file);
        // INDF1 is an ordinary destination for o18cop8A, so this call adds just the one operation
        // and W still holds c. Passing the frame byte itself with WREGsym as source would load the
        // offset over the constant.
        list = objAppend(list, o18cop8A(cop, INDF1sym, 0, 0, WREGsym, 0, 0, nullptr, line, file));
        list = o18AppendInst(list, i18_MOVLW(offset), line, file);
        return objAppend(list, o18MovFFX(1, INDF1sym, 0, PLUSW2sym, 0, line, file));
    }
    ocode *list = s_one(i18_MOVLW(c), line, file);
    return objAppend(list, o18cop8A(cop, sym, offset, banked, WREGsym, 0, 0, nullptr, line, file));
}

ocode *o18cop8A_Iconst(int cop, symbol *sym, int32_t offset, int banked, int constant, int *words,
                       int line, const char *file) {
    // Both arguments are cut to a byte first, so a constant of -1 matches the 0xFF cases.
    ocode *list = s_cop8_iconst(cop, sym, offset, banked & 0xFF, constant & 0xFF, line, file);
    if (words) *words = s_words(list);
    return list;
}

// The instruction of a one-bit field op= constant, or null for none.
static bool s_bitfield_form(int cop, int constant, int *type) {
    // In a one-bit field arithmetic is modulo 2: adding 1 flips the bit exactly as XOR does, and
    // an even constant adds nothing. AND is the reverse of the others, with the even constant as
    // the one that has an effect. type is set even when the result is false, so the result has to
    // be tested first.
    bool odd = constant & 1;
    switch (cop) {
    case B_ADD:
    case B_XOR: *type = BTG; return odd;
    case B_AND: *type = BCF; return !odd;
    case B_OR: *type = BSF; return odd;
    }
    _assert("0", __FILE__, __LINE__);
}

ocode *o18copBitfieldOneLiteral(int cop, symbol *sym, int32_t offset, int banked, int bit,
                                int constant, int line, const char *file) {
    (void)banked;
    int type;
    if (!s_bitfield_form(cop, constant, &type)) return nullptr;
    // The field's byte is wrapped in a temporary s_place, which lets the memory and frame variants
    // share s_place_bit with the shifts.
    return s_one(s_place_bit({sym, offset, false, 0}, type, bit), line, file);
}

ocode *o18copBitfieldOneLiteral_idx(int cop, int k, int bit, int constant, int line,
                                    const char *file) {
    int type;
    if (!s_bitfield_form(cop, constant, &type)) return nullptr;
    return s_one(s_place_bit({nullptr, 0, true, k}, type, bit), line, file);
}

#if !KORVASH_EXTENDED_MODE
ocode *o18copBitfieldOneLiteral(int cop, symbol *sym, int32_t offset, int unused1, int unused2,
                                int bit, int unused3, int constant, int line, const char *file) {
    (void)unused1, (void)unused2, (void)unused3;
    // The shorter argument list selects the overload above, so this forwards to it and does not
    // call itself. bit and constant keep their meaning but sit at other positions here.
    return o18copBitfieldOneLiteral(cop, sym, offset, 0, bit, constant, line, file);
}
#endif
