// Low-level trees and the statement list: node and list operations, the
// operator table, the lvalue mark and the debug dump.
#include "ir/pcodell.h"
#include "ir/pcodell_dump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/arena.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

// The non-extended build names the float addition operators after the
// commutative family they belong to in its grammar.
#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
#define LL_NAME(name, traditional) #traditional
#else
#define LL_NAME(name, traditional) #name
#endif

// Holds the expression trees and statement records of the code generator. One operator list is
// expanded into parallel tables, for names here and for arity and flags below, which the lookups
// index by opcode. Nodes and statements come from two file-wide pools: the free functions return
// them singly and ll_release_trees drops what is left, after which no tree or statement pointer
// may be used. Tree walks keep their pending nodes in a vector, and the predicates classify a node
// by the range its opcode falls in.
const pcodell_opcode_name _opcodenames[] = {
#define LL_OP(name, code, arity, flags, traditional) {code, LL_NAME(name, traditional)},
#include "ir/ll_operators.def"
#undef LL_OP
    {0, nullptr},
};

namespace {
struct s_opcode_attributes {
    int code;
    int arity;
    int flags;
};
}  // namespace

static const s_opcode_attributes s_attributes[] = {
#define LL_OP(name, code, arity, flags, traditional) {code, arity, flags},
#include "ir/ll_operators.def"
#undef LL_OP
};

static_assert(sizeof s_attributes / sizeof s_attributes[0] == LL_OPCODE_COUNT,
              "the operator list has one entry per code, without gaps");
static_assert(LL_OPCODE_COUNT == 278, "278 operators");

// When set, this replaces plain free for a node's match state, so it must release the state
// completely.
void (*pcodell_free_state_hook)(match_state *state) = nullptr;

// The unit's trees and statement records, given back one by one as they die
// and released whole once code generation is done with the statement list.
static pool s_nodes = pool_of(sizeof(pcodell_t));
static pool s_statements = pool_of(sizeof(stmt));

// Does not look into the nodes, so match states still attached are not freed here;
// pcodellReleaseStates does that while the tree still exists.
void ll_release_trees(void) {
    pool_release(&s_nodes);
    pool_release(&s_statements);
}

// Index of a code in the operator tables, or -1.
static int s_opcode_index(int opcode) {
    if (opcode < LL_FIRST_OPCODE || opcode > LL_LAST_OPCODE)
        return -1;
    int index = opcode - LL_FIRST_OPCODE;
    // Catches a list whose entries are complete in number but out of order, which the count check
    // above would let through.
    KORVASH_ASSERT(s_attributes[index].code == opcode);
    return index;
}

// ---------------------------------------------------------------------------
// Statement list

stmt *stmtCreate(pcodell_t *tree) {
    stmt *s = static_cast<stmt *>(pool_alloc(&s_statements));
    s->tree = tree;
    return s;
}

// Links list behind the true end of head and returns head. The last pointer is only a hint, so the
// walk finishes the search: with A, B and the hint at B, inserting C after B leaves the hint
// stale, and the loop moves on to C before linking.
stmt *stmtAppend(stmt *head, stmt *list) {
    KORVASH_ASSERT(head);
    stmt *last = head->last ? head->last : head;
    while (last->next)  // the hint lags behind elements inserted after it
        last = last->next;
    last->next = list;
    if (list)
        list->prev = last;
    // Takes over the hint of the appended list, which may itself lag; the walk in the next call
    // makes up for that. With a null list the hint is refreshed to the real end.
    head->last = list ? (list->last ? list->last : list) : last;
    return head;
}

stmt *stmtJoin(stmt *list, stmt *more) { return list ? stmtAppend(list, more) : more; }

// Returns at, not the new element. It does not know the list's head, so it cannot move the head's
// hint. The element's own next is overwritten, so it must be a single record, not a list.
stmt *stmtInsertAfter(stmt *at, stmt *element) {
    KORVASH_ASSERT(at && element);
    element->next = at->next;
    element->prev = at;
    if (at->next)
        at->next->prev = element;
    at->next = element;
    return at;
}

void stmtFreeList(stmt *head) {
    while (head) {
        stmt *next = head->next;
        pcodellFreeTree(head->tree);
        pool_free(&s_statements, head);
        head = next;
    }
}

// ---------------------------------------------------------------------------
// Nodes

pcodell_t *pcodell_create(int opcode, pcodell_t *left, pcodell_t *right, int line,
                          const char *file) {
    pcodell_t *node = static_cast<pcodell_t *>(pool_alloc(&s_nodes));
    node->opcode = opcode;
    node->left = left;
    node->right = right;
    node->line = line;
    node->file = file;
    return node;
}

// The walks below hold the subtrees still to visit on a stack of their own:
// a chain of operators nests one level per operand. Each visits the nodes in
// the order a recursion would.

pcodell_t *pcodell_copy(const pcodell_t *node) {
    pcodell_t *root = nullptr;
    // Each entry pairs a source node with the place where the pointer to its copy belongs. Those
    // places are root or fields inside pool nodes, so growth of the vector does not move them.
    std::vector<std::pair<const pcodell_t *, pcodell_t **>> pending;
    if (node)
        pending.emplace_back(node, &root);
    while (!pending.empty()) {
        const auto [from, slot] = pending.back();
        pending.pop_back();
        pcodell_t *copy = static_cast<pcodell_t *>(pool_alloc(&s_nodes));
        *copy = *from;
        *slot = copy;
        // The struct copy left the source's child pointers in the copy; each one that is not null
        // is replaced when its entry is popped. The right child is pushed first so that the left
        // one is copied first.
        if (from->right)
            pending.emplace_back(from->right, &copy->right);
        if (from->left)
            pending.emplace_back(from->left, &copy->left);
    }
    return root;
}

static void s_free_state(pcodell_t *node) {
    if (node->state) {
        if (pcodell_free_state_hook)
            pcodell_free_state_hook(node->state);
        else
            free(node->state);
        // Lets pcodellReleaseStates be followed by pcodellFreeTree without freeing the state
        // twice.
        node->state = nullptr;
    }
}

void pcodellReleaseStates(pcodell_t *node) {
    std::vector<pcodell_t *> pending;
    if (node)
        pending.push_back(node);
    while (!pending.empty()) {
        pcodell_t *n = pending.back();
        pending.pop_back();
        s_free_state(n);
        if (n->right)
            pending.push_back(n->right);
        if (n->left)
            pending.push_back(n->left);
    }
}

// Both subtrees before the node.
void pcodellFreeTree(pcodell_t *node) {
    std::vector<std::pair<pcodell_t *, bool>> pending;  // the node, its subtrees freed
    if (node)
        pending.emplace_back(node, false);
    while (!pending.empty()) {
        auto [n, below_freed] = pending.back();
        pending.pop_back();
        if (below_freed) {
            s_free_state(n);
            pool_free(&s_nodes, n);
            continue;
        }
        // The node goes back under its children, marked for freeing. For an addition of a and b
        // the stack then holds a, b and the addition from the top, so they are freed in that
        // order.
        pending.emplace_back(n, true);
        if (n->right)
            pending.emplace_back(n->right, false);
        if (n->left)
            pending.emplace_back(n->left, false);
    }
}

// Inclusive at both ends and 0 for a null node, so the predicates built on it accept null. They
// rely on each operator family having consecutive codes in the list.
static int s_in(const pcodell_t *node, int first, int last) {
    return node && node->opcode >= first && node->opcode <= last;
}

// Sets bit 0 of the flags when the indirection names an object and clears it when it reads a
// member out of a temporary value: a member of a call result gets 0. For a member of another
// indirection the mark is inherited, so the inner indirection must be marked first. A member of
// anything else fails the assertion.
void set_pcodell_lvalue(pcodell_t *node) {
    KORVASH_ASSERT(isPcodellIndirection(node));
    const pcodell_t *p = node->left;
    int mark = 1;
    if (isPcodellMemberAccess(p) || isPcodellBitfield(p)) {
        const pcodell_t *value = p->left;
        if (s_in(value, I_CALL, I_CALLX) || isPcodellSimpleAssignment(value) ||
            s_in(value, I_COND, I_CONDX) || s_in(value, I_RIGHT, I_RIGHT))
            mark = 0;
        else if (isPcodellIndirection(value))
            mark = value->data.expr.flags & 1;
        else
            KORVASH_ASSERT(0);
    }
    node->data.expr.flags = static_cast<uint8_t>((node->data.expr.flags & ~1u) | mark);
}

const char *pcodell_get_opcode_name(int opcode) {
    int index = s_opcode_index(opcode);
    return index < 0 ? nullptr : _opcodenames[index].name;
}

int pcodell_get_opcode_arity(int opcode) {
    int index = s_opcode_index(opcode);
    return index < 0 ? -1 : s_attributes[index].arity;
}

int pcodell_get_opcode_flags(int opcode) {
    int index = s_opcode_index(opcode);
    return index < 0 ? 0 : s_attributes[index].flags;
}

// ---------------------------------------------------------------------------
// Predicates

int is_pcodell_constant(const pcodell_t *node) { return s_in(node, I_CNST8, I_CNSTF); }
int isPcodellIdentifier(const pcodell_t *node) { return s_in(node, I_IDROM16, I_IDSTK); }
int is_identifier(const pcodell_t *node) { return isPcodellIdentifier(node); }
int isPcodellIndirection(const pcodell_t *node) { return s_in(node, I_IND8RAM8, I_INDXROM24); }
int isPcodellBitfield(const pcodell_t *node) { return s_in(node, I_BITFROM16, I_BITFRAM16); }
int isPcodellMemberAccess(const pcodell_t *node) { return s_in(node, I_MEMBERRAM8, I_MEMBERROM24); }
int isPcodellSimpleAssignment(const pcodell_t *node) { return s_in(node, I_MOV8, I_MOVX); }
#if KORVASH_EXTENDED_MODE
int is_pcodell_commutativeOperator(const pcodell_t *node) {
    return s_in(node, I_cop8, I_cop32) || s_in(node, I_cop8A, I_cop32A);
}
#else
// Codes 145 and 150 are the float members I_copF and I_copFA of the
// commutative families here, so 141 to 150 are all commutative.
int is_pcodell_commutativeOperator(const pcodell_t *node) {
    return s_in(node, I_cop8, I_ADDF) || s_in(node, I_cop8A, I_ADDFA);
}
#endif
int isPcodellNop(const pcodell_t *node) { return s_in(node, I_NOP, I_NOP); }
int is_opcode_cast(int opcode) { return opcode >= I_C8TO16S && opcode <= I_C32TO24; }

// The base code of a basic type, or 0 for none.
static int s_basic_base(const type_node *type) {
    return type && type->type == BASIC_TYPE ? type->data.basic.base : 0;
}

// Only char, int and float constants can count as zero; a constant of pointer or double type gives
// 0 whatever its value. The float comparison also accepts negative zero.
int isPcodellZero(const pcodell_t *node) {
    if (!is_pcodell_constant(node))
        return 0;
    switch (s_basic_base(node->type)) {
    case BT_CHAR:
    case BT_INT: return get_unsigned_constant_value(node->data.expr.cnst.value) == 0;
    case BT_FLOAT: return node->data.expr.cnst.value.value.float32 == 0.0f;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Debug dump

static const char *s_symbol_name(const symbol *sym) {
    return sym && sym->name ? sym->name : "(null)";
}

static void s_dump_node(const pcodell_t *node, int depth) {
    const char *name = pcodell_get_opcode_name(node->opcode);
    printf("%4ld: ", static_cast<long>(node->line));
    // Width and precision together pad one space to four columns per level: depth 2 gives eight
    // columns and depth 0 prints nothing.
    printf("%*.*s", 4 * depth, 4 * depth, " ");
    printf("%s", name ? name : "--ERROR--");

    int base = s_basic_base(node->type);
    if (node->opcode == I_JMP || node->opcode == I_IF) {
        printf("(%s)\n", s_symbol_name(node->data.jmp.label));
    } else if (node->opcode == I_LABEL) {
        printf("(%s)\n", s_symbol_name(node->data.label));
    } else if (is_pcodell_constant(node) && (base == BT_CHAR || base == BT_INT)) {
        printf("(%ld)\n", static_cast<long>(get_signed_constant_value(node->data.expr.cnst.value)));
    } else if (is_pcodell_constant(node) && base == BT_FLOAT) {
        printf("(%f)\n", static_cast<double>(node->data.expr.cnst.value.value.float32));
    } else if (isPcodellIdentifier(node)) {
        printf("(%s)\n", s_symbol_name(node->data.expr.var.sym));
    } else if (is_pcodell_commutativeOperator(node)) {
        static const char *const s_cop_names[] = {"(B_ADD)\n", "(B_AND)\n", "(B_OR)\n",
                                                  "(B_XOR)\n"};
        int cop = node->data.expr.cop;
        if (cop >= B_ADD && cop <= B_XOR)
            printf("%s", s_cop_names[cop]);
    } else {
        printf("\n");
    }
}

// One line per node in preorder, each indented by its depth. The walk keeps
// its own stack: a tree as deep as a long chain of operators must not
// exhaust the host's.
long pcodell_dbg_dump_tree_bounded(const pcodell_t *node, long max_lines) {
    std::vector<std::pair<const pcodell_t *, int>> pending;
    if (node)
        pending.emplace_back(node, 0);
    long printed = 0, left_out = 0;
    while (!pending.empty()) {
        auto [current, depth] = pending.back();
        pending.pop_back();
        // A negative limit means none. Beyond the limit the walk goes on just to count: five nodes
        // with a limit of three print three lines and return 2.
        if (max_lines < 0 || printed < max_lines) {
            s_dump_node(current, depth);
            ++printed;
        } else {
            ++left_out;
        }
        if (current->right)
            pending.emplace_back(current->right, depth + 1);
        if (current->left)
            pending.emplace_back(current->left, depth + 1);
    }
    return left_out;
}

void pcodell_dbg_dump_tree(const pcodell_t *node) { pcodell_dbg_dump_tree_bounded(node, -1); }
