// The translation driver: translates the high-level tree of the unit into the
// statement list through the tree grammar.
#pragma once

#include "frontend/basetypes.h"
#include "options/options.h"

struct pcodehl;
struct stmt;

// Prepares the symbol table, the translation layer and the register symbols, then
// parses the tree; the unit's statement list, or null when nothing was made.
stmt *trnTranslateAST(pcodehl *root);
// Links a tree into prefix order through the nodes' prefix links.
void trnFlattenAST(pcodehl *node);
// The tree grammar's token source and parser.
int zzlex(void);
int zzparse(void);

