// Function definitions and statements.
#include "translate/trnstmt.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/asm.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/pcodell.h"
#include "translate/trnlayer.h"
#include "translate/trn18.h"
#include "translate/trncond.h"
#include "translate/trndepth.h"
#include "translate/trnexprtypes.h"
#include "translate/trnpasses.h"
#include "translate/trnseq.h"
#include "translate/trnunary.h"

namespace {

// A symbol in a singly linked chain, newest first.
struct symbol_entry {
    symbol *sym;
    symbol_entry *next;
};

}  // namespace

static symbol *s_current_function;
static symbol *sReturnLabel;
static type_node *sReturnType;
static int sInFunctionFlag;
static int sInFunctionBodyFlag;
static int sCurParamNumber;
#if KORVASH_EXTENDED_MODE
static symbol_entry *s_param_list;
#endif
static int s_param_frame_size;
static int s_stack_frame_size;

// A frame counter grown by an object's bytes. Past the limit it stays one
// above it, so that no number of large objects wraps it back under; a size
// that wrapped negative is past any limit.
static int s_frame_grow(int counter, int bytes, int limit) {
    if (bytes < 0 || static_cast<long long>(counter) + bytes > limit)
        return limit + 1;
    return counter + bytes;
}
static symbol_entry *sLabelForwardReferenceList;
static symbol_entry *sBreakStack;
static symbol_entry *sContinueStack;
static trn_function_entry *sStaticFunctionList;
static trn_function_entry *sNonStaticFunctionList;

static void *s_allocate(size_t size) {
    void *p = calloc(1, size);
    if (!p)
        post_error(101);
    return p;
}

static void s_push(symbol_entry **stack, symbol *sym) {
    symbol_entry *e = static_cast<symbol_entry *>(s_allocate(sizeof(symbol_entry)));
    e->sym = sym;
    e->next = *stack;
    *stack = e;
}

static void s_pop(symbol_entry **stack) {
    symbol_entry *top = *stack;
    KORVASH_ASSERT(top);
    *stack = top->next;
    free(top);
}

// Removes the first forward reference of that name; true when there was one.
static bool s_resolve_forward_reference(const char *name) {
    for (symbol_entry **p = &sLabelForwardReferenceList; *p; p = &(*p)->next) {
        if (strcmp((*p)->sym->name, name) == 0) {
            symbol_entry *found = *p;
            *p = found->next;
            free(found);
            return true;
        }
    }
    return false;
}

static stmt *s_one(pcodell_t *tree) { return stmtCreate(tree); }

static stmt *s_join(stmt *list, stmt *more) { return list ? stmtAppend(list, more) : more; }

static stmt *s_label_statement(symbol *label, int line, const char *file) {
    return s_one(ll_label(label, line, file));
}

static stmt *s_jump(symbol *label, int line, const char *file) {
    return s_one(ll_jump_statement(label, line, file));
}

static stmt *s_branch(pcodell_t *test, symbol *label, int line, const char *file) {
    return s_one(ll_if_statement(test, label, line, file));
}

static stmt *s_nop(int line, const char *file) { return s_one(ll_nop_statement(line, file)); }

static int s_basic_base(const type_node *t) {
    return t && t->type == BASIC_TYPE ? t->data.basic.base : 0;
}

static bool s_is_arithmetic(const type_node *t) {
    int base = s_basic_base(t);
    return base >= BT_CHAR && base <= BT_DOUBLE;
}

static bool s_is_void(const type_node *t) { return s_basic_base(t) == BT_VOID; }

static bool s_is_struct_or_union(const type_node *t) {
    return t && t->type == SUE_TYPE && t->data.sue.tag &&
           (t->data.sue.tag->kind == STRUCT_TAG || t->data.sue.tag->kind == UNION_TAG);
}

static bool s_is_pointer(const type_node *t) { return t && t->type == POINTER_TYPE; }

static bool s_is_scalar(const pcodell_t *e) { return is_type_scalar(e->type); }

// ---------------------------------------------------------------------------
// Definitions and frames

// Starts the definition of the declared function name: its return label,
// its definition mark (1504 for a second definition) and its return type.
static symbol *s_begin_function(const char *name) {
    KORVASH_ASSERT(s_current_function == nullptr);
    sCurParamNumber = 0;
    sInFunctionFlag = 1;
    sReturnLabel = trn_internal_label("return");
    s_current_function = sym_lookup_sym(name, 0);
    KORVASH_ASSERT(s_current_function);
    // The definition's declaration was refused (a redeclaration of another
    // kind of symbol, reported): the body is checked against a function of
    // its own that no name refers to.
    if (!is_type_function(s_current_function->data.var.type))
        s_current_function =
            sym_create_symbol(name, type_copy(void_function_type), LINK_INTERNAL, SC_STATIC);
    if (s_current_function->flags & SYM_DEFINED)
        post_error(1504, name);
    else
        s_current_function->flags |= SYM_DEFINED;
    type_free(sReturnType);
    sReturnType = type_function_return_type(s_current_function->data.var.type);
    // The definition needs the size of the result.
    trn_check_illegal_tag_reference(sReturnType);
    KORVASH_ASSERT(sLabelForwardReferenceList == nullptr);
    return s_current_function;
}

// Files a declared function in its list, newest first.
static void s_file_function(symbol *sym) {
    trn_function_entry *e = static_cast<trn_function_entry *>(s_allocate(sizeof *e));
    e->function = sym;
    trn_function_entry **list =
        sym->linkage == LINK_INTERNAL ? &sStaticFunctionList : &sNonStaticFunctionList;
    e->next = *list;
    *list = e;
}

#if KORVASH_EXTENDED_MODE
symbol *trn_begin_function(const char *name, int line, const char *file) {
    return s_begin_function(name);
}

void trn_begin_function_body(void) {
    sInFunctionBodyFlag = 1;
    s_param_frame_size = 0;
    while (s_param_list) {
        symbol *param = s_param_list->sym;
        param->data.var.offset = s_param_frame_size;
        s_param_frame_size =
            s_frame_grow(s_param_frame_size, ll_sizeof_type(param->data.var.type), TRN_FRAME_LIMIT);
        if (s_param_frame_size > TRN_FRAME_LIMIT)
            post_error(1300);
        s_pop(&s_param_list);
    }
    s_stack_frame_size = 0;
}
#else
symbol *trnBeginFunction(const char *name, int line, const char *file) {
    s_stack_frame_size = 0;
    s_param_frame_size = 0;
    return s_begin_function(name);
}

// A value wider than 4 bytes is returned through the parameter frame, which
// must then be at least that wide.
void trnBeginFunctionBody(void) {
    if (!s_is_void(sReturnType) && !trn_is_undefined_su(sReturnType)) {
        int size = ll_sizeof_type(sReturnType);
        if (size > s_param_frame_size && size > 4)
            s_param_frame_size = size;
    }
    sInFunctionBodyFlag = 1;
    s_stack_frame_size = 0;
}
#endif

stmt *trnFunction(symbol *function, stmt *declarations, stmt *body, int line, const char *file,
                  int end_line, const char *end_file) {
    // Its locals are made while the body is still open. A tree too deep for
    // code generation is not walked by the passes either.
    const bool too_deep = trn_holds_too_deep_tree(declarations) | trn_holds_too_deep_tree(body);
    stmt *code = trn_pass_finish_function(function, declarations, body, too_deep);
    stmt *ret = s_label_statement(sReturnLabel, end_line, end_file);
    stmt *list = s_one(ll_function_begin(function, s_param_frame_size, s_stack_frame_size, line,
                                         file));
    sInFunctionFlag = 0;
    sInFunctionBodyFlag = 0;
    list = s_join(list, code);
    list = s_join(list, ret);
    list = stmtAppend(list, s_one(ll_function_end(function, s_param_frame_size,
                                                  s_stack_frame_size, end_line, end_file)));
    while (sLabelForwardReferenceList) {
        post_error(1111, sLabelForwardReferenceList->sym->name, function->name);
        s_pop(&sLabelForwardReferenceList);
    }
    s_current_function = nullptr;
    return list;
}

int trnInFunction(void) { return sInFunctionFlag != 0; }
int trnInFunctionBody(void) { return sInFunctionBodyFlag != 0; }
symbol *trn_current_function(void) { return s_current_function; }

#if KORVASH_EXTENDED_MODE
void s_process_function(symbol *sym) {
    KORVASH_ASSERT(sym);
    if (is_type_function(sym->data.var.type))
        s_file_function(sym);
}

void trn_push_parameter(symbol *parameter) {
    s_push(&s_param_list, parameter);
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

// ---------------------------------------------------------------------------
// Blocks, labels and jumps

stmt *trnCompoundStatement(stmt *statements, stmt *list) { return s_join(list, statements); }

symbol *trn_internal_label(const char *prefix) {
    return sym_create_label(sGetInternalLabelName(prefix));
}

stmt *trnLabel(const char *name, stmt *statements, int line, const char *file) {
    symbol *label = sym_lookup_label(name);
    bool existed = label != nullptr;
    if (!label)
        label = sym_create_label(name);
    bool pending = s_resolve_forward_reference(name);
    if (existed && !pending)
        post_error(1512, name);
    return stmtAppend(s_label_statement(label, line, file), statements);
}

// The label of that name, made and noted as referenced before its
// definition when it does not exist yet.
static symbol *s_referenced_label(const char *name) {
    symbol *label = sym_lookup_label(name);
    if (!label) {
        label = sym_create_label(name);
        s_push(&sLabelForwardReferenceList, label);
    }
    return label;
}

stmt *trnJumpStatement(const char *name, int line, const char *file) {
    return s_jump(s_referenced_label(name), line, file);
}

void trnMarkInlineAssembly(void) {
    KORVASH_ASSERT(s_current_function);
    s_current_function->flags |= SYM_HAS_INLINE_ASM;
}

stmt *trnAssembly(hinst *items) {
    KORVASH_ASSERT(items);
    trnMarkInlineAssembly();
    for (hinst *item = items; item; item = item->next) {
        if (item->type == INST_HINST) {
            for (hinst_operand *op = item->operands; op; op = op->next) {
                if (!op->name)
                    continue;
                symbol *sym = sym_lookup_sym(op->name, 0);
                op->symbol = sym ? sym : s_referenced_label(op->name);
            }
        } else {
            KORVASH_ASSERT(item->type == LABEL_HINST);
            symbol *label = sym_lookup_label(item->text);
            item->label = label ? label : sym_create_label(item->text);
            s_resolve_forward_reference(item->text);
        }
    }
    return s_one(ll_assembly(items));
}

// ---------------------------------------------------------------------------
// Return

// Whether a value of type v may be returned from a function returning r
// without a message.
static bool s_return_accepted(const type_node *r, const pcodell_t *value) {
    const type_node *v = value->type;
    if (s_is_arithmetic(r) && s_is_arithmetic(v))
        return true;
    if (s_is_struct_or_union(r) && s_is_struct_or_union(v))
        return are_types_compatible(r, v, 0);
    if (s_is_pointer(r) && s_is_pointer(v)) {
        const type_node *a = r->next, *b = v->next;
        if (are_types_compatible(a, b, 0))
            return true;
        if (trn_void_pointees_assignable(a, b))
            return true;
    }
    return s_is_pointer(r) && (isPcodellZero(value) || trn_is_null_void_pointer(value));
}

stmt *trnReturnStatement(pcodell_t *value, int line, const char *file) {
    const type_node *r = sReturnType;
    if (!value) {
        if (!s_is_void(r))
            post_error(2053);
        return s_jump(sReturnLabel, line, file);
    }
    // An undefined type is refused with the definition; a large one here.
    if (trn_is_undefined_su(r) || trn_refuse_large_copy(r)) {
        pcodellFreeTree(value);
        return s_jump(sReturnLabel, line, file);
    }
    if (s_is_void(r)) {
        // The value is still evaluated for its effects.
        post_error(2052);
        value = trn_discarded_value(value, line, file);
        return stmtAppend(s_one(value), s_jump(sReturnLabel, line, file));
    }
    if (!s_return_accepted(r, value)) {
        if (is_type_scalar(r) && is_type_scalar(value->type)) {
            post_error(2054);
        } else {
            post_error(1116);
            pcodellFreeTree(value);
            return s_jump(sReturnLabel, line, file);
        }
    }
    if (is_type_scalar(r))
        value = trnCast(value, r, line, file);
    else
        value = trn_whole_struct_value(value, line, file);
#if KORVASH_EXTENDED_MODE
    return s_one(ll_return_statement(value, s_param_frame_size, sReturnLabel, line, file));
#else
    return s_one(ll_return_statement(value, sReturnLabel, line, file));
#endif
}

// ---------------------------------------------------------------------------
// Selection

stmt *trnIfStatement(pcodell_t *condition, stmt *statements, int line, const char *file) {
    if (!s_is_scalar(condition)) {
        post_error(1117);
        return statements;
    }
    if (is_pcodell_constant(condition)) {
        bool zero = isPcodellZero(condition);
        pcodellFreeTree(condition);
        if (!zero)
            return statements;
        symbol *end = trn_internal_label("if");
        stmt *list = s_jump(end, line, file);
        list = stmtAppend(list, statements);
        list = stmtAppend(list, s_label_statement(end, line, file));
        return stmtAppend(list, s_nop(line, file));
    }
    pcodell_t *test = trnTest(trnLogicalNot(condition, line, file), line, file);
    symbol *end = trn_internal_label("if");
    stmt *list = s_branch(test, end, line, file);
    list = stmtAppend(list, statements);
    list = stmtAppend(list, s_label_statement(end, line, file));
    return stmtAppend(list, s_nop(line, file));
}

stmt *trnIfElseStatement(pcodell_t *condition, stmt *then_list, stmt *else_list, int line,
                         const char *file, int else_line, const char *else_file) {
    if (!s_is_scalar(condition)) {
        post_error(1117);
        stmtFreeList(else_list);
        return then_list;
    }
    symbol *end = trn_internal_label("if");
    symbol *start_else = trn_internal_label("else");
    stmt *list;
    if (!is_pcodell_constant(condition)) {
        pcodell_t *test = trnTest(trnLogicalNot(condition, line, file), line, file);
        // The jump that closes the then-part belongs to the line before the
        // else keyword when that keyword starts a later line of the file.
        int jump_line = else_line;
        if (strcmp(else_file, file) == 0 && else_line > line)
            jump_line = else_line - 1;
        list = s_branch(test, start_else, line, file);
        list = stmtAppend(list, then_list);
        list = stmtAppend(list, s_jump(end, jump_line, else_file));
        list = stmtAppend(list, s_label_statement(start_else, else_line, else_file));
    } else if (isPcodellZero(condition)) {
        pcodellFreeTree(condition);
        post_error(2055);
        list = s_jump(start_else, line, file);
        list = stmtAppend(list, then_list);
        list = stmtAppend(list, s_jump(end, else_line, else_file));
        list = stmtAppend(list, s_label_statement(start_else, else_line, else_file));
    } else {
        pcodellFreeTree(condition);
        post_error(2056);
        list = stmtAppend(then_list, s_jump(end, else_line, else_file));
    }
    list = stmtAppend(list, else_list);
    return stmtAppend(list, s_label_statement(end, else_line, else_file));
}

// ---------------------------------------------------------------------------
// Loops

void trnEnterLoopStatement(const char *prefix, symbol **continue_label, symbol **break_label) {
    *continue_label = trn_internal_label(prefix);
    *break_label = trn_internal_label(prefix);
    sPushBreakTarget(*break_label);
    sPushContinueTarget(*continue_label);
}

static void s_leave_loop(symbol *continue_label, symbol *break_label) {
    sPopBreakTarget();
    sPopContinueTarget();
    KORVASH_ASSERT(continue_label && break_label);
}

stmt *trnWhileStatement(pcodell_t *condition, stmt *body, symbol *continue_label,
                        symbol *break_label, int line, const char *file) {
    s_leave_loop(continue_label, break_label);
    if (!s_is_scalar(condition)) {
        post_error(1118);
        return body;
    }
    pcodell_t *test = trnTest(trnLogicalNot(condition, line, file), line, file);
    stmt *exit_test;
    if (!is_pcodell_constant(test)) {
        exit_test = s_branch(test, break_label, line, file);
    } else {
        exit_test = isPcodellZero(test) ? s_nop(line, file) : s_jump(break_label, line, file);
        pcodellFreeTree(test);
    }
    stmt *list = s_label_statement(continue_label, line, file);
    list = stmtAppend(list, exit_test);
    list = stmtAppend(list, body);
    list = stmtAppend(list, s_jump(continue_label, line, file));
    if (do_constant_propagation)
        trn_pass_note_loop(continue_label, break_label);
    return stmtAppend(list, s_label_statement(break_label, line, file));
}

stmt *trnDoWhileStatement(pcodell_t *condition, stmt *body, symbol *continue_label,
                          symbol *break_label, int line, const char *file) {
    s_leave_loop(continue_label, break_label);
    if (!s_is_scalar(condition)) {
        post_error(1119);
        return body;
    }
    symbol *top = trn_internal_label("do");
    pcodell_t *test = trnTest(condition, line, file);
    stmt *back_test;
    if (!is_pcodell_constant(test)) {
        back_test = s_branch(test, top, line, file);
    } else {
        back_test = isPcodellZero(test) ? s_nop(line, file) : s_jump(top, line, file);
        pcodellFreeTree(test);
    }
    stmt *list = s_label_statement(top, line, file);
    list = stmtAppend(list, body);
    list = stmtAppend(list, s_label_statement(continue_label, line, file));
    list = stmtAppend(list, back_test);
    if (do_constant_propagation)
        trn_pass_note_loop(top, break_label);
    return stmtAppend(list, s_label_statement(break_label, line, file));
}

stmt *trnForStatement(pcodell_t *initial, pcodell_t *condition, pcodell_t *increment, stmt *body,
                      symbol *continue_label, symbol *break_label, int line, const char *file) {
    s_leave_loop(continue_label, break_label);
    if (!condition) {
        const_value one{};
        one.kind = CONST_CHAR;
        one.value.int8 = 1;
        condition = trnConstant(one, line, file);
    }
    if (!s_is_scalar(condition)) {
        post_error(1120);
        pcodellFreeTree(initial);
        pcodellFreeTree(increment);
        pcodellFreeTree(condition);
        return body;
    }
    symbol *top = trn_internal_label("for");
    if (initial)
        initial = trn_discarded_value(initial, line, file);
    if (increment)
        increment = trn_discarded_value(increment, line, file);
    stmt *list = s_one(initial ? initial : ll_nop_statement(line, file));
    list = stmtAppend(list, s_label_statement(top, line, file));
    if (!is_pcodell_constant(condition)) {
        pcodell_t *test = trnTest(trnLogicalNot(condition, line, file), line, file);
        list = stmtAppend(list, s_branch(test, break_label, line, file));
    } else {
        if (isPcodellZero(condition))
            list = stmtAppend(list, s_jump(break_label, line, file));
        pcodellFreeTree(condition);
    }
    list = stmtAppend(list, body);
    list = stmtAppend(list, s_label_statement(continue_label, line, file));
    if (increment)
        list = stmtAppend(list, s_one(increment));
    list = stmtAppend(list, s_jump(top, line, file));
    if (do_constant_propagation)
        trn_pass_note_loop(top, break_label);
    return stmtAppend(list, s_label_statement(break_label, line, file));
}

stmt *trnBreakStatement(int line, const char *file) {
    if (!sBreakStack) {
        post_error(1125);
        return s_nop(line, file);
    }
    return s_jump(sBreakStack->sym, line, file);
}

stmt *trnContinueStatement(int line, const char *file) {
    if (!sContinueStack) {
        post_error(1126);
        return s_nop(line, file);
    }
    return s_jump(sContinueStack->sym, line, file);
}

void sPushBreakTarget(symbol *label) { s_push(&sBreakStack, label); }
void sPushContinueTarget(symbol *label) { s_push(&sContinueStack, label); }
void sPopBreakTarget(void) { s_pop(&sBreakStack); }
void sPopContinueTarget(void) { s_pop(&sContinueStack); }
