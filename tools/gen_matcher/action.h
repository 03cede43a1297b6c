// A rule action in the notation of the grammar files, parsed: a sequence of
// items, each joining a leaf's code, filling a field of the node's entry,
// emitting one instruction, repeating or choosing items, asserting or
// calling a code-list builder.
#pragma once

#include <string>
#include <vector>

// One operand of an instruction item, as written.
struct ActOperand {
    enum Type {
        Entry,    // $N.sel or $$.sel (leaf 0 is $$)
        Reg,      // REG or REG+sel
        Dest,     // W or F
        Number,   // a plain integer (bit numbers, FSR numbers, literals)
        Expr,     // (EXPR): a C++ expression
        Addr,     // low(X), high(X), upper(X) of an entry or a register
        Label,    // L(EXPR): a label symbol
        Distance, // +n or -n: a literal branch distance
    } type = Number;
    int leaf = 0;             // Entry, Addr of an entry
    std::string reg;          // Reg, Addr of a register
    std::string sel = "0";    // byte selector: C++ text
    bool sel_is_number = true;
    int sel_number = 0;
    std::string sel_var;      // the repetition variable it names, if any
    std::string text;         // Expr, Label: the C++ text; Addr: low/high/upper
    long number = 0;          // Number, Distance
    std::string spelling;     // as written, for messages
};

struct ActItem {
    enum Type {
        Join,      // @N
        JoinOwn,   // @$$: the list that hooks 0 and 1 left in $$.ilist
        Drop,      // drop @N
        Copy,      // $$ = $N
        Assign,    // $$.FIELD = ...
        Insn,      // an instruction
        Repeat,    // [v=A..B] ITEM or [v<EXPR] ITEM
        If,        // if (EXPR) ITEM [else ITEM]
        Assert,    // assert(EXPR, "TEXT")
        Call,      // NAME(ARGS)
        Group,     // { ITEM; ... }
    } type = Group;
    int line = 0;
    int leaf = 0;                      // Join, Drop, Copy
    std::string field, value;          // Assign: field name and right side as written
    std::string mnemonic;              // Insn
    bool optional = false;             // ?INSN
    std::vector<ActOperand> operands;  // Insn
    std::string var, from, to, bound;  // Repeat (bound set for the < form)
    std::string cond;                  // If, Assert: C++ text as written
    std::string text;                  // Assert: message; Call: name
    std::string args;                  // Call: arguments as written
    std::vector<ActItem> body, other;  // Repeat, If (other: else), Group
};
