// The sequence builders' test variables on the bench (tests/bench/listrun.h):
// f, v, w and d banked, n in the access bank where the mode has one, and
// the bytes FSR0 and TBLPTR point at.
#pragma once

#include "tests/bench/listrun.h"

// Bytes of each variable: the builders' operands reach up to offset 7.
constexpr uint32_t VARIABLE_BYTES = 8;
// A banked variable that FSR0 points at, and a program-memory one that
// TBLPTR points at.
constexpr const char *FSR0_TARGET = "ram";
constexpr const char *TBLPTR_TARGET = "rom";

// A bench holding the sequence variables. In extended mode there is no n:
// access-bit-0 operands below 0x60 are frame bytes there.
struct SequenceBench : bench::ListRun {
    explicit SequenceBench(bench::Mode mode) : ListRun(mode) {
        for (const char *name : {"f", "v", "w", "d", FSR0_TARGET})
            banked(name, VARIABLE_BYTES);
        if (mode == bench::Mode::Traditional)
            access("n", VARIABLE_BYTES);
        program(TBLPTR_TARGET, VARIABLE_BYTES);
    }
};
