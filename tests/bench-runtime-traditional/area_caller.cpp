/*
 * Runs one library routine in the simulated core and collects its results together with breaches
 * of the calling contract. The constructor builds main once, with the sentinels loaded ahead of
 * the CALL, and call() reruns it: fill memory, place the operands, step to the CALL, snapshot data
 * memory, run to the end, compare. Findings accumulate as text in violation_, which call() clears
 * first, so it has to be read before the next call.
 */
#include "tests/bench-runtime-traditional/area_caller.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <utility>

#include "tests/bench/core.h"
#include "tests/bench/runtime.h"

namespace area_test {

using namespace bench;
using runtime_test::Code;

// The REMB names are second names for the bytes of AARGB4 to AARGB7, so the 18 entries cover 14
// distinct bytes; call() simply marks those four twice.
const char *const MATH_REGISTERS[18] = {
    "AEXP",   "AARGB0", "AARGB1", "AARGB2", "AARGB3", "AARGB4", "AARGB5", "AARGB6", "AARGB7",
    "BEXP",   "BARGB0", "BARGB1", "BARGB2", "BARGB3", "REMB0",  "REMB1",  "REMB2",  "REMB3",
};

namespace {

// FSR1 as the caller leaves it: software-stack bytes lie below and above it.
constexpr uint16_t CALLER_FSR1 = STACK_BASE + 0x40;

// Registers a call may change besides the math registers and the free
// stack bytes from FSR1 on, and those whose content is the hardware stack's
// or PC's (main's RETURN changes them).
constexpr uint16_t MAY_CHANGE[] = {WREG, STATUS, PRODL, PRODH, BSR, PCLATH, PCLATU, TOSU, TOSH, TOSL, STKPTR, PCL};
// Of those, the ones every call must have changed (besides W and PROD,
// which the shape names).
constexpr uint16_t MUST_CHANGE[] = {PCLATH, PCLATU};

bool is_free_stack_byte(unsigned at) { return at >= CALLER_FSR1 && at < CALLER_FSR1 + SCRATCH_STACK_BYTES; }

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%03X", value);
    return text;
}

}  // namespace

AreaCaller::AreaCaller(const std::string &routine, const Shape &shape, const Sentinels &sentinels)
    : shape_(shape), sentinels_(sentinels) {
    Code code = runtime_test::set_registers(sentinels);
    code.movlw(uint8_t(CALLER_FSR1)).movwf(FSR1L).movlw(uint8_t(CALLER_FSR1 >> 8)).movwf(FSR1H);
    code.append(runtime_test::set_w_and_status(sentinels));
    // Taken before the CALL is appended, so it is that instruction's own address: after 10 words
    // it would be CODE_BASE + 20. W and STATUS are set last because the FSR1 loads above go
    // through W.
    call_address_ = CODE_BASE + 2 * uint32_t(code.words().size());
    code.call(bench_.address_of(routine)).ret();
    bench_.run(code);  // writes the code; every call() runs it again
}

uint16_t AreaCaller::address_of(const std::string &symbol) const {
    return uint16_t(bench_.address_of(symbol));
}

bool AreaCaller::is_result_byte(uint16_t address) const {
    // A place with zero bytes is skipped before its symbol is looked up. A two-byte result at
    // AARGB1 covers that address and the next one, AARGB0.
    for (const Operand &place : {shape_.result, shape_.remainder})
        if (place.bytes && address >= address_of(place.reg) && address < address_of(place.reg) + place.bytes)
            return true;
    return false;
}

Outcome AreaCaller::call(uint32_t a, uint32_t b) {
    Core &core = bench_.core;
    violation_.clear();
    ++calls_;
    for (uint16_t at = 0; at < SFR_BASE; ++at) core.poke(at, uint8_t(at * 7 + calls_ * 13));
    // Must follow the fill, which would overwrite the operands. An operand with no bytes is
    // skipped and its value ignored.
    for (const auto &[operand, value] : {std::pair{shape_.a, a}, std::pair{shape_.b, b}})
        if (operand.bytes) core.poke_n(address_of(operand.reg), value, operand.bytes);

    // To the CALL, where the caller's state is complete, then through it.
    core.clear_stop();
    core.set_pc(RESET_VECTOR);
    for (int steps = 0; core.pc() != call_address_ && core.stopped() == Stop::Running && steps < 1000; ++steps)
        core.step();
    // Testing the address covers both ways the loop can fall short: a core that stopped early and
    // one that used up its 1000 steps.
    if (core.pc() != call_address_) {
        violation_ = "main never reached its CALL";
        return {};
    }
    std::array<uint8_t, DATA_SIZE> before;
    for (unsigned at = 0; at < DATA_SIZE; ++at) before[at] = core.peek(uint16_t(at));
    if (core.run(core.cycles() + 100000) != Stop::Returned) {
        violation_ = std::string("the run ended with ") + stop_name(core.stopped()) + ": " + core.stop_reason();
        return {};
    }

    std::array<bool, DATA_SIZE> area{};
    for (const char *reg : MATH_REGISTERS) area[address_of(reg)] = true;
    int reported = 0;
    for (unsigned at = 0; at < DATA_SIZE; ++at) {
        uint16_t address = uint16_t(at);
        bool may_change = area[at] || is_free_stack_byte(at) ||
                          std::find(std::begin(MAY_CHANGE), std::end(MAY_CHANGE), at) != std::end(MAY_CHANGE);
        if (!may_change && core.peek(address) != before[at] && reported++ < 4)
            violation_ += "the byte at " + hex(at) + " changed; ";
        bool must_change = is_free_stack_byte(at) ||
                           std::find(std::begin(MUST_CHANGE), std::end(MUST_CHANGE), at) != std::end(MUST_CHANGE);
        if (must_change && core.peek(address) == before[at])
            violation_ += "the byte at " + hex(at) + ", which a call may change, kept its value; ";
        // Result bytes are exempt because a right result may equal what was there before, as the
        // quotient of a division by 1 equals the dividend in the same bytes.
        if (area[at] && (shape_.must_change & CHANGES_AREAS) && !is_result_byte(address) &&
            core.peek(address) == before[at])
            violation_ += "the math register byte at " + hex(at) + " kept its value; ";
    }
    violation_ += runtime_test::register_violations(core, sentinels_, shape_.must_change | runtime_test::CHANGES_BANK);

    Outcome outcome{};
    if (shape_.result.bytes == 0) {
        violation_ += runtime_test::truth_value_violations(core);
        outcome.result = core.w();
    } else {
        // Collected from the highest address down: bytes 0x34, 0x12 at rising addresses give 0x12,
        // then 0x1234. An eight-byte product fills the whole 64-bit result.
        for (int i = shape_.result.bytes - 1; i >= 0; --i)
            outcome.result = outcome.result << 8 | core.peek(uint16_t(address_of(shape_.result.reg) + i));
    }
    if (shape_.remainder.bytes) outcome.remainder = core.peek_n(address_of(shape_.remainder.reg), shape_.remainder.bytes);
    return outcome;
}

}  // namespace area_test
