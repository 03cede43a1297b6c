// Bank selection per byte of an object that may cross a bank boundary.
//
// Code generation selects the bank of an object once and then reaches every
// byte of it through that selection, which holds while the object lies in
// one bank. The default data sections are cut to fit one bank each, so
// that holds for their objects; it does not for an object larger than a
// bank, one whose size this unit does not know, or one in a named section
// that holds more than a bank (a linker script that joins two banks into
// one region may place it across their boundary). Before each instruction
// that reaches a byte of such an object through BSR, this pass selects the
// bank of that byte (MOVLB of the byte's own address), unless the
// instruction right before already did. It runs on every code list before
// any other optimisation and also without optimisation; the banking pass
// then drops the selections it proves redundant, taking bytes of such an
// object to share a bank only when they are the same byte.
//
// A skipped instruction must follow its skip directly, so its selection
// goes before the skip (and before a chain of skips), which must then not
// reach a banked byte of another bank itself.
#include "optimise/opt18-bankbytes.h"

#include "codegen/i18inst.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "optimise/opt18-banking.h"
#include "optimise/opt18-bb.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

namespace {

bool is_skip(int opcode)
{
  switch (opcode) {
  case BTFSC: case BTFSS: case CPFSEQ: case CPFSGT: case CPFSLT: case TSTFSZ: case DECFSZ:
  case DCFSNZ: case INCFSZ: case INFSNZ:
    return true;
  default:
    return false;
  }
}

// The slot of the access bit of an instruction whose first operand is a
// file register it reaches through the bank or the access bank; -1 for any
// other instruction (MOVFF and MOVSF address the whole data memory).
int access_slot(int opcode)
{
  switch (opcode) {
  case ADDWF: case ADDWFC: case ANDWF: case COMF: case DCFSNZ: case DECF: case DECFSZ: case INCF:
  case INCFSZ: case INFSNZ: case IORWF: case MOVF: case RLCF: case RLNCF: case RRCF: case RRNCF:
  case SUBFWB: case SUBWF: case SUBWFB: case SWAPF: case XORWF:
  case BCF: case BSF: case BTG: case BTFSC: case BTFSS:
    return 2;
  case CLRF: case CPFSEQ: case CPFSGT: case CPFSLT: case MOVWF: case MULWF: case NEGF: case SETF:
  case TSTFSZ:
    return 1;
  default:
    return -1;
  }
}

// The operand of the byte the instruction reaches through BSR, when that
// byte belongs to an object that may cross a bank boundary; else null.
const operand *crossing_byte(const ocode *record)
{
  if (record == nullptr || record->type != OC_INST)
    return nullptr;
  const ins *inst = record->data.inst.ins;
  const int slot = access_slot(inst->opcode);
  if (inst->from_inline_asm || slot < 0)
    return nullptr;
  const operand &f = inst->operand[0];
  const operand &a = inst->operand[slot];
  if (f.type != SYMBOL_OP || a.type != LITERAL_OP || a.data.literal != 1)
    return nullptr;
  return opt_object_may_cross_bank(f.data.symbol.sym) ? &f : nullptr;
}

bool selects_byte(const ocode *record, const operand &byte)
{
  if (record == nullptr || record->type != OC_INST || record->data.inst.ins->opcode != MOVLB)
    return false;
  const operand &k = record->data.inst.ins->operand[0];
  return k.type == SYMBOL_OP && k.data.symbol.sym == byte.data.symbol.sym &&
         k.data.symbol.offset == byte.data.symbol.offset;
}

// Whether the instruction depends on BSR: it reaches a byte through the bank.
bool reaches_through_bank(const ocode *record)
{
  const ins *inst = record->data.inst.ins;
  const int slot = access_slot(inst->opcode);
  if (slot < 0 || inst->operand[0].type != SYMBOL_OP)
    return false;
  const operand &a = inst->operand[slot];
  return a.type == LITERAL_OP && a.data.literal == 1;
}

// The instruction right before the record, when nothing but records that
// emit no code lie between (a label would let another path in: none).
ocode *instruction_before(ocode *record)
{
  for (ocode *r = record->prev; r; r = r->prev) {
    if (r->type == OC_INST)
      return r;
    if (r->type == OC_LABEL || r->type == OC_BRANCH || r->type == OC_BFUNCT || r->type == OC_FUNCTION)
      return nullptr;
  }
  return nullptr;
}

// Where the selection of the byte goes for the record: before it, or before
// the skips whose way on it is. Null when a skip itself needs another bank.
ocode *selection_point(ocode *record, const operand &byte)
{
  ocode *at = record;
  for (;;) {
    ocode *before = instruction_before(at);
    if (before == nullptr || !is_skip(before->data.inst.ins->opcode))
      return at;
    if (reaches_through_bank(before)) {
      const operand &f = before->data.inst.ins->operand[0];
      if (f.data.symbol.sym != byte.data.symbol.sym || f.data.symbol.offset != byte.data.symbol.offset)
        return nullptr;
    }
    at = before;
  }
}

void insert_before(ocode *at, ocode *record)
{
  record->prev = at->prev;
  record->next = at;
  if (at->prev)
    at->prev->next = record;
  at->prev = record;
}

}  // namespace

void opt_select_banks_per_byte(ocode *list)
{
  for (ocode *r = list; r; r = r->next) {
    const operand *byte = crossing_byte(r);
    if (byte == nullptr)
      continue;
    ocode *at = selection_point(r, *byte);
    KORVASH_ASSERT(at && "a skip reaches a banked byte of another bank than what it skips");
    if (selects_byte(instruction_before(at), *byte))
      continue;
    ins *select = i18_BANKSEL(byte->data.symbol.sym, byte->data.symbol.offset);
    insert_before(at, ocodeInst(select, at->line, at->file));
  }
}
