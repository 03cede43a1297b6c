// The code listing printer: one line of text per code-list element on
// standard output, for the object writer's listing and the optimiser's
// dumps.
#pragma once

#include <cstdint>

struct ocode;

// Prints the element, then a newline when newline is not 0. Returns 1 for an
// instruction or a pseudo branch (one program word in the listing's count),
// else 0.
int printOcode(const ocode *element, uint8_t newline);
