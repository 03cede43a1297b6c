// The grammar reader: one entry per line, '#' comments, rules with their
// cost, hooks and an optional action in braces that may run over several
// lines, and the directives %include, %nonterm, %kind, %nokids, %fatal and
// %expect. The format is described at the top of select/extended/gen18-main.brg.
#include "reader.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Fills one Grammar from the operator list and the grammar files in a single pass from top to
// bottom. sReadOperators must run first, because a pattern name counts as an operator exactly when
// it is in g.op_index. sReadGrammar takes a rule's braced action off the line, splits the rest
// into words and hands them to the parser for that entry; an include recurses into the same
// Grammar, so its entries land where the include stands. Nonterminals must be declared before
// rules or kinds use them. Faults in entries mostly go to sError and reading continues, so one run
// can report several.
std::string sDirOf(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Used for the file name in messages and in Rule::file: "select/extended/gen18-main.brg" becomes
// "gen18-main.brg".
std::string sBaseName(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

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
                // The caller sees an empty list and skips the line as if it were blank; the error
                // is already reported.
                sError(where, "unterminated text");
                return {};
            }
            // The leading quote is kept as a mark without a closing one. It also keeps an empty
            // text from becoming an empty word, so callers may read the first character of any
            // word.
            words.push_back("\"" + line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // A quote is not a stop here, so one in the middle of a word stays part of it; '#' is,
            // so "5#note" yields the word "5".
            size_t end = line.find_first_of(" \t\r#", i);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// Follows an action's text from just after its opening brace: quoted texts
// are kept whole, '#' comments are dropped up to the end of their line, and
// braces nest. Collects into text until the matching closing brace.
struct ActionScan {
    // Starts at 1 for the opening brace, which the caller has already passed. It lives in the
    // struct because the nesting must carry over from line to line.
    int depth = 1;
    std::string text;
    // Feeds one line (without its newline) from position at; returns the
    // position just past the closing brace, or npos when the action goes on.
    size_t feed(const std::string &line, size_t at, const std::string &where) {
        size_t i = at;
        while (i < line.size()) {
            char c = line[i];
            if (c == '#') break;
            if (c == '"' || c == '\'') {
                // A backslash skips the character after it, so an escaped quote does not end the
                // text. The jump of 2 can step past the end of the line, hence the >= test below.
                size_t end = i + 1;
                while (end < line.size() && line[end] != c) end += line[end] == '\\' ? 2 : 1;
                if (end >= line.size()) {
                    sError(where, "unterminated text in an action");
                    text += line.substr(i);
                    return std::string::npos;
                }
                text += line.substr(i, end - i + 1);
                i = end + 1;
                continue;
            }
            // Inner braces are counted and copied into text; the brace that brings depth to 0
            // returns before the copy, so the action text does not contain it.
            if (c == '{') ++depth;
            if (c == '}' && --depth == 0) return i + 1;
            text += c;
            ++i;
        }
        // The newline is added even when a comment cut the line short, so that lines in the text
        // keep step with lines in the file, counted from Rule::action_line.
        text += '\n';
        return std::string::npos;
    }
};

// The position of the brace that opens a rule's action: the first '{'
// outside quotes and before a comment; npos when the rule has none.
size_t sActionStart(const std::string &line) {
    // Quotes simply toggle, with no escapes, as in sWords; a brace inside the quoted rule text
    // therefore does not start an action.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        else if (!quoted && line[i] == '#') return std::string::npos;
        else if (!quoted && line[i] == '{') return i;
    }
    return std::string::npos;
}

// Recursive descent over NAME or NAME(kid,...), moving pos past what it consumed. No blanks are
// skipped: in "A(x, y)" the second kid starts at the blank, gets an empty name and fails. An
// operator without operands is written without parentheses, since "A()" fails the same way.
bool sParsePattern(Grammar &g, const std::string &s, size_t &pos, PatNode &out) {
    size_t start = pos;
    while (pos < s.size() && (std::isalnum((unsigned char)s[pos]) || s[pos] == '_')) ++pos;
    out.name = s.substr(start, pos - start);
    if (out.name.empty()) return false;
    // There is no ambiguity with nonterminals, because sParseNonterm refuses a name that is
    // already an operator. Arity is left to sWalkPattern.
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

// Inverse of sParsePattern: it writes the tree back without blanks, so sParseRule can compare it
// with the source text.
std::string sPatternText(const PatNode &p) {
    std::string t = p.name;
    if (!p.kids.empty()) {
        t += "(";
        for (size_t i = 0; i < p.kids.size(); ++i) t += (i ? "," : "") + sPatternText(p.kids[i]);
        t += ")";
    }
    return t;
}

// Records names in the order they first appear in rules; sParseRule notes the left side before the
// leaves, which follow from left to right.
void sNoteUse(Grammar &g, const std::string &name) {
    for (const std::string &n : g.first_seen)
        if (n == name) return;
    g.first_seen.push_back(name);
}

// Checks operators and arities, resolves nonterminal leaves, and collects the
// leaves and inner-operator tests below path.
bool sWalkPattern(Grammar &g, Rule &r, PatNode &p, const std::string &path, const std::string &parent) {
    if (p.is_op) {
        const Operator &op = g.ops[g.op_index[p.name]];
        if ((int)p.kids.size() != op.arity) {
            sError(r.where, "rule " + std::to_string(r.number) + ": " + p.name + " takes " +
                                std::to_string(op.arity) + " operand(s)");
            return false;
        }
        // The root has an empty path and gets no test. For "x: A(y,B(z))" the test is B at "R",
        // and the leaves are y at "L" and z at "RL".
        if (!path.empty()) r.tests.push_back({path, p.name});
        // Two letters are enough because sReadOperators refuses an arity above 2. The arity check
        // above has to come first for the same reason.
        for (size_t i = 0; i < p.kids.size(); ++i)
            if (!sWalkPattern(g, r, p.kids[i], path + (i == 0 ? "L" : "R"), p.name)) return false;
        return true;
    }
    auto it = g.nt_index.find(p.name);
    if (it == g.nt_index.end()) {
        sError(r.where, "rule " + std::to_string(r.number) + ": undeclared nonterminal " + p.name);
        return false;
    }
    sNoteUse(g, p.name);
    p.nt = it->second;
    // Leaves are appended from left to right; sPlaceKind and sPlaceBytes rely on that numbering,
    // with place 1 being leaves[0].
    r.leaves.push_back({path, p.nt, parent});
    return true;
}

bool sParseHook(const std::string &word, Hook &h) {
    std::string name = word;
    // Hook 2 comes in as pending by default, so the flag must be cleared here; a name without '?'
    // means the hook is written.
    h.pending = false;
    if (!name.empty() && name[0] == '?') {
        h.pending = true;
        name = name.substr(1);
    }
    // "-" stands for no hook and cannot be combined with '?': "?-" goes on to the identifier test
    // instead.
    if (name == "-" && !h.pending) {
        h.name.clear();
        return true;
    }
    if (!sIsIdent(name)) return false;
    h.name = name;
    return true;
}

// Parses the words of a rule line (the action, if any, already taken off).
bool sParseRule(Grammar &g, const std::vector<std::string> &w, Rule &r) {
    const std::string &where = r.where;
    r.number = std::atoi(w[0].c_str());
    // Converting back catches what atoi lets through: "12x" becomes 12 and "007" becomes 7, and
    // neither matches its word.
    if (std::to_string(r.number) != w[0] || r.number < 1) {
        sError(where, "bad rule number " + w[0]);
        return false;
    }
    std::string rn = "rule " + std::to_string(r.number);
    if (w.size() < 3 || w[1][0] != '"') {
        sError(where, rn + ": expected the rule text in double quotes and a cost");
        return false;
    }
    r.text = w[1].substr(1);
    size_t colon = r.text.find(": ");
    // The separator is a colon and one blank, so "x:y" is refused.
    if (colon == std::string::npos) {
        sError(where, rn + ": text \"" + r.text + "\" is not of the form \"lhs: pattern\"");
        return false;
    }
    r.lhs_name = r.text.substr(0, colon);
    std::string pattern = r.text.substr(colon + 2);
    auto lhs = g.nt_index.find(r.lhs_name);
    if (lhs == g.nt_index.end()) {
        sError(where, rn + ": undeclared nonterminal " + r.lhs_name);
        return false;
    }
    r.lhs = lhs->second;
    size_t pos = 0;
    // The pattern has to be used up to its last character; without the pos test, text trailing
    // after a complete pattern would go unnoticed.
    if (!sParsePattern(g, pattern, pos, r.pat) || pos != pattern.size() || sPatternText(r.pat) != pattern) {
        sError(where, rn + ": malformed pattern \"" + pattern + "\"");
        return false;
    }
    sNoteUse(g, r.lhs_name);
    if (!sWalkPattern(g, r, r.pat, "", "")) return false;
    if (r.leaves.size() > 3) {
        sError(where, rn + ": more than three leaves");
        return false;
    }
    r.chain = !r.pat.is_op;
    if (r.chain) {
        // sWalkPattern has already resolved r.pat.nt, so this must come after it. Here only the
        // direct loop "x: x" is refused; a cycle through several chain rules passes.
        r.chain_rhs = r.pat.nt;
        if (r.chain_rhs == r.lhs) {
            sError(where, rn + ": chain rule onto itself");
            return false;
        }
    }
    if (r.leaves.empty()) {
        r.shape = "-";
    } else {
        // The leaf paths joined by commas, with "." for the leaf of a chain rule, whose path is
        // empty: "x: A(y,B(z))" gives "L,RL" and "x: y" gives ".".
        for (size_t i = 0; i < r.leaves.size(); ++i)
            r.shape += (i ? "," : "") + (r.leaves[i].path.empty() ? std::string(".") : r.leaves[i].path);
    }
    // The cost runs from the third word to the first hook keyword.
    size_t i = 2;
    std::string cost;
    // The words are joined by single blanks, so spacing in the source does not matter and comments
    // are already gone. The hook keywords and "reuse" cannot occur as words of a cost.
    while (i < w.size() && w[i] != "hook0" && w[i] != "hook1" && w[i] != "hook2" && w[i] != "reuse")
        cost += (cost.empty() ? "" : " ") + w[i++];
    r.cost = cost;
    if (r.cost.empty()) {
        sError(where, rn + ": no cost");
        return false;
    }
    // Default for a rule with neither an action nor a hook2 entry: its hook 2 has a name but
    // stands pending. A hook2 entry replaces this below, and an action clears the pending flag.
    r.hooks[2].name = "_action_2_rule_" + std::to_string(r.number);
    r.hooks[2].pending = true;
    bool seen[3] = {false, false, false};
    while (i < w.size()) {
        if (w[i] == "reuse") {
            if (i + 1 >= w.size() || w[i + 1][0] != '"' || !r.reuse_text.empty()) {
                sError(where, rn + ": bad reuse entry (reuse \"TEXT\")");
                return false;
            }
            r.reuse_text = w[i + 1].substr(1);
            i += 2;
            continue;
        }
        int k = w[i][4] - '0';
        if (i + 1 >= w.size() || seen[k] || !sParseHook(w[i + 1], r.hooks[k])) {
            sError(where, rn + ": bad " + w[i] + " entry");
            return false;
        }
        seen[k] = true;
        i += 2;
    }
    // Reached with "hook2 -", which clears the name; hooks 0 and 1 may be absent, hook 2 may not.
    if (r.hooks[2].name.empty()) {
        sError(where, rn + ": every rule has a hook 2");
        return false;
    }
    // An action counts as an own hook, so a rule with a reuse entry can have neither hook entries
    // nor an action.
    r.own_hooks = seen[0] || seen[1] || seen[2] || r.has_action;
    if (!r.reuse_text.empty() && r.own_hooks) {
        sError(where, rn + ": a rule reuses the hooks of another or has its own, not both");
        return false;
    }
    if (r.has_action) {
        if (seen[2]) {
            sError(where, rn + ": a rule has either an action or a hook2 entry");
            return false;
        }
        // The default name stays in place: an action's code belongs to _action_2_rule_N, which is
        // now no longer pending.
        r.hooks[2].pending = false;
    }
    return true;
}

// %kind KIND NT ...  or  %kind reg REGISTER NT ...
void sParseKind(Grammar &g, const std::vector<std::string> &w, const std::string &where) {
    static const std::map<std::string, Kind> s_kinds = {
        {"mem8", Kind::Mem8},     {"mem16", Kind::Mem16},   {"frame", Kind::Frame},
        {"stk", Kind::Stk},       {"stk0", Kind::Stk0},
        {"fsr0", Kind::Fsr0},     {"tblptr", Kind::Tblptr}, {"wreg", Kind::Wreg},
        {"gconst", Kind::Gconst}, {"iconst", Kind::Iconst}, {"prom", Kind::Prom},
        {"reg", Kind::Reg},       {"none", Kind::None}};
    // The size test guards w[1]. "none" is a declared kind and differs from Unset, which marks a
    // nonterminal that no %kind has named yet.
    auto k = w.size() >= 2 ? s_kinds.find(w[1]) : s_kinds.end();
    if (k == s_kinds.end()) {
        sError(where, "unknown operand kind " + (w.size() >= 2 ? w[1] : std::string("(none)")));
        return;
    }
    size_t first = 2;
    std::string reg;
    // This kind takes one extra word, the register, so its nonterminals start at word 3; for the
    // other kinds reg stays empty.
    if (k->second == Kind::Reg) {
        if (w.size() < 3 || !sIsIdent(w[2])) {
            sError(where, "%kind reg needs a register name");
            return;
        }
        reg = w[2];
        first = 3;
    }
    if (first >= w.size()) sError(where, "%kind names no nonterminal");
    for (size_t i = first; i < w.size(); ++i) {
        auto nt = g.nt_index.find(w[i]);
        if (nt == g.nt_index.end()) {
            sError(where, "%kind of undeclared nonterminal " + w[i]);
            continue;
        }
        Nonterminal &n = g.nts[nt->second];
        // A kind is set once; a second %kind for the same nonterminal is reported and the first
        // one stays.
        if (n.kind != Kind::Unset) {
            sError(where, "nonterminal " + w[i] + " has its kind already");
            continue;
        }
        n.kind = k->second;
        n.reg = reg;
    }
}

// Stores the expected figures for later checks and compares nothing here. A repeated entry
// overwrites the earlier one.
void sParseExpect(Grammar &g, const std::vector<std::string> &w, const std::string &where) {
    // %expect rules|chains|closures|hook0|hook1 N; %expect shape SHAPE N;
    // %expect operator OP N; %expect text RULE "TEXT"; %expect index RULE N
    static const std::map<std::string, size_t> s_fields = {
        {"rules", 3}, {"chains", 3}, {"closures", 3}, {"hook0", 3}, {"hook1", 3},
        {"shape", 4}, {"operator", 4}, {"text", 4}, {"index", 4}, {"reused", 3}};
    // The field counts include the word %expect itself, so "%expect rules 300" has 3. Checking
    // them first makes the accesses to w[2] and w[3] below valid.
    auto f = w.size() >= 2 ? s_fields.find(w[1]) : s_fields.end();
    if (f == s_fields.end()) {
        sError(where, "unknown %expect entry");
        return;
    }
    if (w.size() != f->second) {
        sError(where, "wrong number of fields for %expect");
        return;
    }
    const std::string &what = w[1];
    // The number is the last word. For a text entry that word is the quoted text, and n is not
    // used.
    int n = std::atoi(w.back().c_str());
    // main also uses this figure to size the rule table, which runs up to the larger of it and the
    // last rule's number.
    if (what == "rules") g.expect_rules = n;
    else if (what == "chains") g.expect_chains = n;
    else if (what == "closures") g.expect_closures = n;
    else if (what == "hook0") g.expect_hooks[0] = n;
    else if (what == "hook1") g.expect_hooks[1] = n;
    else if (what == "reused") g.expect_reused = n;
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
}

void sParseNonterm(Grammar &g, const std::vector<std::string> &w, const std::string &where) {
    // %nonterm NUMBER NAME RULES WIDTH
    if (w.size() != 5) {
        sError(where, "wrong number of fields for %nonterm");
        return;
    }
    int number = std::atoi(w[1].c_str());
    // The declared number must equal the next index in g.nts, so that numbers serve directly as
    // indices. main pushes a placeholder at 0 first, which makes the first declared nonterminal
    // number 1.
    if (number != (int)g.nts.size()) {
        sError(where, "nonterminal " + w[2] + " is declared as number " + w[1] + ", expected " +
                          std::to_string(g.nts.size()));
        return;
    }
    if (!sIsIdent(w[2]) || g.nt_index.count(w[2]) || g.op_index.count(w[2])) {
        sError(where, "bad or repeated nonterminal " + w[2]);
        return;
    }
    Nonterminal nt;
    nt.name = w[2];
    nt.expect_rules = std::atoi(w[3].c_str());
    nt.expect_width = std::atoi(w[4].c_str());
    g.nt_index[nt.name] = number;
    g.nts.push_back(nt);
}

}  // namespace

void sReadOperators(Grammar &g, const std::string &path) {
    std::ifstream in(path);
    if (!in) sDie("cannot read " + path);
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        std::string t = sTrim(line);
        // Lines that do not start with an LL_OP entry are skipped silently, so comments and
        // preprocessor lines may stand in the list.
        if (t.rfind("LL_OP(", 0) != 0) continue;
        size_t close = t.find(')');
        if (close == std::string::npos) sDie(path + ":" + std::to_string(lineno) + ": bad entry");
        std::stringstream fields(t.substr(6, close - 6));
        std::string name, code, arity;
        std::getline(fields, name, ',');
        std::getline(fields, code, ',');
        std::getline(fields, arity, ',');
        // These two fields may be missing: the strings then stay empty, which means no flags and
        // the same name in both builds.
        std::string flags, tname;
        std::getline(fields, flags, ',');
        std::getline(fields, tname, ',');
        Operator op;
        op.name = sTrim(name);
        // cname keeps the first column's name for good, while name changes under %opnames.
        // places.cpp tests cname for prefixes such as "I_IND", so it works with either naming.
        op.cname = op.name;
        op.tname = sTrim(tname).empty() ? op.name : sTrim(tname);
        op.code = std::atoi(sTrim(code).c_str());
        op.arity = std::atoi(sTrim(arity).c_str());
        op.writes_left = flags.find("LL_LVALUE_LEFT") != std::string::npos;
        if (!sIsIdent(op.name) || op.arity < 0 || op.arity > 2)
            sDie(path + ":" + std::to_string(lineno) + ": bad entry");
        // Each code is compared with the one before it, so the list may start at any code. Note
        // that op_index holds positions in g.ops, not codes.
        if (!g.ops.empty() && op.code != g.ops.back().code + 1)
            sDie(path + ":" + std::to_string(lineno) + ": operator codes must run without gaps");
        g.op_index[op.name] = (int)g.ops.size();
        g.ops.push_back(op);
    }
    if (g.ops.empty()) sDie("no operators in " + path);
}

void sReadGrammar(Grammar &g, const std::string &path, int depth) {
    // A file that includes itself would otherwise recurse without end.
    if (depth > 8) sDie(path + ": includes nested too deeply");
    std::ifstream in(path);
    if (!in) sDie("cannot read " + path);
    std::string base = sBaseName(path);
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        ++lineno;
        std::string where = base + ":" + std::to_string(lineno);
        // A brace opens an action only on a line that starts with a digit, so one in a directive
        // is left alone. On a blank line, index 0 of the empty string is the terminating null,
        // which is no digit.
        size_t brace = std::isdigit((unsigned char)sTrim(line)[0]) ? sActionStart(line) : std::string::npos;
        Rule r;
        r.where = where;
        r.file = base;
        if (brace != std::string::npos) {
            r.has_action = true;
            r.action_line = lineno;
            ActionScan scan;
            size_t end = scan.feed(line, brace + 1, where);
            // Holds the line with the closing brace once the loop ends; when the action closes on
            // its first line, that is the rule line itself.
            std::string rest = line;
            while (end == std::string::npos && std::getline(in, rest)) {
                ++lineno;
                end = scan.feed(rest, 0, base + ":" + std::to_string(lineno));
            }
            if (end == std::string::npos) {
                sError(where, "action without its closing brace");
                return;
            }
            // sWords drops comments, so a '#' remark after the closing brace is allowed.
            if (!sWords(rest.substr(end), where).empty())
                sError(base + ":" + std::to_string(lineno), "text after the action's closing brace");
            r.action_text = scan.text;
            // From here on the line is the rule without its action, and it goes through the same
            // word splitting as a line that had none.
            line = line.substr(0, brace);
        }
        std::vector<std::string> w = sWords(line, where);
        if (w.empty()) continue;
        const std::string &d = w[0];
        if (std::isdigit((unsigned char)d[0])) {
            // A rule that fails to parse is left out of g.rules, so the rules kept there have
            // resolved nonterminals and at most three leaves.
            if (sParseRule(g, w, r)) g.rules.push_back(r);
        } else if (d == "%include") {
            if (w.size() != 2) sError(where, "wrong number of fields for %include");
            else if (w[1][0] == '"') sReadGrammar(g, sDirOf(path) + "/" + w[1].substr(1), depth + 1);
        } else if (d == "%reuse") {
            if (w.size() != 2 || w[1][0] != '"' || !g.reuse_path.empty()) {
                sError(where, "%reuse takes one grammar file, once");
            } else {
                // The path is taken relative to the file holding the directive, as for includes,
                // and is only remembered here.
                g.reuse_path = sDirOf(path) + "/" + w[1].substr(1);
                g.reuse_where = where;
            }
        } else if (d == "%opnames") {
            // The operators go by the traditional build's names.
            if (w.size() != 2 || w[1] != "traditional" || !g.rules.empty()) {
                // Patterns are resolved against op_index as they are read, so renaming after a
                // rule would leave that rule with names the index no longer knows.
                sError(where, "%opnames takes \"traditional\", before the first rule");
            } else {
                // Without the clear, the old names would still be accepted as operators beside the
                // new ones. Positions in g.ops do not change.
                g.op_index.clear();
                for (size_t i = 0; i < g.ops.size(); ++i) {
                    g.ops[i].name = g.ops[i].tname;
                    g.op_index[g.ops[i].name] = (int)i;
                }
            }
        } else if (d == "%nonterm") {
            sParseNonterm(g, w, where);
        } else if (d == "%kind") {
            sParseKind(g, w, where);
        } else if (d == "%nokids" || d == "%fatal") {
            for (size_t i = 1; i < w.size(); ++i) {
                if (!g.op_index.count(w[i])) sError(where, "unknown operator " + w[i]);
                (d == "%nokids" ? g.nokids : g.fatal_ops).insert(w[i]);
            }
        } else if (d == "%expect") {
            sParseExpect(g, w, where);
        } else if (d == "%block") {
            // A malformed or missing number becomes 0 and fails the test below. A block of one
            // rule, with both numbers equal, is accepted.
            int a = w.size() == 3 && sIsNumber(w[1]) ? std::atoi(w[1].c_str()) : 0;
            int b = w.size() == 3 && sIsNumber(w[2]) ? std::atoi(w[2].c_str()) : 0;
            if (a < 1 || b < a) sError(where, "%block takes the first and the last number of the block");
            else g.blocks.push_back({a, b});
        } else {
            sError(where, "unknown entry " + d);
        }
    }
}
