// The size of a type on the target. It depends on nothing but the type, and
// the type predicates, the conversions and the low-level builders all need
// it, so it lies below them.
#pragma once

struct type_node;

// Size in bytes of a type on the target.
int ll_sizeof_type(const type_node *type);
