// The runtime library on the host. The operations (the arithmetic) are
// shared; each calling contract has one table describing its routines (the
// operation, the widths, where operands and results lie) and one function
// carrying out the contract for all of them:
//   - extended: the stack routines (__div16s, ...), operands on the software
//     stack, the result in their place;
//   - traditional: the math library's routines (FXD1616S, ...), operands
//     and results in its registers AARGB0.., BARGB0.., REMB0.. (loader.h).
// The power-of-two helper (__pow2x16 in extended mode, pow2x16 in
// traditional mode) works on W and PROD in both and is outside the tables.
//
// Behaviour where the generated code fixes nothing (documented choices):
//   - division by zero: the quotient is all ones (unsigned maximum, signed
//     -1) and the remainder is the dividend, as a shift-subtract loop gives;
//   - signed division truncates toward zero, the remainder takes the sign
//     of the dividend, and MIN / -1 wraps to MIN with remainder 0; the
//     traditional signed divisions leave the remainder with the sign of the
//     quotient instead (C's remainder negated when the divisor is negative),
//     because every call site negates it when the divisor is negative;
//   - products: a traditional multiplication leaves the whole product of
//     two n-byte operands in 2n bytes, of the operands sign-extended for the
//     S routines and zero-extended for the U routines and FXM3232 (whose low
//     n bytes are the same either way); the stack routines keep the low
//     bytes only;
//   - floating point is the host's IEEE single precision (round to nearest,
//     subnormals kept, NaN results as the host makes them); a comparison
//     with NaN is false;
//   - float to integer truncates toward zero; one routine per width serves
//     signed and unsigned targets, so values from -2^(w-1) up to 2^w - 1
//     convert exactly (their low w bits); beyond, negative values saturate
//     to the signed minimum (0x80..), positive values and +infinity to all
//     ones, and NaN gives 0;
//   - the power-of-two helper gives 0 for counts of 16 or more, as the
//     in-line shift does.
//
// Cycles: a routine counts HOST_ROUTINE_CYCLES (core.h), but a division or
// remainder counts what the real routine's shift-and-subtract loop takes,
// so that a call of one weighs on a program's cycles as it does on the core:
// 8 turns per byte of the operands of about 7 + 5 cycles per byte each and
// some 30 cycles around them, 12 more per byte and 8 for the signs of a
// signed division (126 cycles for 8 bits, 302 for 16, 558 for 24, 894 for 32,
// unsigned). The other routines keep HOST_ROUTINE_CYCLES.
//
// What a call site must not rely on after a call is made visibly different:
// W (except a comparison result), PRODL, PRODH and the free stack bytes (in
// extended mode those the call freed above the new FSR1 and the
// SCRATCH_STACK_BYTES above the operands; in traditional mode the
// SCRATCH_STACK_BYTES from FSR1 on, INDF1 among them), and in traditional
// mode also the bytes of the math library's registers that hold no result,
// PCLATH and PCLATU take CLOBBER_BYTE (its complement where they already
// held it; a register's width applies), every STATUS flag is inverted
// (after a comparison Z is then set to contradict W), and in traditional
// mode, whose call sites must not rely on BSR either, BSR selects another
// bank.
#include "tests/bench/runtime.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/floatrep.h"

namespace bench {
namespace {

// The value written into registers, freed stack bytes and math registers
// that a call site may not rely on after a library call.
constexpr uint8_t CLOBBER_BYTE = 0xA5;

uint8_t clobbered(uint8_t old) { return old == CLOBBER_BYTE ? uint8_t(~CLOBBER_BYTE) : CLOBBER_BYTE; }

// The free stack bytes from first on: those up to top, which the call
// freed, and the routine's scratch above both (within the stack).
void clobber_free_stack(Core &core, unsigned first, unsigned top) {
    for (unsigned at = first; at < std::max(first, top) + SCRATCH_STACK_BYTES && at <= STACK_END; ++at)
        core.poke(uint16_t(at), clobbered(core.peek(uint16_t(at))));
}

uint32_t mask_of(unsigned bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1; }

int64_t sign_extended(uint32_t value, unsigned bits) {
    uint32_t sign = 1u << (bits - 1);
    value &= mask_of(bits);
    return int64_t(value ^ sign) - int64_t(sign);
}

float as_float(uint32_t bits) { return std::bit_cast<float>(bits); }
uint32_t float_bits(float value) { return get_float_representation(value); }

// An operation on the routine's operands (right is 0 for a one-operand
// routine); bits is the width of the integer the routine works on. The
// result is as wide as the routine's result place needs (a product up to 64
// bits); the caller keeps as many low bytes as that place holds.
using Operation = uint64_t (*)(uint32_t left, uint32_t right, unsigned bits);

uint64_t multiply_unsigned(uint32_t left, uint32_t right, unsigned bits) {
    return uint64_t(left & mask_of(bits)) * (right & mask_of(bits));
}

uint64_t multiply_signed(uint32_t left, uint32_t right, unsigned bits) {
    return uint64_t(sign_extended(left, bits) * sign_extended(right, bits));
}

uint64_t divide_unsigned(uint32_t left, uint32_t right, unsigned bits) {
    left &= mask_of(bits);
    right &= mask_of(bits);
    return right == 0 ? mask_of(bits) : left / right;
}

uint64_t modulo_unsigned(uint32_t left, uint32_t right, unsigned bits) {
    left &= mask_of(bits);
    right &= mask_of(bits);
    return right == 0 ? left : left % right;
}

// Computed in 64 bits, so MIN / -1 needs no special case: it gives 2^(w-1),
// whose low w bits are MIN again.
uint64_t divide_signed(uint32_t left, uint32_t right, unsigned bits) {
    int64_t divisor = sign_extended(right, bits);
    if (divisor == 0) return mask_of(bits);
    return uint32_t(sign_extended(left, bits) / divisor) & mask_of(bits);
}

uint64_t modulo_signed(uint32_t left, uint32_t right, unsigned bits) {
    int64_t divisor = sign_extended(right, bits);
    if (divisor == 0) return left & mask_of(bits);
    return uint32_t(sign_extended(left, bits) % divisor) & mask_of(bits);
}

// The remainder a traditional signed division leaves: C's remainder negated
// when the divisor is negative (the remainder of |dividend| / |divisor| with
// the sign of the quotient). Every call site negates the remainder when the
// divisor's sign bit is set, which gives C's remainder back; a zero divisor
// has its sign bit clear, so the dividend stays the remainder.
uint64_t modulo_signed_by_quotient_sign(uint32_t left, uint32_t right, unsigned bits) {
    uint64_t remainder = modulo_signed(left, right, bits);
    return sign_extended(right, bits) < 0 ? (0 - remainder) & mask_of(bits) : remainder;
}

uint64_t signed_to_float(uint32_t value, uint32_t, unsigned bits) {
    return float_bits(float(sign_extended(value, bits)));
}

uint64_t unsigned_to_float(uint32_t value, uint32_t, unsigned bits) {
    return float_bits(float(value & mask_of(bits)));
}

uint64_t float_to_integer(uint32_t value, uint32_t, unsigned bits) {
    double x = as_float(value);
    if (std::isnan(x)) return 0;
    double lowest = -std::ldexp(1.0, int(bits) - 1);
    double beyond_highest = std::ldexp(1.0, int(bits));
    if (x < lowest) return 1u << (bits - 1);
    if (x >= beyond_highest) return mask_of(bits);
    return uint32_t(int64_t(std::trunc(x))) & mask_of(bits);
}

uint64_t float_add(uint32_t left, uint32_t right, unsigned) {
    return float_bits(as_float(left) + as_float(right));
}
uint64_t float_subtract(uint32_t left, uint32_t right, unsigned) {
    return float_bits(as_float(left) - as_float(right));
}
uint64_t float_multiply(uint32_t left, uint32_t right, unsigned) {
    return float_bits(as_float(left) * as_float(right));
}
uint64_t float_divide(uint32_t left, uint32_t right, unsigned) {
    return float_bits(as_float(left) / as_float(right));
}
uint64_t float_less(uint32_t left, uint32_t right, unsigned) {
    return as_float(left) < as_float(right);
}
uint64_t float_greater(uint32_t left, uint32_t right, unsigned) {
    return as_float(left) > as_float(right);
}
uint64_t float_equal(uint32_t left, uint32_t right, unsigned) {
    return as_float(left) == as_float(right);
}
uint64_t float_less_equal(uint32_t left, uint32_t right, unsigned) {
    return as_float(left) <= as_float(right);
}
uint64_t float_greater_equal(uint32_t left, uint32_t right, unsigned) {
    return as_float(left) >= as_float(right);
}

// ---- What a call costs ----

bool is_division(Operation op) {
    return op == divide_unsigned || op == divide_signed || op == modulo_unsigned || op == modulo_signed ||
           op == modulo_signed_by_quotient_sign;
}

// The cycles a division of the width takes beyond HOST_ROUTINE_CYCLES.
void count_division_cycles(Core &core, Operation op, unsigned bits) {
    if (!is_division(op)) return;
    uint64_t bytes = bits / 8;
    uint64_t cycles = 30 + 8 * bytes * (7 + 5 * bytes);
    if (op == divide_signed || op == modulo_signed || op == modulo_signed_by_quotient_sign) cycles += 12 * bytes + 8;
    core.add_cycles(cycles - HOST_ROUTINE_CYCLES);
}

// ---- What a call changes besides its results ----

// W, STATUS and PROD after a call, as far as the call site may not rely on them.
void clobber_scratch_registers(Core &core) {
    core.set_w(clobbered(core.w()));
    core.set_status(core.status() ^ 0x1F);
    core.poke(PRODL, clobbered(core.peek(PRODL)));
    core.poke(PRODH, clobbered(core.peek(PRODH)));
}

// A comparison's truth value in W; Z contradicts it, so a call site that
// tests the flags instead of W fails.
void give_truth_value(Core &core, uint64_t truth) {
    core.set_w(uint8_t(truth));
    uint8_t status = core.status() & ~Z;
    core.set_status(truth ? status | Z : status);
}

// ---- The extended contract: the software stack ----

// A routine that takes its operands from the software stack.
struct StackRoutine {
    const char *name;
    int operands;        // 1 or 2; with 2 the right operand lies below the left
    int operand_bytes;   // of each operand
    int result_bytes;    // 0: the result is a truth value in W
    unsigned bits;       // the integer width the operation works on
    Operation operation;
};

constexpr StackRoutine integer(const char *name, int bytes, Operation op) {
    return {name, 2, bytes, bytes, unsigned(bytes * 8), op};
}
constexpr StackRoutine to_float(const char *name, int bytes, Operation op) {
    return {name, 1, bytes, 4, unsigned(bytes * 8), op};
}
constexpr StackRoutine from_float(const char *name, int bytes) {
    return {name, 1, 4, bytes, unsigned(bytes * 8), float_to_integer};
}
constexpr StackRoutine float_binary(const char *name, Operation op) { return {name, 2, 4, 4, 32, op}; }
constexpr StackRoutine float_compare(const char *name, Operation op) { return {name, 2, 4, 0, 32, op}; }

// In the order the code generator creates the routine symbols.
constexpr StackRoutine STACK_ROUTINES[] = {
    integer("__div08u", 1, divide_unsigned),  integer("__div08s", 1, divide_signed),
    integer("__mod08u", 1, modulo_unsigned),  integer("__mod08s", 1, modulo_signed),
    integer("__div16u", 2, divide_unsigned),  integer("__div16s", 2, divide_signed),
    integer("__mod16u", 2, modulo_unsigned),  integer("__mod16s", 2, modulo_signed),
    integer("__div24u", 3, divide_unsigned),  integer("__div24s", 3, divide_signed),
    integer("__mod24u", 3, modulo_unsigned),  integer("__mod24s", 3, modulo_signed),
    integer("__div32u", 4, divide_unsigned),  integer("__div32s", 4, divide_signed),
    integer("__mod32u", 4, modulo_unsigned),  integer("__mod32s", 4, modulo_signed),
    integer("__mul16", 2, multiply_unsigned), integer("__mul24", 3, multiply_unsigned),
    integer("__mul32", 4, multiply_unsigned),
    float_binary("__addFP", float_add),       float_binary("__subFP", float_subtract),
    float_binary("__mulFP", float_multiply),  float_binary("__divFP", float_divide),
    from_float("__castFP32", 4),              from_float("__castFP24", 3),
    from_float("__castFP16", 2),              from_float("__castFP08", 1),
    to_float("__cast32sFP", 4, signed_to_float), to_float("__cast24sFP", 3, signed_to_float),
    to_float("__cast16sFP", 2, signed_to_float), to_float("__cast08sFP", 1, signed_to_float),
    to_float("__cast32uFP", 4, unsigned_to_float),  to_float("__cast24uFP", 3, unsigned_to_float),
    to_float("__cast16uFP", 2, unsigned_to_float),  to_float("__cast08uFP", 1, unsigned_to_float),
    float_compare("__ltFP", float_less),      float_compare("__gtFP", float_greater),
    float_compare("__eqFP", float_equal),
};

void run_stack_routine(Core &core, const StackRoutine &routine) {
    int operand_bytes = routine.operands * routine.operand_bytes;
    unsigned top = core.fsr(1);
    unsigned base = top - operand_bytes;
    if (top < STACK_BASE + unsigned(operand_bytes) || top > STACK_END + 1u) {
        core.fail(std::string(routine.name) + ": FSR1 does not stand above " +
                  std::to_string(operand_bytes) + " operand bytes on the software stack");
        return;
    }
    if (base + routine.result_bytes > STACK_END + 1u) {
        core.fail(std::string(routine.name) + ": the result does not fit on the software stack");
        return;
    }
    unsigned right_at = base, left_at = base + (routine.operands - 1) * routine.operand_bytes;
    uint32_t left = core.peek_n(uint16_t(left_at), routine.operand_bytes);
    uint32_t right = routine.operands == 2 ? core.peek_n(uint16_t(right_at), routine.operand_bytes) : 0;
    uint64_t result = routine.operation(left, right, routine.bits);
    count_division_cycles(core, routine.operation, routine.bits);

    clobber_scratch_registers(core);
    unsigned result_end = base + routine.result_bytes;
    clobber_free_stack(core, result_end, top);
    if (routine.result_bytes == 0)
        give_truth_value(core, result);
    else
        core.poke_n(uint16_t(base), uint32_t(result), routine.result_bytes);
    core.set_fsr(1, uint16_t(result_end));
}

// ---- The traditional contract: the math library's registers ----

enum class Area : uint8_t { A, B, REM };

// An operand or result: the register of its byte 0 (AARGB<index>, ...),
// from which its bytes run upward; no bytes for none.
struct Place {
    Area area;
    int index;
    int bytes;

    uint16_t address() const {
        return area == Area::A ? aargb_address(index) : area == Area::B ? bargb_address(index) : remb_address(index);
    }
};

constexpr Place NOWHERE{Area::A, 0, 0};
// An integer of that many bytes, and a float (the 4 bytes from AARGB2 or BARGB2).
constexpr Place a_integer(int bytes) { return {Area::A, bytes - 1, bytes}; }
constexpr Place b_integer(int bytes) { return {Area::B, bytes - 1, bytes}; }
constexpr Place remainder_of(int bytes) { return {Area::REM, bytes - 1, bytes}; }
constexpr Place A_FLOAT{Area::A, 2, 4};
constexpr Place B_FLOAT{Area::B, 2, 4};

// A routine of the math library: left in A, right (if any) in B, the
// result, and for a division the remainder by a second operation.
struct AreaRoutine {
    const char *name;
    Place left, right;   // right: NOWHERE for a one-operand routine
    Place result;        // NOWHERE: the result is a truth value in W
    Place remainder;     // NOWHERE but for divisions
    unsigned bits;       // the integer width the operations work on
    Operation operation;
    Operation remainder_operation;
};

constexpr AreaRoutine area_divide(const char *name, int bytes, Operation quotient, Operation remainder) {
    return {name, a_integer(bytes), b_integer(bytes), a_integer(bytes), remainder_of(bytes), unsigned(bytes * 8),
            quotient, remainder};
}
// The whole product: 2 * bytes bytes from AARGB(2 * bytes - 1).
constexpr AreaRoutine area_multiply(const char *name, int bytes, Operation op) {
    return {name, a_integer(bytes), b_integer(bytes), a_integer(2 * bytes), NOWHERE, unsigned(bytes * 8), op, nullptr};
}
constexpr AreaRoutine area_to_float(const char *name, int bytes, Operation op) {
    return {name, a_integer(bytes), NOWHERE, A_FLOAT, NOWHERE, unsigned(bytes * 8), op, nullptr};
}
constexpr AreaRoutine area_from_float(const char *name, int bytes) {
    return {name, A_FLOAT, NOWHERE, a_integer(bytes), NOWHERE, unsigned(bytes * 8), float_to_integer, nullptr};
}
constexpr AreaRoutine area_float_binary(const char *name, Operation op) {
    return {name, A_FLOAT, B_FLOAT, A_FLOAT, NOWHERE, 32, op, nullptr};
}
constexpr AreaRoutine area_float_compare(const char *name, Operation op) {
    return {name, A_FLOAT, B_FLOAT, NOWHERE, NOWHERE, 32, op, nullptr};
}

// In the order the code generator creates the routine symbols. The
// compiler calls neither the 8-bit multiplications (it has the hardware
// multiplier), nor FXM2424S, FXM3232U, FXM3232S (FXM2424U and FXM3232 serve
// both signednesses), nor TALEB32 and TAGEB32; they are here with the
// contract of their kin.
constexpr AreaRoutine AREA_ROUTINES[] = {
    area_divide("FXD0808U", 1, divide_unsigned, modulo_unsigned),
    area_divide("FXD0808S", 1, divide_signed, modulo_signed_by_quotient_sign),
    area_divide("FXD1616U", 2, divide_unsigned, modulo_unsigned),
    area_divide("FXD1616S", 2, divide_signed, modulo_signed_by_quotient_sign),
    area_divide("FXD2424U", 3, divide_unsigned, modulo_unsigned),
    area_divide("FXD2424S", 3, divide_signed, modulo_signed_by_quotient_sign),
    area_divide("FXD3232U", 4, divide_unsigned, modulo_unsigned),
    area_divide("FXD3232S", 4, divide_signed, modulo_signed_by_quotient_sign),
    area_multiply("FXM0808U", 1, multiply_unsigned),  area_multiply("FXM0808S", 1, multiply_signed),
    area_multiply("FXM1616U", 2, multiply_unsigned),  area_multiply("FXM1616S", 2, multiply_signed),
    area_multiply("FXM2424U", 3, multiply_unsigned),  area_multiply("FXM2424S", 3, multiply_signed),
    area_multiply("FXM3232U", 4, multiply_unsigned),  area_multiply("FXM3232S", 4, multiply_signed),
    area_multiply("FXM3232", 4, multiply_unsigned),
    area_float_binary("FPA32", float_add),            area_float_binary("FPS32", float_subtract),
    area_float_binary("FPM32", float_multiply),       area_float_binary("FPD32", float_divide),
    area_from_float("INT3232", 4),                    area_from_float("INT3224", 3),
    area_from_float("INT3216", 2),                    area_from_float("INT3208", 1),
    area_to_float("FLO3232S", 4, signed_to_float),    area_to_float("FLO2432S", 3, signed_to_float),
    area_to_float("FLO1632S", 2, signed_to_float),    area_to_float("FLO0832S", 1, signed_to_float),
    area_to_float("FLO3232U", 4, unsigned_to_float),  area_to_float("FLO2432U", 3, unsigned_to_float),
    area_to_float("FLO1632U", 2, unsigned_to_float),  area_to_float("FLO0832U", 1, unsigned_to_float),
    area_float_compare("TALTB32", float_less),        area_float_compare("TALEB32", float_less_equal),
    area_float_compare("TAGTB32", float_greater),     area_float_compare("TAGEB32", float_greater_equal),
    area_float_compare("TAEQB32", float_equal),
};

uint32_t read_place(const Core &core, const Place &place) {
    return place.bytes ? core.peek_n(place.address(), place.bytes) : 0;
}

void write_place(Core &core, const Place &place, uint64_t value) {
    for (int i = 0; i < place.bytes; ++i) core.poke(uint16_t(place.address() + i), uint8_t(value >> (8 * i)));
}

// What the traditional contract lets a routine change besides W, STATUS
// and PROD: every byte of its registers (the results are written after),
// the free stack from FSR1 on, the bank select and the upper bytes of the
// program counter a computed jump would load.
void clobber_traditional_registers(Core &core) {
    for (uint16_t at = MATH_AREAS_BASE; at <= MATH_AREAS_END; ++at) core.poke(at, clobbered(core.peek(at)));
    clobber_free_stack(core, core.fsr(1), core.fsr(1));
    core.poke(BSR, core.peek(BSR) ^ 0x0F);
    core.poke(PCLATH, clobbered(core.peek(PCLATH)));
    core.poke(PCLATU, core.peek(PCLATU) ^ 0x1F);
}

void run_area_routine(Core &core, const AreaRoutine &routine) {
    uint32_t left = read_place(core, routine.left), right = read_place(core, routine.right);
    uint64_t result = routine.operation(left, right, routine.bits);
    uint64_t remainder = routine.remainder_operation ? routine.remainder_operation(left, right, routine.bits) : 0;
    count_division_cycles(core, routine.operation, routine.bits);

    clobber_scratch_registers(core);
    clobber_traditional_registers(core);
    if (routine.result.bytes == 0)
        give_truth_value(core, result);
    else
        write_place(core, routine.result, result);
    write_place(core, routine.remainder, remainder);
}

// 1 shifted left by the count in W, into PRODL (low) and PRODH (high); in
// traditional mode under the contract of the other routines.
void run_pow2x16(Core &core) {
    unsigned count = core.w();
    uint16_t result = count < 16 ? uint16_t(1u << count) : 0;
    clobber_scratch_registers(core);
    if (!core.extended()) clobber_traditional_registers(core);
    core.poke(PRODL, uint8_t(result));
    core.poke(PRODH, uint8_t(result >> 8));
}

using Library = std::vector<std::pair<std::string, HostRoutine>>;

// One contract's table as host routines, then the power-of-two helper.
template <typename Routine, size_t N>
Library routines_of(const Routine (&table)[N], void (*run)(Core &, const Routine &), const char *pow2_name) {
    Library library;
    for (const Routine &routine : table)
        library.emplace_back(routine.name, [&routine, run](Core &core) { run(core, routine); });
    library.emplace_back(pow2_name, run_pow2x16);
    return library;
}

// The one place where the mode picks the contract.
const Library &library_of(bool extended) {
    static const Library stack = routines_of(STACK_ROUTINES, run_stack_routine, "__pow2x16");
    static const Library areas = routines_of(AREA_ROUTINES, run_area_routine, "pow2x16");
    return extended ? stack : areas;
}

}  // namespace

void add_runtime_library(Loader &loader) {
    for (const auto &[name, routine] : library_of(loader.extended()))
        loader.add_host_routine(name, routine);
}

const std::vector<std::string> &runtime_routine_names(bool extended) {
    static const auto names_of = [](bool stack) {
        std::vector<std::string> names;
        for (const auto &entry : library_of(stack)) names.push_back(entry.first);
        return names;
    };
    static const std::vector<std::string> stack = names_of(true), areas = names_of(false);
    return extended ? stack : areas;
}

}  // namespace bench
