// The math library's areas and entry points as the non-extended compiler
// declares them, and the accessors that tell where an operand lies.
#include <gtest/gtest.h>

#include <string>

#include "codegen/mathlib.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "tests/bench/objbuild.h"
#include "translate/ptrans.h"
#include "translate/trn18.h"

namespace {

// Checks the global symbols that genInitSymbols declares: first linkage, type and memory range,
// then which of those symbols the mathlib_ accessors return for a given operand width. The symbols
// are set up once for the suite and shared by the tests through global pointers. The last test
// declares them again under other default ranges, so it must put the defaults back and declare
// them once more, or the range checks of a test run after it would fail.
class MathlibSymbolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bench::init_compiler_symbols(); }
};

// Returns void because ASSERT_NE leaves the enclosing function with a plain return.
void ExpectExternal(const symbol *sym, const char *name) {
    ASSERT_NE(sym, nullptr) << name;
    EXPECT_EQ(std::string(sym->name), name);
    EXPECT_EQ(sym->linkage, LINK_EXTERNAL) << name;
    EXPECT_EQ(sym->data.var.sclass, SC_EXTERN) << name;
    // Declared at file scope (a test that runs genInitSymbols again leaves
    // the first declaration the one found).
    const symbol *found = sym_lookup_sym(name, 2);
    ASSERT_NE(found, nullptr) << name;
    // Names are compared rather than pointers, since the symbol found may be an earlier
    // declaration than sym.
    EXPECT_EQ(std::string(found->name), name);
}

TEST_F(MathlibSymbolsTest, AreasAreUnsignedBytesOfAccessRam) {
    const std::pair<symbol *, const char *> areas[] = {
        {AEXPsym, "AEXP"},     {BEXPsym, "BEXP"},     {AARGB0sym, "AARGB0"}, {AARGB3sym, "AARGB3"},
        {AARGB7sym, "AARGB7"}, {BARGB0sym, "BARGB0"}, {BARGB3sym, "BARGB3"}, {REMB0sym, "REMB0"},
        {REMB3sym, "REMB3"},
    };
    for (const auto &[sym, name] : areas) {
        ExpectExternal(sym, name);
        const type_node *t = sym->data.var.type;
        EXPECT_EQ(ll_sizeof_type(t), 1) << name;
        EXPECT_EQ(t->location, RAM_LOC) << name;
        EXPECT_EQ(t->range, NEAR_RANGE) << name;
        // Only the signed bit is masked out, so other modifiers on the type do not matter here.
        EXPECT_EQ(t->modifiers & TM_SIGNED, 0) << name;
        EXPECT_EQ(t->qualifiers & TQ_VOLATILE, 0) << name;
    }
    // Neighbouring bytes have type nodes of their own, so a change to the type of one does not
    // reach the other.
    EXPECT_NE(AARGB0sym->data.var.type, AARGB1sym->data.var.type);
}

TEST_F(MathlibSymbolsTest, EntryPointsAreVoidFunctionsInProgramMemory) {
    // The comparison routines' globals drop the B of their names.
    const std::pair<symbol *, const char *> routines[] = {
        {FXD0808Usym, "FXD0808U"}, {FXD1616Ssym, "FXD1616S"}, {FXD3232Usym, "FXD3232U"},
        {FXM1616Usym, "FXM1616U"}, {FXM2424Usym, "FXM2424U"}, {FXM3232sym, "FXM3232"},
        {FXM3232Ssym, "FXM3232S"}, {FPA32sym, "FPA32"},       {FPD32sym, "FPD32"},
        {INT3208sym, "INT3208"},   {FLO2432Ssym, "FLO2432S"}, {FLO0832Usym, "FLO0832U"},
        {TALT32sym, "TALTB32"},    {TALE32sym, "TALEB32"},    {TAGT32sym, "TAGTB32"},
        {TAGE32sym, "TAGEB32"},    {TAEQ32sym, "TAEQB32"},    {pow2x16sym, "pow2x16"},
    };
    for (const auto &[sym, name] : routines) {
        ExpectExternal(sym, name);
        const type_node *t = sym->data.var.type;
        // Has to hold before data.function is read below, hence an assertion that stops the test.
        ASSERT_EQ(t->type, FUNCTION_TYPE) << name;
        EXPECT_EQ(t->location, ROM_LOC) << name;
        EXPECT_EQ(t->range, NEAR_RANGE) << name;  // the small model's default
        EXPECT_EQ(t->modifiers & TM_PROTOTYPED, TM_PROTOTYPED) << name;
        EXPECT_EQ(t->data.function.params, nullptr) << name;
        // The next link of a function type is its return type, which the following lines
        // dereference.
        ASSERT_NE(t->next, nullptr) << name;
        EXPECT_EQ(t->next->data.basic.base, BT_VOID) << name;
        EXPECT_EQ(t->next->location, RAM_LOC) << name;
        EXPECT_TRUE(gen_is_runtime_routine(sym)) << name;
    }
    // The counter-case: a data area of the library is not taken for a routine.
    EXPECT_FALSE(gen_is_runtime_routine(AARGB0sym));
    EXPECT_EQ(FPA32sym->data.var.type->next->range, FAR_RANGE);  // the default RAM range
    // Only the name with the B is declared; the spelling of the global TALT32sym finds nothing.
    EXPECT_EQ(sym_lookup_sym("TALT32", 2), nullptr);
    EXPECT_NE(FPA32sym->data.var.type, FPS32sym->data.var.type);
}

TEST_F(MathlibSymbolsTest, NoStackRoutinesNorReturnValueArea) {
    for (const char *name : {"__RETVAL0", "__div16s", "__mod32u", "__mul16", "__addFP", "__pow2x16"})
        EXPECT_EQ(sym_lookup_sym(name, 2), nullptr) << name;
    // The globals of the undeclared symbols stay null, so a null test on them tells the two
    // compilers' set-ups apart.
    EXPECT_EQ(RETVALsym, nullptr);
    EXPECT_EQ(__div16ssym, nullptr);
    // The registers and the stack are there as in the extended compiler.
    ExpectExternal(WREGsym, "WREG");
    ExpectExternal(StackSym, "_stack");
    // Unlike the argument areas, which are near, the stack is far.
    EXPECT_EQ(StackSym->data.var.type->range, FAR_RANGE);
}

// A value of n bytes is reached through byte n - 1 of its area, so mathlib_aarg(4) gives AARGB3. A
// product is twice as wide as its operands: mathlib_product(3) gives byte 2 * 3 - 1 = 5, AARGB5.
// The float accessors give byte 2 of their area.
TEST_F(MathlibSymbolsTest, OperandAreasByWidth) {
    const struct {
        symbol *got, *want;
    } rows[] = {
        {mathlib_aarg(1), AARGB0sym},    {mathlib_aarg(2), AARGB1sym},
        {mathlib_aarg(4), AARGB3sym},    {mathlib_aarg(8), AARGB7sym},
        {mathlib_barg(3), BARGB2sym},    {mathlib_rem(2), REMB1sym},
        {mathlib_rem(4), REMB3sym},      {mathlib_product(2), AARGB3sym},
        {mathlib_product(3), AARGB5sym}, {mathlib_product(4), AARGB7sym},
        {mathlib_aarg_float(), AARGB2sym}, {mathlib_barg_float(), BARGB2sym},
    };
    for (const auto &row : rows) EXPECT_EQ(row.got, row.want) << row.want->name;
}

// Widths are in bytes while the routine names count bits: mathlib_float_from_integer(3, 1) gives
// FLO2432S, 24 bits and signed. Multiplication takes no signedness, and at 4 bytes it gives the
// routine without a suffix.
TEST_F(MathlibSymbolsTest, RoutinesByWidthAndSignedness) {
    const struct {
        symbol *got, *want;
    } rows[] = {
        {mathlib_divide_routine(1, 1), FXD0808Ssym}, {mathlib_divide_routine(2, 0), FXD1616Usym},
        {mathlib_divide_routine(3, 1), FXD2424Ssym}, {mathlib_divide_routine(4, 0), FXD3232Usym},
        {mathlib_multiply_routine(2), FXM1616Usym},  {mathlib_multiply_routine(3), FXM2424Usym},
        {mathlib_multiply_routine(4), FXM3232sym},   {mathlib_float_from_integer(1, 0), FLO0832Usym},
        {mathlib_float_from_integer(3, 1), FLO2432Ssym}, {mathlib_integer_from_float(2), INT3216sym},
        {mathlib_integer_from_float(4), INT3232sym},
    };
    for (const auto &row : rows) EXPECT_EQ(row.got, row.want) << row.want->name;
}

// The entry points take the default ranges of the memory options.
TEST_F(MathlibSymbolsTest, EntryPointsFollowTheDefaultRanges) {
    // Both ranges must be set before genInitSymbols, which reads them while it builds the types.
    set_default_range(ROM_LOC, FAR_RANGE);
    set_default_range(RAM_LOC, NEAR_RANGE);
    genInitSymbols();
    set_default_range(ROM_LOC, NEAR_RANGE);
    set_default_range(RAM_LOC, FAR_RANGE);
    // The ranges are copied out now because the second genInitSymbols below declares the symbols
    // anew.
    const int routine_range = FXD1616Ssym->data.var.type->range;
    const int result_range = FXD1616Ssym->data.var.type->next->range;
    const int area_range = AARGB1sym->data.var.type->range;
    genInitSymbols();  // the defaults again, for the other tests
    EXPECT_EQ(routine_range, FAR_RANGE);
    EXPECT_EQ(result_range, NEAR_RANGE);
    // The areas tested above are near with far RAM as the default too, so they do not follow that
    // option.
    EXPECT_EQ(area_range, NEAR_RANGE);
}

}  // namespace
