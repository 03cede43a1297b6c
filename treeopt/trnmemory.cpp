// The changes to data memory that constant propagation must know about to
// follow values stored into globals and statics: `g1 = 5; a = g1;` read g1
// back at run time, `ar[2] = 300; ar[2] *= 300;` called the math library.
//
// What each operator may change is said once, by the table below; every
// change the passes follow (trnTreeChanges, the unit's summaries, the
// effects constant propagation keeps) derives from it, and an operator the
// table does not name may change anything.
//
// An address names a place: a byte offset in an object (the object's name,
// plus constants, plus members' offsets), somewhere inside one object (a
// computed index, a bit-field), or anywhere (through a pointer). A store
// changes its place's bytes; a store through a pointer of data memory may
// change any object (one of program memory none of data memory). A call of
// a function the unit defines changes what that function and its callees
// store, found once per unit over the call graph's strongly connected
// components (support/components.h) in the order callees first; a
// call through a pointer, of a function the unit does not define or of one
// with in-line assembly may change anything. An interrupt routine changes
// only volatile objects, which are never followed.
#include "treeopt/trnmemory.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/components.h"
#include "support/stackguard.h"
#include "translate/trn18.h"
#include "translate/trnexprtypes.h"

namespace {

// What each operator changes in data memory, by ranges of the operator list
// (ir/ll_operators.def). An argument's own stores are nodes of their own
// under it, or pushes onto the stack; a return's value goes to the return
// registers; a block initialisation writes bytes from its operand's
// address, to a length not followed.
struct s_change_rule {
    int first, last;
    trn_change_kind kind;
};
constexpr s_change_rule s_change_rules[] = {
    {I_NOP, I_NOP, TRN_CHANGES_NOTHING},
    {I_PREINC8RAM, I_PSTDECFROM, TRN_CHANGES_TARGET},  // steps
    {I_cop8, I_ADDF, TRN_CHANGES_NOTHING},
    {I_cop8A, I_ADDFA, TRN_CHANGES_TARGET},  // compound assignments
    {I_SUB8, I_DIVF, TRN_CHANGES_NOTHING},
    {I_SUB8A, I_DIVFA, TRN_CHANGES_TARGET},
    {I_MOV8, I_MOVX, TRN_CHANGES_TARGET},  // stores and copies
    {I_COND, I_CONDSEP, TRN_CHANGES_NOTHING},
    {I_IDROM16, I_IDSTK, TRN_CHANGES_NOTHING},          // names
    {I_IND8RAM8, I_INDXROM24, TRN_CHANGES_NOTHING},     // reads
    {I_BITFROM16, I_MEMBERROM24, TRN_CHANGES_NOTHING},  // fields and members read
    {I_SHR8, I_SHR32, TRN_CHANGES_NOTHING},
    {I_SHR8A, I_SHR32A, TRN_CHANGES_TARGET},
    {I_SHL8, I_SHL32, TRN_CHANGES_NOTHING},
    {I_SHL8A, I_SHL32A, TRN_CHANGES_TARGET},
    {I_COM8, I_LNOT, TRN_CHANGES_NOTHING},  // ~, comparisons, tests, logical operators
    {I_JMP, I_JMP, TRN_CHANGES_NOTHING},
    {I_CALL, I_CALLX, TRN_CHANGES_CALLEE},
    {I_SWITCH8, I_SWITCH32, TRN_CHANGES_NOTHING},
    {I_ARGNOP, I_ARGX, TRN_CHANGES_NOTHING},
    {I_C8TO16S, I_CNSTF, TRN_CHANGES_NOTHING},  // conversions, constants
    {I_INITX, I_INITX, TRN_CHANGES_BLOCK},
    {I_RIGHT, I_PRAGMA, TRN_CHANGES_NOTHING},
    {I_IF, I_RETX, TRN_CHANGES_NOTHING},  // branches, labels, returns
    {I_ASM, I_ASM, TRN_CHANGES_ANYTHING},
    {I_BFUNCT, I_SECTION, TRN_CHANGES_NOTHING},
};

// More objects than this that a function changes count as all of them.
constexpr size_t s_object_limit = 64;

struct s_summary {
    bool all = false;
    std::vector<const symbol *> objects;  // sorted
    std::vector<int> callees;
    bool recursive = false;
    bool calls_out = false;  // through a pointer or out of the unit, itself or a callee
};

struct s_unit {
    std::unordered_map<std::string, int> index;  // function name -> summary
    std::vector<s_summary> functions;
    // The first symbol met of each name with linkage: a declaration in a
    // block names the same object as the file's.
    std::unordered_map<std::string, const symbol *> linked;
};

s_unit s_current;

}  // namespace

trn_change_kind trnNodeChanges(int opcode) {
    static const std::array<trn_change_kind, LL_OPCODE_COUNT> by_opcode = [] {
        std::array<trn_change_kind, LL_OPCODE_COUNT> kinds;
        kinds.fill(TRN_CHANGES_ANYTHING);
        for (const s_change_rule &rule : s_change_rules)
            for (int op = rule.first; op <= rule.last; op++)
                kinds[op - LL_FIRST_OPCODE] = rule.kind;
        return kinds;
    }();
    if (opcode < LL_FIRST_OPCODE || opcode > LL_LAST_OPCODE)
        return TRN_CHANGES_ANYTHING;
    return by_opcode[opcode - LL_FIRST_OPCODE];
}

bool trnTrackedObject(const symbol *sym) {
    if (!sym || sym->type != VARIABLE || !sym->data.var.type)
        return false;
    const int sclass = sym->data.var.sclass;
    if (sclass != SC_NONE && sclass != SC_EXTERN && sclass != SC_STATIC)
        return false;
#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
    // A static parameter and the alias its callers store into are one place
    // under two names.
    if ((sym->flags & SYM_PARAM_ALIAS) || sym->alias)
        return false;
#endif
    for (const type_node *t = sym->data.var.type; t; t = t->type == ARRAY_TYPE ? t->next : nullptr)
        if (trn_is_volatile_type(t))
            return false;
    return ll_sizeof_type(sym->data.var.type) > 0;
}

int trnAccessBytes(const pcodell_t *n) {
    const int k = (n->opcode - I_IND8RAM8) % 5;
    return k < 4 ? k + 1 : n->data.expr.size;
}

bool trnDataIndirection(const pcodell_t *n) {
    return n->opcode >= I_IND8RAM8 && n->opcode <= I_INDXRAM16;
}

static bool s_is_add(const pcodell_t *n) {
    return n->opcode >= I_cop8 && n->opcode <= I_cop32 && n->data.expr.cop == B_ADD;
}

static bool s_integer_constant(const pcodell_t *n) { return n && n->opcode >= I_CNST8 && n->opcode <= I_CNST32; }

static int32_t s_constant(const pcodell_t *n) {
    return get_signed_constant_value(n->data.expr.cnst.value);
}

// Somewhere inside the place's object.
static trn_place s_inside(trn_place p) {
    if (p.kind == TRN_PLACE_EXACT)
        p.kind = TRN_PLACE_OBJECT;
    return p;
}

trn_place trnPlaceOf(const pcodell_t *n, const trn_pointer_oracle *known) {
    stack_check();
    trn_place place;
    if (!n)
        return place;
    if (known && isPcodellIndirection(n) && known->pointer_place(n, &place))
        return place;
    const int op = n->opcode;
    if (op == I_IDRAM8 || op == I_IDRAM16 || op == I_IDSTK || op == I_IDROM16 || op == I_IDROM24) {
        place.kind = TRN_PLACE_EXACT;
        place.object = n->data.expr.var.sym;
        if (place.object && place.object->linkage != LINK_NONE && place.object->name)
            place.object = s_current.linked.emplace(place.object->name, place.object).first->second;
        return place;
    }
    if (s_is_add(n) || op == I_SUB16 || op == I_SUB24) {
        const bool add = s_is_add(n);
        if (s_integer_constant(n->right) || (add && s_integer_constant(n->left))) {
            const bool left_constant = add && s_integer_constant(n->left);
            place = trnPlaceOf(left_constant ? n->right : n->left, known);
            const int32_t c = s_constant(left_constant ? n->left : n->right);
            place.offset += add ? c : -c;
            return place;
        }
        place = trnPlaceOf(n->left, known);
        if (place.kind == TRN_PLACE_UNKNOWN && add)
            place = trnPlaceOf(n->right, known);
        return s_inside(place);
    }
    if (isPcodellMemberAccess(n) && n->left && isPcodellIndirection(n->left)) {
        place = trnPlaceOf(n->left->left, known);
        place.offset += n->data.expr.member.offset;
        return place;
    }
    if (isPcodellBitfield(n) && n->left && isPcodellIndirection(n->left))
        return s_inside(trnPlaceOf(n->left->left, known));
    return place;
}

// The summary of a function by its name, or -1.
static int s_function_index(const symbol *function) {
    if (!function || !function->name)
        return -1;
    auto it = s_current.index.find(function->name);
    return it == s_current.index.end() ? -1 : it->second;
}

// The summary of a call's callee, or -1 (a call through a pointer, or of a
// function the unit does not define).
static int s_callee_index(const pcodell_t *call) {
    const pcodell_t *f = call->left;
    if (f && (f->opcode == I_IDROM16 || f->opcode == I_IDROM24))
        return s_function_index(f->data.expr.var.sym);
    return -1;
}

// Adds what one store changes.
static void s_store_changes(const pcodell_t *store, trn_changes &out,
                            const trn_pointer_oracle *known = nullptr) {
    const pcodell_t *target = store->left;
    if (!target || !isPcodellIndirection(target)) {
        out.all = true;
        return;
    }
    if (!trnDataIndirection(target))
        return;
    trn_place place = trnPlaceOf(target->left, known);
    if (place.kind == TRN_PLACE_UNKNOWN) {
        out.all = true;
        return;
    }
    out.places.push_back(place);
    out.sizes.push_back(trnAccessBytes(target));
}

static void s_call_changes(const pcodell_t *call, trn_changes &out) {
    const int callee = s_callee_index(call);
    if (callee < 0 || s_current.functions[callee].all) {
        out.all = true;
        return;
    }
    for (const symbol *object : s_current.functions[callee].objects) {
        trn_place place;
        place.kind = TRN_PLACE_OBJECT;
        place.object = object;
        out.places.push_back(place);
        out.sizes.push_back(0);
    }
}

void trnNodeChangesOf(const pcodell_t *n, trn_changes &out, const trn_pointer_oracle *known) {
    switch (trnNodeChanges(n->opcode)) {
    case TRN_CHANGES_NOTHING: return;
    case TRN_CHANGES_TARGET: s_store_changes(n, out, known); return;
    case TRN_CHANGES_CALLEE: s_call_changes(n, out); return;
    case TRN_CHANGES_BLOCK:
    case TRN_CHANGES_ANYTHING: out.all = true; return;
    }
}

void trnTreeChanges(const pcodell_t *n, const pcodell_t *skip, trn_changes &out,
                    const trn_pointer_oracle *known) {
    stack_check();
    if (!n || out.all)
        return;
    if (n != skip)
        trnNodeChangesOf(n, out, known);
    trnTreeChanges(n->left, skip, out, known);
    trnTreeChanges(n->right, skip, out, known);
}

// ---------------------------------------------------------------------------
// The unit's call graph

// What one function's own statements change and whom they call.
static void s_read_function(const stmt *st, const stmt *end, s_summary &f) {
    std::vector<const pcodell_t *> pending;
    for (; st != end; st = st->next) {
        if (!st->tree)
            continue;
        pending.push_back(st->tree);
        while (!pending.empty()) {
            const pcodell_t *n = pending.back();
            pending.pop_back();
            if (trnNodeChanges(n->opcode) == TRN_CHANGES_CALLEE) {
                const int callee = s_callee_index(n);
                if (callee < 0)
                    f.all = f.calls_out = true;
                else
                    f.callees.push_back(callee);
            } else {
                trn_changes changes;
                trnNodeChangesOf(n, changes);
                f.all |= changes.all;
                for (const trn_place &p : changes.places)
                    if (trnTrackedObject(p.object))
                        f.objects.push_back(p.object);
            }
            if (n->right)
                pending.push_back(n->right);
            if (n->left)
                pending.push_back(n->left);
        }
    }
}

static void s_sort_unique(std::vector<const symbol *> &v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Gives every function the changes of its component and of the components
// it calls, the components met callees first.
static void s_close_over_calls(std::vector<s_summary> &fs) {
    std::vector<std::vector<int>> callees(fs.size());
    for (size_t i = 0; i < fs.size(); i++)
        callees[i] = fs[i].callees;
    std::vector<int> component(fs.size(), -1);
    int number = 0;
    for (const std::vector<int> &members : graph_components(callees)) {
        for (int m : members)
            component[m] = number;
        s_summary merged;
        merged.recursive = members.size() > 1;
        for (int m : members) {
            merged.all |= fs[m].all;
            merged.calls_out |= fs[m].calls_out;
            merged.objects.insert(merged.objects.end(), fs[m].objects.begin(), fs[m].objects.end());
            for (int callee : fs[m].callees) {
                if (component[callee] == number) {
                    merged.recursive = true;
                    continue;
                }
                // A callee of another component is done.
                merged.all |= fs[callee].all;
                merged.calls_out |= fs[callee].calls_out;
                merged.objects.insert(merged.objects.end(), fs[callee].objects.begin(),
                                      fs[callee].objects.end());
            }
            if (merged.objects.size() > 4 * s_object_limit) {
                s_sort_unique(merged.objects);
                merged.all |= merged.objects.size() > s_object_limit;
            }
            if (merged.all)
                merged.objects.clear();
        }
        s_sort_unique(merged.objects);
        if (merged.objects.size() > s_object_limit) {
            merged.all = true;
            merged.objects.clear();
        }
        for (int m : members) {
            fs[m].all = merged.all;
            fs[m].objects = merged.objects;
            fs[m].recursive = merged.recursive;
            fs[m].calls_out = merged.calls_out;
        }
        number++;
    }
}

void trnSummariseUnit(const stmt *list) {
    s_current = s_unit{};
    s_current.linked.reserve(64);
    std::vector<const stmt *> begins;
    for (const stmt *st = list; st; st = st->next) {
        if (st->tree && st->tree->opcode == I_BFUNCT) {
            const symbol *function = st->tree->data.funct.sym;
            if (function && function->name && !s_current.index.count(function->name)) {
                s_current.index.emplace(function->name, static_cast<int>(s_current.functions.size()));
                s_current.functions.emplace_back();
                begins.push_back(st);
            }
        }
    }
    for (size_t i = 0; i < begins.size(); i++) {
        s_summary &f = s_current.functions[i];
        const symbol *function = begins[i]->tree->data.funct.sym;
        if (function->flags & SYM_HAS_INLINE_ASM)
            f.all = true;
        const stmt *end = begins[i]->next;
        while (end && !(end->tree && end->tree->opcode == I_EFUNCT))
            end = end->next;
        s_read_function(begins[i]->next, end, f);
        s_sort_unique(f.objects);
    }
    s_close_over_calls(s_current.functions);
}

void trnForgetUnit() { s_current = s_unit{}; }

bool trnFunctionRecursive(const symbol *function) {
    const int index = s_function_index(function);
    return index < 0 || s_current.functions[index].recursive || s_current.functions[index].calls_out;
}
