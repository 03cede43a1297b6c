// The current source line: advanced by the lexer, set by #line markers and
// printed with every numbered diagnostic.
#include "support/cerror.h"

long yylineno;
