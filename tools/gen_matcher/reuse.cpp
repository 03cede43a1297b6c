// Lending hooks and actions by rule text.
#include "reuse.h"

#include <map>
#include <set>
#include <vector>

#include "action_parse.h"
#include "checks.h"
#include "notation.h"
#include "reader.h"

namespace {

// Instructions of the extended instruction set only.
const std::set<std::string> s_extended_only = {"ADDFSR", "SUBFSR", "ADDULNK", "SUBULNK",
                                               "MOVSF",  "MOVSS",  "PUSHL",   "CALLW"};

struct LentAction {
    const Grammar &from_grammar;
    const Rule &from;
    const Grammar &to_grammar;
    const Rule &to;
    bool ok = true;

    void refuse(int line, const std::string &why) {
        sError(to.where, "rule " + std::to_string(to.number) + " cannot reuse the action of rule " +
                             std::to_string(from.number) + " (" + from.file + ":" + std::to_string(line) +
                             "): " + why);
        ok = false;
    }

    // An instruction of the lent action: its mnemonic must exist in this
    // mode, and every place it names must be addressed alike in both grammars.
    void insn(const ActItem &it) {
        if (s_extended_only.count(it.mnemonic)) {
            refuse(it.line, it.mnemonic + " is an extended-mode instruction");
            return;
        }
        for (const ActOperand &op : it.operands) {
            if (!ok) return;
            if (op.type != ActOperand::Entry && op.type != ActOperand::Addr) continue;
            if (op.leaf < 0 || op.leaf > (int)from.leaves.size()) continue;  // a register, or reported later
            Kind there = sPlaceKind(from_grammar, from, op.leaf);
            Kind here = sPlaceKind(to_grammar, to, op.leaf);
            if (there == Kind::Frame) {
                refuse(it.line, op.spelling + " is a frame operand [k]");
            } else if (there != here) {
                refuse(it.line, op.spelling + " is a " + std::string(sKindName(there)) + " place there and a " +
                                    sKindName(here) + " place here");
            }
        }
    }

    void walk(const std::vector<ActItem> &items) {
        for (const ActItem &it : items) {
            if (!ok) return;  // one refusal per rule
            if (it.type == ActItem::Insn) insn(it);
            walk(it.body);
            walk(it.other);
        }
    }
};

void sLend(const Grammar &ext, const Rule &e, const Grammar &g, Rule &r) {
    if (e.leaves.size() != r.leaves.size()) {
        sError(r.where, "rule " + std::to_string(r.number) + " has " + std::to_string(r.leaves.size()) +
                            " leaves, the rule it reuses " + std::to_string(e.leaves.size()));
        return;
    }
    if (e.has_action) {
        std::vector<ActItem> items;
        if (!sParseAction(e.action_text, e.file, e.action_line, items)) return;
        LentAction check{ext, e, g, r};
        check.walk(items);
        if (!check.ok) return;
    }
    r.hooks[0] = e.hooks[0];
    r.hooks[1] = e.hooks[1];
    if (e.has_action) {
        r.has_action = true;
        r.action_text = e.action_text;
        r.action_line = e.action_line;
        r.file = e.file;
        r.hooks[2].pending = false;
    } else {
        r.hooks[2] = e.hooks[2];
        // The other grammar's pending action stands for this rule's own.
        if (r.hooks[2].pending) r.hooks[2].name = "_action_2_rule_" + std::to_string(r.number);
    }
    r.reused_from = e.number;
}

// The text of a lender's rule with its operators spelt as this grammar spells
// them, so that a rule is found under this grammar's names.
std::string sPatternIn(const Grammar &ext, const PatNode &p, const Grammar &g) {
    if (!p.is_op) return p.name;
    std::string t = g.ops[ext.op_index.at(p.name)].name;  // both hold the operators in code order
    if (p.kids.empty()) return t;
    t += "(";
    for (size_t i = 0; i < p.kids.size(); ++i) t += (i ? "," : "") + sPatternIn(ext, p.kids[i], g);
    return t + ")";
}

}  // namespace

void sApplyReuse(Grammar &g) {
    if (g.reuse_path.empty()) {
        for (const Rule &r : g.rules)
            if (!r.reuse_text.empty())
                sError(r.where, "rule " + std::to_string(r.number) + " reuses a rule, but no %reuse grammar is named");
        return;
    }
    Grammar ext;
    ext.nts.push_back(Nonterminal{});
    // The lending grammar names the operators by their enumerators.
    ext.ops = g.ops;
    for (size_t i = 0; i < ext.ops.size(); ++i) {
        ext.ops[i].name = ext.ops[i].cname;
        ext.op_index[ext.ops[i].name] = (int)i;
    }
    sReadGrammar(ext, g.reuse_path);
    if (!ext.reuse_path.empty()) sError(g.reuse_where, "the reused grammar reuses another");
    if (sErrorCount()) return;
    sCheckConsistent(ext);
    // A text may stand for several rules told apart by their conditions alone
    // (x + 1 and x + 0xFF). The lender is the rule of that text with the
    // borrower's cost; else, when both grammars give the text the same number
    // of rules, the one at the same place in order; else (and for a text that
    // a reuse entry names) the first.
    std::map<std::string, std::vector<const Rule *>> by_text;
    for (const Rule &e : ext.rules) by_text[e.lhs_name + ": " + sPatternIn(ext, e.pat, g)].push_back(&e);
    std::map<std::string, int> own_count, seen;
    for (const Rule &r : g.rules) ++own_count[r.text];
    for (Rule &r : g.rules) {
        int occurrence = seen[r.text]++;
        if (r.own_hooks) continue;
        const std::string &text = r.reuse_text.empty() ? r.text : r.reuse_text;
        auto e = by_text.find(text);
        if (e == by_text.end()) {
            if (!r.reuse_text.empty())
                sError(r.where, "rule " + std::to_string(r.number) + ": no rule of " + g.reuse_path + " reads \"" +
                                    text + "\"");
            continue;
        }
        const std::vector<const Rule *> &lenders = e->second;
        bool paired = r.reuse_text.empty() && (int)lenders.size() == own_count[r.text];
        const Rule *lender = lenders[paired ? occurrence : 0];
        for (const Rule *x : lenders)
            if (x->cost == r.cost) {
                lender = x;
                break;
            }
        sLend(ext, *lender, g, r);
    }
}
