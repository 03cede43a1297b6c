// The settings of one compilation, at their defaults until the command line
// and the driver set them.
#include "options/options.h"

#include <cstdlib>

#include "device/teshproc.h"

// Plain globals carry the defaults from static initialisation, so phases read them with no set-up
// call; only the code behind SetProcessor and GetProcessor is private here.
int processor = TESHPROC_GENERIC_CODE;
int generic_processor_flag = 1;
int processor_specified_on_cmdline = 0;
int memory_model = 0;

// Separate from processor: SetProcessor leaves that one unchanged, and GetProcessor returns 0
// until the first set.
static int s_processor_code;

void SetProcessor(int processor_code) { s_processor_code = processor_code; }
int GetProcessor(void) { return s_processor_code; }

char sfile[FILE_NAME_MAX];
char pfile[FILE_NAME_MAX];
char efile[FILE_NAME_MAX];
char ofile[FILE_NAME_MAX];

char *getObjectFileName(void) { return ofile; }
char *getSourceFilePath(void) { return sfile; }

list *dependent_file_list;

// The payload is the address of a char pointer: the string is freed, the slot holding it is not.
void s_free_object(void *payload)
{
  if (payload != nullptr)
    free(*(char **)payload);
}

int plain_char_signed_flag = 1;
int suppress_integer_promotion_flag = 1;
int default_local_storage_class = 103;  // AUTO of frontend/symtbl.h
int merge_duplicate_strings_flag = 1;

int stack_multi_bank_flag = 0;
int lfsr_valid = 0;
int debug_code_gen_flag = 0;
int debug_trans_flag = 0;
int emit_assembly_flag = 0;

// When 0, opt_optimize_code_list returns before the per-function passes, whatever their own
// switches say.
int global_optimize_flag = 1;
int do_constant_propagation = 1;
int do_banking_optimizations = 1;
int do_unreachable_code_removal = 1;
int do_code_straightening = 1;
int do_tail_merging = 1;
int do_branch_optimizations = 1;
int do_dead_code_removal = 1;
int do_procedural_abstraction = 1;
// An upper bound: the rounds stop early once one reports no change.
int procedural_abstraction_count = 4;
int do_copy_propagation = 1;
int do_redundant_store_elimination = 1;
// Either this or do_banking_optimizations is enough to run s_optimize_banking.
int do_wreg_tracking = 1;
int dump_procedural_abstraction = 0;
int dump_assembly_level_basic_blocks = 0;
