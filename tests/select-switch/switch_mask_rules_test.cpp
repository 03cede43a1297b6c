// The actions of the switch rules (4069 to 4084) and of the single-bit mask
// rules (4085 to 4109) on prepared attribute entries: the XORLW steps of an
// 8-bit chain (one step per case, the first one left out only when the
// selector's code leaves a valid Z flag), the order of the cases, where the
// wide chains read their selector, and which bit-test branch a mask becomes
// with which bank selection.
#include <string>

#include "codegen/gen18-switch.h"
#include "codegen/i18inst.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "tests/common/codegen_listing.h"
#include "translate/trnswitch.h"

namespace {

class SwitchMaskRules : public SequenceTest {
protected:
    void SetUp() override {
        node_.line = 7;
        node_.file = "t.c";
        node_.left = &left_;
        node_.right = &right_;
        s_attrib_stack_tos = &s_attrib_stack[1];
        for (int i = 0; i < 4; ++i) s_attrib_stack[i] = attrib_entry{};
    }
    void TearDown() override { s_attrib_stack_tos = s_attrib_stack; }

    static attrib_entry &self() { return ATTR_SELF; }
    static attrib_entry &leaf(int n) { return ATTR_LEAF(n); }

    // Leaf 1 gets the marked instruction movlw 17 to show where its list is
    // joined; the rule's action runs and the node's code is listed.
    std::string run(int rule) {
        leaf(1).ilist = objInst(i18_MOVLW(0x11), AT);
        _action_2(rule, &node_);
        ocode *list = self().ilist;
        self().ilist = nullptr;
        leaf(1).ilist = nullptr;
        return Listing(list);
    }

    // The cases in the order the chain tests them (the list's order).
    void cases(std::initializer_list<int32_t> values) {
        entries_.clear();
        entries_.reserve(values.size());
        for (int32_t v : values) entries_.push_back(case_entry{v, &case_.sym, nullptr});
        for (size_t i = 0; i + 1 < entries_.size(); ++i) entries_[i].next = &entries_[i + 1];
        record_.cases = entries_.empty() ? nullptr : &entries_[0];
        node_.data.sw = &record_;
    }

    pcodell_t node_{}, left_{}, right_{};
    test_symbol exit_{"out"};
    test_symbol default_{"dflt"};
    test_symbol case_{"c"};
    std::vector<case_entry> entries_;
    switch_record record_{nullptr, &exit_.sym, nullptr, nullptr, nullptr};
};

struct ChainCase {
    int rule;
    std::initializer_list<int32_t> values;
    const char *expect;
};

TEST_F(SwitchMaskRules, EightBitChainsXorEachCaseWithThePreviousOne) {
    const ChainCase table[] = {
        {4069, {5, 7, 0}, "movlw 17; xorlw 5; OC_BZ c; xorlw 2; OC_BZ c; xorlw 7; OC_BZ c; OC_BRANCH out"},
        {4070, {5, 7, 0}, "movlw 17; xorlw 5; OC_BZ c; xorlw 2; OC_BZ c; xorlw 7; OC_BZ c; OC_BRANCH out"},
        // A first case of value 0: W as it is for a selector whose code sets
        // Z from W, XORLW 0 otherwise.
        {4069, {0, -1}, "movlw 17; xorlw 0; OC_BZ c; xorlw 255; OC_BZ c; OC_BRANCH out"},
        {4070, {0, -1}, "movlw 17; OC_BZ c; xorlw 255; OC_BZ c; OC_BRANCH out"},
        // Only the low byte of a step is encoded.
        {4069, {-128, 127}, "movlw 17; xorlw 128; OC_BZ c; xorlw 255; OC_BZ c; OC_BRANCH out"},
        {4070, {}, "movlw 17; OC_BRANCH out"},
    };
    for (const ChainCase &c : table) {
        cases(c.values);
        EXPECT_EQ(run(c.rule), c.expect) << "rule " << c.rule;
    }
    cases({3});
    record_.default_label = &default_.sym;
    EXPECT_EQ(run(4069), "movlw 17; xorlw 3; OC_BZ c; OC_BRANCH dflt");
}

TEST_F(SwitchMaskRules, WideChainsReadTheSelectorWhereItsKindSays) {
    cases({0x1234});
    auto chain = [&](ocode *list) { return "movlw 17; " + Listing(list); };
    leaf(1).loc_sym = &far_.sym;
    leaf(1).loc_offset = 2;
    EXPECT_EQ(run(4073), chain(o18Switch16(&far_.sym, 2, 1, &record_, AT)));
    EXPECT_EQ(run(4077), chain(o18Switch24(&far_.sym, 2, 1, &record_, AT)));
    EXPECT_EQ(run(4082), chain(o18Switch32(&far_.sym, 2, 1, &record_, AT)));
    leaf(1).loc_sym = &near_.sym;
    EXPECT_EQ(run(4072), chain(o18Switch16(&near_.sym, 2, 0, &record_, AT)));
    EXPECT_EQ(run(4081), chain(o18Switch32(&near_.sym, 2, 0, &record_, AT)));
    EXPECT_EQ(run(4078), chain(o18Switch24(INDF0sym, 0, 0, &record_, AT)));
    EXPECT_EQ(run(4084), chain(o18Switch32(TBL, 0, 0, &record_, AT)));
    // A banked 16-bit case value: its literal, then the bank, then the compare.
    leaf(1).loc_sym = &far_.sym;
    leaf(1).loc_offset = 0;
    const std::string banked = run(4073);
    EXPECT_EQ(banked.substr(0, banked.find("; OC_BNZ")), "movlw 17; movlw 52; movlb high( f ); xorwf f, 0, 1") << banked;
}

struct MaskCase {
    int rule;
    int8_t constant;
    int bit;
};

TEST_F(SwitchMaskRules, AConstantAndWithOneBitSetBecomesTheBitNumber) {
    const MaskCase table[] = {{4089, 0x01, 0}, {4090, 0x04, 2}, {4091, static_cast<int8_t>(0x80), 7}};
    for (const MaskCase &c : table) {
        node_.data.expr.cop = B_AND;
        right_.data.expr.cnst.value.value.int8 = c.constant;
        leaf(1).loc_sym = &far_.sym;
        leaf(1).loc_offset = 5;
        EXPECT_EQ(run(c.rule), "movlw 17");
        EXPECT_EQ(self().bit_offset, c.bit) << "rule " << c.rule;
        EXPECT_EQ(self().loc_offset, 5);
        if (c.rule != 4091) {
            EXPECT_EQ(self().loc_sym, &far_.sym);
        }
    }
}

TEST_F(SwitchMaskRules, TheBranchTestsTheBitInPlace) {
    test_symbol target{"lbl"};
    node_.data.jmp.label = &target.sym;
    leaf(1).bit_offset = 3;
    leaf(1).loc_sym = &far_.sym;
    leaf(1).loc_offset = 1;
    EXPECT_EQ(run(4108), "movlw 17; movlb high( f + 1 ); OC_BTFBS f+1, 3, 1 --> lbl");
    EXPECT_EQ(run(4109), "movlw 17; movlb high( f + 1 ); OC_BTFBC f+1, 3, 1 --> lbl");
    leaf(1).loc_sym = &near_.sym;
    EXPECT_EQ(run(4106), "movlw 17; OC_BTFBS n+1, 3, 0 --> lbl");
    EXPECT_EQ(run(4107), "movlw 17; OC_BTFBC n+1, 3, 0 --> lbl");
    leaf(1).loc_sym = nullptr;
    leaf(1).loc_offset = 0x105;  // frame offsets are taken modulo 256
    EXPECT_EQ(run(4104), "movlw 17; OC_BTFBS [5], 3 --> lbl");
    EXPECT_EQ(run(4105), "movlw 17; OC_BTFBC [5], 3 --> lbl");
}

TEST_F(SwitchMaskRules, TruthTestsAndNegationsCopyTheMask) {
    for (int rule = 4092; rule <= 4103; ++rule) {
        leaf(1).loc_sym = &far_.sym;
        leaf(1).loc_offset = 4;
        leaf(1).bit_offset = 6;
        EXPECT_EQ(run(rule), "movlw 17");
        EXPECT_EQ(self().loc_sym, &far_.sym);
        EXPECT_EQ(self().loc_offset, 4);
        EXPECT_EQ(self().bit_offset, 6);
        self() = attrib_entry{};
    }
}

}  // namespace
