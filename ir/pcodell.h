// Low-level expression trees and the statement list: the node, its operator
// set (ir/ll_operators.def), creation, copy, release, the operator
// predicates, the lvalue mark of indirections and the -x dump.
#pragma once
#include <cstdint>
#include <vector>

#include "frontend/const.h"

struct type_node;
struct symbol;
struct sym_section;
struct initial_data;   // initial-data records (frontend/initdata.h)
struct hinst;          // in-line assembly item
struct switch_record;  // switch statement record
struct match_state;    // the instruction selector's per-node state

// The most nested operands of a tree that code generation holds: the depth
// of the instruction selector's attribute stack (deeper: error 1518).
#define sATTRIBSTACKSIZE 16384

// Operators, codes 100 to 377 without gaps.
enum ll_opcode {
#define LL_OP(name, code, arity, flags, traditional) name = code,
#include "ir/ll_operators.def"
#undef LL_OP
};

#define LL_FIRST_OPCODE I_NOP
#define LL_LAST_OPCODE I_SECTION
#define LL_OPCODE_COUNT (LL_LAST_OPCODE - LL_FIRST_OPCODE + 1)

// Attribute bits of an operator (the flags column of the operator list).
#define LL_PLAIN 0x00
#define LL_LVALUE_LEFT 0x01  // left is the lvalue that the operator writes
#define LL_LVALUE_MARK 0x02  // the node carries an lvalue mark

// Sub-operators of the commutative operators I_cop8..I_cop32A.
enum { B_ADD = 0, B_AND = 1, B_OR = 2, B_XOR = 3 };

// Number of words of a pragma record.
#define LL_PRAGMA_WORDS 10

// One node of a low-level tree, allocated zero-filled. Only the fields that
// belong to the node's operator are meaningful; the others stay zero.
struct pcodell_t {
    int32_t line;
    const char *file;  // not owned
    pcodell_t *left;
    pcodell_t *right;
    type_node *type;  // C type of the value; not released with the node
    int32_t has_unconverted_type;
    type_node *unconverted_type;  // the type before the lvalue-to-rvalue conversion
    int32_t opcode;
    struct {
        struct {
            struct {
                const_value value;
            } cnst;
            struct {
                symbol *sym;
            } var;
            int32_t step;   // increment and decrement amount
            int32_t size;   // bytes accessed by an indirection or assignment
            uint8_t flags;  // bit 0: lvalue mark of an indirection
            struct {
                int32_t offset;
                int32_t bit_offset;
                int32_t bit_size;
                int32_t is_signed;
            } member;
            struct {
                symbol *false_label;
                symbol *end_label;
            } cond;
            symbol *logic_label;
            int32_t cop;  // B_ADD, B_AND, B_OR, B_XOR
        } expr;
        initial_data *init;  // I_INITX
        struct {
            symbol *label;       // I_JMP, I_IF, I_RET*
            int32_t size;        // I_RET*: bytes returned
            int32_t param_size;  // I_RET*: parameter bytes (extended build)
        } jmp;
        struct {
            int32_t arg_bytes;
        } call;
        symbol *label;  // I_LABEL
        struct {
            symbol *sym;
            int32_t frame_size;
            int32_t param_size;
            int32_t ret_size;
        } funct;
        hinst *asm_item;  // I_ASM: first item of the block (asm is a keyword)
        switch_record *sw;
        intptr_t pragma[LL_PRAGMA_WORDS];
        int32_t size;  // bytes moved by I_MOV*, I_IND*, I_ARG*, I_CALL*
        sym_section *section;
    } data;
    match_state *state;  // null until labelled; released with the node
};

// One element of a statement list; the holder of the head owns the chain.
struct stmt {
    pcodell_t *tree;
    stmt *next;
    stmt *prev;
    // In a list's head: an element at or before the list's end, from which
    // stmtAppend walks on (so that appending does not walk the whole list).
    // Null means the head itself. Meaningless in the other elements.
    stmt *last;
};

// {code, name} pairs of every operator, ending with a null name.
struct pcodell_opcode_name {
    int code;
    const char *name;
};
extern const pcodell_opcode_name _opcodenames[];

// Releases the match state of a node; set by the instruction selector. While
// null, a state is released with free().
extern void (*pcodell_free_state_hook)(match_state *state);

// Statement list.
stmt *stmtCreate(pcodell_t *tree);
stmt *stmtAppend(stmt *head, stmt *list);
// The list followed by more, either of them possibly empty (null).
stmt *stmtJoin(stmt *list, stmt *more);
stmt *stmtInsertAfter(stmt *at, stmt *element);
// Releases every element from head on, with its tree; null is allowed.
void stmtFreeList(stmt *head);

// Nodes.
pcodell_t *pcodell_create(int opcode, pcodell_t *left, pcodell_t *right, int line,
                          const char *file);
pcodell_t *pcodell_copy(const pcodell_t *node);
// Whether a node of the tree has the property, looked at before its
// subtrees, the left one first. The subtrees still to look at wait on a
// stack, since an operator chain nests one level per operand.
template <class Property>
bool pcodell_any_node(const pcodell_t *tree, Property has) {
    std::vector<const pcodell_t *> pending;
    if (tree)
        pending.push_back(tree);
    while (!pending.empty()) {
        const pcodell_t *node = pending.back();
        pending.pop_back();
        if (has(node))
            return true;
        if (node->right)
            pending.push_back(node->right);
        if (node->left)
            pending.push_back(node->left);
    }
    return false;
}
// Releases the match states of a tree (once it is reduced); the nodes stay.
void pcodellReleaseStates(pcodell_t *node);
void pcodellFreeTree(pcodell_t *node);
// Releases the memory of every node and statement record at once, when no
// tree is left (the statement list freed after code generation).
void ll_release_trees(void);
void set_pcodell_lvalue(pcodell_t *node);
const char *pcodell_get_opcode_name(int opcode);
// The operator's arity and attribute bits; -1 and 0 for an unknown code.
int pcodell_get_opcode_arity(int opcode);
int pcodell_get_opcode_flags(int opcode);
void pcodell_dbg_dump_tree(const pcodell_t *node);
// Prints at most max_lines lines of the dump (all when negative); returns
// the number of lines left out.
long pcodell_dbg_dump_tree_bounded(const pcodell_t *node, long max_lines);

// Operator predicates, 1 or 0.
int is_pcodell_constant(const pcodell_t *node);
int isPcodellIdentifier(const pcodell_t *node);
int is_identifier(const pcodell_t *node);
int isPcodellIndirection(const pcodell_t *node);
int isPcodellBitfield(const pcodell_t *node);
// A member node, the address of a structure's member (not a bit-field's).
int isPcodellMemberAccess(const pcodell_t *node);
int isPcodellSimpleAssignment(const pcodell_t *node);
int is_pcodell_commutativeOperator(const pcodell_t *node);
int isPcodellNop(const pcodell_t *node);
int is_opcode_cast(int opcode);
int isPcodellZero(const pcodell_t *node);
