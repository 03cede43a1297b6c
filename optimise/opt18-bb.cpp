// Basic blocks of one function's code list.
#include "optimise/opt18-bb.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocodeprint.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "optimise/opt18-realinst.h"
#include "support/arena.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

static int s_is_pseudo_branch(const ocode *r) { return r->type >= OC_BRANCH && r->type <= OC_BTFBC; }

// Links the node in at the front of the set.
static void s_push_node(blockset **set, blockset *node)
{
  node->prev = nullptr;
  node->next = *set;
  if (*set)
    (*set)->prev = node;
  *set = node;
}

// The blocks and the nodes of their sets, made anew for every round of
// every function, are cut from pools: side by side in the order they are
// made, which is close to the order in which the passes walk them.
static pool s_blocks = pool_of(sizeof(basic_block));
static pool s_nodes = pool_of(sizeof(blockset));
static size_t s_live_blocks, s_live_nodes;

static void s_reset_when_empty(void)
{
  if (s_live_blocks == 0 && s_live_nodes == 0) {
    pool_reset(&s_blocks);
    pool_reset(&s_nodes);
  }
}

static blockset *s_new_node(basic_block *block)
{
  ++s_live_nodes;
  blockset *node = static_cast<blockset *>(pool_alloc(&s_nodes));
  node->node = block;
  return node;
}

// Unlinks the node, a member of the set, and keeps it.
static void s_take_node(blockset **set, blockset *node)
{
  if (node->prev)
    node->prev->next = node->next;
  else
    *set = node->next;
  if (node->next)
    node->next->prev = node->prev;
  node->prev = node->next = nullptr;
}

// Unlinks and frees the node, a member of the set.
static void s_drop_node(blockset **set, blockset *node)
{
  s_take_node(set, node);
  pool_free(&s_nodes, node);
  --s_live_nodes;
}

int s_is_adjacency(const blockset *set, const basic_block *block)
{
  for (; set; set = set->next)
    if (set->node == block)
      return 1;
  return 0;
}

static void s_free_blockset(blockset *set)
{
  while (set) {
    blockset *next = set->next;
    pool_free(&s_nodes, set);
    --s_live_nodes;
    set = next;
  }
}

blockset *opt_edge(const basic_block *from, const basic_block *to)
{
  for (blockset *s = from->succ; s; s = s->next)
    if (s->node == to)
      return s;
  return nullptr;
}

// A new edge whose successor node is `out`, at the front of from's
// successors, and whose predecessor node is new, at the front of to's.
static void s_link_edge(basic_block *from, blockset *out, basic_block *to)
{
  blockset *in = s_new_node(from);
  in->twin = out;
  out->twin = in;
  s_push_node(&from->succ, out);
  s_push_node(&to->pred, in);
}

void s_add_adjacency(basic_block *from, basic_block *to)
{
  if (opt_edge(from, to) == nullptr)
    s_link_edge(from, s_new_node(to), to);
}

void s_remove_adjacency(basic_block *from, basic_block *to)
{
  blockset *out = opt_edge(from, to);
  KORVASH_ASSERT(out);
  s_drop_node(&to->pred, out->twin);
  s_drop_node(&from->succ, out);
}

void opt_bypass_block(basic_block *m, blockset *in, blockset *out)
{
  blockset *to_m = in->twin, *from_m = out->twin;
  to_m->node = out->node;
  from_m->node = in->node;
  to_m->twin = from_m;
  from_m->twin = to_m;
  s_drop_node(&m->pred, in);
  s_drop_node(&m->succ, out);
}

void opt_move_edge_source(basic_block *m, blockset *out, basic_block *from)
{
  out->twin->node = from;
  s_take_node(&m->succ, out);
  s_push_node(&from->succ, out);
}

ocode *s_get_real_instruction(ocode *record)
{
  KORVASH_ASSERT(record);
  for (ocode *r = record; r; r = r->next)
    if (r->type == OC_EFUNCT || r->type == OC_INST || s_is_pseudo_branch(r))
      return r;
  KORVASH_ASSERT(!"no instruction after the record");
}

ocode *s_get_branch_target(ocode *branch)
{
  KORVASH_ASSERT(s_is_pseudo_branch(branch));
  ocode *target = nullptr;
  switch (branch->data.branch.type) {
  case SYMBOL_BRANCH:
    KORVASH_ASSERT(branch->data.branch.sym);
    target = branch->data.branch.sym->label_ocode;
    break;
  case LABEL_BRANCH:
    target = branch->data.branch.label;
    break;
  case BLOCK_BRANCH:
    KORVASH_ASSERT(branch->data.branch.block);
    target = branch->data.branch.block->bblock;
    break;
  default:
    KORVASH_ASSERT(!"literal branch has no target record");
  }
  if (target == nullptr) {
    printOcode(branch, 1);
    KORVASH_ASSERT(!"branch without target");
  }
  return target;
}

basic_block *s_add_leader(basic_block *first, ocode *leader, int *counter)
{
  basic_block *block = opt_new_block(counter, leader, nullptr);
  if (first == nullptr)
    return block;
  basic_block *at = first;
  while (at->bblock->index < leader->index && at->next)
    at = at->next;
  if (at->bblock == leader) {
    opt_free_block(block);
    return at;
  }
  if (at->next == nullptr && at->bblock->index < leader->index) {
    at->next = block;
    block->prev = at;
  } else {
    KORVASH_ASSERT(at->prev);  // nothing goes before the OC_BFUNCT block
    block->prev = at->prev;
    block->next = at;
    at->prev->next = block;
    at->prev = block;
  }
  return block;
}

basic_block *leader_finder::from(const ocode *record) const
{
  auto after = known.upper_bound(record->index);
  return after == known.begin() ? first : std::prev(after)->second;
}

basic_block *leader_finder::add(ocode *record)
{
  basic_block *block = s_add_leader(first ? from(record) : nullptr, record, counter);
  if (first == nullptr)
    first = block;
  known.emplace(record->index, block);
  return block;
}

ocode *opt_insert_label(ocode *element)
{
  ocode *label = ocodeLabel(nullptr, element->line, element->file);
  label->prev = element->prev;
  label->next = element;
  if (element->prev)
    element->prev->next = label;
  element->prev = label;
  return label;
}

void opt_insert_after(ocode *at, ocode *element)
{
  element->prev = at;
  element->next = at->next;
  if (at->next)
    at->next->prev = element;
  at->next = element;
}

int remove_instruction(ocode *record)
{
  if (record->is_immutable)
    return record->is_immutable;
  if (record->prev)
    record->prev->next = record->next;
  if (record->next)
    record->next->prev = record->prev;
  record->prev = record->next = nullptr;
  ocodeFree(record);
  return 0;
}

void opt_make_block_branch(ocode *record, basic_block *target)
{
  if (record->type == OC_INST)
    free(record->data.inst.ins);
  memset(&record->data, 0, sizeof record->data);
  record->type = OC_BRANCH;
  record->data.branch.type = BLOCK_BRANCH;
  record->data.branch.block = target;
  record->data.branch.resolved = NOT_RESOLVED;
}

basic_block *opt_new_block(int *counter, ocode *first, ocode *last)
{
  ++s_live_blocks;
  basic_block *block = static_cast<basic_block *>(pool_alloc(&s_blocks));
  block->id = (*counter)++;
  block->bblock = first;
  block->eblock = last;
  return block;
}

void opt_insert_block_after(basic_block *at, basic_block *block)
{
  block->prev = at;
  block->next = at->next;
  if (at->next)
    at->next->prev = block;
  at->next = block;
}

uint32_t opt_new_walk(void)
{
  static uint32_t walks;
  return ++walks;
}

bool opt_meet(const basic_block *block, uint32_t walk)
{
  if (block->walk_mark == walk)
    return false;
  block->walk_mark = walk;
  return true;
}

uint32_t opt_number_blocks(basic_block *first)
{
  uint32_t n = 0;
  for (basic_block *b = first; b; b = b->next)
    b->layout_number = n++;
  return n;
}

bool opt_block_reaches(const basic_block *from, const basic_block *to, const basic_block *avoid)
{
  const uint32_t walk = opt_new_walk();
  opt_meet(from, walk);
  std::vector<const basic_block *> pending{from};
  while (!pending.empty()) {
    const basic_block *b = pending.back();
    pending.pop_back();
    if (b == to)
      return true;
    for (const blockset *s = b->succ; s; s = s->next)
      if (s->node != avoid && opt_meet(s->node, walk))
        pending.push_back(s->node);
  }
  return false;
}

void s_unlink_block(basic_block *block)
{
  if (block->prev)
    block->prev->next = block->next;
  if (block->next)
    block->next->prev = block->prev;
  block->prev = block->next = nullptr;
}

void s_remove_block(basic_block *block)
{
  KORVASH_ASSERT(block->prev && block->next);
  ocode *r = block->bblock;
  ocode *end = block->eblock ? block->eblock->next : nullptr;
  while (r && r != end) {
    ocode *next = r->next;
    KORVASH_ASSERT(r->type != OC_BFUNCT && r->type != OC_EFUNCT);
    ocodeFree(r);
    r = next;
  }
  s_unlink_block(block);
  opt_free_block(block);
}

void remove_instruction_from_block(basic_block *block, ocode *record)
{
  if (record->is_immutable)
    return;
  if (record == block->bblock && record == block->eblock) {
    block->bblock = block->eblock = nullptr;
  } else if (record == block->bblock) {
    block->bblock = record->next;
  } else if (record == block->eblock) {
    block->eblock = record->prev;
  }
  remove_instruction(record);
  if (block->bblock)
    return;
  KORVASH_ASSERT(!block->isImmutable);
  basic_block *next = block->next;
  KORVASH_ASSERT(next);
  for (blockset *s = block->succ; s; s = s->next)
    s_drop_node(&s->node->pred, s->twin);
  for (blockset *p = block->pred; p; p = p->next) {
    basic_block *pred = p->node;
    blockset *out = p->twin;
    if (opt_edge(pred, next)) {
      s_drop_node(&pred->succ, out);  // sets hold no block twice
    } else {
      out->node = next;
      blockset *in = s_new_node(pred);
      in->twin = out;
      out->twin = in;
      s_push_node(&next->pred, in);
    }
    ocode *e = pred->eblock;
    if (e && s_is_pseudo_branch(e) && e->data.branch.type == BLOCK_BRANCH && e->data.branch.block == block)
      e->data.branch.block = next;
  }
  s_remove_block(block);
}

bool opt_is_literal_rcall(const ocode *r)
{
  return r->type == OC_INST && r->data.inst.ins->opcode == RCALL && r->data.inst.ins->operand[0].type == LITERAL_OP;
}

// The block a relative call with a literal offset calls into: the call
// trampoline of a call through a pointer, which lies right before the call
// and which no edge reaches. The offset counts words from the word after
// the call.
static basic_block *s_relative_call_target(basic_block *block, const ocode *call)
{
  int32_t words = call->data.inst.ins->operand[0].data.literal + 1;
  KORVASH_ASSERT(words <= 0);
  const ocode *r = call;
  while (words < 0) {
    if (r->prev) {
      r = r->prev;
    } else {
      block = block->prev;
      KORVASH_ASSERT(block && block->eblock);
      r = block->eblock;
    }
    KORVASH_ASSERT(r->type == OC_INST);
    ++words;
  }
  return block;
}

// Marks the blocks that control reaches from the first as met by the walk:
// along the edges, and from a block with a relative call to the block it
// calls into. A block that only an unreachable one reaches, the instruction
// an unreachable skip skips among them, is unreachable too.
static void s_mark_reachable_blocks(basic_block *first, uint32_t walk)
{
  opt_meet(first, walk);
  std::vector<basic_block *> pending{first};
  auto reach = [&](basic_block *b) {
    if (opt_meet(b, walk))
      pending.push_back(b);
  };
  while (!pending.empty()) {
    basic_block *b = pending.back();
    pending.pop_back();
    for (blockset *s = b->succ; s; s = s->next)
      reach(s->node);
    for (ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next)
      if (opt_is_literal_rcall(r))
        reach(s_relative_call_target(b, r));
  }
}

int s_unreachable_code_removal(basic_block *first)
{
  const uint32_t walk = opt_new_walk();
  s_mark_reachable_blocks(first, walk);
  int changed = 0;
  // The first block and the exit block hold the function's begin and end.
  for (basic_block *block = first->next; block && block->next;) {
    basic_block *next = block->next;
    if (block->walk_mark != walk) {
      for (blockset *s = block->succ; s; s = s->next)
        if (s->node != block)
          s_drop_node(&s->node->pred, s->twin);
      for (blockset *p = block->pred; p; p = p->next)
        if (p->node != block)
          s_drop_node(&p->node->succ, p->twin);
      s_remove_block(block);
      changed = 1;
    }
    block = next;
  }
  return changed;
}

// The block of each first record, by the record's number.
using block_starts = std::vector<basic_block *>;

static block_starts s_block_starts(basic_block *first, int records)
{
  block_starts starts(static_cast<size_t>(records), nullptr);
  for (basic_block *b = first; b; b = b->next) {
    KORVASH_ASSERT(b->bblock->index >= 0 && b->bblock->index < records);
    starts[static_cast<size_t>(b->bblock->index)] = b;
  }
  return starts;
}

static basic_block *s_block_starting_at(const block_starts &starts, const ocode *record)
{
  KORVASH_ASSERT(record);
  size_t i = static_cast<size_t>(record->index);
  basic_block *found = record->index >= 0 && i < starts.size() ? starts[i] : nullptr;
  KORVASH_ASSERT(found && found->bblock == record && "branch target starts no block");
  return found;
}

// The last record of the instruction that starts at the record: its WORD2
// for a two-word instruction, else the record itself.
static ocode *s_instruction_end(ocode *first)
{
  if (first->type == OC_INST && first->next &&
      hasWord2(static_cast<instruction_type>(first->data.inst.ins->opcode), 4))
    return first->next;
  return first;
}

ocode *opt_skipped_instruction(ocode *skip)
{
  KORVASH_ASSERT(is_skip_conditional(skip));
  ocode *skipped = s_get_real_instruction(skip->next);
  return skipped->type == OC_EFUNCT ? nullptr : skipped;
}

int opt_follows_skip(const ocode *record)
{
  const ocode *before = record->prev;
  while (before && before->type != OC_INST && !s_is_pseudo_branch(before) && before->type != OC_BFUNCT)
    before = before->prev;
  return before && before->type == OC_INST && is_skip_conditional(before);
}

// A skip ends its block; the instruction it skips is a block of its own, so
// that both ways on reach the block after it. That instruction (both words
// of a two-word one) gets the fixed flag: no pass may remove, move or
// rewrite it, or the skip would skip something else. The flag lasts until
// the function is cut into blocks again.
void opt_add_skip_leaders(basic_block *first, ocode *skip, int *counter)
{
  ocode *skipped = opt_skipped_instruction(skip);
  if (skipped == nullptr)
    return;
  s_add_leader(first, skipped, counter);
  ocode *end = s_instruction_end(skipped);
  for (ocode *x = skipped;; x = x->next) {
    x->is_immutable |= OPT_FIXED_UNDER_SKIP;
    if (x == end)
      break;
  }
  s_add_leader(first, s_get_real_instruction(end->next), counter);
}

static void s_report_label_in_block(const ocode *label)
{
  char text[512];
  const char *file = label->file ? label->file : "";
  if (label->data.label.sym)
    snprintf(text, sizeof text, "%s:%ld:OC_LABEL '%s' found in basic block.\n", file, (long)label->line,
             label->data.label.sym->name);
  else
    snprintf(text, sizeof text, "%s:%ld:OC_LABEL found in basic block.\n", file, (long)label->line);
  post_error(100, text);
}

basic_block *s_calculate_basic_blocks(ocode *bfunct, int *counter)
{
  KORVASH_ASSERT(bfunct && bfunct->type == OC_BFUNCT);
  const int records = ocode_enumerate(bfunct);
  // A record whose skip has gone since the last cut is free again.
  for (ocode *r = bfunct; r && r->type != OC_EFUNCT; r = r->next)
    r->is_immutable &= ~OPT_FIXED_UNDER_SKIP;
  // The branches of a switch's cases each reach its end through a label of
  // their own, thousands of labels in a row.
  real_instructions reals(bfunct, records);
  auto real_instruction = [&](ocode *x) {
    ocode *real = reals.at(x);
    KORVASH_ASSERT(real);
    return real;
  };
  leader_finder leaders;
  leaders.counter = counter;
  basic_block *first = leaders.add(bfunct);
  leaders.add(real_instruction(bfunct->next));
  ocode *r = bfunct;
  for (; r && r->type != OC_EFUNCT; r = r->next) {
    if (is_skip_conditional(r)) {
      opt_add_skip_leaders(leaders.from(r), r, counter);
    } else if (is_branch(r)) {
      basic_block *target = leaders.add(real_instruction(s_get_branch_target(r)));
      leaders.add(real_instruction(r->next));
      r->data.branch.type = BLOCK_BRANCH;
      r->data.branch.block = target;
    } else if (is_return(r)) {
      leaders.add(real_instruction(r->next));
    }
  }
  KORVASH_ASSERT(r);
  basic_block *exit = leaders.add(r);
  KORVASH_ASSERT(exit->next == nullptr);

  // Ends: every block becomes a list of its own.
  for (basic_block *b = first; b; b = b->next)
    if (b->bblock->prev) {
      b->bblock->prev->next = nullptr;
      b->bblock->prev = nullptr;
    }
  for (basic_block *b = first; b; b = b->next) {
    ocode *e = b->bblock;
    if (b != exit)
      while (e->next)
        e = e->next;
    b->eblock = e;
    for (ocode *x = b->bblock;; x = x->next) {
      if (x->is_immutable)
        b->isImmutable = 1;
      KORVASH_ASSERT(x->type != OC_EFUNCT || b == exit);
      if (x == e)
        break;
    }
  }

  // Labels: no block keeps one.
  for (basic_block *b = first; b;) {
    basic_block *next = b->next;
    ocode *x = b->bblock;
    ocode *end = b->eblock->next;
    while (x != end) {
      ocode *following = x->next;
      if (x->type == OC_LABEL) {
        if (x == b->bblock && x == b->eblock) {
          b->bblock = b->eblock = nullptr;
        } else if (x == b->bblock) {
          b->bblock = following;
        } else if (x == b->eblock) {
          b->eblock = x->prev;
        }
        remove_instruction(x);
      }
      x = following;
    }
    if (b->bblock == nullptr) {
      s_unlink_block(b);
      opt_free_block(b);
    } else {
      KORVASH_ASSERT(b->bblock->prev == nullptr);
    }
    b = next;
  }

  // Edges.
  const block_starts starts = s_block_starts(first, records);
  for (basic_block *b = first; b; b = b->next) {
    ocode *e = b->eblock;
    if (b == exit)
      break;
    if (is_unconditional_branch(e)) {
      s_add_adjacency(b, s_block_starting_at(starts, s_get_branch_target(e)));
    } else if (is_conditional_branch(e)) {
      s_add_adjacency(b, s_block_starting_at(starts, s_get_branch_target(e)));
      s_add_adjacency(b, b->next);
    } else if (is_return(e)) {
      s_add_adjacency(b, exit);
    } else if (is_skip_conditional(e)) {
      // The next block is the skipped instruction alone.
      s_add_adjacency(b, b->next);
      if (b->next != exit)
        s_add_adjacency(b, b->next->next);
    } else {
      s_add_adjacency(b, b->next);
    }
  }
  first->isImmutable = 1;
  exit->isImmutable = 1;

  for (basic_block *b = first; b; b = b->next)
    for (ocode *x = b->bblock; x; x = x == b->eblock ? nullptr : x->next)
      if (x->type == OC_LABEL)
        s_report_label_in_block(x);
  return first;
}

void s_convert_block_branches(basic_block *first)
{
  for (basic_block *b = first; b && b->next; b = b->next) {
    KORVASH_ASSERT(b->eblock->next == nullptr);
    KORVASH_ASSERT(b->next->bblock->prev == nullptr);
    b->eblock->next = b->next->bblock;
    b->next->bblock->prev = b->eblock;
  }
  for (basic_block *b = first; b; b = b->next) {
    ocode *e = b->eblock;
    if (!s_is_pseudo_branch(e))
      continue;
    ocode *label = opt_insert_label(s_get_branch_target(e));
    e->data.branch.type = LABEL_BRANCH;
    e->data.branch.label = label;
    e->data.branch.block = nullptr;
  }
  // The labels stand between blocks: a branch ends its block.
  for (basic_block *b = first; b; b = b->next)
    for (ocode *r = b->bblock;; r = r->next) {
      if (is_branch(r)) {
        KORVASH_ASSERT(!s_is_pseudo_branch(r) || r->data.branch.type != BLOCK_BRANCH);
        KORVASH_ASSERT(r == b->eblock);
      }
      if (r == b->eblock)
        break;
    }
}

void opt_free_block(basic_block *block)
{
  s_free_blockset(block->succ);
  s_free_blockset(block->pred);
  pool_free(&s_blocks, block);
  --s_live_blocks;
  s_reset_when_empty();
}

void opt_free_blocks(basic_block *first)
{
  while (first) {
    basic_block *next = first->next;
    opt_free_block(first);
    first = next;
  }
}

static void s_dump_set(const blockset *set)
{
  if (set == nullptr) {
    fputs("none\n", stdout);
    return;
  }
  for (; set; set = set->next)
    printf("#%d ", set->node->id);
}

void dumpBasicBlocks(basic_block *first)
{
  for (basic_block *b = first; b; b = b->next) {
    printf("\nBLOCK #%d:\n", b->id);
    fputs("    predecessors: ", stdout);
    s_dump_set(b->pred);
    fputs("\n    successors: ", stdout);
    s_dump_set(b->succ);
    fputs("\n", stdout);
    for (ocode *r = b->bblock; r; r = r->next)
      printOcode(r, 1);
  }
}
