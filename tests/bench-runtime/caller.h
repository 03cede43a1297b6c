// Hand-written callers of the runtime library, run through the simulated
// core: a small assembler for the caller's words, a linked bench whose main
// the test writes, and a caller that pushes operands as generated code does,
// calls one routine and checks the calling contract on every call.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/bench/core.h"
#include "tests/bench/loader.h"

namespace runtime_test {

// Instruction words of a caller (bench::encode), collected so that fragments
// can be put together before they are written into program memory.
// File-register operands are special function registers reached through the
// access bank, or (below 0x60) the frame byte [FSR2 + f] of extended mode.
class Code {
public:
    Code &movlw(uint8_t k);
    Code &xorlw(uint8_t k);
    Code &movlb(uint8_t k);
    Code &movwf(uint16_t f);
    Code &clrf(uint16_t f);
    Code &setf(uint16_t f);
    Code &movf(uint16_t f, bool to_file);
    Code &movff(uint16_t source, uint16_t destination);
    Code &movsf(uint8_t k, uint16_t destination);
    Code &addfsr(int fsr, int k);
    Code &subfsr(int fsr, int k);
    Code &call(uint32_t address);
    Code &ret();
    // Pushes a constant as generated code does: CLRF, SETF or MOVLW+MOVWF
    // POSTINC1 per byte, low byte first (1..4 bytes).
    Code &push_constant(uint32_t value, int bytes);
    // Pushes bytes of data memory with MOVFF source+i,POSTINC1, low byte first.
    Code &push_memory(uint16_t source, int bytes);
    Code &append(const Code &other);
    const std::vector<uint16_t> &words() const { return words_; }

private:
    Code &op(int type, std::initializer_list<int32_t> operands);
    std::vector<uint16_t> words_;
};

// A linked bench of one mode (extended unless asked): the runtime library of
// that mode, and a main at CODE_BASE whose words the test writes before each
// run.
class Bench {
public:
    explicit Bench(bool extended = true);
    Bench(const Bench &) = delete;
    Bench &operator=(const Bench &) = delete;

    uint32_t address_of(const std::string &symbol) const;
    // Writes code at main (it must end in a RETURN) and runs from the reset
    // vector; the start-up sets FSR1 and FSR2 to STACK_BASE and calls main.
    bench::Stop run(const Code &code);
    // Runs the code written last again.
    bench::Stop rerun();

    bench::Core core;
    bench::Loader loader;
};

// Register values a caller sets before a call: the first five must survive
// it (BSR in extended mode only), the last four must not be relied on.
struct Sentinels {
    uint16_t fsr0, fsr2;
    uint32_t tblptr;
    uint8_t tablat, bsr;
    uint8_t w, status, prodl, prodh;
};
extern const Sentinels SENTINEL_SETS[2];

// Loads every register of the sentinels except W and STATUS, which have to
// be set right before the call (set_w_and_status).
Code set_registers(const Sentinels &sentinels);
Code set_w_and_status(const Sentinels &sentinels);
// The scratch registers a check expects the call to have changed; STATUS
// is always among them. BSR must survive a call unless CHANGES_BANK says
// that it must have changed (the traditional contract does not keep it).
enum MustChange : unsigned { CHANGES_W = 1, CHANGES_PROD = 2, CHANGES_BANK = 8 };
// What the call changed of the registers that must survive it, and which of
// the scratch registers named in must_change it left as they were. Empty
// when the call kept the contract.
std::string register_violations(const bench::Core &core, const Sentinels &sentinels, unsigned must_change);
// What is wrong with a comparison's result in W: not 0 or 1, or a Z flag
// that agrees with it (a call site must take it from W, so the routine
// makes the flags contradict it). Empty when nothing is.
std::string truth_value_violations(const bench::Core &core);

// Stack bytes pushed below the operands; they must survive every call.
constexpr uint8_t GUARD[] = {0x3C, 0xC3, 0x69};
constexpr int GUARD_BYTES = sizeof GUARD;
constexpr uint16_t OPERAND_BASE = bench::STACK_BASE + GUARD_BYTES;
// Where the caller's MOVFF pushes take the operands from: the right operand
// at OPERAND_AREA, the left one 4 bytes above.
constexpr uint16_t OPERAND_AREA = 0x300;

// How a routine takes its operands and gives its result.
struct Shape {
    int operands;       // 1, or 2: the right operand pushed first
    int operand_bytes;  // of each operand
    int result_bytes;   // 0: a truth value in W
};

// Calls one stack routine as generated code does: sentinels, guard bytes,
// the operands pushed by MOVFF from OPERAND_AREA, CALL. Every call checks
// the result's place, FSR1, the guard bytes, the stack bytes the call freed
// and the registers.
class StackCaller {
public:
    StackCaller(const std::string &routine, Shape shape, const Sentinels &sentinels = SENTINEL_SETS[0]);
    // The result (from the stack, or W); a contract violation, if any, is
    // in violation() until the next call.
    uint32_t call(uint32_t left, uint32_t right = 0);
    const std::string &violation() const { return violation_; }
    Shape shape() const { return shape_; }

private:
    Bench bench_;
    std::string routine_;
    Shape shape_;
    Sentinels sentinels_;
    std::string violation_;
};

// Names a parameterised test after the routine of its parameter, without
// the leading "__".
struct RoutineName {
    template <typename Info>
    std::string operator()(const Info &info) const { return info.param.routine + 2; }
};

// The value's low bytes (1..4) as a mask.
uint32_t width_mask(int bytes);

}  // namespace runtime_test
