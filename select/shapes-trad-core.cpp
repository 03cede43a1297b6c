// Shapes and hooks of korvash-traditional's core rules.
#include "select/shapes-trad-core.h"

#include "codegen/gconstkind.h"
#include "codegen/gen18-8.h"
#include "codegen/olayer.h"
#include "frontend/initdata.h"
#include "ir/gensymbols.h"
#include "select/attribstack.h"
#include "support/compiler_assert.h"

// Appends one store per item in list order, with n as both item count and byte offset. An address
// of several bytes therefore takes several items, each choosing its byte through byte_number. An
// empty list gives null.
ocode *initialize_static_block(symbol *sym, int32_t offset, int banked, const initial_data *items,
                               int line, const char *file) {
    ocode *list = nullptr;
    int32_t n = 0;
    for (const initial_data *item = items; item; item = item->next, ++n) {
        ocode *store = nullptr;
        if (item->kind == VALUE_INITIALIZER) {
            store = o18StoreLiteralF(sym, offset + n, banked, INT_CONST, item->value, 0, 0, line, file);
        } else if (item->kind == ADDRESS_INITIALIZER) {
            // The item's offset is a signed 16-bit addend of the address.
            intptr_t address = reinterpret_cast<intptr_t>(item->sym);
            // The cast keeps the sign: an offset held as 0xFFFE adds -2, not 65534.
            store = o18StoreLiteralF(sym, offset + n, banked, RELOC_CONST, address, (int16_t)item->offset,
                                     item->byte_number, line, file);
        } else {
            _assert("0", __FILE__, __LINE__);
        }
        list = objAppend(list, store);
    }
    return list;
}

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// Redirects a leaf's result by overwriting only its symbol and offset; the entry's other fields
// stay as they were. This has to happen before the leaf is reduced, since its code takes the
// destination from here.
static void s_area(attrib_entry &leaf, symbol *area) {
    leaf.loc_sym = area;
    leaf.loc_offset = 0;
}

void hook_aarg32_first(pcodell_t *) { s_area(ATTR_LEAF(1), AARGB3sym); }
void hook_barg32_second(pcodell_t *) { s_area(ATTR_LEAF(2), BARGB3sym); }
#endif
