// Loop rotation.
//
// Code generation lays out a loop whose test comes first as
//     H: test; Bcc X      F: body ... L: ...; BRA H      X:
// so that every turn runs the branch out, not taken (1 cycle), and the
// branch back (2 cycles). Rotated, the test block moves behind the body,
// its branch inverted to go back to the body's first block, and the way in
// branches to the test:
//     BRA H      F: body ... L: ...      H: test; B!cc F      X:
// Each turn then pays the taken branch back alone (2 cycles); entering the
// loop costs the BRA and leaving it saves a cycle, so a loop that runs once
// costs what it cost before. The code keeps its size: L's BRA goes and the
// way in gains one, or none when the block before the test did not fall
// into it. The test is not copied: each evaluation reads what it read
// before, a volatile object once.
//
// Only the layout changes: every block keeps its records and its
// successors; H's branch and its fall-through swap roles. A block with a
// fixed record, a skip's landing place and a call trampoline's call stay
// where they are. The body and the test together take no more words than a
// conditional branch surely reaches, so the branch back is one word and no
// branch out of the body outgrows its form. A loop with another way back to
// its test from inside stays as it is: that branch would still be taken on
// the turns it runs, or the block would gain one.
#include "optimise/opt18-rotate.h"

#include "codegen/inst.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-branch.h"
#include "support/compiler_assert.h"

namespace {

struct loop_shape {
  basic_block *test;  // H: ends in the branch out of the loop
  basic_block *body;  // F: the test's fall-through
  basic_block *last;  // L: ends in the branch back to H, right before X
};

}  // namespace

static int s_words(const basic_block *b)
{
  int words = 0;
  for (const ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next)
    words += s_max_instruction_size(r);
  return words;
}

static bool s_holds_literal_rcall(const basic_block *b)
{
  for (const ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next)
    if (opt_is_literal_rcall(r))
      return true;
  return false;
}

static bool s_is_block_branch_to(const ocode *r, const basic_block *target)
{
  return is_branch_pseudo_inst(r) && r->data.branch.type == BLOCK_BRANCH && r->data.branch.block == target;
}

// Whether control goes on from the block's end to the next block in layout.
static bool s_falls_through(const basic_block *b)
{
  return !is_unconditional_branch(b->eblock) && !is_return(b->eblock);
}

// Whether a predecessor of h other than l runs inside the loop: control
// reaches it from f without passing h. Such a way back (a carry of a
// counter's step, a continue, a test made of several blocks) would keep its
// branch or gain one and pay it on every turn.
static bool s_other_way_back(const basic_block *h, const basic_block *f, const basic_block *l)
{
  for (const blockset *p = h->pred; p; p = p->next)
    if (p->node != l && p->node != h && opt_block_reaches(f, p->node, h))
      return true;
  return false;
}

// Whether h heads a loop that may be rotated; fills in its shape.
static bool s_find_loop(basic_block *h, loop_shape *loop)
{
  ocode *test = h->eblock;
  if (h->isImmutable || !is_branch_pseudo_inst(test) || !is_conditional_branch(test) ||
      test->data.branch.type != BLOCK_BRANCH)
    return false;
  basic_block *x = test->data.branch.block;
  basic_block *f = h->next;
  basic_block *q = h->prev;
  KORVASH_ASSERT(q && f);  // the function's begin and end are blocks of their own
  // A skip before q lands on h: the skip's edge would have to move.
  if (f == x || x == h || (q->prev && is_skip_conditional(q->prev->eblock)) || s_holds_literal_rcall(h))
    return false;
  int words = s_words(h);
  for (basic_block *b = f; b && b != x && b != h; b = b->next) {
    words += s_words(b);
    if (words > BCOND_REACH)
      return false;
    if (b->next != x)
      continue;
    ocode *back = b->eblock;
    if (back->type != OC_BRANCH || !s_is_block_branch_to(back, h) || back->is_immutable)
      return false;
    // A bit test over a lone branch back is one skip; rotated it would be
    // a skip and a branch.
    bool bit_test = test->type == OC_BTFBS || test->type == OC_BTFBC;
    if ((bit_test && b == f && b->bblock == b->eblock) || s_other_way_back(h, f, b))
      return false;
    *loop = {h, f, b};
    return true;
  }
  return false;
}

// Returns the first block of the body, or the test when the body was its
// branch back alone and is gone.
static basic_block *s_rotate(const loop_shape &loop, int *counter)
{
  basic_block *h = loop.test, *q = h->prev, *l = loop.last;
  ocode *test = h->eblock;
  bool entry_falls = s_falls_through(q);
  s_unlink_block(h);
  opt_insert_block_after(l, h);
  test->type = opt_invert_branch_kind(test->type);
  test->data.branch.block = loop.body;
  if (entry_falls) {
    ocode *to_h = ocodeBranchBlock(h, test->line, test->file);
    basic_block *n = opt_new_block(counter, to_h, to_h);
    opt_insert_block_after(q, n);
    // A branch of q's own to h stays an edge.
    if (!s_is_block_branch_to(q->eblock, h))
      s_remove_adjacency(q, h);
    s_add_adjacency(q, n);
    s_add_adjacency(n, h);
  }
  // l falls into h now; a block left empty sends its predecessors to h.
  bool body_gone = l == loop.body && l->bblock == l->eblock;
  remove_instruction_from_block(l, l->eblock);
  return body_gone ? h : loop.body;
}

int opt_rotate_loops(basic_block *first, int *counter)
{
  int rotated = 0;
  for (basic_block *h = first; h;) {
    loop_shape loop;
    if (!s_find_loop(h, &loop)) {
      h = h->next;
      continue;
    }
    // Loops inside the body come next.
    h = s_rotate(loop, counter);
    rotated = 1;
  }
  return rotated;
}
