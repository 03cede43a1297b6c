// Redundant-store elimination: within a block, an instruction that would
// store into a byte exactly what the byte already holds goes (MOVLW, MOVLB,
// MOVWF, MOVFF, MOVSF, LFSR); a byte of the frame copied a second time (the
// same pointer loaded into FSR0 again) included. What holds at a block's
// end holds at the start of the next one where that is its only way in.
#include "optimise/opt18-redstore.h"

#include <vector>

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-facts.h"
#include "optimise/opt18-mode.h"
#include "optimise/opt18-volatile.h"
#include "support/compiler_assert.h"

// Without the extended set MOVF's destination operand is read as encoded,
// not checked.
constexpr movf_destination kMovfDestination = opt_extended_mode ? MOVF_D_CHECKED : MOVF_D_AS_ENCODED;

// The instruction at the record stores what its destination already holds.
static bool s_is_redundant(const fact_list &known, const ocode *r)
{
  const ins *inst = r->data.inst.ins;
  const operand &f = inst->operand[0];
  switch (inst->opcode) {
  case MOVLW:
    return opt_load_is_redundant(known, {WREGsym, 0}, f);
  case MOVLB:
    return opt_load_is_redundant(known, {BSRsym, 0}, f);
  case MOVWF:
    return f.type == SYMBOL_OP && opt_has_copy(known, opt_operand_location(f), {WREGsym, 0});
  case MOVFF: case MOVSF: {
    const operand &to = r->next->data.inst.ins->operand[0];
    if (to.type != SYMBOL_OP)
      return false;
    location frame_byte;
    if (opt_frame_source(known, inst, &frame_byte))
      return opt_has_copy(known, opt_operand_location(to), frame_byte);
    return inst->opcode == MOVFF && f.type == SYMBOL_OP &&
           opt_has_copy(known, opt_operand_location(to), opt_operand_location(f));
  }
  case LFSR:
    return opt_lfsr_is_redundant(known, inst);
  default:
    return false;
  }
}

// Removes the instruction from r to last (its WORD2) from the block unless a
// record of it is fixed; 1 when removed.
static int s_remove_store(basic_block *block, ocode *r, ocode *last)
{
  if (r->is_immutable || last->is_immutable)
    return 0;
  if (last != r)
    remove_instruction_from_block(block, last);
  remove_instruction_from_block(block, r);
  return 1;
}

// How many ways may lead into each block: a branch to it, the fall-through
// from the block before it (counted whatever that block ends with), a skip
// at the end of the block two before it.
// By layout_number.
static std::vector<int> s_entries(basic_block *first)
{
  std::vector<int> entries(opt_number_blocks(first), 0);
  for (basic_block *b = first; b; b = b->next) {
    for (ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next)
      if (r->type >= OC_BRANCH && r->type <= OC_BTFBC && r->data.branch.type == BLOCK_BRANCH)
        ++entries.at(r->data.branch.block->layout_number);
    if (b->next)
      ++entries[b->next->layout_number];
    if (b->eblock && is_skip_conditional(b->eblock) && b->next && b->next->next)
      ++entries[b->next->next->layout_number];
  }
  return entries;
}

// known: what holds at the block's start (nothing, or what held at the end
// of the block before it, its only way in); left as what holds at its end.
static int s_local_redundant_store_elimination(basic_block *block, fact_list &known)
{
  int changed = 0;
  ocode *r = block->bblock;
  while (r) {
    if (r->type != OC_INST) {
      r = r == block->eblock ? nullptr : r->next;
      continue;
    }
    ins *inst = r->data.inst.ins;
    ocode *last = r;
    if (inst->opcode == MOVFF || inst->opcode == MOVSF || inst->opcode == LFSR)
      last = r->next;
    bool empties_block = r == block->bblock && last == block->eblock;
    ocode *next = last == block->eblock ? nullptr : last->next;
    if (!inst->from_inline_asm && s_is_redundant(known, r) && s_remove_store(block, r, last)) {
      changed = 1;
      // The block and its records are gone once its last instruction went.
      if (empties_block)
        break;
      r = next;
      continue;
    }
    last = opt_apply_instruction(known, r, kMovfDestination);
    r = last == block->eblock ? nullptr : last->next;
  }
  return changed;
}

int opt_redundant_store_elimination(basic_block *first)
{
  int changed = 0;
  const frame_volatiles frame = opt_frame_volatiles(first->bblock);
  const std::vector<int> entries = s_entries(first);
  fact_list known;
  for (basic_block *b = first; b;) {
    basic_block *next = b->next;
    if (b == first || entries[b->layout_number] != 1)
      known = fact_list{};
    known.frame = &frame;
    changed |= s_local_redundant_store_elimination(b, known);
    b = next;
  }
  return changed;
}
