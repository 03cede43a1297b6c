// Where the diagnostic being posted points, and where a fatal one returns
// to. The lexers advance the line and name the file; later phases set both
// to the statement they work on; each program sets the abort point before
// its work.
#include "support/cerror.h"

char yyfilename[ERROR_FILENAME_MAX];
long yylineno;
jmp_buf abortbuf;
