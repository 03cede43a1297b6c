// Strength reduction of for loops: `for (s = 0; s < n; s++) k = k + s * 3;`
// multiplied s by 3 on every turn, through the math library where the
// multiplier does not reach. The product becomes a temporary t: `t = s * 3`
// before the loop's top, `t += 3` after s's step, and the body reads t. The
// translation declares t where a for statement's increment steps a local by
// a constant and its body multiplies that local by a constant; the rewriting
// runs with constant propagation, which knows which locals are followed
// (automatic, integral, not volatile, address never taken), so that only
// the increment changes s and nothing but the top enters the loop. The low
// bits of a product are those of a sum of the steps' products whatever the
// signedness, so the temporary wraps as the product does.
#include "translate/trnstrength.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/wrapint.h"
#include "translate/pcodell.h"
#include "translate/trn18.h"
#include "translate/trndecl.h"
#include "translate/trnstmt.h"
#include "translate/trnswitch.h"

namespace {
struct s_loop {
    symbol *continue_label;
    symbol *break_label;
    symbol *counter;
    symbol *temporary;
    uint32_t factor;  // the constant the counter is multiplied by
    uint32_t step;    // added to the counter by the increment, wrapping
};
}  // namespace

// The noted loops by their top label.
static std::unordered_map<const symbol *, s_loop> s_loops;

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

// The counter and its step of a for statement's increment: ++, --, += and
// -= by a constant.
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
    else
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

static bool s_find_product(const pcodell_t *n, const symbol *counter, uint32_t *factor) {
    if (!n)
        return false;
    if (s_product_factor(n, counter, factor))
        return true;
    return s_find_product(n->left, counter, factor) || s_find_product(n->right, counter, factor);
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

void trnNoteCountedLoop(symbol *top, symbol *continue_label, symbol *break_label,
                        const pcodell_t *increment, const stmt *body) {
    uint32_t step;
    symbol *counter = increment ? s_counter_of(increment, &step) : nullptr;
    if (!counter || counter->data.var.sclass == SC_STATIC || !s_worth_reducing(s_size(counter)))
        return;
    uint32_t factor = 0;
    bool found = false;
    for (const stmt *st = body; st && !found; st = st->next)
        found = s_find_product(st->tree, counter, &factor);
    if (!found || !s_frame_has_room(s_size(counter)))
        return;
    symbol *temporary = trn_declare_value_temporary("product", counter->data.var.type,
                                                    increment->line, increment->file);
    if (!temporary || temporary->data.var.sclass != counter->data.var.sclass)
        return;
    s_loops[top] = s_loop{continue_label, break_label, counter, temporary, factor, step};
}

// ---------------------------------------------------------------------------
// The rewriting

static bool s_is_jump_target(const pcodell_t *t, const symbol *label) {
    if (t->opcode == I_JMP || t->opcode == I_IF || t->opcode == I_GOTO)
        return t->data.jmp.label == label;
    if (t->opcode >= I_SWITCH8 && t->opcode <= I_SWITCH32) {
        const switch_record *sw = t->data.sw;
        for (const case_entry *c = sw->cases; c; c = c->next)
            if (c->label == label)
                return true;
        return sw->default_label == label || sw->exit_label == label;
    }
    return false;
}

static bool s_writes_local(const pcodell_t *n, const symbol *sym) {
    if (!n)
        return false;
    if ((pcodell_get_opcode_flags(n->opcode) & LL_LVALUE_LEFT) && s_whole_local(n->left) == sym)
        return true;
    return s_writes_local(n->left, sym) || s_writes_local(n->right, sym);
}

// A read of the temporary shaped as the counter's read.
static pcodell_t *s_temporary_read(const pcodell_t *counter_read, symbol *temporary) {
    pcodell_t *read = pcodell_copy(counter_read);
    read->left->data.expr.var.sym = temporary;
    return read;
}

// Replaces the products of the counter by the factor in a tree.
static pcodell_t *s_replace_products(pcodell_t *n, const s_loop &loop) {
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
    uint32_t factor;
    if (!n)
        return false;
    if (s_product_factor(n, loop.counter, &factor) && factor == loop.factor)
        return true;
    return s_contains_product(n->left, loop) || s_contains_product(n->right, loop);
}

static const pcodell_t *s_first_product(const pcodell_t *n, const s_loop &loop) {
    uint32_t factor;
    if (!n)
        return nullptr;
    if (s_product_factor(n, loop.counter, &factor) && factor == loop.factor)
        return n;
    const pcodell_t *found = s_first_product(n->left, loop);
    return found ? found : s_first_product(n->right, loop);
}

static stmt *s_statement(pcodell_t *tree) { return stmtCreate(tree); }

// Rewrites one loop, the statements [top, end) of the function, its
// increment at increment; false where it does not qualify.
static bool s_reduce(const std::vector<stmt *> &all, size_t top, size_t increment, size_t end,
                     const s_loop &loop) {
    // Only the increment steps the counter; nothing outside the loop jumps
    // into it, its top included.
    for (size_t i = top + 1; i < end; i++)
        if (i != increment && s_writes_local(all[i]->tree, loop.counter))
            return false;
    std::unordered_set<const symbol *> inside;
    for (size_t j = top; j < end; j++)
        if (all[j]->tree->opcode == I_LABEL)
            inside.insert(all[j]->tree->data.label);
    for (size_t i = 0; i < all.size(); i++) {
        if (i >= top && i < end)
            continue;
        for (const symbol *label : inside)
            if (s_is_jump_target(all[i]->tree, label))
                return false;
    }
    const pcodell_t *product = nullptr;
    for (size_t i = top + 1; i < end && !product; i++)
        if (i != increment)
            product = s_first_product(all[i]->tree, loop);
    if (!product)
        return false;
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
        if (i != increment && s_contains_product(all[i]->tree, loop))
            all[i]->tree = s_replace_products(all[i]->tree, loop);
    // After the step: t += k * step.
    const pcodell_t *step_at = all[increment]->tree;
    uint32_t amount = (loop.factor * loop.step) & wrap_mask(8 * width);
    pcodell_t *constant = ll_constant(2 * (width - 1) + 1, static_cast<int32_t>(amount),
                                      step_at->line, step_at->file);
    constant->type = type_copy(loop.temporary->data.var.type);
    pcodell_t *step = pcodell_create(I_cop8A + width - 1, s_temporary_read(counter_read, loop.temporary),
                                     constant, step_at->line, step_at->file);
    step->data.expr.cop = B_ADD;
    step->type = type_copy(loop.temporary->data.var.type);
    stmtInsertAfter(all[top]->prev, s_statement(start));
    stmtInsertAfter(all[increment], s_statement(step));
    return true;
}

bool trnReduceLoopProducts(stmt *begin, const stmt *end,
                           const std::unordered_map<const symbol *, int> &followed) {
    if (s_loops.empty())
        return false;
    std::vector<stmt *> all;
    for (stmt *st = begin; st; st = st->next) {
        all.push_back(st);
        if (st == end)
            break;
    }
    bool changed = false;
    for (size_t i = 0; i < all.size(); i++) {
        const pcodell_t *t = all[i]->tree;
        if (t->opcode != I_LABEL)
            continue;
        auto it = s_loops.find(t->data.label);
        if (it == s_loops.end())
            continue;
        const s_loop loop = it->second;
        s_loops.erase(it);
        if (!followed.count(loop.counter) || i == 0)
            continue;
        // The for statement's shape: the top, ..., the continue label, the
        // increment, the jump back, the break label.
        size_t cont = i + 1;
        while (cont < all.size() && !(all[cont]->tree->opcode == I_LABEL &&
                                      all[cont]->tree->data.label == loop.continue_label))
            cont++;
        if (cont + 3 >= all.size())
            continue;
        const pcodell_t *back = all[cont + 2]->tree;
        const pcodell_t *exit = all[cont + 3]->tree;
        if (back->opcode != I_JMP || back->data.jmp.label != t->data.label ||
            exit->opcode != I_LABEL || exit->data.label != loop.break_label)
            continue;
        uint32_t step;
        if (s_counter_of(all[cont + 1]->tree, &step) != loop.counter || step != loop.step)
            continue;
        changed |= s_reduce(all, i, cont + 1, cont + 3, loop);
    }
    return changed;
}
