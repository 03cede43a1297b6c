// Low-level tree builders: the target's type sizes.
#pragma once

struct type_node;

// Size in bytes of a type on the target.
int ll_sizeof_type(const type_node *type);
