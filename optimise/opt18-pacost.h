// Procedural abstraction by cost: which occurrences of a repeated sequence
// become calls, weighing the words they save against the cycles their calls
// add where they run (the model is stated in opt18-pacost.cpp).
#pragma once

#include "optimise/opt18-bb.h"
#include "optimise/opt18-padict.h"

// Whether any run of the block could be worth a call: a block too short for
// its depth (s_pa_estimate_block_depths) takes no part in the dictionary.
bool s_pa_block_may_take_part(const basic_block *block);
// Leaves in line (marks as overlapping) every occurrence whose call costs
// more than it saves, and recounts the item's occurrences; the items that
// no longer save words are dropped by s_pa_remove_unprofitable_items_from_dictionary.
void s_pa_weigh_dictionary(pa_dictionary_item *first);
