// Fixture of the labeller tests of both compilers: nodes whose states a test
// prepares, the labeller of one operator run on such a node, and the rule and
// cost it leaves for a nonterminal. Each test program compiles it against the
// generated labeller of its own compiler (select/gen18-main.h resolves to the
// extended or the non-extended one by the program's include path); only what
// both labellers declare is used: match_state, BRG_NT_COUNT, the brg_nt_
// numbers, _label, the _label_<operator> functions, _rule, _ntname and
// _string.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "frontend/symtbl.h"
#include "ir/pcodell.h"
#include "select/gen18-main.h"
#include "tests/select/treebuild.h"
#include "translate/trnswitch.h"

constexpr int kPenalty = 10000;  // own cost of a rule whose condition fails
constexpr int kNone = 0x7fff;    // cost of a nonterminal the node does not derive
constexpr int kAnyRule = -1;     // in a Want: only the cost is checked

// Gives a node a fresh state in which nothing is derivable, as _label does
// before the node's labeller runs.
inline pcodell_t *fresh(pcodell_t *n) {
    free(n->state);
    match_state *s = static_cast<match_state *>(calloc(1, sizeof(match_state)));
    for (int i = 1; i <= BRG_NT_COUNT; ++i) s->cost[i] = kNone;
    n->state = s;
    return n;
}

// A nonterminal that a prepared node derives, at its cost (nt 0: unused).
struct NtCost {
    int nt = 0, cost = 0;
};

// A node standing for an already labelled kid: only the given nonterminals
// are derivable at it.
inline pcodell_t *leaf(TreeBuilder &t, int nt, int cost) { return t.leaf<match_state>({{nt, cost}}, BRG_NT_COUNT); }

template <size_t N>
pcodell_t *leaf(TreeBuilder &t, const NtCost (&costs)[N]) {
    pcodell_t *n = t.leaf<match_state>({}, BRG_NT_COUNT);
    for (const NtCost &c : costs)
        if (c.nt != 0) n->state->cost[c.nt] = static_cast<int16_t>(c.cost);
    return n;
}

// A constant that derives nothing itself: only the rules that name its
// operator can use it.
inline pcodell_t *cnst(TreeBuilder &t, int opcode, int32_t value) { return fresh(t.cnst(opcode, value)); }

// A constant whose state derives what costs lists, as its own labelling
// might have left it.
template <size_t N>
pcodell_t *cnst(TreeBuilder &t, int opcode, int32_t value, const NtCost (&costs)[N]) {
    pcodell_t *n = leaf(t, costs);
    n->opcode = opcode;
    n->data.expr.cnst.value.value.int32 = value;
    return n;
}

// A constant labelled by its own labeller, so that icnst, gcnst and their
// chain results are there as in a real tree.
inline pcodell_t *labelled_cnst(TreeBuilder &t, int opcode, int32_t value) {
    pcodell_t *n = t.cnst(opcode, value);
    _label(n);
    return n;
}

inline int cost(pcodell_t *n, int nt) { return n->state->cost[nt]; }
inline int rule(pcodell_t *n, int nt) { return _rule(n->state, nt); }

// The outcome expected for one nonterminal of a labelled node: the rule kept
// for it (0 with kNone: not derivable; kAnyRule: not checked) and its cost.
// nt 0 expects nothing, for the unused entries of a table.
struct Want {
    int nt = 0, rule = 0, cost = 0;
};

inline void expect(pcodell_t *n, const Want &w, const char *what) {
    if (w.nt == 0) return;
    if (w.rule != kAnyRule) {
        EXPECT_EQ(rule(n, w.nt), w.rule) << what << ": " << _ntname[w.nt];
    }
    EXPECT_EQ(cost(n, w.nt), w.cost) << what << ": " << _ntname[w.nt];
}
inline void expect(pcodell_t *n, const Want &w, const std::string &what) { expect(n, w, what.c_str()); }

namespace labeller_fixture_detail {

// Runs label on n and says so when label can take n: a lambda that calls a
// labeller the grammar does not declare cannot.
template <class Label>
bool run_if_declared(Label label, pcodell_t *n) {
    if constexpr (std::is_invocable_v<Label, pcodell_t *>) {
        label(n);
        return true;
    } else {
        return false;
    }
}

}  // namespace labeller_fixture_detail

// A lambda calling _label_<name> on its argument, callable only where the
// grammar has that labeller.
#define LABELLER_FIXTURE_CALL(name) \
    [](auto *m) -> decltype(_label_##name(m)) { _label_##name(m); }

// Runs the labeller of the node's operator alone, so that its kids keep the
// states the test gave them (_label would label them afresh). The labeller
// is found by the operator's name or, where the non-extended grammar names
// the operator otherwise (I_ADDF is its I_copF), by that name; an operator
// the grammar has no labeller for fails the test.
inline void label_one(pcodell_t *n) {
    switch (n->opcode) {
#define LL_OP(name, code, arity, flags, traditional_name)                                           \
    case name:                                                                                      \
        if (labeller_fixture_detail::run_if_declared(LABELLER_FIXTURE_CALL(name), n)) return;      \
        if (labeller_fixture_detail::run_if_declared(LABELLER_FIXTURE_CALL(traditional_name), n)) \
            return;                                                                                 \
        break;
#include "ir/ll_operators.def"
#undef LL_OP
    default: break;
    }
    ADD_FAILURE() << "no labeller for operator " << n->opcode;
}

#undef LABELLER_FIXTURE_CALL

// A switch statement node over kid with the given number of case labels; a
// negative number leaves the node without a record.
struct SwitchNode {
    std::vector<case_entry> cases;
    switch_record record{};
    pcodell_t *node;

    SwitchNode(TreeBuilder &t, int opcode, pcodell_t *kid, int labels)
        : cases(labels > 0 ? labels : 0), node(fresh(t.op(opcode, kid))) {
        for (size_t i = 0; i < cases.size(); ++i) {
            cases[i].value = static_cast<int32_t>(i);
            cases[i].next = i + 1 < cases.size() ? &cases[i + 1] : nullptr;
        }
        record.cases = cases.empty() ? nullptr : cases.data();
        node->data.sw = labels < 0 ? nullptr : &record;
    }
    SwitchNode(const SwitchNode &) = delete;
    SwitchNode &operator=(const SwitchNode &) = delete;
};

// A switch on a value read through a pointer (kid_nt at 3) and the one rule
// that derives it: its own cost with exactly one case label, 1000 with any
// other number or without a record.
struct PointerSwitch {
    int opcode, kid_nt, rule, own;
};

inline void expect_pointer_switches(std::initializer_list<PointerSwitch> rules) {
    for (const PointerSwitch &r : rules) {
        for (int labels : {-1, 0, 1, 2, 3}) {
            TreeBuilder t;
            SwitchNode sw(t, r.opcode, leaf(t, r.kid_nt, 3), labels);
            label_one(sw.node);
            EXPECT_EQ(rule(sw.node, brg_nt_stmt), r.rule) << r.rule << " with " << labels;
            EXPECT_EQ(cost(sw.node, brg_nt_stmt), 3 + (labels == 1 ? r.own : 1000)) << r.rule << " with " << labels;
        }
    }
}

// Labels I_LOR(chain, I_TST8(I_IND8RAM16(I_IDRAM16))), an OR chain (lor_wreg
// at 2, also logic at 3) or'ed with the test of a banked byte variable, with
// the variable plain and then volatile, and checks what the node derives in
// each case. The test itself is a logic condition at 4, so that the branching
// or is the alternative to folding the byte into the chain.
inline void expect_or_with_a_byte_test(std::initializer_list<Want> plain, std::initializer_list<Want> volatile_byte) {
    for (bool is_volatile : {false, true}) {
        TreeBuilder t;
        type_node type{};
        type.qualifiers = is_volatile ? TQ_VOLATILE : 0;
        symbol var{};
        var.data.var.type = &type;
        pcodell_t *id = fresh(t.op(I_IDRAM16));
        id->data.expr.var.sym = &var;
        pcodell_t *ind = fresh(t.op(I_IND8RAM16, id));
        pcodell_t *tst = leaf(t, {{brg_nt_logic, 4}});
        tst->opcode = I_TST8;
        tst->left = ind;
        pcodell_t *chain = leaf(t, {{brg_nt_lor_wreg, 2}, {brg_nt_logic, 3}});
        pcodell_t *n = fresh(t.op(I_LOR, chain, tst));
        label_one(n);
        const char *what = is_volatile ? "volatile" : "not volatile";
        for (const Want &w : is_volatile ? volatile_byte : plain) expect(n, w, what);
    }
}

// The text of a rule as the reducer traces it.
struct RuleText {
    int rule;
    const char *text;
};

inline void expect_rule_texts(std::initializer_list<RuleText> texts) {
    for (const RuleText &r : texts) EXPECT_STREQ(_string[r.rule], r.text) << "rule " << r.rule;
}
