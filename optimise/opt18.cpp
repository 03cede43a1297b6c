// The optimiser is not built yet: its entry points only apply the
// variable-location list.
#include "optimise/opt18.h"

#include <cstdlib>
#include <cstring>

#include "frontend/symtbl.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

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

// The variable-location list of the varlocate pragmas, most recent first.
static opt_varlocate_entry *sVarlocateList;

static opt_varlocate_entry *s_push_varlocate(int kind, const char *variable)
{
  opt_varlocate_entry *entry = static_cast<opt_varlocate_entry *>(calloc(1, sizeof(opt_varlocate_entry)));
  if (entry == nullptr)
    post_error(101);
  entry->kind = kind;
  entry->name = strdup(variable);
  KORVASH_ASSERT(entry->name);
  entry->next = sVarlocateList;
  sVarlocateList = entry;
  return entry;
}

void opt_varlocate_bank(const char *variable, int bank)
{
  s_push_varlocate(0, variable)->bank = bank;
}

void opt_varlocate_section(const char *variable, const char *section)
{
  opt_varlocate_entry *entry = s_push_varlocate(1, variable);
  entry->section = strdup(section);
  KORVASH_ASSERT(entry->section);
}

const opt_varlocate_entry *opt_varlocate_list(void) { return sVarlocateList; }

// Marks every symbol named by the list with its bank or section.
static void s_apply_varlocate_list(void)
{
  for (opt_varlocate_entry *entry = sVarlocateList; entry; entry = entry->next) {
    symbol *sym = sym_lookup_sym(entry->name, 0);
    if (sym == nullptr) {
      yywarning("symbol '%s' unknown in varlocate", entry->name);
      continue;
    }
    if (entry->kind == 0) {
      sym->varlocate_flags |= VARLOCATE_BANK;
      sym->varlocate_bank = entry->bank;
    } else {
      sym->varlocate_flags |= VARLOCATE_SECTION;
      free(sym->varlocate_section);
      sym->varlocate_section = strdup(entry->section);
      KORVASH_ASSERT(sym->varlocate_section);
    }
  }
}

void optimize_assembly(void) { s_apply_varlocate_list(); }
