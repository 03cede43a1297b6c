#include "optimise/opt18-banking.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "optimise/opt18-bb.h"
#include "optimise/opt18-facts.h"
#include "optimise/opt18-flags.h"
#include "optimise/opt18-mode.h"
#include "options/options.h"
#include "support/compiler_assert.h"
#include "support/list.h"
#include "translate/trn18.h"

namespace {

// ---- the kill rule of the facts ----
//
// The pass keeps three facts: the bank BSR selects (bank_state), the value
// W holds (wreg_state) and what FSR0 points at (fsr0_state). The records
// that set a fact are followed where they are walked (MOVLB, the W
// instructions, the FSR0 loads); every other way a fact dies is this one
// table, which the walk of a block and the look back over a block's end
// (opt_block_leaves_bank_of) both read through record_kills:
//
//   record                                             bank  W     FSR0
//   pushed or popped temporaries, a function's entry    dies  dies  dies
//   in-line assembly, a call                            dies  dies  dies
//   a write of BSR (f instruction, MOVWF, MOVFF, MOVSF) dies
//   a write through FSR0 not proven to miss BSR and W   dies  dies  dies
//   MOVSF into WREG                                                 dies (W)
//
// (The last row's mark is W's.) A write through FSR0 misses BSR and W when
// the walk knows FSR0 points into data memory (fsr0_write_misses_bsr_and_w);
// a look back knows nothing of FSR0, so there such a write kills.
enum : unsigned { KILLS_BANK = 1, KILLS_W = 2, KILLS_FSR0 = 4, KILLS_ALL = 7 };

struct block_walk;
bool record_is_frame_or_entry(const ocode *record, const block_walk *);
bool record_is_asm_or_call(const ocode *record, const block_walk *);
bool record_writes_bsr(const ocode *record, const block_walk *);
bool record_writes_through_fsr0(const ocode *record, const block_walk *walk);
bool record_moves_into_wreg(const ocode *record, const block_walk *);

struct kill_rule {
  bool (*applies)(const ocode *record, const block_walk *walk);  // walk null: looked back at
  unsigned kills;
};

const kill_rule KILL_RULES[] = {
    {record_is_frame_or_entry, KILLS_ALL},   {record_is_asm_or_call, KILLS_ALL},
    {record_writes_bsr, KILLS_BANK},         {record_writes_through_fsr0, KILLS_ALL},
    {record_moves_into_wreg, KILLS_W},
};

unsigned record_kills(const ocode *record, const block_walk *walk)
{
  unsigned kills = 0;
  for (const kill_rule &rule : KILL_RULES)
    if (rule.applies(record, walk))
      kills |= rule.kills;
  return kills;
}

// ---- what is known about BSR and W ----

enum : unsigned {
  BANK_KNOWN_SYMBOL = 1,   // BSR selects the bank of sym + offset
  BANK_KNOWN_SECTION = 2,  // ... the bank of the section section_name
  BANK_KNOWN_NUMBER = 4,   // ... bank number bank
  BANK_KNOWN_MASK = 7,
};

// Every fact a state holds names the one bank BSR selects, so a state is a
// set of facts that are all true at its point in the program.
struct bank_state {
  unsigned known = 0;  // 0: nothing known
  symbol *sym = nullptr;
  int32_t offset = 0;  // byte of sym whose bank was selected
  const char *section_name = nullptr;
  int32_t bank = 0;
};

// value is kept unreduced: it equals W modulo 256.
struct wreg_state {
  unsigned known = 0;  // bit 0: value is W; bit 1: W is FSR2L + frame_k (within a block only)
  int32_t value = 0;
  int32_t frame_k = 0;
};

enum : unsigned { W_FROM_FRAME_POINTER = 2 };

// A write through FSR0 changes BSR (0xFE0) or W (0xFE8) only when FSR0
// points there. It does not when FSR0 was loaded with the address of a byte
// of data memory and stepped since by at most FSR0_SAFE_STEPS upwards: data
// memory ends below the special registers (0xF60 on), and BSR lies 0x81
// bytes above that. A byte below the loaded one is not taken (from 0x000 a
// step down wraps to 0xFFF). The loads known to give a data byte are a frame
// byte as the frame sequence forms it (FSR0L from FSR2L + k through W, FSR0H
// copied from FSR2H: the software stack lies within one bank unless it may
// span banks, when the sequence adds the carry to FSR0H and the pointer is
// not taken) and LFSR 0 with a byte of a data object this unit defines.
// A pointer the program holds, or any other FSR0 load, is not known.
// While FSR0 still holds what LFSR loaded, a byte of such an object, a write
// through PLUSW0 with W unknown is an element at a computed index of that
// object (a[i] = x), which C keeps within the object: it misses BSR and W.
constexpr int32_t FSR0_SAFE_STEPS = 0x80;

enum : unsigned {
  FSR0_POINTS_INTO_DATA = 1,  // FSR0 is a data byte plus step
  FSR0_LOW_FROM_FRAME = 2,    // FSR0L is FSR2L + frame_k (modulo 256)
  FSR0_HIGH_FROM_FRAME = 4,   // FSR0H is FSR2H
  FSR0_LOADED_OBJECT = 8,     // FSR0 is as LFSR loaded it, a byte of a data object
};

struct fsr0_state {
  unsigned known = 0;
  int32_t step = 0;
  int32_t frame_k = 0;
};

const fsr0_state FSR0_UNKNOWN{};

const bank_state BANK_UNKNOWN{};
const wreg_state WREG_UNKNOWN{};

struct block_knowledge {
  bank_state entry_bank, exit_bank;
  wreg_state entry_wreg, exit_wreg;
};

using knowledge_map = std::unordered_map<const basic_block *, block_knowledge>;

// ---- symbols ----

bool has_name(const symbol *sym, const char *name) { return sym && sym->name && strcmp(sym->name, name) == 0; }

bool is_bsr(const symbol *sym) { return sym && (sym == BSRsym || has_name(sym, "BSR")); }

// A file register reached through FSR0, which may point at any register,
// BSR and WREG among them (FSR1 and FSR2 are the stack and frame pointers).
bool is_through_fsr0(const symbol *sym)
{
  return sym && (sym == INDF0sym || sym == POSTINC0sym || sym == POSTDEC0sym || sym == PREINC0sym ||
                 sym == PLUSW0sym);
}

const symbol *symbol_of(const operand &op) { return op.type == SYMBOL_OP ? op.data.symbol.sym : nullptr; }

// Whether the size of the object's type is known without doubt.
bool size_is_known(const type_node *type)
{
  // Every dimension of an array must be given: a loop over any number.
  for (; type && type->type == ARRAY_TYPE; type = type->next)
    if (type->data.array.count <= 0)
      return false;
  if (type == nullptr)
    return false;
  switch (type->type) {
  case BASIC_TYPE:
    return type->data.basic.base == BT_CHAR || type->data.basic.base == BT_INT ||
           type->data.basic.base == BT_FLOAT || type->data.basic.base == BT_DOUBLE;
  case SUE_TYPE:
    return type->data.sue.tag && type->data.sue.tag->type;
  case POINTER_TYPE:
    return type->next && type->next->location && type->next->range;
  default:
    return false;
  }
}

// What the symbol list tells of the unit's data, read in one walk of the
// list and read again only when the list has changed: the bytes each
// section name holds (or that some object of it has no known size), and
// whether each variable lies in a relocatable data section (not in an
// absolute one, which could lie anywhere).
struct data_index {
  list_stamp stamp;
  std::unordered_map<std::string, int64_t> section_bytes;  // -1: some size unknown
  std::unordered_map<const symbol *, bool> relocatable;
};

data_index s_data_index;

const data_index &current_data_index()
{
  data_index &index = s_data_index;
  const list_stamp now = list_stamp_of(master_symbol_list);
  if (master_symbol_list && list_stamp_equal(index.stamp, now))
    return index;
  index = data_index{};
  index.stamp = now;
  if (master_symbol_list == nullptr)
    return index;
  bool absolute = false;
  for (void *p = list_first(master_symbol_list); p; p = list_next(p)) {
    const symbol *sym = *static_cast<symbol **>(p);
    if (sym == nullptr)
      continue;
    if (sym->type == SYM_SECTION && sym->data.marker.section)
      absolute = (sym->data.marker.section->attributes & SCN_ABSOLUTE) != 0;
    if (sym->type != VARIABLE)
      continue;
    index.relocatable[sym] = !absolute;
    if (!(sym->varlocate_flags & VARLOCATE_SECTION) || sym->varlocate_section == nullptr)
      continue;
    int64_t &bytes = index.section_bytes[sym->varlocate_section];
    if (bytes >= 0)
      bytes = size_is_known(sym->data.var.type) ? bytes + ll_sizeof_type(sym->data.var.type) : -1;
  }
  return index;
}

// Whether the data placed in the named section fit one bank: only then does
// the section lie within one bank.
bool section_fits_one_bank(const char *name)
{
  const data_index &index = current_data_index();
  if (index.stamp.source == nullptr)
    return false;
  auto found = index.section_bytes.find(name);
  return found == index.section_bytes.end() || (found->second >= 0 && found->second <= 256);
}

// Two bytes of one variable lie in one bank when they are the same byte, or
// when the variable cannot cross a bank boundary.
bool same_bank_bytes(const symbol *sym, int32_t a, int32_t b)
{
  if (a == b)
    return true;
  if (opt_object_may_cross_bank(sym))
    return false;
  const int32_t size = ll_sizeof_type(sym->data.var.type);
  return a >= 0 && b >= 0 && a < size && b < size;
}

bool same_section(const char *a, const char *b)
{
  return a && b && strcmp(a, b) == 0 && section_fits_one_bank(a);
}

// Names of the form "#group:member" share one bank per group.
bool same_bank_group(const symbol *known, const symbol *sym)
{
  const char *name = known->name;
  if (name == nullptr || name[0] != '#' || sym->name == nullptr)
    return false;
  const char *colon = strchr(name, ':');
  return colon && strncmp(sym->name, name, static_cast<size_t>(colon - name)) == 0;
}

// 1 when byte offset of sym is known to lie in the bank the state selects.
int s_is_sym_in_bank(const symbol *sym, int32_t offset, const bank_state &state)
{
  KORVASH_ASSERT(sym && sym->type == VARIABLE && sym->data.var.type &&
                 sym->data.var.type->location == RAM_LOC);
  if (state.known & BANK_KNOWN_SYMBOL) {
    if (state.sym == sym && same_bank_bytes(sym, state.offset, offset))
      return 1;
    if (same_bank_group(state.sym, sym))
      return 1;
  }
  if ((state.known & BANK_KNOWN_SECTION) && (sym->varlocate_flags & VARLOCATE_SECTION) &&
      same_section(state.section_name, sym->varlocate_section))
    return 1;
  if ((state.known & BANK_KNOWN_NUMBER) && (sym->varlocate_flags & VARLOCATE_BANK) &&
      state.bank == sym->varlocate_bank)
    return 1;
  return 0;
}

int s_is_in_bank(int32_t literal, const bank_state &state)
{
  return (state.known & BANK_KNOWN_NUMBER) && state.bank == (literal & 0xFF);
}

// Two exits agree when they are known to select the same bank.
bool banks_agree(const bank_state &a, const bank_state &c)
{
  if ((a.known & BANK_KNOWN_NUMBER) && (c.known & BANK_KNOWN_NUMBER))
    return a.bank == c.bank;
  if ((a.known & BANK_KNOWN_SECTION) && (c.known & BANK_KNOWN_SECTION) && a.section_name &&
      section_fits_one_bank(a.section_name))
    return same_section(a.section_name, c.section_name);
  if ((a.known & BANK_KNOWN_SYMBOL) && (c.known & BANK_KNOWN_SYMBOL))
    return a.sym == c.sym && same_bank_bytes(a.sym, a.offset, c.offset);
  return false;
}

bool wregs_agree(const wreg_state &a, const wreg_state &c)
{
  return (a.known & 1) && (c.known & 1) && a.value == c.value;
}

// ---- instructions ----

bool is_f_d_instruction(int opcode)
{
  switch (opcode) {
  case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF: case DECFSZ: case INCF:
  case INCFSZ: case INFSNZ: case IORWF: case MOVF: case RLCF: case RLNCF: case RRCF: case RRNCF:
  case SUBFWB: case SUBWF: case SUBWFB: case SWAPF: case XORWF:
    return true;
  default:
    return false;
  }
}

bool is_f_instruction(int opcode)
{
  switch (opcode) {
  case BCF: case BSF: case BTG: case CLRF: case NEGF: case SETF:
    return true;
  default:
    return false;
  }
}

bool destination_is_w(const ins *inst)
{
  const operand &d = inst->operand[1];
  return d.type == LITERAL_OP && d.data.literal == 0;
}

int s_does_clobber_w(const ocode *record)
{
  if (record->type != OC_INST)
    return 0;
  const ins *inst = record->data.inst.ins;
  if (inst->opcode > XORWF)
    return 0;
  const bool first_is_wreg = has_name(symbol_of(inst->operand[0]), "WREG");
  switch (inst->opcode) {
  case ADDLW: case ANDLW: case DAW: case IORLW: case MOVLW: case RETLW: case SUBLW: case XORLW:
    return 1;
  case WORD2:
    return first_is_wreg && inst->operand[0].reloct == RELOCT_MOVFF2;
  default:
    if (is_f_d_instruction(inst->opcode))
      return first_is_wreg || destination_is_w(inst);
    if (is_f_instruction(inst->opcode))
      return first_is_wreg;
    return 0;
  }
}

// The file register the instruction word writes, or null.
const symbol *file_register_written(const ins *inst)
{
  if (is_f_d_instruction(inst->opcode))
    return destination_is_w(inst) ? nullptr : symbol_of(inst->operand[0]);
  if (is_f_instruction(inst->opcode) || inst->opcode == MOVWF)
    return symbol_of(inst->operand[0]);
  if (inst->opcode == WORD2 && inst->operand[0].reloct == RELOCT_MOVFF2)
    return symbol_of(inst->operand[0]);  // destination of MOVFF, MOVSF
  return nullptr;
}

void replace_instruction(ocode *record, ins *inst)
{
  free(record->data.inst.ins);
  record->data.inst.ins = inst;
}

bool is_movff_word2(const ocode *record)
{
  return record && record->type == OC_INST && record->data.inst.ins->opcode == WORD2;
}

// ---- FSR0 ----

bool is_fsr_byte(const operand &op, int n, bool high)
{
  const symbol *sym = symbol_of(op);
  if (sym == nullptr)
    return false;
  symbol *low = n == 0 ? FSR0Lsym : n == 1 ? FSR1Lsym : FSR2Lsym;
  symbol *pair = n == 0 ? FSR0sym : n == 1 ? FSR1sym : FSR2sym;
  symbol *high_sym = n == 0 ? FSR0Hsym : n == 1 ? FSR1Hsym : FSR2Hsym;
  const int32_t offset = op.data.symbol.offset;
  if (high)
    return (sym == high_sym && offset == 0) || ((sym == low || sym == pair) && offset == 1);
  return (sym == low || sym == pair) && offset == 0;
}

bool is_fsr_register(const symbol *sym, int n)
{
  symbol *const registers[3][3] = {{FSR0Lsym, FSR0Hsym, FSR0sym},
                                   {FSR1Lsym, FSR1Hsym, FSR1sym},
                                   {FSR2Lsym, FSR2Hsym, FSR2sym}};
  return sym && (sym == registers[n][0] || sym == registers[n][1] || sym == registers[n][2]);
}

// How a read or write through the symbol steps its FSR: +1, -1 or 0, with
// the FSR's number in n.
int fsr_step_of(const symbol *sym, int &n)
{
  symbol *const up[3][2] = {{POSTINC0sym, PREINC0sym}, {POSTINC1sym, PREINC1sym}, {POSTINC2sym, PREINC2sym}};
  symbol *const down[3] = {POSTDEC0sym, POSTDEC1sym, POSTDEC2sym};
  for (n = 0; n < 3; ++n) {
    if (sym && (sym == up[n][0] || sym == up[n][1]))
      return 1;
    if (sym && sym == down[n])
      return -1;
  }
  return 0;
}

// Instructions whose first operand is a file register that they read or write.
bool names_file_register(const ins *inst)
{
  switch (inst->opcode) {
  case BTFSC: case BTFSS: case CPFSEQ: case CPFSGT: case CPFSLT: case MOVFF: case MOVWF: case MULWF:
  case TSTFSZ:
    return true;
  case WORD2:
    return inst->operand[0].reloct == RELOCT_MOVFF2;
  default:
    return is_f_d_instruction(inst->opcode) || is_f_instruction(inst->opcode);
  }
}

// Whether the symbol list places the variable in a relocatable data section
// of this unit.
bool is_in_relocatable_data(const symbol *sym)
{
  const data_index &index = current_data_index();
  auto found = index.relocatable.find(sym);
  return found != index.relocatable.end() && found->second;
}

// A byte of a data object that this unit defines and places in a
// relocatable data section: not a register or anything external, nothing
// volatile, nothing at a fixed address. (Every such object is placed in
// its section by name, so where it is placed does not count.)
bool is_data_object_byte(const operand &op)
{
  const symbol *sym = symbol_of(op);
  if (sym == nullptr || sym->type != VARIABLE || op.reloct != RELOCT_LFSR)
    return false;
  const type_node *type = sym->data.var.type;
  if (type == nullptr || type->location != RAM_LOC || (type->qualifiers & TQ_VOLATILE) ||
      sym->data.var.sclass == SC_EXTERN || !size_is_known(type) || !is_in_relocatable_data(sym))
    return false;
  const int32_t offset = op.data.symbol.offset;
  return offset >= 0 && offset < ll_sizeof_type(type);
}

// ---- the walk of one block ----

struct block_walk {
  basic_block *block;
  bank_state bank;
  wreg_state w;
  ocode *next;  // the record the walk goes on with; null ends it
  fsr0_state fsr0{};
};

// Removes a record that the current knowledge makes redundant; 1 when it
// was removed. A block never becomes empty here, and a fixed record stays.
bool remove_redundant(block_walk &walk, ocode *record)
{
  basic_block *block = walk.block;
  if (record->is_immutable || (record == block->bblock && record == block->eblock))
    return false;
  remove_instruction_from_block(block, record);
  KORVASH_ASSERT(block->bblock->prev == nullptr && block->eblock->next == nullptr);
  return true;
}

void select_bank(bank_state &state, const operand &op, bool redundant)
{
  if (!redundant)
    state = BANK_UNKNOWN;
  if (op.type == LITERAL_OP) {
    state.known |= BANK_KNOWN_NUMBER;
    state.bank = op.data.literal;
    return;
  }
  symbol *sym = op.data.symbol.sym;
  state.known |= BANK_KNOWN_SYMBOL;
  state.sym = sym;
  state.offset = op.data.symbol.offset;
  if (sym->varlocate_flags & VARLOCATE_SECTION) {
    state.known |= BANK_KNOWN_SECTION;
    state.section_name = sym->varlocate_section;
  }
  if (sym->varlocate_flags & VARLOCATE_BANK) {
    state.known |= BANK_KNOWN_NUMBER;
    state.bank = sym->varlocate_bank;
  }
}

// Whether the MOVLB at `movlb` selects a bank that the state already selects.
bool s_movlb_is_redundant(const ocode *movlb, const bank_state &state)
{
  const operand &op = movlb->data.inst.ins->operand[0];
  if (op.type == SYMBOL_OP)
    return s_is_sym_in_bank(op.data.symbol.sym, op.data.symbol.offset, state);
  return op.type == LITERAL_OP && s_is_in_bank(op.data.literal, state);
}

void walk_movlb(block_walk &walk, ocode *record)
{
  const operand &op = record->data.inst.ins->operand[0];
  KORVASH_ASSERT((op.type == SYMBOL_OP || op.type == LITERAL_OP) && "MOVLB operand is neither a symbol nor a literal");
  bool redundant = s_movlb_is_redundant(record, walk.bank);
  select_bank(walk.bank, op, redundant);
  if (redundant && do_banking_optimizations)
    remove_redundant(walk, record);
}

// The W knowledge after an instruction that writes W; 1 when the record
// was a redundant MOVLW and is gone.
bool track_w(block_walk &walk, ocode *record)
{
  const ins *inst = record->data.inst.ins;
  const operand &op = inst->operand[0];
  const bool literal = op.type == LITERAL_OP;
  const int32_t k = op.data.literal;
  wreg_state &w = walk.w;
  switch (inst->opcode) {
  case ADDLW:
  case ANDLW:
  case IORLW:
  case XORLW:
    if (literal && inst->opcode == ADDLW && (w.known & W_FROM_FRAME_POINTER))
      w.frame_k += k;
    else
      w.known &= ~W_FROM_FRAME_POINTER;
    if (!literal)
      w = WREG_UNKNOWN;
    else if (w.known & 1)
      w.value = inst->opcode == ADDLW   ? static_cast<int32_t>(static_cast<uint32_t>(w.value) + static_cast<uint32_t>(k))
                : inst->opcode == ANDLW ? w.value & k
                : inst->opcode == IORLW ? w.value | k
                                        : w.value ^ k;
    return false;
  case MOVLW:
    if (literal && (w.known & 1) && w.value == k)
      return remove_redundant(walk, record);
    w = literal ? wreg_state{1, k} : WREG_UNKNOWN;
    return false;
  default:
    w = WREG_UNKNOWN;
    if (inst->opcode == MOVF && destination_is_w(inst) && is_fsr_byte(op, 2, false)) {
      w.known = W_FROM_FRAME_POINTER;
      w.frame_k = 0;
    }
    return false;
  }
}

// PLUSW2 and PLUSW0 address FSR + W; with W known to be 0 that is INDF.
void plusw_to_indf(block_walk &walk, ocode *record)
{
  if (!(walk.w.known & 1) || walk.w.value != 0 || record->is_immutable)
    return;
  operand &op = record->data.inst.ins->operand[0];
  if (op.type != SYMBOL_OP || op.data.symbol.sym == nullptr || op.data.symbol.sym->type != VARIABLE)
    return;
  if (PLUSW2sym && op.data.symbol.sym == PLUSW2sym)
    op.data.symbol.sym = INDF2sym;
  else if (PLUSW0sym && op.data.symbol.sym == PLUSW0sym)
    op.data.symbol.sym = INDF0sym;
}

// Whether a write through the FSR0 register misses BSR and W.
bool fsr0_write_misses_bsr_and_w(const block_walk &walk, const symbol *through)
{
  if (!(walk.fsr0.known & FSR0_POINTS_INTO_DATA))
    return false;
  int32_t at = walk.fsr0.step;
  if (through == PREINC0sym)
    at += 1;
  else if (through == PLUSW0sym) {
    if (!(walk.w.known & 1))
      return (walk.fsr0.known & FSR0_LOADED_OBJECT) != 0;
    at += static_cast<int8_t>(walk.w.value & 0xFF);
  }
  return at >= 0 && at <= FSR0_SAFE_STEPS;
}

// ---- the rows of the kill table ----

const ins *instruction_of(const ocode *record)
{
  return record && record->type == OC_INST ? record->data.inst.ins : nullptr;
}

bool record_is_frame_or_entry(const ocode *record, const block_walk *)
{
  return record->type == OC_PUSHTEMPS || record->type == OC_POPTEMPS || record->type == OC_FUNCTION ||
         record->type == OC_BFUNCT;
}

bool record_is_asm_or_call(const ocode *record, const block_walk *)
{
  const ins *inst = instruction_of(record);
  return inst && (inst->from_inline_asm || opt_is_call_opcode(inst->opcode));
}

bool record_writes_bsr(const ocode *record, const block_walk *)
{
  const ins *inst = instruction_of(record);
  return inst && is_bsr(file_register_written(inst));
}

// The write may have been to FSR0 or FSR2 too: FSR0's fact dies with it.
bool record_writes_through_fsr0(const ocode *record, const block_walk *walk)
{
  const ins *inst = instruction_of(record);
  const symbol *written = inst ? file_register_written(inst) : nullptr;
  return is_through_fsr0(written) && !(walk && fsr0_write_misses_bsr_and_w(*walk, written));
}

// MOVSF (extended set only) into WREG: its second word names W.
bool record_moves_into_wreg(const ocode *record, const block_walk *)
{
  const ins *inst = instruction_of(record);
  if (!opt_extended_mode || inst == nullptr || inst->opcode != MOVSF || WREGsym == nullptr)
    return false;
  const ins *word2 = instruction_of(record->next);
  return word2 && word2->opcode == WORD2 && symbol_of(word2->operand[0]) == WREGsym;
}

void apply_kills(block_walk &walk, unsigned kills)
{
  if (kills & KILLS_BANK)
    walk.bank = BANK_UNKNOWN;
  if (kills & KILLS_W)
    walk.w = WREG_UNKNOWN;
  if (kills & KILLS_FSR0)
    walk.fsr0 = FSR0_UNKNOWN;
}

// Writes that change BSR or W without MOVLB or a W instruction.
void forget_other_writes(block_walk &walk, const ocode *record)
{
  apply_kills(walk, record_kills(record, &walk));
}

// Whether the instruction moves FSR2, which the frame facts are relative to.
bool moves_fsr2(const ins *inst)
{
  switch (inst->opcode) {
  case ADDULNK: case SUBULNK: case PUSHL:
    return true;
  case ADDFSR: case SUBFSR: case LFSR:
    return inst->operand[0].type != LITERAL_OP || inst->operand[0].data.literal != 0;
  default:
    break;
  }
  if (!names_file_register(inst))
    return false;
  int n;
  return is_fsr_register(file_register_written(inst), 2) ||
         (fsr_step_of(symbol_of(inst->operand[0]), n) != 0 && n == 2);
}

// What FSR0 points at after the instruction; source is the first word when
// inst is the second word of MOVFF.
void follow_fsr0(block_walk &walk, const ins *inst, const ins *source)
{
  fsr0_state &f = walk.fsr0;
  if (moves_fsr2(inst)) {
    f.known &= ~(FSR0_LOW_FROM_FRAME | FSR0_HIGH_FROM_FRAME);
    walk.w.known &= ~W_FROM_FRAME_POINTER;
  }
  const bool fsr0_operand = inst->operand[0].type == LITERAL_OP && inst->operand[0].data.literal == 0;
  switch (inst->opcode) {
  case LFSR:
    if (fsr0_operand) {
      f = FSR0_UNKNOWN;
      if (is_data_object_byte(inst->operand[1]))
        f.known = FSR0_POINTS_INTO_DATA | FSR0_LOADED_OBJECT;
    }
    return;
  case ADDFSR:
  case SUBFSR:
    if (fsr0_operand) {
      f.known &= FSR0_POINTS_INTO_DATA;
      const operand &k = inst->operand[1];
      if (k.type != LITERAL_OP)
        f = FSR0_UNKNOWN;
      else
        f.step += inst->opcode == ADDFSR ? k.data.literal : -k.data.literal;
    }
    return;
  default:
    break;
  }
  int n;
  if (!names_file_register(inst)) {
    // No other instruction reaches a file register; one that names FSR0
    // anyway is not taken to leave it alone.
    for (const operand &op : inst->operand)
      if (is_fsr_register(symbol_of(op), 0) || (fsr_step_of(symbol_of(op), n) != 0 && n == 0))
        f = FSR0_UNKNOWN;
    return;
  }
  const int step = fsr_step_of(symbol_of(inst->operand[0]), n);
  if (step != 0 && n == 0) {
    f.known &= FSR0_POINTS_INTO_DATA;
    f.step += step;
  }
  const symbol *written = file_register_written(inst);
  if (!is_fsr_register(written, 0))
    return;
  if (is_fsr_byte(inst->operand[0], 0, true)) {
    const bool copied = source && is_fsr_byte(source->operand[0], 2, true);
    f.known = (f.known & FSR0_LOW_FROM_FRAME) | (copied ? FSR0_HIGH_FROM_FRAME : 0u);
  } else if (is_fsr_byte(inst->operand[0], 0, false)) {
    int32_t k = 0;
    bool from_frame = false;
    if (inst->opcode == MOVWF && (walk.w.known & W_FROM_FRAME_POINTER)) {
      from_frame = true;
      k = walk.w.frame_k;
    } else if (source && is_fsr_byte(source->operand[0], 2, false)) {
      from_frame = true;
    }
    f.known = (f.known & FSR0_HIGH_FROM_FRAME) | (from_frame ? FSR0_LOW_FROM_FRAME : 0u);
    f.frame_k = k;
  } else {
    f = FSR0_UNKNOWN;
  }
  if ((f.known & FSR0_LOW_FROM_FRAME) && (f.known & FSR0_HIGH_FROM_FRAME)) {
    f.known |= FSR0_POINTS_INTO_DATA;
    f.step = 0;
  }
}

void walk_other(block_walk &walk, ocode *record)
{
  const bool writes_w = s_does_clobber_w(record);
  if (do_wreg_tracking && writes_w && track_w(walk, record))
    return;
  if (!writes_w || !do_wreg_tracking)
    plusw_to_indf(walk, record);
  const ins *inst = record->data.inst.ins;
  forget_other_writes(walk, record);
  const bool second_of_movff = inst->opcode == WORD2 && inst->operand[0].reloct == RELOCT_MOVFF2 &&
                               record->prev && record->prev->type == OC_INST &&
                               record->prev->data.inst.ins->opcode == MOVFF;
  follow_fsr0(walk, inst, second_of_movff ? record->prev->data.inst.ins : nullptr);
}

// MOVFF x,WREG into MOVF x,W and MOVFF WREG,y into MOVWF y, where the
// variable lies in the selected bank. 1 when the record was rewritten.
int shorten_movff(block_walk &walk, ocode *record)
{
  ocode *word2 = record->next;
  if (record == walk.block->eblock || !is_movff_word2(word2) || record->is_immutable || word2->is_immutable)
    return 0;
  const operand &src = record->data.inst.ins->operand[0];
  const operand &dst = word2->data.inst.ins->operand[0];
  if (src.type != SYMBOL_OP || dst.type != SYMBOL_OP || WREGsym == nullptr)
    return 0;
  symbol *x = src.data.symbol.sym;
  symbol *y = dst.data.symbol.sym;
  ins *shorter;
  if (y == WREGsym && x != WREGsym) {
    // MOVF writes Z and N, which MOVFF leaves alone.
    if (!s_is_sym_in_bank(x, src.data.symbol.offset, walk.bank) ||
        !opt_zn_flags_dead_after_in_block(walk.block, word2))
      return 0;
    shorter = i18_opWF(MOVF, x, src.data.symbol.offset, 0);
    walk.w = WREG_UNKNOWN;
  } else if (x == WREGsym && y != WREGsym) {
    if (!s_is_sym_in_bank(y, dst.data.symbol.offset, walk.bank))
      return 0;
    shorter = i18_MOVWF(y, dst.data.symbol.offset);
  } else {
    return 0;
  }
  if (word2 == walk.block->eblock)
    walk.block->eblock = record;
  remove_instruction(word2);
  replace_instruction(record, shorter);
  forget_other_writes(walk, record);
  follow_fsr0(walk, shorter, nullptr);
  walk.next = record == walk.block->eblock ? nullptr : record->next;
  return 1;
}

// Rules from the MOVFF rewrites on, for one record.
void walk_record(block_walk &walk, ocode *record)
{
  const int opcode = record->data.inst.ins->opcode;
  if (opcode == MOVFF && shorten_movff(walk, record))
    return;
  if (opcode == MOVLB)
    walk_movlb(walk, record);
  else
    walk_other(walk, record);
}

int s_optimize_banking_block(basic_block *block, block_knowledge &known)
{
  block->banking_done = 1;
  block_walk walk{block, known.entry_bank, known.entry_wreg, nullptr};
  for (ocode *r = block->bblock; r; r = walk.next) {
    walk.next = r == block->eblock ? nullptr : r->next;
    // A record whose effects the walk does not follow: what it kills dies.
    if (r->type != OC_INST || record_is_asm_or_call(r, &walk)) {
      apply_kills(walk, record_kills(r, &walk));
      continue;
    }
    const ins *inst = r->data.inst.ins;
    // MOVSF (extended set only) writes the byte its second word names.
    if (opt_extended_mode && inst->opcode == MOVSF) {
      ocode *word2 = r == block->eblock ? nullptr : r->next;
      KORVASH_ASSERT(is_movff_word2(word2));
      walk.next = word2 == block->eblock ? nullptr : word2->next;
      if (record_moves_into_wreg(r, &walk)) {
        apply_kills(walk, record_kills(r, &walk));
        continue;
      }
      r = word2;
    }
    walk_record(walk, r);
  }
  // What holds relative to FSR2 is not carried into other blocks.
  walk.w.known &= ~W_FROM_FRAME_POINTER;
  int changed = 0;
  if ((walk.bank.known & BANK_KNOWN_MASK) != (known.exit_bank.known & BANK_KNOWN_MASK)) {
    known.exit_bank = walk.bank;
    changed = 1;
  }
  if ((walk.w.known & 1) != (known.exit_wreg.known & 1)) {
    known.exit_wreg = walk.w;
    changed = 1;
  }
  return changed;
}

// The exit states of a block's predecessors, each distinct state once with
// the number of predecessors that leave it: whether every other predecessor
// agrees with one is asked of each distinct state, not of each predecessor
// (the end of a switch has one predecessor per case).
using bank_key = std::tuple<unsigned, const symbol *, int32_t, const char *, int32_t>;
using wreg_key = std::pair<unsigned, int32_t>;

bank_key key_of(const bank_state &b) { return {b.known, b.sym, b.offset, b.section_name, b.bank}; }
wreg_key key_of(const wreg_state &w) { return {w.known, w.value}; }

struct predecessor_exits {
  std::map<bank_key, std::pair<bank_state, int>> banks;
  std::map<wreg_key, std::pair<wreg_state, int>> wregs;
};
using exits_map = std::unordered_map<const basic_block *, predecessor_exits>;

template <typename Groups, typename State>
void count_exit(Groups &groups, const State &state, int n)
{
  auto &entry = groups[key_of(state)];
  entry.first = state;
  entry.second += n;
  if (entry.second == 0)
    groups.erase(key_of(state));
}

// The block's exits changed from `before`: its successors' counts follow.
void move_exits(const basic_block *block, const block_knowledge &before, const block_knowledge &after, exits_map &exits)
{
  for (const blockset *s = block->succ; s; s = s->next) {
    auto it = exits.find(s->node);
    if (it == exits.end())
      continue;
    count_exit(it->second.banks, before.exit_bank, -1);
    count_exit(it->second.banks, after.exit_bank, 1);
    count_exit(it->second.wregs, before.exit_wreg, -1);
    count_exit(it->second.wregs, after.exit_wreg, 1);
  }
}

// Whether every predecessor but `from` leaves a state that agrees with it.
template <typename Groups, typename State, typename Agree>
bool others_agree(const Groups &groups, const State &from, Agree agree)
{
  for (const auto &[key, entry] : groups) {
    int others = entry.second - (key == key_of(from) ? 1 : 0);
    if (others > 0 && !agree(entry.first, from))
      return false;
  }
  return true;
}

int s_update_succesor_entry_bank(const basic_block *block, knowledge_map &knowledge, const exits_map &exits)
{
  const block_knowledge &from = knowledge[block];
  int changed = 0;
  for (blockset *s = block->succ; s; s = s->next) {
    basic_block *succ = s->node;
    block_knowledge &to = knowledge[succ];
    KORVASH_ASSERT(succ->pred);
    if (succ->pred->next == nullptr) {
      KORVASH_ASSERT(succ->pred->node == block);
      to.entry_bank = from.exit_bank;
      to.entry_wreg = from.exit_wreg;
      succ->banking_done = 0;
      changed = 1;
      continue;
    }
    const predecessor_exits &others = exits.at(succ);
    if (others_agree(others.banks, from.exit_bank, banks_agree)) {
      to.entry_bank = from.exit_bank;
      succ->banking_done = 0;
      changed = 1;
    }
    if (others_agree(others.wregs, from.exit_wreg, wregs_agree)) {
      to.entry_wreg = from.exit_wreg;
      succ->banking_done = 0;
      changed = 1;
    }
  }
  return changed;
}

// ---- the select of a loop's header, before the loop ----

// A loop whose header begins by selecting a bank that every back edge
// leaves selected pays that select on every turn for the sake of the one
// path into the loop. A copy of the select at the end of the block that
// enters (whose only successor is the header) lets the walk drop the
// header's select: the copy runs once. Where the walk does not drop it, the
// copy goes again, so the code never grows.
struct header_select {
  basic_block *header;
  basic_block *entry;
  ocode *select;  // the header's MOVLB
  ocode *copy;    // the copy at the entry's end
};

// The header's first record that is an instruction, when it is a MOVLB
// that may move; labels may come before it.
ocode *leading_select(const basic_block *block)
{
  for (ocode *r = block->bblock; r; r = r == block->eblock ? nullptr : r->next) {
    if (r->type == OC_LABEL)
      continue;
    if (r->type != OC_INST || r == block->eblock || r->is_immutable || r->data.inst.ins->opcode != MOVLB ||
        r->data.inst.ins->from_inline_asm)
      return nullptr;
    return r;
  }
  return nullptr;
}

bool selects_for(const ocode *select, const bank_state &state)
{
  const operand &op = select->data.inst.ins->operand[0];
  if (op.type == SYMBOL_OP)
    return s_is_sym_in_bank(op.data.symbol.sym, op.data.symbol.offset, state);
  return op.type == LITERAL_OP && s_is_in_bank(op.data.literal, state);
}

// Whether a record can be added at the end of the block and run before the
// block goes on to its one successor: the block ends in a jump record, or
// in an instruction that goes on to the next (not one that a skip skips).
bool can_append_to(const basic_block *block)
{
  const ocode *last = block->eblock;
  if (block->isImmutable || last == nullptr || block->succ == nullptr || block->succ->next)
    return false;
  if (last->type == OC_BRANCH)
    return true;
  if (last->type != OC_INST || opt_follows_skip(last) || last->is_immutable)
    return false;
  int opcode = last->data.inst.ins->opcode;
  if (opcode == WORD2) {  // the instruction of two words it ends
    if (last->prev == nullptr || last->prev->type != OC_INST)
      return false;
    opcode = last->prev->data.inst.ins->opcode;
    return opcode == CALL || opcode == MOVFF || opcode == MOVSF || opcode == LFSR;
  }
  switch (opcode) {
  case BC: case BN: case BNC: case BNN: case BNOV: case BNZ: case BOV: case BZ: case BRA: case GOTO:
  case RCALL: case RETURN: case RETFIE: case RETLW: case RESET: case CALLW: case POP: case PUSH:
    return false;
  default:
    return !opt_is_call_opcode(opcode);
  }
}

// An instruction that neither reads nor writes through BSR nor changes it:
// one on a literal, or one whose file register lies in the access bank and
// is neither BSR nor reached through an FSR.
bool leaves_bank_alone(const ocode *record)
{
  if (record->type != OC_INST)
    return false;
  const ins *inst = record->data.inst.ins;
  switch (inst->opcode) {
  case ADDLW: case ANDLW: case IORLW: case MOVLW: case MULLW: case SUBLW: case XORLW:
    return !inst->from_inline_asm;
  default:
    break;
  }
  if (inst->from_inline_asm ||
      !(is_f_d_instruction(inst->opcode) || is_f_instruction(inst->opcode) || inst->opcode == MOVWF))
    return false;
  const symbol *sym = symbol_of(inst->operand[0]);
  for (const char *control : {"PCL", "TOSL", "TOSH", "TOSU", "STKPTR"})
    if (has_name(sym, control))
      return false;  // where control goes on, not data
  return opt_is_near(sym) && !is_bsr(sym) && !opt_is_indirect_register(sym);
}

// Adds the record to the block after its last instruction that has to do
// with the bank: the instructions after it are left as they were, so that
// the tails the block shares with others stay alike for tail merging.
void append_to(basic_block *block, ocode *record)
{
  ocode *after = nullptr;
  for (ocode *r = block->bblock; r; r = r == block->eblock ? nullptr : r->next)
    if (!leaves_bank_alone(r) && !(r == block->eblock && r->type == OC_BRANCH))
      after = r;
  if (after == nullptr) {
    record->prev = nullptr;
    record->next = block->bblock;
    block->bblock->prev = record;
    block->bblock = record;
    return;
  }
  opt_insert_after(after, record);
  if (after == block->eblock)
    block->eblock = record;
}

std::vector<header_select> s_copy_header_selects(basic_block *first, knowledge_map &knowledge)
{
  std::vector<header_select> copies;
  for (basic_block *h = first; h; h = h->next) {
    ocode *select = leading_select(h);
    if (select == nullptr || h->isImmutable || h->pred == nullptr || h->pred->next == nullptr)
      continue;
    basic_block *entry = nullptr;
    int entries = 0;
    for (const blockset *p = h->pred; p; p = p->next)
      if (!selects_for(select, knowledge[p->node].exit_bank)) {
        entry = p->node;
        ++entries;
      }
    if (entries != 1 || entry == h || !can_append_to(entry))
      continue;
    ins *inst = inst_create();
    *inst = *select->data.inst.ins;
    ocode *copy = ocodeInst(inst, select->line, select->file);
    append_to(entry, copy);
    copies.push_back({h, entry, select, copy});
  }
  return copies;
}

bool block_holds(const basic_block *block, const ocode *record)
{
  for (const ocode *r = block->bblock; r; r = r == block->eblock ? nullptr : r->next)
    if (r == record)
      return true;
  return false;
}

// A copy stays where the header's select went; otherwise it goes again.
void s_settle_header_selects(const std::vector<header_select> &copies)
{
  for (const header_select &c : copies) {
    if (block_holds(c.header, c.select) && block_holds(c.entry, c.copy))
      remove_instruction_from_block(c.entry, c.copy);
  }
}

void s_walk_to_fixpoint(basic_block *first, knowledge_map &knowledge);

}  // namespace

bool opt_object_may_cross_bank(const symbol *sym)
{
  if (sym == nullptr || sym->type != VARIABLE)
    return false;
  const type_node *type = sym->data.var.type;
  if (type == nullptr || type->location != RAM_LOC)
    return false;
  // An array of a dimension not given, a structure not defined: its size
  // is another unit's to know.
  const type_node *element = type;
  for (; element && element->type == ARRAY_TYPE; element = element->next)
    if (element->data.array.count <= 0)
      return true;
  if (element == nullptr || (element->type == SUE_TYPE && !(element->data.sue.tag && element->data.sue.tag->type)))
    return true;
  const int32_t size = ll_sizeof_type(type);
  if (size <= 0 || size > 256)
    return true;
  return size > 1 && (sym->varlocate_flags & VARLOCATE_SECTION) && sym->varlocate_section &&
         !section_fits_one_bank(sym->varlocate_section);
}

void opt_forget_data_index(void) { s_data_index = data_index{}; }

bool opt_block_leaves_bank_of(const basic_block *block, const ocode *movlb)
{
  // A chain of single predecessors longer than this is not followed.
  const int most_blocks = 16;
  const basic_block *b = block;
  for (int n = 0; n < most_blocks; ++n) {
    for (const ocode *r = b->eblock; r; r = r == b->bblock ? nullptr : r->prev) {
      if (record_kills(r, nullptr) & KILLS_BANK)
        return false;
      if (r->type == OC_INST && r->data.inst.ins->opcode == MOVLB) {
        bank_state state;
        select_bank(state, r->data.inst.ins->operand[0], false);
        return s_movlb_is_redundant(movlb, state);
      }
    }
    if (b->pred == nullptr || b->pred->next != nullptr || b->pred->node == block)
      return false;
    b = b->pred->node;
  }
  return false;
}

void s_optimize_banking(basic_block *first)
{
  knowledge_map knowledge;
  s_walk_to_fixpoint(first, knowledge);
  if (!do_banking_optimizations)
    return;
  const std::vector<header_select> copies = s_copy_header_selects(first, knowledge);
  if (copies.empty())
    return;
  knowledge.clear();
  s_walk_to_fixpoint(first, knowledge);
  s_settle_header_selects(copies);
}

namespace {

// Walks the blocks until what their entries know stops changing, dropping
// what that knowledge makes redundant.
void s_walk_to_fixpoint(basic_block *first, knowledge_map &knowledge)
{
  exits_map exits;
  for (basic_block *b = first; b; b = b->next) {
    b->banking_done = 0;
    knowledge[b] = block_knowledge{};
    if (b->pred && b->pred->next)
      for (const blockset *p = b->pred; p; p = p->next) {
        count_exit(exits[b].banks, BANK_UNKNOWN, 1);
        count_exit(exits[b].wregs, WREG_UNKNOWN, 1);
      }
  }
  for (int changed = 1; changed;) {
    changed = 0;
    for (basic_block *b = first; b; b = b->next) {
      if (b->banking_done)
        continue;
      block_knowledge &known = knowledge[b];
      block_knowledge before = known;
      int block_changed = s_optimize_banking_block(b, known);
      move_exits(b, before, known, exits);
      if (block_changed && do_banking_optimizations)
        changed |= s_update_succesor_entry_bank(b, knowledge, exits);
    }
  }
}

}  // namespace
