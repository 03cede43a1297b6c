// ENGINEERS: STOP and read /work/notes/common.md now (session rules: builds, git, naming, tests). Lead removes this line.
#pragma once
#include <cstdint>

// The IEEE 754 single-precision bits of f: the target's float format.
uint32_t get_float_representation(float f);
