// Shapes of the 32-bit comparison and test rules.
#include "select/shapes-cmp32.h"

#include "codegen/gconstkind.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "select/attribstack.h"

bool gconst_is_negative(const attrib_entry &constant) {
    return constant.gcnst.type == INT_CONST && constant.gcnst.value.ival < 0;
}

ocode *equal32_frame_sign_extended_w(int k, int line, const char *file) {
    auto inst = [&](ins *record) { return objInst(record, line, file); };
    ocode *list = inst(i18_opWF_idx(XORWF, k, 0));
    // Bytes 1 to 3 take 3 records each, the last without its skip; the sign
    // byte takes 3 more before them.
    list = objAppend(list, objBNZLiteral(12, line, file));
    list = objAppend(list, inst(i18_CLRF(PRODHsym, 0)));
    list = objAppend(list, objBTFBCLiteral_idx(k, 7, 2, line, file));
    list = objAppend(list, inst(i18_SETF(PRODHsym, 0)));
    for (int i = 1; i <= 3; ++i) {
        list = objAppend(list, inst(i18_opWF(MOVF, PRODHsym, 0, 0)));
        list = objAppend(list, inst(i18_opWF_idx(XORWF, (k + i) & 0xFF, 0)));
        // Past the remaining bytes to the end of the test, with Z clear.
        if (i < 3) list = objAppend(list, objBNZLiteral(3 * (3 - i), line, file));
    }
    return list;
}
