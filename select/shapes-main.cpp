// Shapes of the statement and constant rules.
#include "select/shapes-main.h"

#include "codegen/gen18-8.h"
#include "codegen/gen18move.h"
#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "frontend/const.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "select/attribstack.h"
#include "support/compiler_assert.h"

int32_t constant_node_value(const pcodell_t *node) {
    const type_node *type = node->type;
    const_value value = node->data.expr.cnst.value;
    bool is_signed = type && type->type == BASIC_TYPE && (type->modifiers & TM_SIGNED);
    if (is_signed) return get_signed_constant_value(value);
    return static_cast<int32_t>(get_unsigned_constant_value(value));
}

ocode *store_constant_bytes(symbol *sym, int32_t offset, int banked, const attrib_entry &constant,
                            int count, int line, const char *file) {
    intptr_t word = attrib_gcnst_word(constant);
    ocode *list = nullptr;
    for (int i = 0; i < count; ++i)
        list = objAppend(list, o18StoreLiteralF(sym, offset + i, banked, constant.gcnst.type, word,
                                                constant.gcnst.addend, i, line, file));
    return list;
}

// MOVLW of byte index of an integer or address constant.
static ocode *s_load_constant_byte(const attrib_entry &constant, int index, int line,
                                   const char *file) {
    static ocode *(*const s_loads[])(int, intptr_t, int32_t, int, const char *) = {
        o18LoadLiteralW, o18LoadLiteralHighW, o18LoadLiteralUpperW, o18LoadLiteralVeryUpperW};
    KORVASH_ASSERT(index >= 0 && index <= 3);
    return s_loads[index](constant.gcnst.type, attrib_gcnst_word(constant), constant.gcnst.addend,
                          line, file);
}

ocode *store_constant_bytes_frame(int k, const attrib_entry &constant, int count, int line,
                                  const char *file) {
    int kind = constant.gcnst.type;
    KORVASH_ASSERT(kind == INT_CONST || kind == RELOC_CONST);
    intptr_t word = attrib_gcnst_word(constant);
    ocode *list = nullptr;
    for (int i = 0; i < count; ++i) {
        int byte = (static_cast<uint32_t>(word) >> (8 * i)) & 0xFF;
        if (o18ConstByteIsZero(kind, word, i)) {
            list = o18AppendInst(list, i18_CLRF_idx(k + i), line, file);
        } else if (kind == INT_CONST && byte == 0xFF) {
            list = o18AppendInst(list, i18_SETF_idx(k + i), line, file);
        } else {
            list = objAppend(list, s_load_constant_byte(constant, i, line, file));
            list = o18AppendInst(list, i18_MOVWF_idx(k + i), line, file);
        }
    }
    return list;
}
