// The optimiser is not built yet: its entry points do no work.
#include "optimise/opt18.h"

int global_optimize_flag = 1;
int do_banking_optimizations = 1;
int do_unreachable_code_removal = 1;
int do_code_straightening = 1;
int do_tail_merging = 1;
int do_branch_optimizations = 1;
int do_dead_code_removal = 1;
int do_procedural_abstraction = 1;
int procedural_abstraction_count = 4;
int do_copy_propagation = 1;
int do_redundant_store_elimination = 1;
int do_wreg_tracking = 1;
int dump_procedural_abstraction = 0;
int dump_assembly_level_basic_blocks = 0;

void optimize_assembly(void) {}
void opt_varlocate_bank(const char *variable, int bank) { (void)variable; (void)bank; }
void opt_varlocate_section(const char *variable, const char *section) { (void)variable; (void)section; }
