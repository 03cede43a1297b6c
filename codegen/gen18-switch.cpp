// Switch compare chains on 16-bit selectors, and the chain shared by every
// width.
#include "codegen/gen18-switch.h"

#include "codegen/gen18-16.h"
#include "codegen/gen18-8.h"
#include "codegen/gen18-switchchain.h"
#include "codegen/olayer.h"
#include "translate/trnswitch.h"

ocode *o18SwitchChain(const switch_record *record, ocode *(*compare)(const o18_switch_selector &, int32_t),
                      const o18_switch_selector &selector) {
    ocode *list = nullptr;
    // Every compare is complete: nothing carries over from one case to the next.
    for (const case_entry *c = record->cases; c; c = c->next) {
        list = objAppend(list, compare(selector, c->value));
        list = objAppend(list, objBZSymbol(c->label, selector.line, selector.file));
    }
    symbol *otherwise = record->default_label ? record->default_label : record->exit_label;
    return objAppend(list, objBranchSymbol(otherwise, selector.line, selector.file));
}

static ocode *s_compare16(const o18_switch_selector &s, int32_t value) {
    return o18Equal16_Gconst(s.sym, s.offset, s.banked, INT_CONST, static_cast<uint32_t>(value), 0, s.line,
                             s.file);
}

ocode *o18Switch16(symbol *sym, int32_t offset, int banked, const switch_record *record, int line,
                   const char *file) {
    return o18SwitchChain(record, s_compare16, {sym, offset, banked & 0xFF, line, file});
}
