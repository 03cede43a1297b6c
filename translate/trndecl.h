// Declarations: storage class, linkage, the redeclaration rules and entry
// into the symbol table, for objects, functions and parameters.
#pragma once

struct symbol;
struct type_node;
struct typehl;
struct stmt;

// The storage class named by the type words (0 when none); the last word
// wins, every further word reports 1160.
int trnResolveSclass(const typehl *words);

// Declares name with type (which the symbol keeps) and storage class.
// proto_param: a parameter of a prototype's list (created, not entered in a
// scope); param: a parameter (of a prototype or of a definition). Returns
// the symbol, or null when the declaration was rejected.
symbol *trn_declare_sym(const char *name, type_node *type, int sclass, int proto_param,
                        int param, int line, const char *file);

// Declares a new local of the function body being translated, named after
// prefix and a counter, of type (which the symbol keeps), without
// initializer: the compiler's own place for a value. Returns the symbol, or
// null outside a function body or when the declaration was rejected.
symbol *trn_declare_temporary(const char *prefix, type_node *type, int line, const char *file);
// A temporary for a value of type: a copy of it in data memory, without
// const and volatile.
symbol *trn_declare_value_temporary(const char *prefix, const type_node *type, int line,
                                    const char *file);

// A declaration without declarator (a tag definition alone): nothing to
// declare; always null, the caller makes an empty statement.
stmt *trnDeclareType(type_node *type);

// Static activation records (set 1 for a non-zero flag); returns the value.
int trnSetStaticActivationRecords(int flag);
int areActivationRecordsStatic(void);
