// The action compiler's writer.
#include "action_write.h"

#include <map>
#include <set>
#include <sstream>

#include "action_parse.h"
#include "notation.h"

namespace {

// A file-register operand: a symbol plus offset, or the frame byte [k].
// pre: the index that MOVLW loads into W right before the instruction (a
// stk place: the byte is PLUSW2 at that index).
struct Place {
    bool frame = false;
    std::string sym, off, k, pre;
};

struct Emitter {
    const Grammar &g;
    const Rule &r;
    std::ostringstream o;
    bool ok = true;
    bool uses_own = false;
    std::map<std::string, long> var_max;  // repetition variables with a known last value
    std::set<std::string> vars;           // repetition variables in scope

    Emitter(const Grammar &grammar, const Rule &rule) : g(grammar), r(rule) {}

    void error(int line, const std::string &text) {
        sError(r.file + ":" + std::to_string(line), "rule " + std::to_string(r.number) + ": " + text);
        ok = false;
    }

    static std::string entry(int leaf) { return leaf == 0 ? "ATTR_SELF" : "ATTR_LEAF(" + std::to_string(leaf) + ")"; }
    static std::string plus(const std::string &base, const std::string &sel) {
        return sel == "0" ? base : base + " + " + sel;
    }
    std::string placeName(int leaf) const {
        int nt = leaf == 0 ? r.lhs : r.leaves[leaf - 1].nt;
        return (leaf == 0 ? std::string("$$") : "$" + std::to_string(leaf)) + " (" + g.nts[nt].name + ", " +
               sKindName(g.nts[nt].kind) + ")";
    }

    // $N names a leaf of the pattern, and a known byte lies within the place.
    bool checkEntry(const ActOperand &op, int line) {
        if (op.leaf > (int)r.leaves.size()) {
            error(line, "$" + std::to_string(op.leaf) + " is not a leaf of the pattern");
            return false;
        }
        if (sPlaceKind(g, r, op.leaf) == Kind::Unset) {
            error(line, placeName(op.leaf) + " has no %kind declaration");
            return false;
        }
        long byte = op.sel_is_number ? op.sel_number : -1;
        if (!op.sel_is_number && var_max.count(op.sel_var)) byte = var_max[op.sel_var];
        if (!op.sel_is_number && !op.sel_var.empty() && !vars.count(op.sel_var)) {
            error(line, "byte selector " + op.sel_var + " is no repetition variable");
            return false;
        }
        int bytes = sPlaceBytes(g, r, op.leaf);
        if (byte >= 0 && bytes > 0 && byte >= bytes) {
            error(line, "byte " + std::to_string(byte) + " of " + placeName(op.leaf) + " is beyond its " +
                            std::to_string(bytes) + " byte(s)");
            return false;
        }
        return true;
    }

    // Every $N of an expression names a leaf of the pattern.
    void checkRefs(const std::string &substituted, int line) {
        for (size_t at = substituted.find("ATTR_LEAF("); at != std::string::npos;
             at = substituted.find("ATTR_LEAF(", at + 1)) {
            int leaf = substituted[at + 10] - '0';
            if (leaf > (int)r.leaves.size()) error(line, "$" + std::to_string(leaf) + " is not a leaf of the pattern");
        }
    }

    std::string expr(const std::string &raw, int line) {
        std::string s = sSubstitute(raw);
        checkRefs(s, line);
        return s;
    }

    // The operand as a file register: places of the mem, reg, fsr0, tblptr
    // and wreg kinds, frame places, and register names.
    bool place(const ActOperand &op, Place &out, const std::string &insn, int line, bool frame_ok) {
        if (op.type == ActOperand::Reg) {
            out.sym = sRegisterSymbol(op.reg);
            out.off = op.sel;
            return true;
        }
        if (op.type != ActOperand::Entry) {
            error(line, insn + ": " + op.spelling + " is not a file register");
            return false;
        }
        if (!checkEntry(op, line)) return false;
        std::string e = entry(op.leaf);
        Kind k = sPlaceKind(g, r, op.leaf);
        switch (k) {
        case Kind::Mem8:
        case Kind::Mem16:
            out.sym = e + ".loc_sym";
            out.off = plus(e + ".loc_offset", op.sel);
            return true;
        case Kind::Reg: {
            int nt = op.leaf == 0 ? r.lhs : r.leaves[op.leaf - 1].nt;
            out.sym = sRegisterSymbol(g.nts[nt].reg);
            if (out.sym.empty()) {
                error(line, "unknown register " + g.nts[nt].reg + " of " + placeName(op.leaf));
                return false;
            }
            out.off = op.sel;
            return true;
        }
        case Kind::Fsr0:
        case Kind::Tblptr:
        case Kind::Wreg:
            if (!op.sel_is_number || op.sel_number != 0) {
                error(line, insn + ": only byte 0 of " + placeName(op.leaf) + " is addressable");
                return false;
            }
            out.sym = k == Kind::Fsr0 ? "INDF0sym" : k == Kind::Tblptr ? "TABLATsym" : "WREGsym";
            out.off = "0";
            return true;
        case Kind::Stk:
            out.sym = "PLUSW2sym";
            out.off = "0";
            out.pre = "act_k(" + e + ", " + op.sel + ")";
            return true;
        case Kind::Stk0:
            if (!op.sel_is_number || op.sel_number != 0) {
                error(line, insn + ": only byte 0 of " + placeName(op.leaf) +
                                " is INDF2; walk its bytes through POSTINC2 and POSTDEC2");
                return false;
            }
            out.sym = "INDF2sym";
            out.off = "0";
            return true;
        case Kind::Frame:
            if (!frame_ok) {
                error(line, insn + " cannot address the frame operand " + placeName(op.leaf));
                return false;
            }
            out.frame = true;
            out.k = "act_k(" + e + ", " + op.sel + ")";
            return true;
        default:
            error(line, insn + ": " + placeName(op.leaf) + " is not a file register");
            return false;
        }
    }

    // A frame byte [k]: a frame place, or a literal offset.
    bool frameByte(const ActOperand &op, std::string &k, const std::string &insn, int line) {
        if (op.type == ActOperand::Number || op.type == ActOperand::Expr) {
            k = op.type == ActOperand::Number ? op.text : expr(op.text, line);
            return true;
        }
        Place p;
        if (op.type == ActOperand::Entry && sPlaceKind(g, r, op.leaf) != Kind::Frame) {
            if (checkEntry(op, line)) error(line, insn + " takes a frame byte, not " + placeName(op.leaf));
            return false;
        }
        if (!place(op, p, insn, line, true)) return false;
        if (!p.frame) {
            error(line, insn + " takes a frame byte, not " + op.spelling);
            return false;
        }
        k = p.k;
        return true;
    }

    // A value operand: a number or an expression.
    bool value(const ActOperand &op, std::string &v, const std::string &insn, int line) {
        if (op.type == ActOperand::Number) v = op.text;
        else if (op.type == ActOperand::Expr) v = expr(op.text, line);
        else {
            error(line, insn + ": " + op.spelling + " is not a number or (EXPR)");
            return false;
        }
        return true;
    }

    bool dest(const ActOperand &op, std::string &d, const std::string &insn, int line) {
        if (op.type == ActOperand::Dest) d = op.number ? "1" : "0";
        else if (op.type == ActOperand::Number && (op.number == 0 || op.number == 1)) d = op.text;
        else if (op.type == ActOperand::Expr) d = expr(op.text, line);
        else {
            error(line, insn + ": the destination is W or F, not " + op.spelling);
            return false;
        }
        return true;
    }

    // The address of a place or register (for low(), CALL, LFSR ...).
    bool address(const ActOperand &op, Place &out, const std::string &insn, int line) {
        if (op.type == ActOperand::Reg || (op.type == ActOperand::Addr && op.leaf < 0)) {
            out.sym = sRegisterSymbol(op.reg);
            out.off = op.sel;
            return true;
        }
        if (!checkEntry(op, line)) return false;
        Kind k = sPlaceKind(g, r, op.leaf);
        if (k == Kind::Mem8 || k == Kind::Mem16 || k == Kind::Prom) {
            out.sym = entry(op.leaf) + ".loc_sym";
            out.off = plus(entry(op.leaf) + ".loc_offset", op.sel);
            return true;
        }
        if (k == Kind::Reg) return place(op, out, insn, line, false);
        error(line, insn + ": " + placeName(op.leaf) + " has no address");
        return false;
    }

    // A builder's arguments: a bare $N or $$ of a place stands for the place's
    // symbol, offset and bank flag (1: banked, needs a bank select) as its
    // kind addresses it; of a constant, for its whole entry. The other
    // arguments are C++ as written.
    std::string callArgs(const std::string &raw, int line) {
        std::vector<std::string> parts;
        int depth = 0;
        size_t from = 0;
        for (size_t i = 0; i <= raw.size(); ++i) {
            char c = i < raw.size() ? raw[i] : ',';
            if (c == '(' || c == '[' || c == '{') ++depth;
            else if (c == ')' || c == ']' || c == '}') --depth;
            else if (c == '"' || c == '\'') {
                for (++i; i < raw.size() && raw[i] != c; ++i)
                    if (raw[i] == '\\') ++i;
            } else if (c == ',' && depth == 0) {
                parts.push_back(sTrim(raw.substr(from, i - from)));
                from = i + 1;
            }
        }
        std::string out;
        for (const std::string &a : parts) {
            if (a.empty() && parts.size() == 1) break;
            out += out.empty() ? "" : ", ";
            int leaf = a == "$$" ? 0 : a.size() == 2 && a[0] == '$' && a[1] >= '1' && a[1] <= '3' ? a[1] - '0' : -1;
            out += leaf < 0 ? expr(a, line) : placeArgs(leaf, line);
        }
        return out;
    }
    std::string placeArgs(int leaf, int line) {
        ActOperand op;
        op.type = ActOperand::Entry;
        op.leaf = leaf;
        if (!checkEntry(op, line)) return "";
        std::string e = entry(leaf);
        Kind k = sPlaceKind(g, r, leaf);
        int nt = leaf == 0 ? r.lhs : r.leaves[leaf - 1].nt;
        switch (k) {
        case Kind::Mem8: return e + ".loc_sym, " + e + ".loc_offset, 0";
        case Kind::Mem16: return e + ".loc_sym, " + e + ".loc_offset, 1";
        case Kind::Stk: return "INDF2sym, " + e + ".loc_offset, 0";
        case Kind::Stk0: return "INDF2sym, 0, 0";
        case Kind::Fsr0: return "INDF0sym, 0, 0";
        case Kind::Tblptr: return "(symbol *)&TBLPTRDEREFsym, 0, 0";  // the marker is its address
        case Kind::Wreg: return "WREGsym, 0, 0";
        case Kind::Reg:
            if (sRegisterSymbol(g.nts[nt].reg).empty()) break;
            return sRegisterSymbol(g.nts[nt].reg) + ", 0, 0";
        default:
            return e;  // a constant or a code-only leaf: the entry itself
        }
        error(line, placeName(leaf) + ": its register is unknown");
        return "";
    }

    // The action's code is built at its end, which it keeps (act_list).
    void append(const std::string &list_expr, const std::string &indent) {
        o << indent << "act_join(list, " << list_expr << ");\n";
    }
    void inst(const std::string &ins, const std::string &indent) {
        o << indent << "act_join(list, objInst(" << ins << ", line, file));\n";
    }
    // The MOVLW that indexes a stk place, before the instruction that uses it.
    void index(const Place &p, const std::string &indent) {
        if (!p.pre.empty()) inst("i18_MOVLW(" + p.pre + ")", indent);
    }

    bool literal(const ActItem &it, const InsnInfo &info, const std::string &indent) {
        const std::string &m = it.mnemonic;
        if (it.operands.size() != 1) {
            error(it.line, m + " takes one operand");
            return false;
        }
        const ActOperand &op = it.operands[0];
        if (op.type == ActOperand::Entry) {
            if (!checkEntry(op, it.line)) return false;
            Kind k = sPlaceKind(g, r, op.leaf);
            std::string e = entry(op.leaf);
            if (k == Kind::Iconst) {
                inst(std::string("i18_") + info.builder + "(act_ibyte(" + e + ", " + op.sel + "))", indent);
                return true;
            }
            if (k != Kind::Gconst) {
                error(it.line, m + " takes a constant, not " + placeName(op.leaf) +
                                   (k == Kind::Mem8 || k == Kind::Mem16 || k == Kind::Prom ? " (low(), high(), upper() give its address)" : ""));
                return false;
            }
            static const std::map<std::string, std::string> s_gconst_ops = {
                {"ADDLW", "o18AddLiteralW"}, {"SUBLW", "o18SubLiteralW"}, {"ANDLW", "o18AndLiteralW"},
                {"IORLW", "o18ORLiteralW"},  {"XORLW", "o18XORLiteralW"}};
            std::string args = "(" + e + ".gcnst.type, act_gvalue(" + e + "), " + e + ".gcnst.addend, line, file)";
            if (m == "MOVLW") {
                static const char *const loads[] = {"o18LoadLiteralW", "o18LoadLiteralHighW", "o18LoadLiteralUpperW",
                                                    "o18LoadLiteralVeryUpperW"};
                if (op.sel_is_number) append(loads[op.sel_number] + args, indent);
                else append("act_load_gconst(" + e + ", " + op.sel + ", line, file)", indent);
                return true;
            }
            auto f = s_gconst_ops.find(m);
            if (f == s_gconst_ops.end() || !op.sel_is_number || op.sel_number != 0) {
                error(it.line, m + " takes byte 0 of a general constant only" +
                                   std::string(f == s_gconst_ops.end() ? " with ADDLW, SUBLW, ANDLW, IORLW, XORLW or MOVLW" : ""));
                return false;
            }
            append(f->second + args, indent);
            return true;
        }
        if (op.type == ActOperand::Addr) {
            static const std::map<std::string, std::string> s_addr = {
                {"MOVLW low", "i18_LADDRL"},     {"MOVLW high", "i18_LADDRH"},     {"MOVLW upper", "i18_LADDRU"},
                {"ADDLW low", "i18_ADDLWADDRL"}, {"ADDLW high", "i18_ADDLWADDRH"}, {"ADDLW upper", "i18_ADDLWADDRU"},
                {"ANDLW low", "i18_ANDLWADDRL"}, {"IORLW low", "i18_IORLWADDRL"},  {"XORLW low", "i18_XORLWADDRL"},
                {"SUBLW low", "i18_SUBADDRL"},   {"PUSHL low", "i18_PUSHLADDRL"},  {"PUSHL high", "i18_PUSHLADDRH"},
                {"PUSHL upper", "i18_PUSHLADDRU"}};
            auto f = s_addr.find(m + " " + op.text);
            if (f == s_addr.end()) {
                error(it.line, m + " has no form with " + op.text + "()");
                return false;
            }
            Place p;
            if (!address(op, p, m, it.line)) return false;
            inst(f->second + "(" + p.sym + ", " + p.off + ")", indent);
            return true;
        }
        std::string v;
        if (!value(op, v, m, it.line)) return false;
        inst(std::string("i18_") + info.builder + "(" + v + ")", indent);
        return true;
    }

    bool insn(const ActItem &it, const std::string &indent) {
        const InsnInfo &info = *sFindInsn(it.mnemonic);
        const std::string &m = it.mnemonic;
        const std::vector<ActOperand> &ops = it.operands;
        auto need = [&](size_t lo, size_t hi) {
            if (ops.size() >= lo && ops.size() <= hi) return true;
            error(it.line, m + " takes " + std::to_string(lo) + (hi > lo ? " or " + std::to_string(hi) : "") +
                               " operand(s), not " + std::to_string(ops.size()));
            return false;
        };
        if (it.optional && info.form != Form::MoveFF && info.form != Form::MoveSS) {
            error(it.line, "?" + m + ": only MOVFF and MOVSS are left out for equal operands");
            return false;
        }
        Place a, b;
        std::string x, y;
        switch (info.form) {
        case Form::FileDest:
            if (!need(2, 2) || !place(ops[0], a, m, it.line, true) || !dest(ops[1], x, m, it.line)) return false;
            index(a, indent);
            if (a.frame) inst("i18_opWF_idx(" + std::string(info.builder) + ", " + a.k + ", " + x + ")", indent);
            else inst("i18_opWF(" + std::string(info.builder) + ", " + a.sym + ", " + a.off + ", " + x + ")", indent);
            return true;
        case Form::File:
            if (!need(1, 1) || !place(ops[0], a, m, it.line, true)) return false;
            index(a, indent);
            if (a.frame) inst(std::string("i18_") + info.builder + "_idx(" + a.k + ")", indent);
            else inst(std::string("i18_") + info.builder + "(" + a.sym + ", " + a.off + ")", indent);
            return true;
        case Form::FileBit:
            if (!need(2, 2) || !place(ops[0], a, m, it.line, true) || !value(ops[1], x, m, it.line)) return false;
            index(a, indent);
            if (a.frame) inst(std::string("i18_") + info.builder + "_idx(" + a.k + ", " + x + ")", indent);
            else inst(std::string("i18_") + info.builder + "(" + a.sym + ", " + a.off + ", " + x + ")", indent);
            return true;
        case Form::Literal:
            return literal(it, info, indent);
        case Form::FsrLiteral:
            if (!need(2, 2) || !value(ops[0], x, m, it.line) || !value(ops[1], y, m, it.line)) return false;
            inst(std::string("i18_") + info.builder + "(" + x + ", " + y + ")", indent);
            return true;
        case Form::Branch:
            if (!need(1, 1)) return false;
            if (ops[0].type == ActOperand::Distance) {
                if (ops[0].number == 0) {
                    error(it.line, m + " +0 would branch to itself");
                    return false;
                }
                append(std::string("obj") + info.builder + "Literal(" + std::to_string(ops[0].number) + ", line, file)",
                       indent);
                return true;
            }
            if (ops[0].type == ActOperand::Label) {
                static const std::set<std::string> s_symbolic = {"Branch", "BZ", "BNZ", "BC", "BNC", "BN"};
                if (!s_symbolic.count(info.builder)) {
                    error(it.line, m + " has no form with a label, only a literal distance");
                    return false;
                }
                checkRefs(ops[0].text, it.line);
                append(std::string("obj") + info.builder + "Symbol(" + ops[0].text + ", line, file)", indent);
                return true;
            }
            error(it.line, m + " takes +n, -n or L(EXPR), not " + ops[0].spelling);
            return false;
        case Form::Plain:
            if (!need(0, 0)) return false;
            inst(std::string("i18_") + info.builder + "()", indent);
            return true;
        case Form::Fast:
            if (!need(0, 1)) return false;
            x = "0";
            if (ops.size() == 1 && !value(ops[0], x, m, it.line)) return false;
            inst(std::string("i18_") + info.builder + "(" + x + ")", indent);
            return true;
        case Form::MoveFF:
            if (!need(2, 2) || !place(ops[0], a, m, it.line, false) || !place(ops[1], b, m, it.line, false)) return false;
            if (!a.pre.empty() && !b.pre.empty()) {
                error(it.line, m + ": W indexes one frame byte at a time, not both operands");
                return false;
            }
            if (it.optional && (!a.pre.empty() || !b.pre.empty())) {
                error(it.line, "?" + m + " cannot compare a frame byte with another place");
                return false;
            }
            index(a, indent);
            index(b, indent);
            x = a.sym + ", " + a.off + ", " + b.sym + ", " + b.off;
            if (it.optional) o << indent << "if (!(" << a.sym << " == " << b.sym << " && " << a.off << " == " << b.off << ")) {\n";
            inst("i18_MOVFF(" + x + ")", indent + (it.optional ? "    " : ""));
            inst("i18_MOVFF2(" + x + ")", indent + (it.optional ? "    " : ""));
            if (it.optional) o << indent << "}\n";
            return true;
        case Form::MoveSF:
            if (!need(2, 2) || !frameByte(ops[0], x, m, it.line) || !place(ops[1], b, m, it.line, false)) return false;
            inst("i18_MOVSF(" + x + ", " + b.sym + ", " + b.off + ")", indent);
            inst("i18_MOVSF2(" + x + ", " + b.sym + ", " + b.off + ")", indent);
            return true;
        case Form::MoveSS:
            if (!need(2, 2) || !frameByte(ops[0], x, m, it.line) || !frameByte(ops[1], y, m, it.line)) return false;
            if (it.optional) o << indent << "if (((" << x << ") & 0xff) != ((" << y << ") & 0xff)) {\n";
            inst("i18_MOVSS(" + x + ", " + y + ")", indent + (it.optional ? "    " : ""));
            inst("i18_MOVSS2(" + x + ", " + y + ")", indent + (it.optional ? "    " : ""));
            if (it.optional) o << indent << "}\n";
            return true;
        case Form::Lfsr:
            if (!need(2, 2) || !value(ops[0], x, m, it.line)) return false;
            if (ops[1].type == ActOperand::Expr) {
                a.sym = expr(ops[1].text, it.line);
                a.off = "0";
            } else if (!address(ops[1], a, m, it.line)) {
                return false;
            }
            inst("i18_LFSR(" + a.sym + ", " + a.off + ", " + x + ")", indent);
            inst("i18_LFSR2(" + a.sym + ", " + a.off + ", " + x + ")", indent);
            return true;
        case Form::Call:
        case Form::Goto:
            if (!need(1, info.form == Form::Call ? 2 : 1)) return false;
            if (ops[0].type == ActOperand::Expr) {
                a.sym = expr(ops[0].text, it.line);
                a.off = "0";
            } else if (!address(ops[0], a, m, it.line)) {
                return false;
            }
            if (info.form == Form::Call) {
                x = "0";
                if (ops.size() == 2 && !value(ops[1], x, m, it.line)) return false;
                inst("i18_CALL(" + a.sym + ", " + a.off + ", " + x + ")", indent);
                inst("i18_CALL2(" + a.sym + ", " + a.off + ")", indent);
            } else {
                inst("i18_GOTO(" + a.sym + ", " + a.off + ")", indent);
                inst("i18_GOTO2(" + a.sym + ", " + a.off + ")", indent);
            }
            return true;
        case Form::Banksel:
            if (!need(1, 1) || !place(ops[0], a, m, it.line, false)) return false;
            if (!a.pre.empty()) {
                error(it.line, "BANKSEL: a frame byte has no bank");
                return false;
            }
            inst("i18_BANKSEL(" + a.sym + ", " + a.off + ")", indent);
            return true;
        case Form::Label:
            if (!need(1, 1)) return false;
            if (ops[0].type != ActOperand::Label) {
                error(it.line, "LABEL takes L(EXPR)");
                return false;
            }
            checkRefs(ops[0].text, it.line);
            append("objLabel(" + ops[0].text + ", line, file)", indent);
            return true;
        }
        return false;
    }

    // $$.FIELD = VALUE.
    bool assign(const ActItem &it, const std::string &indent) {
        static const std::set<std::string> s_fields = {
            "loc_sym",  "loc_offset", "size",     "bit_offset",   "bit_width",    "bit_flags",   "icnst_value",
            "gcnst",    "gcnst.type", "gcnst.value.ival", "gcnst.value.fval", "gcnst.value.sym", "gcnst.addend",
            "true_lbl", "false_lbl",  "logic_flags"};
        std::string field = it.field == "k" ? "loc_offset" : it.field == "icnst" ? "icnst_value" : it.field;
        const std::string &v = it.value;
        int leaf = -1;
        if (v.size() == 2 && v[0] == '$' && v[1] >= '1' && v[1] <= '3') leaf = v[1] - '0';
        if (leaf > (int)r.leaves.size()) {
            error(it.line, v + " is not a leaf of the pattern");
            return false;
        }
        std::string self = "ATTR_SELF.";
        if (field == "loc") {
            // $N, $N.i, REG or REG+i.
            ActOperand op;
            std::string sym, off;
            size_t dot = v.find('.');
            if (v.size() >= 2 && v[0] == '$' && v[1] >= '1' && v[1] <= '3') {
                leaf = v[1] - '0';
                if (leaf > (int)r.leaves.size()) {
                    error(it.line, v + " is not a leaf of the pattern");
                    return false;
                }
                std::string sel = dot == std::string::npos ? "0" : sTrim(v.substr(dot + 1));
                if (dot != std::string::npos && dot != 2) {
                    error(it.line, "$$.loc takes $N, $N.i, REG or REG+i, not " + v);
                    return false;
                }
                sym = entry(leaf) + ".loc_sym";
                off = plus(entry(leaf) + ".loc_offset", sel[0] == '(' ? expr(sel, it.line) : sel);
            } else {
                size_t p = v.find('+');
                sym = sRegisterSymbol(sTrim(v.substr(0, p)));
                off = p == std::string::npos ? "0" : sTrim(v.substr(p + 1));
                if (sym.empty()) {
                    error(it.line, "$$.loc takes $N, $N.i, REG or REG+i, not " + v);
                    return false;
                }
            }
            o << indent << self << "loc_sym = " << sym << ";\n";
            o << indent << self << "loc_offset = " << off << ";\n";
            return true;
        }
        if (!s_fields.count(field)) {
            error(it.line, "$$." + it.field + " is no field of the attribute entry" +
                               (field == "ilist" ? " that an action assigns (the code list is built by the items)" : ""));
            return false;
        }
        if (field == "gcnst" && leaf < 0) {
            error(it.line, "$$.gcnst takes a whole leaf constant $N");
            return false;
        }
        if (leaf > 0) o << indent << self << field << " = " << entry(leaf) << "." << field << ";\n";
        else o << indent << self << field << " = " << expr(v, it.line) << ";\n";
        return true;
    }

    std::string bound(const std::string &text, int line) {
        return sIsNumber(text) ? text : "(" + expr(text, line) + ")";
    }

    void items(const std::vector<ActItem> &list, const std::string &indent) {
        for (const ActItem &it : list) item(it, indent);
    }

    void item(const ActItem &it, const std::string &indent) {
        switch (it.type) {
        case ActItem::Join:
            if (it.leaf > (int)r.leaves.size()) {
                error(it.line, "@" + std::to_string(it.leaf) + " is not a leaf of the pattern");
                return;
            }
            append(entry(it.leaf), indent);  // the leaf's list, joined at its recorded end
            return;
        case ActItem::JoinOwn:
            uses_own = true;
            append("own, own_end", indent);
            return;
        case ActItem::Drop:
            if (it.leaf > (int)r.leaves.size()) error(it.line, "@" + std::to_string(it.leaf) + " is not a leaf of the pattern");
            return;
        case ActItem::Copy:
            if (it.leaf > (int)r.leaves.size()) {
                error(it.line, "$" + std::to_string(it.leaf) + " is not a leaf of the pattern");
                return;
            }
            o << indent << "ATTR_SELF = " << entry(it.leaf) << ";  // its list is the one built here\n";
            return;
        case ActItem::Assign:
            assign(it, indent);
            return;
        case ActItem::Insn:
            insn(it, indent);
            return;
        case ActItem::Repeat: {
            if (vars.count(it.var)) {
                error(it.line, "repetition variable " + it.var + " is already in use");
                return;
            }
            bool known = it.bound.empty() && sIsNumber(it.to);
            if (it.bound.empty())
                o << indent << "for (int " << it.var << " = " << bound(it.from, it.line) << "; " << it.var
                  << " <= " << bound(it.to, it.line) << "; ++" << it.var << ") {\n";
            else
                o << indent << "for (int " << it.var << " = 0; " << it.var << " < " << bound(it.bound, it.line)
                  << "; ++" << it.var << ") {\n";
            vars.insert(it.var);
            if (known) var_max[it.var] = std::atol(it.to.c_str());
            items(it.body, indent + "    ");
            vars.erase(it.var);
            var_max.erase(it.var);
            o << indent << "}\n";
            return;
        }
        case ActItem::If:
            o << indent << "if (" << expr(it.cond, it.line) << ") {\n";
            items(it.body, indent + "    ");
            if (!it.other.empty()) {
                o << indent << "} else {\n";
                items(it.other, indent + "    ");
            }
            o << indent << "}\n";
            return;
        case ActItem::Assert:
            o << indent << "if (!(" << expr(it.cond, it.line) << ")) _assert(" << it.text << ", \"" << r.file
              << "\", " << it.line << ");\n";
            return;
        case ActItem::Call: {
            static const std::set<std::string> s_as_written = {"objNop", "objInlineAssembly"};
            std::string args = callArgs(it.args, it.line);
            if (s_as_written.count(it.text)) append(it.text + "(" + args + ")", indent);
            else append(it.text + "(" + args + (args.empty() ? "" : ", ") + "line, file)", indent);
            return;
        }
        case ActItem::Group:
            items(it.body, indent);
            return;
        }
    }
};

}  // namespace

std::string sActionBody(const Grammar &g, const Rule &r, bool &ok) {
    Emitter e(g, r);
    e.items(r.action, "    ");
    ok = e.ok;
    std::string head = "    [[maybe_unused]] const int line = p->line;\n"
                       "    [[maybe_unused]] const char *const file = p->file;\n";
    if (e.uses_own)
        head += "    ocode *const own = ATTR_SELF.ilist;  // what hooks 0 and 1 left there\n"
                "    ocode *const own_end = attrib_code_end(ATTR_SELF);\n";
    return head + "    act_list list;\n" + e.o.str() + "    ATTR_SELF.ilist = list.head;\n";
}

std::string sWriteActions(Writer &w, const std::string &include_name) {
    const Grammar &g = w.g;
    std::ostringstream o;
    o << "// Generated by gen_matcher from the actions of the instruction-selection\n"
         "// grammar; do not edit. One function per rule with an action; rules whose\n"
         "// code is identical share the function of the first of them.\n"
         "#include \""
      << include_name << "\"\n\n#include \"select/actionlib.h\"\n\n";
    if (!w.ns.empty()) o << "namespace " << w.ns << " {\n\n";
    w.action_fn.assign(w.max_rule + 1, "");
    std::map<std::string, int> first_with_body;
    for (const Rule &r : g.rules) {
        if (!r.has_action) continue;
        bool ok = true;
        std::string body = sActionBody(g, r, ok);
        if (!ok) continue;
        auto seen = first_with_body.find(body);
        if (seen != first_with_body.end()) {
            w.action_fn[r.number] = "_action_2_rule_" + std::to_string(seen->second);
            continue;
        }
        first_with_body[body] = r.number;
        w.action_fn[r.number] = "_action_2_rule_" + std::to_string(r.number);
        o << "// " << r.number << " \"" << sEscape(r.text) << "\" (" << r.where << ")";
        o << "\nvoid _action_2_rule_" << r.number << "(pcodell_t *p) {\n" << body << "}\n\n";
    }
    // The rules that share a function, listed with it.
    std::map<std::string, std::vector<int>> sharing;
    for (const Rule &r : g.rules)
        if (r.has_action && w.action_fn[r.number] != "_action_2_rule_" + std::to_string(r.number))
            sharing[w.action_fn[r.number]].push_back(r.number);
    for (auto &[fn, rules] : sharing) {
        o << "// " << fn << " is also the action of rule" << (rules.size() > 1 ? "s" : "");
        for (int n : rules) o << " " << n;
        o << " (the same code).\n";
    }
    if (!w.ns.empty()) o << "\n}  // namespace " << w.ns << "\n";
    return o.str();
}
