// The instruction table, register names and operand kinds of the action
// notation.
#include "notation.h"

#include <cctype>
#include <cstring>
#include <map>

namespace {

// Tables that spell out what an action may name, and functions that work out what a place of a
// rule is. sFindInsn and sRegisterSymbol look a spelling up in the two constant tables and answer
// null or an empty string when it is absent. sPlaceKind maps place 0 to the rule's left side and
// place n to leaf n-1, and reads the kind from that nonterminal. sPlaceBytes builds on it: the
// kind may settle the width, otherwise the digits in the nonterminal's name or in the operator
// above the leaf do. They change nothing, so they can be called in any order once the grammar is
// read.
const InsnInfo s_insns[] = {
    {"ADDWF", Form::FileDest, "ADDWF", 1},   {"ADDWFC", Form::FileDest, "ADDWFC", 1},
    {"ANDWF", Form::FileDest, "ANDWF", 1},   {"COMF", Form::FileDest, "COMF", 1},
    {"DECF", Form::FileDest, "DECF", 1},     {"DECFSZ", Form::FileDest, "DECFSZ", 1},
    {"DCFSNZ", Form::FileDest, "DCFSNZ", 1}, {"INCF", Form::FileDest, "INCF", 1},
    {"INCFSZ", Form::FileDest, "INCFSZ", 1}, {"INFSNZ", Form::FileDest, "INFSNZ", 1},
    {"IORWF", Form::FileDest, "IORWF", 1},   {"MOVF", Form::FileDest, "MOVF", 1},
    {"RLCF", Form::FileDest, "RLCF", 1},     {"RLNCF", Form::FileDest, "RLNCF", 1},
    {"RRCF", Form::FileDest, "RRCF", 1},     {"RRNCF", Form::FileDest, "RRNCF", 1},
    {"SUBFWB", Form::FileDest, "SUBFWB", 1}, {"SUBWF", Form::FileDest, "SUBWF", 1},
    {"SUBWFB", Form::FileDest, "SUBWFB", 1}, {"SWAPF", Form::FileDest, "SWAPF", 1},
    {"XORWF", Form::FileDest, "XORWF", 1},

    {"MOVWF", Form::File, "MOVWF", 1},       {"MULWF", Form::File, "MULWF", 1},
    {"TSTFSZ", Form::File, "TSTFSZ", 1},     {"CPFSLT", Form::File, "CPFSLT", 1},
    {"CPFSGT", Form::File, "CPFSGT", 1},     {"CPFSEQ", Form::File, "CPFSEQ", 1},
    {"SETF", Form::File, "SETF", 1},         {"CLRF", Form::File, "CLRF", 1},
    {"NEGF", Form::File, "NEGF", 1},

    {"BCF", Form::FileBit, "BCF", 1},        {"BSF", Form::FileBit, "BSF", 1},
    {"BTG", Form::FileBit, "BTG", 1},        {"BTFSC", Form::FileBit, "BTFSC", 1},
    {"BTFSS", Form::FileBit, "BTFSS", 1},

    {"MOVLW", Form::Literal, "MOVLW", 1},    {"ADDLW", Form::Literal, "ADDLW", 1},
    {"SUBLW", Form::Literal, "SUBLW", 1},    {"ANDLW", Form::Literal, "ANDLW", 1},
    {"IORLW", Form::Literal, "IORLW", 1},    {"XORLW", Form::Literal, "XORLW", 1},
    {"MULLW", Form::Literal, "MULLW", 1},    {"RETLW", Form::Literal, "RETLW", 1},
    {"MOVLB", Form::Literal, "MOVLB", 1},    {"PUSHL", Form::Literal, "PUSHL", 1},
    {"ADDULNK", Form::Literal, "ADDULNK", 1}, {"SUBULNK", Form::Literal, "SUBULNK", 1},

    {"ADDFSR", Form::FsrLiteral, "ADDFSR", 1}, {"SUBFSR", Form::FsrLiteral, "SUBFSR", 1},

    {"BRA", Form::Branch, "Branch", 1},      {"BZ", Form::Branch, "BZ", 1},
    {"BNZ", Form::Branch, "BNZ", 1},         {"BC", Form::Branch, "BC", 1},
    {"BNC", Form::Branch, "BNC", 1},         {"BOV", Form::Branch, "BV", 1},
    {"BNOV", Form::Branch, "BNV", 1},        {"BN", Form::Branch, "BN", 1},
    {"BNN", Form::Branch, "BNN", 1},

    {"NOP", Form::Plain, "NOP", 1},          {"CALLW", Form::Plain, "CALLW", 1},
    {"TBLRD*", Form::Plain, "TBLRD", 1},     {"TBLRD*+", Form::Plain, "TBLRDPOSTINC", 1},
    {"TBLRD*-", Form::Plain, "TBLRDPOSTDEC", 1}, {"TBLRD+*", Form::Plain, "TBLRDPREINC", 1},
    {"TBLWT*", Form::Plain, "TBLWT", 1},     {"TBLWT*+", Form::Plain, "TBLWTPOSTINC", 1},
    {"TBLWT*-", Form::Plain, "TBLWTPOSTDEC", 1}, {"TBLWT+*", Form::Plain, "TBLWTPREINC", 1},

    {"RETURN", Form::Fast, "RETURN", 1},     {"RETFIE", Form::Fast, "RETFIE", 1},

    {"MOVFF", Form::MoveFF, "MOVFF", 2},     {"MOVSF", Form::MoveSF, "MOVSF", 2},
    {"MOVSS", Form::MoveSS, "MOVSS", 2},     {"LFSR", Form::Lfsr, "LFSR", 2},
    {"CALL", Form::Call, "CALL", 2},         {"GOTO", Form::Goto, "GOTO", 2},
    {"BANKSEL", Form::Banksel, "BANKSEL", 1}, {"LABEL", Form::Label, "", 0},
};

// The value stored for a name is that name followed by "sym". Lookups are exact and
// case-sensitive, so a register must be entered here before sRegisterSymbol can find it.
const std::map<std::string, std::string> s_registers = {
    {"WREG", "WREGsym"},       {"STATUS", "STATUSsym"},   {"BSR", "BSRsym"},
    {"INDF0", "INDF0sym"},     {"POSTINC0", "POSTINC0sym"}, {"POSTDEC0", "POSTDEC0sym"},
    {"PREINC0", "PREINC0sym"}, {"PLUSW0", "PLUSW0sym"},   {"FSR0L", "FSR0Lsym"},
    {"FSR0H", "FSR0Hsym"},     {"INDF1", "INDF1sym"},     {"POSTINC1", "POSTINC1sym"},
    {"POSTDEC1", "POSTDEC1sym"}, {"PREINC1", "PREINC1sym"}, {"PLUSW1", "PLUSW1sym"},
    {"FSR1L", "FSR1Lsym"},     {"FSR1H", "FSR1Hsym"},     {"INDF2", "INDF2sym"},
    {"PLUSW2", "PLUSW2sym"},   {"POSTINC2", "POSTINC2sym"}, {"POSTDEC2", "POSTDEC2sym"},
    {"FSR2L", "FSR2Lsym"},     {"FSR2H", "FSR2Hsym"},
    {"PRODL", "PRODLsym"},     {"PRODH", "PRODHsym"},     {"TABLAT", "TABLATsym"},
    {"TBLPTRL", "TBLPTRLsym"}, {"TBLPTRH", "TBLPTRHsym"}, {"TBLPTRU", "TBLPTRUsym"},
    {"PCL", "PCLsym"},         {"PCLATH", "PCLATHsym"},   {"PCLATU", "PCLATUsym"},
    {"RETVAL", "RETVALsym"},
    // The math library's areas (korvash-traditional).
    {"AARGB0", "AARGB0sym"},   {"AARGB1", "AARGB1sym"},   {"AARGB2", "AARGB2sym"},
    {"AARGB3", "AARGB3sym"},   {"AARGB4", "AARGB4sym"},   {"AARGB5", "AARGB5sym"},
    {"AARGB6", "AARGB6sym"},   {"AARGB7", "AARGB7sym"},   {"BARGB0", "BARGB0sym"},
    {"BARGB1", "BARGB1sym"},   {"BARGB2", "BARGB2sym"},   {"BARGB3", "BARGB3sym"},
    {"REMB0", "REMB0sym"},     {"REMB1", "REMB1sym"},     {"REMB2", "REMB2sym"},
    {"REMB3", "REMB3sym"},     {"AEXP", "AEXPsym"},       {"BEXP", "BEXPsym"},
};

// The width in bits that a name such as v16ram8, rv32stk_i, s8ram8, tmp24,
// retval32 or cond16ram8 carries right after its prefix; 0 when none.
int sNameBits(const std::string &name) {
    // The order of the prefixes does not matter: a digit must follow the prefix directly, so at
    // most one of them can fit a given name.
    static const char *const prefixes[] = {"rv", "v", "s", "tmp", "retval", "cond", "rcond"};
    for (const char *p : prefixes) {
        size_t n = std::strlen(p);
        // The size test comes before name[n] is read. "cond16ram8" passes with "cond" because a
        // '1' follows it, while "stk0" fails with "s" because a 't' does.
        if (name.compare(0, n, p) != 0 || name.size() <= n || !std::isdigit((unsigned char)name[n])) continue;
        // atoi stops at the first non-digit, so "16ram8" gives 16 and the memory width after it is
        // ignored.
        return std::atoi(name.c_str() + n);
    }
    return 0;
}

// The width in bits of an indirection or member operator (I_IND16RAM8: 16).
int sOperatorBits(const std::string &op) {
    // The digits must start right at index 5, after "I_IND"; any other operator, and the empty
    // parent of a chain rule's leaf, gives 0.
    if (op.compare(0, 5, "I_IND") != 0 || op.size() < 6 || !std::isdigit((unsigned char)op[5])) return 0;
    return std::atoi(op.c_str() + 5);
}

}  // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed.
const InsnInfo *sFindInsn(const std::string &mnemonic) {
    for (const InsnInfo &i : s_insns)
        if (mnemonic == i.mnemonic) return &i;
    return nullptr;
}

std::string sRegisterSymbol(const std::string &name) {
    // find rather than operator[], which would not compile on a const map and would insert unknown
    // names in a mutable one.
    auto it = s_registers.find(name);
    return it == s_registers.end() ? "" : it->second;
}

// The leaf number is not checked here: the caller must keep it between 0 and r.leaves.size(),
// which sParseRule limits to 3.
Kind sPlaceKind(const Grammar &g, const Rule &r, int leaf) {
    int nt = leaf == 0 ? r.lhs : r.leaves[leaf - 1].nt;
    return g.nts[nt].kind;
}

int sPlaceBytes(const Grammar &g, const Rule &r, int leaf) {
    Kind k = sPlaceKind(g, r, leaf);
    // For these kinds and the two constant kinds below, the kind alone decides, before the name is
    // looked at; digits in such a nonterminal's name have no effect.
    if (k == Kind::Wreg || k == Kind::Fsr0 || k == Kind::Tblptr) return 1;
    if (k == Kind::Gconst || k == Kind::Iconst) return 4;
    int nt = leaf == 0 ? r.lhs : r.leaves[leaf - 1].nt;
    const std::string &name = g.nts[nt].name;
    // A leaf whose nonterminal starts with 'p' takes the width of what it addresses, not its own:
    // under I_IND16RAM8 it gives 16 / 8 = 2. Place 0 has no operator above it, so it goes on to
    // the name.
    if (leaf > 0 && name[0] == 'p') return sOperatorBits(r.leaves[leaf - 1].parent_op) / 8;
    // Whole bytes: tmp24 gives 3. A name without a width gives 0, which callers must take as
    // unknown rather than as an empty place.
    return sNameBits(name) / 8;
}

const char *sKindName(Kind k) {
    // Apart from "undeclared" these are the spellings the %kind directive accepts. With no default
    // case, a compiler that warns about unhandled enumerators can point here when a Kind is added.
    switch (k) {
    case Kind::Unset: return "undeclared";
    case Kind::Mem8: return "mem8";
    case Kind::Mem16: return "mem16";
    case Kind::Frame: return "frame";
    case Kind::Stk: return "stk";
    case Kind::Stk0: return "stk0";
    case Kind::Fsr0: return "fsr0";
    case Kind::Tblptr: return "tblptr";
    case Kind::Wreg: return "wreg";
    case Kind::Gconst: return "gconst";
    case Kind::Iconst: return "iconst";
    case Kind::Prom: return "prom";
    case Kind::Reg: return "reg";
    case Kind::None: return "none";
    }
    // Reached only by a value that is none of the enumerators above.
    return "?";
}
