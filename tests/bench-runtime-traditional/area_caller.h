// A caller of the traditional-mode runtime library through the simulated
// core in that mode: the operands are put where the compiler addresses them
// (the loader's symbol of the math register plus 0 .. n - 1), a hand-written
// main sets sentinel registers and CALLs the routine, and every call checks
// the contract: every byte of data memory outside the math library's
// registers, W, STATUS, PROD, BSR, PCLATH, PCLATU and the free stack bytes
// from FSR1 on as it was right before the CALL (FSR0, FSR1, FSR2, TBLPTR,
// TABLAT and the software stack among them), and W, PROD, BSR, PCLATH,
// PCLATU, the first free stack bytes and the registers' bytes that hold no
// result visibly changed.
#pragma once

#include <cstdint>
#include <string>

#include "tests/bench-runtime/caller.h"

namespace area_test {

using runtime_test::Sentinels;
using runtime_test::SENTINEL_SETS;

// An operand or result as the compiler reaches it: the symbol of the
// register of its byte 0 and the bytes from that symbol's address upward.
struct Operand {
    const char *reg;
    int bytes;
};
constexpr Operand NONE{"", 0};

// Besides runtime_test::CHANGES_W and CHANGES_PROD: the math registers'
// bytes outside the results must have changed.
constexpr unsigned CHANGES_AREAS = 4;

// Where a routine takes its operands and gives its results.
struct Shape {
    Operand a, b;         // b: NONE for one operand
    Operand result;       // NONE: a truth value in W
    Operand remainder;    // NONE but for divisions
    unsigned must_change; // CHANGES_W | CHANGES_PROD | CHANGES_AREAS
};

// Every math register the loader defines in traditional mode.
extern const char *const MATH_REGISTERS[18];

struct Outcome {
    uint64_t result;      // from the result operand, or W
    uint32_t remainder;
};

class AreaCaller {
public:
    // Links a traditional bench whose main sets the sentinels (FSR1 too, to
    // the middle of the software stack) and CALLs the routine.
    AreaCaller(const std::string &routine, const Shape &shape, const Sentinels &sentinels = SENTINEL_SETS[0]);

    // Fills data memory with a pattern that differs from call to call, puts
    // a and b in place and runs main; a contract violation, if any, is in
    // violation() until the next call.
    Outcome call(uint32_t a, uint32_t b = 0);
    const std::string &violation() const { return violation_; }
    uint16_t address_of(const std::string &symbol) const;

private:
    bool is_result_byte(uint16_t address) const;

    runtime_test::Bench bench_{false};
    Shape shape_;
    Sentinels sentinels_;
    uint32_t call_address_ = 0;
    unsigned calls_ = 0;
    std::string violation_;
};

}  // namespace area_test
