// Tree-pattern matcher generator: reads an instruction-selection grammar
// (a .brg file with its .binc includes) and the low-level operator list, checks
// the grammar and writes the bottom-up labeller, the closures of the chain
// rules, the rule, decode, leaf and text tables and the hook tables.
//
// Usage: gen_matcher [--complete] [--check-only] [--report] [--namespace NS]
//                    OPERATORS.def GRAMMAR.brg OUT.h OUT.cpp INCLUDE-NAME
//   --complete    also check every fact that holds only for the whole grammar
//   --check-only  check, write nothing (OUT.h, OUT.cpp, INCLUDE-NAME omitted)
//   --report      print how many rules are in and which numbers are missing
//   --namespace   put every generated definition into that namespace
//   --rule-list F write one line per rule into F: "NUMBER FILE written|pending",
//                 pending when a hook of the rule has no action yet
// The grammar format is described at the top of select/extended/gen18-main.brg.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Operator {
    std::string name;
    int code = 0;
    int arity = 0;
};

struct PatNode {
    bool is_op = false;
    std::string name;
    int nt = 0;  // nonterminal number of a leaf
    std::vector<PatNode> kids;
};

struct Leaf {
    std::string path;  // "" the node itself, else a string of L and R
    int nt = 0;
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
};

struct Nonterminal {
    std::string name;
    int expect_rules = -1;
    int expect_width = -1;
    int count = 0;
    int width = 1;
    std::vector<int> rules;  // rule numbers, increasing
    bool has_closure = false;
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
    int expect_hooks[3] = {-1, -1, -1};
    std::map<std::string, int> expect_shapes;
    std::map<std::string, int> expect_ops;
    std::map<int, std::string> expect_texts;
    std::map<int, int> expect_index;
};

int s_errors = 0;

void sError(const std::string &where, const std::string &text) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), text.c_str());
    ++s_errors;
}

[[noreturn]] void sDie(const std::string &text) {
    std::fprintf(stderr, "gen_matcher: %s\n", text.c_str());
    std::exit(1);
}

bool sIsIdent(const std::string &s) {
    if (s.empty() || !(std::isalpha((unsigned char)s[0]) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum((unsigned char)c) || c == '_')) return false;
    return true;
}

std::string sTrim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string sDirOf(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

int sBitLength(int n) {
    int w = 0;
    while (n > 0) {
        ++w;
        n >>= 1;
    }
    return w < 1 ? 1 : w;
}

// ---------------------------------------------------------------- operators

void sReadOperators(Grammar &g, const std::string &path) {
    std::ifstream in(path);
    if (!in) sDie("cannot read " + path);
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        std::string t = sTrim(line);
        if (t.rfind("LL_OP(", 0) != 0) continue;
        size_t close = t.find(')');
        if (close == std::string::npos) sDie(path + ":" + std::to_string(lineno) + ": bad entry");
        std::stringstream fields(t.substr(6, close - 6));
        std::string name, code, arity;
        std::getline(fields, name, ',');
        std::getline(fields, code, ',');
        std::getline(fields, arity, ',');
        Operator op;
        op.name = sTrim(name);
        op.code = std::atoi(sTrim(code).c_str());
        op.arity = std::atoi(sTrim(arity).c_str());
        if (!sIsIdent(op.name) || op.arity < 0 || op.arity > 2)
            sDie(path + ":" + std::to_string(lineno) + ": bad entry");
        if (!g.ops.empty() && op.code != g.ops.back().code + 1)
            sDie(path + ":" + std::to_string(lineno) + ": operator codes must run without gaps");
        g.op_index[op.name] = (int)g.ops.size();
        g.ops.push_back(op);
    }
    if (g.ops.empty()) sDie("no operators in " + path);
}

// ------------------------------------------------------------------ grammar

// Splits a line into words; a double-quoted word keeps its blanks (quotes
// removed, flagged by a leading '"'). '#' outside quotes starts a comment.
std::vector<std::string> sWords(const std::string &line, const std::string &where) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                sError(where, "unterminated text");
                return {};
            }
            words.push_back("\"" + line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t\r#", i);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

bool sParsePattern(Grammar &g, const std::string &s, size_t &pos, PatNode &out) {
    size_t start = pos;
    while (pos < s.size() && (std::isalnum((unsigned char)s[pos]) || s[pos] == '_')) ++pos;
    out.name = s.substr(start, pos - start);
    if (out.name.empty()) return false;
    out.is_op = g.op_index.count(out.name) != 0;
    if (pos < s.size() && s[pos] == '(') {
        if (!out.is_op) return false;
        ++pos;
        for (;;) {
            PatNode kid;
            if (!sParsePattern(g, s, pos, kid)) return false;
            out.kids.push_back(kid);
            if (pos < s.size() && s[pos] == ',') {
                ++pos;
                continue;
            }
            if (pos < s.size() && s[pos] == ')') {
                ++pos;
                break;
            }
            return false;
        }
    }
    return true;
}

std::string sPatternText(const PatNode &p) {
    std::string t = p.name;
    if (!p.kids.empty()) {
        t += "(";
        for (size_t i = 0; i < p.kids.size(); ++i) t += (i ? "," : "") + sPatternText(p.kids[i]);
        t += ")";
    }
    return t;
}

void sNoteUse(Grammar &g, const std::string &name) {
    for (const std::string &n : g.first_seen)
        if (n == name) return;
    g.first_seen.push_back(name);
}

// Checks operators and arities, resolves nonterminal leaves, and collects the
// leaves and inner-operator tests below path.
bool sWalkPattern(Grammar &g, Rule &r, PatNode &p, const std::string &path, bool root) {
    if (p.is_op) {
        const Operator &op = g.ops[g.op_index[p.name]];
        if ((int)p.kids.size() != op.arity) {
            sError(r.where, "rule " + std::to_string(r.number) + ": " + p.name + " takes " +
                                std::to_string(op.arity) + " operand(s)");
            return false;
        }
        if (!root) r.tests.push_back({path, p.name});
        for (size_t i = 0; i < p.kids.size(); ++i)
            if (!sWalkPattern(g, r, p.kids[i], path + (i == 0 ? "L" : "R"), false)) return false;
        return true;
    }
    auto it = g.nt_index.find(p.name);
    if (it == g.nt_index.end()) {
        sError(r.where, "rule " + std::to_string(r.number) + ": undeclared nonterminal " + p.name);
        return false;
    }
    sNoteUse(g, p.name);
    p.nt = it->second;
    r.leaves.push_back({path, p.nt});
    return true;
}

bool sParseHook(const std::string &word, Hook &h) {
    std::string name = word;
    h.pending = false;
    if (!name.empty() && name[0] == '?') {
        h.pending = true;
        name = name.substr(1);
    }
    if (name == "-" && !h.pending) {
        h.name.clear();
        return true;
    }
    if (!sIsIdent(name)) return false;
    h.name = name;
    return true;
}

void sParseRule(Grammar &g, const std::vector<std::string> &w, const std::string &where,
                const std::string &line) {
    Rule r;
    r.where = where;
    r.number = std::atoi(w[0].c_str());
    if (std::to_string(r.number) != w[0] || r.number < 1) {
        sError(where, "bad rule number " + w[0]);
        return;
    }
    std::string rn = "rule " + std::to_string(r.number);
    if (w.size() < 3 || w[1][0] != '"') {
        sError(where, rn + ": expected the rule text in double quotes and a cost");
        return;
    }
    r.text = w[1].substr(1);
    size_t colon = r.text.find(": ");
    if (colon == std::string::npos) {
        sError(where, rn + ": text \"" + r.text + "\" is not of the form \"lhs: pattern\"");
        return;
    }
    r.lhs_name = r.text.substr(0, colon);
    std::string pattern = r.text.substr(colon + 2);
    auto lhs = g.nt_index.find(r.lhs_name);
    if (lhs == g.nt_index.end()) {
        sError(where, rn + ": undeclared nonterminal " + r.lhs_name);
        return;
    }
    r.lhs = lhs->second;
    size_t pos = 0;
    if (!sParsePattern(g, pattern, pos, r.pat) || pos != pattern.size() ||
        sPatternText(r.pat) != pattern) {
        sError(where, rn + ": malformed pattern \"" + pattern + "\"");
        return;
    }
    sNoteUse(g, r.lhs_name);
    if (!sWalkPattern(g, r, r.pat, "", true)) return;
    if (r.leaves.size() > 3) {
        sError(where, rn + ": more than three leaves");
        return;
    }
    r.chain = !r.pat.is_op;
    if (r.chain) {
        r.chain_rhs = r.pat.nt;
        if (r.chain_rhs == r.lhs) {
            sError(where, rn + ": chain rule onto itself");
            return;
        }
    }
    if (r.leaves.empty()) {
        r.shape = "-";
    } else {
        for (size_t i = 0; i < r.leaves.size(); ++i)
            r.shape += (i ? "," : "") + (r.leaves[i].path.empty() ? std::string(".") : r.leaves[i].path);
    }
    // The cost runs from the third word to the first hook keyword.
    size_t i = 2;
    std::string cost;
    while (i < w.size() && w[i] != "hook0" && w[i] != "hook1" && w[i] != "hook2")
        cost += (cost.empty() ? "" : " ") + w[i++];
    r.cost = cost;
    if (r.cost.empty()) {
        sError(where, rn + ": no cost");
        return;
    }
    r.hooks[2].name = "_action_2_rule_" + std::to_string(r.number);
    r.hooks[2].pending = true;
    bool seen[3] = {false, false, false};
    while (i < w.size()) {
        int k = w[i][4] - '0';
        if (i + 1 >= w.size() || seen[k] || !sParseHook(w[i + 1], r.hooks[k])) {
            sError(where, rn + ": bad " + w[i] + " entry");
            return;
        }
        seen[k] = true;
        i += 2;
    }
    if (r.hooks[2].name.empty()) {
        sError(where, rn + ": every rule has a hook 2");
        return;
    }
    (void)line;
    g.rules.push_back(r);
}

// Cost forms: a constant; "k if C else P"; or any expression.
bool sIsNumber(const std::string &s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit((unsigned char)c)) return false;
    return true;
}

bool sSplitConditional(const std::string &cost, std::string &k, std::string &c, std::string &p) {
    size_t at_if = cost.find(" if ");
    if (at_if == std::string::npos) return false;
    size_t at_else = cost.rfind(" else ");
    if (at_else == std::string::npos || at_else < at_if) return false;
    k = sTrim(cost.substr(0, at_if));
    c = sTrim(cost.substr(at_if + 4, at_else - at_if - 4));
    p = sTrim(cost.substr(at_else + 6));
    return !k.empty() && !c.empty() && !p.empty();
}

std::string sCostExpr(const std::string &cost) {
    std::string k, c, p;
    if (sSplitConditional(cost, k, c, p)) return "((" + c + ") ? (" + k + ") : (" + p + "))";
    return "(" + cost + ")";
}

void sReadGrammar(Grammar &g, const std::string &path, int depth) {
    if (depth > 8) sDie(path + ": includes nested too deeply");
    std::ifstream in(path);
    if (!in) sDie("cannot read " + path);
    std::string base = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        std::string where = base + ":" + std::to_string(lineno);
        std::vector<std::string> w = sWords(line, where);
        if (w.empty()) continue;
        const std::string &d = w[0];
        auto need = [&](size_t n) {
            if (w.size() != n) sError(where, "wrong number of fields for " + d);
            return w.size() == n;
        };
        if (std::isdigit((unsigned char)d[0])) {
            sParseRule(g, w, where, line);
        } else if (d == "%include") {
            if (need(2) && w[1][0] == '"') sReadGrammar(g, sDirOf(path) + "/" + w[1].substr(1), depth + 1);
        } else if (d == "%nonterm") {
            // %nonterm NUMBER NAME RULES WIDTH
            if (!need(5)) continue;
            int number = std::atoi(w[1].c_str());
            if (number != (int)g.nts.size()) {
                sError(where, "nonterminal " + w[2] + " is declared as number " + w[1] + ", expected " +
                                  std::to_string(g.nts.size()));
                continue;
            }
            if (!sIsIdent(w[2]) || g.nt_index.count(w[2]) || g.op_index.count(w[2])) {
                sError(where, "bad or repeated nonterminal " + w[2]);
                continue;
            }
            Nonterminal nt;
            nt.name = w[2];
            nt.expect_rules = std::atoi(w[3].c_str());
            nt.expect_width = std::atoi(w[4].c_str());
            g.nt_index[nt.name] = number;
            g.nts.push_back(nt);
        } else if (d == "%nokids" || d == "%fatal") {
            for (size_t i = 1; i < w.size(); ++i) {
                if (!g.op_index.count(w[i])) sError(where, "unknown operator " + w[i]);
                (d == "%nokids" ? g.nokids : g.fatal_ops).insert(w[i]);
            }
        } else if (d == "%expect") {
            // %expect rules|chains|closures|hook0|hook1 N; %expect shape SHAPE N;
            // %expect operator OP N; %expect text RULE "TEXT"; %expect index RULE N
            static const std::map<std::string, size_t> s_fields = {
                {"rules", 3}, {"chains", 3}, {"closures", 3}, {"hook0", 3}, {"hook1", 3},
                {"shape", 4}, {"operator", 4}, {"text", 4}, {"index", 4}};
            auto f = w.size() >= 2 ? s_fields.find(w[1]) : s_fields.end();
            if (f == s_fields.end()) {
                sError(where, "unknown %expect entry");
                continue;
            }
            if (!need(f->second)) continue;
            const std::string &what = w[1];
            int n = std::atoi(w.back().c_str());
            if (what == "rules") g.expect_rules = n;
            else if (what == "chains") g.expect_chains = n;
            else if (what == "closures") g.expect_closures = n;
            else if (what == "hook0") g.expect_hooks[0] = n;
            else if (what == "hook1") g.expect_hooks[1] = n;
            else if (what == "shape") g.expect_shapes[w[2]] = n;
            else if (what == "operator") {
                if (!g.op_index.count(w[2])) sError(where, "unknown operator " + w[2]);
                g.expect_ops[w[2]] = n;
            } else if (what == "text") {
                if (w[3][0] != '"') sError(where, "%expect text needs the text in double quotes");
                else g.expect_texts[std::atoi(w[2].c_str())] = w[3].substr(1);
            } else {
                g.expect_index[std::atoi(w[2].c_str())] = n;
            }
        } else {
            sError(where, "unknown entry " + d);
        }
    }
}

// ------------------------------------------------------------------- checks

std::string sRanges(const std::vector<int> &numbers) {
    std::string out;
    size_t i = 0;
    while (i < numbers.size()) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        out += (out.empty() ? "" : ", ") + std::to_string(numbers[i]);
        if (j > i) out += "-" + std::to_string(numbers[j]);
        i = j + 1;
    }
    return out;
}

// Checks that hold for any subset of the grammar, and derives the tables.
void sCheckConsistent(Grammar &g) {
    if (g.nts.size() < 2) sError("grammar", "no nonterminals declared");
    int max_rule = g.expect_rules > 0 ? g.expect_rules : 0;
    int last = 0;
    for (Rule &r : g.rules) {
        std::string rn = "rule " + std::to_string(r.number);
        if (r.number <= last)
            sError(r.where, rn + (r.number == last ? " appears twice" : " is out of order (after rule " +
                                                                          std::to_string(last) + ")"));
        last = r.number > last ? r.number : last;
        if (max_rule && r.number > max_rule)
            sError(r.where, rn + " is beyond the last rule " + std::to_string(max_rule));
        if (r.chain && !sIsNumber(r.cost)) sError(r.where, rn + ": a chain rule's cost is a constant");
        std::string k, c, p;
        if ((r.cost.find(" if ") != std::string::npos || r.cost.find(" else ") != std::string::npos) &&
            !sSplitConditional(r.cost, k, c, p))
            sError(r.where, rn + ": malformed conditional cost \"" + r.cost + "\"");
        auto t = g.expect_texts.find(r.number);
        if (t != g.expect_texts.end() && t->second != r.text)
            sError(r.where, rn + " should read \"" + t->second + "\", not \"" + r.text + "\"");
        if (r.pat.is_op && (g.fatal_ops.count(r.pat.name) || g.nokids.count(r.pat.name)))
            sError(r.where, rn + ": " + r.pat.name + " has no labeller");
        Nonterminal &nt = g.nts[r.lhs];
        nt.rules.push_back(r.number);
        r.index = (int)nt.rules.size();
        if (r.chain) g.nts[r.chain_rhs].has_closure = true;
    }
    for (size_t n = 1; n < g.nts.size(); ++n) {
        Nonterminal &nt = g.nts[n];
        nt.count = (int)nt.rules.size();
        nt.width = sBitLength(nt.count);
        if (nt.expect_rules >= 0 && nt.count > nt.expect_rules)
            sError("grammar", "nonterminal " + nt.name + " has " + std::to_string(nt.count) +
                                  " rules, more than its " + std::to_string(nt.expect_rules) +
                                  " (last: rule " + std::to_string(nt.rules.back()) + ")");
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

// Facts of the whole grammar.
void sCheckComplete(Grammar &g) {
    std::vector<int> missing;
    std::set<int> have;
    for (const Rule &r : g.rules) have.insert(r.number);
    for (int n = 1; n <= g.expect_rules; ++n)
        if (!have.count(n)) missing.push_back(n);
    if (g.expect_rules < 0) sError("grammar", "no %expect rules");
    if (!missing.empty())
        sError("grammar", std::to_string(g.rules.size()) + " of " + std::to_string(g.expect_rules) +
                              " rules; missing rules " + sRanges(missing));
    for (size_t n = 1; n < g.nts.size(); ++n) {
        const Nonterminal &nt = g.nts[n];
        if (nt.count != nt.expect_rules)
            sError("grammar", "nonterminal " + nt.name + " has " + std::to_string(nt.count) +
                                  " rules, not " + std::to_string(nt.expect_rules));
        if (nt.width != nt.expect_width)
            sError("grammar", "nonterminal " + nt.name + " has field width " + std::to_string(nt.width) +
                                  ", not " + std::to_string(nt.expect_width));
    }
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
    for (size_t n = 1; n < g.nts.size(); ++n) closures += g.nts[n].has_closure;
    if (g.expect_chains >= 0 && chains != g.expect_chains)
        sError("grammar", std::to_string(chains) + " chain rules, not " + std::to_string(g.expect_chains));
    if (g.expect_closures >= 0 && closures != g.expect_closures)
        sError("grammar", std::to_string(closures) + " closures, not " + std::to_string(g.expect_closures));
    std::map<std::string, int> shapes;
    for (const Rule &r : g.rules) shapes[r.shape]++;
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
    int top = g.expect_rules > 0 ? g.expect_rules : (g.rules.empty() ? 0 : g.rules.back().number);
    for (int n = 1; n <= top; ++n)
        if (!have.count(n)) missing.push_back(n);
    int pending = 0;
    for (const Rule &r : g.rules)
        for (const Hook &h : r.hooks) pending += h.pending && !h.name.empty();
    std::printf("%zu of %d rules; %d hooks without an action yet\n", g.rules.size(), top, pending);
    if (!missing.empty()) std::printf("missing rules: %s\n", sRanges(missing).c_str());
}

// ------------------------------------------------------------------- output

// Operators named by %fatal have no labeller: labelling one is a fatal error.
bool sLabelled(const Grammar &g, const Operator &op) { return !g.fatal_ops.count(op.name); }

std::string sNodeExpr(const std::string &path) {
    std::string e = "node";
    for (char c : path) e += c == 'L' ? "->left" : "->right";
    return e;
}

struct Writer {
    Grammar &g;
    std::string ns;
    int max_rule = 0;
    std::vector<const Rule *> by_number;  // [0..max_rule]
};

void sWriteHeader(Writer &w, std::ostream &h) {
    Grammar &g = w.g;
    h << "// Generated by gen_matcher from the instruction-selection grammar; do not edit.\n"
         "#pragma once\n#include <cstdint>\n\nstruct pcodell_t;\n\n";
    if (!w.ns.empty()) h << "namespace " << w.ns << " {\n\n";
    h << "enum {\n";
    for (size_t n = 1; n < g.nts.size(); ++n) h << "    brg_nt_" << g.nts[n].name << " = " << n << ",\n";
    h << "};\n#define BRG_NT_COUNT " << g.nts.size() - 1 << "\n#define BRG_RULE_MAX " << w.max_rule
      << "\n\n";
    h << "// Per-node labelling state: a cost per nonterminal (0x7fff: not derivable)\n"
         "// and the index of the rule that gives it among the rules of that\n"
         "// nonterminal (0: none).\n"
         "struct match_state {\n    int16_t cost["
      << g.nts.size() << "];\n    struct {\n";
    for (size_t n = 1; n < g.nts.size(); ++n)
        h << "        unsigned " << g.nts[n].name << " : " << g.nts[n].width << ";\n";
    h << "    } rule;\n};\n\n";
    h << "extern const char *const _string[" << w.max_rule + 1 << "];\n";
    h << "extern const char *const _ntname[" << g.nts.size() + 1 << "];\n";
    h << "extern const short *const _nts[" << w.max_rule + 1 << "];\n";
    for (size_t n = 1; n < g.nts.size(); ++n)
        h << "extern const short _decode_" << g.nts[n].name << "[" << g.nts[n].count + 1 << "];\n";
    h << "\nint _rule(const match_state *state, int goal);\n";
    h << "void _kids(pcodell_t *node, int rule, pcodell_t **kids);\n";
    h << "void _label(pcodell_t *node);\n";
    for (const Operator &op : g.ops)
        if (sLabelled(g, op))
            h << "void _label_" << op.name << "(pcodell_t *node);\n";
    for (size_t n = 1; n < g.nts.size(); ++n)
        if (g.nts[n].has_closure) h << "void _closure_" << g.nts[n].name << "(pcodell_t *node, int c);\n";
    h << "\ntypedef void (*brg_action)(pcodell_t *node);\n";
    for (int k = 0; k < 3; ++k) h << "extern const brg_action _action_" << k << "_tbl[" << w.max_rule + 1 << "];\n";
    h << "// Run hook 0, 1 or 2 of a rule; nothing when the rule has no such hook.\n";
    for (int k = 0; k < 3; ++k) h << "void _action_" << k << "(int rule, pcodell_t *node);\n";
    if (!w.ns.empty()) h << "\n}  // namespace " << w.ns << "\n";
}

void sWriteRecord(std::ostream &o, const Grammar &g, int lhs, int index, const std::string &cost,
                  const char *indent) {
    const Nonterminal &nt = g.nts[lhs];
    o << indent << "if (" << cost << " < s->cost[" << lhs << "]) {\n";
    o << indent << "    s->cost[" << lhs << "] = (int16_t)(" << cost << ");\n";
    o << indent << "    s->rule." << nt.name << " = " << index << ";\n";
    if (nt.has_closure) o << indent << "    _closure_" << nt.name << "(node, " << cost << ");\n";
    o << indent << "}\n";
}

std::string sEscape(const std::string &s) {
    std::string o;
    for (char c : s) {
        if (c == '"' || c == '\\') o += '\\';
        o += c;
    }
    return o;
}

void sWriteSource(Writer &w, std::ostream &o, const std::string &include_name) {
    Grammar &g = w.g;
    o << "// Generated by gen_matcher from the instruction-selection grammar; do not edit.\n"
         "#include \""
      << include_name
      << "\"\n\n#include <cstdio>\n#include <cstdlib>\n\n#include \"support/cerror.h\"\n"
         "#include \"translate/pcodell.h\"\n#include \"select/matchfatal.h\"\n"
         "#include \"select/labelcost.h\"\n#include \"select/gen18-notation.h\"\n\n";
    if (!w.ns.empty()) o << "namespace " << w.ns << " {\n\n";
    o << "// The node's state; the same type unless the matcher lives in a namespace.\n"
         "static inline match_state *s_state(pcodell_t *node) {\n"
         "    return reinterpret_cast<match_state *>(node->state);\n}\n\n";

    // Rule texts, nonterminal names, leaf lists, decode tables.
    o << "const char *const _string[" << w.max_rule + 1 << "] = {\n    \"\",\n";
    for (int n = 1; n <= w.max_rule; ++n)
        o << "    \"" << (w.by_number[n] ? sEscape(w.by_number[n]->text) : "") << "\",\n";
    o << "};\n\nconst char *const _ntname[" << g.nts.size() + 1 << "] = {\n    \"\",\n";
    for (size_t n = 1; n < g.nts.size(); ++n) o << "    \"" << g.nts[n].name << "\",\n";
    o << "    nullptr,\n};\n\n";
    std::map<std::string, int> leaf_lists;
    o << "static const short s_nts_0[] = {0};\n";
    leaf_lists[""] = 0;
    for (const Rule &r : g.rules) {
        std::string key;
        for (const Leaf &l : r.leaves) key += std::to_string(l.nt) + ", ";
        if (leaf_lists.count(key)) continue;
        int id = (int)leaf_lists.size();
        leaf_lists[key] = id;
        o << "static const short s_nts_" << id << "[] = {" << key << "0};\n";
    }
    o << "\nconst short *const _nts[" << w.max_rule + 1 << "] = {\n";
    for (int n = 0; n <= w.max_rule; ++n) {
        std::string key;
        if (w.by_number[n])
            for (const Leaf &l : w.by_number[n]->leaves) key += std::to_string(l.nt) + ", ";
        o << "    s_nts_" << leaf_lists[key] << ",\n";
    }
    o << "};\n\n";
    for (size_t n = 1; n < g.nts.size(); ++n) {
        o << "const short _decode_" << g.nts[n].name << "[" << g.nts[n].count + 1 << "] = {0";
        for (int r : g.nts[n].rules) o << ", " << r;
        o << "};\n";
    }

    // _rule.
    o << "\nint _rule(const match_state *state, int goal) {\n"
         "    if (goal < 1 || goal > "
      << g.nts.size() - 1
      << ") ::fatal(\"_rule\", \"Bad goal nonterminal %d\\n\", goal);\n"
         "    if (!state) return 0;\n    switch (goal) {\n";
    for (size_t n = 1; n < g.nts.size(); ++n)
        o << "    case " << n << ": return _decode_" << g.nts[n].name << "[state->rule." << g.nts[n].name
          << "];\n";
    o << "    }\n    return 0;\n}\n\n";

    // _kids: one leaf shape per rule.
    o << "static const unsigned char s_shape[" << w.max_rule + 1 << "] = {\n    0xff,\n";
    std::map<std::string, int> shape_id;
    std::vector<const Rule *> shape_example;
    for (int n = 1; n <= w.max_rule; ++n) {
        const Rule *r = w.by_number[n];
        int id = 0xff;
        if (r) {
            auto it = shape_id.find(r->shape);
            if (it == shape_id.end()) {
                id = (int)shape_id.size();
                shape_id[r->shape] = id;
                shape_example.push_back(r);
            } else {
                id = it->second;
            }
        }
        o << "    " << id << ",\n";
    }
    o << "};\n\nvoid _kids(pcodell_t *node, int rule, pcodell_t **kids) {\n"
         "    if (!node) ::fatal(\"_kids\", \"Null tree\\n\", 0);\n"
         "    if (!kids) ::fatal(\"_kids\", \"Null kids\\n\", 0);\n"
         "    if (rule < 1 || rule > "
      << w.max_rule
      << " || s_shape[rule] == 0xff) ::fatal(\"_kids\", \"Bad rule number %d\\n\", rule);\n"
         "    switch (s_shape[rule]) {\n";
    for (size_t id = 0; id < shape_example.size(); ++id) {
        o << "    case " << id << ":  // " << shape_example[id]->shape << "\n";
        const Rule *r = shape_example[id];
        for (size_t i = 0; i < r->leaves.size(); ++i)
            o << "        kids[" << i << "] = " << sNodeExpr(r->leaves[i].path) << ";\n";
        o << "        break;\n";
    }
    o << "    }\n}\n\n";

    // Closures, last chain rule first.
    for (size_t n = 1; n < g.nts.size(); ++n) {
        if (!g.nts[n].has_closure) continue;
        o << "void _closure_" << g.nts[n].name << "(pcodell_t *node, int c) {\n"
             "    match_state *s = s_state(node);\n";
        for (auto it = g.rules.rbegin(); it != g.rules.rend(); ++it) {
            if (!it->chain || it->chain_rhs != (int)n) continue;
            o << "    // " << it->number << " " << it->text << "\n";
            sWriteRecord(o, g, it->lhs, it->index, "c + " + it->cost, "    ");
        }
        o << "}\n\n";
    }

    // Labellers, rules in increasing order.
    for (const Operator &op : g.ops) {
        if (!sLabelled(g, op)) continue;
        o << "void _label_" << op.name << "(pcodell_t *node) {\n";
        std::vector<const Rule *> rules;
        bool dynamic = false;
        for (const Rule &r : g.rules)
            if (r.pat.is_op && r.pat.name == op.name) {
                rules.push_back(&r);
                dynamic |= !sIsNumber(r.cost);
            }
        if (rules.empty()) {
            o << "    (void)node;\n}\n\n";
            continue;
        }
        o << "    match_state *s = s_state(node);\n";
        if (dynamic) o << "    [[maybe_unused]] const auto &data = node->data;\n";
        for (const Rule *r : rules) {
            o << "    // " << r->number << " " << r->text << "\n";
            std::string sum;
            for (const Leaf &l : r->leaves) sum += "(int)s_state(" + sNodeExpr(l.path) + ")->cost[" + std::to_string(l.nt) + "] + ";
            sum += sIsNumber(r->cost) ? r->cost : sCostExpr(r->cost);
            const char *indent = "    ";
            if (!r->tests.empty()) {
                o << "    if (";
                for (size_t i = 0; i < r->tests.size(); ++i)
                    o << (i ? " && " : "") << sNodeExpr(r->tests[i].first) << "->opcode == " << r->tests[i].second;
                o << ") {\n";
                indent = "        ";
            } else {
                o << "    {\n";
                indent = "        ";
            }
            o << indent << "int c = " << sum << ";\n";
            sWriteRecord(o, g, r->lhs, r->index, "c", indent);
            o << "    }\n";
        }
        o << "}\n\n";
    }

    // _label: kids first, then the operator's labeller.
    const Operator &first = g.ops.front();
    o << "typedef void (*s_labeller)(pcodell_t *node);\n"
         "static const struct {\n    unsigned char kids;\n    s_labeller label;\n} s_dispatch["
      << g.ops.size() << "] = {\n";
    for (const Operator &op : g.ops) {
        if (!sLabelled(g, op)) {
            o << "    {0, nullptr},  // " << op.name << "\n";
            continue;
        }
        int kids = g.nokids.count(op.name) ? 0 : op.arity;
        o << "    {" << kids << ", _label_" << op.name << "},\n";
    }
    o << "};\n\nvoid _label(pcodell_t *node) {\n"
         "    if (!node) ::fatal(\"_label\", \"Null tree\\n\", 0);\n"
         "    match_state *s = (match_state *)calloc(1, sizeof(match_state));\n"
         "    if (!s) post_error(101);\n"
         "    node->state = reinterpret_cast<::match_state *>(s);\n"
         "    for (int n = 1; n <= "
      << g.nts.size() - 1
      << "; ++n) s->cost[n] = 0x7fff;\n"
         "    int at = node->opcode - "
      << first.code
      << ";\n"
         "    if (at < 0 || at >= "
      << g.ops.size()
      << " || !s_dispatch[at].label) ::fatal(\"_label\", \"Bad terminal %d\\n\", node->opcode);\n"
         "    if (s_dispatch[at].kids >= 1) _label(node->left);\n"
         "    if (s_dispatch[at].kids >= 2) _label(node->right);\n"
         "    s_dispatch[at].label(node);\n}\n\n";

    // Hook tables.
    std::set<std::string> declared;
    for (const Rule &r : g.rules)
        for (const Hook &hk : r.hooks)
            if (!hk.name.empty() && !hk.pending && declared.insert(hk.name).second)
                o << "void " << hk.name << "(pcodell_t *node);\n";
    o << "\n// Stands for a hook whose action is not written yet.\n"
         "static void s_action_pending(pcodell_t *) {}\n\n";
    for (int k = 0; k < 3; ++k) {
        o << "const brg_action _action_" << k << "_tbl[" << w.max_rule + 1 << "] = {\n    nullptr,\n";
        for (int n = 1; n <= w.max_rule; ++n) {
            const Rule *r = w.by_number[n];
            if (!r || r->hooks[k].name.empty()) {
                o << "    nullptr,\n";
            } else if (r->hooks[k].pending) {
                o << "    s_action_pending,  // " << n << " " << r->hooks[k].name << "\n";
            } else {
                o << "    " << r->hooks[k].name << ",  // " << n << "\n";
            }
        }
        o << "};\n\n";
    }
    o << "static void s_run(const brg_action *table, int rule, pcodell_t *node) {\n"
         "    if (rule < 0 || rule > "
      << w.max_rule
      << " || !table[rule]) return;\n"
         "    if (table[rule] == s_action_pending) {\n"
         "        char text[64];\n"
         "        snprintf(text, sizeof text, \"rule %d has no action yet\", rule);\n"
         "        post_error(100, text);\n"
         "        return;\n"
         "    }\n"
         "    table[rule](node);\n}\n\n";
    for (int k = 0; k < 3; ++k)
        o << "void _action_" << k << "(int rule, pcodell_t *node) { s_run(_action_" << k
          << "_tbl, rule, node); }\n";
    if (!w.ns.empty()) o << "\n}  // namespace " << w.ns << "\n";
}

// One line per rule: its number, the grammar file that holds it, and whether
// every hook it has is written.
bool sWriteRuleList(const Grammar &g, const std::string &path) {
    std::ofstream out(path);
    for (const Rule &r : g.rules) {
        bool pending = false;
        for (const Hook &h : r.hooks) pending |= h.pending && !h.name.empty();
        out << r.number << " " << r.where.substr(0, r.where.rfind(':')) << " "
            << (pending ? "pending" : "written") << "\n";
    }
    return (bool)out;
}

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

}  // namespace

int main(int argc, char **argv) {
    bool complete = false, check_only = false, report = false;
    std::string ns, rule_list;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--complete") complete = true;
        else if (a == "--check-only") check_only = true;
        else if (a == "--report") report = true;
        else if (a == "--namespace" && i + 1 < argc) ns = argv[++i];
        else if (a == "--rule-list" && i + 1 < argc) rule_list = argv[++i];
        else args.push_back(a);
    }
    if (args.size() != (check_only ? 2u : 5u)) {
        std::fprintf(stderr,
                     "usage: gen_matcher [--complete] [--report] [--rule-list FILE] [--namespace NS] "
                     "OPERATORS.def GRAMMAR.brg OUT.h OUT.cpp INCLUDE-NAME\n"
                     "       gen_matcher --check-only [--complete] [--report] [--rule-list FILE] "
                     "OPERATORS.def GRAMMAR.brg\n");
        return 2;
    }
    Grammar g;
    g.nts.push_back(Nonterminal{});
    sReadOperators(g, args[0]);
    sReadGrammar(g, args[1], 0);
    if (s_errors == 0) sCheckConsistent(g);
    if (s_errors == 0 && complete) sCheckComplete(g);
    if (report) sReport(g);
    if (s_errors) {
        std::fprintf(stderr, "%s: %d error(s)\n", args[1].c_str(), s_errors);
        return 1;
    }
    if (!rule_list.empty() && !sWriteRuleList(g, rule_list)) {
        std::fprintf(stderr, "gen_matcher: cannot write %s\n", rule_list.c_str());
        return 1;
    }
    if (check_only) return 0;

    Writer w{g, ns, 0, {}};
    w.max_rule = g.expect_rules > 0 ? g.expect_rules : (g.rules.empty() ? 0 : g.rules.back().number);
    w.by_number.assign(w.max_rule + 1, nullptr);
    for (const Rule &r : g.rules) w.by_number[r.number] = &r;
    std::ostringstream h, c;
    sWriteHeader(w, h);
    sWriteSource(w, c, args[4]);
    if (!sWriteIfChanged(args[2], h.str()) || !sWriteIfChanged(args[3], c.str())) {
        std::fprintf(stderr, "gen_matcher: cannot write the output\n");
        return 1;
    }
    return 0;
}
