// Sequencing nodes, the empty statement and the unit's internal labels,
// shared by the statement and expression translators.
#pragma once

struct pcodell_t;
struct symbol;

// An I_NOP node (an empty statement, also the end of an argument chain).
pcodell_t *trnNop(int line, const char *file);
// I_RIGHT: left, then right; typed as the right operand (a copy).
pcodell_t *trnRight(pcodell_t *left, pcodell_t *right, int line, const char *file);
// I_LEFT: left, then right; typed as the left operand (a copy).
pcodell_t *trnLeft(pcodell_t *left, pcodell_t *right, int line, const char *file);
// "___<prefix>_lbl<counter>" in a static buffer, valid until the next call;
// the counter runs over the whole unit.
char *sGetInternalLabelName(const char *prefix);
// A new label named sGetInternalLabelName (prefix).
symbol *trn_internal_label(const char *prefix);
