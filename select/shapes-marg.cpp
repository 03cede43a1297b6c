// Math-library operand stack shapes.
#include "select/shapes-marg.h"

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "options/options.h"
#include "select/shapes-call.h"

ocode *push_frame_object_address(int32_t k, int line, const char *file) {
    bool carry_needed = ((k >> 8) & 0xFF) != 0 || stack_multi_bank_flag;
    if (k == 0 || carry_needed) return push_frame_address(k, line, file);
    ocode *list = o18AppendInst(nullptr, i18_opWF(MOVF, FSR2Lsym, 0, 0), line, file);
    list = o18AppendInst(list, i18_ADDLW(k & 0xFF), line, file);
    list = o18AppendInst(list, i18_MOVWF(POSTINC1sym, 0), line, file);
    return objAppend(list, o18MovFFX(1, FSR2Hsym, 0, POSTINC1sym, 0, line, file));
}
