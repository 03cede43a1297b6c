// Which blocks of a code section run inside a loop, for procedural
// abstraction: a sequence moved out of a loop into a procedure costs an
// RCALL and a RETURN on every turn, so the blocks on a cycle of the flow
// graph take no part in the dictionary. The cycles are the strongly
// connected components of the blocks' flow graph (more than one block, or
// one block that reaches itself), found in time linear in the blocks.
#include "optimise/opt18-paloops.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "codegen/ocode.h"
#include "support/compiler_assert.h"

namespace {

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

// Tarjan's components without recursion: a block section may hold
// thousands of blocks in one chain.
void s_mark_components(const block_graph &graph)
{
  const int n = static_cast<int>(graph.blocks.size());
  std::vector<int> index(n, -1), low(n, 0), stack;
  std::vector<char> on_stack(n, 0);
  struct frame {
    int block;
    size_t next_successor;
  };
  std::vector<frame> walk;
  int counter = 0;
  for (int root = 0; root < n; ++root) {
    if (index[root] >= 0)
      continue;
    walk.push_back({root, 0});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    on_stack[root] = 1;
    while (!walk.empty()) {
      frame &top = walk.back();
      const std::vector<int> &succ = graph.successors[top.block];
      if (top.next_successor < succ.size()) {
        int to = succ[top.next_successor++];
        if (index[to] < 0) {
          index[to] = low[to] = counter++;
          stack.push_back(to);
          on_stack[to] = 1;
          walk.push_back({to, 0});
        } else if (on_stack[to]) {
          low[top.block] = std::min(low[top.block], index[to]);
        }
        continue;
      }
      const int v = top.block;
      walk.pop_back();
      if (!walk.empty())
        low[walk.back().block] = std::min(low[walk.back().block], low[v]);
      if (low[v] != index[v])
        continue;
      // v roots a component: it is a cycle if it has more than one block
      // or its block branches to itself.
      std::vector<int> members;
      int w;
      do {
        w = stack.back();
        stack.pop_back();
        on_stack[w] = 0;
        members.push_back(w);
      } while (w != v);
      bool cycle = members.size() > 1;
      for (int s : graph.successors[v])
        cycle |= s == v;
      if (cycle)
        for (int m : members)
          graph.blocks[m]->on_cycle = 1;
    }
  }
}

}  // namespace

void s_pa_mark_blocks_on_cycles(basic_block *first)
{
  for (basic_block *b = first; b; b = b->next)
    b->on_cycle = 0;
  s_mark_components(s_build_graph(first));
}
