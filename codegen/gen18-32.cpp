// 32-bit constant loads and complement.
#include "codegen/gen18-32.h"

#include "codegen/gen18-16.h"
#include "codegen/gen18-16util.h"
#include "codegen/gen18-8.h"

// Byte by byte as any general constant is stored: a float through its
// bit pattern, an address as its low, high and upper bytes and a zero.
ocode *o18LoadLiteral32(symbol *dst, int dst_offset, int dst_banked, int kind, intptr_t value,
                        int32_t addend, int line, const char *file) {
    o16_list out = s_list(line, file);
    for (int i = 0; i < 4; ++i)
        s_add(out, o18StoreLiteralF(dst, dst_offset + i, dst_banked, kind, value, addend, i, line,
                                    file));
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
