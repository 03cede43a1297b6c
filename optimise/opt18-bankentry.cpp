// Bank selections moved out of a loop's test.
//
// A rotated loop's test often begins with a MOVLB of the bank of the
// variable it reads: the body leaves that bank selected, but the way in
// does not, so the selection runs on every turn. When every predecessor of a
// block but one leaves selected the bank that the block's first record, a
// MOVLB, selects, one of them comes back from the block itself (the block
// runs in a loop), and that one predecessor leads to this block alone, the
// MOVLB moves to the end of that predecessor (before its branch): BSR then
// holds the bank whichever way control comes, and the other ways, the turns
// of the loop, no longer run it. Outside loops nothing is gained, and a
// MOVLB moved into one of two ways that end alike would keep tail merging
// from sharing their ends. The code keeps its size; W and the flags
// are not touched by a MOVLB. A fixed record is never moved, nor is a
// record put into a block with one, so a skip keeps what it skips.
#include "optimise/opt18-bankentry.h"

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "optimise/opt18-banking.h"
#include "optimise/opt18-bb.h"
#include "support/compiler_assert.h"

static bool s_is_movlb(const ocode *r) { return r->type == OC_INST && r->data.inst.ins->opcode == MOVLB; }

// The predecessor that does not leave the bank selected, when it is the only
// one and another predecessor does; null otherwise.
static basic_block *s_one_needing(const basic_block *block, const ocode *movlb)
{
  // The end of a switch, with a predecessor per case, is not searched.
  const int most_predecessors = 8;
  basic_block *needing = nullptr;
  int count = 0;
  bool turns = false;
  for (const blockset *p = block->pred; p; p = p->next) {
    if (++count > most_predecessors || p->node == block)
      return nullptr;
    if (opt_block_leaves_bank_of(p->node, movlb)) {
      turns = turns || opt_block_reaches(block, p->node, nullptr);
      continue;
    }
    if (needing)
      return nullptr;
    needing = p->node;
  }
  // Only a way back from the block itself gains; elsewhere the move would
  // only keep the ends of two ways from being merged.
  return turns ? needing : nullptr;
}

// Whether the MOVLB may go at the end of the block, which leads to `to` alone.
static bool s_may_take(const basic_block *p, const basic_block *to)
{
  if (p->isImmutable || p->succ == nullptr || p->succ->next != nullptr || p->succ->node != to)
    return false;
  const ocode *e = p->eblock;
  if (e->type == OC_BRANCH)
    return true;
  return !is_branch(e) && !is_return(e) && p->next == to;
}

static void s_move(basic_block *block, basic_block *p)
{
  ocode *movlb = block->bblock;
  block->bblock = movlb->next;
  block->bblock->prev = nullptr;
  movlb->next = nullptr;
  ocode *e = p->eblock;
  if (e->type != OC_BRANCH) {
    opt_insert_after(e, movlb);
    p->eblock = movlb;
  } else if (e == p->bblock) {
    movlb->next = e;
    e->prev = movlb;
    p->bblock = movlb;
  } else {
    opt_insert_after(e->prev, movlb);
  }
}

int opt_move_entry_bank_selections(basic_block *first)
{
  int moved = 0;
  for (basic_block *b = first; b; b = b->next) {
    ocode *m = b->bblock;
    if (b->isImmutable || m == b->eblock || !s_is_movlb(m))
      continue;
    basic_block *p = s_one_needing(b, m);
    if (p == nullptr || !s_may_take(p, b))
      continue;
    s_move(b, p);
    moved = 1;
  }
  return moved;
}
