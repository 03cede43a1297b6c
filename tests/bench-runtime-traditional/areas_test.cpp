// The math library's registers as the traditional-mode loader defines them,
// and an object that reaches them as korvash-traditional's code does: by
// relocations naming the registers and the routines, with the call site's
// sign fix-up of a signed remainder.
#include <map>

#include "tests/bench-loader/fixture.h"
#include "tests/bench-runtime-traditional/area_caller.h"
#include "tests/bench/runtime.h"

namespace loader_test {
namespace {

using area_test::MATH_REGISTERS;

// A traditional bench holding main only, linked.
struct LinkedTraditional : Bench {
    LinkedTraditional() : Bench(false) {
        ObjectBuilder b(false);
        simple_program(b);
        add(b);
        EXPECT_EQ(link_error(), "");
    }
};

// An n-byte operand is the register of index n - 1 plus 0 .. n - 1, low
// byte first, so each register lies one below the one of the next lower
// index; the fourth byte of a float (AARGB2 + 3) is AEXP, and REMB0..3 are
// the bytes of AARGB4..7. The compiler reaches them with access bit 0.
TEST(MathRegisters, LieAsTheCompilerAddressesThemInTheAccessBank) {
    LinkedTraditional bench;
    std::map<std::string, uint32_t> at;
    for (const char *name : MATH_REGISTERS) {
        const LinkedSymbol *symbol = bench.loader.symbol(name);
        ASSERT_NE(symbol, nullptr) << name;
        EXPECT_FALSE(symbol->program) << name;
        EXPECT_EQ(symbol->size, 1u) << name;
        EXPECT_LT(symbol->address, ACCESS_SPLIT) << name;
        at[name] = symbol->address;
    }
    for (int k = 1; k < 8; k++)
        EXPECT_EQ(at["AARGB" + std::to_string(k - 1)], at["AARGB" + std::to_string(k)] + 1) << k;
    for (int k = 1; k < 4; k++)
        EXPECT_EQ(at["BARGB" + std::to_string(k - 1)], at["BARGB" + std::to_string(k)] + 1) << k;
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(at["REMB" + std::to_string(k)], at["AARGB" + std::to_string(4 + k)]) << k;
    EXPECT_EQ(at["AEXP"], at["AARGB2"] + 3);
    EXPECT_EQ(at["BEXP"], at["BARGB2"] + 3);
    // The A area (AARGB7 .. AEXP) and the B area (BARGB3 .. BEXP) are apart.
    EXPECT_TRUE(at["BEXP"] < at["AARGB7"] || at["AEXP"] < at["BARGB3"]);
}

// Links main with one access section of size bytes (at address when
// absolute) in traditional mode; the link error, "" when none.
std::string link_access_section(Bench &bench, uint32_t size, uint32_t attributes = 0, uint32_t address = 0) {
    ObjectBuilder b(false);
    b.section("acs", COFF_SCN_UDATA, COFF_STYP_ACCESS | attributes, address);
    b.reserve(size);
    simple_program(b);
    bench.add(b);
    return bench.link_error();
}

// Access sections get the rest of the access bank, around the registers.
TEST(MathRegisters, AccessSectionsFillTheRestOfTheAccessBank) {
    const uint32_t room = ACCESS_SPLIT - (MATH_AREAS_END + 1 - MATH_AREAS_BASE);
    Bench fits(false);
    ASSERT_EQ(link_access_section(fits, room), "");
    const PlacedSection *acs = fits.placed("acs");
    for (const char *name : MATH_REGISTERS) {
        uint32_t reg = fits.address(name);
        EXPECT_TRUE(reg < acs->address || reg >= acs->address + acs->size) << name;
    }
    Bench too_large(false);
    std::string error = link_access_section(too_large, room + 1);
    EXPECT_NE(error.find("no room for section 'acs'"), std::string::npos) << error;
    Bench on_them(false);
    error = link_access_section(on_them, 1, COFF_STYP_ABS, MATH_AREAS_END);
    EXPECT_NE(error.find("overlaps the math library's registers"), std::string::npos) << error;
}

// Extended objects pass operands on the stack: nothing defines the registers.
TEST(MathRegisters, UnknownInExtendedMode) {
    ObjectBuilder b(true);
    begin_main(b);
    movff(b, WREGsym, 0, b.variable("AARGB0"), 0);
    b.inst(i18_RETURN(0));
    Bench bench(true);
    bench.add(b);
    const std::string error = bench.link_error();
    EXPECT_NE(error.find("unresolved symbol 'AARGB0'"), std::string::npos) << error;
}

// x % y and x / y of signed 16-bit variables as the compiler emits them: the
// divisor into BARGB1, the dividend into AARGB1, the divisor's high byte
// into TABLAT, CALL FXD1616S, the quotient from AARGB1, and the remainder
// from REMB1 after negating it when the divisor is negative.
TEST(CallSite, SignedQuotientAndRemainderOfCAfterTheFixUp) {
    ObjectBuilder b(false);
    b.section("vars", COFF_SCN_UDATA);
    for (const char *name : {"x", "y", "q", "r"}) {
        b.global(name, COFF_T_INT);
        b.reserve(2);
    }
    symbol *x = b.variable("x"), *y = b.variable("y"), *q = b.variable("q"), *r = b.variable("r");
    symbol *aarg = b.variable("AARGB1", true), *barg = b.variable("BARGB1", true), *rem = b.variable("REMB1", true);
    begin_main(b);
    for (int i = 0; i < 2; i++) movff(b, y, i, barg, i);
    for (int i = 0; i < 2; i++) movff(b, x, i, aarg, i);
    movff(b, barg, 1, TABLATsym, 0);
    symbol *routine = b.variable("FXD1616S");
    emit(b, {i18_CALL(routine, 0, 0), i18_CALL2(routine, 0)});
    for (int i = 0; i < 2; i++) movff(b, aarg, i, q, i);
    emit(b, {i18_BTFSS(TABLATsym, 0, 7), i18_BRA(5), i18_opWF(COMF, rem, 0, 1), i18_opWF(COMF, rem, 1, 1),
             i18_opWF(INCF, rem, 0, 1), i18_MOVLW(0), i18_opWF(ADDWFC, rem, 1, 1)});
    for (int i = 0; i < 2; i++) movff(b, rem, i, r, i);
    b.inst(i18_RETURN(0));

    Bench bench(false);
    bench.add(b);
    add_runtime_library(bench.loader);
    ASSERT_EQ(bench.link_error(), "");
    const struct {
        int16_t x, y;
        int16_t quotient, remainder;
    } cases[] = {{7, 2, 3, 1},           {-7, 2, -3, -1},         {7, -2, -3, 1},        {-7, -2, 3, -1},
                 {-32768, -1, -32768, 0}, {-32768, 7, -4681, -1}, {5, -32768, 0, 5},     {-5, -32768, 0, -5},
                 {1234, 0, -1, 1234},     {-1234, 0, -1, -1234},  {32767, 32767, 1, 0}};
    for (const auto &c : cases) {
        bench.core.poke_n(uint16_t(bench.address("x")), uint16_t(c.x), 2);
        bench.core.poke_n(uint16_t(bench.address("y")), uint16_t(c.y), 2);
        bench.core.clear_stop();
        bench.core.set_pc(RESET_VECTOR);
        ASSERT_EQ(bench.core.run(bench.core.cycles() + CYCLE_CAP), Stop::Returned) << bench.core.stop_reason();
        EXPECT_EQ(int16_t(bench.core.peek_n(uint16_t(bench.address("q")), 2)), c.quotient) << c.x << " / " << c.y;
        EXPECT_EQ(int16_t(bench.core.peek_n(uint16_t(bench.address("r")), 2)), c.remainder) << c.x << " % " << c.y;
    }
}

}  // namespace
}  // namespace loader_test
