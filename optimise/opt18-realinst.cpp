// The real record at or after each record of a code list.
#include "optimise/opt18-realinst.h"

#include "support/compiler_assert.h"

// Records walked before the table is made.
static const int SHORT_WALK = 16;

static bool s_is_real(const ocode *r)
{
  return r->type == OC_EFUNCT || r->type == OC_INST || (r->type >= OC_BRANCH && r->type <= OC_BTFBC);
}

real_instructions::real_instructions(ocode *first, int count) : first_(first), count_(static_cast<size_t>(count)) {}

void real_instructions::make_table()
{
  records_.assign(count_, nullptr);
  // The extra slot, number count_, stands for the end of the list: it points at itself, so a
  // search past the last real record stops there.
  next_.resize(count_ + 1);
  for (size_t i = 0; i <= count_; ++i)
    next_[i] = static_cast<uint32_t>(i + 1 <= count_ ? i + 1 : count_);
  int32_t last = -1;
  for (ocode *r = first_; r; r = r->next) {
    // Numbered in order, with gaps where records were dropped.
    KORVASH_ASSERT(r->index > last && static_cast<size_t>(r->index) < count_);
    last = r->index;
    records_[static_cast<size_t>(last)] = r;
    if (s_is_real(r))
      next_[static_cast<size_t>(last)] = static_cast<uint32_t>(last);
  }
}

// Numbers of another function's list can coincide with these, so the pointer is compared as well
// as the index.
bool real_instructions::holds(const ocode *record) const
{
  return record->index >= 0 && static_cast<size_t>(record->index) < records_.size() &&
         records_[static_cast<size_t>(record->index)] == record;
}

uint32_t real_instructions::find(uint32_t i)
{
  uint32_t root = i;
  while (next_[root] != root)
    root = next_[root];
  // Path compression: with 1 to 2 to 3 and 3 real, find(1) leaves 1 pointing straight at 3.
  while (next_[i] != root) {
    uint32_t up = next_[i];
    next_[i] = root;
    i = up;
  }
  return root;
}

ocode *real_instructions::at(ocode *record)
{
  ocode *r = record;
  for (int steps = 0; r && steps < SHORT_WALK; r = r->next, ++steps)
    if (s_is_real(r))
      return r;
  if (r == nullptr)
    return nullptr;
  // The records walked so far were not real, so the search can go on from r with the same answer.
  if (records_.empty())
    make_table();
  if (!holds(r)) {
    for (; r; r = r->next)
      if (s_is_real(r))
        return r;
    return nullptr;
  }
  uint32_t j = find(static_cast<uint32_t>(r->index));
  return j < count_ ? records_[j] : nullptr;
}

void real_instructions::drop(const ocode *record)
{
  KORVASH_ASSERT(s_is_real(record));
  // Without a table there is nothing to update: make_table later walks the list as it then stands.
  if (records_.empty())
    return;
  KORVASH_ASSERT(holds(record));
  uint32_t i = static_cast<uint32_t>(record->index);
  // Paths already shortened to i stay valid, since i now leads on: drop 5 with 6 a label and 7
  // real, and they end at 7.
  next_[i] = i + 1;
  records_[i] = nullptr;
}
