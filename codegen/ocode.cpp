// Code-list elements: constructors, destructor, numbering and the
// instruction classes that the optimiser asks about.
#include "codegen/ocode.h"

#include <cstdlib>

#include "codegen/inst.h"
#include "device/insteffects.h"
#include "device/teshinst.h"
#include "frontend/symtbl.h"
#include "support/arena.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"

// Every element lives in this pool. A code list is walked from end to end
// by pass after pass; cut from chunks in the order the code is made, its
// elements lie side by side in memory, where scattered over the heap a walk
// of a large function missed the cache at nearly every element.
static pool s_elements = pool_of(sizeof(ocode));

// The constructors below fill in only the fields of their own kind and rely on the zeroes for the
// rest: null prev and next mean unlinked, and 0 in data.branch.resolved is NOT_RESOLVED.
ocode *ocodeCreate(void) { return static_cast<ocode *>(pool_alloc(&s_elements)); }

// The file pointer is stored, not copied, so the string must outlive the element.
static ocode *s_make(int type, int line, const char *file) {
    ocode *element = ocodeCreate();
    element->type = type;
    element->line = line;
    element->file = file;
    return element;
}

ocode *ocodeNop(void) { return s_make(OC_NOP, 0, nullptr); }

ocode *ocodeLabel(symbol *label, int line, const char *file) {
    ocode *element = s_make(OC_LABEL, line, file);
    element->data.label.sym = label;
    // A label made by objInsertLabel has no symbol. For a named one the symbol leads back to its
    // element; a second label element for the same symbol would take over that link.
    if (label)
        label->label_ocode = element;
    return element;
}

ocode *ocodeBFunct(symbol *function, int line, const char *file) {
    ocode *element = s_make(OC_BFUNCT, line, file);
    element->is_immutable = 1;
    element->data.funct.sym = function;
    if (function)
        function->bfunct_ocode = element;
    return element;
}

// Unlike the begin marker, the end marker is not recorded in the function symbol, so it can be
// reached only by walking the list.
ocode *ocodeEFunct(symbol *function, int line, const char *file) {
    ocode *element = s_make(OC_EFUNCT, line, file);
    element->is_immutable = 1;
    element->data.funct.sym = function;
    return element;
}

// Stays mutable, unlike the begin and end markers. printOcode asserts on this kind, so it has to
// be gone from a list before that list is printed.
ocode *ocodeFunction(symbol *function, int line, const char *file) {
    ocode *element = s_make(OC_FUNCTION, line, file);
    element->data.funct.sym = function;
    return element;
}

// ocodeFree hands the instruction to free(), so it must come from a matching allocation and must
// never be shared by two elements.
ocode *ocodeInst(ins *inst, int line, const char *file) {
    ocode *element = s_make(OC_INST, line, file);
    element->data.inst.ins = inst;
    return element;
}

// ---- pseudo branches ----

static ocode *s_literal_branch(int kind, int32_t n, int line, const char *file) {
    // The distance is stored unchecked. With n = 2 the branch passes over one counted element;
    // labels and markers in between do not count, but an instruction inserted there later shifts
    // the element that the same number reaches.
    ocode *element = s_make(kind, line, file);
    element->data.branch.type = LITERAL_BRANCH;
    element->data.branch.literal = n;
    return element;
}

// The target fields of a branch lie side by side, not in a union; data.branch.type alone tells
// which one is meant, and the others stay null or 0.
static ocode *s_symbol_branch(int kind, symbol *target, int line, const char *file) {
    ocode *element = s_make(kind, line, file);
    element->data.branch.type = SYMBOL_BRANCH;
    element->data.branch.sym = target;
    return element;
}

ocode *ocodeBranchLiteral(int32_t n, int line, const char *file) {
    return s_literal_branch(OC_BRANCH, n, line, file);
}
ocode *ocodeBZLiteral(int32_t n, int line, const char *file) { return s_literal_branch(OC_BZ, n, line, file); }
ocode *ocodeBNZLiteral(int32_t n, int line, const char *file) {
    return s_literal_branch(OC_BNZ, n, line, file);
}
ocode *ocodeBCLiteral(int32_t n, int line, const char *file) { return s_literal_branch(OC_BC, n, line, file); }
ocode *ocodeBNCLiteral(int32_t n, int line, const char *file) {
    return s_literal_branch(OC_BNC, n, line, file);
}
// The BV and BNV names build the OC_BOV and OC_BNOV kinds.
ocode *ocodeBVLiteral(int32_t n, int line, const char *file) { return s_literal_branch(OC_BOV, n, line, file); }
ocode *ocodeBNVLiteral(int32_t n, int line, const char *file) {
    return s_literal_branch(OC_BNOV, n, line, file);
}
ocode *ocodeBNLiteral(int32_t n, int line, const char *file) { return s_literal_branch(OC_BN, n, line, file); }
ocode *ocodeBNNLiteral(int32_t n, int line, const char *file) {
    return s_literal_branch(OC_BNN, n, line, file);
}

ocode *ocodeBranchSymbol(symbol *target, int line, const char *file) {
    return s_symbol_branch(OC_BRANCH, target, line, file);
}
ocode *ocodeBZSymbol(symbol *target, int line, const char *file) {
    return s_symbol_branch(OC_BZ, target, line, file);
}
ocode *ocodeBNZSymbol(symbol *target, int line, const char *file) {
    return s_symbol_branch(OC_BNZ, target, line, file);
}
ocode *ocodeBCSymbol(symbol *target, int line, const char *file) {
    return s_symbol_branch(OC_BC, target, line, file);
}
ocode *ocodeBNCSymbol(symbol *target, int line, const char *file) {
    return s_symbol_branch(OC_BNC, target, line, file);
}
ocode *ocodeBNSymbol(symbol *target, int line, const char *file) {
    return s_symbol_branch(OC_BN, target, line, file);
}

// The block is only referred to: ocodeFree leaves it alone, and it must still exist when the
// branch is resolved or printed.
ocode *ocodeBranchBlock(basic_block *target, int line, const char *file) {
    ocode *element = s_make(OC_BRANCH, line, file);
    element->data.branch.type = BLOCK_BRANCH;
    element->data.branch.block = target;
    return element;
}

ocode *ocodeBLabel(int kind, ocode *target, int line, const char *file) {
    // The range check depends on the pseudo-branch kinds being numbered without gaps. For OC_BTFBS
    // and OC_BTFBC the tested bit is not set here; until the caller fills it in, the zeroes read
    // in the extended build as SRC_IDX, bit 0 of [FSR2+0].
    KORVASH_ASSERT(kind >= OC_BRANCH && kind <= OC_BTFBC);
    ocode *element = s_make(kind, line, file);
    element->data.branch.type = LABEL_BRANCH;
    element->data.branch.label = target;
    return element;
}

// Fills in the tested bit of an element that already has its kind and target; the target fields
// are not touched.
static void s_test_symbol(ocode *element, symbol *sym, int32_t offset, int access, int bit) {
#if KORVASH_EXTENDED_MODE
    // Must be set explicitly: the zero of a new element is SRC_IDX, and sym shares its storage
    // with k, so the pointer would be taken for a frame offset.
    element->data.branch.data.src_type = SRC_SYM;
#endif
    element->data.branch.data.sym = sym;
    element->data.branch.data.offset = offset;
    element->data.branch.data.access = access;
    element->data.branch.data.bit = bit;
}

#if KORVASH_EXTENDED_MODE
// Offset and access have no meaning for a frame byte and stay 0.
static void s_test_frame(ocode *element, int k, int bit) {
    element->data.branch.data.src_type = SRC_IDX;
    element->data.branch.data.k = k;
    element->data.branch.data.bit = bit;
}
#else
// The record has no frame form: no frame-indexed bit test may be built.
static void s_test_frame(ocode *element, int k, int bit) {
    // A negated string literal is always false, so every call fails the assertion.
    KORVASH_ASSERT(!"frame-indexed bit test in the non-extended build");
}
#endif

ocode *ocodeBTFBSLiteral(symbol *sym, int32_t offset, int access, int bit, int32_t n, int line,
                         const char *file) {
    ocode *element = s_literal_branch(OC_BTFBS, n, line, file);
    s_test_symbol(element, sym, offset, access, bit);
    return element;
}

ocode *ocodeBTFBCLiteral(symbol *sym, int32_t offset, int access, int bit, int32_t n, int line,
                         const char *file) {
    ocode *element = s_literal_branch(OC_BTFBC, n, line, file);
    s_test_symbol(element, sym, offset, access, bit);
    return element;
}

// Two symbols of the same type are involved: target goes to data.branch.sym, the tested register
// to data.branch.data.sym. The compiler does not notice if a caller swaps them.
ocode *ocodeBTFBSSymbol(symbol *sym, int32_t offset, int access, int bit, symbol *target, int line,
                        const char *file) {
    ocode *element = s_symbol_branch(OC_BTFBS, target, line, file);
    s_test_symbol(element, sym, offset, access, bit);
    return element;
}

ocode *ocodeBTFBCSymbol(symbol *sym, int32_t offset, int access, int bit, symbol *target, int line,
                        const char *file) {
    ocode *element = s_symbol_branch(OC_BTFBC, target, line, file);
    s_test_symbol(element, sym, offset, access, bit);
    return element;
}

ocode *ocodeBTFBSLiteral_idx(int k, int bit, int32_t n, int line, const char *file) {
    ocode *element = s_literal_branch(OC_BTFBS, n, line, file);
    s_test_frame(element, k, bit);
    return element;
}

ocode *ocodeBTFBCLiteral_idx(int k, int bit, int32_t n, int line, const char *file) {
    ocode *element = s_literal_branch(OC_BTFBC, n, line, file);
    s_test_frame(element, k, bit);
    return element;
}

ocode *ocodeBTFBSSymbol_idx(int k, int bit, symbol *target, int line, const char *file) {
    ocode *element = s_symbol_branch(OC_BTFBS, target, line, file);
    s_test_frame(element, k, bit);
    return element;
}

ocode *ocodeBTFBCSymbol_idx(int k, int bit, symbol *target, int line, const char *file) {
    ocode *element = s_symbol_branch(OC_BTFBC, target, line, file);
    s_test_frame(element, k, bit);
    return element;
}

// The two markers carry a position only; which temporaries are live is not recorded in them.
ocode *ocodePushTemps(int line, const char *file) { return s_make(OC_PUSHTEMPS, line, file); }
ocode *ocodePopTemps(int line, const char *file) { return s_make(OC_POPTEMPS, line, file); }

void ocodeFree(ocode *element) {
    // The kind must be tested first because data is a union: in other kinds the same bytes hold a
    // symbol pointer or a branch type. For the same reason an element must not change from OC_INST
    // to another kind before its instruction is released.
    if (element->type == OC_INST)
        free(element->data.inst.ins);
    pool_free(&s_elements, element);
}

// Numbers are valid only until the list changes. For a, b, c it sets 0, 1, 2 and returns 3;
// started at b it sets b to 0 and c to 1, returns 2 and leaves the index of a as it was. A null
// list gives 0.
int ocode_enumerate(ocode *list) {
    int count = 0;
    for (ocode *element = list; element; element = element->next) {
        // The first element is exempt because numbering may start in the middle of a list, and at
        // the head prev is null.
        if (element != list)
            KORVASH_ASSERT(element->prev && element->prev->next == element);
        if (element->next)
            KORVASH_ASSERT(element->next->prev == element);
        element->index = count++;
    }
    return count;
}

// ---- instruction classes ----

// The instruction type of an OC_INST element, else 0 (no instruction type).
static int s_opcode(const ocode *element) {
    KORVASH_ASSERT(element);
    // Only OC_INST may read data.inst. The flow tests below rely on effects_of(0) naming none of
    // the flows they ask for.
    return element->type == OC_INST ? element->data.inst.ins->opcode : 0;
}

static bool s_is_pseudo_branch(int kind) { return kind >= OC_BRANCH && kind <= OC_BTFBC; }

static effect_flow s_flow(const ocode *element) { return effects_of(s_opcode(element)).flow; }

// True for real skip instructions only; the pseudo kinds OC_BTFBS and OC_BTFBC have no opcode and
// count as conditional branches instead.
int is_skip_conditional(const ocode *element) { return s_flow(element) == FLOW_SKIP; }

// Without the extended instructions ADDULNK and SUBULNK do not exist.
int is_return(const ocode *element) {
    const instruction_effects &e = effects_of(s_opcode(element));
    // A reset counts as a return whatever its extended flag says, since control does not come back
    // from it either.
    return (e.flow == FLOW_RETURN && (KORVASH_EXTENDED_MODE || !e.extended)) || e.flow == FLOW_RESET;
}

// Each of these three matches a single opcode, so code looking for calls of every form has to ask
// all of them.
int is_call(const ocode *element) { return s_opcode(element) == CALL; }
int is_rcall(const ocode *element) { return s_opcode(element) == RCALL; }
int is_callw(const ocode *element) { return s_opcode(element) == CALLW; }

int is_conditional_branch(const ocode *element) {
    KORVASH_ASSERT(element);
    // Starts at OC_BZ, one past OC_BRANCH, which is the unconditional kind.
    if (element->type >= OC_BZ && element->type <= OC_BTFBC)
        return 1;
    return s_flow(element) == FLOW_BRANCH;
}

int is_unconditional_branch(const ocode *element) {
    // Must come before the first access to the element, as this is the one class test that takes
    // null.
    if (!element)
        return 0;
    if (element->type == OC_BRANCH)
        return 1;
    return s_flow(element) == FLOW_JUMP;
}

int is_branch(const ocode *element) {
    KORVASH_ASSERT(element);
    if (s_is_pseudo_branch(element->type))
        return 1;
    if (element->type != OC_INST)
        return 0;
    // An instruction with FLOW_RETURN is not a branch here; whoever needs every end of
    // straight-line flow must ask is_return as well.
    return is_conditional_branch(element) || is_unconditional_branch(element) ||
           is_skip_conditional(element) || s_opcode(element) == RESET;
}

// Looks at the kind alone: a real branch instruction in an OC_INST element gives 0. A result of 1
// means that data.branch is the valid union member.
int is_branch_pseudo_inst(const ocode *element) {
    KORVASH_ASSERT(element);
    return s_is_pseudo_branch(element->type);
}
