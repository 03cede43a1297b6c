// Emission helpers shared by the 16-bit sequence builders: a list under
// construction with the source position stamped on what is added to it.
#pragma once

#include <cstdint>

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"

struct o16_list {
    ocode *head;
    int line;
    const char *file;
};

static inline o16_list s_list(int line, const char *file) { return o16_list{nullptr, line, file}; }

static inline void s_add(o16_list &out, ocode *more) { out.head = objAppend(out.head, more); }

static inline void s_ins(o16_list &out, ins *inst) { s_add(out, objInst(inst, out.line, out.file)); }

// op f,d with d 0 (W) or 1 (the file register).
static inline void s_opwf(o16_list &out, int type, symbol *sym, int offset, int d) {
    s_ins(out, i18_opWF(type, sym, offset, d));
}

static inline void s_movlw(o16_list &out, uint32_t value) {
    s_ins(out, i18_MOVLW(static_cast<int32_t>(value & 0xFF)));
}

// A bank select, emitted only when the operand is banked.
static inline void s_banksel(o16_list &out, int banked, symbol *sym, int offset) {
    if (banked)
        s_add(out, o18Banksel(sym, offset, out.line, out.file));
}

static inline void s_movff(o16_list &out, symbol *src, int src_offset, symbol *dst, int dst_offset) {
    s_add(out, o18MovFFX(1, src, src_offset, dst, dst_offset, out.line, out.file));
}

// The program-memory value at TBLPTR is named by the address of
// TBLPTRDEREFsym.
static inline bool s_is_tblptr(const symbol *sym) {
    return sym == reinterpret_cast<symbol *>(&TBLPTRDEREFsym);
}

static inline uint32_t s_byte(uint32_t value, int index) { return (value >> (8 * index)) & 0xFF; }
