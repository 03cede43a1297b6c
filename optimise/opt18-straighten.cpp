#include "optimise/opt18-straighten.h"

// Placeholders until the passes are written: change nothing.
int s_straighten(basic_block *, int *) { return 0; }
int s_tail_merging(basic_block *, int *) { return 0; }
