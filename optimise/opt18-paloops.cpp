// Which blocks of a code section run inside a loop, for procedural
// abstraction: a sequence moved out of a loop into a procedure costs an
// RCALL and a RETURN on every turn, so the blocks on a cycle of the flow
// graph take no part in the dictionary. The cycles are the strongly
// connected components of the blocks' flow graph (more than one block, or
// one block that reaches itself), found in time linear in the blocks. A
// function of the section that a block inside a loop calls runs inside that
// loop too, its prologue and epilogue as well: all of its blocks count as
// inside a loop, and so do those of the functions it calls in turn.
#include "optimise/opt18-paloops.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "optimise/opt18-mode.h"
#include "support/compiler_assert.h"
#include "support/components.h"

namespace {

// The most instruction records (a two-word instruction counts twice) of a
// function whose code stays in line where a loop calls it.
constexpr int PA_SMALL_FUNCTION_RECORDS = 64;

// The flow graph of the blocks in list order, by their position.
struct block_graph {
  std::vector<basic_block *> blocks;
  std::vector<std::vector<int>> successors;
};

// Where control goes after the block's last record: the branch's target
// block, the next block unless the record leaves for good, and both blocks
// after a skip (the next one holds the skipped instruction alone). A
// branch of an instruction, not a block branch, names no block here: it
// leaves the section's known flow, which adds no cycle.
void s_block_successors(const basic_block *b, const std::unordered_map<const basic_block *, int> &position,
                        std::vector<int> &out)
{
  const ocode *e = b->eblock;
  auto add = [&](const basic_block *to) {
    if (to == nullptr)
      return;
    auto found = position.find(to);
    if (found != position.end())
      out.push_back(found->second);
  };
  if (e == nullptr || e->type == OC_EFUNCT)
    return;
  if (is_branch_pseudo_inst(e)) {
    if (e->data.branch.type == BLOCK_BRANCH)
      add(e->data.branch.block);
    if (!is_unconditional_branch(e))
      add(b->next);
    return;
  }
  if (e->type == OC_INST && (is_return(e) || is_unconditional_branch(e)))
    return;
  if (e->type == OC_INST && is_skip_conditional(e)) {
    add(b->next);
    if (b->next)
      add(b->next->next);
    return;
  }
  add(b->next);
}

block_graph s_build_graph(basic_block *first)
{
  block_graph graph;
  std::unordered_map<const basic_block *, int> position;
  for (basic_block *b = first; b; b = b->next) {
    position.emplace(b, static_cast<int>(graph.blocks.size()));
    graph.blocks.push_back(b);
  }
  graph.successors.resize(graph.blocks.size());
  for (size_t i = 0; i < graph.blocks.size(); ++i)
    s_block_successors(graph.blocks[i], position, graph.successors[i]);
  return graph;
}

// A block on a cycle: one of a component of more than one block, or one
// that branches to itself (a block section may hold thousands of blocks in
// one chain).
void s_mark_components(const block_graph &graph)
{
  for (const std::vector<int> &members : graph_components(graph.successors)) {
    bool cycle = members.size() > 1;
    for (int s : graph.successors[members.front()])
      cycle |= s == members.front();
    if (cycle)
      for (int m : members)
        graph.blocks[m]->on_cycle = 1;
  }
}

// The function a call instruction names, or null (a call through a
// pointer, of a literal offset).
const symbol *s_callee(const ocode *r)
{
  if (r->type != OC_INST || !opt_is_call_opcode(r->data.inst.ins->opcode))
    return nullptr;
  const operand &target = r->data.inst.ins->operand[0];
  return target.type == SYMBOL_OP ? target.data.symbol.sym : nullptr;
}

// Marks every block of each small function of the section that a block
// marked inside a loop calls, and of the small functions those call, and so
// on. A large function keeps its abstractions: the call and return they
// cost are a small part of its run, and the words they save are many.
void s_mark_callees_of_loops(basic_block *first)
{
  std::unordered_map<const symbol *, std::vector<basic_block *>> blocks_of;
  std::unordered_map<const symbol *, int> records_of;
  const symbol *function = nullptr;
  for (basic_block *b = first; b; b = b->next) {
    for (const ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next) {
      if (r->type == OC_BFUNCT)
        function = r->data.funct.sym;
      if (function && r->type == OC_INST)
        ++records_of[function];
    }
    if (function)
      blocks_of[function].push_back(b);
  }
  for (auto &[callee, records] : records_of)
    if (records > PA_SMALL_FUNCTION_RECORDS)
      blocks_of.erase(callee);
  std::vector<basic_block *> pending;
  for (basic_block *b = first; b; b = b->next)
    if (b->on_cycle)
      pending.push_back(b);
  while (!pending.empty()) {
    basic_block *b = pending.back();
    pending.pop_back();
    for (const ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next) {
      auto callee = blocks_of.find(s_callee(r));
      if (callee == blocks_of.end())
        continue;
      for (basic_block *c : callee->second)
        if (!c->on_cycle) {
          c->on_cycle = 1;
          pending.push_back(c);
        }
    }
  }
}

}  // namespace

void s_pa_mark_blocks_on_cycles(basic_block *first)
{
  for (basic_block *b = first; b; b = b->next)
    b->on_cycle = 0;
  s_mark_components(s_build_graph(first));
  s_mark_callees_of_loops(first);
}
