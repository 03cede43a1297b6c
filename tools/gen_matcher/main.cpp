// Tree-pattern matcher generator: reads an instruction-selection grammar
// (a .brg file with its .binc includes) and the low-level operator list, checks
// the grammar and writes the bottom-up labeller, the closures of the chain
// rules, the rule, decode, leaf and text tables and the hook tables, and
// compiles the rule actions into a file of their own.
//
// Usage: gen_matcher [--complete] [--check-only] [--report] [--namespace NS]
//                    [--rule-list F] [--actions OUT-ACTIONS.cpp]
//                    OPERATORS.def GRAMMAR.brg OUT.h OUT.cpp INCLUDE-NAME
//   --complete    also check every fact that holds only for the whole grammar
//   --check-only  check, write nothing (OUT.h, OUT.cpp, INCLUDE-NAME omitted)
//   --report      print how many rules are in and which numbers are missing
//   --namespace   put every generated definition into that namespace
//   --rule-list F write one line per rule into F: "NUMBER FILE written|pending",
//                 pending when the rule has no action yet or a hook of it is
//                 not written
//   --actions F   write the compiled actions into F (needed when the grammar
//                 has actions; --check-only compiles them without writing)
// The grammar format is described at the top of select/extended/gen18-main.brg.

#include <cstdio>
#include <fstream>
#include <sstream>

#include "action_check.h"
#include "action_parse.h"
#include "action_write.h"
#include "checks.h"
#include "clobbers.h"
#include "labeller.h"
#include "places.h"
#include "reader.h"
#include "reuse.h"

namespace {

bool sWriteIfChanged(const std::string &path, const std::string &text) {
    std::ifstream old(path);
    if (old) {
        std::stringstream ss;
        ss << old.rdbuf();
        if (ss.str() == text) return true;
    }
    std::ofstream out(path);
    out << text;
    return (bool)out;
}

// Parses and checks every action, then compiles them (the compiler checks
// the operands); returns the actions file's text.
std::string sCompileActions(Writer &w, const std::string &include_name) {
    for (Rule &r : w.g.rules) {
        if (!r.has_action) continue;
        if (!sParseAction(r.action_text, r.file, r.action_line, r.action)) {
            r.action.clear();
            continue;
        }
        sCheckActionLeaves(w.g, r);
        sCheckActionBanks(w.g, r);
        sCheckActionBranches(w.g, r);
    }
    return sWriteActions(w, include_name);
}

// A rule without its action has no hooks 0 and 1 either: its leaves would be
// reduced without the destinations those hooks preset. Its hook 0 stands
// pending too, so that a reduction stops on entering the rule.
void sStopPendingRulesOnEntry(Grammar &g) {
    for (Rule &r : g.rules)
        if (r.hooks[2].pending && !r.has_action && r.hooks[0].name.empty())
            r.hooks[0] = Hook{"_action_0_rule_" + std::to_string(r.number), true};
}

}  // namespace

int main(int argc, char **argv) {
    bool complete = false, check_only = false, report = false;
    std::string ns, rule_list, actions;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--complete") complete = true;
        else if (a == "--check-only") check_only = true;
        else if (a == "--report") report = true;
        else if (a == "--namespace" && i + 1 < argc) ns = argv[++i];
        else if (a == "--rule-list" && i + 1 < argc) rule_list = argv[++i];
        else if (a == "--actions" && i + 1 < argc) actions = argv[++i];
        else args.push_back(a);
    }
    if (args.size() != (check_only ? 2u : 5u)) {
        std::fprintf(stderr,
                     "usage: gen_matcher [--complete] [--report] [--rule-list FILE] [--namespace NS] "
                     "[--actions OUT-ACTIONS.cpp] OPERATORS.def GRAMMAR.brg OUT.h OUT.cpp INCLUDE-NAME\n"
                     "       gen_matcher --check-only [--complete] [--report] [--rule-list FILE] "
                     "OPERATORS.def GRAMMAR.brg\n");
        return 2;
    }
    Grammar g;
    g.nts.push_back(Nonterminal{});
    sReadOperators(g, args[0]);
    sReadGrammar(g, args[1]);
    if (sErrorCount() == 0) sApplyReuse(g);
    sStopPendingRulesOnEntry(g);
    if (sErrorCount() == 0) sCheckConsistent(g);
    if (sErrorCount() == 0 && complete) sCheckComplete(g);
    if (sErrorCount() == 0) sCheckDestinations(g);
    if (sErrorCount() == 0) sCheckClobbers(g);

    Writer w{g, ns, 0, {}, {}};
    w.max_rule = g.expect_rules > 0 ? g.expect_rules : 0;
    if (!g.rules.empty() && g.rules.back().number > w.max_rule) w.max_rule = g.rules.back().number;
    w.by_number.assign(w.max_rule + 1, nullptr);
    for (const Rule &r : g.rules)
        if (r.number <= w.max_rule) w.by_number[r.number] = &r;
    std::string action_text;
    if (sErrorCount() == 0) action_text = sCompileActions(w, check_only ? "" : args[4]);

    if (report) sReport(g);
    if (sErrorCount()) {
        std::fprintf(stderr, "%s: %d error(s)\n", args[1].c_str(), sErrorCount());
        return 1;
    }
    if (!rule_list.empty() && !sWriteRuleList(g, rule_list)) {
        std::fprintf(stderr, "gen_matcher: cannot write %s\n", rule_list.c_str());
        return 1;
    }
    if (check_only) return 0;

    bool any_action = false;
    for (const Rule &r : g.rules) any_action |= r.has_action;
    if (any_action && actions.empty()) {
        std::fprintf(stderr, "gen_matcher: the grammar has actions: name their file with --actions\n");
        return 1;
    }
    std::ostringstream h, c;
    sWriteHeader(w, h);
    sWriteSource(w, c, args[4]);
    if (!sWriteIfChanged(args[2], h.str()) || !sWriteIfChanged(args[3], c.str()) ||
        (!actions.empty() && !sWriteIfChanged(actions, action_text))) {
        std::fprintf(stderr, "gen_matcher: cannot write the output\n");
        return 1;
    }
    return 0;
}
