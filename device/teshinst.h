// Instruction sets of the four core families: mnemonics, decoding and
// encoding of program words, operand properties, relocation types, second
// words, mnemonic lookup, word validity and disassembly text.
//
// Every query takes the instruction set (1..4) and forwards to the member of
// that core (suffix _ZELTMARO, _ZELTVESK, _ZELTBIRN, _ZELTCORE). The tables
// hold no state. Every failure (unknown set, a type the core has no row for,
// a word that matches no row, a bad operand index) is an internal error
// through the assertion handler.
#pragma once

#include <cstdint>

// 1 ZELTMARO (14-bit words), 2 ZELTVESK (16-bit), 3 ZELTBIRN (12-bit),
// 4 ZELTCORE (16-bit, the compilers' target).
typedef int instruction_set;
// 1..106 naming a mnemonic of any core; see the codes below.
typedef int instruction_type;

enum instruction_set_code : int {
  ZELTMARO_SET = 1,
  ZELTVESK_SET = 2,
  ZELTBIRN_SET = 3,
  ZELTCORE_SET = 4,
};

// The instruction types: 1..104 are the mnemonics of all four cores in
// alphabetical order (WORD2, the second word of a two-word instruction,
// included); BANKSEL and PAGESEL belong to no core. GOTO and RETURN are also
// the spellings of C keyword tokens; a token header included before this one
// keeps its macros (they are set aside for the enumeration only).
#pragma push_macro("GOTO")
#pragma push_macro("RETURN")
#undef GOTO
#undef RETURN
enum instruction_type_code : int {
  ADDFSR = 1, ADDLW = 2, ADDULNK = 3, ADDWF = 4, ADDWFC = 5, ANDLW = 6,
  ANDWF = 7, BC = 8, BCF = 9, BN = 10, BNC = 11, BNN = 12, BNOV = 13,
  BNZ = 14, BOV = 15, BRA = 16, BSF = 17, BTFSC = 18, BTFSS = 19, BTG = 20,
  BZ = 21, CALL = 22, CALLW = 23, CLRF = 24, CLRW = 25, CLRWDT = 26,
  COMF = 27, CPFSEQ = 28, CPFSGT = 29, CPFSLT = 30, DAW = 31, DCFSNZ = 32,
  DECF = 33, DECFSZ = 34, GOTO = 35, HALT = 36, INCF = 37, INCFSZ = 38,
  INFSNZ = 39, IORLW = 40, IORWF = 41, LCALL = 42, LFSR = 43, LOG = 44,
  MOVF = 45, MOVFF = 46, MOVFP = 47, MOVLB = 48, MOVLR = 49, MOVLW = 50,
  MOVPF = 51, MOVSF = 52, MOVSS = 53, MOVWF = 54, MULLW = 55, MULWF = 56,
  NEGF = 57, NEGW = 58, NOP = 59, OPTION = 60, PAUSE = 61, POP = 62,
  PUSH = 63, PUSHL = 64, RCALL = 65, RESET = 66, RETFIE = 67, RETLW = 68,
  RETURN = 69, RLCF = 70, RLF = 71, RLNCF = 72, RRCF = 73, RRF = 74,
  RRNCF = 75, SETF = 76, SLEEP = 77, STOP = 78, SUBFSR = 79, SUBFWB = 80,
  SUBLW = 81, SUBULNK = 82, SUBWF = 83, SUBWFB = 84, SWAPF = 85,
  TABLRD = 86, TABLWT = 87, TBLRD = 88, TBLRDPOSTDEC = 89,
  TBLRDPOSTINC = 90, TBLRDPREINC = 91, TBLWT = 92, TBLWTPOSTDEC = 93,
  TBLWTPOSTINC = 94, TBLWTPREINC = 95, TLRD = 96, TLWT = 97, TRAP = 98,
  TRET = 99, TRIS = 100, TSTFSZ = 101, WORD2 = 102, XORLW = 103,
  XORWF = 104, BANKSEL = 105, PAGESEL = 106,
};
#pragma pop_macro("RETURN")
#pragma pop_macro("GOTO")

// Highest instruction type number.
#define INSTRUCTION_TYPE_COUNT 106

// ---- Dispatchers (set 1..4) ----
// Operand index `which` is 0, 1 or 2 for operand one, two or three.

// Mnemonic text of the type (1..106), the same for all cores.
const char *getInstName(instruction_type type);

// Type of the word's instruction: the matching row with the most fixed bits.
instruction_type getInstType(uint16_t word, instruction_set set);

// The operand's field of the word, unsigned (never sign-extended); 0 when the
// word's instruction has no such field.
unsigned getOperandOne(uint16_t word, instruction_set set);
unsigned getOperandTwo(uint16_t word, instruction_set set);
unsigned getOperandThree(uint16_t word, instruction_set set);
unsigned getOperand(uint16_t word, instruction_set set, int which);

// Writes the fixed bits of the type's row into *word; every other bit stays.
void setInstType(uint16_t *word, instruction_type type, instruction_set set);

// Puts the low bits of value into the operand's field of the instruction that
// *word already holds; extra bits are dropped, a missing field changes nothing.
void setOperandOne(uint16_t *word, uint16_t value, instruction_set set);
void setOperandTwo(uint16_t *word, uint16_t value, instruction_set set);
void setOperandThree(uint16_t *word, uint16_t value, instruction_set set);

// 1 when the instruction takes that operand, else 0.
int hasOperandOne(instruction_type type, instruction_set set);
int hasOperandTwo(instruction_type type, instruction_set set);
int hasOperandThree(instruction_type type, instruction_set set);
int hasOperand(instruction_type type, instruction_set set, int which);

// 1 for a two-word instruction, else 0.
int hasWord2(instruction_type type, instruction_set set);

// Relocation type of a symbolic operand, or -1 when it cannot name a symbol.
int getOperandOneReloct(instruction_type type, instruction_set set);
int getOperandTwoReloct(instruction_type type, instruction_set set);
int getOperandThreeReloct(instruction_type type, instruction_set set);
int getOperandReloct(instruction_type type, instruction_set set, int which);
int getWord2Reloct(instruction_type type, instruction_set set);

// Which operand (1..3) the second word carries; -1 for one-word instructions
// (0 for RCALL, TRAP and TRET of core 4).
int getWord2Arg(instruction_type type, instruction_set set);

// 1 with *type stored when text (any letter case, whole text) is a mnemonic
// of the core; 0 with *type untouched otherwise. For set 4 the extended-only
// mnemonics count only when extended is nonzero.
int mnemonic2type(const char *text, instruction_type *type, instruction_set set,
                  int extended);

// 1 when the word is an instruction of the core (extended-only words of set 4
// only with extended nonzero), else 0. Never fails on a word.
int isOpcodeValid(uint16_t word, instruction_set set, int extended);

// One line of assembly text for the word (and the second word of a two-word
// instruction of set 4). *words_used becomes 1, or 2 when the second word was
// used. address is the word's byte address (relative branches). The result is
// a static text of the core's member, valid until its next call.
const char *disasm(uint32_t address, uint16_t word, uint16_t word2,
                   unsigned char *words_used, instruction_set set, int extended);

// The operands of an instruction as its text writes them (disasm's and the
// object disassembler's), in order: the fields of the row, except that
// - a two-word instruction of set 4 writes what both words give (CALL and
//   GOTO the target's byte address, LFSR the whole literal, MOVFF and MOVSF
//   the destination, MOVSS the destination offset), or a missing operand
//   when the second word is no WORD2 word;
// - a relative branch of set 4 writes its target address;
// - with the extended flag, an access bit of 0 and f at most 0x5F, the file
//   operand is indexed ([f], FSR2-relative) and the access bit is left out.
enum written_form : unsigned char {
  WRITTEN_NUMBER,    // a plain number
  WRITTEN_INDEXED,   // a frame offset, written in brackets
  WRITTEN_MISSING,   // the second word that would give it is no WORD2 word
};
struct written_operand {
  char letter;          // the row's field letter: f d a b k n s z, or w
                        // for an operand that the second word carries alone
  written_form form;
  unsigned char width;  // bits of the value: the field's, or the whole
                        // operand's when both words or a branch give it
  uint32_t value;
};
struct written_instruction {
  instruction_type type;
  unsigned char words;     // 1, or 2 when the second word was used
  unsigned char count;     // operands written
  written_operand operand[3];
};
// Decodes the word (and for set 4 the second word) at byte address
// `address` into its written form. A word that matches no row is an internal
// error, as for disasm.
void disasmOperands(uint32_t address, uint16_t word, uint16_t word2, instruction_set set,
                    int extended, written_instruction *out);

// ---- Members of each core (same arguments without the set) ----
#define TESHINST_MEMBERS(FAMILY)                                              \
  instruction_type getInstType_##FAMILY(uint16_t word);                       \
  unsigned getOperandOne_##FAMILY(uint16_t word);                             \
  unsigned getOperandTwo_##FAMILY(uint16_t word);                             \
  unsigned getOperandThree_##FAMILY(uint16_t word);                           \
  unsigned getOperand_##FAMILY(uint16_t word, int which);                     \
  void setInstType_##FAMILY(uint16_t *word, instruction_type type);           \
  void setOperandOne_##FAMILY(uint16_t *word, uint16_t value);                \
  void setOperandTwo_##FAMILY(uint16_t *word, uint16_t value);                \
  void setOperandThree_##FAMILY(uint16_t *word, uint16_t value);              \
  int hasOperandOne_##FAMILY(instruction_type type);                          \
  int hasOperandTwo_##FAMILY(instruction_type type);                          \
  int hasOperandThree_##FAMILY(instruction_type type);                        \
  int hasOperand_##FAMILY(instruction_type type, int which);                  \
  int hasWord2_##FAMILY(instruction_type type);                               \
  int getOperandOneReloct_##FAMILY(instruction_type type);                    \
  int getOperandTwoReloct_##FAMILY(instruction_type type);                    \
  int getOperandThreeReloct_##FAMILY(instruction_type type);                  \
  int getOperandReloct_##FAMILY(instruction_type type, int which);            \
  int getWord2Reloct_##FAMILY(instruction_type type);                         \
  int getWord2Arg_##FAMILY(instruction_type type);

TESHINST_MEMBERS(ZELTMARO)
TESHINST_MEMBERS(ZELTVESK)
TESHINST_MEMBERS(ZELTBIRN)
TESHINST_MEMBERS(ZELTCORE)
#undef TESHINST_MEMBERS

// Sets 1 to 3 take no extended flag.
int mnemonic2type_ZELTMARO(const char *text, instruction_type *type);
int mnemonic2type_ZELTVESK(const char *text, instruction_type *type);
int mnemonic2type_ZELTBIRN(const char *text, instruction_type *type);
int mnemonic2type_ZELTCORE(const char *text, instruction_type *type, int extended);

int isOpcodeValid_ZELTMARO(uint16_t word);
int isOpcodeValid_ZELTVESK(uint16_t word);
int isOpcodeValid_ZELTBIRN(uint16_t word);
int isOpcodeValid_ZELTCORE(uint16_t word, int extended);

const char *disasm_ZELTMARO(uint32_t address, uint16_t word, uint16_t word2,
                            unsigned char *words_used);
const char *disasm_ZELTVESK(uint32_t address, uint16_t word, uint16_t word2,
                            unsigned char *words_used);
const char *disasm_ZELTBIRN(uint32_t address, uint16_t word, uint16_t word2,
                            unsigned char *words_used);
const char *disasm_ZELTCORE(uint32_t address, uint16_t word, uint16_t word2,
                            unsigned char *words_used, int extended);
