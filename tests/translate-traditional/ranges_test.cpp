// Default memory ranges: one default per memory, read by type resolution,
// by address-of and identifiers, and by the compiler's own symbols.
#include "traditional_fixture.h"

#include "ir/pcodell.h"
#include "translate/ptrans.h"
#include "translate/trn18.h"
#include "translate/trnlayer.h"
#include "translate/trnunary.h"

namespace {

class DefaultRange : public TraditionalTest {};

TEST_F(DefaultRange, EachMemoryKeepsItsOwnDefault) {
    EXPECT_EQ(trnGetDefaultRange(RAM_LOC), FAR_RANGE);
    EXPECT_EQ(trnGetDefaultRange(ROM_LOC), NEAR_RANGE);
    set_default_range(RAM_LOC, NEAR_RANGE);
    EXPECT_EQ(trnGetDefaultRange(RAM_LOC), NEAR_RANGE);
    EXPECT_EQ(trnGetDefaultRange(ROM_LOC), NEAR_RANGE);
    set_default_range(ROM_LOC, FAR_RANGE);
    EXPECT_EQ(trnGetDefaultRange(RAM_LOC), NEAR_RANGE);
    EXPECT_EQ(get_default_rom_range(), FAR_RANGE);  // the shared ROM accessor agrees
    set_default_range(RAM_LOC, FAR_RANGE);  // the last setting wins
    EXPECT_EQ(trnGetDefaultRange(RAM_LOC), FAR_RANGE);
}

TEST_F(DefaultRange, UnknownLocationIsAnInternalError) {
    EXPECT_DEATH(set_default_range(0, NEAR_RANGE), "Internal compiler error");
    EXPECT_DEATH(trnGetDefaultRange(102), "Internal compiler error");
}

// Each level without a range word takes its memory's default; a pointer's
// target in RAM keeps its range (korvash-extended would make it far).
TEST_F(DefaultRange, TypeLevelsTakeTheirMemorysDefault) {
    struct Row {
        int ram, rom;
        const char *words;
        const char *outer, *inner;
        int size;
    } rows[] = {
        {FAR_RANGE, NEAR_RANGE, "int", "ram far", nullptr, 2},
        {FAR_RANGE, NEAR_RANGE, "rom char", "rom near", nullptr, 1},
        {FAR_RANGE, NEAR_RANGE, "* rom char", "ram far", "rom near", 2},
        {FAR_RANGE, FAR_RANGE, "* rom char", "ram far", "rom far", 3},
        {NEAR_RANGE, NEAR_RANGE, "int", "ram near", nullptr, 2},
        {NEAR_RANGE, NEAR_RANGE, "* char", "ram near", "ram near", 2},
        {FAR_RANGE, NEAR_RANGE, "* near char", "ram far", "ram near", 2},
        {FAR_RANGE, NEAR_RANGE, "near * far int", "ram near", "ram far", 2},
    };
    for (const Row &row : rows) {
        set_default_range(RAM_LOC, row.ram);
        set_default_range(ROM_LOC, row.rom);
        type_node *t = resolve(words({row.words}));
        ASSERT_NE(t, nullptr) << row.words;
        EXPECT_EQ(where(t), row.outer) << row.words;
        if (row.inner) {
            EXPECT_EQ(where(t->next), row.inner) << row.words;
        }
        EXPECT_EQ(ll_sizeof_type(t), row.size) << row.words;
    }
    EXPECT_TRUE(numbers().empty());
}

TEST_F(DefaultRange, FunctionLevelsTakeTheRomDefault) {
    set_default_range(ROM_LOC, FAR_RANGE);
    set_default_range(RAM_LOC, NEAR_RANGE);
    type_node *f = resolve(words({function_word({}), "int"}));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(where(f), "rom far");
    EXPECT_EQ(where(f->next), "ram near");
}

// The built-in function types were made with the defaults of the run
// (far RAM, near ROM); the void one is not prototyped here.
TEST_F(DefaultRange, BuiltInFunctionTypes) {
    EXPECT_EQ(where(default_function_type), "rom near");
    EXPECT_EQ(where(default_function_type->next), "ram far");
    EXPECT_EQ(where(void_function_type), "rom near");
    EXPECT_EQ(void_function_type->modifiers & TM_PROTOTYPED, 0);
}

// korvash-extended makes RAM arrays and the targets of addresses far; here
// the declared ranges stay.
TEST_F(DefaultRange, IdentifiersAndAddressesKeepTheObjectsRange) {
    ASSERT_NE(declare("rg_near", words({"near int"})), nullptr);
    ASSERT_NE(declare("rg_array", words({"[] near char"})), nullptr);
    pcodell_t *address = nullptr, *array = nullptr;
    run([&] {
        address = trnReference(trnIdent("rg_near", 1, 0, 1, "unit.c"), 1, "unit.c");
        array = trnIdent("rg_array", 1, 0, 1, "unit.c");
    });
    ASSERT_TRUE(address && array);
    EXPECT_EQ(where(address->type), "ram near");
    EXPECT_EQ(where(address->type->next), "ram near");
    EXPECT_EQ(where(array->type), "ram near");
    EXPECT_EQ(where(array->type->next), "ram near");
    EXPECT_TRUE(numbers().empty());
}

TEST_F(DefaultRange, StringAndConfigSymbolsTakeTheRomDefault) {
    set_default_range(ROM_LOC, FAR_RANGE);
    symbol *s = nullptr, *c = nullptr;
    run([&] {
        s = sym_string_symbol(3);
        c = sym_config_symbol();
    });
    ASSERT_TRUE(s && c);
    EXPECT_EQ(where(s->data.var.type), "rom far");
    EXPECT_EQ(where(s->data.var.type->next), "rom far");
    EXPECT_EQ(where(c->data.var.type), "rom far");
}

// Folding a remainder of unsigned short long constants keeps 24 bits.
TEST_F(DefaultRange, UnsignedShortLongRemainderKeeps24Bits) {
    pcodell_t *r = ll_mod(ll_constant(CONST_USHORT_LONG, 0xFFFFFF, 1, "unit.c"),
                          ll_constant(CONST_USHORT_LONG, 0x1000, 1, "unit.c"), 1, "unit.c");
    ASSERT_TRUE(is_pcodell_constant(r));
    EXPECT_EQ(static_cast<uint32_t>(r->data.expr.cnst.value.value.int32), 0xFFFu);
    // Bits above the 24 are no part of either operand.
    r = ll_mod(ll_constant(CONST_USHORT_LONG, static_cast<int32_t>(0xAB000007u), 1, "unit.c"),
               ll_constant(CONST_USHORT_LONG, static_cast<int32_t>(0x01000004u), 1, "unit.c"), 1,
               "unit.c");
    EXPECT_EQ(static_cast<uint32_t>(r->data.expr.cnst.value.value.int32), 3u);
}

}  // namespace
