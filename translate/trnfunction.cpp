// The function being translated, its parameters and frame, and the unit's
// lists of declared functions.
#include "translate/trnfunction.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#if KORVASH_EXTENDED_MODE
#include <vector>
#endif

#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"
#include "translate/trnpasses.h"

static symbol *s_current_function;
static int sInFunctionFlag;
static int sInFunctionBodyFlag;
static int sCurParamNumber;
#if KORVASH_EXTENDED_MODE
// The definition's auto parameters, in the order declared.
static std::vector<symbol *> s_param_list;
#endif
static int s_param_frame_size;
static int s_stack_frame_size;
static trn_function_entry *sStaticFunctionList;
static trn_function_entry *sNonStaticFunctionList;

// A frame counter grown by an object's bytes. Past the limit it stays one
// above it, so that no number of large objects wraps it back under; a size
// that wrapped negative is past any limit.
static int s_frame_grow(int counter, int bytes, int limit) {
    if (bytes < 0 || static_cast<long long>(counter) + bytes > limit)
        return limit + 1;
    return counter + bytes;
}

// ---------------------------------------------------------------------------
// The definition

void trn_enter_function(symbol *function) {
    KORVASH_ASSERT(s_current_function == nullptr && function);
#if !KORVASH_EXTENDED_MODE
    // korvash-traditional: the frame counters start with each definition.
    s_stack_frame_size = 0;
    s_param_frame_size = 0;
#endif
    sCurParamNumber = 0;
    sInFunctionFlag = 1;
    s_current_function = function;
}

void trn_enter_function_body(void) {
    sInFunctionBodyFlag = 1;
#if KORVASH_EXTENDED_MODE
    // The parameter declared last lies first in the frame.
    s_param_frame_size = 0;
    for (auto p = s_param_list.rbegin(); p != s_param_list.rend(); ++p) {
        symbol *param = *p;
        param->data.var.offset = s_param_frame_size;
        s_param_frame_size =
            s_frame_grow(s_param_frame_size, ll_sizeof_type(param->data.var.type), TRN_FRAME_LIMIT);
        if (s_param_frame_size > TRN_FRAME_LIMIT)
            post_error(1300);
    }
    s_param_list.clear();
#endif
    s_stack_frame_size = 0;
}

void trn_leave_function(void) {
    sInFunctionFlag = 0;
    sInFunctionBodyFlag = 0;
    s_current_function = nullptr;
}

int trnInFunction(void) { return sInFunctionFlag != 0; }
int trnInFunctionBody(void) { return sInFunctionBodyFlag != 0; }
symbol *trn_current_function(void) { return s_current_function; }

// ---------------------------------------------------------------------------
// Declared functions and parameters

// Files a declared function in its list, newest first.
static void s_file_function(symbol *sym) {
    trn_function_entry *e = static_cast<trn_function_entry *>(calloc(1, sizeof *e));
    if (!e)
        post_error(101);
    e->function = sym;
    trn_function_entry **list =
        sym->linkage == LINK_INTERNAL ? &sStaticFunctionList : &sNonStaticFunctionList;
    e->next = *list;
    *list = e;
}

#if KORVASH_EXTENDED_MODE
void s_process_function(symbol *sym) {
    KORVASH_ASSERT(sym);
    if (is_type_function(sym->data.var.type))
        s_file_function(sym);
}

void trn_push_parameter(symbol *parameter) {
    s_param_list.push_back(parameter);
    sCurParamNumber++;
}

int trn_parameter_count(void) { return sCurParamNumber; }

void trn_allocate_auto_local(symbol *local) {
    local->data.var.offset = s_param_frame_size + s_stack_frame_size + ll_get_frame_pointer_size();
    s_stack_frame_size =
        s_frame_grow(s_stack_frame_size, ll_sizeof_type(local->data.var.type), TRN_FRAME_LIMIT);
    if (s_param_frame_size + s_stack_frame_size + ll_get_frame_pointer_size() > TRN_FRAME_LIMIT)
        post_error(1300);
}
#else
void trn_hold_result_in_parameter_frame(int bytes) {
    if (bytes > s_param_frame_size && bytes > 4)
        s_param_frame_size = bytes;
}

static bool s_is_static_parameter_class(int sclass) {
    return sclass == SC_STATIC || sclass == SC_OVERLAY;
}

symbol *s_declare_param_alias(symbol *function, const type_node *type, int sclass, int number,
                              int line, const char *file) {
    KORVASH_ASSERT(function && function->name);
    size_t size = strlen(function->name) + 10;
    char *name = static_cast<char *>(malloc(size));
    KORVASH_ASSERT(name);
    snprintf(name, size, "__%s:%d", function->name, number);
    symbol *alias = sym_lookup_sym(name, 2);
    if (!alias) {
        alias = sym_create_symbol(name, type_copy(type), function->linkage, sclass);
        alias->flags |= SYM_PARAM_ALIAS;
        sym_declare_symbol(alias, 1, line, file);
    }
    free(name);
    return alias;
}

int s_process_function(symbol *sym, int line, const char *file) {
    KORVASH_ASSERT(sym);
    const bool is_function = is_type_function(sym->data.var.type);
    if (is_function)
        s_file_function(sym);
    const type_node *function = sym->data.var.type;
    while (function && !is_type_function(function))
        function = function->next;
    if (!function)
        return 0;
    int result = 0;
    int number = 0;
    for (param_node *p = function->data.function.params; p; p = p->next, number++) {
        if (p->sclass == AUTO)
            continue;
        KORVASH_ASSERT(s_is_static_parameter_class(p->sclass));
        if (!is_function) {
            // Only a direct call can know the alias to assign.
            post_error(1175, sym->name);
            p->sclass = AUTO;
            result = 1;
        } else if (!p->alias) {
            p->alias = s_declare_param_alias(sym, p->type, p->sclass, number, line, file);
        }
    }
    return result;
}

int s_process_parameter(symbol *sym, int in_prototype, int line, const char *file) {
    if (in_prototype)
        sym->flags |= SYM_PROTOTYPE_PARAM;
    else
        sym->flags &= static_cast<uint8_t>(~SYM_PROTOTYPE_PARAM);
    // The declaration has already made an array or function parameter a
    // pointer.
    const type_node *type = sym->data.var.type;
    const int sclass = sym->data.var.sclass;
    if (sclass == AUTO) {
        if (!in_prototype) {
            // Auto parameters lie below the saved frame pointer, the first
            // one nearest to it.
            s_param_frame_size =
                s_frame_grow(s_param_frame_size, ll_sizeof_type(type), TRN_TRADITIONAL_FRAME_LIMIT);
            sym->data.var.offset = -s_param_frame_size - ll_get_frame_pointer_size();
            if (s_param_frame_size > TRN_TRADITIONAL_FRAME_LIMIT) {
                post_error(1301);
                return 1;
            }
        }
    } else {
        KORVASH_ASSERT(s_is_static_parameter_class(sclass));
        if (!in_prototype && !sym->alias)
            sym->alias = s_declare_param_alias(s_current_function, type, sclass, sCurParamNumber,
                                               line, file);
    }
    // Parameters of prototypes met inside the definition's own list (of a
    // function-pointer parameter) do not shift the definition's numbering.
    if (!in_prototype)
        sCurParamNumber++;
    return 0;
}

int trn_parameter_count(void) { return sCurParamNumber; }

void trn_allocate_auto_local(symbol *local) {
    local->data.var.offset = s_stack_frame_size;
    trn_pass_note_frame_local(local);
    s_stack_frame_size = s_frame_grow(s_stack_frame_size, ll_sizeof_type(local->data.var.type),
                                      TRN_TRADITIONAL_FRAME_LIMIT);
    if (s_stack_frame_size > TRN_TRADITIONAL_FRAME_LIMIT)
        post_error(1300);
}
#endif

int trn_param_frame_size(void) { return s_param_frame_size; }
int trn_stack_frame_size(void) { return s_stack_frame_size; }
trn_function_entry *trn_static_functions(void) { return sStaticFunctionList; }
trn_function_entry *trn_non_static_functions(void) { return sNonStaticFunctionList; }
