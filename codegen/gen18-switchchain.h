// The compare chain of the switch builders (codegen/gen18-switch.h), shared
// by the selector widths.
#pragma once

#include <cstdint>

struct ocode;
struct symbol;
struct switch_record;

// Where the selector is, and the position stamped on the chain.
struct o18_switch_selector {
    symbol *sym;
    int32_t offset;
    int banked;
    int line;
    const char *file;
};

// compare(selector, value) leaves Z set exactly when the selector equals the
// case value.
ocode *o18SwitchChain(const switch_record *record, ocode *(*compare)(const o18_switch_selector &, int32_t),
                      const o18_switch_selector &selector);
