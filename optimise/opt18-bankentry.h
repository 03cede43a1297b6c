// A bank selection that begins a block moves into the one predecessor that
// needs it, when every other predecessor leaves that bank selected.
#pragma once

struct basic_block;

// Moves such selections of one function's blocks; 1 when any moved.
int opt_move_entry_bank_selections(basic_block *first);
