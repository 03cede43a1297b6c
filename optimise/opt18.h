// Entry points of the assembly-level optimiser and its option settings.
#pragma once

#include <cstdint>
#include <functional>

extern int global_optimize_flag;            // -O+ / -O-
extern int do_banking_optimizations;        // -On+ / -On-
extern int do_unreachable_code_removal;     // -Ou+ / -Ou-
extern int do_code_straightening;           // -Os+ / -Os-
extern int do_tail_merging;                 // -Ot+ / -Ot-
extern int do_branch_optimizations;         // -Ob+ / -Ob-
extern int do_dead_code_removal;            // -Od+ / -Od-
extern int do_procedural_abstraction;       // -Opa+ / -Opa-
extern int procedural_abstraction_count;    // -pa: abstraction rounds per section
extern int do_copy_propagation;             // -Op+ / -Op-
extern int do_redundant_store_elimination;  // -Or+ / -Or-
extern int do_wreg_tracking;                // -Ow+ / -Ow-
extern int dump_procedural_abstraction;     // -topa
extern int dump_assembly_level_basic_blocks;  // -tob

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

// One recorded varlocate promise: the variable lives in a bank or in a
// section. Items are pushed at the head and never freed.
struct varlocate_item {
  int32_t kind;  // 0 a bank, 1 a section
  int32_t bank;  // kind 0: 0..255
  char *section;  // kind 1: heap copy of the section's name
  char *name;     // heap copy of the variable's name
  varlocate_item *next;
};
using opt_varlocate_entry = varlocate_item;

// The recorded promises, newest first.
const varlocate_item *opt_varlocate_list(void);
// Records that the variable lives in the given bank (0..255); returns the
// stored copy of the name.
const char *opt_varlocate_bank(const char *variable, int bank);
// Records that the variable lives in the named section; returns the stored
// copy of the name.
const char *opt_varlocate_section(const char *variable, const char *section);
