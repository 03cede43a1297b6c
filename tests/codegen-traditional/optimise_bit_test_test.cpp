// The optimiser's passes on bit-test pseudo branches of the non-extended
// record, whose tested register is always a symbol.
#include <gtest/gtest.h>

#include <string>

#include "optimise/opt18-branch.h"
#include "optimise/opt18-peep.h"
#include "tests/optimise/fixture.h"

namespace {

struct TraditionalBitTestPassTest : testing::Test {
    opt_symbols syms;
    list_builder code;
    symbol *fn = syms.function("_f");
    symbol *v = syms.variable("_v");

    ocode *label(const char *name) { return code.add(ocodeLabel(syms.label(name), 2, "t.c")); }
    ocode *bit_test(int kind, int bit, ocode *target) {
        ocode *b = kind == OC_BTFBS ? ocodeBTFBSSymbol(v, 1, 1, bit, nullptr, 3, "t.c")
                                    : ocodeBTFBCSymbol(v, 1, 1, bit, nullptr, 3, "t.c");
        b->data.branch.type = LABEL_BRANCH;
        b->data.branch.label = target;
        return code.add(b);
    }
    ~TraditionalBitTestPassTest() override { free_list(code.head); }
};

// A bit test over one word becomes the skip on the same register, offset
// and bit (the unused label goes).
TEST_F(TraditionalBitTestPassTest, ResolutionSkipsOnTheTestedSymbol) {
    code.add(ocodeBFunct(fn, 1, "t.c"));
    ocode *b = bit_test(OC_BTFBS, 3, nullptr);
    code.inst(i18_NOP());
    ocode *l = label("_l");
    code.inst(i18_RETURN(0));
    code.add(ocodeEFunct(fn, 9, "t.c"));
    b->data.branch.label = l;
    s_resolve_branches(code.head);
    EXPECT_EQ(listing_without_positions(code.head, true),
              "btfss _v + 1, 3, 1\nnop\nreturn 0\n");
}

// A bit test whose target is the same test again takes that test's target;
// a test of another bit is left alone.
TEST_F(TraditionalBitTestPassTest, ChainsOfTheSameBitAreShortened) {
    for (int second_bit : {3, 4}) {
        code = list_builder();
        code.add(ocodeBFunct(fn, 1, "t.c"));
        ocode *first = bit_test(OC_BTFBC, 3, nullptr);
        code.inst(i18_NOP());
        ocode *l1 = label("_l1");
        bit_test(OC_BTFBC, second_bit, nullptr);
        code.inst(i18_NOP());
        ocode *l2 = label("_l2");
        code.inst(i18_RETURN(0));
        code.add(ocodeEFunct(fn, 9, "t.c"));
        first->data.branch.label = l1;
        l1->next->data.branch.label = l2;
        s_branch_optimizations(code.head);
        EXPECT_EQ(first->data.branch.label, second_bit == 3 ? l2 : l1) << second_bit;
        free_list(code.head);
        code = list_builder();
    }
}

}  // namespace
