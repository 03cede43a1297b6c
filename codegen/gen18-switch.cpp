// Switch compare chains on 16-, 24- and 32-bit selectors.
#include "codegen/gen18-switch.h"

#include "codegen/gen18-16.h"
#include "codegen/gen18-24.h"
#include "codegen/gen18-8.h"
#include "codegen/olayer.h"
#include "translate/trnswitch.h"

namespace {

// Where the selector is, and the position stamped on the chain.
struct s_selector {
    symbol *sym;
    int32_t offset;
    int banked;
    int line;
    const char *file;
};

}  // namespace

// compare(n, selector, value) leaves Z set exactly when the n-byte selector
// equals the case value.
static ocode *s_chain(int n, const s_selector &s, const switch_record *record,
                      ocode *(*compare)(int, const s_selector &, int32_t)) {
    // Each piece joins at the chain's last element, kept at hand, so that
    // the chain grows in time linear in its length.
    ocode *list = nullptr, *last = nullptr;
    auto add = [&](ocode *piece) {
        if (!piece)
            return;
        list = list ? (objAppend(last, piece), list) : piece;
        for (last = piece; last->next; last = last->next) {
        }
    };
    // Every compare is complete: nothing carries over from one case to the next.
    for (const case_entry *c = record->cases; c; c = c->next) {
        add(compare(n, s, c->value));
        add(objBZSymbol(c->label, s.line, s.file));
    }
    symbol *otherwise = record->default_label ? record->default_label : record->exit_label;
    add(objBranchSymbol(otherwise, s.line, s.file));
    return list;
}

static ocode *s_compare16(int, const s_selector &s, int32_t value) {
    return o18Equal16_Gconst(s.sym, s.offset, s.banked, INT_CONST, static_cast<uint32_t>(value), 0, s.line,
                             s.file);
}

static ocode *s_compare_long(int n, const s_selector &s, int32_t value) {
    return o18Equal_Gconst(n, s.sym, s.offset, s.banked, INT_CONST, static_cast<uint32_t>(value), 0, s.line,
                           s.file);
}

ocode *o18Switch16(symbol *sym, int32_t offset, int banked, const switch_record *record, int line,
                   const char *file) {
    return s_chain(2, {sym, offset, banked & 0xFF, line, file}, record, s_compare16);
}

ocode *o18Switch24(symbol *sym, int32_t offset, int banked, const switch_record *record, int line,
                   const char *file) {
    return s_chain(3, {sym, offset, banked & 0xFF, line, file}, record, s_compare_long);
}

ocode *o18Switch32(symbol *sym, int32_t offset, int banked, const switch_record *record, int line,
                   const char *file) {
    return s_chain(4, {sym, offset, banked & 0xFF, line, file}, record, s_compare_long);
}
