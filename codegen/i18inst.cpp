// Instruction builders of the target core: every generated instruction
// record is made here.
#include "codegen/i18inst.h"

#include <cstring>

#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/compiler_assert.h"

// A record of the given type with no operands.
static ins *s_new(int type) {
    // inst_create returns a zeroed record and operand type 0 means an absent slot, so a builder
    // fills just the slots its form has and the rest already read as empty.
    ins *inst = inst_create();
    inst->opcode = type;
    return inst;
}

// A literal slot keeps the reloct of 0 from the zeroed record; the field has a meaning only in a
// symbol slot.
static void s_literal(ins *inst, int slot, int32_t value) {
    inst->operand[slot].type = LITERAL_OP;
    inst->operand[slot].data.literal = value;
}

// Keeps the pointer without reading through it, so the symbol has to outlive the record and its
// copies.
static void s_symbol(ins *inst, int slot, symbol *sym, int32_t offset, int reloct) {
    inst->operand[slot].type = SYMBOL_OP;
    inst->operand[slot].data.symbol.sym = sym;
    inst->operand[slot].data.symbol.offset = offset;
    inst->operand[slot].reloct = static_cast<int16_t>(reloct);
}

int i18_access(const symbol *sym) {
    const type_node *type = sym->data.var.type;
    // The test groups as (type && near) ? 0 : 1, so a symbol without a type counts as banked and
    // gets 1. The symbol itself must not be null, which binds each builder that derives an access
    // bit from it.
    return type && type->range == NEAR_RANGE ? 0 : 1;
}

// Reduces a value modulo 256: -2 becomes 254 and 300 becomes 44.
static uint8_t s_byte(int value) { return static_cast<uint8_t>(value); }

// A file-register operand in slot 0 and the access bit after the last
// explicit operand.
static ins *s_file(int type, symbol *sym, int32_t offset, int reloct) {
    ins *inst = s_new(type);
    s_symbol(inst, 0, sym, offset, reloct);
    s_literal(inst, 1, i18_access(sym));
    return inst;
}

// The bit number takes slot 1 and moves the access bit to slot 2, whereas s_file has it in slot 1;
// code that reads the access bit back must choose the slot by opcode.
static ins *s_file_bit(int type, symbol *sym, int32_t offset, int bit, int reloct) {
    ins *inst = s_new(type);
    s_symbol(inst, 0, sym, offset, reloct);
    s_literal(inst, 1, bit);
    s_literal(inst, 2, i18_access(sym));
    return inst;
}

// Stores the value as given; the builders whose operand is a single byte narrow it before they
// call this.
static ins *s_literal_ins(int type, int32_t value) {
    ins *inst = s_new(type);
    s_literal(inst, 0, value);
    return inst;
}

// For address operands rather than file registers: no access bit is added, and the symbol is not
// read, so one without a type works too.
static ins *s_symbol_ins(int type, symbol *sym, int32_t offset, int reloct) {
    ins *inst = s_new(type);
    s_symbol(inst, 0, sym, offset, reloct);
    return inst;
}

// Section builders name a section, whose symbol is spelt with a leading ".".
static ins *s_section_ins(int type, symbol *section, int32_t offset, int reloct) {
    // Compares just the first character: ".code" passes, "code" and an empty name do not.
    KORVASH_ASSERT(!strncmp(".", section->name, 1));
    return s_symbol_ins(type, section, offset, reloct);
}

// ---- file-register forms ----

ins *i18_opWF(int type, symbol *sym, int32_t offset, int d) {
    // Not built on s_file because d comes between the register and the access bit, which therefore
    // lands in slot 2.
    ins *inst = s_new(type);
    s_symbol(inst, 0, sym, offset, RELOCT_FILE);
    s_literal(inst, 1, d);
    s_literal(inst, 2, i18_access(sym));
    return inst;
}

ins *i18_MOVWF(symbol *sym, int32_t offset) { return s_file(MOVWF, sym, offset, RELOCT_FILE); }
ins *i18_MULWF(symbol *sym, int32_t offset) { return s_file(MULWF, sym, offset, RELOCT_FILE); }
ins *i18_TSTFSZ(symbol *sym, int32_t offset) { return s_file(TSTFSZ, sym, offset, RELOCT_FILE); }
// The three compares test the register against W as unsigned bytes and skip the next program word
// when the test holds. A register of 0x80 is thus greater than a W of 0x01, and signed operands
// need adjusting first.
ins *i18_CPFSLT(symbol *sym, int32_t offset) { return s_file(CPFSLT, sym, offset, RELOCT_FILE); }
ins *i18_CPFSGT(symbol *sym, int32_t offset) { return s_file(CPFSGT, sym, offset, RELOCT_FILE); }
ins *i18_CPFSEQ(symbol *sym, int32_t offset) { return s_file(CPFSEQ, sym, offset, RELOCT_FILE); }
// SETF, CLRF and NEGF carry RELOCT_LOW where the builders above carry RELOCT_FILE. The type goes
// on into the relocation entries, so changing it here changes the object file.
ins *i18_SETF(symbol *sym, int32_t offset) { return s_file(SETF, sym, offset, RELOCT_LOW); }
ins *i18_CLRF(symbol *sym, int32_t offset) { return s_file(CLRF, sym, offset, RELOCT_LOW); }
ins *i18_NEGF(symbol *sym, int32_t offset) { return s_file(NEGF, sym, offset, RELOCT_LOW); }

ins *i18_BTFSC(symbol *sym, int32_t offset, int bit) {
    return s_file_bit(BTFSC, sym, offset, bit, RELOCT_FILE);
}
ins *i18_BTFSS(symbol *sym, int32_t offset, int bit) {
    return s_file_bit(BTFSS, sym, offset, bit, RELOCT_FILE);
}
// BCF, BSF and BTG use RELOCT_LOW, while the two bit tests above use RELOCT_FILE.
ins *i18_BCF(symbol *sym, int32_t offset, int bit) {
    return s_file_bit(BCF, sym, offset, bit, RELOCT_LOW);
}
ins *i18_BSF(symbol *sym, int32_t offset, int bit) {
    return s_file_bit(BSF, sym, offset, bit, RELOCT_LOW);
}
ins *i18_BTG(symbol *sym, int32_t offset, int bit) {
    return s_file_bit(BTG, sym, offset, bit, RELOCT_LOW);
}

// ---- frame-indexed forms: [FSR2+k] in slot 0, access bit 0 ----

ins *i18_opWF_idx(int type, int k, int d) {
    // Uses the same slot order as i18_opWF, so d and the access bit are found in the same places;
    // the literal in slot 0 tells the two forms apart.
    ins *inst = s_new(type);
    s_literal(inst, 0, s_byte(k));
    s_literal(inst, 1, s_byte(d));
    s_literal(inst, 2, 0);
    return inst;
}

// The core adds FSR2 only when the access bit is 0 and the literal is at most 0x5F, so k has to
// lie in 0..95 to reach the frame.
static ins *s_idx(int type, int k) {
    ins *inst = s_new(type);
    s_literal(inst, 0, s_byte(k));
    s_literal(inst, 1, 0);
    return inst;
}

// Only k is narrowed to a byte; the bit number is stored as passed and has to be 0..7.
static ins *s_idx_bit(int type, int k, int bit) {
    ins *inst = s_new(type);
    s_literal(inst, 0, s_byte(k));
    s_literal(inst, 1, bit);
    s_literal(inst, 2, 0);
    return inst;
}

ins *i18_MOVWF_idx(int k) { return s_idx(MOVWF, k); }
ins *i18_MULWF_idx(int k) { return s_idx(MULWF, k); }
ins *i18_SETF_idx(int k) { return s_idx(SETF, k); }
ins *i18_CLRF_idx(int k) { return s_idx(CLRF, k); }
ins *i18_NEGF_idx(int k) { return s_idx(NEGF, k); }
ins *i18_TSTFSZ_idx(int k) { return s_idx(TSTFSZ, k); }
ins *i18_CPFSLT_idx(int k) { return s_idx(CPFSLT, k); }
ins *i18_CPFSGT_idx(int k) { return s_idx(CPFSGT, k); }
ins *i18_CPFSEQ_idx(int k) { return s_idx(CPFSEQ, k); }
ins *i18_BCF_idx(int k, int bit) { return s_idx_bit(BCF, k, bit); }
ins *i18_BSF_idx(int k, int bit) { return s_idx_bit(BSF, k, bit); }
ins *i18_BTG_idx(int k, int bit) { return s_idx_bit(BTG, k, bit); }
ins *i18_BTFSC_idx(int k, int bit) { return s_idx_bit(BTFSC, k, bit); }
ins *i18_BTFSS_idx(int k, int bit) { return s_idx_bit(BTFSS, k, bit); }

// ---- literal forms ----

#if KORVASH_EXTENDED_MODE
ins *i18_MOVLW(int32_t k) { return s_literal_ins(MOVLW, k & 0xFF); }
#else
// The whole literal stays in the record; the object writer encodes its low
// byte.
ins *i18_MOVLW(int32_t k) { return s_literal_ins(MOVLW, k); }
#endif
ins *i18_ADDLW(int32_t k) { return s_literal_ins(ADDLW, k); }
// SUBLW computes the literal minus W, not W minus the literal: with W = 3 and k = 10 it leaves 7.
// To subtract a constant from W, add its negative with ADDLW.
ins *i18_SUBLW(int32_t k) { return s_literal_ins(SUBLW, k); }
ins *i18_ANDLW(int32_t k) { return s_literal_ins(ANDLW, k); }
ins *i18_IORLW(int32_t k) { return s_literal_ins(IORLW, k); }
ins *i18_XORLW(int32_t k) { return s_literal_ins(XORLW, k); }
ins *i18_MULLW(int32_t k) { return s_literal_ins(MULLW, k); }
ins *i18_RETLW(int32_t k) { return s_literal_ins(RETLW, k); }
// Takes a bank number that is already known; i18_BANKSEL makes the same instruction for a bank
// that depends on where a symbol is placed.
ins *i18_MOVLB(int32_t k) { return s_literal_ins(MOVLB, k); }
ins *i18_opLW(int type, int32_t k) { return s_literal_ins(type, k); }
ins *i18_PUSHL(int k) { return s_literal_ins(PUSHL, s_byte(k)); }
// Besides adjusting FSR2, ADDULNK and SUBULNK return to the caller, so code placed after them is
// not reached by falling through.
ins *i18_ADDULNK(int k) { return s_literal_ins(ADDULNK, s_byte(k)); }
ins *i18_SUBULNK(int k) { return s_literal_ins(SUBULNK, s_byte(k)); }

// Both operands are literals: the FSR number in slot 0 and the amount in slot 1.
static ins *s_fsr_ins(int type, int f, int k) {
    ins *inst = s_literal_ins(type, s_byte(f));
    s_literal(inst, 1, s_byte(k));
    return inst;
}

ins *i18_ADDFSR(int f, int k) { return s_fsr_ins(ADDFSR, f, k); }
ins *i18_SUBFSR(int f, int k) { return s_fsr_ins(SUBFSR, f, k); }

// n counts from the word after the branch: 0 goes to the next instruction, 1 passes over one word
// and -1 branches to itself. BRA and RCALL reach -1024..1023 words, the conditional branches only
// -128..127, so the distance decides which form can be used.
ins *i18_BRA(int32_t n) { return s_literal_ins(BRA, n); }
ins *i18_BZ(int32_t n) { return s_literal_ins(BZ, n); }
ins *i18_BNZ(int32_t n) { return s_literal_ins(BNZ, n); }
ins *i18_BC(int32_t n) { return s_literal_ins(BC, n); }
ins *i18_BNC(int32_t n) { return s_literal_ins(BNC, n); }
ins *i18_BOV(int32_t n) { return s_literal_ins(BOV, n); }
ins *i18_BNOV(int32_t n) { return s_literal_ins(BNOV, n); }
ins *i18_BN(int32_t n) { return s_literal_ins(BN, n); }
ins *i18_BNN(int32_t n) { return s_literal_ins(BNN, n); }
ins *i18_RCALLliteral(int32_t n) { return s_literal_ins(RCALL, n); }

// With s = 1 the return also restores WREG, STATUS and BSR from the fast registers, so a value
// returned in W needs s = 0.
ins *i18_RETURN(int s) { return s_literal_ins(RETURN, s); }
ins *i18_RETFIE(int s) { return s_literal_ins(RETFIE, s); }

ins *i18_NOP(void) { return s_new(NOP); }
// Takes no operand because the target comes from PCLATU, PCLATH and W, which must be loaded
// beforehand.
ins *i18_CALLW(void) { return s_new(CALLW); }
ins *i18_TBLRD(void) { return s_new(TBLRD); }
// The suffix tells when TBLPTR moves: POSTINC and POSTDEC change it after the access, PREINC
// before. The data byte passes through TABLAT in every variant.
ins *i18_TBLRDPOSTINC(void) { return s_new(TBLRDPOSTINC); }
ins *i18_TBLRDPOSTDEC(void) { return s_new(TBLRDPOSTDEC); }
ins *i18_TBLRDPREINC(void) { return s_new(TBLRDPREINC); }
ins *i18_TBLWT(void) { return s_new(TBLWT); }
ins *i18_TBLWTPOSTINC(void) { return s_new(TBLWTPOSTINC); }
ins *i18_TBLWTPOSTDEC(void) { return s_new(TBLWTPOSTDEC); }
ins *i18_TBLWTPREINC(void) { return s_new(TBLWTPREINC); }

// ---- address bytes as literals ----

ins *i18_LADDRL(symbol *sym, int32_t offset) { return s_symbol_ins(MOVLW, sym, offset, RELOCT_LOW); }
ins *i18_LADDRH(symbol *sym, int32_t offset) { return s_symbol_ins(MOVLW, sym, offset, RELOCT_HIGH); }
ins *i18_LADDRU(symbol *sym, int32_t offset) { return s_symbol_ins(MOVLW, sym, offset, RELOCT_UPPER); }
ins *i18_ADDLWADDRL(symbol *sym, int32_t offset) { return s_symbol_ins(ADDLW, sym, offset, RELOCT_LOW); }
// ADDLW has no carry input, so a carry out of the low-byte addition must be added separately by
// the surrounding sequence.
ins *i18_ADDLWADDRH(symbol *sym, int32_t offset) { return s_symbol_ins(ADDLW, sym, offset, RELOCT_HIGH); }
ins *i18_ADDLWADDRU(symbol *sym, int32_t offset) {
    return s_symbol_ins(ADDLW, sym, offset, RELOCT_UPPER);
}
ins *i18_ANDLWADDRL(symbol *sym, int32_t offset) { return s_symbol_ins(ANDLW, sym, offset, RELOCT_LOW); }
ins *i18_IORLWADDRL(symbol *sym, int32_t offset) { return s_symbol_ins(IORLW, sym, offset, RELOCT_LOW); }
ins *i18_XORLWADDRL(symbol *sym, int32_t offset) { return s_symbol_ins(XORLW, sym, offset, RELOCT_LOW); }
// As with i18_SUBLW, the result is the address byte minus W.
ins *i18_SUBADDRL(symbol *sym, int32_t offset) { return s_symbol_ins(SUBLW, sym, offset, RELOCT_LOW); }
ins *i18_PUSHLADDRL(symbol *sym, int32_t offset) { return s_symbol_ins(PUSHL, sym, offset, RELOCT_LOW); }
ins *i18_PUSHLADDRH(symbol *sym, int32_t offset) { return s_symbol_ins(PUSHL, sym, offset, RELOCT_HIGH); }
ins *i18_PUSHLADDRU(symbol *sym, int32_t offset) {
    return s_symbol_ins(PUSHL, sym, offset, RELOCT_UPPER);
}
// The bank number is the high byte of a data address, so RELOCT_HIGH serves here as well: address
// 0x345 selects bank 3.
ins *i18_BANKSEL(symbol *sym, int32_t offset) { return s_symbol_ins(MOVLB, sym, offset, RELOCT_HIGH); }

// The record holds no number, only the section symbol and the relocation type that says which byte
// of the size or end address belongs here.
ins *i18_LSCNSIZEL(symbol *section, int32_t offset) {
    return s_section_ins(MOVLW, section, offset, RELOCT_SCNSIZE_LOW);
}
ins *i18_LSCNSIZEH(symbol *section, int32_t offset) {
    return s_section_ins(MOVLW, section, offset, RELOCT_SCNSIZE_HIGH);
}
ins *i18_LSCNSIZEU(symbol *section, int32_t offset) {
    return s_section_ins(MOVLW, section, offset, RELOCT_SCNSIZE_UPPER);
}
ins *i18_LSCNENDL(symbol *section, int32_t offset) {
    return s_section_ins(MOVLW, section, offset, RELOCT_SCNEND_LOW);
}
ins *i18_LSCNENDH(symbol *section, int32_t offset) {
    return s_section_ins(MOVLW, section, offset, RELOCT_SCNEND_HIGH);
}
ins *i18_LSCNENDU(symbol *section, int32_t offset) {
    return s_section_ins(MOVLW, section, offset, RELOCT_SCNEND_UPPER);
}

// ---- two-word instructions ----

ins *i18_CALL(symbol *sym, int32_t offset, int s) {
    ins *inst = s_symbol_ins(CALL, sym, offset, RELOCT_CALL);
    s_literal(inst, 1, s);
    return inst;
}
ins *i18_CALL2(symbol *sym, int32_t offset) { return s_symbol_ins(WORD2, sym, offset, RELOCT_CALL_GOTO2); }
ins *i18_GOTO(symbol *sym, int32_t offset) { return s_symbol_ins(GOTO, sym, offset, RELOCT_GOTO); }
ins *i18_GOTO2(symbol *sym, int32_t offset) { return s_symbol_ins(WORD2, sym, offset, RELOCT_CALL_GOTO2); }

// dst is not used here since it is encoded in the second word; i18_MOVFF2 in turn ignores src. A
// pair is complete only when both are built from the same arguments.
ins *i18_MOVFF(symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset) {
    return s_symbol_ins(MOVFF, src, src_offset, RELOCT_MOVFF);
}
ins *i18_MOVFF2(symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset) {
    return s_symbol_ins(WORD2, dst, dst_offset, RELOCT_MOVFF2);
}
// The source is a frame offset and needs no relocation; the destination in i18_MOVSF2 is an
// ordinary address and shares RELOCT_MOVFF2 with MOVFF.
ins *i18_MOVSF(int zs, symbol *dst, int32_t dst_offset) { return s_literal_ins(MOVSF, s_byte(zs)); }
ins *i18_MOVSF2(int zs, symbol *dst, int32_t dst_offset) {
    return s_symbol_ins(WORD2, dst, dst_offset, RELOCT_MOVFF2);
}
ins *i18_MOVSS(int zs, int zd) { return s_literal_ins(MOVSS, s_byte(zs)); }
// Both ends of MOVSS are frame offsets, so even the second word is a plain literal.
ins *i18_MOVSS2(int zs, int zd) { return s_literal_ins(WORD2, s_byte(zd)); }

// The FSR number occupies slot 0, so the symbol goes to slot 1 instead of the slot 0 that
// s_symbol_ins fills.
static ins *s_lfsr(symbol *sym, int32_t offset, int f, int reloct) {
    ins *inst = s_literal_ins(LFSR, f);
    s_symbol(inst, 1, sym, offset, reloct);
    return inst;
}

ins *i18_LFSR(symbol *sym, int32_t offset, int f) { return s_lfsr(sym, offset, f, RELOCT_LFSR); }
// f is left out because the first word already encodes it.
ins *i18_LFSR2(symbol *sym, int32_t offset, int f) {
    return s_symbol_ins(WORD2, sym, offset, RELOCT_LFSR2);
}
ins *i18_LFSRSCNEND(symbol *section, int32_t offset, int f) {
    // Repeats the check of s_section_ins, which cannot be used here as it would put the symbol in
    // slot 0.
    KORVASH_ASSERT(!strncmp(".", section->name, 1));
    return s_lfsr(section, offset, f, RELOCT_SCNEND_LFSR);
}
ins *i18_LFSRSCNEND2(symbol *section, int32_t offset, int f) {
    return s_section_ins(WORD2, section, offset, RELOCT_SCNEND_LFSR2);
}
