// Calls and argument frames.
#include "codegen/gen18-call.h"

#include "codegen/gen18move.h"
#include "codegen/gensymbols.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"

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

// CALL sym+offset,0: two elements.
static ocode *s_call(symbol *function, int32_t offset, int line, const char *file) {
    ocode *list = o18AppendInst(nullptr, i18_CALL(function, offset, 0), line, file);
    return o18AppendInst(list, i18_CALL2(function, offset), line, file);
}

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
