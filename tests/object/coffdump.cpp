// coffdump [-d | --disassemble] FILE: reads an object file and prints its
// dump on standard output, or with -d its code sections as assembly
// (object/coffdisasm.h). Exit status 0 when the file was read, 1 when it was
// refused (after the reader's message), 2 on a wrong command line.
#include "object/coffdisasm.h"
#include "object/coffutil.h"

#include <cstdio>
#include <cstring>

static const char s_usage[] =
    "usage: coffdump [-d | --disassemble] FILE\n"
    "  prints the object FILE: its headers, each section with its line numbers,\n"
    "  relocations and raw data, the symbol table and the string table;\n"
    "  -d, --disassemble  prints each code section as assembly instead: address,\n"
    "                     words, mnemonic and operands (the symbols relocations\n"
    "                     name), with the source lines and the functions' and\n"
    "                     labels' names\n";

int main(int argc, char **argv) {
    bool disassemble = false;
    const char *path = nullptr;
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fputs(s_usage, stdout);
            return 0;
        }
        if (strcmp(argv[i], "-d") == 0 || strcmp(argv[i], "--disassemble") == 0) {
            disassemble = true;
        } else if (argv[i][0] == '-' || path) {
            fputs(s_usage, stderr);
            return 2;
        } else {
            path = argv[i];
        }
    }
    if (!path) {
        fputs(s_usage, stderr);
        return 2;
    }
    Coff *c = coff_read(path);
    if (!c)
        return 1;
    if (disassemble)
        coff_print_disassembly(c);
    else
        coff_print(c);
    coff_free(c);
    return 0;
}
