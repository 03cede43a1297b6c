// Strength reduction of loops: `for (s = 0; s < n; s++) k = k + s * 3;`
// multiplied s by 3 on every turn, through the math library where the
// multiplier does not reach. The product becomes a temporary t: `t = s * 3`
// before the loop's top, `t += 3` next to s's step, and the loop reads t.
// The rewriting rests on one fact, t == s * 3 at every point of the loop
// but inside the stepping statement, whose own products stay as they are.
// What each statement does to that fact is the table s_fact_rules below;
// the loop's qualification and the place of t's step are read from it.
// The counter must be one of the locals constant propagation follows
// (automatic, integral, not volatile, address never taken), stepped by a
// constant in one statement of the loop (a for statement's increment, its
// test, a do or while loop's test, `s++`, `s += k` or `s = s + k` in the
// body, alone or inside an expression, `a[s++] = x`).
// The rewriting runs at the end of each function's translation, while its
// frame is still open, so the temporary is declared only for a loop that is
// rewritten. The low bits of a product are those of a sum of the steps'
// products whatever the signedness, so the temporary wraps as the product
// does.
#include "treeopt/trnstrength.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/keyedtable.h"
#include "support/stackguard.h"
#include "support/wrapint.h"
#include "translate/trn18.h"
#include "translate/trndecl.h"
#include "translate/trnfunction.h"
#include "translate/trnstmt.h"
#include "treeopt/trnconstprop.h"

namespace {

// ---------------------------------------------------------------------------
// When t == s * k dies
//
// What a statement of the loop, or what surrounds the loop, may do that
// bears on the fact. Each statement of a candidate loop is given one event
// (s_write_event, s_step_event, s_jump_event); the loop is rewritten only
// when no event's fate is to die or be kept out, and the step's fate says
// where t steps.
enum class s_event {
    reads_only,          // no write of s
    step_goes_on,        // the loop's one step of s, in a statement that goes
                         // on to the next or leaves the loop
    step_jumps_within,   // the one step, in a statement that may jump to a
                         // point of the loop: a do loop's test, the condition
                         // of an if with an else or a continue, a switch
    step_conditional,    // a step under ?:, && or ||: it may not run when
                         // the statement does
    other_write,         // any other write of s: a second step, an
                         // assignment of any form, a step by a variable
    enters_elsewhere,    // a jump from outside the loop to a point inside it
    turn_skips_step,     // a jump before the step past it or back to the
                         // top, or one after it back to before it
    untracked_counter,   // s volatile, static, its address taken (a store
                         // through a pointer or another activation may
                         // write it), or an _asm in the function
};

enum class s_fate {
    holds,
    step_after,      // t steps right after the statement: every way on from
                     // it that stays in the loop passes there
    step_before,     // t steps right before the statement, since its jump
                     // would pass a step after it; the statement's own
                     // products read s and stay
    holds_kept_out,  // the fact holds (neither s nor t changes on such a
                     // path), but the loop is left alone: its turns are not
                     // those of a counted loop, and t pays where each turn
                     // steps it once in place of its products
    dies,            // no statement can mend it: the loop is left alone
};

struct s_fact_rule {
    s_event event;
    s_fate fate;
};

constexpr s_fact_rule s_fact_rules[] = {
    {s_event::reads_only, s_fate::holds},
    {s_event::step_goes_on, s_fate::step_after},
    {s_event::step_jumps_within, s_fate::step_before},
    {s_event::step_conditional, s_fate::dies},
    {s_event::other_write, s_fate::dies},
    {s_event::enters_elsewhere, s_fate::dies},
    {s_event::turn_skips_step, s_fate::holds_kept_out},
    {s_event::untracked_counter, s_fate::dies},
};

static_assert(keyed_table_in_order(s_fact_rules, &s_fact_rule::event, s_event::untracked_counter),
              "one rule per event, in the events' order");

constexpr s_fate s_fate_of(s_event event) { return keyed_row(s_fact_rules, event).fate; }

// Whether a loop one of whose parts makes the event may still be rewritten.
constexpr bool s_rewritable(s_event event) {
    const s_fate fate = s_fate_of(event);
    return fate != s_fate::dies && fate != s_fate::holds_kept_out;
}

struct s_loop {
    symbol *counter;
    symbol *temporary;
    uint32_t factor;  // the constant the counter is multiplied by
    uint32_t step;    // added to the counter by its step, wrapping
    s_fate step_fate; // where t steps: after or before the stepping statement
};
}  // namespace

// The loops of the function being translated: their top and break labels,
// inner loops first.
static std::vector<std::pair<const symbol *, const symbol *>> s_loops;

static bool s_is_counter_identifier(const pcodell_t *n) {
    return n && (n->opcode == I_IDSTK || n->opcode == I_IDRAM8 || n->opcode == I_IDRAM16);
}

static int s_size(const symbol *sym) { return ll_sizeof_type(sym->data.var.type); }

static bool s_integral(const symbol *sym) {
    const type_node *t = sym->data.var.type;
    return t && t->type == BASIC_TYPE && (t->data.basic.base == BT_CHAR || t->data.basic.base == BT_INT);
}

// The local an indirection reads or writes whole, or null.
static symbol *s_whole_local(const pcodell_t *n) {
    if (!n || !isPcodellIndirection(n) || !s_is_counter_identifier(n->left))
        return nullptr;
    symbol *sym = n->left->data.expr.var.sym;
    if (!sym || sym->type != VARIABLE || !s_integral(sym) || n->data.expr.size != s_size(sym))
        return nullptr;
    return sym;
}

static uint32_t s_constant_word(const pcodell_t *n) {
    return static_cast<uint32_t>(n->data.expr.cnst.value.value.int32);
}

// Whether a value is the local plus or minus a constant at its width, and
// the step it makes.
static bool s_sum_step(const pcodell_t *v, const symbol *sym, int width, uint32_t *step) {
    if (!v || s_whole_local(v->left) != sym || !v->right || v->right->opcode != I_CNST8 + width - 1)
        return false;
    if (v->opcode == I_cop8 + width - 1 && v->data.expr.cop == B_ADD)
        *step = s_constant_word(v->right);
    else if (v->opcode == I_SUB8 + 7 * (width - 1))
        *step = 0u - s_constant_word(v->right);
    else
        return false;
    return true;
}

// The counter and its step of a statement that steps a local: ++, --, +=,
// -=, and s = s + k or s - k, by a constant.
static symbol *s_counter_of(const pcodell_t *t, uint32_t *step) {
    const int op = t->opcode;
    symbol *sym = s_whole_local(t->left);
    if (!sym)
        return nullptr;
    const int width = s_size(sym);
    if ((op >= I_PREINC8RAM && op <= I_PREINC32RAM) || (op >= I_PSTINC8RAM && op <= I_PSTINC32RAM))
        *step = static_cast<uint32_t>(t->data.expr.step);
    else if ((op >= I_PREDEC8RAM && op <= I_PREDEC32RAM) || (op >= I_PSTDEC8RAM && op <= I_PSTDEC32RAM))
        *step = 0u - static_cast<uint32_t>(t->data.expr.step);
    else if (op == I_cop8A + width - 1 && t->data.expr.cop == B_ADD && t->right &&
             t->right->opcode == I_CNST8 + width - 1)
        *step = s_constant_word(t->right);
    else if (op == I_SUB8A + 7 * (width - 1) && t->right && t->right->opcode == I_CNST8 + width - 1)
        *step = 0u - s_constant_word(t->right);
    else if (op != I_MOV8 + width - 1 || !s_sum_step(t->right, sym, width, step))
        return nullptr;
    return sym;
}

// A product of the counter by a constant at the counter's width: the
// constant, else false.
static bool s_product_factor(const pcodell_t *n, const symbol *counter, uint32_t *factor) {
    const int width = s_size(counter);
    const int first = I_SUB8 + 7 * (width - 1);
    if (n->opcode != first + 1 && n->opcode != first + 2)
        return false;
    const int constant = I_CNST8 + width - 1;
    const pcodell_t *other = nullptr;
    if (s_whole_local(n->left) == counter)
        other = n->right;
    else if (s_whole_local(n->right) == counter)
        other = n->left;
    if (!other || other->opcode != constant)
        return false;
    *factor = s_constant_word(other) & wrap_mask(8 * width);
    return true;
}

// Whether a temporary of that many bytes still fits the frame.
static bool s_frame_has_room(int bytes) {
#if KORVASH_EXTENDED_MODE
    return trn_param_frame_size() + trn_stack_frame_size() + ll_get_frame_pointer_size() + bytes <=
           TRN_FRAME_LIMIT;
#else
    return trn_stack_frame_size() + bytes <= TRN_TRADITIONAL_FRAME_LIMIT;
#endif
}

// Whether a product of that width costs more than a temporary's load and
// step: a product of 24 or 32 bits calls the math library in both
// compilers; one of 16 bits takes several multiplier steps, which outweigh
// a frame temporary in korvash-extended but not korvash-traditional's
// slower frame access; one of 8 bits is one multiplier step.
static bool s_worth_reducing(int bytes) {
#if KORVASH_EXTENDED_MODE
    return bytes >= 2;
#else
    return bytes >= 3;
#endif
}

void trnNoteLoop(const symbol *top, const symbol *break_label) {
    s_loops.emplace_back(top, break_label);
}

// ---------------------------------------------------------------------------
// The rewriting

// A read of the temporary shaped as the counter's read.
static pcodell_t *s_temporary_read(const pcodell_t *counter_read, symbol *temporary) {
    pcodell_t *read = pcodell_copy(counter_read);
    read->left->data.expr.var.sym = temporary;
    return read;
}

// Replaces the products of the counter by the factor in a tree.
static pcodell_t *s_replace_products(pcodell_t *n, const s_loop &loop) {
    stack_check();
    if (!n)
        return n;
    uint32_t factor;
    if (s_product_factor(n, loop.counter, &factor) && factor == loop.factor) {
        const pcodell_t *read = s_whole_local(n->left) == loop.counter ? n->left : n->right;
        return s_temporary_read(read, loop.temporary);
    }
    n->left = s_replace_products(n->left, loop);
    n->right = s_replace_products(n->right, loop);
    return n;
}

static bool s_contains_product(const pcodell_t *n, const s_loop &loop) {
    stack_check();
    uint32_t factor;
    if (!n)
        return false;
    if (s_product_factor(n, loop.counter, &factor) && factor == loop.factor)
        return true;
    return s_contains_product(n->left, loop) || s_contains_product(n->right, loop);
}

static stmt *s_statement(pcodell_t *tree) { return stmtCreate(tree); }

// Rewrites the loop [top, end) for the counter stepped at step; product is
// the first of its products in the loop. The list's head is all[0].
static void s_rewrite(std::vector<stmt *> &all, size_t top, size_t step_at, size_t end,
                      const s_loop &loop, const pcodell_t *product) {
    const pcodell_t *counter_read =
        s_whole_local(product->left) == loop.counter ? product->left : product->right;
    const int width = s_size(loop.counter);
    const pcodell_t *at = all[top]->tree;
    // Before the top: t = s * k.
    pcodell_t *start = pcodell_create(I_MOV8 + width - 1, s_temporary_read(counter_read, loop.temporary),
                                      pcodell_copy(product), at->line, at->file);
    start->data.expr.size = width;
    start->data.size = width;
    start->type = type_copy(loop.temporary->data.var.type);
    for (size_t i = top + 1; i < end; i++)
        if (i != step_at && s_contains_product(all[i]->tree, loop))
            all[i]->tree = s_replace_products(all[i]->tree, loop);
    // After the step: t += k * step.
    const pcodell_t *stepped = all[step_at]->tree;
    uint32_t amount = (loop.factor * loop.step) & wrap_mask(8 * width);
    pcodell_t *constant = ll_constant(2 * (width - 1) + 1, static_cast<int32_t>(amount),
                                      stepped->line, stepped->file);
    constant->type = type_copy(loop.temporary->data.var.type);
    pcodell_t *step = pcodell_create(I_cop8A + width - 1, s_temporary_read(counter_read, loop.temporary),
                                     constant, stepped->line, stepped->file);
    step->data.expr.cop = B_ADD;
    step->type = type_copy(loop.temporary->data.var.type);
    stmtInsertAfter(all[loop.step_fate == s_fate::step_before ? step_at - 1 : step_at], s_statement(step));
    stmt *first = s_statement(start);
    if (top > 0) {
        stmtInsertAfter(all[top - 1], first);
    } else {
        first->next = all[0];
        first->last = all[0]->last ? all[0]->last : all[0];
        all[0]->prev = first;
        all[0] = first;
    }
}

// The first product of the counter by a constant in a tree, its factor set.
static const pcodell_t *s_any_product(const pcodell_t *n, const symbol *counter,
                                      uint32_t *factor) {
    stack_check();
    if (!n)
        return nullptr;
    if (s_product_factor(n, counter, factor))
        return n;
    const pcodell_t *found = s_any_product(n->left, counter, factor);
    return found ? found : s_any_product(n->right, counter, factor);
}

// The function's statements in order, where each label stands and which
// statements may jump to each: built once, and again only after a rewrite,
// so that looking at each loop costs its own statements, not the function's.
struct s_statements {
    std::vector<stmt *> all;
    std::unordered_map<const symbol *, size_t> label_at;  // its first label statement
    std::unordered_map<const symbol *, std::vector<size_t>> jumps_to;

    void build(stmt *list) {
        all.clear();
        label_at.clear();
        jumps_to.clear();
        for (stmt *st = list; st; st = st->next) {
            const size_t i = all.size();
            all.push_back(st);
            if (st->tree->opcode == I_LABEL)
                label_at.emplace(st->tree->data.label, i);
            for (const symbol *label : trnJumpTargets(st->tree))
                if (label)
                    jumps_to[label].push_back(i);
        }
    }
    size_t label_index(const symbol *label) const {
        auto it = label_at.find(label);
        return it == label_at.end() ? all.size() : it->second;
    }
};

// The event of the jumps into the loop [top, end) (end its break label)
// and through its step at step: a jump from outside to a label inside it
// enters elsewhere than by falling into the top; a jump before the step
// past it inside the loop or back to the top, or one at or after it back to
// a point between the top and the step, makes a turn that skips the step
// or takes it twice.
static s_event s_jump_event(const s_statements &index, size_t top, size_t step, size_t end) {
    const std::vector<stmt *> &all = index.all;
    s_event event = s_event::reads_only;
    for (size_t at = top; at < end; at++) {
        if (all[at]->tree->opcode != I_LABEL)
            continue;
        auto jumps = index.jumps_to.find(all[at]->tree->data.label);
        if (jumps == index.jumps_to.end())
            continue;
        for (const size_t i : jumps->second) {
            if (i < top || i > end)
                return s_event::enters_elsewhere;
            if (i < step ? (at == top || at > step) : (at > top && at < step))
                event = s_event::turn_skips_step;
        }
    }
    return event;
}

static int s_count_writes(const pcodell_t *n, const symbol *sym) {
    stack_check();
    if (!n)
        return 0;
    const int here = (pcodell_get_opcode_flags(n->opcode) & LL_LVALUE_LEFT) && s_whole_local(n->left) == sym;
    return here + s_count_writes(n->left, sym) + s_count_writes(n->right, sym);
}

// Operators that evaluate an operand only on some of their runs.
static bool s_is_conditional(int opcode) {
    return (opcode >= I_COND && opcode <= I_CONDSEP) || opcode == I_LOR || opcode == I_LAND;
}

// The counter of the first step by a constant in a statement's tree, as
// the statement (`s++`) or inside its expression (`a[s++] = x`), where the
// statement writes the counter there alone, with its step; null if none.
// under says whether to take the steps under ?:, && or || (which may not
// run when the statement does) or the others.
static symbol *s_step_in(const pcodell_t *tree, const pcodell_t *n, bool conditional, bool under,
                         uint32_t *step) {
    stack_check();
    if (!n)
        return nullptr;
    conditional = conditional || s_is_conditional(n->opcode);
    if (conditional && !under)
        return nullptr;
    if (conditional == under && (pcodell_get_opcode_flags(n->opcode) & LL_LVALUE_LEFT)) {
        symbol *counter = s_counter_of(n, step);
        if (counter && s_count_writes(tree, counter) == 1)
            return counter;
    }
    symbol *found = s_step_in(tree, n->left, conditional, under, step);
    return found ? found : s_step_in(tree, n->right, conditional, under, step);
}

// The counter a statement steps once whenever it runs, with its step.
static symbol *s_stepped_counter(const pcodell_t *tree, uint32_t *step) {
    return s_step_in(tree, tree, false, false, step);
}

// The event of a statement of the loop that is not its step.
static s_event s_write_event(const pcodell_t *tree, const symbol *counter) {
    const int writes = s_count_writes(tree, counter);
    if (writes == 0)
        return s_event::reads_only;
    uint32_t step;
    if (s_step_in(tree, tree, false, true, &step) == counter)
        return s_event::step_conditional;
    return s_event::other_write;
}

// The event of the loop's step at step: whether its statement may jump to
// a point of the loop [top, end), past where t would step after it.
static s_event s_step_event(const s_statements &index, size_t top, size_t step, size_t end) {
    for (const symbol *label : trnJumpTargets(index.all[step]->tree)) {
        const size_t at = label ? index.label_index(label) : index.all.size();
        if (at >= top && at < end)
            return s_event::step_jumps_within;
    }
    return s_event::step_goes_on;
}

// The event of what surrounds the loop for the counter: whether every
// write of it is in the statements.
static s_event s_counter_event(const symbol *counter,
                               const std::unordered_map<const symbol *, int> &followed) {
    return followed.count(counter) && counter->data.var.sclass != SC_STATIC ? s_event::reads_only
                                                                             : s_event::untracked_counter;
}

// The event of the function around its loops: an _asm statement may write
// any counter.
static s_event s_function_event(const symbol *function, const stmt *list) {
    return trnHoldsInlineAssembly(function, list) ? s_event::untracked_counter : s_event::reads_only;
}

// Rewrites the loop [top, end) of the function, end its break label, for
// its first counter that qualifies; whether it did.
static bool s_reduce(s_statements &index, size_t top, size_t end,
                     const std::unordered_map<const symbol *, int> &followed) {
    std::vector<stmt *> &all = index.all;
    for (size_t p = top + 1; p < end; p++) {
        uint32_t step;
        symbol *counter = s_stepped_counter(all[p]->tree, &step);
        if (!counter || !s_worth_reducing(s_size(counter)) ||
            !s_rewritable(s_counter_event(counter, followed)))
            continue;
        bool rewritable = true;
        for (size_t i = top + 1; i < end && rewritable; i++)
            rewritable = i == p || s_rewritable(s_write_event(all[i]->tree, counter));
        const s_event step_event = s_step_event(index, top, p, end);
        if (!rewritable || !s_rewritable(step_event) || !s_rewritable(s_jump_event(index, top, p, end)))
            continue;
        s_loop loop{counter, nullptr, 0, step, s_fate_of(step_event)};
        const pcodell_t *product = nullptr;
        for (size_t i = top + 1; i < end && !product; i++) {
            if (i != p)
                product = s_any_product(all[i]->tree, counter, &loop.factor);
        }
        if (!product || !s_frame_has_room(s_size(counter)))
            continue;
        const pcodell_t *at = all[top]->tree;
        loop.temporary = trn_declare_value_temporary("product", counter->data.var.type, at->line,
                                                     at->file);
        if (!loop.temporary || loop.temporary->data.var.sclass != counter->data.var.sclass)
            return false;
        s_rewrite(all, top, p, end, loop, product);
        return true;
    }
    return false;
}

stmt *trnReduceLoopProducts(const symbol *function, stmt *list) {
    std::vector<std::pair<const symbol *, const symbol *>> loops;
    loops.swap(s_loops);
    if (loops.empty() || !list || !s_rewritable(s_function_event(function, list)))
        return list;
    const std::unordered_map<const symbol *, int> followed = trnFollowedLocals(list);
    if (followed.empty())
        return list;
    // Each rewriting takes the products of one counter by one factor; the
    // loop is looked at again for the others.
    s_statements index;
    index.build(list);
    for (const auto &[top, break_label] : loops) {
        for (bool again = true; again;) {
            const size_t i = index.label_index(top), e = index.label_index(break_label);
            again = i < e && e < index.all.size() && s_reduce(index, i, e, followed);
            if (again) {
                list = index.all[0];
                index.build(list);
            }
        }
    }
    return list;
}
