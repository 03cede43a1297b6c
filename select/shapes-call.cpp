// Call, argument and return shapes.
#include "select/shapes-call.h"

#include <algorithm>
#include <cstdio>

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "select/attribstack.h"
#include "support/cerror.h"
#include "translate/trnfunction.h"

int call_area_bytes(const pcodell_t *call, int32_t result_size) {
    return std::max<int32_t>(call->data.call.arg_bytes, result_size);
}

// Never negative, because the area is at least the argument bytes. With 3 argument bytes and an
// 8-byte result 5 are reserved; with 8 and 3, none.
int call_reserved_bytes(const pcodell_t *call, int32_t result_size) {
    return call_area_bytes(call, result_size) - call->data.call.arg_bytes;
}

ocode *struct_result_temp(attrib_entry *entry, int32_t size, int, const char *) {
    sAllocTempStorage(entry, static_cast<uint32_t>(size));
    entry->size = size;
    return nullptr;
}

// A callee reaches its parameters through the frame's [k] window, and the
// program-memory push loop counts its bytes in W: no structure argument
// beyond the window can be received, so none is pushed cut short.
ocode *struct_argument_fits(int32_t size, int line, const char *file) {
    // A size equal to the limit still fits.
    if (size <= TRN_FRAME_LIMIT) return nullptr;
    // The message takes its position from these globals, which stay changed afterwards. With a
    // null file the current file name is kept.
    yylineno = line;
    if (file) snprintf(yyfilename, sizeof yyfilename, "%s", file);
    post_error(1301);
    return nullptr;
}

ocode *push_frame_address(int32_t k, int line, const char *file) {
    // With no offset the two halves of FSR2 are copied directly, low byte first, without using W.
    if (k == 0) {
        ocode *list = o18MovFFX(1, FSR2Lsym, 0, POSTINC1sym, 0, line, file);
        return objAppend(list, o18MovFFX(1, FSR2Hsym, 0, POSTINC1sym, 0, line, file));
    }
    ocode *list = o18AppendInst(nullptr, i18_opWF(MOVF, FSR2Lsym, 0, 0), line, file);
    // The carry from ADDLW must last until ADDWFC; MOVWF and MOVLW between them do not touch it.
    // With FSR2 = 0x01F0 and k = 0x20 the low byte is 0x10 with carry, the high byte 0x02, so
    // 0x0210 is pushed.
    list = o18AppendInst(list, i18_ADDLW(k & 0xFF), line, file);
    list = o18AppendInst(list, i18_MOVWF(POSTINC1sym, 0), line, file);
    list = o18AppendInst(list, i18_MOVLW((k >> 8) & 0xFF), line, file);
    list = o18AppendInst(list, i18_opWF(ADDWFC, FSR2Hsym, 0, 0), line, file);
    return o18AppendInst(list, i18_MOVWF(POSTINC1sym, 0), line, file);
}

ocode *move_fsr0(int32_t delta, int line, const char *file) {
    ocode *list = nullptr;
    // The literal of ADDFSR and SUBFSR has six bits, hence the limit of 63. A delta of 150 gives
    // steps of 63, 63 and 24; -70 gives SUBFSR by 63 and 7.
    for (int32_t left = delta < 0 ? -delta : delta; left > 0; left -= 63) {
        int step = left < 63 ? left : 63;
        list = o18AppendInst(list, delta < 0 ? i18_SUBFSR(0, step) : i18_ADDFSR(0, step), line,
                             file);
    }
    return list;
}
