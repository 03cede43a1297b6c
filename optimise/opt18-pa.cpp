// Procedural abstraction: every profitable repeated sequence of a code
// section moves into a procedure of its own, appended to the section, and
// each of its occurrences becomes a call of it (or a jump to it when the
// sequence ends by leaving: a return or an unconditional branch).
#include "optimise/opt18-pa.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "codegen/ocodeprint.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-pacost.h"
#include "optimise/opt18-padict.h"
#include "optimise/opt18-pafreq.h"
#include "options/options.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trnlayer.h"

// Numbers the procedures of the whole compilation, so that their names are
// unique across sections and passes.
static unsigned long s_procedure_number;

namespace {

// One pass over one section.
struct pa_pass {
  const char *section_name;  // the code section the procedures go to
  basic_block *blocks;       // the section's blocks, then the procedures'
  int block_id;
  pa_dictionary_item *dictionary;
  ocode *last;  // the last record of the section's list
};

}  // namespace

static basic_block *s_new_block(pa_pass *pass)
{
  basic_block *block = opt_new_block(&pass->block_id, nullptr, nullptr);
  block->isImmutable = 1;
  return block;
}

static void s_append(pa_pass *pass, ocode *record)
{
  opt_insert_after(pass->last, record);
  pass->last = record;
}

// A record of the procedure's body: the same instruction, or the same
// branch, with the copied record's position and key.
static ocode *s_copy_record(const ocode *r)
{
  ocode *copy;
  if (r->type == OC_INST) {
    copy = ocodeInst(inst_copy(r->data.inst.ins), r->line, r->file);
  } else {
    KORVASH_ASSERT(r->type >= OC_BRANCH && r->type <= OC_BTFBC);
    copy = ocodeBranchBlock(r->data.branch.block, r->line, r->file);
    copy->type = r->type;
    copy->data.branch = r->data.branch;
    copy->data.branch.resolved = NOT_RESOLVED;
  }
  copy->pa_key = r->pa_key;
  return copy;
}

static symbol *s_procedure_symbol(const pa_pass *pass)
{
  char name[32];
  snprintf(name, sizeof name, "__pa_%lu", s_procedure_number++);
  symbol *procedure = sym_create_symbol(name, type_copy(default_function_type), LINK_INTERNAL, SC_STATIC);
  procedure->varlocate_flags |= VARLOCATE_SECTION;
  procedure->varlocate_section = strdup(pass->section_name);
  if (procedure->varlocate_section == nullptr)
    post_error(101);
  return procedure;
}

// Appends the procedure holding one copy of the sequence that starts at
// `first`, with a RETURN unless the sequence leaves by itself; its entry,
// body and exit blocks go to the head of the block list, the body first.
static symbol *s_pa_create_procedure(pa_pass *pass, ocode *first, long length, int ends_in_return)
{
  basic_block *entry = s_new_block(pass);
  basic_block *body = s_new_block(pass);
  basic_block *exit = s_new_block(pass);
  symbol *procedure = s_procedure_symbol(pass);
  sym_begin_function(procedure, first->line, first->file);

  s_append(pass, ocodeBFunct(procedure, first->line, first->file));
  entry->bblock = entry->eblock = pass->last;
  entry->record_count = 1;

  const ocode *r = first;
  for (long k = 0; k < length; ++k, r = r->next) {
    KORVASH_ASSERT(r);
    s_append(pass, s_copy_record(r));
    if (k == 0)
      body->bblock = pass->last;
  }
  body->record_count = static_cast<int>(length);
  if (!ends_in_return) {
    s_append(pass, ocodeInst(i18_RETURN(0), pass->last->line, pass->last->file));
    s_pa_assign_key(pass->last);
    ++body->record_count;
  }
  body->eblock = pass->last;

  s_append(pass, ocodeEFunct(procedure, pass->last->line, pass->last->file));
  exit->bblock = exit->eblock = pass->last;
  exit->record_count = 1;
  sym_end_function(procedure, pass->last->line, pass->last->file);

  body->next = exit;
  exit->prev = body;
  exit->next = entry;
  entry->prev = exit;
  entry->next = pass->blocks;
  if (pass->blocks)
    pass->blocks->prev = entry;
  pass->blocks = body;

  if (dump_procedural_abstraction) {
    s_pa_dump_block(entry);
    s_pa_dump_block(body);
    s_pa_dump_block(exit);
  }
  return procedure;
}

namespace {

// The records of the occurrences abstracted so far, as disjoint ranges of
// record indexes (first to last inclusive) by their first index. Runs that
// stay in the dictionary are whole runs of the section's records, whose
// indexes ascend along the list; two runs share a record exactly when their
// index ranges meet.
struct covered_records {
  std::map<int32_t, int32_t> ranges;

  bool meets(int32_t first, int32_t last) const
  {
    auto after = ranges.upper_bound(last);
    return after != ranges.begin() && std::prev(after)->second >= first;
  }

  void add(int32_t first, int32_t last)
  {
    auto at = ranges.upper_bound(first);
    if (at != ranges.begin() && std::prev(at)->second >= first - 1)
      --at;
    while (at != ranges.end() && at->first <= last + 1) {
      first = std::min(first, at->first);
      last = std::max(last, at->second);
      at = ranges.erase(at);
    }
    ranges.emplace(first, last);
  }
};

}  // namespace

// Whether an unmarked occurrence of the item shares a record with one
// abstracted before. Only the indexes are read: the records of such an
// occurrence may be gone.
static int s_meets_covered(const covered_records &covered, const pa_dictionary_item *item)
{
  for (const pa_occurrence *o = item->occurrences; o; o = o->next)
    if (!o->overlaps && covered.meets(o->first_index, o->last_index))
      return 1;
  return 0;
}

static void s_cover(covered_records &covered, const pa_dictionary_item *item)
{
  for (const pa_occurrence *o = item->occurrences; o; o = o->next)
    if (!o->overlaps)
      covered.add(o->first_index, o->last_index);
}

// Empties the record for a new content, giving up what it held.
static void s_clear_record(ocode *record)
{
  if (record->type == OC_INST)
    free(record->data.inst.ins);
  memset(&record->data, 0, sizeof record->data);
}

static void s_become_instruction(ocode *record, ins *inst)
{
  s_clear_record(record);
  record->type = OC_INST;
  record->data.inst.ins = inst;
}

// Every unmarked occurrence becomes a jump to the body (a sequence that
// leaves by itself) or a two-word call of the procedure; the rest of its
// records go. The records that stay name the procedure made just now, so
// no earlier record is interchangeable with them: the first occurrence's
// get new keys, the others take the same.
static void s_pa_replace_instructions(pa_dictionary_item *item, symbol *procedure, basic_block *body,
                                      int ends_in_return)
{
  int kept = ends_in_return ? 1 : 2;
  int32_t keys[2] = {0, 0};
  int keyed = 0;
  for (pa_occurrence *o = item->occurrences; o; o = o->next) {
    if (o->overlaps)
      continue;
    ocode *oc = o->first;
    KORVASH_ASSERT(oc);
    KORVASH_ASSERT(oc->next);
    KORVASH_ASSERT(oc->next->next);
    if (ends_in_return) {
      opt_make_block_branch(oc, body);
    } else {
      s_become_instruction(oc, i18_CALL(procedure, 0, 0));
      s_become_instruction(oc->next, i18_CALL2(procedure, 0));
    }
    ocode *stays[2] = {oc, oc->next};
    for (int k = 0; k < kept; ++k) {
      if (!keyed)
        keys[k] = s_pa_new_key();
      stays[k]->pa_key = keys[k];
    }
    keyed = 1;
    ocode *r = stays[kept - 1]->next;
    for (long k = kept; k < item->length; ++k) {
      KORVASH_ASSERT(r);
      ocode *next = r->next;
      remove_instruction_from_block(o->block, r);
      r = next;
    }
  }
}

static void s_pa_print_match(const pa_dictionary_item *item)
{
  printf("%ld Matching instructions (Blocks", item->length);
  for (const pa_occurrence *o = item->occurrences; o; o = o->next)
    if (!o->overlaps)
      printf(" #%d", o->block->id);
  puts(")");
  int match = 0;
  for (const pa_occurrence *o = item->occurrences; o; o = o->next) {
    if (o->overlaps)
      continue;
    printf("********** MATCH %d\n", match++);
    for (const ocode *r = o->first;; r = r->next) {
      printf("%5ld: ", static_cast<long>(r->pa_key));
      printOcode(r, 1);
      if (r == o->last)
        break;
    }
  }
  putchar('\n');
}

// The item's first unmarked occurrence (the ones added last stand first).
static const pa_occurrence *s_template_of(const pa_dictionary_item *item)
{
  const pa_occurrence *o = item->occurrences;
  while (o && o->overlaps)
    o = o->next;
  KORVASH_ASSERT(o);
  return o;
}

// Abstracts the items of the dictionary in order, each unless it shares a
// record with one abstracted before (its occurrences have changed), which
// leaves the dictionary; 1 when there was any.
static int s_pa_perform_abstraction(pa_pass *pass)
{
  int made = 0;
  covered_records covered;
  for (pa_dictionary_item **link = &pass->dictionary; *link;) {
    pa_dictionary_item *item = *link;
    if (s_meets_covered(covered, item)) {
      *link = item->next;
      s_pa_free_dictionary_item(item);
      continue;
    }
    if (dump_procedural_abstraction)
      s_pa_print_match(item);
    const pa_occurrence *model = s_template_of(item);
    int ends_in_return = s_pa_ends_in_return(model->last);
    symbol *procedure = s_pa_create_procedure(pass, model->first, item->length, ends_in_return);
    s_cover(covered, item);
    s_pa_replace_instructions(item, procedure, pass->blocks, ends_in_return);
    made = 1;
    link = &item->next;
  }
  return made;
}

// Every branch that ends a block gets a fresh label before its target
// record, and the blocks are released.
static void s_pa_convert_block_branches(basic_block *first)
{
  for (basic_block *b = first; b; b = b->next) {
    ocode *e = b->eblock;
    if (e == nullptr || !is_branch_pseudo_inst(e))
      continue;
    ocode *label = objInsertLabel(s_get_branch_target(e));
    e->data.branch.type = LABEL_BRANCH;
    e->data.branch.label = label;
    e->data.branch.block = nullptr;
  }
}

int perform_procedural_abstraction(symbol *section_symbol, ocode *list)
{
  KORVASH_ASSERT(section_symbol && section_symbol->type == SYM_SECTION && section_symbol->data.marker.section);
  const sym_section *section = section_symbol->data.marker.section;
  pa_pass pass{};
  pass.section_name = section->name ? section->name : "";
  for (pass.last = list; pass.last && pass.last->next;)
    pass.last = pass.last->next;

  pass.blocks = s_pa_calculate_basic_blocks(list, &pass.block_id);
  if (pass.blocks == nullptr)
    return 0;
  if (list->pa_key == 0)
    s_pa_assign_keys(list);
  s_pa_estimate_block_runs(pass.blocks);
  pass.dictionary = s_pa_create_dictionary(pass.blocks);
  s_pa_weigh_dictionary(pass.dictionary);
  pass.dictionary = s_pa_sort_dictionary_by_instructions_saved(pass.dictionary);
  pass.dictionary = s_pa_remove_unprofitable_items_from_dictionary(pass.dictionary);
  int made = s_pa_perform_abstraction(&pass);
  if (dump_procedural_abstraction) {
    puts("\n\nAFTER PROCEDURAL ABSTRACTION\n");
    for (const ocode *r = list; r; r = r->next)
      printOcode(r, 1);
    puts("\n");
  }
  s_pa_free_dictionary(&pass.dictionary);
  s_pa_convert_block_branches(pass.blocks);
  opt_free_blocks(pass.blocks);
  return made;
}
