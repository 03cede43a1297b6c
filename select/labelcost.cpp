#include "select/labelcost.h"

#include "frontend/symtbl.h"
#include "translate/pcodell.h"

int count_set_bits(uint32_t value) {
    int n = 0;
    for (; value; value &= value - 1) ++n;
    return n;
}

int log2(uint32_t value) {
    if (value == 0 || (value & (value - 1)) != 0) return -1;
    int n = 0;
    while (value >>= 1) ++n;
    return n;
}

// The left and right sequences, memory and frame forms, have the same length.
static int sShift8Cost(int n) {
    static const int s_words[8] = {0, 2, 4, 4, 3, 4, 4, 3};
    return n >= 0 && n < 8 ? s_words[n] : 0;
}

int o18SHL8InPlaceByConstCost(int n) { return sShift8Cost(n); }
int o18SHL8InPlaceByConstCost_idx(int n) { return sShift8Cost(n); }
int o18SHR8InPlaceByConstCost(int n) { return sShift8Cost(n); }
int o18SHR8InPlaceByConstCost_idx(int n) { return sShift8Cost(n); }

int brg_sym_offset(const pcodell_t *node) { return node->data.expr.var.sym->data.var.offset; }
