// In-line assembly blocks as the parser hands them over, for the code-list
// tests of both compilers: instruction and label items from the file
// kAsmFile, chained in order and kept alive as long as the builder.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frontend/asm.h"

struct ins;
struct ocode;
struct symbol;

extern char kAsmFile[];

class AsmBlock {
protected:
    // An operand: a symbol (null for a number) and the constant or offset.
    struct Op {
        symbol *sym;
        int32_t value;
    };

    hinst *Inst(const char *text, std::vector<Op> ops, int line);
    hinst *Label(symbol *label, int line);
    static hinst *Chain(std::vector<hinst *> items);
    // The instruction record of an element, which must be one.
    static const ins &Ins(const ocode *e);

private:
    std::deque<hinst> items_;
    std::deque<hinst_operand> operands_;
    std::deque<std::string> texts_;
};
