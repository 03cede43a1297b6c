// Rules of the non-extended grammar that have no action yet: the reduction
// stops on entering such a rule, before any of its leaves is reduced (a
// leaf's action would otherwise run without the destination that the rule's
// missing hooks preset), and says which rule it was.
#include <gtest/gtest.h>

#include <csetjmp>
#include <string>

#include "../select/treebuild.h"
#include "codegen/gen18tmp.h"
#include "frontend/symtbl.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "select/reduce.h"
#include "support/cerror.h"

namespace {

constexpr int kRules = 3980;

TEST(TraditionalPendingRules, EveryRuleWithoutItsActionStopsOnEntry) {
    int pending = 0;
    for (int rule = 1; rule <= kRules; ++rule) {
        if (!_action_is_pending(2, rule)) continue;
        ++pending;
        EXPECT_TRUE(_action_is_pending(0, rule) || _action_0_tbl[rule] != nullptr) << "rule " << rule;
    }
    if (pending == 0) GTEST_SKIP() << "every rule has its action";
}

// A rule without its action, reached with leaves whose own rules have their
// actions: the reduction stops on entering it. The trees are tried in turn
// until one still reaches such a rule (they get their actions one by one).
TEST(TraditionalPendingRules, ReductionStopsBeforeTheLeavesOfAPendingRule) {
    TreeBuilder t;
    symbol local{}, at4{};  // frame variables at offsets 0 and 4
    at4.data.var.offset = 4;
    pcodell_t *base = t.op(I_IDSTK);
    base->data.expr.var.sym = &local;
    pcodell_t *fourth = t.op(I_IDSTK);
    fourth->data.expr.var.sym = &at4;
    const struct {
        pcodell_t *tree;
        int goal;
    } candidates[] = {
        // the complement of a frame byte into W
        {t.op(I_COM8, t.op(I_IND8RAM16, fourth)), brg_nt_wreg_Z},
        // a 16-bit constant into the frame base (the constant is a leaf)
        {t.op(I_MOV16, t.op(I_IND16RAM16, base), t.cnst(I_CNST16, 1)), brg_nt_v16stk0},
        // a sign-extended byte through the temporary
        {t.op(I_C8TO16S, t.op(I_IND8RAM16, t.op(I_IDRAM16))), brg_nt_v16ram8},
    };
    for (const auto &c : candidates) {
        _label(c.tree);
        int rule = _rule(c.tree->state, c.goal);
        if (rule == 0 || !_action_is_pending(2, rule) || _nts[rule][0] == 0) continue;
        testing::internal::CaptureStdout();
        if (setjmp(abortbuf) == 0) {
            sReduce(c.tree, c.goal);
            ADD_FAILURE() << "the reduction went on";
        }
        std::string out = testing::internal::GetCapturedStdout();
        s_attrib_stack_tos = s_attrib_stack;
        EXPECT_NE(out.find("Fatal [100] -internal- rule " + std::to_string(rule) + " has no action yet"),
                  std::string::npos)
            << out;
        return;
    }
    GTEST_SKIP() << "no candidate tree reaches a rule without its action any more";
}

}  // namespace
