// The switch statement.
#include "translate/trnswitch.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "frontend/const.h"
#include "frontend/symtbl.h"
#include "frontend/type.h"
#include "ir/pcodell.h"
#include "support/cerror.h"
#include "support/compiler_assert.h"
#include "translate/trn18.h"
#include "translate/trnexprtypes.h"
#include "translate/trnlayer.h"
#include "translate/trnseq.h"
#include "translate/trntargets.h"
#include "translate/trnunary.h"

// The open switches, innermost first, linked through outer.
static switch_record *sSwitchStack;
#define TOP_SWITCH sSwitchStack
// The case values of each open switch, for finding a repeated one at once.
static std::unordered_map<const switch_record *, std::unordered_set<int32_t>> sCaseValues;

// The memory comes zeroed, and the callers count on it: a new switch record starts with no cases
// and a null default label.
static void *s_allocate(size_t size) {
    void *p = calloc(1, size);
    if (!p)
        post_error(101);
    return p;
}

// char or any of the int family.
static bool s_is_integer_type(const type_node *t) {
    return t && t->type == BASIC_TYPE &&
           (t->data.basic.base == BT_CHAR || t->data.basic.base == BT_INT);
}

// Opens the record before the control is checked, so that a rejected control still leaves a switch
// for its cases and for trnSwitchStatementEnd to close; the constant 0 then stands in for the
// control.
pcodell_t *trnSwitchStatementBegin(pcodell_t *control, int line, const char *file) {
    switch_record *record = static_cast<switch_record *>(s_allocate(sizeof(switch_record)));
    record->outer = sSwitchStack;
    sSwitchStack = record;
    if (!s_is_integer_type(control->type)) {
        post_error(1112);
        pcodellFreeTree(control);
        control = ll_new_signed_const(0, line, file);
    }
    control = trn_integer_promotion(control);
    record->exit_label = trn_internal_label("switchexit");
    // Case values are cast to this type, so it must be set before the first trnCaseStatement.
    record->type = type_copy(control->type);
    sPushBreakTarget(record->exit_label);
    return control;
}

stmt *trnCaseStatement(pcodell_t *value, stmt *statements, int line, const char *file) {
    if (!s_is_integer_type(value->type) || !is_pcodell_constant(value)) {
        post_error(trn_divides_by_zero(value) ? 1104 : 1113);
        pcodellFreeTree(value);
        return statements;
    }
    if (!TOP_SWITCH) {
        post_error(1114);
        pcodellFreeTree(value);
        return statements;
    }
    pcodell_t *converted = trnCast(value, TOP_SWITCH->type, line, file);
    const type_node *t = converted->type;
    const_value c = converted->data.expr.cnst.value;
    // An unsigned 32-bit 4294967295 is kept as -1 and its label prefix becomes case_-1. The number
    // is read out here because t points into the tree freed next.
    int32_t number = t && t->type == BASIC_TYPE && (t->modifiers & TM_SIGNED)
                         ? get_signed_constant_value(c)
                         : static_cast<int32_t>(get_unsigned_constant_value(c));
    pcodellFreeTree(converted);
    // The insert fails for a number this switch already has, so the check comes after the cast:
    // values that differ as written but convert to the same number are duplicates. The repeated
    // case gets no label, but its statements stay in the body.
    if (!sCaseValues[TOP_SWITCH].insert(number).second) {
        post_error(1515, static_cast<long>(number));
        return statements;
    }
    char prefix[32];
    snprintf(prefix, sizeof prefix, "case_%ld", static_cast<long>(number));
    case_entry *entry = static_cast<case_entry *>(s_allocate(sizeof(case_entry)));
    entry->value = number;
    entry->label = trn_internal_label(prefix);
    // Prepending reverses the source order: cases 1, 2, 3 are listed as 3, 2, 1.
    entry->next = TOP_SWITCH->cases;
    TOP_SWITCH->cases = entry;
    return stmtAppend(stmtCreate(ll_label(entry->label, line, file)), statements);
}

stmt *trnDefaultStatement(stmt *statements, int line, const char *file) {
    if (!TOP_SWITCH) {
        post_error(1159);
        return statements;
    }
    if (TOP_SWITCH->default_label) {
        post_error(1115);
        return statements;
    }
    TOP_SWITCH->default_label = trn_internal_label("default");
    return stmtAppend(stmtCreate(ll_label(TOP_SWITCH->default_label, line, file)), statements);
}

// Runs after the body has been translated, when the record holds its cases and default. The list
// reads: switch node, body with its labels, exit label.
stmt *trnSwitchStatementEnd(pcodell_t *control, stmt *body, int line, const char *file) {
    KORVASH_ASSERT(TOP_SWITCH);
    switch_record *record = TOP_SWITCH;
    stmt *list = stmtCreate(ll_switch_statement(control, record, line, file));
    list = stmtAppend(list, body);
    list = stmtAppend(list, stmtCreate(ll_label(record->exit_label, line, file)));
    // The record itself is not freed, since the switch node now refers to it; only the stack link,
    // the value set and the break target are undone.
    sSwitchStack = record->outer;
    sCaseValues.erase(record);
    sPopBreakTarget();
    return list;
}
