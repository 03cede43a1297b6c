// The non-extended code-list record: bit-test pseudo branches that always
// name a symbol, and the return test without the extended instructions.
#include "codegen/ocode.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "codegen/i18inst.h"
#include "codegen/olayer.h"
#include "device/teshinst.h"
#include "support.h"

namespace {

const char s_file[] = "t.c";

// The bit test carries no source kind and no frame offset.
template <typename T>
concept has_source_kind = requires(T t) { t.src_type; };
template <typename T>
concept has_frame_offset = requires(T t) { t.k; };
static_assert(!has_source_kind<ocode_bit_test>);
static_assert(!has_frame_offset<ocode_bit_test>);

struct BitTestCase {
    const char *what;
    std::function<ocode *(symbol *reg, symbol *target)> make;
    int kind;
    int branch_type;
};

void PrintTo(const BitTestCase &c, std::ostream *out) { *out << c.what; }

class BitTestBuilderTest : public testing::TestWithParam<BitTestCase> {};

TEST_P(BitTestBuilderTest, CarriesSymbolOffsetAccessAndBit) {
    const BitTestCase &c = GetParam();
    test_symbol reg("flags");
    test_symbol target("__tmplbl_1");
    ocode *e = c.make(&reg.sym, &target.sym);
    EXPECT_EQ(e->type, c.kind);
    EXPECT_EQ(e->line, 12);
    EXPECT_STREQ(e->file, s_file);
    EXPECT_EQ(e->data.branch.type, c.branch_type);
    EXPECT_EQ(e->data.branch.resolved, NOT_RESOLVED);
    const ocode_bit_test &test = e->data.branch.data;
    EXPECT_EQ(test.sym, &reg.sym);
    EXPECT_EQ(test.offset, 3);
    EXPECT_EQ(test.access, 1);
    EXPECT_EQ(test.bit, 6);
    if (c.branch_type == LITERAL_BRANCH)
        EXPECT_EQ(e->data.branch.literal, -4);
    else
        EXPECT_EQ(e->data.branch.sym, &target.sym);
    EXPECT_EQ(e->prev, nullptr);
    EXPECT_EQ(e->next, nullptr);
    ocodeFree(e);
}

const BitTestCase s_bit_test_cases[] = {
    {"BTFBSLiteral", [](symbol *r, symbol *) { return ocodeBTFBSLiteral(r, 3, 1, 6, -4, 12, s_file); },
     OC_BTFBS, LITERAL_BRANCH},
    {"BTFBCLiteral", [](symbol *r, symbol *) { return ocodeBTFBCLiteral(r, 3, 1, 6, -4, 12, s_file); },
     OC_BTFBC, LITERAL_BRANCH},
    {"BTFBSSymbol", [](symbol *r, symbol *t) { return ocodeBTFBSSymbol(r, 3, 1, 6, t, 12, s_file); },
     OC_BTFBS, SYMBOL_BRANCH},
    {"BTFBCSymbol", [](symbol *r, symbol *t) { return ocodeBTFBCSymbol(r, 3, 1, 6, t, 12, s_file); },
     OC_BTFBC, SYMBOL_BRANCH},
    // The code layer's makers build the same records.
    {"ObjBTFBSLiteral", [](symbol *r, symbol *) { return objBTFBSLiteral(r, 3, 1, 6, -4, 12, s_file); },
     OC_BTFBS, LITERAL_BRANCH},
    {"ObjBTFBCSymbol", [](symbol *r, symbol *t) { return objBTFBCSymbol(r, 3, 1, 6, t, 12, s_file); },
     OC_BTFBC, SYMBOL_BRANCH},
};

INSTANTIATE_TEST_SUITE_P(Cases, BitTestBuilderTest, testing::ValuesIn(s_bit_test_cases),
                         [](const auto &info) { return std::string(info.param.what); });

// Frame-indexed tests cannot be represented here.
TEST(BitTestBuilderDeathTest, FrameIndexedFormsAreInternalErrors) {
    test_symbol target("__tmplbl_2");
    EXPECT_DEATH(ocodeBTFBSLiteral_idx(1, 2, 3, 4, s_file), "Internal compiler error");
    EXPECT_DEATH(ocodeBTFBCLiteral_idx(1, 2, 3, 4, s_file), "Internal compiler error");
    EXPECT_DEATH(ocodeBTFBSSymbol_idx(1, 2, &target.sym, 4, s_file), "Internal compiler error");
    EXPECT_DEATH(objBTFBCSymbol_idx(1, 2, &target.sym, 4, s_file), "Internal compiler error");
}

TEST(TraditionalIsReturnTest, OnlyTheFourReturningInstructions) {
    struct {
        int opcode;
        int expected;
    } cases[] = {
        {RESET, 1},   {RETFIE, 1}, {RETLW, 1}, {RETURN, 1}, {ADDULNK, 0},
        {SUBULNK, 0}, {CALL, 0},   {GOTO, 0},  {BRA, 0},    {NOP, 0},
    };
    for (const auto &c : cases) {
        ins *inst = inst_create();
        inst->opcode = c.opcode;
        ocode *e = ocodeInst(inst, 1, s_file);
        EXPECT_EQ(is_return(e), c.expected) << getInstName(c.opcode);
        ocodeFree(e);
    }
    // Only instruction elements count.
    test_symbol label("L");
    ocode *e = ocodeLabel(&label.sym, 1, s_file);
    EXPECT_EQ(is_return(e), 0);
    ocodeFree(e);
    e = ocodeBranchLiteral(1, 1, s_file);
    EXPECT_EQ(is_return(e), 0);
    ocodeFree(e);
}

}  // namespace
