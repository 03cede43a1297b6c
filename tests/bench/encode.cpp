// Program words through setInstType and the operand setters of set 4.
#include "tests/bench/encode.h"

#include "device/teshinst.h"

namespace bench {

namespace {

// Operands go to the setters by position, and those not given leave their bits as setInstType made
// them. A negative value is passed as its low 16 bits, so -6 becomes 0xFFFA.
uint16_t build(int type, std::initializer_list<int32_t> operands) {
    uint16_t word = 0;
    setInstType(&word, type, ZELTCORE_SET);
    int which = 0;
    for (int32_t value : operands) {
        uint16_t field = uint16_t(value);
        if (which == 0) setOperandOne(&word, field, ZELTCORE_SET);
        else if (which == 1) setOperandTwo(&word, field, ZELTCORE_SET);
        else setOperandThree(&word, field, ZELTCORE_SET);
        ++which;
    }
    return word;
}

uint16_t second_word(uint32_t rest) { return build(WORD2, {int32_t(rest & 0xFFF)}); }

// A missing operand reads as 0, so encode() can look at two operands whatever the caller gave.
int32_t operand(std::initializer_list<int32_t> operands, size_t index) {
    return index < operands.size() ? operands.begin()[index] : 0;
}

}  // namespace

std::vector<uint16_t> encode(int type, std::initializer_list<int32_t> operands) {
    int32_t one = operand(operands, 0), two = operand(operands, 1);
    switch (type) {
    case CALL: {
        // The words hold a word address, low byte first: target 0x12346 becomes 0x91A3, with 0xA3
        // in the first word and 0x091 in the second.
        uint32_t target = uint32_t(one) >> 1;
        return {build(CALL, {int32_t(target & 0xFF), two}), second_word(target >> 8)};
    }
    case GOTO: {
        uint32_t target = uint32_t(one) >> 1;
        return {build(GOTO, {int32_t(target & 0xFF)}), second_word(target >> 8)};
    }
    case LFSR:
        // Here the high part comes first: literal 0x3A5 puts 3 in the first word and 0xA5 in the
        // second.
        return {build(LFSR, {one, (two >> 8) & 0xF}), second_word(uint32_t(two) & 0xFF)};
    case MOVFF: case MOVSF: case MOVSS:
        return {build(type, {one}), second_word(uint32_t(two))};
    default:
        return {build(type, operands)};
    }
}

CodeWriter &CodeWriter::op(int type, std::initializer_list<int32_t> operands) {
    for (uint16_t w : encode(type, operands)) word(w);
    return *this;
}

CodeWriter &CodeWriter::branch_to(int type, uint32_t target) {
    // Offsets count words from the following instruction. From 0x10A to 0x100 that is (0x100 -
    // 0x10C) / 2 = -6; the casts to signed keep a backward distance negative.
    return op(type, {(int32_t(target) - int32_t(here_ + 2)) / 2});
}

CodeWriter &CodeWriter::word(uint16_t value) {
    core_.set_program_word(here_, value);
    here_ += 2;
    return *this;
}

}  // namespace bench
