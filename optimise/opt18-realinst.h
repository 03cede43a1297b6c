// The real record at or after each record of a code list, found without
// walking long runs of labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "codegen/ocode.h"

// A real record is an OC_EFUNCT, an OC_INST or a pseudo branch, as
// s_get_real_instruction takes it. Each branch to the end of a switch has a
// label of its own there, thousands in a row, and a walk over them for
// every branch took time that grows with the square of the cases. A query
// walks a few records; when that meets no real one, a table of the list is
// made (once) that answers every query in near constant time: a union-find
// towards the next real record, so that a record dropped while the list is
// edited hands its place on.
//
// The list runs from `first` to its end, numbered by ocode_enumerate from
// `first` (`count` is what it returned); records may leave it (drop), none
// may join it. A record out of the list (of another function) is walked
// from.
class real_instructions {
public:
  real_instructions(ocode *first, int count);
  // The first real record at or after the record; null past the list's end.
  ocode *at(ocode *record);
  // The real record leaves the list (call before it is freed).
  void drop(const ocode *record);

private:
  ocode *first_;
  size_t count_;
  // Made at the first long run: the records by number (null once dropped)
  // and, per number, the way towards the next real record: a real record
  // points at itself, and the end of the list is `count_`.
  std::vector<ocode *> records_;
  std::vector<uint32_t> next_;
  void make_table();
  bool holds(const ocode *record) const;
  uint32_t find(uint32_t i);
};
