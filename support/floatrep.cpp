#include "support/floatrep.h"

#include <bit>

uint32_t get_float_representation(float f) { return std::bit_cast<uint32_t>(f); }
