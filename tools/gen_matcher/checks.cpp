// Grammar checks, the missing-rule report and the rule list.
#include "checks.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <algorithm>

// Validates a parsed grammar in two stages, then reports on it and lists its rules.
// sCheckConsistent must run first: it sorts the rules by number and derives each rule's index and
// each nonterminal's rule list, count, width and closure flag. sCheckComplete compares those
// derived values with the declared expectations, and sReport relies on the sorted order to find
// the highest rule number. Problems go to sError and the checks carry on, so one run can list
// several mistakes.
bool sSplitConditional(const std::string &cost, std::string &k, std::string &c, std::string &p) {
    size_t at_if = cost.find(" if ");
    if (at_if == std::string::npos) return false;
    // The first " if " and the last " else " are the split points, so "2 if truth_value else 5"
    // gives k = "2", c = "truth_value" and p = "5". In a longer chain of conditions, everything
    // between those two points lands in c.
    size_t at_else = cost.rfind(" else ");
    if (at_else == std::string::npos || at_else < at_if) return false;
    k = sTrim(cost.substr(0, at_if));
    c = sTrim(cost.substr(at_if + 4, at_else - at_if - 4));
    p = sTrim(cost.substr(at_else + 6));
    return !k.empty() && !c.empty() && !p.empty();
}

// The words of the cost notation (select/gen18-notation.h) that a chain
// rule's condition may read: facts of the node's own value. A chain rule has
// no pattern, so nothing is known at its node of the kids or constants that
// the other words read.
static bool sChainCondition(const std::string &c) {
    // Only the vocabulary is tested, not how the words and operators are arranged. A new fact of
    // the node's own value has to be added to this set before a chain rule can use it.
    static const std::set<std::string> words = {"structure_value", "truth_value"};
    for (size_t i = 0; i < c.size();) {
        unsigned char ch = (unsigned char)c[i];
        if (std::isalpha(ch) || ch == '_') {
            size_t end = i;
            while (end < c.size() && (std::isalnum((unsigned char)c[end]) || c[end] == '_')) ++end;
            // The word is taken whole, digits included, so "truth_value2" is looked up as one name
            // and refused instead of matching its prefix.
            if (!words.count(c.substr(i, end - i))) return false;
            i = end;
        } else if (std::string(" !&|()").find((char)ch) != std::string::npos) {
            ++i;
        } else {
            // Numbers and comparison signs end up here, so a condition such as "truth_value == 1"
            // is rejected.
            return false;
        }
    }
    return true;
}

// A chain rule's cost: a constant, or "k if C else P" with constants k and P and
// a condition C on the node's own value only.
static bool sChainCost(const std::string &cost) {
    if (sIsNumber(cost)) return true;
    std::string k, c, p;
    return sSplitConditional(cost, k, c, p) && sIsNumber(k) && sIsNumber(p) && sChainCondition(c);
}

bool sInBlock(const Grammar &g, int number) {
    // Both ends of a block belong to it.
    for (auto &[a, b] : g.blocks)
        if (number >= a && number <= b) return true;
    return false;
}

bool sRulePending(const Rule &r) {
    // A hook counts as pending only if it also has a name; the flag on an unnamed hook is ignored.
    for (const Hook &h : r.hooks)
        if (h.pending && !h.name.empty()) return true;
    return false;
}

// Checks that hold for any subset of the grammar, and derives the tables.
void sCheckConsistent(Grammar &g) {
    // Slot 0 of nts is not a declared nonterminal, so a size of 1 still means that none were
    // declared. The loops over nonterminals start at 1 for the same reason.
    if (g.nts.size() < 2) sError("grammar", "no nonterminals declared");
    // Zero turns off the upper bound test below, which is what happens when the grammar declares
    // no positive rule count.
    int max_rule = g.expect_rules > 0 ? g.expect_rules : 0;
    // Numbers rise within each file; a block's rules may stand in any file,
    // and the rules are tried in number order whatever the file order.
    std::map<std::string, int> last_in_file;
    std::set<int> seen;
    for (Rule &r : g.rules) {
        std::string rn = "rule " + std::to_string(r.number);
        // The key is the part of where before its last colon, the file path. The entry starts at 0
        // and is held by reference, so the assignment below updates the map.
        int &last = last_in_file[r.where.substr(0, r.where.rfind(':'))];
        if (!seen.insert(r.number).second) sError(r.where, rn + " appears twice");
        else if (r.number < last)
            sError(r.where, rn + " is out of order (after rule " + std::to_string(last) + ")");
        // Keeps the highest number so far, not the latest. With 5, 9, 7, 8 in one file, both 7 and
        // 8 are reported as coming after rule 9.
        last = r.number > last ? r.number : last;
        if (max_rule && r.number > max_rule && !sInBlock(g, r.number))
            sError(r.where, rn + " is beyond the last rule " + std::to_string(max_rule) + " and in no %block");
    }
    // Sorting has to come before the loop below, which hands out indexes in the order it meets the
    // rules. Being stable, the sort leaves rules with equal numbers in their reading order.
    std::stable_sort(g.rules.begin(), g.rules.end(), [](const Rule &a, const Rule &b) { return a.number < b.number; });
    for (Rule &r : g.rules) {
        std::string rn = "rule " + std::to_string(r.number);
        if (r.chain && !sChainCost(r.cost))
            sError(r.where, rn + ": a chain rule's cost is a constant, or one of two constants chosen by a fact "
                                 "of the node's own value (structure_value, truth_value)");
        std::string k, c, p;
        // Either keyword alone is enough to demand the full form, so "3 if truth_value" is
        // malformed for want of an else part. The three pieces are discarded here.
        if ((r.cost.find(" if ") != std::string::npos || r.cost.find(" else ") != std::string::npos) &&
            !sSplitConditional(r.cost, k, c, p))
            sError(r.where, rn + ": malformed conditional cost \"" + r.cost + "\"");
        // An expected text whose rule is absent is passed over, since a subset of the grammar is
        // allowed here; sCheckComplete reports it.
        auto t = g.expect_texts.find(r.number);
        if (t != g.expect_texts.end() && t->second != r.text)
            sError(r.where, rn + " should read \"" + t->second + "\", not \"" + r.text + "\"");
        if (r.pat.is_op && (g.fatal_ops.count(r.pat.name) || g.nokids.count(r.pat.name)))
            sError(r.where, rn + ": " + r.pat.name + " has no labeller");
        Nonterminal &nt = g.nts[r.lhs];
        // This appends to the nonterminal's list, so a second run over the same grammar would
        // double the counts.
        nt.rules.push_back(r.number);
        // Indexes are one-based within the left-hand nonterminal. If its rules are 4, 9 and 12,
        // rule 9 has index 2; adding a rule 7 moves it to 3.
        r.index = (int)nt.rules.size();
        // The flag goes on the nonterminal on the right of the chain rule, not on the one it
        // produces.
        if (r.chain) g.nts[r.chain_rhs].has_closure = true;
    }
    for (size_t n = 1; n < g.nts.size(); ++n) {
        Nonterminal &nt = g.nts[n];
        nt.count = (int)nt.rules.size();
        // The width is taken from the count itself, not the count less one, because the largest
        // index equals the count.
        nt.width = sBitLength(nt.count);
        // Only an excess is wrong in a subset; a shortfall waits for sCheckComplete. A negative
        // expectation means none to compare with.
        if (nt.expect_rules >= 0 && nt.count > nt.expect_rules)
            sError("grammar", "nonterminal " + nt.name + " has " + std::to_string(nt.count) +
                                  " rules, more than its " + std::to_string(nt.expect_rules) +
                                  " (last: rule " + std::to_string(nt.rules.back()) + ")");
        // Compares two declared figures with each other, so a mismatch shows however few rules are
        // present.
        if (nt.expect_rules >= 0 && nt.expect_width != sBitLength(nt.expect_rules))
            sError("grammar", "nonterminal " + nt.name + ": width " + std::to_string(nt.expect_width) +
                                  " does not fit " + std::to_string(nt.expect_rules) + " rules");
    }
    std::map<std::string, int> per_op;
    for (const Rule &r : g.rules)
        if (r.pat.is_op) per_op[r.pat.name]++;
    for (auto &[op, n] : per_op) {
        auto e = g.expect_ops.find(op);
        if (e != g.expect_ops.end() && n > e->second)
            sError("grammar", op + " has " + std::to_string(n) + " rules, more than its " +
                                  std::to_string(e->second));
    }
}

// How many rules of g took the hooks of another rule.
static int sReusedCount(const Grammar &g) {
    int n = 0;
    for (const Rule &r : g.rules) n += r.reused_from != 0;
    return n;
}

// Facts of the whole grammar.
void sCheckComplete(Grammar &g) {
    std::vector<int> missing;
    std::set<int> have;
    for (const Rule &r : g.rules) have.insert(r.number);
    // With a negative expected count this loop never runs, so the only complaint about the total
    // is the absent %expect.
    for (int n = 1; n <= g.expect_rules; ++n)
        if (!have.count(n)) missing.push_back(n);
    if (g.expect_rules < 0) sError("grammar", "no %expect rules");
    if (!missing.empty())
        sError("grammar", std::to_string(g.rules.size()) + " of " + std::to_string(g.expect_rules) +
                              " rules; missing rules " + sRanges(missing));
    for (size_t n = 1; n < g.nts.size(); ++n) {
        const Nonterminal &nt = g.nts[n];
        // Unlike the subset check, this does not skip a negative expectation. No count can equal
        // one, so a complete grammar must declare a count for each nonterminal.
        if (nt.count != nt.expect_rules)
            sError("grammar", "nonterminal " + nt.name + " has " + std::to_string(nt.count) +
                                  " rules, not " + std::to_string(nt.expect_rules));
        if (nt.kind == Kind::Unset)
            sError("grammar", "nonterminal " + nt.name + " has no %kind declaration");
        if (nt.width != nt.expect_width)
            sError("grammar", "nonterminal " + nt.name + " has field width " + std::to_string(nt.width) +
                                  ", not " + std::to_string(nt.expect_width));
    }
    // Nonterminals must be declared in order of first use: entry i of first_seen pairs with slot i
    // + 1 of nts. One misplaced name shifts those after it, so the loop stops at the first
    // mismatch.
    for (size_t i = 0; i < g.first_seen.size(); ++i)
        if (i + 1 >= g.nts.size() || g.first_seen[i] != g.nts[i + 1].name) {
            sError("grammar", "nonterminal " + g.first_seen[i] + " is first used as number " +
                                  std::to_string(i + 1) + " but declared as number " +
                                  std::to_string(g.nt_index[g.first_seen[i]]));
            break;
        }
    if (g.first_seen.size() + 1 != g.nts.size())
        sError("grammar", std::to_string(g.nts.size() - 1 - g.first_seen.size()) +
                              " declared nonterminal(s) never used");
    int chains = 0, closures = 0;
    for (const Rule &r : g.rules) chains += r.chain;
    // Counts nonterminals, not rules: three chain rules with the same right-hand side make three
    // chains but one closure.
    for (size_t n = 1; n < g.nts.size(); ++n) closures += g.nts[n].has_closure;
    if (g.expect_chains >= 0 && chains != g.expect_chains)
        sError("grammar", std::to_string(chains) + " chain rules, not " + std::to_string(g.expect_chains));
    if (g.expect_closures >= 0 && closures != g.expect_closures)
        sError("grammar", std::to_string(closures) + " closures, not " + std::to_string(g.expect_closures));
    std::map<std::string, int> shapes;
    for (const Rule &r : g.rules) shapes[r.shape]++;
    // Looking up a shape that no rule has adds it with a count of 0, so it is reported as a
    // shortfall. The next loop does not call it unexpected, because it is in expect_shapes.
    for (auto &[shape, n] : g.expect_shapes)
        if (shapes[shape] != n)
            sError("grammar", "leaf shape " + shape + " has " + std::to_string(shapes[shape]) +
                                  " rules, not " + std::to_string(n));
    for (auto &[shape, n] : shapes)
        if (!g.expect_shapes.empty() && !g.expect_shapes.count(shape))
            sError("grammar", "unexpected leaf shape " + shape + " (" + std::to_string(n) + " rules)");
    std::map<std::string, int> per_op;
    for (const Rule &r : g.rules)
        if (r.pat.is_op) per_op[r.pat.name]++;
    // Only operators with an expectation are compared; others pass without a message, unlike leaf
    // shapes.
    for (auto &[op, n] : g.expect_ops)
        if (per_op[op] != n)
            sError("grammar", op + " has " + std::to_string(per_op[op]) + " rules, not " + std::to_string(n));
    for (int k = 0; k < 2; ++k) {
        int n = 0;
        for (const Rule &r : g.rules) n += !r.hooks[k].name.empty();
        if (g.expect_hooks[k] >= 0 && n != g.expect_hooks[k])
            sError("grammar", std::to_string(n) + " rules with a hook " + std::to_string(k) + ", not " +
                                  std::to_string(g.expect_hooks[k]));
    }
    int reused = sReusedCount(g);
    if (g.expect_reused >= 0 && reused != g.expect_reused)
        sError("grammar", std::to_string(reused) + " rules reuse another grammar's rule, not " +
                              std::to_string(g.expect_reused));
    // Also covers rules in blocks beyond the expected count, which the list of missing numbers
    // above does not reach.
    for (auto &[number, text] : g.expect_texts)
        if (!have.count(number)) sError("grammar", "rule " + std::to_string(number) + " is missing");
    for (auto &[number, index] : g.expect_index)
        for (const Rule &r : g.rules)
            if (r.number == number && r.index != index)
                sError(r.where, "rule " + std::to_string(number) + " has index " + std::to_string(r.index) +
                                    " among the " + r.lhs_name + " rules, not " + std::to_string(index));
}

void sReport(const Grammar &g) {
    std::set<int> have;
    for (const Rule &r : g.rules) have.insert(r.number);
    std::vector<int> missing;
    // Without a positive expected count, the last rule's number serves as the top, and then no
    // rule counts as being in a block.
    int top = g.expect_rules > 0 ? g.expect_rules : (g.rules.empty() ? 0 : g.rules.back().number);
    for (int n = 1; n <= top; ++n)
        if (!have.count(n)) missing.push_back(n);
    int pending = 0;
    for (const Rule &r : g.rules) pending += sRulePending(r);
    int reused = sReusedCount(g);
    int in_blocks = 0;
    for (const Rule &r : g.rules) in_blocks += r.number > top;
    // With 300 rules expected and rules 1 to 298 and 901 to 904 present, this prints "298 of 300
    // rules", followed by "and 4 in blocks"; 299 and 300 are then listed as missing.
    std::printf("%zu of %d rules", g.rules.size() - in_blocks, top);
    if (in_blocks) std::printf(" and %d in blocks", in_blocks);
    std::printf("; %d rules without an action yet", pending);
    if (!g.reuse_path.empty()) std::printf("; %d rules reuse a rule of the other grammar", reused);
    std::printf("\n");
    if (!missing.empty()) std::printf("missing rules: %s\n", sRanges(missing).c_str());
}

// One line per rule: its number, the grammar file that holds it, and whether
// every hook it has is written.
bool sWriteRuleList(const Grammar &g, const std::string &path) {
    std::ofstream out(path);
    for (const Rule &r : g.rules) {
        bool pending = false;
        for (const Hook &h : r.hooks) pending |= h.pending && !h.name.empty();
        // Cutting at the last colon keeps any earlier colon as part of the path. A rule with no
        // named hooks is listed as written.
        out << r.number << " " << r.where.substr(0, r.where.rfind(':')) << " "
            << (pending ? "pending" : "written") << "\n";
    }
    // If the file could not be opened, the stream is already in a failed state, the writes above
    // do nothing, and the result is false.
    return (bool)out;
}
