// A volatile object's ++, -- or compound assignment whose value is taken,
// an equality, signed order, masked test, switch or narrowing conversion
// of a volatile object wider than a byte, and a signed order of a volatile
// byte, read the object once.
//
// The selection rules of a step whose value is used read the object for
// the value and again to step it (MOVF v,W then INCF v,F, or INCF v,F then
// MOVF v,W), which is two accesses where C makes one. Only once a
// function's statements are built is it known which steps' values are
// taken: an expression statement's or a comma's left operand's value is
// not, and there the step's own rules read and write the object once. The
// others become (t = v, v = t + 1, t), or (t = v + 1, v = t, t) for ++v,
// which reads v once into a local, writes it once and yields the local. A
// compound assignment whose value is taken reads the object back after
// writing it, and becomes (t = v, t op= x, v = t, t).
//
// The rules of multi-byte equalities, signed orders and switches decide on
// the bytes one after the other and stop at the first that settles the
// outcome (an equality's low byte that differs, a signed order's high
// byte), those of a signed order of bytes read each operand for its sign
// and again to subtract, korvash-extended's of a 16-bit signed order read
// a byte that they widen again for its sign, a masked value's test reads the bytes the mask keeps, and a
// narrowing conversion the bytes it keeps, and a shift, AND, OR, XOR or
// product by a constant the bytes the constant leaves a say: of a volatile
// object that skips bytes, or reads one twice. Such an operand becomes
// (t = v, t), every byte read once into a local that the rules then use as
// they like.
#include "treeopt/trnvolstep.h"

#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "translate/trn18.h"
#include "translate/trnarith.h"
#include "translate/trnassign.h"
#include "translate/trndecl.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"
#include "translate/trnunary.h"

static bool s_is_increment(int opcode) { return opcode >= I_PSTINC8RAM && opcode <= I_PSTINCFRAM; }
static bool s_is_decrement(int opcode) { return opcode >= I_PSTDEC8RAM && opcode <= I_PSTDECFRAM; }
static bool s_is_pre_increment(int opcode) { return opcode >= I_PREINC8RAM && opcode <= I_PREINCFRAM; }
static bool s_is_pre_decrement(int opcode) { return opcode >= I_PREDEC8RAM && opcode <= I_PREDECFRAM; }
static bool s_is_pre_step(int opcode) { return s_is_pre_increment(opcode) || s_is_pre_decrement(opcode); }
// An integer compound assignment (+= -= *= /= %= &= |= ^= <<= >>=).
static bool s_is_compound(int opcode) {
    return (opcode >= I_cop8A && opcode <= I_cop32A) || (opcode >= I_SUB8A && opcode <= I_MOD32AU) ||
           (opcode >= I_SHR8A && opcode <= I_SHR32A) || (opcode >= I_SHL8A && opcode <= I_SHL32A);
}

// A step or compound assignment of a volatile integer or pointer in data
// memory: a bit-field's have rules of their own.
static bool s_steps_volatile_object(const pcodell_t *node) {
    if (!s_is_increment(node->opcode) && !s_is_decrement(node->opcode) && !s_is_pre_step(node->opcode) &&
        !s_is_compound(node->opcode))
        return false;
    const pcodell_t *object = node->left;
    return object && isPcodellIndirection(object) && !isPcodellBitfield(object->left) &&
           trn_is_volatile_type(object->type) && object->type->location == RAM_LOC &&
           (trn_is_integral(object->type) || trn_is_pointer(object->type));
}

namespace {

// The locals of one function's steps. A statement's steps each take a local
// of their own; the next statement takes them again, so a function holds as
// many as its busiest statement needs.
struct step_locals {
    struct entry {
        symbol *sym;
        bool busy;
    };
    std::vector<entry> made;

    void next_statement() {
        for (entry &e : made)
            e.busy = false;
    }
    // A free local of the object's type without its qualifiers, made when
    // none is free; null where none can be made.
    symbol *take(const type_node *type, int line, const char *file) {
        for (entry &e : made)
            if (!e.busy && s_same_value_type(e.sym->data.var.type, type)) {
                e.busy = true;
                return e.sym;
            }
        symbol *sym = trn_declare_value_temporary("step", type, line, file);
        if (sym)
            made.push_back({sym, true});
        return sym;
    }

    // The same type but for const and volatile (and where it lies).
    static bool s_same_value_type(const type_node *local, const type_node *object) {
        if (ll_sizeof_type(local) != ll_sizeof_type(object) || trn_is_pointer(local) != trn_is_pointer(object))
            return false;
        if (trn_is_pointer(local))
            return trn_pointee_size(local) == trn_pointee_size(object) &&
                   local->next->location == object->next->location && local->next->range == object->next->range;
        return trn_is_signed(local) == trn_is_signed(object);
    }
};

}  // namespace

// (t = v, v = t +- 1, t) for a post-step, (t = v +- 1, v = t, t) for a
// pre-step, (t = v, t op= x, v = t, t) for a compound assignment, its
// address saved first when it must be computed once; the step as it is
// where no local can be made.
static pcodell_t *s_read_once(pcodell_t *step, step_locals &locals) {
    const int line = step->line;
    const char *file = step->file;
    pcodell_t *object = step->left;
    pcodell_t *save = nullptr;
    if (trn_address_once(object->left)) {
        save = trn_save_address(object, line, file);
        if (!save)
            return step;
    }
    symbol *local = locals.take(object->type, line, file);
    if (!local)
        return save ? trnRight(save, step, line, file) : step;
    auto value = [&] { return trnLvalueToRvalue(trnIdent(local->name, 1, 0, line, file), line, file); };
    // The step's value has the step's type, which its parent already takes
    // (and promotes where the options promote): a byte stays a byte.
    const bool byte = ll_sizeof_type(object->type) == 1;
    auto result = [&] {
        pcodell_t *read = trnIdent(local->name, 1, 0, line, file);
        return byte ? read : trnLvalueToRvalue(read, line, file);
    };
    pcodell_t *target = pcodell_copy(object);
    pcodell_t *read = trnLvalueToRvalue(object, line, file);
    auto load = [&](pcodell_t *from) {
        pcodell_t *assign = trnAssign(trnIdent(local->name, 1, 0, line, file), from, 0, line, file);
        return save ? trnRight(save, assign, line, file) : assign;
    };
    pcodell_t *effects;
    if (s_is_compound(step->opcode)) {
        step->left = trnIdent(local->name, 1, 0, line, file);
        effects = trnRight(trnRight(load(read), step, line, file), trnAssign(target, value(), 0, line, file),
                           line, file);
    } else {
        const bool pre = s_is_pre_step(step->opcode);
        const bool up = s_is_increment(step->opcode) || s_is_pre_increment(step->opcode);
        auto stepped = [&](pcodell_t *from) {
            pcodell_t *one = ll_new_unsigned_const(1, line, file);
            return up ? trnAdd(from, one, 1, line, file) : trnSub(from, one, line, file);
        };
        pcodell_t *first = load(pre ? stepped(read) : read);
        pcodell_t *store = trnAssign(target, pre ? value() : stepped(value()), 0, line, file);
        step->left = nullptr;
        pcodellFreeTree(step);
        effects = trnRight(first, store, line, file);
    }
    return trnRight(effects, result(), line, file);
}

// An equality, signed order or switch of values wider than a byte (not
// floats), or a conversion to fewer bytes, whose rules may read some of the
// bytes only, or one twice. The unsigned orders subtract every byte once,
// and a test of the whole value ORs every byte once.
static bool s_is_wide_test(int opcode) {
    switch (opcode) {
    case I_EQ16: case I_EQ24: case I_EQ32:
    case I_GT16S: case I_GT24S: case I_GT32S:
    case I_LT16S: case I_LT24S: case I_LT32S:
    case I_SWITCH16: case I_SWITCH24: case I_SWITCH32:
    case I_C16TO8: case I_C24TO8: case I_C32TO8: case I_C24TO16: case I_C32TO16: case I_C32TO24:
        return true;
    default:
        return false;
    }
}

// A signed order of bytes: its rules compare the signs first (reading the
// operands for that) and then subtract them when the signs agree, which
// reads each operand again. A test of the sign alone (v < 0, 0 > v) reads
// its bit once.
static bool s_is_signed_byte_order(const pcodell_t *node) {
    auto zero = [](const pcodell_t *kid) {
        return kid && kid->opcode == I_CNST8 && kid->data.expr.cnst.value.value.int8 == 0;
    };
    return (node->opcode == I_LT8S && !zero(node->right)) || (node->opcode == I_GT8S && !zero(node->left));
}

// A read of a volatile integer or pointer of more than `wider_than` bytes in
// data memory (not a bit-field); the value's type need not say where the
// object lies, the indirection does.
static bool s_reads_volatile_object(const pcodell_t *node, int wider_than) {
    return node && node->opcode >= I_IND8RAM8 && node->opcode <= I_INDXRAM16 && !isPcodellBitfield(node->left) &&
           trn_is_volatile_type(node->type) && (trn_is_integral(node->type) || trn_is_pointer(node->type)) &&
           ll_sizeof_type(node->type) > wider_than;
}

// (t = v, t) in the slot of the read v; the read as it is where no local
// can be made.
static void s_read_into_local(pcodell_t **slot, step_locals &locals) {
    pcodell_t *read = *slot;
    const int line = read->line;
    const char *file = read->file;
    symbol *local = locals.take(read->type, line, file);
    if (!local)
        return;
    pcodell_t *load = trnAssign(trnIdent(local->name, 1, 0, line, file), read, 0, line, file);
    // A byte's value stays a byte: the read it stands for is one, already
    // promoted where the options promote it.
    pcodell_t *value = trnIdent(local->name, 1, 0, line, file);
    if (ll_sizeof_type(read->type) > 1)
        value = trnLvalueToRvalue(value, line, file);
    *slot = trnRight(load, value, line, file);
}

// The operands of the node that read a volatile object of more than
// `wider_than` bytes (by default a wide one).
static void s_read_operands_once(pcodell_t *node, step_locals &locals, int wider_than = 1) {
    for (pcodell_t **slot : {&node->left, &node->right})
        if (s_reads_volatile_object(*slot, wider_than))
            s_read_into_local(slot, locals);
}

// The operands of a 16-bit signed order that widen a volatile byte: the
// rules of korvash-extended that take the byte as it is read it for its
// sign, to subtract and again for the sign of the high byte (RLCF, XORWF,
// SUBWF, BTFSC on it). The unsigned orders and equalities of widened bytes
// read them once, the wider signed orders take them widened in W, and
// korvash-traditional's rules widen them into a temporary first.
static void s_read_widened_operands_once(pcodell_t *node, step_locals &locals) {
    for (pcodell_t *operand : {node->left, node->right})
        if (operand && operand->opcode >= I_C8TO16S && operand->opcode <= I_C24TO32U &&
            s_reads_volatile_object(operand->left, 0))
            s_read_into_local(&operand->left, locals);
}

// A shift, bitwise operation or product of a wide value by a constant,
// whose rules take only the bytes the constant leaves a say (a shift by 8
// moves the low byte alone, an AND with 0x00FF keeps one byte, a product
// by 256 is such a shift).
static bool s_is_partial_by_constant(const pcodell_t *node) {
    auto constant = [](const pcodell_t *kid) { return kid && kid->opcode >= I_CNST8 && kid->opcode <= I_CNST32; };
    switch (node->opcode) {
    case I_SHL16: case I_SHL24: case I_SHL32: case I_SHR16: case I_SHR24: case I_SHR32:
        return true;
    case I_cop16: case I_cop24: case I_cop32:
        return node->data.expr.cop != B_ADD && (constant(node->left) || constant(node->right));
    case I_MUL16S: case I_MUL16U: case I_MUL24S: case I_MUL24U: case I_MUL32S: case I_MUL32U:
        return constant(node->left) || constant(node->right);
    default:
        return false;
    }
}

// A wide test of a masked value (or another operation's), whose rules test
// the bytes the mask keeps.
static bool s_tests_operation(const pcodell_t *node) {
    return (node->opcode == I_TST16 || node->opcode == I_TST24 || node->opcode == I_TST32) &&
           node->left->opcode >= I_cop16 && node->left->opcode <= I_cop32;
}

// Rewrites a node whose operands are rewritten already: a step whose value
// is taken (`discarded` says that nobody takes the node's value), or the
// volatile operands of a wide test.
static void s_rewrite_node(pcodell_t **slot, bool discarded, step_locals &locals) {
    pcodell_t *node = *slot;
    if (!discarded && s_steps_volatile_object(node)) {
        // The step's node is gone once it is rewritten.
        *slot = s_read_once(node, locals);
        return;
    }
    if (s_is_wide_test(node->opcode) || s_is_partial_by_constant(node))
        s_read_operands_once(node, locals);
    else if (s_is_signed_byte_order(node))
        s_read_operands_once(node, locals, 0);
    if (KORVASH_EXTENDED_MODE && (node->opcode == I_GT16S || node->opcode == I_LT16S))
        s_read_widened_operands_once(node, locals);
    else if (s_tests_operation(node))
        s_read_operands_once(node->left, locals);
}

namespace {

// A slot on the rewrite's path: whether its value is discarded, and whether
// its operands are on the path already (then they are done once it is on top
// again).
struct visit {
    pcodell_t **slot;
    bool discarded;
    bool operands_pushed;
};

}  // namespace

// Rewrites the tree in the slot, operands before their node, the left
// before the right (the order the locals are taken in). A comma's left
// operand's value is discarded, its right one's is the comma's. The walk
// keeps its path on a stack of its own (`path`, empty between statements):
// a comma of many operands, or a sum nested on the left, is a path as long
// as the expression.
static void s_rewrite(pcodell_t **root, step_locals &locals, std::vector<visit> &path) {
    path.push_back({root, true, false});
    while (!path.empty()) {
        visit &top = path.back();
        pcodell_t *node = *top.slot;
        if (node == nullptr) {
            path.pop_back();
            continue;
        }
        if (!top.operands_pushed) {
            top.operands_pushed = true;
            const bool comma = node->opcode == I_RIGHT;
            const bool discarded = top.discarded;
            // The right operand goes first so that the left one is rewritten
            // first.
            path.push_back({&node->right, comma && discarded, false});
            path.push_back({&node->left, comma, false});
            continue;
        }
        const visit done = top;
        path.pop_back();
        if (node->opcode != I_RIGHT)
            s_rewrite_node(done.slot, done.discarded, locals);
    }
}

void trn_read_volatile_steps_once(stmt *declarations, stmt *body) {
    step_locals locals;
    std::vector<visit> path;
    for (stmt *list : {declarations, body})
        for (stmt *s = list; s; s = s->next) {
            locals.next_statement();
            s_rewrite(&s->tree, locals, path);
        }
}
