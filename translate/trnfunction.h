// The function being translated and the unit's declared functions: the
// definition's symbol and whether its parameters or its body are open, its
// parameters and the frame they and the auto locals take. The declaration,
// initializer and statement code all read this state, and the tree-level
// passes read the frame sizes, so it lies below all of them.
#pragma once

struct symbol;
struct type_node;

// Bytes of frame that frame-relative addressing reaches.
#define TRN_FRAME_LIMIT 96

// One declared function, newest first.
struct trn_function_entry {
    symbol *function;
    trn_function_entry *next;
};

// A definition opens with its function's symbol (no definition is open),
// opens its body after the parameter declarations, and closes at its end.
void trn_enter_function(symbol *function);
void trn_enter_function_body(void);
void trn_leave_function(void);
int trnInFunction(void);
int trnInFunctionBody(void);
// The function being defined, or null.
symbol *trn_current_function(void);

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// Bytes that the parameter frame and the local frame may each hold.
#define TRN_TRADITIONAL_FRAME_LIMIT 120

// A result of more than four bytes is returned through the parameter frame,
// which is raised to hold it.
void trn_hold_result_in_parameter_frame(int bytes);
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
// counted); the body's opening gives the parameters their frame offsets.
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
