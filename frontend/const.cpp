// Typed constants: readers at the kind's width, conversion between kinds and
// the widening increment used for enumeration values.
#include "frontend/const.h"

#include <cmath>

#include "support/compiler_assert.h"
#include "support/wrapint.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the narrow members of a constant word alias its low bytes");

// A float truncated toward zero into 64 bits. Values outside the 64-bit range
// are clamped and NaN gives 0, so the conversion is always defined.
static int64_t s_float_to_int64(float f) {
    if (std::isnan(f))
        return 0;
    if (f >= 9223372036854775808.0f)
        return INT64_MAX;
    if (f < -9223372036854775808.0f)
        return INT64_MIN;
    return static_cast<int64_t>(f);
}

static uint32_t s_float_low_word(float f) {
    return static_cast<uint32_t>(s_float_to_int64(f));
}

int32_t get_signed_constant_value(const_value c) {
    switch (c.kind) {
    case CONST_CHAR: return c.value.int8;
    case CONST_UCHAR: return static_cast<uint8_t>(c.value.int8);
    case CONST_INT: return c.value.int16;
    case CONST_UINT: return static_cast<uint16_t>(c.value.int16);
    case CONST_SHORT_LONG: return wrap_sign_extend(wrap_word(c.value.int24), 24);
    case CONST_USHORT_LONG:
    case CONST_LONG:
    case CONST_ULONG: return c.value.int32;
    case CONST_FLOAT: return static_cast<int32_t>(s_float_low_word(c.value.float32));
    default: KORVASH_ASSERT(0); return 0;
    }
}

uint32_t get_unsigned_constant_value(const_value c) {
    switch (c.kind) {
    case CONST_CHAR:
    case CONST_UCHAR: return static_cast<uint8_t>(c.value.int8);
    case CONST_INT:
    case CONST_UINT: return static_cast<uint16_t>(c.value.int16);
    case CONST_SHORT_LONG:
    case CONST_USHORT_LONG:
    case CONST_LONG:
    case CONST_ULONG: return static_cast<uint32_t>(c.value.int32);
    case CONST_FLOAT: return s_float_low_word(c.value.float32);
    default: KORVASH_ASSERT(0); return 0;
    }
}

float get_float_constant_value(const_value c) {
    KORVASH_ASSERT(c.kind == CONST_FLOAT);
    return c.value.float32;
}

// Stores an integer at the width of kind: one or two bytes for the 8- and
// 16-bit kinds (the bytes above are left as they are), the low 24 bits with
// the top byte cleared for short long, the whole word otherwise.
static void s_store_integer(const_value *c, int kind, uint32_t v) {
    switch (kind) {
    case CONST_CHAR:
    case CONST_UCHAR: c->value.int8 = static_cast<int8_t>(v); break;
    case CONST_INT:
    case CONST_UINT: c->value.int16 = static_cast<int16_t>(v); break;
    case CONST_SHORT_LONG:
    case CONST_USHORT_LONG: c->value.int24 = static_cast<int32_t>(v & 0xFFFFFFu); break;
    case CONST_LONG:
    case CONST_ULONG: c->value.int32 = static_cast<int32_t>(v); break;
    default: KORVASH_ASSERT(0);
    }
    c->kind = kind;
}

void do_convert_constant_type(const_value *c, int to) {
    KORVASH_ASSERT(c->kind >= 0 && c->kind <= CONST_FLOAT);
    KORVASH_ASSERT(to >= 0 && to <= CONST_FLOAT);
    if (to == CONST_FLOAT) {
        if (c->kind != CONST_FLOAT) {
            float f;
            switch (c->kind) {
            case CONST_USHORT_LONG:
            case CONST_ULONG: f = static_cast<float>(get_unsigned_constant_value(*c)); break;
            default: f = static_cast<float>(get_signed_constant_value(*c)); break;
            }
            c->value.float32 = f;
        }
        c->kind = CONST_FLOAT;
        return;
    }
    uint32_t v = static_cast<uint32_t>(get_signed_constant_value(*c));
    s_store_integer(c, to, v);
}

void const_inc(const_value *c) {
    if (c->kind == CONST_FLOAT) {
        c->value.float32 = c->value.float32 + 1.0f;
        return;
    }
    static const int32_t s_largest[CONST_ULONG] = {
        127, 255, 32767, 65535, 0x7FFFFF, 0xFFFFFF, 0x7FFFFFFF,
    };
    int32_t old = get_signed_constant_value(*c);
    int kind = c->kind;
    if (kind < CONST_ULONG && old == s_largest[kind])
        kind++;
    s_store_integer(c, kind, static_cast<uint32_t>(old) + 1u);
}
