// Procedural abstraction, first half: the blocks of a whole code section,
// the abstraction key of every record, and the dictionary of instruction
// sequences that occur more than once, ordered by the program words that
// moving them into a procedure would save.
#pragma once

#include <cstdint>

#include "codegen/ocode.h"
#include "optimise/opt18-bb.h"

// One place where a dictionary sequence occurs: first to last record
// inclusive, inside one block.
struct pa_occurrence {
  basic_block *block;
  ocode *first;
  ocode *last;
  uint8_t overlaps;  // 1: shares records with another occurrence of its item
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
// The first OC_EFUNCT, OC_INST or pseudo branch at or after the record, or
// null at the end of the list.
ocode *s_pa_get_real_instruction(ocode *record);

// 0 when the two records are interchangeable (instructions or pseudo
// branches only), else non-zero.
int s_pa_compare_instructions(const ocode *a, const ocode *b);
// Gives the record the key of the nearest interchangeable record before it,
// or a key never issued before.
void s_pa_assign_key(ocode *record);
// The same for every record from `first` on, in order.
void s_pa_assign_keys(ocode *first);

// Whether a sequence that ends with the record leaves by itself (a return
// or an unconditional branch), so that its occurrences jump to its
// procedure instead of calling it.
int s_pa_ends_in_return(const ocode *last);

// The sequences of at least 3 records that occur at least twice in the
// blocks that may change, longest first.
pa_dictionary_item *s_pa_create_dictionary(basic_block *first);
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
