// Return and comparison shapes of korvash-traditional.
#include "select/shapes-trad-call.h"

#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "options/options.h"

ocode *signed_less16(symbol *x, int32_t x_offset, int x_banked, symbol *y, int32_t y_offset,
                     int y_banked, int line, const char *file) {
    const bool both = x_banked && y_banked;
    ocode *list = nullptr;
    auto select = [&](symbol *sym, int32_t offset) {
        if (both) list = objAppend(list, o18Banksel(sym, offset, line, file));
    };
    auto op = [&](int type, symbol *sym, int32_t offset) {
        list = o18AppendInst(list, i18_opWF(type, sym, offset, 0), line, file);
    };
    if (x_banked != y_banked)
        list = o18Banksel(x_banked ? x : y, x_banked ? x_offset : y_offset, line, file);
    select(x, x_offset);
    op(MOVF, x, x_offset + 1);
    select(y, y_offset);
    op(XORWF, y, y_offset + 1);
    // Equal signs go on to the subtraction; different ones leave y's sign.
    list = objAppend(list, objBTFBCLiteral(WREGsym, 0, 0, 7, 3, line, file));
    op(RLCF, y, y_offset + 1);
    list = objAppend(list, objBranchLiteral(both ? 8 : 5, line, file));
    op(MOVF, y, y_offset);
    select(x, x_offset);
    op(SUBWF, x, x_offset);
    select(y, y_offset);
    op(MOVF, y, y_offset + 1);
    select(x, x_offset);
    op(SUBWFB, x, x_offset + 1);
    return list;
}

ocode *return_aggregate_to_caller(symbol *src, int32_t src_offset, int32_t size, int line,
                                  const char *file) {
    ocode *list = o18MovFFX(2, FSR2Lsym, 0, FSR0Lsym, 0, line, file);
    // From the frame base past the saved FSR2 to the area's last byte.
    for (int step = stack_multi_bank_flag ? 3 : 2; step > 0; --step)
        list = o18AppendInst(list, i18_opWF(MOVF, POSTDEC0sym, 0, 0), line, file);
    // One copy per byte, each put after the last one: the list's end is kept.
    ocode *end = list;
    while (end->next) end = end->next;
    for (int32_t i = size - 1; i >= 0; --i) {
        ocode *copy = o18MovFFX(1, src, src_offset + i, i > 0 ? POSTDEC0sym : INDF0sym, 0, line, file);
        end->next = copy;
        copy->prev = end;
        while (end->next) end = end->next;
    }
    return list;
}
