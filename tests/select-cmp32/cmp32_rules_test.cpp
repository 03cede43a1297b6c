// The actions of the 32-bit comparison rules (2165 to 2368) run on prepared
// attribute entries: the general-constant rules with an address constant,
// whose byte 3 is 0 and whose sign is known to be clear, the sign branches
// chosen by an integer constant's sign, and the operands they refuse.
#include <string>

#include "codegen/i18inst.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "tests/common/codegen_listing.h"

namespace {

class Cmp32Rules : public SequenceTest {
protected:
    void SetUp() override {
        node_.line = 7;
        node_.file = "t.c";
        s_attrib_stack_tos = &s_attrib_stack[1];
        for (int i = 0; i < 4; ++i) s_attrib_stack[i] = attrib_entry{};
    }
    void TearDown() override { s_attrib_stack_tos = s_attrib_stack; }

    static attrib_entry &leaf(int n) { return ATTR_LEAF(n); }

    // Runs the rule's action with a frame value at [4] as kid `frame` and
    // the general constant as the other kid, and lists the node's code.
    std::string run_frame_gconst(int rule, int frame) {
        leaf(frame).loc_offset = 4;
        _action_2(rule, &node_);
        ocode *list = ATTR_SELF.ilist;
        ATTR_SELF.ilist = nullptr;
        return Listing(list);
    }

    void integer_constant(int n, int32_t value) {
        leaf(n).gcnst.type = INT_CONST;
        leaf(n).gcnst.value.ival = value;
    }
    void address_constant(int n, symbol *sym, int32_t addend) {
        leaf(n).gcnst.type = RELOC_CONST;
        leaf(n).gcnst.value.sym = sym;
        leaf(n).gcnst.addend = addend;
    }

    pcodell_t node_{};
};

TEST_F(Cmp32Rules, AddressConstantsHaveAZeroTopByte) {
    // An address has three bytes: byte 3 is loaded as 0, or tested alone
    // with MOVF; and it is never negative, so the signed rules take the
    // branch of a non-negative constant.
    const struct {
        int rule, frame;  // the frame value's kid; the constant is the other
        const char *expect;
    } cases[] = {
        {2192, 1,  // x < address, unsigned
         "movlw s + 3; subwf 4, 0, 0; movlw high( s + 3 ); subwfb 5, 0, 0; "
         "movlw upper( s + 3 ); subwfb 6, 0, 0; movlw 0; subwfb 7, 0, 0"},
        {2193, 2,  // address < x, unsigned
         "movf 4, 0, 0; sublw s + 3; movlw high( s + 3 ); subfwb 5, 0, 0; "
         "movlw upper( s + 3 ); subfwb 6, 0, 0; movlw 0; subfwb 7, 0, 0"},
        {2229, 1,  // x < address, signed: C clear, leave when x is negative
         "bcf STATUS, 0, 0; movf 7, 0, 0; OC_BN 9; movlw s + 3; subwf 4, 0, 0; "
         "movlw high( s + 3 ); subwfb 5, 0, 0; movlw upper( s + 3 ); subwfb 6, 0, 0; "
         "movlw 0; subwfb 7, 0, 0"},
        {2230, 2,  // address < x, signed: leave with C set when x is negative
         "rlcf 7, 0, 0; OC_BC 9; movf 4, 0, 0; sublw s + 3; movlw high( s + 3 ); "
         "subfwb 5, 0, 0; movlw upper( s + 3 ); subfwb 6, 0, 0; movlw 0; subfwb 7, 0, 0"},
        {2359, 1,  // x == address
         "movlw s + 3; xorwf 4, 0, 0; OC_BNZ L; movlw high( s + 3 ); xorwf 5, 0, 0; OC_BNZ L; "
         "movlw upper( s + 3 ); xorwf 6, 0, 0; OC_BNZ L; movf 7, 0, 0; OC_LABEL: L"},
    };
    for (const auto &c : cases) {
        address_constant(3 - c.frame, s, 3);
        EXPECT_EQ(run_frame_gconst(c.rule, c.frame), c.expect) << c.rule;
    }
}

TEST_F(Cmp32Rules, SignBranchesFollowTheConstantsSign) {
    // The sign of an integer constant is known here: the carry is preset or
    // the sign of the frame value decides, and one branch leaves.
    const struct {
        int rule, frame;
        int32_t value;
        const char *head;  // the elements before the subtraction
    } cases[] = {
        {2229, 1, static_cast<int32_t>(0x80000000), "bsf STATUS, 0, 0; movf 7, 0, 0; OC_BNN 9"},
        {2229, 1, 0x7FFFFFFF, "bcf STATUS, 0, 0; movf 7, 0, 0; OC_BN 9"},
        {2230, 2, -1, "rlcf 7, 0, 0; OC_BNC 9"},
        {2230, 2, 0, "rlcf 7, 0, 0; OC_BC 9"},
        {2315, 1, -1, "rlcf 7, 0, 0; OC_BNC 9"},
        {2315, 1, 0, "rlcf 7, 0, 0; OC_BC 9"},
        {2316, 2, -1, "bsf STATUS, 0, 0; movf 7, 0, 0; OC_BNN 9"},
        {2316, 2, 0, "bcf STATUS, 0, 0; movf 7, 0, 0; OC_BN 9"},
    };
    for (const auto &c : cases) {
        integer_constant(3 - c.frame, c.value);
        std::string listing = run_frame_gconst(c.rule, c.frame);
        EXPECT_EQ(listing.substr(0, std::string(c.head).size()), c.head) << c.rule << " " << c.value;
    }
}

// The handler names no assertion text, only that the compiler stopped.
TEST(Cmp32RulesDeath, RefusedConstants) {
    // A floating general constant in an ordered comparison with a frame
    // value; a constant-zero rule reached with another constant.
    for (int rule : {2192, 2229, 2281}) {
        EXPECT_DEATH(
            {
                pcodell_t node{};
                s_attrib_stack_tos = &s_attrib_stack[1];
                ATTR_LEAF(2).gcnst.type = FLOAT_CONST;
                _action_2(rule, &node);
            },
            "Internal compiler error")
            << rule;
    }
    for (int rule : {2196, 2321}) {
        EXPECT_DEATH(
            {
                pcodell_t node{};
                pcodell_t constant{};
                constant.data.expr.cnst.value.value.int32 = 5;
                node.left = &constant;
                node.right = &constant;
                s_attrib_stack_tos = &s_attrib_stack[1];
                _action_2(rule, &node);
            },
            "Internal compiler error")
            << rule;
    }
}

}  // namespace
