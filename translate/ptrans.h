// The translation driver: translates the high-level tree of the unit into the
// statement list through the tree grammar, and holds the default range of
// pointers to program memory.
#pragma once

#include "options/options.h"

struct pcodehl;
struct stmt;

// Prepares the symbol table, the translation layer and code generation, then
// parses the tree; the unit's statement list, or null when nothing was made.
stmt *trnTranslateAST(pcodehl *root);
// Links a tree into prefix order through the nodes' prefix links.
void trnFlattenAST(pcodehl *node);
// The tree grammar's token source and parser.
int zzlex(void);
int zzparse(void);

// The default range of pointers to program memory: NEAR_RANGE (101) for the
// small memory model (the default), FAR_RANGE (100) for the large one.
void set_default_rom_range(int range);
int get_default_rom_range(void);

#if defined(KORVASH_EXTENDED_MODE) && !KORVASH_EXTENDED_MODE
// korvash-traditional keeps one default range per memory: location RAM_LOC
// (100; far unless -Oa+) or ROM_LOC (101; near unless -ml). Any other
// location is an internal error. The ROM accessors above read and write the
// same ROM default.
void set_default_range(int location, int range);
int trnGetDefaultRange(int location);
#endif
