// Builds program words of the Zelt18 core (instruction set 4) through the
// instruction-set tables, for tests that write machine code by hand.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tests/bench/core.h"

namespace bench {

// The words of one instruction. Operands come in their written order and
// whole; the encoder splits those that continue in a second word:
//   CALL target, s      target as a program byte address
//   GOTO target         byte address
//   LFSR n, literal     12-bit literal
//   MOVFF source, destination          12-bit data addresses
//   MOVSF offset, destination          7-bit offset, 12-bit address
//   MOVSS source offset, destination offset
//   BRA, RCALL, BC..BZ  offset in words (negative allowed)
// Every other instruction takes the operands of its table row.
std::vector<uint16_t> encode(int type, std::initializer_list<int32_t> operands = {});

// Writes instructions one after another into a core's program memory.
class CodeWriter {
public:
    CodeWriter(Core &core, uint32_t address) : core_(core), here_(address) {}

    uint32_t here() const { return here_; }
    CodeWriter &op(int type, std::initializer_list<int32_t> operands = {});
    // A relative branch (BRA, RCALL, BC..BZ) to a program byte address.
    CodeWriter &branch_to(int type, uint32_t target);
    CodeWriter &word(uint16_t value);
    CodeWriter &at(uint32_t address) { here_ = address; return *this; }

private:
    Core &core_;
    uint32_t here_;
};

}  // namespace bench
