// Translation of function calls: argument checks against the prototype,
// conversions and default promotions, and the call node.
#include "translate/trncall.h"

#include <cstring>

#include "frontend/symcall.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/pcodell.h"
#include "translate/trn18.h"
#include "translate/trnassign.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"
#include "translate/trnstmt.h"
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
    }
    pcodell_t *call = ll_call(callee, args, line, file);
    call->type = result;
#if !KORVASH_EXTENDED_MODE
    // The call graph of the object file: a named function, or a call
    // through a pointer.
    symbol *target = nullptr;
    if (isPcodellIdentifier(callee) && callee->data.expr.var.sym &&
        callee->data.expr.var.sym->type == VARIABLE &&
        is_type_function(callee->data.expr.var.sym->data.var.type))
        target = callee->data.expr.var.sym;
    sym_add_call(trn_current_function(), target);
#endif
    return call;
}
