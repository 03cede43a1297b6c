// Peephole and branch rewrites.
#include "optimise/opt18-peep.h"

#include <cstdlib>

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-branch.h"
#include "optimise/opt18-flags.h"
#include "optimise/opt18-mode.h"
#include "optimise/opt18-realinst.h"
#include "optimise/opt18-volatile.h"
#include "support/compiler_assert.h"

static int s_is_pseudo(const ocode *r) { return r && r->type >= OC_BRANCH && r->type <= OC_BTFBC; }
static int s_is_conditional_pseudo(const ocode *r) { return r && r->type >= OC_BZ && r->type <= OC_BTFBC; }
static int s_opcode(const ocode *r) { return r && r->type == OC_INST ? r->data.inst.ins->opcode : 0; }

static ocode *s_real_target(ocode *branch, real_instructions &reals)
{
  ocode *real = reals.at(s_get_branch_target(branch));
  KORVASH_ASSERT(real);
  return real;
}

// Whether the branch goes forward to its real target over records of no
// size alone (labels), as s_max_distance_to_branch_target(r, 1) == 1 with
// the target behind the branch: every record of a size is real.
static bool s_lands_right_behind(ocode *r, const ocode *real_target, real_instructions &reals)
{
  return reals.at(r->next) == real_target;
}

// r takes over the target of t, keeping its own bit-test fields.
static void s_take_target(ocode *r, const ocode *t)
{
  ocode_branch &b = r->data.branch;
  const ocode_branch &from = t->data.branch;
  b.type = from.type;
  b.literal = from.literal;
  b.sym = from.sym;
  b.label = from.label;
  b.block = from.block;
  b.resolved = from.resolved;
}

// A bit-test branch whose read of its register must stay, wherever it goes.
static bool s_reads_observably(const ocode *r, const frame_volatiles &frame)
{
  return (r->type == OC_BTFBS || r->type == OC_BTFBC) && opt_bit_test_is_observable(r->data.branch.data, frame);
}

int s_branch_optimizations(ocode *bfunct)
{
  int changed = 0;
  real_instructions reals(bfunct, ocode_enumerate(bfunct));
  const frame_volatiles frame = opt_frame_volatiles(bfunct);
  ocode *r = bfunct;
  while (r && r->type != OC_EFUNCT) {
    if (s_is_conditional_pseudo(r) && s_is_pseudo(r->next) && is_unconditional_branch(r->next) &&
        s_get_branch_target(r) == s_get_branch_target(r->next) && !r->is_immutable && !opt_follows_skip(r) &&
        !s_reads_observably(r, frame)) {
      ocode *next = r->next;
      reals.drop(r);
      remove_instruction(r);
      r = next;
    }
    // A conditional branch to a branch of the same condition goes where
    // that one goes; a bit test only when the test at the target reads
    // nothing that must be read again there.
    if (s_is_conditional_pseudo(r)) {
      ocode *t = s_real_target(r, reals);
      int bit_ok = !(r->type == OC_BTFBS || r->type == OC_BTFBC) ||
                   (t->type == r->type && opt_same_bit_test(r->data.branch.data, t->data.branch.data) &&
                    !s_reads_observably(t, frame));
      if (bit_ok && t->type == r->type && t != r && s_real_target(t, reals) != t) {
        s_take_target(r, t);
        changed = 1;
        r = r->next;
        continue;
      }
    }
    if (s_is_pseudo(r)) {
      ocode *t = s_real_target(r, reals);
      if (s_lands_right_behind(r, t, reals) && !r->is_immutable && !opt_follows_skip(r) &&
          !s_reads_observably(r, frame)) {
        ocode *next = r->next;
        reals.drop(r);
        remove_instruction(r);
        changed = 1;
        r = next;
        continue;
      }
      if (t->type == OC_BRANCH && t != r && s_real_target(t, reals) != t) {
        s_take_target(r, t);
        changed = 1;
        r = r->next;
        continue;
      }
      if (r->type == OC_BRANCH && is_return(t) && !r->is_immutable) {
        ins *copy = inst_copy(t->data.inst.ins);
        r->data = {};
        r->type = OC_INST;
        r->data.inst.ins = copy;
        changed = 1;
      }
    }
    r = r->next;
  }
  return changed;
}

static int s_near_variable(const operand &op)
{
  if (op.type != SYMBOL_OP || !op.data.symbol.sym)
    return 0;
  const symbol *sym = op.data.symbol.sym;
  return sym->type == VARIABLE && sym->data.var.type && sym->data.var.type->range == NEAR_RANGE;
}

static int s_is_wreg(const operand &op) { return op.type == SYMBOL_OP && WREGsym && op.data.symbol.sym == WREGsym; }

// Replaces the instruction a record holds.
static void s_replace_inst(ocode *r, ins *inst)
{
  free(r->data.inst.ins);
  r->data.inst.ins = inst;
}

// The function's begin: the first record of its first block.
static const ocode *s_function_begin(const basic_block *block)
{
  while (block->prev)
    block = block->prev;
  return block->bblock;
}

// Whether a byte reads back as it was written: memory, and the compiler's
// registers of eight implemented bits (not STATUS, BSR, the high bytes of
// the FSRs or TBLPTRU, whose unimplemented bits read 0).
static bool s_reads_as_written(const symbol *sym, int32_t offset)
{
  if (!gen_is_register_symbol(sym))
    return true;
  return sym == WREGsym || (sym == PRODLsym && (offset == 0 || offset == 1)) || sym == TABLATsym ||
         (sym == TBLPTRLsym && (offset == 0 || offset == 1)) ||
         ((sym == FSR0Lsym || sym == FSR1Lsym || sym == FSR2Lsym) && offset == 0);
}

// Whether the MOVF at w reads into W the byte that the MOVWF right before it
// at r wrote from W, a byte that holds what was written: a plain byte that
// reads as written, of the same symbol, offset and access bit, or
// (korvash-extended) the same frame byte [k], not a volatile one.
static bool s_reads_back_what_was_stored(const basic_block *block, const ocode *r, const ocode *w)
{
  if (s_opcode(r) != MOVWF || s_opcode(w) != MOVF || w->is_immutable)
    return false;
  const ins *store = r->data.inst.ins, *load = w->data.inst.ins;
  const operand &to = store->operand[0], &from = load->operand[0];
  if (load->from_inline_asm || store->from_inline_asm || load->operand[1].type != LITERAL_OP ||
      load->operand[1].data.literal != 0 || to.type != from.type ||
      !(store->operand[1].type == load->operand[2].type &&
        store->operand[1].data.literal == load->operand[2].data.literal))
    return false;
  if (to.type == SYMBOL_OP)
    return to.data.symbol.sym == from.data.symbol.sym && to.data.symbol.offset == from.data.symbol.offset &&
           opt_is_plain_byte(to.data.symbol.sym, to.data.symbol.offset) &&
           s_reads_as_written(to.data.symbol.sym, to.data.symbol.offset);
  if (!opt_extended_mode || to.type != LITERAL_OP || to.data.literal != from.data.literal ||
      opt_names_file_register(to) || to.data.literal < 0 || to.data.literal >= 0x60 ||
      store->operand[1].data.literal != 0)
    return false;
  return !opt_frame_volatiles(s_function_begin(block)).contains(to.data.literal);
}

int s_peephole_optimizations(basic_block *block)
{
  ocode *r = block->bblock;
  while (r) {
    int last = r == block->eblock;
    ocode *w = r->next;
    if (r->type != OC_INST || r->is_immutable) {
      r = last ? nullptr : w;
      continue;
    }
    ins *inst = r->data.inst.ins;
    // MOVWF f; MOVF f,W: W holds f already. MOVF sets Z and N: only where
    // nothing reads them before they are written again.
    if (!last && w && s_reads_back_what_was_stored(block, r, w) && opt_zn_flags_dead_after_in_block(block, w)) {
      if (w == block->eblock)
        block->eblock = r;
      remove_instruction(w);
      continue;
    }
    if (inst->opcode == MOVFF && w && w->type == OC_INST && !last) {
      const operand &src = inst->operand[0];
      const operand &dst = w->data.inst.ins->operand[0];
      // MOVF sets Z and N where MOVFF does not: only where nothing reads
      // them before they are written again.
      if (s_near_variable(src) && s_is_wreg(dst) && opt_zn_flags_dead_after_in_block(block, w)) {
        if (w == block->eblock)
          block->eblock = r;
        remove_instruction(w);
        s_replace_inst(r, i18_opWF(MOVF, src.data.symbol.sym, src.data.symbol.offset, 0));
        r = r == block->eblock ? nullptr : r->next;
        continue;
      }
      if (s_is_wreg(src) && s_near_variable(dst)) {
        if (w == block->eblock)
          block->eblock = r;
        s_replace_inst(r, i18_MOVWF(dst.data.symbol.sym, dst.data.symbol.offset));
        remove_instruction(w);
        r = r == block->eblock ? nullptr : r->next;
        continue;
      }
      if (src.type == SYMBOL_OP && dst.type == SYMBOL_OP && src.data.symbol.sym == dst.data.symbol.sym &&
          src.data.symbol.offset == dst.data.symbol.offset &&
          opt_is_plain_byte(src.data.symbol.sym, src.data.symbol.offset)) {
        if (r == block->bblock && w == block->eblock) {
          r = nullptr;
          continue;
        }
        int w_last = w == block->eblock;
        ocode *after = w->next;
        if (r == block->bblock)
          block->bblock = after;
        if (w_last)
          block->eblock = r->prev;
        remove_instruction(w);
        remove_instruction(r);
        KORVASH_ASSERT(block->bblock->prev == nullptr);
        r = w_last ? nullptr : after;
        continue;
      }
    }
    if (inst->opcode == MOVLW && inst->operand[0].type == LITERAL_OP && w) {
      ocode *ret = s_get_real_instruction(w);
      if (s_opcode(ret) == RETURN && ret->data.inst.ins->operand[0].data.literal == 0 && !ret->is_immutable) {
        ret->data.inst.ins->opcode = RETLW;
        ret->data.inst.ins->operand[0].data.literal = inst->operand[0].data.literal;
        if (r == block->bblock)
          block->bblock = w;
        remove_instruction(r);
        r = last ? nullptr : w;
        continue;
      }
    }
    r = last ? nullptr : w;
  }
  return 0;
}

// Whether the set holds exactly one block.
static bool s_one_member(const blockset *set) { return set && set->next == nullptr; }

int s_block_branch_optimizations(basic_block *first)
{
  int changed = 0;
  for (basic_block *b = first; b; b = b->next) {
    ocode *c = b->eblock;
    basic_block *n = b->next;
    if (!s_is_conditional_pseudo(c) || !n || !n->next)
      continue;
    ocode *u = n->bblock;
    if (u != n->eblock || u->type != OC_BRANCH || c->data.branch.block != n->next || !s_one_member(n->pred) ||
        c->is_immutable || u->is_immutable)
      continue;
    KORVASH_ASSERT(n->pred->node == b);
    c->type = opt_invert_branch_kind(c->type);
    c->data.branch.block = u->data.branch.block;
    KORVASH_ASSERT(s_one_member(n->succ));
    opt_bypass_block(n, n->pred, n->succ);
    b->next = n->next;
    n->next->prev = b;
    opt_free_block(n);
    ocodeFree(u);
    changed = 1;
  }
  return changed;
}

// 1 when the literal operand at the index (the s bit of CALL or RETURN) is set.
static int s_fast_operand(const ins *inst, int index)
{
  const operand &op = inst->operand[index];
  return op.type == LITERAL_OP && op.data.literal != 0;
}

int s_post_process_peephole_optimizations(ocode *list)
{
  ocode *r = list;
  while (r) {
    if (s_opcode(r) != CALL) {
      r = r->next;
      continue;
    }
    ocode *w = r->next;
    ocode *ret = w ? w->next : nullptr;
    // Under a skip the CALL must stay one instruction followed by the RETURN.
    // A fast call or return uses the shadow registers, which a GOTO would
    // leave as the caller's caller saved them.
    if (ret && s_opcode(ret) == RETURN && !r->is_immutable && !ret->is_immutable && !opt_follows_skip(r) &&
        !s_fast_operand(r->data.inst.ins, 1) && !s_fast_operand(ret->data.inst.ins, 0)) {
      ins *inst = r->data.inst.ins;
      inst->opcode = GOTO;
      if (inst->operand[0].type == SYMBOL_OP) {
        inst->operand[0].reloct = RELOCT_GOTO;
        inst->operand[1].type = 0;
        KORVASH_ASSERT(s_opcode(w) == WORD2);
        w->data.inst.ins->operand[0].reloct = RELOCT_CALL_GOTO2;
      }
      remove_instruction(ret);
      r = r->next;
      continue;
    }
    r = w;
  }
  return 0;
}
