// Translators of simple and compound assignment. Targets are lvalues that
// passed trnConfirmLval; values are rvalues. Compound assignments compute in
// the target's type.
#pragma once

struct pcodell_t;

// const_check: 1 reports 1102 for a const target (the grammar); 0 for
// initializers and the compiler's own rewrites.
// Whether an address must be computed once: it has effects, or reads a
// volatile object.
bool trn_address_once(const pcodell_t *address);
// Computes the lvalue's address into a new local pointer and makes the
// lvalue read it; the assignment of the pointer, or null when the lvalue has
// no address operand or there is no function to hold the pointer.
pcodell_t *trn_save_address(pcodell_t *target, int line, const char *file);

pcodell_t *trnAssign(pcodell_t *target, pcodell_t *value, int const_check, int line,
                     const char *file);
pcodell_t *trnAddAssign(pcodell_t *target, pcodell_t *value, int line, const char *file);
pcodell_t *trnSubAssign(pcodell_t *target, pcodell_t *value, int line, const char *file);
pcodell_t *trnMulAssign(pcodell_t *target, pcodell_t *value, int line, const char *file);
pcodell_t *trnDivAssign(pcodell_t *target, pcodell_t *value, int line, const char *file);
pcodell_t *trnModAssign(pcodell_t *target, pcodell_t *value, int line, const char *file);
pcodell_t *trnShiftLeft_assign(pcodell_t *target, pcodell_t *count, int line, const char *file);
pcodell_t *trnShiftRight_assign(pcodell_t *target, pcodell_t *count, int line, const char *file);
pcodell_t *trnAndAssign(pcodell_t *target, pcodell_t *value, int line, const char *file);
pcodell_t *trnOrAssign(pcodell_t *target, pcodell_t *value, int line, const char *file);
pcodell_t *trnXorAssign(pcodell_t *target, pcodell_t *value, int line, const char *file);
