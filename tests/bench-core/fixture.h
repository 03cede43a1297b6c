// A core with a code writer at START, run as a called routine: the return
// address on the stack is EXIT, whose reaching ends the run.
#pragma once

#include <gtest/gtest.h>

#include "device/teshinst.h"
#include "tests/bench/core.h"
#include "tests/bench/encode.h"

namespace bench {

constexpr uint32_t START = 0x000200;
constexpr uint32_t EXIT = 0x001000;

struct Machine {
    explicit Machine(bool extended = true) : core(extended), code(core, START) {}

    // Runs the code from START until a stop; the routine ends with RETURN.
    Stop call(uint64_t cycle_cap = 100000) {
        core.set_pc(START);
        core.set_exit_address(EXIT);
        core.push_return(EXIT);
        return core.run(cycle_cap);
    }

    Core core;
    CodeWriter code;
};

}  // namespace bench
