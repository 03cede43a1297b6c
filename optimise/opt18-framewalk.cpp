// Walks of a frame local through FSR2 itself.
//
// A statement that walks a local at the frame's base copies FSR2 into FSR0
// (MOVFF FSR2L,FSR0L; MOVFF FSR2H,FSR0H: four cycles and four words) and
// steps FSR0 over the local's bytes: `c <<= 1` of a 16-bit local is BCF
// STATUS,C; RLCF POSTINC0; RLCF POSTDEC0. Where every instruction of the
// walk is plain data work (no skip, call or branch), reaches FSR0 only
// through its indirect registers and neither FSR2 nor the frame otherwise,
// where FSR0 is back at the frame's base when the walk ends, and where
// nothing reads FSR0 after it before FSR0 is loaded anew, the walk steps FSR2
// itself (RLCF POSTINC2; RLCF POSTDEC2) and the copy goes. Its last access
// steps back to the base where it reaches the byte next to it (`s += w` of
// a 16-bit local: ADDWF POSTINC2; MOVLW 0; ADDWFC POSTDEC2). A test of the
// local that ORs its bytes into W and ends at its top byte walks back down,
// reading the middle bytes again where none is volatile (MOVF POSTINC2,W;
// IORWF POSTINC2,W; IORWF POSTDEC2,W; IORWF POSTDEC2,W for 24 bits). Else
// every access reaches the byte it reached before, in the same order;
// FSR2 is back at the frame's base when the walk ends. An interrupt routine
// that uses FSR2 saves and restores it, as it must for the other sequences
// that step FSR2 (MOVFF PLUSW2,POSTINC2 and the like).
#include "optimise/opt18-framewalk.h"

#include <utility>
#include <vector>

#include "codegen/inst.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-mode.h"
#include "optimise/opt18-volatile.h"

namespace {

// An indirect register of FSR0, the one of FSR2 that reaches the same byte
// when FSR2 stands where FSR0 does, and how the access steps the pointer
// before and after it.
struct indirect_twin {
  symbol *fsr0;
  symbol *fsr2;
  int before;
  int after;
};

// What the liveness walk after a rewritten walk found of FSR0.
enum class fsr0_fate { READ, LOADED, UNDECIDED };

}  // namespace

static bool s_twin(const symbol *sym, indirect_twin *twin)
{
  const indirect_twin twins[] = {{INDF0sym, INDF2sym, 0, 0},
                                 {POSTINC0sym, POSTINC2sym, 0, 1},
                                 {POSTDEC0sym, POSTDEC2sym, 0, -1},
                                 {PREINC0sym, PREINC2sym, 1, 0},
                                 {PLUSW0sym, PLUSW2sym, 0, 0}};
  for (const indirect_twin &t : twins)
    if (sym && t.fsr0 == sym) {
      *twin = t;
      return true;
    }
  return false;
}

static bool s_is_fsr_byte(const symbol *sym, int n)
{
  return sym && (n == 0 ? sym == FSR0Lsym || sym == FSR0Hsym || sym == FSR0sym
                        : sym == FSR2Lsym || sym == FSR2Hsym || sym == FSR2sym);
}

static bool s_is_fsr2_indirect(const symbol *sym)
{
  return sym && (sym == INDF2sym || sym == POSTINC2sym || sym == POSTDEC2sym || sym == PREINC2sym ||
                 sym == PLUSW2sym);
}

static bool s_is_fsr0_indirect(const symbol *sym)
{
  indirect_twin twin;
  return s_twin(sym, &twin);
}

static int s_opcode(const ocode *r) { return r->type == OC_INST ? r->data.inst.ins->opcode : -1; }

// Instructions whose operand 0 is the file register they read or write, no
// skip among them.
static bool s_is_file_operation(int opcode)
{
  const instruction_effects &e = effects_of(opcode);
  return e.file != FILE_USE_NONE && e.flow == FLOW_NEXT;
}

// Instructions of literals and W alone: a literal operand, and nothing read
// or written but W, the flags and PROD.
static bool s_is_literal_operation(int opcode)
{
  const instruction_effects &e = effects_of(opcode);
  const uint32_t alone = EFFECT_W | EFFECT_FLAGS | EFFECT_PROD;
  return e.operands.literal >= 0 && e.file == FILE_USE_NONE && e.flow == FLOW_NEXT &&
         ((e.reads | e.writes) & ~alone) == 0;
}

// Instructions that write their file register without reading it.
static bool s_only_writes(int opcode) { return effects_of(opcode).file == FILE_USE_WRITE; }

// The file-register operands of the instruction at r, source first (MOVFF's
// destination is its second word's); none for an instruction of literals.
static int s_file_operands(ocode *r, operand *out[2])
{
  ins *inst = r->data.inst.ins;
  if (inst->opcode == MOVFF) {
    out[0] = &inst->operand[0];
    out[1] = &r->next->data.inst.ins->operand[0];
    return 2;
  }
  if (s_is_file_operation(inst->opcode)) {
    out[0] = &inst->operand[0];
    return 1;
  }
  return 0;
}

static ocode *s_after_instruction(const ocode *r)
{
  return opt_has_second_word(s_opcode(r)) ? r->next->next : r->next;
}

// Whether the records from r are MOVFF FSR2L,FSR0L then MOVFF FSR2H,FSR0H
// (the high bytes named as the low ones at offset 1), in either order.
static bool s_is_fsr0_from_fsr2(const basic_block *block, const ocode *r)
{
  bool low = false, high = false;
  for (int i = 0; i < 2; ++i) {
    if (r == nullptr || s_opcode(r) != MOVFF || r->is_immutable || r->next->is_immutable ||
        r->data.inst.ins->from_inline_asm || r == block->eblock)
      return false;
    const operand &from = r->data.inst.ins->operand[0], &to = r->next->data.inst.ins->operand[0];
    if (from.type != SYMBOL_OP || to.type != SYMBOL_OP || from.data.symbol.sym != FSR2Lsym ||
        to.data.symbol.sym != FSR0Lsym || from.data.symbol.offset != to.data.symbol.offset)
      return false;
    (from.data.symbol.offset == 0 ? low : high) = true;
    r = r->next == block->eblock ? nullptr : r->next->next;
  }
  return low && high;
}

// How the instruction at r reaches FSR0 and FSR2, for a walk: false when it
// cannot be part of one; else *at moves by the steps it makes of FSR0, and
// *accesses counts its accesses through FSR0.
static bool s_walk_step(ocode *r, int *at, int *accesses)
{
  const int opcode = s_opcode(r);
  *accesses = 0;
  if (r->data.inst.ins->from_inline_asm)
    return false;
  if (s_is_literal_operation(opcode))
    return true;
  if (!s_is_file_operation(opcode))
    return false;
  operand *ops[2];
  const int n = s_file_operands(r, ops);
  for (int i = 0; i < n; ++i) {
    if (ops[i]->type != SYMBOL_OP)
      return false;
    const symbol *sym = ops[i]->data.symbol.sym;
    if (s_is_fsr_byte(sym, 0) || s_is_fsr_byte(sym, 2) || s_is_fsr2_indirect(sym))
      return false;
    indirect_twin twin;
    if (!s_twin(sym, &twin))
      continue;
    if (ops[i]->data.symbol.offset != 0)
      return false;
    *at += twin.before + twin.after;
    ++*accesses;
  }
  return true;
}

// What becomes of FSR0 from r on in the block: read first, loaded whole
// first (LFSR, or both bytes written), or neither by the block's end. A
// return reads it where the function returns a structure (its caller copies
// the result from FSR0 on); otherwise FSR0 ends there.
static fsr0_fate s_fate_in_block(const basic_block *block, ocode *r, bool returns_through_fsr0)
{
  bool low = false, high = false;
  for (; r; r = r == block->eblock ? nullptr : r->next) {
    if (r->type == OC_BTFBS || r->type == OC_BTFBC) {
      const ocode_bit_test &test = r->data.branch.data;
      if (opt_bit_test_names_symbol(test) && (s_is_fsr_byte(test.sym, 0) || s_is_fsr0_indirect(test.sym)))
        return fsr0_fate::READ;
    }
    if (r->type != OC_INST)
      continue;
    const int opcode = s_opcode(r);
    const ins *inst = r->data.inst.ins;
    if ((opcode == RETURN || opcode == RETFIE || opcode == RETLW) && !inst->from_inline_asm)
      return returns_through_fsr0 ? fsr0_fate::READ : fsr0_fate::LOADED;
    if (inst->from_inline_asm || opt_is_call_opcode(opcode) || opt_is_procedure_return(opcode) ||
        opcode == GOTO || opt_is_extended_instruction(opcode))
      return fsr0_fate::READ;
    if (opcode == LFSR) {
      if (inst->operand[0].type == LITERAL_OP && inst->operand[0].data.literal == 0)
        return fsr0_fate::LOADED;
      r = r->next;
      continue;
    }
    operand *ops[2];
    const int n = opcode == WORD2 ? 0 : s_file_operands(r, ops);
    if (n == 0 && !s_is_literal_operation(opcode) && opcode != WORD2 && inst->operand[0].type == SYMBOL_OP &&
        (s_is_fsr_byte(inst->operand[0].data.symbol.sym, 0) || s_is_fsr0_indirect(inst->operand[0].data.symbol.sym)))
      return fsr0_fate::READ;  // a skip or test of FSR0's bytes
    for (int i = 0; i < n; ++i) {
      if (ops[i]->type != SYMBOL_OP)
        return fsr0_fate::READ;
      const symbol *sym = ops[i]->data.symbol.sym;
      if (s_is_fsr0_indirect(sym))
        return fsr0_fate::READ;
      if (!s_is_fsr_byte(sym, 0))
        continue;
      const bool written_only = (opcode == MOVFF && i == 1) || s_only_writes(opcode);
      if (!written_only || sym == FSR0sym)
        return fsr0_fate::READ;
      const int byte = ops[i]->data.symbol.offset + (sym == FSR0Hsym ? 1 : 0);
      (byte == 0 ? low : high) = true;
      if (low && high)
        return fsr0_fate::LOADED;
    }
  }
  return low || high ? fsr0_fate::READ : fsr0_fate::UNDECIDED;
}

// Whether some way on from r reads FSR0 before loading it: the rest of r's
// block, then the blocks after it. A block without a way on and without a
// return reads it.
static bool s_fsr0_read_after(const basic_block *block, ocode *r, bool returns_through_fsr0)
{
  const uint32_t seen = opt_new_walk();
  std::vector<std::pair<const basic_block *, ocode *>> pending{{block, r}};
  while (!pending.empty()) {
    auto [b, from] = pending.back();
    pending.pop_back();
    switch (from ? s_fate_in_block(b, from, returns_through_fsr0) : fsr0_fate::UNDECIDED) {
    case fsr0_fate::READ:
      return true;
    case fsr0_fate::LOADED:
      continue;
    case fsr0_fate::UNDECIDED:
      break;
    }
    if (b->succ == nullptr)
      return true;
    for (blockset *s = b->succ; s; s = s->next)
      if (opt_meet(s->node, seen))
        pending.push_back({s->node, s->node->bblock});
  }
  return false;
}

// The reduction into W (IORWF or ANDWF INDF0,W) with which a test of a
// local walks its bytes up to the top one, FSR0 left `at` bytes up (1 to 3):
// stepped back from the top byte, it reads the bytes between again on the
// way down (the same value, flags and all) so that FSR2 ends at the base.
// Only where none of those bytes is volatile.
static bool s_is_reduction_back(const ocode *r, int at, const frame_volatiles &frame)
{
  const ins *inst = r->data.inst.ins;
  if ((inst->opcode != IORWF && inst->opcode != ANDWF) || at < 1 || at > 3 ||
      inst->operand[0].type != SYMBOL_OP || inst->operand[0].data.symbol.sym != INDF0sym ||
      inst->operand[1].type != LITERAL_OP || inst->operand[1].data.literal != 0)
    return false;
  for (int k = 1; k < at; ++k)
    if (frame.contains(k))
      return false;
  return true;
}

// The one access through FSR0 of the instruction at r.
static operand *s_fsr0_operand(ocode *r)
{
  operand *ops[2];
  const int n = s_file_operands(r, ops);
  for (int i = 0; i < n; ++i)
    if (s_is_fsr0_indirect(ops[i]->data.symbol.sym))
      return ops[i];
  return nullptr;
}

// The register of FSR2 that reaches the byte `at` bytes from the base and
// leaves FSR2 at the base (at is -1, 0 or 1).
static symbol *s_back_to_base(int at) { return at > 0 ? POSTDEC2sym : at < 0 ? POSTINC2sym : INDF2sym; }

// Rewrites the walk that follows the FSR0 load at `load` in the block, if
// it qualifies; 1 when rewritten. The walk ends at its last access through
// FSR0 where FSR0 is back at the base after it, or where that access reaches
// the byte next to the base or the base itself without a pre-increment (its
// step then goes back to the base instead), or where it is the reduction
// that steps back; else at the last instruction after which FSR0 is back.
static int s_rewrite_walk(basic_block *block, ocode *load, bool returns_through_fsr0,
                          const frame_volatiles &frame)
{
  ocode *first = load->next->next->next->next;
  ocode *back_at_base = nullptr;  // the last instruction after which FSR0 is at the base
  ocode *last = nullptr;          // the last instruction that goes through FSR0
  int at = 0, at_before_last = 0, at_after_last = 0, last_accesses = 0;
  for (ocode *r = first; r && r->type == OC_INST;) {
    ocode *next = s_after_instruction(r);
    const int before = at;
    int accesses = 0;
    if (!s_walk_step(r, &at, &accesses))
      break;
    if (accesses > 0) {
      last = r;
      at_before_last = before;
      at_after_last = at;
      last_accesses = accesses;
      if (at == 0)
        back_at_base = r;
    }
    if ((opt_has_second_word(s_opcode(r)) ? r->next : r) == block->eblock)
      break;
    r = next;
  }
  if (last == nullptr)
    return 0;
  ocode *end = back_at_base;
  symbol *last_register = nullptr;  // what the last access becomes, where it changes
  int reread = 0;                   // bytes read again on the way back
  const symbol *last_sym = last_accesses == 1 ? s_fsr0_operand(last)->data.symbol.sym : nullptr;
  const bool steps_back = last_accesses == 1 && at_before_last >= -1 && at_before_last <= 1 &&
                          (last_sym == INDF0sym || last_sym == POSTINC0sym || last_sym == POSTDEC0sym);
  if (last != back_at_base && steps_back) {
    end = last;
    last_register = s_back_to_base(at_before_last);
  } else if (last != back_at_base && s_is_reduction_back(last, at_after_last, frame)) {
    end = last;
    last_register = POSTDEC2sym;
    reread = at_after_last - 1;
  }
  if (end == nullptr)
    return 0;
  ocode *after_end = opt_has_second_word(s_opcode(end)) ? end->next : end;
  if (s_fsr0_read_after(block, after_end == block->eblock ? nullptr : after_end->next, returns_through_fsr0))
    return 0;
  for (ocode *r = first;; r = s_after_instruction(r)) {
    operand *ops[2];
    const int n = s_file_operands(r, ops);
    for (int i = 0; i < n; ++i) {
      indirect_twin twin;
      if (s_twin(ops[i]->data.symbol.sym, &twin))
        ops[i]->data.symbol.sym = r == end && last_register ? last_register : twin.fsr2;
    }
    if (r == end)
      break;
  }
  for (int k = 0; k < reread; ++k) {
    ocode *again = ocodeInst(inst_copy(end->data.inst.ins), end->line, end->file);
    opt_insert_after(end, again);
    if (block->eblock == end)
      block->eblock = again;
  }
  for (int i = 0; i < 4; ++i) {
    ocode *next = load->next;
    remove_instruction_from_block(block, load);
    load = next;
  }
  return 1;
}

int opt_walk_frame_through_fsr2(basic_block *first, bool returns_through_fsr0)
{
  int changed = 0;
  const frame_volatiles frame = opt_frame_volatiles(first->bblock);
  for (basic_block *b = first; b; b = b->next)
    for (ocode *r = b->bblock; r; r = r == b->eblock ? nullptr : r->next) {
      if (!s_is_fsr0_from_fsr2(b, r) || r->next->next->next == b->eblock)
        continue;
      ocode *walk = r->next->next->next->next;  // the load goes when rewritten
      if (s_rewrite_walk(b, r, returns_through_fsr0, frame)) {
        changed = 1;
        r = walk;
      }
    }
  return changed;
}
