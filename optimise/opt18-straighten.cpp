// Straightening and tail merging of one function's blocks.
//
// Both passes keep every path through the function executing the same
// instructions in the same order: straightening only drops a branch by
// moving its target's records up behind it, tail merging only lets two
// paths share one copy of the instructions both end with. A fixed record is
// never moved, removed or rewritten, and a skip instruction always keeps the
// record it skips right behind it.
#include "optimise/opt18-straighten.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

#include "codegen/inst.h"
#include "device/teshinst.h"
#include "optimise/opt18-bb.h"
#include "support/compiler_assert.h"

// ---- records --------------------------------------------------------------------

static bool s_is_pseudo_branch(const ocode *r) { return r->type >= OC_BRANCH && r->type <= OC_BTFBC; }

static bool s_is_word2(const ocode *r) { return r->type == OC_INST && r->data.inst.ins->opcode == WORD2; }

static bool s_is_block_branch(const ocode *r)
{
  return s_is_pseudo_branch(r) && r->data.branch.type == BLOCK_BRANCH;
}

// The record that runs right before r when control reaches r in layout
// order: the one before it in its block, else the last of the block before.
static const ocode *s_layout_predecessor(const basic_block *block, const ocode *r)
{
  if (r->prev)
    return r->prev;
  return block->prev ? block->prev->eblock : nullptr;
}

// A skip right before r decides whether r runs: r must stay where it is.
static bool s_follows_skip(const basic_block *block, const ocode *r)
{
  const ocode *before = s_layout_predecessor(block, r);
  return before && is_skip_conditional(before);
}

// Turns the record in place into an unconditional branch to the block.
static bool s_same_operand(const operand &x, const operand &y)
{
  if (x.type != y.type)
    return false;
  switch (x.type) {
  case 0:
    return true;
  case SYMBOL_OP:
    return x.data.symbol.sym == y.data.symbol.sym && x.data.symbol.offset == y.data.symbol.offset &&
           x.reloct == y.reloct;
  case LITERAL_OP:
    return x.data.literal == y.data.literal;
  }
  KORVASH_ASSERT(!"operand of unknown kind");
}

// Same type and the same operands as far as the instruction has operands;
// the in-line assembly mark does not count.
static bool s_same_instruction(const ins *x, const ins *y)
{
  if (x->opcode != y->opcode)
    return false;
  instruction_type type = static_cast<instruction_type>(x->opcode);
  for (int i = 0; i < 3 && hasOperand(type, ZELTCORE_SET, i); ++i)
    if (!s_same_operand(x->operand[i], y->operand[i]))
      return false;
  return true;
}

// Equal for instructions s_same_instruction takes for the same.
static size_t s_instruction_hash(const ins *x)
{
  size_t h = std::hash<int32_t>()(x->opcode);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2); };
  instruction_type type = static_cast<instruction_type>(x->opcode);
  for (int i = 0; i < 3 && hasOperand(type, ZELTCORE_SET, i); ++i) {
    const operand &o = x->operand[i];
    mix(std::hash<int32_t>()(o.type));
    if (o.type == SYMBOL_OP) {
      mix(std::hash<const void *>()(o.data.symbol.sym));
      mix(std::hash<int32_t>()(o.data.symbol.offset));
      mix(std::hash<int32_t>()(o.reloct));
    } else if (o.type == LITERAL_OP)
      mix(std::hash<int32_t>()(o.data.literal));
  }
  return h;
}

// 0 when the two instruction records do the same, nonzero otherwise.
static int s_compare_instructions(ocode *a, ocode *b)
{
  KORVASH_ASSERT(a->type == OC_INST || s_is_pseudo_branch(a));
  KORVASH_ASSERT(b->type == OC_INST || s_is_pseudo_branch(b));
  if (a->type != b->type)
    return -1;
  if (a->type == OC_INST)
    return s_same_instruction(a->data.inst.ins, b->data.inst.ins) ? 0 : -1;
  KORVASH_ASSERT(a->type != OC_BTFBS && a->type != OC_BTFBC);
  return s_get_branch_target(a) == s_get_branch_target(b) ? 0 : 1;
}

// ---- the block graph ------------------------------------------------------------

// Frees an unlinked block record and its sets; its records live on elsewhere.
static void s_free_block(basic_block *block)
{
  KORVASH_ASSERT(block->prev == nullptr && block->next == nullptr);
  opt_free_block(block);
}

// ---- straightening --------------------------------------------------------------

// Drops the branch that ends `into` and appends the records of the
// (unlinked) block `from` in its place.
static void s_absorb_records(basic_block *into, basic_block *from)
{
  ocode *branch = into->eblock;
  if (branch == into->bblock) {
    remove_instruction(branch);
    into->bblock = from->bblock;
  } else {
    ocode *last = branch->prev;
    remove_instruction(branch);
    last->next = from->bblock;
    from->bblock->prev = last;
  }
  into->eblock = from->eblock;
}

// B absorbs T, which ends in an unconditional branch to S.
static void s_join_unconditional(basic_block *b, basic_block *t)
{
  KORVASH_ASSERT(t->succ && t->succ->next == nullptr);
  KORVASH_ASSERT(t->pred && t->pred->next == nullptr);
  KORVASH_ASSERT(!opt_edge(b, t->succ->node));  // a set holds no block twice
  s_unlink_block(t);
  s_absorb_records(b, t);
  opt_bypass_block(t, t->pred, t->succ);
  s_free_block(t);
}

// B absorbs T, which ends in a conditional branch to C and falls through to
// F; a new block behind B keeps the fall-through as a branch to F.
static void s_join_conditional(basic_block *b, basic_block *t, int *counter)
{
  ocode *test = t->eblock;
  KORVASH_ASSERT(s_is_block_branch(test));
  basic_block *c = test->data.branch.block;
  basic_block *f = t->next;
  KORVASH_ASSERT(f);
  s_unlink_block(t);
  s_absorb_records(b, t);
  ocode *to_f = ocodeBranchBlock(f, test->line, test->file);
  basic_block *n = opt_new_block(counter, to_f, to_f);
  opt_insert_block_after(b, n);
  KORVASH_ASSERT(t->pred && t->pred->next == nullptr);
  KORVASH_ASSERT(!opt_edge(b, c));  // a set holds no block twice
  opt_bypass_block(t, t->pred, opt_edge(t, c));
  if (c != f)  // with C = F the edge to F is B's now
    opt_move_edge_source(t, opt_edge(t, f), n);
  s_add_adjacency(b, n);
  s_add_adjacency(n, f);
  s_free_block(t);
}

int s_straighten(basic_block *first, int *counter)
{
  for (basic_block *b = first; b; b = b->next) {
    ocode *branch = b->eblock;
    if (!is_unconditional_branch(branch))
      continue;
    // A skip before the branch would skip T's first record instead.
    if (branch->is_immutable || s_follows_skip(b, branch))
      continue;
    KORVASH_ASSERT(s_is_block_branch(branch));
    basic_block *t = branch->data.branch.block;
    if (t == b || t->isImmutable || t->pred == nullptr || t->pred->next != nullptr ||
        s_get_branch_target(branch) != t->bblock)
      continue;
    KORVASH_ASSERT(t->pred->node == b);
    if (is_unconditional_branch(t->eblock)) {
      s_join_unconditional(b, t);
      return 1;
    }
    if (is_conditional_branch(t->eblock) && !opt_edge(t, b)) {
      s_join_conditional(b, t, counter);
      return 1;
    }
    return 0;
  }
  return 0;
}

// ---- tail merging ---------------------------------------------------------------

namespace {

// Two blocks with one shared successor: the branching block gives up its
// copy of the common tail and branches to the straight block's copy.
struct tail_pair {
  basic_block *branching;
  basic_block *straight;
  ocode *branching_last;  // the last record of the branching side's tail
  ocode *straight_last;   // the last record of the straight side's tail
};

enum class pair_outcome { try_next_b2, next_b1, merged };

}  // namespace

// Chooses the roles of two blocks that share their one successor; false
// when the pair cannot be merged.
static bool s_choose_roles(basic_block *b1, basic_block *b2, tail_pair *pair)
{
  ocode *e1 = b1->eblock;
  ocode *e2 = b2->eblock;
  if (is_unconditional_branch(e1) && is_unconditional_branch(e2)) {
    KORVASH_ASSERT(s_get_real_instruction(s_get_branch_target(e1)) ==
                   s_get_real_instruction(s_get_branch_target(e2)));
    *pair = {b1, b2, e1->prev, e2->prev};
  } else if (is_return(e1)) {
    // A block that reaches the exit block without a return of its own has
    // no tail in common with a return.
    if (!is_return(e2))
      return false;
    *pair = {b1, b2, e1, e2};
  } else if (is_unconditional_branch(e1)) {
    *pair = {b1, b2, e1->prev, e2};
  } else {
    KORVASH_ASSERT(is_unconditional_branch(e2));
    *pair = {b2, b1, e2->prev, e1};
  }
  // A skip at the end of a tail decides over the branch or the fall-through
  // behind it, which differ between the two copies.
  if (is_skip_conditional(pair->branching_last) || is_skip_conditional(pair->straight_last))
    return false;
  return pair->branching->eblock->is_immutable == 0;
}

static bool s_same_in_tail(ocode *a, ocode *b)
{
  return !a->is_immutable && !b->is_immutable && s_compare_instructions(a, b) == 0;
}

// Gives the branching block a branch to the straight side's copy of the tail
// that starts at `keep`, making that copy a block of its own when needed.
static void s_redirect_to_tail(tail_pair &pair, ocode *keep, basic_block *s, int *counter)
{
  basic_block *branching = pair.branching;
  basic_block *straight = pair.straight;
  ocode *branch = branching->eblock;
  if (keep == straight->bblock) {
    opt_make_block_branch(branch, straight);
    s_remove_adjacency(branching, s);
    s_add_adjacency(branching, straight);
    return;
  }
  basic_block *n = opt_new_block(counter, keep, straight->eblock);
  straight->eblock = keep->prev;
  keep->prev->next = nullptr;
  keep->prev = nullptr;
  opt_insert_block_after(straight, n);
  opt_make_block_branch(branch, n);
  s_add_adjacency(n, s);
  s_remove_adjacency(branching, s);
  s_add_adjacency(branching, n);
  s_remove_adjacency(straight, s);
  s_add_adjacency(straight, n);
}

static pair_outcome s_merge_pair(basic_block *b1, basic_block *b2, basic_block *s, int *counter)
{
  if (b1->bblock == b1->eblock || b2->bblock == b2->eblock)
    return pair_outcome::next_b1;
  tail_pair pair;
  if (!s_choose_roles(b1, b2, &pair))
    return pair_outcome::try_next_b2;

  // Walk back over the equal records both sides end with.
  ocode *drop = pair.branching_last;
  ocode *keep = pair.straight_last;
  for (;;) {
    if (!s_same_in_tail(drop, keep)) {
      drop = drop->next;
      keep = keep->next;
      break;
    }
    if (drop->prev == nullptr || keep->prev == nullptr)
      break;
    drop = drop->prev;
    keep = keep->prev;
  }
  if (drop == nullptr || keep == nullptr)
    return pair_outcome::next_b1;
  // A tail never starts with a second word, nor with a record a skip decides on.
  basic_block *branching = pair.branching;
  while (drop != branching->eblock &&
         (s_is_word2(drop) || s_follows_skip(branching, drop) || s_follows_skip(pair.straight, keep))) {
    drop = drop->next;
    keep = keep->next;
  }
  if (drop == branching->eblock)
    return pair_outcome::try_next_b2;

  if (drop == branching->bblock)
    branching->bblock = branching->eblock;
  while (drop != branching->eblock) {
    ocode *next = drop->next;
    remove_instruction(drop);
    drop = next;
  }
  s_redirect_to_tail(pair, keep, s, counter);
  return pair_outcome::merged;
}

int s_tail_merging_exhaustive(basic_block *first, int *counter)
{
  int merged = 0;
  for (basic_block *b1 = first; b1; b1 = b1->next) {
    KORVASH_ASSERT(b1->succ || b1->next == nullptr);
    if (b1->succ == nullptr || b1->succ->next || b1->bblock->type == OC_BFUNCT)
      continue;
    basic_block *s = b1->succ->node;
    for (basic_block *b2 = b1->next; b2; b2 = b2->next) {
      KORVASH_ASSERT(b2->succ || b2->next == nullptr);
      if (b2->succ == nullptr || b2->succ->next || b2->succ->node != s)
        continue;
      pair_outcome outcome = s_merge_pair(b1, b2, s, counter);
      if (outcome == pair_outcome::try_next_b2)
        continue;
      if (outcome == pair_outcome::merged)
        merged = 1;
      break;
    }
  }
  return merged;
}

// ---- tail merging through an index ------------------------------------------------
//
// The search above meets every later block for each block: a switch of
// thousands of cases, whose case blocks share one successor, took time that
// grows with the square of its cases. The index files each block not yet
// walked by its successor and, for a block ending in a branch, by the
// record before the branch, so that a block meets only the later blocks with
// which the search above gets further than "try the next one"; it meets them
// in layout order and so makes the same merges.
//
// For a walked block B1 with the successor S, the search above passes over
// a later block B2 of successor S (it tries the next one) unless
//  - B2 holds a single record (the search for B1 ends there),
//  - B1 ends in a branch and B2 does not (mixed ends: one copy falls through
//    or returns), or both end in a branch and the records before their
//    branches are the same (the only way a tail of two branching blocks
//    starts), B1's branch is not fixed and B2's record is no skip,
//  - B1 ends in a return and B2 in a return (or anything but a branch),
//  - B1 falls through to S (only the block before S does): it meets all.
// A block holding one record meets none. Blocks are only ever inserted
// behind the block walked or a later one, so the blocks not yet walked are
// exactly those behind it.

namespace {

struct tail_index {
  enum kind { all_blocks, unpaired, by_tail };
  struct bucket_key {
    const basic_block *succ;
    kind which;
    size_t tail;  // hash of the record before the branch (by_tail only)
    bool operator==(const bucket_key &o) const { return succ == o.succ && which == o.which && tail == o.tail; }
  };
  struct bucket_hash {
    size_t operator()(const bucket_key &k) const
    {
      return std::hash<const void *>()(k.succ) ^ (k.tail * 31 + static_cast<size_t>(k.which));
    }
  };
  // A value per block in a vector by the block's number, counted from the
  // lowest number among the blocks at the start (the blocks made since are
  // numbered on), so that the comparisons within the buckets and the
  // filing of a block cost an index each.
  template <typename T>
  struct per_block {
    int32_t base = 0;
    std::vector<T> slots;
    size_t slot(const basic_block *b) const
    {
      KORVASH_ASSERT(b->id >= base);
      return static_cast<size_t>(b->id - base);
    }
    T &operator[](const basic_block *b)
    {
      size_t i = slot(b);
      if (i >= slots.size())
        slots.resize(i + 1);
      return slots[i];
    }
    const T &at(const basic_block *b) const
    {
      size_t i = slot(b);
      KORVASH_ASSERT(i < slots.size());
      return slots[i];
    }
  };
  // Blocks in layout order by their labels, which may be renumbered.
  struct by_layout {
    const per_block<uint64_t> *labels;
    bool operator()(const basic_block *a, const basic_block *b) const { return labels->at(a) < labels->at(b); }
  };
  using bucket = std::set<basic_block *, by_layout>;
  struct filing {
    bucket_key all;   // succ null: not filed
    bucket_key kept;  // succ null: in `all` only
  };

  static constexpr uint64_t gap = uint64_t(1) << 32;
  basic_block *first;
  per_block<uint64_t> labels;
  std::unordered_map<bucket_key, bucket, bucket_hash> buckets;
  per_block<filing> filed;

  explicit tail_index(basic_block *f) : first(f)
  {
    int32_t lowest = first->id;
    for (basic_block *b = first; b; b = b->next)
      lowest = std::min(lowest, b->id);
    labels.base = filed.base = lowest;
    number();
    for (basic_block *b = first; b; b = b->next)
      file(b);
  }

  void number()
  {
    uint64_t n = 0;
    for (basic_block *b = first; b; b = b->next)
      labels[b] = (++n) * gap;
  }

  // A label between those of the blocks around a block just put in.
  void label_inserted(basic_block *block)
  {
    uint64_t low = labels.at(block->prev);
    uint64_t high = block->next ? labels.at(block->next) : low + 2 * gap;
    if (high - low < 2) {
      labels[block] = 0;
      number();  // keeps the order, so the buckets stay sorted
      return;
    }
    labels[block] = low + (high - low) / 2;
  }

  bucket &at(const bucket_key &key)
  {
    auto it = buckets.find(key);
    if (it == buckets.end())
      it = buckets.emplace(key, bucket(by_layout{&labels})).first;
    return it->second;
  }

  // Where a block ending in a branch is filed besides `all`, by the record
  // before its branch: by_tail, unpaired, or nowhere (kind all_blocks).
  static kind branch_kind(const basic_block *b, size_t *tail)
  {
    const ocode *r = b->eblock->prev;
    if (r->type != OC_INST)
      return unpaired;
    if (r->is_immutable || is_skip_conditional(r))
      return all_blocks;
    *tail = s_instruction_hash(r->data.inst.ins);
    return by_tail;
  }

  void file(basic_block *b)
  {
    if (b->succ == nullptr || b->succ->next)
      return;
    const basic_block *s = b->succ->node;
    filing f{{s, all_blocks, 0}, {nullptr, all_blocks, 0}};
    if (b->bblock == b->eblock || !is_unconditional_branch(b->eblock))
      f.kept = {s, unpaired, 0};
    else {
      size_t tail = 0;
      kind k = branch_kind(b, &tail);
      if (k != all_blocks)
        f.kept = {s, k, tail};
    }
    at(f.all).insert(b);
    if (f.kept.succ)
      at(f.kept).insert(b);
    filing &slot = filed[b];
    KORVASH_ASSERT(slot.all.succ == nullptr);
    slot = f;
  }

  void unfile(basic_block *b)
  {
    if (filed.slot(b) >= filed.slots.size())
      return;
    filing &f = filed[b];
    if (f.all.succ == nullptr)
      return;
    buckets.at(f.all).erase(b);
    if (f.kept.succ)
      buckets.at(f.kept).erase(b);
    f = filing{};
  }

  const bucket *find(const bucket_key &key) const
  {
    auto it = buckets.find(key);
    return it == buckets.end() || it->second.empty() ? nullptr : &it->second;
  }

  // The buckets whose blocks B1 meets, or none (false) when it meets none.
  bool candidates(const basic_block *b1, const bucket **one, const bucket **two) const
  {
    *one = *two = nullptr;
    if (b1->bblock == b1->eblock)
      return false;
    const basic_block *s = b1->succ->node;
    const ocode *e1 = b1->eblock;
    if (is_unconditional_branch(e1)) {
      *one = find({s, unpaired, 0});
      size_t tail = 0;
      if (!e1->is_immutable && branch_kind(b1, &tail) == by_tail)
        *two = find({s, by_tail, tail});
    } else if (is_return(e1))
      *one = find({s, unpaired, 0});
    else
      *one = find({s, all_blocks, 0});
    return *one || *two;
  }
};

}  // namespace

int s_tail_merging(basic_block *first, int *counter)
{
  tail_index index(first);
  int merged = 0;
  for (basic_block *b1 = first; b1; b1 = b1->next) {
    index.unfile(b1);
    KORVASH_ASSERT(b1->succ || b1->next == nullptr);
    if (b1->succ == nullptr || b1->succ->next || b1->bblock->type == OC_BFUNCT)
      continue;
    basic_block *s = b1->succ->node;
    const tail_index::bucket *one, *two;
    if (!index.candidates(b1, &one, &two))
      continue;
    // The two buckets' blocks merged in layout order.
    tail_index::bucket::const_iterator i1, end1, i2, end2;
    if (one)
      i1 = one->begin(), end1 = one->end();
    if (two)
      i2 = two->begin(), end2 = two->end();
    tail_index::by_layout before{&index.labels};
    for (;;) {
      bool more1 = one && i1 != end1, more2 = two && i2 != end2;
      if (!more1 && !more2)
        break;
      basic_block *b2;
      if (more1 && (!more2 || before(*i1, *i2)))
        b2 = *i1++;
      else
        b2 = *i2++;
      int blocks_before = *counter;
      pair_outcome outcome = s_merge_pair(b1, b2, s, counter);
      if (outcome == pair_outcome::try_next_b2)
        continue;
      if (outcome == pair_outcome::merged) {
        merged = 1;
        // B2 lost its tail or its branch, or gave its tail a block of its own.
        index.unfile(b2);
        index.file(b2);
        if (*counter != blocks_before) {
          // The new block lies right behind the straight side, B1 or B2.
          basic_block *n = b1->next->id == blocks_before ? b1->next : b2->next;
          KORVASH_ASSERT(n->id == blocks_before);
          index.label_inserted(n);
          index.file(n);
        }
      }
      break;
    }
  }
  return merged;
}
