// Redundant-store elimination within the blocks of one function.
#pragma once

struct basic_block;

// 1 when any instruction was removed.
int opt_redundant_store_elimination(basic_block *first);
