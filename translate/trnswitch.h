// The switch statement: the control expression and case values are checked,
// each case and the default get an internal label, and one I_SWITCH8 to
// I_SWITCH32 statement carries the record of the cases for code generation,
// which compares the control value with each case in turn.
#pragma once
#include <cstdint>

struct pcodell_t;
struct stmt;
struct symbol;
struct type_node;

// One case: its value converted to the switch type (read signed for a
// signed type) and its label.
struct case_entry {
    int32_t value;
    symbol *label;
    case_entry *next;
};

// One switch; after the statement is built it belongs to its I_SWITCH node.
struct switch_record {
    type_node *type;          // the promoted control expression's type
    symbol *exit_label;       // after the switch; the break target inside it
    symbol *default_label;    // null without a default
    case_entry *cases;        // newest first
    switch_record *outer;     // the enclosing open switch
};

// Opens a switch; returns the checked and promoted control expression.
pcodell_t *trnSwitchStatementBegin(pcodell_t *control, int line, const char *file);
stmt *trnCaseStatement(pcodell_t *value, stmt *statements, int line, const char *file);
stmt *trnDefaultStatement(stmt *statements, int line, const char *file);
// Closes the innermost switch: the switch statement, the body, the exit label.
stmt *trnSwitchStatementEnd(pcodell_t *control, stmt *body, int line, const char *file);
