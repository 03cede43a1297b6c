// The compilers' assertion-failure handler. The expression and the place of
// the check are for developers reading the source; users see only the
// position of the C source being compiled, while one is meaningful.
#include "support/compiler_assert.h"

#include <cstdio>
#include <cstdlib>

#include "support/cerror.h"

int show_assert_lineno = 1;

void _assert(const char *expression, const char *file, unsigned line) {
    if (show_assert_lineno)
        fprintf(stderr, "Internal compiler error processing %s: %lu\n", yyfilename,
                static_cast<unsigned long>(yylineno));
    else
        fprintf(stderr, "Internal compiler error\n");
    fflush(stderr);
    abort();
}
