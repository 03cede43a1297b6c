/*
 * Assembles small PIC18 caller programs, runs them on a simulated core with the runtime library
 * linked in, and checks what each call left in the registers and on the stack. Code collects
 * instruction words, Bench writes them at main and runs from the reset vector, and StackCaller
 * joins the two for one routine. Its constructor writes the program once; each later call pokes
 * new operands into data memory, reruns that program and compares the outcome with the sentinels
 * and guard bytes.
 */
#include "tests/bench-runtime/caller.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "device/teshinst.h"
#include "tests/bench/encode.h"
#include "tests/bench/runtime.h"

namespace runtime_test {

using namespace bench;

// ---- Code ----

Code &Code::op(int type, std::initializer_list<int32_t> operands) {
    // One instruction can take several words, as MOVFF and CALL do, so the whole encoding is
    // appended in order.
    for (uint16_t word : encode(type, operands)) words_.push_back(word);
    return *this;
}

// File-register operands go through the access bank (a = 0): the low byte of
// an SFR address, or a frame offset below 0x60.
Code &Code::movlw(uint8_t k) { return op(MOVLW, {k}); }
Code &Code::xorlw(uint8_t k) { return op(XORLW, {k}); }
Code &Code::movlb(uint8_t k) { return op(MOVLB, {k}); }
Code &Code::movwf(uint16_t f) { return op(MOVWF, {f & 0xFF, 0}); }
Code &Code::clrf(uint16_t f) { return op(CLRF, {f & 0xFF, 0}); }
Code &Code::setf(uint16_t f) { return op(SETF, {f & 0xFF, 0}); }
Code &Code::movf(uint16_t f, bool to_file) { return op(MOVF, {f & 0xFF, to_file ? 1 : 0, 0}); }
// MOVFF carries full data addresses, so neither operand is cut to its low byte.
Code &Code::movff(uint16_t source, uint16_t destination) { return op(MOVFF, {source, destination}); }
Code &Code::movsf(uint8_t k, uint16_t destination) { return op(MOVSF, {k, destination}); }
Code &Code::addfsr(int fsr, int k) { return op(ADDFSR, {fsr, k}); }
Code &Code::subfsr(int fsr, int k) { return op(SUBFSR, {fsr, k}); }
Code &Code::call(uint32_t address) { return op(CALL, {int32_t(address), 0}); }
// With operand 1 RETURN would reload W, STATUS and BSR from the shadow registers and hide what the
// routine left there.
Code &Code::ret() { return op(RETURN, {0}); }

// For example, 0x12FF00 in 3 bytes gives CLRF, SETF, then MOVLW 0x12 and MOVWF. W may be
// overwritten, so a caller loads its own W afterwards.
Code &Code::push_constant(uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        uint8_t byte = uint8_t(value >> (8 * i));
        if (byte == 0x00) clrf(POSTINC1);
        else if (byte == 0xFF) setf(POSTINC1);
        else movlw(byte).movwf(POSTINC1);
    }
    return *this;
}

Code &Code::push_memory(uint16_t source, int bytes) {
    for (int i = 0; i < bytes; ++i) movff(uint16_t(source + i), POSTINC1);
    return *this;
}

Code &Code::append(const Code &other) {
    words_.insert(words_.end(), other.words_.begin(), other.words_.end());
    return *this;
}

// ---- Bench ----

Bench::Bench(bool extended) : core(extended), loader(extended) {
    add_runtime_library(loader);
    // main gets its address before it has any code, so that the link can resolve it; run() fills
    // in the words later.
    loader.define_symbol("main", CODE_BASE, true);
    if (!loader.link(core)) throw std::runtime_error("the bench does not link: " + loader.error());
}

uint32_t Bench::address_of(const std::string &symbol) const {
    const LinkedSymbol *linked = loader.symbol(symbol);
    if (!linked) throw std::runtime_error("no symbol " + symbol);
    return linked->address;
}

Stop Bench::run(const Code &code) {
    uint32_t address = CODE_BASE;
    // Program addresses count bytes, hence the step of 2. Words of an earlier, longer caller stay
    // behind the new ones, and the closing RETURN keeps the run from reaching them.
    for (uint16_t word : code.words()) {
        core.set_program_word(address, word);
        address += 2;
    }
    return rerun();
}

// Data memory is not cleared here, so operands poked before the rerun are there for the code to
// push.
Stop Bench::rerun() {
    core.clear_stop();
    core.set_pc(RESET_VECTOR);
    return core.run(core.cycles() + 100000);  // the cap counts from the first run
}

// ---- Sentinels ----

// The second set holds the library's own clobber pattern in the scratch
// registers, so a routine that writes a fixed value is seen to change them
// even then.
const Sentinels SENTINEL_SETS[2] = {
    {0x123, 0x456, 0x12345A, 0x77, 0x0D, 0x33, 0x0A, 0x44, 0x55},
    {0xFFF, STACK_BASE, 0x0001FF, 0xA5, 0x00, 0xA5, 0x15, 0xA5, 0x5A},
};

// Wider values go in byte by byte: 0x12345A puts 0x5A, 0x34 and 0x12 into TBLPTRL, TBLPTRH and
// TBLPTRU. Every MOVLW overwrites W, and FSR1 is left alone because it is the stack pointer.
Code set_registers(const Sentinels &s) {
    Code code;
    code.movlw(uint8_t(s.fsr0)).movwf(FSR0L).movlw(uint8_t(s.fsr0 >> 8)).movwf(FSR0H);
    code.movlw(uint8_t(s.fsr2)).movwf(FSR2L).movlw(uint8_t(s.fsr2 >> 8)).movwf(FSR2H);
    code.movlw(uint8_t(s.tblptr)).movwf(TBLPTRL).movlw(uint8_t(s.tblptr >> 8)).movwf(TBLPTRH);
    code.movlw(uint8_t(s.tblptr >> 16)).movwf(TBLPTRU);
    code.movlw(s.tablat).movwf(TABLAT).movlb(s.bsr);
    code.movlw(s.prodl).movwf(PRODL).movlw(s.prodh).movwf(PRODH);
    return code;
}

Code set_w_and_status(const Sentinels &s) {
    Code code;
    // STATUS is loaded through W, so W must come last; MOVLW changes no flags, so STATUS keeps its
    // value.
    code.movlw(s.status).movwf(STATUS).movlw(s.w);
    return code;
}

namespace {
std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}
}  // namespace

std::string register_violations(const Core &core, const Sentinels &s, unsigned must_change) {
    std::string problems;
    // Failures are collected, not returned at the first one, so a single message shows everything
    // the call broke.
    auto expect = [&](bool ok, const char *what, unsigned value) {
        if (!ok) problems += std::string(what) + " (now " + hex(value) + "); ";
    };
    expect(core.fsr(0) == s.fsr0, "FSR0 changed", core.fsr(0));
    expect(core.fsr(2) == s.fsr2, "FSR2 changed", core.fsr(2));
    expect(core.tblptr() == s.tblptr, "TBLPTR changed", core.tblptr());
    expect(core.peek(TABLAT) == s.tablat, "TABLAT changed", core.peek(TABLAT));
    if (must_change & CHANGES_BANK)
        expect(core.peek(BSR) != s.bsr, "BSR left as it was", core.peek(BSR));
    else
        expect(core.peek(BSR) == s.bsr, "BSR changed", core.peek(BSR));
    expect(core.status() != s.status, "STATUS left as it was", core.status());
    if (must_change & CHANGES_PROD) {
        expect(core.peek(PRODL) != s.prodl, "PRODL left as it was", core.peek(PRODL));
        expect(core.peek(PRODH) != s.prodh, "PRODH left as it was", core.peek(PRODH));
    }
    if (must_change & CHANGES_W) expect(core.w() != s.w, "W left as it was", core.w());
    return problems;
}

std::string truth_value_violations(const Core &core) {
    std::string problems;
    if (core.w() > 1) problems += "W is not a truth value; ";
    // Z has to be set exactly when W is not 0: W = 1 with Z set passes, W = 0 with Z set is
    // reported.
    if (bool(core.status() & Z) == (core.w() == 0)) problems += "Z agrees with W; ";
    return problems;
}

// Four bytes are handled apart because shifting a 32-bit value by 32 is undefined; 2 bytes give
// 0xFFFF.
uint32_t width_mask(int bytes) { return bytes >= 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1; }

// ---- StackCaller ----

StackCaller::StackCaller(const std::string &routine, Shape shape, const Sentinels &sentinels)
    : routine_(routine), shape_(shape), sentinels_(sentinels) {
    // The order matters: loading the registers and pushing the guards both use W, so W and STATUS
    // are set after the last push. The right operand goes below the left one.
    Code code = set_registers(sentinels);
    for (uint8_t guard : GUARD) code.movlw(guard).movwf(POSTINC1);
    if (shape.operands == 2) code.push_memory(OPERAND_AREA, shape.operand_bytes);
    code.push_memory(OPERAND_AREA + 4, shape.operand_bytes);
    code.append(set_w_and_status(sentinels)).call(bench_.address_of(routine)).ret();
    bench_.run(code);  // writes the code; every call() runs it again
}

uint32_t StackCaller::call(uint32_t left, uint32_t right) {
    Core &core = bench_.core;
    int bytes = shape_.operand_bytes;
    // All four bytes are poked whatever the shape; the program pushes just the low operand_bytes
    // of each.
    core.poke_n(OPERAND_AREA, right, 4);
    core.poke_n(OPERAND_AREA + 4, left, 4);
    violation_.clear();
    // Both ends count from OPERAND_BASE: two 4-byte operands with a result in W give top = base +
    // 8 and result_end = base, while a 1-byte operand with a 4-byte result gives base + 1 and base
    // + 4.
    uint16_t top = uint16_t(OPERAND_BASE + shape_.operands * bytes);
    uint16_t result_end = uint16_t(OPERAND_BASE + shape_.result_bytes);
    // The free bytes above the operands and the result as the call finds
    // them: the routine may use them, so they must not be relied on.
    uint16_t free_from = std::max(top, result_end);
    uint8_t above[SCRATCH_STACK_BYTES];
    for (unsigned i = 0; i < SCRATCH_STACK_BYTES; ++i) above[i] = core.peek(uint16_t(free_from + i));
    // After any other stop the registers and stack show an unfinished call, so the remaining
    // checks are skipped.
    if (bench_.rerun() != Stop::Returned) {
        violation_ = std::string("the run ended with ") + stop_name(core.stopped()) + ": " + core.stop_reason();
        return 0;
    }
    for (unsigned i = 0; i < SCRATCH_STACK_BYTES; ++i)
        if (core.peek(uint16_t(free_from + i)) == above[i]) violation_ += "a free stack byte above the operands kept its value; ";
    if (core.fsr(1) != result_end)
        violation_ += "FSR1 is " + hex(core.fsr(1)) + ", not " + hex(result_end) + "; ";
    for (int i = 0; i < GUARD_BYTES; ++i)
        if (core.peek(uint16_t(STACK_BASE + i)) != GUARD[i]) violation_ += "a stack byte below the operands changed; ";
    // A freed byte must not keep the operand byte that was pushed there.
    for (uint16_t at = result_end; at < top; ++at) {
        // With 4-byte operands, offset 5 is operand 1, byte 1: bits 8 to 15 of left. Operand 0 is
        // right if there are two, otherwise left.
        int offset = at - OPERAND_BASE;
        int operand = offset / bytes, byte = offset % bytes;
        uint32_t pushed = (shape_.operands == 2 && operand == 0) ? right : left;
        if (core.peek(at) == uint8_t(pushed >> (8 * byte))) violation_ += "a freed stack byte kept its operand; ";
    }
    // A truth value comes back in W, so W is then not required to differ from its sentinel.
    bool result_in_w = shape_.result_bytes == 0;
    violation_ += register_violations(core, sentinels_, result_in_w ? CHANGES_PROD : CHANGES_W | CHANGES_PROD);
    if (result_in_w) {
        violation_ += truth_value_violations(core);
        return core.w();
    }
    return core.peek_n(OPERAND_BASE, shape_.result_bytes);
}

}  // namespace runtime_test
