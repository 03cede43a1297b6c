// Loop rotation: a loop whose test sits at its top gets the test at its
// bottom, so that a turn pays one taken branch back instead of a branch out
// not taken and a branch back.
#pragma once

struct basic_block;

// Rotates every such loop of one function's blocks; 1 when any was rotated.
int opt_rotate_loops(basic_block *first, int *counter);
