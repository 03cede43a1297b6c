// Type resolution: turns a declaration's type words into a type chain,
// applying the memory and range words, declaring the parameters of
// prototypes, and defining struct, union and enum types with their member
// layout and enumerator values.
#pragma once

struct pcodell_t;
struct type_node;
struct typehl;

// The head of the new chain, or null for an empty list. Errors are reported
// and resolution goes on with a substitute, so a type is always returned for
// a non-empty list.
type_node *trnResolveType(const typehl *words, int line, const char *file);

// The type of a declaration without declarator. A struct or union tag
// written alone (`struct t;`) declares the tag in the current scope, a new
// incomplete type that hides a tag of the name in an enclosing scope; other
// words resolve as trnResolveType does.
type_node *trnResolveTagDeclaration(const typehl *words, int line, const char *file);

// sizeof applied to a type name: its size as trn_size_constant, 1 after an
// undefined or sizeless element was reported.
pcodell_t *trn_sizeof_type(typehl *type, int line, const char *file);
