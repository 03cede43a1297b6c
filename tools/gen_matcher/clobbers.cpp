// The scratch-place check: no rule may hold an operand's value in a scratch
// place while a later operand's code, which may overwrite that place, runs.
//
// Where a nonterminal's value may live is derived over the grammar: from its
// operand kind (wreg: W; fsr0: behind FSR0; tblptr: behind TBLPTR; reg: the
// kind's register), from the places its rules give it ($$.loc = PRODL,
// $$.loc = $N and $$ = $N pass the operand's places on), from the hooks that
// compute a leaf into a fixed place, and from its users (a value whose next
// instruction branches on or reads the flags lives in STATUS). What a
// nonterminal's code may overwrite is the union, to a fixpoint, of what its
// rules' own instructions and code-list builders write and of what its
// operands' code may overwrite.
//
// A rule is refused when, on some path through its action, operand A's code
// is joined, then operand B's, and A's value is still used after that: A is
// named after B's join (as $A, or through the registers of its place), its
// place is passed on as the rule's own ($$ = $A, $$.loc = $A), or A lives in
// W, the flags or a math-library area and no instruction has yet consumed it.
#include "clobbers.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "action_parse.h"
#include "notation.h"

namespace {

enum : unsigned {
    kProd = 1u << 0,
    kTablat = 1u << 1,
    kTblptr = 1u << 2,
    kFsr0 = 1u << 3,
    kW = 1u << 4,
    kStatus = 1u << 5,
    kAarg = 1u << 6,
    kBarg = 1u << 7,
    kRemb = 1u << 8,
    kRetval = 1u << 9,
    kAll = (1u << 10) - 1,
    // Values consumed by the next instruction: W, the flags, and the math
    // library's operand and result areas (read by the next library call).
    kImplicit = kW | kStatus | kAarg | kBarg | kRemb,
};

const char *const s_place_names[] = {"PRODL:PRODH", "TABLAT", "TBLPTR", "FSR0", "W", "STATUS",
                                     "AARG",        "BARG",   "REMB",   "RETVAL"};

std::string sPlaceNames(unsigned places) {
    std::string s;
    for (int i = 0; i < 10; ++i)
        if (places & (1u << i)) s += std::string(s.empty() ? "" : ", ") + s_place_names[i];
    return s;
}

// The place a register belongs to (0: none of the scratch places).
unsigned sRegisterPlace(const std::string &reg) {
    if (reg == "PRODL" || reg == "PRODH") return kProd;
    if (reg == "TABLAT") return kTablat;
    if (reg.rfind("TBLPTR", 0) == 0) return kTblptr;
    if (reg == "FSR0L" || reg == "FSR0H" || reg == "POSTINC0" || reg == "POSTDEC0" || reg == "PREINC0") return kFsr0;
    if (reg == "WREG") return kW;
    if (reg == "STATUS") return kStatus;
    if (reg.rfind("AARGB", 0) == 0 || reg == "AEXP") return kAarg;
    if (reg.rfind("BARGB", 0) == 0 || reg == "BEXP") return kBarg;
    if (reg.rfind("REMB", 0) == 0) return kRemb;
    if (reg == "RETVAL") return kRetval;
    return 0;
}

// The registers through which a value in a place is read: naming one after
// a later operand's code uses the value there.
unsigned sRegisterReads(const std::string &reg) {
    if (reg == "INDF0" || reg == "PLUSW0") return kFsr0;
    if (reg == "TABLAT") return kTablat | kTblptr;
    return sRegisterPlace(reg);
}

// What the code-list builders that actions call may overwrite. A builder not
// named here may overwrite every scratch place.
const std::map<std::string, unsigned> &sBuilders() {
    static const std::map<std::string, unsigned> table = {
        // Labels, bit tests and branches on file bits or the flags.
        {"objBeginFunct", 0}, {"objEndFunct", 0}, {"objNop", 0},
        {"objBTFBCLiteral", 0}, {"objBTFBSLiteral", 0}, {"objBTFBCSymbol", 0}, {"objBTFBSSymbol", 0},
        {"objBTFBCLiteral_idx", 0}, {"objBTFBSLiteral_idx", 0}, {"objBTFBCSymbol_idx", 0},
        {"objBTFBSSymbol_idx", 0}, {"objBNLiteral", 0}, {"objBNZLiteral", 0}, {"objBNNLiteral", 0},
        {"objBNCLiteral", 0}, {"objBCLiteral", 0}, {"o18Banksel", 0}, {"o18BankselIfBanked", 0},
        // Byte operations through W.
        {"o18copWF", kW | kStatus}, {"o18copWF_idx", kW | kStatus}, {"o18copWFNext", kW | kStatus},
        {"o18copWFNext_idx", kW | kStatus}, {"o18LoadW", kW | kStatus}, {"o18copLW", kW | kStatus},
        {"store_constant_bytes", kW | kStatus}, {"store_constant_byte_in_register", kW | kStatus},
        {"store_constant_bytes_frame", kW | kStatus}, {"store_constant_in_frame", kW | kStatus},
        {"objPopTemps", kW | kStatus}, {"park_w_in_temp8", kW | kStatus}, {"load_w_from_temp8", kW | kStatus},
        {"push_frame_address", kW | kStatus}, {"push_frame_object_address", kW | kStatus},
        {"store_literal_byte_in_frame", kW | kStatus}, {"store_constant_byte_in_frame", kW | kStatus},
        // Pointer loads and steps.
        {"bitfield_advance_fsr0", kFsr0 | kW | kStatus}, {"o18LoadAddressF", kFsr0 | kTblptr | kW | kStatus},
    };
    return table;
}

// Instructions that set the flags.
bool sSetsFlags(const std::string &m) {
    static const char *const list[] = {"ADDWF", "ADDWFC", "ANDWF", "CLRF",  "COMF",  "DECF",  "INCF",
                                       "IORWF", "MOVF",   "NEGF",  "RLCF",  "RLNCF", "RRCF",  "RRNCF",
                                       "SUBFWB", "SUBWF", "SUBWFB", "XORWF", "ADDLW", "ANDLW", "IORLW",
                                       "SUBLW", "XORLW",  "DAW"};
    for (const char *x : list)
        if (m == x) return true;
    return false;
}

// Instructions and builders that read the flags a value left.
bool sReadsFlags(const ActItem &it) {
    if (it.type == ActItem::Call) {
        static const char *const list[] = {"objBNLiteral", "objBNZLiteral", "objBNNLiteral", "objBNCLiteral",
                                           "objBCLiteral"};
        for (const char *x : list)
            if (it.text == x) return true;
        return false;
    }
    if (it.type != ActItem::Insn) return false;
    const std::string &m = it.mnemonic;
    if (m == "ADDWFC" || m == "SUBWFB" || m == "SUBFWB") return true;
    const InsnInfo *info = sFindInsn(m);
    if (info && info->form == Form::Branch && m != "BRA") return true;
    if ((m == "BTFSC" || m == "BTFSS") && !it.operands.empty() && it.operands[0].type == ActOperand::Reg &&
        it.operands[0].reg == "STATUS")
        return true;
    return false;
}

// Whether TEXT (C++ of an action) names $N (N = 0: $$).
bool sNames(const std::string &text, int leaf) {
    std::string key = leaf == 0 ? "$$" : "$" + std::to_string(leaf);
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        size_t end = at + key.size();
        if (end >= text.size() || !std::isdigit((unsigned char)text[end])) return true;
    }
    return false;
}

// The place a leaf's value is computed into by a hook of the rule, which
// presets its destination (0: the hook leaves it where its rules put it).
unsigned sHookPlace(const Rule &r, int leaf) {
    static const char *const ordinals[] = {"", "first", "second", "third"};
    for (const Hook &h : r.hooks) {
        const std::string &n = h.name;
        if (leaf > 3 || n.size() < 5 || n.compare(n.size() - std::string(ordinals[leaf]).size(), std::string::npos,
                                                  ordinals[leaf]) != 0)
            continue;
        if (n.rfind("hook_fsr0_", 0) == 0) return kFsr0;
        if (n.rfind("hook_tblptr_", 0) == 0) return kTblptr;
        if (n.rfind("hook_aarg", 0) == 0) return kAarg;
        if (n.rfind("hook_barg", 0) == 0) return kBarg;
    }
    return 0;
}

using Path = std::vector<const ActItem *>;

// The straight paths through an action: each arm of an if on a path of its
// own, a repetition's body once (no leaf is joined inside one).
void sPaths(const std::vector<ActItem> &items, size_t from, Path &prefix, std::vector<Path> &out) {
    if (out.size() > 256) return;
    if (from == items.size()) {
        out.push_back(prefix);
        return;
    }
    const ActItem &it = items[from];
    size_t mark = prefix.size();
    auto rest = [&](const std::vector<ActItem> &arm) {
        std::vector<Path> heads;
        Path empty;
        sPaths(arm, 0, empty, heads);
        for (const Path &h : heads) {
            prefix.insert(prefix.end(), h.begin(), h.end());
            sPaths(items, from + 1, prefix, out);
            prefix.resize(mark);
        }
    };
    if (it.type == ActItem::If) {
        rest(it.body);
        rest(it.other);
    } else if (it.type == ActItem::Group || it.type == ActItem::Repeat) {
        rest(it.body);
    } else {
        prefix.push_back(&it);
        sPaths(items, from + 1, prefix, out);
        prefix.resize(mark);
    }
}

struct Source {
    int rule = 0;
    int leaf = 0;       // 0: the rule's own code
    std::string what;   // the instruction or builder of its own code
};

struct Check {
    const Grammar &g;
    std::vector<std::string> *out;
    std::vector<std::vector<ActItem>> actions;  // by rule position
    std::vector<bool> parsed;
    std::vector<unsigned> lives, clobbers;      // by nonterminal
    std::vector<std::map<unsigned, Source>> why, lives_why;
    std::map<int, size_t> by_number;

    unsigned placeOf(const Rule &r, const ActOperand &o) const {
        if (o.type == ActOperand::Reg) return sRegisterPlace(o.reg);
        if (o.type != ActOperand::Entry || o.leaf < 0 || o.leaf > (int)r.leaves.size()) return 0;
        int nt = o.leaf == 0 ? r.lhs : r.leaves[o.leaf - 1].nt;
        switch (g.nts[nt].kind) {
        case Kind::Reg: return sRegisterPlace(g.nts[nt].reg);
        case Kind::Wreg: return kW;
        case Kind::Tblptr: return kTablat;
        default: return 0;
        }
    }

    // What one instruction or builder call of rule R may overwrite.
    unsigned own(const Rule &r, const ActItem &it) const {
        if (it.type == ActItem::Call) {
            auto b = sBuilders().find(it.text);
            return b == sBuilders().end() ? kAll : b->second;
        }
        if (it.type != ActItem::Insn) return 0;
        const std::string &m = it.mnemonic;
        const InsnInfo *info = sFindInsn(m);
        if (!info) return 0;
        unsigned c = 0;
        if (info->form == Form::Call || m == "CALLW") return kAll;
        if (m == "MULLW" || m == "MULWF") c |= kProd;
        if (m.rfind("TBLRD", 0) == 0) c |= kTablat;
        if ((m.rfind("TBLRD", 0) == 0 || m.rfind("TBLWT", 0) == 0) && m.find_first_of("+-") != std::string::npos)
            c |= kTblptr;
        if ((info->form == Form::Lfsr || info->form == Form::FsrLiteral) && !it.operands.empty() &&
            it.operands[0].type == ActOperand::Number && it.operands[0].number == 0)
            c |= kFsr0;
        if (sSetsFlags(m)) c |= kStatus;
        if (info->form == Form::Literal && m != "MULLW" && m != "MOVLB" && m != "PUSHL" && m != "ADDULNK" &&
            m != "SUBULNK")
            c |= kW;
        const ActOperand *written = nullptr;
        switch (info->form) {
        case Form::FileDest:
            if (it.operands.size() > 1 && it.operands[1].type == ActOperand::Dest && it.operands[1].number == 0)
                c |= kW;
            else if (!it.operands.empty())
                written = &it.operands[0];
            break;
        case Form::File:
            if (m == "MOVWF" || m == "CLRF" || m == "SETF" || m == "NEGF") written = &it.operands[0];
            break;
        case Form::FileBit:
            if (m == "BCF" || m == "BSF" || m == "BTG") written = &it.operands[0];
            break;
        case Form::MoveFF:
        case Form::MoveSF:
            if (it.operands.size() > 1) written = &it.operands[1];
            break;
        default: break;
        }
        if (written) c |= placeOf(r, *written);
        for (const ActOperand &o : it.operands) {
            if (o.type == ActOperand::Reg && sRegisterPlace(o.reg) == kFsr0 && o.reg.rfind("FSR0", 0) != 0)
                c |= kFsr0;  // POSTINC0, POSTDEC0, PREINC0 step FSR0
            if ((o.type == ActOperand::Entry || o.type == ActOperand::Addr) && o.leaf >= 0 &&
                o.leaf <= (int)r.leaves.size() && sPlaceKind(g, r, o.leaf) == Kind::Stk)
                c |= kW;  // the index is loaded into W for PLUSW2
        }
        return c;
    }

    // Whether the item uses the value of leaf A, held in PLACES.
    bool uses(const ActItem &it, int a, unsigned places) const {
        switch (it.type) {
        case ActItem::Copy: return it.leaf == a;
        case ActItem::Assign: return it.field == "loc" && sNames(it.value, a);
        case ActItem::Call: {
            // A builder reads W and the flags where it stands, not where an
            // argument names the entry (which may tell where W was parked).
            if (sNames(it.args, a) && (places & ~kImplicit)) return true;
            // A register of the place named as an argument (INDF0sym, PRODLsym ...).
            std::string id;
            for (size_t i = 0; i <= it.args.size(); ++i) {
                char ch = i < it.args.size() ? it.args[i] : ' ';
                if (std::isalnum((unsigned char)ch) || ch == '_') {
                    id += ch;
                    continue;
                }
                if (id.size() > 3 && id.compare(id.size() - 3, 3, "sym") == 0 &&
                    (sRegisterReads(id.substr(0, id.size() - 3)) & places))
                    return true;
                id.clear();
            }
            // A library call reads its operand areas.
            return (places & (kAarg | kBarg | kRemb)) && (own(g.rules[0], it) & kAarg);
        }
        case ActItem::Insn: {
            if ((it.mnemonic.rfind("TBLRD", 0) == 0 || it.mnemonic.rfind("TBLWT", 0) == 0) && (places & kTblptr))
                return true;
            const std::string &m = it.mnemonic;
            for (size_t k = 0; k < it.operands.size(); ++k) {
                const ActOperand &o = it.operands[k];
                if ((o.type == ActOperand::Entry || o.type == ActOperand::Addr) && o.leaf == a) return true;
                // A register only written (MOVWF PRODL) does not read the value there.
                bool written_only = (k == 0 && (m == "MOVWF" || m == "CLRF" || m == "SETF")) ||
                                    (k == 1 && (m == "MOVFF" || m == "MOVSF"));
                if (o.type == ActOperand::Reg && !written_only && (sRegisterReads(o.reg) & places)) return true;
            }
            return false;
        }
        default: return false;
        }
    }

    int leafNt(const Rule &r, int leaf) const { return r.leaves[leaf - 1].nt; }

    void parse() {
        actions.resize(g.rules.size());
        parsed.assign(g.rules.size(), false);
        for (size_t i = 0; i < g.rules.size(); ++i) {
            const Rule &r = g.rules[i];
            by_number[r.number] = i;
            if (r.has_action) parsed[i] = sParseAction(r.action_text, r.file, r.action_line, actions[i]);
        }
    }

    std::vector<Path> paths(size_t i) const {
        std::vector<Path> ps;
        Path prefix;
        sPaths(actions[i], 0, prefix, ps);
        return ps;
    }

    // Where each nonterminal's value may live, to a fixpoint.
    void derivePlaces() {
        lives.assign(g.nts.size(), 0);
        lives_why.assign(g.nts.size(), {});
        for (size_t n = 1; n < g.nts.size(); ++n) {
            const Nonterminal &nt = g.nts[n];
            if (nt.kind == Kind::Wreg) lives[n] |= kW;
            if (nt.kind == Kind::Fsr0) lives[n] |= kFsr0;
            if (nt.kind == Kind::Tblptr) lives[n] |= kTblptr;
            if (nt.kind == Kind::Reg) lives[n] |= sRegisterPlace(nt.reg);
        }
        // A value without a place of its own in memory whose user branches on
        // or reads the flags next lives in them.
        for (size_t i = 0; i < g.rules.size(); ++i) {
            if (!parsed[i]) continue;
            for (const Path &p : paths(i))
                for (size_t k = 0; k < p.size(); ++k) {
                    if (p[k]->type != ActItem::Join) continue;
                    size_t next = k + 1;
                    while (next < p.size() && p[next]->type != ActItem::Insn && p[next]->type != ActItem::Call) ++next;
                    int nt = leafNt(g.rules[i], p[k]->leaf);
                    Kind kind = g.nts[nt].kind;
                    if ((kind == Kind::None || kind == Kind::Wreg) && next < p.size() && sReadsFlags(*p[next]))
                        lives[nt] |= kStatus;
                }
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (size_t i = 0; i < g.rules.size(); ++i) {
                if (!parsed[i]) continue;
                const Rule &r = g.rules[i];
                auto add = [&](unsigned places, int leaf) {
                    unsigned fresh = places & ~lives[r.lhs];
                    if (!fresh) return;
                    lives[r.lhs] |= fresh;
                    for (unsigned b = 1; b & kAll; b <<= 1)
                        if (fresh & b) lives_why[r.lhs][b] = Source{r.number, leaf, ""};
                    changed = true;
                };
                for (const Path &p : paths(i))
                    for (const ActItem *it : p) {
                        if (it->type == ActItem::Copy && it->leaf >= 1 && it->leaf <= (int)r.leaves.size())
                            add(lives[leafNt(r, it->leaf)] | sHookPlace(r, it->leaf), it->leaf);
                        if (it->type != ActItem::Assign || it->field != "loc") continue;
                        for (int a = 1; a <= (int)r.leaves.size(); ++a)
                            if (sNames(it->value, a)) add(lives[leafNt(r, a)] | sHookPlace(r, a), a);
                        add(sRegisterPlace(sTrim(it->value.substr(0, it->value.find('+')))), 0);
                    }
            }
        }
    }

    // What each nonterminal's code may overwrite, to a fixpoint, with the
    // rule that brought each place in.
    void deriveClobbers() {
        clobbers.assign(g.nts.size(), 0);
        why.assign(g.nts.size(), {});
        std::vector<std::vector<std::pair<unsigned, std::string>>> owns(g.rules.size());
        for (size_t i = 0; i < g.rules.size(); ++i) {
            if (!parsed[i]) continue;
            std::vector<const std::vector<ActItem> *> stack{&actions[i]};
            while (!stack.empty()) {
                const std::vector<ActItem> *items = stack.back();
                stack.pop_back();
                for (const ActItem &it : *items) {
                    unsigned c = own(g.rules[i], it);
                    if (c) owns[i].push_back({c, it.type == ActItem::Call ? it.text : it.mnemonic});
                    stack.push_back(&it.body);
                    stack.push_back(&it.other);
                }
            }
        }
        auto add = [&](int nt, unsigned places, const Source &s) {
            unsigned fresh = places & ~clobbers[nt];
            if (!fresh) return false;
            clobbers[nt] |= fresh;
            for (unsigned b = 1; b & kAll; b <<= 1)
                if (fresh & b) why[nt][b] = s;
            return true;
        };
        for (size_t i = 0; i < g.rules.size(); ++i)
            for (auto &[c, what] : owns[i]) add(g.rules[i].lhs, c, Source{g.rules[i].number, 0, what});
        for (bool changed = true; changed;) {
            changed = false;
            for (const Rule &r : g.rules)
                for (int a = 1; a <= (int)r.leaves.size(); ++a)
                    changed |= add(r.lhs, clobbers[leafNt(r, a)], Source{r.number, a, ""});
        }
    }

    // The rules of one derivation of NT whose code overwrites PLACE (or,
    // from LIVES_WHY, that gives its value that place).
    std::string derivation(int nt, unsigned place, bool value = false) const {
        const auto &table = value ? lives_why : why;
        if (value && !table[nt].count(place & (0u - place))) return "by its kind";
        std::string s = "rules";
        for (int depth = 0; depth < 12; ++depth) {
            unsigned bit = place & (0u - place);
            auto w = table[nt].find(bit);
            if (w == table[nt].end()) break;
            s += " " + std::to_string(w->second.rule);
            if (w->second.leaf == 0) return w->second.what.empty() ? s : s + ": " + w->second.what;
            const Rule &r = g.rules[by_number.at(w->second.rule)];
            nt = leafNt(r, w->second.leaf);
        }
        return s;
    }

    void check(size_t i) {
        const Rule &r = g.rules[i];
        std::map<std::pair<int, int>, unsigned> reported;
        for (const Path &p : paths(i)) {
            for (size_t ka = 0; ka < p.size(); ++ka) {
                if (p[ka]->type != ActItem::Join) continue;
                int a = p[ka]->leaf;
                unsigned held = lives[leafNt(r, a)] | sHookPlace(r, a);
                if (!held) continue;
                // How far each place of A's value must last on this path.
                size_t next_code = ka + 1;
                while (next_code < p.size() && p[next_code]->type != ActItem::Insn && p[next_code]->type != ActItem::Call)
                    ++next_code;
                size_t last_use = 0;
                for (size_t k = 0; k < p.size(); ++k) {
                    // Passed on as the rule's own place: used after the action.
                    bool passed = (p[k]->type == ActItem::Copy && p[k]->leaf == a) ||
                                  (p[k]->type == ActItem::Assign && p[k]->field == "loc" && sNames(p[k]->value, a));
                    if (passed) last_use = p.size();
                    else if (k > ka && uses(*p[k], a, held)) last_use = std::max(last_use, k);
                }
                for (size_t kb = ka + 1; kb < p.size(); ++kb) {
                    if (p[kb]->type != ActItem::Join) continue;
                    int b = p[kb]->leaf;
                    unsigned live = 0;
                    if (kb < last_use) live |= held;
                    if (kb < next_code && next_code < p.size()) live |= held & kImplicit;
                    unsigned lost = live & clobbers[leafNt(r, b)] & ~reported[{a, b}];
                    if (!lost) continue;
                    reported[{a, b}] |= lost;
                    std::string text = "rule " + std::to_string(r.number) + " \"" + r.text + "\" holds $" +
                                       std::to_string(a) + " (" + g.nts[leafNt(r, a)].name + ") in " +
                                       sPlaceNames(lost) + " (" + derivation(leafNt(r, a), lost, true) + ") while the code of $" + std::to_string(b) + " (" +
                                       g.nts[leafNt(r, b)].name + ") runs, which may overwrite it (" +
                                       derivation(leafNt(r, b), lost) + ")";
                    if (out) out->push_back(text);
                    else sError(r.where, text);
                }
            }
        }
    }
};

}  // namespace

void sCheckClobbers(const Grammar &g, std::vector<std::string> *out) {
    Check c{g, out, {}, {}, {}, {}, {}, {}, {}};
    c.parse();
    c.derivePlaces();
    c.deriveClobbers();
    for (size_t i = 0; i < g.rules.size(); ++i)
        if (c.parsed[i]) c.check(i);
}
