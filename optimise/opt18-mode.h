// What the optimiser's passes know of the instruction set that this
// compiler generates: the extended instructions, which instructions take two
// words, call or return, and how a bit-test pseudo branch names its file
// register. Each answer is one function whose body differs between the two
// compilers, so that a pass keeps one code path for both.
#pragma once

#include "codegen/ocode.h"

struct operand;

// Whether this compiler generates the extended instruction set.
constexpr bool opt_extended_mode = KORVASH_EXTENDED_MODE != 0;

// ADDFSR, SUBFSR, ADDULNK, SUBULNK, PUSHL, CALLW, MOVSF, MOVSS: code of the
// non-extended compiler never holds one.
bool opt_is_extended_instruction(int opcode);
// Instructions whose second word follows as a WORD2 record: GOTO, CALL,
// MOVFF, LFSR, and with the extended set MOVSF and MOVSS.
bool opt_has_second_word(int opcode);
// CALL, RCALL, and with the extended set CALLW.
bool opt_is_call_opcode(int opcode);
// The instructions after which a sequence has left its procedure: RETFIE,
// RETLW, RETURN, and with the extended set ADDULNK and SUBULNK (which
// return after releasing the frame).
bool opt_is_procedure_return(int opcode);

// Whether the operand f of a file-register instruction names a symbol. With
// the extended set it may instead be the frame byte [FSR2+k] (a literal k);
// without it f is always a symbol, and anything else is an internal error.
bool opt_names_file_register(const operand &f);

// Whether the bit test names its register by symbol, offset and access bit;
// with the extended set it may instead test the frame byte [FSR2+k].
bool opt_bit_test_names_symbol(const ocode_bit_test &test);
// The frame offset k of a bit test of [FSR2+k]; an internal error for a
// test that names a symbol, and in the non-extended compiler always.
int opt_bit_test_frame_offset(const ocode_bit_test &test);
// The two tests read the same bit of the same register: the same bit, and
// the same symbol, offset and access bit or the same frame offset.
bool opt_same_bit_test(const ocode_bit_test &a, const ocode_bit_test &b);
