// The optimiser's driver: options, the variable-location list, and the road
// of every code section through the passes and branch resolution.
#include "optimise/opt18.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <cstdio>

#include "codegen/gensymbols.h"
#include "codegen/inst.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-branch.h"
#include "optimise/opt18-peep.h"
#include "support/list.h"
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

// ---- one name per byte of the multi-byte special registers ----------------------

namespace {

struct symbol_reference {
  symbol *sym;
  int32_t offset;
};

}  // namespace

// Rewrites a reference to a byte of a multi-byte special register named
// through an alias into its canonical symbol and offset, so that passes that
// compare operands see one name per byte. The first matching row applies,
// once.
static void s_normalize_symref(symbol **sym, int32_t *offset)
{
  if (FSR0Hsym == nullptr)
    return;
  const struct {
    symbol_reference from, to;
  } table[] = {
      {{FSR0Hsym, 0}, {FSR0Lsym, 1}},     {{POSTINC0sym, 1}, {INDF0sym, 0}},
      {{POSTDEC0sym, 1}, {POSTINC0sym, 0}}, {{POSTDEC0sym, 2}, {INDF0sym, 0}},
      {{FSR0sym, 0}, {FSR0Lsym, 0}},      {{FSR0sym, 1}, {FSR0Lsym, 1}},
      {{FSR1Hsym, 0}, {FSR1Lsym, 1}},     {{FSR1sym, 0}, {FSR1Lsym, 0}},
      {{FSR1sym, 1}, {FSR1Lsym, 1}},      {{FSR2Hsym, 0}, {FSR2Lsym, 1}},
      {{FSR2sym, 0}, {FSR2Lsym, 0}},      {{FSR2sym, 1}, {FSR2Lsym, 1}},
      {{PRODHsym, 0}, {PRODLsym, 1}},     {{PRODsym, 0}, {PRODLsym, 0}},
      {{PRODsym, 1}, {PRODLsym, 1}},      {{TBLPTRHsym, 0}, {TBLPTRLsym, 1}},
      {{TBLPTRUsym, 0}, {TBLPTRLsym, 2}},
  };
  for (const auto &row : table) {
    if (row.from.sym == *sym && row.from.offset == *offset) {
      *sym = row.to.sym;
      *offset = row.to.offset;
      return;
    }
  }
}

static void s_normalize_operand(operand *op)
{
  if (op->type == SYMBOL_OP)
    s_normalize_symref(&op->data.symbol.sym, &op->data.symbol.offset);
}

// The first operand of the word after a two-word instruction's first word.
static operand *s_second_word_operand(ocode *first)
{
  ocode *second = first->next;
  KORVASH_ASSERT(second && second->type == OC_INST && second->data.inst.ins->opcode == WORD2);
  return &second->data.inst.ins->operand[0];
}

// Normalises every file-register reference of one code list; returns the
// record to go on with after r.
static ocode *s_normalize_record(ocode *r)
{
  if (r->type == OC_BTFBS || r->type == OC_BTFBC) {
    ocode_bit_test &test = r->data.branch.data;
    if (test.src_type == SRC_SYM)
      s_normalize_symref(&test.sym, &test.offset);
    return r->next;
  }
  if (r->type != OC_INST)
    return r->next;
  ins *inst = r->data.inst.ins;
  if (hasOperandOne(static_cast<instruction_type>(inst->opcode), 4))
    s_normalize_operand(&inst->operand[0]);
  switch (inst->opcode) {
  case MOVFF:
    s_normalize_operand(s_second_word_operand(r));
    return r->next->next;
  case LFSR:
    s_normalize_operand(&inst->operand[1]);
    s_normalize_operand(s_second_word_operand(r));
    return r->next->next;
  case CALL:
  case GOTO:
    return r->next ? r->next->next : nullptr;
  default:
    return r->next;
  }
}

static void s_normalize_all_symrefs(void)
{
  if (section_set == nullptr)
    return;
  for (void *p = list_first(section_set); p; p = list_next(p)) {
    sym_section *section = static_cast<sym_section *>(p);
    if (section->kind != SCN_CODE)
      continue;
    for (ocode *r = section->code_list; r;)
      r = s_normalize_record(r);
  }
}

// ---- per-function optimisation --------------------------------------------------

// Cuts a section's list into one list per function, dropping the records
// that no pass keeps; returns the functions' OC_BFUNCT records in order.
static std::vector<ocode *> s_build_function_list(ocode *list)
{
  std::vector<ocode *> functions;
  ocode *r = list;
  while (r) {
    // Records outside functions leave the section's code.
    while (r && r->type != OC_BFUNCT) {
      ocode *next = r->next;
      if (next)
        next->prev = r->prev;
      if (r->prev)
        r->prev->next = next;
      ocodeFree(r);
      r = next;
    }
    if (r == nullptr)
      break;
    functions.push_back(r);
    if (r->prev)
      r->prev->next = nullptr;
    r->prev = nullptr;
    while (r->type != OC_EFUNCT) {
      ocode *next = r->next;
      KORVASH_ASSERT(next);
      if (next->type != OC_LABEL && next->type != OC_BFUNCT && next->type != OC_INST &&
          next->type != OC_EFUNCT && !(next->type >= OC_BRANCH && next->type <= OC_BTFBC)) {
        r->next = next->next;
        if (next->next)
          next->next->prev = r;
        ocodeFree(next);
        continue;
      }
      r = next;
    }
    ocode *after = r->next;
    if (after) {
      r->next = nullptr;
      after->prev = nullptr;
    }
    r = after;
  }
  return functions;
}

// Runs the rounds of passes over one function until a round changes nothing.
static void s_optimize_function(ocode *bfunct)
{
  int counter = 1;
  for (int round = 0; round <= 9; ++round) {
    int changed = 0;
    ocode_enumerate(bfunct);
    if (do_branch_optimizations)
      while (s_branch_optimizations(bfunct))
        changed = 1;
    basic_block *blocks = s_calculate_basic_blocks(bfunct, &counter);
    if (dump_assembly_level_basic_blocks) {
      puts("\n\n++++++++++ Dump of assembly level basic blocks");
      dumpBasicBlocks(blocks);
      puts("\n++++++++++ end of assembly level basic block dump");
    }
    for (basic_block *b = blocks; b; b = b->next)
      while (s_peephole_optimizations(b))
        changed = 1;
    if (do_branch_optimizations)
      while (s_block_branch_optimizations(blocks))
        changed = 1;
    if (do_unreachable_code_removal)
      while (s_unreachable_code_removal(blocks))
        changed = 1;
    s_convert_block_branches(blocks);
    opt_free_blocks(blocks);
    if (!changed)
      break;
  }
}

void opt_optimize_code_list(ocode **list)
{
  if (*list == nullptr)
    return;
  s_convert_literal_branches(*list);
  if (!global_optimize_flag) {
    s_resolve_branches(*list);
    return;
  }
  std::vector<ocode *> functions = s_build_function_list(*list);
  KORVASH_ASSERT(!functions.empty());
  for (ocode *f : functions)
    if (!opt_has_inline_asm(f))
      s_optimize_function(f);
  ocode *end = functions[0];
  for (size_t i = 1; i <= functions.size(); ++i) {
    while (end->type != OC_EFUNCT)
      end = end->next;
    if (i == functions.size())
      break;
    end->next = functions[i];
    functions[i]->prev = end;
    end = functions[i];
  }
  *list = functions[0];
  s_post_process_peephole_optimizations(*list);
  s_resolve_branches(*list);
}

void optimize_assembly(void)
{
  s_apply_varlocate_list();
  s_normalize_all_symrefs();
  if (section_set == nullptr)
    return;
  for (void *p = list_first(section_set); p; p = list_next(p)) {
    sym_section *section = static_cast<sym_section *>(p);
    if (section->kind == SCN_CODE)
      opt_optimize_code_list(&section->code_list);
  }
}
