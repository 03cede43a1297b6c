// The settings of one compilation that its phases read: the device, the
// run's files, the language and code-generation choices and the optimiser's
// switches. The command line (driver/cmdline.cpp) and the driver's main road
// fill them in before the phases run; the phases only read them.
#pragma once
#include "support/list.h"

#define FILE_NAME_MAX 260

// The device.
extern int processor;                       // -p: processor code (255 generic)
extern int generic_processor_flag;          // 1 while no concrete device was named
extern int processor_specified_on_cmdline;  // 1 once -p was given
extern int memory_model;                    // 0 small (-ms), 3 large (-ml)
void SetProcessor(int processor_code);
int GetProcessor(void);

// The run's files.
extern char sfile[FILE_NAME_MAX];  // absolute path of the source
extern char pfile[FILE_NAME_MAX];  // preprocessed file, in the current directory
extern char efile[FILE_NAME_MAX];  // error file
extern char ofile[FILE_NAME_MAX];  // object file
char *getObjectFileName(void);
char *getSourceFilePath(void);
extern list *dependent_file_list;  // char * per file named by a #line marker
// Frees a payload of dependent_file_list (and of lists of the same kind).
void s_free_object(void *payload);

// The language.
extern int plain_char_signed_flag;           // 1: plain char is signed (-k clears it)
extern int suppress_integer_promotion_flag;  // 1: integer promotion off (-Oi+ clears it)
// The storage class of a local declared without one (-scs, -sco, -sca): a
// storage class of frontend/symtbl.h, automatic by default.
extern int default_local_storage_class;
extern int merge_duplicate_strings_flag;  // -Om: equal string literals share their data

// Code generation and what it prints.
extern int stack_multi_bank_flag;  // -ls, -bs: the software stack may span banks
extern int lfsr_valid;             // the LFSR instruction may be used (set by the driver)
extern int debug_code_gen_flag;    // -x: dump trees and trace the reducer
extern int debug_trans_flag;       // -l: print the high-level tree first
extern int emit_assembly_flag;     // -s: also generate assembly source

// The optimiser.
extern int global_optimize_flag;            // -O+ / -O-
extern int do_constant_propagation;         // -Oc+ / -Oc-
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
