// 32-bit constant loads and complement.
#include "codegen/gen18-32.h"

#include <cstring>

#include "codegen/gen18-16util.h"
#include "support/compiler_assert.h"

ocode *o18LoadLiteral32(symbol *dst, int dst_offset, int dst_banked, int kind, intptr_t value,
                        int32_t addend, int line, const char *file) {
    (void)addend;
    if (kind == FLOAT_CONST) {
        float f;
        uint32_t bits = static_cast<uint32_t>(value);
        memcpy(&f, &bits, sizeof f);
        return o18MovLiteralFloat(dst, dst_offset, dst_banked, f, line, file);
    }
    KORVASH_ASSERT(kind == INT_CONST);
    o16_list out = s_list(line, file);
    for (int i = 0; i < 4; ++i) {
        uint32_t b = s_byte(static_cast<uint32_t>(value), i);
        if (b == 0x00) {
            s_ins(out, i18_CLRF(dst, dst_offset + i));
        } else if (b == 0xFF) {
            s_ins(out, i18_SETF(dst, dst_offset + i));
        } else {
            s_movlw(out, b);
            s_ins(out, i18_MOVWF(dst, dst_offset + i));
        }
    }
    return out.head;
}

ocode *o18Com32(symbol *dst, int dst_offset, int dst_banked, symbol *src, int src_offset,
                int src_banked, int line, const char *file) {
    o16_list out = s_list(line, file);
    for (int i = 0; i < 4; ++i) {
        s_banksel(out, src_banked, src, src_offset + i);
        s_opwf(out, COMF, src, src_offset + i, 0);
        s_banksel(out, dst_banked, dst, dst_offset + i);
        s_ins(out, i18_MOVWF(dst, dst_offset + i));
    }
    return out.head;
}
