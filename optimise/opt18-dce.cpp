// Dead-code removal: mark and sweep over one function's blocks.
//
// Marking starts from the records whose effects reach beyond the function's
// own data flow (calls, table writes, branches, skips, returns, reads and
// writes of volatile objects, accesses that a pointer or the hardware may
// observe) and from the definitions that still matter when the function
// ends. A worklist then follows every marked record's uses to the
// definitions that reach them (asked of the analysis use by use, opt_reach_use). The sweep removes every record left unmarked
// that is not fixed.
#include "optimise/opt18-dce.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-dfa.h"
#include "optimise/opt18-mode.h"
#include "optimise/opt18-volatile.h"
#include "support/arena.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"

namespace {

// One record still to expand; the list is doubly linked without a head.
struct worklist_entry {
  basic_block *block;
  ocode *record;
  worklist_entry *next;
  worklist_entry *prev;
};

}  // namespace

// ---- walking a block ----------------------------------------------------------------

// The record after r within its block, or null after the block's last one.
static ocode *s_next_in_block(const basic_block *block, const ocode *r)
{
  return r == block->eblock ? nullptr : r->next;
}

static int s_opcode(const ocode *r) { return r->type == OC_INST ? r->data.inst.ins->opcode : -1; }

// Both words of a two-word instruction stay or go together.
static bool s_has_second_word(const ocode *r) { return r->type == OC_INST && opt_has_second_word(s_opcode(r)); }

// Marks the record to stay, with the other word of a two-word instruction.
static void s_mark_essential(ocode *r)
{
  r->dce_marks |= DCE_ESSENTIAL;
  if (s_has_second_word(r) && r->next)
    r->next->dce_marks |= DCE_ESSENTIAL;
  else if (s_opcode(r) == WORD2 && r->prev && s_has_second_word(r->prev))
    r->prev->dce_marks |= DCE_ESSENTIAL;
}

// ---- what matters beyond the function's data flow --------------------------------

// Instructions whose operand 0 names the file register they read or write
// (MOVFF: its source).
static bool s_has_file_operand(int opcode) { return effects_of(opcode).file != FILE_USE_NONE; }

static bool s_is_call(const ocode *r) { return r->type == OC_INST && opt_is_call_opcode(s_opcode(r)); }

// The use of the byte that the record records, or null.
static const dfa_ref *s_use_of(const ocode *r, const symbol *sym, int32_t offset)
{
  for (const dfa_ref *use = r->uses; use; use = use->next)
    if (use->type == SYM_REF && use->sym == sym && use->offset == offset)
      return use;
  return nullptr;
}

// MOVFF FSR1L,FSR2L: the frame pointer set to the frame's first byte.
static bool s_is_frame_setup(const ocode *r)
{
  if (s_opcode(r) != MOVFF || r->next == nullptr || s_opcode(r->next) != WORD2)
    return false;
  const operand &src = r->data.inst.ins->operand[0];
  const operand &dst = r->next->data.inst.ins->operand[0];
  return src.type == SYMBOL_OP && src.data.symbol.sym == FSR1Lsym && src.data.symbol.offset == 0 &&
         dst.type == SYMBOL_OP && dst.data.symbol.sym == FSR2Lsym && dst.data.symbol.offset == 0;
}

// Every definition of FSR2 that reaches the record is the frame setup.
static bool s_fsr2_at_frame_base(reach_queries *reach, basic_block *block, const ocode *r)
{
  if (s_use_of(r, FSR2Lsym, 0) == nullptr)
    return false;
  std::vector<const dfa_ref *> reaching;
  opt_reach_byte_at(reach, block, r, FSR2Lsym, 0, reaching);
  if (reaching.empty())
    return false;
  for (const dfa_ref *def : reaching)
    if (!s_is_frame_setup(def->ref_inst))
      return false;
  return true;
}

// The signed byte in W at the record: its one reaching definition is a
// MOVLW k earlier in its block, with no call between (a call's W is not
// among the reaching definitions).
static bool s_w_literal_at(reach_queries *reach, basic_block *block, const ocode *r, int32_t *value)
{
  if (s_use_of(r, WREGsym, 0) == nullptr)
    return false;
  std::vector<const dfa_ref *> reaching;
  opt_reach_byte_at(reach, block, r, WREGsym, 0, reaching);
  if (reaching.size() != 1 || reaching[0]->block != block)
    return false;
  const ocode *def = reaching[0]->ref_inst;
  if (s_opcode(def) != MOVLW || def->data.inst.ins->operand[0].type != LITERAL_OP)
    return false;
  const ocode *x = def->next;
  while (x && x != r && !s_is_call(x))
    x = x->next;
  if (x != r)
    return false;
  *value = static_cast<int8_t>(def->data.inst.ins->operand[0].data.literal & 0xff);
  return true;
}

// Whether the record reads a byte of the frame that may be volatile: the
// byte [FSR2+k], or through INDF2 (k = 0) or PLUSW2 (k = W) with FSR2 at the
// frame's first byte. Where the data flow does not tell k, any volatile
// byte of the frame may be the one read.
static bool s_reads_volatile_frame_byte(reach_queries *reach, basic_block *block, const ocode *r,
                                        const frame_volatiles &frame)
{
  if (frame.empty())
    return false;
  const ins *inst = r->data.inst.ins;
  const operand &f = inst->operand[0];
  if (inst->opcode == MOVSF || inst->opcode == MOVSS)
    return frame.contains(f.data.literal & 0xff);
  if (!s_has_file_operand(inst->opcode))
    return false;
  if (f.type == LITERAL_OP && !opt_names_file_register(f))
    return frame.contains(f.data.literal & 0xff);
  const symbol *sym = f.type == SYMBOL_OP ? f.data.symbol.sym : nullptr;
  if (sym == nullptr || (sym != INDF2sym && sym != PLUSW2sym))
    return false;
  int32_t k = 0;
  if (!s_fsr2_at_frame_base(reach, block, r) || (sym == PLUSW2sym && !s_w_literal_at(reach, block, r, &k)))
    return true;
  return frame.contains(k);
}

// A read of a volatile byte is an access C counts as a side effect (and on
// a register it may change the hardware: reading PCL loads PCLATH and
// PCLATU, reading a receive register takes its byte); a read through FSR0
// may reach such a byte, and a read through a stepping pointer register
// moves the pointer. The data flow sees none of it, so these records stay
// even when nothing uses their results. A read of the frame or the stack
// that reaches no volatile object and whose result nobody needs goes like
// any other. (Writes of such bytes stay anyway: a volatile byte's
// definitions are all kept, and a pointer's definitions always reach an end
// of the function. The destination of MOVFF needs no look for that reason.)
static bool s_has_hidden_effect(reach_queries *reach, basic_block *block, const ocode *r,
                                const frame_volatiles &frame)
{
  if (r->type != OC_INST)
    return false;
  const ins *inst = r->data.inst.ins;
  const operand &f = inst->operand[0];
  if (s_has_file_operand(inst->opcode) && f.type == SYMBOL_OP &&
      opt_read_is_observable(f.data.symbol.sym, f.data.symbol.offset))
    return true;
  return s_reads_volatile_frame_byte(reach, block, r, frame);
}

static bool s_is_table_write(const ocode *r) { return effects_of(s_opcode(r)).writes & EFFECT_PROGRAM; }

static bool s_is_pseudo_branch(const ocode *r) { return r->type >= OC_BRANCH && r->type <= OC_BTFBC; }

// 1 when a definition that reaches the function's end must stay.
static int s_is_def_essential(const type_node *return_type, const dfa_ref *def)
{
  switch (def->type) {
  case CC_REF:
    return 0;  // no caller reads the flags a function leaves
  case PTR_REF:
  case CALL_REF:
    return 1;
  case SYM_REF:
    break;
  default:
    KORVASH_ASSERT(!"definition of an unknown kind");
  }
  const symbol *sym = def->sym;
  KORVASH_ASSERT(sym && sym->type == VARIABLE);
  if (sym->data.var.sclass == SC_OVERLAY)
    return 0;  // locals: gone with the function
  if (sym == TBLPTRLsym || sym == TABLATsym || sym == BSRsym)
    return 0;  // the compiler's working registers, set afresh before every use
  if (sym == WREGsym)
    return ll_sizeof_type(return_type) == 1;  // a one-byte result comes back in W
  if (sym->data.var.sclass == SC_STATIC)
    return strncmp(sym->name, "__tmp", 5) != 0;  // compiler temporaries die with the function
  KORVASH_ASSERT(sym->linkage == LINK_EXTERNAL);
  return 1;
}

// The blocks from which the function's end cannot be reached: a loop that
// never ends. What they define is never seen at the end, yet it may be seen
// while they run, so their definitions count as reaching the end too.
static std::vector<basic_block *> s_blocks_that_never_return(basic_block *first, basic_block *exit)
{
  const uint32_t returning = opt_new_walk();
  opt_meet(exit, returning);
  std::vector<basic_block *> pending{exit};
  while (!pending.empty()) {
    basic_block *b = pending.back();
    pending.pop_back();
    for (blockset *p = b->pred; p; p = p->next)
      if (opt_meet(p->node, returning))
        pending.push_back(p->node);
  }
  std::vector<basic_block *> never;
  for (basic_block *b = first; b; b = b->next)
    if (b->walk_mark != returning)
      never.push_back(b);
  return never;
}

// A lone unconditional branch; the analysis gave such a block no sets, so
// nothing counts as reaching its end.
static bool s_is_lone_branch(const basic_block *b)
{
  return b->bblock && b->bblock == b->eblock && b->bblock->type == OC_BRANCH && b->succ && b->succ->next == nullptr;
}

static void s_initialize_essential(const type_node *return_type, basic_block *first, bitset_map *defs,
                                   reach_queries *reach)
{
  basic_block *exit = first;
  while (exit->next)
    exit = exit->next;
  // The definitions that must stay where they reach the function's end.
  auto essential = [return_type](const dfa_ref *def) { return s_is_def_essential(return_type, def) != 0; };
  auto mark = [](ocode *record, basic_block *) { s_mark_essential(record); };
  if (!s_is_lone_branch(exit))
    opt_reach_block_entry(reach, exit, essential, mark);
  for (basic_block *b : s_blocks_that_never_return(first, exit))
    if (!s_is_lone_branch(b))
      opt_reach_block_end(reach, b, essential, mark);

  // A pointer or call definition reaches every end of the function (the
  // analysis keeps it out of the sets): it stays.
  for (uint32_t i = 0; i < defs->nrefs; ++i) {
    const dfa_ref *def = defs->ref[i];
    if ((def->type == SYM_REF && opt_is_volatile_byte(def->sym, def->offset)) || def->type == PTR_REF ||
        def->type == CALL_REF)
      s_mark_essential(def->ref_inst);
  }

  const frame_volatiles frame = opt_frame_volatiles(first->bblock);
  for (basic_block *b = first; b; b = b->next) {
    for (ocode *r = b->bblock; r; r = s_next_in_block(b, r))
      if (s_is_call(r) || s_is_table_write(r) || s_has_hidden_effect(reach, b, r, frame))
        s_mark_essential(r);
    ocode *last = b->eblock;
    if (last && (s_is_pseudo_branch(last) || is_skip_conditional(last) || is_return(last)))
      s_mark_essential(last);
  }
}

// ---- the worklist --------------------------------------------------------------------

// The entries of one run, taken back whole at its end; the chunk stays for
// the next function's run.
static arena s_worklist_memory;

void opt_release_dead_code_memory(void) { arena_release(&s_worklist_memory); }

static worklist_entry *s_new_entry(basic_block *block, ocode *record)
{
  auto *entry = static_cast<worklist_entry *>(arena_alloc(&s_worklist_memory, sizeof(worklist_entry)));
  entry->block = block;
  entry->record = record;
  return entry;
}

// One entry per marked record, the last record of the function first.
static worklist_entry *s_initialize_worklist(basic_block *first)
{
  worklist_entry *list = nullptr;
  for (basic_block *b = first; b; b = b->next)
    for (ocode *r = b->bblock; r; r = s_next_in_block(b, r)) {
      if (!(r->dce_marks & DCE_ESSENTIAL))
        continue;
      r->dce_marks |= DCE_VISITED;
      worklist_entry *entry = s_new_entry(b, r);
      entry->next = list;
      if (list)
        list->prev = entry;
      list = entry;
    }
  return list;
}

static void s_insert_after(worklist_entry *at, worklist_entry *entry)
{
  entry->prev = at;
  entry->next = at->next;
  if (at->next)
    at->next->prev = entry;
  at->next = entry;
}

// Takes the entries from the front: every definition that a taken record's
// uses can see is marked and, unless it was queued before, handled next, so
// that each record is expanded once however many uses reach it.
static void s_mark_needed_definitions(worklist_entry *list, reach_queries *reach)
{
  worklist_entry *at = nullptr;
  const reach_visit need = [&at](ocode *definer, basic_block *block) {
    s_mark_essential(definer);
    if (!(definer->dce_marks & DCE_VISITED)) {
      definer->dce_marks |= DCE_VISITED;
      s_insert_after(at, s_new_entry(block, definer));
    }
  };
  for (at = list; at; at = at->next) {
    ocode *r = at->record;
    // The analysis records no uses on a second word.
    if (s_opcode(r) != WORD2)
      for (const dfa_ref *use = r->uses; use; use = use->next)
        opt_reach_use(reach, use, need);
  }
}

// ---- the sweep -----------------------------------------------------------------------

static int s_remove_unmarked(basic_block *first)
{
  int removed = 0;
  for (basic_block *b = first; b;) {
    basic_block *next_block = b->next;  // b goes when its last record does
    for (ocode *r = b->bblock; r;) {
      ocode *next = s_next_in_block(b, r);
      if (!(r->dce_marks & DCE_ESSENTIAL) && !r->is_immutable) {
        remove_instruction_from_block(b, r);
        removed = 1;
      }
      r = next;
    }
    b = next_block;
  }
  return removed;
}

int opt_dead_code_removal(type_node *return_type, basic_block *first, bitset_map *defs, bitset_map *)
{
  if (first == nullptr || defs == nullptr)
    return 0;
  KORVASH_ASSERT(return_type);
  reach_queries *reach = opt_reach_queries(defs);
  s_initialize_essential(return_type, first, defs, reach);
  s_mark_needed_definitions(s_initialize_worklist(first), reach);
  opt_free_reach_queries(reach);
  arena_reset(&s_worklist_memory);
  return s_remove_unmarked(first);
}

int opt_analyse_and_remove_dead_code(type_node *return_type, basic_block *first)
{
  bitset_map *defs = opt_bitmap_defs(first);
  bitset_map *uses = opt_bitmap_uses(first);
  int changed = opt_dead_code_removal(return_type, first, defs, uses);
  opt_release_dataflow(first, defs, uses);
  return changed;
}
