// Row tables of the instruction sets, generated from device/instructions.dat;
// read only by teshinst.cpp.
#pragma once

#include <cstdint>

#include "device/teshinst.h"

// One instruction of one core.
struct teshinst_row {
  const char *name;
  instruction_type type;
  uint16_t mask;            // bits the row fixes
  uint16_t pattern;         // their values
  unsigned char fixed;      // number of fixed bits
  char letter[3];           // operand field letter; 'w' lives in the second word only; 0 absent
  unsigned char lo[3];      // lowest bit of the operand's field
  unsigned char width[3];   // width of the field; 0 when the first word has none
  short reloc[3];           // relocation type of each operand, -1 none
  short reloc_word2;        // relocation type of the second word's operand
  signed char word2_arg;    // operand carried by the second word, -1 none
  unsigned char extended;   // exists only in the extended instruction-set mode
};

struct teshinst_core {
  const char *family;
  instruction_set set;
  uint16_t word_mask;            // the core's word width
  const teshinst_row *rows;      // most fixed bits first: the first match decodes
  int nrows;
  signed char index[INSTRUCTION_TYPE_COUNT + 1];  // row of each type, -1 none
};

extern const char *const teshinst_names[INSTRUCTION_TYPE_COUNT + 1];
extern const teshinst_core teshinst_core_ZELTMARO;
extern const teshinst_core teshinst_core_ZELTVESK;
extern const teshinst_core teshinst_core_ZELTBIRN;
extern const teshinst_core teshinst_core_ZELTCORE;
