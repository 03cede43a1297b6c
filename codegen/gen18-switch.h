// Switch statements on 16-, 24- and 32-bit selectors as chains of equality
// tests: for each case, from the head of the record's case list, a compare
// of the selector with the case value and a branch on Z to the case label;
// then a branch to the default label, or to the exit label without a
// default. The selector is symbol, offset and banked flag in any form the
// compare builders accept (memory, INDF0sym, the TBLPTRDEREFsym marker); a
// selector read through FSR0 or TBLPTR is right only for a single case,
// since each compare advances the pointer. Each builder returns a new code
// list whose elements carry the source position passed last (line, file).
#pragma once

#include <cstdint>

struct ocode;
struct symbol;
struct switch_record;

ocode *o18Switch16(symbol *sym, int32_t offset, int banked, const switch_record *record, int line,
                   const char *file);
ocode *o18Switch24(symbol *sym, int32_t offset, int banked, const switch_record *record, int line,
                   const char *file);
ocode *o18Switch32(symbol *sym, int32_t offset, int banked, const switch_record *record, int line,
                   const char *file);
