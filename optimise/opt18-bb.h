// The optimiser's basic blocks: one function's code list cut into blocks
// with successor and predecessor edges, the queries that follow a branch,
// removal of records and blocks, and the join back into one list.
#pragma once

#include <cstdint>
#include <map>

#include "codegen/ocode.h"

struct defset;

// A set of blocks: a doubly linked chain of nodes, newest member first.
// An edge from A to B is two nodes, B's in A's successors and A's in B's
// predecessors, each the other's twin: the edge is found from A's side (a
// block has at most two successors) and dropped or renamed at B's side
// without a search (the end of a switch has thousands of predecessors).
struct blockset {
  basic_block *node;
  blockset *prev;
  blockset *next;
  blockset *twin;  // the same edge in the other block's set
};

struct basic_block {
  int32_t id;  // first member: the listing printer reads it
  ocode *bblock;
  ocode *eblock;
  int isImmutable;
  int record_count;  // used by procedural abstraction only
  long pa_runs;      // likewise: how often the block runs (opt18-pafreq.h)
  blockset *succ;
  blockset *pred;
  int entry_bank;
  int exit_bank;
  int entry_wreg;
  int exit_wreg;
  int banking_done;
  // The walk over the blocks that met this one last (opt_meet).
  mutable uint32_t walk_mark;
  // Its place in layout order when a pass last numbered the blocks, for
  // that pass's vectors by block (a hash map by block missed the cache
  // at nearly every look-up in a large function).
  uint32_t layout_number;
  defset *gen;  // reaching definitions, owned by the data-flow analysis
  defset *in;
  defset *out;
  basic_block *next;
  basic_block *prev;
};

// Cuts the function that starts at its OC_BFUNCT into blocks; every block
// branch names its target block and no label is left. Returns the first
// block; the counter numbers the blocks.
basic_block *s_calculate_basic_blocks(ocode *bfunct, int *counter);
// The block that starts at the record, made and put in layout order if new.
basic_block *s_add_leader(basic_block *first, ocode *leader, int *counter);

// Leaders added in any order: each is placed by walking the block list from
// the nearest block already known to start at or before it, not from the
// first block.
struct leader_finder {
  basic_block *first = nullptr;
  int *counter;
  std::map<int32_t, basic_block *> known;  // by the index of the first record

  basic_block *from(const ocode *record) const;
  basic_block *add(ocode *record);
};
// Adds the edge unless it is there.
void s_add_adjacency(basic_block *from, basic_block *to);
// The edge must exist.
void s_remove_adjacency(basic_block *from, basic_block *to);
// The edge's node in the successors of `from`, or null.
blockset *opt_edge(const basic_block *from, const basic_block *to);
// Whether the set names the block (a walk of the set).
int s_is_adjacency(const blockset *set, const basic_block *block);
// Block m leaves the path a -> m -> z: `in` is the node of a in m's
// predecessors and `out` that of z in m's successors. The node of m in a's
// successors comes to name z and that of m in z's predecessors a, each in
// its place and the other's twin; `in` and `out` are dropped.
void opt_bypass_block(basic_block *m, blockset *in, blockset *out);
// The edge m -> z of the node `out` in m's successors becomes from -> z:
// the node of m in z's predecessors names `from` in its place, and `out`
// goes to the front of the successors of `from`.
void opt_move_edge_source(basic_block *m, blockset *out, basic_block *from);
// The record a pseudo branch goes to.
ocode *s_get_branch_target(ocode *branch);
// The first OC_EFUNCT, OC_INST or pseudo branch at or after the record.
ocode *s_get_real_instruction(ocode *record);
// The instruction a skip instruction skips (its first word), or none when
// the function ends after the skip.
ocode *opt_skipped_instruction(ocode *skip);
// Whether the record is the instruction right after a skip instruction
// (labels between them do not count): it must stay where it is.
int opt_follows_skip(const ocode *record);
// The fixed flag a skip gives the instruction it skips; each cut into blocks
// sets it afresh. Code generation's own flag (1) stays for good.
constexpr int32_t OPT_FIXED_UNDER_SKIP = 2;
// A skip ends its block; the instruction it skips (both words of a two-word
// one) becomes a block of its own with the fixed flag, and what follows it
// another: both ways on reach a block start.
void opt_add_skip_leaders(basic_block *first, ocode *skip, int *counter);
// A new label without symbol linked in right before the element.
ocode *opt_insert_label(ocode *element);
// Links the unlinked element in right after the record.
void opt_insert_after(ocode *at, ocode *element);
// 0 when removed and freed; the fixed flag when the record is kept.
int remove_instruction(ocode *record);
// Removes the record from the block; a block left empty is dropped and its
// predecessors are sent to the next block.
void remove_instruction_from_block(basic_block *block, ocode *record);
// Turns the record, whatever it held, into a branch to the block.
void opt_make_block_branch(ocode *record, basic_block *target);
// A new block of the records from first to last, numbered by the counter,
// in no layout order and without edges; opt_free_block frees it.
basic_block *opt_new_block(int *counter, ocode *first, ocode *last);
// Puts the unlinked block in the layout order right after `at`.
void opt_insert_block_after(basic_block *at, basic_block *block);
// A relative call by a literal offset: the call of a call trampoline, which
// counts the words back to the trampoline right before it.
bool opt_is_literal_rcall(const ocode *r);
// A new walk over the blocks, and the mark of a block met by it: false when
// the walk met the block already. A walk costs no set of the blocks met;
// walks do not nest (a new one forgets what the last one met).
uint32_t opt_new_walk(void);
bool opt_meet(const basic_block *block, uint32_t walk);
// Gives the blocks their layout_number, 0 on in layout order; the count.
uint32_t opt_number_blocks(basic_block *first);
// Whether control goes from `from` to `to` along the edges without passing
// `avoid` (which may be null); a block reaches itself.
bool opt_block_reaches(const basic_block *from, const basic_block *to, const basic_block *avoid);
// Takes the block out of the layout order; its records and edges stay.
void s_unlink_block(basic_block *block);
// Drops the block and its records, fixed ones too (it must hold neither the
// function's begin nor its end); other blocks' edges to it must be gone
// already.
void s_remove_block(basic_block *block);
// Drops every block that control cannot reach from the function's begin,
// whatever its records (a skipped instruction, a call trampoline); 1 when
// any was dropped.
int s_unreachable_code_removal(basic_block *first);
// Joins the blocks into one list; each block branch gets a label of its own.
void s_convert_block_branches(basic_block *first);
// Frees an unlinked block record with its sets (its records live on).
void opt_free_block(basic_block *block);
// Frees the block records of a round with their sets.
void opt_free_blocks(basic_block *first);
void dumpBasicBlocks(basic_block *first);
