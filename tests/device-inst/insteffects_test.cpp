// The instruction effects held against the instruction-set tables: every
// instruction of core 4 has its row and no other type has one, and the
// operands the effects name are the encoding's, of the widths their kinds
// have; the d, a and s bits decide what the queries say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/insteffects.h"
#include "device/teshinst.h"

namespace {

// The type is an instruction of core 4 (of its extended mode or not).
bool in_core(int type, int extended) {
  instruction_type found = 0;
  return mnemonic2type(getInstName(type), &found, ZELTCORE_SET, extended) && found == type;
}

// The types that have a row.
std::vector<int> core_types() {
  std::vector<int> types;
  for (int type = 1; type <= INSTRUCTION_TYPE_COUNT; ++type)
    if (effects_of(type).type)
      types.push_back(type);
  return types;
}

TEST(InstructionEffects, EveryInstructionOfTheCoreHasItsRow) {
  for (int type = 1; type <= INSTRUCTION_TYPE_COUNT; ++type) {
    const instruction_effects &e = effects_of(type);
    EXPECT_EQ(e.type, in_core(type, 1) ? type : 0) << getInstName(type);
    if (e.type) {
      EXPECT_EQ(e.extended, !in_core(type, 0)) << getInstName(type);
    }
  }
  for (int outside : {-1, 0, INSTRUCTION_TYPE_COUNT + 1}) {
    const instruction_effects &e = effects_of(outside);
    EXPECT_EQ(e.type, 0);
    EXPECT_EQ(e.reads | e.writes, 0u);
    EXPECT_EQ(e.file, FILE_USE_NONE);
    EXPECT_EQ(e.operands.file, -1);
  }
}

// Each operand the effects name, with the largest value its field holds.
struct Field {
  const char *name;
  signed char effect_operands::*index;
  unsigned widest;  // 0: as the instruction says (below)
};

const Field kFields[] = {
    {"file", &effect_operands::file, 0},    {"d", &effect_operands::dest, 1},
    {"a", &effect_operands::access, 1},     {"b", &effect_operands::bit, 7},
    {"fsr", &effect_operands::fsr, 3},      {"k", &effect_operands::literal, 0},
    {"n", &effect_operands::offset, 0},     {"s", &effect_operands::fast, 1},
    {"z", &effect_operands::frame, 0x7F},
};

// What the field of the type holds at most, as its kind says.
unsigned widest(const instruction_effects &e, const Field &field) {
  if (field.widest)
    return field.widest;
  if (field.index == &effect_operands::file)
    return e.full_address ? 0xFFF : 0xFF;
  if (field.index == &effect_operands::offset)
    return e.flow == FLOW_BRANCH ? 0xFF : 0x7FF;
  return 0;  // a literal: anything from 4 bits on
}

void (*const kSetters[3])(uint16_t *, uint16_t, instruction_set) = {setOperandOne, setOperandTwo,
                                                                   setOperandThree};

TEST(InstructionEffects, OperandsAreTheEncodings) {
  for (int type : core_types()) {
    const instruction_effects &e = effects_of(type);
    const std::string name = getInstName(type);
    bool named[3] = {false, false, false};
    for (const Field &field : kFields) {
      const int index = e.operands.*field.index;
      if (index < 0)
        continue;
      ASSERT_LE(index, 2) << name << " " << field.name;
      EXPECT_FALSE(named[index]) << name << ": operand " << index + 1 << " named twice";
      named[index] = true;
      EXPECT_TRUE(hasOperand(type, ZELTCORE_SET, index)) << name << " " << field.name;
      uint16_t word = 0;
      setInstType(&word, type, ZELTCORE_SET);
      const uint16_t empty = word;
      kSetters[index](&word, 0xFFFF, ZELTCORE_SET);
      const unsigned expected = widest(e, field);
      if (getInstType(word, ZELTCORE_SET) != type) {
        // The field full names another instruction (ADDFSR of FSR 3 is
        // ADDULNK): one less is still this one's.
        word = empty;
        kSetters[index](&word, uint16_t(expected - 1), ZELTCORE_SET);
        EXPECT_EQ(getInstType(word, ZELTCORE_SET), type) << name << " " << field.name;
        EXPECT_EQ(getOperand(word, ZELTCORE_SET, index), expected - 1) << name << " " << field.name;
      } else if (expected) {
        EXPECT_EQ(getOperand(word, ZELTCORE_SET, index), expected) << name << " " << field.name;
      } else {
        EXPECT_GE(getOperand(word, ZELTCORE_SET, index), 0xFu) << name << " " << field.name;
      }
    }
    // The operand that no field names lives in the second word: the
    // destination of MOVFF, MOVSF and MOVSS.
    const bool destination = e.second_word == SECOND_WORD_FILE || e.second_word == SECOND_WORD_FRAME;
    for (int index = 0; index < 3; ++index) {
      if (hasOperand(type, ZELTCORE_SET, index) && !named[index]) {
        EXPECT_TRUE(index == 1 && destination) << name << ": operand " << index + 1 << " has no kind";
      }
    }
    EXPECT_EQ(e.second_word != SECOND_WORD_NONE, hasWord2(type, ZELTCORE_SET) != 0) << name;
    if (destination) {
      EXPECT_EQ(getWord2Arg(type, ZELTCORE_SET), 2) << name;
    }
    EXPECT_EQ(e.operands.file >= 0, e.file != FILE_USE_NONE) << name;
    EXPECT_EQ(e.full_address, e.file != FILE_USE_NONE && e.operands.access < 0) << name;
    EXPECT_EQ(e.operands.dest >= 0, e.file == FILE_USE_RESULT || e.file == FILE_USE_COPY) << name;
    EXPECT_EQ(e.operands.fsr >= 0, ((e.reads | e.writes) & EFFECT_FSR) != 0) << name;
    EXPECT_EQ(e.operands.fast >= 0, e.fast != FAST_NONE) << name;
  }
}

// The d bit says where a result goes; a and s what else is read and written.
TEST(InstructionEffects, OperandBitsDecide) {
  for (int type : core_types()) {
    const instruction_effects &e = effects_of(type);
    const std::string name = getInstName(type);
    switch (e.file) {
    case FILE_USE_RESULT:
    case FILE_USE_COPY:
      EXPECT_FALSE(effects_writes_file(e, 0)) << name;
      EXPECT_TRUE(effects_writes_file(e, 1)) << name;
      EXPECT_TRUE(effects_writes(e, 0, 0) & EFFECT_W) << name;
      EXPECT_FALSE(effects_writes(e, 1, 0) & EFFECT_W) << name;
      EXPECT_EQ(effects_changes_file(e, 1), e.file == FILE_USE_RESULT) << name;
      EXPECT_TRUE(effects_reads_file(e)) << name;
      break;
    case FILE_USE_WRITE:
    case FILE_USE_UPDATE:
      EXPECT_TRUE(effects_writes_file(e, 0) && effects_changes_file(e, 0)) << name;
      EXPECT_EQ(effects_reads_file(e), e.file == FILE_USE_UPDATE) << name;
      break;
    case FILE_USE_READ:
      EXPECT_TRUE(effects_reads_file(e)) << name;
      EXPECT_FALSE(effects_writes_file(e, 1)) << name;
      break;
    case FILE_USE_NONE:
      EXPECT_FALSE(effects_reads_file(e) || effects_writes_file(e, 1)) << name;
      break;
    }
    EXPECT_EQ((effects_reads(e, 1, 0) & ~e.reads) == EFFECT_BSR, e.operands.access >= 0) << name;
    EXPECT_EQ(effects_reads(e, 0, 0), e.reads) << name;
    const uint32_t restored = EFFECT_W | EFFECT_FLAGS | EFFECT_BSR;
    if (e.fast == FAST_RESTORE) {
      EXPECT_EQ(effects_writes(e, 1, 1) & restored, restored) << name;
    }
    if (e.fast == FAST_SAVE) {
      EXPECT_TRUE(effects_writes(e, 1, 1) & EFFECT_SHADOW) << name;
    }
    EXPECT_EQ(effects_writes(e, 1, 0), e.writes) << name;
  }
}

}  // namespace
