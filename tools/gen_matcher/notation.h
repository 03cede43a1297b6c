// The vocabulary of the action notation: the instruction forms of the core
// that an action may write, the register names, and the operand kind and
// byte width of each place ($$ and $1..$3) of a rule.
#pragma once

#include <string>

#include "grammar.h"

enum class Form {
    FileDest,   // op f,d     (ADDWF, MOVF, RLCF ...)
    File,       // op f       (MOVWF, CLRF, SETF ...)
    FileBit,    // op f,b     (BCF, BSF, BTG, BTFSC, BTFSS)
    Literal,    // op k       (MOVLW, ADDLW ...)
    FsrLiteral, // op f,k     (ADDFSR, SUBFSR)
    Branch,     // op +n | op L(EXPR)
    Plain,      // no operands (NOP, TBLRD* ...)
    Fast,       // op [s]     (RETURN, RETFIE)
    MoveFF,     // MOVFF src,dst
    MoveSF,     // MOVSF [ks],dst
    MoveSS,     // MOVSS [ks],[kd]
    Lfsr,       // LFSR f,address
    Call,       // CALL target[,s]
    Goto,       // GOTO target
    Banksel,    // BANKSEL place
    Label,      // LABEL L(EXPR)
};

struct InsnInfo {
    const char *mnemonic;
    Form form;
    const char *builder;  // i18_ builder (or the branch's obj name part)
    int words;            // records the optimiser counts for it
};

// The instruction of that spelling; null when the core has none.
const InsnInfo *sFindInsn(const std::string &mnemonic);
// The symbol global of a register name (WREG: "WREGsym"); "" when unknown.
std::string sRegisterSymbol(const std::string &name);

// Operand kind of place leaf (0: the node's own entry $$) of the rule.
Kind sPlaceKind(const Grammar &g, const Rule &r, int leaf);
// Bytes a place holds, 0 when its width is not known from its name (or, for
// an address leaf under an indirection, from the indirection).
int sPlaceBytes(const Grammar &g, const Rule &r, int leaf);
const char *sKindName(Kind k);
