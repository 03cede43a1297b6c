// The instruction record: one program word of generated code, its type and
// up to four operands, each a literal or a symbol plus byte offset with the
// relocation type that the object file carries for it. A two-word
// instruction is two records: the first word and a WORD2 record holding the
// operand of the second word. A record is owned by the one OC_INST code-list
// element that wraps it.
#pragma once

#include <cstdint>

struct symbol;

// Operand kinds; 0 is an absent slot.
enum {
    SYMBOL_OP = 1,
    LITERAL_OP = 2,
};

#define INS_OPERAND_COUNT 4

struct operand {
    int32_t type;  // 0, SYMBOL_OP or LITERAL_OP
    union {
        int32_t literal;
        struct {
            struct symbol *sym;
            int32_t offset;  // bytes added to the symbol's address
        } symbol;
    } data;
    // Relocation type of a SYMBOL_OP; -1: not relocated in this word.
    int16_t reloct;
};

struct ins {
    int32_t opcode;           // instruction_type, 1..106
    uint8_t from_inline_asm;  // made from an _asm block
    struct operand operand[INS_OPERAND_COUNT];
};

// Relocation types stored in operands; the object writer copies them into
// its relocation entries.
enum {
    RELOCT_CALL = 1,           // CALL first word: program address
    RELOCT_GOTO = 2,           // GOTO first word: program address
    RELOCT_HIGH = 3,           // bits 8..15 of the address (also MOVLB bank select)
    RELOCT_LOW = 4,            // bits 0..7 of the address
    RELOCT_FILE = 10,          // file-register field
    RELOCT_MOVLB = 13,         // MOVLB literal written in in-line assembly
    RELOCT_CALL_GOTO2 = 14,    // second word of CALL and GOTO
    RELOCT_MOVFF = 15,         // MOVFF first word: source
    RELOCT_MOVFF2 = 16,        // second word of MOVFF and MOVSF: destination
    RELOCT_LFSR = 17,          // LFSR first word
    RELOCT_LFSR2 = 18,         // LFSR second word
    RELOCT_BRA_RCALL = 19,     // BRA and RCALL offset from in-line assembly
    RELOCT_CONDBRA = 20,       // conditional branch offset from in-line assembly
    RELOCT_UPPER = 21,         // bits 16..23 of the address
    RELOCT_SCNSIZE_LOW = 25,   // low, high, upper byte of a section's size
    RELOCT_SCNSIZE_HIGH = 26,
    RELOCT_SCNSIZE_UPPER = 27,
    RELOCT_SCNEND_LOW = 28,    // low, high, upper byte of a section's end address
    RELOCT_SCNEND_HIGH = 29,
    RELOCT_SCNEND_UPPER = 30,
    RELOCT_SCNEND_LFSR = 31,   // LFSR loaded with a section's end address
    RELOCT_SCNEND_LFSR2 = 32,
};

// A new all-zero record; out of memory is fatal (message 101).
ins *inst_create(void);
// A new record equal to the given one in every field; symbols are shared.
ins *inst_copy(const ins *inst);
#define INST_PRINT_BUFFER_SIZE 256

// The instruction as one line of assembly text, in a buffer of this module
// (INST_PRINT_BUFFER_SIZE characters, terminator included) that the next
// call overwrites. Too long a text is cut at the buffer's end. The
// non-extended build prints an operand without symbol as "(--null--)".
const char *inst_print(const ins *inst);
