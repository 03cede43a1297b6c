// The reducer.
#include "select/reduce.h"

#include <cstdio>
#include <cstdlib>

#include "codegen/gen18tmp.h"
#include "codegen/inst.h"
#include "codegen/ocode.h"
#include "ir/pcodell.h"
#include "ir/pcodell_dump.h"
#include "options/options.h"
#include "select/gen18-main.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "support/stackguard.h"

reduce_hook_dispatch reduce_dispatch[3] = {_action_0, _action_1, _action_2};

// Trace indentation; 1 at a statement root. A fatal message leaves the
// reduction by longjmp without unwinding it, so each root starts it afresh.
static int level = 1;

// Largest number of leaves of a pattern in the grammar.
enum { sMAX_KIDS = 3 };

// Marks the code a rule's hooks produced with the rule and records the end
// of the entry's list; elements that a deeper rule produced keep their own
// rule. The list of a leaf (entries own[1] to own[leaves]), which its own
// reduction marked, is stepped over from its first element to its recorded
// end: a reduction walks the code it adds, not that of the levels below.
static void sStampRule(attrib_entry *own, int leaves, int rule) {
    ocode *last = nullptr;
    for (ocode *oc = own->ilist; oc; oc = oc->next) {
        int i = 1;
        while (i <= leaves && !(own[i].ilist == oc && own[i].ilist_end_of == oc && own[i].ilist_end)) ++i;
        if (i <= leaves)
            oc = own[i].ilist_end;
        else if (oc->rule == 0)
            oc->rule = rule;
        last = oc;
    }
    attrib_set_code(*own, own->ilist, last);
}

// A statement whose code begins with in-line assembly keeps it as written.
static bool sStartsWithInlineAsm(const ocode *list) {
    return list && list->type == OC_INST && list->data.inst.ins && list->data.inst.ins->from_inline_asm;
}

// A derivation deeper than the attribute stack ends the compilation with an
// error at the line of the node being reduced.
[[noreturn]] static void sTooComplex(const pcodell_t *node) {
    yylineno = node->line;
    if (node->file) snprintf(yyfilename, sizeof yyfilename, "%s", node->file);
    post_error(1518, sATTRIBSTACKSIZE);
    longjmp(abortbuf, 1);
}

// The tree that no rule derives, before the fatal message: its first lines
// only, since a statement can hold tens of thousands of nodes.
enum { sDUMP_LINES = 300 };

static void sDumpUnreducible(const pcodell_t *node) {
    long left_out = pcodell_dbg_dump_tree_bounded(node, sDUMP_LINES);
    if (left_out > 0)
        printf("... %ld more lines of the tree left out\n", left_out);
    fflush(stdout);
}

void sReduce(pcodell_t *node, int goal) {
    stack_check();
    if (s_attrib_stack_tos == s_attrib_stack) level = 1;
    int rule = _rule(node->state, goal);
    if (rule == 0) {
        sDumpUnreducible(node);
        post_error(100, "unable to reduce tree:");
        return;  // not reached: message 100 is fatal
    }
    if (debug_code_gen_flag)
        printf("%4ld: <%5d>%*s%s\n", (long)node->line, rule, 4 * level, "", _string[rule]);

    // The node's own entry and the first leaf's entry above it must fit.
    if (s_attrib_stack_tos - s_attrib_stack + 1 >= sATTRIBSTACKSIZE) sTooComplex(node);
    attrib_entry *own = s_attrib_stack_tos;
    // What the entry recorded for an earlier node is no end of this one's code
    // (its elements may have been freed and their room given to new ones).
    attrib_set_code(*own, own->ilist, nullptr);
    ++s_attrib_stack_tos;
    ++level;

    pcodell_t *kids[sMAX_KIDS] = {nullptr, nullptr, nullptr};
    _kids(node, rule, kids);

    reduce_dispatch[0](rule, node);
    const short *nts = _nts[rule];
    int leaves = 0;
    if (nts[0] != 0) {
        sReduce(kids[0], nts[0]);
        attrib_entry *top = s_attrib_stack_tos;
        s_attrib_stack_tos = own + 1;
        reduce_dispatch[1](rule, node);
        s_attrib_stack_tos = top;
        int i = 1;
        for (; nts[i] != 0; ++i) sReduce(kids[i], nts[i]);
        s_attrib_stack_tos -= i;
        leaves = i;
    }
    KORVASH_ASSERT(s_attrib_stack_tos > s_attrib_stack);
    // The leaves' entries above the own one stay as their reductions left
    // them until the next reduction.
    reduce_dispatch[2](rule, node);
    sStampRule(own, leaves, rule);

    if (goal == brg_nt_stmt && own == s_attrib_stack && !sStartsWithInlineAsm(own->ilist))
        attrib_set_code(*own, tmp_save_and_restore(own->ilist), nullptr);
    --level;
    if (own == s_attrib_stack) {
        if (goal == brg_nt_stmt) tmp_clear();
        s_attrib_stack_tos = s_attrib_stack;
    }
}

const char *dbg_brg_rule_string(int rule) { return _string[rule]; }
