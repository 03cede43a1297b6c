// How often each block of a code section runs, for procedural abstraction's
// cost model (opt18-pacost.h): the loops around it that the function's own
// flow leaves, times the runs of its function.
#pragma once

#include "optimise/opt18-bb.h"

// The turns of a loop that the function's own flow leaves, per entry.
constexpr long PA_LOOP_TURNS = 16;
// The same in a section that holds an endless loop: a firmware's.
constexpr long PA_FIRMWARE_LOOP_TURNS = 4;
// The levels of loop nesting the estimate tells apart.
constexpr int PA_LOOP_LEVELS = 4;
// The most runs the estimate gives a block.
constexpr long PA_MOST_RUNS = 4096;
// A function of more words than this runs as often as its own loops make
// it, whatever calls it.
constexpr long PA_LONG_FUNCTION_WORDS = 128;

// Sets `pa_runs` on every block of the section's procedural-abstraction
// blocks (s_pa_calculate_basic_blocks): how many times it runs for each run
// of straight-line code. Each loop around the block that has a way out (an
// edge that leaves it, or a return) multiplies by PA_LOOP_TURNS (by
// PA_FIRMWARE_LOOP_TURNS in a section with an endless loop), an endless
// loop by 1; the block's function runs as often as the most frequent block
// of the section that calls it, unless it is longer than
// PA_LONG_FUNCTION_WORDS. At most PA_MOST_RUNS.
void s_pa_estimate_block_runs(basic_block *first);
