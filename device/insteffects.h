// What each instruction of the Zelt18 core (instruction set 4) reads and
// writes, and where execution goes on after it: one row per instruction
// type, generated from device/insteffects.dat by tools/gen_insteffects.py,
// which checks the rows against the encodings of device/instructions.dat and
// adds where each operand lies among the instruction's operands.
//
// A row says what the instruction does whatever its operands, and how its
// operands decide the rest: the d bit whether a result goes to the file
// register or to W, the a bit whether the file register is banked (and BSR
// read), the s bit of a fast call or return. What a file register itself is
// (an indirect register that steps its FSR, STATUS, W) is the reader's to
// judge: the row says only that the instruction reads or writes it.
#pragma once

#include <cstdint>

#include "device/teshinst.h"

// Registers and storage, one bit each; the STATUS bits stand at their
// places in STATUS (C bit 0 ... N bit 4).
enum effect_resource : uint32_t {
  EFFECT_C = 1u << 0,
  EFFECT_DC = 1u << 1,
  EFFECT_Z = 1u << 2,
  EFFECT_OV = 1u << 3,
  EFFECT_N = 1u << 4,
  EFFECT_W = 1u << 5,
  EFFECT_BSR = 1u << 6,
  EFFECT_PROD = 1u << 7,      // PRODL and PRODH
  EFFECT_TBLPTR = 1u << 8,    // TBLPTRL, TBLPTRH, TBLPTRU
  EFFECT_TABLAT = 1u << 9,
  EFFECT_FSR = 1u << 10,      // the FSR that the FSR operand numbers
  EFFECT_FSR2 = 1u << 11,     // FSR2 as such (ADDULNK, SUBULNK, PUSHL)
  EFFECT_FRAME = 1u << 12,    // data memory at FSR2 plus an offset (reaching it reads FSR2)
  EFFECT_STACK = 1u << 13,    // the return stack: its top (TOSL, TOSH, TOSU) and STKPTR
  EFFECT_PCLAT = 1u << 14,    // PCLATH and PCLATU
  EFFECT_PROGRAM = 1u << 15,  // program memory
  EFFECT_SHADOW = 1u << 16,   // the fast-return copies of W, STATUS and BSR
};

// The five STATUS bits.
constexpr uint32_t EFFECT_FLAGS = EFFECT_C | EFFECT_DC | EFFECT_Z | EFFECT_OV | EFFECT_N;

// What the instruction does with its file register: operand one (f), the
// source of MOVFF.
enum effect_file_use : uint8_t {
  FILE_USE_NONE,    // it has none
  FILE_USE_READ,    // reads it
  FILE_USE_WRITE,   // writes it without reading it
  FILE_USE_UPDATE,  // reads it and writes it back changed
  FILE_USE_RESULT,  // reads it; the result goes to f with d = 1, to W with d = 0
  FILE_USE_COPY,    // reads it; d = 0 copies it into W, d = 1 writes it back unchanged
};

// Where execution goes on after the instruction.
enum effect_flow : uint8_t {
  FLOW_NEXT,    // the next instruction
  FLOW_SKIP,    // the next, or the one after it
  FLOW_BRANCH,  // the next, or the target
  FLOW_JUMP,    // the target
  FLOW_CALL,    // the target, the return address pushed
  FLOW_RETURN,  // the return address popped
  FLOW_HALT,    // nowhere: the core stops
  FLOW_RESET,   // the reset vector, with the stack emptied
  FLOW_TRAP,    // the core's trap (TRAP, TRET)
};

// What the second word of a two-word instruction names.
enum effect_second_word : uint8_t {
  SECOND_WORD_NONE,     // one word
  SECOND_WORD_OPERAND,  // the rest of an operand of the first word (CALL, GOTO, LFSR)
  SECOND_WORD_FILE,     // the file register the instruction writes (MOVFF, MOVSF)
  SECOND_WORD_FRAME,    // the frame byte [FSR2+z] the instruction writes (MOVSS)
};

// What the s bit does.
enum effect_fast : uint8_t {
  FAST_NONE,     // no s bit, or one without effect on the registers
  FAST_SAVE,     // s = 1 copies W, STATUS and BSR into their shadows (CALL)
  FAST_RESTORE,  // s = 1 restores W, STATUS and BSR from them (RETURN, RETFIE)
};

// Operand indexes (0, 1 or 2 for operand one, two or three), -1 absent.
struct effect_operands {
  signed char file;     // f: an 8-bit file register (with a) or MOVFF's 12-bit source
  signed char dest;     // d
  signed char access;   // a
  signed char bit;      // b
  signed char fsr;      // f: the number of an FSR (LFSR, ADDFSR, SUBFSR)
  signed char literal;  // k: a literal or a program address
  signed char offset;   // n: a relative branch offset
  signed char fast;     // s
  signed char frame;    // z: the frame offset of the source (MOVSF, MOVSS)
};

struct instruction_effects {
  instruction_type type;  // 0 for a type that core 4 lacks
  uint32_t reads;         // besides the file register and what its operands add
  uint32_t writes;
  effect_file_use file;
  effect_flow flow;
  effect_second_word second_word;
  effect_fast fast;
  effect_operands operands;
  bool full_address;  // the file register is a 12-bit address (MOVFF's source)
  bool extended;      // only in the extended instruction-set mode
};

// The row of the type (1..106); for a type that core 4 lacks, or any other
// number, a row of type 0 that reads, writes and names nothing.
const instruction_effects &effects_of(int type);

// What the instruction writes besides its file register, with the d and s
// bits it has (either ignored where the instruction has none): W for a
// result or copy to W, W, STATUS and BSR for a fast return.
uint32_t effects_writes(const instruction_effects &effects, int d, int s);
// What it reads besides its file register, with the a and s bits it has:
// BSR for a banked file register, the shadows for a fast return.
uint32_t effects_reads(const instruction_effects &effects, int a, int s);

// The instruction reads its file register.
bool effects_reads_file(const instruction_effects &effects);
// It writes its file register, with the d bit it has; d = 1 of a copy
// writes the value read back.
bool effects_writes_file(const instruction_effects &effects, int d);
// It changes the value its file register holds (a copy never does).
bool effects_changes_file(const instruction_effects &effects, int d);
