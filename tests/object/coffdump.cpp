// coffdump FILE: reads an object file and prints its dump on standard output.
// Exit status 0 when the file was read, 1 when it was refused (after the
// reader's message), 2 on a wrong command line.
#include "object/coffutil.h"

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: coffdump FILE\n");
        return 2;
    }
    Coff *c = coff_read(argv[1]);
    if (!c)
        return 1;
    coff_print(c);
    coff_free(c);
    return 0;
}
