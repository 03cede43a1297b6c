// s.f = !t.g with both one-bit fields in access RAM: the copy of the
// complement, and for the same field the toggle whose value (the old byte
// kept in PRODL, read complemented) is the field's new value.
#include <string>

#include "ir/gensymbols.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "tests/common/codegen_listing.h"

namespace {

class OneBitComplement : public SequenceTest {
protected:
    void SetUp() override {
        node_.line = 7;
        node_.file = "t.c";
        s_attrib_stack_tos = &s_attrib_stack[1];
        for (int i = 0; i < 4; ++i) s_attrib_stack[i] = attrib_entry{};
    }
    void TearDown() override { s_attrib_stack_tos = s_attrib_stack; }

    std::string run(int rule) {
        _action_2(rule, &node_);
        ocode *list = ATTR_SELF.ilist;
        ATTR_SELF.ilist = nullptr;
        return Listing(list);
    }
    static void field(attrib_entry &e, symbol *sym, int offset, int bit) {
        e.loc_sym = sym;
        e.loc_offset = offset;
        e.bit_offset = bit;
        e.bit_width = 1;
    }
    pcodell_t node_{};
};

TEST_F(OneBitComplement, TheSameFieldIsToggledAndItsOldByteKept) {
    field(ATTR_LEAF(1), &near_.sym, 1, 3);
    field(ATTR_LEAF(2), &near_.sym, 1, 3);
    const std::string list = run(3978);
    EXPECT_EQ(list.substr(0, list.find("; movwf")), "movf n + 1, 0, 0; btg n + 1, 3, 0") << list;
    EXPECT_NE(list.find("movwf PRODL"), std::string::npos) << list;
    EXPECT_EQ(ATTR_SELF.loc_sym, PRODLsym);
    EXPECT_EQ(ATTR_SELF.loc_offset, 0);
    EXPECT_EQ(ATTR_SELF.bit_offset, 3);
}

TEST_F(OneBitComplement, AnotherFieldIsSetWhenTheSourceBitIsClear) {
    field(ATTR_LEAF(1), &near_.sym, 0, 3);
    field(ATTR_LEAF(2), &near_.sym, 2, 6);
    const std::string list = run(3978);
    EXPECT_EQ(list.substr(0, list.find("; andlw")), "movf n + 2, 0, 0") << list;
    EXPECT_NE(list.find("andlw 64"), std::string::npos) << list;
    EXPECT_LT(list.find("bcf n, 3"), list.find("bsf n, 3")) << list;
    EXPECT_EQ(ATTR_SELF.loc_sym, &near_.sym);
    EXPECT_EQ(ATTR_SELF.loc_offset, 2);
}

}  // namespace
