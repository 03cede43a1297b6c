// The tree builders are not built yet: there is never a tree to free.
#include "frontend/interhl.h"

void hl_free_ast(pcodehl *node) { (void)node; }
