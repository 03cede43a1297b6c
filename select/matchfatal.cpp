#include "select/matchfatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ir/pcodell.h"

void fatal(const char *where, const char *format, ...) {
    (void)where;
    va_list args;
    va_start(args, format);
    if (std::strncmp(format, "Bad terminal", 12) == 0) {
        int code = va_arg(args, int);
        if (code >= LL_FIRST_OPCODE && code <= LL_LAST_OPCODE)
            std::printf("Bad terminal %s\n", pcodell_get_opcode_name(code));
        else
            std::printf("Bad terminal %d\n", code);
    } else {
        std::vprintf(format, args);
        std::printf("\n");
    }
    va_end(args);
    std::fflush(stdout);
    std::exit(1);
}
