// Procedural abstraction leaves loops in line: code that runs inside a loop
// would pay a call and a return on every turn for the words it saves.
#pragma once

#include "optimise/opt18-bb.h"

// Marks `on_cycle` on every block of the section's procedural-abstraction
// blocks (s_pa_calculate_basic_blocks) that lies on a cycle of the flow
// graph: a block that can reach itself through branches, skips and falls,
// and every block of a function of the section that such a block calls,
// directly or through other functions of the section.
void s_pa_mark_blocks_on_cycles(basic_block *first);
