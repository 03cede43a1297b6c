#include "select/labelcost.h"

#include "frontend/symtbl.h"
#include "ir/pcodell.h"

int brg_sym_offset(const pcodell_t *node) { return node->data.expr.var.sym->data.var.offset; }
