// Instruction builders: one per instruction form, each returning a new
// instruction record with its type, operand slots, relocation types and, for
// file-register operands, the access bit (0 for a symbol whose type is near,
// 1 otherwise). Builders keep no state and place nothing in a code list.
//
// A two-word instruction has a first-word builder and a second-word builder
// (name + "2") that takes the same arguments and returns the WORD2 record
// with only what the second word encodes.
//
// Builders ending in _idx address the frame byte [FSR2+k]: the low 8 bits of
// k as a literal in slot 0 and the access bit 0. Arguments named as bytes
// (k of the _idx forms, d of i18_opWF_idx, PUSHL, ADDULNK, SUBULNK, ADDFSR,
// SUBFSR, MOVSF and MOVSS) keep their low 8 bits; i18_MOVLW keeps the low 8
// bits of its literal (the whole literal in the non-extended build); every
// other literal is stored unchanged.
#pragma once

#include <cstdint>

#include "codegen/inst.h"

struct symbol;

// The access bit of the symbol's file-register operands: 0 for an object in
// the access bank (near), 1 for one reached through BSR.
int i18_access(const symbol *sym);

// op f,d,a with the given type (ADDWF, MOVF, COMF, ...): slot 0 the file
// register (relocation 10), slot 1 d (0 W, 1 the register), slot 2 a.
ins *i18_opWF(int type, symbol *sym, int32_t offset, int d);

// Single file-register operand: slot 0 the register, slot 1 a.
ins *i18_MOVWF(symbol *sym, int32_t offset);  // relocation 10
ins *i18_MULWF(symbol *sym, int32_t offset);
ins *i18_TSTFSZ(symbol *sym, int32_t offset);
ins *i18_CPFSLT(symbol *sym, int32_t offset);
ins *i18_CPFSGT(symbol *sym, int32_t offset);
ins *i18_CPFSEQ(symbol *sym, int32_t offset);
ins *i18_SETF(symbol *sym, int32_t offset);  // relocation 4
ins *i18_CLRF(symbol *sym, int32_t offset);
ins *i18_NEGF(symbol *sym, int32_t offset);

// Bit instructions: slot 0 the register, slot 1 the bit, slot 2 a.
ins *i18_BTFSC(symbol *sym, int32_t offset, int bit);  // relocation 10
ins *i18_BTFSS(symbol *sym, int32_t offset, int bit);
ins *i18_BCF(symbol *sym, int32_t offset, int bit);  // relocation 4
ins *i18_BSF(symbol *sym, int32_t offset, int bit);
ins *i18_BTG(symbol *sym, int32_t offset, int bit);

// Frame-indexed forms on [FSR2+k].
ins *i18_opWF_idx(int type, int k, int d);
ins *i18_MOVWF_idx(int k);
ins *i18_MULWF_idx(int k);
ins *i18_SETF_idx(int k);
ins *i18_CLRF_idx(int k);
ins *i18_NEGF_idx(int k);
ins *i18_TSTFSZ_idx(int k);
ins *i18_CPFSLT_idx(int k);
ins *i18_CPFSGT_idx(int k);
ins *i18_CPFSEQ_idx(int k);
ins *i18_BCF_idx(int k, int bit);
ins *i18_BSF_idx(int k, int bit);
ins *i18_BTG_idx(int k, int bit);
ins *i18_BTFSC_idx(int k, int bit);
ins *i18_BTFSS_idx(int k, int bit);

// Literal instructions: slot 0 the literal.
ins *i18_MOVLW(int32_t k);  // low 8 bits (extended build)
ins *i18_ADDLW(int32_t k);
ins *i18_SUBLW(int32_t k);
ins *i18_ANDLW(int32_t k);
ins *i18_IORLW(int32_t k);
ins *i18_XORLW(int32_t k);
ins *i18_MULLW(int32_t k);
ins *i18_RETLW(int32_t k);
ins *i18_MOVLB(int32_t k);
ins *i18_opLW(int type, int32_t k);
ins *i18_PUSHL(int k);
ins *i18_ADDULNK(int k);
ins *i18_SUBULNK(int k);
// Slot 0 the FSR number, slot 1 k.
ins *i18_ADDFSR(int f, int k);
ins *i18_SUBFSR(int f, int k);

// Relative branches: n is the offset in instruction words.
ins *i18_BRA(int32_t n);
ins *i18_BZ(int32_t n);
ins *i18_BNZ(int32_t n);
ins *i18_BC(int32_t n);
ins *i18_BNC(int32_t n);
ins *i18_BOV(int32_t n);
ins *i18_BNOV(int32_t n);
ins *i18_BN(int32_t n);
ins *i18_BNN(int32_t n);
ins *i18_RCALLliteral(int32_t n);

// s: the fast-register bit.
ins *i18_RETURN(int s);
ins *i18_RETFIE(int s);

// No operands.
ins *i18_NOP(void);
ins *i18_CALLW(void);
ins *i18_TBLRD(void);
ins *i18_TBLRDPOSTINC(void);
ins *i18_TBLRDPOSTDEC(void);
ins *i18_TBLRDPREINC(void);
ins *i18_TBLWT(void);
ins *i18_TBLWTPOSTINC(void);
ins *i18_TBLWTPOSTDEC(void);
ins *i18_TBLWTPREINC(void);

// A byte of an address as the literal: slot 0 the symbol plus offset with
// relocation 4 (low), 3 (high) or 21 (upper).
ins *i18_LADDRL(symbol *sym, int32_t offset);  // MOVLW
ins *i18_LADDRH(symbol *sym, int32_t offset);
ins *i18_LADDRU(symbol *sym, int32_t offset);
ins *i18_ADDLWADDRL(symbol *sym, int32_t offset);  // ADDLW
ins *i18_ADDLWADDRH(symbol *sym, int32_t offset);
ins *i18_ADDLWADDRU(symbol *sym, int32_t offset);
ins *i18_ANDLWADDRL(symbol *sym, int32_t offset);
ins *i18_IORLWADDRL(symbol *sym, int32_t offset);
ins *i18_XORLWADDRL(symbol *sym, int32_t offset);
ins *i18_SUBADDRL(symbol *sym, int32_t offset);  // SUBLW
ins *i18_PUSHLADDRL(symbol *sym, int32_t offset);  // PUSHL
ins *i18_PUSHLADDRH(symbol *sym, int32_t offset);
ins *i18_PUSHLADDRU(symbol *sym, int32_t offset);
// MOVLB selecting the bank of the address (relocation 3).
ins *i18_BANKSEL(symbol *sym, int32_t offset);

// The size or end address of the section named by the symbol, whose name
// must begin with ".": MOVLW of its low, high or upper byte.
ins *i18_LSCNSIZEL(symbol *section, int32_t offset);  // relocation 25
ins *i18_LSCNSIZEH(symbol *section, int32_t offset);  // 26
ins *i18_LSCNSIZEU(symbol *section, int32_t offset);  // 27
ins *i18_LSCNENDL(symbol *section, int32_t offset);   // 28
ins *i18_LSCNENDH(symbol *section, int32_t offset);   // 29
ins *i18_LSCNENDU(symbol *section, int32_t offset);   // 30

// Two-word instructions.
ins *i18_CALL(symbol *sym, int32_t offset, int s);  // slot 0 (relocation 1), slot 1 s
ins *i18_CALL2(symbol *sym, int32_t offset);        // relocation 14
ins *i18_GOTO(symbol *sym, int32_t offset);         // relocation 2
ins *i18_GOTO2(symbol *sym, int32_t offset);        // relocation 14
ins *i18_MOVFF(symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset);   // source, 15
ins *i18_MOVFF2(symbol *src, int32_t src_offset, symbol *dst, int32_t dst_offset);  // destination, 16
ins *i18_MOVSF(int zs, symbol *dst, int32_t dst_offset);   // literal zs
ins *i18_MOVSF2(int zs, symbol *dst, int32_t dst_offset);  // destination, 16
ins *i18_MOVSS(int zs, int zd);                            // literal zs
ins *i18_MOVSS2(int zs, int zd);                           // literal zd
// LFSR: slot 0 the FSR number, slot 1 the address (17); WORD2: the address (18).
ins *i18_LFSR(symbol *sym, int32_t offset, int f);
ins *i18_LFSR2(symbol *sym, int32_t offset, int f);
// LFSR with the end address of the section named by the symbol (31 / 32).
ins *i18_LFSRSCNEND(symbol *section, int32_t offset, int f);
ins *i18_LFSRSCNEND2(symbol *section, int32_t offset, int f);
