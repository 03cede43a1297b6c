// Structural checks of actions.
#include "action_check.h"

#include <climits>
#include <map>
#include <set>

#include "notation.h"

namespace {

std::string sWhere(const Rule &r, int line) { return r.file + ":" + std::to_string(line); }
std::string sRuleName(const Rule &r) { return "rule " + std::to_string(r.number) + ": "; }

// ---- leaves joined once ----

// Counts the joins (and drops) of each leaf list; false after an error.
bool sCountJoins(const Rule &r, const std::vector<ActItem> &items, std::map<int, int> &count) {
    // Walks the items in order and adds to count, so a caller's earlier joins still count inside a
    // nested group. JoinOwn falls to the default, as it names no leaf of the rule.
    for (const ActItem &it : items) {
        switch (it.type) {
        case ActItem::Join:
        case ActItem::Drop:
            // Testing for exactly 2 reports at the second mention, whether it is a join or a drop:
            // "@1; drop @1" fails just like "@1; @1".
            if (++count[it.leaf] == 2) {
                sError(sWhere(r, it.line), sRuleName(r) + "the list of leaf " + std::to_string(it.leaf) +
                                               " is joined more than once");
                return false;
            }
            break;
        case ActItem::Group:
            if (!sCountJoins(r, it.body, count)) return false;
            break;
        case ActItem::Repeat: {
            // The body gets a fresh map, so whatever it holds afterwards was joined by the body
            // itself. Even a single join is refused there, because each pass would join the same
            // list again.
            std::map<int, int> inner;
            if (!sCountJoins(r, it.body, inner)) return false;
            if (!inner.empty()) {
                sError(sWhere(r, it.line), sRuleName(r) + "a leaf list is joined inside a repetition");
                return false;
            }
            break;
        }
        case ActItem::If: {
            // Both arms start from the joins made so far, so "@1; if (c) @1" is caught as a second
            // join. Only one arm runs, so the same leaf in both arms still counts once.
            std::map<int, int> a = count, b = count;
            if (!sCountJoins(r, it.body, a) || !sCountJoins(r, it.other, b)) return false;
            // Without an else, b stays equal to count, so any join in the then arm makes the maps
            // differ. Either arm's result can be carried on once they are equal.
            if (a != b) {
                sError(sWhere(r, it.line), sRuleName(r) + "the arms of an if join different leaf lists");
                return false;
            }
            count = a;
            break;
        }
        default:
            break;
        }
    }
    return true;
}

// ---- bank selection ----

// The places selected by the last BANKSEL: a set of place numbers (0 $$).
using Banks = std::set<int>;

// Keeps the places that both paths leave selected, for use where two paths meet.
Banks sIntersect(const Banks &a, const Banks &b) {
    Banks out;
    for (int x : a)
        if (b.count(x)) out.insert(x);
    return out;
}

bool sReadsFileField(Form f) { return f == Form::FileDest || f == Form::File || f == Form::FileBit; }

// Follows the action in execution order; sel is both the state on entry and the state left for the
// next item. It holds place numbers without byte selectors, so a BANKSEL on one byte of $1 covers
// the accesses to its other bytes too.
void sWalkBanks(const Grammar &g, const Rule &r, const std::vector<ActItem> &items, Banks &sel) {
    for (const ActItem &it : items) {
        switch (it.type) {
        case ActItem::Join:
        case ActItem::JoinOwn:
            sel.clear();  // the leaf's code may select any bank
            break;
        case ActItem::Insn: {
            // The result is used without a null test here and in sFlatten, so the action must hold
            // only mnemonics that sFindInsn resolves.
            const InsnInfo *info = sFindInsn(it.mnemonic);
            if (info->form == Form::Banksel) {
                // A new BANKSEL replaces the earlier selection: after BANKSEL $1 and then BANKSEL
                // $2 the set is {2}, and an access to $1 needs its own again.
                sel.clear();
                if (!it.operands.empty() && it.operands[0].type == ActOperand::Entry) {
                    const ActOperand &op = it.operands[0];
                    // A leaf number beyond the rule's leaves becomes Unset, which the test below
                    // lets pass; sPlaceKind is asked only about numbers in range.
                    Kind k = op.leaf <= (int)r.leaves.size() ? sPlaceKind(g, r, op.leaf) : Kind::Unset;
                    // Only a data-memory location or a register has a bank.
                    if (k != Kind::Mem8 && k != Kind::Mem16 && k != Kind::Reg && k != Kind::Unset)
                        sError(sWhere(r, it.line), sRuleName(r) + "BANKSEL " + op.spelling +
                                                       ": the operand is no data-memory location");
                    sel.insert(op.leaf);
                }
            } else if (info->form == Form::Call || info->form == Form::Goto || it.mnemonic == "MOVLB" ||
                       it.mnemonic == "CALLW") {
                // After these the bank is no longer the one the last BANKSEL chose, or cannot be
                // relied on, so later banked accesses must select again.
                sel.clear();
            } else if (sReadsFileField(info->form) && !it.operands.empty()) {
                const ActOperand &op = it.operands[0];
                // This break leaves the switch, not the loop; the walk goes on with the next item.
                if (op.type != ActOperand::Entry || op.leaf > (int)r.leaves.size()) break;
                if (sPlaceKind(g, r, op.leaf) == Kind::Mem16 && !sel.count(op.leaf))
                    sError(sWhere(r, it.line), sRuleName(r) + it.mnemonic + " " + op.spelling +
                                                   ": the banked place needs a BANKSEL " +
                                                   (op.leaf == 0 ? std::string("$$") : "$" + std::to_string(op.leaf)) +
                                                   " before it in the action");
            }
            break;
        }
        case ActItem::Group:
            sWalkBanks(g, r, it.body, sel);
            break;
        case ActItem::Repeat: {
            Banks inner = sel;
            sWalkBanks(g, r, it.body, inner);
            // The body may run zero times, so only a selection that holds both before and after it
            // survives. A BANKSEL made only inside the body does not count for the items that
            // follow.
            sel = sIntersect(sel, inner);
            break;
        }
        case ActItem::If: {
            Banks a = sel, b = sel;
            sWalkBanks(g, r, it.body, a);
            sWalkBanks(g, r, it.other, b);
            // With {1} selected before an if without else whose arm does BANKSEL $2, a is {2} and
            // b is {1}, so nothing stays selected afterwards.
            sel = sIntersect(a, b);
            break;
        }
        default:
            break;
        }
    }
}

// ---- literal branches ----

const int sUNKNOWN = INT_MAX;

// One record span of the flattened action: its counted records (sUNKNOWN
// when not known here) and, for a literal branch, its distance.
struct Span {
    int words = 0;
    bool branch = false;
    long distance = 0;
    int line = 0;
};

int sSpanWords(const std::vector<Span> &spans) {
    long n = 0;
    // One unknown length makes the whole sum unknown. It must return before adding, since sUNKNOWN
    // is INT_MAX and would otherwise be summed as a real length.
    for (const Span &s : spans) {
        if (s.words == sUNKNOWN) return sUNKNOWN;
        n += s.words;
    }
    return n > 100000 ? sUNKNOWN : (int)n;
}

void sCheckSpans(const Rule &r, const std::vector<Span> &spans);

// Flattens the items; the branches inside an if arm or a repetition body are
// checked against that arm or body alone.
// An instruction on a stk place is preceded by the MOVLW of its index.
int sIndexWords(const Grammar &g, const Rule &r, const ActItem &it) {
    // The answer is 0 or 1 for the whole instruction, however many operands name such a place.
    for (const ActOperand &op : it.operands)
        if (op.type == ActOperand::Entry && op.leaf <= (int)r.leaves.size() && sPlaceKind(g, r, op.leaf) == Kind::Stk)
            return 1;
    return 0;
}

std::vector<Span> sFlatten(const Grammar &g, const Rule &r, const std::vector<ActItem> &items) {
    std::vector<Span> out;
    for (const ActItem &it : items) {
        Span s;
        s.line = it.line;
        switch (it.type) {
        case ActItem::Insn: {
            const InsnInfo *info = sFindInsn(it.mnemonic);
            // An optional instruction may be absent, so its length can't be relied on, and a
            // literal branch across it is refused.
            s.words = it.optional ? sUNKNOWN : info->words + sIndexWords(g, r, it);
            if (info->form == Form::Branch && !it.operands.empty() && it.operands[0].type == ActOperand::Distance) {
                s.branch = true;
                s.distance = it.operands[0].number;
            }
            out.push_back(s);
            break;
        }
        case ActItem::Join:
        case ActItem::JoinOwn:
        case ActItem::Call:
            s.words = sUNKNOWN;
            out.push_back(s);
            break;
        case ActItem::Group:
            // A group's spans are spliced into the enclosing sequence, so a branch may cross its
            // braces in either direction.
            for (const Span &x : sFlatten(g, r, it.body)) out.push_back(x);
            break;
        case ActItem::Repeat: {
            std::vector<Span> body = sFlatten(g, r, it.body);
            // Checked here because the body collapses into a single span below, which is not
            // marked as a branch; the outer check would never see the branches inside it.
            sCheckSpans(r, body);
            int each = sSpanWords(body);
            bool counted = it.bound.empty() && sIsNumber(it.from) && sIsNumber(it.to);
            // Both bounds are included: [v=0..3] runs 4 times, so a two-record body gives 8
            // records. The -1 stands for a count that is not a plain number.
            long times = counted ? std::atol(it.to.c_str()) - std::atol(it.from.c_str()) + 1 : -1;
            s.words = each == sUNKNOWN || times < 0 ? sUNKNOWN : (int)(each * times);
            out.push_back(s);
            break;
        }
        case ActItem::If: {
            std::vector<Span> a = sFlatten(g, r, it.body), b = sFlatten(g, r, it.other);
            sCheckSpans(r, a);
            sCheckSpans(r, b);
            int wa = sSpanWords(a), wb = sSpanWords(b);
            // Arms of equal length give the same distance whichever one runs. An if without else
            // has an empty second arm of 0 records, so its length is known only when the first arm
            // emits none.
            s.words = wa == wb ? wa : sUNKNOWN;
            out.push_back(s);
            break;
        }
        default:
            break;  // no records
        }
    }
    return out;
}

// A branch +n lands n records on from itself (+1: the record after it),
// -n on the n-th record before it; the landing must be the first record of
// an item of the sequence, or just past its end for a forward branch.
void sCheckSpans(const Rule &r, const std::vector<Span> &spans) {
    for (size_t b = 0; b < spans.size(); ++b) {
        if (!spans[b].branch) continue;
        long n = spans[b].distance;
        std::string what = sRuleName(r) + "literal branch " + (n > 0 ? "+" : "") + std::to_string(n);
        // The number of records still to cross. A forward branch starts just after itself, hence n
        // - 1; a backward one must cross all n. For +3 followed by a two-word instruction, left
        // goes 2, 0 and the landing is the item after it; +2 would leave -1.
        long left = n > 0 ? n - 1 : -n;
        size_t i = b;
        for (;;) {
            // Tested before the bounds, so a forward branch that uses up the last span exactly may
            // land just past the end. It also lets a forward branch land on the start of an item
            // of unknown length, which it need not cross.
            if (left == 0) break;
            if (n > 0 ? i + 1 >= spans.size() : i == 0) {
                sError(sWhere(r, spans[b].line), what + " lands outside the rule's sequence");
                break;
            }
            i = n > 0 ? i + 1 : i - 1;
            if (spans[i].words == sUNKNOWN) {
                sError(sWhere(r, spans[b].line), what + " crosses code whose length is not known here");
                break;
            }
            left -= spans[i].words;
            if (left < 0) {
                sError(sWhere(r, spans[b].line), what + " lands inside a two-word instruction");
                break;
            }
        }
    }
}

}  // namespace

void sCheckActionLeaves(const Grammar &, const Rule &r) {
    std::map<int, int> count;
    // A failed count stops part way, so the search for missing leaves would report lists that are
    // joined further on.
    if (!sCountJoins(r, r.action, count)) return;
    // Starts at 1 because 0 stands for $$, which is no leaf list to join.
    for (size_t leaf = 1; leaf <= r.leaves.size(); ++leaf)
        if (!count.count((int)leaf))
            sError(sWhere(r, r.action_line), sRuleName(r) + "the list of leaf " + std::to_string(leaf) +
                                                 " is never joined (@" + std::to_string(leaf) + ", or drop @" +
                                                 std::to_string(leaf) + ")");
}

void sCheckActionBanks(const Grammar &g, const Rule &r) {
    // Starts empty: nothing is assumed selected on entry, so the action's first banked access
    // needs a BANKSEL of its own.
    Banks sel;
    sWalkBanks(g, r, r.action, sel);
}

// sFlatten already checks the branches inside arms and repetition bodies while it builds the
// spans; the outer call then checks those of the top-level sequence, so each branch is checked
// once.
void sCheckActionBranches(const Grammar &g, const Rule &r) { sCheckSpans(r, sFlatten(g, r, r.action)); }
