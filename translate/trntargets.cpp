// The open targets of break and continue, innermost last.
#include "translate/trntargets.h"

#include <vector>

#include "support/compiler_assert.h"

// Two stacks, because a switch pushes only a break target: in a switch inside a loop, break leaves
// the switch while continue still finds the loop's label.
static std::vector<symbol *> sBreakStack;
static std::vector<symbol *> sContinueStack;

static void s_pop(std::vector<symbol *> *stack) {
    KORVASH_ASSERT(!stack->empty());
    stack->pop_back();
}

// The empty case is tested first because back() on an empty vector is undefined.
static symbol *s_top(const std::vector<symbol *> &stack) {
    return stack.empty() ? nullptr : stack.back();
}

void sPushBreakTarget(symbol *label) { sBreakStack.push_back(label); }
void sPushContinueTarget(symbol *label) { sContinueStack.push_back(label); }
void sPopBreakTarget(void) { s_pop(&sBreakStack); }
void sPopContinueTarget(void) { s_pop(&sContinueStack); }
symbol *trn_break_target(void) { return s_top(sBreakStack); }
symbol *trn_continue_target(void) { return s_top(sContinueStack); }
