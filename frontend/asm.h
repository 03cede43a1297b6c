// In-line assembly records: one per label and one per instruction of an
// _asm ... _endasm block, chained in source order under the block's H_ASM node.
#pragma once
#include <cstdint>

struct symbol;

enum {
    LABEL_HINST = 0,
    INST_HINST = 1,
};

// One operand: a symbol or label name with an offset, or a pure number.
struct hinst_operand {
    char *name;       // null for a pure number
    struct symbol *symbol;  // filled by translation
    int32_t offset;   // the constant, or the offset from the symbol
    hinst_operand *next;
};

struct hinst {
    int32_t type;  // LABEL_HINST or INST_HINST
    char *text;    // label name, or the mnemonic as written
    symbol *label;  // a label's symbol, filled by translation
    hinst_operand *operands;
    int32_t line;  // line of the mnemonic (0 for labels)
    char *file;    // file of the mnemonic (null for labels)
    hinst *next;
};

hinst *asmInstruction(char *text, hinst_operand *operands, int line, char *file);
hinst *asmLabel(char *name, int line, const char *file);
