// The commutative operators of the non-extended build, and the sub-operator
// that the tree dump prints after them.
#include <gtest/gtest.h>

#include <string>

#include "ir/pcodell.h"

namespace {

TEST(TraditionalCommutativeTest, CodesFrom141To150) {
    pcodell_t node{};
    for (int code = 99; code <= 378; code++) {
        node.opcode = code;
        EXPECT_EQ(is_pcodell_commutativeOperator(&node), code >= 141 && code <= 150) << code;
    }
    EXPECT_EQ(is_pcodell_commutativeOperator(nullptr), 0);
}

TEST(TraditionalCommutativeTest, DumpOfTheFloatMembersShowsTheSubOperator) {
    struct {
        int opcode;
        int cop;
        const char *line;
    } cases[] = {
        {145, B_ADD, "   3: I_copF(B_ADD)\n"},
        {150, B_XOR, "   3: I_copFA(B_XOR)\n"},
        {I_cop16, B_AND, "   3: I_cop16(B_AND)\n"},
    };
    for (const auto &c : cases) {
        pcodell_t *node = pcodell_create(c.opcode, nullptr, nullptr, 3, "t.c");
        node->data.expr.cop = c.cop;
        testing::internal::CaptureStdout();
        pcodell_dbg_dump_tree(node);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    }
}

}  // namespace
