// Translation of function calls: argument checks against the prototype,
// conversions and default promotions, and the call node.
#include "translate/trncall.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "frontend/symcall.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"
#include "translate/trnassign.h"
#include "translate/trndecl.h"
#include "translate/trnexprtypes.h"
#include "translate/trnfunction.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"
#include "translate/trnunary.h"

// The formatted-output functions, whose char arguments always become int.
static bool s_is_formatted_output(const pcodell_t *callee) {
    static const char *const s_names[] = {"printf",  "fprintf",  "sprintf",
                                          "vprintf", "vfprintf", "vsprintf"};
    const symbol *sym = ll_get_function_sym(callee);
    if (!sym || !sym->name)
        return false;
    for (const char *name : s_names)
        if (strcmp(sym->name, name) == 0)
            return true;
    return false;
}

// Arguments of two scalar types outside the accepted pairs (a pointer for
// an integer, an integer for a pointer, incompatible pointers) pass with a
// warning; a float never pairs with a pointer.
static bool s_suspicious_pair(const type_node *param, const type_node *arg) {
    return is_type_scalar(param) && is_type_scalar(arg) && !trn_is_floating(param) &&
           !trn_is_floating(arg);
}

pcodell_t *trnArg(pcodell_t *argument, const param_node *param, pcodell_t *callee, int number,
                  int extra_allowed, int line, const char *file) {
    if (!callee)
        return ll_nop_statement(line, file);
    argument = trn_whole_struct_value(argument, line, file);
    if (trn_refuse_large_copy(argument->type)) {
        pcodellFreeTree(argument);
        return trnNop(line, file);
    }
    if (!param || !param->type) {
        if (!extra_allowed) {
            post_error(1204);
            return trnNop(line, file);
        }
        // A void value cannot be passed.
        if (trn_is_void(argument->type)) {
            post_error(1146, number);
            return trnNop(line, file);
        }
        if (s_is_formatted_output(callee))
            argument = s_do_integer_promotion(argument);
        else
            argument = trn_integer_promotion(argument);
        return ll_arg(argument, 0, line, file);
    }
    const type_node *type = param->type;
    int pair = trn_check_assignment_pair(type, argument);
    if (pair == TRN_PAIR_QUALIFIER_MISMATCH) {
        post_error(2066);
    } else if (pair == TRN_PAIR_REJECTED) {
        if (!s_suspicious_pair(type, argument->type)) {
            post_error(1146, number);
            return trnNop(line, file);
        }
        post_error(2054);
    }
    if (is_type_scalar(type))
        argument = trnCast(argument, type, line, file);
#if !KORVASH_EXTENDED_MODE
    if (param->sclass == SC_STATIC || param->sclass == SC_OVERLAY) {
        // A static parameter is passed by assigning its alias before the
        // call; the element adds nothing to the argument frame.
        KORVASH_ASSERT(param->alias);
        pcodell_t *alias = trnIdent(param->alias->name, 1, 0, line, file);
        return ll_arg(trnAssign(alias, argument, 0, line, file), 1, line, file);
    }
#endif
    return ll_arg(argument, 0, line, file);
}

#if !KORVASH_EXTENDED_MODE
// The function a callee tree names, null for a call through a pointer.
static symbol *s_named_function(const pcodell_t *callee) {
    if (!isPcodellIdentifier(callee))
        return nullptr;
    symbol *sym = callee->data.expr.var.sym;
    if (!sym || sym->type != VARIABLE || !is_type_function(sym->data.var.type))
        return nullptr;
    return sym;
}

// Whether a call of callee (null: through a pointer) may end in a call of
// target: a function not defined yet, or the one being defined, may call
// anything; a defined one as far as its call list reaches.
static bool s_call_may_reach(const symbol *callee, const symbol *target,
                             std::vector<const symbol *> &seen) {
    // The functions still to look at wait on a stack: a chain of calls
    // through the unit's functions is as long as the unit makes it.
    std::vector<const symbol *> pending{callee};
    std::unordered_set<const symbol *> met(seen.begin(), seen.end());
    while (!pending.empty()) {
        const symbol *f = pending.back();
        pending.pop_back();
        if (!f || f == target || !(f->flags & SYM_DEFINED) || f == trn_current_function())
            return true;
        if (!met.insert(f).second)
            continue;
        seen.push_back(f);
        std::vector<const symbol *> callees;
        for (const call_entry *e = sym_call_list(f); e; e = e->next)
            callees.push_back(e->type == CALL_DIRECT ? e->callee : nullptr);
        pending.insert(pending.end(), callees.rbegin(), callees.rend());
    }
    return false;
}

// The alias a static-parameter element of an argument chain assigns, else
// null.
static symbol *s_assigned_alias(const pcodell_t *arg) {
    if (arg->opcode != I_ARGNOP || !isPcodellSimpleAssignment(arg->right))
        return nullptr;
    const pcodell_t *target = arg->right->left;
    if (!isPcodellIndirection(target) || !isPcodellIdentifier(target->left))
        return nullptr;
    symbol *sym = target->left->data.expr.var.sym;
    return sym && (sym->flags & SYM_PARAM_ALIAS) ? sym : nullptr;
}

// Whether evaluating the tree may change one of the aliases already
// assigned: a call that may reach the function they belong to, or a use of
// one of them (inside that function, its parameters share their storage).
static bool s_disturbs_aliases(const pcodell_t *tree, const symbol *function,
                               const std::vector<const symbol *> &assigned) {
    if (assigned.empty())
        return false;
    return pcodell_any_node(tree, [&](const pcodell_t *node) {
        if (node->opcode >= I_CALL && node->opcode <= I_CALLX) {
            std::vector<const symbol *> seen;
            if (s_call_may_reach(s_named_function(node->left), function, seen))
                return true;
        }
        if (isPcodellIdentifier(node) && node->data.expr.var.sym) {
            const symbol *sym = node->data.expr.var.sym;
            for (const symbol *alias : assigned)
                if (sym == alias || sym->alias == alias)
                    return true;
        }
        return false;
    });
}

// A static parameter is assigned as soon as its argument is evaluated, the
// last argument first. When a later-evaluated argument may change the
// parameters already assigned (a call of the function, directly or further
// down, or a read of its own parameters in a call inside it), each argument
// evaluated before that one keeps its value in a temporary, or, a constant,
// waits, and the parameters are assigned after the last argument. Returns
// the chain's new first element.
static pcodell_t *s_protect_static_arguments(symbol *function, pcodell_t *args, int line,
                                             const char *file) {
    if (!function || !trnInFunctionBody())
        return args;
    std::vector<pcodell_t *> chain;  // source order
    for (pcodell_t *arg = args; arg && !isPcodellNop(arg); arg = arg->left)
        chain.push_back(arg);
    // The last-evaluated argument that disturbs the aliases assigned before.
    std::vector<const symbol *> assigned;
    size_t disturbing = chain.size();
    for (size_t i = chain.size(); i-- > 0;) {
        if (s_disturbs_aliases(chain[i]->right, function, assigned))
            disturbing = i;
        if (const symbol *alias = s_assigned_alias(chain[i]))
            assigned.push_back(alias);
    }
    if (disturbing == chain.size())
        return args;
    pcodell_t *head = args;
    pcodell_t **link = &head;
    std::vector<pcodell_t *> deferred;  // the alias assignments, run last
    for (size_t i = 0; i < chain.size(); i++) {
        pcodell_t *arg = chain[i];
        if (i <= disturbing || !s_assigned_alias(arg)) {
            link = &arg->left;
            continue;
        }
        pcodell_t *move = arg->right;
        if (is_pcodell_constant(move->right)) {
            *link = arg->left;
            arg->left = nullptr;
            deferred.push_back(arg);
            continue;
        }
        symbol *temp = trn_declare_value_temporary("argument", move->left->type, line, file);
        KORVASH_ASSERT(temp);
        pcodell_t *alias = move->left;
        move->left = trnIdent(temp->name, 1, 0, line, file);
        pcodell_t *value = trnLvalueToRvalue(trnIdent(temp->name, 1, 0, line, file), line, file);
        deferred.push_back(ll_arg(trnAssign(alias, value, 0, line, file), 1, line, file));
        link = &arg->left;
    }
    for (pcodell_t *arg : deferred) {
        arg->left = head;
        head = arg;
    }
    return head;
}
#endif

pcodell_t *trn_call(pcodell_t *callee, pcodell_t *args, int line, const char *file) {
    const type_node *type = callee->type;
    if (!trn_is_pointer(type) || !is_type_function(type->next)) {
        post_error(1202);
        pcodellFreeTree(args);
        return callee;
    }
    const type_node *function = type->next;
    if (!(function->modifiers & TM_PROTOTYPED))
        post_error(2058);
    type_node *result = type_function_return_type(function);
    // A call needs the size of its result: one of an undefined tag is
    // refused and the call stands as a call of a void function.
    if (trn_check_illegal_tag_reference(result)) {
        type_free(result);
        result = type_copy(void_type);
    } else if (trn_refuse_large_copy(result)) {
        // Its result would be copied out of the callee's return area.
        type_free(result);
        result = type_copy(void_type);
    }
#if !KORVASH_EXTENDED_MODE
    symbol *target = s_named_function(callee);
    args = s_protect_static_arguments(target, args, line, file);
#endif
    pcodell_t *call = ll_call(callee, args, line, file);
    call->type = result;
#if !KORVASH_EXTENDED_MODE
    // The call graph of the object file: a named function, or a call
    // through a pointer.
    sym_add_call(trn_current_function(), target);
#endif
    return call;
}
