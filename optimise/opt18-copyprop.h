// Copy propagation within the blocks of one function.
#pragma once

struct basic_block;

// 1 when any operand was rewritten in any block.
int opt_copy_propagation(basic_block *first);
