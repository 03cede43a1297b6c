// Sequencing nodes, the empty statement and internal labels.
#include "translate/trnseq.h"

#include <cstdio>
#include <cstring>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"

pcodell_t *trnNop(int line, const char *file) { return ll_nop_statement(line, file); }

pcodell_t *trnRight(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    pcodell_t *node = ll_right(left, right, line, file);
    // A copy, so the new node does not share its type node with the operand it was taken from.
    node->type = type_copy(right->type);
    return node;
}

pcodell_t *trnLeft(pcodell_t *left, pcodell_t *right, int line, const char *file) {
    pcodell_t *node = ll_left(left, right, line, file);
    node->type = type_copy(left->type);
    return node;
}

char *sGetInternalLabelName(const char *prefix) {
    static char s_buffer[256];
    static int s_counter = 0;
    // The 13 is "___", "_lbl", five digits and the terminating null: prefix "if" makes
    // "___if_lbl00000", 14 characters, and needs 2 + 13 = 15 bytes. A counter past 99999 takes
    // more digits, and snprintf bounds the write.
    KORVASH_ASSERT(prefix && strlen(prefix) + 13 < sizeof s_buffer);
    snprintf(s_buffer, sizeof s_buffer, "___%s_lbl%05d", prefix, s_counter++);
    return s_buffer;
}

symbol *trn_internal_label(const char *prefix) {
    return sym_create_label(sGetInternalLabelName(prefix));
}
