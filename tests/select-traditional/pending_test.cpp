// Rules of the non-extended grammar that have no action yet: the reduction
// stops on entering such a rule, before any of its leaves is reduced (a
// leaf's action would otherwise run without the destination that the rule's
// missing hooks preset), and says which rule it was.
#include <gtest/gtest.h>

#include <csetjmp>
#include <string>

#include "../select/treebuild.h"
#include "codegen/gen18tmp.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "support/cerror.h"
#include "translate/pcodell.h"

namespace {

constexpr int kRules = 3980;

TEST(TraditionalPendingRules, EveryRuleWithoutItsActionStopsOnEntry) {
    int pending = 0;
    for (int rule = 1; rule <= kRules; ++rule) {
        if (!_action_is_pending(2, rule)) continue;
        ++pending;
        EXPECT_TRUE(_action_is_pending(0, rule) || _action_0_tbl[rule] != nullptr) << "rule " << rule;
    }
    EXPECT_GT(pending, 0);
}

// v16ram8 of a sign-extended byte derives through the temporary (rules 140
// and 144, no action yet) from rv16ram8 (rule 554, whose action is the
// extended one and needs its destination preset by rule 144's hooks).
TEST(TraditionalPendingRules, ReductionStopsBeforeTheLeafOfAPendingRule) {
    TreeBuilder t;
    pcodell_t *tree = t.op(I_C8TO16S, t.op(I_IND8RAM16, t.op(I_IDRAM16)));
    _label(tree);
    ASSERT_EQ(_rule(tree->state, brg_nt_v16ram8), 140);
    testing::internal::CaptureStdout();
    if (setjmp(abortbuf) == 0) {
        sReduce(tree, brg_nt_v16ram8);
        ADD_FAILURE() << "the reduction went on";
    }
    std::string out = testing::internal::GetCapturedStdout();
    s_attrib_stack_tos = s_attrib_stack;
    EXPECT_NE(out.find("Fatal [100] -internal- rule 140 has no action yet"), std::string::npos) << out;
}

}  // namespace
