// Typed compile-time constants: a kind naming one of the target's nine
// arithmetic types and a 32-bit value word read at that type's width.
#pragma once
#include <cstdint>

// Constant kinds, in the order the widening of const_inc climbs.
enum {
    CONST_CHAR = 0,
    CONST_UCHAR = 1,
    CONST_INT = 2,
    CONST_UINT = 3,
    CONST_SHORT_LONG = 4,
    CONST_USHORT_LONG = 5,
    CONST_LONG = 6,
    CONST_ULONG = 7,
    CONST_FLOAT = 8,
};

// Only the bytes of the kind's width are meaningful; the bytes above may hold
// anything (writers may leave old contents there). int24 is the whole word,
// of which the low 24 bits count (bit 23 is the sign).
union const_word {
    int8_t int8;
    int16_t int16;
    int32_t int24;
    int32_t int32;
    float float32;
};

struct const_value {
    int32_t kind;
    const_word value;
};

static_assert(sizeof(const_value) == 8, "a constant is two 32-bit words");

int32_t get_signed_constant_value(const_value c);
uint32_t get_unsigned_constant_value(const_value c);
float get_float_constant_value(const_value c);

// Adds one in place, widening the kind at the top of its range.
void const_inc(const_value *c);
// Converts in place to kind to.
void do_convert_constant_type(const_value *c, int to);
