// The globals that the compiler's main road provides.
#include "support/cerror.h"

char yyfilename[ERROR_FILENAME_MAX];
jmp_buf abortbuf;
