// The destination check: no store or read-modify-write may take its
// destination through a chain rule that copies a value into a new place.
#include "places.h"

#include <map>
#include <set>

#include "action_parse.h"

namespace {

// How a pattern node relates the place of its value to its operands: an
// indirection names the object at the address its operand computes; a
// member or bit-field node gives an address inside the object its operand
// names; any other operator makes a new value.
enum class Link { None, Indirection, Part };

Link sLink(const Grammar &g, const PatNode &p) {
    if (!p.is_op) return Link::None;
    const std::string &c = g.ops[g.op_index.at(p.name)].cname;
    if (c.rfind("I_IND", 0) == 0) return Link::Indirection;
    if (c.rfind("I_BITF", 0) == 0 || c.rfind("I_MEMBER", 0) == 0) return Link::Part;
    return Link::None;
}

bool sItemsCopy(const std::vector<ActItem> &items) {
    for (const ActItem &it : items) {
        if (it.type == ActItem::Insn || it.type == ActItem::Call) return true;
        if (it.type == ActItem::Assign && it.field == "loc") return true;
        if (sItemsCopy(it.body) || sItemsCopy(it.other)) return true;
    }
    return false;
}

// What a nonterminal stands for on the way down from a destination: the
// object itself, or an address whose value names the object (a copy of an
// address is the same address).
enum class Mode { Object, Address };

struct Walk {
    const Grammar &g;
    std::map<int, const Rule *> by_number;
    std::map<std::pair<int, Mode>, std::vector<int>> memo;
    std::set<std::pair<int, Mode>> busy;

    // Leaves below P reached through indirections and member or bit-field
    // nodes only, each with what it stands for there.
    void leaves(const PatNode &p, const Rule &r, std::vector<std::pair<int, Mode>> &out) {
        Link link = sLink(g, p);
        if (link == Link::None) return;
        for (const PatNode &k : p.kids) {
            if (!k.is_op) out.push_back({k.nt, link == Link::Indirection ? Mode::Address : Mode::Object});
            else leaves(k, r, out);
        }
    }

    // The rules of one derivation of NT (standing for MODE) that ends in a
    // copying chain rule where an object was wanted; empty when none does.
    std::vector<int> copied(int nt, Mode mode) {
        auto key = std::make_pair(nt, mode);
        auto m = memo.find(key);
        if (m != memo.end()) return m->second;
        if (busy.count(key)) return {};
        busy.insert(key);
        std::vector<int> found;
        for (int number : g.nts[nt].rules) {
            const Rule &r = *by_number[number];
            std::vector<std::pair<int, Mode>> next;
            if (r.chain) {
                if (sChainCopies(g, r)) {
                    if (mode == Mode::Object) found = {r.number};
                } else {
                    next.push_back({r.chain_rhs, mode});
                }
            } else if (mode == Mode::Object || sLink(g, r.pat) == Link::Part) {
                // An address loaded from memory is a value: what it points
                // to is not the place of any leaf.
                leaves(r.pat, r, next);
            }
            for (auto &[leaf, leaf_mode] : next) {
                if (!found.empty()) break;
                std::vector<int> below = copied(leaf, leaf_mode);
                if (!below.empty()) {
                    found = {r.number};
                    found.insert(found.end(), below.begin(), below.end());
                }
            }
            if (!found.empty()) break;
        }
        busy.erase(key);
        memo[key] = found;
        return found;
    }
};

}  // namespace

bool sChainCopies(const Grammar &g, const Rule &r) {
    (void)g;
    if (r.hooks[0].name.find("temp") != std::string::npos) return true;
    if (!r.has_action) return false;
    std::vector<ActItem> items;
    if (!sParseAction(r.action_text, r.file, r.action_line, items)) return false;  // reported with the actions
    return sItemsCopy(items);
}

void sCheckDestinations(const Grammar &g, std::vector<std::string> *out) {
    Walk w{g, {}, {}, {}};
    for (const Rule &r : g.rules) w.by_number[r.number] = &r;
    for (const Rule &r : g.rules) {
        if (!r.pat.is_op || !g.ops[g.op_index.at(r.pat.name)].writes_left || r.pat.kids.empty()) continue;
        const PatNode &dest = r.pat.kids[0];
        std::vector<std::pair<int, Mode>> starts;
        if (!dest.is_op) starts.push_back({dest.nt, Mode::Object});
        else w.leaves(dest, r, starts);
        for (auto &[nt, mode] : starts) {
            std::vector<int> path = w.copied(nt, mode);
            if (path.empty()) continue;
            std::string rules;
            for (int n : path) rules += " " + std::to_string(n);
            std::string text = "rule " + std::to_string(r.number) + " \"" + r.text + "\" writes through " +
                               g.nts[nt].name + ", which can stand for a copy in a temporary (rules" + rules +
                               "): the store would be lost";
            if (out) out->push_back(text);
            else sError(r.where, text);
        }
    }
}
