// The runtime library on the host. One table describes every stack routine
// (its operands, its result and the operation on them); one function carries
// out the calling contract for all of them. __pow2x16, which works on W and
// PROD instead of the stack, is the only routine outside the table.
//
// Behaviour where the generated code fixes nothing (documented choices):
//   - division by zero: the quotient is all ones (unsigned maximum, signed
//     -1) and the remainder is the dividend, as a shift-subtract loop gives;
//   - signed division truncates toward zero, the remainder takes the sign
//     of the dividend, and MIN / -1 wraps to MIN with remainder 0;
//   - floating point is the host's IEEE single precision (round to nearest,
//     subnormals kept, NaN results as the host makes them);
//   - float to integer truncates toward zero; one routine per width serves
//     signed and unsigned targets, so values from -2^(w-1) up to 2^w - 1
//     convert exactly (their low w bits); beyond, negative values saturate
//     to the signed minimum (0x80..), positive values and +infinity to all
//     ones, and NaN gives 0;
//   - __pow2x16 gives 0 for counts of 16 or more, as the in-line shift does.
//
// What a call site must not rely on after a call is made visibly different:
// W (except a comparison result), PRODL, PRODH and the stack bytes the call
// freed above the new FSR1 take CLOBBER_BYTE (its complement where they
// already held it), and every STATUS flag is inverted (after a comparison Z
// is then set to contradict W).
#include "tests/bench/runtime.h"

#include <bit>
#include <cmath>
#include <string>

#include "support/floatrep.h"

namespace bench {
namespace {

// The value written into registers and freed stack bytes that a call site
// may not rely on after a library call.
constexpr uint8_t CLOBBER_BYTE = 0xA5;

uint8_t clobbered(uint8_t old) { return old == CLOBBER_BYTE ? uint8_t(~CLOBBER_BYTE) : CLOBBER_BYTE; }

uint32_t mask_of(unsigned bits) { return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1; }

int64_t sign_extended(uint32_t value, unsigned bits) {
    uint32_t sign = 1u << (bits - 1);
    value &= mask_of(bits);
    return int64_t(value ^ sign) - int64_t(sign);
}

float as_float(uint32_t bits) { return std::bit_cast<float>(bits); }
uint32_t float_bits(float value) { return get_float_representation(value); }

// An operation on the routine's operands (right is 0 for a one-operand
// routine); bits is the width of the integer the routine works on.
using Operation = uint32_t (*)(uint32_t left, uint32_t right, unsigned bits);

uint32_t multiply(uint32_t left, uint32_t right, unsigned bits) {
    return uint32_t(uint64_t(left) * right) & mask_of(bits);
}

uint32_t divide_unsigned(uint32_t left, uint32_t right, unsigned bits) {
    left &= mask_of(bits);
    right &= mask_of(bits);
    return right == 0 ? mask_of(bits) : left / right;
}

uint32_t modulo_unsigned(uint32_t left, uint32_t right, unsigned bits) {
    left &= mask_of(bits);
    right &= mask_of(bits);
    return right == 0 ? left : left % right;
}

// Computed in 64 bits, so MIN / -1 needs no special case: it gives 2^(w-1),
// whose low w bits are MIN again.
uint32_t divide_signed(uint32_t left, uint32_t right, unsigned bits) {
    int64_t divisor = sign_extended(right, bits);
    if (divisor == 0) return mask_of(bits);
    return uint32_t(sign_extended(left, bits) / divisor) & mask_of(bits);
}

uint32_t modulo_signed(uint32_t left, uint32_t right, unsigned bits) {
    int64_t divisor = sign_extended(right, bits);
    if (divisor == 0) return left & mask_of(bits);
    return uint32_t(sign_extended(left, bits) % divisor) & mask_of(bits);
}

uint32_t signed_to_float(uint32_t value, uint32_t, unsigned bits) {
    return float_bits(float(sign_extended(value, bits)));
}

uint32_t unsigned_to_float(uint32_t value, uint32_t, unsigned bits) {
    return float_bits(float(value & mask_of(bits)));
}

uint32_t float_to_integer(uint32_t value, uint32_t, unsigned bits) {
    double x = as_float(value);
    if (std::isnan(x)) return 0;
    double lowest = -std::ldexp(1.0, int(bits) - 1);
    double beyond_highest = std::ldexp(1.0, int(bits));
    if (x < lowest) return 1u << (bits - 1);
    if (x >= beyond_highest) return mask_of(bits);
    return uint32_t(int64_t(std::trunc(x))) & mask_of(bits);
}

uint32_t float_add(uint32_t left, uint32_t right, unsigned) {
    return float_bits(as_float(left) + as_float(right));
}
uint32_t float_subtract(uint32_t left, uint32_t right, unsigned) {
    return float_bits(as_float(left) - as_float(right));
}
uint32_t float_multiply(uint32_t left, uint32_t right, unsigned) {
    return float_bits(as_float(left) * as_float(right));
}
uint32_t float_divide(uint32_t left, uint32_t right, unsigned) {
    return float_bits(as_float(left) / as_float(right));
}
uint32_t float_less(uint32_t left, uint32_t right, unsigned) {
    return as_float(left) < as_float(right);
}
uint32_t float_greater(uint32_t left, uint32_t right, unsigned) {
    return as_float(left) > as_float(right);
}
uint32_t float_equal(uint32_t left, uint32_t right, unsigned) {
    return as_float(left) == as_float(right);
}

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
    integer("__mul16", 2, multiply),          integer("__mul24", 3, multiply),
    integer("__mul32", 4, multiply),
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

constexpr const char *POW2_NAME = "__pow2x16";

// W, STATUS and PROD after a call, as far as the call site may not rely on them.
void clobber_scratch_registers(Core &core) {
    core.set_w(clobbered(core.w()));
    core.set_status(core.status() ^ 0x1F);
    core.poke(PRODL, clobbered(core.peek(PRODL)));
    core.poke(PRODH, clobbered(core.peek(PRODH)));
}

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
    uint32_t result = routine.operation(left, right, routine.bits);

    clobber_scratch_registers(core);
    unsigned result_end = base + routine.result_bytes;
    for (unsigned freed = result_end; freed < top; ++freed)
        core.poke(uint16_t(freed), clobbered(core.peek(uint16_t(freed))));
    if (routine.result_bytes == 0) {
        core.set_w(uint8_t(result));
        // Z contradicts W, so a call site that tests the flags instead of W fails.
        uint8_t status = core.status() & ~Z;
        core.set_status(result ? status | Z : status);
    } else {
        core.poke_n(uint16_t(base), result, routine.result_bytes);
    }
    core.set_fsr(1, uint16_t(result_end));
}

// 1 shifted left by the count in W, into PRODL (low) and PRODH (high).
void run_pow2x16(Core &core) {
    unsigned count = core.w();
    uint16_t result = count < 16 ? uint16_t(1u << count) : 0;
    clobber_scratch_registers(core);
    core.poke(PRODL, uint8_t(result));
    core.poke(PRODH, uint8_t(result >> 8));
}

}  // namespace

void add_runtime_library(Loader &loader) {
    for (const StackRoutine &routine : STACK_ROUTINES)
        loader.add_host_routine(routine.name, [&routine](Core &core) { run_stack_routine(core, routine); });
    loader.add_host_routine(POW2_NAME, run_pow2x16);
}

const std::vector<std::string> &runtime_routine_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const StackRoutine &routine : STACK_ROUTINES) list.push_back(routine.name);
        list.push_back(POW2_NAME);
        return list;
    }();
    return names;
}

}  // namespace bench
