// Switch compare chains on 24- and 32-bit selectors.
#include "codegen/gen18-8.h"
#include "codegen/gen18-switch.h"
#include "codegen/gen18-switchchain.h"

// The multi-byte equality compare of the 24- and 32-bit builders: Z set
// exactly when the n bytes at sym+offset equal the constant.
ocode *o18Equal_Gconst(int n, symbol *sym, int32_t offset, int banked, int kind, intptr_t value,
                       int32_t addend, int line, const char *file);

static ocode *s_compare24(const o18_switch_selector &s, int32_t value) {
    return o18Equal_Gconst(3, s.sym, s.offset, s.banked, INT_CONST, static_cast<uint32_t>(value), 0, s.line,
                           s.file);
}

static ocode *s_compare32(const o18_switch_selector &s, int32_t value) {
    return o18Equal_Gconst(4, s.sym, s.offset, s.banked, INT_CONST, static_cast<uint32_t>(value), 0, s.line,
                           s.file);
}

ocode *o18Switch24(symbol *sym, int32_t offset, int banked, const switch_record *record, int line,
                   const char *file) {
    return o18SwitchChain(record, s_compare24, {sym, offset, banked & 0xFF, line, file});
}

ocode *o18Switch32(symbol *sym, int32_t offset, int banked, const switch_record *record, int line,
                   const char *file) {
    return o18SwitchChain(record, s_compare32, {sym, offset, banked & 0xFF, line, file});
}
