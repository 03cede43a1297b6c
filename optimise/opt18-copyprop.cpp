// Copy propagation: within a block, a read of a byte that holds a copy of
// another byte reads the earlier source instead, so that the copy may become
// dead. MOVFF a,b ... MOVF b,W becomes MOVFF a,b ... MOVF a,W.
#include "optimise/opt18-copyprop.h"

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-facts.h"
#include "optimise/opt18-mode.h"
#include "optimise/opt18-volatile.h"
#include "support/compiler_assert.h"

// Rewrites the operand to the source of the newest copy fact about it that
// may stand in its place: any source for MOVFF, a byte of the access bank for
// every other instruction (its bank selection was made for the old operand).
// A near source reads through the access bank. 1 when rewritten.
static int s_copy_value(int opcode, operand &op, operand *access, const fact_list &list)
{
  if (op.type != SYMBOL_OP)
    return 0;
  location read = opt_operand_location(op);
  for (auto f = list.facts.rbegin(); f != list.facts.rend(); ++f) {
    if (f->kind != FACT_COPY || !(f->dst == read))
      continue;
    KORVASH_ASSERT(!opt_is_volatile_byte(f->dst.sym, f->dst.offset));
    bool near = opt_is_near(f->from.sym);
    if (opcode != MOVFF && !near)
      continue;
    op.data.symbol.sym = f->from.sym;
    op.data.symbol.offset = f->from.offset;
    if (access && near)
      access->data.literal = 0;
    return 1;
  }
  return 0;
}

// The access operand of an f,d,a instruction.
static operand *s_access_operand(ins *inst)
{
  operand *a = &inst->operand[2];
  return a->type == LITERAL_OP ? a : nullptr;
}

// The read operand that the instruction lets copy propagation rewrite, or
// none: the source of MOVFF and MOVF, the file register of an f,W operation.
static operand *s_rewritable_read(ins *inst)
{
  if (inst->opcode == MOVFF || inst->opcode == MOVF)
    return &inst->operand[0];
  if (!opt_is_file_operation(inst->opcode))
    return nullptr;
  KORVASH_ASSERT(inst->operand[1].type == LITERAL_OP);
  return inst->operand[1].data.literal == 0 ? &inst->operand[0] : nullptr;
}

static int s_local_copy_propagation(basic_block *block)
{
  int changed = 0;
  fact_list copies;
  for (ocode *r = block->bblock; r; r = r == block->eblock ? nullptr : r->next) {
    if (r->type != OC_INST)
      continue;
    ins *inst = r->data.inst.ins;
    if (!inst->from_inline_asm) {
      KORVASH_ASSERT(inst->opcode != WORD2);
      // With the extended set MOVF x,W forgets W before it reads x, so no
      // copy of W stands in for x. Without it x is replaced and read first
      // and W forgotten afterwards: MOVWF x then MOVF x,W reads WREG itself.
      if (opt_extended_mode && inst->opcode == MOVF) {
        KORVASH_ASSERT(inst->operand[1].type == LITERAL_OP);
        if (inst->operand[1].data.literal == 0)
          opt_forget_location(copies, {WREGsym, 0});
      }
      operand *read = s_rewritable_read(inst);
      if (read && !r->is_immutable) {
        location before = opt_operand_location(*read);
        operand *access = inst->opcode == MOVFF ? nullptr : s_access_operand(inst);
        if (s_copy_value(inst->opcode, *read, access, copies)) {
          changed = 1;
          r = opt_apply_instruction(copies, r);
          // The destination of MOVFF also holds what the source it was
          // written with holds: after MOVFF a,b and MOVFF b,c (now a,c), c
          // still equals b once a is overwritten.
          if (inst->opcode == MOVFF)
            opt_add_copy(copies, opt_operand_location(r->data.inst.ins->operand[0]), before);
          continue;
        }
      }
    }
    r = opt_apply_instruction(copies, r);
  }
  return changed;
}

int opt_copy_propagation(basic_block *first)
{
  int changed = 0;
  for (basic_block *b = first; b; b = b->next)
    changed |= s_local_copy_propagation(b);
  return changed;
}
