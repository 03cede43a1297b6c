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

ocode *o18_call_direct(symbol *function, int32_t offset, int n, int line, const char *file) {
    ocode *list = o18AppendInst(nullptr, i18_CALL(function, offset, 0), line, file);
    list = o18AppendInst(list, i18_CALL2(function, offset), line, file);
    return objAppend(list, s_call_pop_argframe(n, line, file));
}

ocode *o18_call_indirect(symbol *pointer, int32_t offset, int banked, int n, int three_byte,
                         int line, const char *file) {
    ocode *list = nullptr;
    if (three_byte & 0xFF) list = o18MovFFX(1, pointer, offset + 2, PCLATUsym, 0, line, file);
    list = objAppend(list, o18MovFFX(1, pointer, offset + 1, PCLATHsym, 0, line, file));
    // MOVFF reaches every bank: only the MOVF needs the bank selected.
    if (banked & 0xFF) list = objAppend(list, o18Banksel(pointer, offset, line, file));
    list = o18AppendInst(list, i18_opWF(MOVF, pointer, offset, 0), line, file);
    list = o18AppendInst(list, i18_CALLW(), line, file);
    return objAppend(list, s_call_pop_argframe(n, line, file));
}
