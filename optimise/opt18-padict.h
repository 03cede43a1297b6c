// Procedural abstraction, first half: the blocks of a whole code section,
// the abstraction key of every record, and the dictionary of instruction
// sequences that occur more than once, ordered by the program words that
// moving them into a procedure would save.
#pragma once

#include <cstddef>
#include <cstdint>

#include "codegen/ocode.h"
#include "optimise/opt18-bb.h"

// One place where a dictionary sequence occurs: first to last record
// inclusive, inside one block.
struct pa_occurrence {
  basic_block *block;
  ocode *first;
  ocode *last;
  int32_t first_index;  // the records' indexes when the occurrence was found
  int32_t last_index;
  uint8_t overlaps;  // 1: stays in line: shares records with another occurrence of its item,
                     // or runs too often to be worth a call (opt18-pacost.h)
  pa_occurrence *next;
};

// A sequence of `length` records and the places where it occurs; the
// occurrences added last stand first.
struct pa_dictionary_item {
  long length;
  int occurrence_count;  // occurrences not marked as overlapping
  pa_occurrence *occurrences;
  pa_dictionary_item *next;
};

// The blocks of the section that starts at `list` (its first OC_BFUNCT), or
// null for an empty list. The blocks are views on the list, which stays
// linked: a block is `record_count` records from `bblock` to `eblock`.
// Labels inside blocks are removed and every branch names its target block.
// Functions with in-line assembly get no block but their OC_EFUNCT's.
// `block_id` numbers the blocks and counts on across calls.
basic_block *s_pa_calculate_basic_blocks(ocode *list, int *block_id);
// The block that starts at the record, made and put in list order if new.
basic_block *s_pa_add_leader(basic_block *first, ocode *record, int *block_id);

// 0 when the two records are interchangeable (instructions or pseudo
// branches only), else non-zero.
int s_pa_compare_instructions(const ocode *a, const ocode *b);
// Gives the record the key of the nearest interchangeable record before it,
// or a key never issued before.
void s_pa_assign_key(ocode *record);
// The same for every record from `first` on, in order.
void s_pa_assign_keys(ocode *first);
// A key never issued before.
int32_t s_pa_new_key(void);

// Whether a sequence that ends with the record leaves by itself (a return
// or an unconditional branch), so that its occurrences jump to its
// procedure instead of calling it.
int s_pa_ends_in_return(const ocode *last);

// The sequences of at least 3 records that occur at least twice in the
// blocks that may change and run seldom enough for some run of theirs to be
// worth a call (s_pa_block_may_take_part), longest first.
//
// Comparing every pair of equal-key starts is quadratic: one long function
// of similar statements gives tens of millions of pairs, and minutes of
// compile time. So each start meets at most s_pa_partners_per_start(starts)
// partners of its key, in the order of the walk (its own block first, then
// the later blocks): the pairs of a section stay within the pair budget,
// but a start meets at least the minimum partners. A section of a few
// thousand starts, as ordinary programs have, never reaches the limit. Far
// apart occurrences of a sequence still meet in one item through the
// earlier partners they share. Of those partners, only the ones whose first
// three records have the keys of the start's are compared: the others make
// no match.
//
// Repeated code (one statement or one block of statements many times over)
// matches itself at every distance, and each distance gives a sequence of
// another length: a start would gather an item per partner, and the
// dictionary grew with the square of the repeats. So a start that holds
// occurrences of `items_per_start` items takes part in no further match.
// The programs of the project hold at most 16 items at a start; the bound
// is twice that.
pa_dictionary_item *s_pa_create_dictionary(basic_block *first);
// With 1, s_pa_create_dictionary compares every start with every partner of
// its first key instead (for tests: the same dictionary, found slowly).
void s_pa_set_exhaustive_search(int exhaustive);

struct pa_work_bound {
  size_t pair_budget;
  size_t min_partners_per_start;
  size_t items_per_start = 32;  // items a start may hold occurrences of
};
constexpr pa_work_bound PA_DEFAULT_WORK_BOUND = {4000000, 64};
// The bound in force (the default unless a test set another).
pa_work_bound s_pa_work_bound(void);
void s_pa_set_work_bound(pa_work_bound bound);
// The partners each start meets in a section of `starts` starts.
size_t s_pa_partners_per_start(size_t starts);
// Start pairs compared by the last s_pa_create_dictionary (pairs of the
// same three keys only, unless the search is exhaustive).
size_t s_pa_pairs_compared(void);
// Program words saved by turning the item's occurrences into calls.
long s_pa_saving(const pa_dictionary_item *item);
// Stable: greater saving first, then greater length.
pa_dictionary_item *s_pa_sort_dictionary_by_instructions_saved(pa_dictionary_item *first);
// Keeps the leading items that save something and frees the rest.
pa_dictionary_item *s_pa_remove_unprofitable_items_from_dictionary(pa_dictionary_item *first);
// Frees one item with its occurrences.
void s_pa_free_dictionary_item(pa_dictionary_item *item);
// Frees every item of the list and clears the head.
void s_pa_free_dictionary(pa_dictionary_item **head);
// Items made and not yet freed.
int s_pa_dictionary_entries(void);

// "BLOCK <id>", a rule, the block's records and a rule, on standard output.
void s_pa_dump_block(const basic_block *block);
