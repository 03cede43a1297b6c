// The optimiser's driver: the varlocate promises applied, the one name per
// special-register byte, and the road of every code section through the
// passes and branch resolution.
#include "optimise/opt18.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "frontend/varlocate.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bankbytes.h"
#include "optimise/opt18-banking.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-branch.h"
#include "optimise/opt18-copyprop.h"
#include "optimise/opt18-dce.h"
#include "optimise/opt18-dfa.h"
#include "optimise/opt18-framewalk.h"
#include "optimise/opt18-mode.h"
#include "optimise/opt18-pa.h"
#include "optimise/opt18-peep.h"
#include "optimise/opt18-redstore.h"
#include "optimise/opt18-rotate.h"
#include "optimise/opt18-straighten.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/list.h"

// ---- varlocate promises -----------------------------------------------------------

// Marks every symbol named by a promise with its bank or section. The list
// runs newest first and every item overwrites, so the earliest promise of a
// kind in the source is the one that stays.
static void s_apply_varlocate_list(void)
{
  for (const varlocate_item *item = varlocate_list(); item; item = item->next) {
    symbol *sym = sym_lookup_sym(item->name, 0);
    if (sym == nullptr) {
      yywarning("symbol '%s' unknown in varlocate", item->name);
      continue;
    }
    switch (item->kind) {
    case 0:
      sym->varlocate_flags |= VARLOCATE_BANK;
      sym->varlocate_bank = item->bank;
      break;
    case 1:
      sym->varlocate_flags |= VARLOCATE_SECTION;
      sym->varlocate_section = item->section;  // shared with the item
      break;
    default:
      KORVASH_ASSERT(!"varlocate item of unknown kind");
    }
  }
}

// ---- code sections --------------------------------------------------------------

// Calls visit(marker, section) for every code section with code, in the
// order of the master symbol list.
template <typename Visit>
static void s_for_each_code_section(Visit visit)
{
  if (master_symbol_list == nullptr)
    return;
  for (void *p = list_first(master_symbol_list); p; p = list_next(p)) {
    symbol *marker = *static_cast<symbol **>(p);
    if (marker == nullptr || marker->type != SYM_SECTION)
      continue;
    sym_section *section = marker->data.marker.section;
    if (section && section->kind == SCN_CODE && section->code_list)
      visit(marker, section);
  }
}

// ---- one name per byte of the multi-byte special registers ----------------------

namespace {

struct symbol_reference {
  symbol *sym;
  int32_t offset;
};

// One row of the normalisation table: a reference and what it becomes.
struct symref_row {
  symbol_reference from, to;
};

// The rows of this compiler, in the order they are searched.
struct symref_table {
  static constexpr int capacity = opt_extended_mode ? 17 : 73;
  symref_row rows[capacity];
  int count = 0;
  void add(symbol *sym, int32_t offset, symbol *to, int32_t to_offset)
  {
    KORVASH_ASSERT(count < capacity);
    rows[count++] = {{sym, offset}, {to, to_offset}};
  }
};

}  // namespace

// The bytes of the register pairs FSR0, FSR1, FSR2, PROD and TBLPTR, and
// FSR0's pointer registers named at an offset.
static void s_add_register_rows(symref_table &table)
{
  table.add(FSR0Hsym, 0, FSR0Lsym, 1);
  table.add(POSTINC0sym, 1, INDF0sym, 0);
  table.add(POSTDEC0sym, 1, POSTINC0sym, 0);
  table.add(POSTDEC0sym, 2, INDF0sym, 0);
  table.add(FSR0sym, 0, FSR0Lsym, 0);
  table.add(FSR0sym, 1, FSR0Lsym, 1);
  table.add(FSR1Hsym, 0, FSR1Lsym, 1);
  table.add(FSR1sym, 0, FSR1Lsym, 0);
  table.add(FSR1sym, 1, FSR1Lsym, 1);
  table.add(FSR2Hsym, 0, FSR2Lsym, 1);
  table.add(FSR2sym, 0, FSR2Lsym, 0);
  table.add(FSR2sym, 1, FSR2Lsym, 1);
  table.add(PRODHsym, 0, PRODLsym, 1);
  table.add(PRODsym, 0, PRODLsym, 0);
  table.add(PRODsym, 1, PRODLsym, 1);
  table.add(TBLPTRHsym, 0, TBLPTRLsym, 1);
  table.add(TBLPTRUsym, 0, TBLPTRLsym, 2);
}

#if !KORVASH_EXTENDED_MODE
// The rows of byte k of a math-library area whose bytes lie downwards from
// its exponent byte: area[k] + (k+1) is the exponent, area[k] + j (j = k
// down to 1) is area[k-j].
static void s_add_area_rows(symref_table &table, symbol *const *area, int k, symbol *exponent)
{
  table.add(area[k], k + 1, exponent, 0);
  for (int j = k; j >= 1; --j)
    table.add(area[k], j, area[k - j], 0);
}

// The math library's areas: AEXP, AARGB0 .. AARGB7 and BEXP, BARGB0 ..
// BARGB3 each run downwards in memory, and REMB0 .. REMB3 are the bytes of
// AARGB4 .. AARGB7, so every byte is named by its AEXP, AARGB, BEXP or
// BARGB symbol at offset 0.
static void s_add_math_area_rows(symref_table &table)
{
  symbol *const aarg[] = {AARGB0sym, AARGB1sym, AARGB2sym, AARGB3sym,
                          AARGB4sym, AARGB5sym, AARGB6sym, AARGB7sym};
  symbol *const remb[] = {REMB0sym, REMB1sym, REMB2sym, REMB3sym};
  symbol *const barg[] = {BARGB0sym, BARGB1sym, BARGB2sym, BARGB3sym};
  for (int k = 0; k < 8; ++k) {
    s_add_area_rows(table, aarg, k, AEXPsym);
    // REMBn is AARGB(n+4): REMBn + j is AARGB(n+4-j).
    for (int n = k - 4, j = n; j >= 0; --j)
      table.add(remb[n], j, aarg[n + 4 - j], 0);
  }
  for (int k = 0; k < 4; ++k)
    s_add_area_rows(table, barg, k, BEXPsym);
}
#endif

// Rewrites a reference to a byte of a multi-byte special register (and,
// without the extended set, of a math-library area) named through an alias
// into its canonical symbol and offset, so that passes that compare operands
// see one name per byte. The table is built from the current register
// symbols; the first matching row applies, once.
void s_normalize_symref(symbol **sym, int32_t *offset)
{
  if (FSR0Hsym == nullptr)
    return;
  symref_table table;
  s_add_register_rows(table);
#if !KORVASH_EXTENDED_MODE
  s_add_math_area_rows(table);
#endif
  KORVASH_ASSERT(table.count == symref_table::capacity);
  for (int i = 0; i < table.count; ++i) {
    const symref_row &row = table.rows[i];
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
    if (opt_bit_test_names_symbol(test))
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


void opt_normalize_symrefs(ocode *list)
{
  for (ocode *r = list; r;)
    r = s_normalize_record(r);
}

// ---- per-function optimisation --------------------------------------------------

// One function of a code section.
struct function_list {
  symbol *sym;    // the function
  ocode *bfunct;  // its OC_BFUNCT, the first record of its own list
  function_list *next;
  function_list *prev;
};

static bool s_is_pseudo_branch(const ocode *r) { return r->type >= OC_BRANCH && r->type <= OC_BTFBC; }

// Records that stay in a function's list while it is optimised.
static bool s_is_kept_in_function(const ocode *r)
{
  return r->type == OC_LABEL || r->type == OC_BFUNCT || r->type == OC_INST || r->type == OC_EFUNCT ||
         s_is_pseudo_branch(r);
}

// Unlinks the record from its list, frees it and returns its successor.
static ocode *s_drop_record(ocode *r)
{
  ocode *next = r->next;
  if (next)
    next->prev = r->prev;
  if (r->prev)
    r->prev->next = next;
  ocodeFree(r);
  return next;
}

// Cuts a section's list into one list per function, each from its
// OC_BFUNCT to its OC_EFUNCT. Records between functions, and records inside
// a function that no pass handles (OC_NOP and the markers), are dropped.
static function_list *s_build_function_list(ocode *list)
{
  function_list *first = nullptr, *last = nullptr;
  ocode *r = list;
  while (r) {
    while (r && r->type != OC_BFUNCT)
      r = s_drop_record(r);
    if (r == nullptr)
      break;
    function_list *node = static_cast<function_list *>(calloc(1, sizeof(function_list)));
    if (node == nullptr)
      post_error(101);
    node->sym = r->data.funct.sym;
    node->bfunct = r;
    node->prev = last;
    if (last)
      last->next = node;
    else
      first = node;
    last = node;
    if (r->prev)
      r->prev->next = nullptr;
    r->prev = nullptr;
    while (r->type != OC_EFUNCT) {
      KORVASH_ASSERT(r->next);
      if (s_is_kept_in_function(r->next))
        r = r->next;
      else
        s_drop_record(r->next);
    }
    ocode *after = r->next;
    if (after) {
      r->next = nullptr;
      after->prev = nullptr;
    }
    r = after;
  }
  return first;
}

static void s_free_function_list(function_list *node)
{
  while (node) {
    function_list *next = node->next;
    free(node);
    node = next;
  }
}

// Links every function's OC_EFUNCT to the next function's OC_BFUNCT; the
// joined list begins with the first function's OC_BFUNCT.
static ocode *s_join_functions(const function_list *first)
{
  ocode *end = first->bfunct;
  for (const function_list *node = first;; node = node->next) {
    while (end->type != OC_EFUNCT)
      end = end->next;
    if (node->next == nullptr)
      break;
    end->next = node->next->bfunct;
    node->next->bfunct->prev = end;
    end = node->next->bfunct;
  }
  return first->bfunct;
}

static void s_dump_basic_blocks(basic_block *blocks)
{
  puts("\n\n++++++++++ Dump of assembly level basic blocks");
  dumpBasicBlocks(blocks);
  puts("\n++++++++++ end of assembly level basic block dump");
}

// Step 15 of a round: reaching definitions, def-use chains and dead-code
// removal; 1 when dead code was removed.
static int s_remove_dead_code(const symbol *function, basic_block *blocks)
{
  type_node *return_type = type_function_return_type(function->data.var.type);
  int changed = opt_analyse_and_remove_dead_code(return_type, blocks);
  type_free(return_type);
  return changed;
}

// Whether the function returns a structure or union: its caller copies the
// result from FSR0 on.
static bool s_returns_structure(const symbol *function)
{
  type_node *return_type = type_function_return_type(function->data.var.type);
  const bool structure = return_type && return_type->type == SUE_TYPE;
  type_free(return_type);
  return structure;
}

// Runs pass while it reports a change; 1 when it reported any.
template <typename Pass>
static int s_repeat(Pass pass)
{
  int changed = 0;
  while (pass())
    changed = 1;
  return changed;
}

int opt_run_rounds(const std::function<int()> &round)
{
  int rounds = 0;
  while (rounds < OPT_MAX_ROUNDS) {
    ++rounds;
    if (!round())
      break;
  }
  return rounds;
}

// One round of passes over one function; 1 when a pass reported a change.
static int s_optimize_round(const function_list *function, int *counter)
{
  ocode *bfunct = function->bfunct;
  int changed = 0;
  ocode_enumerate(bfunct);
  if (do_branch_optimizations)
    changed |= s_repeat([&] { return s_branch_optimizations(bfunct); });
  basic_block *blocks = s_calculate_basic_blocks(bfunct, counter);
  if (dump_assembly_level_basic_blocks)
    s_dump_basic_blocks(blocks);
  for (basic_block *b = blocks; b; b = b->next)
    changed |= s_repeat([&] { return s_peephole_optimizations(b); });
  if (do_redundant_store_elimination)
    changed |= opt_walk_frame_through_fsr2(blocks, s_returns_structure(function->sym));
  if (do_banking_optimizations || do_wreg_tracking)
    s_optimize_banking(blocks);
  if (do_code_straightening)
    changed |= s_repeat([&] { return s_straighten(blocks, counter); });
  if (do_code_straightening)
    changed |= opt_rotate_loops(blocks, counter);
  if (do_tail_merging)
    changed |= s_repeat([&] { return s_tail_merging(blocks, counter); });
  if (do_branch_optimizations)
    changed |= s_repeat([&] { return s_block_branch_optimizations(blocks); });
  if (do_unreachable_code_removal)
    changed |= s_repeat([&] { return s_unreachable_code_removal(blocks); });
  if (do_copy_propagation && opt_copy_propagation(blocks))
    changed = 1;
  if (do_redundant_store_elimination && opt_redundant_store_elimination(blocks))
    changed = 1;
  s_convert_block_branches(blocks);
  opt_free_blocks(blocks);
  blocks = s_calculate_basic_blocks(bfunct, counter);
  if (do_dead_code_removal && s_remove_dead_code(function->sym, blocks))
    changed = 1;
  s_convert_block_branches(blocks);
  opt_free_blocks(blocks);
  return changed;
}

static void s_optimize_function(const function_list *function)
{
  int counter = 1;  // numbers every block of every round of this function
  opt_run_rounds([&] { return s_optimize_round(function, &counter); });
}

void opt_optimize_code_list(symbol *section, ocode **list)
{
  if (*list == nullptr)
    return;
  s_convert_literal_branches(*list);
  opt_select_banks_per_byte(*list);
  if (!global_optimize_flag) {
    s_resolve_branches(*list);
    return;
  }
  function_list *functions = s_build_function_list(*list);
  KORVASH_ASSERT(functions);
  for (function_list *f = functions; f; f = f->next)
    if (!opt_function_has_inline_asm(f->sym))
      s_optimize_function(f);
  *list = s_join_functions(functions);
  if (do_procedural_abstraction)
    for (int n = 0; n < procedural_abstraction_count; ++n)
      if (!perform_procedural_abstraction(section, *list))
        break;
  s_repeat([&] { return s_post_process_peephole_optimizations(*list); });
  s_free_function_list(functions);
  s_resolve_branches(*list);
}

void optimize_assembly(void)
{
  s_apply_varlocate_list();
  s_for_each_code_section([](symbol *, sym_section *section) { opt_normalize_symrefs(section->code_list); });
  s_for_each_code_section(
      [](symbol *marker, sym_section *section) { opt_optimize_code_list(marker, &section->code_list); });
  opt_release_spare_sets();
  opt_release_dead_code_memory();
}
