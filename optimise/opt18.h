// Entry points of the assembly-level optimiser (its switches: options/options.h).
#pragma once

#include <cstdint>
#include <functional>

#include "options/options.h"


struct ocode;
struct symbol;

// Applies the varlocate promises, names every special-register byte one
// way, then optimises every code section's list in place and resolves its
// pseudo branches.
void optimize_assembly(void);
// The road of one code section (its marker in the master symbol list and its
// list) through the optimiser; the list may start anew.
void opt_optimize_code_list(symbol *section, ocode **list);
// The most rounds of passes one function gets.
enum { OPT_MAX_ROUNDS = 10 };
// Runs round() again while it reports a change, at most OPT_MAX_ROUNDS
// times; returns the number of rounds run.
int opt_run_rounds(const std::function<int()> &round);
// Names every byte of a multi-byte special register (in the non-extended
// compiler also of the math library's areas) in one code list by its
// canonical symbol and offset.
void opt_normalize_symrefs(ocode *list);
// The symbol and offset of such a byte named through an alias become its
// canonical ones; anything else is left alone.
void s_normalize_symref(symbol **sym, int32_t *offset);
