// Translators of truth tests, logical operators, comparisons and the
// conditional operator. Every truth value has the truth type: char while
// integer promotion is off, int when it is on.
#pragma once

struct pcodell_t;
struct type_node;

// A fresh copy of the truth type.
type_node *trn_truth_type(void);

pcodell_t *trnTest(pcodell_t *operand, int line, const char *file);
pcodell_t *trnLogicalNot(pcodell_t *operand, int line, const char *file);
pcodell_t *trn_logical_or(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnLogicalAnd(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnConditional(pcodell_t *condition, pcodell_t *second, pcodell_t *third, int line,
                          const char *file);
pcodell_t *trnLessThan(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnGreaterThan(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnLessThanEqual(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnGreaterThanEqual(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnEqual(pcodell_t *left, pcodell_t *right, int line, const char *file);
pcodell_t *trnNotEqual(pcodell_t *left, pcodell_t *right, int line, const char *file);
