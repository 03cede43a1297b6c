// The reading of an integer constant's text, shared by the compilers' lexer
// and the preprocessor's #if, so that both give a constant the same value and
// the same signedness at 32 bits.
#pragma once
#include <cstdint>

struct int_literal {
    uint32_t value;        // 0xFFFFFFFF when the digits give more than 32 bits
    bool too_large;        // the digits give a value above 0xFFFFFFFF
    bool decimal;          // no leading 0
    bool unsigned_suffix;  // a U among the suffix letters
    bool long_suffix;      // an L among them
};

// Reads "0x" or "0X" and hexadecimal digits, "0b" or "0B" and binary digits,
// a leading 0 and octal digits (an 8 or 9 ends them), or decimal digits; then
// the suffix: the letters from the first u, U, l or L on.
int_literal read_int_literal(const char *text);

// Whether the constant is unsigned as a 32-bit (long) value: it has a U, or
// its value is above 0x7FFFFFFF. No signed type holds such a value, and C
// gives it unsigned long, a decimal constant as well as any other.
bool int_literal_unsigned_long(const int_literal &c);
