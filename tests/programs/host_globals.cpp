// The host program's globals that the assertion handler reads.
#include "support/cerror.h"

char yyfilename[ERROR_FILENAME_MAX];
int yylineno;
jmp_buf abortbuf;
