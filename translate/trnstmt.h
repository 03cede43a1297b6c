// Function definitions and statements: frames, blocks, labels, jumps, loops,
// returns and in-line assembly become statement lists in which control flow
// is spelled out with I_LABEL, I_JMP and I_IF. Also the per-function state
// that the declaration and initializer code share: the function being
// defined, its parameters and its frame.
#pragma once

struct pcodell_t;
struct stmt;
struct symbol;
struct hinst;
struct type_node;

// Bytes of frame that frame-relative addressing reaches.
#define TRN_FRAME_LIMIT 96

// One declared function, newest first.
struct trn_function_entry {
    symbol *function;
    trn_function_entry *next;
};

// Definitions, in calling order: begin, parameter declarations, body begin,
// the body, then trnFunction.
symbol *trn_begin_function(const char *name, int line, const char *file);
void trn_begin_function_body(void);
stmt *trnFunction(symbol *function, stmt *declarations, stmt *body, int line, const char *file,
                  int end_line, const char *end_file);
int trnInFunction(void);
int trnInFunctionBody(void);
// The function being defined, or null.
symbol *trn_current_function(void);

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// Bytes that the parameter frame and the local frame may each hold.
#define TRN_TRADITIONAL_FRAME_LIMIT 120

// korvash-traditional: the frame counters start with each definition; the
// body's beginning raises the parameter frame to a wide return value.
symbol *trnBeginFunction(const char *name, int line, const char *file);
void trnBeginFunctionBody(void);
// Files a declared function in its list and gives the static and overlay
// parameters of a function's type their aliases; 1 (error 1175, the entry
// made auto) for such a parameter in the type of a non-function.
int s_process_function(symbol *sym, int line, const char *file);
// One parameter just declared: prototype mark, frame offset of an auto
// parameter of the definition (1301 past the limit, result 1), alias of a
// static or overlay one. Counts the definition's parameters.
int s_process_parameter(symbol *sym, int in_prototype, int line, const char *file);
// The "__f:N" alias of parameter number (from 0) of function, found at file
// scope or made there with the parameter's type and class and the function's
// linkage.
symbol *s_declare_param_alias(symbol *function, const type_node *type, int sclass, int number,
                              int line, const char *file);
// The zero-based number of the parameter being declared.
int trn_parameter_count(void);
#else
// Called by the declaration code: every accepted declaration, and each
// parameter of the definition being translated (pushed newest first and
// counted).
void s_process_function(symbol *sym);
void trn_push_parameter(symbol *parameter);
int trn_parameter_count(void);
#endif
// Gives an auto local of the body its frame offset and grows the frame
// (error 1300 past the limit).
void trn_allocate_auto_local(symbol *local);
int trn_param_frame_size(void);
int trn_stack_frame_size(void);
// Every declaration of a function with internal linkage, newest first, and
// of every other function.
trn_function_entry *trn_static_functions(void);
trn_function_entry *trn_non_static_functions(void);

// Statements. Lists passed in must not be null.
stmt *trnCompoundStatement(stmt *statements, stmt *list);
stmt *trnLabel(const char *name, stmt *statements, int line, const char *file);
stmt *trnJumpStatement(const char *name, int line, const char *file);
stmt *trnReturnStatement(pcodell_t *value, int line, const char *file);
stmt *trnAssembly(hinst *items);
// Marks the current function as one with in-line assembly (also an empty
// `_asm` block does): the optimiser leaves such a function as generated.
void trnMarkInlineAssembly(void);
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

// A new label named sGetInternalLabelName (prefix).
symbol *trn_internal_label(const char *prefix);

void sPushBreakTarget(symbol *label);
void sPushContinueTarget(symbol *label);
void sPopBreakTarget(void);
void sPopContinueTarget(void);
