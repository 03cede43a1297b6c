// The operator table of what each operator changes in data memory, against
// the operator list: every operator is named, those that write their left
// operand change their target and no others do, calls change what their
// callee changes, and only in-line assembly may change anything.
#include <gtest/gtest.h>

#include "ir/pcodell.h"
#include "treeopt/trnmemory.h"

namespace {

TEST(OperatorChanges, AgreeWithTheOperatorList) {
    for (int op = LL_FIRST_OPCODE; op <= LL_LAST_OPCODE; op++) {
        const trn_change_kind kind = trnNodeChanges(op);
        const bool writes_left = (pcodell_get_opcode_flags(op) & LL_LVALUE_LEFT) != 0;
        EXPECT_EQ(kind == TRN_CHANGES_TARGET, writes_left) << pcodell_get_opcode_name(op);
        EXPECT_EQ(kind == TRN_CHANGES_CALLEE, op >= I_CALL && op <= I_CALLX) << pcodell_get_opcode_name(op);
        EXPECT_EQ(kind == TRN_CHANGES_ANYTHING, op == I_ASM) << pcodell_get_opcode_name(op);
    }
    EXPECT_EQ(trnNodeChanges(I_INITX), TRN_CHANGES_BLOCK);
    EXPECT_EQ(trnNodeChanges(LL_LAST_OPCODE + 1), TRN_CHANGES_ANYTHING);
}

}  // namespace
