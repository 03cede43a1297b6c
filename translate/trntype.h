// Type resolution: turns a declaration's type words into a type chain,
// applying the memory and range words, declaring the parameters of
// prototypes, and defining struct, union and enum types with their member
// layout and enumerator values.
#pragma once

struct type_node;
struct typehl;

// The head of the new chain, or null for an empty list. Errors are reported
// and resolution goes on with a substitute, so a type is always returned for
// a non-empty list.
type_node *trnResolveType(const typehl *words, int line, const char *file);
