// Constant propagation through locals, on each function's statement list
// before instruction selection. A value the compiler knows was computed at
// run time once it passed through a local: `k = 0x20; x = 0xFFFFFFF0; x += k;
// x *= 0x10001;` called the math library on constants. Here a local that is
// automatic (a parameter, an auto or overlay local), integral, not volatile
// and whose address is never taken (every use of it is a read or write of the
// whole object) is followed over the real control flow (labels, jumps,
// branches, switches, returns): where its value is one constant on every path
// that reaches a statement, its reads there become that constant and the
// trees fold as the running code computes them (the width, signedness and
// operator of each node; a division by zero, the most negative value divided
// by -1, a shift by the width or more and anything of float are left to run
// time). A branch whose test is known becomes a jump or nothing, the
// statements that no path reaches any more go (a loop whose test fails on
// entry), and a store to such a local that nothing reads any more is
// removed. A store's value is the value it stores, so `z = g = K` leaves K
// in z; when nothing reads z, only the store into g stays. A loop's variables meet their values from the loop's end at its
// top, so they are not constant inside it unless nothing in it assigns them.
// Calls and interrupts cannot change such a local; a function with in-line
// assembly is left as it is. What ends each kind of fact the pass keeps (a
// local's constant, a pointer's target, a value stored in data memory) is
// said once, by the table s_fact_rules below: the analysis and the
// rewriting derive every fact's end from it, and a fact dies at every
// statement the table does not prove keeps it. The loops' counter products are reduced to sums
// at the end of each function's translation (translate/trnstrength.cpp), on
// the locals found here.
#include "treeopt/trnconstprop.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/stackguard.h"
#include "support/wrapint.h"
#include "translate/trn18.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnswitch.h"
#include "treeopt/trnmemory.h"

namespace {

// A local's value before a statement: a constant pattern, the address of a
// named object of data memory plus a constant (a pointer's), or unknown.
struct s_value {
    bool known;
    uint32_t word;
    const pcodell_t *object = nullptr;  // the object's identifier, for an address
    const symbol *symbol_of() const { return object ? object->data.expr.var.sym : nullptr; }
    bool operator==(const s_value &o) const {
        return known == o.known && (!known || (word == o.word && symbol_of() == o.symbol_of()));
    }
};

// ---------------------------------------------------------------------------
// The facts and what ends them
//
// A fact is held of a subject: the constant a followed integral local
// holds, the value a followed pointer holds (the named object plus constant
// it points at, or a constant), or the value stored at a followed place of
// an object of static storage (a cell). Each statement is a set of events for every fact (each node's
// change, by the operator table of treeopt/trnmemory.h), and paths meet at
// the entries of blocks. The rule of an event for a kind of fact is the one
// place that says whether the fact lives on; s_collect_ends, s_transfer,
// s_merge and the choice of what a function follows derive from it.
enum s_fact_kind { FACT_CONSTANT, FACT_TARGET, FACT_CELL, FACT_KINDS };

enum s_event {
    EVENT_WRITES_SUBJECT,  // a store, compound assignment, step or copy of the subject, of any form
    EVENT_STORE,           // one whose place is another (through a pointer, an index, a member...)
    EVENT_CALL,            // a call, of any function
    EVENT_BLOCK,           // a block initialisation: bytes from an address, a length not followed
    EVENT_ANYTHING,        // in-line assembly, or an operator whose change the table does not know
    EVENT_JOIN,            // paths that meet
    EVENT_ADDRESS_TAKEN,   // the subject used otherwise than read or written whole
    EVENT_COUNT
};

enum s_rule {
    RULE_KEEPS,                 // proven to keep the fact
    RULE_PROVEN_VALUE,          // the statement's own store gives the value it is proven to
                                // leave, or none; never the old value, and any other such
                                // event ends the fact
    RULE_UNLESS_APART,          // ends unless the place changed is proven apart from its bytes
    RULE_UNLESS_CALLEE_LEAVES,  // ends unless the callee and its callees are proven to change
                                // nothing of its object
    RULE_UNLESS_AGREE,          // lives where every path brings the same
    RULE_ENDS,
    RULE_NOT_FOLLOWED,          // no fact of the kind is followed in the function (of the
                                // subject, for an address taken)
};

// A local is followed only while its address is never taken, so no store
// through an address, no call and no block initialisation can reach it; in-line
// assembly names it directly.
constexpr s_rule s_fact_rules[FACT_KINDS][EVENT_COUNT] = {
    // writes subject    store              call                       block       anything           join               address taken
    {RULE_PROVEN_VALUE, RULE_KEEPS,        RULE_KEEPS,                RULE_KEEPS, RULE_NOT_FOLLOWED, RULE_UNLESS_AGREE, RULE_NOT_FOLLOWED},  // constant
    {RULE_PROVEN_VALUE, RULE_KEEPS,        RULE_KEEPS,                RULE_KEEPS, RULE_NOT_FOLLOWED, RULE_UNLESS_AGREE, RULE_NOT_FOLLOWED},  // target
    {RULE_PROVEN_VALUE, RULE_UNLESS_APART, RULE_UNLESS_CALLEE_LEAVES, RULE_ENDS,  RULE_NOT_FOLLOWED, RULE_UNLESS_AGREE, RULE_KEEPS},         // cell
};

constexpr unsigned s_kind_bit(s_fact_kind kind) { return 1u << kind; }
constexpr unsigned s_local_kinds = s_kind_bit(FACT_CONSTANT) | s_kind_bit(FACT_TARGET);
constexpr unsigned s_all_kinds = s_local_kinds | s_kind_bit(FACT_CELL);

// The event each kind of change of a node is for the facts it does not write.
constexpr s_event s_event_of(trn_change_kind change) {
    switch (change) {
    case TRN_CHANGES_TARGET: return EVENT_STORE;
    case TRN_CHANGES_CALLEE: return EVENT_CALL;
    case TRN_CHANGES_BLOCK: return EVENT_BLOCK;
    default: return EVENT_ANYTHING;
    }
}

enum s_op { OP_NONE, OP_ADD, OP_AND, OP_OR, OP_XOR, OP_SUB, OP_MUL, OP_DIV, OP_MOD, OP_SHL, OP_SHR,
            OP_EQ, OP_GT, OP_LT };

// What an arithmetic, bitwise, shift or comparison operator computes.
struct s_decoded {
    s_op op = OP_NONE;
    int bytes = 0;        // width of the operation
    bool is_signed = false;
    bool assigns = false;  // the compound form, which stores into its left
};

struct s_block {
    int first, end;  // statements [first, end) of the function
    std::vector<int> successors;
};

// One function between its I_BFUNCT and I_EFUNCT.
struct s_function {
    std::vector<stmt *> statements;
    std::vector<s_block> blocks;
    std::vector<int> block_of;  // statement -> block
    std::unordered_map<const symbol *, int> locals;  // followed local -> number
    std::vector<int> sizes;                            // bytes of each local
    std::vector<char> points;                          // per local: a data pointer
    // Followed places in objects of static storage (treeopt/trnmemory.h),
    // numbered after the locals: (object, offset, bytes) -> number, the
    // numbers of each object's places, and each one's place and type.
    std::map<std::tuple<const symbol *, int32_t, int>, int> cells;
    std::unordered_map<const symbol *, std::vector<int>> cells_of;
    std::vector<int32_t> offsets;             // per number; of a place only
    std::vector<const type_node *> types;     // per number; of a place only
    int first_cell = 0;
    bool is_cell(int v) const { return v >= first_cell; }
    s_fact_kind kind_of(int v) const {
        return is_cell(v) ? FACT_CELL : points[v] ? FACT_TARGET : FACT_CONSTANT;
    }
    // The values before the statement being looked at and the locals it
    // writes below its top, while the analysis and the rewriting look at
    // one: a pointer's known object names the place it reads or writes.
    mutable const std::vector<s_value> *env_now = nullptr;
    mutable const std::vector<char> *blocked_now = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// Operators

static s_decoded s_decode(const pcodell_t *n) {
    s_decoded d;
    const int op = n->opcode;
    if (op >= I_cop8 && op <= I_cop32A && op != I_ADDF) {
        bool assigns = op >= I_cop8A;
        d.bytes = op - (assigns ? I_cop8A : I_cop8) + 1;
        d.assigns = assigns;
        static const s_op cops[] = {OP_ADD, OP_AND, OP_OR, OP_XOR};
        int cop = n->data.expr.cop;
        if (cop < 0 || cop > 3)
            return s_decoded{};
        d.op = cops[cop];
        return d;
    }
    // Seven operators per width: -, * signed, * unsigned, / s, / u, % s, % u.
    static const s_op sevens[] = {OP_SUB, OP_MUL, OP_MUL, OP_DIV, OP_DIV, OP_MOD, OP_MOD};
    if ((op >= I_SUB8 && op <= I_MOD32U) || (op >= I_SUB8A && op <= I_MOD32AU)) {
        d.assigns = op >= I_SUB8A;
        int k = op - (d.assigns ? I_SUB8A : I_SUB8);
        d.bytes = k / 7 + 1;
        d.op = sevens[k % 7];
        d.is_signed = k % 7 % 2 == 1;
        return d;
    }
    struct s_family {
        int first;
        s_op op;
        bool is_signed, assigns;
    };
    static const s_family families[] = {
        {I_SHR8, OP_SHR, false, false}, {I_SHR8A, OP_SHR, false, true},
        {I_SHL8, OP_SHL, false, false}, {I_SHL8A, OP_SHL, false, true},
        {I_EQ8, OP_EQ, false, false},   {I_GT8S, OP_GT, true, false},
        {I_GT8U, OP_GT, false, false},  {I_LT8S, OP_LT, true, false},
        {I_LT8U, OP_LT, false, false},
    };
    for (const s_family &f : families) {
        if (op >= f.first && op < f.first + 4) {
            d.op = f.op;
            d.bytes = op - f.first + 1;
            d.is_signed = f.is_signed;
            d.assigns = f.assigns;
            return d;
        }
    }
    return s_decoded{};
}

static uint32_t s_mask(int bytes) { return wrap_mask(8 * bytes); }

// a op b at the operation's width, false where the running code is left to
// give the result.
static bool s_compute(const s_decoded &d, uint32_t a, uint32_t b, uint32_t *out) {
    const int bits = 8 * d.bytes;
    const uint32_t m = s_mask(d.bytes);
    a &= m;
    uint32_t r;
    switch (d.op) {
    case OP_ADD: r = a + b; break;
    case OP_SUB: r = a - b; break;
    case OP_MUL: r = a * b; break;
    case OP_AND: r = a & b; break;
    case OP_OR: r = a | b; break;
    case OP_XOR: r = a ^ b; break;
    case OP_SHL:
    case OP_SHR: {
        uint32_t count = b & 0xFFu;
        if (count >= static_cast<uint32_t>(bits))
            return false;
        r = d.op == OP_SHL ? a << count : a >> count;
        break;
    }
    case OP_DIV:
    case OP_MOD: {
        b &= m;
        if (b == 0)
            return false;
        if (d.is_signed) {
            int32_t x = wrap_sign_extend(a, bits), y = wrap_sign_extend(b, bits);
            if (y == -1 && x == wrap_sign_extend(1u << (bits - 1), bits))
                return false;
            r = wrap_word(d.op == OP_DIV ? x / y : x % y);
        } else {
            r = d.op == OP_DIV ? a / b : a % b;
        }
        break;
    }
    case OP_EQ:
    case OP_GT:
    case OP_LT: {
        b &= m;
        bool result;
        if (d.op == OP_EQ)
            result = a == b;
        else if (d.is_signed)
            result = d.op == OP_GT ? wrap_sign_extend(a, bits) > wrap_sign_extend(b, bits)
                                   : wrap_sign_extend(a, bits) < wrap_sign_extend(b, bits);
        else
            result = d.op == OP_GT ? a > b : a < b;
        *out = result ? 1 : 0;
        return true;
    }
    default: return false;
    }
    *out = r & m;
    return true;
}

static bool s_is_step(int op) {
    return (op >= I_PREINC8RAM && op <= I_PREINC32RAM) || (op >= I_PSTINC8RAM && op <= I_PSTINC32RAM) ||
           (op >= I_PREDEC8RAM && op <= I_PREDEC32RAM) || (op >= I_PSTDEC8RAM && op <= I_PSTDEC32RAM);
}

static bool s_writes(const pcodell_t *n) {
    return (pcodell_get_opcode_flags(n->opcode) & LL_LVALUE_LEFT) != 0;
}

// What must happen even if its value is known or unused: whatever may change
// data memory (stores, steps, calls, ...: treeopt/trnmemory.h), and
// volatile reads.
static bool s_node_has_effect(const pcodell_t *n) {
    return trnNodeChanges(n->opcode) != TRN_CHANGES_NOTHING ||
           (isPcodellIndirection(n) && trn_is_volatile_type(n->type));
}

static bool s_has_effects(const pcodell_t *n) {
    stack_check();
    if (!n)
        return false;
    return s_node_has_effect(n) || s_has_effects(n->left) || s_has_effects(n->right);
}

// ---------------------------------------------------------------------------
// The followed locals

static bool s_is_integer_type(const type_node *t) {
    return t && t->type == BASIC_TYPE &&
           (t->data.basic.base == BT_CHAR || t->data.basic.base == BT_INT);
}

static bool s_is_data_pointer_type(const type_node *t) {
    return t && t->type == POINTER_TYPE && ll_sizeof_type(t) == 2;
}

// With pointers, a data pointer of 16 bits too (the pass's own locals; the
// translation's passes take the integral ones).
static bool s_followable(const symbol *sym, bool pointers) {
    if (!sym || sym->type != VARIABLE)
        return false;
    const int sclass = sym->data.var.sclass;
    if (sclass != AUTO && !(sclass == SC_OVERLAY && sym->nesting_level > 0))
        return false;
    const type_node *t = sym->data.var.type;
    if (!(s_is_integer_type(t) || (pointers && s_is_data_pointer_type(t))) || trn_is_volatile_type(t))
        return false;
    int size = ll_sizeof_type(t);
    return size >= 1 && size <= 4;
}

// A static local (a local of -scs) that may be followed like an automatic
// one where every read of it in the function follows a write of it in the
// same call (s_keep_written_statics), the function not calling itself: then
// no read sees what an earlier call left.
static bool s_followable_static(const symbol *sym) {
    if (!sym || sym->type != VARIABLE || sym->data.var.sclass != SC_STATIC || sym->nesting_level <= 0 ||
        !trnTrackedObject(sym))
        return false;
    const type_node *t = sym->data.var.type;
    if (!s_is_integer_type(t) || trn_is_volatile_type(t))
        return false;
    int size = ll_sizeof_type(t);
    return size >= 1 && size <= 4;
}

static bool s_is_identifier_of_data(int op) { return op == I_IDSTK || op == I_IDRAM8 || op == I_IDRAM16; }

// Files each followable local met; a use other than the direct operand of a
// data indirection of its whole size (its address taken) rules it out.
static void s_scan(const pcodell_t *n, const pcodell_t *parent,
                   std::unordered_map<const symbol *, bool> &seen, bool pointers, bool statics) {
    stack_check();
    if (!n)
        return;
    if (s_is_identifier_of_data(n->opcode)) {
        const symbol *sym = n->data.expr.var.sym;
        if (!s_followable(sym, pointers) && !(statics && s_followable_static(sym)))
            return;
        bool whole = parent && parent->left == n && parent->opcode >= I_IND8RAM8 &&
                     parent->opcode <= I_INDXRAM16 &&
                     parent->data.expr.size == ll_sizeof_type(sym->data.var.type);
        auto it = seen.find(sym);
        if (it == seen.end())
            seen.emplace(sym, whole);
        else if (!whole)
            it->second = false;
        return;
    }
    s_scan(n->left, n, seen, pointers, statics);
    s_scan(n->right, n, seen, pointers, statics);
}

static int s_plain_local_of(const s_function &f, const pcodell_t *n) {
    if (!n || !isPcodellIndirection(n) || !n->left || !s_is_identifier_of_data(n->left->opcode))
        return -1;
    auto it = f.locals.find(n->left->data.expr.var.sym);
    return it == f.locals.end() ? -1 : it->second;
}

namespace {
// The object a read of a followed pointer is known to point at, while a
// statement is looked at.
struct s_pointer_oracle : trn_pointer_oracle {
    const s_function &f;
    explicit s_pointer_oracle(const s_function &function) : f(function) {}
    bool pointer_place(const pcodell_t *read, trn_place *place) const override {
        if (!f.env_now)
            return false;
        const int v = s_plain_local_of(f, read);
        if (v < 0 || (*f.blocked_now)[v])
            return false;
        const s_value &value = (*f.env_now)[v];
        if (!value.known || !value.object)
            return false;
        place->kind = TRN_PLACE_EXACT;
        place->object = trnPlaceOf(value.object).object;
        place->offset = static_cast<int32_t>(static_cast<int16_t>(value.word & 0xFFFFu));
        return true;
    }
};
}  // namespace

// The place in a tracked object of static storage that an indirection of
// an integral value reads or writes whole, or false.
static bool s_cell_key(const s_function &f, const pcodell_t *n,
                       std::tuple<const symbol *, int32_t, int> *key) {
    if (!trnDataIndirection(n) || !n->type || !s_is_integer_type(n->type) ||
        trn_is_volatile_type(n->type))
        return false;
    const int bytes = trnAccessBytes(n);
    if (bytes < 1 || bytes > 4)
        return false;
    s_pointer_oracle oracle(f);
    trn_place place = trnPlaceOf(n->left, &oracle);
    if (place.kind != TRN_PLACE_EXACT || !trnTrackedObject(place.object) || place.offset < 0 ||
        place.offset + bytes > ll_sizeof_type(place.object->data.var.type))
        return false;
    *key = std::make_tuple(place.object, place.offset, bytes);
    return true;
}

// The number of the followed local or place that an indirection reads or
// writes, or -1.
static int s_local_of(const s_function &f, const pcodell_t *n) {
    if (!n || !isPcodellIndirection(n) || !n->left)
        return -1;
    if (s_is_identifier_of_data(n->left->opcode)) {
        auto it = f.locals.find(n->left->data.expr.var.sym);
        if (it != f.locals.end())
            return it->second;
    }
    std::tuple<const symbol *, int32_t, int> key;
    if (f.cells.empty() || !s_cell_key(f, n, &key))
        return -1;
    auto it = f.cells.find(key);
    return it == f.cells.end() ? -1 : it->second;
}

// Adds the followed places that the changes may reach.
static void s_cells_changed(const s_function &f, const trn_changes &changes, std::vector<int> &out) {
    if (f.cells.empty())
        return;
    if (changes.all) {
        for (int v = f.first_cell; v < static_cast<int>(f.sizes.size()); v++)
            out.push_back(v);
        return;
    }
    for (size_t i = 0; i < changes.places.size(); i++) {
        const trn_place &p = changes.places[i];
        auto it = f.cells_of.find(p.object);
        if (it == f.cells_of.end())
            continue;
        for (int v : it->second) {
            if (p.kind == TRN_PLACE_EXACT &&
                (f.offsets[v] + f.sizes[v] <= p.offset || p.offset + changes.sizes[i] <= f.offsets[v]))
                continue;
            out.push_back(v);
        }
    }
}

// Adds the followed subjects of the kind whose bytes the changes may reach.
static void s_subjects_reached(const s_function &f, s_fact_kind kind, const trn_changes &changes,
                               std::vector<int> &out) {
    if (kind == FACT_CELL) {
        s_cells_changed(f, changes, out);
        return;
    }
    if (!changes.all && changes.places.empty())
        return;
    for (const auto &[sym, v] : f.locals) {
        if (f.is_cell(v) || f.kind_of(v) != kind)
            continue;
        bool reached = changes.all;
        for (const trn_place &p : changes.places)
            reached |= p.object == sym;
        if (reached)
            out.push_back(v);
    }
}

// Adds the followed subjects of `kinds` whose facts the tree ends, or gives
// a new value, by the rules of s_fact_rules: each node's change
// (treeopt/trnmemory.h) is an event for every kind of fact. The node `skip`
// (the statement's own store) counts for nothing; its operands count.
static void s_collect_ends(const s_function &f, const pcodell_t *tree, const pcodell_t *skip,
                           unsigned kinds, std::vector<int> &out) {
    if (f.cells.empty())
        kinds &= ~s_kind_bit(FACT_CELL);
    trn_changes reached[FACT_KINDS];
    s_pointer_oracle oracle(f);
    std::vector<const pcodell_t *> pending{tree};
    while (!pending.empty()) {
        const pcodell_t *n = pending.back();
        pending.pop_back();
        if (!n)
            continue;
        pending.push_back(n->right);
        pending.push_back(n->left);
        const trn_change_kind change = trnNodeChanges(n->opcode);
        if (n == skip || change == TRN_CHANGES_NOTHING)
            continue;
        if (change == TRN_CHANGES_TARGET) {
            // The subject written: its fact ends, and is the statement's
            // own store's proven value after it (s_transfer).
            const int v = s_local_of(f, n->left);
            if (v >= 0 && (kinds & s_kind_bit(f.kind_of(v))) &&
                s_fact_rules[f.kind_of(v)][EVENT_WRITES_SUBJECT] != RULE_KEEPS)
                out.push_back(v);
        }
        const s_event event = s_event_of(change);
        trn_changes node;
        bool found = false;
        for (int k = 0; k < FACT_KINDS; k++) {
            if (!(kinds & s_kind_bit(static_cast<s_fact_kind>(k))))
                continue;
            switch (s_fact_rules[k][event]) {
            case RULE_KEEPS: break;
            case RULE_UNLESS_APART:
            case RULE_UNLESS_CALLEE_LEAVES:
                if (!found)
                    trnNodeChangesOf(n, node, &oracle);
                found = true;
                reached[k].all |= node.all;
                reached[k].places.insert(reached[k].places.end(), node.places.begin(), node.places.end());
                reached[k].sizes.insert(reached[k].sizes.end(), node.sizes.begin(), node.sizes.end());
                break;
            default: reached[k].all = true; break;
            }
        }
    }
    for (int k = 0; k < FACT_KINDS; k++)
        if (kinds & s_kind_bit(static_cast<s_fact_kind>(k)))
            s_subjects_reached(f, static_cast<s_fact_kind>(k), reached[k], out);
}

// Adds the followed locals that the tree stores into or steps.
static void s_collect_local_writes(const s_function &f, const pcodell_t *n, std::vector<int> &out) {
    s_collect_ends(f, n, nullptr, s_local_kinds, out);
}

// ---------------------------------------------------------------------------
// Evaluation of a tree before its statement runs

namespace {
struct s_state {
    const s_function &f;
    std::vector<s_value> &env;
    // Locals that the statement writes below its top: their reads in it are
    // not replaced, the order of the store against the read being the
    // selector's.
    const std::vector<char> &blocked;
    // The subtrees whose value is not known and whether each subtree has
    // effects, found once while the statement is looked at: the rewriting
    // asks at every node of a tree of any depth.
    mutable std::unordered_set<const pcodell_t *> unknown{};
    mutable std::unordered_map<const pcodell_t *, bool> effects{};
};
}  // namespace

// s_has_effects, remembered per subtree.
static bool s_effects(const pcodell_t *n, const s_state &s) {
    stack_check();
    if (!n)
        return false;
    auto it = s.effects.find(n);
    if (it != s.effects.end())
        return it->second;
    const bool result = s_node_has_effect(n) || s_effects(n->left, s) || s_effects(n->right, s);
    s.effects.emplace(n, result);
    return result;
}

static int s_node_bytes(const pcodell_t *n) {
    if (n->type && (s_is_integer_type(n->type) || n->type->type == POINTER_TYPE)) {
        int size = ll_sizeof_type(n->type);
        if (size >= 1 && size <= 4)
            return size;
    }
    return 0;
}

// The widening (from, to, signed) of a conversion operator; false for others.
static bool s_conversion(int op, int *from, int *to, bool *is_signed) {
    static const int widen[][2] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    if (op >= I_C8TO16S && op <= I_C24TO32U) {
        int k = op - I_C8TO16S;
        *from = widen[k / 2][0];
        *to = widen[k / 2][1];
        *is_signed = k % 2 == 0;
        return true;
    }
    static const int narrow[][2] = {{2, 1}, {3, 1}, {4, 1}, {3, 2}, {4, 2}, {4, 3}};
    if (op >= I_C16TO8 && op <= I_C32TO24) {
        int k = op - I_C16TO8;
        *from = narrow[k][0];
        *to = narrow[k][1];
        *is_signed = false;
        return true;
    }
    return false;
}

static bool s_eval(const pcodell_t *n, const s_state &s, uint32_t *out);

static bool s_read(const pcodell_t *n, const s_state &s, uint32_t *out) {
    int v = s_local_of(s.f, n);
    if (v < 0 || s.blocked[v] || !s.env[v].known || s.env[v].object)
        return false;
    *out = s.env[v].word & s_mask(s.f.sizes[v]);
    return true;
}

static bool s_eval_node(const pcodell_t *n, const s_state &s, uint32_t *out);

static bool s_eval(const pcodell_t *n, const s_state &s, uint32_t *out) {
    if (!n || s.unknown.count(n))
        return false;
    if (s_eval_node(n, s, out))
        return true;
    s.unknown.insert(n);
    return false;
}

static bool s_eval_node(const pcodell_t *n, const s_state &s, uint32_t *out) {
    stack_check();
    const int op = n->opcode;
    if (op >= I_CNST8 && op <= I_CNST32) {
        *out = static_cast<uint32_t>(n->data.expr.cnst.value.value.int32) & s_mask(op - I_CNST8 + 1);
        return true;
    }
    if (isPcodellIndirection(n))
        return s_read(n, s, out);
    uint32_t a, b;
    s_decoded d = s_decode(n);
    if (d.op != OP_NONE && !d.assigns)
        return s_eval(n->left, s, &a) && s_eval(n->right, s, &b) && s_compute(d, a, b, out);
    if (op >= I_COM8 && op <= I_COM32) {
        if (!s_eval(n->left, s, &a))
            return false;
        *out = ~a & s_mask(op - I_COM8 + 1);
        return true;
    }
    if (op >= I_TST8 && op <= I_TST32) {
        if (!s_eval(n->left, s, &a))
            return false;
        *out = (a & s_mask(op - I_TST8 + 1)) != 0;
        return true;
    }
    if (op == I_LNOT) {
        if (!s_eval(n->left, s, &a))
            return false;
        *out = a == 0;
        return true;
    }
    if (op == I_LAND || op == I_LOR) {
        if (!s_eval(n->left, s, &a) || !s_eval(n->right, s, &b))
            return false;
        *out = op == I_LAND ? (a != 0 && b != 0) : (a != 0 || b != 0);
        return true;
    }
    // A store's value is what it stores, at its width: `z = g = K` leaves K
    // in z. Its effect keeps the store itself in every rewriting.
    if (op >= I_MOV8 && op <= I_MOV32 && !trn_is_volatile_type(n->type) &&
        !(n->left && trn_is_volatile_type(n->left->type))) {
        if (!s_eval(n->right, s, &a))
            return false;
        *out = a & s_mask(op - I_MOV8 + 1);
        return true;
    }
    int from, to;
    bool is_signed;
    if (s_conversion(op, &from, &to, &is_signed)) {
        if (!s_eval(n->left, s, &a))
            return false;
        a &= s_mask(from);
        if (is_signed)
            a = wrap_word(wrap_sign_extend(a, 8 * from));
        *out = a & s_mask(to);
        return true;
    }
    return false;
}

// An address tree whose value is a named object's address plus a constant.
static bool s_address(const pcodell_t *n, const s_state &s, s_value *out) {
    stack_check();
    if (!n)
        return false;
    const int op = n->opcode;
    if (op == I_IDRAM16 && n->data.expr.var.sym && n->data.expr.var.sym->type == VARIABLE) {
        *out = s_value{true, 0, n};
        return true;
    }
    if (isPcodellIndirection(n)) {
        const int v = s_plain_local_of(s.f, n);
        if (v < 0 || s.blocked[v] || !s.env[v].known || !s.env[v].object)
            return false;
        *out = s.env[v];
        return true;
    }
    if (isPcodellMemberAccess(n) && n->left && isPcodellIndirection(n->left) &&
        s_address(n->left->left, s, out)) {
        out->word = (out->word + static_cast<uint32_t>(n->data.expr.member.offset)) & 0xFFFFu;
        return true;
    }
    uint32_t c;
    if (op == I_cop16 && n->data.expr.cop == B_ADD) {
        if (s_address(n->left, s, out) && s_eval(n->right, s, &c)) {
        } else if (s_address(n->right, s, out) && s_eval(n->left, s, &c)) {
        } else {
            return false;
        }
        out->word = (out->word + c) & 0xFFFFu;
        return true;
    }
    if (op == I_SUB16 && s_address(n->left, s, out) && s_eval(n->right, s, &c)) {
        out->word = (out->word - c) & 0xFFFFu;
        return true;
    }
    return false;
}

// The target a statement that stores into followed pointer v leaves in it:
// an address stored, or the known target stepped or moved by a constant.
static bool s_stored_target(const pcodell_t *t, int v, const s_state &s, s_value *out) {
    const int op = t->opcode;
    if (op == I_MOV16)
        return s_address(t->right, s, out);
    const s_value old = s.blocked[v] ? s_value{false, 0} : s.env[v];
    if (!old.known || !old.object)
        return false;
    uint32_t moved;
    if (s_is_step(op)) {
        const bool up = op >= I_PREINC8RAM && op <= I_PSTINC32RAM;
        const uint32_t step = static_cast<uint32_t>(t->data.expr.step);
        moved = up ? old.word + step : old.word - step;
    } else if ((op == I_cop16A && t->data.expr.cop == B_ADD) || op == I_SUB16A) {
        uint32_t c;
        if (!s_eval(t->right, s, &c))
            return false;
        moved = op == I_SUB16A ? old.word - c : old.word + c;
    } else {
        return false;
    }
    *out = old;
    out->word = moved & 0xFFFFu;
    return true;
}

static bool s_stored_word(const pcodell_t *t, int v, const s_state &s, uint32_t *out);

// The value the statement's own store leaves in followed subject v (the rule
// RULE_PROVEN_VALUE): the one it is proven to leave, or unknown, whatever v
// held before.
static s_value s_proven_value(const pcodell_t *t, int v, const s_state &s) {
    s_value value{false, 0};
    if (s.f.kind_of(v) == FACT_TARGET && s_stored_target(t, v, s, &value))
        return value;
    uint32_t word;
    if (s_stored_word(t, v, s, &word))
        return s_value{true, word};
    return s_value{false, 0};
}

static bool s_stored_word(const pcodell_t *t, int v, const s_state &s, uint32_t *out) {
    const int bytes = s.f.sizes[v];
    uint32_t old = 0, value;
    const bool old_known = !s.blocked[v] && s.env[v].known && !s.env[v].object;
    if (old_known)
        old = s.env[v].word;
    const int op = t->opcode;
    if (op >= I_MOV8 && op <= I_MOV32) {
        if (!s_eval(t->right, s, &value))
            return false;
        *out = value & s_mask(bytes);
        return true;
    }
    if (s_is_step(op)) {
        if (!old_known)
            return false;
        bool up = (op >= I_PREINC8RAM && op <= I_PSTINC32RAM);
        uint32_t step = static_cast<uint32_t>(t->data.expr.step);
        *out = (up ? old + step : old - step) & s_mask(bytes);
        return true;
    }
    s_decoded d = s_decode(t);
    if (d.op == OP_NONE || !d.assigns || d.bytes != bytes || !old_known || !s_eval(t->right, s, &value))
        return false;
    return s_compute(d, old, value, out);
}

// ---------------------------------------------------------------------------
// One statement: its effect on the values, and its rewriting

namespace {
struct s_shape {
    int top = -1;              // the followed local the statement itself stores into
    std::vector<int> written;  // followed locals written anywhere in it
    std::vector<int> below;    // of those, the ones written below the top
};
}  // namespace

static s_shape s_shape_of_statement(const s_function &f, const pcodell_t *t);

// A pointer that the statement writes names no place in it.
static s_shape s_shape_of(const s_function &f, const pcodell_t *t) {
    if (!t || !f.env_now)
        return s_shape_of_statement(f, t);
    std::vector<int> locals;
    s_collect_local_writes(f, t, locals);
    bool pointer = false;
    for (int v : locals)
        pointer |= f.env_now->at(v).object != nullptr;
    if (!pointer)
        return s_shape_of_statement(f, t);
    const std::vector<char> *saved = f.blocked_now;
    std::vector<char> blocked = *saved;
    for (int v : locals)
        blocked[v] = 1;
    f.blocked_now = &blocked;
    s_shape shape = s_shape_of_statement(f, t);
    f.blocked_now = saved;
    return shape;
}

static s_shape s_shape_of_statement(const s_function &f, const pcodell_t *t) {
    s_shape shape;
    if (!t)
        return shape;
    s_collect_ends(f, t, nullptr, s_all_kinds, shape.written);
    if (shape.written.empty())
        return shape;
    if (s_writes(t) && t->opcode != I_MOVX)
        shape.top = s_local_of(f, t->left);
    if (shape.top >= 0) {
        // What the top store writes besides its place (the overlapping
        // places of its object) changes after the statement only.
        s_collect_ends(f, t, t, s_all_kinds, shape.below);
    } else {
        shape.below = shape.written;
    }
    return shape;
}

// The values after the statement.
static void s_transfer(const s_function &f, const pcodell_t *t, const s_shape &shape,
                       std::vector<s_value> &env, std::vector<char> &blocked) {
    if (shape.written.empty())
        return;
    for (int v : shape.below)
        blocked[v] = 1;
    s_value after{false, 0};
    if (shape.top >= 0 && !blocked[shape.top]) {
        s_state s{f, env, blocked};
        after = s_proven_value(t, shape.top, s);
    }
    for (int v : shape.below)
        blocked[v] = 0;
    for (int v : shape.written)
        env[v] = s_value{false, 0};
    if (shape.top >= 0)
        env[shape.top] = after;
}

static pcodell_t *s_constant_node(const pcodell_t *like, const type_node *type, uint32_t word) {
    const int bytes = ll_sizeof_type(type);
    const bool is_signed = trn_is_signed(type);
    pcodell_t *c = ll_constant(2 * (bytes - 1) + (is_signed ? 0 : 1),
                               static_cast<int32_t>(word & s_mask(bytes)), like->line, like->file);
    c->type = type_copy(type);
    return c;
}

static pcodell_t *s_rewrite(pcodell_t *n, const s_state &s, bool *changed);

// A divisor of 0 or a shift count of the width or more that the running code
// computes: made a constant, the selector's code for a constant operand
// would give another result than the code for a variable.
static bool s_keeps_variable_operand(const pcodell_t *n, const s_state &s) {
    s_decoded d = s_decode(n);
    if (d.op != OP_DIV && d.op != OP_MOD && d.op != OP_SHL && d.op != OP_SHR)
        return false;
    uint32_t word;
    if (!s_eval(n->right, s, &word))
        return false;
    if (d.op == OP_DIV || d.op == OP_MOD)
        return (word & s_mask(d.bytes)) == 0;
    return (word & 0xFFu) >= static_cast<uint32_t>(8 * d.bytes);
}

static bool s_is_conditional(int op) { return op >= I_COND && op <= I_CONDX; }

// Tests, logical operators, conditionals and switches whose operands the
// grammar takes as values computed at run time: a constant one is folded by
// the translation, so such an operand becomes a constant only with its node.
static bool s_takes_computed_operands(int op) {
    return (op >= I_TST8 && op <= I_TST32) || op == I_LNOT || op == I_LAND || op == I_LOR ||
           s_is_conditional(op) || (op >= I_SWITCH8 && op <= I_SWITCH32);
}

static void s_rewrite_operands(pcodell_t *n, const s_state &s, bool *changed);
static void s_rewrite_address(pcodell_t *indirection, const s_state &s, bool *changed);

// An operand of a node that stays: rewritten, and replaced where that node
// takes a constant there.
static pcodell_t *s_rewrite_operand(const pcodell_t *parent, pcodell_t *n, const s_state &s,
                                    bool *changed) {
    if (n && s_takes_computed_operands(parent->opcode) && !is_pcodell_constant(n)) {
        s_rewrite_operands(n, s, changed);
        return n;
    }
    return s_rewrite(n, s, changed);
}

// Rewrites the operands of a node that stays; an operand that a store writes
// stays.
static void s_rewrite_operands(pcodell_t *n, const s_state &s, bool *changed) {
    if (s_writes(n)) {
        if (n->left && isPcodellIndirection(n->left)) {
            s_rewrite_address(n->left, s, changed);
            n->left->left = s_rewrite(n->left->left, s, changed);
        }
    } else {
        n->left = s_rewrite_operand(n, n->left, s, changed);
    }
    if (!s_keeps_variable_operand(n, s))
        n->right = s_rewrite_operand(n, n->right, s, changed);
}

// The branch a conditional whose test is known takes, or null.
static pcodell_t *s_taken_branch(const pcodell_t *n, const s_state &s) {
    if (!s_is_conditional(n->opcode) || !n->right || n->right->opcode != I_LEFT)
        return nullptr;
    pcodell_t *separator = n->right->left;
    if (!separator || separator->opcode != I_CONDSEP || !separator->right ||
        separator->right->opcode != I_RIGHT)
        return nullptr;
    uint32_t word;
    if (s_effects(n->left, s) || !s_eval(n->left, s, &word))
        return nullptr;
    return word ? separator->left : separator->right->right;
}

// The tree with every subtree that has no effect and a known integral value
// replaced by its constant, and every conditional whose test is known by
// the branch it takes.
// The address a read of a pointer known to point at a named object gives.
static pcodell_t *s_address_node(const pcodell_t *read, const s_value &value) {
    pcodell_t *base = pcodell_copy(value.object);
    base->line = read->line;
    base->file = read->file;
    base->type = type_copy(read->type);
    if (value.word == 0)
        return base;
    static const type_node *const difference = sGetPtrdiff_t(2);
    pcodell_t *sum = ll_add(base, s_constant_node(read, difference, value.word), read->line,
                            read->file);
    sum->type = type_copy(read->type);
    return sum;
}

// In the address of an indirection, alone or as an operand of a sum, a
// read of a pointer known to point at a named object becomes the object's
// address (`p = ftab; ... p[i]` indexes ftab).
static void s_rewrite_address(pcodell_t *indirection, const s_state &s, bool *changed) {
    auto known = [&](pcodell_t *&operand) {
        s_value address{false, 0};
        if (operand && isPcodellIndirection(operand) && s_is_data_pointer_type(operand->type) &&
            s_address(operand, s, &address)) {
            operand = s_address_node(operand, address);
            *changed = true;
        }
    };
    pcodell_t *&address = indirection->left;
    if (address && address->opcode == I_cop16 && address->data.expr.cop == B_ADD) {
        known(address->left);
        known(address->right);
    } else {
        known(address);
    }
}

static pcodell_t *s_rewrite(pcodell_t *n, const s_state &s, bool *changed) {
    stack_check();
    if (!n || is_pcodell_constant(n))
        return n;
    if (isPcodellIndirection(n))
        s_rewrite_address(n, s, changed);
    uint32_t word;
    if (n->type && s_is_integer_type(n->type) && s_node_bytes(n) && !s_effects(n, s) &&
        s_eval(n, s, &word)) {
        *changed = true;
        return s_constant_node(n, n->type, word);
    }
    if (pcodell_t *branch = s_taken_branch(n, s)) {
        *changed = true;
        return s_rewrite(branch, s, changed);
    }
    s_rewrite_operands(n, s, changed);
    return n;
}

static pcodell_t *s_nop_like(const pcodell_t *t) { return ll_nop_statement(t->line, t->file); }

static bool s_is_structural(int op) {
    return op == I_LABEL || op == I_BFUNCT || op == I_EFUNCT || op == I_NOP || op == I_PRAGMA ||
           op == I_SECTION || op == I_INITX || op == I_ASM;
}

// Rewrites one reachable statement with the values before it; returns
// whether anything changed.
// A compound assignment of one byte that sets, clears or flips one bit
// (BSF, BCF, BTG: one word) is shorter than the store of its known result,
// unless that is 0 or 0xFF (CLRF, SETF): such a statement stays as it is.
static bool s_one_bit_step_is_shorter(const pcodell_t *t, uint32_t result) {
    const s_decoded d = s_decode(t);
    if (!d.assigns || d.bytes != 1 || !is_pcodell_constant(t->right) || result == 0 || result == 0xFF)
        return false;
    uint32_t k = static_cast<uint32_t>(t->right->data.expr.cnst.value.value.int32) & 0xFF;
    if (d.op == OP_AND)
        k = ~k & 0xFF;
    else if (d.op != OP_OR && d.op != OP_XOR)
        return false;
    return k != 0 && (k & (k - 1)) == 0;
}

static bool s_rewrite_statement(const s_function &f, stmt *st, const s_shape &shape,
                                std::vector<s_value> &env, std::vector<char> &blocked) {
    pcodell_t *t = st->tree;
    bool changed = false;
    for (int v : shape.below)
        blocked[v] = 1;
    s_state s{f, env, blocked};
    if (t->opcode == I_IF) {
        uint32_t word;
        if (!s_has_effects(t->left) && s_eval(t->left, s, &word)) {
            st->tree = word ? ll_jump_statement(t->data.jmp.label, t->line, t->file) : s_nop_like(t);
            changed = true;
        } else {
            t->left = s_rewrite(t->left, s, &changed);
        }
    } else if (shape.top >= 0 && !blocked[shape.top]) {
        const int v = shape.top;
        const s_value value = s_has_effects(t->right) ? s_value{false, 0} : s_proven_value(t, v, s);
        if (value.known && !value.object && !s_is_data_pointer_type(t->left->type)) {
            const uint32_t word = value.word;
            const bool already = (t->opcode >= I_MOV8 && t->opcode <= I_MOV32 && is_pcodell_constant(t->right)) ||
                                 s_one_bit_step_is_shorter(t, word);
            if (already && t->left && isPcodellIndirection(t->left)) {
                s_rewrite_address(t->left, s, &changed);
                t->left->left = s_rewrite(t->left->left, s, &changed);
            }
            if (!already) {
                static const int movs[] = {I_MOV8, I_MOV16, I_MOV24, I_MOV32};
                pcodell_t *target = t->left;
                const type_node *type = f.is_cell(v) ? f.types[v]
                                                     : target->left->data.expr.var.sym->data.var.type;
                pcodell_t *store = pcodell_create(movs[f.sizes[v] - 1], target,
                                                  s_constant_node(t, type, word), t->line, t->file);
                store->data.expr.size = f.sizes[v];
                store->data.size = f.sizes[v];
                store->type = type_copy(t->type ? t->type : type);
                st->tree = store;
                changed = true;
                if (target->left && !s_is_identifier_of_data(target->left->opcode)) {
                    s_rewrite_address(target, s, &changed);
                    target->left = s_rewrite(target->left, s, &changed);
                }
            }
        } else {
            s_rewrite_operands(t, s, &changed);
        }
    } else if (!s_is_structural(t->opcode)) {
        // A statement is no constant: one whose value alone is known goes.
        uint32_t word;
        if (!s_has_effects(t) && s_eval(t, s, &word)) {
            st->tree = s_nop_like(t);
            changed = true;
        } else if (pcodell_t *branch = s_taken_branch(t, s)) {
            // The branch taken as the statement, when it does anything.
            st->tree = s_has_effects(branch) ? s_rewrite(branch, s, &changed) : s_nop_like(t);
            changed = true;
        } else {
            s_rewrite_operands(t, s, &changed);
        }
    }
    for (int v : shape.below)
        blocked[v] = 0;
    return changed;
}

// ---------------------------------------------------------------------------
// Control flow

static bool s_ends_block(int op) {
    return op == I_JMP || op == I_IF || op == I_GOTO || (op >= I_SWITCH8 && op <= I_SWITCH32) ||
           (op >= I_RET && op <= I_RETX);
}

// Splits the function into blocks and links them; false where a jump's
// target is not a label of the function.
static bool s_build_blocks(s_function &f) {
    const int count = static_cast<int>(f.statements.size());
    f.block_of.assign(count, 0);
    std::unordered_map<const symbol *, int> label_block;
    for (int i = 0; i < count; i++) {
        const pcodell_t *t = f.statements[i]->tree;
        bool starts = i == 0 || t->opcode == I_LABEL || s_ends_block(f.statements[i - 1]->tree->opcode);
        if (starts) {
            if (!f.blocks.empty())
                f.blocks.back().end = i;
            f.blocks.push_back(s_block{i, count, {}});
        }
        f.block_of[i] = static_cast<int>(f.blocks.size()) - 1;
        if (t->opcode == I_LABEL)
            label_block[t->data.label] = f.block_of[i];
    }
    auto target = [&](const symbol *label, std::vector<int> &out) {
        auto it = label_block.find(label);
        if (it == label_block.end())
            return false;
        out.push_back(it->second);
        return true;
    };
    const int blocks = static_cast<int>(f.blocks.size());
    for (int b = 0; b < blocks; b++) {
        s_block &block = f.blocks[b];
        const pcodell_t *last = f.statements[block.end - 1]->tree;
        const int op = last->opcode;
        if (op == I_GOTO)
            return false;
        if (op == I_JMP || op == I_IF) {
            if (!target(last->data.jmp.label, block.successors))
                return false;
        } else if (op >= I_SWITCH8 && op <= I_SWITCH32) {
            const switch_record *sw = last->data.sw;
            for (const case_entry *c = sw->cases; c; c = c->next)
                if (!target(c->label, block.successors))
                    return false;
            if (!target(sw->default_label ? sw->default_label : sw->exit_label, block.successors))
                return false;
            continue;
        } else if (op >= I_RET && op <= I_RETX) {
            continue;
        }
        if (op != I_JMP && b + 1 < blocks)
            block.successors.push_back(b + 1);
    }
    return true;
}

// Merges a path's values into a block's, by each fact's rule at a join;
// true when they changed.
static bool s_merge(const s_function &f, std::vector<s_value> &into, const std::vector<s_value> &from) {
    bool changed = false;
    for (size_t i = 0; i < into.size(); i++) {
        const s_rule rule = s_fact_rules[f.kind_of(static_cast<int>(i))][EVENT_JOIN];
        if (into[i].known && !(rule == RULE_UNLESS_AGREE && into[i] == from[i])) {
            into[i] = s_value{false, 0};
            changed = true;
        }
    }
    return changed;
}

// ---------------------------------------------------------------------------
// The pass over one function

static void s_add_local(s_function &f, const symbol *sym) {
    f.locals.emplace(sym, static_cast<int>(f.sizes.size()));
    f.sizes.push_back(ll_sizeof_type(sym->data.var.type));
    f.points.push_back(s_is_data_pointer_type(sym->data.var.type));
}

// Numbers the followed locals: the automatic integral ones, with pointers
// the data pointers too, with statics the followable static ones; a local
// used otherwise than read or written whole (its address taken) is not
// followed (s_fact_rules).
static void s_find_locals(s_function &f, bool pointers, bool statics) {
    std::unordered_map<const symbol *, bool> seen;
    for (const stmt *st : f.statements)
        s_scan(st->tree, nullptr, seen, pointers, statics);
    for (const auto &[sym, whole] : seen) {
        const s_fact_kind kind = s_is_data_pointer_type(sym->data.var.type) ? FACT_TARGET : FACT_CONSTANT;
        if (!whole && s_fact_rules[kind][EVENT_ADDRESS_TAKEN] == RULE_NOT_FOLLOWED)
            continue;
        s_add_local(f, sym);
    }
}

// More followed places than this in one function are not followed, which
// keeps a statement's changes to them (all of them, at a call) cheap.
constexpr size_t s_cell_limit = 128;

namespace {
// A read of a followed pointer as the place it points at, an offset from
// an object not named (nullptr).
struct s_relative_oracle : trn_pointer_oracle {
    const s_function &f;
    explicit s_relative_oracle(const s_function &function) : f(function) {}
    bool pointer_place(const pcodell_t *read, trn_place *place) const override {
        const int v = s_plain_local_of(f, read);
        if (v < 0 || !s_is_data_pointer_type(read->type))
            return false;
        place->kind = TRN_PLACE_EXACT;
        place->object = nullptr;
        place->offset = 0;
        return true;
    }
};
}  // namespace

static void s_add_cell(s_function &f, const std::tuple<const symbol *, int32_t, int> &key,
                       const type_node *type) {
    if (f.cells.count(key) || f.cells.size() >= s_cell_limit)
        return;
    const int v = static_cast<int>(f.sizes.size());
    f.cells.emplace(key, v);
    f.cells_of[std::get<0>(key)].push_back(v);
    f.sizes.push_back(std::get<2>(key));
    f.offsets.push_back(std::get<1>(key));
    f.types.push_back(type);
}

// Numbers the places of tracked objects that the function's indirections
// read or write whole, after its locals: those their addresses name, and
// those that a read through a followed pointer at a constant offset names
// where a store gave the pointer a named object's address.
static void s_find_cells(s_function &f) {
    f.first_cell = static_cast<int>(f.sizes.size());
    f.offsets.assign(f.sizes.size(), 0);
    f.types.assign(f.sizes.size(), nullptr);
    std::vector<trn_place> targets;
    std::map<std::pair<int32_t, int>, const type_node *> relative;
    const s_relative_oracle oracle(f);
    std::vector<const pcodell_t *> pending;
    for (const stmt *st : f.statements) {
        const pcodell_t *t = st->tree;
        const int v = s_plain_local_of(f, t->left);
        if (t->opcode == I_MOV16 && v >= 0 && s_is_data_pointer_type(t->left->type)) {
            trn_place target = trnPlaceOf(t->right);
            if (target.kind == TRN_PLACE_EXACT && trnTrackedObject(target.object))
                targets.push_back(target);
        }
        pending.push_back(t);
        while (!pending.empty()) {
            const pcodell_t *n = pending.back();
            pending.pop_back();
            std::tuple<const symbol *, int32_t, int> key;
            const bool local = n->left && s_is_identifier_of_data(n->left->opcode) &&
                               f.locals.count(n->left->data.expr.var.sym);
            if (isPcodellIndirection(n) && !local && s_cell_key(f, n, &key)) {
                s_add_cell(f, key, n->type);
            } else if (trnDataIndirection(n) && !local && n->type && s_is_integer_type(n->type) &&
                       !trn_is_volatile_type(n->type)) {
                trn_place place = trnPlaceOf(n->left, &oracle);
                if (place.kind == TRN_PLACE_EXACT && !place.object)
                    relative.emplace(std::make_pair(place.offset, trnAccessBytes(n)), n->type);
            }
            if (n->right)
                pending.push_back(n->right);
            if (n->left)
                pending.push_back(n->left);
        }
    }
    for (const trn_place &target : targets) {
        if (f.cells.size() >= s_cell_limit)
            break;
        const int32_t size = ll_sizeof_type(target.object->data.var.type);
        for (const auto &[where, type] : relative) {
            const auto [offset, bytes] = where;
            const int32_t at = target.offset + offset;
            if (bytes >= 1 && bytes <= 4 && at >= 0 && at + bytes <= size)
                s_add_cell(f, std::make_tuple(target.object, at, bytes), type);
        }
    }
}

// The values on entry to every block that a path reaches, following only the
// branches a known test takes.
static void s_analyse(const s_function &f, std::vector<std::vector<s_value>> &in,
                      std::vector<char> &reached) {
    const int blocks = static_cast<int>(f.blocks.size());
    const size_t locals = f.sizes.size();
    in.assign(blocks, std::vector<s_value>());
    reached.assign(blocks, 0);
    std::vector<int> work{0};
    std::vector<char> queued(blocks, 0);
    in[0].assign(locals, s_value{false, 0});
    reached[0] = 1;
    queued[0] = 1;
    std::vector<s_value> env;
    std::vector<char> blocked(locals, 0);
    f.env_now = &env;
    f.blocked_now = &blocked;
    while (!work.empty()) {
        int b = work.back();
        work.pop_back();
        queued[b] = 0;
        env = in[b];
        const s_block &block = f.blocks[b];
        std::vector<int> taken = block.successors;
        for (int i = block.first; i < block.end; i++) {
            const pcodell_t *t = f.statements[i]->tree;
            s_shape shape = s_shape_of(f, t);
            if (t->opcode == I_IF && taken.size() == 2) {
                // A known test takes one branch.
                for (int v : shape.below)
                    blocked[v] = 1;
                uint32_t word;
                s_state s{f, env, blocked};
                if (!s_has_effects(t->left) && s_eval(t->left, s, &word))
                    taken = {word ? block.successors[0] : block.successors[1]};
                for (int v : shape.below)
                    blocked[v] = 0;
            }
            s_transfer(f, t, shape, env, blocked);
        }
        for (int next : taken) {
            bool changed;
            if (!reached[next]) {
                reached[next] = 1;
                in[next] = env;
                changed = true;
            } else {
                changed = s_merge(f, in[next], env);
            }
            if (changed && !queued[next]) {
                queued[next] = 1;
                work.push_back(next);
            }
        }
    }
    f.env_now = nullptr;
    f.blocked_now = nullptr;
}

// Adds the followed locals a tree reads: every indirection of one outside
// the operand a store writes, and that operand of a compound store or step.
static void s_collect_reads(const s_function &f, const pcodell_t *n, std::vector<char> &live) {
    stack_check();
    if (!n)
        return;
    int v = s_local_of(f, n);
    if (v >= 0) {
        live[v] = 1;
        return;
    }
    if (s_writes(n)) {
        int w = s_local_of(f, n->left);
        if (w >= 0) {
            if (!(n->opcode >= I_MOV8 && n->opcode <= I_MOVX))
                live[w] = 1;
        } else {
            s_collect_reads(f, n->left, live);
        }
        s_collect_reads(f, n->right, live);
        return;
    }
    s_collect_reads(f, n->left, live);
    s_collect_reads(f, n->right, live);
}

// A statement that stores into a followed local and does nothing else.
static int s_removable_store(const s_function &f, const pcodell_t *t) {
    if (!s_writes(t) || t->opcode == I_MOVX)
        return -1;
    int v = s_local_of(f, t->left);
    if (v < 0 || f.is_cell(v) || s_has_effects(t->right))
        return -1;
    return v;
}

// The store that a plain store into a followed local takes its value from
// (`z = g = K`, the local z, the store g = K), or null.
static const pcodell_t *s_inner_store(const s_function &f, const pcodell_t *t) {
    if (!(t->opcode >= I_MOV8 && t->opcode <= I_MOV32))
        return nullptr;
    // Only a local's store may go: a stored place of memory keeps its store.
    const int v = s_local_of(f, t->left);
    if (v < 0 || f.is_cell(v))
        return nullptr;
    const pcodell_t *r = t->right;
    return r && r->opcode >= I_MOV8 && r->opcode <= I_MOV32 ? r : nullptr;
}

// Backward over one block from the locals live at its end: removes the
// stores that nothing reads when remove is set, and leaves the locals live
// at its start.
static bool s_live_block(const s_function &f, const s_block &block, std::vector<char> &live,
                         bool remove) {
    bool removed = false;
    for (int i = block.end - 1; i >= block.first; i--) {
        stmt *st = f.statements[i];
        pcodell_t *t = st->tree;
        int v = s_removable_store(f, t);
        const pcodell_t *inner = s_inner_store(f, t);
        if (inner && !live[s_local_of(f, t->left)]) {
            // The store into the local goes, the one it takes its value from stays.
            if (remove) {
                st->tree = const_cast<pcodell_t *>(inner);
                removed = true;
            }
            s_collect_reads(f, inner, live);
            continue;
        }
        if (v >= 0 && !live[v]) {
            if (remove) {
                st->tree = s_nop_like(t);
                removed = true;
            }
            continue;
        }
        if (v >= 0 && t->opcode >= I_MOV8 && t->opcode <= I_MOV32)
            live[v] = 0;
        s_collect_reads(f, t, live);
    }
    return removed;
}

// The locals live at a block's end: those live at the start of a successor.
static void s_live_out(const s_block &block, const std::vector<std::vector<char>> &live_in,
                       size_t locals, std::vector<char> &live) {
    live.assign(locals, 0);
    for (int next : block.successors)
        for (size_t v = 0; v < locals; v++)
            live[v] |= live_in[next][v];
}

static bool s_remove_dead_stores(const s_function &f, const std::vector<char> &reached) {
    const int blocks = static_cast<int>(f.blocks.size());
    const size_t locals = f.sizes.size();
    std::vector<std::vector<char>> live_in(blocks, std::vector<char>(locals, 0));
    std::vector<char> live;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int b = blocks - 1; b >= 0; b--) {
            if (!reached[b])
                continue;
            s_live_out(f.blocks[b], live_in, locals, live);
            s_live_block(f, f.blocks[b], live, false);
            if (live != live_in[b]) {
                live_in[b] = live;
                changed = true;
            }
        }
    }
    bool removed = false;
    for (int b = 0; b < blocks; b++) {
        if (!reached[b])
            continue;
        s_live_out(f.blocks[b], live_in, locals, live);
        removed |= s_live_block(f, f.blocks[b], live, true);
    }
    return removed;
}

// A jump to a label that follows it with nothing but labels and empty
// statements between goes.
static void s_remove_jumps_to_next(const s_function &f) {
    const size_t count = f.statements.size();
    for (size_t i = 0; i < count; i++) {
        pcodell_t *t = f.statements[i]->tree;
        if (t->opcode != I_JMP)
            continue;
        for (size_t j = i + 1; j < count; j++) {
            const pcodell_t *u = f.statements[j]->tree;
            if (u->opcode == I_LABEL && u->data.label == t->data.jmp.label) {
                f.statements[i]->tree = s_nop_like(t);
                break;
            }
            if (u->opcode != I_LABEL && u->opcode != I_NOP)
                break;
        }
    }
}

// Keeps of the static locals followed those that every path from the
// function's entry writes before each read (the locals a block's entry
// has written on every path: the meet of its predecessors' exits, from
// all at every block but the entry down to the fixed point); the others
// stay places of data memory. The locals are numbered again.
static void s_keep_written_statics(s_function &f) {
    const size_t locals = f.sizes.size();
    std::vector<char> is_static(locals, 0);
    bool any = false;
    for (const auto &[sym, v] : f.locals)
        if (sym->data.var.sclass == SC_STATIC)
            is_static[v] = 1, any = true;
    if (!any)
        return;
    const int blocks = static_cast<int>(f.blocks.size());
    std::vector<std::vector<char>> in(blocks, std::vector<char>(locals, 1));
    in[0].assign(locals, 0);
    std::vector<char> written, reads(locals, 0), failed(locals, 0);
    std::vector<int> writes;
    // One walk of a block from its entry's written set; with check, files
    // the reads before a write.
    auto walk = [&](int b, bool check) {
        written = in[b];
        for (int i = f.blocks[b].first; i < f.blocks[b].end; i++) {
            const pcodell_t *t = f.statements[i]->tree;
            if (check) {
                std::fill(reads.begin(), reads.end(), 0);
                s_collect_reads(f, t, reads);
                for (size_t v = 0; v < locals; v++)
                    if (reads[v] && is_static[v] && !written[v])
                        failed[v] = 1;
            }
            writes.clear();
            s_collect_local_writes(f, t, writes);
            for (int v : writes)
                written[v] = 1;
        }
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (int b = 0; b < blocks; b++) {
            walk(b, false);
            for (int next : f.blocks[b].successors)
                for (size_t v = 0; v < locals; v++)
                    if (in[next][v] && !written[v]) {
                        in[next][v] = 0;
                        changed = true;
                    }
        }
    }
    for (int b = 0; b < blocks; b++)
        walk(b, true);
    std::vector<std::pair<const symbol *, int>> kept;
    for (const auto &[sym, v] : f.locals)
        if (!failed[v])
            kept.emplace_back(sym, v);
    if (kept.size() == f.locals.size())
        return;
    std::sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    f.locals.clear();
    f.sizes.clear();
    f.points.clear();
    for (const auto &[sym, v] : kept)
        s_add_local(f, sym);
}

// Whether the function holds an event after which a kind of fact is not
// followed in it at all (in-line assembly, by s_fact_rules): the kinds it
// follows.
static unsigned s_followed_kinds(const s_function &f, const symbol *function) {
    bool anything = function && (function->flags & SYM_HAS_INLINE_ASM);
    std::vector<const pcodell_t *> pending;
    for (const stmt *st : f.statements) {
        pending.push_back(st->tree);
        while (!pending.empty() && !anything) {
            const pcodell_t *n = pending.back();
            pending.pop_back();
            if (!n)
                continue;
            anything = trnNodeChanges(n->opcode) == TRN_CHANGES_ANYTHING;
            pending.push_back(n->left);
            pending.push_back(n->right);
        }
        pending.clear();
    }
    unsigned kinds = 0;
    for (int k = 0; k < FACT_KINDS; k++)
        if (!anything || s_fact_rules[k][EVENT_ANYTHING] != RULE_NOT_FOLLOWED)
            kinds |= s_kind_bit(static_cast<s_fact_kind>(k));
    return kinds;
}

static void s_function_pass(s_function &f) {
    const pcodell_t *begin = f.statements.front()->tree;
    const symbol *function = begin->data.funct.sym;
    // A function that does not follow every kind is left as it is.
    if (s_followed_kinds(f, function) != s_all_kinds || !s_build_blocks(f))
        return;
    s_find_locals(f, true, function && !trnFunctionRecursive(function));
    s_keep_written_statics(f);
    s_find_cells(f);
    if (f.sizes.empty())
        return;
    std::vector<std::vector<s_value>> in;
    std::vector<char> reached;
    s_analyse(f, in, reached);
    std::vector<char> blocked(f.sizes.size(), 0);
    std::vector<s_value> env;
    f.env_now = &env;
    f.blocked_now = &blocked;
    const int blocks = static_cast<int>(f.blocks.size());
    for (int b = 0; b < blocks; b++) {
        const s_block &block = f.blocks[b];
        if (!reached[b]) {
            for (int i = block.first; i < block.end; i++) {
                stmt *st = f.statements[i];
                if (!s_is_structural(st->tree->opcode))
                    st->tree = s_nop_like(st->tree);
            }
            continue;
        }
        env = in[b];
        for (int i = block.first; i < block.end; i++) {
            stmt *st = f.statements[i];
            s_shape shape = s_shape_of(f, st->tree);
            s_rewrite_statement(f, st, shape, env, blocked);
            // The values after it, from the statement as it was.
            s_transfer(f, st->tree, s_shape_of(f, st->tree), env, blocked);
        }
    }
    f.env_now = nullptr;
    f.blocked_now = nullptr;
    // The rewriting may have made a branch a jump, which changes no
    // block's successors that a path takes.
    while (s_remove_dead_stores(f, reached)) {
    }
    s_remove_jumps_to_next(f);
}

std::unordered_map<const symbol *, int> trnFollowedLocals(const stmt *list) {
    s_function f;
    for (stmt *st = const_cast<stmt *>(list); st; st = st->next)
        f.statements.push_back(st);
    s_find_locals(f, false, false);
    return f.locals;
}

void trnPropagateConstants(stmt *list) {
    trnSummariseUnit(list);
    s_function f;
    bool inside = false;
    for (stmt *st = list; st; st = st->next) {
        if (!st->tree)
            continue;
        if (st->tree->opcode == I_BFUNCT) {
            f = s_function{};
            inside = true;
        }
        if (inside)
            f.statements.push_back(st);
        if (st->tree->opcode == I_EFUNCT && inside) {
            s_function_pass(f);
            inside = false;
        }
    }
    trnForgetUnit();
}
