// Program-memory float steps by 1.0 through the math library.
#include "codegen/gen18-romfloat.h"

#if !KORVASH_EXTENDED_MODE

#include "codegen/gen18-8.h"
#include "codegen/gen18move.h"
#include "codegen/gensymbols.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"

// Read into A (and dst, when given), B = 1.0, the library call, write back.
static ocode *s_rom_float_step(symbol *routine, symbol *dst, int32_t dst_offset, int line,
                               const char *file) {
    ocode *list = nullptr;
    for (int i = 0; i < 4; i++) {
        // The last read leaves TBLPTR on the top byte, where the write starts.
        list = o18AppendInst(list, i < 3 ? i18_TBLRDPOSTINC() : i18_TBLRD(), line, file);
        list = objAppend(list, o18MovFFX(1, TABLATsym, 0, AARGB2sym, i, line, file));
        if (dst) list = objAppend(list, o18MovFFX(1, TABLATsym, 0, dst, dst_offset + i, line, file));
    }
    list = objAppend(list, o18MovLiteralFloat(BARGB2sym, 0, 0, 1.0f, line, file));
    list = objAppend(list, o18CallTULVARK(routine, line, file));
    for (int i = 3; i >= 0; i--) {
        list = objAppend(list, o18MovFFX(1, AARGB2sym, i, TABLATsym, 0, line, file));
        list = o18AppendInst(list, i > 0 ? i18_TBLWTPOSTDEC() : i18_TBLWT(), line, file);
    }
    return list;
}

ocode *o18PreIncROMFloat(int line, const char *file) {
    return s_rom_float_step(FPA32sym, nullptr, 0, line, file);
}

ocode *o18PreDecROMFloat(int line, const char *file) {
    return s_rom_float_step(FPS32sym, nullptr, 0, line, file);
}

ocode *o18PstIncROMFloat(symbol *dst, int32_t dst_offset, int line, const char *file) {
    return s_rom_float_step(FPA32sym, dst, dst_offset, line, file);
}

ocode *o18PstDecROMFloat(symbol *dst, int32_t dst_offset, int line, const char *file) {
    return s_rom_float_step(FPS32sym, dst, dst_offset, line, file);
}

#endif
