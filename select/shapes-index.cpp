#include "select/shapes-index.h"

#include <cstdint>

#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "select/attribstack.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"

static bool s_identifier(const pcodell_t *n) { return n->opcode == I_IDRAM16 || n->opcode == I_IDRAM8; }

bool index_base_named(const pcodell_t *address) {
    if (s_identifier(address)) return true;
    return address->opcode == I_cop16 && address->data.expr.cop == B_ADD && s_identifier(address->left) &&
           address->right->opcode == I_CNST16;
}

bool index_base_small(const pcodell_t *address) {
    if (!s_identifier(address)) return false;
    const type_node *type = address->data.expr.var.sym->data.var.type;
    if (!type || (type->type == ARRAY_TYPE && type->data.array.count <= 0)) return false;
    int size = ll_sizeof_type(type);
    return size > 0 && size <= 128;
}

ocode *index_base_load(const attrib_entry &base, const pcodell_t *address, bool unsigned_index, int line,
                       const char *file) {
    KORVASH_ASSERT(base.gcnst.type == RELOC_CONST);
    bool bias = unsigned_index && !index_base_small(address);
    int32_t offset = base.gcnst.addend + (bias ? 128 : 0);
    ocode *list = objInst(i18_LFSR(base.gcnst.value.sym, offset, 0), line, file);
    list = objAppend(list, objInst(i18_LFSR2(base.gcnst.value.sym, offset, 0), line, file));
    if (bias) list = objAppend(list, objInst(i18_XORLW(0x80), line, file));
    return list;
}
