// The low-level trees are not built yet: there is never a list to free.
#include "translate/pcodell.h"

void stmtFreeList(stmt *head) { (void)head; }
