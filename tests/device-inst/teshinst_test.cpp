// Mnemonics, row properties, encoding cases, text forms and the internal-error
// paths of the instruction-set queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "device/teshinst.h"

namespace {

// The mnemonic table with the cores that have each type ("4x": core 4 in
// extended mode only).
struct Mnemonic {
  instruction_type type;
  const char *name;
  const char *cores;
};

const Mnemonic kMnemonics[] = {
    {1, "ADDFSR", "4x"}, {2, "ADDLW", "1 2 4"}, {3, "ADDULNK", "4x"}, {4, "ADDWF", "1 2 3 4"},
    {5, "ADDWFC", "2 4"}, {6, "ANDLW", "1 2 3 4"}, {7, "ANDWF", "1 2 3 4"}, {8, "BC", "4"},
    {9, "BCF", "1 2 3 4"}, {10, "BN", "4"}, {11, "BNC", "4"}, {12, "BNN", "4"}, {13, "BNOV", "4"},
    {14, "BNZ", "4"}, {15, "BOV", "4"}, {16, "BRA", "4"}, {17, "BSF", "1 2 3 4"},
    {18, "BTFSC", "1 2 3 4"}, {19, "BTFSS", "1 2 3 4"}, {20, "BTG", "2 4"}, {21, "BZ", "4"},
    {22, "CALL", "1 2 3 4"}, {23, "CALLW", "4x"}, {24, "CLRF", "1 2 3 4"}, {25, "CLRW", "1 3"},
    {26, "CLRWDT", "1 2 3 4"}, {27, "COMF", "1 2 3 4"}, {28, "CPFSEQ", "2 4"},
    {29, "CPFSGT", "2 4"}, {30, "CPFSLT", "2 4"}, {31, "DAW", "2 4"}, {32, "DCFSNZ", "2 4"},
    {33, "DECF", "1 2 3 4"}, {34, "DECFSZ", "1 2 3 4"}, {35, "GOTO", "1 2 3 4"}, {36, "HALT", "4"},
    {37, "INCF", "1 2 3 4"}, {38, "INCFSZ", "1 2 3 4"}, {39, "INFSNZ", "2 4"},
    {40, "IORLW", "1 2 3 4"}, {41, "IORWF", "1 2 3 4"}, {42, "LCALL", "2"}, {43, "LFSR", "4"},
    {44, "LOG", "2 4"}, {45, "MOVF", "1 3 4"}, {46, "MOVFF", "4"}, {47, "MOVFP", "2"},
    {48, "MOVLB", "2 4"}, {49, "MOVLR", "2"}, {50, "MOVLW", "1 2 3 4"}, {51, "MOVPF", "2"},
    {52, "MOVSF", "4x"}, {53, "MOVSS", "4x"}, {54, "MOVWF", "1 2 3 4"}, {55, "MULLW", "2 4"},
    {56, "MULWF", "2 4"}, {57, "NEGF", "4"}, {58, "NEGW", "2"}, {59, "NOP", "1 2 3 4"},
    {60, "OPTION", "1 3"}, {61, "PAUSE", "2 4"}, {62, "POP", "4"}, {63, "PUSH", "4"},
    {64, "PUSHL", "4x"}, {65, "RCALL", "4"}, {66, "RESET", "4"}, {67, "RETFIE", "1 2 4"},
    {68, "RETLW", "1 2 3 4"}, {69, "RETURN", "1 2 4"}, {70, "RLCF", "2 4"}, {71, "RLF", "1 3"},
    {72, "RLNCF", "2 4"}, {73, "RRCF", "2 4"}, {74, "RRF", "1 3"}, {75, "RRNCF", "2 4"},
    {76, "SETF", "2 4"}, {77, "SLEEP", "1 2 3 4"}, {78, "STOP", "2 4"}, {79, "SUBFSR", "4x"},
    {80, "SUBFWB", "4"}, {81, "SUBLW", "1 2 4"}, {82, "SUBULNK", "4x"}, {83, "SUBWF", "1 2 3 4"},
    {84, "SUBWFB", "2 4"}, {85, "SWAPF", "1 2 3 4"}, {86, "TABLRD", "2"}, {87, "TABLWT", "2"},
    {88, "TBLRD", "4"}, {89, "TBLRDPOSTDEC", "4"}, {90, "TBLRDPOSTINC", "4"},
    {91, "TBLRDPREINC", "4"}, {92, "TBLWT", "4"}, {93, "TBLWTPOSTDEC", "4"},
    {94, "TBLWTPOSTINC", "4"}, {95, "TBLWTPREINC", "4"}, {96, "TLRD", "2"}, {97, "TLWT", "2"},
    {98, "TRAP", "4"}, {99, "TRET", "4"}, {100, "TRIS", "1 3"}, {101, "TSTFSZ", "2 4"},
    {102, "WORD2", "4"}, {103, "XORLW", "1 2 3 4"}, {104, "XORWF", "1 2 3 4"},
    {105, "BANKSEL", "none"}, {106, "PAGESEL", "none"},
};

std::string lower(const char *s) {
  std::string out(s);
  for (char &c : out)
    c = (char)std::tolower((unsigned char)c);
  return out;
}

// Every name, in every set, with and without the extended flag, in upper and
// lower case: found exactly where the table says.
TEST(Mnemonic, TableAndLookup) {
  ASSERT_EQ(sizeof kMnemonics / sizeof kMnemonics[0], (size_t)INSTRUCTION_TYPE_COUNT);
  for (const Mnemonic &m : kMnemonics) {
    EXPECT_STREQ(getInstName(m.type), m.name);
    const std::string cores = m.cores;
    for (instruction_set set = 1; set <= 4; set++) {
      const std::string digit(1, (char)('0' + set));
      const bool member = cores.find(digit) != std::string::npos;
      const bool extendedOnly = set == 4 && cores == "4x";
      for (int extended = 0; extended <= 1; extended++) {
        const bool found = member && (extended || !extendedOnly);
        for (const std::string &text : {std::string(m.name), lower(m.name)}) {
          instruction_type t = -7;
          EXPECT_EQ(mnemonic2type(text.c_str(), &t, set, extended), found ? 1 : 0)
              << text << " set " << set << " extended " << extended;
          EXPECT_EQ(t, found ? m.type : -7) << text;
        }
      }
    }
  }
}

TEST(Mnemonic, WholeTextAnyCase) {
  struct Case {
    const char *text;
    instruction_set set;
    int extended;
    instruction_type type;  // 0: not found
  } cases[] = {
      {"movss", 4, 0, 0},       {"movss", 4, 1, MOVSS},  {"MOVSS", 2, 1, 0},
      {"AddWf", 1, 0, ADDWF},   {"AddWf", 2, 0, ADDWF},  {"AddWf", 3, 0, ADDWF},
      {"AddWf", 4, 0, ADDWF},   {"BANKSEL", 1, 1, 0},    {"BANKSEL", 2, 1, 0},
      {"BANKSEL", 3, 1, 0},     {"banksel", 4, 1, 0},    {"PAGESEL", 4, 1, 0},
      {"word2", 4, 0, WORD2},   {"WORD2", 2, 0, 0},      {"ADDWF ", 4, 0, 0},
      {"ADD", 4, 0, 0},         {"ADDWFCX", 4, 0, 0},    {"", 4, 1, 0},
      {"TBLRD*+", 4, 0, 0},     {"tblrdpostinc", 4, 0, TBLRDPOSTINC},
      {"TRIS", 4, 1, 0},        {"tris", 3, 0, TRIS},
  };
  for (const Case &c : cases) {
    instruction_type t = 55;
    EXPECT_EQ(mnemonic2type(c.text, &t, c.set, c.extended), c.type ? 1 : 0) << c.text;
    EXPECT_EQ(t, c.type ? c.type : 55) << c.text;
  }
}

// Operand presence, relocation types and second words of every row of core 4,
// by the groups the instruction set is described in.
using TypeList = std::initializer_list<instruction_type>;

bool in(instruction_type t, TypeList list) {
  for (instruction_type x : list)
    if (x == t)
      return true;
  return false;
}

TEST(Properties, Core4EveryRow) {
  const TypeList byteOriented = {ADDWF, ADDWFC, ANDWF, COMF, DCFSNZ, DECF, DECFSZ, INCF, INCFSZ,
                             INFSNZ, IORWF, MOVF, RLCF, RLNCF, RRCF, RRNCF, SUBFWB, SUBWF,
                             SUBWFB, SWAPF, XORWF};
  const TypeList bitOriented = {BCF, BSF, BTFSC, BTFSS, BTG};
  const TypeList fileAccess = {CLRF, CPFSEQ, CPFSGT, CPFSLT, MOVWF, MULWF, NEGF, SETF, TSTFSZ};
  const TypeList literals = {ADDLW, ANDLW, IORLW, MOVLW, MULLW, RETLW, SUBLW, XORLW};
  const TypeList branches = {BC, BN, BNC, BNN, BNOV, BNZ, BOV, BZ};
  const TypeList none = {CALLW, CLRWDT, DAW, HALT, LOG, NOP, PAUSE, POP, PUSH, RESET, SLEEP, STOP,
                     TBLRD, TBLRDPOSTDEC, TBLRDPOSTINC, TBLRDPREINC, TBLWT, TBLWTPOSTDEC,
                     TBLWTPOSTINC, TBLWTPREINC, TRAP, TRET};
  const TypeList twoOperands = {ADDFSR, SUBFSR, CALL, LFSR, MOVFF, MOVSF, MOVSS};
  int rows = 0;
  for (const Mnemonic &m : kMnemonics) {
    instruction_type t;
    if (!mnemonic2type(m.name, &t, 4, 1))
      continue;
    rows++;
    const bool fileReg = in(t, byteOriented) || in(t, bitOriented) || in(t, fileAccess);
    int count = in(t, none) ? 0
                : (in(t, byteOriented) || in(t, bitOriented)) ? 3
                : (in(t, fileAccess) || in(t, twoOperands)) ? 2
                                                            : 1;
    EXPECT_EQ(hasOperandOne(t, 4), count >= 1) << m.name;
    EXPECT_EQ(hasOperandTwo(t, 4), count >= 2) << m.name;
    EXPECT_EQ(hasOperandThree(t, 4), count >= 3) << m.name;
    for (int which = 0; which < 3; which++)
      EXPECT_EQ(hasOperand(t, 4, which), count > which) << m.name;

    int op1 = -1;
    if (fileReg || in(t, literals)) op1 = 10;
    else if (in(t, branches)) op1 = 20;
    else if (t == BRA || t == RCALL) op1 = 19;
    else if (t == CALL) op1 = 1;
    else if (t == GOTO) op1 = 2;
    else if (t == PUSHL) op1 = 4;
    else if (t == MOVLB) op1 = 13;
    else if (t == MOVFF) op1 = 15;
    const int op2 = t == LFSR ? 17 : -1;
    int word2 = -1, arg = -1;
    if (t == CALL || t == GOTO) word2 = 14, arg = 1;
    else if (t == LFSR) word2 = 18, arg = 2;
    else if (t == MOVFF || t == MOVSF) word2 = 16, arg = 2;
    else if (t == MOVSS) arg = 2;
    else if (t == RCALL || t == TRAP || t == TRET) arg = 0;
    EXPECT_EQ(getOperandOneReloct(t, 4), op1) << m.name;
    EXPECT_EQ(getOperandTwoReloct(t, 4), op2) << m.name;
    EXPECT_EQ(getOperandThreeReloct(t, 4), -1) << m.name;
    EXPECT_EQ(getOperandReloct(t, 4, 0), op1) << m.name;
    EXPECT_EQ(getOperandReloct(t, 4, 1), op2) << m.name;
    EXPECT_EQ(getOperandReloct(t, 4, 2), -1) << m.name;
    EXPECT_EQ(getWord2Reloct(t, 4), word2) << m.name;
    EXPECT_EQ(getWord2Arg(t, 4), arg) << m.name;
    EXPECT_EQ(hasWord2(t, 4), arg > 0 ? 1 : 0) << m.name;
  }
  EXPECT_EQ(rows, 90);
}

TEST(Properties, OtherCoresOneWordNoRelocation) {
  for (instruction_set set = 1; set <= 3; set++)
    for (const Mnemonic &m : kMnemonics) {
      instruction_type t;
      if (!mnemonic2type(m.name, &t, set, 0))
        continue;
      EXPECT_EQ(hasWord2(t, set), 0);
      EXPECT_EQ(getWord2Arg(t, set), -1);
      EXPECT_EQ(getWord2Reloct(t, set), -1);
      const int op1 = set == 2 && t == ADDLW ? 10 : -1;
      EXPECT_EQ(getOperandOneReloct(t, set), op1) << m.name << " set " << set;
      EXPECT_EQ(getOperandTwoReloct(t, set), -1);
      EXPECT_EQ(getOperandThreeReloct(t, set), -1);
    }
  EXPECT_EQ(getOperandOneReloct(MOVLW, 2), -1);
  EXPECT_EQ(hasOperandThree(TABLRD, 2), 1);
  EXPECT_EQ(hasOperandThree(TLRD, 2), 0);
  EXPECT_EQ(hasOperandOne(CLRW, 1), 0);
}

// Decoded words with their operands, from the stated cases.
struct Operands {
  instruction_set set;
  uint16_t word;
  instruction_type type;
  unsigned one, two, three;
};

TEST(Decode, Operands) {
  const Operands cases[] = {
      {4, 0xE8C5, ADDULNK, 5, 0, 0},  {4, 0xE885, ADDFSR, 2, 5, 0},
      {4, 0xD7FF, BRA, 0x7FF, 0, 0},  {4, 0xE0FF, BZ, 0xFF, 0, 0},
      {4, 0xDFFF, RCALL, 0x7FF, 0, 0}, {4, 0x9E34, BCF, 0x34, 7, 0},
      {4, 0x27FF, ADDWF, 0xFF, 1, 1}, {4, 0xC123, MOVFF, 0x123, 0, 0},
      {4, 0xEE12, LFSR, 1, 2, 0},     {4, 0xFABC, WORD2, 0xABC, 0, 0},
      {4, 0x0013, RETURN, 1, 0, 0},   {4, 0xEB85, MOVSS, 5, 0, 0},
      {1, 0x3E12, ADDLW, 0x12, 0, 0}, {1, 0x3F12, ADDLW, 0x12, 0, 0},
      {1, 0xC705, ADDWF, 5, 0, 0},    {1, 0x0065, TRIS, 5, 0, 0},
      {1, 0x0063, SLEEP, 0, 0, 0},    {1, 0x0062, OPTION, 0, 0, 0},
      {1, 0x0060, NOP, 0, 0, 0},      {1, 0x2FFF, GOTO, 0x7FF, 0, 0},
      {2, 0xB8F5, MOVLB, 5, 0, 0},    {2, 0xBA50, MOVLR, 5, 0, 0},
      {2, 0xBB5F, MOVLR, 5, 0, 0},    {2, 0x4A12, MOVPF, 0x0A, 0x12, 0},
      {2, 0x6A12, MOVFP, 0x12, 0x0A, 0}, {2, 0xABCE, TABLRD, 1, 1, 0xCE}, {2, 0xAFCE, TABLWT, 1, 1, 0xCE},
      {2, 0xFFFF, CALL, 0x1FFF, 0, 0},
      {3, 0x003, SLEEP, 0, 0, 0},     {3, 0x005, TRIS, 5, 0, 0},
      {3, 0x00F, TRIS, 15, 0, 0},     {3, 0xBFF, GOTO, 0x1FF, 0, 0},
      {3, 0x9FF, CALL, 0xFF, 0, 0},   {3, 0xFBFF, GOTO, 0x1FF, 0, 0},
  };
  for (const Operands &c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.set << std::hex << " word 0x" << c.word);
    EXPECT_EQ(getInstType(c.word, c.set), c.type);
    EXPECT_EQ(getOperandOne(c.word, c.set), c.one);
    EXPECT_EQ(getOperandTwo(c.word, c.set), c.two);
    EXPECT_EQ(getOperandThree(c.word, c.set), c.three);
    EXPECT_EQ(getOperand(c.word, c.set, 0), c.one);
    EXPECT_EQ(getOperand(c.word, c.set, 1), c.two);
    EXPECT_EQ(getOperand(c.word, c.set, 2), c.three);
  }
}

// Word building: setInstType keeps every bit that the row does not fix; the
// setters change only their field.
TEST(Encode, Cases) {
  struct Case {
    instruction_set set;
    uint16_t start;
    instruction_type type;  // 0: no setInstType
    int operand;            // 0: none, 1..3: that setter
    uint16_t value;
    uint16_t expected;
  } cases[] = {
      {4, 0xFFFF, ADDWF, 0, 0, 0x27FF},
      {4, 0x0000, ADDWF, 0, 0, 0x2400},
      {4, 0x9000, 0, 2, 9, 0x9200},    // BCF: 9 into b, bit 3 dropped
      {4, 0x91FF, 0, 2, 9, 0x93FF},
      {4, 0x0000, 0, 1, 0xFFFF, 0x0000},  // NOP has no operand
      {4, 0xC000, 0, 2, 0x0ABC, 0xC000},  // MOVFF operand two lives in word two
      {4, 0xE800, 0, 1, 3, 0xE8C0},    // FSR 3: the word is now ADDULNK
      {4, 0x0000, MOVSS, 1, 0xFF, 0xEBFF},
      {1, 0x0100, ADDLW, 0, 0, 0x3F00},
      {1, 0xC705, ADDWF, 0, 0, 0xC705},
      {1, 0xC705, 0, 1, 0x7F, 0xC77F},
      {1, 0x0065, 0, 1, 6, 0x0066},
      {1, 0x0063, 0, 1, 6, 0x0063},    // SLEEP has no operand
      {2, 0x0000, MOVLB, 1, 0x1F, 0xB80F},
      {2, 0x0000, MOVLR, 1, 0x1F, 0xBAF0},
      {2, 0xB000, 0, 1, 0x1AB, 0xB0AB},
      {3, 0xF000, XORLW, 1, 0x12, 0xFF12},
      {3, 0x0000, GOTO, 1, 0xFFFF, 0x0BFF},
  };
  for (const Case &c : cases) {
    uint16_t w = c.start;
    if (c.type)
      setInstType(&w, c.type, c.set);
    if (c.operand == 1)
      setOperandOne(&w, c.value, c.set);
    else if (c.operand == 2)
      setOperandTwo(&w, c.value, c.set);
    else if (c.operand == 3)
      setOperandThree(&w, c.value, c.set);
    EXPECT_EQ(w, c.expected) << "set " << c.set << std::hex << " start 0x" << c.start;
  }
}

// The order the object writer builds a word in: type, then each literal.
TEST(Encode, ThreeOperandsInOrder) {
  uint16_t w = 0;
  setInstType(&w, BSF, 4);
  setOperandOne(&w, 0x1C5, 4);
  setOperandTwo(&w, 6, 4);
  setOperandThree(&w, 1, 4);
  EXPECT_EQ(w, 0x8DC5);
  w = 0;
  setInstType(&w, TABLRD, 2);
  setOperandOne(&w, 1, 2);
  setOperandTwo(&w, 0, 2);
  setOperandThree(&w, 0xCE, 2);
  EXPECT_EQ(w, 0xAACE);
}

// ---- Text ----

struct Text {
  instruction_set set;
  uint32_t address;
  uint16_t word, word2;
  int extended;
  const char *text;
  int used;
};

TEST(Disasm, Texts) {
  const Text cases[] = {
      // Relative branches.
      {4, 0x100, 0xE001, 0, 0, "BZ        0x104", 1},
      {4, 0x100, 0xE0FE, 0, 0, "BZ        0xfe", 1},
      {4, 0x100, 0xD7FF, 0, 0, "BRA       0x100", 1},
      {4, 0x0, 0xD7FE, 0, 0, "BRA       0xfffffffe", 1},
      {4, 0x10, 0xDC00, 0, 0, "RCALL     0xfffff812", 1},
      {4, 0x10, 0xE67F, 0, 1, "BN        0x110", 1},
      // File-register instructions, plain and indexed.
      {4, 0, 0x245F, 0, 1, "ADDWF     [0x5f],0x0", 1},
      {4, 0, 0x2460, 0, 1, "ADDWF     0x60,0x0,0x0", 1},
      {4, 0, 0x255F, 0, 1, "ADDWF     0x5f,0x0,0x1", 1},
      {4, 0, 0x2400, 0, 0, "ADDWF     0x0,0x0,0x0", 1},
      {4, 0, 0x245F, 0, 0, "ADDWF     0x5f,0x0,0x0", 1},
      {4, 0, 0x9E34, 0, 1, "BCF       [0x34],0x7", 1},
      {4, 0, 0x9E34, 0, 0, "BCF       0x34,0x7,0x0", 1},
      {4, 0, 0x6E55, 0, 1, "MOVWF     [0x55]", 1},
      {4, 0, 0x6E55, 0, 0, "MOVWF     0x55,0x0", 1},
      {4, 0, 0x6F55, 0, 1, "MOVWF     0x55,0x1", 1},
      // Two-word instructions, with and without their second word.
      {4, 0, 0xEC12, 0xF345, 0, "CALL      0x68a24,0x0", 2},
      {4, 0, 0xED12, 0xF345, 0, "CALL      0x68a24,0x1", 2},
      {4, 0, 0xEC12, 0x0345, 0, "CALL      ???,0x0", 1},
      {4, 0, 0xEF12, 0xF345, 0, "GOTO      0x68a24", 2},
      {4, 0, 0xEF12, 0xE345, 0, "GOTO      ???", 1},
      {4, 0, 0xEE12, 0xF3A5, 0, "LFSR      0x1,0x2a5", 2},
      {4, 0, 0xEE12, 0x03A5, 0, "LFSR      0x1,???", 1},
      {4, 0, 0xC123, 0xF456, 0, "MOVFF     0x123,0x456", 2},
      {4, 0, 0xC123, 0x0456, 0, "MOVFF     0x123,???", 1},
      {4, 0, 0xEB05, 0xF456, 0, "MOVSF     [0x5],0x456", 2},
      {4, 0, 0xEB05, 0x7456, 1, "MOVSF     [0x5],???", 1},
      {4, 0, 0xEB85, 0xF0FF, 0, "MOVSS     [0x5],[0x7f]", 2},
      {4, 0, 0xEB85, 0x00FF, 1, "MOVSS     [0x5],???", 1},
      // Everything else: fields in order; extended-only rows in full with flag 0.
      {4, 0, 0x0014, 0xF000, 0, "CALLW     ", 1},
      {4, 0, 0x0014, 0, 1, "CALLW     ", 1},
      {4, 0, 0x000A, 0, 0, "TBLRDPOSTDEC", 1},
      {4, 0, 0x000F, 0, 0, "TBLWTPREINC", 1},
      {4, 0, 0xE8C5, 0, 0, "ADDULNK   0x5", 1},
      {4, 0, 0xE885, 0, 1, "ADDFSR    0x2,0x5", 1},
      {4, 0, 0xEA00, 0, 0, "PUSHL     0x0", 1},
      {4, 0, 0x0011, 0, 0, "RETFIE    0x1", 1},
      {4, 0, 0x0E7F, 0, 1, "MOVLW     0x7f", 1},
      {4, 0, 0xF123, 0, 0, "WORD2     0x123", 1},
      // Sets 1 to 3.
      {1, 0, 0x07FF, 0, 0, "ADDWF     0x7f,0x1", 1},
      {1, 0, 0x0065, 0, 0, "TRIS      0x5", 1},
      {1, 0, 0x0063, 0, 1, "SLEEP     ", 1},
      {1, 0, 0x2FFF, 0, 0, "GOTO      0x7ff", 1},
      {1, 0, 0xC705, 0xF000, 0, "ADDWF     0x5,0x0", 1},
      {2, 0, 0xA8CE, 0, 0, "TABLRD    0x0,0x0,0xce", 1},
      {2, 0, 0x4A12, 0, 1, "MOVPF     0xa,0x12", 1},
      {2, 0, 0xB8F5, 0, 0, "MOVLB     0x5", 1},
      {2, 0, 0xA000, 0xF000, 0, "TLRD      0x0,0x0", 1},
      {3, 0, 0x9FF, 0, 0, "CALL      0xff", 1},
      {3, 0, 0x000, 0, 0, "NOP       ", 1},
  };
  for (const Text &c : cases) {
    unsigned char used = 99;
    EXPECT_STREQ(disasm(c.address, c.word, c.word2, &used, c.set, c.extended), c.text)
        << "set " << c.set << std::hex << " word 0x" << c.word;
    EXPECT_EQ(used, c.used) << c.text;
  }
}

// Each member returns its own static text, overwritten by its next call.
TEST(Disasm, StaticTextPerMember) {
  unsigned char used;
  const char *a = disasm(0, 0x0000, 0, &used, 4, 0);
  const char *b = disasm(0, 0x0064, 0, &used, 1, 0);
  EXPECT_NE(a, b);
  EXPECT_STREQ(a, "NOP       ");
  EXPECT_EQ(disasm(0, 0x0003, 0, &used, 4, 0), a);
  EXPECT_STREQ(a, "SLEEP     ");
  EXPECT_STREQ(b, "CLRWDT    ");
}

TEST(Validity, ExtendedFlag) {
  EXPECT_EQ(isOpcodeValid(0x0002, 4, 1), 0);
  EXPECT_EQ(isOpcodeValid(0xEB05, 4, 0), 0);
  EXPECT_EQ(isOpcodeValid(0xEB05, 4, 1), 1);
  EXPECT_EQ(isOpcodeValid(0x0014, 4, 0), 0);
  EXPECT_EQ(isOpcodeValid(0x0010, 4, 0), 1);
  EXPECT_EQ(isOpcodeValid(0x010, 3, 1), 0);
  EXPECT_EQ(isOpcodeValid(0xEB05, 2, 0), 1);  // the flag is set 4's only
}

// ---- Internal errors ----

using TeshinstDeath = ::testing::Test;

TEST(TeshinstDeath, InternalErrors) {
  const char *ice = "Internal compiler error";
  uint16_t w = 0x0002;
  unsigned char used;
  instruction_type t;
  // Unknown instruction set, in every kind of dispatcher.
  EXPECT_DEATH(getInstType(0, 0), ice);
  EXPECT_DEATH(getInstType(0, 5), ice);
  EXPECT_DEATH(hasWord2(ADDWF, -1), ice);
  EXPECT_DEATH(setInstType(&w, ADDWF, 5), ice);
  EXPECT_DEATH(mnemonic2type("ADDWF", &t, 0, 1), ice);
  EXPECT_DEATH(isOpcodeValid(0, 5, 1), ice);
  EXPECT_DEATH(disasm(0, 0, 0, &used, 0, 0), ice);
  // Operand index.
  EXPECT_DEATH(getOperand(0x2400, 4, 3), ice);
  EXPECT_DEATH(hasOperand(ADDWF, 4, -1), ice);
  EXPECT_DEATH(getOperandReloct(ADDWF, 1, 3), ice);
  // Type numbers.
  EXPECT_DEATH(getInstName(0), ice);
  EXPECT_DEATH(getInstName(107), ice);
  EXPECT_DEATH(setInstType(&w, BANKSEL, 4), ice);
  EXPECT_DEATH(setInstType(&w, TRIS, 4), ice);
  EXPECT_DEATH(hasOperandOne(PAGESEL, 4), ice);
  EXPECT_DEATH(getWord2Arg(0, 4), ice);
  EXPECT_DEATH(getOperandOneReloct(MOVFF, 2), ice);
  EXPECT_DEATH(getWord2Reloct(LFSR, 1), ice);
  EXPECT_DEATH(hasWord2(ADDULNK, 3), ice);
  // Words that match no row.
  EXPECT_DEATH(getInstType(0x0002, 4), ice);
  EXPECT_DEATH(getInstType(0xEE40, 4), ice);
  EXPECT_DEATH(getInstType(0x010, 3), ice);
  EXPECT_DEATH(getOperandOne(0x3B00, 1), ice);
  EXPECT_DEATH(setOperandTwo(&w, 1, 4), ice);
  EXPECT_DEATH(disasm(0, 0x0002, 0, &used, 4, 1), ice);
}

}  // namespace
