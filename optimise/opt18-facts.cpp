// Block-local knowledge about data-memory bytes and the effect of each
// instruction on it.
#include "optimise/opt18-facts.h"

#include <algorithm>

#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-mode.h"
#include "optimise/opt18-volatile.h"
#include "support/compiler_assert.h"

bool opt_is_indirect_register(const symbol *sym)
{
  if (sym == nullptr)
    return false;
  const symbol *indirect[] = {INDF0sym,   INDF1sym,   INDF2sym,   POSTINC0sym, POSTINC1sym,
                              POSTINC2sym, POSTDEC0sym, POSTDEC1sym, POSTDEC2sym, PREINC0sym,
                              PREINC1sym,  PREINC2sym,  PLUSW0sym,  PLUSW1sym,   PLUSW2sym};
  return std::find(std::begin(indirect), std::end(indirect), sym) != std::end(indirect);
}

bool opt_is_near(const symbol *sym)
{
  return sym && sym->type == VARIABLE && sym->data.var.type && sym->data.var.type->range == NEAR_RANGE;
}

// ---- the fact list ---------------------------------------------------------------

// The bytes of the frame, [FSR2+k], are named in facts by offset under this
// symbol: only ever as the source of a copy, and only while FSR2 stays.
static symbol s_frame_symbol;
static location s_frame_byte(int32_t k) { return {&s_frame_symbol, k}; }
static bool s_is_frame(location loc) { return loc.sym == &s_frame_symbol; }

static void s_forget_frame(fact_list &list)
{
  auto stale = [](const known_fact &f) { return f.kind == FACT_COPY && s_is_frame(f.from); };
  list.facts.erase(std::remove_if(list.facts.begin(), list.facts.end(), stale), list.facts.end());
}

void opt_forget_location(fact_list &list, location loc)
{
  auto stale = [&](const known_fact &f) { return f.dst == loc || (f.kind == FACT_COPY && f.from == loc); };
  list.facts.erase(std::remove_if(list.facts.begin(), list.facts.end(), stale), list.facts.end());
  // FSR2 moves: the frame's bytes are others.
  if (loc.sym == FSR2Lsym || loc.sym == FSR2Hsym)
    s_forget_frame(list);
}

void opt_forget_all(fact_list &list) { list.facts.clear(); }

// Bytes that a fact may describe: the plain ones.
static bool s_can_hold_facts(location loc) { return opt_is_plain_byte(loc.sym, loc.offset); }

void opt_add_copy(fact_list &list, location dst, location src)
{
  if (s_is_frame(src)) {
    if (list.frame && !list.frame->contains(src.offset) && s_can_hold_facts(dst))
      list.facts.push_back({dst, FACT_COPY, 0, src, 0});
    return;
  }
  if (dst == src || !s_can_hold_facts(dst) || !s_can_hold_facts(src))
    return;
  size_t old = list.facts.size();
  list.facts.push_back({dst, FACT_COPY, 0, src, 0});
  for (size_t i = old; i-- > 0;) {
    known_fact inherited = list.facts[i];
    if (!(inherited.dst == src))
      continue;
    inherited.dst = dst;
    if (inherited.kind == FACT_COPY && inherited.from == dst)
      continue;
    list.facts.push_back(inherited);
  }
}

void opt_add_constant(fact_list &list, location dst, int32_t value)
{
  if (s_can_hold_facts(dst))
    list.facts.push_back({dst, FACT_CONSTANT, value & 0xff, {}, 0});
}

void opt_add_address(fact_list &list, location dst, location addressed, int16_t reloct)
{
  if (s_can_hold_facts(dst))
    list.facts.push_back({dst, FACT_ADDRESS, 0, addressed, reloct});
}

static bool s_holds(const fact_list &list, const known_fact &wanted)
{
  for (auto f = list.facts.rbegin(); f != list.facts.rend(); ++f) {
    if (!(f->dst == wanted.dst) || f->kind != wanted.kind)
      continue;
    switch (wanted.kind) {
    case FACT_CONSTANT:
      if (f->value == wanted.value)
        return true;
      break;
    case FACT_ADDRESS:
      if (f->from == wanted.from && f->reloct == wanted.reloct)
        return true;
      break;
    case FACT_COPY:
      if (f->from == wanted.from)
        return true;
      break;
    }
  }
  return false;
}

bool opt_has_copy(const fact_list &list, location dst, location src)
{
  return s_holds(list, {dst, FACT_COPY, 0, src, 0});
}

bool opt_has_constant(const fact_list &list, location dst, int32_t value)
{
  return s_holds(list, {dst, FACT_CONSTANT, value, {}, 0});
}

bool opt_has_address(const fact_list &list, location dst, location addressed, int16_t reloct)
{
  return s_holds(list, {dst, FACT_ADDRESS, 0, addressed, reloct});
}

// ---- register groups --------------------------------------------------------------

static symbol *s_fsr_low(int n) { return n == 0 ? FSR0Lsym : n == 1 ? FSR1Lsym : FSR2Lsym; }
static symbol *s_fsr_high(int n) { return n == 0 ? FSR0Hsym : n == 1 ? FSR1Hsym : FSR2Hsym; }

// FSRn's two bytes under both of their names. No fact names an indirect
// register, so nothing about INDFn needs dropping when the FSR moves.
static void s_forget_fsr(fact_list &list, int n)
{
  opt_forget_location(list, {s_fsr_low(n), 0});
  opt_forget_location(list, {s_fsr_low(n), 1});
  opt_forget_location(list, {s_fsr_high(n), 0});
}

static void s_forget_tblptr(fact_list &list)
{
  for (location loc : {location{TBLPTRLsym, 0}, location{TBLPTRHsym, 0}, location{TBLPTRUsym, 0},
                       location{TBLPTRLsym, 1}, location{TBLPTRLsym, 2}, location{TBLPTRHsym, 1}})
    opt_forget_location(list, loc);
}

// W changed. (PLUSWn, whose byte depends on W, never holds a fact.)
static void s_forget_w(fact_list &list) { opt_forget_location(list, {WREGsym, 0}); }
static void s_forget_status(fact_list &list) { opt_forget_location(list, {STATUSsym, 0}); }

// The FSR that a read or write through the symbol steps, or -1.
static int s_stepped_fsr(const symbol *sym)
{
  for (int n = 0; n < 3; ++n) {
    const symbol *stepping[] = {n == 0 ? POSTINC0sym : n == 1 ? POSTINC1sym : POSTINC2sym,
                                n == 0 ? POSTDEC0sym : n == 1 ? POSTDEC1sym : POSTDEC2sym,
                                n == 0 ? PREINC0sym : n == 1 ? PREINC1sym : PREINC2sym};
    if (sym && std::find(std::begin(stepping), std::end(stepping), sym) != std::end(stepping))
      return n;
  }
  return -1;
}

// A read through POSTINCn, POSTDECn or PREINCn moves FSRn.
static void s_note_read(fact_list &list, const symbol *sym)
{
  int n = s_stepped_fsr(sym);
  if (n >= 0)
    s_forget_fsr(list, n);
}

static const symbol *s_storage(const symbol *sym);

// The variable FSR0 points into when the facts give both of its bytes as the
// parts of one address (as LFSR or MOVLW low/high load them): an array or a
// structure, in data memory, not volatile and no register of the compiler's,
// so that a write through FSR0 that stays within the object, as C requires,
// reaches none of the other bytes the facts describe. Null otherwise.
static const symbol *s_fsr0_object(const fact_list &list)
{
  for (const known_fact &f : list.facts) {
    if (f.kind != FACT_ADDRESS || f.reloct != RELOCT_LOW || !(f.dst == location{FSR0Lsym, 0}))
      continue;
    if (!s_holds(list, {{FSR0Lsym, 1}, FACT_ADDRESS, 0, f.from, RELOCT_HIGH}) &&
        !s_holds(list, {{FSR0Hsym, 0}, FACT_ADDRESS, 0, f.from, RELOCT_HIGH}))
      continue;
    const symbol *sym = f.from.sym;
    if (!sym || sym->type != VARIABLE || gen_is_register_symbol(sym))
      return nullptr;
    const type_node *type = sym->data.var.type;
    if (!type || type->location == ROM_LOC || (type->type != ARRAY_TYPE && type->type != SUE_TYPE))
      return nullptr;
    for (const type_node *t = type; t; t = t->type == ARRAY_TYPE ? t->next : nullptr)
      if (t->qualifiers & TQ_VOLATILE)
        return nullptr;
    return sym;
  }
  return nullptr;
}

// A write through FSR0 may reach any byte, or only those of the object the
// facts say it points into; FSR1 and FSR2 point into the software stack,
// which no fact describes, so a write through them only matters when it
// steps the FSR.
static void s_note_write(fact_list &list, const symbol *sym)
{
  if (sym == INDF0sym || sym == POSTINC0sym || sym == POSTDEC0sym || sym == PREINC0sym || sym == PLUSW0sym) {
    const symbol *object = s_storage(s_fsr0_object(list));
    if (object == nullptr) {
      opt_forget_all(list);
      return;
    }
    auto stale = [&](const known_fact &f) {
      return s_storage(f.dst.sym) == object || (f.kind == FACT_COPY && s_storage(f.from.sym) == object);
    };
    list.facts.erase(std::remove_if(list.facts.begin(), list.facts.end(), stale), list.facts.end());
  }
  s_note_read(list, sym);
}

// ---- instructions ----------------------------------------------------------------

static bool s_is_symbol(const operand &op) { return op.type == SYMBOL_OP; }

// The byte W holds, where the facts know it.
static bool s_w_constant(const fact_list &list, int32_t *value)
{
  for (auto f = list.facts.rbegin(); f != list.facts.rend(); ++f)
    if (f->kind == FACT_CONSTANT && f->dst == location{WREGsym, 0}) {
      *value = f->value;
      return true;
    }
  return false;
}

// A file operand that names a byte of the frame, [FSR2+k] with k known: the
// extended set's literal operands below the access bank's registers, INDF2,
// and PLUSW2 with W known.
static bool s_frame_operand(const fact_list &list, const operand &f, location *byte)
{
  if (f.type == LITERAL_OP && opt_extended_mode && (f.data.literal & 0xff) < 0x60) {
    *byte = s_frame_byte(f.data.literal & 0xff);
    return true;
  }
  if (f.type != SYMBOL_OP)
    return false;
  if (f.data.symbol.sym == INDF2sym) {
    *byte = s_frame_byte(0);
    return true;
  }
  int32_t w;
  if (f.data.symbol.sym == PLUSW2sym && s_w_constant(list, &w)) {
    *byte = s_frame_byte(static_cast<int8_t>(w & 0xff));
    return true;
  }
  return false;
}

// A write through a file operand: of one byte of the frame, of one the
// facts cannot tell (through FSR2 with W unknown, FSR2 stepping), or of a
// temporary of the software stack below FSR1, which the frame is safest
// taken to reach too.
static void s_write_frame(fact_list &list, const operand &f)
{
  location byte;
  if (s_frame_operand(list, f, &byte)) {
    opt_forget_location(list, byte);
    return;
  }
  const symbol *sym = f.type == SYMBOL_OP ? f.data.symbol.sym : nullptr;
  if (f.type == LITERAL_OP || sym == PLUSW2sym || sym == POSTINC2sym || sym == POSTDEC2sym || sym == PREINC2sym ||
      sym == INDF1sym || sym == PLUSW1sym || sym == POSTDEC1sym)
    s_forget_frame(list);
}

bool opt_frame_source(const fact_list &list, const ins *inst, location *byte)
{
  if (!list.frame)
    return false;
  const operand &f = inst->operand[0];
  if (inst->opcode == MOVSF)
    *byte = s_frame_byte(f.data.literal & 0xff);
  else if (inst->opcode != MOVFF || f.type != SYMBOL_OP || !s_frame_operand(list, f, byte))
    return false;
  return !list.frame->contains(byte->offset);
}

// The symbol that owns the storage a symbol names.
static const symbol *s_storage(const symbol *sym)
{
#if !KORVASH_EXTENDED_MODE
  if (sym && sym->alias)
    return sym->alias;
#endif
  return sym;
}

bool operator==(const location &a, const location &b)
{
  return a.offset == b.offset && (a.sym == b.sym || s_storage(a.sym) == s_storage(b.sym));
}

location opt_operand_location(const operand &op) { return {op.data.symbol.sym, op.data.symbol.offset}; }
static location s_location(const operand &op) { return opt_operand_location(op); }

bool opt_is_file_operation(int opcode) { return effects_of(opcode).file == FILE_USE_RESULT; }

// The d bit of an f,d instruction.
static int s_destination_bit(const ins *inst)
{
  KORVASH_ASSERT(inst->operand[1].type == LITERAL_OP);
  return inst->operand[1].data.literal;
}

// The d bit of MOVF as the pass reads it: checked like any other, or as the
// object writer encodes it, where only a literal operand sets bits and any
// other operand leaves d at 0 (W).
static int s_movf_destination_bit(const ins *inst, movf_destination reading)
{
  if (reading == MOVF_D_CHECKED)
    return s_destination_bit(inst);
  const operand &d = inst->operand[1];
  return d.type == LITERAL_OP ? d.data.literal : 0;
}

// The FSR number of LFSR, ADDFSR and SUBFSR.
static int s_fsr_number(const ins *inst)
{
  const operand &op = inst->operand[0];
  KORVASH_ASSERT(op.type == LITERAL_OP && op.data.literal >= 0 && op.data.literal <= 2);
  return op.data.literal;
}

static ocode *s_second_word(ocode *record)
{
  ocode *second = record->next;
  KORVASH_ASSERT(second && second->type == OC_INST && second->data.inst.ins->opcode == WORD2);
  return second;
}

// A written byte: facts about it and copies of it go; a write through an FSR
// also changes what the FSR may have reached.
static void s_write(fact_list &list, location loc)
{
  s_note_write(list, loc.sym);
  opt_forget_location(list, loc);
}

// A read-modify-write of the byte (bit operations, CLRF, SETF, NEGF).
static void s_update(fact_list &list, location loc)
{
  s_note_read(list, loc.sym);
  s_write(list, loc);
}

// The facts that LFSR n,a leaves about FSRnL and FSRnH: 2, or 0 when the
// address has no such description.
static int s_lfsr_facts(const ins *inst, known_fact out[2])
{
  int n = s_fsr_number(inst);
  location low = {s_fsr_low(n), 0}, high = {s_fsr_low(n), 1};
  const operand &address = inst->operand[1];
  if (address.type == LITERAL_OP) {
    out[0] = {low, FACT_CONSTANT, address.data.literal & 0xff, {}, 0};
    out[1] = {high, FACT_CONSTANT, (address.data.literal >> 8) & 0xff, {}, 0};
    return 2;
  }
  if (address.type != SYMBOL_OP)
    return 0;
  // The bytes are described as MOVLW would load them, so that an LFSR and a
  // load through W of the same address compare equal.
  int16_t low_part, high_part;
  if (address.reloct == RELOCT_LFSR) {
    low_part = RELOCT_LOW;
    high_part = RELOCT_HIGH;
  } else if (address.reloct == RELOCT_SCNEND_LFSR) {
    low_part = RELOCT_SCNEND_LOW;
    high_part = RELOCT_SCNEND_HIGH;
  } else {
    return 0;
  }
  out[0] = {low, FACT_ADDRESS, 0, s_location(address), low_part};
  out[1] = {high, FACT_ADDRESS, 0, s_location(address), high_part};
  return 2;
}

bool opt_lfsr_is_redundant(const fact_list &list, const ins *inst)
{
  known_fact loaded[2];
  return s_lfsr_facts(inst, loaded) == 2 && s_holds(list, loaded[0]) && s_holds(list, loaded[1]);
}

// MOVLW and MOVLB: the register holds the literal or the relocated part of
// the address.
static void s_load_register(fact_list &list, location reg, const operand &value)
{
  if (value.type == LITERAL_OP)
    opt_add_constant(list, reg, value.data.literal);
  else if (value.type == SYMBOL_OP)
    opt_add_address(list, reg, s_location(value), value.reloct);
  else
    KORVASH_ASSERT(!"MOVLW or MOVLB without a literal or symbol operand");
}

bool opt_load_is_redundant(const fact_list &list, location reg, const operand &value)
{
  if (value.type == LITERAL_OP)
    return opt_has_constant(list, reg, value.data.literal);
  if (value.type == SYMBOL_OP)
    return opt_has_address(list, reg, s_location(value), value.reloct);
  KORVASH_ASSERT(!"MOVLW or MOVLB without a literal or symbol operand");
  return false;
}

// ---- what an instruction changes -----------------------------------------------

// The file register as the instruction reads and writes it: a write goes
// through the frame or an FSR, a read through POSTINCn and the like steps
// its FSR. A write of what was read (MOVF f,F) changes nothing.
static void s_apply_file(fact_list &list, const ins *inst, const instruction_effects &e, int d)
{
  if (e.file == FILE_USE_NONE)
    return;
  const operand &f = inst->operand[0];
  const bool changed = effects_changes_file(e, d);
  if (changed)
    s_write_frame(list, f);
  if (!opt_names_file_register(f))
    return;
  if (!changed)
    s_note_read(list, f.data.symbol.sym);
  else if (effects_reads_file(e))
    s_update(list, s_location(f));
  else
    s_write(list, s_location(f));
}

// The destination that the second word names: a file register, or a byte
// of the frame.
static void s_apply_second_word(fact_list &list, const instruction_effects &e, const operand &to)
{
  if (e.second_word == SECOND_WORD_FILE) {
    s_write_frame(list, to);
    s_write(list, s_location(to));
  } else if (e.second_word == SECOND_WORD_FRAME) {
    opt_forget_location(list, s_frame_byte(to.data.literal & 0xff));
  }
}

// The registers of the set that the instruction writes.
static void s_forget_registers(fact_list &list, const ins *inst, uint32_t written)
{
  if (written & EFFECT_W)
    s_forget_w(list);
  if (written & EFFECT_BSR)
    opt_forget_location(list, {BSRsym, 0});
  if (written & EFFECT_PROD)
    for (location loc : {location{PRODLsym, 0}, location{PRODLsym, 1}, location{PRODHsym, 0}})
      opt_forget_location(list, loc);
  if (written & EFFECT_TBLPTR)
    s_forget_tblptr(list);
  if (written & EFFECT_TABLAT)
    opt_forget_location(list, {TABLATsym, 0});
  if (written & EFFECT_FSR)
    s_forget_fsr(list, s_fsr_number(inst));
  if (written & EFFECT_FSR2)
    s_forget_fsr(list, 2);
  if (written & EFFECT_FRAME)  // a byte the second word names is that byte alone
    s_forget_frame(list);
  if (written & EFFECT_STACK)
    for (location loc :
         {location{TOSsym, 0}, location{TOSsym, 1}, location{TOSsym, 2}, location{STKPTRsym, 0}})
      opt_forget_location(list, loc);
  if (written & EFFECT_FLAGS)
    s_forget_status(list);
}

// The byte of the frame a move reads, where the facts tell it; read before
// the instruction changes anything (PLUSW2 with W known).
static bool s_frame_source(const fact_list &list, const ins *inst, location *byte)
{
  const operand &f = inst->operand[0];
  switch (inst->opcode) {
  case MOVF:
    // A literal operand is a frame byte only through the access bank.
    return (f.type != LITERAL_OP || (inst->operand[2].type == LITERAL_OP && inst->operand[2].data.literal == 0)) &&
           s_frame_operand(list, f, byte);
  case MOVFF:
    return s_frame_operand(list, f, byte);
  case MOVSF:
    *byte = s_frame_byte(f.data.literal & 0xff);
    return true;
  default:
    return false;
  }
}

// What the moves leave: the byte they copied, the constant or the address
// they loaded.
static void s_add_stored(fact_list &list, const ins *inst, int d, const operand &to, const location *frame_byte)
{
  const operand &f = inst->operand[0];
  switch (inst->opcode) {
  case MOVF:
    if (d == 0 && opt_names_file_register(f))
      opt_add_copy(list, {WREGsym, 0}, s_location(f));
    if (d == 0 && frame_byte)
      opt_add_copy(list, {WREGsym, 0}, *frame_byte);
    return;
  case MOVWF:
    if (opt_names_file_register(f))
      opt_add_copy(list, s_location(f), {WREGsym, 0});
    return;
  case CLRF:
  case SETF:
    if (opt_names_file_register(f))
      opt_add_constant(list, s_location(f), inst->opcode == CLRF ? 0 : 0xff);
    return;
  case MOVFF:
    opt_add_copy(list, s_location(to), s_location(f));
    if (frame_byte)
      opt_add_copy(list, s_location(to), *frame_byte);
    return;
  case MOVSF:
    opt_add_copy(list, s_location(to), *frame_byte);
    return;
  case MOVLW:
    s_load_register(list, {WREGsym, 0}, f);
    return;
  case MOVLB:
    s_load_register(list, {BSRsym, 0}, f);
    return;
  case LFSR: {
    known_fact loaded[2];
    for (int i = 0, count = s_lfsr_facts(inst, loaded); i < count; ++i)
      list.facts.push_back(loaded[i]);
    return;
  }
  default:
    return;
  }
}

// The instructions of the core that no compiled code holds.
static bool s_never_compiled(int opcode)
{
  return opcode == HALT || opcode == STOP || opcode == LOG || opcode == PAUSE || opcode == TRAP || opcode == TRET;
}

// The d bit as the pass reads it; 1 (the file register) without one.
static int s_destination(const ins *inst, const instruction_effects &e, movf_destination movf)
{
  if (inst->opcode == MOVF)
    return s_movf_destination_bit(inst, movf);
  return e.operands.dest >= 0 ? s_destination_bit(inst) : 1;
}

// A move between files that names a byte by its address may reach any
// named byte.
static bool s_moves_by_address(const ins *inst, const instruction_effects &e, const operand &to)
{
  if (e.second_word != SECOND_WORD_FILE)
    return false;
  return to.type != SYMBOL_OP || (e.full_address && !s_is_symbol(inst->operand[0]));
}

ocode *opt_apply_instruction(fact_list &list, ocode *record, movf_destination movf)
{
  KORVASH_ASSERT(record->type == OC_INST);
  ins *inst = record->data.inst.ins;
  KORVASH_ASSERT(opt_extended_mode || !opt_is_extended_instruction(inst->opcode));
  if (inst->from_inline_asm) {
    opt_forget_all(list);
    return record;
  }
  const instruction_effects &e = effects_of(inst->opcode);
  KORVASH_ASSERT(e.type != 0 && !s_never_compiled(inst->opcode));
  ocode *last = e.second_word == SECOND_WORD_NONE ? record : s_second_word(record);
  static const operand no_operand{};
  const operand &to = e.second_word == SECOND_WORD_NONE ? no_operand : last->data.inst.ins->operand[0];
  if (e.flow == FLOW_CALL || s_moves_by_address(inst, e, to)) {
    opt_forget_all(list);
    return last;
  }
  const int d = s_destination(inst, e, movf);
  const int s = e.operands.fast >= 0 ? inst->operand[e.operands.fast].data.literal : 0;
  location frame_byte;
  const bool from_frame = s_frame_source(list, inst, &frame_byte);
  // The data first, then what it leaves, then the flags set on the result.
  s_apply_file(list, inst, e, d);
  s_apply_second_word(list, e, to);
  const uint32_t written = effects_writes(e, d, s);
  const uint32_t named = e.second_word == SECOND_WORD_FRAME ? static_cast<uint32_t>(EFFECT_FRAME) : 0u;
  s_forget_registers(list, inst, written & ~(EFFECT_FLAGS | named));
  s_add_stored(list, inst, d, to, from_frame ? &frame_byte : nullptr);
  s_forget_registers(list, inst, written & EFFECT_FLAGS);
  return last;
}

