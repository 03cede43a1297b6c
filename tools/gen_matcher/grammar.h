// The grammar as the matcher generator holds it: operators, nonterminals
// with their operand kinds, rules with their patterns, hooks and actions,
// and the facts that the whole grammar must meet.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "action.h"

struct Operator {
    std::string name;    // as the grammar writes it
    std::string cname;   // the enumerator of the operator code
    std::string tname;   // the traditional build's name (%opnames traditional)
    int code = 0;
    int arity = 0;
    bool writes_left = false;  // the left operand is the lvalue the operator writes
};

struct PatNode {
    bool is_op = false;
    std::string name;
    int nt = 0;  // nonterminal number of a leaf
    std::vector<PatNode> kids;
};

struct Leaf {
    std::string path;       // "" the node itself, else a string of L and R
    int nt = 0;
    std::string parent_op;  // operator right above the leaf ("" for the root)
};

struct Hook {
    std::string name;  // empty: no hook
    bool pending = false;
};

struct Rule {
    int number = 0;
    std::string text, lhs_name, cost;
    int lhs = 0;
    PatNode pat;
    std::vector<Leaf> leaves;
    std::vector<std::pair<std::string, std::string>> tests;  // path, operator
    std::string shape;
    bool chain = false;
    int chain_rhs = 0;
    int index = 0;  // position among the rules of its left side
    Hook hooks[3];
    std::string where;  // file:line
    std::string file;   // grammar file name, for assertion texts
    // The hook-2 action in the notation, as written between the braces.
    bool has_action = false;
    std::string action_text;
    int action_line = 0;  // line of the opening brace
    std::vector<ActItem> action;
    // Reuse of a rule of the grammar named by %reuse: the text of the rule
    // whose hooks this one takes when it is not its own text ("" for its own).
    std::string reuse_text;
    bool own_hooks = false;  // a hook entry or an action of its own
    int reused_from = 0;     // the number of the rule whose hooks it took
};

// How the operands of a nonterminal are addressed in actions.
// Frame: a byte [k] of the extended instruction set's indexed addressing;
// Stk: MOVLW k+i, then PLUSW2; Stk0: the frame base, INDF2 (korvash-traditional).
enum class Kind { Unset, Mem8, Mem16, Frame, Stk, Stk0, Fsr0, Tblptr, Wreg, Gconst, Iconst, Prom, Reg, None };

struct Nonterminal {
    std::string name;
    int expect_rules = -1;
    int expect_width = -1;
    int count = 0;
    int width = 1;
    std::vector<int> rules;  // rule numbers, increasing
    bool has_closure = false;
    Kind kind = Kind::Unset;
    std::string reg;  // Kind::Reg: the register name
};

struct Grammar {
    std::vector<Operator> ops;
    std::map<std::string, int> op_index;
    std::vector<Nonterminal> nts;  // [0] unused
    std::map<std::string, int> nt_index;
    std::vector<Rule> rules;
    std::vector<std::string> first_seen;  // nonterminals in order of first use in rules
    std::set<std::string> nokids, fatal_ops;
    // Facts.
    int expect_rules = -1, expect_chains = -1, expect_closures = -1;
    // %block A B: numbers above the dense range 1..expect_rules that a part of
    // the grammar holds, with gaps allowed.
    std::vector<std::pair<int, int>> blocks;
    int expect_hooks[3] = {-1, -1, -1};
    std::map<std::string, int> expect_shapes;
    std::map<std::string, int> expect_ops;
    std::map<int, std::string> expect_texts;
    std::map<int, int> expect_index;
    int expect_reused = -1;
    // %reuse: the grammar whose rules lend their hooks by text.
    std::string reuse_path, reuse_where;
};

// Diagnostics: "WHERE: TEXT" on standard error; the count decides the exit.
void sError(const std::string &where, const std::string &text);
int sErrorCount();
[[noreturn]] void sDie(const std::string &text);

bool sIsIdent(const std::string &s);
bool sIsNumber(const std::string &s);
std::string sTrim(const std::string &s);
int sBitLength(int n);
std::string sRanges(const std::vector<int> &numbers);
