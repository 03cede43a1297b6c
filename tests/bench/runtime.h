// The runtime library routines that generated code calls (integer multiply,
// divide and modulo, floating-point arithmetic, conversions and comparisons,
// the power-of-two helper), implemented on the host and bound to their
// symbol names, each keeping the calling contract of its compiler exactly:
//   - korvash-extended: operands on the software stack, what the routine
//     removes, where the result goes, what it preserves;
//   - korvash-traditional: the math library's routines, operands and
//     results in its registers (loader.h places them), FSR0, FSR1, FSR2,
//     TBLPTR, TABLAT, the software stack below FSR1 and every byte outside
//     those registers kept (BSR, PCLATH and PCLATU are not).
// Both share one arithmetic. What the routines do where the call sites fix
// nothing (division by zero, out-of-range conversions, NaN, large shift
// counts) and how they mark what a caller may not rely on is listed at the
// top of runtime.cpp.
#pragma once

#include <string>
#include <vector>

#include "tests/bench/loader.h"

namespace bench {

// The free software-stack bytes above a call's operands (extended) or from
// FSR1 on (traditional) that a routine may use as its scratch: every call
// changes them.
constexpr unsigned SCRATCH_STACK_BYTES = 8;

// Registers every routine of the loader's mode (Loader::extended) with the
// loader under its symbol name: the mode of the loader, which must be the
// core's, is the one choice that decides the contract.
void add_runtime_library(Loader &loader);

// The names add_runtime_library registers in that mode, in a fixed order.
const std::vector<std::string> &runtime_routine_names(bool extended = true);

}  // namespace bench
