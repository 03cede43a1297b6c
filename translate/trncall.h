// Translation of a function call: each argument is checked against the
// callee's prototype and wrapped in an argument node, then the call node is
// built over the argument chain.
#pragma once

struct pcodell_t;
struct param_node;

// param: the parameter at this position or null; callee: the callee when it
// is a pointer to a function, else null; number counts from 1; extra_allowed:
// 0 for a prototyped, non-variadic callee. Returns an argument node, or an
// empty statement for a rejected argument.
pcodell_t *trnArg(pcodell_t *argument, const param_node *param, pcodell_t *callee, int number,
                  int extra_allowed, int line, const char *file);
// args: the first argument node; the chain runs through left to an I_NOP.
pcodell_t *trn_call(pcodell_t *callee, pcodell_t *args, int line, const char *file);
