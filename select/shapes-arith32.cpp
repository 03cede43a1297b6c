// Shapes of the 24- and 32-bit arithmetic actions: a difference computed
// into the table pointer, and a multi-byte value increased or decreased in
// place by a constant step.
#include "select/shapes-arith32.h"

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "support/compiler_assert.h"

namespace {

// A list under construction, with the position stamped on what is added.
struct code_list {
    ocode *head;
    int line;
    const char *file;

    void add(ins *inst) { head = o18AppendInst(head, inst, line, file); }
    void copy(symbol *src, int src_offset, symbol *dst, int dst_offset) {
        head = objAppend(head, o18MovFFX(1, src, src_offset, dst, dst_offset, line, file));
    }
};

// Byte i of an operand as the file operand of the instruction type (d 0:
// the result into W): a bank select first for a banked data-memory operand;
// through FSR0 stepping on; from program memory after a table read that
// steps TBLPTR on.
void byte_operation(code_list &out, int type, symbol *x, int x_offset, int x_banked, int i) {
    if (x == INDF0sym) {
        out.add(i18_opWF(type, POSTINC0sym, 0, 0));
    } else if (x == table_pointer_operand()) {
        out.add(i18_TBLRDPOSTINC());
        out.add(i18_opWF(type, TABLATsym, 0, 0));
    } else {
        if (x_banked) out.head = objAppend(out.head, o18Banksel(x, x_offset + i, out.line, out.file));
        out.add(i18_opWF(type, x, x_offset + i, 0));
    }
}

// How one byte of the value is reached: the file operand of the change and
// what stands around it, for a byte that changes and for one that is passed.
struct step_byte_access {
    const step_place place;
    const step_copy copy;
    symbol *const object;
    const int object_offset;
    symbol *const dst;
    const int dst_offset;
    // The destination is the table pointer itself while the value is still
    // read and written through it: each copied byte waits in PRODL, PRODH or
    // INDF1 (the free byte above the software stack) until the end.
    const bool parked;

    // Where the copy of byte i goes.
    void target(int i, symbol *&sym, int &offset) const {
        if (!parked) {
            sym = dst;
            offset = dst_offset + i;
        } else {
            sym = i < 2 ? PRODLsym : INDF1sym;
            offset = i < 2 ? i : 0;
        }
    }

    void copy_to_target(code_list &out, symbol *src, int src_offset, int i) const {
        symbol *sym;
        int offset;
        target(i, sym, offset);
        out.copy(src, src_offset, sym, offset);
    }

    // The parked bytes into the table pointer, once nothing reads through it.
    void unpark(code_list &out, int n) const {
        if (!parked) return;
        for (int i = n - 1; i >= 0; --i) {
            symbol *sym;
            int offset;
            target(i, sym, offset);
            out.copy(sym, offset, dst, dst_offset + i);
        }
    }

    // The file operand that the change of byte i names.
    void operand(int i, symbol *&sym, int &offset) const {
        offset = 0;
        switch (place) {
        case STEP_OBJECT:
            sym = object;
            offset = object_offset + i;
            return;
        case STEP_FSR0:
            // With the new value copied the change stays on the byte and the
            // copy steps FSR0 on.
            sym = copy == STEP_NEW_VALUE ? INDF0sym : POSTINC0sym;
            return;
        case STEP_TABLE:
            sym = TABLATsym;
            return;
        }
    }

    void before(code_list &out, int i) const {
        switch (place) {
        case STEP_OBJECT:
            if (copy == STEP_OLD_VALUE) out.copy(object, object_offset + i, dst, dst_offset + i);
            return;
        case STEP_FSR0:
            if (copy == STEP_OLD_VALUE) out.copy(INDF0sym, 0, dst, dst_offset + i);
            return;
        case STEP_TABLE:
            out.add(i18_TBLRD());
            if (copy == STEP_OLD_VALUE) copy_to_target(out, TABLATsym, 0, i);
            return;
        }
    }

    void after(code_list &out, int i) const {
        switch (place) {
        case STEP_OBJECT:
            if (copy == STEP_NEW_VALUE) out.copy(object, object_offset + i, dst, dst_offset + i);
            return;
        case STEP_FSR0:
            if (copy == STEP_NEW_VALUE) out.copy(POSTINC0sym, 0, dst, dst_offset + i);
            return;
        case STEP_TABLE:
            if (copy == STEP_NEW_VALUE) copy_to_target(out, TABLATsym, 0, i);
            out.add(i18_TBLWTPOSTINC());
            return;
        }
    }

    // A byte below the chain: its value is copied as it is and the pointer
    // moves on.
    void pass(code_list &out, int i) const {
        switch (place) {
        case STEP_OBJECT:
            if (copy != STEP_NO_COPY) out.copy(object, object_offset + i, dst, dst_offset + i);
            return;
        case STEP_FSR0:
            if (copy != STEP_NO_COPY)
                out.copy(POSTINC0sym, 0, dst, dst_offset + i);
            else
                out.add(i18_opWF(MOVF, POSTINC0sym, 0, 1));
            return;
        case STEP_TABLE:
            out.add(i18_TBLRDPOSTINC());
            if (copy != STEP_NO_COPY) copy_to_target(out, TABLATsym, 0, i);
            return;
        }
    }
};

}  // namespace

ocode *subtract_into_table_pointer(symbol *a, int a_offset, int a_banked, symbol *b, int b_offset,
                                   int b_banked, int line, const char *file) {
    code_list out{nullptr, line, file};
    for (int i = 0; i < 3; ++i) {
        byte_operation(out, MOVF, b, b_offset, b_banked, i);
        byte_operation(out, i == 0 ? SUBWF : SUBWFB, a, a_offset, a_banked, i);
        out.add(i18_MOVWF(i < 2 ? PRODLsym : TBLPTRUsym, i < 2 ? i : 0));
    }
    out.copy(PRODLsym, 1, TBLPTRHsym, 0);
    out.copy(PRODLsym, 0, TBLPTRLsym, 0);
    return out.head;
}

ocode *step_value_in_place(int n, int decrement, uint32_t step, step_place place, symbol *object,
                           int object_offset, step_copy copy, symbol *dst, int dst_offset, int line,
                           const char *file) {
    const bool parked = place == STEP_TABLE && copy != STEP_NO_COPY && dst == TBLPTRLsym;
    KORVASH_ASSERT(!parked || n <= 3);
    const step_byte_access access{place, copy, object, object_offset, dst, dst_offset, parked};
    code_list out{nullptr, line, file};
    bool chained = false;
    for (int i = 0; i < n; ++i) {
        const uint32_t b = (step >> (8 * i)) & 0xFF;
        if (b == 0 && !chained) {
            access.pass(out, i);
            continue;
        }
        symbol *sym = nullptr;
        int offset = 0;
        access.operand(i, sym, offset);
        access.before(out, i);
        if (b == 1 && !chained) {
            out.add(i18_opWF(decrement ? DECF : INCF, sym, offset, 1));
        } else {
            out.add(i18_MOVLW(static_cast<int32_t>(b)));
            const int op = decrement ? (chained ? SUBWFB : SUBWF) : (chained ? ADDWFC : ADDWF);
            out.add(i18_opWF(op, sym, offset, 1));
        }
        chained = true;
        access.after(out, i);
    }
    access.unpark(out, n);
    return out.head;
}
