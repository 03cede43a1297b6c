// Entry points of the assembly-level optimiser and its option settings.
#pragma once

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
// Optimises every function's code list in place and resolves pseudo branches.
void optimize_assembly(void);
// The same for one code section's list; the list may start anew.
void opt_optimize_code_list(ocode **list);
// One entry of the variable-location list that the varlocate pragmas fill;
// entries are pushed at the head. Applied when optimisation starts: each
// known symbol is marked with its bank or section, an unknown name is
// warned about and ignored.
struct opt_varlocate_entry {
  int kind;       // 0 a bank, 1 a section
  int bank;       // kind 0: 0..255
  char *section;  // kind 1: heap copy of the section's name
  char *name;     // heap copy of the variable's name
  opt_varlocate_entry *next;
};

// The list, most recent entry first.
const opt_varlocate_entry *opt_varlocate_list(void);
// Records that the variable lives in the given bank (0..255).
void opt_varlocate_bank(const char *variable, int bank);
// Records that the variable lives in the named section.
void opt_varlocate_section(const char *variable, const char *section);
