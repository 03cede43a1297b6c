/*
 * Builds the compare-and-branch code of an 8-bit switch as one running XOR, so each test relies on
 * W as the previous one left it.
 */
#include "select/shapes-switch.h"

#include <cstdint>

#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "translate/trnswitch.h"

ocode *switch8_xor_chain(const switch_record *record, bool z_is_valid, int line, const char *file) {
    ocode *list = nullptr;
    uint32_t previous = 0;
    bool first = true;
    for (const case_entry *c = record->cases; c; c = c->next) {
        // Unsigned, so that negative values XOR bit by bit: case -1 after case 1 gives delta
        // 0xFFFFFFFE, emitted as 0xFE.
        uint32_t value = static_cast<uint32_t>(c->value);
        uint32_t delta = value ^ previous;
        if (delta != 0 || (first && !z_is_valid))
            list = objAppend(list, objInst(i18_XORLW(static_cast<int32_t>(delta & 0xFF)), line, file));
        list = objAppend(list, objBZSymbol(c->label, line, file));
        previous = value;
        first = false;
    }
    symbol *otherwise = record->default_label ? record->default_label : record->exit_label;
    return objAppend(list, objBranchSymbol(otherwise, line, file));
}
