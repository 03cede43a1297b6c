// Every routine of the traditional-mode runtime library through the core in
// that mode: its values at the boundaries (0, 1, -1, MIN, MAX, division by
// zero, negative zero, infinities, NaN, rounding) and its contract (where
// operands and results lie, what it keeps, what it changes) on every call.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string_view>

#include "tests/bench-runtime-traditional/area_caller.h"
#include "tests/bench/runtime.h"

namespace area_test {
namespace {

using runtime_test::CHANGES_PROD;
using runtime_test::CHANGES_W;

// The integer operand of n bytes in each area, as the compiler names it.
constexpr const char *A_REGISTER[] = {"AARGB0", "AARGB1", "AARGB2", "AARGB3",
                                      "AARGB4", "AARGB5", "AARGB6", "AARGB7"};
constexpr const char *B_REGISTER[] = {"BARGB0", "BARGB1", "BARGB2", "BARGB3"};
// These are the bytes of AARGB4 to AARGB7, so even a four-byte quotient, which occupies AARGB3 to
// AARGB0, leaves the remainder untouched.
constexpr const char *REM_REGISTER[] = {"REMB0", "REMB1", "REMB2", "REMB3"};
// The index is one less than the width because byte 0 sits in the highest-numbered register:
// a_int(2) is {"AARGB1", 2}, low byte in AARGB1 and high byte one address up in AARGB0. The width
// must be 1 to 8 here and 1 to 4 for b_int.
constexpr Operand a_int(int bytes) { return {A_REGISTER[bytes - 1], bytes}; }
constexpr Operand b_int(int bytes) { return {B_REGISTER[bytes - 1], bytes}; }
// A float starts at AARGB2, not at AARGB3 as a four-byte integer does: its bytes are AARGB2,
// AARGB1, AARGB0 and, on top with the sign, AEXP. BARGB2 up to BEXP works the same way.
constexpr Operand A_FLOAT{"AARGB2", 4}, B_FLOAT{"BARGB2", 4};
// For routines whose results lie in the math registers: W and PROD then carry nothing back, so
// both are required to change.
constexpr unsigned CHANGES_ALL = CHANGES_W | CHANGES_PROD | CHANGES_AREAS;

// The name serves three purposes: the symbol AreaCaller links and calls, the key that selects rows
// of CASES, and the suffix of the generated test's name. It therefore has to match the library's
// spelling exactly and consist of characters GoogleTest accepts in a test name.
struct Routine {
    const char *name;
    Shape shape;
    // The call site negates the remainder when the divisor is negative.
    bool signed_remainder = false;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const Routine &routine, std::ostream *os) { *os << routine.name; }

// The quotient replaces the dividend. For two bytes, the dividend and the quotient are at AARGB1,
// the divisor at BARGB1 and the remainder at REMB1. The is_signed flag does not affect the call
// itself, only how fixed_up() treats the remainder afterwards.
constexpr Routine divide(const char *name, int bytes, bool is_signed) {
    return {name, {a_int(bytes), b_int(bytes), a_int(bytes), {REM_REGISTER[bytes - 1], bytes}, CHANGES_ALL},
            is_signed};
}
// The whole product of two n-byte factors: 2n bytes from AARGB(2n - 1).
constexpr Routine multiply(const char *name, int bytes) {
    // The factor width may be at most 4, since a_int(8) from AARGB7 is the widest place there is.
    // The product overlaps the first factor, so that operand does not survive the call.
    return {name, {a_int(bytes), b_int(bytes), a_int(2 * bytes), NONE, CHANGES_ALL}};
}
constexpr Routine float_binary(const char *name) { return {name, {A_FLOAT, B_FLOAT, A_FLOAT, NONE, CHANGES_ALL}}; }
// The source and the result overlap: a one-byte integer is read from AARGB0, which is also the
// third byte of the float written from AARGB2.
constexpr Routine to_float(const char *name, int bytes) {
    return {name, {a_int(bytes), NONE, A_FLOAT, NONE, CHANGES_ALL}};
}
constexpr Routine from_float(const char *name, int bytes) {
    return {name, {A_FLOAT, NONE, a_int(bytes), NONE, CHANGES_ALL}};
}
// The truth value in W, so only PROD and the registers must change.
constexpr Routine compare(const char *name) {
    // W is left out of the mask because it holds the answer and may well equal its sentinel. The
    // empty result makes AreaCaller::call() read W and check it as a truth value, and with no
    // result bytes to exempt, every math register byte has to change.
    return {name, {A_FLOAT, B_FLOAT, NONE, NONE, CHANGES_PROD | CHANGES_AREAS}};
}

// Each entry becomes a test of its own and needs at least one row in CASES. The list must also
// agree with runtime_routine_names(false), which a test below compares by name. Only pow2x16 is
// absent, because its operand is in W, where call() places nothing; it has its own test.
const Routine ROUTINES[] = {
    divide("FXD0808U", 1, false), divide("FXD0808S", 1, true), divide("FXD1616U", 2, false),
    divide("FXD1616S", 2, true),  divide("FXD2424U", 3, false), divide("FXD2424S", 3, true),
    divide("FXD3232U", 4, false), divide("FXD3232S", 4, true),
    multiply("FXM0808U", 1),  multiply("FXM0808S", 1),  multiply("FXM1616U", 2), multiply("FXM1616S", 2),
    multiply("FXM2424U", 3),  multiply("FXM2424S", 3),  multiply("FXM3232U", 4), multiply("FXM3232S", 4),
    multiply("FXM3232", 4),
    float_binary("FPA32"), float_binary("FPS32"), float_binary("FPM32"), float_binary("FPD32"),
    from_float("INT3208", 1), from_float("INT3216", 2), from_float("INT3224", 3), from_float("INT3232", 4),
    to_float("FLO0832U", 1), to_float("FLO0832S", 1), to_float("FLO1632U", 2), to_float("FLO1632S", 2),
    to_float("FLO2432U", 3), to_float("FLO2432S", 3), to_float("FLO3232U", 4), to_float("FLO3232S", 4),
    compare("TALTB32"), compare("TALEB32"), compare("TAGTB32"), compare("TAGEB32"), compare("TAEQB32"),
};

// Float bits.
constexpr uint32_t ZERO = 0x00000000, NEG_ZERO = 0x80000000, ONE = 0x3F800000, NEG_ONE = 0xBF800000,
                   HALF = 0x3F000000, TWO = 0x40000000, THREE = 0x40400000, SIX = 0x40C00000,
                   INF = 0x7F800000, NEG_INF = 0xFF800000, NAN_BITS = 0x7FC00000, MAX = 0x7F7FFFFF,
                   MIN_NORMAL = 0x00800000, MIN_SUBNORMAL = 0x00000001, MINUS_3_5 = 0xC0600000,
                   BILLION = 0x4E6E6B28;
// A result that may be any NaN (the host makes NaN results).
constexpr uint64_t ANY_NAN = ~uint64_t(0);

// Values are raw bits at the operand's width, with zeros above: -7 is 0xF9 for a one-byte operand
// and 0xFFF9 for two bytes. The result is compared over all 64 bits, so a negative one must not be
// sign-extended past the result's width. Routines with one operand have b as 0, which is not
// placed anywhere.
struct Case {
    const char *routine;
    uint32_t a, b;
    uint64_t result;     // the result operand, or W
    uint32_t remainder;  // C's remainder, after the call site's fix-up
};

// Rows are matched to routines by name, so their order is free. Signed division truncates toward
// zero and the remainder takes the dividend's sign: -30000 / 7 is -4285 (0xEF43) with remainder -5
// (0xFFFB). Ties show the rounding: 1 + 2^-24 lies halfway between two floats and falls back to 1,
// while 1 + 3 * 2^-24 goes up to 0x3F800002, the even neighbour. The integer limits span both
// signednesses, so for one byte 200.7 gives 0xC8, 256 gives 0xFF and -129 gives 0x80; NaN gives 0.
const Case CASES[] = {
    // Division by zero gives all ones and keeps the dividend as remainder;
    // MIN / -1 wraps to MIN with remainder 0.
    {"FXD0808U", 0xFF, 0x01, 0xFF, 0x00},   {"FXD0808U", 0xFF, 0xFF, 0x01, 0x00},
    {"FXD0808U", 0xC8, 0x07, 0x1C, 0x04},   {"FXD0808U", 0x05, 0x00, 0xFF, 0x05},
    {"FXD0808U", 0x00, 0x00, 0xFF, 0x00},   {"FXD0808U", 0x01, 0xFF, 0x00, 0x01},
    {"FXD0808S", 0x07, 0x02, 0x03, 0x01},   {"FXD0808S", 0xF9, 0x02, 0xFD, 0xFF},   // -7 / 2
    {"FXD0808S", 0x07, 0xFE, 0xFD, 0x01},   {"FXD0808S", 0xF9, 0xFE, 0x03, 0xFF},   // 7 / -2, -7 / -2
    {"FXD0808S", 0x80, 0xFF, 0x80, 0x00},   {"FXD0808S", 0x7F, 0xFF, 0x81, 0x00},   // MIN / -1, MAX / -1
    {"FXD0808S", 0x80, 0x7F, 0xFF, 0xFF},   {"FXD0808S", 0xFF, 0x80, 0x00, 0xFF},   // MIN / MAX, -1 / MIN
    {"FXD0808S", 0x85, 0x00, 0xFF, 0x85},   {"FXD0808S", 0x00, 0x00, 0xFF, 0x00},
    {"FXD0808S", 0x00, 0x05, 0x00, 0x00},   {"FXD0808S", 0x80, 0x01, 0x80, 0x00},
    {"FXD1616U", 0xFFFF, 0xFFFF, 0x0001, 0x0000}, {"FXD1616U", 0xFFFF, 0x0100, 0x00FF, 0x00FF},
    {"FXD1616U", 0x1234, 0x0000, 0xFFFF, 0x1234}, {"FXD1616U", 0x0000, 0x0000, 0xFFFF, 0x0000},
    {"FXD1616U", 0xC350, 0x0007, 0x1BE6, 0x0006},
    {"FXD1616S", 0xFFF9, 0x0002, 0xFFFD, 0xFFFF}, {"FXD1616S", 0x0007, 0xFFFE, 0xFFFD, 0x0001},
    {"FXD1616S", 0xFFF9, 0xFFFE, 0x0003, 0xFFFF}, {"FXD1616S", 0x8000, 0xFFFF, 0x8000, 0x0000},
    {"FXD1616S", 0x8000, 0x7FFF, 0xFFFF, 0xFFFF}, {"FXD1616S", 0x1234, 0x0000, 0xFFFF, 0x1234},
    {"FXD1616S", 0x7FFF, 0x8000, 0x0000, 0x7FFF}, {"FXD1616S", 0x8AD0, 0x0007, 0xEF43, 0xFFFB},  // -30000 / 7
    {"FXD2424U", 0xFFFFFF, 0x000010, 0x0FFFFF, 0x00000F}, {"FXD2424U", 0xFFFFFF, 0xFFFFFE, 0x000001, 0x000001},
    {"FXD2424U", 0xABCDEF, 0x000000, 0xFFFFFF, 0xABCDEF}, {"FXD2424U", 0x989680, 0x000003, 0x32DCD5, 0x000001},
    {"FXD2424S", 0xFE7960, 0x000007, 0xFFC833, 0xFFFFFB},  // -100000 / 7
    {"FXD2424S", 0x0186A0, 0xFFFFF9, 0xFFC833, 0x000005},  // 100000 / -7
    {"FXD2424S", 0x800000, 0xFFFFFF, 0x800000, 0x000000}, {"FXD2424S", 0x7FFFFF, 0x800000, 0x000000, 0x7FFFFF},
    {"FXD2424S", 0x123456, 0x000000, 0xFFFFFF, 0x123456}, {"FXD2424S", 0xFFFFFF, 0x000002, 0x000000, 0xFFFFFF},
    {"FXD3232U", 0xFFFFFFFF, 0xFFFFFFFF, 0x00000001, 0x00000000},
    {"FXD3232U", 0xFFFFFFFF, 0x00010000, 0x0000FFFF, 0x0000FFFF},
    {"FXD3232U", 0xDEADBEEF, 0x00000000, 0xFFFFFFFF, 0xDEADBEEF},
    {"FXD3232U", 0xEE6B2800, 0x00000007, 0x220F4EDB, 0x00000003},
    {"FXD3232U", 0x00000001, 0xFFFFFFFF, 0x00000000, 0x00000001},
    {"FXD3232S", 0x80000000, 0xFFFFFFFF, 0x80000000, 0x00000000},  // MIN / -1
    {"FXD3232S", 0x80000001, 0x0000000A, 0xF3333334, 0xFFFFFFF9},  // -2147483647 / 10
    {"FXD3232S", 0x7FFFFFFF, 0xFFFFFFFE, 0xC0000001, 0x00000001},  // MAX / -2
    {"FXD3232S", 0xC46535F9, 0xFFFFFC18, 0x000F4240, 0xFFFFFFF9},  // -1000000007 / -1000
    {"FXD3232S", 0x12345678, 0x00000000, 0xFFFFFFFF, 0x12345678},
    {"FXD3232S", 0x80000000, 0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},  // MIN / MAX

    // Products in full; the S routines sign-extend the factors.
    {"FXM0808U", 0xFF, 0xFF, 0xFE01, 0},   {"FXM0808U", 0x80, 0x7F, 0x3F80, 0},
    {"FXM0808U", 0xFF, 0x02, 0x01FE, 0},   {"FXM0808U", 0x00, 0x99, 0x0000, 0},
    {"FXM0808S", 0xFF, 0xFF, 0x0001, 0},   {"FXM0808S", 0x80, 0x80, 0x4000, 0},
    {"FXM0808S", 0x80, 0x7F, 0xC080, 0},   {"FXM0808S", 0xFF, 0x02, 0xFFFE, 0},
    {"FXM1616U", 0xFFFF, 0xFFFF, 0xFFFE0001, 0}, {"FXM1616U", 0xFFFF, 0x0002, 0x0001FFFE, 0},
    {"FXM1616U", 0x1234, 0x0001, 0x00001234, 0},
    {"FXM1616S", 0xFFFF, 0xFFFF, 0x00000001, 0}, {"FXM1616S", 0x8000, 0x8000, 0x40000000, 0},
    {"FXM1616S", 0xFFFF, 0x0002, 0xFFFFFFFE, 0},
    {"FXM2424U", 0xFFFFFF, 0xFFFFFF, 0xFFFFFE000001, 0}, {"FXM2424U", 0xFFFFFF, 0x000003, 0x000002FFFFFD, 0},
    {"FXM2424U", 0x123456, 0x000000, 0, 0},
    {"FXM2424S", 0xFFFFFF, 0xFFFFFF, 0x000000000001, 0}, {"FXM2424S", 0xFFFFFF, 0x000003, 0xFFFFFFFFFFFD, 0},
    {"FXM2424S", 0x800000, 0x800000, 0x400000000000, 0},
    {"FXM3232U", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE00000001, 0},
    {"FXM3232U", 0xFFFFFFFF, 0x7FFFFFFF, 0x7FFFFFFE80000001, 0},
    {"FXM3232U", 0x12345678, 0x9ABCDEF0, 0x0B00EA4E242D2080, 0},
    {"FXM3232S", 0x80000000, 0x80000000, 0x4000000000000000, 0},
    {"FXM3232S", 0xFFFFFFFF, 0x7FFFFFFF, 0xFFFFFFFF80000001, 0},
    {"FXM3232S", 0x12345678, 0x9ABCDEF0, 0xF8CC93D6242D2080, 0},
    // Serves both signednesses: the low four bytes are those of either product.
    {"FXM3232", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE00000001, 0},
    {"FXM3232", 0xFFFFFFFF, 0x7FFFFFFF, 0x7FFFFFFE80000001, 0},
    {"FXM3232", 0x00000000, 0x12345678, 0, 0},

    // Float arithmetic rounds to nearest, ties to even, and keeps subnormals.
    {"FPA32", ONE, TWO, THREE, 0},            {"FPA32", NEG_ZERO, NEG_ZERO, NEG_ZERO, 0},
    {"FPA32", ZERO, NEG_ZERO, ZERO, 0},       {"FPA32", INF, NEG_INF, ANY_NAN, 0},
    {"FPA32", MAX, MAX, INF, 0},              {"FPA32", ONE, 0x33800000, ONE, 0},          // 1 + 2^-24
    {"FPA32", ONE, 0x34400000, 0x3F800002, 0},                                             // 1 + 3 * 2^-24
    {"FPA32", 0x3DCCCCCD, 0x3E4CCCCD, 0x3E99999A, 0},                                      // 0.1 + 0.2
    {"FPA32", NAN_BITS, ONE, ANY_NAN, 0},
    {"FPS32", THREE, ONE, TWO, 0},            {"FPS32", ONE, ONE, ZERO, 0},
    {"FPS32", NEG_ZERO, ZERO, NEG_ZERO, 0},   {"FPS32", INF, INF, ANY_NAN, 0},
    {"FPS32", ONE, 0x33000000, ONE, 0},       {"FPS32", NEG_INF, MAX, NEG_INF, 0},         // 1 - 2^-25
    {"FPM32", TWO, THREE, SIX, 0},            {"FPM32", NEG_ZERO, 0x40A00000, NEG_ZERO, 0},
    {"FPM32", INF, ZERO, ANY_NAN, 0},         {"FPM32", MAX, TWO, INF, 0},
    {"FPM32", MIN_NORMAL, HALF, 0x00400000, 0}, {"FPM32", NEG_ONE, NEG_INF, INF, 0},
    {"FPD32", ONE, THREE, 0x3EAAAAAB, 0},     {"FPD32", SIX, THREE, TWO, 0},
    {"FPD32", ONE, ZERO, INF, 0},             {"FPD32", NEG_ONE, ZERO, NEG_INF, 0},
    {"FPD32", ONE, NEG_ZERO, NEG_INF, 0},     {"FPD32", ZERO, ZERO, ANY_NAN, 0},
    {"FPD32", MIN_SUBNORMAL, TWO, ZERO, 0},

    // Float to integer truncates; beyond -2^(w-1) .. 2^w - 1 it saturates.
    {"INT3208", 0x3FF33333, 0, 0x01, 0},      {"INT3208", 0xBFF33333, 0, 0xFF, 0},         // 1.9, -1.9
    {"INT3208", 0x4348B333, 0, 0xC8, 0},      {"INT3208", 0x437F8000, 0, 0xFF, 0},         // 200.7, 255.5
    {"INT3208", 0x43800000, 0, 0xFF, 0},      {"INT3208", 0xC3000000, 0, 0x80, 0},         // 256, -128
    {"INT3208", 0xC3010000, 0, 0x80, 0},      {"INT3208", NAN_BITS, 0, 0x00, 0},           // -129
    {"INT3208", NEG_ZERO, 0, 0x00, 0},        {"INT3208", INF, 0, 0xFF, 0},
    {"INT3208", NEG_INF, 0, 0x80, 0},
    {"INT3216", 0x477FFF00, 0, 0xFFFF, 0},    {"INT3216", 0x47800000, 0, 0xFFFF, 0},       // 65535, 65536
    {"INT3216", 0xC7000000, 0, 0x8000, 0},    {"INT3216", 0xC7000100, 0, 0x8000, 0},       // -32768, -32769
    {"INT3216", MINUS_3_5, 0, 0xFFFD, 0},     {"INT3216", BILLION, 0, 0xFFFF, 0},
    {"INT3224", 0x4B7FFFFF, 0, 0xFFFFFF, 0},  {"INT3224", 0xCB000000, 0, 0x800000, 0},     // 2^24 - 1, -2^23
    {"INT3224", BILLION, 0, 0xFFFFFF, 0},     {"INT3224", MINUS_3_5, 0, 0xFFFFFD, 0},
    {"INT3224", NAN_BITS, 0, 0, 0},
    {"INT3232", 0x4F7FFFFF, 0, 0xFFFFFF00, 0}, {"INT3232", 0x4F800000, 0, 0xFFFFFFFF, 0},  // 2^32 - 256, 2^32
    {"INT3232", 0xCF000000, 0, 0x80000000, 0}, {"INT3232", 0xCF000001, 0, 0x80000000, 0}, // -2^31, below
    {"INT3232", MINUS_3_5, 0, 0xFFFFFFFD, 0}, {"INT3232", NEG_INF, 0, 0x80000000, 0},
    {"INT3232", NAN_BITS, 0, 0, 0},           {"INT3232", HALF, 0, 0, 0},

    // Integer to float rounds to nearest, ties to even.
    {"FLO0832U", 0xFF, 0, 0x437F0000, 0},     {"FLO0832U", 0x80, 0, 0x43000000, 0},
    {"FLO0832U", 0x00, 0, ZERO, 0},
    {"FLO0832S", 0xFF, 0, NEG_ONE, 0},        {"FLO0832S", 0x80, 0, 0xC3000000, 0},
    {"FLO0832S", 0x7F, 0, 0x42FE0000, 0},     {"FLO0832S", 0x00, 0, ZERO, 0},
    {"FLO1632U", 0xFFFF, 0, 0x477FFF00, 0},   {"FLO1632U", 0x0001, 0, ONE, 0},
    {"FLO1632S", 0x8000, 0, 0xC7000000, 0},   {"FLO1632S", 0xFFFF, 0, NEG_ONE, 0},
    {"FLO1632S", 0x7FFF, 0, 0x46FFFE00, 0},
    {"FLO2432U", 0xFFFFFF, 0, 0x4B7FFFFF, 0}, {"FLO2432U", 0x800000, 0, 0x4B000000, 0},
    {"FLO2432S", 0x800000, 0, 0xCB000000, 0}, {"FLO2432S", 0xFFFFFF, 0, NEG_ONE, 0},
    {"FLO2432S", 0x7FFFFF, 0, 0x4AFFFFFE, 0},
    {"FLO3232U", 0xFFFFFFFF, 0, 0x4F800000, 0}, {"FLO3232U", 0x01000001, 0, 0x4B800000, 0},
    {"FLO3232U", 0x01000003, 0, 0x4B800002, 0}, {"FLO3232U", 0x00000000, 0, ZERO, 0},
    {"FLO3232S", 0x80000000, 0, 0xCF000000, 0}, {"FLO3232S", 0x7FFFFFFF, 0, 0x4F000000, 0},
    {"FLO3232S", 0xFFFFFFFF, 0, NEG_ONE, 0},    {"FLO3232S", 0xFEFFFFFF, 0, 0xCB800000, 0},

    // Comparisons: 1 in W when the relation holds; none holds with NaN.
    {"TALTB32", ONE, TWO, 1, 0},     {"TALTB32", TWO, ONE, 0, 0},       {"TALTB32", ONE, ONE, 0, 0},
    {"TALTB32", NEG_ZERO, ZERO, 0, 0}, {"TALTB32", NEG_INF, INF, 1, 0}, {"TALTB32", NAN_BITS, ONE, 0, 0},
    {"TALTB32", ONE, NAN_BITS, 0, 0}, {"TALTB32", NEG_ONE, NEG_ZERO, 1, 0},
    {"TALEB32", ONE, ONE, 1, 0},     {"TALEB32", NEG_ZERO, ZERO, 1, 0}, {"TALEB32", TWO, ONE, 0, 0},
    {"TALEB32", NAN_BITS, NAN_BITS, 0, 0}, {"TALEB32", NEG_INF, NEG_INF, 1, 0},
    {"TAGTB32", TWO, ONE, 1, 0},     {"TAGTB32", ONE, TWO, 0, 0},       {"TAGTB32", ZERO, NEG_ZERO, 0, 0},
    {"TAGTB32", INF, MAX, 1, 0},     {"TAGTB32", NAN_BITS, ONE, 0, 0},
    {"TAGEB32", ONE, ONE, 1, 0},     {"TAGEB32", ZERO, NEG_ZERO, 1, 0}, {"TAGEB32", ONE, TWO, 0, 0},
    {"TAGEB32", ONE, NAN_BITS, 0, 0},
    {"TAEQB32", ONE, ONE, 1, 0},     {"TAEQB32", ZERO, NEG_ZERO, 1, 0}, {"TAEQB32", ONE, TWO, 0, 0},
    {"TAEQB32", NAN_BITS, NAN_BITS, 0, 0}, {"TAEQB32", INF, INF, 1, 0}, {"TAEQB32", MIN_SUBNORMAL, ZERO, 0, 0},
};

// The range test comes first because the cast keeps only the low 32 bits, so a wider value could
// otherwise pass as a NaN. Any sign and payload are accepted.
bool is_nan(uint64_t bits) { return bits <= 0xFFFFFFFF && std::isnan(std::bit_cast<float>(uint32_t(bits))); }

// What the call site makes of the remainder: negated when the divisor's sign
// bit is set (a signed division).
uint32_t fixed_up(const Routine &routine, uint32_t remainder, uint32_t divisor) {
    // The width must not be 0, or the shift count below would be negative; the test calls this
    // only for routines that have a remainder.
    int bytes = routine.shape.remainder.bytes;
    uint32_t mask = runtime_test::width_mask(bytes);
    bool negative = routine.signed_remainder && (divisor >> (8 * bytes - 1) & 1);
    // Unsigned subtraction wraps, and the mask cuts the value back to the operand's width. For -7
    // / -2 in one byte the routine has to leave 0x01: the divisor 0xFE has its sign bit set, 0 - 1
    // is 0xFFFFFFFF, and masking gives 0xFF, the -1 that C expects.
    return (negative ? 0 - remainder : remainder) & mask;
}

class AreaRoutine : public testing::TestWithParam<Routine> {};

// One caller is linked per sentinel set and reused for all rows of the routine, so the cases run
// one after another on the same core. call() refills memory below SFR_BASE each time, which keeps
// one case's leftovers there from serving the next.
TEST_P(AreaRoutine, GivesItsValuesAndKeepsTheContractWithBothSentinelSets) {
    const Routine &routine = GetParam();
    int cases = 0;
    for (const Sentinels &sentinels : SENTINEL_SETS) {
        AreaCaller caller(routine.name, routine.shape, sentinels);
        for (const Case &c : CASES) {
            // The string_view makes this compare characters; two plain const char pointers would
            // be compared by address.
            if (std::string_view(c.routine) != routine.name) continue;
            ++cases;
            // Identifies the row in any failure below. The sentinel W also tells which set was in
            // use, and the cast to int prints it as a number, not as a character.
            SCOPED_TRACE(testing::Message() << std::hex << "a 0x" << c.a << ", b 0x" << c.b << ", W 0x"
                                            << int(sentinels.w));
            Outcome outcome = caller.call(c.a, c.b);
            // Checked apart from the values because a run that does not return yields an all-zero
            // Outcome, which would satisfy a case that expects 0.
            EXPECT_EQ(caller.violation(), "");
            // ANY_NAN is a marker and not a value to compare. Its bits are also those of an
            // eight-byte product of -1, so no row can expect that product.
            if (c.result == ANY_NAN) {
                EXPECT_TRUE(is_nan(outcome.result)) << std::hex << outcome.result;
            } else {
                EXPECT_EQ(outcome.result, c.result) << std::hex << outcome.result;
            }
            if (routine.shape.remainder.bytes) {
                // The raw remainder is adjusted first, since the table holds C's remainder: 7 / -2
                // expects 0x01, for which the routine itself must deliver 0xFF.
                EXPECT_EQ(fixed_up(routine, outcome.remainder, c.b), c.remainder) << std::hex << outcome.remainder;
            }
        }
    }
    // A routine without rows would run no checks and pass, so an entry added to ROUTINES alone
    // fails here. Rows are counted once per sentinel set.
    EXPECT_GT(cases, 0) << "no case for " << routine.name;
}

// The generator names each test after its routine instead of an index, so a filter can pick one
// out. GoogleTest requires these names to be unique, hence no routine may be listed twice in
// ROUTINES.
INSTANTIATE_TEST_SUITE_P(EveryAreaRoutine, AreaRoutine, testing::ValuesIn(ROUTINES),
                         [](const testing::TestParamInfo<Routine> &info) { return info.param.name; });

// pow2x16 gives its result in PROD from the count in W, under the
// contract of the other routines.
TEST(Pow2x16, OneShiftedLeftByTheCountInWAndZeroFromSixteenOn) {
    // 15 is the largest count whose bit still fits in 16 bits; 16, 31 and 255 check that larger
    // counts give 0 and are not reduced modulo 16 or 32.
    const struct {
        uint8_t count;
        uint16_t expected;
    } cases[] = {{0, 0x0001}, {1, 0x0002}, {8, 0x0100}, {15, 0x8000}, {16, 0}, {31, 0}, {255, 0}};
    for (const auto &c : cases) {
        // Even counts use the first sentinel set and odd ones the second, so both are exercised
        // without running every count twice.
        Sentinels with_count = SENTINEL_SETS[c.count % 2];
        with_count.w = c.count;
        // The count is built into main as the sentinel for W, which is why each count needs a new
        // caller. PROD is the result here, so CHANGES_PROD is left out, while W must not come back
        // holding the count.
        AreaCaller caller("pow2x16", {NONE, NONE, {"PRODL", 2}, NONE, CHANGES_W | CHANGES_AREAS}, with_count);
        // With both operands empty the argument is ignored; the result is read from PRODL and the
        // byte above it.
        EXPECT_EQ(caller.call(0).result, c.expected) << "count " << int(c.count);
        EXPECT_EQ(caller.violation(), "") << "count " << int(c.count);
    }
}

TEST(AreaRoutineNames, EveryRoutineOfTheGeneratedCodeOnceAndNothingElse) {
    std::set<std::string> expected{"pow2x16"};
    for (const Routine &routine : ROUTINES) expected.insert(routine.name);
    const std::vector<std::string> &names = bench::runtime_routine_names(false);
    // Comparing sets finds names missing on either side but hides repetitions, which is why the
    // next check compares the sizes.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_EQ(names.size(), expected.size()) << "a name is listed twice";
}

// Each mode binds its own library and none of the other's.
TEST(AreaRoutineNames, EachModeBindsItsOwnRoutinesOnly) {
    for (bool extended : {false, true}) {
        runtime_test::Bench bench(extended);
        // Collects one address per name; two names bound to the same code would leave the set
        // smaller than the list.
        std::set<uint32_t> addresses;
        for (const std::string &name : bench::runtime_routine_names(extended)) {
            const bench::LinkedSymbol *symbol = bench.loader.symbol(name);
            // Has to stop the test on failure, because the next lines dereference the symbol.
            ASSERT_NE(symbol, nullptr) << name;
            EXPECT_TRUE(symbol->program) << name;
            addresses.insert(symbol->address);
        }
        EXPECT_EQ(addresses.size(), bench::runtime_routine_names(extended).size()) << "two routines share an address";
        // Looks up the opposite mode's names in this bench. This also requires the two lists to
        // have no name in common, since a shared one would be found here.
        for (const std::string &name : bench::runtime_routine_names(!extended))
            EXPECT_EQ(bench.loader.symbol(name), nullptr) << name << " bound in the other mode";
    }
}

}  // namespace
}  // namespace area_test
