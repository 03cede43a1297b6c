// Shapes of the pointer actions: frame addresses.
#include "select/shapes-ptr.h"

#include "codegen/gen18move.h"
#include "codegen/gensymbols.h"
#include "codegen/genlayer.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"

ocode *load_frame_address(int32_t k, symbol *dst, int32_t dst_offset, int banked, int line,
                          const char *file) {
    if (k == 0) return o18MovFFX(2, FSR2Lsym, 0, dst, dst_offset, line, file);
    ocode *list = banked ? o18Banksel(dst, dst_offset, line, file) : nullptr;
    list = o18AppendInst(list, i18_opWF(MOVF, FSR2Lsym, 0, 0), line, file);
    list = o18AppendInst(list, i18_ADDLW(k), line, file);
    list = o18AppendInst(list, i18_MOVWF(dst, dst_offset), line, file);
    int32_t high = (k >> 8) & 0xFF;
    if (high != 0 || stack_multi_bank_flag) {
        // A negative k borrows from the high byte; a stack over several
        // banks may carry into it.
        list = o18AppendInst(list, i18_MOVLW(high), line, file);
        list = o18AppendInst(list, i18_opWF(ADDWFC, FSR2Lsym, 1, 0), line, file);
        return o18AppendInst(list, i18_MOVWF(dst, dst_offset + 1), line, file);
    }
    return objAppend(list, o18MovFFX(1, FSR2Lsym, 1, dst, dst_offset + 1, line, file));
}
