// Procedural abstraction: blocks of a section, abstraction keys and the
// dictionary of repeated sequences.
#include "optimise/opt18-padict.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocodeprint.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "optimise/opt18-branch.h"
#include "optimise/opt18-mode.h"
#include "optimise/opt18-pacost.h"
#include "optimise/opt18-realinst.h"
#include "options/options.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

// The next abstraction key; a key once issued is never issued again in the
// compilation, so keys of earlier passes and sections stay valid.
static int32_t s_next_key = 1;
static int s_dictionary_entries;
static size_t s_pairs_compared;  // by the last s_pa_create_dictionary
static pa_work_bound s_work_bound = PA_DEFAULT_WORK_BOUND;
static int s_exhaustive_search;

static const char s_block_rule[] = "========================================================";

static int s_is_pseudo_branch(const ocode *r) { return r->type >= OC_BRANCH && r->type <= OC_BTFBC; }

static int s_is_instruction_or_branch(const ocode *r) { return r->type == OC_INST || s_is_pseudo_branch(r); }

static int s_is_second_word(const ocode *r) { return r->type == OC_INST && r->data.inst.ins->opcode == WORD2; }

static int s_has_inline_asm(const ocode *bfunct) { return opt_function_has_inline_asm(bfunct->data.funct.sym); }

static ocode *s_function_end(ocode *bfunct)
{
  ocode *r = bfunct;
  while (r && r->type != OC_EFUNCT)
    r = r->next;
  KORVASH_ASSERT(r);
  return r;
}

basic_block *s_pa_add_leader(basic_block *first, ocode *record, int *block_id)
{
  return s_add_leader(first, record, block_id);
}

// A leader at the first real record at or after `record`, when there is one.
static basic_block *s_add_real_leader(leader_finder &leaders, real_instructions &reals, ocode *record)
{
  ocode *real = record ? reals.at(record) : nullptr;
  return real ? leaders.add(real) : nullptr;
}

// Leaders of the whole section; the walk passes over the bodies of
// functions with in-line assembly, which take no part.
static basic_block *s_find_leaders(ocode *list, int records, int *block_id)
{
  real_instructions reals(list, records);
  leader_finder leaders;
  leaders.counter = block_id;
  for (ocode *r = list; r; r = r->next) {
    if (r->type == OC_BFUNCT) {
      leaders.add(r);
      if (s_has_inline_asm(r)) {
        r = s_function_end(r)->prev;  // its OC_EFUNCT comes next
        continue;
      }
      s_add_real_leader(leaders, reals, r->next);
    } else if (r->type == OC_EFUNCT) {
      leaders.add(r);
    } else if (is_skip_conditional(r)) {
      opt_add_skip_leaders(leaders.from(r), r, block_id);
    } else if (is_branch_pseudo_inst(r)) {
      ocode *target = reals.at(s_get_branch_target(r));
      KORVASH_ASSERT(target);
      basic_block *target_block = leaders.add(target);
      s_add_real_leader(leaders, reals, r->next);
      r->data.branch.type = BLOCK_BRANCH;
      r->data.branch.block = target_block;
    } else if (is_return(r)) {
      s_add_real_leader(leaders, reals, r->next);
    }
  }
  return leaders.first;
}

static void s_unlink_and_free_block(basic_block **first, basic_block *block)
{
  if (block->prev)
    block->prev->next = block->next;
  else
    *first = block->next;
  if (block->next)
    block->next->prev = block->prev;
  opt_free_block(block);
}

// Each block's last record and count; immutable blocks are marked and the
// blocks of functions with in-line assembly dropped.
static void s_find_block_ends(basic_block **first)
{
  for (basic_block *b = *first; b;) {
    basic_block *next = b->next;
    ocode *stop = next ? next->bblock : nullptr;
    if (b->bblock->type == OC_BFUNCT && s_has_inline_asm(b->bblock)) {
      ocode *o = s_function_end(b->bblock);
      KORVASH_ASSERT(next && o == next->bblock);
      s_unlink_and_free_block(first, b);
      b = next;
      continue;
    }
    b->record_count = 0;
    for (ocode *r = b->bblock; r && r != stop; r = r->next) {
      b->eblock = r;
      ++b->record_count;
      if (r->is_immutable || (r->type == OC_INST && r->data.inst.ins->from_inline_asm))
        b->isImmutable = 1;
    }
    b = next;
  }
}

static void s_remove_label_from_block(basic_block *b, ocode *label)
{
  if (label == b->bblock)
    b->bblock = label == b->eblock ? nullptr : label->next;
  if (label == b->eblock)
    b->eblock = b->bblock ? label->prev : nullptr;
  --b->record_count;
  remove_instruction(label);
}

// Removes the labels of every block; a block of labels alone goes with them.
static void s_remove_labels(basic_block **first)
{
  for (basic_block *b = *first; b;) {
    basic_block *next = b->next;
    while (b->bblock && b->bblock->type == OC_LABEL)
      s_remove_label_from_block(b, b->bblock);
    if (b->bblock == nullptr) {
      s_unlink_and_free_block(first, b);
      b = next;
      continue;
    }
    while (b->eblock->type == OC_LABEL)
      s_remove_label_from_block(b, b->eblock);
    for (ocode *r = b->bblock; r != b->eblock;) {
      ocode *following = r->next;
      if (r->type == OC_LABEL)
        s_remove_label_from_block(b, r);
      r = following;
    }
    b = next;
  }
}

void s_pa_dump_block(const basic_block *block)
{
  printf("BLOCK %d\n", block->id);
  puts(s_block_rule);
  for (const ocode *r = block->bblock; r; r = r == block->eblock ? nullptr : r->next)
    printOcode(r, 1);
  printf("%s\n\n", s_block_rule);
}

basic_block *s_pa_calculate_basic_blocks(ocode *list, int *block_id)
{
  if (list == nullptr)
    return nullptr;
  if (dump_procedural_abstraction) {
    puts("\n\nBEFORE PROCEDURAL ABSTRACTION\n");
    for (const ocode *r = list; r; r = r->next)
      printOcode(r, 1);
    puts("\n");
  }
  const int records = ocode_enumerate(list);
  basic_block *first = s_find_leaders(list, records, block_id);
  s_find_block_ends(&first);
  s_remove_labels(&first);
  if (dump_procedural_abstraction)
    for (const basic_block *b = first; b; b = b->next)
      s_pa_dump_block(b);
  return first;
}

// ---- interchangeable records and their keys -------------------------------------

static int s_compare_operands(const operand &a, const operand &b)
{
  if (a.type != b.type)
    return 1;
  switch (a.type) {
  case 0:
    return 0;
  case SYMBOL_OP:
    return a.data.symbol.sym != b.data.symbol.sym || a.data.symbol.offset != b.data.symbol.offset ||
           a.reloct != b.reloct;
  case LITERAL_OP:
    return a.data.literal != b.data.literal;
  default:
    KORVASH_ASSERT(!"operand of an unknown kind");
  }
  return 1;
}

int s_pa_compare_instructions(const ocode *a, const ocode *b)
{
  if (a->type != b->type)
    return 1;
  KORVASH_ASSERT(s_is_instruction_or_branch(a));
  if (a->type == OC_INST) {
    const ins *x = a->data.inst.ins;
    const ins *y = b->data.inst.ins;
    if (x->opcode != y->opcode)
      return 1;
    for (int k = 0; k <= 2 && hasOperand(x->opcode, ZELTCORE_SET, k); ++k)
      if (s_compare_operands(x->operand[k], y->operand[k]))
        return 1;
    return 0;
  }
  if (s_get_branch_target(const_cast<ocode *>(a)) != s_get_branch_target(const_cast<ocode *>(b)))
    return 1;
  if (a->type == OC_BTFBS || a->type == OC_BTFBC)
    return !opt_same_bit_test(a->data.branch.data, b->data.branch.data);
  return 0;
}

namespace {

// Hash and equality of interchangeable records, for finding the latest
// earlier record of a content without walking back. The hash leaves out
// what opt_same_bit_test may ignore; equality is the comparison itself.
struct record_content_hash {
  size_t operator()(const ocode *r) const
  {
    size_t h = static_cast<size_t>(r->type);
    auto mix = [&h](size_t v) { h = (h ^ v) * 0x100000001b3ULL; };
    if (r->type == OC_INST) {
      const ins *x = r->data.inst.ins;
      mix(static_cast<size_t>(x->opcode));
      for (int k = 0; k <= 2 && hasOperand(x->opcode, ZELTCORE_SET, k); ++k) {
        const operand &o = x->operand[k];
        mix(static_cast<size_t>(o.type));
        if (o.type == SYMBOL_OP) {
          mix(reinterpret_cast<size_t>(o.data.symbol.sym));
          mix(static_cast<size_t>(o.data.symbol.offset));
          mix(static_cast<size_t>(o.reloct));
        } else if (o.type == LITERAL_OP) {
          mix(static_cast<size_t>(o.data.literal));
        }
      }
    } else {
      mix(reinterpret_cast<size_t>(s_get_branch_target(const_cast<ocode *>(r))));
      if (r->type == OC_BTFBS || r->type == OC_BTFBC)
        mix(static_cast<size_t>(r->data.branch.data.bit));
    }
    return h;
  }
};

struct record_content_equal {
  bool operator()(const ocode *a, const ocode *b) const { return s_pa_compare_instructions(a, b) == 0; }
};

}  // namespace

// The nearest record interchangeable with `record` at or before `from`
// (walking back), or null.
static const ocode *s_equal_at_or_before(const ocode *record, const ocode *from)
{
  for (const ocode *p = from; p; p = p->prev)
    if (s_is_instruction_or_branch(p) && s_pa_compare_instructions(record, p) == 0)
      return p;
  return nullptr;
}

// The key of the nearest interchangeable record at or before `from`, or a
// key never issued before.
static int32_t s_key_from(const ocode *record, const ocode *from)
{
  const ocode *equal = s_is_instruction_or_branch(record) ? s_equal_at_or_before(record, from) : nullptr;
  return equal ? equal->pa_key : s_pa_new_key();
}

int32_t s_pa_new_key(void) { return s_next_key++; }

void s_pa_assign_key(ocode *record) { record->pa_key = s_key_from(record, record->prev); }

// In one walk forward, the first record of each content met takes its key
// as s_pa_assign_key would and gives it to the later ones of that content:
// the same keys as s_pa_assign_key on each record in turn, without walking
// back over the list.
void s_pa_assign_keys(ocode *first)
{
  std::unordered_map<const ocode *, int32_t, record_content_hash, record_content_equal> key_of;
  for (ocode *r = first; r; r = r->next) {
    if (!s_is_instruction_or_branch(r)) {
      r->pa_key = s_pa_new_key();
      continue;
    }
    auto [at, fresh] = key_of.try_emplace(r, 0);
    if (fresh)
      at->second = s_key_from(r, first->prev);
    r->pa_key = at->second;
  }
}

int s_pa_ends_in_return(const ocode *last)
{
  if (is_unconditional_branch(last))
    return 1;
  if (last->type != OC_INST)
    return 0;
  return opt_is_procedure_return(last->data.inst.ins->opcode);
}

// ---- the dictionary -------------------------------------------------------------

static pa_occurrence *s_new_occurrence(basic_block *block, ocode *first, ocode *last)
{
  pa_occurrence *occurrence = static_cast<pa_occurrence *>(calloc(1, sizeof(pa_occurrence)));
  if (occurrence == nullptr)
    post_error(101);
  occurrence->block = block;
  occurrence->first = first;
  occurrence->last = last;
  occurrence->first_index = first->index;
  occurrence->last_index = last->index;
  return occurrence;
}

namespace {

// An item of one length holding an occurrence that starts at a record.
struct item_of_length {
  long length;
  uint32_t item;
};

// The dictionary while it is made, with indexes that find an item by its
// occurrences' starts without walking the list. Items are known by the
// order they were made in; a record by its slot, its place among the
// records of the blocks that take part.
struct dictionary_builder {
  pa_dictionary_item *head = nullptr;
  std::vector<pa_dictionary_item *> made;
  // By item: the indexes where its occurrences start, for the overlap test.
  std::vector<std::set<int32_t>> first_indices;
  // By slot: the items holding an occurrence that starts there, in the
  // order they were given it. Of one length, the first stands for the start
  // when a match looks for its item.
  std::vector<std::vector<item_of_length>> items_at;
  // By slot: how many items it holds, up to the most a count holds. The
  // test of the bound looks here, at a byte, rather than at a vector of
  // items_at (each pair compared tests two slots anywhere in the section).
  std::vector<uint8_t> items_held;
  std::map<long, pa_dictionary_item *> last_of_length;
};

constexpr uint32_t NO_ITEM = UINT32_MAX;

}  // namespace

static int s_has_occurrence_at(const dictionary_builder &d, uint32_t item, size_t slot)
{
  for (const item_of_length &held : d.items_at[slot])
    if (held.item == item)
      return 1;
  return 0;
}

// The first item of the length given an occurrence at the slot, or NO_ITEM.
static uint32_t s_item_starting_at(const dictionary_builder &d, long length, size_t slot)
{
  for (const item_of_length &held : d.items_at[slot])
    if (held.length == length)
      return held.item;
  return NO_ITEM;
}

// Whether the slot holds the items a start may hold already.
static bool s_holds_items_enough(const dictionary_builder &d, size_t slot)
{
  size_t held = d.items_held[slot];
  return held == UINT8_MAX ? d.items_at[slot].size() >= s_work_bound.items_per_start
                           : held >= s_work_bound.items_per_start;
}

static void s_note_start(dictionary_builder &d, uint32_t item, const pa_occurrence *o, size_t slot)
{
  d.first_indices[item].insert(o->first->index);
  d.items_at[slot].push_back({d.made[item]->length, item});
  if (d.items_held[slot] < UINT8_MAX)
    ++d.items_held[slot];
}

// Whether a new occurrence from `first` to `last` shares records with one
// of the item's occurrences other than those that start where a new one
// starts. The occurrences of an item are runs of `length` consecutive
// records, so one that holds the new one's first or last record starts
// within `length` - 1 records before its first up to its last.
static uint8_t s_overlaps_others(const dictionary_builder &d, uint32_t item, const ocode *first, const ocode *last,
                                 const ocode *first1, const ocode *first2)
{
  const std::set<int32_t> &starts = d.first_indices[item];
  for (auto at = starts.lower_bound(first->index - static_cast<int32_t>(d.made[item]->length - 1));
       at != starts.end() && *at <= last->index; ++at)
    if (*at != first1->index && *at != first2->index)
      return 1;
  return 0;
}

static void s_push_occurrence(dictionary_builder &d, uint32_t item, pa_occurrence *fresh, size_t slot)
{
  pa_dictionary_item *to = d.made[item];
  fresh->next = to->occurrences;
  to->occurrences = fresh;
  if (!fresh->overlaps)
    ++to->occurrence_count;
  s_note_start(d, item, fresh, slot);
}

// Puts the new item after the others of its length, before the shorter
// ones; its number in the order of making.
static uint32_t s_insert_item(dictionary_builder &d, pa_dictionary_item *item)
{
  auto same = d.last_of_length.find(item->length);
  auto longer = d.last_of_length.upper_bound(item->length);
  pa_dictionary_item *before = same != d.last_of_length.end() ? same->second
                               : longer != d.last_of_length.end() ? longer->second
                                                                  : nullptr;
  pa_dictionary_item **link = before ? &before->next : &d.head;
  item->next = *link;
  *link = item;
  d.last_of_length[item->length] = item;
  d.made.push_back(item);
  d.first_indices.emplace_back();
  return static_cast<uint32_t>(d.made.size() - 1);
}

namespace {

// One run of a match: records `first` to `last` of a block; the slot of
// its first.
struct pa_run {
  basic_block *block;
  ocode *first;
  ocode *last;
  size_t slot;
};

}  // namespace

static pa_occurrence *s_occurrence_of(const pa_run &run) { return s_new_occurrence(run.block, run.first, run.last); }

namespace {

// The item a match of one length between two starts goes to: the first of
// that length at either start (of the two, the one made first), or NO_ITEM;
// and by start, whether it holds an occurrence of the item there.
struct match_item {
  uint32_t item;
  bool held[2];
};

}  // namespace

static match_item s_match_item(const dictionary_builder &d, long length, size_t slot1, size_t slot2)
{
  size_t slots[2] = {slot1, slot2};
  uint32_t found[2] = {s_item_starting_at(d, length, slot1), s_item_starting_at(d, length, slot2)};
  match_item m{std::min(found[0], found[1]), {false, false}};
  if (m.item != NO_ITEM)
    for (int k = 0; k < 2; ++k)
      m.held[k] = found[k] == m.item || s_has_occurrence_at(d, m.item, slots[k]);
  return m;
}

// Whether the match adds nothing: its item holds both starts already.
static bool s_is_known(const match_item &m) { return m.item != NO_ITEM && m.held[0] && m.held[1]; }

// Adds the two runs of one match: to its item (it is the same sequence),
// else as a new item. A run is marked, before either is added, when it
// overlaps another occurrence of the item; a run where the item has an
// occurrence already is not added.
static void s_pa_add_match_to_dictionary(dictionary_builder &d, const match_item &m, const pa_run &one,
                                         const pa_run &two, long length)
{
  uint32_t item = m.item;
  if (item != NO_ITEM) {
    pa_occurrence *fresh[2] = {nullptr, nullptr};
    const pa_run *runs[2] = {&one, &two};
    for (int k = 0; k < 2; ++k)
      if (!m.held[k]) {
        fresh[k] = s_occurrence_of(*runs[k]);
        fresh[k]->overlaps = s_overlaps_others(d, item, runs[k]->first, runs[k]->last, one.first, two.first);
      }
    for (int k = 0; k < 2; ++k)
      if (fresh[k])
        s_push_occurrence(d, item, fresh[k], runs[k]->slot);
    return;
  }
  pa_dictionary_item *made = static_cast<pa_dictionary_item *>(calloc(1, sizeof(pa_dictionary_item)));
  if (made == nullptr)
    post_error(101);
  ++s_dictionary_entries;
  made->length = length;
  made->occurrence_count = 2;
  made->occurrences = s_occurrence_of(one);
  made->occurrences->next = s_occurrence_of(two);
  item = s_insert_item(d, made);
  s_note_start(d, item, made->occurrences, one.slot);
  s_note_start(d, item, made->occurrences->next, two.slot);
}

namespace {

// A block that takes part, with its records by position and the positions
// where a run may start (not on a second word, at most the record count
// less 4), ascending. By start: where its partners begin in the table of
// starts by their first three keys (the first entry of its keys in this
// block), the bound of its partners' ranks and the end of its partners
// there.
struct pa_block_records {
  basic_block *block;
  size_t first_slot;  // the slot of its first record
  std::vector<ocode *> records;
  std::vector<size_t> starts;
  std::vector<size_t> place;
  std::vector<size_t> reach;
  std::vector<size_t> partners_end;
  std::vector<int32_t> keys;
  std::vector<uint8_t> unsafe_end;
  std::vector<uint8_t> leaves;
  std::vector<uint32_t> next_stack_use;
};

// A start of the section: the keys of its first three records, its block
// (its index among the blocks that take part), its position and its number
// among the block's starts; its rank is its place in the order by first key,
// then block, then position.
struct pa_start {
  int32_t keys[3];
  uint32_t block;
  uint32_t position;
  uint32_t start;
  uint32_t rank;
};

}  // namespace

// Whether a run may not end with the record: inside a two-word instruction
// or on a conditional branch or skip.
static int s_is_unsafe_end(const ocode *last)
{
  return (last->next && s_is_second_word(last->next)) || (is_branch(last) && !is_unconditional_branch(last));
}

// Whether the record uses the return stack: a call, or PUSH or POP (a
// change of the stack after which the sequence goes on).
static int s_uses_return_stack(const ocode *r)
{
  if (r->type != OC_INST)
    return 0;
  const instruction_effects &e = effects_of(r->data.inst.ins->opcode);
  return e.flow == FLOW_CALL || (e.flow == FLOW_NEXT && (e.writes & EFFECT_STACK));
}

// What a run needs of a block's records, by position: the keys, whether a
// run may end there, whether a run ending there leaves by itself, and the
// first record at or after it that uses the return stack.
static void s_note_record_facts(pa_block_records &b)
{
  size_t count = b.records.size();
  b.keys.resize(count);
  b.unsafe_end.resize(count);
  b.leaves.resize(count);
  b.next_stack_use.resize(count + 1);
  b.next_stack_use[count] = static_cast<uint32_t>(count);
  for (size_t p = count; p-- > 0;) {
    const ocode *r = b.records[p];
    b.keys[p] = r->pa_key;
    b.unsafe_end[p] = static_cast<uint8_t>(s_is_unsafe_end(r));
    b.leaves[p] = static_cast<uint8_t>(s_pa_ends_in_return(r));
    b.next_stack_use[p] = s_uses_return_stack(r) ? static_cast<uint32_t>(p) : b.next_stack_use[p + 1];
  }
}

// The run's length once it ends neither inside a two-word instruction nor on
// a conditional branch or skip.
static size_t s_cut_unsafe_end(const pa_block_records &b, size_t i, size_t n)
{
  while (n > 0 && b.unsafe_end[i + n - 1])
    --n;
  return n;
}

// A sequence that is called instead of jumped to holds no call: otherwise
// every level of a recursion through it would take two return-stack entries
// instead of one, and the 31 entries of the core run out early. Such a run
// ends before its first call. A called procedure thus never calls, and the
// return stack grows by one entry at most anywhere in the program.
static size_t s_cut_before_stack_use(const pa_block_records &b, size_t i, size_t n)
{
  if (n == 0 || b.leaves[i + n - 1])
    return n;
  size_t k = b.next_stack_use[i] - i;
  return k < n ? s_cut_unsafe_end(b, i, k) : n;
}

// How many keys from position i of one block on equal those from j of the
// other, up to `most`; the first pair is known to be equal.
static size_t s_equal_keys(const pa_block_records &b1, size_t i, const pa_block_records &b2, size_t j, size_t most)
{
  const int32_t *k1 = b1.keys.data(), *k2 = b2.keys.data();
  size_t n = 1;
  while (n < most && k1[i + n] == k2[j + n])
    ++n;
  return n;
}

namespace {

// The long runs of equal keys met so far between one block and the others,
// by the other block and the diagonal (the partner's position less the
// start's). Within a run that starts at i0 and stops at `end`, every start i
// on its diagonal has the run of end - i records. Repeated code makes such
// runs long and meets them at every start along them: without this, each
// start would compare the rest of the run again.
class equal_runs {
public:
  // The equal keys from i of b1 on and from j of b2, up to the end of either.
  size_t from(const pa_block_records &b1, size_t i, uint32_t two, const pa_block_records &b2, size_t j)
  {
    size_t most = std::min(b1.keys.size() - i, b2.keys.size() - j);
    size_t n = s_equal_keys(b1, i, b2, j, std::min(most, LONG_RUN));
    if (n < LONG_RUN)
      return n;
    uint64_t diagonal = (static_cast<uint64_t>(two) << 32) ^ static_cast<uint32_t>(j - i);
    auto known = runs_.find(diagonal);
    if (known != runs_.end() && known->second.first <= i && i < known->second.second)
      return known->second.second - i;
    n = s_equal_keys(b1, i, b2, j, most);
    if (runs_.size() >= sweep_at_)
      sweep(i);
    runs_[diagonal] = {i, i + n};
    return n;
  }

private:
  // Shorter runs cost less to compare again than to look up.
  static constexpr size_t LONG_RUN = 24;

  // The starts come in ascending positions: runs that stop at or before i
  // serve no later start.
  void sweep(size_t i)
  {
    for (auto at = runs_.begin(); at != runs_.end();)
      at = at->second.second <= i ? runs_.erase(at) : std::next(at);
    sweep_at_ = std::max<size_t>(1024, 2 * runs_.size());
  }

  std::unordered_map<uint64_t, std::pair<size_t, size_t>> runs_;  // first and end positions
  size_t sweep_at_ = 1024;
};

}  // namespace

// The longest run of equal keys from position i of one block and j of the
// other (the runs never overlap), cut back so that it ends neither inside a
// two-word instruction nor on a conditional branch or skip; added when 3
// records or more are left. With `runs`, the equal keys are looked up there
// first (`two` is the other block's number).
static void s_pa_find_match(dictionary_builder &dictionary, const pa_block_records &b1, size_t i,
                            const pa_block_records &b2, size_t j, equal_runs *runs = nullptr, uint32_t two = 0)
{
  ++s_pairs_compared;
  if (b1.keys[i] != b2.keys[j])
    return;
  // A start that holds items enough already takes no more (see the header).
  if (s_holds_items_enough(dictionary, b1.first_slot + i) || s_holds_items_enough(dictionary, b2.first_slot + j))
    return;
  size_t most = std::min(b1.keys.size() - i, b2.keys.size() - j);
  if (&b1 == &b2)
    most = std::min(most, i < j ? j - i : i - j);
  size_t n = runs ? std::min(runs->from(b1, i, two, b2, j), most) : s_equal_keys(b1, i, b2, j, most);
  n = s_cut_unsafe_end(b1, i, n);
  n = s_cut_before_stack_use(b1, i, n);
  if (n < 3)
    return;
  long length = static_cast<long>(n);
  match_item m = s_match_item(dictionary, length, b1.first_slot + i, b2.first_slot + j);
  if (s_is_known(m))
    return;
  const std::vector<ocode *> &r1 = b1.records, &r2 = b2.records;
  s_pa_add_match_to_dictionary(dictionary, m, {b1.block, r1[i], r1[i + n - 1], b1.first_slot + i},
                               {b2.block, r2[j], r2[j + n - 1], b2.first_slot + j}, length);
}

pa_work_bound s_pa_work_bound(void) { return s_work_bound; }

void s_pa_set_work_bound(pa_work_bound bound) { s_work_bound = bound; }

void s_pa_set_exhaustive_search(int exhaustive) { s_exhaustive_search = exhaustive; }

size_t s_pa_partners_per_start(size_t starts)
{
  size_t share = starts ? s_work_bound.pair_budget / starts : s_work_bound.pair_budget;
  return share > s_work_bound.min_partners_per_start ? share : s_work_bound.min_partners_per_start;
}

static int s_same_keys(const pa_start &a, const pa_start &b)
{
  return a.keys[0] == b.keys[0] && a.keys[1] == b.keys[1] && a.keys[2] == b.keys[2];
}

// Compares the starts of block `one` with their partners: the starts of
// the same key in this and the later blocks, block by block, at most
// `limit` of them per start (a start is no partner of itself), in the order
// of their ranks. A pair whose first three keys differ makes no match of 3
// records, so only the partners of the same three keys are looked at: the
// table of starts by three keys holds them side by side, and a partner is
// among the first `limit` when its rank is below the start's reach. The
// pairs come block by block, within a block by the start of `one`, then by
// the partner's position. A heap of the starts by the block of their next
// partner finds each block that has partners, so blocks with no start of
// the keys of `one` cost nothing.
static void s_pa_compare_with_later_blocks(dictionary_builder &dictionary, const std::vector<pa_block_records> &blocks,
                                           const std::vector<pa_start> &by_keys, uint32_t one)
{
  const pa_block_records &b1 = blocks[one];
  std::vector<size_t> next(b1.place);
  equal_runs runs;
  using pending = std::pair<uint32_t, size_t>;  // (block of the next partner, start)
  std::priority_queue<pending, std::vector<pending>, std::greater<pending>> heap;
  for (size_t s = 0; s < b1.starts.size(); ++s)
    heap.emplace(one, s);
  while (!heap.empty()) {
    auto [two, s] = heap.top();
    heap.pop();
    size_t i = b1.starts[s];
    size_t k = next[s], end = b1.partners_end[s];
    for (; k < end && by_keys[k].block == two; ++k)
      if (two != one || by_keys[k].position != i)
        s_pa_find_match(dictionary, b1, i, blocks[two], by_keys[k].position, &runs, two);
    next[s] = k;
    if (k < end)
      heap.emplace(by_keys[k].block, s);
  }
}

// The same pairs in the same order, found by comparing the first key of
// every start with that of every start of this and the later blocks: the
// reference the table of three keys must agree with.
static void s_pa_compare_every_pair(dictionary_builder &dictionary, const std::vector<pa_block_records> &blocks,
                                    uint32_t one, size_t limit)
{
  const pa_block_records &b1 = blocks[one];
  std::vector<size_t> left(b1.starts.size(), limit);
  for (uint32_t two = one; two < blocks.size(); ++two)
    for (size_t s = 0; s < b1.starts.size(); ++s)
      for (size_t j : blocks[two].starts) {
        size_t i = b1.starts[s];
        if (left[s] == 0 || b1.keys[i] != blocks[two].keys[j] || (two == one && j == i))
          continue;
        --left[s];
        s_pa_find_match(dictionary, b1, i, blocks[two], j);
      }
}

// The table of starts by their first three keys, with each start's rank;
// gives every start its place in the table and the reach of its partners.
static std::vector<pa_start> s_starts_by_keys(std::vector<pa_block_records> &blocks, size_t limit)
{
  std::vector<pa_start> table;
  for (uint32_t n = 0; n < blocks.size(); ++n) {
    pa_block_records &b = blocks[n];
    b.place.resize(b.starts.size());
    b.reach.resize(b.starts.size());
    b.partners_end.resize(b.starts.size());
    for (size_t s = 0; s < b.starts.size(); ++s) {
      size_t i = b.starts[s];
      table.push_back(
          {{b.keys[i], b.keys[i + 1], b.keys[i + 2]}, n, static_cast<uint32_t>(i), static_cast<uint32_t>(s), 0});
    }
  }
  // Ranks, and the reach of each start: its partners are the first `limit`
  // starts of its key from the first one in its own block on, itself left
  // out.
  std::sort(table.begin(), table.end(), [](const pa_start &a, const pa_start &b) {
    return std::tie(a.keys[0], a.block, a.position) < std::tie(b.keys[0], b.block, b.position);
  });
  size_t group = 0;  // the first start of the same key and block
  for (size_t k = 0; k < table.size(); ++k) {
    if (table[k].keys[0] != table[group].keys[0] || table[k].block != table[group].block)
      group = k;
    table[k].rank = static_cast<uint32_t>(k);
    blocks[table[k].block].reach[table[k].start] = group + limit + (k < group + limit ? 1 : 0);
  }
  std::sort(table.begin(), table.end(), [](const pa_start &a, const pa_start &b) {
    return std::tie(a.keys[0], a.keys[1], a.keys[2], a.block, a.position) <
           std::tie(b.keys[0], b.keys[1], b.keys[2], b.block, b.position);
  });
  group = 0;  // the first start of the same keys and block
  for (size_t k = 0; k < table.size(); ++k) {
    if (!s_same_keys(table[k], table[group]) || table[k].block != table[group].block)
      group = k;
    blocks[table[k].block].place[table[k].start] = group;
  }
  // Within the starts of the same keys the ranks ascend, so the partners
  // of a start run from its place up to the first rank past its reach.
  for (size_t first = 0, last; first < table.size(); first = last) {
    for (last = first + 1; last < table.size() && s_same_keys(table[last], table[first]);)
      ++last;
    for (size_t k = first; k < last; ++k) {
      pa_block_records &b = blocks[table[k].block];
      size_t s = table[k].start;
      size_t reach = b.reach[s];
      auto from = table.begin() + static_cast<ptrdiff_t>(b.place[s]);
      auto to = table.begin() + static_cast<ptrdiff_t>(last);
      auto past = std::partition_point(from, to, [reach](const pa_start &t) { return t.rank < reach; });
      b.partners_end[s] = static_cast<size_t>(past - table.begin());
    }
  }
  return table;
}

pa_dictionary_item *s_pa_create_dictionary(basic_block *first)
{
  std::vector<pa_block_records> blocks;
  size_t starts = 0, slots = 0;
  for (basic_block *b = first; b; b = b->next) {
    if (b->isImmutable || b->record_count <= 2 || !s_pa_block_may_take_part(b))
      continue;
    pa_block_records &entry = blocks.emplace_back();
    entry.block = b;
    entry.first_slot = slots;
    for (ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next)
      entry.records.push_back(r);
    slots += entry.records.size();
    s_note_record_facts(entry);
    for (size_t i = 0; i + 4 <= entry.records.size(); ++i)
      if (!s_is_second_word(entry.records[i]))
        entry.starts.push_back(i);
    starts += entry.starts.size();
  }
  size_t limit = s_pa_partners_per_start(starts);
  s_pairs_compared = 0;
  dictionary_builder dictionary;
  dictionary.items_at.resize(slots);
  dictionary.items_held.assign(slots, 0);
  if (s_exhaustive_search) {
    for (uint32_t one = 0; one < blocks.size(); ++one)
      s_pa_compare_every_pair(dictionary, blocks, one, limit);
    return dictionary.head;
  }
  std::vector<pa_start> by_keys = s_starts_by_keys(blocks, limit);
  for (uint32_t one = 0; one < blocks.size(); ++one)
    s_pa_compare_with_later_blocks(dictionary, blocks, by_keys, one);
  return dictionary.head;
}

// ---- profit and order -----------------------------------------------------------

long s_pa_saving(const pa_dictionary_item *item)
{
  long count = item->occurrence_count;
  return item->length * (count - 1) - 2 * count - 1;
}

pa_dictionary_item *s_pa_sort_dictionary_by_instructions_saved(pa_dictionary_item *first)
{
  // The items' keys side by side, sorted stably (equal items keep their
  // order): a merge sort of the list itself chased its links through
  // memory at every level.
  struct keyed {
    long saving;
    long length;
    pa_dictionary_item *item;
  };
  std::vector<keyed> items;
  for (pa_dictionary_item *i = first; i; i = i->next)
    items.push_back({s_pa_saving(i), i->length, i});
  std::stable_sort(items.begin(), items.end(), [](const keyed &a, const keyed &b) {
    return a.saving > b.saving || (a.saving == b.saving && a.length > b.length);
  });
  pa_dictionary_item *head = nullptr, **tail = &head;
  for (const keyed &k : items) {
    *tail = k.item;
    tail = &k.item->next;
  }
  *tail = nullptr;
  return head;
}

pa_dictionary_item *s_pa_remove_unprofitable_items_from_dictionary(pa_dictionary_item *first)
{
  pa_dictionary_item **link = &first;
  while (*link && s_pa_saving(*link) > 0)
    link = &(*link)->next;
  s_pa_free_dictionary(link);
  return first;
}

void s_pa_free_dictionary_item(pa_dictionary_item *item)
{
  for (pa_occurrence *o = item->occurrences; o;) {
    pa_occurrence *next = o->next;
    free(o);
    o = next;
  }
  free(item);
  --s_dictionary_entries;
}

void s_pa_free_dictionary(pa_dictionary_item **head)
{
  for (pa_dictionary_item *item = *head; item;) {
    pa_dictionary_item *next = item->next;
    s_pa_free_dictionary_item(item);
    item = next;
  }
  *head = nullptr;
}

int s_pa_dictionary_entries(void) { return s_dictionary_entries; }

size_t s_pa_pairs_compared(void) { return s_pairs_compared; }
