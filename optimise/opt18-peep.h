// Peephole and branch rewrites of the optimiser's per-function rounds and of
// the section after procedural abstraction.
#pragma once

#include "codegen/ocode.h"

struct basic_block;

// Drops redundant branches and threads branches to branches, from the
// function's OC_BFUNCT; 1 when a change that counts was made.
int s_branch_optimizations(ocode *bfunct);
// MOVFF to and from WREG, MOVFF x,x and MOVLW before RETURN; always 0.
int s_peephole_optimizations(basic_block *block);
// A conditional branch over a lone unconditional branch is inverted.
int s_block_branch_optimizations(basic_block *first);
// CALL directly followed by RETURN becomes GOTO; always 0.
int s_post_process_peephole_optimizations(ocode *list);
