// How often each block of a code section runs, for procedural abstraction's
// cost model (opt18-pacost.cpp states the whole model).
//
// A loop that the function's own flow leaves (an edge out of it, or a
// return inside it: a counted or conditional loop) turns PA_LOOP_TURNS times
// per entry, and its blocks run that many times as often as the code
// around it; nested loops multiply. A cycle with no way out (the `for (;;)`
// around a firmware's work) turns once as far as the code in it is
// concerned: straight-line code. A section that holds such a cycle is a
// firmware's, whose loops walk its few channels, slots and bits and drain
// queues that hold an event or two each turn of its main loop: they turn
// PA_FIRMWARE_LOOP_TURNS times. A function runs as often as the most
// frequent block of the section that calls it, its prologue and epilogue
// too; a function of more than PA_LONG_FUNCTION_WORDS words is a unit of
// work whose runs are its own loops' only, wherever it is called from: the
// cycles its abstractions' calls add are a small part of each of its runs,
// and the words they save are many.
//
// The loops are the strongly connected components of the blocks' flow
// graph (more than one block, or one block that reaches itself). The loops
// inside a loop are the components of its blocks once the edges into its
// headers (the blocks entered from outside it) are cut; each level takes
// time linear in the blocks, and PA_LOOP_LEVELS levels are looked at. The
// functions' runs settle in a few rounds over the calls: a function goes
// round again only when its runs rise, and they are powers of PA_LOOP_TURNS
// up to PA_MOST_RUNS, so each rises a few times at most.
#include "optimise/opt18-pafreq.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "optimise/opt18-mode.h"
#include "support/components.h"

namespace {

// The flow graph of the blocks in list order, by their position; `leaves`:
// the block's last record leaves the known flow (a return, or a branch that
// names no block).
struct block_graph {
  std::vector<basic_block *> blocks;
  std::vector<std::vector<int>> successors;
  std::vector<std::vector<int>> predecessors;
  std::vector<char> leaves;
};

// Where control goes after the block's last record: the branch's target
// block, the next block unless the record leaves for good, and both blocks
// after a skip (the next one holds the skipped instruction alone). A
// branch of an instruction, not a block branch, names no block here: it
// leaves the section's known flow. 1 when the block leaves it.
int s_block_successors(const basic_block *b, const std::unordered_map<const basic_block *, int> &position,
                       std::vector<int> &out)
{
  const ocode *e = b->eblock;
  int leaves = 0;
  auto add = [&](const basic_block *to) {
    if (to == nullptr)
      return;
    auto found = position.find(to);
    if (found != position.end())
      out.push_back(found->second);
  };
  if (e == nullptr || e->type == OC_EFUNCT)
    return 0;
  if (is_branch_pseudo_inst(e)) {
    if (e->data.branch.type == BLOCK_BRANCH)
      add(e->data.branch.block);
    else
      leaves = 1;
    if (!is_unconditional_branch(e))
      add(b->next);
    return leaves;
  }
  if (e->type == OC_INST && (is_return(e) || is_unconditional_branch(e)))
    return 1;
  if (e->type == OC_INST && is_skip_conditional(e)) {
    add(b->next);
    if (b->next)
      add(b->next->next);
    return 0;
  }
  add(b->next);
  return 0;
}

block_graph s_build_graph(basic_block *first)
{
  block_graph graph;
  std::unordered_map<const basic_block *, int> position;
  for (basic_block *b = first; b; b = b->next) {
    position.emplace(b, static_cast<int>(graph.blocks.size()));
    graph.blocks.push_back(b);
  }
  const size_t n = graph.blocks.size();
  graph.successors.resize(n);
  graph.predecessors.resize(n);
  graph.leaves.resize(n);
  for (size_t i = 0; i < n; ++i)
    graph.leaves[i] = static_cast<char>(s_block_successors(graph.blocks[i], position, graph.successors[i]));
  for (size_t i = 0; i < n; ++i)
    for (int s : graph.successors[i])
      graph.predecessors[s].push_back(static_cast<int>(i));
  return graph;
}

// The loops found so far: every block's innermost loop (`loop_of`, 0 for
// none), the loop whose header a block is (`header_of`), how many loops with
// a way out are around each block (`depth`) and whether a loop has none
// (`endless`).
struct loop_walk {
  const block_graph &graph;
  std::vector<int> loop_of, header_of, depth;
  std::vector<int> local;  // a member's position in the loop being split
  int loops = 0;
  bool endless = false;

  explicit loop_walk(const block_graph &g)
      : graph(g), loop_of(g.blocks.size(), 0), header_of(g.blocks.size(), -1), depth(g.blocks.size(), 0),
        local(g.blocks.size(), 0)
  {
  }

  // An edge within the loop `loop` that does not enter one of its headers.
  bool inner_edge(int to, int loop) const { return loop_of[to] == loop && header_of[to] != loop; }

  // The cycles among the members of `loop` over its inner edges (its
  // components of more than one block, or of one that branches to itself)
  // go to `found`.
  void cycles(const std::vector<int> &members, int loop, std::vector<std::vector<int>> &found)
  {
    for (size_t i = 0; i < members.size(); ++i)
      local[members[i]] = static_cast<int>(i);
    std::vector<std::vector<int>> inner(members.size());
    for (size_t i = 0; i < members.size(); ++i)
      for (int s : graph.successors[members[i]])
        if (inner_edge(s, loop))
          inner[i].push_back(local[s]);
    for (std::vector<int> &component : graph_components(inner)) {
      bool cycle = component.size() > 1;
      for (int s : inner[component.front()])
        cycle |= s == component.front();
      if (!cycle)
        continue;
      for (int &m : component)
        m = members[m];
      found.push_back(std::move(component));
    }
  }

  // Makes the cycle a loop of its own, its headers marked: its blocks are a
  // loop deeper when it has a way out.
  void add_loop(const std::vector<int> &members)
  {
    const int loop = ++loops;
    for (int m : members)
      loop_of[m] = loop;
    bool way_out = false, entered = false;
    for (int m : members) {
      way_out |= graph.leaves[m] != 0;
      for (int s : graph.successors[m])
        way_out |= loop_of[s] != loop;
      for (int p : graph.predecessors[m])
        if (loop_of[p] != loop) {
          header_of[m] = loop;
          entered = true;
        }
    }
    // A loop that nothing enters (unreachable code) still needs a cut.
    if (!entered)
      header_of[members.front()] = loop;
    if (way_out)
      for (int m : members)
        ++depth[m];
    else
      endless = true;
  }
};

// How often each block runs by the loops of its function, found level by
// level (the loops of one level go on as the regions of the next): the
// turns of a loop to the power of the loops around it.
std::vector<long> s_loop_runs(const block_graph &graph)
{
  loop_walk walk(graph);
  std::vector<int> all(graph.blocks.size());
  for (size_t i = 0; i < all.size(); ++i)
    all[i] = static_cast<int>(i);
  std::vector<std::pair<int, std::vector<int>>> level = {{0, std::move(all)}};
  for (int round = 0; round < PA_LOOP_LEVELS && !level.empty(); ++round) {
    std::vector<std::pair<int, std::vector<int>>> next;
    for (auto &[loop, members] : level) {
      std::vector<std::vector<int>> found;
      walk.cycles(members, loop, found);
      for (std::vector<int> &cycle : found) {
        walk.add_loop(cycle);
        next.emplace_back(walk.loops, std::move(cycle));
      }
    }
    level = std::move(next);
  }
  const long turns = walk.endless ? PA_FIRMWARE_LOOP_TURNS : PA_LOOP_TURNS;
  std::vector<long> runs(graph.blocks.size(), 1);
  for (size_t i = 0; i < runs.size(); ++i)
    for (int k = 0; k < walk.depth[i] && runs[i] < PA_MOST_RUNS; ++k)
      runs[i] = std::min(runs[i] * turns, PA_MOST_RUNS);
  return runs;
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

}  // namespace

void s_pa_estimate_block_runs(basic_block *first)
{
  block_graph graph = s_build_graph(first);
  const size_t n = graph.blocks.size();
  std::vector<long> runs = s_loop_runs(graph);

  // The functions of the section by their first record, each block's
  // function and the words of each function.
  std::unordered_map<const symbol *, int> function_number;
  std::vector<int> function_of(n, -1);
  std::vector<long> words;
  for (size_t i = 0; i < n; ++i) {
    const basic_block *b = graph.blocks[i];
    for (const ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next)
      if (r->type == OC_BFUNCT) {
        function_number.emplace(r->data.funct.sym, static_cast<int>(words.size()));
        words.push_back(0);
      }
    function_of[i] = static_cast<int>(words.size()) - 1;
    if (function_of[i] >= 0)
      words[function_of[i]] += b->record_count;
  }
  const int functions = static_cast<int>(words.size());

  // The calls of each function that pass runs on: (runs of the calling
  // block, callee), a long callee left out.
  std::vector<std::vector<std::pair<long, int>>> calls(functions);
  for (size_t i = 0; i < n; ++i) {
    const basic_block *b = graph.blocks[i];
    if (function_of[i] < 0)
      continue;
    for (const ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next) {
      auto found = function_number.find(s_callee(r));
      if (found != function_number.end() && words[found->second] <= PA_LONG_FUNCTION_WORDS)
        calls[function_of[i]].emplace_back(runs[i], found->second);
    }
  }

  // Each function's runs: the most of its callers' runs times the calling
  // block's. Runs that rise send the callee round again.
  std::vector<long> entry(functions, 1);
  std::vector<int> pending;
  for (int f = 0; f < functions; ++f)
    pending.push_back(f);
  while (!pending.empty()) {
    int f = pending.back();
    pending.pop_back();
    for (auto [at, callee] : calls[f]) {
      long r = std::min(entry[f] * at, PA_MOST_RUNS);
      if (r > entry[callee]) {
        entry[callee] = r;
        pending.push_back(callee);
      }
    }
  }
  for (size_t i = 0; i < n; ++i)
    graph.blocks[i]->pa_runs = std::min(runs[i] * (function_of[i] >= 0 ? entry[function_of[i]] : 1), PA_MOST_RUNS);
}
