#include "support/intconst.h"

#include <cstring>

static int s_digit(char c, unsigned base) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : 99;
    return digit < (int)base ? digit : -1;
}

int_literal read_int_literal(const char *text) {
    int_literal c = {0, false, text[0] != '0', false, false};
    unsigned base = 10;
    const char *p = text;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
    } else if (p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
        base = 2;
        p += 2;
    } else if (p[0] == '0') {
        base = 8;
    }
    uint64_t value = 0;
    for (int digit; (digit = s_digit(*p, base)) >= 0; p++) {
        value = value * base + (unsigned)digit;
        if (value > UINT32_MAX) {
            c.too_large = true;
            value = UINT32_MAX;  // stays within 64 bits for the digits still to come
        }
    }
    c.value = (uint32_t)value;
    for (const char *s = strpbrk(p, "uUlL"); s && *s; s++) {
        c.unsigned_suffix |= *s == 'u' || *s == 'U';
        c.long_suffix |= *s == 'l' || *s == 'L';
    }
    return c;
}

bool int_literal_unsigned_long(const int_literal &c) {
    return c.unsigned_suffix || c.value > INT32_MAX;
}
