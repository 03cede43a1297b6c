// Code lists: chains of ocode elements linked both ways. A list is a
// reference to its first element; null is the empty list. An element is a
// label, a function begin or end marker, one instruction word, a pseudo
// branch whose final form the optimiser chooses, or a marker where the live
// temporaries are saved and restored around a call.
#pragma once

#include <cstdint>

struct ins;
struct symbol;
// The optimiser's basic block; its first member is its int32_t number.
struct basic_block;
// The optimiser's data-flow records.
struct dfa_ref;

// Element kinds. 5..15 are the pseudo branches, 6..15 the conditional ones.
enum {
    OC_NOP = 0,
    OC_LABEL = 1,
    OC_BFUNCT = 2,
    OC_EFUNCT = 3,
    OC_INST = 4,
    OC_BRANCH = 5,
    OC_BZ = 6,
    OC_BNZ = 7,
    OC_BC = 8,
    OC_BNC = 9,
    OC_BOV = 10,
    OC_BNOV = 11,
    OC_BN = 12,
    OC_BNN = 13,
    OC_BTFBS = 14,
    OC_BTFBC = 15,
    OC_FUNCTION = 16,
    OC_PUSHTEMPS = 17,
    OC_POPTEMPS = 18,
};

// Kinds of pseudo-branch target.
enum {
    LITERAL_BRANCH = 0,  // a distance in instruction elements
    SYMBOL_BRANCH = 1,   // a label symbol
    LABEL_BRANCH = 2,    // an OC_LABEL element
    BLOCK_BRANCH = 3,    // an optimiser basic block
};

#ifndef KORVASH_EXTENDED_MODE
#error "the code-list record differs between the compilers: KORVASH_EXTENDED_MODE must be defined"
#endif

#if KORVASH_EXTENDED_MODE
// How a bit-test pseudo branch names its file register.
enum {
    SRC_IDX = 0,  // the frame byte [FSR2+k]
    SRC_SYM = 1,  // a symbol plus offset
};
#endif

enum { NOT_RESOLVED = 0 };  // data.branch.resolved of a new branch

#if KORVASH_EXTENDED_MODE
// The file-register bit tested by OC_BTFBS and OC_BTFBC.
struct ocode_bit_test {
    int32_t src_type;  // SRC_IDX or SRC_SYM
    union {
        struct symbol *sym;  // SRC_SYM: the file register
        intptr_t k;          // SRC_IDX: the frame offset, as wide as sym
    };
    int32_t offset;
    int32_t access;  // as the caller passed it
    int32_t bit;     // 0..7
};
#else
// The file-register bit tested by OC_BTFBS and OC_BTFBC. Code of the
// non-extended build never addresses the frame by offset, so the register is
// always a symbol plus offset.
struct ocode_bit_test {
    struct symbol *sym;
    int32_t offset;
    int32_t access;  // as the caller passed it
    int32_t bit;     // 0..7
};
#endif

struct ocode_branch {
    int32_t type;     // LITERAL_BRANCH ... BLOCK_BRANCH
    // LITERAL_BRANCH: 1 is the element after the branch, 0 the branch itself,
    // -1 the element before it; only OC_INST elements (each WORD2 too) and
    // pseudo branches count.
    int32_t literal;
    struct symbol *sym;   // SYMBOL_BRANCH
    struct ocode *label;  // LABEL_BRANCH
    ocode_bit_test data;  // OC_BTFBS, OC_BTFBC
    basic_block *block;   // BLOCK_BRANCH
    int32_t resolved;     // NOT_RESOLVED, or the optimiser's chosen form
};

struct ocode {
    int32_t type;
    int32_t index;         // position, from ocode_enumerate
    int32_t pa_key;        // procedural-abstraction key
    int32_t is_immutable;  // never removed or moved by the optimiser
    union {
        struct {
            struct ins *ins;  // owned
        } inst;
        struct {
            struct symbol *sym;  // null for a label made by objInsertLabel
            uint8_t used_in_relocation;
        } label;
        struct {
            struct symbol *sym;
        } funct;
        ocode_branch branch;
    } data;
    int32_t line;
    const char *file;  // not owned
    int32_t rule;      // grammar rule that emitted it; set by the reducer
    // Owned by the optimiser's data-flow analysis and dead-code removal;
    // null or 0 outside those passes.
    dfa_ref *uses;
    uint8_t dce_marks;
    ocode *prev;
    ocode *next;
};

// ---- constructors: a new unlinked element at the position line, file ----

// A zeroed OC_NOP; out of memory is fatal (message 101).
ocode *ocodeCreate(void);
// OC_NOP at line 0 without file.
ocode *ocodeNop(void);
// A non-null label symbol is linked to the new element.
ocode *ocodeLabel(symbol *label, int line, const char *file);
// Immutable; a non-null function symbol is linked to the new element.
ocode *ocodeBFunct(symbol *function, int line, const char *file);
ocode *ocodeEFunct(symbol *function, int line, const char *file);
ocode *ocodeFunction(symbol *function, int line, const char *file);
// Takes ownership of the instruction.
ocode *ocodeInst(ins *inst, int line, const char *file);

ocode *ocodeBranchLiteral(int32_t n, int line, const char *file);
ocode *ocodeBZLiteral(int32_t n, int line, const char *file);
ocode *ocodeBNZLiteral(int32_t n, int line, const char *file);
ocode *ocodeBCLiteral(int32_t n, int line, const char *file);
ocode *ocodeBNCLiteral(int32_t n, int line, const char *file);
ocode *ocodeBVLiteral(int32_t n, int line, const char *file);
ocode *ocodeBNVLiteral(int32_t n, int line, const char *file);
ocode *ocodeBNLiteral(int32_t n, int line, const char *file);
ocode *ocodeBNNLiteral(int32_t n, int line, const char *file);

ocode *ocodeBranchSymbol(symbol *target, int line, const char *file);
ocode *ocodeBZSymbol(symbol *target, int line, const char *file);
ocode *ocodeBNZSymbol(symbol *target, int line, const char *file);
ocode *ocodeBCSymbol(symbol *target, int line, const char *file);
ocode *ocodeBNCSymbol(symbol *target, int line, const char *file);
ocode *ocodeBNSymbol(symbol *target, int line, const char *file);

ocode *ocodeBranchBlock(basic_block *target, int line, const char *file);
// kind: OC_BRANCH .. OC_BTFBC; target: an OC_LABEL element.
ocode *ocodeBLabel(int kind, ocode *target, int line, const char *file);

ocode *ocodeBTFBSLiteral(symbol *sym, int32_t offset, int access, int bit, int32_t n, int line,
                         const char *file);
ocode *ocodeBTFBCLiteral(symbol *sym, int32_t offset, int access, int bit, int32_t n, int line,
                         const char *file);
ocode *ocodeBTFBSSymbol(symbol *sym, int32_t offset, int access, int bit, symbol *target, int line,
                        const char *file);
ocode *ocodeBTFBCSymbol(symbol *sym, int32_t offset, int access, int bit, symbol *target, int line,
                        const char *file);
// Tests of the frame byte [FSR2+k]; in the non-extended build, which has no
// such operand, a call is an internal error.
ocode *ocodeBTFBSLiteral_idx(int k, int bit, int32_t n, int line, const char *file);
ocode *ocodeBTFBCLiteral_idx(int k, int bit, int32_t n, int line, const char *file);
ocode *ocodeBTFBSSymbol_idx(int k, int bit, symbol *target, int line, const char *file);
ocode *ocodeBTFBCSymbol_idx(int k, int bit, symbol *target, int line, const char *file);

ocode *ocodePushTemps(int line, const char *file);
ocode *ocodePopTemps(int line, const char *file);

// Frees one unlinked element and its instruction; nothing else it refers to.
void ocodeFree(ocode *element);

// Numbers the elements from the given one to the end of its list 0, 1, 2 ...
// in `index`, checking the back links; returns the count.
int ocode_enumerate(ocode *list);

// ---- instruction classes (1 or 0); the element must not be null ----
int is_skip_conditional(const ocode *element);
int is_return(const ocode *element);
int is_call(const ocode *element);
int is_rcall(const ocode *element);
int is_callw(const ocode *element);
int is_conditional_branch(const ocode *element);
// Also accepts null (0).
int is_unconditional_branch(const ocode *element);
int is_branch(const ocode *element);
int is_branch_pseudo_inst(const ocode *element);
