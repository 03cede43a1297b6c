// Program-memory float steps by 1.0 through the math library.
#include "codegen/gen18-romfloat.h"

#if !KORVASH_EXTENDED_MODE

#include "codegen/gen18-8.h"
#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"

// Read into A (and dst, when given), B = 1.0, the library call, write back.
// With push_old the old value also waits on the software stack across the
// call and is popped into dst at the end, so that dst holds it even when
// dst is the A area that the call overwrites.
static ocode *s_rom_float_step(symbol *routine, symbol *dst, int32_t dst_offset, bool push_old,
                               int line, const char *file) {
    ocode *list = nullptr;
    for (int i = 0; i < 4; i++) {
        // The last read leaves TBLPTR on the top byte, where the write starts.
        list = o18AppendInst(list, i < 3 ? i18_TBLRDPOSTINC() : i18_TBLRD(), line, file);
        list = objAppend(list, o18MovFFX(1, TABLATsym, 0, AARGB2sym, i, line, file));
        if (dst) list = objAppend(list, o18MovFFX(1, TABLATsym, 0, dst, dst_offset + i, line, file));
    }
    if (push_old)
        for (int i = 0; i < 4; i++)
            list = objAppend(list, o18MovFFX(1, AARGB2sym, i, POSTINC1sym, 0, line, file));
    list = objAppend(list, o18MovLiteralFloat(BARGB2sym, 0, 0, 1.0f, line, file));
    list = objAppend(list, o18CallTULVARK(routine, line, file));
    for (int i = 3; i >= 0; i--) {
        list = objAppend(list, o18MovFFX(1, AARGB2sym, i, TABLATsym, 0, line, file));
        list = o18AppendInst(list, i > 0 ? i18_TBLWTPOSTDEC() : i18_TBLWT(), line, file);
    }
    if (push_old) {
        // FSR1 addresses the free byte above the four pushed ones.
        list = o18AppendInst(list, i18_opWF(MOVF, POSTDEC1sym, 0, 1), line, file);
        for (int i = 3; i >= 1; i--)
            list = objAppend(list, o18MovFFX(1, POSTDEC1sym, 0, dst, dst_offset + i, line, file));
        list = objAppend(list, o18MovFFX(1, INDF1sym, 0, dst, dst_offset, line, file));
    }
    return list;
}

ocode *o18PreIncROMFloat(int line, const char *file) {
    return s_rom_float_step(FPA32sym, nullptr, 0, false, line, file);
}

ocode *o18PreDecROMFloat(int line, const char *file) {
    return s_rom_float_step(FPS32sym, nullptr, 0, false, line, file);
}

ocode *o18PstIncROMFloat(symbol *dst, int32_t dst_offset, int line, const char *file) {
    return s_rom_float_step(FPA32sym, dst, dst_offset, true, line, file);
}

ocode *o18PstDecROMFloat(symbol *dst, int32_t dst_offset, int line, const char *file) {
    return s_rom_float_step(FPS32sym, dst, dst_offset, false, line, file);
}

#endif
