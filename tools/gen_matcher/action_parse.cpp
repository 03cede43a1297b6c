// The action parser. Items are separated by ';' or by a line end outside
// parentheses, brackets and braces; '{ ... }' groups items where one is
// expected.
#include "action_parse.h"

#include <cctype>
#include <cstdlib>

#include "grammar.h"
#include "notation.h"

namespace {

// A trimmed, non-empty stretch of an item list, with the source line of its first character for
// error messages.
struct Piece {
    std::string text;
    int line;
};

// Recursive-descent reader of one action: items() splits a text into pieces, item() reads one
// piece, and groups, repetitions and if arms lead back into items() or body(). A method that fails
// has already reported the error and returns false, which every caller passes up, so reading ends
// at the first error. The file name is held by reference and must outlive the parser.
struct Parser {
    const std::string &file;
    bool ok = true;

    void error(int line, const std::string &text) {
        sError(file + ":" + std::to_string(line), text);
        ok = false;
    }

    // Length of the quoted text starting at s[i] (its quote characters included).
    static size_t quoted(const std::string &s, size_t i) {
        // A backslash skips the character after it, so "a\"b" counts as six characters, not four.
        size_t j = i + 1;
        while (j < s.size() && s[j] != s[i]) j += s[j] == '\\' ? 2 : 1;
        // An unclosed quote runs to the end of s. The escape step can carry j past the end, so the
        // length is taken from s.size() and not from j.
        return j < s.size() ? j - i + 1 : s.size() - i;
    }

    // Positions of the characters of s, from `from` on, that stand outside
    // quotes and brackets and satisfy at(position).
    template <class Pred>
    static std::vector<size_t> topLevel(const std::string &s, size_t from, Pred at) {
        std::vector<size_t> out;
        int depth = 0;
        for (size_t i = from; i < s.size(); ++i) {
            char c = s[i];
            if (c == '"' || c == '\'') {
                i += quoted(s, i) - 1;
                continue;
            }
            // Depth rises before the test and falls before it too: an opening bracket is never
            // offered to at(), while the bracket that brings the depth back to 0 is. closing()
            // depends on this order. The three kinds of bracket share one counter and are not
            // matched against each other, and '<' and '>' do not count.
            if (c == '(' || c == '[' || c == '{') ++depth;
            if (c == ')' || c == ']' || c == '}') --depth;
            if (depth == 0 && at(i)) out.push_back(i);
        }
        return out;
    }

    // The pieces of s between the separators (trimmed, empty ones dropped),
    // each with the line of its first character.
    static std::vector<Piece> pieces(const std::string &s, const std::vector<size_t> &seps, int line) {
        std::vector<Piece> out;
        size_t start = 0;
        // One round more than there are separators; the last takes the text after the final
        // separator.
        for (size_t k = 0; k <= seps.size(); ++k) {
            size_t end = k < seps.size() ? seps[k] : s.size();
            std::string text = s.substr(start, end - start);
            size_t first = text.find_first_not_of(" \t\r\n");
            if (first != std::string::npos) {
                int at = line;
                for (size_t i = 0; i < start + first; ++i) at += s[i] == '\n';
                out.push_back({sTrim(text), at});
            }
            start = end + 1;
        }
        return out;
    }

    // Splits an item list at ';' and line ends; an item that begins with
    // "else" continues the if before it.
    std::vector<Piece> split(const std::string &text, int line) {
        // Line ends inside brackets do not separate, so a braced group stays one piece and is
        // split later by its own items() call.
        std::vector<size_t> seps =
            topLevel(text, 0, [&](size_t i) { return text[i] == ';' || text[i] == '\n'; });
        std::vector<Piece> joined;
        for (Piece &p : pieces(text, seps, line)) {
            // This lets else stand on the line after the arm it follows. The character test keeps
            // a name such as "elsewhere" apart. The merged piece keeps the line of the if.
            if (!joined.empty() && p.text.compare(0, 4, "else") == 0 &&
                (p.text.size() == 4 || !std::isalnum((unsigned char)p.text[4])))
                joined.back().text += " " + p.text;
            else
                joined.push_back(p);
        }
        return joined;
    }

    // Index just past the bracket that closes the one at s[open].
    static size_t closing(const std::string &s, size_t open) {
        // Scanning starts at the opening bracket, so the first hit is its partner: for "(a(b)c)d"
        // the result is 7. Callers compare the result with the text's size to learn whether the
        // bracket encloses everything; "(a)+(b)" gives 3 and so is not one parenthesized
        // expression.
        std::vector<size_t> at = topLevel(s, open, [&](size_t i) { return s[i] == ')' || s[i] == ']' || s[i] == '}'; });
        return at.empty() ? std::string::npos : at.front() + 1;
    }

    // Position of the word outside quotes and brackets; npos when absent.
    static size_t findWord(const std::string &s, const std::string &word) {
        auto at = [&](size_t i) {
            return s.compare(i, word.size(), word) == 0 && (i == 0 || !std::isalnum((unsigned char)s[i - 1])) &&
                   (i + word.size() >= s.size() || !std::isalnum((unsigned char)s[i + word.size()]));
        };
        std::vector<size_t> found = topLevel(s, 0, at);
        return found.empty() ? std::string::npos : found.front();
    }

    // Splits at commas outside quotes and brackets.
    static std::vector<std::string> commas(const std::string &s) {
        std::vector<std::string> out;
        // Blank text gives no parts, whereas an empty part between commas or after the last one is
        // kept so that the caller can report it.
        if (sTrim(s).empty()) return out;
        size_t start = 0;
        for (size_t at : topLevel(s, 0, [&](size_t i) { return s[i] == ','; })) {
            out.push_back(sTrim(s.substr(start, at - start)));
            start = at + 1;
        }
        out.push_back(sTrim(s.substr(start)));
        return out;
    }

    // $$ (leaf 0) or $1..$3 at s[at].
    static bool leafNumber(const std::string &s, size_t at, int &leaf) {
        // Only two characters are examined; what follows them is the caller's concern. Whether the
        // pattern really has that many leaves is checked by the writer.
        if (at + 1 >= s.size() || s[at] != '$') return false;
        if (s[at + 1] == '$') {
            leaf = 0;
            return true;
        }
        if (s[at + 1] >= '1' && s[at + 1] <= '3') {
            leaf = s[at + 1] - '0';
            return true;
        }
        return false;
    }

    // A byte selector after '.' or '+': a number, a name or (EXPR).
    bool selector(const std::string &s, ActOperand &o, int line) {
        if (s.empty()) {
            error(line, "empty byte selector in " + o.spelling);
            return false;
        }
        if (sIsNumber(s)) {
            // sel is the text pasted into the generated code, while sel_number and sel_var exist
            // for the writer's range check. There a number is compared with the size of the place,
            // and a name must be a repetition variable in scope.
            o.sel = s;
            o.sel_is_number = true;
            o.sel_number = std::atoi(s.c_str());
        } else if (sIsIdent(s)) {
            o.sel = s;
            o.sel_is_number = false;
            o.sel_var = s;
        } else if (s.front() == '(' && closing(s, 0) == s.size()) {
            // sel_var is not set here, so the writer neither looks up a variable nor checks the
            // range of such a selector.
            o.sel = sSubstitute(s);
            o.sel_is_number = false;
        } else {
            error(line, "bad byte selector \"" + s + "\" in " + o.spelling);
            return false;
        }
        return true;
    }

    // Reads an unsigned literal that must fill all of s. Base 0 accepts decimal, 0x hexadecimal
    // and leading-zero octal, so "010" is 8. The digit test refuses the sign and leading blanks
    // that strtol would accept; operand() handles the sign itself.
    static bool integer(const std::string &s, long &value) {
        if (s.empty()) return false;
        char *end = nullptr;
        value = std::strtol(s.c_str(), &end, 0);
        return *end == '\0' && (std::isdigit((unsigned char)s[0]));
    }

    // Classifies one operand by its spelling; the first form that fits wins, and register names
    // are tried last. Only the syntax is settled here: whether the kind of place suits the
    // instruction is decided in the writer, which quotes the spelling in its messages.
    bool operand(const std::string &t, ActOperand &o, int line) {
        o.spelling = t;
        int leaf = 0;
        long number = 0;
        if (t == "W" || t == "F") {
            o.type = ActOperand::Dest;
            // 1 for F and 0 for W, the form in which the writer emits the destination.
            o.number = t == "F";
            return true;
        }
        if (leafNumber(t, 0, leaf)) {
            o.type = ActOperand::Entry;
            o.leaf = leaf;
            if (t.size() == 2) return true;
            if (t[2] != '.') {
                error(line, "bad operand " + t);
                return false;
            }
            return selector(t.substr(3), o, line);
        }
        for (const char *fn : {"low", "high", "upper"}) {
            std::string f = fn;
            if (t.compare(0, f.size() + 1, f + "(") == 0 && closing(t, f.size()) == t.size()) {
                ActOperand inner;
                // The text between the parentheses is read as an operand of its own: "low($1.1)"
                // has nine characters, so four are taken from index 4, giving "$1.1". A nested
                // low(low(...)) comes back as Addr and is refused by the type test below.
                if (!operand(sTrim(t.substr(f.size() + 1, t.size() - f.size() - 2)), inner, line)) return false;
                if (inner.type != ActOperand::Entry && inner.type != ActOperand::Reg) {
                    error(line, f + "() takes a place or a register: " + t);
                    return false;
                }
                // Copying keeps the inner leaf, register and byte selector; type and spelling must
                // be overwritten after the copy.
                o = inner;
                o.type = ActOperand::Addr;
                o.text = f;
                o.spelling = t;
                // A negative leaf tells the writer's address() to use the register name and not a
                // leaf entry.
                if (inner.type == ActOperand::Reg) o.leaf = -1;
                return true;
            }
        }
        if (t.compare(0, 2, "L(") == 0 && closing(t, 1) == t.size()) {
            o.type = ActOperand::Label;
            o.text = sSubstitute(t.substr(2, t.size() - 3));
            return true;
        }
        // The sign is what makes a branch distance: "-3" is Distance -3, while "3" is a plain
        // Number. A negative value operand therefore has to be written as an expression, "(-3)".
        if ((t[0] == '+' || t[0] == '-') && integer(t.substr(1), number)) {
            o.type = ActOperand::Distance;
            o.number = t[0] == '-' ? -number : number;
            return true;
        }
        if (t[0] == '(' && closing(t, 0) == t.size()) {
            o.type = ActOperand::Expr;
            o.text = sSubstitute(t);
            return true;
        }
        if (integer(t, number)) {
            o.type = ActOperand::Number;
            o.number = number;
            o.text = t;
            return true;
        }
        // Cutting at the first '+' leaves any later one to the selector: "REG+(a+b)" gives the
        // name REG and the selector "(a+b)".
        size_t plus = t.find('+');
        std::string name = sTrim(t.substr(0, plus));
        if (!sRegisterSymbol(name).empty()) {
            o.type = ActOperand::Reg;
            o.reg = name;
            if (plus == std::string::npos) return true;
            return selector(sTrim(t.substr(plus + 1)), o, line);
        }
        error(line, "unknown operand " + t);
        return false;
    }

    // Reads one piece, which must not be empty: pieces() drops empty ones and body() refuses them.
    // The keyword forms have to be tested before the instruction and call forms, since
    // "assert(...)" would otherwise fit the shape of a call.
    bool item(const Piece &p, ActItem &it) {
        const std::string &s = p.text;
        it.line = p.line;
        int leaf = 0;
        if (s.front() == '{') {
            if (closing(s, 0) != s.size()) {
                error(p.line, "text after a group's closing brace: " + s);
                return false;
            }
            it.type = ActItem::Group;
            // The inner text starts right after the brace, on the same line, so p.line is still
            // the correct base for counting line ends.
            return items(s.substr(1, s.size() - 2), p.line, it.body);
        }
        if (s == "@$$") {
            it.type = ActItem::JoinOwn;
            return true;
        }
        if (s.size() == 2 && s[0] == '@' && s[1] >= '1' && s[1] <= '3') {
            it.type = ActItem::Join;
            it.leaf = s[1] - '0';
            return true;
        }
        if (s.compare(0, 5, "drop ") == 0) {
            std::string what = sTrim(s.substr(5));
            if (what.size() == 2 && what[0] == '@' && what[1] >= '1' && what[1] <= '3') {
                // The writer emits no code for a drop; the item records that leaving out the
                // leaf's list is intended.
                it.type = ActItem::Drop;
                it.leaf = what[1] - '0';
                return true;
            }
            error(p.line, "drop names a leaf list: drop @N");
            return false;
        }
        if (s.front() == '[') {
            size_t end = closing(s, 0);
            if (end == std::string::npos) {
                error(p.line, "unclosed repetition: " + s);
                return false;
            }
            // end lies just past ']', so end - 2 characters from index 1 strip both brackets:
            // "[i=0..3] X" has end 8 and gives "i=0..3".
            std::string head = sTrim(s.substr(1, end - 2));
            size_t eq = head.find('='), lt = head.find('<'), dots = head.find("..");
            it.type = ActItem::Repeat;
            // In this form the upper limit is included, in the other it is not: [i=0..3] runs four
            // times, [i<3] three times.
            if (eq != std::string::npos && dots != std::string::npos && dots > eq) {
                it.var = sTrim(head.substr(0, eq));
                it.from = sTrim(head.substr(eq + 1, dots - eq - 1));
                it.to = sTrim(head.substr(dots + 2));
            } else if (lt != std::string::npos) {
                it.var = sTrim(head.substr(0, lt));
                it.bound = sTrim(head.substr(lt + 1));
            }
            if (!sIsIdent(it.var) || (it.bound.empty() && (it.from.empty() || it.to.empty()))) {
                error(p.line, "a repetition reads [i=A..B] or [i<EXPR]: " + s);
                return false;
            }
            // Exactly one item follows, so several need braces. It must begin on the line of the
            // ']', because a line end there would already have split it off as a separate piece.
            return body(sTrim(s.substr(end)), p.line, it.body, s);
        }
        if (s.compare(0, 2, "if") == 0 && (s.size() == 2 || s[2] == ' ' || s[2] == '(')) {
            size_t open = s.find('(');
            size_t end = open == std::string::npos ? open : closing(s, open);
            if (end == std::string::npos) {
                error(p.line, "if needs a condition in parentheses: " + s);
                return false;
            }
            it.type = ActItem::If;
            // The condition is kept as written; the writer substitutes $$ and $N when it emits the
            // if.
            it.cond = s.substr(open + 1, end - open - 2);
            std::string rest = s.substr(end);
            // The first else outside brackets is taken by this if. In "if (a) if (b) X else Y" the
            // else thus belongs to the outer if, unlike in C++; braces around the inner if and its
            // else bind them together.
            size_t at_else = findWord(rest, "else");
            std::string then_text = sTrim(rest.substr(0, at_else));
            if (!body(then_text, p.line, it.body, s)) return false;
            if (at_else != std::string::npos && !body(sTrim(rest.substr(at_else + 4)), p.line, it.other, s))
                return false;
            return true;
        }
        if (s.compare(0, 7, "assert(") == 0 && closing(s, 6) == s.size()) {
            std::vector<std::string> args = commas(s.substr(7, s.size() - 8));
            if (args.size() < 2 || args.back().size() < 2 || args.back().front() != '"' ||
                args.back().back() != '"') {
                error(p.line, "assert reads assert(EXPR, \"TEXT\")");
                return false;
            }
            it.type = ActItem::Assert;
            // The quotes stay on, since the text is pasted as a string literal into the generated
            // _assert call.
            it.text = args.back();
            args.pop_back();
            // The condition may itself contain commas outside brackets, as in "f<a, b>($1)", which
            // commas() cuts in two; the parts are put together again here.
            for (size_t i = 0; i < args.size(); ++i) it.cond += (i ? ", " : "") + args[i];
            return true;
        }
        if (leafNumber(s, 0, leaf) && leaf == 0) {
            size_t eq = s.find('=');
            if (eq == std::string::npos || (eq + 1 < s.size() && s[eq + 1] == '=')) {
                error(p.line, "expected an assignment: " + s);
                return false;
            }
            std::string lhs = sTrim(s.substr(0, eq)), rhs = sTrim(s.substr(eq + 1));
            if (lhs == "$$") {
                int from = 0;
                // The source must be $1 to $3 with nothing after it; "$$ = $$" is refused by the
                // test for leaf 0.
                if (rhs.size() != 2 || !leafNumber(rhs, 0, from) || from == 0) {
                    error(p.line, "$$ = takes a whole leaf entry $N: " + s);
                    return false;
                }
                it.type = ActItem::Copy;
                it.leaf = from;
                return true;
            }
            if (lhs.compare(0, 3, "$$.") != 0 || lhs.size() == 3) {
                error(p.line, "bad assignment: " + s);
                return false;
            }
            it.type = ActItem::Assign;
            // The field name is not checked here; the writer's assign() holds the list of
            // permitted ones.
            it.field = lhs.substr(3);
            it.value = rhs;
            return true;
        }
        // An instruction or a call.
        size_t at = 0;
        if (s[0] == '?') {
            it.optional = true;
            at = 1;
        }
        size_t end = at;
        while (end < s.size() && (std::isalnum((unsigned char)s[end]) || s[end] == '_')) ++end;
        std::string name = s.substr(at, end - at);
        // For these two the '*', '+' and '-' characters belong to the mnemonic, as in "TBLRD*+",
        // and the scan above stops before them.
        if (name == "TBLRD" || name == "TBLWT")
            while (end < s.size() && (s[end] == '*' || s[end] == '+' || s[end] == '-')) name += s[end++];
        if (name.empty()) {
            error(p.line, "cannot read the item \"" + s + "\"");
            return false;
        }
        const InsnInfo *insn = sFindInsn(name);
        // A known instruction takes precedence over a call, so parentheses after its name are read
        // as an operand. A '?' before a name that is no instruction ends in the error below.
        if (!insn && !it.optional && end < s.size() && s[end] == '(' && closing(s, end) == s.size()) {
            it.type = ActItem::Call;
            it.text = name;
            // Left unsubstituted on purpose: the writer's callArgs() must still recognize a bare
            // $N or $$, which it may expand to a symbol, an offset and a bank flag.
            it.args = s.substr(end + 1, s.size() - end - 2);
            return true;
        }
        if (!insn) {
            error(p.line, "unknown instruction " + name);
            return false;
        }
        it.type = ActItem::Insn;
        it.mnemonic = name;
        std::string rest = sTrim(s.substr(end));
        if (!rest.empty())
            for (const std::string &t : commas(rest)) {
                ActOperand o;
                if (t.empty()) {
                    error(p.line, name + ": empty operand");
                    return false;
                }
                if (!operand(t, o, p.line)) return false;
                it.operands.push_back(o);
            }
        return true;
    }

    // The single item that a repetition or an if arm stands for.
    bool body(const std::string &text, int line, std::vector<ActItem> &out, const std::string &whole) {
        if (text.empty()) {
            error(line, "missing item in \"" + whole + "\"");
            return false;
        }
        ActItem it;
        if (!item({text, line}, it)) return false;
        out.push_back(it);
        return true;
    }

    // Appends the items of text to out. After an error, the items read before it remain there, so
    // the result is usable only when true is returned.
    bool items(const std::string &text, int line, std::vector<ActItem> &out) {
        for (const Piece &p : split(text, line)) {
            ActItem it;
            if (!item(p, it)) return false;
            out.push_back(it);
        }
        return true;
    }
};

}  // namespace

bool sParseAction(const std::string &text, const std::string &file, int first_line, std::vector<ActItem> &out) {
    Parser p{file};
    return p.items(text, first_line, out) && p.ok;
}

// ".entry" right after $N or $$ names the whole attribute entry (a bare
// place passed to a builder stands for its symbol, offset and bank flag);
// returns the characters it takes.
static size_t sEntrySuffix(const std::string &expr, size_t at) {
    static const std::string suffix = ".entry";
    if (expr.compare(at, suffix.size(), suffix) != 0) return 0;
    size_t end = at + suffix.size();
    // A longer name that merely begins with "entry", such as ".entry_x", is left in place as an
    // ordinary member.
    if (end < expr.size() && (std::isalnum((unsigned char)expr[end]) || expr[end] == '_')) return 0;
    return suffix.size();
}

// "$$.size + $1.entry" becomes "ATTR_SELF.size + ATTR_LEAF(1)". The writer runs this again on
// operand texts that were already substituted here, so a second pass must change nothing.
std::string sSubstitute(const std::string &expr) {
    std::string out;
    for (size_t i = 0; i < expr.size(); ++i) {
        char c = expr[i];
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < expr.size() && expr[j] != c) j += expr[j] == '\\' ? 2 : 1;
            // Quoted text is copied untouched, so a '$' in a string survives. If the quote is not
            // closed, substr stops at the end and the loop finishes.
            out += expr.substr(i, j - i + 1);
            i = j;
            continue;
        }
        // Excluding '.' and '>' keeps member accesses such as x.cop intact, and also keeps a
        // second pass from expanding the cop at the end of "p->data.expr.cop" again.
        bool word_start = i == 0 || !(std::isalnum((unsigned char)expr[i - 1]) || expr[i - 1] == '_' ||
                                      expr[i - 1] == '.' || expr[i - 1] == '>');
        if (word_start && expr.compare(i, 3, "cop") == 0 &&
            (i + 3 == expr.size() || !(std::isalnum((unsigned char)expr[i + 3]) || expr[i + 3] == '_'))) {
            out += "p->data.expr.cop";  // the node's own sub-operator
            i += 2;
        } else if (c == '$' && i + 1 < expr.size() && expr[i + 1] == '$') {
            out += "ATTR_SELF";
            ++i;
            i += sEntrySuffix(expr, i + 1);
        } else if (c == '$' && i + 1 < expr.size() && expr[i + 1] >= '1' && expr[i + 1] <= '3') {
            // The writer's checkRefs() searches for this exact spelling and reads the digit right
            // after the parenthesis, so the two must be changed together.
            out += "ATTR_LEAF(" + std::string(1, expr[i + 1]) + ")";
            ++i;
            i += sEntrySuffix(expr, i + 1);
        } else {
            out += c;
        }
    }
    return out;
}
