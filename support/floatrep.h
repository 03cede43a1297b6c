#pragma once
#include <cstdint>

// The IEEE 754 single-precision bits of f: the target's float format.
uint32_t get_float_representation(float f);
