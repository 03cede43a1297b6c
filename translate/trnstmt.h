// Function definitions and statements: blocks, labels, jumps, loops,
// returns and in-line assembly become statement lists in which control flow
// is spelled out with I_LABEL, I_JMP and I_IF. The state of the function
// being defined is translate/trnfunction.h's.
#pragma once

#include <vector>

struct pcodell_t;
struct stmt;
struct symbol;
struct hinst;

// Definitions, in calling order: begin, parameter declarations, body begin,
// the body, then trnFunction.
symbol *trn_begin_function(const char *name, int line, const char *file);
void trn_begin_function_body(void);
stmt *trnFunction(symbol *function, stmt *declarations, stmt *body, int line, const char *file,
                  int end_line, const char *end_file);
#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// korvash-traditional: the frame counters start with each definition; the
// body's beginning raises the parameter frame to a wide return value.
symbol *trnBeginFunction(const char *name, int line, const char *file);
void trnBeginFunctionBody(void);
#endif

// Statements. Lists passed in must not be null.
stmt *trnCompoundStatement(stmt *statements, stmt *list);
stmt *trnLabel(const char *name, stmt *statements, int line, const char *file);
stmt *trnJumpStatement(const char *name, int line, const char *file);
stmt *trnReturnStatement(pcodell_t *value, int line, const char *file);
stmt *trnAssembly(hinst *items);
// Marks the current function as one with in-line assembly (also an empty
// `_asm` block does): the optimiser leaves such a function as generated.
void trnMarkInlineAssembly(void);
// Whether the function (marked so) or its statements hold in-line assembly.
bool trnHoldsInlineAssembly(const symbol *function, const stmt *list);
// The labels a statement may jump to: a jump's or a branch's, and a
// switch's cases, default and exit (null where a switch has no default).
std::vector<const symbol *> trnJumpTargets(const pcodell_t *statement);
stmt *trnIfStatement(pcodell_t *condition, stmt *statements, int line, const char *file);
stmt *trnIfElseStatement(pcodell_t *condition, stmt *then_list, stmt *else_list, int line,
                         const char *file, int else_line, const char *else_file);
// Makes the loop's continue and break labels and pushes them as targets.
void trnEnterLoopStatement(const char *prefix, symbol **continue_label, symbol **break_label);
stmt *trnWhileStatement(pcodell_t *condition, stmt *body, symbol *continue_label,
                        symbol *break_label, int line, const char *file);
stmt *trnDoWhileStatement(pcodell_t *condition, stmt *body, symbol *continue_label,
                          symbol *break_label, int line, const char *file);
// Missing parts are null.
stmt *trnForStatement(pcodell_t *initial, pcodell_t *condition, pcodell_t *increment, stmt *body,
                      symbol *continue_label, symbol *break_label, int line, const char *file);
stmt *trnBreakStatement(int line, const char *file);
stmt *trnContinueStatement(int line, const char *file);
