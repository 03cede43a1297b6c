// Initialising an automatic object in the frame from its initial-data records.
#include "codegen/gen18stackinit.h"

#include "codegen/gen18move.h"
#include "codegen/gen18ptr.h"
#include "codegen/i18inst.h"
#include "codegen/ocode.h"
#include "codegen/olayer.h"
#include "frontend/initdata.h"
#include "ir/gensymbols.h"
#include "support/compiler_assert.h"

// MOVLW of the selected byte (0 low, 1 high, 2 upper) of an address item.
static ins *s_address_byte(const initial_data *item) {
    // The low 16 bits of the offset are taken as signed, so 0xFFFE becomes an addend of -2.
    int32_t addend = (int16_t)item->offset;
    // An item supplies one byte of an address, so a whole pointer needs one item for each of its
    // bytes. Any other byte number fails the assertion.
    switch (item->byte_number) {
    case 0: return i18_LADDRL(item->sym, addend);
    case 1: return i18_LADDRH(item->sym, addend);
    case 2: return i18_LADDRU(item->sym, addend);
    }
    KORVASH_ASSERT(0);
}

// Each store names its frame offset directly, so no file-select register is set up. With k = 2 and
// the values 0, 0xFF, 0x12 it emits CLRF [2], SETF [3], MOVLW 0x12 and MOVWF [4].
ocode *o18_initialize_stack_block_idx(int k, const initial_data *items, int line,
                                      const char *file) {
    ocode *list = nullptr;
    int i = 0;
    // The offset advances with each item, even one of another kind that emits nothing, so later
    // items keep their places.
    for (const initial_data *item = items; item; item = item->next, ++i) {
        int at = (k + i) & 0xFF;
        if (item->kind == VALUE_INITIALIZER) {
            if (item->value == 0) {
                list = o18AppendInst(list, i18_CLRF_idx(at), line, file);
            } else if (item->value == 0xFF) {
                list = o18AppendInst(list, i18_SETF_idx(at), line, file);
            } else {
                list = o18AppendInst(list, i18_MOVLW(item->value), line, file);
                list = o18AppendInst(list, i18_MOVWF_idx(at), line, file);
            }
        } else if (item->kind == ADDRESS_INITIALIZER) {
            list = o18AppendInst(list, s_address_byte(item), line, file);
            list = o18AppendInst(list, i18_MOVWF_idx(at), line, file);
        }
    }
    return list;
}

// One item stored at the frame offset k through INDF2 or PLUSW2.
static ocode *s_initialize_one(int k, const initial_data *item, int line, const char *file) {
    ocode *list = nullptr;
    // CLRF and SETF need no value in W, which leaves W free to hold the index. At a nonzero k this
    // takes 2 words, against 5 when the value has to be parked first.
    if (item->kind == VALUE_INITIALIZER && (item->value == 0 || item->value == 0xFF)) {
        symbol *target = INDF2sym;
        if (k != 0) {
            list = o18AppendInst(list, i18_MOVLW(k), line, file);
            target = PLUSW2sym;
        }
        ins *inst = item->value == 0 ? i18_CLRF(target, 0) : i18_SETF(target, 0);
        return o18AppendInst(list, inst, line, file);
    }
    if (item->kind == VALUE_INITIALIZER)
        list = o18AppendInst(list, i18_MOVLW(item->value), line, file);
    else if (item->kind == ADDRESS_INITIALIZER)
        list = o18AppendInst(list, s_address_byte(item), line, file);
    else
        return nullptr;
    // The value must be in W by now; o18MoveWToStack parks it itself when it needs W for k.
    return objAppend(list, o18MoveWToStack(k, line, file));
}

ocode *o18_initialize_stack_block(int k, const initial_data *items, int line, const char *file) {
    if (!items) return nullptr;
    // A single byte is stored relative to FSR2, which spares the loading of FSR0.
    if (!items->next) return s_initialize_one(k, items, line, file);
    // FSR0 is overwritten with FSR2 + k and serves as the running pointer. For two items at k = 3
    // the stores go to FSR2 + 3 and FSR2 + 4, and FSR0 ends at FSR2 + 5.
    ocode *list = o18LoadStackSymAddress(k, FSR0Lsym, 0, 0, line, file);
    for (const initial_data *item = items; item; item = item->next) {
        if (item->kind == VALUE_INITIALIZER && item->value == 0) {
            list = o18AppendInst(list, i18_CLRF(POSTINC0sym, 0), line, file);
        } else if (item->kind == VALUE_INITIALIZER && item->value == 0xFF) {
            list = o18AppendInst(list, i18_SETF(POSTINC0sym, 0), line, file);
        } else {
            // Each item has to make exactly one store, because the store is what advances FSR0.
            // Skipping an item would shift all later bytes down by one.
            KORVASH_ASSERT(item->kind == VALUE_INITIALIZER || item->kind == ADDRESS_INITIALIZER);
            ins *load = item->kind == VALUE_INITIALIZER ? i18_MOVLW(item->value) : s_address_byte(item);
            list = o18AppendInst(list, load, line, file);
            list = o18AppendInst(list, i18_MOVWF(POSTINC0sym, 0), line, file);
        }
    }
    return list;
}

