// Declarations: storage class, linkage, the redeclaration rules and entry
// into the symbol table, for objects, functions and parameters; and where a
// defined object lies: its data section, activation record or frame offset.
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

// The definition of an object just declared, before and after its
// initializer (when initialized) is translated: before, the file-scope marks
// (1504 for a second initializer, a tentative definition) and 1510 for an
// initialized block extern; after, 1516 for an array left without a size,
// the data section of an object in data memory (an overlay object's
// activation record) and the frame offset of an auto local of the body.
void trn_mark_object_definition(symbol *sym, int initialized);
void trn_place_object(symbol *sym, int initialized);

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
