// The runtime library routines that generated code calls (integer multiply,
// divide and modulo, floating-point arithmetic, conversions and comparisons,
// the power-of-two helper), implemented on the host and bound to their
// symbol names, each keeping the calling contract of the generated code
// exactly: operands on the software stack, what the routine removes, where
// the result goes, what it preserves. What the routines do where the call
// sites fix nothing (division by zero, out-of-range conversions, NaN, large
// shift counts) and how they mark what a caller may not rely on is listed at
// the top of runtime.cpp.
#pragma once

#include <string>
#include <vector>

#include "tests/bench/loader.h"

namespace bench {

// Registers every routine with the loader under its symbol name.
void add_runtime_library(Loader &loader);

// The names add_runtime_library registers, in a fixed order.
const std::vector<std::string> &runtime_routine_names();

}  // namespace bench
