// The globals that a host program of the reporter provides.
#include "support/cerror.h"

char yyfilename[ERROR_FILENAME_MAX];
long yylineno;
jmp_buf abortbuf;
