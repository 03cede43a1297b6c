// Branch resolution: pseudo branches become the smallest real form whose
// reach is certain, near calls within a section become RCALL, and labels
// that no relocation needs are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codegen/ocode.h"

struct symbol;

// Forms a pseudo branch is resolved to (data.branch.resolved).
enum {
  RESOLVED_BRA = 1,       // BRA n
  RESOLVED_BCOND = 2,     // Bcc n, or a skip for a bit test
  RESOLVED_BRACOND = 3,   // inverted Bcc over one word, BRA n
  RESOLVED_GOTO = 4,      // GOTO target (two words)
  RESOLVED_GOTOCOND = 5,  // inverted Bcc over two words, GOTO target
};

// Largest reach of BRA and RCALL, and of the conditional branches, that the
// resolver relies on (a margin below the core's reach).
enum { BRA_REACH = 1019, BCOND_REACH = 119 };

// Literal pseudo branches and real branch instructions outside in-line
// assembly become branches to labels or symbols.
void s_convert_literal_branches(ocode *list);
ocode *s_do_convert_literal_branch(ocode *branch);
ocode *s_find_literal_branch_target(ocode *branch);
// The conditional pseudo branch of the opposite sense.
int opt_invert_branch_kind(int kind);
// Worst-case size in program words.
int s_max_instruction_size(const ocode *record);
// Worst-case distance in words from a pseudo branch or a CALL to its target.
// The walk stops once the distance passes the limit: a result above the
// limit only says that it is exceeded (resolution asks no more of far
// targets, and long functions would make every walk run to the target).
int s_max_distance_to_branch_target(const ocode *record, int limit = 65535);

// The worst-case sizes of the records of a list that ocode_enumerate has
// numbered, summed in a binary indexed tree: a distance costs a logarithmic
// number of steps however far its target lies, and so does the change of a
// record's size. Up to the limit, distance() is what
// s_max_distance_to_branch_target gives; above it, some value above the
// limit. A record or target outside the numbered list is walked to.
class branch_distances {
public:
  explicit branch_distances(ocode *list);
  // Takes the record's size anew after its form changed.
  void resize(const ocode *record);
  // The record of the index left the list: it counts no more.
  void drop(int32_t index);
  int distance(const ocode *record, int limit = 65535) const;

private:
  bool holds(const ocode *record) const;
  void add(size_t index, int delta);
  int sum_before(size_t index) const;  // the sizes of the records before the index

  std::vector<const ocode *> records_;  // by index
  std::vector<int> sizes_;              // by index
  std::vector<int> tree_;               // partial sums, 1-based
};
// Whether the function's translation met an _asm block: such a function is
// left as generated and keeps its labels.
int opt_function_has_inline_asm(const symbol *function);
// Resolves every pseudo branch of a whole section and drops unused labels.
// The records keep the numbering ocode_enumerate gives them at the start: in
// list order, with gaps where second words went.
void s_resolve_branches(ocode *list);
