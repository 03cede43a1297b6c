// The translation is not built yet: it produces no statements.
#include "translate/ptrans.h"

int debug_trans_flag = 0;
int merge_duplicate_strings_flag = 1;

static int s_default_rom_range = 101;

stmt *trnTranslateAST(pcodehl *root)
{
  (void)root;
  return nullptr;
}

void set_default_rom_range(int range) { s_default_rom_range = range; }
int get_default_rom_range(void) { return s_default_rom_range; }
