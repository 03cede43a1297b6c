// The C parser is not built yet: parsing reads nothing and yields no tree.
#include "frontend/cparse.h"

int yyinitparse(void) { return 0; }
int yyparse(void) { return 0; }
void yyuninitparse(void) {}
pcodehl *hl_get_ast(void) { return nullptr; }
