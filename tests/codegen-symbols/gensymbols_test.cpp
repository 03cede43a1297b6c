// The register, stack and runtime-routine symbols of code generation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/gensymbols.h"
#include "support/cerror.h"
#include "translate/ptrans.h"
#include "translate/trn18.h"
#include "translate/trnlayer.h"


namespace {

class GenSymbolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sym_begin_module();
        trnInitialize();
        genInitSymbols();
    }
};

TEST_F(GenSymbolsTest, RegistersAreUnsignedNearExternalsOfTheirWidth) {
    const struct {
        symbol *sym;
        const char *name;
        int size;
        bool is_volatile;
    } rows[] = {
        {BSRsym, "BSR", 1, false},         {WREGsym, "WREG", 1, false},
        {FSR2sym, "FSR2", 2, false},       {FSR2Hsym, "FSR2H", 1, false},
        {INDF0sym, "INDF0", 1, false},     {POSTINC1sym, "POSTINC1", 1, true},
        {PLUSW2sym, "PLUSW2", 1, true},    {PRODsym, "PROD", 2, false},
        {TBLPTRsym, "TBLPTR", 3, true},    {TOSsym, "TOS", 3, false},
        {STATUSsym, "STATUS", 1, false},   {STKPTRsym, "STKPTR", 1, true},
    };
    for (const auto &row : rows) {
        ASSERT_NE(row.sym, nullptr) << row.name;
        EXPECT_EQ(std::string(row.sym->name), row.name);
        const type_node *t = row.sym->data.var.type;
        EXPECT_EQ(ll_sizeof_type(t), row.size) << row.name;
        EXPECT_EQ((t->qualifiers & TQ_VOLATILE) != 0, row.is_volatile) << row.name;
        EXPECT_EQ(t->modifiers & TM_SIGNED, 0) << row.name;
        EXPECT_EQ(t->location, RAM_LOC);
        EXPECT_EQ(t->range, NEAR_RANGE);
        EXPECT_EQ(row.sym->linkage, LINK_EXTERNAL);
        EXPECT_EQ(row.sym->data.var.sclass, SC_EXTERN);
        EXPECT_EQ(sym_lookup_sym(row.name, 0), row.sym);
        EXPECT_TRUE(gen_is_register_symbol(row.sym)) << row.name;
    }
    for (symbol *s : {StackSym, RETVALsym, __mul16sym, static_cast<symbol *>(nullptr)})
        EXPECT_FALSE(gen_is_register_symbol(s));
    // The runtime routines are told from the registers and the stack.
    for (symbol *s : {__mul16sym, __div32ssym, __eqFPsym, pow2x16sym})
        EXPECT_TRUE(gen_is_runtime_routine(s)) << s->name;
    for (symbol *s : {PRODLsym, StackSym, RETVALsym, static_cast<symbol *>(nullptr)})
        EXPECT_FALSE(gen_is_runtime_routine(s));
    // Every symbol owns its own type node.
    EXPECT_NE(FSR0Lsym->data.var.type, FSR0Hsym->data.var.type);
}

TEST_F(GenSymbolsTest, StackAndReturnValueAreFarPlainChars) {
    for (symbol *s : {StackSym, RETVALsym}) {
        const type_node *t = s->data.var.type;
        EXPECT_EQ(t->range, FAR_RANGE);
        EXPECT_EQ(t->location, RAM_LOC);
        EXPECT_EQ(t->modifiers, char_type->modifiers);  // plain char's signedness
    }
    EXPECT_EQ(std::string(StackSym->name), "_stack");
    EXPECT_EQ(std::string(RETVALsym->name), "__RETVAL0");
}

TEST_F(GenSymbolsTest, RoutinesAreVoidFunctionsInProgramMemory) {
    const std::vector<std::pair<symbol *, const char *>> rows = {
        {__div08usym, "__div08u"}, {__mod32ssym, "__mod32s"}, {__mul24sym, "__mul24"},
        {__divFPsym, "__divFP"},   {__castFP08sym, "__castFP08"},
        {__cast16uFPsym, "__cast16uFP"}, {__eqFPsym, "__eqFP"}, {pow2x16sym, "__pow2x16"},
    };
    for (const auto &[sym, name] : rows) {
        ASSERT_NE(sym, nullptr) << name;
        EXPECT_EQ(std::string(sym->name), name);
        const type_node *t = sym->data.var.type;
        ASSERT_EQ(t->type, FUNCTION_TYPE);
        EXPECT_EQ(t->location, ROM_LOC);
        EXPECT_EQ(t->range, NEAR_RANGE);  // the small model's default
        EXPECT_EQ(t->modifiers & TM_PROTOTYPED, TM_PROTOTYPED);
        EXPECT_EQ(t->data.function.params, nullptr);
        ASSERT_NE(t->next, nullptr);
        EXPECT_EQ(t->next->data.basic.base, BT_VOID);
        EXPECT_EQ(t->next->range, FAR_RANGE);
    }
    EXPECT_NE(__div08usym->data.var.type, __div08ssym->data.var.type);
    EXPECT_EQ(TBLPTRDEREFsym, nullptr);
}

TEST_F(GenSymbolsTest, LargeModelRoutinesAreFar) {
    set_default_rom_range(FAR_RANGE);
    genInitSymbols();
    set_default_rom_range(NEAR_RANGE);
    EXPECT_EQ(__mul16sym->data.var.type->range, FAR_RANGE);
    EXPECT_EQ(WREGsym->data.var.type->range, NEAR_RANGE);
}

}  // namespace
