// The translation driver: translates the high-level tree of the unit into the
// statement list, and holds the default range of pointers to program memory.
#pragma once

struct pcodehl;
struct stmt;

extern int debug_trans_flag;  // -l: print the high-level tree and type words
// -Om- clears: equal string literals no longer share one symbol. Lives here
// until the string-literal table of the translation layer exists.
extern int merge_duplicate_strings_flag;

stmt *trnTranslateAST(pcodehl *root);

// The default range of pointers to program memory: NEAR_RANGE (101) for the
// small memory model (the default), FAR_RANGE (100) for the large one.
void set_default_rom_range(int range);
int get_default_rom_range(void);
