// What the block-local passes (copy propagation, redundant-store
// elimination) know about data-memory bytes while they walk one basic block:
// which byte holds a constant, a relocated part of an address, or the same
// value as another byte; and how each instruction changes that knowledge.
#pragma once

#include <cstdint>
#include <vector>

struct ins;
struct ocode;
struct operand;
struct symbol;

// A data-memory byte: a symbol and a byte offset, compared by the storage
// the symbol names and the offset (register bytes are named as the driver's
// normalisation leaves them).
struct location {
  symbol *sym;
  int32_t offset;
};

// A static parameter and the alias its callers assign are one byte under
// two symbols: they compare equal.
bool operator==(const location &a, const location &b);

// The byte a SYMBOL_OP operand names.
location opt_operand_location(const operand &op);

// INDF0..2, POSTINC0..2, POSTDEC0..2, PREINC0..2, PLUSW0..2.
bool opt_is_indirect_register(const symbol *sym);
// A variable of the access bank.
bool opt_is_near(const symbol *sym);
// ADDWF ... XORWF: the f,d operations other than MOVF that read f and write
// W (d = 0) or f (d = 1).
bool opt_is_file_operation(int opcode);

enum fact_kind {
  FACT_CONSTANT,  // the byte holds `value`
  FACT_ADDRESS,   // the byte holds the `reloct` part of the address of `from`
  FACT_COPY,      // the byte holds the same value as `from`
};

struct known_fact {
  location dst;
  fact_kind kind;
  int32_t value;   // FACT_CONSTANT: 0..255
  location from;   // FACT_ADDRESS: the addressed symbol and offset; FACT_COPY: the source
  int16_t reloct;  // FACT_ADDRESS
};

struct frame_volatiles;

// The facts of one block, oldest first: lookups go from the back, so the
// newest fact is found first. Where the pass gives the frame's volatile
// bytes, a byte of the frame ([FSR2+k]; INDF2, and PLUSW2 while W holds a
// known k) may be the source of a copy, so that a second load of the same
// frame byte (a pointer into FSR0, most often) is seen to be redundant.
struct fact_list {
  std::vector<known_fact> facts;
  const frame_volatiles *frame = nullptr;
};

// Drops every fact about the byte and every copy whose source it is.
void opt_forget_location(fact_list &list, location loc);
void opt_forget_all(fact_list &list);

// The byte dst now holds what src holds: a copy fact, then dst inherits every
// fact about src. Nothing is recorded when dst and src are the same byte,
// when either is volatile or an indirect register.
void opt_add_copy(fact_list &list, location dst, location src);
// The byte holds the low byte of value; nothing for a volatile or indirect dst.
void opt_add_constant(fact_list &list, location dst, int32_t value);
void opt_add_address(fact_list &list, location dst, location addressed, int16_t reloct);

bool opt_has_copy(const fact_list &list, location dst, location src);
// The stored byte is compared with the whole value: above 255 never matches.
bool opt_has_constant(const fact_list &list, location dst, int32_t value);
bool opt_has_address(const fact_list &list, location dst, location addressed, int16_t reloct);

// How the d operand of MOVF is read: like that of every f,d instruction, a
// literal or an internal error; or as the object writer encodes it, a
// literal's value, and d = 0 (W) for any other operand.
enum movf_destination { MOVF_D_CHECKED, MOVF_D_AS_ENCODED };

// Changes the facts as the instruction at the OC_INST record does (its second
// word included) and returns the instruction's last record: the WORD2 of a
// two-word instruction, else the record itself. An instruction made from
// in-line assembly forgets everything. An instruction that the optimiser's
// code lists cannot hold here (in the non-extended compiler also every
// extended instruction) is an internal error. Operands f of the file-register
// instructions other than MOVFF are taken as opt_names_file_register says.
ocode *opt_apply_instruction(fact_list &list, ocode *record, movf_destination movf = MOVF_D_CHECKED);

// The byte of the frame that the source of MOVSF, or of MOVFF from INDF2 or
// PLUSW2, at the record names, as the facts tell it; false for any other.
bool opt_frame_source(const fact_list &list, const ins *inst, location *byte);

// LFSR loads what FSRn already holds. FSRnL and FSRnH are described as a
// load of each byte through W would leave them (the low and the high part of
// the address, or the two bytes of a literal address), so that the high byte
// is never confused with the low byte of the next address.
bool opt_lfsr_is_redundant(const fact_list &list, const ins *inst);
// MOVLW or MOVLB loads what the register already holds (a literal or the
// relocated part of an address, the instruction's operand).
bool opt_load_is_redundant(const fact_list &list, location reg, const operand &value);
