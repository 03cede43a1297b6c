// Function definitions and statements.
#include "translate/trnstmt.h"

#include <cstdlib>
#include <cstring>

#include "frontend/asm.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"
#include "translate/trncond.h"
#include "translate/trndepth.h"
#include "translate/trnexprtypes.h"
#include "translate/trnfunction.h"
#include "translate/trnlayer.h"
#include "translate/trnpasses.h"
#include "translate/trnseq.h"
#include "translate/trnswitch.h"
#include "translate/trntargets.h"
#include "translate/trnunary.h"

namespace {

// A symbol in a singly linked chain, newest first.
struct symbol_entry {
    // Not owned by the entry: s_pop and s_resolve_forward_reference free the entry and leave the
    // symbol alone.
    symbol *sym;
    symbol_entry *next;
};

}  // namespace

// Set by s_begin_function for the function being translated. Return statements jump to it, and
// trnFunction places it after the body.
static symbol *sReturnLabel;
// Outlives its function: the next s_begin_function frees it before storing the new one.
static type_node *sReturnType;
// Labels referenced in the current function and not yet defined. trnFunction empties the list,
// which lets s_begin_function assert that it starts empty.
static symbol_entry *sLabelForwardReferenceList;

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
    // p points at the link that leads to the entry, not at the entry, so removing the head and
    // removing a later entry are the same assignment.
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
    // Relies on the BT_ values between BT_CHAR and BT_DOUBLE being arithmetic types without
    // exception; a base type added between them would count as arithmetic here.
    return base >= BT_CHAR && base <= BT_DOUBLE;
}

static bool s_is_void(const type_node *t) { return s_basic_base(t) == BT_VOID; }

// SUE_TYPE alone is not enough, since a tag can be of another kind than struct or union.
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
    // Definitions do not nest: trnFunction must have left the previous function before the next
    // one begins.
    KORVASH_ASSERT(trn_current_function() == nullptr);
    sReturnLabel = trn_internal_label("return");
    symbol *function = sym_lookup_sym(name, 0);
    KORVASH_ASSERT(function);
    // The definition's declaration was refused (a redeclaration of another
    // kind of symbol, reported): the body is checked against a function of
    // its own that no name refers to.
    if (!is_type_function(function->data.var.type))
        function = sym_create_symbol(name, type_copy(void_function_type), LINK_INTERNAL, SC_STATIC);
    trn_enter_function(function);
    // A second definition is reported but still translated, so errors in its body are found too.
    if (function->flags & SYM_DEFINED)
        post_error(1504, name);
    else
        function->flags |= SYM_DEFINED;
    type_free(sReturnType);
    sReturnType = type_function_return_type(function->data.var.type);
    // The definition needs the size of the result.
    trn_check_illegal_tag_reference(sReturnType);
    KORVASH_ASSERT(sLabelForwardReferenceList == nullptr);
    return function;
}

#if KORVASH_EXTENDED_MODE
symbol *trn_begin_function(const char *name, int line, const char *file) {
    return s_begin_function(name);
}

void trn_begin_function_body(void) { trn_enter_function_body(); }
#else
symbol *trnBeginFunction(const char *name, int line, const char *file) {
    return s_begin_function(name);
}

// A value wider than 4 bytes is returned through the parameter frame.
void trnBeginFunctionBody(void) {
    // An undefined struct has no layout, and ll_sizeof_type would assert on it, so it is tested
    // first. The result's place is settled before the body is entered.
    if (!s_is_void(sReturnType) && !trn_is_undefined_su(sReturnType))
        trn_hold_result_in_parameter_frame(ll_sizeof_type(sReturnType));
    trn_enter_function_body();
}
#endif

stmt *trnFunction(symbol *function, stmt *declarations, stmt *body, int line, const char *file,
                  int end_line, const char *end_file) {
    // Its locals are made while the body is still open. A tree too deep for
    // code generation is not walked by the passes either.
    const bool too_deep = trn_holds_too_deep_tree(declarations) | trn_holds_too_deep_tree(body);
    stmt *code = trn_pass_finish_function(function, declarations, body, too_deep);
    // Placed behind the code, so that jumps to sReturnLabel and control running off the end of the
    // body meet at the same function end.
    stmt *ret = s_label_statement(sReturnLabel, end_line, end_file);
    // Read after the passes have run, because the frame is still open to them, and before
    // trn_leave_function closes it. The begin and end nodes get the same two sizes.
    const int param_frame_size = trn_param_frame_size(), stack_frame_size = trn_stack_frame_size();
    stmt *list = s_one(ll_function_begin(function, param_frame_size, stack_frame_size, line,
                                         file));
    trn_leave_function();
    list = stmtJoin(list, code);
    list = stmtJoin(list, ret);
    list = stmtAppend(list, s_one(ll_function_end(function, param_frame_size, stack_frame_size,
                                                  end_line, end_file)));
    // What is left was referenced but never defined. Each label is reported once, newest first,
    // and popped so that the next function starts with an empty list.
    while (sLabelForwardReferenceList) {
        post_error(1111, sLabelForwardReferenceList->sym->name, function->name);
        s_pop(&sLabelForwardReferenceList);
    }
    return list;
}

// ---------------------------------------------------------------------------
// Blocks, labels and jumps

stmt *trnCompoundStatement(stmt *statements, stmt *list) { return stmtJoin(list, statements); }

stmt *trnLabel(const char *name, stmt *statements, int line, const char *file) {
    symbol *label = sym_lookup_label(name);
    bool existed = label != nullptr;
    if (!label)
        label = sym_create_label(name);
    // A label that already exists is legal while a reference to it is pending: after `goto out;`
    // the first `out:` finds the symbol and clears the reference. A second `out:` finds the symbol
    // with nothing pending and gets 1512.
    bool pending = s_resolve_forward_reference(name);
    if (existed && !pending)
        post_error(1512, name);
    return stmtAppend(s_label_statement(label, line, file), statements);
}

// The label of that name, made and noted as referenced before its
// definition when it does not exist yet.
static symbol *s_referenced_label(const char *name) {
    symbol *label = sym_lookup_label(name);
    // A label is pushed just when it is created. A second goto to the same name finds the symbol
    // and adds no entry, so one removal in s_resolve_forward_reference is enough and 1111 is not
    // repeated for it.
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
    symbol *function = trn_current_function();
    KORVASH_ASSERT(function);
    function->flags |= SYM_HAS_INLINE_ASM;
}

bool trnHoldsInlineAssembly(const symbol *function, const stmt *list) {
    // The flag answers without a list and works even if the assembly is no longer in it. With a
    // null function the list alone decides, by the root opcode of each statement.
    if (function && (function->flags & SYM_HAS_INLINE_ASM))
        return true;
    for (const stmt *st = list; st; st = st->next)
        if (st->tree && st->tree->opcode == I_ASM)
            return true;
    return false;
}

std::vector<const symbol *> trnJumpTargets(const pcodell_t *statement) {
    std::vector<const symbol *> out;
    if (!statement)
        return out;
    const int op = statement->opcode;
    // For I_IF this is the branch target alone; falling through to the next statement is not
    // listed. A null statement or another opcode gives an empty vector.
    if (op == I_JMP || op == I_IF || op == I_GOTO) {
        out.push_back(statement->data.jmp.label);
    } else if (op >= I_SWITCH8 && op <= I_SWITCH32) {
        const switch_record *sw = statement->data.sw;
        // Nothing removes duplicates, so a label shared by several entries appears several times.
        for (const case_entry *c = sw->cases; c; c = c->next)
            out.push_back(c->label);
        out.push_back(sw->default_label);
        out.push_back(sw->exit_label);
    }
    return out;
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
                // A name that is not a symbol is taken as a label, perhaps one defined further on.
                // It goes through the forward reference list, so if no definition follows,
                // trnFunction reports it with 1111.
                op->symbol = sym ? sym : s_referenced_label(op->name);
            }
        } else {
            KORVASH_ASSERT(item->type == LABEL_HINST);
            symbol *label = sym_lookup_label(item->text);
            item->label = label ? label : sym_create_label(item->text);
            // A label defined inside the assembly also satisfies an earlier goto from C; without
            // this the goto would be reported as undefined.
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
    // Arithmetic types convert to one another, so returning a long from a char function passes
    // without a message and trnReturnStatement casts it.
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
    // Lets a null pointer constant through for any pointer type, as in `return 0;`.
    return s_is_pointer(r) && (isPcodellZero(value) || trn_is_null_void_pointer(value));
}

stmt *trnReturnStatement(pcodell_t *value, int line, const char *file) {
    const type_node *r = sReturnType;
    // A missing value in a non-void function is reported, yet the jump is still made so that
    // control leaves the function.
    if (!value) {
        if (!s_is_void(r))
            post_error(2053);
        return s_jump(sReturnLabel, line, file);
    }
    // An undefined type is refused with the definition; a large one here.
    if (trn_is_undefined_su(r) || trn_refuse_large_copy(r)) {
        // On the paths that refuse the value its tree is freed here; otherwise it becomes part of
        // the returned statement.
        pcodellFreeTree(value);
        return s_jump(sReturnLabel, line, file);
    }
    if (s_is_void(r)) {
        // The value is still evaluated for its effects.
        post_error(2052);
        value = trn_discarded_value(value, line, file);
        // The evaluation must precede the jump, which would otherwise skip its side effects.
        return stmtAppend(s_one(value), s_jump(sReturnLabel, line, file));
    }
    if (!s_return_accepted(r, value)) {
        // Two scalars that do not match, such as an int returned as a pointer, get 2054 and go on
        // to the cast below. Where a struct is involved no conversion exists, so the value is
        // dropped and only the jump remains.
        if (is_type_scalar(r) && is_type_scalar(value->type)) {
            post_error(2054);
        } else {
            post_error(1116);
            pcodellFreeTree(value);
            return s_jump(sReturnLabel, line, file);
        }
    }
    // The cast gives the value the declared type, so the caller finds a result of the size it
    // expects. Structs are already known to be compatible and are taken whole.
    if (is_type_scalar(r))
        value = trnCast(value, r, line, file);
    else
        value = trn_whole_struct_value(value, line, file);
#if KORVASH_EXTENDED_MODE
    return s_one(ll_return_statement(value, trn_param_frame_size(), sReturnLabel, line, file));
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
        // The statements are kept behind a jump instead of being freed, because a label among them
        // may be the target of a goto: in `if (0) { in: f(); }` a `goto in;` still has to reach f.
        symbol *end = trn_internal_label("if");
        stmt *list = s_jump(end, line, file);
        list = stmtAppend(list, statements);
        list = stmtAppend(list, s_label_statement(end, line, file));
        return stmtAppend(list, s_nop(line, file));
    }
    // The test is inverted so that the branch skips: `if (a) s;` becomes a branch to end on !a,
    // then s, then end. Without the inversion s would run when a is false.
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
        // The else list is freed and the then list handed back, so the caller still gets
        // statements to go on with.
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
        // Layout: branch to start_else on the inverted condition, then-part, jump to end,
        // start_else, else-part, end. The jump keeps the then-part from running on into the
        // else-part.
        list = s_branch(test, start_else, line, file);
        list = stmtAppend(list, then_list);
        list = stmtAppend(list, s_jump(end, jump_line, else_file));
        list = stmtAppend(list, s_label_statement(start_else, else_line, else_file));
    } else if (isPcodellZero(condition)) {
        pcodellFreeTree(condition);
        post_error(2055);
        // Both parts are kept. The leading jump passes over the then-part, which a goto to a label
        // inside it can still enter, and the jump to end then closes it.
        list = s_jump(start_else, line, file);
        list = stmtAppend(list, then_list);
        list = stmtAppend(list, s_jump(end, else_line, else_file));
        list = stmtAppend(list, s_label_statement(start_else, else_line, else_file));
    } else {
        pcodellFreeTree(condition);
        post_error(2056);
        // No leading test, and start_else is not placed since nothing jumps to it. The else-part
        // still follows below, behind the jump to end, for the sake of labels inside it.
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
    // Must happen before the body is translated, since break and continue take their targets from
    // these stacks. The loop functions undo both pushes through s_leave_loop.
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
    // Popped before the condition is checked, so the early return for a bad condition also leaves
    // the target stacks balanced.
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
        // The test is the negated condition, so the cases look reversed: `while (1)` gives test 0
        // and a nop, an endless loop; `while (0)` gives test 1 and a jump to break_label.
        exit_test = isPcodellZero(test) ? s_nop(line, file) : s_jump(break_label, line, file);
        pcodellFreeTree(test);
    }
    // The continue label doubles as the top of the loop, because continue in a while loop goes
    // straight to the next test.
    stmt *list = s_label_statement(continue_label, line, file);
    list = stmtAppend(list, exit_test);
    list = stmtAppend(list, body);
    list = stmtAppend(list, s_jump(continue_label, line, file));
    // The passes hear of the loop just when constant propagation is on, and get the label that the
    // backward jump targets.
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
    // A separate top label is needed because continue must reach the test at the bottom, not the
    // start of the body.
    symbol *top = trn_internal_label("do");
    pcodell_t *test = trnTest(condition, line, file);
    stmt *back_test;
    if (!is_pcodell_constant(test)) {
        back_test = s_branch(test, top, line, file);
    } else {
        // Not negated here, since the branch goes back while the condition holds: `do s; while
        // (0);` gives a nop and s runs once, `while (1)` gives a plain jump to top.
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
        // A missing condition becomes the constant 1, so `for (;;)` takes the constant path below
        // and gets no exit test.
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
    // Stands before the top label, so it runs once; the backward jump returns to top, behind it.
    stmt *list = s_one(initial ? initial : ll_nop_statement(line, file));
    list = stmtAppend(list, s_label_statement(top, line, file));
    if (!is_pcodell_constant(condition)) {
        pcodell_t *test = trnTest(trnLogicalNot(condition, line, file), line, file);
        list = stmtAppend(list, s_branch(test, break_label, line, file));
    } else {
        // Here the condition itself is examined, not its negation as in trnWhileStatement, so zero
        // is the case that leaves at once. A nonzero constant adds no statement.
        if (isPcodellZero(condition))
            list = stmtAppend(list, s_jump(break_label, line, file));
        pcodellFreeTree(condition);
    }
    list = stmtAppend(list, body);
    // Placed between the body and the increment, so that continue still runs the increment. With
    // the label at top, `for (i = 0; i < 9; i++) continue;` would never advance i.
    list = stmtAppend(list, s_label_statement(continue_label, line, file));
    if (increment)
        list = stmtAppend(list, s_one(increment));
    list = stmtAppend(list, s_jump(top, line, file));
    if (do_constant_propagation)
        trn_pass_note_loop(top, break_label);
    return stmtAppend(list, s_label_statement(break_label, line, file));
}

stmt *trnBreakStatement(int line, const char *file) {
    symbol *target = trn_break_target();
    if (!target) {
        // Outside any target the error is posted and a nop returned, so the caller still has a
        // statement to link in.
        post_error(1125);
        return s_nop(line, file);
    }
    return s_jump(target, line, file);
}

stmt *trnContinueStatement(int line, const char *file) {
    // Looks at the continue stack, separate from the break stack, and answers an empty one with
    // 1126 and a nop.
    symbol *target = trn_continue_target();
    if (!target) {
        post_error(1126);
        return s_nop(line, file);
    }
    return s_jump(target, line, file);
}
