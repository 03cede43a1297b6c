#include "optimise/opt18-flags.h"

#include <string_view>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-mode.h"

namespace {

enum : unsigned { FLAG_Z = 1, FLAG_N = 2, FLAGS_ZN = FLAG_Z | FLAG_N };

// Records the walk may look at over all of its paths before it gives up.
constexpr int WALK_BUDGET = 256;

enum class effect { goes_on, reads, unknown };

struct zn_walk {
  int budget = WALK_BUDGET;
};

unsigned flags_written_by(int opcode)
{
  const uint32_t writes = effects_of(opcode).writes;
  unsigned flags = 0;
  if (writes & EFFECT_Z)
    flags |= FLAG_Z;
  if (writes & EFFECT_N)
    flags |= FLAG_N;
  return flags;
}

// Instructions after which the walk cannot follow the program: branches
// and calls with targets it does not know, returns, stops, and stack
// changes; and any instruction of another core.
bool ends_the_walk(int opcode)
{
  const instruction_effects &e = effects_of(opcode);
  return e.type == 0 || (e.flow != FLOW_NEXT && e.flow != FLOW_SKIP) || (e.writes & EFFECT_STACK);
}

// STATUS itself, or a file register reached through FSR0, which may point
// anywhere (FSR1 and FSR2 are the stack and frame pointers).
bool may_be_status(const symbol *sym)
{
  if (sym == nullptr)
    return false;
  if (sym == STATUSsym || sym == INDF0sym || sym == POSTINC0sym || sym == POSTDEC0sym ||
      sym == PREINC0sym || sym == PLUSW0sym)
    return true;
  return sym->name && std::string_view(sym->name) == "STATUS";
}

bool touches_status(const ins *inst)
{
  for (const operand &op : inst->operand)
    if (op.type == SYMBOL_OP && may_be_status(op.data.symbol.sym))
      return true;
  return false;
}

bool is_skip_opcode(int opcode) { return effects_of(opcode).flow == FLOW_SKIP; }

bool is_pseudo_branch(const ocode *r) { return r->type >= OC_BRANCH && r->type <= OC_BTFBC; }

// What one instruction word does to the flags still to be written.
effect instruction_effect(const ins *inst, unsigned *unwritten)
{
  if (inst->from_inline_asm || ends_the_walk(inst->opcode) || touches_status(inst))
    return effect::unknown;
  *unwritten &= ~flags_written_by(inst->opcode);
  return effect::goes_on;
}

// What a pseudo branch reads; its paths are followed by the caller.
effect pseudo_branch_effect(const ocode *r)
{
  switch (r->type) {
  case OC_BZ: case OC_BNZ: case OC_BN: case OC_BNN:
    return effect::reads;
  case OC_BTFBS: case OC_BTFBC:
    if (opt_bit_test_names_symbol(r->data.branch.data) && may_be_status(r->data.branch.data.sym))
      return effect::reads;
    return effect::goes_on;
  default:
    return effect::goes_on;
  }
}

// The record a pseudo branch goes to when it names one; null otherwise.
const ocode *branch_target(const ocode *r)
{
  const ocode_branch &b = r->data.branch;
  switch (b.type) {
  case SYMBOL_BRANCH:
    return b.sym ? b.sym->label_ocode : nullptr;
  case LABEL_BRANCH:
    return b.label;
  case BLOCK_BRANCH:
    return b.block ? b.block->bblock : nullptr;
  default:
    return nullptr;
  }
}

int dead_from(const ocode *r, unsigned unwritten, const basic_block *block, zn_walk &walk);

// Every successor of the block, entered at its first record.
int dead_in_successors(const basic_block *block, unsigned unwritten, zn_walk &walk)
{
  if (block->succ == nullptr)
    return 0;
  for (const blockset *s = block->succ; s; s = s->next)
    if (!dead_from(s->node->bblock, unwritten, s->node, walk))
      return 0;
  return 1;
}

// The skipped instruction of a skip: both of its words, or null when what
// follows the skip is not an instruction the walk can pass over.
const ocode *last_word_of_skipped(const ocode *skip)
{
  const ocode *first = skip->next;
  if (first == nullptr || first->type != OC_INST || first->data.inst.ins->opcode == WORD2)
    return nullptr;
  const ocode *last = first;
  while (last->next && last->next->type == OC_INST && last->next->data.inst.ins->opcode == WORD2)
    last = last->next;
  return last;
}

// The walk from record r on (r included); in block mode r belongs to the
// block and the walk leaves the block into its successors.
int dead_from(const ocode *r, unsigned unwritten, const basic_block *block, zn_walk &walk)
{
  for (;;) {
    if (unwritten == 0)
      return 1;
    if (r == nullptr)
      return 0;
    if (--walk.budget < 0)
      return 0;
    const bool last_of_block = block && r == block->eblock;
    switch (r->type) {
    case OC_NOP:
    case OC_LABEL:
      break;
    case OC_INST: {
      const ins *inst = r->data.inst.ins;
      if (is_skip_opcode(inst->opcode)) {
        // A skip ends a block: its paths are not followed in block mode.
        if (instruction_effect(inst, &unwritten) != effect::goes_on || block)
          return 0;
        // On the path that skips, the next instruction writes nothing; on
        // the other it runs: its reads count and its writes do not.
        const ocode *last = last_word_of_skipped(r);
        if (last == nullptr)
          return 0;
        for (const ocode *w = r->next;; w = w->next) {
          const ins *skipped = w->data.inst.ins;
          unsigned ignored = unwritten;
          if (is_skip_opcode(skipped->opcode) || instruction_effect(skipped, &ignored) != effect::goes_on)
            return 0;
          if (w == last)
            break;
        }
        r = last;
        break;
      }
      if (instruction_effect(inst, &unwritten) != effect::goes_on)
        return 0;
      break;
    }
    default:
      if (!is_pseudo_branch(r))
        return 0;  // function ends, temporaries saved or restored
      if (pseudo_branch_effect(r) != effect::goes_on)
        return 0;
      if (last_of_block)
        return dead_in_successors(block, unwritten, walk);
      if (block)
        return 0;  // a branch inside a block: not a block of this pass
      {
        const ocode *target = branch_target(r);
        if (target == nullptr || !dead_from(target, unwritten, nullptr, walk))
          return 0;
        if (r->type == OC_BRANCH)
          return 1;
      }
      break;
    }
    if (last_of_block)
      return dead_in_successors(block, unwritten, walk);
    r = r->next;
  }
}

}  // namespace

int opt_zn_flags_dead_after(const ocode *record)
{
  zn_walk walk;
  return record ? dead_from(record->next, FLAGS_ZN, nullptr, walk) : 0;
}

int opt_zn_flags_dead_after_in_block(const basic_block *block, const ocode *record)
{
  if (block == nullptr || record == nullptr)
    return 0;
  zn_walk walk;
  if (record == block->eblock)
    return dead_in_successors(block, FLAGS_ZN, walk);
  return dead_from(record->next, FLAGS_ZN, block, walk);
}
