// Calls and argument frames.
#include "codegen/gen18-call.h"

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "options/options.h"

#if KORVASH_EXTENDED_MODE
// FSR1 moved by n in steps of at most 63 (the reach of ADDFSR and SUBFSR).
static ocode *s_move_fsr1(int type, int n, int line, const char *file) {
    ocode *list = nullptr;
    for (; n > 0; n -= 63) {
        int step = n < 63 ? n : 63;
        list = o18AppendInst(list, type == ADDFSR ? i18_ADDFSR(1, step) : i18_SUBFSR(1, step), line, file);
    }
    return list;
}

static ocode *s_call_pop_argframe(int n, int line, const char *file) {
    return s_move_fsr1(SUBFSR, n, line, file);
}

ocode *o18StackAlloc(int n, int line, const char *file) {
    return s_move_fsr1(ADDFSR, n, line, file);
}
#else
// n single steps of FSR1 through POSTINC1 or POSTDEC1 (MOVF r,F).
static ocode *s_step_fsr1(symbol *reg, int n, ocode *list, int line, const char *file) {
    for (int i = 0; i < n; i++) list = o18AppendInst(list, i18_opWF(MOVF, reg, 0, 1), line, file);
    return list;
}

// FSR1L changed by an 8-bit amount; one literal covers at most 255 bytes,
// so a larger amount is moved in parts. With a stack that may span banks a
// carry or borrow reaches FSR1H through one auto-increment or decrement:
// FSR1L is set to 0xFF (or cleared), one step moves into the next (or
// previous) bank, then FSR1L takes the sum.
static ocode *s_move_fsr1l(bool up, int n, ocode *list, int line, const char *file) {
    for (; n > 0; n -= 255) {
        int step = n < 255 ? n : 255;
        list = o18AppendInst(list, i18_MOVLW(step), line, file);
        if (!stack_multi_bank_flag) {
            list = o18AppendInst(list, i18_opWF(up ? ADDWF : SUBWF, FSR1Lsym, 0, 1), line, file);
            continue;
        }
        list = o18AppendInst(list, i18_opWF(up ? ADDWF : SUBWF, FSR1Lsym, 0, 0), line, file);
        list = objAppend(list, up ? objBNCLiteral(3, line, file) : objBCLiteral(3, line, file));
        list = o18AppendInst(list, up ? i18_SETF(FSR1Lsym, 0) : i18_CLRF(FSR1Lsym, 0), line, file);
        list = s_step_fsr1(up ? POSTINC1sym : POSTDEC1sym, 1, list, line, file);
        list = o18AppendInst(list, i18_MOVWF(FSR1Lsym, 0), line, file);
    }
    return list;
}

// Releases the n argument bytes the caller pushed. W may hold an 8-bit
// result: the long form keeps it in TABLAT.
static ocode *s_call_pop_argframe(int n, int line, const char *file) {
    if (n <= 4) return s_step_fsr1(POSTDEC1sym, n, nullptr, line, file);
    ocode *list = o18AppendInst(nullptr, i18_MOVWF(TABLATsym, 0), line, file);
    list = s_move_fsr1l(false, n, list, line, file);
    return o18AppendInst(list, i18_opWF(MOVF, TABLATsym, 0, 0), line, file);
}

ocode *o18StackAlloc(int n, int line, const char *file) {
    if (n <= 2 || (n <= 4 && stack_multi_bank_flag))
        return s_step_fsr1(POSTINC1sym, n, nullptr, line, file);
    return s_move_fsr1l(true, n, nullptr, line, file);
}
#endif

// CALL sym+offset,0: two elements.
static ocode *s_call(symbol *function, int32_t offset, int line, const char *file) {
    ocode *list = o18AppendInst(nullptr, i18_CALL(function, offset, 0), line, file);
    return o18AppendInst(list, i18_CALL2(function, offset), line, file);
}

#if KORVASH_EXTENDED_MODE
// CALLW to the address held low byte first at pointer+offset.
static ocode *s_callw(symbol *pointer, int32_t offset, int banked, int three_byte, int line,
                      const char *file) {
    ocode *list = (three_byte & 0xFF)
                      ? o18MovFFX(1, pointer, offset + 2, PCLATUsym, 0, line, file)
                      : o18AppendInst(nullptr, i18_CLRF(PCLATUsym, 0), line, file);
    list = objAppend(list, o18MovFFX(1, pointer, offset + 1, PCLATHsym, 0, line, file));
    // MOVFF reaches every bank: only the MOVF needs the bank selected.
    if (banked & 0xFF) list = objAppend(list, o18Banksel(pointer, offset, line, file));
    list = o18AppendInst(list, i18_opWF(MOVF, pointer, offset, 0), line, file);
    return o18AppendInst(list, i18_CALLW(), line, file);
}
#else
// Without CALLW the call goes through a trampoline:
//     BRA +k; [MOVFF p+2,PCLATU]; MOVFF p+1,PCLATH; [BANKSEL p]; MOVF p,W;
//     MOVWF PCL; RCALL -k
// The BRA jumps to the RCALL, which calls the loads (the return address is
// the instruction after the RCALL) and the write of PCL jumps to the target.
// The RCALL's offset is a literal in program words from the instruction
// after it. A 2-byte pointer clears PCLATU first, outside the trampoline: a
// call through a 3-byte pointer may have left it non-zero. Every record is
// fixed so that the optimiser keeps the distances.
static ocode *s_callw(symbol *pointer, int32_t offset, int banked, int three_byte, int line,
                      const char *file) {
    bool far = three_byte & 0xFF, bank = banked & 0xFF;
    int k = (bank ? 1 : 0) + (far ? 2 : 0) + 5;
    ocode *list = far ? nullptr : o18AppendInst(nullptr, i18_CLRF(PCLATUsym, 0), line, file);
    list = objAppend(list, objBranchLiteral(k, line, file));
    if (far) list = objAppend(list, o18MovFFX(1, pointer, offset + 2, PCLATUsym, 0, line, file));
    list = objAppend(list, o18MovFFX(1, pointer, offset + 1, PCLATHsym, 0, line, file));
    if (bank) list = objAppend(list, o18Banksel(pointer, offset, line, file));
    list = o18AppendInst(list, i18_opWF(MOVF, pointer, offset, 0), line, file);
    list = o18AppendInst(list, i18_MOVWF(PCLsym, 0), line, file);
    list = o18AppendInst(list, i18_RCALLliteral(-k), line, file);
    for (ocode *e = list; e; e = e->next) e->is_immutable = 1;
    return list;
}
#endif

// The call, the copy of a size-byte structure result from FSR0 on (nothing
// when size is 0), then the release of n argument bytes.
static ocode *s_call_sequence(ocode *call, symbol *dst, int32_t dst_offset, int size, int n,
                              int line, const char *file) {
    for (int i = 0; i < size; i++)
        call = objAppend(call, o18MovFFX(1, POSTINC0sym, 0, dst, dst_offset + i, line, file));
    return objAppend(call, s_call_pop_argframe(n, line, file));
}

ocode *o18_call_direct(symbol *function, int32_t offset, int n, int line, const char *file) {
    return s_call_sequence(s_call(function, offset, line, file), nullptr, 0, 0, n, line, file);
}

ocode *o18_call_indirect(symbol *pointer, int32_t offset, int banked, int n, int three_byte,
                         int line, const char *file) {
    return s_call_sequence(s_callw(pointer, offset, banked, three_byte, line, file), nullptr, 0, 0,
                           n, line, file);
}

ocode *o18_call_direct_result(symbol *function, int32_t offset, int n, symbol *dst,
                              int32_t dst_offset, int size, int line, const char *file) {
    return s_call_sequence(s_call(function, offset, line, file), dst, dst_offset, size, n, line,
                           file);
}

ocode *o18_call_indirect_result(symbol *pointer, int32_t offset, int banked, int n,
                                int three_byte, symbol *dst, int32_t dst_offset, int size,
                                int line, const char *file) {
    return s_call_sequence(s_callw(pointer, offset, banked, three_byte, line, file), dst,
                           dst_offset, size, n, line, file);
}
